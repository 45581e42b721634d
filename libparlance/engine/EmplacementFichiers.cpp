/*
 * Works out the folders of the dictionaries, guides, shared data and personal files. The
 * shared-data path is derived from the application's folder on each call, while the display,
 * personal and working folders are computed on first use and kept in static DossierCalcule
 * objects. An empty path means that a folder was not found, except for the personal files, where
 * failure throws. The working folder is built on the personal one, and the display folder on the
 * shared data.
 */
#include "libparlance/engine/EmplacementFichiers.h"

#include <mutex>
#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/MessagesLing.h"

Q_LOGGING_CATEGORY(lcEmplacements, "quorvel.parlance.emplacements", QtWarningMsg)

namespace {

UniChemin C(char16_t const *texte)
{
    return UniChemin(std::u16string_view(texte));
}

// A static folder computed once under its lock; readers that find the flag set
// take no lock, unless the folder can be replaced after its first use (a copy
// read while it is replaced would be torn).
struct DossierCalcule {
    // True for a folder that Mets may change after its first use, which makes Donne copy it under
    // the lock.
    explicit DossierCalcule(bool r) : remplacable(r) {}

    UniChemin dossier;
    std::atomic<bool> estCalcule{false};
    std::mutex mutex;
    bool const remplacable;

    template <typename Calcul>
    UniChemin Donne(Calcul const &calcul)
    {
        // The acquire load pairs with the release store below: a thread that sees true also sees
        // the finished path.
        if (!estCalcule.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> verrou(mutex);
            // Tested again because another thread may have computed the folder while this one
            // waited for the lock. A relaxed load is enough here, as the mutex already orders the
            // accesses.
            if (!estCalcule.load(std::memory_order_relaxed)) {
                // Runs with the mutex held, so the computation must not ask this same object for
                // its folder. If it throws, the lock is released, the flag stays false and the
                // next call computes again.
                UniChemin d = calcul();
                if (d.EstVide())
                    return d; // not found: asked again next time
                dossier = std::move(d);
                estCalcule.store(true, std::memory_order_release);
            }
            return dossier;
        }
        if (remplacable) {
            std::lock_guard<std::mutex> verrou(mutex);
            return dossier;
        }
        return dossier;
    }

    // Takes precedence over the computation, even when called before the first Donne. An empty
    // path set here also counts as computed and is returned as it is.
    void Mets(UniChemin const &d)
    {
        std::lock_guard<std::mutex> verrou(mutex);
        dossier = d;
        estCalcule.store(true, std::memory_order_release);
    }

    void Oublie()
    {
        std::lock_guard<std::mutex> verrou(mutex);
        dossier = UniChemin();
        estCalcule.store(false, std::memory_order_release);
    }
};

// Only the display folder has a setter, so only it pays for a lock on every read.
DossierCalcule repAffichageDictionnaires(true);
DossierCalcule repFichPers(false);
DossierCalcule repDocumentsTravail(false);
std::atomic<bool> echecFichPersSignale{false};

} // namespace

EmplacementFichiers::~EmplacementFichiers() = default;

UniChemin EmplacementFichiers::RepDicos()
{
    // Same double test as DossierCalcule::Donne, but the flag is set whatever the result: an empty
    // path is kept and not asked for again.
    if (!repDicosEstCalcule.load(std::memory_order_acquire)) {
        std::lock_guard<nbk::DMutex> verrou(repDicosMutex);
        if (!repDicosEstCalcule.load(std::memory_order_relaxed)) {
            repDicos = DonneCheminDeBaseLangue();
            repDicosEstCalcule.store(true, std::memory_order_release);
        }
    }
    return repDicos;
}

UniChemin EmplacementFichiers::DonneCheminDeBaseDesGuides()
{
    UniChemin base = DonneCheminDeBaseLangue();
    // An empty path is left alone, since a lone separator would no longer read as "not found".
    if (!base.EstVide())
        RoutinesRepertoire::AjouteBackslashFinRepertoire(base);
    return base;
}

UniChemin EmplacementFichiers::DonneCheminRelatifRessourcesGuides()
{
    UniChemin chemin = C(u"Guides");
    chemin.AjouteComposantChemin(C(u"xml"));
    chemin.AjouteComposantChemin(DonneNomDossierLangue());
    RoutinesRepertoire::AjouteBackslashFinRepertoire(chemin);
    return chemin;
}

UniChemin EmplacementFichiers::DonneDossierTraduction()
{
    return DonneCheminDeBaseLangue();
}

UniChemin EmplacementFichiers::DonneCheminDeBaseDonneesCommunes()
{
    QString const application = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    // A relative path gives no reliable parent folders to climb to, so it is treated as not found.
    if (!QDir::isAbsolutePath(application))
        return UniChemin();
    // cleanPath drops a trailing separator, so that the first removal below takes off a real
    // folder name.
    UniChemin chemin = UniChemin(QDir::cleanPath(application));
    // Climbs two levels: an application in /opt/app/bin gives /opt, and the folder sought is then
    // /opt/Ling.
    chemin = chemin.DonneChaineEnEnlevantDernierComposantChemin().DonneChaineEnEnlevantDernierComposantChemin();
    chemin.AjouteComposantChemin(C(u"Ling"));
    if (!RoutinesFichier::FichierExiste(chemin))
        return UniChemin();
    return chemin;
}

