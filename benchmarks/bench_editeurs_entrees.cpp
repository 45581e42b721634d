// The personal dictionaries window's word editor showing entries, offscreen,
// on the real controller and the engine on the staged modules: AfficheMot of
// 200 successive real French words (attributes, inflection box, definition,
// translations filled) on the real PanneauEditionDicoPersoQt, beside filling
// a QFormLayout of as many QLineEdit, QCheckBox, QPushButton and QTextEdit
// with the same texts, in the same run. The ratio editor/form is printed
// after the runs (target: at most 2, since it runs at every click in the
// word list).
//
// And a keystroke in the rule editor's trigger field: ten real proposals
// delivered to the field (its floating list refilled, shown and painted),
// beside a QCompleter popup over a QStringListModel of the same ten words
// (refilled, shown and painted). Target: at most 2.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QStringListModel>
#include <QTreeView>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"

namespace {

// Builds one set of live objects at the first need, then times the editors on it against plain Qt
// widgets given the same contents. LesDonnees loads the engine, makes a dictionary, a window and
// its controller, then the entries and proposals, and both benchmarks read that shared set. A
// failure along the way is kept as a text in erreur, on which each benchmark skips before touching
// anything else. The controller talks to views that draw nothing, so the timings bear on the
// panels. Widgets need a living QApplication, so main creates it first and takes the window down
// before it goes.
constexpr int kNbEntrees = 200;
using Items = std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>;

// Accepts what the controller asks of the dictionaries list and does nothing with it, so no
// drawing of a list enters the timings.
class VueDicosBanc : public VueListeDicosAbs {
public:
    void Actualise(CstFenetreDicoPerso::eActionActualisationListe) override {}
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe, CstFenetreDicoPerso::ItemDicoPerso const &) override {}
    void SelectionneDocument(nbk::ChaineN const &) override {}
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &) override {}
    void EditeNomDocument(nbk::ChaineN const &) override {}
};

// Keeps the last list given to MetsItems, because DonneItems must hand back a reference to
// something that lives on. The other calls change nothing: after RetireItems or AjouteItems,
// DonneItems still answers with the list of the last MetsItems.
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

// The window the controller works in. It reports each action as inactive and gives back empty
// paths for imports and exports, so no dialog opens in a run. The one override with an effect
// passes messages on to the word editor.
class FenetreBanc : public FenDicoPersoAbs {
public:
    explicit FenetreBanc(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
    {
        MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));
        // The views are members, so they are already constructed when this body runs and their
        // addresses can be handed over.
        ctrl->MetsVues(&dicos, &mots);
    }
    // The order counts: the panels go first, while the window and controller they were built on
    // still exist, then the controller. Both views are still alive at that point, since members
    // are destroyed after this body. Either panel may be null here, which delete accepts.
    ~FenetreBanc() override
    {
        delete panneau;
        delete regle;
        ctrl.reset();
    }
    void ActiveAction(eAction, bool) override {}
    bool ActionEstActive(eAction) const override { return false; }
    void ActiveFiltreLangue(bool) override {}
    void MetsAJourInfobulleAction(eAction) override {}
    void MetsTexteComptes(UniChaine const &) override {}
    void MetsTitreDocument(UniChaine const &) override {}
    void AfficheInfosDocument(int) override {}
    void CocheFiltreLangue(int) override {}
    void TransmetsAuPanneauEdition(bool, bool) override {}
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &m) override
    {
        // The controller is already at work before LesDonnees creates the panel, for instance
        // while the selected documents are set, so a message may arrive with no panel to show it.
        if (panneau != nullptr)
            panneau->AfficheMessages(m, 0);
    }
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
    PanneauEditionDicoPersoQt *panneau = nullptr;
    PanneauEditionDicoAlerteQt *regle = nullptr;
};

// Collects one search's results.
class Receveur : public ReceveurRechercheALaFrappe {
public:
    // Keeps the request along with its results, because the trigger field is later handed both.
    // The flag is raised for an empty answer too: the wait in LesDonnees then ends at once, and
    // the check on the number of results decides.
    void ChangePropositionsTerminay(RechercheProposition const &r, MotsResultats m) override
    {
        requete = r;
        resultats = std::move(m);
        recu = true;
    }
    RechercheProposition requete;
    MotsResultats resultats;
    bool recu = false;
};

// Everything the two benchmarks share. The other members may be used when erreur is empty; after a
// failure, fenetre can be null and the lists short.
struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::unique_ptr<FenetreBanc> fenetre;
    std::vector<std::unique_ptr<MotModifiableDicoPerso>> entrees;
    Receveur propositions;
    std::string erreur;
};

