// The rhymes work on the staged modules, each beside its reference in the
// same run (MesureAlternee, the reference first), on the rhymes of "chanson"
// with every result and the quasi-rhymes (the largest French list the staged
// data gives a frequent word):
// (a) the controller's list filter and counts (MotRimePasseFiltre and
//     CompteMotRime on every rhyming word), beside a loop of QString::contains
//     on the same words, ratio "filtre_sur_contains" (target at most 2);
// (b) one filtering of the rhymes view after an option change (the view's
//     pass: the engine's word test, the roles, the groups' limit, one proxy
//     invalidation), beside a QSortFilterProxyModel with recursive filtering
//     whose filterAcceptsRow calls the same engine test over a
//     QStandardItemModel of the same rows, ratio "filtrage_sur_proxy" (target
//     at most 1.5);
// (c) building the list with its display data, beside appending the same
//     texts to a QStandardItemModel, ratio "construction_sur_modele" (target
//     at most 2), and the model resets of one rebuild, counted.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlRimes.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/FenRime.h"
#include "benchmarks/ApplicationBancOuvrages.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

ContextePerso *gContexte = nullptr;

std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees)
        if (f && f->DonneChaine() == nbk::ChaineN(texte) && f->Langue() == langue)
            if (std::unique_ptr<InterfaceRovavo_MotResultat> mot{
                    interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte))})
                return mot;
    return nullptr;
}

class Proprietaire : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return gContexte; }
    ContextePerso *DonneContextePerso() override { return gContexte; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
};

// The rhymes of "chanson", every result and the quasi-rhymes.
struct Rimes {
    Proprietaire proprietaire;
    CtrlRimes ctrl{&proprietaire};
    bool pret = false;

    Rimes()
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(*gContexte, u"chanson", eLangue::Francais);
        if (!mot)
            return;
        ctrl.PrendsMot(mot.get(), UniChaine());
        ctrl.RafraichisSiNecessaire();
        ctrl.AfficheTousLesResultats({});
        ctrl.AjouteQuasiRimesDansStructure({});
        OptionsFiltreRimes f = ctrl.DonneFiltre();
        f.frequenceMinimale = 0;
        ctrl.MetsFiltre(f);
        pret = ctrl.DonneStructure() != nullptr;
    }
    std::size_t NbMots() const
    {
        std::size_t n = 0;
        for (GroupeRimes const *g : ctrl.DonneStructure()->PreteGroupesRimes())
            n += g->PreteMotsRimes().size();
        return n;
    }
};

