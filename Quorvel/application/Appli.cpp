#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/personal-dictionary-editor/AgentTexteurDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"

#include <algorithm>
#include <map>
#include <string>
#include <exception>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/application/ServicesExternesQuorvel.h"
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/online-account/QuestionDonneesPersonnelles.h"
#include "libguikit/composites/DAlerte.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"

#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector-window/DDialogueFiltreExclMultiDoc.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "Quorvel/preferences/GestionnaireDocJeuDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"

namespace {

Appli *gAppliCourante = nullptr;

std::map<QorvDefs::eTypeModule, Appli::FabriqueFenModule> &FabriquesFenModuleAppli()
{
    static std::map<QorvDefs::eTypeModule, Appli::FabriqueFenModule> table;
    return table;
}

void JournaliseLancementAppli(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

// The engine's mask of French (2) and English (4).
constexpr uint32_t kMasqueLanguesAppli = 2 | 4;

} // namespace

Appli *Appli::Instance() { return gAppliCourante; }

void Appli::MetsInstance(Appli *appli) { gAppliCourante = appli; }

namespace {

// The account's folders and facts read the account's record and the
// synchronisation settings, which live above them. The record is read on
// first use only, so that no secret is looked up at the program's start.
void InscrisSourcesSynchroNuvaris()
{
    SourcesSynchroNuvaris sources;
    sources.jetonNuvarisPresent = [] { return DonneInfosCompte().EstConnecte(); };
    sources.jetonNuvarisValide = [] { return DonneInfosCompte().JetonNuvarisEstValide(); };
    sources.identifiantCompte = [] { return DonneInfosCompte().DonneIdentifiant(); };
    sources.sorteActivee = [](int sorte) {
        PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
        if (prefs == nullptr)
            return false;
        switch (sorte) {
        case 1:
            return prefs->EstSynchroFavorisActive();
        case 2:
            return prefs->EstSynchroDicosPersoActive();
        case 8:
            return prefs->EstSynchroJeuxDeReglagesActive();
        case 16:
            return prefs->EstSynchroAlertesMasqueesActive();
        default:
            return false;
        }
    };
    MetsSourcesSynchroNuvaris(std::move(sources));
}

// Whether the preferences switch on at least one synchronised kind.
bool UneSorteSynchroActivee()
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    return prefs != nullptr && (prefs->EstSynchroFavorisActive() || prefs->EstSynchroDicosPersoActive() ||
                                prefs->EstSynchroJeuxDeReglagesActive() || prefs->EstSynchroAlertesMasqueesActive());
}

// Waits for the end of the next pull, or for the client's stop, then calls
// back once on the main thread. The hub may publish on the synchronisation
// thread, and a receiver is not removed while it is being called.
class AttentePullNuvaris : public ReceveurNotifications {
public:
    explicit AttentePullNuvaris(std::function<void()> rappel_) : rappel(std::move(rappel_)) {}
    void RecoisNotification(UniChaine const &) override
    {
        if (recu.exchange(true))
            return;
        nbk::FileOperations *file = nbk::FileOperations::Principale();
        if (file == nullptr)
            return;
        file->LanceBlocOperation([this] {
            GestionnaireNotifications::Instance()->SupprimeReceveur(this);
            std::function<void()> const r = std::move(rappel);
            delete this;
            if (r)
                r();
        });
    }

private:
    std::function<void()> rappel;
    std::atomic<bool> recu{false};
};

} // namespace

Appli::Appli() : contextePerso(libparlance::AlloueContextePerso())
{
    // The program's windows show the engine's texts too (its error reports,
    // its categories' names).
    InitialiseLocalisation();
    GestionnaireConnectionTexteursQuorvel::MetsLanceurAgents(&LanceOutilPourAgentRepartiteur);
    // A connector request is never sent while an automation call is being
    // served: the agents wait for its end.
    AgentTexteurVorlink::MetsTestAppelEntrantParDefaut([] {
        CApp *app = CApp::Instance();
        return app != nullptr && app->AppelEntrantEnCours();
    });
    GestionnaireConnectionTexteursQuorvel::DonneInstance();
    TexteurMultiDocument::InscrisFabrique();
    // A folder the user picks goes through its exclusion dialog first.
    DDialogueFiltreExclMultiDoc::Installe();
    InscrisSourcesSynchroNuvaris();
    TexteurDocumentLocal::InscrisFabrique();
    FenCorrecteur::InscrisFabrique();
    FenDictionnaires::InscrisFabrique();
    FenPreferences::InscrisFabrique();
    FenGuides::InscrisFabrique();
    FenDicoPersoQt::InscrisFabrique();
    AgentTexteurDicoPerso::InscrisFabrique();
    FenFavorisQt::InscrisFabrique();
    InscrisFabriquePanneauxEditionQt(CreePanneauxEditionQt);
    CtrlPersonnalisation::AlloueInstance(contextePerso.get());
}

Appli::~Appli()
{
    // The favourites window shows the controller's lists: it goes first.
    FenFavorisQt::LibereInstance();
    TermineClientNuvaris();
    if (gAppliCourante == this)
        gAppliCourante = nullptr;
    ArreteFavoris();
    // Its document holds the personal context, which goes below.
    CreeGestionnaireAlertesMasquees(nullptr);
    if (StockageHistoriqueNavigation::Instance() == stockageHistorique.get())
        StockageHistoriqueNavigation::MetsInstance(nullptr);
    stockageHistorique.reset();
    agents.clear();
    CtrlPersonnalisation::LibereInstance();
    // The engine's order: finalised (Arrete), the context destroyed, then the
    // modules unloaded. A start that never reached Arrete still had searches
    // reading the context.
    ArreteRecherchesALaFrappe();
    contextePerso.reset();
    if (moteurDemarre)
        libparlance::DechargeLib();
}

