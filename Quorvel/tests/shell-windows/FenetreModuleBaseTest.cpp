// What every module window shares: its geometry kept in the per-user
// preferences, the zoom, windows, language, update and favourites actions of
// its menus, the tooltips with interpreted markup, and its leaving the
// application object's list when it is destroyed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "Quorvel/application-core/CrochetsFavoris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/shell-windows/FenetreEssaiMenus.h"
#include "Quorvel/tests/shell-windows/SoutienMenus.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

using namespace soutien_menus;

namespace {

// A window keeping its geometry under "essais_fenetre/<nom>/…", with the
// dictionaries window's defaults; the position keys are its own.
class FenetreGeometrie : public FenModuleQt {
public:
    // The trailing slash belongs to the prefix, so a key is made by plain appending: "premier" and
    // "W" give "essais_fenetre/premier/W". Each test window takes its own name, because windows
    // sharing one would read each other's saved values.
    explicit FenetreGeometrie(QString nom) : prefixe(QStringLiteral("essais_fenetre/%1/").arg(nom)) {}

    // With nothing saved this returns (-1, 0), the same point the first-start test passes to the
    // low-resolution check.
    QPoint DonnePositionSauvegardee() override
    {
        PrefsQt *prefs = PrefsQt::Instance();
        return QPoint(prefs->DonneValeur(0, UniChaine(prefixe + QStringLiteral("X")), -1).toInt(),
                      prefs->DonneValeur(0, UniChaine(prefixe + QStringLiteral("Y")), 0).toInt());
    }
    // The base class asks here for the default sizes, the default zoom and the key names, then
    // does the reading and writing itself. Only the low-resolution flag changes the answer;
    // pourRetablir is just recorded.
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool basseResolution) override
    {
        // Both flags print as 0 or 1, so a restore on a normal screen leaves "1 0" and a save
        // leaves "0 0".
        demandes << QStringLiteral("%1 %2").arg(pourRetablir).arg(basseResolution);
        GeometrieFenetre g;
        g.largeur = basseResolution ? 1000 : 1082;
        g.hauteur = basseResolution ? 710 : 788;
        g.zoom = 33;
        g.cleHauteur = prefixe + QStringLiteral("H");
        g.cleLargeur = prefixe + QStringLiteral("W");
        g.cleZoom = prefixe + QStringLiteral("Z");
        g.cleMaximisee = prefixe + QStringLiteral("max");
        return g;
    }
    // Writes the two position keys alone. Size, zoom and maximised state reach the preferences
    // through the keys handed out by DonneClesGeometrie.
    void SauvegardePosition(QPoint position) override
    {
        Ecris(QStringLiteral("X"), position.x());
        Ecris(QStringLiteral("Y"), position.y());
    }

    void Ecris(QString const &cle, QVariant const &valeur)
    {
        PrefsQt::Instance()->MetsValeur(0, UniChaine(prefixe + cle), valeur);
    }
    // The default is an invalid QVariant, so a key never written reads as 0 through toInt() and as
    // false through toBool().
    QVariant Lis(QString const &cle) { return PrefsQt::Instance()->DonneValeur(0, UniChaine(prefixe + cle), {}); }

    QString prefixe;
    // One entry per call of DonneClesGeometrie, in order, so a test can check both how often the
    // window asked and with which flags.
    QStringList demandes;
};

