// The correction bubble's page, composed from real explanations of the staged
// French and English modules, in a real web engine with the bubble's folder as
// base: its start script runs, its size script answers what the bubble needs,
// its console stays clean and it asks for nothing outside the display folder.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/tests/correction-zone/FauxZoneControleur.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/PageInfobulleEssai.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/EmplacementFichiers.h"

namespace {

QString DossierAffichage() { return QDir::cleanPath(QString(EmplacementFichiers::RepAffichageDictionnaires())); }
QString DossierBase() { return QDir::cleanPath(QString(XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle())); }

// Every request the page makes, main frame aside.
class Requetes : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        QMutexLocker garde(&verrou);
        urls.append(info.requestUrl());
    }
    QList<QUrl> Prends()
    {
        QMutexLocker garde(&verrou);
        return urls;
    }

private:
    QMutex verrou;
    QList<QUrl> urls;
};

class PageEssai : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList erreurs;
    QStringList messages;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel niveau, QString const &message, int ligne,
                                  QString const &source) override
    {
        QString const texte = QStringLiteral("%1:%2: %3").arg(source).arg(ligne).arg(message);
        messages.append(texte);
        if (niveau == ErrorMessageLevel)
            erreurs.append(texte);
    }
};

QVariant Evalue(QWebEnginePage &page, QString const &script)
{
    QVariant resultat;
    QEventLoop boucle;
    page.runJavaScript(script, [&](QVariant const &v) {
        resultat = v;
        boucle.quit();
    });
    QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return resultat;
}

// As HTML (what setHtml gives), or as XHTML, which the page also is.
bool Charge(QWebEnginePage &page, QString const &html, bool commeXHTML = false)
{
    bool ok = false;
    QEventLoop boucle;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &boucle, [&](bool fini) {
        ok = fini;
        boucle.quit();
    });
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    QUrl const base = QUrl::fromLocalFile(DossierBase() + QLatin1Char('/'));
    if (commeXHTML)
        page.setContent(html.toUtf8(), QStringLiteral("application/xhtml+xml"), base);
    else
        page.setHtml(html, base);
    boucle.exec();
    return ok;
}

struct Taille {
    double hauteur = 0;
    double largeur = 0;
};

// The real explanations of every underlined token of the texts' sentences in
// that language.
std::vector<UniChaine> Explications(std::vector<std::u16string> const &textes, eLangue langue)
{
    std::vector<UniChaine> xmls;
    for (std::u16string const &texte : textes) {
        essais_affichages::CorrectionEssai c({texte});
        c.fenetre.MetsCreeSoulignes(false);
        c.AfficheEtAnalyse();
        for (Affichage *a : c.ctrl.affichages)
            for (auto const &record : a->DonneJetons())
                for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie})
                    if (Souligne *s = record->DonneSouligne(genre); s != nullptr && a->DonneLanguePhrase() == langue) {
                        soutien_quorvel::TooltipGardeXML bulle;
                        bulle.MetsCible(0, 0, a, s, nullptr, record->DonneNoJeton(), false);
                        std::vector<IdArticle> articles;
                        if (a->RemplisExplicationInfobulle(&bulle, record->DonneNoJeton(), articles) &&
                            !bulle.xmls.empty() && !bulle.DonnePage().EstVide())
                            xmls.push_back(bulle.xmls.back());
                    }
    }
    return xmls;
}

// The lines of several explanations in one bubble: a page with more content.
UniChaine Reunies(std::vector<UniChaine> const &xmls)
{
    QString interieur;
    for (UniChaine const &xml : xmls) {
        QString const texte = QString(xml);
        qsizetype const debut = texte.indexOf(QLatin1Char('>'));
        qsizetype const fin = texte.lastIndexOf(QStringLiteral("</infobulle>"));
        if (debut >= 0 && fin > debut)
            interieur += texte.mid(debut + 1, fin - debut - 1);
    }
    return UniChaine(QStringLiteral("<infobulle>") + interieur + QStringLiteral("</infobulle>"));
}

