// The document information table and its file: records, their JSON form and
// the engine's record, the merge that keeps what others wrote, and reading
// files that are missing, truncated or damaged without losing a sound record
// or a damaged element at the next save.

#include <fstream>
#include <sstream>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "libparlance/personal/InfosDicos.h"

namespace {

using nlohmann::json;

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

nbk::ChaineN Id(char16_t const *texte)
{
    return nbk::ChaineN(texte);
}

class Informations : public ::testing::Test {
protected:
    QString Fichier() const { return dossier.filePath(QStringLiteral(".informations_documents")); }
    UniChemin Chemin() const { return UniChemin(UniChaine(Fichier().toStdString(), UniChaine::kCodageUTF8)); }
    json Relis() const { return json::parse(Lis(Fichier()), nullptr, false); }
    QTemporaryDir dossier;
};

TEST_F(Informations, ARecordAndItsDates)
{
    InformationsDocument record;
    EXPECT_TRUE(record.guid.EstVide());
    EXPECT_TRUE(record.informations.is_object());
    EXPECT_TRUE(record.DonneDescription().EstVide());
    record.MetsDescription(UniChaine(u"Mots du métier"));
    record.MetsDateCreation(-5);
    record.MetsDatePublication(1700000000000);
    EXPECT_EQ(to_string(record.DonneDescription()), "Mots du métier");
    EXPECT_EQ(record.DonneDateCreation(), -5);
    EXPECT_EQ(record.DonneDatePublication(), 1700000000000);
    EXPECT_FALSE(record.DonneDateModification());
    record.MetsDescription(UniChaine());
    EXPECT_FALSE(record.informations.contains("description"));

    // Dates as a file or the cloud may hold them.
    struct Cas {
        char const *nom;
        json valeur;
        std::optional<int64_t> attendu;
    };
    Cas const cas[] = {
        {"integer", 42, 42},
        {"negative", -42, -42},
        {"float truncated", 12.9, 12},
        {"string", "12", std::nullopt},
        {"2^63", json(9223372036854775808ULL), std::nullopt},
        {"2^64 - 1", json(18446744073709551615ULL), std::nullopt},
        {"huge float", 1e300, std::nullopt},
        {"null", nullptr, std::nullopt},
        {"bool", true, std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        InformationsDocument const lu(UniChaine(), json{{"dateModification", c.valeur}});
        EXPECT_EQ(lu.DonneDateModification(), c.attendu);
    }

    // A record whose information is no object gives nothing, and a setter
    // makes it one first.
    InformationsDocument malforme(UniChaine(), json::array({1, 2}));
    EXPECT_FALSE(malforme.DonneDateCreation());
    EXPECT_TRUE(malforme.DonneDescription().EstVide());
    malforme.MetsDateCreation(7);
    EXPECT_EQ(malforme.DonneDateCreation(), 7);
}

TEST_F(Informations, TheEnginesRecordBothWays)
{
    InformationsDocument record;
    record.MetsDescription(UniChaine(u"d"));
    record.MetsDateModification(3);
    dicoperso::InfoDico const info = record.DonneInfoDico();
    ASSERT_TRUE(info.informations);
    EXPECT_EQ(to_string(*info.informations->description), "d");
    EXPECT_EQ(info.informations->dateModification, 3);
    EXPECT_FALSE(info.informations->dateCreation);
    EXPECT_FALSE(info.informations->nom);

    InformationsDocument const retour = InformationsDocumentDepuisInfoDico(info);
    EXPECT_EQ(retour.informations, record.informations);
    EXPECT_EQ(InformationsDocumentDepuisInfoDico(std::nullopt).informations, json::object());
}

TEST_F(Informations, SavingMergesWithTheFile)
{
    // Another writer's members survive; "nom" is never stored; a record
    // without information is an empty object.
    Ecris(Fichier(), R"([{"identificateur":"a","guid":"g","informations":{"description":"du fichier","autre":1},"ailleurs":true},
                         {"identificateur":"retire","guid":"","informations":{}}])");
    InformationsDocuments table(Chemin());
    table.Charge();
    ASSERT_EQ(table.DonneTable().size(), 2u);
    InformationsDocument a = *table.DonneInformations(Id(u"a"));
    a.informations.erase("description");
    a.MetsNom(UniChaine(u"Nom envoyé"));
    a.MetsDateCreation(11);
    table.MetsInformations(Id(u"a"), a);
    table.Retire(Id(u"retire"));
    table.MetsDescription(Id(u"neuf"), UniChaine());
    json const fichier = Relis();
    ASSERT_TRUE(fichier.is_array());
    ASSERT_EQ(fichier.size(), 2u);
    EXPECT_EQ(fichier[0]["identificateur"], "a");
    EXPECT_EQ(fichier[0]["ailleurs"], true);
    EXPECT_EQ(fichier[0]["informations"]["description"], "du fichier");
    EXPECT_EQ(fichier[0]["informations"]["autre"], 1);
    EXPECT_EQ(fichier[0]["informations"]["dateCreation"], 11);
    EXPECT_FALSE(fichier[0]["informations"].contains("nom"));
    EXPECT_EQ(fichier[1]["identificateur"], "neuf");
    EXPECT_EQ(fichier[1]["guid"], "");
    EXPECT_EQ(fichier[1]["informations"], json::object());
    // Indented by four spaces, a line end last, no escaped accents.
    std::string const texte = Lis(Fichier());
    EXPECT_EQ(texte.back(), '\n');
    EXPECT_NE(texte.find("\n    {"), std::string::npos);

    // A cloud identifier for no record writes nothing.
    QFile::remove(Fichier());
    table.MetsGuid(Id(u"personne"), UniChaine(u"x"));
    EXPECT_FALSE(QFile::exists(Fichier()));
    table.MetsGuid(Id(u"a"), UniChaine(u"nouveau"));
    EXPECT_EQ(Relis()[0]["guid"], "nouveau");
    table.RetirePourGuid(UniChaine());
    table.RetirePourGuid(UniChaine(u"nouveau"));
    EXPECT_FALSE(table.DonneInformations(Id(u"a")));
}

TEST_F(Informations, DamagedFilesLoseNothing)
{
    struct Cas {
        char const *nom;
        std::string contenu;
        std::size_t lus;
        // The file can be parsed: it is not kept aside before the save.
        bool lisible;
    };
    std::string profond(600, '[');
    profond += std::string(600, ']');
    Cas const cas[] = {
        {"missing", "", 0, true},
        {"empty", "   \n", 0, true},
        {"truncated", R"([{"identificateur":"a","guid":"","informations":{}},{"identif)", 0, false},
        {"not JSON", "pas du json", 0, false},
        {"a top object", R"({"identificateur":"a"})", 0, false},
        {"invalid UTF-8", "[{\"identificateur\":\"\xff\xfe\",\"informations\":{}}]", 0, false},
        {"nested 600 deep", profond, 0, false},
        {"bad elements among sound ones",
         R"([{"identificateur":"a","guid":"","informations":{}}, 7, "texte", {"guid":"sans id","informations":{}},
             {"identificateur":5,"informations":{}}, {"identificateur":"b"}, {"identificateur":"c","informations":"txt"},
             {"identificateur":"d","guid":3,"informations":{}}, {"identificateur":"e","informations":null},
             {"identificateur":"f","guid":"g","informations":{"dateCreation":"hier"}}])",
         3, true},
        {"duplicated identifiers",
         R"([{"identificateur":"a","guid":"premier","informations":{"description":"1","garde":1}},
             {"identificateur":"a","guid":"second","informations":{"description":"2"}}])",
         1, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(Fichier());
        QFile::remove(Fichier() + QStringLiteral(".bak"));
        if (std::string(c.nom) != "missing")
            Ecris(Fichier(), c.contenu);
        InformationsDocuments table(Chemin());
        table.Charge();
        EXPECT_EQ(table.DonneTable().size(), c.lus);
        ASSERT_TRUE(table.Sauvegarde());
        json const ecrit = Relis();
        ASSERT_TRUE(ecrit.is_array());
        // What could not be read at all is kept aside, byte for byte.
        EXPECT_EQ(QFile::exists(Fichier() + QStringLiteral(".bak")), !c.lisible);
        if (!c.lisible)
            EXPECT_EQ(Lis(Fichier() + QStringLiteral(".bak")), c.contenu);
        // A second reading gives the same table.
        InformationsDocuments relue(Chemin());
        relue.Charge();
        EXPECT_EQ(relue.DonneTable().size(), table.DonneTable().size());
        if (std::string(c.nom) == "bad elements among sound ones") {
            // The sound records are read; every bad element is written back as it was.
            EXPECT_TRUE(table.DonneInformations(Id(u"e")));
            EXPECT_FALSE(table.DonneInformations(Id(u"f"))->DonneDateCreation());
            EXPECT_EQ(ecrit.size(), 10u);
            EXPECT_NE(std::find(ecrit.begin(), ecrit.end(), json(7)), ecrit.end());
            EXPECT_NE(std::find(ecrit.begin(), ecrit.end(), json::parse(R"({"identificateur":"b"})")), ecrit.end());
            EXPECT_NE(std::find(ecrit.begin(), ecrit.end(),
                                json::parse(R"({"identificateur":"c","informations":"txt"})")),
                      ecrit.end());
        }
        if (std::string(c.nom) == "duplicated identifiers") {
            // The later element wins at loading; one element is saved, merged
            // with the first one found.
            EXPECT_EQ(to_string(table.DonneInformations(Id(u"a"))->guid), "second");
            ASSERT_EQ(ecrit.size(), 1u);
            EXPECT_EQ(ecrit[0]["guid"], "second");
            EXPECT_EQ(ecrit[0]["informations"]["description"], "2");
            EXPECT_EQ(ecrit[0]["informations"]["garde"], 1);
        }
    }
}

