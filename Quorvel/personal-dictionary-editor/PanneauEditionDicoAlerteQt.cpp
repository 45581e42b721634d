/*
 * Builds the Qt form that edits one alert rule of a personal dictionary and carries data both ways
 * between its widgets and PanneauEditionDicoAlerteAbs. The constructor creates the widgets and
 * files most of those the base class addresses by number in one map, controles, through which they
 * are checked, enabled, shown and read. A user's change reaches a slot or lambda here, which hands
 * it to a Traite, Ajoute, Mets, Retire or Deplace call of the base; the Affiche and Mets methods
 * here write a rule into the widgets. ConnecteSignaux and DeconnecteSignaux switch the reporting
 * of edits on and off as a block, and hiding the window switches it off. The delegates at the top
 * draw and edit the second column of the two lists.
 */
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"

#include <algorithm>

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"
#include "Quorvel/personal-dictionary-editor/PanneauAlerte.h"
#include "Quorvel/personal-dictionary-editor/SousPanneauAttributsQt.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/AlertesPerso.h"

namespace {

using Alerte = PanneauEditionDicoAlerteAbs;
constexpr int kMaxExplication = 500;

// The layout belongs to the frame, so callers add widgets through layout() and keep no pointer to
// it. Several sections are given the same object name, so a lookup by name does not single one
// out.
QFrame *Section(QWidget *parent, char const *nom, int espacement)
{
    auto *cadre = new QFrame(parent);
    cadre->setObjectName(QString::fromLatin1(nom));
    auto *v = new QVBoxLayout(cadre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(espacement);
    return cadre;
}

QFrame *LigneHorizontale(QWidget *parent)
{
    auto *ligne = new QFrame(parent);
    ligne->setObjectName(QStringLiteral("LigneHorizontale"));
    ligne->setFrameShape(QFrame::HLine);
    return ligne;
}

QString Tr(char const *texte)
{
    return TraduisPourApplication(texte);
}

// A cell is a list of value and role pairs; the rows of this panel need one pair per cell. The
// role given here is the one the edit handlers must read the value back with.
WidgetListeEditable::ValeursCellule Cellule(QVariant const &valeur, Qt::ItemDataRole role)
{
    WidgetListeEditable::ValeursCellule cellule;
    cellule.Ajoute(nbk::Paire<QVariant, Qt::ItemDataRole>(valeur, role));
    return cellule;
}

WidgetListeEditable::ValeursRangee Rangee(QVariant const &a, Qt::ItemDataRole roleA, QVariant const &b,
                                          Qt::ItemDataRole roleB)
{
    WidgetListeEditable::ValeursRangee rangee;
    rangee.Ajoute(Cellule(a, roleA));
    rangee.Ajoute(Cellule(b, roleB));
    return rangee;
}

// A missing item and an empty cell both come back as an empty string. For the kind column of the
// examples that means toInt() gives 0, so a row without a kind counts as kind 0.
QString TexteCellule(WidgetListeEditable const *liste, int rangee, int colonne)
{
    QStandardItem const *item = liste->DonneElement(rangee, colonne);
    return item != nullptr ? item->data(Qt::DisplayRole).toString() : QString();
}

} // namespace

// ---------------------------------------------------------------------------

namespace {

// The combo of one opening: only its list is ever shown, and it goes once
// the list closes, so that clicks do not pile combos up in the list widget.
class ComboCelluleExemple : public DComboBox {
public:
    using DComboBox::DComboBox;
    // The deletion is deferred because the combo's own code is still running here, and a choice
    // reported just after the list closes must still find the combo alive to reach the activated
    // handler.
    void hidePopup() override
    {
        DComboBox::hidePopup();
        deleteLater();
    }
};

} // namespace

// The hidden combo is a measuring aid: it holds the same labels as the combos opened on the cells,
// so sizeHint can ask it how much room they need. The map is walked in key order, so with the keys
// 0 and 1 a label's position equals its key.
ListeExempleComboDelegate::ListeExempleComboDelegate(std::map<int, QString> libellesTypes, WidgetListeEditable *l)
    : QStyledItemDelegate(l), libelles(std::move(libellesTypes)), liste(l)
{
    modele = new DComboBox(liste);
    modele->hide();
    for (auto const &[cle, libelle] : libelles)
        modele->addItem(libelle);
}

// Turns the number stored in a cell into its label: 1 gives the label filed under 1. A value that
// is not a number, or a number other than 0 and 1, is shown as plain text. The count() test comes
// first because at() throws on an absent key.
QString ListeExempleComboDelegate::DonneTexte(QVariant const &valeur) const
{
    bool ok = false;
    int const type = valeur.toInt(&ok);
    if (ok && (type == 0 || type == 1) && libelles.count(type) != 0)
        return libelles.at(type);
    return displayText(valeur, QLocale());
}

// Paints a cell that looks like a closed combo without creating a widget per row. The item panel
// goes first, for the background and selection, then the combo's frame, then its label, each
// covering the one before.
void ListeExempleComboDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                      QModelIndex const &index) const
{
    // The style may change the pen, brush or font; saving and restoring the painter keeps those
    // changes out of the cells painted next.
    painter->save();
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    QString const libelle = DonneTexte(index.data(Qt::DisplayRole));
    // The cell's background as any item's, without its text: the combo carries it.
    o.text.clear();
    QWidget *widget = liste->parentWidget();
    QStyle *style = QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, o.widget);
    QStyleOptionComboBox combo;
    combo.rect = RectangleCombo(option.rect);
    combo.currentText = libelle;
    combo.state = QStyle::State_None;
    combo.palette = option.palette;
    combo.fontMetrics = option.fontMetrics;
    // The same direction is forced on the combo made by createEditor, so the painted combo and the
    // opened one agree in a right-to-left interface as well.
    combo.direction = Qt::LeftToRight;
    style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, widget);
    painter->restore();
}

// The size does not depend on the row: it is the hidden combo's own hint plus 4 pixels each way. A
// hint of 90 by 22 gives 94 by 26.
QSize ListeExempleComboDelegate::sizeHint(QStyleOptionViewItem const &, QModelIndex const &) const
{
    return modele->sizeHint() + QSize(4, 4);
}

QWidget *ListeExempleComboDelegate::createEditor(QWidget *parent, QStyleOptionViewItem const &,
                                                 QModelIndex const &index) const
{
    auto *combo = new ComboCelluleExemple(parent);
    combo->setLayoutDirection(Qt::LeftToRight);
    // The key travels as item data, so the activated handler reads the kind from the entry chosen
    // and not from its position.
    for (auto const &[cle, libelle] : libelles)
        combo->addItem(libelle, cle);
    // The kind chosen goes into the cell through the list, which reports the
    // change as the row's edit.
    QPersistentModelIndex const cellule(index);
    // A copy of the list pointer is captured in place of the delegate. The persistent index
    // follows its row if rows move while the list is open, and turns invalid if the row is
    // removed, in which case the choice is dropped.
    WidgetListeEditable *l = liste;
    // Qt emits activated for a user's choice, even of the entry already current, and not for
    // setCurrentIndex(). The comparison therefore keeps an unchanged choice from being reported as
    // an edit: on a cell holding 0, picking kind 0 writes nothing and picking kind 1 writes 1.
    connect(combo, &QComboBox::activated, combo, [combo, cellule, l](int i) {
        int const type = combo->itemData(i).toInt();
        if (cellule.isValid() && cellule.data(Qt::DisplayRole) != QVariant(type))
            l->MetsElement(cellule, type);
    });
    return combo;
}

