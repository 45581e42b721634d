/*
 * Checks how a sentence is cut into token intervals by dialogue, language or reformulation, which
 * intervals the predicates then accept, and how a late secondary-language grouping catches up.
 * AnalyseMarquee supplies the marks and TexteSimple puts a sentence and its analysis straight into
 * the container's table, returning the iterator the cutting functions take. EnBornes turns the
 * intervals into plain number pairs for comparison with the expected ones.
 */
#include "libparlance/corrector/FoncteursRegroupement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libparlance/tests/corrector/ConteneurTexteFixture.h"

namespace {

using namespace conteneurtest;

// The dialogue and language marks of a sentence, given by the test.
class AnalyseMarquee : public AnalyseNotee {
public:
    // The flag and the token set are independent, so a test can announce dialogue without marking
    // a token, or mark one without announcing it.
    bool ContientDialogue() const override { return contientDialogue; }
    bool EstDansDialogue(int jeton) const override { return dialogue.contains(jeton); }
    eLangue DonneLangueJeton(int jeton) const override
    {
        // Spans are half-open and the first match wins: with {0, 2} and {2, 4}, token 2 belongs to
        // the second. A token outside the spans gets the value-initialised language.
        for (EmpanLangue const &e : empans)
            if (jeton >= e.debut && jeton < e.fin)
                return e.langue;
        return eLangue{};
    }
    std::vector<EmpanLangue> DonneEmpansLangue() const override { return empans; }

    bool contientDialogue = false;
    std::set<int> dialogue;
    std::vector<EmpanLangue> empans;
};

// A text built on the container's own tables, without computations.
class TexteSimple : public ConteneurTexte {
public:
    IterateurPhrases Ajoute(PhraseTexte &phrase, std::shared_ptr<AnalyseMarquee> analyse)
    {
        // The table is keyed by address, so the sentence must stay in place while the text is
        // read; adding it again replaces its result. Its UUID is not put in uuidsInseres, so it
        // does not yet count as taken in.
        donnees->phrases[&phrase] = DonneesPhrase{std::move(analyse), 0};
        return DonneIterateurPhrases(&phrase);
    }
};

using Bornes = std::vector<std::pair<int, int>>;

Bornes EnBornes(std::vector<IntervalleJetons> const &intervalles)
{
    Bornes bornes;
    for (auto const &[premier, dernier] : intervalles) {
        // The number pairs would hide an interval running across two sentences, so that is checked
        // here. Both bounds are inclusive: {0, 3} covers four tokens.
        EXPECT_EQ(premier.DonneIterateurPhrases(), dernier.DonneIterateurPhrases());
        bornes.emplace_back(premier.DonneNoJeton(), dernier.DonneNoJeton());
    }
    return bornes;
}

struct CasDialogue {
    char const *nom;
    int32_t nbJetons;
    bool contientDialogue;
    std::set<int> dialogue;
    Bornes attendu;
};

class DecoupeSelonDialogue : public ::testing::TestWithParam<CasDialogue> {};

TEST_P(DecoupeSelonDialogue, Empans)
{
    CasDialogue const &cas = GetParam();
    TexteSimple texte;
    PhraseTexte phrase(1, cas.nbJetons);
    auto analyse = std::make_shared<AnalyseMarquee>();
    analyse->contientDialogue = cas.contientDialogue;
    analyse->dialogue = cas.dialogue;
    EXPECT_EQ(EnBornes(DonneFoncteurDecoupeSelonDialogue()(texte.Ajoute(phrase, analyse))), cas.attendu);
}

// The expected cut is what precedes the dialogue, the stretch from its first to its last marked
// token, and what follows, without empty sides. In avecTrou tokens 1 and 3 are marked, so unmarked
// token 2 falls inside {1, 3}. In sansDialogue the false flag prevails over marked token 1.
INSTANTIATE_TEST_SUITE_P(
    Cas, DecoupeSelonDialogue,
    ::testing::Values(CasDialogue{"sansJeton", 0, true, {0}, {}},
                      CasDialogue{"sansDialogue", 4, false, {1}, {{0, 3}}},
                      CasDialogue{"dialogueAnnonceSansJeton", 4, true, {}, {{0, 3}}},
                      CasDialogue{"auMilieu", 6, true, {2, 3, 4}, {{0, 1}, {2, 4}, {5, 5}}},
                      CasDialogue{"avecTrou", 5, true, {1, 3}, {{0, 0}, {1, 3}, {4, 4}}},
                      CasDialogue{"toutLaPhrase", 5, true, {0, 1, 2, 3, 4}, {{0, 4}}},
                      CasDialogue{"dernierJetonSeul", 4, true, {3}, {{0, 2}, {3, 3}}},
                      CasDialogue{"premierJetonSeul", 4, true, {0}, {{0, 0}, {1, 3}}}),
    [](::testing::TestParamInfo<CasDialogue> const &info) { return std::string(info.param.nom); });

struct CasLangue {
    char const *nom;
    int32_t nbJetons;
    // These spans exclude their end while attendu includes it: {2, 5} is expected back as {2, 4}.
    std::vector<EmpanLangue> empans;
    Bornes attendu;
};

class DecoupeSelonLangue : public ::testing::TestWithParam<CasLangue> {};

TEST_P(DecoupeSelonLangue, Empans)
{
    CasLangue const &cas = GetParam();
    TexteSimple texte;
    PhraseTexte phrase(1, cas.nbJetons);
    auto analyse = std::make_shared<AnalyseMarquee>();
    analyse->empans = cas.empans;
    EXPECT_EQ(EnBornes(DonneFoncteurDecoupeSelonLangue()(texte.Ajoute(phrase, analyse))), cas.attendu);
}

// Without spans the result is empty even for 4 tokens, where the dialogue cut returns the whole
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Cas, DecoupeSelonLangue,
    ::testing::Values(CasLangue{"aucunEmpan", 4, {}, {}},
                      // One run stands for the whole sentence, whatever its bounds.
                      CasLangue{"unEmpan", 5, {{1, 3, eLangue::Anglais}}, {{0, 4}}},
                      CasLangue{"unEmpanSansJeton", 0, {{0, 1, eLangue::Anglais}}, {}},
                      CasLangue{"plusieursEmpans",
                                6,
                                {{0, 2, eLangue::Francais}, {2, 5, eLangue::Anglais}, {5, 6, eLangue::Francais}},
                                {{0, 1}, {2, 4}, {5, 5}}}),
    [](::testing::TestParamInfo<CasLangue> const &info) { return std::string(info.param.nom); });

