// The composition of the windows' style sheets.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPalette>
#include <QString>

#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/RoutinesFichiersQt.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"

namespace RoutinesQuorvelQtGui {

namespace {

// The decoded resources, by name: the sheets are read whole once per process.
QHash<QString, QString> &FeuillesLuesStyle()
{
    // Returned by reference so that OublieFeuillesDeStyleLues empties the same table that
    // FeuilleRessourceStyle fills.
    static QHash<QString, QString> lues;
    return lues;
}

// The reference points into the table and may not outlast the next insertion or clearing, so
// callers append the text at once. Whatever the read gives is kept, an empty text included, and is
// not read again until the table is cleared.
QString const &FeuilleRessourceStyle(QString const &nom)
{
    QHash<QString, QString> &lues = FeuillesLuesStyle();
    auto it = lues.constFind(nom);
    if (it == lues.cend())
        it = lues.insert(nom, RoutinesGeneralesQt::ContenuFichier(QStringLiteral(":/Style/") + nom));
    return it.value();
}

// The sheet that a kind adds of its own; null for none.
char const *FeuillePropreStyle(eFeuilleDeStyleQt type)
{
    // The general and minimal kinds are absent because FeuilleDeStyle adds their sheets itself,
    // together with their variables. A kind that falls to the default still gets the common
    // sheets.
    switch (type) {
    case kFeuilleEuphonieAllumee: return "EuphonieAllumee.qss";
    case kFeuilleConjugueur: return "ConjugueurVista.qss";
    case kFeuilleConjugaisonSelectionnee: return "ConjugaisonSelectionnee.qss";
    case kFeuilleConjugaisonGraphieExacte: return "ConjugaisonGraphieExacte.qss";
    case kFeuilleDicoPerso: return "DicoPerso.qss";
    case kFeuillePreferences: return "FenPreferences.qss";
    case kFeuillePreferencesQt: return "FenPreferencesQt.qss";
    case kFeuillePrismes: return "Prismes.qss";
    case kFeuilleDodavi: return "Dodavi.qss";
    case kFeuilleVisuelImpression: return "VisuelImpression.qss";
    case kFeuilleListeCorr: return "ListeCorr.qss";
    case kFeuilleLabelListeCorr: return "LabelListeCorr.qss";
    case kFeuilleInfobulleCorr: return "InfobulleCorr.qss";
    case kFeuilleLabelListeCombi: return "LabelListeCombi.qss";
    case kFeuilleModules: return "FenModulesQuorvel.qss";
    case kFeuilleListePanneauPublication: return "ListePanneauPublication.qss";
    default: return nullptr;
    }
}

// The editable lists' text size: one point below the caller's font, in pixels.
// A font that gives no size falls back on the application's.
QString TailleListeEditableStyle(QFont const &police)
{
    RoutinesGeneralesQt::ModulateurFont const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    int pixels = modulateur->DonneFontPointVersPixelsAvecDiff(police, -1.0).pixelSize();
    // QFont::pixelSize gives -1 for a font without a pixel size, hence the test on zero or less
    // rather than on zero alone.
    if (pixels <= 0)
        pixels = modulateur->DonneFontPointVersPixelsAvecDiff(QApplication::font(), -1.0).pixelSize();
    // The floor of 1 keeps the sheet's size valid even if the application's font gives none
    // either: 15 becomes "15px", and -1 becomes "1px".
    return QString::number(pixels > 0 ? pixels : 1) + QStringLiteral("px");
}

} // namespace

// Joins the sheets for the kind, then replaces the variables in the whole text in one last step.
// The order of the pieces matters: between Qt rules of equal specificity, the later one wins. The
// table of read sheets holds the text before replacement, so each call picks up the current
// colours and the caller's font.
QString FeuilleDeStyle(eFeuilleDeStyleQt type, QFont const &police, bool /*inutilise*/)
{
    ThemesQt *themes = ThemesQt::Instance();
    QString texte;
    if (type == kFeuilleGenerale) {
        texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneral.qss"));
        texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneralWindows.qss"));
        // The Windows version picks one of two sheets, never both; it follows the shared ones so
        // that it can override them.
        texte += FeuilleRessourceStyle(WindowsEstAuMoins(typWindows11) ? QStringLiteral("StyleGeneralWin11.qss")
                                                                       : QStringLiteral("StyleGeneralWin10.qss"));
    }
    if (type == kFeuilleMinimale) {
        texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneraleMinimal.qss"));
        themes->AjouterVariable(QStringLiteral("couleurTexteMinimalQTreeViewQList"),
                                themes->DonneCouleur(QStringLiteral("couleurTexteSysteme")));
        themes->AjouterVariable(QStringLiteral("couleurTexteSelectionnayMinimalQTreeViewQList"),
                                themes->DonneCouleur(QStringLiteral("couleurTexteSelectionnerSysteme")));
        // Chosen for contrast with the system background: white when it is dark, black otherwise.
        themes->AjouterVariable(QStringLiteral("couleurBordureETFondMinimal"),
                                ThemesSysteme::DonneCouleurDeFondEstFonce() ? QColor(Qt::white) : QColor(Qt::black));
        themes->AjouterVariable(QStringLiteral("couleurBordureTooltipMinimal"),
                                themes->DonneCouleur(QStringLiteral("couleurSelectionSysteme")));
    }
    if (type == kFeuilleDicoPerso)
        themes->AjouterVariable(QStringLiteral("CouleurSouligneAlertePerso"),
                                themes->DonneCouleur(QStringLiteral("couleurCorrSouligneViolet")).name());
    // Comes after the general or minimal sheets and before the classic and common ones, so those
    // later sheets prevail on equal specificity.
    if (char const *propre = FeuillePropreStyle(type))
        texte += FeuilleRessourceStyle(QString::fromLatin1(propre));
    if (ThemesSysteme::EstThemeClassique()) {
        texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneralWindowsClassique.qss"));
        // A default-constructed QPalette carries the application's palette, so the colour follows
        // the one in force at the time of the call; name() turns it into "#rrggbb".
        themes->AjouterVariable(QStringLiteral("couleurClassiqueItemSelected"),
                                QPalette().color(QPalette::HighlightedText).name());
    }
    // From here on, every kind gets the same sheets, the minimal one included.
    texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneralGui.qss"));
    texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneralGuiListes.qss"));
    // Set again on each call because it depends on the caller's font; it has to be in place before
    // AppliquerVariable runs.
    themes->AjouterVariable(QStringLiteral("widgetListeEditableFontSize"), TailleListeEditableStyle(police));
    texte += FeuilleRessourceStyle(QStringLiteral("StyleGeneralWeb.qss"));
    return themes->AppliquerVariable(texte);
}

void OublieFeuillesDeStyleLues()
{
    // The next request for any sheet reads its resource again. Style sheets already returned are
    // separate strings and do not change.
    FeuillesLuesStyle().clear();
}

} // namespace RoutinesQuorvelQtGui
