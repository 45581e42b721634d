// The rows of the word-family list: groups kept whatever the sort, the filter
// pass and its count, the identity check before a rebuild, the selection of a
// word and the drag data; on hand-made words and on a real family.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>

#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "Quorvel/works/ModeleOuvrageListe.h"
#include "libguikit/views/DTreeView.h"

namespace {

using famille_reelle::Groupes;
using famille_reelle::Mot;

// Fixture that joins a source model, a sort and filter proxy, a view and the object that fills the
// rows. Googletest builds a new one for each test, so rows, filter, sort and selection do not pass
// from one test to the next. The engine alone is shared.
class ModeleOuvrageListe : public testing::Test {
protected:
    // Runs once for the whole suite, before the first SetUp(). The real-family test depends on it
    // and checks the load code itself; the other tests build their words by hand.
    static void SetUpTestSuite() { famille_reelle::Moteur::Demarre(); }
    static void TearDownTestSuite() { famille_reelle::Moteur::Arrete(); }

    void SetUp() override
    {
        // The view sees the rows through the proxy, while the tests also read the model directly.
        // Row numbers of the two differ once a sort or filter is on.
        proxy.setSourceModel(&modele);
        vue.setModel(&proxy);
    }

    void Remplis(CtrlDictionnaires::ListeGroupes const &g)
    {
        // The fixture keeps its own copy of the list, so a test can fill again from it or clear it
        // to drop these references to the words.
        groupes = g;
        lignes.RemplisListe(groupes, police, true);
        // The empty filter runs after the fill because it also settles which separators show. With
        // no filter text the words and the separators between groups are all visible.
        lignes.AppliqueFiltre(UniChaine());
    }

    // The rows as the view shows them: the words, "|" for a separator.
    QStringList Ordre() const
    {
        QStringList ordre;
        for (int r = 0; r < proxy.rowCount(); ++r) {
            QModelIndex const i = proxy.index(r, 0);
            // Separators are tested first because they are shown by a mark and not by an entry. A
            // word row whose entry cannot be read back gives "?", which makes the comparison fail
            // visibly instead of dropping the row.
            if (i.data(roles_ouvrage_liste::kSeparateur).toBool()) {
                ordre << QStringLiteral("|");
                continue;
            }
            auto const entree = EntreeListeOuvrage::DepuisVariant(i.data(roles_ouvrage_liste::kEntree));
            ordre << (entree != nullptr ? QString(entree->DonneTexte()) : QStringLiteral("?"));
        }
        return ordre;
    }

    // The group numbers of the rows as shown, separators included.
    std::vector<int> GroupesAffiches() const
    {
        std::vector<int> g;
        for (int r = 0; r < proxy.rowCount(); ++r) {
            auto const *item =
                dynamic_cast<DStandardItemOuvrageListe const *>(modele.itemFromIndex(proxy.mapToSource(proxy.index(r, 0))));
            g.push_back(item != nullptr ? item->DonneGroupe() : -100);
        }
        return g;
    }

