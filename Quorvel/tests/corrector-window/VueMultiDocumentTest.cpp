// The documents list of a folder correction: the model, the sorts and the
// filter of its proxy, the view's selection and refreshes, and the encoding
// submenu; on an agent of the test that answers what a row asks (bad names,
// bad dates, many documents) and on the folder agent over a temporary folder
// of real French and English files.

#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/corrector/MultiDocumentItemDeleguay.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_fenetre::HoteZonePrismes;

// One row of the test table. A document is known by its position in the table, and the proxy's
// source rows are read back as that same position.
struct Document {
    QString nom;
    // Independent of the name: the first document of the fixture is called "delta.txt" but its
    // path ends in "été.txt", so a sort by name and a sort by path cannot be mistaken for each
    // other.
    QString chemin;
    // Kept as text because the tests also need values that are no date, such as "hier" or an empty
    // string.
    QString date;
    // Bit flags: 2 is French, 4 English and 8 the third code, so 2 | 4 is a document in both
    // languages and 0 one whose language is unknown.
    unsigned int langues = 0;
    int detections = 0;
};

// An agent of several documents that answers from a table.
class AgentDocuments : public AgentTexteurQuorvelEtendu {
public:
    // InterfaceTexteur and InterfaceAgentTexteur are virtual bases, so the most derived class has
    // to construct them itself; the initialisers that the intermediate class gives them are
    // ignored.
    AgentDocuments()
        : InterfaceTexteur(UniChaine(u"Essai")), InterfaceAgentTexteur(UniChaine(u"Essai")),
          AgentTexteurQuorvelEtendu(UniChaine(u"Essai"))
    {
    }
    // Like the path and the date below, an index outside the table gives an empty value instead of
    // reading past the vector.
    UniChaine DonneNomDocumentIndex(int i) override { return Valide(i) ? UniChaine(docs[i].nom) : UniChaine(); }
    UniChemin DonneCheminDocumentIndex(int i) override
    {
        return Valide(i) ? UniChemin(UniChaine(docs[i].chemin)) : UniChemin();
    }
    UniChaine DonneDateDocumentIndex(int i) override { return Valide(i) ? UniChaine(docs[i].date) : UniChaine(); }
    bool EstIndexDocumentValide(int i) override { return Valide(i); }
    bool EstMultiDocument() override { return true; }
    // The table's size is read at each call, so a test that adds or erases documents changes the
    // valid range at once, without telling the model.
    bool Valide(int i) const { return i >= 0 && i < static_cast<int>(docs.size()); }
    std::vector<Document> docs;
};

// The controller's per-document answers, from the same table.
class CtrlDocuments : public CtrlCorrecteur {
public:
    // The filter is ignored, so the counts stay the same whatever prism is current. -1 means that
    // there is no such document, which differs from 0, a document without detections.
    int DonneNbDetectionsDocument(FiltrePrisme const &, int i) const override
    {
        return agent != nullptr && agent->Valide(i) ? agent->docs[i].detections : -1;
    }
    // An index outside the table gives 0, the same answer as a document of unknown language.
    unsigned int DonneEtatDocument(int i) const override
    {
        return agent != nullptr && agent->Valide(i) ? agent->docs[i].langues : 0;
    }
    // Borrowed from the fixture. While it is null, both answers above fall back to -1 and 0.
    AgentDocuments *agent = nullptr;
};

class VueMultiDocumentTest : public ::testing::Test {
protected:
    // Stops short of building the model and the views, so that a test can replace the table before
    // it calls Monte.
    void SetUp() override
    {
        auto a = std::make_unique<AgentDocuments>();
        // The raw pointer is taken before the move, because the tests go on changing the table
        // after the AgentTexteur has received the object.
        documents = a.get();
        agent = std::make_unique<AgentTexteur>(std::move(a));
        agent->MetsMultiDocument(true);
        ctrl.agent = documents;
        zone.ctrl = &ctrl;
        zone.agent = agent.get();
        // The order of this table matches none of the ascending orders expected below, so a sort
        // that did nothing would fail. The counts 5, 0, 12, 1, 3 sort into the same order as the
        // names.
        documents->docs = {
            {QStringLiteral("delta.txt"), QStringLiteral("/d/b/été.txt"), QStringLiteral("2024-03-01"), 2 | 4, 5},
            {QStringLiteral("Alpha.md"), QStringLiteral("/d/c/Alpha.md"), QStringLiteral("2023-12-31"), 0, 0},
            {QStringLiteral("zèbre.html"), QStringLiteral("/d/a/zèbre.html"), QStringLiteral("hier"), 4, 12},
            {QStringLiteral("bêta.txt"), QStringLiteral("/d/a/bêta.txt"), QStringLiteral("2025-01-15"), 2, 1},
            {QStringLiteral("code.txt"), QStringLiteral("/d/code.txt"), QString(), 8, 3},
        };
    }

