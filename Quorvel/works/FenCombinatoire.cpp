/*
 * Shows a word's combinations as a tree of senses, groups and combinations, with a filter bar
 * below and a side pane of examples and definitions. RemplisArbre builds the rows from the
 * controller's results, PriseFiltre loads their texts and flags what the proxy may show, and the
 * delegate paints each cell. Rows hold raw pointers into those results, so a generation number
 * tells when the tree must be filled again before a row is read. Selecting a row records it in the
 * controller and fills the side pane; a double click, Return or the entry arrow asks the library
 * window to open a word.
 */
#include "Quorvel/works/FenCombinatoire.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QIcon>
#include <QHelpEvent>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/EtatCombinatoire.h"
#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/SautTitreVoisin.h"
#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/OuvertureLiensOuvrage.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"

using namespace roles_combi;
using resultats_ouvrages::kRoleTypeItem;

namespace {

QString Tr(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

// Returns null for a null item, so callers can pass the result of a failed index lookup straight
// in. The pointer is borrowed from the controller's results and is good only for the generation
// the tree was filled from.
CombiAffichee *CombiDeItem(QStandardItem const *item)
{
    return item ? resultats_ouvrages::DonnePointeurMot<CombiAffichee>(item->data(kRoleCombi)) : nullptr;
}

// An item without a type, or no item, gives 0, which every switch and comparison here treats as a
// plain row, neither a heading nor a "more" row.
int TypeDe(QStandardItem const *item) { return item ? item->data(kRoleTypeItem).toInt() : 0; }

// The text a row shows: the engine's text without its markup.
QString TexteAffiche(UniChaine texte)
{
    // The parameter is taken by value, so stripping the markup changes this copy and not the
    // caller's string. The simplification that follows also turns line breaks into single spaces,
    // which the one-line rows need.
    texte.NettoieHTML();
    return QString(texte).simplified();
}

QString TexteSansBalises(UniChaineFormatee const &texte) { return TexteAffiche(texte.DonneChaineNonFormatee()); }

} // namespace

// ---- Model, items, view, delegate ----

QStringList DStandardItemModelCombi::mimeTypes() const { return resultats_ouvrages::TypesMime(); }

QMimeData *DStandardItemModelCombi::mimeData(QModelIndexList const &indexes) const
{
    // A drag carries a single text: the first non-empty one among the dragged indexes.
    return resultats_ouvrages::CreeDonneesGlisser(resultats_ouvrages::PremierTexteNonVide(indexes));
}

Qt::DropActions DStandardItemModelCombi::supportedDragActions() const { return resultats_ouvrages::ActionsGlisser(); }

// Ascending comparison used by the model's sort. The cell's type gives a default criterion, the
// header may override it, and the controller then compares the two combinations. Rows without a
// combination are ordered by position, except the "more" rows, which are settled first.
bool DStandardItemCombi::operator<(QStandardItem const &autre) const
{
    int critere = CtrlCombinatoire::kTriTexte;
    switch (TypeDe(this)) {
    case eItemForce:
        critere = CtrlCombinatoire::kTriScore;
        break;
    case eItemTraduction:
        critere = CtrlCombinatoire::kTriTraduction;
        break;
    case eItemComparaison:
        critere = CtrlCombinatoire::kTriTexteCroise;
        break;
    default:
        break;
    }
    // Null when the item is not in a model of this class; the order then counts as ascending and
    // no controller is found, so the comparison falls back to row positions.
    auto const *const m = qobject_cast<DStandardItemModelCombi const *>(model());
    // A "more" row closes its list whatever the order: the proxy swaps the
    // operands of a descending sort, so the answer follows the order.
    bool const descendant = m && m->DonneOrdreTri() == Qt::DescendingOrder;
    // Worked case: in a descending sort, row X goes before the "more" row when "more" < X holds,
    // so true is returned here. Ascending, X < "more" must hold, which the next test answers with
    // true. Either way the "more" row ends last.
    if (TypeDe(this) == eItemPlus)
        return descendant;
    if (TypeDe(&autre) == eItemPlus)
        return !descendant;
    if (m) {
        // The strength column's header carries a key while a word is crossed, and that key
        // replaces the default criterion. An invalid value means no override, which differs from a
        // valid key equal to 0.
        QVariant const cle = m->headerData(column(), Qt::Horizontal, kRoleCleTri);
        if (cle.isValid())
            critere = cle.toInt();
    }
    CtrlCombinatoire *const ctrl = m ? m->DonneCtrlValide() : nullptr;
    CombiAffichee *const a = CombiDeItem(this);
    CombiAffichee *const b = CombiDeItem(&autre);
    // "More" rows and headings keep their place: the sort orders the
    // combinations of each list only.
    if (!ctrl || !a || !b)
        return row() < autre.row();
    // The proxy reverses for a descending sort: compare ascending here.
    return ctrl->ComparePourTri(a, b, critere, 1) < 0;
}

// Draws one cell through its own delegate into a transparent pixmap, so the drag image looks like
// the selected cell. An invalid index or one scrolled out of layout gives a null pixmap.
QPixmap CombiTreeView::DonneImageGlisser(QModelIndex const &index, qreal ratio) const
{
    QRect const rect = visualRect(index);
    if (!index.isValid() || rect.isEmpty())
        return QPixmap();
    // The pixmap is sized in device pixels and then told its ratio: a cell of 200 by 20 at ratio 2
    // gives 400 by 40 pixels, still painted in 200 by 20 coordinates.
    QPixmap image(rect.size() * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The cell is moved to the origin, because the painter works in the pixmap and not in the
    // viewport.
    option.rect = QRect(QPoint(0, 0), rect.size());
    option.state |= QStyle::State_Selected;
    if (QAbstractItemDelegate *const d = itemDelegateForIndex(index))
        d->paint(&peintre, option, index);
    return image;
}

void CombiTreeView::mousePressEvent(QMouseEvent *evenement)
{
    // The base class goes first, so the selection is already up to date when the signal reaches
    // its handler. That handler may filter the tree again, so nothing in here uses the index after
    // the signal.
    DTreeView::mousePressEvent(evenement);
    QModelIndex const index = indexAt(evenement->position().toPoint());
    if (index.isValid())
        emit SignalSelection(index);
}

void CombiTreeView::startDrag(Qt::DropActions actions)
{
    QModelIndex const index = currentIndex();
    // The data come from column 0 whichever cell was grabbed, so a drag from the strength or
    // translation column still carries the combination's text. The image below shows the grabbed
    // cell.
    QMimeData *const donnees = model() ? model()->mimeData({index.siblingAtColumn(0)}) : nullptr;
    if (!donnees)
        return;
    // The mime data pass to the drag object, which is a child of the view. The call to exec blocks
    // until the drop and proposes a copy by default.
    auto *const glisser = new QDrag(this);
    glisser->setMimeData(donnees);
    qreal const ratio = window() && window()->screen() ? window()->screen()->devicePixelRatio() : 1.0;
    glisser->setPixmap(DonneImageGlisser(index, ratio));
    glisser->exec(actions, Qt::CopyAction);
}

// Keeps one label and one button that are never put on screen and serve as stamps: each paint sets
// them up for a cell and renders them into the view. Their object names let style sheet rules
// reach them.
ListeCombiDeleguay::ListeCombiDeleguay(DTreeView *vue, FenCombinatoire *fenetre)
    : QStyledItemDelegate(vue), etiquette(std::make_unique<DLabelElision>()),
      boutonReglages(std::make_unique<QPushButton>(Tr("Accéder aux réglages…"))), vue(vue), fenetre(fenetre)
{
    etiquette->setObjectName(QStringLiteral("LabelListeCombi"));
    etiquette->setAttribute(Qt::WA_DontShowOnScreen);
    boutonReglages->setObjectName(QStringLiteral("BoutonCensure"));
    boutonReglages->setAttribute(Qt::WA_DontShowOnScreen);
}

ListeCombiDeleguay::~ListeCombiDeleguay() = default;

// Turns a strength into a bar length. Values below 0 and non-finite ones count as 0, values above
// 1 as 1, and a negative width as 0, so the result stays between 0 and the width. For instance
// 0.25 over 90 pixels is 22.5, rounded to 23.
int ListeCombiDeleguay::LargeurBarre(double force, int largeur)
{
    if (!std::isfinite(force) || force < 0)
        force = 0;
    if (force > 1)
        force = 1;
    return static_cast<int>(std::lround(force * (largeur < 0 ? 0 : largeur)));
}

// Gives the entry arrow's square relative to the cell's top left corner; callers translate it.
// Painting and click detection both use it, so the clickable area follows the drawing. A cell 8
// pixels high or less has no room and gets an empty rectangle.
QRect ListeCombiDeleguay::RectangleFleche(QRect const &cellule, int largeurTexte)
{
    int const cote = cellule.height() - 8;
    if (cote <= 0 || cellule.width() <= 0)
        return QRect();
    // The arrow follows the text; a text that fills the cell pushes it to
    // the cell's right end, where it stays visible.
    int const place = cellule.width() - kEspaceBouton - cote - 5;
    // The two cases meet without a jump. When the text is exactly as wide as the limit, its width
    // plus the gap plus 1 equals the cell's width minus the side minus 4, which is the right-end
    // position.
    int const x = largeurTexte > place ? cellule.width() - cote - 4 : std::max(0, largeurTexte) + kEspaceBouton + 5 - 4;
    return QRect(x, 4, cote, cote);
}

// Appends the marks in small capitals after a dash. The text is expected to be markup already,
// while the complement is plain and is escaped here, after the change to upper case so that the
// entities are not altered.
QString ListeCombiDeleguay::TexteRiche(QString texte, QString const &complement, int taille)
{
    if (!complement.isEmpty())
        texte += QStringLiteral(" \u2013 <span style=\"font-size:%1px;\">%2</span>")
                     .arg(taille)
                     .arg(complement.toUpper().toHtmlEscaped());
    return texte;
}

// The selection covers whole rows, but only one cell of the selected row is current: the one in
// the window's current column. Headings, "more" rows and the notice never have a current cell.
bool ListeCombiDeleguay::EstCouranteCellule(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    int const type = index.data(kRoleTypeItem).toInt();
    if (type == eItemGroupe || type == eItemSens || type == eItemPlus || type == eItemAucunResultat)
        return false;
    return (option.state & QStyle::State_Selected) && fenetre && index.column() == fenetre->DonneColonneCourante();
}

// Measures the plain text with the view's font, not the rich text, since markup would count as
// characters. Rows whose data are not loaded fall back to the displayed text.
int ListeCombiDeleguay::LargeurTexte(QModelIndex const &index) const
{
    QString texte = index.data(kRoleTexte).toString();
    if (texte.isEmpty())
        texte = index.data(Qt::DisplayRole).toString();
    return QFontMetrics(vue->font()).horizontalAdvance(texte);
}

// Loads the shared label with a cell's text, colour and size, and returns whether the text had to
// be cut. The painting code ignores the result; the tooltip code calls this only for that answer.
// The label keeps its last cell's state, so it must be prepared again before each rendering.
bool ListeCombiDeleguay::PrepareEtiquette(QStyleOptionViewItem const &option, QModelIndex const &index,
                                          bool courante) const
{
    int const type = index.data(kRoleTypeItem).toInt();
    etiquette->PrendsPolice(vue->font());
    etiquette->PrendsAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    etiquette->PrendsModeElision(DLabelElision::ElisionFin);
    QString texte = index.data(type == eItemTraduction ? kRoleTraduction : kRoleTexteHtml).toString();
    // Headings and rows whose lazy data are not loaded yet show their plain
    // text, escaped: a text of the data never becomes markup.
    if (texte.isEmpty())
        texte = index.data(Qt::DisplayRole).toString().toHtmlEscaped();
    if (type == eItemSens || type == eItemGroupe)
        texte = QStringLiteral("<b>%1</b>").arg(texte);
    // The complement's size in pixels is derived from the font's height: a height of 17 gives 17 /
    // 1.7 = 10.
    int const taille = static_cast<int>(std::lround(QFontMetrics(vue->font()).height() / 1.7));
    texte = TexteRiche(texte, index.data(kRoleComplement).toString(), taille);
    QColor couleur = option.palette.color(QPalette::Text);
    if (courante) {
        // The current cell shows its text plain, in white on the highlight.
        texte = QStringLiteral("<font color='#FFFFFF'>%1</font>")
                    .arg(QTextDocumentFragment::fromHtml(texte).toPlainText().toHtmlEscaped());
        // The base colour is set to white along with the markup's colour, so text the label draws
        // outside the font tag, if it has some, stays readable on the highlight.
        couleur = QColor(Qt::white);
    } else if (type == eItemComparaison) {
        couleur = QColor(0x77, 0x77, 0x77);
    } else if (type == eItemPlus) {
        couleur = QColor(0x80, 0x80, 0x80);
    }
    // The properties are set on the label before its text, from the view's present state, because
    // the same label served another cell just before.
    etiquette->setProperty("selection", vue->selectionModel() && vue->selectionModel()->isSelected(index));
    etiquette->setProperty("enFocus", vue->property("enFocus"));
    etiquette->PrendsCouleurBase(couleur);
    QSize tailleEtiquette(option.rect.width() - 5, option.rect.height());
    // An entry cell gives up the gap and the arrow's side. With a cell of 200 pixels, a height of
    // 24 and thus a side of 16, the label gets 200 - 5 - 16 = 179 pixels less the gap.
    if (index.data(kRoleEstEntree).toBool() && !RectangleFleche(option.rect, 0).isEmpty())
        tailleEtiquette.rwidth() -= kEspaceBouton + RectangleFleche(option.rect, 0).width();
    // A very narrow column can leave nothing after the arrow is deducted; a label of 1 by 1 keeps
    // the calls below on a valid size.
    if (tailleEtiquette.width() <= 0 || tailleEtiquette.height() <= 0)
        tailleEtiquette = QSize(1, 1);
    etiquette->setFixedSize(tailleEtiquette);
    etiquette->PrendsTexte(texte, true);
    // The cut depends on the size and the text both, so it is computed after they are set.
    etiquette->AjusteElision(tailleEtiquette);
    return etiquette->EstEliday();
}

namespace {

// The entry arrow: an arrow pointing up in a circle, in the accent colour on
// the current cell, else in the text's grey.
void PeinsFlecheEntree(QPainter *peintre, QRectF const &carre, QColor const &couleur)
{
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing, true);
    QPen stylo(couleur, std::max(1.0, carre.width() / 12));
    peintre->setPen(stylo);
    peintre->setBrush(Qt::NoBrush);
    QRectF const cercle = carre.adjusted(1, 1, -1, -1);
    peintre->drawEllipse(cercle);
    QPointF const centre = cercle.center();
    // The arrow is scaled from the circle: a circle 16 wide gives r = 4, hence a shaft 8 high and
    // two barbs reaching 3.2 to each side of the tip.
    qreal const r = cercle.width() / 4;
    peintre->drawLine(QPointF(centre.x(), centre.y() + r), QPointF(centre.x(), centre.y() - r));
    peintre->drawLine(QPointF(centre.x() - r * 0.8, centre.y() - r * 0.2), QPointF(centre.x(), centre.y() - r));
    peintre->drawLine(QPointF(centre.x() + r * 0.8, centre.y() - r * 0.2), QPointF(centre.x(), centre.y() - r));
    peintre->restore();
}

} // namespace

// Paints by type, in layers: the notice and the strength cells are finished first and return
// early, then come the style's background, the rounded highlight of the current cell, the text and
// the entry arrow. Each early return restores the painter saved above it.
void ListeCombiDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    int const type = index.data(kRoleTypeItem).toInt();
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);
    // The text and icon are cleared so that the style draws the background alone; the delegate
    // draws the content itself afterwards and would otherwise print over a first copy.
    copie.text.clear();
    copie.icon = QIcon();
    // Cells of a row that holds selected cells carry the alternate feature, which lets the style
    // tell them from the other rows, whatever the view's own alternation is.
    if (vue->selectionModel() && vue->selectionModel()->rowIntersectsSelection(index.row(), index.parent()))
        copie.features |= QStyleOptionViewItem::Alternate;
    QStyle *const style = vue->style();
    QRect const r = option.rect;
    peintre->save();
    if (type == eItemAucunResultat) {
        boutonReglages->setFont(vue->font());
        boutonReglages->setFixedSize(r.size().expandedTo(QSize(1, 1)));
        // The children-only flag leaves out the widget's window background, so the cell's
        // background shows around the button.
        boutonReglages->render(peintre, r.topLeft() + QPoint(5, 1), QRegion(), QWidget::DrawChildren);
        peintre->restore();
        return;
    }
    if (type == eItemForce) {
        style->drawControl(QStyle::CE_ItemViewItem, &copie, peintre, vue);
        QVariant const autre = index.data(kRoleForceAutreMot);
        // ChargeDonneesItem stores -1 when there is no crossed combination, so a negative or
        // missing value means one bar. A crossed strength of 0 still counts as crossed and keeps
        // the two-bar layout.
        bool const croise = autre.isValid() && autre.toDouble() >= 0;
        QRect const zone = r.adjusted(4, 4, -4, -4);
        if (zone.width() > 0 && zone.height() > 0) {
            peintre->setPen(Qt::NoPen);
            peintre->setRenderHint(QPainter::Antialiasing, true);
            if (croise) {
                // The lower bar takes what the upper one leaves, so an odd height loses no pixel:
                // a zone 17 high gives 8 above and 9 below.
                int const moitie = zone.height() / 2;
                peintre->setBrush(QColor(0xB9, 0xC5, 0xDF));
                peintre->drawRoundedRect(
                    QRect(zone.topLeft(), QSize(LargeurBarre(index.data(kRoleForce).toDouble(), zone.width()), moitie)),
                    3, 3);
                peintre->setBrush(QColor(0xBD, 0xBD, 0xBD));
                peintre->drawRoundedRect(QRect(QPoint(zone.left(), zone.top() + moitie),
                                               QSize(LargeurBarre(autre.toDouble(), zone.width()),
                                                     zone.height() - moitie)),
                                         3, 3);
            } else {
                // The single bar is 5 high and centred in the cell: a row 24 high puts it (24 - 5)
                // / 2 = 9 pixels from the top.
                QRect const barre(zone.left(), r.top() + (r.height() - 5) / 2,
                                  LargeurBarre(index.data(kRoleForce).toDouble(), zone.width()), 5);
                peintre->setBrush(QColor(0xB9, 0xC5, 0xDF));
                peintre->drawRoundedRect(barre, 3, 3);
            }
        }
        peintre->restore();
        return;
    }
    // Headings and "more" rows get no item background from the style, hence no selection or hover
    // look.
    if (type != eItemGroupe && type != eItemSens && type != eItemPlus)
        style->drawControl(QStyle::CE_ItemViewItem, &copie, peintre, vue);
    bool const courante = EstCouranteCellule(option, index);
    if (courante) {
        peintre->save();
        peintre->setPen(Qt::NoPen);
        peintre->setRenderHint(QPainter::Antialiasing, true);
        peintre->setBrush(option.palette.color(QPalette::Active, QPalette::Highlight));
        peintre->drawRoundedRect(r.adjusted(0, 2, 0, -2), 3, 3);
        peintre->restore();
    }
    // The cell of the examples column has no text. Its chevron needs both a translation that names
    // a target and the translations being shown, so it goes away together with the column it
    // refers to.
    if (type == eItemExemplesTraduction) {
        if (index.data(kRoleAExemplesTraduction).toBool() && fenetre && fenetre->TraductionsAffichees()) {
            QRect const carre = r.adjusted(5, 5, -5, -5);
            int const cote = std::min(carre.width(), carre.height());
            if (cote > 0)
                QIcon(QStringLiteral(":/Images/chevron-cercle-droite-fonce.svg"))
                    .paint(peintre, QRect(carre.topLeft(), QSize(cote, cote)));
        }
        peintre->restore();
        return;
    }
    PrepareEtiquette(option, index, courante);
    etiquette->render(peintre, r.topLeft() + QPoint(5, 1), QRegion(), QWidget::DrawChildren);
    if (index.data(kRoleEstEntree).toBool()) {
        // The text width is capped by the label's, which is exactly the limit used in
        // RectangleFleche for an entry cell. A long text therefore puts the arrow at the right end
        // here just as the uncapped width does in editorEvent.
        QRect const fleche =
            RectangleFleche(r, std::min(LargeurTexte(index), etiquette->width())).translated(r.topLeft());
        if (!fleche.isEmpty())
            PeinsFlecheEntree(peintre, fleche,
                              courante ? QColor(Qt::white)
                                       : option.palette.color(QPalette::Active, QPalette::Highlight));
    }
    peintre->restore();
}

