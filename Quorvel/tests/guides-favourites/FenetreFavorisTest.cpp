// The favourites window offscreen over a controller on a temporary file: the
// rows of one language, the unknown favourites left out, the counters, the
// "..." menu, the rows that name no favourite, the questions, the lists made,
// renamed and deleted, the single window.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <gtest/gtest.h>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/types/IdMot.h"

namespace {

FavoriPtr Resultat(char16_t const *vedette, eLangue langue = eLangue::Francais)
{
    return std::make_shared<ResultatFavori>(nullptr, UniChaine(vedette), kResultatFavoriMotsProches, langue);
}

FavoriPtr Article(int numero, char16_t const *titre, eLangue langue = eLangue::Francais)
{
    return std::make_shared<ArticleFavori>(nullptr, langue, numero, UniChaine(titre), UniChaine(u"Guide"));
}

class FenetreFavoris : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctrl = CreeCtrlFavorisSur(nullptr, dossier.filePath(QStringLiteral("Favoris.afav")));
        InstalleCtrlFavoris(ctrl.get());
        fenetre = FenFavorisQt::DonneInstance(nullptr);
    }
    void TearDown() override
    {
        FenFavorisQt::LibereInstance();
        InstalleCtrlFavoris(nullptr);
    }
    void Montre(int section)
    {
        fenetre->ChangeLangue(eLangue::Francais);
        fenetre->Affiche();
        fenetre->SelectionneSection(section);
    }
    QStandardItem *Entree(QString const &nom) const
    {
        for (int s = 0; s < 2; ++s) {
            QStandardItem *section = fenetre->DonneModeleArbre()->item(s);
            for (int r = 0; r < section->rowCount(); ++r)
                if (section->child(r)->text() == nom)
                    return section->child(r);
        }
        return nullptr;
    }
    int Lignes() const { return fenetre->DonneListeElements()->model()->rowCount(); }
    QStringList Options() const
    {
        QStringList textes;
        for (QAction *a : fenetre->DonneMenuOptions()->actions())
            textes << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return textes;
    }

    QTemporaryDir dossier;
    std::unique_ptr<CtrlFavoris> ctrl;
    FenFavorisQt *fenetre = nullptr;
};

TEST_F(FenetreFavoris, UneSeuleFenetre)
{
    EXPECT_EQ(FenFavorisQt::DonneInstance(nullptr), fenetre);
    EXPECT_EQ(fenetre->DonneTypeModule(), QorvDefs::kModuleFavoris);
    EXPECT_EQ(fenetre->DonneLangue(), eLangue::Invalide);
    EXPECT_EQ(fenetre->DonneTailleMinimale(), QSize(700, 350));
    GeometrieFenetre const g = fenetre->DonneClesGeometrie(true, false);
    EXPECT_EQ(g.cleLargeur, QStringLiteral("fenetres_DPI/FenFavoris/W"));
    EXPECT_EQ(QSize(g.largeur, g.hauteur), QSize(805, 520));
    EXPECT_TRUE(g.cleZoom.isEmpty()) << "no zoom is kept";
    // Built hidden and unfilled.
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->DonneEntreeSection(1), nullptr);
    // The window's images are the build's renderings and drawings.
    for (char const *image :
         {":/Images/listeHistoriqueDictionnaires.png", ":/Images/listeHistoriqueGuides.png",
          ":/Images/enteteListeFavoris.png", ":/Images/enteteListeHistoriqueDictionnaires.png",
          ":/Images/enteteListeHistoriqueGuides.png", ":/Images/enteteListeFavorisDictionnaires.png",
          ":/Images/enteteListeArticles.png", ":/Images/DicoPerso/plus.svg", ":/Images/DicoPerso/ellipsis.circle.svg"})
        EXPECT_FALSE(QPixmap(QString::fromLatin1(image)).isNull()) << image;
    FenFavorisQt::LibereInstance();
    EXPECT_EQ(FenFavorisQt::DonneInstanceSiExiste(), nullptr);
    FenFavorisQt::LibereInstance();
    fenetre = FenFavorisQt::DonneInstance(nullptr);
    EXPECT_NE(fenetre, nullptr);
}

TEST_F(FenetreFavoris, LesLignesDUneLangue)
{
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    ctrl->AjouteFavori(Resultat(u"pomme"), defaut);
    ctrl->AjouteFavori(Resultat(u"apple", eLangue::Anglais), defaut);
    ctrl->AjouteFavori(Resultat(u"abricot"), defaut);
    // An item this version cannot read stays in the file, not in the window.
    auto inconnu = std::make_shared<FavoriInconnu>(nullptr);
    inconnu->langue = eLangue::Francais;
    defaut->favoris.push_back(inconnu);
    Montre(0);
    // The first showing makes the words' "Favoris" current.
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots);
    ASSERT_EQ(Lignes(), 2);
    EXPECT_EQ(fenetre->DonneEntreeSection(1)->data(FenFavorisQt::RoleNbElements).toInt(), 2);
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("2 favoris"));
    EXPECT_EQ(fenetre->DonneInfosElement(0).titre, QStringLiteral("pomme"));
    EXPECT_EQ(fenetre->DonneInfosElement(1).titre, QStringLiteral("abricot"));
    EXPECT_EQ(fenetre->DonneListeElements()->model()->index(0, 0).data(Qt::SizeHintRole).toSize().height(), 50);

    // Alphabetical order, then the stored order again.
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    if (reglages != nullptr) {
        bool const avant = reglages->DonneTriAlphabetiqueFavoris();
        reglages->MetsTriAlphabetiqueFavoris(true);
        fenetre->RafraichisTout();
        EXPECT_EQ(fenetre->DonneInfosElement(0).titre, QStringLiteral("abricot"));
        reglages->MetsTriAlphabetiqueFavoris(avant);
        fenetre->RafraichisTout();
    }

    // English shows its own row, and French comes back to its entry.
    fenetre->ChangeLangue(eLangue::Anglais);
    ASSERT_EQ(Lignes(), 1);
    EXPECT_EQ(fenetre->DonneInfosElement(0).titre, QStringLiteral("apple"));
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("1 favori"));
    fenetre->ChangeLangue(eLangue::Francais);
    EXPECT_EQ(Lignes(), 2);

    // The rows follow the controller while the window is shown.
    ctrl->RetireFavori(defaut->favoris.front());
    EXPECT_EQ(Lignes(), 1);
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("1 favori"));
}

