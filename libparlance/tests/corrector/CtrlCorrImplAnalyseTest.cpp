// Running the analysis in the corrector controller: the task masks, the
// analysis of each sentence and segment and what is reported, the e-mail
// check's counters and tone, stopping, interrupting and restarting.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/corrector/ConteneurTexteFixture.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using namespace std::chrono_literals;
using ctrlcorressais::kAnglais;
using ctrlcorressais::kFrancais;

constexpr uint32_t kPasAnalyse = ResAnalyseImpl::kPasAnalyse;
constexpr uint32_t kNonInstallee = ResAnalyseImpl::kLangueNonInstallee;
constexpr uint32_t kDesactivee = ResAnalyseImpl::kLangueDesactivee;

std::u16string const kFr = u"Le chat dort sur le tapis de la cuisine.";
std::u16string const kEn = u"The cat is sleeping on the kitchen mat.";

// No language given at creation: the identifier decides each sentence's.
class CtrlCorrAnalyse : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    CtrlCorrAnalyse() { langueTexte = eLangue::Invalide; }
};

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

TEST_F(CtrlCorrAnalyse, MasqueDesTaches)
{
    CtrlCorrImpl &c = Cree();
    for (bool seulement : {false, true, false}) {
        c.MetsAnalyseVigimelSeulement(seulement);
        CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
        EXPECT_EQ(CtrlCorrImplEssais::Donnees(c).taches.DonneMasque(), seulement ? 2u : 18u);
    }
}

TEST_F(CtrlCorrAnalyse, VigimelSeulementPrepareSansAnalyser)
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

TEST_F(CtrlCorrAnalyse, ChaquePhraseEtChaqueSegmentRapportesUneFois)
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

class SansAnalyseur : public CtrlCorrAnalyse, public ::testing::WithParamInterface<CasSansAnalyseur> {};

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

// A sentence of more tokens than one analysis reads whole is asked about and
// corrected like any other, in pieces: each piece is analysed, the sentence
// reported once.
TEST_F(CtrlCorrAnalyse, PhraseTropLonguePourUneAnalyseCorrigeeParMorceaux)
{
    CtrlCorrImpl &c = Cree();
    std::u16string longue;
    for (int i = 0; i < 1100; ++i)
        longue += u"le chat ";
    longue += u".";
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, longue});
    AnalyseSurCeFil(c);
    ASSERT_GE(phrases[1]->NbJetons(), 2048);
    EXPECT_EQ(std::count(client.questions.begin(), client.questions.end(), phrases[1].get()), 1);
    EXPECT_EQ(std::count(client.questions.begin(), client.questions.end(), phrases[0].get()), 1);
    EXPECT_EQ(client.NbFinPhrase(phrases[1].get()), 1);
    std::vector<uint32_t> const drapeaux = Drapeaux(client.IndicateursSegments(phrases[1].get()));
    // The root, which its pieces cover, and at least two pieces analysed.
    EXPECT_GE(std::count(drapeaux.begin(), drapeaux.end(), 0u), 2) << drapeaux.size();
    EXPECT_EQ(std::count(drapeaux.begin(), drapeaux.end(), kPasAnalyse), 1) << drapeaux.size();
}

// ---- The e-mail check's tone ----

struct CasTon {
    int32_t segments;
    int32_t attenuees;
    int32_t mots;
    bool alerte;
};

class TonVigimel : public CtrlCorrAnalyse, public ::testing::WithParamInterface<CasTon> {};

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
TEST_F(CtrlCorrAnalyse, TonEvalueALaFinDeLAnalyse)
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

TEST_F(CtrlCorrAnalyse, SansReglageVigimelRienNEstCompte)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
    EXPECT_EQ(d.nbSegmentsVigimel, 0);
    EXPECT_EQ(d.nbMotsVigimel, 0);
    EXPECT_EQ(c.DonneAlertesVigimel(), 0);
}

// ---- The e-mail check's detections ----

struct CasVigimel {
    char const *nom;
    std::vector<fixture::RegleScriptee> regles;
    bool ton;
    bool piecesJointes;
    int32_t alertes;
    int32_t attenuees;
};

class DetectionsVigimel : public CtrlCorrAnalyse, public ::testing::WithParamInterface<CasVigimel> {};

