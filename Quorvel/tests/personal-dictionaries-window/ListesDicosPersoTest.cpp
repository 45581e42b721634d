// The two lists of the personal dictionaries window as a user meets them: the
// real Qt views hosted by the recording window over the real controller, the
// real documents and managers on files of a temporary user folder and the
// engine on the staged modules, driven offscreen with QTest: a dictionary
// clicked shows its words sorted, the filter and the sort swap rows without a
// rebuild, typing finds a word, F2 renames in place, files dropped from
// outside are added or refused, words dragged onto another dictionary move
// (their rules following them) or are copied, and Delete deletes them. Beside
// them, the pieces on their own: the natural order of names, the word models
// under QAbstractItemModelTester, and the builder thread.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QDrag>
#include <QTimer>
#include <QWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/ModeleMots.h"
#include "Quorvel/personal-dictionaries-window/OrdreNaturel.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/FenDicoPersoEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using namespace CstFenetreDicoPerso;
using soutien_quorvel::FenDicoPersoEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;
namespace Tx = textes_fen_dico_perso;

std::string U8(UniChaine const &t) { return to_string(t); }
QString Q(UniChaine const &t) { return QString(t); }

// Lets queued work run until the condition holds, or the time is up.
bool Attends(std::function<bool()> const &condition, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// ---- The natural order ----

TEST(OrdreNaturel, CasNommes)
{
    struct Cas {
        char16_t const *a;
        char16_t const *b;
        int attendu;
    };
    Cas const cas[] = {
        {u"Liste 9", u"Liste 10", -1},
        {u"Liste", u"Liste 1", -1},
        {u"x1b", u"x10", -1},
        {u"x10", u"x1b", 1},
        {u"a01", u"a1", -1},            // equal as numbers: the code units decide
        {u"a001", u"a2", -1},
        {u"n99999999999999999999999", u"n100000000000000000000000", -1},  // beyond 64 bits
        {u"n18446744073709551616", u"n18446744073709551615", 1},
        {u"", u"", 0},
        {u"", u"0", -1},
        {u"abc", u"abc", 0},
        {u"a 1", u"a 2", -1},
        {u"a 2", u"a 10", -1},
        {u"a1", u"ab", -1},
    };
    for (Cas const &c : cas) {
        int const r = CompareNaturel(std::u16string_view(c.a), std::u16string_view(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.attendu) << QString::fromStdU16String(c.a).toStdString() << " / "
                                                << QString::fromStdU16String(c.b).toStdString();
        int const inverse = CompareNaturel(std::u16string_view(c.b), std::u16string_view(c.a));
        EXPECT_EQ((inverse > 0) - (inverse < 0), -c.attendu);
    }
}

// A strict weak order on arbitrary strings of digits, letters, blanks and
// U+0000: irreflexive, antisymmetric, transitive, equivalence only for equal
// strings. The fuzz harness does the same on arbitrary bytes.
TEST(OrdreNaturel, OrdreTotalSurDesTriplets)
{
    std::mt19937 alea(12345);
    std::u16string const alphabet = u"0012349abxyz \u0000\u00e9Z9";
    auto tire = [&] {
        std::u16string s;
        int const n = static_cast<int>(alea() % 7);
        for (int i = 0; i < n; ++i)
            s += alphabet[alea() % alphabet.size()];
        return s;
    };
    auto avant = [](std::u16string const &a, std::u16string const &b) {
        return CompareNaturel(std::u16string_view(a), std::u16string_view(b)) < 0;
    };
    for (int i = 0; i < 20000; ++i) {
        std::u16string const a = tire(), b = tire(), c = tire();
        ASSERT_FALSE(avant(a, a));
        ASSERT_FALSE(avant(a, b) && avant(b, a));
        if (avant(a, b) && avant(b, c)) {
            ASSERT_TRUE(avant(a, c));
        }
        ASSERT_EQ(CompareNaturel(std::u16string_view(a), std::u16string_view(b)) == 0, a == b);
    }
}

// ---- The word models on their own ----

// Items of a rule list made by hand would need the engine; the models only
// read immutable items, so a small subclass stands in for them.
class ItemEssai : public ItemMot {
public:
    ItemEssai(uint32_t no, char16_t const *texte, uint32_t masque, char const *categ = "n", unsigned char e = 0)
    {
        nouveau = false;
        noMot = no;
        forme = nbk::ChaineN(UniChaine(texte));
        masqueLangue = masque;
        categAbregee = nbk::ChaineN(UniChaine(categ, UniChaine::kCodageUTF8));
        identDico = nbk::ChaineN(UniChaine(u"dico-essai"));
        etat = e;
        dansLanguesDisponibles = true;
        horsLanguesDisponibles = false;
    }
};

std::shared_ptr<ItemMot> Essai(uint32_t no, char16_t const *texte, uint32_t masque, char const *categ = "n",
                               unsigned char etat = 0)
{
    return std::make_shared<ItemEssai>(no, texte, masque, categ, etat);
}

QStringList Colonne(QAbstractItemModel const &m, int colonne, int role = Qt::DisplayRole)
{
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r)
        l << m.index(r, colonne).data(role).toString();
    return l;
}

TEST(ModeleMots, ClesDeTriParColonne)
{
    auto const item = Essai(7, u"Éclair<b>", 2, "Nf", 1);
    EXPECT_EQ(DonneCleTri(*item, 0, false), QStringLiteral("4:") + Q(item->DonneCleTri()));
    EXPECT_EQ(DonneCleTri(*item, 1, false), Q(item->DonneCleTri()));
    EXPECT_EQ(DonneCleTri(*item, 2, false), QStringLiteral("nf"));
    EXPECT_EQ(DonneCleTri(*item, 3, true), QStringLiteral("0"));
    EXPECT_EQ(DonneCleTri(*item, 3, false), QStringLiteral("1"));
    EXPECT_EQ(DonneCleTri(*item, 4, false), QStringLiteral("fr"));
    EXPECT_TRUE(DonneCleTri(*item, 5, false).isNull());
    // The row's formatted text escapes the markup of the word.
    ContexteLignesMots const contexte;
    QList<QStandardItem *> const ligne = CreeLigneMot(*item, contexte);
    EXPECT_FALSE(ligne[1]->data(kRoleTexteFormate).toString().contains(QStringLiteral("<b>")));
    EXPECT_TRUE(ligne[1]->data(kRoleTexteFormate).toString().contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_EQ(ligne[0]->data(kRoleNoMot).toUInt(), 7u);
    qDeleteAll(ligne);
}

// One build feeds the three models; each keeps its language's rows and the
// rows of no single language; the tester watches every update kind.
TEST(ModeleMots, ConstructionEtMisesAJourSousLeTesteur)
{
    std::vector<std::unique_ptr<DModelMots>> modeles;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testeurs;
    for (int type = 0; type < 3; ++type) {
        modeles.push_back(std::make_unique<DModelMots>(type));
        testeurs.push_back(std::make_unique<QAbstractItemModelTester>(
            modeles.back().get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    FilCreationModelMots fil;
    std::shared_ptr<LivraisonMots> recue;
    QObject::connect(&fil, &FilCreationModelMots::SignalAjouterMots, qApp,
                     [&](std::shared_ptr<LivraisonMots> l) { recue = std::move(l); }, Qt::QueuedConnection);
    FilCreationModelMots::Items const items{Essai(1, u"zèbre", 2), Essai(2, u"apple", 4), Essai(3, u"bilingue", 6),
                                            Essai(4, u"Arbre", 2), Essai(5, u"ctrl\u0001x", 2)};
    for (auto const &m : modeles)
        m->MetsEnConstruction(1);
    fil.Relance(items, 1, false, 1, {});
    ASSERT_TRUE(Attends([&] { return recue != nullptr; }));
    // A delivery of another generation is dropped.
    for (auto const &m : modeles)
        m->PrendsLivraison(recue, m->DonneTypeLangue() == 0);
    ASSERT_TRUE(Attends([&] {
        return std::none_of(modeles.begin(), modeles.end(), [](auto const &m) { return m->EstEnConstruction(); });
    }));
    EXPECT_EQ(modeles[0]->rowCount(), 5);
    EXPECT_EQ(Colonne(*modeles[1], 1),
              (QStringList{QStringLiteral("Arbre"), QStringLiteral("bilingue"), QString::fromStdU16String(u"ctrl\u0001x"),
                           QString::fromUtf8("zèbre")}));
    EXPECT_EQ(Colonne(*modeles[2], 1), (QStringList{QStringLiteral("apple"), QStringLiteral("bilingue")}));

    ContexteLignesMots const contexte;
    // Added: a French word goes to the French and all models only.
    for (auto const &m : modeles)
        m->AppliqueItem(Essai(6, u"flonflon", 2), eAjout, false, contexte);
    EXPECT_EQ(modeles[0]->rowCount(), 6);
    EXPECT_EQ(modeles[1]->rowCount(), 5);
    EXPECT_EQ(modeles[2]->rowCount(), 2);
    // Added again: its row is refilled, not doubled.
    for (auto const &m : modeles)
        m->AppliqueItem(Essai(6, u"flonflons", 2), eAjout, false, contexte);
    EXPECT_EQ(modeles[0]->rowCount(), 6);
    EXPECT_EQ(modeles[0]->index(modeles[0]->TrouveLigne(6), 1).data().toString(), QStringLiteral("flonflons"));
    // Modified into English: it leaves the French model, unless forced (a
    // selected row stays where it is shown).
    modeles[1]->AppliqueItem(Essai(6, u"flonflons", 4), eModification, false, contexte);
    EXPECT_EQ(modeles[1]->TrouveLigne(6), -1);
    modeles[2]->AppliqueItem(Essai(1, u"zebra", 4), eModification, true, contexte);
    EXPECT_GE(modeles[2]->TrouveLigne(1), 0) << "a forced item is kept even outside the model's language";
    // Removed.
    for (auto const &m : modeles)
        m->AppliqueItem(Essai(2, u"apple", 4), eSuppression, true, contexte);
    EXPECT_EQ(modeles[0]->TrouveLigne(2), -1);
    EXPECT_EQ(modeles[2]->TrouveLigne(2), -1);
    // Sorting by the sort role agrees with the builder's order.
    modeles[0]->sort(1, Qt::DescendingOrder);
    QStringList const desc = Colonne(*modeles[0], 1, kRoleCleTri);
    QStringList asc = desc;
    std::sort(asc.begin(), asc.end());
    std::reverse(asc.begin(), asc.end());
    EXPECT_EQ(desc, asc);
    // An empty build empties every model.
    recue.reset();
    for (auto const &m : modeles)
        m->MetsEnConstruction(2);
    fil.Relance({}, 1, false, 2, {});
    ASSERT_TRUE(Attends([&] { return recue != nullptr; }));
    for (auto const &m : modeles) {
        m->PrendsLivraison(recue, true);
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_TRUE(m->DonneIdentifiant().EstVide());
    }
}

// A sorted model takes one word added or changed at its place instead of
// sorting every row again; the order is the one a full sort gives, in both
// directions, equal keys included, under the tester.
TEST(ModeleMots, UnMotAjouteOuChangeGardeLOrdreSansTri)
{
    for (bool const descendant : {false, true}) {
        SCOPED_TRACE(descendant ? "descending" : "ascending");
        DModelMots modele(0);
        QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ContexteLignesMots const contexte;
        uint32_t no = 1;
        for (char16_t const *t : {u"merle", u"alouette", u"pinson", u"grive", u"merle", u"corbeau"})
            modele.AppliqueItem(Essai(no++, t, 2), eAjout, false, contexte);
        Qt::SortOrder const ordre = descendant ? Qt::DescendingOrder : Qt::AscendingOrder;
        modele.sort(1, ordre);
        modele.NoteTri(1, descendant);
        // The order a full sort gives the same rows.
        auto const attendu = [&] {
            DModelMots temoin(0);
            for (int r = 0; r < modele.rowCount(); ++r)
                temoin.AppliqueItem(Essai(modele.index(r, 0).data(kRoleNoMot).toUInt(),
                                          reinterpret_cast<char16_t const *>(modele.index(r, 1).data().toString().utf16()), 2),
                                    eAjout, false, contexte);
            temoin.sort(1, ordre);
            return Colonne(temoin, 1);
        };
        struct Cas {
            char const *nom;
            uint32_t no;
            char16_t const *texte;
            eActionActualisationListe action;
        };
        Cas const cas[] = {
            {"a word added in the middle", 20, u"hirondelle", eAjout},
            {"a word added first", 21, u"aaa", eAjout},
            {"a word added last", 22, u"zzz", eAjout},
            {"a key equal to another", 23, u"merle", eAjout},
            {"a word renamed to the other end", 2, u"zzzz", eModification},
            {"a word renamed, staying in place", 3, u"pinsons", eModification},
        };
        for (Cas const &c : cas) {
            SCOPED_TRACE(c.nom);
            modele.AppliqueItem(Essai(c.no, c.texte, 2), c.action, false, contexte);
            EXPECT_TRUE(modele.EstTrieSelon(1, descendant)) << "the model had to be sorted again";
            EXPECT_EQ(Colonne(modele, 1), attendu());
            EXPECT_GE(modele.TrouveLigne(c.no), 0);
        }
    }
}

// Batches of changes: rows looked up once, removals in runs from the bottom,
// a forced word kept outside its language, under the tester.
TEST(ModeleMots, ChangementsEnLot)
{
    DModelMots francais(1);
    QAbstractItemModelTester testeur(&francais, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ContexteLignesMots const contexte;
    std::vector<std::shared_ptr<ItemMot>> items;
    for (uint32_t i = 1; i <= 30; ++i)
        items.push_back(Essai(i, u"mot", 2));
    francais.AppliqueItems(items, eAjout, {}, contexte);
    ASSERT_EQ(francais.rowCount(), 30);
    std::vector<std::shared_ptr<ItemMot>> retires;
    for (uint32_t i : {1u, 2u, 3u, 10u, 20u, 21u, 29u, 30u, 15u})
        retires.push_back(Essai(i, u"mot", 2));
    francais.AppliqueItems(retires, eSuppression, {}, contexte);
    EXPECT_EQ(francais.rowCount(), 21);
    for (auto const &r : retires)
        EXPECT_EQ(francais.TrouveLigne(r->DonneNoMot()), -1);
    EXPECT_GE(francais.TrouveLigne(4), 0);
    // Into English: out of the French model, unless forced.
    std::vector<std::shared_ptr<ItemMot>> anglais;
    for (uint32_t i = 4; i <= 9; ++i)
        anglais.push_back(Essai(i, u"word", 4));
    anglais.push_back(Essai(11, u"word", 4));
    anglais.push_back(Essai(12, u"word", 4));
    francais.AppliqueItems(anglais, eModification, {5u}, contexte);
    EXPECT_EQ(francais.TrouveLigne(4), -1);
    EXPECT_GE(francais.TrouveLigne(5), 0);
    EXPECT_EQ(francais.rowCount(), 21 - 7);
}

// A build superseded while it runs: the thread is stopped and joined, its
// rows never reach the models, and the new one's do.
TEST(ModeleMots, RelanceEtDestructionPendantUneConstruction)
{
    FilCreationModelMots::Items items;
    for (uint32_t i = 1; i <= 60000; ++i)
        items.push_back(Essai(i, u"mot", (i % 3) ? 2 : 4));
    DModelMots modele(0);
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<uint64_t> generations;
    {
        FilCreationModelMots fil;
        QObject::connect(&fil, &FilCreationModelMots::SignalAjouterMots, &modele,
                         [&](std::shared_ptr<LivraisonMots> l) {
                             generations.push_back(l->generation);
                             modele.PrendsLivraison(l, true);
                         },
                         Qt::QueuedConnection);
        modele.MetsEnConstruction(1);
        fil.Relance(items, 0, true, 1, {});
        modele.MetsEnConstruction(2);
        fil.Relance(FilCreationModelMots::Items(items.begin(), items.begin() + 10), 1, false, 2, {});
        ASSERT_TRUE(Attends([&] { return !modele.EstEnConstruction(); }));
        EXPECT_EQ(modele.rowCount(), 10);
        // A third one left running when the builder goes.
        modele.MetsEnConstruction(3);
        fil.Relance(items, 1, false, 3, {});
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(modele.rowCount(), 10);
    EXPECT_TRUE(std::find(generations.begin(), generations.end(), 2u) != generations.end());
}

// A large build, sorted in slices on several threads: the rows are those of
// one stable sort on the key, equal keys in the items' own order (here their
// word numbers), in both directions and on every column.
TEST(ModeleMots, UnGrandTriReparti)
{
    FilCreationModelMots::Items items;
    std::mt19937 alea(7);
    std::vector<uint32_t> numeros(40000);
    for (uint32_t i = 0; i < numeros.size(); ++i)
        numeros[i] = i + 1;
    std::shuffle(numeros.begin(), numeros.end(), alea);
    std::u16string const formes[] = {u"mot", u"Mot", u"arbre", u"zèbre", u"", u"b"};
    char const *const categs[] = {"n", "adj", "v"};
    for (uint32_t i = 0; i < numeros.size(); ++i)
        items.push_back(Essai(numeros[i], formes[i % 6].c_str(), (i % 5) ? 2 : 6, categs[i % 3], (i % 7) ? 0 : 1));
    FilCreationModelMots fil;
    DModelMots modele(0);
    QObject::connect(&fil, &FilCreationModelMots::SignalAjouterMots, &modele,
                     [&](std::shared_ptr<LivraisonMots> l) { modele.PrendsLivraison(l, true); }, Qt::QueuedConnection);
    uint64_t generation = 0;
    for (int colonne : {0, 1, 2, 4})
        for (bool const descendant : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << colonne << (descendant ? " descending" : " ascending"));
            modele.MetsEnConstruction(++generation);
            fil.Relance(items, colonne, descendant, generation, {});
            ASSERT_TRUE(Attends([&] { return !modele.EstEnConstruction(); }));
            ASSERT_EQ(modele.rowCount(), static_cast<int>(items.size()));
            std::vector<std::pair<QString, uint32_t>> attendu;
            for (auto const &i : items)
                attendu.emplace_back(DonneCleTri(*i, colonne, false), i->DonneNoMot());
            std::sort(attendu.begin(), attendu.end(), [descendant](auto const &a, auto const &b) {
                if (int const r = a.first.compare(b.first); r != 0)
                    return descendant ? r > 0 : r < 0;
                return a.second < b.second;
            });
            int ecarts = 0;
            for (int r = 0; r < modele.rowCount(); ++r)
                ecarts += modele.item(r, 0)->data(kRoleNoMot).toUInt() != attendu[static_cast<size_t>(r)].second;
            EXPECT_EQ(ecarts, 0);
        }
}

// A hidden model still taking its rows in slices keeps a change that comes
// meanwhile and applies it once they are all in, as to the whole rows; a new
// build drops what was kept for the old one.
TEST(ModeleMots, UnModeleCacheAppliqueLesChangementsApresSesTranches)
{
    FilCreationModelMots::Items items;
    for (uint32_t i = 1; i <= 12000; ++i)
        items.push_back(Essai(i, u"mot", 2));
    DModelMots cache(1);
    QAbstractItemModelTester testeur(&cache, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FilCreationModelMots fil;
    ContexteLignesMots const contexte;
    // The changes come right after the first slice, before the event loop
    // gives the model the next ones.
    bool enTranches = false;
    bool differes = true;
    int lignesAvant = -1;
    QObject::connect(&fil, &FilCreationModelMots::SignalAjouterMots, &cache,
                     [&](std::shared_ptr<LivraisonMots> l) {
                         cache.PrendsLivraison(l, false);
                         if (l->generation != 1)
                             return;
                         enTranches = cache.PrendLivraison();
                         differes = cache.DiffereItems({Essai(5, u"aaa", 2)}, eModification, {}, contexte) &&
                                    cache.DiffereItems({Essai(6, u"mot", 2)}, eSuppression, {}, contexte) &&
                                    cache.DiffereItems({Essai(7, u"word", 4)}, eModification, {}, contexte) &&
                                    cache.DiffereItems({Essai(20000, u"zzz", 2)}, eAjout, {}, contexte);
                         lignesAvant = cache.rowCount();
                     },
                     Qt::QueuedConnection);
    cache.MetsEnConstruction(1);
    fil.Relance(items, 1, false, 1, {});
    ASSERT_TRUE(Attends([&] { return lignesAvant >= 0; }));
    ASSERT_TRUE(enTranches) << "the rows should come in slices";
    EXPECT_TRUE(differes);
    EXPECT_LT(lignesAvant, 12000) << "the change took every row at once";
    ASSERT_TRUE(Attends([&] { return !cache.EstEnConstruction(); }));
    EXPECT_EQ(cache.rowCount(), 12000 - 2 + 1);
    EXPECT_EQ(cache.TrouveLigne(6), -1);
    EXPECT_EQ(cache.TrouveLigne(7), -1) << "an English word left the French model";
    ASSERT_GE(cache.TrouveLigne(5), 0);
    EXPECT_EQ(cache.index(cache.TrouveLigne(5), 1).data().toString(), QStringLiteral("aaa"));
    EXPECT_GE(cache.TrouveLigne(20000), 0);
    // Whole now: changes are applied at once by the caller.
    EXPECT_FALSE(cache.DiffereItems({Essai(8, u"mot", 2)}, eSuppression, {}, contexte));

    // Kept for a build that a new one replaces: dropped with it.
    cache.MetsEnConstruction(2);
    fil.Relance(items, 1, false, 2, {});
    EXPECT_TRUE(cache.DiffereItems({Essai(9, u"mot", 2)}, eSuppression, {}, contexte));
    cache.MetsEnConstruction(3);
    fil.Relance(items, 1, false, 3, {});
    ASSERT_TRUE(Attends([&] { return !cache.EstEnConstruction(); }));
    EXPECT_EQ(cache.rowCount(), 12000);
    EXPECT_GE(cache.TrouveLigne(9), 0);
}

// ---- The lists end to end ----

class ListesDicosPerso : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, true, false);
        ASSERT_FALSE(donnees.isEmpty());
        DemarreDocumentsPersonnels(contexte);
    }
    void TearDown() override
    {
        delete fenetre;
        fenetre = nullptr;
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }

    std::shared_ptr<DocumentDicoPerso> NouveauDico(char16_t const *nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentDicoPerso>(DonneGestionnaireDocuments(1)->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << U8(erreur);
        if (document) {
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << U8(erreur);
        }
        return document;
    }

    // A category the module accepts for a plain French word.
    unsigned int CategorieValide(DocumentPersonnelMots &document)
    {
        std::unique_ptr<MotModifiable> mot = document.NouveauMot(2, UniChaine(u"flonflon"));
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        if (dico == nullptr)
            return 0;
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes))
                return categ;
        }
        return 0;
    }

    // The forms written to the document in one batch, French unless anglais.
    void EnregistreMots(DocumentPersonnelMots &document, QStringList const &formes, bool anglais = false)
    {
        unsigned int const categ = CategorieValide(document);
        ASSERT_NE(categ, 0u);
        std::vector<std::unique_ptr<MotModifiable>> mots;
        std::vector<MotModifiable *> pointeurs;
        for (QString const &f : formes) {
            std::unique_ptr<MotModifiable> mot = document.NouveauMot(anglais ? 4 : 2, UniChaine(f));
            if (auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get())) {
                if (!anglais)
                    dico->MetsCateg(categ);
                else
                    for (unsigned int c : CtrlDicoPerso::DonneListeCategPourLangue(4)) {
                        MotModifiableDicoPerso essai(*dico);
                        essai.MetsCateg(c);
                        std::vector<UniChaine> problemes;
                        if (essai.EstValide(problemes)) {
                            dico->MetsCateg(c);
                            break;
                        }
                    }
                pointeurs.push_back(mot.get());
                mots.push_back(std::move(mot));
            }
        }
        // One write of the file for the whole batch, as the window's commands do.
        std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = document.DonneStOperationEnBlocSurMots();
        ASSERT_TRUE(document.EnregistreMots(pointeurs));
    }

    // Made-up French forms, each different: "flon" and then three letters.
    static QStringList Formes(int n, QString const &prefixe)
    {
        QStringList formes;
        for (int i = 0; i < n; ++i) {
            QString s = prefixe;
            int k = i;
            for (int j = 0; j < 4; ++j) {
                s += QChar(u'a' + k % 26);
                k /= 26;
            }
            formes << s;
        }
        return formes;
    }

    void OuvreFenetre()
    {
        fenetre = new FenDicoPersoEnregistreuse(contexte);
        dicos = new VueListeDicosQt(fenetre);
        mots = new VueListeMotsQt(fenetre);
        auto *centre = new QWidget;
        auto *disposition = new QHBoxLayout(centre);
        disposition->addWidget(dicos);
        disposition->addWidget(mots);
        fenetre->setCentralWidget(centre);
        QObject::connect(dicos, &VueListeDicosQt::SignalDropEffectuay, mots, &VueListeMotsQt::PriseActualiseItemDrop,
                         Qt::UniqueConnection);
        fenetre->Ctrl().MetsVues(dicos, mots);
        fenetre->resize(900, 600);
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
        fenetre->Ctrl().AppliqueEtatsItems();
        ASSERT_TRUE(Attends([&] { return !mots->EstEnConstruction(); }));
    }
    CtrlFenetreDicoPerso &Ctrl() { return fenetre->Ctrl(); }

    // The index of a document's name cell in the list.
    QModelIndex IndexDico(nbk::ChaineN const &id, int colonne = 1)
    {
        QStandardItem *section = nullptr;
        int ligne = 0;
        if (!dicos->TrouveLigne(id, UniChaine(), section, ligne))
            return {};
        return dicos->DonneModele()->index(ligne, colonne, section->index());
    }

    void CliqueDico(nbk::ChaineN const &id)
    {
        QModelIndex const i = IndexDico(id);
        ASSERT_TRUE(i.isValid());
        dicos->scrollTo(i);
        QTest::mouseClick(dicos->viewport(), Qt::LeftButton, {}, dicos->visualRect(i).center());
        ASSERT_TRUE(Attends([&] {
            return Ctrl().DonneDocumentsSelectionnes() == std::vector<nbk::ChaineN>{id} && !mots->EstEnConstruction();
        }));
    }

    QStringList MotsMontres(int role = Qt::DisplayRole)
    {
        return mots->DonneModeleMontre() ? Colonne(*mots->DonneModeleMontre(), 1, role) : QStringList();
    }

    // The drag of the selected words as the word list makes it, entering,
    // moving over and dropped on a document's row; then the end of the drag.
    Qt::DropAction GlisseMotsSur(nbk::ChaineN const &cible, Qt::DropAction action)
    {
        std::unique_ptr<QMimeData> donnees(mots->CreeDonneesGlisser());
        QPoint const pos = dicos->visualRect(IndexDico(cible)).center();
        QDragEnterEvent entree(pos, Qt::CopyAction | Qt::MoveAction, donnees.get(), Qt::LeftButton,
                               action == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier);
        entree.setDropAction(action);
        QApplication::sendEvent(dicos->viewport(), &entree);
        QDragMoveEvent deplacement(pos, Qt::CopyAction | Qt::MoveAction, donnees.get(), Qt::LeftButton,
                                   action == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier);
        deplacement.setDropAction(action);
        QApplication::sendEvent(dicos->viewport(), &deplacement);
        if (!deplacement.isAccepted()) {
            mots->TermineGlisser(Qt::IgnoreAction);
            return Qt::IgnoreAction;
        }
        QDropEvent depot(QPointF(pos), Qt::CopyAction | Qt::MoveAction, donnees.get(), Qt::LeftButton,
                         action == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier);
        depot.setDropAction(action);
        QApplication::sendEvent(dicos->viewport(), &depot);
        Qt::DropAction const resultat = depot.isAccepted() ? depot.dropAction() : Qt::IgnoreAction;
        mots->TermineGlisser(resultat);
        return resultat;
    }

    // A drag of files from outside entering the list: accepted or not.
    bool EntreeFichiers(QList<QUrl> const &urls)
    {
        QMimeData donnees;
        donnees.setUrls(urls);
        QPoint const pos(10, 10);
        QDragEnterEvent entree(pos, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dicos->viewport(), &entree);
        return entree.isAccepted();
    }

    ContextePerso *contexte = nullptr;
    QString donnees;
    AppliEnregistreuse appli;
    FenDicoPersoEnregistreuse *fenetre = nullptr;
    VueListeDicosQt *dicos = nullptr;
    VueListeMotsQt *mots = nullptr;
};

TEST_F(ListesDicosPerso, SectionsOrdreNaturelEtSubstitut)
{
    auto const d10 = NouveauDico(u"Lexique 10");
    auto const d2 = NouveauDico(u"Lexique 2");
    ASSERT_TRUE(d10 && d2);
    OuvreFenetre();
    QStandardItemModel *m = dicos->DonneModele();
    QAbstractItemModelTester testeur(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_GE(m->rowCount(), 1);
    QStandardItem *section = m->item(0, 0);
    EXPECT_EQ(section->text().toStdString(), Tx::kSectionPersonnelles);
    EXPECT_TRUE(section->data(kRoleSection).toBool());
    EXPECT_FALSE(section->isSelectable());
    // "Lexique 2" before "Lexique 10", whatever the sort keys' code units say.
    EXPECT_LT(IndexDico(d2->DonneIdentifiant()).row(), IndexDico(d10->DonneIdentifiant()).row());
    // The count cell and the name cell.
    EXPECT_EQ(IndexDico(d2->DonneIdentifiant(), 3).data().toString(), QStringLiteral("0"));
    EXPECT_TRUE(m->itemFromIndex(IndexDico(d2->DonneIdentifiant()))->isEditable());
    // Up and Down move between rows and across sections, never onto a header.
    CliqueDico(d2->DonneIdentifiant());
    QTest::keyClick(dicos, Qt::Key_Down);
    EXPECT_EQ(Ctrl().DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{d10->DonneIdentifiant()});
    QTest::keyClick(dicos, Qt::Key_Up);
    EXPECT_EQ(Ctrl().DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{d2->DonneIdentifiant()});
    // A list holding the null identifier clears the selection.
    dicos->SelectionneDocuments({d2->DonneIdentifiant(), nbk::ChaineN()});
    EXPECT_TRUE(dicos->DonneIdentifiantsSelectionnes().empty());
    // A removed row leaves its section; a rebuild brings the order back.
    dicos->ActualiseItem(eSuppression, Ctrl().DonneItemDicoPersoPourIdentifiant(d10->DonneIdentifiant()));
    EXPECT_FALSE(IndexDico(d10->DonneIdentifiant()).isValid());
    dicos->Actualise(eReconstruction);
    EXPECT_TRUE(IndexDico(d10->DonneIdentifiant()).isValid());
}

// The words of a large dictionary, as a user clicks it, sorts, filters,
// types and copies.
TEST_F(ListesDicosPerso, MotsDUnGrandDictionnaire)
{
    auto const grand = NouveauDico(u"Grand");
    auto const petit = NouveauDico(u"Petit");
    ASSERT_TRUE(grand && petit);
    int const nFrancais = 20000;
    EnregistreMots(*grand, Formes(nFrancais, QStringLiteral("flo")));
    EnregistreMots(*grand, QStringList{QStringLiteral("zanzibar"), QStringLiteral("zoulou")}, true);
    ASSERT_EQ(grand->DonneNombreDeMots(), nFrancais + 2);
    EnregistreMots(*petit, QStringList{QStringLiteral("quorvelisme")});
    OuvreFenetre();
    CliqueDico(grand->DonneIdentifiant());
    QAbstractItemModelTester testeur(mots->DonneModeleMontre(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList const affiches = MotsMontres(kRoleCleTri);
    ASSERT_EQ(affiches.size(), nFrancais + 2);
    QStringList tries = affiches;
    std::sort(tries.begin(), tries.end());
    EXPECT_EQ(affiches, tries);
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("20002 mots"));
    // The first row is selected and reported.
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 1u);

    // Sorted by category and back, rows kept.
    mots->TrieSelonColonne(VueListeMotsQt::eColonneCategorie, true);
    QStringList const categories = Colonne(*mots->DonneModeleMontre(), 2, kRoleCleTri);
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end()));
    mots->TrieSelonColonne(VueListeMotsQt::eColonneMot, true);
    EXPECT_EQ(MotsMontres(kRoleCleTri), tries);

    // The English filter and back, without a rebuild.
    if (Ctrl().PlusieursLanguesActives()) {
        mots->ChoisisModele(2, false);
        EXPECT_EQ(Ctrl().DonneFiltreLangue(), 2);
        EXPECT_EQ(MotsMontres().size(), 2);
        EXPECT_TRUE(MotsMontres().front().startsWith(QStringLiteral("zanzibar")));
        mots->ChoisisModele(0, false);
        EXPECT_EQ(MotsMontres().size(), nFrancais + 2);
    }

    // Typing selects the first word that starts with the letters; the pause
    // that starts a new search is made long enough for a sanitized build.
    int const intervalle = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000);
    mots->scrollToTop();
    QTest::mouseClick(mots->viewport(), Qt::LeftButton, {}, mots->visualRect(mots->model()->index(0, 1)).center());
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 1u);
    mots->setFocus();
    QTest::keyClicks(mots, QStringLiteral("flon"));
    QApplication::setKeyboardInputInterval(intervalle);
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 1u);
    EXPECT_TRUE(Q(UniChaine(Ctrl().DonneMotsSelectionnes().front()->DonneForme())).startsWith(QStringLiteral("flon")))
        << U8(UniChaine(Ctrl().DonneMotsSelectionnes().front()->DonneForme())) << " row " << mots->currentIndex().row();
    QString const choisi = Q(UniChaine(Ctrl().DonneMotsSelectionnes().front()->DonneForme()));
    QTest::keySequence(mots, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), choisi);

    // The context menu of a word: no leading separator, no sharing command.
    std::vector<int> const actions = mots->DonneActionsMenuContextuel();
    ASSERT_FALSE(actions.empty());
    EXPECT_NE(actions.front(), kActionSeparateur);
    for (int a : actions)
        EXPECT_TRUE(a == kActionSeparateur || (a >= kActionAjouterMot && a <= kActionSupprimerMots)) << a;
    EXPECT_FALSE(mots->DonneMenuContextuel()->actions().isEmpty());
    // Without an account, no sharing command in the dictionaries' menu either.
    std::vector<int> const documents = dicos->DonneActionsMenuContextuel(1);
    EXPECT_FALSE(documents.empty());
    for (int a : documents)
        EXPECT_TRUE(a == kActionSeparateur || a < kActionActiverSynchro || a == kActionInformations) << a;
    EXPECT_FALSE(dicos->DonneMenuContextuel()->actions().isEmpty());

    // The filter switched while a build runs: the rows of the last request
    // only, in the model shown at the end.
    VueListeMotsAbs::Items const tous = mots->DonneItems();
    mots->MetsItems(tous, {});
    if (Ctrl().PlusieursLanguesActives()) {
        mots->ChoisisModele(2, false);
        mots->MetsItems(tous, {});
        mots->ChoisisModele(0, false);
    }
    ASSERT_TRUE(Attends([&] { return !mots->EstEnConstruction(); }));
    EXPECT_EQ(MotsMontres().size(), nFrancais + 2);
    // And the window closed while one runs: the builder is stopped and
    // joined, its late rows reach nobody.
    mots->MetsItems(tous, {});
}

