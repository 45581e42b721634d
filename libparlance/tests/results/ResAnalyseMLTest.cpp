// The result of a sentence over the results of its segments: forwarding by
// token and the answers for tokens no segment holds, the walks over display
// units and the merged caches, language runs, long sentences, the complete
// records over segments of two languages, and queries from two threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/AccumulateurStatistiquesTexte.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ArbreCategoriesFactice.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/tests/results/TexteCorrigeUnites.h"
#include "libparlance/types/ResultatsAnalyse.h"

using essai::SegmentEssai;

namespace {

// A laid-out segment result read through a fake controller, with the word
// count the readability pieces read.
class Resultat : public essai::ResultatEssai {
public:
    Resultat(Segment *s, CtrlCorr *ctrl) : ResultatEssai(s) { ctrlCorr = ctrl; }
    int nbMotsStats = 0;
    int DonneStatsNbMots() const override { return nbMotsStats; }
};

// A sentence of plain tokens, its root segment and optional daughters, with
// the languages and the start in the text processor that the test gives.
struct Phrase {
    Phrase(std::u16string_view description, std::vector<std::pair<int, int>> const &filles = {},
           std::vector<eLangue> const &langues = {}, int32_t debutTexteur = 0,
           ControleurPhrase *controleur = nullptr)
        : Phrase(Constructeur(description, langues).DebutDansTexteur(debutTexteur).Controleur(controleur), filles)
    {
    }
    Phrase(fixture::ConstructeurPhrase const &c, std::vector<std::pair<int, int>> const &filles)
    {
        phrase = c.Construis();
        racine = new SegmentEssai(phrase.get(), 0, phrase->NbJetons());
        for (auto const &[debut, fin] : filles)
            racine->AjouteFille(new SegmentEssai(phrase.get(), debut, fin, eTypeSegmentEntreIntrons));
        racine->CalculeIntervalles();
        racine->MetsLangue(eLangue::Francais, true);
        phrase->PrendsRacine(racine);
    }
    Segment *Fille(std::size_t i) const { return (*racine->DonneFilles())[i]; }

    static fixture::ConstructeurPhrase Constructeur(std::u16string_view description,
                                                    std::vector<eLangue> const &langues = {})
    {
        fixture::ConstructeurPhrase c(description);
        for (std::size_t i = 0; i < langues.size(); ++i)
            c.Langue(static_cast<int32_t>(i), langues[i]);
        boost::uuids::uuid id{};
        id.data[0] = 0x42;
        c.Uuid(id);
        return c;
    }

    std::shared_ptr<fixture::PhraseConstruite> phrase;
    SegmentEssai *racine = nullptr; // owned by the sentence
};

class SentenceResult : public ::testing::Test {
protected:
    SentenceResult()
    {
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    }

    // A result for the segment, laid out with the trees, added to the sentence
    // result and attached to its segment.
    Resultat &Ajoute(ResAnalyseML &ml, Segment *s, std::vector<std::string> const &arbres = {})
    {
        auto *r = new Resultat(s, &ctrl);
        if (!arbres.empty())
            r->Arbres(arbres);
        s->PrendsResAnalyse(r);
        ml.AjouteResAnalyseSegment(r);
        return *r;
    }

    // Every unit visited by the forward walk from -1.
    static std::vector<int> Suivantes(ResAnalyseML const &ml)
    {
        std::vector<int> vues;
        for (int t = -1; ml.DonneAfficheSuivante(t);)
            vues.push_back(t);
        return vues;
    }
    static std::vector<int> Precedentes(ResAnalyseML const &ml)
    {
        std::vector<int> vues;
        for (int t = ml.NbJetons(); ml.DonneAffichePrecedente(t);)
            vues.push_back(t);
        return vues;
    }

    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::FauxCtrlCorr ctrl{contexte};
};

// A token and its language errors, in the order a reader gets them.
using ErreursDesJetons = std::vector<std::pair<int, std::vector<ErrInfo *>>>;

// The language errors of the tokens of [premier, fin) read in one walk, and
// read by one call a token.
ErreursDesJetons ParLaMarche(ResAnalyse const &r, int premier, int fin, int noGraphie)
{
    ErreursDesJetons lues;
    r.PourChaqueJetonErreursLing(premier, fin, noGraphie, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
        lues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
    });
    return lues;
}

ErreursDesJetons JetonParJeton(ResAnalyse const &r, int premier, int fin, int noGraphie)
{
    ErreursDesJetons lues;
    for (int jeton = premier; jeton < fin; ++jeton) {
        nbk::ListeC<ErrInfo *> liste;
        r.ExtraisLesErreursLing(jeton, noGraphie, liste);
        lues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
    }
    return lues;
}

// The walk against the per-token calls (the walk first) over ranges of the
// sentence, in both spellings; the number of errors the walk read over the
// whole sentence in the first spelling.
std::size_t MarcheCommeJetonParJeton(ResAnalyse const &r, int nbJetons)
{
    struct Etendue {
        char const *nom;
        int premier;
        int fin;
    };
    Etendue const etendues[] = {
        {"the sentence", 0, nbJetons},          {"beyond both ends", -2, nbJetons + 2},
        {"the first token", 0, 1},              {"the last token", nbJetons - 1, nbJetons},
        {"an empty range", 2, 2},               {"a reversed range", 3, 1},
    };
    std::size_t lues = 0;
    for (Etendue const &e : etendues)
        for (int const g : {0, 1}) {
            ErreursDesJetons const marche = ParLaMarche(r, e.premier, e.fin, g);
            EXPECT_EQ(marche, JetonParJeton(r, e.premier, e.fin, g)) << e.nom << ", spelling " << g;
            if (e.premier == 0 && e.fin == nbJetons && g == 0)
                for (auto const &[jeton, erreurs] : marche)
                    lues += erreurs.size();
        }
    return lues;
}

// The answers of a sentence result and of a segment result, side by side, for
// one token; the out-of-range column is what ResAnalyse answers for a token
// no segment holds.
struct CasRequete {
    char const *nom;
    std::function<int(ResAnalyse const &, int)> parPhrase;
    std::function<int(ResAnalyseImpl const &, int)> parSegment;
    int horsBornes;
};

std::vector<CasRequete> const kRequetes = {
    {"DonneChoixAmbiguite", [](ResAnalyse const &r, int t) { return r.DonneChoixAmbiguite(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneChoixAmbiguite(t); }, -1},
    {"DonneChoixAmbiguiteInitial", [](ResAnalyse const &r, int t) { return r.DonneChoixAmbiguiteInitial(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneChoixAmbiguiteInitial(t); }, -1},
    {"DonneChoixGraphie", [](ResAnalyse const &r, int t) { return r.DonneChoixGraphie(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneChoixGraphie(t); }, -1},
    {"EstPremierJeton", [](ResAnalyse const &r, int t) { return int(r.EstPremierJeton(t)); },
     [](ResAnalyseImpl const &r, int t) { return int(r.EstPremierJeton(t)); }, 1},
    {"EstSansAnalyse", [](ResAnalyse const &r, int t) { return int(r.EstSansAnalyse(t)); },
     [](ResAnalyseImpl const &r, int) { return int(r.EstSansAnalyse()); }, 1},
    {"DonneNbMots", [](ResAnalyse const &r, int t) { return r.DonneNbMots(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneNbMots(t); }, 0},
    {"DonneNbGraphies", [](ResAnalyse const &r, int t) { return r.DonneNbGraphies(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneNbGraphies(t); }, 0},
    {"DonneNoGraphieCourante", [](ResAnalyse const &r, int t) { return r.DonneNoGraphieCourante(t); },
     [](ResAnalyseImpl const &r, int t) { return r.DonneNoGraphieCourante(t); }, 0},
    {"DonneNoAnalyseCourant", [](ResAnalyse const &r, int t) { return r.DonneNoAnalyseCourant(t); },
     [](ResAnalyseImpl const &r, int) { return r.DonneNoAnalyseCourant(); }, 0},
    {"EstAmbigu", [](ResAnalyse const &r, int t) { return int(r.EstAmbigu(t, 0)); },
     [](ResAnalyseImpl const &r, int t) { return int(r.EstAmbigu(t, 0)); }, 0},
    {"DonneInfoMot", [](ResAnalyse const &r, int t) { return r.DonneInfoMot(t, 0, nullptr, nullptr) != nullptr; },
     [](ResAnalyseImpl const &r, int t) { return r.DonneInfoMot(t, 0, nullptr, nullptr) != nullptr; }, 0},
    {"TrouveEtendueJetons",
     [](ResAnalyse const &r, int t) {
         int d = 99, f = 99;
         r.TrouveEtendueJetons(t, d, f);
         return d * 100 + f;
     },
     [](ResAnalyseImpl const &r, int t) {
         int d = t, f = t;
         r.TrouveEtendueJetons(t, d, f);
         return d * 100 + f;
     },
     -1},
    {"DonneLangueSegment", [](ResAnalyse const &r, int t) { return int(r.DonneLangueSegment(t)); },
     [](ResAnalyseImpl const &r, int) { return int(r.DonneLangue()); }, 0},
};

TEST_F(SentenceResult, OneSegmentAnswersAsItsResultAndOutOfRangeGetsTheDefaults)
{
    Phrase p(u"le chat noir dort");
    ResAnalyseML ml(p.phrase.get());
    Resultat &r = Ajoute(ml, p.racine, {"AABC", "ABBC"});
    r.Ambig(1, {{0}, {1}});
    for (CasRequete const &c : kRequetes) {
        SCOPED_TRACE(c.nom);
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(c.parPhrase(ml, t), c.parSegment(r, t)) << "token " << t;
        for (int t : {-1, 4, 1000}) {
            int const attendu = std::string(c.nom) == "TrouveEtendueJetons" ? t * 100 + t : c.horsBornes;
            EXPECT_EQ(c.parPhrase(ml, t), attendu) << "token " << t;
        }
    }
    int index = 7, nombre = 7;
    ml.TrouveIndexEtNbAnalyses(-1, index, nombre);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(nombre, 0);
    ml.TrouveIndexEtNbAnalyses(2, index, nombre);
    EXPECT_EQ(nombre, 2);
    EXPECT_EQ(ml.ChangeChoixAmbiguite(9, 1), 0);
    EXPECT_EQ(ml.DonneCorrection(-1), nullptr);
    EXPECT_TRUE(ml.DonneGraphie(4).EstVide());
}

// A daughter without result: its tokens get the defaults and the walks step
// over them instead of stopping.
TEST_F(SentenceResult, TokensNoSegmentHoldsGetTheDefaultsAndAreSteppedOver)
{
    Phrase p(u"a b c d e f", {{2, 4}});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"AB..CD"});
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(2), nullptr);
    EXPECT_EQ(ml.DonneChoixGraphie(2), -1);
    EXPECT_TRUE(ml.EstSansAnalyse(3));
    EXPECT_TRUE(ml.EstPremierJeton(3));
    EXPECT_EQ(ml.DonneNbMots(2), 0);
    EXPECT_EQ(Suivantes(ml), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(Precedentes(ml), (std::vector<int>{5, 4, 1, 0}));
}

// The look-up by token is answered from a table: a segment result added or
// removed after a look-up is seen by the next one.
TEST_F(SentenceResult, TokenLookUpFollowsTheSegmentResultsAddedAndRemoved)
{
    Phrase p(u"a b c d e f", {{2, 4}});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"AB..CD"});
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(3), nullptr);
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(4), p.racine->DonneResAnalyse());
    Ajoute(ml, p.Fille(0), {"EE"});
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(2), p.Fille(0)->DonneResAnalyse());
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(3), p.Fille(0)->DonneResAnalyse());
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(5), p.racine->DonneResAnalyse());
    // Outside the sentence: no holder, before and after the table exists.
    for (int jeton : {-1, 6, 1000})
        EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(jeton), nullptr) << jeton;
}

