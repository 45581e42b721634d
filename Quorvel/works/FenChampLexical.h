#pragma once

// The lexical-field work of the dictionaries window: the words of the
// headword's field as a tree (sense, then category group, then words with
// their strength; each group shows its first five words and a row that
// unfolds the rest), a filter bar under it, and beside it the chosen word's
// definitions, a small cloud of the field and the cloud history bar; a large
// cloud with its own bar takes the whole work on demand. The tree's rows keep
// engine pointers into the controller's results: the tree is rebuilt whenever
// those results change (their generation), before any row is read again.
//
// The window never owns the dictionaries window or the controllers. GUI
// thread only.

#include <map>
#include <memory>
#include <vector>

#include <QPersistentModelIndex>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include "Quorvel/dictionaries/FiltreListe.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"

class BarreDeFiltre;
class BarreLiensChampsLexicaux;
class ChLex;
class CtrlChampLexical;
class DAfficheurDefsOuLocs;
class DAfficheurHtmlAbstraitPourQuorvel;
class DComboBox;
class DFiltreProxyChamp;
class DMiniSplitter;
class DTreeView;
class FenBibliotheque;
class MenuPlus;
class QLabel;
class QItemSelection;
class QStackedLayout;
class SensChLex;

namespace champ_lexical {

// The rows' roles (column 0 unless said).
enum Roles : int {
    RoleChampType = Qt::UserRole + 1,       // 1 group, 2 word, 3 sense, 5 more row, 6 notice
    RoleChampMot = Qt::UserRole + 2,        // the engine entry (ChLex*)
    RoleChampSens = Qt::UserRole + 3,       // the entry's sense (SensChLex*)
    RoleChampForce = Qt::UserRole + 4,      // the strength, 0 to 1 (column 1)
    RoleChampTexte = Qt::UserRole + 5,      // the text shown
    RoleChampNumero = Qt::UserRole + 6,     // the heading's serial
    RoleChampAccepte = Qt::UserRole + 7,    // retained by the filter (the proxy's first role)
    RoleChampNbMotsAcceptes = Qt::UserRole + 8,
    RoleChampNbEnfantsAcceptes = Qt::UserRole + 9,
    RoleChampDevoile = Qt::UserRole + 10,   // the group shows all its words
    RoleChampModele = Qt::UserRole + 11,    // a heading's text with "{1}" for its count
    RoleChampTexteNormalise = Qt::UserRole + 12,
    RoleChampVisible = Qt::UserRole + 13,   // shown within its group (the proxy's second role)
};

enum Types : int { kGroupe = 1, kMot = 2, kSens = 3, kForce = 4, kPlus = 5, kAvis = 6 };

// The rows a group shows before its more row.
inline constexpr int kPremiers = 5;

// The more row's text for m passing words of a group, unfolded or not.
QString TexteLignePlus(int passants, bool devoile);
// The filter bar's count ("" for an empty filter).
QString TexteCompteur(int n, bool filtreVide);

} // namespace champ_lexical

// A row of the tree: a word, a heading or a more row. More rows sort last
// whatever the order; words by the locale's order of their texts.
class DStandardItemMot : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    QStandardItem *clone() const override { return new DStandardItemMot(*this); }
    bool operator<(QStandardItem const &autre) const override;
};

// The tree's model: drags copy the word, as plain text and HTML.
class DStandardItemModelChamp : public QStandardItemModel {
    Q_OBJECT

public:
    using QStandardItemModel::QStandardItemModel;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(QModelIndexList const &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
};

// Paints the strength cells as bars (clamped to 0–1) and the more rows in
// grey; the rest as the base delegate does.
class ListeChampLexicalDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    // The bar's width for a strength in a cell of that width.
    static int LargeurBarre(double force, int largeur);
};

class FenChampLexical : public OuvrageAbstrait {
    Q_OBJECT

public:
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/ChampLexical/positionSeparateur";
    static constexpr int kDelaiFiltre = 200;

