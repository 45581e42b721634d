/*
 * Checks what word results work out from their data: affixes cut and joined, letter counts,
 * emptiness, equivalence, keyword scores, fitness for discoveries and games, and the language and
 * clone of an ambiguous result. MotDico answers the dictionary's questions from plain fields, so a
 * test builds a word, often with Mot, sets one property and sees which rule reacts. The tests
 * share no state; within one, the same word is often changed step by step, so the order of its
 * checks matters.
 */
#include "libparlance/lexical/MotResultat.h"

#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using testing::Return;

// A dictionary word whose module properties the test sets.
class MotDico : public fixture::MotResultatImplNeutre {
public:
    using fixture::MotResultatImplNeutre::MotResultatImplNeutre;
    // Each of these answers comes from a field below, so a test can change one property at a time
    // without a real dictionary.
    eLangue DonneLangue() const override { return langue; }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    bool EstPresumay() const override { return presume; }
    bool VientDeDicoPerso() const override { return perso; }
    bool EstCensurable() const override { return censurable; }
    bool EstAbrev() const override { return abreviation; }
    bool EstLocution() const override { return locution; }
    // Goes by the category number alone, ignores the flag and answers false for null, so two words
    // of one number count as one category.
    bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const override
    {
        return autre && autre->NoCateg() == noCateg;
    }
    void MetsFormeCanonique(UniChaine f) { formeCanonique = std::move(f); }
    void MetsMasque(uint32_t m) { masqueFormat = m; }

    eLangue langue = eLangue::Francais;
    int32_t frequence = 0;
    bool presume = false;
    bool perso = false;
    bool censurable = false;
    bool abreviation = false;
    bool locution = false;
};

// Gives noMot as both numbers of the word, so it represents itself; with 0 the word counts as
// unnumbered and is compared by spelling.
MotDico Mot(char16_t const *texte, int32_t noMot, int32_t noCateg = 1, char16_t const *ident = u"FR")
{
    return MotDico(noMot, noMot, UniChaine(texte), noCateg, UniChaine(), UniChaine(), kMotResNormal,
                   nbk::ChaineN(ident), nullptr);
}

TEST(MotResultatImplFormes, ElidedPrefixIsCutAndJoinedAgain)
{
    // The 2 is the length of the prefix: it cuts "l'avion" after the apostrophe, and joining the
    // parts must give the text back unchanged.
    MotDico const m(UniChaine(u"l'avion"), u"", u"n.m.", u"nm", 3, {}, 2, 0, 0, 0, 0, 7, 12, 12, kMotResNormal,
                    nbk::ChaineN(u"FR"), nullptr);
    EXPECT_EQ(m.Prefixe().Texte(), u"l'");
    EXPECT_EQ(m.ChaineMotSansAffixes().Texte(), u"avion");
    EXPECT_EQ(m.ChaineMot().Texte(), u"l'avion");
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.DonneIdMot(), IdMot(nbk::ChaineN(u"FR"), 12));
}

