/*
 * Checks how two dictionary forms are ranked: the common order step by step, the anagram order,
 * the comparators that language modules supply, and the laws that sorting and heaps depend on.
 * Rows hold two texts with rules that set the fields of their forms; Classe then asks the
 * comparator in both directions and turns the two answers into a Rang. Language comparators come
 * from the global module registry at the first comparison, so ModulesCharges must have set the
 * registry before that, and it puts the former modules back afterwards.
 */
#include "libparlance/forms/CompareInfoFormeDico.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListePriorite.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/forms/FormeDicoEssai.h"

namespace {

using rdico::CompareInfoFormeDico;
using Forme = CompareInfoFormeDico::Forme;
using Regle = void (*)(FormeDicoEssai &);

// Egaux means that neither form ranks before the other, not that the forms are identical.
enum class Rang { APremier, BPremier, Egaux };

void Rien(FormeDicoEssai &) {}

// The comparator refers to the given context instead of owning one, so the context must outlive
// it.
CompareInfoFormeDico Comparateur(ContextePerso const &contexte, char16_t const *reference, bool anagrammes = false)
{
    return CompareInfoFormeDico(contexte, nbk::ChaineN(reference), {}, anagrammes);
}

// The answer of the comparator in both argument orders, which must agree.
Rang Classe(CompareInfoFormeDico const &cmp, Forme const &a, Forme const &b)
{
    bool const ab = cmp(a, b);
    bool const ba = cmp(b, a);
    // Not an ASSERT, which would need a function returning void. After a contradiction the row
    // goes on with APremier.
    EXPECT_FALSE(ab && ba) << "both forms rank before the other";
    return ab ? Rang::APremier : (ba ? Rang::BPremier : Rang::Egaux);
}

// A and B are the two forms of a row, and attendu is told from those places. The rules are plain
// function pointers, so the lambdas in the table cannot capture.
struct CasOrdre {
    char const *nom;
    char16_t const *reference;
    char16_t const *texteA;
    Regle regleA;
    char16_t const *texteB;
    Regle regleB;
    Rang attendu;
};

// One row per step of the common order, each pair tied on the earlier steps.
CasOrdre const kCasOrdreCommun[] = {
    {"motRetrogradeApres", u"chat", u"chat", [](FormeDicoEssai &f) { f.noMot = 165299; }, u"chien", Rien,
     Rang::BPremier},
    {"motRetrogradeAnglaisNormal", u"chat", u"chat",
     [](FormeDicoEssai &f) {
         // The same number that puts chat last in the row above has no effect on an English form.
         // Both forms are English, so the languages do not differ, and chat goes first as the
         // exact match.
         f.noMot = 165299;
         f.langue = eLangue::Anglais;
     },
     u"chien", [](FormeDicoEssai &f) { f.langue = eLangue::Anglais; }, Rang::APremier},
    {"rangTriPlusPetit", u"chat", u"chien", [](FormeDicoEssai &f) { f.rangTri = 1; }, u"zebu",
     [](FormeDicoEssai &f) { f.rangTri = 2; }, Rang::APremier},
    {"egalExact", u"Paris", u"paris", Rien, u"Paris", Rien, Rang::BPremier},
    {"casseAvantAccents", u"cote", u"côte", Rien, u"Cote", Rien, Rang::BPremier},
    {"accentsAvantRien", u"cote", u"coter", Rien, u"CÔTE", Rien, Rang::BPremier},
    {"ligature", u"oeuvre", u"œuvre", Rien, u"ouvre", Rien, Rang::APremier},
    {"apostropheTypographique", u"l'eau", u"l’eau", Rien, u"leau", Rien, Rang::APremier},
    {"contientMotEntier", u"terre", u"parterre", Rien, u"pomme de terre", Rien, Rang::BPremier},
    {"commencePar", u"terre", u"terreau", Rien, u"parterre", Rien, Rang::APremier},
    // Both contain or begin with the reference: the scores do not decide.
    {"deuxContenantsSuivantsDecident", u"terre", u"terreau", [](FormeDicoEssai &f) { f.freq = 1; },
     u"pomme de terre", [](FormeDicoEssai &f) { f.freq = 9; }, Rang::BPremier},
    {"tousLesJetons", u"pomme de terre", u"pomme", Rien, u"terre de pomme", Rien, Rang::BPremier},
    {"plusDeJetons", u"pomme de terre", u"pomme", Rien, u"pomme terre", Rien, Rang::BPremier},
    {"predicat4Apres", u"chat", u"abc", [](FormeDicoEssai &f) { f.p4 = true; }, u"abd", Rien, Rang::BPremier},
    {"censureApres", u"chat", u"abc", [](FormeDicoEssai &f) { f.aCensurer = true; }, u"abd", Rien,
     Rang::BPremier},
    {"predicat7Apres", u"chat", u"abc", [](FormeDicoEssai &f) { f.p7 = true; }, u"abd", Rien, Rang::BPremier},
    {"predicat6Avant", u"chat", u"abd", [](FormeDicoEssai &f) { f.p6 = true; }, u"abc", Rien, Rang::APremier},
    {"predicat3ApresPredicat1", u"chat", u"lit", [](FormeDicoEssai &f) { f.p3 = true; }, u"lit",
     [](FormeDicoEssai &f) { f.p1 = true; }, Rang::BPremier},
    {"predicat3ApresPredicat2", u"chat", u"lit", [](FormeDicoEssai &f) { f.p2 = true; }, u"lit",
     [](FormeDicoEssai &f) { f.p3 = true; }, Rang::APremier},
    // The rule applies both ways: it does not decide, the frequency does.
    {"predicat3DeuxSensFrequence", u"chat", u"lit",
     [](FormeDicoEssai &f) {
         // A form with p3 goes after one with p1 or p2. Here A must go after B because of B's p2,
         // and B after A because of A's p1, so the two cancel out and frequency 5 beats 1.
         f.p3 = f.p1 = true;
         f.freq = 1;
     },
     u"lit",
     [](FormeDicoEssai &f) {
         f.p3 = f.p2 = true;
         f.freq = 5;
     },
     Rang::BPremier},
    {"predicat3DeuxSensEgaux", u"chat", u"lit", [](FormeDicoEssai &f) { f.p3 = f.p1 = true; }, u"lit",
     [](FormeDicoEssai &f) { f.p3 = f.p2 = true; }, Rang::Egaux},
    {"frequencePlusHaute", u"chat", u"abd", [](FormeDicoEssai &f) { f.freq = 7; }, u"abc",
     [](FormeDicoEssai &f) { f.freq = 3; }, Rang::APremier},
    {"frequenceNegative", u"chat", u"abc", [](FormeDicoEssai &f) { f.freq = -2; }, u"abd", Rien, Rang::BPremier},
    {"predicat5DesDeuxCotes", u"chat", u"abd",
     [](FormeDicoEssai &f) {
         // When both forms have p5 the frequency is passed over: 7 against 3 would put A first,
         // yet the collation of abc before abd gives B.
         f.freq = 7;
         f.p5 = true;
     },
     u"abc",
     [](FormeDicoEssai &f) {
         f.freq = 3;
         f.p5 = true;
     },
     Rang::BPremier},
    {"predicat8Apres", u"chat", u"abc", [](FormeDicoEssai &f) { f.p8 = true; }, u"abd", Rien, Rang::BPremier},
    {"collationEnDernier", u"chat", u"abd", Rien, u"abc", Rien, Rang::BPremier},
    {"toutEgal", u"chat", u"abc", Rien, u"abc", Rien, Rang::Egaux},
    // Different languages: the common order, not the text's language.
    {"languesDifferentes", u"chat", u"abd", [](FormeDicoEssai &f) { f.freq = 2; }, u"abc",
     [](FormeDicoEssai &f) { f.langue = eLangue::Anglais; }, Rang::APremier},
};

class CompareInfoFormeDicoTest : public ::testing::TestWithParam<CasOrdre> {
protected:
    fixture::ContextePersoFake contexte;
};

TEST_P(CompareInfoFormeDicoTest, CommonOrderStep)
{
    CasOrdre const &c = GetParam();
    CompareInfoFormeDico const cmp = Comparateur(contexte, c.reference);
    Forme const a = FormeEssai(c.texteA, c.regleA);
    Forme const b = FormeEssai(c.texteB, c.regleB);
    EXPECT_EQ(Classe(cmp, a, b), c.attendu);
    // Sorting needs a form not to rank before itself, whatever fields the row sets.
    EXPECT_FALSE(cmp(a, a));
}

// The row's nom becomes part of the test name, so it must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(CompareInfoFormeDico, CompareInfoFormeDicoTest, ::testing::ValuesIn(kCasOrdreCommun),
                         [](auto const &i) { return std::string(i.param.nom); });