TEST_F(SentenceResult, WalksAndDisplayListOverInterleavedSegments)
{
    Phrase p(u"a b c d e f", {{2, 4}});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"AB..CD"});
    Ajoute(ml, p.Fille(0), {"EE"});
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(3), p.Fille(0)->DonneResAnalyse());
    // The root's units come first in the list, yet the sentence's are in order.
    EXPECT_EQ(ml.DonneAffichesArbreCourant(), (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Suivantes(ml), (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Precedentes(ml), (std::vector<int>{5, 4, 2, 1, 0}));
    int t = -2;
    EXPECT_FALSE(ml.DonneAfficheSuivante(t));
    EXPECT_EQ(t, -2);
    t = 7;
    EXPECT_FALSE(ml.DonneAffichePrecedente(t));
    EXPECT_EQ(t, 7);
    EXPECT_EQ(ml.DonneNbMotsArbreCourant(), 5);
}

TEST_F(SentenceResult, WalksOfASentenceWithoutUnits)
{
    Phrase p(u"a b c");
    ResAnalyseML ml(p.phrase.get());
    int t = -1;
    EXPECT_FALSE(ml.DonneAfficheSuivante(t));
    EXPECT_EQ(t, 3);
    EXPECT_FALSE(ml.DonneAffichePrecedente(t));
    EXPECT_EQ(t, -1);
    EXPECT_TRUE(ml.DonneAffichesArbreCourant().empty());
}

// A change of analysis recomputes the list; the list read before stays
// readable (another thread may hold it).
TEST_F(SentenceResult, ChangingTheAnalysisRefreshesTheCaches)
{
    Phrase p(u"a b c d");
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"ABCD", "AABB"});
    std::vector<int> const &avant = ml.DonneAffichesArbreCourant();
    EXPECT_EQ(&avant, &ml.DonneAffichesArbreCourant());
    EXPECT_EQ(ml.DonneNbMotsArbreCourant(), 4);
    ml.ChangeAnalyse(0, 1);
    std::vector<int> const &apres = ml.DonneAffichesArbreCourant();
    EXPECT_EQ(apres, (std::vector<int>{0, 2}));
    EXPECT_EQ(avant, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ml.DonneNbMotsArbreCourant(), 2);
    ml.ChangeAnalyse(17, 0); // out of range: nothing changes
    EXPECT_EQ(&apres, &ml.DonneAffichesArbreCourant());
}

TEST_F(SentenceResult, LanguageRunsFollowTheTokens)
{
    Phrase une(u"le chat dort", {}, {eLangue::Francais, eLangue::Francais, eLangue::Francais});
    ResAnalyseML ml1(une.phrase.get());
    EXPECT_EQ(ml1.DonneEmpansLangue(), (std::vector<EmpanLangue>{{0, 3, eLangue::Francais}}));

    Phrase deux(u"il dit hello world puis part",
                {}, {eLangue::Francais, eLangue::Francais, eLangue::Anglais, eLangue::Anglais, eLangue::Francais,
                     eLangue::Francais});
    ResAnalyseML ml2(deux.phrase.get());
    EXPECT_EQ(ml2.DonneEmpansLangue(), (std::vector<EmpanLangue>{{0, 2, eLangue::Francais},
                                                                 {2, 4, eLangue::Anglais},
                                                                 {4, 6, eLangue::Francais}}));
    EXPECT_EQ(ml2.DonneLangueJeton(3), eLangue::Anglais);

    ResAnalyseML vide(nullptr);
    EXPECT_TRUE(vide.DonneEmpansLangue().empty());
    EXPECT_EQ(vide.DonneLanguePhrase(), eLangue{});
}

TEST_F(SentenceResult, TheSpellingOfATokenIsReadInTheSentenceWhereverItStarts)
{
    Phrase p(u"le chat dort", {}, {}, 100);
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"ABC"});
    EXPECT_EQ(ml.DonneGraphie(1), UniChaine(u"chat"));
    EXPECT_EQ(ml.DonneGraphieOrigDeA(1, 2, false, false), UniChaine(u"chat dort"));
}

// Unit by unit, over segments added in any order, with the blanks after each.
TEST_F(SentenceResult, CorrectedTextWalksTheUnitsOfEverySegment)
{
    Phrase p(u"il dit ( hello world ) puis part", {{3, 5}});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.Fille(0), {"GH"});
    Ajoute(ml, p.racine, {"ABC..DEF"});
    EXPECT_EQ(ml.DonneTexteCorrige(1), UniChaine(u"il dit ( hello world ) puis part"));
    ResAnalyseML vide(p.phrase.get());
    EXPECT_TRUE(vide.DonneTexteCorrige(1).EstVide());
}

// The corrected text walks the units under the sentence's lock: it must read
// as the public walk, each unit looked up by token, put end to end. Tokens no
// segment holds (at the start, inside, at the end), segments added in either
// order, a unit over two tokens, one segment only.
TEST_F(SentenceResult, CorrectedTextReadsAsThePublicWalkOverSegments)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<int, int>> filles;
        std::string racine;                     // the root's tree
        std::vector<std::string> arbresFilles;  // empty: that daughter has no result
        bool filleDabord;
        std::u16string attendu;
    };
    Cas const cas[] = {
        {"one segment", {}, "ABCDEF", {}, false, u"a b c d e f"},
        {"daughter without result inside", {{2, 4}}, "AB..CD", {""}, false, u"a b e f"},
        {"daughter without result at the start", {{0, 2}}, "..ABCD", {""}, false, u"c d e f"},
        {"daughter without result at the end", {{4, 6}}, "ABCD..", {""}, false, u"a b c d "},
        {"daughter added first", {{2, 4}}, "AB..CD", {"GH"}, true, u"a b c d e f"},
        {"daughter added last, one unit", {{2, 4}}, "AB..CD", {"GG"}, false, u"a b c d e f"},
        {"two daughters", {{0, 1}, {3, 5}}, ".AB..C", {"G", "HH"}, true, u"a b c d e f"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Phrase p(u"a b c d e f", c.filles);
        ResAnalyseML ml(p.phrase.get());
        auto filles = [&] {
            for (std::size_t k = 0; k < c.arbresFilles.size(); ++k)
                if (!c.arbresFilles[k].empty())
                    Ajoute(ml, p.Fille(static_cast<int>(k)), {c.arbresFilles[k]});
        };
        if (c.filleDabord)
            filles();
        Ajoute(ml, p.racine, {c.racine});
        if (!c.filleDabord)
            filles();
        for (int masque : {1, 2, 3}) {
            SCOPED_TRACE(masque);
            std::u16string const attendu = essai::TexteCorrigeParUnites(ml, masque);
            EXPECT_EQ(ml.DonneTexteCorrige(masque).Texte(), attendu);
            EXPECT_EQ(attendu, c.attendu);
        }
    }
}

// The threshold is a number of words: a piece of exactly that many words is
// long; 0 turns the detection off; a filter outside readability gets none.
TEST_F(SentenceResult, LongSentencesFromTheThreshold)
{
    struct Cas {
        int seuil;
        IdPrisme filtre;
        std::size_t attendues;
    } const cas[] = {
        {0, IdPrisme(), 0},
        {25, IdPrisme(), 1},
        {26, IdPrisme(), 0},
        {25, IdPrisme(ePrismePhrasesLongues), 1},
        {25, IdPrisme(ePrismeStyle), 1},
        {25, IdPrisme(ePrismeTypographie), 0},
    };
    Phrase p(u"a b c d");
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"ABCD"}).nbMotsStats = 25;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.seuil);
        reglages.OptionsLisibilite(ReglagesLing::typOptionsLisibilite{2})->MetsValeur(c.seuil);
        std::vector<DetectPrisme const *> gardees;
        std::vector<std::unique_ptr<DetectPrisme>> cedees;
        ml.DetectionsPrisme(gardees, cedees, c.filtre);
        ASSERT_EQ(cedees.size(), c.attendues);
        if (c.attendues == 1) {
            EXPECT_EQ(cedees[0]->DonneDebut(), 0);
            EXPECT_EQ(cedees[0]->DonneFin(), 4);
            EXPECT_EQ(cedees[0]->DonneIdPrisme().DonneMot(), ResAnalyseML::kIdFiltrePhrasesLongues);
            EXPECT_EQ(cedees[0]->DonneNbMots(), 25u);
        }
    }
}

