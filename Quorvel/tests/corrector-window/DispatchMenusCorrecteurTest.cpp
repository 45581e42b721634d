// What each action of the corrector window does when it fires, against the
// recording zone and controller: the command and its context, the named
// operations, the repaint that follows or not, the dynamic ranges and the
// guards; then what each menu brings up to date as it opens.

#include <functional>

#include <QMenu>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/tests/corrector-window/MenusEssai.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using essais_menus::FenetreMenus;

namespace {

// Fixture around one recording window. A test sets up the state in fenetre, sends an identifier
// through Dispatche or opens a menu, then compares the journal or the entries. GoogleTest builds a
// new fixture for each test, so filters, articles and damaged entries from one test do not reach
// the next.
class DispatchMenus : public ::testing::Test {
protected:
    // Static, so GoogleTest runs it once, before the first fixture and therefore before the first
    // window is built. The tests compare French labels, so the locale has to be in place by then.
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }

    // Returns the calls recorded for this one identifier. The journal is emptied first, so
    // whatever was recorded earlier is lost. The result is a copy and stays valid after the next
    // dispatch.
    QStringList Dispatche(int identifiant)
    {
        fenetre.journal.clear();
        // The handler is called directly and no QAction is triggered. That lets a test send
        // identifiers that have no entry, such as 0 or -5, and it means Qt does not flip a check
        // mark on its own.
        fenetre.menus->PriseActionMenu(identifiant);
        return fenetre.journal;
    }

    FenetreMenus fenetre;
};

// One expected dispatch: the identifier sent and the journal it must leave, compared in full by
// VerifieLignes.
struct LigneDispatch {
    int id;
    // The order counts. The final repaint is not written here, because redessine stands for it.
    char const *attendu; // the calls, separated by "|"
    // True adds RedessineTexteCorrige as the last expected call. False is a check too: a repaint
    // recorded for that row makes the comparison fail.
    bool redessine;
};

// Written from the description of the dispatch, not from the program's table.
std::vector<LigneDispatch> const kCommandes = {
    {425, "ExecuteCommande 31 0", true},       {426, "ExecuteCommande 13 0", true},
    {974, "ExecuteCommande 22 0", true},       {977, "ExecuteCommande 1+3 0", true},
    {978, "ExecuteCommande 1+3 1", true},      {979, "ExecuteCommande 0+3 0", true},
    {980, "ExecuteCommande 0+3 1", true},      {981, "ExecuteCommande 2+3 0", true},
    {982, "ExecuteCommande 2+3 1", true},      {983, "ExecuteCommande 2+3 1", true},
    {984, "ExecuteCommande 1+29 0", true},     {985, "ExecuteCommande 45 1", true},
    {986, "ExecuteCommande 45 0", true},       {987, "ExecuteCommande 1+45 0", true},
    {988, "ExecuteCommande 1+5 0", true},      {989, "ExecuteCommande 1+5 1", true},
    {990, "ExecuteCommande 0+5 0", true},      {991, "ExecuteCommande 0+5 1", true},
    {992, "ExecuteCommande 2+5 0", true},      {993, "ExecuteCommande 2+5 1", true},
    {994, "ExecuteCommande 2+5 1", true},      {998, "ExecuteCommande 29 0", true},
    {999, "ExecuteCommande 29 1", true},       {1000, "ExecuteCommande 6 0", true},
    {1001, "ExecuteCommande 6 1", true},       {1002, "ExecuteCommande 1+6 0", true},
    {1003, "ExecuteCommande 1+6 1", true},     {1004, "ExecuteCommande 0+6 0", true},
    {1005, "ExecuteCommande 0+6 1", true},     {1006, "ExecuteCommande 2+6 0", true},
    {1007, "ExecuteCommande 2+6 1", true},     {1008, "ExecuteCommande 2+6 1", true},
    {1009, "ExecuteCommande 7 0", true},       {1010, "ExecuteCommande 7 1", true},
    {1012, "ExecuteCommande 8 1", true},       {1013, "ExecuteCommande 1+8 1", true},
    {1014, "ExecuteCommande 1+8 1", true},     {1015, "ExecuteCommande 0+8 0", true},
    {1016, "ExecuteCommande 0+8 1", true},     {1017, "ExecuteCommande 2+8 0", true},
    {1018, "ExecuteCommande 2+8 1", true},     {1019, "ExecuteCommande 2+8 1", true},
    {1020, "ExecuteCommande 0+46 0", true},    {1021, "ExecuteCommande 2+46 0", true},
    {1023, "ExecuteCommande 26 1", true},      {1026, "ExecuteCommande 31 0", true},
    {1032, "ExecuteCommande 23 1", true},      {1033, "ExecuteCommande 23 1", true},
    {1034, "ExecuteCommande 24 1", true},      {1041, "ExecuteCommande 34 0", true},
    {1046, "ExecuteCommande 14 0", true},      {1047, "ExecuteCommande 14 1", true},
    {1048, "ExecuteCommande 13 1", true},      {1049, "ExecuteCommande 28 1", true},
    {1068, "ExecuteCommande 48 0", true},      {1069, "ExecuteCommande 47 0", true},
    {1070, "ExecuteCommande 47 0", true},      {1089, "ExecuteCommande 41 0", true},
    {1090, "ExecuteCommande 41 1", true},
};

