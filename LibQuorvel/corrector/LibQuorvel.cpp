/*
 * Starts and stops the linguistic engine for a host, and builds further personal contexts set up
 * like the host's own. Two flags and a copy of the options, held without a lock, carry the state
 * between calls: the start sets them, context creation reads them and the stop clears the flags.
 * The start runs in a fixed order: log sinks and catalogues, localisation, the engine, then what
 * needs a started engine. A load error ends it right after the engine step, so no context is
 * handed out, yet the stop still has work to do.
 */
#include "LibQuorvel/corrector/LibQuorvel.h"

#include <string>

#include <QResource>
#include <glog/logging.h>

#include "LibQuorvel/corrector/Loggeurs.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/Profil.h"

// Outside any namespace: the resource functions rcc generates are global.
static void EnregistreCatalogues()
{
    Q_INIT_RESOURCE(libquorvel_catalogues);
}

static void DesenregistreCatalogues()
{
    Q_CLEANUP_RESOURCE(libquorvel_catalogues);
}

namespace libquorvel {

namespace {

// Shared by the registration at the start and by the load-error messages; both must name the same
// domain for a message to be found in the library's catalogues.
constexpr char kDomaine[] = "LibQuorvel";

// A copy of the last options given. Finalisation leaves it alone, so they can still be read after
// a stop.
OptionsLibQuorvel gOptions;
// Between an Initialisation and its Finalisation.
bool gInitialisee = false;
// The engine started in the last Initialisation.
bool gDemarree = false;

// The options every personal context of the library carries.
void AppliqueOptions(ContextePerso &perso, OptionsLibQuorvel const &options)
{
    // Initialisation makes these same four settings on the host's context, spread between the
    // engine's steps. A setting added in one place belongs in the other too, or the host's context
    // and the created ones differ.
    perso.DonnePrefsPrivees().MetsAnalyseurMonofil(options.analyseurMonofil);
    perso.DonneProfil().MetsUtiliseFichierProfil(options.utiliserFichierProfil);
    perso.DonnePrefs().DonnePrefsPrivees().MetsCheminModuleZovizezIze(DonneCheminModuleTeX());
    perso.DonnePrefs().DonnePrefsPrivees().MetsPermetAccesPrononciation(options.permettreAccesPrononciation);
}

void Precharge()
{
    // Each object is made and dropped at once; only the shared data built on the way matters.
    for (char const *identifiant : {static_cast<char const *>(nullptr), nbk::TriChaineNLocale::kfr_CA,
                                    nbk::TriChaineNLocale::ken_CA})
        (void)nbk::TriChaineNLocale(identifiant);
    for (int codage : {4, 5, 6, 0, 2, 1, 3})
        (void)nbk::ConvertisseurPourCodage(static_cast<nbk::ChaineN::Codage>(codage));
    (void)GenerateurNombresAleatoires::DonneInstance();
}

// The engine's failure, for the host's log only: the host decides whether to
// show it or stop.
void EcrisErreurChargement(libparlance::ErreurChargement erreur, libparlance::TableErreursChargement const &table)
{
    LOG(WARNING) << "Erreur de chargement de Libparlance : " << static_cast<int32_t>(erreur);
    // One line for each error code, then one indented line for each language it struck.
    for (auto const &entree : table) {
        LOG(WARNING) << static_cast<int32_t>(entree.first);
        for (eLangue langue : entree.second)
            LOG(WARNING) << "\t" << static_cast<int32_t>(langue);
    }
}

} // namespace

libparlance::ErreurChargement Initialisation(ContextePerso &perso, OptionsLibQuorvel options)
{
    if (gInitialisee)
        LOG(WARNING) << "LibQuorvel est déjà initialisée : nouvelle initialisation sans finalisation.";
    // Set before the engine is tried, so that Finalisation also undoes a failed start. gDemarree
    // stays false until the last step, so an early return or an exception leaves CreeContextePerso
    // refusing.
    gInitialisee = true;
    gDemarree = false;
    gOptions = options;
    // The sinks come before the engine so that alerts and traces raised while it loads already
    // reach them.
    DAlerteDeleguay::MetsDAlerteDeleguay(&DonneLoggeurDAlerte());
    MetsReceveurDeTracePrincipal(&DonneLoggeurTrace());
    EnregistreCatalogues();
    // Replaces only the trace receiver installed just above; alerts still go to the log.
    if (options.ignorerTraces)
        MetsReceveurDeTracePrincipal(&DonneReceveurNeTraceRien());

    // A reference to the context's own pointer: an object made here belongs to the context, and a
    // localisation the host has already set is kept and completed.
    std::shared_ptr<ContexteLocalisation> &localisation = perso.DonneContexteLocalisation();
    if (!localisation)
        localisation = std::make_shared<ContexteLocalisation>();
    InitLocaleLibNoyau(*localisation);
    InitLocaleLibparlance(*localisation);
    // Added before the engine starts, so the domain is there to localise the load-error message
    // when the start fails.
    localisation->AjouteDomaine(kDomaine, ":/fichiers/LibQuorvel");

    libparlance::TableErreursChargement erreurs;
    libparlance::ErreurChargement const code =
        libparlance::InitLib(perso, typPlateformeLinux, 6, true, &erreurs, false, false, true);
    InitLocaleLingML(*localisation);
    if (code != libparlance::kChargementReussi) {
        EcrisErreurChargement(code, erreurs);
        return code;
    }

    if (options.precharger)
        Precharge();
    perso.DonnePrefsPrivees().MetsAnalyseurMonofil(options.analyseurMonofil);
    if (options.precharger) {
        (void)ArborescenceGuide::DonneArborescence(eLangue::Francais);
        (void)ArborescenceGuide::DonneArborescence(eLangue::Anglais);
    }
    dictionnaires::InitialiseDictionnaires(perso, options);
    libparlance::MetsNbAnalyseursFixe(options.analyseurMonofil ? 1 : 0);
    // After the analyser count is fixed, so the engine's preload already runs under it.
    if (options.precharger) {
        libparlance::PreChargement(perso);
        (void)PrechargeXsltStylesheetDansCache(XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires(),
                                               UniChemin(UniChaine(u"infobulle/infobulle.xsl")));
    }
    ReglagesServiceLibparlance::Initialisation(perso);
    perso.DonneProfil().MetsUtiliseFichierProfil(options.utiliserFichierProfil);
    perso.DonnePrefs().DonnePrefsPrivees().MetsCheminModuleZovizezIze(DonneCheminModuleTeX());
    perso.DonnePrefs().DonnePrefsPrivees().MetsPermetAccesPrononciation(options.permettreAccesPrononciation);
    visuel::DonneesVisuelFormatQuorvel::NouvelleInstance(perso);
    gDemarree = true;
    LOG(INFO) << "Chargement de LibQuorvel complété.";
    return code;
}

std::unique_ptr<ContextePerso> CreeContextePerso()
{
    // Tests the started flag, not the initialised one: after a failed load the library is
    // initialised but has no engine to serve a context.
    if (!gDemarree) {
        LOG(WARNING) << "CreeContextePerso : LibQuorvel n'est pas initialisée.";
        return nullptr;
    }
    std::unique_ptr<ContextePerso> perso = libparlance::AlloueContextePerso();
    // Each loaded module gives the new context its settings and dictionaries,
    // as it did the host's context when it loaded.
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        module->PrendsContextePerso(*perso);
    libparlance::InitialiseContextePersoEtape1(*perso, true);
    libparlance::InitialiseContextePersoEtape2(*perso);
    // The platform's recommended preferences, as the engine's start gives the
    // host's context.
    perso->DonnePrefs().MetsPrefsConseillees(typPlateformeLinux);
    // After the recommended preferences, so that the library's settings win where both touch the
    // same one; the host's options come last for the same reason.
    ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(*perso);
    AppliqueOptions(*perso, gOptions);
    return perso;
}

OptionsLibQuorvel const &DonneOptionsLibQuorvel()
{
    // The global itself, not a copy: a later Initialisation changes what a kept reference shows.
    return gOptions;
}

void LibereMemoireCache()
{
    LibereInterfacesRovavo();
    libparlance::LibereMemoireCache();
}

void MetsRepAffichageDictionnaires(UniChemin const &dossier)
{
    libparlance::MetsRepAffichageDictionnaires(dossier);
}

bool PrechargeXsltStylesheetDansCache(UniChemin const &, UniChemin const &)
{
    return false;
}

void Finalisation()
{
    if (!gInitialisee) {
        LOG(WARNING) << "Finalisation : LibQuorvel n'est pas initialisée.";
        return;
    }
    // Cleared before the first step, so if one throws, a second call only warns. The library's own
    // dictionaries and lexical interfaces are released while the engine is still up, and the
    // catalogues go last.
    gInitialisee = false;
    gDemarree = false;
    dictionnaires::FinaliseDictionnaires();
    LibereInterfacesRovavo();
    libparlance::FinaliseLib();
    nbk::FileOperations::LibereTout();
    DesenregistreCatalogues();
}

bool CataloguesEnregistres()
{
    // One French file stands for the whole set, which is registered and unregistered together.
    return QResource(QStringLiteral(":/fichiers/LibQuorvelFr.mo")).isValid();
}

ChaineLocalisable DonneMessageErreurChargement(libparlance::ErreurChargement erreur)
{
    // Without a default label, a compiler that checks enumerations can point out a code added
    // later; until it has its case it gets the generic sentence below.
    switch (erreur) {
    case libparlance::kChargementReussi:
        return ChaineLocalisable("Le moteur linguistique est chargé.", "", kDomaine);
    case libparlance::kErreurVerificationDonnees:
        return ChaineLocalisable("Les fichiers de données de l’installation sont absents ou endommagés.", "",
                                 kDomaine);
    case libparlance::kErreurModuleInutilisable:
        return ChaineLocalisable("Un module de langue est endommagé ou d’une autre version.", "", kDomaine);
    case libparlance::kErreurModuleAbsent:
        return ChaineLocalisable("Un module de langue est absent de l’installation.", "", kDomaine);
    case libparlance::kErreurModuleRefuse:
        return ChaineLocalisable("Un module de langue n’a pas pu vérifier ses données.", "", kDomaine);
    }
    return ChaineLocalisable("Le moteur linguistique n’a pas pu être chargé.", "", kDomaine);
}

UniChaine DonneCheminModuleTeX()
{
    // The separator is added here, so the folder is expected without a trailing one.
    return RoutinesGeneralesQt::DonneDossierApplicationCourant() + UniChaine(u"/libtextfilters.so");
}

} // namespace libquorvel
