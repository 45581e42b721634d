// The word list of the personal dictionaries window on 100,000 real French
// words (the first of /usr/share/dict/french) of a personal dictionary in a
// folder of the benchmark's own, their word items built by the controller,
// offscreen:
//  - from MetsItems to the first rows shown, and to the three language models
//    filled, beside a QStandardItemModel filled with the same five cells on
//    the GUI thread and sorted through a QSortFilterProxyModel (the _cpu
//    ratios are the GUI thread's own time);
//  - switching the language filter there and back, beside the proxy's
//    setFilterFixedString on the language column;
//  - finding a prefix by typing, beside QAbstractItemView::keyboardSearch on
//    a plain view of the plain model.
// The ratios are printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/ModeleMots.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

// Times the personal dictionaries' word list against plain Qt models, and a drop of words against
// direct engine calls. LesDonnees builds the engine, the dictionaries, the window and the word
// items once, and the benchmarks share them, so each one first puts the list in the state it
// needs. Each round of MesureAlternee is given the reference as its first function and the
// window's code as its second, the side numbered 1 in the calls for preparations and ratios.
// Models may still be filling after a call returns, which is why AttendsModeles follows the
// changes to the list.
constexpr std::size_t kNbMots = 100000;
constexpr std::size_t kNbDeplaces = 1000;
using Items = std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>;

// Stands in for the list of dictionaries that the controller expects beside the word list. Its
// methods do nothing, so refreshing that list adds no drawing or model work to the times.
class VueDicosBanc : public VueListeDicosAbs {
public:
    void Actualise(CstFenetreDicoPerso::eActionActualisationListe) override {}
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe, CstFenetreDicoPerso::ItemDicoPerso const &) override {}
    void SelectionneDocument(nbk::ChaineN const &) override {}
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &) override {}
    void EditeNomDocument(nbk::ChaineN const &) override {}
};

// A real window and controller around the real word list, with the rest of the interface left
// empty. What the benchmarks time on the window's side is thus the controller and VueListeMotsQt,
// without toolbars, panels or dialogs.
class FenetreBanc : public FenDicoPersoAbs {
public:
    explicit FenetreBanc(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
    {
        // The controller has to exist before MetsVues is called on it, and the word list before it
        // is handed over.
        MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));
        liste = new VueListeMotsQt(this);
        setCentralWidget(liste);
        ctrl->MetsVues(&dicos, liste);
        resize(800, 600);
    }
    // The controller was given a pointer to dicos, a member of this class, and to the word list, a
    // child widget. Releasing it here does so while both still exist; left to the base class, it
    // would go after dicos.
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
    VueDicosBanc dicos;
    VueListeMotsQt *liste = nullptr;
};

// Filled once by LesDonnees. When erreur is not empty the filling stopped early and later fields,
// the window included, may be null, so each benchmark tests erreur before touching anything else.
struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    // Two pairs of dictionaries of 1,000 words each, the words moving back
    // and forth: one pair through the window, the other through the engine.
    std::shared_ptr<DocumentPersonnelMots> fenetreA, fenetreB, moteurA, moteurB;
    std::unique_ptr<FenetreBanc> fenetre;
    Items items;
    std::string erreur;
};

