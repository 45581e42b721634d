/*
 * Turns JSON objects into length-prefixed byte frames and back. On the way out, one of the Objet
 * builders shapes the message and EcrisTrame puts its length in front. On the way in, received
 * bytes go to LecteurTrames::Ajoute in pieces of any size, Suivante cuts out one body per call,
 * LisObjet parses it, and LisAppel or LisReponse checks its members. The only lasting state is in
 * the reader: the buffer, the offset of its first unconsumed byte, and a flag that stays set once
 * a length was too large.
 */
#include "libcorekit/platform/CanalTrames.h"

#include <cmath>

#include <QJsonDocument>
#include <QJsonParseError>

namespace canal {

namespace {

// An id member: a whole number in 0..kIdMax.
bool LisIdCanal(QJsonObject const &objet, int64_t &id)
{
    // A missing member reads as undefined, so this one type test refuses both an absent id and one
    // of another type.
    QJsonValue const v = objet.value(QLatin1String("id"));
    if (!v.isDouble())
        return false;
    double const x = v.toDouble();
    // Written as a negation so that NaN fails too. The range is settled before the cast below,
    // because converting an out-of-range double to an integer is undefined. 0 and 7 pass; -1 and
    // 1.5 do not.
    if (!(x >= 0) || x > static_cast<double>(kIdMax) || std::floor(x) != x)
        return false;
    id = static_cast<int64_t>(x);
    return true;
}

} // namespace

QByteArray EcrisTrame(QJsonObject const &objet)
{
    QByteArray const corps = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    // The length counts the UTF-8 bytes of the body, not its characters. The shifts give the same
    // order on any host: a body of 300 bytes starts with 00 00 01 2C.
    auto const n = static_cast<uint32_t>(corps.size());
    QByteArray trame;
    trame.reserve(corps.size() + 4);
    trame.append(static_cast<char>((n >> 24) & 0xFF));
    trame.append(static_cast<char>((n >> 16) & 0xFF));
    trame.append(static_cast<char>((n >> 8) & 0xFF));
    trame.append(static_cast<char>(n & 0xFF));
    trame.append(corps);
    return trame;
}

void LecteurTrames::Ajoute(char const *octets, qsizetype n)
{
    // Once the stream is lost, further bytes are ignored, so the buffer does not grow again.
    if (monTropLong || n <= 0)
        return;
    // Drop what was consumed before growing, so the buffer holds at most one
    // frame and what follows it.
    if (monDebut > 0 && (monDebut == monTampon.size() || monDebut > 65536)) {
        // Removing a prefix moves the remaining bytes down. It is done only when nothing remains
        // or when more than 65536 consumed bytes have piled up, not after every small frame.
        monTampon.remove(0, monDebut);
        monDebut = 0;
    }
    monTampon.append(octets, n);
}

uint32_t LecteurTrames::LongueurAnnoncee() const
{
    // A frame that really announces an empty body also gives 0; EnAttente tells the two cases
    // apart.
    if (EnAttente() < 4)
        return 0;
    // Read as unsigned: a byte above 0x7F taken from a signed char would spread its sign over the
    // higher bits.
    auto const *p = reinterpret_cast<unsigned char const *>(monTampon.constData() + monDebut);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

LecteurTrames::eEtat LecteurTrames::Suivante(QByteArray &corps)
{
    if (monTropLong)
        return eEtat::TropLongue;
    if (EnAttente() < 4)
        return eEtat::Incomplete;
    uint32_t const n = LongueurAnnoncee();
    // Tested as soon as the 4 length bytes are in, so an excessive length is refused without
    // waiting for its body. A length of exactly kTailleMaxTrame is accepted.
    if (n > kTailleMaxTrame) {
        monTropLong = true;
        monTampon.clear();
        monDebut = 0;
        return eEtat::TropLongue;
    }
    // With 10 bytes waiting and n = 6, 10 - 4 is not below 6 and the frame is complete; with 9
    // bytes it is not. Nothing is consumed on Incomplete, so the same frame is tried again after
    // the next Ajoute.
    if (EnAttente() - 4 < static_cast<qsizetype>(n))
        return eEtat::Incomplete;
    // A copy, which stays valid when the buffer is cleared below or shifted by Ajoute. A length of
    // 0 yields an empty body and still counts as a frame.
    corps = monTampon.mid(monDebut + 4, n);
    monDebut += 4 + static_cast<qsizetype>(n);
    if (monDebut == monTampon.size()) {
        monTampon.clear();
        monDebut = 0;
    }
    return eEtat::Trame;
}

std::optional<QJsonObject> LisObjet(QByteArray const &corps, QString &erreur)
{
    QJsonParseError e{};
    QJsonDocument const document = QJsonDocument::fromJson(corps, &e);
    if (e.error != QJsonParseError::NoError) {
        erreur = QStringLiteral("JSON illisible (%1, octet %2)").arg(e.errorString()).arg(e.offset);
        return std::nullopt;
    }
    // A top-level array is valid JSON and gets past the parser; it is refused here.
    if (!document.isObject()) {
        erreur = QStringLiteral("La trame n’est pas un objet JSON");
        return std::nullopt;
    }
    return document.object();
}

std::optional<AppelCanalMsg> LisAppel(QJsonObject const &objet, QString &erreur, int64_t &idLu)
{
    AppelCanalMsg appel;
    if (!LisIdCanal(objet, appel.id)) {
        erreur = QStringLiteral("Membre « id » absent ou invalide");
        return std::nullopt;
    }
    idLu = appel.id;
    QJsonValue const dispid = objet.value(QLatin1String("dispid"));
    // The default 0.5 is not whole, so a member that is no number also fails the floor test. The
    // bounds keep the cast to int defined.
    double const d = dispid.toDouble(0.5);
    if (!dispid.isDouble() || std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) {
        erreur = QStringLiteral("Membre « dispid » absent ou invalide");
        return std::nullopt;
    }
    appel.dispid = static_cast<int>(d);
    QJsonValue const args = objet.value(QLatin1String("args"));
    // An absent args means no arguments and becomes an empty array below; an explicit null is
    // refused.
    if (!args.isUndefined() && !args.isArray()) {
        erreur = QStringLiteral("Membre « args » invalide");
        return std::nullopt;
    }
    appel.args = args.toArray();
    return appel;
}

std::optional<ReponseCanalMsg> LisReponse(QJsonObject const &objet, QString &erreur)
{
    ReponseCanalMsg r;
    if (!LisIdCanal(objet, r.id)) {
        erreur = QStringLiteral("Membre « id » absent ou invalide");
        return std::nullopt;
    }
    // Presence is tested, not the value, since a null result is a valid answer. The order of these
    // branches decides when a frame holds several of the members: resultat wins over erreur, then
    // occupe, then progression.
    if (objet.contains(QLatin1String("resultat"))) {
        r.genre = ReponseCanalMsg::eGenre::Resultat;
        r.resultat = objet.value(QLatin1String("resultat"));
        return r;
    }
    if (objet.contains(QLatin1String("erreur"))) {
        QJsonValue const e = objet.value(QLatin1String("erreur"));
        QJsonValue const code = e.toObject().value(QLatin1String("code"));
        QJsonValue const message = e.toObject().value(QLatin1String("message"));
        double const c = code.toDouble(0.5);
        // The range spans both signed and unsigned 32-bit codes. The cast chain further down folds
        // them together: 4294967295 becomes -1, and -1 stays -1. It passes through int64_t because
        // converting a negative double straight to an unsigned type is undefined.
        if (!e.isObject() || !code.isDouble() || std::floor(c) != c || c < -2147483648.0 || c > 4294967295.0 ||
            !(message.isString() || message.isUndefined())) {
            erreur = QStringLiteral("Membre « erreur » invalide");
            return std::nullopt;
        }
        r.genre = ReponseCanalMsg::eGenre::Erreur;
        // Codes travel as signed or unsigned 32-bit numbers.
        r.code = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(c)));
        r.message = message.toString();
        return r;
    }
    if (objet.contains(QLatin1String("occupe"))) {
        // Only the boolean true is accepted; 1 or the string "true" is an error.
        if (objet.value(QLatin1String("occupe")) != QJsonValue(true)) {
            erreur = QStringLiteral("Membre « occupe » invalide");
            return std::nullopt;
        }
        r.genre = ReponseCanalMsg::eGenre::Occupe;
        return r;
    }
    if (objet.contains(QLatin1String("progression"))) {
        QJsonValue const nom = objet.value(QLatin1String("progression"));
        QJsonValue const valeurs = objet.value(QLatin1String("valeurs"));
        if (!nom.isString() || !(valeurs.isArray() || valeurs.isUndefined())) {
            erreur = QStringLiteral("Trame de progression invalide");
            return std::nullopt;
        }
        r.genre = ReponseCanalMsg::eGenre::Progression;
        r.progression = nom.toString();
        r.valeurs = valeurs.toArray();
        return r;
    }
    erreur = QStringLiteral("Réponse sans « resultat », « erreur », « occupe » ni « progression »");
    return std::nullopt;
}

