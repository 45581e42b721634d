// The states the allowed commands give the corrector window's actions, the
// texts of the close-words and synonyms entries, and the context menus built
// for each kind of menu and scope.

#include <QMenu>

#include <gtest/gtest.h>

#include "Quorvel/tests/corrector-window/MenusEssai.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/strings/LanguesEtLocales.h"

using essais_menus::FenetreMenus;

namespace {

// Builds a command mask from bit positions: C({3, 0}) is 8 | 1 = 9. A repeated position changes
// nothing, an empty list gives 0, and a position has to lie between 0 and 63.
eCommandesCorrecteur C(std::initializer_list<int> bits)
{
    uint64_t v = 0;
    // The 1 is widened before the shift because the tests use positions up to 48, which a 32-bit
    // int could not hold.
    for (int b : bits)
        v |= uint64_t(1) << b;
    return static_cast<eCommandesCorrecteur>(v);
}

// The standard menus' entries the context menus borrow.
void AjouteMenusStandards(DMenuBar *barre)
{
    // The keys 4 and 100 and the identifiers below are what the expected lists refer to, so a
    // change here has to be carried into those lists. The texts, such as "e414", are mere labels
    // that no test compares.
    barre->AjouteMenu(4, QStringLiteral("É&dition"));
    for (int id : {414, 415, 416, 417, 418, 419, 420, 421, 422})
        barre->AjouteActionAuMenu(4, ElementDeMenu(id, QStringLiteral("e%1").arg(id), QString(), QKeySequence()));
    barre->AjouteMenu(100, QStringLiteral("&Affichage"));
    for (int id : {464, 465, 466, 467, 468, 469})
        barre->AjouteActionAuMenu(100, ElementDeMenu(id, QStringLiteral("a%1").arg(id), QString(), QKeySequence()));
}

// The menu's entries as identifiers, "-" for a separator, "M<key>" for a
// sub-menu of the bar.
QStringList Contenu(QMenu const &menu, DMenuBar *barre)
{
    // A QMenu only hands back action pointers, so the bar is searched the other way round, from
    // identifier to action. The upper bound has to stay above the largest identifier expected,
    // 2142 for the guide articles; an action outside the range would come out as "?".
    QHash<QAction *, QString> noms;
    for (int id = 1; id < 3600; ++id)
        if (QAction *a = barre->DonneAction(id))
            noms.insert(a, QString::number(id));
    // A sub-menu appears in its parent as its menuAction, which has no identifier of its own in
    // the first loop, hence the separate "M" names.
    for (int cle : {15, 16, 17, 18, 19, 20})
        if (DMenu *m = barre->DonneMenu(cle))
            noms.insert(m->menuAction(), QStringLiteral("M%1").arg(cle));
    QStringList contenu;
    // Hidden or disabled entries are listed too, since actions() returns whatever was added. An
    // identifier missing from the result was therefore never put in the menu.
    for (QAction *a : menu.actions())
        contenu << (a->isSeparator() ? QStringLiteral("-") : noms.value(a, QStringLiteral("?")));
    return contenu;
}

class EtatsMenus : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The expected texts are in French, so the
    // locale has to be set before a window builds its actions.
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }
};

// ---- The command-state rules ----

struct CasEtat {
    // One row of the state table. The four lists are independent, and an empty one means that
    // nothing is checked, not that no action is in that state.
    char const *nom;
    eCommandesCorrecteur commandes;
    eCommandesCorrecteur actives;
    bool modeCorrection;
    std::vector<int> actifs;
    std::vector<int> inactifs;
    std::vector<int> visibles;
    std::vector<int> caches;
};

