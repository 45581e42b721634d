// The corrector window's catalogue of actions, entry by entry: where each
// action lives, its text, its shortcut (real or only shown), its icon, its
// tooltip, its data and whether its tooltip is kept for the correction mode.

#include <QActionGroup>
#include <QApplication>
#include <QLayout>
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "Quorvel/corrector-window/CatalogueActionsCorrecteur.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/tests/corrector-window/MenusEssai.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using essais_menus::FenetreMenus;

namespace {

// The tooltip texts of the shared table, by number, in French.
QString Infobulle(int numero)
{
    // Each number used in the infobulle field of Lignes() needs its own case here. The default
    // gives an empty string, and a startsWith on an empty prefix succeeds, so an unlisted number
    // would make the tooltip check pass without comparing a text.
    switch (numero) {
    case 83: return QStringLiteral("Appliquer la correction et passer à la suivante");
    case 84: return QStringLiteral("Défaire la correction");
    case 86: return QStringLiteral("Supprimer le texte sélectionné");
    case 88: return QStringLiteral("Désactiver l’alerte et passer à la suivante");
    case 89: return QStringLiteral("Réactiver l’alerte sur le mot sélectionné");
    case 90: return QStringLiteral("Ajouter le mot à un dictionnaire personnel");
    case 91: return QStringLiteral("Détection précédente");
    case 92: return QStringLiteral("Détection suivante");
    case 94: return QStringLiteral("Copier le texte corrigé et fermer la fenêtre du correcteur");
    case 95: return QStringLiteral("Retourner au document original");
    case 97: return QStringLiteral("Envoyer le courriel corrigé et fermer le correcteur");
    case 100: return QStringLiteral("Afficher l’analyse détaillée d’une phrase");
    default: return {};
    }
}

// One expected action. The id is the key given to DonneAction and menu the key given to DonneMenu,
// where 0 is the hidden menu that holds actions the bar does not show.
struct Ligne {
    int id;
    int menu;
    char const *texte; // null: no text
    QKeySequence raccourci;
    // When true, the shortcut is expected as text after a tab in the action's label and the action
    // itself must hold no shortcut. When false, the label is the bare text and the shortcut must
    // be set on the action.
    bool affichageSeul;
    // The name is not compared with the action's icon. It only says that an icon is expected, and
    // it is printed when that icon gives no pixmap.
    char const *icone; // file name under ":/Images/", null: none
    // Number passed to Infobulle(). With 0 the tooltip is not looked at, which is weaker than
    // expecting an empty one.
    int infobulle;
    // Whether the id must be in DonneInfobullesSauvegardees(). Both answers are checked, so an id
    // wrongly present fails as much as one that is absent.
    bool sauvegarde;
};

// An empty sequence, equal to what QAction::shortcut() returns when none is set, so rows without a
// shortcut go through the same comparison as the others.
QKeySequence const kAucun;
// Two keys in one QKeySequence are keys pressed one after the other, not alternatives. That does
// no harm here because this constant and the three below appear only in rows with affichageSeul
// true, where the sequence is just turned into text. Without translation or Mac symbols this one
// reads "Enter, Return".
QKeySequence const kEntree(Qt::Key_Enter, Qt::Key_Return);
QKeySequence const kAltEntree(Qt::ALT | Qt::Key_Enter, Qt::ALT | Qt::Key_Return);
QKeySequence const kTab(Qt::Key_Tab);
QKeySequence const kMajTab(Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_0);

// Written from the description of the menus, not from the program's tables.
std::vector<Ligne> const &Lignes()
{
    // Built on the first call, from within a test, when the key constants above already exist. The
    // order of the rows does not matter to the test, which finds each action by its id. A row with
    // a null text, such as 995 or 996, is an action that exists for its shortcut alone: these two
    // take Alt+Return and Alt+Enter as real shortcuts, while 988, 990 and 992 only show that pair.
    static std::vector<Ligne> const lignes = {
        {976, 13, "Basculer en mode Reformulation", QKeySequence(Qt::CTRL | Qt::Key_Slash), false, nullptr, 0, false},
        {1073, 13, "Volet ou filtre suivant", QKeySequence(Qt::ALT | Qt::Key_Down), false, nullptr, 0, false},
        {1074, 13, "Volet ou filtre précédent", QKeySequence(Qt::ALT | Qt::Key_Up), false, nullptr, 0, false},
        {1075, 13, "Afficher la recherche linguistique", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), false, nullptr,
         0, false},
        {1032, 13, "Retour au texte", QKeySequence(Qt::ALT | Qt::Key_R), false, "boutonCorrecteurRetourTexteur.svg", 95,
         false},
        {1071, 13, "Envoyer", QKeySequence(Qt::ALT | Qt::Key_S), false, "boutonCorrecteurEnvoyerCourriel.svg", 97,
         false},
        {1072, 13, "Copier et fermer", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), false,
         "boutonCorrecteurCopierEtFermer.svg", 94, false},
        {1085, 18, "Automatique", kAucun, false, nullptr, 0, false},
        {1086, 18, "Anglais", kAucun, false, nullptr, 0, false},
        {1087, 18, "Français", kAucun, false, nullptr, 0, false},
        {1088, 18, "Autre", kAucun, false, nullptr, 0, false},
        {1082, 17, "Automatique", kAucun, false, nullptr, 0, false},
        {1083, 17, "Anglais", kAucun, false, nullptr, 0, false},
        {1084, 17, "Français", kAucun, false, nullptr, 0, false},
        {1050, 15, "Texte", kAucun, false, nullptr, 0, false},
        {1051, 15, "LaTeX", kAucun, false, nullptr, 0, false},
        {1052, 15, "Markdown", kAucun, false, nullptr, 0, false},
        {1053, 15, "SubRip", kAucun, false, nullptr, 0, false},
        {1054, 15, "HTML", kAucun, false, nullptr, 0, false},

