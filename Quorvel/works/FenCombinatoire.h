#pragma once

// The view in which the dictionaries window shows the combinations work: the
// headword's co-occurrences as a tree (senses, groups, combinations and the
// longer combinations under them) with a strength bar, a translation and,
// while crossing with a second word, a comparison column; a filter bar under
// the tree (text without regard to accents or case, polarity and strength
// lists, crossing mode); and beside it a pane with the selected combination's
// quotations or its collocate's definitions. A double click makes the
// collocate the headword; a dragged row carries its text.
//
// The rows keep the engine's combinations: they are read only while the
// controller's results are of the generation the tree was filled from, and
// the tree is filled again first otherwise. Rows are built apart from the
// model and put in at once, so the proxy never sees a half-built tree.
//
// The view never owns the window or the controller. GUI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>

#include "Quorvel/dictionaries/CtrlCombinatoire.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libguikit/views/DTreeView.h"

class BarreDeFiltre;
class DAfficheurDefsOuLocs;
class DAfficheurHtmlAbstraitPourQuorvel;
class DControleBoutonsExclusifs;
class DFiltreProxyCombi;
class DLabelElision;
class DMiniSplitter;
class FenCombinatoire;
class FenBibliotheque;
class QItemSelection;
class QStackedWidget;

Q_DECLARE_METATYPE(CombiAffichee *)

namespace roles_combi {
// The row kind is the shared result-list role (257).
inline constexpr int kRoleCombi = Qt::UserRole + 2;          // 258
inline constexpr int kRoleForce = Qt::UserRole + 4;          // 260
inline constexpr int kRoleForceAutreMot = Qt::UserRole + 5;  // 261
inline constexpr int kRoleDevoile = Qt::UserRole + 7;        // 263
inline constexpr int kRoleDonneesChargees = Qt::UserRole + 8; // 264
inline constexpr int kRoleNumeroItem = Qt::UserRole + 9;     // 265
inline constexpr int kRoleTraduction = Qt::UserRole + 10;    // 266
inline constexpr int kRoleTexteHtml = Qt::UserRole + 11;     // 267
inline constexpr int kRoleTexte = Qt::UserRole + 12;         // 268
inline constexpr int kRoleTitre = Qt::UserRole + 13;         // 269
inline constexpr int kRoleComplement = Qt::UserRole + 19;    // 275
inline constexpr int kRoleAExemplesTraduction = Qt::UserRole + 20; // 276
inline constexpr int kRoleEstEntree = Qt::UserRole + 22;     // 278
inline constexpr int kRoleNbResultats = Qt::UserRole + 16;   // 272
inline constexpr int kRoleCleTri = Qt::UserRole + 21;        // 277

enum TypeItemCombi : int {
    eItemGroupe = 1,
    eItemSens = 2,
    eItemCombi = 3,
    eItemCombiAvecSousCombis = 4,
    eItemForce = 5,
    eItemPlus = 6,
    eItemTraduction = 7,
    eItemExemplesTraduction = 8,
    eItemComparaison = 9,
    eItemAucunResultat = 10,
};

inline constexpr int kNbColonnes = 5;
// The first rows of a list shown before its "more" row.
inline constexpr int kLimiteListe = 5;
} // namespace roles_combi

// The source model: what a drag carries is the shared rule of the result
// lists (the first cell text, as text and HTML).
class DStandardItemModelCombi : public QStandardItemModel {
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(QModelIndexList const &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // The controller that orders the rows, and the generation of its results
    // the rows were made from (rows of another generation are not compared).
    void MetsCtrl(CtrlCombinatoire *c, uint64_t g)
    {
        ctrl = c;
        generation = g;
    }
    // The order the proxy sorts in: the "more" rows stay last either way.
    void MetsOrdreTri(Qt::SortOrder o) { ordre = o; }
    Qt::SortOrder DonneOrdreTri() const { return ordre; }
    CtrlCombinatoire *DonneCtrlValide() const
    {
        return ctrl && ctrl->DonneGenerationResultats() == generation ? ctrl : nullptr;
    }

private:
    CtrlCombinatoire *ctrl = nullptr;
    uint64_t generation = 0;
    Qt::SortOrder ordre = Qt::AscendingOrder;
};

class DStandardItemCombi : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    bool operator<(QStandardItem const &autre) const override;
    QStandardItem *clone() const override { return new DStandardItemCombi(*this); }
};

