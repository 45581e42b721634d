// The entries modified since a dictionary's publication: the publication
// bracket, the file's round trip (entry numbers with their top bit set), and
// damaged files, whose bad dictionaries and elements are kept by the next
// save.

#include <fstream>
#include <sstream>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"

namespace {

using nlohmann::json;

// Checks the marks kept on changed entries, first in memory, then against the JSON file written
// for them. The objects under test are built on one path in the fixture's temporary folder, and
// Lis and Relis read the raw file to see what was really written. Lis gives an empty text for a
// file that cannot be opened, which Relis turns into a discarded JSON value instead of an
// exception. A second object that calls Charge shows what a later reading finds.
std::string Lis(QString const &chemin)
{
    std::ifstream f(chemin.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecris(QString const &chemin, std::string const &octets)
{
    std::ofstream(chemin.toStdString(), std::ios::binary | std::ios::trunc) << octets;
}

class EntreesModifiees : public ::testing::Test {
protected:
    QString Fichier() const { return dossier.filePath(QStringLiteral(".metadonnees_locales")); }
    UniChemin Chemin() const { return UniChemin(UniChaine(Fichier().toStdString(), UniChaine::kCodageUTF8)); }
    json Relis() const { return json::parse(Lis(Fichier()), nullptr, false); }
    QTemporaryDir dossier;
    nbk::ChaineN const a{u"dico-a"};
    nbk::ChaineN const b{u"dico-b"};
};

TEST_F(EntreesModifiees, ThePublicationBracket)
{
    // Succeeded: only what changed during the publication stays marked.
    EntreesModifieesParPublication entrees(Chemin());
    entrees.NoteEntreeSuivie(a, 10);
    entrees.DebutePublication({a});
    entrees.NoteEntreeSuivie(a, 11);
    entrees.OublieDictionnaires({a});
    // OublieDictionnaires dropped the marks on a, but 11 was noted inside the bracket and
    // collected apart, so a successful end leaves 11 marked; 10 was noted before and stays gone.
    entrees.TerminePublication({a}, true);
    EXPECT_FALSE(entrees.EstEntreeModifiee(a, 10));
    EXPECT_TRUE(entrees.EstEntreeModifiee(a, 11));

    // Failed: everything stays marked.
    EntreesModifieesParPublication echec(Chemin());
    echec.NoteEntreeSuivie(b, 20);
    echec.DebutePublication({b});
    echec.NoteEntreeSuivie(b, 21);
    echec.TerminePublication({b}, false);
    EXPECT_TRUE(echec.EstEntreeModifiee(b, 20));
    EXPECT_TRUE(echec.EstEntreeModifiee(b, 21));
    // After the bracket nothing is collected apart any more.
    echec.OublieDictionnaires({b});
    // 21 was collected during the failed bracket. Were that collection kept, this successful end
    // would bring it back.
    echec.DebutePublication({});
    echec.TerminePublication({b}, true);
    EXPECT_FALSE(echec.EstEntreeModifiee(b, 21));
}

TEST_F(EntreesModifiees, AnUnpublishedDictionaryIsNotTracked)
{
    EntreesModifieesParPublication entrees(Chemin());
    // No manager holds a published document of that identifier.
    entrees.NoteEntreeModifiee(1, a, 5);
    EXPECT_FALSE(entrees.EstEntreeModifiee(a, 5));
    EXPECT_FALSE(QFile::exists(Fichier()));
}

TEST_F(EntreesModifiees, TheFileRoundTrip)
{
    Ecris(Fichier(), R"({"autreMembre": {"garde": true}})");
    EntreesModifieesParPublication entrees(Chemin());
    // 0x80000001 does not fit a positive int32_t and becomes -2147483647. The file must hold it
    // unsigned, as 2147483649, and reading must bring back the same negative number.
    entrees.NoteEntreeSuivie(a, static_cast<int32_t>(0x80000001u));
    entrees.NoteEntreeSuivie(a, 7);
    // The test has not called Sauvegarde: noting an entry already writes the file, and the member
    // it does not know is kept.
    json const fichier = Relis();
    EXPECT_EQ(fichier["autreMembre"]["garde"], true);
    json const liste = fichier["identsEntreesModifieesParPublication"]["dico-a"];
    ASSERT_TRUE(liste.is_array());
    EXPECT_NE(std::find(liste.begin(), liste.end(), json(2147483649u)), liste.end());
    EXPECT_EQ(Lis(Fichier()).back(), '\n');
    EntreesModifieesParPublication relue(Chemin());
    relue.Charge();
    EXPECT_TRUE(relue.EstEntreeModifiee(a, static_cast<int32_t>(0x80000001u)));
    EXPECT_TRUE(relue.EstEntreeModifiee(a, 7));
}

TEST_F(EntreesModifiees, DamagedFilesLoseNothing)
{
    // An empty contenu means that no file is written. dictionnaires is the count after Charge,
    // gardeCopie tells whether a .bak file exists after the save, and sauvegarde is what
    // Sauvegarde returns. Unreadable text may be replaced because a copy is kept, while valid JSON
    // with an array on top makes the save refuse and leaves the file alone.
    struct Cas {
        char const *nom;
        std::string contenu;
        std::size_t dictionnaires;
        bool gardeCopie;
        bool sauvegarde;
    };
    Cas const cas[] = {
        {"missing", "", 0, false, true},
        {"not JSON", "{\"identsEntreesModifieesParPublication\": {\"x\": [1,", 0, true, true},
        {"a top array", "[1, 2]", 0, false, false},
        {"a text for one dictionary",
         R"({"identsEntreesModifieesParPublication": {"a": "texte", "b": [1, true, 4294967296, -5, 2.7, "x"], "c": [3]}})",
         2, false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one folder, so files left by the previous one have to go first.
        QFile::remove(Fichier());
        QFile::remove(Fichier() + QStringLiteral(".bak"));
        if (!c.contenu.empty())
            Ecris(Fichier(), c.contenu);
        EntreesModifieesParPublication entrees(Chemin());
        entrees.Charge();
        EXPECT_EQ(entrees.DonneEntreesModifiees().size(), c.dictionnaires);
        EXPECT_EQ(entrees.Sauvegarde(), c.sauvegarde);
        EXPECT_EQ(QFile::exists(Fichier() + QStringLiteral(".bak")), c.gardeCopie);
        if (!c.sauvegarde)
            EXPECT_EQ(Lis(Fichier()), c.contenu);
        if (std::string(c.nom) == "a text for one dictionary") {
            nbk::ChaineN const bb(u"b");
            EXPECT_TRUE(entrees.EstEntreeModifiee(bb, 1));
            EXPECT_TRUE(entrees.EstEntreeModifiee(bb, -5));
            EXPECT_TRUE(entrees.EstEntreeModifiee(bb, 2));
            // Of the six elements of b three become marks: 1, -5 and 2, the last cut from 2.7. The
            // boolean, the text and 4294967296, which is 2^32 and too large for 32 bits, do not.
            EXPECT_EQ(entrees.DonneEntreesModifiees().at(bb).size(), 3u);
            json const membre = Relis()["identsEntreesModifieesParPublication"];
            // The bad dictionary and the bad elements are written back as they were.
            EXPECT_EQ(membre["a"], "texte");
            EXPECT_NE(std::find(membre["b"].begin(), membre["b"].end(), json("x")), membre["b"].end());
            EXPECT_NE(std::find(membre["b"].begin(), membre["b"].end(), json(4294967296ULL)), membre["b"].end());
            EntreesModifieesParPublication relue(Chemin());
            relue.Charge();
            EXPECT_EQ(relue.DonneEntreesModifiees().size(), 2u);
        }
    }
}

} // namespace