int Appli::DemarreMoteur(bool ouvrirCorrecteur)
{
    if (moteurDemarre)
        return resultatMoteur;
    moteurDemarre = true;
    servicesExternes = std::make_unique<InstallationServicesExternesQuorvel>();
    try {
        InitLocaleLibparlance(*contextePerso->DonneContexteLocalisation());
        libparlance::ErreurChargement const code =
            libparlance::InitLib(*contextePerso, typPlateformeLinux, kMasqueLanguesAppli, true, &erreursChargement,
                                 ouvrirCorrecteur, false, false);
        // The modules' own texts (their prisms' and settings' names) are in
        // their catalogues, known once the modules are loaded.
        InitLocaleLingML(*contextePerso->DonneContexteLocalisation());
        InitialiseLocalisationLingML();
        switch (code) {
            case libparlance::kChargementReussi: resultatMoteur = kDemarrageReussi; break;
            case libparlance::kErreurVerificationDonnees: resultatMoteur = kDemarrageDonneesInvalides; break;
            default: resultatMoteur = kDemarrageModuleEnErreur; break;
        }
    } catch (std::exception const &e) {
        JournaliseLancementAppli(QStringLiteral("Démarrage du moteur : exception %1").arg(QString::fromUtf8(e.what())));
        resultatMoteur = kDemarrageException;
    } catch (...) {
        JournaliseLancementAppli(QStringLiteral("Démarrage du moteur : exception"));
        resultatMoteur = kDemarrageException;
    }
    return resultatMoteur;
}

void Appli::CompleteDemarrage()
{
    demarre = true;
    DemarreClientNuvaris();
}

void Appli::ApresDemarrage() {}

void Appli::Arrete()
{
    if (arrete)
        return;
    arrete = true;
    ArreteFavoris();
    // The client calls the hidden alerts' manager: it stops first.
    if (DonneGestionnaireAlertesMasquees() != nullptr && clientNuvaris != nullptr)
        TermineClientNuvaris();
    CreeGestionnaireAlertesMasquees(nullptr);
    if (StockageHistoriqueNavigation::Instance() == stockageHistorique.get())
        StockageHistoriqueNavigation::MetsInstance(nullptr);
    stockageHistorique.reset();
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
    agents.clear();
    if (moteurDemarre && resultatMoteur != kDemarrageException)
        libparlance::FinaliseLib();
}

libparlance::TableErreursChargement Appli::DonneErreursChargement() const { return erreursChargement; }

void Appli::InscrisFenModule(FenModule *fenetre)
{
    if (fenetre != nullptr && std::find(fenetres.begin(), fenetres.end(), fenetre) == fenetres.end())
        fenetres.push_back(fenetre);
}

void Appli::RetireFenModule(FenModule *fenetre)
{
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), fenetre), fenetres.end());
}

void Appli::TraiteFermetureFenModule(FenModule *fenetre) { RetireFenModule(fenetre); }

void Appli::OublieFenModuleDetruite(FenModule *fenetre)
{
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), fenetre), fenetres.end());
}

void Appli::InscrisFabriqueFenModule(QorvDefs::eTypeModule type, FabriqueFenModule fabrique)
{
    FabriquesFenModuleAppli()[type] = std::move(fabrique);
}

void Appli::RetireFabriqueFenModule(QorvDefs::eTypeModule type) { FabriquesFenModuleAppli().erase(type); }

bool Appli::ExisteFabriqueFenModule(QorvDefs::eTypeModule type)
{
    auto const &table = FabriquesFenModuleAppli();
    auto const it = table.find(type);
    return it != table.end() && it->second;
}

FenModule *Appli::DonneFenModule(QorvDefs::eTypeModule type, bool creer)
{
    for (FenModule *fenetre : fenetres)
        if (fenetre->DonneTypeModule() == type)
            return fenetre;
    if (!creer)
        return nullptr;
    auto const &table = FabriquesFenModuleAppli();
    auto const it = table.find(type);
    if (it == table.end() || !it->second)
        return nullptr;
    FenModule *fenetre = it->second(*this);
    if (fenetre != nullptr) {
        if (ICApp *app = ICApp::Instance())
            app->InscrisFenModule(fenetre);
        InscrisFenModule(fenetre);
    }
    return fenetre;
}

bool Appli::LanceOutil(AgentTexteur *agent, QorvDefs::eTypeModule module, uint32_t ouvrage, int, int,
                       UniChaine const &texte, eLangue langue)
{
    if (agent != nullptr)
        GardeAgent(agent);
    if (module == QorvDefs::kModuleCorrecteur && agent != nullptr) {
        GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
        CtrlCorrecteur *ctrl = gestionnaire->OuvreCorrection(agent, false);
        if (ctrl == nullptr) {
            JournaliseLancementAppli(QStringLiteral("Correcteur : la correction n’a pas pu s’ouvrir"));
            LibereAgent(agent);
            return false;
        }
        // A second launch on a document already under correction: the open
        // corrector keeps its own agent, this one is not needed.
        if (gestionnaire->DonneCtrlPourAgent(agent) != ctrl)
            LibereAgent(agent);
        return true;
    }
    // The guides open on the guide or the text asked for.
    if (module == QorvDefs::kModuleGuides) {
        OuvreGuides(static_cast<int>(ouvrage), texte, langue, -1, nullptr);
        return true;
    }
    FenModule *fenetre = DonneFenModule(module, true);
    if (fenetre == nullptr) {
        JournaliseLancementAppli(QStringLiteral("Outil %1 sans fenêtre : fenêtre des modules").arg(int(module)));
        MontreFenModulesAuLieuDe(module);
        return true;
    }
    fenetre->Montre();
    return true;
}

void Appli::OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *agent, UniChaine const &,
                               int code, UniChaine const &, eLangue langue)
{
    InterfaceRovavo_OptionRecherche requete;
    requete.Langue = langue;
    OuvreDictionnaires(ouvrage, texte, agent, nullptr, code, requete, false, langue);
}

