#include <gtest/gtest.h>

#include <cstdio>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include "Quorvel/application/CApp.h"
#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/ArbreGuideModele.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/guides-end-to-end/AttenteGuides.h"
#include "Quorvel/tests/soutien/LecturePdf.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/style/DStyleProxy.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/LiensEntree.h"

using namespace essais_correction;

namespace {

FenGuides *Fenetre()
{
    Appli *appli = Appli::Instance();
    return appli ? dynamic_cast<FenGuides *>(appli->DonneFenModule(QorvDefs::kModuleGuides, false)) : nullptr;
}

ContextePerso const &Contexte() { return *Appli::Instance()->DonneContextePerso(); }

class FenetreGuides : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        if (FenGuides *g = Fenetre())
            g->close();
        ProgrammeEnProcessus::FermeTout();
    }

    void Ouvre(IdArticle id)
    {
        Appli::Instance()->OuvreGuidesSurArticle(id.Encode(), 0, UniChaine());
        f = Fenetre();
    }

    int Courant() const { return f->DonneCtrlGuides().DonneNoArticleCourant(); }

    FenGuides *f = nullptr;
};

// A switch to the language shown changes nothing; with the flag set the
// lists change and no article is shown; without it the equivalent is.
TEST_F(FenetreGuides, ChangementsDeLangue)
{
    ASSERT_EQ(f->DonneLangue(), eLangue::Francais);
    QTreeView *liste = f->DonneListeGuidesCourante();
    f->ChangeLangue(eLangue::Francais, false);
    EXPECT_EQ(f->DonneListeGuidesCourante(), liste);
    EXPECT_EQ(Courant(), 503);

    f->ChangeLangue(eLangue::Anglais, true);
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
    EXPECT_NE(f->DonneListeGuidesCourante(), liste);
    EXPECT_EQ(f->DonneNoArticleAffiche(), 503);
    EXPECT_EQ(f->DonneCtrlGuides().DonneLangue(), eLangue::Francais) << "no article was shown";

    f->ChangeLangue(eLangue::Francais, true);
    f->ChangeLangue(eLangue::Anglais, false);
    EXPECT_EQ(f->DonneCtrlGuides().DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(Courant(), 503);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Apostrophes and possessives – ")));
    // A language that is not the guides' is refused.
    f->ChangeLangue(static_cast<eLangue>(3), false);
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
}

// Next from the last article of a guide comes back to its first; previous
// from the first goes to its last, opening the last branch.
TEST_F(FenetreGuides, ArticlesVoisinsAuxDeuxBouts)
{
    NoeudGuide const *guide = ArborescenceGuide::DonneArborescence(eLangue::Francais)->DonneGuidePrincipal(503);
    ASSERT_NE(guide, nullptr);
    NoeudGuide const *premier = guide->DonnePremiereFeuille(Contexte());
    NoeudGuide const *dernier = guide->DonneDerniereFeuille(Contexte());
    ASSERT_NE(premier, dernier);

    f->AfficheArticleNumero(dernier->NoArticle());
    ASSERT_EQ(Courant(), dernier->NoArticle());
    EXPECT_TRUE(f->AfficheArticleVoisin(true));
    EXPECT_EQ(Courant(), premier->NoArticle());
    EXPECT_TRUE(f->AfficheArticleVoisin(false));
    EXPECT_EQ(Courant(), dernier->NoArticle());

    // The keys of the tree do the same, and are consumed.
    QTreeView *arbre = f->DonneArbreCourant();
    ASSERT_NE(arbre, nullptr);
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(arbre, &bas);
    EXPECT_EQ(Courant(), premier->NoArticle());
    QKeyEvent haut(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(arbre, &haut);
    EXPECT_EQ(Courant(), dernier->NoArticle());
}

// The popup holds the results and is 4 pixels plus at most 15 rows tall.
TEST_F(FenetreGuides, HauteurDeLaListeDeRecherche)
{
    for (QString const &texte : {QStringLiteral("guillemets"), QStringLiteral("e")}) {
        SCOPED_TRACE(texte.toStdString());
        f->LanceRecherche(texte);
        f->PriseAfficheMenuRecherche();
        QTreeView *popup = f->DonneListeRecherche();
        ASSERT_TRUE(popup->isVisible());
        int attendue = 4;
        for (int i = 0; i < std::min(popup->model()->rowCount(), 15); ++i)
            attendue += popup->sizeHintForRow(i);
        EXPECT_EQ(popup->height(), attendue);
        EXPECT_EQ(popup->width(), qRound(1.75 * f->DonneChampRecherche()->width()));
        f->PriseCacheRecherchesRecentes();
    }
    EXPECT_GT(f->DonneListeRecherche()->model()->rowCount(), 15);
}

// The stepping through a search's results goes round, from wherever the row
// chosen in the popup left it.
TEST_F(FenetreGuides, LePasAPasDesResultatsFaitLeTour)
{
    f->LanceRecherche(QStringLiteral("accord"));
    auto const resultats = f->DonneResultatsLangue();
    ASSERT_GE(resultats.size(), 2u);
    // The last result, chosen in the popup.
    QAbstractItemModel *popup = f->DonneListeRecherche()->model();
    QModelIndex dernier;
    for (int i = 0; i < popup->rowCount(); ++i)
        if (popup->index(i, 0).data(Qt::UserRole).metaType() ==
            QMetaType::fromType<std::shared_ptr<RechercheGuidesPropositions::Resultat>>())
            dernier = popup->index(i, 0);
    ASSERT_TRUE(dernier.isValid());
    f->PriseResultatRechercheSelectionnay(dernier);
    IdArticle const apres = f->DonneCtrlGuides().DonneIdentArticleResultat(resultats.front());
    f->PriseActionMenu(462);
    EXPECT_EQ(Courant(), apres.noArticle);
    f->PriseActionMenu(463);
    EXPECT_EQ(Courant(), f->DonneCtrlGuides().DonneIdentArticleResultat(resultats.back()).noArticle);
    // A new search with fewer results starts the stepping again inside it.
    f->LanceRecherche(QStringLiteral("guillemets"));
    f->PriseActionMenu(462);
    EXPECT_NE(Courant(), 0);
}

// The keys of the window: a letter typed in the article starts a search of
// it; Escape empties the field; Return in an empty field closes the recent
// searches.
TEST_F(FenetreGuides, ToucheDeLaFenetre)
{
    QWidget *vue = f->DonneAfficheur()->PreteMoiEnWidget();
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
    QApplication::sendEvent(f, &lettre);
    QLineEdit *champ = f->DonneChampRecherche()->lineEdit();
    EXPECT_EQ(champ->text(), QStringLiteral("g"));
    EXPECT_TRUE(f->DonneListeRecherche()->isVisible());
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(vue, &espace);
    EXPECT_EQ(champ->text(), QStringLiteral("g"));

    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f, &echap);
    EXPECT_TRUE(champ->text().isEmpty());

    f->PriseAfficheMenuRecherche();
    ASSERT_TRUE(f->DonneListeRecherche()->isVisible());
    f->DonneListeRecherche()->setCurrentIndex(QModelIndex());
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_FALSE(f->DonneListeRecherche()->isVisible());
}

// Articles that do not exist and links of pages that name nothing leave
// the window on its article; a guide link of a page opens its article.
TEST_F(FenetreGuides, ArticlesEtLiensInvalides)
{
    struct Cas {
        char const *nom;
        IdArticle id;
    };
    for (Cas const &c : {Cas{"numéro 0", IdArticle(eLangue::Francais, 0)},
                         Cas{"inconnu", IdArticle(eLangue::Francais, 999999)},
                         Cas{"langue 3", IdArticle(static_cast<eLangue>(3), 503)},
                         Cas{"langue 0", IdArticle(eLangue::Invalide, 503)}}) {
        SCOPED_TRACE(c.nom);
        Ouvre(c.id);
        ASSERT_EQ(f, Fenetre());
        EXPECT_NE(Courant(), 0);
        EXPECT_TRUE(f->isVisible());
    }
    Appli *appli = Appli::Instance();
    EXPECT_FALSE(appli->TraiteLienInterne(kActionGuides, {}));
    EXPECT_FALSE(appli->TraiteLienInterne(kActionGuides, {{"idArticle", "abc"}, {"langueGuide", "fr"}}));
    EXPECT_FALSE(appli->TraiteLienInterne(kActionGuides, {{"idArticle", "-4"}, {"langueGuide", "fr"}}));
    EXPECT_FALSE(appli->TraiteLienInterne(kActionGuides, {{"idArticle", "503"}, {"langueGuide", "de"}}));
    EXPECT_FALSE(appli->TraiteLienInterne(kActionGuides, {{"idArticle", std::string(1 << 20, '9')}, {"langueGuide", "fr"}}));
    EXPECT_FALSE(appli->TraiteLienInterne(kActionChangeLangue, {{"idArticle", "503"}, {"langueGuide", "fr"}}));
    ASSERT_TRUE(appli->TraiteLienInterne(kActionGuides, {{"idArticle", "502"}, {"langueGuide", "fr"}}));
    EXPECT_EQ(Courant(), 502);

    // Links clicked in the article.
    int const avant = Courant();
    f->PriseUnLienInterneEstCliquay(QUrl(QStringLiteral("qorvdico:?action=inconnue")));
    f->PriseUnLienInterneEstCliquay(QUrl(QStringLiteral("qorvdico:?%ZZ%%")));
    f->PriseUnLienInterneEstCliquay(QUrl(QStringLiteral("javascript:alert(1)")));
    f->PriseUnLienInterneEstCliquay(QUrl::fromLocalFile(QString(DonneDossierPagesGuides(eLangue::Francais)) +
                                                        QStringLiteral("/nexistepas.xml")));
    EXPECT_EQ(Courant(), avant);
    // Another article by its file name, in the other language's guides.
    f->PriseUnLienInterneEstCliquay(QUrl::fromLocalFile(QString(DonneDossierPagesGuides(eLangue::Francais)) +
                                                        QStringLiteral("/quotation_marks.xml")));
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(Courant(), 502);
}

// Stored preferences of every shape: the recent searches read whole and in
// order, a list that is not one ignored, a damaged splitter state giving the
// first start's sizes.
TEST_F(FenetreGuides, PreferencesEndommagees)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    ASSERT_NE(prefs, nullptr);
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));

    struct Cas {
        char const *nom;
        QVariant recentes;
        QByteArray separateur;
        std::vector<QString> attendues;
    };
    QStringList beaucoup;
    for (int i = 0; i < 100000; ++i)
        beaucoup << QStringLiteral("r%1").arg(i);
    std::vector<Cas> const cas = {
        {"dans l'ordre", QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QByteArray(),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"pas une liste", QVariant(42), QByteArray("\x00\x00\x00\xff", 4), {}},
        {"vide et blancs", QStringList{QStringLiteral("A  "), QString(), QStringLiteral("A")}, QByteArray("xyz"),
         {QStringLiteral("A")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        prefs->MetsValeur(UniChaine(u"fenetres_DPI/Guides/rechercheRecentes"), c.recentes);
        prefs->MetsValeur(UniChaine(u"fenetres_DPI/Guides/positionSeparateur"), c.separateur);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
        std::list<UniChaine> const lues = f->DonneCtrlGuides().DonneRecherchesRecentes();
        std::vector<QString> textes;
        for (UniChaine const &u : lues)
            textes.push_back(QString(u));
        EXPECT_EQ(textes, c.attendues);
        QList<int> const tailles = f->DonneSeparateurPrincipal()->sizes();
        ASSERT_EQ(tailles.size(), 2);
        if (c.separateur.size() < 10) {
            EXPECT_LT(tailles[0], tailles[1]);
        }
        f->close();
        ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    }
    // 100,000 searches: all of them, in their order.
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/Guides/rechercheRecentes"), beaucoup);
    Ouvre(IdArticle(eLangue::Francais, 503));
    std::list<UniChaine> const lues = f->DonneCtrlGuides().DonneRecherchesRecentes();
    ASSERT_EQ(lues.size(), 100000u);
    EXPECT_EQ(QString(lues.front()), QStringLiteral("r0"));
    EXPECT_EQ(QString(lues.back()), QStringLiteral("r99999"));
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/Guides/rechercheRecentes"), QStringList());
}

// The window closed while its page loads and while its popup shows.
TEST_F(FenetreGuides, FermetureEnCoursDeChargement)
{
    f->AfficheArticleNumero(502);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    Ouvre(IdArticle(eLangue::Francais, 503));
    ASSERT_NE(f, nullptr);
    f->LanceRecherche(QStringLiteral("accord"));
    f->PriseAfficheMenuRecherche();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Fenetre(), nullptr);
}

} // namespace