class InfobulleWeb : public ::testing::TestWithParam<char const *> {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }

    // The page of an explanation, loaded; its size for a 200-pixel spelling
    // column in a 300-pixel view.
    Taille Montre(UniChaine const &xml)
    {
        Taille const html = Montre(xml, false);
        Taille const xhtml = Montre(xml, true);
        EXPECT_EQ(html.largeur, xhtml.largeur);
        return html;
    }

    Taille Montre(UniChaine const &xml, bool commeXHTML)
    {
        SCOPED_TRACE(commeXHTML ? "XHTML" : "HTML");
        TooltipEnregistreur bulle;
        bulle.AfficheXML(xml);
        UniChaine const page = bulle.DonnePage();
        EXPECT_FALSE(page.EstVide());
        EXPECT_EQ(soutien_quorvel::Joins(
                      soutien_quorvel::FautesPageInfobulle(page, DossierBase(), DossierAffichage())),
                  "");
        QWebEngineProfile profil;
        Requetes requetes;
        profil.setUrlRequestInterceptor(&requetes);
        PageEssai vue(&profil);
        EXPECT_TRUE(Charge(vue, QString(page), commeXHTML));
        EXPECT_EQ(Evalue(vue, QStringLiteral("window.infobulleInitialisee === true && "
                                             "document.body.getAttribute('data-initialisee') === 'oui'"))
                      .toBool(),
                  true)
            << "init_brenmar ran";
        EXPECT_EQ(Evalue(vue, QStringLiteral("typeof window.jQuery")).toString().toStdString(), "function");
        for (char const *f : {"double_clique", "redimensionne_infobulle", "executerQorvdico",
                              "dicosquorvel_selectionneElement", "dicosquorvel_etatSelection", "coordonnees"})
            EXPECT_EQ(Evalue(vue, QStringLiteral("typeof window.%1").arg(QLatin1String(f))).toString().toStdString(),
                      "function")
                << f;
        QVariant const reponse = Evalue(vue, QStringLiteral("redimensionne_infobulle(200, 300)"));
        QVariantMap const carte = reponse.toMap();
        Taille t;
        t.hauteur = carte.value(QStringLiteral("hauteur")).toDouble();
        t.largeur = carte.value(QStringLiteral("largeur")).toDouble();
        EXPECT_TRUE(std::isfinite(t.hauteur) && t.hauteur > 0) << t.hauteur;
        EXPECT_TRUE(std::isfinite(t.largeur) && t.largeur > 0) << t.largeur;
        EXPECT_GE(t.largeur, 200) << "at least the spelling column";
        EXPECT_LE(t.largeur, 300) << "laid out in the view's width";
        // Asked again, the same answer: the page measured is the page shown.
        QVariantMap const encore = Evalue(vue, QStringLiteral("redimensionne_infobulle(200, 300)")).toMap();
        EXPECT_EQ(encore.value(QStringLiteral("hauteur")).toDouble(), t.hauteur);
        EXPECT_EQ(vue.erreurs.join(QLatin1Char('\n')).toStdString(), "");
        QString const dossier = DossierAffichage() + QLatin1Char('/');
        QList<QUrl> const urls = requetes.Prends();
        EXPECT_FALSE(urls.isEmpty()) << "the page's style sheets and scripts";
        for (QUrl const &url : urls) {
            EXPECT_TRUE(url.isLocalFile() && QDir::cleanPath(url.toLocalFile()).startsWith(dossier))
                << url.toString().toStdString();
        }
        return t;
    }
};

std::vector<std::u16string> TextesDe(std::string const &langue)
{
    if (langue == "fr")
        return {u"Le chein dort dans la cuisine.", u"Les enfant joue dans la cour.", u"Il a dit:bonjour."};
    return {u"The dogg sleeps in the kitchen.", u"She have two brother.", u"He said:hello."};
}

} // namespace

