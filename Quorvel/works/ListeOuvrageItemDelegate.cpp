/*
 * Paints the rows of a list and gives them one common height. For each row, paint reads an
 * ElementListeOuvrage from the model, lays down the background, then draws the count with the
 * painter, the name through one label reused for each row, and the description through the
 * rich-text routine. sizeHint measures with the same label font and description font, so a change
 * to the vertical offsets in paint must be matched there. With accessibility active, painting also
 * writes the row's spoken text back into the model.
 */
#include "Quorvel/works/ListeOuvrageItemDelegate.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/core/ThemesQt.h"

namespace {

QColor CouleurTheme(char const *nom)
{
    return ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
}

// Judged by the name alone and with regard to case: either word anywhere in it is enough for paint
// to put a dash in place of the count.
bool EstRime(QString const &nom)
{
    return nom.contains(QLatin1String("Rime")) || nom.contains(QLatin1String("Rhymes"));
}

// Removes each run from an opening angle bracket to the next closing one; an opening bracket that
// is not closed stays, and entities are not decoded. The expression is static so that it is built
// once and not at each paint.
QString SansHtml(QString texte)
{
    static QRegularExpression const balise(QStringLiteral("<[^>]*>"));
    texte.remove(balise);
    return texte;
}

} // namespace

// The static local registers the type on the first call; later calls return the same id.
int ListeOuvrageItemDelegate::EnregistreType()
{
    static int const id = qRegisterMetaType<ElementListeOuvrage>("ElementListeOuvrage");
    return id;
}

ListeOuvrageItemDelegate::ListeOuvrageItemDelegate(QAbstractItemView *vueListe, QLabel *label, QFont description,
                                                   QFont compte)
    : QStyledItemDelegate(vueListe), vue(vueListe), labelNom(label), policeDescription(std::move(description)),
      policeCompte(std::move(compte))
{
    EnregistreType();
    // A null label is replaced by one owned here, so that paint and sizeHint can use labelNom
    // without testing it.
    if (labelNom == nullptr)
        labelNom = std::make_unique<QLabel>();
    labelNom->setAutoFillBackground(false);
    // Whatever size the caller's font had, the count is drawn at 12 pixels.
    policeCompte.setPixelSize(12);
}

ListeOuvrageItemDelegate::~ListeOuvrageItemDelegate() = default;

void ListeOuvrageItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                     QModelIndex const &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    ElementListeOuvrage const element = index.data(Qt::UserRole + 1).value<ElementListeOuvrage>();
    QRect const rangee = opt.rect;
    bool const enEvidence = (opt.state & (QStyle::State_Selected | QStyle::State_MouseOver)) != 0;
    bool const selectionne = (opt.state & QStyle::State_Selected) != 0;
    bool const themeComplet = !ThemesSysteme::DonneDesactiveThemeComplet();

    painter->save();
    // The faint line along the row's bottom pixel is painted first, so a highlight lies over it.
    painter->fillRect(QRect(rangee.left(), rangee.bottom(), rangee.width(), 1), QColor(255, 255, 255, 50));

    QColor couleurCompte;
    QColor couleurNom;
    QColor couleurDescription;
    if (themeComplet) {
        if (enEvidence) {
            // A selected row's highlight starts 2 pixels in from the left edge; a row merely under
            // the mouse is covered over its full width.
            int const x = selectionne ? 2 : 0;
            painter->fillRect(QRect(rangee.left() + x, rangee.top(), rangee.width() - x, rangee.height()),
                              QColor(255, 255, 255, 51));
        }
        couleurCompte = enEvidence ? QColor(233, 237, 242) : QColor(211, 218, 230);
        couleurNom = Qt::white;
        couleurDescription = enEvidence ? QColor(226, 230, 238) : QColor(195, 205, 221);
    } else {
        if (enEvidence) {
            painter->setPen(ThemesSysteme::DonneCouleurDeFondEstFonce() ? Qt::white : Qt::black);
            painter->setBrush(CouleurTheme("couleurSelectionSysteme"));
            // The pen draws its outline one pixel beyond the rectangle's width and height, so both
            // are reduced by one to keep the frame inside the row.
            painter->drawRect(rangee.adjusted(0, 0, -1, -1));
        }
        QColor const texte = CouleurTheme(enEvidence ? "couleurTexteSelectionnerSysteme" : "couleurTexteSysteme");
        couleurCompte = texte;
        couleurNom = texte;
        couleurDescription = texte;
    }

    QString const nom = element.nom;
    if (AccessibiliteOuvrages::EstActive()) {
        QString const accessible = nom + QStringLiteral(". ") + QString::number(element.nbResultats) +
                                   QStringLiteral(". ") + QString(UniChaine(TraduisPourApplication("résultat"))) +
                                   QStringLiteral(". ") + SansHtml(element.description);
        // Written only when it differs: a model normally announces setData as a change, which
        // would repaint the row and bring control back here without end.
        if (index.data(Qt::AccessibleTextRole).toString() != accessible)
            const_cast<QAbstractItemModel *>(index.model())->setData(index, accessible, Qt::AccessibleTextRole);
    }

    // From here on coordinates are relative to the row, 6 pixels below its top; the final restore
    // undoes this.
    painter->translate(rangee.topLeft() + QPoint(0, 6));
    painter->setBrush(Qt::transparent);
    QFontMetrics const mesuresNom(labelNom->font());
    if (element.nbResultats >= 1) {
        QString const compte = EstRime(nom) ? QStringLiteral("-")
                                            : QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(),
                                                                                     element.nbResultats));
        QFontMetrics const mesuresCompte(policeCompte);
        painter->setFont(policeCompte);
        painter->setPen(couleurCompte);
        // The text ends 18 pixels from the right edge. The second value is a baseline that sets
        // the count about the middle of the name's line: heights of 14 and 20 give 7 + 10 - 2 =
        // 15.
        painter->drawText(rangee.width() - mesuresCompte.horizontalAdvance(compte) - 18,
                          mesuresCompte.height() / 2 + mesuresNom.height() / 2 - 2, compte);
    }

    QString const feuille = QStringLiteral("QLabel {color : %1;}").arg(couleurNom.name());
    // Setting a style sheet makes the label work out its style again, so it is done only when the
    // colour changes from one row to the next.
    if (labelNom->styleSheet() != feuille)
        labelNom->setStyleSheet(feuille);
    // Plain text, so that a name containing angle brackets is shown as written.
    labelNom->setTextFormat(Qt::PlainText);
    labelNom->setText(nom);
    // The label is in no layout, so it must be resized to the new name before rendering, or it
    // would keep the size of the row painted before.
    labelNom->adjustSize();
    // The window background is left out of the flags so that the row's own background and
    // highlight show behind the name.
    labelNom->render(painter, QPoint(18, 0), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);

    painter->setPen(couleurDescription);
    painter->translate(18, mesuresNom.height());
    // The 33 pixels are the 18 of the left indent and 15 kept free on the right. The height is
    // what remains under the name, at least 1 in a very low row.
    QRect const zone(0, 0, rangee.width() - 33, std::max(1, rangee.height() - 6 - mesuresNom.height()));
    RoutinesGeneralesQt::DessineTexteRicheAvecSource(*painter, zone, policeDescription, element.description,
                                                     element.source, true);
    painter->restore();
}

// The zero width leaves the width to the view. With a name height of 20 and a description height
// of 16, the sum is 20 + 36.8 + 13 = 69.8, rounded to 70; paint then has 70 - 6 - 20 = 44 pixels
// for the description.
QSize ListeOuvrageItemDelegate::sizeHint(QStyleOptionViewItem const &, QModelIndex const &) const
{
    QFontMetrics const nom(labelNom->font());
    QFontMetrics const description(policeDescription);
    return QSizeF(0, nom.height() + 2.3 * description.height() + 13).toSize();
}
