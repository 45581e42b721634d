#pragma once

// The word list, the middle pane of the personal dictionaries window: the
// entries of the selected document in five columns (state, word, category,
// unpublished change, language), one model per language filter built off the
// GUI thread, selection reported to the controller, sorting, find by typing,
// the copy key, the context menu and the drag of the selected words onto a
// dictionary of the list. GUI thread only; the builder thread only reads the
// immutable word items and what the request copied for it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>
#include <QStyledItemDelegate>

#include "Quorvel/personal-dictionaries-window/ModeleMots.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "libguikit/views/DTreeView.h"

class DMenu;
class FenDicoPersoAbs;
class CtrlFenetreDicoPerso;
class QMenu;
class QMimeData;

class VueListeMotsQt : public DTreeView, public VueListeMotsAbs {
    Q_OBJECT

public:
    enum eTypColonne : int {
        eColonneAvertissement = 0,
        eColonneMot = 1,
        eColonneCategorie = 2,
        eColonneModifiay = 3,
        eColonneLangue = 4,
    };

    explicit VueListeMotsQt(FenDicoPersoAbs *fenetre);
    // The builder is stopped and joined before the models go.
    ~VueListeMotsQt() override;

    // ---- What the controller asks ----
    void MetsItems(Items const &items, std::vector<uint32_t> const &aSelectionner) override;
    void RemplaceItems(Items const &items) override;
    void RetireItems(Items const &items) override;
    void AjouteItems(Items const &items, bool selectionne) override;
    void SignaleSelection() override;
    void SelectionneElement(std::vector<uint32_t> const &numeros) override;
    void TrieSelonColonne(int colonne, bool croissant) override;
    void CacheColonneModifiay(bool cache) override;
    void ReinitialiseSelection() override;
    Items const &DonneItems() const override { return items; }

    // ---- What the window asks ----
    // Shows the model of a language filter (0 all, 1 French, 2 English);
    // unless sansAvis, the controller is told.
    void ChoisisModele(int filtre, bool sansAvis);
    // Moves the current row to the first word starting with the text, from
    // the current row on; true when it moved.
    bool ChercheTexte(UniChaine const &texte);
    void MetsDesactivee(bool desactivee) { setEnabled(!desactivee); }
    void Vide();
    std::vector<int> DonneActionsMenuContextuel() const;
    QMenu *DonneMenuContextuel();
    std::vector<uint32_t> DonneNumerosMotsSelectionnes() const;
    DModelMots *DonneModeleMontre() const { return montre; }
    std::vector<DModelMots *> DonneModeles() const;
    // Whether the rows of the shown model are still to come, or its last
    // rows came and the list has not yet applied its sort and selection.
    bool EstEnConstruction() const;
    int DonneColonneTri() const { return triColonne; }
    bool EstTriCroissant() const { return triCroissant; }
    // The drag data of the selected words, as a drag of this list carries it.
    QMimeData *CreeDonneesGlisser() const;
    // Whether the data is that of a drag a word list of this process is
    // running (foreign data with the same formats is not), and the document
    // of its words.
    static bool EstGlisserDeMots(QMimeData const *donnees);
    static nbk::ChaineN DonneDocumentGlisser(QMimeData const *donnees);
    // The copy or move onto the last target the dictionary list reported.
    void TermineGlisser(Qt::DropAction action);

public slots:
    void PriseActualiseItemDrop(QString identifiant) { cibleDepot = identifiant; }

protected:
    void keyPressEvent(QKeyEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void contextMenuEvent(QContextMenuEvent *evenement) override;

private slots:
    void PriseLivraison(std::shared_ptr<LivraisonMots> livraison);
    void PriseModelePret(DModelMots *modele);

private:
    CtrlFenetreDicoPerso *Ctrl() const;
    ContexteLignesMots DonneContexteLignes() const;
    void Reconstruis(std::vector<uint32_t> aSelectionner, int ligne);
    void Applique(int action, Items const &changes);
    void BrancheSelection();
    void DebrancheSelection();
    void PriseSelectionVue();
    void AppliqueSelection(std::vector<uint32_t> const &numeros);
    void AppliqueTri();
    void AjusteColonnes();

    std::vector<std::unique_ptr<DModelMots>> modeles;
    DModelMots *montre = nullptr;
    FilCreationModelMots fil;
    uint64_t generation = 0;
    FenDicoPersoAbs *fenetre;
    Items items;
    QString cibleDepot;
    DMenu *menu = nullptr;
    // The selection waiting for the rows: word numbers, or a row.
    struct SelectionEnAttente {
        std::vector<uint32_t> numeros;
        int ligne = -1;
    };
    std::optional<SelectionEnAttente> selectionEnAttente;
    // Ready notices of the models posted and not yet taken: the list reports
    // its selection only once it has taken them.
    int pretsEnAttente = 0;
    QPoint debutGlisser;
    int triColonne = eColonneMot;
    bool triCroissant = true;
    bool colonneModifiayCachee = false;
    QMetaObject::Connection connexionSelection;
    std::vector<std::function<void()>> actionsDifferees;
};

// Paints the word rows: the state icon, the formatted word, the bold "M" of
// an unpublished change and the language code in grey. Texts are drawn as
// given, never read as markup, except the word's formatting, which the item
// escapes.
class HTMLDelegue : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit HTMLDelegue(VueListeMotsQt *vue, FenDicoPersoAbs *fenetre);
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    QFont police;
    QSize tailleMm;
    VueListeMotsQt *vue;
    FenDicoPersoAbs *fenetre;
};
