/*
 * Checks the search-criteria helpers by feeding them tables of literal inputs and comparing the
 * exact pattern, kind, count, label or markup that comes back. Most tests loop over a local array
 * of cases whose name or input is attached to a failure, so a new case is usually one more row.
 * Results returned through a pointer start from a value the call must change or add to. Two tests
 * touch state outside themselves: one replaces the last frequency rank and puts it back, the other
 * loads the catalogues into a context after checking the answer without them. The phonetic tests
 * at the end supply their own small converter, which also counts how often it is asked.
 */
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using C = CritereRechercheAvancee;

// Lets the case tables hold plain UTF-16 literals and turns them into library strings only at the
// point of the call or comparison.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The operator reaches the pattern through its identifier, as the lexical
// interface passes it.
TEST(ConstruisMotifRecherche, PatternOfEachOperatorCode)
{
    // A negative operator shares the pattern of its positive form and differs by the flag alone:
    // kNeContientPas gives "*chat*" with true, kContient gives "*chat*" with false. The exclusive
    // operators add a "?" beside the star, as in "chat?*". Code 42 belongs to no operator and must
    // leave the text as it is, without negation.
    struct Cas {
        char const *nom;
        C::eOperateurCritereMot code;
        char16_t const *texte;
        uint64_t ordreCousins;
        char16_t const *motif;
        bool negation;
    } const kCas[] = {
        {"correspond", C::kCorrespond, u"chat", 0, u"chat", false},
        {"contient", C::kContient, u"chat", 0, u"*chat*", false},
        {"neContientPas", C::kNeContientPas, u"chat", 0, u"*chat*", true},
        {"contientExclusif", C::kContientExclusif, u"chat", 0, u"*?chat?*", false},
        {"commenceParExclusif", C::kCommenceParExclusif, u"chat", 0, u"chat?*", false},
        {"neTerminePasPar", C::kNeTerminePasPar, u"chat", 0, u"*chat", true},
        {"termineParExclusif", C::kTermineParExclusif, u"chat", 0, u"*?chat", false},
        {"anagramme", C::kAnagramme, u"chat", 0, u"chat", false},
        {"cousins3", C::kCousins, u"rat", 0, u"{rat}", false},
        {"cousins4", C::kCousins, u"rats", 0, u"{{rats}}", false},
        {"cousinsOrdre", C::kCousins, u"rats", 1, u"{rats}", false},
        {"etoileSeule", C::kContient, u"*", 0, u"*", false},
        {"codeHorsTable", C::eOperateurCritereMot(42), u"chat", 0, u"chat", false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TableTriee<UniChaine, uint64_t> options;
        // Zero means the option is left out of the table, not stored as 0. Without it the level of
        // braces follows the length of the text: "rat" gets one pair, "rats" two. With the option
        // at 1, "rats" gets one pair.
        if (c.ordreCousins)
            options.Insere(rdico::OrdreRechercheCousins, c.ordreCousins);
        // Starts as the opposite of the expected answer, so the check fails if the call leaves the
        // flag unwritten.
        bool negation = !c.negation;
        EXPECT_EQ(ConstruisMotifRecherche(N(c.texte), C::IdentificateurAvecOperateur(c.code), options, &negation),
                  N(c.motif));
        EXPECT_EQ(negation, c.negation);
        // The flag pointer may be omitted, and the pattern must not depend on it.
        EXPECT_EQ(ConstruisMotifRecherche(N(c.texte), C::IdentificateurAvecOperateur(c.code), options), N(c.motif));
    }
}

TEST(DonneTypeRechercheAnagramme, KindAndDifferenceTable)
{
    // The difference is counted in two ways. For an exact anagram it is the number of positions
    // that differ: "chien" against "niche" gives 5, identical words 0. Otherwise it is the number
    // of unmatched letters on both sides: "ab" against "cde" gives 2 + 3 = 5, and "abc" against
    // "abd" gives 2, the c and the d. Accents change the path taken: "été" against "ete" is exact
    // with 2 differing positions when they are ignored, but has 4 unmatched letters when they
    // count.
    struct Cas {
        char const *nom;
        char16_t const *q;
        char16_t const *w;
        bool accents;
        eTypRechercheAnagramme type;
        uint64_t difference;
    } const kCas[] = {
        // Same letters, but every position differs: the count says so.
        {"anagramme", u"chien", u"niche", false, kAnagrammeExact, 5},
        {"identique", u"chat", u"chat", false, kAnagrammeExact, 0},
        {"casseIgnoreeCompteeEnPositions", u"Chien", u"niche", false, kAnagrammeExact, 5},
        {"motPlusLong", u"rat", u"tara", false, kAnagrammeLettresEnPlus, 1},
        {"motPlusCourt", u"tara", u"rat", false, kAnagrammeLettresEnMoins, 1},
        {"lettresDeplusEtDeMoins", u"ab", u"cde", false, kAnagrammeLettresEnPlusEtEnMoins, 5},
        {"memeLongueurAutresLettres", u"abc", u"abd", false, kAnagrammeLettresDifferentes, 2},
        {"accentsIgnores", u"été", u"ete", false, kAnagrammeExact, 2},
        {"accentsComptes", u"été", u"ete", true, kAnagrammeLettresDifferentes, 4},
        {"lettreRepetee", u"aa", u"ab", false, kAnagrammeLettresDifferentes, 2},
        {"vides", u"", u"", false, kAnagrammeExact, 0},
        {"requeteVide", u"", u"a", false, kAnagrammeLettresEnPlus, 1},
        {"motVide", u"a", u"", false, kAnagrammeLettresEnMoins, 1},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A value no case expects, which shows that the count is overwritten and not added to.
        uint64_t difference = 999;
        EXPECT_EQ(DonneTypeRechercheAnagramme(N(c.q), N(c.w), c.accents, &difference), c.type);
        EXPECT_EQ(difference, c.difference);
        EXPECT_EQ(DonneTypeRechercheAnagramme(N(c.q), N(c.w), c.accents), c.type);
    }
}

TEST(DonneTypeRechercheMotContient, PositionClassTable)
{
    // The beginning is tried before the end: "abab" both starts and ends with "ab" and is classed
    // as a beginning. "ananas" starts with "anan", so "anas" matches at its end. kContient is also
    // the answer when the string does not occur at all, as for "xyz" in "maison", so it is no
    // proof of a match. Case is ignored even when accents count.
    struct Cas {
        char const *nom;
        char16_t const *w;
        char16_t const *s;
        bool accents;
        C::eOperateurCritereMot attendu;
    } const kCas[] = {
        {"debut", u"chateau", u"chat", false, C::kCommencePar},
        {"debutAccentIgnore", u"château", u"chat", false, C::kCommencePar},
        {"debutCasseIgnoree", u"Chateau", u"cHAT", true, C::kCommencePar},
        {"accentCompte", u"chateau", u"chât", true, C::kContient},
        {"fin", u"bateau", u"EAU", false, C::kTerminePar},
        {"debutEtFin", u"ananas", u"anas", false, C::kTerminePar},
        {"debutEtFinLeDebutGagne", u"abab", u"ab", false, C::kCommencePar},
        {"milieu", u"bateau", u"te", false, C::kContient},
        {"absent", u"maison", u"xyz", false, C::kContient},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneTypeRechercheMotContient(N(c.w), N(c.s), c.accents), c.attendu);
    }
}

