/*
 * Checks the search option keys and the functions that turn a table of options into automaton
 * flags, anagram counts and a dictionary type. The key list is an include file expanded through
 * the CLE macro, which each user defines just before the include and undefines after it. Most
 * tests fill a fresh table, call the conversion and compare the result with literal bits. The last
 * part reads constants during static initialisation and checks the copies later, from a test.
 */
#include "libparlance/constants/OptionsRechercheDico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

using rdico::TableOptionsRecherche;

TEST(OptionsRechercheDicoCles, EachKeyIsItsOwnNameAndUnique)
{
    std::set<std::u16string> vus;
// Turns each entry of the list into two checks: the constant's text is its own identifier, and no
// earlier entry had the same text.
#define CLE(nom)                                                                \
    EXPECT_EQ(rdico::nom, UniChaine(#nom, UniChaine::kCodageUTF8)) << #nom;   \
    EXPECT_TRUE(vus.insert(rdico::nom.Texte()).second) << #nom;
#include "libparlance/constants/OptionsRechercheDico.inc"
#undef CLE
    // A key added to the list or taken from it has to change this count too.
    EXPECT_EQ(vus.size(), 47u);
    // These two are read without the rdico prefix, so they must stay reachable from outside that
    // namespace.
    EXPECT_EQ(PhonetiqueProvientDeGenerateur.Texte(), u"PhonetiqueProvientDeGenerateur");
    EXPECT_EQ(RechercheApproximative.Texte(), u"RechercheApproximative");
}

TEST(OptionsRechercheDicoCles, DictionaryIdentifiersWildcardsAndGlossary)
{
    EXPECT_EQ(rdico::kIdentDicoQuorvelFR, nbk::ChaineN(u"FR"));
    EXPECT_EQ(rdico::kIdentDicoQuorvelAN, nbk::ChaineN(u"EN"));
    EXPECT_EQ(rdico::LanguePourIdentDico(nbk::ChaineN(u"FR")), eLangue::Francais);
    EXPECT_EQ(rdico::LanguePourIdentDico(nbk::ChaineN(u"EN")), eLangue::Anglais);
    // The match is exact: lower case, a longer text and the glossary's identifier are all refused.
    // "AN" is refused as well, because the English dictionary is identified by "EN" whatever its
    // constant is called.
    for (char16_t const *autre : {u"", u"fr", u"AN", u"FRA", u"C0286EBD-786C-402C-A7B7-9D7E9814D0F7"}) {
        SCOPED_TRACE(UniChaine(autre));
        EXPECT_EQ(rdico::LanguePourIdentDico(nbk::ChaineN(autre)), eLangue::Invalide);
    }
    EXPECT_EQ(rdico::kJokerEtoileDouble, nbk::ChaineN(u"**"));
    EXPECT_EQ(rdico::kIdentGlossaireParticulier, nbk::ChaineN(u"C0286EBD-786C-402C-A7B7-9D7E9814D0F7"));
    EXPECT_EQ(rdico::kVersionGlossaire134, nbk::ChaineN(u"1.3.4"));
    EXPECT_EQ(rdico::kVersionGlossaire15, nbk::ChaineN(u"1.5"));
}

// One key with its value, and the word expected from each of the two conversions.
struct CasBits {
    char const *nom;
    UniChaine const *cle;
    uint64_t valeur;
    uint32_t automate;
    uint32_t dicoPerso;
};

TEST(OptionsAutomateRecherche, EachKeyGivesItsBit)
{
    // The two conversions differ on three keys: RechercheParPrefixe gives 512 only in the first,
    // ModePrefixe gives 512 only in the second, and FFG gives 2048 only in the first. A value
    // counts as on when it is not zero, so 7 sets the same single bit as 1. The value 1 << 40
    // would be lost if it were narrowed to 32 bits before the test.
    CasBits const kCas[] = {
        {"ligature", &rdico::MalgrayLigature, 1, 1, 1},
        {"accent", &rdico::MalgrayAccent, 1, 2, 2},
        {"casse", &rdico::MalgrayCasse, 7, 4, 4},
        {"variante", &rdico::MalgrayVariante, 1, 8, 8},
        {"nonAlpha", &rdico::AccepteNonAlpha, 1, 128, 128},
        {"limiteTemps", &rdico::LimiteTemps, 1, 256, 256},
        {"prefixe", &rdico::RechercheParPrefixe, 1, 512, 0},
        {"modePrefixe", &rdico::ModePrefixe, 1, 0, 512},
        {"phrase", &rdico::AnalyseDePhrase, 1, 1024, 1024},
        {"ffg", &rdico::FFG, 1, 2048, 0},
        {"eteint", &rdico::MalgrayAccent, 0, 0, 0},
        {"grandeValeur", &rdico::MalgrayCasse, uint64_t(1) << 40, 4, 4},
        {"sansEffet", &rdico::MaxMotsATrouver, 5, 0, 0},
    };
    for (CasBits const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsRecherche options;
        options.Insere(*c.cle, c.valeur);
        EXPECT_EQ(rdico::OptionsAutomate(options), c.automate);
        EXPECT_EQ(rdico::OptionsAutomateDicoPerso(options), c.dicoPerso);
    }
    EXPECT_EQ(rdico::OptionsAutomate(TableOptionsRecherche()), 0u);
}

TEST(OptionsAutomateRecherche, AnagramCountsCutToSixBitsInTheirPlaces)
{
    TableOptionsRecherche options;
    // Each count has six bits, in the order of these five lines, at shifts 0, 6, 12, 18 and 24.
    // Only the low six bits are kept, so 64 leaves 0 and 70 leaves 6; an uncut 64 would spill into
    // the field above it.
    options.Insere(rdico::NbDeCaracteresAEnleverOptionnel, 1);
    options.Insere(rdico::NbDeCaracteresAAjouterObligatoire, 2);
    options.Insere(rdico::NbDeCaracteresAAjouterOptionnel, 63);
    options.Insere(rdico::NbDeConsonnesAAjouterObligatoire, 64); // cut to 0
    options.Insere(rdico::NbDeVoyellesAAjouterObligatoire, 70);  // cut to 6
    options.Insere(rdico::MalgrayAccent, 1);
    nbk::OptionRechercheAutomate const o = rdico::OptionsAutomatePlus(options);
    // The flags are kept apart from the counts: the accent key gives 2 here and leaves the
    // counters alone.
    EXPECT_EQ(o.drapeaux, 2u);
    EXPECT_EQ(o.compteurs, 1u | (2u << 6) | (63u << 12) | (0u << 18) | (6u << 24));
    // Five fields of six bits fill 30 bits, so the top two stay clear.
    EXPECT_EQ(o.compteurs >> 30, 0u);
    EXPECT_EQ(rdico::OptionsAutomatePlus(TableOptionsRecherche()).compteurs, 0u);
}

// The one-walk read must give what a search of each key gives, whatever the
// order the keys come in, with keys of the table it does not read before,
// between and after them (a prefix of a key, a key a prefix of another) and
// keys it reads that the table lacks.
TEST(LectureOptions, GivesEachKeysValueInTheCallersOrder)
{
    UniChaine const avant(u"A"), prefixe(u"Malgray"), apres(u"zzz"), plusLongue(u"MalgrayCasseX");
    // The keys are deliberately out of alphabetical order, with the last one, SlmtFormeCanonique,
    // in front. The values must come back in this order and not in that of the table.
    rdico::LectureOptions const lecture{&rdico::SlmtFormeCanonique, &rdico::MalgrayCasse, &rdico::AccepteNonAlpha,
                                        &prefixe, &rdico::NePasInclureLocutions, &rdico::MaxMotsATrouver,
                                        &rdico::MalgrayAccent};
    // Stops the test if the count is wrong, because the array that receives the values has exactly
    // seven places.
    ASSERT_EQ(lecture.Taille(), 7u);
    struct Cas {
        char const *nom;
        std::vector<std::pair<UniChaine const *, uint64_t>> table;
    };
    // The rows cover an empty table, all the keys, foreign keys mixed with a few wanted ones, and
    // the two ends: a table holding only the alphabetically last wanted key, then only the first.
    Cas const kCas[] = {
        {"vide", {}},
        {"tout", {{&rdico::SlmtFormeCanonique, 1}, {&rdico::MalgrayCasse, 2}, {&rdico::AccepteNonAlpha, 3},
                  {&prefixe, 4}, {&rdico::NePasInclureLocutions, 5}, {&rdico::MaxMotsATrouver, 6},
                  {&rdico::MalgrayAccent, uint64_t(1) << 40}}},
        {"autresCles", {{&avant, 9}, {&plusLongue, 8}, {&apres, 7}, {&rdico::MalgrayCasse, 2},
                        {&rdico::FFG, 1}, {&rdico::MaxMotsATrouver, 0}, {&rdico::MalgrayVariante, 5}}},
        {"seuleLaDerniere", {{&avant, 1}, {&rdico::SlmtFormeCanonique, 11}}},
        {"seuleLaPremiere", {{&rdico::AccepteNonAlpha, 12}, {&apres, 1}}},
    };
    // Must repeat the order given to the reader above, since the values are compared by position.
    UniChaine const *const cles[] = {&rdico::SlmtFormeCanonique, &rdico::MalgrayCasse, &rdico::AccepteNonAlpha,
                                     &prefixe, &rdico::NePasInclureLocutions, &rdico::MaxMotsATrouver,
                                     &rdico::MalgrayAccent};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsRecherche options;
        for (auto const &[cle, valeur] : c.table)
            options.Insere(*cle, valeur);
        uint64_t valeurs[7];
        // No row stores 99, so a place that the reader leaves unwritten shows up, even for a key
        // the table lacks.
        std::fill(std::begin(valeurs), std::end(valeurs), uint64_t(99));
        lecture.Lis(options, valeurs);
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(valeurs[i], options.ValeurPour(*cles[i])) << i;
    }
}

// With every key in the table, the bits and counts are those of each key alone.
TEST(OptionsAutomateRecherche, EveryKeyAtOnce)
{
    TableOptionsRecherche options;
// The same list is expanded with another meaning of CLE: here each key is switched on with the
// value 1.
#define CLE(nom) options.Insere(rdico::nom, 1);
#include "libparlance/constants/OptionsRechercheDico.inc"
#undef CLE
    // The bits add up to 3983 for the first conversion and 1935 for the second, which lacks the
    // 2048 of FFG.
    EXPECT_EQ(rdico::OptionsAutomate(options), 1u | 2 | 4 | 8 | 128 | 256 | 512 | 1024 | 2048);
    EXPECT_EQ(rdico::OptionsAutomateDicoPerso(options), 1u | 2 | 4 | 8 | 128 | 256 | 512 | 1024);
    EXPECT_EQ(rdico::OptionsAutomatePlus(options).compteurs, 1u | (1u << 6) | (1u << 12) | (1u << 18) | (1u << 24));
}

TEST(TypeDicoSelonOptions, FirstKeyOnInTheFixedOrderDecides)
{
    using rdico::eTypeDico;
    struct Cas {
        char const *nom;
        // In the rows with two keys the one that should lose is inserted first, so the order of
        // insertion cannot produce the expected answer.
        std::vector<UniChaine const *> cles;
        eTypeDico attendu;
    } const kCas[] = {
        {"aucune", {}, eTypeDico::kRechercheCorrecteur},
        {"avancee", {&rdico::RechercheAAvancee}, eTypeDico::kRechercheAvancee},
        {"avanceeAvantFrappe", {&rdico::RechercheALaFrappe, &rdico::RechercheAAvancee}, eTypeDico::kRechercheAvancee},
        {"frappeAvantDictionnaire", {&rdico::RechercheDictionnaire, &rdico::RechercheALaFrappe},
         eTypeDico::kRechercheALaFrappe},
        {"dictionnaireAvantCorrecteur", {&rdico::RechercheMultimot, &rdico::RechercheDictionnaire},
         eTypeDico::kRechercheDictionnaire},
        {"multimot", {&rdico::RechercheMultimot}, eTypeDico::kRechercheMultimot},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsRecherche options;
        for (UniChaine const *cle : c.cles)
            options.Insere(*cle, 1);
        EXPECT_EQ(rdico::TypeDicoSelonOptionsRechercheDico(options, eTypeDico::kRechercheCorrecteur), c.attendu);
    }
    // A key present with the value 0 does not count as on. The fallback differs from the one used
    // above, which shows that the argument itself comes back.
    TableOptionsRecherche eteinte;
    eteinte.Insere(rdico::RechercheAAvancee, 0);
    EXPECT_EQ(rdico::TypeDicoSelonOptionsRechercheDico(eteinte, eTypeDico::kRechercheMultimot),
              eTypeDico::kRechercheMultimot);
}

TEST(OptionsRechercheDicoCles, CheckBoxLabels)
{
    EXPECT_EQ(rdico::kEtiquetteCaseFlexions.Chaine(), "flexions");
    EXPECT_EQ(rdico::kEtiquetteCaseFlexions.Domaine(), "Ling");
    EXPECT_EQ(rdico::kEtiquetteCaseAvecEspaces.Contexte(), "Case à cocher dans la recherche avancée.");
    EXPECT_EQ(rdico::kEtiquetteCaseAccentsExacts.Contexte(), "");
}

} // namespace

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"

namespace {

// Read by this program's initialiser, once libparlance is loaded and before main.
struct LuAuChargementRecherche {
    // The texts are copied while static objects are being built. Reading the constants only inside
    // the test would pass even if they had been ready too late for this initialiser.
    std::u16string cle = rdico::AccepteNonAlpha.Texte();
    // This line and the next also need the tables from code to identifier to be ready, not just
    // the string constants.
    std::u16string critere = EnumCritereAIdentCritere(20).Texte();
    std::u16string domaine = EnumDomaineAIdentDomaine(42).Texte();
    std::u16string operateur = kOperateurEstInferieurOuEgal.Texte();
};
LuAuChargementRecherche const gLuRecherche;

TEST(OptionsRechercheDicoCles, BuiltBeforeAnotherUnitReadsThemAtLoad)
{
    EXPECT_EQ(gLuRecherche.cle, u"AccepteNonAlpha");
    EXPECT_EQ(gLuRecherche.critere, u"MotCompose");
    EXPECT_EQ(gLuRecherche.domaine, u"Textile");
    EXPECT_EQ(gLuRecherche.operateur, u"EstInferieurOuEgal");
}

} // namespace