// Rows that call named operations. Some record several calls: 468 expects
// RetablisBarreNavigationInitiale, ActualiseBarreFavoris 0, then the repaint. Rows 1035 and 1036
// must set MetsDispatchMenu to 1 before their work and back to 0 after it. Row 206 depends on the
// window's language: it holds for the fixture's starting state, and another test covers the
// opposite direction.
std::vector<LigneDispatch> const kOperations = {
    {203, "MetsLangueFenetre 1", true},
    {204, "MetsLangueFenetre 2", true},
    {206, "MetsLangueFenetre 2", true},
    {404, "LanceEditeurInterne 0", true},
    {405, "LanceEditeurInterne 1", true},
    {406, "OuvreDossier", true},
    {407, "Imprime", true},
    {408, "DemandeFermetureApplication", false},
    {409, "FermeFenetre", true},
    {411, "EnregistreDocument", true},
    {412, "EnregistreTousLesDocuments", true},
    {413, "OuvreExclusionDocuments", true},
    {414, "AnnuleOuRetablis 1", true},
    {415, "AnnuleOuRetablis 0", true},
    {416, "Couper", true},
    {417, "Copier", true},
    {418, "Coller", true},
    {419, "AfficheRechercheSelonFocus 0", true},
    {420, "AfficheRechercheSelonFocus 1", true},
    {421, "AfficheRechercheSelonFocus 2", true},
    {422, "SelectionneTout", true},
    {464, "BasculeListeDetections", true},
    {465, "BasculeFavori 0", true},
    {466, "BasculeFavori 1", true},
    {467, "RetireFavoriBarre", true},
    {468, "RetablisBarreNavigationInitiale|ActualiseBarreFavoris 0", true},
    {469, "ConfigureBarreNavigation", true},
    {973, "CopieExplicationInfobulle", true},
    {975, "ClicAnalyseDetaillee", true},
    {976, "BasculeModeReformulation", true},
    {995, "ExecuteCommandeParDefaut 1", true},
    {996, "ExecuteCommandeParDefaut 1", true},
    {1024, "AjouteMotsAuxDictionnaires", true},
    {1025, "AjouteMotsAuxDictionnaires", true},
    {1027, "BasculeMasquerDetectionsIgnorees", true},
    {1029, "BasculeMasquerDetectionsIgnorees", true},
    {1030, "DeploieSelectionDetections 1", true},
    {1031, "DeploieSelectionDetections 0", true},
    {1035, "MetsDispatchMenu 1|EffaceOuvertureParSurvol|BasculeInfobulle 0|MetsDispatchMenu 0", true},
    {1036, "MetsDispatchMenu 1|EffaceOuvertureParSurvol|ExecuteCommande 17 0|MetsDispatchMenu 0", true},
    {1037, "FermeInfobulleEtPropositions", true},
    {1038, "FermeInfobulleEtPropositions", true},
    {1039, "FermeInfobulleEtPropositions", true},
    {1040, "FermeInfobulleEtPropositions", true},
    {1042, "DonneFocusTexte|ExecuteCommande 9 0|EffaceOuvertureParSurvol", true},
    {1043, "DonneFocusTexte|ExecuteCommande 9 1|EffaceOuvertureParSurvol", true},
    {1044, "DonneFocusTexte|ExecuteCommande 10 0|EffaceOuvertureParSurvol", true},
    {1045, "DonneFocusTexte|ExecuteCommande 10 1|EffaceOuvertureParSurvol", true},
    {1050, "MetsFormatTexte 3", true},
    {1051, "MetsFormatTexte 1", true},
    {1052, "MetsFormatTexte 2", true},
    {1053, "MetsFormatTexte 4", true},
    {1054, "MetsFormatTexte 5", true},
    {1055, "MetsEncodageDocumentCourant 0", true},
    {1056, "MetsEncodageDocumentCourant 1", true},
    {1057, "MetsEncodageDocumentCourant 5", true},
    {1058, "MetsEncodageDocumentCourant 6", true},
    {1059, "MetsEncodageDocumentCourant 7", true},
    {1060, "MetsEncodageDocumentCourant 8", true},
    {1061, "MetsEncodageDocumentCourant 2", true},
    {1062, "MetsEncodageDocumentCourant 3", true},
    {1063, "MetsEncodageDocumentCourant 4", true},
    {1064, "SelectionnePrismeTypographie|ExecuteCommande 27 0", true},
    {1065, "SelectionnePrismeTypographie|ExecuteCommande 32 0", true},
    {1066, "AffichePropositionsLexicales", true},
    {1067, "AffichePropositionsSynonymes", true},
    {1071, "EnvoieCourriel", false},
    {1072, "CopieEtFerme", false},
    {1073, "SelectionneVoletVoisin 1", false},
    {1074, "SelectionneVoletVoisin 0", false},
    {1075, "AfficheRechercheLinguistique", false},
};