        {979, 14, "Corriger ce cas", kEntree, true, "boutonCorrecteurCorriger.svg", 83, true},
        {977, 14, "Corriger ces cas", kEntree, true, "boutonCorrecteurCorriger.svg", 83, true},
        {988, 14, "Rétablir ces cas", kAltEntree, true, "actionAnnuler.svg", 84, true},
        {990, 14, "Rétablir ce cas", kAltEntree, true, "actionAnnuler.svg", 84, true},
        {1020, 14, "Supprimer", kAucun, false, "boutonCorrecteurCorriger.svg", 86, false},
        {1021, 14, "Supprimer les cas identiques", kAucun, false, "boutonCorrecteurCorriger.svg", 86, false},
        {1002, 14, "Ignorer ces cas", kTab, true, "boutonCorrecteurIgnorer_gris.svg", 88, true},
        {1004, 14, "Ignorer ce cas", kTab, true, "boutonCorrecteurIgnorer_gris.svg", 88, true},
        {1014, 14, "Réactiver ces cas", kMajTab, true, "actionAnnuler.svg", 89, true},
        {1015, 14, "Réactiver ce cas", kMajTab, true, "actionAnnuler.svg", 89, true},
        {1033, 14, "Modifier dans le document original", kAucun, false, "boutonCorrecteurRetourTexteur.svg", 95,
         false},
        {1024, 14, "Ajouter à mes dictionnaires...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U), false,
         "boutonCorrecteurAjouter.svg", 90, false},
        {1026, 14, "Afficher dans mes dictionnaires", QKeySequence(Qt::CTRL | Qt::Key_U), false, "boutonDicoPerso.svg",
         0, false},
        {1068, 14, "Ajouter à mes règles…", kAucun, false, "boutonDicoPerso.svg", 0, false},
        {1069, 14, "Afficher dans mes règles…", kAucun, false, "boutonDicoPerso.svg", 0, false},
        {1089, 14, "Ajouter le mot aux favoris", kAucun, false, nullptr, 0, false},
        {1035, 14, "Explication", QKeySequence(Qt::Key_Plus), false, nullptr, 0, false},
        {1038, 14, "Fermer l’explication", QKeySequence(Qt::Key_Minus), false, nullptr, 0, false},
        {1036, 14, "Nature et fonction", kAucun, false, nullptr, 0, false},
        {1037, 14, "Fermer Nature et fonction", kAucun, false, nullptr, 0, false},
        {975, 14, "Analyse détaillée", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), false, nullptr, 0, false},
        {1066, 14, "Trouver des mots proches", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), false,
         "iconeLoupe16.svg", 0, false},
        {1067, 14, "Trouver des synonymes", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), false, "iconeLoupe16.svg",
         0, false},
        {1027, 14, "Afficher les détections ignorées", kAucun, false, nullptr, 0, false},
        {1029, 14, "Masquer les détections ignorées", kAucun, false, nullptr, 0, false},
        {1044, 14, "Détection suivante", QKeySequence(Qt::ALT | Qt::Key_Right), true,
         "iconeCorrecteurNaviguerAvantActif.svg", 92, true},
        {1042, 14, "Détection précédente", QKeySequence(Qt::ALT | Qt::Key_Left), true,
         "iconeCorrecteurNaviguerArriereActif.svg", 91, true},

        {983, 0, "Corriger les cas identiques", kAucun, false, "boutonCorrecteurCorriger.svg", 83, false},
        {1064, 0, "Tout corriger", kAucun, false, nullptr, 0, false},
        {1065, 0, "Tout rétablir", kAucun, false, nullptr, 0, false},
        {974, 0, "Analyse détaillée...", kAucun, false, "boutonCorrecteurAnalyseDetaillee.svg", 100, false},
        {973, 0, "&Copier", QKeySequence(Qt::CTRL | Qt::Key_C), false, "actionCopier.svg", 0, false},
        {978, 0, "Corriger ces cas", kAucun, false, "boutonCorrecteurCorriger.svg", 83, false},
        {980, 0, "Corriger ce cas", kAucun, false, "boutonCorrecteurCorriger.svg", 83, false},
        {989, 0, "Rétablir ces cas", kAucun, false, "actionAnnuler.svg", 84, false},
        {991, 0, "Rétablir ce cas", kAucun, false, "actionAnnuler.svg", 84, false},
        {992, 0, "Rétablir les cas identiques", kAltEntree, true, "actionAnnuler.svg", 84, false},
        {994, 0, "Rétablir les cas identiques", kAucun, false, "actionAnnuler.svg", 84, false},
        {995, 0, nullptr, QKeySequence(Qt::ALT | Qt::Key_Return), false, nullptr, 0, false},
        {1000, 0, "Ignorer", kTab, true, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {996, 0, nullptr, QKeySequence(Qt::ALT | Qt::Key_Enter), false, nullptr, 0, false},
        {1001, 0, "Ignorer", kAucun, false, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {1003, 0, "Ignorer ces cas", kAucun, false, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {1005, 0, "Ignorer ce cas", kAucun, false, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {1009, 0, "Taire", QKeySequence(Qt::ALT | Qt::Key_0), false, nullptr, 0, false},
        {1010, 0, "Taire", QKeySequence(Qt::ALT | Qt::Key_0), false, nullptr, 0, false},
        {1012, 0, "Réactiver", kAucun, false, "InfobulleRetablir.svg", 0, false},
        {1013, 0, "Réactiver ces cas", kAucun, false, "actionAnnuler.svg", 0, false},
        {1016, 0, "Réactiver ce cas", kAucun, false, "actionAnnuler.svg", 0, false},
        {1034, 0, "Afficher toutes les détections", kAucun, false, nullptr, 0, false},
        {1043, 0, "Détection précédente", kAucun, false, "iconeCorrecteurNaviguerArriereActif.svg", 91, false},
        {1045, 0, "Détection suivante", kAucun, false, "iconeCorrecteurNaviguerAvantActif.svg", 92, false},
        {1047, 0, "Réglage...", kAucun, false, "actionReglages.svg", 0, false},
        {1046, 0, "Réglage...", kAucun, false, "actionReglages.svg", 0, false},
        {1048, 0, "Réglages...", kAucun, false, nullptr, 0, false},
        {1049, 0, "Révéler ambigüités", kAucun, false, nullptr, 0, false},
        {1030, 0, "Afficher les occurrences", kAucun, false, nullptr, 0, false},
        {1031, 0, "Masquer les occurrences", kAucun, false, nullptr, 0, false},
        {1023, 0, "Uniformiser avec cette graphie", kAucun, false, nullptr, 0, false},
        {985, 0, "Remplacer ce cas", kAucun, false, "boutonCorrecteurCorriger.svg", 0, false},
        {999, 0, "Uniformiser", kAucun, false, "boutonCorrecteurCorriger.svg", 0, false},
        {982, 0, "Corriger ces cas", kAucun, false, "boutonCorrecteurCorriger.svg", 83, false},
        {993, 0, "Rétablir ces cas", kAucun, false, "actionAnnuler.svg", 84, false},
        {1007, 0, "Ignorer ces cas", kAucun, false, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {1008, 0, "Ignorer les cas identiques", kAucun, false, "boutonCorrecteurIgnorer_gris.svg", 88, false},
        {1019, 0, "Réactiver les cas identiques", kAucun, false, "actionAnnuler.svg", 0, false},
        {1018, 0, "Réactiver ces cas", kAucun, false, "actionAnnuler.svg", 0, false},
        {1039, 0, nullptr, QKeySequence(Qt::Key_F9), false, nullptr, 0, false},
        {1040, 0, nullptr, QKeySequence(Qt::Key_F11), false, nullptr, 0, false},
        {1041, 0, "Inhiber certaines détections dans les dialogues", kAucun, false, nullptr, 0, false},
        {1070, 0, "Voir la règle…", kAucun, false, "boutonDicoPerso.svg", 0, false},
        {986, 0, "Remplacer ce cas", kEntree, true, "boutonCorrecteurCorriger.svg", 83, true},
        {987, 0, "Remplacer les cas identiques", kEntree, true, "boutonCorrecteurCorriger.svg", 83, true},
        {998, 0, "Uniformiser ce cas", kEntree, true, "boutonCorrecteurCorriger.svg", 83, false},
        {984, 0, "Uniformiser les cas identiques", kEntree, true, "boutonCorrecteurCorriger.svg", 83, false},
        {981, 0, "Corriger les cas identiques", kEntree, true, "boutonCorrecteurCorriger.svg", 83, true},
        {1006, 0, "Ignorer les cas identiques", kTab, true, "boutonCorrecteurIgnorer_gris.svg", 88, true},
        {1017, 0, "Réactiver les cas identiques", kAucun, false, "InfobulleRetablir.svg", 0, false},
        {1025, 0, "Ajouter à un dictionnaire personnel", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U), false,
         "boutonCorrecteurAjouter.svg", 90, false},
        {1090, 0, "Ajouter le mot aux favoris", kAucun, false, nullptr, 0, false},
    };
    return lignes;
}

// Googletest makes a new fixture for each test, so each one gets a freshly built window, and what
// a test checks or triggers in the menus does not reach the next.
class CatalogueMenus : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is constructed. The order matters: the window
    // member is built with the fixture, and the tests compare its labels with French texts, so the
    // locale has to be set by then.
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }

    FenetreMenus fenetre;
};