TEST_P(DetectionsVigimel, CompteursEtAlertes)
{
    CasVigimel const &cas = GetParam();
    fixture::ModuleFixtureFR().reglesAnalyse = cas.regles;
    MetsReglage("vigimel.detectionTonVexant", cas.ton);
    MetsReglage("vigimel.detectionPiecesJointes", cas.piecesJointes);
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
    EXPECT_EQ(c.DonneAlertesVigimel(), cas.alertes);
    EXPECT_EQ(d.nbDetectionsAttenueesVigimel, cas.attenuees);
    if (cas.ton) {
        EXPECT_GE(d.nbSegmentsVigimel, 2);
        EXPECT_GT(d.nbMotsVigimel, 0);
    } else {
        EXPECT_EQ(d.nbSegmentsVigimel, 0);
        EXPECT_EQ(d.nbMotsVigimel, 0);
    }
}

using fixture::GenreRegle;
using fixture::RegleScriptee;
INSTANTIATE_TEST_SUITE_P(
    Cas, DetectionsVigimel,
    ::testing::Values(
        // One vexing detection sets the alert at once, whatever the ratio.
        CasVigimel{"Vexant", {RegleScriptee{u"dort", GenreRegle::TonVexant, u""}}, true, false, 0x10, 0},
        // One milder detection in two segments: the ratio reaches the threshold.
        CasVigimel{"Attenue", {RegleScriptee{u"chat", GenreRegle::TonAttenue, u""}}, true, false, 0x10, 1},
        CasVigimel{"PieceJointe", {RegleScriptee{u"tapis", GenreRegle::PieceJointe, u""}}, false, true, 0x04, 0},
        CasVigimel{"PieceJointeSansSonReglage", {RegleScriptee{u"tapis", GenreRegle::PieceJointe, u""}}, true, false, 0,
                   0},
        CasVigimel{"VexantSansSonReglage", {RegleScriptee{u"dort", GenreRegle::TonVexant, u""}}, false, true, 0, 0},
        CasVigimel{"Tout",
                   {RegleScriptee{u"dort", GenreRegle::TonVexant, u""}, RegleScriptee{u"chat", GenreRegle::TonAttenue, u""},
                    RegleScriptee{u"tapis", GenreRegle::PieceJointe, u""}},
                   true, true, 0x14, 1},
        CasVigimel{"SansReglage", {RegleScriptee{u"dort", GenreRegle::TonVexant, u""}}, false, false, 0, 0},
        // Both settings on and no detection to count: the words and segments
        // are still counted for the ratio.
        CasVigimel{"AucuneDetection", {}, true, true, 0, 0},
        CasVigimel{"DeuxAttenuees",
                   {RegleScriptee{u"chat", GenreRegle::TonAttenue, u""}, RegleScriptee{u"tapis", GenreRegle::TonAttenue, u""}},
                   true, true, 0x10, 2}),
    [](auto const &info) { return std::string(info.param.nom); });

// ---- Neural proposals ----

TEST_F(CtrlCorrAnalyse, PropositionsNeuronalesDesSegmentsFrancais)
{
    MetsReglage("reglages.correctionNeuronale", true);
    fixture::ModuleFixture &fr = fixture::ModuleFixtureFR();
    fr.avecServiceSegments = true;
    fr.serviceSegments.propositions[kFr] = {{4, 8, u"chien"}};
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    // Only the French sentence's segments are asked about.
    std::vector<std::u16string> const demandes = fr.serviceSegments.Demandes();
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0], kFr);
    Segment const *racine = phrases[0]->DonneSegmentRacine();
    ASSERT_NE(racine, nullptr);
    Segment::JetonsMotsManquants const &propositions = racine->DonneResultatMotsManquants();
    ASSERT_EQ(propositions.Taille(), 1u);
    EXPECT_EQ(propositions[0].Debut(), 4);
    EXPECT_EQ(propositions[0].Fin(), 8);
    EXPECT_EQ(propositions[0].Chaine(), nbk::ChaineN(u"chien"));
    EXPECT_EQ(phrases[1]->DonneSegmentRacine()->DonneResultatMotsManquants().Taille(), 0u);
}