// What a screen reader says of a row: the headword, its long category and its
// work; of a list: its name, its family and its count ("résultat" whatever
// the count); section headers say nothing of their own.
TEST_F(FenetreFavoris, LesTextesParles)
{
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->langue = eLangue::Francais;
    mot->type = kFavoriMot;
    mot->idMot = UniChaine(u"id-maison");
    mot->graphie = UniChaine(u"maison");
    mot->categLongue = UniChaine(u"nom féminin");
    mot->categCourte = UniChaine(u"n. f.");
    mot->chaineOuvrage = UniChaine(u"Définitions");
    ctrl->AjouteFavori(mot, ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Lectures"), 1);
    Montre(0);
    ASSERT_EQ(Lignes(), 2);
    QAbstractItemModel *modele = fenetre->DonneListeElements()->model();
    for (int r = 0; r < 2; ++r) {
        InfosElementFavori const infos = fenetre->DonneInfosElement(r);
        QString attendu = infos.titre + QStringLiteral(", ");
        if (!infos.sousTitre.isEmpty())
            attendu += infos.sousTitre + QStringLiteral(", ");
        attendu += infos.nomOuvrage;
        EXPECT_EQ(modele->index(r, 0).data(Qt::AccessibleTextRole).toString(), attendu) << r;
    }
    InfosElementFavori const maison = fenetre->DonneInfosElement(0).titre == QStringLiteral("maison")
                                          ? fenetre->DonneInfosElement(0)
                                          : fenetre->DonneInfosElement(1);
    EXPECT_EQ(maison.titre, QStringLiteral("maison"));

    QStandardItem *favoris = fenetre->DonneEntreeSection(1);
    ASSERT_NE(favoris, nullptr);
    EXPECT_EQ(favoris->index().data(Qt::AccessibleTextRole).toString(),
              favoris->text() + QStringLiteral(", Dictionnaires, 2 résultat"));
    QStandardItem *lectures = Entree(QStringLiteral("Lectures"));
    ASSERT_NE(lectures, nullptr);
    EXPECT_EQ(lectures->index().data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Lectures, Guides, 0 résultat"));
    EXPECT_FALSE(fenetre->DonneModeleArbre()->item(0)->index().data(Qt::AccessibleTextRole).isValid());
}

// The drop indicators, drawn into an image with the cursor at probe points:
// in the tree, a line above or below a list of the user's of the current
// family only, never the style's; in the list view, a black line above or
// below the row under the cursor (not the current row), below the last row
// past the end, and the style's own while the view has not the focus.
TEST_F(FenetreFavoris, LesIndicateursDeDepot)
{
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Alpha"), 0);
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Beta"), 0);
    for (char16_t const *v : {u"un", u"deux", u"trois"})
        ctrl->AjouteFavori(Resultat(v), ctrl->DonneFavorisDictionnaires());
    Montre(0);
    auto *arbre = dynamic_cast<ArbreFavoris *>(fenetre->DonneArbre());
    ASSERT_NE(arbre, nullptr);
    QStandardItem *alpha = Entree(QStringLiteral("Alpha"));
    QStandardItem *beta = Entree(QStringLiteral("Beta"));
    ASSERT_TRUE(alpha != nullptr && beta != nullptr);
    arbre->setCurrentIndex(alpha->index());
    QCoreApplication::processEvents();

    // What one call draws, on a white image of the viewport, the cursor at
    // a point of the viewport.
    auto dessine = [](auto *vue, QPoint curseur, QRect rectangle, bool *traite) {
        QImage image(vue->viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QCursor::setPos(vue->viewport()->mapToGlobal(curseur));
        QPainter peintre(&image);
        peintre.setPen(QPen(Qt::black, 1));
        QStyleOption option;
        option.rect = rectangle;
        *traite = vue->GereDrawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &peintre, vue->viewport());
        peintre.end();
        return image;
    };
    auto noir = [](QImage const &image, int x, int y) {
        return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
    };
    auto blanche = [](QImage const &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return false;
        return true;
    };
    if (QCursor::pos() != arbre->viewport()->mapToGlobal(QPoint(3, 3))) {
        QCursor::setPos(arbre->viewport()->mapToGlobal(QPoint(3, 3)));
        if (QCursor::pos() != arbre->viewport()->mapToGlobal(QPoint(3, 3)))
            GTEST_SKIP() << "this platform does not move the cursor";
    }

    QRect const rb = arbre->visualRect(beta->index());
    bool traite = false;
    // Upper half of "Beta": a line along its top, across the indentation.
    QImage image = dessine(arbre, QPoint(rb.center().x(), rb.top() + 2), rb, &traite);
    EXPECT_TRUE(traite);
    EXPECT_TRUE(noir(image, rb.center().x(), rb.top() - 1) || noir(image, rb.center().x(), rb.top()));
    EXPECT_FALSE(noir(image, rb.center().x(), rb.bottom()));
    // Lower half: along its bottom.
    image = dessine(arbre, QPoint(rb.center().x(), rb.bottom() - 2), rb, &traite);
    EXPECT_TRUE(noir(image, rb.center().x(), rb.bottom()));
    // Over the current list, a built-in entry or a section header: nothing,
    // and never the style's indicator.
    for (QStandardItem *sur : {alpha, fenetre->DonneEntreeSection(1), fenetre->DonneModeleArbre()->item(0)}) {
        QRect const r = arbre->visualRect(sur->index());
        image = dessine(arbre, QPoint(r.center().x(), r.top() + 2), r, &traite);
        EXPECT_TRUE(traite) << sur->text().toStdString();
        EXPECT_TRUE(blanche(image)) << sur->text().toStdString();
    }
    QStyleOption autre;
    EXPECT_FALSE(arbre->GereDrawPrimitive(QStyle::PE_FrameFocusRect, &autre, nullptr, arbre->viewport()));

    // The list view of "Favoris": the style's indicator without the focus.
    arbre->setCurrentIndex(fenetre->DonneEntreeSection(1)->index());
    QCoreApplication::processEvents();
    auto *liste = dynamic_cast<DListWidget *>(fenetre->DonneListeElements());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->model()->rowCount(), 3);
    liste->setCurrentIndex(liste->model()->index(2, 0));
    QRect const r0 = liste->visualRect(liste->model()->index(0, 0));
    image = dessine(liste, QPoint(r0.center().x(), r0.bottom() - 2), r0, &traite);
    if (QApplication::focusWidget() != liste->viewport()) {
        EXPECT_FALSE(traite) << "without the focus, the style draws";
    }
    // With the focus: a black line along the row's bottom, from 23 pixels
    // further left.
    fenetre->activateWindow();
    liste->viewport()->setFocus();
    if (QApplication::focusWidget() == liste->viewport()) {
        image = dessine(liste, QPoint(r0.center().x(), r0.bottom() - 2), r0, &traite);
        EXPECT_TRUE(traite);
        EXPECT_TRUE(noir(image, std::max(0, r0.left() - 20), r0.bottom()));
        EXPECT_TRUE(noir(image, r0.center().x(), r0.bottom()));
        // The current row draws nothing.
        QRect const r2 = liste->visualRect(liste->model()->index(2, 0));
        image = dessine(liste, QPoint(r2.center().x(), r2.top() + 2), r2, &traite);
        EXPECT_TRUE(blanche(image));
        // Past the end: below the last row.
        image = dessine(liste, QPoint(5, r2.bottom() + 20), QRect(), &traite);
        EXPECT_TRUE(traite);
        EXPECT_TRUE(noir(image, r2.center().x(), r2.bottom()));
    }
}

TEST_F(FenetreFavoris, LesRangsHorsDesLignes)
{
    Montre(1);
    struct Cas {
        char const *nom;
        int rang;
        bool favori;
    };
    // An empty list: no row names a favourite, 0 included.
    for (Cas const &c : {Cas{"vide 0", 0, false}, Cas{"vide -1", -1, false}})
        EXPECT_EQ(fenetre->DonneFavori(c.rang) != nullptr, c.favori) << c.nom;
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    for (Cas const &c : {Cas{"0", 0, true}, Cas{"-1", -1, false}, Cas{"1", 1, false}, Cas{"énorme", 1 << 30, false}}) {
        EXPECT_EQ(fenetre->DonneFavori(c.rang) != nullptr, c.favori) << c.nom;
        InfosElementFavori const infos = fenetre->DonneInfosElement(c.rang);
        EXPECT_EQ(infos.estFavori, c.favori) << c.nom;
        EXPECT_EQ(infos.titre.isEmpty(), !c.favori) << c.nom;
    }
    EXPECT_EQ(fenetre->DonneRangFavori(ctrl->DonneFavorisDictionnaires()->favoris.front()), 0);
    EXPECT_EQ(fenetre->DonneRangFavori(Resultat(u"pomme")), -1) << "the same object, not an equal one";
}

TEST_F(FenetreFavoris, LeMenuDesOptions)
{
    Montre(1);
    // An empty default list: nothing to offer.
    EXPECT_TRUE(Options().isEmpty());
    EXPECT_FALSE(fenetre->DonneBoutonOptions()->isEnabled());
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("Aucun favori"));
    // An empty user list: its deletion.
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eListePersoMots);
    EXPECT_EQ(Options(), (QStringList{QStringLiteral("|"), QStringLiteral("Supprimer la liste")}));
    EXPECT_TRUE(fenetre->DonneBoutonOptions()->isEnabled());
    ctrl->AjouteFavori(Resultat(u"train"), liste);
    EXPECT_EQ(Options(), (QStringList{QStringLiteral("Tout supprimer"), QStringLiteral("|"),
                                      QStringLiteral("Supprimer la liste"), QStringLiteral("|"),
                                      QStringLiteral("Exporter...")}));
    fenetre->DonneListeElements()->selectionModel()->select(fenetre->DonneListeElements()->model()->index(0, 0),
                                                            QItemSelectionModel::Select);
    EXPECT_EQ(Options().value(0), QStringLiteral("Supprimer la sélection"));
    // The history: an empty one counts elements.
    fenetre->SelectionneSection(2);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueDictionnaires);
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("Aucun élément"));
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Historique"));
    // Section 0 and unknown sections change nothing.
    for (int section : {0, 5, -1}) {
        fenetre->SelectionneSection(section);
        EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueDictionnaires) << section;
    }
}

