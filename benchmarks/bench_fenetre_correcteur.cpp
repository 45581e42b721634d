// The corrector window's action states, beside setting the same states
// directly, in the same run.
//
// 1. AjusteMenuEtBoutons for 1,000 command sets taken from a real correction
//    (the controller's allowed commands at each detection of the French
//    manual, in list order, repeated to 1,000), beside setting the enabled,
//    visible and text states those sets give through a QHash<int, QAction*>;
//    ratio ajustement_sur_reference, aim at most 1.5 (it runs at every
//    selection change).
// 2. PriseDesactiveActionsAuBesoin for the "&Détections" menu, beside the same
//    loop of states over its actions; ratio ouverture_sur_reference, aim at
//    most 2.

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QHash>
#include <QWidget>

#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"

namespace {

constexpr std::size_t kLongueurManuel = 60'000;
constexpr std::size_t kNbEnsembles = 1'000;

bancs::MoteurEtManuel &LesDonnees()
{
    return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel);
}

// The allowed commands at each detection of the list, in list order.
void CollecteCommandes(CtrlCorrecteur &ctrl, ElementLDD *element, std::vector<eCommandesCorrecteur> &ensembles)
{
    // Ends the walk on a null element or once the quota is reached. This check, made before any
    // push, keeps the vector from exceeding kNbEnsembles.
    if (element == nullptr || ensembles.size() >= kNbEnsembles)
        return;
    // Pre-order walk: an element's own commands are stored before those of its children. Section
    // titles and elements that are not content add nothing, but their children are still visited.
    if (element->EstContenu() && !element->EstTitreDeSection()) {
        eCommandesCorrecteur commandes = cmdAucune;
        ctrl.DonneCommandesDetection(element, commandes, false, -1);
        ensembles.push_back(commandes);
    }
    int const n = element->DonneNbEnfants();
    // The size is tested again here so that a full vector also stops the loop over the remaining
    // siblings, at every level of the recursion.
    for (int i = 0; i < n && ensembles.size() < kNbEnsembles; ++i)
        CollecteCommandes(ctrl, element->DonneEnfant(i, true), ensembles);
}

// The target gives the same selected word at each call, so a text built from it cannot differ
// between the pass that records the states and the timed pass.
class CibleBanc : public ICibleMenusCorrecteur {
public:
    QString DonneTexteSelectionne() const override { return mot; }
    QString mot = QStringLiteral("configuration");
};

// The smallest host the menus accept: it reports an open tab but has no current correction zone,
// so the states come from the command set passed in and the fixed target.
class FenetreBanc : public QWidget, public IHoteMenusCorrecteur {
public:
    FenetreBanc()
    {
        barre = new DMenuBar(this);
        menus = std::make_unique<MenusFenCorrecteur>(*this);
        // The provider captures this and hands out the address of a member, so it must not be
        // called after the window is gone.
        menus->MetsFournisseurCible([this] { return &cible; });
        menus->CreeMenus(barre);
    }
    ZoneCorrection *DonneZoneCourante() const override { return nullptr; }
    bool EstMultiDocument() const override { return false; }
    bool EstModeReformulation() const override { return false; }
    QWidget *DonneWidgetFenetre() override { return this; }
    DMenuBar *DonneBarreMenus() const override { return barre; }
    bool AUnOnglet() const override { return true; }

    DMenuBar *barre = nullptr;
    CibleBanc cible;
    // Declared last, so destroyed first: cible still exists then, and so does the bar, which was
    // given the window as its parent.
    std::unique_ptr<MenusFenCorrecteur> menus;
};

// The actions the adjustment sets.
constexpr int kActionsAjustees[] = {1026, 1069, 1089, 1064, 1065, 1066, 1067, 1042, 1044, 981,  977,  979,  988, 990,
                                    992,  998,  984,  986,  987,  1020, 1021, 1015, 1002, 1004, 1009, 1017, 1006, 1024,
                                    1025};

// One menu action with the state to set again. The pointer is borrowed from the window's menu, so
// the window must outlive it.
struct EtatAction {
    QAction *action;
    bool actif;
    bool visible;
};

// The outcome of one command set: for each id, enabled then visible, plus the texts of actions
// 1066 and 1067.
struct Etats {
    std::vector<std::pair<int, std::pair<bool, bool>>> parId;
    QString texteProches;
    QString texteSynonymes;
};

