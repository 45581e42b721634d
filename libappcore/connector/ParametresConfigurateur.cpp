/*
 * Packs a list of parameters into one ASCII text and back, and decides which setting keys may be
 * copied. Encoding flattens each name and value to text, wraps both in Base64, joins them and
 * wraps the result again. Decoding removes those layers in reverse order and stops at the first
 * piece that does not fit, so the answer is the whole list or none of it. The key check applies
 * the path check to both halves of a key.
 */
#include "libappcore/connector/ParametresConfigurateur.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>

namespace {

QByteArray Base64Parametre(QString const &texte) { return texte.toUtf8().toBase64(); }

std::optional<QString> DepuisBase64Parametre(QByteArray const &texte)
{
    // Without this flag Qt skips characters outside the Base64 alphabet, and a damaged text would
    // decode to something else instead of failing.
    auto const resultat = QByteArray::fromBase64Encoding(texte, QByteArray::AbortOnBase64DecodingErrors);
    if (!resultat)
        return std::nullopt;
    // Text that is not UTF-8 is not what the encoder writes.
    QString const decode = QString::fromUtf8(*resultat);
    // fromUtf8 puts U+FFFD in place of invalid bytes, so a byte FF comes back as EF BF BD and the
    // comparison fails.
    if (decode.toUtf8() != *resultat)
        return std::nullopt;
    return decode;
}

// A list value travels as its strings joined by ";".
QString TexteValeurParametre(QVariant const &valeur)
{
    if (valeur.typeId() == QMetaType::QStringList)
        return valeur.toStringList().join(QLatin1Char(';'));
    return valeur.toString();
}

} // namespace

namespace ParametresConfigurateur {

QString EncodeParametres(std::vector<ParametreConfigurateur> const &parametres)
{
    QByteArrayList entrees;
    // Kind 1, name "a" and value "b" give "fYQ==:Yg==". Neither ":" nor ";" belongs to the Base64
    // alphabet, so both can separate.
    for (ParametreConfigurateur const &parametre : parametres)
        entrees << (parametre.genre == 1 ? QByteArray("f") : QByteArray("r")) +
                       Base64Parametre(TexteValeurParametre(parametre.nom)) + ':' +
                       Base64Parametre(TexteValeurParametre(parametre.valeur));
    return QString::fromLatin1(entrees.join(';').toBase64());
}

std::optional<std::vector<ParametreConfigurateur>> DecodeParametres(QString const &texte)
{
    // Base64 is ASCII: anything else is refused before it is narrowed.
    for (QChar const c : texte)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    std::optional<QString> const liste = DepuisBase64Parametre(texte.toLatin1());
    if (!liste)
        return std::nullopt;
    std::vector<ParametreConfigurateur> parametres;
    // Splitting an empty text yields one empty entry, which the loop would refuse, so the empty
    // list is answered here.
    if (liste->isEmpty())
        return parametres;
    for (QString const &entree : liste->split(QLatin1Char(';'))) {
        // The shortest valid entry is "f:" or "r:", an empty name with an empty value.
        if (entree.size() < 2 || (entree[0] != QLatin1Char('f') && entree[0] != QLatin1Char('r')))
            return std::nullopt;
        QStringList const parties = entree.mid(1).split(QLatin1Char(':'));
        if (parties.size() != 2)
            return std::nullopt;
        std::optional<QString> const nom = DepuisBase64Parametre(parties[0].toLatin1());
        std::optional<QString> const valeur = DepuisBase64Parametre(parties[1].toLatin1());
        if (!nom || !valeur)
            return std::nullopt;
        // The value comes first because the struct declares it first. Both return as strings, and
        // a kind such as 7, written "r", returns as 0.
        parametres.push_back({QVariant(*valeur), QVariant(*nom), entree[0] == QLatin1Char('f') ? 1 : 0});
    }
    return parametres;
}

bool CheminReglageSur(QString const &chemin)
{
    if (chemin.isEmpty() || chemin.size() > 1024 || chemin.contains(QLatin1Char('\\')))
        return false;
    // split keeps empty parts, so "/a", "a/" and "a//b" are all refused.
    for (QString const &partie : chemin.split(QLatin1Char('/')))
        if (partie.isEmpty() || partie == QLatin1String("..") || partie == QLatin1String("."))
            return false;
    return true;
}

bool CleReglageImposeAutorisee(QString const &utilisateur, QString const &cle)
{
    // The path check alone would accept "a/b" as an account, hence the separate test for "/".
    if (utilisateur.isEmpty() || utilisateur.contains(QLatin1Char('/')) || !CheminReglageSur(utilisateur))
        return false;
    // With the slash in the prefix, account "12" does not match the key "123/x".
    QString const prefixe = utilisateur + QLatin1Char('/');
    if (!cle.startsWith(prefixe))
        return false;
    return CheminReglageSur(cle.mid(prefixe.size()));
}

} // namespace ParametresConfigurateur
