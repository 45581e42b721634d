// Search values: kinds, emptiness, equality, the result-page text, and both saved
// forms (tokens and property tree), round-tripped and read from hand-written
// input, short or damaged, with and without the language modules that convert the
// inflection numbers.

#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

#include <gtest/gtest.h>

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/ptree.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using V = ValeurRechercheAvancee;
using Jetons = V::Jetons;

// Numbers are appended in the order given, and the tests rely on that order: {3, 1} is saved as
// "3" then "1".
V::ListeNosFlexions Flexions(std::initializer_list<unsigned char> nos)
{
    V::ListeNosFlexions l;
    for (unsigned char n : nos)
        l.Ajoute(n);
    return l;
}

// Category text and number stay fixed, so two words made here can differ only in form, word
// number, inflections and language. No dictionary is passed, which leaves the constructor to
// derive its identifier from the language.
V Mot(char16_t const *forme, unsigned int noMot, V::ListeNosFlexions flexions = {},
      eLangue langue = eLangue::Francais)
{
    return V(UniChaine(forme), UniChaine(u"nom"), 7, flexions, langue, noMot);
}

// An empty list still gives a value of the options kind: it is empty but not null, and the tests
// treat these two states separately.
V Options(std::initializer_list<std::pair<char16_t const *, uint64_t>> entrees)
{
    V::TableOptions t;
    for (auto const &[nom, valeur] : entrees)
        t[UniChaine(nom)] = valeur;
    return V(t);
}

Jetons J(std::initializer_list<char16_t const *> textes)
{
    Jetons j;
    for (char16_t const *t : textes)
        j.emplace_back(t);
    return j;
}

// Plain standard strings let a whole token list be compared with a literal list in one
// expectation.
std::vector<std::u16string> Textes(Jetons const &j)
{
    std::vector<std::u16string> r;
    for (UniChaine const &t : j)
        r.push_back(t.Texte());
    return r;
}

// Reads one value from the tokens; *consommes receives the tokens consumed.
V Lis(Jetons const &jetons, std::ptrdiff_t *consommes = nullptr)
{
    // Deserialise takes the iterator by reference and moves it past what it reads, so the distance
    // from the start is the number of tokens consumed, also when the read fails.
    Jetons::const_iterator courant = jetons.begin();
    V v = V::Deserialise(courant, jetons.end());
    if (consommes)
        *consommes = courant - jetons.begin();
    return v;
}

// Besides returning the value read back, this checks that reading consumes exactly the tokens
// written. A reader that stopped short or ran over would misplace a value that follows in the same
// list.
V ParJetons(V const &v)
{
    Jetons j;
    v.Serialise(j);
    std::ptrdiff_t n = 0;
    V lu = Lis(j, &n);
    EXPECT_EQ(n, static_cast<std::ptrdiff_t>(j.size()));
    return lu;
}

// A tree has no read position, so unlike the token round trip there is nothing to check here
// beyond the value returned.
V ParArbre(V const &v)
{
    boost::property_tree::ptree arbre;
    v.Serialise(arbre);
    return V::Deserialise(arbre);
}

TEST(ValeurRechercheAvancee, KindsEmptinessAndResultText)
{
    // Null and empty are separate answers. V() is both, while ChaineVide is a string that is empty
    // but not null. A word is empty by its number and not by its form: "chat" with word number 0
    // counts as empty and still shows its text. The number 0 is empty too, yet its text is "0".
    // Options give no text even when they are filled.
    struct Cas {
        char const *nom;
        V valeur;
        V::TypeValeur type;
        bool nulle, vide;
        char16_t const *xml;
    } const kCas[] = {
        {"nulle", V(), V::Nulle, true, true, u""},
        {"chaine", V(UniChaine(u"chat")), V::Chaine, false, false, u"chat"},
        {"chaineVide", V::ChaineVide, V::Chaine, false, true, u""},
        {"mot", Mot(u"chat", 12), V::Mot, false, false, u"chat"},
        {"motSansNumero", Mot(u"chat", 0), V::Mot, false, true, u"chat"},
        {"motVide", V::MotVide, V::Mot, false, true, u""},
        {"nombre", V(-5), V::Nombre, false, false, u"-5"},
        {"zero", V(0), V::Nombre, false, true, u"0"},
        {"options", Options({{u"AccepteNonAlpha", 1}}), V::OptionsRecherche, false, false, u""},
        {"optionsVides", Options({}), V::OptionsRecherche, false, true, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.valeur.Type(), c.type);
        EXPECT_EQ(c.valeur.EstNulle(), c.nulle);
        EXPECT_EQ(c.valeur.EstVide(), c.vide);
        EXPECT_EQ(c.valeur.DonneChaineXML().Texte(), c.xml);
    }
}