void ListeExempleComboDelegate::setEditorData(QWidget *editeur, QModelIndex const &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editeur);
    if (combo == nullptr)
        return;
    bool ok = false;
    int const type = index.data(Qt::DisplayRole).toInt(&ok);
    // The kind serves directly as a position, which holds because createEditor adds the entries in
    // key order from 0. Any other value leaves the combo on its first entry.
    if (ok && (type == 0 || type == 1))
        combo->setCurrentIndex(type);
    // Loading the value also opens the list, so the combo must already have its size and place.
    // The keyboard focus then goes to the list's view, so that arrows and Return act on the
    // entries.
    combo->showPopup();
    if (combo->view() != nullptr)
        combo->view()->setFocus();
}

void ListeExempleComboDelegate::setModelData(QWidget *, QAbstractItemModel *, QModelIndex const &) const
{
    // The combo writes its choice when it is made; the view has nothing to commit.
}

// Opens the list on a single click, without going through the view's own editing cycle. Returning
// true consumes the release; a right click and other events get the default treatment.
bool ListeExempleComboDelegate::editorEvent(QEvent *evenement, QAbstractItemModel *modeleDonnees,
                                            QStyleOptionViewItem const &option, QModelIndex const &index)
{
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evenement)->button() != Qt::RightButton && index.isValid()) {
        // The cell rectangle in the option is in viewport coordinates, so the combo has to be a
        // child of the viewport for move() to land on the cell.
        QWidget *parent = liste->DonneVue()->viewport();
        QRect const rectangle = RectangleCombo(option.rect);
        QWidget *editeur = createEditor(parent, option, index);
        // Size and position come before setEditorData, which opens the list: the popup is placed
        // from the combo's geometry at that moment.
        editeur->setFixedSize(rectangle.size());
        editeur->move(PositionEditeur(rectangle));
        comboOuvert = qobject_cast<QComboBox *>(editeur);
        setEditorData(editeur, index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(evenement, modeleDonnees, option, index);
}

// Acts while the trigger field's floating list is visible. The false returned otherwise tells the
// caller that nothing was switched.
bool PanneauEditionDicoAlerteQt::BasculeLangueRecherche()
{
    EditeurTexteBrenmarique *champ = DonneChamp(ChampDeclencheur);
    if (champ == nullptr || champ->PreteListeChoix() == nullptr || !champ->PreteListeChoix()->isVisible())
        return false;
    return champ->ChoisisBasculeLangue();
}

bool DeclencheursSuppDelegate::EstReference(QModelIndex const &index) const
{
    // QString compares a null string equal to an empty one, so without the isNull() test every
    // empty cell would match as long as no reference text is set.
    return !reference.isNull() && index.data(Qt::DisplayRole).toString() == reference;
}

// Greys a correction that merely repeats the rule's own. The base call fills in the palette, so it
// has to run before the colour is replaced. The comparison is on the text, so an identical
// correction typed by hand is greyed too.
void DeclencheursSuppDelegate::initStyleOption(QStyleOptionViewItem *option, QModelIndex const &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (EstReference(index))
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
}

// ---------------------------------------------------------------------------

PanneauEditionDicoAlerteQt::PanneauEditionDicoAlerteQt(FenDicoPersoAbs *fenetre)
    : QFrame(fenetre), PanneauEditionDicoAlerteAbs(fenetre),
      interfaceListes(std::make_unique<InterfaceUtilisantListeChoixFlottante>())
{
    // The order of construction matters: each control enters controles as it is made, later steps
    // look the controls up there, and ConnecteSignaux at the end uses the three text fields
    // without a null test.
    setObjectName(QStringLiteral("PanneauEdition"));
    auto *racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("FramePanneauEdition"));
    cadre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *vCadre = new QVBoxLayout(cadre);
    vCadre->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(cadre);
    // With accessibility active the panel title and the section title can be reached with Tab,
    // which a plain label does not allow.
    bool const accessible = AccessibiliteOuvrages::EstActive();

    // Heading.
    QFrame *entete = Section(cadre, "FramePanneauSection", 0);
    titre = new QLabel(entete);
    titre->setObjectName(QStringLiteral("titreFiche"));
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        titre->setFont(prefs->DonnePolice(26));
    if (accessible)
        titre->setFocusPolicy(Qt::TabFocus);
    entete->layout()->addWidget(titre);
    entete->layout()->addWidget(LigneHorizontale(entete));
    vCadre->addWidget(entete);

    // Trigger.
    QFrame *sectionDeclencheur = Section(cadre, "FramePanneauSection", 10);
    QFrame *graphie = Section(sectionDeclencheur, "SectionGraphie", 5);
    graphie->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The editor is built on the panel, then moved into its frame. The three text fields get the
    // same interfaceListes object for their floating lists.
    auto *declencheur = new EditeurTexteBrenmarique(this, ChampDeclencheur, interfaceListes.get());
    declencheur->setParent(graphie);
    declencheur->setObjectName(QStringLiteral("ChampsGraphie"));
    declencheur->setPlaceholderText(QString(DonneIndicatifDeclencheur()));
    controles[ChampDeclencheur] = declencheur;
    graphie->layout()->addWidget(declencheur);
    auto *rangeeLangue = new QHBoxLayout;
    rangeeLangue->setContentsMargins(0, 0, 0, 0);
    rangeeLangue->setSpacing(10);
    boutonLangue = new QPushButton(graphie);
    boutonLangue->setObjectName(QStringLiteral("boutonMenuDicoPerso"));
    boutonLangue->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    MetsInfobulleInterpretee(boutonLangue, DonneInfobulle(ChoixLangue));
    auto *menuLangues = new DMenu(boutonLangue);
    groupeLangues = new QActionGroup(menuLangues);
    groupeLangues->setExclusive(true);
    // Counts the languages the current context can handle, while the menu lists every language
    // returned. The button is shown when the count is exactly 2: with 1 available there is nothing
    // to choose, and without a context the count stays 0 and the button is hidden.
    int disponibles = 0;
    for (uint32_t langue : CtrlFenetreDicoPerso::DonneLanguesDocuments(2)) {
        QAction *action = menuLangues->addAction(QString(CtrlFenetreDicoPerso::DonneNomLangue(langue)));
        action->setCheckable(true);
        // The language is kept as the action's data. AfficheLangue and PriseChangeLangueAvecMenu
        // read it back with toUInt(), so neither depends on the translated name.
        action->setData(static_cast<int>(langue));
        groupeLangues->addAction(action);
        if (contexte != nullptr && EstLangueDisponible(*contexte, langue))
            ++disponibles;
    }
    boutonLangue->setMenu(menuLangues);
    langueVisible = disponibles == 2;
    boutonLangue->setVisible(langueVisible);
    rangeeLangue->addWidget(boutonLangue);
    caseCasse = new DCheckBox(QString(), graphie);
    // The pressed drawing while the case is respected: the box shows no tick.
    QIcon iconeCasse(QStringLiteral(":/Images/DicoPerso/casse.svg"));
    iconeCasse.addFile(QStringLiteral(":/Images/DicoPerso/casseEnfoncay.svg"), QSize(), QIcon::Normal, QIcon::On);
    caseCasse->PreteCase()->setIcon(iconeCasse);
    caseCasse->PreteCase()->setIconSize(QSize(20, 20));
    MetsInfobulleInterpretee(caseCasse, DonneTexteInfobulle(149));
    caseCasse->MetsNomAccessible(Tr("Respecter la casse"));
    controles[CaseRespecterCasse] = caseCasse;
    rangeeLangue->addWidget(caseCasse);
    rangeeLangue->addStretch(1);
    // layout() returns a QLayout, which has no addLayout(). The cast holds because Section gives
    // its frames a QVBoxLayout.
    static_cast<QVBoxLayout *>(graphie->layout())->addLayout(rangeeLangue);
    sectionDeclencheur->layout()->addWidget(graphie);
    vCadre->addWidget(sectionDeclencheur);

    // Attributes (the forms the rule fires on).
    sectionAttributs = Section(cadre, "FramePanneauSection", 10);
    titreAttributs = new QLabel(sectionAttributs);
    titreAttributs->setObjectName(QStringLiteral("TitreSection"));
    sectionAttributs->layout()->addWidget(titreAttributs);
    attributs = new SousPanneauAttributsQt(contexte, sectionAttributs);
    attributs->setObjectName(QStringLiteral("FramePanneauSousSection"));
    sectionAttributs->layout()->addWidget(attributs);
    sectionAttributs->layout()->addWidget(LigneHorizontale(sectionAttributs));
    // Starts hidden; AfficheTitreFormes decides whether the section is shown for the current rule.
    sectionAttributs->hide();
    MetsListeFormes(attributs);
    vCadre->addWidget(sectionAttributs);

    // What the rule shows.
    QFrame *sectionAffichage = Section(cadre, "FramePanneauSection", 10);
    titreSection = new QLabel(sectionAffichage);
    titreSection->setObjectName(QStringLiteral("TitreSection"));
    if (accessible)
        titreSection->setFocusPolicy(Qt::TabFocus);
    sectionAffichage->layout()->addWidget(titreSection);
    auto *choix = new QFrame(sectionAffichage);
    choix->setObjectName(QStringLiteral("FramePanneauSousSection"));
    // Radio buttons go in column 0 and text fields in column 1. A field shares the row of the
    // choice it belongs to, so row 0, the plain alert, has no field beside it.
    auto *grille = new QGridLayout(choix);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(10);
    grille->setVerticalSpacing(10);
    groupeRadios = new QButtonGroup(this);
    groupeRadios->setExclusive(true);
    struct Radio {
        int32_t genre;
        char const *nom;
        int rangee;
    } const radios[] = {{ChoixAlerte, "souligneAlerte", 0},
                        {ChoixCorrectionTexte, "souligneCorrManuelle", 1},
                        {ChoixCorrectionMot, "souligneCorr", 2}};
    for (Radio const &r : radios) {
        QString const libelle(DonneLibelleChoix(r.genre));
        auto *bouton = new DRadioButton(libelle, choix, false, groupeRadios);
        bouton->setObjectName(QString::fromLatin1(r.nom));
        bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        MetsInfobulleInterpretee(bouton, DonneInfobulle(r.genre));
        bouton->MetsNomAccessible(libelle);
        // From here on the base class can check, read or hide the button by its number.
        controles[r.genre] = bouton;
        grille->addWidget(bouton, r.rangee, 0);
    }
    struct Champ {
        int32_t genre;
        char const *nom;
        int rangee;
        int32_t radio;
    } const champs[] = {{ChampCorrectionTexte, "ChampsSuggestion", 1, ChoixCorrectionTexte},
                        {ChampCorrectionMot, "ChampsCorrection", 2, ChoixCorrectionMot}};
    for (Champ const &c : champs) {
        auto *champ = new EditeurTexteBrenmarique(this, c.genre, interfaceListes.get());
        champ->setParent(choix);
        champ->setObjectName(QString::fromLatin1(c.nom));
        champ->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        champ->setPlaceholderText(QString(DonneIndicatifCorrection()));
        controles[c.genre] = champ;
        grille->addWidget(champ, c.rangee, 1);
        // Copied out of the table entry so that the lambda holds a plain value: the entry is a
        // local of the constructor and is gone by the time the user clicks.
        int32_t const radio = c.radio;
        // A click on the field's marker selects the matching choice. Checking the button makes the
        // group report the change, so the rule's type follows through PriseTypAlerteModifiay.
        connect(champ, &EditeurTexteBrenmarique::SignalPastilleCliquay, champ, [this, radio] {
            if (auto *b = qobject_cast<DBoutonAbstrait *>(DonneControle(radio)))
                b->MetsCochay(true);
        });
        // An edit that ends without a text leaves the rule alone: the list is closed, the field
        // shows its current string again and its search is cancelled. A hidden field is not
        // rewritten.
        connect(champ, qOverload<>(&EditeurTexteBrenmarique::SignalFinEdition), champ, [this, champ] {
            emit champ->PreteListeChoix()->SignalFermetureListeChoix();
            if (champ->isVisible()) {
                champ->MetsChaine(champ->DonneChaine(), DonneTexteAffiche(champ->DonneGenre(), true, true));
                AnnuleRecherche(champ->DonneGenre());
            }
        });
        // The overload that carries a text is the one that changes the rule.
        connect(champ, qOverload<QString const &>(&EditeurTexteBrenmarique::SignalFinEdition), champ,
                [this, champ](QString const &texte) { FinEditionCorrection(champ, texte); });
        connect(champ, &EditeurTexteBrenmarique::SignalSelectionListeChoix, champ,
                [this, champ](QList<std::shared_ptr<QStandardItem>> rangee) {
                    TraiteChoixCorrectionListe(champ, std::move(rangee));
                });
    }
    for (int32_t g : {ChampDeclencheur, ChampCorrectionTexte, ChampCorrectionMot})
        connect(this, &PanneauEditionDicoAlerteQt::SignalFermeListeFlottante, DonneChamp(g)->PreteListeChoix(),
                &ListeChoixFlottante::PriseEnFermeture, Qt::QueuedConnection);
    // The connections just above are queued, so emitting SignalFermeListeFlottante closes the
    // lists when control is back in the event loop, not in the middle of the handler that emitted
    // it.
    sectionAffichage->layout()->addWidget(choix);

    auto *rangeeTitre = new QHBoxLayout;
    rangeeTitre->setSpacing(0);
    rangeeTitre->addWidget(new QLabel(QString(DonneLibelleTitre()), sectionAffichage));
    champTitre = new QLineEdit(sectionAffichage);
    champTitre->setMaxLength(100);
    champTitre->setFixedWidth(125);
    champTitre->setAccessibleName(Tr("Titre"));
    champTitre->setTextMargins(5, 0, 0, 0);
    MetsInfobulleInterpretee(champTitre, DonneInfobulle(ChampTitre));
    rangeeTitre->addWidget(champTitre);
    boutonTitre = new QPushButton(sectionAffichage);
    boutonTitre->setObjectName(QStringLiteral("boutonMenuDicoPerso"));
    boutonTitre->setFixedWidth(30);
    boutonTitre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    boutonTitre->setAccessibleName(Tr("Titre"));
    MetsInfobulleInterpretee(boutonTitre, DonneInfobulle(ChampTitre));
    // An empty menu to start with. ReconstruisMenuTitres replaces it once a language is displayed,
    // and creates the title group at the same time.
    boutonTitre->setMenu(new DMenu(boutonTitre));
    rangeeTitre->addWidget(boutonTitre);
    rangeeTitre->addStretch(1);
    static_cast<QVBoxLayout *>(sectionAffichage->layout())->addLayout(rangeeTitre);

    sectionAffichage->layout()->addWidget(new QLabel(QString(DonneLibelleExplication()), sectionAffichage));
    editeurExplication = new DEditeurAvecFormattageWYSIWYG(sectionAffichage);
    editeurExplication->setAccessibleName(Tr("Explication"));
    editeurExplication->MetsNombreMaxCaracteres(kMaxExplication);
    editeurExplication->setFocusPolicy(Qt::TabFocus);
    editeurExplication->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    struct Bouton {
        DEditeurAvecFormattageWYSIWYG::mesIdentificateurBouton id;
        int infobulle;
    } const boutons[] = {{DEditeurAvecFormattageWYSIWYG::eBoutonGras, 150},
                         {DEditeurAvecFormattageWYSIWYG::eBoutonItalique, 151},
                         {DEditeurAvecFormattageWYSIWYG::eBoutonLien, 152}};
    // The editor may lack one of these buttons, in which case its tooltip is skipped.
    for (Bouton const &b : boutons)
        if (QToolButton *outil = editeurExplication->PreteBouton(b.id))
            MetsInfobulleInterpretee(outil, DonneTexteInfobulle(b.infobulle));
    controles[ChampExplication] = editeurExplication;
    sectionAffichage->layout()->addWidget(editeurExplication);
    vCadre->addWidget(sectionAffichage);

    // Examples.
    QFrame *sectionExemples = Section(cadre, "FramePanneauSousSection", 5);
    sectionExemples->layout()->addWidget(new QLabel(QString(DonneLibelleExemples()), sectionExemples));
    listeExemples = new WidgetListeEditableDragAndDrop(sectionExemples, 2, true, true, {}, false, false);
    MetsInfobulleInterpretee(listeExemples->DonneBoutonAjouter(), DonneTexteInfobulle(153));
    MetsInfobulleInterpretee(listeExemples->DonneBoutonRetirer(), DonneTexteInfobulle(155));
    // A new row starts with an empty text and kind 0. The kind is stored as a number, which is
    // what the delegate on column 1 expects.
    listeExemples->MetsValeursParDefaut(Rangee(QString(), Qt::DisplayRole, 0, Qt::DisplayRole));
    listeExemples->MetsEntete(nullptr, nbk::ListeT<UniChaine>{UniChaine(Tr("Exemples")), UniChaine(Tr("Type"))},
                              {QHeaderView::Stretch, QHeaderView::ResizeToContents}, false);
    listeExemples->MetsNombreDeRangeesVisibles(2);
    listeExemples->MetsDeleguaySurColonne(
        1, new ListeExempleComboDelegate({{0, QString(DonneLibelleTypeExemple(0))}, {1, QString(DonneLibelleTypeExemple(1))}},
                                         listeExemples));
    sectionExemples->layout()->addWidget(listeExemples);
    vCadre->addWidget(sectionExemples);

    // Other triggers.
    cadreDeclencheurs = Section(cadre, "FramePanneauSousSection", 5);
    auto *libelleAutres = new QLabel(QString(DonneLibelleDeclencheursSupp()), cadreDeclencheurs);
    libelleAutres->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; margin-left: 2px; }"));
    cadreDeclencheurs->layout()->addWidget(libelleAutres);
    listeDeclencheurs = new WidgetListeEditableDragAndDrop(cadreDeclencheurs, 2, true, true, {}, false, false);
    MetsInfobulleInterpretee(listeDeclencheurs->DonneBoutonAjouter(), DonneTexteInfobulle(154));
    MetsInfobulleInterpretee(listeDeclencheurs->DonneBoutonRetirer(), DonneTexteInfobulle(156));
    listeDeclencheurs->MetsEntete(new QHeaderView(Qt::Horizontal),
                                  nbk::ListeT<UniChaine>{UniChaine(Tr("Texte")), UniChaine(Tr("Correction"))},
                                  {QHeaderView::Stretch, QHeaderView::Stretch}, false);
    listeDeclencheurs->MetsNombreDeRangeesVisibles(2);
    // The pointer is kept because the text to grey changes with the rule; AfficheDeclencheursSupp
    // updates it.
    delegueDeclencheurs = new DeclencheursSuppDelegate(listeDeclencheurs);
    listeDeclencheurs->MetsDeleguaySurColonne(1, delegueDeclencheurs);
    cadreDeclencheurs->layout()->addWidget(listeDeclencheurs);
    vCadre->addWidget(cadreDeclencheurs);
    vCadre->addStretch(1);

    // The correction column of the other triggers only while a correction is shown.
    connect(groupeRadios, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool) {
        // A change of choice is reported twice, once for the button released and once for the one
        // pressed. Reading the state of the alert button, and not the signal's arguments, lets
        // both calls lead to the same result. DeconnecteSignaux leaves this connection in place,
        // so the column keeps following the choice.
        auto *alerte = qobject_cast<DBoutonAbstrait *>(DonneControle(ChoixAlerte));
        listeDeclencheurs->ToggleAffichageDeColonne(1, alerte != nullptr && alerte->EstCochay());
    });
    connect(attributs, &SousPanneauAttributsQt::SignalTraitModifiay, this,
            [this](int trait, bool valeur) { TraiteCocheModifiee(trait, valeur); });
    // The window's events pass through eventFilter, which stops searches and reporting when the
    // window goes away.
    if (fenetre != nullptr)
        fenetre->installEventFilter(this);
    banniere = new PanneauAlerte(fenetre, this);
    // Until the window moves it under its scroll area, the banner closes the
    // panel rather than floating over its title.
    vCadre->addWidget(banniere);
    ConnecteSignaux();
}