// The sentence's records carry one long-sentence remark with its word count,
// listed in every tree, unless the owner withholds them.
TEST_F(SentenceResult, LongSentenceRemarksInTheRecords)
{
    using namespace correcteur::analyse;
    fixture::ControleurPhraseFactice controleur{contexte};
    controleur.ctrlCorr = &ctrl;
    reglages.OptionsLisibilite(ReglagesLing::typOptionsLisibilite{2})->MetsValeur(25);
    struct Cas {
        char const *nom;
        int nbMots;
        uint32_t restrictions;
        bool attendue;
    } const cas[] = {
        {"long enough", 30, 0, true},
        {"below the threshold", 24, 0, false},
        {"withheld by the owner", 30, ResAnalyseML::kRestrictionPhrasesLongues, false},
        {"other restrictions", 30, ~ResAnalyseML::kRestrictionPhrasesLongues, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl.restrictions = c.restrictions;
        Phrase p(u"a b c d", {}, {}, 0, &controleur);
        ResAnalyseML ml(p.phrase.get());
        Ajoute(ml, p.racine, {"ABCD", "ABCD"}).nbMotsStats = c.nbMots;
        ResultatsAnalyseComplets const r = ml.DonneAnalysePhrase();
        std::vector<int32_t> longues;
        for (Detection const &d : r.interface.detections)
            if (auto const *s = std::get_if<DetectionVoletStyleCardinalitay>(&d.genre);
                s != nullptr && s->type == static_cast<TypeErreur>(ResAnalyseML::kTypeErreurPhrasesLongues)) {
                EXPECT_EQ(s->cardinalitay, c.nbMots);
                EXPECT_EQ(d.intervalle.borneDebut, 0);
                longues.push_back(d.id);
            }
        ASSERT_EQ(longues.size(), c.attendue ? 1u : 0u);
        if (!c.attendue)
            continue;
        ASSERT_FALSE(r.interface.arbres.empty());
        for (Arbre const &a : r.interface.arbres)
            EXPECT_EQ(std::count(a.detections.begin(), a.detections.end(), longues[0]), 1);
    }
    ctrl.restrictions = 0;
}

// The word under a position of the text processor's text, over the tokens of
// a unit of one word, in a sentence that starts further in that text.
TEST_F(SentenceResult, TheWordUnderAPositionOfTheTextProcessor)
{
    // le [0,2) petit [3,8) chat [9,13) dort [14,18) . [19,20), from 100 on.
    Phrase p(u"le petit chat dort .", {}, {}, 100);
    ResAnalyseML ml(p.phrase.get());
    Resultat &r = Ajoute(ml, p.racine, {"ABBC."});
    struct Demande {
        InterfaceRovavo *rovavo;
        std::u16string texte;
        bool selonTexte;
    };
    std::vector<Demande> demandes;
    auto const entree = [&](bool trouvee) {
        return [&demandes, trouvee](InterfaceRovavo *rovavo, UniChaine const &texte,
                                    bool selonTexte) -> InterfaceRovavo_MotResultat * {
            demandes.push_back({rovavo, texte.Texte(), selonTexte});
            return trouvee ? new fixture::MotResultatNeutre() : nullptr;
        };
    };
    r.Mot(0, 1).motResultat = entree(true);
    r.Mot(0, 3).motResultat = entree(false);
    int rovavo = 0; // only passed along
    auto *const interface = reinterpret_cast<InterfaceRovavo *>(&rovavo);

    struct Cas {
        char const *nom;
        int position;
        char16_t const *demande; // the text looked up; null: none
        bool trouve;
        int debut, fin;
    } const cas[] = {
        {"first character of the word", 103, u"petit chat", true, 103, 113},
        {"in its second token", 111, u"petit chat", true, 103, 113},
        {"the blank inside it", 108, u"petit chat", true, 103, 113},
        {"a word the dictionaries do not know", 115, u"dort", false, 114, 118},
        {"a token without unit", 119, nullptr, false, -7, -7},
        {"before the sentence", 99, nullptr, false, -7, -7},
        {"past the sentence", 121, nullptr, false, -7, -7},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        demandes.clear();
        int debut = -7;
        int fin = -7;
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ml.DonneLeMot(c.position, debut, fin, interface));
        EXPECT_EQ(mot != nullptr, c.trouve);
        EXPECT_EQ(debut, c.debut);
        EXPECT_EQ(fin, c.fin);
        ASSERT_EQ(demandes.size(), c.demande != nullptr ? 1u : 0u);
        if (c.demande != nullptr) {
            EXPECT_EQ(demandes[0].rovavo, interface);
            EXPECT_EQ(demandes[0].texte, c.demande);
            EXPECT_TRUE(demandes[0].selonTexte) << "no spelling was chosen";
        }
    }
    ResAnalyseML sansPhrase(nullptr);
    int debut = 0;
    int fin = 0;
    EXPECT_EQ(sansPhrase.DonneLeMot(0, debut, fin, interface), nullptr);
}

// The records of a French sentence with an English passage: the root has two
// analysed intervals around the passage and so two segment entries sharing
// its trees; the passage's trees follow.
TEST_F(SentenceResult, RecordsOverSegmentsOfTwoLanguages)
{
    Phrase p(u"il dit ( hello world ) puis part", {{3, 5}});
    p.Fille(0)->MetsLangue(eLangue::Anglais, true);
    auto ml = std::make_shared<ResAnalyseML>(p.phrase.get());
    Resultat &racine = Ajoute(*ml, p.racine, {"ABC..DEF", "AAC..DEE"});
    racine.Initial(1);
    Resultat &anglais = Ajoute(*ml, p.Fille(0), {"GH", "GG", "HH"});

    correcteur::analyse::ResultatsAnalyseComplets const r = ml->DonneAnalysePhrase();
    EXPECT_EQ(r.interface.idPhrase, p.phrase->DonneUUID());
    ASSERT_EQ(r.interface.arbres.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.interface.arbres[static_cast<std::size_t>(i)].id, i);
    ASSERT_EQ(r.interface.segments.size(), 3u);
    auto const &avant = r.interface.segments[0];
    auto const &passage = r.interface.segments[1];
    auto const &apres = r.interface.segments[2];
    EXPECT_EQ(avant.langue, eLangue::Francais);
    EXPECT_EQ(avant.arbres, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(avant.arbreInitial, 1);
    EXPECT_EQ(avant.intervalle, (correcteur::analyse::Intervalle<char>{0, 8})); // "il dit ("
    EXPECT_EQ(passage.langue, eLangue::Anglais);
    EXPECT_EQ(passage.arbres, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(passage.intervalle, (correcteur::analyse::Intervalle<char>{9, 20})); // "hello world"
    EXPECT_EQ(apres.arbres, avant.arbres);
    EXPECT_EQ(apres.intervalle, (correcteur::analyse::Intervalle<char>{21, 32}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(r.interface.segments[i].numero, static_cast<int32_t>(i));
    EXPECT_EQ(r.libparlance.premierArbreParSegment.at(&racine), 0);
    EXPECT_EQ(r.libparlance.premierArbreParSegment.at(&anglais), 2);

    EXPECT_EQ(ml->DonneIndexGlobal(4, 2, r.libparlance), 4);
    EXPECT_EQ(ml->DonneIndexGlobal(6, 1, r.libparlance), 1);
    EXPECT_EQ(ml->DonneIndexGlobal(-1, 0, r.libparlance), std::nullopt);
    EXPECT_EQ(ml->DonneIndexGlobal(4, 0, correcteur::analyse::ResultatsAnalyseLibparlance()), std::nullopt);
    EXPECT_FALSE(r.libparlance.vigimel.erreurs);
    EXPECT_FALSE(r.libparlance.vigimel.pieceJointe);

    ResAnalyseML vide(p.phrase.get());
    correcteur::analyse::ResultatsAnalyseComplets const sansSegment = vide.DonneAnalysePhrase();
    EXPECT_EQ(sansSegment.interface, correcteur::analyse::ResultatsAnalyseInterface());
    EXPECT_TRUE(sansSegment.interface.idPhrase.is_nil());
    EXPECT_TRUE(sansSegment.libparlance.premierArbreParSegment.empty());
    EXPECT_EQ(p.phrase->DonneResAnalyse(), &vide);
}

// What the normalisation left out of the text processor's text (here a
// marker the corrector never shows) reaches the records, in that text's
// positions; so do the words of the displayed text.
TEST_F(SentenceResult, RecordsNameTheTextNormalisationLeftOut)
{
    // Displayed "le chat dort ." ; the text processor's "le [1]chat dort .".
    nbk::MapPos map(17);
    ASSERT_TRUE(map.RemplaceInterneSelonPosExternes({3, 6}, 0, {}));
    Phrase p(Phrase::Constructeur(u"le chat dort .").TexteTexteur(u"le [1]chat dort .", map), {});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"ABCD"});
    correcteur::analyse::ResultatsAnalyseComplets const r = ml.DonneAnalysePhrase();
    EXPECT_EQ(r.normalisation.exclusions, (std::vector<correcteur::analyse::Intervalle<char>>{{3, 6}}));
    EXPECT_EQ(ml.DonneStatsNbMotsTexteAffiche(), 3);

    Phrase sansExclusion(u"le chat dort .");
    ResAnalyseML autre(sansExclusion.phrase.get());
    Ajoute(autre, sansExclusion.racine, {"ABCD"});
    EXPECT_TRUE(autre.DonneAnalysePhrase().normalisation.exclusions.empty());
    EXPECT_EQ(ResAnalyseML(nullptr).DonneStatsNbMotsTexteAffiche(), 0);
}

TEST_F(SentenceResult, LifeCycle)
{
    Phrase p(u"a b c d", {{0, 4}});
    {
        ResAnalyseML ml(p.phrase.get());
        EXPECT_EQ(p.phrase->DonneResAnalyse(), &ml);
        // Without segment result there is no context to read.
        EXPECT_THROW(ml.DonneContextePerso(), nbk::exceptions::IndexHorsBorne);
        EXPECT_THROW(ml.PourChaqueInfoMotArbreCourant({}), std::bad_function_call);
        // The root lies wholly under its daughter: it analyses no token itself.
        Ajoute(ml, p.racine, {"AAAA"});
        Resultat &fille = Ajoute(ml, p.Fille(0), {"ABCD"});
        ml.AjouteResAnalyseSegment(new Resultat(nullptr, &ctrl));
        EXPECT_EQ(&ml.DonneContextePerso(), &contexte);
        EXPECT_EQ(ml.NbResultatsSegments(), 3u);
        ml.RetireSegmentsSansIntervalle();
        ASSERT_EQ(ml.NbResultatsSegments(), 1u);
        EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(0), &fille);
        EXPECT_EQ(p.racine->DonneResAnalyse(), nullptr);
    }
    EXPECT_EQ(p.phrase->DonneResAnalyse(), nullptr);
    EXPECT_EQ(p.Fille(0)->DonneResAnalyse(), nullptr);

    // A sentence whose every segment analyses tokens of its own loses none:
    // they keep their order, and each token is found in its holder.
    Phrase q(u"a b c d", {{1, 3}});
    ResAnalyseML ml(q.phrase.get());
    Resultat &racine = Ajoute(ml, q.racine, {"ABCD"});
    Resultat &fille = Ajoute(ml, q.Fille(0), {"ABCD"});
    EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(1), &fille);
    ml.RetireSegmentsSansIntervalle();
    ASSERT_EQ(ml.NbResultatsSegments(), 2u);
    EXPECT_EQ(q.racine->DonneResAnalyse(), &racine);
    EXPECT_EQ(q.Fille(0)->DonneResAnalyse(), &fille);
    for (int jeton : {0, 1, 2, 3})
        EXPECT_EQ(ml.DonneResAnalyseImplPourJeton(jeton), jeton == 1 || jeton == 2 ? &fille : &racine) << jeton;
}

// ---- End to end: a scripted analyser, finalised segment results ----

// Sentences analysed by the scripted analyser and finalised by the engine, so
// that trees, spellings and the merge of errors over the trees of a spelling
// are the engine's own. (A layout that gives an error to one tree of a
// spelling only makes it a partial error, which the merge withholds while
// quick alerts are off and the unit changes nothing.)
class ScriptedSentence : public SentenceResult {
protected:
    ScriptedSentence()
    {
        analyseur.controleur = &ctrl;
        ctrlPhrase.ctrlCorr = &ctrl;
    }

    // The finalised result of the segment, added to the sentence result.
    ResAnalyseImpl &Analyse(ResAnalyseML &ml, Segment *s)
    {
        ResAnalyseImpl *r = analyseur.Analyse(*s);
        r->Finalise(true);
        r->LibereTasTemp();
        s->PrendsResAnalyse(r);
        ml.AjouteResAnalyseSegment(r);
        return *r;
    }

    static fixture::UniteScriptee Unite(int debut, int fin) { return {debut, fin, {}, {}, std::nullopt, {}, true}; }
    // Every token of [debut, fin) a one-token unit.
    static std::vector<fixture::UniteScriptee> Unites(int debut, int fin)
    {
        std::vector<fixture::UniteScriptee> u;
        for (int j = debut; j < fin; ++j)
            u.push_back(Unite(j, j + 1));
        return u;
    }