// The badge of words waiting for publication, painted from the row's count,
// and the grey of an inactive document.
TEST_F(ListesDicosPerso, BadgeEtDocumentInactif)
{
    auto const d = NouveauDico(u"Partagé");
    ASSERT_TRUE(d);
    OuvreFenetre();
    QModelIndex const badge = IndexDico(d->DonneIdentifiant(), 2);
    ASSERT_TRUE(badge.isValid());
    QRect const r = dicos->visualRect(badge);
    auto couleurA = [&](QPoint p) { return dicos->viewport()->grab().toImage().pixelColor(p); };
    QPoint const sonde(r.left() + 2, r.center().y());
    EXPECT_NE(couleurA(sonde), ListeDicoDelegate::CouleurFondBadge());
    dicos->DonneModele()->itemFromIndex(badge)->setData(qulonglong(3), Qt::AccessibleTextRole);
    EXPECT_EQ(couleurA(sonde), ListeDicoDelegate::CouleurFondBadge());

    // Deactivated: its name is drawn in grey, no longer in the text colour.
    QModelIndex const nom = IndexDico(d->DonneIdentifiant(), 1);
    // The darkest pixel of the name: the text colour's black when active,
    // no darker than the grey when not (the glyphs' edges are smoothed).
    auto plusSombre = [&] {
        QImage const image = dicos->viewport()->grab(dicos->visualRect(nom)).toImage();
        int minimum = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                minimum = std::min(minimum, image.pixelColor(x, y).lightness());
        return minimum;
    };
    dicos->SelectionneDocuments({});
    EXPECT_LT(plusSombre(), 60);
    dicos->DonneModele()->itemFromIndex(nom)->setData(false, kRoleActif);
    int const gris = plusSombre();
    EXPECT_GE(gris, QColor(Qt::gray).lightness() - 8);
    EXPECT_LT(gris, 200) << "the name is still drawn";
}