// The area left free by panels and docks. Its origin need not be (0, 0), which is why the expected
// positions below start from its x() and y().
QRect Disponible()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(GeometrieFenetreModule, PremierDemarrageCentreUnPeuPlusHautJamaisAuDessusDeLEcran)
{
    FenetreGeometrie fenetre(QStringLiteral("premier"));
    QSignalSpy retablissements(&fenetre, &FenModuleQt::SignalRetablissementDeFenetre);
    fenetre.RetablisFenetre(false);
    bool const basse = RoutinesFenetre::EcranEstEnBasseResolution(QPoint(-1, 0));
    // Comparing the whole list also proves that one restore asks for the keys exactly once.
    EXPECT_EQ(fenetre.demandes, QStringList{QStringLiteral("1 %1").arg(basse)});
    // With no saved position the screen is the one under the mouse cursor, and the default size is
    // fitted to that screen.
    QSize const attendue = RoutinesFenetre::DonneTailleOptimaleFenetrePourEcran(
        QCursor::pos(), basse ? QSize(1000, 710) : QSize(1082, 788));
    EXPECT_EQ(fenetre.size(), attendue);
    QRect const ecran = Disponible();
    // Centred across, lifted by 30 pixels.
    EXPECT_LE(std::abs(fenetre.x() - (ecran.x() + (ecran.width() - attendue.width()) / 2)), 1);
    int const centre = ecran.y() + (ecran.height() - attendue.height()) / 2;
    // On a free area 1080 high starting at 0, a window 788 high is centred at 146 and lifted to
    // 116. The one pixel of tolerance absorbs the rounding of the halved difference.
    EXPECT_LE(std::abs(fenetre.y() - std::max(ecran.y(), centre - 30)), 1);
    EXPECT_EQ(retablissements.count(), 1);

    // A saved size nearly the screen's: centred, the lift would take it above
    // the screen's top, which holds.
    FenetreGeometrie haute(QStringLiteral("haute"));
    haute.Ecris(QStringLiteral("W"), 300);
    // A height 20 less than the screen's leaves a margin of 10 above; lifting by 30 would give 20
    // pixels above the top, so the position has to stop at the screen's own y.
    haute.Ecris(QStringLiteral("H"), ecran.height() - 20);
    haute.RetablisFenetre(false);
    EXPECT_EQ(haute.y(), ecran.y());
    EXPECT_EQ(haute.height(), ecran.height() - 20);
}