namespace {

// A dropped favourites payload is read only when its first value is an
// object; anything else is refused.
TEST(FavorisGuidesDeposes, SeulUnObjetEstLisible)
{
    struct Cas {
        char const *nom;
        QByteArray octets;
        bool lisible;
    };
    for (Cas const &c : {Cas{"pas du JSON", "{[", false}, Cas{"vide", "", false}, Cas{"tableau vide", "[]", false},
                         Cas{"premier nul", "[null, {\"a\":1}]", false}, Cas{"premier nombre", "[1]", false},
                         Cas{"objet de nul", "{\"a\":null}", false}, Cas{"objet vide", "[{}]", false},
                         Cas{"tronqué", "[{\"type\":3,\"article\":", false},
                         Cas{"favori", "[{\"type\":3,\"article\":503}]", true},
                         Cas{"objet d'objet", "{\"f\":{\"type\":3}}", true}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EstFavoriGuideLisible(c.octets), c.lisible);
    }
}

// A text dropped on the window is searched and its first result shown; an
// article's favourite opens; a text of 10 MB is searched by its start.
TEST_F(FenetreGuides, DepotsSurLaFenetre)
{
    auto depose = [this](QMimeData *donnees) {
        QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &entree);
        bool const acceptee = entree.isAccepted();
        QDropEvent depot(QPointF(10, 10), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &depot);
        return acceptee;
    };
    QMimeData texte;
    texte.setText(QStringLiteral("guillemets"));
    EXPECT_TRUE(depose(&texte));
    EXPECT_EQ(Courant(), f->DonneCtrlGuides().DonneIdentArticleResultat(f->DonneResultatsLangue().front()).noArticle);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Les guillemets – ")));