TEST(FoncteursRegroupement, ReformulationToutLaPhrase)
{
    TexteSimple texte;
    // Seven tokens give {0, 6}; a sentence without tokens must give no interval, as its last index
    // would be -1.
    PhraseTexte phrase(1, 7), vide(2, 0);
    EXPECT_EQ(EnBornes(DonneFoncteurDecoupeSelonReformulation()(
                  texte.Ajoute(phrase, std::make_shared<AnalyseMarquee>()))),
              (Bornes{{0, 6}}));
    EXPECT_TRUE(
        DonneFoncteurDecoupeSelonReformulation()(texte.Ajoute(vide, std::make_shared<AnalyseMarquee>())).empty());
}

// The predicates look at the span's first token only.
TEST(FoncteursRegroupement, PredicatsSurLePremierJeton)
{
    TexteSimple texte;
    PhraseTexte zone1(1, 4), zone2(2, 4);
    zone1.MetsIndexZone(1);
    zone2.MetsIndexZone(2);
    // Both sentences share this analysis: token 0 is dialogue, tokens 0 and 1 are English, 2 and 3
    // French.
    auto analyse = std::make_shared<AnalyseMarquee>();
    analyse->dialogue = {0};
    analyse->empans = {{0, 2, eLangue::Anglais}, {2, 4, eLangue::Francais}};
    IterateurPhrases const it1 = texte.Ajoute(zone1, analyse);
    IterateurPhrases const it2 = texte.Ajoute(zone2, analyse);
    auto intervalle = [](IterateurPhrases const &it, int a, int b) {
        return IntervalleJetons{IterateurJetonsTexte(it, a), IterateurJetonsTexte(it, b)};
    };

    EXPECT_TRUE(DonneFoncteurContientDialogue()(intervalle(it1, 0, 3)));
    EXPECT_FALSE(DonneFoncteurContientDialogue()(intervalle(it1, 1, 1)));
    // The interval 1 to 3 passes because token 1 is English, although tokens 2 and 3 are French.
    EXPECT_TRUE(DonneFoncteurEstLangue(eLangue::Anglais)(intervalle(it1, 1, 3)));
    EXPECT_FALSE(DonneFoncteurEstLangue(eLangue::Anglais)(intervalle(it1, 2, 3)));

    auto const parZone = DonneFoncteurEstLangueParZone({{1, eLangue::Francais}});
    EXPECT_TRUE(parZone(intervalle(it1, 2, 3)));
    EXPECT_FALSE(parZone(intervalle(it1, 0, 3)));
    // A zone without a language asks for language 0, which no token has here.
    EXPECT_FALSE(parZone(intervalle(it2, 2, 3)));
    // Tokens marked Invalide carry the language that an unlisted zone asks for, so zone 2, absent
    // from the map, now matches.
    analyse->empans = {{0, 4, eLangue::Invalide}};
    EXPECT_TRUE(parZone(intervalle(it2, 0, 3)));
}