void Appli::OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *agent,
                               InterfaceRovavo_MotResultat const *mot, int code,
                               InterfaceRovavo_OptionRecherche const &demande, bool, eLangue langue)
{
    InterfaceRovavo_OptionRecherche requete = demande;
    auto *const fenetre = dynamic_cast<FenDictionnaires *>(DonneFenModule(QorvDefs::kModuleDictionnaires, true));
    if (!fenetre) {
        LanceOutil(agent, QorvDefs::kModuleDictionnaires, static_cast<uint32_t>(ouvrage), 0, 0, texte, langue);
        return;
    }
    // The window borrows the caller's agent (the corrector keeps its own; a
    // connected application's is held by the launch that made it).
    if (agent != nullptr && agent != fenetre->DonneAgentTexteur())
        fenetre->MetsAgentTexteur(agent);
    if (ouvrage == -1)
        ouvrage = 0;
    CtrlBibliotheque *const ctrl = fenetre->DonneCtrl();
    QString const propre = FenDictionnaires::NettoieVedette(QString(texte));
    // The launch journal says which window a request reached (never the
    // modules window for the dictionaries).
    JournaliseLancementAppli(QStringLiteral("Fenêtre des dictionnaires : « %1 »").arg(propre.left(64)));
    if (propre.isEmpty() && mot == nullptr) {
        // Nothing to look up: the current state, or a new one of the work.
        fenetre->MetsCodeAppelant(code);
        if (ctrl != nullptr && ouvrage > 0 && ouvrage != ctrl->DonneCtrlOuvrages()->DonneTypeOuvrageCourant())
            fenetre->PriseLanceDictionnaire(ouvrage);
        // A window that opens on no page (no history to restore: its first
        // opening, or after the history was cleared) looks up its current
        // request, the product's name on a first opening, instead of an empty
        // page under the request's text.
        ContextePerso const *const contexte = DonneContextePerso();
        if (ctrl != nullptr && contexte != nullptr && !fenetre->isVisible() && ctrl->DonneVedette().EstVide() &&
            ctrl->DonneRequeteCourante().EstValide(*contexte)) {
            RequeteBibliotheque const requete = ctrl->DonneRequeteCourante();
            ctrl->LanceRequete(requete);
        }
        fenetre->Affiche();
        return;
    }
    // The text was validated elsewhere: its request takes the language asked.
    requete.OptionConvertisseur2 = true;
    requete.ChangementLangue = true;
    if (langue == eLangue::Francais || langue == eLangue::Anglais)
        requete.Langue = langue;
    if (ctrl != nullptr)
        ctrl->MemoriseTexteSaisi(UniChaine(propre));
    fenetre->ChangeVedette(propre, mot, static_cast<QorvDefs::eTypeDictionnaire>(ouvrage), code, requete);
    fenetre->Affiche();
}

bool Appli::LanceRequeteDictionnaires(RequeteBibliotheque const &requete)
{
    ContextePerso const *const contexte = DonneContextePerso();
    auto *const fenetre = dynamic_cast<FenBibliotheque *>(DonneFenModule(QorvDefs::kModuleDictionnaires, true));
    CtrlBibliotheque *const ctrl = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    if (contexte == nullptr || !requete.EstValide(*contexte)) {
        if (ctrl)
            JournaliseLancementAppli(QStringLiteral("Requête des dictionnaires : Aucun résultat trouvé"));
        return false;
    }
    if (!ctrl)
        return LanceOutil(nullptr, QorvDefs::kModuleDictionnaires, static_cast<uint32_t>(requete.DonneTypeOuvrage()),
                          0, 0, requete.DonneVedette(), requete.DonneLangue());
    JournaliseLancementAppli(
        QStringLiteral("Fenêtre des dictionnaires : « %1 »").arg(QString(requete.DonneVedette()).left(64)));
    ctrl->LanceRequete(requete);
    fenetre->Affiche();
    return true;
}

void Appli::OuvreGuides(int guide, UniChaine const &texte, eLangue langue, int, AgentTexteur *agent)
{
    if (agent != nullptr)
        GardeAgent(agent);
    if (texte.EstVide()) {
        IdArticle const id = DonneIdentArticleGuide(guide, langue);
        OuvreGuidesSurArticle(id.Encode(), 0, UniChaine());
        return;
    }
    auto *fenetre = dynamic_cast<FenGuides *>(DonneFenModule(QorvDefs::kModuleGuides, true));
    if (fenetre == nullptr) {
        AlerteGuidesAbsents();
        return;
    }
    fenetre->ChercheEtAffiche(texte, langue == eLangue::Francais || langue == eLangue::Anglais ? langue
                                                                                            : eLangue::Invalide);
    fenetre->Affiche();
}

void Appli::AlerteGuidesAbsents()
{
    // Without any guide the user is told so; the modules window then shows
    // which language modules are installed.
    if (ArborescenceGuide::DonneArborescence(eLangue::Francais) == nullptr &&
        ArborescenceGuide::DonneArborescence(eLangue::Anglais) == nullptr) {
        JournaliseLancementAppli(QStringLiteral("Guides : aucun guide n’est installé"));
        DAlerte(nullptr,
                DAlerteInfo(DAlerteInfo::kAutre, UniChaine(TraduisPourApplication("Les guides ne sont pas disponibles.")),
                            UniChaine(TraduisPourApplication("Aucun module de langue avec ses guides n’est installé.")),
                            UniChaine()),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    } else {
        JournaliseLancementAppli(QStringLiteral("Outil %1 sans fenêtre : fenêtre des modules")
                                     .arg(int(QorvDefs::kModuleGuides)));
    }
    MontreFenModulesAuLieuDe(QorvDefs::kModuleGuides);
}

void Appli::OuvrePreferencesSurPage(int section, int valeur)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    ICApp *app = ICApp::Instance();
    if (app == nullptr) {
        LanceOutil(nullptr, QorvDefs::kModulePreferences, static_cast<uint32_t>(section), 0, 0, UniChaine(),
                   eLangue::Invalide);
        return;
    }
    // The numbered sections that name a panel of their own; every other one
    // opens on the panel shown last, else "Général".
    Reglage *panneau = nullptr;
    if (ReglagesQuorvel *reglages = ReglagesQuorvel::Instance(); reglages != nullptr && section == 7)
        panneau = reglages->DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauCompte);
    app->OuvrePreferences(panneau, valeur);
}

namespace {

// The personal dictionaries window made or brought forward as the tool's
// launch does; null when the program has none (the modules window is shown
// in its place).
FenDicoPersoQt *FenDicoPersoMontree(Appli &appli)
{
    appli.LanceOutil(nullptr, QorvDefs::kModuleDicoPerso, 0, 0, 0, UniChaine(), eLangue::Invalide);
    return dynamic_cast<FenDicoPersoQt *>(appli.DonneFenModule(QorvDefs::kModuleDicoPerso, false));
}

} // namespace

