// The corrector's edit operations on a whole document taken up by the
// controller (Debian's French reference manual, tags stripped, about 3,000
// sentences), each beside a plain reference in the same run:
//
// - finding the display of 100,000 random window positions (the controller's
//   bisection over its shown displays) beside std::upper_bound over a vector of
//   the displays' starts; ratio recherche_sur_reference, aim at most 1.5;
// - typing 1,000 characters one by one in the middle of the text (accepted,
//   noted and merged into one pending edit, written back once at the end, the
//   document then read again by the engine) beside inserting the same
//   characters into a QTextDocument holding the same text through a
//   QTextCursor; ratio frappe_sur_reference, aim at most 3;
// - stepping from the first detection to the last with the next-detection
//   command (each step selects the detection in the window and in the
//   document) beside walking the same detections in a vector sorted by
//   position; ratio parcours_sur_reference, aim at most 20. That loop only
//   adds numbers, so the same walk is also set beside the least a step must
//   do in a real window: selecting each detection's range in a QTextEdit
//   holding the same text and scrolling it into view; ratio
//   parcours_sur_selection.

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;
constexpr int kNbPositions = 100'000;
constexpr int kNbFrappes = 1'000;

using bancs::FenetreTexte;

using bancs::AgentManuel;

using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

// A controller over the manual, every sentence taken up.
struct Correction {
    FenetreTexte fenetre;
    std::unique_ptr<AgentManuel> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;

