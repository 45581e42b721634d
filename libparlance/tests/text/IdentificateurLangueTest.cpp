/*
 * Exercises language identification from its public entry points down to its single decision
 * steps, using small dictionaries and a model held in memory. Most tests share a fixture with no
 * n-gram table, so a result can be traced to cue words, dictionaries, neighbours or scores set by
 * hand. Tests change the context's dictionaries and active languages between calls, and the same
 * identifier must follow those changes. In the score lists index 2 is English and index 8 French
 * until a list is sorted, after which only the langue member tells. The final test writes a tiny
 * model and lets n-grams take part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace {

using identessais::ChaineN;
using identessais::PhraseIdentification;
using identessais::SegmentIdentification;
using IL = IdentificateurLangue;

// Without n-gram table: the answers come from priors, cue words and the toy
// dictionaries.
class IdentificateurLangueSansModele : public ::testing::Test {
protected:
    // The identifier below is built from this model and from the context, so both must stay
    // declared before it: members are initialised in the order of their declaration.
    identessais::ModeleEnMemoire m;
    identessais::ContexteIdentification ctx;
    IdentificateurLangueSegment id{ctx.contexte, m.modele};

    // Runs one segment through the identifier. The flag saying that the answer should wait for the
    // inserts is copied out only for the tests that ask for it.
    eLangue Identifie(SegmentIdentification &s, bool *attendre = nullptr)
    {
        // Set on each call, so that a test can build a segment without having to remember the
        // neighbours' context.
        s.contexteVoisins = &ctx.contexte;
        bool a = false;
        eLangue const l = id.IdentifieLangueSegment(s, a);
        if (attendre)
            *attendre = a;
        return l;
    }
};

TEST_F(IdentificateurLangueSansModele, FreeTexts)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue attendu;
    };
    // The dictionaries are empty here, so the last two rows rest on common words such as "the",
    // "is", "il" and "avec". A text in another alphabet gives Autre, while an empty text gives
    // Invalide.
    Cas const cas[] = {{"empty", u"", eLangue::Invalide},
                       {"Greek", u"Καλημέρα κόσμε", eLangue::Autre},
                       {"Cyrillic", u"Москва", eLangue::Autre},
                       {"English cues", u"the cat is on the mat", eLangue::Anglais},
                       {"French cues", u"il est avec cette amie", eLangue::Francais}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        LangueIdentifiee const r = id.IdentifieLangueTexte(ChaineN(c.texte), true, 0, true);
        EXPECT_EQ(r.langue, c.attendu);
        EXPECT_FALSE(r.ambigu);
        // No dictionary holds any word in this test, so there is no frequency to report.
        EXPECT_EQ(r.frequenceAnglais, 0);
    }
}

TEST_F(IdentificateurLangueSansModele, OneWordOfBothLanguagesIsAmbiguous)
{
    // The different frequencies, 70 and 30, let the checks below tell whether the two counts were
    // swapped.
    ctx.francaisDico.mots = {{u"chat", 70}};
    ctx.anglaisDico.mots = {{u"chat", 30}};
    LangueIdentifiee const r = id.IdentifieLangueTexte(ChaineN(u"chat"), true, 0, true);
    // Which language wins is left open on purpose: the rule under test is that the result is
    // flagged as ambiguous and carries both frequencies.
    EXPECT_TRUE(r.langue == eLangue::Francais || r.langue == eLangue::Anglais);
    EXPECT_TRUE(r.ambigu);
    EXPECT_EQ(r.frequenceAnglais, 30);
    EXPECT_EQ(r.frequenceFrancais, 70);
    // Known in French only: the dictionaries decide, nothing is ambiguous.
    ctx.anglaisDico.mots.clear();
    LangueIdentifiee const f = id.IdentifieLangueTexte(ChaineN(u"chat"), true, 0, false);
    EXPECT_EQ(f.langue, eLangue::Francais);
    EXPECT_FALSE(f.ambigu);
}

TEST_F(IdentificateurLangueSansModele, EmailLinesAreEnglish)
{
    PhraseIdentification precedente;
    PhraseIdentification phrase;
    phrase.MetsVientDUnCourriel(true);
    phrase.MetsParagraphe(true, 2, false);
    SegmentIdentification envoye(&phrase, u"Sent:");
    // The neighbour is plainly French, so an English answer can only come from the e-mail rule and
    // not from the surroundings.
    envoye.voisins = {ChaineN(u"le chat est sur le tapis avec cette amie qui est là")};
    EXPECT_EQ(Identifie(envoye), eLangue::Anglais);

    // A closing formula is tried with a sentence before it, whereas the header line above was
    // tried without one.
    phrase.MetsPhrasePrec(&precedente);
    SegmentIdentification salutation(&phrase, u"Regards,");
    EXPECT_EQ(Identifie(salutation), eLangue::Anglais);
    // Not from an e-mail: not settled by the e-mail rule (French is the
    // preferred language of a text without evidence).
    phrase.MetsVientDUnCourriel(false);
    // The first argument switches French and the second English. The same "Sent:" that was English
    // above must now get another answer.
    ctx.MetsLangues(true, false);
    SegmentIdentification autre(&phrase, u"Sent:");
    EXPECT_NE(Identifie(autre), eLangue::Anglais);
}

TEST_F(IdentificateurLangueSansModele, ReferenceInsertsFollowTheirAuthorLists)
{
    PhraseIdentification phrase;
    SegmentIdentification racine(&phrase, u"Voir le texte");
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue attendu;
    };
    // The link between the names decides: "and" gives English, while "et", alone or followed by
    // "collab." or "autres", gives French. The names and the year are alike in kind and carry no
    // language.
    Cas const cas[] = {{"and", u"Martin and Lewis, 1999", eLangue::Anglais},
                       {"et collab.", u"Dupont et collab., 1999", eLangue::Francais},
                       {"et autres", u"Dupont et autres, 1999", eLangue::Francais},
                       {"et", u"Dupont et Durand, 1999", eLangue::Francais}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // No mother is set on the insert, so its language has to come from its own text.
        SegmentIdentification insertion(&phrase, c.texte, eTypeSegmentEntreIntrons, eTypeIntronParentheses);
        EXPECT_EQ(Identifie(insertion), c.attendu);
    }
}

TEST_F(IdentificateurLangueSansModele, OneWordInsertOfBothLanguagesTakesItsMothersLanguage)
{
    // Equal frequencies keep the dictionaries from preferring either language, which leaves the
    // mother's language to decide.
    ctx.francaisDico.mots = {{u"chat", 50}};
    ctx.anglaisDico.mots = {{u"chat", 50}};
    PhraseIdentification phrase;
    // Both languages are tried as the mother, so a fixed default could not pass the two rounds.
    for (eLangue mere : {eLangue::Francais, eLangue::Anglais}) {
        SegmentIdentification racine(&phrase, u"un texte");
        // The mother's language must be known before the insert is identified, since the insert
        // takes it over.
        racine.MetsLangue(mere);
        SegmentIdentification insertion(&phrase, u"chat", eTypeSegmentEntreIntrons, eTypeIntronParentheses);
        insertion.MetsMere(&racine);
        EXPECT_EQ(Identifie(insertion), mere);
    }
}

// A short insert keeps its mother's language unless its own words surely say
// another active language.
TEST_F(IdentificateurLangueSansModele, ShortInsertsKeepTheirMothersLanguageUnlessTheirWordsSaySo)
{
    // The words "question" and "tour" are in both dictionaries and so prove nothing. Only "pas"
    // speaks for French, and only "happy" and "birthday" for English.
    ctx.francaisDico.mots = {{u"question", 50}, {u"tour", 50}, {u"pas", 50}};
    ctx.anglaisDico.mots = {{u"question", 50}, {u"tour", 50}, {u"happy", 50}, {u"birthday", 50}};
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue mere;
        eLangue attendu;
        eLangue sure;  // what the words alone say
    };
    // The rows fit one rule: count the words known to a single language, and call it sure when one
    // count is more than twice the other. "happy birthday happy pas" gives 3 against 1, and 3 is
    // more than 2, so English is sure. "pas pas happy" gives 2 against 1, which is not enough, and
    // the mother's language stays.
    Cas const cas[] = {
        {"words of both languages in French", u"question tour", eLangue::Francais, eLangue::Francais,
         eLangue::Invalide},
        {"words of both languages in English", u"question tour", eLangue::Anglais, eLangue::Anglais,
         eLangue::Invalide},
        {"words of neither", u"zorglub blurp", eLangue::Francais, eLangue::Francais, eLangue::Invalide},
        {"English words in French", u"happy birthday", eLangue::Francais, eLangue::Anglais, eLangue::Anglais},
        {"a French word among words of both", u"pas question", eLangue::Anglais, eLangue::Francais,
         eLangue::Francais},
        {"one English word among words of both", u"happy question tour", eLangue::Francais, eLangue::Anglais,
         eLangue::Anglais},
        {"as many words of each language alone", u"happy pas question", eLangue::Anglais, eLangue::Anglais,
         eLangue::Invalide},
        // A word met twice counts twice.
        {"an English word twice", u"happy birthday happy pas", eLangue::Francais, eLangue::Anglais,
         eLangue::Anglais},
        {"a French word twice, not more than twice the English one", u"pas pas happy", eLangue::Anglais,
         eLangue::Anglais, eLangue::Invalide},
        {"a French word three times", u"pas pas pas happy", eLangue::Anglais, eLangue::Francais,
         eLangue::Francais},
    };
    PhraseIdentification phrase;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        SegmentIdentification racine(&phrase, u"un texte");
        racine.MetsLangue(c.mere);
        SegmentIdentification insertion(&phrase, c.texte, eTypeSegmentEntreIntrons, eTypeIntronChevrons);
        insertion.MetsMere(&racine);
        // Checks the final answer, where the mother's language fills in for unsure words. The next
        // check asks about the words alone, so a failure shows which of the two steps went wrong.
        EXPECT_EQ(Identifie(insertion), c.attendu);
        EXPECT_EQ(id.LangueSureDesMots(ChaineN(c.texte)), c.sure);
    }
    // English not active: its words say nothing.
    ctx.MetsLangues(true, false);
    EXPECT_EQ(id.LangueSureDesMots(ChaineN(u"happy birthday")), eLangue::Invalide);
}

TEST_F(IdentificateurLangueSansModele, ShortSegmentsAndTheirInserts)
{
    ctx.francaisDico.mots = {{u"chat", 50}};
    ctx.anglaisDico.mots = {{u"chat", 50}};
    PhraseIdentification phrase;
    // Non-Latin script.
    SegmentIdentification grec(&phrase, u"Καλημέρα");
    // Set by hand for the Greek segment only. The Cyrillic one below leaves the flag at its
    // default and must reach the same answer from its characters.
    grec.nonLatin = true;
    EXPECT_EQ(Identifie(grec), eLangue::Autre);
    SegmentIdentification cyrillique(&phrase, u"Москва");
    EXPECT_EQ(Identifie(cyrillique), eLangue::Autre);

    // No n-gram and no neighbour: the context's preferred active language.
    SegmentIdentification tirets(&phrase, u"...");
    EXPECT_EQ(Identifie(tirets), eLangue::Francais);
    // With no active language there is nothing to fall back on, so the same dots now give
    // Invalide.
    ctx.MetsLangues(false, false);
    EXPECT_EQ(Identifie(tirets), eLangue::Invalide);
    // Puts both languages back, because the context is shared by the rest of the test and the
    // ambiguity below needs the two of them.
    ctx.MetsLangues(true, true);

    // One word of both languages, with inserts, too little text around: wait
    // for the inserts.
    SegmentIdentification mot(&phrase, u"chat");
    SegmentIdentification fille(&phrase, u"(x)", eTypeSegmentEntreIntrons, eTypeIntronParentheses);
    // The link has to be made before the mother is identified, since waiting makes sense only for
    // a segment that has inserts.
    fille.MetsMere(&mot);
    bool attendre = false;
    // English is a provisional answer here: the flag tells the caller to look at the inserts
    // before settling.
    EXPECT_EQ(Identifie(mot, &attendre), eLangue::Anglais);
    EXPECT_TRUE(attendre);
    // French alone active: the French dictionary settles it, nothing to wait for.
    ctx.MetsLangues(true, false);
    // The same segment is asked again after the change of languages, so neither the earlier answer
    // nor the earlier flag may stick.
    EXPECT_EQ(Identifie(mot, &attendre), eLangue::Francais);
    EXPECT_FALSE(attendre);
}

TEST_F(IdentificateurLangueSansModele, SegmentsDecidedByTheirCues)
{
    PhraseIdentification phrase;
    SegmentIdentification anglais(&phrase, u"the cat is on the mat");
    EXPECT_EQ(Identifie(anglais), eLangue::Anglais);
    SegmentIdentification francais(&phrase, u"il est avec cette amie");
    EXPECT_EQ(Identifie(francais), eLangue::Francais);
    // Neighbours of the other language do not overturn strong cues.
    SegmentIdentification entoure(&phrase, u"il est avec cette amie");
    // The neighbour is longer than the segment and entirely English, so a simple vote by quantity
    // would give the wrong answer.
    entoure.voisins = {ChaineN(u"the cat is on the mat and she is there")};
    EXPECT_EQ(Identifie(entoure), eLangue::Francais);
}

TEST_F(IdentificateurLangueSansModele, ScoreListOperations)
{
    ScoresLangues s = NouveauxScoresLangues();
    // An empty list gives 20, one past the last language index, as the sign that no language was
    // found.
    EXPECT_EQ(IL::MeilleureLangueModele(ScoresLangues()), 20);
    EXPECT_EQ(IL::MeilleureLangueModele(s), 19) << "a later entry wins a tie";
    // Only English and French count as known. While the list is unsorted, English at index 2 comes
    // before French at index 8.
    EXPECT_EQ(IL::PremiereLangueConnue(s), eLangue::Anglais);
    s[8].score = 1.0f;
    s[8].scoreNormalise = 0.9f;
    // This value lies exactly on the threshold and 0.9 lies above it, so the two checks below fix
    // the comparison as strict.
    s[2].scoreNormalise = 0.82f;
    EXPECT_EQ(IL::MeilleureLangueModele(s), 8);
    EXPECT_TRUE(IL::DepasseSeuilModele(s, 8));
    EXPECT_FALSE(IL::DepasseSeuilModele(s, 2)) << "above, not at, the threshold";
    // From here on the place in the list no longer equals the language. French moves to the front,
    // which also changes the first known language.
    IL::TrieParScoreNormalise(s);
    EXPECT_EQ(s[0].langue, 8);
    EXPECT_EQ(IL::PremiereLangueConnue(s), eLangue::Francais);
    // Finds the entry by its langue member, so it still works after the sort. A language not in
    // the list gives 0, as the next check shows.
    EXPECT_FLOAT_EQ(IL::ScoreNormaliseLangue(s, 2), 0.82f);
    EXPECT_FLOAT_EQ(IL::ScoreNormaliseLangue(ScoresLangues(), 2), 0.0f);
    EXPECT_EQ(IL::PremiereLangueConnue(ScoresLangues()), eLangue::Invalide);
}

// Both sorts give std::stable_sort's order, equal scores in their order: on
// lists of every shape, with signed zeros, infinities and NaN, on both members.
TEST(IdentificateurLangueTri, SortsAsTheStableSortDoes)
{
    float const inf = std::numeric_limits<float>::infinity();
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Cas {
        char const *nom;
        std::vector<float> valeurs;
    };
    std::vector<Cas> cas = {
        {"empty", {}},
        {"one", {-3.0f}},
        {"all equal", std::vector<float>(20, 0.5f)},
        {"sorted", {5, 4, 3, 2, 1}},
        {"reversed", {1, 2, 3, 4, 5}},
        {"ties kept in order", {1, 2, 1, 2, 1, 2, 3, 1}},
        {"signed zeros are equal", {0.0f, -0.0f, 1.0f, -0.0f, 0.0f}},
        {"infinities", {-inf, 2.0f, inf, -inf, inf, 0.0f}},
        {"NaN first", {nan, 1.0f, 2.0f, 1.0f}},
        {"NaN among ties", {1.0f, 2.0f, nan, 2.0f, 1.0f, nan, 3.0f}},
        {"NaN last", {3.0f, 1.0f, 2.0f, nan}},
    };
    // Twenty scores as the scorer leaves them: log sums with repeats.
    std::vector<float> vingt;
    // The remainder takes nine values over twenty steps, so ties are certain: steps 0, 9 and 18
    // all give -100, and steps 1 and 10 both give -122.75.
    for (int k = 0; k < 20; ++k)
        vingt.push_back(-100.0f - static_cast<float>((k * 7) % 9) * 3.25f);
    cas.push_back({"twenty with repeats", vingt});
    for (Cas const &c : cas) {
        // Each list is sorted once by the raw score and once by the normalised one, since the two
        // sorts are separate functions.
        for (bool normalise : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (normalise ? " (normalised)" : " (score)"));
            ScoresLangues s;
            for (std::size_t k = 0; k < c.valeurs.size(); ++k) {
                ScoreLangue e;
                // Records the place before sorting. Entries with equal scores can then be told
                // apart, which is what makes the order of ties visible.
                e.langue = static_cast<int32_t>(k);
                (normalise ? e.scoreNormalise : e.score) = c.valeurs[k];
                // The other member, in the opposite order, is no key.
                (normalise ? e.score : e.scoreNormalise) = -static_cast<float>(k);
                s.Ajoute(e);
            }
            // Copied before the sort under test, which works in place on s.
            std::vector<ScoreLangue> attendu(s.Donnees(), s.Donnees() + s.Taille());
            // Puts the highest score first. The strict comparison treats equal scores as
            // equivalent, so the stable sort leaves them in their first order.
            std::stable_sort(attendu.begin(), attendu.end(), [normalise](ScoreLangue const &a, ScoreLangue const &b) {
                return normalise ? a.scoreNormalise > b.scoreNormalise : a.score > b.score;
            });
            if (normalise)
                IL::TrieParScoreNormalise(s);
            else
                IL::TrieParScore(s);
            // Stops here when the sizes differ, since the loop below reads both lists up to the
            // expected size.
            ASSERT_EQ(s.Taille(), attendu.size());
            for (std::size_t k = 0; k < attendu.size(); ++k) {
                EXPECT_EQ(s[k].langue, attendu[k].langue) << k;
                // Compares bytes because == cannot do this job: it takes 0.0 and -0.0 as equal,
                // and a NaN as different from itself. It also shows that the whole entry moved,
                // not just its key.
                EXPECT_EQ(std::memcmp(&s[k], &attendu[k], sizeof(ScoreLangue)), 0) << k;
            }
        }
    }
}

// One language active: the decision without ambiguity, branch by branch.
TEST_F(IdentificateurLangueSansModele, DecisionWithOneActiveLanguage)
{
    // Holds the inputs of the decision as they would stand after the counting steps, so each
    // branch can be reached without a text that produces those counts.
    struct Cas {
        char const *nom;
        // The language proposed by the model. It is handed to the decision separately from the
        // scores and can be overruled.
        eLangue v;
        float francaisNormalise, anglaisNormalise;
        uint32_t indicesFr, indicesEn;
        float francais, anglais;
        // The number of words, which the dictionary counts are measured against, and the weight of
        // the n-grams, where 0 means that the text gave none.
        int32_t mots, poids;
        char16_t const *nettoye;
        bool seul;
        eLangue attendu;
    };
    // Cue words overrule the model: one French cue beats an English score of 1.0. Without cues,
    // two French words out of two also overrule it. When the model says French but the only known
    // word is English, the first entry of the sorted list is taken, which is English at 1.0
    // against 0.6. With one word known on each side, the model's French stands.
    Cas const cas[] = {
        {"English model, French weak", eLangue::Anglais, 0.4f, 1.0f, 0, 0, 0, 0, 0, 10, u"abc def", false,
         eLangue::Anglais},
        {"English model, French cues", eLangue::Anglais, 0.6f, 1.0f, 1, 0, 0, 0, 0, 10, u"abc def", false,
         eLangue::Francais},
        {"English cues", eLangue::Francais, 1.0f, 0.6f, 0, 2, 0, 0, 0, 10, u"abc def", false, eLangue::Anglais},
        {"dictionaries, strict", eLangue::Anglais, 0.6f, 1.0f, 0, 0, 2, 0, 2, 10, u"abc def", false,
         eLangue::Francais},
        {"model language without its words: the first entry", eLangue::Francais, 0.6f, 1.0f, 0, 0, 0, 1, 2, 10,
         u"abc def", false, eLangue::Anglais},
        {"model language with its words", eLangue::Francais, 0.6f, 1.0f, 0, 0, 1, 1, 2, 10, u"abc def", false,
         eLangue::Francais},
        {"no n-gram, short", eLangue::Autre, 0.7f, 0.6f, 0, 0, 0, 0, 0, 0, u"ab", false, eLangue::Francais},
        {"no n-gram, alone", eLangue::Autre, 0.7f, 0.6f, 0, 0, 0, 0, 0, 0, u"abc def", true, eLangue::Francais},
        {"no n-gram, not alone", eLangue::Autre, 0.7f, 0.6f, 0, 0, 0, 0, 0, 0, u"abc def", false, eLangue::Autre},
    };
    // Only French is active, yet several rows expect English: a language that is not active can
    // still be recognised.
    ctx.MetsLangues(true, false);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UnSegmentAIdentifier u(ctx.contexte, c.nettoye, false, 0);
        // The decision is called directly, so the cleaned text and the counts below are filled in
        // by hand.
        u.texteNettoye = ChaineN(c.nettoye);
        u.indicesFrancais = c.indicesFr;
        u.indicesAnglais = c.indicesEn;
        u.nbFrancais = c.francais;
        u.nbAnglais = c.anglais;
        u.nbMots = c.mots;
        u.poidsNgrammes = c.poids;
        ScoresLangues q = NouveauxScoresLangues();
        // Must come before the sort, while the index still names the language. After it the same
        // index could belong to any entry.
        q[8].scoreNormalise = c.francaisNormalise;
        q[2].scoreNormalise = c.anglaisNormalise;
        IL::TrieParScoreNormalise(q);
        EXPECT_EQ(id.DecideSansAmbiguite(u, q, c.v, c.seul), c.attendu);
    }
}

TEST_F(IdentificateurLangueSansModele, ModelCandidatesAndCloseLanguages)
{
    // The only known word is French and carries accents, so it can give a French answer both
    // through the dictionary and through its typography.
    ctx.francaisDico.mots = {{u"été", 50}};
    // Builds a unit with its cleaned text and a modest n-gram weight of 20, which the tests below
    // treat as a short text.
    auto unite = [&](char16_t const *texte) {
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(texte), false, 0);
        u.texteNettoye = IL::NettoiePourDicos(u.texte);
        u.poidsNgrammes = 20;
        return u;
    };
    // Makes a sorted list in which only English and French get a score of their own. The
    // parameters are in that order.
    auto scores = [](float en, float fr) {
        ScoresLangues q = NouveauxScoresLangues();
        q[2].scoreNormalise = en;
        q[8].scoreNormalise = fr;
        IL::TrieParScoreNormalise(q);
        return q;
    };
    // English far ahead: English.
    UnSegmentAIdentifier a = unite(u"good morning");
    // The gap of 0.5 is wide and the text has no French sign, so the dictionaries, which know
    // neither word, are not needed.
    EXPECT_EQ(id.DecideSelonModele(a, scores(1.0f, 0.5f), false), eLangue::Anglais);
    // English ahead but French close: the dictionaries settle it.
    UnSegmentAIdentifier b = unite(u"été");
    // A gap of 0.1 counts as close. The word is in the French dictionary only, which turns the
    // model's English into French.
    EXPECT_EQ(id.DecideSelonModele(b, scores(1.0f, 0.9f), false), eLangue::Francais);
    // English ahead, French far, but French typography: the dictionaries again.
    UnSegmentAIdentifier c = unite(u"été");
    EXPECT_EQ(id.DecideSelonModele(c, scores(1.0f, 0.3f), false), eLangue::Francais);
    // The candidate is English and French ranks above it (French not offered
    // for this unit): no close French entry follows, the typography test runs.
    UnSegmentAIdentifier d = unite(u"été");
    // Clears one bit and leaves the other options of the unit as they were.
    d.options &= ~UnSegmentAIdentifier::kOptionFrancais;
    EXPECT_EQ(id.DecideSelonModele(d, scores(0.95f, 1.0f), false), eLangue::Francais);
    UnSegmentAIdentifier d2 = unite(u"xyz");
    d2.options &= ~UnSegmentAIdentifier::kOptionFrancais;
    // The same scores without an accent or a known word leave nothing to decide with, so the
    // answer is Invalide and not the English candidate.
    EXPECT_EQ(id.DecideSelonModele(d2, scores(0.95f, 1.0f), false), eLangue::Invalide);
    // Nothing above the threshold and nothing near the best: no decision.
    UnSegmentAIdentifier e = unite(u"xyz");
    ScoresLangues aucune = NouveauxScoresLangues();
    aucune[5].scoreNormalise = 0.9f;
    IL::TrieParScoreNormalise(aucune);
    EXPECT_EQ(id.DecideSelonModele(e, aucune, false), eLangue::Invalide);
}

// An English candidate with French far behind it is checked for French
// typography (accents, guillemets) only where the decision reads it; each
// case gives the same language whether the look is made first or last.
TEST_F(IdentificateurLangueSansModele, EnglishCandidateAndFrenchTypography)
{
    // One word known to French alone and one known to both with equal frequency, so the second can
    // never be settled by the dictionaries.
    ctx.francaisDico.mots = {{u"été", 50}, {u"chat", 40}};
    ctx.anglaisDico.mots = {{u"chat", 40}};
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // The rows use 20 for a short text and 60 for a long one. The strings themselves stay
        // tiny, because it is this weight and not the length that the decision looks at.
        int32_t poids;
        float en;
        float fr;
        eLangue attendu;
    };
    // French at 0.5 is below the threshold of 0.82 and at 0.9 above it. Closeness is a separate
    // matter: 0.9 is close to 1.0 but not to 1.2, which is why the rows with a high French score
    // use two different English scores.
    Cas const cas[] = {
        // Short: the typography sends the text to the dictionaries, which
        // know no "xyz" (no decision).
        {"short, accents", u"été", 20, 1.2f, 0.5f, eLangue::Francais},
        {"short, no accents", u"xyz", 20, 1.2f, 0.5f, eLangue::Anglais},
        {"short, guillemets", u"« xyz »", 20, 1.2f, 0.5f, eLangue::Invalide},
        // Long, French below the threshold: the typography is not read.
        {"long, French low, accents", u"été", 60, 1.2f, 0.5f, eLangue::Anglais},
        // Long, French above the threshold: the typography decides again.
        {"long, French high, accents", u"été", 60, 1.2f, 0.9f, eLangue::Francais},
        {"long, French high, no accents", u"xyz", 60, 1.2f, 0.9f, eLangue::Anglais},
        // French close: the dictionaries first; a word of both languages
        // with both above the threshold then takes the typography's answer.
        {"close, both words, accents", u"chat à", 20, 1.0f, 0.9f, eLangue::Francais},
        {"close, both words, no accents", u"chat", 20, 1.0f, 0.9f, eLangue::Invalide},
        {"close, both words, long", u"chat à", 60, 1.0f, 0.9f, eLangue::Invalide},
        // Digits and punctuation only: nothing to clean, English stands.
        {"digits", u"12, 34 !", 20, 1.2f, 0.5f, eLangue::Anglais},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(c.texte), false, 0);
        // Cleaned by the same function the dictionaries' input goes through, so a text of digits
        // and punctuation leaves no word to look up.
        u.texteNettoye = IL::NettoiePourDicos(u.texte);
        u.poidsNgrammes = c.poids;
        ScoresLangues q = NouveauxScoresLangues();
        q[2].scoreNormalise = c.en;
        q[8].scoreNormalise = c.fr;
        IL::TrieParScoreNormalise(q);
        EXPECT_EQ(id.DecideSelonModele(u, q, false), c.attendu);
    }
}

TEST_F(IdentificateurLangueSansModele, ShortTextDecisions)
{
    // A language other than English and French leads at 1.0, with English far behind at 0.3, so
    // the model alone would never name an active language.
    ScoresLangues q = NouveauxScoresLangues();
    q[5].scoreNormalise = 1.0f;
    q[2].scoreNormalise = 0.3f;
    IL::TrieParScoreNormalise(q);
    // A two-word name with another language on top: the active languages decide.
    ctx.MetsLangues(false, true);
    UnSegmentAIdentifier nom(ctx.contexte, ChaineN(u"Jean Dupont"), false, 0);
    // A weight of 12 is too little to trust the model on two words. The same name with 50, below,
    // keeps the model's answer.
    nom.poidsNgrammes = 12;
    EXPECT_EQ(id.DecideTexteCourt(nom, eLangue::Autre, eLangue::Autre, eLangue::Autre, q, false), eLangue::Anglais);
    // Enough n-grams: the model's language stands.
    UnSegmentAIdentifier long_(ctx.contexte, ChaineN(u"Jean Dupont"), false, 0);
    long_.poidsNgrammes = 50;
    EXPECT_EQ(id.DecideTexteCourt(long_, eLangue::Autre, eLangue::Autre, eLangue::Autre, q, false), eLangue::Autre);
    // Both active, one word of both languages with no vote: the neighbours' language.
    ctx.MetsLangues(true, true);
    UnSegmentAIdentifier mot(ctx.contexte, ChaineN(u"chat"), false, 0);
    mot.texteNettoye = ChaineN(u"chat");
    mot.poidsNgrammes = 5;
    // One word, counted once for each language: the counts are set by hand because the
    // dictionaries are empty in this test.
    mot.nbMots = 1;
    mot.nbAnglais = 1;
    mot.nbFrancais = 1;
    // The fourth argument is the language of the neighbours. Here it is French and overrules
    // English, whereas in the next call it is Autre, which gives no help, and English stays.
    EXPECT_EQ(id.DecideTexteCourt(mot, eLangue::Anglais, eLangue::Anglais, eLangue::Francais, q, false),
              eLangue::Francais);
    EXPECT_EQ(id.DecideTexteCourt(mot, eLangue::Anglais, eLangue::Anglais, eLangue::Autre, q, false),
              eLangue::Anglais);
}

// With a model written byte by byte: the n-grams decide a long text.
TEST(IdentificateurLangueAvecModele, NgramsDecideALongText)
{
    std::vector<identessais::OctetsModele::Entree> entrees;
    // Each n-gram is stored for both languages, with a score 2.5 higher for French, so the more of
    // them the text contains, the further French pulls ahead.
    for (char16_t const *g : {u"_l", u"_le", u"le_"}) {
        entrees.push_back({g, 2, -3.0f});
        entrees.push_back({g, 8, -0.5f});
    }
    // Orders by text and then by language, so the two entries of one n-gram stay together with
    // English before French.
    std::sort(entrees.begin(), entrees.end(), [](auto const &a, auto const &b) {
        return a.texte < b.texte || (a.texte == b.texte && a.langue < b.langue);
    });
    identessais::ModeleEnMemoire m(identessais::OctetsModele::Ecris(entrees));
    // Three n-grams in two languages make six entries. Checking that they were read back comes
    // first, since the answers below would mean little with a table that had lost some.
    ASSERT_EQ(m.modele.tableNgrammes.size(), 6u);
    identessais::ContexteIdentification ctx;
    IdentificateurLangueSegment id(ctx.contexte, m.modele);
    std::u16string texte;
    // Repeats the word to reach sixty characters, enough for the n-grams to weigh as in a long
    // text.
    for (int i = 0; i < 20; ++i)
        texte += u"le ";
    EXPECT_EQ(id.IdentifieLangueTexte(ChaineN(texte), true, 0, false).langue, eLangue::Francais);
    PhraseIdentification phrase;
    SegmentIdentification s(&phrase, texte.c_str());
    // Set by hand because this test has no fixture to do it.
    s.contexteVoisins = &ctx.contexte;
    bool attendre = false;
    // The same text given as a segment must agree with the free-text call above: the two entry
    // points share the model but not the same preparation.
    EXPECT_EQ(id.IdentifieLangueSegment(s, attendre), eLangue::Francais);
}

} // namespace