// The corrector's words go into the dictionary the user chooses (none asked
// when there is one), shown as the entries being edited.
void Appli::AjouteMotsDansDicoPerso(std::vector<rdico::MotPourAjoutDuCorrecteur> const &mots)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this);
    if (fenetre == nullptr)
        return;
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> liste;
    for (rdico::MotPourAjoutDuCorrecteur const &mot : mots)
        liste.Ajoute(mot);
    // A request that carries no word: the window says that nothing was
    // added, without asking first which dictionary should have it.
    if (mots.empty()) {
        fenetre->FenDicoPersoAbs::AjouteMotsDuCorrecteur(nbk::ChaineN(), liste);
        return;
    }
    // Without any dictionary there is nothing to choose: the controller
    // makes one and the words go there.
    if (CtrlFenetreDicoPerso *ctrl = fenetre->DonneCtrl()) {
        ctrl->AppliqueEtatsItems();
        auto const cibles = ctrl->DonneDocumentsCibles(1);
        if (cibles.size() == 1 && cibles.front().second.EstVide()) {
            fenetre->FenDicoPersoAbs::AjouteMotsDuCorrecteur(nbk::ChaineN(), liste);
            return;
        }
    }
    if (!fenetre->AjouteMotsDuCorrecteur(liste))
        JournaliseLancementAppli(QStringLiteral("Mots du correcteur non ajoutés : aucun dictionnaire choisi"));
}

// An entry of the user's dictionaries (or rule lists) found by its form; the
// number alone names no document, so the form decides.
void Appli::AfficheEntreeDicoPerso(UniChaine const &, UniChaine const &texte, int genreDictionnaire)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this);
    if (fenetre == nullptr || fenetre->DonneCtrl() == nullptr)
        return;
    fenetre->DonneCtrl()->AfficheEntreeParForme(texte, genreDictionnaire == 2 ? 2 : 1);
}

// The first dictionary that holds the word is selected with its entry being
// edited; without one the window stays on its own selection.
void Appli::ChercheDansDicoPerso(UniChaine const &texte)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this);
    if (fenetre == nullptr || fenetre->DonneCtrl() == nullptr)
        return;
    if (!fenetre->DonneCtrl()->AfficheEntreeParForme(texte, 1))
        JournaliseLancementAppli(QStringLiteral("Dictionnaires personnels : mot absent de tous les dictionnaires"));
}

// A rule by its unique identifier in its list; the corrector's displays name
// no list, and then the rule is found by its trigger's text.
void Appli::AfficheRegleAlertePerso(UniChaine const &regle, UniChaine const &dictionnaire)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this);
    if (fenetre == nullptr || fenetre->DonneCtrl() == nullptr)
        return;
    if (!dictionnaire.EstVide())
        fenetre->AfficheRegleParIdUnique(regle, dictionnaire);
    else
        fenetre->DonneCtrl()->AfficheEntreeParForme(regle, 2);
}

// The window on the named document (the name trimmed; none selects nothing
// new), then each path of an existing file added as the user's document.
void Appli::OuvreDictionnairesPersonnels(UniChaine const &nomDictionnaire, std::vector<UniChaine> const &fichiers)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this);
    if (fenetre == nullptr || fenetre->DonneCtrl() == nullptr)
        return;
    fenetre->MontreDictionnairePersonnel(nomDictionnaire);
    for (UniChaine const &fichier : fichiers) {
        UniChemin const chemin(fichier);
        if (fichier.EstVide() || !RoutinesFichier::EstFichier(chemin, false)) {
            JournaliseLancementAppli(QStringLiteral("Dictionnaires personnels : fichier absent, non ajouté"));
            continue;
        }
        fenetre->DonneCtrl()->AjouteFichierDocument(false, chemin, 1, true);
    }
}

// A new rule on the word, in the rule list the user chooses.
void Appli::AjouteRegleAlertePerso(UniChaine const &mot, eLangue langue)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    if (FenDicoPersoQt *fenetre = FenDicoPersoMontree(*this))
        fenetre->AjouteRegle(mot, static_cast<int>(langue));
}

void Appli::OuvreGuidesSurArticle(uint32_t article, int, UniChaine const &texteSurligne)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    auto *fenetre = dynamic_cast<FenGuides *>(DonneFenModule(QorvDefs::kModuleGuides, true));
    if (fenetre == nullptr) {
        AlerteGuidesAbsents();
        return;
    }
    IdArticle id = IdArticle::Decode(article);
    if (id.noArticle == 0)
        id = DonneIdentArticleGuide(0, eLangue::Invalide);
    // An article of a language without guides, or one the guides do not
    // hold, leaves the window on what it shows.
    if (id.noArticle != 0 && contextePerso && ArborescenceGuide::DonneNoeudGuide(*contextePerso, id) != nullptr)
        fenetre->OuvreSurArticle(id, texteSurligne);
    else if (id.noArticle != 0)
        JournaliseLancementAppli(QStringLiteral("Guides : article %1 inconnu").arg(id.noArticle));
    fenetre->Affiche();
}

CtrlGuides *DonneCtrlGuidesFenetre()
{
    Appli *appli = Appli::Instance();
    auto *fenetre = appli ? dynamic_cast<FenGuides *>(appli->DonneFenModule(QorvDefs::kModuleGuides, false)) : nullptr;
    return fenetre ? &fenetre->DonneCtrlGuides() : nullptr;
}

void Appli::OuvreFavoris()
{
    // The window in the application's language, on the entry it showed.
    if (!OuvreFenetreFavoris(eLangue::Invalide, 0))
        LanceOutil(nullptr, QorvDefs::kModuleFavoris, 0, 0, 0, UniChaine(), eLangue::Invalide);
}

bool Appli::OuvreFavorisSur(eLangue langue, int section) { return OuvreFenetreFavoris(langue, section); }

