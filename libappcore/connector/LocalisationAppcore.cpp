#include "libappcore/connector/LocalisationAppcore.h"

#include <memory>
#include <mutex>

#include <QString>

#include "libappcore/connector/LigneCommandeQuorvel.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/settings/Localisation.h"

// Outside any namespace, as the resource macro requires.
static void EnregistreRessourcesAppcore()
{
    Q_INIT_RESOURCE(appcore_catalogues);
}

namespace {

// Released at process exit, after every user of the library.
std::shared_ptr<ContexteLocalisation> &Emplacement()
{
    static std::shared_ptr<ContexteLocalisation> contexte;
    return contexte;
}

struct MiseEnPlaceAppcore {
    MiseEnPlaceAppcore() { InitialiseLocalisationLib(); }
};

} // namespace

ContexteLocalisation *DonneContexteLocalisationLib()
{
    static std::once_flag fait;
    std::call_once(fait, [] { Emplacement() = std::make_shared<ContexteLocalisation>(); });
    return Emplacement().get();
}

void InitialiseLocalisationLib()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        EnregistreRessourcesAppcore();
        ContexteLocalisation *contexte = DonneContexteLocalisationLib();
        InitLocaleLibNoyau(*contexte);
        contexte->AjouteDomaine("Quorvel", ":/fichiers/libappcore");
    });
}

LocalisateurContextuel LocaliseDansLib(ChaineLocalisable texte)
{
    return LocalisateurContextuel(texte, *DonneContexteLocalisationLib(),
                                  Traductions::DonneLocalePourApplicationCourante());
}

namespace RoutinesLocalisationAppcore {

UniChaine Formate(ChaineLocalisable texte, UniChaine const &valeur1, UniChaine const &valeur2)
{
    QString const modele = LocaliseDansLib(texte);
    QString const v1 = valeur1;
    QString const v2 = valeur2;
    return UniChaine(::RemplaceParametresNumerotes(modele, QStringList{v1, v2}));
}

} // namespace RoutinesLocalisationAppcore

// Loaded with the library: its catalogues are ready before any use, after the
// command-line vocabulary (the header above defines it before this object).
static MiseEnPlaceAppcore const sMiseEnPlaceAppcore;
