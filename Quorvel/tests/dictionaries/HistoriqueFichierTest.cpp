// The history file of the dictionaries and guides: its written form, the
// halves saved apart, the first start, the migration of the older lists, and
// every kind of damaged file (journalled, what was read kept, the file kept
// as .bak before the next save, never an exception).

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/tests/soutien/JournalCategorie.h"

namespace {

using Contenu = StockageHistoriqueNavigation::Contenu;

// A file that cannot be opened and an empty one both give an empty array, so it proves something
// only when compared with content that is not empty.
QByteArray LisFichier(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The ASSERT returns from this helper only, so after a failure the
// calling test goes on. The file is closed, and so flushed, when f goes out of scope.
void EcrisFichier(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Fills all four lists with different content so that a mix-up between the halves shows, and
// includes an accented word for the encoding.
Contenu ContenuEssai()
{
    Contenu c;
    c.historiqueDictionnaires = {UniChaine(u"<EtatAbstrait><ChaineMot>maison</ChaineMot></EtatAbstrait>"),
                                 UniChaine(u"<EtatAbstrait><ChaineMot>été</ChaineMot></EtatAbstrait>")};
    // The last value is the lowest 32-bit integer, the mark the history uses for index 0 after the
    // position. It is written as a subtraction because 2147483648 alone does not fit an int.
    c.flechesDictionnaires = {0, 1, -2147483647 - 1};
    c.historiqueGuides = {UniChaine(u"<EtatGuides><IdArticle>3</IdArticle></EtatGuides>")};
    c.flechesGuides = {0};
    return c;
}

} // namespace

TEST(HistoriqueFichier, FormeEcriteEtRelue)
{
    Contenu const c = ContenuEssai();
    // A reverse search limited to position 0 can match only at the very start, so this is a test
    // of the prefix.
    std::string const texte = StockageHistoriqueNavigation::Serialise(c);
    // Member order, four-space indentation, UTF-8 unescaped, a final line end.
    EXPECT_EQ(texte.rfind("{\n    \"historiqueDictionnaires\": [\n        \"<EtatAbstrait>", 0), 0u) << texte;
    EXPECT_NE(texte.find("été"), std::string::npos);
    EXPECT_LT(texte.find("historiqueFlechesDictionnaires"), texte.find("\"historiqueGuides\""));
    EXPECT_EQ(texte.back(), '\n');
    Contenu relu;
    EXPECT_TRUE(StockageHistoriqueNavigation::Deserialise(texte, relu));
    EXPECT_EQ(relu, c);

    // Empty lists are written as null and read back empty.
    std::string const vide = StockageHistoriqueNavigation::Serialise(Contenu{});
    EXPECT_EQ(vide, "{\n    \"historiqueDictionnaires\": null,\n    \"historiqueFlechesDictionnaires\": null,\n"
                    "    \"historiqueGuides\": null,\n    \"historiqueFlechesGuides\": null\n}\n");
}

TEST(HistoriqueFichier, TexteInvalideNArretePasLesSauvegardes)
{
    Contenu c;
    // A lone surrogate has no UTF-8 form: it is written as U+FFFD.
    c.historiqueDictionnaires = {UniChaine(std::u16string(u"a\xD800z"))};
    // The string a, lone surrogate, z must come out as a, the three bytes EF BF BD, z. Refusing it
    // instead would let a single bad entry block the saving of the whole history.
    std::string const texte = StockageHistoriqueNavigation::Serialise(c);
    EXPECT_NE(texte.find("a\xEF\xBF\xBDz"), std::string::npos) << texte;
    Contenu relu;
    EXPECT_TRUE(StockageHistoriqueNavigation::Deserialise(texte, relu));
}

TEST(HistoriqueFichier, EntreesAbimees)
{
    struct Cas {
        char const *nom;
        std::string texte;
        // The expected return value. The two counts after it say what must be kept even when this
        // is false, since reading fills the result up to the point of failure.
        bool lu;
        std::size_t nbDictionnaires;
        std::size_t nbFleches;
    };
    // Ten thousand nested brackets, to be refused without recursing through them all.
    std::string const profond = std::string(10000, '[') + std::string(10000, ']');
    std::string const complet = StockageHistoriqueNavigation::Serialise(ContenuEssai());
    // The counts show where reading stops. In ["a",{},"b"] only "a" is kept and "b" is lost; in
    // [0,-2147483649] the 0 stays. The arrow 4294967296 is 2 to the power 32 and would become 0 if
    // cut to 32 bits, so it has to be refused. A single string or number counts as a list of one,
    // and an empty array as an empty object, but [1] at the top is an error.
    Cas const cas[] = {
        {"objet vide", "{}", true, 0, 0},
        {"tableau vide", "[]", true, 0, 0},
        {"null", "null", true, 0, 0},
        {"membres null", "{\"historiqueDictionnaires\":null}", true, 0, 0},
        {"chaine seule", "{\"historiqueDictionnaires\":\"<x/>\",\"historiqueFlechesDictionnaires\":0}", true, 1, 1},
        {"membre nombre", "{\"historiqueDictionnaires\":3}", false, 0, 0},
        {"pas du JSON", "bonjour", false, 0, 0},
        {"tableau non vide", "[1]", false, 0, 0},
        {"nombre au sommet", "12", false, 0, 0},
        {"tronque", complet.substr(0, complet.size() / 2), false, 0, 0},
        {"imbrication profonde", profond, false, 0, 0},
        {"fleche hors 32 bits", "{\"historiqueDictionnaires\":[\"a\"],\"historiqueFlechesDictionnaires\":[4294967296]}",
         false, 1, 0},
        {"fleche negative hors 32 bits",
         "{\"historiqueDictionnaires\":[\"a\"],\"historiqueFlechesDictionnaires\":[0,-2147483649]}", false, 1, 1},
        {"NaN en texte", "{\"historiqueDictionnaires\":[\"a\"],\"historiqueFlechesDictionnaires\":[\"NaN\"]}", false, 1,
         0},
        {"fleche fractionnaire", "{\"historiqueFlechesDictionnaires\":[1.5]}", false, 0, 0},
        {"element de mauvais type", "{\"historiqueDictionnaires\":[\"a\",{},\"b\"]}", false, 1, 0},
        {"pas de l'UTF-8", "{\"historiqueDictionnaires\":[\"\xC3\x28\"]}", false, 0, 0},
    };
    for (Cas const &c : cas) {
        // A new result for each case, so entries kept from one text cannot be counted in the next.
        Contenu lu;
        EXPECT_EQ(StockageHistoriqueNavigation::Deserialise(c.texte, lu), c.lu) << c.nom;
        EXPECT_EQ(lu.historiqueDictionnaires.size(), c.nbDictionnaires) << c.nom;
        EXPECT_EQ(lu.flechesDictionnaires.size(), c.nbFleches) << c.nom;
    }
    // Every cut of a whole file reads without throwing.
    for (std::size_t n = 0; n < complet.size(); ++n) {
        // The return value is not looked at here, only that no cut makes the reader throw.
        Contenu lu;
        EXPECT_NO_THROW(StockageHistoriqueNavigation::Deserialise(complet.substr(0, n), lu));
    }
}

TEST(HistoriqueFichier, FichierAbimeJournaliseEtGardeEnBak)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    // Damaged in two ways: the list holds a number after a good string, and the closing brace is
    // absent.
    QByteArray const abime("{\"historiqueDictionnaires\":[\"<a/>\", 7]");
    EcrisFichier(chemin, abime);
    // Has to exist before the storage, because the constructor is what reads the file and logs the
    // failure.
    JournalCategorie journal(QStringLiteral("HistoriqueDictionnaires"));
    {
        StockageHistoriqueNavigation stockage(chemin);
        EXPECT_TRUE(stockage.EstFichierIllisible());
        EXPECT_TRUE(journal.Contient(QStringLiteral("La désérialisation de l'historique a échoué.")));
        // Reading leaves the file as it was.
        EXPECT_EQ(LisFichier(chemin), abime);
        // Saving one half is enough to trigger the copy, since each save rewrites the file,
        // including the half that was read badly.
        EXPECT_TRUE(stockage.SauvegardeGuides({UniChaine(u"<g/>")}, {0}));
        EXPECT_EQ(LisFichier(chemin + QStringLiteral(".bak")), abime);
        // One generation only: a later save leaves the copy alone.
        EXPECT_TRUE(stockage.SauvegardeGuides({UniChaine(u"<h/>")}, {0}));
        EXPECT_EQ(LisFichier(chemin + QStringLiteral(".bak")), abime);
    }
    StockageHistoriqueNavigation relu(chemin);
    // The saves replaced the damaged text with a whole one, so a new storage on the same path no
    // longer reports it.
    EXPECT_FALSE(relu.EstFichierIllisible());
    EXPECT_TRUE(journal.Lignes().isEmpty());
    EXPECT_EQ(relu.DonneContenu().historiqueGuides, (std::vector<UniChaine>{UniChaine(u"<h/>")}));
}

TEST(HistoriqueFichier, FichierTropGrosRefuse)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"historiqueDictionnaires\":[\"");
        // Grows the file to one byte over the limit without building that much text in memory.
        ASSERT_TRUE(f.resize(StockageHistoriqueNavigation::kTailleMaxFichier + 1));
    }
    JournalCategorie journal(QStringLiteral("HistoriqueDictionnaires"));
    StockageHistoriqueNavigation stockage(chemin);
    EXPECT_TRUE(stockage.EstFichierIllisible());
    // Not even the beginning of the file is kept, unlike a damaged file of normal size.
    EXPECT_TRUE(stockage.DonneContenu().historiqueDictionnaires.empty());
    EXPECT_TRUE(journal.Contient(QStringLiteral("désérialisation")));
}