void Appli::AlerteCommandeEchouee()
{
    // A transient notice: it waits for nothing.
    DAlerte(nullptr,
            DAlerteInfo(DAlerteInfo::kAutre, UniChaine(TraduisPourApplication("La commande a échoué.")), UniChaine(),
                        UniChaine()),
            DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
}

void Appli::RafraichisFavoris() {}

bool Appli::TraiteLienInterne(TypeAction action, ParametresLien const &parametres)
{
    // The guide article of a page: the other actions belong to the windows
    // and works that show them.
    if (action != kActionGuides)
        return false;
    auto valeur = [&parametres](char const *nom) {
        auto const it = parametres.find(nom);
        return it == parametres.end() ? QString() : QString::fromStdString(it->second);
    };
    QString const texteLangue = valeur("langueGuide").isEmpty() ? valeur("langue") : valeur("langueGuide");
    eLangue langue = eLangue::Invalide;
    if (texteLangue == QLatin1String("fr") || texteLangue == QLatin1String("1"))
        langue = eLangue::Francais;
    else if (texteLangue == QLatin1String("en") || texteLangue == QLatin1String("2"))
        langue = eLangue::Anglais;
    bool ok = false;
    int const numero = valeur("idArticle").toInt(&ok);
    if (langue == eLangue::Invalide || !ok || numero <= 0 || numero >= (1 << 30)) {
        JournaliseLancementAppli(QStringLiteral("Lien de guide sans article valable"));
        return false;
    }
    OuvreGuidesSurArticle(IdArticle(langue, numero).Encode(), 0, UniChaine(valeur("surligner")));
    return true;
}

void Appli::TraiteApplicationActivee() { EtatApplication::MetsApplicationDesactivee(false); }

void Appli::TraiteApplicationDesactivee()
{
    if (desactivationEnCours)
        return;
    desactivationEnCours = true;
    EtatApplication::MetsApplicationDesactivee(true);
    desactivationEnCours = false;
}

void Appli::EcritPreferences()
{
    // Writing never makes a store: none exists before the start or after the end.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->Ecris(false);
}

void Appli::NettoieDesinstallation() {}

// ---- Settings changes (the preferences store) ----

void Appli::NotifieCorrecteursChangementReglages(unsigned int drapeaux)
{
    GestionnaireDeCorrecteurs::Instance()->NotifieChangementReglages(drapeaux);
}

void Appli::RafraichisFenetresModules()
{
    // A copy: a window may leave the list while it refreshes.
    std::vector<FenModule *> const fenetresARafraichir = fenetres;
    for (FenModule *fenetre : fenetresARafraichir)
        if (fenetre != nullptr)
            fenetre->Rafraichis();
}

void Appli::MetsAJourApparenceFenetres(bool, bool, bool)
{
    RafraichisFenetresModules();
}

bool Appli::RetablisDialogues(QWidget *parent)
{
    UniChaine const question = TraduisPourApplication(
        "Voulez-vous que les messages que vous avez choisi de ne plus afficher soient de nouveau affichés ?");
    DDialogue::eBoutons const reponse =
        DAlerte(parent, DAlerteInfo(DAlerteInfo::kQuestion, question, UniChaine(), UniChaine()),
                DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonOui, DDialogue::kBoutonNon);
    if (reponse != DDialogue::kBoutonOui)
        return false;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->OublieReponsesDialogues();
    return true;
}

bool Appli::TraiteActionReglage(QWidget *, UniChaine const &)
{
    // "supprimerNavigation" (the dictionaries' history) and
    // "supprimerDonneesDeCorrection" belong to windows not built yet.
    return false;
}

void Appli::OuvrePreferencesSurReglage(Reglage const *reglage, int valeur)
{
    if (EtatApplication::EnTrainDeQuitter())
        return;
    // The window only reads the node (its title and its ancestors' titles).
    if (ICApp *app = ICApp::Instance())
        app->OuvrePreferences(const_cast<Reglage *>(reglage), valeur);
}

bool Appli::PossedeFenModule(int genre) const
{
    return std::any_of(fenetres.begin(), fenetres.end(),
                       [genre](FenModule *fenetre) { return int(fenetre->DonneTypeModule()) == genre; });
}

namespace {

void QuestionRelanceAppli(QWidget *parent, DDialogue::DAlerteReceveur *receveur, char const *message,
                          char const *explication)
{
    DAlerteInfo const info(DAlerteInfo::kQuestion, UniChaine(TraduisTexteQuorvel(message)),
                           UniChaine(TraduisTexteQuorvel(explication)), UniChaine());
    DAlerte(parent, receveur, info, DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler,
            DDialogue::kBoutonMaison2, DDialogue::kBoutonAnnuler, UniChaine(TraduisTexteQuorvel("Plus tard")),
            UniChaine(TraduisTexteQuorvel("Maintenant")));
}

} // namespace

void Appli::DemandeRelanceLangue(QWidget *parent, DDialogue::DAlerteReceveur *receveur)
{
    QuestionRelanceAppli(parent, receveur,
                         "La langue d’affichage a été modifiée. Voulez-vous relancer Quorvel maintenant?",
                         "Une fois relancé, Quorvel utilisera la nouvelle langue sélectionnée.");
}

void Appli::DemandeRelanceProxy(QWidget *parent, DDialogue::DAlerteReceveur *receveur)
{
    QuestionRelanceAppli(parent, receveur,
                         "Le serveur proxy a été modifié. Voulez-vous relancer Quorvel maintenant?",
                         "Une fois relancé, Quorvel utilisera le nouveau mode sélectionné.");
}

void Appli::AnnonceRelanceCorrecteur(QWidget *parent, DDialogue::DAlerteReceveur *receveur)
{
    DAlerteInfo const info(DAlerteInfo::kInformation,
                           UniChaine(TraduisTexteQuorvel("La modification du réglage «\u00a0Corriger la langue et la "
                                                         "typographie simultanément\u00a0» nécessite de relancer le "
                                                         "correcteur.")),
                           UniChaine(), UniChaine());
    DAlerte(parent, receveur, info);
}

QWidget *Appli::DonneFenetreParente() const
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QApplication::activeWindow();
}

void Appli::MontreFenModulesAuLieuDe(QorvDefs::eTypeModule)
{
    if (ICApp *app = ICApp::Instance())
        app->TraiteResultatInitialisation(kDemarrageModuleEnErreur);
}

DAlerteInfo DonneAlerteErreurApplication(int codeErreur, int genre)
{
    QString message;
    switch (codeErreur) {
        case 1: message = TraduisTexteQuorvel("Les données d’installation d’Quorvel sont invalides."); break;
        case 2: message = TraduisTexteQuorvel("Un module d’Quorvel est absent ou endommagé."); break;
        case 3: message = TraduisTexteQuorvel("Le moteur d’Quorvel n’a pas pu démarrer."); break;
        default: message = TraduisTexteQuorvel("Une erreur est survenue dans Quorvel."); break;
    }
    return DAlerteInfo(static_cast<DAlerteInfo::eTypeDialogue>(genre), UniChaine(message),
                       TraduisTexteQuorvel("Quorvel va maintenant fermer."), UniChaine());
}

