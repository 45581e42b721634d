/*
 * Makes a combo box whose showPopup opens no list: it closes any open one and emits
 * SignalShowPopup, for the owner to answer. The line edit champ holds the text and the jeton; on
 * its signals PriseDoitChangeeIcone picks the normal or the removal icon. paintEvent draws that
 * icon, in its hover variant when dernierePosition, kept by eventFilter and leaveEvent, lies in
 * DonneRectIcone; mouseReleaseEvent tests clicks against the same rectangle. Without avecIcone, Qt
 * paints the combo and the style's arrow is the place to click.
 */
#include "libguikit/core/DComboJetonable.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/DLineEditJetonable.h"
#include "libguikit/core/TexteRiche.h"

DComboJetonable::DComboJetonable(QWidget *parent, bool avecIcone, UniChaine const &cheminNormale,
                                 UniChaine const &cheminNormaleHover, UniChaine const &cheminSupprime,
                                 UniChaine const &cheminSupprimeHover)
    : DComboBox(parent), champ(new DLineEditJetonable()), avecIcone(avecIcone)
{
    setMouseTracking(true);
    setEditable(true);
    champ->setMouseTracking(true);
    // The combo takes ownership of champ, made without a parent, and deletes it.
    setLineEdit(champ);
    if (avecIcone) {
        normale = QIcon(static_cast<QString>(cheminNormale));
        supprime = QIcon(static_cast<QString>(cheminSupprime));
        champ->setMaximumWidth(175);
        // An empty hover path falls back on the plain icon's path, so hovering then shows the same
        // image.
        normaleHover =
            QIcon(static_cast<QString>(cheminNormaleHover.EstVide() ? cheminNormale : cheminNormaleHover));
        supprimeHover =
            QIcon(static_cast<QString>(cheminSupprimeHover.EstVide() ? cheminSupprime : cheminSupprimeHover));
        iconeNormale = true;
        connect(champ, &QLineEdit::textChanged, this, &DComboJetonable::PriseDoitChangeeIcone, Qt::UniqueConnection);
        connect(champ, &DLineEditJetonable::SignalChangementEtat, this, &DComboJetonable::PriseDoitChangeeIcone,
                Qt::UniqueConnection);
        connect(champ, &DLineEditJetonable::SignalCliquay, this, &DComboJetonable::SignalShowPopup,
                Qt::UniqueConnection);
    }
    // Moves over the text go to champ, not to the combo: both are filtered so that
    // dernierePosition follows the mouse over either.
    champ->installEventFilter(this);
    installEventFilter(this);
}

void DComboJetonable::PrendsTexteJeton(UniChaine const &texteJeton, UniChaine const &texteInfobulle)
{
    champ->PrendsTexteJeton(texteJeton);
    champ->setToolTip(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(texteInfobulle, true));
    champ->MetsJetonActif(true);
}

void DComboJetonable::DesactiveJeton()
{
    champ->MetsJetonActif(false);
}

bool DComboJetonable::UnJetonEstActif() const
{
    return champ->JetonEstActif();
}

void DComboJetonable::PrendsPoliceJeton(QFont const &police)
{
    champ->PrendsPoliceJeton(police);
}

void DComboJetonable::PrendsTextePlaceHolder(UniChaine const &texte)
{
    champ->setPlaceholderText(texte);
}

void DComboJetonable::DesactiveSuppression()
{
    // From here on a click on the icon no longer calls RetireJeton; iconeNormale itself changes
    // only at the next PriseDoitChangeeIcone or ChangeTonIcone.
    suppressionActive = false;
}

void DComboJetonable::PrendsCheminIconeNormale(UniChaine const &chemin)
{
    // normaleHover keeps the icon it has, so the hover path has to be changed along with this one.
    // No repaint is asked for: the new icon shows at the next painting.
    normale = QIcon(static_cast<QString>(chemin));
}

void DComboJetonable::PrendsCheminIconeNormaleHover(UniChaine const &chemin)
{
    normaleHover = QIcon(static_cast<QString>(chemin));
}

