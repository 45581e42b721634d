#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "libnetkit/ExportNetkit.h"

class QUrl;

// The pure parts of the HTTP client that read outside text: the system proxy's text
// and the URLs written to the journal.
namespace ProxySysteme {

// What the proxy text names: a host (never empty when found), an optional user
// name and password, and a port (0 when absent or beyond 16 bits).
struct ProxyLu {
    std::u16string hote;
    std::u16string utilisateur;
    std::u16string motDePasse;
    uint16_t port = 0;
};

// Longest proxy text looked at; the rest is ignored.
inline constexpr std::size_t kLongueurMax = 2048;

// The first match, anywhere in the text, of
//   (http://)?(([^:@]+)(:([^@]+))?@)?([^:]+)(:([0-9]+))?
// with the ECMAScript search's choices, computed in one bounded pass (no recursion,
// whatever the text). Nothing when the text holds no character but colons.
LIBNETKIT_EXPORT std::optional<ProxyLu> LisTexteProxy(std::u16string_view texte);

// The environment variable read by the system proxy (http_proxy, then HTTP_PROXY):
// unset and empty are both nothing. Tests replace it.
using LecteurVariable = std::function<std::optional<QByteArray>(char const *nom)>;
LIBNETKIT_TEST_EXPORT void MetsLecteurVariable(LecteurVariable lecteur);
LIBNETKIT_EXPORT std::optional<QByteArray> LisVariable(char const *nom);

// The text of the system proxy: the first of http_proxy and HTTP_PROXY that is set
// and not empty, decoded from UTF-8; empty when neither is.
LIBNETKIT_EXPORT std::u16string TexteProxyEnvironnement();

// A URL as the journal shows it: without password, query or fragment.
LIBNETKIT_EXPORT QString UrlPourJournal(QUrl const &url);
LIBNETKIT_EXPORT QString UrlPourJournal(QString const &texte);

} // namespace ProxySysteme