TEST(CompteNombreLettresPourRA, LettersDigitsLigaturesAndJokers)
{
    // Digits count as letters, punctuation and spaces do not: "l'été 2024" gives 4 + 4 = 8. A
    // ligature counts for two, so "œuf" gives 4. With jokers included, "?", "#" and "&" count for
    // one each, while "*" still counts for nothing.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        uint64_t sansJokers;
        uint64_t avecJokers;
    } const kCas[] = {
        {"jokers", u"ab?*", 2, 3},
        {"tousLesJokers", u"a#&?*", 1, 4},
        {"ligature", u"œuf", 4, 4},
        {"ligatureMajuscule", u"Æ", 2, 2},
        {"chiffresEtPonctuation", u"l'été 2024", 8, 8},
        {"etoilesSeules", u"***", 0, 0},
        {"vide", u"", 0, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CompteNombreLettresPourRA(N(c.texte), false), c.sansJokers);
        EXPECT_EQ(CompteNombreLettresPourRA(N(c.texte), true), c.avecJokers);
    }
}

TEST(ColorieChaineAnagramme, ForeignLettersShareOneMarkAndAddToTheCount)
{
    // Starts at 1 because the call adds to the count: the foreign letters c and e bring it to 3.
    // Being neighbours, they share a single pair of tags.
    uint64_t compte = 1;
    EXPECT_EQ(ColorieChaineAnagramme(N(u"rat"), N(u"trace"), false, &compte), N(u"tra<no-b>ce</no-b>"));
    EXPECT_EQ(compte, 3u);
}

