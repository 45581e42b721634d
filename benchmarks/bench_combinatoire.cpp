// The combinations window on the largest French result of the staged corpora
// (the frequent words tried in turn), offscreen, each beside plain Qt in the
// same run (bancs::MesureAlternee, the reference first):
// - one typed character: the window's filter pass (lazy data already loaded,
//   the two roles, the first-five rule, one proxy invalidation) beside a
//   QSortFilterProxyModel with recursive filtering and setFilterFixedString
//   over a QStandardItemModel of the same rows: ratio "frappe" (target 2);
// - a sort by strength (PriseTri) beside QStandardItemModel::sort of the same
//   rows: ratio "tri" (target 1.5);
// - the first association (AssocieCtrl: the tree filled and its first pass,
//   which asks the engine for every text and translation) beside filling a
//   QStandardItemModel with the same texts: ratio "association" (target 3).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder), the combinations among them.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlCombinatoire.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"
#include "Quorvel/works/FenCombinatoire.h"
#include "benchmarks/ApplicationBancOuvrages.h"
#include "benchmarks/MesureAlternee.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

ContextePerso *gContexte = nullptr;

std::size_t Compte(ResultatsCombis const *r)
{
    std::size_t n = 0;
    std::function<void(CombiAffichee const *)> ajoute = [&](CombiAffichee const *c) {
        ++n;
        for (CombiAffichee const *l : c->DonneCombisLiees())
            ajoute(l);
    };
    if (r)
        for (SensCombiAffiche *s : r->DonneSens())
            for (GroupeCombiAffiche *g : s->DonneGroupes())
                for (CombiAffichee *c : g->DonneCombis())
                    ajoute(c);
    return n;
}

// The controller of the word with the most combinations.
struct Combis {
    ProprietaireBancOuvrages proprietaire{gContexte};
    std::unique_ptr<CtrlCombinatoire> ctrl;
    std::size_t nombre = 0;
    Combis()
    {
        for (char16_t const *texte : {u"fichier", u"paquet", u"système", u"commande", u"utilisateur", u"version"}) {
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotFrancaisOuvrages(*gContexte, texte);
            if (!mot)
                continue;
            auto c = std::make_unique<CtrlCombinatoire>(&proprietaire);
            c->PrendsMot(mot.get(), UniChaine());
            c->RafraichisSiNecessaire();
            if (std::size_t const n = Compte(c->DonneResultats()); n > nombre) {
                nombre = n;
                ctrl = std::move(c);
            }
        }
    }
};

struct Vue {
    CtrlBibliotheque bibliotheque{gContexte};
    FenBibliotheque fenetre;
    FenCombinatoire vue{&fenetre};
    explicit Vue(CtrlCombinatoire &ctrl)
    {
        fenetre.MetsCtrlBibliotheque(&bibliotheque);
        vue.resize(1000, 700);
        vue.AssocieCtrl(&ctrl);
    }
    void Tape(QString const &texte)
    {
        vue.DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit()->setText(texte);
        vue.DonneMinuterieFiltre()->stop();
        vue.PriseFiltre(false);
    }
};

// The rows the window shows, as plain texts: group headings with their
// combinations (and the longer ones under them), five cells a row.
void RemplisReference(QStandardItemModel &modele, CtrlCombinatoire &ctrl)
{
    modele.clear();
    modele.setColumnCount(3);
    std::function<QList<QStandardItem *>(CombiAffichee *)> rangee = [&](CombiAffichee *c) {
        QList<QStandardItem *> cellules{new QStandardItem(QString(ctrl.DonneTexteCombi(c))), new QStandardItem(),
                                        new QStandardItem(QString(c->DonneTraductionsTexte()))};
        cellules[1]->setData(static_cast<double>(ctrl.DonneForceCombi(c)), Qt::DisplayRole);
        for (CombiAffichee *l : c->DonneCombisLiees())
            cellules[0]->appendRow(rangee(l));
        return cellules;
    };
    if (ResultatsCombis *const r = ctrl.DonneResultats())
        for (SensCombiAffiche *s : r->DonneSens())
            for (GroupeCombiAffiche *g : s->DonneGroupes()) {
                auto *const entete = new QStandardItem(QString(g->DonneNomGroupe()));
                for (CombiAffichee *c : g->DonneCombis())
                    entete->appendRow(rangee(c));
                modele.appendRow(entete);
            }
}

std::vector<QString> const kFrappes{QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("con"),
                                    QStringLiteral("conf"), QStringLiteral("e"), QStringLiteral("de")};

void BM_Frappe(benchmark::State &etat)
{
    Combis combis;
    if (!combis.ctrl) {
        etat.SkipWithError("no combinations in the staged modules (build the combinaisons_donnees target)");
        return;
    }
    Vue v(*combis.ctrl);
    QStandardItemModel modele;
    RemplisReference(modele, *combis.ctrl);
    QSortFilterProxyModel proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&modele);
    // The lazy data loaded once, as after the first pass.
    v.Tape(QString());
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        QString const texte = kFrappes[n++ % kFrappes.size()];
        mesure.Tour(
            [&] {
                proxy.setFilterFixedString(texte);
                // Every row mapped, as a view showing the unfolded lists maps them.
                benchmark::DoNotOptimize(LignesModele(proxy, QModelIndex()));
            },
            [&] {
                v.Tape(texte);
                benchmark::DoNotOptimize(v.vue.DonneNbAcceptees());
                benchmark::DoNotOptimize(LignesModele(*v.vue.DonneProxy(), QModelIndex()));
            });
    }
    etat.counters["combinaisons"] = static_cast<double>(combis.nombre);
    mesure.Ratio(etat, 1, "frappe");
    mesure.RatioDesMinimums(etat, 1, "frappe_min");
}

void BM_Tri(benchmark::State &etat)
{
    Combis combis;
    if (!combis.ctrl) {
        etat.SkipWithError("no combinations in the staged modules (build the combinaisons_donnees target)");
        return;
    }
    Vue v(*combis.ctrl);
    QStandardItemModel modele;
    RemplisReference(modele, *combis.ctrl);
    bool descendant = false;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        Qt::SortOrder const ordre = descendant ? Qt::DescendingOrder : Qt::AscendingOrder;
        mesure.Tour([&] { modele.sort(1, ordre); }, [&] { v.vue.PriseTri(1, ordre); });
        descendant = !descendant;
    }
    etat.counters["combinaisons"] = static_cast<double>(combis.nombre);
    mesure.Ratio(etat, 1, "tri");
    mesure.RatioDesMinimums(etat, 1, "tri_min");
}

void BM_Association(benchmark::State &etat)
{
    Combis combis;
    if (!combis.ctrl) {
        etat.SkipWithError("no combinations in the staged modules (build the combinaisons_donnees target)");
        return;
    }
    Vue v(*combis.ctrl);
    QStandardItemModel modele;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { RemplisReference(modele, *combis.ctrl); }, [&] { v.vue.AssocieCtrl(combis.ctrl.get()); });
    etat.counters["combinaisons"] = static_cast<double>(combis.nombre);
    mesure.Ratio(etat, 1, "association");
    mesure.RatioDesMinimums(etat, 1, "association_min");
}

} // namespace

BENCHMARK(BM_Frappe)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Tri)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Association)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return LanceBancsOuvrages(argc, argv, QUORVEL_BENCH_APP_DIR, gContexte); }
