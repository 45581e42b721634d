// The data a folder correction keeps in the corrected folder: where the data
// folder lies, the filter and the encodings read and written, and what a
// damaged or hostile "QuorvelMetainfo" gives.

#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"

namespace {

using soutien_quorvel::EcrisFichier;
using soutien_quorvel::EncodeTexte;
using soutien_quorvel::LisFichier;

// Each test gets its own fixture object, so it starts with an empty temporary directory that is
// deleted with its content when the test ends.
class MetaInfoMultiDocTest : public ::testing::Test {
protected:
    QTemporaryDir racine;
    QString Dossier() const { return racine.path(); }
    QString Donnees() const { return racine.filePath(QStringLiteral(".Quorvel.multidoc")); }
    QString Fichier() const { return Donnees() + QStringLiteral("/QuorvelMetainfo"); }
    // Not a plain getter: asking for the path also moves a visible data folder to the hidden name
    // when only the visible one exists. Tests that prepare a visible folder must do so before this
    // call.
    CheminFichierMultiDoc Chemin() { return DonneCheminFichierMultiDoc(UniChemin(Dossier()), true); }
};

TEST_F(MetaInfoMultiDocTest, VariantesCacheeEtVisible)
{
    // This function only composes a path for the hidden or visible variant, while the one behind
    // Chemin() looks at the disk and may rename.
    EXPECT_EQ(QString(ConstruisCheminFichierMultiDoc(UniChemin(Dossier()), true)), Donnees());
    EXPECT_EQ(QString(ConstruisCheminFichierMultiDoc(UniChemin(Dossier()), false)),
              racine.filePath(QStringLiteral("Quorvel.multidoc")));
    EXPECT_FALSE(QFileInfo::exists(Donnees())) << "placing touches nothing when neither exists";

    // A visible data folder is moved to the hidden name, with its file.
    EcrisFichier(racine.filePath(QStringLiteral("Quorvel.multidoc/QuorvelMetainfo")), "{}\n");
    CheminFichierMultiDoc const chemin = Chemin();
    EXPECT_TRUE(chemin.cache);
    EXPECT_TRUE(QFileInfo(Fichier()).isFile());
    EXPECT_FALSE(QFileInfo::exists(racine.filePath(QStringLiteral("Quorvel.multidoc"))));

    // Both present: the hidden one is kept as it is, the visible one stays.
    EcrisFichier(racine.filePath(QStringLiteral("Quorvel.multidoc/QuorvelMetainfo")), "autre");
    // Called for its effect alone. The two files hold different bytes, so the next check shows
    // which one survived under the hidden name.
    Chemin();
    EXPECT_EQ(LisFichier(Fichier()), QByteArray("{}\n"));
    EXPECT_TRUE(QFileInfo::exists(racine.filePath(QStringLiteral("Quorvel.multidoc/QuorvelMetainfo"))));
}

TEST_F(MetaInfoMultiDocTest, FiltreEtEncodagesAllerRetour)
{
    FiltreExclusionMultiDoc filtre;
    filtre.exclureTypesDocumentsInconnus = false;
    // The empty string in the middle, the accents, the quotation marks and the comma check that
    // the list comes back entry by entry, with nothing dropped or split.
    filtre.chainesExclues = {UniChaine(u"brouillon"), UniChaine(), UniChaine(u"«é»,x")};
    // The filter must be saved first, because this save creates the data folder and setting an
    // encoding refuses to create it.
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(Chemin(), filtre));
    EcrisFichier(racine.filePath(QStringLiteral("sous/a.txt")), "a");
    ASSERT_TRUE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"sous/a.txt"), 6));
    // True although no such document exists: the result tells that the write went through, not
    // that the entry was kept. The later read finds one encoding, not two.
    ASSERT_TRUE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"absent.txt"), 2));

    FiltreExclusionMultiDoc const lu = LisFiltreExclusionMultiDoc(Chemin());
    EXPECT_FALSE(lu.exclureTypesDocumentsInconnus);
    ASSERT_EQ(lu.chainesExclues.size(), 3u);
    EXPECT_EQ(lu.chainesExclues[0], UniChaine(u"brouillon"));
    EXPECT_TRUE(lu.chainesExclues[1].EstVide());
    EXPECT_EQ(lu.chainesExclues[2], UniChaine(u"«é»,x"));

    // The file's form: indented by 4, members sorted, one line end at the end.
    QByteArray const texte = LisFichier(Fichier());
    EXPECT_TRUE(texte.endsWith("}\n"));
    EXPECT_TRUE(texte.contains("\n    \"encodage\": {")) << texte.constData();
    EXPECT_LT(texte.indexOf("\"encodage\""), texte.indexOf("\"filtreDocuments\""));

    // A rewrite keeps only the encodings of documents that exist.
    EncodagesMultiDoc const encodages = LisEncodagesMultiDoc(Chemin());
    ASSERT_EQ(encodages.size(), 1u);
    EXPECT_EQ(encodages.at(UniChaine(u"sous/a.txt")), 6);
    ASSERT_TRUE(OublieEncodageMultiDoc(Chemin(), UniChaine(u"sous/a.txt")));
    EXPECT_TRUE(LisEncodagesMultiDoc(Chemin()).empty());
}