// The tree: it reports a press on a row, and draws the dragged cell as the
// drag's image at the screen's pixel ratio.
class CombiTreeView : public DTreeView {
    Q_OBJECT
public:
    using DTreeView::DTreeView;
    QPixmap DonneImageGlisser(QModelIndex const &index, qreal ratio) const;

signals:
    void SignalSelection(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void startDrag(Qt::DropActions actions) override;
};

// Draws every cell of the tree: the strength bars (the headword's, and the
// crossing word's under it) clamped to the cell, the current cell's
// highlight, the texts as HTML through one eliding label, the arrow of a
// combination that is an entry of the dictionary (a click on it opens the
// entry), the chevron of translations that have examples, and the notice
// row's settings button.
class ListeCombiDeleguay : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListeCombiDeleguay(DTreeView *vue, FenCombinatoire *fenetre = nullptr);
    ~ListeCombiDeleguay() override;
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;
    // The full text of a cell too narrow for it; none for a text that fits.
    bool helpEvent(QHelpEvent *evenement, QAbstractItemView *vue, QStyleOptionViewItem const &option,
                   QModelIndex const &index) override;
    // The bar's width in a cell of that width, for a strength (NaN and values
    // outside 0–1 clamped).
    static int LargeurBarre(double force, int largeur);
    // The entry arrow's square in a cell, relative to the cell, for a text of
    // that width: after the text, or at the cell's right end when the text
    // fills it. Empty for a cell too low to hold one.
    static QRect RectangleFleche(QRect const &cellule, int largeurTexte);
    // The rich text of a cell: its text, then its marks (in capitals, after
    // an en dash) in the small size.
    static QString TexteRiche(QString texte, QString const &complement, int taille);
    // The label as the last painted cell left it, for the tests.
    DLabelElision *DonneEtiquette() const { return etiquette.get(); }
    static constexpr int kEspaceBouton = 7;

signals:
    // A release of the left button on a combination's entry arrow.
    void SignalBoutonLocutionAppuyay(QModelIndex index);

private:
    // The label laid out for the cell, as painted; true when it elided.
    bool PrepareEtiquette(QStyleOptionViewItem const &option, QModelIndex const &index, bool courante) const;
    bool EstCouranteCellule(QStyleOptionViewItem const &option, QModelIndex const &index) const;
    int LargeurTexte(QModelIndex const &index) const;

    std::unique_ptr<DLabelElision> etiquette;
    std::unique_ptr<QPushButton> boutonReglages;
    DTreeView *vue;
    FenCombinatoire *fenetre;
};

class FenCombinatoire : public OuvrageAbstrait, public ReceveurRechercheALaFrappe {
    Q_OBJECT
public:
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/Cooccurrences/positionSeparateur";
    static constexpr int kDelaiFiltre = 200;
    // The search field's modes: the combinations' texts, or crossing.
    static constexpr int kModeCombinaisons = 1;
    static constexpr int kModeCroisement = 3;