PanneauEditionDicoAlerteQt::~PanneauEditionDicoAlerteQt()
{
    // The filter goes first, so that a window being hidden during the teardown cannot call back
    // into a panel that is partly dismantled.
    if (DonneFenetre() != nullptr)
        DonneFenetre()->removeEventFilter(this);
    DeconnecteSignaux();
    attributs->disconnect(this);
    // The searches go before the fields that receive them.
    PanneauEditionDicoAlerteAbs::AnnuleRechercheDeclencheur();
    // The base versions are named explicitly here: the overrides of this class would also refresh
    // the fields' lists, which is pointless in a destructor.
    PanneauEditionDicoAlerteAbs::AnnuleRechercheCorrection();
}

// Gives null both for a number that is not filed and for a control of another kind, such as the
// explanation editor or a radio button.
EditeurTexteBrenmarique *PanneauEditionDicoAlerteQt::DonneChamp(int32_t genre) const
{
    return qobject_cast<EditeurTexteBrenmarique *>(DonneControle(genre));
}

// The language button and the title field are not filed in the map, so their numbers give null
// here; ActiveControle handles the language button by itself.
QWidget *PanneauEditionDicoAlerteQt::DonneControle(int32_t genre) const
{
    auto const it = controles.find(genre);
    return it != controles.end() ? it->second : nullptr;
}