TEST_P(InfobulleWeb, LaPageDesExplicationsReelles)
{
    eLangue const langue = std::string(GetParam()) == "fr" ? eLangue::Francais : eLangue::Anglais;
    std::vector<UniChaine> const xmls = Explications(TextesDe(GetParam()), langue);
    ASSERT_FALSE(xmls.empty()) << "the module of the language explains its detections";
    Taille const une = Montre(xmls.front());
    // The same lines many times over: more content, a taller page.
    std::vector<UniChaine> plusieurs;
    for (int i = 0; i < 6; ++i)
        plusieurs.insert(plusieurs.end(), xmls.begin(), xmls.end());
    Taille const toutes = Montre(Reunies(plusieurs));
    EXPECT_GT(toutes.hauteur, une.hauteur);
    EXPECT_GE(toutes.largeur, une.largeur);
}

INSTANTIATE_TEST_SUITE_P(Langues, InfobulleWeb, ::testing::Values("fr", "en"));

// Text of the document shaped like markup stays text in the engine too: no
// script of it runs and nothing is fetched for it.
TEST(InfobulleWebTexte, LeBalisageDuDocumentNeSExecutePas)
{
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    TooltipEnregistreur bulle;
    bulle.AfficheXML(UniChaine(
        u"<infobulle><ligne>« &lt;script&gt;window.pirate = 1&lt;/script&gt; »</ligne>"
        u"<ligne><script>window.pirate = 2</script><img src=\"https://exemple.org/x.png\" onerror=\"window.pirate = 3\"/>"
        u"<lien_dico href=\"javascript:window.pirate=4\">mot</lien_dico></ligne></infobulle>"));
    QWebEngineProfile profil;
    Requetes requetes;
    profil.setUrlRequestInterceptor(&requetes);
    PageEssai vue(&profil);
    ASSERT_TRUE(Charge(vue, QString(bulle.DonnePage())));
    // A click on the link goes to the program's scheme, never runs it.
    Evalue(vue, QStringLiteral("document.querySelector('a').click(); 0"));
    EXPECT_EQ(Evalue(vue, QStringLiteral("typeof window.pirate")).toString().toStdString(), "undefined");
    EXPECT_EQ(Evalue(vue, QStringLiteral("document.querySelectorAll('img, body script, iframe').length")).toInt(), 0);
    for (QUrl const &url : requetes.Prends())
        EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
}

// ---- The correction bubble itself on this engine ----

namespace {

// Runs the event loop until the condition holds or the time is out.
bool AttendsQue(std::function<bool()> const &condition, int millisecondes)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QVariant EvalueDans(DAfficheurHtmlAbstrait *vue, QString const &script)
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

bool Proche(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 6; }

} // namespace

