/*
 * Feeds the channel's framing and JSON messages with good and bad input. A frame is four length
 * bytes, high byte first, then a UTF-8 JSON body. EcrisTrame turns an object into such bytes;
 * LecteurTrames keeps the bytes given to Ajoute, and Suivante takes one body at a time from them.
 * A body then goes through LisObjet, and the object through LisAppel or LisReponse. The
 * malformed-input tables also expect a non-empty reason in erreur.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "libcorekit/platform/CanalTrames.h"

using namespace canal;

namespace {

// Builds the length by hand, so that expectations do not rest on EcrisTrame. Each cast keeps the
// low eight bits of the shifted value: 258 gives 00 00 01 02.
QByteArray Entete(uint32_t n)
{
    QByteArray e(4, '\0');
    e[0] = static_cast<char>(n >> 24);
    e[1] = static_cast<char>(n >> 16);
    e[2] = static_cast<char>(n >> 8);
    e[3] = static_cast<char>(n);
    return e;
}

// The size is in bytes and leaves out the header itself: "{}" announces 2 and makes a six-byte
// frame.
QByteArray Trame(QByteArray const &corps) { return Entete(static_cast<uint32_t>(corps.size())) + corps; }

} // namespace

TEST(TramesCanal, LaTrameAnnonceSaLongueurEnGrandBoutiste)
{
    QByteArray const t = EcrisTrame(ObjetResultat(7, QStringLiteral("é")));
    QByteArray const corps = t.mid(4);
    // The length counts UTF-8 bytes, not characters: the é takes two, so this body announces 24
    // for 23 characters.
    EXPECT_EQ(t.left(4), Entete(static_cast<uint32_t>(corps.size())));
    // An exact comparison: compact JSON without spaces, and the é written as it is rather than as
    // an escape.
    EXPECT_EQ(corps, QByteArray(R"({"id":7,"resultat":"é"})"));
}

TEST(TramesCanal, LesTramesSeRecomposentOctetParOctet)
{
    QJsonObject const a = ObjetAppel(1, 2, QJsonArray{QStringLiteral("« texte »"), 3, QJsonValue()});
    QJsonObject const b = ObjetProgression(1, QStringLiteral("AgentVorlinkPatienceSynchro_MetsMax"), QJsonArray{10});
    // The code is 0x80020009 read as a signed 32-bit number, so a negative value has to survive
    // the round trip too.
    QJsonObject const c = ObjetErreur(1, -2147352567, QStringLiteral("échec"));
    QByteArray const flux = EcrisTrame(a) + EcrisTrame(b) + EcrisTrame(c);
    LecteurTrames lecteur;
    std::vector<QJsonObject> lus;
    QByteArray corps;
    // Feeding single bytes puts a cut at every possible place, including inside a header and
    // between the two bytes of an é.
    for (char octet : flux) {
        lecteur.Ajoute(&octet, 1);
        // Suivante is called until it stops answering Trame, since one Ajoute may in general
        // complete several frames.
        while (lecteur.Suivante(corps) == LecteurTrames::eEtat::Trame) {
            QString erreur;
            std::optional<QJsonObject> const o = LisObjet(corps, erreur);
            ASSERT_TRUE(o) << erreur.toStdString();
            lus.push_back(*o);
        }
    }
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[0], a);
    EXPECT_EQ(lus[1], b);
    EXPECT_EQ(lus[2], c);
    // Nothing is left over: the reader has dropped the header as well as the body of each frame it
    // handed out.
    EXPECT_EQ(lecteur.EnAttente(), 0);
}

TEST(TramesCanal, UneTrameTronqueeResteIncomplete)
{
    QByteArray const t = EcrisTrame(ObjetOccupe(3));
    // Runs from no byte at all to a single missing byte; the whole frame is left out because it
    // would be complete.
    for (qsizetype n = 0; n < t.size(); ++n) {
        SCOPED_TRACE(n);
        LecteurTrames lecteur;
        lecteur.Ajoute(t.left(n));
        QByteArray corps;
        EXPECT_EQ(lecteur.Suivante(corps), LecteurTrames::eEtat::Incomplete);
        // An Incomplete answer consumes nothing, and the count includes header bytes: with n = 3
        // the reader still holds 3.
        EXPECT_EQ(lecteur.EnAttente(), n);
    }
}

TEST(TramesCanal, UneLongueurAnnonceeTropGrandeBloqueLeLecteur)
{
    LecteurTrames lecteur;
    // The cap itself is allowed: its frame is only incomplete.
    lecteur.Ajoute(Entete(kTailleMaxTrame));
    QByteArray corps;
    EXPECT_EQ(lecteur.Suivante(corps), LecteurTrames::eEtat::Incomplete);
    // The announced length can be read once the four header bytes are in, before any of the body.
    EXPECT_EQ(lecteur.LongueurAnnoncee(), kTailleMaxTrame);

    LecteurTrames trop;
    // Two body bytes are enough to get the refusal: it comes from the header alone, without
    // waiting for the rest.
    trop.Ajoute(Entete(kTailleMaxTrame + 1) + QByteArray("{}"));
    EXPECT_EQ(trop.Suivante(corps), LecteurTrames::eEtat::TropLongue);
    // Nothing after it can be trusted: the reader stays there.
    trop.Ajoute(EcrisTrame(ObjetOccupe(1)));
    EXPECT_EQ(trop.Suivante(corps), LecteurTrames::eEtat::TropLongue);

    LecteurTrames maximal;
    // The largest 32-bit length. Read as a signed number it would be -1 and pass below the cap, so
    // it must be compared as unsigned.
    maximal.Ajoute(Entete(0xFFFFFFFFu));
    EXPECT_EQ(maximal.Suivante(corps), LecteurTrames::eEtat::TropLongue);
}

TEST(TramesCanal, UneTrameVideDonneUnCorpsVide)
{
    LecteurTrames lecteur;
    lecteur.Ajoute(Entete(0) + Trame("{}"));
    // Filled beforehand, so that finding it empty proves that Suivante wrote to it.
    QByteArray corps = "x";
    ASSERT_EQ(lecteur.Suivante(corps), LecteurTrames::eEtat::Trame);
    EXPECT_TRUE(corps.isEmpty());
    QString erreur;
    EXPECT_FALSE(LisObjet(corps, erreur));
    // A body refused by LisObjet does not disturb the reader, which goes on to the next frame.
    ASSERT_EQ(lecteur.Suivante(corps), LecteurTrames::eEtat::Trame);
    EXPECT_EQ(corps, QByteArray("{}"));
}

struct CasCorpsCanal {
    char const *nom;
    // A QByteArray rather than a C string, because one row holds a zero byte that must count in
    // the length.
    QByteArray corps;
};

TEST(TramesCanal, UnCorpsQuiNEstPasUnObjetJSONEstRefuse)
{
    // The octetNul row gives its size, 8: seven bytes of valid JSON and the zero. Cut at the zero,
    // it would be accepted. In utf8Invalide, C3 lacks its continuation byte; ED A0 80 encodes a
    // surrogate, which UTF-8 forbids.
    CasCorpsCanal const cas[] = {
        {"vide", ""},
        {"tableau", "[1,2]"},
        {"chaine", "\"id\""},
        {"nombre", "12"},
        {"null", "null"},
        {"tronque", R"({"id":1,"dispid")"},
        {"virguleFinale", R"({"id":1,})"},
        {"utf8Invalide", QByteArray("{\"id\":1,\"args\":[\"\xC3\x28\"]}")},
        {"surrogatUtf8", QByteArray("{\"a\":\"\xED\xA0\x80\"}")},
        {"octetNul", QByteArray("{\"a\":1}\0", 8)},
        {"deuxObjets", R"({"a":1}{"b":2})"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString erreur;
        EXPECT_FALSE(LisObjet(c.corps, erreur));
        EXPECT_FALSE(erreur.isEmpty());
    }
}

TEST(TramesCanal, UnAppelSeLitAvecSesMembres)
{
    QString erreur;
    int64_t id = -1;
    std::optional<QJsonObject> const o = LisObjet(R"({"id":42,"dispid":3,"args":["a",null,{"b":[]}]})", erreur);
    ASSERT_TRUE(o);
    std::optional<AppelCanalMsg> const appel = LisAppel(*o, erreur, id);
    ASSERT_TRUE(appel);
    EXPECT_EQ(appel->id, 42);
    EXPECT_EQ(id, 42);
    EXPECT_EQ(appel->dispid, 3);
    ASSERT_EQ(appel->args.size(), 3);
    EXPECT_TRUE(appel->args.at(1).isNull());

    // args may be absent and then reads as an empty list; 0 is a valid id.
    std::optional<AppelCanalMsg> const sansArgs = LisAppel(QJsonObject{{"id", 0}, {"dispid", 1}}, erreur, id);
    ASSERT_TRUE(sansArgs);
    EXPECT_TRUE(sansArgs->args.isEmpty());
}

struct CasAppelCanal {
    char const *nom;
    char const *json;
    int64_t idLu; // -1: none readable
};

TEST(TramesCanal, UnAppelMalFormeEstRefuseEnNommantSonIdSiPossible)
{
    // idTropGrand is 2^53 + 1, which a double cannot hold exactly; 1e12 does not fit in 32 bits.
    // From sansDispid on the id is good, and must come out although the call is refused.
    CasAppelCanal const cas[] = {
        {"sansId", R"({"dispid":1,"args":[]})", -1},
        {"idChaine", R"({"id":"1","dispid":1})", -1},
        {"idNegatif", R"({"id":-1,"dispid":1})", -1},
        {"idFractionnaire", R"({"id":1.5,"dispid":1})", -1},
        {"idTropGrand", R"({"id":9007199254740993,"dispid":1})", -1},
        {"idBooleen", R"({"id":true,"dispid":1})", -1},
        {"sansDispid", R"({"id":5,"args":[]})", 5},
        {"dispidChaine", R"({"id":5,"dispid":"1"})", 5},
        {"dispidFractionnaire", R"({"id":5,"dispid":1.25})", 5},
        {"dispidHorsBornes", R"({"id":5,"dispid":1e12})", 5},
        {"argsObjet", R"({"id":5,"dispid":1,"args":{}})", 5},
        {"argsChaine", R"({"id":5,"dispid":1,"args":"x"})", 5},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString erreur;
        std::optional<QJsonObject> const o = LisObjet(c.json, erreur);
        ASSERT_TRUE(o);
        // Reset for each row, so an id read from an earlier row cannot pass for this one's.
        int64_t id = -1;
        EXPECT_FALSE(LisAppel(*o, erreur, id));
        EXPECT_EQ(id, c.idLu);
        EXPECT_FALSE(erreur.isEmpty());
    }
}

TEST(TramesCanal, LesQuatreGenresDeReponseSeLisent)
{
    QString erreur;
    auto r = LisReponse(ObjetResultat(1, QJsonValue()), erreur);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->genre, ReponseCanalMsg::eGenre::Resultat);
    // A null result is still a result: the key is there. An object with only an id is refused in
    // the next test.
    EXPECT_TRUE(r->resultat.isNull());

    r = LisReponse(ObjetErreur(2, static_cast<int32_t>(0x80020009u), QStringLiteral("refus")), erreur);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->genre, ReponseCanalMsg::eGenre::Erreur);
    EXPECT_EQ(r->code, static_cast<int32_t>(0x80020009u));
    EXPECT_EQ(r->message, QStringLiteral("refus"));
    // A code written unsigned reads the same.
    r = LisReponse(QJsonDocument::fromJson(R"({"id":2,"erreur":{"code":2147942487}})").object(), erreur);
    ASSERT_TRUE(r);
    // 2147942487 is above the signed 32-bit maximum and wraps to -2147024809. The message is
    // missing here, and that is accepted.
    EXPECT_EQ(r->code, static_cast<int32_t>(0x80070057u));

    r = LisReponse(ObjetOccupe(3), erreur);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->genre, ReponseCanalMsg::eGenre::Occupe);

    r = LisReponse(ObjetProgression(4, QStringLiteral("p"), QJsonArray{1, 2}), erreur);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->genre, ReponseCanalMsg::eGenre::Progression);
    EXPECT_EQ(r->progression, QStringLiteral("p"));
    EXPECT_EQ(r->valeurs, (QJsonArray{1, 2}));
}

TEST(TramesCanal, UneReponseMalFormeeEstRefusee)
{
    // An error needs a whole-number code that fits; its message is optional but must be a string.
    // occupe counts only when it is true, and an object with no known kind is refused.
    char const *const cas[] = {
        R"({"resultat":1})",
        R"({"id":-3,"resultat":1})",
        R"({"id":1})",
        R"({"id":1,"erreur":"échec"})",
        R"({"id":1,"erreur":{"message":"m"}})",
        R"({"id":1,"erreur":{"code":"1","message":"m"}})",
        R"({"id":1,"erreur":{"code":1.5}})",
        R"({"id":1,"erreur":{"code":1e20}})",
        R"({"id":1,"erreur":{"code":1,"message":7}})",
        R"({"id":1,"occupe":false})",
        R"({"id":1,"occupe":1})",
        R"({"id":1,"progression":3})",
        R"({"id":1,"progression":"p","valeurs":{}})",
        R"({"id":1,"inconnu":true})",
    };
    for (char const *json : cas) {
        SCOPED_TRACE(json);
        QString erreur;
        std::optional<QJsonObject> const o = LisObjet(json, erreur);
        // Every row is a well-formed object, so the refusal below comes from LisReponse and not
        // from the JSON parser.
        ASSERT_TRUE(o);
        EXPECT_FALSE(LisReponse(*o, erreur));
        EXPECT_FALSE(erreur.isEmpty());
    }
}
