/*
 * The command line is handled in two passes over the same arguments. TraiteOptionsAvantDemarrage
 * runs before start-up, answers the words that end the process, checks that the rest can be parsed
 * and sets the modes the start needs. ExecuteLigneCommande runs once the application has started,
 * parses again, settles which tool is wanted and passes it to LanceOutil. LanceOutil either calls
 * the application directly or goes through LanceOutilParConnecteur. Every effect on the program
 * passes through the object given by Application(), which can be replaced.
 */
#include "Quorvel/application/QuorvelLigneCommandes.h"

#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "Quorvel/application/ApplicationPourLigneCommandes.h"
#include "libappcore/connector/ContournementBrenmarique.h"
#include "libcorekit/settings/DAlerteInfo.h"

namespace {

// The help and version texts go to standard output too, for a terminal user.
void EcrisSortieStandardLigneCommandes(UniChaine const &texte)
{
    QByteArray utf8 = QString(texte).toUtf8();
    // The usage text already ends with a newline and is written as it is; the version text does
    // not and gets one.
    if (!utf8.endsWith('\n'))
        utf8.append('\n');
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
    // Flushed at once, so a terminal shows the text before the message that the caller displays
    // next.
    std::fflush(stdout);
}

QString TrLigneCommandes(char const *francais)
{
    return TraduisTexteLigneCommandes(francais);
}

} // namespace

QuorvelLigneCommandes::QuorvelLigneCommandes() = default;

QuorvelLigneCommandes::~QuorvelLigneCommandes() = default;

// Returns null only when existanteSeulement is true and nothing has been created yet. The object
// lives in the base class's slot, which is why GestionLigneCommandes::LibereInstance can end it.
QuorvelLigneCommandes *QuorvelLigneCommandes::Instance(bool existanteSeulement)
{
    // A reference to the slot itself: the assignment below stores the new object for later calls.
    GestionLigneCommandes *&instance = Singleton();
    if (instance == nullptr && !existanteSeulement)
        instance = new QuorvelLigneCommandes();
    // The static cast is unchecked and relies on the slot holding a QuorvelLigneCommandes.
    return static_cast<QuorvelLigneCommandes *>(instance);
}

// Null brings the product's own application object back. The caller must keep a replacement alive
// for as long as it is set here.
void QuorvelLigneCommandes::MetsApplication(ApplicationPourLigneCommandes *application)
{
    monApplication = application;
}

ApplicationPourLigneCommandes &QuorvelLigneCommandes::Application()
{
    return monApplication != nullptr ? *monApplication : DonneApplicationPourLigneCommandesProduit();
}

// ---- Texts ----

