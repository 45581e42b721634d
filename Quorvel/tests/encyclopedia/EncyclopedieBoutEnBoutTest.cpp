// The encyclopedia as a user reaches it in the real program: the dictionaries
// window on a French word, then its encyclopedia work (as "-o D_Wikipedia -c
// maison" asks), the article read in the real web engine through the staged
// transformer, a link followed to another article, back through the history;
// a missing article tried as a search, an unanswered request showing the
// overlay and no hang, and without a configured service the message at once.

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionaries/CtrlWikipedia.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"
#include "Quorvel/tests/soutien/LecturePdf.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libparlance/engine/ContextePerso.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/personal/PrefsLing.h"
#include "Quorvel/works/FenWikipedia.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

using essais_correction::AttendsQue;
using essais_ouvrages::Evalue;
using soutien_quorvel::Encyclopedie;
using soutien_quorvel::Installation;

namespace {

FenDictionnaires *Fenetre()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

FenWikipedia *Vue(FenDictionnaires *f)
{
    return f ? dynamic_cast<FenWikipedia *>(f->DonneVue(QorvDefs::kDicoEncyclopedie)) : nullptr;
}

// The text of the document the encyclopedia view shows; empty until it answers.
QString Texte(FenWikipedia *vue, QString const &script = QStringLiteral("document.body ? document.body.innerText : ''"))
{
    DAfficheurHtmlAbstraitPourQuorvel *const a = vue ? vue->DonneAfficheur() : nullptr;
    if (!a || !a->JavascriptEstAccessible())
        return {};
    return Evalue(a, script);
}

bool AttendsTexte(FenWikipedia *vue, QString const &texte, int ms = 30000)
{
    return AttendsQue([&] { return Texte(vue).contains(texte); }, ms);
}

std::string Etat(FenWikipedia *vue)
{
    if (!vue)
        return "no view";
    return QStringLiteral("page %1 raison %2 | %3")
        .arg(static_cast<int>(vue->DonnePage()))
        .arg(vue->DonneRaison(), Texte(vue).left(300))
        .toStdString();
}

// The centre of the first occurrence of a word of the article's "texte"
// paragraph, in the view's coordinates; null when the page has none.
QPoint CentreDuMot(FenWikipedia *vue, QString const &mot)
{
    QStringList const xy =
        Evalue(vue->DonneAfficheur(),
               QStringLiteral("(function () { var t = document.getElementById('texte').firstChild;"
                              " var i = t.data.indexOf('%1'); if (i < 0) return '';"
                              " var r = document.createRange(); r.setStart(t, i); r.setEnd(t, i + %2);"
                              " var b = r.getBoundingClientRect();"
                              " return Math.round((b.left + b.right) / 2) + ',' + Math.round((b.top + b.bottom) / 2); })()")
                   .arg(mot)
                   .arg(mot.size()))
            .split(u',');
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

// A double click as Qt delivers it to a widget: press, release, double click
// (the second press), release, a few milliseconds apart.
void DoubleClic(QWidget *cible, QPoint point)
{
    static ulong horloge = 1000000;
    horloge += 100000;
    QPointF const local(point);
    QPointF const global(cible->mapToGlobal(point));
    auto envoie = [&](QEvent::Type type, Qt::MouseButtons boutons, ulong decalage) {
        QMouseEvent e(type, local, local, global, Qt::LeftButton, boutons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        e.setTimestamp(horloge + decalage);
        QApplication::sendEvent(cible, &e);
    };
    envoie(QEvent::MouseButtonPress, Qt::LeftButton, 0);
    envoie(QEvent::MouseButtonRelease, Qt::NoButton, 20);
    envoie(QEvent::MouseButtonDblClick, Qt::LeftButton, 60);
    envoie(QEvent::MouseButtonRelease, Qt::NoButton, 80);
}

// A drag of the left button from one point to another, as the user selects.
void Glisse(QWidget *cible, QPoint depuis, QPoint jusque)
{
    static ulong horloge = 50000000;
    horloge += 100000;
    auto envoie = [&](QEvent::Type type, QPoint point, Qt::MouseButtons boutons, ulong decalage) {
        QPointF const local(point);
        QMouseEvent e(type, local, local, QPointF(cible->mapToGlobal(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        e.setTimestamp(horloge + decalage);
        QApplication::sendEvent(cible, &e);
    };
    envoie(QEvent::MouseButtonPress, depuis, Qt::LeftButton, 0);
    for (int i = 1; i <= 5; ++i) {
        envoie(QEvent::MouseMove, depuis + (jusque - depuis) * i / 5, Qt::LeftButton, 20 * static_cast<ulong>(i));
        QTest::qWait(20);
    }
    envoie(QEvent::MouseButtonRelease, jusque, Qt::NoButton, 200);
}

} // namespace

class EncyclopedieBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        Installation().EcrisServeurJson(Encyclopedie().ServeurJson());
        if (FenDictionnaires *f = Fenetre())
            f->close();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // The word's definitions, then its encyclopedia work by the command line
    // "-o D_Wikipedia -c <word> -l fr".
    FenWikipedia *OuvreArticle(char16_t const *mot)
    {
        Appli *const appli = Appli::Instance();
        appli->OuvreDictionnaires(0, UniChaine(mot), nullptr, UniChaine(), -1, UniChaine(), eLangue::Francais);
        FenDictionnaires *const f = Fenetre();
        if (!f)
            return nullptr;
        AttendsQue([&] { return QString(f->DonneCtrl()->DonneVedette()) == QString::fromUtf16(mot); });
        QuorvelLigneCommandes::Instance()->ExecuteLigneCommande(
            {QStringLiteral("/usr/bin/Quorvel"), QStringLiteral("-o"), QStringLiteral("D_Wikipedia"),
             QStringLiteral("-c"), QString::fromUtf16(mot), QStringLiteral("-l"), QStringLiteral("fr")});
        return Vue(Fenetre());
    }
};

TEST_F(EncyclopedieBoutEnBout, LArticleDUnMotSesLiensEtLHistorique)
{
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(vue, nullptr);
    // The work listed and shown, on the article the open search gave.
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    EXPECT_EQ(vue->DonnePage(), FenWikipedia::Page::Article);
    EXPECT_EQ(Texte(vue, QStringLiteral("document.getElementById('firstHeading').textContent")), QStringLiteral("Maison"));
    auto *const ctrl = dynamic_cast<CtrlWikipedia *>(f->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(10));
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(QString(ctrl->DonneUrlCourante()), Encyclopedie().Article(QStringLiteral("Maison")));
    EXPECT_TRUE(QString(ctrl->DonneTitrePage(UniChaine(), false)).endsWith(QLatin1String("Maison")));
    // The transformer's script is in the page and the page functions ran.
    ASSERT_TRUE(AttendsQue([&] {
        return Texte(vue, QStringLiteral("document.getElementById('brenmarPiedDePage') ? 'pied' : ''")) ==
               QLatin1String("pied");
    })) << Etat(vue);
    // The link to the English edition shows while English is in use, and no
    // longer once the page is told it is not.
    QString const affichageAnglais =
        QStringLiteral("document.querySelector('.interlanguage-link.interwiki-en').style.display");
    EXPECT_EQ(Texte(vue, affichageAnglais), QString());
    Evalue(vue->DonneAfficheur(), QStringLiteral("MetsAnglaisActif(0); 'ok'"));
    EXPECT_EQ(Texte(vue, affichageAnglais), QStringLiteral("none"));
    Evalue(vue->DonneAfficheur(), QStringLiteral("MetsAnglaisActif(1); 'ok'"));
    EXPECT_TRUE(f->DonneCtrl()->DonneCtrlOuvrages()->EstOuvrageListe(ctrl));

    // An anchor of the page only scrolls: nothing is asked of the service.
    int const avant = Encyclopedie().Serveur().Requetes().size();
    Evalue(vue->DonneAfficheur(), QStringLiteral("document.getElementById('lienAncre').click(); 'ok'"));
    QTest::qWait(300);
    EXPECT_EQ(Encyclopedie().Serveur().Requetes().size(), avant);
    EXPECT_EQ(vue->DonnePage(), FenWikipedia::Page::Article);

    // A link to another article loads it.
    Evalue(vue->DonneAfficheur(), QStringLiteral("document.getElementById('lienArticle').click(); 'ok'"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Toit"))) << Etat(vue);
    EXPECT_EQ(QString(ctrl->DonneUrlCourante()), Encyclopedie().Article(QStringLiteral("Toit")));

    // Back through the history: the first article again.
    ASSERT_TRUE(f->DonneBoutonPrecedent()->isEnabled());
    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    EXPECT_EQ(QString(ctrl->DonneUrlCourante()), Encyclopedie().Article(QStringLiteral("Maison")));
}

// An article reached by a link is never kept as the headword's: the star on
// "Toit" reached from "maison" keeps nothing (the favourites hold no
// encyclopedia page by its address), while the headword's own article, titled
// with a capital, is kept as the word.
TEST_F(EncyclopedieBoutEnBout, LEtoileDUnArticleSuitSaPage)
{
    CtrlFavoris *const favoris = DonneCtrlFavoris();
    ASSERT_NE(favoris, nullptr);
    auto &parDefaut = favoris->DonneFavorisDictionnaires()->favoris;
    parDefaut.clear();
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    Evalue(vue->DonneAfficheur(), QStringLiteral("document.getElementById('lienArticle').click(); 'ok'"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Toit"))) << Etat(vue);
    EXPECT_EQ(QString(f->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
    EXPECT_TRUE(f->DonneCtrl()->EstFavoriPossible());
    EXPECT_EQ(f->DonneFavoriCourant(), nullptr);
    // The star follows the new page at once, before any click.
    EXPECT_TRUE(AttendsQue([&] { return !f->DonneBoutonFavoris()->isEnabled(); }));
    // A click keeps nothing and the star shows that it cannot.
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(parDefaut.empty());
    EXPECT_FALSE(f->DonneBoutonFavoris()->isEnabled());
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());

    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneBoutonFavoris()->isEnabled(); }));
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    ASSERT_EQ(parDefaut.size(), 1u);
    EXPECT_EQ(QString(parDefaut.front()->DonneVedette()), QStringLiteral("maison"));
    parDefaut.clear();
}

TEST_F(EncyclopedieBoutEnBout, ArticleAbsentRedirectionsEtAttente)
{
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    auto *const ctrl = dynamic_cast<CtrlWikipedia *>(f->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(10));
    ASSERT_NE(ctrl, nullptr);
    auto suis = [&](QString const &titre) {
        Evalue(vue->DonneAfficheur(),
               QStringLiteral("var a = document.getElementById('lienArticle'); a.setAttribute('href', '/wiki/%1');"
                              " a.click(); 'ok'")
                   .arg(titre));
    };
    // A missing article is tried once as a search.
    suis(QStringLiteral("Absent"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Recherche Absent"))) << Etat(vue);
    // A redirection to another article is followed.
    ASSERT_TRUE(AttendsQue([&] { return vue->DonnePage() == FenWikipedia::Page::Article; }));
    suis(QStringLiteral("VersArticle"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Toit"))) << Etat(vue);
    // A loop ends after ten redirections on the error page.
    suis(QStringLiteral("Boucle"));
    ASSERT_TRUE(AttendsQue([&] { return vue->DonnePage() == FenWikipedia::Page::Erreur; }, 30000)) << Etat(vue);
    EXPECT_EQ(vue->DonneNbRedirections(), FenWikipedia::kMaxRedirections + 1);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("trop de redirections"))) << Etat(vue);
    // A redirection to http is refused.
    Appli::Instance()->OuvreDictionnaires(QorvDefs::kDicoEncyclopedie, UniChaine(u"maison"), nullptr, UniChaine(), -1,
                                          UniChaine(), eLangue::Francais);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    suis(QStringLiteral("VersHttp"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("adresse refusée"))) << Etat(vue);

    // A request that never answers: the waiting page, its overlay after a
    // second, and the window goes on (the test's loop turns all along).
    ctrl->MetsDelaiRequetes(std::chrono::milliseconds(4000));
    Appli::Instance()->OuvreDictionnaires(QorvDefs::kDicoEncyclopedie, UniChaine(u"maison"), nullptr, UniChaine(), -1,
                                          UniChaine(), eLangue::Francais);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    suis(QStringLiteral("Jamais"));
    ASSERT_TRUE(AttendsQue([&] { return vue->DonnePage() == FenWikipedia::Page::Attente; })) << Etat(vue);
    ASSERT_TRUE(AttendsQue([&] { return vue->AttenteCourteAffichee(); }, 5000));
    ASSERT_TRUE(AttendsQue([&] {
        return Texte(vue, QStringLiteral("document.getElementById('voile') ? document.getElementById('voile').className "
                                         ": ''")) == QLatin1String("visible");
    })) << Etat(vue);
    ASSERT_TRUE(AttendsQue([&] { return vue->DonnePage() == FenWikipedia::Page::Erreur; }, 15000)) << Etat(vue);
    ctrl->MetsDelaiRequetes(std::chrono::milliseconds(30000));
}

TEST_F(EncyclopedieBoutEnBout, SansServiceLeMessageAussitot)
{
    Installation().EcrisServeurJson(QByteArray());
    // A window opened afresh reads the configuration afresh.
    if (FenDictionnaires *f = Fenetre())
        f->close();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    int const avant = Encyclopedie().Serveur().Requetes().size();
    FenWikipedia *const vue = OuvreArticle(u"maison");
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->DonnePage(), FenWikipedia::Page::Erreur) << Etat(vue);
    EXPECT_EQ(vue->DonneRaison(), QStringLiteral("Aucun service d’encyclopédie n’est configuré."));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Aucun service d’encyclopédie n’est configuré."), 15000)) << Etat(vue);
    EXPECT_EQ(Encyclopedie().Serveur().Requetes().size(), avant);
}

// The "Wikipédia" link the article sheets write on a word's page (the engine
// does not ask for that block yet, so the test puts the sheet's link into the
// definitions page): the question's default answer (the test program runs
// silently), then the article.
TEST_F(EncyclopedieBoutEnBout, LeLienDeLaPageDesDefinitions)
{
    Appli::Instance()->OuvreDictionnaires(QorvDefs::kDicoDefinitions, UniChaine(u"maison"), nullptr, UniChaine(), -1, UniChaine(),
                                          eLangue::Francais);
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    auto *const definitions = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoDefinitions));
    ASSERT_NE(definitions, nullptr);
    DAfficheurHtmlAbstraitPourQuorvel *const page = definitions->DonneAfficheurPrincipal();
    QString const lien = QStringLiteral("document.querySelector('p.wikipedia a')");
    ASSERT_TRUE(AttendsQue([&] {
        return page->JavascriptEstAccessible() &&
               Evalue(page, QStringLiteral("document.body && document.body.innerText.indexOf('maison') >= 0 ? 'ok' : ''")) ==
                   QLatin1String("ok");
    }));
    Evalue(page, QStringLiteral("if (!document.querySelector('p.wikipedia a')) {"
                                " var p = document.createElement('p'); p.className = 'wikipedia';"
                                " var a = document.createElement('a');"
                                " a.setAttribute('href', 'qorvdico:?action=changementContenu&ouvrage=wikipedia&graphie=maison');"
                                " a.textContent = 'Wikipédia'; p.appendChild(a); document.body.appendChild(p); } 'ok'"));
    Evalue(page, lien + QStringLiteral(".click(); 'ok'"));
    FenWikipedia *const vue = Vue(f);
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
}

// A word double-clicked in an article is looked up as the headword; a page's
// script that selects a word and sends itself a double click does not make
// the program look anything up. The article's selection feeds the
// replacement list.
TEST_F(EncyclopedieBoutEnBout, UnMotDoubleCliqueDansLArticle)
{
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));

    Evalue(vue->DonneAfficheur(),
           QStringLiteral("(function () { var t = document.getElementById('texte').firstChild;"
                          " var r = document.createRange(); var i = t.data.indexOf('sur');"
                          " r.setStart(t, i); r.setEnd(t, i + 3); var s = window.getSelection();"
                          " s.removeAllRanges(); s.addRange(r);"
                          " t.parentNode.dispatchEvent(new MouseEvent('dblclick', {bubbles: true, detail: 2}));"
                          " return 'ok'; })()"));
    QTest::qWait(3 * FenWikipedia::kDelaiSelectionDoubleClicMs);
    EXPECT_EQ(QString(f->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
    EXPECT_EQ(vue->DonnePage(), FenWikipedia::Page::Article);

    auto *const web = vue->DonneAfficheur()->PreteMoiEnWidget()->findChild<QWebEngineView *>();
    ASSERT_NE(web, nullptr);
    QWidget *const surface = web->focusProxy() ? web->focusProxy() : web;
    // The user's selection of "Article", by dragging over it: the words the
    // replacement list offers.
    QString const bornes = Evalue(vue->DonneAfficheur(),
        QStringLiteral("(function () { var t = document.getElementById('texte').firstChild;"
                       " var r = document.createRange(); r.setStart(t, 0); r.setEnd(t, 7);"
                       " var b = r.getBoundingClientRect(); return Math.round(b.left) + ',' + Math.round(b.right) + ','"
                       " + Math.round((b.top + b.bottom) / 2); })()"));
    QStringList const g = bornes.split(u',');
    ASSERT_EQ(g.size(), 3) << bornes.toStdString();
    Glisse(surface, QPoint(g[0].toInt(), g[2].toInt()), QPoint(g[1].toInt(), g[2].toInt()));
    auto *const ctrl = f->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(10);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(AttendsQue([&] {
        std::vector<UniChaine> const mots = ctrl->DonneListe();
        return mots.size() == 1 && QString(mots.front()) == QLatin1String("Article");
    }, 5000)) << (ctrl->DonneListe().empty() ? std::string("none") : QString(ctrl->DonneListe().front()).toStdString());
    // The find bar opens on it.
    vue->PriseLanceRecherche(CstRecherche::eNouvelleRecherche);
    WidgetRechercheAbstrait *const recherche = vue->DonneAfficheur()->PreteWidgetRecherche();
    ASSERT_NE(recherche, nullptr);
    QLineEdit const *const champ = recherche->DonneMoiEnWidget()->findChild<QLineEdit *>();
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->text(), QStringLiteral("Article"));
    recherche->CacheToi();
    QTest::qWait(200);

    // The user's double click on "test".
    QPoint const centre = CentreDuMot(vue, QStringLiteral("test"));
    ASSERT_FALSE(centre.isNull());
    DoubleClic(surface, centre);
    ASSERT_TRUE(AttendsQue([&] { return QString(f->DonneCtrl()->DonneVedette()) == QLatin1String("test"); }, 15000))
        << QString(f->DonneCtrl()->DonneVedette()).toStdString();
}

// An image page keeps its article's title; with the parental filter on, a
// blocked article shows the local blocked-article page, with it off the article.
TEST_F(EncyclopedieBoutEnBout, PageDImageEtArticleBloque)
{
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    auto *const ctrl = dynamic_cast<CtrlWikipedia *>(f->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(10));
    ASSERT_NE(ctrl, nullptr);
    auto suis = [&](QString const &titre) {
        Evalue(vue->DonneAfficheur(),
               QStringLiteral("var a = document.getElementById('lienArticle'); a.setAttribute('href', '/wiki/%1');"
                              " a.click(); 'ok'")
                   .arg(titre));
    };
    suis(QStringLiteral("Fichier:Toit.jpg"));
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Image de l\u2019article"))) << Etat(vue);
    EXPECT_TRUE(Texte(vue).contains(QStringLiteral("Maison"))) << Etat(vue);
    EXPECT_EQ(QString(ctrl->DonneTitrePage(UniChaine(), false)), QStringLiteral("Image Wikipédia - Maison : Toit.jpg"));

    PrefsLingPub &prefs = ctrl->DonneContextePerso()->DonnePrefs();
    bool const avant = prefs.FiltreContenuWikipedia();
    struct Cas {
        bool filtre;
        FenWikipedia::Page page;
        char const *texte;
    };
    for (Cas const c : {Cas{true, FenWikipedia::Page::Bloquee, "masqué par le filtre"},
                        Cas{false, FenWikipedia::Page::Article, "Article de test sur Bloque"}}) {
        SCOPED_TRACE(c.texte);
        prefs.MetsFiltrerContenuAdulteWikipedia(c.filtre);
        Appli::Instance()->OuvreDictionnaires(QorvDefs::kDicoEncyclopedie, UniChaine(u"maison"), nullptr, UniChaine(),
                                              -1, UniChaine(), eLangue::Francais);
        ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
        suis(QStringLiteral("Bloque"));
        ASSERT_TRUE(AttendsTexte(vue, QString::fromUtf8(c.texte))) << Etat(vue);
        EXPECT_EQ(vue->DonnePage(), c.page);
    }
    prefs.MetsFiltrerContenuAdulteWikipedia(avant);
}

// The window's print command prints the article shown, here into a PDF file
// the print dialog names.
TEST_F(EncyclopedieBoutEnBout, ImpressionDeLArticle)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const sortie = dossier.filePath(QStringLiteral("article.pdf"));
    int dialogues = 0;
    FenDictionnaires::MetsDialogueImpression([&](QPrinter &imprimante, QWidget *, bool) {
        ++dialogues;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(sortie);
        return true;
    });
    struct Remise {
        ~Remise() { FenDictionnaires::MetsDialogueImpression({}); }
    } const remise;
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));
    f->MetsAJourActionsLangue();
    QAction *const imprimer = f->DonneAction(407);
    ASSERT_NE(imprimer, nullptr);
    EXPECT_TRUE(imprimer->isEnabled());
    imprimer->trigger();
    EXPECT_EQ(dialogues, 1);
    // The pages are drawn as the engine rendered them, without the header and
    // footer of the other works: ink on the page, no text to extract.
    ASSERT_TRUE(AttendsQue([&] { return QFileInfo(sortie).size() > 0; }, 60000));
    QTest::qWait(500);
    QFile pdf(sortie);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(essais::EncreDuCorps(sortie, dossier), 0.0005);
}

// The program in English (its own run, under an English system locale: the
// interface language is fixed once per process): the article, then the
// blocked-article page and, without a service, the error page, in English.
TEST_F(EncyclopedieBoutEnBout, InterfaceAnglaise)
{
    if (Traductions::DonneLanguePourApplicationCourante() != eLangue::Anglais)
        GTEST_SKIP() << "the interface is French in this run (quorvel_encyclopedie_anglais_tests runs it in English)";
    FenWikipedia *const vue = OuvreArticle(u"maison");
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsTexte(vue, QStringLiteral("Article de test sur Maison"))) << Etat(vue);
    auto *const ctrl = dynamic_cast<CtrlWikipedia *>(f->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(10));
    ASSERT_NE(ctrl, nullptr);
    PrefsLingPub &prefs = ctrl->DonneContextePerso()->DonnePrefs();
    bool const avant = prefs.FiltreContenuWikipedia();
    prefs.MetsFiltrerContenuAdulteWikipedia(true);
    Evalue(vue->DonneAfficheur(), QStringLiteral("var a = document.getElementById('lienArticle');"
                                                 " a.setAttribute('href', '/wiki/Bloque'); a.click(); 'ok'"));
    EXPECT_TRUE(AttendsTexte(vue, QStringLiteral("This Wikipedia article is hidden by the adult content filter.")))
        << Etat(vue);
    EXPECT_EQ(vue->DonnePage(), FenWikipedia::Page::Bloquee);
    prefs.MetsFiltrerContenuAdulteWikipedia(avant);

    Installation().EcrisServeurJson(QByteArray());
    f->close();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    FenWikipedia *const sans = OuvreArticle(u"maison");
    ASSERT_NE(sans, nullptr);
    EXPECT_TRUE(AttendsTexte(sans, QStringLiteral("Article unavailable"), 15000)) << Etat(sans);
    EXPECT_TRUE(AttendsTexte(sans, QStringLiteral("No encyclopedia service is configured."), 15000)) << Etat(sans);
    EXPECT_EQ(sans->DonnePage(), FenWikipedia::Page::Erreur);
}
