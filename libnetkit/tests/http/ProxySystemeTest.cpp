// The system proxy's text, read from the environment through the tests' seam, and
// the URLs of the journal.

#include <algorithm>
#include <map>
#include <random>
#include <regex>

#include <QFile>
#include <QNetworkProxy>
#include <QUrl>

#include <gtest/gtest.h>

#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ProxySysteme.h"
#include "libnetkit/http/ReglagesInternet.h"

namespace {

using ProxySysteme::LisTexteProxy;

// The expression the reader stands for, run by std::regex on short texts.
std::optional<ProxySysteme::ProxyLu> ParRegex(std::string const &texte)
{
    static std::regex const motif("(http://)?(([^:@]+)(:([^@]+))?@)?([^:]+)(:([0-9]+))?");
    std::smatch m;
    if (!std::regex_search(texte, m, motif) || m[6].length() == 0)
        return std::nullopt;
    ProxySysteme::ProxyLu r;
    auto u16 = [](std::string const &s) { return std::u16string(s.begin(), s.end()); };
    r.hote = u16(m[6].str());
    r.utilisateur = u16(m[3].str());
    r.motDePasse = u16(m[5].str());
    if (m[8].length() > 0) {
        unsigned long n = 0;
        for (char c : m[8].str())
            n = std::min(n * 10 + unsigned(c - '0'), 0x10000ul);
        r.port = n > 0xFFFF ? 0 : static_cast<uint16_t>(n);
    }
    return r;
}

std::u16string U(std::string const &s) { return std::u16string(s.begin(), s.end()); }

TEST(ProxySysteme, TextsOfTheSystemSetting)
{
    struct Cas {
        char const *nom;
        char const *texte;
        char const *hote; // null: no proxy
        char const *utilisateur;
        char const *motDePasse;
        uint16_t port;
    } const cas[] = {
        {"complet", "jean:secret@mandataire.test:3128", "mandataire.test", "jean", "secret", 3128},
        {"hotePort", "mandataire.test:8080", "mandataire.test", "", "", 8080},
        {"hoteSeul", "mandataire.test", "mandataire.test", "", "", 0},
        {"schema", "http://mandataire.test:81", "mandataire.test", "", "", 81},
        {"schemaEtIdentifiants", "http://jean:pw@mandataire.test:82/", "mandataire.test", "jean", "pw", 82},
        {"utilisateurSeul", "jean@mandataire.test", "mandataire.test", "jean", "", 0},
        {"parProtocole", "http=m1.test:80;https=m2.test:443", "http=m1.test", "", "", 80},
        {"portTropGrand", "mandataire.test:65536", "mandataire.test", "", "", 0},
        {"portMax", "mandataire.test:65535", "mandataire.test", "", "", 65535},
        {"portZerosEnTete", "mandataire.test:0000000000000000000000443", "mandataire.test", "", "", 443},
        {"portTresLong", "mandataire.test:99999999999999999999999", "mandataire.test", "", "", 0},
        {"portNonNumerique", "mandataire.test:abc", "mandataire.test", "", "", 0},
        {"deuxPointsEnTete", "::mandataire.test:90", "mandataire.test", "", "", 90},
        {"motDePasseVide", "jean:@mandataire.test", "jean", "", "", 0},
        {"arobaseFinale", "jean@", "jean@", "", "", 0},
        {"schemaSeul", "http://", "http", "", "", 0},
        {"vide", "", nullptr, "", "", 0},
        {"queDesDeuxPoints", ":::", nullptr, "", "", 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const lu = LisTexteProxy(U(c.texte));
        auto const attendu = ParRegex(c.texte);
        ASSERT_EQ(lu.has_value(), c.hote != nullptr);
        ASSERT_EQ(attendu.has_value(), c.hote != nullptr);
        if (!lu)
            continue;
        EXPECT_EQ(lu->hote, U(c.hote));
        EXPECT_EQ(lu->utilisateur, U(c.utilisateur));
        EXPECT_EQ(lu->motDePasse, U(c.motDePasse));
        EXPECT_EQ(lu->port, c.port);
        EXPECT_EQ(attendu->hote, lu->hote);
        EXPECT_EQ(attendu->port, lu->port);
    }
}

TEST(ProxySysteme, AgreesWithTheExpressionOnRandomTexts)
{
    std::mt19937 alea(88);
    char const alphabet[] = "http:/@a019;=.";
    for (int essai = 0; essai < 20000; ++essai) {
        std::string texte;
        if (alea() % 3 == 0)
            texte = "http://";
        int const n = int(alea() % 14);
        for (int i = 0; i < n; ++i)
            texte += alphabet[alea() % (sizeof(alphabet) - 1)];
        SCOPED_TRACE(texte);
        auto const lu = LisTexteProxy(U(texte));
        auto const attendu = ParRegex(texte);
        ASSERT_EQ(lu.has_value(), attendu.has_value());
        if (!lu)
            continue;
        ASSERT_EQ(lu->hote, attendu->hote);
        ASSERT_EQ(lu->utilisateur, attendu->utilisateur);
        ASSERT_EQ(lu->motDePasse, attendu->motDePasse);
        ASSERT_EQ(lu->port, attendu->port);
    }
}

TEST(ProxySysteme, LongTextsAreCutAndNeverExhaustTheStack)
{
    // A text std::regex would recurse through character by character.
    std::u16string const long_(4'000'000, u'a');
    auto lu = LisTexteProxy(long_ + u":8080");
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->hote.size(), ProxySysteme::kLongueurMax);
    EXPECT_EQ(lu->port, 0);
    lu = LisTexteProxy(u"m.test:81" + std::u16string(100000, u';'));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->port, 81);
    EXPECT_FALSE(LisTexteProxy(std::u16string(1'000'000, u':')));
}

