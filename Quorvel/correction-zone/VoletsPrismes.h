#pragma once

// The panes of a correction zone: which prism a pane click, a key or a
// favourite makes current, the neighbour panes, the favourite flags, the
// rephrasing mode of the panes list and the questions the corrector window
// asks about prisms. The zone owns one and calls it; what it changes in the
// zone's own widgets (panels, buttons, title) it reports back, so that this
// class knows only the controller, the models, the panes list and the window
// interface.
//
// GUI thread only.

#include <functional>
#include <map>

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

class CtrlCorrecteur;
class DArbrePrismeModele;
class EntreePrisme;
class Filtre;
class IFenCorrecteur;
class QAbstractItemView;
class QMimeData;
class QStandardItem;
class QWidget;

class VoletsPrismes : public QObject {
    Q_OBJECT

public:
    // The panels of the prisms that have one, made by the prism panels once
    // they are installed; until then every prism shows the detections list.
    using FabriquePanneau = std::function<QWidget *(Filtre const *prisme, CtrlCorrecteur &ctrl, QWidget *parent)>;
    static void InstalleFabriquePanneaux(FabriquePanneau fabrique);

    // The standard panes of each mode, by prism identifier, in order.
    static QStringList const &IdentifiantsVoletsCorrection();
    static QStringList const &IdentifiantsVoletsReformulation();

    VoletsPrismes(CtrlCorrecteur &ctrl, DArbrePrismeModele &arbre, DArbrePrismeModele &volets,
                  DArbrePrismeModele &voletsReformulation, QObject *parent = nullptr);
    ~VoletsPrismes() override;

    // The window interface the choices go through (null: none).
    void MetsFenetre(IFenCorrecteur *nouvelle) { fenetre = nouvelle; }
    // The list that shows the panes (null: none); it shows the standard panes.
    void MetsListeVolets(QAbstractItemView *liste);
    // The parent of the panels made on first use.
    void MetsParentPanneaux(QWidget *parent) { parentPanneaux = parent; }

    // ---- The models ----
    // The prism tree model made again from the tree: every prism under the
    // root; first-level prisms neither selectable nor enabled, the others
    // selectable only when the controller offers them. Each node keeps its
    // item's index. The current items are forgotten.
    void RemplisArbre(EntreePrisme &racine);
    // A panes model made again: the prisms of the identifiers that exist in
    // the tree and that the panes offer, in order.
    void RemplisVolets(DArbrePrismeModele &modele, EntreePrisme &racine, QStringList const &identifiants);

    // ---- Taking a pane from the user ----
    // The node of the pane under a point of the list's viewport: the clicked
    // row's own node in the model the list shows; null outside the rows.
    static EntreePrisme *EntreeSousPoint(QAbstractItemView const &liste, QPoint positionViewport);
    // The nodes a drop on the panes list carries: only drag data made in this
    // process by the prisms tree, each node found again by its identifier in
    // the current tree. Empty (the drop refused) for anything else, or when a
    // node is gone.
    static QList<EntreePrisme *> EntreesDuDepot(QMimeData const *donnees, EntreePrisme *racine);
    // A left-button release on the list's viewport: the pane under it becomes
    // the current pane; when selectable its prism is activated with the keys
    // held and checked in the controller. False when no pane is there.
    bool TraiteClicVolet(QAbstractItemView const &liste, QPoint positionViewport, Qt::KeyboardModifiers touches);
    // The selection of the prism tree moved to the index.
    void PriseArbreSelectionAChange(QModelIndex const &index);

    // What an activation leaves to the zone's own widgets.
    struct Activation {
        bool faite = false;
        // The prism the controller was told first, and the one compared with
        // its main prism afterwards.
        Filtre const *prismeDit = nullptr;
        Filtre const *prismeCompare = nullptr;
        QWidget *panneau = nullptr;
        // The detections panel must be shown if the window hides it.
        bool montrerPanneauDetections = false;
        // The identifier the title label carries: the chosen prism's main prism.
        QString identifiantPrincipal;
    };
    Activation ActivePrisme(Filtre const *prisme, bool alt, bool controle, bool majuscule, bool meta);
    Activation ActivePrismeDuVoletCourant(bool alt, bool controle, bool majuscule, bool meta);
    // The favourites bar's choice (nothing for an unknown identifier).
    void ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton);

    // ---- The current pane and its neighbours ----
    QStandardItem *DonneItemVoletCourant() const;
    Filtre const *DonnePrismeItemCourant() const;
    QStandardItem *ItemCourant() const { return itemCourant; }
    void MetsItemCourant(QStandardItem *item) { itemCourant = item; }
    QStandardItem *DonneVoletVoisin(QStandardItem const *depuis, bool suivant) const;
    bool AVoletVoisin(bool suivant) const;
    void SelectionneVoletVoisin(bool suivant);

    // The prism's panel, made on first use and kept; null for a prism without.
    QWidget *DonnePanneauPrisme(Filtre const *prisme);

    // ---- Favourites ----
    void ActualiseFavoris(EntreePrisme const *entree);
    void ActualiseFavorisCourant(bool duPrismeCourant);
    bool PeutAjouterFavori() const { return peutAjouterFavori; }
    bool PeutRetirerFavori() const { return peutRetirerFavori; }
    // The standard panes of the current mode that the panes offer become favourites.
    void RetablisVoletsStandards();
    bool FavorisDifferentsDesStandards() const;

    // ---- Rephrasing mode ----
    // The rephrasing prism of rank i becomes current and the list shows the
    // rephrasing panes; nothing while the mode is on or for an unknown rank.
    void EntreEnModeReformulation(int i);
    // Back to the prism shown before (or the default one) and the standard panes.
    void QuitteModeReformulation();
    bool EstModeReformulation() const { return modeReformulation; }

    // ---- Questions ----
    bool PrismeEstPropose(Filtre const *prisme) const;
    bool EstModeRechercheLibre() const;
    static bool EstPrismeStatistiqueOuInspection(Filtre const *prisme);
    // Whether the window's prisms menu lists the leaf prism.
    static bool EstPrismeDeMenu(Filtre const *prisme);

signals:
    void SignalAjusterFavoris();
    void SignalPrismeSelectionnay(QString identifiant, bool selection, bool parBouton);
    void SignalActualiseBarreFavoris(bool rechargerFavoris);
    void SignalSelectionNouveauPrisme();

private:
    EntreePrisme *EntreeDeLItem(QStandardItem const *item) const;
    bool EstDuControleurReformulation() const;

    CtrlCorrecteur &ctrl;
    DArbrePrismeModele &arbre;
    DArbrePrismeModele &volets;
    DArbrePrismeModele &voletsReformulation;
    IFenCorrecteur *fenetre = nullptr;
    QAbstractItemView *listeVolets = nullptr;
    QWidget *parentPanneaux = nullptr;

    QStandardItem *itemCourant = nullptr;
    QStandardItem *itemSauveReformulation = nullptr;
    Filtre const *prismeAvantReformulation = nullptr;
    bool modeReformulation = false;
    bool peutAjouterFavori = false;
    bool peutRetirerFavori = false;
    std::map<Filtre const *, QWidget *> panneaux;
};
