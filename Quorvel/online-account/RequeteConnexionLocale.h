#pragma once

// The local sign-in callback server's reading of what a browser sends it, with
// no socket: one HTTP/1.0 or HTTP/1.1 request per connection, its head (at most
// 8,192 bytes, every line ended by CRLF) and its body (at most 1,048,576 bytes,
// its length given by Content-Length). Anything else (bare LF, HTTP/0.9 or
// HTTP/2, TLS, a chunked body, a length that is not a number) is refused, so
// that the connection is closed without an answer. Also the two answers the
// server writes and the reading of the sign-in's return in the target.

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

inline constexpr qsizetype kTailleMaxEnteteConnexionLocale = 8192;
inline constexpr qsizetype kTailleMaxCorpsConnexionLocale = 1048576;
// A sign-in code longer than this is not one the account site hands out.
inline constexpr qsizetype kTailleMaxJetonConnexionLocale = 2048;

struct RequeteConnexionLocale {
    QByteArray methode;
    QByteArray cible;
    int versionMineure = 1; // HTTP/1.<versionMineure>
};

struct LectureRequeteConnexionLocale {
    enum eEtat { kIncomplete, kComplete, kInvalide };
    eEtat etat = kIncomplete;
    RequeteConnexionLocale requete;
};

// Reads the bytes received so far on one connection.
LectureRequeteConnexionLocale LisRequeteConnexionLocale(QByteArrayView octets);

// What a request means to a waiting web sign-in: accepted (code 0, the
// decoded code in jeton), or refused with its journal code: 5001 not a GET,
// 5002 no usable "jeton" in the query, 5003 a missing or wrong "etat".
struct RetourConnexionLocale {
    int code = 0;
    QByteArray jeton;
};
RetourConnexionLocale ClasseRequeteConnexionLocale(RequeteConnexionLocale const &requete, QByteArrayView etatAttendu);

// The value of a parameter of the target's query, percent-decoded; none when
// absent or present twice.
std::optional<QByteArray> ParametreRequeteConnexionLocale(QByteArrayView cible, QByteArrayView nom);

// Equal texts, compared in a time that does not depend on where they differ.
bool EgauxEnTempsConstant(QByteArrayView a, QByteArrayView b);

// "HTTP/1.x 302 Found" with only its Location, and "HTTP/1.x 404 Not Found"
// with no header; both without a body.
QByteArray ReponseRedirectionConnexionLocale(int versionMineure, QByteArray const &adresse);
QByteArray ReponseNonTrouveConnexionLocale(int versionMineure);
