/*
 * Shows the detailed analysis of a sentence as a list of rich-text rows, with arrows to move
 * between analyses, zoom, dictionary lookup and printing. AfficheLignes formats and measures the
 * rows it is given; the labels that draw them are made later, when ListeLignes reports that the
 * rows in view may have changed. User actions go to ctrlCorrecteur, while the lines, the counter
 * and the marked row are set through the window's own methods. The row texts, their labels and the
 * two maps between rows and labels must change together. Closing hides the window and keeps it.
 */
#include "Quorvel/corrector/FenAnaDet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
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
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/works/Imprimante.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libguikit/views/DDefileurTactile.h"
#include "libguikit/views/DGestionnaireGesture.h"

namespace {

QString const kCleX = QStringLiteral("fenetres_DPI/AnalyseDetaillee/X");
QString const kCleY = QStringLiteral("fenetres_DPI/AnalyseDetaillee/Y");
QString const kCleW = QStringLiteral("fenetres_DPI/AnalyseDetaillee/W");
QString const kCleH = QStringLiteral("fenetres_DPI/AnalyseDetaillee/H");
QString const kCleMax = QStringLiteral("fenetres_DPI/AnalyseDetaillee/max");

// One request for the whole process, built at first use. While it is empty, PriseImprimer runs the
// real dialog; once set through MetsDemandeChoix, the function answers instead.
FenAnaDet::DemandeChoix &DemandeChoixCourante()
{
    static FenAnaDet::DemandeChoix demande;
    return demande;
}

FenAnaDet::DemandeImprimante &DemandeImprimanteCourante()
{
    static FenAnaDet::DemandeImprimante demande;
    return demande;
}

// Gives the default when there are no preferences or when the stored value does not convert to an
// integer, so a damaged setting cannot place the window at random.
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
    if (PrefsQt *prefs = PrefsQt::Instance())
        prefs->MetsValeur(0, UniChaine(cle), valeur);
}

QString Traduis(char const *texte)
{
    return TraduisTexteQuorvel(texte);
}

// The contents margins of a row's label.
constexpr int kMargeGauche = 8;
constexpr int kMargeHaut = 5;
constexpr int kMargeDroite = 5;
constexpr int kMargeBas = 5;

// The size of a row's label for a laid-out document: the document rounded up
// and the label's contents margins, as a rich-text label without word wrap.
QSize TaillePourDocument(QTextDocument const &document)
{
    // For example, a document of 200.3 by 30 gives 201 + 8 + 5 = 214 wide and 30 + 5 + 5 = 40
    // high. CreeEtiquette sets these same margins on the label; if the two differed, the text
    // would be cut or off centre.
    QSizeF const taille = document.size();
    return QSize(static_cast<int>(std::ceil(taille.width())) + kMargeGauche + kMargeDroite,
                 static_cast<int>(std::ceil(taille.height())) + kMargeHaut + kMargeBas);
}

void PrepareDocument(QTextDocument &document, QFont const &police, QString const &texte)
{
    // Qt's default document margin would add to the label's own margins. MesureLigne and
    // EtiquetteLigne both prepare their document here, so a row measured without a label has the
    // size its label will need.
    document.setDocumentMargin(0);
    document.setDefaultFont(police);
    document.setHtml(texte);
}

// A row's label. It draws its rich text as a label does (left and
// vertically centred in its contents, in its foreground colour) from one
// document parsed and laid out once per text; a plain label parses and lays
// out its text four times over before it first paints, which made every
// refresh of a long sentence slow.
class EtiquetteLigne : public QLabel {
public:
    explicit EtiquetteLigne(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::RichText); }

    void MetsTexte(QString const &texte, QFont const &police)
    {
        if (texte == text() && police == font() && police.pixelSize() == font().pixelSize())
            return;
        // The laid-out document belongs to the old text and font. Dropping it makes Document()
        // build another from the new ones at the next measure or paint.
        document.reset();
        setText(texte);
        setFont(police);
        update();
    }

    // The size that fits the text (the row's size), laying the text out now.
    QSize Taille() { return TaillePourDocument(Document()); }

