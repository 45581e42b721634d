// The printing routines that lay content out themselves, page by page, inside
// the body rectangle: a work's tree list, the text under correction, the
// detailed analysis, the thumbnails of an illustrations screen, one illustration.

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/library-window/EcranVignettes.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "libcorekit/strings/DSortFilterProxyModel.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// Item roles of the printed lists.
enum eRoleImpressionListe : int {
    // The numbering starts at Qt::UserRole (256). A role's meaning depends on the list: 267 holds
    // a text in the combinations list but is read as the "print this row" flag in the rhymes list,
    // so changing one number touches several list kinds.
    kRoleImpEntree = 256,
    kRoleImpTypeCellule = 257,
    kRoleImpJauge = 260,
    kRoleImpJauge2 = 261,
    kRoleImpImprimableChamp = 263,
    kRoleImpTexte = 264,
    kRoleImpTexteRiche = 266,
    kRoleImpTexteCombi = 267,
    kRoleImpImprimableCombi = 270,
};

QColor const kCouleurContourJauge(230, 230, 230);

double PointsModulesImpression(QFont const &police)
{
    // The result may be zero or less, so PoliceImpression tests it before use.
    return RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePointSizeFDeFont(police, true);
}

// The font at the modulator's point size, so that it takes its physical size on
// the printer whatever pixel size it had on the screen.
QFont PoliceImpression(QFont police)
{
    double const points = PointsModulesImpression(police);
    // Qt refuses a point size of zero or less, so without a positive size the font is returned as
    // it came.
    if (points > 0)
        police.setPointSizeF(points);
    return police;
}

QString SansBalisesImpression(QString texte)
{
    // Built once, at the first call. It removes whatever stands between "<" and the next ">", so
    // "<b>mot</b>" gives "mot". The result serves for measuring only: tags would otherwise count
    // as printed characters and widen the column. Entities such as "&amp;" are left as they are.
    static QRegularExpression const balises(QStringLiteral("<[^>]*>"));
    return texte.remove(balises);
}

// The text a works-list entry prints: its own, then " – " and the word
// "supplétif" in capitals for a suppletive entry.
QString TexteEntreeImpression(EntreeListeOuvrage const &entree, ContextePerso const *contexte)
{
    QString texte = entree.DonneTexte();
    // The word's language selects the label, so an entry without a result word, or a call without
    // a context, prints its own text alone.
    if (entree.EstSuppletif() && contexte && entree.DonneMotResultat())
        texte += QStringLiteral(" – ") +
                 QString(InterfaceRovavo::DonneChaineSuppletif(*contexte, entree.DonneMotResultat()->DonneLangue()))
                     .toUpper();
    return texte;
}

// The text measured for a cell: a works-list entry's printed text, else the
// cell's text, or its role 267 when that is empty.
QString TexteCelluleImpression(QStandardItem const *cellule, ContextePerso const *contexte)
{
    // The entry comes first because the works list draws that same composed text; measuring the
    // bare cell text would leave out the suppletive label.
    if (std::shared_ptr<EntreeListeOuvrage> const entree =
            EntreeListeOuvrage::DepuisVariant(cellule->data(kRoleImpEntree)))
        return TexteEntreeImpression(*entree, contexte);
    QString texte = cellule->text();
    if (texte.isEmpty())
        texte = cellule->data(kRoleImpTexteCombi).toString();
    return texte;
}

// Every ancestor of the source index, mapped through the proxy, is expanded.
bool AncetresDeplies(QStandardItem const *item, QTreeView const *vue, QSortFilterProxyModel const *proxy)
{
    // Without a view or a proxy there is no expansion state to ask, so every item counts as
    // visible.
    if (!vue || !proxy)
        return true;
    // QStandardItem::parent() is null for a top-level item, so the loop does not run for it and
    // top-level rows pass whatever the view shows.
    for (QStandardItem const *parent = item->parent(); parent; parent = parent->parent()) {
        QModelIndex const index = proxy->mapFromSource(parent->index());
        // An ancestor the proxy filtered out maps to an invalid index; its descendants then count
        // as hidden, just like those of a collapsed row.
        if (!index.isValid() || !vue->isExpanded(index))
            return false;
    }
    return true;
}

int ProfondeurItem(QStandardItem const *item)
{
    // The invisible root is not counted: a top-level item has depth 0, its child 1, its grandchild
    // 2. ImprimeListe and CalculeLargeursColonnes both multiply this depth by the indentation, so
    // the measured and the drawn offsets agree.
    int n = 0;
    for (QStandardItem const *parent = item->parent(); parent; parent = parent->parent())
        ++n;
    return n;
}