UniChaine QuorvelLigneCommandes::DonneTexteUtilisation()
{
    QString const ou = TrLigneCommandes("ou");
    QString const chaine = TrLigneCommandes("CHAINE");
    QString const fichier = TrLigneCommandes("FICHIER");
    QString const outil = TrLigneCommandes("OUTIL");
    QString const sep = QStringLiteral(" ");
    QString const tiret = QStringLiteral(" - ");
    QString const fin = QStringLiteral("\n");
    QString const deuxBlancs = QStringLiteral("  ");

    QString texte;
    texte += QStringLiteral("Utilisation : Quorvel [/a][/c ") + chaine + QStringLiteral("][/f ") + fichier +
             QStringLiteral("][/d][/g][/o ") + outil + QStringLiteral("][/p][/q][/v]") + fin;
    texte += QStringLiteral("/?") + sep + ou + sep + QStringLiteral("/a") + sep + ou + sep + QStringLiteral("/aide") +
             sep + ou + sep + QStringLiteral("/h") + sep + ou + sep + QStringLiteral("/help") + tiret +
             TrLigneCommandes("Affiche la liste des arguments puis quitte") + fin;
    texte += QStringLiteral("/c") + sep + chaine + sep + ou + sep + QStringLiteral("/chaine") + sep + ou + sep +
             QStringLiteral("/s") + sep + ou + sep + QStringLiteral("/string") + sep + chaine + deuxBlancs + tiret +
             TrLigneCommandes("Utilise la chaine spécifiée au lancement de l’outil demandé") + fin;
    texte += QStringLiteral("/f") + sep + fichier + sep + ou + sep + QStringLiteral("/fichier") + sep + fichier + sep +
             ou + sep + QStringLiteral("/file") + sep + fichier + deuxBlancs + tiret +
             TrLigneCommandes("Demande à Quorvel d’ouvrir le(s) fichier(s) spécifié(s)") + fin;
    // The word the parse accepts is "/outil".
    texte += QStringLiteral("/o") + sep + outil + sep + ou + sep + QStringLiteral("/outil") + sep + ou + sep +
             QStringLiteral("/tool") + sep + outil + deuxBlancs + tiret + TrLigneCommandes("Lance l’outil spécifié") +
             fin;
    texte += QStringLiteral("/p") + sep + ou + sep + QStringLiteral("/clipboard") + tiret +
             TrLigneCommandes("Utilise le presse-papier au lancement de l’outil demandé") + fin;
    texte += QStringLiteral("/q") + sep + ou + sep + QStringLiteral("/quitter") + sep + ou + sep +
             QStringLiteral("/quit") + tiret + TrLigneCommandes("Quitte Quorvel") + fin;
    texte += QStringLiteral("/v") + sep + ou + sep + QStringLiteral("/version") + tiret +
             TrLigneCommandes("Affiche les informations sur la version d’Quorvel puis quitte") + fin;
    // The tool names are words to type after /o, so the list stays untranslated; only its heading
    // is.
    texte += fin + TrLigneCommandes("OUTILS") +
             QStringLiteral(":\n• Correcteur\n\n• D_Definitions \t \t \t • D_Conjugaison \n• D_Synonymes \t \t \t • "
                            "D_Famille \n• D_Antonymes \t \t \t • D_Citations \n• D_Cooccurrences \t \t • "
                            "D_Historique \n• D_ChampLexical \t \t • D_Wikipedia \n• D_Rimes\n\n• G_Orthographe \t "
                            "\t • G_Redaction \n• G_Lexique \t \t \t • G_Typographie\t \n• G_Grammaire \t \t \t • "
                            "G_Phonetique \n• G_Syntaxe \t \t \t • G_Historique \n• G_Ponctuation \t \t \t • "
                            "G_PointsDeLangue \n• G_Style \n");
    return UniChaine(texte);
}

UniChaine QuorvelLigneCommandes::DonneTexteVersion()
{
    return UniChaine(QStringLiteral("Quorvel 12") + QStringLiteral(" ") + QStringLiteral("v1.1.1") +
                     QStringLiteral(" (") + QStringLiteral("12.1.1397") + QStringLiteral(") -- ") +
                     QString(RoutinesIdentification::Copyright()));
}

// ---- Before start-up ----

bool QuorvelLigneCommandes::TraiteOptionsAvantDemarrage(QStringList &arguments)
{
    ApplicationPourLigneCommandes &application = Application();
    ResultatPreExamen const examen = PreExamineArguments(arguments, !application.EstDemarrageEnCours());
    // These two flags are applied before the stop words are examined, so they take effect even on
    // a line that also asks for help.
    if (examen.sansVerificationCopie)
        application.MetsVerificationCopieInstallation(false);
    if (examen.desinstallation)
        application.MetsDesinstallation(true);
    switch (examen.arret) {
    case eMotAvantDemarrage::Aide: {
        UniChaine const texte = DonneTexteUtilisation();
        EcrisSortieStandardLigneCommandes(texte);
        AfficheMessage(texte);
        monIssue = eIssuePreExamen::Aide;
        return true;
    }
    case eMotAvantDemarrage::Version: {
        UniChaine const texte = DonneTexteVersion();
        EcrisSortieStandardLigneCommandes(texte);
        AfficheMessage(texte);
        monIssue = eIssuePreExamen::Version;
        return true;
    }
    // Ends the process like help does, but with nothing written or shown.
    case eMotAvantDemarrage::ActiveX:
        monIssue = eIssuePreExamen::ActiveX;
        return true;
    case eMotAvantDemarrage::Aucun:
        break;
    }

    ParametresLigneCommande parametres;
    // Parsed here only to reject a bad line early and to read the modes below; the result is
    // dropped, and ExecuteLigneCommande parses the line again.
    if (!AnalyseLigneCommande(arguments, parametres)) {
        monIssue = eIssuePreExamen::ErreurAnalyse;
        return true;
    }
    // ExecuteLigneCommande reads this mode back from the application, not from its own parse.
    if (parametres.testPerformance)
        application.MetsModeTestPerformance(true);
    if (parametres.outil == QorvDefs::kModuleCorrecteur || parametres.pourOuvrirCorrecteur)
        application.MetsOuvrirCorrecteur(true);
    monIssue = eIssuePreExamen::Continuer;
    return false;
}