TEST_F(EtatsMenus, LesReglesDEtatDesCommandes)
{
    // Bits 0, 1 and 2 select the scope and the other bits the command. With bit 3, adding bit 0
    // enables 979 and 1004, while adding bit 1 enables 977 and 1002 and leaves 979 off. Bit 11
    // works differently: it enables 1024 and 1025 only when it comes from the active set, as the
    // two dictionary rows show.
    std::vector<CasEtat> const cas = {
        {"correct this case", C({3, 0}), cmdAucune, true, {979, 1004}, {977, 981, 1009}, {981, 979},
         {998, 984, 986, 987, 1020, 1021}},
        {"correct these cases", C({3, 1}), cmdAucune, true, {977, 1002}, {979, 981}, {}, {}},
        {"restore these cases", C({5, 1}), cmdAucune, true, {988}, {990, 992, 1002, 1004, 1009}, {}, {}},
        {"make uniform", C({29, 0, 2}), cmdAucune, true, {998, 984}, {}, {998, 984}, {981}},
        {"replace this case", C({45, 0}), cmdAucune, true, {986}, {987}, {986, 987}, {981}},
        {"delete the identical cases", C({46, 2}), cmdAucune, true, {1020, 1021}, {}, {1020, 1021}, {}},
        {"reactivate the identical cases", C({8, 2}), cmdAucune, true, {1015, 1017}, {1006}, {}, {}},
        {"ignore the identical cases", C({6, 2}), cmdAucune, true, {1006}, {1004, 1002, 1017}, {}, {}},
        {"silence", C({7}), cmdAucune, true, {1009}, {}, {}, {}},
        {"silence while restoring", C({7, 5}), cmdAucune, true, {}, {1009}, {}, {}},
        {"add to a dictionary from the active set", cmdAucune, C({11}), true, {1024, 1025}, {}, {}, {}},
        {"no dictionary without the active bit", C({11}), cmdAucune, true, {}, {1024, 1025}, {}, {}},
        {"navigation and search", C({9, 10, 43, 44}), cmdAucune, true, {1042, 1044, 1066, 1067}, {}, {}, {}},
        {"another mode", C({9, 10, 0, 6}), cmdAucune, false, {1042, 1044}, {1004}, {}, {}},
        {"another mode, nothing", cmdAucune, cmdAucune, false, {}, {1042, 1044, 1004}, {}, {}},
        {"always", C({31, 47, 41, 27, 32}), cmdAucune, false, {1026, 1069, 1089, 1064, 1065}, {}, {}, {}},
        {"always, none", cmdAucune, cmdAucune, true, {}, {1026, 1069, 1089, 1064, 1065}, {}, {}},
    };
    for (CasEtat const &c : cas) {
        // A new window for each row, because AjusteMenuEtBoutons remembers its last commands and
        // word and may skip work on a second call.
        FenetreMenus fenetre;
        // The target is filled in before the call, as the resulting states depend on both of these
        // values.
        fenetre.cible.actives = c.actives;
        fenetre.cible.modeCorrection = c.modeCorrection;
        fenetre.menus->AjusteMenuEtBoutons(c.commandes);
        DMenuBar *barre = fenetre.barre;
        for (int id : c.actifs)
            EXPECT_TRUE(barre->DonneAction(id)->isEnabled()) << c.nom << " " << id;
        for (int id : c.inactifs)
            EXPECT_FALSE(barre->DonneAction(id)->isEnabled()) << c.nom << " " << id;
        // isVisible on a QAction reads the action's own flag, so the window does not need to be
        // shown.
        for (int id : c.visibles)
            EXPECT_TRUE(barre->DonneAction(id)->isVisible()) << c.nom << " " << id;
        for (int id : c.caches)
            EXPECT_FALSE(barre->DonneAction(id)->isVisible()) << c.nom << " " << id;
    }
}

