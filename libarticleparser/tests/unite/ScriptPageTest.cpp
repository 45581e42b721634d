// The page functions of the installed page script in QJSEngine, over small
// pages written here as trees of a stub document: the functions the
// encyclopedia runs after loading an article, and the double click.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QJSValue>

#include "EssaisArticleParser.h"

namespace {

// Elements with attributes, children and text; the document keeps its
// listeners and the location each navigation.
constexpr char kStub[] = R"js(
(function (global) {
    function El(tag, attributs, enfants) {
        this.nodeType = 1;
        this.tagName = String(tag).toUpperCase();
        this._a = attributs || {};
        this.childNodes = [];
        this.parentNode = null;
        var self = this;
        (enfants || []).forEach(function (e) { self.appendChild(typeof e === "string" ? new Txt(e) : e); });
    }
    function Txt(t) { this.nodeType = 3; this.data = String(t); this.parentNode = null; }
    Object.defineProperty(Txt.prototype, "textContent", { get: function () { return this.data; } });
    El.prototype.getAttribute = function (n) { return n in this._a ? this._a[n] : null; };
    El.prototype.setAttribute = function (n, v) { this._a[n] = String(v); };
    Object.defineProperty(El.prototype, "id", {
        get: function () { return this._a.id || ""; }, set: function (v) { this._a.id = String(v); } });
    Object.defineProperty(El.prototype, "className", {
        get: function () { return this._a["class"] || ""; }, set: function (v) { this._a["class"] = String(v); } });
    Object.defineProperty(El.prototype, "textContent", {
        get: function () { return this.childNodes.map(function (c) { return c.textContent; }).join(""); },
        set: function (v) { this.childNodes = []; this.appendChild(new Txt(v)); } });
    Object.defineProperty(El.prototype, "firstChild", { get: function () { return this.childNodes[0] || null; } });
    Object.defineProperty(El.prototype, "nextSibling", { get: function () {
        if (!this.parentNode) return null;
        var f = this.parentNode.childNodes; return f[f.indexOf(this) + 1] || null; } });
    El.prototype._retire = function (e) {
        if (e.parentNode) { var f = e.parentNode.childNodes; f.splice(f.indexOf(e), 1); }
    };
    El.prototype.appendChild = function (e) { this._retire(e); e.parentNode = this; this.childNodes.push(e); return e; };
    El.prototype.insertBefore = function (e, avant) {
        if (!avant) return this.appendChild(e);
        if (avant === e) return e;
        this._retire(e); e.parentNode = this; this.childNodes.splice(this.childNodes.indexOf(avant), 0, e); return e;
    };
    function tous(racine) {
        var r = [];
        (function p(n) { if (n.nodeType === 1) { r.push(n); n.childNodes.forEach(p); } })(racine);
        return r;
    }
    global.monte = function (racine) {
        var ecouteurs = {};
        var navigations = [];
        var doc = {
            nodeType: 9,
            documentElement: racine,
            body: tous(racine).filter(function (e) { return e.tagName === "BODY"; })[0] || null,
            createElement: function (t) { return new El(t); },
            createTextNode: function (t) { return new Txt(t); },
            getElementById: function (id) { return tous(racine).filter(function (e) { return e.id === id; })[0] || null; },
            getElementsByTagName: function (t) {
                return tous(racine).filter(function (e) { return e.tagName === String(t).toUpperCase(); }); },
            getElementsByClassName: function (c) {
                return tous(racine).filter(function (e) { return (" " + e.className + " ").indexOf(" " + c + " ") >= 0; }); },
            addEventListener: function (type, f) { (ecouteurs[type] = ecouteurs[type] || []).push(f); },
            declenche: function (type) { (ecouteurs[type] || []).forEach(function (f) { f({ type: type }); }); },
            navigations: navigations
        };
        var location = {};
        Object.defineProperty(location, "href", { get: function () { return navigations[navigations.length - 1] || ""; },
                                                 set: function (v) { navigations.push(String(v)); } });
        global.document = doc;
        global.location = location;
        global.setTimeout = function (f) { f(); return 0; };
        global.clearTimeout = function () {};
        global.getSelection = function () { return global._selection || null; };
    };
    global.El = El;
})(this);
)js";