// The value is a fraction of the outline's width, from 0 to 1. In an outline 200 wide, 0.375 fills
// 75 and 1.7 fills the full 200.
void DessineJaugeImpression(QPainter &painter, QRectF const &contour, double valeur, QColor const &remplissage)
{
    painter.save();
    painter.setPen(kCouleurContourJauge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(contour);
    // The finite test comes before the clamp because std::clamp would let a NaN through to the
    // width. An infinite value also gives an empty bar, not a full one.
    double const v = std::clamp(std::isfinite(valeur) ? valeur : 0.0, 0.0, 1.0);
    QRectF barre = contour;
    barre.setWidth(std::trunc(contour.width() * v));
    painter.fillRect(barre, remplissage);
    painter.restore();
}

// A label: the text, rich when it looks like it, wrapped in the cell.
void DessineLibelleImpression(QPainter &painter, QRect const &cellule, QFont const &police, QString const &texte)
{
    if (texte.isEmpty())
        return;
    // Qt guesses from the text whether it holds markup. The rich branch moves the painter's origin
    // to the cell, since the rectangle it passes starts at (0, 0); the plain branch draws at the
    // cell's own coordinates.
    if (Qt::mightBeRichText(texte)) {
        painter.save();
        painter.translate(cellule.topLeft());
        RoutinesGeneralesQt::DessineTexteRiche(painter, QRect(QPoint(0, 0), cellule.size()), police, UniChaine(texte));
        painter.restore();
        return;
    }
    painter.save();
    painter.setFont(police);
    painter.setPen(Qt::black);
    painter.drawText(cellule, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte);
    painter.restore();
}

// Unlike DessineLibelleImpression, this treats the text as rich without testing it, for cells
// whose type calls for markup.
void DessineTexteRicheImpression(QPainter &painter, QRect const &cellule, QFont const &police, QString const &texte)
{
    if (texte.isEmpty())
        return;
    painter.save();
    painter.translate(cellule.topLeft());
    RoutinesGeneralesQt::DessineTexteRiche(painter, QRect(QPoint(0, 0), cellule.size()), police, UniChaine(texte));
    painter.restore();
}

QString GrasSiImpression(QString const &texte, bool gras)
{
    // Bold is asked for through a tag, which sends the text down the rich branch of
    // DessineLibelleImpression. Escaping keeps the text literal there: "a<b" becomes
    // "<b>a&lt;b</b>". Text that is not bold is returned unescaped, so markup of its own still
    // takes effect.
    return gras ? QStringLiteral("<b>%1</b>").arg(texte.toHtmlEscaped()) : texte;
}

// Chooses the drawing by the list kind, then by the cell type in role 257; the type numbers have a
// different meaning in each list. A type without a case leaves the cell blank. The caller sets the
// clip, and the cell rectangle already includes the indentation.
void DessineCelluleImpression(QPainter &painter, QRect const &cellule, QList<QStandardItem *> const &rangee, int j,
                              int typeListe, bool colonneSupplementaire, QFont const &policeVue,
                              ContextePerso const *contexte)
{
    QStandardItem const *item = rangee.at(j);
    if (!item)
        return;
    QFont const police = PoliceImpression(item->font());
    // With the extra column, column 2 takes its kind and gauges from the fifth cell.
    QStandardItem const *source = item;
    // Only the type and the gauge values are read from this source. The texts of the cases below
    // still come from the cell itself, except type 9, which goes to the fifth cell directly.
    if (colonneSupplementaire && j == 2 && rangee.size() > 4 && rangee.at(4))
        source = rangee.at(4);
    int const type = source->data(kRoleImpTypeCellule).toInt();
    switch (typeListe) {
    case Imprimante::kListeCombinaisons:
        switch (type) {
        case 1:
        case 2:
            DessineLibelleImpression(painter, cellule, police, item->data(kRoleImpTexteCombi).toString());
            break;
        case 3:
        case 4:
            DessineTexteRicheImpression(painter, cellule, policeVue, item->data(kRoleImpTexteCombi).toString());
            break;
        case 5: {
            // The gauge starts a quarter of the way down and takes 60% of the height: in a cell 40
            // high, from 10 to 34. With the extra column it is split into two bars of 12, the
            // first from 10 to 22 and the second ending on the cell's bottom edge, 39, so from 27
            // to 39.
            QRectF contour(cellule.left(), cellule.top() + cellule.height() / 4.0, cellule.width(),
                           cellule.height() * 0.6);
            if (colonneSupplementaire) {
                contour.setHeight(contour.height() / 2);
                DessineJaugeImpression(painter, contour, source->data(kRoleImpJauge).toDouble(), QColor("#CDDEEF"));
                QRectF second = contour;
                second.moveBottom(cellule.bottom());
                DessineJaugeImpression(painter, second, source->data(kRoleImpJauge2).toDouble(), QColor("#edf3fa"));
            } else {
                DessineJaugeImpression(painter, contour, source->data(kRoleImpJauge).toDouble(), QColor("#CDDEEF"));
            }
            break;
        }
        case 7:
            DessineTexteRicheImpression(painter, cellule, policeVue, item->data(kRoleImpTexteRiche).toString());
            break;
        case 9:
            // A row with four cells or fewer has nothing to show here, and at(4) must not be
            // called on it.
            if (rangee.size() > 4 && rangee.at(4))
                DessineLibelleImpression(painter, cellule, police, rangee.at(4)->data(kRoleImpTexteCombi).toString());
            break;
        default:
            break;
        }
        break;
    case Imprimante::kListeRimes:
        switch (type) {
        case 1:
            DessineLibelleImpression(painter, cellule, police, item->data(kRoleImpTexte).toString());
            break;
        case 2:
        case 5:
            DessineTexteRicheImpression(painter, cellule, policeVue, item->data(kRoleImpTexte).toString());
            break;
        case 3: {
            QRectF const contour(cellule.left(), cellule.top() + cellule.height() / 4.0, cellule.width(),
                                 cellule.height() * 0.6);
            // The rhymes list keeps this value on a scale of 100, whereas DessineJaugeImpression
            // expects 0 to 1: 45 becomes 0.45. The other lists pass their value unchanged.
            DessineJaugeImpression(painter, contour, item->data(kRoleImpJauge).toDouble() / 100.0,
                                   QColor(207, 233, 239));
            break;
        }
        default:
            break;
        }
        break;
    case Imprimante::kListeChampLexical:
        switch (type) {
        case 0:
        case 1:
        case 2: {
            // Type 1 is bold whatever its font says; types 0 and 2 follow the font of the item.
            bool const gras = type == 1 || item->font().bold();
            DessineLibelleImpression(painter, cellule, police,
                                     GrasSiImpression(item->data(kRoleImpTexte).toString(), gras));
            break;
        }
        case 4: {
            double const hauteur = cellule.height() * 0.6;
            QRectF const contour(cellule.left(), cellule.center().y() - hauteur / 2, cellule.width(), hauteur);
            DessineJaugeImpression(painter, contour, item->data(kRoleImpJauge).toDouble(), QColor(207, 233, 239));
            break;
        }
        default:
            break;
        }
        break;
    case Imprimante::kListeOuvrage: {
        // A cell that carries no entry falls back to its own text, as in TexteCelluleImpression.
        std::shared_ptr<EntreeListeOuvrage> const entree = EntreeListeOuvrage::DepuisVariant(item->data(kRoleImpEntree));
        QString const texte = entree ? TexteEntreeImpression(*entree, contexte) : item->text();
        DessineLibelleImpression(painter, cellule, police, GrasSiImpression(texte, item->font().bold()));
        break;
    }
    default:
        break;
    }
}

// Decides on the first cell alone whether a row is printed, each list kind having its own flag. An
// empty row or a null first cell is refused here, which ImprimeListe relies on before it reads the
// first cell.
bool LigneSelectionneeImpression(QList<QStandardItem *> const &rangee, int typeListe,
                                 QSortFilterProxyModel const *proxy)
{
    QStandardItem const *premiere = rangee.isEmpty() ? nullptr : rangee.first();
    if (!premiere)
        return false;
    switch (typeListe) {
    case Imprimante::kListeCombinaisons:
        // A row of type 6 is left out even when its flag is set; in the rhymes list the same goes
        // for type 4.
        return premiere->data(kRoleImpImprimableCombi).toBool() && premiere->data(kRoleImpTypeCellule).toInt() != 6;
    case Imprimante::kListeRimes:
        return premiere->data(kRoleImpTexteCombi).toBool() && premiere->data(kRoleImpTypeCellule).toInt() != 4;
    case Imprimante::kListeChampLexical:
        return premiere->data(kRoleImpImprimableChamp).toBool();
    case Imprimante::kListeOuvrage:
        // The works list has no flag: a row prints when the filter accepts it. The application's
        // own proxy is asked directly with the source index; with another proxy, a row that still
        // maps to a valid index counts as accepted, and without a proxy nothing prints.
        if (auto const *filtre = qobject_cast<DSortFilterProxyModel const *>(proxy))
            return filtre->AccepteIndex(premiere->index());
        return proxy && proxy->mapFromSource(premiere->index()).isValid();
    default:
        return false;
    }
}

} // namespace

