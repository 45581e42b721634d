// Running the analysis in the corrector controller: the task masks, the
// analysis of each sentence and segment and what is reported, the e-mail
// check's counters and tone, stopping, interrupting and restarting.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/tests/corrector/ConteneurTexteFixture.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using namespace std::chrono_literals;
using ctrlcorressais::CtrlCorrImplFixture;
using ctrlcorressais::kAnglais;
using ctrlcorressais::kFrancais;

constexpr uint32_t kPasAnalyse = ResAnalyseImpl::kPasAnalyse;
constexpr uint32_t kNonInstallee = ResAnalyseImpl::kLangueNonInstallee;
constexpr uint32_t kDesactivee = ResAnalyseImpl::kLangueDesactivee;

std::u16string const kFr = u"Le chat dort sur le tapis de la cuisine.";
std::u16string const kEn = u"The cat is sleeping on the kitchen mat.";

// Runs every task in the test's thread.
void AnalyseSurCeFil(CtrlCorr &c)
{
    AnalyseurML analyseurs;
    while (c.EffectueUneTache(&analyseurs)) {
    }
}

// The segment results' flags without the bits the analysis itself may set.
std::vector<uint32_t> Drapeaux(std::vector<uint32_t> indicateurs)
{
    for (uint32_t &i : indicateurs)
        i &= kPasAnalyse | kNonInstallee | kDesactivee;
    return indicateurs;
}

// ---- Task masks ----

TEST_F(CtrlCorrImplFixture, MasqueDesTaches)
{
    CtrlCorrImpl &c = Cree();
    for (bool seulement : {false, true, false}) {
        c.MetsAnalyseVigimelSeulement(seulement);
        CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
        EXPECT_EQ(CtrlCorrImplEssais::Donnees(c).taches.DonneMasque(), seulement ? 2u : 18u);
    }
}

TEST_F(CtrlCorrImplFixture, VigimelSeulementPrepareSansAnalyser)
{
    CtrlCorrImpl &c = Cree();
    c.MetsAnalyseVigimelSeulement(true);
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    for (auto const &p : phrases) {
        EXPECT_TRUE(p->TacheEstCompletee(eTacheDetectionLangue));
        EXPECT_FALSE(p->TacheEstCompletee(eTacheAnalyseComplete));
        EXPECT_EQ(client.NbFinPhrase(p.get()), 0);
    }
    EXPECT_EQ(client.nbFinTaches.load(), 1);
    EXPECT_TRUE(c.AnalyseEstTerminee());
}

// ---- One analysis, in the caller's thread ----

TEST_F(CtrlCorrImplFixture, ChaquePhraseEtChaqueSegmentRapportesUneFois)
{
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn, kFr});
    EXPECT_FALSE(c.AnalyseEstTerminee());
    AnalyseSurCeFil(c);
    EXPECT_TRUE(c.AnalyseEstTerminee());
    EXPECT_EQ(client.nbFinTaches.load(), 1);
    for (auto const &p : phrases) {
        EXPECT_EQ(client.NbFinPhrase(p.get()), 1);
        EXPECT_TRUE(p->TacheEstCompletee(eTacheAnalyseComplete));
        // Analysed by the module's analyser: no flag of a segment left unread.
        std::vector<uint32_t> const drapeaux = Drapeaux(client.IndicateursSegments(p.get()));
        EXPECT_FALSE(drapeaux.empty());
        for (uint32_t d : drapeaux)
            EXPECT_EQ(d, 0u);
        EXPECT_EQ(client.resultats.at(p.get())->DonnePhrase(), p.get());
    }
    EXPECT_EQ(phrases[0]->DonneLangues() & kFrancais, kFrancais);
    EXPECT_EQ(phrases[1]->DonneLangues() & kAnglais, kAnglais);
    // The container takes them in text order.
    correcteur::incremental::ConteneurTexte &conteneur = c.DonneConteneurTexte();
    for (std::size_t i = 0; i < phrases.size(); ++i)
        EXPECT_TRUE(conteneur.EffectueTravailIncrementalSurUnePhrase({})) << i;
    EXPECT_FALSE(conteneur.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(conteneur.DonneTablePhrases().size(), phrases.size());
}

