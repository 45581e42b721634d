// The forms of the silenced words: the JSON document against hand-written text,
// the rewrite of an existing document, the two-way and three-way merges, and the
// binary list against hand-written bytes, with damaged and truncated inputs.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/ProfilImpl.h"
#include "libparlance/tests/personal/LexiqueProfil.h"

namespace {

using namespace essai_profil;

// Drives one profile through its JSON and binary forms and compares what it writes, byte for byte,
// with hand-written text. Inputs enter as buffers rewound to their start, and results are taken as
// the whole content of the output buffer, so member order and spacing count. Words reach the
// profile by silencing word results or by loading a binary list with Initialise, which is also how
// unresolved fragments arise. Refusals are told apart by kind: a plain int of -1, a library
// exception, a stream exception, or an answer of false from the merges.
nbk::TamponMemoire Flux(std::string const &texte)
{
    nbk::TamponMemoire flux;
    // An empty text writes nothing, which is how the tests make a stream of size zero.
    if (!texte.empty())
        flux.Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    flux.PositionneAuDebut();
    return flux;
}

std::string Texte(nbk::TamponMemoire const &flux)
{
    // The length is passed explicitly because the binary lists hold zero bytes, which would end a
    // string built from the pointer alone. The reading position plays no part, so an output buffer
    // needs no rewinding first.
    return std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), flux.Taille());
}

class ProfilFormes : public ::testing::Test {
protected:
    void SetUp() override { profil.MetsUtiliseFichierProfil(false); }

    // Fragments become word results through Mot, then enter the profile in one call. A failing
    // ASSERT_TRUE leaves this helper but not the calling test, which goes on with the words
    // missing.
    void Silence(std::initializer_list<char16_t const *> fragments)
    {
        Profil::MotsResultats mots;
        for (char16_t const *f : fragments)
            mots.push_back(Mot(f));
        ASSERT_TRUE(profil.AjouteMotsTus(mots, nullptr));
    }

    // Members are built in this order and destroyed in reverse. The profile is constructed from
    // the context, so it must stay below it.
    LexiqueInstalle lexique;
    ContexteProfil contexte;
    ProfilImpl profil{contexte};
};

// The words come out in the profile's own order, not in the order of the calls: FR:chat is
// silenced second and written first.
TEST_F(ProfilFormes, DocumentIsCompactSortedUtf8)
{
    nbk::TamponMemoire vide;
    profil.SerialiseJSON(vide);
    // A new document carries the list even without a word, as an empty array. Rewriting an
    // existing document without a list gives null instead, as a later test shows.
    EXPECT_EQ(Texte(vide), R"({"motsTus":[],"version":"1.0"})");

    Silence({u"FR:éléphant", u"FR:chat"});
    nbk::TamponMemoire sortie;
    profil.SerialiseJSON(sortie);
    EXPECT_EQ(Texte(sortie), "{\"motsTus\":[{\"fragment\":\"FR:chat\"},{\"fragment\":\"FR:\xC3\xA9l\xC3\xA9phant\"}],"
                             "\"version\":\"1.0\"}");
}