// Returns exactly kNbEnsembles sets, or none. An empty result means either that the data is
// missing, with the error already set on etat, or that the list held no detection, which the
// caller must report.
std::vector<eCommandesCorrecteur> EnsemblesReels(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return {};
    }
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);
    std::vector<eCommandesCorrecteur> ensembles;
    CollecteCommandes(*ctrl, ctrl->noeudCourant, ensembles);
    // The controller is withdrawn from the manager while it still exists, then destroyed ahead of
    // the agent and text window it was built with.
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
    // With nothing to repeat, the loop below would read ensembles[0] out of range.
    if (ensembles.empty())
        return ensembles;
    // The index also runs over the copies just added, so the sets repeat in a cycle. With 300 real
    // sets, position 300 receives set 0, position 600 receives it again through that copy, and
    // position 999 receives set 99.
    for (std::size_t i = 0; ensembles.size() < kNbEnsembles; ++i)
        ensembles.push_back(ensembles[i]);
    return ensembles;
}

void BM_AjusteMenuEtBoutons(benchmark::State &etat)
{
    std::vector<eCommandesCorrecteur> const ensembles = EnsemblesReels(etat);
    if (ensembles.empty()) {
        // Keeps the more precise message when EnsemblesReels has already set one.
        if (!etat.error_occurred())
            etat.SkipWithError("no detection in the manual's list");
        return;
    }
    FenetreBanc fenetre;
    QHash<int, QAction *> actions;
    for (int id : kActionsAjustees)
        actions.insert(id, fenetre.barre->DonneAction(id));
    // What each set gives, read once from the menus themselves.
    std::vector<Etats> attendus;
    // Recording the result of the real adjustment makes the reference below end in the same
    // states, so the two sides differ only in how they get there.
    for (eCommandesCorrecteur e : ensembles) {
        fenetre.menus->NoteChangementOnglet();
        fenetre.menus->AjusteMenuEtBoutons(e);
        Etats s;
        for (int id : kActionsAjustees)
            s.parId.push_back({id, {actions.value(id)->isEnabled(), actions.value(id)->isVisible()}});
        s.texteProches = actions.value(1066)->text();
        s.texteSynonymes = actions.value(1067)->text();
        attendus.push_back(std::move(s));
    }

    // The order of the two functions given to Tour matters: the reference comes first, and the 1
    // passed to Ratio designates the second, the adjustment.
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (Etats const &s : attendus) {
                    for (auto const &[id, ev] : s.parId) {
                        // The lookup by id is deliberately inside the timed part, since the
                        // reference includes the cost of the hash.
                        QAction *a = actions.value(id);
                        a->setEnabled(ev.first);
                        a->setVisible(ev.second);
                    }
                    actions.value(1066)->setText(s.texteProches);
                    actions.value(1067)->setText(s.texteSynonymes);
                }
            },
            [&] {
                for (eCommandesCorrecteur e : ensembles) {
                    // Every set is adjusted: none is skipped as a repeat.
                    fenetre.menus->NoteChangementOnglet();
                    fenetre.menus->AjusteMenuEtBoutons(e);
                }
            });
    }
    mesure.Ratio(etat, 1, "ajustement_sur_reference");
    etat.counters["ensembles"] = static_cast<double>(ensembles.size());
}
BENCHMARK(BM_AjusteMenuEtBoutons)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_OuvertureMenuDetections(benchmark::State &etat)
{
    std::vector<eCommandesCorrecteur> const ensembles = EnsemblesReels(etat);
    if (ensembles.empty()) {
        if (!etat.error_occurred())
            etat.SkipWithError("no detection in the manual's list");
        return;
    }
    FenetreBanc fenetre;
    fenetre.menus->NoteChangementOnglet();
    // Puts the menus in the state of the first real command set, which stays in force for the
    // whole benchmark.
    fenetre.menus->AjusteMenuEtBoutons(ensembles.front());
    DMenu *detections = fenetre.barre->DonneMenu(14);
    // Called once before the states are read, so that attendus holds what an opening leaves behind
    // and the reference sets exactly that.
    fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
    std::vector<EtatAction> attendus;
    for (QAction *a : detections->actions())
        attendus.push_back({a, a->isEnabled(), a->isVisible()});
    // Both sides repeat their work this many times per round, so the number lengthens the measured
    // time without changing the ratio.
    constexpr int kOuvertures = 200;

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int i = 0; i < kOuvertures; ++i)
                    for (EtatAction const &s : attendus) {
                        s.action->setVisible(s.visible);
                        s.action->setEnabled(s.actif);
                    }
            },
            [&] {
                for (int i = 0; i < kOuvertures; ++i)
                    fenetre.menus->PriseDesactiveActionsAuBesoin(detections);
            });
    }
    mesure.Ratio(etat, 1, "ouverture_sur_reference");
    // Counts every entry of the menu's action list, which in Qt includes separators.
    etat.counters["actions_du_menu"] = static_cast<double>(attendus.size());
}
BENCHMARK(BM_OuvertureMenuDetections)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

// LesDonnees is passed as a function, not called here, so the launcher gets the same accessor that
// EnsemblesReels uses.
int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
