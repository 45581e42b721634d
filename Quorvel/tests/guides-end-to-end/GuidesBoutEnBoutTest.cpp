#include <gtest/gtest.h>

#include <map>

#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "Quorvel/application/CApp.h"
#include "Quorvel/cloud-sync/FichierFavoris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "libappgui/gui/DMenuBar.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/ArbreGuideModele.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/guides-end-to-end/AttenteGuides.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"

using namespace essais_correction;
using namespace essais_guides;

namespace {

using ResultatPtr = std::shared_ptr<RechercheGuidesPropositions::Resultat>;

QString TitreNoeud(NoeudGuide const *n)
{
    UniChaine t = n->Titre();
    return QString(t.NettoieHTML());
}

NoeudGuide const *PremiereFeuille(eLangue langue, int genre)
{
    IdArticle const id = DonneIdentArticleGuide(genre, langue);
    ContextePerso const *c = Appli::Instance()->DonneContextePerso();
    NoeudGuide const *guide = ArborescenceGuide::DonneNoeudGuide(*c, id);
    return guide ? guide->DonnePremiereFeuille(*c) : nullptr;
}

// The title of the guide whose row is current in the guides list shown.
QString GuideCourant(FenGuides *f)
{
    QTreeView *liste = f->DonneListeGuidesCourante();
    QModelIndex const i = liste ? liste->currentIndex() : QModelIndex();
    return i.isValid() ? i.data(Qt::AccessibleTextRole).toString() : QString();
}

// The title of the article selected in the tree shown.
QString ArticleSelectionne(FenGuides *f)
{
    QTreeView *arbre = f->DonneArbreCourant();
    QModelIndex const i = arbre ? arbre->currentIndex() : QModelIndex();
    return i.isValid() ? i.data(Qt::AccessibleTextRole).toString() : QString();
}

class GuidesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Appli::Instance(), nullptr); }

    void TearDown() override
    {
        if (FenGuides *f = Guides())
            f->close();
        ProgrammeEnProcessus::FermeTout();
    }

    QString Texte(QString const &nom, QString const &contenu)
    {
        QString const chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu.toUtf8());
        return chemin;
    }

    // The corrector on a file of that text: its zone once analysed.
    ZoneCorrection *Corrige(QString const &nom, QString const &contenu)
    {
        ExecuteLigne({Texte(nom, contenu)});
        ZoneCorrection *zone = nullptr;
        bool const ok = AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur()) {
                ZoneCorrection *z = f->DonneZoneCourante();
                TexteurDocumentLocal *doc = DocumentLocal(z);
                if (doc != nullptr && QString(doc->DonneNomDocument()) == nom) {
                    zone = z;
                    return true;
                }
            }
            return false;
        });
        if (!ok || !AttendsAnalyse(zone))
            return nullptr;
        return zone;
    }

    // The bubble of the underline on the text, opened by pointing at it; its
    // guide link clicked as the user clicks it. The link's text comes back.
    QString CliqueLienGuide(ZoneCorrection *zone, QString const &souligne)
    {
        SouligneQt *s = nullptr;
        AttendsQue([&] { return !Soulignes(zone).empty(); }, 10000);
        for (SouligneQt *candidat : Soulignes(zone))
            if (s == nullptr && TexteDe(zone, candidat).contains(souligne))
                s = candidat;
        QString vus;
        for (SouligneQt *candidat : Soulignes(zone))
            vus += QStringLiteral("[%1]").arg(TexteDe(zone, candidat));
        EXPECT_NE(s, nullptr) << "no underline on " << souligne.toStdString() << ", only " << vus.toStdString() << " in [" << TexteVue(zone).toStdString() << "] rows " << LignesDetections(zone).size();
        if (s == nullptr)
            return QString();
        MontrePlage(zone, s->DonneDebut());
        QRect const boite = Boite(zone, s->DonneDebut(), s->DonneFin());
        QWidget *viewport = zone->DonneVue()->viewport();
        QPoint const centre = boite.center();
        QMouseEvent survol(QEvent::MouseMove, centre, viewport->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &survol);
        EXPECT_TRUE(AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                               20000));
        TooltipQt *bulle = zone->DonneInfobulle();
        if (bulle == nullptr)
            return QString();
        QString texte;
        QString const lien = QStringLiteral("document.querySelector('a[href*=\"afficherGuides\"]')");
        EXPECT_TRUE(AttendsQue(
            [&] {
                DAfficheurHtmlAbstraitPourQuorvel *a = bulle->DonneAfficheurCourant();
                texte = a ? EvalueDans(a, lien + QStringLiteral(" ? ") + lien + QStringLiteral(".textContent : ''"))
                                .toString()
                          : QString();
                return !texte.isEmpty();
            },
            20000))
            << "the bubble shows no guide link";
        if (DAfficheurHtmlAbstraitPourQuorvel *a = bulle->DonneAfficheurCourant()) {
            hrefLien = EvalueDans(a, lien + QStringLiteral(".getAttribute('href')")).toString();
            EvalueDans(a, lien + QStringLiteral(".click(); 0"));
        }
        return texte.trimmed();
    }

    void OuvreParLaBulle(char const *nom, char const *contenu, char const *souligne, eLangue langueAttendue);

    QTemporaryDir dossier;
    QString hrefLien;
};

