/*
 * Exercises PrefsJson, a store of typed preferences and attributes, by comparing what it holds in
 * memory with the exact bytes of a JSON document. The helpers prepare and read files without going
 * through the store, so its reading and writing are checked separately. In these tests the setters
 * change memory only: Ecris merges that memory into the document already stored, and Lis overlays
 * the document on the memory. The storage is either a file in a temporary directory or a shared
 * memory buffer. Two parameterised suites feed tables of numbers and unreadable documents, and the
 * remaining tests share one fixture.
 */
#include "libcorekit/settings/PrefsJson.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/tests/soutien/EnfantTailleLimitee.h"

namespace {

// Returns a marker when the file cannot be opened, so that a missing file compares unequal to an
// empty one. EmptyStoresAndEmptyStorage relies on that difference.
QByteArray LisOctets(QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return f.readAll();
}

// A failed ASSERT_TRUE returns from this helper only, and the calling test carries on. The macro
// also requires the void return type. The bytes reach the disk when f is destroyed, before the
// caller opens the same path.
void EcrisOctets(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Appends in the order given, and that order counts when lists are compared.
ConteneurPrefs::ListeChaines Liste(std::initializer_list<char16_t const *> textes)
{
    ConteneurPrefs::ListeChaines l;
    for (auto const *t : textes)
        l.Ajoute(UniChaine(t));
    return l;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory and
// can reuse names such as p.json. The directory is removed when the fixture is destroyed.
class PrefsJsonTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
    // directory.
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    QString Chemin(char const *nom) const { return dossier.filePath(QString::fromUtf8(nom)); }
    QTemporaryDir dossier;
};

// Two-space indentation, members sorted by their bytes, keys split at the first
// full stop, raw UTF-8.
char const kDocumentAttendu[] = R"({
  "attributs": {
    "actif": true,
    "id": "abc"
  },
  "prefs": {
    "langue": "fr",
    "liste": [
      "a",
      "été"
    ],
    "n": -5,
    "x": {
      "w": true,
      "y.z": 3
    },
    "à": "ça"
  }
})";

TEST_F(PrefsJsonTest, WritesTheDocumentByteForByte)
{
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    // The keys are set in an order unlike the expected one, which shows that the output order
    // comes from sorting. "à" comes last because its first UTF-8 byte, 0xC3, is greater than the
    // 0x78 of "x".
    prefs.MetsEntier(u"x.y.z", 3);
    prefs.MetsBooleen(u"x.w", true);
    prefs.MetsChaine(u"langue", u"fr");
    prefs.MetsListeChaines(u"liste", Liste({u"a", u"été"}));
    prefs.MetsEntier(u"n", -5);
    prefs.MetsChaine(u"à", u"ça");
    prefs.MetsAttribut(u"id", u"abc");
    prefs.MetsAttribut(u"actif", true);
    ASSERT_TRUE(prefs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("p.json")), QByteArray(kDocumentAttendu));
    EXPECT_TRUE(prefs.EstIdentiqueSurDisque());
    // Changes memory without writing, so the file still holds -5 and the comparison must turn
    // false.
    prefs.MetsEntier(u"n", -6);
    EXPECT_FALSE(prefs.EstIdentiqueSurDisque());
}