    struct Accord {
        uint16_t code;
        char const *explication;
        nbk::ChaineN titre;    // the list text
        nbk::ChaineN apostille; // the tooltip's
        eLangue langue;
    };
    // An agreement error over the unit, which the unit's corrected text mends.
    static fixture::UniteScriptee Erreur(int debut, int fin, Accord const &a, std::u16string correction)
    {
        fixture::UniteScriptee u = Unite(debut, fin);
        u.erreurs.push_back({a.code, true, a.explication, [&a](fixture::ErrInfoReglable &e) {
                                 e.masqueCategories = 0x01;
                                 e.titre = &a.titre;
                                 e.apostille = &a.apostille;
                                 e.langue = a.langue;
                             }});
        u.correction = std::move(correction);
        return u;
    }

    fixture::AnalyseurScripte analyseur;
    fixture::ControleurPhraseFactice ctrlPhrase{contexte};
};

// "Les chat dorment ( these dog ) .", its English passage and an agreement
// error for each language; the sentence result is the test's to build.
class SentenceWithPassage : public ScriptedSentence {
protected:
    Accord const nom{201, "Le nom prend la marque du pluriel.", nbk::ChaineN(u"Accord du nom"),
                     nbk::ChaineN(u"Pluriel attendu"), eLangue::Francais};
    Accord const noun{202, "The noun takes the plural.", nbk::ChaineN(u"Noun agreement"),
                      nbk::ChaineN(u"Noun agreement"), eLangue::Anglais};
    // Les [0,3) chat [4,8) dorment [9,16) ( [17,18) these [19,24) dog [25,28) ) [29,30) . [31,32)
    Phrase p{u"Les chat dorment ( these dog ) .", {{4, 6}}, {}, 0, &ctrlPhrase};
    std::shared_ptr<ResAnalyseML> ml;
};

// The sentence with one error in each language; the French segment has two
// trees that agree on both errors, the passage one.
class FrenchWithEnglishPassage : public SentenceWithPassage {
protected:
    FrenchWithEnglishPassage()
    {
        p.Fille(0)->MetsLangue(eLangue::Anglais, true);
        fixture::ArbreScripte francais;
        francais.unites = Unites(2, 4);
        francais.unites.push_back(Erreur(0, 2, nom, u"Les chats"));
        for (fixture::UniteScriptee const &u : Unites(6, 8))
            francais.unites.push_back(u);
        fixture::ArbreScripte anglais;
        anglais.unites = {Erreur(4, 6, noun, u"these dogs")};
        analyseur.script[std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete())] = {
            fixture::SegmentScripte{0, 8, {francais, francais}}, fixture::SegmentScripte{4, 6, {anglais}}};
        ml = std::make_shared<ResAnalyseML>(p.phrase.get());
        Analyse(*ml, p.racine);
        Analyse(*ml, p.Fille(0));
    }

    // The error the sentence result finds at the token, in its current tree.
    ErrInfo *ErreurA(int jeton) const
    {
        nbk::ListeC<ErrInfo *> erreurs;
        ml->ExtraisLesErreursLing(jeton, 0, erreurs);
        return erreurs.Taille() == 1 ? erreurs.Premier() : nullptr;
    }

    // The sentence read again as texte: the French segment finds no error
    // any more (the text holds what the correction wrote), the passage keeps
    // its tokens.
    struct Relue {
        std::unique_ptr<Phrase> phrase;
        std::shared_ptr<ResAnalyseML> resultat;
    };
    Relue Relis(char16_t const *texte)
    {
        Relue r;
        r.phrase.reset(new Phrase{texte, {{4, 6}}, {}, 0, &ctrlPhrase});
        r.phrase->Fille(0)->MetsLangue(eLangue::Anglais, true);
        fixture::ArbreScripte francais;
        francais.unites = Unites(0, 4);
        for (fixture::UniteScriptee const &u : Unites(6, 8))
            francais.unites.push_back(u);
        fixture::ArbreScripte anglais;
        anglais.unites = Unites(4, 6);
        analyseur.script[std::u16string(r.phrase->phrase->DonneTexteOrigAnalyse().Prete())] = {
            fixture::SegmentScripte{0, 8, {francais}}, fixture::SegmentScripte{4, 6, {anglais}}};
        r.resultat = std::make_shared<ResAnalyseML>(r.phrase->phrase.get());
        Analyse(*r.resultat, r.phrase->racine);
        Analyse(*r.resultat, r.phrase->Fille(0));
        return r;
    }

    // "Les chat" corrected into "Les chats", carried from ml.
    ResAnalyseML::CorrectionReportee Report(int premier, int dernier, ErrInfo *erreur) const
    {
        ResAnalyseML::CorrectionReportee report;
        report.premier = premier;
        report.dernier = dernier;
        report.corrige = UniChaine(std::u16string_view(u"Les chats"));
        report.premiere = UniChaine(std::u16string_view(u"Les chat"));
        report.erreurs = {erreur};
        report.precedent = ml;
        return report;
    }

};

