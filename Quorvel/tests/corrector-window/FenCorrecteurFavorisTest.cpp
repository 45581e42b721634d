// The corrector window's favourites bar rebuilt for its real zone and
// controller on the staged modules (the buttons shown, the one checked, the
// buttons kept between rebuilds, the chevron), and the navigation-bar actions
// of its menus.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

// Delivers the pending events, then the deferred deletions, which Qt does not run from a plain
// processEvents called outside an event loop. Until this is called, objects released with
// deleteLater stay alive.
void VideSuppressions()
{
    // Several rounds, because handling an event or destroying an object can post further events or
    // deletions; a single pass would leave those behind.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first child prism of a prism, from the prisms tree.
Filtre const *PremierEnfant(Filtre const *parent)
{
    // The tree is built on the first call and kept until the program ends, so the entries searched
    // below stay valid between calls. The tests obtain the engine context before that first call.
    static std::unique_ptr<EntreePrisme> const arbre = EntreePrisme::ConstruisArbre();
    EntreePrisme *entree = arbre->TrouvePourPrisme(parent);
    // Null covers both a prism missing from the tree and one without children, so callers assert
    // the result before using it.
    return entree != nullptr && !entree->enfants.empty() ? entree->enfants.front()->prisme : nullptr;
}

// Checks the choice of button on its own, without a window: each case gives the bar's prisms, the
// prism checked before and the current one, and names the position expected.
TEST(FavorisFenCorrecteur, BoutonCocheApresReconstruction)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    Filtre const *ling = Prisme::FiltreCorrLing();
    Filtre const *typo = Prisme::FiltreCorrTypo();
    Filtre const *style = Prisme::FiltreStyle();
    Filtre const *sousLing = PremierEnfant(ling);
    Filtre const *sousCategories = PremierEnfant(Prisme::FiltreCategories());
    ASSERT_NE(sousLing, nullptr);
    ASSERT_NE(sousCategories, nullptr);
    struct Cas {
        char const *nom;
        std::vector<Filtre const *> boutons;
        Filtre const *note;
        Filtre const *courant;
        bool rechercheLing;
        // Position in `boutons`, counted from 0; -1 means that no button is to be checked.
        int attendu;
    };
    // For example, with {FiltreCorrection, ling} and a child of ling current, both buttons are
    // ancestors of the current prism and the nearer one, at position 1, is expected. The previous
    // choice, `note`, counts only when no button lies on the way up.
    Cas const cas[] = {
        {"the current prism's own button", {ling, typo, style}, nullptr, typo, false, 1},
        {"a sub-prism checks its parent's button", {ling, typo, style}, nullptr, sousLing, false, 0},
        {"the deeper of two buttons on the way wins", {Prisme::FiltreCorrection(), ling}, nullptr, sousLing, false,
         1},
        {"the button checked before stays when no button is on the way", {ling, style}, style,
         Prisme::FiltreStatistiques(), false, 1},
        {"a button on the way wins over the one checked before", {ling, style}, style, sousLing, false, 0},
        {"no button on the way and none checked before", {ling, typo}, nullptr, style, false, -1},
        {"the linguistic search leaves every button unchecked", {ling, typo, style}, typo, typo, true, -1},
        {"a category's sub-prism checks the statistics categories", {Prisme::FiltreCategoriesStats(), style}, style,
         sousCategories, false, 0},
        {"an empty bar", {}, nullptr, ling, false, -1},
        {"no current prism", {ling, style}, nullptr, nullptr, false, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Two steps, as the second needs the first's result: the current prism may be replaced by
        // another before a button is sought. With a child of the categories current and style
        // checked before, the active prism becomes FiltreCategoriesStats, hence position 0 in that
        // case.
        Filtre const *actif = FenCorrecteur::FiltreActifBarre(c.courant, c.note);
        EXPECT_EQ(FenCorrecteur::BoutonACocher(c.boutons, c.note, actif, c.rechercheLing), c.attendu);
    }
}

// Looks at the first of the two steps alone: which prism stands for the current one when a button
// has to be found.
TEST(FavorisFenCorrecteur, FiltreActifDesCategories)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    Filtre const *categories = Prisme::FiltreCategories();
    Filtre const *sousCategories = PremierEnfant(categories);
    ASSERT_NE(sousCategories, nullptr);
    struct Cas {
        char const *nom;
        Filtre const *courant;
        Filtre const *note;
        Filtre const *attendu;
    };
    // Inside the categories, the prism is replaced by FiltreCategoriesStats unless the button
    // checked before was that of the categories or of the sub-prism itself; then the sub-prism is
    // kept. Outside them the prism comes back unchanged, and null stays null.
    Cas const cas[] = {
        {"under the categories, nothing checked before", sousCategories, nullptr, Prisme::FiltreCategoriesStats()},
        {"the categories themselves", categories, Prisme::FiltreStyle(), Prisme::FiltreCategoriesStats()},
        {"the categories' button was checked", sousCategories, categories, sousCategories},
        {"the sub-prism's own button was checked", sousCategories, sousCategories, sousCategories},
        {"outside the categories", Prisme::FiltreStyle(), nullptr, Prisme::FiltreStyle()},
        {"no current prism", nullptr, nullptr, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenCorrecteur::FiltreActifBarre(c.courant, c.note), c.attendu);
    }
}