TEST_F(FenetreFavoris, LesQuestionsParFamilleEtNombre)
{
    auto const articles = ctrl->DonneFavorisGuides();
    for (int i = 1; i <= 3; ++i)
        ctrl->AjouteFavori(Article(i, u"Article"), articles);
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    struct Cas {
        char const *nom;
        int section;
        int lignes;
        QString question;
    };
    Cas const cas[] = {
        {"un mot", 1, 1, QStringLiteral("Voulez-vous vraiment supprimer de la liste l’élément sélectionné\u2009?")},
        {"un article", 3, 1, QStringLiteral("Voulez-vous vraiment supprimer de la liste l’article sélectionné\u2009?")},
        {"trois articles", 3, 3,
         QStringLiteral("Voulez-vous vraiment supprimer de la liste l’ensemble des articles sélectionnés\u2009?")},
    };
    for (Cas const &c : cas) {
        Montre(c.section);
        QListView *liste = fenetre->DonneListeElements();
        ASSERT_GE(Lignes(), c.lignes) << c.nom;
        for (int r = 0; r < c.lignes; ++r)
            liste->selectionModel()->select(liste->model()->index(r, 0), QItemSelectionModel::Select);
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        fenetre->PriseDemandeSuppressionItemsSelectionnes();
        ASSERT_EQ(crochet.Alertes().size(), 1u) << c.nom;
        EXPECT_EQ(crochet.Alertes()[0].message, c.question) << c.nom;
        EXPECT_EQ(crochet.Alertes()[0].echap, DDialogue::kBoutonAnnuler) << c.nom;
    }
    EXPECT_EQ(articles->favoris.size(), 3u) << "every question was cancelled";
    // Three articles removed at once.
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    fenetre->PriseDemandeSuppressionItemsSelectionnes();
    EXPECT_TRUE(articles->favoris.empty());
    EXPECT_EQ(Lignes(), 0);

    // The keys of the list view: Delete asks, Ctrl+Delete removes at once.
    Montre(1);
    QListView *liste = fenetre->DonneListeElements();
    ASSERT_EQ(Lignes(), 1);
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    liste->setFocus();
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    {
        CrochetAlertes annule(DDialogue::kBoutonAnnuler);
        QTest::keyClick(liste, Qt::Key_Delete);
        EXPECT_EQ(annule.Alertes().size(), 1u) << "Delete asks";
        EXPECT_EQ(Lignes(), 1);
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(annule.Alertes().size(), 1u) << "Ctrl+Delete does not ask";
    }
    EXPECT_TRUE(ctrl->DonneFavorisDictionnaires()->favoris.empty());
    EXPECT_EQ(Lignes(), 0);
}

TEST_F(FenetreFavoris, LesListesFaitesRenommeesSupprimees)
{
    Montre(1);
    fenetre->PriseAjouterNouvelleListeArticles();
    auto const liste = ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Liste d’articles"), 1);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eListePersoArticles);
    EXPECT_TRUE(fenetre->DonneArbre()->isPersistentEditorOpen(fenetre->DonneArbre()->currentIndex()) ||
                fenetre->DonneArbre()->findChild<QLineEdit *>() != nullptr)
        << "the name editor is open";
    auto *editeur = fenetre->DonneArbre()->findChild<QLineEdit *>();
    ASSERT_NE(editeur, nullptr);
    editeur->setText(QStringLiteral("Lectures"));
    QTest::keyClick(editeur, Qt::Key_Return);
    // The rename waits for the editor to have closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QString(liste->nom) == QStringLiteral("Lectures"); }, 2000));
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Lectures"));
    ASSERT_NE(Entree(QStringLiteral("Lectures")), nullptr);

    // Names typed in the editor: the unchanged and the empty ones change
    // nothing, another list's is refused with the message, the built-in
    // entries never reach the controller.
    auto const autre = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Autre"), 1);
    struct Cas {
        char const *nom;
        QString entree;
        QString texte;
        QString attendu;
        std::size_t alertes;
    };
    QString const longue(300, QLatin1Char('n'));
    QString const demi = QStringLiteral("Li") + QChar(0xD800) + QStringLiteral("vres ") + QChar(0xDC00);
    Cas const cas[] = {
        {"inchangé", QStringLiteral("Lectures"), QStringLiteral("Lectures"), QStringLiteral("Lectures"), 0},
        {"vide", QStringLiteral("Lectures"), QStringLiteral("   "), QStringLiteral("Lectures"), 0},
        {"pris", QStringLiteral("Lectures"), QStringLiteral("Autre"), QStringLiteral("Lectures"), 1},
        // What no name shows is left out; nothing else left makes no change.
        {"contrôles seuls", QStringLiteral("Lectures"), QStringLiteral("\t\u0007\n"), QStringLiteral("Lectures"), 0},
        {"contrôles", QStringLiteral("Lectures"), QStringLiteral("Li\tvres\u0007\n"), QStringLiteral("Livres"), 0},
        {"demi-caractères", QStringLiteral("Livres"), demi, QStringLiteral("Livres"), 0},
        {"paire gardée", QStringLiteral("Livres"), QStringLiteral("Livres \U0001F4DA"),
         QStringLiteral("Livres \U0001F4DA"), 0},
        // Longer than the controller keeps: cut, as every name is.
        {"trop long", QStringLiteral("Livres \U0001F4DA"), longue, longue.left(256), 0},
        {"retour", longue.left(256), QStringLiteral("Lectures"), QStringLiteral("Lectures"), 0},
    };
    for (Cas const &c : cas) {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QStandardItem *entree = Entree(c.entree);
        ASSERT_NE(entree, nullptr) << c.nom;
        fenetre->DonneArbre()->setCurrentIndex(entree->index());
        fenetre->DonneArbre()->edit(entree->index());
        auto *e = fenetre->DonneArbre()->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr) << c.nom;
        e->setText(c.texte);
        QTest::keyClick(e, Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_EQ(QString(liste->nom), c.attendu) << c.nom;
        ASSERT_EQ(crochet.Alertes().size(), c.alertes) << c.nom;
        if (c.alertes > 0) {
            EXPECT_EQ(crochet.Alertes()[0].message,
                      QStringLiteral("La liste «\u00a0Autre\u00a0» existe déjà. Veuillez choisir un autre nom."));
        }
    }
    EXPECT_FALSE(fenetre->DonneEntreeSection(3)->isEditable());
    EXPECT_FALSE(fenetre->DonneEntreeSection(4)->isEditable());
    // A name committed on a built-in entry never reaches the controller.
    {
        auto *deleguay = qobject_cast<ArbreFavorisDeleguay *>(fenetre->DonneArbre()->itemDelegate());
        ASSERT_NE(deleguay, nullptr);
        int renommages = 0;
        QObject::connect(deleguay, &ArbreFavorisDeleguay::SignalListeRenommay, fenetre, [&] { ++renommages; });
        QLineEdit editeurFavoris;
        editeurFavoris.setText(QStringLiteral("Pris"));
        for (int section : {1, 2, 3, 4})
            deleguay->setModelData(&editeurFavoris, fenetre->DonneModeleArbre(),
                                   fenetre->DonneEntreeSection(section)->index());
        EXPECT_EQ(renommages, 0);
        EXPECT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Pris"), 0), nullptr);
        EXPECT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Pris"), 1), nullptr);
    }

    // Deleting: cancelled, then confirmed; the section's "Favoris" becomes
    // current.
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Lectures"))->index());
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        fenetre->PriseSupprimeListeSelectionnay();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment supprimer la liste d’articles «\u00a0Lectures\u00a0»\u2009?"));
    }
    EXPECT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Lectures"), 1), nullptr);
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        fenetre->PriseSupprimeListeSelectionnay();
    }
    EXPECT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Lectures"), 1), nullptr);
    EXPECT_EQ(Entree(QStringLiteral("Lectures")), nullptr);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisArticles);
    EXPECT_NE(autre, nullptr);
}

TEST_F(FenetreFavoris, UneFenetreCacheeNEstPasReconstruite)
{
    Montre(1);
    fenetre->hide();
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    EXPECT_EQ(Lignes(), 0) << "hidden: not rebuilt";
    fenetre->Affiche();
    EXPECT_EQ(Lignes(), 1) << "the next showing rebuilds it";
}

