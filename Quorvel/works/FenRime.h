#pragma once

// The rhymes work of the dictionaries window: the rhyming words of the
// headword in the groups the language module makes of them (by the sounds
// they share, then imperfect rhymes and quasi-rhymes), each group cut to its
// first five words with a "more" row, the word's transcription and frequency
// beside it; a filter field (text, or words whose lexical fields restrict the
// rhymes) and a panel of rhyme options narrow the list without asking the
// engine again, except for the quasi-rhymes, every result and a change of
// pronunciation. Beside the list, the selected rhyme's definitions.
//
// The rows keep pointers into the controller's rhymes structure. They are
// read only while the structure is the one the list was built from: the
// window compares the controller's generation before reading any of them and
// builds the list again when it changed.
//
// GUI thread only.

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include "Quorvel/dictionaries/CtrlRimes.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/dictionary-works/DFiltreProxyRime.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"

class BarreDeFiltre;
class DAfficheurDefsOuLocs;
class DLabelElision;
class DMiniSplitter;
class DTreeView;
class FenBibliotheque;
class GestionnaireLecturePrononciation;
class InterfaceUtilisantListeChoixFlottante;
class ListeChoixFlottante;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QItemSelection;
class QLabel;
class QPushButton;
class QSlider;
struct EtatRimes;

Q_DECLARE_METATYPE(MotRime *)
Q_DECLARE_METATYPE(GroupeRimes *)

namespace roles_rimes {
inline constexpr int kType = Qt::UserRole + 1;         // 257
inline constexpr int kMot = Qt::UserRole + 2;          // 258
inline constexpr int kGroupe = Qt::UserRole + 3;       // 259
inline constexpr int kFrequence = Qt::UserRole + 4;    // 260
inline constexpr int kDevoile = Qt::UserRole + 5;      // 261
inline constexpr int kComplet = Qt::UserRole + 6;      // 262
inline constexpr int kNumero = Qt::UserRole + 7;       // 263
inline constexpr int kTexte = Qt::UserRole + 8;        // 264
inline constexpr int kTexteSimple = Qt::UserRole + 9;  // 265
inline constexpr int kFormat = Qt::UserRole + 10;      // 266
inline constexpr int kRetenu = DFiltreProxyRime::kRoleRetenu; // 267
inline constexpr int kMontre = DFiltreProxyRime::kRoleMontre; // 268
inline constexpr int kNbMots = Qt::UserRole + 13;      // 269
inline constexpr int kNbEnfants = Qt::UserRole + 14;   // 270
inline constexpr int kTri = Qt::UserRole + 15;         // 271
inline constexpr int kMarques = Qt::UserRole + 17;     // 273
inline constexpr int kAudio = Qt::UserRole + 18;       // 274
inline constexpr int kCompte = Qt::UserRole + 19;      // 275

// Row kinds (role 257).
inline constexpr int kTypeGroupe = 1;
inline constexpr int kTypeMot = 2;
inline constexpr int kTypeFrequence = 3;
inline constexpr int kTypePlus = 4;
inline constexpr int kTypeTranscription = 5;
inline constexpr int kTypePlusDeResultats = 6;
inline constexpr int kTypeAutresOptions = 7;
inline constexpr int kTypeReglages = 8;
} // namespace roles_rimes

class FenRime;

// The list's model: three columns; a drag copies the word as text.
class DStandardItemModelRime : public QStandardItemModel {
    Q_OBJECT

public:
    using QStandardItemModel::QStandardItemModel;
    // The window whose structure the rows point into.
    void MetsFenetre(FenRime const *f) { fenetre = f; }
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(QModelIndexList const &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    FenRime const *fenetre = nullptr;
};

class FenRime;

// Draws every cell of the rhymes list: the frequency bars, the current cell's
// highlight, the rich texts of headings, words (their marks after them, in a
// smaller font), transcriptions (the secondary syllables smaller) and notices
// through one reused eliding label, and the settings button of the notice
// row. The title at the end of a heading behaves as a link to the guides'
// article on the kinds of rhymes.
class ListeRimeDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kDecalageX = 5;
    static constexpr int kDecalageY = 1;

    ListeRimeDeleguay(DTreeView *vue, FenRime *fenetre);
    ~ListeRimeDeleguay() override;

    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;
    // The full text of a cell too narrow for it; none for a text that fits.
    bool helpEvent(QHelpEvent *evenement, QAbstractItemView *vue, QStyleOptionViewItem const &option,
                   QModelIndex const &index) override;