void BM_FiltreEtComptes(benchmark::State &etat)
{
    Rimes rimes;
    if (!rimes.pret) {
        etat.SkipWithError("no rhymes from the staged modules");
        return;
    }
    StructureRimes const &s = *rimes.ctrl.DonneStructure();
    FiltreRimes const filtre(UniChaine(u"on"), rimes.ctrl.DonneFiltre());
    // Both sides read the words' texts made beforehand, as the window keeps
    // them in its rows.
    QStringList textes;
    std::vector<UniChaine> chaines;
    for (GroupeRimes const *g : s.PreteGroupesRimes())
        for (MotRime const *m : g->PreteMotsRimes()) {
            chaines.push_back(m->DonneChaineMot());
            textes << QString(chaines.back());
        }
    std::size_t passes = 0;
    auto const contains = [&] {
        std::size_t n = 0;
        for (QString const &t : textes)
            n += t.contains(QStringLiteral("on"), Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    };
    auto const filtreEtComptes = [&] {
        std::size_t n = 0;
        CtrlRimes::Passe const passe(rimes.ctrl);
        rimes.ctrl.VideComptes();
        std::size_t k = 0;
        for (GroupeRimes const *g : s.PreteGroupesRimes())
            for (MotRime const *m : g->PreteMotsRimes()) {
                n += rimes.ctrl.MotRimePasseFiltre(*gContexte, chaines[k++], *m, *g, filtre) ? 1 : 0;
                rimes.ctrl.CompteMotRime(*m, *g);
            }
        passes = n;
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(contains, filtreEtComptes);
    etat.counters["mots"] = static_cast<double>(textes.size());
    etat.counters["retenus"] = static_cast<double>(passes);
    mesure.Ratio(etat, 1, "filtre_sur_contains");
    mesure.RatioDesMinimums(etat, 1, "filtre_sur_contains_min");
}

// The reference: Qt's own proxy, recursive, asking the same engine test.
class ProxyReference : public QSortFilterProxyModel {
public:
    CtrlRimes *ctrl = nullptr;
    FiltreRimes filtre;

protected:
    bool filterAcceptsRow(int rangee, QModelIndex const &parent) const override
    {
        QModelIndex const i = sourceModel()->index(rangee, 0, parent);
        auto *const mot = static_cast<MotRime *>(i.data(Qt::UserRole + 2).value<void *>());
        auto *const groupe = static_cast<GroupeRimes *>(i.data(Qt::UserRole + 3).value<void *>());
        if (!mot || !groupe)
            return false;
        return ctrl->MotRimePasseFiltre(*gContexte, mot->DonneChaineMot(), *mot, *groupe, filtre);
    }
};

void RemplisReference(QStandardItemModel &modele, StructureRimes const &s, CtrlRimes const &ctrl)
{
    modele.clear();
    modele.setColumnCount(3);
    for (GroupeRimes *g : s.PreteGroupesRimes()) {
        auto *const entete = new QStandardItem(QString(ctrl.DonneChaineRimeGroupe(*g)));
        for (MotRime *m : g->PreteMotsRimes()) {
            auto *const mot = new QStandardItem(QString(m->DonneChaineMot()));
            mot->setData(QVariant::fromValue(static_cast<void *>(m)), Qt::UserRole + 2);
            mot->setData(QVariant::fromValue(static_cast<void *>(g)), Qt::UserRole + 3);
            entete->appendRow({mot, new QStandardItem(QString(ctrl.DonneTranscriptionMotRime(*m))),
                               new QStandardItem(QString::number(m->DonneFrequence()))});
        }
        modele.appendRow(entete);
    }
}

struct Vue {
    CtrlBibliotheque bibliotheque{gContexte};
    FenBibliotheque fenetre;
    FenRime vue{&fenetre};
    Vue(Rimes &rimes)
    {
        fenetre.MetsCtrlBibliotheque(&bibliotheque);
        vue.resize(1000, 700);
        vue.AssocieCtrl(&rimes.ctrl);
    }
};

void BM_FiltrageDeLaVue(benchmark::State &etat)
{
    Rimes rimes;
    if (!rimes.pret) {
        etat.SkipWithError("no rhymes from the staged modules");
        return;
    }
    Vue v(rimes);
    QStandardItemModel modele;
    RemplisReference(modele, *rimes.ctrl.DonneStructure(), rimes.ctrl);
    ProxyReference proxy;
    proxy.ctrl = &rimes.ctrl;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setSourceModel(&modele);
    int reinitialisations = 0;
    QObject::connect(v.vue.DonneProxy(), &QAbstractItemModel::modelReset, [&] { ++reinitialisations; });
    bool bas = false;
    auto const reference = [&] {
        proxy.filtre = FiltreRimes(UniChaine(), rimes.ctrl.DonneFiltre());
        proxy.filtre.options.frequenceMinimale = bas ? 0 : 30;
        proxy.invalidate();
        // Every row mapped, as a view showing the unfolded groups maps them.
        int lignes = 0;
        for (int r = 0; r < proxy.rowCount(); ++r)
            lignes += proxy.rowCount(proxy.index(r, 0));
        benchmark::DoNotOptimize(lignes);
    };
    auto const vue = [&] {
        // An option change: the threshold moves, the filter runs once.
        v.vue.PriseFrequenceRime(bas ? 0 : 3);
        v.vue.DonneMinuterieFiltre()->stop();
        v.vue.PriseFiltre(true);
        bas = !bas;
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(reference, vue);
    etat.counters["mots"] = static_cast<double>(rimes.NbMots());
    mesure.Ratio(etat, 1, "filtrage_sur_proxy");
    mesure.RatioDesMinimums(etat, 1, "filtrage_sur_proxy_min");
}

void BM_ConstructionDeLaListe(benchmark::State &etat)
{
    Rimes rimes;
    if (!rimes.pret) {
        etat.SkipWithError("no rhymes from the staged modules");
        return;
    }
    Vue v(rimes);
    QStandardItemModel modele;
    int reinitialisations = 0;
    QObject::connect(v.vue.DonneModele(), &QAbstractItemModel::modelReset, [&] { ++reinitialisations; });
    auto const reference = [&] { RemplisReference(modele, *rimes.ctrl.DonneStructure(), rimes.ctrl); };
    auto const vue = [&] { v.vue.RemplisArbre(); };
    bancs::MesureAlternee<2> mesure;
    int const avant = reinitialisations;
    v.vue.RemplisArbre();
    etat.counters["reinitialisations_par_construction"] = static_cast<double>(reinitialisations - avant);
    for (auto _ : etat)
        mesure.Tour(reference, vue);
    etat.counters["mots"] = static_cast<double>(rimes.NbMots());
    mesure.Ratio(etat, 1, "construction_sur_modele");
    mesure.RatioDesMinimums(etat, 1, "construction_sur_modele_min");
}

} // namespace

BENCHMARK(BM_FiltreEtComptes)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FiltrageDeLaVue)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ConstructionDeLaListe)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return LanceBancsOuvrages(argc, argv, QUORVEL_BENCH_APP_DIR, gContexte); }