TEST_F(FenetreFavoris, ExporterEtImporter)
{
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    ctrl->AjouteFavori(Resultat(u"=train"), liste);
    ctrl->AjouteFavori(Resultat(u"gare"), ctrl->DonneFavorisDictionnaires());
    Montre(1);
    struct Demande {
        QString titre, dossier, filtre;
        bool enregistrer = false;
    };
    std::vector<Demande> demandes;
    QString reponse;
    FenFavorisQt::MetsSelecteurFichier(
        [&](QWidget *, QString const &titre, QString const &dossier, QString const &filtre, bool enregistrer) {
            demandes.push_back({titre, dossier, filtre, enregistrer});
            return reponse;
        });
    struct Nettoyage {
        ~Nettoyage() { FenFavorisQt::MetsSelecteurFichier(nullptr); }
    } nettoyage;

    // The words' "Favoris" proposes "Mots favoris"; cancelling writes nothing.
    EXPECT_TRUE(Options().contains(QStringLiteral("Exporter...")));
    fenetre->PriseExporterListeCourante();
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].titre, QStringLiteral("Exporter la liste de favoris"));
    EXPECT_EQ(demandes[0].dossier, QStringLiteral("Mots favoris"));
    EXPECT_EQ(demandes[0].filtre, QStringLiteral("Fichier Quorvel (*.afav);;Fichier CSV (*.csv)"));
    EXPECT_TRUE(demandes[0].enregistrer);
    EXPECT_TRUE(QDir(dossier.path()).entryList({QStringLiteral("*.csv"), QStringLiteral("Mots*")}).isEmpty());

    // A user list, by its name, in both forms.
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    reponse = dossier.filePath(QStringLiteral("voyage.csv"));
    fenetre->PriseExporterListeCourante();
    EXPECT_EQ(demandes.back().dossier, QStringLiteral("Voyage"));
    QFile csv(reponse);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QByteArray const texteCsv = csv.readAll();
    EXPECT_TRUE(texteCsv.startsWith("\xEF\xBB\xBF")) << texteCsv.constData();
    EXPECT_TRUE(texteCsv.contains("'=train")) << "a formula is not run by a spreadsheet: " << texteCsv.constData();
    reponse = dossier.filePath(QStringLiteral("voyage.afav"));
    fenetre->PriseExporterListeCourante();
    QFile afav(reponse);
    ASSERT_TRUE(afav.open(QIODevice::ReadOnly));
    QByteArray const texteAfav = afav.readAll();
    EXPECT_EQ(texteAfav, ctrl->ExporteListeJson(liste, eLangue::Francais));

    // A path that cannot be written: the user is told, nothing is written.
    reponse = dossier.path();
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        fenetre->PriseExporterListeCourante();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message,
                  QStringLiteral("Impossible d’exporter la liste dans le fichier «\u00a0%1\u00a0».")
                      .arg(QFileInfo(dossier.path()).fileName()));
    }
    EXPECT_TRUE(QFileInfo(dossier.path()).isDir());

    // The file imported again: a second list, its name made unique.
    reponse = dossier.filePath(QStringLiteral("voyage.afav"));
    fenetre->PriseImporterListeFavoris();
    EXPECT_FALSE(demandes.back().enregistrer);
    EXPECT_EQ(demandes.back().titre, QStringLiteral("Importer une liste de favoris"));
    EXPECT_EQ(demandes.back().filtre, QStringLiteral("Fichiers favoris (*.afav)"));
    auto const seconde = ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage 2"), 0);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(seconde->favoris.size(), 1u);
    EXPECT_NE(Entree(QStringLiteral("Voyage 2")), nullptr) << "the tree shows it";
    // Import menu entry.
    QStringList ajout;
    for (QAction *a : fenetre->DonneBoutonAjoutListe()->menu()->actions())
        ajout << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(ajout, (QStringList{QStringLiteral("de mots"), QStringLiteral("d’articles"), QStringLiteral("|"),
                                  QStringLiteral("Importer...")}));
}

TEST_F(FenetreFavoris, CopierEtColler)
{
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    ctrl->AjouteFavori(Resultat(u"pomme"), defaut);
    ctrl->AjouteFavori(Resultat(u"poire"), defaut);
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    Montre(1);
    QListView *liste = fenetre->DonneListeElements();
    QClipboard *presse = QGuiApplication::clipboard();
    QString const format = QString::fromLatin1(kFormatFavorisDictionnaires);

    // Nothing selected: the text null, which pastes nothing.
    fenetre->PriseCopierElementsSelectionnay();
    ASSERT_NE(presse->mimeData(), nullptr);
    EXPECT_EQ(presse->mimeData()->data(format), QByteArrayLiteral("null"));
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    EXPECT_TRUE(fenetre->PeutColler());
    fenetre->PriseCollerElementPressePapier();
    EXPECT_TRUE(voyage->favoris.empty());

    // Two favourites copied, pasted into the list, selected there; a second
    // paste adds nothing.
    fenetre->SelectionneSection(1);
    liste->selectAll();
    fenetre->PriseCopierElementsSelectionnay();
    QByteArray const copie = presse->mimeData()->data(format);
    EXPECT_TRUE(copie.startsWith("[{")) << copie.constData();
    EXPECT_FALSE(copie.contains(' ')) << "compact";
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    fenetre->PriseCollerElementPressePapier();
    ASSERT_EQ(voyage->favoris.size(), 2u);
    EXPECT_EQ(liste->selectionModel()->selectedRows().size(), 2);
    fenetre->PriseCollerElementPressePapier();
    EXPECT_EQ(voyage->favoris.size(), 2u);
    // The guides' entries take no word favourites.
    fenetre->SelectionneSection(3);
    EXPECT_FALSE(fenetre->PeutColler());
    fenetre->SelectionneSection(2);
    EXPECT_FALSE(fenetre->PeutColler()) << "nor the history";

    // Cut: copied, then removed without a question.
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        fenetre->PriseCouperElementsSelectionnay();
        EXPECT_TRUE(crochet.Alertes().empty());
    }
    EXPECT_EQ(voyage->favoris.size(), 1u);
    EXPECT_TRUE(presse->mimeData()->data(format).startsWith("[{"));
}

TEST_F(FenetreFavoris, CollerDesDonneesHostiles)
{
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    Montre(1);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    QByteArray profond(10000, '[');
    profond.append(QByteArray(10000, ']'));
    QByteArray enorme = QByteArrayLiteral("[");
    for (int i = 0; i < 2000; ++i)
        enorme += R"({"typeFavori":1,"langue":1,"vedette":"v)" + QByteArray::number(i) + R"(","typeResultat":0},)";
    enorme.chop(1);
    enorme += "]";
    struct Cas {
        char const *nom;
        QByteArray octets;
        std::size_t ajoutes;
    };
    Cas const cas[] = {
        {"pas du JSON", "pas du json", 0},
        {"null", "null", 0},
        {"scalaire", "5", 0},
        {"tableau vide", "[]", 0},
        {"objet vide", "{}", 0},
        {"inconnu", R"([{"typeFavori":99,"langue":1}])", 0},
        {"partiel", R"([{"typeFavori":1}])", 0},
        {"imbriqué 10000", profond, 0},
        {"UTF-8 invalide", "[{\"typeFavori\":1,\"langue\":1,\"vedette\":\"\xff\xfe\",\"typeResultat\":0}]", 0},
        {"un bon parmi d'autres",
         R"([1,"x",null,[],{"typeFavori":1,"langue":1,"vedette":"train","typeResultat":0}])", 1},
        {"objet de favoris", R"({"a":{"typeFavori":1,"langue":1,"vedette":"gare","typeResultat":0}})", 1},
        {"2 000 éléments", enorme, 2000},
    };
    std::size_t attendu = 0;
    for (Cas const &c : cas) {
        auto *donnees = new QMimeData;
        donnees->setData(QString::fromLatin1(kFormatFavorisDictionnaires), c.octets);
        QGuiApplication::clipboard()->setMimeData(donnees);
        fenetre->PriseCollerElementPressePapier();
        attendu += c.ajoutes;
        EXPECT_EQ(voyage->favoris.size(), attendu) << c.nom;
    }
    // Above the cap nothing is read at all.
    QByteArray trop(kTailleMaxPressePapierFavoris + 1, ' ');
    EXPECT_TRUE(LisFavorisPressePapier(nullptr, trop).empty());
    // Every kind of element gives a favourite, unknown ones included, which
    // the lists then refuse.
    EXPECT_EQ(LisFavorisPressePapier(nullptr, R"([1,"x",null,{"typeFavori":7}])").size(), 4u);
    EXPECT_EQ(LisFavorisPressePapier(nullptr, "\xEF\xBB\xBF[]").size(), 0u);
}