UniChemin EmplacementFichiers::DonneDossierTraductionCommun()
{
    return DonneCheminDeBaseDonneesCommunes();
}

UniChemin EmplacementFichiers::DonneDossierIdentificationLangueCommun()
{
    return DonneCheminDeBaseDonneesCommunes();
}

UniChemin EmplacementFichiers::RepAffichageDictionnaires()
{
    return repAffichageDictionnaires.Donne([] {
        UniChemin commun = DonneCheminDeBaseDonneesCommunes();
        // Returned empty, so Donne keeps nothing and the shared folder is looked for again on the
        // next call.
        if (commun.EstVide())
            return commun;
        commun.AjouteComposantChemin(C(u"AffichageDictionnaires/"));
        return commun;
    });
}

void EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin const &dossier)
{
    repAffichageDictionnaires.Mets(dossier);
}

UniChemin EmplacementFichiers::DonneCheminDesAutresRessources()
{
    UniChemin chemin = RepAffichageDictionnaires();
    if (chemin.EstVide())
        return chemin;
    // Appends to the local copy, so the kept display folder does not change.
    return chemin.AjouteComposantChemin(C(u"AutresRessources"));
}

UniChemin EmplacementFichiers::DonneCheminDossierUtilisateur()
{
    return UniChemin();
}

UniChemin EmplacementFichiers::RepFichPers(ContextePerso const &contexte)
{
    // The context serves only to build the alert. Capturing it by reference is sound because Donne
    // runs the lambda before it returns. Once a folder is kept, the context is no longer looked
    // at.
    return repFichPers.Donne([&contexte]() -> UniChemin {
        try {
            libparlance::ServicesExternes *services = libparlance::DonneServicesExternes();
            // The external services decide when they are present; without them the folder comes
            // from the platform routines.
            UniChemin dossier = services != nullptr
                                    ? services->DonneDossierDonneesItinerant()
                                    : RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
            if (dossier.EstVide())
                throw std::runtime_error("no roaming application-data folder");
            // A folder that cannot be made (its parent is a plain file, or
            // unwritable) is a failure, not a path every write would trip on;
            // nothing is kept, so the next call tries again.
            QString const chemin = dossier;
            if (!QFileInfo(chemin).isDir() && !QDir().mkpath(chemin))
                throw std::runtime_error("the folder of the personal files cannot be created");
            // Looks at the disk again, so that only a path which really is a folder by now can be
            // kept.
            if (!QFileInfo(chemin).isDir())
                throw std::runtime_error("the folder of the personal files is not a folder");
            // Found again: a later failure is told again.
            echecFichPersSignale.store(false);
            return dossier;
        } catch (...) {
            // The user hears of it once; every later call fails the same way.
            if (!echecFichPersSignale.exchange(true)) {
                // exchange returned the earlier value, so this branch runs for the first failure
                // only, until a success or OublieDossiersCalcules resets the flag.
                DAlerteInfo const alerte =
                    CreeDAlerteInfoLing(contexte.DonneContexteLocalisation(), contexte.DonneLocale(),
                                        DAlerteInfo::kErreur, 2, 0, -1, -1, -1);
                qCWarning(lcEmplacements) << "The folder of the personal files cannot be determined";
                // Without services the failure is only logged. The mutex of the personal folder is
                // still held here, so handling the alert must not ask for that folder on this
                // thread.
                if (libparlance::ServicesExternes *services = libparlance::DonneServicesExternes())
                    services->AlerteParDeleguay(alerte);
            }
            // Passes through Donne, which then keeps nothing, and on to the caller.
            throw;
        }
    });
}

UniChemin EmplacementFichiers::RepDocumentsTravail(ContextePerso const &contexte)
{
    return repDocumentsTravail.Donne([&contexte] {
        // Takes the lock of the personal folder while holding that of the working folder. The
        // reverse order must not appear anywhere, or two threads could block each other. An
        // exception from RepFichPers passes through and nothing is kept.
        UniChemin dossier = RepFichPers(contexte);
        dossier.AjouteComposantChemin(C(u"CacheCorrecteur"));
        return dossier;
    });
}

// Brings back the state before first use, so each folder is computed again when next asked for.
// The locks are taken one after the other, never together, and the last line lets a new failure
// alert the user again.
void EmplacementFichiers::OublieDossiersCalcules()
{
    repAffichageDictionnaires.Oublie();
    repFichPers.Oublie();
    repDocumentsTravail.Oublie();
    echecFichPersSignale.store(false);
}

namespace libparlance {

UniChemin DonneCheminGuides(eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    // A language with no module gives an empty path, the same answer as a folder that was not
    // found.
    return module != nullptr ? module->DonneCheminGuides() : UniChemin();
}

UniChemin DonneCheminRessourcesGuides(eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    return module != nullptr ? module->DonneCheminRessourcesGuides() : UniChemin();
}

UniChemin DonneCheminDossierTraductionLibparlance()
{
    return EmplacementFichiers::DonneDossierTraductionCommun();
}

} // namespace libparlance