// Catches the release of the left button on the entry arrow and reports the cell; the window
// handles it like a double click. Other events and clicks beside the arrow go on to the base
// class.
bool ListeCombiDeleguay::editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                                     QModelIndex const &index)
{
    if (evenement && evenement->type() == QEvent::MouseButtonRelease && index.data(kRoleEstEntree).toBool()) {
        auto *const souris = static_cast<QMouseEvent *>(evenement);
        // The mouse position is in viewport coordinates, so the arrow's rectangle is moved by the
        // cell's corner before the test.
        QRect const fleche = RectangleFleche(option.rect, LargeurTexte(index)).translated(option.rect.topLeft());
        if (souris->button() == Qt::LeftButton && fleche.contains(souris->position().toPoint())) {
            emit SignalBoutonLocutionAppuyay(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
}

// Shows the full text of a cell whose text is cut. The label is prepared as if the cell were not
// current, since only the fit matters here, and a text that fits falls back to the base class and
// the item's own tooltip.
bool ListeCombiDeleguay::helpEvent(QHelpEvent *evenement, QAbstractItemView *vueAide,
                                   QStyleOptionViewItem const &option, QModelIndex const &index)
{
    if (!evenement || evenement->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(evenement, vueAide, option, index);
    int const type = index.data(kRoleTypeItem).toInt();
    // Cells with a tooltip of their own (the strength, the marks, the
    // examples) keep it; a cut text shows in full.
    if (type == eItemForce || type == eItemExemplesTraduction || type == eItemAucunResultat ||
        !PrepareEtiquette(option, index, false))
        return QStyledItemDelegate::helpEvent(evenement, vueAide, option, index);
    QString texte = index.data(type == eItemTraduction ? kRoleTraduction : kRoleTexteHtml).toString();
    if (texte.isEmpty())
        texte = index.data(Qt::DisplayRole).toString().toHtmlEscaped();
    // The cell's rectangle goes with the text, so the tooltip hides when the pointer leaves that
    // cell.
    QToolTip::showText(evenement->globalPos(), texte, vueAide->viewport(), option.rect);
    return true;
}

// ---- Construction ----

FenCombinatoire::FenCombinatoire(FenBibliotheque *bibliotheque) : bibliotheque(bibliotheque)
{
    setObjectName(QStringLiteral("FenCombinatoire"));
    ContextePerso *const contexte = DonneContextePerso();
    estMultilingue = contexte && contexte->DonnePrefs().DonneEstMultilingue();

    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setChildrenCollapsible(false);

    auto *const gauche = new QWidget(separateur);
    auto *const layoutGauche = new QVBoxLayout(gauche);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGauche);

    modele = new DStandardItemModelCombi(this);
    modele->setColumnCount(kNbColonnes);
    proxy = new DFiltreProxyCombi(this);
    // Changes of the source's data are followed by the proxy on their own; PriseFiltre suspends
    // this during its pass.
    proxy->setDynamicSortFilter(true);
    proxy->setSourceModel(modele);

    vue = new CombiTreeView(gauche);
    vue->setObjectName(QStringLiteral("TreeViewCombinatoire"));
    auto *const entete = new DHeaderView(Qt::Horizontal, true, vue);
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste())
        entete->setFont(prefs->DonnePolice(2));
    vue->setHeader(entete);
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(true);
    entete->setCascadingSectionResizes(false);
    vue->setIndentation(20);
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste())
        vue->setFont(prefs->DonnePolice(17));
    vue->setDragEnabled(true);
    vue->setDragDropMode(QAbstractItemView::DragOnly);
    vue->setModel(proxy);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setExpandsOnDoubleClick(false);
    vue->setAllColumnsShowFocus(false);
    vue->setAnimated(false);
    vue->setAutoScroll(false);
    vue->setFrameShape(QFrame::NoFrame);
    // With uniform heights the view measures one row and applies the height to the others, so a
    // delegate or row that needs a different height would be drawn wrongly.
    vue->setUniformRowHeights(true);
    delegue = new ListeCombiDeleguay(vue, this);
    vue->setItemDelegate(delegue);
    layoutGauche->addWidget(vue, 1);

    barreFiltre = new BarreDeFiltre(true, true, gauche);
    struct Choix {
        char const *texte;
        int valeur;
    };
    // Adds one drop-down list to the filter bar. Each choice stores its value as item data,
    // distinct from its position: in the first list "Positif" stands second but carries 2. The
    // identifier tells PriseValeurComboAChanger which criterion to change.
    auto const ajouteListe = [this](int id, char const *nom, std::initializer_list<Choix> choix) {
        auto *const liste = new QComboBox(barreFiltre);
        liste->setAccessibleName(QString::fromUtf8(nom));
        liste->setFocusPolicy(Qt::TabFocus);
        for (Choix const &c : choix)
            liste->addItem(Tr(c.texte), c.valeur);
        barreFiltre->AjouterComboBox(id, QString::fromUtf8(nom), liste);
    };
    ajouteListe(0, "Valeur", {{"Tout", 0}, {"Positif", 2}, {"Négatif", 1}});
    ajouteListe(1, "Sens", {{"Tout", 0}, {"Fort", 8}, {"Faible", 4}});
    layoutGauche->addWidget(barreFiltre);
    // Single shot: each keystroke starts the delay again, so the rows are filtered once typing
    // pauses and not at every letter.
    minuterieFiltre.setSingleShot(true);
    minuterieFiltre.setInterval(kDelaiFiltre);

    panneauSecondaire = new QWidget(separateur);
    panneauSecondaire->setMinimumWidth(200);
    panneauSecondaire->setMaximumWidth(550);
    auto *const layoutDroit = new QVBoxLayout(panneauSecondaire);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutDroit);
    pileSecondaire = new QStackedWidget(panneauSecondaire);
    layoutDroit->addWidget(pileSecondaire, 1);
    // The identifiers 0 and 1 of the two buttons are also the positions of the pages in the stack,
    // so the pages must be added in this order.
    boutonsSecondaires = new DControleBoutonsExclusifs(
        {{UniChaine(Tr("Exemples")), 0, false, false, true, false, QColor()},
         {UniChaine(Tr("Définitions")), 1, false, false, true, false, QColor()}},
        0, RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixels(10, QApplication::font()),
        panneauSecondaire);
    boutonsSecondaires->setObjectName(QStringLiteral("BasculeAfficheurSecondaireCooccurrences"));
    layoutDroit->addWidget(boutonsSecondaires);

    WidgetRechercheAbstrait *const recherche = bibliotheque ? bibliotheque->DonneWidgetRecherche() : nullptr;
    auto *const pageExemples = new QWidget(pileSecondaire);
    auto *const layoutExemples = new QVBoxLayout(pageExemples);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutExemples);
    // The viewer can be null, hence the tests wherever it is used. The page is added to the stack
    // in either case, which keeps the definitions at position 1.
    afficheurExemples = CreeAfficheurHtml(pageExemples, nullptr);
    if (afficheurExemples)
        layoutExemples->addWidget(afficheurExemples->PreteMoiEnWidget(), 1);
    pileSecondaire->addWidget(pageExemples);
    auto *const pageDefinitions = new QWidget(pileSecondaire);
    auto *const layoutDefinitions = new QVBoxLayout(pageDefinitions);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutDefinitions);
    afficheurDefinitions = new DAfficheurDefsOuLocs(contexte, 0, pageDefinitions, recherche);
    // Where the focus was last, and the panes' spoken names.
    if (afficheurExemples)
        afficheurExemples->InstalleEventFilterSurWebView(this);
    if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefinitions->DonneAfficheur())
        a->InstalleEventFilterSurWebView(this);
    layoutDefinitions->addWidget(afficheurDefinitions, 1);
    pileSecondaire->addWidget(pageDefinitions);
    pileSecondaire->setCurrentIndex(0);
    separateur->addWidget(gauche);
    separateur->addWidget(panneauSecondaire);
    layout->addWidget(separateur);
    // The size at factor 1, taken once the tree's font is set. PriseZoom multiplies this value, so
    // it must not be read again after a zoom.
    taillePoliceBase = RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(vue->font(), true);

    // The field shows its first mode at once: the filter starts in it.
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche()) {
        champ->AjouteModeRecherche(kModeCombinaisons, UniChaine(Tr("Cooccurrences")), UniChaine(Tr("Cooccurrences")));
        if (estMultilingue)
            champ->AjouteModeRecherche(2, UniChaine(Tr("Traductions")), UniChaine(Tr("Traductions")));
        champ->AjouteModeRecherche(kModeCroisement, UniChaine(Tr("Croiser avec un autre mot")),
                                   UniChaine(Tr("Croiser avec un autre mot")));
        // The first mode is chosen before the signals are connected, so no slot runs; the line
        // after copies the mode into the filter by hand.
        champ->MetsModeActif(kModeCombinaisons);
        filtre.modeRecherche = champ->DonneModeActif();
        if (champ->lineEdit()) {
            connect(champ->lineEdit(), &QLineEdit::textChanged, this, &FenCombinatoire::PriseChangeFiltre,
                    Qt::UniqueConnection);
            champ->lineEdit()->installEventFilter(this);
        }
        connect(champ, &DChampRecherche::SignalModeRechercheChangay, this, &FenCombinatoire::PriseChangeModeRecherche,
                Qt::UniqueConnection);
        setTabOrder(vue, champ);
    }

    auto const unique = Qt::UniqueConnection;
    // Keeps the columns at 85 pixels or more, except column 3, a button only 24 wide. Resizing
    // emits the same signal again, but with 85, which no longer meets the condition, so it stops
    // there.
    connect(entete, &QHeaderView::sectionResized, this, [this](int section, int, int taille) {
        if (section != 3 && taille < 85)
            vue->header()->resizeSection(section, 85);
    });
    connect(barreFiltre, &BarreDeFiltre::SignalValeurChanger, this, &FenCombinatoire::PriseValeurComboAChanger);
    connect(entete, &DHeaderView::SignalDepli, vue, &QTreeView::expandAll, unique);
    connect(entete, &DHeaderView::SignalRepli, vue, &QTreeView::collapseAll, unique);
    connect(entete, &DHeaderView::ClicBoutonColonne, this, &FenCombinatoire::PriseBoutonEntete, unique);
    connect(&minuterieFiltre, &QTimer::timeout, this, [this] { PriseFiltre(true); });
    connect(entete, &QHeaderView::sortIndicatorChanged, this, &FenCombinatoire::PriseTri);
    // The selection model is made when the view gets its model, so this connection has to come
    // after setModel.
    connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenCombinatoire::PriseCombinatoireSelectionnee, unique);
    connect(vue, &QAbstractItemView::doubleClicked, this, &FenCombinatoire::PriseCombinatoireDoubleCliquee, unique);
    connect(boutonsSecondaires, &DControleBoutonsExclusifs::toggled, this, &FenCombinatoire::PriseBasculeAChangay,
            unique);
    // Receives every press on a valid cell. The press goes through the source model because the
    // fold flag sits on the parent item, and the "more" row exists in column 0 only.
    connect(vue, &CombiTreeView::SignalSelection, this, [this](QModelIndex const &index) {
        // A press on a "more" row unfolds its list.
        QModelIndex const source = proxy->mapToSource(index.siblingAtColumn(0));
        QStandardItem *const item = modele->itemFromIndex(source);
        if (TypeDe(item) == eItemPlus && item->parent()) {
            // The flag is set on the parent, as one list folds or unfolds as a whole. It lasts
            // until the tree is filled again, which makes new items with the flag off.
            item->parent()->setData(true, kRoleDevoile);
            PriseFiltre(false);
            return;
        }
        // A press on a text cell makes it the current one.
        if (index.column() == 0 || index.column() == 2 || index.column() == 4) {
            // Columns 0, 2 and 4 are those with text: the combination, its translations and the
            // crossed combination. The repaint is asked for because a press in the already
            // selected row changes no selection.
            colonneCourante = index.column();
            vue->viewport()->update();
        }
    });
    connect(delegue, &ListeCombiDeleguay::SignalBoutonLocutionAppuyay, this,
            &FenCombinatoire::PriseCombinatoireDoubleCliquee, unique);
    connect(afficheurDefinitions, &DAfficheurDefsOuLocs::SignalUrlChangay, this,
            &FenCombinatoire::PrisePanneauSecondaireLienCliquay, unique);
    if (afficheurExemples)
        connect(afficheurExemples->PreteMoiEnWidget(), &DAfficheurHtmlQtAbs::SignalUrlChangay, this,
                &FenCombinatoire::PrisePanneauSecondaireLienCliquay, unique);
    if (bibliotheque) {
        connect(vue, &DTreeView::SignalZoomTactile, bibliotheque, &FenBibliotheque::SignalZoomTactile, unique);
        connect(this, &FenCombinatoire::SignalMotDoubleCliquay, bibliotheque, &FenBibliotheque::PriseChangeTaVedette,
                unique);
        connect(bibliotheque, &FenBibliotheque::SignalZoom, this, &FenCombinatoire::PriseZoom, unique);
        connect(bibliotheque, &FenBibliotheque::SignalZoom, afficheurDefinitions, &DAfficheurDefsOuLocs::PriseZoom,
                unique);
        connect(this, &FenCombinatoire::SignalRouletteZoom, bibliotheque, &FenBibliotheque::PriseZoomParLaRoulette,
                unique);
        connect(this, &FenCombinatoire::SignalMetsAJourListeRemplacement, bibliotheque,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenCombinatoire::SignalClavier, bibliotheque, &FenBibliotheque::PriseClavier, unique);
        connect(bibliotheque, &FenModuleQt::SignalSauvegardeDeFenetre, this,
                &FenCombinatoire::PriseSauvegardeDeFenetre, unique);
        connect(bibliotheque, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenCombinatoire::PriseRetablissementDeFenetre, unique);
    }
    vue->installEventFilter(this);
}