// The static is filled by the first call, which the benchmarks make before their timed loops, so
// loading the engine is not measured. The object is never deleted, hence the explicit teardown in
// main. A failure in the words or in the proposals makes both benchmarks skip, and a later failure
// replaces the text of an earlier one.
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
        DemarreDocumentsPersonnels(contexte);
        UniChaine erreur;
        // The cast gives null if the manager returns another kind of document, and the test on
        // dico below covers that as well as a missing manager.
        if (GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1))
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        std::ifstream liste("/usr/share/dict/french");
        if (!donnees->dico || !liste) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        donnees->fenetre = std::make_unique<FenetreBanc>(contexte);
        CtrlFenetreDicoPerso &ctrl = donnees->fenetre->Ctrl();
        ctrl.AppliqueEtatsItems();
        ctrl.MetsDocumentsSelectionnes({donnees->dico->DonneIdentifiant()}, false);
        donnees->fenetre->panneau = new PanneauEditionDicoPersoQt(donnees->fenetre.get());
        donnees->fenetre->resize(900, 900);
        donnees->fenetre->show();
        // Real words, each with its inferred forms and generic definition.
        std::string ligne;
        int n = 0;
        while (static_cast<int>(donnees->entrees.size()) < kNbEntrees && std::getline(liste, ligne)) {
            if (ligne.empty() || (++n % 7) != 0)
                continue;
            ctrl.AbandonneMotCourant();
            ctrl.AjouteNouveauMot();
            auto *mot = dynamic_cast<MotModifiableDicoPerso *>(ctrl.DonneMotCourant());
            if (mot == nullptr)
                break;
            // The entry kept is a copy owned by entrees, as the controller's own word is given up
            // at the next turn.
            auto copie = std::make_unique<MotModifiableDicoPerso>(*mot);
            copie->MetsFormeEtInfere(UniChaine(QString::fromUtf8(ligne)));
            // The word serves as its own definition, so the definition field also gets a new text
            // at each entry.
            copie->MetsDefinition(eLangue::Francais, UniChaine(QString::fromUtf8(ligne)));
            donnees->entrees.push_back(std::move(copie));
        }
        if (static_cast<int>(donnees->entrees.size()) < kNbEntrees)
            donnees->erreur = "too few words in /usr/share/dict/french";
        // Ten real proposals for a trigger being typed.
        donnees->fenetre->regle = new PanneauEditionDicoAlerteQt(donnees->fenetre.get());
        RechercheProposition requete;
        requete.texte = UniChaine(u"fichi");
        requete.langue = eLangue::Francais;
        requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue::Francais);
        // A plain pointer to a member of the undeleted Donnees, so it stays valid even for an
        // answer that comes after the wait has run out.
        requete.receveur = &donnees->propositions;
        // Held in a local variable so that the search object lives through the whole wait below.
        std::shared_ptr<RechercheALaFrappeAsync> const recherche = CreeRechercheALaFrappeAsync(*contexte, requete);
        // Waits for the answer however slow the build: processEvents returns
        // at once while nothing is posted yet.
        QElapsedTimer attente;
        attente.start();
        // Gives up after 60 seconds. The results are then still empty, and the check below turns
        // that into an error.
        while (!donnees->propositions.recu && attente.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        // BM_FrappeDeclencheur takes the first ten results without checking again, so it relies on
        // this test.
        if (donnees->propositions.resultats.size() < 10)
            donnees->erreur = "the search gave fewer than ten proposals";
        return donnees;
    }();
    return *d;
}