// The rule checked is a limit of 30 characters. In the first row the word has 35, with spaces at
// indexes 10 and 21, so the cut falls back to index 21 and "abcdefghij klmnopqrst..." remains.
// With 31 characters and no space, the first 30 are kept. A space at index 30 counts as a cutting
// point, so the 30 characters before it stay whole.
TEST_F(EtatsMenus, LesTextesDesMotsProchesEtDesSynonymes)
{
    struct Cas {
        char const *nom;
        QString mot;
        // Bit 43 governs the text of 1066 and bit 44 that of 1067. Without its bit, or without a
        // word, an entry goes back to its general text.
        eCommandesCorrecteur commandes;
        QString proches;
        QString synonymes;
    };
    // Longer than the limit of 30, so this row shows that length alone does not lead to
    // shortening.
    QString const espaces(40, QLatin1Char(' '));
    std::vector<Cas> const cas = {
        {"35 characters cut at a space", QStringLiteral("abcdefghij klmnopqrst uvwxyzabcdefg"), C({43, 44}),
         QStringLiteral("Mots proches de « abcdefghij klmnopqrst... »"),
         QStringLiteral("Synonymes de « abcdefghij klmnopqrst... »")},
        {"31 characters without a space", QStringLiteral("abcdefghijklmnopqrstuvwxyzabcde"), C({43, 44}),
         QStringLiteral("Mots proches de « abcdefghijklmnopqrstuvwxyzabcd... »"),
         QStringLiteral("Synonymes de « abcdefghijklmnopqrstuvwxyzabcd... »")},
        {"the 31st character a space", QStringLiteral("abcdefghij klmnopqrst uvwxyzab xyz"), C({43}),
         QStringLiteral("Mots proches de « abcdefghij klmnopqrst uvwxyzab... »"),
         QStringLiteral("Trouver des synonymes")},
        {"a space only past the cut", QString(35, QLatin1Char('a')) + QStringLiteral(" bbbb"), C({43}),
         QStringLiteral("Mots proches de « ... »"), QStringLiteral("Trouver des synonymes")},
        {"a short word, synonyms only", QStringLiteral("chat"), C({44}), QStringLiteral("Trouver des mots"),
         QStringLiteral("Synonymes de « chat »")},
        {"no word", QString(), C({43, 44}), QStringLiteral("Trouver des mots"),
         QStringLiteral("Trouver des synonymes")},
        {"blanks only are not shortened", espaces, C({43}), QStringLiteral("Mots proches de « %1 »").arg(espaces),
         QStringLiteral("Trouver des synonymes")},
        {"exactly 30 characters", QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd"), C({43}),
         QStringLiteral("Mots proches de « abcdefghijklmnopqrstuvwxyzabcd »"), QStringLiteral("Trouver des synonymes")},
    };
    for (Cas const &c : cas) {
        // Starting from a new window checks each text by itself, before the sequence below checks
        // the passage from one to another.
        FenetreMenus fenetre;
        fenetre.cible.selection = c.mot;
        fenetre.menus->AjusteMenuEtBoutons(c.commandes);
        EXPECT_EQ(fenetre.barre->DonneAction(1066)->text(), c.proches) << c.nom;
        EXPECT_EQ(fenetre.barre->DonneAction(1067)->text(), c.synonymes) << c.nom;
    }
    // One window through every case, forwards then backwards, each case with
    // and without the search commands: the texts follow the word and the
    // commands from one selection to the next, never a text made for the
    // word before.
    FenetreMenus fenetre;
    std::vector<Cas> suite = cas;
    // The reversed rows are read from cas and not from suite, since a vector may not insert a
    // range of its own elements. The eight rows become sixteen steps, and each word is reached
    // from both of its neighbours.
    suite.insert(suite.end(), cas.rbegin(), cas.rend());
    for (Cas const &c : suite) {
        fenetre.cible.selection = c.mot;
        // The word stays the same while the commands go off and on again. The second true fails if
        // the specific text is not restored after the general one.
        for (bool const avecCommandes : {true, false, true}) {
            fenetre.menus->AjusteMenuEtBoutons(avecCommandes ? c.commandes : cmdAucune);
            EXPECT_EQ(fenetre.barre->DonneAction(1066)->text(),
                      avecCommandes ? c.proches : QStringLiteral("Trouver des mots"))
                << "in turn: " << c.nom << " " << avecCommandes;
            EXPECT_EQ(fenetre.barre->DonneAction(1067)->text(),
                      avecCommandes ? c.synonymes : QStringLiteral("Trouver des synonymes"))
                << "in turn: " << c.nom << " " << avecCommandes;
        }
    }
}