// Gives each height a page, a top and a height, in the order received, leaving room for the column
// headers on every page. With haut 0, bas 100, a header of 10 and three rows of 40, the first two
// land on page 1 at 10 and 50; the third would end at 130, so it goes to page 2 at 10.
std::vector<PlacementLigne> PlaceLignesListe(int haut, int bas, int hauteurEntete, std::vector<int> const &hauteurs)
{
    std::vector<PlacementLigne> placements;
    placements.reserve(hauteurs.size());
    // The tallest row a page can hold. The floor of 1 keeps the clamp below valid when the header
    // takes up the whole body. A row taller than this is cut to it rather than continued on the
    // next page.
    int const hauteurMax = std::max(1, bas - haut - hauteurEntete);
    int page = 1;
    int y = haut + hauteurEntete;
    bool pageVide = true;
    for (int hauteur : hauteurs) {
        int const h = std::clamp(hauteur, 0, hauteurMax);
        // The pageVide test lets a first row stay even when the header leaves no room, so that no
        // blank page is opened ahead of it.
        if (!pageVide && y + h > bas) {
            ++page;
            y = haut + hauteurEntete;
            pageVide = true;
        }
        // One placement per height, zero heights included: the caller uses the same index for its
        // rows and for this plan.
        placements.push_back({page, y, h});
        y += h;
        pageVide = false;
    }
    return placements;
}

