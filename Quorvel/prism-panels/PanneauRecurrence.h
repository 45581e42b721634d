#pragma once

// The words panel beside the text: a category combo box and the section
// "Mots les plus fréquents", the ten most frequent words of the category in a
// list beside the histogram of their counts; a chevron folds the section in
// 25 ms steps. Every word of the category is a row of a hidden word tree,
// which holds the selection: a selection in the list or the histogram is
// mirrored into the tree, the tree's into the list, and the tree's selected
// words are the ones the corrector underlines. Ctrl+C on the panel copies the
// selected rows (word, category, count).
//
// Controller names: the words are CtrlCorrecteur::DonneMotsPrismeMots, the
// words underlined CtrlCorrecteur::MetsMotsChoisis (the chosen ones
// CtrlCorrecteur::ContientMotPrismeMots), the category
// CtrlCorrecteur::MetsOptionPrismeMots.
//
// GUI thread only.

#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

#include "Quorvel/prism-panels/PanneauParent.h"
#include "libparlance/models/MotPourPrismeMots.h"

class BrenmarTreeWidget;
class Histogramme;
class QComboBox;
class QFrame;
class QListView;
class QMimeData;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeWidgetItem;
class ZoneCorrection;

class PanneauRecurrence : public PanneauParent {
    Q_OBJECT

public:
    // The role of a tree row's word (its index among the words read).
    static constexpr int kRoleMot = Qt::UserRole + 1;
    static constexpr int kNbMotsCharts = 10;

    // One word of the words prism.
    struct Mot {
        QString mot;
        QString categorie;
        int64_t nombre = 0;
        // The engine's coarse category (0 none, 1 to 6).
        int categorieGrossiere = 0;
        bool choisi = false;
    };

    PanneauRecurrence(CtrlCorrecteur &ctrl, QWidget *parent);
    ~PanneauRecurrence() override;

    Filtre const *DonneFiltreCourant() const override;
    // The zone's prism search bar at the top of the panel, its field focused:
    // what is typed narrows the words. Given back emptied and hidden.
    void InsereBarreRecherche(QWidget *barre) override;
    void RetireBarreRecherche(QWidget *barre) override;
    // The bar held, or null.
    QWidget *DonneBarreRecherche() const { return barreRecherche; }
    void Actualise() override;
    bool PeutCopier() const override;
    QString DonneDonneesCopie() const override;
    // The copy of the selected rows in both forms (null: nothing selected).
    QMimeData *DonneDonneesPressePapier() const;
    void SelectionneTout();

    // Whether the section folds with its animation or at once.
    static void MetsAnimationsPermises(bool permises);
    static bool AnimationsPermises();

    QComboBox *DonneChoixCategorie() const { return choixCategorie; }
    QListView *DonneListe() const { return liste; }
    QStandardItemModel *DonneModeleListe() const { return modeleListe; }
    Histogramme *DonneHistogramme() const { return histogramme; }
    BrenmarTreeWidget *DonneArbre() const { return arbre; }
    QPushButton *DonneChevron() const { return chevron; }
    QTimer *DonneMinuterie() const { return minuterie; }
    int DonnePourcentageAnimation() const { return pourcentage; }
    bool SectionMontree() const { return sectionMontree; }
    int DonneCategorie() const { return categorie; }
    // The words of the selected tree rows, in tree order.
    QStringList DonneMotsSelectionnes() const;
    // The heights of the histogram and the list for a row height, a number
    // of bars and a portion drawn.
    static int HauteurPour(int hauteurRangee, int nbBarres, int pourcentage);
    // The portion after one folding or unfolding step.
    static int PasSuivant(int pourcentage, bool montrer);

public slots:
    void PriseVoileDevoileHistogramme();
    void PriseActualiseAnimation();
    void PriseChangeFiltre(int index);
    void PriseSelectionAChangay();

protected:
    // The words of the prism, in the controller's order.
    virtual std::vector<Mot> LisMots();
    // The words (indexes among those read) the corrector underlines.
    virtual void ChoisisMots(std::vector<int> const &indexes);
    virtual void ChangeCategorie(int valeur);
    void keyPressEvent(QKeyEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    bool PasseFiltre(Mot const &mot) const;
    // Whether the words read give the tree the same rows as it holds.
    bool MemesRangees(std::vector<Mot> const &lus, std::vector<int> const &rangees) const;
    void RemplisGraphique();
    void MontreProportion();
    void VideEntrees();
    void AjusteHauteurs();
    void SelectionneDansListe(QList<int> const &rangees);
    void SelectionneDansArbre(QList<QTreeWidgetItem *> const &items);
    void ListeVersArbre();
    void ArbreVersListe();
    int IndiceDansListe(QTreeWidgetItem const *item) const;
    void ActualiseItemsDansCorrecteur();

    QList<QStandardItem *> entrees;
    // The zone's search bar while the panel holds it, and where it came from:
    // a panel that goes while holding it hands it back there instead of
    // taking it along.
    QPointer<QWidget> barreRecherche;
    QPointer<QWidget> parentBarreRecherche;
    QTimer *minuterie = nullptr;
    bool sectionMontree = true;
    int pourcentage = 100;
    Histogramme *histogramme = nullptr;
    QList<QTreeWidgetItem *> visibles;
    QStandardItemModel *modeleListe = nullptr;
    QListView *liste = nullptr;
    QPushButton *chevron = nullptr;
    int categorie = 7;
    QComboBox *choixCategorie = nullptr;
    BrenmarTreeWidget *arbre = nullptr;
    QList<QTreeWidgetItem *> selectionnes;
    bool garde = false;
    std::vector<Mot> mots;
    // The tree's rows: the index among mots of each row's word, in tree order.
    std::vector<int> indexesArbre;
    std::vector<sMotPourPrismeMots> cles;
    // The zone as a plain widget: it may be half destroyed when the panel goes.
    QPointer<QWidget> zone;
};
