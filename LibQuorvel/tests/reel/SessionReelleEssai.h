#pragma once

// A test over a real correction session on the staged modules: the engine of
// the end-to-end tests with its pool of analysers, and one session on a thread
// pool of its own, closed and joined before the pool of analysers goes.

#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/thread_pool.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace hoteessai {

class SessionReelleEssai : public boutenbout::BoutEnBoutAvecInterface {
protected:
    // nomTrace: the session's trace root; nomSession: the session's own name.
    SessionReelleEssai(char const *nomTrace, char const *nomSession)
        : racine{nomTrace, StTraceRacine{}}, nomSession(nomSession)
    {
    }

    void SetUp() override
    {
        BoutEnBoutAvecInterface::SetUp();
        AlloueBassinAnalyseurs();
    }
    void TearDown() override
    {
        hote.reset();
        if (pool)
            pool->join();
        pool.reset();
        LibereBassinAnalyseurs();
        BoutEnBoutAvecInterface::TearDown();
    }

    HoteCorrecteurEssai &Ouvre(int nbFils = 2, uint32_t optionsCalculs = 1)
    {
        pool = std::make_unique<boost::asio::thread_pool>(nbFils);
        correcteur::async::OptionsSessionCorrecteurAsync o{
            *pool, racine, *boutenbout::Moteur::contexte, DonneBassinAnalyseurs(), {}, optionsCalculs, nomSession};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        hote = std::make_unique<HoteCorrecteurEssai>(o);
        return *hote;
    }

    StTrace racine;
    std::string nomSession;
    std::unique_ptr<boost::asio::thread_pool> pool;
    std::unique_ptr<HoteCorrecteurEssai> hote;
};

} // namespace hoteessai