// Walks the whole table against one window. The null checks are ASSERT, as the pointers are used
// right after and a failure ends the test. The other checks are EXPECT, so one run reports the
// differing fields of many rows.
TEST_F(CatalogueMenus, ChaqueEntreeALieuTexteRaccourciIconeEtInfobulle)
{
    DMenuBar *barre = fenetre.barre;
    for (Ligne const &l : Lignes()) {
        // Adds the id to each failure message of this turn, without which a failed comparison in
        // the loop would not tell its row.
        SCOPED_TRACE(l.id);
        QAction *action = barre->DonneAction(l.id);
        ASSERT_NE(action, nullptr);
        DMenu *menu = barre->DonneMenu(l.menu);
        ASSERT_NE(menu, nullptr);
        // Holds for menu 0 too: a hidden action must still belong to that menu, not merely be
        // known to the bar by its id.
        EXPECT_TRUE(menu->actions().contains(action)) << "not in menu " << l.menu;

        // The literals are UTF-8 because of their accents. A null text becomes a null QString,
        // which compares equal to the empty label expected of a shortcut-only action.
        QString const texte = l.texte ? QString::fromUtf8(l.texte) : QString();
        if (l.affichageSeul) {
            // A Qt menu draws what follows the tab in its shortcut column, so the key is seen
            // without being bound. For 1002 the label is "Ignorer ces cas", a tab, then the native
            // name of the Tab key. NativeText depends on the platform, which is why the expected
            // label is computed and not written in the table.
            EXPECT_EQ(action->text(), texte + QLatin1Char('\t') + l.raccourci.toString(QKeySequence::NativeText));
            EXPECT_TRUE(action->shortcuts().isEmpty()) << "a shown-only shortcut must not trigger";
        } else {
            EXPECT_EQ(action->text(), texte);
            // With kAucun this also proves that the action has no primary shortcut.
            EXPECT_EQ(action->shortcut(), l.raccourci);
        }
        if (l.icone) {
            // Asking for a pixmap makes Qt load the image. A QIcon made from a wrong path can be
            // non-null and still draw nothing, so isNull() on the icon would not be enough.
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << l.icone;
        } else {
            EXPECT_TRUE(action->icon().isNull());
        }
        if (l.infobulle != 0) {
            // Only the beginning is compared, which leaves room for more text after the shared
            // sentence.
            EXPECT_TRUE(action->toolTip().startsWith(Infobulle(l.infobulle))) << action->toolTip().toStdString();
        }
        EXPECT_EQ(fenetre.menus->DonneInfobullesSauvegardees().contains(l.id), l.sauvegarde);
        // These three answer only when a widget they were added to has the focus. Two of them
        // share their keys with a window-wide action: 1025 has Ctrl+Alt+U like 1024, and 1010 has
        // Alt+0 like 1009. If both of a pair were window-wide, Qt would find the key ambiguous and
        // trigger neither.
        bool const widget = l.id == 1025 || l.id == 973 || l.id == 1010;
        EXPECT_EQ(action->shortcutContext(), widget ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // Checkable entries are those of the markup menu 15, of the language menus 17 and 18, and
        // the single option 1041. A new checkable action in another menu has to be added to this
        // condition.
        bool const cochable = (l.menu == 15 || l.menu == 17 || l.menu == 18 || l.id == 1041);
        EXPECT_EQ(action->isCheckable(), cochable);
    }
    // The tooltip of 1026 is its own text.
    EXPECT_TRUE(barre->DonneAction(1026)->toolTip().startsWith(QStringLiteral("Afficher dans mes dictionnaires")));
}

// Checks the frame that holds the actions: titles, visibility, nesting and the place of two
// entries. The ampersand in a title marks the mnemonic letter and is part of the string compared.
TEST_F(CatalogueMenus, LesMenusDeLaBarreEtLeCatalogueCache)
{
    DMenuBar *barre = fenetre.barre;
    EXPECT_EQ(barre->DonneMenu(13)->title(), QStringLiteral("&Correcteur"));
    EXPECT_EQ(barre->DonneMenu(14)->title(), QStringLiteral("&Détections"));
    EXPECT_TRUE(barre->DonneMenu(13)->menuAction()->isVisible());
    EXPECT_TRUE(barre->DonneMenu(14)->menuAction()->isVisible());
    // Menu 0 is a store, not something to open: its actions are reached by id and attached where
    // they are needed, as the shortcut test does with 973 and 1025.
    EXPECT_FALSE(barre->DonneMenu(0)->menuAction()->isVisible());
    struct SousMenu {
        int cle, parent;
        char const *titre;
    };
    // Each sub-menu is found by its own key, then looked for in its parent through menuAction(),
    // the action by which Qt places one menu inside another.
    for (SousMenu const &s : {SousMenu{15, 13, "Balisage"}, SousMenu{16, 14, "Afficher les détections"},
                              SousMenu{17, 13, "Langue du document"}, SousMenu{18, 13, "Langue de la sélection"},
                              SousMenu{19, 13, "Langues affichées"}, SousMenu{20, 13, "Langues traitées"}}) {
        SCOPED_TRACE(s.cle);
        DMenu *sous = barre->DonneMenu(s.cle);
        ASSERT_NE(sous, nullptr);
        EXPECT_EQ(sous->title(), QString::fromUtf8(s.titre));
        EXPECT_TRUE(barre->DonneMenu(s.parent)->actions().contains(sous->menuAction()));
    }
    // 1027 and 1029 follow the empty sub-menu 16 in menu 14 itself.
    QList<QAction *> const detections = barre->DonneMenu(14)->actions();
    // Separators are actions as well and count in these positions, so the test also demands that
    // none stands between the three. If sub-menu 16 is at position 20, 1027 must be at 21 and 1029
    // at 22.
    int const place16 = detections.indexOf(barre->DonneMenu(16)->menuAction());
    EXPECT_EQ(detections.indexOf(barre->DonneAction(1027)), place16 + 1);
    EXPECT_EQ(detections.indexOf(barre->DonneAction(1029)), place16 + 2);
    EXPECT_TRUE(barre->DonneMenu(16)->actions().isEmpty());
}

// First the command stored in each language entry, then the rule that one entry of a group is
// checked at a time.
TEST_F(CatalogueMenus, DonneesDesLanguesEtExclusivite)
{
    DMenuBar *barre = fenetre.barre;
    struct Donnee {
        int id;
        uint64_t commande;
    };
    // The 1 is widened before the shift because the bits used here start at 35, beyond a 32-bit
    // int. For entry 1085, b(36) | b(37) is 68719476736 + 137438953472 = 206158430208.
    auto const b = [](int n) { return uint64_t(1) << n; };
    // Each value joins a target bit, 35 for the whole text or 36 for the selection, with a
    // language bit: 37 automatic, 38 French, 39 English, 40 other. The English entries come before
    // the French ones by id but have the higher bit, so the values do not follow the order of the
    // ids.
    for (Donnee const &d : {Donnee{1085, b(36) | b(37)}, Donnee{1086, b(36) | b(39)}, Donnee{1087, b(36) | b(38)},
                            Donnee{1088, b(36) | b(40)}, Donnee{1082, b(35) | b(37)}, Donnee{1083, b(35) | b(39)},
                            Donnee{1084, b(35) | b(38)}}) {
        SCOPED_TRACE(d.id);
        QVariant const v = barre->DonneAction(d.id)->data();
        // toULongLong() also converts from other types, such as a smaller integer or a string, so
        // the value alone would not show how the data was stored. The stored type is therefore
        // checked on its own.
        EXPECT_EQ(v.metaType(), QMetaType::fromType<qulonglong>());
        EXPECT_EQ(v.toULongLong(), d.commande);
    }
    struct Groupe {
        std::vector<int> ids;
    };
    for (Groupe const &g : {Groupe{{1050, 1051, 1052, 1053, 1054}}, Groupe{{1082, 1083, 1084}},
                            Groupe{{1085, 1086, 1087, 1088}}}) {
        for (int coche : g.ids) {
            // Every entry of the group is triggered in turn and the whole group read again after
            // each. With 1085 to 1088 that makes 4 triggers and 16 checks; after 1086 is
            // triggered, it alone may be checked.
            barre->DonneAction(coche)->trigger();
            for (int autre : g.ids)
                EXPECT_EQ(barre->DonneAction(autre)->isChecked(), autre == coche) << coche << " " << autre;
        }
    }
}

// Compares the window of the fixture with a second one built with true: the reformulation sub-menu
// is in the first only, the correction sub-menu in both.
TEST_F(CatalogueMenus, LesSousMenusDePrismesSelonLaFenetre)
{
    Filtre const *reformulation = Prisme::FiltreReformulation();
    ASSERT_NE(reformulation, nullptr);
    // Looks at the direct entries of menu 13 and asks for a sub-menu, so a plain action with the
    // same text does not count. The text of a sub-menu's action is the menu's title.
    auto const aSousMenu = [](DMenuBar *barre, QString const &titre) {
        for (QAction *a : barre->DonneMenu(13)->actions())
            if (a->menu() != nullptr && a->text() == titre)
                return true;
        return false;
    };
    // The expected titles go through the application's localisation like the menu texts, so this
    // test does not depend on the wording of the prism names.
    QString const titre = LocaliserPourApplication(reformulation->DonneChaine());
    QString const titreCorrection = LocaliserPourApplication(Prisme::FiltreCorrection()->DonneChaine());
    EXPECT_TRUE(aSousMenu(fenetre.barre, titre));
    EXPECT_TRUE(aSousMenu(fenetre.barre, titreCorrection));
    FenetreMenus multi(true);
    EXPECT_FALSE(aSousMenu(multi.barre, titre));
    EXPECT_TRUE(aSousMenu(multi.barre, titreCorrection));
    // Every prism entry is found by an identifier of its own from 3191 up and
    // carries its prism.
    int entrees = 0;
    // Covers 3191 to 3590. An id without an action gives null and is skipped, so gaps between the
    // identifiers are allowed.
    for (int id = 3191; id < 3191 + 400; ++id)
        if (QAction *a = fenetre.barre->DonneAction(id)) {
            ++entrees;
            // The exact pointer type matters: QVariant keeps pointers to const and to non-const as
            // different types, so code reading a Filtre const * would not find a value stored as
            // Filtre *.
            EXPECT_EQ(a->data().metaType(), QMetaType::fromType<Filtre const *>()) << id;
        }
    // Without this minimum the loop above would pass on a window with no prism entry. It is a
    // floor and not an exact count, so prisms can be added without changing the test.
    EXPECT_GT(entrees, 5);
}

// The command bits and menu kinds, as the menus expect them.
TEST(CommandesCorrecteurValeurs, LesBitsEtLesGenresDeMenus)
{
    struct Bit {
        eCommandesCorrecteur commande;
        int bit;
    };
    // Each command is one bit, so that several fit in one 64-bit mask. Bits 4, 21, 30 and 42 are
    // not covered by this list. Bits 35 to 40 are the ones the language test combines by number,
    // so moving one here means changing that test too.
    for (Bit const &b : {Bit{cmdCeCas, 0}, Bit{cmdPlusieursElements, 1}, Bit{cmdCasIdentiques, 2},
                         Bit{cmdCorriger, 3}, Bit{cmdRetablir, 5}, Bit{cmdIgnorer, 6}, Bit{cmdTaire, 7},
                         Bit{cmdReactiver, 8}, Bit{cmdPrecedente, 9}, Bit{cmdSuivante, 10},
                         Bit{cmdAjouterAuxDictionnaires, 11}, Bit{cmdMotAjoutable, 12}, Bit{cmdReglagesPrisme, 13},
                         Bit{cmdReglageDetection, 14}, Bit{cmdExplication, 15}, Bit{cmdFermerExplication, 16},
                         Bit{cmdNatureEtFonction, 17}, Bit{cmdFermerNatureEtFonction, 18},
                         Bit{cmdArticleGuides, 19}, Bit{cmdDictionnaires, 20}, Bit{cmdAnalyseDetaillee, 22},
                         Bit{cmdModifierDansDocument, 23}, Bit{cmdRetourCorrection, 24},
                         Bit{cmdMarqueLangue, 25}, Bit{cmdUniformiserGraphiesDifferentes, 26},
                         Bit{cmdToutCorrigerTypographie, 27}, Bit{cmdReveleAmbiguites, 28},
                         Bit{cmdUniformiser, 29}, Bit{cmdAfficherDansDictionnaires, 31},
                         Bit{cmdToutRetablirTypographie, 32}, Bit{cmdBasculerDetectionsIgnorees, 33},
                         Bit{cmdInhiberDansDialogues, 34}, Bit{cmdForcerLangueTexte, 35},
                         Bit{cmdForcerLangueSelection, 36}, Bit{cmdLangueAutomatique, 37},
                         Bit{cmdLangueFrancais, 38}, Bit{cmdLangueAnglais, 39}, Bit{cmdLangueAutre, 40},
                         Bit{cmdAjouterAuxFavoris, 41}, Bit{cmdMotsProches, 43}, Bit{cmdSynonymes, 44},
                         Bit{cmdRemplacer, 45}, Bit{cmdSupprimer, 46}, Bit{cmdAfficherDansRegles, 47},
                         Bit{cmdAjouterAuxRegles, 48}})
        EXPECT_EQ(static_cast<uint64_t>(b.commande), uint64_t(1) << b.bit) << b.bit;
    // The menu kinds, unlike the commands, are plain consecutive numbers from 0 to 7 and are not
    // meant to be combined as bits.
    EXPECT_EQ(kMenuCTexte, 0);
    EXPECT_EQ(kMenuCListeAvecSelection, 1);
    EXPECT_EQ(kMenuCListeDoubleClic, 2);
    EXPECT_EQ(kMenuCListeSansSelection, 3);
    EXPECT_EQ(kMenuCBarreControle, 4);
    EXPECT_EQ(kMenuCBarreControleSecond, 5);
    EXPECT_EQ(kMenuCMarge, 6);
    EXPECT_EQ(kMenuCTout, 7);
}

} // namespace

