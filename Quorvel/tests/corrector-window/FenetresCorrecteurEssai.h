#pragma once
// A test that opens real corrector windows: the engine's context for the
// manager, fast analysis slices, no bringing to the front, and every window,
// agent and remembered answer gone at the end.

#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"

namespace essais_fenetre {

// Runs the event loop until the condition holds; false when the delay ran
// out first.
inline bool AttendsQue(std::function<bool()> const &condition, int millisecondes = 20000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Deferred deletes run, including those the first round posts.
inline void VideSuppressions()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class FenetresCorrecteurEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(soutien_quorvel::MoteurCorrecteur::Contexte());
        avantPlan = FenCorrecteur::AvantPlan();
        FenCorrecteur::AvantPlan() = [](QWidget *) {};
    }
    void TearDown() override
    {
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes())
            fenetre->Ferme(true);
        VideSuppressions();
        agents.clear();
        FenCorrecteur::AvantPlan() = avantPlan;
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(nullptr);
        StockageReponse::LibereSingletons();
    }

    std::vector<std::unique_ptr<AgentTexteur>> agents;
    std::function<void(QWidget *)> avantPlan;
};

} // namespace essais_fenetre
