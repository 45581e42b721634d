// The personal dictionaries window's controller on a personal dictionary of
// 100,000 real French words (the first of /usr/share/dict/french) in a folder
// of the benchmark's own, the engine on the staged modules:
//  - selecting the dictionary (MetsDocumentsSelectionnes: its entries, the word
//    items built in parallel, the comparison with the shown list, the list
//    handed to the word view) on 1 and 4 threads, beside the same entries and
//    items built by Qt's QtConcurrent::blockingMapped in the same run;
//  - the word items alone from the same entries, the program's loop beside
//    Qt's, on 1 and 4 threads;
//  - refreshing the word list with nothing changed (RafraichisListeMots(false),
//    as at every activation of the window), beside sorting and comparing two
//    QStringLists of the same keys with std::sort and std::equal.
// The ratios, and each contender's own speed-up on 4 threads, are printed
// after the runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QStringList>
#include <QtConcurrent/QtConcurrentMap>

#include "DicoPersoBanc.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

constexpr std::size_t kNbMots = 100000;
using Items = std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>;

using FileBanc = bancs::FileOuvriers;

// Stands in for the dictionary list: the controller can call it, but nothing is drawn, so no
// display cost enters the measurements.
class VueDicosBanc : public VueListeDicosAbs {
public:
    void Actualise(CstFenetreDicoPerso::eActionActualisationListe) override {}
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe, CstFenetreDicoPerso::ItemDicoPerso const &) override {}
    void SelectionneDocument(nbk::ChaineN const &) override {}
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &) override {}
    void EditeNomDocument(nbk::ChaineN const &) override {}
};

// Keeps the last full list given to MetsItems and hands it back through DonneItems. Partial
// updates (replace, remove, add) leave items unchanged.
class VueMotsBanc : public VueListeMotsAbs {
public:
    void MetsItems(Items const &nouveaux, std::vector<uint32_t> const &) override { items = nouveaux; }
    void RemplaceItems(Items const &) override {}
    void RetireItems(Items const &) override {}
    void AjouteItems(Items const &, bool) override {}
    void SignaleSelection() override {}
    void SelectionneElement(std::vector<uint32_t> const &) override {}
    void TrieSelonColonne(int, bool) override {}
    void CacheColonneModifiay(bool) override {}
    void ReinitialiseSelection() override {}
    Items const &DonneItems() const override { return items; }
    Items items;
};

// A window whose actions, messages and file dialogs do nothing, so that the real controller can
// run without a user interface around it.
class FenetreBanc : public FenDicoPersoAbs {
public:
    explicit FenetreBanc(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
    {
        // The views are members, already constructed when this body runs, so their addresses can
        // be given to the controller here.
        MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));
        ctrl->MetsVues(&dicos, &mots);
    }
    // ctrl belongs to the base class, which is destroyed after the members dicos and mots.
    // Resetting it here ends the controller while the views it points to still exist.
    ~FenetreBanc() override { ctrl.reset(); }
    void ActiveAction(eAction, bool) override {}
    bool ActionEstActive(eAction) const override { return false; }
    void ActiveFiltreLangue(bool) override {}
    void MetsAJourInfobulleAction(eAction) override {}
    void MetsTexteComptes(UniChaine const &) override {}
    void MetsTitreDocument(UniChaine const &) override {}
    void AfficheInfosDocument(int) override {}
    void CocheFiltreLangue(int) override {}
    void TransmetsAuPanneauEdition(bool, bool) override {}
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &) override {}
    void EffaceMessagesPanneau() override {}
    void DonneFocusPanneauEdition() override {}
    std::vector<UniChemin> AjouteDocumentsExistants(int) override { return {}; }
    UniChemin ImporteDocument(int) override { return {}; }
    UniChemin ExporteDocument(int, UniChaine const &) override { return {}; }
    void AfficheDansExplorateur(UniChemin const &) override {}
    void AfficheRapportImportation(ResultatImportationDicoPerso const &) override {}
    void QuitteApplication() override {}
    void FermeFenetre() override {}
    CtrlFenetreDicoPerso &Ctrl() { return *ctrl; }
    VueDicosBanc dicos;
    VueMotsBanc mots;
};

// State shared by all the benchmarks of this program. When erreur is not empty the other fields
// may be null, so each benchmark tests it before touching them.
struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::shared_ptr<DocumentPersonnelMots> vide;
    std::unique_ptr<FenetreBanc> fenetre;
    std::string erreur;
};