TEST_F(MetaInfoMultiDocTest, MembresInconnusGardes)
{
    // Unknown members are placed both at the top level and inside the filter object, since a
    // writer could keep one level and lose the other.
    EcrisFichier(Fichier(), R"({"autre": [1, 2], "filtreDocuments": {"exclureTypesDocumentsInconnus": true,
                       "chainesExclues": "", "plus": "gardé"}, "encodage": {}})");
    EcrisFichier(racine.filePath(QStringLiteral("b.txt")), "b");
    // Changes only the encodings, yet the whole file is rewritten, so everything else has to be
    // carried over from what was read.
    ASSERT_TRUE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"b.txt"), 3));
    nlohmann::json const document = nlohmann::json::parse(LisFichier(Fichier()).toStdString());
    EXPECT_EQ(document["autre"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(document["filtreDocuments"]["plus"], "gardé");
    EXPECT_EQ(document["encodage"]["b.txt"], 3);
}

// Damaged or hostile files read as "no choice"; what could not be read is set
// aside before a write, never merged with nor lost.
TEST_F(MetaInfoMultiDocTest, FichiersEndommages)
{
    struct Cas {
        char const *nom;
        QByteArray contenu;
        // Expected LectureComplete(). When false, the old bytes must also turn up in the
        // ".illisible" file after a save.
        bool complet;
    };
    // Valid JSON of 26 bytes followed by spaces, which JSON allows, for a total of 36 bytes over
    // the limit. Only the size can make the reader reject it.
    QByteArray grand(kTailleMaxMetaInfoMultiDoc + 10, ' ');
    grand.prepend("{\"encodage\": {\"a.txt\": 2}}");
    // The raw bytes carry an explicit length of 4 because the first one is zero and would end a C
    // string. In the last row the read is complete, yet the flag false is not taken up: without
    // its list the filter counts as absent, and the default true is returned.
    Cas const cas[] = {
        {"JSON coupé", R"({"encodage": {"a.txt": 2)", false},
        {"pas un objet", "[1, 2]", false},
        {"octets", QByteArray("\x00\xff\xfe{", 4), false},
        {"type de code", R"({"encodage": {"a.txt": "2"}})", false},
        {"encodage pas objet", R"({"encodage": 3})", false},
        {"drapeau pas booléen", R"({"filtreDocuments": {"exclureTypesDocumentsInconnus": 1, "chainesExclues": ""}})",
         false},
        {"pas du Base64", R"({"filtreDocuments": {"exclureTypesDocumentsInconnus": false, "chainesExclues": "@@@"}})",
         false},
        {"trop grand", grand, false},
        {"vide", "", true},
        {"membre absent", R"({"filtreDocuments": {"exclureTypesDocumentsInconnus": false}})", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Removes the ".illisible" file of the previous case too, which could otherwise be
        // mistaken for this one's.
        QDir(Donnees()).removeRecursively();
        EcrisFichier(Fichier(), c.contenu);
        // Braces are needed: with parentheses the line would declare a function instead of an
        // object.
        MetaInfoMultiDoc donnees{UniChemin(Donnees())};
        EXPECT_EQ(donnees.LectureComplete(), c.complet);
        EXPECT_TRUE(donnees.DonneFiltre().exclureTypesDocumentsInconnus);
        EXPECT_TRUE(donnees.DonneFiltre().chainesExclues.empty());
        EXPECT_TRUE(donnees.DonneEncodages().empty());
        FiltreExclusionMultiDoc filtre;
        filtre.chainesExclues = {UniChaine(u"x")};
        // A save over an unreadable file must still succeed, and the new filter then reads back
        // with its single string.
        ASSERT_TRUE(SauveFiltreExclusionMultiDoc(Chemin(), filtre));
        EXPECT_EQ(LisFiltreExclusionMultiDoc(Chemin()).chainesExclues.size(), 1u);
        if (!c.complet) {
            EXPECT_EQ(LisFichier(Fichier() + QStringLiteral(".illisible")), c.contenu);
        }
    }
}

TEST(EncodagesMultiDocJson, ValeursDeChaqueType)
{
    struct Cas {
        char const *nom;
        char const *texte;
        // Keeps "no map" apart from a map of size 0: a null member gives an empty map, a missing
        // member gives none.
        std::optional<size_t> taille; // none: no map
        // Numbers are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, but 3e9 is above
        // 2147483647 and is refused rather than wrapped. One bad value rejects the whole map:
        // "a.txt" as text loses the valid "b.txt" as well.
        int code = 0;                 // of "a.txt" when the map holds it
    } const cas[] = {
        {"null is an empty map", R"({"encodage": null})", 0},
        {"empty object", R"({"encodage": {}})", 0},
        {"integer", R"({"encodage": {"a.txt": 3}})", 1, 3},
        {"fraction dropped", R"({"encodage": {"a.txt": 2.9}})", 1, 2},
        {"negative fraction toward zero", R"({"encodage": {"a.txt": -2.9}})", 1, -2},
        {"float beyond 32 bits", R"({"encodage": {"a.txt": 3e9}})", std::nullopt},
        {"float below 32 bits", R"({"encodage": {"a.txt": -3e9}})", std::nullopt},
        {"infinite", R"({"encodage": {"a.txt": 1e999}})", std::nullopt},
        {"text value", R"({"encodage": {"a.txt": "3", "b.txt": 2}})", std::nullopt},
        {"boolean", R"({"encodage": {"a.txt": true}})", std::nullopt},
        {"null value", R"({"encodage": {"a.txt": null}})", std::nullopt},
        {"array value", R"({"encodage": {"a.txt": [3]}})", std::nullopt},
        {"object value", R"({"encodage": {"a.txt": {}}})", std::nullopt},
        {"member a number", R"({"encodage": 3})", std::nullopt},
        {"member a text", R"({"encodage": "a.txt"})", std::nullopt},
        {"member an array", R"({"encodage": []})", std::nullopt},
        {"member a boolean", R"({"encodage": false})", std::nullopt},
        {"no member", R"({"filtreDocuments": {}})", std::nullopt},
        {"not an object", R"([{"encodage": null}])", std::nullopt},
        {"cut", R"({"encodage": {"a.txt": 3)", std::nullopt},
        {"not JSON", "encodage", std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<EncodagesMultiDoc> const lu = LisEncodagesJson(UniChaine(QString::fromUtf8(c.texte)));
        // Must be an ASSERT, as the lines below dereference both optionals once they are known to
        // agree.
        ASSERT_EQ(lu.has_value(), c.taille.has_value());
        if (!lu)
            continue;
        EXPECT_EQ(lu->size(), *c.taille);
        // The empty maps have no "a.txt", and at() would throw on them.
        if (lu->count(UniChaine(u"a.txt")) != 0) {
            EXPECT_EQ(lu->at(UniChaine(u"a.txt")), c.code);
        }
    }
}

TEST(EncodagesMultiDocJson, AllerRetour)
{
    // Empty: null, read back as an empty map, not an absent one.
    nlohmann::json const vide = EncodagesEnJson({});
    EXPECT_EQ(vide.dump(), R"({"encodage":null})");
    std::optional<EncodagesMultiDoc> const relu = LisEncodagesJson(vide);
    ASSERT_TRUE(relu.has_value());
    EXPECT_TRUE(relu->empty());

    // Two documents, in path order.
    EncodagesMultiDoc const deux = {{UniChaine(u"b/é.txt"), 6}, {UniChaine(u"a.txt"), -1}};
    nlohmann::json const ecrit = EncodagesEnJson(deux);
    EXPECT_EQ(ecrit.dump(), "{\"encodage\":{\"a.txt\":-1,\"b/\xC3\xA9.txt\":6}}");
    EXPECT_EQ(LisEncodagesJson(ecrit), deux);
}

TEST_F(MetaInfoMultiDocTest, EncodagesTousOubliesEcritsNull)
{
    // The document has to exist, otherwise the rewrite would drop its encoding and there would be
    // nothing left to forget.
    EcrisFichier(racine.filePath(QStringLiteral("a.txt")), "a");
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(Chemin(), FiltreExclusionMultiDoc()));
    ASSERT_TRUE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"a.txt"), 4));
    ASSERT_TRUE(OublieEncodageMultiDoc(Chemin(), UniChaine(u"a.txt")));
    nlohmann::json const document = nlohmann::json::parse(LisFichier(Fichier()).toStdString());
    // at() throws when the member is missing, so this tells a written null from an absent member.
    EXPECT_TRUE(document.at("encodage").is_null());
    MetaInfoMultiDoc const donnees{UniChemin(Donnees())};
    EXPECT_TRUE(donnees.LectureComplete());
    EXPECT_TRUE(donnees.DonneEncodages().empty());
}

