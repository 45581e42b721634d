// Languages and language statistics of the corrector controller: the
// statistics the analysis gathers (whole text and per zone), the main and
// dominant languages, the shares, the language criterion and its runs, and the
// active and displayed languages.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/corrector/LanguesTexte.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

class CtrlCorrImplLangues : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    // The client's results go while their sentences live: a result must not
    // outlive its sentence.
    void OublieResultats()
    {
        std::lock_guard<std::mutex> verrou(client.mutex);
        client.resultats.clear();
    }
};
using fixture::ConstructeurPhrase;
using fixture::ControleurPhraseFactice;
using Intervalles = std::vector<std::pair<int32_t, int32_t>>;

constexpr uint32_t kFr = 2;
constexpr uint32_t kEn = 4;
constexpr uint32_t kFrEn = 6;

std::u16string const kPhraseFr = u"Le chat dort sur le tapis de la cuisine.";
std::u16string const kPhraseEn = u"The cat is sleeping on the kitchen mat.";

StatistiquesLangues Stats(std::vector<int64_t> totaux, std::vector<int64_t> premiereMoitie = {0, 0, 0, 0})
{
    StatistiquesLangues s;
    s.Totaux = std::move(totaux);
    s.PremiereMoitie = std::move(premiereMoitie);
    return s;
}

// ---- What the statistics say ----

TEST(LanguesTexte, DominantLanguageByShareThenByFirstHalf)
{
    struct Cas {
        char const *nom;
        StatistiquesLangues stats;
        uint32_t actives;
        eLangue attendue;
    };
    std::vector<Cas> const cas = {
        {"900 French, 100 English", Stats({1000, 900, 100, 0}), kFrEn, eLangue::Francais},
        {"850 and 150", Stats({1000, 850, 150, 0}), kFrEn, eLangue::Francais},
        {"800 and 200: exactly 0.8 is not above, the first half decides", Stats({1000, 800, 200, 0}, {300, 100, 200, 0}),
         kFrEn, eLangue::Anglais},
        {"a tie in the first half: the first language", Stats({1000, 500, 500, 0}, {400, 200, 200, 0}), kFrEn,
         eLangue::Francais},
        {"English above 0.8 but not active", Stats({1000, 100, 900, 0}, {100, 100, 0, 0}), kFr, eLangue::Francais},
        {"nothing decides: the fallback", Stats({1000, 500, 500, 0}), kFrEn, eLangue::Autre},
        // Without text there is no share to compute: no division by zero.
        {"an empty text", Stats({0, 0, 0, 0}), kFrEn, eLangue::Autre},
        {"an empty total with first-half counts", Stats({0, 0, 0, 0}, {10, 0, 10, 0}), kFrEn, eLangue::Anglais},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(languestexte::LangueDominante(c.stats, c.actives, eLangue::Autre), c.attendue);
    }
}

TEST(LanguesTexte, MainLanguageSharesAndLanguagesPresent)
{
    struct Cas {
        StatistiquesLangues stats;
        eLangue principale;
        std::vector<double> pourcentages;
        uint32_t presentes;
    };
    std::vector<Cas> const cas = {
        {Stats({0, 0, 0, 0}), eLangue::Invalide, {0, 0, 0, 0}, 0},
        {Stats({100, 50, 50, 0}), eLangue::Francais, {0, 50, 50, 0}, kFrEn},
        {Stats({400, 100, 200, 100}), eLangue::Anglais, {0, 25, 50, 25}, 0xE},
        {Stats({30, 0, 0, 30}), eLangue::Autre, {0, 0, 0, 100}, 8},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.stats.Totaux[0]);
        EXPECT_EQ(languestexte::LanguePrincipale(c.stats), c.principale);
        EXPECT_EQ(languestexte::Pourcentages(c.stats), c.pourcentages);
        EXPECT_EQ(languestexte::LanguesPresentes(c.stats), c.presentes);
    }
}

// ---- Sentences built by the test ----

class LanguesPhrases : public ::testing::Test {
public:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ControleurPhraseFactice ctrl{contexte};
    std::vector<std::shared_ptr<PhraseImpl>> phrases;

    LanguesPhrases() { ctrl.identification = fixture::IdentificationSelonMarques; }