protected:
    void paintEvent(QPaintEvent *evenement) override
    {
        // Calls the frame's painting and skips QLabel's, which would lay out and draw the text a
        // second time.
        QFrame::paintEvent(evenement);
        QTextDocument &doc = Document();
        QRect const cadre = contentsRect();
        qreal const hauteur = doc.size().height();
        // Contents 50 high around a document of 30 start it 10 down. A document taller than the
        // contents gives 0, so its top stays visible and its end is clipped.
        qreal const decalage = std::max((cadre.height() - hauteur) / 2, qreal(0));
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette = palette();
        // The layout draws in the palette's Text colour, whereas a label uses its foreground role,
        // so that role's colour is put in Text. A disabled label keeps the palette's own.
        if (foregroundRole() != QPalette::Text && isEnabled())
            contexte.palette.setColor(QPalette::Text, contexte.palette.color(foregroundRole()));
        QPainter peintre(this);
        peintre.translate(QPointF(cadre.x(), cadre.y() + decalage));
        peintre.setClipRect(QRectF(0, 0, cadre.width(), cadre.height()));
        doc.documentLayout()->draw(&peintre, contexte);
    }

private:
    QTextDocument &Document()
    {
        // Built on first need and kept until MetsTexte drops it, so the measure made by Taille()
        // also serves the paints that follow. The reference returned must not be kept across a
        // MetsTexte.
        if (!document) {
            document = std::make_unique<QTextDocument>();
            PrepareDocument(*document, font(), text());
        }
        return *document;
    }

    std::unique_ptr<QTextDocument> document;
};

// The list of the rows: once its items are laid out, scrolled or resized it
// lets the window give their labels to the rows it now shows.
class ListeLignes : public QListWidget {
public:
    ListeLignes(QWidget *parent, std::function<void()> lignesVisiblesChangees)
        : QListWidget(parent), changees(std::move(lignesVisiblesChangees))
    {
    }

protected:
    void updateGeometries() override
    {
        // The base class goes first: the callback asks for the rows' rectangles, which must
        // already reflect the new geometry.
        QListWidget::updateGeometries();
        changees();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QListWidget::scrollContentsBy(dx, dy);
        changees();
    }

private:
    // Called without a test, so it must always hold a function. Detache therefore puts in one that
    // does nothing: calling an empty std::function would throw.
    std::function<void()> changees;

public:
    // The window goes: its rows are no longer its business.
    void Detache() { changees = [] {}; }
};

} // namespace

// ---- The rows' delegate ----

