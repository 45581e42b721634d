// The encyclopedia as a user reaches it in the real program: the dictionaries
// window on a French word, then its encyclopedia work (as "-o D_Wikipedia -c
// maison" asks), the article read in the real web engine through the staged
// transformer, a link followed to another article, back through the history;
// a missing article tried as a search, an unanswered request showing the
// overlay and no hang, and without a configured service the message at once.

#include <QStackedWidget>
#include <QTest>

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
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "Quorvel/works/FenWikipedia.h"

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