// Action 979 serves as a marker: it is disabled by hand after a first update, and only an update
// that really runs enables it again.
TEST_F(EtatsMenus, UnMemeEtatNEstPasRefait)
{
    FenetreMenus fenetre;
    fenetre.cible.selection = QStringLiteral("chat");
    fenetre.menus->AjusteMenuEtBoutons(C({3, 0}));
    QAction *corriger = fenetre.barre->DonneAction(979);
    // If the action were not enabled at first, finding it disabled later would prove nothing about
    // the skipped call.
    ASSERT_TRUE(corriger->isEnabled());
    corriger->setEnabled(false);
    fenetre.menus->AjusteMenuEtBoutons(C({3, 0}));
    EXPECT_FALSE(corriger->isEnabled()) << "the same commands and word are skipped";
    fenetre.cible.selection = QStringLiteral("chien");
    fenetre.menus->AjusteMenuEtBoutons(C({3, 0}));
    EXPECT_TRUE(corriger->isEnabled()) << "another word is not";
    // The previous call enabled the action again, so the marker has to be reset before the next
    // check.
    corriger->setEnabled(false);
    // Commands and word are unchanged here, so only this notice can make the next call do its work
    // again.
    fenetre.menus->NoteChangementOnglet();
    fenetre.menus->AjusteMenuEtBoutons(C({3, 0}));
    EXPECT_TRUE(corriger->isEnabled()) << "a tab change is not";
}

// ---- The context menus ----

struct CasMenu {
    // One row of the context menu table: the arguments and target values that shape the menu, then
    // the exact entries expected, separators included.
    char const *nom;
    // Decides the clipboard entries. Kind 0 gets the whole group, kind 1 only 419 and 417, and
    // kinds 2 and 3 none.
    int type;
    // Shown and active commands play different parts. Bits 3 and 0 shown but not active give an
    // empty menu, whereas bit 24 shown but not active still gives 1034. The scope of an ignore
    // entry follows the active set: with 0 and 6 shown and only 6 active, the entry is 1001, the
    // one without a scope.
    eCommandesCorrecteur montrees;
    eCommandesCorrecteur actives;
    QString selection;
    // Changes only the order in the rows below: the entry for the identical cases, 983, comes
    // before 980 when this is true and after it otherwise.
    bool multiples;
    bool reformulation;
    // When the menu comes from the bubble, 973 takes the place of 417 as the copy entry.
    bool infobulle;
    QStringList attendu;
};