// Gives each test a real, shown window with its current zone, controller and favourites bar. The
// favourites live in the preferences, beyond one window, so they are set to the defaults both
// before and after each test.
class FavorisFenetreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // The favourites are written to the preferences and read back from them.
        ASSERT_NE(PrefsQt::Instance(), nullptr);
        // The manager receives the context before the window is created, and gives it up in
        // TearDown only after the windows are gone.
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(MoteurCorrecteur::Contexte());
        // The hook is reached through a reference and outlives the window, so its value is kept
        // here for TearDown to put back. It is replaced by a function that does nothing before the
        // first window is shown.
        avantPlan = FenCorrecteur::AvantPlan();
        FenCorrecteur::AvantPlan() = [](QWidget *) {};
        fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
        // Wide to start with; the chevron test later narrows the window to 500 to push buttons out
        // of view.
        fenetre->resize(1200, 700);
        fenetre->show();
        zone = fenetre->DonneZoneCourante();
        ASSERT_NE(zone, nullptr);
        ctrl = zone->DonneCtrlCorrecteur();
        ASSERT_NE(ctrl, nullptr);
        barre = fenetre->DonneBarreFavoris();
        ASSERT_NE(barre, nullptr);
        // A known starting list whatever an earlier run left in the preferences. The test of the
        // restore action relies on it when it reads the standard favourites. False means the
        // correction favourites, true the rephrasing ones.
        ctrl->RetablitPrismesFavorisParDefaut(false);
    }
    void TearDown() override
    {
        // The controller is still null if SetUp stopped early. The defaults are restored while the
        // window that holds the controller is still there.
        if (ctrl != nullptr)
            ctrl->RetablitPrismesFavorisParDefaut(false);
        // Goes through the open windows rather than `fenetre` alone, so that a window opened
        // during the test is closed too.
        for (FenCorrecteur *f : FenCorrecteur::DonneFenetresOuvertes())
            f->Ferme(true);
        VideSuppressions();
        // Closing may already have destroyed the window: the QPointer is then null and the delete
        // does nothing. The hook and the context are put back only after this.
        delete fenetre.data();
        VideSuppressions();
        FenCorrecteur::AvantPlan() = avantPlan;
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(nullptr);
        StockageReponse::LibereSingletons();
    }

    // The controller's correction favourites, through its own operations
    // (which write them to the preferences and read them back).
    void MetsFavoris(std::vector<Filtre const *> const &prismes)
    {
        // A copy, because the loop removes favourites from the controller's own list while going
        // through this one.
        std::vector<Filtre const *> const avant = ctrl->DonnePrismesFavoris();
        for (Filtre const *f : avant)
            ctrl->RetirePrismeFavori(f);
        // Position -1 adds at the end, so adding one by one keeps the order of `prismes`, which
        // the bar's button order is later compared with.
        for (Filtre const *f : prismes)
            ctrl->AjoutePrismeFavori(f, -1);
        // Compares order as well as content. A fatal assertion in a helper leaves the helper only;
        // the calling test goes on after reporting it.
        ASSERT_EQ(ctrl->DonnePrismesFavoris(), prismes);
    }
    void Active(Filtre const *prisme)
    {
        zone->ActivePrisme(prisme, false, false, false, false);
        // The bar follows the zone's choice through its own queued signal;
        // the rebuild is what is looked at here.
        QApplication::processEvents();
        ASSERT_EQ(ctrl->prismeCourant, prisme);
    }
    // A prism the user may take off the bar and that the zone makes current
    // as itself (a container hands over to its first child); it is made current.
    Filtre const *PrismeRetirableCourant()
    {
        // Walks the tree level by level from the root, so a prism near the top is found before a
        // deeper one. The queue borrows its entries; the zone's tree owns them.
        std::vector<EntreePrisme *> aVisiter{zone->DonneRacinePrismes()};
        while (!aVisiter.empty()) {
            EntreePrisme *e = aVisiter.front();
            aVisiter.erase(aVisiter.begin());
            // The prism must be removable from the shortcuts and be offered by the panes before
            // activation is even tried.
            if (e->prisme != nullptr && e->prisme->PeutSupprimerDesRaccourcis() &&
                zone->DonneVolets()->PrismeEstPropose(e->prisme)) {
                zone->ActivePrisme(e->prisme, false, false, false, false);
                QApplication::processEvents();
                // Activation may end on another prism, so the controller is asked which one is
                // current. If it differs, the search goes on with the children and the next
                // entries.
                if (ctrl->prismeCourant == e->prisme)
                    return e->prisme;
            }
            for (auto &enfant : e->enfants)
                aVisiter.push_back(enfant.get());
        }
        return nullptr;
    }
    // Calls the window's own handler directly instead of waiting for a signal, then lets the
    // queued work run so that the bar can be read at once. Only the rephrasing test passes true.
    void Reconstruis(bool relire = false)
    {
        fenetre->PriseActualiseBarreFavoris(zone, relire);
        QApplication::processEvents();
    }
    QStringList Boutons() const
    {
        QStringList ids;
        for (DBoutonFavorisChevronnable *b : barre->DonneBoutons())
            ids.append(b->DonneIdentifiant());
        return ids;
    }
    // Returns a list rather than one identifier, so that two buttons checked together would make
    // the comparison fail.
    QStringList Coches() const
    {
        QStringList ids;
        for (DBoutonFavorisChevronnable *b : barre->DonneBoutons())
            if (b->EstCoche())
                ids.append(b->DonneIdentifiant());
        return ids;
    }
    static QString Id(Filtre const *f) { return EntreePrisme::IdentifiantDe(f); }

    // Becomes null by itself when the window is destroyed, which TearDown depends on. The three
    // pointers below are borrowed from the window and are not cleared with it.
    QPointer<FenCorrecteur> fenetre;
    ZoneCorrection *zone = nullptr;
    CtrlCorrecteur *ctrl = nullptr;
    BarreFavoris *barre = nullptr;
    std::function<void(QWidget *)> avantPlan;
};