// Keeps the numbers in the order given, which matters because lists in a different order must make
// two values unequal.
nbk::ListeC<unsigned char> Flexions(std::initializer_list<unsigned char> nos)
{
    nbk::ListeC<unsigned char> l;
    for (unsigned char n : nos)
        l.Ajoute(n);
    return l;
}

TEST(ValeurRechercheAvanceeMotDeResultat, DictionaryOfTheLanguage)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *ident;
    } const kCas[] = {
        {"francais", eLangue::Francais, u"FR"},
        {"anglais", eLangue::Anglais, u"EN"},
        {"autre", eLangue::Autre, u"EN"},
        {"invalide", eLangue::Invalide, u"EN"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // No dictionary identifier is passed, so it is derived from the language: "FR" for French
        // and "EN" for the other values tried, the invalid one included. The language itself is
        // kept as given and not replaced by English.
        ValeurRechercheAvancee v(UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), c.langue, 1234);
        EXPECT_EQ(v.Type(), ValeurRechercheAvancee::Mot);
        EXPECT_EQ(v.ValeurIdentDico(), N(c.ident));
        EXPECT_EQ(v.ValeurLangue(), c.langue);
    }
}

TEST(ValeurRechercheAvanceeMotDeResultat, PartsAndEquality)
{
    // An explicit identifier takes precedence over the one the language would give, here "PERSO"
    // instead of "FR".
    ValeurRechercheAvancee const v(UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Francais,
                                   1234, N(u"PERSO"));
    EXPECT_EQ(v.ValeurForme().Texte(), u"chats");
    // A result word keeps its text in the form; the plain string belongs to another kind of value
    // and stays empty.
    EXPECT_TRUE(v.ValeurChaine().EstVide());
    EXPECT_EQ(v.ValeurCategorie().Texte(), u"nom");
    EXPECT_EQ(v.ValeurNoCategorie(), 7u);
    EXPECT_EQ(v.ValeurNoMot(), 1234u);
    EXPECT_EQ(v.ValeurIdentDico(), N(u"PERSO"));
    EXPECT_TRUE(v.ValeurNosFlexions() == Flexions({3, 1}));

    ValeurRechercheAvancee const copie = v;
    EXPECT_TRUE(copie == v);
    // Each row changes one part of the reference value, so a part forgotten by the comparison
    // makes its own row fail. The last row omits the identifier and therefore gets "FR" from the
    // language, which must differ from "PERSO".
    struct Cas {
        char const *nom;
        ValeurRechercheAvancee autre;
    } const kDifferents[] = {
        {"categorie", {UniChaine(u"chats"), UniChaine(u"adj"), 7, Flexions({3, 1}), eLangue::Francais, 1234,
                       N(u"PERSO")}},
        {"noCategorie", {UniChaine(u"chats"), UniChaine(u"nom"), 8, Flexions({3, 1}), eLangue::Francais, 1234,
                         N(u"PERSO")}},
        {"ordreFlexions", {UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({1, 3}), eLangue::Francais, 1234,
                           N(u"PERSO")}},
        {"dictionnaire", {UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Francais, 1234}},
    };
    for (auto const &c : kDifferents) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(c.autre == v);
    }

    // Other kinds answer the neutral values.
    ValeurRechercheAvancee const texte = ValeurRechercheAvancee::DepuisChaine(UniChaine(u"chats"));
    // The word accessors may be called on a value that is not a word; they answer empty strings,
    // zero and an empty list.
    EXPECT_TRUE(texte.ValeurForme().EstVide());
    EXPECT_TRUE(texte.ValeurCategorie().EstVide());
    EXPECT_EQ(texte.ValeurNoCategorie(), 0u);
    EXPECT_TRUE(texte.ValeurNosFlexions().EstVide());
    EXPECT_TRUE(ValeurRechercheAvancee::MotVide.ValeurNosFlexions().EstVide());
}

