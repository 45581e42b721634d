// The action readers: one table per reader of accepted and refused messages,
// each accepted one with the action it gives; the shared readers' edge cases;
// hostile messages (deep nesting, huge lists and texts, invalid UTF-8).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/tests/simple-corrector/SoutienMessages.h"

namespace {

using namespace correcteur::simple::json;
using essaimessages::Id;
namespace ss = correcteur::simple;
namespace as = correcteur::async;

// In canonical form, 32 hexadecimal digits with four hyphens. The expected actions hold the same
// identifier as Id(0x11), so a change here needs a change there too.
constexpr char kId[] = "11111111-1111-1111-1111-111111111111";

// One row of a table. The text is a std::string and not a literal pointer, because many rows are
// built by concatenation or by M.
template <typename Action>
struct Rangee {
    char const *nom;
    std::string texte;
    // An empty value means that the reader must refuse the message. The text must still be valid
    // JSON, since Verifie stops at a text that does not parse.
    std::optional<Action> attendu;
};

// The message text with "ID" for kId.
std::string M(std::string texte)
{
    // The search resumes at the start of the replacement, and the loop ends because kId holds no
    // "ID" itself. The match is case-sensitive, so keys such as "idPhrase" stay as they are, while
    // ["ID"] becomes an array with the full identifier.
    for (std::size_t p = texte.find("ID"); p != std::string::npos; p = texte.find("ID", p))
        texte.replace(p, 2, kId);
    return texte;
}

// Callers must name Action, because it cannot be deduced from a braced list of rows; Lecteur is
// deduced from the argument. An ASSERT that fails here leaves this function and skips the
// remaining rows, while an EXPECT lets the next checks run.
template <typename Action, typename Lecteur>
void Verifie(std::vector<Rangee<Action>> const &rangees, Lecteur lecteur)
{
    for (auto const &r : rangees) {
        Document document;
        // Parsing comes first and must succeed for refused rows too, so that a refusal is shown to
        // come from the reader and not from the parser. This also holds for the rows with invalid
        // UTF-8 bytes. Broken JSON belongs in the tests that go through LisAction.
        ASSERT_TRUE(AnalyseJSON(r.texte, document)) << r.nom;
        std::optional<Action> lu;
        // A refusal has to be an empty optional; an exception fails the row. The variable is
        // declared before the macro because the statement inside it has its own scope.
        ASSERT_NO_THROW(lu = lecteur(document)) << r.nom;
        // Two empty optionals compare equal, so this one line covers refused and accepted rows.
        EXPECT_EQ(lu, r.attendu) << r.nom << ": " << r.texte;
        if (lu) {
            // The project's writer gives a message that reads back the same.
            Document relu;
            // The round trip compares actions and not texts. A row may therefore spell a UUID with
            // braces, repeat a key or carry styles that are dropped, and still pass if the
            // rewritten message means the same.
            ASSERT_TRUE(AnalyseJSON(EcrisAction(*lu), relu)) << r.nom;
            EXPECT_EQ(lecteur(relu), lu) << r.nom;
        }
    }
}

// The defaults are the expected result whenever the optional parts of a message are absent or
// dropped, so those rows give just zones and locale.
ss::actions::Initialiser Init(std::vector<nbk::ChaineN> zones, DLocale locale,
                              std::vector<as::IntervalleStylisay> style = {}, bool vigimel = false)
{
    ss::actions::Initialiser a;
    a.zones = std::move(zones);
    a.locale = locale;
    a.style = std::move(style);
    a.options.vigimel = vigimel;
    return a;
}

// Two kinds of fault are kept apart here. A missing or wrong "zones" or "locale" refuses the whole
// message. A fault in "style" or "options" leaves the message accepted, with an empty style list
// or vigimel false.
TEST(ActionsCorrecteurSimple, Initialiser)
{
    DLocale const frCA(DLocale::kFrancaisCanada);
    DLocale const enUS(DLocale::kAnglaisEtatsUnis);
    // The expected text is UTF-16 while the message holds UTF-8, so the first rows also check the
    // conversion of accented letters.
    nbk::ChaineN const ete(u"Été");
    using R = Rangee<ss::actions::Initialiser>;
    // Styles stand or fall together: with styles 1 and 64 the first is valid, yet the expected
    // list is empty, while 63 passes. An expected style is written start, end, style, as in {0, 4,
    // 63}. The three UTF-8 rows use a byte that UTF-8 never contains, an encoded surrogate (ED A0
    // 80 for U+D800) and an overlong form (C0 AF for "/"). They are ordinary literals because a
    // raw literal would not interpret the escapes.
    Verifie<ss::actions::Initialiser>(
        {
            R{"minimal", R"({"zones":["Été"],"locale":"fr_CA"})", Init({ete}, frCA)},
            R{"zones vides", R"({"zones":[],"locale":"fr_CA"})", Init({}, frCA)},
            R{"anglais US", R"({"zones":["a","b"],"locale":"en_US"})", Init({nbk::ChaineN(u"a"), nbk::ChaineN(u"b")}, enUS)},
            R{"styles et vigimel",
              R"({"zones":[],"locale":"fr_CA","style":[{"style":63,"intervalle":{"borneDebut":0,"borneFin":4}},
                  {"style":0,"intervalle":{"borneDebut":5,"borneFin":5}}],"options":{"vigimel":true}})",
              Init({}, frCA, {{0, 4, 63}, {5, 5, 0}}, true)},
            R{"style 64: aucun style",
              R"({"zones":[],"locale":"fr_CA","style":[{"style":1,"intervalle":{"borneDebut":0,"borneFin":4}},
                  {"style":64,"intervalle":{"borneDebut":0,"borneFin":4}}]})",
              Init({}, frCA)},
            R{"borne -1: aucun style",
              R"({"zones":[],"locale":"fr_CA","style":[{"style":1,"intervalle":{"borneDebut":-1,"borneFin":4}}]})",
              Init({}, frCA)},
            R{"style fractionnaire: aucun style",
              R"({"zones":[],"locale":"fr_CA","style":[{"style":1.5,"intervalle":{"borneDebut":0,"borneFin":4}}]})",
              Init({}, frCA)},
            R{"style non objet: aucun style", R"({"zones":[],"locale":"fr_CA","style":[3]})", Init({}, frCA)},
            R{"style non tableau", R"({"zones":[],"locale":"fr_CA","style":{}})", Init({}, frCA)},
            R{"vigimel 1: éteint", R"({"zones":[],"locale":"fr_CA","options":{"vigimel":1}})", Init({}, frCA)},
            R{"options non objet", R"({"zones":[],"locale":"fr_CA","options":true})", Init({}, frCA)},
            R{"clé répétée: la première compte", R"({"zones":[],"locale":"fr_CA","locale":"zz"})", Init({}, frCA)},
            R{"clé répétée invalide d'abord", R"({"zones":[],"locale":"zz","locale":"fr_CA"})", std::nullopt},
            R{"pays inconnu", R"({"zones":[],"locale":"fr_FR"})", std::nullopt},
            R{"sans soulignement", R"({"zones":[],"locale":"fr"})", std::nullopt},
            R{"locale nombre", R"({"zones":[],"locale":1})", std::nullopt},
            R{"sans locale", R"({"zones":[]})", std::nullopt},
            R{"sans zones", R"({"locale":"fr_CA"})", std::nullopt},
            R{"zones nulles", R"({"zones":null,"locale":"fr_CA"})", std::nullopt},
            R{"zone nombre", R"({"zones":["a",1],"locale":"fr_CA"})", std::nullopt},
            R{"zone en UTF-8 invalide", "{\"zones\":[\"a\xff\"],\"locale\":\"fr_CA\"}", std::nullopt},
            R{"zone surrogat encodé", "{\"zones\":[\"\xed\xa0\x80\"],\"locale\":\"fr_CA\"}", std::nullopt},
            R{"zone forme trop longue", "{\"zones\":[\"\xc0\xaf\"],\"locale\":\"fr_CA\"}", std::nullopt},
            R{"racine tableau", R"([{"zones":[],"locale":"fr_CA"}])", std::nullopt},
        },
        LisActionInitialiser);
}

