// Queries over the controller's sentences and zones: positions to sentences,
// intervals, texts, quoted and bracketed spans, language spans and samples;
// and what the sentences ask of their controller (signs of a zone, the opening
// of an intrusion, the shift after a correction).

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/tests/corrector/CtrlCorrImplEssai.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using essai::Texte;
using Textes = std::vector<std::u16string>;
using Intervalles = std::vector<std::pair<int32_t, int32_t>>;

// Zone 0: "Le chat dort. " [0, 14), "Le chien aboie. " [14, 30), "Le loup
// hurle." [30, 44); zone 1: "Il pleut. " [0, 10), "Il vente." [10, 19).
class CtrlCorrImplRequetes : public essai::CtrlCorrEssai {
protected:
    void SetUp() override
    {
        essai::CtrlCorrEssai::SetUp();
        Prends({u"Le chat dort. Le chien aboie. Le loup hurle.", u"Il pleut. Il vente."});
    }

    static Textes Tries(CtrlCorr::Phrases const &liste, std::set<Phrase *> const &ensemble)
    {
        Textes textes;
        for (auto const &p : liste)
            if (ensemble.contains(p.get()))
                textes.push_back(Texte(p.get()));
        return textes;
    }
    Textes Tries(std::set<Phrase *> const &ensemble) const
    {
        CtrlCorr::Phrases liste;
        ctrl->DonnePhrases(liste);
        return Tries(liste, ensemble);
    }
};

