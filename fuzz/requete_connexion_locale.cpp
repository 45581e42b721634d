// The local sign-in callback server's reading of a request, from any bytes,
// without a socket.
//
// Properties: the reader never throws or reads out of bounds; a complete
// request has a head of at most 8,192 bytes ending in CRLF CRLF, HTTP/1.0 or
// HTTP/1.1, a target that starts with "/"; bytes added after a complete
// request change nothing; a refused request stays refused with more bytes; a
// code is accepted only with the right etat and only when it is non-empty,
// short and made of the characters a sign-in code uses.

#include <cstdlib>
#include <string>

#include <QByteArray>

#include "Quorvel/online-account/RequeteConnexionLocale.h"
#include "fuzz/GraineFuzz.h"

namespace {

constexpr char kEtat[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";

bool CodeAdmis(QByteArray const &code)
{
    if (code.isEmpty() || code.size() > kTailleMaxJetonConnexionLocale)
        return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              QByteArrayView("-._~+/=").contains(c)))
            return false;
    return true;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {std::string("GET /?jeton=code%2B1%2F%3D&etat=") + kEtat + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
            "GET /favicon.ico HTTP/1.0\r\n\r\n",
            "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcde",
            "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
            "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n",
            "GET /?jeton=a\n\n"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    LectureRequeteConnexionLocale const lecture = LisRequeteConnexionLocale(octets);
    LectureRequeteConnexionLocale const plus = LisRequeteConnexionLocale(octets + "GET / HTTP/1.1\r\n\r\n");
    if (lecture.etat == LectureRequeteConnexionLocale::kInvalide && plus.etat != LectureRequeteConnexionLocale::kInvalide)
        std::abort();
    if (lecture.etat != LectureRequeteConnexionLocale::kComplete)
        return 0;
    RequeteConnexionLocale const &r = lecture.requete;
    qsizetype const fin = octets.indexOf("\r\n\r\n");
    if (fin < 0 || fin + 4 > kTailleMaxEnteteConnexionLocale || (r.versionMineure != 0 && r.versionMineure != 1) ||
        !r.cible.startsWith('/'))
        std::abort();
    if (plus.etat != LectureRequeteConnexionLocale::kComplete || plus.requete.methode != r.methode ||
        plus.requete.cible != r.cible || plus.requete.versionMineure != r.versionMineure)
        std::abort();
    RetourConnexionLocale const retour = ClasseRequeteConnexionLocale(r, kEtat);
    if (retour.code == 0) {
        if (r.methode != "GET" || !CodeAdmis(retour.jeton) ||
            ParametreRequeteConnexionLocale(r.cible, "etat") != QByteArray(kEtat))
            std::abort();
    }
    if (ClasseRequeteConnexionLocale(r, QByteArrayView()).code == 0)
        std::abort(); // without an etat of its own the server accepts nothing
    return 0;
}
