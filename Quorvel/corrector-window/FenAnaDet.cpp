/*
 * Shows the analysis of one sentence as a list of rich text rows, with a counter, two arrows, a
 * text at the bottom and printing. The controller fills the window through AfficheLignes,
 * MetsNbAnalyses and SelectionneLigne; selections, arrows and shortcuts go back to it through
 * ctrlCorrecteur, which may be null. Row numbers start at 0 and tie the list to the two label
 * maps, while analysis numbers start at 1, with 0 for none. The list's signals are blocked while
 * rows are filled or marked, so that this does not come back as a user's selection. Closing saves
 * the geometry and hides the window.
 */
#include "Quorvel/corrector-window/FenAnaDet.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/shell-windows/IdentificationProduit.h"
#include "Quorvel/shell-windows/Imprimante.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libguikit/views/DDefileurTactile.h"
#include "libguikit/views/DGestionnaireGesture.h"

namespace {

// The position keys are read and written here, by DonnePositionSauvegardee and SauvegardePosition.
// The size and maximised keys are only handed to the base window through DonneClesGeometrie.
QString const kCleX = QStringLiteral("fenetres_DPI/AnalyseDetaillee/X");
QString const kCleY = QStringLiteral("fenetres_DPI/AnalyseDetaillee/Y");
QString const kCleW = QStringLiteral("fenetres_DPI/AnalyseDetaillee/W");
QString const kCleH = QStringLiteral("fenetres_DPI/AnalyseDetaillee/H");
QString const kCleMax = QStringLiteral("fenetres_DPI/AnalyseDetaillee/max");

FenAnaDet::DemandeChoix &DemandeChoixCourante()
{
    // A function's static is built at the first call, so a replacement can be set at any time.
    // While it holds no function, PriseImprimer runs the real dialog.
    static FenAnaDet::DemandeChoix demande;
    return demande;
}

FenAnaDet::DemandeImprimante &DemandeImprimanteCourante()
{
    static FenAnaDet::DemandeImprimante demande;
    return demande;
}

// Gives the default both when there are no preferences and when the stored value does not convert
// to an integer, so a damaged entry cannot move the window to a meaningless place.
int LisEntier(QString const &cle, int defaut)
{
    PrefsQt *prefs = PrefsQt::Instance();
    if (prefs == nullptr)
        return defaut;
    bool ok = false;
    int const valeur = prefs->DonneValeur(0, UniChaine(cle), defaut).toInt(&ok);
    return ok ? valeur : defaut;
}

void EcrisEntier(QString const &cle, int valeur)
{
    // Without preferences the value is dropped silently; the next LisEntier then answers with its
    // default.
    if (PrefsQt *prefs = PrefsQt::Instance())
        prefs->MetsValeur(0, UniChaine(cle), valeur);
}

QString Traduis(char const *texte)
{
    return TraduisTexteQuorvel(texte);
}

} // namespace

// ---- The rows' delegate ----

FenAnaDetItemDelegate::FenAnaDetItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// Paints only the background, the selection state and a separator. The words come from the QLabel
// that AfficheLignes sets as the item's widget, and the items carry no display text of their own,
// so nothing is drawn twice.
void FenAnaDetItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                  QModelIndex const &index) const
{
    painter->save();
    QStyleOptionViewItem copie(option);
    copie.text.clear();
    initStyleOption(&copie, index);
    copie.text.clear();
    QStyledItemDelegate::paint(painter, copie, index);
    QRect ligne = option.rect;
    // Moving the top onto the bottom leaves a strip one pixel high, since a QRect includes its
    // bottom line: a row from 40 with height 30 has its bottom at 69 and gets its line at 69
    // alone. It is filled after the base painting, which would otherwise cover it.
    ligne.setTop(ligne.bottom());
    painter->fillRect(ligne, QColor(230, 230, 230));
    painter->restore();
}

// ---- The choice of what to print ----

