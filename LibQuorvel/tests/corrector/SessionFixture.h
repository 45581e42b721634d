/*
 * Gives session tests an environment that is built before each test and taken down after it:
 * French and English modules, a mocked context answering with settings the fixture owns, threads
 * and analysers. A test first adds its word rules with AjouteRegle, then calls Session, which
 * builds a host from Options and keeps it until TearDown. Sessions use the thread pool, the
 * context and the analyser pool, so they must go first; the threads are joined next, and the
 * analysers are freed last.
 */
#pragma once

// Deterministic sessions over the fixture language modules, registered
// in-process: the scripted analyser's word rules stand for what a module
// reports. Each test gets a new analyser pool (an analyser keeps the script
// it was made with) and a pool of threads of its own.

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/ReglagesPrismes.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace sessionessai {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;

inline nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(std::u16string_view(t));
}

inline nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using ::testing::ReturnRef;
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        // The const and non-const getters are separate mock methods, so each needs its own action.
        // ReturnRef hands out references to fixture members, which therefore have to outlive the
        // sessions.
        ON_CALL(::testing::Const(contexte()), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
        ON_CALL(contexte(), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
        ON_CALL(::testing::Const(contexte()), DonneReglagesLinguistiques()).WillByDefault(ReturnRef(reglages));
        ON_CALL(contexte(), DonneReglagesLinguistiques()).WillByDefault(ReturnRef(reglages));
        ON_CALL(::testing::Const(contexte()), DonneReglagesPrismes()).WillByDefault(ReturnRef(prismes));
        ON_CALL(contexte(), DonneReglagesPrismes()).WillByDefault(ReturnRef(prismes));
        // The two word lists have no word in common, so a known word speaks for one language only.
        for (char16_t const *mot : {u"le", u"chat", u"dort", u"sur", u"tapis", u"de", u"la", u"cuisine", u"il",
                                    u"dit", u"oui", u"sa", u"voisine", u"une", u"phrase", u"est", u"ici"})
            identification.francaisDico.mots[mot] = 100;
        for (char16_t const *mot : {u"the", u"cat", u"is", u"sleeping", u"on", u"kitchen", u"mat", u"we", u"will",
                                    u"see", u"them", u"at", u"station", u"tomorrow", u"here", u"a", u"sentence"})
            identification.anglaisDico.mots[mot] = 100;
        AlloueBassinAnalyseurs();
        // Four threads let sentences be analysed in parallel, so tests cannot count on the order
        // in which their analyses arrive.
        pool = std::make_unique<boost::asio::thread_pool>(4);
    }

    void TearDown() override
    {
        // Comes first: an analysis still blocked at the barrier would keep its thread busy, and
        // destroying its session would wait for it.
        fixture::Barriere().Ouvre();
        sessions.clear();
        pool->join();
        pool.reset();
        LibereBassinAnalyseurs();
        // The rules live in modules shared by the tests; left there, they would act on the next
        // test's text.
        for (fixture::ModuleFixture *module : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()}) {
            module->scriptAnalyse.clear();
            module->reglesAnalyse.clear();
        }
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    fixture::ContextePersoFake &contexte() { return identification.contexte; }

    OptionsSessionCorrecteurAsync Options(uint32_t optionsCalculs = 1)
    {
        OptionsSessionCorrecteurAsync o{*pool, racine, contexte(), DonneBassinAnalyseurs(), {}, 0, {}};
        // The log functions do nothing but must be set: the session's constructor refuses an empty
        // info or erreur function.
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.secondaire = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        o.optionsCalculsIncrementaux = optionsCalculs;
        o.idSession = "session-essai";
        return o;
    }

    // The reference stays valid when later calls enlarge the vector, since only the owning
    // pointers move.
    HoteCorrecteurEssai &Session(uint32_t optionsCalculs = 1)
    {
        sessions.push_back(std::make_unique<HoteCorrecteurEssai>(Options(optionsCalculs)));
        return *sessions.back();
    }

    static actions::Initialiser Initialisation(std::vector<nbk::ChaineN> zones)
    {
        actions::Initialiser a;
        a.zones = std::move(zones);
        return a;
    }

    static Diff DiffDe(uint32_t debut, uint32_t fin, nbk::ChaineN texte, nbk::ChaineN ancien)
    {
        Diff d;
        d.intervalle = {Coord1D(static_cast<int32_t>(debut)), Coord1D(static_cast<int32_t>(fin))};
        d.texte = std::move(texte);
        d.texteOriginal = std::move(ancien);
        return d;
    }

    // Call this before Session, so that no analyser has yet been made with the earlier script.
    static void AjouteRegle(char16_t const *mot, fixture::GenreRegle genre, eLangue langue = eLangue::Francais)
    {
        fixture::RegleScriptee r;
        r.mot = mot;
        r.genre = genre;
        (langue == eLangue::Francais ? fixture::ModuleFixtureFR() : fixture::ModuleFixtureEN())
            .reglesAnalyse.push_back(r);
    }

    identessais::ContexteIdentification identification;
    fixture::ReglagesLingTest reglages;
    // The free search's four options.
    ReglagesPrismes prismes;
    StTrace racine{"Essais", StTraceRacine{}};
    std::unique_ptr<boost::asio::thread_pool> pool;
    // Declared after the pool, so destroyed before it even if TearDown did not empty the list.
    std::vector<std::unique_ptr<HoteCorrecteurEssai>> sessions;
};

} // namespace sessionessai