// A user reads the article of the rule that underlined his word: the
// bubble's guide link, which reads the article's title, opens the guides on
// that article, its guide current and its row selected in the tree. Closed,
// the window comes back on it through "Guides" (Ctrl+G) of the corrector
// window's works menu. (The typewriter apostrophe and quotation marks are not
// underlined with the default settings: an agreement is.)
void GuidesBoutEnBout::OuvreParLaBulle(char const *nom, char const *contenu, char const *souligne, eLangue langueAttendue)
{
    ZoneCorrection *zone = Corrige(QString::fromUtf8(nom) + QStringLiteral(".txt"), QString::fromUtf8(contenu));
    ASSERT_NE(zone, nullptr);
    QString const lien = CliqueLienGuide(zone, QString::fromUtf8(souligne));
    ASSERT_FALSE(lien.isEmpty());
    // The link names an article, or a chapter, which opens on its first one.
    ParametresLien const p = InterpreterQueryString(hrefLien.section(QLatin1Char('?'), 1).toStdString(), true);
    ASSERT_TRUE(p.count("idArticle")) << hrefLien.toStdString();
    ContextePerso const *contexte = Appli::Instance()->DonneContextePerso();
    NoeudGuide const *nomme =
        ArborescenceGuide::DonneNoeudGuide(*contexte, IdArticle(langueAttendue, std::stoi(p.at("idArticle"))));
    ASSERT_NE(nomme, nullptr);
    NoeudGuide const *article = nomme->DonnePremiereFeuille(*contexte);
    QString const titre = TitreNoeud(article);

    FenGuides *f = AttendsArticle(titre);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), titre + QStringLiteral(" – Guides - Quorvel"));
    EXPECT_GT(TexteArticle(f).size(), 200);
    EXPECT_EQ(ArticleSelectionne(f), titre);
    EXPECT_EQ(f->DonneLangue(), langueAttendue);
    EXPECT_EQ(f->DonneCtrlGuides().DonneNoArticleCourant(), article->NoArticle());
    EXPECT_EQ(TitreNoeud(article->DonneGuidePrincipal()), GuideCourant(f));

    f->close();
    ASSERT_TRUE(AttendsQue([] { return Guides() == nullptr; }));
    std::vector<FenCorrecteur *> const correcteurs = FenetresCorrecteur();
    ASSERT_FALSE(correcteurs.empty());
    DMenuBar *barre = correcteurs.front()->DonneBarreMenus();
    ASSERT_NE(barre, nullptr);
    QAction *guides = barre->DonneAction(1);
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    guides->trigger();
    ASSERT_NE(AttendsArticle(titre), nullptr);
}

TEST_F(GuidesBoutEnBout, LeLienDeLaBulleOuvreLArticleFrancais)
{
    OuvreParLaBulle("accord", "Les enfant mange des pommes.", "enfant", eLangue::Francais);
}

TEST_F(GuidesBoutEnBout, LeLienDeLaBulleOuvreLArticleAnglais)
{
    OuvreParLaBulle("agreement", "They goes home after school.", "goes", eLangue::Anglais);
}

