#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTreeView>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/ArbreGuideModele.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"

namespace {

// A guide tree of our own, for the rows the real guides do not have: a
// branch of 6, of 7, of 17 and of 10,000 children under one guide, and a
// guide whose only chapter holds one article.
class ArbreEssai : public ArborescenceGuideImpl {
public:
    explicit ArbreEssai(std::vector<NoeudGuideImpl> &table)
        : ArborescenceGuideImpl(table.data(), static_cast<unsigned>(table.size()))
    {
    }
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int) const override { return false; }
};

std::u16string U(std::string const &s) { return QString::fromStdString(s).toStdU16String(); }

struct Arbre {
    std::vector<NoeudGuideImpl> table;
    std::unique_ptr<ArbreEssai> arbre;

    void Ajoute(int no, int parent, std::string const &titre, std::string const &fichier)
    {
        table.emplace_back(no, parent, U(titre), U(fichier), false, false, nullptr, std::initializer_list<IdArticle>{},
                           std::initializer_list<IdArticle>{}, NoeudGuideImpl::kProduitCourant);
    }

    // Guide 1: branches 10 (6 children), 20 (7), 30 (17), 40 (10,000), then
    // a leaf 50 with an italic title.
    Arbre()
    {
        table.reserve(10100);
        Ajoute(1, 0, "Guide", "");
        int n = 1000;
        for (auto [branche, enfants] : {std::pair{10, 6}, std::pair{20, 7}, std::pair{30, 17}, std::pair{40, 10000}}) {
            Ajoute(branche, 1, QStringLiteral("Branche %1").arg(branche).toStdString(), "");
            for (int i = 0; i < enfants; ++i, ++n)
                Ajoute(n, branche, QStringLiteral("Article %1").arg(n).toStdString(), QStringLiteral("a%1").arg(n).toStdString());
        }
        Ajoute(50, 1, "Le mot <i>si</i>", "si");
        arbre = std::make_unique<ArbreEssai>(table);
    }
    NoeudGuide const *Guide() const { return arbre->DonneRacine().EnfantALIndex(Contexte(), 0); }
    NoeudGuide const *Noeud(int no) const { return arbre->DonneNoeudGuide(Contexte(), no); }
    static ContextePerso const &Contexte() { return *Appli::Instance()->DonneContextePerso(); }
};

class ArbreGuideModeleTest : public ::testing::Test {
protected:
    Arbre donnees;
    ArbreGuideModele modele{Arbre::Contexte(), donnees.Guide()};

    QModelIndex Branche(int rang) { return modele.index(rang, 0); }
};