namespace {

std::map<std::u16string, Appli::FabriqueAgent> &FabriquesAgentsAppli()
{
    static std::map<std::u16string, Appli::FabriqueAgent> table;
    return table;
}

std::u16string CleAgentAppli(UniChaine const &id)
{
    return std::u16string(id.Donnees(), static_cast<std::size_t>(id.Longueur()));
}

} // namespace

bool Appli::EstIdDocumentReserve(UniChaine const &idDocument)
{
    return idDocument == UniChaine(u"DicoPerso") || idDocument == UniChaine(u"CorrectionMultiDocument");
}

void Appli::InscrisFabriqueAgent(UniChaine const &idDocument, FabriqueAgent fabrique)
{
    FabriquesAgentsAppli()[CleAgentAppli(idDocument)] = std::move(fabrique);
}

void Appli::RetireFabriqueAgent(UniChaine const &idDocument) { FabriquesAgentsAppli().erase(CleAgentAppli(idDocument)); }

std::unique_ptr<InterfaceQuorvelAgentTexteur> Appli::CreeAgentReserve(InfosInterfaceTexteur const &infos)
{
    auto const trouve = FabriquesAgentsAppli().find(CleAgentAppli(infos.idDocument));
    if (trouve == FabriquesAgentsAppli().end() || !trouve->second) {
        JournaliseLancementAppli(QStringLiteral("Aucun agent pour le document réservé %1")
                                     .arg(QString::fromStdString(to_string(infos.idDocument))));
        return nullptr;
    }
    return trouve->second(infos);
}

AgentTexteur *Appli::DonneAgentParIdDocument(UniChaine const &idDocument) const
{
    if (idDocument.EstVide())
        return nullptr;
    for (auto const &agent : agents)
        if (!agent->DonneIdentifiant().EstVide() && agent->DonneIdentifiant() == idDocument)
            return agent.get();
    return nullptr;
}

void Appli::GardeAgent(AgentTexteur *agent)
{
    if (agent == nullptr || TientAgent(agent))
        return;
    agents.emplace_back(agent);
}

void Appli::LibereAgent(AgentTexteur *agent)
{
    auto const trouve = std::find_if(agents.begin(), agents.end(), [agent](auto const &a) { return a.get() == agent; });
    if (trouve != agents.end())
        agents.erase(trouve);
}

bool Appli::TientAgent(AgentTexteur const *agent) const
{
    return std::any_of(agents.begin(), agents.end(), [agent](auto const &a) { return a.get() == agent; });
}

void Appli::LibereAgentTexteur(int module, AgentTexteur *&agent, bool fin)
{
    if (agent == nullptr)
        return;
    agent->RetireModule(module);
    if (agent->DonneModules() != 0)
        return;
    if (!fin)
        agent->SuspendsActivites();
    else if (InterfaceQuorvelAgentTexteur *interface = agent->DonneAgent())
        interface->DetacheTexteur();
    LibereAgent(agent);
    agent = nullptr;
}

void Appli::LibereAgentTexteurFenModule(FenModule *fenetre)
{
    if (fenetre == nullptr || fenetre->DonneAgentTexteur() == nullptr)
        return;
    AgentTexteur *agent = fenetre->DonneAgentTexteur();
    agent->RetireModule(static_cast<int>(fenetre->DonneTypeModule()));
    if (agent->DonneModules() == 0)
        LibereAgent(agent);
}

void Appli::DetacheAgentTexteurDesFenModules(AgentTexteur *agent)
{
    if (agent == nullptr)
        return;
    if (parcoursAgents) {
        if (std::find(agentsADetacher.begin(), agentsADetacher.end(), agent) == agentsADetacher.end())
            agentsADetacher.push_back(agent);
        return;
    }
    std::vector<FenModule *> const copie = fenetres;
    for (FenModule *fenetre : copie)
        if (fenetre->DonneAgentTexteur() == agent)
            fenetre->OublieAgentTexteur();
}

void Appli::TermineParcoursAgents()
{
    parcoursAgents = false;
    std::vector<AgentTexteur *> attente;
    attente.swap(agentsADetacher);
    for (AgentTexteur *agent : attente)
        DetacheAgentTexteurDesFenModules(agent);
}

// ---- Mail correctors ----

AgentTexteur *Appli::DonneAgentCourrielParIdDocument(UniChaine const &idDocument) const
{
    if (idDocument.EstVide())
        return nullptr;
    for (auto const &agent : agents) {
        if (agent->DonneIdentifiant().EstVide() || !(agent->DonneIdentifiant() == idDocument))
            continue;
        InterfaceQuorvelAgentTexteur *interface = agent->DonneAgent();
        bool const courriel = agent->capaciteTexteur2 ||
                              (interface != nullptr && interface->DonneAgentCourrielleur() != nullptr);
        if (courriel)
            return agent.get();
    }
    return nullptr;
}

bool Appli::FermeCorrecteurCourriel(UniChaine const &idDocument)
{
    AgentTexteur *agent = DonneAgentCourrielParIdDocument(idDocument);
    return agent != nullptr && FermeCorrecteurDeAgent(agent);
}

bool Appli::FermeCorrecteurDeAgent(AgentTexteur *agent)
{
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    CtrlCorrecteur *ctrl = agent != nullptr ? gestionnaire->DonneCtrlPourAgent(agent) : nullptr;
    IFenCorrecteur *fenetre = ctrl != nullptr ? gestionnaire->DonneFenCorrecteur(ctrl) : nullptr;
    QString const identifiant = agent != nullptr ? QString(agent->DonneIdentifiant()) : QString();
    if (fenetre == nullptr) {
        JournaliseLancementAppli(
            QStringLiteral("Fermeture du correcteur du courriel %1 : aucun correcteur ouvert").arg(identifiant));
        return false;
    }
    JournaliseLancementAppli(QStringLiteral("Fermeture du correcteur du courriel %1").arg(identifiant));
    fenetre->Ferme();
    return true;
}

// ---- Corrector's history ----