// ---- Search strings at their limits and every option set ----

rdico::TableOptionsRecherche ToutesOptions()
{
    // The included list is expanded with CLE defined as "address of this key", so an option added
    // to the list is covered here without any edit. The macro must be defined just before the
    // include and removed after it.
    std::vector<UniChaine const *> const noms = {
#define CLE(nom) &rdico::nom,
#include "libparlance/constants/OptionsRechercheDico.inc"
#undef CLE
    };
    rdico::TableOptionsRecherche options;
    // All 64 bits are set, the largest value an option can carry.
    for (UniChaine const *nom : noms)
        options.Insere(*nom, ~uint64_t{0});
    return options;
}

TEST(ConstruisMotifRecherche, EveryOptionBitSetKeepsThePatternBounded)
{
    // An order of cousins read from outside as all ones once looped for ever,
    // doubling braces: the levels stop at what one error byte can count.
    auto const options = ToutesOptions();
    nbk::ChaineN const motif = ConstruisMotifRecherche(N(u"rat"), kOperateurCousins, options);
    // The three letters stand between 255 opening and 255 closing braces, 513 characters in all.
    // The opening ones fill indexes 0 to 254, so the "r" is at 255.
    EXPECT_EQ(motif.Longueur(), 3u + 2u * 255u);
    EXPECT_EQ(motif[0], u'{');
    EXPECT_EQ(motif[254], u'{');
    EXPECT_EQ(motif[255], u'r');
    nbk::TableTriee<UniChaine, uint64_t> ordre;
    // Asking for 255 outright must give the same pattern as the all-ones value, which shows that
    // larger orders are brought down to 255.
    ordre.Insere(rdico::OrdreRechercheCousins, 255);
    EXPECT_EQ(ConstruisMotifRecherche(N(u"rat"), kOperateurCousins, ordre), motif);
    // The other operators ignore the options.
    EXPECT_EQ(ConstruisMotifRecherche(N(u"rat"), kOperateurContient, options), N(u"*rat*"));
}

TEST(ConstruisMotifRecherche, EmptyLongAndWildcardOnlyStrings)
{
    nbk::TableTriee<UniChaine, uint64_t> const aucune;
    std::u16string const long_(65535, u'x');
    // Holds library strings instead of literals because the longest case is built at run time. An
    // empty text still gets its decoration, "**" or "{}". A text made only of stars is returned
    // unchanged, whereas other wildcards are treated as ordinary text and receive the operator's
    // star: "?#&" becomes "*?#&".
    struct Cas {
        char const *nom;
        nbk::ChaineN texte;
        UniChaine const *operateur;
        nbk::ChaineN motif;
    } const kCas[] = {
        {"empty contains", N(u""), &kOperateurContient, N(u"**")},
        {"empty cousins", N(u""), &kOperateurCousins, N(u"{}")},
        {"stars alone stay", N(u"***"), &kOperateurCommencePar, N(u"***")},
        {"wildcards, not a lone star", N(u"?#&"), &kOperateurTerminePar, N(u"*?#&")},
        {"longest string", nbk::ChaineN(long_), &kOperateurContient, nbk::ChaineN(u"*" + long_ + u"*")},
    };
    for (auto const &c : kCas)
        EXPECT_EQ(ConstruisMotifRecherche(c.texte, *c.operateur, aucune), c.motif) << c.nom;
}

TEST(DonneTypeRechercheAnagramme, EmptyAndLongestStrings)
{
    std::u16string const long_(65535, u'a');
    uint64_t difference = 99;
    EXPECT_EQ(DonneTypeRechercheAnagramme(N(u""), N(u""), false, &difference), kAnagrammeExact);
    EXPECT_EQ(difference, 0u);
    EXPECT_EQ(DonneTypeRechercheAnagramme(N(u""), N(u"abc"), false, &difference), kAnagrammeLettresEnPlus);
    EXPECT_EQ(difference, 3u);
    // Two equal strings of the longest size must still compare as exact, with no position
    // differing.
    EXPECT_EQ(DonneTypeRechercheAnagramme(nbk::ChaineN(long_), nbk::ChaineN(long_), true, &difference),
              kAnagrammeExact);
    EXPECT_EQ(difference, 0u);
    EXPECT_EQ(DonneTypeRechercheAnagramme(nbk::ChaineN(long_), N(u"b"), true, &difference),
              kAnagrammeLettresEnPlusEtEnMoins);
    // All 65535 letters a plus the one b are unmatched. The total of 65536 no longer fits in 16
    // bits, so the count needs a wider type than the length of one string.
    EXPECT_EQ(difference, 65536u);
    // An empty search string matches at the beginning of the word.
    EXPECT_EQ(DonneTypeRechercheMotContient(N(u"chat"), N(u""), false), C::kCommencePar);
    // An empty word cannot begin or end with "a", so the answer is the fallback kContient.
    EXPECT_EQ(DonneTypeRechercheMotContient(N(u""), N(u"a"), false), C::kContient);
}