// ---- Execution ----

void QuorvelLigneCommandes::ExecuteLigneCommande(QStringList const &arguments)
{
    ParametresLigneCommande parametres;
    if (!AnalyseLigneCommande(arguments, parametres))
        return;
    ApplicationPourLigneCommandes &application = Application();

    if (parametres.aPropos) {
        application.MontreFenAPropos();
        return;
    }
    if (application.EstModeTestPerformance()) {
        // The engine start is what the test measures; the text is read and dropped.
        if (application.DemarreMoteur(false) == 3) {
            application.QuitteApresErreurSansMessage();
            return;
        }
        // Only the first file is read, and one that cannot be opened is skipped without a message.
        if (!parametres.fichiers.isEmpty()) {
            QFile fichier(parametres.fichiers.first());
            if (fichier.open(QIODevice::ReadOnly))
                static_cast<void>(QString::fromUtf8(fichier.readAll()));
        }
        return;
    }
    if (parametres.quitter) {
        application.DemandeFermeture(parametres.silence, true);
        return;
    }
    // No tool was named. A default is chosen when the string is empty or a single word, or when
    // the line carries a module and a second string for the connector; a string with a word
    // separator and no such pair keeps 0. Silent mode also keeps 0, so no window is opened by
    // default.
    if (parametres.outil == 0) {
        bool const sansPhrase = parametres.chaine.isEmpty() || !ContientSeparateurMots(parametres.chaine);
        // The same pair that LanceOutil tests before it hands a dictionary request to the
        // connector. It selects the dictionaries even in a build without their window.
        bool const pourConnecteur = !parametres.module.isEmpty() && !parametres.chaine2.isEmpty();
        if ((sansPhrase || pourConnecteur) && !application.EstSilencieux()) {
            switch (application.DonnePreferenceFenetreDemarrage()) {
            case 0:
            case 1:
                // A start without a tool opens the dictionaries window; a
                // build without one opens the corrector instead: a user who
                // starts the program wants to write or correct.
                parametres.outil =
                    pourConnecteur || application.FabriqueFenetreModuleExiste(QorvDefs::kModuleDictionnaires)
                        ? QorvDefs::kModuleDictionnaires
                        : QorvDefs::kModuleCorrecteur;
                break;
            case 4:
                parametres.outil = QorvDefs::kModuleGuides;
                break;
            case 5:
                parametres.outil = QorvDefs::kModuleEditeurInterne;
                break;
            // Any other preference value leaves the tool at 0.
            default:
                break;
            }
        }
    }
    // Tested after the about box and quit, so those two still work while a modal dialog is open;
    // only a tool launch is refused.
    if (application.FenetreModaleOuverte()) {
        MontreAlerte(DAlerteInfo::kErreur,
                     TraduisTexteLigneCommandes(
                         "L’opération a échoué. Fermez le dialogue, puis refaites votre commande."),
                     UniChaine());
        return;
    }
    LanceOutil(parametres);
}

