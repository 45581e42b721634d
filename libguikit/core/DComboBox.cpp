/*
 * Gives the combo's list a delegate that draws separators, spaces the rows and can hide the first
 * one. The routes to the list here (view, showPopup, and the first-item methods through
 * DonneDeleguay) pass through PrepareVue, which sets the list up once. The delegate then answers
 * the view's calls to sizeHint and paint. DComboSansDeco stands apart and changes only how a
 * closed combo is painted.
 */
#include "libguikit/core/DComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>

DComboBoxDeleguay::DComboBoxDeleguay(QWidget *combo) : QStyledItemDelegate(combo), combo(combo) {}

bool DComboBoxDeleguay::EstSeparateur(QModelIndex const &index)
{
    return index.isValid() &&
           index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

void DComboBoxDeleguay::DessineSeparateur(QPainter *painter, QStyleOptionViewItem const &option) const
{
    QRect rect = option.rect;
    if (auto const *vue = qobject_cast<QAbstractItemView const *>(option.widget))
        rect.setWidth(vue->viewport()->width());
    QStyleOption separateur;
    separateur.rect = rect;
    separateur.palette = option.palette;
    QStyle const *style = combo != nullptr ? combo->style() : option.widget != nullptr ? option.widget->style() : nullptr;
    if (style != nullptr)
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &separateur, painter, combo);
}

void DComboBoxDeleguay::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    if (EstSeparateur(index))
        DessineSeparateur(painter, option);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QSize DComboBoxDeleguay::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    if (EstSeparateur(index))
        return QSize(1, 3);
    if (cachePremier && index.row() == 0)
        return QSize(0, 0);
    QVariant const donnee = index.data(Qt::FontRole);
    // An item's own font counts only if the role holds a real QFont; the attributes it leaves
    // unset come from the view's font on the next line.
    QFont police = donnee.canConvert<QFont>() && donnee.userType() == QMetaType::QFont ? donnee.value<QFont>() : QFont();
    police = police.resolve(option.font);
    int const hauteurLigne = QFontMetrics(police).height();
    QSize const s = QStyledItemDelegate::sizeHint(option, index);
    // With a line height of 16 and a base hint of 18, the row is max(20, 18) = 20 pixels high.
    return QSize(s.width(), std::max(hauteurLigne + 4, s.height()));
}

DComboBox::DComboBox(QWidget *parent) : QComboBox(parent) {}

QAbstractItemView *DComboBox::view() const
{
    PrepareVue();
    return QComboBox::view();
}

void DComboBox::showPopup()
{
    PrepareVue();
    QComboBox::showPopup();
}

DComboBoxDeleguay *DComboBox::CreeDeleguay()
{
    return new DComboBoxDeleguay(this);
}

void DComboBox::PrepareVue() const
{
    if (vuePrete)
        return;
    // Set before the work, so that a CreeDeleguay that calls view() does not come back in here.
    // Once it is set, a delegate put in later by someone else is left alone.
    vuePrete = true;
    auto *combo = const_cast<DComboBox *>(this);
    QAbstractItemView *vue = QComboBox::view();
    // Qt's own delegates are "QComboBoxDelegate" and "QComboMenuDelegate".
    QAbstractItemDelegate const *actuel = vue->itemDelegate();
    if (actuel == nullptr || qstrncmp(actuel->metaObject()->className(), "QCombo", 6) == 0)
        vue->setItemDelegate(combo->CreeDeleguay());
    vue->installEventFilter(combo);
    // The pop-up is a window of its own and inherits no font: it takes the
    // combo's, as Qt gives it at each change of the combo's font.
    if (QWidget *liste = vue->window(); liste != combo && liste->font() != font())
        liste->setFont(font());
}

DComboBoxDeleguay *DComboBox::DonneDeleguay() const
{
    // view() makes the list if there is none yet, so even PremierElementCachay, though const, can
    // create it.
    return qobject_cast<DComboBoxDeleguay *>(view()->itemDelegate());
}

void DComboBox::CachePremierElement()
{
    if (DComboBoxDeleguay *deleguay = DonneDeleguay())
        deleguay->MetsCachePremier(true);
}

bool DComboBox::PremierElementCachay() const
{
    DComboBoxDeleguay const *deleguay = DonneDeleguay();
    return deleguay != nullptr && deleguay->DonneCachePremier();
}

DComboSansDeco::DComboSansDeco() : QComboBox(nullptr) {}

void DComboSansDeco::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QString const texte = option.currentText;
    // Emptied once copied, so that CE_ComboBoxLabel below draws the icon without writing the text
    // a second time.
    option.currentText = QString();
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), true, texte);
    QRect const complet = option.rect;
    // At a width of 100 the zone is 92 wide and the arrow takes x 84 to 91, leaving 8 free pixels
    // on its right.
    QRect const zone = complet.adjusted(0, 0, -8, 0);
    option.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight, QSize(8, complet.height()), zone);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    // The label is laid out over the whole combo, so the arrow's rectangle must not stay in the
    // option.
    option.rect = complet;
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