// Detaches from the controller first so that it no longer reports to a window being destroyed,
// then clears the rows while their pointers are still good. The selection signal is cut before,
// since clearing the model would otherwise run the selection slot.
FenCombinatoire::~FenCombinatoire()
{
    if (ctrl)
        ctrl->MetsReceveur(nullptr);
    // The rows point into the controller's results: they go first.
    disconnect(vue->selectionModel(), nullptr, this, nullptr);
    modele->clear();
}

ContextePerso *FenCombinatoire::DonneContextePerso() const
{
    CtrlBibliotheque *const b = bibliotheque ? bibliotheque->DonneCtrlBibliotheque() : nullptr;
    return b ? b->DonneContextePerso() : nullptr;
}

// The field's own mode, with 0 when there is no field. It is not the number in the controller's
// ModeRecherche, where 3 stands for crossing; the two must be translated, not copied.
int FenCombinatoire::DonneModeChamp() const
{
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    return champ ? champ->DonneModeActif() : 0;
}

// ---- Association and filling ----

void FenCombinatoire::AssocieCtrl(CtrlDictionnaires *nouveau)
{
    if (auto *const c = dynamic_cast<CtrlCombinatoire *>(nouveau)) {
        // A replaced controller is detached, so that two of them do not report to the same window.
        // Passing the same controller again skips this.
        if (ctrl && ctrl != c)
            ctrl->MetsReceveur(nullptr);
        ctrl = c;
        ctrl->MetsReceveur(this);
    }
    // The unique flag matters because this method runs again for each restored state: a doubled
    // connection would toggle the side pane twice, leaving it unchanged.
    if (bibliotheque)
        connect(bibliotheque, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                &FenCombinatoire::PriseBasculePanneauSecondaire, Qt::UniqueConnection);
    if (!ctrl)
        return;
    ctrl->RafraichisSiNecessaire();
    RemplisArbre();
    PriseRetablissementDeFenetre();
}