TEST(ColorieChaineAnagramme, EmptyLettersAndMarkupCharacters)
{
    uint64_t n = 0;
    // With no letters to match, the whole word is foreign and goes into one mark.
    EXPECT_EQ(ColorieChaineAnagramme(N(u""), N(u"ab"), false, &n), N(u"<no-b>ab</no-b>"));
    EXPECT_EQ(n, 2u);
    // Reset by hand, since the call adds to the count it is given and would otherwise carry over
    // the 2 from above.
    n = 0;
    EXPECT_EQ(ColorieChaineAnagramme(N(u"abc"), N(u""), false, &n), N(u""));
    EXPECT_EQ(n, 0u);
    // Each letter is escaped on its own: a lone chevron or ampersand cannot open markup.
    EXPECT_EQ(ColorieChaineAnagramme(N(u"a"), N(u"a<&"), false, &n), N(u"a<no-b>&lt;&amp;</no-b>"));
    EXPECT_EQ(CompteNombreLettresPourRA(N(u""), true), 0u);
    EXPECT_EQ(CompteNombreLettresPourRA(N(u"***"), true), 0u);
    // The underscore is neither a letter nor a counted joker, so the four characters give 3.
    EXPECT_EQ(CompteNombreLettresPourRA(N(u"?#&_"), true), 3u);
    EXPECT_EQ(CompteNombreLettresPourRA(nbk::ChaineN(std::u16string(65535, u'e')), false), 65535u);
}

// ---- Frequency ranks and labels ----

TEST(RangsFrequence, StepsAndRanksBothWays)
{
    // Each rank number from 0 to 10 is paired with its rank, and the pairs are checked in both
    // directions because the two functions must stay inverses of each other.
    struct Cas {
        int no;
        int rang;
    } const kCas[] = {{0, 0},       {1, 100},     {2, 200},     {3, 500},     {4, 1000},  {5, 2000},
                      {6, 5000},    {7, 10000},   {8, 20000},   {9, 50000},   {10, 1000000}};
    for (auto const &c : kCas) {
        EXPECT_EQ(NoRangARang(c.no), c.rang) << c.no;
        EXPECT_EQ(RangANoRang(c.rang), c.no) << c.rang;
    }
    for (int no : {-1, 11, 1000})
        EXPECT_EQ(NoRangARang(no), -1) << no;
    // Only the exact steps have a number; a rank between two steps, such as 150 between 100 and
    // 200, gives -1 and is not rounded.
    for (int rang : {-1, 1, 150, 999999, 1000001})
        EXPECT_EQ(RangANoRang(rang), -1) << rang;

    // The last rank follows the embedding program's setting.
    int32_t const avant = kDernierRangFrequence;
    // The setting is a global shared by the tests of the same process, so it is saved first and
    // restored below. The checks in between are EXPECT and not ASSERT: a failed ASSERT would leave
    // the function before the restoration.
    kDernierRangFrequence = 2000000;
    EXPECT_EQ(NoRangARang(10), 2000000);
    EXPECT_EQ(RangANoRang(2000000), 10);
    // The former last rank is no longer a step once the setting has changed.
    EXPECT_EQ(RangANoRang(1000000), -1);
    kDernierRangFrequence = avant;

    // Rank 0 is the one whose frequency is not shown. The rank label has its own threshold, which
    // is inclusive: 49999 is shown, 50000 is not.
    EXPECT_TRUE(EstRangNePasAfficherFrequence(0));
    EXPECT_FALSE(EstRangNePasAfficherFrequence(100));
    EXPECT_FALSE(EstRangNePasAfficherRangFrequence(49999));
    EXPECT_TRUE(EstRangNePasAfficherRangFrequence(50000));
    EXPECT_TRUE(EstRangNePasAfficherRangFrequence(1000000));
}