DialogueImpressionAnaDet::DialogueImpressionAnaDet() : QDialog(nullptr)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);

    auto *cadreChoix = new QFrame(this);
    cadreChoix->setObjectName(QStringLiteral("frameChoix"));
    auto *colonne = new QVBoxLayout(cadreChoix);
    colonne->setContentsMargins(15, 15, 15, 15);
    colonne->addWidget(new QLabel(Traduis("<b>Cette phrase possède plusieurs analyses</b>"), cadreChoix));
    auto *rangee = new QHBoxLayout;
    auto *gauche = new QVBoxLayout;
    gauche->addWidget(new QLabel(Traduis("Imprimer:"), cadreChoix));
    gauche->addStretch(1);
    auto *droite = new QVBoxLayout;
    auto *groupe = new QButtonGroup(this);
    boutonCourante = new DRadioButton(Traduis("L’analyse courante seulement"), cadreChoix, false, groupe);
    boutonToutes = new DRadioButton(Traduis("Toutes les analyses"), cadreChoix, false, groupe);
    // Checked before the signal is connected below, so this first check does not run the lambda
    // and choixToutes keeps its initial value until the user changes the choice.
    boutonCourante->MetsCochay(true);
    droite->addWidget(boutonCourante);
    droite->addWidget(boutonToutes);
    rangee->addLayout(gauche);
    rangee->addLayout(droite);
    colonne->addLayout(rangee);
    disposition->addWidget(cadreChoix);
    // The signal comes for the button switched off as well as for the one switched on. Reading the
    // state of boutonToutes instead of the arguments gives the right answer whichever of the two
    // comes last.
    connect(groupe, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton *, bool) { choixToutes = boutonToutes->EstCochay(); });

    auto *cadreBoutons = new QFrame(this);
    cadreBoutons->setObjectName(QStringLiteral("frameBoutonsFermetureDialogue"));
    auto *colonneBoutons = new QVBoxLayout(cadreBoutons);
    auto *boite = new QDialogButtonBox(cadreBoutons);
    boite->addButton(QDialogButtonBox::Cancel);
    boite->addButton(Traduis("Imprimer..."), QDialogButtonBox::AcceptRole);
    colonneBoutons->addWidget(boite);
    disposition->addWidget(cadreBoutons);
    // The result of exec is what PriseImprimer tests: the print button ends as Accepted, the
    // cancel button as Rejected, and in the second case the choice is not read.
    connect(boite, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boite, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ---- The window ----

void FenAnaDet::MetsDemandeChoix(DemandeChoix demande)
{
    // Replaces the question for the whole process, not for one window. An empty function brings
    // the real dialog back.
    DemandeChoixCourante() = std::move(demande);
}

void FenAnaDet::MetsDemandeImprimante(DemandeImprimante demande)
{
    DemandeImprimanteCourante() = std::move(demande);
}

// Builds the widgets from top to bottom, then the shortcuts, and puts the counter in its empty
// state last, because MetsNbAnalyses writes to the labels and arrows made here.
FenAnaDet::FenAnaDet(ContextePerso *contexte) : FenModuleQt(contexte)
{
    MetsModeCadre(kCadreSysteme);
    setFont(QApplication::font());
    AjusteTailleMinimaleSelonPolice(this);
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        taillePoliceBase = prefs->DonnePolice(0).pixelSize();
    else
        taillePoliceBase = QApplication::font().pixelSize();
    // QFont::pixelSize gives -1 for a font whose size was set in points, so a base that is not
    // positive is replaced by 13 pixels before TaillePixelsPourZoom multiplies it.
    if (taillePoliceBase <= 0)
        taillePoliceBase = 13;

    setWindowTitle(QStringLiteral("%1 – %2").arg(Traduis("Analyse détaillée"), QString(DonneNomProduit())));

    auto *centre = new QWidget(this);
    auto *colonne = new QVBoxLayout(centre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonne);
    bool const themeComplet = !ThemesSysteme::DonneDesactiveThemeComplet();

    auto *barreHaut = new QFrame(centre);
    barreHaut->setContentsMargins(0, 0, 0, 0);
    if (themeComplet)
        barreHaut->setObjectName(QStringLiteral("BarreVitreuse"));
    barreHaut->setFixedHeight(33);
    auto *rangee = new QHBoxLayout(barreHaut);
    rangee->setContentsMargins(4, 4, 4, 4);
    rangee->setSpacing(6);
    etiquetteNbAnalyses = new QLabel(barreHaut);
    etiquetteAnalyseNo = new QLabel(Traduis("Analyse n°"), barreHaut);
    etiquetteNoAnalyse = new QLabel(barreHaut);
    boutonPrecedent = new QToolButton(barreHaut);
    boutonPrecedent->setArrowType(Qt::LeftArrow);
    boutonPrecedent->setAutoRaise(true);
    // The buttons of this bar refuse the focus so that a click leaves the keyboard where it was.
    // The event filter gives them tab focus when an accessibility client is active.
    boutonPrecedent->setFocusPolicy(Qt::NoFocus);
    boutonPrecedent->setToolTip(Traduis("Afficher l’analyse précédente"));
    boutonSuivant = new QToolButton(barreHaut);
    boutonSuivant->setArrowType(Qt::RightArrow);
    boutonSuivant->setAutoRaise(true);
    boutonSuivant->setFocusPolicy(Qt::NoFocus);
    boutonSuivant->setToolTip(Traduis("Afficher l’analyse suivante"));
    boutonImprimer = new QToolButton(barreHaut);
    boutonImprimer->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonImprimer->setAutoRaise(true);
    boutonImprimer->setIcon(QIcon(QStringLiteral(":/Images/actionImprimer.svg")));
    boutonImprimer->setFocusPolicy(Qt::NoFocus);
    boutonImprimer->setToolTip(Traduis("Imprimer"));
    rangee->addWidget(etiquetteNbAnalyses);
    rangee->addSpacing(20);
    rangee->addWidget(etiquetteAnalyseNo);
    rangee->addSpacing(10);
    rangee->addWidget(boutonPrecedent);
    rangee->addWidget(etiquetteNoAnalyse);
    rangee->addWidget(boutonSuivant);
    rangee->addStretch(1);
    rangee->addWidget(boutonImprimer);
    colonne->addWidget(barreHaut);
    connect(boutonPrecedent, &QToolButton::clicked, this, &FenAnaDet::PriseBoutonPrecedent);
    connect(boutonSuivant, &QToolButton::clicked, this, &FenAnaDet::PriseBoutonSuivant);
    connect(boutonImprimer, &QToolButton::clicked, this, &FenAnaDet::PriseImprimer);

    liste = new QListWidget(centre);
    liste->setObjectName(QStringLiteral("ArrierePlanBlanc"));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setItemDelegate(new FenAnaDetItemDelegate(this));
    // The filter sees the list's keys before the list does, which is how left and right change the
    // analysis instead of scrolling the rows.
    liste->installEventFilter(this);
    connect(liste, &QListWidget::itemSelectionChanged, this, &FenAnaDet::PriseNouvelleAnalyseSelectionne);
    new DDefileurTactile(liste);
    colonne->addWidget(liste);

    auto *barreBas = new QFrame(centre);
    if (themeComplet)
        barreBas->setObjectName(QStringLiteral("BarreEnBasDeFenCorr"));
    barreBas->setFixedHeight(20);
    auto *rangeeBas = new QHBoxLayout(barreBas);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangeeBas);
    rangeeBas->addStretch(1);
    // The loop variable is a reference to the pointer, so the assignment fills the member array
    // itself. MetsTexteBas relies on entry 0 being set.
    for (QLabel *&etiquette : etiquettesBas) {
        etiquette = new QLabel(barreBas);
        rangeeBas->addWidget(etiquette);
    }
    rangeeBas->addStretch(1);
    colonne->addWidget(barreBas);
    setCentralWidget(centre);

    auto raccourci = [this](QKeySequence const &touches, auto &&action) {
        auto *r = new QShortcut(touches, this);
        // The shortcut answers wherever the focus is inside this window, and not when another
        // window of the application is active.
        r->setContext(Qt::WindowShortcut);
        connect(r, &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_D), &FenAnaDet::PriseOuvrirDictionnaire);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_G), &FenAnaDet::PriseOuvrirGuides);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_W), &FenAnaDet::PriseFermer);
    raccourci(QKeySequence(Qt::Key_Escape), &FenAnaDet::PriseFermer);

    // With no analysis both arrows start disabled, and they stay so until the controller gives a
    // real count.
    MetsNbAnalyses(0, 0);
    CreeMenus();
}