TEST_F(FavorisFenetreTest, LesFavorisProposesDonnentUnBoutonCocheSelonLePrismeCourant)
{
    // Only one of the separate language and typography prisms and their
    // merged prism is offered, whichever the settings say.
    MetsFavoris({Prisme::FiltreCorrLing(), Prisme::FiltreCorrLangueEtTypographie(), Prisme::FiltreStyle()});
    Active(Prisme::FiltreStyle());
    Reconstruis();
    QStringList const ids = Boutons();
    // Three favourites are set but two buttons are expected, since only one of the first two
    // prisms is offered.
    ASSERT_EQ(ids.size(), 2) << ids.join(QLatin1Char(' ')).toStdString();
    // Comparing the two booleans for inequality means exactly one of them is present, without
    // fixing which.
    EXPECT_NE(ids.contains(Id(Prisme::FiltreCorrLing())), ids.contains(Id(Prisme::FiltreCorrLangueEtTypographie())));
    EXPECT_EQ(ids.last(), Id(Prisme::FiltreStyle()));
    EXPECT_EQ(Coches(), QStringList{Id(Prisme::FiltreStyle())});
    EXPECT_FALSE(barre->EstModeReformulation());
    EXPECT_FALSE(barre->EstEnMiseAJour());
}

TEST_F(FavorisFenetreTest, UnBoutonResteLeMemeDUneReconstructionALAutre)
{
    MetsFavoris({Prisme::FiltreStyle(), Prisme::FiltreVigimel()});
    Active(Prisme::FiltreStyle());
    Reconstruis();
    ASSERT_EQ(Boutons(), (QStringList{Id(Prisme::FiltreStyle()), Id(Prisme::FiltreVigimel())}));
    // QPointers, to tell later whether each button object itself survived and not merely whether
    // one with the same identifier exists.
    QPointer<DBoutonFavorisChevronnable> style = barre->DonneBoutons().at(0);
    QPointer<DBoutonFavorisChevronnable> vigimel = barre->DonneBoutons().at(1);
    // Style moves from position 0 to position 1 and Vigimel leaves the list, so both the move and
    // the removal are seen in a single rebuild.
    MetsFavoris({Prisme::FiltreRevision(), Prisme::FiltreStyle()});
    Reconstruis();
    ASSERT_EQ(Boutons(), (QStringList{Id(Prisme::FiltreRevision()), Id(Prisme::FiltreStyle())}));
    // The prism still a favourite keeps its button; the one gone loses it.
    EXPECT_EQ(barre->DonneBoutons().at(1), style.data());
    // Read right after the rebuild without emptying the deferred deletions by hand: the button
    // must already be destroyed at this point.
    EXPECT_TRUE(vigimel.isNull());
    EXPECT_TRUE(style->EstCoche());
}

