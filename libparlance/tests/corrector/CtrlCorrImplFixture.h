#pragma once

// The engine's corrector controller under test: made by CtrlCorr::CreeInstance
// with the fixture language modules registered in-process, over a context whose
// language identifier reads two toy dictionaries and whose settings catalogue is
// the test one. A recording client notes what the controller reports, from any
// thread. CtrlCorrImplEssais reaches the controller's private data: it hands the
// controller sentences cut by the test, as a synchronisation would.
//
// Each test ends by stopping the process's workers, so that the next one starts
// new workers with new analysers (an analyser keeps the script it was made
// with).

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

// What the tests reach of the controller's private data.
struct CtrlCorrImplEssais {
    static CtrlCorrImplDonnees &Donnees(CtrlCorrImpl &ctrl) { return *ctrl.d; }

    // Replaces the controller's sentences by one zone of new ones, linked in
    // order, as a synchronisation that changed the whole cut would.
    static std::vector<std::shared_ptr<PhraseImpl>> PrendsPhrases(CtrlCorrImpl &ctrl,
                                                                  std::vector<std::u16string> const &textes)
    {
        ctrl.ArreteEtAttendsLesFils();
        CtrlCorrImplDonnees &d = *ctrl.d;
        // The old sentences live until the container is done with the cut.
        std::vector<std::shared_ptr<PhraseImpl>> anciennes;
        std::vector<Phrase *> supprimees;
        for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
            anciennes.push_back(p);
            supprimees.push_back(p.get());
        }
        std::vector<std::shared_ptr<PhraseImpl>> phrases;
        std::vector<Phrase *> nouvelles;
        PhraseImpl *precedente = nullptr;
        int32_t debut = 0;
        for (std::u16string const &texte : textes) {
            auto p = std::make_shared<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte.c_str())), debut,
                                                  precedente, 0, &ctrl, 0, eNiveauIntron{}, eTypeIntronAucun,
                                                  std::nullopt);
            p->MetsRang(static_cast<uint32_t>(phrases.size()));
            p->MajRangOrig();
            debut += static_cast<int32_t>(texte.size()) + 1;
            precedente = p.get();
            phrases.push_back(p);
            nouvelles.push_back(p.get());
        }
        d.conteneur.NouveauDecoupagePhrases(supprimees, nouvelles, {}, [&] {
            d.phrases.Vide();
            for (std::shared_ptr<PhraseImpl> const &p : phrases)
                d.phrases.Ajoute(p);
        });
        d.nbPhrasesSynchro = static_cast<int32_t>(phrases.size());
        ctrl.ReinitialiseTaches();
        return phrases;
    }

    static void EvalueTonVigimel(CtrlCorrImpl &ctrl) { ctrl.EvalueTonVigimel(); }
    // The census made afresh from the list: every sentence's text read again.
    static void RecenseDeLaListe(CtrlCorrImpl &ctrl) { ctrl.RecenseNomsPropresEtListes(); }
};

namespace ctrlcorressais {

inline constexpr uint32_t kFrancais = uint32_t(1) << static_cast<int>(eLangue::Francais);
inline constexpr uint32_t kAnglais = uint32_t(1) << static_cast<int>(eLangue::Anglais);

// A client that records every report, from any thread.
class ClientEnregistreur : public ClientCorr {
public:
    struct Segment {
        Phrase *phrase;
        uint32_t indicateurs;
    };

    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
    {
        return optionsConteneur;
    }
    correcteur::analyse::Restrictions DonneRestrictionsCorrecteur() const override { return restrictions; }
    bool AnalyseVigimelAFaire(eAnalyseVigimel type) override
    {
        ++nbQuestionsVigimel;
        return type == eAnalyseVigimelTonVexant;
    }
    bool AnalyseRapidePourPieceJointe() override
    {
        ++nbQuestionsVigimel;
        return true;
    }
    bool PhraseAAnalyser(Phrase *phrase) override
    {
        std::lock_guard<std::mutex> verrou(mutex);
        questions.push_back(phrase);
        return !refusees.contains(phrase);
    }
    void FinTachesAnalyse() override { ++nbFinTaches; }
    void FinAnalyseSegment(Phrase *phrase, ResAnalyseImpl *resultat) override
    {
        std::lock_guard<std::mutex> verrou(mutex);
        segments.push_back({phrase, resultat->DonneIndicateurs()});
    }
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        std::lock_guard<std::mutex> verrou(mutex);
        phrases.push_back(phrase);
        resultats[phrase] = resultat;
    }
    bool OnMetModelesEnCache() override { return metEnCache; }

