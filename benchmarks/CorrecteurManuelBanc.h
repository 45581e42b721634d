#pragma once

// What the corrector's benchmarks share: the document's agent over the
// manual's text (one zone, which takes every write-back), and the program's
// main (offscreen Qt, the benchmarks, then the engine stopped before the
// modules are unloaded).

#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "Quorvel/application-core/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/TexteACorriger.h"

namespace bancs {

class ZoneManuel : public InfosZoneDeTexte {
public:
    using InfosZoneDeTexte::InfosZoneDeTexte;
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
};

class AgentManuel : public InterfaceQuorvelAgentTexteur {
public:
    explicit AgentManuel(std::u16string const &texte)
        : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
          InterfaceQuorvelAgentTexteur(UniChaine(u"Id=\"0\"")),
          zone(std::make_shared<ZoneManuel>(UniChaine(u"0"), TexteZone(nbk::ChaineN(std::u16string_view(texte))), 0,
                                            0))
    {
    }
    void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &) override { zones.push_back(zone); }

private:
    std::shared_ptr<ZoneManuel> zone;
};

// The engine's client of the references that run the engine alone.
class ClientSeul : public ClientCorr {
public:
    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
    {
        return 0x11;
    }
};

// The engine alone: the text handed over once and analysed to its end.
inline void AnalyseParLeMoteur(CtrlCorr &moteur, std::u16string const &texte)
{
    TexteACorriger aCorriger;
    aCorriger.Zones.emplace_back(nbk::ChaineN(std::u16string_view(texte)));
    CtrlCorr::Phrases phrases;
    moteur.PrendsTexteACorriger(aCorriger, phrases);
    moteur.AnalyseEtAttendsFin(0);
    while (moteur.DonneConteneurTexte().EffectueTravailIncrementalSurUnePhrase(nullptr)) {
    }
}

// A controller on the manual's text, analysed to its end; the window and the
// agent must outlive it.
inline std::unique_ptr<CtrlCorrecteur> CorrecteurAnalyse(MoteurEtManuel &d, FenetreTexte &fenetre, AgentManuel &agent)
{
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    auto ctrl = std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false);
    ctrl->fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    ctrl->AttacheTexteur(&agent);
    while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return ctrl;
}

inline int LanceBancsCorrecteur(int argc, char **argv, MoteurEtManuel &(*donnees)())
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    donnees().moteur->Arrete();
    return 0;
}

} // namespace bancs