TEST_F(FavorisFenetreTest, LaRechercheLinguistiqueNeLaisseAucunBoutonCoche)
{
    MetsFavoris({Prisme::FiltreStyle(), Prisme::FiltreVigimel()});
    Active(Prisme::FiltreStyle());
    Reconstruis();
    ASSERT_EQ(Coches().size(), 1);
    // The rebuild takes the search state from this button. The current prism is still Style, so
    // only the search can explain that nothing is checked.
    fenetre->DonneBoutonRechercheLing()->setChecked(true);
    Reconstruis();
    EXPECT_TRUE(Coches().isEmpty());
    // The search removes the check mark, not the buttons.
    EXPECT_EQ(Boutons().size(), 2);
    fenetre->DonneBoutonRechercheLing()->setChecked(false);
}

TEST_F(FavorisFenetreTest, SurLePrismeDeReformulationLaBarreResteCommeElleEtait)
{
    Filtre const *reformulation = Prisme::FiltreReformulation();
    ASSERT_NE(reformulation, nullptr);
    MetsFavoris({Prisme::FiltreStyle(), Prisme::FiltreVigimel()});
    Active(Prisme::FiltreStyle());
    Reconstruis();
    // Kept as pointers, so the comparison at the end demands the very same button objects in the
    // same order.
    QList<DBoutonFavorisChevronnable *> const avant = barre->DonneBoutons();
    // The controller's current prism is looked at directly: the zone's own
    // rephrasing mode is another engineer's road.
    MetsFavoris({Prisme::FiltreRevision()});
    // The favourites have just been changed to Revision alone, so a bar that followed them would
    // show something else. Keeping the old buttons, even with true passed to the rebuild, is
    // therefore a visible result.
    ctrl->prismeCourant = reformulation;
    Reconstruis(true);
    EXPECT_TRUE(barre->EstModeReformulation());
    EXPECT_EQ(barre->DonneBoutons(), avant);
}

TEST_F(FavorisFenetreTest, UnSousPrismeDeReformulationMontreLesFavorisDeReformulation)
{
    std::vector<Filtre const *> const disponibles = ctrl->DonnePrismesReformulationDisponibles();
    if (disponibles.empty())
        GTEST_SKIP() << "no rephrasing prism in the staged modules";
    // True restores the rephrasing favourites, a list separate from the correction favourites that
    // SetUp and MetsFavoris handle.
    ctrl->RetablitPrismesFavorisParDefaut(true);
    Filtre const *choisi = ctrl->DonnePrismesFavorisReformulation().empty()
                               ? nullptr
                               : ctrl->DonnePrismesFavorisReformulation().front();
    ASSERT_NE(choisi, nullptr);
    // Set on the controller directly, without going through the zone, so only the bar's reaction
    // is tested.
    ctrl->prismeCourant = choisi;
    Reconstruis();
    EXPECT_TRUE(barre->EstModeReformulation());
    // A favourite that is null or that the zone's tree does not know gets no button, so it is left
    // out of the expected list too.
    QStringList attendus;
    for (Filtre const *f : ctrl->DonnePrismesFavorisReformulation())
        if (f != nullptr && zone->TrouveEntreePrisme(Id(f)) != nullptr)
            attendus.append(Id(f));
    EXPECT_EQ(Boutons(), attendus);
    EXPECT_EQ(Coches(), QStringList{Id(choisi)});
    // Going back to an ordinary prism must also take the bar out of its rephrasing mode.
    ctrl->prismeCourant = Prisme::FiltreStyle();
    Reconstruis();
    EXPECT_FALSE(barre->EstModeReformulation());
}