// A comparator keeps what it read of each text for its reference: every row
// of the common order, compared again and in both directions by one
// comparator, then by a comparator that takes another reference by
// assignment, answers as a fresh one does.
TEST(CompareInfoFormeDicoMemoire, RepeatedComparisonsAndANewReferenceAnswerAsAFreshComparator)
{
    fixture::ContextePersoFake contexte;
    CompareInfoFormeDico const pourTous = Comparateur(contexte, u"terre");
    for (CasOrdre const &c : kCasOrdreCommun) {
        CompareInfoFormeDico cmp = Comparateur(contexte, c.reference);
        Forme const a = FormeEssai(c.texteA, c.regleA);
        Forme const b = FormeEssai(c.texteB, c.regleB);
        // The first round may fill what the comparator keeps; the next two must then answer the
        // same from it.
        for (int tour = 0; tour < 3; ++tour)
            EXPECT_EQ(Classe(cmp, a, b), c.attendu) << c.nom << " tour " << tour;

        // The same texts ranked first for another reference, then the row's own
        // reference taken by assignment.
        CompareInfoFormeDico autre = pourTous;
        (void)autre(a, b);
        // autre has just read both texts against terre. For a row such as the one about cote,
        // keeping that would rank them by the wrong reference.
        autre = Comparateur(contexte, c.reference);
        EXPECT_EQ(Classe(autre, a, b), c.attendu) << c.nom << " après affectation";
    }
}