TEST_F(CtrlCorrImplRequetes, APositionFindsItsSentence)
{
    struct Cas {
        char const *nom;
        int32_t zone, position;
        bool derniere;
        std::u16string attendue; // empty: no sentence
    };
    Cas const cas[] = {
        {"start of the text", 0, 0, false, u"Le chat dort."},
        {"inside the first", 0, 12, false, u"Le chat dort."},
        {"on the blank after it", 0, 13, false, u"Le chien aboie."},
        {"second zone", 1, 3, false, u"Il pleut."},
        {"past the last, not asked", 1, 50, false, u""},
        {"past the last, asked", 1, 50, true, u"Il vente."},
        {"a zone with no sentence", 4, 0, false, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<Phrase> const p = ctrl->DonnePhrasePourPosition(c.zone, c.position, c.derniere);
        EXPECT_EQ(p ? Texte(p.get()) : std::u16string(), c.attendue);
    }
}

TEST_F(CtrlCorrImplRequetes, IntervalsGiveTheirSentences)
{
    struct Cas {
        char const *nom;
        int32_t zone, debut, fin;
        Textes dans;
        Textes touchees;
    };
    Cas const cas[] = {
        {"inside one sentence", 0, 5, 6, {u"Le chat dort."}, {u"Le chat dort."}},
        {"over two sentences", 0, 3, 20, {u"Le chat dort.", u"Le chien aboie."},
         {u"Le chat dort.", u"Le chien aboie."}},
        // An insertion at the very end of a sentence touches the next one.
        {"insertion at the end of a sentence", 0, 13, 13, {u"Le chien aboie."}, {u"Le chat dort.", u"Le chien aboie."}},
        {"the last sentence of a zone", 0, 40, 60, {u"Le loup hurle."}, {u"Le loup hurle."}},
        {"second zone", 1, 2, 12, {u"Il pleut.", u"Il vente."}, {u"Il pleut.", u"Il vente."}},
        {"past the text: the last sentence", 1, 100, 120, {u"Il vente."}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Tries(ctrl->DonnePhrasesDansIntervalle(c.zone, c.debut, c.fin)), c.dans);
        EXPECT_EQ(Tries(ctrl->DonnePhrasesToucheesParIntervalle(c.zone, c.debut, c.fin)), c.touchees);
    }
}

TEST_F(CtrlCorrImplRequetes, TheTextOfAnInterval)
{
    struct Cas {
        char const *nom;
        uint32_t zone;
        int32_t debut, fin;
        std::u16string texte;
    };
    Cas const cas[] = {
        {"empty interval", 0, 10, 10, u""},
        {"reversed interval", 0, 20, 3, u""},
        {"over two sentences", 0, 3, 20, u"chat dort. Le chi"},
        {"the end of a zone", 0, 40, 100, u"rle."},
        {"a whole zone", 1, 0, 100, u"Il pleut. Il vente."},
        {"a zone that does not exist", 7, 0, 100, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(std::u16string(ctrl->DonneTexteIntervalle(c.zone, c.debut, c.fin).Prete()), c.texte);
    }
}

TEST_F(CtrlCorrImplRequetes, AnEmptyListAnswersNothing)
{
    ctrl->Raz();
    EXPECT_EQ(ctrl->DonnePhrasePourPosition(0, 0, true), nullptr);
    EXPECT_TRUE(ctrl->DonnePhrasesDansIntervalle(0, 0, 10).empty());
    EXPECT_TRUE(ctrl->DonnePhrasesToucheesParIntervalle(0, 0, 10).empty());
    EXPECT_TRUE(ctrl->DonneTexteIntervalle(0, 0, 10).EstVide());
    Intervalles empans{{1, 2}};
    ctrl->DonneEmpansLangueIntervalle(eLangue::Francais, empans, 100, 6, std::nullopt);
    EXPECT_TRUE(empans.empty());
}

// ---- Quoted and bracketed spans ----

TEST_F(CtrlCorrImplRequetes, IntervalsMustNotCutAQuotationInTwo)
{
    // « at 7 and » at 17.
    Prends({u"Il dit « bonjour » et part."});
    struct Cas {
        char const *nom;
        int32_t zone, a, b;
        bool hors;
    };
    Cas const cas[] = {
        {"from before the opening mark to inside", 0, 5, 12, false},
        {"over the whole quotation", 0, 5, 20, true},
        {"from the opening mark itself", 0, 7, 12, true},
        {"from inside to after the closing mark", 0, 12, 20, false},
        {"reversed bounds", 0, 20, 5, true},
        {"inside the quotation", 0, 9, 15, true},
        {"no such zone", 3, 5, 12, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ctrl->IntervalleHorsExclusions(c.zone, c.a, c.b), c.hors);
    }
}

TEST_F(CtrlCorrImplRequetes, EachZoneGivesItsPairedSpans)
{
    TexteACorriger texte;
    texte.Zones.emplace_back(nbk::ChaineN(u"Il dit « bonjour » et part."));
    // The second zone is cut up to 10: the pair at 10 lies after its end.
    texte.Zones.emplace_back(ZoneACorriger::TexteAttribue(nbk::ChaineN(u"Un (deux) (trois) quatre (cinq.")), 0, 10,
                             false);
    texte.Zones.emplace_back(nbk::ChaineN(u"Sans rien."));
    CtrlCorr::Phrases phrases;
    ctrl->PrendsTexteACorriger(texte, phrases);
    std::vector<Intervalles> parZone{{{1, 1}}};
    ctrl->DonneIntervallesParZone(parZone);
    EXPECT_EQ(parZone, (std::vector<Intervalles>{{{7, 17}}, {{3, 8}}, {}}));
}

TEST_F(CtrlCorrImplRequetes, TheSentencesFindTheSignsOfTheirZone)
{
    Prends({u"Il dit (oui. Non) et part.", u"Rien."});
    auto const *controleur = dynamic_cast<ControleurPhrase const *>(ctrl.get());
    ASSERT_NE(controleur, nullptr);
    std::vector<sIntron> const *introns = nullptr;
    std::vector<sEmpanCitation> const *citations = nullptr;
    ASSERT_TRUE(controleur->DonneIntronsZone(0, introns, citations));
    ASSERT_EQ(introns->size(), 2u);
    EXPECT_EQ((*introns)[0].position, 7);
    EXPECT_EQ((*introns)[1].position, 16);
    EXPECT_FALSE(controleur->DonneIntronsZone(2, introns, citations));
    EXPECT_FALSE(controleur->DonneIntronsZone(-1, introns, citations));

    // The parenthesis closed at 16, in the second sentence, opened at 7 in the
    // first.
    PhraseImpl *premiere = Phrase_(0);
    PhraseImpl *deuxieme = Phrase_(1);
    ASSERT_EQ(Texte(deuxieme), u"Non) et part.");
    PhraseImpl *ouverture = nullptr;
    int32_t position = -1;
    EXPECT_TRUE(controleur->TrouveOuvertureIntron(0, deuxieme, 16, ouverture, position));
    EXPECT_EQ(ouverture, premiere);
    EXPECT_EQ(position, 7);
    // Not a closing sign, no sign there, another zone.
    EXPECT_FALSE(controleur->TrouveOuvertureIntron(0, deuxieme, 7, ouverture, position));
    EXPECT_FALSE(controleur->TrouveOuvertureIntron(0, deuxieme, 15, ouverture, position));
    EXPECT_FALSE(controleur->TrouveOuvertureIntron(1, deuxieme, 16, ouverture, position));
    EXPECT_FALSE(controleur->TrouveOuvertureIntron(0, nullptr, 16, ouverture, position));
}

TEST_F(CtrlCorrImplRequetes, ACorrectionShiftsTheLaterSentencesOfItsZone)
{
    auto *controleur = dynamic_cast<ControleurPhrase *>(ctrl.get());
    ASSERT_NE(controleur, nullptr);
    controleur->DecalePhrasesSuivantes(Phrase_(0), 3);
    EXPECT_EQ(Phrase_(0)->DonneDebutPhDsTexteur(), 0);
    EXPECT_EQ(Phrase_(1)->DonneDebutPhDsTexteur(), 17);
    EXPECT_EQ(Phrase_(2)->DonneDebutPhDsTexteur(), 33);
    // The other zone keeps its positions.
    EXPECT_EQ(Phrase_(3)->DonneDebutPhDsTexteur(), 0);
    EXPECT_EQ(Phrase_(4)->DonneDebutPhDsTexteur(), 10);
    controleur->DecalePhrasesSuivantes(Phrase_(3), -2);
    EXPECT_EQ(Phrase_(4)->DonneDebutPhDsTexteur(), 8);
    // A sentence that is not the controller's moves nothing.
    CtrlCorr::Phrases autres;
    ctrl->DecoupeTexteACorriger(Zones({u"Le chat dort."}), autres);
    controleur->DecalePhrasesSuivantes(static_cast<PhraseImpl *>(autres[0].get()), 5);
    controleur->DecalePhrasesSuivantes(nullptr, 5);
    EXPECT_EQ(Phrase_(1)->DonneDebutPhDsTexteur(), 17);
    EXPECT_EQ(Phrase_(4)->DonneDebutPhDsTexteur(), 8);
}

// A change to a sentence outside a take is counted for its zone on the thread
// that makes it: the take, on another thread, must see the count grow, else it
// would keep the zone as a block on a stale finding.
TEST_F(CtrlCorrImplRequetes, AChangeMadeOnAnotherThreadIsCountedForItsZone)
{
    auto *impl = dynamic_cast<CtrlCorrImpl *>(ctrl.get());
    ASSERT_NE(impl, nullptr);
    CompteursChangementsZones const &compteurs = CtrlCorrImplEssais::Donnees(*impl).changementsZones;
    uint64_t const zone0 = compteurs[0].load(std::memory_order_relaxed);
    uint64_t const zone1 = compteurs[1].load(std::memory_order_relaxed);
    std::thread([&] { Phrase_(3)->ForceRecorrection(); }).join();
    EXPECT_EQ(compteurs[0].load(std::memory_order_relaxed), zone0);
    EXPECT_GT(compteurs[1].load(std::memory_order_relaxed), zone1);
    std::thread([&] { Phrase_(1)->ForceRecorrection(); }).join();
    EXPECT_GT(compteurs[0].load(std::memory_order_relaxed), zone0);
}

// The task lists set again over the whole list reset every sentence's share:
// the counter of each zone that has sentences moves (the next take must not
// keep it as a block on what the last one found), whichever of its sentences
// comes first, and that of a zone without any stays.
TEST_F(CtrlCorrImplRequetes, SettingTheTasksAgainCountsAChangeInEveryZoneWithSentences)
{
    Prends({u"Le chat dort. Le chien aboie.", u"", u"Il pleut. Il vente. Il neige.", u"Le loup hurle."});
    auto *impl = dynamic_cast<CtrlCorrImpl *>(ctrl.get());
    ASSERT_NE(impl, nullptr);
    CompteursChangementsZones const &compteurs = CtrlCorrImplEssais::Donnees(*impl).changementsZones;
    std::vector<uint64_t> avant;
    for (std::size_t z = 0; z < 5; ++z)
        avant.push_back(compteurs[z].load(std::memory_order_relaxed));
    ctrl->ReinitialiseTaches();
    for (std::size_t z : {0, 2, 3})
        EXPECT_GT(compteurs[z].load(std::memory_order_relaxed), avant[z]) << "zone " << z;
    for (std::size_t z : {1, 4})
        EXPECT_EQ(compteurs[z].load(std::memory_order_relaxed), avant[z]) << "zone " << z;
}

// The counters themselves: threads counting at once, more of them than there
// are bands, on the same zone, on neighbouring zones and on zones equal modulo
// the number of counters. Every count is in its counter's sum at the end, and
// a reader meanwhile never sees a sum go down.
TEST(CompteursChangementsZones, EveryCountOfEveryThreadIsInTheSumWhichNeverGoesDown)
{
    struct Cas {
        char const *nom;
        int nbFils;
        // The zone counted by thread i, count j.
        int32_t (*zone)(int i, int j);
    };
    constexpr int kParFil = 2000;
    Cas const cas[] = {
        {"one zone, eight threads", 8, [](int, int) { return int32_t(5); }},
        {"neighbouring zones, one a thread", 8, [](int i, int) { return int32_t(i); }},
        {"zones equal modulo the counters, twenty threads", 20,
         [](int i, int j) { return int32_t(7 + int32_t(kCompteursChangementsZones) * ((i + j) % 3)); }},
        {"a zone a count, three threads", 3, [](int, int j) { return int32_t(j % 300); }},
    };
    for (Cas const &k : cas) {
        auto compteurs = std::make_unique<CompteursChangementsZones>();
        std::vector<uint64_t> attendu(kCompteursChangementsZones, 0);
        for (int i = 0; i < k.nbFils; ++i)
            for (int j = 0; j < kParFil; ++j)
                ++attendu[static_cast<uint32_t>(k.zone(i, j)) % kCompteursChangementsZones];
        std::atomic<bool> fini{false};
        bool recul = false;
        std::thread lecteur([&] {
            std::vector<uint64_t> vu(kCompteursChangementsZones, 0);
            while (!fini.load()) {
                for (std::size_t c = 0; c < kCompteursChangementsZones; ++c) {
                    uint64_t const v = (*compteurs)[c].load(std::memory_order_relaxed);
                    recul = recul || v < vu[c];
                    vu[c] = v;
                }
            }
        });
        std::vector<std::thread> fils;
        for (int i = 0; i < k.nbFils; ++i)
            fils.emplace_back([&, i] {
                for (int j = 0; j < kParFil; ++j)
                    compteurs->Note(k.zone(i, j));
            });
        for (std::thread &f : fils)
            f.join();
        fini.store(true);
        lecteur.join();
        EXPECT_FALSE(recul) << k.nom;
        for (std::size_t c = 0; c < kCompteursChangementsZones; ++c)
            ASSERT_EQ(compteurs->Lis(c), attendu[c]) << k.nom << ", counter " << c;
    }
}

// ---- Languages of the analysed text ----

class CtrlCorrImplRequetesLangues : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    // A controller made without a text language: one given at creation is
    // the language of every zone, and the analysis would find no other.
    CtrlCorr::Phrases PrendsEtAnalyse(std::u16string const &texte)
    {
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(contexte(), &client, eLangue::Invalide, &erreurs));
        EXPECT_NE(ctrl, nullptr);
        CtrlCorr &c = *ctrl;
        CtrlCorr::Phrases phrases;
        c.PrendsTexteACorriger(TexteACorriger(ZoneACorriger::TexteAttribue(nbk::ChaineN(std::u16string_view(texte))),
                                              false),
                               phrases);
        c.AnalyseEtAttendsFin(0);
        return phrases;
    }
};