TEST_F(FavorisFenetreTest, TropDeFavorisPassentDansLeChevron)
{
    std::vector<Filtre const *> nombreux;
    std::vector<EntreePrisme *> aVisiter{zone->DonneRacinePrismes()};
    // Collects at most 40 prisms, level by level; the size is tested before each entry is taken
    // and an entry adds at most one.
    while (!aVisiter.empty() && nombreux.size() < 40) {
        EntreePrisme *e = aVisiter.front();
        aVisiter.erase(aVisiter.begin());
        // Keeps only prisms sure to give one button each. The root is left out, as is an entry
        // whose identifier leads to a different one, and so are the language and typography
        // prisms, of which the bar offers only some. Without this the count of buttons could not
        // equal the count of favourites.
        if (e != zone->DonneRacinePrismes() && e->prisme != nullptr && zone->TrouveEntreePrisme(Id(e->prisme)) == e &&
            e->prisme != Prisme::FiltreCorrLing() && e->prisme != Prisme::FiltreCorrTypo() &&
            e->prisme != Prisme::FiltreCorrLangueEtTypographie() && e->prisme != Prisme::FiltreReformulationEpiceniser())
            nombreux.push_back(e->prisme);
        for (auto &enfant : e->enfants)
            aVisiter.push_back(enfant.get());
    }
    MetsFavoris(nombreux);
    Active(Prisme::FiltreStyle());
    Reconstruis();
    EXPECT_EQ(Boutons().size(), static_cast<int>(nombreux.size()));
    // Only the width changes. The buttons that no longer fit are hidden, not destroyed, and remain
    // in DonneBoutons.
    fenetre->resize(500, 700);
    QApplication::processEvents();
    EXPECT_TRUE(barre->WidgetsMasques());
    // The menu is filled on request, so it has to be updated before its actions are counted.
    barre->MetAJourMenu();
    QMenu *menu = barre->PreteBoutonChevron()->menu();
    ASSERT_NE(menu, nullptr);
    int masques = 0;
    for (int i = 0; i < barre->DonneBoutons().size(); ++i)
        if (!barre->WidgetEstVisible(i))
            ++masques;
    EXPECT_GT(masques, 0);
    // One menu entry for each hidden button: a visible button must not be repeated there, nor a
    // hidden one left out.
    EXPECT_EQ(menu->actions().size(), masques);
}

// ---- The navigation-bar actions ----

TEST_F(FavorisFenetreTest, EtatsDesActionsDeLaBarreDeNavigation)
{
    // As the tests below use them, 465 adds the current prism, 466 removes it, 467 removes the
    // checked button from the bar, 468 restores the initial bar and 469 opens the configuration.
    QAction *ajouter = fenetre->DonneActionCommande(465);
    QAction *retirer = fenetre->DonneActionCommande(466);
    QAction *retirerBarre = fenetre->DonneActionCommande(467);
    QAction *retablir = fenetre->DonneActionCommande(468);
    QAction *configurer = fenetre->DonneActionCommande(469);
    ASSERT_TRUE(ajouter && retirer && retirerBarre && retablir && configurer);

    Active(Prisme::FiltreVigimel());
    for (bool favori : {false, true}) {
        SCOPED_TRACE(favori ? "a favourite" : "not a favourite");
        MetsFavoris(favori ? std::vector<Filtre const *>{Prisme::FiltreStyle(), Prisme::FiltreVigimel()}
                           : std::vector<Filtre const *>{Prisme::FiltreStyle()});
        // MetsFavoris works on the controller only; the zone is refreshed before its answers on
        // adding and removing are read.
        zone->ActualiseFavorisCourant(true);
        // Everything visible first: the update must hide what it hides.
        for (QAction *a : {ajouter, retirer, retirerBarre, configurer})
            a->setVisible(true);
        fenetre->ActualiseActionsBarreNavigation();
        EXPECT_EQ(zone->PeutAjouterFavori(), !favori);
        EXPECT_EQ(ajouter->isVisible(), zone->PeutAjouterFavori());
        EXPECT_EQ(retirerBarre->isVisible(), zone->PeutRetirerFavori());
        // Hidden in both cases: outside the opening of the view menu, removal is offered through
        // 467. The test on opening that menu expects the reverse.
        EXPECT_FALSE(retirer->isVisible());
        // Neither list used here is the standard one, so there is something to restore in both
        // rounds.
        EXPECT_TRUE(retablir->isEnabled());
        EXPECT_TRUE(configurer->isVisible());
    }

    ctrl->RetablitPrismesFavorisParDefaut(false);
    zone->ActualiseFavorisCourant(false);
    fenetre->ActualiseActionsBarreNavigation();
    EXPECT_FALSE(retablir->isEnabled()) << "the favourites are the standard ones";
}