// A segment that starts inside its sentence gets positions in the sentence.
TEST_F(CtrlCorrAnalyse, PropositionsNeuronalesDecaleesDansLaPhrase)
{
    MetsReglage("reglages.correctionNeuronale", true);
    fixture::ModuleFixture &fr = fixture::ModuleFixtureFR();
    fr.avecServiceSegments = true;
    std::u16string const texte = u"Il dit (le chat dort sur le tapis) à sa voisine.";
    {
        CtrlCorrImpl &c = Cree();
        CtrlCorrImplEssais::PrendsPhrases(c, {texte});
        AnalyseSurCeFil(c);
    }
    for (std::u16string const &demande : fr.serviceSegments.Demandes())
        fr.serviceSegments.propositions[demande] = {{0, 2, u"x"}};
    fr.serviceSegments.RazDemandes();
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {texte});
    AnalyseSurCeFil(c);
    int avecPropositions = 0;
    for (Segment const *segment : phrases[0]->DonneSegments()) {
        Segment::JetonsMotsManquants const &propositions = segment->DonneResultatMotsManquants();
        if (propositions.Taille() == 0)
            continue;
        ++avecPropositions;
        int32_t const debut = segment->DebutDansTextePhrase();
        EXPECT_EQ(propositions[0].Debut(), debut);
        EXPECT_EQ(propositions[0].Fin(), debut + 2);
    }
    EXPECT_EQ(static_cast<std::size_t>(avecPropositions), fr.serviceSegments.Demandes().size());
    EXPECT_GE(avecPropositions, 1);
}

struct CasSansNeuronale {
    char const *nom;
    std::function<void(CtrlCorrImpl &, ctrlcorressais::ClientEnregistreur &, Phrase *)> regle;
};

class SansNeuronale : public CtrlCorrAnalyse, public ::testing::WithParamInterface<CasSansNeuronale> {};

TEST_P(SansNeuronale, RienNEstDemande)
{
    MetsReglage("reglages.correctionNeuronale", true);
    fixture::ModuleFixture &fr = fixture::ModuleFixtureFR();
    fr.avecServiceSegments = true;
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr});
    GetParam().regle(c, client, phrases[0].get());
    AnalyseSurCeFil(c);
    EXPECT_TRUE(fr.serviceSegments.Demandes().empty());
    EXPECT_EQ(client.NbFinPhrase(phrases[0].get()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SansNeuronale,
    ::testing::Values(
        CasSansNeuronale{"CorrectionSimple", [](CtrlCorrImpl &c, auto &, Phrase *) { c.MetsCorrectionSimple(true); }},
        CasSansNeuronale{"PhraseRefusee", [](CtrlCorrImpl &, auto &client, Phrase *p) { client.refusees.insert(p); }},
        CasSansNeuronale{"SansModuleDeCorrection",
                         [](CtrlCorrImpl &, auto &, Phrase *) {
                             fixture::ModuleFixtureFR().avecServiceSegments = false;
                         }},
        CasSansNeuronale{"FrancaisInactifDansLesPreferences",
                         [](CtrlCorrImpl &c, auto &, Phrase *) {
                             auto &contexte = const_cast<fixture::ContextePersoFake &>(
                                 static_cast<fixture::ContextePersoFake const &>(c.DonneContextePerso()));
                             ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais))
                                 .WillByDefault(::testing::Return(false));
                         }}),
    [](auto const &info) { return std::string(info.param.nom); });

// ---- The first analysis task ----