    // The bar of a frequency (0 to 100) in a cell; none for a negative one.
    static QRect RectangleBarre(QRect const &cellule, int frequence);
    // The rich text of a cell: its text, then the marks (in capitals, after an
    // en dash) in the small size, the secondary syllables in the small size.
    static QString TexteRiche(QString texte, QStringList const &marques, int taille);
    // The small size of the marks and secondary syllables for a font height.
    static int TaillePetite(int hauteurPolice) { return static_cast<int>(std::lround(hauteurPolice / 1.7)); }
    // Where the title of a heading's group is drawn; empty without a title.
    QRect ZoneLien(QStyleOptionViewItem const &option, QModelIndex const &index) const;
    // The label as the last painted cell left it, for the tests.
    DLabelElision *DonneEtiquette() const { return etiquette.get(); }

signals:
    void SignalTypeQuasiRimeClique();

private:
    // The label laid out for the cell, as painted; true when it elided.
    bool PrepareEtiquette(QStyleOptionViewItem const &option, QModelIndex const &index, bool courante) const;

    std::unique_ptr<DLabelElision> etiquette;
    std::unique_ptr<QPushButton> boutonReglages;
    DTreeView *vue;
    FenRime *fenetre;
};

class FenRime : public OuvrageAbstrait, public ReceveurRechercheALaFrappe {
    Q_OBJECT

public:
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/Rimes/positionSeparateur";
    static constexpr int kDelaiFiltre = 200;
    // The rows a group shows before its "more" row.
    static constexpr int kLimiteGroupe = 5;

    explicit FenRime(FenBibliotheque *fenetre);
    ~FenRime() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void QuitteAffichage() override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    UniChaine DonneSelection() override;
    void MetsCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    bool ACtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void OublieCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche) override {}
    void NettoieRecherche() override {}
    // The list takes the focus, or the side pane when the user was last
    // there; an empty list does not take it.
    void MetsFocus(Qt::FocusReason raison) override;
    // The list or the side pane's viewer, whichever last had the focus.
    QWidget *DonneDerniereZoneActive() const { return derniereZoneActive; }
    // A page's resource link (action 7) opens under the rule of the works'
    // file links; the other actions are the dictionaries window's.
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;
    // A link followed in the side pane: only a web address with a host
    // leaves the program.
    void PriseUrlChangay(QUrl const &url);

    // ---- ReceveurRechercheALaFrappe ----
    // The lexical-field propositions go into the floating list under the
    // filter field, for the user to choose among them.
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;
    ListeChoixFlottante *DonneListeChoix() const { return listeChoix; }

    // The threshold of a slider position, and the position of a threshold.
    static uint32_t SeuilDePosition(int position);
    static int PositionDeSeuil(uint32_t seuil);
    // The engine's sort for a header column and order, from the current one.
    static OptionsTriRimes TriPourColonne(OptionsTriRimes actuel, int colonne, int ordre);

    // ---- For the dictionaries window and the tests ----
    DTreeView *DonneVue() const { return vueRimes; }
    DStandardItemModelRime *DonneModele() const { return modeleRimes; }
    DFiltreProxyRime *DonneProxy() const { return proxyRimes; }
    BarreDeFiltre *DonneBarreFiltre() const { return barreDeFiltre; }
    QTimer *DonneMinuterieFiltre() { return &minuterieFiltre; }
    QCheckBox *DonneCaseQuasiRimes() const { return caseQuasiRimes; }
    QCheckBox *DonneCaseRimesImparfaites() const { return caseRimesImparfaites; }
    QComboBox *DonneComboCategories() const { return comboCategories; }
    QComboBox *DonneComboSyllabes() const { return comboSyllabes; }
    QComboBox *DonneComboGenre() const { return comboGenre; }
    QComboBox *DonneComboVariantes() const { return comboVariantes; }
    QComboBox *DonneComboTranscription() const { return comboTranscription; }
    QComboBox *DonneComboVoix() const { return comboVoix; }
    // The voices and alphabets of the headword's language, the settings' one
    // current.
    void RemplisComboVoix();
    void RemplisComboTranscription();
    QSlider *DonneCurseurFrequence() const { return curseurFrequence; }
    DAfficheurDefsOuLocs *DonneAfficheurDefinitions() const { return afficheurDefs; }
    FiltreRimes const &DonneFiltre() const { return filtre; }
    CtrlRimes *DonneCtrl() const { return ctrlRimes; }
    OptionsTriRimes const &DonneOptionsTri() const { return optionsTri; }
    int DonneColonneTri() const { return colonneTri; }
    int DonneOrdreTri() const { return ordreTri; }
    // The column of the current cell: the word (0) or its transcription (1).
    int DonneColonneSelection() const { return colonneSelection; }
    ListeRimeDeleguay *DonneDeleguay() const { return deleguay; }
    // Whether the engine objects the rows point to are still those of the
    // controller's structure.
    bool GroupeEncoreValide() const { return ctrlRimes && listeConstruite && ctrlRimes->DonneGeneration() == generationListe; }
    // Opens the language guides on the article about the kinds of rhymes.
    void OuvreArticleGuideRimes();
    // The count shown beside the filter field; empty for an empty filter.
    QString DonneTexteCardinalite() const { return texteCardinalite; }
    // How many times the list was built, and the model reset.
    int DonneNbConstructions() const { return nbConstructions; }
    // The player the pronunciations go to (the window's own when none given).
    void MetsLecteur(std::shared_ptr<GestionnaireLecturePrononciation> lecteur);
    // The addresses last handed to the player.
    QStringList const &DonneDerniersFichiersLus() const { return derniersFichiersLus; }

    // Builds the list from the controller's structure, then filters it.
    void RemplisArbre();
    // Selects the rhyme whose identifier is given, unveiling its group.
    bool SelectionneRimeParId(UniChaine const &id);
    void SelectionnePremiereRime();
    // Makes a proxy index the current row, the whole row selected.
    void SelectionneIndex(QModelIndex const &index, bool defilementPermis, bool centrer);
    // The first row of the next or previous group.
    void SauteAuGroupeVoisin(bool versLeBas);
    // One row down or up, past headings (unfolded on the way) and "more" rows
    // (a group cut by its limit shows its other words).
    void DeplaceSelection(bool versLeBas);
    // The current cell moves to the word or the transcription of its row; a
    // heading folds (left) or unfolds (right) instead.
    void DeplaceCellule(bool versLaDroite);
    // Plays the selected word (and the headword with Shift).
    void JoueSelection(bool avecVedette);
    // The proxy index of the first word row, and the rows shown under a group.
    QModelIndex PremiereRime() const;

    // The count text ("{1} résultat(s)").
    static QString TexteCardinalite(unsigned n);

