#pragma once

// What the corrector's benchmarks share: the document's agent over the
// manual's text (one zone, which takes every write-back), and the program's
// main (offscreen Qt, the benchmarks, then the engine stopped before the
// modules are unloaded).

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/TexteACorriger.h"

namespace bancs {

// The manual's zone as a host holds it: each write-back changes its text, so
// that a document read again after corrections holds them, as a host's would.
class ZoneManuel : public InterfaceQuorvelZoneDeTexte {
public:
    explicit ZoneManuel(std::u16string t) : texte(std::move(t)) {}
    int32_t DonneDebutSelection() const override { return 0; }
    int32_t DonneFinSelection() const override { return 0; }
    UniChaine DonneIdentifiant() const override { return UniChaine(u"0"); }
    TexteZone DonneTexteAvecAttributs() const override { return TexteZone(nbk::ChaineN(std::u16string_view(texte))); }
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.size()); }
    bool RemplaceDansCopie(int debut, int fin, UniChaine const &nouveau) override
    {
        if (debut < 0 || fin < debut || static_cast<std::size_t>(fin) > texte.size())
            return false;
        texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), nouveau.Texte());
        return true;
    }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveau, UniChaine const &, int, int, bool) override
    {
        return RemplaceDansCopie(debut, fin, nouveau);
    }
    void SelectionneIntervalle(int, int) override {}

private:
    std::u16string texte;
};

class AgentManuel : public InterfaceQuorvelAgentTexteur {
public:
    explicit AgentManuel(std::u16string const &texte)
        : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
          InterfaceQuorvelAgentTexteur(UniChaine(u"Id=\"0\"")),
          zone(std::make_shared<ZoneManuel>(texte))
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

// The analysed manual's controller, made once for a program's benchmarks and
// kept to its end; null, and the benchmark skipped with the reason, without the
// staged modules or the manual's text.
struct CorrectionManuel {
    FenetreTexte fenetre;
    std::unique_ptr<AgentManuel> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

inline CorrectionManuel *CorrectionManuelUnique(benchmark::State &etat, MoteurEtManuel &(*donnees)())
{
    static CorrectionManuel *c = [donnees] {
        MoteurEtManuel &d = donnees();
        if (!d.moteur->Charge() || d.texte.empty())
            return static_cast<CorrectionManuel *>(nullptr);
        auto *nouvelle = new CorrectionManuel;
        nouvelle->agent = std::make_unique<AgentManuel>(d.texte);
        nouvelle->ctrl = CorrecteurAnalyse(d, nouvelle->fenetre, *nouvelle->agent);
        return nouvelle;
    }();
    if (c == nullptr)
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
    return c;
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
