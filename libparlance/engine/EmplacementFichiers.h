#pragma once

// Where the engine's files are. The common folders (the installation's "Ling"
// data folder, the dictionaries' display folder, the user's personal files, the
// corrector's work cache) are static and computed once per process, each under
// its own lock, so any thread may ask for them at once. The per-language part is
// a base whose language answers come from each language module's subclass.
//
// The installation is laid out as <root>/App/bin (the program), <root>/Ling,
// <root>/LingFR, <root>/LingEN: the common data folder is two levels above the
// program's folder. A folder that cannot be found is an empty path, and so is
// every folder built from it: a relative path would put files in the working
// folder.

#include <atomic>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

class LIBPARLANCE_EXPORT EmplacementFichiers {
public:
    EmplacementFichiers() = default;
    EmplacementFichiers(EmplacementFichiers const &) = delete;
    EmplacementFichiers &operator=(EmplacementFichiers const &) = delete;
    virtual ~EmplacementFichiers();

    // The language's dictionaries folder: the language base folder, read once
    // and kept.
    virtual UniChemin RepDicos();
    // The base folder of the language's data.
    virtual UniChemin DonneCheminDeBaseLangue() = 0;
    // The language base folder with a trailing separator; empty when it is empty.
    virtual UniChemin DonneCheminDeBaseDesGuides();
    // "Guides/xml/<language folder name>/".
    virtual UniChemin DonneCheminRelatifRessourcesGuides();
    // The language's folder name, one path component ("fr", "en").
    virtual UniChemin DonneNomDossierLangue() = 0;
    // The language base folder.
    virtual UniChemin DonneDossierTraduction();

    // The "Ling" folder two levels above the program's folder, without a trailing
    // separator; empty when it does not exist or the program's folder is not an
    // absolute path. Computed on every call.
    static UniChemin DonneCheminDeBaseDonneesCommunes();
    static UniChemin DonneDossierTraductionCommun();
    static UniChemin DonneDossierIdentificationLangueCommun();
    // The dictionaries' display folder: the one given to MetsRepAffichageDictionnaires,
    // else "<common data folder>/AffichageDictionnaires/"; empty without a common
    // data folder (then computed again on the next call).
    static UniChemin RepAffichageDictionnaires();
    static void MetsRepAffichageDictionnaires(UniChemin const &dossier);
    // "<display folder>/AutresRessources"; empty when the display folder is.
    static UniChemin DonneCheminDesAutresRessources();
    // No user folder of its own: always empty.
    static UniChemin DonneCheminDossierUtilisateur();
    // The product's folder in the user's roaming data, computed once and made
    // when missing. When it cannot be determined or made (a plain file in its
    // way), the user is alerted (once until it is found again, through the alert
    // delegate of the installed external services) and an error is thrown;
    // nothing is kept, so a later call tries again.
    static UniChemin RepFichPers(ContextePerso const &contexte);
    // "<personal-files folder>/CacheCorrecteur", computed once; fails as
    // RepFichPers does.
    static UniChemin RepDocumentsTravail(ContextePerso const &contexte);

    // Tests only: forgets the computed static folders.
    static void OublieDossiersCalcules();

private:
    UniChemin repDicos;
    std::atomic<bool> repDicosEstCalcule{false};
    nbk::DMutex repDicosMutex;
};

namespace libparlance {

// The guide folders of the loaded module of a language; empty without one.
LIBPARLANCE_EXPORT UniChemin DonneCheminGuides(eLangue langue);
LIBPARLANCE_EXPORT UniChemin DonneCheminRessourcesGuides(eLangue langue);
LIBPARLANCE_EXPORT UniChemin DonneCheminDossierTraductionLibparlance();

} // namespace libparlance
