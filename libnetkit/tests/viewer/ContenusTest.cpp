/*
 * Checks how an HTML viewer takes and loads contents on a real web engine, and how the URL
 * interpreter behind it answers requests. The first two tests call the interpreter directly and
 * inspect its replies, with no page. The others show a viewer, hand it XML, HTML, plain text or a
 * URL, wait until page JavaScript is reachable, then question the page through scripts. Loads and
 * scripts answer through the event loop, so that wait has to stand between a load and the reading
 * of its page.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"

namespace {

using ReponseInterpreteur = DInterpreteurUrlChargementContenu::Reponse;

// qWaitFor runs the event loop while it polls, which is what lets the engine load and answer; a
// plain sleep would stall both. A condition may itself call Evalue, which nests a second wait, so
// one check can outlast ms.
bool AttendsQueContenu(std::function<bool()> const &condition, int ms = 30000)
{
    return QTest::qWaitFor(condition, ms);
}

// ASSERT_TRUE returns from the function it stands in, so a failed open ends this helper while the
// calling test runs on, marked as failed. The QFile closes on leaving the scope, so the bytes are
// written before the file is requested.
void EcrisFichierContenu(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

struct VisionneuseContenu {
    std::unique_ptr<DAfficheurHtmlQWebKitGenerique> a =
        std::make_unique<DAfficheurHtmlQWebKitGenerique>(nullptr, QWebEngineScript::MainWorld);
    VisionneuseContenu()
    {
        a->resize(500, 400);
        a->show();
    }
    bool Pret(int ms = 30000) { return AttendsQueContenu([this] { return a->JavascriptEstAccessible(); }, ms); }
    // Turns the asynchronous script call into a blocking one by spinning the event loop until the
    // callback has run. After 120 seconds without an answer it returns an invalid QVariant, which
    // toInt() reads as 0 and toString() as an empty string.
    QVariant Evalue(QString const &script)
    {
        // The answer may come after the wait ran out on a loaded machine: it
        // then lands in this shared record, never in a finished frame.
        struct Reponse {
            QVariant valeur;
            bool fini = false;
        };
        auto const reponse = std::make_shared<Reponse>();
        a->EvalueJavaScript(script, [reponse](QVariant const &v) {
            reponse->valeur = v;
            reponse->fini = true;
        });
        AttendsQueContenu([&] { return reponse->fini; }, 120000);
        return reponse->valeur;
    }
};

QString DossierStageContenus()
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
}

} // namespace

// AjouteContenu numbers contents from 0 and returns the address under which Traite hands the bytes
// out a single time. The second argument of Traite is the address of the document that asks.
TEST(InterpreteurUrl, ContenusServisUneFois)
{
    DInterpreteurUrlChargementContenu i(nullptr);
    QUrl const u0 = i.AjouteContenu({QByteArray("abc"), UniChaine(u"text/html"),
                                     QUrl::fromLocalFile(QStringLiteral("/tmp/articles/page.html"))});
    EXPECT_TRUE(OutilsAfficheurHtml::SchemeEgal(u0.scheme(), u"BrenmarApp"));
    // With a local base the last path segment is replaced: page.html gives way to 0.BrenmarId, so
    // relative links still resolve in /tmp/articles.
    EXPECT_EQ(u0.path(), QStringLiteral("/tmp/articles/0.BrenmarId"));
    // Content without a base address is refused with an empty URL, yet it uses up a number: id 1
    // holds nothing and the next content gets 2.
    EXPECT_TRUE(i.AjouteContenu({QByteArray("x"), UniChaine(u"text/html"), QUrl()}).isEmpty());
    EXPECT_FALSE(i.AContenu(1));
    QUrl const u2 = i.AjouteContenu({QByteArray("https"), UniChaine(u"text/plain"),
                                     QUrl(QStringLiteral("https://site.test/dossier/page"))});
    // With a remote base the real scheme stays readable behind the prefix, and the id follows the
    // whole path instead of replacing its last segment.
    EXPECT_EQ(u2.toString(), QStringLiteral("brenmarapphttps://site.test/dossier/page/2.BrenmarId"));

    ReponseInterpreteur r = i.Traite(u0, QUrl());
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Contenu);
    EXPECT_EQ(r.donnees, QByteArray("abc"));
    EXPECT_EQ(r.typeMime, QByteArray("text/html"));
    r = i.Traite(u0, QUrl());
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Echec);
    EXPECT_EQ(r.erreur, QWebEngineUrlRequestJob::UrlNotFound);
    // Answered from the contents, never redirected.
    r = i.Traite(u2, QUrl());
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Contenu);
    // The joined scheme without an id is what a relative link of such a page gives: the prefix is
    // removed to find the real https address.
    r = i.Traite(QUrl(QStringLiteral("brenmarapphttps://site.test/dossier/style.css")), QUrl());
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Redirection);
    EXPECT_EQ(r.redirection, QUrl(QStringLiteral("https://site.test/dossier/style.css")));

    i.AjouteContenu({QByteArray("z"), UniChaine(u"text/html"), QUrl::fromLocalFile(QStringLiteral("/tmp/p.html"))});
    // Names close to a real id must not be read as one: letters, a doubled suffix, a number beyond
    // 32 bits, %33 (an encoded 3) followed by a NUL, a negative number. Content 3 exists, so a lax
    // reading could deliver it.
    for (char const *nom : {"brenmarapp:/tmp/abc.BrenmarId", "brenmarapp:/tmp/3.BrenmarId.BrenmarId",
                            "brenmarapp:/tmp/99999999999.BrenmarId", "brenmarapp:/tmp/%33.BrenmarId%00",
                            "brenmarapp:/tmp/-3.BrenmarId"})
        EXPECT_EQ(i.Traite(QUrl(QString::fromLatin1(nom)), QUrl()).genre, ReponseInterpreteur::Genre::Echec) << nom;
    EXPECT_TRUE(i.AContenu(3));
    // A remote document reaches nothing of the program's.
    r = i.Traite(QUrl(QStringLiteral("brenmarapp:/tmp/3.BrenmarId")), QUrl(QStringLiteral("https://site.test")));
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Echec);
    // Content 3 is there, so the refusal comes from the asking address; RequestDenied tells it
    // apart from a missing content.
    EXPECT_EQ(r.erreur, QWebEngineUrlRequestJob::RequestDenied);
    EXPECT_TRUE(i.AContenu(3));
}

// Files are served from the base folder or an authorised one, within the size limit, and not to a
// remote document. The extension gives the MIME type, in upper or lower case.
TEST(InterpreteurUrl, FichiersEtTypesMime)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    QDir d(racine.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("contenu")));
    ASSERT_TRUE(d.mkpath(QStringLiteral("ajoute")));
    EcrisFichierContenu(d.filePath(QStringLiteral("contenu/a.css")), "p{}");
    EcrisFichierContenu(d.filePath(QStringLiteral("contenu/B.CSS")), "q{}");
    EcrisFichierContenu(d.filePath(QStringLiteral("contenu/gros.png")), QByteArray(64, 'x'));
    EcrisFichierContenu(d.filePath(QStringLiteral("ajoute/c.svg")), "<svg/>");
    EcrisFichierContenu(d.filePath(QStringLiteral("dehors.css")), "secret");
    DInterpreteurUrlChargementContenu i(nullptr);
    i.MetsDossierBase(d.filePath(QStringLiteral("contenu")));
    auto url = [&](QString const &relatif) {
        QUrl u = QUrl::fromLocalFile(d.filePath(relatif));
        u.setScheme(QStringLiteral("BrenmarApp"));
        return u;
    };
    ReponseInterpreteur r = i.Traite(url(QStringLiteral("contenu/a.css")), QUrl());
    ASSERT_EQ(r.genre, ReponseInterpreteur::Genre::Contenu);
    EXPECT_EQ(r.donnees, QByteArray("p{}"));
    EXPECT_EQ(r.typeMime, QByteArray("text/css"));
    r = i.Traite(url(QStringLiteral("contenu/B.CSS")), QUrl());
    ASSERT_EQ(r.genre, ReponseInterpreteur::Genre::Contenu);
    EXPECT_EQ(r.typeMime, QByteArray("text/css"));
    EXPECT_EQ(QString(i.DonneTypeMime(UniChaine(u".CSS"))), QStringLiteral("text/css"));
    // Both files exist, so these two failures come from their place. The same svg address is
    // served once its folder is authorised: the refusal is not remembered.
    EXPECT_EQ(i.Traite(url(QStringLiteral("dehors.css")), QUrl()).genre, ReponseInterpreteur::Genre::Echec);
    EXPECT_EQ(i.Traite(url(QStringLiteral("ajoute/c.svg")), QUrl()).genre, ReponseInterpreteur::Genre::Echec);
    i.AjouteDossierAutorise(d.filePath(QStringLiteral("ajoute")));
    r = i.Traite(url(QStringLiteral("ajoute/c.svg")), QUrl());
    EXPECT_EQ(r.genre, ReponseInterpreteur::Genre::Contenu);
    EXPECT_EQ(r.typeMime, QByteArray("image/svg+xml"));
    EXPECT_EQ(i.Traite(url(QStringLiteral("contenu")), QUrl()).genre, ReponseInterpreteur::Genre::Echec);
    i.MetsTailleMaxFichier(63);
    EXPECT_EQ(i.Traite(url(QStringLiteral("contenu/gros.png")), QUrl()).genre, ReponseInterpreteur::Genre::Echec);
    // a.css has 3 bytes, under the limit of 63, and was served above; what fails it now is the
    // http document asking.
    EXPECT_EQ(i.Traite(url(QStringLiteral("contenu/a.css")), QUrl(QStringLiteral("http://x.test"))).genre,
              ReponseInterpreteur::Genre::Echec);
    // A pipe is never opened (it would block).
    QString const tube = d.filePath(QStringLiteral("contenu/tube"));
    ASSERT_EQ(::system(("mkfifo " + tube.toStdString()).c_str()), 0);
    EXPECT_EQ(i.Traite(url(QStringLiteral("contenu/tube")), QUrl()).genre, ReponseInterpreteur::Genre::Echec);
}

TEST(Contenus, ArticleParSaFeuilleStagee)
{
    QString const dossier = DossierStageContenus() + QStringLiteral("/Ling/AffichageDictionnaires");
    ASSERT_TRUE(QFile::exists(dossier + QStringLiteral("/dicos_quorvel_adaptatif.xsl"))) << dossier.toStdString();
    VisionneuseContenu v;
    // The folder comes before the XML, because the relative address of the sheet is resolved
    // against it.
    v.a->PrendsCheminContenu(UniChaine(dossier));
    UniChaine xml(u"<entete type=\"note\"/><article>Tracer des lettres.</article>");
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, XMLGenerateurGenerique::tcNote, OptionsXSL());
    EXPECT_TRUE(v.a->PrendsXml(xml));
    ASSERT_TRUE(v.Pret());
    EXPECT_TRUE(v.Evalue(QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("Tracer des lettres.")));
    EXPECT_TRUE(v.Evalue(QStringLiteral("document.body.className")).toString().startsWith(QStringLiteral("dicos")));
    // The sheet's XHTML reaches the engine in its HTML form, laid out in
    // standards mode as XHTML is.
    EXPECT_EQ(v.Evalue(QStringLiteral("document.contentType")).toString(), QStringLiteral("text/html"));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
    // Each of the sheet's scripts is its own element (an empty one read as
    // opened would take the rest of the page as its text).
    EXPECT_GE(v.Evalue(QStringLiteral("document.querySelectorAll('head > script[src]').length")).toInt(), 3);
    // The article's own style sheet, beside the sheets, applies.
    EXPECT_TRUE(AttendsQueContenu([&] { return v.Evalue(QStringLiteral("document.styleSheets.length")).toInt() == 1; }));
    // The same XML again loads nothing.
    EXPECT_FALSE(v.a->PrendsXml(xml));
}

TEST(Contenus, PageDeGuideParLeDossierXsl)
{
    QString const dossier = DossierStageContenus() + QStringLiteral("/Ling/AffichageDictionnaires");
    VisionneuseContenu v;
    v.a->PrendsCheminContenu(UniChaine(dossier));
    // From Ling/AffichageDictionnaires, ../../xsl climbs to the xsl folder at the root of the
    // stage. That lies outside the content folder, so it has to be authorised before the XML is
    // given.
    v.a->AutoriseDossierContenu(DossierStageContenus() + QStringLiteral("/xsl"));
    UniChaine xml(u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h1>Accords</h1><p>Le participe.</p></body></html>");
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, XMLGenerateurGenerique::tcArticleGuide, OptionsXSL());
    // With a sheet inside the content folder the page would load without the authorisation, and
    // the test would prove nothing about it.
    ASSERT_NE(QString(xml).indexOf(QStringLiteral("../../xsl/guides_quorvel.xsl")), -1);
    EXPECT_TRUE(v.a->PrendsXml(xml));
    ASSERT_TRUE(v.Pret());
    EXPECT_EQ(v.Evalue(QStringLiteral("document.querySelector('h1').textContent")).toString(), QStringLiteral("Accords"));
}

TEST(Contenus, XmlDefectueuxOuFeuilleHorsDossiers)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    QDir d(racine.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("contenu")));
    QByteArray const feuille =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
        "xmlns='http://www.w3.org/1999/xhtml'><xsl:template match='/'><html><body><p id='r'>"
        "<xsl:value-of select='/r'/></p></body></html></xsl:template></xsl:stylesheet>";
    EcrisFichierContenu(d.filePath(QStringLiteral("contenu/f.xsl")), feuille);
    EcrisFichierContenu(d.filePath(QStringLiteral("dehors.xsl")), feuille);
    VisionneuseContenu v;
    v.a->PrendsCheminContenu(UniChaine(d.filePath(QStringLiteral("contenu"))));
    struct Cas {
        char const *xml;
        char const *attendu; // the text of #r, or "" when the page is empty
    } const cas[] = {
        {"<?xml-stylesheet href=\"f.xsl\"?><r>vu</r>", "vu"},
        {"<?xml-stylesheet href=\"../dehors.xsl\"?><r>cache</r>", ""},
        {"<?xml-stylesheet href=\"f.xsl\"?><r>pas fermé", ""},
        {"<?xml-stylesheet href=\"file:///etc/passwd\"?><r>x</r>", ""},
        {"<?xml-stylesheet href=\"absent.xsl\"?><r>x</r>", ""},
        {"<r>sans feuille</r>", ""},
    };
    // One viewer serves the whole table. The first case leaves "vu" on the page, so an empty
    // answer afterwards also shows that the former page was replaced.
    for (auto const &c : cas) {
        EXPECT_TRUE(v.a->PrendsXml(UniChaine(QString::fromUtf8(c.xml)))) << c.xml;
        ASSERT_TRUE(v.Pret()) << c.xml;
        // The fallback object gives an empty text when #r is missing; without it the script would
        // throw on null.
        QString const vu = v.Evalue(QStringLiteral("(document.getElementById('r')||{textContent:''}).textContent")).toString();
        EXPECT_EQ(vu, QString::fromUtf8(c.attendu)) << c.xml;
    }
    // The empty text shows the empty page.
    EXPECT_TRUE(v.a->PrendsXml(UniChaine()));
    ASSERT_TRUE(v.Pret());
    EXPECT_EQ(v.a->DonneUrlPageCourante(), QUrl(QStringLiteral("about:blank")));
}

// HTML takes one of two routes by size: a single chapter is loaded directly, twelve joined
// chapters pass the threshold and go through the interpreter. The test needs the Debian reference
// installed.
TEST(Contenus, ReferenceDebianEtSesImages)
{
    QString const dossier = QStringLiteral("/usr/share/debian-reference");
    ASSERT_TRUE(QFile::exists(dossier + QStringLiteral("/ch01.fr.html")));
    // A chapter that cannot be opened gives an empty string and merely shortens the joined text;
    // the size check below catches too short a result.
    auto lis = [&](QString const &nom) {
        QFile f(dossier + u'/' + nom);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    VisionneuseContenu v;
    v.a->PrendsCheminContenu(UniChaine(dossier));
    // A broken image is also "complete"; a natural width above 0 shows that it was really decoded.
    auto imagesChargees = [&] {
        return v.Evalue(QStringLiteral("Array.from(document.images).filter(i=>i.complete&&i.naturalWidth>0).length")).toInt();
    };
    QString const chapitre = lis(QStringLiteral("ch01.fr.html"));
    v.a->PrendsHtml(UniChaine(chapitre), false);
    ASSERT_TRUE(v.Pret());
    EXPECT_FALSE(OutilsAfficheurHtml::SchemeEgal(v.a->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
    QString joints;
    for (int n = 1; n <= 12; ++n)
        joints += lis(QStringLiteral("ch%1.fr.html").arg(n, 2, 10, QLatin1Char('0')));
    // Below the threshold the next load would take the direct route, and the scheme check after it
    // would fail for that reason.
    ASSERT_GT(OutilsAfficheurHtml::MesureEchappement(joints, true), OutilsAfficheurHtml::kSeuilRouteInterpreteur);
    v.a->PrendsHtml(UniChaine(joints), false);
    ASSERT_TRUE(v.Pret());
    EXPECT_TRUE(OutilsAfficheurHtml::SchemeEgal(v.a->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
    int const total = v.Evalue(QStringLiteral("document.images.length")).toInt();
    ASSERT_GT(total, 0);
    EXPECT_TRUE(AttendsQueContenu([&] { return imagesChargees() == total; }));
}

TEST(Contenus, RechargementsArretEtEffacement)
{
    VisionneuseContenu v;
    int chargements = 0;
    QObject::connect(v.a.get(), &DAfficheurHtmlQtAbs::SignalChargementCommencay, [&] { ++chargements; });
    v.a->PrendsHtml(UniChaine(u"<p>a</p>"), false);
    ASSERT_TRUE(v.Pret());
    int const apres = chargements;
    // Same text, other flag: the state takes the new value but the page stays loaded, so
    // JavaScript is reachable without a wait.
    v.a->PrendsHtml(UniChaine(u"<p>a</p>"), true);
    EXPECT_TRUE(v.a->DonneEtat().monEstXhtml);
    EXPECT_TRUE(v.a->JavascriptEstAccessible());
    v.a->MetsForceRafraichissement(true);
    v.a->PrendsHtml(UniChaine(u"<p>a</p>"), false);
    EXPECT_TRUE(v.a->ChargementEnCours());
    ASSERT_TRUE(v.Pret());
    EXPECT_GT(chargements, apres);
    v.a->MetsForceRafraichissement(false);

    // Stopping a load of the viewer's forgets the content, so the same one loads again.
    v.a->PrendsHtml(UniChaine(u"<p>b</p>"), false);
    v.a->ArreteChargement();
    EXPECT_EQ(v.a->DonneTypeContenuAffiche(), eTypeContenuAucun);
    v.a->PrendsHtml(UniChaine(u"<p>b</p>"), false);
    EXPECT_TRUE(v.a->ChargementEnCours());
    ASSERT_TRUE(v.Pret());

    v.a->PrendsCheminContenu(UniChaine(u"https://site.test/dossier/"));
    EXPECT_EQ(v.a->DonneUrlBase(), QUrl(QStringLiteral("https://site.test/dossier/")));
    v.a->PrendsCheminContenu(UniChaine(QDir::tempPath()));
    // The added slash makes the last segment a folder: against /tmp/ a relative a.png gives
    // /tmp/a.png, while against /tmp it would give /a.png.
    EXPECT_EQ(v.a->DonneUrlBase(), QUrl::fromLocalFile(QDir::tempPath() + u'/'));
    v.a->EffaceTout();
    EXPECT_TRUE(v.a->DonneUrlBase().isEmpty());
    EXPECT_FALSE(v.a->DonneEtat().monContenu.isValid());
    EXPECT_EQ(v.a->DonneTypeContenuAffiche(), eTypeContenuAucun);
}

TEST(Contenus, TextesGrandsEtInvalides)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    VisionneuseContenu v;
    v.a->PrendsCheminContenu(UniChaine(dossier.path()));
    // That is 10485760 code units; with the one that is dropped, the page must count 10485759.
    QString grand(10 * 1024 * 1024, u'x');
    grand[5] = QChar(0xD800); // an unpaired surrogate
    v.a->PrendsTexte(UniChaine(grand));
    ASSERT_TRUE(v.Pret(120000));
    // The unpaired surrogate is dropped on the way to UTF-8; the rest arrives whole.
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.innerText.substring(0, 6)")).toString(), QStringLiteral("xxxxxx"));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.innerText.length")).toInt(), grand.size() - 1);
    QString html = QStringLiteral("<p id='p'>") + grand + QStringLiteral("</p>");
    v.a->PrendsHtml(UniChaine(html), false);
    ASSERT_TRUE(v.Pret(120000));
    EXPECT_TRUE(OutilsAfficheurHtml::SchemeEgal(v.a->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.getElementById('p').textContent.length")).toInt(), grand.size() - 1);
    // Direct route, XHTML: the MIME type makes it an XML document.
    v.a->PrendsHtml(UniChaine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>x</p></body></html>"), true);
    ASSERT_TRUE(v.Pret());
    // The XSL route differs: there the XHTML reaches the engine as text/html.
    EXPECT_EQ(v.Evalue(QStringLiteral("document.contentType")).toString(), QStringLiteral("application/xhtml+xml"));
}

namespace {
// Reaches the load slot that the view's loadFinished calls.
class AfficheurSonde : public DAfficheurHtmlQWebKitGenerique {
public:
    AfficheurSonde() : DAfficheurHtmlQWebKitGenerique(nullptr, QWebEngineScript::MainWorld) {}
    using DAfficheurHtmlQWebKitGenerique::PriseChargementTerminay;
    // Finds the timer that ends the polling by its interval of 2000 ms, among the direct children.
    // The number has to match the viewer's: with another interval this returns nullptr and the
    // test stops at its assertion.
    QTimer *Abandon() const
    {
        for (QTimer *t : findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            if (t->interval() == 2000)
                return t;
        return nullptr;
    }
};
} // namespace

TEST(Contenus, PageQuiResteEnChargementAbandonnee)
{
    // Declared before the viewer, so the server outlives the page that is still waiting on it.
    serveurs_test::ServeurHttpTest serveur;
    serveurs_test::Reponse page;
    page.corps = "<html><body><p>attente</p><script src='/lent.js'></script></body></html>";
    page.entetes.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    serveur.Scripte("/page", page);
    serveurs_test::Reponse lent;
    lent.jamais = true;
    serveur.Scripte("/lent.js", lent);
    AfficheurSonde a;
    a.resize(300, 200);
    a.show();
    a.PrendsUrl(QUrl(serveur.Url(QStringLiteral("/page"))));
    // Two requests, the page and then its script, show that the parser has reached the script that
    // holds it up.
    ASSERT_TRUE(AttendsQueContenu([&] { return serveur.Requetes().size() >= 2; }, 10000));
    QTest::qWait(200);
    // The document stays "loading" behind its script: a finished load's check is
    // answered false, the viewer polls, then gives up after about two seconds.
    a.PriseChargementTerminay(true);
    QTimer *abandon = a.Abandon();
    ASSERT_NE(abandon, nullptr);
    ASSERT_TRUE(AttendsQueContenu([&] { return abandon->isActive(); }, 5000));
    QElapsedTimer chrono;
    chrono.start();
    ASSERT_TRUE(AttendsQueContenu([&] { return !abandon->isActive(); }, 10000));
    // The clock starts once the timer is seen running, so part of its 2000 ms may already be gone;
    // 1500 allows for that and still rules out giving up at once.
    EXPECT_GE(chrono.elapsed(), 1500);
    // After giving up, the viewer reports no load under way and no type being loaded, although the
    // script has still not been answered.
    EXPECT_FALSE(a.JavascriptEstAccessible());
    EXPECT_EQ(a.DonneTypeChargement(), eTypeContenuAucun);
    EXPECT_FALSE(a.ChargementEnCours());
    a.ArreteChargement();
}