TEST_F(PrefsJsonTest, ReadsBackEveryKindAndNesting)
{
    EcrisOctets(Chemin("p.json"), QByteArray(kDocumentAttendu));
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    ASSERT_TRUE(prefs.Lis());
    int n = 0;
    EXPECT_TRUE(prefs.DonneEntier(u"x.y.z", n));
    EXPECT_EQ(n, 3);
    bool b = false;
    EXPECT_TRUE(prefs.DonneBooleen(u"x.w", b));
    EXPECT_TRUE(b);
    UniChaine t;
    EXPECT_TRUE(prefs.DonneChaine(u"à", t));
    EXPECT_EQ(t, UniChaine(u"ça"));
    ConteneurPrefs::ListeChaines l;
    EXPECT_TRUE(prefs.DonneListeChaines(u"liste", l));
    EXPECT_EQ(l, Liste({u"a", u"été"}));
    EXPECT_TRUE(prefs.DonneAttributChaine(u"id", t));
    EXPECT_EQ(t, UniChaine(u"abc"));
    EXPECT_TRUE(prefs.DonneAttributBooleen(u"actif", b));
    // The six are langue, liste, n, x.w, x.y.z and à. The object "x" is not a key of its own, and
    // attributes are not counted.
    EXPECT_EQ(prefs.DonneCles().size(), 6u);

    // An integer is no boolean, and the out-parameter stays as it was.
    b = true;
    EXPECT_FALSE(prefs.DonneBooleen(u"x.y.z", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(prefs.DonneEntier(u"x.w", n));
    EXPECT_FALSE(prefs.DonneAttributBooleen(u"id", b));

    // Nested objects and dotted member names give the same keys.
    EcrisOctets(Chemin("n.json"), R"({"prefs":{"a":{"b":{"c":1}},"d":{"e.f":2},"g":{"h":{"i":{"j":null}}}}})");
    PrefsJson imbriquees(UniChemin(Chemin("n.json")));
    ASSERT_TRUE(imbriquees.Lis());
    EXPECT_TRUE(imbriquees.DonneEntier(u"a.b.c", n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(imbriquees.DonneEntier(u"d.e.f", n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(imbriquees.DonneCles().size(), 2u) << "null members are skipped";
}

// One number as written in the document and the int that DonneEntier must give for it.
struct CasNombre {
    char const *nom;
    // Kept as text because it is pasted unquoted into the JSON. A C++ numeric constant would lose
    // the spelling, such as 1e3 or 2.9, that is being tested.
    char const *texte;
    int attendu;
};

// Fractions are cut toward zero, so -2.9 gives -2 and not -3. Larger values keep their low 32
// bits: 4294967297 is 2^32 + 1 and gives 1. 1e300 as a double is a multiple of 2^32, which agrees
// with the expected 0.
CasNombre const kCasNombres[] = {
    {"fraction", "2.9", 2},
    {"fractionNegative", "-2.9", -2},
    {"au_dela_de_32_bits", "4294967297", 1},
    {"negatifLarge", "-4294967297", -1},
    {"exposant", "1e3", 1000},
    {"tresGrand", "1e300", 0},
};

class PrefsJsonNombres : public ::testing::TestWithParam<CasNombre> {};

TEST_P(PrefsJsonNombres, AnyNumberReadsAsA32BitInteger)
{
    // A memory buffer is enough here, so this suite needs no temporary directory.
    auto tampon = std::make_shared<nbk::TamponMemoire>(256);
    std::string const texte = std::string(R"({"prefs":{"n":)") + GetParam().texte + "}}";
    tampon->Mets(texte.data(), texte.size());
    PrefsJson prefs(tampon);
    ASSERT_TRUE(prefs.Lis());
    // 99 is not an expected value in the table, so an out-parameter left untouched would fail the
    // comparison below.
    int n = 99;
    EXPECT_TRUE(prefs.DonneEntier(u"n", n));
    EXPECT_EQ(n, GetParam().attendu);
}

// Names each case after its nom field. GoogleTest accepts only letters, digits and underscores
// there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cas, PrefsJsonNombres, ::testing::ValuesIn(kCasNombres),
                         [](auto const &i) { return std::string(i.param.nom); });

// The text is a std::string, unlike in CasNombre, because one case is assembled at run time.
struct CasIllisible {
    char const *nom;
    std::string texte;
};

// Builds the documents that Lis must refuse. They range from broken syntax to well-formed JSON of
// the wrong shape, such as an array where "prefs" should be an object. In utf8Invalide, the byte
// 0xC3 announces a two-byte character but a quote follows it.
std::vector<CasIllisible> CasIllisibles()
{
    std::string profond = R"({"prefs":)";
    // Opens 600 nested objects inside "prefs", and the second loop closes them all. The result is
    // balanced JSON, so its depth is the only ground for refusing it.
    for (int i = 0; i < 600; ++i)
        profond += R"({"a":)";
    profond += "1";
    for (int i = 0; i < 600; ++i)
        profond += "}";
    profond += "}";
    return {
        {"vide", ""},
        {"tronque", R"({"prefs":{"a":1,"b":)"},
        {"commentaire", "{/* non */\"prefs\":{}}"},
        {"pasDuJson", "prefs = 1"},
        {"prefsPasObjet", R"({"prefs":[1,2]})"},
        {"racineTableau", R"([1,2])"},
        {"tropProfond", profond},
        {"utf8Invalide", "{\"prefs\":{\"a\":\"\xC3\"}}"},
    };
}

// The parameter comes from TestWithParam, so this suite does not derive from PrefsJsonTest and the
// test creates its own directory.
class PrefsJsonIllisible : public ::testing::TestWithParam<CasIllisible> {};

// A document that cannot be read fails Lis, and Ecris leaves it exactly as it
// was (it used to be replaced by the tables alone).
TEST_P(PrefsJsonIllisible, FailsToReadAndIsNeverOverwritten)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath("p.json");
    QByteArray const octets = QByteArray::fromStdString(GetParam().texte);
    EcrisOctets(chemin, octets);
    // The braces matter: with parentheses, this line would declare a function taking a UniChemin
    // parameter called chemin.
    PrefsJson prefs{UniChemin(chemin)};
    EXPECT_FALSE(prefs.Lis());
    // Gives the store something to save, so the refusal by Ecris is not just the result of having
    // nothing to write.
    prefs.MetsEntier(u"autre", 1);
    // The "vide" case stops here. An empty file fails Lis but may still receive preferences, as
    // EmptyStoresAndEmptyStorage shows.
    if (!octets.isEmpty()) {
        EXPECT_FALSE(prefs.Ecris());
        EXPECT_EQ(LisOctets(chemin), octets);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, PrefsJsonIllisible, ::testing::ValuesIn(CasIllisibles()),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(PrefsJsonTest, AnArrayHoldingANumberFailsTheReadingButSurvivesAWrite)
{
    // The number inside "l" means it is not a list of strings, so reading fails there, after "a"
    // has been taken in.
    EcrisOctets(Chemin("p.json"), R"({"prefs":{"a":"lu","l":["a",1]}})");
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    EXPECT_FALSE(prefs.Lis());
    EXPECT_TRUE(prefs.Existe(u"a")) << "what was read before the failure stays";
    EXPECT_FALSE(prefs.Existe(u"l"));
    // This second store does not call Lis and knows only "n". The mixed array in the result
    // therefore comes from the merge with the file, which keeps values the store cannot represent.
    PrefsJson ecrivain(UniChemin(Chemin("p.json")));
    ecrivain.MetsEntier(u"n", 1);
    ASSERT_TRUE(ecrivain.Ecris());
    EXPECT_EQ(LisOctets(Chemin("p.json")),
              QByteArray("{\n  \"prefs\": {\n    \"a\": \"lu\",\n    \"l\": [\n      \"a\",\n      1\n    ],\n    \"n\": 1\n  }\n}"));
}

TEST_F(PrefsJsonTest, WritingMergesWithWhatIsOnDisk)
{
    EcrisOctets(Chemin("p.json"),
                R"({"autre":{"k":[1,2]},"attributs":{"garde":"oui"},"prefs":{"g":{"garde":1,"remplace":2},"seul":"x"}})");
    // No Lis is called, so memory holds only g.remplace and the attribute id. Everything else in
    // the expected text must come from the file. Inside "g", remplace goes from 2 to 5 while its
    // neighbour garde stays at 1, so merging works member by member and does not replace whole
    // objects.
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    prefs.MetsEntier(u"g.remplace", 5);
    prefs.MetsAttribut(u"id", u"i");
    ASSERT_TRUE(prefs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("p.json")), QByteArray(R"({
  "attributs": {
    "garde": "oui",
    "id": "i"
  },
  "autre": {
    "k": [
      1,
      2
    ]
  },
  "prefs": {
    "g": {
      "garde": 1,
      "remplace": 5
    },
    "seul": "x"
  }
})"));
}

TEST_F(PrefsJsonTest, ADocumentThatCannotBeBuiltLeavesTheStorageAlone)
{
    // Kept on one line, unlike the indented output of Ecris, so even a rewrite with the same
    // values would show up in the byte comparison.
    QByteArray const original = R"({"prefs":{"x":5}})";
    EcrisOctets(Chemin("p.json"), original);
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    prefs.MetsEntier(u"x.y", 1); // "x" is a number, not an object
    EXPECT_FALSE(prefs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("p.json")), original);

    // The same conflict with a memory buffer: the refusal must leave the buffer intact as well.
    auto tampon = std::make_shared<nbk::TamponMemoire>(256);
    tampon->Mets(original.constData(), static_cast<uint64_t>(original.size()));
    PrefsJson memoire(tampon);
    memoire.MetsEntier(u"x.y", 1);
    EXPECT_FALSE(memoire.Ecris());
    EXPECT_EQ(tampon->ConvertisEnString(), original.toStdString());

    // Here the clash is at the top level: "attributs" holds a string, so no member can be added to
    // it.
    QByteArray const attributsPasObjet = R"({"attributs":"non"})";
    EcrisOctets(Chemin("a.json"), attributsPasObjet);
    PrefsJson attributs(UniChemin(Chemin("a.json")));
    attributs.MetsAttribut(u"id", u"1");
    EXPECT_FALSE(attributs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("a.json")), attributsPasObjet);
}

TEST_F(PrefsJsonTest, EmptyStoresAndEmptyStorage)
{
    PrefsJson prefs(UniChemin(Chemin("vide.json")));
    // A store with no content writes a zero-length file, not "{}". The next check would see the
    // marker from LisOctets if no file had been created.
    ASSERT_TRUE(prefs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("vide.json")), QByteArray());
    EXPECT_FALSE(prefs.Lis()) << "an empty file is no JSON text";
    // Once empty, the file can still receive preferences.
    prefs.MetsBooleen(u"b", false);
    ASSERT_TRUE(prefs.Ecris());
    EXPECT_EQ(LisOctets(Chemin("vide.json")), QByteArray("{\n  \"prefs\": {\n    \"b\": false\n  }\n}"));

    PrefsJson absent(UniChemin(Chemin("absent.json")));
    // A missing file fails to read, whereas the empty memory buffer further down reads
    // successfully as an empty store.
    EXPECT_FALSE(absent.Lis());
    // Braces again, since UniChemin() in parentheses would be parsed as a function declaration.
    PrefsJson sansChemin{UniChemin()};
    EXPECT_FALSE(sansChemin.Lis());
    EXPECT_FALSE(sansChemin.Ecris());

    auto tampon = std::make_shared<nbk::TamponMemoire>(256);
    PrefsJson memoire(tampon);
    EXPECT_TRUE(memoire.Lis());
    EXPECT_TRUE(memoire.EstVide());
    // A null buffer pointer is accepted at construction, and the failure shows up in Lis.
    PrefsJson sansTampon{std::shared_ptr<nbk::TamponMemoire>()};
    EXPECT_FALSE(sansTampon.Lis());
}

// Keys of any shape, as a damaged or hand-edited file may hold them, read back
// as they were written.
TEST_F(PrefsJsonTest, KeysOfAnyShapeReadBackAsWritten)
{
    // Full stops separate nesting levels, so leading, trailing and doubled ones are the hard cases
    // for splitting a key and joining it again.
    std::u16string const cles[] = {u"a.b", u"a", u".a", u"...a.b", u"a.", u"a..b", u".", u"a.b.c"};
    for (std::u16string const &cle : cles) {
        // Copies each UTF-16 unit into one char, which is enough because these keys are plain
        // ASCII.
        SCOPED_TRACE(std::string(cle.begin(), cle.end()));
        // Each key gets its own buffer. In a shared one, "a" would need to be a string for one key
        // and an object for "a.b".
        auto tampon = std::make_shared<nbk::TamponMemoire>(256);
        PrefsJson prefs(tampon);
        prefs.MetsChaine(UniChaine(cle), u"v");
        ASSERT_TRUE(prefs.Ecris());
        PrefsJson relu(tampon);
        ASSERT_TRUE(relu.Lis());
        EXPECT_TRUE(relu.ContenuIdentique(prefs)) << tampon->ConvertisEnString();
    }
}

TEST_F(PrefsJsonTest, MemoryStoresShareTheirBuffer)
{
    auto tampon = std::make_shared<nbk::TamponMemoire>(256);
    PrefsJson prefs(tampon);
    prefs.MetsChaine(u"a.b", u"c");
    // Copied before the save. The copy still matches the storage after prefs writes, because both
    // hold the same buffer and not duplicates of it.
    PrefsJson copie(prefs);
    ASSERT_TRUE(prefs.Ecris());
    EXPECT_EQ(tampon->ConvertisEnString(), "{\n  \"prefs\": {\n    \"a\": {\n      \"b\": \"c\"\n    }\n  }\n}");
    EXPECT_TRUE(copie.EstIdentiqueSurDisque());
    EXPECT_TRUE(copie == prefs);
    // Same content in a different buffer: operator== also takes the storage into account, whereas
    // ContenuIdentique compares content alone.
    PrefsJson autre(std::make_shared<nbk::TamponMemoire>(256));
    autre.MetsChaine(u"a.b", u"c");
    EXPECT_FALSE(autre == prefs) << "another buffer";
    EXPECT_TRUE(autre.ContenuIdentique(prefs));

    PrefsJson lecteur(tampon);
    ASSERT_TRUE(lecteur.Lis());
    UniChaine t;
    EXPECT_TRUE(lecteur.DonneChaine(u"a.b", t));
    EXPECT_EQ(t, UniChaine(u"c"));
}

TEST_F(PrefsJsonTest, ReadingKeepsKeysAbsentFromTheDocument)
{
    EcrisOctets(Chemin("p.json"), R"({"prefs":{"a":1}})");
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    // The document also holds "a", so Lis replaces 7 with 1. "memoire" exists only in this store
    // and must survive, because reading does not clear it first.
    prefs.MetsEntier(u"a", 7);
    prefs.MetsEntier(u"memoire", 2);
    ASSERT_TRUE(prefs.Lis());
    int n = 0;
    EXPECT_TRUE(prefs.DonneEntier(u"a", n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(prefs.Existe(u"memoire"));
}

TEST_F(PrefsJsonTest, ByteBuffersAreStoredAsBase64)
{
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    nbk::TamponMemoire octets(256);
    // The length is passed explicitly because the first byte is zero and would end a C string. The
    // bits of 00 FF 10, taken six at a time, give 0, 15, 60 and 16, which Base64 writes as A, P, 8
    // and Q.
    octets.Mets(reinterpret_cast<unsigned char const *>("\x00\xFF\x10"), 3);
    prefs.MetsTampon(u"t", octets);
    UniChaine texte;
    EXPECT_TRUE(prefs.DonneChaine(u"t", texte));
    EXPECT_EQ(texte, UniChaine(u"AP8Q"));
    nbk::TamponMemoire lu(256);
    // Old content in the destination shows that DonneTampon replaces it and does not append to it.
    lu.Mets("vieux", 5);
    EXPECT_TRUE(prefs.DonneTampon(u"t", lu));
    EXPECT_EQ(lu.ConvertisEnString(), std::string("\x00\xFF\x10", 3));

    // The space is not a Base64 character, so decoding fails and the destination keeps its bytes.
    prefs.MetsChaine(u"pasBase64", u"a b");
    nbk::TamponMemoire intact(256);
    intact.Mets("garde", 5);
    EXPECT_FALSE(prefs.DonneTampon(u"pasBase64", intact));
    EXPECT_EQ(intact.ConvertisEnString(), "garde");
}

TEST_F(PrefsJsonTest, PairsOfTextAndBoolean)
{
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    // The list alternates flag and text. "vrai" with "a" gives true. "VRAI" with "b" gives false,
    // because the match is case-sensitive. The final "faux" has no text after it and is dropped,
    // leaving two pairs.
    prefs.MetsListeChaines(u"l", Liste({u"vrai", u"a", u"VRAI", u"b", u"faux"}));
    ConteneurPrefs::ListeChainesEtBool paires;
    // This earlier pair must disappear, since a successful read replaces the list. The absent key
    // further down leaves its list alone.
    paires.Ajoute({UniChaine(u"vieux"), true});
    ASSERT_TRUE(prefs.DonneListeDeChainesEtBool(u"l", paires));
    ASSERT_EQ(paires.Taille(), 2u);
    EXPECT_EQ(paires[0].first, UniChaine(u"a"));
    EXPECT_TRUE(paires[0].second);
    EXPECT_EQ(paires[1].first, UniChaine(u"b"));
    EXPECT_FALSE(paires[1].second);

    // Writing puts the flag before the text and spells it in lower case, so the former "VRAI"
    // comes back as "faux".
    prefs.MetsListeDeChainesEtBool(u"m", paires);
    ConteneurPrefs::ListeChaines textes;
    ASSERT_TRUE(prefs.DonneListeChaines(u"m", textes));
    EXPECT_EQ(textes, Liste({u"vrai", u"a", u"faux", u"b"}));

    ConteneurPrefs::ListeChainesEtBool intacte;
    intacte.Ajoute({UniChaine(u"x"), true});
    EXPECT_FALSE(prefs.DonneListeDeChainesEtBool(u"absent", intacte));
    EXPECT_EQ(intacte.Taille(), 1u);
    EXPECT_EQ(prefs.ConvertisCle(u"a/b/c", u'/'), UniChaine(u"a.b.c"));
}

TEST_F(PrefsJsonTest, ApplyingKeepsExistingKeysAtEveryDepth)
{
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    prefs.MetsEntier(u"a.b.c", 1);
    prefs.MetsEntier(u"z", 1);
    prefs.MetsAttribut(u"id", u"moi");
    std::string const document =
        R"({"attributs":{"id":"autre","neuf":true},"prefs":{"a":{"b":{"c":9,"d":9}},"z":9,"y":9}})";
    nbk::TamponMemoire tampon(256);
    tampon.Mets(document.data(), document.size());
    // With true, keys already present win: a.b.c stays 1 although the document says 9. Its missing
    // neighbour a.b.d is added with 9, so the rule applies to full keys and not to whole objects.
    prefs.AppliquePrefs(tampon, true);
    prefs.AppliqueAttributs(tampon, true);
    int n = 0;
    prefs.DonneEntier(u"a.b.c", n);
    EXPECT_EQ(n, 1);
    prefs.DonneEntier(u"z", n);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(prefs.DonneEntier(u"a.b.d", n));
    EXPECT_EQ(n, 9);
    EXPECT_TRUE(prefs.Existe(u"y"));
    UniChaine id;
    prefs.DonneAttributChaine(u"id", id);
    EXPECT_EQ(id, UniChaine(u"moi"));
    bool b = false;
    EXPECT_TRUE(prefs.DonneAttributBooleen(u"neuf", b));

    // With false, the document wins, and z goes from 1 to 9.
    prefs.AppliquePrefs(tampon, false);
    prefs.DonneEntier(u"z", n);
    EXPECT_EQ(n, 9);

    // A damaged document changes nothing and raises nothing.
    nbk::TamponMemoire abime(256);
    abime.Mets("{\"prefs\":{\"q\":", 13);
    prefs.AppliquePrefs(abime, false);
    EXPECT_FALSE(prefs.Existe(u"q"));

    PrefsJson autre(UniChemin(Chemin("o.json")));
    autre.MetsEntier(u"z", 3);
    autre.MetsEntier(u"w", 4);
    EXPECT_FALSE(prefs.Contient(autre, false));
    // Adds w but leaves z at 9, whereas autre holds 3. Contient must then fail even with true.
    prefs.AppliquePrefs(autre, true);
    EXPECT_TRUE(prefs.Existe(u"w"));
    EXPECT_FALSE(prefs.Contient(autre, true)) << "z differs";
    prefs.AppliquePrefs(autre, false);
    EXPECT_TRUE(prefs.Contient(autre, false));
    PrefsJson partiel(UniChemin(Chemin("q.json")));
    partiel.MetsEntier(u"w", 4);
    partiel.MetsEntier(u"absent", 4);
    // The flag true tolerates keys that prefs lacks, here "absent", as long as the shared ones are
    // equal. With false, each key of the argument must be present.
    EXPECT_TRUE(prefs.Contient(partiel, true));
    EXPECT_FALSE(prefs.Contient(partiel, false));
}

TEST_F(PrefsJsonTest, AStoredUTF16FileIsRead)
{
    QString const texte = QStringLiteral(R"({"prefs":{"mot":"été"}})");
    // FF FE is the little-endian byte order mark. utf16() gives units in the host's byte order, so
    // the two agree on a little-endian machine.
    QByteArray octets("\xFF\xFE", 2);
    // Each UTF-16 unit takes two bytes, hence the doubled size.
    octets.append(reinterpret_cast<char const *>(texte.utf16()), texte.size() * 2);
    EcrisOctets(Chemin("p.json"), octets);
    PrefsJson prefs(UniChemin(Chemin("p.json")));
    ASSERT_TRUE(prefs.Lis());
    UniChaine mot;
    EXPECT_TRUE(prefs.DonneChaine(u"mot", mot));
    EXPECT_EQ(mot, UniChaine(u"été"));
}

TEST_F(PrefsJsonTest, ASymbolicLinkIsFollowed)
{
    EcrisOctets(Chemin("cible.json"), R"({"prefs":{"a":1}})");
    ASSERT_TRUE(QFile::link(Chemin("cible.json"), Chemin("lien.json")));
    PrefsJson prefs(UniChemin(Chemin("lien.json")));
    prefs.MetsEntier(u"a", 2);
    ASSERT_TRUE(prefs.Ecris());
    // If the save replaced the link itself, lien.json would become a plain file and cible.json
    // would keep its 1.
    EXPECT_TRUE(QFileInfo(Chemin("lien.json")).isSymLink());
    EXPECT_EQ(LisOctets(Chemin("cible.json")), QByteArray("{\n  \"prefs\": {\n    \"a\": 2\n  }\n}"));
}

TEST_F(PrefsJsonTest, ComparingWithAFileThatCannotBeOpenedThrows)
{
    PrefsJson prefs(UniChemin(Chemin("absent.json")));
    // A missing file raises an exception here, whereas Lis reports it by returning false.
    EXPECT_THROW(prefs.EstIdentiqueSurDisque(), nbk::exceptions::OuvertureEchouee);
    PrefsJson autre(UniChemin(Chemin("absent.json")));
    // Equality holds for two stores with the same path and content even though that file does not
    // exist. Changing the path alone is enough to break it.
    EXPECT_TRUE(prefs == autre);
    autre.MetsChemin(UniChemin(Chemin("x.json")));
    EXPECT_FALSE(prefs == autre);
}

} // namespace

// A full disk during a save leaves the stored preferences as they were: the
// small document used to be committed cut short.
TEST_F(PrefsJsonTest, ADiskFullDuringASaveKeepsTheOldFile)
{
    QString const chemin = Chemin("plein.json");
    PrefsJson avant{UniChemin(chemin)};
    avant.MetsChaine(u"langue", u"fr");
    ASSERT_TRUE(avant.Ecris());
    QByteArray const ancien = LisOctets(chemin);

    PrefsJson prefs{UniChemin(chemin)};
    ASSERT_TRUE(prefs.Lis());
    // Twenty long values make the new document far larger than the limit below, so the write
    // cannot complete.
    for (int i = 0; i < 20; ++i)
        prefs.MetsChaine(UniChaine(QStringLiteral("cle%1").arg(i)), u"une valeur assez longue");
    // The old file is 39 bytes long, so the limit is 47. That leaves room to begin writing the new
    // document but not to finish it. The optional keeps "no result came back" apart from "Ecris
    // returned false".
    std::optional<bool> const ecrit =
        essais::DansEnfantTailleLimitee(static_cast<rlim_t>(ancien.size()) + 8, [&] { return prefs.Ecris(); });
    ASSERT_TRUE(ecrit.has_value());
    EXPECT_FALSE(*ecrit);
    EXPECT_EQ(LisOctets(chemin), ancien);
}

// Attributes of an unexpected type used to be skipped in silence: a copy of
// the store (a settings set copied or exported) lost them. They are kept as
// they are, logged, and written back to another file.
TEST_F(PrefsJsonTest, AttributesOfAnotherTypeAreKeptAndLogged)
{
    EcrisOctets(Chemin("source.json"),
                R"({"attributs":{"Nom":"Rapport","Version":3,"Liste":[1,"a"],"Objet":{"x":true},"Vide":null}})");
    // Static so that the handler lambda can use it without a capture, since only a captureless
    // lambda converts to the function pointer Qt expects. It is cleared because it outlives a
    // single run of the test.
    static std::vector<std::string> lignes;
    lignes.clear();
    QtMessageHandler const precedent =
        qInstallMessageHandler([](QtMsgType, QMessageLogContext const &, QString const &m) { lignes.push_back(m.toStdString()); });
    PrefsJson source{UniChemin(Chemin("source.json"))};
    bool const lu = source.Lis();
    // The previous handler is restored before any check, so a failing assertion cannot leave this
    // one installed for later tests.
    qInstallMessageHandler(precedent);
    EXPECT_TRUE(lu);
    UniChaine nom;
    EXPECT_TRUE(source.DonneAttributChaine(u"Nom", nom));
    // The three are Version, Liste and Objet. Nom is a string and goes to the typed attributes,
    // while the null Vide is neither kept nor logged.
    EXPECT_EQ(source.DonneAutresAttributs().size(), 3u);
    EXPECT_EQ(lignes.size(), 3u);
    for (char const *attendu : {"Version", "Liste", "Objet"})
        EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](std::string const &l) { return l.find(attendu) != std::string::npos; }))
            << attendu;

    PrefsJson copie{UniChemin(Chemin("copie.json"))};
    // Carries over both the typed attributes and the kept ones, so the array, the object and the
    // number reach the new file with their JSON types unchanged.
    copie.AppliqueAttributs(source, false);
    ASSERT_TRUE(copie.Ecris());
    EXPECT_EQ(LisOctets(Chemin("copie.json")),
              QByteArray("{\n  \"attributs\": {\n    \"Liste\": [\n      1,\n      \"a\"\n    ],\n    \"Nom\": \"Rapport\",\n"
                         "    \"Objet\": {\n      \"x\": true\n    },\n    \"Version\": 3\n  }\n}"));

    // A typed value set later replaces the kept one.
    copie.MetsAttribut(u"Version", u"4");
    ASSERT_TRUE(copie.Ecris());
    PrefsJson relu{UniChemin(Chemin("copie.json"))};
    ASSERT_TRUE(relu.Lis());
    UniChaine version;
    EXPECT_TRUE(relu.DonneAttributChaine(u"Version", version));
    EXPECT_EQ(version, UniChaine(u"4"));
    // Version is now a string attribute, so only Liste and Objet remain among the others.
    EXPECT_EQ(relu.DonneAutresAttributs().size(), 2u);
}