// The group reports the inner button of a DRadioButton, not the DRadioButton stored in controles,
// so the comparison is made on the inner one. 0 means that none of the three choices owns the
// button.
int32_t PanneauEditionDicoAlerteQt::GenreDeBouton(QAbstractButton const *bouton) const
{
    for (int32_t g : {ChoixAlerte, ChoixCorrectionTexte, ChoixCorrectionMot})
        if (auto *b = qobject_cast<DBoutonAbstrait *>(DonneControle(g)); b != nullptr && b->DonneBoutonInterne() == bouton)
            return g;
    return 0;
}

// ---- Showing ----

void PanneauEditionDicoAlerteQt::Affiche()
{
    if (CtrlFenetreDicoPerso *ctrl = DonneCtrl())
        titre->setText(QString(ctrl->DonneLibelleTypeMot(2)));
    show();
}

void PanneauEditionDicoAlerteQt::MasquePanneau()
{
    // The signal merely queues a closing; the direct call that follows hides the lists at once,
    // before the panel itself disappears.
    emit SignalFermeListeFlottante();
    FermeListesFlottantes();
    banniere->Replie();
    hide();
}

void PanneauEditionDicoAlerteQt::AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat)
{
    banniere->AfficheAlertes(messages, etat);
}

void PanneauEditionDicoAlerteQt::EffaceMessages()
{
    banniere->Replie();
}

PanneauAlerteAbs *PanneauEditionDicoAlerteQt::DonnePanneauAlerte()
{
    return banniere;
}

