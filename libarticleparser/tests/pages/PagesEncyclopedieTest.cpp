// Encyclopedia pages written here, through the staged transformer as the
// encyclopedia will call it (the address tests first, then the page, then the
// filter), shown in the real viewer: what the user sees of an article and of
// an image page.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"

#include "libarticleparser/ArticleParser.h"
#include "libnetkit/tests/viewer/VueTestAfficheur.h"

namespace {

// The program's viewer reads a command link from the navigation and keeps
// the page where it is; this one does the same with the encyclopedia pages'
// commands.
class PageEncyclopedieTest : public DPageHtmlQWebKitGenerique {
public:
    using DPageHtmlQWebKitGenerique::DPageHtmlQWebKitGenerique;

protected:
    // A navigation that starts with one of the commands becomes a signal of the viewer, and
    // returning false cancels it, so the document stays loaded. Other addresses get the base
    // class's decision.
    bool acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame) override
    {
        for (char16_t const *commande : kCommandesPagesEncyclopedie) {
            if (url.toString().startsWith(QString::fromUtf16(commande))) {
                emit monAfficheur->SignalUrlChangay(url);
                return false;
            }
        }
        return DPageHtmlQWebKitGenerique::acceptNavigationRequest(url, type, isMainFrame);
    }
};

// Known schemes without an answer: the engine hands their navigations to the
// page, which keeps them.
class RefusCommandes : public QWebEngineUrlSchemeHandler {
public:
    // Keeps no state, so a single instance can serve all the command schemes.
    void requestStarted(QWebEngineUrlRequestJob *requete) override
    {
        requete->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// The viewer asks this factory for its page, which is how the command-aware page gets into an
// otherwise ordinary viewer.
class UsinePagesEncyclopedieTest : public DUsineWebEnginePage {
public:
    using DUsineWebEnginePage::DUsineWebEnginePage;
    DPageHtmlQWebKitGenerique *DonneWebEnginePage(QWebEngineView *vue, QWebEngineProfile *profil) override
    {
        return new PageEncyclopedieTest(monAfficheur, vue, profil);
    }
};

class AfficheurEncyclopedieTest : public DAfficheurHtmlQWebKitGenerique {
public:
    explicit AfficheurEncyclopedieTest(QWidget *parent) : DAfficheurHtmlQWebKitGenerique(parent, nullptr)
    {
        // The class is named because virtual calls made in a constructor do not reach a further
        // derived class; this states which version runs.
        DAfficheurHtmlQWebKitGenerique::Initialise();
        MetsUsinePage(new UsinePagesEncyclopedieTest(this));
    }
};

using soutien_afficheur::Attends;
using soutien_afficheur::VueTest;

// Both language flags are switched on, so French and English addresses pass the address tests
// without an engine or its preferences.
class PagesEncyclopedie : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chargeur.EstDisponible()) << chargeur.DonneErreur().toStdString();
        t = chargeur.Table();
        p = chargeur.Poignee();
        t->MetsLangueFrancaiseActive(p, true);
        t->MetsLangueAnglaiseActive(p, true);
    }

    // What the encyclopedia shows for a downloaded page.
    QString Montre(QString const &adresse, std::string const &page, std::string const &prefixe = {},
                   std::string const &titreArticle = {})
    {
        // The address is needed in two forms: a UniChaine for the address tests and the title, and
        // UTF-8 for the two transforming calls.
        UniChaine const a(adresse);
        std::string const adresse8 = adresse.toStdString();
        char *resultat = nullptr;
        if (t->EstUrlFichier(p, a))
            resultat = t->TransformePageImage(p, page.c_str(), adresse8.c_str(), prefixe.c_str(),
                                              titreArticle.c_str());
        else if (t->EstUrlArticle(p, a))
            resultat = t->InsereBlocEnTete(p, page.c_str(), adresse8.c_str());
        // An address that passes neither test leaves the result null, which counts as a failure
        // here. The caller then gets an empty string.
        EXPECT_NE(resultat, nullptr) << adresse8;
        if (resultat == nullptr)
            return {};
        // The conversion copies the bytes, so the buffer can be released straight after.
        QString const html = QString::fromUtf8(resultat);
        delete[] resultat;
        // The title goes to the filter as plain UTF-8 with underscores for spaces, without percent
        // encoding.
        std::string const titre = QString(t->DonneTitrePourUrl(p, a)).replace(u' ', u'_').toStdString();
        // The filter sees the downloaded page. The pages shown through this helper are all meant
        // to pass it.
        EXPECT_FALSE(t->EstArticleBloque(p, titre.c_str(), page.c_str()));
        return html;
    }

    ChargeurArticleParser chargeur{QString::fromLocal8Bit(qgetenv("QUORVEL_APP_DIR"))};
    ArticleParser const *t = nullptr;
    PoigneeArticleParser *p = nullptr;
};

