#pragma once

// The detailed-analysis window of a correction zone: one row per word of the
// current sentence, each the engine's HTML line shown in the normal colour up
// to its first "<br />" and in grey after it; the counter of the current
// word's analyses with its two arrows; the marked row of the current word; a
// text at the bottom; and the printing of one analysis or all of them.
//
// The window holds no analysis of its own: the corrector controller fills it,
// numbers its analyses and hides it; the window turns the user's actions
// (arrows, a row selected, a double click, the keys, the print button) back
// into controller calls. The operations the controller calls are virtual so
// that the controller's tests can record them.
//
// Printing asks two questions of the user (which analyses, then the printer);
// both go through replaceable hooks, so that tests answer them without a
// modal dialog.
//
// GUI thread only.

#include <functional>
#include <map>
#include <vector>

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class CtrlCorrecteur;
class DRadioButton;
class QLabel;
class QListWidget;
class QPrinter;
class QToolButton;

// Draws each row as usual, then a light line under it.
class FenAnaDetItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit FenAnaDetItemDelegate(QObject *parent);
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
};

// Asks whether to print the analysis shown or all of them.
class DialogueImpressionAnaDet : public QDialog {
    Q_OBJECT

public:
    DialogueImpressionAnaDet();
    bool DonneChoixToutes() const { return choixToutes; }
    DRadioButton *BoutonCourante() const { return boutonCourante; }
    DRadioButton *BoutonToutes() const { return boutonToutes; }

private:
    bool choixToutes = false;
    DRadioButton *boutonCourante = nullptr;
    DRadioButton *boutonToutes = nullptr;
};

class FenAnaDet : public FenModuleQt {
    Q_OBJECT

public:
    // The choice dialog, run modal; true when the user accepted it.
    using DemandeChoix = std::function<bool(DialogueImpressionAnaDet &dialogue)>;
    // The printer asked of the user (the program's print dialog on the
    // printer, with the parent); true when the user accepted it.
    using DemandeImprimante = std::function<bool(QPrinter &imprimante, QWidget *parent)>;
    // Replace the questions (null: the program's dialogs again).
    static void MetsDemandeChoix(DemandeChoix demande);
    static void MetsDemandeImprimante(DemandeImprimante demande);

    // The context is not owned and may be null; the window has no parent.
    explicit FenAnaDet(ContextePerso *contexte = nullptr);
    FenAnaDet(FenAnaDet const &) = delete;
    FenAnaDet &operator=(FenAnaDet const &) = delete;
    ~FenAnaDet() override;

    // ---- Filled by the controller ----
    void MetsCtrlCorrecteur(CtrlCorrecteur *ctrl) { ctrlCorrecteur = ctrl; }
    CtrlCorrecteur *DonneCtrlCorrecteur() const { return ctrlCorrecteur; }
    // The counter of the current word's analyses: the one shown (from 1; 0
    // with none) among nombre.
    virtual void MetsNbAnalyses(int courante, int nombre);
    // The current word's first row is marked (and shown); no row marked.
    virtual void SelectionneLigne(int ligne);
    virtual void DeselectionneLigne();
    // Replaces every row by the lines (rich text).
    virtual void AfficheLignes(std::vector<UniChaine> const &lignes);
    // The text under the rows: the sentence's words and detections.
    virtual void MetsTexteBas(UniChaine const &texte);
    virtual void MetsEntete(UniChaine const &entete, bool drapeau);
    virtual void ActiveImpression();
    virtual void DesactiveImpression();
    // The rows shown now join the text to print, as one numbered block.
    virtual void AjouteAnalyseImpression();
    // The rows take input only while an analysed sentence is shown.
    virtual void MetsActive(bool oui);
    // Brought up on the user's request (as Affiche).
    void Montre() override;
    // Shows the rows again at the zone's zoom.
    void MetsZoom(double facteur);
    // Saves the geometry and hides the window (it is kept).
    void SauvegardeEtMasque();
    // Asks for the printer, then prints the analysis shown or all of them.
    void ImprimeAnalyses(bool toutes);

    // ---- FenModule ----
    void Affiche() override;
    bool Ferme(bool silencieux) override;
    void Minimise() override;
    bool EstFenetreActive() const override;

