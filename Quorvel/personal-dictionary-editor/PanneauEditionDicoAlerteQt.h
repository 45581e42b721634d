#pragma once

// The panel of an alert rule, as the user sees it: the trigger field (a
// dictionary word shown as a chip, or a text), the language and case
// buttons, the forms the rule fires on, what it shows (an alert, a
// correction word or a replacement text), the title chosen from a menu or
// typed, the explanation, examples marked "Correct" or "Incorrect" and the
// other trigger texts. The panel's logic (PanneauEditionDicoAlerteAbs)
// decides what is shown and makes every edit; this half owns the widgets and
// routes their signals to it, disconnected while the logic fills them. GUI
// thread only.

#include <map>
#include <memory>

#include <QComboBox>
#include <QFrame>
#include <QPointer>
#include <QList>
#include <QStandardItem>
#include <QStyledItemDelegate>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"

class DCheckBox;
class DComboBox;
class DEditeurAvecFormattageWYSIWYG;
class DRadioButton;
class EditeurTexteBrenmarique;
class InterfaceUtilisantListeChoixFlottante;
class PanneauAlerte;
class QAbstractButton;
class QActionGroup;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class SousPanneauAttributsQt;
class WidgetListeEditable;
class WidgetListeEditableDragAndDrop;

// The examples' kind cell, always painted as a combo of "Correct" (0) and
// "Incorrect" (1). A real combo is made only when the user releases the
// mouse on the cell, and only its list is shown; the kind chosen there goes
// into the cell through the list widget, which reports it as an edit. A
// stored kind neither 0 nor 1 shows the text the base delegate gives it.
class ListeExempleComboDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListeExempleComboDelegate(std::map<int, QString> libelles, WidgetListeEditable *liste);

    // The label of a stored kind; the base delegate's text of any other value.
    QString DonneTexte(QVariant const &valeur) const;
    // The combo drawn in a cell fills the cell; its list opens under the
    // cell's top-left corner moved by (4, 3).
    static QRect RectangleCombo(QRect const &cellule) { return cellule; }
    static QPoint PositionEditeur(QRect const &cellule) { return cellule.topLeft() + QPoint(4, 3); }
    // The combo made by the last release on a cell (null once it is gone).
    QComboBox *DonneComboOuvert() const { return comboOuvert; }

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QWidget *createEditor(QWidget *parent, QStyleOptionViewItem const &option,
                          QModelIndex const &index) const override;
    void setEditorData(QWidget *editeur, QModelIndex const &index) const override;
    void setModelData(QWidget *editeur, QAbstractItemModel *modele, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

private:
    std::map<int, QString> libelles;
    WidgetListeEditable *liste;
    // Hidden, never shown: it only measures the combo's size.
    DComboBox *modele = nullptr;
    QPointer<QComboBox> comboOuvert;
};

// The correction cell of the other triggers: a cell equal to the rule's own
// correction (the reference) is drawn greyed.
class DeclencheursSuppDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void MetsTexteReference(QString const &texte) { reference = texte; }
    QString const &DonneTexteReference() const { return reference; }
    bool EstReference(QModelIndex const &index) const;
    void initStyleOption(QStyleOptionViewItem *option, QModelIndex const &index) const override;

private:
    QString reference;
};

class PanneauEditionDicoAlerteQt : public QFrame, public PanneauEditionDicoAlerteAbs {
    Q_OBJECT

public:
    explicit PanneauEditionDicoAlerteQt(FenDicoPersoAbs *fenetre);
    ~PanneauEditionDicoAlerteQt() override;