    // A guide article's favourite dragged from the favourites window opens.
    QMimeData favori;
    std::string const json =
        ArticleFavori(nullptr, eLangue::Anglais, 503, UniChaine(u"Apostrophes"), UniChaine(u"Punctuation")).DonneJson().dump();
    favori.setData(QStringLiteral("application/favorisGuides"), QByteArray("[") + QByteArray::fromStdString(json) + ']');
    EXPECT_TRUE(depose(&favori));
    EXPECT_EQ(Courant(), 503);
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);

    QMimeData gros;
    gros.setText(QString(10 << 20, QLatin1Char('a')));
    depose(&gros);
    EXPECT_TRUE(f->isVisible());

    // On the search field the text only fills it: no search, same article.
    int const affiche = Courant();
    QLineEdit *champ = f->DonneChampRecherche()->lineEdit();
    QMimeData mot;
    mot.setText(QStringLiteral("virgule\nsuite"));
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &mot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(champ, &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &mot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(champ, &depot);
    EXPECT_EQ(champ->text(), QStringLiteral("virgule"));
    EXPECT_EQ(Courant(), affiche);
    EXPECT_FALSE(f->DonneListeRecherche()->isVisible());
}

// The geometry kept under the window's keys, with its defaults at both
// resolutions.
TEST_F(FenetreGuides, ClesDeGeometrie)
{
    for (bool basse : {true, false}) {
        GeometrieFenetre const g = f->DonneClesGeometrie(true, basse);
        EXPECT_EQ(g.largeur, basse ? 1000 : 1082);
        EXPECT_EQ(g.hauteur, basse ? 710 : 788);
        EXPECT_EQ(g.x, -1);
        EXPECT_EQ(g.y, 0);
        EXPECT_EQ(g.cleLargeur, QStringLiteral("fenetres_DPI/Guides/W"));
        EXPECT_EQ(g.cleHauteur, QStringLiteral("fenetres_DPI/Guides/H"));
        EXPECT_FALSE(g.maximisee);
    }
}

// The history menu lists the newest state first and marks the current one.
TEST_F(FenetreGuides, MenuDesEtats)
{
    f->AfficheArticleNumero(502);
    f->AfficheArticleNumero(503);
    QMenu *menu = f->DonneBoutonPrecedent()->menu();
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(f, "PriseMetsAJourMenuEtats");
    QList<QAction *> const actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions.front()->text(), QStringLiteral("L’apostrophe"));
    int marquees = 0;
    for (QAction *a : actions)
        marquees += a->icon().isNull() ? 0 : 1;
    EXPECT_EQ(marquees, 1);
    // Choosing the second shows its article.
    actions[1]->trigger();
    EXPECT_EQ(Courant(), 502);
}

} // namespace

namespace {

TEST(TexteAccessibleArticle, UnePauseApresChaqueTitre)
{
    struct Cas {
        char const *nom;
        char16_t const *page;
        char16_t const *texte;
    };
    for (Cas const &c : {Cas{"titres", u"<html><head><title>T</title></head><body><h1>Titre</h1><p>Texte.</p><h2>Suite</h2><p>Fin</p></body></html>",
                             u"Titre. Texte.Suite. Fin"},
                         Cas{"titre déjà ponctué", u"<body><h1>Titre.</h1><p>x</p></body>", u"Titre.x"},
                         Cas{"sans corps", u"<h1>A</h1>b", u"A. b"},
                         Cas{"vide", u"", u""},
                         Cas{"balise coupée", u"<body><h1>A</h", u"A"}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(DonneTexteAccessibleArticle(UniChaine(c.page))).trimmed(), QString::fromUtf16(c.texte).trimmed());
    }
}

// The side panes: the guides pane shown keeps the articles pane shown; the
// guides pane hidden lets the articles pane go.
TEST_F(FenetreGuides, PanneauxLateraux)
{
    DMenuAvecOuvrages *menus = f->DonneBarreTitre()->DonneMenuBar();
    QAction *guides = menus->DonneAction(457);
    QAction *articles = menus->DonneAction(458);
    ASSERT_NE(guides, nullptr);
    ASSERT_NE(articles, nullptr);
    guides->setChecked(false);
    f->PriseActionMenu(457);
    EXPECT_FALSE(f->DonnePanneauGuides()->isVisible());
    EXPECT_TRUE(articles->isEnabled());
    articles->setChecked(false);
    f->PriseActionMenu(458);
    EXPECT_FALSE(f->DonnePanneauArticles()->isVisible());
    guides->setChecked(true);
    f->PriseActionMenu(457);
    EXPECT_TRUE(f->DonnePanneauGuides()->isVisible());
    EXPECT_TRUE(f->DonnePanneauArticles()->isVisible());
    EXPECT_TRUE(articles->isChecked());
    EXPECT_FALSE(articles->isEnabled());
}

} // namespace

namespace {

// Keys typed in the article: a letter starts a search of it, Escape empties
// the field, Space stays with the page; with a screen reader Tab walks the
// panes and the article is named by its text.
TEST_F(FenetreGuides, ToucheDansLArticleEtLecteurDEcran)
{
    QWidget *vue = f->DonneAfficheur()->PreteMoiEnWidget()->PreteWebView();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(f->DonneAfficheur()->EstCeWebView(vue));
    QLineEdit *champ = f->DonneChampRecherche()->lineEdit();
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    QApplication::sendEvent(vue, &lettre);
    EXPECT_EQ(champ->text(), QStringLiteral("v"));
    EXPECT_TRUE(f->DonneListeRecherche()->isVisible());
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(vue, &espace);
    EXPECT_EQ(champ->text(), QStringLiteral("v"));
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(vue, &retour);
    EXPECT_TRUE(champ->text().isEmpty());
    f->PriseCacheRecherchesRecentes();

    AccessibiliteOuvrages::ForceActive(true);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QWidget *liste = f->DonneListeGuidesCourante();
    QWidget *arbre = f->DonneArbreCourant();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(liste, &tab);
    EXPECT_EQ(QApplication::focusWidget(), arbre);
    QKeyEvent arriere(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(arbre, &arriere);
    EXPECT_EQ(QApplication::focusWidget(), liste);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(vue, &focus);
    AccessibiliteOuvrages::ForceActive(std::nullopt);
    QString const nom = f->DonneAfficheur()->PreteMoiEnWidget()->accessibleName();
    EXPECT_TRUE(nom.startsWith(QStringLiteral("L’apostrophe. "))) << nom.left(80).toStdString();

    // Ctrl and the wheel over the article zoom it; the wheel alone does not.
    DGlissoirZoom *glissoir = f->DonneGlissoirZoom();
    ASSERT_NE(glissoir, nullptr);
    double const avant = glissoir->DonneFacteurMultiplicatif();
    QWheelEvent simple(QPointF(10, 10), vue->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &simple);
    EXPECT_EQ(glissoir->DonneFacteurMultiplicatif(), avant);
    QWheelEvent zoom(QPointF(10, 10), vue->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &zoom);
    EXPECT_GT(glissoir->DonneFacteurMultiplicatif(), avant);
}

} // namespace

namespace {

class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(std::vector<QStringList> &journal) : journal(journal) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        journal.push_back(QStringList{programme} + arguments);
        return true;
    }

private:
    std::vector<QStringList> &journal;
};

QVariant EvalueDansVue(DAfficheurHtmlAbstrait *vue, QString const &script)
{
    QVariant resultat;
    bool fini = false;
    vue->EvalueJavaScript(script, [&](QVariant const &v) {
        resultat = v;
        fini = true;
    });
    AttendsQue([&] { return fini; }, 20000);
    return resultat;
}