TEST_F(FrenchWithEnglishPassage, RecordsCarryTheDetectionsOfBothLanguages)
{
    using namespace correcteur::analyse;
    ResultatsAnalyseComplets const r = ml->DonneAnalysePhrase();

    // Three trees: the two French ones, then the passage's.
    ASSERT_EQ(r.interface.arbres.size(), 3u);
    ASSERT_EQ(r.interface.segments.size(), 3u);
    EXPECT_EQ(r.interface.segments[0].arbres, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(r.interface.segments[1].langue, eLangue::Anglais);
    EXPECT_EQ(r.interface.segments[1].arbres, (std::vector<int32_t>{2}));

    ASSERT_EQ(r.interface.detections.size(), 2u);
    // The detection of a French error is one, however many trees find it.
    EXPECT_EQ(r.interface.arbres[0].detections, (std::vector<int32_t>{0}));
    EXPECT_EQ(r.interface.arbres[1].detections, (std::vector<int32_t>{0}));
    EXPECT_EQ(r.interface.arbres[2].detections, (std::vector<int32_t>{1}));
    for (Arbre const &a : r.interface.arbres)
        EXPECT_TRUE(a.detectionsAvecEtagesAChoisir.empty()) << "no token has two spellings";

    struct Attendu {
        Intervalle<char> intervalle;
        std::u16string liste;
        std::optional<std::u16string> infobulle;
        std::u16string texte;
        Intervalle<char> correction;
        std::u16string graphie;
        int jeton;
    };
    Attendu const attendus[] = {
        {{0, 8}, u"Accord du nom", u"Pluriel attendu",
         u"<ligne icone=\"oui\"><titre>Accord du nom</titre><separateur_inactif/>Le nom prend la marque du "
         u"pluriel.</ligne>",
         {0, 8}, u"Les chats", 0},
        // Its tooltip says what its list text says: one apostille serves both.
        {{19, 28}, u"Noun agreement", std::nullopt,
         u"<ligne icone=\"oui\"><titre>Noun agreement</titre><separateur_inactif/>The noun takes the "
         u"plural.</ligne>",
         {19, 28}, u"these dogs", 4},
    };
    ASSERT_EQ(r.interface.corrections.size(), 2u);
    for (int id = 0; id < 2; ++id) {
        SCOPED_TRACE(id);
        Attendu const &a = attendus[id];
        Detection const &d = r.interface.detections[static_cast<std::size_t>(id)];
        EXPECT_EQ(d.id, id);
        EXPECT_EQ(d.intervalle, a.intervalle);
        EXPECT_FALSE(d.ignorer);
        ASSERT_TRUE(std::holds_alternative<DetectionVolet>(d.genre));
        DetectionVolet const &v = std::get<DetectionVolet>(d.genre);
        EXPECT_EQ(v.type, TypeErreur{0});
        EXPECT_EQ(std::u16string(v.texte.Prete()), a.texte);
        auto const apostille = [&](int i) {
            return std::u16string(r.interface.apostilles.at(static_cast<std::size_t>(i)).texte.Prete());
        };
        EXPECT_EQ(apostille(v.idApostille), a.liste);
        ASSERT_EQ(v.idApostilleInfobulle.has_value(), a.infobulle.has_value());
        if (a.infobulle) {
            EXPECT_EQ(apostille(*v.idApostilleInfobulle), *a.infobulle);
        }
        // The unit's change is the error's correction; the text processor
        // holds what the corrector shows, so it can be made automatically.
        ASSERT_EQ(v.idCorrection, std::optional<int>(id));
        correcteur::analyse::Correction const &c = r.interface.corrections[static_cast<std::size_t>(id)];
        EXPECT_EQ(c.id, id);
        EXPECT_EQ(std::u16string(c.correction.Prete()), a.graphie);
        EXPECT_EQ(c.intervalle, a.correction);
        EXPECT_FALSE(v.correctionManuelle);
        EXPECT_FALSE(v.intervalleContexte) << "the context is the detection's own characters";
        EXPECT_FALSE(v.noEtage);
        EXPECT_FALSE(v.erreurPasSiSure);
        EXPECT_FALSE(v.nePlusSignaler);
        EXPECT_FALSE(v.estPerso);
        EXPECT_FALSE(v.estTaisable);
        EXPECT_FALSE(v.propositionRemplacement) << "an automatic correction proposes no replacement";
        // The engine part finds the error again from the detection's id, once
        // per tree that gave it.
        auto const [debut, fin] = r.libparlance.detections.equal_range(id);
        ASSERT_EQ(std::distance(debut, fin), id == 0 ? 2 : 1);
        for (auto it = debut; it != fin; ++it) {
            EXPECT_EQ(it->second.erreur, ErreurA(a.jeton));
            EXPECT_EQ(it->second.noJeton, a.jeton);
            EXPECT_EQ(it->second.second, 0);
            EXPECT_EQ(it->second.type, TypeErreur{0});
        }
    }
    EXPECT_NE(ErreurA(0), nullptr);
    EXPECT_EQ(ErreurA(0)->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(ErreurA(4)->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(ml->DonneTexteCorrige(1), UniChaine(u"Les chats dorment ( these dogs ) ."));
}

// The corrections of both segments are made in both texts; the analysis text
// keeps what was analysed.
TEST_F(FrenchWithEnglishPassage, ApplyingMakesTheCorrectionsOfEverySegment)
{
    ml->AppliqueCorrections();
    std::u16string const corrige = u"Les chats dorment ( these dogs ) .";
    EXPECT_EQ(std::u16string(p.phrase->DonneTexteTexteur().Prete()), corrige);
    EXPECT_EQ(std::u16string(p.phrase->DonneTexteAffiche().Chaine().Prete()), corrige);
    EXPECT_EQ(std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete()), u"Les chat dorment ( these dog ) .");
    std::vector<int32_t> debuts;
    for (int32_t j = 0; j < p.phrase->NbJetons(); ++j)
        debuts.push_back(p.phrase->DebutJetonDansTexteAffiche(j));
    EXPECT_EQ(debuts, (std::vector<int32_t>{0, 4, 10, 18, 20, 26, 31, 33}));
    EXPECT_EQ(ctrlPhrase.decalages.size(), 2u);
    // The spelling of a unit is read from the analysis text and its
    // corrections: the corrected text does not change.
    EXPECT_EQ(ml->DonneTexteCorrige(1), UniChaine(std::u16string_view(corrige)));
}

// The sentence analysed again after "Les chat" became "Les chats": the new
// analysis finds no error there, so the corrected row lives on only if the
// previous result's entries are carried, and only while the text still holds
// what the correction wrote; a restore then writes back the first spelling.
// "Les chat dorment ( these dog ) ." again, with two French trees that
// correct "Les chat" differently (two spellings there), two errors on that
// unit in the first tree and one on "these dog" in the passage.
class ErrorsPerToken : public SentenceWithPassage {
protected:
    ErrorsPerToken()
    {
        p.Fille(0)->MetsLangue(eLangue::Anglais, true);
        fixture::ArbreScripte pluriel;
        pluriel.unites = {Erreur(0, 2, nom, u"Les chats")};
        pluriel.unites.front().erreurs.push_back({203, true, "Deuxième erreur.", [](fixture::ErrInfoReglable &e) {
                                                      e.masqueCategories = 0x01;
                                                      e.langue = eLangue::Francais;
                                                  }});
        fixture::ArbreScripte singulier;
        singulier.unites = {Erreur(0, 2, nom, u"Le chat")};
        for (fixture::ArbreScripte *a : {&pluriel, &singulier})
            for (int const debut : {2, 3, 6, 7})
                a->unites.push_back(Unite(debut, debut + 1));
        fixture::ArbreScripte anglais;
        anglais.unites = {Erreur(4, 6, noun, u"these dogs")};
        analyseur.script[std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete())] = {
            fixture::SegmentScripte{0, 8, {pluriel, singulier}}, fixture::SegmentScripte{4, 6, {anglais}}};
        ml = std::make_shared<ResAnalyseML>(p.phrase.get());
        Analyse(*ml, p.racine);
        Analyse(*ml, p.Fille(0));
    }

    std::vector<ErrInfo *> Lues(int jeton, int noGraphie) const
    {
        nbk::ListeC<ErrInfo *> erreurs;
        ml->ExtraisLesErreursLing(jeton, noGraphie, erreurs);
        return {erreurs.begin(), erreurs.end()};
    }

    // What the first segment result holding the token (in the order they were
    // added) reads itself in its current tree; nothing when none holds it.
    std::vector<ErrInfo *> LuesParSonSegment(int jeton, int noGraphie) const
    {
        if (jeton < 0 || jeton >= ml->NbJetons())
            return {};
        for (std::size_t i = 0; i < ml->NbResultatsSegments(); ++i) {
            ResAnalyseImpl const *r = ml->DonneResAnalyseSegment(i);
            JetonsSegment const *s = r->DonneJetonsSegment();
            if (s == nullptr || !s->JetonAMoi(jeton))
                continue;
            nbk::ListeC<ErrInfo *> erreurs;
            r->ExtraisLesErreursLing(r->DonneNoArbreCourant(), jeton, noGraphie, erreurs,
                                     correcteur::analyse::kInclureSelonReglages);
            return {erreurs.begin(), erreurs.end()};
        }
        return {};
    }

    // Every token from before the sentence to after it, in both spellings.
    void CommeSonSegment(char const *etape) const
    {
        SCOPED_TRACE(etape);
        for (int jeton = -1; jeton <= ml->NbJetons(); ++jeton)
            for (int const g : {0, 1})
                EXPECT_EQ(Lues(jeton, g), LuesParSonSegment(jeton, g)) << "token " << jeton << ", spelling " << g;
    }

    static std::vector<uint16_t> Codes(std::vector<ErrInfo *> const &erreurs)
    {
        std::vector<uint16_t> codes;
        for (ErrInfo *e : erreurs)
            codes.push_back(static_cast<ErrInfoImpl *>(e)->DonneCode());
        return codes;
    }
};

TEST_F(ErrorsPerToken, TheSentenceReadsATokensErrorsAsTheSegmentHoldingIt)
{
    ASSERT_EQ(ml->DonneNbGraphies(0), 2);
    CommeSonSegment("as analysed");
    std::vector<uint16_t> deux = Codes(Lues(0, 0));
    std::sort(deux.begin(), deux.end());
    EXPECT_EQ(deux, (std::vector<uint16_t>{201, 203})) << "both errors of the unit";
    EXPECT_EQ(Codes(Lues(0, 1)), std::vector<uint16_t>{201}) << "the second spelling's tree";
    EXPECT_TRUE(Lues(1, 0).empty()) << "inside the unit, after its first token";
    // The passage's tokens lie in the root's segment but are the passage's.
    EXPECT_EQ(Codes(Lues(4, 0)), std::vector<uint16_t>{202});
    EXPECT_TRUE(Lues(5, 0).empty());

    // A chosen spelling changes the current tree the readings follow.
    ml->ChangeChoixGraphie(0, 1);
    ASSERT_EQ(ml->DonneChoixGraphie(0), 1);
    CommeSonSegment("the second spelling chosen");

    // The passage made inactive after the readings: its tokens are no
    // segment's own any more (the root's runs leave them out).
    p.Fille(0)->MetsIndependance(eIndependanceInactif);
    CommeSonSegment("the passage inactive");
    EXPECT_TRUE(Lues(4, 0).empty());
    EXPECT_EQ(Codes(Lues(0, 1)), std::vector<uint16_t>{201});
    // Asked directly, a segment result reads nothing at a token it does not
    // hold: the root in the passage's run, the inactive passage anywhere.
    for (std::size_t i = 0; i < ml->NbResultatsSegments(); ++i)
        for (int const jeton : {3, 4, 5, 6}) {
            ResAnalyseImpl const *r = ml->DonneResAnalyseSegment(i);
            if (r->PosDansSegment(jeton))
                continue;
            nbk::ListeC<ErrInfo *> erreurs;
            r->ExtraisLesErreursLing(r->DonneNoArbreCourant(), jeton, 0, erreurs,
                                     correcteur::analyse::kInclureSelonReglages);
            EXPECT_EQ(erreurs.Taille(), 0) << "segment " << i << ", token " << jeton;
        }
}

// The walk hands each token the list its own call gives, wherever the
// segments change, as the result changes between readings.
TEST_F(ErrorsPerToken, TheWalkReadsEachTokenAsItsOwnCall)
{
    int const nb = ml->NbJetons();
    EXPECT_EQ(MarcheCommeJetonParJeton(*ml, nb), 3u) << "201 and 203 at 0, 202 at 4";
    ml->ChangeChoixGraphie(0, 1);
    {
        SCOPED_TRACE("the second spelling chosen");
        MarcheCommeJetonParJeton(*ml, nb);
    }
    p.Fille(0)->MetsIndependance(eIndependanceInactif);
    SCOPED_TRACE("the passage inactive");
    MarcheCommeJetonParJeton(*ml, nb);
    EXPECT_EQ(ParLaMarche(*ml, 4, 6, 0), (ErreursDesJetons{{4, {}}, {5, {}}}));
}

// The walk's function may query the result again (its lock is taken once
// more by the same thread) and add to the list, which the walk empties
// before the next token.
TEST_F(ErrorsPerToken, TheWalksFunctionQueriesTheResultAndAddsToTheList)
{
    std::vector<std::size_t> tailles;
    ml->PourChaqueJetonErreursLing(0, ml->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
        std::size_t const avant = liste.Taille();
        ml->ExtraisLesErreursLing(jeton, 0, liste);
        ml->ExtraisLesErreursTypo(jeton, 0, false, liste);
        EXPECT_EQ(liste.Taille(), 2 * avant) << "token " << jeton;
        tailles.push_back(liste.Taille());
    });
    EXPECT_EQ(tailles, (std::vector<std::size_t>{4, 0, 0, 0, 2, 0, 0, 0}));
}

// Errors on several tokens of one run of each segment: the French one at
// "Les" and "dorment", the passage at "these" and "dog". A walk that kept a
// segment over its run without seeing a change would read a token the change
// took away from it.
class ErrorsInARun : public SentenceWithPassage {
protected:
    ErrorsInARun()
    {
        p.Fille(0)->MetsLangue(eLangue::Anglais, true);
        fixture::ArbreScripte francais;
        francais.unites = {Erreur(0, 1, nom, u"Des"), Unite(1, 2), Erreur(2, 3, nom, u"dort"), Unite(3, 4),
                           Unite(6, 7), Unite(7, 8)};
        fixture::ArbreScripte anglais;
        anglais.unites = {Erreur(4, 5, noun, u"this"), Erreur(5, 6, noun, u"dogs")};
        analyseur.script[std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete())] = {
            fixture::SegmentScripte{0, 8, {francais, francais}}, fixture::SegmentScripte{4, 6, {anglais}}};
        Construis();
    }

    // Both segments active, their intervals computed, and a new sentence
    // result over them: a change a case made is gone.
    void Construis()
    {
        ml.reset();
        p.racine->MetsIndependance(eIndependanceActif);
        p.Fille(0)->MetsIndependance(eIndependanceActif);
        p.racine->CalculeIntervalles();
        ml = std::make_shared<ResAnalyseML>(p.phrase.get());
        Analyse(*ml, p.racine);
        Analyse(*ml, p.Fille(0));
    }
};

// Each token's errors by their languages: the records of two results built
// one after the other are not the same objects.
std::vector<std::pair<int, std::vector<int>>> ParLangues(ErreursDesJetons const &lues)
{
    std::vector<std::pair<int, std::vector<int>>> langues;
    for (auto const &[jeton, erreurs] : lues) {
        std::vector<int> &l = langues.emplace_back(jeton, std::vector<int>()).second;
        for (ErrInfo const *e : erreurs)
            l.push_back(static_cast<int>(e->DonneLangue()));
    }
    return langues;
}