// ---- Segments no analyser reads ----

struct CasSansAnalyseur {
    char const *nom;
    std::function<void(CtrlCorrImpl &, ctrlcorressais::ClientEnregistreur &)> regle;
    uint32_t drapeauxFrancais;
    uint32_t drapeauxAnglais;
};

class SansAnalyseur : public CtrlCorrImplFixture, public ::testing::WithParamInterface<CasSansAnalyseur> {};

TEST_P(SansAnalyseur, ResultatVideToujoursRapporte)
{
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    GetParam().regle(c, client);
    AnalyseSurCeFil(c);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(client.NbFinPhrase(phrases[i].get()), 1);
        std::vector<uint32_t> const drapeaux = Drapeaux(client.IndicateursSegments(phrases[i].get()));
        ASSERT_FALSE(drapeaux.empty());
        for (uint32_t d : drapeaux)
            EXPECT_EQ(d, i == 0 ? GetParam().drapeauxFrancais : GetParam().drapeauxAnglais);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SansAnalyseur,
    ::testing::Values(
        CasSansAnalyseur{"FrancaisInactif",
                         [](CtrlCorrImpl &c, auto &) { CtrlCorrImplEssais::Donnees(c).languesActives = kAnglais; },
                         kPasAnalyse | kDesactivee, 0},
        CasSansAnalyseur{"LanguesNonAffichees",
                         [](CtrlCorrImpl &c, auto &) { CtrlCorrImplEssais::Donnees(c).languesAAfficher = 8; },
                         kPasAnalyse | kDesactivee, kPasAnalyse | kDesactivee},
        CasSansAnalyseur{"ModuleFrancaisAbsent",
                         [](CtrlCorrImpl &, auto &) {
                             ASSERT_TRUE(libparlance::RetireModuleEnProcessus(&fixture::ModuleFixtureFR()));
                         },
                         kPasAnalyse | kNonInstallee, 0},
        CasSansAnalyseur{"PhraseRefusee",
                         [](CtrlCorrImpl &c, auto &client) {
                             CtrlCorr::Phrases phrases;
                             c.DonnePhrases(phrases);
                             client.refusees.insert(phrases[0].get());
                         },
                         kPasAnalyse, 0},
        CasSansAnalyseur{"AnalyseSansCorrectionType2", [](CtrlCorrImpl &c, auto &) { c.MetsTypeAnalyse(2); }, 0, 0}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(CtrlCorrImplFixture, PhraseTropLongueSansCorrectionNiQuestion)
{
    CtrlCorrImpl &c = Cree();
    std::u16string longue;
    for (int i = 0; i < 1100; ++i)
        longue += u"le chat ";
    longue += u".";
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, longue});
    AnalyseSurCeFil(c);
    ASSERT_GE(phrases[1]->NbJetons(), 2048);
    EXPECT_EQ(std::count(client.questions.begin(), client.questions.end(), phrases[1].get()), 0);
    EXPECT_EQ(std::count(client.questions.begin(), client.questions.end(), phrases[0].get()), 1);
    EXPECT_EQ(client.NbFinPhrase(phrases[1].get()), 1);
    for (uint32_t d : Drapeaux(client.IndicateursSegments(phrases[1].get())))
        EXPECT_EQ(d, kPasAnalyse);
}

// ---- The e-mail check's tone ----

struct CasTon {
    int32_t segments;
    int32_t attenuees;
    int32_t mots;
    bool alerte;
};

class TonVigimel : public CtrlCorrImplFixture, public ::testing::WithParamInterface<CasTon> {};