// Walks the tree recursively and keeps, for each column, the widest cell found at any depth.
// Widths are in printer units. A null parent gives an empty list, and a column without a single
// cell stays at 0.
QList<int> Imprimante::CalculeLargeursColonnes(QPainter &painter, QRect const &corps, QStandardItem *parent,
                                               int indentation, int nombreColonnes, int resolution,
                                               QTreeView const *vue, ContextePerso const *contexte)
{
    QList<int> largeurs;
    if (!parent)
        return largeurs;
    // Lengths are written for 96 dpi and scaled: at 600 dpi the factor is 6.25, so the limits of
    // 60 and 300 become 375 and 1875.
    double const f = resolution / 96.0;
    auto const *proxy = vue ? qobject_cast<QSortFilterProxyModel const *>(vue->model()) : nullptr;
    int const colonnes = std::min(nombreColonnes, parent->columnCount());
    if (colonnes > 0 && largeurs.size() < colonnes)
        largeurs.resize(colonnes, 0);
    int const minimum = static_cast<int>(std::trunc(60 * f));
    int const maximum = static_cast<int>(std::trunc(300 * f));
    for (int i = 0; i < parent->rowCount(); ++i) {
        for (int j = 0; j < colonnes; ++j) {
            QStandardItem *cellule = parent->child(i, j);
            if (!cellule)
                continue;
            // The children of a collapsed row are still visited but not measured; they contribute
            // no more than the minimum width, plus their indentation if that is larger.
            bool const visible = AncetresDeplies(cellule, vue, proxy);
            int w = 0;
            if (visible) {
                painter.save();
                painter.setFont(PoliceImpression(cellule->font()));
                QRect const mesure =
                    painter.boundingRect(corps, Qt::TextSingleLine, SansBalisesImpression(TexteCelluleImpression(cellule, contexte)));
                painter.restore();
                w = static_cast<int>(std::trunc(mesure.width() + 5 * f));
            }
            // The indentation is added before the clamp, so the maximum applies to text and offset
            // together. At 600 dpi, ImprimeListe passes 150, and a cell at depth 2 gains 300.
            if (j == 0)
                w += indentation * ProfondeurItem(cellule);
            w = std::clamp(w, minimum, std::max(minimum, maximum));
            largeurs[j] = std::max(largeurs[j], w);
            if (visible && cellule->hasChildren()) {
                QList<int> const enfants = CalculeLargeursColonnes(painter, corps, cellule, indentation,
                                                                   nombreColonnes, resolution, vue, contexte);
                for (int k = 0; k < enfants.size(); ++k) {
                    // Children may have more columns than their parent; the extra ones are added
                    // at the end instead of being dropped.
                    if (k >= largeurs.size())
                        largeurs.append(enfants[k]);
                    else
                        largeurs[k] = std::max(largeurs[k], enfants[k]);
                }
            }
        }
    }
    return largeurs;
}

// The height of a row is that of its tallest cell, measured without tags and in each cell's print
// font. Null cells are skipped, so a row of nothing but nulls gives 0. The painter is saved
// because measuring changes its font.
int Imprimante::HauteurLigne(QPainter &painter, QRect const &corps, QList<QStandardItem *> const &cellules,
                             ContextePerso const *contexte)
{
    painter.save();
    int hauteur = 0;
    for (QStandardItem const *cellule : cellules) {
        if (!cellule)
            continue;
        painter.setFont(PoliceImpression(cellule->font()));
        QRect const mesure = painter.boundingRect(corps, Qt::AlignLeft | Qt::TextWordWrap,
                                                  SansBalisesImpression(TexteCelluleImpression(cellule, contexte)));
        hauteur = std::max(hauteur, mesure.height());
    }
    painter.restore();
    return hauteur;
}