// Mended: a link of page content opened "in the external browser" whatever
// its scheme. Only web and mail addresses reach the opener, each as one
// argument of its vector; file, network-share, script and invented schemes,
// and a relative link naming no article, are ignored.
TEST_F(FenetreGuides, ReparationSeulsLesLiensWebEtCourrielSortent)
{
    std::vector<QStringList> lances;
    std::unique_ptr<Ouvreur> precedent = Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lances));
    int const avant = Courant();
    QString const dossier = QString(DonneDossierPagesGuides(eLangue::Francais));
    for (QString const &ignore :
         {QStringLiteral("file:///etc/passwd"), QStringLiteral("smb://serveur/partage/doc.xml"),
          QStringLiteral("javascript:alert(1)"), QStringLiteral("quorvel-x:ouvre"), QStringLiteral("data:text/html,x"),
          QUrl::fromLocalFile(dossier + QStringLiteral("/../autre.xml")).toString(),
          QUrl::fromLocalFile(dossier + QStringLiteral("/sous/apostrophe.xml")).toString(),
          QUrl::fromLocalFile(dossier + QStringLiteral("/apostrophe.html")).toString()})
        f->PriseUnLienInterneEstCliquay(QUrl(ignore));
    EXPECT_TRUE(lances.empty()) << lances.front().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Courant(), avant);

    QStringList const sortants = {QStringLiteral("https://example.org/guide?a=1&b=2"),
                                  QStringLiteral("http://example.org/"), QStringLiteral("mailto:someone@example.org")};
    for (QString const &u : sortants)
        f->PriseUnLienInterneEstCliquay(QUrl(u));
    ASSERT_EQ(lances.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sortants[i].toStdString());
        ASSERT_EQ(lances[i].size(), 2);
        EXPECT_EQ(lances[i][0], QStringLiteral("xdg-open"));
        EXPECT_EQ(QUrl(lances[i][1]), QUrl(sortants[i]));
    }
    EXPECT_EQ(Courant(), avant);
    Ouvreur::Remplace(std::move(precedent));
}

// Mended: the application's opening on an article dropped the article and
// its highlight. The article asked for is shown, its text highlighted, from
// any article the window showed before.
TEST_F(FenetreGuides, ReparationLOuvertureGardeLArticleEtSonSurlignage)
{
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, 502).Encode(), 4, UniChaine(u"guillemets"));
    ASSERT_EQ(Fenetre(), f);
    EXPECT_EQ(Courant(), 502);
    EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
    QString marque;
    EXPECT_TRUE(AttendsQue(
        [&] {
            marque = EvalueDansVue(f->DonneAfficheur(),
                                   QStringLiteral("(function(){var m=document.querySelector('mark.surlignay');"
                                                  "return m ? m.textContent : '';})()"))
                         .toString();
            return !marque.isEmpty();
        },
        20000));
    EXPECT_EQ(marque.toLower(), QStringLiteral("guillemets"));
    // In the other language, with nothing to highlight.
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Anglais, 503).Encode(), 4, UniChaine());
    EXPECT_EQ(Courant(), 503);
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
}

} // namespace

namespace {

// Mended: what a dropped favourites payload held was left to chance. Only the
// favourite of an article the guides hold opens; a payload that is not JSON,
// is empty, whose first value is null, or that names a word, an unknown
// article, a language without guides or a chapter, is refused and the window
// stays on its article.
TEST_F(FenetreGuides, ReparationUnFavoriDeposeIllisibleEstRefuse)
{
    auto article = [](int langue, int numero) {
        QByteArray octets("[");
        octets += QByteArray::fromStdString(
            ArticleFavori(nullptr, static_cast<eLangue>(langue), numero, UniChaine(u"x"), UniChaine(u"y")).DonneJson().dump());
        octets += ']';
        return octets;
    };
    NoeudGuide const *guide = ArborescenceGuide::DonneArborescence(eLangue::Francais)->DonneGuidePrincipal(503);
    ASSERT_NE(guide, nullptr);
    struct Cas {
        char const *nom;
        QByteArray octets;
    };
    std::vector<Cas> const cas = {
        {"pas du JSON", "{["},
        {"vide", ""},
        {"premier nul", "[null, " + article(1, 502).mid(1)},
        {"tronqué", article(1, 502).left(20)},
        {"un mot", "[{\"typeFavori\":0,\"langue\":1,\"vedette\":\"maison\"}]"},
        {"article inconnu", article(1, 999999)},
        {"article 0", article(1, 0)},
        {"article négatif", article(1, -4)},
        {"langue 3", article(3, 502)},
        {"langue 0", article(0, 502)},
        {"un chapitre", article(1, guide->NoArticle())},
        {"10 Mo de blancs", QByteArray(10 << 20, ' ')},
    };
    int const avant = Courant();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(f->OuvreFavoriDepose(c.octets));
        EXPECT_EQ(Courant(), avant);
        EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
    }
    // The same route opens a good one.
    EXPECT_TRUE(f->OuvreFavoriDepose(article(1, 502)));
    EXPECT_EQ(Courant(), 502);
}

} // namespace

namespace {

void Feuilles(ContextePerso const &contexte, NoeudGuide const *n, std::vector<NoeudGuide const *> &feuilles)
{
    if (n->NbEnfants() == 0 && !n->NomFichier().EstVide())
        feuilles.push_back(n);
    for (int i = 0; i < n->NbEnfants(); ++i)
        if (NoeudGuide const *e = n->EnfantALIndex(contexte, i))
            Feuilles(contexte, e, feuilles);
}

// The other language's button: a menu of the equivalents when there are
// several and the switch translates, none with one; Alt held turns the
// setting round (no menu, the "alt-clic pour traduire" tooltips) until it is
// released; the window language's button has no tooltip; an equivalent
// chosen in the menu is shown in the other language.
TEST_F(FenetreGuides, MenuDesTraductions)
{
    bool alt = false;
    FenGuides::MetsModificateursCourants([&alt] { return alt ? Qt::AltModifier : Qt::NoModifier; });
    ArborescenceGuide *francais = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(francais, nullptr);
    std::vector<NoeudGuide const *> feuilles;
    Feuilles(Contexte(), &francais->DonneRacine(), feuilles);
    NoeudGuide const *unSeul = nullptr;
    NoeudGuide const *plusieurs = nullptr;
    for (NoeudGuide const *n : feuilles) {
        std::size_t const nb = francais->DonneEquivalents(Contexte(), n->NoArticle()).size();
        if (nb == 1 && !unSeul)
            unSeul = n;
        if (nb > 1 && !plusieurs)
            plusieurs = n;
    }
    ASSERT_NE(unSeul, nullptr);
    auto *boutonAnglais = qobject_cast<QPushButton *>(f->DonneBasculeLangue()->DonneBouton(2));
    auto *boutonFrancais = qobject_cast<QPushButton *>(f->DonneBasculeLangue()->DonneBouton(1));
    ASSERT_NE(boutonAnglais, nullptr);
    ASSERT_NE(boutonFrancais, nullptr);

    f->AfficheArticleNumero(unSeul->NoArticle());
    EXPECT_EQ(boutonAnglais->menu(), nullptr);
    EXPECT_TRUE(boutonFrancais->toolTip().isEmpty());
    EXPECT_EQ(boutonAnglais->toolTip(),
              QStringLiteral("Passer à l’anglais en traduisant le mot en vedette (alt-clic pour ne pas traduire)"));

    // Alt held: no translation, the other tooltips.
    alt = true;
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(f, &appui);
    EXPECT_EQ(boutonAnglais->toolTip(), QStringLiteral("Passer à l’anglais (alt-clic pour traduire)"));
    EXPECT_TRUE(boutonFrancais->toolTip().isEmpty());
    EXPECT_FALSE(f->DoitTraduire());
    alt = false;
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(f, &relache);
    EXPECT_TRUE(f->DoitTraduire());

    if (plusieurs != nullptr) {
        f->AfficheArticleNumero(plusieurs->NoArticle());
        ASSERT_EQ(boutonAnglais->menu(), f->DonneMenuTraductions());
        QList<QAction *> const actions = f->DonneMenuTraductions()->actions();
        ASSERT_FALSE(actions.isEmpty());
        alt = true;
        QApplication::sendEvent(f, &appui);
        EXPECT_EQ(boutonAnglais->menu(), nullptr);
        alt = false;
        QApplication::sendEvent(f, &relache);
        ASSERT_EQ(boutonAnglais->menu(), f->DonneMenuTraductions());
        QAction *choisi = f->DonneMenuTraductions()->actions().back();
        int const numero = choisi->data().toInt();
        choisi->trigger();
        EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
        EXPECT_EQ(Courant(), numero);
    } else {
        std::printf("no French article of the staged guides has several equivalents: the menu's rows were not run\n");
    }

    // A click with Alt held switches the lists without showing the
    // equivalent.
    f->AfficheArticleNumero(unSeul->NoArticle());
    if (f->DonneLangue() != eLangue::Francais)
        f->ChangeLangue(eLangue::Francais, false);
    f->AfficheArticleNumero(unSeul->NoArticle());
    ASSERT_EQ(f->DonneLangue(), eLangue::Francais);
    alt = true;
    boutonAnglais->click();
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(f->DonneCtrlGuides().DonneLangue(), eLangue::Francais) << "no article was shown";
    EXPECT_EQ(Courant(), unSeul->NoArticle());
    FenGuides::MetsModificateursCourants(nullptr);
}

} // namespace