    explicit FenChampLexical(FenBibliotheque *fenetre);
    ~FenChampLexical() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void QuitteAffichage() override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    void MetsCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    bool ACtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void OublieCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche) override {}
    void NettoieRecherche() override {}
    void MetsFocus(Qt::FocusReason raison) override;
    UniChaine DonneSelection() override;
    bool VueAFocus() override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;
    void PriseChangeUrl(QUrl const &url) override;

    // ---- For the window and the tests ----
    DTreeView *DonneVue() const { return vue; }
    DStandardItemModelChamp *DonneModele() const { return modele; }
    DFiltreProxyChamp *DonneProxy() const { return proxy; }
    BarreDeFiltre *DonneBarreFiltre() const { return barreFiltre; }
    DComboBox *DonneListeValeur() const { return comboValeur; }
    DComboBox *DonneListeSens() const { return comboForce; }
    // The large cloud's "+" menu: its sense and category rows.
    MenuPlus *DonneMenuPlus() const { return menuPlus; }
    DComboBox *DonneComboSensMenu() const { return comboSens; }
    DComboBox *DonneComboCategoriesMenu() const { return comboCategories; }
    // The large cloud's "+" button: the page gives the button's place and
    // size; a link that lacks one of them, or gives text, a negative or a
    // huge number, opens nothing. Else the menu opens under the button,
    // kept on the screen of the cloud.
    void OuvreMenuPlus(ParametresLien const &parametres);
    BarreLiensChampsLexicaux *DonneBarreMiniBoule() const { return barreLiensMiniBoule; }
    BarreLiensChampsLexicaux *DonneBarreGrandeBoule() const { return barreLiensGrandeBoule; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneMiniBoule() const { return miniBoule; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneGrandeBoule() const { return grandeBoule; }
    DAfficheurDefsOuLocs *DonnePanneauDefinitions() const { return panneauDefinitions; }
    CtrlChampLexical *DonneCtrl() const { return ctrl; }
    FiltreChamp const &DonneFiltre() const { return filtre; }
    QString DonneTexteCompteur() const { return texteCompteur; }
    bool GrandeBouleAffichee() const;
    // The number of passing words of the last filtering pass.
    int DonneNbPassants() const { return nbPassants; }

signals:
    void SignalMotDoubleCliquay(void const *mot, bool alt, bool controle, bool majuscule, bool toujours);
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalRouletteZoom(int delta);
    void SignalClavier(QKeyEvent *evenement);

public slots:
    void PriseFiltre();
    void PriseChangeFiltre();
    void PriseValeurComboAChanger(int liste, int index, QVariant valeur);
    void PriseItemSelectionnee(QItemSelection const &selection, QItemSelection const &deselection);
    void PriseItemDoubleCliquee(QModelIndex const &index);
    void PriseLienHistoriqueCliquay(int position);
    void PriseChangeUrlPanneauSecondaire(QUrl const &url);
    void PriseBasculePanneauSecondaire();
    void PriseBouleChangeTaille();
    void PriseSauvegardeDeFenetre();
    void PriseRetablissementDeFenetre();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

public:
    // The tree's keys: Up and Down move from word to word, unfolding what is
    // folded on the way; with Alt they jump to the neighbouring group.
    void DeplaceSelection(bool bas);
    void SauteAuGroupeVoisin(bool bas);

protected:

private:
    void RemplisArbre();
    // Applies the folding of the state being restored, if any.
    void RetablisDevoilement();
    int AppliqueFiltre(QStandardItem *item, FiltreChamp const &f, bool toutMontrer);
    void MetsDevoilement(QStandardItem *groupe, bool montre);
    void AfficheContenuCourant();
    void RedessineBoules();
    void AfficheGrandeBoule(bool grande);
    void TraiteLienBoule(QUrl const &url, DAfficheurHtmlAbstraitPourQuorvel *source);

    FenBibliotheque *fenetre;
    CtrlChampLexical *ctrl = nullptr;
    bool enAssociation = false;
    QStackedLayout *pile = nullptr;
    DMiniSplitter *separateur = nullptr;
    QWidget *panneauSecondaire = nullptr;
    QWidget *pageGrandeBoule = nullptr;
    DTreeView *vue = nullptr;
    // The folding of a state being restored, applied after the fill and the
    // association that follow it.
    std::map<int32_t, bool> devoilementARetablir;
    int defilementARetablir = 0;
    DStandardItemModelChamp *modele = nullptr;
    DFiltreProxyChamp *proxy = nullptr;
    ListeChampLexicalDeleguay *delegue = nullptr;
    BarreDeFiltre *barreFiltre = nullptr;
    DComboBox *comboValeur = nullptr;
    DComboBox *comboForce = nullptr;
    MenuPlus *menuPlus = nullptr;
    QLabel *etiquetteSens = nullptr;
    DComboBox *comboSens = nullptr;
    QLabel *etiquetteCategories = nullptr;
    DComboBox *comboCategories = nullptr;
    // Fills a row of the "+" menu, hidden when it has nothing to offer.
    void RemplisComboMenuPlus(QLabel *etiquette, DComboBox *liste, std::vector<UniChaine> const &textes, int courant);
    void RemplisMenuPlus();
    FiltreChamp filtre;
    QTimer minuterieFiltre;
    QTimer minuterieTaille;
    DAfficheurDefsOuLocs *panneauDefinitions = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *miniBoule = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *grandeBoule = nullptr;
    BarreLiensChampsLexicaux *barreLiensMiniBoule = nullptr;
    BarreLiensChampsLexicaux *barreLiensGrandeBoule = nullptr;
    int colonneTri = 1;
    int ordreTri = 1;
    bool conserveRecherche = false;
    bool panneauSecondaireVisible = true;
    bool definitionsOntCtrl = false;
    // The results the tree was filled from.
    uint64_t generation = 0;
    bool arbreRempli = false;
    int nbPassants = 0;
    QString texteCompteur;
    QPersistentModelIndex indexCourant;
};