// Fills the tree again when the controller has made new results since. Slots that read
// combinations call this first. It cannot loop: RemplisArbre records the new generation before it
// calls back into the filter.
void FenCombinatoire::VerifieGeneration()
{
    if (ctrl && ctrl->DonneGenerationResultats() != generationArbre)
        RemplisArbre();
}

// Rebuilds everything from the controller's results, in this order: clear, make the items, insert
// them, filter, set the columns, sort, unfold, select. While the fill flag is set, the filter,
// sort and selection slots return at once, so none of them sees half a tree.
void FenCombinatoire::RemplisArbre()
{
    remplissage = true;
    // The persistent index is dropped and the selection cleared before the rows go, so nothing
    // still refers to a combination of the former results.
    indexSelection = QPersistentModelIndex();
    vue->selectionModel()->clearSelection();
    modele->clear();
    // Clearing the model also removes its columns and header items, so the count is set again here
    // and the header labels and column modes are set again further down.
    modele->setColumnCount(kNbColonnes);
    // Numbers restart at 1 at each fill and follow the order of creation: a first group gets 1,
    // its first combination 2, that one's linked combination 3, the next combination 4. Saved
    // unfolding states are keyed by these numbers, so changing the order of creation would attach
    // them to other rows.
    numeroItemSuivant = 1;
    contenuExemples = UniChaine();
    contenuDefinitions = UniChaine();
    if (afficheurExemples)
        afficheurExemples->EffaceTout();
    if (!ctrl) {
        remplissage = false;
        return;
    }
    ResultatsCombis *resultats = ctrl->DonneResultats();
    // A controller without results is marked stale and refreshed once. If it still has none, the
    // tree stays without combinations.
    if (!resultats) {
        ctrl->MarqueARafraichir();
        ctrl->RafraichisSiNecessaire();
        resultats = ctrl->DonneResultats();
    }
    generationArbre = ctrl->DonneGenerationResultats();
    modele->MetsCtrl(ctrl, generationArbre);

    // Makes a heading, "more" or notice row of one cell. It starts as accepted and within the
    // limit; FiltreListe changes these flags later for headings and "more" rows.
    auto const nouvelItem = [this](int type) {
        auto *const item = new DStandardItemCombi();
        item->setEditable(false);
        item->setData(type, kRoleTypeItem);
        item->setData(numeroItemSuivant++, kRoleNumeroItem);
        item->setData(true, DFiltreProxyCombi::kRoleAccepte);
        item->setData(true, DFiltreProxyCombi::kRoleDansLimite);
        return item;
    };
    // Makes the five cells of a combination, in column order. Each cell holds the combination's
    // pointer, so sorting and painting work from whichever column; the texts are left empty and
    // marked not loaded until ChargeDonneesItem fills them.
    auto const rangee = [&](CombiAffichee *combi) {
        QList<QStandardItem *> cellules;
        for (int type : {0, int{eItemForce}, int{eItemTraduction}, int{eItemExemplesTraduction}, int{eItemComparaison}}) {
            auto *const cellule = new DStandardItemCombi();
            cellule->setEditable(false);
            cellule->setDragEnabled(true);
            // The 0 in the list of types stands for the first cell, whose real type depends on
            // whether the combination has linked ones.
            cellule->setData(type ? type : (combi->DonneCombisLiees().empty() ? eItemCombi : eItemCombiAvecSousCombis),
                             kRoleTypeItem);
            cellule->setData(QVariant::fromValue(combi), kRoleCombi);
            cellule->setData(false, kRoleDonneesChargees);
            if (type == 0)
                cellule->setData(combi->ALocution(), kRoleEstEntree);
            if (type == eItemForce)
                cellule->setData(0.0, kRoleForce);
            cellules << cellule;
        }
        QStandardItem *const tete = cellules.front();
        // The number, the fold flag and the proxy's flags sit on the first cell alone, so code
        // that reads them must go to column 0.
        tete->setData(numeroItemSuivant++, kRoleNumeroItem);
        tete->setData(false, kRoleDevoile);
        tete->setData(true, DFiltreProxyCombi::kRoleAccepte);
        tete->setData(true, DFiltreProxyCombi::kRoleDansLimite);
        return cellules;
    };
    // Adds the "more" row when a list has more items than the limit before filtering. It must be
    // appended last; whether it shows, and with what count, is decided at each filter pass.
    auto const ajoutePlus = [&](QStandardItem *parent, std::size_t nombre) {
        if (nombre <= static_cast<std::size_t>(kLimiteListe))
            return;
        QStandardItem *const plus = nouvelItem(eItemPlus);
        plus->setForeground(QColor(128, 128, 128));
        plus->setDragEnabled(false);
        parent->appendRow(plus);
    };

    // Every item is made outside the model, then the tops go in at once.
    QList<QStandardItem *> tetes;
    if (resultats) {
        // Sense headings appear only if there are several senses and the sense itself asks for
        // one; otherwise its groups become top rows. Other code must therefore accept groups at
        // either depth.
        bool const plusieursSens = resultats->DonneSens().size() > 1;
        for (SensCombiAffiche *sens : resultats->DonneSens()) {
            if (!sens)
                continue;
            QStandardItem *parentGroupes = nullptr;
            if (plusieursSens && sens->AfficheEnteteSens()) {
                parentGroupes = nouvelItem(eItemSens);
                // Only the first marker is filled here, which leaves a template: "Sens (%2)" stays
                // in the title role, and FiltreListe puts the count in for display. The title role
                // itself keeps the marker, so each pass can start from it again.
                parentGroupes->setData(QStringLiteral("%1 (%2)").arg(TexteSansBalises(sens->DonneLibelle())),
                                       kRoleTitre);
                QFont gras = parentGroupes->font();
                gras.setBold(true);
                parentGroupes->setFont(gras);
                tetes << parentGroupes;
            }
            for (GroupeCombiAffiche *groupe : sens->DonneGroupes()) {
                // A group without combinations gets no row, and thus takes no number either.
                if (!groupe || groupe->DonneCombis().empty())
                    continue;
                QStandardItem *const itemGroupe = nouvelItem(eItemGroupe);
                itemGroupe->setData(QStringLiteral("%1 (%2)").arg(TexteAffiche(groupe->DonneNomGroupe())), kRoleTitre);
                itemGroupe->setDragEnabled(false);
                for (CombiAffichee *combi : groupe->DonneCombis()) {
                    if (!combi)
                        continue;
                    QList<QStandardItem *> const cellules = rangee(combi);
                    for (CombiAffichee *liee : combi->DonneCombisLiees())
                        if (liee)
                            cellules.front()->appendRow(rangee(liee));
                    ajoutePlus(cellules.front(), combi->DonneCombisLiees().size());
                    itemGroupe->appendRow(cellules);
                }
                ajoutePlus(itemGroupe, groupe->DonneCombis().size());
                if (parentGroupes) {
                    QList<QStandardItem *> ligne{itemGroupe};
                    parentGroupes->appendRow(ligne);
                } else {
                    tetes << itemGroupe;
                }
            }
        }
    }
    // The notice stands in for an empty tree only when the controller has no selection and access
    // control is on; an empty tree for another reason stays blank.
    if (tetes.isEmpty() && !ctrl->ASelection() && ctrl->EstAccesControle()) {
        QStandardItem *const avis = nouvelItem(eItemAucunResultat);
        avis->setText(Tr("Des cooccurrences sont masquées par le filtrage du contenu."));
        tetes << avis;
    }
    for (QStandardItem *tete : tetes)
        modele->appendRow(QList<QStandardItem *>{tete});

    ContextePerso *const contexte = DonneContextePerso();
    eLangue const langue = ctrl->DonneLangue();
    modele->setHorizontalHeaderLabels(
        {QString(TexteAffiche(ctrl->DonneTitrePage(UniChaine(), true))),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteForce(*contexte, langue)) : QString(),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteTraduction(*contexte, langue)) : QString(), QString(),
         QString()});
    // The flag must be lowered before the filter and the sort are called, or both would return
    // without doing anything. The filter pass loads the cells' texts.
    remplissage = false;
    PriseFiltre(false);
    // Comes after the header labels: it writes the crossed column's title, which the empty label
    // above would otherwise erase.
    MetsAffichageCroisement(ctrl->ModeRecherche == 3 && ctrl->DonneMotCroisement() != nullptr);
    QHeaderView *const entete = vue->header();
    entete->setMinimumSectionSize(14);
    entete->setSectionResizeMode(0, QHeaderView::Interactive);
    entete->setSectionResizeMode(1, QHeaderView::Interactive);
    // Columns 2 and 4 share the spare width, column 3 is fixed at its button's size, and the user
    // can resize columns 0 and 1.
    entete->setSectionResizeMode(2, QHeaderView::Stretch);
    entete->setSectionResizeMode(3, QHeaderView::Fixed);
    entete->resizeSection(3, 24);
    entete->setSectionResizeMode(4, QHeaderView::Stretch);
    entete->resizeSection(0, qMax(200, vue->width() / 2));
    entete->resizeSection(1, 85);
    MetsAffichageTraductions();
    // A column outside the tree, such as a negative one, means no sort: the rows stay in the order
    // of the results.
    if (colonneTri >= 0 && colonneTri < kNbColonnes) {
        Qt::SortOrder const ordre = ordreTri == Qt::DescendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        vue->header()->setSortIndicator(colonneTri, ordre);
        PriseTri(colonneTri, ordre);
    }
    // Depth 0 unfolds the top rows. The loop below then unfolds groups that stand under a sense
    // heading, so that groups are open at either depth while combinations with linked ones stay
    // folded.
    vue->expandToDepth(0);
    for (int i = 0; i < proxy->rowCount(); ++i) {
        QModelIndex const tete = proxy->index(i, 0);
        for (int j = 0; j < proxy->rowCount(tete); ++j)
            if (TypeDe(modele->itemFromIndex(proxy->mapToSource(proxy->index(j, 0, tete)))) == eItemGroupe)
                vue->expand(proxy->index(j, 0, tete));
    }
    // Restored states come after the default unfolding, since they must win over it.
    AppliqueEtatsDeDevoilement();
    // A restored state's combination, else the controller's.
    int32_t const aSelectionner = noCombiARetablir != 0 ? noCombiARetablir : ctrl->NoCombi;
    // The number is used once; left in place, it would pull the selection back at each later fill.
    noCombiARetablir = 0;
    SelectionneCombi(aSelectionner);
}