    // How many times the sentence was reported.
    int NbFinPhrase(Phrase const *phrase)
    {
        std::lock_guard<std::mutex> verrou(mutex);
        return static_cast<int>(std::count(phrases.begin(), phrases.end(), phrase));
    }
    std::vector<uint32_t> IndicateursSegments(Phrase const *phrase)
    {
        std::lock_guard<std::mutex> verrou(mutex);
        std::vector<uint32_t> indicateurs;
        for (Segment const &s : segments)
            if (s.phrase == phrase)
                indicateurs.push_back(s.indicateurs);
        return indicateurs;
    }

    correcteur::incremental::OptionsCalculsIncrementaux optionsConteneur = 0;
    correcteur::analyse::Restrictions restrictions = 0;
    bool metEnCache = true;
    std::set<Phrase const *> refusees;
    std::atomic<int> nbFinTaches{0};
    std::atomic<int> nbQuestionsVigimel{0};
    std::mutex mutex;
    std::vector<Phrase *> questions;
    std::vector<Segment> segments;
    std::vector<Phrase *> phrases;
    std::map<Phrase *, std::shared_ptr<ResAnalyse>> resultats;
};

class CtrlCorrImplFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        ON_CALL(::testing::Const(contexte()), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte(), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        for (char16_t const *mot : {u"le", u"chat", u"dort", u"sur", u"tapis", u"de", u"la", u"cuisine", u"il",
                                    u"dit", u"oui", u"sa", u"voisine", u"une", u"phrase", u"est", u"ici"})
            identification.francaisDico.mots[mot] = 100;
        for (char16_t const *mot : {u"the", u"cat", u"is", u"sleeping", u"on", u"kitchen", u"mat", u"we", u"will",
                                    u"see", u"them", u"at", u"station", u"tomorrow", u"here", u"a", u"sentence"})
            identification.anglaisDico.mots[mot] = 100;
    }

    void TearDown() override
    {
        // The client's results go before their sentences.
        client.resultats.clear();
        ctrl.reset();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(0);
        for (fixture::ModuleFixture *module : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()}) {
            module->scriptAnalyse.clear();
            module->reglesAnalyse.clear();
            module->avecServiceSegments = false;
            module->serviceSegments.propositions.clear();
            module->serviceSegments.RazDemandes();
            module->refuseCorrection = false;
            module->RazRecharges();
        }
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    fixture::ContextePersoFake &contexte() { return identification.contexte; }

    void MetsReglage(char const *cle, bool valeur)
    {
        Reglage *reglage = reglages.ParCle(cle);
        ASSERT_NE(reglage, nullptr) << cle;
        reglage->MetsValeur(valeur);
    }

    // The controller, through the engine's creation.
    CtrlCorrImpl &Cree(ClientCorr *avecClient)
    {
        libparlance::TableErreursChargement erreurs;
        // A result must not outlive its sentence (its destructor writes back
        // into it): the recorded ones go with the controller that made them.
        client.resultats.clear();
        ctrl.reset();
        ctrl.reset(CtrlCorr::CreeInstance(contexte(), avecClient, langueTexte, &erreurs));
        EXPECT_NE(ctrl, nullptr);
        auto *impl = dynamic_cast<CtrlCorrImpl *>(ctrl.get());
        EXPECT_NE(impl, nullptr);
        return *impl;
    }
    CtrlCorrImpl &Cree() { return Cree(&client); }

    // The language a user imposed on the document, given at creation; none by
    // default, as the programs create their controllers, so that the
    // identifier decides each sentence's.
    eLangue langueTexte = eLangue::Invalide;
    identessais::ContexteIdentification identification;
    fixture::ReglagesLingTest reglages;
    ClientEnregistreur client;
    std::unique_ptr<CtrlCorr> ctrl;
};

} // namespace ctrlcorressais
