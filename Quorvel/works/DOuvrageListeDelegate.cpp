/*
 * Paints list rows by rendering a few hidden widgets into the view's painter, and watches the
 * mouse over the mention that follows a suppletive word. The model's roles choose between a
 * settings button, a separator line and a word. The same widgets serve all cells, so paint has to
 * set again whatever differs from one row to the next: font, format, text and size. editorEvent
 * has no widget under the pointer to ask, and computes the mention's zone from the fonts those
 * labels hold.
 */
#include "Quorvel/works/DOuvrageListeDelegate.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "Quorvel/works/ModeleOuvrageListe.h"
#include "libguikit/core/AccessibiliteQt.h"

namespace {

// The flag that draws the widget's own background is left out, so the row's background and
// selection colour stay visible behind the text.
constexpr QWidget::RenderFlags kSansFond = QWidget::DrawChildren | QWidget::IgnoreMask;

int TaillePixels(QFont const &police)
{
    // pixelSize() is -1 for a font given in points; QFontInfo then supplies the size in pixels of
    // the font really used.
    return police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
}

// A label's fixed size, never empty: a null size would not render at all.
void DonneTaille(QLabel &label, QSize taille)
{
    if (taille.width() <= 0 || taille.height() <= 0)
        taille = QSize(1, 1);
    label.setMinimumSize(taille);
    label.setMaximumSize(taille);
}

} // namespace

DOuvrageListeDelegate::DOuvrageListeDelegate(QTreeView *vueListe)
    : QStyledItemDelegate(vueListe), vue(vueListe), labelMot(std::make_unique<QLabel>()),
      labelMention(std::make_unique<QLabel>()), boutonReglages(std::make_unique<QPushButton>())
{
    // Both labels keep their text at the top so that the mention, moved down by
    // the difference of the fonts' ascents, shares the word's baseline.
    for (QLabel *label : {labelMot.get(), labelMention.get()}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 0, 0, 0);
        label->setAutoFillBackground(false);
    }
    labelMention->setTextFormat(Qt::PlainText);
    labelMention->setStyleSheet(QStringLiteral("QLabel{color:rgb(175,175,175);}"));
    boutonReglages->setObjectName(QStringLiteral("BoutonCensure"));
    boutonReglages->setText(UniChaine(TraduisPourApplication("Accéder aux réglages…")));
}

DOuvrageListeDelegate::~DOuvrageListeDelegate() = default;

void DOuvrageListeDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    if (index.data(roles_ouvrage_liste::kReglages).toBool()) {
        painter->save();
        painter->translate(option.rect.topLeft());
        if (vue != nullptr)
            boutonReglages->setFont(vue->font());
        boutonReglages->setGeometry(option.rect);
        boutonReglages->render(painter, QPoint(margeGauche, 1), QRegion(), kSansFond);
        painter->restore();
        return;
    }
    if (index.data(roles_ouvrage_liste::kSeparateur).toBool()) {
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setPen(QColor(229, 229, 229, 255));
        int const largeur = option.rect.width();
        int const y = option.rect.height() / 2;
        auto const position = option.viewItemPosition;
        bool const debut = position == QStyleOptionViewItem::Beginning || position == QStyleOptionViewItem::OnlyOne;
        bool const fin = position == QStyleOptionViewItem::End || position == QStyleOptionViewItem::OnlyOne;
        // The margin is kept only at the two ends of the row, so the line runs unbroken across
        // columns. For a cell 200 wide it goes from 5 to 195 when alone, from 5 to 200 when first,
        // and from 0 to 200 in the middle.
        painter->drawLine(debut ? margeGauche : 0, y, fin ? largeur - margeGauche : largeur, y);
        painter->restore();
        return;
    }

    QFont const policeLigne = index.data(Qt::FontRole).canConvert<QFont>() ? index.data(Qt::FontRole).value<QFont>()
                                                                           : option.font;
    // A font given again re-polishes the label: only a change is given.
    if (labelMot->font() != policeLigne)
        labelMot->setFont(policeLigne);
    QFont petite(policeLigne);
    // The cast truncates: 16 pixels give 12. A font of 1 pixel would give 0, which Qt does not
    // accept as a size, hence the minimum of 1.
    petite.setPixelSize(std::max(1, static_cast<int>(TaillePixels(policeLigne) * 0.8)));
    if (labelMention->font() != petite)
        labelMention->setFont(petite);

    QStyleOptionViewItem copie(option);
    if (index.column() == 1)
        copie.textElideMode = Qt::ElideNone;
    // The base class has to paint first: the labels are rendered on top, and in the reverse order
    // the row's background would cover them.
    QStyledItemDelegate::paint(painter, copie, index);

    std::shared_ptr<EntreeListeOuvrage> const entree =
        EntreeListeOuvrage::DepuisVariant(index.data(roles_ouvrage_liste::kEntree));
    if (entree == nullptr)
        return;
    QString const mot = entree->DonneTexte();

    if (AccessibiliteOuvrages::EstActive()) {
        UniChaine texte(mot);
        texte += AccessibiliteQt::kVirgule;
        if (auto const *famille = dynamic_cast<CtrlFamille::MotResultat const *>(entree->DonneResultat()))
            texte += famille->description;
        QString const accessible = texte;
        // Written only when it differs. A model that announces the change causes a repaint, and an
        // unconditional write would then start another one each time. The const_cast is needed
        // because an index gives out its model as const.
        if (index.data(Qt::AccessibleTextRole).toString() != accessible)
            const_cast<QAbstractItemModel *>(index.model())->setData(index, accessible, Qt::AccessibleTextRole);
    }

    bool const suppletif = index.data(roles_ouvrage_liste::kSuppletif).toBool();
    QFontMetrics const mesures(policeLigne);
    int const largeurMot = mesures.boundingRect(mot).width();
    int const disponible = option.rect.width() - margeGauche;
    // With a word of 60 pixels and an average character of 7, the label is 67 wide. A row of 200
    // leaves 195 and the word fits; a row of 50 leaves 45, so the word is elided to that. A row of
    // 3 leaves -2, which makes the rectangle invalid and brings it to 1 by 1.
    QRect rectangle(option.rect.topLeft(), QSize(largeurMot + mesures.averageCharWidth(), option.rect.height()));
    QString montre = mot;
    if (disponible < rectangle.width()) {
        rectangle.setWidth(disponible);
        montre = mesures.elidedText(mot, Qt::ElideRight, std::max(0, disponible));
    }
    if (!rectangle.isValid())
        rectangle.setSize(QSize(1, 1));
    DonneTaille(*labelMot, rectangle.size());
    // A word is text, never markup: "<b>" or "&amp;" in it show as typed.
    if (suppletif) {
        // Italics need markup here, so the word is escaped. Escaping comes after the elision,
        // which must measure and cut the visible characters, not the inside of an entity such as
        // "&amp;".
        labelMot->setTextFormat(Qt::RichText);
        labelMot->setText(QStringLiteral("<i>") + montre.toHtmlEscaped() + QStringLiteral("</i>"));
    } else {
        labelMot->setTextFormat(Qt::PlainText);
        labelMot->setText(montre);
    }

    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing, true);
    labelMot->render(painter, QPoint(margeGauche, 1), QRegion(), kSansFond);
    if (suppletif) {
        QString const texteMention = mention;
        // The smaller font's metrics give both the mention's width and its drop: with ascents of
        // 15 and 12 pixels it is rendered at 1 + 15 - 12 = 4.
        QFontMetrics const petites(petite);
        painter->translate(rectangle.width(), 0);
        QSize tailleMention(petites.boundingRect(texteMention).width(), option.rect.height());
        // Uses the full width of the word, even if it was elided: 200 - (5 + 60 + 7) leaves 128,
        // while a row of 50 leaves -22. DonneTaille then turns the negative width into a 1 by 1
        // label.
        int const reste = option.rect.width() - (margeGauche + largeurMot + mesures.averageCharWidth());
        QString mentionMontree = texteMention;
        if (reste < tailleMention.width()) {
            tailleMention.setWidth(reste);
            mentionMontree = petites.elidedText(texteMention, Qt::ElideRight, std::max(0, reste));
        }
        labelMention->setText(mentionMontree);
        DonneTaille(*labelMention, tailleMention);
        // The word sits one pixel down; the mention goes down as far plus the
        // difference of the ascents, so both stand on one baseline.
        labelMention->render(painter, QPoint(0, 1 + mesures.ascent() - petites.ascent()), QRegion(), kSansFond);
    }
    painter->restore();
}

bool DOuvrageListeDelegate::editorEvent(QEvent *evenement, QAbstractItemModel *, QStyleOptionViewItem const &option,
                                        QModelIndex const &index)
{
    // Only top-level rows react. Without a pressed button, Qt sends move events only to a widget
    // that has mouse tracking on, and the hand cursor depends on them.
    if (evenement == nullptr || index.parent().isValid())
        return false;
    if (evenement->type() != QEvent::MouseButtonRelease && evenement->type() != QEvent::MouseMove)
        return false;
    if (!index.data(roles_ouvrage_liste::kSuppletif).toBool())
        return false;
    std::shared_ptr<EntreeListeOuvrage> const entree =
        EntreeListeOuvrage::DepuisVariant(index.data(roles_ouvrage_liste::kEntree));
    QString const mot = entree != nullptr ? QString(entree->DonneTexte()) : QString();
    QFontMetrics const mesures(labelMot->font());
    QFontMetrics const petites(labelMention->font());
    QRect zone = option.rect;
    zone.translate(mesures.boundingRect(mot).width() + mesures.averageCharWidth() + margeGauche, 0);
    zone.setWidth(petites.boundingRect(QString(mention)).width());
    // The cast relies on the type test above, which lets only mouse releases and moves through.
    auto const *souris = static_cast<QMouseEvent *>(evenement);
    QWidget *viewport = vue != nullptr ? vue->viewport() : nullptr;
    if (zone.contains(souris->position().toPoint())) {
        if (evenement->type() == QEvent::MouseButtonRelease)
            emit SignalSuppletifClique();
        else if (viewport != nullptr)
            viewport->setCursor(Qt::PointingHandCursor);
    } else if (viewport != nullptr) {
        viewport->setCursor(Qt::ArrowCursor);
    }
    // The event is reported as not handled even after a click on the mention, so the view goes on
    // with its usual treatment of the row.
    return false;
}