// Sets a preferred category on the fixed reference chat; 0 stands for no preference.
struct ComparateurCategorie : CompareInfoFormeDico {
    ComparateurCategorie(ContextePerso const &c, int categorie) : CompareInfoFormeDico(c, nbk::ChaineN(u"chat"), {}, false)
    {
        MetsCategoriePreferee(categorie);
    }
};

TEST(CompareInfoFormeDicoCategorie, PreferredCategoryFirstOnlyWhenSet)
{
    fixture::ContextePersoFake contexte;
    // abd has the preferred category but collates after abc, so the answer shows which step
    // decided: category 3 gives abd, category 0 leaves it to the collation and gives abc.
    Forme const nom = FormeEssai(u"abd", [](FormeDicoEssai &f) { f.noCateg = 3; });
    Forme const verbe = FormeEssai(u"abc", [](FormeDicoEssai &f) { f.noCateg = 5; });
    EXPECT_EQ(Classe(ComparateurCategorie(contexte, 3), nom, verbe), Rang::APremier);
    EXPECT_EQ(Classe(ComparateurCategorie(contexte, 0), nom, verbe), Rang::BPremier);
    // A copy keeps the preferred category.
    ComparateurCategorie const original(contexte, 3);
    // Copies into the base type, so the category must be held there and not in the derived helper.
    CompareInfoFormeDico const copie(original);
    EXPECT_EQ(copie.DonneCategoriePreferee(), 3);
    EXPECT_EQ(Classe(copie, nom, verbe), Rang::APremier);
}