ss::actions::RemplacerTexte Remplace(int32_t debut, int32_t fin, char16_t const *texte, char16_t const *original,
                                     std::vector<Uuid> phrases)
{
    ss::actions::RemplacerTexte a;
    a.intervalle = {as::Coord1D(debut), as::Coord1D(fin)};
    a.texte = nbk::ChaineN(texte);
    a.texteOriginal = nbk::ChaineN(original);
    a.phrasesInvalidees = std::move(phrases);
    return a;
}

TEST(ActionsCorrecteurSimple, RemplacerTexte)
{
    using R = Rangee<ss::actions::RemplacerTexte>;
    // The members that most rows share, without the outer braces. Each row puts its own interval
    // in front and the closing brace behind, and M runs on the joined text so that the "ID" in
    // this tail is replaced as well.
    std::string const base = R"("texte":"la","texteOriginal":"le","phrasesInvalidees":["ID"])";
    // Bounds must be integers from 0 to 2147483647 with the start not after the end: 0 to 0 is
    // accepted as an insertion point, 6 to 4 is refused, and 2147483648 is one too many for
    // int32_t. One bad identifier refuses the message instead of being dropped. The emoji takes
    // four bytes in the message and the two units D83D DE00 in the expected text.
    Verifie<ss::actions::RemplacerTexte>(
        {
            R{"complet", M(R"({"intervalle":{"borneDebut":4,"borneFin":6},)" + base + "}"),
              Remplace(4, 6, u"la", u"le", {Id(0x11)})},
            R{"phrases vides, insertion",
              R"({"intervalle":{"borneDebut":0,"borneFin":0},"texte":"😀","texteOriginal":"","phrasesInvalidees":[]})",
              Remplace(0, 0, u"\xD83D\xDE00", u"", {})},
            R{"identifiant sans tirets entre accolades",
              R"({"intervalle":{"borneDebut":0,"borneFin":1},"texte":"","texteOriginal":"a",
                  "phrasesInvalidees":["{11111111111111111111111111111111}"]})",
              Remplace(0, 1, u"", u"a", {Id(0x11)})},
            R{"phrase qui n'est pas un UUID",
              R"({"intervalle":{"borneDebut":0,"borneFin":1},"texte":"","texteOriginal":"a","phrasesInvalidees":["x"]})",
              std::nullopt},
            R{"intervalle inversé", M(R"({"intervalle":{"borneDebut":6,"borneFin":4},)" + base + "}"), std::nullopt},
            R{"début négatif", M(R"({"intervalle":{"borneDebut":-1,"borneFin":4},)" + base + "}"), std::nullopt},
            R{"borne de fin texte", M(R"({"intervalle":{"borneDebut":1,"borneFin":"4"},)" + base + "}"), std::nullopt},
            R{"borne fractionnaire", M(R"({"intervalle":{"borneDebut":1.5,"borneFin":4},)" + base + "}"), std::nullopt},
            R{"borne 1e300", M(R"({"intervalle":{"borneDebut":1,"borneFin":1e300},)" + base + "}"), std::nullopt},
            R{"borne 2147483648", M(R"({"intervalle":{"borneDebut":1,"borneFin":2147483648},)" + base + "}"),
              std::nullopt},
            R{"borne 2147483647", M(R"({"intervalle":{"borneDebut":1,"borneFin":2147483647},)" + base + "}"),
              Remplace(1, 2147483647, u"la", u"le", {Id(0x11)})},
            R{"intervalle absent", M("{" + base + "}"), std::nullopt},
            R{"texte nul", M(R"({"intervalle":{"borneDebut":4,"borneFin":6},"texte":null,"texteOriginal":"le",
                              "phrasesInvalidees":["ID"]})"),
              std::nullopt},
        },
        LisActionRemplacerTexte);
}

