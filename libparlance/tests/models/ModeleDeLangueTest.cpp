// The shared score cache of the n-gram models: keys, look-ups, the joint score,
// the back-off adjustment and the n-grams around a word, on a model whose
// answers the test sets.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "libparlance/models/ModeleDeLangue.h"
#include "libparlance/models/ModeleDeLangueConstantes.h"

namespace {

using Mots = CleNgram::Mots;

Mots Phrase(std::initializer_list<char16_t const *> mots)
{
    Mots liste;
    for (char16_t const *m : mots)
        liste.Ajoute(nbk::ChaineN(m));
    return liste;
}

// Answers from a table of key texts; unknown keys score -1 with no back-off.
class ModeleTable : public ModeleDeLangue {
public:
    struct Reponse {
        double logProb;
        uint64_t nbRepli;
    };
    void Connecte() override {}
    double DonneLogProb(CleNgram const &cle, uint64_t *nbRepli) override
    {
        ++appels;
        auto it = reponses.find(cle.DonneChaine());
        Reponse const r = it != reponses.end() ? it->second : Reponse{-1.0, 0};
        if (nbRepli != nullptr)
            *nbRepli = r.nbRepli;
        return r.logProb;
    }
    uint64_t DonneTailleCorpus() override { return 0; }
    using ModeleDeLangue::DonneLogProb;
    using ModeleDeLangue::TrouveOuAjouteNgram;

    std::map<nbk::ChaineN, Reponse> reponses;
    int appels = 0;
};

TEST(ModeleDeLangue, KeysSortByOrderThenWordByWord)
{
    CleNgram const a(Phrase({u"le", u"chat"}));
    CleNgram const b(Phrase({u"le", u"chien"}));
    CleNgram const c(Phrase({u"zèbre"}));
    CleNgram const vide;
    EXPECT_LT(c.Compare(a), 0);  // fewer words first, whatever the words
    EXPECT_LT(vide.Compare(c), 0);
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_GT(b.Compare(a), 0);
    EXPECT_EQ(a.Compare(CleNgram(Phrase({u"le", u"chat"}))), 0);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // Exact comparison: case counts.
    EXPECT_NE(CleNgram(Phrase({u"Le"})).Compare(CleNgram(Phrase({u"le"}))), 0);

    // Against a view of a sentence, without copying it.
    Mots const phrase = Phrase({u"oui", u"le", u"chat", u"dort"});
    CleNgramTemp const vue(phrase, 1, 2);
    EXPECT_EQ(a.Compare(vue), 0);
    EXPECT_GT(b.Compare(vue), 0);
    EXPECT_LT(vue.Compare(b), 0);
    EXPECT_TRUE(vue < b);
    EXPECT_TRUE(c < vue);
    // A view past the end is cut at the end.
    EXPECT_EQ(CleNgramTemp(phrase, 3, 5).Ordre(), 1u);
    EXPECT_EQ(CleNgramTemp(phrase, 9, 2).Ordre(), 0u);
    EXPECT_EQ(CleNgram(CleNgramTemp(phrase, 2, 2)).Compare(CleNgram(Phrase({u"chat", u"dort"}))), 0);
}

TEST(ModeleDeLangue, KeyTexts)
{
    struct Cas {
        char const *nom;
        Mots mots;
        char16_t const *texte;
    } const kCas[] = {
        {"simple", Phrase({u"il", u"a", u"mangé"}), u"il a mangé"},
        {"blancsDansLesMots", Phrase({u" il ", u"", u"a"}), u"il a"},
        {"unMot", Phrase({u"seul"}), u"seul"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CleNgram(Mots(c.mots)).DonneChaine(), nbk::ChaineN(c.texte));
    }
    EXPECT_EQ(CleNgram().DonneChaine(), nbk::kChaineNNulle);
}

TEST(ModeleDeLangue, CachedKeyIsNeverScoredAgain)
{
    ModeleTable modele;
    modele.reponses[nbk::ChaineN(u"il a")] = {-2.0, 0};
    ModeleDeLangue::Cache cache;
    Mots const mots = Phrase({u"il", u"a"});
    EXPECT_DOUBLE_EQ(modele.DonneLogProb(mots, cache), -2.0);
    EXPECT_EQ(modele.appels, 1);
    modele.reponses[nbk::ChaineN(u"il a")] = {-7.0, 0};
    EXPECT_DOUBLE_EQ(modele.DonneLogProb(mots, cache), -2.0);
    EXPECT_EQ(modele.appels, 1);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->second.nbRepli, 0u);