TEST(GeometrieFenetreModule, ValeursSauvegardeesEtValeursAbimees)
{
    QRect const ecran = Disponible();
    // A single bad dimension discards both: "texte" has a valid height of 300, yet the default
    // size is expected. A zoom that is not a number, or outside the range as -1 and 500 are, falls
    // back to 33 rather than to the nearest bound. The text "peut-être" must count as false,
    // although QVariant::toBool() alone would make it true.
    struct Cas {
        char const *nom;
        QVariant x, y, largeur, hauteur, zoom, maximisee;
        QSize taille; // empty: the default size
        int zoomAttendu;
        bool maximiseeAttendue;
    } const kCas[] = {
        {"valeurs", 30, 40, 400, 300, 70, false, QSize(400, 300), 70, false},
        {"texte", 30, 40, QStringLiteral("large"), 300, QStringLiteral("z"), QStringLiteral("peut-être"), QSize(), 33,
         false},
        {"negatives", 30, 40, -5, -300, -1, 1, QSize(), 33, true},
        {"enormes", 30, 40, 1000000000, 300, 500, QStringLiteral("true"), QSize(), 33, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        FenetreGeometrie fenetre(QString::fromLatin1(c.nom));
        auto *glissoir = new DGlissoirZoom(&fenetre);
        // The slider is attached before the restore, since the restored zoom is then read back
        // from it.
        fenetre.MetsGlissoirZoom(glissoir);
        fenetre.Ecris(QStringLiteral("X"), c.x);
        fenetre.Ecris(QStringLiteral("Y"), c.y);
        fenetre.Ecris(QStringLiteral("W"), c.largeur);
        fenetre.Ecris(QStringLiteral("H"), c.hauteur);
        fenetre.Ecris(QStringLiteral("Z"), c.zoom);
        fenetre.Ecris(QStringLiteral("max"), c.maximisee);
        fenetre.RetablisFenetre(false);
        bool const basse = RoutinesFenetre::EcranEstEnBasseResolution(QPoint(30, 40));
        // Here a position is saved, so the default size is fitted to the screen holding (30, 40)
        // and not to the one under the cursor.
        QSize const taille = c.taille.isEmpty() ? RoutinesFenetre::DonneTailleOptimaleFenetrePourEcran(
                                                      QPoint(30, 40), basse ? QSize(1000, 710) : QSize(1082, 788))
                                                : c.taille;
        EXPECT_EQ(fenetre.size(), taille);
        // Only the top-left corner is checked in these cases; the off-screen case below checks the
        // whole rectangle.
        EXPECT_TRUE(ecran.contains(fenetre.pos())) << fenetre.x() << "," << fenetre.y();
        EXPECT_EQ(glissoir->DonneValeurGlissoir(), c.zoomAttendu);
        // The window is never shown, so this reads the state it will open in.
        EXPECT_EQ(fenetre.windowState().testFlag(Qt::WindowMaximized), c.maximiseeAttendue);
    }

    // A position off every screen comes back into the screen.
    FenetreGeometrie loin(QStringLiteral("loin"));
    // The two coordinates overshoot in opposite directions, one past the right edge and one above
    // the top, so both sides of the correction are exercised.
    loin.Ecris(QStringLiteral("X"), 50000);
    loin.Ecris(QStringLiteral("Y"), -40000);
    loin.Ecris(QStringLiteral("W"), 300);
    loin.Ecris(QStringLiteral("H"), 200);
    loin.RetablisFenetre(false);
    EXPECT_TRUE(ecran.contains(QRect(loin.pos(), QSize(300, 200)))) << loin.x() << "," << loin.y();
}

// Restoring is guarded by a flag that closing clears and hiding does not. The width in the
// preferences serves as the probe: 320 at first, then 500, which shows up only if the preferences
// are read again.
TEST(GeometrieFenetreModule, RetablieUneFoisJusquALaFermeture)
{
    FenetreGeometrie fenetre(QStringLiteral("unefois"));
    QSignalSpy retablissements(&fenetre, &FenModuleQt::SignalRetablissementDeFenetre);
    fenetre.Ecris(QStringLiteral("X"), 20);
    fenetre.Ecris(QStringLiteral("Y"), 30);
    fenetre.Ecris(QStringLiteral("W"), 320);
    fenetre.Ecris(QStringLiteral("H"), 240);
    fenetre.RetablisFenetre(false);
    EXPECT_TRUE(fenetre.EstRetablie());
    fenetre.show();
    fenetre.Ecris(QStringLiteral("W"), 500);
    // Shown again without being closed: nothing is read again.
    fenetre.hide();
    fenetre.RetablisFenetre(false);
    EXPECT_EQ(fenetre.width(), 320);
    // The signal follows real restores only, so the call that was ignored must not have emitted
    // it.
    EXPECT_EQ(retablissements.count(), 1);
    fenetre.show();
    fenetre.close();
    EXPECT_FALSE(fenetre.EstRetablie());
    fenetre.RetablisFenetre(false);
    // Closing has cleared the flag, so this restore picks up the 500 written while the window was
    // open.
    EXPECT_EQ(fenetre.width(), 500);
    EXPECT_EQ(retablissements.count(), 2);
}

TEST(GeometrieFenetreModule, SauvegardeMaximiseeGardeLaTailleNormale)
{
    FenetreGeometrie fenetre(QStringLiteral("sauvegarde"));
    auto *glissoir = new DGlissoirZoom(&fenetre);
    fenetre.MetsGlissoirZoom(glissoir);
    QSignalSpy sauvegardes(&fenetre, &FenModuleQt::SignalSauvegardeDeFenetre);
    fenetre.setGeometry(25, 35, 410, 310);
    glissoir->PrendsValeurGlissoir(60);
    fenetre.SauvegardeFenetre();
    // When saving, the window asks for the plain keys: neither for a restore nor for the
    // low-resolution variant.
    EXPECT_EQ(fenetre.demandes.last(), QStringLiteral("0 0"));
    EXPECT_EQ(fenetre.Lis(QStringLiteral("W")).toInt(), 410);
    EXPECT_EQ(fenetre.Lis(QStringLiteral("H")).toInt(), 310);
    EXPECT_EQ(fenetre.Lis(QStringLiteral("Z")).toInt(), 60);
    EXPECT_FALSE(fenetre.Lis(QStringLiteral("max")).toBool());
    EXPECT_EQ(fenetre.Lis(QStringLiteral("X")).toInt(), fenetre.x());

    fenetre.showMaximized();
    // The window system may apply the maximised state later, so the test waits for it before
    // saving.
    QV_ATTENDS_VRAI(fenetre.isMaximized());
    fenetre.SauvegardeFenetre();
    EXPECT_TRUE(fenetre.Lis(QStringLiteral("max")).toBool());
    // The size kept is the one from before maximising, 410 by 310, so that leaving the maximised
    // state in a later session returns to a usable size.
    EXPECT_EQ(fenetre.Lis(QStringLiteral("W")).toInt(), 410);
    EXPECT_EQ(fenetre.Lis(QStringLiteral("H")).toInt(), 310);
    // The position, unlike the size, is the window's present one even when maximised.
    EXPECT_EQ(fenetre.Lis(QStringLiteral("X")).toInt(), fenetre.x());
    EXPECT_EQ(sauvegardes.count(), 2);
}

// A window with its strip and the menus of a dictionaries window.
struct FenetreMenus {
    // Declared before the window, so it is built first and destroyed last, and the window and its
    // bar never outlive the context they were given.
    ContexteMenus contexte;
    FenetreEssaiMenus fenetre{2};
    // Held without ownership, like the menus below: the widget tree under the window deletes the
    // bar.
    DMenuOuvrageMinimale *barre = nullptr;
    DMenuAvecOuvrages *menus = nullptr;

    // The order matters: the bar is attached to the window first, and the menus are then created
    // in the bar's own menu bar. The tests look up their actions by number among those created
    // here.
    explicit FenetreMenus(uint32_t langues = kDeuxLangues) : contexte(langues, false)
    {
        auto *centre = new QWidget(&fenetre);
        auto *colonne = new QVBoxLayout(centre);
        barre = new DMenuOuvrageMinimale(contexte.contexte.get(), &fenetre, false);
        fenetre.MetsBarreTitre(barre);
        colonne->addWidget(barre);
        fenetre.setCentralWidget(centre);
        menus = barre->DonneMenuBar();
        for (int type : {1, 4, 5, 100, 101, 0})
            menus->CreeMenuFenetre(type, &fenetre, 0);
    }
    // A missing action is reported as a failure and then read as disabled, so a test expecting
    // "disabled" cannot pass merely because the action does not exist.
    bool Active(int identifiant) const
    {
        QAction *action = menus->DonneAction(identifiant);
        EXPECT_NE(action, nullptr) << identifiant;
        return action && action->isEnabled();
    }
    // Reads the action's own visibility, which holds without the menu ever being opened.
    bool Visible(int identifiant) const
    {
        QAction *action = menus->DonneAction(identifiant);
        EXPECT_NE(action, nullptr) << identifiant;
        return action && action->isVisible();
    }
};

// Follows actions 200, 201 and 202 as the slider moves. 201 raises the value and is disabled at
// 100, 202 lowers it and is disabled at 0, and 200 returns to the default and is disabled when
// already there.
TEST(MenusFenetreModule, ActionsDeZoomSuiventLeGlissoir)
{
    {
        // With no slider attached there is nothing to act on, so all three stay disabled even
        // after the menus are connected. The inner block destroys this window before the next one
        // is built.
        FenetreMenus sans;
        sans.fenetre.ConnecteMenus();
        EXPECT_FALSE(sans.Active(200));
        EXPECT_FALSE(sans.Active(201));
        EXPECT_FALSE(sans.Active(202));
    }
    FenetreMenus f;
    auto *glissoir = new DGlissoirZoom(&f.fenetre);
    // The slider has to be known to the window before ConnecteMenus for the actions to follow it.
    f.fenetre.MetsGlissoirZoom(glissoir);
    f.fenetre.ConnecteMenus();
    glissoir->PrendsValeurGlissoir(glissoir->DonnePositionGlissoirParDefaut());
    EXPECT_FALSE(f.Active(200));
    EXPECT_TRUE(f.Active(201));
    EXPECT_TRUE(f.Active(202));
    int const avant = glissoir->DonneValeurGlissoir();
    f.menus->DonneAction(201)->trigger();
    EXPECT_GT(glissoir->DonneValeurGlissoir(), avant);
    EXPECT_TRUE(f.Active(200));
    f.menus->DonneAction(200)->trigger();
    // Coming back to exactly the earlier value shows that 200 restores the default instead of
    // undoing one step by chance.
    EXPECT_EQ(glissoir->DonneValeurGlissoir(), avant);
    f.menus->DonneAction(202)->trigger();
    EXPECT_LT(glissoir->DonneValeurGlissoir(), avant);
    glissoir->PrendsValeurGlissoir(100);
    EXPECT_FALSE(f.Active(201));
    EXPECT_TRUE(f.Active(202));
    glissoir->PrendsValeurGlissoir(0);
    EXPECT_TRUE(f.Active(201));
    EXPECT_FALSE(f.Active(202));
    glissoir->setEnabled(false);
    // Disabling the slider leaves its value unchanged, so the test asks for the refresh
    // explicitly.
    f.fenetre.PriseRafraichisTesMenus();
    EXPECT_FALSE(f.Active(200));
    EXPECT_FALSE(f.Active(201));
    EXPECT_FALSE(f.Active(202));
    // The bar's actions reach the window's handler.
    emit f.menus->SignalAction(403);
    EXPECT_TRUE(f.fenetre.recus.contains(QStringLiteral("action(403)")));
}

TEST(MenusFenetreModule, MenuDesFenetresOuvertes)
{
    FenetreMenus f;
    f.fenetre.setWindowTitle(QStringLiteral("Dictionnaires"));
    f.fenetre.show();
    FenetreEssaiMenus guides(3);
    guides.setWindowTitle(QStringLiteral("Guides"));
    guides.show();
    // Never shown, so it must be left out of the menu although it is a live top-level module
    // window.
    auto cachee = std::make_unique<FenetreEssaiMenus>(5);
    cachee->setWindowTitle(QStringLiteral("Cachée"));
    // Held by pointer so that it can be destroyed in the middle of the test while its menu entry
    // remains.
    auto autre = std::make_unique<FenetreEssaiMenus>(8);
    autre->setWindowTitle(QStringLiteral("Favoris"));
    autre->show();

    DMenu *menu = f.menus->DonneMenu(100);
    ASSERT_NE(menu, nullptr);
    // Entries present before the windows are listed; the comparison below skips this many.
    int const avant = menu->actions().size();
    QStringList attendus;
    // The expected titles are taken in Qt's own order of top-level widgets, so the comparison
    // checks order as well as content. The cast leaves out widgets that are not module windows,
    // such as menus.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FenModuleQt *>(widget) && widget->isVisible())
            attendus << widget->windowTitle();
    }
    // Also catches a visible module window left behind by another test, which would distort the
    // lists.
    EXPECT_EQ(attendus.size(), 3);
    for (int tour = 0; tour < 2; ++tour) {
        f.fenetre.PriseAjusteMenuFenetres();
        QStringList titres;
        for (QAction *action : menu->actions().mid(avant))
            titres << action->text();
        EXPECT_EQ(titres, attendus); // built again, never twice
        EXPECT_EQ(f.fenetre.DonneActionsFenetres().size(), 3);
    }
    // An entry brings its window forward, out of the minimised state.
    autre->showMinimized();
    QAction *entree = nullptr;
    for (QAction *action : f.fenetre.DonneActionsFenetres()) {
        if (action->text() == QStringLiteral("Favoris"))
            entree = action;
    }
    ASSERT_NE(entree, nullptr);
    entree->trigger();
    EXPECT_FALSE(autre->isMinimized());
    EXPECT_TRUE(autre->isVisible());
    // The entry of a window destroyed since does nothing.
    autre.reset();
    // The menu has not been rebuilt since, so this entry still stands for the destroyed window.
    // Getting through the call is itself the check.
    entree->trigger();
}