TEST_F(FenetreFavoris, GlisserSurLesListes)
{
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    ctrl->AjouteFavori(Resultat(u"pomme"), defaut);
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    auto const cuisine = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Cuisine"), 0);
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Lectures"), 1);
    Montre(0);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    ctrl->CopieFavoris({defaut->favoris.front()}, voyage);
    QListView *liste = fenetre->DonneListeElements();
    ASSERT_EQ(liste->model()->rowCount(), 1);
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);

    // The drag's payload, through the seam.
    std::unique_ptr<QMimeData> glisse;
    DListWidget::MetsEnregistreurGlisser([&](QMimeData *d) {
        glisse = std::make_unique<QMimeData>();
        for (QString const &f : d->formats())
            glisse->setData(f, d->data(f));
    });
    // The view's own drag start, reached as Qt reaches it.
    struct Vue : DListWidget {
        using DListWidget::startDrag;
    };
    void (DListWidget::*demarre)(Qt::DropActions) = &Vue::startDrag;
    (static_cast<DListWidget *>(liste)->*demarre)(Qt::MoveAction | Qt::CopyAction);
    DListWidget::MetsEnregistreurGlisser(nullptr);
    ASSERT_NE(glisse, nullptr);
    EXPECT_TRUE(glisse->data(QString::fromLatin1(kFormatFavorisDictionnaires)).startsWith("[{"));
    EXPECT_EQ(glisse->data(QString::fromLatin1(kFormatListeFavoris)), QByteArrayLiteral("true"));
    EXPECT_TRUE(glisse->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));

    // The drop rule of the tree, favourites coming from the list view.
    auto *modele = static_cast<DModeleArbreFavoris *>(fenetre->DonneModeleArbre());
    struct Cas {
        char const *nom;
        QStandardItem *cible;
        bool accepte;
    };
    Cas const cas[] = {
        {"une autre liste de mots", Entree(QStringLiteral("Cuisine")), true},
        {"les favoris de mots", fenetre->DonneEntreeSection(1), true},
        {"sa propre liste", Entree(QStringLiteral("Voyage")), false},
        {"l'historique", fenetre->DonneEntreeSection(2), false},
        {"les favoris des guides", fenetre->DonneEntreeSection(3), false},
        {"une liste d'articles", Entree(QStringLiteral("Lectures")), false},
        {"l'en-tête", fenetre->DonneModeleArbre()->item(0), false},
    };
    fenetre->DonneListeElements()->setFocus();
    for (Cas const &c : cas) {
        ASSERT_NE(c.cible, nullptr) << c.nom;
        EXPECT_EQ(modele->canDropMimeData(glisse.get(), Qt::MoveAction, -1, -1, c.cible->index()), c.accepte) << c.nom;
    }
    EXPECT_FALSE(modele->canDropMimeData(glisse.get(), Qt::MoveAction, -1, -1, QModelIndex())) << "the root";

    // Copied with Ctrl (the copy action), moved without.
    ASSERT_TRUE(modele->dropMimeData(glisse.get(), Qt::CopyAction, -1, -1, Entree(QStringLiteral("Cuisine"))->index()));
    EXPECT_EQ(cuisine->favoris.size(), 1u);
    EXPECT_EQ(voyage->favoris.size(), 1u) << "copied";
    ctrl->VideListe(cuisine);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(modele->dropMimeData(glisse.get(), Qt::MoveAction, -1, -1, Entree(QStringLiteral("Cuisine"))->index()));
    EXPECT_EQ(cuisine->favoris.size(), 1u);
    EXPECT_TRUE(voyage->favoris.empty()) << "moved";
}

TEST_F(FenetreFavoris, FichiersDeposesSurLArbre)
{
    QTemporaryDir depot;
    auto ecris = [&](QString const &nom, QByteArray const &octets) {
        QFile f(depot.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return QUrl::fromLocalFile(depot.filePath(nom));
    };
    auto const source = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Départ"), 0);
    ctrl->AjouteFavori(Resultat(u"quai"), source);
    QUrl const bon = ecris(QStringLiteral("LISTE.AFAV"), ctrl->ExporteListeJson(source, eLangue::Francais));
    QUrl const texte = ecris(QStringLiteral("notes.txt"), "du texte");
    QUrl const abime = ecris(QStringLiteral("abime.afav"), "pas du json");
    QDir(depot.path()).mkdir(QStringLiteral("dossier.afav"));
    QUrl const dossierAfav = QUrl::fromLocalFile(depot.filePath(QStringLiteral("dossier.afav")));
    auto donnees = [](QList<QUrl> const &urls) {
        auto d = std::make_unique<QMimeData>();
        d->setUrls(urls);
        return d;
    };
    struct Cas {
        char const *nom;
        QList<QUrl> urls;
        Qt::DropAction action;
        bool fichiers;
    };
    Cas const cas[] = {
        {"en capitales", {bon}, Qt::CopyAction, true},
        {"avec un texte", {bon, texte}, Qt::CopyAction, false},
        {"adresse distante", {QUrl(QStringLiteral("https://example.invalid/a.afav"))}, Qt::CopyAction, false},
        {"aucune adresse", {}, Qt::CopyAction, false},
        {"déplacement", {bon}, Qt::MoveAction, false},
        {"un dossier nommé .afav", {dossierAfav}, Qt::CopyAction, true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ArbreFavoris::ContientFichiersFavoris(donnees(c.urls).get(), c.action), c.fichiers) << c.nom;
    // The sound file is imported; the damaged one and the folder are not,
    // without stopping the others.
    ArbreFavoris::ImporteFichiers({abime, dossierAfav, bon});
    EXPECT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Départ 2"), 0), nullptr);
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 2u);
}

TEST_F(FenetreFavoris, ReordonnerDansLaListe)
{
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    for (char16_t const *v : {u"a", u"b", u"c", u"d"})
        ctrl->AjouteFavori(Resultat(v), voyage);
    Montre(1);
    fenetre->resize(900, 600);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    auto *liste = static_cast<DListWidget *>(fenetre->DonneListeElements());
    QCoreApplication::processEvents();
    ASSERT_EQ(Lignes(), 4);

    // The drop point: above the middle line the row itself, from it down the
    // next; below the last row, after it.
    QRect const r1 = liste->visualRect(liste->model()->index(1, 0));
    struct Point {
        char const *nom;
        QPoint point;
        int destination;
    };
    int const milieu = r1.top() + (r1.bottom() - r1.top() + 1) / 2;
    Point const points[] = {
        {"haut", QPoint(20, r1.top() + 1), 1},
        {"ligne du milieu", QPoint(20, milieu), 2},
        {"bas", QPoint(20, r1.bottom() - 1), 2},
        {"sous la dernière", QPoint(20, liste->viewport()->height() - 2), 4},
    };
    for (Point const &p : points)
        EXPECT_EQ(liste->DonneDestinationDepot(p.point), p.destination) << p.nom;

    // The list model takes only the window's own drag, and not in
    // alphabetical order.
    auto *modele = static_cast<DModeleListWidget *>(liste->model());
    struct Marque {
        char const *nom;
        QByteArray octets;
        bool accepte;
    };
    for (Marque const &m : {Marque{"true", "true", true}, Marque{"false", "false", false}, Marque{"0", "0", false},
                            Marque{"vide", "", false}, Marque{"absente", QByteArray(), false}}) {
        QMimeData donnees;
        donnees.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
        if (!m.octets.isNull())
            donnees.setData(QString::fromLatin1(kFormatListeFavoris), m.octets);
        EXPECT_EQ(modele->canDropMimeData(&donnees, Qt::MoveAction, -1, -1, QModelIndex()), m.accepte) << m.nom;
    }
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    if (reglages != nullptr) {
        bool const avant = reglages->DonneTriAlphabetiqueFavoris();
        reglages->MetsTriAlphabetiqueFavoris(true);
        QMimeData donnees;
        donnees.setData(QString::fromLatin1(kFormatListeFavoris), "true");
        EXPECT_FALSE(modele->canDropMimeData(&donnees, Qt::MoveAction, -1, -1, QModelIndex())) << "alphabetical";
        reglages->MetsTriAlphabetiqueFavoris(avant);
    }

    // "a" and "b" moved after "c": the block keeps its order and stays
    // selected.
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::Select);
    liste->selectionModel()->select(liste->model()->index(1, 0), QItemSelectionModel::Select);
    fenetre->PriseDeplacementItems(0, 1, 3);
    QStringList ordre;
    for (FavoriPtr const &f : voyage->favoris)
        ordre << QString(f->DonneVedette());
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(fenetre->DonneInfosElement(1).titre, QStringLiteral("a"));
    QModelIndexList choisis = liste->selectionModel()->selectedRows();
    ASSERT_EQ(choisis.size(), 2);
    // A negative destination moves nothing.
    fenetre->PriseDeplacementItems(0, 1, -1);
    EXPECT_EQ(QString(voyage->favoris.front()->DonneVedette()), QStringLiteral("c"));
}

TEST_F(FenetreFavoris, LesMenusContextuels)
{
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    Montre(1);
    auto textes = [](QMenu *menu) {
        QStringList t;
        if (menu != nullptr)
            for (QAction *a : menu->actions())
                t << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (inactif)"));
        return t;
    };
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(textes(fenetre->RemplisMenuContextuelListes()),
              (QStringList{QStringLiteral("Supprimer"), QStringLiteral("Copier"), QStringLiteral("Couper"),
                           QStringLiteral("Coller (inactif)")}));
    // Favourites on the clipboard enable the paste; "null" does not.
    fenetre->DonneListeElements()->selectAll();
    fenetre->PriseCopierElementsSelectionnay();
    EXPECT_EQ(textes(fenetre->RemplisMenuContextuelListes()).value(3), QStringLiteral("Coller"));
    fenetre->DonneListeElements()->clearSelection();
    fenetre->PriseCopierElementsSelectionnay();
    EXPECT_EQ(textes(fenetre->RemplisMenuContextuelListes()).value(3), QStringLiteral("Coller (inactif)"));
    // A history offers removal and copy only.
    fenetre->SelectionneSection(2);
    EXPECT_EQ(textes(fenetre->RemplisMenuContextuelListes()),
              (QStringList{QStringLiteral("Supprimer"), QStringLiteral("Copier")}));
    // The tree's menu shows only on a user list.
    EXPECT_EQ(fenetre->RemplisMenuContextuelPanneauGauche(QPoint(5, 5)), nullptr);
    QStandardItem *voyage = Entree(QStringLiteral("Voyage"));
    fenetre->DonneArbre()->setCurrentIndex(voyage->index());
    QPoint const sur = fenetre->DonneArbre()->visualRect(voyage->index()).center();
    QMenu *menu = fenetre->RemplisMenuContextuelPanneauGauche(sur);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textes(menu), (QStringList{QStringLiteral("Supprimer"), QStringLiteral("Renommer")}));
    EXPECT_EQ(menu->actions().at(1)->data().toInt(), voyage->row());
    menu->actions().at(1)->trigger();
    EXPECT_NE(fenetre->DonneArbre()->findChild<QLineEdit *>(), nullptr) << "the name editor";
}