// Runs a table of rows against one window, so state left by a row is still there for the next. The
// dispatch comes in as a function because Dispatche is protected in the fixture: a lambda written
// inside a test may call it, this free function may not.
void VerifieLignes(DispatchMenus *essai, std::vector<LigneDispatch> const &lignes,
                   std::function<QStringList(int)> const &dispatche)
{
    for (LigneDispatch const &l : lignes) {
        // Row 1042 splits into three calls, and the repaint makes four expected entries. Text
        // without a bar gives a list of one.
        QStringList attendu = QString::fromUtf8(l.attendu).split(QLatin1Char('|'));
        if (l.redessine)
            attendu << QStringLiteral("RedessineTexteCorrige");
        // Compares number, order and text of the calls. EXPECT lets the loop go on after a
        // mismatch, and the identifier printed tells which row failed.
        EXPECT_EQ(dispatche(l.id), attendu) << l.id;
    }
    (void)essai;
}

TEST_F(DispatchMenus, ChaqueIdentifiantDonneSaCommandeEtSonContexte)
{
    // The lambda captures this, so the rows go to the fixture's own window.
    VerifieLignes(this, kCommandes, [this](int id) { return Dispatche(id); });
}

TEST_F(DispatchMenus, ChaqueIdentifiantDonneSonOperation)
{
    VerifieLignes(this, kOperations, [this](int id) { return Dispatche(id); });
}

// In the fixture's window 1032 and 1033 run command 23, as kCommandes says. In a window built with
// true, the same identifiers must show the current document's source instead.
TEST_F(DispatchMenus, RetourAuTexteDansUneFenetreDeDossier)
{
    FenetreMenus multi(true);
    for (int id : {1032, 1033}) {
        // Dispatche works on the fixture's window, so the clearing and the call are written out
        // here for the local one.
        multi.journal.clear();
        multi.menus->PriseActionMenu(id);
        // The parentheses around the list keep the macro from splitting its arguments at the comma
        // inside the braces.
        EXPECT_EQ(multi.journal,
                  (QStringList{QStringLiteral("AfficheCodeSourceDocumentCourant"), QStringLiteral("RedessineTexteCorrige")}))
            << id;
    }
}

TEST_F(DispatchMenus, ChangerLaLangueDepuisLAnglais)
{
    // Entry 206 chooses its target from the current language. The table expects 2 from the
    // starting state; from 2 it must go to 1. Entries 203 and 204 have a fixed target in the
    // table.
    fenetre.cible.langue = 2;
    EXPECT_EQ(Dispatche(206), (QStringList{QStringLiteral("MetsLangueFenetre 1"), QStringLiteral("RedessineTexteCorrige")}));
}

