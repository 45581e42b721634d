// The incremental text container with its computations installed, over a text
// of 5,000 generated sentences (French with English runs, some dialogue, titles
// and paragraph ends, e-mail findings and multi-sentence detections). The words
// prism and the linguistic search are not installed: they need the lexical
// interface of a language module.
//
// BM_MiseAJourDUnePhrase: re-analysing one sentence (released from every
// computation, its analysis changed, inserted again), beside, in the same run,
// the reference: rebuilding every computation from scratch (reset, then the
// whole text handed over and taken again). The ratio is update / rebuild.
//
// BM_RemiseThreadee: four threads hand the 5,000 results over in random order
// while the owner thread takes them in text order into the computations;
// sentences per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/DonneesTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/VigimelIncremental.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/results/RegroupementDetectionsMultiples.h"
#include "libparlance/results/RegroupementsPrismeLangues.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ErreurCleDM.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "libparlance/results/Incoherences.h"
#include "MesureAlternee.h"
#include "RapportTemps.h"

namespace {

using namespace correcteur::incremental;
using correcteur::analyse::CleDetectionsMultiplesParType;
using correcteur::analyse::CleDetectionsMultiplesPrisme;

constexpr uint32_t kNbPhrases = 5000;
constexpr int32_t kNbJetons = 12;

class PhraseGeneree : public fixture::PhraseNeutre {
public:
    PhraseGeneree(uint32_t r, ControleurPhrase *ctrl, bool titre) : titre(titre)
    {
        rang = rangOrig = r;
        uuid.data[12] = static_cast<uint8_t>(r >> 24);
        uuid.data[13] = static_cast<uint8_t>(r >> 16);
        uuid.data[14] = static_cast<uint8_t>(r >> 8);
        uuid.data[15] = static_cast<uint8_t>(r);
        MetsCtrlCorr(ctrl);
        nbRC = r % 7 == 0 ? 1 : 0;
    }
    bool DoitAfficherPhrase() const override { return true; }
    bool EstTitre() override { return titre; }
    std::optional<int32_t> NbJetonsOpt() const override { return kNbJetons; }
    nbk::ChaineN DonneGraphieCouranteDeA(int32_t, int32_t) const override { return nbk::ChaineN(u"mot"); }

    bool titre;
};

// Tokens 4 to 7 of every third sentence are English; every fifth sentence
// holds a dialogue from token 2 to token 9.
class AnalyseGeneree : public fixture::AnalyseNeutre {
public:
    explicit AnalyseGeneree(uint32_t r) : anglais(r % 3 == 0), dialogue(r % 5 == 0) {}
    bool ContientDialogue() const override { return dialogue; }
    bool EstDansDialogue(int jeton) const override { return dialogue && jeton >= 2 && jeton <= 9; }
    eLangue DonneLangueJeton(int jeton) const override
    {
        return anglais && jeton >= 4 && jeton < 8 ? eLangue::Anglais : eLangue::Francais;
    }
    std::vector<EmpanLangue> DonneEmpansLangue() const override
    {
        if (!anglais)
            return {{0, kNbJetons, eLangue::Francais}};
        return {{0, 4, eLangue::Francais}, {4, 8, eLangue::Anglais}, {8, kNbJetons, eLangue::Francais}};
    }
    void ChangeAnalyse(int, int) override { anglais = !anglais; }