TEST_F(ProfilFormes, ReadingDocuments)
{
    // The expected fragments count only when rejet is false; refused documents leave them empty.
    struct Cas {
        char const *nom;
        std::string texte;
        std::vector<UniChaine> attendus;
        bool rejet;
    };
    // A missing list reads as an empty one, but a missing version refuses the document. The
    // version must be a string with a single dot and a first part below 2, so 1.5 and 0.5 pass
    // while 2.0, 1 and 1.0.0 do not. One bad entry refuses the whole document. When the entries
    // form an object, the library holds its members sorted by key, so a comes before b although
    // the text gives b first.
    std::vector<Cas> const cas = {
        {"two entries, other members ignored",
         R"({"version":"1.0","x":1,"motsTus":[{"fragment":"FR:chat","n":2},{"fragment":"FR:\u00e9l\u00e9phant"}]})",
         {u"FR:chat", u"FR:éléphant"}, false},
        {"version only, 1.5", R"({"version":"1.5"})", {}, false},
        {"entries as an object: values in key order", R"({"version":"0.5","motsTus":{"b":{"fragment":"B"},"a":{"fragment":"A"}}})",
         {u"A", u"B"}, false},
        {"empty stream", "", {}, true},
        {"null", "null", {}, true},
        {"empty object", "{}", {}, true},
        {"version 2.0", R"({"version":"2.0","motsTus":[]})", {}, true},
        {"version 1", R"({"version":"1","motsTus":[]})", {}, true},
        {"version 1.0.0", R"({"version":"1.0.0","motsTus":[]})", {}, true},
        {"version as a number", R"({"version":1.0,"motsTus":[]})", {}, true},
        {"an array", R"([{"fragment":"A"}])", {}, true},
        {"entry not an object", R"({"version":"1.0","motsTus":["FR:chat"]})", {}, true},
        {"entry without fragment", R"({"version":"1.0","motsTus":[{"x":"FR:chat"}]})", {}, true},
        {"fragment not a string", R"({"version":"1.0","motsTus":[{"fragment":12}]})", {}, true},
        {"list is a string", R"({"version":"1.0","motsTus":"FR:chat"})", {}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire flux = Flux(c.texte);
        // The refusal is a thrown int, so it is caught by hand to check its value as well;
        // EXPECT_THROW would check the type alone. Without ADD_FAILURE, a document wrongly
        // accepted would pass unnoticed.
        if (c.rejet) {
            try {
                profil.DeserialiseJSON(flux);
                ADD_FAILURE() << "no exception";
            } catch (int e) {
                EXPECT_EQ(e, -1);
            }
        } else {
            EXPECT_EQ(profil.DeserialiseJSON(flux), c.attendus);
        }
    }
}

// Text that is not JSON lets the library's own exception through, unlike well-formed JSON of the
// wrong shape, which gives -1. Callers therefore have two kinds of failure to catch.
TEST_F(ProfilFormes, DamagedTextIsTheLibraryParseError)
{
    // The last text is a complete object followed by a stray letter: the parser must reach the end
    // of the stream, not stop after the first value.
    for (std::string const texte : {R"({"version":"1.0","motsTus":[{"fragment":"FR:ch)", R"({"version")", "{}x"}) {
        SCOPED_TRACE(texte);
        nbk::TamponMemoire flux = Flux(texte);
        EXPECT_THROW(profil.DeserialiseJSON(flux), nlohmann::json::parse_error);
    }
}

// A fuzzer's finding: a member the profile does not know, nested a hundred
// thousand levels deep, was read, kept, then written back by the library's
// recursive writer, which exhausted the stack. Such a document is refused as a
// malformed one; 512 levels still read, rewrite and merge.
TEST_F(ProfilFormes, DeeplyNestedDocumentsAreRefused)
{
    // The outer object counts as one level, hence profondeur - 1 brackets. For a depth of 3 the
    // member is [[]], two arrays inside the object.
    auto const document = [](int profondeur) {
        return R"({"version":"1.0","motsTus":[],"autre":)" + std::string(profondeur - 1, '[') +
               std::string(profondeur - 1, ']') + "}";
    };
    std::string const simple = R"({"version":"1.0","motsTus":[{"fragment":"FR:chat"}]})";
    struct Cas {
        char const *nom;
        // Takes the document under test and the output buffer, so that one loop can drive calls
        // with different parameters. The plain read leaves the output untouched.
        std::function<void(nbk::TamponMemoire &, nbk::TamponMemoire &)> lis;
    } const cas[] = {
        {"read", [&](nbk::TamponMemoire &d, nbk::TamponMemoire &) { profil.DeserialiseJSON(d); }},
        {"rewrite", [&](nbk::TamponMemoire &d, nbk::TamponMemoire &s) { profil.SerialiseJSON(s, d); }},
        {"two-way merge",
         [&](nbk::TamponMemoire &d, nbk::TamponMemoire &s) {
             // Built inside the lambda because it runs three times per case and a merge reads its
             // streams, so each run needs a document at its start.
             nbk::TamponMemoire autre = Flux(simple);
             profil.FusionneJSON(d, autre, s);
         }},
        {"three-way merge",
         [&](nbk::TamponMemoire &d, nbk::TamponMemoire &s) {
             // The deep document stands for the first copy here; the ancestor and the second copy
             // are shallow.
             nbk::TamponMemoire ancetre = Flux(simple), autre = Flux(simple);
             profil.FusionneJSON(ancetre, d, autre, s);
         }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire profond = Flux(document(100000)), sortie;
        EXPECT_THROW(c.lis(profond, sortie), nlohmann::json::parse_error);
        // The refusal comes before anything is written, so a caller does not end up with half a
        // document.
        EXPECT_EQ(sortie.Taille(), 0u);
        // The limit is checked on both sides: 512 levels, the object and 511 arrays, must pass,
        // and 513 must throw. Each depth has its own buffers, so no run depends on a position or
        // content left by the one before.
        nbk::TamponMemoire limite = Flux(document(512)), ecrite;
        EXPECT_NO_THROW(c.lis(limite, ecrite));
        nbk::TamponMemoire trop = Flux(document(513)), rien;
        EXPECT_THROW(c.lis(trop, rien), nlohmann::json::parse_error);
    }
}

// An existing entry survives if its fragment is a silenced word or is unresolved, and it keeps its
// other members. Here FR:vieux is neither and goes, FR:perdu stays with n 2, FR:chien stays with n
// 3, and FR:chat, which had no entry, is appended. FR:absent is unresolved but has no entry in the
// document, and it is not added. The document's version 1.1 is kept.
TEST_F(ProfilFormes, RewriteKeepsUnresolvedAndOtherMembersDropsTheRest)
{
    // One unresolved fragment, two silenced words.
    nbk::TamponMemoire liste;
    profil.Serialise(liste, {u"FR:perdu", u"FR:absent"});
    // Writing leaves the position after the data, so the list is rewound before Initialise reads
    // it.
    liste.PositionneAuDebut();
    profil.Initialise(liste);
    Silence({u"FR:chat", u"FR:chien"});

    nbk::TamponMemoire entree = Flux(
        R"({"autre":true,"motsTus":[{"fragment":"FR:vieux","n":1},{"fragment":"FR:perdu","n":2},{"fragment":"FR:chien","n":3}],"version":"1.1"})");
    nbk::TamponMemoire sortie;
    profil.SerialiseJSON(sortie, entree);
    EXPECT_EQ(Texte(sortie), R"({"autre":true,"motsTus":[{"fragment":"FR:perdu","n":2},{"fragment":"FR:chien","n":3},)"
                             R"({"fragment":"FR:chat"}],"version":"1.1"})");

    // An empty input gives exactly the new document.
    nbk::TamponMemoire videEntree = Flux("");
    nbk::TamponMemoire neuf;
    profil.SerialiseJSON(neuf, videEntree);
    nbk::TamponMemoire attendu;
    profil.SerialiseJSON(attendu);
    EXPECT_EQ(Texte(neuf), Texte(attendu));
}

// With no list to filter and no word to append, the member is still created but holds null rather
// than an empty array. The exact text is pinned here because other copies of the profile may read
// it.
TEST_F(ProfilFormes, RewriteOfADocumentWithoutListAndNoWordWritesNull)
{
    nbk::TamponMemoire entree = Flux(R"({"version":"1.0"})");
    nbk::TamponMemoire sortie;
    profil.SerialiseJSON(sortie, entree);
    EXPECT_EQ(Texte(sortie), R"({"motsTus":null,"version":"1.0"})");

    // An array parses without trouble, so the failure comes later, when it is used as an object:
    // type_error, not parse_error and not -1.
    nbk::TamponMemoire tableau = Flux(R"([1,2])");
    nbk::TamponMemoire rien;
    EXPECT_THROW(profil.SerialiseJSON(rien, tableau), nlohmann::json::type_error);
}

// Serves both merges; the three-way test adds one ancestor common to its cases.
struct CasFusion {
    char const *nom;
    std::string premier;
    std::string second;
    std::string attendu; // empty: the merge answers false and writes nothing
};

// The more recent document is the base and receives the entries it lacks from the other. In the
// first case the base is the 1.1 copy: it keeps x, its A is not doubled, and B arrives with its n.
// Equal versions make the second copy the base, so B comes before A. Fragments are compared
// exactly, letter case included.
TEST_F(ProfilFormes, TwoWayMergeIsAUnionIntoTheMostRecentCopy)
{
    std::vector<CasFusion> const cas = {
        {"first more recent", R"({"motsTus":[{"fragment":"A"}],"version":"1.1","x":1})",
         R"({"motsTus":[{"fragment":"B","n":1},{"fragment":"A"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"A"},{"fragment":"B","n":1}],"version":"1.1","x":1})"},
        {"equal versions keep the second", R"({"motsTus":[{"fragment":"A"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"B"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"B"},{"fragment":"A"}],"version":"1.0"})"},
        {"letter case makes two words", R"({"motsTus":[{"fragment":"FR:chien"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"FR:Chien"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"FR:Chien"},{"fragment":"FR:chien"}],"version":"1.0"})"},
        {"no list on either side", R"({"version":"1.0"})", R"({"version":"1.0"})",
         R"({"motsTus":null,"version":"1.0"})"},
        {"invalid first version", R"({"motsTus":[],"version":"2.0"})", R"({"motsTus":[],"version":"1.0"})", ""},
        {"invalid second version", R"({"motsTus":[],"version":"1.0"})", R"({"version":"1"})", ""},
    };
    for (CasFusion const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire a = Flux(c.premier);
        nbk::TamponMemoire b = Flux(c.second);
        nbk::TamponMemoire sortie;
        // An empty expected text stands for refusal, so the same field gives both the answer and
        // the output, which must then be empty.
        EXPECT_EQ(profil.FusionneJSON(a, b, sortie), !c.attendu.empty());
        EXPECT_EQ(Texte(sortie), c.attendu);
    }
}

// The ancestor tells a removal from an addition. B is in the ancestor but not in the first copy,
// so it was removed and goes, though the second copy still has it. D is not in the ancestor, so it
// is new and stays. The result is A, C, D.
TEST_F(ProfilFormes, ThreeWayMergeKeepsRemovalsAndAdditions)
{
    std::string const ancetre = R"({"motsTus":[{"fragment":"A"},{"fragment":"B"},{"fragment":"C"}],"version":"1.0"})";
    std::vector<CasFusion> const cas = {
        // First copy un-silenced B; the second silenced D.
        {"removal and addition", R"({"motsTus":[{"fragment":"A"},{"fragment":"C"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"A"},{"fragment":"B"},{"fragment":"C"},{"fragment":"D"}],"version":"1.0"})",
         R"({"motsTus":[{"fragment":"A"},{"fragment":"C"},{"fragment":"D"}],"version":"1.0"})"},
        // Both copies removed everything: nothing comes back.
        {"everything removed", R"({"motsTus":[],"version":"1.1"})", R"({"version":"1.0"})",
         R"({"motsTus":[],"version":"1.1"})"},
        {"invalid version", R"({"motsTus":[],"version":"3.0"})", R"({"version":"1.0"})", ""},
    };
    for (CasFusion const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire o = Flux(ancetre);
        nbk::TamponMemoire a = Flux(c.premier);
        nbk::TamponMemoire b = Flux(c.second);
        nbk::TamponMemoire sortie;
        EXPECT_EQ(profil.FusionneJSON(o, a, b, sortie), !c.attendu.empty());
        EXPECT_EQ(Texte(sortie), c.attendu);
    }

    // Without a synchronised copy the merge is the union.
    nbk::TamponMemoire o = Flux("");
    nbk::TamponMemoire a = Flux(R"({"motsTus":[{"fragment":"A"}],"version":"1.0"})");
    nbk::TamponMemoire b = Flux(R"({"motsTus":[{"fragment":"B"}],"version":"1.0"})");
    nbk::TamponMemoire sortie;
    EXPECT_TRUE(profil.FusionneJSON(o, a, b, sortie));
    EXPECT_EQ(Texte(sortie), R"({"motsTus":[{"fragment":"B"},{"fragment":"A"}],"version":"1.0"})");

    nbk::TamponMemoire invalideAncetre = Flux(R"({"version":"9.9"})");
    nbk::TamponMemoire a2 = Flux(R"({"version":"1.0"})");
    nbk::TamponMemoire b2 = Flux(R"({"version":"1.0"})");
    nbk::TamponMemoire rien;
    EXPECT_FALSE(profil.FusionneJSON(invalideAncetre, a2, b2, rien));
    EXPECT_EQ(rien.Taille(), 0u);
}

TEST(ProfilVersions, ValidityAndRecency)
{
    struct Cas {
        char16_t const *version;
        bool valide;
    };
    // Validity rests on a single dot and on the part before it, which must be below 2. Digits are
    // not required: a lone dot passes, while the empty string, having no dot, does not.
    for (Cas const c : {Cas{u"1.0", true}, Cas{u"1.9", true}, Cas{u"0.5", true}, Cas{u"2.0", false},
                        Cas{u"1", false}, Cas{u"1.0.0", false}, Cas{u"", false}, Cas{u".", true}}) {
        SCOPED_TRACE(std::string(to_string(UniChaine(c.version))));
        EXPECT_EQ(ProfilImpl::EstVersionProfilValide(UniChaine(c.version)), c.valide);
    }
    EXPECT_TRUE(ProfilImpl::EstVersionPlusRecente(u"1.1", u"1.0"));
    // Recency does not ask whether a version is valid: 2.0 is refused in a document yet is newer
    // than 1.9.
    EXPECT_TRUE(ProfilImpl::EstVersionPlusRecente(u"2.0", u"1.9"));
    // A version is not more recent than itself, which agrees with equal versions keeping the
    // second copy in the merges.
    EXPECT_FALSE(ProfilImpl::EstVersionPlusRecente(u"1.0", u"1.0"));
    EXPECT_FALSE(ProfilImpl::EstVersionPlusRecente(u"1.10", u"2.0"));
    // Three parts do not count as more recent, although 1.1 alone would beat 1.0.
    EXPECT_FALSE(ProfilImpl::EstVersionPlusRecente(u"1.1.1", u"1.0"));
}

// ---- Binary list ----

// Version 1, count 2, "FR:chat" (7 bytes) and "FR:é" (5 bytes), each length in
// one Elias byte (marker bit and value).
std::string const kListeDeuxMots = std::string("\x01\x00\x00\x00", 4) + std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) +
                                   "\x87" "FR:chat" "\x85" "FR:\xC3\xA9";

// An empty list is 12 bytes, 4 of version and 8 of count, low byte first. The two-word list adds 1
// + 7 and 1 + 5 bytes, 26 in all. The length bytes are separate literals because F is a
// hexadecimal digit and would otherwise be taken into the escape before it.
TEST_F(ProfilFormes, BinaryListAgainstHandWrittenBytes)
{
    nbk::TamponMemoire vide;
    profil.Serialise(vide);
    EXPECT_EQ(Texte(vide), std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12));

    nbk::TamponMemoire ecrit;
    profil.Serialise(ecrit, {u"FR:chat", u"FR:é"});
    EXPECT_EQ(Texte(ecrit), kListeDeuxMots);

    nbk::TamponMemoire lu = Flux(kListeDeuxMots);
    EXPECT_EQ(profil.Deserialise(lu), (std::vector<UniChaine>{u"FR:chat", u"FR:é"}));

    // The profile's own list: unresolved fragments first, then the words.
    nbk::TamponMemoire entree = Flux(kListeDeuxMots);
    // FR:chat resolves to a word and FR:é does not, so the order changes on writing: the input has
    // chat first, the output has FR:é, then FR:chat, then the word silenced afterwards.
    profil.Initialise(entree);
    Silence({u"EN:use"});
    nbk::TamponMemoire sienne;
    profil.Serialise(sienne);
    nbk::TamponMemoire relu(sienne);
    relu.PositionneAuDebut();
    EXPECT_EQ(profil.Deserialise(relu), (std::vector<UniChaine>{u"FR:é", u"FR:chat", u"EN:use"}));
}

// A list read from a damaged file may hold any units, a zero one included: what
// is written of it reads back whole, and the fragments after it stay in place.
TEST_F(ProfilFormes, BinaryListKeepsFragmentsWithAZeroUnit)
{
    // The view is given its length, 6 units, because a construction from the pointer alone would
    // stop at the first zero.
    std::vector<UniChaine> const fragments{UniChaine(std::u16string_view(u"3\0\0\0\u2019a", 6)), u"FR:chat"};
    nbk::TamponMemoire ecrit;
    profil.Serialise(ecrit, fragments);
    // The length counts UTF-8 bytes, not units: 1 for the digit, 3 zeros, 3 for the quotation mark
    // and 1 for the letter make 8, hence 0x88. A writer that stopped at the zero would leave later
    // fragments out of step.
    EXPECT_EQ(Texte(ecrit), std::string("\x01\x00\x00\x00", 4) + std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) +
                                std::string("\x88" "3\0\0\0\xE2\x80\x99" "a", 9) + "\x87" "FR:chat");
    ecrit.PositionneAuDebut();
    EXPECT_EQ(profil.Deserialise(ecrit), fragments);
}