    // Builds the three parts in the order of their dependence: the model reads the agent, the
    // proxy and the view share the zone, and the view is then given both models. A test calls it
    // once its table is ready.
    void Monte()
    {
        modele = std::make_unique<MultiDocumentModel>(agent.get());
        proxy = std::make_unique<FiltreVueMultidocument>(&zone);
        vue = std::make_unique<VueMultiDocument>(&zone);
        vue->InitialiseModeles(modele.get(), proxy.get());
    }

    // The names in the order shown. Each proxy row is mapped back to its source row, and the name
    // is read from the table since the model has no display text. Sorted by name, proxy row 0 maps
    // to source row 1, "Alpha.md". The table access is unchecked, so after documents are erased
    // the proxy must be refreshed before this is called.
    QStringList Ordre() const
    {
        QStringList noms;
        for (int r = 0; r < proxy->rowCount(); ++r)
            noms.append(documents->docs[static_cast<std::size_t>(proxy->mapToSource(proxy->index(r, 0)).row())].nom);
        return noms;
    }

    AgentDocuments *documents = nullptr;
    // Declared before the controller, the zone, the models and the view. Members are destroyed in
    // reverse order, so the view goes first, then the proxy and the model, while the agent they
    // use still exists.
    std::unique_ptr<AgentTexteur> agent;
    CtrlDocuments ctrl;
    HoteZonePrismes zone;
    std::unique_ptr<MultiDocumentModel> modele;
    std::unique_ptr<FiltreVueMultidocument> proxy;
    std::unique_ptr<VueMultiDocument> vue;
};

TEST(RangLangue, SelonLesDrapeaux)
{
    struct Cas {
        char const *nom;
        unsigned int etat;
        int rang;
    };
    // Having both French and English outweighs the rest: 2 | 4 | 8 still ranks 2. The third code
    // counts when neither language is set, so 2 | 8 ranks 4 like French alone. 0x30 holds none of
    // the three bits and ranks 1, like 0.
    for (Cas const &c : {Cas{"aucun", 0, 1}, Cas{"français et anglais", 2 | 4, 2}, Cas{"anglais", 4, 3},
                         Cas{"français", 2, 4}, Cas{"code 3", 8, 5}, Cas{"français et code 3", 2 | 8, 4},
                         Cas{"tous", 2 | 4 | 8, 2}, Cas{"autres bits", 0x30, 1}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RangLangueDocument(c.etat), c.rang);
    }
}

TEST(CriteresDocuments, CritereActif)
{
    CriteresVueMultiDoc c;
    EXPECT_FALSE(c.ACritereActif());
    c.texteNom = UniChaine(u"rapport");
    c.texteDossier = UniChaine(u"archives");
    // The name and folder texts do not make a criterion active by themselves; the language and
    // document criteria do.
    EXPECT_FALSE(c.ACritereActif());
    c.critereLangue = 2;
    EXPECT_TRUE(c.ACritereActif());
    // Put back to 0 so that the next answer depends on the document criterion alone.
    c.critereLangue = 0;
    c.critereDocument = 3;
    EXPECT_TRUE(c.ACritereActif());
}

TEST(MenuEncodage, NeufEncodages)
{
    // The menu comes without a parent given here, and the test owns and deletes it.
    std::unique_ptr<QMenu> menu(VueMultiDocument::CreeMenuEncodage());
    EXPECT_EQ(menu->title(), QStringLiteral("Encodage"));
    QStringList libelles;
    for (QAction *a : menu->actions()) {
        libelles.append(a->text());
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked());
        // The text was appended just before, so size() - 1 is this action's position: 0 for
        // "UTF-8", 8 for "UTF-16BE-BOM". The data being equal to the position is what lets a
        // caller find an action with actions().at(code).
        EXPECT_EQ(a->data().toInt(), libelles.size() - 1);
    }
    EXPECT_EQ(libelles, (QStringList{"UTF-8", "UTF-8-BOM", "Windows (1252)", "Macintosh", "Latin-1 (8859-1)",
                                     "UTF-16", "UTF-16-BOM", "UTF-16BE", "UTF-16BE-BOM"}));
}