TEST_F(ListesDicosPerso, RenommageEnPlace)
{
    auto const d = NouveauDico(u"Ancien");
    ASSERT_TRUE(d);
    OuvreFenetre();
    CliqueDico(d->DonneIdentifiant());
    dicos->setFocus();
    // A click on the selected row starts no editing: only F2 does.
    QTest::mouseClick(dicos->viewport(), Qt::LeftButton, {}, dicos->visualRect(IndexDico(d->DonneIdentifiant())).center());
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(dicos->findChild<QLineEdit *>(), nullptr);
    QTest::keyClick(dicos, Qt::Key_F2);
    auto *editeur = dicos->findChild<QLineEdit *>();
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("Nouveau nom"));
    QTest::keyClick(editeur, Qt::Key_Return);
    ASSERT_TRUE(Attends([&] { return Q(d->DonneNom()) == QStringLiteral("Nouveau nom"); }, 5000));
    EXPECT_EQ(QFileInfo(Q(d->DonneChemin())).completeBaseName(), QStringLiteral("Nouveau nom"));
    EXPECT_TRUE(QFile::exists(Q(d->DonneChemin())));
    EXPECT_EQ(IndexDico(d->DonneIdentifiant()).data().toString(), QStringLiteral("Nouveau nom"));

    // Names that cannot be one: refused, the old name shown again.
    for (QString const &mauvais : {QString(), QStringLiteral("   "), QString(10000, u'x')}) {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QStandardItem *cellule = dicos->DonneModele()->itemFromIndex(IndexDico(d->DonneIdentifiant()));
        ASSERT_NE(cellule, nullptr);
        cellule->setData(mauvais, Qt::EditRole);
        QCoreApplication::processEvents();
        EXPECT_EQ(Q(d->DonneNom()), QStringLiteral("Nouveau nom")) << mauvais.size();
        EXPECT_EQ(IndexDico(d->DonneIdentifiant()).data().toString(), QStringLiteral("Nouveau nom"));
    }
}