// Builds the data on the first call and returns the same object afterwards, failures included: a
// failed load is not tried again. The object is never deleted, so no static destructor touches it
// after main; main releases the window itself.
Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        ContextePerso *contexte = donnees->moteur->contexte.get();
        // The personal documents are started before their manager is asked for. The null test
        // below covers the case where there is still none.
        DemarreDocumentsPersonnels(contexte);
        GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1);
        UniChaine erreur;
        if (dicos != nullptr) {
            // The cast gives null if the new document is not a word dictionary, and the check
            // below treats that like a failed creation.
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
            donnees->vide = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        }
        // The evaluation stops at the first failure, so the filling only runs once both documents
        // exist. vide stays empty: it is the starting point of each measured selection.
        if (!donnees->dico || !donnees->vide || !bancs::RemplisDeWfrench(*donnees->dico, kNbMots)) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        // Made last, so a non-null fenetre means that everything before it succeeded. main relies
        // on this when it cleans up.
        donnees->fenetre = std::make_unique<FenetreBanc>(contexte);
        donnees->fenetre->Ctrl().AppliqueEtatsItems();
        std::fprintf(stderr, "dictionary of %lld words\n", static_cast<long long>(donnees->dico->DonneNombreDeMots()));
        return donnees;
    }();
    return *d;
}

// Each contender's mean time per selection, by number of threads (1 and 4),
// the reference first: the speed-up is each one's own.
double sSelection[2][5] = {};

// The reference: the same entries of the same word numbers, then their items,
// both built by Qt's parallel map on Qt's pool.
Items ItemsQt(DocumentPersonnelMots const &dico, ContextePerso &contexte)
{
    nbk::ListeC<unsigned int> numeros;
    contexte.DonneCtrlDicoPerso().DonneListeMotsDicoPerso(numeros, dico.DonneIdentifiant());
    // Copied into a vector so that Qt's map can hand out blocks of positions to its threads
    // instead of stepping through the list.
    std::vector<unsigned int> const liste(numeros.begin(), numeros.end());
    // blockingMapped returns only when every element is done, so capturing dico by reference is
    // sound. The results keep the order of the word numbers.
    QList<std::shared_ptr<MotModifiable const>> const entrees =
        QtConcurrent::blockingMapped<QList<std::shared_ptr<MotModifiable const>>>(
            liste, [&dico](unsigned int numero) { return std::shared_ptr<MotModifiable const>(dico.CreeMotModifiable(numero, 0)); });
    QList<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> const faits = QtConcurrent::blockingMapped<
        QList<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>>(entrees, [](std::shared_ptr<MotModifiable const> const &m) {
        // An entry that could not be made yields a null item in its place, so the size returned
        // still counts every word number.
        return m ? CreeItemMot(*m, 1) : nullptr;
    });
    return Items(faits.begin(), faits.end());
}

void BM_SelectionDictionnaire(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    int const fils = static_cast<int>(etat.range(0));
    // The queue gets one less than the thread count (3 for 4, 0 for 1), whereas Qt's pool below
    // gets the full number.
    FileBanc file(fils - 1);
    QThreadPool::globalInstance()->setMaxThreadCount(fils);
    CtrlFenetreDicoPerso &ctrl = d.fenetre->Ctrl();
    // The controller outlives this function and the queue does not, hence the reset to nullptr
    // after the loop. Leaving the loop early without it would keep a dangling pointer in the
    // controller.
    ctrl.MetsFileConstructionItems(&file);
    bancs::MesureAlternee<2> mesure;
    // The work is spread over several threads, so CPU time is taken for the whole process; the
    // calling thread's own clock would miss the workers.
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    // Each selection starts from the empty dictionary, as a click from one row
    // to the other.
    mesure.MetsPreparation(1, [&] { ctrl.MetsDocumentsSelectionnes({d.vide->DonneIdentifiant()}, false); });
    std::size_t n = 0;
    for (auto _ : etat) {
        // The position sets the index used everywhere else: 0 is Qt, the reference, and 1 is the
        // controller. Swapping them would invert the ratios and the rows of sSelection.
        mesure.Tour([&] { n = ItemsQt(*d.dico, *d.moteur->contexte).size(); },
                    [&] { ctrl.MetsDocumentsSelectionnes({d.dico->DonneIdentifiant()}, false); });
    }
    ctrl.MetsFileConstructionItems(nullptr);
    // The global pool is shared by the whole process, so the limit is lifted before another
    // benchmark uses it.
    QThreadPool::globalInstance()->setMaxThreadCount(static_cast<int>(std::thread::hardware_concurrency()));
    benchmark::DoNotOptimize(n);
    mesure.Ratio(etat, 1, "controleur_sur_qt");
    mesure.RatioDesMinimums(etat, 1, "controleur_sur_qt_min");
    // The second dimension of sSelection has 5 places, indexed directly by thread count, so only 1
    // to 4 may be written. The iteration test avoids a division by zero.
    if (fils >= 1 && fils <= 4 && etat.iterations() > 0)
        for (std::size_t k = 0; k < 2; ++k)
            sSelection[k][fils] = mesure.Reel(k) / static_cast<double>(etat.iterations());
    // Read from the view, so it shows how many items really reached the end of the path.
    etat.counters["mots"] = static_cast<double>(d.fenetre->mots.items.size());
}
// main divides the time of Arg(1) by that of Arg(4), so both are needed for the speed-up.
BENCHMARK(BM_SelectionDictionnaire)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

