#include "libparlance/entry/Libparlance.h"

#include <atomic>
#include <mutex>
#include <set>
#include <vector>
#include <exception>
#include <sstream>

#include <QLoggingCategory>

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/DocumentsNonOuverts.h"
#include "libparlance/entry/Libparlance_p.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/models/ModeleDeLangueJ1DonneesDisque.h"
#include "libparlance/entry/VerificationMerlacesCM.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"

Q_LOGGING_CATEGORY(lcEntree, "quorvel.parlance.entree", QtWarningMsg)

namespace libparlance {

namespace {

std::atomic<bool> dejaDemarre{false};
// FinaliseLib ran since the last start: the loaded modules need their
// initialisation again.
std::atomic<bool> modulesFinalises{false};

uint32_t Bit(eLangue langue)
{
    return 1u << static_cast<uint32_t>(langue);
}

std::string TexteTable(TableErreursChargement const &table)
{
    std::ostringstream texte;
    for (auto const &entree : table) {
        texte << entree.first << ':';
        for (eLangue const langue : entree.second)
            texte << ' ' << static_cast<int>(langue);
        texte << "; ";
    }
    return texte.str();
}

// Applies the platform's recommended preferences when the start ends, however
// it ends.
class PrefsConseilleesEnSortant {
public:
    PrefsConseilleesEnSortant(PrefsLingPub &p, typPlateforme pl) : prefs(p), plateforme(pl) {}
    PrefsConseilleesEnSortant(PrefsConseilleesEnSortant const &) = delete;
    PrefsConseilleesEnSortant &operator=(PrefsConseilleesEnSortant const &) = delete;
    ~PrefsConseilleesEnSortant() noexcept(false)
    {
        // While an exception is already on its way, a second one would end the
        // process: that one is dropped and the first goes on.
        if (std::uncaught_exceptions() > exceptionsALEntree) {
            try {
                prefs.MetsPrefsConseillees(plateforme);
            } catch (...) {
            }
        } else {
            prefs.MetsPrefsConseillees(plateforme);
        }
    }

private:
    PrefsLingPub &prefs;
    typPlateforme plateforme;
    int exceptionsALEntree = std::uncaught_exceptions();
};

} // namespace

void OublieDemarrage()
{
    dejaDemarre.store(false);
}

ErreurChargement InitLib(ContextePerso &contexte, typPlateforme plateforme, uint32_t masqueLangues,
                         bool signaleModulesAbsents, TableErreursChargement *table, bool optionModules,
                         bool noRafraichissement, bool optionContexte)
{
    PrefsConseilleesEnSortant const sortie(contexte.DonnePrefs(), plateforme);
    // The modules' data files are checked as they open, which reads them;
    // their pages are given back when the start ends, and the look-ups map
    // again only what they read.
    nbk::OuvertureDonneesMappees const ouverture;
    bool const premierDemarrage = !dejaDemarre.exchange(true);
    // The multi-word search of the lexical interface runs the engine's
    // conversion, which hands its results to the multi-word page.
    if (premierDemarrage) {
        XMLConvertisseurMultiMots::MetsConversion(&XMLConvertisseurMultiMots::ConversionMoteur);
        XMLConvertisseurMultiMots::MetsFabriquePage(
            [](ContextePerso &c, UniChaine const &texte) { return new XMLGenerateurMultiMotsImpl(c, texte); });
    }
    // A shutdown's cancellation of the n-gram models' warming holds until now.
    ModeleDeLangueJ1DonneesDisque::RearmeMettreEnCache();

    if (!VerificationMerlacesCM().EffectueVerifications()) {
        qCWarning(lcEntree) << "The installation data check failed";
        return kErreurVerificationDonnees;
    }

    TableErreursChargement erreurs;
    RegistreModulesDeLangue *registre = DonneRegistreModulesDeLangue();
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        if ((masqueLangues & Bit(langue)) == 0)
            continue;
        if ((registre->essayes & Bit(langue)) != 0) {
            // Tried by an earlier start: not reported again, but not silent either.
            LibparlanceAbs *module = DonneModuleDeLangue(langue);
            if (module == nullptr) {
                qCWarning(lcEntree) << "Language" << static_cast<int>(langue) << "failed to load at an earlier start";
            } else if (modulesFinalises.load()) {
                // A start after FinaliseLib: the module stays loaded but was
                // finalised, so it is initialised again for this context.
                contexte.DonnePrefsPrivees().AjouteLanguesActives(Bit(langue));
                // A context the module already took keeps its settings and
                // dictionaries: taking it again would list them twice.
                if (contexte.DonneReglages(langue) == nullptr)
                    module->PrendsContextePerso(contexte);
                module->Initialise(contexte, optionModules);
            }
            continue;
        }
        ErreurChargement code = kErreurModuleRefuse;
        if (LibparlanceAbs *module = ChargeModule(langue, &code)) {
            contexte.DonnePrefsPrivees().AjouteLanguesActives(Bit(langue));
            module->PrendsContextePerso(contexte);
            module->Initialise(contexte, optionModules);
        } else {
            AjouteErreurChargement(erreurs, code, langue);
        }
    }

