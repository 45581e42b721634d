/*
 * Draws combo texts as rich text by rendering a DLabelElision that is never shown itself onto the
 * painter, for the closed combo and for the list's rows alike. ConvertisTexte is the one passage
 * from item text to rich text; paintEvent, the row delegate and sizeHint all go through it, so
 * that measure and drawing agree. CreeDeleguay supplies the row delegate when the base class first
 * prepares the list.
 */
#include "libguikit/core/DComboBoxAvecDLabelElision.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/StPainterEtat.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

// The items of the list, drawn as rich text by a label of its own.
class ComboVariantesDeleguay : public DComboBoxDeleguay {
public:
    explicit ComboVariantesDeleguay(QWidget *combo) : DComboBoxDeleguay(combo), label(new DLabelElision()) {}
    // The label has no parent, so nothing else would delete it.
    ~ComboVariantesDeleguay() override { delete label; }

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override
    {
        if (EstSeparateur(index)) {
            DessineSeparateur(painter, option);
            return;
        }
        // The row itself is painted first and the label goes on top. One label serves all the
        // rows, so its font, width and text are set anew for each.
        QStyledItemDelegate::paint(painter, option, index);
        StPainterEtat garde(painter);
        label->PrendsPolice(option.font);
        label->setFixedWidth(std::max(0, option.rect.width() - 20));
        QString const texte = DComboBoxAvecDLabelElision::ConvertisTexte(index.data(Qt::DisplayRole).toString(),
                                                                         option.font);
        label->PrendsTexte(texte, true);
        label->PrendsModeElision(DLabelElision::ElisionFin);
        int const hauteur = label->sizeHint().height();
        // Centres the label vertically: a 16 pixel label in a 24 pixel row starts 4 pixels down.
        QPoint const coin(option.rect.left() + 3, option.rect.top() + (option.rect.height() - hauteur) / 2);
        label->render(painter, coin, QRegion(), QWidget::DrawChildren);
    }

private:
    DLabelElision *label;
};

} // namespace

QString DComboBoxAvecDLabelElision::ConvertisTexte(QString const &texte, QFont const &police)
{
    long const taille = std::lround(QFontMetrics(police).height() / 1.7);
    // Escaping comes first and the tags are then sought in their escaped form; the other way
    // round, the spans would be escaped too and shown as text. A font 17 pixels high gives
    // lround(17 / 1.7) = 10 pixel syllables.
    QString resultat = texte.toHtmlEscaped();
    resultat.replace(QLatin1String("&lt;syllabe_sec&gt;"), QStringLiteral("<span style=\"font-size:%1px;\">").arg(taille));
    resultat.replace(QLatin1String("&lt;/syllabe_sec&gt;"), QLatin1String("</span>"));
    return resultat;
}

DComboBoxAvecDLabelElision::DComboBoxAvecDLabelElision(QWidget *parent)
    : DComboBox(parent)
{
    setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
}

// Defined here because the unique_ptr needs the complete DLabelElision, which the header only
// declares.
DComboBoxAvecDLabelElision::~DComboBoxAvecDLabelElision() = default;

DComboBoxDeleguay *DComboBoxAvecDLabelElision::CreeDeleguay()
{
    return new ComboVariantesDeleguay(this);
}

void DComboBoxAvecDLabelElision::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = QString();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (label == nullptr)
        label = std::make_unique<DLabelElision>();
    label->PrendsPolice(font());
    label->PrendsModeElision(DLabelElision::ElisionFin);
    label->setFixedWidth(std::max(0, option.rect.width() - 20));
    label->PrendsTexte(ConvertisTexte(currentText(), font()), true);
    QRect const champ =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
    label->render(&painter, champ.topLeft(), QRegion(), QWidget::DrawChildren);
}

QSize DComboBoxAvecDLabelElision::sizeHint() const
{
    QSize const base = QComboBox::sizeHint();
    DLabelElision mesure;
    mesure.PrendsPolice(font());
    int ecart = 0;
    for (int i = 0; i < count(); ++i) {
        QString const texte = itemText(i);
        mesure.PrendsTexte(ConvertisTexte(texte, font()), true);
        int const riche = mesure.sizeHint().width();
        int const brut = RoutinesGeneralesQt::DonneTailleTexteBrut(texte, font(), Qt::AlignLeft).width();
        // Starting from 0, the gap never widens the hint. An item 180 pixels wide raw and 60 as
        // rich text takes 120 off, so a base of 200 gives 80.
        ecart = std::max(ecart, brut - riche);
    }
    return QSize(base.width() - ecart, base.height());
}

QSize DComboBoxAvecDLabelElision::minimumSizeHint() const
{
    return sizeHint();
}