// Works in stages: measure the columns, widen them for the headers, fix their rectangles, collect
// the rows with their heights, let PlaceLignesListe assign the pages, then draw. The whole plan
// exists before the first page is drawn. The result is false for a null argument, an unsuitable
// model or a printer that cannot start.
bool Imprimante::ImprimeListe(ContextePerso const *contexte, QPrinter *imprimante, QTreeView *vue, int typeListe,
                              int nombreColonnes)
{
    if (!imprimante || !vue)
        return false;
    // The cells are read from the standard item model behind the proxy, while filtering and
    // expansion are asked through the proxy; a view built otherwise cannot be printed here.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(vue->model());
    auto *modele = proxy ? qobject_cast<QStandardItemModel *>(proxy->sourceModel()) : nullptr;
    if (!modele)
        return false;
    QPainter painter;
    if (!painter.begin(imprimante))
        return false;
    int const r = imprimante->resolution();
    double const f = r / 96.0;
    bool const colonneSupplementaire = typeListe == kListeCombinaisons && !vue->isColumnHidden(4);
    QFont const policeVue = PoliceImpression(vue->font());
    painter.setFont(policeVue);
    ZonesPage const zones = CalculeRectangles(imprimante);
    QRect const corps = zones[kRectCorps];
    // A quarter of an inch per level, 150 units at 600 dpi.
    int const indentation = static_cast<int>(std::trunc(0.25 * r));

    QList<int> largeurs = CalculeLargeursColonnes(painter, corps, modele->invisibleRootItem(), indentation,
                                                  nombreColonnes, r, vue, contexte);
    // A width of 0 means that no row has a cell in the second column; it then gets one inch, r
    // being the dots per inch.
    if (largeurs.size() >= 2 && largeurs[1] == 0)
        largeurs[1] = r;
    QStringList entetes;
    for (int i = 0; i < std::min<int>(largeurs.size(), modele->columnCount()); ++i)
        entetes.append(modele->headerData(i, Qt::Horizontal).toString());
    // The third header must change along with the cells: DessineCelluleImpression takes the type
    // and gauges of column 2 from the fifth cell in this case.
    if (colonneSupplementaire && entetes.size() > 2)
        entetes[2] = modele->headerData(4, Qt::Horizontal).toString();

    QFont policeEntete =
        RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(QApplication::font(), 1);
    policeEntete.setBold(true);
    policeEntete.setUnderline(true);
    policeEntete = PoliceImpression(policeEntete);
    painter.save();
    painter.setFont(policeEntete);
    for (int i = 0; i < entetes.size() && i < largeurs.size(); ++i) {
        QRect const mesure = painter.boundingRect(corps, Qt::AlignLeft, SansBalisesImpression(entetes[i]));
        // A header may push its column beyond the maximum that CalculeLargeursColonnes applied to
        // the cells.
        largeurs[i] = std::max(largeurs[i], static_cast<int>(std::trunc(mesure.width() + 5 * f)));
    }
    // The first header's height stands for the whole header line. Without headers it is 0 and the
    // rows start at the top of the body.
    int const hauteurEntete =
        entetes.isEmpty() ? 0 : painter.boundingRect(corps, Qt::AlignLeft, SansBalisesImpression(entetes.first())).height();
    painter.restore();

    // Column rectangles, side by side from the body's left, never past its right.
    QList<QRect> colonnes;
    int const ecart = static_cast<int>(std::trunc(0.3 * r));
    int x = corps.left();
    for (int i = 0; i < largeurs.size(); ++i) {
        // Only the left edge and the width matter here; each row supplies its own top and height
        // when it is drawn.
        QRect colonne(x, 0, largeurs[i], 0);
        // In these two lists the last column takes up whatever width is left.
        if (i == largeurs.size() - 1 && (typeListe == kListeCombinaisons || typeListe == kListeRimes))
            colonne.setRight(corps.right());
        // In a body from 0 to 999 with a gap of 100, a column at 700 that is 400 wide is cut to
        // end at 999. The next one would start at 1100 with its right edge at 999, so it is empty.
        colonne.setRight(std::min(colonne.right(), corps.right()));
        colonnes.append(colonne);
        x = colonne.right() + 1 + ecart;
    }

    // The rows to print, in depth-first order, with their heights.
    QList<QList<QStandardItem *>> rangees;
    RoutinesGeneralesQt::DonneParcours(modele->invisibleRootItem(), RoutinesGeneralesQt::ParcoursPrefixe, rangees);
    QList<QList<QStandardItem *>> imprimees;
    std::vector<int> hauteurs;
    for (auto const &rangee : rangees) {
        // The order matters: the first test rejects empty rows and null first cells, which the
        // second would dereference.
        if (!LigneSelectionneeImpression(rangee, typeListe, proxy) || !AncetresDeplies(rangee.first(), vue, proxy))
            continue;
        // The rows and the heights grow together, so imprimees[k], hauteurs[k] and plan[k]
        // describe the same row.
        imprimees.append(rangee);
        hauteurs.push_back(HauteurLigne(painter, corps, rangee, contexte));
    }
    std::vector<PlacementLigne> const plan = PlaceLignesListe(corps.top(), corps.bottom(), hauteurEntete, hauteurs);

    bool const intervalle = imprimante->printRange() == QPrinter::PageRange;
    int const premiere = imprimante->fromPage();
    int const derniere = imprimante->toPage();
    int pagesImprimees = 0;
    int pageCourante = 0;
    bool pageCouranteImprimee = false;
    // Makes a page current and, if the range includes it, draws its surroundings and column
    // headers. Pages outside the range are still counted, so page numbers stay those of the full
    // list.
    auto commencePage = [&](int page) {
        pageCourante = page;
        pageCouranteImprimee = PageDansIntervalle(intervalle, premiere, derniere, page);
        if (!pageCouranteImprimee)
            return;
        // painter.begin() has already opened the first sheet. With a range of 3 to 4, page 3 goes
        // on that sheet and newPage is called only before page 4.
        if (pagesImprimees > 0)
            imprimante->newPage();
        ++pagesImprimees;
        DessineNote(painter, zones[kRectNote]);
        DessineEnteteDans(painter, zones[kRectEntete], page);
        DessinePiedDans(painter, zones[kRectPied], DonneMentionDroits());
        painter.save();
        painter.setClipRect(corps);
        for (int i = 0; i < entetes.size() && i < colonnes.size(); ++i) {
            painter.save();
            painter.translate(colonnes[i].left(), corps.top());
            RoutinesGeneralesQt::DessineTexteRiche(painter, QRect(0, 0, colonnes[i].width(), hauteurEntete),
                                                   policeEntete, UniChaine(entetes[i]));
            painter.restore();
        }
        painter.restore();
    };
    // A list without rows still gives page 1 with its headers, provided the range includes it.
    if (plan.empty())
        commencePage(1);
    for (size_t k = 0; k < plan.size(); ++k) {
        PlacementLigne const &place = plan[k];
        // pageCourante starts at 0 and the plan at 1, so the first row opens its page too.
        if (place.page != pageCourante)
            commencePage(place.page);
        if (!pageCouranteImprimee)
            continue;
        QList<QStandardItem *> const &rangee = imprimees[int(k)];
        int const retrait = ProfondeurItem(rangee.first()) * indentation;
        painter.save();
        painter.setClipRect(corps);
        for (int j = 0; j < rangee.size() && j < nombreColonnes && j < colonnes.size(); ++j) {
            QRect cellule(colonnes[j].left(), place.y, colonnes[j].width(), place.hauteur);
            // The indentation moves only the left edge, so the cell gets narrower and its right
            // edge stays in line with the column.
            if (j == 0)
                cellule.setLeft(std::min(cellule.left() + retrait, cellule.right()));
            // A cell never spills into its neighbours.
            painter.setClipRect(cellule.intersected(corps));
            DessineCelluleImpression(painter, cellule, rangee, j, typeListe, colonneSupplementaire, policeVue,
                                     contexte);
        }
        painter.restore();
    }
    return painter.end();
}