// The walk's function changes the result or its segments after reading one
// token: the tokens after it are read as their own calls read them once the
// same change is made at the same point, in the same run of a segment or not.
TEST_F(ErrorsInARun, TheWalkSeesAChangeItsFunctionMakes)
{
    struct CasChangement {
        char const *nom;
        int apres; // the token after whose reading the change is made
        std::function<void()> change;
        std::function<void()> prepare = [] {}; // before the reading
    };
    Segment *const passage = p.Fille(0);
    Segment *const racine = p.racine;
    CasChangement const cas[] = {
        {"the French segment made inactive", 0, [&] { racine->MetsIndependance(eIndependanceInactif); }},
        {"the passage made inactive", 4, [&] { passage->MetsIndependance(eIndependanceInactif); }},
        {"the passage made inactive and the intervals computed again", 4,
         [&] {
             passage->MetsIndependance(eIndependanceInactif);
             racine->CalculeIntervalles();
         }},
        {"the intervals computed again, the passage left as it was", 1, [&] { racine->CalculeIntervalles(); }},
        // The French segment held the passage's tokens when the walk began
        // (the passage inactive, absorbed), and gives them back in its run.
        {"the passage made active again and the intervals computed again", 0,
         [&] {
             passage->MetsIndependance(eIndependanceActif);
             racine->CalculeIntervalles();
         },
         [&] {
             passage->MetsIndependance(eIndependanceInactif);
             racine->CalculeIntervalles();
             ml->ExtraisLesErreursLing(4, 0, *std::make_unique<nbk::ListeC<ErrInfo *>>());
         }},
        {"the second spelling chosen", 0, [&] { ml->ChangeChoixGraphie(0, 1); }},
        {"the list of segment results emptied of none", 2, [&] { ml->RetireSegmentsSansIntervalle(); }},
    };
    ErreursDesJetons const avant = ParLaMarche(*ml, 0, ml->NbJetons(), 0);
    std::vector<int> avecErreur;
    for (auto const &[jeton, erreurs] : avant)
        if (!erreurs.empty())
            avecErreur.push_back(jeton);
    ASSERT_EQ(avecErreur, (std::vector<int>{0, 2, 4, 5}));
    for (CasChangement const &c : cas) {
        c.prepare();
        ErreursDesJetons attendues;
        for (int jeton = 0; jeton < ml->NbJetons(); ++jeton) {
            nbk::ListeC<ErrInfo *> liste;
            ml->ExtraisLesErreursLing(jeton, 0, liste);
            attendues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
            if (jeton == c.apres)
                c.change();
        }
        Construis();
        c.prepare();
        ErreursDesJetons lues;
        ml->PourChaqueJetonErreursLing(0, ml->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
            lues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
            if (jeton == c.apres)
                c.change();
        });
        Construis();
        EXPECT_EQ(ParLangues(lues), ParLangues(attendues)) << c.nom;
        // The change must show in the tokens after it, or the case proves nothing.
        if (std::string(c.nom).find("inactive") != std::string::npos)
            EXPECT_NE(ParLangues(attendues), ParLangues(avant)) << c.nom;
        EXPECT_EQ(ParLangues(ParLaMarche(*ml, 0, ml->NbJetons(), 0)), ParLangues(avant)) << c.nom << ", undone";
    }
}

// Tokens that no segment result holds (a daughter without result), and a
// sentence without any, are read as their own calls read them.
TEST_F(SentenceResult, TheWalkOverTokensNoSegmentHolds)
{
    Phrase sans(u"a b c d e f");
    ResAnalyseML vide(sans.phrase.get());
    EXPECT_EQ(ParLaMarche(vide, 0, 2, 0), (ErreursDesJetons{{0, {}}, {1, {}}}));
    EXPECT_EQ(MarcheCommeJetonParJeton(vide, 6), 0u);
    Phrase p(u"a b c d e f", {{2, 4}});
    ResAnalyseML ml(p.phrase.get());
    Ajoute(ml, p.racine, {"AB..CD"});
    EXPECT_EQ(MarcheCommeJetonParJeton(ml, 6), 0u);
}

// Errors on several runs of a sentence whose results the cases lay out: the
// French segment's two trees (two errors on the unit "Les chat", one at
// "dorment", one at the passage's "these dog" that the French segment reads
// only while it holds those tokens, one at ")"), the passage's English one.
class ErrorsOverLayouts : public SentenceWithPassage {
protected:
    ErrorsOverLayouts()
    {
        p.Fille(0)->MetsLangue(eLangue::Anglais, true);
        fixture::ArbreScripte pluriel;
        pluriel.unites = {Erreur(0, 2, nom, u"Les chats")};
        pluriel.unites.front().erreurs.push_back({203, true, "Deuxième erreur.", [](fixture::ErrInfoReglable &e) {
                                                      e.masqueCategories = 0x01;
                                                      e.langue = eLangue::Francais;
                                                  }});
        pluriel.unites.push_back(Erreur(2, 3, nom, u"dort"));
        pluriel.unites.push_back(Unite(3, 4));
        pluriel.unites.push_back(Erreur(4, 6, nom, u"ces chiens"));
        pluriel.unites.push_back(Erreur(6, 7, nom, u"]"));
        pluriel.unites.push_back(Unite(7, 8));
        fixture::ArbreScripte singulier;
        // The trees agree on every error but the second of "Les chat": the
        // merge keeps only those.
        singulier.unites = {Erreur(0, 2, nom, u"Le chat"), Erreur(2, 3, nom, u"dort"), Unite(3, 4),
                            Erreur(4, 6, nom, u"ce chien"), Erreur(6, 7, nom, u"]"), Unite(7, 8)};
        fixture::ArbreScripte anglais;
        anglais.unites = {Erreur(4, 6, noun, u"these dogs")};
        analyseur.script[std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete())] = {
            fixture::SegmentScripte{0, 8, {pluriel, singulier}}, fixture::SegmentScripte{4, 6, {anglais}}};
    }

    enum class Resultats { Francais, Passage, FrancaisPuisPassage, PassagePuisFrancais };
    // A new sentence result over the segments as the case leaves them: the
    // passage active or not, the intervals computed again or left as they
    // were (then the French segment may still hold the passage's tokens while
    // the passage holds them too).
    void Construis(Resultats resultats, bool passageActif, bool recalcule)
    {
        ml.reset();
        p.racine->MetsIndependance(eIndependanceActif);
        p.Fille(0)->MetsIndependance(passageActif && recalcule ? eIndependanceActif : eIndependanceInactif);
        p.racine->CalculeIntervalles();
        if (passageActif && !recalcule) {
            // The passage's own run computed, the French segment's left whole.
            p.Fille(0)->MetsIndependance(eIndependanceActif);
            p.Fille(0)->CalculeIntervalles();
        }
        ml = std::make_shared<ResAnalyseML>(p.phrase.get());
        if (resultats == Resultats::PassagePuisFrancais || resultats == Resultats::Passage)
            Analyse(*ml, p.Fille(0));
        if (resultats != Resultats::Passage)
            Analyse(*ml, p.racine);
        if (resultats == Resultats::FrancaisPuisPassage)
            Analyse(*ml, p.Fille(0));
    }

    static std::vector<std::vector<uint16_t>> Codes(ErreursDesJetons const &lues)
    {
        std::vector<std::vector<uint16_t>> codes;
        for (auto const &[jeton, erreurs] : lues) {
            std::vector<uint16_t> &c = codes.emplace_back();
            for (ErrInfo *e : erreurs)
                c.push_back(static_cast<ErrInfoImpl *>(e)->DonneCode());
        }
        return codes;
    }
};

// The walk, on a result no reading has looked up yet and on one already
// looked up, reads each token as its own call does, whatever holds it: one
// segment result alone (the passage's tokens its own or nobody's, or the
// passage's alone), or two in
// either order, the first holding tokens in the run of the second.
TEST_F(ErrorsOverLayouts, TheWalkReadsEachTokenAsItsOwnCallOverEveryLayout)
{
    using R = Resultats;
    struct Cas {
        char const *nom;
        R resultats;
        bool passageActif;
        bool recalcule;
        std::vector<std::vector<uint16_t>> attendus; // in the first spelling
    };
    Cas const cas[] = {
        {"French alone, holding the passage", R::Francais, false, true,
         {{201, 203}, {}, {201}, {}, {201}, {}, {201}, {}}},
        {"French alone, the passage nobody's", R::Francais, true, true, {{201, 203}, {}, {201}, {}, {}, {}, {201}, {}}},
        {"the passage alone", R::Passage, true, true, {{}, {}, {}, {}, {202}, {}, {}, {}}},
        {"French then the passage", R::FrancaisPuisPassage, true, true,
         {{201, 203}, {}, {201}, {}, {202}, {}, {201}, {}}},
        {"the passage then French", R::PassagePuisFrancais, true, true,
         {{201, 203}, {}, {201}, {}, {202}, {}, {201}, {}}},
        {"the passage first, inside the French run", R::PassagePuisFrancais, true, false,
         {{201, 203}, {}, {201}, {}, {202}, {}, {201}, {}}},
        {"French first, over the passage's run", R::FrancaisPuisPassage, true, false,
         {{201, 203}, {}, {201}, {}, {201}, {}, {201}, {}}},
    };
    for (Cas const &c : cas)
        for (bool const dejaLu : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (dejaLu ? ", looked up before" : ", looked up by the walk"));
            int const nb = p.phrase->NbJetons();
            std::vector<std::pair<int, int>> const etendues = {{0, nb}, {-1, nb + 1}, {1, 5}, {5, 7}};
            for (int const g : {0, 1})
                for (auto const &[premier, fin] : etendues) {
                    Construis(c.resultats, c.passageActif, c.recalcule);
                    if (dejaLu)
                        JetonParJeton(*ml, 3, 4, 0);
                    ErreursDesJetons const marche = ParLaMarche(*ml, premier, fin, g);
                    EXPECT_EQ(marche, JetonParJeton(*ml, premier, fin, g))
                        << "[" << premier << ", " << fin << "), spelling " << g;
                    if (g == 0 && premier == 0 && fin == nb) {
                        std::vector<std::vector<uint16_t>> codes = Codes(marche);
                        for (auto &v : codes)
                            std::sort(v.begin(), v.end());
                        EXPECT_EQ(codes, c.attendus);
                    }
                }
        }
}