    // A sentence of lg characters in one token starting with the language's
    // mark ("fr:", "en:", or "??" for none), at debut in the corrector's text.
    void Ajoute(char16_t const *marque, int32_t lg, int32_t debut, int32_t zone = 0, int32_t nbRC = 0)
    {
        std::u16string texte = marque;
        texte.resize(std::size_t(lg), u'a');
        uint32_t const langues = texte.starts_with(u"en:") ? kEn : texte.starts_with(u"fr:") ? kFr : 0;
        auto p = ConstructeurPhrase(texte.c_str())
                     .Zone(zone)
                     .Rang(uint32_t(phrases.size()))
                     .Paragraphe(false, nbRC, false)
                     .Langues(langues)
                     .Controleur(&ctrl)
                     .Construis();
        p->Segmente(false);
        p->IdentifieLanguesSegments();
        p->PrendsLangues(langues);
        p->MetsDebutDansCorrecteur(debut);
        phrases.push_back(p);
    }
    Intervalles Runs(int32_t critere = 0, uint32_t langues = kFrEn, int32_t debut = 0, int32_t fin = 1 << 30,
                     int32_t nbMax = 1000)
    {
        return languestexte::IntervallesRespectantCritere(phrases, critere, debut, fin, nbMax, langues, kFrEn);
    }
};

// The identifier is asked about a segment only when its own text holds a
// letter (or a unit of another script): digits and punctuation take the
// language around them. The letter may stand anywhere in the text, and a
// mother's own text leaves out her inserts.
TEST_F(LanguesPhrases, OnlySegmentsWithALetterAreIdentified)
{
    std::vector<std::u16string> demandes;
    ctrl.identification = [&demandes](Segment &segment, bool &indetermine) {
        demandes.emplace_back(segment.DonneTexteExcluantFilles().Prete());
        return fixture::IdentificationSelonMarques(segment, indetermine);
    };
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int32_t ouvrant; // an insert's delimiters, -1 for none
        int32_t fermant;
        std::vector<std::u16string> attendues;
    };
    Cas const cas[] = {
        {"digits and punctuation", u"12 , 34 .", -1, -1, {}},
        {"a letter last", u"12 , 34 x", -1, -1, {u"12 , 34 x"}},
        {"a letter first", u"x 12", -1, -1, {u"x 12"}},
        {"one letter", u"x", -1, -1, {u"x"}},
        {"another script", u"12 \u039A", -1, -1, {u"12 \u039A"}},
        {"an insert in digits", u"12 (|en: inside|) 34", 1, 4, {u"en: inside"}},
        {"an insert in words", u"fr: le (|en: inside|) fin", 2, 5, {u"fr: le () fin", u"en: inside"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        demandes.clear();
        ConstructeurPhrase constructeur(c.texte);
        if (c.ouvrant >= 0)
            constructeur.Intron(c.ouvrant, c.fermant, eTypeIntronParentheses);
        auto p = constructeur.Controleur(&ctrl).Construis();
        p->Segmente(false);
        p->IdentifieLanguesSegments();
        EXPECT_EQ(demandes, c.attendues);
    }
}

TEST_F(LanguesPhrases, ASentenceAddsItsSegmentsToItsLanguagesAndItsHalf)
{
    // Tokens: fr:0 le1 texte2 (3 en:4 inside5 )6 fin7: an English insert.
    auto p = ConstructeurPhrase(u"fr: le texte (|en: inside|) fin")
                 .Intron(3, 6, eTypeIntronParentheses)
                 .Controleur(&ctrl)
                 .Construis();
    p->Segmente(false);
    p->IdentifieLanguesSegments();
    std::vector<int32_t> const lg = p->DonneLgParLangue();
    ASSERT_GT(lg[1], 0);
    ASSERT_GT(lg[2], 0);

    StatistiquesLangues s;
    languestexte::AjoutePhrase(s, *p, true);
    languestexte::AjoutePhrase(s, *p, false);
    EXPECT_EQ(s.Totaux, (std::vector<int64_t>{2 * lg[0], 2 * lg[1], 2 * lg[2], 0}));
    EXPECT_EQ(s.PremiereMoitie, (std::vector<int64_t>{lg[0], lg[1], lg[2], 0}));

    // A sentence not yet prepared has no segments: nothing to add.
    StatistiquesLangues vide;
    languestexte::AjoutePhrase(vide, *ConstructeurPhrase(u"pas encore").Construis(), true);
    EXPECT_EQ(vide.Totaux, std::vector<int64_t>(4, 0));
}

// The window reads a sentence's languages while a worker identifies them
// again (a document switched during an analysis): the reader sees the mask
// whole, never emptied or half built, and the race detector sees no race.
TEST_F(LanguesPhrases, AReaderSeesTheWholeMaskWhileTheLanguagesAreIdentifiedAgain)
{
    auto p = ConstructeurPhrase(u"fr: le texte (|en: inside|) fin")
                 .Intron(3, 6, eTypeIntronParentheses)
                 .Controleur(&ctrl)
                 .Construis();
    p->Segmente(false);
    p->IdentifieLangues();
    ASSERT_EQ(p->DonneLangues(), kFrEn);

    std::atomic<bool> fini{false};
    std::thread analyse([&p, &fini] {
        for (int i = 0; i < 300; ++i)
            p->IdentifieLangues();
        fini.store(true, std::memory_order_release);
    });
    int lectures = 0;
    std::map<uint32_t, int> autres;
    while (!fini.load(std::memory_order_acquire)) {
        uint32_t const lu = p->DonneLangues();
        ++lectures;
        if (lu != kFrEn)
            ++autres[lu];
    }
    analyse.join();
    EXPECT_GT(lectures, 0);
    EXPECT_TRUE(autres.empty()) << "masks other than French and English were read, e.g. " << autres.begin()->first;
    EXPECT_EQ(p->DonneLangues(), kFrEn);
}

// A sentence's kept share follows every change of what it is read from: the
// tree, a segment's language, the tokens and their places. Each change is
// made on the sentence as the one before left it.
TEST_F(LanguesPhrases, TheKeptShareFollowsEveryChangeOfTheTree)
{
    auto p = ConstructeurPhrase(u"fr: le texte (|en: inside|) fin")
                 .Intron(3, 6, eTypeIntronParentheses)
                 .Controleur(&ctrl)
                 .Construis();
    auto fille = [&p]() -> Segment & {
        Segment::Filles const *filles = p->DonneSegmentRacine()->DonneFilles();
        EXPECT_NE(filles, nullptr);
        return *filles->Premier();
    };
    struct Cas {
        char const *nom;
        std::function<void()> change;
        // The change moves the share, so that a stale one shows.
        bool bouge = true;
    };
    std::vector<Cas> const cas = {
        {"segmented and identified",
         [&] {
             p->Segmente(false);
             p->IdentifieLanguesSegments();
         }},
        {"the insert made French", [&] { fille().MetsLangue(eLangue::Francais, true); }},
        {"the root alone, no language yet", [&] { p->Segmente(true); }},
        {"segmented again, no language yet", [&] { p->Segmente(false); }, false},
        {"identified again", [&] { p->IdentifieLanguesSegments(); }},
        {"the opening parenthesis takes the word before it", [&] { p->ModifieJetonPourInsertionDevant(3); }},
        {"tokens destroyed", [&] { p->DetruisJetons(); }},
    };
    std::array<int64_t, 4> avant = p->DonnePartLangues();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.change();
        std::vector<int32_t> const lg = p->DonneLgParLangue();
        std::array<int64_t, 4> const part = p->DonnePartLangues();
        EXPECT_EQ(std::vector<int64_t>(part.begin(), part.end()), std::vector<int64_t>(lg.begin(), lg.end()));
        EXPECT_EQ(part != avant, c.bouge);
        avant = part;
    }
}