TEST(MotResultatImplFormes, HtmlFormJoinsHyphenatedAffixes)
{
    // U+2060 is the word joiner, which forbids a line break at its place. It stands between a
    // hyphenated affix and the word, after the hyphen of "ex-" and before that of "-moi"; an
    // elided prefix gets none.
    struct Cas {
        char const *nom;
        char16_t const *entier;
        int prefixe, suffixe;
        char16_t const *canonique;
        char16_t const *attendu;
    } const cas[] = {
        {"PrefixeTrait", u"ex-ministre", 3, 0, u"ministre", u"ex-\u2060ministre"},
        {"PrefixeElide", u"l'avion", 2, 0, u"avion", u"l'avion"},
        {"SuffixeTrait", u"dis-moi", 0, 4, u"dis", u"dis\u2060-moi"},
        {"SansAffixe", u"chat", 0, 0, u"chat", u"chat"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MotDico m(UniChaine(c.entier), u"", u"", u"", 0, {}, c.prefixe, c.suffixe, 0, 0, 0, 0, 1, 1, kMotResNormal,
                  nbk::ChaineN(), nullptr);
        m.MetsFormeCanonique(UniChaine(c.canonique));
        EXPECT_EQ(m.FormeCanoniqueHTML().Texte(), c.attendu);
    }
}

TEST(MotResultatImplFormes, NumberOfLettersWithAndWithoutAffixes)
{
    // For "dis-moi", 7 characters less the hyphen give 6, and without the suffix of 4 the 3 of
    // "dis" remain; "cœur" has 4 characters but 5 letters, as œ counts as o and e.
    struct Cas {
        char const *nom;
        char16_t const *entier;
        int prefixe, suffixe;
        uint64_t avec, sans;
    } const cas[] = {
        // The apostrophe and the hyphen are no letters; the elided article is one.
        {"PrefixeElide", u"l'avion", 2, 0, 6, 5},
        {"SuffixeTrait", u"dis-moi", 0, 4, 6, 3},
        // A ligature counts as the letters it joins, a digit as a letter.
        {"Ligature", u"cœur", 0, 0, 5, 5},
        {"Chiffres", u"A380", 0, 0, 4, 4},
        {"Vide", u"", 0, 0, 0, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MotDico const m(UniChaine(c.entier), u"", u"", u"", 0, {}, c.prefixe, c.suffixe, 0, 0, 0, 0, 1, 1,
                        kMotResNormal, nbk::ChaineN(), nullptr);
        EXPECT_EQ(m.NombreDeLettres(true), c.avec);
        EXPECT_EQ(m.NombreDeLettres(false), c.sans);
    }
}

TEST(MotResultatImplVide, OnlyAWordNumberIsNotEmptyAndVideEmptiesIt)
{
    // The result has no spelling at all and still is not empty, so an empty spelling does not
    // prove that a result is empty.
    MotDico m(0, 5, UniChaine(), 0, UniChaine(), UniChaine(), kMotResJoker, nbk::ChaineN(u"FR"), nullptr);
    EXPECT_FALSE(m.EstVide());
    m.MetsDebut(3);
    m.Vide();
    EXPECT_TRUE(m.EstVide());
    EXPECT_EQ(m.NoInsertion(), -1);
    EXPECT_EQ(m.DonneTypeMot(), kMotResNormal);
    EXPECT_TRUE(m.IdentDico().EstVide());
    EXPECT_EQ(m.DonneDebut(), 3) << "the position in the text stays";
}

TEST(MotResultatImplEquivalence, WithAndWithoutWordNumbers)
{
    // With number 0 the words are told apart by spelling; with number 4 below, "porte" and
    // "portes" are one word, since the number, dictionary and category agree.
    MotDico const a = Mot(u"porte", 0), b = Mot(u"porte", 0), c = Mot(u"Porte", 0);
    EXPECT_TRUE(a.MotEquivalent(&b));
    EXPECT_FALSE(a.MotEquivalent(&c)) << "spellings are compared exactly";
    EXPECT_FALSE(a.MotEquivalent(nullptr));
    MotDico const n1 = Mot(u"porte", 4, 1), n2 = Mot(u"portes", 4, 1), n3 = Mot(u"porte", 4, 2),
                  n4 = Mot(u"porte", 4, 1, u"EN");
    EXPECT_TRUE(n1.MotEquivalent(&n2)) << "same number, dictionary and category";
    EXPECT_FALSE(n1.MotEquivalent(&n3));
    EXPECT_FALSE(n1.MotEquivalent(&n4));
    EXPECT_TRUE(InterfaceRovavo::MotsSontEquivalents(&n1, &n2));
    // The static form takes a null first word, on which a method could not be called, and answers
    // false.
    EXPECT_FALSE(InterfaceRovavo::MotsSontEquivalents(nullptr, &n2));
}

TEST(MotResultatImplEquivalence, IdentityByNumberOrSpelling)
{
    MotDico const numerote = Mot(u"chat", 9, 2);
    // For a numbered word the spelling is ignored: "x" passes because 9, 2 and FR agree.
    EXPECT_TRUE(numerote.MotIdentique(UniChaine(u"x"), UniChaine(), 9, 2, nbk::ChaineN(u"FR")));
    EXPECT_FALSE(numerote.MotIdentique(UniChaine(u"chat"), UniChaine(), 9, 3, nbk::ChaineN(u"FR")));
    EXPECT_FALSE(numerote.MotIdentique(UniChaine(u"chat"), UniChaine(), 9, 2, nbk::ChaineN(u"EN")));
    MotDico const libre = Mot(u"chat", 0);
    // The empty dictionary and category 0 differ from the word's own FR and 1; without a number
    // they do not prevent a match.
    EXPECT_TRUE(libre.MotIdentique(UniChaine(u"chat"), UniChaine(), 0, 0, nbk::ChaineN()));
    EXPECT_FALSE(libre.MotIdentique(UniChaine(u"chat"), UniChaine(), 9, 0, nbk::ChaineN()))
        << "a word without number is never a numbered one";
}

TEST(MotResultatImplPertinence, ScoreOfAKeyword)
{
    MotDico m = Mot(u"navire", 3);
    m.MetsFormeCanonique(UniChaine(u"navire"));
    EXPECT_EQ(m.DonneScorePertinence(1, 1000), 0.0) << "seen once";
    EXPECT_EQ(m.DonneScorePertinence(5, 1000), 0.0) << "no frequency";
    m.frequence = 50;
    double const frequent = m.DonneScorePertinence(20, 1000);
    EXPECT_GT(frequent, 0.0);
    // Expected count for 1000 words: 1000 * 953e6^0.5 / 1e10, about 0.003: twenty
    // occurrences stand far above it.
    double const g = std::pow(953000000.0, 0.5), attendu = 1000.0 * g / 1e10;
    EXPECT_LT(attendu, 20.0);
    // By the formula above, 100000000 words would be expected to hold about 309 occurrences; 2 are
    // far fewer, and the score turns negative.
    EXPECT_LT(m.DonneScorePertinence(2, 100000000), 0.0) << "rarer than expected";
    // The count and text length are those that scored above 0 before, so the abbreviation flag
    // alone brings the 0.
    m.abreviation = true;
    EXPECT_EQ(m.DonneScorePertinence(20, 1000), 0.0);
}

TEST(MotResultatImplPertinence, OneCharacterCanonicalFormIsNoKeyword)
{
    MotDico m = Mot(u"a", 3);
    m.MetsFormeCanonique(UniChaine(u"a"));
    EXPECT_TRUE(m.EstARejeterPourMotsCles());
    // The spelling stays "a" throughout; the canonical form decides, and 2 characters are enough.
    m.MetsFormeCanonique(UniChaine(u"ab"));
    EXPECT_FALSE(m.EstARejeterPourMotsCles());
}

TEST(MotResultatImplValidite, DiscoveriesAndGames)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Level 0 lets the censurable row through; the later ON_CALL with level 1 takes over, since
    // gMock uses the newest matching one.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{0}));
    struct Cas {
        char const *nom;
        void (*prepare)(MotDico &);
        bool decouvertes;
        bool jeux;
    } const cas[] = {
        {"MotOrdinaire", [](MotDico &) {}, true, true},
        {"Presume", [](MotDico &m) { m.presume = true; }, false, false},
        {"DicoPerso", [](MotDico &m) { m.perso = true; }, false, false},
        {"HorsDico", [](MotDico &m) { m.MetsMasque(kMasqueMotHorsDico); }, false, false},
        {"Locution", [](MotDico &m) { m.locution = true; }, true, false},
        {"CensurableSansFiltrage", [](MotDico &m) { m.censurable = true; }, true, true},
    };
    // The locution is the row where the two rules part: it is fit for discoveries but not for
    // games.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MotDico m = Mot(u"mot", 3);
        c.prepare(m);
        EXPECT_EQ(m.EstValidePourDecouvertes(contexte), c.decouvertes);
        EXPECT_EQ(m.EstValidePourJeux(contexte), c.jeux);
    }
    // Number 0 alone bars the word, which otherwise equals the ordinary one of the first row.
    MotDico const sansNumero = Mot(u"mot", 0);
    EXPECT_FALSE(sansNumero.EstValidePourDecouvertes(contexte));
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{1}));
    MotDico censurable = Mot(u"mot", 3);
    censurable.censurable = true;
    EXPECT_FALSE(censurable.EstValidePourDecouvertes(contexte)) << "filtered content";
}