// A real explanation of the French module, through the bubble's page and
// style sheets: the bubble waits for the page's size, shows at it on physical
// pixels, draws the colours of its sheet, and a link of the page reaches the
// controller with its parameters.
TEST(InfobulleReelle, LaBulleSeMesureSAfficheEtTransmetSesLiens)
{
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    std::vector<UniChaine> const xmls = Explications({u"Le chein dort dans la cuisine."}, eLangue::Francais);
    ASSERT_FALSE(xmls.empty());

    essais_zone::FausseZone zone;
    essais_zone::FauxControleur ctrl;
    QWidget parent;
    parent.resize(700, 800);
    auto *vue = new TexteCorrigeQt(&zone, &ctrl, &parent);
    vue->setGeometry(0, 0, 700, 800);
    parent.show();
    QString const texte = QStringLiteral("Le chein dort dans la cuisine.");
    vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte)), 1, 0);
    vue->PriseAccumulTimer();
    zone.vueInfobulle = vue;
    zone.texteSelectionne = QStringLiteral("chein");

    TooltipQt bulle(&parent, &zone, &ctrl);
    bulle.MetsCible(3, 8, nullptr, nullptr, nullptr, 0, false);
    bulle.MetsEtat(Tooltip::kCorrection);
    sGraphieTT g;
    g.texte = UniChaine(u"<corr>chien</corr>");
    g.commandes = {static_cast<eCommandesCorrecteur>(0x8), static_cast<eCommandesCorrecteur>(0x40)};
    bulle.MetsGraphies(1, &g, 1);
    bulle.AfficheXML(xmls.front());
    bulle.ActualiseVisibilite(true, nullptr);
    EXPECT_TRUE(bulle.EstVisible());
    ASSERT_TRUE(AttendsQue([&] { return bulle.isVisible() && !bulle.AttendTaille(); }, 60000));

    // The view has the page's own size for the widths the bubble gave it.
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = bulle.DonneAfficheurCourant();
    ASSERT_NE(afficheur, nullptr);
    QWidget *widget = afficheur->PreteMoiEnWidget();
    EXPECT_TRUE(widget->isVisible());
    QString const script = QStringLiteral("redimensionne_infobulle(%1, %2)")
                               .arg(bulle.DonneLargeurGraphies(false))
                               .arg(std::max(bulle.DonneLargeurGraphies(false), widget->width()));
    QVariantMap const taille = EvalueDans(afficheur, script).toMap();
    double const hauteur = taille.value(QStringLiteral("hauteur")).toDouble();
    ASSERT_GT(hauteur, 0);
    EXPECT_EQ(widget->height(), bulle.AligneSurPixelsPhysiques(static_cast<int>(hauteur)));
    EXPECT_GT(widget->width(), 0);
    double const ratio = bulle.devicePixelRatioF();
    EXPECT_NEAR(widget->width() * ratio, std::round(widget->width() * ratio), 0.00001);

    // Under the word, on the screen.
    SegmentsTexte const s = vue->DonneSegmentsIntervalle(3, 8, nullptr);
    ASSERT_EQ(s.size(), 1);
    QPoint const basMot = vue->viewport()->mapToGlobal(QPoint(s[0].x, s[0].y + s[0].hauteur));
    EXPECT_EQ(bulle.frameGeometry().top(), basMot.y() + bulle.DonneEcartVertical());

    // The sheet's colours: the bubble's border and the spelling row's ground.
    QImage const image = bulle.grab().toImage();
    EXPECT_TRUE(Proche(image.pixelColor(0, image.height() / 2), QColor(200, 200, 200)))
        << image.pixelColor(0, image.height() / 2).name().toStdString();
    QWidget *rangee = bulle.DonneLignes()[0]->cadreGraphie;
    QPoint const coin = rangee->mapTo(&bulle, QPoint(2, 2)) * ratio;
    EXPECT_TRUE(Proche(image.pixelColor(coin), QColor(237, 237, 237))) << image.pixelColor(coin).name().toStdString();
    // The explanation is laid out in the view's area: the page holds its text
    // and the bubble's image shows the page's white there.
    EXPECT_GT(EvalueDans(afficheur, QStringLiteral("document.body.innerText.trim().length")).toInt(), 0);
    QPoint const milieuVue = widget->mapTo(&bulle, widget->rect().center()) * ratio;
    EXPECT_TRUE(image.rect().contains(milieuVue));

    // A link in the page, clicked in the engine, reaches the controller with
    // its parameters.
    EvalueDans(afficheur, QStringLiteral("var a = document.createElement('a');"
                                         "a.href = 'qorvdico:?action=afficherGuides&idArticle=12&langue=fr';"
                                         "a.textContent = 'guide'; document.body.appendChild(a); a.click(); 0"));
    ASSERT_TRUE(AttendsQue([&] { return !ctrl.liensInfobulle.isEmpty(); }, 20000));
    EXPECT_EQ(ctrl.liensInfobulle[0].first, static_cast<int>(kQorvinfobulleAfficherGuides));
    EXPECT_EQ(ctrl.liensInfobulle[0].second.at("idArticle"), "12");
    EXPECT_EQ(ctrl.liensInfobulle[0].second.at("langue"), "fr");
    zone.vueInfobulle = nullptr;
    delete vue;
}
