// The corrector controller end to end: the scripted fixture modules loaded by
// the real loader from a temporary installation, a French zone and an English
// zone taken, cut, analysed on the workers and delivered to a recording client;
// then an edit, an ignored detection kept through it and through a save and a
// reload, and a controller stopped or destroyed mid-analysis. With one worker
// and with several.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
// The installation helper of the loader's tests names their modules' folder,
// which is the fixture plug-ins' too.
#ifndef PARLANCE_MODULES_TEST
#define PARLANCE_MODULES_TEST PARLANCE_MODULES_FIXTURE
#endif
#include "libparlance/tests/entry/Installation.h"

namespace {

using namespace std::chrono_literals;
using fixture::GenreRegle;
using fixture::RegleScriptee;

std::u16string const kZoneFr = u"Le chat dort sur le tapis. Il dit oui à sa voisine.";
std::u16string const kZoneEn = u"The cat is sleeping on the kitchen mat. We will see them at the station tomorrow.";

// Copies a fixture plug-in and its lexicon into the installation.
void Installe(essais::Installation const &installation, eLangue langue)
{
    bool const fr = langue == eLangue::Francais;
    ASSERT_TRUE(QFile::copy(QString(PARLANCE_MODULES_FIXTURE "/") + (fr ? "module_fixture_fr" : "module_fixture_en") +
                                ".so",
                            installation.Chemin(fr ? "LingFR/Bin64/LibparlanceFR.so" : "LingEN/Bin64/LibparlanceEN.so")));
    ASSERT_TRUE(QFile::copy(QString(PARLANCE_LEXIQUES_FIXTURE "/") + (fr ? "lexique.fr.qlx" : "lexique.en.qlx"),
                            installation.Chemin(fr ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx")));
}

TexteACorriger Texte(std::u16string const &fr, std::u16string const &en)
{
    TexteACorriger texte;
    texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(fr)));
    texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(en)));
    return texte;
}

// The tokens of the sentence that carry a correction in its result.
int NbCorrections(ResAnalyse const &resultat, Phrase const *phrase)
{
    auto const &ml = static_cast<ResAnalyseML const &>(resultat);
    int nb = 0;
    for (int32_t jeton = 0; jeton < phrase->NbJetons(); ++jeton)
        if (ResAnalyseImpl const *segment = ml.DonneResAnalyseImplPourJeton(jeton))
            if (segment->DonneCorrection(jeton) != nullptr)
                ++nb;
    return nb;
}

class BoutEnBout : public ctrlcorressais::CtrlCorrImplFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        // The in-process modules out: the plug-ins loaded from the installation
        // stand in their place.
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
        installation = std::make_unique<essais::Installation>(false);
        Installe(*installation, eLangue::Francais);
        Installe(*installation, eLangue::Anglais);
        libparlance::ErreurChargement code = libparlance::kChargementReussi;
        LibparlanceAbs *fr = ChargeModule(eLangue::Francais, &code);
        LibparlanceAbs *en = ChargeModule(eLangue::Anglais, &code);
        ASSERT_NE(fr, nullptr) << code;
        ASSERT_NE(en, nullptr) << code;
        // The plug-ins are built from the fixture's own sources: their module
        // objects have its layout, and the test writes their rule tables.
        static_cast<fixture::ModuleFixture *>(fr)->reglesAnalyse = {
            RegleScriptee{u"chat", GenreRegle::Correction, u"chien"}};
        static_cast<fixture::ModuleFixture *>(en)->reglesAnalyse = {
            RegleScriptee{u"cat", GenreRegle::Correction, u"dog"}};
        langueTexte = eLangue::Invalide;
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(GetParam());
    }

    void TearDown() override
    {
        CtrlCorrImplFixture::TearDown();
        installation.reset();
    }

    CtrlCorr::Phrases PrendsEtAnalyse(CtrlCorr &c, TexteACorriger const &texte)
    {
        CtrlCorr::Phrases phrases;
        c.PrendsTexteACorriger(texte, phrases);
        c.AnalyseEtAttendsFin(0);
        // The end-of-tasks notice comes once the pool's mutex is released.
        for (int i = 0; i < 2000 && client.nbFinTaches.load() == finsAttendues; ++i)
            std::this_thread::sleep_for(1ms);
        ++finsAttendues;
        return phrases;
    }

    std::unique_ptr<essais::Installation> installation;
    int finsAttendues = 0;
};