// Loads the texts of one row on demand, once per fill. Two flags guard two sets of cells: the one
// on cell 0 covers columns 0, 2 and 3, the one on cell 1 covers the strengths and the crossed text
// in column 4. A row with missing cells is left alone.
void FenCombinatoire::ChargeDonneesItem(QList<QStandardItem *> const &cellules, CombiAffichee *combi)
{
    if (!ctrl || !combi || cellules.size() < kNbColonnes)
        return;
    QStandardItem *const tete = cellules[0];
    if (!tete->data(kRoleDonneesChargees).toBool()) {
        QString const texte = TexteAffiche(ctrl->DonneTexteCombi(combi));
        tete->setText(texte);
        tete->setData(texte, kRoleTexte);
        // The escaped form is what the delegate shows as markup, while the plain form serves for
        // measuring. Both come from the same cleaned text.
        tete->setData(texte.toHtmlEscaped(), kRoleTexteHtml);
        QString const marques = TexteAffiche(ctrl->DonneMarquesCombi(combi));
        // The marks go to the tooltip and to the complement role, which the delegate prints in
        // small type after the text. Rows without marks keep both unset.
        if (!marques.isEmpty()) {
            tete->setToolTip(marques);
            tete->setData(marques, kRoleComplement);
        }
        tete->setData(true, kRoleDonneesChargees);
        QString const traductions = TexteAffiche(combi->DonneTraductionsTexte());
        cellules[2]->setText(traductions);
        cellules[2]->setData(traductions, kRoleTexte);
        cellules[2]->setData(traductions.toHtmlEscaped(), kRoleTraduction);
        cellules[2]->setData(true, kRoleDonneesChargees);
        // Only a translation that names its target has quotations to show.
        std::vector<TraductionCombiAffichee *> const &liste = combi->DonneTraductions();
        bool const exemples =
            std::any_of(liste.begin(), liste.end(), [](TraductionCombiAffichee const *t) { return t && t->ACible(); });
        // Stored even when false, so that the delegate decides on the chevron from this role
        // alone.
        cellules[3]->setData(exemples, kRoleAExemplesTraduction);
        if (exemples)
            cellules[3]->setToolTip(Tr("Cliquez sur la traduction pour voir ses exemples."));
    }
    if (!cellules[1]->data(kRoleDonneesChargees).toBool()) {
        cellules[1]->setData(static_cast<double>(ctrl->DonneForceCombi(combi)), kRoleForce);
        CombiAffichee *const autre = ctrl->DonneMotCroisement() ? combi->DonneComparaison() : nullptr;
        // The value -1 is out of range for a strength and tells the delegate that there is nothing
        // to compare with. Here 0 would be a real strength.
        double const force = autre ? ctrl->DonneForceCombi(autre) : -1.0;
        cellules[1]->setData(force, kRoleForceAutreMot);
        // The tooltip shows a rounded percentage: a strength of 0.427 gives 43 %.
        cellules[1]->setToolTip(QString::number(static_cast<int>(std::lround(ctrl->DonneForceCombi(combi) * 100))) +
                                QStringLiteral(" %"));
        cellules[1]->setData(true, kRoleDonneesChargees);
        QString const croisee = autre ? TexteAffiche(ctrl->DonneTexteCombiCroisee(combi)) : QString();
        cellules[4]->setText(croisee);
        cellules[4]->setData(croisee, kRoleTexte);
        cellules[4]->setData(croisee.toHtmlEscaped(), kRoleTexteHtml);
        cellules[4]->setData(true, kRoleDonneesChargees);
    }
}

// Walks one list and those below it, loads the rows, sets the proxy's flags and returns how many
// combinations are accepted, linked ones included. It calls itself before judging a row, because a
// combination stays when something below it is accepted. The caller must have checked the
// controller.
int FenCombinatoire::FiltreListe(QStandardItem *parent)
{
    int total = 0;
    int acceptees = 0;
    bool const devoile = parent->data(kRoleDevoile).toBool();
    QStandardItem *plus = nullptr;
    for (int i = 0; i < parent->rowCount(); ++i) {
        QStandardItem *const item = parent->child(i, 0);
        int const type = TypeDe(item);
        // The "more" row is only noted here, as its text and visibility depend on a count that is
        // complete after the loop.
        if (type == eItemPlus) {
            plus = item;
            continue;
        }
        if (type == eItemGroupe || type == eItemSens) {
            int const n = FiltreListe(item);
            total += n;
            // The template's remaining marker receives the count of accepted combinations; with 12
            // of them, "Sujet (%2)" shows as "Sujet (12)". Headings do not count toward their
            // parent's limit, only toward its total.
            item->setText(item->data(kRoleTitre).toString().arg(n));
            item->setData(n > 0, DFiltreProxyCombi::kRoleAccepte);
            item->setData(true, DFiltreProxyCombi::kRoleDansLimite);
            item->setData(n, kRoleNbResultats);
            continue;
        }
        CombiAffichee *const combi = CombiDeItem(item);
        if (!combi)
            continue;
        QList<QStandardItem *> cellules;
        for (int c = 0; c < kNbColonnes; ++c)
            cellules << parent->child(i, c);
        ChargeDonneesItem(cellules, combi);
        int const dessous = FiltreListe(item);
        // If a combination fails the filter but two linked ones pass, it is accepted as their
        // parent and adds 1 + 2 = 3 to the total.
        bool const accepte = ctrl->AccepteCombi(combi, filtre) || dessous > 0;
        item->setData(accepte, DFiltreProxyCombi::kRoleAccepte);
        // The count is read before it is raised, so the accepted rows numbered 0 to kLimiteListe -
        // 1 are within the limit and the next one is not. Rejected rows use up no place.
        item->setData(devoile || acceptees < kLimiteListe, DFiltreProxyCombi::kRoleDansLimite);
        if (accepte) {
            ++acceptees;
            total += 1 + dessous;
        }
    }
    if (plus) {
        // With kLimiteListe + 3 accepted rows the text announces 3 more. An unfolded list, or one
        // that the filter brings down to the limit, hides the row.
        bool const montre = !devoile && acceptees > kLimiteListe;
        plus->setText(Tr("%1 de plus…").arg(acceptees - kLimiteListe));
        plus->setData(montre, DFiltreProxyCombi::kRoleAccepte);
        plus->setData(true, DFiltreProxyCombi::kRoleDansLimite);
    }
    return total;
}

// Runs the filter over the whole tree, then updates the count, the spanned rows and the unfolding.
// With the argument true, the combination chosen before is selected again, or the first one shown
// if the filter hid it. Safe to call during a fill, when it returns at once.
void FenCombinatoire::PriseFiltre(bool reselectionne)
{
    if (!ctrl || remplissage)
        return;
    VerifieGeneration();
    // The combination is read after the generation check, which may have replaced the rows, and
    // before the proxy is rebuilt.
    CombiAffichee *const choisie = indexSelection.isValid() ? CombiDeItem(modele->itemFromIndex(indexSelection))
                                                            : nullptr;
    // Each flag written below would make the proxy evaluate again on its own. It is suspended
    // during the pass and invalidated once at the end, then made dynamic again.
    proxy->setDynamicSortFilter(false);
    nbAcceptees = FiltreListe(modele->invisibleRootItem());
    proxy->invalidate();
    proxy->setDynamicSortFilter(true);
    bool const filtrant = !filtre.EstVide();
    // The count shows only while a filter is active; an empty text clears the one from the
    // previous filter.
    barreFiltre->MetsTexteCardinalitay(
        filtrant ? UniChaine(QString(LocaliserPourApplicationPluriel(
                                         ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"),
                                         static_cast<uint64_t>(nbAcceptees)))
                                 .replace(QStringLiteral("{1}"), QString::number(nbAcceptees)))
                 : UniChaine());
    // Plain rows span the tree; the "more" rows and headings too.
    std::function<void(QModelIndex const &)> etends = [&](QModelIndex const &parent) {
        for (int i = 0; i < proxy->rowCount(parent); ++i) {
            QModelIndex const index = proxy->index(i, 0, parent);
            int const type = index.data(kRoleTypeItem).toInt();
            if (type == eItemPlus || type == eItemGroupe || type == eItemSens || type == eItemAucunResultat)
                vue->setFirstColumnSpanned(i, parent, true);
            if (filtrant && (type == eItemGroupe || type == eItemSens))
                vue->expand(index);
            // Spanning is tied to the view's rows, so it is applied again at every level after
            // each pass, folded branches included.
            etends(index);
        }
    };
    etends(QModelIndex());
    // Only the number is taken from the former choice; the row is then looked up afresh, since its
    // place may have changed.
    if (reselectionne && choisie)
        SelectionneCombi(choisie->DonneNoCombi());
}

// In crossing mode the typed text is a word to look up, so it starts a search for propositions and
// leaves the row filter alone. In the other modes it becomes the filter's text and the pass waits
// for the timer.
void FenCombinatoire::PriseChangeFiltre()
{
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    QString const texte = champ && champ->lineEdit() ? champ->lineEdit()->text() : QString();
    if (DonneModeChamp() == kModeCroisement) {
        // The crossing field proposes words as the user types; the crossing
        // itself waits for the choice (Return).
        if (ctrl && !texte.trimmed().isEmpty() && DonneContextePerso())
            ctrl->LanceRechercheFiltre(UniChaine(texte),
                                       InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
                                           rechercheavancee::kCorrespond, ctrl->DonneLangue(), UniChaine(texte)));
        return;
    }
    filtre.texte = UniChaine(texte);
    if (ctrl)
        ctrl->ChaineRecherche = filtre.texte;
    // Starting a running timer resets its delay, so only the last change of a quick series leads
    // to a filter pass.
    minuterieFiltre.start(kDelaiFiltre);
}