// The first key is the distance in length from the reference's six letters: fedcba at 0 beats
// abcde at 1 in spite of frequency 0 against 9. At equal distance the shorter text wins, so abcde
// beats abcdefg; then come the higher frequency and the collation.
TEST(CompareInfoFormeDicoAnagrammes, DistanceThenLengthThenFrequencyThenCollation)
{
    fixture::ContextePersoFake contexte;
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"abcdef", true);
    struct Cas {
        char const *nom;
        char16_t const *a;
        int freqA;
        char16_t const *b;
        int freqB;
        Rang attendu;
    } const kCas[] = {
        {"memeLongueurAvantPlusCourt", u"fedcba", 0, u"abcde", 9, Rang::APremier},
        {"memeLongueurAvantPlusLong", u"fedcba", 0, u"abcdefg", 9, Rang::APremier},
        {"plusCourtAvantPlusLong", u"abcdefg", 9, u"abcde", 0, Rang::BPremier},
        {"frequence", u"abcdeg", 1, u"abcdeh", 4, Rang::BPremier},
        {"collation", u"abcdeh", 1, u"abcdeg", 1, Rang::BPremier},
        {"egaux", u"abcdeg", 1, u"abcdeg", 1, Rang::Egaux},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        int const fa = c.freqA, fb = c.freqB;
        Forme const a = FormeEssai(c.a, [fa](FormeDicoEssai &f) { f.freq = fa; });
        Forme const b = FormeEssai(c.b, [fb](FormeDicoEssai &f) { f.freq = fb; });
        EXPECT_EQ(Classe(cmp, a, b), c.attendu);
    }
    // The common order takes no part: a demoted word with a better length wins.
    Forme const retrograde = FormeEssai(u"fedcba", [](FormeDicoEssai &f) { f.noMot = 165299; });
    EXPECT_TRUE(cmp(retrograde, FormeEssai(u"abcde")));
}