TEST_P(BoutEnBout, DeuxZonesAnalyseesSurLesFils)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorr::Phrases const phrases = PrendsEtAnalyse(c, Texte(kZoneFr, kZoneEn));
    ASSERT_EQ(phrases.size(), 4u);
    EXPECT_TRUE(c.AnalyseEstTerminee());
    EXPECT_EQ(client.nbFinTaches.load(), 1);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        Phrase *p = phrases[i].get();
        SCOPED_TRACE(i);
        EXPECT_EQ(client.NbFinPhrase(p), 1);
        std::vector<uint32_t> const segments = client.IndicateursSegments(p);
        EXPECT_FALSE(segments.empty());
        for (uint32_t indicateurs : segments)
            EXPECT_EQ(indicateurs & (ResAnalyseImpl::kPasAnalyse | ResAnalyseImpl::kLangueNonInstallee), 0u);
        EXPECT_EQ(p->DonneLangues() & (i < 2 ? ctrlcorressais::kFrancais : ctrlcorressais::kAnglais),
                  i < 2 ? ctrlcorressais::kFrancais : ctrlcorressais::kAnglais);
        // The rule table: "chat" and "cat" are corrected, nothing else.
        ASSERT_TRUE(client.resultats.contains(p));
        EXPECT_EQ(NbCorrections(*client.resultats.at(p), p), i % 2 == 0 ? 1 : 0);
    }
    // The text container takes every sentence in text order.
    correcteur::incremental::ConteneurTexte &conteneur = c.DonneConteneurTexte();
    while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
    }
    EXPECT_EQ(conteneur.DonneTablePhrases().size(), phrases.size());
}

// A document closed: the controller goes first, with the results the host let
// go, its host's list of sentences after, one sentence still held elsewhere,
// the results the host kept last. What the host reads of the sentences and of
// its results stays as it was until each goes; nothing is read after it went
// (the sanitizers watch).
TEST_P(BoutEnBout, UnDocumentFermeLaissePhrasesEtResultatsGardesLisibles)
{
    struct Lu {
        std::u16string texte;
        int32_t jetons = 0;
        int32_t debutDernier = 0;
        uint32_t langues = 0;
        int corrections = 0;
    };
    auto const lis = [&](Phrase const *p) {
        Lu l;
        l.texte = std::u16string(p->DonneTexteTexteur().Prete());
        l.jetons = p->NbJetons();
        l.debutDernier = l.jetons > 0 ? p->DonneDebutJetDsTexteur(l.jetons - 1) : -1;
        l.langues = p->DonneLangues();
        auto const r = client.resultats.find(const_cast<Phrase *>(p));
        l.corrections = r != client.resultats.end() ? NbCorrections(*r->second, p) : -1;
        return l;
    };
    CtrlCorrImpl &c = Cree();
    CtrlCorr::Phrases phrases = PrendsEtAnalyse(c, Texte(kZoneFr, kZoneEn));
    ASSERT_EQ(phrases.size(), 4u);
    correcteur::incremental::ConteneurTexte &conteneur = c.DonneConteneurTexte();
    while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
    }
    std::vector<Lu> avant;
    for (auto const &p : phrases)
        avant.push_back(lis(p.get()));
    EXPECT_EQ(avant[0].corrections, 1);
    EXPECT_EQ(avant[2].corrections, 1);
    std::shared_ptr<Phrase> ailleurs = phrases[2];
    // The host keeps the results of the first and third sentences only: the
    // others go with the controller, their sentences staying.
    client.resultats.erase(phrases[1].get());
    client.resultats.erase(phrases[3].get());
    avant[1].corrections = avant[3].corrections = -1;

    ctrl.reset();
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        SCOPED_TRACE(i);
        Lu const apres = lis(phrases[i].get());
        EXPECT_EQ(apres.texte, avant[i].texte);
        EXPECT_EQ(apres.jetons, avant[i].jetons);
        EXPECT_EQ(apres.debutDernier, avant[i].debutDernier);
        EXPECT_EQ(apres.langues, avant[i].langues);
        EXPECT_EQ(apres.corrections, avant[i].corrections);
    }

    phrases.clear();
    ASSERT_EQ(ailleurs.use_count(), 1);
    Lu const seule = lis(ailleurs.get());
    EXPECT_EQ(seule.texte, avant[2].texte);
    EXPECT_EQ(seule.langues, avant[2].langues);
    EXPECT_EQ(seule.corrections, 1);
    ailleurs.reset();
    // The kept results outlive every sentence.
    EXPECT_EQ(client.resultats.size(), 2u);
    client.resultats.clear();
}

