// Filling the complete analysis records of a sentence beside a deep copy of the
// same filled records, in the same run.
//
// A scripted 30-token sentence cut into two segments (tokens 0-14 and 15-29),
// each analysed into two trees; six errors per segment (two with a correction,
// one with a tooltip of its own), a style span per tree and a break: a dozen
// detections in all, some shared by both trees. The contender fills fresh
// records from both segments, in order, as the sentence result does; the
// reference copies the filled records deeply (tables of the engine part
// included). The counter gives the time ratio.

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/types/ResultatsAnalyse.h"
#include "MesureAlternee.h"

using namespace correcteur::analyse;

namespace {

// A segment result that also owns the error lists hung on its display units. The test result's
// controller is set here because the base constructor receives the segment alone.
class ResultatBanc : public essai::ResultatEssai {
public:
    ResultatBanc(::Segment *s, CtrlCorr *ctrl) : ResultatEssai(s) { ctrlCorr = ctrl; }
    void Erreurs(int arbre, int jeton, std::vector<ErrInfoImpl *> const &erreurs)
    {
        // The list is built in place inside the deque, so the address handed over below is that of
        // the stored list and stays good after this method returns.
        Liste &l = listes.emplace_back(static_cast<Tas *>(nullptr));
        for (ErrInfoImpl *e : erreurs)
            l.Ajoute(e);
        // The argument order flips: this method takes tree then token, while DonneAffiche takes
        // token then tree. Swapping them would still compile, as both are int.
        DonneAffiche(jeton, arbre)->MetsErreurs(&l);
    }

private:
    // Appending to a deque does not move the elements already in it, so list addresses given out
    // earlier stay valid; a vector would move its lists when it grows.
    std::deque<Liste> listes;
};

// The sentence, its two segment results and everything they point to.
class Phrase30 {
public:
    // Builds both segments the same way, shifted by 15 tokens. The sentence is given the address
    // of controleur, which is declared before it and so already exists at this point.
    Phrase30()
        : phrase(u"Les enfants qui jouait dans le jardin ont vu un oiseaux bleu sur la branche "
                 u"ils ont courus vers lui mais il est partit trés vite loin du arbre|.",
                 {{0, 15}, {15, 30}}, &controleur)
    {
        // The settings getter has a const and a non-const overload. Const(contexte) selects the
        // first and the next line the second, so both lead to the same settings object.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        for (std::size_t s = 0; s < 2; ++s) {
            auto &r = resultats.emplace_back(std::make_unique<ResultatBanc>(phrase.Fille(s), &ctrl));
            int const debut = static_cast<int>(s) * 15;
            r->Arbres({"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"});
            r->Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
            for (int k = 0; k < 6; ++k) {
                auto &e = erreurs.emplace_back(static_cast<uint16_t>(k + 1), kCertitudeErreur, "", IdArticle(),
                                               IdReglage());
                // Titles cycle through the first three strings: k = 0 to 5 gives 0, 1, 2, 0, 1, 2.
                // The fourth string serves solely as the separate tooltip of k = 2; the other
                // errors reuse their title's address.
                e.titre = &titres[static_cast<std::size_t>(k % 3)];
                e.apostille = k == 2 ? &titres[3] : e.titre;
                if (k < 2) {
                    auto &c = corrections.emplace_back(AttributsGen<uint32_t>(0));
                    c.PrendsEspacesSuiv(1, eTypeEspace(k));
                    e.PrendsCorrection(&c);
                }
                // Errors sit on every second token: 1, 3, 5, 7, 9, 11 in the first segment and 16
                // to 26 in the second, so they stay inside their own 15 tokens.
                int const jeton = debut + 1 + 2 * k;
                // The same error object goes under both trees, which is what makes it a shared
                // detection rather than two equal ones.
                r->Erreurs(0, jeton, {&e});
                r->Erreurs(1, jeton, {&e});
            }
            // Spans are counted in sentence tokens, not segment tokens: 3 to 6 then 18 to 21 here,
            // and 12 to 14 then 27 to 29 for the break below.
            auto &style = bornes.emplace_back(debut + 3, debut + 6, IdPrisme(ePrismeStyleTournures), 3);
            r->Bornes(0, {&style});
            r->Bornes(1, {&style});
            auto &rupture = bornes.emplace_back(debut + 12, debut + 14, IdPrisme(ePrismeLingRuptures), 2);
            r->Ruptures({&rupture});
        }
    }

