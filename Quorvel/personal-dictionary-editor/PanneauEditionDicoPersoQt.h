#pragma once

// The panel of a word of a personal dictionary, as the user sees it: its
// spelling, language, category and use in the analysis on top, then its
// attributes, the box of its inflected forms, its definition and its
// translations; the notice banner says what is wrong with it. The panel's
// logic (PanneauEditionDicoPersoAbs) decides what to show and turns every
// gesture here into a new version of the word; this half owns the widgets and
// routes each of their signals to that logic, disconnected while the logic
// fills them. PanneauEditionVide stands in while no entry is selected. GUI
// thread only.

#include <map>
#include <memory>
#include <vector>

#include <QFrame>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "libcorekit/strings/UniChaine.h"

class DCheckBox;
class DEditeurAvecFormattageWYSIWYG;
class InterfaceUtilisantListeChoixFlottante;
class PanneauAlerte;
class PanneauFlexionAbsQt;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class SousPanneauAttributsQt;
class WidgetTraduction;

class PanneauEditionDicoPersoQt : public QFrame, public PanneauEditionDicoPersoAbs {
    Q_OBJECT

public:
    static constexpr int kMaxDefinition = 10000;

    // The window is the parent and the host.
    explicit PanneauEditionDicoPersoQt(FenDicoPersoAbs *fenetre);
    ~PanneauEditionDicoPersoQt() override;

    // ---- PanneauEditionAbs ----
    void MetsActif(bool actif) override { setEnabled(actif); }
    void AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat) override;
    void Affiche() override;
    void EffaceMessages() override;
    bool AFocus() override;
    void MetsFocusSurForme(UniChaine const &texte) override;
    void FermeListesFlottantes() override;
    void DonneFocus() override;
    PanneauAlerteAbs *DonnePanneauAlerte() override;

    // ---- PanneauEditionDicoPersoAbs ----
    ReceveurRechercheALaFrappe *DonneReceveurTraduction() override;
    void AfficheResultatsTraduction(MotsResultats const &candidats) override;
    void MontreTraductions() override;
    void AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &traduction) override;
    void CacheTraductions() override;
    void SelectionneTraduction(InterfaceRovavo_MotResultat const &traduction) override;
    void VideTraductions() override;
    void MetsCaseAnalyse(bool coche) override;
    void AfficheDefinition(MotModifiableDicoPerso const &mot) override;
    void AfficheGraphie(MotModifiableDicoPerso const &mot) override;
    void AfficheLangues(MotModifiableDicoPerso const &mot) override;
    void EffaceZoneMessages() override { EffaceMessages(); }
    void CacheEditeurDefinition(bool cache) override;
    void DeconnecteSignaux() override;
    void RemplisMenuCategories(MotModifiableDicoPerso const &mot) override;
    void ConnecteSignaux() override;
    void AfficheCategorie(MotModifiableDicoPerso const &mot) override;
    PanneauFlexionAbs *DonnePanneauFlexion(uint8_t sorte) override;
    std::vector<uint8_t> PreparePanneauxFlexion(MotModifiableDicoPerso const &mot) override;
    void MasquePanneau() override;

    // The box of an inflection kind: the cached one, a new one for a French,
    // English or bilingual word, null for the kind without inflection or
    // another language.
    PanneauFlexionAbsQt *DonneOuCreePanneauFlexion(unsigned int langues, uint8_t sorte);

    // The language-menu rule: one checkable action per language of the
    // personal dictionaries (6 only avecBilingue). Gives 1 or 2 for the two
    // reasons to hide the button, 0 for none.
    int RemplisMenuLangues(QPushButton *bouton, bool avecBilingue);

    // ---- The widgets, for the window and the tests ----
    QLineEdit *DonneChampMot() const { return champMot; }
    DCheckBox *DonneCaseAnalyse() const { return caseAnalyse; }
    QPushButton *DonneBoutonCategorie() const { return boutonCategorie; }
    QPushButton *DonneBoutonLangue() const { return boutonLangue; }
    QPushButton *DonneBoutonLangueDefinition() const { return boutonLangueDefinition; }
    DEditeurAvecFormattageWYSIWYG *DonneEditeurDefinition() const { return editeurDefinition; }
    PanneauAlerte *DonneBanniere() const { return banniere; }
    QLabel *DonneTitre() const { return titre; }
    WidgetTraduction *DonneListeTraductions() const { return traductions; }
    QWidget *DonneCadreTraductions() const { return cadreTraductions; }
    SousPanneauAttributsQt *DonneSousPanneauAttributs() const { return attributs; }
    QFrame *DonneCadreActivable() const { return cadreActivable; }
    std::map<uint8_t, PanneauFlexionAbsQt *> const &DonnePanneauxFlexion() const { return flexions; }

private slots:
    void PriseEditionGraphieCommencay();
    void PriseEditionGraphieTerminay();
    void PriseEditionTerminay();
    void PriseGraphieChangay(QString const &chaine);
    void PriseCaseCochay(bool valeur);
    void PriseDefinitionModifiay();
    void PriseLangueChangayAvecMenu(bool coche);
    void PriseLangueDefinitionChangayAvecMenu(bool coche);
    void PriseCategChangayAvecMenu(bool coche);

private:
    static void MontreChoix(QPushButton *bouton, unsigned int valeur);

    std::unique_ptr<InterfaceUtilisantListeChoixFlottante> interfaceListes;
    QLineEdit *champMot = nullptr;
    DCheckBox *caseAnalyse = nullptr;
    QPushButton *boutonCategorie = nullptr;
    QPushButton *boutonLangue = nullptr;
    QPushButton *boutonLangueDefinition = nullptr;
    DEditeurAvecFormattageWYSIWYG *editeurDefinition = nullptr;
    PanneauAlerte *banniere = nullptr;
    QFrame *cadreActivable = nullptr;
    QVBoxLayout *layoutActivable = nullptr;
    QFrame *contenu = nullptr;
    QLabel *titre = nullptr;
    QWidget *cadreTraductions = nullptr;
    WidgetTraduction *traductions = nullptr;
    SousPanneauAttributsQt *attributs = nullptr;
    std::map<uint8_t, PanneauFlexionAbsQt *> flexions;
    bool boutonLangueCache = false;
    unsigned int languesMenuCategories = 0;
    // The definition editor's text as last given to it or reported by it.
    UniChaine texteDefinition;
    bool texteDefinitionConnu = false;
};

// No entry selected: an empty frame.
class PanneauEditionVide : public QFrame, public PanneauEditionAbs {
    Q_OBJECT

public:
    PanneauEditionVide(ContextePerso *contexte, QWidget *fenetre);

    void MetsActif(bool) override {}
    void AfficheMot(MotModifiable *) override {}
    void AfficheMessages(std::vector<DAlerteInfo> const &, unsigned char) override {}
    void Affiche() override { show(); }
    void EffaceMessages() override {}
    void Cache() override { hide(); }
    bool AFocus() override;
    void MetsFocusSurForme(UniChaine const &) override {}
    void FermeListesFlottantes() override {}
    void DonneFocus() override {}
    PanneauAlerteAbs *DonnePanneauAlerte() override { return nullptr; }

private:
    QWidget *fenetre;
};
