// The frame of the module windows on the window: presses on edges and corners
// ask the window system to resize, presses on title area outside the strip to
// move, a double click there maximises; when the window system does not take
// them the window follows the mouse itself. The cursor takes the resize shapes
// over the edges. Offscreen with the window's own frame forced; the last case
// runs on a real X server with no window manager (under xvfb-run).

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/shell-windows/PoigneeFenetre.h"
#include "Quorvel/tests/shell-windows/FenetreEssaiMenus.h"
#include "Quorvel/tests/shell-windows/SoutienMenus.h"
#include "Quorvel/works/ZonesCadreFenetre.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

using namespace soutien_menus;

namespace {

// The window system may apply a geometry later: wait for it a little.
#define ATTENDS_EGAL(valeur, attendue)                                                                             \
    EXPECT_TRUE(QTest::qWaitFor([&] { return (valeur) == (attendue); }, 2000)) << #valeur

struct CadreForce {
    explicit CadreForce(std::optional<bool> propre) { FenModuleQt::ForceCadrePropreSurPlateforme(propre); }
    ~CadreForce() { FenModuleQt::ForceCadrePropreSurPlateforme(std::nullopt); }
};

// What the window asked of the window-handle seam, and its answer.
struct PoigneeEnregistreuse {
    int deplacements = 0;
    QList<Qt::Edges> redimensionnements;
    bool accepte = true;

    PoigneeEnregistreuse()
    {
        PoigneeFenetre::MetsFonctions(
            [this](QWindow *) {
                ++deplacements;
                return accepte;
            },
            [this](QWindow *, Qt::Edges bords) {
                redimensionnements << bords;
                return accepte;
            });
    }
    ~PoigneeEnregistreuse() { PoigneeFenetre::MetsFonctions({}, {}); }
};

// A module window: the strip on top, then a 40-pixel band of title area with a
// label, a label that stays client area and a button, then the client area.
struct FenetreCadre {
    CadreForce force;
    ContexteMenus contexte{kDeuxLangues, false};
    FenetreEssaiMenus fenetre{2};
    DMenuOuvrageMinimale *barre = nullptr;
    QWidget *bandeau = nullptr;
    QLabel *etiquette = nullptr;
    QLabel *etiquetteClient = nullptr;
    QPushButton *bouton = nullptr;

    explicit FenetreCadre(std::optional<bool> propre = true) : force(propre)
    {
        auto *centre = new QWidget(&fenetre);
        auto *colonne = new QVBoxLayout(centre);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(0);
        barre = new DMenuOuvrageMinimale(contexte.contexte.get(), &fenetre, false);
        fenetre.MetsBarreTitre(barre);
        colonne->addWidget(barre);
        bandeau = new QWidget;
        bandeau->setFixedHeight(40);
        etiquette = new QLabel(QStringLiteral("Titre"), bandeau);
        etiquette->setGeometry(100, 5, 80, 30);
        etiquetteClient = new QLabel(QStringLiteral("Lien"), bandeau);
        etiquetteClient->setGeometry(200, 5, 80, 30);
        bouton = new QPushButton(QStringLiteral("Bouton"), bandeau);
        bouton->setGeometry(300, 5, 80, 30);
        colonne->addWidget(bandeau);
        colonne->addStretch(1);
        fenetre.setCentralWidget(centre);
        for (int type : {1, 4, 5, 100, 101, 0})
            barre->DonneMenuBar()->CreeMenuFenetre(type, &fenetre, 1);
        fenetre.MetsWidgetsZoneTitre({barre, bandeau});
        fenetre.MetsWidgetsHorsZoneTitre({etiquetteClient});
        fenetre.InitialiseCadreFenetre();
        fenetre.setGeometry(100, 100, 800, 400);
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }

    QPoint DansBandeau(QWidget *widget) const { return widget->mapTo(&fenetre, widget->rect().center()); }