signals:
    void SignalMotDoubleCliquay(void const *mot, bool alt, bool controle, bool majuscule, bool toujours);
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalClavier(QKeyEvent *evenement);
    void SignalRouletteZoom(int delta);

public slots:
    void PriseFiltre(bool reselectionne = false);
    void PriseChangeFiltre();
    void PriseChangeModeRecherche(int mode);
    void PriseTri(int colonne, Qt::SortOrder ordre, bool reselectionne = true);
    void PriseRimeSelectionnee(QItemSelection const &selection, QItemSelection const &deselection);
    void PriseRimeDoubleCliquee(QModelIndex const &index);
    // A press on a cell: the word or transcription column becomes the current
    // one; a transcription plays (the headword first, after it with Shift,
    // alone with Alt).
    void PriseItemClicked(QModelIndex const &index);
    void PriseItemExpanded(QModelIndex const &index);
    // A proposition chosen: its word's lexical field restricts the rhymes.
    void PriseSelectionneItem(QList<std::shared_ptr<QStandardItem>> rangee);
    // A pill of the filter bar closed: its word no longer restricts them.
    void PriseSupprimerMotLexicals(QVariant const &donnee);
    // The filter bar's pills: the lexical-field words, at most five.
    void RafraichisPastilles();
    void PriseItemCollapsed(QModelIndex const &index);
    void PriseQuasiRime(int etat);
    void PriseRimeImparfaite(int etat);
    void PriseCategoriesRime(int index);
    void PriseSyllabesRime(int index);
    void PriseVariantesRime(int index);
    void PriseFrequenceRime(int valeur);
    void PriseGenreRime(int index);
    void PriseFamilleRime(int etat);
    void PriseMultimot(int etat);
    void PriseMarqueeRime(int etat);
    void PriseTranscriptionRime(int index);
    void PriseChoixPrononciation(int index);
    void PriseBoutonPlusDOption();
    void PriseSauvegardeDeFenetre();
    void PriseRetablissementDeFenetre();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void focusInEvent(QFocusEvent *evenement) override;

