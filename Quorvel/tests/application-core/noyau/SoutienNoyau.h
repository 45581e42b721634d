#pragma once

// What the application objects' tests share: a module window that agrees or
// refuses to close, an application object whose event-loop exit and immediate
// end are recorded, and a fixture that puts the process-wide flags back and
// keeps every alert silent.

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QWidget>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application/CAppWin.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"

namespace soutien_noyau {

// A module window: Ferme answers accepte and, when it agrees, leaves the list of
// Appli as a real window does.
class FenModuleEssai : public FenModule {
public:
    FenModuleEssai(QorvDefs::eTypeModule type, bool accepte) : monType(type), monAccord(accepte) {}

    QorvDefs::eTypeModule DonneTypeModule() const override { return monType; }
    bool Ferme(bool silencieux) override
    {
        ++demandesFermeture;
        dernierSilence = silencieux;
        if (!monAccord)
            return false;
        fermee = true;
        if (Appli *appli = Appli::Instance())
            appli->TraiteFermetureFenModule(this);
        return true;
    }
    void Montre() override { ++montrees; }
    void Cache() override { ++cachees; }
    QWidget *DonneWidget() override { return &monWidget; }

    int demandesFermeture = 0;
    bool dernierSilence = false;
    bool fermee = false;
    int montrees = 0;
    int cachees = 0;

private:
    QorvDefs::eTypeModule monType;
    bool monAccord;
    QWidget monWidget;
};

struct FinProcessusEssai : std::runtime_error {
    explicit FinProcessusEssai(int c) : std::runtime_error("fin du processus"), code(c) {}
    int code;
};

// The application object with its two ends recorded.
template <class Base>
class AppEssaiT : public Base {
public:
    std::vector<int> sortiesBoucle;
    using Base::VerifieFermetureTerminal;

protected:
    void QuitteBoucle(int code) override { sortiesBoucle.push_back(code); }
    [[noreturn]] void TermineProcessus(int code) override { throw FinProcessusEssai(code); }
};
using CAppEssai = AppEssaiT<CApp>;

class NoyauEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        EtatApplication::Reinitialise();
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
    }
    void TearDown() override
    {
        if (Appli *appli = Appli::Instance()) {
            Appli::MetsInstance(nullptr);
            delete appli;
        }
        ICApp::MetsInstance(nullptr);
        EtatApplication::Reinitialise();
        // Silent mode is process-wide: the later tests see alerts again.
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
    }
};

} // namespace soutien_noyau