    // Nor adjusted again, even when asked to adjust.
    ModeleDeLangue::Contextes contextes;
    bool modifie = false;
    EXPECT_DOUBLE_EQ(modele.TrouveOuAjouteNgram(CleNgramTemp(mots, 0, 2), cache, true, &contextes, &modifie),
                     -2.0);
    EXPECT_TRUE(contextes.empty());
    EXPECT_FALSE(modifie);
}

TEST(ModeleDeLangue, JointScore)
{
    ModeleTable modele;
    ModeleDeLangue::Cache cache;
    EXPECT_DOUBLE_EQ(modele.DonneLogProbJointe(Mots(), cache, 3, false, nullptr, nullptr), 0.0);

    // Each word with at most ordre - 1 words before it.
    modele.reponses[nbk::ChaineN(u"<s>")] = {-0.5, 0};
    modele.reponses[nbk::ChaineN(u"<s> il")] = {-1.0, 0};
    modele.reponses[nbk::ChaineN(u"<s> il a")] = {-2.0, 0};
    modele.reponses[nbk::ChaineN(u"il a mangé")] = {-3.0, 0};
    Mots const phrase = Phrase({u"<s>", u"il", u"a", u"mangé"});
    EXPECT_DOUBLE_EQ(modele.DonneLogProbJointe(phrase, cache, 3, false, nullptr, nullptr), -6.5);
    EXPECT_EQ(cache.size(), 4u);
    // Order 1: each word alone; unknown keys score -1 here.
    ModeleDeLangue::Cache autre;
    EXPECT_DOUBLE_EQ(modele.DonneLogProbJointe(phrase, autre, 1, false, nullptr, nullptr), -0.5 - 3.0);

    // One n-gram of minus infinity: the lowest finite double instead.
    modele.reponses[nbk::ChaineN(u"il")] = {-std::numeric_limits<double>::infinity(), 0};
    ModeleDeLangue::Cache troisieme;
    EXPECT_EQ(modele.DonneLogProbJointe(phrase, troisieme, 1, false, nullptr, nullptr),
              std::numeric_limits<double>::lowest());
    EXPECT_EQ(std::numeric_limits<double>::lowest(), -1.7976931348623157e308);
}