// The result has one entry per token, in the order of the tokens and not of the text: pomme, de,
// terre in "terre de pomme" give 9, 6, 0. Whole words are matched without regard to case or
// accents, and a place found once is not given again, so a third la in "la LA" gets kPasTrouve.
TEST(CompareInfoFormeDicoJetons, PositionsOfTheTokens)
{
    struct Cas {
        char const *nom;
        std::vector<char16_t const *> jetons;
        char16_t const *texte;
        std::vector<uint64_t> positions;
    } const kCas[] = {
        {"dansLOrdre", {u"pomme", u"de", u"terre"}, u"terre de pomme", {9, 6, 0}},
        {"absent", {u"pomme", u"de"}, u"pomme", {0, CompareInfoFormeDico::kPasTrouve}},
        {"motEntierSeulement", {u"terre"}, u"parterre terreau", {CompareInfoFormeDico::kPasTrouve}},
        {"repeteUnePlaceChacun", {u"la", u"la", u"la"}, u"la LA", {0, 3, CompareInfoFormeDico::kPasTrouve}},
        {"optionsLarges", {u"ete"}, u"l'Été", {2}},
        {"texteVide", {u"a"}, u"", {CompareInfoFormeDico::kPasTrouve}},
        {"aucunJeton", {}, u"abc", {}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ListeC<nbk::ChaineN> jetons;
        for (char16_t const *j : c.jetons)
            jetons.Ajoute(nbk::ChaineN(j));
        auto const resultat = CompareInfoFormeDico::PositionsJetonsDansTexte(jetons, nbk::ChaineN(c.texte));
        std::vector<uint64_t> positions;
        for (auto const &p : resultat) {
            positions.push_back(p.position);
            EXPECT_FALSE(p.debutMotSeulement);
        }
        EXPECT_EQ(positions, c.positions);
    }
}

// ---- Language comparators ----

// A module comparator that ranks by reverse collation and counts its calls.
struct ComparateurInverse : CompareInfoFormeDico {
    ComparateurInverse(ContextePerso const &c, int *appels) : CompareInfoFormeDico(c), appels(appels) {}
    bool operator()(Forme const &a, Forme const &b) const override
    {
        // Counted through a pointer because the operator is const, and so that clones add to the
        // same counter.
        ++*appels;
        // The operands are swapped, so abd ranks before abc, the opposite of the common order's
        // collation.
        return b->DonneChaine().Prete() < a->DonneChaine().Prete();
    }
    // Copies under its own type. A copy made as the base would lose the reverse order.
    std::shared_ptr<CompareInfoFormeDico> Clone() const override
    {
        return std::make_shared<ComparateurInverse>(*this);
    }
    int *appels;
};

class ModuleAvecComparateur : public fixture::ModuleFake {
public:
    MOCK_METHOD(std::shared_ptr<CompareInfoFormeDico>, CreeComparateurInfoFormeDico,
                (ContextePerso const &, CompareInfoFormeDico const &), (override));
};

// Registers modules as loaded for the life of the object.
class ModulesCharges {
public:
    // The registry is global, so its former list is kept and replaced as a whole. The modules are
    // not owned and must outlive this object; where tests register some, these are members of the
    // fixture while this object is a local.
    explicit ModulesCharges(std::vector<LibparlanceAbs *> modules)
    {
        auto &charges = DonneRegistreModulesDeLangue()->modules;
        avant = charges;
        charges = std::move(modules);
    }
    // Not copyable, since a second object would restore the saved list a second time, possibly
    // over a later one.
    ModulesCharges(ModulesCharges const &) = delete;
    ModulesCharges &operator=(ModulesCharges const &) = delete;
    ~ModulesCharges() { DonneRegistreModulesDeLangue()->modules = avant; }

private:
    std::vector<LibparlanceAbs *> avant;
};

class CompareInfoFormeDicoLangues : public ::testing::Test {
protected:
    // Default actions, so a test can add an EXPECT_CALL for a count and still get these answers.
    // The French module supplies the reverse order, the English one a null comparator.
    void SetUp() override
    {
        using ::testing::_;
        using ::testing::Return;
        ON_CALL(francais, DonneLangue()).WillByDefault(Return(eLangue::Francais));
        ON_CALL(anglais, DonneLangue()).WillByDefault(Return(eLangue::Anglais));
        ON_CALL(francais, CreeComparateurInfoFormeDico(_, _)).WillByDefault([this](ContextePerso const &c, CompareInfoFormeDico const &) {
            return std::make_shared<ComparateurInverse>(c, &appelsFrancais);
        });
        ON_CALL(anglais, CreeComparateurInfoFormeDico(_, _)).WillByDefault(Return(nullptr));
    }

    fixture::ContextePersoFake contexte;
    ::testing::NiceMock<ModuleAvecComparateur> francais;
    ::testing::NiceMock<ModuleAvecComparateur> anglais;
    int appelsFrancais = 0;
    // In both languages the common order puts abc first and the reverse order abd, so the result
    // tells which comparator answered.
    Forme const frA = FormeEssai(u"abc");
    Forme const frB = FormeEssai(u"abd");
    Forme const enA = FormeEssai(u"abc", [](FormeDicoEssai &f) { f.langue = eLangue::Anglais; });
    Forme const enB = FormeEssai(u"abd", [](FormeDicoEssai &f) { f.langue = eLangue::Anglais; });
};

TEST_F(CompareInfoFormeDicoLangues, SameLanguageAsksItsComparatorOthersTheCommonOrder)
{
    ModulesCharges charges({&francais, &anglais});
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"chat");
    using ::testing::_;
    using ::testing::Ref;
    // Set before the first comparison, which is when the modules are asked. Ref requires the very
    // comparator in use, not a copy of it.
    EXPECT_CALL(francais, CreeComparateurInfoFormeDico(Ref(contexte), Ref(cmp))).Times(1);
    EXPECT_CALL(anglais, CreeComparateurInfoFormeDico(Ref(contexte), Ref(cmp))).Times(1);

    EXPECT_EQ(Classe(cmp, frA, frB), Rang::BPremier); // the module's reverse order
    // Two calls, because Classe compares in both directions.
    EXPECT_EQ(appelsFrancais, 2);
    EXPECT_EQ(Classe(cmp, enA, enB), Rang::APremier); // no English comparator: common order
    EXPECT_EQ(Classe(cmp, frA, enB), Rang::APremier); // languages differ: common order
    // Still 2: neither the English pair nor the mixed pair went through the French comparator.
    EXPECT_EQ(appelsFrancais, 2);
    // Applies the common order even to two French forms, hence abc before abd.
    EXPECT_TRUE(cmp.CompareLangueDifferente(frA, frB));
    // The null answer of the English module is stored as an entry too.
    EXPECT_EQ(cmp.DonneComparateursLangues().Taille(), 2u);
}