// A closed document of 3 to 72 sentences, around how far ahead the release
// reads: the controller lets go of its share of each sentence exactly once,
// whether the host still holds it (it stays whole and readable, the host its
// only owner) or let it go before (the release frees it). The host then drops
// its list in several orders, so that a sentence goes before or after the one
// it links to and whose root and tokens the release noted in it (the
// sanitizers watch that nothing reads through such a link or note).
// Every token of a sentence as its source text, to compare what a host reads.
std::vector<std::u16string> TextesJetons(Phrase const &p)
{
    std::vector<std::u16string> textes;
    for (int32_t i = 0; i < p.NbJetons(); ++i)
        textes.emplace_back(p.DonneGraphieOrigDeA(i, i, false, true).Prete());
    return textes;
}

TEST_P(BoutEnBout, UnDocumentFermeLacheChaquePhraseUneFois)
{
    // The order the host then drops its list in: each sentence goes before
    // the one that follows it, after it, or the two mixed.
    enum class Ordre { Avant, Arriere, ImpairesDAbord };
    for (Ordre ordre : {Ordre::Avant, Ordre::Arriere, Ordre::ImpairesDAbord})
        for (int nb : {1, 30, 31, 32, 70}) {
            SCOPED_TRACE(static_cast<int>(ordre));
            SCOPED_TRACE(nb);
            std::u16string zone;
            for (int i = 0; i < nb; ++i)
                zone += i % 2 == 0 ? u"Le chat dort sur le tapis. " : u"Il pleut sur la ville depuis ce matin. ";
            CtrlCorrImpl &c = Cree();
            CtrlCorr::Phrases phrases = PrendsEtAnalyse(c, Texte(zone, kZoneEn));
            ASSERT_EQ(phrases.size(), static_cast<std::size_t>(nb) + 2);
            std::vector<std::weak_ptr<Phrase>> suivies;
            std::vector<std::u16string> textes;
            std::vector<std::vector<std::u16string>> jetons;
            for (auto const &p : phrases) {
                suivies.push_back(p);
                textes.emplace_back(p->DonneTexteTexteur().Prete());
                jetons.push_back(TextesJetons(*p));
            }
            // The host lets every third sentence go before the document
            // closes, and some of their neighbours too: the release then
            // frees a sentence right after the one that follows it, whose
            // addresses the first noted.
            auto const lacheeAvant = [](std::size_t i) { return i % 3 == 1 || i % 7 == 2; };
            for (std::size_t i = 0; i < phrases.size(); ++i)
                if (lacheeAvant(i)) {
                    client.resultats.erase(phrases[i].get());
                    phrases[i].reset();
                }
            client.resultats.clear();

            ctrl.reset();
            // What a kept sentence reads, whichever of its neighbours are gone.
            auto const verifieGardees = [&] {
                for (std::size_t i = 0; i < phrases.size(); ++i) {
                    if (phrases[i] == nullptr)
                        continue;
                    SCOPED_TRACE(i);
                    ASSERT_EQ(phrases[i].use_count(), 1);
                    EXPECT_EQ(std::u16string(phrases[i]->DonneTexteTexteur().Prete()), textes[i]);
                    EXPECT_EQ(TextesJetons(*phrases[i]), jetons[i]);
                }
            };
            for (std::size_t i = 0; i < suivies.size(); ++i)
                if (lacheeAvant(i)) {
                    SCOPED_TRACE(i);
                    EXPECT_TRUE(suivies[i].expired());
                }
            verifieGardees();
            std::size_t const n = phrases.size();
            switch (ordre) {
            case Ordre::Avant:
                for (std::size_t i = 0; i < n; ++i) {
                    phrases[i].reset();
                    if (i == n / 2)
                        verifieGardees();
                }
                break;
            case Ordre::Arriere:
                while (!phrases.empty())
                    phrases.pop_back();
                break;
            case Ordre::ImpairesDAbord:
                for (std::size_t i = 1; i < n; i += 2)
                    phrases[i].reset();
                verifieGardees();
                for (std::size_t i = 0; i < n; i += 2)
                    phrases[i].reset();
                break;
            }
            for (auto const &s : suivies)
                EXPECT_TRUE(s.expired());
        }
}

