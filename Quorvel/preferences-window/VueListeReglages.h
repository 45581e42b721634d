#pragma once

// The left column of the settings window: a narrow tree of the settings
// panels grouped by category, and under it the "Jeu de réglages" button that
// opens the settings-set menu. Choosing a panel asks the display context to
// show it, once the values edited on the current panel are valid; choosing a
// set-menu entry applies, saves, creates or deletes a settings set on the
// settings being edited, then tells the window to refresh its panels
// (SignalReglagesOntChanges).
//
// The list works on the window only through its display context; it owns its
// widgets and the menu, never the context or the nodes. GUI thread only.

#include <QFrame>
#include <QPersistentModelIndex>

#include "Quorvel/preferences/MenuJeuReglages.h"

class ContexteDAffichage;
class DTreeView;
class QItemSelection;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class Reglage;

class VueListeReglages : public QFrame {
    Q_OBJECT

public:
    // The role under which every item carries its node.
    static constexpr int kRoleReglage = Qt::UserRole + 1;

    VueListeReglages(ContexteDAffichage *contexte, QWidget *fenetre);
    ~VueListeReglages() override;

    // Takes a display context and rebuilds the tree.
    void MetsContexte(ContexteDAffichage *contexte);
    // Selects the panel of the node, or the panel shown before (null node),
    // or "Général".
    void SelectionnePanneau(Reglage *cible);

    // ---- For the window and the tests ----
    DTreeView *DonneVue() const { return vue; }
    QStandardItemModel *DonneModele() const { return modele; }
    QPushButton *DonneBoutonJeu() const { return boutonJeu; }
    MenuJeuReglages *DonneMenuJeux() const { return menuJeux; }
    QStandardItem *DonneElementParDefaut() const { return elementParDefaut; }
    // The node of the panel shown, or null.
    Reglage *DonneReglageCourant() const;
    int DonneTaillePoliceBase() const { return taillePoliceBase; }

    // Two nodes are the same setting when their titles agree, and, with
    // ancestors, their parents' and grandparents' titles too (the trees of two
    // copies of the settings hold different pointers).
    static bool SontEquivalents(Reglage const *a, Reglage const *b, bool avecAncetres);

signals:
    void SignalReglagesOntChanges(QWidget *fenetre);

public slots:
    void PriseAfficherPanneauSelectionnay(QItemSelection const &selectionne, QItemSelection const &deselectionne);
    void PriseJeuReglageSelectionnay(MenuJeuReglages::eActions action);
    void PriseMiseAJourMenuReglages();
    void PriseZoom(double facteur);

private:
    void ConstruisListe();
    QStandardItem *TrouveElement(Reglage const *cible) const;
    QStandardItem *TrouveDansReglagesApplication(Reglage const *cible);
    void SelectionneElement(QStandardItem *element);
    void EnregistreJeuSous();
    void SupprimeJeu();
    // Shows the error of a set file that could not be written, if any.
    void SignaleEchecEcriture();
    QWidget *DonneFenetre() const;

    QPersistentModelIndex indexCourant;
    DTreeView *vue = nullptr;
    QStandardItemModel *modele = nullptr;
    QPushButton *boutonJeu = nullptr;
    ContexteDAffichage *contexte = nullptr;
    double facteurZoom = 1;
    int taillePoliceBase = 0;
    QStandardItem *elementParDefaut = nullptr;
    MenuJeuReglages *menuJeux = nullptr;
    QObject *fenetre = nullptr;
};