// Sums over a long document pass 2^31 units: the statistics hold them.
TEST_F(LanguesPhrases, StatisticsBeyondThirtyTwoBits)
{
    auto p = ConstructeurPhrase(u"fr: le texte fin").Controleur(&ctrl).Construis();
    p->Segmente(false);
    p->IdentifieLanguesSegments();
    int64_t const lg = p->DonnePartLangues()[1];
    ASSERT_GT(lg, 0);
    int64_t const presque = std::numeric_limits<int32_t>::max() - lg / 2;
    StatistiquesLangues s = Stats({presque, presque, 0, 0}, {presque, presque, 0, 0});
    languestexte::AjoutePhrase(s, *p, true);
    EXPECT_EQ(s.Totaux, (std::vector<int64_t>{presque + lg, presque + lg, 0, 0}));
    EXPECT_EQ(s.PremiereMoitie[1], presque + lg);
    EXPECT_EQ(languestexte::LanguePrincipale(s), eLangue::Francais);
    EXPECT_EQ(languestexte::LangueDominante(s, kFrEn, eLangue::Autre), eLangue::Francais);
    EXPECT_EQ(languestexte::LanguesPresentes(s), kFr);
    EXPECT_DOUBLE_EQ(languestexte::Pourcentages(s)[1], 100.0);
}