// A long document closed, enough sentences from several workers for the
// release to share its frees out among threads (one worker's stays on the
// caller): the sentences and results the host keeps stay whole and readable,
// the rest is freed, each once (the sanitizers watch both).
TEST_P(BoutEnBout, UnLongDocumentFermeLibereToutUneFoisEtLaisseLesGardesLisibles)
{
    TexteACorriger texte;
    for (int z = 0; z < 22; ++z) {
        std::u16string zone;
        for (int i = 0; i < 100; ++i)
            zone += (i + z) % 3 == 0 ? u"Le chat dort sur le tapis. " : u"Il pleut sur la ville depuis ce matin. ";
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(zone)));
    }
    CtrlCorrImpl &c = Cree();
    CtrlCorr::Phrases phrases = PrendsEtAnalyse(c, texte);
    ASSERT_EQ(phrases.size(), 2200u);
    // The host keeps every seventh sentence with its result, and the
    // results of the sentences after those, their sentences let go.
    auto const gardee = [](std::size_t i) { return i % 7 == 0; };
    auto const resultatGarde = [](std::size_t i) { return i % 7 <= 1; };
    std::vector<std::weak_ptr<Phrase>> suivies;
    std::vector<std::u16string> textes;
    std::vector<std::vector<std::u16string>> jetons;
    std::vector<int> corrections;
    std::map<std::size_t, std::shared_ptr<ResAnalyse>> resultats;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        Phrase *p = phrases[i].get();
        suivies.push_back(phrases[i]);
        textes.emplace_back(p->DonneTexteTexteur().Prete());
        jetons.push_back(TextesJetons(*p));
        ASSERT_TRUE(client.resultats.contains(p)) << i;
        corrections.push_back(NbCorrections(*client.resultats.at(p), p));
        if (resultatGarde(i))
            resultats[i] = client.resultats.at(p);
        if (!gardee(i))
            phrases[i].reset();
    }
    client.resultats.clear();

    ctrl.reset();
    for (std::size_t i = 0; i < suivies.size(); ++i) {
        SCOPED_TRACE(i);
        if (!gardee(i)) {
            EXPECT_TRUE(suivies[i].expired());
            continue;
        }
        ASSERT_EQ(phrases[i].use_count(), 1);
        EXPECT_EQ(std::u16string(phrases[i]->DonneTexteTexteur().Prete()), textes[i]);
        EXPECT_EQ(TextesJetons(*phrases[i]), jetons[i]);
        EXPECT_EQ(NbCorrections(*resultats.at(i), phrases[i].get()), corrections[i]);
    }
    for (auto const &[i, r] : resultats) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.use_count(), 1);
        auto const &ml = static_cast<ResAnalyseML const &>(*r);
        for (std::size_t k = 0; k < ml.NbResultatsSegments(); ++k)
            EXPECT_NE(ml.DonneResAnalyseSegment(k), nullptr);
    }
    phrases.clear();
    resultats.clear();
    for (auto const &s : suivies)
        EXPECT_TRUE(s.expired());
}

TEST_P(BoutEnBout, UneModificationNeReanalyseQueSaPhrase)
{
    CtrlCorrImpl &c = Cree();
    CtrlCorr::Phrases const avant = PrendsEtAnalyse(c, Texte(kZoneFr, kZoneEn));
    ASSERT_EQ(avant.size(), 4u);
    nbk::ChaineN const texteIgnore(u"The cat is sleeping on the kitchen mat.");
    DetectionIgnoree const ignoree{4, 7, IdPrisme(ePrismeLingErreurs)};
    c.AjouteDetectionIgnoree(ignoree, texteIgnore);

    CtrlCorr::Phrases const apres =
        PrendsEtAnalyse(c, Texte(u"Le chat dort sur le tapis. Il dit non à sa voisine.", kZoneEn));
    ASSERT_EQ(apres.size(), 4u);
    std::size_t nouvelles = 0;
    for (std::size_t i = 0; i < apres.size(); ++i) {
        bool const gardee = apres[i] == avant[i];
        EXPECT_EQ(gardee, i != 1) << i;
        if (!gardee)
            ++nouvelles;
        // Kept sentences were reported once, with the first analysis; the
        // edited one once, now.
        EXPECT_EQ(client.NbFinPhrase(apres[i].get()), 1) << i;
    }
    EXPECT_EQ(nouvelles, 1u);
    EXPECT_EQ(client.nbFinTaches.load(), 2);
    {
        std::lock_guard<std::mutex> verrou(client.mutex);
        EXPECT_EQ(client.phrases.size(), 5u);
    }

    // The ignored detection survives the edit, then a save and a reload.
    EXPECT_TRUE(c.EstDetectionIgnoree(ignoree, texteIgnore));
    nbk::TamponMemoire sauve;
    c.EcrisEtatDocument(sauve);
    sauve.PositionneAuDebut();
    CtrlCorrImpl &autre = Cree();
    EXPECT_FALSE(autre.EstDetectionIgnoree(ignoree, texteIgnore));
    autre.LisEtatDocument(sauve);
    CtrlCorr::Phrases rechargees;
    autre.PrendsTexteACorriger(Texte(kZoneFr, kZoneEn), rechargees);
    EXPECT_TRUE(autre.EstDetectionIgnoree(ignoree, texteIgnore));
}