TEST_F(CtrlCorrAnalyse, LongTexteFrancaisRechargeSesDonneesUneFois)
{
    for (bool accepte : {true, false}) {
        SCOPED_TRACE(accepte);
        client.metEnCache = accepte;
        fixture::ModuleFixtureFR().RazRecharges();
        fixture::ModuleFixtureEN().RazRecharges();
        CtrlCorrImpl &c = Cree();
        // More than 10,000 characters of French, prepared before the first
        // complete analysis.
        CtrlCorrImplEssais::PrendsPhrases(c, std::vector<std::u16string>(300, kFr));
        AnalyseSurCeFil(c);
        EXPECT_TRUE(CtrlCorrImplEssais::Donnees(c).statistiquesPretes.load());
        if (accepte) {
            EXPECT_TRUE(fixture::ModuleFixtureFR().AttendsRecharges(1, 5s));
        } else {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(fixture::ModuleFixtureFR().NbRecharges(), accepte ? 1 : 0);
        EXPECT_EQ(fixture::ModuleFixtureEN().NbRecharges(), 0);
    }
}

// On several workers the first complete analysis may run while a later
// sentence is still being prepared: the statistics are not ready until the
// head of the text has its languages, or the main language would be named
// from part of it.
TEST_F(CtrlCorrAnalyse, StatistiquesPretesQuandLaTeteDuTexteEstPreparee)
{
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn, kEn});
    c.MarqueAnalyseEnCours();
    AnalyseurML analyseurs;
    auto const execute = [&](TacheAnalyse tache) {
        c.EffectueTache(tache, &analyseurs);
        c.FinTache(tache);
    };
    std::vector<TacheAnalyse> preparations;
    for (int i = 0; i < 3; ++i) {
        preparations.push_back(c.DonneProchaineTache());
        ASSERT_EQ(preparations.back().type, eTacheDetectionLangue);
    }
    execute(preparations[0]);
    execute(preparations[1]);
    // The first sentence is analysed while the third is still held.
    TacheAnalyse const premiere = c.DonneProchaineTache();
    ASSERT_EQ(premiere.type, eTacheAnalyseComplete);
    ASSERT_EQ(premiere.phrase, phrases[0].get());
    execute(premiere);
    EXPECT_FALSE(CtrlCorrImplEssais::Donnees(c).statistiquesPretes.load());
    EXPECT_EQ(c.DonneLangueDominante(std::nullopt), eLangue::Invalide);
    // Its preparation done, the next analysis finds the statistics whole.
    execute(preparations[2]);
    execute(c.DonneProchaineTache());
    EXPECT_TRUE(CtrlCorrImplEssais::Donnees(c).statistiquesPretes.load());
    EXPECT_NE(c.DonneLangueDominante(std::nullopt), eLangue::Invalide);
    std::vector<double> const parts = c.DonnePourcentagesLangues(std::nullopt);
    ASSERT_GT(parts.size(), 2u);
    EXPECT_GT(parts[2], parts[1]);
    AnalyseSurCeFil(c);
    EXPECT_TRUE(c.AnalyseEstTerminee());
}

TEST_F(CtrlCorrAnalyse, TexteCourtSansRechargement)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    AnalyseSurCeFil(c);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(fixture::ModuleFixtureFR().NbRecharges(), 0);
    EXPECT_EQ(fixture::ModuleFixtureEN().NbRecharges(), 0);
}

// ---- Stopping ----

TEST_F(CtrlCorrAnalyse, ArreteeRienNEstDonneNiTermine)
{
    CtrlCorrImpl &c = Cree();
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    // Taking sentences leaves the analysis stopped until the owner starts it.
    EXPECT_FALSE(c.AnalyseEnCours());
    EXPECT_TRUE(c.DonneProchaineTache().EstVide());
    c.MarqueAnalyseEnCours();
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

// A client that stops the analysis, or stops and restarts it, from inside a
// report, as the owner's thread may at any moment.
class ClientQuiArrete : public ctrlcorressais::ClientEnregistreur {
public:
    void FinAnalyseSegment(Phrase *phrase, ResAnalyseImpl *resultat) override
    {
        ClientEnregistreur::FinAnalyseSegment(phrase, resultat);
        if (phrase == arretSegment && ctrl != nullptr && !arretFait.exchange(true)) {
            ctrl->ArreteAnalyse();
            if (reprendAussitot)
                ctrl->MarqueAnalyseEnCours();
        }
    }
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        ClientEnregistreur::FinPhrase(phrase, resultat);
        // What the reported result reads of the sentence's segments, as the
        // window will read it later on its own thread.
        auto const *ml = dynamic_cast<ResAnalyseML const *>(resultat.get());
        std::vector<std::pair<ResAnalyseImpl *, ::Segment *>> liens;
        for (std::size_t i = 0; ml != nullptr && i < ml->NbResultatsSegments(); ++i)
            liens.emplace_back(ml->DonneResAnalyseSegment(i), ml->DonneResAnalyseSegment(i)->DonneSegment());
        {
            // The first report's, held: a second one must not hide what
            // became of it.
            std::lock_guard<std::mutex> verrou(mutex);
            if (liensRapportes.emplace(phrase, std::move(liens)).second)
                premiersResultats[phrase] = resultat;
        }
        if (phrase == arretPhrase && ctrl != nullptr && !arretFait.exchange(true))
            ctrl->ArreteAnalyse();
    }

    void Oublie()
    {
        std::lock_guard<std::mutex> verrou(mutex);
        resultats.clear();
        premiersResultats.clear();
        liensRapportes.clear();
        phrases.clear();
        segments.clear();
        questions.clear();
    }

    CtrlCorr *ctrl = nullptr;
    Phrase const *arretPhrase = nullptr;
    Phrase const *arretSegment = nullptr;
    bool reprendAussitot = false;
    std::atomic<bool> arretFait{false};
    std::map<Phrase *, std::vector<std::pair<ResAnalyseImpl *, ::Segment *>>> liensRapportes;
    std::map<Phrase *, std::shared_ptr<ResAnalyse>> premiersResultats;
};