TEST(MenusFenetreModule, MenuDesLanguesSelonLesLanguesActives)
{
    for (auto [langues, visible] : {std::pair{kDeuxLangues, true}, std::pair{kFrancais, false}}) {
        ContexteMenus contexte(langues, false);
        // A plain FenModuleQt is used because FenetreEssaiMenus replaces
        // PriseDesactiveActionsAuBesoin with a recorder, which would leave the visibility
        // untouched.
        FenModuleQt fenetre(contexte.contexte.get());
        auto *barre = new DMenuOuvrageMinimale(contexte.contexte.get(), &fenetre, false);
        fenetre.MetsBarreTitre(barre);
        barre->DonneMenuBar()->CreeMenuFenetre(100, &fenetre, 0);
        DMenu *langue = barre->DonneMenuBar()->DonneMenu(11);
        ASSERT_NE(langue, nullptr);
        fenetre.PriseDesactiveActionsAuBesoin();
        EXPECT_EQ(langue->menuAction()->isVisible(), visible) << langues;
    }
}

TEST(MenusFenetreModule, ActionsDeMiseAJourSelonLIniReseau)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("ReseauQuorvel.ini"));
    // The menu value decides when it is 0 or 2 (hidden) or 1 or 3 (shown). Absent or unrecognised,
    // as with 7 or "x", it leaves the choice to the deployment key: the actions are hidden if that
    // key is present and shown if not.
    struct Cas {
        QVariant menu;   // "ConfigGenerale/MenuMiseAJour"; invalid: absent
        bool deploiement; // "GestionnaireReseau/DeploiementParGesRes" present
        bool visibles;
    } const kCas[] = {
        {QVariant(), false, true}, {QVariant(), true, false}, {0, false, false}, {1, true, true},
        {2, false, false},         {3, true, true},           {7, false, true},  {QStringLiteral("x"), true, false},
    };
    FenetreMenus f;
    ASSERT_NE(f.menus->DonneAction(309), nullptr);
    for (Cas const &c : kCas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.menu.toString()).arg(c.deploiement).toStdString());
        // Each case starts from an empty file, otherwise a key written by the previous case would
        // still count as present.
        QFile::remove(fichier);
        {
            // The block ends the QSettings object, which writes the file to disk before the
            // singleton reads it.
            QSettings ini(fichier, QSettings::IniFormat);
            ini.setValue(QStringLiteral("GestionnaireReseau/typReseauIni"), 1);
            if (c.menu.isValid())
                ini.setValue(QStringLiteral("ConfigGenerale/MenuMiseAJour"), c.menu);
            if (c.deploiement)
                ini.setValue(QStringLiteral("GestionnaireReseau/DeploiementParGesRes"), 1);
        }
        // Both levels of memory have to be renewed in this order: the old singleton is released,
        // the new one reads this case's file, and only then does the window class drop what it had
        // kept.
        ReseauIni::LibereSingleton();
        ASSERT_NE(ReseauIniQuorvel::Instance(false, UniChaine(fichier)), nullptr);
        FenModuleQt::RelisReseauIni();
        // The qualified name bypasses the recorder of FenetreEssaiMenus and runs the real method.
        f.fenetre.FenModuleQt::PriseDesactiveActionsAuBesoin();
        EXPECT_EQ(f.Visible(309), c.visibles);
        EXPECT_EQ(f.Visible(310), c.visibles);
        // Read once per run: a change of the file is seen only when asked.
        QSettings(fichier, QSettings::IniFormat).setValue(QStringLiteral("ConfigGenerale/MenuMiseAJour"),
                                                           c.visibles ? 0 : 1);
        // The file now holds the opposite choice, 0 where the actions were shown and 1 where they
        // were hidden, so an unwanted second reading would flip the result.
        f.fenetre.FenModuleQt::PriseDesactiveActionsAuBesoin();
        EXPECT_EQ(f.Visible(309), c.visibles);
    }
    // Leaves no singleton or remembered answer drawn from the temporary file for the tests that
    // follow.
    ReseauIni::LibereSingleton();
    FenModuleQt::RelisReseauIni();
}