TEST(ValeurRechercheAvancee, AccessorsOfOtherKindsAnswerSharedNeutralValues)
{
    // The last argument names the dictionary explicitly, so "PERSO" is kept instead of the "EN"
    // that an English word would otherwise receive.
    V const mot(UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Anglais, 1234,
                nbk::ChaineN(u"PERSO"));
    V const nombre(5);
    EXPECT_EQ(mot.ValeurForme().Texte(), u"chats");
    EXPECT_EQ(mot.ValeurIdentDico(), nbk::ChaineN(u"PERSO"));
    EXPECT_EQ(mot.ValeurLangue(), eLangue::Anglais);
    EXPECT_TRUE(mot.ValeurChaine().EstVide());
    EXPECT_EQ(mot.ValeurNombre(), 0);
    EXPECT_EQ(nombre.ValeurNoMot(), 0u);
    EXPECT_EQ(nombre.ValeurLangue(), static_cast<eLangue>(0));
    EXPECT_TRUE(nombre.ValeurIdentDico().EstVide());
    // Addresses are compared here, not contents. An accessor that does not fit the kind of the
    // value answers a shared object, so two unrelated values give the same reference and no caller
    // receives a reference into a value that lacks the field.
    EXPECT_EQ(&nombre.ValeurChaine(), &V().ValeurForme());
    EXPECT_EQ(&nombre.ValeurNosFlexions(), &V().ValeurNosFlexions());
    EXPECT_EQ(&nombre.ValeurOptionsRecherche(), &mot.ValeurOptionsRecherche());
    EXPECT_EQ(V::ChainePourLangue(eLangue::Francais).Texte(), u"FR");
    EXPECT_EQ(V::ChainePourLangue(eLangue::Anglais).Texte(), u"EN");
    // An unknown language gives an empty string, and an unknown string gives language 0. Reading
    // ignores case, as "eN" shows.
    EXPECT_TRUE(V::ChainePourLangue(static_cast<eLangue>(9)).EstVide());
    EXPECT_EQ(V::LanguePourChaine(UniChaine(u"eN")), eLangue::Anglais);
    EXPECT_EQ(V::LanguePourChaine(UniChaine(u"de")), static_cast<eLangue>(0));
    // The built-in dictionary follows the language: French alone gets "FR".
    EXPECT_EQ(Mot(u"a", 1, {}, eLangue::Francais).ValeurIdentDico(), nbk::ChaineN(u"FR"));
    EXPECT_EQ(Mot(u"a", 1, {}, eLangue::Anglais).ValeurIdentDico(), nbk::ChaineN(u"EN"));
    EXPECT_EQ(Mot(u"a", 1, {}, static_cast<eLangue>(0)).ValeurIdentDico(), nbk::ChaineN(u"EN"));
}