// Lends the view a copy of its document laid out for the printer, draws the copy page by page,
// then puts the original back. The view's minimum width, document, parent link, selection and
// scroll position are all changed on the way, so a new early return after the swap would have to
// restore them.
bool Imprimante::ImprimeTexteCorrige(QPrinter *imprimante, TexteCorrigeQt *vue, int defilementHorizontal,
                                     int defilementVertical)
{
    if (!imprimante || !vue)
        return false;
    QPainter painter;
    if (!painter.begin(imprimante))
        return false;
    painter.save();
    ZonesPage const zones = CalculeRectangles(imprimante);
    QRect const corps = zones[kRectCorps];

    int const largeurMin = vue->minimumWidth();
    vue->setMinimumWidth(std::min(corps.width(), QWIDGETSIZE_MAX));
    QTextDocument *document = vue->document();
    QObject *parentDocument = document->parent();
    document->adjustSize();
    QTextDocument *copie = document->clone();
    copie->setDefaultFont(PoliceImpression(vue->font()));
    auto *disposition = new TexteCorrigeQtLayout(copie, vue);
    copie->setDocumentLayout(disposition);
    int debut = 0;
    int fin = 0;
    // Read before the swap, because setting another document resets the view's cursor.
    vue->DonneSelectionTexte(debut, fin);
    // The view must not delete its own document when the copy takes its place.
    document->setParent(nullptr);
    vue->setDocument(copie);

    // The paint device makes the layout measure with the printer's resolution, and the page size
    // cuts the text into body-sized pages. Both must be set before pageCount() is read.
    disposition->setPaintDevice(imprimante);
    copie->setPageSize(QSizeF(corps.size()));
    vue->DebuteImpression(imprimante);
    vue->horizontalScrollBar()->setValue(0);
    vue->verticalScrollBar()->setValue(0);

    // Qt reports 0 for both ends when no range was set; every page is then printed.
    bool const sansIntervalle = imprimante->fromPage() == 0 && imprimante->toPage() == 0;
    int const pages = disposition->pageCount();
    int imprimees = 0;
    for (int i = 1; i <= pages; ++i) {
        if (!sansIntervalle && !PageDansIntervalle(true, imprimante->fromPage(), imprimante->toPage(), i))
            continue;
        if (imprimees > 0)
            imprimante->newPage();
        ++imprimees;
        painter.save();
        DecorePage(imprimante, &painter, i, QString());
        painter.translate(corps.topLeft());
        // The layout stacks its pages in one tall column. With a body 1000 high, page 3 is the
        // slice from 2000 to 3000: the painter moves up by 2000 and the clip keeps the
        // neighbouring pages out.
        painter.translate(0, -(i - 1) * corps.height());
        QRect const decoupe(0, (i - 1) * corps.height(), corps.width(), corps.height());
        painter.setClipRect(decoupe);
        QAbstractTextDocumentLayout::PaintContext contexte;
        // -1 keeps the caret off the paper.
        contexte.cursorPosition = -1;
        contexte.clip = decoupe;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        disposition->draw(&painter, contexte);
        painter.restore();
    }
    painter.restore();
    bool const termine = painter.end();

    // The original must be back in the view before the copy is deleted below, or the view would be
    // left on a destroyed document.
    vue->setDocument(document);
    document->setParent(parentDocument);
    QPointer<TexteCorrigeQt> const vueGardee(vue);
    // Runs once control is back in the event loop, by which time this method has restored the
    // document and the minimum width. The view is the timer's context object, so the call is
    // dropped if the view is destroyed first.
    QTimer::singleShot(0, vue, [vueGardee, debut, fin, defilementHorizontal, defilementVertical] {
        if (vueGardee)
            vueGardee->RestaurePositionEtDefilement(debut, fin, defilementHorizontal, defilementVertical);
    });
    vue->TermineImpression(imprimante);
    delete copie;
    vue->setMinimumWidth(largeurMin);
    return termine;
}