TEST_F(ListesDicosPerso, DepotsDeFichiers)
{
    auto const d = NouveauDico(u"Base");
    ASSERT_TRUE(d);
    // A dictionary file made elsewhere, then dropped from the file manager.
    QTemporaryDir ailleurs;
    QString const source = ailleurs.filePath(QStringLiteral("Apporté.ATQ"));
    ASSERT_TRUE(QFile::copy(Q(d->DonneChemin()), source));
    QFile texte(ailleurs.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("x");
    texte.close();
    OuvreFenetre();

    EXPECT_FALSE(EntreeFichiers({QUrl::fromLocalFile(texte.fileName())}));
    EXPECT_FALSE(EntreeFichiers({QUrl::fromLocalFile(source), QUrl::fromLocalFile(texte.fileName())}));
    EXPECT_FALSE(EntreeFichiers({QUrl(QStringLiteral("https://example.org/a.atq"))}));
    EXPECT_FALSE(EntreeFichiers({QUrl::fromLocalFile(ailleurs.path())}));
    EXPECT_FALSE(EntreeFichiers({QUrl::fromLocalFile(ailleurs.filePath(QStringLiteral("sans")))}));
    EXPECT_FALSE(EntreeFichiers({QUrl::fromLocalFile(ailleurs.filePath(QStringLiteral("a\nb.atq")))}));
    QList<QUrl> beaucoup;
    for (int i = 0; i < 10000; ++i)
        beaucoup << QUrl::fromLocalFile(source);
    EXPECT_FALSE(EntreeFichiers(beaucoup));
    // Foreign data with the word formats is no drag of words.
    QMimeData etrangere;
    etrangere.setData(QStringLiteral("application/BrenmarQtTypeListe"), QByteArrayLiteral("ListeMots"));
    etrangere.setData(QStringLiteral("application/BrenmarQtIdentDocumentPersonnel"), QByteArray(10 << 20, 'x'));
    QDragEnterEvent entree(QPoint(10, 10), Qt::MoveAction, &etrangere, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dicos->viewport(), &entree);
    EXPECT_FALSE(entree.isAccepted());

    size_t const avant = DonneGestionnaireDocuments(1)->DonneDocuments().size();
    ASSERT_TRUE(EntreeFichiers({QUrl::fromLocalFile(source)}));
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(source)});
    QDropEvent depot(QPointF(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dicos->viewport(), &depot);
    EXPECT_TRUE(depot.isAccepted());
    ASSERT_TRUE(Attends([&] { return DonneGestionnaireDocuments(1)->DonneDocuments().size() == avant + 1; }, 5000));
    // Added and selected.
    ASSERT_EQ(Ctrl().DonneDocumentsSelectionnes().size(), 1u);
    nbk::ChaineN const ajoute = Ctrl().DonneDocumentsSelectionnes().front();
    EXPECT_NE(ajoute, d->DonneIdentifiant());
    EXPECT_TRUE(IndexDico(ajoute).isValid());
    EXPECT_EQ(dicos->DonneIdentifiantsSelectionnes(), std::vector<nbk::ChaineN>{ajoute});
}