// The secondary-language grouping is made once the text's main language is
// known, which may come after sentences were taken into the computations:
// asked to catch up, it takes those in, in text order, and announces their
// groups; a sentence of the text not taken in stays out.
TEST(FoncteursRegroupement, LaLangueSecondaireRattrapeLesPhrasesDejaPrises)
{
    TexteSimple texte;
    PhraseTexte francais(1, 4), anglais(2, 4), dehors(3, 4);
    auto fr = std::make_shared<AnalyseMarquee>();
    fr->empans = {{0, 4, eLangue::Francais}};
    auto en = std::make_shared<AnalyseMarquee>();
    en->empans = {{0, 4, eLangue::Anglais}};
    IterateurPhrases const itAnglais = texte.Ajoute(anglais, en);
    texte.Ajoute(francais, fr);
    texte.Ajoute(dehors, en);
    // An entry in this set marks a sentence as taken in. dehors is English too but gets none, so
    // the catch-up must pass it over.
    texte.donnees->uuidsInseres.insert(anglais.DonneUUID());
    texte.donnees->uuidsInseres.insert(francais.DonneUUID());

    // No grouping yet: nothing to take in.
    texte.RattrapeLangueSecondaire();
    texte.MetsLangueSecondaire(eLangue::Anglais);
    ASSERT_NE(texte.regroupementLangueSecondaire, nullptr);
    std::vector<IntervalleJetons> annonces;
    // The callback has to be in place before the catch-up, which is when the group is announced.
    texte.regroupementLangueSecondaire->callbackNouveauGroupe =
        [&annonces](RegroupementIncremental::Intervalle const &i) { annonces.push_back(i); };
    EXPECT_TRUE(texte.regroupementLangueSecondaire->EstVide());
    texte.RattrapeLangueSecondaire();
    // ASSERT stops the test here, since front() on an empty vector is undefined. One announcement
    // is expected from three sentences: francais is taken in but has another language, and dehors
    // was not taken in.
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces.front().first.DonneIterateurPhrases(), itAnglais);
    EXPECT_EQ(EnBornes(annonces), (Bornes{{0, 3}}));
    EXPECT_EQ(EnBornes(texte.regroupementLangueSecondaire->DonneGroupes()), (Bornes{{0, 3}}));

    // By zone, when no grouping for the whole text is set.
    auto const *entier = texte.regroupementLangueSecondaire;
    texte.MetsLangueSecondaireParZone({{0, eLangue::Anglais}});
    texte.RattrapeLangueSecondaire();
    // The sentences go to the grouping for the whole text while it exists;
    // taken in again, a sentence already in a group leaves it as it was.
    EXPECT_TRUE(texte.regroupementLangueSecondaireParZone->EstVide());
    EXPECT_EQ(texte.regroupementLangueSecondaire, entier);
    EXPECT_EQ(EnBornes(texte.regroupementLangueSecondaire->DonneGroupes()), (Bornes{{0, 3}}));
}

} // namespace