    explicit FenCombinatoire(FenBibliotheque *bibliotheque);
    ~FenCombinatoire() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *) override {}
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void QuitteAffichage() override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    UniChaine DonneSelection() override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche type) override;
    void NettoieRecherche() override {}
    void MetsFocus(Qt::FocusReason raison) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

    // ---- Search-as-you-type receiver (the crossing field's propositions) ----
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    // ---- For the window and the tests ----
    CombiTreeView *DonneVue() const { return vue; }
    DStandardItemModelCombi *DonneModele() const { return modele; }
    DFiltreProxyCombi *DonneProxy() const { return proxy; }
    BarreDeFiltre *DonneBarreFiltre() const { return barreFiltre; }
    DMiniSplitter *DonneSeparateur() const { return separateur; }
    QWidget *DonnePanneauSecondaire() const { return panneauSecondaire; }
    QStackedWidget *DonnePileSecondaire() const { return pileSecondaire; }
    DControleBoutonsExclusifs *DonneBoutonsSecondaires() const { return boutonsSecondaires; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurExemples() const { return afficheurExemples; }
    DAfficheurDefsOuLocs *DonneAfficheurDefinitions() const { return afficheurDefinitions; }
    CtrlCombinatoire *DonneCtrl() const { return ctrl; }
    // The zone that last had the focus: the tree or a pane's page.
    QWidget *DonneDerniereZoneActive() const { return derniereZoneActive; }
    bool TraductionsAffichees() const;
    FiltreCombi const &DonneFiltre() const { return filtre; }
    int DonneModeChamp() const;
    QTimer *DonneMinuterieFiltre() { return &minuterieFiltre; }
    MotsResultats const &DonnePropositions() const { return propositions; }
    // The number of combinations the filter keeps (shown in the bar).
    int DonneNbAcceptees() const { return nbAcceptees; }
    // The pages the side pane shows last, as XML.
    UniChaine const &DonneContenuExemples() const { return contenuExemples; }
    UniChaine const &DonneContenuDefinitions() const { return contenuDefinitions; }
    uint64_t DonneGenerationArbre() const { return generationArbre; }
    // The column of the current cell: 0 the combination, 2 its translation,
    // 4 its counterpart; the arrows move it among the shown ones.
    int DonneColonneCourante() const { return colonneCourante; }
    ListeCombiDeleguay *DonneDelegue() const { return delegue; }
    // The texts a user reads in the tree, in display order (headings with
    // their counts, then rows), for the tests and the printer.
    QStringList DonneTextesVisibles() const;

    // What opens a web address outside the program (tests record instead).
    using OuvreurExterne = std::function<void(QUrl const &)>;
    void MetsOuvreurExterne(OuvreurExterne o) { ouvreurExterne = std::move(o); }

signals:
    void SignalMotDoubleCliquay(void const *mot, bool alt, bool controle, bool majuscule, bool toujours);
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalClavier(QKeyEvent *evenement);
    void SignalRouletteZoom(int delta);

public slots:
    void PriseFiltre(bool reselectionne = false);
    void PriseChangeFiltre();
    void PriseTri(int colonne, Qt::SortOrder ordre);
    void PriseChangeModeRecherche(int mode);
    void PriseValeurComboAChanger(int id, int index, QVariant valeur);
    void PriseCombinatoireSelectionnee(QItemSelection const &selection, QItemSelection const &deselection);
    void PriseCombinatoireDoubleCliquee(QModelIndex const &index);
    void PriseBasculeAChangay();
    void PriseSauvegardeDeFenetre();
    void PriseRetablissementDeFenetre();
    void PriseBasculePanneauSecondaire();
    void PriseZoom(double facteur);
    void PrisePanneauSecondaireLienCliquay(QUrl const &url);
    // The header's translations button: shows or hides the translations
    // column and keeps the choice in the engine's preferences.
    void PriseBoutonEntete(int section);
    // The tree's keys: Up and Down move from combination to combination,
    // unfolding a folded list on the way; with Alt they jump from sense to
    // sense.
    void DeplaceSelection(bool bas);
    void SauteAuSensVoisin(bool suivant);
    // Left or right to the nearest shown text cell of the row; false when
    // there is none that way.
    bool DeplaceColonne(bool droite);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    // The spoken names of the panes for a reader, from the current
    // combination; true when a name changed (and was announced).
    bool NommeDefinitions();
    bool NommeExemples();

private:
    ContextePerso *DonneContextePerso() const;
    // Fills the tree again when the controller's results are not those of
    // the rows (the rows' engine pointers would be freed).
    void VerifieGeneration();
    void RemplisArbre();
    void ChargeDonneesItem(QList<QStandardItem *> const &rangee, CombiAffichee *combi);
    // The filter over one list: the number of accepted combinations below.
    int FiltreListe(QStandardItem *parent);
    void RemplisPageSecondaire();
    void MetsAffichageCroisement(bool croise);
    CombiAffichee *CombiDe(QModelIndex const &indexProxy) const;
    void SelectionneCombi(int32_t noCombi);
    QModelIndex ChercheCombi(QStandardItem *parent, int32_t noCombi) const;
    void AppliqueEtatsDeDevoilement();
    void MetsAffichageTraductions();

    FenBibliotheque *bibliotheque;
    CtrlCombinatoire *ctrl = nullptr;
    int numeroItemSuivant = 1;
    DMiniSplitter *separateur = nullptr;
    QWidget *panneauSecondaire = nullptr;
    QStackedWidget *pileSecondaire = nullptr;
    DControleBoutonsExclusifs *boutonsSecondaires = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheurExemples = nullptr;
    DAfficheurDefsOuLocs *afficheurDefinitions = nullptr;
    QPointer<QWidget> derniereZoneActive;
    CombiTreeView *vue = nullptr;
    DStandardItemModelCombi *modele = nullptr;
    DFiltreProxyCombi *proxy = nullptr;
    ListeCombiDeleguay *delegue = nullptr;
    BarreDeFiltre *barreFiltre = nullptr;
    FiltreCombi filtre;
    QTimer minuterieFiltre;
    QPersistentModelIndex indexSelection;
    int colonneTri = 1;
    int colonneCourante = 0;
    // A Qt::SortOrder: the strongest first.
    int ordreTri = Qt::DescendingOrder;
    bool panneauSecondaireVisible = true;
    bool estMultilingue = false;
    bool remplissage = false;
    int nbAcceptees = 0;
    uint64_t generationArbre = 0;
    // The unfold states a restored state asks for, by group serial.
    std::map<int32_t, bool> devoilementsARetablir;
    int32_t noCombiARetablir = 0;
    UniChaine contenuExemples;
    UniChaine contenuDefinitions;
    MotsResultats propositions;
    OuvreurExterne ouvreurExterne;
    double taillePoliceBase = 0;
};
