/*
 * Checks a JSON document that is built and read through light object and array handles, and two
 * functions that read and write nlohmann values on streams. Texts enter through a constructor or
 * Parse, from a C string, a memory buffer or a stream, and leave in a compact or a readable form;
 * most checks compare that output byte for byte. Handles designate values inside the document's
 * tree, so several tests change the tree and then use older handles. Reading a missing or mistyped
 * member gives an empty value, whereas writing through such a handle throws.
 */
#include "libcorekit/markup/DocumentJSON.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/tests/foundation/FluxDeTest.h"

namespace {

// Meant for documents that can be written: a refused write fails the test here but still returns
// whatever the buffer holds.
std::string Compact(DocumentJSON const &document)
{
    nbk::TamponMemoire sortie;
    EXPECT_TRUE(document.EcrisDans(sortie));
    return sortie.ConvertisEnString();
}

std::string Lisible(DocumentJSON const &document)
{
    nbk::TamponMemoire sortie;
    EXPECT_TRUE(document.EcrisLisibleDans(sortie));
    return sortie.ConvertisEnString();
}

// Takes the length from the string, so NUL and invalid bytes get through. The rewind matters
// because readers start at the current position, which must be the first byte.
nbk::TamponMemoire Tampon(std::string const &octets)
{
    nbk::TamponMemoire tampon;
    tampon.Mets(octets.data(), octets.size());
    tampon.PositionneAuDebut();
    return tampon;
}

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

// Gives arrays nested to the requested depth: 3 gives "[[[]]]".
std::string Profond(std::size_t niveaux)
{
    return std::string(niveaux, '[') + std::string(niveaux, ']');
}

// ---- Written forms ---------------------------------------------------------------

TEST(DocumentJSONEcriture, CompactAndReadableTexts)
{
    DocumentJSON document;
    // A new document already has an empty object as its root, so members can be added without any
    // preparation.
    EXPECT_EQ(Compact(document), "{}");
    ObjetJSON racine = document.ObjetRacine();
    racine.MetsEntier("a", 1);
    TableauJSON b = racine.AjouteTableau("b");
    b.AjouteBooleen(true);
    b.AjouteChaine(U(u"x"));
    EXPECT_EQ(Compact(document), R"({"a":1,"b":[true,"x"]})");
    // The readable form indents by one space per level, puts a space after the colon and ends
    // without a newline.
    EXPECT_EQ(Lisible(document), "{\n \"a\": 1,\n \"b\": [\n  true,\n  \"x\"\n ]\n}");
    EXPECT_EQ(document.DonneChaineLisible(), U(u"{\n \"a\": 1,\n \"b\": [\n  true,\n  \"x\"\n ]\n}"));

    // Empty containers stay on one line even in the readable form.
    DocumentJSON vides(R"({"a":{},"b":[]})");
    ASSERT_TRUE(vides.EstValide());
    EXPECT_EQ(Lisible(vides), "{\n \"a\": {},\n \"b\": []\n}");

    // Changing the kind of the root drops what it held: the members a and b are gone.
    document.MetsEstTableau();
    EXPECT_TRUE(document.EstTableau());
    EXPECT_EQ(Compact(document), "[]");
}

TEST(DocumentJSONEcriture, NumbersInShortestForm)
{
    // A whole double keeps ".0", so that it does not read back as an integer. Small values switch
    // to an exponent between 1e-6, written 0.000001, and 1e-7; at 1e21 the exponent is used as
    // well.
    struct Cas {
        double valeur;
        char const *texte;
    } const cas[] = {{0.0, "0.0"},   {1.0, "1.0"},     {0.1, "0.1"},   {-2.5, "-2.5"},
                     {1e-6, "0.000001"}, {1e-7, "1e-7"}, {1e21, "1e21"}, {1.234e30, "1.234e30"}};
    for (auto const &c : cas) {
        DocumentJSON document;
        // The root starts as an object, so it must be made an array before anything can be
        // appended to it.
        document.MetsEstTableau();
        document.TableauRacine().AjouteDouble(c.valeur);
        EXPECT_EQ(Compact(document), std::string("[") + c.texte + "]") << c.texte;
    }
    DocumentJSON entiers;
    entiers.ObjetRacine().MetsEntier("min", std::numeric_limits<int>::min());
    entiers.ObjetRacine().MetsBooleen("f", false);
    EXPECT_EQ(Compact(entiers), R"({"min":-2147483648,"f":false})");
}

TEST(DocumentJSONEcriture, StringEscapes)
{
    DocumentJSON document;
    // The length counts UTF-16 units: eleven characters up to 7F, one for the accented letter and
    // two for the surrogate pair make 14. The slash and 7F go out unescaped, control characters
    // without a short form use four uppercase hex digits, and the pair becomes a single four-byte
    // UTF-8 sequence.
    document.ObjetRacine().MetsChaine("s", nbk::ChaineN(u"\"\\/\b\t\n\f\r\x01\x1f\x7f\u00e9\U0001F600", 14));
    EXPECT_EQ(Compact(document), "{\"s\":\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001F\x7f\xc3\xa9\xf0\x9f\x98\x80\"}");
}

TEST(DocumentJSONEcriture, SameBytesInEveryKindOfOutput)
{
    // Numbers at the longest of their kinds and strings made mostly of bytes
    // that are escaped: the text written in place into a buffer must be the
    // one any other output receives, whatever room the buffer had.
    std::string const texte =
        R"([-9223372036854775808,18446744073709551615,9223372036854775807,-1.2345678901234567e-300,)"
        R"(1.7976931348623157e308,5e-324,-0.0,"\"\\\u0001\u001f\n\t\b\f\r\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"",)"
        R"({"k\"\u0002y":"\u00e9t\u00e9","":[],"o":{},"n":null,"v":true,"f":false},"",[[[]]]])";
    DocumentJSON document(Tampon(texte));
    ASSERT_TRUE(document.EstValide());

    // This stream is the other kind of output, and what it receives serves as the reference for
    // every buffer below.
    FluxDeTest autre;
    ASSERT_TRUE(document.EcrisDans(autre));
    std::string const attendu(autre.octets.begin(), autre.octets.end());
    ASSERT_FALSE(attendu.empty());

    struct Cas {
        char const *nom;
        std::string avant;   // bytes already in the buffer
        uint64_t position;   // where the text is written
        // Room asked for at construction. One byte, or four with three already used, forces the
        // buffer to grow while the text is being written.
        uint64_t capacite;
    };
    Cas const cas[] = {
        {"empty buffer", "", 0, 256},
        {"one byte of room", "", 0, 1},
        {"appended", "abc", 3, 4},
        {"in the middle, the rest cut", "0123456789", 3, 256},
    };
    for (Cas const &c : cas) {
        nbk::TamponMemoire sortie(c.capacite, true);
        sortie.Mets(c.avant.data(), c.avant.size());
        sortie.Positionne(c.position);
        ASSERT_TRUE(document.EcrisDans(sortie)) << c.nom;
        // Only the bytes before the position survive: writing at 3 in "0123456789" must give "012"
        // followed by the text.
        std::string const voulu = c.avant.substr(0, c.position) + attendu;
        EXPECT_EQ(sortie.ConvertisEnString(), voulu) << c.nom;
        // The position ends right behind the text, so a following write would continue from there.
        EXPECT_EQ(sortie.DonnePosition(), voulu.size()) << c.nom;
    }

    // Bytes lent by the caller: written in place when they are room enough,
    // copied into a block of the buffer's own otherwise.
    for (std::size_t place : {attendu.size() + 64, std::size_t(8)}) {
        // Declared before the buffer that borrows it, so the bytes are still alive when that
        // buffer is destroyed.
        std::vector<char> octets(place, 'x');
        nbk::TamponMemoire pret(octets.data(), octets.size(), false);
        // Size zero makes the lent bytes count as free room and not as content.
        pret.MetsTaille(0);
        pret.Positionne(0);
        ASSERT_TRUE(document.EcrisDans(pret)) << place;
        EXPECT_EQ(pret.ConvertisEnString(), attendu) << place;
        // Ownership shows which way was taken: with 8 bytes the buffer had to get its own block,
        // with the larger loan it still uses the caller's.
        EXPECT_EQ(pret.EstProprietaire(), place < attendu.size()) << place;
    }
}

