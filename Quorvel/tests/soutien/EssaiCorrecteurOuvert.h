#pragma once

// The fixture of the controller tests that open a document of the test agent
// in a controller on the staged modules, with the recording window: the
// slice budget of the tests, the controller taken out of the corrector
// manager and the answer stores freed after each test.

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace soutien_quorvel {

class EssaiCorrecteurOuvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    // The document of the zones in a new controller, its display work waited
    // for; without attendre, the events of the start are run for a second and
    // nothing is awaited.
    void Ouvre(std::vector<std::u16string> const &zones, bool attendre = true)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        if (attendre) {
            ASSERT_TRUE(AttendsFinAffichage(*ctrl));
        } else {
            QElapsedTimer chrono;
            chrono.start();
            while (chrono.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // The counted word whose headword is the text.
    sMotPourPrismeMots Mot(std::u16string const &forme)
    {
        for (auto const &entree : ctrl->statsTotales.motsPrismeMots)
            if (InterfaceRovavo_MotResultat *r = ctrl->DonneMotResultat(entree.first))
                if (r->FormeCanonique().Texte() == forme)
                    return entree.first;
        return sMotPourPrismeMots();
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace soutien_quorvel