TEST_F(LanguesPhrases, RunsOfSentencesThatFitTheCriterion)
{
    struct Phr {
        char16_t const *marque;
        int32_t lg;
        int32_t debut;
        int32_t zone = 0;
        int32_t nbRC = 0;
    };
    struct Cas {
        char const *nom;
        std::vector<Phr> texte;
        std::function<Intervalles(LanguesPhrases &)> demande;
        Intervalles attendu;
    };
    auto const simple = [](LanguesPhrases &t) { return t.Runs(); };
    std::vector<Cas> const cas = {
        {"one language, one run", {{u"fr:", 30, 0}, {u"fr:", 30, 31}, {u"fr:", 30, 62}}, simple, {{0, 92}}},
        {"another language starts a run", {{u"fr:", 30, 0}, {u"en:", 30, 31}}, simple, {{0, 30}, {31, 61}}},
        {"a sentence that fails breaks the run", {{u"fr:", 30, 0}, {u"??", 30, 31}, {u"fr:", 30, 62}}, simple,
         {{0, 30}, {62, 92}}},
        {"two line breaks end the run", {{u"fr:", 30, 0, 0, 2}, {u"fr:", 30, 32}}, simple, {{0, 30}, {32, 62}}},
        {"one line break does not", {{u"fr:", 30, 0, 0, 1}, {u"fr:", 30, 31}}, simple, {{0, 61}}},
        {"another zone ends the run", {{u"fr:", 30, 0, 0}, {u"fr:", 30, 31, 1}}, simple, {{0, 30}, {31, 61}}},
        {"a sentence ending more than 500 after the start", {{u"fr:", 300, 0}, {u"fr:", 300, 301}}, simple,
         {{0, 300}, {301, 601}}},
        {"after one line break, the paragraph's end counts",
         {{u"fr:", 100, 0, 0, 1}, {u"fr:", 100, 101}, {u"fr:", 350, 202}}, simple, {{0, 100}, {101, 552}}},
        {"without the line break, the sentence's end", {{u"fr:", 100, 0}, {u"fr:", 100, 101}, {u"fr:", 350, 202}},
         simple, {{0, 201}, {202, 552}}},
        {"a run is cut 1,000 characters after its start", {{u"fr:", 1200, 0}}, simple, {{0, 1000}}},
        {"a short run is dropped", {{u"fr:", 10, 0}, {u"en:", 30, 11}}, simple, {{11, 41}}},
        {"criterion 9 keeps short runs", {{u"fr:", 10, 0}, {u"en:", 30, 11}},
         [](LanguesPhrases &t) { return t.Runs(9); }, {{0, 10}, {11, 41}}},
        {"criterion 3 keeps French", {{u"fr:", 30, 0}, {u"en:", 30, 31}, {u"fr:", 30, 62}},
         [](LanguesPhrases &t) { return t.Runs(3); }, {{0, 30}, {62, 92}}},
        {"languages asked: English only", {{u"fr:", 30, 0}, {u"en:", 30, 31}},
         [](LanguesPhrases &t) { return t.Runs(0, kEn); }, {{31, 61}}},
        {"only the first sentences are looked at", {{u"fr:", 30, 0}, {u"en:", 30, 31}},
         [](LanguesPhrases &t) { return t.Runs(0, kFrEn, 0, 1 << 30, 1); }, {{0, 30}}},
        {"no sentence at all", {{u"fr:", 30, 0}}, [](LanguesPhrases &t) { return t.Runs(0, kFrEn, 0, 1 << 30, 0); },
         {}},
        {"sentences before the interval are skipped", {{u"fr:", 30, 0}, {u"en:", 30, 31}},
         [](LanguesPhrases &t) { return t.Runs(0, kFrEn, 30, 1 << 30); }, {{31, 61}}},
        {"and those after it are not reached", {{u"fr:", 30, 0}, {u"en:", 30, 31}},
         [](LanguesPhrases &t) { return t.Runs(0, kFrEn, 0, 31); }, {{0, 30}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        phrases.clear();
        for (Phr const &p : c.texte)
            Ajoute(p.marque, p.lg, p.debut, p.zone, p.nbRC);
        EXPECT_EQ(c.demande(*this), c.attendu);
    }
}

TEST_F(LanguesPhrases, AnIntervalFitsWhenEverySentenceItTouchesDoes)
{
    Ajoute(u"fr:", 30, 0);
    Ajoute(u"??", 30, 31);
    Ajoute(u"fr:", 30, 62);
    struct Cas {
        int32_t debut, fin;
        int32_t critere;
        bool attendu;
    };
    std::vector<Cas> const cas = {
        {0, 100, 0, false}, // touches the undetermined sentence
        {0, 30, 0, true},   // stops at the sentence that starts at its end
        {30, 31, 0, true},  // between two sentences
        {62, 92, 0, true},  {62, 92, 3, true},  {200, 300, 0, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::to_string(c.debut) + "-" + std::to_string(c.fin));
        EXPECT_EQ(languestexte::IntervalleRespecteCritere(phrases, c.debut, c.fin, c.critere, kFrEn, kFrEn), c.attendu);
    }
    // Measured over a language it has none of, a short sentence fails.
    EXPECT_FALSE(languestexte::IntervalleRespecteCritere(phrases, 62, 92, 0, kFrEn, kEn));
}

// A short sentence passes when its main language holds at least half of it,
// whatever the share of the languages measured together.
TEST_F(LanguesPhrases, AShortSentenceFitsByItsMainLanguageShare)
{
    ctrl.identification = [](Segment &segment, bool &indetermine) {
        nbk::ChaineN const texte = segment.DonneTexteExcluantFilles();
        return texte.Prete().find(u"de:") != std::u16string_view::npos ? eLangue::Autre
                                                          : fixture::IdentificationSelonMarques(segment, indetermine);
    };
    struct Cas {
        char const *nom;
        char16_t const *phrase;
        std::vector<std::pair<int32_t, int32_t>> parentheses;  // token numbers
        bool attendu;
    };
    std::vector<Cas> const cas = {
        {"French, with an English and a German insert: no language has half",
         u"fr:aaaaaaaaaaaaaaa (|en:aaaaaaaaaaaa|) (|de:aaaaaaaaaaaa|)", {{1, 3}, {4, 6}}, false},
        {"French and English, French the larger part", u"fr:aaaaaaaaaaaaaaaaaaaa (|en:aaaaaaaaaaaa|)", {{1, 3}}, true},
        {"French with a German insert, French the larger part", u"fr:aaaaaaaaaaaaaaaaaaaa (|de:aaaaaaaaa|)", {{1, 3}},
         true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConstructeurPhrase b(c.phrase);
        for (auto const &[ouvrant, fermant] : c.parentheses)
            b.Intron(ouvrant, fermant, eTypeIntronParentheses);
        auto p = b.Controleur(&ctrl).Construis();
        p->Segmente(false);
        p->IdentifieLanguesSegments();
        p->MetsDebutDansCorrecteur(0);
        std::vector<int32_t> const lg = p->DonneLgParLangue();
        ASSERT_LT(lg[0], 80);
        phrases = {p};
        EXPECT_EQ(languestexte::IntervalleRespecteCritere(phrases, 0, 1000, 0, kFrEn, kFrEn), c.attendu)
            << lg[1] << " " << lg[2] << " " << lg[3];
    }
}

// ---- Through the controller ----

// The fixture's controller with no language forced on the text, so that each
// segment's language is identified.
CtrlCorrImpl &SansLangueForcee(CtrlCorrImpl &c)
{
    c.ForceLangue(eLangue::Invalide, std::nullopt);
    return c;
}

// Runs every task in the test's thread.
void AnalyseSurCeFil(CtrlCorr &c)
{
    AnalyseurML analyseurs;
    while (c.EffectueUneTache(&analyseurs)) {
    }
}

TEST_F(CtrlCorrImplLangues, LanguagesBeforeAnyAnalysis)
{
    CtrlCorrImpl &c = Cree();
    EXPECT_EQ(c.DonneLangueDominante(std::nullopt), eLangue::Invalide);
    EXPECT_EQ(c.DonneLangueDominante(3), eLangue::Invalide);
    EXPECT_EQ(c.DonneLanguePrincipale(), eLangue::Invalide);
    EXPECT_EQ(c.DonnePourcentagesLangues(std::nullopt), std::vector<double>(4, 0.0));
    EXPECT_EQ(c.DonneLanguesPresentes(), 0u);
    // A zone asked for has (empty) statistics from then on.
    EXPECT_EQ(c.DonnePourcentagesLangues(2), std::vector<double>(4, 0.0));
    std::unordered_map<int32_t, uint32_t> parZone;
    c.DonneLanguesParZone(parZone);
    EXPECT_EQ(parZone, (std::unordered_map<int32_t, uint32_t>{{2, 0u}}));
}

TEST_F(CtrlCorrImplLangues, TheAnalysisGathersTheStatistics)
{
    contexte().prefs.PrefsLing::AjouteLanguesActives(kFrEn);
    for (auto [options, parZone] : {std::pair{0x01u, true}, std::pair{0x41u, false}}) {
        SCOPED_TRACE(options);
        client.optionsConteneur = options;
        CtrlCorrImpl &c = SansLangueForcee(Cree());
        auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kPhraseFr, kPhraseEn, kPhraseFr, kPhraseFr});
        AnalyseSurCeFil(c);

        std::vector<int64_t> totaux(4, 0);
        std::vector<int64_t> moitie(4, 0);
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            std::vector<int32_t> const lg = phrases[i]->DonneLgParLangue();
            for (std::size_t l = 0; l < 4; ++l) {
                totaux[l] += lg[l];
                // Ranks 0 and 1 of 4 are the first half.
                if (i < 2)
                    moitie[l] += lg[l];
            }
        }
        ASSERT_GT(totaux[1], 0);
        ASSERT_GT(totaux[2], 0);
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        EXPECT_EQ(d.statistiques.Totaux, totaux);
        EXPECT_EQ(d.statistiques.PremiereMoitie, moitie);

        EXPECT_EQ(c.DonneLanguePrincipale(), eLangue::Francais);
        EXPECT_EQ(c.DonneLanguesPresentes(), kFrEn);
        std::vector<double> const parts = c.DonnePourcentagesLangues(std::nullopt);
        EXPECT_DOUBLE_EQ(parts[1], totaux[1] * 100.0 / totaux[0]);
        EXPECT_DOUBLE_EQ(parts[1] + parts[2], 100.0);
        // Three French sentences of four: not 80 %; the first half decides.
        EXPECT_EQ(c.DonneLangueDominante(std::nullopt), eLangue::Francais);

        std::unordered_map<int32_t, uint32_t> zones;
        c.DonneLanguesParZone(zones);
        std::unordered_map<int32_t, uint32_t> const attendues =
            parZone ? std::unordered_map<int32_t, uint32_t>{{0, kFrEn}} : std::unordered_map<int32_t, uint32_t>{};
        EXPECT_EQ(zones, attendues);

        // The runs of the language prism: the English sentence breaks the
        // French run in the middle.
        EXPECT_EQ(c.DonneStatistiquesLangues(0, 0, 1 << 30, 100, kFrEn).size(), 3u);
        int32_t const intervalle[2] = {0, 1 << 30};
        EXPECT_TRUE(c.IntervalleRespecteCritereLangue(intervalle, 0, kFrEn));
        EXPECT_FALSE(c.IntervalleRespecteCritereLangue(intervalle, 3, kFrEn));

        // Re-initialising the tasks measures the same sentences again.
        c.ReinitialiseTaches();
        EXPECT_EQ(d.statistiques.Totaux, totaux);
        OublieResultats();
        ctrl.reset();
    }
}