TEST(DocumentJSONEcriture, NonFiniteDoubleFailsWithoutWriting)
{
    for (double mauvais : {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        DocumentJSON document;
        // A writable member comes before the bad number, and the number sits one level deeper. A
        // writer that noticed the problem only on reaching it would have left the start of the
        // text in the buffer.
        document.ObjetRacine().MetsEntier("avant", 1);
        document.ObjetRacine().AjouteTableau("t").AjouteDouble(mauvais);
        nbk::TamponMemoire sortie;
        EXPECT_FALSE(document.EcrisDans(sortie));
        EXPECT_FALSE(document.EcrisLisibleDans(sortie));
        EXPECT_EQ(sortie.Taille(), 0u);
        EXPECT_TRUE(document.DonneChaineLisible().EstVide());
        // The value itself still reads back.
        EXPECT_EQ(std::isnan(document.ObjetRacine().DonneTableau("t").DonneDouble(0)), std::isnan(mauvais));
    }
}

// ---- Parsing -----------------------------------------------------------------------

TEST(DocumentJSONParse, AcceptsStandardJsonOnly)
{
    // The table fixes some less obvious limits. The largest unsigned 64-bit integer is accepted,
    // but 1e400 is refused and not turned into infinity. A high surrogate alone is an error, while
    // a low one alone passes. A form feed does not count as white space.
    struct Cas {
        std::string texte;
        bool valide;
    } const cas[] = {
        {"  [1, 2]  ", true},
        {"\t\r\n{\"a\" : null}\n", true},
        {"\"seul\"", true},
        {"-0.5e+3", true},
        {"18446744073709551615", true},
        {"1e400", false},
        {"[1] 2", false},
        {"", false},
        {"   ", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"/* c */ {}", false},
        {"[NaN]", false},
        {"[Infinity]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"{'a':1}", false},
        {"{a:1}", false},
        {"[\"\\x\"]", false},
        {"[\"\\uD800\"]", false},
        {"[\"\\uDC00\"]", true},
        {"[\"\\u12G4\"]", false},
        {"[\"tab\there\"]", false},
        {"\f[]", false},
        {"[true", false},
        {"{\"a\":", false},
        {"[\"abc", false},
        {"[\"\\u00", false},
        {"tru", false},
        {"nul", false},
    };
    for (auto const &c : cas) {
        DocumentJSON document(c.texte.c_str());
        EXPECT_EQ(document.EstValide(), c.valide) << c.texte;
        if (!c.valide) {
            // A failure must also give a non-zero code, so callers can tell its cause and not just
            // that it happened.
            EXPECT_NE(document.CodeErreur(), 0) << c.texte;
        }
    }
    // The cast gives the null pointer the type of a C string, to reach the constructor that takes
    // one. Null is reported as an invalid document, not as an empty one.
    DocumentJSON nul(static_cast<char const *>(nullptr));
    EXPECT_FALSE(nul.EstValide());
    EXPECT_TRUE(DocumentJSON().EstValide());
}

TEST(DocumentJSONParse, FailedParseKeepsTheRoot)
{
    DocumentJSON document(R"({"a":1})");
    ASSERT_TRUE(document.EstValide());
    // Taken before the failing parse, to show that the old tree is still in place afterwards and
    // that older handles still read it.
    ObjetJSON racine = document.ObjetRacine();
    document.Parse("[1,");
    // Validity speaks of the last parse, not of the content: the document is invalid here although
    // its previous root can still be read and written.
    EXPECT_FALSE(document.EstValide());
    EXPECT_EQ(racine.DonneEntier("a"), 1);
    EXPECT_EQ(Compact(document), R"({"a":1})");
    document.Parse("[2]");
    EXPECT_TRUE(document.EstValide());
    EXPECT_TRUE(document.EstTableau());
    // A handle on the root designates the new root.
    EXPECT_FALSE(racine.EstObjet());
    EXPECT_EQ(document.TableauRacine().DonneEntier(0), 2);

    // A document made from a text that fails holds a null root.
    DocumentJSON rate("{");
    EXPECT_FALSE(rate.EstValide());
    EXPECT_FALSE(rate.ObjetRacine().EstObjet());
    EXPECT_EQ(Compact(rate), "null");
}

TEST(DocumentJSONParse, ByteOrderMarkSkippedInBuffersAndStreams)
{
    std::string const avecMarque = "\xEF\xBB\xBF{\"a\":1}";
    DocumentJSON depuisTampon(Tampon(avecMarque));
    EXPECT_TRUE(depuisTampon.EstValide());
    EXPECT_EQ(depuisTampon.ObjetRacine().DonneEntier("a"), 1);

    FluxDeTest flux(std::vector<unsigned char>(avecMarque.begin(), avecMarque.end()));
    DocumentJSON depuisFlux(flux);
    EXPECT_TRUE(depuisFlux.EstValide());

    // Part of a mark is passed over too: BB alone, or EF BF, in front of {} still gives a valid
    // document.
    EXPECT_TRUE(DocumentJSON(Tampon("\xBB{}")).EstValide());
    EXPECT_TRUE(DocumentJSON(Tampon("\xEF\xBF{}")).EstValide());
    // The constructor taking a C string skips no mark, so the same bytes that pass in a buffer
    // fail here.
    EXPECT_FALSE(DocumentJSON(avecMarque.c_str()).EstValide());
    // A mark with nothing behind it is as invalid as an empty input.
    EXPECT_FALSE(DocumentJSON(Tampon("\xEF\xBB\xBF")).EstValide());
    EXPECT_FALSE(DocumentJSON(nbk::TamponMemoire()).EstValide());
    FluxDeTest vide;
    EXPECT_FALSE(DocumentJSON(vide).EstValide());
}

TEST(DocumentJSONParse, StreamParsesTheBytesDelivered)
{
    std::string const texte = "xx[1,2]";
    FluxDeTest flux(std::vector<unsigned char>(texte.begin(), texte.end()));
    // Parsing starts at the current position of the stream; from position 0 the two letters would
    // make the text invalid.
    flux.Positionne(2);
    DocumentJSON document(flux);
    ASSERT_TRUE(document.EstValide());
    EXPECT_EQ(document.TableauRacine().Taille(), 2);
}

TEST(DocumentJSONParse, NestingIsBounded)
{
    unsigned const max = DocumentJSON::kProfondeurMax;
    // The limit itself is included: a text with exactly this many levels is accepted and can also
    // be written back.
    DocumentJSON limite(Profond(max).c_str());
    EXPECT_TRUE(limite.EstValide());
    nbk::TamponMemoire sortie;
    EXPECT_TRUE(limite.EcrisDans(sortie));
    EXPECT_EQ(sortie.ConvertisEnString(), Profond(max));

    EXPECT_FALSE(DocumentJSON(Profond(max + 1).c_str()).EstValide());
    std::string objets;
    // The loop runs max + 1 times, so the objects go one level past the limit. Objects count
    // towards the depth just as arrays do.
    for (unsigned i = 0; i <= max; ++i)
        objets += "{\"a\":";
    objets += "1" + std::string(max + 1, '}');
    EXPECT_FALSE(DocumentJSON(objets.c_str()).EstValide());
    // A hostile depth neither overflows the stack nor is accepted, closed or not.
    EXPECT_FALSE(DocumentJSON(Profond(200000).c_str()).EstValide());
    EXPECT_FALSE(DocumentJSON(std::string(200000, '[').c_str()).EstValide());
}

TEST(DocumentJSONParse, TruncatedAndDamagedInput)
{
    std::string const texte =
        R"({"id":12,"texte":"L'\u00e9t\u00e9 \"chaud\"","liste":[1,-2.5e3,true,false,null,{"x":[]}],"o":{"k":"v"}})";
    ASSERT_TRUE(DocumentJSON(texte.c_str()).EstValide());
    // The root object closes with the very last character, so each shorter prefix, the empty one
    // included, is incomplete.
    for (std::size_t n = 0; n < texte.size(); ++n) {
        DocumentJSON tronque(Tampon(texte.substr(0, n)));
        EXPECT_FALSE(tronque.EstValide()) << n;
    }
    // A fixed seed makes the 2000 damaged texts the same in each run, so a failure can be
    // reproduced.
    std::mt19937 alea(7);
    for (int essai = 0; essai < 2000; ++essai) {
        std::string abime = texte;
        for (int k = 0; k < 3; ++k)
            abime[alea() % abime.size()] = static_cast<char>(alea() % 256);
        DocumentJSON document(Tampon(abime));
        if (document.EstValide()) {
            // Whatever was accepted reads and writes back without harm.
            nbk::TamponMemoire sortie;
            document.EcrisDans(sortie);
            // The damage may have renamed or retyped the members, so these reads check that a
            // missing or unexpected value is answered quietly. Their results are not compared.
            ObjetJSON racine = document.ObjetRacine();
            racine.DonneChaine("texte");
            racine.DonneTableau("liste").Taille();
        }
    }
}

TEST(DocumentJSONParse, StringsFromOutside)
{
    // An escaped NUL is kept by the exact readers; invalid UTF-8 is carried as is
    // and dropped when decoded.
    DocumentJSON document("{\"z\":\"A\\u0000B\",\"t\":[\"A\\u0000B\"],\"bad\":\"a\xff\xc3(b\"}");
    ASSERT_TRUE(document.EstValide());
    ObjetJSON racine = document.ObjetRacine();
    EXPECT_EQ(racine.DonneChaineN("z").Longueur(), 3u);
    EXPECT_EQ(racine.DonneChaine("z").Longueur(), 3);
    // The two UniChaine readers differ: from an array the text stops at the NUL and gives "A",
    // while the object's reader above returns all three characters. DonneChaineN keeps the NUL in
    // both.
    EXPECT_EQ(racine.DonneTableau("t").DonneChaine(0), U(u"A"));
    EXPECT_EQ(racine.DonneTableau("t").DonneChaineN(0).Longueur(), 3u);
    UniChaine mauvaise = racine.DonneChaine("bad");
    // The characters a, ( and b must survive. How many more the invalid bytes leave behind is not
    // fixed, hence a lower bound.
    EXPECT_GE(mauvaise.Longueur(), 3);
    EXPECT_EQ(mauvaise.PremierCar(), u'a');
}

// ---- Members ---------------------------------------------------------------------

TEST(ObjetJSON, GettersWithRemove)
{
    DocumentJSON document(R"({"n":5,"m":6})");
    ObjetJSON racine = document.ObjetRacine();
    // With the second argument true, a getter removes the member it has read. For an absent name
    // it returns 0 and removes nothing, so both members remain.
    EXPECT_EQ(racine.DonneEntier("absent", true), 0);
    EXPECT_EQ(racine.NbCles(), 2);
    EXPECT_EQ(racine.DonneEntier("n", true), 5);
    EXPECT_EQ(Compact(document), R"({"m":6})");
    EXPECT_FALSE(racine.ACle("n"));

    DocumentJSON trois(R"({"a":1,"b":2,"c":3})");
    trois.ObjetRacine().SupprimeCle("a");
    // The order is not kept on removal: c, the last member, takes the place of a and so comes
    // before b.
    EXPECT_EQ(Compact(trois), R"({"c":3,"b":2})");
    trois.ObjetRacine().SupprimeCle("absent");
    EXPECT_EQ(trois.ObjetRacine().NbCles(), 2);
}

TEST(ObjetJSON, TypedGettersOnEveryType)
{
    DocumentJSON document(
        R"({"i":7,"d":2.5,"s":"5","t":true,"f":false,"n":null,"grand":3000000000,"neg":-3000000000,"o":{},"a":[]})");
    ASSERT_TRUE(document.EstValide());
    ObjetJSON r = document.ObjetRacine();
    // One row gives the expected answer of each getter for one member. Nothing is converted
    // between kinds: the text "5" and the value true read as 0, and so does 2.5 when an integer is
    // asked for. 3000000000 does not fit an int, so it reads as 0 there but as 3e9 as a double. An
    // absent member counts as null.
    struct Cas {
        char const *nom;
        bool booleen;
        int entier;
        double reel;
        bool chaine;
        bool nul;
    } const cas[] = {
        {"i", false, 7, 7.0, false, false},     {"d", false, 0, 2.5, false, false},
        {"s", false, 0, 0.0, true, false},      {"t", true, 0, 0.0, false, false},
        {"f", false, 0, 0.0, false, false},     {"n", false, 0, 0.0, false, true},
        {"grand", false, 0, 3e9, false, false}, {"neg", false, 0, -3e9, false, false},
        {"o", false, 0, 0.0, false, false},     {"a", false, 0, 0.0, false, false},
        {"absent", false, 0, 0.0, false, true},
    };
    for (auto const &c : cas) {
        EXPECT_EQ(r.DonneBooleen(c.nom), c.booleen) << c.nom;
        EXPECT_EQ(r.DonneEntier(c.nom), c.entier) << c.nom;
        EXPECT_EQ(r.DonneDouble(c.nom), c.reel) << c.nom;
        EXPECT_EQ(!r.DonneChaine(c.nom).EstVide(), c.chaine) << c.nom;
        EXPECT_EQ(!r.DonneChaineN(c.nom).EstVide(), c.chaine) << c.nom;
        // The one text in the table, "5", is a single byte long, hence the size of 1.
        EXPECT_EQ(r.DonneTamponMemoire(c.nom).Taille(), c.chaine ? 1u : 0u) << c.nom;
        EXPECT_EQ(r.EstNul(c.nom), c.nul) << c.nom;
    }
    // None of the reads above removed or created a member, not even those for the absent name.
    EXPECT_EQ(r.NbCles(), 10);
    // A null name matches no member, and asking to remove it is harmless.
    EXPECT_FALSE(r.ACle(nullptr));
    EXPECT_EQ(r.DonneEntier(nullptr, true), 0);
}

TEST(ObjetJSON, RepeatedNamesAppend)
{
    DocumentJSON document;
    ObjetJSON racine = document.ObjetRacine();
    racine.MetsEntier("n", 1);
    // Setting a name that exists does not replace its value: a second member is appended, and
    // reads keep finding the first. To change a value, the member has to be removed beforehand.
    racine.MetsEntier("n", 2);
    EXPECT_EQ(Compact(document), R"({"n":1,"n":2})");
    EXPECT_EQ(racine.DonneEntier("n"), 1);
    racine.AjouteObjet("o").MetsEntier("v", 1);
    ObjetJSON second = racine.AjouteObjet("o");
    second.MetsEntier("w", 2);
    // The handle returned is the first member of the name.
    EXPECT_EQ(Compact(document), R"({"n":1,"n":2,"o":{"v":1,"w":2},"o":{}})");
}

TEST(ObjetJSON, BuffersAndStringsKeepTheirBytes)
{
    DocumentJSON document;
    ObjetJSON racine = document.ObjetRacine();
    nbk::TamponMemoire octets;
    // The zero in the middle tells exact copies apart from those that treat the bytes as a
    // terminated string.
    unsigned char const abc[] = {0x41, 0x00, 0x42};
    octets.Mets(abc, 3);
    racine.MetsTamponMemoire("b", octets);
    racine.MetsTamponMemoire("vide", nbk::TamponMemoire());
    racine.MetsChaine("u", UniChaine(std::u16string_view(u"A\0B", 3)));
    racine.MetsChaine("c", nbk::ChaineN(u"A\0B", 3));
    racine.AjouteTableau("t").AjouteChaine(nbk::ChaineN(u"A\0B", 3));
    // What happens at the NUL depends on the call. A buffer or a ChaineN set on an object keeps
    // all three characters, whereas a UniChaine set on an object, or a ChaineN appended to an
    // array, ends at "A".
    EXPECT_EQ(Compact(document), "{\"b\":\"A\\u0000B\",\"vide\":\"\",\"u\":\"A\",\"c\":\"A\\u0000B\",\"t\":[\"A\"]}");
    nbk::TamponMemoire relu = racine.DonneTamponMemoire("b");
    ASSERT_EQ(relu.Taille(), 3u);
    // Both strings are built with an explicit length, since a comparison of C strings would stop
    // at the NUL and miss the last byte.
    EXPECT_EQ(std::string(reinterpret_cast<char const *>(relu.PreteDonneesBrutes()), 3), std::string("A\0B", 3));
    EXPECT_EQ(racine.DonneChaineN("c"), nbk::ChaineN(u"A\0B", 3));
    EXPECT_EQ(racine.DonneChaine("c"), UniChaine(std::u16string_view(u"A\0B", 3)));
}

TEST(ObjetJSON, MemberNamesAreCopied)
{
    DocumentJSON document;
    ObjetJSON racine = document.ObjetRacine();
    {
        std::string nom = "temporaire";
        racine.MetsEntier(nom.c_str(), 1);
        // The variable that held the name is overwritten after each call. If the document kept a
        // pointer instead of a copy, the later text would show up in the output.
        nom.assign("objet");
        ObjetJSON o = racine.AjouteObjet(nom.c_str());
        nom.assign("ecrasay___");
        // A long name is tried as well, because short and long strings may be stored in different
        // ways. Both variables are gone when the document is written.
        std::string autre(64, 'z');
        o.MetsEntier(autre.c_str(), 2);
        autre.assign(64, 'y');
    }
    EXPECT_EQ(Compact(document), "{\"temporaire\":1,\"objet\":{\"" + std::string(64, 'z') + "\":2}}");
    EXPECT_EQ(racine.DonneObjet("objet").DonneEntier(std::string(64, 'z').c_str()), 2);
}

TEST(ObjetJSON, HandlesSurviveSiblingInsertsAndMoves)
{
    DocumentJSON document;
    ObjetJSON racine = document.ObjetRacine();
    ObjetJSON premier = racine.AjouteObjet("premier");
    TableauJSON liste = racine.AjouteTableau("liste");
    ObjetJSON element = liste.AjouteObjet();
    TableauJSON sousListe = liste.AjouteTableau();
    // Enough siblings to make both containers grow several times.
    for (int i = 0; i < 200; ++i) {
        racine.MetsEntier(("k" + std::to_string(i)).c_str(), i);
        liste.AjouteEntier(i);
    }
    premier.MetsEntier("x", 1);
    element.MetsChaine("y", nbk::ChaineN(u"z"));
    sousListe.AjouteBooleen(true);
    EXPECT_EQ(racine.DonneObjet("premier").DonneEntier("x"), 1);
    EXPECT_EQ(liste.DonneObjet(0).DonneChaineN("y"), nbk::ChaineN(u"z"));
    EXPECT_TRUE(liste.DonneTableau(1).DonneBooleen(0));
    // The object and the array added first, plus the 200 integers.
    EXPECT_EQ(liste.Taille(), 202);

    // A removal moves the last member into the hole: its handle follows it, and
    // a handle on the removed member no longer writes anywhere.
    DocumentJSON petit;
    ObjetJSON p = petit.ObjetRacine();
    ObjetJSON a = p.AjouteObjet("a");
    p.MetsEntier("b", 2);
    ObjetJSON dernier = p.AjouteObjet("c");
    p.SupprimeCle("a");
    dernier.MetsEntier("v", 3);
    EXPECT_EQ(Compact(petit), R"({"c":{"v":3},"b":2})");
    EXPECT_FALSE(a.EstObjet());
    // A handle whose member was removed still answers reads with empty values; only writes throw.
    EXPECT_EQ(a.DonneEntier("v"), 0);
    EXPECT_THROW(a.MetsEntier("v", 1), nbk::exceptions::OperationInvalide);
    EXPECT_EQ(Compact(petit), R"({"c":{"v":3},"b":2})");

    // Copies, moves and a moved document keep designating the same value.
    ObjetJSON copie = dernier;
    ObjetJSON deplace = std::move(copie);
    // The handle follows the tree and not the variable: once petit has been moved, a write through
    // it appears in ailleurs.
    DocumentJSON ailleurs(std::move(petit));
    deplace.MetsEntier("w", 4);
    EXPECT_EQ(Compact(ailleurs), R"({"c":{"v":3,"w":4},"b":2})");
}

TEST(ObjetJSON, MissingAndMistypedValuesFromOutside)
{
    DocumentJSON document(R"({"a":[1,"x",2.5,true],"o":5,"s":"t"})");
    ASSERT_TRUE(document.EstValide());
    ObjetJSON racine = document.ObjetRacine();

    TableauJSON a = racine.DonneTableau("a");
    ASSERT_EQ(a.Taille(), 4);
    EXPECT_TRUE(a.EstEntier(0));
    EXPECT_FALSE(a.EstEntier(1));
    // 2.5 is a number but not an integer, and true is neither.
    EXPECT_FALSE(a.EstEntier(2));
    EXPECT_TRUE(a.EstBooleen(3));
    EXPECT_TRUE(a.EstNombre(0));
    EXPECT_FALSE(a.EstNombre(1));
    EXPECT_TRUE(a.EstNombre(2));
    EXPECT_FALSE(a.EstNombre(3));
    EXPECT_EQ(a.DonneEntier(1), 0);
    EXPECT_EQ(a.DonneDouble(0), 1.0);
    EXPECT_TRUE(a.DonneChaine(0).EstVide());
    EXPECT_FALSE(a.DonneBooleen(0));
    EXPECT_FALSE(a.DonneObjet(0).EstObjet());
    // A bad index throws, unlike a bad type, which reads as 0. Index 4 is the first one past the
    // four elements.
    for (int index : {4, 100, -1, std::numeric_limits<int>::min()})
        EXPECT_THROW(a.DonneEntier(index), nbk::exceptions::IndexHorsBorne) << index;

    // A member of another type than the caller expects reads as empty and
    // refuses writes.
    for (char const *nom : {"o", "s", "absent"}) {
        ObjetJSON o = racine.DonneObjet(nom);
        EXPECT_FALSE(o.EstObjet()) << nom;
        EXPECT_EQ(o.NbCles(), 0) << nom;
        EXPECT_EQ(o.DonneEntier("x"), 0) << nom;
        EXPECT_THROW(o.MetsEntier("x", 1), nbk::exceptions::OperationInvalide) << nom;
        EXPECT_THROW(o.AjouteObjet("x"), nbk::exceptions::OperationInvalide) << nom;
        TableauJSON t = racine.DonneTableau(nom);
        EXPECT_EQ(t.Taille(), 0) << nom;
        // A mistyped array has size 0, so even index 0 is out of range.
        EXPECT_THROW(t.DonneEntier(0), nbk::exceptions::IndexHorsBorne) << nom;
        EXPECT_THROW(t.AjouteEntier(1), nbk::exceptions::OperationInvalide) << nom;
        EXPECT_THROW(t.AjouteObjet(), nbk::exceptions::OperationInvalide) << nom;
        EXPECT_THROW(t.AjouteChaine(U(u"x")), nbk::exceptions::OperationInvalide) << nom;
    }
    // The refused writes left no trace; in particular, asking for "absent" did not create it.
    EXPECT_EQ(Compact(document), R"({"a":[1,"x",2.5,true],"o":5,"s":"t"})");

    // A root of the other kind.
    EXPECT_EQ(document.TableauRacine().Taille(), 0);
    DocumentJSON tableau("[1]");
    // Array elements cannot be reached as members named after their index.
    EXPECT_EQ(tableau.ObjetRacine().DonneEntier("0"), 0);
    EXPECT_THROW(tableau.ObjetRacine().MetsEntier("x", 1), nbk::exceptions::OperationInvalide);
}

TEST(ObjetJSON, CopieLesClesDe)
{
    DocumentJSON source(R"({"a":1,"b":{"c":[1,{"d":"e"}]},"a":9})");
    DocumentJSON cible(R"({"b":2})");
    cible.ObjetRacine().CopieLesClesDe(source.ObjetRacine());
    // The target's own b stays at 2. The source has two members named a; the first is copied, and
    // the second then finds the name taken, so 9 is dropped.
    EXPECT_EQ(Compact(cible), R"({"b":2,"a":1})");

    DocumentJSON vide;
    vide.ObjetRacine().CopieLesClesDe(source.ObjetRacine());
    source.ObjetRacine().DonneObjet("b").MetsEntier("apres", 1);
    // Deep copies: a later change of the source does not show.
    EXPECT_EQ(Compact(vide), R"({"a":1,"b":{"c":[1,{"d":"e"}]}})");

    // From a child into its parent, which grows while it is copied.
    DocumentJSON meme(R"({"enfant":{"x":1,"y":[2],"z":"3"}})");
    ObjetJSON racine = meme.ObjetRacine();
    racine.CopieLesClesDe(racine.DonneObjet("enfant"));
    EXPECT_EQ(Compact(meme), R"({"enfant":{"x":1,"y":[2],"z":"3"},"x":1,"y":[2],"z":"3"})");
    // From the parent into a child that is one of its members.
    DocumentJSON inverse(R"({"enfant":{},"v":1})");
    inverse.ObjetRacine().DonneObjet("enfant").CopieLesClesDe(inverse.ObjetRacine());
    // The child receives a copy of itself as it was before the call, still empty, so the copy does
    // not go round in circles.
    EXPECT_EQ(Compact(inverse), R"({"enfant":{"enfant":{},"v":1},"v":1})");
    // From itself: nothing.
    racine.CopieLesClesDe(racine);
    // The member enfant and the three copied into the root earlier; copying onto itself added no
    // duplicates.
    EXPECT_EQ(racine.NbCles(), 4);
}

TEST(ObjetJSON, CopieLesClesDeSaufCertaines)
{
    // The members left out are skipped wherever they stand; the others keep the
    // source's order, and a name the target has still wins.
    DocumentJSON source(R"({"z":1,"lu":2,"m":[3],"aussi":4,"a":{"b":5},"deja":6})");
    DocumentJSON cible(R"({"deja":0})");
    // A name to leave out that the source lacks has no effect, and deja keeps the 0 of the target.
    cible.ObjetRacine().CopieLesClesDe(source.ObjetRacine(), {"lu", "aussi", "absent"});
    EXPECT_EQ(Compact(cible), R"({"deja":0,"z":1,"m":[3],"a":{"b":5}})");
    DocumentJSON vide;
    vide.ObjetRacine().CopieLesClesDe(source.ObjetRacine(), {"z", "lu", "m", "aussi", "a", "deja"});
    EXPECT_EQ(vide.ObjetRacine().NbCles(), 0);
}

TEST(ObjetJSON, RoundTripThroughText)
{
    DocumentJSON document;
    ObjetJSON racine = document.ObjetRacine();
    racine.MetsChaine("texte", U(u"«\u00a0été\u00a0» \U0001F600"));
    racine.MetsDouble("x", 0.1);
    TableauJSON t = racine.AjouteTableau("t");
    t.AjouteObjet().MetsBooleen("b", true);
    t.AjouteTableau().AjouteEntier(-1);
    std::string const texte = Compact(document);
    DocumentJSON relu(texte.c_str());
    ASSERT_TRUE(relu.EstValide());
    EXPECT_EQ(Compact(relu), texte);
    EXPECT_EQ(relu.ObjetRacine().DonneChaine("texte"), U(u"«\u00a0été\u00a0» \U0001F600"));
    // Exact equality is intended: the shortest written form of a double must read back as the very
    // same value.
    EXPECT_EQ(relu.ObjetRacine().DonneDouble("x"), 0.1);
    DocumentJSON lisible(Lisible(document).c_str());
    // Reading the readable form and writing it compactly gives the first text again, so the two
    // forms differ only in white space.
    EXPECT_EQ(Compact(lisible), texte);
}

// ---- nlohmann-json ---------------------------------------------------------------

TEST(DocumentNLjson, ReadsAndWritesStreams)
{
    FluxDeTest vide;
    // An empty input is not an error for these functions: it gives a null value, whereas
    // DocumentJSON reports it as invalid.
    EXPECT_TRUE(LisDocumentNLjson(vide).is_null());
    EXPECT_TRUE(LisDocumentNLjson(nbk::TamponMemoire()).is_null());

    nlohmann::json valeur = {{"b", 1}, {"a", "\u00e9t\u00e9"}, {"l", {true, nullptr, 2.5}}};
    nbk::TamponMemoire sortie;
    EcrisDocumentNLjson(valeur, sortie);
    // The library keeps object members sorted by name, so a comes out before b although b was
    // given first.
    EXPECT_EQ(sortie.ConvertisEnString(), "{\"a\":\"\xc3\xa9t\xc3\xa9\",\"b\":1,\"l\":[true,null,2.5]}");
    // The write left the position behind the text, so without this rewind the read would find
    // nothing.
    sortie.PositionneAuDebut();
    EXPECT_EQ(LisDocumentNLjson(sortie), valeur);
    EXPECT_EQ(LisDocumentNLjson(Tampon("\xEF\xBB\xBF[1]")), nlohmann::json::array({1}));

    std::string const texte = "xx[1,2]";
    FluxDeTest milieu(std::vector<unsigned char>(texte.begin(), texte.end()));
    milieu.Positionne(2);
    EXPECT_EQ(LisDocumentNLjson(milieu), nlohmann::json::array({1, 2}));
}

TEST(DocumentNLjson, MalformedInputThrowsTheLibraryError)
{
    for (std::string const texte : {"[1,", "{\"a\":1} // c", "/* c */ 1", "[1,]", "\"\xff\"", "[\"\\uD800\"]", "{",
                                    "nul", "1e999999", "[1] [2]"}) {
        // The base exception type is expected because the causes differ: most texts break the
        // grammar, while 1e999999 is well formed but too large for a double.
        EXPECT_THROW(LisDocumentNLjson(Tampon(texte)), nlohmann::json::exception) << texte;
        FluxDeTest flux(std::vector<unsigned char>(texte.begin(), texte.end()));
        EXPECT_THROW(LisDocumentNLjson(flux), nlohmann::json::exception) << texte;
    }
    std::string const complet = R"({"a":[1,2,{"b":"c"}],"d":null})";
    // Starts at 1, since the empty prefix gives null and would not throw.
    for (std::size_t n = 1; n < complet.size(); ++n)
        EXPECT_THROW(LisDocumentNLjson(Tampon(complet.substr(0, n))), nlohmann::json::parse_error) << n;
    // Deep nesting is read without exhausting the stack.
    EXPECT_EQ(LisDocumentNLjson(Tampon(Profond(100000))).size(), 1u);

    nbk::TamponMemoire sortie;
    EXPECT_THROW(EcrisDocumentNLjson(nlohmann::json("\xff"), sortie), nlohmann::json::type_error);
    // The invalid UTF-8 is found before anything reaches the output, so a failed write leaves the
    // buffer empty.
    EXPECT_EQ(sortie.Taille(), 0u);
}

} // namespace