void FenCombinatoire::PriseChangeModeRecherche(int mode)
{
    // The mode is stored at once, but entering the crossing mode changes no row until a word is
    // confirmed with Return.
    filtre.modeRecherche = mode;
    if (mode != kModeCroisement) {
        // Leaving the crossing mode drops the crossed word from the controller and hides its
        // column, then the field's text takes effect as an ordinary filter.
        if (ctrl && ctrl->ModeRecherche == 3) {
            ctrl->ModeRecherche = 0;
            ctrl->MetsMotCroisement(nullptr);
            ctrl->ModeRecherche = 0;
            MetsAffichageCroisement(false);
        }
        PriseChangeFiltre();
    }
}

// Identifier 0 sets the value criterion and any other sets the degree. The controller gets a copy
// of both, and the rows are filtered at once, with no delay, since a choice in a list is a single
// event.
void FenCombinatoire::PriseValeurComboAChanger(int id, int, QVariant valeur)
{
    (id == 0 ? filtre.ValeurRecherche : filtre.DegreRecherche) = valeur.toInt();
    if (ctrl) {
        ctrl->ValeurRecherche = filtre.ValeurRecherche;
        ctrl->DegreRecherche = filtre.DegreRecherche;
    }
    PriseFiltre(true);
}

// Shows or hides the crossed word's column and sets the key of the strength header to match.
// Clearing that key makes the comparison go back to the cells' default criterion, the plain score.
void FenCombinatoire::MetsAffichageCroisement(bool croise)
{
    vue->setColumnHidden(4, !croise);
    if (croise && ctrl) {
        modele->setHorizontalHeaderItem(4, new QStandardItem(TexteAffiche(ctrl->DonneTitreCroisement(1))));
        modele->setHeaderData(1, Qt::Horizontal, static_cast<int>(CtrlCombinatoire::kTriForceCroisee), kRoleCleTri);
    } else {
        modele->setHeaderData(1, Qt::Horizontal, QVariant(), kRoleCleTri);
    }
}

// ---- Translations ----

bool FenCombinatoire::TraductionsAffichees() const
{
    ContextePerso *const contexte = DonneContextePerso();
    return estMultilingue && contexte && contexte->DonnePrefs().DonneAfficheTraductionsCooc();
}

void FenCombinatoire::MetsAffichageTraductions()
{
    auto *const entete = qobject_cast<DHeaderView *>(vue->header());
    // The button is installed once; later calls find it in place and only change its state and the
    // hidden columns.
    if (entete && estMultilingue && !entete->EstColonneBouton(3)) {
        // The button of the translations column: the same mark, lit or not.
        auto const image = [](QColor couleur) {
            QPixmap p(24, 24);
            p.fill(Qt::transparent);
            QPainter peintre(&p);
            peintre.setPen(couleur);
            QFont police = peintre.font();
            police.setBold(true);
            police.setPixelSize(14);
            peintre.setFont(police);
            peintre.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("T"));
            return p;
        };
        DHeaderView::InfoBoutonColonne info{image(QColor(0x3b, 0x7d, 0xd8)), image(QColor(0x99, 0x99, 0x99)),
                                            QSize(24, 24), TraductionsAffichees()};
        entete->MetColonneEnBouton(3, info);
    }
    bool const affichees = TraductionsAffichees();
    // Column 3 holds the button and stays visible in a multilingual edition even when column 2 is
    // hidden; otherwise the user could not bring the translations back.
    vue->setColumnHidden(3, !estMultilingue);
    vue->setColumnHidden(2, !affichees);
    if (entete && entete->EstColonneBouton(3))
        entete->PriseChangeStatutBouton(3, affichees);
}

// The click changes the stored preference and the columns are then set from it, so the button, the
// column and the preference cannot disagree.
void FenCombinatoire::PriseBoutonEntete(int section)
{
    ContextePerso *const contexte = DonneContextePerso();
    if (section != 3 || !contexte)
        return;
    contexte->DonnePrefs().BasculerAfficheTraductionsCooc();
    MetsAffichageTraductions();
}

// ---- Sort ----

void FenCombinatoire::PriseTri(int colonne, Qt::SortOrder ordre)
{
    if (remplissage)
        return;
    VerifieGeneration();
    colonneTri = colonne;
    ordreTri = static_cast<int>(ordre);
    // Crossed, the strength column cycles through its three keys.
    if (colonne == 1 && ctrl && ctrl->ModeRecherche == 3 && ctrl->DonneMotCroisement() && ordre == Qt::AscendingOrder) {
        int const cle = modele->headerData(1, Qt::Horizontal, kRoleCleTri).toInt();
        int const suivante = cle == CtrlCombinatoire::kTriForceCroisee ? CtrlCombinatoire::kTriDifference
                             : cle == CtrlCombinatoire::kTriDifference ? CtrlCombinatoire::kTriScore
                                                                      : CtrlCombinatoire::kTriForceCroisee;
        modele->setHeaderData(1, Qt::Horizontal, suivante, kRoleCleTri);
    }
    // The rows' own order (the controller's criteria) sorts the source; the
    // proxy then keeps that order, its cells' texts being no key.
    modele->MetsOrdreTri(ordre);
    modele->sort(colonne, ordre);
}

// ---- Selection, the side pane and the double click ----

CombiAffichee *FenCombinatoire::CombiDe(QModelIndex const &indexProxy) const
{
    if (!ctrl || ctrl->DonneGenerationResultats() != generationArbre)
        return nullptr;
    return CombiDeItem(modele->itemFromIndex(proxy->mapToSource(indexProxy.siblingAtColumn(0))));
}

// Reacts to a new selection: it keeps the row, tells the controller and the library window, and
// fills the side pane. An empty selection is ignored, so the pane keeps the last combination while
// rows are being filtered out.
void FenCombinatoire::PriseCombinatoireSelectionnee(QItemSelection const &selection, QItemSelection const &)
{
    if (remplissage || selection.indexes().isEmpty())
        return;
    VerifieGeneration();
    QModelIndex const index = selection.indexes().first();
    CombiAffichee *const combi = CombiDe(index);
    if (!combi)
        return;
    // Kept as a persistent index of the source model, which follows the row through sorts and
    // filters; a proxy index would be lost when the proxy is rebuilt.
    indexSelection = proxy->mapToSource(index.siblingAtColumn(0));
    if (ctrl) {
        // The controller keeps the number because it outlives the rows: the next fill uses it to
        // find the same combination again.
        ctrl->NoCombi = combi->DonneNoCombi();
        ctrl->MetsListeMots(nullptr, ctrl->DonneTexteCombiSelectionnee(combi), UniChaine(), 0);
        emit SignalMetsAJourListeRemplacement(ctrl);
    }
    RemplisPageSecondaire();
}

// Asks the controller for the quotations and the definitions of the chosen combination and loads
// both viewers, whichever page is showing, so switching pages needs no loading. Without a valid
// row the panes keep their content.
void FenCombinatoire::RemplisPageSecondaire()
{
    CombiAffichee *const combi =
        indexSelection.isValid() && ctrl && ctrl->DonneGenerationResultats() == generationArbre
            ? CombiDeItem(modele->itemFromIndex(indexSelection))
            : nullptr;
    if (!combi)
        return;
    contenuExemples = UniChaine();
    ctrl->DonneCitationsCombi(combi, contenuExemples);
    contenuDefinitions = UniChaine();
    ctrl->DonneDefinitionCollocatif(combi, contenuDefinitions);
    // The second request is a fallback, made when the first one gave no definition.
    if (contenuDefinitions.EstVide())
        ctrl->DonneDefinitionsDuCollocatif(combi, contenuDefinitions);
    UniChaine const chemin = RoutinesQuorvel::DonneCheminAffichageDictionnaires();
    if (afficheurExemples) {
        // The content path is set before the page is loaded, so that the page's relative resources
        // can be resolved against it.
        afficheurExemples->PrendsCheminContenu(chemin);
        // A combination without quotations says so in a line, not an empty page.
        if (contenuExemples.EstVide())
            afficheurExemples->PrendsHtml(
                UniChaine(QStringLiteral("<html><body><p>%1</p></body></html>")
                              .arg(Tr("Aucun exemple pour cette cooccurrence.").toHtmlEscaped())),
                false);
        else
            afficheurExemples->PrendsXml(contenuExemples);
    }
    if (DAfficheurHtmlAbstraitPourQuorvel *const definitions = afficheurDefinitions->DonneAfficheur()) {
        definitions->PrendsCheminContenu(chemin);
        if (contenuDefinitions.EstVide())
            definitions->PrendsHtml(UniChaine(QStringLiteral("<html><body><p>%1</p></body></html>")
                                                  .arg(Tr("Aucune définition pour ce mot.").toHtmlEscaped())),
                                    false);
        else
            definitions->PrendsXml(contenuDefinitions);
    }
}

void FenCombinatoire::PriseBasculeAChangay()
{
    // Button 1 shows the definitions; every other identifier, an unset one included, shows the
    // examples.
    pileSecondaire->setCurrentIndex(boutonsSecondaires->DonneIdentifiantCochay().toInt() == 1 ? 1 : 0);
}

// Opens the word behind a cell: in column 2 the translation's word, in the others the collocate.
// The tree's double click, the entry arrow and the Return key all come here, the last with the
// current text column.
void FenCombinatoire::PriseCombinatoireDoubleCliquee(QModelIndex const &index)
{
    VerifieGeneration();
    CombiAffichee *const combi = CombiDe(index);
    if (!combi || !ctrl)
        return;
    InterfaceRovavo_MotResultat const *mot = nullptr;
    if (index.column() == 2) {
        int32_t numero = 0;
        mot = ctrl->DonneMotTraduction(combi, numero);
    } else {
        mot = ctrl->DonneMotCollocatifAOuvrir(combi);
    }
    // A combination can have no word to open, in which case the action does nothing.
    if (!mot)
        return;
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    // The dictionaries window shows the very entry (not a homograph) in this
    // work, or in the definitions when Ctrl is held.
    emit SignalMotDoubleCliquay(mot, touches & Qt::AltModifier, touches & Qt::ControlModifier,
                                touches & Qt::ShiftModifier, true);
}

// Searches depth first in the source model, so it finds a combination even when the filter hides
// it; the caller has to check that the proxy shows it. Headings have no combination and are simply
// walked through.
QModelIndex FenCombinatoire::ChercheCombi(QStandardItem *parent, int32_t noCombi) const
{
    for (int i = 0; i < parent->rowCount(); ++i) {
        QStandardItem *const item = parent->child(i, 0);
        CombiAffichee *const combi = CombiDeItem(item);
        if (combi && combi->DonneNoCombi() == noCombi)
            return modele->indexFromItem(item);
        if (QModelIndex const trouve = ChercheCombi(item, noCombi); trouve.isValid())
            return trouve;
    }
    return QModelIndex();
}