QJsonObject ObjetAppel(int64_t id, int dispid, QJsonArray const &args)
{
    // Ids travel as doubles, exact up to kIdMax; a larger one could be rounded to a neighbouring
    // id.
    return QJsonObject{{QStringLiteral("id"), static_cast<double>(id)},
                       {QStringLiteral("dispid"), dispid},
                       {QStringLiteral("args"), args}};
}

QJsonObject ObjetResultat(int64_t id, QJsonValue const &resultat)
{
    // A JSON object cannot hold an undefined value: a handler that returns
    // nothing answers null.
    return QJsonObject{{QStringLiteral("id"), static_cast<double>(id)},
                       {QStringLiteral("resultat"), resultat.isUndefined() ? QJsonValue() : resultat}};
}

QJsonObject ObjetErreur(int64_t id, int32_t code, QString const &message)
{
    // The code leaves as a signed number, which LisReponse reads back unchanged.
    return QJsonObject{
        {QStringLiteral("id"), static_cast<double>(id)},
        {QStringLiteral("erreur"), QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
}

QJsonObject ObjetOccupe(int64_t id)
{
    return QJsonObject{{QStringLiteral("id"), static_cast<double>(id)}, {QStringLiteral("occupe"), true}};
}

QJsonObject ObjetProgression(int64_t id, QString const &nom, QJsonArray const &valeurs)
{
    return QJsonObject{{QStringLiteral("id"), static_cast<double>(id)},
                       {QStringLiteral("progression"), nom},
                       {QStringLiteral("valeurs"), valeurs}};
}

} // namespace canal