// A window showing a chosen favourite in French.
class FenetreFavori : public FenetreEssaiMenus {
public:
    FenetreFavori() : FenetreEssaiMenus(2) {}
    UniChaine DonneFavoriCourant() const override { return courant; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    // Set by the test before each update; an empty value stands for no current favourite.
    UniChaine courant;
};

TEST(MenusFenetreModule, ActionsDesFavorisSelonLesCrochets)
{
    ContexteMenus contexte(kDeuxLangues, false);
    FenetreFavori fenetre;
    auto *barre = new DMenuOuvrageMinimale(contexte.contexte.get(), &fenetre, false);
    fenetre.MetsBarreTitre(barre);
    DMenuAvecOuvrages *menus = barre->DonneMenuBar();
    menus->CreeMenuFenetre(5, &fenetre, 0);
    // These assertions come before the hooks are installed, so stopping here cannot leave hooks
    // behind that refer to dead local variables.
    for (int id : {442, 444, 454, 455})
        ASSERT_NE(menus->DonneAction(id), nullptr) << id;

    // The hooks capture these variables by reference, so changing them between cases is enough and
    // the hooks are installed only once.
    bool favori = false;
    bool plusieurs = false;
    bool tri = false;
    QStringList listes;
    QList<int> langues;
    CrochetsFavoris crochets;
    crochets.estFavori = [&](UniChaine const &, int langue) {
        // Keeps the language of each query, to check at the end that the window passes its own.
        langues << langue;
        return favori;
    };
    crochets.dansPlusieursListes = [&](UniChaine const &, int) { return plusieurs; };
    crochets.listesDeLangue = [&](int) { return listes; };
    crochets.triAlphabetique = [&] { return tri; };
    Favoris::InstalleCrochets(crochets);

    // Looked up through the same translation as the menus, so the comparisons hold whatever the
    // interface language.
    QString const ajouter = TraduisPourApplication("Ajouter aux favoris");
    QString const ajouterListe = TraduisPourApplication("Ajouter à la liste...");
    QString const retirer = TraduisPourApplication("Retirer de la liste");
    QString const retirerTout = TraduisPourApplication("Retirer de toutes les listes");
    // At most one of the two actions is shown. Without a current word both are hidden; a word that
    // is not a favourite shows the adding action, whose text depends on whether the language has
    // lists; a favourite shows the removing action, whose text depends on its being in several
    // lists.
    struct Cas {
        char const *nom;
        char const *courant;
        bool favori, plusieurs, avecListes, tri;
        bool ajout, retrait;
        QString texte; // of the one shown
    } const kCas[] = {
        {"aucun", "", false, false, false, false, false, false, QString()},
        {"nouveau", "maison", false, false, false, false, true, false, ajouter},
        {"liste", "maison", false, false, true, true, true, false, ajouterListe},
        {"favori", "maison", true, false, true, false, false, true, retirer},
        {"plusieurs", "maison", true, true, true, true, false, true, retirerTout},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        fenetre.courant = UniChaine(QString::fromUtf8(c.courant));
        favori = c.favori;
        plusieurs = c.plusieurs;
        listes = c.avecListes ? QStringList{QStringLiteral("Mots")} : QStringList();
        tri = c.tri;
        // Called on the base class by name, since the override in FenetreEssaiMenus only records
        // the call.
        fenetre.FenModuleQt::PriseMetsAJourActionsFavoris();
        QAction *ajout = menus->DonneAction(442);
        QAction *retrait = menus->DonneAction(444);
        EXPECT_EQ(ajout->isVisible(), c.ajout);
        EXPECT_EQ(ajout->isEnabled(), c.ajout);
        EXPECT_EQ(retrait->isVisible(), c.retrait);
        EXPECT_EQ(retrait->isEnabled(), c.retrait);
        if (c.ajout) {
            EXPECT_EQ(ajout->text(), c.texte);
        }
        if (c.retrait) {
            EXPECT_EQ(retrait->text(), c.texte);
        }
        // Actions 455 and 454 exclude each other and follow the sort hook alone, even when there
        // is no current word.
        EXPECT_EQ(menus->DonneAction(455)->isVisible(), c.tri);
        EXPECT_EQ(menus->DonneAction(454)->isVisible(), !c.tri);
    }
    // The size test keeps the check from passing on an empty list, where no query would have been
    // made.
    EXPECT_TRUE(langues.size() > 0 && langues.count(int(eLangue::Francais)) == langues.size());
    // If two texts were equal, the text checks above could not tell their cases apart.
    EXPECT_NE(ajouter, ajouterListe);
    EXPECT_NE(retirer, retirerTout);
    // The installed hooks refer to this function's local variables, so they must be replaced
    // before it returns.
    Favoris::InstalleCrochets({});
}

TEST(MenusFenetreModule, OuvragesGuidesEtFavorisParLApplication)
{
    // Declared before the window, so it is there to receive the requests and outlives the window
    // that sends them.
    AppliEnregistreuse appli;
    FenModuleQt fenetre;
    fenetre.PriseLanceDictionnaire(4);
    fenetre.PriseLanceGuide(0);
    fenetre.PriseLanceGuide(12);
    fenetre.PriseEditeFavoris();
    QStringList lignes;
    // Keeps the first two words of each journal line, the request and its argument, so further
    // arguments do not affect the comparison.
    for (QString const &ligne : appli.Journal())
        lignes << ligne.section(QLatin1Char(' '), 0, 1);
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("OuvreDictionnaires 4"), QStringLiteral("OuvreGuides 0"),
                                   QStringLiteral("OuvreGuides 12"), QStringLiteral("OuvreFavoris")}));
}

