#include "libguikit/core/DLineEditJetonable.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

DLineEditJetonable::DLineEditJetonable() : QLineEdit(nullptr)
{
    connect(this, &QLineEdit::textChanged, this, &DLineEditJetonable::PriseTexteChangee);
}

void DLineEditJetonable::PrendsTexteJeton(UniChaine texte)
{
    texte.Remplace(u'\n', u' ');
    texte.ConsolideBlancs();
    texteJeton = texte;
}

void DLineEditJetonable::MetsJetonActif(bool actif)
{
    jetonActif = actif;
    if (actif) {
        setCursor(Qt::ArrowCursor);
        bool const bloques = blockSignals(true);
        clear();
        blockSignals(bloques);
    } else {
        setCursor(Qt::IBeamCursor);
        setToolTip(QString());
    }
    update();
    emit SignalChangementEtat();
}

void DLineEditJetonable::RetireJeton()
{
    clear();
    MetsJetonActif(false);
}

void DLineEditJetonable::PriseTexteChangee(QString const &)
{
    MetsJetonActif(false);
}

bool DLineEditJetonable::event(QEvent *evenement)
{
    if ((evenement->type() == QEvent::ShortcutOverride || evenement->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape)
        clear();
    return QLineEdit::event(evenement);
}

void DLineEditJetonable::focusInEvent(QFocusEvent *evenement)
{
    QLineEdit::focusInEvent(evenement);
    selectionneAuRelachement = true;
}

void DLineEditJetonable::keyPressEvent(QKeyEvent *evenement)
{
    if (jetonActif)
        MetsJetonActif(false);
    QLineEdit::keyPressEvent(evenement);
}

void DLineEditJetonable::mouseMoveEvent(QMouseEvent *evenement)
{
    update();
    QLineEdit::mouseMoveEvent(evenement);
}

void DLineEditJetonable::mousePressEvent(QMouseEvent *evenement)
{
    QLineEdit::mousePressEvent(evenement);
}

void DLineEditJetonable::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::LeftButton)
        emit SignalCliquay();
    QLineEdit::mouseReleaseEvent(evenement);
    if (selectionneAuRelachement && !hasSelectedText())
        selectAll();
    selectionneAuRelachement = false;
}

DLineEditJetonable::Puce DLineEditJetonable::DonnePuce() const
{
    Puce puce;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QMargins const marges = textMargins();
    QRect const contenu = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                              .adjusted(marges.left(), marges.top(), -marges.right(), -marges.bottom());
    puce.zoneTexte = QRect(contenu.x() + 2, 0, contenu.width() - 4, height());
    QFontMetrics const mesures(policeJeton);
    puce.texte = mesures.elidedText(texteJeton, Qt::ElideRight, std::max(0, puce.zoneTexte.width()));
    QRect rect = mesures.boundingRect(puce.texte);
    rect.moveTopLeft(puce.zoneTexte.topLeft());
    if (mesures.minLeftBearing() < 0)
        rect.setWidth(rect.width() - mesures.minLeftBearing());
    rect.translate(0, (puce.zoneTexte.height() - rect.height()) / 2);
    puce.rect = rect;
    return puce;
}

void DLineEditJetonable::paintEvent(QPaintEvent *evenement)
{
    QLineEdit::paintEvent(evenement);
    if (!jetonActif)
        return;
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QMargins const marges = textMargins();
    QRect const contenu = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                              .adjusted(marges.left(), marges.top(), -marges.right(), -marges.bottom());
    painter.setClipRect(contenu);
    Puce const puce = DonnePuce();
    QColor couleurTexte;
    QColor couleurPuce;
    if (hasFocus()) {
        couleurTexte = palette().color(QPalette::HighlightedText);
        couleurPuce = palette().color(QPalette::Highlight);
    } else {
        couleurTexte = QColor(0, 112, 192);
        couleurPuce = QApplication::palette().color(QPalette::Base);
    }
    painter.fillRect(puce.rect, couleurPuce);
    QFont police = policeJeton;
    police.setUnderline(puce.rect.contains(mapFromGlobal(QCursor::pos())));
    QFont const anciennePolice = painter.font();
    QPen const ancienStylo = painter.pen();
    painter.setFont(police);
    painter.setPen(couleurTexte);
    painter.drawText(puce.zoneTexte, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                     puce.texte);
    painter.setFont(anciennePolice);
    painter.setPen(ancienStylo);
}