// The ids serve the checks: "mot" is the word to select and "modifier" the editing link that must
// be hidden. The indicators block and the external link give the page's functions something to
// work on.
std::string const kArticle =
    "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"/><title>Chat</title></head><body>"
    "<h1 id=\"firstHeading\" class=\"firstHeading\">Chat</h1>"
    "<div id=\"mw-indicators\" class=\"mw-indicators\">i</div>"
    "<p id=\"texte\">Le <b id=\"mot\">chat</b> est un <a href=\"https://example.org/\">mammif\xC3\xA8re</a>.</p>"
    "<span class=\"mw-editsection\" id=\"modifier\">modifier</span>"
    "<a href=\"/wiki/Cat%C3%A9gorie:Chat\">Chat</a></body></html>";

// Loads the article in the full viewer rather than in VueTest, because the double click at the end
// needs the command links to come back as signals.
TEST_F(PagesEncyclopedie, ArticleDansLeStyleDuProgramme)
{
    QString const html = Montre(QStringLiteral("https://fr.wikipedia.org/wiki/Chat"), kArticle);
    // The window is on the stack and owns the layout and the viewer, so both go away with it at
    // the end of the test.
    QWidget fenetre;
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto *afficheur = new AfficheurEncyclopedieTest(&fenetre);
    disposition->addWidget(afficheur);
    fenetre.resize(800, 600);
    // Static because a profile does not take ownership of its handlers: a local declared after the
    // window would be destroyed before it, while the profile could still refer to it.
    static RefusCommandes refus;
    for (char16_t const *commande : kCommandesPagesEncyclopedie) {
        // A command ends with the colon, which is not part of a scheme's name: "qorvdoubleclic:"
        // is registered as "qorvdoubleclic".
        QByteArray const schema = QString::fromUtf16(commande).chopped(1).toUtf8();
        // A scheme that already has a handler keeps it.
        if (afficheur->DonneProfil()->urlSchemeHandler(schema) == nullptr)
            afficheur->DonneProfil()->installUrlSchemeHandler(schema, &refus);
    }
    fenetre.show();
    // The handlers are installed before the page is loaded, so the commands are known schemes by
    // the time its scripts run.
    afficheur->PrendsHtml(UniChaine(html), false);
    ASSERT_TRUE(Attends([&] { return afficheur->JavascriptEstAccessible(); }));
    // Scripts answer through a callback; this waits for it and returns the value, so each check
    // can be written as a plain comparison.
    auto evalue = [&](QString const &script) {
        QVariant resultat;
        bool fini = false;
        afficheur->EvalueJavaScript(script, [&](QVariant const &v) {
            resultat = v;
            fini = true;
        });
        Attends([&] { return fini; });
        return resultat;
    };
    EXPECT_TRUE(evalue(QStringLiteral("getComputedStyle(document.body).fontFamily")).toString().contains(
        QStringLiteral("DejaVu Sans")));
    // The text colour of the installed sheet. ComplementsDuServeur uses the same property to see
    // that sheet replaced.
    EXPECT_EQ(evalue(QStringLiteral("getComputedStyle(document.body).color")).toString(),
              QStringLiteral("rgb(29, 29, 31)"));
    EXPECT_EQ(evalue(QStringLiteral("getComputedStyle(document.getElementById('modifier')).display")).toString(),
              QStringLiteral("none"))
        << "the encyclopedia's editing links are hidden";
    // The functions the encyclopedia runs after loading, and the selection's.
    QString const erreurs = evalue(QStringLiteral(
        "(function () { var e = [];"
        " ['MarquerLiensExternes', 'ConstruirePiedDePage', 'DeplacerBlocMediaWikiIndicators',"
        "  'AfficherLienTraduction', 'dicosquorvel_etatSelection', 'coordonneesSelection'].forEach(function (n) {"
        "   if (typeof window[n] !== 'function') e.push(n); });"
        " try { MarquerLiensExternes(); ConstruirePiedDePage(); DeplacerBlocMediaWikiIndicators();"
        "       AfficherLienTraduction('https://en.wikipedia.org/wiki/Cat', 'English'); }"
        " catch (x) { e.push(String(x)); }"
        " return e.join(','); })()")).toString();
    EXPECT_EQ(erreurs, QString());
    // This element and the footer are looked up after the calls above, so they show what those
    // functions added to the document.
    EXPECT_EQ(evalue(QStringLiteral("document.getElementById('brenmarLienTraduction').textContent")).toString(),
              QStringLiteral("English"));
    EXPECT_TRUE(evalue(QStringLiteral("!!document.getElementById('brenmarPiedDePage')")).toBool());

    // A double click on a word: the window gets the selection and the
    // double-click command.
    QSignalSpy liens(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    // A double click on the word (the selection made first, as the mouse
    // makes it).
    afficheur->EvalueJavaScript(QStringLiteral(
        "var r = document.createRange(); r.selectNodeContents(document.getElementById('mot'));"
        "getSelection().removeAllRanges(); getSelection().addRange(r);"
        "document.getElementById('mot').dispatchEvent(new MouseEvent('dblclick', {bubbles: true})); true"));
    // Searches all the signals received so far, since other navigations may come before or between
    // the commands. The first argument of the signal is the address.
    auto recu = [&](QString const &schema) {
        for (auto const &signal : liens)
            if (signal.at(0).toUrl().toString().startsWith(schema))
                return true;
        return false;
    };
    // The command travels from the page's script to the program asynchronously, so it is waited
    // for, up to 20000 ms.
    EXPECT_TRUE(Attends([&] { return recu(QStringLiteral("qorvdoubleclic:")); }, 20000));
    // Checked without another wait: the selection must have been sent by the time the double click
    // arrives.
    EXPECT_TRUE(recu(QStringLiteral("qorvetatselection:")));
    // Each selection command received must carry "chat", the whole text of the element "mot", and
    // not just the first one.
    for (auto const &signal : liens) {
        if (signal.at(0).toUrl().toString().startsWith(QStringLiteral("qorvetatselection:"))) {
            EXPECT_TRUE(signal.at(0).toUrl().toString().contains(QStringLiteral("selection=chat")))
                << signal.at(0).toUrl().toString().toStdString();
        }
    }
}

// The English edition's article takes the same look.
TEST_F(PagesEncyclopedie, ArticleAnglais)
{
    // Has no language switch, indicators or category, only a heading, a paragraph and an editing
    // link: enough to see the sheet and the scripts applied.
    std::string const page =
        "<!DOCTYPE html><html lang=\"en\"><head><title>Cat</title></head><body>"
        "<h1 id=\"firstHeading\" class=\"firstHeading\">Cat</h1><p>The cat.</p>"
        "<span class=\"mw-editsection\" id=\"modifier\">edit</span></body></html>";
    QString const html = Montre(QStringLiteral("https://en.wikipedia.org/wiki/Cat"), page);
    // No command has to come back here, so the simpler view is enough.
    VueTest vue;
    ASSERT_TRUE(vue.Charge(html));
    EXPECT_TRUE(vue.Evalue(QStringLiteral("getComputedStyle(document.body).fontFamily")).toString().contains(
        QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(vue.Evalue(QStringLiteral("getComputedStyle(document.body).color")).toString(),
              QStringLiteral("rgb(29, 29, 31)"));
    EXPECT_EQ(vue.Evalue(QStringLiteral("getComputedStyle(document.getElementById('modifier')).display")).toString(),
              QStringLiteral("none"));
    // typeof gives "undefined" for a missing name instead of throwing, so the joined text is
    // "functionfunction" only when both exist.
    EXPECT_EQ(vue.Evalue(QStringLiteral("typeof MarquerLiensExternes + typeof dicosquorvel_etatSelection")).toString(),
              QStringLiteral("functionfunction"));
}

// The date has an accent and a time, the dimensions are followed by a size in brackets, and the
// author is a link. The alternative text thus shows whether tags were removed and whether the
// cells were told apart.
std::string PageFichier(std::string const &image)
{
    return "<html><head></head><body><table><tr class=\"filehistory-selected\"><td>actuel</td><td><a href=\"" + image +
           "\">12 mai 2021 \xC3\xA0 10:00</a></td><td></td><td>1 024 \xC3\x97 768 (1 Mio)</td>"
           "<td><a href=\"/wiki/User:Jean\">Jean Dupont</a></td></tr></table></body></html>";
}

// Follows each picture from its history row to the attributes in the loaded page. The SVG and TIFF
// rows must point to a PNG thumbnail, and the JPEG row must keep its address unchanged.
TEST_F(PagesEncyclopedie, PagesImage)
{
    std::string const media = "https://upload.wikimedia.org/wikipedia/commons/a/ab/";
    struct {
        char const *adresse;
        char const *prefixe;
        // The address written into the history row; src is what the page must make of it. "1 024"
        // is read as 1024, which gives the "1023px-" of the thumbnails.
        std::string image;
        char const *src;
        char const *titre;
    } const lignes[] = {
        {"https://fr.wikipedia.org/wiki/Fichier:Carte.svg", "https://fr.wikipedia.org/wiki/Fichier:",
         media + "Carte.svg", "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/Carte.svg/1023px-Carte.svg.png",
         "Image de l\u2019article Chat"},
        {"https://en.wikipedia.org/wiki/File:Scan.tif", "https://en.wikipedia.org/wiki/File:", media + "Scan.tif",
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/Scan.tif/1023px-Scan.tif.png",
         "Image from article Chat"},
        {"https://fr.wikipedia.org/wiki/Fichier:Chat.jpg", "https://fr.wikipedia.org/wiki/Fichier:",
         media + "Chat.jpg", "https://upload.wikimedia.org/wikipedia/commons/a/ab/Chat.jpg",
         "Image de l\u2019article Chat"},
    };
    for (auto const &l : lignes) {
        QString const html = Montre(QString::fromUtf8(l.adresse), PageFichier(l.image), l.prefixe, "Chat");
        VueTest vue;
        ASSERT_TRUE(vue.Charge(html)) << l.adresse;
        // The loading image stands outside #contenu, so exactly one picture is expected inside it.
        EXPECT_EQ(vue.Evalue(QStringLiteral("document.querySelectorAll('#contenu img').length")).toInt(), 1);
        // getAttribute returns the value as written in the page, where the src property would
        // return the resolved address.
        EXPECT_EQ(vue.Evalue(QStringLiteral("document.getElementById('imageWiki').getAttribute('src')")).toString(),
                  QString::fromUtf8(l.src))
            << l.adresse;
        // The author's link has left only its text, and the accents come through both the UTF-8
        // input and the references of the page.
        EXPECT_EQ(vue.Evalue(QStringLiteral("document.getElementById('imageWiki').alt")).toString(),
                  QString::fromUtf8("Envoy\u00E9 par Jean Dupont le 12 mai 2021 \u00E0 10:00"));
        // textContent joins the label and the bold title, so this also checks the space between
        // them.
        EXPECT_EQ(vue.Evalue(QStringLiteral("document.getElementById('firstHeading').textContent")).toString(),
                  QString::fromUtf8(l.titre));
    }
}

// Without a configured server the list still has its four entries, but none of them has an address
// to download from.
TEST_F(PagesEncyclopedie, ComplementsSansServeur)
{
    std::vector<ComplementEnLigne> const liste = t->DonneComplementsEnLigne(p);
    ASSERT_EQ(liste.size(), 4u);
    for (ComplementEnLigne const &c : liste)
        EXPECT_TRUE(c.adresse.EstVide());
}

// With a complements server configured, the list's contents replace the
// installed sheets and page script in the next article, while the image page
// keeps the installed scripts.
TEST_F(PagesEncyclopedie, ComplementsDuServeur)
{
    QTemporaryDir installation;
    // The application folder given below is App/bin, and the configuration is written beside it in
    // App/Config, so both must exist.
    ASSERT_TRUE(QDir(installation.path()).mkpath(QStringLiteral("App/bin")));
    ASSERT_TRUE(QDir(installation.path()).mkpath(QStringLiteral("App/Config")));
    {
        // The inner block closes the file, and so writes it out, before the library reads the
        // configuration.
        QFile serveur(installation.path() + QStringLiteral("/App/Config/serveur.json"));
        ASSERT_TRUE(serveur.open(QIODevice::WriteOnly));
        serveur.write(R"({"Encyclopedie":{"complements":"complements.essai"}})");
    }
    // The application folder is shared by the whole process. It is put back right after the one
    // call that needs the temporary one, before an assertion could leave the test.
    UniChaine const avant = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation.path() + QStringLiteral("/App/bin")));
    std::vector<ComplementEnLigne> liste = t->DonneComplementsEnLigne(p);
    RoutinesGeneralesQt::MetsDossierApplicationCourant(avant);
    ASSERT_EQ(liste.size(), 4u);
    // Plays the part of the download: each entry receives its content here, by reference, and the
    // list is then handed back.
    for (ComplementEnLigne &c : liste) {
        ASSERT_TRUE(c.adresse.CommencePar(UniChaine(u"https://complements.essai/Q11/Wikipedia/")))
            << QString(c.adresse).toStdString();
        // The sheet and the page script get texts that are easy to recognise; the other entries
        // take their installed content, so they should behave as before.
        if (c.adresse.TerminePar(UniChaine(u"brenmarWiki.css")))
            c.contenu = UniChaine(u"body { color: rgb(1, 2, 3); }");
        else if (c.adresse.TerminePar(UniChaine(u"brenmarWiki.js")))
            c.contenu = UniChaine(u"window.complementCharge = true;");
        else
            c.contenu = c.contenuLocal;
    }
    // Must come before the pages are built, as the contents take effect in the next article.
    t->MetsComplementsEnLigne(p, liste);

    VueTest article(nullptr, QSize(800, 600));
    ASSERT_TRUE(article.Charge(Montre(QStringLiteral("https://fr.wikipedia.org/wiki/Chat"), kArticle)));
    EXPECT_EQ(article.Evalue(QStringLiteral("getComputedStyle(document.body).color")).toString(),
              QStringLiteral("rgb(1, 2, 3)"));
    EXPECT_TRUE(article.Evalue(QStringLiteral("window.complementCharge === true")).toBool());
    // The server's script takes the place of the installed one and is not added to it, so a
    // function of the old script is no longer defined.
    EXPECT_EQ(article.Evalue(QStringLiteral("typeof MarquerLiensExternes")).toString(), QStringLiteral("undefined"))
        << "the installed page script is no longer in the article";
    // The selection function is still there, since the two replaced entries do not provide it.
    EXPECT_EQ(article.Evalue(QStringLiteral("typeof dicosquorvel_etatSelection")).toString(),
              QStringLiteral("function"));

    VueTest image;
    ASSERT_TRUE(image.Charge(Montre(QStringLiteral("https://fr.wikipedia.org/wiki/Fichier:Chat.jpg"),
                                    PageFichier("https://upload.wikimedia.org/wikipedia/commons/a/ab/Chat.jpg"),
                                    "https://fr.wikipedia.org/wiki/Fichier:", "Chat")));
    // The same function that has gone from the article must still exist here, although the
    // contents were set before this page was built.
    EXPECT_EQ(image.Evalue(QStringLiteral("typeof MarquerLiensExternes")).toString(), QStringLiteral("function"))
        << "the image page keeps the installed scripts";
}

} // namespace