// The fixed values here must match those that Correction writes: intervals 2 to 4 and 12 to 14,
// "la" and "le". Change both functions together.
ss::actions::AppliquerCorrection Applique(int32_t detection, bool appliquer)
{
    ss::actions::AppliquerCorrection a;
    a.idPhrase = Id(0x11);
    a.intervalle = {2, 4};
    a.intervalleAbsolu = {12, 14};
    a.texte = nbk::ChaineN(u"la");
    a.texteOriginal = nbk::ChaineN(u"le");
    a.idDetection = detection;
    // The message carries a boolean but the action holds a number: true is expected as 0 and false
    // as 1.
    a.typeAction = appliquer ? 0 : 1;
    return a;
}

// The arguments are pasted in as raw JSON, so a caller supplies the quotes of a string. That is
// what lets a row pass 3 as a number, "3" as a text or null in the same place.
std::string Correction(std::string idPhrase, std::string idDetection, std::string typeAction,
                       std::string absolu = R"({"borneDebut":12,"borneFin":14})")
{
    return R"({"idPhrase":)" + idPhrase + R"(,"intervalle":{"borneDebut":2,"borneFin":4},"intervalleAbsolu":)" + absolu +
           R"(,"texte":"la","texteOriginal":"le","idDetection":)" + idDetection + R"(,"typeAction":)" + typeAction + "}";
}