TEST_F(ProfilFormes, DamagedBinaryListsAreRefused)
{
    struct Cas {
        char const *nom;
        std::string octets;
        bool version; // -1 rather than a stream error
    };
    // Only the wrong version gives -1. The cuts fall at chosen places: 9 bytes leave 5 of the 8
    // count bytes, and 20 bytes are the header and the first string with nothing after. The huge
    // count must end as a stream error, not as a failed reservation of memory. In the next case
    // 0xFF is the marker plus 127, with 7 bytes left. A length byte of zero has no marker bit and
    // is refused, not read as an empty string.
    std::vector<Cas> const cas = {
        {"version 2", std::string("\x02\x00\x00\x00", 4) + kListeDeuxMots.substr(4), true},
        {"empty", "", false},
        {"version cut", kListeDeuxMots.substr(0, 3), false},
        {"count cut", kListeDeuxMots.substr(0, 9), false},
        {"string cut", kListeDeuxMots.substr(0, kListeDeuxMots.size() - 2), false},
        {"second string missing", kListeDeuxMots.substr(0, 20), false},
        {"huge count", std::string("\x01\x00\x00\x00", 4) + std::string(8, '\xFF') + "\x81" "A", false},
        {"length beyond the end", std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8) +
                                      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", false},
        {"zero length byte", std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8) +
                                 std::string(1, '\0'), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire flux = Flux(c.octets);
        if (c.version) {
            try {
                profil.Deserialise(flux);
                ADD_FAILURE() << "no exception";
            } catch (int e) {
                EXPECT_EQ(e, -1);
            }
        } else {
            // EXPECT_THROW also accepts classes derived from the one named, so the exact stream
            // error is left open.
            EXPECT_THROW(profil.Deserialise(flux), nbk::exceptions::Exception);
        }
    }
}

} // namespace
