/*
 * Reads a browser's HTTP request from raw bytes, checks the code and state carried in its target,
 * and writes the short replies. LisRequeteConnexionLocale keeps nothing between calls: it takes
 * all the bytes received so far and returns the default Lecture{} while some are missing. A
 * complete request goes to ClasseRequeteConnexionLocale, which draws its parameters from the
 * target, and its minor version serves to build the reply.
 */
#include "Quorvel/online-account/RequeteConnexionLocale.h"

#include <QList>
#include <QUrl>

namespace {

using Lecture = LectureRequeteConnexionLocale;

Lecture Invalide() { return Lecture{Lecture::kInvalide, {}}; }

bool EstJeton(char c)
{
    // The characters of an HTTP method token that browsers use.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Only a path beginning with "/" passes, made of the bytes 0x21 to 0x7e: spaces, controls and raw
// non-ASCII bytes must arrive percent-encoded.
bool EstCibleValide(QByteArrayView cible)
{
    if (cible.isEmpty() || cible.front() != '/')
        return false;
    for (char c : cible)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    return true;
}

std::optional<qsizetype> LisLongueur(QByteArrayView valeur)
{
    valeur = valeur.trimmed();
    // Eight digits at most keep n below 100000000, so the sum cannot overflow; a sign or an inner
    // space fails the digit test.
    if (valeur.isEmpty() || valeur.size() > 8)
        return std::nullopt;
    qsizetype n = 0;
    for (char c : valeur) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A code the account site hands out: letters, digits and "-._~+/=".
bool EstCodeAcceptable(QByteArrayView code)
{
    // The code is tested after percent-decoding, so an encoded space or line break is judged as
    // the character it stands for.
    if (code.isEmpty() || code.size() > kTailleMaxJetonConnexionLocale)
        return false;
    for (char c : code) {
        bool const permis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '/' || c == '=';
        if (!permis)
            return false;
    }
    return true;
}

} // namespace

LectureRequeteConnexionLocale LisRequeteConnexionLocale(QByteArrayView octets)
{
    qsizetype const fin = octets.indexOf(QByteArrayView("\r\n\r\n"));
    // Without the end of the header, one byte past the cap is enough to look at, which bounds the
    // work on each call; with it, the scan covers the closing blank line but not the body.
    QByteArrayView const regarde = fin < 0 ? octets.first(std::min(octets.size(), kTailleMaxEnteteConnexionLocale + 1))
                                           : octets.first(fin + 4);
    // A line ended by a bare LF, or a NUL, is not HTTP/1.x as browsers write it.
    for (qsizetype i = 0; i < regarde.size(); ++i) {
        if (regarde[i] == '\0')
            return Invalide();
        if (regarde[i] == '\n' && (i == 0 || regarde[i - 1] != '\r'))
            return Invalide();
    }
    if (fin < 0) {
        if (octets.size() > kTailleMaxEnteteConnexionLocale)
            return Invalide();
        // The request line, once whole, tells early whether this is HTTP/1.x.
        qsizetype const finLigne = octets.indexOf(QByteArrayView("\r\n"));
        // "GET /\r\n" is refused at once, while "GET / HT" has no line end yet and waits for more
        // bytes.
        if (finLigne >= 0 && !octets.first(finLigne).endsWith("HTTP/1.1") &&
            !octets.first(finLigne).endsWith("HTTP/1.0"))
            return Invalide();
        return Lecture{};
    }
    if (fin + 4 > kTailleMaxEnteteConnexionLocale)
        return Invalide();

    QList<QByteArrayView> lignes;
    // The closing blank line is left out, so the loop ends on the last field and always adds at
    // least one line, which makes lignes.front() valid. The pieces are views into octets, not
    // copies.
    QByteArrayView reste = octets.first(fin);
    while (true) {
        qsizetype const i = reste.indexOf(QByteArrayView("\r\n"));
        if (i < 0) {
            lignes.append(reste);
            break;
        }
        lignes.append(reste.first(i));
        reste = reste.sliced(i + 2);
    }

    // "METHOD SP target SP HTTP/1.x"
    QByteArrayView const ligne = lignes.front();
    qsizetype const espace1 = ligne.indexOf(' ');
    qsizetype const espace2 = espace1 < 0 ? -1 : ligne.indexOf(' ', espace1 + 1);
    // Exactly two spaces, the first not leading. "GET  / HTTP/1.1" with a doubled space has them
    // at 3, 4 and 6, and the third one refuses it.
    if (espace1 <= 0 || espace2 < 0 || ligne.indexOf(' ', espace2 + 1) >= 0)
        return Invalide();
    QByteArrayView const methode = ligne.first(espace1);
    QByteArrayView const cible = ligne.sliced(espace1 + 1, espace2 - espace1 - 1);
    QByteArrayView const version = ligne.sliced(espace2 + 1);
    for (char c : methode)
        if (!EstJeton(c))
            return Invalide();
    if (!EstCibleValide(cible))
        return Invalide();
    int versionMineure = 0;
    if (version == QByteArrayView("HTTP/1.1"))
        versionMineure = 1;
    else if (version != QByteArrayView("HTTP/1.0"))
        return Invalide();

    std::optional<qsizetype> longueur;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        QByteArrayView const champ = lignes[i];
        qsizetype const deuxPoints = champ.indexOf(':');
        // A folded line or a field without a name.
        if (deuxPoints <= 0 || champ.front() == ' ' || champ.front() == '\t')
            return Invalide();
        // Field names are compared in lower case because HTTP ignores their case.
        QByteArray const nom = champ.first(deuxPoints).toByteArray().toLower();
        QByteArrayView const valeur = champ.sliced(deuxPoints + 1);
        if (nom == "transfer-encoding")
            return Invalide(); // no chunked body here: nothing the browser's GET needs
        if (nom == "content-length") {
            std::optional<qsizetype> const n = LisLongueur(valeur);
            // A repeated length is accepted if the numbers agree, so "5" and "05" pass together;
            // differing ones leave the end of the body uncertain.
            if (!n || (longueur && *longueur != *n))
                return Invalide();
            longueur = n;
        }
    }
    qsizetype const corps = longueur.value_or(0);
    if (corps > kTailleMaxCorpsConnexionLocale)
        return Invalide();
    // The body is waited for but not kept: with a 100-byte header and a length of 10, the request
    // is complete from 110 bytes on. Bytes beyond that are ignored.
    if (octets.size() - (fin + 4) < corps)
        return Lecture{};
    // toByteArray() copies, so the request stays valid after the caller's buffer changes.
    return Lecture{Lecture::kComplete,
                   RequeteConnexionLocale{methode.toByteArray(), cible.toByteArray(), versionMineure}};
}

// Gives nothing when the name is absent or appears twice. A name without "=" gives an empty value,
// and only the first "=" splits, so "a=b=c" gives "b=c".
std::optional<QByteArray> ParametreRequeteConnexionLocale(QByteArrayView cible, QByteArrayView nom)
{
    qsizetype const question = cible.indexOf('?');
    if (question < 0)
        return std::nullopt;
    QByteArrayView requete = cible.sliced(question + 1);
    if (qsizetype const diese = requete.indexOf('#'); diese >= 0)
        requete = requete.first(diese);
    std::optional<QByteArray> trouve;
    while (!requete.isEmpty()) {
        qsizetype const et = requete.indexOf('&');
        QByteArrayView const paire = et < 0 ? requete : requete.first(et);
        requete = et < 0 ? QByteArrayView() : requete.sliced(et + 1);
        qsizetype const egal = paire.indexOf('=');
        QByteArrayView const cle = egal < 0 ? paire : paire.first(egal);
        // Names are decoded before the comparison, so "%6Aeton" counts as "jeton" and is also seen
        // as its duplicate. A "+" stays a "+", since fromPercentEncoding does not make it a space.
        if (QByteArray::fromPercentEncoding(cle.toByteArray()) != nom.toByteArray())
            continue;
        if (trouve)
            return std::nullopt; // twice: which one the site meant is unknown
        trouve = QByteArray::fromPercentEncoding(egal < 0 ? QByteArray() : paire.sliced(egal + 1).toByteArray());
    }
    return trouve;
}

bool EgauxEnTempsConstant(QByteArrayView a, QByteArrayView b)
{
    // The length is not secret; the letters are.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Differences pile up in one byte and the loop runs to the end, so its duration does not tell
    // where the first mismatch lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The checks run in the order method, code, state, and the first that fails fixes the number
// returned. The code is handed out only with 0, after all three.
RetourConnexionLocale ClasseRequeteConnexionLocale(RequeteConnexionLocale const &requete, QByteArrayView etatAttendu)
{
    if (requete.methode != "GET")
        return {5001, {}};
    std::optional<QByteArray> const jeton = ParametreRequeteConnexionLocale(requete.cible, "jeton");
    if (!jeton || !EstCodeAcceptable(*jeton))
        return {5002, {}};
    std::optional<QByteArray> const etat = ParametreRequeteConnexionLocale(requete.cible, "etat");
    // An empty expected state is refused outright, because "etat=" would compare equal to it.
    if (!etat || etatAttendu.isEmpty() || !EgauxEnTempsConstant(*etat, etatAttendu))
        return {5003, {}};
    return {0, *jeton};
}

// The address is copied unchanged into the Location line, so it must already be an encoded URL
// without line breaks. Neither this reply nor the 404 states a length, so by HTTP's rules the
// browser reads until the connection closes.
QByteArray ReponseRedirectionConnexionLocale(int versionMineure, QByteArray const &adresse)
{
    return QByteArray("HTTP/1.") + QByteArray::number(versionMineure) + " 302 Found\r\nLocation: " + adresse +
           "\r\n\r\n";
}

QByteArray ReponseNonTrouveConnexionLocale(int versionMineure)
{
    return QByteArray("HTTP/1.") + QByteArray::number(versionMineure) + " 404 Not Found\r\n\r\n";
}