TEST_F(CompareInfoFormeDicoLangues, ModulesAskedOnceEvenWhenTheyGiveNothing)
{
    ModulesCharges charges({&anglais});
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"chat");
    using ::testing::_;
    EXPECT_CALL(anglais, CreeComparateurInfoFormeDico(_, _)).Times(1);
    // Six comparisons, yet one question: the null answer is remembered, and the French pair, whose
    // language has no module here, does not set off another.
    for (int i = 0; i < 3; ++i) {
        (void)cmp(enA, enB);
        (void)cmp(frA, frB);
    }
}

TEST_F(CompareInfoFormeDicoLangues, CopyClonesTheLanguageComparators)
{
    ModulesCharges charges({&francais});
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"chat");
    (void)cmp(frA, frB);
    CompareInfoFormeDico const copie(cmp);
    auto const *original = cmp.DonneComparateursLangues().DonneValeur(eLangue::Francais);
    auto const *clone = copie.DonneComparateursLangues().DonneValeur(eLangue::Francais);
    ASSERT_TRUE(original && *original && clone && *clone);
    // The clone is another object of the same type, so the copy does not depend on the original's
    // comparator.
    EXPECT_NE(original->get(), clone->get());
    EXPECT_TRUE(dynamic_cast<ComparateurInverse const *>(clone->get()));
    // The copy does not ask the modules again.
    using ::testing::_;
    EXPECT_CALL(francais, CreeComparateurInfoFormeDico(_, _)).Times(0);
    EXPECT_EQ(Classe(copie, frA, frB), Rang::BPremier);
    auto const viaClone = cmp.Clone();
    EXPECT_EQ(Classe(*viaClone, frA, frB), Rang::BPremier);
}

// The language comparators were made for the old reference: an assignment drops
// them, and the next comparison asks the modules again, for the new reference.
TEST_F(CompareInfoFormeDicoLangues, AssignmentDropsTheLanguageComparators)
{
    ModulesCharges charges({&francais});
    CompareInfoFormeDico cmp = Comparateur(contexte, u"chat");
    (void)cmp(frA, frB);
    // One entry must exist first, or an empty list after the assignment would prove nothing.
    ASSERT_EQ(cmp.DonneComparateursLangues().Taille(), 1u);

    fixture::ContextePersoFake autreContexte;
    CompareInfoFormeDico const autre(autreContexte, nbk::ChaineN(u"chien"), {}, true);
    cmp = autre;
    EXPECT_TRUE(cmp.DonneComparateursLangues().EstVide());
    EXPECT_EQ(cmp.DonneReference(), nbk::ChaineN(u"chien"));
    EXPECT_TRUE(cmp.EstModeAnagrammes());
    // The context is not assigned: cmp keeps the one it was built with, although autre has
    // another.
    EXPECT_EQ(&cmp.DonneContextePerso(), &contexte);

    // Turns the anagram mode off again, with the same reference, before the forms are compared.
    CompareInfoFormeDico const mot(contexte, nbk::ChaineN(u"chien"), {}, false);
    cmp = mot;
    std::vector<nbk::ChaineN> references;
    using ::testing::_;
    EXPECT_CALL(francais, CreeComparateurInfoFormeDico(_, _))
        .WillOnce([&](ContextePerso const &c, CompareInfoFormeDico const &parent) {
            // Noted while the factory runs, to show that the module sees chien and not the former
            // chat.
            references.push_back(parent.DonneReference());
            return std::make_shared<ComparateurInverse>(c, &appelsFrancais);
        });
    (void)cmp(frA, frB);
    EXPECT_EQ(references, std::vector<nbk::ChaineN>{nbk::ChaineN(u"chien")});

    // Assigning a comparator to itself changes nothing.
    auto &meme = cmp;
    cmp = meme;
    EXPECT_EQ(cmp.DonneComparateursLangues().Taille(), 1u);
}