// On a sentence of one segment result, walked before any reading, the
// walk's function changes the result: the tokens after the change are read
// as their own calls read them once the same change is made at the same point.
TEST_F(ErrorsOverLayouts, TheWalkOfOneSegmentResultSeesAChangeItsFunctionMakes)
{
    Segment *const passage = p.Fille(0);
    Segment *const racine = p.racine;
    struct CasChangement {
        char const *nom;
        int apres;
        std::function<void()> change;
    };
    CasChangement const cas[] = {
        {"the French segment made inactive", 0, [&] { racine->MetsIndependance(eIndependanceInactif); }},
        {"the passage made active and the intervals computed again", 2,
         [&] {
             passage->MetsIndependance(eIndependanceActif);
             racine->CalculeIntervalles();
         }},
        {"the passage's result added", 1, [&] { Analyse(*ml, passage); }},
        {"the passage's result added after it was made active", 3,
         [&] {
             passage->MetsIndependance(eIndependanceActif);
             racine->CalculeIntervalles();
             Analyse(*ml, passage);
         }},
        {"the table of holders built by a reading", 0,
         [&] {
             int debut = 0, fin = 0;
             ml->TrouveEtendueJetons(4, debut, fin);
         }},
        {"the second spelling chosen", 0, [&] { ml->ChangeChoixGraphie(0, 1); }},
    };
    for (CasChangement const &c : cas) {
        Construis(Resultats::Francais, false, true);
        ErreursDesJetons attendues;
        for (int jeton = 0; jeton < ml->NbJetons(); ++jeton) {
            attendues.push_back(JetonParJeton(*ml, jeton, jeton + 1, 0).front());
            if (jeton == c.apres)
                c.change();
        }
        std::vector<std::vector<uint16_t>> const codesAttendus = Codes(attendues);
        Construis(Resultats::Francais, false, true);
        ErreursDesJetons lues;
        ml->PourChaqueJetonErreursLing(0, ml->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
            lues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
            if (jeton == c.apres)
                c.change();
        });
        EXPECT_EQ(Codes(lues), codesAttendus) << c.nom;
    }
    // The passage, first of the list with its own run but inactive, made
    // active in the French run and the holders read again: from there the
    // passage's tokens are its own, though the French segment did not change.
    auto const prepare = [&] {
        Construis(Resultats::PassagePuisFrancais, true, false);
        passage->MetsIndependance(eIndependanceInactif);
    };
    auto const change = [&] {
        passage->MetsIndependance(eIndependanceActif);
        ml->InvalideDonneesArbreCourant();
    };
    prepare();
    ErreursDesJetons attendues;
    for (int jeton = 0; jeton < ml->NbJetons(); ++jeton) {
        attendues.push_back(JetonParJeton(*ml, jeton, jeton + 1, 0).front());
        if (jeton == 1)
            change();
    }
    std::vector<std::vector<uint16_t>> const codesAttendus = Codes(attendues);
    EXPECT_EQ(codesAttendus, (std::vector<std::vector<uint16_t>>{{201, 203}, {}, {201}, {}, {202}, {}, {201}, {}}));
    prepare();
    ErreursDesJetons lues;
    ml->PourChaqueJetonErreursLing(0, ml->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
        lues.emplace_back(jeton, std::vector<ErrInfo *>(liste.begin(), liste.end()));
        if (jeton == 1)
            change();
    });
    EXPECT_EQ(Codes(lues), codesAttendus) << "the holders read again in the run";

    // Each change but the reading's shows in the tokens after it.
    Construis(Resultats::Francais, false, true);
    racine->MetsIndependance(eIndependanceInactif);
    EXPECT_EQ(Codes(ParLaMarche(*ml, 0, ml->NbJetons(), 0)),
              (std::vector<std::vector<uint16_t>>(static_cast<std::size_t>(ml->NbJetons()))));
}

struct CasReport {
    char const *nom;
    char16_t const *texte; // the re-read sentence
    int premier;
    int dernier;
    bool reportee;
};

TEST_F(FrenchWithEnglishPassage, ACorrectionIsCarriedOntoTheNewAnalysisWhileTheTextHoldsIt)
{
    CasReport const cas[] = {
        {"the corrected text is there", u"Les chats dorment ( these dog ) .", 0, 1, true},
        {"the user typed over it", u"Les chiens dorment ( these dog ) .", 0, 1, false},
        {"the range is shifted", u"Les chats dorment ( these dog ) .", 1, 2, false},
        {"the range runs past the sentence", u"Les chats dorment ( these dog ) .", 7, 8, false},
    };
    ErrInfo *erreur = ErreurA(0);
    ASSERT_NE(erreur, nullptr);
    for (CasReport const &c : cas) {
        SCOPED_TRACE(c.nom);
        Relue const relue = Relis(c.texte);
        std::shared_ptr<ResAnalyseML> const &nouveau = relue.resultat;
        EXPECT_EQ(nouveau->ReporteCorrection(Report(c.premier, c.dernier, erreur)), c.reportee);

        nbk::ListeC<ErrInfo *> erreurs;
        nouveau->ExtraisLesErreursLing(c.premier, 0, erreurs);
        EXPECT_EQ(erreurs.Taille() == 1 && erreurs.Premier() == erreur, c.reportee);
        nbk::ListeC<ErrInfo *> typo;
        nouveau->ExtraisLesErreursTypo(c.premier, 0, false, typo);
        EXPECT_EQ(typo.Taille(), 0u);
        if (!c.reportee)
            continue;
        ModifCorr const retablir = nouveau->DonneModifCorr(0, 1, {erreur}, false);
        ASSERT_TRUE(retablir.valide);
        EXPECT_EQ(retablir.graphie, UniChaine(std::u16string_view(u"Les chat")));
        EXPECT_EQ(retablir.premierJeton, 0);
        EXPECT_EQ(retablir.dernierJeton, 1);
        // The carry keeps the previous result, which owns the entries, alive.
        EXPECT_EQ(nouveau->DonneCorrectionReportee(0, {erreur})->precedent.get(), ml.get());
    }
}

// A carried correction's entries are handed at its first token, after the
// segment's own, as the token's own call adds them.
TEST_F(FrenchWithEnglishPassage, TheWalkReadsTheCarriedCorrections)
{
    ErrInfo *erreur = ErreurA(0);
    ASSERT_NE(erreur, nullptr);
    Relue const relue = Relis(u"Les chats dorment ( these dog ) .");
    ASSERT_TRUE(relue.resultat->ReporteCorrection(Report(0, 1, erreur)));
    EXPECT_EQ(MarcheCommeJetonParJeton(*relue.resultat, relue.resultat->NbJetons()), 1u);
    EXPECT_EQ(ParLaMarche(*relue.resultat, 0, 2, 0), (ErreursDesJetons{{0, {erreur}}, {1, {}}}));
}

// The new analysis of the corrected text has no correction of its own at
// the carried row's first token: the row's state and its restore come from
// the copy the carry keeps, made while the previous result was alive. It
// must answer from that copy, not through the previous result (whose
// segment results read a sentence that may be gone), as a corrected one, and
// only for a language carry at its first token.
struct CasCopie {
    char const *nom;
    bool typographie;
    bool precedentAnnule; // the previous result's correction undone once the carry is made
    bool repond;
};

TEST_F(FrenchWithEnglishPassage, TheCarriedCopyAnswersForTheCorrectedRow)
{
    CasCopie const cas[] = {
        {"language carry", false, false, true},
        {"previous result's correction undone", false, true, true},
        {"typography carry", true, false, false},
    };
    ErrInfo *erreur = ErreurA(0);
    ASSERT_NE(erreur, nullptr);
    ml->MarqueCorrection(0, 0x01, {erreur}, false);
    Correction const *faite = ml->DonneCorrectionPourItem(0, 0);
    ASSERT_NE(faite, nullptr);
    ASSERT_TRUE(faite->EstCorrigee());
    auto const attributs = dynamic_cast<CorrectionImpl const &>(*faite).Attributs();
    for (CasCopie const &c : cas) {
        SCOPED_TRACE(c.nom);
        Relue const relue = Relis(u"Les chats dorment ( these dog ) .");
        ASSERT_EQ(relue.resultat->DonneCorrectionPourItem(0, 0), nullptr) << "the new analysis corrects nothing";
        ResAnalyseML::CorrectionReportee report = Report(0, 1, erreur);
        report.typographie = c.typographie;
        report.correction = ResAnalyseML::CopieCorrectionFaite(c.typographie ? nullptr : faite);
        ASSERT_TRUE(relue.resultat->ReporteCorrection(std::move(report)));
        if (c.precedentAnnule) {
            ml->MarqueCorrection(0, 0x01, {erreur}, true);
            ASSERT_FALSE(ml->DonneCorrectionPourItem(0, 0) != nullptr && ml->DonneCorrectionPourItem(0, 0)->EstCorrigee());
        }

        Correction const *reponse = relue.resultat->DonneCorrectionPourItem(0, 0);
        EXPECT_EQ(reponse != nullptr, c.repond);
        for (int jeton : {1, 2, 4})
            EXPECT_EQ(relue.resultat->DonneCorrectionPourItem(jeton, 0), nullptr) << jeton;
        if (reponse == nullptr)
            continue;
        // A copy of its own, with the attributes of the correction made.
        EXPECT_NE(reponse, faite);
        EXPECT_TRUE(reponse->EstCorrigee());
        EXPECT_EQ(dynamic_cast<CorrectionImpl const &>(*reponse).Attributs(), attributs);
        if (c.precedentAnnule)
            ml->MarqueCorrection(0, 0x01, {erreur}, false);
    }
}

struct CasApplication {
    char const *nom;
    char16_t const *description;
    std::vector<std::tuple<int, int, std::u16string>> corrections; // unit [debut, fin) -> its text
    std::function<void(fixture::ConstructeurPhrase &)> marques;
    bool saturee;
    char16_t const *affiche; // the displayed text after
    char16_t const *texteur; // the text processor's after
    std::vector<int32_t> debuts; // the tokens' displayed starts after
    std::vector<int32_t> decalages; // asked of the later sentences
};

// Every corrected unit has an agreement error: the change of a unit is that
// of its errors.
TEST_F(ScriptedSentence, ApplyingTheCorrectionsOfASentence)
{
    Accord const accord{201, "", nbk::ChaineN(u"Accord"), nbk::ChaineN(u"Accord"), eLangue::Francais};
    auto const rien = [](fixture::ConstructeurPhrase &) {};
    std::vector<std::tuple<int, int, std::u16string>> const pluriel{{0, 2, u"Les chats"}};
    CasApplication const cas[] = {
        {"one correction", u"Les chat dort .", pluriel, rien, false, u"Les chats dort .", u"Les chats dort .",
         {0, 4, 10, 15}, {1}},
        {"the second change is placed after the first one's shift", u"Les chat noir dort .",
         {{0, 2, u"Les chats"}, {2, 3, u"noirs"}}, rien, false, u"Les chats noirs dort .", u"Les chats noirs dort .",
         {0, 4, 10, 16, 21}, {1, 1}},
        {"a shorter spelling", u"Il dorts bien .", {{1, 2, u"dort"}}, rien, false, u"Il dort bien .",
         u"Il dort bien .", {0, 3, 8, 13}, {-1}},
        {"a sentence further in the text", u"Les chat dort .", pluriel,
         [](fixture::ConstructeurPhrase &c) { c.DebutDansTexteur(100); }, false, u"Les chats dort .",
         u"Les chats dort .", {0, 4, 10, 15}, {1}},
        // The text processor's text is not what the corrector shows there: that
        // change is not made, in neither text; the other one is.
        {"a unit the text processor holds otherwise", u"Les chat dorts .", {{0, 2, u"Les chats"}, {2, 3, u"dort"}},
         [](fixture::ConstructeurPhrase &c) { c.TexteTexteur(u"Les chat dortz .", nbk::MapPos(16)); }, false,
         u"Les chats dorts .", u"Les chats dortz .", {0, 4, 10, 16}, {1}},
        // An embedded object, the same in both texts, which the text processor cannot edit.
        {"a character that cannot be edited", u"Les ch\uFFFCt dort .", pluriel, rien, false, u"Les ch\uFFFCt dort .",
         u"Les ch\uFFFCt dort .", {0, 4, 9, 14}, {}},
        {"saturated positions", u"Les chat dort .", pluriel, rien, true, u"Les chat dort .", u"Les chat dort .",
         {0, 4, 9, 14}, {}},
    };
    for (CasApplication const &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::ControleurPhraseFactice controleur{contexte};
        controleur.ctrlCorr = &ctrl;
        fixture::ConstructeurPhrase constructeur = Phrase::Constructeur(c.description);
        constructeur.Controleur(&controleur);
        c.marques(constructeur);
        Phrase p(constructeur, {});
        if (c.saturee)
            p.phrase->SaturePositions();
        fixture::ArbreScripte arbre;
        for (int j = 0; j < p.phrase->NbJetons();) {
            auto const corr = std::find_if(c.corrections.begin(), c.corrections.end(),
                                           [j](auto const &k) { return std::get<0>(k) == j; });
            if (corr == c.corrections.end()) {
                arbre.unites.push_back(Unite(j, j + 1));
                ++j;
                continue;
            }
            arbre.unites.push_back(Erreur(j, std::get<1>(*corr), accord, std::get<2>(*corr)));
            j = std::get<1>(*corr);
        }
        std::u16string const analyse(p.phrase->DonneTexteOrigAnalyse().Prete());
        analyseur.script[analyse] = {fixture::SegmentScripte{0, p.phrase->NbJetons(), {arbre}}};
        ResAnalyseML ml(p.phrase.get());
        Analyse(ml, p.racine);

        for (int fois = 1; fois <= 2; ++fois) {
            SCOPED_TRACE(fois == 1 ? "applied" : "applied again: nothing more");
            ml.AppliqueCorrections();
            EXPECT_EQ(std::u16string(p.phrase->DonneTexteAffiche().Chaine().Prete()), c.affiche);
            EXPECT_EQ(std::u16string(p.phrase->DonneTexteTexteur().Prete()), c.texteur);
            EXPECT_EQ(std::u16string(p.phrase->DonneTexteOrigAnalyse().Prete()), analyse);
            std::vector<int32_t> debuts;
            for (int32_t j = 0; j < p.phrase->NbJetons(); ++j)
                debuts.push_back(p.phrase->DebutJetonDansTexteAffiche(j));
            EXPECT_EQ(debuts, c.debuts);
            std::vector<int32_t> decalages;
            for (auto const &[phrase, delta] : controleur.decalages) {
                EXPECT_EQ(phrase, p.phrase.get());
                decalages.push_back(delta);
            }
            EXPECT_EQ(decalages, c.decalages);
        }
    }
}