    // ---- FenModuleQt ----
    void CreeMenus() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    QPoint DonnePositionSauvegardee() override;
    void SauvegardePosition(QPoint position) override;
    QSize DonneTailleMinimale() override { return QSize(0, 0); }
    // The word of the marked row: between its first "<b>" and "</b>", else
    // the whole row; empty with no marked row.
    UniChaine DonneTexteSelectionne() override;

    // The head of the line (before its first "<br />"), "<br />", then the
    // tail in grey.
    static UniChaine FormateLigne(UniChaine const &ligne);
    // The pixel size of the rows for a base size and a zoom factor: rounded,
    // at least 1, at most 400 (a factor of 0, below 0 or absurdly large
    // still gives a legible row).
    static int TaillePixelsPourZoom(int taillePoliceBase, double zoom);

    // ---- Read by tests and benchmarks ----
    QListWidget *DonneListe() const { return liste; }
    // The label of a row (made now when the row has not been scrolled into
    // view yet); null for a row that does not exist.
    QLabel *DonneEtiquetteLigne(int ligne);
    // The formatted text of a row; empty for a row that does not exist.
    QString DonneTexteLigne(int ligne) const;
    QLabel *DonneEtiquetteNbAnalyses() const { return etiquetteNbAnalyses; }
    QLabel *DonneEtiquetteNoAnalyse() const { return etiquetteNoAnalyse; }
    QLabel *DonneEtiquetteAnalyseNo() const { return etiquetteAnalyseNo; }
    QLabel *DonneEtiquetteBas() const { return etiquettesBas[0]; }
    QToolButton *DonneBoutonPrecedent() const { return boutonPrecedent; }
    QToolButton *DonneBoutonSuivant() const { return boutonSuivant; }
    QToolButton *DonneBoutonImprimer() const { return boutonImprimer; }
    QString const &DonneHtmlImpression() const { return htmlImpression; }
    int DonneLigneSelectionnee() const { return ligneSelectionnee; }
    int DonneNoAnalyse() const { return noAnalyse; }
    int DonneNbAnalyses() const { return nbAnalyses; }
    double DonneZoom() const { return zoom; }
    int DonneTaillePoliceBase() const { return taillePoliceBase; }
    void MetsTaillePoliceBase(int taille) { taillePoliceBase = taille; }

public slots:
    void PriseActionMenu(int actionMenu) override;
    void PriseBoutonPrecedent();
    void PriseBoutonSuivant();
    void PriseFermer();
    void PriseImprimer();
    void PriseOuvrirDictionnaire();
    void PriseOuvrirGuides();
    void PriseNouvelleAnalyseSelectionne();

protected:
    void closeEvent(QCloseEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void ExecuteCommandeControleur(uint64_t commande);
    // The size of a row's label for its formatted text at the rows' font.
    QSize MesureLigne(QString const &texte);
    // Gives its label to every row that the list shows now.
    void CreeEtiquettesVisibles();
    QLabel *CreeEtiquette(int ligne);

    QString htmlImpression;
    int compteurImpression = 0;
    CtrlCorrecteur *ctrlCorrecteur = nullptr;
    int noAnalyse = 0;
    int nbAnalyses = 0;
    QLabel *etiquetteNbAnalyses = nullptr;
    QLabel *etiquetteAnalyseNo = nullptr;
    QLabel *etiquetteNoAnalyse = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonSuivant = nullptr;
    QToolButton *boutonImprimer = nullptr;
    QListWidget *liste = nullptr;
    QLabel *etiquettesBas[4] = {nullptr, nullptr, nullptr, nullptr};
    QHash<QLabel const *, int> lignesParEtiquette;
    std::map<int, QLabel *> etiquettesParLigne;
    int ligneSelectionnee = -1;
    double zoom = 1.0;
    int taillePoliceBase = 13;
    // The lines shown, as given and as formatted; a row gets its label only
    // once it is scrolled into view (or asked for), and the rows and labels
    // are reused by the next lines: building and laying out a rich-text
    // label for every word of a long sentence made each refresh slow.
    std::vector<UniChaine> lignesAffichees;
    std::vector<QString> textesLignes;
    QFont policeLignes;
    QLabel *modeleEtiquette = nullptr;
};
