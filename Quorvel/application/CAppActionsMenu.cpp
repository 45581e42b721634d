// The application-wide menu actions: what a module window hands to the
// application object when it does not handle an identifier itself.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/CrochetsFavoris.h"
#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ServiceALaClientele.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

// Each call builds a fresh service object, and the caller's `if (auto service = ...)` owns it: it
// is destroyed when that if statement ends, so nothing may keep a pointer to it. A null result
// skips the action, and the menu identifier still counts as handled.
std::unique_ptr<ServiceALaClientele> ServiceActionsMenu()
{
    return std::unique_ptr<ServiceALaClientele>(ServiceALaClientele::CreerObjet(u"quorvel12", UniChaine()));
}

void OuvreUrlActionsMenu(UniChaine const &url)
{
    LanceUnURL(*ContexteLocalisationQuorvel(), Traductions::DonneLocalePourApplicationCourante(), url);
}

// The document's name is looked up for the interface language. An empty name means there is
// nothing to show, and the command then ends silently.
void OuvreDocumentationActionsMenu(RoutinesQuorvelQt::eFichierDocumentation fichier)
{
    RoutinesQuorvelQt::eTypeDocumentExterne type = RoutinesQuorvelQt::kDocumentLocal;
    UniChaine const nom = RoutinesQuorvelQt::DonneNomFichierDocumentationSelonLangue(
        fichier, Traductions::DonneLanguePourApplicationCourante(), type);
    if (!nom.EstVide())
        RoutinesQuorvelQtGui::LanceDocumentExterne(nom, type);
}

// The connector's actions do nothing, silently, while it is not installed
// (false then).
template <typename Action> bool AvecAgentActionsMenu(Action action)
{
    // Only the installation probe sits inside the try: an exception there counts as not installed.
    // The action runs after it, so an exception thrown by the action itself reaches the caller of
    // the menu action.
    CommunicationProtegeeAgentVorlinkWin lien;
    bool installe = false;
    try {
        installe = lien.EstInstallay();
    } catch (...) {
        installe = false;
    }
    if (installe)
        action(lien);
    // This tells whether the agent was there, not whether the action succeeded. Cases 400 and 401
    // choose their fallback from it.
    return installe;
}

void MontreFenModulesActionsMenu()
{
    // The module list needs the personal context, which may not exist yet even when Appli does, so
    // both are tested before the dereference.
    if (Appli *appli = Appli::Instance(); appli != nullptr && appli->DonneContextePerso() != nullptr)
        MontreFenModules(*appli->DonneContextePerso());
}

// The window's own language, else the interface's.
int LangueFenetreActionsMenu(FenModuleQt *fenetre)
{
    // The null test comes first because favourites actions can arrive without a module window; the
    // interface language then decides which favourites are used.
    if (fenetre && fenetre->DonneLangue() != eLangue::Invalide)
        return static_cast<int>(fenetre->DonneLangue());
    return static_cast<int>(Traductions::DonneLanguePourApplicationCourante());
}

} // namespace