TEST(ModeleDeLangue, AdjustmentKeepsAlternativesConsistent)
{
    // Same preceding words, back-off counts 0 and 1.
    struct Cas {
        char const *nom;
        bool moinsDeRepliDabord;
        double attenduPremier, attenduSecond;
        bool modifie;
    } const kCas[] = {
        // The new entry (more back-off) is lowered to 1.2 times the other.
        {"nouvelleAbaissee", true, -2.0, -2.4, false},
        // The earlier entry (more back-off) is lowered, and the caller told.
        {"ancienneAbaissee", false, -2.4, -2.0, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ModeleTable modele;
        nbk::ChaineN const moins(u"il a mangé"), plus(u"il a manger");
        modele.reponses[moins] = {-2.0, 0};
        modele.reponses[plus] = {-1.0, 1};
        ModeleDeLangue::Cache cache;
        ModeleDeLangue::Contextes contextes;
        bool modifie = false;
        Mots const a = Phrase({u"il", u"a", u"mangé"});
        Mots const b = Phrase({u"il", u"a", u"manger"});
        Mots const &premier = c.moinsDeRepliDabord ? a : b;
        Mots const &second = c.moinsDeRepliDabord ? b : a;
        modele.TrouveOuAjouteNgram(CleNgramTemp(premier, 0, 3), cache, true, &contextes, &modifie);
        modele.TrouveOuAjouteNgram(CleNgramTemp(second, 0, 3), cache, true, &contextes, &modifie);
        EXPECT_DOUBLE_EQ(cache.find(CleNgram(Mots(premier)))->second.logProb, c.attenduPremier);
        EXPECT_DOUBLE_EQ(cache.find(CleNgram(Mots(second)))->second.logProb, c.attenduSecond);
        EXPECT_EQ(modifie, c.modifie);
        ASSERT_EQ(contextes.size(), 1u);
        EXPECT_EQ(contextes.begin()->first, nbk::ChaineN(u"il a \u2297\u2297\u2297"));
        EXPECT_EQ(contextes.begin()->second.size(), 2u);
    }

    // Already consistent, equal counts, or the all-ones count: nothing changes.
    ModeleTable modele;
    modele.reponses[nbk::ChaineN(u"x")] = {-1.0, 0};
    modele.reponses[nbk::ChaineN(u"y")] = {-5.0, 1};
    modele.reponses[nbk::ChaineN(u"z")] = {-0.1, 0};
    modele.reponses[nbk::ChaineN(u"w")] = {-0.1, ModeleDeLangue::kRepliInconnu};
    ModeleDeLangue::Cache cache;
    ModeleDeLangue::Contextes contextes;
    bool modifie = false;
    for (char16_t const *m : {u"x", u"y", u"z", u"w"})
        modele.TrouveOuAjouteNgram(CleNgramTemp(Phrase({m}), 0, 1), cache, true, &contextes, &modifie);
    EXPECT_DOUBLE_EQ(cache.find(CleNgram(Phrase({u"y"})))->second.logProb, -5.0);
    EXPECT_DOUBLE_EQ(cache.find(CleNgram(Phrase({u"w"})))->second.logProb, -0.1);
    EXPECT_FALSE(modifie);
    // One-word keys share the placeholder alone as their context.
    ASSERT_EQ(contextes.size(), 1u);
    EXPECT_EQ(contextes.begin()->first, modele_langue::kDernierMotGenerique);
    EXPECT_EQ(contextes.begin()->second.size(), 3u);

    // No context index given: no adjustment, no failure.
    ModeleDeLangue::Cache sansIndex;
    modele.TrouveOuAjouteNgram(CleNgramTemp(Phrase({u"y"}), 0, 1), sansIndex, true, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(sansIndex.begin()->second.logProb, -5.0);
}

TEST(ModeleDeLangue, NgramsAroundAWord)
{
    Mots sortie;
    ModeleDeLangue::DonneNGramsAutourDe(Phrase({u"il", u"dort"}), sortie, 0, 1, 3);
    ASSERT_EQ(sortie.Taille(), 6u);
    EXPECT_EQ(sortie[0], nbk::ChaineN(u"il"));
    EXPECT_EQ(sortie[1], nbk::ChaineN(u"il dort"));
    for (uint64_t i = 2; i < 6; ++i)
        EXPECT_EQ(sortie[i], nbk::kChaineNNulle) << i;

    // In the middle: the k-gram starting at the word first, the one ending at it last.
    Mots autour;
    ModeleDeLangue::DonneNGramsAutourDe(Phrase({u"a", u"b", u"c", u"d"}), autour, 2, 2, 3);
    ASSERT_EQ(autour.Taille(), 5u);
    EXPECT_EQ(autour[0], nbk::ChaineN(u"c d"));
    EXPECT_EQ(autour[1], nbk::ChaineN(u"b c"));
    EXPECT_EQ(autour[2], nbk::kChaineNNulle);
    EXPECT_EQ(autour[3], nbk::ChaineN(u"b c d"));
    EXPECT_EQ(autour[4], nbk::ChaineN(u"a b c"));

    Mots rien;
    ModeleDeLangue::DonneNGramsAutourDe(Phrase({u"a"}), rien, 0, 3, 2);
    EXPECT_TRUE(rien.EstVide());
    // A position past the list: only null strings, k per order.
    ModeleDeLangue::DonneNGramsAutourDe(Phrase({u"a"}), rien, 7, 1, 2);
    ASSERT_EQ(rien.Taille(), 3u);
    EXPECT_EQ(rien[0], nbk::kChaineNNulle);
}

TEST(ModeleDeLangue, ValueDefaults)
{
    ValNgram const v;
    EXPECT_EQ(v.logProb, 0.0);
    EXPECT_EQ(v.nbRepli, 0u);
}

} // namespace