// Three outcomes are told apart: nothing recorded without a tab, nothing recorded for the small
// and negative identifiers, and unknown identifiers passed to TraiteActionApplication with no
// repaint after it.
TEST_F(DispatchMenus, LesGardes)
{
    struct Cas {
        char const *nom;
        bool onglet;
        int id;
        // The whole journal expected, repaint included, so an empty list means the dispatch left
        // no trace at all.
        QStringList attendu;
    };
    // The upper bounds are tried one past the end: filters run from 1091 to 1141, so 1142 is
    // outside, and articles from 2141 to 2190, so 2191 is. 1100 lies within the filter range but
    // has no entry here, because no filter was added.
    std::vector<Cas> const cas = {
        {"no tab, a command", false, 979, {}},
        {"no tab, closing", false, 409, {}},
        {"no tab, a language entry", false, 1083, {}},
        {"identifier 0", true, 0, {}},
        {"identifier 1", true, 1, {}},
        {"identifier 30", true, 30, {}},
        {"negative identifier", true, -5, {}},
        {"unknown identifier", true, 5000, {QStringLiteral("TraiteActionApplication 5000")}},
        {"a filter entry never made", true, 1100, {QStringLiteral("TraiteActionApplication 1100")}},
        {"past the filters", true, 1142, {QStringLiteral("TraiteActionApplication 1142")}},
        {"past the articles", true, 2191, {QStringLiteral("TraiteActionApplication 2191")}},
    };
    for (Cas const &c : cas) {
        // Set for every case, because the cases share one window and the first three run without a
        // tab.
        fenetre.aUnOnglet = c.onglet;
        EXPECT_EQ(Dispatche(c.id), c.attendu) << c.nom;
    }
}

TEST_F(DispatchMenus, LesSousMenusDeLangue)
{
    QAction *anglais = fenetre.barre->DonneAction(1083);
    // TraiteActionApplication is called first even for an identifier that the menus then handle.
    // The command follows, here 35+39, and then the repaint.
    EXPECT_EQ(Dispatche(1083), (QStringList{QStringLiteral("TraiteActionApplication 1083"),
                                             QStringLiteral("ExecuteCommande 35+39 0"),
                                             QStringLiteral("RedessineTexteCorrige")}));
    // No click took place, so the check mark can only come from the dispatch itself.
    EXPECT_TRUE(anglais->isChecked());
    // Data of the wrong type: nothing, not even the check mark.
    QAction *autre = fenetre.barre->DonneAction(1088);
    // A string that looks like a command pair, an invalid variant and a floating-point number.
    // None may be converted into a command: the journal must stop at TraiteActionApplication,
    // without a repaint.
    for (QVariant const &donnee : {QVariant(QStringLiteral("36+40")), QVariant(), QVariant(3.5)}) {
        autre->setData(donnee);
        // Unchecked before the dispatch, so that a mark found afterwards could only have been set
        // by it.
        autre->setChecked(false);
        EXPECT_EQ(Dispatche(1088), QStringList{QStringLiteral("TraiteActionApplication 1088")});
        EXPECT_FALSE(autre->isChecked());
    }
}