// The statistics as a fresh count gives them now: every sentence whose
// languages are known adds its segments' lengths, read from its tree, to the
// whole text and to its zone, and to the first halves by its rank.
struct StatistiquesFraiches {
    StatistiquesLangues texte;
    std::map<int32_t, StatistiquesLangues> zones;
};

StatistiquesFraiches CompteFrais(CtrlCorrImplDonnees &d)
{
    StatistiquesFraiches f;
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
        if (!p->TacheEstCompletee(eTacheDetectionLangue))
            continue;
        std::vector<int32_t> const lg = p->DonneLgParLangue();
        int64_t const rang = p->DonneRang();
        auto ajoute = [&](StatistiquesLangues &s, bool moitie) {
            for (std::size_t l = 0; l < 4; ++l) {
                s.Totaux[l] += lg[l];
                if (moitie)
                    s.PremiereMoitie[l] += lg[l];
            }
        };
        ajoute(f.texte, 2 * rang < d.nbPhrasesSynchro);
        int32_t const zone = p->IndexZone();
        if (zone >= 0 && std::size_t(zone) < d.zones.size()) {
            InfoZone const &info = d.zones[std::size_t(zone)];
            ajoute(f.zones[zone], 2 * (rang - info.premierePhrase) < info.finPhrases - info.premierePhrase);
        }
    }
    return f;
}