    Correction(ContextePerso &contexte, std::u16string const &texte)
        : agent(std::make_unique<AgentManuel>(texte)), ctrl(std::make_unique<CtrlCorrecteur>(contexte, false))
    {
        ctrl->fenetre = &fenetre;
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
        ctrl->AttacheTexteur(agent.get());
        AttendsFin();
    }
    ~Correction()
    {
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        ctrl.reset();
    }
    void AttendsFin()
    {
        while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
};

bool Pret(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return false;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    return true;
}

double Secondes(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void BM_RechercheParPosition(benchmark::State &etat)
{
    if (!Pret(etat))
        return;
    Donnees &d = LesDonnees();
    Correction c(*d.moteur->contexte, d.texte);
    std::vector<int> debuts;
    for (Affichage *a : c.ctrl->affichagesAffiches)
        debuts.push_back(a->DonneDebutBloc());
    std::mt19937 hasard(144);
    std::uniform_int_distribution<int> tirage(0, std::max(c.fenetre.DonneLongueurTexte() - 1, 0));
    std::vector<int> positions(kNbPositions);
    for (int &p : positions)
        p = tirage(hasard);
    double totalCtrl = 0, totalRef = 0;
    int64_t somme = 0;
    for (auto _ : etat) {
        auto debut = std::chrono::steady_clock::now();
        for (int p : positions) {
            int index = -1;
            c.ctrl->DonneAffichagePourPosition(p, false, &index);
            somme += index;
        }
        totalCtrl += Secondes(debut);
        debut = std::chrono::steady_clock::now();
        for (int p : positions)
            somme += std::upper_bound(debuts.begin(), debuts.end(), p) - debuts.begin() - 1;
        totalRef += Secondes(debut);
    }
    benchmark::DoNotOptimize(somme);
    etat.counters["affichages"] = static_cast<double>(debuts.size());
    etat.counters["ns_par_recherche"] = totalCtrl * 1e9 / (static_cast<double>(etat.iterations()) * kNbPositions);
    etat.counters["recherche_sur_reference"] = totalCtrl / totalRef;
}
BENCHMARK(BM_RechercheParPosition)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The characters typed: words and single spaces, no sentence end.
char16_t CaractereTape(int i) { return i % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + i % 5); }

void BM_Frappe(benchmark::State &etat)
{
    if (!Pret(etat))
        return;
    Donnees &d = LesDonnees();
    double totalCtrl = 0, totalRef = 0, totalReport = 0, totalSaisie = 0;
    bool ecrit = true;
    for (auto _ : etat) {
        Correction c(*d.moteur->contexte, d.texte);
        // After a word of the middle sentence.
        Affichage *milieu = c.ctrl->affichagesAffiches[c.ctrl->affichagesAffiches.Taille() / 2];
        int const depart = milieu->DonneDebutDansTexte() + 1;
        QTextDocument document(QString::fromStdU16String(d.texte));

        auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < kNbFrappes; ++i) {
            UniChaine const caractere(std::u16string(1, CaractereTape(i)));
            int const p = depart + i;
            if (!c.ctrl->AccepteModificationFenetre(p, p, caractere)) {
                ecrit = false;
                continue;
            }
            c.fenetre.RemplaceIntervalle(p, p, caractere, true);
            c.ctrl->NoteModificationFenetre(p, p, caractere);
        }
        auto const report = std::chrono::steady_clock::now();
        totalSaisie += Secondes(debut);
        ecrit = c.ctrl->ReporteModificationEnAttente() && ecrit;
        totalReport += Secondes(report);
        totalCtrl += Secondes(debut);

        debut = std::chrono::steady_clock::now();
        QTextCursor curseur(&document);
        curseur.setPosition(depart);
        for (int i = 0; i < kNbFrappes; ++i)
            curseur.insertText(QString(QChar(CaractereTape(i))));
        totalRef += Secondes(debut);
    }
    if (!ecrit)
        etat.SkipWithError("a keystroke or the write-back was refused");
    double const n = static_cast<double>(etat.iterations());
    etat.counters["ms_frappe"] = totalCtrl * 1000.0 / n;
    etat.counters["ms_report"] = totalReport * 1000.0 / n;
    // The keystrokes alone, without the write-back and the document read again.
    etat.counters["ms_saisie"] = totalSaisie * 1000.0 / n;
    etat.counters["saisie_sur_reference"] = totalSaisie / totalRef;
    etat.counters["ms_reference"] = totalRef * 1000.0 / n;
    etat.counters["frappe_sur_reference"] = totalCtrl / totalRef;
}
BENCHMARK(BM_Frappe)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ParcoursDesDetections(benchmark::State &etat)
{
    if (!Pret(etat))
        return;
    Donnees &d = LesDonnees();
    Correction c(*d.moteur->contexte, d.texte);
    // The text view a step selects in, laid out offscreen at a window's size.
    QTextEdit vue;
    vue.setPlainText(c.fenetre.texte);
    vue.resize(800, 600);
    vue.show();
    QCoreApplication::processEvents();
    double totalCtrl = 0, totalRef = 0, totalSelection = 0;
    std::size_t nbDetections = 0;
    int64_t somme = 0;
    for (auto _ : etat) {
        c.ctrl->curseurAffichageCourant.position = 0;
        c.ctrl->OublieDetectionCourante();
        std::vector<std::pair<int, int>> parcourues;
        std::vector<std::pair<int, int>> intervalles;
        auto debut = std::chrono::steady_clock::now();
        while (c.ctrl->VaADetectionSuivante()) {
            parcourues.emplace_back(c.ctrl->DonneNoAffichageCourant(), c.ctrl->indiceDetectionCourante);
            intervalles.emplace_back(c.ctrl->debutIntervalle, c.ctrl->finIntervalle);
        }
        totalCtrl += Secondes(debut);
        nbDetections = parcourues.size();

        debut = std::chrono::steady_clock::now();
        for (auto const &[a, b] : intervalles) {
            QTextCursor curseur(vue.document());
            curseur.setPosition(a);
            curseur.setPosition(b, QTextCursor::KeepAnchor);
            vue.setTextCursor(curseur);
            vue.ensureCursorVisible();
        }
        totalSelection += Secondes(debut);
        somme += vue.textCursor().position();

        std::vector<std::pair<int, int>> triees = parcourues;
        std::shuffle(triees.begin(), triees.end(), std::mt19937(7));
        std::sort(triees.begin(), triees.end());
        debut = std::chrono::steady_clock::now();
        for (auto const &[affichage, jeton] : triees)
            somme += affichage + jeton;
        totalRef += Secondes(debut);
    }
    benchmark::DoNotOptimize(somme);
    etat.counters["detections"] = static_cast<double>(nbDetections);
    etat.counters["us_par_pas"] =
        totalCtrl * 1e6 / (static_cast<double>(etat.iterations()) * static_cast<double>(std::max<std::size_t>(nbDetections, 1)));
    etat.counters["parcours_sur_reference"] = totalRef > 0 ? totalCtrl / totalRef : 0.0;
    etat.counters["us_selection_par_pas"] =
        totalSelection * 1e6 / (static_cast<double>(etat.iterations()) * static_cast<double>(std::max<std::size_t>(nbDetections, 1)));
    etat.counters["parcours_sur_selection"] = totalSelection > 0 ? totalCtrl / totalSelection : 0.0;
}
BENCHMARK(BM_ParcoursDesDetections)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
