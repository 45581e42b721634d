#include "Quorvel/correction-zone/MargeFenCorr.h"

#include <cmath>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/core/ThemesQt.h"

MargeFenCorr::MargeFenCorr(QWidget *parent, IZoneMarge &zone, GestionnaireMarqueurs &marqueurs)
    : QFrame(parent), zone(zone), marqueurs(marqueurs)
{
    couleurFond = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurFondBlanc"));
    setFixedWidth(static_cast<int>(std::lround(RoutinesGeneralesQt::ptToPx(23, 1))));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

MargeFenCorr::~MargeFenCorr() = default;

int MargeFenCorr::ColonnePourX(double x, double ratio)
{
    // The manager numbers its columns from 1, 0 meaning none.
    return marge::ColonnePourX(x, ratio) - 1;
}

QColor MargeFenCorr::CouleurMarqueur(QColor couleur, bool attenue)
{
    double const f = attenue ? 0.66 : 1.0;
    auto const canal = [f](int v) { return static_cast<int>(std::lround(v * f + (1 - f) * 255)); };
    return QColor(canal(couleur.red()), canal(couleur.green()), canal(couleur.blue()));
}

int MargeFenCorr::DefilementVertical(TexteCorrigeQt const *texte)
{
    if (texte == nullptr || texte->EstEnImpression())
        return 0;
    return texte->verticalScrollBar()->value();
}

bool MargeFenCorr::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        break;
    case QEvent::ToolTip: {
        auto *aide = static_cast<QHelpEvent *>(e);
        int const colonne = Colonne(aide->pos().x());
        UniChaine texte;
        if (colonne >= 0 && marqueurs.DonneInfobulle(colonne == 1, Defilement() + aide->pos().y(), texte)) {
            setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(texte, true)));
        } else {
            QToolTip::hideText();
            setToolTip(QString());
            e->ignore();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *souris = static_cast<QMouseEvent *>(e);
        if (souris->button() == Qt::LeftButton) {
            presse = true;
            positionPression = souris->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *souris = static_cast<QMouseEvent *>(e);
        // A vertical drag is no click.
        if (presse && std::abs(souris->position().toPoint().y() - positionPression.y()) > QApplication::startDragDistance())
            presse = false;
        break;
    }
    case QEvent::ContextMenu:
        zone.DemandeMenuContextuelMarge(static_cast<QContextMenuEvent *>(e)->globalPos());
        e->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *souris = static_cast<QMouseEvent *>(e);
        if (presse && souris->button() == Qt::LeftButton) {
            int const colonne = Colonne(souris->position().x());
            marqueurs.TraiteClic(colonne + 1, Defilement() + souris->position().toPoint().y(),
                                 souris->modifiers().testFlag(Qt::ShiftModifier));
            presse = false;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::event(e);
}

void MargeFenCorr::paintEvent(QPaintEvent *e)
{
    TexteCorrigeQt const *texte = zone.DonneTexteMarge();
    // Positions are stale while an insertion near the visible text waits.
    if (texte == nullptr || texte->InsertionEnAttenteVisible())
        return;
    {
        QPainter peintre(this);
        peintre.setPen(Qt::NoPen);
        peintre.fillRect(rect(), couleurFond);
        int const defilement = Defilement();
        marqueurs.PourChaqueMarqueurAPeindre([&](Marqueur *m, uint32_t haut, uint32_t bas, bool attenue) {
            marge::Rvb const c = m->DonneCouleur();
            QColor const couleur = CouleurMarqueur(QColor(c.rouge, c.vert, c.bleu), attenue);
            int const y = static_cast<int>(haut) - defilement - 1;
            peintre.fillRect(QRect(m->DonnePositionX(), y, 3, static_cast<int>(bas) - static_cast<int>(haut)), couleur);
        });
    }
    QFrame::paintEvent(e);
}