bool Imprimante::ImprimeAnalyseDetaillee(QPrinter *imprimante, QString const &html, QString const &titre)
{
    if (!imprimante)
        return false;
    ZonesPage const zones = CalculeRectangles(imprimante);
    QRect const corps = zones[kRectCorps];
    QPainter painter;
    if (!painter.begin(imprimante))
        return false;
    // This browser is not shown; it only turns the HTML into a document, which is then cloned and
    // laid out for the printer.
    auto navigateur = std::make_unique<QTextBrowser>();
    navigateur->setHtml(html);
    std::unique_ptr<QTextDocument> copie(navigateur->document()->clone());
    copie->documentLayout()->setPaintDevice(imprimante);
    copie->setPageSize(QSizeF(corps.size()));
    copie->setDefaultFont(PoliceImpression(QApplication::font()));
    // The three values are substituted in a single pass, so a "%1" inside the title is printed as
    // it stands.
    titreEntete = QStringLiteral("%1 %2 - %3")
                      .arg(titreEntete, QString(TraduisPourApplication("Analyse détaillée")), titre);
    // An empty analysis still gives one decorated page.
    int const pages = std::max(1, copie->pageCount());
    for (int i = 1; i <= pages; ++i) {
        painter.save();
        DecorePage(imprimante, &painter, i, QString());
        painter.translate(corps.topLeft());
        painter.translate(0, -(i - 1) * corps.height());
        QRect const decoupe(0, (i - 1) * corps.height(), corps.width(), corps.height());
        painter.setClipRect(decoupe);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = decoupe;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        copie->documentLayout()->draw(&painter, contexte);
        painter.restore();
        // Asked for only between two pages, so no blank sheet follows the last one. This routine
        // does not consult the printer's page range.
        if (i < pages)
            imprimante->newPage();
    }
    return painter.end();
}

// Leaves 100 units free at the top of the body, whatever the resolution. The title, legend and
// grid zones are all derived from this rectangle, so a change here moves the three together.
QRect ZoneVignettesPage(QRect const &corps, int)
{
    return QRect(corps.left(), corps.top() + 100, corps.width(), std::max(0, corps.height() - 100));
}

QRect ZoneLegendeVignettes(QRect const &corps, int resolution)
{
    QRect const zone = ZoneVignettesPage(corps, resolution);
    int const hauteur = std::min(zone.height(), static_cast<int>(0.125 * resolution));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. For a body from 0 with
    // a height of 1000 at 600 dpi, the zone runs from 100 to 999 and the legend, 75 high, from 925
    // to 999.
    return QRect(zone.left(), zone.bottom() + 1 - hauteur, zone.width(), hauteur);
}

QRect ZoneTitreVignettes(QRect const &corps, int resolution)
{
    QRect const zone = ZoneVignettesPage(corps, resolution);
    // At 600 dpi the title strip is 240 high, at the top of the zone.
    return QRect(zone.left(), zone.top(), zone.width(), static_cast<int>(0.4 * resolution));
}