TEST(FenModule, QuitteLaListeDeLApplicationADestruction)
{
    AppliEnregistreuse appli;
    auto fenetre = std::make_unique<FenModuleQt>();
    // The list holds a bare pointer. The test never takes it out by hand, so the window's own
    // destruction has to do it, or the list would keep a dangling pointer.
    appli.InscrisFenModule(fenetre.get());
    ASSERT_EQ(appli.DonneFenetresModules().size(), 1u);
    fenetre.reset();
    EXPECT_TRUE(appli.DonneFenetresModules().empty());
    // The text agent is held, never owned: forgetting it deletes nothing.
    FenModuleQt autre;
    EXPECT_EQ(autre.DonneAgentTexteur(), nullptr);
    // Releasing must also be harmless when no agent was ever set, which is the case here.
    autre.LibereAgentTexteur();
    EXPECT_FALSE(autre.EstFenetreActive());
}

TEST(InfobullesFenetreModule, TexteInterpreteOuTexteRiche)
{
    InterpreteurChaineSemantique::Table table;
    // Maps the tag r to bold, so that a replaced tag can be told from one left as written.
    table[UniChaine(u"r")] =
        InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u"<b>"), UniChaine(u"</b>"));
    // Empty text stays empty instead of becoming an empty rich-text wrapper, which would count as
    // a tooltip.
    EXPECT_TRUE(DonneTexteInfobulleInterprete(UniChaine(), table).EstVide());

    UniChaine const texte(u"Le mot <r>maison</r> &amp; le reste");
    QString const riche = RoutinesGeneralesQt::DonneTexteRichePourInfobulle(texte, true, RoutinesGeneralesQt::eContenuInfobulle::TexteRiche);
    QString const interprete = DonneTexteInfobulleInterprete(texte, table);
    EXPECT_TRUE(interprete.contains(QStringLiteral("<b>maison</b>"))) << interprete.toStdString();
    EXPECT_TRUE(interprete.contains(QStringLiteral("& le reste")));
    // Compares everything up to the first ">", which shows that interpretation keeps the opening
    // tag added by the rich-text step.
    EXPECT_TRUE(interprete.startsWith(riche.left(riche.indexOf(QLatin1Char('>')) + 1)));

    // Malformed markup: the rich text as it was.
    UniChaine const abime(u"Le mot <r>maison sans fin");
    // The r tag is never closed, so interpretation fails and the whole text falls back; nothing is
    // half replaced.
    EXPECT_EQ(QString(DonneTexteInfobulleInterprete(abime, table)),
              QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(
                  abime, true, RoutinesGeneralesQt::eContenuInfobulle::TexteRiche)));

    QWidget widget;
    MetsInfobulleInterpretee(&widget, UniChaine(u"Un <i>essai</i>"));
    EXPECT_FALSE(widget.toolTip().isEmpty());
    // Empty text removes the tooltip set just before, so the same call serves for clearing.
    MetsInfobulleInterpretee(&widget, UniChaine());
    EXPECT_TRUE(widget.toolTip().isEmpty());
    MetsInfobulleInterpreteeAvecContexte(&widget, UniChaine(u"<r>x</r>"), table);
    EXPECT_TRUE(widget.toolTip().contains(QStringLiteral("<b>x</b>")));
    QAction action(nullptr);
    MetsInfobulleInterpreteeAction(&action, UniChaine(u"<r>y</r>"));
    // No table is given for an action here, so the unknown tag r stays in the text as it was.
    EXPECT_TRUE(action.toolTip().contains(QStringLiteral("<r>y</r>")));
    // A null action is accepted and ignored.
    MetsInfobulleInterpreteeAction(nullptr, UniChaine(u"z"));

    EXPECT_EQ(DonneLargeurMinimaleListe(), 200);
    EXPECT_EQ(DonneLargeurMinimalePanneauPrincipal(), 380);
    EXPECT_EQ(DonneLargeurMinimaleAfficheur(true), 400);
    EXPECT_EQ(DonneLargeurMinimaleAfficheur(false), 275);
}

class FenetreTailleMinimale : public FenModuleQt {
public:
    // An unusual size, so that finding it on the window shows it came from this method.
    QSize DonneTailleMinimale() override { return QSize(321, 123); }
};

TEST(InfobullesFenetreModule, TailleMinimaleSelonPolice)
{
    FenetreTailleMinimale fenetre;
    // Deliberately unlike the application's font, so that its replacement can be seen.
    fenetre.setFont(QFont(QStringLiteral("Serif"), 31));
    AjusteTailleMinimaleSelonPolice(&fenetre);
    EXPECT_EQ(fenetre.font(), QApplication::font());
    EXPECT_EQ(fenetre.minimumSize(), QSize(321, 123));
    // A null window is accepted and ignored.
    AjusteTailleMinimaleSelonPolice(nullptr);
}

} // namespace