FenAnaDet::~FenAnaDet() = default;

void FenAnaDet::CreeMenus()
{
    // A second call finds the bar already set and changes nothing, so the window never gets two
    // title bars.
    if (DonneBarreTitre() != nullptr)
        return;
    auto *barre = new DMenuOuvrageMinimale(nullptr, this, false);
    // The window keeps the system's frame: its compact strip is not shown.
    barre->hide();
    MetsBarreTitre(barre);
}

// ---- Rows ----

UniChaine FenAnaDet::FormateLigne(UniChaine const &ligne)
{
    // Cuts the line at its first break and wraps what follows in a grey font. A line without a
    // break still gets one with an empty grey tail, so that each row has the same shape. MetsZoom
    // undoes exactly this layout: change both together.
    QString const texte(ligne);
    static QString const kSaut = QStringLiteral("<br />");
    qsizetype const saut = texte.indexOf(kSaut);
    QString const tete = saut < 0 ? texte : texte.left(saut);
    QString const queue = saut < 0 ? QString() : texte.mid(saut + kSaut.size());
    return UniChaine(tete + kSaut + QStringLiteral("<font color=\"gray\">") + queue + QStringLiteral("</font>"));
}

int FenAnaDet::TaillePixelsPourZoom(int base, double facteur)
{
    // A factor that is not finite, zero or negative counts as 1. The result is rounded and held
    // between 1 and 400: 13 at 1.5 gives 19.5, so 20 pixels, while 13 at 40 gives 520, so 400.
    if (!std::isfinite(facteur) || facteur <= 0)
        facteur = 1.0;
    double const taille = std::round(static_cast<double>(std::max(base, 1)) * facteur);
    return static_cast<int>(std::clamp(taille, 1.0, 400.0));
}