Donnees &LesDonnees()
{
    // Held by a pointer that is never deleted, so no Qt object in it is destroyed by static
    // destruction, after the QApplication in main has gone. main releases the window itself.
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        ContextePerso *contexte = donnees->moteur->contexte.get();
        // Comes before the first DonneGestionnaireDocuments, whose manager creates all the
        // dictionaries below.
        DemarreDocumentsPersonnels(contexte);
        UniChaine erreur;
        // The cast gives null if the new document is not a word dictionary; the test below turns
        // that, or a missing manager, into an error message.
        if (GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1))
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        std::ifstream liste("/usr/share/dict/french");
        if (!donnees->dico || !liste) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        std::string ligne;
        std::size_t n = 0;
        // Adds the words in slices of at most 5,000, so 100,000 words take 20 passes. n counts
        // accepted words, not lines read. With only 12,300 usable words in the file, the slices
        // hold 5,000, 5,000 and 2,300, then an empty one ends the loop.
        while (n < kNbMots) {
            nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> tranche;
            while (tranche.Taille() < 5000 && n < kNbMots && std::getline(liste, ligne)) {
                // Keeps single words only: lines with a space, an apostrophe or a hyphen, such as
                // "peut-être", are skipped and do not count towards the total.
                if (ligne.empty() || ligne.find_first_of(" '-") != std::string::npos)
                    continue;
                tranche.Ajoute(
                    rdico::MotPourAjoutDuCorrecteur(UniChaine(ligne, UniChaine::kCodageUTF8), eLangue::Francais, nullptr));
                ++n;
            }
            // Without this exit a file with too few words would loop for ever, since n could no
            // longer reach kNbMots.
            if (tranche.EstVide())
                break;
            // entrees owns the new words and pointeurs only borrows them, so entrees has to live
            // until EnregistreMots has returned.
            DocumentPersonnelMots::MotsModifiables entrees = donnees->dico->NouveauxMots(std::move(tranche));
            std::vector<MotModifiable *> pointeurs;
            for (auto &e : entrees)
                pointeurs.push_back(e.get());
            // Held while the slice is saved and released at the end of each pass. Being declared
            // after entrees, it is destroyed before the words are.
            std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = donnees->dico->DonneStOperationEnBlocSurMots();
            donnees->dico->EnregistreMots(pointeurs);
        }
        // The loop runs over the addresses of the four fields, so each assignment lands in
        // donnees. A failed creation leaves a null field without setting erreur;
        // BM_DeplacementParDepot tests the four itself, and the other benchmarks can still run.
        for (auto *d : {&donnees->fenetreA, &donnees->fenetreB, &donnees->moteurA, &donnees->moteurB})
            *d = std::dynamic_pointer_cast<DocumentPersonnelMots>(DonneGestionnaireDocuments(1)->CreeNouveauDocument(&erreur));
        // Only the A dictionaries receive words, the same first 1,000 usable ones for both pairs.
        // The B ones start empty, which is why the first move in each pair must go from A to B.
        for (auto const &d : {donnees->fenetreA, donnees->moteurA}) {
            if (!d)
                break;
            std::ifstream mots("/usr/share/dict/french");
            nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> tranche;
            while (tranche.Taille() < kNbDeplaces && std::getline(mots, ligne))
                if (!ligne.empty() && ligne.find_first_of(" '-") == std::string::npos)
                    tranche.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(ligne, UniChaine::kCodageUTF8),
                                                                   eLangue::Francais, nullptr));
            DocumentPersonnelMots::MotsModifiables entrees = d->NouveauxMots(std::move(tranche));
            std::vector<MotModifiable *> pointeurs;
            for (auto &e : entrees)
                pointeurs.push_back(e.get());
            std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = d->DonneStOperationEnBlocSurMots();
            d->EnregistreMots(pointeurs);
        }
        donnees->fenetre = std::make_unique<FenetreBanc>(contexte);
        donnees->fenetre->DonneCtrl()->AppliqueEtatsItems();
        donnees->fenetre->show();
        // Built once, outside any measure: the word list and the reference model are both filled
        // from these same items, so neither time includes making them.
        donnees->items = ConstruisItemsMots(donnees->dico->DonneMotsModifiables(), 1, nullptr);
        std::fprintf(stderr, "dictionary of %zu word items\n", donnees->items.size());
        return donnees;
    }();
    return *d;
}

// The reference: the same cells in a plain model, filled and sorted through a
// proxy on the GUI thread.
struct Reference {
    // Members are destroyed in reverse order: the view goes first, then the proxy, then the model
    // they read from.
    QStandardItemModel modele{0, 5};
    QSortFilterProxyModel proxy;
    QTreeView vue;
    Reference()
    {
        // Sorting compares the values under kRoleCleTri instead of the displayed text, and
        // filtering looks at column 4, the language.
        proxy.setSortRole(kRoleCleTri);
        proxy.setFilterKeyColumn(4);
        proxy.setSourceModel(&modele);
        vue.setModel(&proxy);
        // Spares the tree view from measuring the height of each row, which would weigh on the
        // reference with this many rows.
        vue.setUniformRowHeights(true);
    }
    void Remplis(Items const &items)
    {
        // Removes the rows but keeps the five columns, so the proxy's sort and filter columns stay
        // valid from one fill to the next.
        modele.removeRows(0, modele.rowCount());
        ContexteLignesMots const contexte;
        for (auto const &i : items)
            modele.appendRow(CreeLigneMot(*i, contexte));
        proxy.sort(1, Qt::AscendingOrder);
        // Lets the view handle its pending events inside the measured call, as the other side does
        // while it waits in AttendsModeles.
        QCoreApplication::processEvents();
    }
};