TEST_F(FavorisFenetreTest, AjouterPuisRetirerLePrismeCourant)
{
    Active(Prisme::FiltreVigimel());
    MetsFavoris({Prisme::FiltreStyle()});
    Reconstruis();
    ASSERT_FALSE(Boutons().contains(Id(Prisme::FiltreVigimel())));
    // Reconstruis is not called after the action: the action itself must bring the bar up to date,
    // in this direction and in the removal below.
    fenetre->PriseActionMenu(465);
    QApplication::processEvents();
    EXPECT_TRUE(ctrl->EstPrismeFavori(Prisme::FiltreVigimel()));
    EXPECT_TRUE(Boutons().contains(Id(Prisme::FiltreVigimel())));
    fenetre->PriseActionMenu(466);
    QApplication::processEvents();
    EXPECT_FALSE(ctrl->EstPrismeFavori(Prisme::FiltreVigimel()));
    EXPECT_FALSE(Boutons().contains(Id(Prisme::FiltreVigimel())));
}

TEST_F(FavorisFenetreTest, RetirerLeBoutonCocheDeLaBarre)
{
    MetsFavoris({Prisme::FiltreStyle(), Prisme::FiltreVigimel()});
    Active(Prisme::FiltreVigimel());
    Reconstruis();
    ASSERT_EQ(Coches(), QStringList{Id(Prisme::FiltreVigimel())});
    // Unlike 466, this acts on the bar's checked button, which is why the test first makes sure
    // that Vigimel is the one checked.
    fenetre->PriseActionMenu(467);
    QApplication::processEvents();
    // The other windows' bars are then rebuilt from the preferences: only
    // the removed prism is looked at.
    EXPECT_FALSE(Boutons().contains(Id(Prisme::FiltreVigimel())));
    EXPECT_TRUE(Boutons().contains(Id(Prisme::FiltreStyle())));
    EXPECT_FALSE(ctrl->EstPrismeFavori(Prisme::FiltreVigimel()));
}

TEST_F(FavorisFenetreTest, RetablirLaBarreInitialeDemandeDAbord)
{
    // Copied before the loop replaces the favourites; SetUp has just restored the defaults, so
    // these are the standard ones.
    std::vector<Filtre const *> const standards = ctrl->DonnePrismesFavoris();
    ASSERT_FALSE(standards.empty());
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        bool retablie;
    };
    Cas const cas[] = {
        {"refused", DDialogue::kBoutonNon, false},
        {"accepted", DDialogue::kBoutonOui, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MetsFavoris({Prisme::FiltreVigimel()});
        Active(Prisme::FiltreVigimel());
        Reconstruis();
        // Must exist before the action is launched, since it supplies the answer to the question
        // the action asks. It lasts for one case only, so the count of alerts starts again each
        // time.
        CrochetAlertes reponse(c.reponse);
        fenetre->PriseActionMenu(468);
        QApplication::processEvents();
        EXPECT_EQ(reponse.Alertes().size(), 1u);
        if (c.retablie) {
            EXPECT_EQ(ctrl->DonnePrismesFavoris(), standards);
            // The buttons are not compared with the full standard list, because a favourite that
            // is not offered gives no button.
            EXPECT_NE(Boutons(), QStringList{Id(Prisme::FiltreVigimel())});
            EXPECT_FALSE(Boutons().isEmpty());
        } else {
            EXPECT_EQ(ctrl->DonnePrismesFavoris(), std::vector<Filtre const *>{Prisme::FiltreVigimel()});
            EXPECT_EQ(Boutons(), QStringList{Id(Prisme::FiltreVigimel())});
        }
    }
}

