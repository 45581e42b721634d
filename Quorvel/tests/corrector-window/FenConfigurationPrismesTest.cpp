// The prism configuration window and its rows: the saved geometry (centred at
// first, then where it was closed), the delegate's zoom clamp, elision, look
// and toggles, over a prisms tree of the engine's prisms.

#include <memory>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_fenetre::HoteZonePrismes;

// Builds the full key from its last part, such as "X" or "W". The default is an invalid QVariant,
// which lets a caller tell a key that was never written from a saved 0.
QVariant Pref(char const *nom)
{
    return PrefsQt::Instance()->DonneValeur(0, UniChaine(QStringLiteral("fenetres_DPI/ConfigurationPrismes/") +
                                                      QLatin1String(nom)),
                                            QVariant());
}

TEST(FenConfigurationPrismes, GeometrieCentreePuisRetablie)
{
    // (-1, 0) is the position read as "none saved", so the window starts out centred whatever an
    // earlier test left in the shared preferences.
    PrefsQt::Instance()->MetsValeur(0, UniChaine(u"fenetres_DPI/ConfigurationPrismes/X"), -1);
    PrefsQt::Instance()->MetsValeur(0, UniChaine(u"fenetres_DPI/ConfigurationPrismes/Y"), 0);
    QWidget parent;
    {
        // The inner block destroys the first window before the next one is built, so the second
        // can only learn the position from the preferences.
        FenConfigurationPrismes fenetre(nullptr, &parent, new QListView());
        EXPECT_TRUE(fenetre.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(fenetre.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        EXPECT_GE(fenetre.minimumHeight(), 220);
        GeometrieFenetre const g = fenetre.DonneClesGeometrie(true, false);
        EXPECT_EQ(g.largeur, 200);
        EXPECT_EQ(g.hauteur, 260);
        EXPECT_EQ(g.cleLargeur, QStringLiteral("fenetres_DPI/ConfigurationPrismes/W"));
        EXPECT_EQ(g.cleMaximisee, QStringLiteral("fenetres_DPI/ConfigurationPrismes/max"));
        EXPECT_EQ(fenetre.DonnePositionSauvegardee(), QPoint(-1, 0));
        fenetre.Affiche();
        QApplication::processEvents();
        ASSERT_TRUE(fenetre.isVisible());
        // Placed as a window of the optimal size for 200 x 260 centred across
        // the active screen (then fitted to its content, which keeps its corner).
        QRect const ecran = QApplication::primaryScreen()->availableGeometry();
        QSize const optimale =
            RoutinesFenetre::DonneTailleOptimaleFenetrePourEcran(QCursor::pos(), QSize(200, 260));
        // On a screen 1920 wide starting at 0, center().x() is 959, so an optimal width of 200
        // would give x = 859. The margin of 2 absorbs the rounding of the halves.
        EXPECT_NEAR(fenetre.x(), ecran.center().x() - optimale.width() / 2, 2);
        EXPECT_GE(fenetre.y(), ecran.top());
        // Closing writes the geometry, so the move has to come first; 140 and 90 are then found in
        // the preferences.
        fenetre.move(140, 90);
        fenetre.close();
        EXPECT_EQ(Pref("X").toInt(), 140);
        EXPECT_EQ(Pref("Y").toInt(), 90);
        EXPECT_TRUE(Pref("W").isValid());
    }
    FenConfigurationPrismes suivante(nullptr, &parent, new QListView());
    EXPECT_EQ(suivante.DonnePositionSauvegardee(), QPoint(140, 90));
    suivante.Affiche();
    QApplication::processEvents();
    // The saved position is used as it is, without centring again.
    EXPECT_EQ(suivante.pos(), QPoint(140, 90));
    // Closing keeps the object: it can be shown again.
    suivante.close();
    suivante.Affiche();
    EXPECT_TRUE(suivante.isVisible());
    EXPECT_NE(suivante.findChild<QLabel *>(QStringLiteral("LegendeConfigurationPrismes")), nullptr);
}

class LignesPrismesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (Filtre const *f : {Prisme::FiltreCorrLing(), Prisme::FiltreCorrTypo(), Prisme::FiltreStyle()}) {
            EntreePrisme *e = zone.TrouveEntreePrisme(EntreePrisme::IdentifiantDe(f));
            // Stops the preparation before a null entry is dereferenced in the lines below.
            ASSERT_NE(e, nullptr);
            auto *item = new QStandardItem();
            item->setData(QVariant::fromValue(e), Qt::UserRole + 1);
            modele.appendRow(item);
            entrees.push_back(e);
        }
        // One ticked row and one unticked row, set before the view first paints; the tests on the
        // box and on the toggle count on these two states.
        entrees[0]->favori = true;
        entrees[1]->favori = false;
        delegue = new TablePrismesDeleguay(&zone, &vue);
        vue.setModel(&modele);
        vue.setItemDelegate(delegue);
        vue.resize(240, 120);
        vue.show();
        QApplication::processEvents();
    }

    // Declared before the model and the view, so it is destroyed after them: the items carry bare
    // pointers to entries obtained from it.
    HoteZonePrismes zone;
    QStandardItemModel modele;
    QListView vue;
    TablePrismesDeleguay *delegue = nullptr;
    std::vector<EntreePrisme *> entrees;
};

