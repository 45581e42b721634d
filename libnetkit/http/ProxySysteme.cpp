#include "libnetkit/http/ProxySysteme.h"

#include <mutex>

#include <QUrl>

namespace ProxySysteme {

namespace {

// Where the optional "user[:password]@" part would end and the host begin, when it
// matches at p. The user name is the longest run of [^:@] (a shorter one can never
// be followed by ':' or '@'); with a ':' after it, the password runs to the first
// '@' and holds at least one character; the host after '@' must start with a
// character other than ':', or the whole optional part gives way.
struct Identifiants {
    std::size_t finUtilisateur = 0;
    std::size_t debutMotDePasse = 0;
    std::size_t finMotDePasse = 0;
    std::size_t debutHote = 0;
    bool avecMotDePasse = false;
};

std::optional<Identifiants> LisIdentifiants(std::u16string_view t, std::size_t p)
{
    std::size_t q = p;
    while (q < t.size() && t[q] != u':' && t[q] != u'@')
        ++q;
    if (q == p || q == t.size())
        return std::nullopt;
    Identifiants r;
    r.finUtilisateur = q;
    std::size_t arobase = q;
    if (t[q] == u':') {
        arobase = t.find(u'@', q + 1);
        if (arobase == std::u16string_view::npos || arobase == q + 1)
            return std::nullopt;
        r.avecMotDePasse = true;
        r.debutMotDePasse = q + 1;
        r.finMotDePasse = arobase;
    }
    if (arobase + 1 >= t.size() || t[arobase + 1] == u':')
        return std::nullopt;
    r.debutHote = arobase + 1;
    return r;
}

// The host and port from h (t[h] is not ':').
void LisHotePort(std::u16string_view t, std::size_t h, ProxyLu &r)
{
    std::size_t fin = h;
    while (fin < t.size() && t[fin] != u':')
        ++fin;
    r.hote.assign(t.substr(h, fin - h));
    if (fin + 1 < t.size() && t[fin + 1] >= u'0' && t[fin + 1] <= u'9') {
        uint32_t port = 0;
        bool deborde = false;
        for (std::size_t i = fin + 1; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            port = port * 10 + uint32_t(t[i] - u'0');
            if (port > 0xFFFF) {
                deborde = true;
                port = 0x10000;
            }
        }
        r.port = deborde ? 0 : static_cast<uint16_t>(port);
    }
}

std::optional<ProxyLu> LisDepuis(std::u16string_view t, std::size_t p)
{
    if (p >= t.size())
        return std::nullopt;
    ProxyLu r;
    if (auto const id = LisIdentifiants(t, p)) {
        r.utilisateur.assign(t.substr(p, id->finUtilisateur - p));
        if (id->avecMotDePasse)
            r.motDePasse.assign(t.substr(id->debutMotDePasse, id->finMotDePasse - id->debutMotDePasse));
        LisHotePort(t, id->debutHote, r);
        return r;
    }
    if (t[p] == u':')
        return std::nullopt;
    LisHotePort(t, p, r);
    return r;
}

std::mutex &VerrouLecteur()
{
    static std::mutex verrou;
    return verrou;
}

LecteurVariable &Lecteur()
{
    static LecteurVariable lecteur;
    return lecteur;
}

} // namespace

std::optional<ProxyLu> LisTexteProxy(std::u16string_view texte)
{
    texte = texte.substr(0, kLongueurMax);
    // A match starts at the first character that is not a colon: from there the
    // host alone always matches.
    std::size_t const i = texte.find_first_not_of(u':');
    if (i == std::u16string_view::npos)
        return std::nullopt;
    constexpr std::u16string_view kSchema = u"http://";
    if (texte.substr(i, kSchema.size()) == kSchema)
        if (auto r = LisDepuis(texte, i + kSchema.size()))
            return r;
    return LisDepuis(texte, i);
}

void MetsLecteurVariable(LecteurVariable lecteur)
{
    std::lock_guard l(VerrouLecteur());
    Lecteur() = std::move(lecteur);
}

std::optional<QByteArray> LisVariable(char const *nom)
{
    {
        std::lock_guard l(VerrouLecteur());
        if (Lecteur())
            return Lecteur()(nom);
    }
    if (!qEnvironmentVariableIsSet(nom))
        return std::nullopt;
    return qgetenv(nom);
}

std::u16string TexteProxyEnvironnement()
{
    for (char const *nom : {"http_proxy", "HTTP_PROXY"}) {
        std::optional<QByteArray> const valeur = LisVariable(nom);
        if (valeur && !valeur->isEmpty())
            return QString::fromUtf8(valeur->left(qsizetype(kLongueurMax) * 4)).toStdU16String();
    }
    return {};
}

QString UrlPourJournal(QUrl const &url)
{
    return url.toString(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString UrlPourJournal(QString const &texte) { return UrlPourJournal(QUrl(texte, QUrl::TolerantMode)); }

} // namespace ProxySysteme