TEST(HistoriqueFichier, MoitiesSauveesApart)
{
    QTemporaryDir dossier;
    // The folder "sous" does not exist yet, so the first write has to create it.
    QString const chemin = dossier.filePath(QStringLiteral("sous/Historique.json"));
    {
        // First start without older lists: four null members.
        StockageHistoriqueNavigation stockage(chemin, nullptr);
        EXPECT_TRUE(stockage.Ecris());
        EXPECT_EQ(LisFichier(chemin).toStdString(), StockageHistoriqueNavigation::Serialise(Contenu{}));
        Contenu const c = ContenuEssai();
        // Each half is saved on its own and the whole is compared later, so the second save must
        // not wipe what the first one wrote.
        stockage.SauvegardeGuides(c.historiqueGuides, c.flechesGuides);
        stockage.SauvegardeDictionnaires(c.historiqueDictionnaires, c.flechesDictionnaires);
    }
    StockageHistoriqueNavigation relu(chemin);
    EXPECT_EQ(relu.DonneContenu(), ContenuEssai());
    // This storage changes only the dictionaries; the guides it writes back are those it loaded
    // when it was built. Empty lists must really clear the saved ones instead of being taken as
    // nothing to do.
    relu.SauvegardeDictionnaires({}, {});
    StockageHistoriqueNavigation encore(chemin);
    EXPECT_TRUE(encore.DonneContenu().historiqueDictionnaires.empty());
    EXPECT_EQ(encore.DonneContenu().historiqueGuides, ContenuEssai().historiqueGuides);
    EXPECT_EQ(encore.DonneContenu().flechesGuides, ContenuEssai().flechesGuides);
}

