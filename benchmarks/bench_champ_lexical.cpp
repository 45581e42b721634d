// The lexical-field window on the largest French field of the staged corpora
// (the frequent words tried in turn), offscreen, each beside plain Qt in the
// same run (bancs::MesureAlternee, the reference first):
// - one typed character: the window's filter pass (PriseFiltre: the roles on
//   every row, the first-five rule and the counts, one proxy invalidation)
//   beside a QSortFilterProxyModel with recursive filtering and
//   setFilterFixedString over a QStandardItemModel of the same rows: ratio
//   "frappe" (target 2);
// - filling the tree (the association: RemplisArbre with its sort) beside
//   appending the same rows to a QStandardItemModel and sorting it: ratio
//   "remplissage" (target 1.5).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlChampLexical.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/dictionary-works/DFiltreProxyChamp.h"
#include "Quorvel/works/FenChampLexical.h"
#include "benchmarks/ApplicationBancOuvrages.h"
#include "benchmarks/MesureAlternee.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

ContextePerso *gContexte = nullptr;

std::size_t Compte(ResultatsChLex const *r)
{
    std::size_t n = 0;
    if (r)
        for (SensChLex *s : r->DonneSens())
            for (GroupeChLex *g : s->DonneGroupes())
                n += g->DonneMots().size();
    return n;
}

// The controller of the word with the largest field.
struct Champ {
    ProprietaireBancOuvrages proprietaire{gContexte};
    std::unique_ptr<CtrlChampLexical> ctrl;
    std::size_t nombre = 0;
    Champ()
    {
        for (char16_t const *texte : {u"fichier", u"paquet", u"système", u"commande", u"utilisateur", u"version",
                                      u"serveur", u"réseau", u"programme", u"installation", u"projet", u"document",
                                      u"langue", u"travail", u"temps", u"maison", u"musique", u"livre"}) {
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotFrancaisOuvrages(*gContexte, texte);
            if (!mot)
                continue;
            auto c = std::make_unique<CtrlChampLexical>(&proprietaire);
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
    FenChampLexical vue{&fenetre};
    explicit Vue(CtrlChampLexical &ctrl)
    {
        fenetre.MetsCtrlBibliotheque(&bibliotheque);
        vue.resize(1000, 700);
        vue.AssocieCtrl(&ctrl);
    }
    void Tape(QString const &texte)
    {
        vue.DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit()->setText(texte);
        vue.PriseChangeFiltre();
        vue.PriseFiltre();
    }
};

// The rows the window shows, as plain texts: groups (under their sense when
// there are several) and their words with their strength.
void RemplisReference(QStandardItemModel &modele, CtrlChampLexical &ctrl)
{
    modele.clear();
    modele.setColumnCount(2);
    if (ResultatsChLex *const r = ctrl.DonneResultats())
        for (SensChLex *s : r->DonneSens())
            for (GroupeChLex *g : s->DonneGroupes()) {
                auto *const entete = new QStandardItem(QString(g->DonneTitre()));
                for (ChLex *m : g->DonneMots()) {
                    auto *const force = new QStandardItem();
                    force->setData(static_cast<double>(m->DonneScore()), Qt::DisplayRole);
                    entete->appendRow({new QStandardItem(QString(m->DonneTexte())), force});
                }
                modele.appendRow(entete);
            }
    modele.sort(1, Qt::DescendingOrder);
}

void BM_Frappe(benchmark::State &etat)
{
    Champ champ;
    if (!champ.ctrl) {
        etat.SkipWithError("no lexical field in the staged modules");
        return;
    }
    Vue v(*champ.ctrl);
    QStandardItemModel modele;
    RemplisReference(modele, *champ.ctrl);
    QSortFilterProxyModel proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&modele);
    std::vector<QString> const frappes{QStringLiteral("r"), QStringLiteral("re"), QStringLiteral("rep"),
                                       QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("do")};
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        QString const texte = frappes[n++ % frappes.size()];
        mesure.Tour(
            [&] {
                proxy.setFilterFixedString(texte);
                // Every row mapped, as a view showing the unfolded lists maps them.
                benchmark::DoNotOptimize(LignesModele(proxy, QModelIndex()));
            },
            [&] {
                v.Tape(texte);
                benchmark::DoNotOptimize(v.vue.DonneNbPassants());
                benchmark::DoNotOptimize(LignesModele(*v.vue.DonneProxy(), QModelIndex()));
            });
    }
    etat.counters["mots"] = static_cast<double>(champ.nombre);
    mesure.Ratio(etat, 1, "frappe");
    mesure.RatioDesMinimums(etat, 1, "frappe_min");
}

void BM_Remplissage(benchmark::State &etat)
{
    Champ champ;
    if (!champ.ctrl) {
        etat.SkipWithError("no lexical field in the staged modules");
        return;
    }
    Vue v(*champ.ctrl);
    QStandardItemModel modele;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { RemplisReference(modele, *champ.ctrl); }, [&] { v.vue.AssocieCtrl(champ.ctrl.get()); });
    etat.counters["mots"] = static_cast<double>(champ.nombre);
    mesure.Ratio(etat, 1, "remplissage");
    mesure.RatioDesMinimums(etat, 1, "remplissage_min");
}

} // namespace

BENCHMARK(BM_Frappe)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Remplissage)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return LanceBancsOuvrages(argc, argv, QUORVEL_BENCH_APP_DIR, gContexte); }