// PriseZoom only limits the factor upwards, at 1.38. Zero and negative values are kept as given,
// and it is sizeHint that keeps the row at least one pixel high.
TEST_F(LignesPrismesTest, ZoomBorne)
{
    QSignalSpy espion(delegue, &QAbstractItemDelegate::sizeHintChanged);
    struct Cas {
        char const *nom;
        double donne;
        double garde;
    };
    for (Cas const &c : {Cas{"au-delà de 1,38", 2.0, 1.38}, Cas{"cent", 100.0, 1.38}, Cas{"permis", 1.2, 1.2},
                         Cas{"zéro", 0.0, 0.0}, Cas{"négatif", -3.0, -3.0}}) {
        SCOPED_TRACE(c.nom);
        delegue->PriseZoom(c.donne);
        EXPECT_DOUBLE_EQ(delegue->DonneZoom(), c.garde);
        QStyleOptionViewItem option;
        option.initFrom(&vue);
        // Rows never vanish, whatever the factor.
        EXPECT_GE(delegue->sizeHint(option, modele.index(0, 0)).height(), 1);
    }
    // Five calls, five signals, including the second one, where 100 is cut to the same 1.38 as
    // before and the zoom does not change.
    EXPECT_EQ(espion.count(), 5);
    // The signal carries an invalid index: it concerns no single row, but the layout as a whole.
    EXPECT_FALSE(espion.at(0).at(0).toModelIndex().isValid());
}

TEST_F(LignesPrismesTest, NomElide)
{
    QFontMetrics const m(vue.font());
    QString const long_ = QStringLiteral("Un nom de prisme beaucoup trop long pour la ligne de la liste");
    QString const court = TablePrismesDeleguay::TexteLigne(long_, m, 80);
    // U+2026 is the ellipsis. Its own width counts in the 80 pixels allowed, as the next check
    // requires.
    EXPECT_TRUE(court.endsWith(QChar(0x2026)));
    EXPECT_LE(m.horizontalAdvance(court), 80);
    EXPECT_EQ(TablePrismesDeleguay::TexteLigne(QStringLiteral("Style"), m, 200), QStringLiteral("Style"));
    // A row narrower than its box leaves a negative width for the name. Nothing or a lone ellipsis
    // are both accepted, as long as no part of the name is drawn.
    EXPECT_TRUE(TablePrismesDeleguay::TexteLigne(long_, m, -5).isEmpty() ||
                TablePrismesDeleguay::TexteLigne(long_, m, -5) == QString(QChar(0x2026)));
}

TEST_F(LignesPrismesTest, CaseCocheeSelonLeFavori)
{
    QImage const image = vue.viewport()->grab().toImage();
    QRect const r0 = vue.visualRect(modele.index(0, 0));
    QRect const r1 = vue.visualRect(modele.index(1, 0));
    // The grabbed image is in device pixels and the row rectangles in logical ones. At a ratio of
    // 2, the 16-wide strip of the box is 32 pixels wide in the image.
    double const ratio = image.devicePixelRatio();
    auto const caseDe = [&](QRect const &r) {
        return image.copy(QRect(QPoint(r.x(), r.y()) * ratio, QSize(16, r.height()) * ratio));
    };
    // The ticked and the unticked boxes differ; the names are drawn right of the box.
    EXPECT_NE(caseDe(r0), caseDe(r1));
    int sombres = 0;
    for (int y = static_cast<int>(r0.top() * ratio); y < static_cast<int>(r0.bottom() * ratio); ++y)
        for (int x = static_cast<int>(20 * ratio); x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++sombres;
    EXPECT_GT(sombres, 10);
}

TEST_F(LignesPrismesTest, BasculeAuRelachement)
{
    QRect const r = vue.visualRect(modele.index(1, 0));
    // Five pixels from the right edge, far from the box: the whole row answers the click, not just
    // its tick.
    QPointF const point(r.right() - 5, r.center().y());
    QMouseEvent pression(QEvent::MouseButtonPress, point, vue.viewport()->mapToGlobal(point), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue.viewport(), &pression);
    EXPECT_TRUE(zone.bascules.isEmpty()); // a press alone does nothing
    QMouseEvent relache(QEvent::MouseButtonRelease, point, vue.viewport()->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vue.viewport(), &relache);
    EXPECT_EQ(zone.bascules, QList<bool>{false}); // it was not a favourite: it joins
    EXPECT_TRUE(entrees[1]->favori);
    // The same release sent again toggles back, with no press before it. The recorded value is the
    // state before the change: false when it joins, then true when it leaves.
    QApplication::sendEvent(vue.viewport(), &relache);
    EXPECT_EQ(zone.bascules, (QList<bool>{false, true}));
    EXPECT_FALSE(entrees[1]->favori);
    // A row without node is left alone.
    modele.appendRow(new QStandardItem(QStringLiteral("sans nœud")));
    QStyleOptionViewItem option;
    // Row 3 has no entry under the role the fixture fills. The delegate is called directly and
    // still reports the event as handled, but the count of toggles stays at 2.
    EXPECT_TRUE(delegue->editorEvent(&relache, &modele, option, modele.index(3, 0)));
    EXPECT_EQ(zone.bascules.size(), 2);
}

} // namespace
