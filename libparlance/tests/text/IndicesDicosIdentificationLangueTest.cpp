/*
 * Checks the dictionary side of telling French from English: words are looked up in both
 * languages, the hits become fractional counts, and the counts become a vote or no decision. The
 * look-ups are answered by in-memory dictionaries or mock actions that the tests fill in, so the
 * results do not hang on installed dictionaries. A segment carries its counts and its cleaned text
 * from the evaluation to the vote. The cue-word tests rely on another shared state, an object
 * handed from token to token that remembers the personal words found during one pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace {

using identessais::ChaineN;
using identessais::FormeFactice;
using IL = IdentificateurLangue;
using ::testing::_;

class IndicesDicos : public ::testing::Test {
protected:
    identessais::ModeleEnMemoire m;
    identessais::ContexteIdentification ctx;
    // Declared last because it is built from ctx and m, and members are constructed in declaration
    // order. GoogleTest makes a new fixture for each test, so words put in a dictionary by one
    // test do not reach the next.
    IL id{ctx.contexte, m.modele};

    UnSegmentAIdentifier Unite(char16_t const *texte)
    {
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(texte), false, 0);
        // The dictionary search works on this cleaned copy and removes personal words from it, so
        // it has to be filled before EvalueDicos or VoteDicos is called.
        u.texteNettoye = IL::NettoiePourDicos(u.texte);
        return u;
    }
};

TEST_F(IndicesDicos, VoteFromTheCounts)
{
    struct Cas {
        char const *nom;
        int32_t n;
        float e, f;
        bool moitieInferieure, strict;
        eLangue attendu;
    };
    // The pairs sit on either side of the thresholds. With five words, 4 against 3 decides for
    // English; with six, 4 against 3.5 is too close and gives Invalide. In strict mode 2 out of 4
    // is exactly half and fails. A tie leaves the language undecided.
    Cas const cas[] = {
        {"no word", 0, 1, 1, false, false, eLangue::Invalide},
        {"one French word", 1, 0, 1, false, false, eLangue::Francais},
        {"one English word", 1, 1, 0, false, false, eLangue::Anglais},
        {"one word, both, English ahead", 1, 1, 0.2f, false, false, eLangue::Anglais},
        {"one word, both equal", 1, 1, 1, false, false, eLangue::Invalide},
        {"five words tied", 5, 3, 3, false, false, eLangue::Invalide},
        {"five words, English by one", 5, 4, 3, false, false, eLangue::Anglais},
        {"two words, lower half", 2, 2, 1, true, false, eLangue::Anglais},
        {"strict needs more than half", 4, 2, 0, false, true, eLangue::Invalide},
        {"strict, all words", 4, 4, 0, false, true, eLangue::Anglais},
        {"six words, close counts", 6, 4, 3.5f, false, false, eLangue::Invalide},
        {"neither qualifies", 6, 1, 1, false, false, eLangue::Invalide},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UnSegmentAIdentifier u = Unite(u"x");
        // Counts set by hand replace the dictionary evaluation that VoteDicos does on a fresh
        // segment, so the voting rule is tested by itself.
        u.nbMots = c.n;
        u.nbAnglais = c.e;
        u.nbFrancais = c.f;
        EXPECT_EQ(id.VoteDicos(u, c.moitieInferieure, c.strict), c.attendu);
    }
}

TEST_F(IndicesDicos, PenaltiesOfWordsRareInOneLanguage)
{
    struct Cas {
        char const *nom;
        int32_t a, b;
        char16_t const *forme;
        float attendu;
    };
    // The count starts at 2.0 and loses a penalty per word when a is rare and b frequent: 25
    // against 75 costs 0.8, hence 1.2, and the two words of "de la" cost 1.6, hence 0.4. The gap
    // alone does not set the penalty: 45 against 75 costs 0.5 but 55 against 85 only 0.4. A
    // frequency of 0 for a costs nothing.
    Cas const cas[] = {{"25 against 75", 25, 75, u"chat", 1.2f},     {"two words lose twice", 25, 75, u"de la", 0.4f},
                       {"b not frequent", 25, 50, u"chat", 2.0f},   {"a zero", 0, 90, u"chat", 2.0f},
                       {"45 against 75", 45, 75, u"chat", 1.5f},    {"45 against 65", 45, 65, u"chat", 2.0f},
                       {"55 against 85", 55, 85, u"chat", 1.6f},    {"10 against 60", 10, 60, u"chat", 1.1f}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        float compte = 2.0f;
        IL::PenaliseSelonFrequences(c.a, c.b, compte, ChaineN(c.forme));
        EXPECT_FLOAT_EQ(compte, c.attendu);
    }
    float bas = 0.5f;
    // One word would leave 0.5 - 0.4 = 0.1. This text counts as more than one, so the sum would
    // fall below zero and the clamp shows.
    IL::AjouteAuCompte(bas, ChaineN(u"a-b c"), -0.4f);
    EXPECT_FLOAT_EQ(bas, 0.0f) << "never below 0";
}

TEST_F(IndicesDicos, WordsNeverCountedInOneLanguage)
{
    // Case matters and differs by word: "LES" is excluded like "les", but "LA" and "Ben" are not,
    // though "la", "La" and "ben" are. Elided forms are excluded with either apostrophe, while a
    // bare "d" is not.
    for (char16_t const *w : {u"les", u"LES", u"de la", u"ben", u"la", u"La", u"d’", u"d'", u"L'", u"IV"})
        EXPECT_TRUE(IL::EstMotFrancaisExclu(ChaineN(w))) << ChaineN(w).PreteUTF8().get();
    for (char16_t const *w : {u"LA", u"Ben", u"the", u"d"})
        EXPECT_FALSE(IL::EstMotFrancaisExclu(ChaineN(w))) << ChaineN(w).PreteUTF8().get();
    // Both spellings are in the dictionary, so the refusal of "la" comes from the exclusion rule
    // and not from a failed look-up. The same holds for "Hello" below, whose lower-case form is in
    // the French dictionary.
    ctx.anglaisDico.mots = {{u"la", 10}, {u"LA", 10}};
    identlangue::TableOptions options;
    EXPECT_FALSE(id.ChercheMot(ChaineN(u"la"), eLangue::Anglais, options, false, nullptr));
    EXPECT_TRUE(id.ChercheMot(ChaineN(u"LA"), eLangue::Anglais, options, false, nullptr));
    ctx.francaisDico.mots = {{u"hello", 10}};
    EXPECT_FALSE(id.ChercheMot(ChaineN(u"Hello"), eLangue::Francais, options, false, nullptr));
    // The French dictionary holds only "hello" here, so "etc" is accepted without an entry of its
    // own.
    EXPECT_TRUE(id.ChercheMot(ChaineN(u"etc"), eLangue::Francais, options, false, nullptr));
    ctx.MetsLangues(true, false);
    EXPECT_FALSE(id.ChercheMot(ChaineN(u"etc"), eLangue::Anglais, options, false, nullptr)) << "inactive language";
}

TEST_F(IndicesDicos, AccentToleratedOnTheInitialOnly)
{
    // The mock answers with the accented form, chosen by the second letter of the text, and gives
    // it the full length of the text, so the accents are the only difference left to judge.
    // "Ecole" differs from its form at the initial alone; "Elephant" also differs at its third
    // letter and is refused.
    ON_CALL(ctx.gestionnaire, Cherche(_, _, _, eLangue::Francais))
        .WillByDefault([](ChaineN const &t, auto const &, auto &r, eLangue) {
            r.Ajoute(std::make_shared<FormeFactice>(ChaineN(t.Prete()[1] == u'c' ? u"École" : u"Éléphant"), 0,
                                                    static_cast<unsigned short>(t.Longueur()), 40));
        });
    identlangue::TableOptions options;
    options[rdico::MalgrayAccent] = 1;
    // Starting at -1 separates a written result from an untouched variable. The refused search
    // below must reset the 40 of the first one to 0, so a caller does not keep a stale frequency.
    int32_t frequence = -1;
    EXPECT_TRUE(id.ChercheMot(ChaineN(u"Ecole"), eLangue::Francais, options, false, &frequence));
    EXPECT_EQ(frequence, 40);
    EXPECT_FALSE(id.ChercheMot(ChaineN(u"Elephant"), eLangue::Francais, options, false, &frequence));
    EXPECT_EQ(frequence, 0);
}

TEST_F(IndicesDicos, FormsThatDoNotCount)
{
    struct Cas {
        char const *nom;
        std::function<void(FormeFactice &)> marque;
        bool anglaisActif;
        bool attendu;
    };
    Cas const cas[] = {
        {"plain", [](FormeFactice &) {}, true, true},
        {"prefix", [](FormeFactice &f) { f.prefixe = true; }, true, false},
        {"foreign with English active", [](FormeFactice &f) { f.etrangere = true; }, true, false},
        {"foreign with English inactive", [](FormeFactice &f) { f.etrangere = true; }, false, true},
        {"number form", [](FormeFactice &f) { f.numerique = true; }, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctx.MetsLangues(true, c.anglaisActif);
        // A newer ON_CALL takes precedence over the older ones, so each case replaces the answer
        // of the case before. The form covers all six letters of "maison", which leaves its mark
        // as the only reason for a refusal.
        ON_CALL(ctx.gestionnaire, Cherche(_, _, _, eLangue::Francais))
            .WillByDefault([&c](ChaineN const &, auto const &, auto &r, eLangue) {
                auto f = std::make_shared<FormeFactice>(ChaineN(u"maison"), 0, 6, 50);
                c.marque(*f);
                r.Ajoute(f);
            });
        identlangue::TableOptions options;
        EXPECT_EQ(id.ChercheMot(ChaineN(u"maison"), eLangue::Francais, options, false, nullptr), c.attendu);
    }
}

TEST_F(IndicesDicos, WholeTextThenWordByWord)
{
    ctx.francaisDico.mots = {{u"le", 90}, {u"chat", 70}, {u"dort", 60}, {u"on", 80}};
    ctx.anglaisDico.mots = {{u"chat", 30}, {u"on", 95}};
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int32_t mots;
        float francais, anglais;
        eLangue vote;
    };
    // A one-word text found in both languages keeps 1 and 1, whatever the frequencies. In the
    // sentence, "chat" is at 30 in English against 70 in French, so its English count of 1 loses
    // 0.7 and 0.3 remains against 3.
    Cas const cas[] = {
        {"one French word", u"dort", 1, 1, 0, eLangue::Francais},
        {"one word of both, rarer in English", u"chat", 1, 1, 1, eLangue::Invalide},
        {"a French sentence", u"le chat dort", 3, 3, 0.3f, eLangue::Francais},
        {"an unknown word", u"zorglub", 1, 0, 0, eLangue::Invalide},
        {"a one-letter text", u"x", 0, 0, 0, eLangue::Invalide},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UnSegmentAIdentifier u = Unite(c.texte);
        // The vote has to come first: it fills the counts of the fresh segment that the next lines
        // read.
        EXPECT_EQ(id.VoteDicos(u, false, false), c.vote);
        EXPECT_EQ(u.nbMots, c.mots);
        EXPECT_FLOAT_EQ(u.nbFrancais, c.francais);
        EXPECT_FLOAT_EQ(u.nbAnglais, c.anglais);
    }
}

TEST_F(IndicesDicos, PersonalWordsAreRemovedAndCounted)
{
    ctx.francaisPerso.mots = {{u"Quorvel", 0}, {u"Parlance", 0}};
    UnSegmentAIdentifier u = Unite(u"Quorvel Parlance");
    EXPECT_EQ(id.VoteDicos(u, false, false), eLangue::Francais);
    EXPECT_EQ(u.nbMots, 2);
    // The found words leave the cleaned text but still count in nbMots; without that the vote
    // would have no word to rest on.
    EXPECT_TRUE(u.texteNettoye.EstVide());
    EXPECT_TRUE(id.TrouveDansDicosPersos(ChaineN(u"Quorvel")));
    EXPECT_FALSE(id.TrouveDansDicosPersos(ChaineN(u"Autre")));
}

TEST_F(IndicesDicos, NonPrefixCountsAsEnglish)
{
    ctx.anglaisDico.mots = {{u"smoker", 40}};
    UnSegmentAIdentifier u = Unite(u"un non-smoker ici");
    id.EvalueDicos(u);
    EXPECT_FLOAT_EQ(u.nbAnglais, 2.0f) << "smoker and non-";
    // A new segment is built for each text because the counts are stored in it. Here the letter
    // before "non-" shows it is the end of another word, so only "smoker" counts.
    UnSegmentAIdentifier a = Unite(u"un anon-smoker ici");
    id.EvalueDicos(a);
    EXPECT_FLOAT_EQ(a.nbAnglais, 1.0f) << "a letter before non-";
    // A hyphenated form counts for two words and covers non-, which adds nothing.
    ctx.anglaisDico.mots = {{u"non-smoker", 40}};
    UnSegmentAIdentifier v = Unite(u"un non-smoker ici");
    id.EvalueDicos(v);
    EXPECT_FLOAT_EQ(v.nbAnglais, 2.0f);
    ctx.anglaisDico.mots = {{u"non-smoker", 40}, {u"smoking", 40}};
    UnSegmentAIdentifier w = Unite(u"non-smoker non-smoking");
    id.EvalueDicos(w);
    // The entry "non-smoker" gives 2 and covers its own prefix; "smoking" gives 1 and the second
    // "non-" 1 more, 4 in all.
    EXPECT_FLOAT_EQ(w.nbAnglais, 4.0f) << "the second non- is not covered";
}

TEST_F(IndicesDicos, CueWordsCoveredByAPersonalEntryDoNotCount)
{
    ctx.anglaisPerso.mots = {{u"is the", 0}};
    // Holds the result of the personal search for one pass over one text. Another text or another
    // pass needs a new object, or tokens would be compared with old finds.
    identlangue::EtatRecherchePerso etat;
    ChaineN const t(u"this is the end");
    EXPECT_FALSE(id.EstCouvertParMotPerso(t, true, 5, 7, etat, 8)) << "short text: no search";
    // The entry "is the" spans 5 to 11. The token "is" ends at 7, inside it, and is covered; "the"
    // ends at 11 together with the entry and is not.
    EXPECT_TRUE(id.EstCouvertParMotPerso(t, false, 5, 7, etat, 8));
    EXPECT_FALSE(id.EstCouvertParMotPerso(t, false, 8, 11, etat, 8)) << "the entry ends with the token";
    EXPECT_CALL(ctx.gestionnaire, ChercheMotDansDicosPersos(_, _, _, _)).Times(0);
    EXPECT_FALSE(id.EstCouvertParMotPerso(t, false, 0, 4, etat, 8)) << "one search per pass";
}

TEST_F(IndicesDicos, APassKeepsTheUserWordsOfBothLanguagesAndSearchesOnceWhenNoneIsFound)
{
    using ::testing::_;
    ChaineN const t(u"this is the end");
    {
        // Nothing found: every token is uncovered, and the pass does not
        // search again for the next token.
        identlangue::EtatRecherchePerso etat;
        // Two calls are one per language, both made for the first token. The expectation is
        // cleared at the end of the block because the cases below search again; clearing it keeps
        // the default answers that those cases need.
        EXPECT_CALL(ctx.gestionnaire, ChercheMotDansDicosPersos(_, _, _, _)).Times(2);
        EXPECT_FALSE(id.EstCouvertParMotPerso(t, false, 5, 7, etat, 8));
        EXPECT_FALSE(id.EstCouvertParMotPerso(t, false, 0, 4, etat, 8));
        ::testing::Mock::VerifyAndClearExpectations(&ctx.gestionnaire);
    }
    // Found in French only, in English only, in both: each language's words
    // cover their tokens, whichever search found them.
    struct Cas {
        std::map<std::u16string, int32_t> francais;
        std::map<std::u16string, int32_t> anglais;
        bool couvreIs;  // "is", 5 to 7
        bool couvreThe; // "the", 8 to 11
    };
    // "is the" spans 5 to 11 and "the end" 8 to 15, so each covers a different token. The third
    // case would fail if the finds of one language replaced those of the other.
    for (Cas const &c : {Cas{{{u"is the", 0}}, {}, true, false}, Cas{{}, {{u"the end", 0}}, false, true},
                         Cas{{{u"is the", 0}}, {{u"the end", 0}}, true, true}}) {
        ctx.francaisPerso.mots = c.francais;
        ctx.anglaisPerso.mots = c.anglais;
        identlangue::EtatRecherchePerso etat;
        EXPECT_EQ(id.EstCouvertParMotPerso(t, false, 5, 7, etat, 8), c.couvreIs);
        EXPECT_EQ(id.EstCouvertParMotPerso(t, false, 8, 11, etat, 8), c.couvreThe);
        EXPECT_FALSE(id.EstCouvertParMotPerso(t, false, 12, 15, etat, 8)) << "an entry ending with the token";
    }
}

TEST_F(IndicesDicos, ThePersonalWordsAreSearchedWithTheTextsCountOfBounds)
{
    // The tables are kept for the common lengths and built for the others:
    // each language's search gets the same options either way.
    using rdico::GestionnaireRechercheDico;
    for (uint64_t const n : {uint64_t{0}, uint64_t{8}, uint64_t{127}, uint64_t{128}, uint64_t{300}}) {
        SCOPED_TRACE(n);
        std::vector<eLangue> langues;
        // The action captures langues and n by reference, so the expectation must be cleared
        // before the iteration ends and they go out of scope.
        EXPECT_CALL(ctx.gestionnaire, ChercheMotDansDicosPersos(_, _, _, _))
            .Times(2)
            .WillRepeatedly([&](ChaineN const &, GestionnaireRechercheDico::TableOptions const &o,
                                GestionnaireRechercheDico::ListeFormes &, eLangue l) {
                langues.push_back(l);
                EXPECT_EQ(o.ValeurPour(rdico::MaxMotsATrouver), n);
                // Exactly one bit is set, that of the language asked for: each search is limited
                // to its own language.
                EXPECT_EQ(o.ValeurPour(rdico::BitsLanguesActives), uint64_t{1} << static_cast<uint32_t>(l));
                for (UniChaine const &cle : {rdico::MalgrayVariante, rdico::RechercheDictionnaire,
                                             rdico::AnalyseLexicale, rdico::MalgrayCasse})
                    EXPECT_EQ(o.ValeurPour(cle), 1u);
                for (UniChaine const &cle : {rdico::AvecRecuperation, rdico::AvecRecuperationParRegle,
                                             rdico::NePasInclureNomsPropres})
                    EXPECT_EQ(o.ValeurPour(cle), 0u);
                // Tests that the option is absent, which is stricter than a value of 0.
                EXPECT_EQ(o.DonneValeur(rdico::MalgrayAccent), nullptr);
            });
        identlangue::EtatRecherchePerso etat;
        id.EstCouvertParMotPerso(ChaineN(u"this is the end"), false, 0, 4, etat, n);
        EXPECT_EQ(langues, (std::vector<eLangue>{eLangue::Francais, eLangue::Anglais}));
        ::testing::Mock::VerifyAndClearExpectations(&ctx.gestionnaire);
    }
}

} // namespace
