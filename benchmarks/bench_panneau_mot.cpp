// Typing a 12-letter French verb ("démissionner") letter by letter into the
// spelling field of a new entry of the personal dictionaries window's word
// panel, on the real controller and the engine on the staged modules: each
// keystroke copies the entry, sets the form and infers, hands the copy to the
// controller, and refreshes the panel and its inflection fields. Beside it,
// in the same run, a QLineEdit with a QCompleter over 100,000 French words
// (the first of /usr/share/dict/french) takes the same keystrokes. The ratio
// panel/completer is printed after the runs (target: at most 1).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QStringList>
#include <QStringListModel>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"

namespace {

// Times the panel's work per keystroke without drawing its widgets: the window, the two lists, the
// word panel and its inflection fields are replaced by classes that keep plain values or do
// nothing, while the controller behind them is the real one. LesDonnees builds the engine, a new
// dictionary, the window and the panel on its first call, and the benchmark reuses them in each
// round. A round opens an empty entry, then types the verb into the completing field and into the
// panel. main releases the panel and the window before the document managers.
constexpr std::size_t kNbMots = 100000;
using Items = std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>;

class VueDicosBanc : public VueListeDicosAbs {
public:
    void Actualise(CstFenetreDicoPerso::eActionActualisationListe) override {}
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe, CstFenetreDicoPerso::ItemDicoPerso const &) override {}
    void SelectionneDocument(nbk::ChaineN const &) override {}
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &) override {}
    void EditeNomDocument(nbk::ChaineN const &) override {}
};

// Keeps the list last given to MetsItems and hands it back through DonneItems. Replacements,
// removals and additions are ignored, so the list can lag behind the controller's changes.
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

class FenetreBanc : public FenDicoPersoAbs {
public:
    // The controller must exist before MetsVues is called through it. It is given the addresses of
    // dicos and mots, which are already constructed when this body runs.
    explicit FenetreBanc(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
    {
        MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));
        ctrl->MetsVues(&dicos, &mots);
    }
    // ctrl is inherited, so left alone it would be destroyed after dicos and mots, whose addresses
    // it was given. Resetting it here makes it go first.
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

// The inflection fields as plain texts.
class FlexionBanc : public PanneauFlexionAbs {
public:
    using PanneauFlexionAbs::PanneauFlexionAbs;
    void MontreFlexion(uint8_t type, bool v) override { visibles[type] = v; }
    // The conversion to QString stays in the measured time, as a real field would need it; laying
    // out and painting the text do not.
    void MetsTexteFlexion(UniChaine const &texte, uint8_t type) override { textes[type] = QString(texte); }
    void MetsVisible(bool) override {}
    void DeconnecteSignaux() override {}
    void ConnecteSignaux() override {}
    std::map<uint8_t, bool> visibles;
    std::map<uint8_t, QString> textes;
};

// The word panel with plain values for its widgets.
class PanneauBanc : public PanneauEditionDicoPersoAbs {
public:
    using PanneauEditionDicoPersoAbs::PanneauEditionDicoPersoAbs;
    void MetsActif(bool) override {}
    void AfficheMessages(std::vector<DAlerteInfo> const &, unsigned char) override {}
    void Affiche() override {}
    void EffaceMessages() override {}
    bool AFocus() override { return true; }
    // No widget can take the focus here, so the spelling edit is started directly.
    void MetsFocusSurForme(UniChaine const &) override { DebuteEditionGraphie(); }
    void DonneFocus() override {}
    PanneauAlerteAbs *DonnePanneauAlerte() override { return nullptr; }
    ReceveurRechercheALaFrappe *DonneReceveurTraduction() override { return nullptr; }
    void AfficheResultatsTraduction(MotsResultats const &) override {}
    void MontreTraductions() override {}
    void AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &) override {}
    void CacheTraductions() override {}
    void SelectionneTraduction(InterfaceRovavo_MotResultat const &) override {}
    void VideTraductions() override {}
    void MetsCaseAnalyse(bool) override {}
    void AfficheDefinition(MotModifiableDicoPerso const &mot) override
    {
        definition = QString(UniChaine(mot.DonneDefinition(eLangue::Francais)));
    }
    // Holds the last spelling displayed, which the benchmark compares with the whole verb after
    // its rounds.
    void AfficheGraphie(MotModifiableDicoPerso const &mot) override { graphie = QString(UniChaine(mot.DonneForme())); }
    void AfficheLangues(MotModifiableDicoPerso const &) override {}
    void EffaceZoneMessages() override {}
    void CacheEditeurDefinition(bool) override {}
    void DeconnecteSignaux() override {}
    void RemplisMenuCategories(MotModifiableDicoPerso const &) override {}
    void ConnecteSignaux() override {}
    void AfficheCategorie(MotModifiableDicoPerso const &) override {}
    // Looks up with find, not with the index operator: the latter would insert a null panel for an
    // unknown kind, and PreparePanneauxFlexion would then take that kind as already made.
    PanneauFlexionAbs *DonnePanneauFlexion(uint8_t sorte) override
    {
        auto const it = flexions.find(sorte);
        return it != flexions.end() ? it->second.get() : nullptr;
    }
    // Makes an inflection panel the first time a word of its kind is shown and keeps it, so later
    // keystrokes of that kind do not pay for it again. The result lists the kinds met so far, in
    // ascending order, not just the current word's: after kinds 3 then 1 it is 1, 3.
    std::vector<uint8_t> PreparePanneauxFlexion(MotModifiableDicoPerso const &mot) override
    {
        uint8_t const sorte = mot.DonneMotMoteur().PanneauFlexions();
        if (flexions.find(sorte) == flexions.end())
            flexions[sorte] = std::make_unique<FlexionBanc>(this, sorte);
        std::vector<uint8_t> sortes;
        for (auto const &[s, p] : flexions)
            sortes.push_back(s);
        return sortes;
    }
    void MasquePanneau() override {}
    QString graphie;
    QString definition;
    std::map<uint8_t, std::unique_ptr<FlexionBanc>> flexions;
};