class CtrlCorrArretDansUnRapport : public CtrlCorrAnalyse {
protected:
    void TearDown() override
    {
        arreteur.Oublie();
        CtrlCorrAnalyse::TearDown();
    }
    ClientQuiArrete arreteur;
};

// A sentence reported just before a stop is done: when the analysis starts
// again it is neither analysed nor reported again, and the result reported
// keeps the sentence's segments to itself (a second run would cut and
// compute them again under the window that reads them).
TEST_F(CtrlCorrArretDansUnRapport, PhraseRapporteeAvantUnArretNEstPlusAnalysee)
{
    for (std::size_t rangArret : {std::size_t(0), std::size_t(2)}) {
        SCOPED_TRACE(rangArret);
        // The last round's results go before their sentences, and its records
        // with them: a new sentence may take an old one's address.
        arreteur.Oublie();
        CtrlCorrImpl &c = Cree(&arreteur);
        arreteur.ctrl = &c;
        arreteur.arretFait = false;
        auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn, kFr});
        arreteur.arretPhrase = phrases[rangArret].get();
        AnalyseSurCeFil(c);
        EXPECT_TRUE(arreteur.arretFait.load());
        EXPECT_TRUE(phrases[rangArret]->TacheEstCompletee(eTacheAnalyseComplete));
        AnalyseSurCeFil(c);
        EXPECT_TRUE(c.AnalyseEstTerminee());
        for (auto const &p : phrases) {
            EXPECT_EQ(arreteur.NbFinPhrase(p.get()), 1);
            // Every segment result reported is still its segment's.
            auto const &liens = arreteur.liensRapportes.at(p.get());
            ASSERT_FALSE(liens.empty());
            for (auto const &[resultat, segment] : liens) {
                ASSERT_NE(segment, nullptr);
                EXPECT_EQ(resultat->DonneSegment(), segment);
                EXPECT_EQ(segment->DonneResAnalyse(), resultat);
            }
        }
    }
}

// Stopped and started again while the sentence's segments are analysed: its
// result may be partial, so it is not reported; the sentence is analysed
// again and reported once, whole.
TEST_F(CtrlCorrArretDansUnRapport, ArretEtRepriseEnCoursDeRunNeRapportentRienDePartiel)
{
    CtrlCorrImpl &c = Cree(&arreteur);
    arreteur.ctrl = &c;
    arreteur.reprendAussitot = true;
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, {kFr, kEn});
    arreteur.arretSegment = phrases[0].get();
    AnalyseSurCeFil(c);
    EXPECT_TRUE(arreteur.arretFait.load());
    EXPECT_TRUE(c.AnalyseEstTerminee());
    for (auto const &p : phrases) {
        EXPECT_EQ(arreteur.NbFinPhrase(p.get()), 1);
        EXPECT_TRUE(p->TacheEstCompletee(eTacheAnalyseComplete));
    }
    EXPECT_EQ(arreteur.nbFinTaches.load(), 1);
}

TEST_F(CtrlCorrAnalyse, InterrompreSansPhraseNeChangeRien)
{
    CtrlCorrImpl &c = Cree();
    c.InterrompsLAnalyse();
    EXPECT_TRUE(c.AnalyseEnCours());
    c.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(c.AnalyseEstTerminee());
}