    QFont police{QStringLiteral("DejaVu Sans"), 10};
    DStandardItemModelOuvrageListe modele;
    DFiltreProxyOuvrageListe proxy;
    DTreeView vue;
    // Declared after the model, the proxy and the view because it is given their addresses.
    // Members are destroyed in reverse order, so it goes before the three objects it points to.
    LignesOuvrageListe lignes{&modele, &proxy, &vue};
    CtrlDictionnaires::ListeGroupes groupes;
};

// Data chosen so that a wrong sort key shows. In the first group the categories sorted by their
// text (adj, nom, verbe) would give cadres bâton abat, but their keys a, b, c give abat bâton
// cadres. The numbers 1, 5, 10 sorted as text would put 10 before 5. In the second group both
// categories read "nom", so only the key can order them.
CtrlDictionnaires::ListeGroupes TroisGroupes()
{
    return Groupes({
        {{u"bâton"_qs, u"nom"_qs, u"b"_qs, 5}, {u"abat"_qs, u"verbe"_qs, u"a"_qs, 10}, {u"cadres"_qs, u"adj"_qs, u"c"_qs, 1}},
        {{u"zèle"_qs, u"nom"_qs, u"b"_qs, 3}, {u"été"_qs, u"nom"_qs, u"a"_qs, 7}},
        {{u"mur"_qs, u"nom"_qs, u"a"_qs, 2}},
    });
}

struct CasTri {
    int colonne;
    Qt::SortOrder ordre;
    QStringList attendu;
};

TEST_F(ModeleOuvrageListe, LesGroupesGardentLeurOrdreSousChaqueTri)
{
    Remplis(TroisGroupes());
    // Splits on single spaces, so "|" becomes an element of its own, just as Ordre() returns it.
    auto const L = [](char const *s) { return QString::fromUtf8(s).split(QLatin1Char(' ')); };
    // A descending sort reverses the words inside a group but not the groups, so the comparison
    // has to allow for the direction. Column 2 follows word length: abat 4, bâton 5, cadres 6.
    std::vector<CasTri> const cas = {
        {0, Qt::AscendingOrder, L("abat bâton cadres | été zèle | mur")},
        {0, Qt::DescendingOrder, L("cadres bâton abat | zèle été | mur")},
        {1, Qt::AscendingOrder, L("abat bâton cadres | été zèle | mur")},
        {1, Qt::DescendingOrder, L("cadres bâton abat | zèle été | mur")},
        {2, Qt::AscendingOrder, L("abat bâton cadres | été zèle | mur")},
        {2, Qt::DescendingOrder, L("cadres bâton abat | zèle été | mur")},
        {3, Qt::AscendingOrder, L("cadres bâton abat | zèle été | mur")},
        {3, Qt::DescendingOrder, L("abat bâton cadres | été zèle | mur")},
    };
    for (CasTri const &c : cas) {
        vue.sortByColumn(c.colonne, c.ordre);
        EXPECT_EQ(Ordre(), c.attendu) << "column " << c.colonne << " order " << c.ordre;
        // The source model sorted by the same items keeps the groups too.
        modele.sort(c.colonne, c.ordre);
        EXPECT_EQ(Ordre(), c.attendu) << "source sort, column " << c.colonne;
    }
}

TEST_F(ModeleOuvrageListe, UneFamilleReelleGardeSesGroupes)
{
    ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
    CtrlDictionnaires::ListeGroupes const reelle = famille_reelle::Moteur::MotsReels(1, 60);
    // Two groups are the least that give a separator; the guard also keeps the size minus one
    // below from wrapping on an empty list.
    ASSERT_GE(reelle.size(), 2U) << "the staged French module gave too few words";
    Remplis(reelle);
    std::size_t mots = 0;
    for (auto const &g : reelle)
        mots += g.size();
    // One separator stands between neighbouring groups: three groups holding six words would make
    // 6 + 3 - 1 = 8 rows.
    ASSERT_EQ(static_cast<std::size_t>(proxy.rowCount()), mots + reelle.size() - 1);
    for (int colonne : {0, 1, 2, 3}) {
        for (Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            vue.sortByColumn(colonne, ordre);
            std::vector<int> const g = GroupesAffiches();
            // Equal neighbours are allowed, so this checks only that no row leaves its group, not
            // the order of the words inside it.
            EXPECT_TRUE(std::is_sorted(g.begin(), g.end())) << "column " << colonne;
        }
    }
    // Each row's sort text is the engine's sort form of its word.
    for (LigneOuvrageListe const &l : lignes.DonneLignes()) {
        // Lines without a word or without an engine result have no sort form to compare.
        if (l.mot == nullptr || l.mot->motResultat == nullptr)
            continue;
        UniChaine const tri = l.mot->motResultat->ChaineMotPourTri();
        // When the engine gives an empty sort form, the word itself is expected as the sort text.
        EXPECT_EQ(l.items[0]->DonneTexteTri(), tri.EstVide() ? QString(l.mot->mot) : QString(tri));
    }
}

TEST_F(ModeleOuvrageListe, ComparaisonsDansUnGroupe)
{
    QTreeView *v = &vue;
    struct Cas {
        char const *nom;
        // Factories, so that each case makes fresh items. No model adopts them, and the
        // unique_ptrs in the loop delete them.
        std::function<DStandardItemOuvrageListe *()> a;
        std::function<DStandardItemOuvrageListe *()> b;
        // Both directions are tested, since false both ways means a tie. That is what is expected
        // for equal keys and when one number is zero or negative.
        bool aAvantB;
        bool bAvantA;
    };
    QFont const f;
    // In the last case é counts as e, so t against u decides and été comes first. By code point é
    // would come after e and reverse the result.
    std::vector<Cas> const cas = {
        {"equal sort keys", [&] { return new DStandardItemOuvrageListe(u"nom"_qs, u"k"_qs, f, v); },
         [&] { return new DStandardItemOuvrageListe(u"nom"_qs, u"k"_qs, f, v); }, false, false},
        {"0 and a positive number", [&] { return new DStandardItemOuvrageListe(0, f, v); },
         [&] { return new DStandardItemOuvrageListe(3, f, v); }, false, false},
        {"a negative number", [&] { return new DStandardItemOuvrageListe(-4, f, v); },
         [&] { return new DStandardItemOuvrageListe(3, f, v); }, false, false},
        {"1 and INT_MAX", [&] { return new DStandardItemOuvrageListe(1, f, v); },
         [&] { return new DStandardItemOuvrageListe(INT_MAX, f, v); }, true, false},
        {"accents in the collation", [&] { return new DStandardItemOuvrageListe(u"été"_qs, f, v); },
         [&] { return new DStandardItemOuvrageListe(u"eu"_qs, f, v); }, true, false},
    };
    for (Cas const &c : cas) {
        std::unique_ptr<DStandardItemOuvrageListe> a(c.a());
        std::unique_ptr<DStandardItemOuvrageListe> b(c.b());
        EXPECT_EQ(*a < *b, c.aAvantB) << c.nom;
        EXPECT_EQ(*b < *a, c.bAvantA) << c.nom;
    }
    QStandardItem autre(u"x"_qs);
    DStandardItemOuvrageListe item(u"a"_qs, f, v);
    // Against an item of another class the comparison answers false.
    EXPECT_FALSE(item < autre);
}

TEST_F(ModeleOuvrageListe, LeFiltreNeGardeQueLesSeparateursEntreDeuxGroupesTrouves)
{
    Remplis(Groupes({{{u"chat"_qs}, {u"chaton"_qs}}, {{u"chien"_qs}}, {{u"Chatière"_qs}}}));
    // The result counts words only: three are found while four rows show, the fourth being a
    // separator. Chatière is found despite its capital.
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"chat"_qs)), 3);
    EXPECT_EQ(Ordre(), QStringList({u"chat"_qs, u"chaton"_qs, u"|"_qs, u"Chatière"_qs}));
    // The separator shown is the one between B and C.
    EXPECT_EQ(GroupesAffiches(), std::vector<int>({0, 0, 3, 4}));
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine()), 4);
    // Four words and two separators: the empty filter brings back what the previous one hid.
    EXPECT_EQ(Ordre().size(), 6);
}