// An empty erreur means that all the pointers are set; otherwise some may be null, and callers
// must test it first. The panel is built on a raw pointer to the window, so it has to be released
// before it.
struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::unique_ptr<FenetreBanc> fenetre;
    std::unique_ptr<PanneauBanc> panneau;
    QStringList lexique;
    std::string erreur;
};

// The static pointer is filled once and never deleted, so no destructor runs at process exit,
// after the QApplication is gone. main resets the window and the panel by hand for that reason.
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
        GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1);
        UniChaine erreur;
        // The pointer stays null if there is no manager, if creation fails or if the document is
        // not a word dictionary; the test below catches all three.
        if (dicos != nullptr)
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        std::ifstream liste("/usr/share/dict/french");
        if (!donnees->dico || !liste) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        std::string ligne;
        // The size is tested before reading, so reading stops at kNbMots. Empty lines are not
        // counted, and a shorter file simply gives a smaller list.
        while (static_cast<std::size_t>(donnees->lexique.size()) < kNbMots && std::getline(liste, ligne))
            if (!ligne.empty())
                donnees->lexique << QString::fromUtf8(ligne);
        donnees->fenetre = std::make_unique<FenetreBanc>(contexte);
        donnees->fenetre->Ctrl().AppliqueEtatsItems();
        donnees->fenetre->Ctrl().MetsDocumentsSelectionnes({donnees->dico->DonneIdentifiant()}, false);
        donnees->panneau = std::make_unique<PanneauBanc>(donnees->fenetre.get());
        // The first word inferred builds the lexicon's index of endings, once
        // per process: a word typed before the runs keeps it out of them.
        CtrlFenetreDicoPerso &ctrl = donnees->fenetre->Ctrl();
        ctrl.AjouteNouveauMot();
        donnees->panneau->AfficheMot(ctrl.DonneMotCourant());
        donnees->panneau->DebuteEditionGraphie();
        donnees->panneau->TraiteGraphieModifiee(UniChaine(u"chanter"));
        // Drops the warm-up word, so that it is not the current entry when the rounds begin.
        ctrl.AbandonneMotCourant();
        return donnees;
    }();
    return *d;
}

// With é as a single UTF-16 unit the size is 12, so left(n) cuts between letters.
QString const kVerbe = QStringLiteral("démissionner");

void BM_FrappeGraphie(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    CtrlFenetreDicoPerso &ctrl = d.fenetre->Ctrl();
    QLineEdit champ;
    // One model serves all the rounds; the completers made on it do not own it.
    QStringListModel modele(d.lexique);
    bancs::MesureAlternee<2> mesure;
    int complets = 0;
    for (auto _ : etat) {
        // A fresh empty entry, not measured; and a fresh completer on the
        // same words, since a completer keeps the matches of the prefixes it
        // was given and would answer the same word typed again from them.
        ctrl.AbandonneMotCourant();
        ctrl.AjouteNouveauMot();
        d.panneau->AfficheMot(ctrl.DonneMotCourant());
        d.panneau->DebuteEditionGraphie();
        // The previous round's completer was a local and is already destroyed. Clearing the field
        // without one keeps this step free of any matching.
        champ.setCompleter(nullptr);
        champ.clear();
        QCompleter completeur(&modele);
        completeur.setCaseSensitivity(Qt::CaseInsensitive);
        champ.setCompleter(&completeur);
        // The order of the two functions sets their indexes: 0 is the completing field, the
        // reference, and 1 is the panel.
        mesure.Tour(
            [&] {
                // n = 1 gives "d", n = 2 "dé", and n = 12 the whole verb.
                for (int n = 1; n <= kVerbe.size(); ++n) {
                    QString const t = kVerbe.left(n);
                    champ.setText(t);
                    // Setting the text from code does not start a completion as a key press does,
                    // so the prefix is passed by hand.
                    completeur.setCompletionPrefix(t);
                    // Asking for the count makes the completer find all the matches instead of
                    // stopping at the first few.
                    complets += completeur.completionCount();
                }
            },
            [&] {
                for (int n = 1; n <= kVerbe.size(); ++n)
                    d.panneau->TraiteGraphieModifiee(UniChaine(kVerbe.left(n)));
            });
    }
    champ.setCompleter(nullptr);
    benchmark::DoNotOptimize(complets);
    // If the panel had stopped following the controller, the times would measure too little work,
    // so the run is reported as an error.
    if (d.panneau->graphie != kVerbe)
        etat.SkipWithError("the panel did not follow the keystrokes");
    // 1 is the panel's index, taken over the completer at 0.
    mesure.Ratio(etat, 1, "panneau_sur_completeur");
    mesure.RatioDesMinimums(etat, 1, "panneau_sur_completeur_min");
}
// The count is fixed: 20 rounds of 12 keystrokes make 240 on each side.
BENCHMARK(BM_FrappeGraphie)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, whose constructor chooses the platform plugin. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("panneau_sur_completeur: 12 keystrokes in the panel over the same in a completing field; "
                    "target at most 1\n");
    });
    // Panel first, then the window it points to, and both while the application and the managers
    // still exist. After a failed setup the two are null and the resets do nothing. If no
    // benchmark has run, this call builds the data itself.
    LesDonnees().panneau.reset();
    LesDonnees().fenetre.reset();
    DetruisGestionnairesDocuments();
    return code;
}
