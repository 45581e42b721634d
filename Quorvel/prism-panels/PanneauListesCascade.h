#pragma once

// The panel of an inspection prism ("Catégories", "Groupes", "Fonctions",
// "Conjugaison"): a cascade of drop-down lists, one line per container prism
// of the prism's sub-tree, each entry with the count of its prism and, where
// the prism asks for it, a "Tous" entry with their sum. The prism chosen at
// the deepest shown line is the one the text underlines; the choices are the
// controller's check states, written to the preferences at each choice, so
// that they come back at the next start.
//
// GUI thread only.

#include <QFrame>
#include <QList>
#include <QVariant>

#include <vector>

#include "Quorvel/prism-panels/PanneauParent.h"

class ContextePerso;
class CtrlCorrecteur;
class DComboBox;
class Filtre;
class IZonePanneaux;

class LigneInspection : public QFrame {
    Q_OBJECT

public:
    // The roles of an entry: its prism, and true for the "Tous" entry.
    static constexpr int kRolePrisme = Qt::UserRole;
    static constexpr int kRoleTous = Qt::UserRole + 1;
    static constexpr int kMaxEntreesVisibles = 20;

    LigneInspection(Filtre const *prisme, CtrlCorrecteur &ctrl, QWidget *parent);

    // An entry's prism as its data holds it; null for none.
    static QVariant DonneeDe(Filtre const *prisme);
    static Filtre const *PrismeDe(QVariant const &donnee);

    void AjouteElementFiltre(Filtre const *enfant);
    // The line's own prism for "Tous", else the current entry's prism.
    Filtre const *DonneFiltreChoisi() const;
    // Down the sub-lines whose prism is chosen, the last chosen prism.
    Filtre const *DonneFiltreLePlusProfond() const;
    // A line below the top one shows only while its parent line has its
    // prism as current entry.
    void ActualiseVisibilite(Filtre const *choixParent);
    // The entries' texts with the controller's counts, sub-lines included.
    void ActualiseTextes(ContextePerso const *contexte);

    Filtre const *DonnePrisme() const { return prisme; }
    DComboBox *DonneListe() const { return liste; }
    QList<LigneInspection *> const &DonneSousLignes() const { return sousLignes; }
    void AjouteSousLigne(LigneInspection *ligne) { sousLignes.append(ligne); }

signals:
    void SignalChoixFiltre(Filtre const *filtre);

private:
    QList<LigneInspection *> sousLignes;
    Filtre const *prisme;
    DComboBox *liste;
    CtrlCorrecteur &ctrl;
};

class PanneauInspection : public PanneauParent {
    Q_OBJECT

public:
    PanneauInspection(CtrlCorrecteur &ctrl, Filtre const *prisme, QWidget *parent);
    ~PanneauInspection() override;

    // Whether the prism gets this panel: an inspection prism of the second
    // level with a secondary panel, the free search excepted.
    static bool EstPrismeInspection(Filtre const *prisme);
    // The second-level prism a prism lies under (itself at that level).
    static Filtre const *DonneFiltreDeuxiemeNiveau(Filtre const *prisme);
    // The children of a prism that a line lists, in order.
    static std::vector<Filtre const *> DonneEnfants(Filtre const *prisme);

    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    void Reconstruis() override;

    Filtre const *DonnePrisme() const { return prisme; }
    LigneInspection *DonneLigneHaut() const { return ligneHaut; }
    QList<LigneInspection *> const &DonneLignes() const { return lignes; }

public slots:
    void PriseChoixFiltre(Filtre const *filtre);

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    void CreeLignes(Filtre const *f, LigneInspection *parent);
    IZonePanneaux *Zone() const;

    Filtre const *prisme;
    LigneInspection *ligneHaut = nullptr;
    QList<LigneInspection *> lignes;
};