void DComboJetonable::PrendsCheminIconeSupprime(UniChaine const &chemin)
{
    supprime = QIcon(static_cast<QString>(chemin));
}

void DComboJetonable::PrendsCheminIconeSupprimeHover(UniChaine const &chemin)
{
    supprimeHover = QIcon(static_cast<QString>(chemin));
}

void DComboJetonable::PriseDoitChangeeIcone()
{
    // Empty text without a jeton gives the normal icon; empty text with an active jeton, or a text
    // such as "abc", gives the removal icon, unless suppression is off.
    iconeNormale = (champ->text().isEmpty() && !champ->JetonEstActif()) || !suppressionActive;
    update();
}

void DComboJetonable::ChangeTonIcone(bool normaleDemandee)
{
    // With avecIcone this holds until the next PriseDoitChangeeIcone, which works the icon out
    // again from the content.
    iconeNormale = normaleDemandee || !suppressionActive;
}

QRect DComboJetonable::DonneRectIcone() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QSize const s = option.iconSize;
    // For a combo of 200 by 25 and an icon of 16 by 16, x = 200 - 16 - 3 = 181 and y = ceil(4.5) =
    // 5.
    return QRect(width() - s.width() - 3, static_cast<int>(std::ceil((height() - s.height()) * 0.5)), s.width(),
                 s.height());
}

bool DComboJetonable::PosEstDansRectIcone(QPoint const &position) const
{
    if (avecIcone)
        return DonneRectIcone().contains(position);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, position, this) == QStyle::SC_ComboBoxArrow;
}

void DComboJetonable::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() != Qt::LeftButton)
        return;
    if (PosEstDansRectIcone(evenement->position().toPoint())) {
        // Sent before the removal, so a directly connected slot still finds the old content, and
        // sent even when there is nothing to remove.
        emit SignalBoutonXAppuyay();
        if (!champ->text().isEmpty() || champ->JetonEstActif()) {
            if (suppressionActive)
                champ->RetireJeton();
            evenement->accept();
            // Emitted directly, and the return skips showPopup below, which would emit it a second
            // time.
            emit SignalShowPopup();
            return;
        }
    }
    showPopup();
    QComboBox::mouseReleaseEvent(evenement);
}

void DComboJetonable::showPopup()
{
    hidePopup();
    emit SignalShowPopup();
}

bool DComboJetonable::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::MouseMove) {
        QPoint position = static_cast<QMouseEvent *>(evenement)->position().toPoint();
        // The icon's rectangle is in the combo's coordinates.
        if (auto *widget = qobject_cast<QWidget *>(objet); widget != nullptr && widget != this)
            position = widget->mapTo(this, position);
        dernierePosition = position;
        update();
    }
    return DComboBox::eventFilter(objet, evenement);
}

void DComboJetonable::leaveEvent(QEvent *evenement)
{
    // A point outside the combo, so the next painting no longer finds the mouse on the icon.
    dernierePosition = QPoint(-1, -1);
    DComboBox::leaveEvent(evenement);
}

void DComboJetonable::wheelEvent(QWheelEvent *evenement)
{
    // Accepting without calling the base class keeps the wheel from changing the current item and
    // from scrolling a parent.
    evenement->accept();
}

void DComboJetonable::paintEvent(QPaintEvent *evenement)
{
    if (!avecIcone) {
        QComboBox::paintEvent(evenement);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    if (WindowsEstAuMoins(typWindows11))
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    QRect const r = DonneRectIcone();
    bool const survol = r.contains(dernierePosition);
    QIcon const *icone = nullptr;
    if (iconeNormale)
        icone = survol && !normaleHover.isNull() ? &normaleHover : &normale;
    else
        icone = survol && !supprimeHover.isNull() ? &supprimeHover : &supprime;
    if (icone->isNull())
        return;
    painter.translate(r.left() - 5, r.top());
    if (survol && !iconeNormale) {
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, 0, r.width(), r.height()), QColor(230, 230, 230, 255));
    }
    painter.drawPixmap(QRect(0, 0, r.width(), r.height()), icone->pixmap(option.iconSize, QIcon::Normal, QIcon::Off));
}
