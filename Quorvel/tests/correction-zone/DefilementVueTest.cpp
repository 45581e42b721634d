#include <QMetaObject>
#include <QScreen>
#include <QScroller>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"

using namespace essais_zone;

namespace {

// A view holding every French held-out sentence: many screens of text.
class DefilementVue : public EssaiVue {
protected:
    void SetUp() override
    {
        EssaiVue::SetUp();
        texte = Remplis(Phrases("fr"));
        QApplication::processEvents();
        barre = vue->verticalScrollBar();
        ASSERT_GT(barre->maximum(), vue->viewport()->height());
        ecran = QGuiApplication::primaryScreen()->availableGeometry();
    }
    int Etendue() const
    {
        return static_cast<int>(vue->document()->size().height()) - vue->viewport()->height();
    }
    // A bubble whose bottom lies this far below the screen's available area.
    void Bulle(bool visible, int depassement)
    {
        zone.aInfobulle = true;
        zone.infobulleVisible = visible;
        zone.rectangleInfobulle = QRect(100, ecran.bottom() + depassement - 159, 300, 160);
    }
    // The text position at the top-left (or bottom-left) corner of the viewport.
    int PositionEnHaut() const { return vue->cursorForPosition(QPoint(1, 1)).position(); }
    int PositionEnBas() const
    {
        return vue->cursorForPosition(QPoint(1, vue->viewport()->height() - 1)).position();
    }

    QString texte;
    QScrollBar *barre = nullptr;
    QRect ecran;
};

} // namespace

TEST_F(DefilementVue, PlaceDeLaBulleSousLEcran)
{
    struct {
        char const *nom;
        bool bulle;
        int depassement;
        bool auBout;
        bool etendu;
    } const cas[] = {
        {"sans bulle", false, 80, true, false},
        {"bulle dans l'ecran", true, -40, true, false},
        {"bulle sous l'ecran, au bout du texte", true, 80, true, true},
        {"bulle sous l'ecran, avant la fin", true, 80, false, false},
    };
    for (auto const &c : cas) {
        zone.aInfobulle = false;
        vue->AjusteEtendueDefilement(-TexteCorrigeQt::kEspaceAuDessus, Etendue());
        if (c.bulle)
            Bulle(true, c.depassement);
        barre->setValue(c.auBout ? barre->maximum() : barre->maximum() / 2);
        int const valeur = barre->value();
        int const maximum = barre->maximum();
        EXPECT_EQ(vue->DepassementInfobulle(), c.bulle ? std::max(c.depassement, 0) : 0) << c.nom;
        vue->EtendDefilementPourInfobulle();
        EXPECT_EQ(barre->maximum(), c.etendu ? valeur + c.depassement + 5 : maximum) << c.nom;
        EXPECT_EQ(barre->minimum(), -TexteCorrigeQt::kEspaceAuDessus) << c.nom;
        if (c.etendu) {
            // The text can now be lifted until the bubble fits, and the range
            // stays once scrolled there.
            barre->setValue(barre->maximum());
            EXPECT_EQ(barre->value(), valeur + c.depassement + 5) << c.nom;
            EXPECT_EQ(barre->maximum(), valeur + c.depassement + 5) << c.nom;
        }
    }
}

TEST_F(DefilementVue, PasVersLeBasAuBoutPourLaBulle)
{
    for (bool visible : {false, true}) {
        zone.aInfobulle = false;
        vue->AjusteEtendueDefilement(-TexteCorrigeQt::kEspaceAuDessus, Etendue());
        barre->setValue(barre->maximum());
        int const fin = barre->value();
        Bulle(visible, 80);
        barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (visible) {
            EXPECT_EQ(barre->maximum(), fin + 85);
            EXPECT_EQ(barre->value(), fin + barre->singleStep());
        } else {
            EXPECT_EQ(barre->value(), fin);
        }
    }
}

TEST_F(DefilementVue, PagesParLignesEntieres)
{
    barre->setValue(0);
    QApplication::processEvents();
    int const hautAvant = PositionEnHaut();
    int const basAvant = PositionEnBas();
    barre->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The line that was last shown, whole or cut, is now the first one, whole.
    int const haut = PositionEnHaut();
    EXPECT_GT(haut, hautAvant);
    EXPECT_LE(haut, basAvant);
    QRect const premiere = vue->cursorRect(vue->cursorForPosition(QPoint(1, 1)));
    EXPECT_EQ(premiere.top(), 0);
    int const basApres = PositionEnBas();
    // Back a page: the line that was first is the last one shown, whole.
    barre->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_GE(PositionEnBas(), haut);
    EXPECT_LT(PositionEnBas(), basApres);
    QRect const derniere = vue->cursorRect(vue->cursorForPosition(QPoint(1, vue->viewport()->height() - 1)));
    EXPECT_LE(derniere.bottom(), vue->viewport()->height());
    EXPECT_GT(derniere.bottom(), vue->viewport()->height() - derniere.height());
}

TEST_F(DefilementVue, DefilementTactileJusquALaBulle)
{
    QWidget *viewport = vue->viewport();
    // Without a bubble the view leaves the preparation to the text editor.
    {
        QScrollPrepareEvent preparation(QPointF(20, 20));
        QApplication::sendEvent(viewport, &preparation);
        EXPECT_EQ(preparation.contentPosRange().bottom(), barre->maximum());
    }
    barre->setValue(barre->maximum());
    int const fin = barre->value();
    Bulle(true, 80);
    QScrollPrepareEvent preparation(QPointF(20, 20));
    QApplication::sendEvent(viewport, &preparation);
    EXPECT_TRUE(preparation.isAccepted());
    EXPECT_EQ(preparation.contentPosRange().bottom(), fin + vue->height());
    EXPECT_EQ(preparation.contentPos().y(), fin);
    // The finger pulls further down at the end: the range grows for the bubble.
    QScrollEvent bas(QPointF(0, fin + 30), QPointF(), QScrollEvent::ScrollUpdated);
    QApplication::sendEvent(viewport, &bas);
    EXPECT_EQ(barre->maximum(), fin + 85);
    EXPECT_EQ(barre->value(), fin + 30);
    EXPECT_EQ(vue->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QScrollEvent haut(QPointF(0, fin), QPointF(), QScrollEvent::ScrollUpdated);
    QApplication::sendEvent(viewport, &haut);
    EXPECT_EQ(barre->value(), fin);
    EXPECT_EQ(barre->maximum(), fin + 85);
    EXPECT_EQ(vue->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Once the finger is lifted its last position is forgotten: a scroll that
    // follows without a new start does not count as pulling down.
    ASSERT_TRUE(QMetaObject::invokeMethod(vue, "PriseDefilementTactile", Qt::DirectConnection,
                                          Q_ARG(QScroller::State, QScroller::Inactive)));
    barre->setValue(barre->maximum());
    int const maximum = barre->maximum();
    QScrollEvent encore(QPointF(0, maximum + 10), QPointF(), QScrollEvent::ScrollUpdated);
    QApplication::sendEvent(viewport, &encore);
    EXPECT_EQ(barre->maximum(), maximum);
}