void FenAnaDet::AfficheLignes(std::vector<UniChaine> const &lignes)
{
    // Rebuilds all rows from unformatted lines; formatting is done here. The marked row number in
    // ligneSelectionnee is not touched, so the caller marks a row again after a refill if the old
    // number no longer fits.
    liste->hide();
    {
        // Clearing the list must not make a row current in the controller.
        QSignalBlocker bloqueur(liste);
        liste->clear();
    }
    // Both maps point to labels of the rows just cleared. They are emptied before the refill so
    // that a shorter list leaves no entry for a row that is gone.
    etiquettesParLigne.clear();
    lignesParEtiquette.clear();
    int const pixels = TaillePixelsPourZoom(taillePoliceBase, zoom);
    int i = 0;
    for (UniChaine const &ligne : lignes) {
        auto *etiquette = new QLabel(QString(FormateLigne(ligne)), liste);
        etiquette->setTextFormat(Qt::RichText);
        QFont police = etiquette->font();
        police.setPixelSize(pixels);
        etiquette->setFont(police);
        // The label covers its row and receives the mouse events there, so the double click is
        // caught on the label and lignesParEtiquette gives back its row.
        etiquette->installEventFilter(this);
        new DGestionnaireTapGesture(etiquette);
        lignesParEtiquette.insert(etiquette, i);
        etiquettesParLigne[i] = etiquette;
        auto *item = new QListWidgetItem;
        UniChaine accessible = ligne;
        // The item has no text to offer a screen reader, so it gets the line without its markup.
        // The cleaning works on a copy and leaves the caller's line as it is.
        item->setData(Qt::AccessibleTextRole, QString(accessible.NettoieHTML()));
        {
            QSignalBlocker bloqueur(liste);
            liste->addItem(item);
        }
        // The item must already be in the list: a widget can be set only for an item the list
        // knows.
        liste->setItemWidget(item, etiquette);
        // The margins come before the size hint because the hint includes them. Here they add 13
        // pixels to the width and 10 to the height; set afterwards, they would squeeze the text.
        etiquette->setContentsMargins(8, 5, 5, 5);
        item->setSizeHint(etiquette->sizeHint());
        etiquette->setFocusPolicy(Qt::NoFocus);
        ++i;
    }
    liste->adjustSize();
    liste->show();
}