TEST(ActionsCorrecteurSimple, AppliquerCorrection)
{
    using R = Rangee<ss::actions::AppliquerCorrection>;
    std::string const id = std::string("\"") + kId + "\"";
    // The identifier rows fix the accepted forms: 32 hexadecimal digits, both braces or none, and
    // hyphens at all four places or at none. In "tirets déplacés" the length and the number of
    // hyphens are right, so counting them would not be enough. For idDetection, 3.0 and 3e0 are
    // refused although they equal 3, and -2147483648 is the lowest value accepted.
    Verifie<ss::actions::AppliquerCorrection>(
        {
            R{"appliquer", Correction(id, "3", "true"), Applique(3, true)},
            R{"rétablir", Correction(id, "-2147483648", "false"), Applique(-2147483648, false)},
            R{"majuscules entre accolades", Correction(R"("{11111111-1111-1111-1111-111111111111}")", "0", "true"),
              Applique(0, true)},
            R{"typeAction nombre", Correction(id, "0", "0"), std::nullopt},
            R{"idDetection texte", Correction(id, R"("3")", "true"), std::nullopt},
            R{"idDetection fractionnaire", Correction(id, "3.0", "true"), std::nullopt},
            R{"idDetection exposant", Correction(id, "3e0", "true"), std::nullopt},
            R{"idDetection -2147483649", Correction(id, "-2147483649", "true"), std::nullopt},
            R{"intervalle absolu inversé", Correction(id, "3", "true", R"({"borneDebut":14,"borneFin":12})"),
              std::nullopt},
            R{"intervalle absolu nul", Correction(id, "3", "true", "null"), std::nullopt},
            R{"tirets en partie", Correction(R"("11111111-11111111-1111-111111111111")", "3", "true"), std::nullopt},
            R{"31 chiffres", Correction(R"("1111111111111111111111111111111")", "3", "true"), std::nullopt},
            R{"33 chiffres", Correction(R"("111111111111111111111111111111111")", "3", "true"), std::nullopt},
            R{"lettre non hexadécimale", Correction(R"("11111111-1111-1111-1111-11111111111g")", "3", "true"),
              std::nullopt},
            R{"une accolade", Correction(R"("{11111111-1111-1111-1111-111111111111")", "3", "true"), std::nullopt},
            R{"caractère après", Correction(R"("11111111-1111-1111-1111-111111111111 ")", "3", "true"), std::nullopt},
            R{"tirets déplacés", Correction(R"("1111111-11111-1111-1111-111111111111")", "3", "true"), std::nullopt},
            R{"identifiant nombre", Correction("11", "3", "true"), std::nullopt},
        },
        LisActionAppliquerCorrection);
}

TEST(ActionsCorrecteurSimple, DonnerInfobulleComplete)
{
    using A = as::actions::DonnerInfobulleComplete;
    using R = Rangee<A>;
    // Id(0x11) is the identifier that M writes into the messages, so a row varies just the list.
    auto action = [](std::vector<int32_t> ids) {
        A a;
        a.idPhrase = Id(0x11);
        a.idDetections = std::move(ids);
        return a;
    };
    // The order [3,1] must survive, and an empty list is valid while a missing one refuses the
    // message. One wrong element refuses everything, with no partial list. The last row has a
    // string as its root, which the reader must refuse before it looks for members.
    Verifie<A>(
        {
            R{"deux détections dans l'ordre", M(R"({"idPhrase":"ID","idDetections":[3,1]})"), action({3, 1})},
            R{"liste vide", M(R"({"idPhrase":"ID","idDetections":[]})"), action({})},
            R{"nombre et texte", M(R"({"idPhrase":"ID","idDetections":[3,"4"]})"), std::nullopt},
            R{"fraction", M(R"({"idPhrase":"ID","idDetections":[0.5]})"), std::nullopt},
            R{"sans liste", M(R"({"idPhrase":"ID"})"), std::nullopt},
            R{"sans phrase", R"({"idDetections":[]})", std::nullopt},
            R{"racine texte", R"("idPhrase")", std::nullopt},
        },
        LisActionDonnerInfobulleComplete);
}

TEST(ActionsCorrecteurSimple, AiguillageParMessage)
{
    // LisAction takes the raw text, so unlike the tables above this test covers parsing, the
    // choice of reader and the reading together.
    EXPECT_TRUE(LisAction(R"({"message":"initialiser","zones":[],"locale":"en_CA"})").has_value());
    // The name of the message is compared with its case: a capital letter makes it unknown.
    EXPECT_FALSE(LisAction(R"({"message":"Initialiser","zones":[],"locale":"en_CA"})").has_value());
    EXPECT_FALSE(LisAction(R"({"message":1,"zones":[],"locale":"en_CA"})").has_value());
    EXPECT_FALSE(LisAction(R"({"zones":[],"locale":"en_CA"})").has_value());
    // Anything but white space after the root object refuses the text, even when the object itself
    // is complete.
    EXPECT_FALSE(LisAction(R"({"message":"initialiser","zones":[],"locale":"en_CA"} x)").has_value());
    EXPECT_FALSE(LisAction(R"({"message":"initialiser","zones":[],"locale":"en_CA")").has_value());
    EXPECT_FALSE(LisAction("").has_value());
    auto const a = LisAction(M(R"({"message":"donnerInfobulleComplete","idPhrase":"ID","idDetections":[1]})"));
    ASSERT_TRUE(a.has_value());
    // The index is the place of the alternative in the variant of actions, so this line depends on
    // the order in which the alternatives are declared.
    EXPECT_EQ(a->index(), 1u);
}

TEST(ActionsCorrecteurSimple, MessagesHostiles)
{
    // Nesting: 512 levels parse, 513 are refused, 100,000 never reach a reader.
    auto imbrique = [](std::size_t n) {
        // The object around the brackets counts as one level, so n brackets nest n + 1 deep.
        return R"({"message":"initialiser","zones":[],"locale":"fr_CA","style":)" + std::string(n, '[') +
               std::string(n, ']') + "}";
    };
    // 511 brackets and the object make 512 levels. The content is no valid style, but that just
    // empties the list, so the message is still accepted. With 512 brackets the refusal comes from
    // the depth.
    EXPECT_TRUE(LisAction(imbrique(511)).has_value());
    EXPECT_FALSE(LisAction(imbrique(512)).has_value());
    // A recursive parser with no limit could exhaust its stack on such a text; here the expected
    // result is a plain refusal.
    EXPECT_FALSE(LisAction(imbrique(100000)).has_value());

    // 100,000 styles are read, one wrong at the end drops them all.
    std::string styles;
    // Each entry ends with a comma, which the two messages below use differently.
    for (int i = 0; i < 100000; ++i)
        styles += R"({"style":1,"intervalle":{"borneDebut":0,"borneFin":1}},)";
    std::string const debut = R"({"message":"initialiser","zones":[],"locale":"fr_CA","style":[)";
    // The last comma is cut off, since JSON allows none before the closing bracket.
    auto lu = LisAction(debut + styles.substr(0, styles.size() - 1) + "]}");
    ASSERT_TRUE(lu.has_value());
    EXPECT_EQ(std::get<ss::actions::Initialiser>(*lu).style.size(), 100000u);
    // The last comma is kept here and the number 7 follows it as element 100,001. It is not an
    // object, so the whole list is dropped while the message remains accepted.
    lu = LisAction(debut + styles + "7]}");
    ASSERT_TRUE(lu.has_value());
    EXPECT_TRUE(std::get<ss::actions::Initialiser>(*lu).style.empty());

    // A zone of 10 MB.
    std::string const zone(10 * 1024 * 1024, 'a');
    lu = LisAction(R"({"message":"initialiser","zones":[")" + zone + R"("],"locale":"fr_CA"})");
    ASSERT_TRUE(lu.has_value());
    // The letter "a" is one byte in UTF-8 and one unit in UTF-16, so the length read must equal
    // the 10,485,760 bytes written.
    EXPECT_EQ(std::get<ss::actions::Initialiser>(*lu).zones.at(0).Longueur(), zone.size());
}

// Every prefix of accepted messages is refused cleanly: never a read outside
// the text, never an exception.
TEST(ActionsCorrecteurSimple, MessagesTronques)
{
    // The elements of the braced list must all have the same type for the loop to compile, hence
    // the explicit std::string around the first. Its "é" takes two bytes, so one of the prefixes
    // ends in the middle of a character.
    for (std::string const &texte :
         {std::string(R"({"message":"initialiser","zones":["é"],"locale":"fr_CA","style":[{"style":1,
              "intervalle":{"borneDebut":0,"borneFin":1}}],"options":{"vigimel":true}})"),
          M(R"({"message":"texte","intervalle":{"borneDebut":0,"borneFin":1},"texte":"x","texteOriginal":"y",
              "phrasesInvalidees":["ID"]})"),
          M(R"({"message":"donnerInfobulleComplete","idPhrase":"ID","idDetections":[1,2]})")}) {
        // The whole text must be accepted first; otherwise the refusal of its prefixes would prove
        // nothing about truncation.
        ASSERT_TRUE(LisAction(texte).has_value());
        // The length runs from 0, the empty text, to one less than the full size. Each message
        // ends with the brace of its root object, so no shorter prefix can be complete.
        for (std::size_t n = 0; n < texte.size(); ++n) {
            // A copy of just n bytes puts the end of the string at the cut, with no rest of the
            // message behind it.
            std::string const tronque = texte.substr(0, n);
            EXPECT_NO_THROW(EXPECT_FALSE(LisAction(tronque).has_value()) << tronque);
        }
    }
}