TEST_F(CtrlCorrImplRequetesLangues, LanguageSpansJoinAcrossSentences)
{
    // "Le chat ... cuisine." [0, 40), "Il dit oui." [41, 52), "The cat ... mat."
    // [53, 92), "Le chat ... cuisine." [93, 133).
    CtrlCorr::Phrases const phrases = PrendsEtAnalyse(u"Le chat dort sur le tapis de la cuisine. Il dit oui. "
                                                      u"The cat is sleeping on the kitchen mat. "
                                                      u"Le chat dort sur le tapis de la cuisine.");
    ASSERT_EQ(phrases.size(), 4u);
    // Positions in the corrector are those of the text processor here.
    for (auto const &p : phrases)
        static_cast<PhraseImpl *>(p.get())->MetsDebutDansCorrecteur(p->DonneDebutPhDsTexteur());
    Intervalles francais;
    ctrl->DonneEmpansLangueIntervalle(eLangue::Francais, francais, 100, 6, std::nullopt);
    // The first two sentences make one run; the English one breaks it.
    EXPECT_EQ(francais, (Intervalles{{0, 52}, {93, 133}}));
    Intervalles anglais;
    ctrl->DonneEmpansLangueIntervalle(eLangue::Anglais, anglais, 100, 6, std::nullopt);
    EXPECT_EQ(anglais, (Intervalles{{53, 92}}));
    // Only the first two sentences.
    ctrl->DonneEmpansLangueIntervalle(eLangue::Francais, francais, 2, 6, std::nullopt);
    EXPECT_EQ(francais, (Intervalles{{0, 52}}));
    // Sentences without French in their mask break the run and are skipped.
    ctrl->DonneEmpansLangueIntervalle(eLangue::Anglais, anglais, 100, ctrlcorressais::kFrancais, std::nullopt);
    EXPECT_TRUE(anglais.empty());
    // A zone with no sentence.
    ctrl->DonneEmpansLangueIntervalle(eLangue::Francais, francais, 100, 6, 3);
    EXPECT_TRUE(francais.empty());
}

TEST_F(CtrlCorrImplRequetesLangues, SamplesOfTheFirstSegmentOfEachLanguage)
{
    PrendsEtAnalyse(u"Le chat  dort sur le tapis de la cuisine. The cat is sleeping on the kitchen mat.");
    std::vector<UniChaine> const textes = ctrl->DonneTextesSegments();
    ASSERT_EQ(textes.size(), 4u);
    EXPECT_TRUE(textes[0].EstVide());
    // Blanks consolidated, cut just after the third.
    EXPECT_EQ(textes[1], UniChaine(u"Le chat dort "));
    EXPECT_EQ(textes[2], UniChaine(u"The cat is "));
    EXPECT_TRUE(textes[3].EstVide());
}

} // namespace