// Every sentence's kept share is the one its tree gives now, and the totals
// (text, and zones when followed) are a fresh count's.
void VerifieStatistiques(CtrlCorrImplDonnees &d, bool parZone)
{
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
        std::vector<int32_t> const lg = p->DonneLgParLangue();
        std::array<int64_t, 4> const &part = p->DonnePartLangues();
        ASSERT_EQ(std::vector<int64_t>(part.begin(), part.end()), std::vector<int64_t>(lg.begin(), lg.end()))
            << p->DonneTexteTexteur(true).Prete().size() << " units, rank " << p->DonneRang();
    }
    StatistiquesFraiches const f = CompteFrais(d);
    EXPECT_EQ(d.statistiques.Totaux, f.texte.Totaux);
    EXPECT_EQ(d.statistiques.PremiereMoitie, f.texte.PremiereMoitie);
    if (parZone)
        for (auto const &[zone, stats] : f.zones) {
            SCOPED_TRACE(zone);
            EXPECT_EQ(d.statistiquesParZone[zone].Totaux, stats.Totaux);
            EXPECT_EQ(d.statistiquesParZone[zone].PremiereMoitie, stats.PremiereMoitie);
        }
}

// Random edits of a French and English text of several zones, mixed with
// changes of the settings that send sentences back or change their languages
// (active languages, a language forced on the text, on a zone or on a
// stretch, every sentence sent back): after each take, and
// again once the analysis is over, every sentence's kept share is the one its
// tree gives now, and the totals (text and zones) are a fresh count's.
TEST_F(CtrlCorrImplLangues, TheStatisticsFollowRandomEditsAndSettingChanges)
{
    contexte().prefs.PrefsLing::AjouteLanguesActives(kFrEn);
    for (uint32_t const options : {0x01u, 0x41u}) {
        SCOPED_TRACE(options);
        client.optionsConteneur = options;
        CtrlCorrImpl &c = SansLangueForcee(Cree());
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        std::mt19937 alea(16909);
        auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
        std::vector<std::u16string> const morceaux = {
            kPhraseFr + u" ", kPhraseEn + u" ", u"Il dit « the cat is here » ici. ", u"The (chat dort) mat is red. ",
            u"Le chat (the cat) dort. ", u"\n\n", u"Oui. ", u"« Le chat dort ", u"» The end. "};
        std::vector<std::u16string> zones(3);
        for (std::u16string &z : zones)
            while (z.size() < 400)
                z += morceaux[hasard(morceaux.size())];

        auto verifie = [&](char const *quand) {
            SCOPED_TRACE(quand);
            VerifieStatistiques(d, client.optionsConteneur == 0x01);
        };
        auto prends = [&] {
            TexteACorriger texte;
            for (std::u16string const &z : zones)
                texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(z)));
            CtrlCorr::Phrases phrases;
            c.PrendsTexteACorriger(texte, phrases);
            verifie("after the take");
            AnalyseSurCeFil(c);
            verifie("after the analysis");
        };
        prends();
        bool francaisSeul = false;
        for (int etape = 0; etape < 40; ++etape) {
            SCOPED_TRACE("step " + std::to_string(etape));
            std::u16string &zone = zones[hasard(zones.size())];
            std::size_t const i = hasard(zone.size() + 1);
            switch (hasard(9)) {
            case 0:
            case 1:
            case 2: zone.insert(i, morceaux[hasard(morceaux.size())]); break;
            case 3: zone.erase(i, std::min<std::size_t>(zone.size() - i, 1 + hasard(60))); break;
            case 4: zone.insert(i, hasard(2) == 0 ? u"the " : u"le "); break;
            case 5:
                francaisSeul = !francaisSeul;
                c.MetsLanguesActives(francaisSeul ? kFr : kFrEn);
                break;
            case 6: {
                eLangue const langues[] = {eLangue::Invalide, eLangue::Francais, eLangue::Anglais};
                std::optional<int32_t> const cible =
                    hasard(2) == 0 ? std::nullopt : std::optional<int32_t>(int32_t(hasard(zones.size())));
                c.ForceLangue(langues[hasard(3)], cible);
                break;
            }
            case 7:
                if (d.phrases.Taille() > 1) {
                    auto const &a = d.phrases[hasard(std::size_t(d.phrases.Taille()) - 1)];
                    nbk::ChaineN const t = a->DonneTexteTexteur(false);
                    uint64_t const cle = EtatDocumentCorrection::Cle(t);
                    PositionTexte const debut{0, a->DonneRang(), cle};
                    PositionTexte const fin{int32_t(std::min<std::size_t>(8, t.Longueur())), a->DonneRang(), cle};
                    c.ForceLangueIntervalle(debut, fin, hasard(2) == 0 ? eLangue::Anglais : eLangue::Francais);
                }
                break;
            default: c.ForceRecorrectionComplete(); break;
            }
            prends();
            if (HasFatalFailure())
                return;
        }
        OublieResultats();
        ctrl.reset();
    }
}