FenAnaDetItemDelegate::FenAnaDetItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void FenAnaDetItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                  QModelIndex const &index) const
{
    painter->save();
    QStyleOptionViewItem copie(option);
    copie.text.clear();
    initStyleOption(&copie, index);
    copie.text.clear();
    // Draws the background and the selection only. The row's text comes from the label laid over
    // the item, and would show twice if the item drew one too.
    QStyledItemDelegate::paint(painter, copie, index);
    QRect ligne = option.rect;
    // QRect's bottom is its last row of pixels, so this leaves a strip one pixel high: an item at
    // y 0 and 40 high gets its separator at y 39.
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
    // Done before the connection below, so this first check does not run its handler.
    boutonCourante->MetsCochay(true);
    droite->addWidget(boutonCourante);
    droite->addWidget(boutonToutes);
    rangee->addLayout(gauche);
    rangee->addLayout(droite);
    colonne->addLayout(rangee);
    disposition->addWidget(cadreChoix);
    // Changing the choice can toggle both buttons. Reading boutonToutes rather than the signal's
    // arguments gives the same answer whichever toggle comes last.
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
    connect(boite, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boite, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ---- The window ----

void FenAnaDet::MetsDemandeChoix(DemandeChoix demande)
{
    DemandeChoixCourante() = std::move(demande);
}

void FenAnaDet::MetsDemandeImprimante(DemandeImprimante demande)
{
    DemandeImprimanteCourante() = std::move(demande);
}

FenAnaDet::FenAnaDet(ContextePerso *contexte) : FenModuleQt(contexte)
{
    MetsModeCadre(kCadreSysteme);
    setFont(QApplication::font());
    AjusteTailleMinimaleSelonPolice(this);
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        taillePoliceBase = prefs->DonnePolice(0).pixelSize();
    else
        taillePoliceBase = QApplication::font().pixelSize();
    // pixelSize() is -1 for a font whose size was set in points, and the zoom needs a positive
    // base to multiply.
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
    // The arrows leave the keyboard focus where it is. The Left and Right keys reach them through
    // eventFilter, which also lets them take Tab when accessibility is active.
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

    // The callback may run at any layout or scroll of the list, also while AfficheLignes is
    // refilling it, so CreeEtiquettesVisibles must cope with a list that is empty or partly
    // filled.
    liste = new ListeLignes(centre, [this] { CreeEtiquettesVisibles(); });
    liste->setObjectName(QStringLiteral("ArrierePlanBlanc"));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setItemDelegate(new FenAnaDetItemDelegate(this));
    // Lets eventFilter see the arrow keys and the focus of the list; each row's label gets the
    // same filter in CreeEtiquette.
    liste->installEventFilter(this);
    connect(liste, &QListWidget::itemSelectionChanged, this, &FenAnaDet::PriseNouvelleAnalyseSelectionne);
    new DDefileurTactile(liste);
    colonne->addWidget(liste);
    // Never shown: the font a row's label takes in this list.
    modeleEtiquette = new QLabel(liste);
    modeleEtiquette->hide();

    auto *barreBas = new QFrame(centre);
    if (themeComplet)
        barreBas->setObjectName(QStringLiteral("BarreEnBasDeFenCorr"));
    barreBas->setFixedHeight(20);
    auto *rangeeBas = new QHBoxLayout(barreBas);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangeeBas);
    rangeeBas->addStretch(1);
    for (QLabel *&etiquette : etiquettesBas) {
        etiquette = new QLabel(barreBas);
        rangeeBas->addWidget(etiquette);
    }
    rangeeBas->addStretch(1);
    colonne->addWidget(barreBas);
    setCentralWidget(centre);

    auto raccourci = [this](QKeySequence const &touches, auto &&action) {
        auto *r = new QShortcut(touches, this);
        r->setContext(Qt::WindowShortcut);
        connect(r, &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_D), &FenAnaDet::PriseOuvrirDictionnaire);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_G), &FenAnaDet::PriseOuvrirGuides);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_W), &FenAnaDet::PriseFermer);
    raccourci(QKeySequence(Qt::Key_Escape), &FenAnaDet::PriseFermer);

    // Puts the counter at zero and disables both arrows until an analysis is shown.
    MetsNbAnalyses(0, 0);
    CreeMenus();
}

FenAnaDet::~FenAnaDet()
{
    // The list is a child widget, destroyed by the base class after this class's members. A layout
    // during that time would otherwise call back into maps that no longer exist.
    static_cast<ListeLignes *>(liste)->Detache();
}

void FenAnaDet::CreeMenus()
{
    // Keeps a second call from building another bar.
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
    QString const texte(ligne);
    static QString const kSaut = QStringLiteral("<br />");
    // Only the first break counts: what comes before it keeps the normal colour and all the rest
    // turns grey, later breaks included. A line without a break still gets one, followed by an
    // empty grey part.
    qsizetype const saut = texte.indexOf(kSaut);
    QString const tete = saut < 0 ? texte : texte.left(saut);
    QString const queue = saut < 0 ? QString() : texte.mid(saut + kSaut.size());
    return UniChaine(tete + kSaut + QStringLiteral("<font color=\"gray\">") + queue + QStringLiteral("</font>"));
}

int FenAnaDet::TaillePixelsPourZoom(int base, double facteur)
{
    // Infinite, NaN, zero and negative factors count as no zoom, so MetsZoom can store what it is
    // given without checking it.
    if (!std::isfinite(facteur) || facteur <= 0)
        facteur = 1.0;
    // A base of 13 at 1.5 gives 19.5, rounded to 20. The clamp comes before the conversion to int,
    // which a very large factor would otherwise overflow.
    double const taille = std::round(static_cast<double>(std::max(base, 1)) * facteur);
    return static_cast<int>(std::clamp(taille, 1.0, 400.0));
}