QLabel *FenAnaDet::DonneEtiquetteLigne(int ligne) const
{
    // A number without a row, such as the -1 of no marked row, gives null, and callers use that as
    // their range test.
    auto const it = etiquettesParLigne.find(ligne);
    return it == etiquettesParLigne.end() ? nullptr : it->second;
}

void FenAnaDet::MetsZoom(double facteur)
{
    zoom = facteur;
    // The texts are copied out first, since AfficheLignes clears the labels they are read from.
    std::vector<UniChaine> lignes;
    lignes.reserve(etiquettesParLigne.size());
    // The labels hold the formatted lines: the head and the grey tail are
    // taken apart again so that a second formatting gives the same text.
    static QString const kQueue = QStringLiteral("<br /><font color=\"gray\">");
    for (auto const &[rang, etiquette] : etiquettesParLigne) {
        QString texte = etiquette->text();
        qsizetype const queue = texte.indexOf(kQueue);
        // The 7 is the length of the closing font tag. With a head of 4 characters, a marker of 25
        // and a tail of 10, the whole is 46 long: the tail starts at 29 and its length is 46 - 4 -
        // 25 - 7 = 10. A text without this layout passes unchanged.
        if (queue >= 0 && texte.endsWith(QStringLiteral("</font>")))
            texte = texte.left(queue) + QStringLiteral("<br />") +
                    texte.mid(queue + kQueue.size(), texte.size() - queue - kQueue.size() - 7);
        lignes.push_back(UniChaine(texte));
    }
    AfficheLignes(lignes);
}

void FenAnaDet::SelectionneLigne(int ligne)
{
    // The number is kept even when it lies outside the list; DonneEtiquetteLigne then finds no
    // label for it. Only a number in range moves the list's current row.
    ligneSelectionnee = ligne;
    if (ligne >= 0 && ligne < liste->count()) {
        // Without the blocker this would run PriseNouvelleAnalyseSelectionne and send the
        // controller's own marking back to it as a choice of the user.
        QSignalBlocker bloqueur(liste);
        liste->setCurrentRow(ligne);
    }
    liste->viewport()->update();
    if (etiquettesParLigne.count(ligne) != 0 && liste->item(ligne) != nullptr)
        liste->scrollToItem(liste->item(ligne), QAbstractItemView::EnsureVisible);
}

void FenAnaDet::DeselectionneLigne()
{
    // Only the mark goes; the list keeps its current row.
    ligneSelectionnee = -1;
    liste->viewport()->update();
}

