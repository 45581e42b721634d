// The Inspection pane on the French text of Debian's reference manual (its
// first 400,000 characters, about 2,800 sentences), analysed by the staged
// modules:
// - choosing an entry of the categories drop-down: the prism applied and the
//   counts of every line written again, beside the same prism change made on
//   the controller and QComboBoxes filled with the same counts from a
//   QStandardItemModel ("ratio_choix_categorie", target at most 1.5);
// - one keystroke in the free search's field: the search as you type started
//   and its proposals shown when they arrive, beside the same search run by
//   the dictionaries' receiver into a bare QLineEdit with a QListView
//   ("ratio_frappe_recherche", target at most 1.2); "lignes_ms" is the time
//   the panel spends making its rows once the proposals are there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauRechercheLibre.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libguikit/core/DComboBox.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kLongueurManuel = 400'000;

bancs::MoteurEtManuel &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

using Correction = bancs::CorrectionManuel;

Correction *LaCorrection(benchmark::State &etat) { return bancs::CorrectionManuelUnique(etat, LesDonnees); }

void Attends(std::function<bool()> const &fait)
{
    while (!fait())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

void BM_ChoixCategorie(benchmark::State &etat)
{
    Correction *c = LaCorrection(etat);
    if (c == nullptr)
        return;
    CtrlCorrecteur &ctrl = *c->ctrl;
    Filtre const *categories = Prisme::FiltreCategories();
    std::vector<Filtre const *> const enfants = PanneauInspection::DonneEnfants(categories);
    if (enfants.size() < 2) {
        etat.SkipWithError("the staged modules give no categories");
        return;
    }
    ctrl.ChoisisPrisme(false, categories, false, false, false);
    PanneauInspection panneau(ctrl, categories, nullptr);
    panneau.resize(300, 400);
    panneau.show();
    DComboBox *liste = panneau.DonneLigneHaut()->DonneListe();
    int const a = 0;
    int const b = 1;

    // The reference: the same prisms' counts, one combo box per container.
    QWidget reference;
    auto *disposition = new QVBoxLayout(&reference);
    std::vector<Filtre const *> conteneurs{categories};
    for (Filtre const *f : enfants)
        if (!PanneauInspection::DonneEnfants(f).empty())
            conteneurs.push_back(f);
    std::vector<std::unique_ptr<QStandardItemModel>> modeles;
    std::vector<QComboBox *> boites;
    for (std::size_t i = 0; i < conteneurs.size(); ++i) {
        modeles.push_back(std::make_unique<QStandardItemModel>());
        boites.push_back(new QComboBox(&reference));
        boites.back()->setModel(modeles.back().get());
        disposition->addWidget(boites.back());
    }
    reference.resize(300, 400);
    reference.show();

    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    for (auto _ : etat) {
        Filtre const *cible = enfants[static_cast<std::size_t>(tour % 2 == 0 ? b : a)];
        int const index = tour % 2 == 0 ? b : a;
        ++tour;
        mesure.Tour(
            [&] {
                ctrl.ChoisisPrisme(false, cible, false, false, false);
                for (std::size_t i = 0; i < conteneurs.size(); ++i) {
                    QStandardItemModel &m = *modeles[i];
                    m.clear();
                    for (Filtre const *f : PanneauInspection::DonneEnfants(conteneurs[i]))
                        m.appendRow(new QStandardItem(QStringLiteral("%1 (%2)")
                                                          .arg(QString::fromUtf8(f->DonneChaine().Chaine()))
                                                          .arg(ctrl.DonneNbDetectionsPrisme(f))));
                    boites[i]->setCurrentIndex(0);
                }
            },
            [&] {
                liste->setCurrentIndex(index);
                panneau.Actualise();
            });
    }
    mesure.Ratio(etat, 1, "ratio_choix_categorie");
    etat.counters["entrees"] = static_cast<double>(enfants.size());
}

// The panel, told when its proposals have arrived.
class RechercheMesuree : public PanneauRechercheLibre {
public:
    using PanneauRechercheLibre::PanneauRechercheLibre;
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override
    {
        auto const t0 = std::chrono::steady_clock::now();
        PanneauRechercheLibre::ChangePropositionsTerminay(requete, std::move(resultats));
        duree += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++arrivees;
    }
    int arrivees = 0;
    double duree = 0;
};

// The reference: the dictionaries' receiver filling a plain list.
class ListeSimple : public ReceveurPropositionsLexicales {
public:
    explicit ListeSimple(ContextePerso const *contexte) : ReceveurPropositionsLexicales(contexte)
    {
        vue.setModel(&modele);
    }
    void ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats) override
    {
        modele.clear();
        for (auto const &r : resultats)
            if (r != nullptr)
                modele.appendRow(new QStandardItem(QString(r->texte)));
        ++arrivees;
    }
    QStandardItemModel modele;
    QListView vue;
    QLineEdit champ;
    int arrivees = 0;
};

void BM_FrappeRechercheLibre(benchmark::State &etat)
{
    Correction *c = LaCorrection(etat);
    if (c == nullptr)
        return;
    CtrlCorrecteur &ctrl = *c->ctrl;
    RechercheMesuree panneau(nullptr, &ctrl, Prisme::FiltreRechercheLibre(), nullptr);
    panneau.resize(300, 200);
    panneau.show();
    ListeSimple simple(ctrl.contextePerso);
    simple.champ.show();
    simple.vue.show();
    QString const textes[] = {QStringLiteral("jardi"), QStringLiteral("jardin")};
    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    for (auto _ : etat) {
        QString const texte = textes[tour++ % 2];
        mesure.Tour(
            [&] {
                int const avant = simple.arrivees;
                simple.champ.setText(texte);
                RechercheProposition requete;
                requete.texte = UniChaine(texte);
                requete.langue = eLangue::Francais;
                requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue::Francais);
                requete.receveur = &simple;
                simple.LanceRecherche(std::move(requete));
                Attends([&] { return simple.arrivees > avant; });
            },
            [&] {
                int const avant = panneau.arrivees;
                panneau.DonneChamp()->setText(texte);
                Attends([&] { return panneau.arrivees > avant; });
            });
    }
    mesure.Ratio(etat, 1, "ratio_frappe_recherche");
    etat.counters["lignes_ms"] = panneau.duree / std::max(1, panneau.arrivees);
}

BENCHMARK(BM_ChoixCategorie)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_FrappeRechercheLibre)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