private:
    ContextePerso *DonneContextePerso() const;
    // A screen reader entering the side pane hears the word and its
    // definitions; true when the pane's name changed.
    bool NommeVolet();
    // The list is built again when the structure it points into has gone.
    bool VerifieGeneration();
    // Filters an item and its subtree; the number of matching words.
    unsigned AppliqueFiltre(QStandardItem *item, FiltreRimes const &f, bool toutMontrer, bool garde);
    // The same for a heading and its rows: the number of its words that pass.
    unsigned FiltreGroupe(QStandardItem *entete, FiltreRimes const &f, bool toutMontrer, bool garde);
    void CompleteDonneesItems();
    struct LigneMot;
    // The display data of a word's row, computed once.
    void RemplisDonneesLigne(LigneMot &ligne);
    void RemplisOptions();
    void RemplisComptes();
    void MetsCombo(QComboBox *combo, QVariant const &donnee);
    void RemplisCombo(QComboBox *combo, std::vector<std::pair<QString, QVariant>> const &entrees,
                      QVariant const &choix);
    void MetsOptionsDansWidgets();
    void EtendItemsPlus();
    void AppliqueDepliement();
    // The filter field shows the text without filtering again.
    void MetsTexteChampFiltre(QString const &texte);
    // Unveils a group so that every matching row shows.
    void MetsDevoilement(QStandardItem *groupe, bool devoile);
    void DemarreFiltre() { minuterieFiltre.start(kDelaiFiltre); }
    MotRime *MotDe(QModelIndex const &indexSource) const;

    FenBibliotheque *bibliotheque;
    CtrlRimes *ctrlRimes = nullptr;
    uint32_t numeroItemSuivant = 1;
    DAfficheurDefsOuLocs *afficheurDefs = nullptr;
    bool definitionsOntCtrl = false;
    DMiniSplitter *separateur = nullptr;
    QWidget *panneauSecondaire = nullptr;
    QGridLayout *grilleOptions = nullptr;
    QComboBox *comboVariantes = nullptr;
    QCheckBox *caseQuasiRimes = nullptr;
    QCheckBox *caseRimesImparfaites = nullptr;
    QComboBox *comboCategories = nullptr;
    QComboBox *comboSyllabes = nullptr;
    QSlider *curseurFrequence = nullptr;
    QComboBox *comboGenre = nullptr;
    QComboBox *comboTranscription = nullptr;
    QComboBox *comboVoix = nullptr;
    QLabel *etiquetteTranscription = nullptr;
    QCheckBox *caseFamille = nullptr;
    QCheckBox *caseMarques = nullptr;
    QCheckBox *caseMultimot = nullptr;
    QPushButton *boutonPlusDOptions = nullptr;
    DTreeView *vueRimes = nullptr;
    DStandardItemModelRime *modeleRimes = nullptr;
    DFiltreProxyRime *proxyRimes = nullptr;
    FiltreRimes filtre;
    QTimer minuterieFiltre;
    BarreDeFiltre *barreDeFiltre = nullptr;
    QList<QStandardItem *> itemsGroupes;
    // Each heading's word rows with their engine word and its text, and its
    // "more" row: the filter walks them without reading the roles back.
    struct LigneMot {
        QStandardItem *cellule;
        QStandardItem *transcription;
        QStandardItem *frequence;
        MotRime *mot;
        UniChaine texte;
        bool complet = false;
    };
    struct LignesGroupe {
        GroupeRimes *groupe = nullptr;
        std::vector<LigneMot> mots;
        QStandardItem *plus = nullptr;
    };
    std::map<QStandardItem *, LignesGroupe> lignesGroupes;
    std::vector<char> retenusGroupe;
    std::map<QStandardItem *, QStandardItem *> itemsPlus;
    QList<QStandardItem *> itemsSpeciaux;
    // Serial numbers of the groups the user folded.
    std::vector<int> numerosReplies;
    OptionsTriRimes optionsTri;
    UniChaine idRimeSelectionnee;
    std::shared_ptr<GestionnaireLecturePrononciation> lecteurPrononciation;
    QStringList derniersFichiersLus;
    bool plusDOptions = false;
    bool montreLignesType7 = false;
    bool occupe = false;
    int colonneTri = 2;
    int colonneSelection = 0;
    bool alphabetAPI = false;
    bool variantesRemplies = false;
    int cleCombosLangue = -1;
    uint64_t generationVariantes = 0;
    bool alphabetVariantes = false;
    ListeRimeDeleguay *deleguay = nullptr;
    std::unique_ptr<InterfaceUtilisantListeChoixFlottante> utilisateurListeChoix;
    // A top-level window of its own, deleted with the window.
    ListeChoixFlottante *listeChoix = nullptr;
    int ordreTri = 1;
    bool panneauSecondaireVisible = true;
    uint64_t generationListe = 0;
    bool listeConstruite = false;
    QString texteCardinalite;
    int nbConstructions = 0;
    QPointer<QWidget> derniereZoneActive;
    UniChaine nomAccessible;
};