// Reuses items and labels row by row and touches only what changed. Rows in excess are removed,
// missing ones are added, and a row with the same text and font is skipped. ligneSelectionnee is
// not reset here, so its readers check it against the current rows.
void FenAnaDet::AfficheLignes(std::vector<UniChaine> const &lignes)
{
    // Copied first: the lines may be the window's own (a new zoom).
    std::vector<UniChaine> nouvelles = lignes;
    // Nothing is painted until every row holds its new line. Hiding the list
    // meanwhile would do the same at a higher price: the window would lay
    // itself out without the list and with it again, and the list resize
    // and lay out its rows twice.
    liste->setUpdatesEnabled(false);
    QFont police = modeleEtiquette->font();
    police.setPixelSize(TaillePixelsPourZoom(taillePoliceBase, zoom));
    // A new font changes the size of each row, so it turns off the shortcut below that skips rows
    // whose text is unchanged.
    bool const autrePolice = police != policeLignes || police.pixelSize() != policeLignes.pixelSize();
    if (autrePolice) {
        policeLignes = police;
    }
    int const avant = liste->count();
    int const apres = static_cast<int>(nouvelles.size());
    {
        // Refilling the list must not make a row current in the controller.
        QSignalBlocker bloqueur(liste);
        if (apres < avant) {
            // Going from 10 rows to 6 forgets the labels of rows 6 to 9. Both maps are cleared
            // before the rows go, since they would otherwise keep pointers to deleted labels.
            for (auto it = etiquettesParLigne.lower_bound(apres); it != etiquettesParLigne.end();) {
                lignesParEtiquette.remove(it->second);
                it = etiquettesParLigne.erase(it);
            }
            // The view deletes the labels of the rows removed.
            liste->model()->removeRows(apres, avant - apres);
        }
        textesLignes.resize(static_cast<std::size_t>(apres));
        for (int i = 0; i < apres; ++i) {
            QString const texte(FormateLigne(nouvelles[static_cast<std::size_t>(i)]));
            // A new item has no owner until addItem hands it to the list at the end of the loop
            // body.
            QListWidgetItem *item = i < avant ? liste->item(i) : new QListWidgetItem;
            QString &ancien = textesLignes[static_cast<std::size_t>(i)];
            if (i < avant && !autrePolice && ancien == texte)
                continue;
            // Stored before the item joins the list, because CreeEtiquette takes the row's text
            // from here as soon as the row comes into view.
            ancien = texte;
            UniChaine accessible = nouvelles[static_cast<std::size_t>(i)];
            // The item is given no display text, so assistive tools need this one. It comes from
            // the line as received, without the grey markup added by FormateLigne.
            item->setData(Qt::AccessibleTextRole, QString(accessible.NettoieHTML()));
            // A row that has its label is measured by it: it then paints
            // without laying its text out again.
            auto const etiquette = etiquettesParLigne.find(i);
            if (etiquette != etiquettesParLigne.end()) {
                auto *e = static_cast<EtiquetteLigne *>(etiquette->second);
                e->MetsTexte(texte, policeLignes);
                item->setSizeHint(e->Taille());
            } else {
                // Measures without making a widget, so a long list costs labels only for the rows
                // that come into view.
                item->setSizeHint(MesureLigne(texte));
            }
            if (i >= avant)
                liste->addItem(item);
        }
        // As a list filled anew: no row selected or current, scrolled to the top.
        liste->clearSelection();
        liste->setCurrentItem(nullptr);
        liste->horizontalScrollBar()->setValue(0);
        // The blocker stops the list's signals, not its virtual methods: scrollContentsBy still
        // runs and the rows back at the top still receive their labels.
        liste->verticalScrollBar()->setValue(0);
    }
    // Keeps the lines as received, not as formatted. MetsZoom passes them through here again, and
    // formatting an already formatted line would add a second grey part.
    lignesAffichees = std::move(nouvelles);
    liste->setUpdatesEnabled(true);
}

QSize FenAnaDet::MesureLigne(QString const &texte)
{
    // A fresh document: clearing a used one costs more than making one.
    QTextDocument document;
    // Uses policeLignes, which AfficheLignes must have updated before it measures a row.
    PrepareDocument(document, policeLignes, texte);
    return TaillePourDocument(document);
}