void Appli::VideHistoriqueCorrecteur()
{
    if (!contextePerso)
        return;
    StockEtatsCorrection stock;
    stock.Initialise(contextePerso->DonnePrefsPrivees().DonneCheminDossierEtatCorr(), 1);
    stock.VideDossier();
}

// ---- First start and the online account ----

void Appli::FinaliseInitialisation()
{
    // The client exists from here on; the kinds' managers register with it
    // as they are made, and it starts once the start-up is complete.
    InitialiseClientNuvaris();
    RoutinesMigrationPreferenceQuorvel::MigrePreferencesLinguistiques();
    // The personal dictionaries and rule lists the preferences name, opened
    // by the engine and held as documents by their managers.
    if (moteurDemarre && resultatMoteur != kDemarrageException) {
        // The settings sets, whose controller the preferences made, are the
        // third kind of personal documents.
        InscrisGestionnaireJeuxDeReglages();
        DemarreDocumentsPersonnels(contextePerso.get());
        RepareDictionnairesAuDemarrage(contextePerso.get());
        // The account panel asks before the synchronisation of several
        // dictionaries or lists is taken.
        MetsTestPlusieursDocumentsSynchronisables(PlusieursDocumentsSynchronisables);
        // Registered from the start; without an account or with the setting
        // off they stay unsynchronised and nothing moves.
        for (int const type : {GestionnaireDocumentsPersonnels::kTypeDicosPerso,
                               GestionnaireDocumentsPersonnels::kTypeDicosAlerte,
                               GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages})
            if (GestionnaireDocumentsPersonnels *gestionnaire = DonneGestionnaireDocuments(type))
                InscrisGestionnaireSynchronise(gestionnaire->DonneTypeNuvaris(), gestionnaire);
        // The silenced words, kept in their file from here on (the
        // corrector's "Taire" and the settings' panel change them through it).
        if (GestionnaireAlertesMasquees *alertes = CreeGestionnaireAlertesMasquees(contextePerso.get()))
            InscrisGestionnaireSynchronise(GestionnaireAlertesMasquees::kTypeNuvaris, alertes);
    }
    DonneCtrlBibliotheque(0);
    DonneCtrlBibliotheque(1);
    DemarreFavoris();
    if (!moteurDemarre || resultatMoteur == kDemarrageException || stockageHistorique)
        return;
    // Reading never throws: a damaged file is journalled and kept aside.
    stockageHistorique = std::make_unique<StockageHistoriqueNavigation>(StockageHistoriqueNavigation::DonneCheminParDefaut(),
                                                                        Prefs::Instance());
    StockageHistoriqueNavigation::MetsInstance(stockageHistorique.get());
    RestaureHistoriqueDictionnaires(*contextePerso);
    CtrlGuides::ChargeHistoriqueGuides(*contextePerso);
}

// ---- The dictionaries' and guides' histories ----

std::shared_ptr<CtrlEtats> Appli::DonneCtrlBibliotheque(int genre, SourceEtats *source)
{
    if (genre != 0 && genre != 1)
        return nullptr;
    std::shared_ptr<CtrlEtats> &historique = historiques[genre];
    if (!historique)
        historique = std::make_shared<CtrlEtats>();
    if (source)
        historique->MetsSource(source);
    return historique;
}

void Appli::AfficheEtatDictionnaires(EtatAbstrait *etat, bool sansMontrer)
{
    auto *const fenetre = dynamic_cast<FenBibliotheque *>(DonneFenModule(QorvDefs::kModuleDictionnaires, true));
    if (!fenetre) {
        JournaliseLancementAppli(QStringLiteral("Outil %1 sans fenêtre : fenêtre des modules")
                                     .arg(int(QorvDefs::kModuleDictionnaires)));
        MontreFenModulesAuLieuDe(QorvDefs::kModuleDictionnaires);
        return;
    }
    fenetre->AfficheEtat(etat);
    if (!sansMontrer)
        fenetre->Montre();
}

void Appli::LancePersonnalisation()
{
    CtrlPersonnalisation *controleur = CtrlPersonnalisation::Instance();
    if (controleur == nullptr)
        return;
    // The sequence closes the window at its end; without one, the welcome
    // page must not stay open behind the corrector.
    if (controleur->EstDemarre() || !controleur->PersonnalisationDue()) {
        controleur->FermePages();
        return;
    }
    controleur->LancePersonnalisation();
}

void Appli::InitialiseClientNuvaris()
{
    if (clientNuvaris != nullptr)
        return;
    clientNuvaris = new synchro::ClientNuvaris;
    synchro::MetsClientNuvarisPourEssais(clientNuvaris);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        contexteActivation = std::make_unique<QObject>();
        QObject::connect(application, &QGuiApplication::applicationStateChanged, contexteActivation.get(),
                         [this](Qt::ApplicationState etat) {
                             if (clientNuvaris == nullptr)
                                 return;
                             if (etat == Qt::ApplicationActive)
                                 clientNuvaris->Reprends();
                             else
                                 clientNuvaris->Suspends();
                         });
    }
}

void Appli::InscrisGestionnaireSynchronise(int typeBit, synchro::GestionnaireDocumentsSynchronisables *gestionnaire)
{
    InitialiseClientNuvaris();
    clientNuvaris->AjouteGestionnaire(gestionnaire, typeBit);
}

void Appli::DemarreClientNuvaris()
{
    if (clientNuvaris == nullptr)
        return;
    std::optional<UniChaine> const jeton = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
    // Without a service, an account or a kind switched on, the client stays
    // stopped: no thread, nothing sent.
    if (!EstSynchroNuvarisDisponible() || !EstServiceNuvarisConfigure() || !jeton || jeton->EstVide() ||
        !UneSorteSynchroActivee())
        return;
    VerificationDossierSynchro const verification = VerifieDossierMetadonneesSynchro();
    if (!verification.utilisable) {
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, verification.message, UniChaine(), UniChaine()),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
        return;
    }
    if (!EstSessionNuvarisValide()) {
        clientNuvaris->OuvreSessionNuvaris([](bool, std::optional<DErreur> const &) {
            // Opened or not, the kinds go on: the cycle's own sign-in retries.
            if (Appli *appli = Appli::Instance())
                if (synchro::ClientNuvaris *client = appli->DonneClientNuvaris())
                    client->ActiveGestionnairesEtDemarre();
        });
        return;
    }
    clientNuvaris->MetsAJourSelonReglages();
}