void BM_AfficheEntrees(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    CtrlFenetreDicoPerso &ctrl = d.fenetre->Ctrl();
    PanneauEditionDicoPersoQt &panneau = *d.fenetre->panneau;
    // The reference: a plain form of the same widgets, filled with the same texts.
    QWidget formulaire;
    // The layout belongs to the form, and addRow gives the form ownership of each field, so the
    // widgets made with new are freed when formulaire leaves scope.
    auto *disposition = new QFormLayout(&formulaire);
    auto *graphie = new QLineEdit;
    auto *analyse = new QCheckBox;
    auto *categorie = new QPushButton;
    auto *langue = new QPushButton;
    auto *definition = new QTextEdit;
    std::vector<QLineEdit *> formes;
    disposition->addRow(QStringLiteral("Mot"), graphie);
    disposition->addRow(QStringLiteral("Analyse"), analyse);
    disposition->addRow(QStringLiteral("Catégorie"), categorie);
    disposition->addRow(QStringLiteral("Langue"), langue);
    for (int i = 0; i < 6; ++i) {
        formes.push_back(new QLineEdit);
        disposition->addRow(QStringLiteral("Forme"), formes.back());
    }
    disposition->addRow(QStringLiteral("Définition"), definition);
    formulaire.resize(900, 900);
    formulaire.show();
    bancs::MesureAlternee<2> mesure;
    int montres = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &e : d.entrees) {
                    graphie->setText(QString(UniChaine(e->DonneForme())));
                    // Inverted at each entry because setChecked does nothing when the state is
                    // unchanged.
                    analyse->setChecked(!analyse->isChecked());
                    categorie->setText(QString(ctrl.DonneNomCateg(2, e->DonneCategorieMotReference())));
                    langue->setText(QStringLiteral("Français"));
                    std::size_t i = 0;
                    for (auto const &f : e->DonneMotMoteur().FormesFlechies())
                        if (i < formes.size())
                            formes[i++]->setText(QString(UniChaine(f.Forme())));
                    definition->setHtml(QString(UniChaine(e->DonneDefinition(eLangue::Francais))));
                    ++montres;
                }
            },
            [&] {
                for (auto const &e : d.entrees) {
                    // The controller takes ownership of the word, so each display needs a fresh
                    // copy, whose cost counts on the editor's side. The word must be set before
                    // AfficheMot, which is given the controller's current word.
                    ctrl.MetsMotCourant(std::make_unique<MotModifiableDicoPerso>(*e), false);
                    panneau.AfficheMot(ctrl.DonneMotCourant());
                    ++montres;
                }
            });
    }
    benchmark::DoNotOptimize(montres);
    // Guards against timing an editor that shows nothing: after the loop its word field must hold
    // the last entry. An empty erreur guarantees that entrees has a last element.
    if (panneau.isHidden() || panneau.DonneChampMot()->text() != QString(UniChaine(d.entrees.back()->DonneForme())))
        etat.SkipWithError("the editor did not show the entries");
    mesure.Ratio(etat, 1, "editeur_sur_formulaire");
    mesure.RatioDesMinimums(etat, 1, "editeur_sur_formulaire_min");
}
BENCHMARK(BM_AfficheEntrees)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_FrappeDeclencheur(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    PanneauEditionDicoAlerteQt &regle = *d.fenetre->regle;
    regle.show();
    EditeurTexteBrenmarique *champ = regle.DonneChamp(PanneauEditionDicoAlerteAbs::ChampDeclencheur);
    ListeChoixFlottante *liste = champ->PreteListeChoix();
    // The search may give more than ten results; cutting them here gives both sides the same
    // number of rows.
    MotsResultats dix(d.propositions.resultats.begin(), d.propositions.resultats.begin() + 10);
    QStringList mots;
    for (auto const &r : dix)
        mots << QString(r->motResultat->ChaineMot());
    // The reference: a completing field over the same ten words.
    QLineEdit reference;
    QStringListModel modele;
    // Locals are destroyed in reverse order, so the completer goes before the model and the field
    // it refers to.
    QCompleter completeur(&modele);
    reference.setCompleter(&completeur);
    reference.resize(300, 24);
    reference.show();
    bancs::MesureAlternee<2> mesure;
    int rangees = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                modele.setStringList(mots);
                // An empty prefix matches every row, so all ten words remain as completions.
                completeur.setCompletionPrefix(QString());
                completeur.complete();
                // repaint paints before it returns, whereas update would leave the painting to the
                // event loop, outside the timed code.
                completeur.popup()->repaint();
                rangees += completeur.completionCount();
            },
            [&] {
                // Delivers the stored answer straight to the field, so the search itself is not
                // part of the measure.
                champ->ChangePropositionsTerminay(d.propositions.requete, dix);
                liste->PreteListeChoix()->viewport()->repaint();
                rangees += liste->PreteListeChoix()->model()->rowCount();
            });
    }
    benchmark::DoNotOptimize(rangees);
    if (liste->PreteListeChoix()->model()->rowCount() < 10)
        etat.SkipWithError("the field did not show the proposals");
    mesure.Ratio(etat, 1, "champ_sur_completeur");
    mesure.RatioDesMinimums(etat, 1, "champ_sur_completeur_min");
    // The list belongs to the panel's field and outlives this function, so it has to be hidden by
    // hand.
    liste->CacheToi();
    completeur.popup()->hide();
}
BENCHMARK(BM_FrappeDeclencheur)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so the variable must be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("editeur_sur_formulaire: 200 words shown in the word editor over the same texts in a plain "
                    "form; target at most 2\n");
        std::printf("champ_sur_completeur: ten proposals shown in the trigger field's list over the same in a "
                    "completer's popup; target at most 2\n");
    });
    // Runs while the application object still exists, as the destruction of widgets requires. The
    // window goes first with its panels and controller, then the entries, and the document
    // managers last. After a failed setup fenetre may be null, and reset then does nothing.
    LesDonnees().fenetre.reset();
    LesDonnees().entrees.clear();
    DetruisGestionnairesDocuments();
    return code;
}