TEST_F(FenetreFavoris, ReordonnerLesListes)
{
    for (char16_t const *nom : {u"A", u"B", u"C"})
        ctrl->AjouteListe(eLangue::Francais, UniChaine(nom), 0);
    Montre(1);
    fenetre->resize(900, 600);
    QCoreApplication::processEvents();
    auto noms = [&] {
        QStringList n;
        for (auto const &l : ctrl->DonneListes(eLangue::Francais, 0))
            n << QString(l->nom);
        return n;
    };
    QTreeView *arbre = fenetre->DonneArbre();
    arbre->setCurrentIndex(Entree(QStringLiteral("A"))->index());
    // The first list below the middle line of the last: it becomes the last.
    QRect const c = arbre->visualRect(Entree(QStringLiteral("C"))->index());
    fenetre->PriseDeplaceListeFavoris(QPoint(c.center().x(), c.top() + (c.bottom() - c.top() + 1) / 2));
    EXPECT_EQ(noms(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(fenetre->DonneNomListeCourante(), UniChaine(u"A")) << "the moved list stays current";
    // Above the middle line of "B": before it.
    QRect const b = arbre->visualRect(Entree(QStringLiteral("B"))->index());
    fenetre->PriseDeplaceListeFavoris(QPoint(b.center().x(), b.top() + 1));
    EXPECT_EQ(noms(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Onto itself: nothing moves.
    QRect const a = arbre->visualRect(Entree(QStringLiteral("A"))->index());
    fenetre->PriseDeplaceListeFavoris(QPoint(a.center().x(), a.top() + 1));
    EXPECT_EQ(noms(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(FenetreFavoris, SansInstallationMultilingue)
{
    // Without a personal context the installation is not multilingual: the
    // switch is hidden, and Ctrl+Shift+L still switches the language.
    Montre(1);
    EXPECT_FALSE(fenetre->DonneBoutonsLangue()->isVisible());
    // The menu bar's language actions stay as the menus made them.
    auto *menus = fenetre->findChild<DMenuAvecOuvrages *>();
    ASSERT_NE(menus, nullptr);
    auto const etatsLangue = [&] {
        QList<std::pair<bool, bool>> etats;
        for (int id : {203, 204, 205})
            if (QAction *a = menus->DonneAction(id))
                etats.append({a->isVisible(), a->isChecked()});
        return etats;
    };
    QList<std::pair<bool, bool>> const avant = etatsLangue();
    ASSERT_EQ(avant.size(), 3) << "the three language actions of the menus";
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QTest::keyClick(fenetre, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Anglais);
    EXPECT_EQ(etatsLangue(), avant) << "actions 203 to 205 untouched";
    QTest::keyClick(fenetre, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Francais);
    EXPECT_EQ(etatsLangue(), avant);
    // The entry of each language is kept.
    fenetre->SelectionneSection(3);
    fenetre->ChangeLangue(eLangue::Anglais);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots) << "English was never shown on another";
    fenetre->SelectionneSection(2);
    fenetre->ChangeLangue(eLangue::Francais);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisArticles);
    fenetre->ChangeLangue(eLangue::Anglais);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueDictionnaires);
    // Closing goes through the window's closing, once.
    int fermetures = 0;
    QObject::connect(fenetre, &FenModuleQt::SignalEnFermeture, [&](FenModule *) { ++fermetures; });
    EXPECT_TRUE(fenetre->Ferme(false));
    EXPECT_EQ(fermetures, 1);
    EXPECT_FALSE(fenetre->isVisible());
}

TEST(FavorisOuverture, SansControleurNiGuides)
{
    // A null controller opens nothing (and does not crash).
    for (FavoriPtr const &f : {Resultat(u"pomme"), Article(3, u"Titre")})
        f->Ouvre(nullptr);
    // Only French and English articles have favourites.
    for (eLangue l : {eLangue::Invalide, static_cast<eLangue>(3)})
        EXPECT_EQ(CreeFavoriPourArticle(nullptr, IdArticle(l, 12), nullptr), nullptr) << int(l);
}

} // namespace

// The window closed, or released by the application, while one of its
// operations is under way: what the operation changes reaches the
// controller, nothing is drawn into the hidden window, and nothing reads the
// released one (the sanitized build checks the last).
TEST_F(FenetreFavoris, FermeeEnCoursDOperation)
{
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    ctrl->AjouteFavori(Resultat(u"pomme"), defaut);
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    auto const cuisine = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Cuisine"), 0);
    ctrl->CopieFavoris({defaut->favoris.front()}, voyage);
    Montre(0);
    QListView *liste = fenetre->DonneListeElements();
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);

    // A drag: the window closed while it runs, the payload dropped after.
    std::unique_ptr<QMimeData> glisse;
    DListWidget::MetsEnregistreurGlisser([&](QMimeData *d) {
        fenetre->Ferme(true);
        glisse = std::make_unique<QMimeData>();
        for (QString const &f : d->formats())
            glisse->setData(f, d->data(f));
    });
    struct Vue : DListWidget {
        using DListWidget::startDrag;
    };
    void (DListWidget::*demarre)(Qt::DropActions) = &Vue::startDrag;
    (static_cast<DListWidget *>(liste)->*demarre)(Qt::MoveAction | Qt::CopyAction);
    DListWidget::MetsEnregistreurGlisser(nullptr);
    ASSERT_NE(glisse, nullptr);
    EXPECT_FALSE(fenetre->isVisible());
    auto *modele = static_cast<DModeleArbreFavoris *>(fenetre->DonneModeleArbre());
    modele->dropMimeData(glisse.get(), Qt::CopyAction, -1, -1, Entree(QStringLiteral("Cuisine"))->index());
    EXPECT_EQ(cuisine->favoris.size(), 1u) << "the drop reaches the controller";

    // A paste that arrives once the window is closed.
    fenetre->Affiche();
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    liste->selectAll();
    fenetre->PriseCopierElementsSelectionnay();
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Cuisine"))->index());
    ctrl->VideListe(cuisine);
    fenetre->Ferme(true);
    fenetre->PriseCollerElementPressePapier();
    EXPECT_EQ(cuisine->favoris.size(), 1u);

    // An import whose file chooser outlives the window's showing.
    QByteArray const exporte = ctrl->ExporteListeJson(voyage, eLangue::Francais);
    QString const fichier = dossier.filePath(QStringLiteral("voyage.afav"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(exporte);
    }
    struct Nettoyage {
        ~Nettoyage() { FenFavorisQt::MetsSelecteurFichier(nullptr); }
    } nettoyage;
    fenetre->Affiche();
    FenFavorisQt::MetsSelecteurFichier([&](QWidget *, QString const &, QString const &, QString const &, bool) {
        fenetre->Ferme(true);
        return fichier;
    });
    fenetre->PriseImporterListeFavoris();
    EXPECT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage 2"), 0), nullptr);
    EXPECT_EQ(Entree(QStringLiteral("Voyage 2")), nullptr) << "hidden: not rebuilt";
    fenetre->Affiche();
    EXPECT_NE(Entree(QStringLiteral("Voyage 2")), nullptr) << "the next showing rebuilds it";

    // An export, then an import, whose chooser outlives the window itself:
    // nothing is written or read for a window that is gone.
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    QString const cible = dossier.filePath(QStringLiteral("apres.afav"));
    FenFavorisQt::MetsSelecteurFichier([&](QWidget *, QString const &, QString const &, QString const &, bool) {
        FenFavorisQt::LibereInstance();
        return cible;
    });
    fenetre->PriseExporterListeCourante();
    fenetre = nullptr;
    EXPECT_FALSE(QFileInfo::exists(cible));
    FenFavorisQt::MetsSelecteurFichier(nullptr);
}

// A receiver of the favourites' notification that releases the window before
// the window's own receiver is reached: the rebuild is not run on the
// released window.
TEST_F(FenetreFavoris, LibereeParUnAutreReceveur)
{
    FenFavorisQt::LibereInstance();
    struct Liberateur : ReceveurNotifications {
        void RecoisNotification(UniChaine const &) override { FenFavorisQt::LibereInstance(); }
    } liberateur;
    UniChaine const sujet(u"ChangementDonneesFavorisNotification");
    GestionnaireNotifications::Instance()->AjouteReceveur(&liberateur, sujet);
    fenetre = FenFavorisQt::DonneInstance(nullptr);
    Montre(1);
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    fenetre = nullptr;
    EXPECT_EQ(FenFavorisQt::DonneInstanceSiExiste(), nullptr);
    GestionnaireNotifications::Instance()->SupprimeReceveur(&liberateur, sujet);
    EXPECT_EQ(ctrl->DonneFavorisDictionnaires()->favoris.size(), 1u);
}

namespace {

// The application's side of the menu commands the window passes on.
class ApplicationCommandes : public ICApp {
public:
    ApplicationCommandes() : precedente(ICApp::Instance()) { ICApp::MetsInstance(this); }
    ~ApplicationCommandes() override { ICApp::MetsInstance(precedente); }
    int OuvrePreferences(Reglage *, int) override { return 0; }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    void DemandeRelance(int, bool, bool) override {}
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return UniChaine(); }
    void VerifiePresenceServiceVorlink() override {}
    bool TraiteActionMenu(int identifiant, FenModuleQt *) override
    {
        recues.push_back(identifiant);
        return true;
    }
    std::vector<int> recues;

private:
    ICApp *precedente;
};

} // namespace

// The window's command table: the bounds ignored, the window's own commands,
// and every other one passed to the application.
TEST_F(FenetreFavoris, LaTableDesCommandes)
{
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteFavori(Resultat(u"poire"), ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteFavori(Resultat(u"apple", eLangue::Anglais), ctrl->DonneFavorisDictionnaires());
    Montre(1);
    ApplicationCommandes application;
    struct Cas {
        char const *nom;
        int identifiant;
        bool transmise;
    };
    Cas const cas[] = {
        {"0", 0, false},          {"30, la borne basse", 30, false},   {"31", 31, true},
        {"Nouveau", 404, true},   {"Quitter", 408, true},              {"tri alphabétique", 454, true},
        {"972", 972, true},       {"973, la borne haute", 973, false}, {"au-delà", 5000, false},
        {"négatif", -1, false},
    };
    for (Cas const &c : cas) {
        application.recues.clear();
        fenetre->PriseActionMenu(c.identifiant);
        EXPECT_EQ(application.recues, c.transmise ? std::vector<int>{c.identifiant} : std::vector<int>{}) << c.nom;
    }

    // The window's own: none reaches the application.
    application.recues.clear();
    fenetre->PriseActionMenu(422);
    EXPECT_EQ(fenetre->DonneListeElements()->selectionModel()->selectedRows().size(), 2) << "select all";
    fenetre->PriseActionMenu(417);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kFormatFavorisDictionnaires))
                    .startsWith("[{"))
        << "copy";
    fenetre->PriseActionMenu(204);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Anglais);
    EXPECT_EQ(Lignes(), 1) << "the English favourite";
    fenetre->PriseActionMenu(206);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Francais) << "the switch";
    fenetre->PriseActionMenu(203);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Francais);
    std::size_t const listes = ctrl->DonneListes(eLangue::Francais, 0).size();
    fenetre->PriseActionMenu(423);
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), listes + 1) << "a new word list";
    fenetre->PriseActionMenu(424);
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 1).size(), 1u) << "a new article list";
    EXPECT_TRUE(application.recues.empty());
}