TEST(EtiquetteRangFrequenceRA, ClassesAndTheirLanguageLabels)
{
    // Classes run from 1 to 6. The flag asks for the short form, but a label that has none stays
    // whole: class 6 becomes "très fréq.", while "très rare" and "fréquent" do not change.
    EXPECT_EQ(EtiquetteRangFrequenceRA(1, true).Chaine(), "très rare");
    EXPECT_EQ(EtiquetteRangFrequenceRA(6, false).Chaine(), "très fréquent");
    EXPECT_EQ(EtiquetteRangFrequenceRA(6, true).Chaine(), "très fréq.");
    EXPECT_EQ(EtiquetteRangFrequenceRA(5, true).Chaine(), "fréquent");
    // Zero, the number just past the last class and the largest unsigned value must all give an
    // empty label.
    for (unsigned int hors : {0u, 7u, ~0u})
        EXPECT_TRUE(EtiquetteRangFrequenceRA(hors, false).Chaine().empty()) << hors;

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Without catalogues: the French message identifiers.
    EXPECT_EQ(EtiquetteRangFrequenceRALangue(contexte, 3, eLangue::Anglais, false), N(u"peu fréquent"));
    // Must come after the check above, which relies on the catalogues not being loaded yet. From
    // here on the label follows the language asked for.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    struct Cas {
        unsigned int classe;
        bool abrege;
        eLangue langue;
        char16_t const *texte;
    } const kCas[] = {
        {1, false, eLangue::Anglais, u"very rare"},      {4, false, eLangue::Anglais, u"fairly common"},
        {6, false, eLangue::Anglais, u"very common"},    {6, true, eLangue::Anglais, u"very com."},
        {2, true, eLangue::Anglais, u"rare"},            {6, true, eLangue::Francais, u"très fréq."},
        {5, false, eLangue::Francais, u"fréquent"},      {0, false, eLangue::Anglais, u""},
        {7, true, eLangue::Anglais, u""},
    };
    for (auto const &c : kCas)
        EXPECT_EQ(EtiquetteRangFrequenceRALangue(contexte, c.classe, c.langue, c.abrege), N(c.texte))
            << c.classe << " " << c.abrege;
}

// ---- Letters and raw-text escaping ----

TEST(PossedeCaractereNonAlphabetique, AnyCharacterThatIsNoLetter)
{
    // Accented letters and ligatures are letters; the empty string contains no offending
    // character. Digits are not letters here, unlike in CompteNombreLettresPourRA, which counts
    // them.
    struct Cas {
        char16_t const *texte;
        bool attendu;
    } const kCas[] = {{u"", false},    {u"chat", false}, {u"été", false}, {u"c-hat", true},
                      {u"a1", true},   {u"a b", true},   {u"ch?t", true},            {u"œuf", false}};
    for (auto const &c : kCas)
        EXPECT_EQ(PossedeCaractereNonAlphabetique(N(c.texte)), c.attendu) << to_string(N(c.texte));
}

TEST(EchappeChaineBrute, EngineMarkupKeptUnlessChevronsAsked)
{
    // An ampersand is escaped unless it already begins an entity, so "&#233;" is not escaped
    // twice. With the flag off, complete tags pass through, but a lone "<" is escaped, and a
    // chevron preceded by a backslash is escaped while the backslash is dropped. The control
    // character U+0007 is removed and quotation marks stay as they are.
    struct Cas {
        char16_t const *texte;
        bool chevrons;
        char16_t const *attendu;
    } const kCas[] = {
        {u"", false, u""},
        {u"a & b", false, u"a &amp; b"},
        {u"&eacute;&#233;", false, u"&eacute;&#233;"},
        {u"<i>mot</i>", false, u"<i>mot</i>"},
        {u"<i>mot</i>", true, u"&lt;i&gt;mot&lt;/i&gt;"},
        {u"\\<x\\>", false, u"&lt;x&gt;"},
        {u"a\u0007b", false, u"ab"},
        {u"\"cit\"", true, u"\"cit\""},
        {u"<", false, u"&lt;"},
    };
    for (auto const &c : kCas)
        EXPECT_EQ(EchappeChaineBrute(N(c.texte), c.chevrons), N(c.attendu)) << to_string(N(c.texte));
}

} // namespace