class Environnement : public ::testing::Test {
protected:
    void TearDown() override { ProxySysteme::MetsLecteurVariable({}); }
    void Mets(std::map<std::string, QByteArray> variables)
    {
        ProxySysteme::MetsLecteurVariable([variables](char const *nom) -> std::optional<QByteArray> {
            auto const it = variables.find(nom);
            if (it == variables.end())
                return std::nullopt;
            return it->second;
        });
    }
};

TEST_F(Environnement, TheSystemProxyComesFromTheEnvironment)
{
    struct Cas {
        char const *nom;
        std::map<std::string, QByteArray> variables;
        QNetworkProxy::ProxyType type;
        char const *hote;
        char const *utilisateur;
        char const *motDePasse;
        quint16 port;
    } const cas[] = {
        {"aucune", {}, QNetworkProxy::NoProxy, "", "", "", 0},
        {"minuscule", {{"http_proxy", "http://jean:pw@m.test:3128/"}}, QNetworkProxy::HttpProxy, "m.test", "jean",
         "pw", 3128},
        {"majuscule", {{"HTTP_PROXY", "m2.test:81"}}, QNetworkProxy::HttpProxy, "m2.test", "", "", 81},
        {"minusculeDAbord", {{"http_proxy", "a.test:1"}, {"HTTP_PROXY", "b.test:2"}}, QNetworkProxy::HttpProxy,
         "a.test", "", "", 1},
        // Set but empty is off, as "ProxyEnable" 0 was.
        {"videEstEteint", {{"http_proxy", ""}}, QNetworkProxy::NoProxy, "", "", "", 0},
        {"videPuisMajuscule", {{"http_proxy", ""}, {"HTTP_PROXY", "b.test:2"}}, QNetworkProxy::HttpProxy, "b.test",
         "", "", 2},
        {"queDesDeuxPoints", {{"http_proxy", "::"}}, QNetworkProxy::NoProxy, "", "", "", 0},
        {"utf8", {{"http_proxy", "j\xc3\xa9r\xc3\xb4me:pw@m.test:8"}}, QNetworkProxy::HttpProxy, "m.test",
         "j\xc3\xa9r\xc3\xb4me", "pw", 8},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mets(c.variables);
        QNetworkProxy const p = ConnexionInternetQt::DonneProxySelonAPISysteme();
        EXPECT_EQ(p.type(), c.type);
        EXPECT_EQ(p.hostName(), QString::fromUtf8(c.hote));
        EXPECT_EQ(p.user(), QString::fromUtf8(c.utilisateur));
        EXPECT_EQ(p.password(), QString::fromUtf8(c.motDePasse));
        EXPECT_EQ(p.port(), c.port);
    }
}