    // A mouse event on the native window, with its global position given.
    bool Envoie(QEvent::Type type, QPoint local, QPoint globale, Qt::MouseButton bouton, Qt::MouseButtons boutons)
    {
        QMouseEvent evenement(type, QPointF(local), QPointF(local), QPointF(globale), bouton, boutons,
                              Qt::NoModifier);
        QApplication::sendEvent(fenetre.windowHandle(), &evenement);
        return evenement.isAccepted();
    }
    void Appuie(QPoint local)
    {
        Envoie(QEvent::MouseButtonPress, local, fenetre.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton);
    }
    void Relache(QPoint local, QPoint globale)
    {
        Envoie(QEvent::MouseButtonRelease, local, globale, Qt::LeftButton, Qt::NoButton);
    }
    void Survole(QPoint local)
    {
        Envoie(QEvent::MouseMove, local, fenetre.mapToGlobal(local), Qt::NoButton, Qt::NoButton);
    }
};

// The eight edges and corners of a window of that size: a point of each, its
// zone, the edges a press there resizes and the cursor shown over it.
struct Bord {
    QPoint point;
    int zone;
    Qt::Edges bords;
    Qt::CursorShape forme;
};

QList<Bord> BordsFenetre(int l, int h)
{
    using namespace ZonesCadreFenetre;
    return {
        {QPoint(2, 200), kGauche, Qt::LeftEdge, Qt::SizeHorCursor},
        {QPoint(l - 2, 200), kDroite, Qt::RightEdge, Qt::SizeHorCursor},
        {QPoint(400, 1), kHaut, Qt::TopEdge, Qt::SizeVerCursor},
        {QPoint(400, h - 1), kBas, Qt::BottomEdge, Qt::SizeVerCursor},
        {QPoint(1, 1), kHautGauche, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
        {QPoint(l - 1, 1), kHautDroite, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
        {QPoint(3, h - 3), kBasGauche, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
        {QPoint(l - 3, h - 3), kBasDroite, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
    };
}

TEST(CadreFenetreModule, ZonesDeLaFenetre)
{
    FenetreCadre f;
    EXPECT_EQ(f.fenetre.DonneModeCadre(), FenModuleQt::kCadrePropre);
    EXPECT_TRUE(f.fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    int const l = f.fenetre.width();
    int const h = f.fenetre.height();
    for (Bord const &b : BordsFenetre(l, h))
        EXPECT_EQ(f.fenetre.DonneZoneCadre(b.point), b.zone) << b.point.x() << "," << b.point.y();
    struct Cas {
        QPoint point;
        int zone;
    } const kCas[] = {
        {f.DansBandeau(f.etiquette), ZonesCadreFenetre::kTitre},
        {f.DansBandeau(f.etiquetteClient), ZonesCadreFenetre::kClient},
        {f.DansBandeau(f.bouton), ZonesCadreFenetre::kClient},
        {f.DansBandeau(f.bandeau) + QPoint(300, 0), ZonesCadreFenetre::kTitre},
        {f.DansBandeau(f.barre->DonneBoutonMaximiser()), ZonesCadreFenetre::kBoutonMax},
        {QPoint(400, 300), ZonesCadreFenetre::kClient},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(f.fenetre.DonneZoneCadre(c.point), c.zone) << c.point.x() << "," << c.point.y();
    // Equal minimum and maximum widths: no side edge and no corner.
    f.fenetre.setFixedWidth(l);
    EXPECT_EQ(f.fenetre.DonneZoneCadre(QPoint(2, 200)), ZonesCadreFenetre::kClient);
    EXPECT_EQ(f.fenetre.DonneZoneCadre(QPoint(1, 1)), ZonesCadreFenetre::kHaut);
}

TEST(CadreFenetreModule, AppuisDemandentAuSystemeDeRedimensionnerOuDeplacer)
{
    FenetreCadre f;
    PoigneeEnregistreuse poignee;
    int const l = f.fenetre.width();
    int const h = f.fenetre.height();
    QList<Qt::Edges> attendus;
    for (Bord const &b : BordsFenetre(l, h)) {
        f.Appuie(b.point);
        f.Relache(b.point, f.fenetre.mapToGlobal(b.point));
        attendus << b.bords;
    }
    EXPECT_EQ(poignee.redimensionnements, attendus);
    EXPECT_EQ(poignee.deplacements, 0);
    // Title area outside the strip moves; a button or the client area nothing.
    f.Appuie(f.DansBandeau(f.etiquette));
    EXPECT_EQ(poignee.deplacements, 1);
    f.Relache(f.DansBandeau(f.etiquette), QPoint());
    // The button still takes its click through the native window.
    QSignalSpy clics(f.bouton, &QPushButton::clicked);
    QPoint const bouton = f.DansBandeau(f.bouton);
    f.Appuie(bouton);
    f.Relache(bouton, f.fenetre.mapToGlobal(bouton));
    EXPECT_EQ(clics.count(), 1);
    for (QPoint const point : {QPoint(400, 300), f.DansBandeau(f.etiquetteClient)}) {
        f.Appuie(point);
        f.Relache(point, f.fenetre.mapToGlobal(point));
    }
    EXPECT_EQ(poignee.deplacements, 1);
    EXPECT_EQ(poignee.redimensionnements.size(), attendus.size());
}

TEST(CadreFenetreModule, DoubleClicSurLeTitreMaximiseEtRetablit)
{
    FenetreCadre f;
    PoigneeEnregistreuse poignee;
    QPoint const titre = f.DansBandeau(f.etiquette);
    auto double_clic = [&] {
        f.Envoie(QEvent::MouseButtonDblClick, titre, f.fenetre.mapToGlobal(titre), Qt::LeftButton, Qt::LeftButton);
    };
    double_clic();
    QV_ATTENDS_VRAI(f.fenetre.isMaximized());
    // Maximised, the edges no longer resize.
    EXPECT_EQ(f.fenetre.DonneZoneCadre(QPoint(2, 200)), ZonesCadreFenetre::kClient);
    double_clic();
    QV_ATTENDS_VRAI(!f.fenetre.isMaximized());
    // On the client label, nothing.
    QPoint const client = f.DansBandeau(f.etiquetteClient);
    f.Envoie(QEvent::MouseButtonDblClick, client, f.fenetre.mapToGlobal(client), Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(f.fenetre.isMaximized());
}

TEST(CadreFenetreModule, SansSystemeLaFenetreSuitLaSouris)
{
    FenetreCadre f;
    PoigneeEnregistreuse poignee;
    poignee.accepte = false;
    f.fenetre.setMinimumSize(300, 200);

    // The left edge dragged 50 pixels to the left, then far to the right: the
    // right edge stays, the width never goes below the minimum.
    QRect const avant = f.fenetre.geometry();
    QPoint const bord(2, 200);
    QPoint const depart = f.fenetre.mapToGlobal(bord);
    f.Appuie(bord);
    ASSERT_EQ(poignee.redimensionnements.size(), 1);
    f.Envoie(QEvent::MouseMove, bord, depart + QPoint(-50, 0), Qt::NoButton, Qt::LeftButton);
    ATTENDS_EGAL(f.fenetre.geometry(), avant.adjusted(-50, 0, 0, 0));
    f.Envoie(QEvent::MouseMove, bord, depart + QPoint(5000, 0), Qt::NoButton, Qt::LeftButton);
    ATTENDS_EGAL(f.fenetre.width(), 300);
    EXPECT_EQ(f.fenetre.geometry().right(), avant.right());
    f.Relache(bord, depart + QPoint(5000, 0));
    // After the release the mouse moves nothing.
    QRect const relache = f.fenetre.geometry();
    f.Envoie(QEvent::MouseMove, bord, depart, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.fenetre.geometry(), relache);

    // The bottom-right corner.
    f.fenetre.setGeometry(avant);
    ATTENDS_EGAL(f.fenetre.geometry(), avant);
    QPoint const coin(avant.width() - 2, avant.height() - 2);
    QPoint const departCoin = f.fenetre.mapToGlobal(coin);
    f.Appuie(coin);
    f.Envoie(QEvent::MouseMove, coin, departCoin + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    ATTENDS_EGAL(f.fenetre.geometry(), avant.adjusted(0, 0, 30, 40));
    f.Relache(coin, departCoin + QPoint(30, 40));

    // A move from title area.
    f.fenetre.setGeometry(avant);
    ATTENDS_EGAL(f.fenetre.geometry(), avant);
    QPoint const titre = f.DansBandeau(f.etiquette);
    QPoint const departTitre = f.fenetre.mapToGlobal(titre);
    f.Appuie(titre);
    EXPECT_EQ(poignee.deplacements, 1);
    f.Envoie(QEvent::MouseMove, titre, departTitre + QPoint(25, 15), Qt::NoButton, Qt::LeftButton);
    ATTENDS_EGAL(f.fenetre.pos(), avant.topLeft() + QPoint(25, 15));
    EXPECT_EQ(f.fenetre.size(), avant.size());
    f.Relache(titre, departTitre + QPoint(25, 15));

    // A move the strip hands over from its empty part.
    f.fenetre.setGeometry(avant);
    ATTENDS_EGAL(f.fenetre.geometry(), avant);
    QPoint const vide = f.barre->mapTo(&f.fenetre, QPoint(f.barre->DonneBoutonMinimiser()->x() - 60, 15));
    QPoint const departVide = f.fenetre.mapToGlobal(vide);
    f.Appuie(vide);
    f.Envoie(QEvent::MouseMove, vide + QPoint(30, 0), departVide + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(poignee.deplacements, 2);
    f.Envoie(QEvent::MouseMove, vide + QPoint(30, 0), departVide + QPoint(40, 10), Qt::NoButton, Qt::LeftButton);
    ATTENDS_EGAL(f.fenetre.pos(), avant.topLeft() + QPoint(40, 10));
    f.Relache(vide, departVide + QPoint(40, 10));
}

TEST(CadreFenetreModule, CurseursDesBords)
{
    FenetreCadre f;
    int const l = f.fenetre.width();
    int const h = f.fenetre.height();
    for (Bord const &b : BordsFenetre(l, h)) {
        f.Survole(b.point);
        EXPECT_EQ(f.fenetre.windowHandle()->cursor().shape(), b.forme) << b.point.x() << "," << b.point.y();
    }
    f.Survole(QPoint(400, 300));
    EXPECT_EQ(f.fenetre.windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

TEST(CadreFenetreModule, CadreDuSystemeSousLeContournementEtHorsDuBureau)
{
    {
        // Offscreen, not forced: the system's frame.
        CadreForce force(std::nullopt);
        EXPECT_EQ(FenModuleQt::DonneModeCadreParDefaut(), FenModuleQt::kCadreSysteme);
    }
    IdentificationFichiers::MetsFenetresMinimales(true);
    {
        FenetreCadre f(true);
        PoigneeEnregistreuse poignee;
        EXPECT_EQ(f.fenetre.DonneModeCadre(), FenModuleQt::kCadreSysteme);
        EXPECT_FALSE(f.fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(f.barre->DonneBoutonFermer()->isVisible());
        f.Appuie(QPoint(2, 200));
        f.Appuie(f.DansBandeau(f.etiquette));
        EXPECT_TRUE(poignee.redimensionnements.isEmpty());
        EXPECT_EQ(poignee.deplacements, 0);
    }
    IdentificationFichiers::MetsFenetresMinimales(false);
}

// On a real X server with no window manager, the platform takes no resize:
// a drag on the left edge resizes the frameless window through the fallback.
TEST(CadreFenetreModuleX11, BordGaucheTireSansGestionnaireDeFenetres)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the xcb platform (run under xvfb-run)";
    FenetreCadre f(std::nullopt);
    ASSERT_EQ(f.fenetre.DonneModeCadre(), FenModuleQt::kCadrePropre);
    QRect const avant = f.fenetre.geometry();
    QPoint const bord(2, 200);
    QPoint const depart = f.fenetre.mapToGlobal(bord);
    f.Appuie(bord);
    f.Envoie(QEvent::MouseMove, bord, depart + QPoint(-60, 0), Qt::NoButton, Qt::LeftButton);
    f.Relache(bord, depart + QPoint(-60, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.fenetre.width() == avant.width() + 60; }, 5000))
        << f.fenetre.width();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.fenetre.windowHandle()->geometry().width() == avant.width() + 60; }, 5000));
    EXPECT_EQ(f.fenetre.geometry().right(), avant.right());
}

} // namespace