TEST(MotResultatAmbiLangues, LowestLanguageOfTheSet)
{
    struct Cas {
        uint32_t langues;
        eLangue attendu;
    } const cas[] = {{6, eLangue::Francais}, {4, eLangue::Anglais}, {0, eLangue::Invalide}, {0x10, eLangue::Invalide}};
    for (Cas const &c : cas) {
        MotResultatAmbi const m(UniChaine(u"x"), UniChaine(), UniChaine(), 0, kMotResNormal, c.langues);
        EXPECT_EQ(m.DonneLangue(), c.attendu) << c.langues;
    }
}

TEST(MotResultatAmbiCopie, CloneKeepsSpellingCategoriesMaskKindAndLanguages)
{
    MotResultatAmbi const m(UniChaine(u"l'ami"), UniChaine(u"?"), UniChaine(u"tri"), 0x404, kMotResMultimot, 4);
    std::unique_ptr<InterfaceRovavo_MotResultat> const c = m.Clone_unique_ptr();
    auto const &copie = dynamic_cast<MotResultatAmbi const &>(*c);
    EXPECT_EQ(copie.ChaineMot().Texte(), u"l'ami");
    EXPECT_EQ(copie.ChaineCateg().Texte(), u"?");
    EXPECT_EQ(copie.ChaineCategPourTri().Texte(), u"tri");
    EXPECT_EQ(copie.MasqueFormat(), 0x404u);
    EXPECT_EQ(copie.DonneTypeMot(), kMotResMultimot);
    EXPECT_EQ(copie.DonneLangues(), 4u);
    EXPECT_FALSE(copie.MotIdentique(m.DonneFragmentEncoday(false)));
}

} // namespace