namespace {

// Mended: the stepping position set from a popup row was used as it stood.
// A row chosen far down the window language's results, then a switch to the
// other language whose results are fewer, left it past the list: stepping
// back read beyond its end. It is brought into the list first, and stepping
// goes on from its end.
TEST_F(FenetreGuides, ReparationLePasAPasRevientDansLaListeDesResultats)
{
    using ResultatPtr = std::shared_ptr<RechercheGuidesPropositions::Resultat>;
    QString requete;
    for (QString const &q : {QStringLiteral("accord"), QStringLiteral("guillemets"), QStringLiteral("apostrophe"),
                             QStringLiteral("espace"), QStringLiteral("virgule"), QStringLiteral("trait"),
                             QStringLiteral("e")}) {
        f->LanceRecherche(q);
        if (f->DonneResultatsLangue().size() > f->DonneResultatsAutreLangue().size() + 1 &&
            f->DonneResultatsAutreLangue().size() >= 2) {
            requete = q;
            break;
        }
    }
    ASSERT_FALSE(requete.isEmpty()) << "no search gives more French results than English ones";
    std::size_t const nbAnglais = f->DonneResultatsAutreLangue().size();
    // The last French result, chosen in the popup.
    QAbstractItemModel *popup = f->DonneListeRecherche()->model();
    QModelIndex dernier;
    for (int i = 0; i < popup->rowCount(); ++i) {
        QVariant const v = popup->index(i, 0).data(Qt::UserRole);
        if (v.metaType() == QMetaType::fromType<ResultatPtr>() && v.value<ResultatPtr>()->langue == eLangue::Francais)
            dernier = popup->index(i, 0);
    }
    ASSERT_TRUE(dernier.isValid());
    f->PriseResultatRechercheSelectionnay(dernier);
    ASSERT_EQ(f->DonneLangue(), eLangue::Francais);

    f->ChangeLangue(eLangue::Anglais, true);
    ASSERT_EQ(f->DonneResultatsLangue().size(), nbAnglais);
    f->PriseActionMenu(463);
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(Courant(), f->DonneCtrlGuides().DonneIdentArticleResultat(f->DonneResultatsLangue()[nbAnglais - 2]).noArticle);
    f->PriseActionMenu(462);
    EXPECT_EQ(Courant(), f->DonneCtrlGuides().DonneIdentArticleResultat(f->DonneResultatsLangue()[nbAnglais - 1]).noArticle);
}

} // namespace

namespace {

// Whether a passing message with the text is on screen; it is closed.
bool FermeMessage(QString const &texte)
{
    bool vu = false;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == Fenetre())
            continue;
        for (QLabel *etiquette : w->findChildren<QLabel *>())
            if (etiquette->isVisible() && etiquette->text().contains(texte)) {
                vu = true;
                w->close();
                break;
            }
    }
    return vu;
}

// A whole round of a search's results, forward or back, tells the user he is
// back at the first article he read; a new search counts again.
TEST_F(FenetreGuides, UnTourCompletDesResultatsLeDit)
{
    QString const message = QStringLiteral("Retour au premier article consulté");
    f->LanceRecherche(QStringLiteral("guillemets"));
    int const n = static_cast<int>(f->DonneResultatsLangue().size());
    ASSERT_GE(n, 2);
    for (int commande : {462, 463}) {
        SCOPED_TRACE(commande);
        for (int i = 1; i < n; ++i)
            f->PriseActionMenu(commande);
        QCoreApplication::processEvents();
        EXPECT_FALSE(FermeMessage(message));
        f->PriseActionMenu(commande);
        EXPECT_TRUE(AttendsQue([&] { return FermeMessage(message); }, 5000));
    }
    // Half a round, a new search, then less than a round: nothing said.
    for (int i = 0; i < n / 2 + 1; ++i)
        f->PriseActionMenu(462);
    f->LanceRecherche(QStringLiteral("guillemets"));
    for (int i = 1; i < n; ++i)
        f->PriseActionMenu(462);
    QCoreApplication::processEvents();
    EXPECT_FALSE(FermeMessage(message));
}

} // namespace

namespace {

// The guides windows' shared rule set: "PoliceBleue" blue in the normal and
// selection contexts, in the highlighted colour in the others; a context
// where an earlier rule was put keeps it. The favourite button's menu draws
// its "Aussi en anglais..." entry with it.
TEST_F(FenetreGuides, ReglePoliceBleuePartagee)
{
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    UniChaine const balise(u"PoliceBleue");
    MapDeRegles &regles = FenGuides::DonneReglesTexteRiche();
    MapDeRegles const avant = regles;
    regles[eContexteNormal][balise] =
        InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u"<u>"), UniChaine(u"</u>"));
    regles[eContexteSelection].erase(balise);
    Ouvre(IdArticle(eLangue::Francais, 503));
    ASSERT_NE(f, nullptr);
    UniChaine const texte(u"<PoliceBleue>Aussi</PoliceBleue>");
    EXPECT_TRUE(texte_riche_style::InterpretePourAffichage(texte, regles[eContexteNormal]).contains(QStringLiteral("<u>")));
    EXPECT_TRUE(texte_riche_style::InterpretePourAffichage(texte, regles[eContexteSelection])
                    .contains(QStringLiteral("#187ebc")));
    QString const surligne = f->palette().color(QPalette::HighlightedText).name();
    EXPECT_TRUE(texte_riche_style::InterpretePourAffichage(texte, regles[eContexteItemMenuSelectionne]).contains(surligne));

    QMenu *menu = f->DonneMenuBoutonFavori();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->property(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche()).toBool());
    f->MetsAJourMenuFavorisEtHistorique(eLangue::Francais);
    QStringList textes;
    for (QAction *a : menu->actions())
        textes << a->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("<PoliceBleue>Aussi en anglais...</PoliceBleue>")))
        << textes.join(QLatin1Char('|')).toStdString();
    regles = avant;
}


using essais::EncreDuCorps;
using essais::TexteDuPdf;

QAction *ActionDuMenu(FenGuides *f, int identifiant)
{
    DMenuOuvrageMinimale *barre = f->DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    return menus ? menus->DonneAction(identifiant) : nullptr;
}