TEST(HistoriqueFichier, LienSymboliqueGarde)
{
    QTemporaryDir dossier;
    QString const cible = dossier.filePath(QStringLiteral("ailleurs.json"));
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    EcrisFichier(cible, StockageHistoriqueNavigation::Serialise(ContenuEssai()).c_str());
    // The storage is given the path of the link, while the content lies in the other file.
    ASSERT_TRUE(QFile::link(cible, chemin));
    StockageHistoriqueNavigation stockage(chemin);
    EXPECT_EQ(stockage.DonneContenu(), ContenuEssai());
    ASSERT_TRUE(stockage.SauvegardeDictionnaires({UniChaine(u"<n/>")}, {0}));
    // Saving by putting a new file in place of the path would turn the link into an ordinary file
    // and leave the target with the old content; the write has to follow the link.
    EXPECT_TRUE(QFileInfo(chemin).isSymLink());
    // Opened by the target's own path, to show that the new text arrived there with the guides
    // half intact.
    StockageHistoriqueNavigation relu(cible);
    EXPECT_EQ(relu.DonneContenu().historiqueDictionnaires, (std::vector<UniChaine>{UniChaine(u"<n/>")}));
    EXPECT_EQ(relu.DonneContenu().historiqueGuides, ContenuEssai().historiqueGuides);
}

TEST(HistoriqueFichier, EcritureImpossibleGardeLeStockage)
{
    QTemporaryDir dossier;
    // The file's place is a folder: nothing can be written there.
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    ASSERT_TRUE(QDir().mkpath(chemin));
    JournalCategorie journal(QStringLiteral("HistoriqueDictionnaires"));
    StockageHistoriqueNavigation stockage(chemin);
    EXPECT_FALSE(stockage.SauvegardeDictionnaires({UniChaine(u"<a/>")}, {0}));
    // A failed write loses nothing in memory: the entry stays in the storage, where a later save
    // can still write it.
    EXPECT_EQ(stockage.DonneContenu().historiqueDictionnaires.size(), 1u);
    EXPECT_TRUE(journal.Contient(QStringLiteral("L'écriture de l'historique a échoué.")));
}