TEST(ProxySysteme, JournalUrlsLoseTheirSecrets)
{
    struct Cas {
        char const *url;
        char const *attendu;
    } const cas[] = {
        {"https://jean:secret@exemple.test:8443/a/b?jeton=123#haut", "https://jean@exemple.test:8443/a/b"},
        {"http://exemple.test/", "http://exemple.test/"},
        {"pas une url", "pas une url"},
        {"", ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.url);
        QString const t = ProxySysteme::UrlPourJournal(QString::fromUtf8(c.url));
        EXPECT_EQ(t, QString::fromUtf8(c.attendu));
        EXPECT_FALSE(t.contains(QStringLiteral("secret")));
        EXPECT_FALSE(t.contains(QStringLiteral("123")));
    }
}

} // namespace

namespace {

// The automatic detection asks Qt's system configuration, which reads the
// environment here, for the maker's site (a setting).
TEST(ProxyAutomatique, TheSystemConfigurationForTheSite)
{
    QByteArray const avant = qgetenv("http_proxy");
    QByteArray const avantNo = qgetenv("no_proxy");
    struct Cas {
        char const *nom;
        char const *http_proxy; // null: unset
        char const *no_proxy;
        char16_t const *site;
        QNetworkProxy::ProxyType type;
        char const *hote;
        quint16 port;
    } const cas[] = {
        {"aucun", nullptr, nullptr, u"http://www.brenmar.com/", QNetworkProxy::NoProxy, "", 0},
        {"environnement", "http://127.0.0.1:3128", nullptr, u"http://www.brenmar.com/", QNetworkProxy::HttpProxy,
         "127.0.0.1", 3128},
        {"siteExclu", "http://127.0.0.1:3128", "www.brenmar.test", u"http://www.brenmar.test/", QNetworkProxy::NoProxy,
         "", 0},
        {"siteNonExclu", "http://127.0.0.1:3128", "www.brenmar.test", u"http://www.brenmar.com/",
         QNetworkProxy::HttpProxy, "127.0.0.1", 3128},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.http_proxy)
            qputenv("http_proxy", c.http_proxy);
        else
            qunsetenv("http_proxy");
        if (c.no_proxy)
            qputenv("no_proxy", c.no_proxy);
        else
            qunsetenv("no_proxy");
        ReglagesInternet::MetsUrlSiteProxyAutomatique(c.site);
        QNetworkProxy const p = ConnexionInternetQt::ConfigProxyAutomatique();
        EXPECT_EQ(p.type(), c.type);
        EXPECT_EQ(p.hostName(), QString::fromUtf8(c.hote));
        EXPECT_EQ(p.port(), c.port);
    }
    ReglagesInternet::Retablis();
    for (auto const &[nom, valeur] : {std::pair{"http_proxy", avant}, std::pair{"no_proxy", avantNo}}) {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    }
}

TEST(StyleGeneralWeb, TheSheetOfTheWebKit)
{
    QFile f(QStringLiteral(":/Style/StyleGeneralWeb.qss"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString const texte = QString::fromUtf8(f.readAll());
    QString const compact = QString(texte).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    EXPECT_TRUE(compact.contains(QStringLiteral("DialogueAuthProxy#titre{color:rgb(0,51,153);font-size:16px;}")))
        << texte.toStdString();
}

} // namespace