// The panel counts as focused in two cases: the active window belongs to the floating list of one
// of its fields, or its host window is active and the focused widget lies inside the panel.
// Without the first case, opening a list would look like leaving the panel.
bool PanneauEditionDicoAlerteQt::AFocus()
{
    QWidget *active = QApplication::activeWindow();
    for (int32_t g : {ChampDeclencheur, ChampCorrectionMot, ChampCorrectionTexte})
        if (active != nullptr && DonneChamp(g)->PreteListeChoix()->CeQObjectMAppartient(active))
            return true;
    FenDicoPersoAbs *hote = DonneFenetre();
    if (hote == nullptr || !hote->isActiveWindow())
        return false;
    // Climbs from the focused widget to its ancestors, since the focus is normally on a child and
    // not on the panel itself.
    for (QWidget *w = hote->focusWidget(); w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void PanneauEditionDicoAlerteQt::MetsFocusSurForme(UniChaine const &texte)
{
    EditeurTexteBrenmarique *champ = DonneChamp(ChampDeclencheur);
    // A text the field already holds is not written again; the field is put in edit mode either
    // way.
    if (champ->DonneChaine() != texte)
        MetsTexteChampDeclencheur(texte);
    champ->ActiveEdition();
}

void PanneauEditionDicoAlerteQt::FermeListesFlottantes()
{
    for (int32_t g : {ChampDeclencheur, ChampCorrectionMot, ChampCorrectionTexte})
        DonneChamp(g)->PreteListeChoix()->CacheToi();
}

// Besides dropping the search, the field's list is told to begin a refresh. AnnuleRecherche
// differs in that it hides the list.
void PanneauEditionDicoAlerteQt::AnnuleRechercheDeclencheur()
{
    PanneauEditionDicoAlerteAbs::AnnuleRechercheDeclencheur();
    DonneChamp(ChampDeclencheur)->PreteListeChoix()->DebuteActualisation();
}

void PanneauEditionDicoAlerteQt::AnnuleRechercheCorrection()
{
    PanneauEditionDicoAlerteAbs::AnnuleRechercheCorrection();
    DonneChamp(ChampCorrectionMot)->PreteListeChoix()->DebuteActualisation();
    DonneChamp(ChampCorrectionTexte)->PreteListeChoix()->DebuteActualisation();
}

void PanneauEditionDicoAlerteQt::AnnuleRecherche(int32_t genre)
{
    PanneauEditionDicoAlerteAbs::AnnuleRecherche(genre);
    // The null test lets callers pass a number that is not one of the text fields; the base still
    // handles it.
    if (EditeurTexteBrenmarique *champ = DonneChamp(genre))
        champ->PreteListeChoix()->CacheToi();
}

void PanneauEditionDicoAlerteQt::ActiveControle(int32_t genre, bool actif)
{
    if (QWidget *w = DonneControle(genre))
        w->setEnabled(actif);
    if (genre == ChoixLangue)
        boutonLangue->setEnabled(actif);
}

void PanneauEditionDicoAlerteQt::AfficheTypeAlerte(MotModifiableDicoAlerte const &regle)
{
    int32_t const radio = DonneChoixSelonTypeAlerte(regle.DonneTypeAlerte());
    // If the choice changes while signals are connected, the group reports it as it would a click,
    // so PriseTypAlerteModifiay runs during the display.
    if (auto *b = qobject_cast<DBoutonAbstrait *>(DonneControle(radio)))
        b->MetsCochay(true);
    for (int32_t g : {ChoixAlerte, ChoixCorrectionTexte, ChoixCorrectionMot, ChampCorrectionTexte, ChampCorrectionMot})
        if (QWidget *w = DonneControle(g))
            w->setVisible(ControleEstVisible(g));
    // The text field is usable for a text correction alone, the word field for either kind of
    // correction. A plain alert disables both; a word correction leaves just the word field
    // enabled.
    DonneChamp(ChampCorrectionTexte)->setEnabled(radio == ChoixCorrectionTexte);
    DonneChamp(ChampCorrectionMot)->setEnabled(radio == ChoixCorrectionTexte || radio == ChoixCorrectionMot);
}

void PanneauEditionDicoAlerteQt::MetsTexteChampDeclencheur(UniChaine const &texte)
{
    EditeurTexteBrenmarique *champ = DonneChamp(ChampDeclencheur);
    champ->MetsChaine(texte, DonneTexteAffiche(ChampDeclencheur, true, true));
    // The error mark needs an enabled panel, a current rule and a trigger word that exists but is
    // empty. A rule whose trigger word is null is not marked.
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    champ->setProperty("erreur", isEnabled() && regle != nullptr && regle->DonneMotDeclencheur() != nullptr &&
                                     regle->DonneMotDeclencheur()->EstVide());
}

void PanneauEditionDicoAlerteQt::MetsTexteChampCorrectionMot(UniChaine const &texte)
{
    EditeurTexteBrenmarique *champ = DonneChamp(ChampCorrectionMot);
    champ->MetsChaine(texte, DonneTexteAffiche(ChampCorrectionMot, true, true));
    // Same rule as for the trigger, applied to the correction word: a null word gives no mark, an
    // empty one does.
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    champ->setProperty("erreur", isEnabled() && regle != nullptr && regle->DonneMotCorrection() != nullptr &&
                                     regle->DonneMotCorrection()->EstVide());
}

void PanneauEditionDicoAlerteQt::MetsTexteChampCorrectionTexte(UniChaine const &texte)
{
    DonneChamp(ChampCorrectionTexte)->MetsChaine(texte, DonneTexteAffiche(ChampCorrectionTexte, true, true));
}

void PanneauEditionDicoAlerteQt::AfficheExplication(MotModifiableDicoAlerte const &regle)
{
    UniChaine const texte(regle.DonneDefinition(static_cast<eLangue>(regle.DonneLangue())));
    // Compared with what the editor was last given or last reported: reading
    // its rich text back converts its whole document.
    if (!texteExplicationConnu || texteExplication != texte) {
        editeurExplication->MetsTexteRiche(texte);
        texteExplication = texte;
        // Without this flag the first rule could not be told from one whose explanation equals the
        // initial value of texteExplication, and its text would not be written.
        texteExplicationConnu = true;
    }
}

void PanneauEditionDicoAlerteQt::MetsTitreAffichage(UniChaine const &texte)
{
    titreSection->setText(QString(texte));
}

void PanneauEditionDicoAlerteQt::AfficheTitreFormes(bool visible, UniChaine const &texte)
{
    sectionAttributs->setVisible(visible);
    titreAttributs->setText(QString(texte));
}

void PanneauEditionDicoAlerteQt::CocheControle(int32_t genre, bool coche)
{
    if (auto *b = qobject_cast<DBoutonAbstrait *>(DonneControle(genre)))
        b->MetsCochay(coche);
}

// An empty optional means that the number is not a button, which callers can tell from a button
// that is unchecked.
std::optional<bool> PanneauEditionDicoAlerteQt::DonneEtatControle(int32_t genre)
{
    if (auto *b = qobject_cast<DBoutonAbstrait *>(DonneControle(genre)))
        return b->EstCochay();
    return std::nullopt;
}

std::optional<UniChaine> PanneauEditionDicoAlerteQt::DonneTexteControle(int32_t genre)
{
    QWidget *w = DonneControle(genre);
    if (w == nullptr)
        return std::nullopt;
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return UniChaine(l->text());
    // The explanation is returned as rich text, so its formatting is kept; the other two kinds of
    // widget give plain text.
    if (auto *e = qobject_cast<DEditeurAvecFormattageWYSIWYG *>(w))
        return e->DonneTexteRiche();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return UniChaine(c->currentText());
    return std::nullopt;
}

// The argument is ignored. The result is true when the trigger's list is visible and its language
// switch accepts the choice.
bool PanneauEditionDicoAlerteQt::SelectionneChoixRaccourci(bool)
{
    EditeurTexteBrenmarique *champ = DonneChamp(ChampDeclencheur);
    return champ->PreteListeChoix()->isVisible() && champ->ChoisisBasculeLangue();
}

ReceveurRechercheALaFrappe *PanneauEditionDicoAlerteQt::DonneReceveurDeclencheur()
{
    return DonneChamp(ChampDeclencheur);
}

// Search results go to the text field when the rule is not a word replacement and has no
// correction word. A text replacement that does have a correction word uses the word field, as do
// a word replacement and the absence of a rule.
ReceveurRechercheALaFrappe *PanneauEditionDicoAlerteQt::DonneReceveurCorrection()
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    if (regle != nullptr && regle->DonneTypeAlerte() != kTypeAlertePersoRemplacementMot &&
        regle->DonneMotCorrection() == nullptr)
        return DonneChamp(ChampCorrectionTexte);
    return DonneChamp(ChampCorrectionMot);
}

void PanneauEditionDicoAlerteQt::MetsBasculeLangueCorrection(bool permise)
{
    DonneChamp(ChampCorrectionTexte)->MetsBasculeLangue(permise);
    DonneChamp(ChampCorrectionMot)->MetsBasculeLangue(permise);
}

// ---- Language and titles ----

void PanneauEditionDicoAlerteQt::AfficheLangue(unsigned int masque, bool actif)
{
    // The language shown so far has to be read before the loop below checks another action. With
    // none checked, ~0u stands for no language, so the comparison with masque counts as a change.
    unsigned int precedente = ~0u;
    if (QAction *cochee = groupeLangues->checkedAction())
        precedente = cochee->data().toUInt();
    for (QAction *a : groupeLangues->actions()) {
        bool const choisie = a->data().toUInt() == masque;
        // setChecked() does not emit triggered, so displaying a language is not taken for a choice
        // by the user.
        a->setChecked(choisie);
        if (choisie)
            boutonLangue->setText(a->text());
    }
    // The titles depend on the language. The menu is kept when they are already loaded, the
    // language is the same and the control is inactive.
    if (!titresInitialises || actif || precedente != masque)
        ReconstruisMenuTitres(masque, actif, precedente);
    ActiveControle(ChoixLangue, actif);
}

// Adds a title at the end of the menu, with a separator between fixed titles and the user's own.
// With 3 fixed titles, the fourth call finds 3 actions and adds the separator first; the fifth
// finds 4 and adds none. Separators are left out of the count, and the test on zero keeps a menu
// without fixed titles from opening with one.
QAction *PanneauEditionDicoAlerteQt::AjouteActionTitre(QString const &texte)
{
    QMenu *menu = boutonTitre->menu();
    int nbActions = 0;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            ++nbActions;
    if (nbActions == nbTitresFixes && nbTitresFixes > 0)
        menu->addSeparator();
    QAction *action = menu->addAction(texte);
    action->setCheckable(true);
    groupeTitres->addAction(action);
    return action;
}

void PanneauEditionDicoAlerteQt::ReconstruisMenuTitres(unsigned int langue, bool, unsigned int)
{
    // Mask 2 takes the French titles; any other value takes the English ones.
    eLangue const langueTitres = langue == 2 ? eLangue::Francais : eLangue::Anglais;
    std::vector<UniChaine> titres;
    if (contexte != nullptr) {
        AlertesPerso const &alertes = contexte->DonneAlertesPerso();
        std::vector<UniChaine> const fixes = alertes.DonneTitresFixes(langueTitres, nullptr);
        // The number of fixed titles is taken on the first load and kept when the language
        // changes, so both languages must have the same number of them. Without a context the flag
        // stays false and the next AfficheLangue tries again.
        if (!titresInitialises) {
            nbTitresFixes = static_cast<int>(fixes.size());
            titresInitialises = true;
        }
        titres = fixes;
        for (UniChaine const &t : alertes.DonneTitresUtilisateur(langueTitres))
            titres.push_back(t);
    }
    // The position of the checked title is noted while the old group still exists, as that group
    // belongs to the old menu. It is -1 when nothing is checked.
    int retenu = -1;
    if (groupeTitres != nullptr)
        retenu = static_cast<int>(groupeTitres->actions().indexOf(groupeTitres->checkedAction()));
    // The old menu may be the one whose action is being handled: it goes once
    // that is over.
    if (QMenu *ancien = boutonTitre->menu()) {
        boutonTitre->setMenu(nullptr);
        ancien->deleteLater();
    }
    auto *menu = new DMenu(boutonTitre);
    boutonTitre->setMenu(menu);
    groupeTitres = new QActionGroup(menu);
    groupeTitres->setExclusive(true);
    for (std::size_t i = 0; i < titres.size(); ++i) {
        QAction *action = AjouteActionTitre(QString(titres[i]));
        if (static_cast<int>(i) + 1 == nbTitresFixes)
            // The last fixed title is "other": the user types his own.
            connect(action, &QAction::triggered, this, [this] {
                champTitre->clear();
                champTitre->setFocus(Qt::OtherFocusReason);
            });
        else
            connect(action, &QAction::triggered, this, &PanneauEditionDicoAlerteQt::PriseChangeTitreAvecMenu);
    }
    QList<QAction *> const actions = groupeTitres->actions();
    // A fixed title is carried over by position, so the same title appears in the new language;
    // with nothing checked the first is taken. With 3 fixed titles, position 1 restores the second
    // title and its text, position 2 empties the field for free typing, and position 4, a user's
    // title, leaves both menu and field untouched here.
    if (retenu < nbTitresFixes && !actions.isEmpty()) {
        int const index = retenu < 0 || retenu >= actions.size() ? 0 : retenu;
        actions[index]->setChecked(true);
        champTitre->setText(retenu == nbTitresFixes - 1 ? QString() : actions[index]->text());
    }
}

void PanneauEditionDicoAlerteQt::AfficheTitre(MotModifiableDicoAlerte const &regle)
{
    QString const texte(regle.DonneTitre());
    if (groupeTitres != nullptr)
        for (QAction *a : groupeTitres->actions())
            if (a->text() == texte) {
                // Checking an action does not trigger it, so showing a rule's title does not send
                // it back as an edit.
                a->setChecked(true);
                champTitre->setText(texte);
                return;
            }
    if (groupeTitres == nullptr || texte.isEmpty())
        return;
    // A title the menu does not hold yet is added to it, so that the rule's title can be checked
    // and chosen again later.
    QAction *action = AjouteActionTitre(texte);
    connect(action, &QAction::triggered, this, &PanneauEditionDicoAlerteQt::PriseChangeTitreAvecMenu);
    action->setChecked(true);
}

void PanneauEditionDicoAlerteQt::PriseChangeTitreAvecMenu()
{
    // sender() is set when a signal called the slot; a direct call finds null and does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    // The text is copied before the change is handled, since handling it can rebuild the menu this
    // action belongs to. The field is written last, so it ends up with the title chosen.
    QString const texte = action->text();
    TraiteTitreModifie(UniChaine(texte));
    champTitre->setText(texte);
}

void PanneauEditionDicoAlerteQt::PriseChangeTexteTitre()
{
    QString const texte = champTitre->text();
    QAction *trouvee = nullptr;
    for (QAction *a : groupeTitres->actions())
        if (a->text() == texte)
            trouvee = a;
    if (trouvee != nullptr) {
        trouvee->setChecked(true);
        return;
    }
    // An emptied field adds no entry to the menu.
    if (texte.isEmpty())
        return;
    QAction *action = AjouteActionTitre(texte);
    connect(action, &QAction::triggered, this, &PanneauEditionDicoAlerteQt::PriseChangeTitreAvecMenu);
    action->setChecked(true);
    // trigger() emits triggered, which runs PriseChangeTitreAvecMenu and so records the new title
    // in the rule. QLineEdit can emit editingFinished for Return and again when focus leaves; the
    // second time the title is found among the actions and no duplicate is added.
    action->trigger();
}

void PanneauEditionDicoAlerteQt::PriseChangeLangueAvecMenu()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        TraiteLangueModifiee(action->data().toUInt());
}