TEST_F(DispatchMenus, LesFiltresDeDetectionsSemblablesSontBornesEtRetrouves)
{
    // Sixty filters are more than the range can hold: 1091 to 1141 gives 51 identifiers, so the
    // last nine get no entry. The filter at index i takes 1091 + i, which is why 1095 is "Filtre
    // 4" with key f4.
    for (int i = 0; i < 60; ++i)
        fenetre.cible.filtres.push_back({QStringLiteral("Filtre %1").arg(i), QStringLiteral("f%1").arg(i), true});
    DMenuBar *barre = fenetre.barre;
    // The sub-menu 16 is filled when its parent, menu 14, opens. Without this call the entries
    // checked below would not have been made.
    fenetre.menus->PriseDesactiveActionsAuBesoin(barre->DonneMenu(14));
    // ASSERT stops the test at a missing entry, since entries of this range are dereferenced
    // further down.
    for (int id = 1091; id <= 1141; ++id)
        ASSERT_NE(barre->DonneAction(id), nullptr) << id;
    EXPECT_EQ(barre->DonneAction(1142), nullptr);
    EXPECT_EQ(barre->DonneMenu(16)->actions().size(), 51);
    EXPECT_TRUE(barre->DonneMenu(16)->isEnabled());
    EXPECT_EQ(barre->DonneAction(1095)->text(), QStringLiteral("Filtre 4"));

    EXPECT_EQ(Dispatche(1095), (QStringList{QStringLiteral("TraiteActionApplication 1095"),
                                             QStringLiteral("AfficheFiltreSemblable f4"),
                                             QStringLiteral("RedessineTexteCorrige")}));
    // The list changed after the menu was filled: the entry's filter is gone.
    fenetre.cible.filtres.erase(fenetre.cible.filtres.begin() + 4);
    // With f4 erased, index 4 now holds f5. A dispatch by position would show f5; the entry must
    // look for its own key, find nothing and do nothing.
    EXPECT_EQ(Dispatche(1095), QStringList{QStringLiteral("TraiteActionApplication 1095")});
    // The entry's data or key damaged.
    QAction *entree = barre->DonneAction(1096);
    // Entry 1096 stands for f5, which is still in the list, so the changed key is the sole reason
    // for the dispatch to do nothing.
    entree->setProperty("Filtre", QVariant::fromValue<qlonglong>(0x12345678));
    EXPECT_EQ(Dispatche(1096), QStringList{QStringLiteral("TraiteActionApplication 1096")});
    // The key is restored before the data is damaged, so the second check covers the data alone.
    entree->setProperty("Filtre", QStringLiteral("f5"));
    entree->setData(QStringLiteral("filtre"));
    EXPECT_EQ(Dispatche(1096), QStringList{QStringLiteral("TraiteActionApplication 1096")});
}

// An entry of the filters sub-menu damaged after it was filled is made again
// at the next opening of "&Détections", whatever the damage.
TEST_F(DispatchMenus, UneEntreeDeFiltreAbimeeEstRefaiteALOuvertureSuivante)
{
    // One way to damage an entry. abime receives the live QAction and changes it in place.
    struct Cas {
        char const *nom;
        std::function<void(QAction *)> abime;
    };
    // The second case is the subtle one: f0 has the right type and names an existing filter, but
    // not this entry's. Checking the type alone would let 1092 open the wrong filter. In the
    // third, setting an invalid QVariant removes the dynamic property.
    std::vector<Cas> const cas = {
        {"key of another type", [](QAction *a) { a->setProperty("Filtre", QVariant::fromValue<qlonglong>(7)); }},
        {"key of another filter", [](QAction *a) { a->setProperty("Filtre", QStringLiteral("f0")); }},
        {"key removed", [](QAction *a) { a->setProperty("Filtre", QVariant()); }},
        {"data of another type", [](QAction *a) { a->setData(QStringLiteral("filtre")); }},
    };
    for (int i = 0; i < 3; ++i)
        fenetre.cible.filtres.push_back({QStringLiteral("Filtre %1").arg(i), QStringLiteral("f%1").arg(i), true});
    DMenuBar *barre = fenetre.barre;
    DMenu *detections = barre->DonneMenu(14);
    for (Cas const &c : cas) {
        // The first opening fills the sub-menu or puts it right, so every case starts from a sound
        // entry. The second opening, after the damage, is the one under test.
        fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
        QAction *entree = barre->DonneAction(1092);
        ASSERT_NE(entree, nullptr) << c.nom;
        c.abime(entree);
        fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
        // The pointer must be the same as before the damage, and the sub-menu must still hold
        // three entries, so the repair leaves no duplicate behind.
        EXPECT_EQ(barre->DonneAction(1092), entree) << c.nom;
        EXPECT_EQ(barre->DonneMenu(16)->actions().size(), 3) << c.nom;
        // Three filters start at 1091, so 1092 must lead to f1 again. This shows that both key and
        // data are usable, not merely that the entry exists.
        EXPECT_EQ(Dispatche(1092), (QStringList{QStringLiteral("TraiteActionApplication 1092"),
                                                 QStringLiteral("AfficheFiltreSemblable f1"),
                                                 QStringLiteral("RedessineTexteCorrige")}))
            << c.nom;
    }
}