TEST_F(VueMultiDocumentTest, ModeleEtInfobulle)
{
    Monte();
    EXPECT_EQ(modele->rowCount(), 5);
    // The list is flat: asked for the children of a row, the model must answer 0, otherwise it
    // would describe a tree.
    EXPECT_EQ(modele->rowCount(modele->index(0, 0)), 0);
    EXPECT_EQ(modele->data(modele->index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("Alpha.md\n/d/c/Alpha.md"));
    // No text is given for display; the rows are left to the item delegate checked below.
    EXPECT_FALSE(modele->data(modele->index(1, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(modele->data(modele->index(9, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(modele->data(QModelIndex(), Qt::ToolTipRole).isValid());
    EXPECT_NE(qobject_cast<MultiDocumentItemDeleguay *>(vue->itemDelegate()), nullptr);
    EXPECT_GE(vue->minimumWidth(), 275);
    // The first row is current from the start.
    EXPECT_EQ(vue->currentIndex().row(), 0);
    // A model without an agent must be an empty list and not fail on the null pointer.
    MultiDocumentModel sansAgent(nullptr);
    EXPECT_EQ(sansAgent.rowCount(), 0);
}

TEST_F(VueMultiDocumentTest, TrisSelonLeMode)
{
    Monte();
    struct Cas {
        char const *nom;
        int mode;
        bool decroissant;
        QStringList ordre;
    };
    // The language order follows the ranks: flags 0, 6, 4, 2 and 8 give 1, 2, 3, 4 and 5. For the
    // dates, "hier" and the empty text are both invalid and therefore equal, and they keep their
    // source order, row 2 before row 4.
    std::vector<Cas> const cas = {
        {"nom", 0, false, {"Alpha.md", "bêta.txt", "code.txt", "delta.txt", "zèbre.html"}},
        {"nom décroissant", 0, true, {"zèbre.html", "delta.txt", "code.txt", "bêta.txt", "Alpha.md"}},
        // Unknown, both, English, French, code 3.
        {"langue", 1, false, {"Alpha.md", "delta.txt", "zèbre.html", "bêta.txt", "code.txt"}},
        {"détections", 2, false, {"Alpha.md", "bêta.txt", "code.txt", "delta.txt", "zèbre.html"}},
        // Unreadable dates compare as the invalid date, before the others.
        {"date", 3, false, {"zèbre.html", "code.txt", "Alpha.md", "delta.txt", "bêta.txt"}},
        {"chemin", 4, false, {"bêta.txt", "zèbre.html", "delta.txt", "Alpha.md", "code.txt"}},
        {"mode inconnu: le nom", 77, false, {"Alpha.md", "bêta.txt", "code.txt", "delta.txt", "zèbre.html"}},
        {"mode négatif: le nom", -1, false, {"Alpha.md", "bêta.txt", "code.txt", "delta.txt", "zèbre.html"}},
    };
    // The same proxy goes through all the cases, so each sort must fully replace the one before,
    // including the return to ascending order after the descending case.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The proxy takes the sort mode from the zone, so it has to be set before TrieDocuments is
        // called.
        zone.modeTri = c.mode;
        proxy->TrieDocuments(c.decroissant);
        EXPECT_EQ(Ordre(), c.ordre);
    }
}

TEST_F(VueMultiDocumentTest, TriDesDetectionsSousUnPrismeStatistique)
{
    Monte();
    // Sorting by name first moves the rows away from the source order, so that the later return to
    // that order is a visible change.
    zone.modeTri = 0;
    proxy->TrieDocuments(false);
    QStringList const parNom = Ordre();
    // Under a statistics prism every count is the same: the proxy keeps the
    // documents' own order.
    Filtre const *stat = nullptr;
    Prisme::TrouveEnfant(Prisme::FiltreStatistiques()->DonneId(), ~0u, [&stat](Filtre const *f) {
        stat = f;
        return true;
    });
    // Without this stop, a failed search would leave a null current prism and the test would no
    // longer exercise the statistics case.
    ASSERT_NE(stat, nullptr);
    ctrl.prismeCourant = stat;
    zone.modeTri = 2;
    proxy->TrieDocuments(false);
    // The controller of the test still answers 5, 0, 12, 1, 3 here. Sorting on those numbers would
    // give the order by name, so this result shows that the counts were not used.
    EXPECT_EQ(Ordre(), (QStringList{"delta.txt", "Alpha.md", "zèbre.html", "bêta.txt", "code.txt"}));
    EXPECT_NE(Ordre(), parNom);
}

TEST_F(VueMultiDocumentTest, NomsEtDatesAbimes)
{
    // Text that is not well formed, such as a lone surrogate and bytes that are not UTF-8, stands
    // beside empty names and dates that do not exist or are not written in the plain form, such as
    // 30 February or one with a time.
    documents->docs = {
        {QString(QChar(0xD800)) + QStringLiteral("x.txt"), QStringLiteral("/d/\uFFFD.txt"), QStringLiteral("2024-02-30"), 0,
         0},
        {QString::fromUtf8("\xff\xfe.txt"), QString(), QStringLiteral("2024-1-5"), 0, 0},
        {QString(), QString(), QStringLiteral("0000-00-00"), 0, 0},
        {QStringLiteral("a.txt"), QStringLiteral("/a.txt"), QStringLiteral("2024-01-05T10:00"), 0, 0},
    };
    Monte();
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        zone.modeTri = mode;
        proxy->TrieDocuments(false);
        EXPECT_EQ(proxy->rowCount(), 4);
        QStringList o = Ordre();
        // No particular order is promised for such values. Both lists are sorted before they are
        // compared, which checks that each document is still there exactly once; the four names
        // differ, so a loss hidden by a duplicate would show.
        o.sort();
        QStringList tous;
        for (auto const &d : documents->docs)
            tous.append(d.nom);
        tous.sort();
        EXPECT_EQ(o, tous);
    }
}

TEST_F(VueMultiDocumentTest, DocumentsRetiresPendantLeTri)
{
    Monte();
    zone.modeTri = 0;
    proxy->TrieDocuments(false);
    // Removes rows 1 to 3 and leaves "delta.txt" and "code.txt". The table changes behind the
    // model's back, so the proxy still maps the five old rows until ActualiseFiltre runs.
    documents->docs.erase(documents->docs.begin() + 1, documents->docs.begin() + 4);
    proxy->ActualiseFiltre();
    EXPECT_EQ(proxy->rowCount(), 2);
    proxy->TrieDocuments(true);
    EXPECT_EQ(Ordre(), (QStringList{"delta.txt", "code.txt"}));
    documents->docs.clear();
    proxy->ActualiseFiltre();
    EXPECT_EQ(proxy->rowCount(), 0);
    // Both refreshes must also cope with an empty list that has no current document. Handling the
    // events lets the postponed work run while the fixture is still alive.
    vue->RafraichisDocuments();
    vue->RafraichisDocumentCourant();
    QApplication::processEvents();
}

TEST_F(VueMultiDocumentTest, VingtMilleDocuments)
{
    // The names run opposite to the rows: row 0 is "doc19999.txt" and the last row "doc00000.txt",
    // so the sort has to reverse the whole list. Padding to five digits makes the text order agree
    // with the numeric order.
    documents->docs.clear();
    for (int i = 0; i < 20000; ++i)
        documents->docs.push_back({QStringLiteral("doc%1.txt").arg(19999 - i, 5, 10, QLatin1Char('0')),
                                   QStringLiteral("/d/%1.txt").arg(i), QStringLiteral("2024-01-01"), 2, i % 7});
    Monte();
    EXPECT_EQ(modele->rowCount(), 20000);
    zone.modeTri = 0;
    proxy->TrieDocuments(false);
    EXPECT_EQ(Ordre().front(), QStringLiteral("doc00000.txt"));
    EXPECT_EQ(Ordre().back(), QStringLiteral("doc19999.txt"));
}

TEST_F(VueMultiDocumentTest, SelectionEtRafraichissements)
{
    Monte();
    QSignalSpy selection(vue.get(), &VueMultiDocument::IndexSelectionayChangay);
    // Choosing the row that is already current, or an invalid index, must not announce a change.
    vue->SelectionneIndex(vue->currentIndex());
    vue->SelectionneIndex(QModelIndex());
    EXPECT_EQ(selection.count(), 0);
    vue->SelectionneIndex(proxy->index(2, 0));
    ASSERT_EQ(selection.count(), 1);
    // The signal carries the new index first, then the previous one, here row 0, which was current
    // from the start.
    EXPECT_EQ(selection.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(selection.at(0).at(1).toModelIndex().row(), 0);

    // The spy is on the proxy, so the rows it reports are the rows as shown, not those of the
    // source.
    QSignalSpy donnees(proxy.get(), &QAbstractItemModel::dataChanged);
    vue->RafraichisDocumentCourant();
    ASSERT_EQ(donnees.count(), 1);
    EXPECT_EQ(donnees.at(0).at(0).toModelIndex().row(), 2);
    donnees.clear();
    // Every row at once; the filter runs again on the next turn only.
    documents->docs.pop_back();
    vue->RafraichisDocuments();
    ASSERT_EQ(donnees.count(), 1);
    // The last row is still 4 although four documents remain: the proxy has not been filtered
    // again and still has its five rows.
    EXPECT_EQ(donnees.at(0).at(1).toModelIndex().row(), 4);
}

// ---- The folder agent over real files ----

class DossierReelTest : public ::testing::Test {
protected:
    // The files are written before the link is established, so that they are there when the agent
    // opens the folder. Each has its own encoding: UTF-8, ISO 8859-1 and UTF-16 with a byte order
    // mark.
    void SetUp() override
    {
        using soutien_quorvel::EcrisFichier;
        using soutien_quorvel::EncodeTexte;
        EcrisFichier(racine.filePath(QStringLiteral("rapport-annuel.txt")),
                     EncodeTexte(QStringLiteral("Le rapport annuel sera publié à la fin du mois."), RoutinesEncodage::kUTF8));
        EcrisFichier(racine.filePath(QStringLiteral("notes/réunion.md")),
                     EncodeTexte(QStringLiteral("Les participants ont approuvé le budget."), RoutinesEncodage::kISO88591));
        EcrisFichier(racine.filePath(QStringLiteral("english/report.txt")),
                     EncodeTexte(QStringLiteral("The annual report will be published at the end of the month."),
                                 RoutinesEncodage::kUTF16LEBOM));
        auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(racine.path()));
        // Kept before the move, as the tests and the controller need the texteur itself and not
        // just the agent that receives it.
        multi = texteur.get();
        agent = std::make_unique<AgentTexteur>(std::move(texteur));
        agent->MetsMultiDocument(true);
        ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
        ctrl.texteur = multi;
        zone.ctrl = &ctrl;
        zone.agent = agent.get();
        modele = std::make_unique<MultiDocumentModel>(agent.get());
        proxy = std::make_unique<FiltreVueMultidocument>(&zone);
        vue = std::make_unique<VueMultiDocument>(&zone);
        vue->InitialiseModeles(modele.get(), proxy.get());
    }
    // The controller merely borrows the texteur, which was handed to the agent, so it lets go of
    // it before the members are destroyed.
    void TearDown() override { ctrl.texteur = nullptr; }

    // The names as shown, read from the texteur through the source row. The order in which the
    // folder was listed therefore does not matter to the tests.
    QStringList Noms() const
    {
        QStringList noms;
        for (int r = 0; r < proxy->rowCount(); ++r)
            noms.append(QString(multi->DonneNomDocumentIndex(proxy->mapToSource(proxy->index(r, 0)).row())));
        return noms;
    }

    // Declared first and so destroyed last: the folder is deleted after the agent and the views
    // that work on its files are gone.
    QTemporaryDir racine;
    TexteurMultiDocument *multi = nullptr;
    std::unique_ptr<AgentTexteur> agent;
    CtrlCorrecteur ctrl;
    HoteZonePrismes zone;
    std::unique_ptr<MultiDocumentModel> modele;
    std::unique_ptr<FiltreVueMultidocument> proxy;
    std::unique_ptr<VueMultiDocument> vue;
};

TEST_F(DossierReelTest, ListeTrieeEtFiltree)
{
    ASSERT_EQ(modele->rowCount(), 3);
    zone.modeTri = 0;
    proxy->TrieDocuments(false);
    EXPECT_EQ(Noms(), (QStringList{"rapport-annuel.txt", "report.txt", "réunion.md"}));
    zone.modeTri = 4;
    proxy->TrieDocuments(false);
    // By the document's folder: the corrected folder, then "english", then "notes".
    EXPECT_EQ(Noms(), (QStringList{"rapport-annuel.txt", "report.txt", "réunion.md"}));
    proxy->TrieDocuments(true);
    EXPECT_EQ(Noms().front(), QStringLiteral("réunion.md"));
    // The controller's name criterion: the path relative to the folder holds the text.
    ctrl.MetsFiltresListeMultiDoc({0, 0, UniChaine(u"RAP"), UniChemin()}, false);
    // Applies the criterion immediately, unlike RafraichisDocuments below. "RAP" finds
    // "rapport-annuel.txt" whatever the case, but not "report.txt".
    proxy->ActualiseFiltre();
    EXPECT_EQ(Noms(), QStringList{"rapport-annuel.txt"});
    // "notes" is in no file name, just in the folder part of "notes/réunion.md".
    ctrl.MetsFiltresListeMultiDoc({0, 0, UniChaine(u"notes"), UniChemin()}, false);
    vue->RafraichisDocuments();
    EXPECT_EQ(proxy->rowCount(), 1);
    ctrl.MetsFiltresListeMultiDoc({}, false);
    vue->RafraichisDocuments();
    EXPECT_EQ(proxy->rowCount(), 1); // not yet: after the pending events
    QApplication::processEvents();
    // The criteria are empty by the time the postponed filter runs, so the three files are back.
    EXPECT_EQ(proxy->rowCount(), 3);
    // Tooltip: name, then path.
    int const ligne = proxy->mapToSource(proxy->index(0, 0)).row();
    // The tooltip is read at the source row, so that it can be compared with the name the texteur
    // gives for the same document.
    QStringList const lignes = modele->data(modele->index(ligne, 0), Qt::ToolTipRole).toString().split(QLatin1Char('\n'));
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0], QString(multi->DonneNomDocumentIndex(ligne)));
    EXPECT_TRUE(lignes[1].startsWith(racine.path()));
}

TEST_F(DossierReelTest, EncodageChoisiDansLeMenuGardeDansLeDossier)
{
    // What the zone does with the submenu: the document's code ticked, a new
    // choice stored in the folder's data.
    int const doc = 0;
    // The path from the corrected folder is the key under which the encoding is stored and then
    // looked up again.
    QString const relatif =
        QDir(racine.path()).relativeFilePath(QString(UniChaine(multi->DonneCheminRelatifDocumentIndex(doc))));
    std::unique_ptr<QMenu> menu(VueMultiDocument::CreeMenuEncodage());
    int const code = multi->DonneCodeDocumentIndex(doc);
    // The code serves as a position in the menu just below, so a value outside 0 to 8 has to stop
    // the test here.
    ASSERT_GE(code, 0);
    ASSERT_LT(code, 9);
    menu->actions().at(code)->setChecked(true);
    CheminFichierMultiDoc const donnees = DonneCheminFichierMultiDoc(UniChemin(UniChaine(racine.path())), true);
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(donnees, FiltreExclusionMultiDoc{}));
    // The action is captured by value because the loop variable does not outlive its turn, while
    // the other locals are still alive when the action is triggered.
    for (QAction *a : menu->actions())
        QObject::connect(a, &QAction::triggered, a, [&, a] {
            EXPECT_TRUE(MetsEncodageMultiDoc(donnees, UniChaine(relatif), a->data().toInt()));
        });
    SCOPED_TRACE(relatif.toStdString());
    // The connection is direct, so the choice is already stored when trigger returns and can be
    // read back on the next line.
    menu->actions().at(RoutinesEncodage::kWindows1252)->trigger();
    EncodagesMultiDoc const lus = LisEncodagesMultiDoc(donnees);
    // Stops the test when the key is absent, since at() would throw.
    ASSERT_EQ(lus.count(UniChaine(relatif)), 1u);
    EXPECT_EQ(lus.at(UniChaine(relatif)), RoutinesEncodage::kWindows1252);
    // Codes outside the nine have no action.
    EXPECT_EQ(menu->actions().size(), 9);
}

} // namespace