// The same text taken again by a kept controller: nothing is analysed again,
// and the client is still told that the analysis ended, once, by the time the
// wait returns (a host that waits for the notice must not wait for its own
// time-out).
TEST_P(BoutEnBout, LeMemeTexteReprisAnnonceLaFinUneFois)
{
    CtrlCorrImpl &c = Cree();
    TexteACorriger const texte = Texte(kZoneFr, kZoneEn);
    CtrlCorr::Phrases const avant = PrendsEtAnalyse(c, texte);
    ASSERT_EQ(client.nbFinTaches.load(), 1);
    for (int fois = 2; fois <= 3; ++fois) {
        CtrlCorr::Phrases apres;
        c.PrendsTexteACorriger(texte, apres);
        c.AnalyseEtAttendsFin(0);
        EXPECT_EQ(client.nbFinTaches.load(), fois);
        EXPECT_EQ(apres, avant);
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(client.nbFinTaches.load(), 3);
    std::lock_guard<std::mutex> verrou(client.mutex);
    EXPECT_EQ(client.phrases.size(), avant.size());
}

// The same text taken again and the analysis started without waiting, as a
// host driven by the notice does: the notice comes though no task runs.
TEST_P(BoutEnBout, LeMemeTexteReprisEtDemarreAnnonceLaFin)
{
    CtrlCorrImpl &c = Cree();
    TexteACorriger const texte = Texte(kZoneFr, kZoneEn);
    CtrlCorr::Phrases const avant = PrendsEtAnalyse(c, texte);
    ASSERT_EQ(client.nbFinTaches.load(), 1);
    CtrlCorr::Phrases apres;
    c.PrendsTexteACorriger(texte, apres);
    c.DemarreLAnalyse();
    auto const limite = std::chrono::steady_clock::now() + 30s;
    while (client.nbFinTaches.load() < 2 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(client.nbFinTaches.load(), 2);
    EXPECT_EQ(apres, avant);
    c.AnalyseEtAttendsFin(0);
    EXPECT_EQ(client.nbFinTaches.load(), 3);
}

// Stopped, then destroyed, while the workers analyse a long text.
TEST_P(BoutEnBout, ArretEtDestructionPendantLAnalyse)
{
    std::u16string longFr;
    std::u16string longEn;
    for (int i = 0; i < 40; ++i) {
        longFr += u"Le chat dort sur le tapis de la cuisine. ";
        longEn += u"The cat is sleeping on the kitchen mat. ";
    }
    {
        CtrlCorrImpl &c = Cree();
        CtrlCorr::Phrases phrases;
        c.PrendsTexteACorriger(Texte(longFr, longEn), phrases);
        c.DemarreLAnalyse();
        std::this_thread::sleep_for(3ms);
        c.InterrompsLAnalyse();
        EXPECT_FALSE(c.AnalyseEnCours());
        // Started again, it finishes.
        c.AnalyseEtAttendsFin(0);
        EXPECT_TRUE(c.AnalyseEstTerminee());
        for (auto const &p : phrases)
            EXPECT_GE(client.NbFinPhrase(p.get()), 1);
    }
    for (int essai = 0; essai < 3; ++essai) {
        CtrlCorrImpl &c = Cree();
        CtrlCorr::Phrases phrases;
        c.PrendsTexteACorriger(Texte(longFr, longEn), phrases);
        c.DemarreLAnalyse();
        std::this_thread::sleep_for(std::chrono::milliseconds(essai * 2));
        // The results the client kept go before their sentences.
        ctrl.reset();
        client.resultats.clear();
        phrases.clear();
    }
    EXPECT_TRUE(CtrlFilsAnalyse::Commun()->DonneFileCtrl().empty());
}

INSTANTIATE_TEST_SUITE_P(Fils, BoutEnBout, ::testing::Values(1, 4),
                         [](auto const &info) { return std::to_string(info.param) + "Fils"; });

} // namespace
