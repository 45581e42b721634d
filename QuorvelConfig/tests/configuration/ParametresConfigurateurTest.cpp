// The parameter text both programs share, and the rule of the keys a settings
// file may bring: what the main program encodes comes back whole, anything
// else is refused as a whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "libappcore/connector/ParametresConfigurateur.h"

using namespace ParametresConfigurateur;

namespace {

// Builds encoded texts by hand from raw bytes, so the refusal cases can contain what the encoder
// never produces, invalid UTF-8 included.
QString B64(QByteArray const &octets) { return QString::fromLatin1(octets.toBase64()); }

} // namespace

TEST(ParametresConfigurateur, CeQueLeProgrammePrincipalEncodeRevientEntier)
{
    // The initialisers give the value first, then the name, then the kind. In the first full list
    // "UserID" is therefore a name with the account as its value, and the settings file is a name
    // with an empty value.
    std::vector<std::vector<ParametreConfigurateur>> const listes = {
        {},
        {{QVariant(QString()), QVariant(QStringLiteral("/run/user/1000/QuorvelConfig-12-1.ini")), 1},
         {QVariant(QStringLiteral("S-1-22-1-1000")), QVariant(QStringLiteral("UserID")), 0}},
        // Separators, non-ASCII letters and empty texts inside names and values.
        {{QVariant(QStringLiteral("a;b:c=d")), QVariant(QStringLiteral("é & ; : \"'")), 0},
         {QVariant(QString()), QVariant(QString()), 0},
         {QVariant(QStringLiteral("\u00A0\U0001F600")), QVariant(QStringLiteral("x")), 7}},
    };
    for (auto const &liste : listes) {
        // Encoded and decoded in one step: the round trip is what counts, not the exact text in
        // between.
        std::optional<std::vector<ParametreConfigurateur>> const decode = DecodeParametres(EncodeParametres(liste));
        ASSERT_TRUE(decode.has_value());
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(decode->size(), liste.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            // Compared as text, since that is how names and values travel; the type inside the
            // QVariant is not part of the promise.
            EXPECT_EQ((*decode)[i].nom.toString(), liste[i].nom.toString());
            EXPECT_EQ((*decode)[i].valeur.toString(), liste[i].valeur.toString());
            // Two kinds exist after decoding: 1 stays 1 and any other number comes back as 0, as
            // the 7 in the last list does.
            EXPECT_EQ((*decode)[i].genre, liste[i].genre == 1 ? 1 : 0);
        }
    }
    // A list of texts travels joined by ";".
    auto const liste = DecodeParametres(EncodeParametres(
        {{QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), QVariant(QStringLiteral("n")), 0}}));
    ASSERT_TRUE(liste.has_value());
    EXPECT_EQ(liste->front().valeur.toString(), QStringLiteral("a;b"));
}

TEST(ParametresConfigurateur, UnTexteQueLEncodeurNEcritPasEstRefuse)
{
    // Two well-formed parts from which the cases build records, most of them with one fault each.
    // A correct record is a kind letter, the name in Base64, ":" and the value in Base64, here
    // "rVXNlcklE:" and then the value; the whole text is encoded in Base64 once more.
    QString const nom = B64("UserID");
    QString const valeur = B64("S-1-22-1-0");
    struct Cas {
        char const *nom;
        QString texte;
    } const cas[] = {
        {"pas du Base64", QStringLiteral("!!!***")},
        {"Base64 de rien d'utile", B64("\x01\x02\x03junk")},
        {"entrée sans deux-points", B64(QByteArray("r") + nom.toLatin1())},
        {"trois parties", B64(QByteArray("r") + nom.toLatin1() + ':' + valeur.toLatin1() + ":x")},
        {"genre inconnu", B64(QByteArray("x") + nom.toLatin1() + ':' + valeur.toLatin1())},
        {"nom pas en Base64", B64(QByteArray("r%%%:") + valeur.toLatin1())},
        {"valeur pas en Base64", B64(QByteArray("r") + nom.toLatin1() + ":@@@")},
        {"entrée vide au milieu", B64(QByteArray("r") + nom.toLatin1() + ':' + valeur.toLatin1() + ";;")},
        {"UTF-8 invalide dans un nom", B64(QByteArray("r") + QByteArray("\xff\xfe").toBase64() + ':')},
        {"texte non ASCII", QStringLiteral("cg==é")},
        {"1 Mio de texte", QString(1024 * 1024, QLatin1Char('#'))},
    };
    for (Cas const &c : cas)
        EXPECT_FALSE(DecodeParametres(c.texte).has_value()) << c.nom;
    // An empty list is a list, with no entry.
    ASSERT_TRUE(DecodeParametres(QString()).has_value());
    // The optional separates the two outcomes: a refused text has no list at all, an empty text
    // has a list of size 0.
    EXPECT_TRUE(DecodeParametres(QString())->empty());
}

TEST(ParametresConfigurateur, SeulesLesClesDuCompteSousUnCheminSurSontCopiees)
{
    // A key must be the account, a "/" and then a path whose parts are neither empty nor "." nor
    // "..", without a backslash. "S-1-22-1-10000/Ling" begins with the account's characters but is
    // refused, because the "/" has to follow at once.
    QString const compte = QStringLiteral("S-1-22-1-1000");
    struct Cas {
        QString cle;
        // The last two rows fix the length limit: 1024 characters after "S-1-22-1-1000/" pass,
        // 1025 do not.
        bool autorisee;
    } const cas[] = {
        {QStringLiteral("S-1-22-1-1000/Ling/AccesWikipedia"), true},
        {QStringLiteral("S-1-22-1-1000/a"), true},
        {QStringLiteral("S-1-22-1-1001/Ling/AccesWikipedia"), false},
        {QStringLiteral("S-1-22-1-10000/Ling"), false},
        {QStringLiteral("S-1-22-1-1000"), false},
        {QStringLiteral("S-1-22-1-1000/"), false},
        {QStringLiteral("S-1-22-1-1000//a"), false},
        {QStringLiteral("S-1-22-1-1000/../a"), false},
        {QStringLiteral("S-1-22-1-1000/a/./b"), false},
        {QStringLiteral("S-1-22-1-1000/a\\b"), false},
        {QStringLiteral("S-1-22-1-1000/a/"), false},
        {QStringLiteral("Ling/AccesWikipedia"), false},
        {QStringLiteral("S-1-22-1-1000/") + QString(1025, QLatin1Char('x')), false},
        {QStringLiteral("S-1-22-1-1000/") + QString(1024, QLatin1Char('x')), true},
    };
    // The key is cut to 80 characters in the message, which keeps the long cases readable.
    for (Cas const &c : cas)
        EXPECT_EQ(CleReglageImposeAutorisee(compte, c.cle), c.autorisee) << qPrintable(c.cle.left(80));
    // Without an account, or with one that is not one part, nothing goes.
    EXPECT_FALSE(CleReglageImposeAutorisee(QString(), QStringLiteral("/a")));
    // The key does begin with "a/b/", so a comparison of prefixes alone would let it through; the
    // account itself has to be checked as well.
    EXPECT_FALSE(CleReglageImposeAutorisee(QStringLiteral("a/b"), QStringLiteral("a/b/c")));
    EXPECT_FALSE(CleReglageImposeAutorisee(QStringLiteral(".."), QStringLiteral("../c")));
}