QRect ZoneGrilleVignettes(QRect const &corps, int resolution)
{
    QRect zone = ZoneVignettesPage(corps, resolution);
    // The grid ends just above the legend.
    zone.setBottom(ZoneLegendeVignettes(corps, resolution).top() - 1);
    int const d = static_cast<int>(0.4 * resolution) + 100;
    zone.setHeight(std::max(0, zone.height() - d));
    // The limit of one past the bottom gives a zone of height 0, not a negative one, when there is
    // no room; CalculeGrilleVignettes then returns its grid as constructed.
    zone.setTop(std::min(zone.top() + d, zone.bottom() + 1));
    return zone;
}

GrilleVignettes CalculeGrilleVignettes(QRect const &zone)
{
    GrilleVignettes grille;
    if (zone.width() <= 0 || zone.height() <= 0)
        return grille;
    double const a = double(zone.width()) / zone.height();
    // Both shapes hold twelve thumbnails: 3 by 4 in a zone taller than wide, 4 by 3 otherwise, a
    // square included.
    grille.colonnes = a < 1 ? 3 : 4;
    grille.rangees = a < 1 ? 4 : 3;
    grille.largeurCellule = static_cast<int>(std::lround(double(zone.width()) / grille.colonnes));
    grille.hauteurCellule = static_cast<int>(std::lround(double(zone.height()) / grille.rangees));
    // Rounding can make the columns slightly narrower or wider than the zone; half the difference
    // goes to the left. A width of 1002 gives four cells of 251, 1004 in all, so the grid starts
    // one unit before the zone.
    grille.gauche = zone.left() + (zone.width() - grille.largeurCellule * grille.colonnes) / 2;
    return grille;
}

bool Imprimante::ImprimeVignettes(QPrinter *imprimante, EcranVignettes *ecran)
{
    if (!imprimante || !ecran)
        return false;
    QPainter painter;
    if (!painter.begin(imprimante))
        return false;
    int const n = ecran->DonneNombreVignettes();
    // Done only after the painter has started, so a failed start leaves the thumbnails as they
    // were. Every path after this point must reach the loop at the end that switches print mode
    // off.
    for (int k = 0; k < n; ++k) {
        ecran->DonneVignette(k)->MetsModeImpression(true);
        ecran->DonneVignette(k)->PrepareAffichage();
    }
    int const r = imprimante->resolution();
    int suivante = 0;
    GrilleVignettes grille;
    QRect zoneGrille;
    for (int page = 1;; ++page) {
        DecorePage(imprimante, &painter, page, QString());
        QRect const corps = CalculeRectangles(imprimante)[kRectCorps];
        // The title appears on the first page only, but the grid computed here serves for all
        // pages, so its space stays reserved on the following ones.
        if (page == 1) {
            painter.save();
            painter.setClipRect(corps);
            ecran->DessineTitrePourImpression(painter, ZoneTitreVignettes(corps, r));
            painter.restore();
            zoneGrille = ZoneGrilleVignettes(corps, r);
            grille = CalculeGrilleVignettes(zoneGrille);
        }
        painter.save();
        painter.setClipRect(corps);
        ecran->DessineLegendePourImpression(painter, ZoneLegendeVignettes(corps, r));
        // Both loops also stop when the thumbnails run out: with 14 of them, page 1 takes twelve
        // and page 2 the other two. With none, a single page with title and legend is still
        // printed.
        for (int rangee = 0; rangee < grille.rangees && suivante < n; ++rangee)
            for (int colonne = 0; colonne < grille.colonnes && suivante < n; ++colonne) {
                QRect const cellule(grille.gauche + colonne * grille.largeurCellule,
                                    zoneGrille.top() + rangee * grille.hauteurCellule, grille.largeurCellule,
                                    grille.hauteurCellule);
                ecran->DessineVignettePourImpression(painter, cellule, suivante++, r);
            }
        painter.restore();
        // A grid with no room would never place a thumbnail: stop there.
        if (suivante >= n || grille.colonnes * grille.rangees == 0)
            break;
        imprimante->newPage();
    }
    bool const termine = painter.end();
    for (int k = 0; k < n; ++k)
        ecran->DonneVignette(k)->MetsModeImpression(false);
    return termine;
}

// Prints the illustration on a single page. The clip is set after the page decoration, so it
// limits the screen's drawing to the body without cutting the decoration.
bool Imprimante::ImprimeVisuel(QPrinter *imprimante, EcranVisuel *ecran)
{
    if (!imprimante || !ecran)
        return false;
    QPainter painter;
    if (!painter.begin(imprimante))
        return false;
    DecorePage(imprimante, &painter, 1, QString());
    QRect const corps = CalculeRectangles(imprimante)[kRectCorps];
    painter.save();
    painter.setClipRect(corps);
    ecran->DessinePourImpression(painter, corps, 1);
    painter.restore();
    return painter.end();
}