// The separators hold the filter they let through and "---" before any filter:
// counting them made "-" report the separators as results, and a narrower
// filter after a wider one counted the separators it had opened.
TEST_F(ModeleOuvrageListe, LesSeparateursNeComptentJamais)
{
    Remplis(Groupes({{{u"chat"_qs}}, {{u"chien"_qs}}, {{u"cheval"_qs}}, {{u"bœuf"_qs}}}));
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"-"_qs)), 0);
    EXPECT_TRUE(Ordre().isEmpty());
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"ch"_qs)), 3);
    EXPECT_EQ(Ordre().count(u"|"_qs), 2);
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"c"_qs)), 3);
    // The text may stand anywhere in the word: "he" is inside cheval but not chien, where an i
    // comes between. One group is left, so no separator shows.
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"he"_qs)), 1);
    EXPECT_EQ(Ordre(), QStringList({u"cheval"_qs}));
}

TEST_F(ModeleOuvrageListe, ClesDeFiltre)
{
    // The words mix straight and curly apostrophes, a ligature and a capital accent. The typed
    // text and the words must therefore be reduced to the same form to meet.
    Remplis(Groupes({{{u"aujourd'hui"_qs}, {u"prud’homme"_qs}, {u"œuvre"_qs}, {u"Été"_qs}}}));
    struct Cas {
        QString tape;
        QStringList attendu;
    };
    // The three blanks must not be trimmed to an empty key, since an empty filter would show all
    // four words instead of none.
    std::vector<Cas> const cas = {
        {u"aujourd’h"_qs, {u"aujourd'hui"_qs}},
        {u"prud'h"_qs, {u"prud’homme"_qs}},
        {u"d’"_qs, {u"aujourd'hui"_qs, u"prud’homme"_qs}},
        {u"’"_qs, {u"aujourd'hui"_qs, u"prud’homme"_qs}},
        {u"dʼh"_qs, {u"aujourd'hui"_qs, u"prud’homme"_qs}},
        {u"oeuv"_qs, {u"œuvre"_qs}},
        {u"œuv"_qs, {u"œuvre"_qs}},
        {u"é"_qs, {u"Été"_qs}},
        {u"   "_qs, {}},
        {QString(10000, QLatin1Char('a')), {}},
    };
    for (Cas const &c : cas) {
        // The typed text goes through CleFiltre() first; AppliqueFiltre() receives the finished
        // key.
        int const n = lignes.AppliqueFiltre(LignesOuvrageListe::CleFiltre(UniChaine(c.tape)));
        EXPECT_EQ(Ordre(), c.attendu) << c.tape.left(20).toStdString();
        EXPECT_EQ(n, c.attendu.size()) << c.tape.left(20).toStdString();
    }
    // A single group has no separator; its filter pass changes none.
    EXPECT_EQ(proxy.rowCount(), 0);
    // The last case matches nothing, yet the source keeps its four rows: filtering hides rows and
    // does not remove them.
    EXPECT_EQ(modele.rowCount(), 4);
}