// The works menu's "Guides" (Ctrl+G), its subject submenu and the command
// line reach the window on the right article.
TEST_F(GuidesBoutEnBout, LesMenusOuvrentLesGuides)
{
    // Command 1 of every module window's works menu.
    ASSERT_TRUE(CApp::Instance()->TraiteActionMenu(1, nullptr));
    FenGuides *f = nullptr;
    ASSERT_TRUE(AttendsQue([&] { return (f = Guides()) != nullptr && f->isVisible(); }));
    IdArticle const retenu = DonneIdentArticleGuide(0, eLangue::Invalide);
    ASSERT_NE(retenu.noArticle, 0);
    NoeudGuide const *n = ArborescenceGuide::DonneNoeudGuide(*Appli::Instance()->DonneContextePerso(), retenu);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(AttendsArticle(TitreNoeud(n)), nullptr) << f->windowTitle().toStdString();
    EXPECT_EQ(ArticleSelectionne(f), TitreNoeud(n));

    // "Grammaire" in the window's Guides submenu: genre 3.
    DMenuOuvrageMinimale *titre = f->DonneBarreTitre();
    ASSERT_NE(titre, nullptr);
    ASSERT_NE(titre->DonneMenuBar(), nullptr);
    QAction *actionGrammaire = titre->DonneMenuBar()->DonneActionOuvrage(15, 0);
    ASSERT_NE(actionGrammaire, nullptr);
    // The menus speak the program's language, whatever the guides shown.
    EXPECT_EQ(actionGrammaire->text().remove(QLatin1Char('&')), QStringLiteral("Grammaire"));
    actionGrammaire->trigger();
    NoeudGuide const *grammaire = PremiereFeuille(f->DonneLangue(), 3);
    ASSERT_NE(grammaire, nullptr);
    ASSERT_NE(AttendsArticle(TitreNoeud(grammaire)), nullptr) << f->windowTitle().toStdString();
    EXPECT_EQ(GuideCourant(f), f->DonneLangue() == eLangue::Anglais ? QStringLiteral("Grammar") : QStringLiteral("Grammaire"));

    // The command line: a guide word opens its guide's first article.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("G_Ponctuation")});
    NoeudGuide const *ponctuation = PremiereFeuille(f->DonneLangue(), 6);
    ASSERT_NE(ponctuation, nullptr);
    ASSERT_NE(AttendsArticle(TitreNoeud(ponctuation)), nullptr) << Guides()->windowTitle().toStdString();

    // "-o guides" and "-g" bring the window back, closed, on the article
    // remembered for the language it opens in (the preferred one while the
    // program starts).
    for (QStringList const &ligne : {QStringList{QStringLiteral("-o"), QStringLiteral("guides")},
                                     QStringList{QStringLiteral("-g")}}) {
        SCOPED_TRACE(ligne.join(QLatin1Char(' ')).toStdString());
        Guides()->close();
        ASSERT_TRUE(AttendsQue([] { return Guides() == nullptr; }));
        std::map<eLangue, NoeudGuide const *> memorises;
        for (eLangue l : {eLangue::Francais, eLangue::Anglais})
            memorises[l] = ArborescenceGuide::DonneNoeudGuide(*Appli::Instance()->DonneContextePerso(),
                                                              DonneIdentArticleGuide(0, l));
        ExecuteLigne(ligne);
        ASSERT_TRUE(AttendsQue([&] { return (f = Guides()) != nullptr && f->isVisible(); }));
        NoeudGuide const *memorise = memorises[f->DonneLangue()];
        ASSERT_NE(memorise, nullptr);
        ASSERT_NE(AttendsArticle(TitreNoeud(memorise)), nullptr);
        EXPECT_EQ(ArticleSelectionne(f), TitreNoeud(memorise));
    }

    // "-g -c accord": the text is searched, the field holds it and the first
    // result's article is shown.
    ExecuteLigne({QStringLiteral("-g"), QStringLiteral("-c"), QStringLiteral("accord")});
    ASSERT_TRUE(AttendsQue([&] {
        f = Guides();
        return f != nullptr && f->DonneChampRecherche()->lineEdit()->text() == QStringLiteral("accord");
    }));
    ASSERT_FALSE(f->DonneResultatsLangue().empty());
    IdArticle const trouve = f->DonneCtrlGuides().DonneIdentArticleResultat(f->DonneResultatsLangue().front());
    NoeudGuide const *resultat = ArborescenceGuide::DonneNoeudGuide(*Appli::Instance()->DonneContextePerso(), trouve);
    ASSERT_NE(resultat, nullptr);
    ASSERT_NE(AttendsArticle(TitreNoeud(resultat)), nullptr) << Guides()->windowTitle().toStdString();
    EXPECT_EQ(f->DonneCtrlGuides().DonneNoArticleCourant(), trouve.noArticle);
}