// The result says whether the identifier belongs to the application, not whether something
// happened: a null Appli, a null service or a null window still gives true. Only the default
// branch gives false, for instance for 306 or 402, so a new command needs its own case here to be
// recognised.
bool CApp::TraiteActionMenu(int identifiant, FenModuleQt *fenetreModule)
{
    // May be null; the cases that use it test it and otherwise do nothing.
    Appli *appli = Appli::Instance();
    switch (identifiant) {
    case 0:
        if (appli)
            appli->OuvreDictionnaires(0, UniChaine(), nullptr, UniChaine(), -1, UniChaine(), eLangue::Invalide);
        return true;
    case 1:
        if (appli)
            appli->OuvreGuides(0, UniChaine(), eLangue::Invalide, -1, nullptr);
        return true;
    // These three are claimed without any action, so the caller sees them as handled.
    case 200:
    case 201:
    case 202:
        return true;
    case 300:
        if (auto service = ServiceActionsMenu())
            service->OuvrirFureteurPourLunestre();
        return true;
    case 301:
        OuvreDocumentationActionsMenu(RoutinesQuorvelQt::kLisezMoi);
        return true;
    case 302:
        if (auto service = ServiceActionsMenu())
            service->OuvrirFureteurPourUtilisationDansVosLogiciels();
        return true;
    case 303:
        AvecAgentActionsMenu([](CommunicationProtegeeAgentVorlinkWin &lien) { lien.InstallerDansVosLogiciels(); });
        return true;
    case 304:
        OuvreDocumentationActionsMenu(RoutinesQuorvelQt::kRaccourcis);
        return true;
    case 305: {
        QString chemin = RoutinesQuorvel::DonneCheminDocumentation();
        // Trailing separators go first, so that an empty path or one made only of separators ends
        // up empty and opens nothing. For example "C:/Q/Doc//" becomes "C:/Q/Doc", then
        // "C:/Q/Doc/..", which cleans to "C:/Q": the folder opened is the parent of the
        // documentation folder.
        while (chemin.endsWith(QLatin1Char('/')) || chemin.endsWith(QLatin1Char('\\')))
            chemin.chop(1);
        if (!chemin.isEmpty()) {
            QString const dossier = QDir::cleanPath(chemin + QStringLiteral("/.."));
            // With the folder "C:/Q" this gives "file:C:/Q". Both values go through one arg call,
            // which replaces the markers in a single pass, so a "%1" inside the folder's name is
            // left as it is.
            OuvreUrlActionsMenu(UniChaine(QStringLiteral("%1:%2").arg(QStringLiteral("file"), dossier)));
        }
        return true;
    }
    case 308:
        if (auto service = ServiceActionsMenu())
            service->OuvrirFureteurPourFAQ(UniChaine(u"nePlusAfficherMessageFAQ"));
        return true;
    case 309:
        PriseMenuVerifierMaJ();
        return true;
    case 310:
        PriseMenuLancerCueillor();
        return true;
    case 311:
        if (auto service = ServiceActionsMenu())
            service->OuvrirFureteurPourCommentaireEtSuggestion(
                UniChaine(u"nePlusAfficherMessageCommentaireSuggestion"));
        return true;
    case 312:
        MontreFenAPropos();
        return true;
    case 318:
        MontreFenNouveautes();
        return true;
    case 319:
        MontrePriseEnMain(fenetreModule);
        return true;
    case 314:
        MontreFenModulesActionsMenu();
        return true;
    case 313:
        QMessageBox::aboutQt(fenetreModule);
        return true;
    case 317: {
        // The account site's base; without a configured site the command is
        // disabled and opens nothing.
        UniChaine const site = DonneUrlSiteWebCompte();
        if (!site.EstVide())
            OuvreUrlActionsMenu(site);
        return true;
    }
    // A new document and an opened file: in the connector's internal editor,
    // else in the corrector on the program's own agent.
    case 400:
        // The corrector starts only when the agent is not installed. An installed agent whose
        // editor fails to open does not lead to this fallback.
        if (!AvecAgentActionsMenu(
                [](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceEditeurInterne(UniChaine()); }))
            LancementsLocaux::CorrigeTexte(QString());
        return true;
    case 401:
        if (!AvecAgentActionsMenu(
                [](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceEditeurInterneAvecDemandeFichier(); }))
            LancementsLocaux::CorrigeFichierChoisi();
        return true;
    case 403:
        // The window may refuse to close, and it may be deleted by closing if it has that
        // attribute, so nothing touches it after this call. True is returned in either case.
        if (fenetreModule)
            fenetreModule->close();
        return true;
    case 425:
        if (appli)
            appli->OuvreDictionnairesPersonnels(UniChaine());
        return true;
    case 426:
        if (appli)
            appli->OuvrePreferencesSurPage(1, 0);
        return true;
    case 443:
        // The window supplies the language, the choice between guides and the other list, and the
        // parent, so without one nothing is added.
        if (fenetreModule) {
            bool const guides = fenetreModule->DonneTypeModule() == QorvDefs::kModuleGuides;
            // The addition stands before the Appli test so that it takes place even when Appli is
            // null; the refresh follows only a successful addition.
            if (Favoris::AjouteListe(LangueFenetreActionsMenu(fenetreModule), guides, fenetreModule) && appli)
                appli->RafraichisFavoris();
        }
        return true;
    case 445:
        Favoris::Modifie(LangueFenetreActionsMenu(fenetreModule));
        return true;
    // Both identifiers flip the same setting. Neither asks for a particular order, so sending
    // either of them twice makes two flips.
    case 454:
    case 455:
        Favoris::BasculeTriAlphabetique();
        return true;
    case 470:
        // As the desktop command does: a free corrector, no text agent.
        if (appli)
            appli->LanceOutil(nullptr, QorvDefs::kModuleCorrecteur, 0, 0, 0, UniChaine(), eLangue::Invalide);
        return true;
    default:
        return false;
    }
}
