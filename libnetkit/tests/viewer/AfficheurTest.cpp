/*
 * Drives the HTML viewer on a real web engine, offscreen, and checks script queuing, the bridge to
 * the page, the two load routes, file access through the program's own scheme and the rebuild of a
 * dropped view. The engine replies through the event loop, so a test hands over content, then
 * keeps events running until a condition holds; a blocking wait would hold back the very reply it
 * waits for. AfficheurPret ties these steps together: load first, then evaluate scripts in the
 * loaded page. Where a test expects that nothing happens, it waits a fixed time and then looks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

// Processes events while it polls the condition, and returns false if the condition still fails
// after ms. A load needs this to progress, so tests that use the page assert the result before
// going on.
bool AttendsQueAfficheur(std::function<bool()> const &condition, int ms = 20000)
{
    return QTest::qWaitFor(condition, ms);
}

// A viewer shown offscreen whose page has loaded and answered the readiness check.
struct AfficheurPret {
    // The main world shares its globals with the page's own scripts, so a check such as "typeof
    // qt" tells what the page itself can reach.
    std::unique_ptr<DAfficheurHtmlQWebKitGenerique> afficheur =
        std::make_unique<DAfficheurHtmlQWebKitGenerique>(nullptr, QWebEngineScript::MainWorld);
    AfficheurPret()
    {
        afficheur->resize(400, 300);
        afficheur->show();
    }
    // Counts on PrendsHtml withdrawing the accessible state at once for a new text; otherwise the
    // wait would end on the page shown before. For a text already shown there is no load and the
    // wait ends immediately.
    bool Charge(QString const &html)
    {
        afficheur->PrendsHtml(UniChaine(html), false);
        return AttendsQueAfficheur([this] { return afficheur->JavascriptEstAccessible(); });
    }
    // Turns the callback form into a returned value by running events until the callback has
    // fired. Without an answer in time the result is an invalid QVariant, which reads as 0, false
    // or an empty string.
    QVariant Evalue(QString const &script)
    {
        QVariant resultat;
        // A separate flag, because a script that yields undefined also gives an invalid QVariant:
        // the value alone cannot tell that the answer has come.
        bool fini = false;
        afficheur->EvalueJavaScript(script, [&](QVariant const &v) {
            resultat = v;
            fini = true;
        });
        AttendsQueAfficheur([&] { return fini; });
        return resultat;
    }
};

// The object published to the page. QWebChannel finds what a page may call through the
// meta-object, hence Q_OBJECT and a public slot; recu keeps the last text for the test to poll.
class Publie : public QObject {
    Q_OBJECT
public:
    QString recu;
public slots:
    void Recois(QString const &texte) { recu = texte; }
};

} // namespace

TEST(Afficheur, MiseEnPlace)
{
    DAfficheurHtmlQWebKitGenerique a(nullptr, QWebEngineScript::MainWorld);
    DAfficheurHtmlQWebKitGenerique b(nullptr, QWebEngineScript::ApplicationWorld);
    ASSERT_NE(a.DonneProfil(), nullptr);
    EXPECT_TRUE(a.DonneProfil()->isOffTheRecord());
    EXPECT_NE(a.DonneProfil(), b.DonneProfil());
    for (char const *s : {"BrenmarApp", "BrenmarAppHttps", "BrenmarAppHttp"})
        EXPECT_EQ(a.DonneProfil()->urlSchemeHandler(s), a.DonneInterpreteurUrl()) << s;
    // One script with this name and two in total: adding another script to the profile means
    // changing the count below.
    EXPECT_EQ(a.DonneProfil()->scripts()->find(QStringLiteral("qwebchannel.js")).size(), 1);
    EXPECT_EQ(a.DonneProfil()->scripts()->count(), 2);
    // The user's own flags are left as they were (main sets them before the first viewer).
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-logging"));
    EXPECT_EQ(a.sizeHint(), QSize(-1, -1));
    EXPECT_FALSE(a.JavascriptEstAccessible());
    // The view is made late: a viewer that has been given no content has neither view nor page,
    // and callers must expect null here.
    EXPECT_EQ(a.PreteWebView(), nullptr);
    EXPECT_EQ(a.PreteWebPage(), nullptr);
    EXPECT_FALSE(a.EstCeWebView(&b));
    EXPECT_TRUE(a.DonneContenuHtml().EstVide());
}

TEST(Afficheur, ScriptsEnAttenteDansLOrdre)
{
    AfficheurPret p;
    int avis = 0;
    // Connected before the content is given, so that the first notice cannot be missed.
    QObject::connect(p.afficheur.get(), &DAfficheurHtmlQtAbs::SignalJavascriptEstAccessible, [&avis] { ++avis; });
    p.afficheur->MetsAvertisLorsqueJavascriptEstAccessible(true);
    p.afficheur->PrendsHtml(UniChaine(u"<p>ok</p>"), false);
    // Given while the page loads: queued, then run in order.
    std::vector<QVariant> resultats;
    for (int i = 1; i <= 3; ++i)
        p.afficheur->EvalueJavaScript(QStringLiteral("%1 * 10").arg(i),
                                      [&resultats](QVariant const &v) { resultats.push_back(v); });
    // No event has been processed since the load began, so none of the three can have run yet.
    EXPECT_EQ(p.afficheur->DonneEtat().mesScriptsEnAttente.size(), 3);
    ASSERT_TRUE(AttendsQueAfficheur([&] { return resultats.size() == 3; }));
    EXPECT_EQ(resultats[0].toInt(), 10);
    EXPECT_EQ(resultats[1].toInt(), 20);
    EXPECT_EQ(resultats[2].toInt(), 30);
    EXPECT_EQ(avis, 1);
    // The same text again loads nothing and gives no second notice.
    p.afficheur->PrendsHtml(UniChaine(u"<p>ok</p>"), false);
    EXPECT_FALSE(p.afficheur->ChargementEnCours());
    // An unwanted notice could only arrive through the event loop, so it gets time to do so before
    // the count is read again.
    QTest::qWait(200);
    EXPECT_EQ(avis, 1);
}

// Queued scripts belong to the content they were given for. The same text keeps the queue at 1,
// while a different text empties it, so a script cannot run in a page it was not meant for. Events
// are not processed here, which keeps the queue still between the checks.
TEST(Afficheur, ScriptsOubliesParUnNouveauContenu)
{
    DAfficheurHtmlQWebKitGenerique a(nullptr, QWebEngineScript::MainWorld);
    a.PrendsHtml(UniChaine(u"<p>un</p>"), false);
    a.EvalueJavaScript(QStringLiteral("1"));
    EXPECT_EQ(a.DonneEtat().mesScriptsEnAttente.size(), 1);
    a.PrendsHtml(UniChaine(u"<p>un</p>"), false);
    EXPECT_EQ(a.DonneEtat().mesScriptsEnAttente.size(), 1);
    a.PrendsHtml(UniChaine(u"<p>deux</p>"), false);
    EXPECT_TRUE(a.DonneEtat().mesScriptsEnAttente.isEmpty());
}

TEST(Afficheur, ScriptsSynchrones)
{
    AfficheurPret p;
    // Before any content there is no page to ask, and the answer is an empty text.
    EXPECT_TRUE(p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"1+1")).EstVide());
    ASSERT_TRUE(p.Charge(QStringLiteral("<p>sync</p>")));
    // The result comes back as text: 6*7 gives "42", while undefined and null both give an empty
    // text.
    EXPECT_EQ(QString(p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"6*7"))), QStringLiteral("42"));
    EXPECT_TRUE(p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"undefined")).EstVide());
    EXPECT_TRUE(p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"null")).EstVide());
    EXPECT_EQ(QString(p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"'x'.repeat(100000)"))).size(), 100000);
    // A page busy past the limit: the wait gives up with an empty text.
    p.afficheur->MetsDelaiJavaScriptSynchrone(200);
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_TRUE(
        p.afficheur->EvalueJavaScriptSynchrone(UniChaine(u"{let t=Date.now();while(Date.now()<t+1500){} 5}")).EstVide());
    // The script holds the page for 1500 ms and the limit is 200 ms. Returning before 1400 ms
    // shows that the call gave up on its limit and did not wait for the script's 5.
    EXPECT_LT(chrono.elapsed(), 1400);
    // Lets the page's loop run out before the viewer is destroyed.
    QTest::qWait(1500);
}

TEST(Afficheur, PontPourLesPagesLocalesSeulement)
{
    AfficheurPret p;
    Publie objet;
    p.afficheur->RendsDisponibleObjetVersJavascript(QStringLiteral("Essai"), &objet);
    ASSERT_TRUE(p.Charge(QStringLiteral("<p>pont</p>")));
    // The channel is set up asynchronously after the page becomes accessible, so its flag is
    // polled before the object is used.
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.Evalue(QStringLiteral("webChannelInitialisay")).toBool(); }));
    p.afficheur->EvalueJavaScript(QStringLiteral("window.channel.objects.Essai.Recois('bonjour')"));
    ASSERT_TRUE(AttendsQueAfficheur([&] { return objet.recu == QLatin1String("bonjour"); }));

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile svg(QDir(dossier.path()).filePath(QStringLiteral("carre.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'/>");
    svg.close();
    // With the folder allowed, a refusal further down comes from the page that asks and not from
    // the folder. The last check of this test proves the same image loads for a local page.
    p.afficheur->AutoriseDossierContenu(dossier.path());
    QString const image = QStringLiteral("brenmarapp:") + QDir(dossier.path()).filePath(QStringLiteral("carre.svg"));

    serveurs_test::ServeurHttpTest serveur;
    serveurs_test::Reponse r;
    r.corps = "<html><body><p>distant</p><img id='i' src='" + image.toUtf8() + "'></body></html>";
    r.entetes.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    serveur.Scripte("/page", r);
    p.afficheur->PrendsUrl(QUrl(serveur.Url(QStringLiteral("/page"))));
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.afficheur->JavascriptEstAccessible(); }));
    EXPECT_EQ(p.Evalue(QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
    EXPECT_EQ(p.Evalue(QStringLiteral("typeof window.channel")).toString(), QStringLiteral("undefined"));
    // Nor does it reach the program's files, by a request or by a navigation.
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.Evalue(QStringLiteral("document.getElementById('i').complete")).toBool(); }));
    // An image is "complete" after a failure too; the width tells the cases apart: 0 when refused,
    // 30 when the SVG was read.
    EXPECT_EQ(p.Evalue(QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 0);
    p.afficheur->EvalueJavaScript(QStringLiteral("location.href = '%1'").arg(image));
    // A refused navigation gives nothing to wait for, so the page gets time to move before its
    // address is compared.
    QTest::qWait(500);
    EXPECT_EQ(p.afficheur->DonneUrlPageCourante(), QUrl(serveur.Url(QStringLiteral("/page"))));
    // The same image in a page of the program comes through the handler.
    QString html = QStringLiteral("<img id='i' src='%1'><p>").arg(image);
    ASSERT_TRUE(p.Charge(html));
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.Evalue(QStringLiteral("document.getElementById('i').complete")).toBool(); }));
    EXPECT_EQ(p.Evalue(QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 30);
}

// Giving the text already shown must leave the page accessible. If it were marked as loading, no
// load would follow to end that state, and later scripts would stay queued; the script at the end
// checks that they still run.
TEST(Afficheur, TexteDejaAfficheNeMarquePasDeChargement)
{
    AfficheurPret p;
    p.afficheur->PrendsTexte(UniChaine(u"du texte"));
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.afficheur->JavascriptEstAccessible(); }));
    p.afficheur->PrendsTexte(UniChaine(u"du texte"));
    EXPECT_TRUE(p.afficheur->JavascriptEstAccessible());
    EXPECT_FALSE(p.afficheur->ChargementEnCours());
    bool fini = false;
    p.afficheur->EvalueJavaScript(QStringLiteral("document.body.innerText"), [&](QVariant const &) { fini = true; });
    EXPECT_TRUE(AttendsQueAfficheur([&] { return fini; }));
}

TEST(Afficheur, LesDeuxRoutesAuSeuil)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    AfficheurPret p;
    p.afficheur->PrendsCheminContenu(UniChaine(dossier.path()));
    QString const debut = QStringLiteral("<p>");
    // Builds a text of an exact measure: for 10 it appends 3 "a", since 7 + 3 = 10. The text is
    // then 6 characters long, so measure and length differ by 4.
    auto texte = [&](int64_t mesure) {
        // "<p>" measures 7 (two escaped bytes); each "a" measures 1.
        return debut + QString(static_cast<qsizetype>(mesure - 7), u'a');
    };
    QString const auSeuil = texte(OutilsAfficheurHtml::kSeuilRouteInterpreteur);
    ASSERT_EQ(OutilsAfficheurHtml::MesureEchappement(auSeuil, true), OutilsAfficheurHtml::kSeuilRouteInterpreteur);
    ASSERT_TRUE(p.Charge(auSeuil));
    // The threshold itself still takes the direct route; one more unit moves the text to the
    // handler.
    EXPECT_FALSE(OutilsAfficheurHtml::SchemeEgal(p.afficheur->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
    QString const auDessus = texte(OutilsAfficheurHtml::kSeuilRouteInterpreteur + 1);
    ASSERT_TRUE(p.Charge(auDessus));
    EXPECT_TRUE(OutilsAfficheurHtml::SchemeEgal(p.afficheur->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
    // Served once, with its byte-order mark not shown as text.
    EXPECT_EQ(p.Evalue(QStringLiteral("document.body.innerText.length")).toInt(), auDessus.size() - 3);
    EXPECT_FALSE(p.afficheur->DonneInterpreteurUrl()->AContenu(0));
    // Without a base the large text goes the direct route.
    p.afficheur->PrendsCheminContenu(UniChaine());
    // The added "b" makes the text differ from the one on display, so that a load does take place,
    // and keeps it above the threshold.
    ASSERT_TRUE(p.Charge(auDessus + u'b'));
    EXPECT_FALSE(OutilsAfficheurHtml::SchemeEgal(p.afficheur->DonneUrlPageCourante().scheme(), u"BrenmarApp"));
}

// Settings made on the viewer must outlive its web view: PeutCacher drops the view, DoitAfficher
// makes another, and the settings and content are put back on it.
TEST(Afficheur, EtatRetabliApresPeutCacher)
{
    AfficheurPret p;
    p.afficheur->MetsAttributSurWebView(Qt::WA_NoSystemBackground, true);
    p.afficheur->MetsTailleMinimale(QSize(120, 80));
    p.afficheur->PrendsLargeurFixe(350);
    p.afficheur->MetsCouleurArrierePlan(QColor(10, 20, 30));
    p.afficheur->Zoom(1.5);
    ASSERT_TRUE(p.Charge(QStringLiteral("<p id='x'>retour</p>")));
    p.afficheur->PeutCacher();
    EXPECT_EQ(p.afficheur->PreteWebView(), nullptr);
    EXPECT_FALSE(p.afficheur->JavascriptEstAccessible());
    p.afficheur->DoitAfficher();
    auto *vue = qobject_cast<QWebEngineView *>(p.afficheur->PreteWebView());
    ASSERT_NE(vue, nullptr);
    EXPECT_TRUE(vue->testAttribute(Qt::WA_NoSystemBackground));
    // The minimum stays 120 wide although a fixed width of 350 was asked for: that width shows up
    // as the maximum only.
    EXPECT_EQ(vue->minimumSize(), QSize(120, 80));
    EXPECT_EQ(vue->maximumWidth(), 350);
    EXPECT_EQ(vue->page()->backgroundColor(), QColor(10, 20, 30));
    EXPECT_DOUBLE_EQ(vue->zoomFactor(), 1.5);
    EXPECT_TRUE(p.afficheur->EstCeWebView(vue));
    vue->show();
    // No content is given again here; the new view loads what the viewer remembered.
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.afficheur->JavascriptEstAccessible(); }));
    EXPECT_EQ(p.Evalue(QStringLiteral("document.getElementById('x').textContent")).toString(), QStringLiteral("retour"));
    // An invalid colour gives the page its earlier colour back; the record keeps the last valid one.
    p.afficheur->MetsCouleurArrierePlan(QColor());
    EXPECT_EQ(p.afficheur->DonneEtat().maCouleurFond, QColor(10, 20, 30));
}

TEST(Afficheur, DonneHtmlSansVueEtApresDestruction)
{
    int appels = 0;
    // Starts as a text no answer would give, so that an empty answer can be told from no answer.
    QString recu = QStringLiteral("?");
    {
        DAfficheurHtmlQWebKitGenerique a(nullptr, QWebEngineScript::MainWorld);
        a.DonneHtml([&](QString const &h) {
            ++appels;
            recu = h;
        });
        ASSERT_TRUE(AttendsQueAfficheur([&] { return appels == 1; }));
        EXPECT_TRUE(recu.isEmpty());
    }
    {
        DAfficheurHtmlQWebKitGenerique a(nullptr, QWebEngineScript::MainWorld);
        // The viewer is destroyed before events run again, and the pending callback must then be
        // dropped: the count stays at 1. Callers may therefore not count on a callback once the
        // viewer is gone.
        a.DonneTexteBrut([&](QString const &) { ++appels; });
    }
    QTest::qWait(100);
    EXPECT_EQ(appels, 1);
    AfficheurPret p;
    ASSERT_TRUE(p.Charge(QStringLiteral("<p>corps</p>")));
    p.afficheur->DonneTexteBrut([&](QString const &t) { recu = t; });
    EXPECT_TRUE(AttendsQueAfficheur([&] { return recu.contains(QLatin1String("corps")); }));
}

TEST(Afficheur, ImagesDuDossierParLInterpreteur)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile svg(QDir(dossier.path()).filePath(QStringLiteral("carre.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'><rect width='30' height='20'/></svg>");
    svg.close();
    AfficheurPret p;
    p.afficheur->PrendsCheminContenu(UniChaine(dossier.path()));
    // Large enough for the handler's route, so the image resolves under "BrenmarApp".
    QString html = QStringLiteral("<img id='i' src='carre.svg'><img id='j' src='../carre.svg'><p>");
    // The "a" characters alone reach the threshold, so with the markup the text is above it.
    html += QString(OutilsAfficheurHtml::kSeuilRouteInterpreteur, u'a');
    ASSERT_TRUE(p.Charge(html));
    ASSERT_TRUE(AttendsQueAfficheur([&] { return p.Evalue(QStringLiteral("document.getElementById('i').complete")).toBool(); }));
    EXPECT_EQ(p.Evalue(QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 30);
    // The path that climbs out of the content folder yields no image.
    EXPECT_EQ(p.Evalue(QStringLiteral("document.getElementById('j').naturalWidth")).toInt(), 0);
}

#include "AfficheurTest.moc"
