// The corrector controller end to end: 3,000 generated sentences, a French zone
// and an English zone, taken by PrendsTexteACorriger and analysed to the end by
// AnalyseEtAttendsFin on the process's workers, with two scripted language
// modules (each word of its rule list corrected) registered in the process.
//
// In the same run, side by side (MesureAlternee):
//   reference: the sentence cutter and, on one thread, each sentence tokenised,
//              segmented, its languages identified and its segments handed to
//              the scripted analyser directly;
//   engine(1): the controller with one worker;
//   engine(N): the controller with one worker per processor.
// Counters: moteur1 = engine(1) / reference, moteurN = engine(N) / reference;
// engine(N) / engine(1) is their quotient, printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "MesureAlternee.h"
#include "ModuleScripteBanc.h"

namespace {

constexpr int kNbPhrasesParZone = 1500;

using bancs::ModuleBanc;

std::u16string Zone(std::vector<std::u16string> const &mots, unsigned graine)
{
    std::mt19937 alea(graine);
    std::u16string zone;
    for (int i = 0; i < kNbPhrasesParZone; ++i) {
        int const nb = 6 + int(alea() % 9);
        for (int m = 0; m < nb; ++m) {
            std::u16string mot = mots[alea() % mots.size()];
            if (m == 0)
                mot[0] = char16_t(mot[0] - u'a' + u'A');
            zone += mot;
            zone += m + 1 < nb ? u" " : u". ";
        }
    }
    return zone;
}

// The fixture's context and preferences answer through gmock, which takes one
// process-wide mutex per call. The engine asks them for every word it looks up
// when it identifies languages, so that many workers would mostly wait for
// that mutex: the accessors the workers call are answered here directly, with
// what the defaults below would give.
class PrefsBanc : public fixture::PrefsLingFake {
public:
    using fixture::PrefsLingFake::PrefsLingFake;
    bool LangueEstActive(eLangue) const override { return true; }
};

class ContexteBanc : public ::testing::NiceMock<fixture::ContextePersoLexique> {
public:
    PrefsLingPub const &DonnePrefs() const override { return prefsBanc; }
    PrefsLingPub &DonnePrefs() override { return prefsBanc; }
    PrefsLing const &DonnePrefsPrivees() const override { return prefsBanc; }
    PrefsLing &DonnePrefsPrivees() override { return prefsBanc; }
    ReglagesLing const &DonneReglagesLing() const override { return *reglagesBanc; }
    ReglagesLing &DonneReglagesLing() override { return *reglagesBanc; }

    PrefsBanc prefsBanc{*this};
    ReglagesLing *reglagesBanc = nullptr;
};

struct Banc {
    Banc()
    {
        contexte.reglagesBanc = &reglages;
        RegistreModulesDeLangue *registre = DonneRegistreModulesDeLangue();
        registre->modules = {&fr, &en};
        registre->essayes = 6;
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(zoneFr)));
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(zoneEn)));
    }
    ~Banc() { libparlance::DechargeLib(); }

    ModuleBanc fr{eLangue::Francais, {fixture::RegleScriptee{u"chat", fixture::GenreRegle::Correction, u"chien"}}};
    ModuleBanc en{eLangue::Anglais, {fixture::RegleScriptee{u"cat", fixture::GenreRegle::Correction, u"dog"}}};
    ContexteBanc contexte;
    fixture::ReglagesLingTest reglages;
    std::u16string zoneFr = Zone({u"le", u"chat", u"dort", u"sur", u"tapis", u"de", u"la", u"cuisine", u"il", u"dit",
                                  u"oui", u"sa", u"voisine", u"une", u"maison", u"grande"},
                                 7);
    std::u16string zoneEn = Zone({u"the", u"cat", u"is", u"sleeping", u"on", u"kitchen", u"mat", u"we", u"will",
                                  u"see", u"them", u"at", u"station", u"tomorrow", u"house", u"big"},
                                 11);
    TexteACorriger texte;
};

// The controller with nbFils workers: takes the text and analyses it to the end.
int64_t Moteur(Banc &banc, int32_t nbFils)
{
    CtrlFilsAnalyse *pool = CtrlFilsAnalyse::Commun();
    pool->ArreteFils();
    pool->MetsNbAnalyseursFixe(nbFils);
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(banc.contexte, nullptr, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases phrases;
    ctrl->PrendsTexteACorriger(banc.texte, phrases);
    ctrl->AnalyseEtAttendsFin(0);
    auto const nb = int64_t(phrases.size());
    phrases.clear();
    ctrl.reset();
    return nb;
}

// The cutter, then each sentence prepared and analysed by the scripted analyser
// on this thread, with nothing of the controller.
int64_t Reference(Banc &banc)
{
    fixture::ControleurPhraseFactice controleur(banc.contexte);
    fixture::AnalyseurScripte analyseurFr({}, {fixture::RegleScriptee{u"chat", fixture::GenreRegle::Correction,
                                                                     u"chien"}});
    fixture::AnalyseurScripte analyseurEn({}, {fixture::RegleScriptee{u"cat", fixture::GenreRegle::Correction,
                                                                     u"dog"}});
    int64_t nb = 0;
    for (std::u16string const *zone : {&banc.zoneFr, &banc.zoneEn}) {
        int const n = int(zone->size());
        int position = 0;
        PhraseImpl *precedente = nullptr;
        std::vector<std::unique_ptr<PhraseImpl>> phrases;
        while (position < n) {
            int debut = 0;
            int16_t retours = 0;
            std::optional<int> blanc;
            nbk::ChaineN texte;
            if (finphrase::DecoupePhraseSuivante(nullptr, zone->data(), n, position, texte, debut, retours, false,
                                                 blanc) <= 0)
                continue;
            auto p = std::make_unique<PhraseImpl>(nbk::ChaineNAvecAttributs(texte), debut, precedente, retours,
                                                  &controleur, 0, eNiveauIntron{}, eTypeIntronAucun, std::nullopt);
            p->Jetonise();
            p->Segmente(false);
            p->IdentifieLangues();
            for (Segment *segment : p->DonneSegments()) {
                fixture::AnalyseurScripte &a =
                    segment->DonneLangue() == eLangue::Anglais ? analyseurEn : analyseurFr;
                delete a.Analyse(*segment);
            }
            precedente = p.get();
            phrases.push_back(std::move(p));
            ++nb;
        }
    }
    return nb;
}

void BM_CorrecteurBoutEnBout(benchmark::State &state)
{
    Banc banc;
    int32_t const nbProcesseurs = std::max(1, int32_t(std::thread::hardware_concurrency()));
    bancs::MesureAlternee<3> mesure;
    int64_t phrases = 0;
    for (auto _ : state) {
        int64_t nbRef = 0;
        int64_t nb1 = 0;
        int64_t nbN = 0;
        mesure.Tour([&] { nbRef = Reference(banc); }, [&] { nb1 = Moteur(banc, 1); },
                    [&] { nbN = Moteur(banc, nbProcesseurs); });
        benchmark::DoNotOptimize(nbRef + nb1 + nbN);
        phrases = nb1;
        state.counters["phrases_reference"] = double(nbRef);
    }
    mesure.Ratio(state, 1, "moteur1");
    mesure.Ratio(state, 2, "moteurN");
    state.counters["phrases"] = double(phrases);
    state.counters["fils_N"] = double(nbProcesseurs);
    CtrlFilsAnalyse::Commun()->ArreteFils();
}
BENCHMARK(BM_CorrecteurBoutEnBout)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