UniChaine FenAnaDet::DonneTexteSelectionne()
{
    // Gives the text between the first pair of bold tags in the marked row, or the label's text
    // when it lacks one of the tags. No marked row gives an empty string.
    QLabel const *etiquette = DonneEtiquetteLigne(ligneSelectionnee);
    if (etiquette == nullptr)
        return UniChaine();
    QString const texte = etiquette->text().trimmed();
    qsizetype const debut = texte.indexOf(QStringLiteral("<b>"));
    qsizetype const fin = texte.indexOf(QStringLiteral("</b>"));
    if (debut < 0 || fin < 0)
        return UniChaine(texte);
    // A closing tag before the opening one gives no word rather than a
    // negative length.
    if (fin < debut + 3)
        return UniChaine();
    // The 3 is the length of the opening tag. With the tag at 0 and the closing one at 7, the word
    // starts at 3 and has 7 - 0 - 3 = 4 characters.
    return UniChaine(texte.mid(debut + 3, fin - debut - 3));
}

// ---- Counter and bottom text ----

void FenAnaDet::MetsNbAnalyses(int no, int nb)
{
    // The plural form is chosen from an unsigned number, so a negative count is taken as 0 instead
    // of wrapping to a huge value.
    uint64_t const n = nb < 0 ? 0 : static_cast<uint64_t>(nb);
    QString const modele = QString::fromStdString(ContexteLocalisationQuorvel()->DonneChaine(
        "{1} analyse", "{1} analyses", "l'argument est un nombre d'analyses", "Quorvel", n,
        Traductions::DonneLocalePourApplicationCourante()));
    etiquetteNbAnalyses->setText(RemplaceParametresNumerotes(modele, QStringList{QString::number(nb)}));
    etiquetteNoAnalyse->setText(QString::number(no));
    // These two numbers are what the arrow slots and the printing work from, so they must change
    // together with the labels.
    noAnalyse = no;
    nbAnalyses = nb;
    // With 3 analyses, number 1 enables only the next arrow, number 2 both and number 3 only the
    // previous one. Number 0 disables both.
    boutonPrecedent->setEnabled(no > 1);
    boutonSuivant->setEnabled(no > 0 && no < nb);
    if (QAccessible::isActive())
        etiquetteAnalyseNo->setAccessibleName(etiquetteAnalyseNo->text() + etiquetteNoAnalyse->text());
}

void FenAnaDet::MetsTexteBas(UniChaine const &texte)
{
    etiquettesBas[0]->setText(QString(texte));
}

void FenAnaDet::MetsEntete(UniChaine const &entete, bool /*drapeau*/)
{
    // The header shares the bottom label with MetsTexteBas, so whichever is called last is the one
    // shown.
    MetsTexteBas(entete);
}

void FenAnaDet::ActiveImpression()
{
    boutonImprimer->setEnabled(true);
}

void FenAnaDet::DesactiveImpression()
{
    boutonImprimer->setEnabled(false);
}

void FenAnaDet::MetsActive(bool oui)
{
    liste->setEnabled(oui);
}

// ---- Controller calls ----

void FenAnaDet::PriseActionMenu(int /*actionMenu*/) {}

void FenAnaDet::PriseBoutonPrecedent()
{
    // The test is repeated here although the arrow is disabled at the first analysis, so that a
    // call from elsewhere cannot go below 1.
    if (noAnalyse <= 1)
        return;
    --noAnalyse;
    // The controller counts from 0: going back from 3 sets noAnalyse to 2 and asks for 1. The
    // label and the arrows change only when MetsNbAnalyses is called.
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->ChoisisAnalyse(noAnalyse - 1);
}

void FenAnaDet::PriseBoutonSuivant()
{
    // Refuses both the empty state and the last analysis. From 2 of 3, noAnalyse becomes 3 and the
    // controller is asked for 2.
    if (noAnalyse <= 0 || noAnalyse >= nbAnalyses)
        return;
    ++noAnalyse;
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->ChoisisAnalyse(noAnalyse - 1);
}

void FenAnaDet::PriseFermer()
{
    close();
}

void FenAnaDet::ExecuteCommandeControleur(uint64_t commande)
{
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->ExecuteCommande(static_cast<eCommandesCorrecteur>(commande), 0);
}