// An empty form is a caller's mistake: a debug build stops on it, every other
// build refuses it with an exception (never a null dereference).
TEST(CompareInfoFormeDicoDeathTest, EmptyFormIsRefused)
{
    // Runs the death tests by starting the test program anew instead of continuing from a fork,
    // which suits a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fixture::ContextePersoFake contexte;
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"chat");
    Forme const vide;
    Forme const forme = FormeEssai(u"chat");
#ifdef NDEBUG
    // The empty form is tried in both places, as a check on the first argument alone would miss
    // the second.
    EXPECT_THROW((void)cmp(vide, forme), nbk::exceptions::PointeurInvalide);
    EXPECT_THROW((void)cmp(forme, vide), nbk::exceptions::PointeurInvalide);
    EXPECT_THROW((void)cmp.ComparePourAnagrammes(forme, vide), nbk::exceptions::PointeurInvalide);
    EXPECT_THROW((void)cmp.CompareLangueDifferente(vide, vide), nbk::exceptions::PointeurInvalide);
#else
    EXPECT_DEATH((void)cmp(vide, forme), "two forms");
    EXPECT_DEATH((void)cmp(forme, vide), "two forms");
    EXPECT_DEATH((void)cmp.ComparePourAnagrammes(forme, vide), "two forms");
    EXPECT_DEATH((void)cmp.CompareLangueDifferente(vide, vide), "two forms");
#endif
}

// ---- The order as a whole ----

// Forms drawn from small pools, so that every step meets ties and differences:
// texts equal to the reference under each level, containing it, beginning with
// it, holding some of its tokens, unrelated texts and repeated texts.
std::vector<Forme> FormesGenerees(std::mt19937 &alea, int nombre)
{
    // Sixteen texts, so a draw of 48 forms is bound to repeat some of them.
    static char16_t const *const kTextes[] = {
        u"pomme de terre", u"Pomme de terre", u"pomme de terré", u"pomme’de terre", u"pomme de terre cuite",
        u"la pomme de terre", u"terre de pomme", u"pomme", u"terre", u"pomme terre", u"de", u"patate",
        u"tubercule", u"abc", u"Abc", u"lit",
    };
    // Gives 0 to n - 1 from the raw generator output, which the standard fixes, so a seed gives
    // the same draws on each platform. The draws follow one another: adding or moving one changes
    // the forms after it.
    auto tirage = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    std::vector<Forme> formes;
    for (int i = 0; i < nombre; ++i) {
        auto f = std::make_shared<FormeDicoEssai>();
        f->texte = nbk::ChaineN(kTextes[tirage(std::size(kTextes))]);
        // One draw in eight, on average, gives the demoted number; the others give 1 to 3, so
        // equal word numbers are common too.
        f->noMot = tirage(8) == 0 ? CompareInfoFormeDico::kNoMotRetrograde : 1 + tirage(3);
        f->langue = tirage(4) == 0 ? eLangue::Anglais : eLangue::Francais;
        f->rangTri = static_cast<unsigned char>(tirage(6) == 0 ? 1 : 0);
        f->noCateg = static_cast<unsigned int>(tirage(3));
        // Ranges from -1 to 2, so negative and equal frequencies both turn up.
        f->freq = tirage(4) - 1;
        f->p1 = tirage(3) == 0;
        f->p2 = tirage(3) == 0;
        f->p3 = tirage(2) == 0;
        f->p4 = tirage(5) == 0;
        f->p5 = tirage(2) == 0;
        f->p6 = tirage(5) == 0;
        f->p7 = tirage(5) == 0;
        f->p8 = tirage(4) == 0;
        f->aCensurer = tirage(6) == 0;
        formes.push_back(std::move(f));
    }
    return formes;
}