// With no filter to offer, the sub-menu is not left empty: it shows two disabled entries that
// carry general labels.
TEST_F(DispatchMenus, SansFiltreDeuxEntreesInactives)
{
    DMenuBar *barre = fenetre.barre;
    fenetre.menus->PriseDesactiveActionsAuBesoin(barre->DonneMenu(14));
    QList<QAction *> const entrees = barre->DonneMenu(16)->actions();
    // ASSERT, because the next lines index the list.
    ASSERT_EQ(entrees.size(), 2);
    EXPECT_EQ(entrees[0]->text(), QStringLiteral("Détections de même classe"));
    EXPECT_EQ(entrees[1]->text(), QStringLiteral("Détections de même sous-classe"));
    EXPECT_FALSE(entrees[0]->isEnabled());
    EXPECT_FALSE(entrees[1]->isEnabled());
}

TEST_F(DispatchMenus, LesArticlesDesGuidesSontBornesEtGardentLeursChamps)
{
    // Counting starts at 1, so article i gets identifier 2140 + i and number 100 + i, in French
    // when i is odd and in English when it is even. Identifier 2144 is thus article 104 in
    // English. Fifty-five articles exceed the fifty places from 2141 to 2190.
    for (int i = 1; i <= 55; ++i)
        fenetre.cible.articles.push_back(
            {QStringLiteral("Article « %1 »").arg(i), IdArticle(i % 2 ? eLangue::Francais : eLangue::Anglais, 100 + i)});
    DMenuBar *barre = fenetre.barre;
    DMenu *detections = barre->DonneMenu(14);
    fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
    for (int id = 2141; id <= 2190; ++id)
        ASSERT_NE(barre->DonneAction(id), nullptr) << id;
    EXPECT_EQ(barre->DonneAction(2191), nullptr);
    QList<QAction *> const actions = detections->actions();
    // The article entries sit in the menu itself, not in a sub-menu, and the last one must come
    // directly before entry 1036.
    EXPECT_EQ(actions.indexOf(barre->DonneAction(2190)) + 1, actions.indexOf(barre->DonneAction(1036)));
    EXPECT_EQ(barre->DonneAction(2144)->text(), QStringLiteral("Article « 4 »"));
    // The expected language is written through the enumeration's value, so the test does not rely
    // on a particular number for it.
    EXPECT_EQ(Dispatche(2144),
              (QStringList{QStringLiteral("TraiteActionApplication 2144"),
                           QStringLiteral("OuvreGuidesSurArticle %1 104").arg(static_cast<int>(eLangue::Anglais)),
                           QStringLiteral("RedessineTexteCorrige")}));
    // The next opening with fewer articles drops the others.
    fenetre.cible.articles.resize(2);
    // Two articles remain, so 2141 and 2142 stay and 2143 must be gone. Entries from the longer
    // list may not outlive a new opening.
    fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
    EXPECT_NE(barre->DonneAction(2142), nullptr);
    EXPECT_EQ(barre->DonneAction(2143), nullptr);
    // Damaged data: a string, an article 0.
    barre->DonneAction(2141)->setData(QStringLiteral("1|101"));
    EXPECT_EQ(Dispatche(2141), QStringList{QStringLiteral("TraiteActionApplication 2141")});
    // The data has the proper type this time, an encoded uint, but article number 0 is not
    // accepted. The type check alone would not stop it.
    barre->DonneAction(2142)->setData(QVariant::fromValue<uint>(IdArticle(eLangue::Francais, 0).Encode()));
    EXPECT_EQ(Dispatche(2142), QStringList{QStringLiteral("TraiteActionApplication 2142")});
}