TEST_P(TonVigimel, RapportEtSeuil)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
    d.nbSegmentsVigimel = GetParam().segments;
    d.nbDetectionsAttenueesVigimel = GetParam().attenuees;
    d.nbMotsVigimel = GetParam().mots;
    CtrlCorrImplEssais::EvalueTonVigimel(c);
    EXPECT_EQ(c.DonneAlertesVigimel(), GetParam().alerte ? 0x10 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, TonVigimel,
                         ::testing::Values(CasTon{20, 4, 150, false}, // 0.2 under 0.33 (7.5 words a segment)
                                           CasTon{20, 4, 400, true},  // 0.2 over 0.15 (20 words a segment)
                                           CasTon{20, 7, 150, true},  // 0.35 over 0.33
                                           CasTon{20, 3, 400, true},  // 0.15 reaches 0.15
                                           CasTon{20, 0, 100, false}, // no milder detection
                                           CasTon{0, 0, 0, false}));  // no segment

// The ratio is taken once the whole analysis is over, unless the analysis only
// identifies languages.
TEST_F(CtrlCorrImplFixture, TonEvalueALaFinDeLAnalyse)
{
    Reglage *ton = reglages.ParCle("vigimel.detectionTonVexant");
    ASSERT_NE(ton, nullptr);
    ton->MetsValeur(true);
    for (bool seulement : {true, false}) {
        SCOPED_TRACE(seulement);
        CtrlCorrImpl &c = Cree();
        c.MetsAnalyseVigimelSeulement(seulement);
        CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        // Many milder detections already counted, and long segments.
        d.nbSegmentsVigimel = 10;
        d.nbDetectionsAttenueesVigimel = 10;
        d.nbMotsVigimel = 1000;
        AnalyseSurCeFil(c);
        EXPECT_EQ(c.DonneAlertesVigimel(), seulement ? 0 : 0x10);
        if (!seulement) {
            // The two analysed sentences added their words and segments.
            EXPECT_GT(d.nbSegmentsVigimel, 10);
            EXPECT_GT(d.nbMotsVigimel, 1000);
        }
    }
}

TEST_F(CtrlCorrImplFixture, SansReglageVigimelRienNEstCompte)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
    EXPECT_EQ(d.nbSegmentsVigimel, 0);
    EXPECT_EQ(d.nbMotsVigimel, 0);
    EXPECT_EQ(c.DonneAlertesVigimel(), 0);
}

// ---- Stopping ----

TEST_F(CtrlCorrImplFixture, ArreteeRienNEstDonneNiTermine)
{
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseurML analyseurs;
    // Prepare the first sentence, then stop.
    TacheAnalyse tache = c.DonneProchaineTache();
    ASSERT_FALSE(tache.EstVide());
    EXPECT_TRUE(c.ArreteAnalyse());
    EXPECT_TRUE(c.DonneProchaineTache().EstVide());
    // Ending a complete analysis while stopped only wakes the waiting sentences.
    TacheAnalyse analyse{&c, phrases[0].get(), eTacheAnalyseComplete};
    EXPECT_FALSE(c.FinTache(analyse));
    EXPECT_FALSE(phrases[0]->TacheEstCompletee(eTacheAnalyseComplete));
    EXPECT_EQ(client.nbFinTaches.load(), 0);
    EXPECT_FALSE(c.AnalyseEstTerminee());
    // A stopped analysis reports nothing.
    c.EffectueTache(tache, &analyseurs);
    EXPECT_TRUE(client.phrases.empty());
}

TEST_F(CtrlCorrImplFixture, InterrompreSansPhraseNeChangeRien)
{
    CtrlCorrImpl &c = Cree();
    c.InterrompsLAnalyse();
    EXPECT_TRUE(c.AnalyseEnCours());
    c.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(c.AnalyseEstTerminee());
}