    bool anglais;
    bool dialogue;
};

// The engine-side records of a sentence: every eleventh has errors and every
// seventeenth mentions an attachment (the e-mail check); every tenth carries a
// multi-sentence detection under one of five keys, and a prism detection.
correcteur::analyse::ResultatsAnalyseLibparlance Resultats(uint32_t r)
{
    correcteur::analyse::ResultatsAnalyseLibparlance res;
    res.vigimel.erreurs = r % 11 == 0;
    res.vigimel.pieceJointe = r % 17 == 0;
    if (r % 10 == 0) {
        CleDM cle;
        fixture::ErreurCleDM const erreur(r / 10 % 5, int32_t(CleDM::kTypeNumerosErreurs), u"titre");
        cle.MetsAJourSelonErreur(&erreur, true);
        (*res.detectionsMultiples)[1][0].emplace(
            CleDetectionsMultiplesParType{{correcteur::analyse::TypeErreur(1), IdPrisme(ePrismeStyle)}, cle},
            std::set<int32_t>{0});
        (*res.detectionsPrismesMultiples)[1][0].emplace(CleDetectionsMultiplesPrisme{IdPrisme(ePrismeStyle), cle},
                                                        std::set<int32_t>{1});
    }
    return res;
}

uint32_t RangDeUUID(boost::uuids::uuid const &u)
{
    return uint32_t(u.data[12]) << 24 | uint32_t(u.data[13]) << 16 | uint32_t(u.data[14]) << 8 | u.data[15];
}

struct Texte {
    Texte() : controleur(contexte), conteneur(contexte, kCalculsIncrementauxActifs)
    {
        for (uint32_t r = 1; r <= kNbPhrases; ++r) {
            phrases.push_back(std::make_unique<PhraseGeneree>(r, &controleur, r % 40 == 1));
            if (r > 1) {
                phrases[r - 1]->MetsPhrasePrec(phrases[r - 2].get());
                phrases[r - 2]->MetsPhraseSuiv(phrases[r - 1].get());
            }
            pointeurs.push_back(phrases.back().get());
        }
        conteneur.MetsLangueSecondaire(eLangue::Anglais);
        auto tout = [](auto const &) { return true; };
        conteneur.CreeRegroupementPhrasesReformulay(tout);
        conteneur.CreeRegroupementPhrasesReformulayEchouay(tout);
        conteneur.CreeRegroupementPhrasesReformulayVide(tout);
        conteneur.incoherences = new Incoherences;
        conteneur.regroupementsPrismeLangues = new RegroupementsPrismeLangues({});

        for (uint32_t r = 1; r <= kNbPhrases; ++r)
            resultats.push_back(Resultats(r));
        auto donneResultats = [this](boost::uuids::uuid const &u) -> correcteur::analyse::ResultatsAnalyseLibparlance const & {
            return resultats[RangDeUUID(u) - 1];
        };
        auto vigimel = new VigimelIncremental;
        vigimel->callbackEvenement = [](correcteur::analyse::Vigimel) {};
        vigimel->foncteurDonneResultats = donneResultats;
        conteneur.vigimelIncremental = vigimel;
        conteneur.regroupementDetectionsMultiples = new RegroupementDetectionsMultiples(
            [](auto &&) {}, [](auto &&) {}, donneResultats, kCalculsIncrementauxActifs);
    }

    // The whole text handed over in text order and taken.
    void Remplis()
    {
        conteneur.NouveauDecoupagePhrases({}, pointeurs, {}, {});
        for (uint32_t r = 1; r <= kNbPhrases; ++r)
            conteneur.NouvellePhraseAnalysee(pointeurs[r - 1], std::make_shared<AnalyseGeneree>(r));
        while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
        }
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ControleurPhraseFactice controleur;
    std::vector<std::unique_ptr<PhraseGeneree>> phrases;
    std::vector<Phrase *> pointeurs;
    std::vector<correcteur::analyse::ResultatsAnalyseLibparlance> resultats;
    ConteneurTexte conteneur;
};

void BM_MiseAJourDUnePhrase(benchmark::State &state)
{
    Texte texte;
    texte.Remplis();
    std::mt19937 alea(7);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(
            [&] {
                texte.conteneur.Raz();
                texte.Remplis();
            },
            [&] {
                Phrase const *p = texte.pointeurs[alea() % kNbPhrases];
                texte.conteneur.ChangeAnalyse(texte.conteneur.DonneIterateurPhrases(p), 0, 0, true);
            });
        benchmark::DoNotOptimize(texte.conteneur.donnees->uuidsInseres.size());
    }
    if (texte.conteneur.donnees->uuidsInseres.size() != kNbPhrases)
        state.SkipWithError("the text lost sentences");
    mesure.Ratio(state, 1, "majUnePhrase/reconstruction");
}

void BM_RemiseThreadee(benchmark::State &state)
{
    Texte texte;
    constexpr int kNbTravailleurs = 4;
    std::mt19937 alea(11);
    for (auto _ : state) {
        texte.conteneur.Raz();
        texte.conteneur.NouveauDecoupagePhrases({}, texte.pointeurs, {}, {});
        std::vector<std::vector<uint32_t>> parts(kNbTravailleurs);
        for (uint32_t r = 1; r <= kNbPhrases; ++r)
            parts[alea() % kNbTravailleurs].push_back(r);
        for (auto &p : parts)
            std::shuffle(p.begin(), p.end(), alea);
        std::vector<std::thread> travailleurs;
        for (auto const &part : parts)
            travailleurs.emplace_back([&texte, &part] {
                for (uint32_t r : part)
                    texte.conteneur.NouvellePhraseAnalysee(texte.pointeurs[r - 1],
                                                           std::make_shared<AnalyseGeneree>(r));
            });
        uint32_t pris = 0;
        while (pris < kNbPhrases) {
            if (texte.conteneur.EffectueTravailIncrementalSurUnePhrase({}))
                ++pris;
            else
                std::this_thread::yield();
        }
        for (std::thread &t : travailleurs)
            t.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbPhrases);
}

BENCHMARK(BM_MiseAJourDUnePhrase)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RemiseThreadee)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, {});
}