TEST_F(MetaInfoMultiDocTest, NomsHorsDuDossierRefuses)
{
    EcrisFichier(racine.filePath(QStringLiteral("a.txt")), "a");
    // Names that climb out, directly or after reduction ("a/../../b" becomes "../b"), absolute
    // paths and drive paths are dropped one by one, unlike a wrong value type, which discards the
    // whole map. "sous/c.txt" is kept though it is not on disk: reading checks where a name leads,
    // and existence counts only on a rewrite.
    EcrisFichier(Fichier(), R"({"encodage": {"../dehors.txt": 2, "/etc/passwd": 2, "a/../../b": 4, "a.txt": 5,
                        "sous/c.txt": 7, "C:\\x.txt": 1}})");
    EncodagesMultiDoc const encodages = LisEncodagesMultiDoc(Chemin());
    ASSERT_EQ(encodages.size(), 2u);
    EXPECT_EQ(encodages.at(UniChaine(u"a.txt")), 5);
    EXPECT_EQ(encodages.at(UniChaine(u"sous/c.txt")), 7);
    // The data folder exists here, so the refusal comes from the name alone.
    EXPECT_FALSE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"../dehors.txt"), 2));
}

TEST_F(MetaInfoMultiDocTest, EcrituresQuiEchouent)
{
    // No data folder: an encoding is not written (the folder is not created).
    EXPECT_FALSE(MetsEncodageMultiDoc(Chemin(), UniChaine(u"a.txt"), 2));
    EXPECT_FALSE(QFileInfo::exists(Donnees()));
    // A file where the data folder should be: nothing can be written.
    EcrisFichier(Donnees(), "fichier");
    EXPECT_FALSE(SauveFiltreExclusionMultiDoc(Chemin(), FiltreExclusionMultiDoc{}));
    EXPECT_EQ(LisFichier(Donnees()), QByteArray("fichier"));
    // Frees the name, so that a real folder can be made there next.
    QFile::remove(Donnees());
    // A folder where the file should be: the atomic write fails and says so.
    QDir().mkpath(Fichier());
    EXPECT_FALSE(SauveFiltreExclusionMultiDoc(Chemin(), FiltreExclusionMultiDoc{}));
    EXPECT_TRUE(QFileInfo(Fichier()).isDir());
    QDir(Fichier()).removeRecursively();
    // A data folder that cannot be written to: false, the file as it was.
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(Chemin(), FiltreExclusionMultiDoc{}));
    QByteArray const avant = LisFichier(Fichier());
    // Without the write permission on the folder no file can be created in it or renamed over
    // another, while the existing one stays readable.
    QFile::setPermissions(Donnees(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A superuser, for example, can write in spite of the permission bits, and the save below
    // would then succeed.
    if (QFileInfo(Donnees()).isWritable())
        GTEST_SKIP() << "permissions are not enforced for this user";
    FiltreExclusionMultiDoc filtre;
    // Differs from the saved default, so a write that got through would change the bytes compared
    // below.
    filtre.exclureTypesDocumentsInconnus = false;
    EXPECT_FALSE(SauveFiltreExclusionMultiDoc(Chemin(), filtre));
    // Restored so that the temporary directory can be deleted. The check above is an EXPECT, so
    // this line runs even when it fails.
    QFile::setPermissions(Donnees(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(LisFichier(Fichier()), avant);
}

} // namespace
