#pragma once

// One row of the standard details panel: a prism (filter) of the panel's
// tree. A row whose filter has children shows them as exclusive radio
// buttons with their counts or percentages, and, as the filter asks, a
// "Tous"/"Toutes" choice, a "Réglage…" button and a "%" toggle; its settings
// controls stand in a group of their own. Choosing a child makes it the
// corrector's prism, shows its own group and hides its siblings'; the choice
// is the controller's check state of the prism, written to the preferences.
//
// The row is no widget: it owns the widgets it builds. GUI thread only.

#include <memory>
#include <vector>

#include <QColor>
#include <QObject>
#include <QString>

class CtrlCorrecteur;
class Filtre;
class PanneauAvecControleIdentiques;
class PanneauDetailsStandard;
class QButtonGroup;
class QFrame;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

class LignePrisme : public QObject {
    Q_OBJECT

public:
    LignePrisme(PanneauDetailsStandard *panneau, Filtre const *filtre, LignePrisme *parent);
    ~LignePrisme() override;

    // ---- Building (the panel builds its root, then the tree) ----
    void CreeControlesReglages();
    void CreeLignesEnfants();
    void TermineConstruction();
    void RestaureSelection();

    // ---- Selection ----
    // The visible state only; nothing reaches the corrector.
    void MetsSelection(int index, bool coche, QWidget *source);
    // A click on a radio button: the selection, then the prism applied.
    void ChoisisLigne(int index, bool coche, QWidget *source);
    // The row's filter when nothing or "Tous" is chosen, else down the chosen
    // children.
    Filtre const *DonneFiltreSelectionne() const;

    // ---- Refresh ----
    void ActualiseChiffres();
    void ActualiseControlesReglages();

    // The indicator rules of a child's radio button for its highlight
    // colour (already adjusted): unchecked, then checked.
    static QString FeuilleIndicateur(QColor const &couleur);

    Filtre const *DonneFiltre() const { return filtre; }
    LignePrisme *DonneParent() const { return parent; }
    std::vector<std::unique_ptr<LignePrisme>> const &DonneEnfants() const { return enfants; }
    int DonneIndexSelectionne() const { return indexSelectionne; }
    bool DonnePourcentages() const { return pourcentages; }
    QGroupBox *DonneGroupeEnfants() const { return groupeEnfants; }
    QGroupBox *DonneGroupeReglages() const { return groupeReglages; }
    QWidget *DonneControlesReglages() const { return controlesReglages; }
    PanneauAvecControleIdentiques *DonneColonneChoix() const { return colonneChoix; }
    PanneauAvecControleIdentiques *DonneColonneChiffres() const { return colonneChiffres; }
    PanneauAvecControleIdentiques *DonneChoixTous() const { return choixTous; }
    PanneauAvecControleIdentiques *DonneChiffreTous() const { return chiffreTous; }
    QPushButton *DonneBoutonReglages() const { return boutonReglages; }
    QPushButton *DonneBoutonPourcentage() const { return boutonPourcentage; }

public slots:
    void PriseReglages();
    void PrisePourcent(bool coche);

private:
    void CreeGroupe();
    void AjouteEnfant(LignePrisme *enfant);
    void Selectionne();
    void Deselectionne();
    void DeselectionneTout();
    void MontreGroupes(bool montrer);
    int IndexBouton(QWidget *bouton) const;
    CtrlCorrecteur &Ctrl() const;

    QGroupBox *groupeEnfants = nullptr;
    QGroupBox *groupeReglages = nullptr;
    QWidget *controlesReglages = nullptr;
    PanneauAvecControleIdentiques *colonneChiffres = nullptr;
    PanneauAvecControleIdentiques *colonneChoix = nullptr;
    PanneauAvecControleIdentiques *chiffreTous = nullptr;
    PanneauAvecControleIdentiques *choixTous = nullptr;
    std::vector<std::unique_ptr<LignePrisme>> enfants;
    // The children with a radio button, in button order.
    std::vector<LignePrisme *> enfantsChoisissables;
    PanneauDetailsStandard *panneau;
    LignePrisme *parent;
    Filtre const *filtre;
    int indexSelectionne = -1;
    bool pourcentages = false;
    QVBoxLayout *layoutGroupe = nullptr;
    QGridLayout *grilleGroupe = nullptr;
    QFrame *cadreGroupe = nullptr;
    QPushButton *boutonReglages = nullptr;
    QPushButton *boutonPourcentage = nullptr;
    QButtonGroup *groupeBoutons = nullptr;
};