// Search as he types, the popup, the other language, a see-also link, the
// history, the favourite button and the favourites file, and the recent
// searches and splitter kept across a reopening.
TEST_F(GuidesBoutEnBout, RechercheLangueHistoriqueEtFavori)
{
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, 503).Encode(), 0, UniChaine());
    FenGuides *f = AttendsArticle(QStringLiteral("L’apostrophe"));
    ASSERT_NE(f, nullptr);

    QLineEdit *champ = f->DonneChampRecherche()->lineEdit();
    ASSERT_NE(champ, nullptr);
    champ->setFocus();
    QTest::keyClicks(champ, QStringLiteral("guillemets"));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneListeRecherche()->isVisible(); }));
    QAbstractItemModel *popup = f->DonneListeRecherche()->model();
    bool titre = false, autreLangue = false;
    for (int i = 0; i < popup->rowCount(); ++i) {
        QVariant const v = popup->index(i, 0).data(Qt::UserRole);
        if (v.metaType() == QMetaType::fromType<ResultatPtr>() && QString(v.value<ResultatPtr>()->titreLong).contains(QStringLiteral("guillemets")))
            titre = true;
        if (v.metaType() == QMetaType::fromType<LienLangueSeconde>())
            autreLangue = v.value<LienLangueSeconde>().langue == 2;
    }
    EXPECT_TRUE(titre);
    EXPECT_TRUE(autreLangue);

    // Return: the current row's article, its first match in view.
    QTest::keyClick(champ, Qt::Key_Return);
    ASSERT_NE(AttendsArticle(QStringLiteral("Les guillemets")), nullptr) << f->windowTitle().toStdString();
    EXPECT_FALSE(f->DonneListeRecherche()->isVisible());
    EXPECT_TRUE(AttendsQue([&] {
        return EvalueDans(f->DonneAfficheur(), QStringLiteral("document.querySelector('mark.surlignay') !== null")).toBool();
    })) << EvalueDans(f->DonneAfficheur(), QStringLiteral("document.body.innerHTML")).toString().left(1500).toStdString();
    EXPECT_TRUE(f->DonneBoutonPrecedent()->isEnabled());

    // The English button: the equivalent article.
    QAbstractButton *anglais = f->DonneBasculeLangue()->DonneBouton(2);
    ASSERT_NE(anglais, nullptr);
    anglais->click();
    ASSERT_NE(AttendsArticle(QStringLiteral("Quotation marks")), nullptr) << f->windowTitle().toStdString();
    EXPECT_EQ(f->DonneLangue(), eLangue::Anglais);

    // A see-also link of the page.
    EvalueDans(f->DonneAfficheur(),
               QStringLiteral("Array.from(document.querySelectorAll('a')).find(a => a.textContent.includes("
                              "'Apostrophes and possessives')).click(); 0"));
    ASSERT_NE(AttendsArticle(QStringLiteral("Apostrophes and possessives")), nullptr) << f->windowTitle().toStdString();

    // Back through the history.
    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_NE(AttendsArticle(QStringLiteral("Quotation marks")), nullptr) << f->windowTitle().toStdString();

    // Next article of the tree, then previous again.
    QTest::mouseClick(f->DonneBoutonArticleSuivant(), Qt::LeftButton);
    ASSERT_NE(AttendsArticle(QStringLiteral("Apostrophes and possessives")), nullptr) << f->windowTitle().toStdString();
    QTest::mouseClick(f->DonneBoutonArticlePrecedent(), Qt::LeftButton);
    ASSERT_NE(AttendsArticle(QStringLiteral("Quotation marks")), nullptr) << f->windowTitle().toStdString();

    // The star keeps the article for good: on, and in the favourites file.
    CtrlFavoris *favoris = DonneCtrlFavoris();
    ASSERT_NE(favoris, nullptr);
    QToolButton *etoile = f->DonneBoutonFavori();
    ASSERT_NE(etoile, nullptr);
    EXPECT_FALSE(etoile->isChecked());
    QTest::mouseClick(etoile, Qt::LeftButton);
    EXPECT_TRUE(etoile->isChecked());
    QString const chemin = favoris->DonneDocumentSynchronisable()->DonneChemin();
    EXPECT_TRUE(chemin.endsWith(QStringLiteral("Favoris.afav"))) << chemin.toStdString();
    EXPECT_TRUE(AttendsQue([&] {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) && QString::fromUtf8(fichier.readAll()).contains(QStringLiteral("Quotation marks"));
    })) << chemin.toStdString();
    // Off again: the user's favourites stay as they were for the other rows.
    QTest::mouseClick(etoile, Qt::LeftButton);
    EXPECT_FALSE(etoile->isChecked());

    // A second search, then closing and reopening: the searches in their
    // order, the splitter where it was.
    f->DonneChampRecherche()->setFocus();
    champ->clear();
    QTest::keyClicks(champ, QStringLiteral("apostrophe"));
    QTest::keyClick(champ, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return !f->DonneListeRecherche()->isVisible(); }));
    f->DonneSeparateurPrincipal()->setSizes({260, 600});
    QByteArray const etat = f->DonneSeparateurPrincipal()->saveState();
    std::list<UniChaine> const recentes = f->DonneCtrlGuides().DonneRecherchesRecentes();
    ASSERT_GE(recentes.size(), 2u);
    EXPECT_EQ(QString(recentes.front()), QStringLiteral("apostrophe"));
    f->close();
    ASSERT_TRUE(AttendsQue([] { return Guides() == nullptr; }));

    CApp::Instance()->TraiteActionMenu(1, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return (f = Guides()) != nullptr && f->isVisible(); }));
    EXPECT_EQ(f->DonneSeparateurPrincipal()->saveState(), etat);
    std::list<UniChaine> const relues = f->DonneCtrlGuides().DonneRecherchesRecentes();
    EXPECT_EQ(std::vector<UniChaine>(relues.begin(), relues.end()),
              std::vector<UniChaine>(recentes.begin(), recentes.end()));
}

} // namespace