void FenAnaDet::PriseOuvrirDictionnaire()
{
    ExecuteCommandeControleur(cmdDictionnaires);
}

void FenAnaDet::PriseOuvrirGuides()
{
    ExecuteCommandeControleur(cmdGuides);
}

void FenAnaDet::PriseNouvelleAnalyseSelectionne()
{
    QList<QListWidgetItem *> const choisis = liste->selectedItems();
    // An emptied selection also raises the signal; it names no row, so the controller is not told.
    if (choisis.size() != 1)
        return;
    int const rang = liste->row(choisis.front());
    {
        QSignalBlocker bloqueur(liste);
        liste->setCurrentRow(rang);
    }
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->SelectionneJetonDeLigne(rang);
}

bool FenAnaDet::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
        // The pointer serves only as a lookup key. The list, which shares this filter, is not
        // among the labels and goes on to the base class.
        auto const it = lignesParEtiquette.find(static_cast<QLabel const *>(objet));
        if (it == lignesParEtiquette.end())
            return FenModuleQt::eventFilter(objet, evenement);
        int const rang = it.value();
        // The word of the row clicked, even before the controller marks it.
        int const marquee = ligneSelectionnee;
        // DonneTexteSelectionne reads ligneSelectionnee, so the clicked row stands in for it when
        // no valid row is marked. A row already marked is kept and its word is the one looked up.
        // The saved value is put back right after.
        if (ligneSelectionnee < 0 || DonneEtiquetteLigne(ligneSelectionnee) == nullptr)
            ligneSelectionnee = rang;
        UniChaine const mot = DonneTexteSelectionne();
        ligneSelectionnee = marquee;
        if (Appli *appli = Appli::Instance())
            appli->OuvreDictionnaires(-1, mot, nullptr, UniChaine(), -1, UniChaine(), static_cast<eLangue>(-1));
        // The signals stay on here, so a change of row reaches the controller through
        // PriseNouvelleAnalyseSelectionne.
        if (QListWidgetItem *item = liste->item(rang))
            liste->setCurrentItem(item);
        return true;
    }
    if (QAccessible::isActive() && evenement->type() == QEvent::Show) {
        QWidget *ordre[] = {etiquetteNbAnalyses, etiquetteAnalyseNo, boutonPrecedent, boutonSuivant,
                            boutonImprimer};
        for (QWidget *w : ordre)
            w->setFocusPolicy(Qt::TabFocus);
        // Five widgets need four links, so the loop stops one before the end: each pass ties a
        // widget to its successor.
        for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
            QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    } else if (objet == liste && evenement->type() == QEvent::FocusIn) {
        return true;
    }
    if (evenement->type() == QEvent::KeyPress) {
        int const touche = static_cast<QKeyEvent *>(evenement)->key();
        if (touche == Qt::Key_Right || touche == Qt::Key_Left) {
            // The click is animated and ends in the same slot as the mouse. The key is consumed
            // even when the arrow is disabled, so at the last analysis the right key does nothing
            // at all.
            QToolButton *bouton = touche == Qt::Key_Right ? boutonSuivant : boutonPrecedent;
            if (bouton->isEnabled())
                bouton->animateClick();
            return true;
        }
    }
    return FenModuleQt::eventFilter(objet, evenement);
}

// ---- Module window ----

void FenAnaDet::Montre()
{
    Affiche();
}

void FenAnaDet::Affiche()
{
    // The geometry is restored before the window appears. The next call names the base class on
    // purpose: a plain Montre would come back to this method without end.
    RetablisFenetre(false);
    FenModuleQt::Montre();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
}

bool FenAnaDet::Ferme(bool /*silencieux*/)
{
    // The controller notes that its window is closed; the window is kept.
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->analyseDetailleeOuverte = false;
    // Reports success at once, since hiding cannot be refused. The geometry is saved while the
    // window is still visible.
    SauvegardeEtMasque();
    return true;
}