// Interrupted on the workers, then started again: every sentence is reported
// exactly once, and the end of the tasks once.
TEST_F(CtrlCorrImplFixture, InterrompueEtRepriseSurLesFils)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(3);
    CtrlCorrImpl &c = Cree();
    std::vector<std::u16string> textes;
    for (int i = 0; i < 60; ++i)
        textes.push_back(i % 2 == 0 ? kFr : kEn);
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, textes);
    c.DemarreLAnalyse();
    for (int i = 0; i < 200 && client.NbFinPhrase(phrases[3].get()) == 0; ++i)
        std::this_thread::sleep_for(1ms);
    c.InterrompsLAnalyse();
    EXPECT_FALSE(c.AnalyseEnCours());
    std::size_t const avant = [&] {
        std::lock_guard<std::mutex> verrou(client.mutex);
        return client.phrases.size();
    }();
    std::this_thread::sleep_for(5ms);
    {
        std::lock_guard<std::mutex> verrou(client.mutex);
        EXPECT_EQ(client.phrases.size(), avant) << "reported while interrupted";
    }
    c.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(c.AnalyseEstTerminee());
    for (auto const &p : phrases)
        EXPECT_EQ(client.NbFinPhrase(p.get()), 1);
    // The notice comes after the pool's mutex is released.
    for (int i = 0; i < 200 && client.nbFinTaches.load() == 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(client.nbFinTaches.load(), 1);
}

// The controller goes while its tasks run on the workers: nothing is released
// before the last worker let go.
TEST_F(CtrlCorrImplFixture, DetruitPendantLAnalyse)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(4);
    for (int essai = 0; essai < 5; ++essai) {
        CtrlCorrImpl &c = Cree();
        std::vector<std::u16string> textes(40, kFr);
        CtrlCorrImplEssais::PrendsPhrases(c, textes);
        c.DemarreLAnalyse();
        std::this_thread::sleep_for(std::chrono::milliseconds(essai));
        ctrl.reset();
    }
    EXPECT_TRUE(CtrlFilsAnalyse::Commun()->DonneFileCtrl().empty());
}

// Replacing the sentences while the workers analyse the old ones.
TEST_F(CtrlCorrImplFixture, PhrasesRemplaceesPendantLAnalyse)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(4);
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplEssais::PrendsPhrases(c, std::vector<std::u16string>(40, kEn));
    c.DemarreLAnalyse();
    std::this_thread::sleep_for(2ms);
    auto const nouvelles = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn, kFr});
    c.AnalyseEtAttendsFin(0);
    for (auto const &p : nouvelles)
        EXPECT_EQ(client.NbFinPhrase(p.get()), 1);
}

// ---- Statistics reset with the tasks ----

TEST_F(CtrlCorrImplFixture, StatistiquesParZoneRemisesAZeroSelonLeClient)
{
    for (auto [options, remises] : {std::pair{0x01u, true}, std::pair{0x41u, false}, std::pair{0u, false}}) {
        SCOPED_TRACE(options);
        client.optionsConteneur = options;
        CtrlCorrImpl &c = Cree();
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        d.statistiques.Totaux = {7, 7, 0, 0};
        d.statistiquesParZone[0].Totaux = {5, 5, 0, 0};
        c.ReinitialiseTaches();
        EXPECT_EQ(d.statistiques.Totaux, std::vector<int32_t>(4, 0));
        EXPECT_EQ(d.statistiquesParZone[0].Totaux[0], remises ? 0 : 5);
    }
}

// ---- The container takes every result in turn ----

// A sentence analysed again while it is already in the text, with its
// predecessor in the text too, comes in once it is first in the queue; one
// whose predecessor is not in yet waits for it.
TEST(ConteneurTexteResultats, PhraseDejaDansLeTexteReprendSonTour)
{
    using namespace conteneurtest;
    ConteneurNote t(0x01);
    auto bloc = Bloc(3);
    correcteur::incremental::ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    for (auto const &p : bloc)
        c.NouvellePhraseAnalysee(p.get(), std::make_shared<AnalyseNotee>());
    while (c.EffectueTravailIncrementalSurUnePhrase({})) {
    }
    ASSERT_EQ(c.DonneTablePhrases().size(), 3u);

    auto nouvelle = std::make_shared<AnalyseNotee>(nullptr, 2);
    c.NouvellePhraseAnalysee(bloc[2].get(), nouvelle);
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().at(bloc[2].get()).analyse, nouvelle);
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase({}));
}

} // namespace