namespace {

FavoriPtr Mot(char16_t const *graphie, char16_t const *categLongue, char16_t const *categCourte, bool dicoPerso)
{
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->langue = eLangue::Francais;
    mot->type = kFavoriMot;
    mot->idMot = UniChaine(graphie);
    mot->graphie = UniChaine(graphie);
    mot->categLongue = UniChaine(categLongue);
    mot->categCourte = UniChaine(categCourte);
    mot->estMotDicoPerso = dicoPerso;
    return mot;
}

// What one delegate paints of an index, on white.
QImage Peins(QAbstractItemView *vue, QModelIndex const &index, QSize taille, bool choisi = false)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(vue);
    option.rect = QRect(QPoint(0, 0), taille);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Window, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Link, QColor(0, 0, 255));
    option.palette.setColor(QPalette::Highlight, QColor(60, 60, 60));
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    option.state = QStyle::State_Enabled | (choisi ? QStyle::State_Selected : QStyle::State_None);
    option.state &= ~QStyle::State_HasFocus;
    option.widget = nullptr;
    QPainter peintre(&image);
    vue->itemDelegateForIndex(index)->paint(&peintre, option, index);
    return image;
}

// The ink (pixels away from white) of a band of rows: how many, the rightmost
// column, and whether any is blue.
struct Encre {
    int pixels = 0;
    int droite = -1;
    bool bleu = false;
    bool grisNeutre = true;
    int plusSombre = 255;
};

Encre EncreDe(QImage const &image, int haut, int bas, int gauche = 0, int droiteMax = -1)
{
    Encre e;
    int const fin = droiteMax < 0 ? image.width() : droiteMax;
    for (int y = haut; y < bas; ++y)
        for (int x = gauche; x < fin; ++x) {
            QColor const c = image.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                continue;
            ++e.pixels;
            e.droite = std::max(e.droite, x);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                e.bleu = true;
            if (std::abs(c.red() - c.green()) > 12 || std::abs(c.green() - c.blue()) > 12)
                e.grisNeutre = false;
            e.plusSombre = std::min(e.plusSombre, c.red());
        }
    return e;
}

} // namespace

// The painting of the rows and of the tree's headers: one line or two, the
// short category when the long one does not fit, the accent colour of a word
// of a personal dictionary (not on a selected row), the headers in bold grey.
TEST_F(FenetreFavoris, LaPeintureDesLignes)
{
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    std::u16string longue(400, u'x');
    for (FavoriPtr const &f :
         {Mot(u"aaa", u"", u"", false), Mot(u"bbb", u"nom masculin", u"n. m.", false),
          Mot(u"ccc", longue.c_str(), u"n. f.", false), Mot(u"ddd", u"", u"", true)})
        ctrl->AjouteFavori(f, defaut);
    Montre(1);
    QListView *liste = fenetre->DonneListeElements();
    ASSERT_EQ(Lignes(), 4);
    auto rang = [&](char16_t const *graphie) {
        for (int r = 0; r < Lignes(); ++r)
            if (fenetre->DonneInfosElement(r).titre == QString::fromUtf16(graphie))
                return r;
        return -1;
    };
    QSize const taille(400, 50);
    int const milieu = taille.height() / 2;

    // One line: the headword in the middle band, nothing under it.
    QImage const une = Peins(liste, liste->model()->index(rang(u"aaa"), 0), taille);
    Encre const uneHaut = EncreDe(une, 0, milieu + 4);
    EXPECT_GT(uneHaut.pixels, 0);
    EXPECT_EQ(EncreDe(une, milieu + 8, taille.height()).pixels, 0) << "one line";
    // Two lines: the category under the headword, greyer than it.
    QImage const deux = Peins(liste, liste->model()->index(rang(u"bbb"), 0), taille);
    Encre const sous = EncreDe(deux, milieu + 2, taille.height());
    EXPECT_GT(sous.pixels, 0) << "two lines";
    EXPECT_GT(sous.plusSombre, EncreDe(deux, 0, milieu - 2).plusSombre) << "the second line is grey";
    // A long category that does not fit gives way to the short one.
    QImage const courte = Peins(liste, liste->model()->index(rang(u"ccc"), 0), taille);
    Encre const sousCourte = EncreDe(courte, milieu + 2, taille.height());
    EXPECT_GT(sousCourte.pixels, 0);
    EXPECT_LT(sousCourte.droite, taille.width() / 2) << "the short category, not the long one elided";
    // The accent colour of a personal dictionary's word, not when selected.
    EXPECT_FALSE(EncreDe(une, 0, taille.height()).bleu);
    QModelIndex const perso = liste->model()->index(rang(u"ddd"), 0);
    EXPECT_TRUE(EncreDe(Peins(liste, perso, taille), 0, taille.height()).bleu) << "accented";
    EXPECT_FALSE(EncreDe(Peins(liste, perso, taille, true), 0, taille.height()).bleu)
        << "selected: drawn in the selection's colours";

    // The tree's section header: bold grey text, a neutral grey no darker
    // than the grey it is drawn with.
    QTreeView *arbre = fenetre->DonneArbre();
    QModelIndex const entete = fenetre->DonneModeleArbre()->item(0)->index();
    ASSERT_TRUE(entete.data(FenFavorisQt::RoleEntete).toBool());
    QImage const imageEntete = Peins(arbre, entete, QSize(200, 24));
    Encre const encreEntete = EncreDe(imageEntete, 0, 24);
    EXPECT_GT(encreEntete.pixels, 0);
    EXPECT_TRUE(encreEntete.grisNeutre);
    EXPECT_GE(encreEntete.plusSombre, 0x70) << "grey, not black";
    // Bold: wider than the same text drawn in the regular weight.
    QImage reference(QSize(200, 24), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter peintre(&reference);
        peintre.setFont(arbre->font());
        peintre.setPen(QColor(0x80, 0x80, 0x80));
        peintre.drawText(QRect(0, 0, 200, 24).adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         entete.data(Qt::DisplayRole).toString());
    }
    EXPECT_GT(encreEntete.droite, EncreDe(reference, 0, 24).droite) << "the bold weight takes more room";
}