// Entries that carry a prism are tried in both kinds. A rephrasing prism needs the mode switched
// before it is selected; a correction prism is selected without a switch.
TEST_F(DispatchMenus, UnPrismeDeMenuChangeLeModeAuBesoin)
{
    DMenuBar *barre = fenetre.barre;
    int reformulation = 0, correction = 0;
    Filtre const *prismeReformulation = nullptr;
    Filtre const *prismeCorrection = nullptr;
    // Looks for one entry of each kind instead of fixing their identifiers. The search stops once
    // both are found, or after 400 identifiers from 3191.
    for (int id = 3191; id < 3191 + 400 && (!reformulation || !correction); ++id) {
        QAction *a = barre->DonneAction(id);
        if (a == nullptr)
            continue;
        // value gives a null pointer when the data holds another type, hence the null tests below.
        auto const *f = a->data().value<Filtre const *>();
        // The first match of each kind is kept. FiltreStyle is passed over when choosing the
        // correction prism.
        if (f != nullptr && f->EstFiltreDeReformulation() && !reformulation) {
            reformulation = id;
            prismeReformulation = f;
        } else if (f != nullptr && !f->EstFiltreDeReformulation() && f != Prisme::FiltreStyle() && !correction) {
            correction = id;
            prismeCorrection = f;
        }
    }
    // Zero means that none was found. Stopping here also keeps the null prism pointers from being
    // dereferenced below.
    ASSERT_NE(reformulation, 0);
    ASSERT_NE(correction, 0);
    auto const id = [](Filtre const *f) { return QString(UniChaine(f->DonneIdUnique())); };
    // The order matters: BasculeModeReformulation must be recorded before the prism is selected.
    EXPECT_EQ(Dispatche(reformulation),
              (QStringList{QStringLiteral("TraiteActionApplication %1").arg(reformulation),
                           QStringLiteral("BasculeModeReformulation"),
                           QStringLiteral("SelectionnePrismeFavori %1").arg(id(prismeReformulation)),
                           QStringLiteral("RedessineTexteCorrige")}));
    EXPECT_EQ(Dispatche(correction), (QStringList{QStringLiteral("TraiteActionApplication %1").arg(correction),
                                                   QStringLiteral("SelectionnePrismeFavori %1").arg(id(prismeCorrection)),
                                                   QStringLiteral("RedessineTexteCorrige")}));
    // A prism entry whose data is not a prism.
    barre->DonneAction(correction)->setData(QStringLiteral("Correction"));
    // With a string in place of the pointer, neither the mode nor the selection may change, and no
    // repaint follows.
    EXPECT_EQ(Dispatche(correction), QStringList{QStringLiteral("TraiteActionApplication %1").arg(correction)});
}

// ---- Opening menus ----

TEST_F(DispatchMenus, OuvrirDetectionsSelonLesCommandesDisponibles)
{
    DMenuBar *barre = fenetre.barre;
    // Turns a command number into its bit: b(3) is 8, and b(6) | b(0) is 64 + 1 = 65. The 64-bit
    // one is needed because a plain int could not be shifted for command numbers above 31.
    auto const b = [](int n) { return static_cast<eCommandesCorrecteur>(uint64_t(1) << n); };
    // The identifier must have an entry, since the result is dereferenced without a test.
    auto const visible = [barre](int id) { return barre->DonneAction(id)->isVisible(); };
    struct Cas {
        char const *nom;
        eCommandesCorrecteur commandes;
        bool masquees;
        bool reformulation;
        // Pairs of identifier and expected visibility. Entries not listed for a case are not
        // checked.
        std::vector<std::pair<int, bool>> attendu;
    };
    // The bits agree with the commands in kCommandes. With bits 0 and 3 set, 979 (command 0+3)
    // shows, while 977 (command 1+3) stays hidden because bit 1 is missing. Entries 1027 and 1029
    // trade places with ignoreesMasquees, and rephrasing hides both.
    std::vector<Cas> const cas = {
        {"nothing to correct hides the correcting entries", b(6) | b(0), false, false,
         {{979, false}, {977, false}, {1004, true}, {1037, true}, {1036, false}, {1029, true}, {1027, false}}},
        {"correcting this case", b(3) | b(0), true, false,
         {{979, true}, {977, false}, {1004, false}, {1027, true}, {1029, false}}},
        {"nature and function offered hides its closing", b(17), false, false, {{1036, true}, {1037, false}}},
        {"explanation offered", b(15), false, false, {{1035, true}, {1038, false}}},
        {"rephrasing hides both ignored entries", b(3) | b(0), true, true, {{1027, false}, {1029, false}}},
    };
    for (Cas const &c : cas) {
        // Both settings are written for every case before the menus are adjusted, so nothing
        // carries over from the previous case.
        fenetre.cible.ignoreesMasquees = c.masquees;
        fenetre.modeReformulation = c.reformulation;
        fenetre.menus->NoteChangementOnglet();
        fenetre.menus->AjusteMenuEtBoutons(c.commandes);
        // Emptied after the adjustment, so that MetsAJourCommandesPermises, expected below, must
        // come from the opening of the menu itself.
        fenetre.journal.clear();
        fenetre.menus->PriseDesactiveActionsAuBesoin(barre->DonneMenu(14));
        EXPECT_TRUE(fenetre.journal.contains(QStringLiteral("MetsAJourCommandesPermises"))) << c.nom;
        for (auto const &[id, attendu] : c.attendu)
            EXPECT_EQ(visible(id), attendu) << c.nom << " " << id;
    }
}