TEST(ValeurRechercheAvancee, Equality)
{
    V const chat = Mot(u"chat", 12, Flexions({3, 1}));
    // A null value equals nothing, not even another null, which is why other tests check EstNulle
    // instead of comparing. For words the dictionary counts and the language does not: "chat" in
    // French and in English differ because their default dictionaries are FR and EN, but the
    // English word given FR explicitly is equal to the French one. Strings are compared with case,
    // and options without regard to the order of insertion.
    struct Cas {
        char const *nom;
        V a, b;
        bool egales;
    } const kCas[] = {
        {"deuxNulles", V(), V(), false},
        {"nulleEtVide", V(), V::ChaineVide, false},
        {"chaines", V(UniChaine(u"a")), V(UniChaine(u"a")), true},
        {"chainesDifferentes", V(UniChaine(u"a")), V(UniChaine(u"A")), false},
        {"chaineEtNombre", V(UniChaine(u"5")), V(5), false},
        {"nombres", V(5), V(5), true},
        {"motsDeLanguesDifferentes", chat, Mot(u"chat", 12, Flexions({3, 1}), eLangue::Anglais), false},
        {"motsMemeDico", chat, V(UniChaine(u"chat"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Anglais, 12,
                                 nbk::ChaineN(u"FR")),
         true},
        {"uneFlexion", chat, Mot(u"chat", 12, Flexions({3, 2})), false},
        {"flexionEnPlus", chat, Mot(u"chat", 12, Flexions({3, 1, 0})), false},
        {"numero", chat, Mot(u"chat", 13, Flexions({3, 1})), false},
        {"options", Options({{u"a", 1}, {u"b", 2}}), Options({{u"b", 2}, {u"a", 1}}), true},
        {"optionsValeur", Options({{u"a", 1}}), Options({{u"a", 2}}), false},
        {"optionsTaille", Options({{u"a", 1}}), Options({}), false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Both directions are tried, since the operands can be of different kinds and the answer
        // must not depend on which one is on the left.
        EXPECT_EQ(c.a == c.b, c.egales);
        EXPECT_EQ(c.b == c.a, c.egales);
    }
}

TEST(ValeurRechercheAvancee, CopiesAreDeep)
{
    V source = Options({{u"a", 1}});
    V copie = source;
    // Replacing the source by another kind discards its table. The copy must still find "a", which
    // it could not do if both shared the same storage.
    source = V(UniChaine(u"autre"));
    EXPECT_EQ(copie.ValeurOptionsRecherche().ValeurPour(UniChaine(u"a")), 1u);
    V deplacee = std::move(copie);
    // Reading the moved-from object is intended: the move of this class leaves a null value
    // behind, and the two checks hold it to that.
    EXPECT_TRUE(copie.EstNulle());
    EXPECT_EQ(copie.Type(), V::Nulle);
    // The alias makes this a self-assignment. An operator that released its own table before
    // copying from the other side would lose the single entry.
    V &meme = deplacee;
    deplacee = meme;
    EXPECT_EQ(deplacee.ValeurOptionsRecherche().Taille(), 1u);
}

TEST(ValeurRechercheAvanceeJetons, WrittenTokens)
{
    // The word form is written as kind, form, category text, language, dictionary, category
    // number, word number, inflection count and then the inflections. Its two numbers are written
    // unsigned, so 4000000000 stays as it is. Options are written by name, "a" before "b" although
    // "b" was given first, and their values are cut: 4294967297 is 2^32 + 1 and leaves 1, while
    // 0xFFFFFFFF becomes -1.
    struct Cas {
        char const *nom;
        V valeur;
        std::vector<std::u16string> jetons;
    } const kCas[] = {
        {"nulle", V(), {u"Inconnu"}},
        {"chaine", V(UniChaine(u"a|b")), {u"Chaine", u"a|b"}},
        {"nombre", V(-5), {u"Nombre", u"-5"}},
        {"mot",
         V(UniChaine(u"chats"), UniChaine(u"nom"), 4000000000u, Flexions({3, 1}), eLangue::Anglais, 3000000000u),
         {u"Mot2", u"chats", u"nom", u"EN", u"EN", u"4000000000", u"3000000000", u"2", u"3", u"1"}},
        // The low 32 bits, read as signed.
        {"options", Options({{u"b", 4294967297ull}, {u"a", 0xFFFFFFFFull}}),
         {u"OptRecherche", u"2", u"a", u"-1", u"b", u"1"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Jetons j;
        c.valeur.Serialise(j);
        EXPECT_EQ(Textes(j), c.jetons);
    }
}

TEST(ValeurRechercheAvanceeJetons, HandWrittenTokens)
{
    // The older "Mot" form has neither language nor dictionary, so its numbers follow the category
    // text directly. A word cut before its inflection count is null, but one cut inside the
    // inflections keeps those already read: a count of 3 followed by a single "3" gives {3}. A
    // negative count reads no inflection and leaves the next token alone. Options cut inside an
    // entry keep the complete ones, and a repeated name keeps its last value. An unknown kind
    // consumes only its own token.
    struct Cas {
        char const *nom;
        Jetons jetons;
        V attendu; // null: a null value is expected
        std::ptrdiff_t consommes;
    } const kCas[] = {
        {"rien", {}, V(), 0},
        {"chaine", J({u"Chaine", u"a", u"reste"}), V(UniChaine(u"a")), 2},
        {"chaineCoupee", J({u"Chaine"}), V(), 1},
        {"nombre", J({u"Nombre", u"42abc"}), V(42), 2},
        {"nombreNegatif", J({u"Nombre", u"-7"}), V(-7), 2},
        {"nombreCoupe", J({u"Nombre"}), V(), 1},
        {"inconnu", J({u"Xyz", u"Chaine", u"a"}), V(), 1},
        {"typeEnMinuscules", J({u"chaine", u"a"}), V(), 1},
        {"ancienMot", J({u"Mot", u"chat", u"nom", u"7", u"12", u"2", u"3", u"1"}),
         V(UniChaine(u"chat"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Francais, 12, nbk::ChaineN(u"FR")),
         8},
        {"ancienMotFlexionsCoupees", J({u"Mot", u"chat", u"nom", u"7", u"12", u"3", u"3"}),
         V(UniChaine(u"chat"), UniChaine(u"nom"), 7, Flexions({3}), eLangue::Francais, 12), 7},
        {"ancienMotCoupe", J({u"Mot", u"chat", u"nom", u"7", u"12"}), V(), 5},
        {"mot2", J({u"Mot2", u"cat", u"noun", u"en", u"EN", u"2", u"9", u"0", u"Chaine"}),
         V(UniChaine(u"cat"), UniChaine(u"noun"), 2, {}, eLangue::Anglais, 9), 8},
        {"mot2Coupe", J({u"Mot2", u"chat", u"nom", u"FR"}), V(), 4},
        {"mot2NombreNegatif", J({u"Mot2", u"a", u"b", u"FR", u"FR", u"1", u"2", u"-4", u"9"}),
         V(UniChaine(u"a"), UniChaine(u"b"), 1, {}, eLangue::Francais, 2), 8},
        {"options", J({u"OptRecherche", u"2", u"a", u"-1", u"b", u"4294967295"}),
         Options({{u"a", ~uint64_t{0}}, {u"b", 0xFFFFFFFFull}}), 6},
        {"optionsDoublon", J({u"OptRecherche", u"2", u"a", u"1", u"a", u"2"}), Options({{u"a", 2}}), 6},
        {"optionsHorsBornes", J({u"OptRecherche", u"1", u"a", u"99999999999"}), Options({{u"a", 0}}), 4},
        {"optionsCoupees", J({u"OptRecherche", u"3", u"a", u"1", u"b"}), Options({{u"a", 1}}), 5},
        {"optionsSansNombre", J({u"OptRecherche"}), V(), 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starting from -1 makes the check meaningful for the empty input too, where the expected
        // count is 0.
        std::ptrdiff_t n = -1;
        V const lu = Lis(c.jetons, &n);
        EXPECT_EQ(n, c.consommes);
        // Two null values never compare equal, so a null expectation needs this separate branch.
        if (c.attendu.EstNulle()) {
            EXPECT_TRUE(lu.EstNulle());
        } else {
            EXPECT_TRUE(lu == c.attendu) << lu.DonneChaineXML().Texte().size();
        }
    }
    // The old form is French.
    EXPECT_EQ(Lis(J({u"Mot", u"chat", u"nom", u"7", u"12", u"0"})).ValeurLangue(), eLangue::Francais);
}

TEST(ValeurRechercheAvanceeJetons, RoundTripWithoutModules)
{
    // The values sit at the edges: a string with a backslash and a bar, the smallest int, and
    // inflections 0 and 255, the ends of an unsigned char. The smallest int is spelled as a
    // subtraction because 2147483648 does not fit in an int before its sign is applied.
    V const valeurs[] = {V(UniChaine(u"a\\|b")), V(0), V(-2147483647 - 1), Mot(u"chat", 12, Flexions({0, 255})),
                         V::MotVide, Options({{u"BitsLanguesActives", 4}, {u"AccepteNonAlpha", 1}})};
    for (V const &v : valeurs) {
        SCOPED_TRACE(v.DonneChaineXML().Texte().size());
        EXPECT_TRUE(ParJetons(v) == v);
        EXPECT_TRUE(ParArbre(v) == v);
    }
    // Only the low 32 bits of an option are kept.
    EXPECT_EQ(ParJetons(Options({{u"a", 4294967297ull}})).ValeurOptionsRecherche().ValeurPour(UniChaine(u"a")), 1u);
    EXPECT_EQ(ParArbre(Options({{u"a", 4294967297ull}})).ValeurOptionsRecherche().ValeurPour(UniChaine(u"a")), 1u);
    // Null is checked apart from the loop above, whose comparison by equality would fail for it.
    EXPECT_TRUE(ParJetons(V()).EstNulle());
    EXPECT_TRUE(ParArbre(V()).EstNulle());
}

// The fixture modules rewrite saved inflection numbers visibly (+1 written, -1
// read), so that a form that forgets the module fails here.
class ValeurRechercheAvanceeModules : public ::testing::Test {
protected:
    // The registration is state shared by the whole program. TearDown must undo it, or later tests
    // that expect unchanged inflection numbers would find them shifted.
    void SetUp() override { fixture::EnregistreModulesFixture(); }
    void TearDown() override { fixture::RetireModulesFixture(); }
};

TEST_F(ValeurRechercheAvanceeModules, InflectionsPassThroughTheModuleOfTheLanguage)
{
    V const chat = Mot(u"chat", 12, Flexions({3, 1}));
    Jetons j;
    chat.Serialise(j);
    // Inflections {3, 1} are saved as "4" and "2". The count "2" before them and the other numbers
    // are not converted.
    EXPECT_EQ(Textes(j), (std::vector<std::u16string>{u"Mot2", u"chat", u"nom", u"FR", u"FR", u"7", u"12", u"2",
                                                      u"4", u"2"}));
    EXPECT_TRUE(ParJetons(chat) == chat);
    EXPECT_TRUE(ParArbre(chat) == chat);
    boost::property_tree::ptree arbre;
    chat.Serialise(arbre);
    EXPECT_EQ(arbre.get<std::string>("Mot.NombreFlexions"), "2");
    ASSERT_EQ(arbre.get_child("Mot.Flexions").size(), 2u);
    // The tree must hold the converted number as well. The round trip alone would still pass if
    // both writing and reading forgot the module.
    EXPECT_EQ(arbre.get_child("Mot.Flexions").front().second.data(), "4");
    // The old form is read back through the French module.
    EXPECT_TRUE(Lis(J({u"Mot", u"chat", u"nom", u"7", u"12", u"2", u"4", u"2"})) == chat);
    // No module for language 3: the numbers pass unchanged.
    V const autre = Mot(u"x", 1, Flexions({5}), static_cast<eLangue>(3));
    j.clear();
    autre.Serialise(j);
    // Inflections end the token form, so the last token is the single number 5, saved without the
    // +1 of the fixture modules.
    EXPECT_EQ(j.back().Texte(), u"5");
}

TEST(ValeurRechercheAvanceeArbre, WrittenKeys)
{
    boost::property_tree::ptree arbre;
    // The tree writes the category number as a signed 32-bit value: 4000000000 - 4294967296 =
    // -294967296. The token form writes the same number unsigned, so the two forms differ in text
    // for large numbers.
    V(UniChaine(u"x"), UniChaine(u"nom"), 4000000000u, {}, eLangue::Anglais, 7).Serialise(arbre);
    EXPECT_EQ(arbre.get<std::string>("TypeValeur"), "Mot");
    EXPECT_EQ(arbre.get<std::string>("Mot.Langue"), "EN");
    EXPECT_EQ(arbre.get<std::string>("Mot.UUIDDico"), "EN");
    EXPECT_EQ(arbre.get<std::string>("Mot.NoCategorie"), "-294967296");
    EXPECT_EQ(arbre.get<std::string>("Mot.NombreFlexions"), "0");
    // With no inflections the list node is left out altogether and only the count "0" is written.
    // Options follow the same rule below.
    EXPECT_FALSE(arbre.get_child_optional("Mot.Flexions"));

    boost::property_tree::ptree options;
    Options({}).Serialise(options);
    EXPECT_EQ(options.get<std::string>("NombreOptionsRecherche"), "0");
    EXPECT_FALSE(options.get_child_optional("OptionsRecherche"));
    boost::property_tree::ptree nulle;
    V().Serialise(nulle);
    EXPECT_EQ(nulle.get<std::string>("TypeValeur"), "Inconnu");
}

// Dots in a key are path separators for put, so "Mot.Forme" and "Mot.NoMot" land under the same
// "Mot" node. A tree that serves as a list entry uses plain keys.
boost::property_tree::ptree Arbre(std::initializer_list<std::pair<char const *, char const *>> cles)
{
    boost::property_tree::ptree a;
    for (auto const &[cle, valeur] : cles)
        a.put(cle, std::string(valeur));
    return a;
}

TEST(ValeurRechercheAvanceeArbre, HandWrittenTrees)
{
    // Without "Mot.Langue" the word is French; a count that does not match the list
    // leaves the list empty.
    boost::property_tree::ptree mot =
        Arbre({{"TypeValeur", "Mot"}, {"Mot.Forme", "chat"}, {"Mot.NoMot", "12"}, {"Mot.NombreFlexions", "3"}});
    boost::property_tree::ptree liste;
    // Children with an empty key are how a property tree holds a list. Two are added while the
    // count above says 3, the mismatch this case needs.
    liste.push_back({"", boost::property_tree::ptree("1")});
    liste.push_back({"", boost::property_tree::ptree("2")});
    mot.put_child("Mot.Flexions", liste);
    V const lu = V::Deserialise(mot);
    EXPECT_EQ(lu.Type(), V::Mot);
    EXPECT_EQ(lu.ValeurLangue(), eLangue::Francais);
    EXPECT_EQ(lu.ValeurNoMot(), 12u);
    EXPECT_TRUE(lu.ValeurNosFlexions().EstVide());
    // A dictionary missing from the tree stays empty. It is not derived from the language as the
    // constructor would do, even though the language itself falls back to French.
    EXPECT_TRUE(lu.ValeurIdentDico().EstVide());

    // A number in the tree must be a number to its end: "12abc" gives 0, where the token form
    // reads "42abc" as 42. A known kind with its content missing gives an empty value of that kind
    // and not a null one, so a bare "Mot" is still a word.
    struct Cas {
        char const *nom;
        boost::property_tree::ptree arbre;
        V attendu;
    } const kCas[] = {
        {"chaineSansTexte", Arbre({{"TypeValeur", "Chaine"}}), V::ChaineVide},
        {"nombrePasUnNombre", Arbre({{"TypeValeur", "Nombre"}, {"Nombre", "douze"}}), V(0)},
        {"nombreAvecSuite", Arbre({{"TypeValeur", "Nombre"}, {"Nombre", "12abc"}}), V(0)},
        {"nombre", Arbre({{"TypeValeur", "Nombre"}, {"Nombre", "-12"}}), V(-12)},
        {"optionsSansListe", Arbre({{"TypeValeur", "OptionsRecherche"}, {"NombreOptionsRecherche", "2"}}),
         Options({})},
        {"motSansRien", Arbre({{"TypeValeur", "Mot"}}), V(UniChaine(), UniChaine(), 0, {}, eLangue::Francais, 0,
                                                           nbk::ChaineN())},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(V::Deserialise(c.arbre) == c.attendu);
    }
    // Kind names are exact and case counts. "OptRecherche" is the name used by the token form; the
    // tree calls the same kind "OptionsRecherche", so here it is unknown.
    for (char const *type : {"", "Inconnu", "chaine", "OptRecherche"})
        EXPECT_TRUE(V::Deserialise(Arbre({{"TypeValeur", type}})).EstNulle()) << type;
    EXPECT_TRUE(V::Deserialise(boost::property_tree::ptree()).EstNulle());

    boost::property_tree::ptree options = Arbre({{"TypeValeur", "OptionsRecherche"}, {"NombreOptionsRecherche", "2"}});
    boost::property_tree::ptree entrees;
    entrees.push_back({"", Arbre({{"Clef", "a"}, {"Valeur", "-1"}})});
    // An entry without a "Clef" is not dropped: its value 3 is stored under the empty name.
    entrees.push_back({"", Arbre({{"Valeur", "3"}})});
    options.put_child("OptionsRecherche", entrees);
    V const o = V::Deserialise(options);
    // The sign is extended to 64 bits, so "-1" becomes all ones, as in the token form.
    EXPECT_EQ(o.ValeurOptionsRecherche().ValeurPour(UniChaine(u"a")), ~uint64_t{0});
    EXPECT_EQ(o.ValeurOptionsRecherche().ValeurPour(UniChaine()), 3u);
}

TEST(ValeurRechercheAvanceeArbre, AnInflectionThatIsNotANumberIsBadData)
{
    // The count of 1 has to match the list below, because a mismatch leaves the list unread and
    // the bad entry would never be converted.
    boost::property_tree::ptree mot = Arbre({{"TypeValeur", "Mot"}, {"Mot.NombreFlexions", "1"}});
    boost::property_tree::ptree liste;
    liste.push_back({"", boost::property_tree::ptree("trois")});
    mot.put_child("Mot.Flexions", liste);
    // The exception reaches the caller, unlike a bad "Nombre", which is quietly read as 0.
    EXPECT_THROW(V::Deserialise(mot), boost::property_tree::ptree_bad_data);
}

TEST(ValeurRechercheAvancee, Numbers32OfSavedForms)
{
    // Accepted values run from -2147483648 to 4294967295, and anything outside gives 0, as does
    // text without digits. Negative values are extended to 64 bits, hence 0xFFFFFFFF80000000 for
    // the smallest. Leading blanks, a plus sign and trailing text are tolerated. Range is judged
    // by value and not by length: twenty digits that are mostly zeros still give 12.
    struct Cas {
        char16_t const *texte;
        uint64_t attendu;
    } const kCas[] = {
        {u"0", 0},          {u"5", 5},
        {u"  7x", 7},       {u"+3", 3},
        {u"4294967295", 0xFFFFFFFFull}, {u"4294967296", 0},
        {u"-1", ~uint64_t{0}}, {u"-2147483648", 0xFFFFFFFF80000000ull},
        {u"-2147483649", 0}, {u"", 0},
        {u"abc", 0},        {u"00000000000000000012", 12},
        {u"99999999999999999999999", 0},
    };
    // These cases have no name, so the index printed on failure identifies the text.
    for (std::size_t i = 0; i < std::size(kCas); ++i)
        EXPECT_EQ(LisNombre32RechercheAvancee(UniChaine(kCas[i].texte)), kCas[i].attendu) << i;
}

} // namespace