// ---- Fields ----

void PanneauEditionDicoAlerteQt::PriseMetsChaineModifiay(QString const &texte)
{
    auto *champ = qobject_cast<EditeurTexteBrenmarique *>(sender());
    if (champ == nullptr)
        return;
    // The true passed here marks a text still being typed; the handlers that end an edit pass
    // false. Either correction field takes the second branch.
    if (champ->DonneGenre() == ChampDeclencheur)
        TraiteDeclencheurModifie(UniChaine(texte), true);
    else
        TraiteCorrectionModifiee(UniChaine(texte), true);
}

void PanneauEditionDicoAlerteQt::PriseGraphieModifiay(QString const &texte)
{
    auto *champ = qobject_cast<EditeurTexteBrenmarique *>(sender());
    if (champ == nullptr || champ->DonneGenre() != ChampDeclencheur)
        return;
    // The parameter is a reference, and ending the edit may change the string behind it, so the
    // text is copied first.
    QString const copie = texte;
    champ->PriseTermineEdition();
    TraiteDeclencheurModifie(UniChaine(copie), false);
}

void PanneauEditionDicoAlerteQt::PriseMasquerRecherche()
{
    auto *champ = qobject_cast<EditeurTexteBrenmarique *>(sender());
    if (champ == nullptr || champ->DonneGenre() != ChampDeclencheur)
        return;
    // Counterpart, for the trigger, of the correction fields' edit that ends without a text: the
    // current string is shown again, the search dropped, and the rule left as it was.
    champ->MetsChaine(champ->DonneChaine(), DonneTexteAffiche(ChampDeclencheur, true, true));
    AnnuleRecherche(ChampDeclencheur);
}