#include <QSignalSpy>
#include <QTest>

namespace {

// 1025 answers Ctrl+Alt+U only on the widget it is attached to; 1024 anywhere
// in the window.
TEST_F(CatalogueMenus, RaccourcisDeWidgetEtDeFenetre)
{
    // Plain focusable widgets: a text edit would keep Ctrl+C for itself.
    auto *saisie = new QWidget(&fenetre);
    // Both widgets are children of the window, which deletes them; the test must not.
    auto *autre = new QWidget(&fenetre);
    saisie->setFocusPolicy(Qt::StrongFocus);
    autre->setFocusPolicy(Qt::StrongFocus);
    fenetre.layout()->addWidget(saisie);
    fenetre.layout()->addWidget(autre);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    // Qt matches window and widget shortcuts against the active window and the focus. Without
    // activation no key below would trigger an action and the zero counts would mean nothing,
    // hence the ASSERT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QAction *widget = fenetre.barre->DonneAction(1025);
    QAction *dansFenetre = fenetre.barre->DonneAction(1024);
    QAction *copier = fenetre.barre->DonneAction(973);
    // Adding the two actions to this widget is what gives their widget context a place to apply.
    // The other widget does not receive them, and that is the difference the test measures.
    saisie->addAction(widget);
    saisie->addAction(copier);
    // The spies are connected before the first key press and their counts add up over the whole
    // test, so the later count of 1 for the copy action includes the 0 seen with the focus
    // elsewhere.
    QSignalSpy surWidget(widget, &QAction::triggered);
    QSignalSpy surFenetre(dansFenetre, &QAction::triggered);
    QSignalSpy surCopier(copier, &QAction::triggered);

    autre->setFocus();
    QTest::keyClick(autre, Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(autre, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(surWidget.count(), 0) << "the focus is elsewhere";
    EXPECT_EQ(surCopier.count(), 0) << "the focus is elsewhere";
    // Exactly one trigger shows that the key reached 1024 and that 1025, bound to the same keys,
    // did not make it ambiguous.
    EXPECT_EQ(surFenetre.count(), 1);

    saisie->setFocus();
    QTest::keyClick(saisie, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(surCopier.count(), 1);
    // A shown-only shortcut triggers nothing.
    QSignalSpy surCorriger(fenetre.barre->DonneAction(979), &QAction::triggered);
    // Return is one of the keys shown beside 979, yet the action holds no shortcut, so the press
    // has nothing to match.
    QTest::keyClick(saisie, Qt::Key_Return);
    EXPECT_EQ(surCorriger.count(), 0);
}

// The messages of one of the program's catalogues, by (context, French text):
// their translation (the singular one for a plural message).
std::map<std::pair<std::string, std::string>, std::string> LisCatalogue(char const *nom)
{
    // Reads the text catalogue from the source tree, whose root the build passes as
    // QUORVEL_SOURCE_DIR. A file that cannot be opened gives an empty map, which the caller must
    // test for.
    std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/Quorvel/resources/po/" + nom);
    std::map<std::pair<std::string, std::string>, std::string> messages;
    if (!flux.good())
        return messages;
    // Returns what stands between the first and the last quote of a line, with escapes undone: a
    // backslash and n become a line break, a backslash and a quote become the quote. A line with
    // no quote, or with one only, gives an empty string.
    auto const chaine = [](std::string const &ligne) {
        std::string r;
        std::size_t const debut = ligne.find('"');
        std::size_t const fin = ligne.rfind('"');
        for (std::size_t i = debut + 1; debut != std::string::npos && i < fin; ++i) {
            if (ligne[i] == '\\' && i + 1 < fin) {
                ++i;
                r += ligne[i] == 'n' ? '\n' : ligne[i];
            } else {
                r += ligne[i];
            }
        }
        return r;
    };
    std::string contexte, id, traduction, ligne;
    // The string that a continuation line extends, or null when such lines are to be dropped. It
    // points at one of the locals above, so termine() resets it when it clears them.
    std::string *courant = nullptr;
    bool traduit = false;
    // Stores the message only if a translation line was read, then clears everything for the next
    // one. If a pair occurs twice, the later translation replaces the earlier.
    auto const termine = [&] {
        if (traduit)
            messages[{contexte, id}] = traduction;
        contexte.clear();
        id.clear();
        traduction.clear();
        traduit = false;
        courant = nullptr;
    };
    // A small state machine over the lines. Those starting with a hash sign match no branch, so
    // comments and commented-out messages are left out.
    while (std::getline(flux, ligne)) {
        // rfind with position 0 tests for a prefix. The space at the end of each keyword counts:
        // it keeps "msgid " from matching a msgid_plural line.
        if (ligne.rfind("msgctxt ", 0) == 0) {
            termine();
            contexte = chaine(ligne);
            courant = &contexte;
        } else if (ligne.rfind("msgid ", 0) == 0) {
            // A context line comes before its msgid, so clearing here without the test would lose
            // it. After msgctxt "m" and msgid "a", traduit is still false and "m" is kept; once
            // "a" has its msgstr, a following msgid "b" first stores ("m", "a") and then starts
            // with an empty context.
            if (traduit)
                termine();
            id = chaine(ligne);
            courant = &id;
        } else if (ligne.rfind("msgstr ", 0) == 0 || ligne.rfind("msgstr[0] ", 0) == 0) {
            traduction = chaine(ligne);
            traduit = true;
            courant = &traduction;
        } else if (ligne.rfind("msgid_plural", 0) == 0 || ligne.rfind("msgstr[", 0) == 0) {
            // Plural forms are not kept. Dropping the target stops their continuation lines from
            // being appended to the singular text or translation read just before.
            courant = nullptr;
        } else if (!ligne.empty() && ligne[0] == '"' && courant != nullptr) {
            *courant += chaine(ligne);
        }
    }
    // Messages are stored when the next one begins, so the last of the file needs this call.
    termine();
    return messages;
}

// Every text of the catalogue of actions (its disambiguation as the message
// context) is in the French, English and Canadian English catalogues, and so
// are the texts the window adds to its menus.
TEST(TraductionsCatalogueMenus, ChaqueTexteEstDansLesTroisCatalogues)
{
    // Starts with the texts that do not come from the catalogue of actions, each with an empty
    // context. The loop below adds the others, and every pair is then looked up in each file.
    std::vector<std::pair<std::string, std::string>> textes = {
        {"", "Masquer les alertes"}, {"", "Afficher les alertes"}, {"", "Réglages…"},
        {"", "Données personnalisées…"}, {"", "occurrences"}, {"", "cas identiques"},
        {"", "Afficher/masquer la liste des occurrences"},
    };
    for (catalogue_correcteur::EntreeCatalogue const &e : catalogue_correcteur::DonneCatalogue()) {
        // Entries flagged as not localised have no message to find. Of the others, the label and
        // the tooltip are added separately, as either can be null, and share one context.
        if (e.drapeaux & catalogue_correcteur::kNonLocalise)
            continue;
        if (e.texte != nullptr)
            textes.emplace_back(e.contexte, e.texte);
        if (e.texteInfobulle != nullptr)
            textes.emplace_back(e.contexte, e.texteInfobulle);
    }
    for (char const *nom : {"QuorvelFr.po", "QuorvelEn.po", "QuorvelEn_CA.po"}) {
        auto const messages = LisCatalogue(nom);
        // Stops at a file that was not found or held no message, instead of reporting each text as
        // absent. The lookup that follows checks that the pair of context and text exists; it does
        // not compare the translation.
        ASSERT_FALSE(messages.empty()) << nom;
        for (auto const &texte : textes)
            EXPECT_TRUE(messages.count(texte) == 1) << nom << ": [" << texte.first << "] " << texte.second;
    }
}

} // namespace