// The user's "kept local" mark: written only while true, so that a file of
// an older version (no mark) and a damaged mark read as not kept local, and
// it survives a reading and a save that others' members also go through.
TEST_F(Informations, TheKeptLocalMark)
{
    struct Cas {
        char const *nom;
        char const *marque;  // the member's JSON text, or null: absent
        bool garde;
    };
    Cas const cas[] = {
        {"absent (an older file)", nullptr, false},
        {"true", "true", true},
        {"false", "false", false},
        {"a number", "1", false},
        {"a text", "\"oui\"", false},
        {"null", "null", false},
        {"an object", "{}", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::string element = R"({"identificateur":"a","guid":"g","informations":{"description":"d"})";
        if (c.marque != nullptr)
            element += std::string(R"(,"gardeLocal":)") + c.marque;
        Ecris(Fichier(), "[" + element + "}]");
        InformationsDocuments table(Chemin());
        table.Charge();
        ASSERT_EQ(table.DonneTable().size(), 1u);
        EXPECT_EQ(table.EstGardeLocal(Id(u"a")), c.garde);
        EXPECT_EQ(to_string(table.DonneInformations(Id(u"a"))->guid), "g");
        ASSERT_TRUE(table.Sauvegarde());
        json const ecrit = Relis();
        ASSERT_TRUE(ecrit.is_array());
        ASSERT_EQ(ecrit.size(), 1u);
        EXPECT_EQ(ecrit[0].contains("gardeLocal"), c.garde);
        EXPECT_EQ(ecrit[0]["informations"]["description"], "d");
    }
    // Set for an identifier without record: a record holding only the mark;
    // cleared, the member goes and the record stays.
    QFile::remove(Fichier());
    InformationsDocuments table(Chemin());
    table.Charge();
    table.MetsGardeLocal(Id(u"b"), false);
    EXPECT_TRUE(table.DonneTable().empty());
    EXPECT_FALSE(QFile::exists(Fichier()));
    table.MetsGardeLocal(Id(u"b"), true);
    InformationsDocuments relue(Chemin());
    relue.Charge();
    EXPECT_TRUE(relue.EstGardeLocal(Id(u"b")));
    EXPECT_TRUE(relue.DonneInformations(Id(u"b"))->guid.EstVide());
    table.MetsGardeLocal(Id(u"b"), false);
    relue.Charge();
    EXPECT_FALSE(relue.EstGardeLocal(Id(u"b")));
    EXPECT_TRUE(relue.DonneInformations(Id(u"b")));
    EXPECT_FALSE(Relis()[0].contains("gardeLocal"));
}

TEST_F(Informations, AFailedWriteKeepsTheOldFile)
{
    // The file's place is taken by a folder: the write fails and says so.
    QDir().mkpath(Fichier());
    InformationsDocuments table(Chemin());
    table.Charge();
    EXPECT_TRUE(table.DonneTable().empty());
    table.MetsDescription(Id(u"a"), UniChaine(u"x"));
    EXPECT_FALSE(table.Sauvegarde());
    EXPECT_TRUE(QFileInfo(Fichier()).isDir());
    // The table in memory is unchanged by the failed save.
    EXPECT_EQ(to_string(*table.DonneDescription(Id(u"a"))), "x");
}

TEST_F(Informations, AHundredThousandElements)
{
    json tableau = json::array();
    for (int i = 0; i < 100000; ++i)
        tableau.push_back({{"identificateur", "id" + std::to_string(i)}, {"guid", ""}, {"informations", {{"dateCreation", i}}}});
    Ecris(Fichier(), tableau.dump());
    InformationsDocuments table(Chemin());
    table.Charge();
    ASSERT_EQ(table.DonneTable().size(), 100000u);
    EXPECT_EQ(table.DonneInformations(Id(u"id99999"))->DonneDateCreation(), 99999);
    // Saved and read back whole.
    table.MetsDescription(Id(u"id5"), UniChaine(u"cinq"));
    InformationsDocuments relue(Chemin());
    relue.Charge();
    ASSERT_EQ(relue.DonneTable().size(), 100000u);
    EXPECT_EQ(to_string(*relue.DonneDescription(Id(u"id5"))), "cinq");
    EXPECT_EQ(relue.DonneInformations(Id(u"id42"))->DonneDateCreation(), 42);
}

} // namespace