    ResultatsAnalyseComplets Remplis() const
    {
        ResultatsAnalyseComplets r;
        // The three indexes start empty at each call but serve both segments, so the second call
        // meets what the first one entered. Declaring them inside the loop would cut that link.
        ResAnalyseImpl::IndexApostilles apostilles;
        ResAnalyseImpl::IndexCorrections index;
        ResAnalyseImpl::IndexDetectionsPrismes prismes;
        int premier = 0;
        for (auto const &res : resultats) {
            res->RemplisAnalysePhrase(r, apostilles, index, prismes, premier,
                                      EmpanJetons{res->DonneJetonDebut(), res->DonneJetonFin()});
            // The next segment's analyses are numbered after those already filled: if the first
            // segment reports 2, the second starts at 2. The step comes after the call, which
            // needs the old value.
            premier += res->DonneNbAnalyses();
        }
        return r;
    }

private:
    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::FauxCtrlCorr ctrl{contexte};
    fixture::ControleurPhraseFactice controleur{contexte};
    essai::PhraseEssai phrase;
    std::vector<nbk::ChaineN> titres{nbk::ChaineN(u"Accord du verbe"), nbk::ChaineN(u"<superbref>Pluriel</superbref>"),
                                     nbk::ChaineN(u"Écrivez <proposition>très</proposition>"),
                                     nbk::ChaineN(u"Accord avec le sujet")};
    // The results hold raw pointers to these errors, corrections and spans. Deques keep the
    // addresses fixed while they grow, and resultats, declared last, is destroyed before them.
    std::deque<fixture::ErrInfoReglable> erreurs;
    std::deque<CorrectionImpl> corrections;
    std::deque<BornePrisme> bornes;
    std::vector<std::unique_ptr<ResultatBanc>> resultats;
};

// Plain assignment shares the three tables behind their shared pointers, so each is replaced by a
// new table built from the source's. The three source pointers must not be null, as they are
// dereferenced.
ResultatsAnalyseComplets CopieProfonde(ResultatsAnalyseComplets const &source)
{
    ResultatsAnalyseComplets copie = source;
    auto &l = copie.libparlance;
    l.detectionsMultiples = std::make_shared<TableDetectionsMultiplesParType>(*source.libparlance.detectionsMultiples);
    l.detectionsRevisionMultiples =
        std::make_shared<TableDetectionsMultiplesParType>(*source.libparlance.detectionsRevisionMultiples);
    l.detectionsPrismesMultiples =
        std::make_shared<TableDetectionsMultiplesPrisme>(*source.libparlance.detectionsPrismesMultiples);
    return copie;
}

void BM_Remplissage(benchmark::State &etat)
{
    Phrase30 const phrase;
    // Filled once outside the loop: it is the source of the copies and supplies the three size
    // counters.
    ResultatsAnalyseComplets const rempli = phrase.Remplis();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                ResultatsAnalyseComplets const copie = CopieProfonde(rempli);
                benchmark::DoNotOptimize(copie.interface.detections.data());
            },
            [&] {
                ResultatsAnalyseComplets const r = phrase.Remplis();
                benchmark::DoNotOptimize(r.interface.detections.data());
            });
    }
    mesure.Ratio(etat, 1, "remplissage_sur_copie");
    etat.counters["detections"] = static_cast<double>(rempli.interface.detections.size());
    etat.counters["apostilles"] = static_cast<double>(rempli.interface.apostilles.size());
    etat.counters["corrections"] = static_cast<double>(rempli.interface.corrections.size());
}

} // namespace

BENCHMARK(BM_Remplissage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