// Words dragged onto another dictionary move with their rules, Ctrl-dragged
// are copied after the warning about those already there, and Delete deletes
// the selection after the question; the files follow each time.
TEST_F(ListesDicosPerso, DeplacementsCopiesEtSuppressions)
{
    auto const source = NouveauDico(u"Source");
    auto const cible = NouveauDico(u"Cible");
    ASSERT_TRUE(source && cible);
    EnregistreMots(*source, Formes(300, QStringLiteral("flo")));
    ASSERT_EQ(source->DonneNombreDeMots(), 300);
    OuvreFenetre();
    nbk::ChaineN const idSource = source->DonneIdentifiant(), idCible = cible->DonneIdentifiant();

    // A rule triggered by the first word of the source.
    CliqueDico(idSource);
    auto const premier = Ctrl().DonneMotsSelectionnes().front();
    uint32_t const noPremier = premier->DonneNoMot();
    nbk::ChaineN const liste = Ctrl().DonneDocumentCible(2, false);
    ASSERT_FALSE(liste.EstVide());
    // The engine finds the new words once it has indexed them.
    ASSERT_TRUE(Attends([&] { return contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(noPremier, idSource) != nullptr; }));
    Ctrl().AjouteRegleMotResultat(liste, contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(noPremier, idSource));
    ASSERT_EQ(Ctrl().DonneReglesDependantDuDico(idSource).count(noPremier), 1u);
    CliqueDico(idSource);

    // The hundred first rows selected as a user would (click, shift-click).
    QAbstractItemModel *m = mots->DonneModeleMontre();
    mots->scrollToTop();
    QTest::mouseClick(mots->viewport(), Qt::LeftButton, {}, mots->visualRect(m->index(0, 1)).center());
    mots->scrollTo(m->index(99, 1));
    QTest::mouseClick(mots->viewport(), Qt::LeftButton, Qt::ShiftModifier, mots->visualRect(m->index(99, 1)).center());
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 100u);
    QStringList deplacees;
    for (auto const &i : Ctrl().DonneMotsSelectionnes())
        deplacees << Q(UniChaine(i->DonneForme()));

    // Onto their own dictionary: refused, nothing reported.
    EXPECT_EQ(GlisseMotsSur(idSource, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(source->DonneNombreDeMots(), 300);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        EXPECT_EQ(GlisseMotsSur(idCible, Qt::MoveAction), Qt::MoveAction);
        EXPECT_TRUE(crochet.Alertes().empty()) << "a move asks nothing";
    }
    EXPECT_EQ(source->DonneNombreDeMots(), 200);
    EXPECT_EQ(cible->DonneNombreDeMots(), 100);
    // The files themselves: read again from disk.
    source->Recharge();
    cible->Recharge();
    EXPECT_EQ(source->DonneNombreDeMots(), 200);
    EXPECT_EQ(cible->DonneNombreDeMots(), 100);
    ASSERT_TRUE(Attends([&] { return !mots->EstEnConstruction(); }));
    EXPECT_EQ(MotsMontres().size(), 200);
    EXPECT_EQ(IndexDico(idCible, 3).data().toString(), QStringLiteral("100"));
    // The rule follows its word to the copy.
    EXPECT_EQ(Ctrl().DonneReglesDependantDuDico(idSource).count(noPremier), 0u);
    auto const dependantes = Ctrl().DonneReglesDependantDuDico(idCible);
    ASSERT_EQ(dependantes.size(), 1u);
    UniChaine const formeCopie = UniChaine(cible->DonneMotModifiable(dependantes.begin()->first)->DonneForme());
    EXPECT_EQ(formeCopie, UniChaine(premier->DonneForme()));

    // Ctrl-drag of the target's words back: the warning names the words
    // already there only when there are some.
    CliqueDico(idCible);
    m = mots->DonneModeleMontre();
    mots->selectAll();
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 100u);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        EXPECT_EQ(GlisseMotsSur(idSource, Qt::CopyAction), Qt::CopyAction);
        EXPECT_TRUE(crochet.Alertes().empty()) << "the source holds none of them any more";
    }
    EXPECT_EQ(source->DonneNombreDeMots(), 300);
    EXPECT_EQ(cible->DonneNombreDeMots(), 100);
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        EXPECT_EQ(GlisseMotsSur(idSource, Qt::CopyAction), Qt::CopyAction);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kMotDejaPresent);
        EXPECT_TRUE(crochet.Alertes().front().explication.contains(deplacees.front()));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(source->DonneNombreDeMots(), 300) << "cancelled";

    // Delete: the question, in the plural, then the files.
    mots->setFocus();
    {
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        QTest::keyClick(mots, Qt::Key_Delete);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kSupprimerMotsPlusieurs);
        // The answer comes back once the event loop runs, as a user's would.
        EXPECT_TRUE(Attends([&] { return cible->DonneNombreDeMots() == 0; }, 5000));
    }
    cible->Recharge();
    EXPECT_EQ(cible->DonneNombreDeMots(), 0);
    ASSERT_TRUE(Attends([&] { return !mots->EstEnConstruction(); }));
    EXPECT_EQ(MotsMontres().size(), 0);
    EXPECT_TRUE(Ctrl().DonneMotsSelectionnes().empty());
}