// Four workers prepare the sentences of a text of several zones, each adding
// its sentence's share to the statistics, while the owner reads them (whole
// text and zones) as a window would; then the text is edited and taken again.
// Once each analysis is over, the statistics are a fresh count's.
TEST_F(CtrlCorrImplLangues, TheStatisticsGatheredOnSeveralWorkersAreAFreshCount)
{
    contexte().prefs.PrefsLing::AjouteLanguesActives(kFrEn);
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(4);
    for (uint32_t const options : {0x01u, 0x41u}) {
        SCOPED_TRACE(options);
        client.optionsConteneur = options;
        CtrlCorrImpl &c = SansLangueForcee(Cree());
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        std::vector<std::u16string> const morceaux = {kPhraseFr + u" ", kPhraseEn + u" ",
                                                      u"Il dit « the cat is here » ici. ", u"Le chat (the cat) dort. "};
        std::vector<std::u16string> zones(3);
        for (std::size_t z = 0; z < zones.size(); ++z)
            for (std::size_t i = 0; zones[z].size() < 1500; ++i)
                zones[z] += morceaux[(i * (z + 1)) % morceaux.size()];
        for (int prise = 0; prise < 4; ++prise) {
            SCOPED_TRACE("take " + std::to_string(prise));
            TexteACorriger texte;
            for (std::u16string const &z : zones)
                texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(z)));
            CtrlCorr::Phrases phrases;
            c.PrendsTexteACorriger(texte, phrases);
            c.DemarreLAnalyse();
            // Read while the workers add to them, until all is prepared.
            int64_t lu = 0;
            for (int tour = 0; tour < 5000 && !c.AnalyseEstTerminee(); ++tour) {
                for (int32_t zone = 0; zone < 3; ++zone)
                    lu += int64_t(c.DonnePourcentagesLangues(zone)[1]);
                std::unordered_map<int32_t, uint32_t> parZone;
                c.DonneLanguesParZone(parZone);
                lu += int64_t(c.DonneLanguePrincipale()) + int64_t(parZone.size());
            }
            c.AnalyseEtAttendsFin(0);
            EXPECT_GE(lu, 0);
            VerifieStatistiques(d, options == 0x01);
            ASSERT_GT(d.statistiques.Totaux[1], 0);
            ASSERT_GT(d.statistiques.Totaux[2], 0);
            if (HasFatalFailure())
                return;
            // A sentence more in the first zone, one less in the last: the
            // next take prepares some sentences again and moves the halves.
            zones[0].insert(0, morceaux[std::size_t(prise) % morceaux.size()]);
            zones[2].erase(0, zones[2].find(u". ") + 2);
        }
        OublieResultats();
        ctrl.reset();
    }
}