    // ---- PanneauEditionAbs ----
    void MetsActif(bool actif) override { setEnabled(actif); }
    void AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat) override;
    void Affiche() override;
    void EffaceMessages() override;
    bool AFocus() override;
    void MetsFocusSurForme(UniChaine const &texte) override;
    void FermeListesFlottantes() override;
    void DonneFocus() override {}
    PanneauAlerteAbs *DonnePanneauAlerte() override;

    // ---- PanneauEditionDicoAlerteAbs ----
    void AnnuleRechercheDeclencheur() override;
    void AnnuleRechercheCorrection() override;
    void ActiveControle(int32_t genre, bool actif) override;
    void AfficheTypeAlerte(MotModifiableDicoAlerte const &regle) override;
    void MetsTexteChampCorrectionMot(UniChaine const &texte) override;
    void AfficheExplication(MotModifiableDicoAlerte const &regle) override;
    void MetsTexteChampDeclencheur(UniChaine const &texte) override;
    void AfficheLangue(unsigned int masque, bool actif) override;
    void MetsTexteChampCorrectionTexte(UniChaine const &texte) override;
    void AfficheTitre(MotModifiableDicoAlerte const &regle) override;
    void AfficheTitreFormes(bool visible, UniChaine const &titre) override;
    void CocheControle(int32_t genre, bool coche) override;
    void AnnuleRecherche(int32_t genre) override;
    void MetsTitreAffichage(UniChaine const &texte) override;
    bool SelectionneChoixRaccourci(bool selectionne) override;
    std::optional<bool> DonneEtatControle(int32_t genre) override;
    ReceveurRechercheALaFrappe *DonneReceveurDeclencheur() override;
    ReceveurRechercheALaFrappe *DonneReceveurCorrection() override;
    std::optional<UniChaine> DonneTexteControle(int32_t genre) override;
    void DeconnecteSignaux() override;
    void ConnecteSignaux() override;
    void AfficheExemples() override;
    void AfficheDeclencheursSupp(MotModifiableDicoAlerte const &regle) override;
    void MasquePanneau() override;
    void MetsBasculeLangueCorrection(bool permise) override;

    // The window's language-switch command while the trigger field's list is
    // open: its switch row chosen, the search restarted in the other
    // language. False (nothing done) when the list is closed or has no switch.
    bool BasculeLangueRecherche();

    // ---- The widgets, for the window and the tests ----
    EditeurTexteBrenmarique *DonneChamp(int32_t genre) const;
    QWidget *DonneControle(int32_t genre) const;
    QPushButton *DonneBoutonLangue() const { return boutonLangue; }
    QPushButton *DonneBoutonTitre() const { return boutonTitre; }
    QLineEdit *DonneChampTitre() const { return champTitre; }
    DEditeurAvecFormattageWYSIWYG *DonneEditeurExplication() const { return editeurExplication; }
    WidgetListeEditableDragAndDrop *DonneListeExemples() const { return listeExemples; }
    WidgetListeEditableDragAndDrop *DonneListeDeclencheursSupp() const { return listeDeclencheurs; }
    QWidget *DonneCadreDeclencheursSupp() const { return cadreDeclencheurs; }
    QWidget *DonneSectionAttributs() const { return sectionAttributs; }
    PanneauAlerte *DonneBanniere() const { return banniere; }
    QLabel *DonneTitre() const { return titre; }
    QLabel *DonneTitreSection() const { return titreSection; }
    int DonneNbTitresFixes() const { return nbTitresFixes; }
    DeclencheursSuppDelegate *DonneDelegueDeclencheurs() const { return delegueDeclencheurs; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalFermeListeFlottante();
    void SignalTypeAlerteChangay();

public slots:
    void PriseMetsChaineModifiay(QString const &texte);
    void PriseGraphieModifiay(QString const &texte);
    void PriseMasquerRecherche();
    void PriseSelectionListeChoix(QList<std::shared_ptr<QStandardItem>> rangee);
    void PriseCasseModifiay(bool coche);
    void PriseChangeTexteTitre();
    void PriseTypAlerteModifiay(QAbstractButton *bouton, bool coche);
    void PriseMetsExplication();
    void PriseChangeTitreAvecMenu();
    void PriseChangeLangueAvecMenu();

private:
    QAction *AjouteActionTitre(QString const &texte);
    void ReconstruisMenuTitres(unsigned int langue, bool actif, unsigned int precedente);
    void TraiteChoixCorrectionListe(EditeurTexteBrenmarique *champ, QList<std::shared_ptr<QStandardItem>> rangee);
    void FinEditionCorrection(EditeurTexteBrenmarique *champ, QString const &texte);
    void PriseEditionExemple(QModelIndex const &index);
    void PriseEditionDeclencheur(QModelIndex const &index);
    int32_t GenreDeBouton(QAbstractButton const *bouton) const;

    std::unique_ptr<InterfaceUtilisantListeChoixFlottante> interfaceListes;
    std::map<int32_t, QWidget *> controles;
    QLabel *titre = nullptr;
    QLabel *titreSection = nullptr;
    QWidget *sectionAttributs = nullptr;
    QLabel *titreAttributs = nullptr;
    SousPanneauAttributsQt *attributs = nullptr;
    QWidget *cadreDeclencheurs = nullptr;
    WidgetListeEditableDragAndDrop *listeDeclencheurs = nullptr;
    DeclencheursSuppDelegate *delegueDeclencheurs = nullptr;
    WidgetListeEditableDragAndDrop *listeExemples = nullptr;
    QPushButton *boutonLangue = nullptr;
    QActionGroup *groupeLangues = nullptr;
    QPushButton *boutonTitre = nullptr;
    QActionGroup *groupeTitres = nullptr;
    QLineEdit *champTitre = nullptr;
    int nbTitresFixes = 0;
    bool titresInitialises = false;
    DEditeurAvecFormattageWYSIWYG *editeurExplication = nullptr;
    QButtonGroup *groupeRadios = nullptr;
    DCheckBox *caseCasse = nullptr;
    PanneauAlerte *banniere = nullptr;
    bool langueVisible = false;
    // The explanation editor's text as last given to it or reported by it.
    UniChaine texteExplication;
    bool texteExplicationConnu = false;
};