TEST_F(FavorisFenetreTest, ConfigurerOuvreUneSeuleFenetreDeConfiguration)
{
    // The configuration window saves its geometry when it closes: the keys
    // are put back as they were for the tests that read them.
    std::vector<std::pair<UniChaine, QVariant>> geometrie;
    for (char const *cle : {"X", "Y", "W", "H", "max", "Z"}) {
        UniChaine const nom(QStringLiteral("fenetres_DPI/ConfigurationPrismes/") + QLatin1String(cle));
        geometrie.emplace_back(nom, PrefsQt::Instance()->DonneValeur(0, nom, QVariant()));
    }
    EXPECT_EQ(fenetre->DonneFenConfigurationPrismes(), nullptr);
    fenetre->PriseActionMenu(469);
    QPointer<FenConfigurationPrismes> premiere = fenetre->DonneFenConfigurationPrismes();
    ASSERT_FALSE(premiere.isNull());
    // A second request while the window is open must give back the same window, not create
    // another.
    fenetre->PriseActionMenu(469);
    EXPECT_EQ(fenetre->DonneFenConfigurationPrismes(), premiere.data());
    // Closed before the keys are put back; in the other order, closing would overwrite the
    // restored values.
    premiere->close();
    for (auto const &[nom, valeur] : geometrie)
        PrefsQt::Instance()->MetsValeur(0, nom, valeur);
}

} // namespace

namespace {

TEST_F(FavorisFenetreTest, LaFenetreALesMenusDuProgrammeAutourDesSiens)
{
    DMenuBar *barreMenus = fenetre->DonneBarreMenus();
    ASSERT_NE(barreMenus, nullptr);
    // The bar's visible menus in order: file, edit, corrector, detections,
    // works, view, help.
    std::vector<int> ordre;
    // The keys are listed in the expected order, so their positions in the bar must rise. A
    // missing menu is reported without stopping the loop, and the others are still checked.
    for (int cle : {1, 4, 13, 14, 5, 100, 101})
        if (DMenu *menu = barreMenus->DonneMenu(cle))
            ordre.push_back(static_cast<int>(barreMenus->actions().indexOf(menu->menuAction())));
        else
            ADD_FAILURE() << "no menu " << cle;
    EXPECT_TRUE(std::is_sorted(ordre.begin(), ordre.end()));
    DMenu *affichage = barreMenus->DonneMenu(100);
    ASSERT_NE(affichage, nullptr);
    for (int id : {464, 465, 466, 467, 468, 469}) {
        QAction *action = barreMenus->DonneAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(affichage->actions().contains(action)) << id;
    }
    // These actions need only be known to the bar; which menu holds them is not checked.
    for (int id : {407, 408, 414, 415})
        EXPECT_NE(barreMenus->DonneAction(id), nullptr) << id;
}

TEST_F(FavorisFenetreTest, LOuvertureDuMenuAffichageMontreLeRetraitSelonLeFavori)
{
    DMenu *affichage = fenetre->DonneBarreMenus()->DonneMenu(100);
    ASSERT_NE(affichage, nullptr);
    QAction *retirer = fenetre->DonneActionCommande(466);
    QAction *retirerBarre = fenetre->DonneActionCommande(467);
    // The prism is also current from here on, which the zone's answer about removing a favourite
    // depends on.
    Filtre const *prisme = PrismeRetirableCourant();
    ASSERT_NE(prisme, nullptr);
    for (bool favori : {true, false}) {
        SCOPED_TRACE(favori ? "a favourite" : "not a favourite");
        MetsFavoris(favori ? std::vector<Filtre const *>{prisme} : std::vector<Filtre const *>{});
        zone->ActualiseFavorisCourant(true);
        // Made visible on purpose, so that finding it hidden afterwards can only come from the
        // opening of the menu.
        retirerBarre->setVisible(true);
        // Runs what the menu does on opening without showing it, which would need a user to close
        // it.
        emit affichage->aboutToShow();
        EXPECT_EQ(retirer->isVisible(), zone->PeutRetirerFavori());
        EXPECT_EQ(retirer->isVisible(), favori);
        EXPECT_FALSE(retirerBarre->isVisible());
    }
}

} // namespace