TEST_F(ModeleOuvrageListe, ListeAChangeCompareLesMotsParIdentite)
{
    CtrlDictionnaires::ListeGroupes g = TroisGroupes();
    // The calls depend on one another: ListeAChange() remembers the list it was last given, so the
    // same list answers true once and then false. A null list counts as a change.
    EXPECT_TRUE(lignes.ListeAChange(nullptr));
    EXPECT_TRUE(lignes.ListeAChange(&g));
    EXPECT_FALSE(lignes.ListeAChange(&g));
    // The copy refers to the same words, so after the swap only their order differs, and that is
    // enough to count as a change.
    CtrlDictionnaires::ListeGroupes autreOrdre = g;
    std::swap(autreOrdre[0][0], autreOrdre[0][1]);
    EXPECT_TRUE(lignes.ListeAChange(&autreOrdre));
    EXPECT_FALSE(lignes.ListeAChange(&autreOrdre));
    // The same words made again are other results.
    CtrlDictionnaires::ListeGroupes const copies = TroisGroupes();
    EXPECT_TRUE(lignes.ListeAChange(&copies));
    EXPECT_TRUE(lignes.ListeAChange(nullptr));
}

TEST_F(ModeleOuvrageListe, SelectionneMotAjouteLaPremiereLigneDuMot)
{
    // The last value is the word's number. b and b2 share 12, and b comes first both in the source
    // and in the descending view.
    Remplis(Groupes({{{u"a"_qs, {}, {}, 0, 11}, {u"b"_qs, {}, {}, 0, 12}}, {{u"b2"_qs, {}, {}, 0, 12}}}));
    vue.sortByColumn(0, Qt::DescendingOrder);
    // An unknown number returns false and leaves the selection empty.
    EXPECT_FALSE(lignes.SelectionneMot(99));
    EXPECT_TRUE(vue.selectionModel()->selectedRows().isEmpty());
    ASSERT_TRUE(lignes.SelectionneMot(12));
    QModelIndexList const choisies = vue.selectionModel()->selectedRows();
    ASSERT_EQ(choisies.size(), 1);
    auto const entree = EntreeListeOuvrage::DepuisVariant(choisies[0].data(roles_ouvrage_liste::kEntree));
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(QString(entree->DonneTexte()), u"b"_qs);
    // The current index does not move.
    EXPECT_FALSE(vue.selectionModel()->currentIndex().isValid());
}

TEST_F(ModeleOuvrageListe, DonneesDeGlisser)
{
    Remplis(Groupes({{{u"maison"_qs, u"nom"_qs}, {u"a<b> & c"_qs}}}));
    // The caller owns the object mimeData() returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> d(modele.mimeData({modele.index(0, 0), modele.index(0, 1)}));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text(), u"maison"_qs);
    EXPECT_EQ(d->html(), u"maison"_qs);
    std::unique_ptr<QMimeData> marque(modele.mimeData({modele.index(1, 0)}));
    ASSERT_NE(marque, nullptr);
    EXPECT_EQ(marque->text(), u"a<b> & c"_qs);
    // The HTML form is escaped while the plain text keeps the characters as they are.
    EXPECT_EQ(marque->html(), u"a&lt;b&gt; &amp; c"_qs);
    // A cell with its own text gives it first.
    std::unique_ptr<QMimeData> categorie(modele.mimeData({modele.index(0, 1), modele.index(0, 0)}));
    EXPECT_EQ(categorie->text(), u"nom"_qs);
    EXPECT_EQ(modele.mimeData({}), nullptr);
}