// Command 407 prints the article shown under the guides' header, at zoom 1
// whatever zoom the user reads it at, and gives that zoom back; a cancelled
// dialog prints nothing.
TEST_F(FenetreGuides, ImpressionDeLArticle)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString sortie;
    bool accepte = true;
    int dialogues = 0;
    std::vector<double> zoomsPendant;
    FenGuides::MetsDialogueImpression([&](QPrinter &imprimante, QWidget *parent) {
        ++dialogues;
        EXPECT_EQ(parent, Fenetre());
        EXPECT_EQ(imprimante.pageLayout().pageSize().id(), QPageSize::A4);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(sortie);
        return accepte;
    });
    FenGuides::MetsImpressionVue([&](QPrinter &imprimante, DAfficheurHtmlAbstraitPourQuorvel &vue) {
        zoomsPendant.push_back(vue.DonneZoom());
        FenGuides::ImprimeVueParDefaut(imprimante, vue);
    });
    struct Remise {
        ~Remise()
        {
            FenGuides::MetsDialogueImpression({});
            FenGuides::MetsImpressionVue({});
        }
    } const remise;
    DAfficheurHtmlAbstraitPourQuorvel *const vue = f->DonneAfficheur();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return vue->JavascriptEstAccessible() &&
               !EvalueDansVue(vue, QStringLiteral("document.body ? document.body.innerText : ''")).toString().isEmpty();
    }, 30000));
    DGlissoirZoom *const glissoir = f->DonneGlissoirZoom();
    ASSERT_NE(glissoir, nullptr);
    glissoir->PrendsValeurGlissoir(glissoir->DonneValeurGlissoir() + 20);
    double const zoom = vue->DonneZoom();
    ASSERT_NE(zoom, 1.0) << "the slider moved the view's zoom";

    QAction *const imprimer = ActionDuMenu(f, 407);
    ASSERT_NE(imprimer, nullptr);
    EXPECT_TRUE(imprimer->isEnabled());
    sortie = dossier.filePath(QStringLiteral("article.pdf"));
    imprimer->trigger();
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(zoomsPendant, std::vector<double>{1.0});
    EXPECT_DOUBLE_EQ(vue->DonneZoom(), zoom);
    EXPECT_TRUE(f->updatesEnabled());
    QString texte;
    ASSERT_TRUE(AttendsQue([&] { return (texte = TexteDuPdf(sortie)).contains(QStringLiteral("Page 1")); }, 60000))
        << texte.left(400).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Quorvel – Guides"))) << texte.left(400).toStdString();
    EXPECT_GT(EncreDuCorps(sortie, dossier), 0.001) << "the article itself is on the page";
    EXPECT_EQ(f->DonneNbImpressions(), 1);

    accepte = false;
    sortie = dossier.filePath(QStringLiteral("annulee.pdf"));
    f->PriseActionMenu(407);
    EXPECT_EQ(dialogues, 2);
    EXPECT_EQ(zoomsPendant.size(), 1u);
    EXPECT_EQ(f->DonneNbImpressions(), 1);
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(sortie));
    EXPECT_DOUBLE_EQ(vue->DonneZoom(), zoom);
}

// A window closed while the engine still prints leaves nothing behind it to
// touch (the sanitized run checks the printer and the view).
TEST_F(FenetreGuides, FermetureEnCoursDImpression)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const sortie = dossier.filePath(QStringLiteral("fermee.pdf"));
    FenGuides::MetsDialogueImpression([&](QPrinter &imprimante, QWidget *) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(sortie);
        return true;
    });
    struct Remise {
        ~Remise() { FenGuides::MetsDialogueImpression({}); }
    } const remise;
    f->PriseActionMenu(407);
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    QTest::qWait(1500);
    Ouvre(IdArticle(eLangue::Francais, 503));
    ASSERT_NE(f, nullptr);
}

// Command 405 takes the program's own file choice when no connector is
// there: a cancelled choice opens nothing, a chosen file opens the corrector.
TEST_F(FenetreGuides, OuvertureDUnFichierSansConnecteur)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const fichier = dossier.filePath(QStringLiteral("texte.txt"));
    {
        QFile texte(fichier);
        ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
        texte.write("Un texte ouvert depuis les guides.\n");
    }
    int choix = 0;
    std::optional<QString> reponse;
    LancementsLocaux::MetsChoixFichierOuverture([&] {
        ++choix;
        return reponse;
    });
    struct Remise {
        ~Remise() { LancementsLocaux::MetsChoixFichierOuverture({}); }
    } const remise;
    auto const correcteur = [] { return Appli::Instance()->DonneFenModule(QorvDefs::kModuleCorrecteur, false); };
    ASSERT_EQ(correcteur(), nullptr);
    f->PriseActionMenu(405);
    EXPECT_EQ(choix, 1);
    EXPECT_EQ(correcteur(), nullptr);
    reponse = fichier;
    f->PriseActionMenu(405);
    EXPECT_EQ(choix, 2);
    EXPECT_TRUE(AttendsQue([&] { return correcteur() != nullptr; }));
}

// The dictionaries navigation button opens the dictionaries; any other
// button does nothing here.
TEST_F(FenetreGuides, BoutonsDeNavigation)
{
    auto const dictionnaires = [] {
        return Appli::Instance()->DonneFenModule(QorvDefs::kModuleDictionnaires, false);
    };
    ASSERT_EQ(dictionnaires(), nullptr);
    for (int bouton : {0, 1, 3, 4, -1})
        f->TraiteBoutonNavigation(bouton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dictionnaires(), nullptr);
    f->TraiteBoutonNavigation(2);
    EXPECT_TRUE(AttendsQue([&] { return dictionnaires() != nullptr; }));
}

// The window is what the guides history asks for the page shown: a state of
// the current article while it lives, and the history forgets it when it goes.
TEST_F(FenetreGuides, LaFenetreEstLaSourceDesEtats)
{
    std::shared_ptr<CtrlEtats> const historique = Appli::Instance()->DonneCtrlBibliotheque(1);
    ASSERT_NE(historique, nullptr);
    EXPECT_EQ(historique->DonneSource(), static_cast<SourceEtats *>(f));
    EtatAbstrait *const etat = f->CreeEtatCourant();
    ASSERT_NE(etat, nullptr);
    auto const *guides = dynamic_cast<EtatGuides const *>(etat);
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->IdArticle.noArticle, 503);
    EXPECT_EQ(guides->IdArticle.langue, eLangue::Francais);
    etat->Libere();
    SourceEtats *const ancienne = f;
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    EXPECT_NE(historique->DonneSource(), ancienne);
    // Recording with the window gone reaches nothing.
    historique->MemoriseEtatCourant();
    Ouvre(IdArticle(eLangue::Francais, 503));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(historique->DonneSource(), static_cast<SourceEtats *>(f));
}