// Polls until the list is ready and, when tous is true, until each of its models is too. With tous
// false it may return while other models are still being filled, so code that goes on to use them,
// or to start a new measure, needs true.
void AttendsModeles(VueListeMotsQt &liste, bool tous)
{
    for (;;) {
        bool pret = !liste.EstEnConstruction();
        if (tous)
            for (DModelMots *m : liste.DonneModeles())
                pret = pret && !m->EstEnConstruction();
        if (pret)
            return;
        // Events go on being delivered to the GUI thread during the wait, for at most about 5 ms
        // before the flags are read again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Shared by the two filling benchmarks. tous decides when the measured call ends: at the first
// rows shown, or once all the models are filled. The reference does the same work in both cases.
void Construction(benchmark::State &etat, bool tous)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    VueListeMotsQt &liste = *d.fenetre->liste;
    Reference reference;
    bancs::MesureAlternee<2> mesure;
    // The GUI thread's own time: what the user waits on.
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Fil);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Fil);
    // Empties the list and waits for all the models, even when tous is false, so that a fill
    // starts from an empty list and not beside models still busy with the previous round. It is
    // kept out of the measured function below.
    mesure.MetsPreparation(1, [&] {
        liste.MetsItems({}, {});
        AttendsModeles(liste, true);
    });
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Remplis(d.items); },
                    [&] {
                        liste.MetsItems(d.items, {});
                        AttendsModeles(liste, tous);
                    });
    }
    // When tous is false the last round can end with models still filling. They are finished here
    // so that the next benchmark finds the list at rest.
    AttendsModeles(liste, true);
    mesure.Ratio(etat, 1, tous ? "trois_modeles_sur_qt" : "premieres_lignes_sur_qt");
    mesure.RatioDesMinimums(etat, 1, tous ? "trois_modeles_sur_qt_min" : "premieres_lignes_sur_qt_min");
    etat.counters["lignes"] = liste.DonneModeleMontre() ? liste.DonneModeleMontre()->rowCount() : 0;
}

void BM_PremieresLignes(benchmark::State &etat) { Construction(etat, false); }
BENCHMARK(BM_PremieresLignes)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_TroisModeles(benchmark::State &etat) { Construction(etat, true); }
BENCHMARK(BM_TroisModeles)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_FiltreLangue(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    VueListeMotsQt &liste = *d.fenetre->liste;
    // The loop below chooses model 2, which exists only if there are at least three.
    if (liste.DonneModeles().size() < 3) {
        etat.SkipWithError("one language only: no filter models");
        return;
    }
    // Both sides are filled before the loop, so that the rounds time the switch alone and not the
    // building of models.
    liste.MetsItems(d.items, {});
    AttendsModeles(liste, true);
    Reference reference;
    reference.Remplis(d.items);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        // Each side goes to the filter and back within one call, so a round ends in the state it
        // started from and the next one has the same work to do.
        mesure.Tour(
            [&] {
                reference.proxy.setFilterFixedString(QStringLiteral("EN"));
                reference.proxy.setFilterFixedString(QString());
            },
            [&] {
                liste.ChoisisModele(2, true);
                liste.ChoisisModele(0, true);
            });
    }
    mesure.Ratio(etat, 1, "filtre_sur_proxy");
    mesure.RatioDesMinimums(etat, 1, "filtre_sur_proxy_min");
}
BENCHMARK(BM_FiltreLangue)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_RechercheFrappe(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    VueListeMotsQt &liste = *d.fenetre->liste;
    liste.MetsItems(d.items, {});
    AttendsModeles(liste, true);
    Reference reference;
    reference.Remplis(d.items);
    // Every search starts afresh: no typed text is carried over.
    QApplication::setKeyboardInputInterval(0);
    QString const prefixe = QStringLiteral("vi");
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // The search starts from the current row. Going back to the first row, on the
                // sorted column, makes each round cover the same distance instead of starting from
                // the previous match.
                reference.vue.setCurrentIndex(reference.proxy.index(0, 1));
                reference.vue.keyboardSearch(prefixe);
            },
            [&] {
                liste.setCurrentIndex(liste.model()->index(0, 1));
                liste.ChercheTexte(UniChaine(prefixe));
            });
    }
    mesure.Ratio(etat, 1, "frappe_sur_qt");
    mesure.RatioDesMinimums(etat, 1, "frappe_sur_qt_min");
}
BENCHMARK(BM_RechercheFrappe)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();