// The first item of the chosen row says what to do through its key. The language switch starts a
// new search and leaves the edit open; the literal text ends the edit and takes the string stored
// in the item; any other key is passed on as the dictionary entry chosen. A row without a key is
// ignored.
void PanneauEditionDicoAlerteQt::PriseSelectionListeChoix(QList<std::shared_ptr<QStandardItem>> rangee)
{
    auto *champ = qobject_cast<EditeurTexteBrenmarique *>(sender());
    if (champ == nullptr || champ->DonneGenre() != ChampDeclencheur || rangee.isEmpty() || !rangee.front())
        return;
    // The reference stays valid after the edit ends, even if the list is emptied, because rangee
    // holds shared ownership of the items.
    QStandardItem const &item = *rangee.front();
    QString const cle = item.data(kRoleCleLigne).toString();
    if (cle.isNull())
        return;
    if (cle == QStringLiteral("basculeLangue")) {
        LanceRechercheDeclencheur(UniChaine(item.data(kRoleMotBascule).toString()),
                                  item.data(kRoleLangueBascule).value<eLangue>());
        return;
    }
    champ->PriseTermineEdition();
    if (cle == QStringLiteral("chaineTextuelle"))
        TraiteDeclencheurModifie(UniChaine(item.data(kRoleMotBascule).toString()), false);
    else
        TraiteChoixDeclencheur(UniChaine(cle));
}

// Follows the same three cases as the trigger's list. The field comes as an argument because the
// calling lambda already knows it, so sender() is not needed.
void PanneauEditionDicoAlerteQt::TraiteChoixCorrectionListe(EditeurTexteBrenmarique *champ,
                                                            QList<std::shared_ptr<QStandardItem>> rangee)
{
    if (rangee.isEmpty() || !rangee.front())
        return;
    QStandardItem const &item = *rangee.front();
    QString const cle = item.data(kRoleCleLigne).toString();
    if (cle.isNull())
        return;
    if (cle == QStringLiteral("basculeLangue")) {
        LanceRechercheCorrection(UniChaine(item.data(kRoleMotBascule).toString()),
                                 item.data(kRoleLangueBascule).value<eLangue>());
        return;
    }
    champ->PriseTermineEdition();
    if (cle == QStringLiteral("chaineTextuelle"))
        TraiteCorrectionModifiee(UniChaine(item.data(kRoleMotBascule).toString()), false);
    else
        TraiteChoixCorrection(UniChaine(cle));
}

void PanneauEditionDicoAlerteQt::FinEditionCorrection(EditeurTexteBrenmarique *champ, QString const &texte)
{
    // A field can end its edit because it has just been hidden, for example by a change of choice;
    // that must not alter the correction.
    if (!champ->isVisible())
        return;
    QString const copie = texte;
    champ->PriseTermineEdition();
    TraiteCorrectionModifiee(UniChaine(copie), false);
}

void PanneauEditionDicoAlerteQt::PriseCasseModifiay(bool coche)
{
    // The case box goes through the same route as the ticks of the attributes, told apart by its
    // identifier.
    TraiteCocheModifiee(DonneIdentifiantCasse(), coche);
}

void PanneauEditionDicoAlerteQt::PriseTypAlerteModifiay(QAbstractButton *bouton, bool coche)
{
    // The group emits once for the button released and once for the one pressed. The signal goes
    // out both times, but the type is set once, for the button now checked.
    emit SignalTypeAlerteChangay();
    if (!coche)
        return;
    int32_t const genre = GenreDeBouton(bouton);
    // Anything other than the first two choices, including the 0 of an unknown button, gives a
    // word replacement.
    eTypeAlertePerso const type = genre == ChoixAlerte            ? kTypeAlertePersoVerification
                                  : genre == ChoixCorrectionTexte ? kTypeAlertePersoRemplacementTexte
                                                                  : kTypeAlertePersoRemplacementMot;
    TraiteTypeAlerteModifie(type);
}

void PanneauEditionDicoAlerteQt::PriseMetsExplication()
{
    // The text is remembered before the rule is changed: if that leads back to AfficheExplication,
    // the comparison there finds it equal and the editor is not rewritten under the user's cursor.
    texteExplication = editeurExplication->DonneTexteRiche();
    texteExplicationConnu = true;
    TraiteExplicationModifiee(texteExplication);
}

// ---- Lists ----

void PanneauEditionDicoAlerteQt::AfficheExemples()
{
    // Rows are added in the rule's order, because the edit and removal handlers use the row number
    // as the example's index.
    listeExemples->Vide(false);
    for (int64_t i = 0; i < DonneNbExemples(); ++i)
        if (std::optional<AlertePerso::Exemple> const e = DonneExemple(i))
            listeExemples->AjouteElement(
                Rangee(QString(e->first), Qt::DisplayRole, static_cast<int>(e->second), Qt::DisplayRole));
}

void PanneauEditionDicoAlerteQt::AfficheDeclencheursSupp(MotModifiableDicoAlerte const &regle)
{
    // Other triggers apply to a rule that fires on a non-empty text. A rule with a trigger word,
    // or with no trigger text, hides the section and leaves the list's content as it was.
    bool const cache = regle.DonneMotDeclencheur() != nullptr || regle.DonneDeclencheurTexte().EstVide();
    cadreDeclencheurs->setVisible(!cache);
    if (cache)
        return;
    listeDeclencheurs->Vide(false);
    QString const correction(UniChaine(regle.DonneFormeCorrection()));
    for (int64_t i = 0; i < DonneNbDeclencheursSupp(); ++i)
        if (std::optional<AlertePerso::DeclencheurSupp> const d = DonneDeclencheurSupp(i)) {
            // A trigger without its own correction shows the rule's. If the rule corrects to "abc"
            // and a trigger has nothing, its cell reads "abc", in grey.
            QString const c = d->second.EstVide() ? correction : QString(UniChaine(d->second));
            listeDeclencheurs->AjouteElement(
                Rangee(QString(UniChaine(d->first)), Qt::DisplayRole, c, Qt::EditRole));
        }
    // The reference must be the very string put in the cells, since the delegate compares texts.
    // New rows start with it as well, and so appear grey until edited.
    delegueDeclencheurs->MetsTexteReference(correction);
    listeDeclencheurs->MetsValeursParDefaut(Rangee(QString(), Qt::DisplayRole, correction, Qt::EditRole));
}