// Selects a combination by number, unfolds what is above it and scrolls to it. With 0, an unknown
// number or a hidden row, the first combination shown is taken instead; with none shown, the
// selection is left alone.
void FenCombinatoire::SelectionneCombi(int32_t noCombi)
{
    QModelIndex source = noCombi != 0 ? ChercheCombi(modele->invisibleRootItem(), noCombi) : QModelIndex();
    QModelIndex vu = source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    if (!vu.isValid()) {
        // The first combination shown.
        std::function<QModelIndex(QModelIndex const &)> premiere = [&](QModelIndex const &parent) -> QModelIndex {
            for (int i = 0; i < proxy->rowCount(parent); ++i) {
                QModelIndex const index = proxy->index(i, 0, parent);
                if (CombiDe(index))
                    return index;
                if (QModelIndex const dessous = premiere(index); dessous.isValid())
                    return dessous;
            }
            return QModelIndex();
        };
        vu = premiere(QModelIndex());
    }
    if (!vu.isValid())
        return;
    // The ancestors are unfolded first, since a row inside a folded branch has no place to scroll
    // to.
    for (QModelIndex p = vu.parent(); p.isValid(); p = p.parent())
        vue->expand(p);
    // The selection signal leaves during this call, before the current index moves on the next
    // line. The slot must therefore read the row from the selection it receives and not from the
    // view's current index.
    vue->selectionModel()->select(vu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows |
                                          QItemSelectionModel::Current);
    // No selection flag is passed here: the row is selected already, and a second change would be
    // redundant.
    vue->selectionModel()->setCurrentIndex(vu, QItemSelectionModel::NoUpdate);
    vue->scrollTo(vu);
}

// ---- States ----

void FenCombinatoire::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    auto *const combi = dynamic_cast<EtatCombinatoire *>(etat);
    if (!combi)
        return;
    combi->ColonneDeTri = colonneTri;
    combi->OrdreDeTri = ordreTri;
    combi->ChaineRecherche = filtre.texte;
    combi->ModeRecherche = DonneModeChamp() == kModeCroisement ? 3 : combi->ModeRecherche;
    EtatCombinatoire::EtatsDeDevoilement &devoilement = combi->ModifieEtatsDeDevoilement();
    devoilement.clear();
    std::function<void(QStandardItem *)> note = [&](QStandardItem *parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            QStandardItem *const item = parent->child(i, 0);
            int const type = TypeDe(item);
            if (type == eItemGroupe || type == eItemSens) {
                QModelIndex const vu = proxy->mapFromSource(modele->indexFromItem(item));
                // Headings are keyed by their number from the fill, not by row, as sorting moves
                // rows. A heading the filter hides is recorded as folded.
                devoilement[item->data(kRoleNumeroItem).toInt()] = vu.isValid() && vue->isExpanded(vu);
                note(item);
            }
        }
    };
    note(modele->invisibleRootItem());
}

// Applies the saved folding after a fill and then forgets it, so that a later refill goes back to
// the default unfolding. Rows without a saved number are left as they are.
void FenCombinatoire::AppliqueEtatsDeDevoilement()
{
    if (devoilementsARetablir.empty())
        return;
    std::function<void(QStandardItem *)> applique = [&](QStandardItem *parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            QStandardItem *const item = parent->child(i, 0);
            auto const trouve = devoilementsARetablir.find(item->data(kRoleNumeroItem).toInt());
            if (trouve != devoilementsARetablir.end()) {
                QModelIndex const vu = proxy->mapFromSource(modele->indexFromItem(item));
                if (vu.isValid())
                    vue->setExpanded(vu, trouve->second);
            }
            applique(item);
        }
    };
    applique(modele->invisibleRootItem());
    devoilementsARetablir.clear();
}

// Prepares the members and the filter bar from a saved state, then ends with AssocieCtrl, whose
// fill uses them: the sort column, the unfolding and the combination to select. Each of these must
// therefore be set before that last call.
void FenCombinatoire::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *controleur)
{
    if (auto *const c = dynamic_cast<CtrlCombinatoire *>(controleur))
        ctrl = c;
    auto const *const combi = dynamic_cast<EtatCombinatoire const *>(etat);
    if (combi) {
        // A column outside the tree falls back to 1, the strength, and an order other than
        // descending becomes ascending, so the header is never given an invalid sort.
        colonneTri = combi->ColonneDeTri >= 0 && combi->ColonneDeTri < kNbColonnes ? combi->ColonneDeTri : 1;
        ordreTri = combi->OrdreDeTri == Qt::DescendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        devoilementsARetablir = combi->DonneEtatsDeDevoilement();
        noCombiARetablir = combi->NoCombi;
        filtre.texte = combi->ChaineRecherche;
        filtre.DegreRecherche = combi->DegreRecherche;
        filtre.ValeurRecherche = combi->ValeurRecherche;
        for (auto const &[id, valeur] : {std::pair{0, combi->ValeurRecherche}, std::pair{1, combi->DegreRecherche}})
            if (QComboBox *const liste = barreFiltre->PreteComboBox(id)) {
                // The list's signals are blocked because its change would start a filter pass on
                // the rows of the former state. The criteria were already set just above.
                QSignalBlocker const bloque(liste);
                // The saved number is a choice's value, not its position, so it has to be looked
                // up; an unknown value shows the first choice.
                int const index = liste->findData(valeur);
                liste->setCurrentIndex(index < 0 ? 0 : index);
            }
    }
    // The refresh may replace the results: the tree is filled again from
    // the new ones before any row is read.
    if (ctrl)
        ctrl->RafraichisSiNecessaire();
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit() && combi) {
        // Blocks the text signal of the field, so putting the saved text back starts neither the
        // filter timer nor a search for propositions.
        QSignalBlocker const bloque(champ->lineEdit());
        // The state asks for a crossing with 3, but the controller must have a word to cross with
        // as well; otherwise the field returns to the combinations mode.
        bool const croise = combi->ModeRecherche == 3 && ctrl && ctrl->DonneMotCroisement();
        champ->MetsModeActif(croise ? kModeCroisement : kModeCombinaisons);
        filtre.modeRecherche = champ->DonneModeActif();
        champ->lineEdit()->setText(croise ? QString(ctrl->DonneMotCroisement()->ChaineMot())
                                          : QString(combi->ChaineRecherche));
        if (croise) {
            // The field then shows the crossed word, which must not also serve as a filter on the
            // rows.
            filtre.texte = UniChaine();
            ctrl->MetsMotCroisement(ctrl->DonneMotCroisement()->Clone());
        }
    }
    AssocieCtrl(ctrl);
}

// ---- Crossing propositions ----

void FenCombinatoire::ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats)
{
    propositions = std::move(resultats);
}

namespace {

// Reads column 0, the only cell that headings and "more" rows have.
int TypeRangee(QModelIndex const &index)
{
    return index.siblingAtColumn(0).data(kRoleTypeItem).toInt();
}

} // namespace

// Moves the selection to the next or previous combination in the order shown, passing over
// headings and unfolding what lies folded on the way. If no combination remains in that direction,
// the selection stays where it is.
void FenCombinatoire::DeplaceSelection(bool bas)
{
    auto const voisin = [&](QModelIndex const &i) {
        return (bas ? vue->indexBelow(i) : vue->indexAbove(i)).siblingAtColumn(0);
    };
    QModelIndex const depart = vue->currentIndex().siblingAtColumn(0);
    // Without a current row, the move begins at the first row of the tree in both directions.
    QModelIndex r = depart.isValid() ? voisin(depart) : proxy->index(0, 0);
    // Each step passes one row or unfolds one list: the rows bound them.
    for (int pas = 0; r.isValid() && pas < 100000; ++pas) {
        int const type = TypeRangee(r);
        if (type == eItemGroupe || type == eItemSens) {
            if (!bas) {
                // Worked case going up from the first combination of group B, with group A above
                // it folded: the step reaches heading B, the row before it is heading A, so A is
                // unfolded first. The next step up from B then lands on A's last row and not on
                // its heading.
                QModelIndex const avant = voisin(r);
                if (avant.isValid() && (TypeRangee(avant) == eItemGroupe || TypeRangee(avant) == eItemSens))
                    vue->expand(avant);
            }
            vue->expand(r);
            r = voisin(r);
            continue;
        }
        if (type == eItemPlus) {
            QStandardItem *const parent = modele->itemFromIndex(proxy->mapToSource(r.parent().siblingAtColumn(0)));
            if (parent && !parent->data(kRoleDevoile).toBool()) {
                // A folded list unfolds; the move goes on from its last shown
                // row (down) or from the row above its more item (up).
                QPersistentModelIndex const repere(proxy->mapToSource(bas ? vue->indexAbove(r) : r));
                parent->setData(true, kRoleDevoile);
                PriseFiltre(false);
                QModelIndex const i = proxy->mapFromSource(repere).siblingAtColumn(0);
                r = i.isValid() ? (bas ? vue->indexBelow(i) : vue->indexAbove(i)).siblingAtColumn(0) : QModelIndex();
                continue;
            }
            r = voisin(r);
            continue;
        }
        break;
    }
    if (!r.isValid())
        return;
    vue->selectionModel()->setCurrentIndex(r, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vue->scrollTo(r, QAbstractItemView::PositionAtCenter);
}

void FenCombinatoire::SauteAuSensVoisin(bool suivant)
{
    // The two predicates tell the shared routine which rows are sense headings and which are group
    // headings.
    SauteAuTitreVoisin(
        vue, proxy, suivant, [](QModelIndex const &i) { return TypeRangee(i) == eItemSens; },
        [](QModelIndex const &i) { return TypeRangee(i) == eItemGroupe; });
}

// Gives the definitions pane a spoken name built from the combination and its definitions. It
// returns true only if the name changed and was announced, and the event filter then consumes the
// focus event. Without a combination the name becomes empty.
bool FenCombinatoire::NommeDefinitions()
{
    UniChaine texte;
    CombiAffichee *const combi = CombiDe(vue->currentIndex());
    if (ctrl && combi) {
        UniChaine definitions;
        ctrl->DonneDefinitionCollocatif(combi, definitions);
        // Drops what comes before the content tag. A position of 0 leaves nothing to remove, and a
        // negative one means the tag is absent, so the whole text is kept.
        int const position = AccessibiliteQt::TrouvePosPremiereOccurence(definitions, AccessibiliteQt::kBaliseContenu);
        if (position > 0)
            definitions.EnleveDebut(static_cast<unsigned int>(position));
        texte = UniChaine(Tr("Définitions de ")) + ctrl->DonneTexteCombi(combi);
        texte += AccessibiliteQt::kPoint;
        texte += definitions;
        texte.NettoieHTML();
    }
    if (afficheurDefinitions->accessibleName() == QString(texte))
        return false;
    afficheurDefinitions->setAccessibleName(QString(texte));
    AccessibiliteOuvrages::Annonce(afficheurDefinitions, QAccessible::NameChanged);
    return true;
}

// Same principle as for the definitions, with a true result only after a change, but the name
// comes from the combination's quotations.
bool FenCombinatoire::NommeExemples()
{
    CombiAffichee *const combi = CombiDe(vue->currentIndex());
    QWidget *const volet = afficheurExemples ? afficheurExemples->PreteMoiEnWidget() : nullptr;
    // Without a combination the pane keeps the name it had.
    if (!ctrl || !combi || !volet)
        return false;
    UniChaine citations;
    ctrl->DonneCitationsCombi(combi, citations);
    QString texte = QString(citations);
    // A full stop is put before the quotations' tag while the tags still exist, since it could not
    // be placed once they are stripped. It makes the speech pause between the heading and the
    // quotations.
    if (int const position = static_cast<int>(texte.indexOf(QStringLiteral("<contenu_citations>"))); position >= 0)
        texte.insert(position, QString(AccessibiliteQt::kPoint));
    UniChaine nom(Tr("Exemples de la cooccurrence ") + texte);
    nom.NettoieHTML();
    nom.NettoieBlancs();
    if (volet->accessibleName() == QString(nom))
        return false;
    volet->setAccessibleName(QString(nom));
    AccessibiliteOuvrages::Annonce(volet, QAccessible::NameChanged);
    return true;
}

// Handles three things: it remembers which zone had the focus last, confirms a crossed word on
// Return in the field, and drives the tree from the keyboard. A true result stops the event from
// reaching its target.
bool FenCombinatoire::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusIn) {
        if (objet == vue) {
            derniereZoneActive = vue;
        } else if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefinitions->DonneAfficheur();
                   a && a->EstCeWebView(objet)) {
            derniereZoneActive = a->PreteMoiEnWidget();
            if (AccessibiliteOuvrages::EstActive() && NommeDefinitions())
                return true;
        } else if (afficheurExemples && afficheurExemples->EstCeWebView(objet)) {
            derniereZoneActive = afficheurExemples->PreteMoiEnWidget();
            if (AccessibiliteOuvrages::EstActive() && NommeExemples())
                return true;
        }
    }
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    if (champ && objet == champ->lineEdit() && evenement->type() == QEvent::KeyPress) {
        auto *const touche = static_cast<QKeyEvent *>(evenement);
        if ((touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
            DonneModeChamp() == kModeCroisement && ctrl) {
            // The crossing replaces the controller's results, so the tree is filled again
            // directly. The filter's text is emptied first, or the crossed word would also filter
            // the new rows.
            ctrl->ChangeModeRecherche(UniChaine(champ->lineEdit()->text()));
            filtre.texte = UniChaine();
            RemplisArbre();
            return true;
        }
    }
    if (objet == vue && evenement->type() == QEvent::KeyPress) {
        auto *const touche = static_cast<QKeyEvent *>(evenement);
        bool const alt = (touche->modifiers() & Qt::AltModifier) != 0;
        QScrollBar *const barre = vue->verticalScrollBar();
        QModelIndex const courant = vue->currentIndex().siblingAtColumn(0);
        switch (touche->key()) {
        // If the remembered column has been hidden since, by switching off the translations for
        // example, the combination's own column is used instead.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The current cell's word: the translation's from its column.
            PriseCombinatoireDoubleCliquee(vue->currentIndex().siblingAtColumn(
                vue->isColumnHidden(colonneCourante) ? 0 : colonneCourante));
            return true;
        case Qt::Key_Tab:
        // Left to the view, so that Tab keeps moving the focus between the widgets.
        case Qt::Key_Backtab: return false;
        // Example: on an unfolded combination with the current cell in column 0, Left folds it;
        // with the current cell in column 2 it moves to column 0 and leaves the row unfolded. On a
        // heading it folds.
        case Qt::Key_Left:
            // On a row with longer combinations, Left in the combination's
            // column folds them; elsewhere it moves to the cell on the left.
            if (courant.isValid() && CombiDe(courant) &&
                (!proxy->hasChildren(courant) || colonneCourante > 1 || !vue->isExpanded(courant)))
                DeplaceColonne(false);
            else if (courant.isValid())
                vue->collapse(courant);
            return true;
        // Right unfolds first: on a folded row with children the first press opens it, and the
        // next one moves to the cell on the right.
        case Qt::Key_Right:
            if (courant.isValid() && proxy->hasChildren(courant) && !vue->isExpanded(courant))
                vue->expand(courant);
            else if (courant.isValid() && TraductionsAffichees())
                DeplaceColonne(true);
            return true;
        case Qt::Key_Up:
            alt ? SauteAuSensVoisin(false) : DeplaceSelection(false);
            return true;
        case Qt::Key_Down:
            alt ? SauteAuSensVoisin(true) : DeplaceSelection(true);
            return true;
        // The page, Home and End keys scroll the view only; the selection and the current row do
        // not move.
        case Qt::Key_PageUp: barre->setValue(barre->value() - barre->pageStep()); return true;
        case Qt::Key_PageDown: barre->setValue(barre->value() + barre->pageStep()); return true;
        case Qt::Key_Home: barre->setValue(barre->minimum()); return true;
        case Qt::Key_End: barre->setValue(barre->maximum()); return true;
        default:
            // The dictionaries window handles the other keys (its headword field, its shortcuts).
            emit SignalClavier(touche);
            return true;
        }
    }
    return OuvrageAbstrait::eventFilter(objet, evenement);
}

