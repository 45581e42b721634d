// Scrolling of the corrected text beyond its end while the bubble overflows the
// screen, page steps by whole lines, and finger scrolling.

#include <algorithm>
#include <cmath>

#include <QAbstractSlider>
#include <QScreen>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QTextCursor>

#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

int TexteCorrigeQt::DepassementInfobulle() const
{
    if (!EstPret() || !zone->AInfobulle())
        return 0;
    QRect const bulle = zone->RectangleGlobalInfobulle();
    if (bulle.isEmpty())
        return 0;
    QScreen const *ecran = RoutinesGeneralesQt::EcranLePlusProche(bulle.center());
    if (ecran == nullptr)
        return 0;
    return std::max(0, bulle.bottom() - ecran->availableGeometry().bottom());
}

void TexteCorrigeQt::EtendDefilementPourInfobulle()
{
    if (!EstPret())
        return;
    QScrollBar *barre = verticalScrollBar();
    int const etendue = static_cast<int>(document()->size().height()) - viewport()->height();
    int const depassement = DepassementInfobulle();
    if (barre->value() < etendue || depassement <= 0)
        return;
    int const maximum = barre->value() + depassement + 5;
    ajusteEtendue = true;
    barre->setRange(barre->minimum(), maximum);
    ajusteEtendue = false;
    maximumMemorise = maximum;
}

void TexteCorrigeQt::PriseAjusteDistanceDefilementVertical(int action)
{
    if (!EstPret())
        return;
    QScrollBar *barre = verticalScrollBar();
    int const valeur = barre->value();
    if (barre->sliderPosition() != valeur) {
        QRect const cadre = viewport()->rect();
        if (action == QAbstractSlider::SliderPageStepAdd) {
            // The line at the bottom, or the one above it when it is cut, becomes
            // the first one shown.
            QRect ligne = cursorRect(cursorForPosition(cadre.bottomRight()));
            if (ligne.bottom() > cadre.bottom() && ligne.top() > cadre.top()) {
                QRect const dessus = cursorRect(cursorForPosition(QPoint(cadre.right(), ligne.top() - 1)));
                if (dessus.top() < ligne.top())
                    ligne = dessus;
            }
            barre->setSliderPosition(ligne.top() + valeur);
        } else if (action == QAbstractSlider::SliderPageStepSub) {
            // The line at the top, or the next one when it is cut above, becomes
            // the last one shown.
            QRect ligne = cursorRect(cursorForPosition(cadre.topLeft()));
            if (ligne.top() < cadre.top() && ligne.bottom() < cadre.bottom()) {
                QRect const dessous = cursorRect(cursorForPosition(QPoint(cadre.left(), ligne.bottom() + 1)));
                if (dessous.top() > ligne.top())
                    ligne = dessous;
            }
            barre->setSliderPosition(ligne.top() + ligne.height() + valeur - cadre.height());
        }
    }
    if (action == QAbstractSlider::SliderSingleStepAdd && valeur + barre->singleStep() > barre->maximum()) {
        if (zone->InfobulleVisible())
            EtendDefilementPourInfobulle();
        barre->setSliderPosition(std::min(valeur + barre->singleStep(), barre->maximum()));
    }
}

void TexteCorrigeQt::PriseDefilementTactile(QScroller::State etat)
{
    if (etat == QScroller::Inactive)
        derniereGlisse.reset();
}

// The viewport's touch-scroll events, from TexteCorrigeQt::eventFilter; true
// when the event was consumed.
bool TexteCorrigeQt::FiltreDefilementTactile(QEvent *e)
{
    if (e->type() == QEvent::ScrollPrepare) {
        if (!zone->AInfobulle())
            return false;
        auto *preparation = static_cast<QScrollPrepareEvent *>(e);
        QTextEdit::event(e);
        derniereGlisse = preparation->contentPos().toPoint();
        // Room below the text, so that the finger can lift the bubble into view.
        QRectF etendue = preparation->contentPosRange();
        etendue.setBottom(etendue.bottom() + height());
        preparation->setContentPosRange(etendue);
        return true;
    }
    if (e->type() == QEvent::Scroll) {
        auto *defilement = static_cast<QScrollEvent *>(e);
        QPoint const position = defilement->contentPos().toPoint();
        QScrollBar *barre = verticalScrollBar();
        bool const versLeBas = derniereGlisse.has_value() && position.y() > derniereGlisse->y();
        if (zone->InfobulleVisible() && barre->value() >= barre->maximum() && versLeBas)
            EtendDefilementPourInfobulle();
        derniereGlisse = position;
        if (zone->InfobulleVisible() && DepassementInfobulle() > 0)
            setVerticalScrollBarPolicy(versLeBas ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    }
    return false;
}