// Rows of each branch length: six shown whole, longer ones folded to five
// and a toggle row whose text counts the others; top-level rows never folded.
TEST_F(ArbreGuideModeleTest, LesBranchesLonguesMontrentCinqEnfantsEtUneBascule)
{
    // The structure as Qt's views read it (before any toggling, whose
    // toggle row changes its text in place).
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Cas {
        int rang;
        int lignes;
        QString bascule;
    };
    for (Cas const &c : {Cas{0, 6, QString()}, Cas{1, 6, QStringLiteral("et 2\u00a0autres...")},
                         Cas{2, 6, QStringLiteral("et 12\u00a0autres...")},
                         Cas{3, 6, QStringLiteral("et 9995\u00a0autres...")}}) {
        SCOPED_TRACE(c.rang);
        QModelIndex const b = Branche(c.rang);
        EXPECT_EQ(modele.rowCount(b), c.lignes);
        QModelIndex const derniere = modele.index(5, 0, b);
        EXPECT_EQ(modele.EstLigneBascule(derniere), !c.bascule.isEmpty());
        if (!c.bascule.isEmpty()) {
            EXPECT_EQ(derniere.data().toString(), c.bascule);
            EXPECT_EQ(derniere.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
            EXPECT_EQ(modele.DonneNoeud(derniere), nullptr);
            EXPECT_FALSE(modele.hasChildren(derniere));
        }
    }
    EXPECT_EQ(modele.rowCount(), 5);
}

TEST_F(ArbreGuideModeleTest, LaBasculeMontreEtCacheLesEnfantsCachay)
{
    QModelIndex const b = Branche(2); // 17 children
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    EXPECT_TRUE(modele.EstMasquay(modele.DonneIndex(donnees.Noeud(1018))));
    modele.BasculeAffichageEnfants(b);
    EXPECT_EQ(modele.rowCount(b), 18);
    ASSERT_EQ(insertions.size(), 1);
    EXPECT_EQ(insertions[0][1].toInt(), 6);
    EXPECT_EQ(insertions[0][2].toInt(), 17);
    QModelIndex const bascule = modele.index(17, 0, b);
    EXPECT_TRUE(modele.EstLigneBascule(bascule));
    EXPECT_EQ(bascule.data().toString(), QStringLiteral("Montrer les 5\u00a0premiers"));
    EXPECT_FALSE(modele.EstLigneBascule(modele.index(5, 0, b)));
    EXPECT_FALSE(modele.EstMasquay(modele.DonneIndex(donnees.Noeud(1018))));
    modele.BasculeAffichageEnfants(b);
    EXPECT_EQ(modele.rowCount(b), 6);
    ASSERT_EQ(retraits.size(), 1);
    EXPECT_EQ(retraits[0][1].toInt(), 6);
    EXPECT_EQ(retraits[0][2].toInt(), 17);
}

TEST_F(ArbreGuideModeleTest, SeulesLesFeuillesSontSelectionnables)
{
    QModelIndex const b = Branche(0);
    EXPECT_EQ(modele.flags(b), Qt::NoItemFlags);
    EXPECT_EQ(modele.flags(modele.index(0, 0, b)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(modele.flags(modele.index(5, 0, Branche(1))), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(modele.flags(QModelIndex()), Qt::NoItemFlags);
    // The title keeps its italics for painting and none for the screen reader.
    QModelIndex const si = Branche(4);
    EXPECT_EQ(si.data(Qt::UserRole + 1).toString(), QStringLiteral("Le mot <i>si</i>"));
    EXPECT_EQ(si.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Le mot si"));
    EXPECT_FALSE(si.data(Qt::UserRole).toBool());
}

// An index found for a node, its parent, and the last index of the tree.
TEST_F(ArbreGuideModeleTest, IndexParentsEtDernierIndex)
{
    QModelIndex const i = modele.DonneIndex(donnees.Noeud(1008));
    ASSERT_TRUE(i.isValid());
    EXPECT_EQ(i.row(), 2);
    EXPECT_EQ(modele.DonneNoeud(i.parent()), donnees.Noeud(20));
    EXPECT_EQ(modele.DonneNoeud(modele.DonnePremierIndex()), donnees.Noeud(10));
    EXPECT_FALSE(modele.DonneIndex(donnees.Guide()).isValid());
    // The last top-level row is a leaf: it is the last index itself.
    EXPECT_EQ(modele.DonneNoeud(modele.DonneDernierIndex()), donnees.Noeud(50));
    // A hidden child shown with all its branch's children.
    QModelIndex cache = modele.DonneIndex(donnees.Noeud(1023));
    ASSERT_TRUE(modele.EstMasquay(cache));
    modele.AfficheTousLesEnfants(cache.parent());
    cache = modele.DonneIndex(donnees.Noeud(1023));
    EXPECT_FALSE(modele.EstMasquay(cache));
    EXPECT_EQ(modele.rowCount(cache.parent()), 18);
}

// Every row's parent of a branch of 10,000 children: each row is kept when
// its index is made, so the walk asks no sibling.
TEST_F(ArbreGuideModeleTest, LaMarcheDUneLongueBrancheRetrouveChaqueParent)
{
    QModelIndex const b = Branche(3);
    modele.BasculeAffichageEnfants(b);
    ASSERT_EQ(modele.rowCount(b), 10001);
    for (int i = 0; i < 10000; ++i) {
        QModelIndex const enfant = modele.index(i, 0, b);
        ASSERT_TRUE(enfant.isValid()) << i;
        ASSERT_EQ(enfant.parent(), b) << i;
        ASSERT_EQ(modele.DonneNoeud(enfant)->NoArticle(), 1030 + i) << i;
    }
    EXPECT_TRUE(modele.EstLigneBascule(modele.index(10000, 0, b)));
}

// The links of an article: the program's scheme, another article by its
// file name in the pages folder, a web or mail address, anything else.
TEST(LiensArticleGuide, ChaqueLienASonGenre)
{
    QString const dossier = QDir::tempPath() + QStringLiteral("/pages");
    QString const fichier = QStringLiteral("file://") + dossier;
    struct Cas {
        char const *nom;
        QString url;
        LienArticleGuide::eGenre genre;
        QString article;
    };
    std::vector<Cas> const cas = {
        {"qorvdico", QStringLiteral("qorvdico:?action=guide&idArticle=12&langueGuide=fr"), LienArticleGuide::kInterne, {}},
        {"qorvdico sans action", QStringLiteral("qorvdico:"), LienArticleGuide::kInterne, {}},
        {"article", fichier + QStringLiteral("/apostrophes.xml"), LienArticleGuide::kArticle, QStringLiteral("apostrophes")},
        {"article avec ancre", fichier + QStringLiteral("/apostrophes.xml#suite"), LienArticleGuide::kArticle,
         QStringLiteral("apostrophes")},
        {"autre extension", fichier + QStringLiteral("/apostrophes.html"), LienArticleGuide::kIgnore, {}},
        {"sous-dossier", fichier + QStringLiteral("/EN/apostrophes.xml"), LienArticleGuide::kIgnore, {}},
        {"remonte", fichier + QStringLiteral("/../apostrophes.xml"), LienArticleGuide::kIgnore, {}},
        {"nom caché", fichier + QStringLiteral("/.xml"), LienArticleGuide::kIgnore, {}},
        {"autre dossier", QStringLiteral("file:///etc/passwd.xml"), LienArticleGuide::kIgnore, {}},
        {"https", QStringLiteral("https://example.org/guide"), LienArticleGuide::kNavigateur, {}},
        {"http", QStringLiteral("http://example.org/"), LienArticleGuide::kNavigateur, {}},
        {"mailto", QStringLiteral("mailto:someone@example.org"), LienArticleGuide::kNavigateur, {}},
        {"https sans hôte", QStringLiteral("https:///x"), LienArticleGuide::kIgnore, {}},
        {"javascript", QStringLiteral("javascript:alert(1)"), LienArticleGuide::kIgnore, {}},
        {"smb", QStringLiteral("smb://serveur/partage"), LienArticleGuide::kIgnore, {}},
        {"schéma inventé", QStringLiteral("quorvel-x:ouvre"), LienArticleGuide::kIgnore, {}},
        {"vide", QString(), LienArticleGuide::kIgnore, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        LienArticleGuide const lien = ClasseLienArticleGuide(QUrl(c.url), dossier);
        EXPECT_EQ(lien.genre, c.genre);
        EXPECT_EQ(QString(lien.nomArticle), c.article);
    }
    // Without a pages folder no file is an article.
    EXPECT_EQ(ClasseLienArticleGuide(QUrl(fichier + QStringLiteral("/apostrophes.xml")), QString()).genre,
              LienArticleGuide::kIgnore);
}

} // namespace