// The real French tree with the equivalents a test gives one article: the
// real guides give each article at most one equivalent.
class ArbreAvecEquivalents : public ArborescenceGuide {
public:
    ArbreAvecEquivalents(ArborescenceGuide &reel, int numero, std::vector<IdArticle> equivalents)
        : reel(reel), numero(numero), equivalents(std::move(equivalents))
    {
    }
    int NoArticleInexistant(eLangue l) const override { return reel.NoArticleInexistant(l); }
    bool ArticleAdmisPourRecherche(int n, UniChaine const &t, int g) const override
    {
        return reel.ArticleAdmisPourRecherche(n, t, g);
    }
    bool ArticleDefavorise(int n) const override { return reel.ArticleDefavorise(n); }
    NoeudGuide const *DonneGuidePrincipal(int n) const override { return reel.DonneGuidePrincipal(n); }
    NoeudGuide const *DonneNoeudGuide(ContextePerso const &c, int n) const override { return reel.DonneNoeudGuide(c, n); }
    UniChaine DonneNomGuide(int n) const override { return reel.DonneNomGuide(n); }
    NoeudGuide const *DonnePremiereFeuille(ContextePerso const &c) const override { return reel.DonnePremiereFeuille(c); }
    NoeudGuide const &DonneRacine() const override { return reel.DonneRacine(); }
    NoeudGuide const &GuideGrammaire() const override { return reel.GuideGrammaire(); }
    NoeudGuide const &GuideHistorique() const override { return reel.GuideHistorique(); }
    NoeudGuide const &GuideLexique() const override { return reel.GuideLexique(); }
    NoeudGuide const &GuideOrthographe() const override { return reel.GuideOrthographe(); }
    NoeudGuide const &GuidePhonetique() const override { return reel.GuidePhonetique(); }
    NoeudGuide const &GuidePointsDeLangue() const override { return reel.GuidePointsDeLangue(); }
    NoeudGuide const &GuidePonctuation() const override { return reel.GuidePonctuation(); }
    NoeudGuide const &GuideRedaction() const override { return reel.GuideRedaction(); }
    NoeudGuide const &GuideStyle() const override { return reel.GuideStyle(); }
    NoeudGuide const &GuideSyntaxe() const override { return reel.GuideSyntaxe(); }
    NoeudGuide const &GuideTypographie() const override { return reel.GuideTypographie(); }
    NoeudGuide const *GuideFrancaisAnglais(ContextePerso const &c) const override { return reel.GuideFrancaisAnglais(c); }
    int TrouveNoArticle(UniChaine const &nom) const override { return reel.TrouveNoArticle(nom); }
    std::vector<IdArticle> DonneVoirAussi(ContextePerso const &c, int n) const override { return reel.DonneVoirAussi(c, n); }
    std::vector<IdArticle> DonneEquivalents(ContextePerso const &c, int n) const override
    {
        return n == numero ? equivalents : reel.DonneEquivalents(c, n);
    }

private:
    ArborescenceGuide &reel;
    int numero;
    std::vector<IdArticle> equivalents;
};

// A switch to English from a French article with two equivalents shows the
// one of the same number when there is one, else the first.
TEST_F(FenetreGuides, EquivalentsMultiplesAuChangementDeLangue)
{
    ArborescenceGuide *const francais = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ArborescenceGuide *const anglais = ArborescenceGuide::DonneArborescence(eLangue::Anglais);
    ASSERT_NE(francais, nullptr);
    ASSERT_NE(anglais, nullptr);
    NoeudGuide const *const premierAnglais = anglais->GuideOrthographe().DonnePremiereFeuille(Contexte());
    NoeudGuide const *const dernierAnglais = anglais->GuideOrthographe().DonneDerniereFeuille(Contexte());
    ASSERT_NE(premierAnglais, nullptr);
    ASSERT_NE(dernierAnglais, nullptr);
    int const autre = premierAnglais->NoArticle();
    int const troisieme = dernierAnglais->NoArticle();
    ASSERT_NE(autre, 503);
    ASSERT_NE(troisieme, 503);
    ASSERT_NE(autre, troisieme);
    ASSERT_NE(anglais->DonneNoeudGuide(Contexte(), 503), nullptr);

    libparlance::LiensEntree const avant = libparlance::DonneLiensEntree();
    struct Remise {
        libparlance::LiensEntree liens;
        ~Remise() { libparlance::MetsLiensEntree(liens); }
    } const remise{avant};
    struct Cas {
        char const *nom;
        std::vector<IdArticle> equivalents;
        int attendu;
    };
    std::vector<Cas> const cas{
        {"the same number among two", {IdArticle(eLangue::Anglais, autre), IdArticle(eLangue::Anglais, 503)}, 503},
        {"no same number: the first", {IdArticle(eLangue::Anglais, autre), IdArticle(eLangue::Anglais, troisieme)},
         autre},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        f->close();
        ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
        auto arbre = std::make_shared<ArbreAvecEquivalents>(*francais, 503, c.equivalents);
        libparlance::LiensEntree liens = avant;
        liens.arborescenceDeLangue = [arbre, reel = avant.arborescenceDeLangue](eLangue l) -> ArborescenceGuide * {
            return l == eLangue::Francais ? arbre.get() : (reel ? reel(l) : nullptr);
        };
        libparlance::MetsLiensEntree(liens);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(Courant(), 503);
        f->ChangeLangue(eLangue::Anglais, false);
        EXPECT_EQ(f->DonneCtrlGuides().DonneLangue(), eLangue::Anglais);
        EXPECT_EQ(f->DonneNoArticleAffiche(), c.attendu);
        f->close();
        ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
        libparlance::MetsLiensEntree(avant);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
    }
}


// The article trees follow the system's setting for animated controls, read
// again by a five-second timer.
TEST_F(FenetreGuides, AnimationDesArbresSelonLeSysteme)
{
    bool anime = true;
    FenGuides::MetsSourceAnimation([&] { return anime; });
    struct Remise {
        ~Remise() { FenGuides::MetsSourceAnimation({}); }
    } const remise;
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
    Ouvre(IdArticle(eLangue::Francais, 503));
    ASSERT_NE(f, nullptr);
    QList<QTreeView *> const arbres = f->findChildren<QTreeView *>(QStringLiteral("ListeArticles"));
    ASSERT_FALSE(arbres.isEmpty());
    for (QTreeView *arbre : arbres)
        EXPECT_TRUE(arbre->isAnimated());
    QTimer *const minuterie = f->DonneMinuterieAnimation();
    ASSERT_NE(minuterie, nullptr);
    EXPECT_TRUE(minuterie->isActive());
    EXPECT_EQ(minuterie->interval(), 5000);
    anime = false;
    f->RafraichisAnimationArbres();
    for (QTreeView *arbre : arbres)
        EXPECT_FALSE(arbre->isAnimated());
    // The platform's own answer here: no animation.
    FenGuides::MetsSourceAnimation({});
    f->RafraichisAnimationArbres();
    EXPECT_FALSE(arbres.front()->isAnimated());
}

// With a screen reader running, the article taking the focus gives the view
// the article's text as its name and announces the change once; without one,
// the view is left alone.
// The title row's tooltips are rich text, and plain text (the same words)
// once the accessibility shortcuts are on or a screen reader listens.
TEST_F(FenetreGuides, InfobullesEnTexteSimpleSelonLAccessibilite)
{
    Reglage *const raccourcis = ReglagesQuorvel::Instance()->DonneReglageQuorvel(
        ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27));
    ASSERT_NE(raccourcis, nullptr);
    bool const avant = raccourcis->ValeurBooleen();
    struct Remise {
        Reglage *r;
        bool v;
        ~Remise()
        {
            r->MetsValeur(v);
            AccessibiliteOuvrages::ForceActive(std::nullopt);
        }
    } const remise{raccourcis, avant};
    struct Cas {
        char const *nom;
        bool reglage;
        bool lecteur;
        bool simples;
    } const cas[] = {
        {"ordinaire", false, false, false},
        {"raccourcis_d_accessibilite", true, false, true},
        {"lecteur_d_ecran", false, true, true},
    };
    struct Bouton {
        char const *nom;
        char const *texte;
    } const boutons[] = {{"BoutonPrecedentGuides", "Afficher la page précédente"},
                         {"BoutonSuivantGuides", "Afficher la page suivante"},
                         {"ChampRechercheGuides", "Vedette de recherche"},
                         {"BoutonFavoriGuides", "Ajouter/retirer des favoris"}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        raccourcis->MetsValeur(c.reglage);
        AccessibiliteOuvrages::ForceActive(c.lecteur);
        f->MetsInfobullesBoutons();
        for (Bouton const &b : boutons) {
            SCOPED_TRACE(b.nom);
            QWidget *const w = f->findChild<QWidget *>(QString::fromLatin1(b.nom));
            ASSERT_NE(w, nullptr);
            if (c.simples) {
                EXPECT_EQ(w->toolTip(), QString::fromUtf8(b.texte));
            } else {
                EXPECT_TRUE(w->toolTip().startsWith(QStringLiteral("<span"))) << w->toolTip().toStdString();
                EXPECT_TRUE(w->toolTip().contains(QString::fromUtf8(b.texte)));
            }
        }
    }
}