    modulesFinalises.store(false);
    InitialiseContextePersoEtape1(contexte, optionContexte);

    if (premierDemarrage) {
        // The related-content pages, unless a host installed its own.
        ServicesContenuConnexe *const precedents = MetsServicesContenuConnexe(&DonneServicesContenuConnexeMoteur());
        if (precedents)
            MetsServicesContenuConnexe(precedents);
        if (ServicesExternes *services = DonneServicesExternes()) {
            bool const defaut = services->DonneValeurDefautGDTEtTermium(contexte);
            contexte.DonnePrefs().MetsMoteurGDT(defaut);
            contexte.DonnePrefs().MetsMoteurTermium(defaut);
        }
        if (optionModules && !noRafraichissement)
            RechargeFichiersSurDisque(6);
    }

    if (erreurs.EstVide())
        return kChargementReussi;
    if (table != nullptr)
        *table = erreurs;
    if (erreurs.Contient(kErreurModuleRefuse))
        return kErreurModuleRefuse;
    if (erreurs.Contient(kErreurModuleInutilisable))
        return kErreurModuleInutilisable;
    if (signaleModulesAbsents)
        return kErreurModuleAbsent;
    // Hosts take 0 as success; the absent modules still leave a trace.
    qCWarning(lcEntree) << "Absent language modules not reported:" << TexteTable(erreurs).c_str();
    return kChargementReussi;
}

void InitialiseContextePersoEtape1(ContextePerso &contexte, bool option)
{
    if (contexte.EstInitialisay())
        return;
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        contexte.DonnePrefsPrivees().AjouteLanguesActives(Bit(module->DonneLangue()));
    contexte.InitialiseApresChargementLibparlance();
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        module->InitialiseContextePerso(contexte, option);
    contexte.DonneReglagesLinguistiques().InitialisationEnsembleReglages();
}

namespace {

// A personal dictionary or alert list that did not open is told to the user
// (the host's alert, else the journal alone) and written to the journal; every
// context of the process opens the same documents, so one failure is told once
// per process, not once per corrector.
std::mutex &VerrouDocumentsNonOuverts()
{
    static std::mutex verrou;
    return verrou;
}

// What SignaleDocumentsNonOuverts told, until the personal dictionaries window
// takes it for its report of failed loads.
std::vector<UniChaine> &MessagesDocumentsNonOuverts()
{
    static std::vector<UniChaine> messages;
    return messages;
}

void SignaleDocumentsNonOuverts(UniChaine const &message)
{
    if (message.EstVide())
        return;
    static std::set<std::u16string> dejaSignales;
    {
        std::lock_guard const garde(VerrouDocumentsNonOuverts());
        if (!dejaSignales.insert(message.Texte()).second)
            return;
        // A bound against a host that never opens the window and reloads
        // failing documents under ever new names.
        if (MessagesDocumentsNonOuverts().size() < 64)
            MessagesDocumentsNonOuverts().push_back(message);
    }
    qCWarning(lcEntree).noquote() << "Personal documents not opened:" << QString(message);
    if (ServicesExternes *services = DonneServicesExternes())
        services->AlerteParDeleguay(DAlerteInfo(DAlerteInfo::kAvertissement, message, UniChaine(), UniChaine()));
}

} // namespace