// The row must exist and have no label yet: a second one would replace the first in
// etiquettesParLigne while the first stayed in lignesParEtiquette. The label is a child of the
// list, so callers must not delete it.
QLabel *FenAnaDet::CreeEtiquette(int ligne)
{
    auto *etiquette = new EtiquetteLigne(liste);
    etiquette->MetsTexte(textesLignes[static_cast<std::size_t>(ligne)], policeLignes);
    etiquette->setContentsMargins(kMargeGauche, kMargeHaut, kMargeDroite, kMargeBas);
    etiquette->setFocusPolicy(Qt::NoFocus);
    etiquette->installEventFilter(this);
    new DGestionnaireTapGesture(etiquette);
    // Both maps are filled before the label is attached. If attaching it causes a layout,
    // CreeEtiquettesVisibles then finds the row already served and makes no second label.
    lignesParEtiquette.insert(etiquette, ligne);
    etiquettesParLigne[ligne] = etiquette;
    QListWidgetItem *item = liste->item(ligne);
    // Sized before it is shown, so that showing it does not lay it out again.
    etiquette->resize(item->sizeHint());
    liste->setItemWidget(item, etiquette);
    return etiquette;
}

void FenAnaDet::CreeEtiquettesVisibles()
{
    int const nombre = liste->count();
    // Without rows or without height nothing is in view; the list calls again when its geometry
    // changes.
    if (nombre == 0 || liste->viewport()->height() <= 0)
        return;
    // The rows run from top to bottom: the first one shown is found by halves.
    int const hauteur = liste->viewport()->height();
    int bas = 0;
    int haut = nombre;
    // Finds the first row whose bottom is not above the view. With rows 40 high scrolled by 100,
    // the bottoms of rows 0, 1 and 2 are at -61, -21 and 19, so bas ends at 2. If no row qualifies
    // it ends at nombre, and the loop below does nothing.
    while (bas < haut) {
        int const milieu = bas + (haut - bas) / 2;
        if (liste->visualItemRect(liste->item(milieu)).bottom() < 0)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    for (int i = bas; i < nombre; ++i) {
        // In that example, with a view 100 high, row 5 starts at 100 and ends the loop, so rows 2
        // to 4 get their labels.
        if (liste->visualItemRect(liste->item(i)).top() >= hauteur)
            break;
        // A label stays once made, even when its row scrolls away, so scrolling back creates
        // nothing.
        if (etiquettesParLigne.count(i) == 0)
            CreeEtiquette(i);
    }
}

// Makes the label on demand, even for a row out of view, and gives null for a row that does not
// exist. The pointer holds only until the row is removed by a shorter refill.
QLabel *FenAnaDet::DonneEtiquetteLigne(int ligne)
{
    if (ligne < 0 || ligne >= static_cast<int>(textesLignes.size()))
        return nullptr;
    auto const it = etiquettesParLigne.find(ligne);
    return it == etiquettesParLigne.end() ? CreeEtiquette(ligne) : it->second;
}

QString FenAnaDet::DonneTexteLigne(int ligne) const
{
    if (ligne < 0 || ligne >= static_cast<int>(textesLignes.size()))
        return QString();
    return textesLignes[static_cast<std::size_t>(ligne)];
}

void FenAnaDet::MetsZoom(double facteur)
{
    // Kept for later fills too: each call of AfficheLignes computes its font from it.
    zoom = facteur;
    AfficheLignes(lignesAffichees);
}

void FenAnaDet::SelectionneLigne(int ligne)
{
    ligneSelectionnee = ligne;
    if (ligne >= 0 && ligne < liste->count()) {
        // The selection set here must not come back as a user's choice: without the blocker,
        // PriseNouvelleAnalyseSelectionne would call the controller again.
        QSignalBlocker bloqueur(liste);
        liste->setCurrentRow(ligne);
    }
    liste->viewport()->update();
    if (ligne >= 0 && ligne < liste->count())
        liste->scrollToItem(liste->item(ligne), QAbstractItemView::EnsureVisible);
}

// Forgets the marked row only; the list's own current row and selection stay as they are.
void FenAnaDet::DeselectionneLigne()
{
    ligneSelectionnee = -1;
    liste->viewport()->update();
}

UniChaine FenAnaDet::DonneTexteSelectionne()
{
    // The mark may come from a longer set of lines than the one now shown, so an index past the
    // end gives an empty word.
    if (ligneSelectionnee < 0 || ligneSelectionnee >= static_cast<int>(textesLignes.size()))
        return UniChaine();
    QString const texte = textesLignes[static_cast<std::size_t>(ligneSelectionnee)].trimmed();
    qsizetype const debut = texte.indexOf(QStringLiteral("<b>"));
    qsizetype const fin = texte.indexOf(QStringLiteral("</b>"));
    // Without a complete pair of bold tags the whole trimmed row is returned, markup included.
    if (debut < 0 || fin < 0)
        return UniChaine(texte);
    // A closing tag before the opening one gives no word rather than a
    // negative length.
    if (fin < debut + 3)
        return UniChaine();
    // The opening tag is 3 characters long. With it at 0 and the closing tag at 7, the word starts
    // at 3 and has 7 - 0 - 3 = 4 characters.
    return UniChaine(texte.mid(debut + 3, fin - debut - 3));
}

// ---- Counter and bottom text ----

void FenAnaDet::MetsNbAnalyses(int no, int nb)
{
    // Serves to choose between the singular and plural texts; a negative count is taken as 0 so
    // that the conversion to unsigned does not make it huge.
    uint64_t const n = nb < 0 ? 0 : static_cast<uint64_t>(nb);
    QString const modele = QString::fromStdString(ContexteLocalisationQuorvel()->DonneChaine(
        "{1} analyse", "{1} analyses", "l'argument est un nombre d'analyses", "Quorvel", n,
        Traductions::DonneLocalePourApplicationCourante()));
    etiquetteNbAnalyses->setText(RemplaceParametresNumerotes(modele, QStringList{QString::number(nb)}));
    etiquetteNoAnalyse->setText(QString::number(no));
    noAnalyse = no;
    nbAnalyses = nb;
    // Analyses are numbered from 1, and 0 means that none is shown. At 3 of 3 only the previous
    // arrow works; at 0 of 0 neither does.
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
    // Affects the rows alone: the arrows and the print button keep their own state.
    liste->setEnabled(oui);
}

// ---- Controller calls ----

void FenAnaDet::PriseActionMenu(int /*actionMenu*/) {}

void FenAnaDet::PriseBoutonPrecedent()
{
    if (noAnalyse <= 1)
        return;
    // The window counts from 1 and the controller from 0: going back from analysis 3 sets
    // noAnalyse to 2 and asks for index 1. The number shown and the arrows change only through
    // MetsNbAnalyses.
    --noAnalyse;
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->ChoisisAnalyse(noAnalyse - 1);
}

void FenAnaDet::PriseBoutonSuivant()
{
    if (noAnalyse <= 0 || noAnalyse >= nbAnalyses)
        return;
    ++noAnalyse;
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->ChoisisAnalyse(noAnalyse - 1);
}

void FenAnaDet::PriseFermer()
{
    // Leads through closeEvent to Ferme, so the shortcuts and the frame's close button share one
    // path.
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
    // A selection that has just been emptied also raises the signal, and there is then no row to
    // report.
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

// Watches the list and the rows' labels. Returning true stops the event there; what is not handled
// goes on to the base class.
bool FenAnaDet::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
        // Only labels of rows are in the map, so a double click on the list itself goes on to the
        // base class.
        auto const it = lignesParEtiquette.find(static_cast<QLabel const *>(objet));
        if (it == lignesParEtiquette.end())
            return FenModuleQt::eventFilter(objet, evenement);
        int const rang = it.value();
        // The word of the row clicked, even before the controller marks it.
        int const marquee = ligneSelectionnee;
        // A valid mark has priority, and the clicked row stands in only when there is none.
        // DonneTexteSelectionne reads the member, hence the brief change, undone before anything
        // else can see it.
        if (ligneSelectionnee < 0 || ligneSelectionnee >= static_cast<int>(textesLignes.size()))
            ligneSelectionnee = rang;
        UniChaine const mot = DonneTexteSelectionne();
        ligneSelectionnee = marquee;
        if (Appli *appli = Appli::Instance())
            appli->OuvreDictionnaires(-1, mot, nullptr, UniChaine(), -1, UniChaine(), static_cast<eLangue>(-1));
        // Not blocked, unlike the other changes of current row: if the selection changes, the
        // controller is told through PriseNouvelleAnalyseSelectionne.
        if (QListWidgetItem *item = liste->item(rang))
            liste->setCurrentItem(item);
        return true;
    }
    // With an assistive tool active, the controls of the top bar become reachable by Tab, chained
    // pair by pair in reading order. It is repeated at each Show event seen and gives the same
    // result.
    if (QAccessible::isActive() && evenement->type() == QEvent::Show) {
        QWidget *ordre[] = {etiquetteNbAnalyses, etiquetteAnalyseNo, boutonPrecedent, boutonSuivant,
                            boutonImprimer};
        for (QWidget *w : ordre)
            w->setFocusPolicy(Qt::TabFocus);
        for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
            QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    } else if (objet == liste && evenement->type() == QEvent::FocusIn) {
        // The list does not run its own focus-in handling.
        return true;
    }
    if (evenement->type() == QEvent::KeyPress) {
        int const touche = static_cast<QKeyEvent *>(evenement)->key();
        if (touche == Qt::Key_Right || touche == Qt::Key_Left) {
            QToolButton *bouton = touche == Qt::Key_Right ? boutonSuivant : boutonPrecedent;
            // Goes through the button, so the keys obey the same limits as a click. The key is
            // consumed even when the button is disabled, which keeps the list from acting on it.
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
    RetablisFenetre(false);
    // The class name is needed: a plain Montre() would call this class's own, which calls Affiche
    // again without end.
    FenModuleQt::Montre();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
}

bool FenAnaDet::Ferme(bool /*silencieux*/)
{
    // The controller notes that its window is closed; the window is kept.
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->analyseDetailleeOuverte = false;
    // The window stays alive with its rows, so Affiche can show it again without a refill.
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
    // Same defaults as DonnePositionSauvegardee. The structure carries keys for the size and the
    // maximised state only; the position is read and written by the two methods below.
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
    // Takes the rows as they stand at the moment of the call. To print several analyses, each must
    // be put in the rows before its own call, and the text builds up in htmlImpression.
    for (QString const &texte : textesLignes)
        htmlImpression += texte + QStringLiteral("<p>");
    htmlImpression += QStringLiteral("</blockquote></blockquote>");
    ++compteurImpression;
}

void FenAnaDet::PriseImprimer()
{
    // With a single analysis there is nothing to choose, so the question is skipped.
    if (nbAnalyses < 2) {
        ImprimeAnalyses(true);
        return;
    }
    DialogueImpressionAnaDet dialogue;
    // A request that is set replaces the dialog's exec() and returns whether to go on; the choice
    // itself is read from the dialogue object in both cases.
    bool const accepte = DemandeChoixCourante() ? DemandeChoixCourante()(dialogue)
                                                : dialogue.exec() == QDialog::Accepted;
    if (accepte)
        ImprimeAnalyses(dialogue.DonneChoixToutes());
}

void FenAnaDet::ImprimeAnalyses(bool toutes)
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    // Starts each print from empty text, since AjouteAnalyseImpression only ever appends. A
    // cancelled dialog returns with the text still empty and nothing sent.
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
    // The heading then shows the number seen in the window: printing analysis 3 alone gives number
    // 3, whereas printing all of them starts at 1.
    if (!toutes)
        compteurImpression = noAnalyse;
    // The controller gathers the analyses asked for. Without one, only the rows on display can be
    // printed, whatever the choice.
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->RassembleAnalysesImpression(toutes);
    else
        AjouteAnalyseImpression();
    QString const titre = ctrlCorrecteur != nullptr ? QString(ctrlCorrecteur->DonneNomDocumentPourTitre()) : QString();
    // Runs after the text is complete, and sends nothing when there is no Imprimante instance.
    if (Imprimante *sortie = Imprimante::Instance(0, QString()))
        sortie->ImprimeAnalyseDetaillee(&imprimante, htmlImpression, titre);
}