// Moves the current cell to the nearest visible text column in the given direction and tells
// whether it moved. There is no wrapping: at the last column it stays put. With column 2 hidden
// and column 4 shown, going right from 0 lands on 4.
bool FenCombinatoire::DeplaceColonne(bool droite)
{
    QModelIndex const courant = vue->currentIndex();
    CombiAffichee *const combi = CombiDe(courant);
    if (!combi)
        return false;
    for (int c = colonneCourante + (droite ? 1 : -1); c >= 0 && c < kNbColonnes; c += droite ? 1 : -1) {
        if ((c != 0 && c != 2 && c != 4) || vue->isColumnHidden(c))
            continue;
        colonneCourante = c;
        QModelIndex const cellule = courant.siblingAtColumn(c);
        // The selected row is the same, so the selection model emits nothing; the slot is called
        // by hand to refresh the controller and the side pane.
        PriseCombinatoireSelectionnee(QItemSelection(cellule, cellule), vue->selectionModel()->selection());
        vue->viewport()->update();
        return true;
    }
    return false;
}

// ---- Work operations ----

void FenCombinatoire::QuitteAffichage()
{
    PriseSauvegardeDeFenetre();
    if (ctrl)
        ctrl->AnnuleRechercheFiltre();
    if (bibliotheque)
        disconnect(bibliotheque, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                   &FenCombinatoire::PriseBasculePanneauSecondaire);
}

// Returns an empty string without a current combination, or when the results have changed since
// the fill.
UniChaine FenCombinatoire::DonneSelection()
{
    CombiAffichee *const combi = CombiDe(vue->currentIndex());
    return combi && ctrl ? ctrl->DonneTexteCombiSelectionnee(combi) : UniChaine();
}

QStringList FenCombinatoire::DonneTextesVisibles() const
{
    QStringList textes;
    // Walks the proxy and not the source, depth first, so the texts come in the order of the
    // proxy's rows.
    std::function<void(QModelIndex const &)> lis = [&](QModelIndex const &parent) {
        for (int i = 0; i < proxy->rowCount(parent); ++i) {
            QModelIndex const index = proxy->index(i, 0, parent);
            textes << index.data().toString();
            if (parent.isValid() && !vue->isExpanded(parent))
                continue;
            lis(index);
        }
    };
    lis(QModelIndex());
    return textes;
}

void FenCombinatoire::Imprime(QPrinter *imprimante)
{
    // The output covers columns 0 to 2 when the crossed column is hidden, and all five when it is
    // shown. Column 3 carries no text of its own.
    if (!imprimante)
        return;
    // The rows the user sees, under the dictionaries' header and footer like
    // the other lists: combination, strength and translations (the filter
    // pass has loaded their texts), the crossed word's column when shown.
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeListe(DonneContextePerso(), imprimante, vue, Imprimante::kListeOuvrage,
                              vue->isColumnHidden(4) ? 3 : kNbColonnes);
}

void FenCombinatoire::PriseLanceRecherche(CstRecherche::eTypeRecherche)
{
    // The kind of search asked for is not used: whichever it is, the focus goes to the filter's
    // field.
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche())
        champ->setFocus(Qt::OtherFocusReason);
}

void FenCombinatoire::MetsFocus(Qt::FocusReason raison)
{
    // An empty tree offers nothing to act on: the focus stays where the user
    // left it (the headword field, most often).
    if (proxy && proxy->rowCount() > 0)
        vue->setFocus(raison);
}

bool FenCombinatoire::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                        ObjetMonoplateforme *)
{
    // The other actions of the pages are the dictionaries window's to route.
    if (action != kActionRessource)
        return false;
    // A path from the page's parameters never goes to the system opener as
    // it is: the works' rule opens the resource folders' harmless files only,
    // and a refused link is still this window's, answered.
    QString const chemin = QString(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(parametres));
    // An empty path opens nothing and logs nothing, yet the link still counts as handled. A
    // refused path is cut to 200 characters in the log.
    if (!chemin.isEmpty() && !OuvertureLiensOuvrage::OuvreFichier(
                                 this, FichiersLiensOuvrage::UrlRessource(chemin)))
        qInfo("Combinations: resource link refused: %s", qUtf8Printable(chemin.left(200)));
    return true;
}

void FenCombinatoire::PrisePanneauSecondaireLienCliquay(QUrl const &url)
{
    QString const schema = url.scheme().toLower();
    // Only web addresses leave the program; a file link is never handed to
    // the system opener from here.
    if (schema != QLatin1String("http") && schema != QLatin1String("https"))
        return;
    // When an opener function is set, it receives the address in place of the default browser
    // call, after the same check of the scheme.
    if (ouvreurExterne)
        ouvreurExterne(url);
    else
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  url, true);
}

// ---- Splitter, pane and zoom ----

void FenCombinatoire::PriseSauvegardeDeFenetre()
{
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste())
        prefs->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateur->saveState());
}

// Restores the splitter from the preferences or, when nothing usable is stored, shares the width
// between the tree and the pane. The pane's visibility is applied last, from the flag and not from
// the saved state.
void FenCombinatoire::PriseRetablissementDeFenetre()
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    QVariant const valeur =
        prefs ? prefs->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()) : QVariant();
    // The stored value is accepted only if it is really a byte array, so a value of another type
    // is treated as missing.
    QByteArray const etat = valeur.typeId() == QMetaType::QByteArray ? valeur.toByteArray() : QByteArray();
    if (etat.isEmpty() || !separateur->restoreState(etat)) {
        // A width of 1000 gives 700 and 300. With no width yet, 800 is assumed, hence 560 and 240.
        int const largeur = width() > 0 ? width() : 800;
        separateur->setSizes(
            {static_cast<int>(std::lround(0.7 * largeur)), static_cast<int>(std::lround(0.3 * largeur))});
    }
    panneauSecondaire->setVisible(panneauSecondaireVisible);
}

void FenCombinatoire::PriseBasculePanneauSecondaire()
{
    // The flag is kept apart from the widget's visibility, which is also false while the whole
    // window is hidden.
    panneauSecondaireVisible = !panneauSecondaireVisible;
    panneauSecondaire->setVisible(panneauSecondaireVisible);
}

// Computes the size from the base and not from the present font, so repeated zooms do not add up
// or drift. With a base of 13, a factor of 1.5 gives 19.5, rounded to 20; a factor that gives 0 or
// less is ignored, as a font needs a positive size.
void FenCombinatoire::PriseZoom(double facteur)
{
    int const taille = static_cast<int>(std::lround(facteur * taillePoliceBase));
    if (taille <= 0)
        return;
    QFont police = vue->font();
    police.setPixelSize(taille);
    vue->setFont(police);
}