// Irreflexive, asymmetric, transitive, and incomparability transitive: what
// sorting and heaps need.
void VerifieOrdreFaibleStrict(CompareInfoFormeDico const &cmp, std::vector<Forme> const &formes)
{
    std::size_t const n = formes.size();
    // avant[i][j] holds whether form i ranks before form j. With 48 forms this takes 2304
    // comparisons once, and the 110592 triples below read the table.
    std::vector<std::vector<char>> avant(n, std::vector<char>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            avant[i][j] = cmp(formes[i], formes[j]);
    auto nom = [&](std::size_t i) {
        auto const &f = static_cast<FormeDicoEssai const &>(*formes[i]);
        return std::to_string(i) + ":" + UniChaine{f.texte.Prete()}.PreteUTF8();
    };
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_FALSE(avant[i][i]) << nom(i);
        for (std::size_t j = 0; j < n; ++j) {
            ASSERT_FALSE(avant[i][j] && avant[j][i]) << nom(i) << " / " << nom(j);
            for (std::size_t k = 0; k < n; ++k) {
                if (avant[i][j] && avant[j][k]) {
                    ASSERT_TRUE(avant[i][k]) << nom(i) << " < " << nom(j) << " < " << nom(k);
                }
                // Two forms are tied when neither ranks first. If i ties with j and j with k while
                // i ranks before k, the result of a sort could depend on the starting order.
                bool const ijEgaux = !avant[i][j] && !avant[j][i];
                bool const jkEgaux = !avant[j][k] && !avant[k][j];
                if (ijEgaux && jkEgaux) {
                    ASSERT_TRUE(!avant[i][k] && !avant[k][i]) << nom(i) << " ~ " << nom(j) << " ~ " << nom(k);
                }
            }
        }
    }
}

TEST(CompareInfoFormeDicoPropriete, StrictWeakOrderingOverGeneratedForms)
{
    fixture::ContextePersoFake contexte;
    // Empties the registry, so pairs in the same language also use the common order.
    ModulesCharges aucun({});
    // A fixed seed repeats the same forms from run to run; the generator goes on through the
    // loops, so each try draws afresh.
    std::mt19937 alea(2811);
    for (char16_t const *reference : {u"pomme de terre", u"Pomme", u"abc"}) {
        for (int essai = 0; essai < 4; ++essai) {
            SCOPED_TRACE(essai);
            std::vector<Forme> formes = FormesGenerees(alea, 48);
            VerifieOrdreFaibleStrict(Comparateur(contexte, reference), formes);
            // 1 is among the categories 0 to 2 that are drawn, so the preferred category can meet
            // forms with and without it.
            VerifieOrdreFaibleStrict(ComparateurCategorie(contexte, 1), formes);
            VerifieOrdreFaibleStrict(Comparateur(contexte, reference, true), formes);
        }
    }
}

// The bounded list keeps the same forms as a full sort would put first.
TEST(CompareInfoFormeDicoPropriete, BoundedListKeepsTheBestOfTheSort)
{
    fixture::ContextePersoFake contexte;
    ModulesCharges aucun({});
    std::mt19937 alea(7);
    CompareInfoFormeDico const cmp = Comparateur(contexte, u"pomme de terre");
    std::vector<Forme> formes = FormesGenerees(alea, 200);
    nbk::ListePriorite<Forme, CompareInfoFormeDico> liste(cmp);
    // At most ten forms are kept, so a new one is weighed against those held so far and not
    // against all 200.
    for (Forme const &f : formes)
        liste.AjouteBorne(f, 10);
    // Comes after the list has been filled, since sorting first would hand it the best forms at
    // the start and test little.
    std::stable_sort(formes.begin(), formes.end(), cmp);
    auto const gardees = liste.VideDuMeilleurAuPire();
    ASSERT_EQ(gardees.Taille(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Same rank as the sorted form at that place (ties may hold other forms).
        EXPECT_FALSE(cmp(gardees[i], formes[i]));
        EXPECT_FALSE(cmp(formes[i], gardees[i]));
    }
}

} // namespace
