// The system proxy's text and the URLs of the HTTP client's journal: the fuzzer's
// bytes cut in two at the first 0x01, the first part as the environment's proxy
// variable (UTF-8), the second as a URL text. The proxy reader is checked against
// the shape of its expression and, on short ASCII texts, against std::regex itself;
// the journal's URL never shows a password that the URL carried.

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <regex>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ProxySysteme.h"

namespace {

void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void VerifieProxy(std::u16string const &texte)
{
    auto const lu = ProxySysteme::LisTexteProxy(texte);
    std::u16string const vu = texte.substr(0, ProxySysteme::kLongueurMax);
    Verifie(lu.has_value() == (vu.find_first_not_of(u':') != std::u16string::npos));
    if (!lu)
        return;
    Verifie(!lu->hote.empty() && lu->hote.find(u':') == std::u16string::npos);
    Verifie(lu->utilisateur.find_first_of(u":@") == std::u16string::npos);
    Verifie(lu->motDePasse.find(u'@') == std::u16string::npos);
    Verifie(lu->hote.size() <= vu.size());

    bool ascii = vu.size() <= 64;
    for (char16_t c : vu)
        ascii = ascii && c > 0 && c < 0x80;
    if (!ascii)
        return;
    static std::regex const motif("(http://)?(([^:@]+)(:([^@]+))?@)?([^:]+)(:([0-9]+))?");
    std::string const s(vu.begin(), vu.end());
    std::smatch m;
    Verifie(std::regex_search(s, m, motif));
    Verifie(std::u16string(m[6].first, m[6].second) == lu->hote);
    Verifie(std::u16string(m[3].first, m[3].second) == lu->utilisateur);
    Verifie(std::u16string(m[5].first, m[5].second) == lu->motDePasse);
    // The port's digits as a number, 0 beyond 16 bits.
    unsigned long port = 0;
    for (char c : m[8].str())
        port = std::min(port * 10 + unsigned(c - '0'), 0x10000ul);
    Verifie(lu->port == (port > 0xFFFF ? 0 : port));
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "jean:secret@mandataire.test:3128\x01https://jean:secret@exemple.test:8443/a?jeton=1#f",
        "http://mandataire.test:8080/\x01http://exemple.test/chemin",
        "http=m1.test:80;https=m2.test:443\x01" "ftp://u:p@[::1]:21/x",
        "::m.test:99999999\x01http://[::1",
        "j\xc3\xa9r\xc3\xb4me@h\xc3\xb4te\x01http://%zz:%41@h%C3%B4te/%2e%2e?%#",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    auto const [proxy, url] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    QByteArray const variable(proxy.data(), qsizetype(proxy.size()));
    VerifieProxy(QString::fromUtf8(variable).toStdU16String());

    ProxySysteme::MetsLecteurVariable([&variable](char const *nom) -> std::optional<QByteArray> {
        if (std::string_view(nom) == "http_proxy")
            return variable;
        return std::nullopt;
    });
    QNetworkProxy const p = ConnexionInternetQt::DonneProxySelonAPISysteme();
    Verifie(p.type() == QNetworkProxy::NoProxy || !p.hostName().isEmpty());
    ProxySysteme::MetsLecteurVariable({});

    QString const texte = QString::fromUtf8(url.data(), qsizetype(url.size()));
    QUrl const u(texte, QUrl::TolerantMode);
    QString const journal = ProxySysteme::UrlPourJournal(texte);
    QString const motDePasse = u.password(QUrl::FullyDecoded);
    // A password that appears only once in the text, in its password field.
    if (motDePasse.size() >= 8 && texte.count(motDePasse) == 1 && !texte.contains(QLatin1Char('%')))
        Verifie(!journal.contains(motDePasse));
    return 0;
}