void FenAnaDet::SauvegardeEtMasque()
{
    SauvegardeFenetre();
    hide();
}

void FenAnaDet::Minimise()
{
    RoutinesFenetre::MinimiserFenetre(this);
}

bool FenAnaDet::EstFenetreActive() const
{
    return FenModuleQt::EstFenetreActive();
}

void FenAnaDet::closeEvent(QCloseEvent *evenement)
{
    Ferme(false);
    evenement->accept();
}

GeometrieFenetre FenAnaDet::DonneClesGeometrie(bool, bool)
{
    GeometrieFenetre g;
    // These defaults for x and y repeat those of DonnePositionSauvegardee; change them in both
    // places.
    g.x = -1;
    g.y = 0;
    g.largeur = 520;
    g.hauteur = 550;
    g.cleHauteur = kCleH;
    g.cleLargeur = kCleW;
    g.cleMaximisee = kCleMax;
    return g;
}

QPoint FenAnaDet::DonnePositionSauvegardee()
{
    return QPoint(LisEntier(kCleX, -1), LisEntier(kCleY, 0));
}

void FenAnaDet::SauvegardePosition(QPoint position)
{
    EcrisEntier(kCleX, position.x());
    EcrisEntier(kCleY, position.y());
}

// ---- Printing ----

void FenAnaDet::AjouteAnalyseImpression()
{
    htmlImpression += QStringLiteral("<font size=\"+1\"><b>");
    htmlImpression += Traduis("Analyse") + QLatin1Char(' ') + QString::number(compteurImpression);
    htmlImpression += QStringLiteral("</b></font>");
    htmlImpression += QStringLiteral("<blockquote><blockquote>");
    // Takes the labels' formatted text, so the pages show the rows as they stand on screen at the
    // moment of the call. The heading number grows by one with each analysis added.
    for (auto const &[rang, etiquette] : etiquettesParLigne)
        htmlImpression += etiquette->text() + QStringLiteral("<p>");
    htmlImpression += QStringLiteral("</blockquote></blockquote>");
    ++compteurImpression;
}

void FenAnaDet::PriseImprimer()
{
    // With one analysis or none there is nothing to choose, so the question is skipped.
    if (nbAnalyses < 2) {
        ImprimeAnalyses(true);
        return;
    }
    DialogueImpressionAnaDet dialogue;
    bool const accepte = DemandeChoixCourante() ? DemandeChoixCourante()(dialogue)
                                                : dialogue.exec() == QDialog::Accepted;
    if (accepte)
        ImprimeAnalyses(dialogue.DonneChoixToutes());
}

void FenAnaDet::ImprimeAnalyses(bool toutes)
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    // The text and the counter belong to the window and still hold the last print, so they are
    // reset before each one.
    htmlImpression.clear();
    compteurImpression = 1;
    bool accepte = false;
    if (DemandeImprimanteCourante()) {
        accepte = DemandeImprimanteCourante()(imprimante, this);
    } else {
        QPrintDialog dialogue(&imprimante, this);
        dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
        accepte = dialogue.exec() == QDialog::Accepted;
    }
    if (!accepte)
        return;
    // A single analysis keeps its own number: printing the second of three is headed with 2 and
    // not 1.
    if (!toutes)
        compteurImpression = noAnalyse;
    // With a controller, gathering the analyses is its task; without one, the rows on show are the
    // whole print.
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->RassembleAnalysesImpression(toutes);
    else
        AjouteAnalyseImpression();
    QString const titre = ctrlCorrecteur != nullptr ? QString(ctrlCorrecteur->DonneNomDocumentPourTitre()) : QString();
    if (Imprimante *sortie = Imprimante::Instance(0, QString()))
        sortie->ImprimeAnalyseDetaillee(&imprimante, htmlImpression, titre);
}