QString Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ScriptPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nom[] = "articleparser_tests";
            static char *argv[] = {nom, nullptr};
            static QCoreApplication application(argc, argv);
        }
        moteurPropre = std::make_unique<QJSEngine>();
        ASSERT_FALSE(moteur().evaluate(QString::fromUtf8(kStub)).isError());
    }

    // The page, then the block's scripts in the block's order.
    void Monte(QString const &arbre)
    {
        QJSValue const r = moteur().evaluate(QStringLiteral("monte(") + arbre + u')');
        ASSERT_FALSE(r.isError()) << r.toString().toStdString();
        QString const stage = qEnvironmentVariable("QUORVEL_STAGE_DIR");
        for (QString const &script :
             {stage + QStringLiteral("/Ling/AffichageDictionnaires/coordonnees.js"),
              stage + QStringLiteral("/Ling/AffichageDictionnaires/dicosquorvel_miseAJourSelection.js"),
              stage + QStringLiteral("/Ling/AffichageDictionnaires/dicosquorvel_selectionneSurClic.js"),
              stage + QStringLiteral("/Ling/brenmarWiki.js")}) {
            QString const texte = Lis(script);
            ASSERT_FALSE(texte.isEmpty()) << script.toStdString();
            QJSValue const e = moteur().evaluate(texte, script);
            ASSERT_FALSE(e.isError()) << script.toStdString() << ": " << e.toString().toStdString();
        }
    }

    std::string Evalue(QString const &code)
    {
        QJSValue const r = moteur().evaluate(code);
        EXPECT_FALSE(r.isError()) << code.toStdString() << ": " << r.toString().toStdString();
        return r.toString().toStdString();
    }

    QJSEngine &moteur() { return *moteurPropre; }
    std::unique_ptr<QJSEngine> moteurPropre;
};

QString const kArticle = QStringLiteral(
    "new El('html', {lang: 'fr'}, [new El('body', {}, ["
    "new El('h1', {id: 'firstHeading'}, ['Chat']),"
    "new El('p', {}, [new El('a', {href: 'https://example.org/x'}, ['ext']),"
    "new El('a', {href: '//fr.wikipedia.org/wiki/Chien'}, ['int']),"
    "new El('a', {href: '/wiki/Chien'}, ['rel']),"
    "new El('a', {href: '//example.org/y', 'class': 'a'}, ['ext2'])]),"
    "new El('div', {id: 'mw-indicators', 'class': 'mw-indicators'}, ['ind'])])])");

TEST_F(ScriptPage, FonctionsDePage)
{
    Monte(kArticle);
    EXPECT_EQ(Evalue(QStringLiteral("MarquerLiensExternes()")), "2");
    EXPECT_EQ(Evalue(QStringLiteral("document.getElementsByTagName('a').map(function (a) { return a.className; }).join('|')")),
              "brenmarExterne|||a brenmarExterne");
    EXPECT_EQ(Evalue(QStringLiteral("MarquerLiensExternes(); document.getElementsByTagName('a')[3].className")),
              "a brenmarExterne") << "marked once";

    EXPECT_EQ(Evalue(QStringLiteral("ConstruirePiedDePage()")), "true");
    EXPECT_EQ(Evalue(QStringLiteral("ConstruirePiedDePage()")), "false") << "one footer";
    EXPECT_NE(Evalue(QStringLiteral("document.getElementById('brenmarPiedDePage').textContent")).find("Wikipédia"),
              std::string::npos);

    EXPECT_EQ(Evalue(QStringLiteral("DeplacerBlocMediaWikiIndicators()")), "true");
    EXPECT_EQ(Evalue(QStringLiteral("document.getElementById('firstHeading').nextSibling.id")), "mw-indicators");

    EXPECT_EQ(Evalue(QStringLiteral("AfficherLienTraduction('https://en.wikipedia.org/wiki/Cat', '<b>Cat</b>')")),
              "true");
    EXPECT_EQ(Evalue(QStringLiteral("var l = document.getElementById('brenmarLienTraduction');"
                                    "l.getAttribute('href') + ' ' + l.textContent + ' ' + l.childNodes.length")),
              "https://en.wikipedia.org/wiki/Cat <b>Cat</b> 1")
        << "the text stays text";
    EXPECT_EQ(Evalue(QStringLiteral("AfficherLienTraduction('javascript:alert(1)', 'x')")), "false");
    EXPECT_EQ(Evalue(QStringLiteral("AfficherLienTraduction()")), "false");
}

TEST_F(ScriptPage, PageSansCorps)
{
    Monte(QStringLiteral("new El('html', {}, [])"));
    for (char const *appel : {"MarquerLiensExternes()", "ConstruirePiedDePage()", "DeplacerBlocMediaWikiIndicators()",
                              "AfficherLienTraduction('https://a/b', 't')"})
        Evalue(QString::fromUtf8(appel));
    EXPECT_EQ(Evalue(QStringLiteral("DeplacerBlocMediaWikiIndicators()")), "false");
}

TEST_F(ScriptPage, DoubleClicEnvoieLesCommandes)
{
    Monte(kArticle);
    Evalue(QStringLiteral("document.declenche('dblclick')"));
    std::string const navigations = Evalue(QStringLiteral("document.navigations.join(' ')"));
    EXPECT_NE(navigations.find("qorvetatselection:"), std::string::npos) << navigations;
    EXPECT_NE(navigations.find("qorvdoubleclic:&langue=fr"), std::string::npos) << navigations;
    // Every command the page sends is one the window lets through.
    for (QString const &lien : QString::fromStdString(navigations).split(u' ')) {
        bool permis = false;
        for (char16_t const *schema : kCommandesPagesEncyclopedie)
            permis = permis || lien.startsWith(QString::fromUtf16(schema));
        EXPECT_TRUE(permis) << lien.toStdString();
    }
}

} // namespace
