// The command line's application objects in the product: CAppWin, CApp, Appli
// and the process-wide flags.

#include <vector>

#include <QApplication>
#include <QSet>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/ApplicationPourLigneCommandes.h"
#include "Quorvel/application/CAppWin.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/entry/Libparlance.h"

namespace {

// Turns what the command line asks into calls on the live application objects: EtatApplication for
// process flags, CApp for corrections and documents, Appli for module windows, CAppWin for the
// connector agent. Objects are fetched again at each call and no pointer to them is kept, so a
// request made before they exist does nothing or answers a fallback value. The adapter and the
// optional reader of the start-up preference are function-local statics, built at first use and
// shared by the whole process.
void JournaliseLigneCommandes(QString const &texte)
{
    // The UTF-8 array is a temporary that lives until the end of this statement, so the pointer is
    // valid for the call but must not be kept after it.
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

// Returned by reference so that the same function serves to install the reader and to call it. It
// is empty until MetsLecteurPreferenceDemarrageLigneCommandes fills it, and callers test it first.
std::function<int()> &LecteurPreferenceDemarrageLigneCommandes()
{
    static std::function<int()> lecteur;
    return lecteur;
}

// Holds no data of its own. A false from one of the queries can mean that the object behind it
// does not exist, not only that the state asked about is off.
class ApplicationLigneCommandesProduit final : public ApplicationPourLigneCommandes {
public:
    bool EstDemarrageEnCours() override { return EtatApplication::DemarrageEnCours(); }
    void MetsVerificationCopieInstallation(bool verifier) override
    {
        EtatApplication::MetsVerificationCopieInstallation(verifier);
    }
    void MetsDesinstallation(bool desinstallation) override { EtatApplication::MetsDesinstallation(desinstallation); }
    void MetsModeTestPerformance(bool actif) override
    {
        // A mode set while there is no CApp is lost: nothing here remembers it for later.
        if (CApp *app = CApp::Instance())
            app->MetsModeTestPerformance(actif);
    }
    bool EstModeTestPerformance() override
    {
        CApp const *app = CApp::Instance();
        return app != nullptr && app->EstModeTestPerformance();
    }
    void MetsOuvrirCorrecteur(bool ouvrir) override
    {
        // As with the performance mode, the wish is dropped when CApp does not exist yet, so it
        // has to be given after CApp is built.
        if (CApp *app = CApp::Instance())
            app->MetsOuvrirCorrecteur(ouvrir);
    }
    bool EstSilencieux() override
    {
        CApp const *app = CApp::Instance();
        return app != nullptr && app->EstModeSilencieux();
    }
    bool FenetreModaleOuverte() override
    {
        // The cast comes first because activeModalWidget belongs to the widgets application: with
        // a plain QCoreApplication, or none, the test stops there and the answer is false.
        return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr &&
               QApplication::activeModalWidget() != nullptr;
    }
    bool AppelEntrantEnCours() override
    {
        CApp *app = CApp::Instance();
        return app != nullptr && app->AppelEntrantEnCours();
    }
    void MetsQuitter() override { EtatApplication::MetsEnTrainDeQuitter(true); }

    void MontreFenAPropos() override
    {
        if (CApp *app = CApp::Instance())
            app->MontreFenAPropos();
    }
    int DemarreMoteur(bool ouvrirCorrecteur) override
    {
        Appli *appli = Appli::Instance();
        // A missing Appli is reported as a start that failed by exception, so that the caller
        // cannot take it for 0, a successful start.
        return appli != nullptr ? appli->DemarreMoteur(ouvrirCorrecteur) : Appli::kDemarrageException;
    }
    void QuitteApresErreurSansMessage() override
    {
        if (CApp *app = CApp::Instance())
            app->QuitteSurErreur(0, false, true);
    }
    void DemandeFermeture(bool silencieux, bool fermerEditeursInternes) override
    {
        // CApp's call gives a result that is dropped here, the interface being void;
        // ApplicationPourRequetesQuorvel::DemandeFermeture is the form that reports it.
        if (CApp *app = CApp::Instance())
            app->DemandeFermeture(silencieux, fermerEditeursInternes);
    }
    void PriseNouvelleCorrection(QString const &texte) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseNouvelleCorrection(UniChaine(texte));
    }
    void PriseNouvelleCorrectionPressePapiers() override
    {
        if (CApp *app = CApp::Instance())
            app->PriseNouvelleCorrectionPressePapiers();
    }
    void PriseNouvelleCorrectionFichier(QString const &fichier) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseNouvelleCorrectionFichier(fichier);
    }
    void PriseMontreDictionnairePersonnel(QString const &texte) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseMontreDictionnairePersonnel(texte);
    }
    void PriseOuvrirFichierDansEditeurInterne(QString const &fichier) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseOuvrirFichierDansEditeurInterne(fichier);
    }
    void PriseNouveauDocumentInterne() override
    {
        if (CApp *app = CApp::Instance())
            app->PriseNouveauDocumentInterne();
    }
    void PriseNouveauDocumentInterne(QString const &texte) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseNouveauDocumentInterne(UniChaine(texte));
    }
    // The window is left unnamed because CApp receives the path alone: whichever window the caller
    // passes, the outcome here is the same.
    void PriseOuvrirDossier(QString const &chemin, IdFenetre) override
    {
        if (CApp *app = CApp::Instance())
            app->PriseOuvrirDossier(chemin);
    }

    int DonnePreferenceFenetreDemarrage() override
    {
        // An installed reader has priority and its value is returned unchecked. The test is needed
        // because calling an empty std::function throws.
        if (LecteurPreferenceDemarrageLigneCommandes())
            return LecteurPreferenceDemarrageLigneCommandes()();
        // "Au démarrage, ouvrir :" (the dictionaries unless the user chose otherwise).
        ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
        return reglages != nullptr ? reglages->DonneFenetreDemarrage() : int(ReglagesQuorvel::kDemarrageDictionnaires);
    }
    // The integer is cast to eTypeModule without a range check, so the caller has to pass a value
    // of that enumeration, such as 2 for the dictionaries.
    bool FenetreModuleExiste(int typeModule) override
    {
        Appli *appli = Appli::Instance();
        return appli != nullptr &&
               appli->DonneFenModule(static_cast<QorvDefs::eTypeModule>(typeModule), false) != nullptr;
    }
    // Asked of the class and not of an instance, so it can answer true before Appli exists, when
    // FenetreModuleExiste still answers false.
    bool FabriqueFenetreModuleExiste(int typeModule) override
    {
        return Appli::ExisteFabriqueFenModule(static_cast<QorvDefs::eTypeModule>(typeModule));
    }
    eLangue DonneLangueActivePreferee(ContextePerso *contexte) override
    {
        // The library takes the context by reference, so a null pointer is answered here with
        // Invalide instead of being dereferenced.
        return contexte != nullptr ? libparlance::DonneLangueActivePreferee(*contexte) : eLangue::Invalide;
    }
    void OuvreDictionnaires(int ouvrage, QString const &texte, eLangue langue) override
    {
        // Only the work, the text and the language come from the command line; the other arguments
        // are fixed here.
        if (Appli *appli = Appli::Instance())
            appli->OuvreDictionnaires(ouvrage, UniChaine(texte), nullptr, UniChaine(), -1, UniChaine(), langue);
    }
    void OuvreGuides(int guide, QString const &texte, eLangue langue) override
    {
        if (Appli *appli = Appli::Instance())
            appli->OuvreGuides(guide, UniChaine(texte), langue, -1, nullptr);
    }
    void OuvreDictionnairesPersonnels(QStringList const &fichiers) override
    {
        Appli *appli = Appli::Instance();
        if (appli == nullptr)
            return;
        std::vector<UniChaine> liste;
        // The Qt size is signed and the vector's is unsigned, hence the cast.
        liste.reserve(static_cast<std::size_t>(fichiers.size()));
        for (QString const &f : fichiers)
            liste.emplace_back(f);
        // The files go on in the order received, duplicates included, and none is tested for
        // existence here. An empty list still makes the call.
        appli->OuvreDictionnairesPersonnels(UniChaine(), liste);
    }
    void OuvrePreferencesSurPage(int section, int valeur) override
    {
        if (Appli *appli = Appli::Instance())
            appli->OuvrePreferencesSurPage(section, valeur);
    }
    // Answers true only when the controller accepted the text. A missing controller and a refusal
    // both answer false and are told apart only in the log.
    bool ImporteFavoris(QString const &texte) override
    {
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        if (ctrl == nullptr) {
            JournaliseLigneCommandes(QStringLiteral("Import de favoris impossible : aucun gestionnaire de favoris"));
            return false;
        }
        // Stays empty unless the controller fills it, so a refusal without details is logged as
        // code 0, while an error of code 12 gives "(code 12)".
        std::optional<DErreur> erreur;
        bool const importe = ctrl->ImporteFavoris(texte.toUtf8(), erreur);
        // The display is refreshed only after a successful import. A missing Appli skips the
        // refresh but leaves the result true, since the favourites have been imported.
        if (!importe)
            JournaliseLigneCommandes(
                QStringLiteral("Import de favoris refusé (code %1)").arg(erreur ? erreur->DonneCode() : 0));
        else if (Appli *appli = Appli::Instance())
            appli->RafraichisFavoris();
        return importe;
    }
    // Shows the name as received: reducing a path to its last component is the caller's part.
    void AlerteImportImpossible(QString const &nomFichier) override
    {
        Appli *appli = Appli::Instance();
        DAlerteInfo const alerte(DAlerteInfo::kAvertissement,
                                 FormateTexteQuorvel("Impossible d’importer le fichier « {1} ».", UniChaine(nomFichier)),
                                 UniChaine(), UniChaine());
        // The alert is raised even without Appli, then with no parent window.
        DAlerte(appli != nullptr ? appli->DonneFenetreParente() : nullptr, alerte);
    }
    void MontreFavoris() override
    {
        if (Appli *appli = Appli::Instance())
            appli->OuvreFavoris();
    }

    bool AgentConnecteurEstInstallay() override
    {
        CAppWin *app = CAppWin::Instance();
        // Without CAppWin there is no link to ask, so the agent counts as not installed.
        return app != nullptr && app->DonneLienAgent().EstInstallay();
    }
    IdFenetre DonneTexteurCourant() override
    {
        // Starts at 0, the interface's value for no window, which is what the caller gets if the
        // search writes nothing.
        IdFenetre fenetre = 0;
        RoutinesFenetre::DonneTexteurCourant(fenetre, QSet<QString>());
        return fenetre;
    }
    QString DonneClasseFenetre(IdFenetre fenetre) override { return canal::ClasseFenetreCanal(fenetre); }
    bool LanceOutilPourConnecteur(QString const &classe, IdFenetre fenetre, int outil, QString const &nomExpediteur,
                                  QString const &versionPont) override
    {
        // The agent's link is reached through CAppWin; false here means that no launch was
        // attempted, whereas a later false comes from the agent's own call.
        CAppWin *app = CAppWin::Instance();
        if (app == nullptr)
            return false;
        QorvDefs::eTypeModule const module = static_cast<QorvDefs::eTypeModule>(outil);
        return app->DonneLienAgent().LanceOutilQuorvelPourConnecteur(UniChaine(classe), fenetre, module,
                                                                    UniChaine(nomExpediteur), UniChaine(versionPont),
                                                                    UniChaine(), UniChaine(), UniChaine(), nullptr,
                                                                    nullptr);
    }
    // Nothing is reported back, even when CAppWin is missing. PriseNouvelleCorrectionPressePapiers
    // is the variant that goes through CApp without the agent.
    void LanceCorrectionPressePapier() override
    {
        if (CAppWin *app = CAppWin::Instance())
            app->DonneLienAgent().LanceCorrectionPressePapier();
    }
};

} // namespace

// Every call returns the same object, built at the first one. It belongs to this function, so
// callers keep a reference and never delete it.
ApplicationPourLigneCommandes &DonneApplicationPourLigneCommandesProduit()
{
    static ApplicationLigneCommandesProduit application;
    return application;
}

// Replaces any earlier reader; an empty function gives the choice back to ReglagesQuorvel. With a
// reader returning 3, DonnePreferenceFenetreDemarrage answers 3 without looking at the settings.
void MetsLecteurPreferenceDemarrageLigneCommandes(std::function<int()> lecteur)
{
    // The reader stays until it is replaced, so whatever it captures by reference must live as
    // long.
    LecteurPreferenceDemarrageLigneCommandes() = std::move(lecteur);
}