std::vector<UniChaine> PrendsMessagesDocumentsNonOuverts()
{
    std::lock_guard const garde(VerrouDocumentsNonOuverts());
    std::vector<UniChaine> messages;
    messages.swap(MessagesDocumentsNonOuverts());
    return messages;
}

void InitLibApresLectureDesPrefs(ContextePerso &contexte)
{
    contexte.DonneAlertesPerso().InitialiseListeDocumentsACharger();
    contexte.DonneCtrlDicoPerso().InitialiseListeDocumentsACharger();
    contexte.DonneProfil().Initialise();
    UniChaine message;
    contexte.DonneCtrlDicoPerso().OuvreDictionnairesPersonnels(message);
    contexte.DonneCtrlDicoPerso().OublieModifications();
    contexte.DonneAlertesPerso().LisLesDicosSurDisque(message);
    contexte.DonneAlertesPerso().OublieModifications();
    SignaleDocumentsNonOuverts(message);
}

void InitialiseContextePersoEtape2(ContextePerso &contexte)
{
    InitLibApresLectureDesPrefs(contexte);
}

namespace {

// The host's services stop the analysis workers when it installed some (by
// default they stop the engine's pool); without them the pool is stopped here.
void ArreteFilsAnalyse(ServicesExternes *services)
{
    if (services != nullptr)
        services->ArreteFilsAnalyse();
    else
        CtrlFilsAnalyse::Commun()->ArreteFils();
}

} // namespace

void FinaliseLib()
{
    // The host's searches read the modules and the contexts, which go next.
    ArreteTravauxHotes();
    ServicesExternes *services = DonneServicesExternes();
    if (services != nullptr)
        services->AnnuleMettreEnCacheModeleLangue();
    else
        ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache();
    AttendsOperationsMoteur();
    ArreteFilsAnalyse(services);
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        module->Finalise();
    modulesFinalises.store(true);
}

void FinaliseLibFermetureInterface()
{
    ArreteFilsAnalyse(DonneServicesExternes());
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        module->FinaliseFermetureInterface();
}

void MetsNbAnalyseursFixe(int nb)
{
    if (ServicesExternes *services = DonneServicesExternes())
        services->MetsNbAnalyseursFixe(nb);
    else
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(nb);
}

void InterrompsToucheMDL()
{
    if (ServicesExternes *services = DonneServicesExternes())
        services->AnnuleMettreEnCacheModeleLangue();
    else
        ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache();
}

void MetsOuvertureDocumentsPersonnelsEnLectureSeule(ContextePerso &contexte, bool lectureSeule)
{
    contexte.DonneCtrlDicoPerso().MetsOuvertureEnLectureSeule(lectureSeule);
    contexte.DonneAlertesPerso().MetsOuvertureEnLectureSeule(lectureSeule);
}

void MetsRepAffichageDictionnaires(UniChemin const &dossier)
{
    EmplacementFichiers::MetsRepAffichageDictionnaires(dossier);
}

_typVersion VersionLibparlance()
{
    return DecodeVersionBrute(kVersionBrute);
}

uint32_t VersionLibparlanceBrute()
{
    return kVersionBrute;
}

namespace {

// The registry below reaches the preferred active language only through its links.
[[maybe_unused]] bool const liensRegistreMis = [] {
    MetsLiensRegistreMoteur({&DonneLangueActivePreferee});
    return true;
}();

} // namespace

} // namespace libparlance