// Takes the parameters by non-const reference because some branches fill in the module, window or
// language before passing them on.
void QuorvelLigneCommandes::LanceOutil(ParametresLigneCommande &parametres)
{
    ApplicationPourLigneCommandes &application = Application();
    switch (parametres.outil) {
    case QorvDefs::kModuleCorrecteur:
        // The string comes before the files: when both are given, the files are not opened.
        if (!parametres.chaine.isEmpty()) {
            application.PriseNouvelleCorrection(parametres.chaine);
            return;
        }
        if (!parametres.fichiers.isEmpty()) {
            for (QString const &fichier : parametres.fichiers)
                application.PriseNouvelleCorrectionFichier(fichier);
            return;
        }
        // Without the connector agent nothing could carry the tool to a word
        // processor: the corrector opens here, on the clipboard's text when it
        // was asked for, else on an empty text.
        if (!application.AgentConnecteurEstInstallay()) {
            if (parametres.pressePapier)
                application.PriseNouvelleCorrectionPressePapiers();
            else
                application.PriseNouvelleCorrection(QString());
            return;
        }
        // With no module named, the request is aimed at the current word processor's window; a
        // module given on the line keeps the window that came with it.
        if (parametres.module.isEmpty()) {
            parametres.module = QStringLiteral("Correcteur");
            parametres.fenetre = application.DonneTexteurCourant();
        }
        LanceOutilParConnecteur(parametres);
        return;
    case QorvDefs::kModuleDictionnaires:
    case QorvDefs::kModuleGuides: {
        bool const parConnecteur = application.AgentConnecteurEstInstallay();
        // A jump list request carries no window of its own choosing, so the current word processor
        // is looked up; the module request below keeps the window already in the parameters.
        if (parametres.listeDeSauts && parConnecteur) {
            parametres.fenetre = application.DonneTexteurCourant();
            LanceOutilParConnecteur(parametres);
            return;
        }
        if (!parametres.module.isEmpty() && !parametres.chaine2.isEmpty() && parConnecteur) {
            LanceOutilParConnecteur(parametres);
            return;
        }
        // The preferred language is filled in only during start-up, when the line gave none and
        // the tool's window does not exist yet. In the other cases the language is passed
        // unchanged, even when it is Invalide.
        if (application.EstDemarrageEnCours() && parametres.langue == eLangue::Invalide &&
            !application.FenetreModuleExiste(parametres.outil))
            parametres.langue = application.DonneLangueActivePreferee(monContextePerso);
        if (parametres.outil == QorvDefs::kModuleDictionnaires)
            application.OuvreDictionnaires(parametres.ouvrage, parametres.chaine, parametres.langue);
        else
            application.OuvreGuides(parametres.guide, parametres.chaine, parametres.langue);
        return;
    }
    case QorvDefs::kModuleDicoPerso:
        if (parametres.fichiers.isEmpty())
            application.PriseMontreDictionnairePersonnel(parametres.chaine);
        else
            application.OuvreDictionnairesPersonnels(parametres.fichiers);
        return;
    case QorvDefs::kModuleEditeurInterne:
        // Files come first, then the string; with neither, the clipboard is used if it was asked
        // for and the connector agent is installed, else a blank document opens.
        if (!parametres.fichiers.isEmpty()) {
            for (QString const &fichier : parametres.fichiers)
                application.PriseOuvrirFichierDansEditeurInterne(fichier);
        } else if (parametres.chaine.isEmpty()) {
            if (parametres.pressePapier && application.AgentConnecteurEstInstallay())
                application.LanceCorrectionPressePapier();
            else
                application.PriseNouveauDocumentInterne();
        } else {
            application.PriseNouveauDocumentInterne(parametres.chaine);
        }
        return;
    case QorvDefs::kModulePreferences:
        application.OuvrePreferencesSurPage(1, 0);
        return;
    case QorvDefs::kModuleFavoris:
        for (QString const &chemin : parametres.fichiers) {
            QFile fichier(chemin);
            QString texte;
            // A file that cannot be read leaves the text empty and still goes to the import, whose
            // refusal raises the alert with the file's name. One refusal does not stop the
            // following files.
            if (fichier.open(QIODevice::ReadOnly))
                texte = QString::fromUtf8(fichier.readAll());
            if (!application.ImporteFavoris(texte))
                application.AlerteImportImpossible(QFileInfo(chemin).fileName());
        }
        // Shown after the imports, and also when no file was given.
        application.MontreFavoris();
        return;
    case QorvDefs::kModuleDossier:
        if (parametres.dossiers.isEmpty()) {
            application.PriseOuvrirDossier(QString(), 0);
        } else {
            for (QString const &dossier : parametres.dossiers)
                application.PriseOuvrirDossier(dossier, 0);
        }
        return;
    default:
        return;
    }
}

void QuorvelLigneCommandes::LanceOutilParConnecteur(ParametresLigneCommande &parametres)
{
    ApplicationPourLigneCommandes &application = Application();
    // The class name is cut to its first 255 characters.
    QString const classe = application.DonneClasseFenetre(parametres.fenetre).left(255);
    application.LanceOutilPourConnecteur(classe, parametres.fenetre, parametres.outil,
                                         parametres.listeDeSauts ? QStringLiteral("JumpList") : QString(),
                                         QStringLiteral("0"));
    // A program started only to hand the tool to the connector ends without
    // entering its event loop.
    if (!application.AppelEntrantEnCours())
        application.MetsQuitter();
}