// The rules that name words of a dictionary: reset on every change of one of
// their words, and counted before the dictionary goes.
TEST_F(ListesDicosPerso, ReglesDependantDesMots)
{
    auto const dico = NouveauDico(u"Mots");
    ASSERT_TRUE(dico);
    EnregistreMots(*dico, QStringList{QStringLiteral("flonflon"), QStringLiteral("flonflonnade")});
    OuvreFenetre();
    nbk::ChaineN const idDico = dico->DonneIdentifiant();
    CliqueDico(idDico);
    nbk::ChaineN const liste = Ctrl().DonneDocumentCible(2, false);
    ASSERT_FALSE(liste.EstVide());
    std::vector<uint32_t> numeros;
    for (auto const &i : mots->DonneItems())
        numeros.push_back(i->DonneNoMot());
    ASSERT_EQ(numeros.size(), 2u);
    // Two rules on the same word: both count, not only the first.
    ASSERT_TRUE(Attends([&] { return contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(numeros[0], idDico) != nullptr; }));
    for (int k = 0; k < 2; ++k)
        Ctrl().AjouteRegleMotResultat(liste, contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(numeros[0], idDico));
    auto const regles = Ctrl().DonneReglesMotsDico();
    int surLeMot = 0;
    for (auto const &a : regles.avecMot)
        if (a->DonneIdMot() == IdMot(idDico, static_cast<int32_t>(numeros[0])))
            ++surLeMot;
    EXPECT_EQ(surLeMot, 2);
    // Reset runs on both without a crash, for a change and a removal alike.
    Ctrl().MotsModifiay(idDico, nbk::ListeC<uint32_t>{numeros[0]});
    Ctrl().MotsSupprimay(idDico, nbk::ListeC<uint32_t>{numeros[0]});
    Ctrl().MotsModifiay(idDico, nbk::ListeC<uint32_t>{});

    // One word: the question in the singular; "Non" keeps it.
    CliqueDico(idDico);
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 1u);
    {
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        mots->setFocus();
        QTest::keyClick(mots, Qt::Key_Delete);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kSupprimerMotUn);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dico->DonneNombreDeMots(), 2);

    // Deleting the dictionary alone would orphan the rules; with their list, not.
    dicos->SelectionneDocuments({idDico});
    EXPECT_TRUE(Ctrl().ReglesDependentDesDicosSelectionnes());
    Ctrl().MetsDocumentsSelectionnes({idDico, liste}, true);
    EXPECT_FALSE(Ctrl().ReglesDependentDesDicosSelectionnes());
}