// Moving 1,000 words by a drop onto another dictionary (duplicates, rules
// re-pointed, deletions, the list updated), beside the engine's own duplicate
// and delete run directly in one block on the same number of words: the floor.
void BM_DeplacementParDepot(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty() || !d.fenetreA || !d.fenetreB || !d.moteurA || !d.moteurB) {
        etat.SkipWithError(d.erreur.empty() ? "no dictionaries" : d.erreur.c_str());
        return;
    }
    CtrlFenetreDicoPerso &ctrl = *d.fenetre->DonneCtrl();
    CtrlDicoPerso &moteur = d.moteur->contexte->DonneCtrlDicoPerso();
    VueListeMotsQt &liste = *d.fenetre->liste;
    // Each pair of dictionaries has its own direction, flipped after its move. The words go from A
    // to B, then from B to A, so each round finds a full source without the dictionaries being
    // filled again.
    bool versB = true, moteurVersB = true;
    bancs::MesureAlternee<2> mesureDeplacement;
    // Reads versB before the measured function flips it, so it opens the dictionary that holds the
    // words. The selection is made only after the wait, since it is taken from the items the list
    // then holds.
    mesureDeplacement.MetsPreparation(1, [&] {
        auto const &source = versB ? d.fenetreA : d.fenetreB;
        ctrl.MetsDocumentsSelectionnes({source->DonneIdentifiant()}, false);
        AttendsModeles(liste, true);
        ctrl.MetsMotsSelectionnes(liste.DonneItems());
    });
    std::size_t deplaces = 0;
    for (auto _ : etat) {
        mesureDeplacement.Tour(
            [&] {
                auto const &source = moteurVersB ? d.moteurA : d.moteurB;
                auto const &cible = moteurVersB ? d.moteurB : d.moteurA;
                // The numbers are collected before the loop, which deletes words from that same
                // dictionary as it goes.
                nbk::ListeC<unsigned int> numeros;
                moteur.DonneListeMotsDicoPerso(numeros, source->DonneIdentifiant());
                // One block on each dictionary spans the whole loop. Both are released when the
                // function returns, so whatever work their release causes is part of the measured
                // time.
                std::unique_ptr<StOperationEnBlocSurMotsAbs> const blocSource =
                    moteur.DonneStOperationEnBlocSurMots(source->DonneIdentifiant());
                std::unique_ptr<StOperationEnBlocSurMotsAbs> const blocCible =
                    moteur.DonneStOperationEnBlocSurMots(cible->DonneIdentifiant());
                for (unsigned int n : numeros) {
                    CtrlDicoPerso::MotModifiableDicoPerso const mot = moteur.DonneMotModifiable(source->DonneIdentifiant(), n);
                    UniChaine message;
                    // A word is deleted only once its copy has succeeded; if the copy fails, it
                    // stays in the source.
                    if (moteur.DupliqueMotModifiable(mot, cible->DonneIdentifiant(), &message))
                        moteur.SupprimeMotModifiable(mot, &message);
                }
                moteurVersB = !moteurVersB;
            },
            [&] {
                auto const &cible = versB ? d.fenetreB : d.fenetreA;
                // Read before the drop, which takes the words out of the dictionary being shown.
                // The counter "mots" reports the value from the last round.
                deplaces = ctrl.DonneMotsSelectionnes().size();
                ctrl.DeposeMotsSurDico(false, UniChaine(cible->DonneIdentifiant()));
                versB = !versB;
            });
    }
    mesureDeplacement.Ratio(etat, 1, "deplacement_sur_moteur");
    mesureDeplacement.RatioDesMinimums(etat, 1, "deplacement_sur_moteur_min");
    etat.counters["mots"] = static_cast<double>(deplaces);
}
BENCHMARK(BM_DeplacementParDepot)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication is built, as Qt picks its platform plugin there. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("targets: premieres_lignes_sur_qt at most 1 (its _cpu at most 0.5), filtre_sur_proxy at most 0.2, "
                    "frappe_sur_qt at most 1.5, "
                    "deplacement_sur_moteur at most 1.3\n");
    });
    // The order matters: the window and its controller go first, then the document managers, and
    // the QApplication last, when main returns. The window is null if the data could not be
    // loaded. If no benchmark has run, this call is the one that builds the data.
    if (LesDonnees().fenetre)
        LesDonnees().fenetre.reset();
    DetruisGestionnairesDocuments();
    return code;
}