// The list view lays its rows out from the model's one size: a list of 2,000
// made current has its 2,000 rows, 50 pixels high and as wide as the view
// less its scroll bar, painted at once; the rows follow a resize of the
// window, and a smaller list leaves the view with its own count, its
// selection and painting on the rows still there.
TEST_F(FenetreFavoris, LesLignesSuiventLaListeEtLaLargeur)
{
    auto const grande = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Grande"), 0);
    std::vector<FavoriPtr> favoris;
    for (int i = 0; i < 2000; ++i)
        favoris.push_back(std::make_shared<ResultatFavori>(
            nullptr, UniChaine(QStringLiteral("mot%1").arg(i, 4, 10, QLatin1Char('0'))), kResultatFavoriMotsProches,
            eLangue::Francais));
    ctrl->AjouteFavoris(favoris, grande);
    auto const petite = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Petite"), 0);
    for (char16_t const *v : {u"un", u"deux", u"trois"})
        ctrl->AjouteFavori(Resultat(v), petite);
    Montre(1);
    fenetre->resize(900, 600);
    QListView *liste = fenetre->DonneListeElements();
    QCoreApplication::processEvents();

    // The layout the view makes on the next turn of the event loop, as the
    // user sees it.
    auto const dispose = [&] {
        QCoreApplication::processEvents();
        return liste->visualRect(liste->model()->index(0, 0));
    };
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Grande"))->index());
    ASSERT_EQ(Lignes(), 2000);
    QRect const r0 = dispose();
    EXPECT_EQ(r0.height(), 50);
    int const attendue = liste->width() - liste->contentsMargins().left() - liste->contentsMargins().right() -
                         liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(r0.width(), attendue);
    EXPECT_EQ(liste->visualRect(liste->model()->index(1999, 0)).top() - liste->verticalScrollBar()->value(),
              1999 * 50 + r0.top()) << "every row at the one height";
    // Painted at once: the first row's headword inks the image.
    QImage const image = liste->viewport()->grab().toImage();
    bool encre = false;
    for (int y = r0.top(); y < r0.bottom() && !encre; ++y)
        for (int x = r0.left(); x < r0.left() + r0.width() / 2 && !encre; ++x)
            encre = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(encre) << "the rows are painted";

    // A wider window: the rows widen with the view.
    fenetre->resize(1100, 600);
    QCoreApplication::processEvents();
    QRect const large = dispose();
    EXPECT_GT(large.width(), r0.width());
    EXPECT_EQ(large.height(), 50);

    // The small list: its three rows, the last one selectable, nothing past it.
    liste->selectionModel()->select(liste->model()->index(1500, 0), QItemSelectionModel::Select);
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Petite"))->index());
    ASSERT_EQ(Lignes(), 3);
    dispose();
    EXPECT_FALSE(liste->model()->index(3, 0).isValid());
    EXPECT_FALSE(liste->selectionModel()->hasSelection()) << "another list's selection is not carried over";
    EXPECT_EQ(fenetre->DonneInfosElement(2).titre, QStringLiteral("trois"));
    liste->selectionModel()->select(liste->model()->index(2, 0), QItemSelectionModel::Select);
    ASSERT_EQ(fenetre->DonneFavorisSelectionnes().size(), 1u);
    EXPECT_EQ(QString(fenetre->DonneFavorisSelectionnes().front()->DonneVedette()), QStringLiteral("trois"));
    // The rows hold no text of their own and are never edited.
    QModelIndex const i0 = liste->model()->index(0, 0);
    EXPECT_FALSE(i0.data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(liste->model()->flags(i0).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(liste->model()->flags(i0).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_TRUE(liste->model()->flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled)) << "a drop past the last row";
}

// Each entry made current gives its family's type, title and drag mode (the
// histories are only dragged from); another entry forgets the selection, a
// rebuild of the same one keeps it; a new list whose name is taken is refused
// without touching the tree; the current list deleted elsewhere falls back
// on its family's "Favoris".
TEST_F(FenetreFavoris, LesChangementsDEntree)
{
    auto const voyage = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    auto const lectures = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Lectures"), 1);
    ctrl->AjouteFavori(Resultat(u"train"), voyage);
    ctrl->AjouteFavori(Resultat(u"avion"), voyage);
    ctrl->AjouteFavori(Resultat(u"pomme"), ctrl->DonneFavorisDictionnaires());
    Montre(1);
    QListView *liste = fenetre->DonneListeElements();
    struct Cas {
        char const *nom;
        QStandardItem *entree;
        int type;
        QString titre;
        QAbstractItemView::DragDropMode mode;
    };
    Cas const cas[] = {
        {"Favoris des dictionnaires", fenetre->DonneEntreeSection(1), FenFavorisQt::eFavorisMots,
         QStringLiteral("Favoris"), QAbstractItemView::DragDrop},
        {"Historique des dictionnaires", fenetre->DonneEntreeSection(2), FenFavorisQt::eHistoriqueDictionnaires,
         QStringLiteral("Historique"), QAbstractItemView::DragOnly},
        {"liste de mots", Entree(QStringLiteral("Voyage")), FenFavorisQt::eListePersoMots, QStringLiteral("Voyage"),
         QAbstractItemView::DragDrop},
        {"Favoris des guides", fenetre->DonneEntreeSection(3), FenFavorisQt::eFavorisArticles,
         QStringLiteral("Favoris"), QAbstractItemView::DragDrop},
        {"Historique des guides", fenetre->DonneEntreeSection(4), FenFavorisQt::eHistoriqueGuides,
         QStringLiteral("Historique"), QAbstractItemView::DragOnly},
        {"liste d'articles", Entree(QStringLiteral("Lectures")), FenFavorisQt::eListePersoArticles,
         QStringLiteral("Lectures"), QAbstractItemView::DragDrop},
    };
    for (Cas const &c : cas) {
        ASSERT_NE(c.entree, nullptr) << c.nom;
        fenetre->DonneArbre()->setCurrentIndex(c.entree->index());
        EXPECT_EQ(fenetre->DonneTypeCourant(), c.type) << c.nom;
        EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), c.titre) << c.nom;
        EXPECT_EQ(liste->dragDropMode(), c.mode) << c.nom;
    }

    // A selection in "Voyage": kept through a rebuild, forgotten on another
    // entry and not brought back on returning.
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    ASSERT_EQ(Lignes(), 2);
    liste->selectionModel()->select(liste->model()->index(1, 0), QItemSelectionModel::Select);
    fenetre->RafraichisTout();
    ASSERT_EQ(fenetre->DonneFavorisSelectionnes().size(), 1u);
    EXPECT_EQ(QString(fenetre->DonneFavorisSelectionnes().front()->DonneVedette()), QStringLiteral("avion"));
    fenetre->SelectionneSection(1);
    EXPECT_FALSE(liste->selectionModel()->hasSelection());
    fenetre->DonneArbre()->setCurrentIndex(Entree(QStringLiteral("Voyage"))->index());
    EXPECT_FALSE(liste->selectionModel()->hasSelection()) << "another entry forgot it";

    // A new list under a name in use: nothing made, the entry and tree as
    // they were, no editor open.
    int const entrees = fenetre->DonneEntreeSection(1)->parent()->rowCount();
    fenetre->AjouteNouvelleListe(CtrlFavoris::eListeMots, UniChaine(u"Voyage"), eLangue::Francais);
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 1u);
    EXPECT_EQ(fenetre->DonneEntreeSection(1)->parent()->rowCount(), entrees);
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Voyage"));
    EXPECT_EQ(fenetre->DonneArbre()->findChild<QLineEdit *>(), nullptr);

    // The current list deleted by another window: the dictionaries'
    // "Favoris" becomes current, with its row.
    ctrl->SupprimeListe(voyage);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots);
    EXPECT_EQ(fenetre->DonneArbre()->currentIndex(), fenetre->DonneEntreeSection(1)->index());
    ASSERT_EQ(Lignes(), 1);
    EXPECT_EQ(fenetre->DonneInfosElement(0).titre, QStringLiteral("pomme"));
    EXPECT_NE(lectures, nullptr);
}