// ---- Phonetic classification of rhyme endings ----

namespace phono {

// A converter that knows a few characters of a notation: two vowels, a glide,
// two consonants, the syllable mark and a length mark; "?" is known but gives
// no description, which must count as unknown.
class ConvertisseurClasses : public dicophono::ConvertisseurPhonetique {
public:
    using ConvertisseurPhonetique::ConvertisseurPhonetique;
    // The return value says whether the character is known, and the description comes back through
    // the reference. The two are independent: "?" returns true with an empty pointer, so a caller
    // has to test both.
    bool DonneInfoSymbole(char16_t c, std::shared_ptr<dicophono::InfoPhoneme> &description) override
    {
        // Counted before the lookup, so unknown characters are included.
        ++appels;
        using I = dicophono::InfoPhoneme;
        int32_t type = 0;
        switch (c) {
        case u'a': case u'è': type = I::kVoyelle; break;
        case u'j': type = I::kSemiVoyelle; break;
        case u'r': case u't': type = I::kConsonne; break;
        case u'_': type = I::kMarqueSyllabe; break;
        case u'ː': type = I::kAutreMarque; break;
        // Clears the pointer explicitly, so that a description left from an earlier character
        // cannot be taken for this one.
        case u'?': description.reset(); return true;
        default: return false;
        }
        description = std::make_shared<I>(c, type, nbk::ChaineN(c), nbk::ChaineN(c), nbk::ChaineN());
        return true;
    }
    // The conversions hand the text back unchanged, as the tests below look only at how characters
    // are classified.
    nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    nbk::ChaineN ConvertitCaractereMaison(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    nbk::ChaineN ConvertitAPI(nbk::ChaineN const &t) override { return t; }
    nbk::ChaineN ConvertitMaison(nbk::ChaineN const &t) override { return t; }
    // Total of lookups since construction; it lets a test see how many characters a function
    // really examined.
    int appels = 0;
};

TEST(ClassementPhonetiqueRimes, VowelsAndSyllableMarksAsTheConverterClassifiesThem)
{
    // The vowel search goes on past consonants and unknown characters, so "xa" contains a vowel.
    // The syllable test looks at the first character: "_ta" passes, but "t_a" and "?_" do not,
    // although a mark follows.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool voyelle;
        bool commenceParSyllabe;
    } const kCas[] = {
        {"vowel alone", u"a", true, false},
        {"vowel after consonants", u"trè", true, false},
        {"consonants only", u"rt", false, false},
        {"glide is no vowel", u"j", false, false},
        {"length mark is no vowel", u"tː", false, false},
        {"starts with the syllable mark", u"_ta", true, true},
        {"syllable mark later", u"t_a", true, false},
        {"syllable mark alone", u"_", false, true},
        {"unknown characters", u"xyz", false, false},
        {"unknown then vowel", u"xa", true, false},
        {"known without description", u"?", false, false},
        {"no description, then the mark", u"?_", false, false},
        {"empty", u"", false, false},
    };
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurClasses convertisseur(contexte);
        EXPECT_EQ(ContientVoyellePhonetique(N(c.texte), &convertisseur), c.voyelle);
        EXPECT_EQ(CommenceParSyllabe(N(c.texte), &convertisseur), c.commenceParSyllabe);
        // Without a converter nothing is classified.
        EXPECT_FALSE(ContientVoyellePhonetique(N(c.texte), nullptr));
        EXPECT_FALSE(CommenceParSyllabe(N(c.texte), nullptr));
    }
    // The first character alone decides the syllable mark; the empty text asks
    // nothing.
    ConvertisseurClasses convertisseur(contexte);
    EXPECT_FALSE(CommenceParSyllabe(N(u""), &convertisseur));
    // The counter belongs to a converter created just for these checks, so it still stands at 0
    // after the empty text.
    EXPECT_EQ(convertisseur.appels, 0);
    EXPECT_FALSE(CommenceParSyllabe(N(u"t_a"), &convertisseur));
    // The count is cumulative: one lookup for the "t", and none for the mark that follows it.
    EXPECT_EQ(convertisseur.appels, 1);
}

} // namespace phono