// A segment result without controller has no settings: its context is an
// exception, not a null access, and a sentence without controller watches no
// repetition.
TEST_F(SentenceResult, WithoutControllerNoSettingsAndNoTriggers)
{
    Phrase p(u"le chat dort");
    ResAnalyseML ml(p.phrase.get());
    auto *r = new essai::ResultatEssai(p.racine);
    r->Arbres({"ABC"});
    p.racine->PrendsResAnalyse(r);
    ml.AjouteResAnalyseSegment(r);
    EXPECT_THROW(ml.DonneContextePerso(), nbk::exceptions::PointeurInvalide);
    EXPECT_THROW(r->DonnePrefs(), nbk::exceptions::PointeurInvalide);
    EXPECT_THROW(r->DonneProfil(), nbk::exceptions::PointeurInvalide);
    EXPECT_TRUE(ml.DonneDeclencheursArbreCourant().empty());
}

// A French module whose prisms are the records of a fake categories tree, as
// the engine resolves a module's prisms; registered while it lives.
class ModuleCategories : public fixture::ModuleFixture {
public:
    ModuleCategories() : ModuleFixture(eLangue::Francais, UniChemin()) { libparlance::EnregistreModuleEnProcessus(this); }
    ~ModuleCategories() override { libparlance::RetireModuleEnProcessus(this); }
    Filtre const *FiltrePourIdPrisme(IdPrisme id) override { return arbre.Donne(id); }

    fixture::ArbreCategoriesFactice arbre;
};

// The statistics' category count of the engine's results walks them without
// building the detections: it gives what reading the built detections gives,
// word prisms, unit prisms and stored detections alike.
TEST_F(SentenceResult, TheCategoryCountWithoutDetectionsGivesTheDetectionsCount)
{
    ModuleCategories module;
    fixture::ControleurPhraseFactice controleur{contexte};
    controleur.ctrlCorr = &ctrl;
    using Arbre = fixture::ArbreCategoriesFactice;
    ASSERT_EQ(FiltrePourId(Arbre::Id(2)), &module.arbre.table[2]) << "another French module answers first";
    IdPrisme const noms = Arbre::Id(0);
    IdPrisme const transitifs = Arbre::Id(2);
    IdPrisme const propres = Arbre::Id(3);
    IdPrisme const auxiliaires = Arbre::Id(4);
    BornePrisme stockeeNom(0, 1, noms, 1);
    BornePrisme stockeeTransitif(1, 2, transitifs, 1);
    std::vector<IdPrisme> const motNom = {noms};
    std::vector<IdPrisme> const motPropre = {propres};
    std::vector<IdPrisme> const plusieurs = {noms, transitifs, transitifs, auxiliaires};
    std::vector<IdPrisme> const horsCategories = {IdPrisme(ePrismePassives), IdPrisme(ePrismeStyle)};

    struct Cas {
        char const *nom;
        std::function<void(Resultat &, Resultat &)> regle;
        uint32_t principales;
        uint32_t verbes;
    };
    std::vector<Cas> const cas = {
        {"no detection", [](Resultat &, Resultat &) {}, 0, 0},
        {"a word of a main category, one below it counted as it",
         [&](Resultat &r, Resultat &) {
             r.Mot(0, 0).prismes = &motNom;
             r.Mot(0, 1).prismes = &motPropre;
         },
         2, 0},
        {"several detections on one word",
         [&](Resultat &r, Resultat &) { r.Mot(0, 1).prismes = &plusieurs; }, 1, 2},
        {"prisms outside the categories",
         [&](Resultat &r, Resultat &) { r.Mot(0, 0).prismes = &horsCategories; }, 0, 0},
        {"a unit's prisms and its word's",
         [&](Resultat &r, Resultat &) {
             r.filtres = [&](int jeton, int, bool, IdPrisme) {
                 return jeton == 1 ? std::vector<IdPrisme>{transitifs, propres} : std::vector<IdPrisme>{};
             };
             r.Mot(0, 1).prismes = &motNom;
         },
         2, 1},
        {"stored detections",
         [&](Resultat &r, Resultat &) { r.Bornes(0, {&stockeeNom, &stockeeTransitif}); }, 1, 1},
        {"both segments",
         [&](Resultat &r, Resultat &fille) {
             r.Mot(0, 0).prismes = &motNom;
             fille.Mot(0, 2).prismes = &plusieurs;
         },
         2, 2},
        // The chosen spelling of "b" takes a tree that is not offered: its
        // prisms are not counted.
        {"a chosen spelling in a tree not offered",
         [&](Resultat &r, Resultat &) {
             r.Arbres({"ABCD", "ABCD"}, {true, false});
             r.reglRapide = false;
             r.Ambig(1, {{0}, {1}}, {{0}, {1}});
             r.ChangeChoixGraphie(1, 1);
             r.Mot(1, 1).prismes = &plusieurs;
             r.Mot(0, 0).prismes = &motNom;
         },
         1, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Phrase p(u"a b c d", {{2, 4}}, {}, 0, &controleur);
        ResAnalyseML ml(p.phrase.get());
        Resultat &racine = Ajoute(ml, p.racine, {"ABCD"});
        Resultat &fille = Ajoute(ml, p.Fille(0), {"CD"});
        c.regle(racine, fille);
        CompteursTexte sansDetections;
        CompteursTexte parDetections;
        AccumulateurStatistiquesTexte::CompteCategories(ml, sansDetections);
        AccumulateurStatistiquesTexte::CompteCategories(ml, parDetections, true);
        EXPECT_EQ(sansDetections.nbMotsCategPrincipale, parDetections.nbMotsCategPrincipale);
        EXPECT_EQ(sansDetections.nbMotsVerbe, parDetections.nbMotsVerbe);
        EXPECT_EQ(sansDetections.nbMotsCategPrincipale, c.principales);
        EXPECT_EQ(sansDetections.nbMotsVerbe, c.verbes);
    }

    // A sentence whose segments are not analysed yet, and one with no segment
    // result at all.
    for (bool avecSegment : {true, false}) {
        SCOPED_TRACE(avecSegment ? "not analysed" : "no segment result");
        Phrase p(u"a b c d", {}, {}, 0, &controleur);
        ResAnalyseML ml(p.phrase.get());
        if (avecSegment) {
            auto *r = new Resultat(p.racine, &ctrl);
            p.racine->PrendsResAnalyse(r);
            ml.AjouteResAnalyseSegment(r);
        }
        CompteursTexte sansDetections;
        CompteursTexte parDetections;
        AccumulateurStatistiquesTexte::CompteCategories(ml, sansDetections);
        AccumulateurStatistiquesTexte::CompteCategories(ml, parDetections, true);
        EXPECT_EQ(sansDetections.nbMotsCategPrincipale, 0u);
        EXPECT_EQ(parDetections.nbMotsCategPrincipale, 0u);
        EXPECT_EQ(sansDetections.nbMotsVerbe, parDetections.nbMotsVerbe);
    }
}

// Two threads query one sentence result while a third changes its analysis
// back and forth (run under ThreadSanitizer too).
TEST_F(SentenceResult, TwoThreadsQueryOneResult)
{
    Phrase p(u"a b c d e f", {{2, 4}});
    auto ml = std::make_shared<ResAnalyseML>(p.phrase.get());
    Ajoute(*ml, p.racine, {"AB..CD", "AA..CC"});
    Ajoute(*ml, p.Fille(0), {"EF"});
    std::atomic<bool> fini{false};
    std::atomic<int> incoherents{0};
    auto lecteur = [&, ml] {
        // Each reader runs a while whatever the writer does, so that they meet.
        for (int n = 0; n < 200 || !fini.load(); ++n) {
            std::vector<int> const affiches = ml->DonneAffichesArbreCourant();
            if (affiches != std::vector<int>{0, 1, 2, 3, 4, 5} && affiches != std::vector<int>{0, 2, 3, 4})
                ++incoherents;
            int const mots = ml->DonneNbMotsArbreCourant();
            if (mots != 6 && mots != 4)
                ++incoherents;
            for (int t = -1; ml->DonneAfficheSuivante(t);)
                (void)ml->DonneNbMots(t);
            (void)ml->DonneIncoherencesArbreCourant();
        }
    };
    std::thread a(lecteur);
    std::thread b(lecteur);
    for (int i = 0; i < 300; ++i)
        ml->ChangeAnalyse(0, i % 2);
    fini = true;
    a.join();
    b.join();
    EXPECT_EQ(incoherents, 0);
}

// The words already alerted are shared by every sentence result of the text.
TEST_F(SentenceResult, AlertedWordsAreAddedOnceFromSeveralThreads)
{
    std::atomic<int> nouveaux{0};
    auto ajoute = [&] {
        for (int i = 0; i < 200; ++i)
            if (ctrl.AjouteMotAlerte(IdMot(nbk::ChaineN(u"d"), i)))
                ++nouveaux;
    };
    std::thread a(ajoute);
    std::thread b(ajoute);
    a.join();
    b.join();
    EXPECT_EQ(nouveaux, 200);
    ctrl.VideMotsAlertes();
    EXPECT_TRUE(ctrl.AjouteMotAlerte(IdMot(nbk::ChaineN(u"d"), 0)));
}

} // namespace