// Turns a readable line into the list that Contenu returns. Skipping empty parts keeps stray
// spaces from becoming entries, and lists can be joined with +.
QStringList L(char const *liste) { return QString::fromLatin1(liste).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST_F(EtatsMenus, LeMenuContextuelSelonLeGenreEtLaPortee)
{
    // Begins with the separator that closes the group before it. A row that already writes that
    // separator, like the favourites, drops this one with mid(1) so that it is not expected twice.
    char const *presse = "- 419 420 421 - 416 417 418 -";
    std::vector<CasMenu> const cas = {
        {"only these cases to correct", 0, C({1, 3}), C({1, 3}), {}, false, false, false,
         L("978 ") + L(presse)},
        {"this case and the identical ones, grouped together", 0, C({0, 2, 3}), C({0, 2, 3}), {}, true, false, false,
         L("983 980") + L(presse)},
        {"this case and the identical ones, one by one", 0, C({0, 2, 3}), C({0, 2, 3}), {}, false, false, false,
         L("980 983") + L(presse)},
        {"the identical cases of a list", 1, C({2, 3}), C({2, 3}), {}, false, false, false, L("982 - 419 - 417 -")},
        {"the identical cases on a double click", 2, C({2, 3}), C({2, 3}), {}, false, false, false, L("982 -")},
        {"restore this case", 0, C({0, 5}), C({0, 5}), {}, false, false, false, L("991") + L(presse)},
        {"rephrasing has no clipboard entries", 0, C({0, 3}), C({0, 3}), {}, false, true, false, L("980 -")},
        {"ignore without a scope", 0, C({6}), C({6}), {}, false, false, false, L("1001") + L(presse)},
        {"ignore the identical cases of a list", 2, C({2, 6}), C({2, 6}), {}, false, false, false, L("1007 -")},
        {"ignore this case and the identical ones", 3, C({0, 2, 6}), C({0, 2, 6}), {}, false, false, false,
         L("1005 1008 -")},
        {"ignore with a scope shown but none active", 3, C({0, 6}), C({6}), {}, false, false, false, L("1001 -")},
        {"reactivate without a scope", 3, C({8}), C({8}), {}, false, false, false, L("1012 -")},
        {"reactivate these cases", 3, C({1, 8}), C({1, 8}), {}, false, false, false, L("1013 -")},
        {"shown but not active", 3, C({3, 0}), cmdAucune, {}, false, false, false, {}},
        {"a selected word offers the search", 0, C({0, 3, 43, 44}), C({0, 3, 43, 44}), QStringLiteral("chat"), false,
         false, false, L("980 - 1066 1067 - 419 420 421 - 416 417 418 -")},
        {"from the bubble copies through the catalogue", 1, C({0, 3}), C({0, 3}), {}, false, false, true,
         L("980 - 419 - 973 -")},
        {"the favourites", 0, C({41}), C({41}), {}, false, false, false, L("1090 -") + L(presse).mid(1)},
        {"the languages", 3, C({35, 36}), C({35, 36}), {}, false, false, false, L("M18 M17 -")},
        {"show all, shown but not active", 3, C({24}), cmdAucune, {}, false, false, false, L("1034 -")},
        {"settings and rules", 3, C({13, 48, 47, 15}), C({13, 48, 47, 15}), {}, false, false, false,
         L("1048 1068 1070 1035 -")},
        {"previous and next", 3, C({9, 10}), C({9, 10}), {}, false, false, false, L("1043 1045 -")},
    };
    for (CasMenu const &c : cas) {
        FenetreMenus fenetre;
        // Has to come before the menu is filled, since entries 416 to 421 are borrowed from the
        // bar.
        AjouteMenusStandards(fenetre.barre);
        fenetre.cible.selection = c.selection;
        fenetre.cible.multiples = c.multiples;
        fenetre.cible.reformulation = c.reformulation;
        QMenu menu;
        // A leftover entry that the fill has to remove. It is unknown to the bar, so it would show
        // up as "?" if it stayed.
        menu.addAction(QStringLiteral("ancienne"));
        int const n = fenetre.menus->RemplisMenuContextuel(&menu, c.type, c.montrees, c.actives, c.infobulle);
        QStringList const contenu = Contenu(menu, fenetre.barre);
        EXPECT_EQ(contenu, c.attendu) << c.nom << ": " << contenu.join(QLatin1Char(' ')).toStdString();
        // The returned count includes separators: "978 - 419 420 421 - 416 417 418 -" counts as
        // 10.
        EXPECT_EQ(n, contenu.size()) << c.nom;
    }
}

TEST_F(EtatsMenus, LesTextesDuControleurEtLesDetectionsIgnorees)
{
    FenetreMenus fenetre;
    fenetre.cible.texteUniformiser = QStringLiteral("Uniformiser « clé »");
    // Command 45 is shown and active, yet no entry is expected for it: without a text from the
    // controller the entry is left out.
    fenetre.cible.texteRemplacer = QString();
    QMenu menu;
    fenetre.menus->RemplisMenuContextuel(&menu, 3, C({29, 45, 33}), C({29, 45}));
    EXPECT_EQ(Contenu(menu, fenetre.barre), L("999 - 1029 -"));
    EXPECT_EQ(fenetre.barre->DonneAction(999)->text(), QStringLiteral("Uniformiser « clé »"));
    // With the same command 33, this flag replaces entry 1029 with 1027. Neither needs the command
    // to be active.
    fenetre.cible.ignoreesMasquees = true;
    fenetre.menus->RemplisMenuContextuel(&menu, 3, C({33}), cmdAucune);
    EXPECT_EQ(Contenu(menu, fenetre.barre), L("1027 -"));
}

TEST_F(EtatsMenus, LesArticlesDesGuidesDansLeMenuContextuel)
{
    FenetreMenus fenetre;
    // The articles take consecutive identifiers in list order, here 2141 and 2142.
    fenetre.cible.articles = {{QStringLiteral("Article « 1 »"), IdArticle(eLangue::Francais, 12)},
                              {QStringLiteral("Article « 2 »"), IdArticle(eLangue::Francais, 13)}};
    QMenu menu;
    fenetre.menus->RemplisMenuContextuel(&menu, 3, C({19}), C({19}));
    EXPECT_EQ(Contenu(menu, fenetre.barre), L("2141 2142 -"));
}

TEST_F(EtatsMenus, SansOngletLeMenuResteVide)
{
    FenetreMenus fenetre;
    // Without a tab, each fill method has to return 0 whatever commands it receives. Callers can
    // rely on that count to decide whether there is a menu to show.
    fenetre.aUnOnglet = false;
    QMenu menu;
    EXPECT_EQ(fenetre.menus->RemplisMenuContextuel(&menu, 0, C({0, 3}), C({0, 3})), 0);
    EXPECT_EQ(fenetre.menus->RemplisMenuMarge(&menu), 0);
    EXPECT_EQ(fenetre.menus->RemplisMenuPanneauDetail(&menu, true), 0);
    EXPECT_EQ(fenetre.menus->RemplisMenuPrismes(&menu, true), 0);
    EXPECT_EQ(fenetre.menus->RemplisMenuContextuel(nullptr, 0, C({0, 3}), C({0, 3})), 0);
}

TEST_F(EtatsMenus, LeMenuDeLaMarge)
{
    struct Cas {
        char const *nom;
        eCommandesCorrecteur montrees, actives;
        // The first flag chooses which of the other two the check mark follows. The second and
        // third rows have the same two settings, false and true, and differ only in style: the
        // mark goes from on to off.
        bool style, dialoguesStyle, dialoguesCorrection;
        int entrees;
        bool coche, actif;
    };
    // The type is repeated for each element because a range-based for cannot deduce it from bare
    // braces.
    for (Cas const &c : {Cas{"nothing shown", cmdAucune, cmdAucune, false, true, true, 0, false, false},
                         Cas{"shown, correction setting", C({34}), C({34}), false, false, true, 1, true, true},
                         Cas{"shown, style setting", C({34}), C({34}), true, false, true, 1, false, true},
                         Cas{"shown, not active", C({34}), cmdAucune, false, false, false, 1, false, false}}) {
        FenetreMenus fenetre;
        fenetre.cible.margeMontrees = c.montrees;
        fenetre.cible.margeActives = c.actives;
        fenetre.cible.style = c.style;
        fenetre.cible.dialoguesStyle = c.dialoguesStyle;
        fenetre.cible.dialoguesCorrection = c.dialoguesCorrection;
        QMenu menu;
        EXPECT_EQ(fenetre.menus->RemplisMenuMarge(&menu), c.entrees) << c.nom;
        // The first row expects an empty menu, where first() would have no element to return; its
        // last two values are therefore not read.
        if (c.entrees == 1) {
            QAction *inhiber = menu.actions().first();
            EXPECT_EQ(inhiber, fenetre.barre->DonneAction(1041)) << c.nom;
            EXPECT_EQ(inhiber->isChecked(), c.coche) << c.nom;
            EXPECT_EQ(inhiber->isEnabled(), c.actif) << c.nom;
        }
    }
}

TEST_F(EtatsMenus, LesMenusDuPanneauEtDesPrismes)
{
    FenetreMenus fenetre;
    AjouteMenusStandards(fenetre.barre);
    DMenuBar *barre = fenetre.barre;
    // Only the previous pane exists, so 1074 has to be enabled and 1073 disabled, though both stay
    // in the menu.
    fenetre.cible.voletPrecedent = true;
    QMenu menu;
    fenetre.menus->RemplisMenuPanneauDetail(&menu, false);
    EXPECT_EQ(Contenu(menu, barre), L("1074 1073 465 466 468"));
    EXPECT_TRUE(barre->DonneAction(1074)->isEnabled());
    EXPECT_FALSE(barre->DonneAction(1073)->isEnabled());
    // The same menu is filled again: the true argument adds a separator and 417, and nothing from
    // the first fill may be repeated.
    fenetre.menus->RemplisMenuPanneauDetail(&menu, true);
    EXPECT_EQ(Contenu(menu, barre), L("1074 1073 465 466 468 - 417"));

    struct Cas {
        char const *nom;
        bool typo;
        bool tout, toutRetablir, ajouter, retirer, retablirVisible;
        char const *attendu;
    };
    for (Cas const &c : {Cas{"typography, correct all", true, true, true, true, true, true, "1064 465 468 469"},
                         Cas{"typography, restore all", true, false, true, false, true, true, "1065 467 468 469"},
                         Cas{"another prism", false, true, true, false, false, false, "469"}}) {
        // RemplisMenuPrismes chooses from the current state of the bar's actions, so the rows set
        // that state directly. Each row sets all five, which lets them share one window. In the
        // first row 1064 and 1065 are both enabled and 1064 wins, as 465 does over 467; in the
        // second, 1064 and 465 are off and the other two take their place.
        barre->DonneAction(1064)->setEnabled(c.tout);
        barre->DonneAction(1065)->setEnabled(c.toutRetablir);
        barre->DonneAction(465)->setEnabled(c.ajouter);
        barre->DonneAction(467)->setEnabled(c.retirer);
        barre->DonneAction(468)->setVisible(c.retablirVisible);
        fenetre.menus->RemplisMenuPrismes(&menu, c.typo);
        EXPECT_EQ(Contenu(menu, barre), L(c.attendu)) << c.nom;
    }
}

} // namespace

namespace {

TEST_F(EtatsMenus, UnMenuVideNeSAffichePas)
{
    FenetreMenus fenetre;
    fenetre.show();
    fenetre.menus->AfficheMenuContextuel(3, cmdAucune, cmdAucune, QPoint(10, 10));
    // The menu object exists even when there was nothing to show, and the next line needs it.
    ASSERT_NE(fenetre.menus->DonneMenuContextuel(), nullptr);
    EXPECT_FALSE(fenetre.menus->DonneMenuContextuel()->isVisible());
    fenetre.menus->AfficheMenuContextuel(3, C({9}), C({9}), QPoint(10, 10));
    // This line is reached while the menu is open, so showing it must not block until the user
    // closes it.
    EXPECT_TRUE(fenetre.menus->DonneMenuContextuel()->isVisible());
    // Closed by hand so that the last check depends on the margin call and not on a menu still
    // open.
    fenetre.menus->DonneMenuContextuel()->hide();
    fenetre.aUnOnglet = false;
    fenetre.menus->AfficheMenuMarge(QPoint(10, 10));
    EXPECT_FALSE(fenetre.menus->DonneMenuContextuel()->isVisible());
}

} // namespace