// A dictionary whose words rules of another list use: deactivating it or
// deleting it asks first, with the don't-ask-again box; a cancel keeps it
// and is never remembered, a yes goes on (the deletion to its usual question),
// and a remembered yes asks no more.
TEST_F(ListesDicosPerso, LesReglesDependantesDemandentAvantDeDesactiverOuSupprimer)
{
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    auto const dico = NouveauDico(u"Mots");
    ASSERT_TRUE(dico);
    EnregistreMots(*dico, QStringList{QStringLiteral("flonflon")});
    OuvreFenetre();
    nbk::ChaineN const idDico = dico->DonneIdentifiant();
    CliqueDico(idDico);
    nbk::ChaineN const liste = Ctrl().DonneDocumentCible(2, false);
    ASSERT_FALSE(liste.EstVide());
    uint32_t const numero = mots->DonneItems().front()->DonneNoMot();
    ASSERT_TRUE(Attends([&] { return contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(numero, idDico) != nullptr; }));
    Ctrl().AjouteRegleMotResultat(liste, contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(numero, idDico));
    CliqueDico(idDico);
    ASSERT_TRUE(Ctrl().ReglesDependentDesDicosSelectionnes());
    QString const fichier = Q(dico->DonneChemin());

    // Each gesture: the answers given in turn, then whether the first box
    // was the question about the rules and what became of the dictionary.
    struct Cas {
        char const *nom;
        eActionDicoPerso action;
        std::vector<CrochetAlertes::Reponse> reponses;
        bool question;
        bool actifApres;
        bool presentApres;
    } const cas[] = {
        {"désactiver, annuler coché", kActionDesactiver, {{DDialogue::kBoutonAnnuler, true}}, true, true, true},
        {"désactiver encore: la question revient", kActionDesactiver, {{DDialogue::kBoutonAnnuler}}, true, true, true},
        {"désactiver, oui", kActionDesactiver, {{DDialogue::kBoutonOui}}, true, false, true},
        {"activer ne demande rien", kActionActiver, {}, false, true, true},
        {"désactiver, oui coché", kActionDesactiver, {{DDialogue::kBoutonOui, true}}, true, false, true},
        {"activer", kActionActiver, {}, false, true, true},
        {"désactiver: la réponse retenue", kActionDesactiver, {}, false, false, true},
        {"activer avant de supprimer", kActionActiver, {}, false, true, true},
        {"supprimer, annuler", kActionSupprimerDocuments, {{DDialogue::kBoutonAnnuler}}, true, true, true},
        {"supprimer, oui puis annuler", kActionSupprimerDocuments,
         {{DDialogue::kBoutonOui}, {DDialogue::kBoutonAnnuler}}, true, true, true},
        {"supprimer, oui puis retirer", kActionSupprimerDocuments,
         {{DDialogue::kBoutonOui}, {DDialogue::kBoutonMaison1}}, true, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::size_t rang = 0;
        CrochetAlertes crochet([&](AlerteInterceptee const &) {
            return rang < c.reponses.size() ? c.reponses[rang++] : CrochetAlertes::Reponse{DDialogue::kBoutonAnnuler};
        });
        dicos->SelectionneDocuments({idDico});
        ASSERT_EQ(Ctrl().DonneDocumentsSelectionnes(), std::vector<nbk::ChaineN>{idDico});
        Ctrl().FaireAction(c.action);
        // Each answer reaches the controller on a later turn of the loop.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(rang, c.reponses.size());
        if (c.question) {
            ASSERT_FALSE(crochet.Alertes().empty());
            AlerteInterceptee const &q = crochet.Alertes().front();
            EXPECT_EQ(q.message.toStdString(), c.action == kActionDesactiver ? Tx::kDesactiverDicoUn : Tx::kSupprimerDicoUn);
            EXPECT_EQ(q.explication.toStdString(), Tx::kReglesDependentUn);
            EXPECT_EQ(q.masque, DDialogue::kBoutonOui | DDialogue::kBoutonAnnuler);
            EXPECT_EQ(q.defaut, DDialogue::kBoutonAnnuler);
            EXPECT_EQ(q.echap, DDialogue::kBoutonAnnuler);
            EXPECT_TRUE(q.avecCaseACocher);
            if (c.reponses.size() > 1) {
                ASSERT_EQ(crochet.Alertes().size(), 2u);
                EXPECT_EQ(crochet.Alertes()[1].message.toStdString(), Tx::kSupprimerFichierUn);
            }
        } else {
            EXPECT_TRUE(crochet.Alertes().empty());
        }
        EXPECT_EQ(DonneGestionnaireDocuments(1)->ContientDocument(idDico), c.presentApres);
        if (c.presentApres)
            EXPECT_EQ(dico->EstActif(), c.actifApres);
    }
    // Removed from the list only: the file stays.
    EXPECT_TRUE(QFile::exists(fichier));
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
}

// The drag itself, with the mouse: pressing on a selected word and moving
// with the button held starts a drag of the words and never extends the
// selection; a drag that ends where no dictionary reported itself as the
// target (here over the word list) copies and moves nothing.
TEST_F(ListesDicosPerso, GlisserALaSouris)
{
    auto const source = NouveauDico(u"Depart");
    auto const cible = NouveauDico(u"Arrivee");
    ASSERT_TRUE(source && cible);
    EnregistreMots(*source, Formes(20, QStringLiteral("flo")));
    OuvreFenetre();
    CliqueDico(source->DonneIdentifiant());
    QAbstractItemModel *m = mots->DonneModeleMontre();
    ASSERT_EQ(m->rowCount(), 20);
    QTest::mouseClick(mots->viewport(), Qt::LeftButton, {}, mots->visualRect(m->index(2, 1)).center());
    QTest::mouseClick(mots->viewport(), Qt::LeftButton, Qt::ShiftModifier, mots->visualRect(m->index(4, 1)).center());
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 3u);
    QPoint const depart = mots->visualRect(m->index(3, 1)).center();
    QPoint const fin = depart + QPoint(0, 6 * mots->visualRect(m->index(3, 1)).height());
    bool glisse = false;
    size_t pendant = 0;
    QTimer::singleShot(200, [&] {
        glisse = mots->findChild<QDrag *>() != nullptr;
        pendant = Ctrl().DonneMotsSelectionnes().size();
        QWindow *w = fenetre->windowHandle();
        QTest::mouseMove(w, mots->viewport()->mapTo(fenetre, fin));
        QTest::mouseRelease(w, Qt::LeftButton, {}, mots->viewport()->mapTo(fenetre, fin));
    });
    QTest::mousePress(mots->viewport(), Qt::LeftButton, {}, depart);
    QTest::mouseMove(mots->viewport(), fin);
    QTest::mouseRelease(mots->viewport(), Qt::LeftButton, {}, fin);
    ASSERT_TRUE(Attends([&] { return pendant != 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(glisse);
    EXPECT_EQ(pendant, 3u);
    EXPECT_EQ(source->DonneNombreDeMots(), 20);
    EXPECT_EQ(cible->DonneNombreDeMots(), 0);
}

} // namespace