void PanneauEditionDicoAlerteQt::PriseEditionExemple(QModelIndex const &index)
{
    if (!index.isValid())
        return;
    // The list reports a typed change and a dragged row through the same signal. They are told
    // apart by comparing the row reported with the first selected row; with no selection it counts
    // as a typed change.
    std::list<int> const selection = listeExemples->DonneRangeesSelectionnay();
    int const r = index.row();
    int const s = selection.empty() ? r : selection.front();
    if (r == s) {
        QString const texte = TexteCellule(listeExemples, r, 0);
        if (texte.isEmpty())
            return;
        // The row just past the last example is the new one. It becomes an example once its text
        // is entered, with the positive kind; a change in its kind column alone adds nothing.
        if (r == DonneNbExemples()) {
            if (index.column() == 0)
                AjouteExemple(UniChaine(texte), AlertePerso::kExemplePositif);
        } else {
            // The kind is read as text and converted; anything but 1, an empty cell included, is
            // stored as 0.
            int const type = TexteCellule(listeExemples, r, 1).toInt();
            MetsExemple(UniChaine(texte), static_cast<AlertePerso::eTypeExempleAlerte>(type == 1 ? 1 : 0), r);
        }
    } else if (std::abs(r - s) > 1 && index.column() == 0) {
        // The arithmetic counts the dragged row at both its old and new place. Old 0 and new 3
        // become a move from 0 to 2, old 3 and new 0 a move from 2 to 0. Neighbouring rows mean
        // that nothing moved, and testing column 0 handles a move once although the row has two
        // cells.
        DeplaceExemple(s - (r < s ? 1 : 0), r - (s < r ? 1 : 0));
    }
}

void PanneauEditionDicoAlerteQt::PriseEditionDeclencheur(QModelIndex const &index)
{
    if (!index.isValid())
        return;
    std::list<int> const selection = listeDeclencheurs->DonneRangeesSelectionnay();
    int const r = index.row();
    int const s = selection.empty() ? r : selection.front();
    if (r == s) {
        QStandardItem const *a = listeDeclencheurs->DonneElement(r, 0);
        QStandardItem const *b = listeDeclencheurs->DonneElement(r, 1);
        UniChaine const texte(a != nullptr ? a->data(Qt::DisplayRole).toString() : QString());
        // Read with the role that AfficheDeclencheursSupp wrote it with.
        UniChaine const correction(b != nullptr ? b->data(Qt::EditRole).toString() : QString());
        // Unlike the examples, an edit in either column of the new row adds a trigger, with
        // whatever the other column holds.
        if (r == DonneNbDeclencheursSupp())
            AjouteDeclencheurSupp(texte, correction);
        else
            MetsDeclencheurSupp(texte, correction, r);
    } else if (std::abs(r - s) > 1 && index.column() == 0) {
        // Same conversion as for the examples: old 1 and new 4 become a move from 1 to 3.
        DeplaceDeclencheurSupp(s - (r < s ? 1 : 0), r - (s < r ? 1 : 0));
    }
}

// ---- Signals ----

void PanneauEditionDicoAlerteQt::ConnecteSignaux()
{
    // ConnecteSignaux may run again without a DeconnecteSignaux in between: the unique connections
    // refuse a second copy, so an edit is not reported twice.
    connect(champTitre, &QLineEdit::editingFinished, this, &PanneauEditionDicoAlerteQt::PriseChangeTexteTitre,
            Qt::UniqueConnection);
    for (QAction *a : groupeLangues->actions())
        connect(a, &QAction::triggered, this, &PanneauEditionDicoAlerteQt::PriseChangeLangueAvecMenu,
                Qt::UniqueConnection);
    connect(editeurExplication, &DEditeurAvecFormattage::SignalTexteAChangay, this,
            &PanneauEditionDicoAlerteQt::PriseMetsExplication, Qt::UniqueConnection);
    for (int32_t g : {ChampDeclencheur, ChampCorrectionTexte, ChampCorrectionMot})
        DonneChamp(g)->ConnecteListe();
    connect(caseCasse, &DBoutonAbstrait::SignalCochageChangay, this, &PanneauEditionDicoAlerteQt::PriseCasseModifiay,
            Qt::UniqueConnection);
    connect(groupeRadios, &QButtonGroup::buttonToggled, this, &PanneauEditionDicoAlerteQt::PriseTypAlerteModifiay,
            Qt::UniqueConnection);
    // The lists' handlers are lambdas, which no unique connection guards.
    disconnect(listeExemples, nullptr, this, nullptr);
    // Both lists are cleared before the connections below are made; otherwise each further call
    // would add one more handler, and a single removed row would be removed several times from the
    // rule.
    disconnect(listeDeclencheurs, nullptr, this, nullptr);
    connect(listeExemples, &WidgetListeEditable::SignalEditionTerminay, this,
            [this](QModelIndex const &index, QString const &) { PriseEditionExemple(index); });
    connect(listeExemples, &WidgetListeEditable::SignalRangeeSupprimay, this,
            [this](QList<QStandardItem *> const &, int const &rangee) { RetireExemple(rangee); });
    connect(listeDeclencheurs, &WidgetListeEditable::SignalEditionTerminay, this,
            [this](QModelIndex const &index, QString const &) { PriseEditionDeclencheur(index); });
    connect(listeDeclencheurs, &WidgetListeEditable::SignalRangeeSupprimay, this,
            [this](QList<QStandardItem *> const &, int const &rangee) {
                // The new (empty) row was never a trigger of the rule.
                if (rangee < DonneNbDeclencheursSupp())
                    RetireDeclencheurSupp(rangee);
            });
    attributs->ConnecteSignaux();
}

void PanneauEditionDicoAlerteQt::DeconnecteSignaux()
{
    champTitre->disconnect(this);
    // The language actions are not in controles, so they need their own loop.
    for (QAction *a : groupeLangues->actions())
        a->disconnect(this);
    // Cuts the connections from each control to the panel. The lambdas the constructor put on the
    // correction fields have the field itself as receiver, so this loop does not touch them.
    for (auto const &[genre, w] : controles)
        disconnect(w, nullptr, this, nullptr);
    for (int32_t g : {ChampDeclencheur, ChampCorrectionTexte, ChampCorrectionMot})
        DonneChamp(g)->DeconnecteListe();
    disconnect(listeExemples, nullptr, this, nullptr);
    disconnect(listeDeclencheurs, nullptr, this, nullptr);
    attributs->DeconnecteSignaux();
    // Names the slot, so the constructor's handler on the same signal, which shows or hides the
    // correction column, stays connected.
    disconnect(groupeRadios, &QButtonGroup::buttonToggled, this, &PanneauEditionDicoAlerteQt::PriseTypAlerteModifiay);
}

bool PanneauEditionDicoAlerteQt::eventFilter(QObject *objet, QEvent *evenement)
{
    // Reacts when the window is hidden, or when it loses activation and no window of the
    // application is active any more. Passing to another window of the application, such as a
    // floating list, does not stop the edit.
    if (objet == DonneFenetre() &&
        (evenement->type() == QEvent::Hide ||
         (evenement->type() == QEvent::WindowDeactivate && QApplication::activeWindow() == nullptr))) {
        PanneauEditionDicoAlerteAbs::AnnuleRechercheDeclencheur();
        PanneauEditionDicoAlerteAbs::AnnuleRechercheCorrection();
        emit SignalFermeListeFlottante();
        // Nothing here connects again: ConnecteSignaux has to be called before the panel reports
        // edits once more.
        DeconnecteSignaux();
    }
    // The event is watched, not consumed, so the window still receives it.
    return QFrame::eventFilter(objet, evenement);
}