void Appli::ArreteSynchroNuvaris()
{
    OublieSessionNuvaris();
    if (clientNuvaris != nullptr)
        clientNuvaris->ArreteEtDesactiveGestionnaires();
}

void Appli::TermineClientNuvaris()
{
    contexteActivation.reset();
    if (clientNuvaris == nullptr)
        return;
    clientNuvaris->Arrete();
    if (synchro::DonneClientNuvaris() == clientNuvaris)
        synchro::MetsClientNuvarisPourEssais(nullptr);
    delete clientNuvaris;
    clientNuvaris = nullptr;
}

bool Appli::PeutMettreAJourDocumentSynchronise(synchro::DocumentNuvaris const *document) const
{
    if (document == nullptr)
        return false;
    int const type = document->DonneType();
    for (FenModule *fenetre : fenetres) {
        QorvDefs::eTypeModule const module = fenetre->DonneTypeModule();
        // The window holds back only the documents selected in it, whose
        // entry the user may be editing.
        if ((type == 2 || type == 4) && module == QorvDefs::kModuleDicoPerso) {
            FenDicoPersoAbs const *dicos = DonneFenDicoPerso();
            if (dicos != nullptr && !dicos->PeutAppliquerMiseAJour(document))
                return false;
            continue;
        }
        if (type == 8 && module == QorvDefs::kModulePreferences)
            return false;
        if (type == 8 && module == QorvDefs::kModuleCorrecteur) {
            QWidget *widget = fenetre->DonneWidget();
            if (widget != nullptr && widget->isVisible())
                return false;
        }
    }
    return true;
}

void Appli::RafraichisApresSynchro()
{
    AppliqueModificationsDonneesPerso();
    MetsAJourFenDicoPersoSiOuverte(2 | 4);
}

void Appli::TraiteFavorisIncompatibles(DErreur const &erreur)
{
    UniChaine const message = TraduisTexteQuorvel(
        "Les favoris enregistrés dans votre compte ne peuvent être lus par cette version de Quorvel.");
    UniChaine const explication = FormateTexteQuorvel("Code d’erreur\u00a0: {1}", UniChaine(QString::number(erreur.DonneCode())));
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kInformation, message, explication, UniChaine()), DDialogue::kBoutonOk,
            DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    if (clientNuvaris != nullptr)
        clientNuvaris->MetsAJourSelonReglages();
}

void Appli::DesactivePreferencesSynchro(int masque)
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    if (prefs == nullptr)
        return;
    if ((masque & 1) != 0)
        prefs->MetsSynchroFavorisActive(false);
    if ((masque & 6) != 0)
        prefs->MetsSynchroDicosPersoActive(false);
    if ((masque & 8) != 0)
        prefs->MetsSynchroJeuxDeReglagesActive(false);
    if ((masque & 16) != 0)
        prefs->MetsSynchroAlertesMasqueesActive(false);
    prefs->SauvegardeSection(UniChaine(u"preferences"));
}

void Appli::RecupereDonneesNuvaris(std::function<void()> rappel)
{
    std::optional<UniChaine> const jeton = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
    if (clientNuvaris == nullptr || !clientNuvaris->EstActif() || !jeton || jeton->EstVide() ||
        !UneSorteSynchroActivee()) {
        if (rappel)
            rappel();
        return;
    }
    auto *attente = new AttentePullNuvaris(std::move(rappel));
    GestionnaireNotifications::Instance()->AjouteReceveur(attente, UniChaine(u"PullCompletay"));
    GestionnaireNotifications::Instance()->AjouteReceveur(attente, UniChaine(u"ArretNuvarisNotification"));
}

void Appli::DeconnecteCompte()
{
    JournaliseLancementAppli(QStringLiteral("Déconnexion du compte"));
    // The cloud sign-in and the client first, then the rephrasing and
    // account tokens.
    ArreteSynchroNuvaris();
    std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
    magasin->SupprimeJetonReformulation();
    magasin->SupprimeJetonCompte();
}

bool Appli::SignaleDocumentSynchroniseRecu(synchro::DocumentNuvaris *document, synchro::Metadonnees const &anciennes)
{
    if (document == nullptr || (document->DonneType() != 2 && document->DonneType() != 4))
        return false;
    // Closed, the window reads the documents afresh when it opens.
    FenDicoPersoAbs *const fenetre = DonneFenDicoPerso();
    if (fenetre == nullptr)
        return false;
    fenetre->TransmetChangementDocumentNuvaris(document, anciennes);
    return true;
}

void Appli::MetsAJourFenDicoPersoSiOuverte(unsigned int drapeaux)
{
    // Only the cloud kinds of dictionaries (2) and rule lists (4) have rows.
    if ((drapeaux & 6u) == 0)
        return;
    FenDicoPersoAbs *const fenetre = DonneFenDicoPerso();
    if (fenetre != nullptr && fenetre->DonneCtrl() != nullptr)
        fenetre->DonneCtrl()->ActualiseApresSynchro();
}

void Appli::AppliqueModificationsDonneesPerso()
{
    for (int type : {GestionnaireDocumentsPersonnels::kTypeDicosPerso, GestionnaireDocumentsPersonnels::kTypeDicosAlerte}) {
        GestionnaireDocumentsPersonnels *const gestionnaire = DonneGestionnaireDocuments(type);
        if (gestionnaire == nullptr)
            continue;
        InfoDocPersonnelModifie *const changement = gestionnaire->DonneObjetMoteur();
        if (changement == nullptr || !changement->EstModifie())
            continue;
        if (GestionnaireDeCorrecteurs *const correcteurs = GestionnaireDeCorrecteurs::Instance()) {
            // A corrector that closes while it analyses leaves the list: walk a copy.
            std::vector<CtrlCorrecteur *> const ouverts = correcteurs->DonneCtrlCorrecteurs();
            for (CtrlCorrecteur *ctrl : ouverts)
                if (ctrl != nullptr)
                    ctrl->TraiteChangementDonneesPerso(*changement);
        }
        changement->OublieModifications();
        gestionnaire->TermineModifications();
    }
}

bool Appli::TravaillePourOrganisation() const { return false; }