TEST(LecteursJSON, Entiers)
{
    struct Cas {
        char const *json;
        std::optional<int32_t> attendu;
    };
    // Out-of-range values must be refused and not wrapped: cut to 32 bits, 18446744073709551615
    // would read as -1 and 2147483648 as -2147483648. The number 1.0 is refused for its form
    // although its value is whole, and true is not taken as 1.
    for (Cas const &c : {Cas{"0", 0}, Cas{"-7", -7}, Cas{"2147483647", 2147483647}, Cas{"-2147483648", -2147483648},
                         Cas{"2147483648", std::nullopt}, Cas{"-2147483649", std::nullopt}, Cas{"1.5", std::nullopt},
                         Cas{"1.0", std::nullopt}, Cas{"1e300", std::nullopt}, Cas{"true", std::nullopt},
                         Cas{"null", std::nullopt}, Cas{"\"3\"", std::nullopt}, Cas{"[3]", std::nullopt},
                         Cas{"18446744073709551615", std::nullopt}}) {
        Document d;
        ASSERT_TRUE(AnalyseJSON(c.json, d)) << c.json;
        EXPECT_EQ(LisJSON<int32_t>(d), c.attendu) << c.json;
    }
    Document d;
    ASSERT_TRUE(AnalyseJSON(R"({"a":[3,"4"],"b":[],"c":[1,2]})", d));
    // With a key, the reader looks up the member first. A wrong element gives no value at all, not
    // the part read so far, which would be {3}.
    EXPECT_EQ(LisJSON<std::vector<int32_t>>(d, "a"), std::nullopt);
    // An empty array is a value, and must stay distinct from the absent key "d" checked below.
    EXPECT_EQ(LisJSON<std::vector<int32_t>>(d, "b"), std::vector<int32_t>{});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(LisJSON<std::vector<int32_t>>(d, "c"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(LisJSON<std::vector<int32_t>>(d, "d"), std::nullopt);
    // The value of "c" is an array, so looking up a key in it must give an empty result and not an
    // error.
    EXPECT_EQ(LisJSON<int32_t>(d["c"], "a"), std::nullopt);
}

TEST(LecteursJSON, Identifiants)
{
    struct Cas {
        char const *texte;
        bool accepte;
    };
    // Digits may be in either case. The row that starts with "+" matters because common
    // number-parsing functions accept a sign, so an identifier read group by group could let it
    // through.
    for (Cas const &c : {Cas{"11111111-1111-1111-1111-111111111111", true},
                         Cas{"{11111111-1111-1111-1111-111111111111}", true},
                         Cas{"11111111111111111111111111111111", true},
                         Cas{"{11111111111111111111111111111111}", true}, Cas{"aBcDeF00-0000-0000-0000-000000000000", true},
                         Cas{"", false}, Cas{"{}", false}, Cas{"11111111-1111-1111-1111-11111111111", false},
                         Cas{"11111111-1111-1111-1111-1111111111111", false},
                         Cas{"111111111111111111111111111111-11", false},
                         Cas{"11111111-1111-1111-1111-1111111111-1", false},
                         Cas{"+1111111-1111-1111-1111-111111111111", false},
                         Cas{"{11111111-1111-1111-1111-111111111111}}", false},
                         Cas{"11111111-1111-1111-1111-111111111111}", false}}) {
        EXPECT_EQ(LisUuid(c.texte).has_value(), c.accepte) << c.texte;
    }
    // The bytes follow the order of the text: the first two digits give data[0] and the last two
    // data[15]. A layout that stores the first group in little-endian order would put 00 first
    // instead of ab.
    EXPECT_EQ(LisUuid("aBcDeF00-0000-0000-0000-0000000000ff")->data[0], 0xab);
    EXPECT_EQ(LisUuid("aBcDeF00-0000-0000-0000-0000000000ff")->data[15], 0xff);
}

} // namespace