TEST_F(DispatchMenus, OuvrirEditionMontreLesEtapesDAnnulation)
{
    DMenuBar *barre = fenetre.barre;
    // The test adds the Edit menu and its two entries itself, with labels that contain a mnemonic,
    // to see what the opening makes of them.
    barre->AjouteMenu(4, QStringLiteral("É&dition"));
    barre->AjouteActionAuMenu(4, ElementDeMenu(414, QStringLiteral("&Annuler"), QString(), QKeySequence()));
    barre->AjouteActionAuMenu(4, ElementDeMenu(415, QStringLiteral("&Rétablir"), QString(), QKeySequence()));
    // Only undo is made available. Redo keeps the starting state, which gives the contrast checked
    // at the end.
    fenetre.cible.peutAnnuler = true;
    fenetre.cible.texteAnnulation = QStringLiteral("Correction de « arbers »");
    fenetre.menus->PriseDesactiveActionsAuBesoin(barre->DonneMenu(4));
    // The opening rewrites the label as the verb followed by the step's text, and the mnemonic's
    // ampersand is gone. Redo, with no step to name, keeps the bare verb and is disabled.
    EXPECT_EQ(barre->DonneAction(414)->text(), QStringLiteral("Annuler Correction de « arbers »"));
    EXPECT_TRUE(barre->DonneAction(414)->isEnabled());
    EXPECT_EQ(barre->DonneAction(415)->text(), QStringLiteral("Rétablir"));
    EXPECT_FALSE(barre->DonneAction(415)->isEnabled());
}

TEST_F(DispatchMenus, OuvrirUnMenuSansOngletNeFaitRien)
{
    fenetre.aUnOnglet = false;
    fenetre.journal.clear();
    QAction *corriger = fenetre.barre->DonneAction(979);
    // The earlier visibility is noted because its value does not matter here, only that the
    // opening leaves it unchanged.
    bool const avant = corriger->isVisible();
    fenetre.menus->PriseDesactiveActionsAuBesoin(fenetre.barre->DonneMenu(14));
    EXPECT_TRUE(fenetre.journal.isEmpty());
    EXPECT_EQ(corriger->isVisible(), avant);
    // A null menu must be tolerated. There is nothing to compare: the test passes if the call
    // returns.
    fenetre.menus->PriseDesactiveActionsAuBesoin(nullptr);
}

TEST_F(DispatchMenus, OuvrirCorrecteurSuitLesVoletsVoisins)
{
    DMenuBar *barre = fenetre.barre;
    // The two flags are given opposite values, so that an exchange of the entries would show: 1073
    // follows voletSuivant and 1074 follows voletPrecedent.
    fenetre.cible.voletSuivant = true;
    fenetre.cible.voletPrecedent = false;
    fenetre.menus->PriseDesactiveActionsAuBesoin(barre->DonneMenu(13));
    EXPECT_TRUE(barre->DonneAction(1073)->isEnabled());
    EXPECT_FALSE(barre->DonneAction(1074)->isEnabled());
    EXPECT_EQ(barre->DonneAction(1075)->text(), QStringLiteral("Afficher la recherche linguistique"));
    // No language action from the control bar: both language sub-menus are off.
    EXPECT_FALSE(barre->DonneMenu(19)->isEnabled());
    EXPECT_FALSE(barre->DonneMenu(20)->isEnabled());
}

} // namespace