TEST_F(CtrlCorrImplLangues, ChangingTheLanguagesSendsTheirSentencesBack)
{
    contexte().prefs.PrefsLing::AjouteLanguesActives(kFrEn);
    CtrlCorrImpl &c = SansLangueForcee(Cree());
    // Nothing to send back on a new controller.
    EXPECT_FALSE(c.MetsLanguesActives(kFrEn));
    EXPECT_FALSE(c.MetsLanguesAAfficher(0xE));

    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kPhraseFr, kPhraseEn});
    AnalyseSurCeFil(c);
    ASSERT_EQ(phrases[0]->DonneLangues() & kEn, 0u);
    ASSERT_NE(phrases[1]->DonneLangues() & kEn, 0u);

    // English no longer active: only the English sentence goes back.
    EXPECT_TRUE(c.MetsLanguesActives(kFr));
    EXPECT_EQ(c.DonneLanguesActives(), kFr);
    EXPECT_FALSE(phrases[0]->DoitEtreRecorrigee());
    EXPECT_TRUE(phrases[1]->DoitEtreRecorrigee());
    EXPECT_FALSE(c.MetsLanguesActives(kFr));

    // Displayed languages: the change waits for the next cut.
    EXPECT_TRUE(c.MetsLanguesAAfficher(kFr | 8));
    EXPECT_EQ(c.DonneLanguesAAfficher(), 0xEu);
    EXPECT_FALSE(c.MetsLanguesAAfficher(kFr | 8));
    c.AppliqueLanguesAAfficher();
    EXPECT_EQ(c.DonneLanguesAAfficher(), kFr | 8);
    // Only the third language's bit changes: no sentence of it, none sent back.
    EXPECT_FALSE(c.MetsLanguesAAfficher(kFr));
    OublieResultats();
}

} // namespace