TEST_F(ModeleOuvrageListe, LesLignesPortentLeursRoles)
{
    Remplis(Groupes({{{u"mot"_qs, u"nom"_qs, u"n"_qs, 4, 1, false, true}, {u"suppl"_qs, {}, {}, 0, 2, true}}, {}}));
    QStandardItem const *gras = modele.item(0, 0);
    EXPECT_TRUE(gras->font().bold());
    for (int c = 1; c < 5; ++c)
        EXPECT_TRUE(modele.item(0, c)->font().bold()) << c;
    EXPECT_FALSE(modele.item(1, 0)->font().bold());
    // Column 2 shows the length of "mot", which is 3, and column 3 the number given with the word,
    // 4.
    EXPECT_EQ(modele.item(0, 2)->text(), u"3"_qs);
    EXPECT_EQ(modele.item(0, 3)->text(), u"4"_qs);
    EXPECT_TRUE(modele.item(1, 0)->data(roles_ouvrage_liste::kSuppletif).toBool());
    auto const entree = EntreeListeOuvrage::DepuisVariant(modele.item(1, 0)->data(roles_ouvrage_liste::kEntree));
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->EstSuppletif());
    // The empty second group still gets its separator (after group 0).
    EXPECT_TRUE(modele.item(2, 0)->data(roles_ouvrage_liste::kSeparateur).toBool());
    // A disabled row cannot be selected by the user, which keeps separators out of the selection.
    EXPECT_FALSE(modele.item(2, 0)->isEnabled());
    // Outside the family work the flag is not read.
    lignes.RemplisListe(groupes, police, false);
    EXPECT_FALSE(modele.item(1, 0)->data(roles_ouvrage_liste::kSuppletif).toBool());
}

TEST_F(ModeleOuvrageListe, UneEntreeGlisseeSurvitALaListe)
{
    std::shared_ptr<EntreeListeOuvrage> gardee;
    {
        Remplis(Groupes({{{u"reste"_qs, {}, {}, 0, 5}}}));
        gardee = EntreeListeOuvrage::DepuisVariant(modele.item(0, 0)->data(roles_ouvrage_liste::kEntree));
        // Drops the fixture's list and then the rows, so what is read below can only live through
        // the entry kept above.
        groupes.clear();
        lignes.VideLignes();
    }
    ASSERT_NE(gardee, nullptr);
    EXPECT_EQ(QString(gardee->DonneTexte()), u"reste"_qs);
    // The entry has to keep the word's result alive as well as its text; its number is still 5.
    ASSERT_NE(gardee->DonneMotResultat(), nullptr);
    EXPECT_EQ(gardee->DonneMotResultat()->NoMot(), 5);
}

TEST_F(ModeleOuvrageListe, GroupesDifficiles)
{
    std::vector<Mot> beaucoup;
    for (int i = 0; i < 10000; ++i)
        beaucoup.push_back({QStringLiteral("m%1").arg(i), {}, {}, i % 3 == 0 ? INT_MAX : -i, i});
    std::vector<Mot> etranges = {
        {u"<b>gras</b>"_qs, u"&amp;"_qs},
        {QString(1000, QChar(0x00E9))},
        {QStringLiteral("a\x01\tb\n")},
        {u"sans"_qs, {}, {}, 0, 0, false, false, true},
        {u"trié"_qs, {}, {}, 0, 0, false, false, false, u"TRIE"_qs},
        {QString()},
    };
    Remplis(Groupes({beaucoup, etranges}));
    // The two groups' words plus the one separator between them; the empty word gets a row too.
    EXPECT_EQ(modele.rowCount(), 10000 + 1 + 6);
    for (int colonne : {0, 1, 2, 3}) {
        vue.sortByColumn(colonne, Qt::DescendingOrder);
        std::vector<int> const g = GroupesAffiches();
        EXPECT_TRUE(std::is_sorted(g.begin(), g.end())) << colonne;
    }
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"m9999"_qs)), 1);
    // Markup in a word is plain text to the filter, so "gras" is found inside its tags.
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"gras"_qs)), 1);
    // A group null in the middle, empty groups and no group at all.
    CtrlDictionnaires::ListeGroupes avecNul = Groupes({{{u"x"_qs}}, {}, {}});
    avecNul[1].push_back(nullptr);
    lignes.RemplisListe(avecNul, police, true);
    // One row for x and two separators for three groups; the null word adds no row.
    EXPECT_EQ(modele.rowCount(), 3);
    lignes.RemplisListe({}, police, true);
    EXPECT_EQ(modele.rowCount(), 0);
    // After an empty fill the filter finds nothing, even for a word the previous list held.
    EXPECT_EQ(lignes.AppliqueFiltre(UniChaine(u"x"_qs)), 0);
}

} // namespace