TEST_F(FenetreGuides, NomAccessibleSeulementAvecUnLecteurDEcran)
{
    std::vector<std::pair<QObject *, QAccessible::Event>> recues;
    AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event type) { recues.emplace_back(objet, type); });
    struct Remise {
        ~Remise()
        {
            AccessibiliteOuvrages::MetsEcouteur({});
            AccessibiliteOuvrages::ForceActive(std::nullopt);
        }
    } const remise;
    QWidget *const vue = f->DonneAfficheur()->PreteMoiEnWidget();
    ASSERT_NE(vue, nullptr);
    QWidget *const page = f->DonneAfficheur()->PreteMoiEnWidget()->PreteWebView();
    ASSERT_NE(page, nullptr);
    // Something else renamed the view since the article was shown.
    vue->setAccessibleName(QString());

    AccessibiliteOuvrages::ForceActive(false);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(page, &focus);
    EXPECT_TRUE(vue->accessibleName().isEmpty());
    auto const changements = [&] {
        return std::count_if(recues.begin(), recues.end(), [&](auto const &a) {
            return a.first == vue && a.second == QAccessible::NameChanged;
        });
    };
    EXPECT_EQ(changements(), 0);

    AccessibiliteOuvrages::ForceActive(true);
    QApplication::sendEvent(page, &focus);
    EXPECT_TRUE(vue->accessibleName().startsWith(QStringLiteral("L’apostrophe. ")))
        << vue->accessibleName().left(80).toStdString();
    EXPECT_EQ(changements(), 1);
    // The same article again: the name is the same, nothing is announced.
    QApplication::sendEvent(page, &focus);
    EXPECT_EQ(changements(), 1);
}


// No equivalent: the message only when the window is seen, and either way
// the English guide's own article instead of a missing one.
TEST_F(FenetreGuides, AucunEquivalentMessageSeulementFenetreVisible)
{
    ArborescenceGuide *const francais = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(francais, nullptr);
    libparlance::LiensEntree const avant = libparlance::DonneLiensEntree();
    struct Remise {
        libparlance::LiensEntree liens;
        ~Remise() { libparlance::MetsLiensEntree(liens); }
    } const remise{avant};
    // The program's alerts, whatever their kind of window.
    auto const alerte = [](QWidget *w) {
        return w->isVisible() && QByteArray(w->metaObject()->className()).startsWith("DAlerte");
    };
    auto const dialogues = [&] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += alerte(w);
        return n;
    };
    for (bool const visible : {false, true}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        f->close();
        ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
        auto arbre = std::make_shared<ArbreAvecEquivalents>(*francais, 503, std::vector<IdArticle>{});
        libparlance::LiensEntree liens = avant;
        liens.arborescenceDeLangue = [arbre, reel = avant.arborescenceDeLangue](eLangue l) -> ArborescenceGuide * {
            return l == eLangue::Francais ? arbre.get() : (reel ? reel(l) : nullptr);
        };
        libparlance::MetsLiensEntree(liens);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
        if (!visible)
            f->hide();
        int const avantDialogues = dialogues();
        f->ChangeLangue(eLangue::Anglais, false);
        QTest::qWait(100);
        EXPECT_EQ(dialogues(), avantDialogues + (visible ? 1 : 0));
        EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);
        EXPECT_NE(f->DonneNoArticleAffiche(), 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (alerte(w))
                w->close();
        f->close();
        ASSERT_TRUE(AttendsQue([] { return Fenetre() == nullptr; }));
        libparlance::MetsLiensEntree(avant);
        Ouvre(IdArticle(eLangue::Francais, 503));
        ASSERT_NE(f, nullptr);
    }
}

} // namespace

namespace {

// The article's context menu with both languages: the other language's
// article first, then find, copy and paste; the find commands work on the bar
// under the article with the text selected when the menu opened.
TEST_F(FenetreGuides, MenuContextuelDeLArticle)
{
    ASSERT_NE(essais_guides::AttendsArticle(QStringLiteral("L’apostrophe")), nullptr);
    DMenuAvecOuvrages *menus = f->DonneBarreTitre()->DonneMenuBar();
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(f->DonneMenuLangues(), nullptr);
    EXPECT_EQ(f->DonneMenuLangues(), menus->DonneMenu(11));
    QMenu *contextuel = f->DonneMenuContextuel();
    ASSERT_NE(contextuel, nullptr);
    QList<QAction *> const actions = contextuel->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0], menus->DonneAction(206));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Afficher le contenu dans l’autre langue"));
    EXPECT_TRUE(actions[1]->isSeparator());
    for (int id : {419, 420, 421, 417, 418})
        EXPECT_TRUE(actions.contains(menus->DonneAction(id))) << id;

    // The view's request pops the menu up; opening it keeps the selection
    // for the search command.
    essais_guides::EvalueDans(f->DonneAfficheur(),
                              QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.body);"
                                             "getSelection().removeAllRanges(); getSelection().addRange(r); 0"));
    ASSERT_TRUE(AttendsQue([&] { return !f->DonneTexteSelectionne().EstVide(); }));
    QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(10, 10), f->mapToGlobal(QPoint(300, 300)));
    emit f->DonneAfficheur()->PreteMoiEnWidget()->SignalAfficheMenuContextuel(&demande);
    ASSERT_TRUE(AttendsQue([&] { return contextuel->isVisible(); }));
    contextuel->hide();
    auto *chercher = f->findChild<QAction *>(QStringLiteral("CommandeGuides461"));
    ASSERT_NE(chercher, nullptr);
    EXPECT_EQ(chercher->data().toString(), QString(f->DonneTexteSelectionne()));

    // Find: the bar under the article shows, its close button hides it; the
    // stored selection goes into it.
    BarreRecherche *barre = f->DonneBarreRecherche();
    ASSERT_NE(barre, nullptr);
    EXPECT_FALSE(barre->isVisible());
    f->PriseActionMenu(419);
    EXPECT_TRUE(barre->isVisible());
    barre->PreteInterface().champRecherche->clear();
    chercher->setData(QStringLiteral("apostrophe"));
    chercher->trigger();
    EXPECT_EQ(barre->PreteInterface().champRecherche->text(), QStringLiteral("apostrophe"));
    barre->PriseBoutonFermer();
    EXPECT_FALSE(barre->isVisible());

    // Its first entry: the English article.
    actions[0]->trigger();
    ASSERT_NE(essais_guides::AttendsArticle(QStringLiteral("Apostrophes and possessives")), nullptr);
}

} // namespace