// A client that holds the worker of every report made once the sentence
// retenue is reported, until the analysis is stopped: however fast the
// sentences go, the interruption then comes while some are still to analyse.
// The hold is bounded, so that a controller that never stops fails the test
// instead of hanging it.
class ClientQuiRetient : public ctrlcorressais::ClientEnregistreur {
public:
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        ClientEnregistreur::FinPhrase(phrase, resultat);
        if (phrase == retenue)
            retient = true;
        auto const limite = std::chrono::steady_clock::now() + 10s;
        while (retient.load() && ctrl != nullptr && ctrl->AnalyseEnCours() &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(100us);
    }

    CtrlCorr *ctrl = nullptr;
    Phrase const *retenue = nullptr;
    std::atomic<bool> retient{false};
};

class CtrlCorrInterruptionSurLesFils : public CtrlCorrAnalyse {
protected:
    void TearDown() override
    {
        {
            // The results go before their sentences.
            std::lock_guard<std::mutex> verrou(retenant.mutex);
            retenant.resultats.clear();
        }
        CtrlCorrAnalyse::TearDown();
    }
    ClientQuiRetient retenant;
};

// Interrupted on the workers while sentences are left, then started again:
// no end of the tasks is announced for the interrupted analysis, nothing is
// reported while interrupted, every sentence is reported once (those whose
// report raced with the interruption are done, not analysed again), and the
// end of the tasks once, after the resumed analysis.
TEST_F(CtrlCorrInterruptionSurLesFils, InterrompueEtRepriseSurLesFils)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(3);
    CtrlCorrImpl &c = Cree(&retenant);
    std::vector<std::u16string> textes;
    for (int i = 0; i < 60; ++i)
        textes.push_back(i % 2 == 0 ? kFr : kEn);
    auto const phrases = CtrlCorrImplEssais::PrendsPhrases(c, textes);
    retenant.ctrl = &c;
    retenant.retenue = phrases[3].get();
    c.DemarreLAnalyse();
    for (int i = 0; i < 10000 && retenant.NbFinPhrase(phrases[3].get()) == 0; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(retenant.NbFinPhrase(phrases[3].get()), 1);
    c.InterrompsLAnalyse();
    retenant.retient = false;
    EXPECT_FALSE(c.AnalyseEnCours());
    std::size_t const avant = [&] {
        std::lock_guard<std::mutex> verrou(retenant.mutex);
        return retenant.phrases.size();
    }();
    EXPECT_LT(avant, phrases.size()) << "interrupted with nothing left to analyse";
    EXPECT_FALSE(c.AnalyseEstTerminee());
    std::this_thread::sleep_for(5ms);
    {
        std::lock_guard<std::mutex> verrou(retenant.mutex);
        EXPECT_EQ(retenant.phrases.size(), avant) << "reported while interrupted";
    }
    EXPECT_EQ(retenant.nbFinTaches.load(), 0);
    c.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(c.AnalyseEstTerminee());
    for (auto const &p : phrases) {
        EXPECT_EQ(retenant.NbFinPhrase(p.get()), 1);
        EXPECT_TRUE(p->TacheEstCompletee(eTacheAnalyseComplete));
    }
    // The notice comes after the pool's mutex is released.
    for (int i = 0; i < 200 && retenant.nbFinTaches.load() == 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(retenant.nbFinTaches.load(), 1);
}

// The controller goes while its tasks run on the workers: nothing is released
// before the last worker let go.
TEST_F(CtrlCorrAnalyse, DetruitPendantLAnalyse)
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
TEST_F(CtrlCorrAnalyse, PhrasesRemplaceesPendantLAnalyse)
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

TEST_F(CtrlCorrAnalyse, StatistiquesParZoneRemisesAZeroSelonLeClient)
{
    for (auto [options, remises] : {std::pair{0x01u, true}, std::pair{0x41u, false}, std::pair{0u, false}}) {
        SCOPED_TRACE(options);
        client.optionsConteneur = options;
        CtrlCorrImpl &c = Cree();
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(c);
        d.statistiques.Totaux = {7, 7, 0, 0};
        d.statistiquesParZone[0].Totaux = {5, 5, 0, 0};
        c.ReinitialiseTaches();
        EXPECT_EQ(d.statistiques.Totaux, std::vector<int64_t>(4, 0));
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