// The part of the selection that is the controller's own: the word items of
// the same entries, by the program's parallel loop and by Qt's.
void BM_ConstructionItems(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    int const fils = static_cast<int>(etat.range(0));
    FileBanc file(fils - 1);
    QThreadPool::globalInstance()->setMaxThreadCount(fils);
    // The entries are built once, outside the loop, so only the making of the items is compared.
    // entrees owns them and must outlive pointeurs, which only borrows.
    DocumentPersonnelMots::MotsModifiables const entrees = d.dico->DonneMotsModifiables(&file);
    std::vector<MotModifiable const *> pointeurs;
    for (auto const &e : entrees)
        pointeurs.push_back(e.get());
    bancs::MesureAlternee<2> mesure;
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    std::size_t n = 0;
    for (auto _ : etat) {
        // Each contender also destroys its items inside its own lambda, so both carry the cost of
        // freeing them.
        mesure.Tour(
            [&] {
                QList<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> const faits =
                    QtConcurrent::blockingMapped<QList<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>>(
                        pointeurs, [](MotModifiable const *m) { return CreeItemMot(*m, 1); });
                n = static_cast<std::size_t>(faits.size());
            },
            [&] { n = ConstruisItemsMots(entrees, 1, &file).size(); });
    }
    QThreadPool::globalInstance()->setMaxThreadCount(static_cast<int>(std::thread::hardware_concurrency()));
    benchmark::DoNotOptimize(n);
    mesure.Ratio(etat, 1, "boucle_sur_qt");
    mesure.RatioDesMinimums(etat, 1, "boucle_sur_qt_min");
    etat.counters["items"] = static_cast<double>(n);
}
// The iteration count is part of the name main looks up ("iterations:10"). Changing it here
// without changing it there would make the speed-up line disappear.
BENCHMARK(BM_ConstructionItems)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_RafraichissementSansChangement(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    CtrlFenetreDicoPerso &ctrl = d.fenetre->Ctrl();
    // Selecting the dictionary first puts its words in the view, so the refreshes measured below
    // find the same list already shown.
    ctrl.MetsDocumentsSelectionnes({d.dico->DonneIdentifiant()}, false);
    QStringList cles;
    for (auto const &item : d.fenetre->mots.items)
        cles << QString(item->DonneCleTri());
    bancs::MesureAlternee<2> mesure;
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    bool egales = false;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // QStringList shares its data until a non-const access. The begin() calls below
                // detach a and b, so each sort has its own list, the copying falls within the
                // reference's work and cles keeps its order.
                QStringList a = cles, b = cles;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                // The form with four iterators also compares the lengths, so it never reads past
                // the shorter list.
                egales = std::equal(a.begin(), a.end(), b.begin(), b.end());
            },
            [&] { ctrl.RafraichisListeMots(false); });
    }
    benchmark::DoNotOptimize(egales);
    mesure.Ratio(etat, 1, "rafraichissement_sur_tri");
    mesure.RatioDesMinimums(etat, 1, "rafraichissement_sur_tri_min");
}
BENCHMARK(BM_RafraichissementSansChangement)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when the application object is constructed, so the variable
    // must be set before it. A value already in the environment is kept, which allows a run on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &r) {
        // A zero means that the 4-thread run did not take place, for instance because it was
        // filtered out, and the line is then left out. With 0.200 s on 1 thread and 0.080 s on 4,
        // the speed-up printed is 2.50.
        if (sSelection[1][4] > 0 && sSelection[0][4] > 0)
            std::printf("selection speed-up on 4 threads: controller %.2f (target at least 2.5), Qt %.2f\n",
                        sSelection[1][1] / sSelection[1][4], sSelection[0][1] / sSelection[0][4]);
        // The names must match those Google Benchmark builds from the registration: function,
        // argument, iteration count and the real_time suffix. The time found covers a whole
        // iteration, hence both contenders together.
        auto const items1 = r.Temps("BM_ConstructionItems/1/iterations:10/real_time");
        auto const items4 = r.Temps("BM_ConstructionItems/4/iterations:10/real_time");
        if (items1 && items4 && *items4 > 0)
            std::printf("item construction speed-up on 4 threads: %.2f (both contenders)\n", *items1 / *items4);
        std::printf("controleur_sur_qt: at most 1.1; rafraichissement_sur_tri: at most 2\n");
    });
    // The window and its controller go first, while the document managers and the application
    // object still exist.
    if (LesDonnees().fenetre)
        LesDonnees().fenetre.reset();
    DetruisGestionnairesDocuments();
    return code;
}
