// The rephrasing client's wire formats: the request body, the strict reading
// of a success answer, the error record of every answer, the sign-in body
// kept, and the tokens that may travel in a cookie; every reader also on
// truncated, damaged and hostile texts.

#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/rephrasing/ReponsesReformulation.h"

namespace {

using namespace reponses_reformulation;

// Builds a UniChaine from a UTF-16 literal, so that accented test texts don't depend on a
// conversion from the narrow execution character set.
UniChaine U(char16_t const *texte) { return UniChaine(texte); }

// Each row compares the whole body as one string, so member order and spacing count too: the
// expected texts have no blanks between tokens and their members stand in alphabetical order,
// whatever the order in which the fields were filled.
TEST(CorpsRequete, MembresSelonLeType)
{
    // The three flags say which fields the request is given, not which ones the body must hold.
    // The row of type 0 fills detections and context and expects neither, which is how the
    // filtering by type is checked.
    struct Cas {
        char const *nom;
        int type;
        bool avecDetections;
        bool avecContexte;
        bool avecMots;
        char const *attendu;
    } const cas[] = {
        {"type 0 sends neither detections nor context", 0, true, true, false,
         R"({"texte":"Ça, là.","type":0})"},
        {"type 5 with both", 5, true, true, false,
         R"({"contexte":"Avant.","detections":[{"borneDebut":0,"borneFin":2}],"texte":"Ça, là.","type":5})"},
        {"type 9 without detections nor context", 9, false, false, false, R"({"texte":"Ça, là.","type":9})"},
        {"type 3 with detections only", 3, true, false, false,
         R"({"detections":[{"borneDebut":0,"borneFin":2}],"texte":"Ça, là.","type":3})"},
        {"type 2 with words to keep", 2, true, true, true,
         R"({"motsPerso":[{"borneDebut":0,"borneFin":2},{"borneDebut":4,"borneFin":6}],"texte":"Ça, là.","type":2})"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new record for each row, so that detections or words set by one row can't reach the
        // body of the next.
        InformationPourRequete info;
        info.texte = U(u"Ça, là.");
        info.type = static_cast<eTypeReformulation>(c.type);
        if (c.avecDetections)
            info.detections = {IntervallePos(0, 2)};
        if (c.avecContexte)
            info.contexte = U(u"Avant.");
        if (c.avecMots) {
            // Two separate lists end up in the single member motsPerso, the personal words first:
            // 0 to 2 from this line, then 4 to 6 from motsNonReconnus. The same row also fills
            // detections and context, and type 2 must drop both.
            info.motsPerso = {IntervallePos(0, 2)};
            info.motsNonReconnus = {IntervallePos(4, 6)};
        }
        EXPECT_EQ(CorpsRequete(info), c.attendu);
    }
}

TEST(CorpsRequete, TexteHostile)
{
    InformationPourRequete info;
    // A lone surrogate and quotes: replaced and escaped, never thrown.
    info.texte = UniChaine(QString(QChar(0xD800)) + QStringLiteral("\"}\n,"));
    std::string const corps = CorpsRequete(info);
    // In the raw literal the backslashes are real characters: the quote and the line feed of the
    // text must come out as two-character escapes, while the brace and the comma pass unchanged.
    EXPECT_NE(corps.find(R"(\"}\n,)"), std::string::npos) << corps;
    // The text itself holds a quote followed by a brace, which would close the string and the
    // object early if it were copied unescaped. The body must still end with its own closing
    // brace.
    EXPECT_EQ(corps.back(), '}');
}

// Only readable rows use nbPropositions and nb; the default values let the refused rows stop after
// lisible. An nb left out means that the count must be absent, which differs from a count of 0.
struct CasReponse {
    char const *nom;
    std::string corps;
    bool lisible;
    size_t nbPropositions = 0;
    std::optional<int> nb;
};

TEST(LisReponse, LectureStricte)
{
    // The brackets are balanced, 600 opened and 600 closed inside one object, so the text is
    // well-formed JSON 601 levels deep and can't be refused for a missing bracket.
    std::string profond(600, '[');
    profond = R"({"resultat":)" + profond + std::string(600, ']') + "}";
    // Two kinds of bad count are kept apart. A number out of range (0, -4, 10^12) loses only the
    // count and the answer stays readable, whereas a string or a boolean makes the whole answer
    // unreadable. The score 1e999 is beyond the largest double, about 1.8e308, and is refused like
    // a missing one.
    CasReponse const cas[] = {
        {"one proposal and the count", R"({"resultat":[{"text":"Bonjour.","score":0.5}],"nbRequetesParalleles":3})",
         true, 1, 3},
        {"resultat as an object", R"({"resultat":{"a":{"text":"A.","score":1},"b":{"text":"B.","score":0}}})", true,
         2},
        {"empty list", R"({"resultat":[]})", true, 0},
        {"count 0 is absent", R"({"resultat":[],"nbRequetesParalleles":0})", true, 0},
        {"count negative is absent", R"({"resultat":[],"nbRequetesParalleles":-4})", true, 0},
        {"count fractional is truncated", R"({"resultat":[],"nbRequetesParalleles":2.7})", true, 0, 2},
        {"count 10^12 is absent", R"({"resultat":[],"nbRequetesParalleles":1000000000000})", true, 0},
        {"count a string", R"({"resultat":[],"nbRequetesParalleles":"3"})", false},
        {"count a boolean", R"({"resultat":[],"nbRequetesParalleles":true})", false},
        {"score missing", R"({"resultat":[{"text":"A."}]})", false},
        {"score a string", R"({"resultat":[{"text":"A.","score":"0.5"}]})", false},
        {"score infinite", R"({"resultat":[{"text":"A.","score":1e999}]})", false},
        {"score NaN", R"({"resultat":[{"text":"A.","score":NaN}]})", false},
        {"text missing", R"({"resultat":[{"score":1}]})", false},
        {"text a number", R"({"resultat":[{"text":3,"score":1}]})", false},
        {"text a lone surrogate", R"({"resultat":[{"text":"\ud800","score":1}]})", false},
        {"text invalid UTF-8", "{\"resultat\":[{\"text\":\"\xC3\x28\",\"score\":1}]}", false},
        {"element not an object", R"({"resultat":["A."]})", false},
        {"resultat missing", R"({"propositions":[]})", false},
        {"resultat a string", R"({"resultat":"A."})", false},
        {"resultat null", R"({"resultat":null})", false},
        {"not an object", R"([{"text":"A.","score":1}])", false},
        {"not JSON", "<html>Bad gateway</html>", false},
        {"empty", "", false},
        {"member twice", R"({"resultat":[],"resultat":[]})", false},
        {"nested beyond 512 levels", profond, false},
        {"text after the object", R"({"resultat":[]} x)", false},
    };
    for (CasReponse const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<ReponseLue> const lue = LisReponse(c.corps);
        // Fatal, because the lines below dereference the result: a row read against expectation
        // ends the test here, and the rows after it are not run.
        ASSERT_EQ(lue.has_value(), c.lisible);
        if (!lue)
            continue;
        EXPECT_EQ(lue->propositions.size(), c.nbPropositions);
        // Both sides are optionals, so an absent count equals only an absent count; a reader
        // giving 0 instead would fail the rows "count 0 is absent" and "empty list".
        EXPECT_EQ(lue->nbRequetesParalleles, c.nb);
    }
}

TEST(LisReponse, ValeursEtLimites)
{
    std::optional<ReponseLue> const lue =
        LisReponse(R"({"resultat":[{"text":"L’équipe a rédigé le rapport.","score":0.92},{"text":"B","score":-2}]})");
    ASSERT_TRUE(lue.has_value());
    EXPECT_EQ(UniChaine(lue->propositions[0].first), U(u"L’équipe a rédigé le rapport."));
    EXPECT_DOUBLE_EQ(lue->propositions[0].second, 0.92);
    // Scores are not confined to 0..1: a negative one comes through as written, neither clamped
    // nor refused.
    EXPECT_DOUBLE_EQ(lue->propositions[1].second, -2);

    // 10,000 proposals are read; a body over 16 MiB is not.
    std::string grand = R"({"resultat":[)";
    // The comma goes before each element but the first, since a trailing comma would make the
    // array invalid JSON.
    for (int i = 0; i < 10000; ++i)
        grand += std::string(i ? "," : "") + R"({"text":"p","score":1})";
    grand += "]}";
    ASSERT_TRUE(LisReponse(grand).has_value());
    EXPECT_EQ(LisReponse(grand)->propositions.size(), 10000u);
    // The filler alone is as long as the limit, and the 22 characters around it push the body just
    // past it. The JSON is complete, so the size is what is put to the test, not a cut text.
    std::string enorme = R"({"resultat":[],"x":")" + std::string(size_t(kTailleMaxCorps), 'a') + "\"}";
    EXPECT_FALSE(LisReponse(enorme).has_value());
}

TEST(LisReponse, CorpsTronques)
{
    std::string const corps =
        R"({"nbRequetesParalleles":3,"resultat":[{"score":0.5,"text":"Première."},{"score":1,"text":"Été"}]})";
    ASSERT_TRUE(LisReponse(corps).has_value());
    // The bound leaves out the full length, which the line above showed to be readable. The
    // object's closing brace is the last byte, so each prefix lacks it; some prefixes also cut an
    // accented letter between its two UTF-8 bytes.
    for (size_t n = 0; n < corps.size(); ++n)
        EXPECT_FALSE(LisReponse(corps.substr(0, n)).has_value()) << n;
    // Each byte replaced by a control byte: never a crash, never a throw.
    for (size_t n = 0; n < corps.size(); ++n) {
        // Starts again from the intact text each time, so that exactly one byte is damaged per
        // round.
        std::string abime = corps;
        abime[n] = '\x01';
        (void)LisReponse(abime);
    }
}

struct CasErreur {
    char const *nom;
    EtatReponse etat;
    int64_t code;
    // The details expected, key by key; none when there are none.
    std::optional<std::map<eCleInfoErreur, QString>> details;
};

// Describes an answer that came with a status. avecEtat and erreurTransport keep their initial
// values here; the rows about a missing state or a failed transport set them by hand.
EtatReponse Etat(int64_t statut, std::string_view corps)
{
    EtatReponse e;
    e.statut = statut;
    e.corps = corps;
    return e;
}

// The code depends on status and body together. A 429 gives 402 if the message speaks of the
// monthly quota and 401 otherwise; an empty 401 or a "null" 403 gives 501; a missing state gives
// 101 and a failed transport 100. The other rows give 500, except the body whose statusCode is the
// string "400".
TEST(ErreurReponse, TableDesCodes)
{
    // The bodies have names because they serve twice: as the answer read, and as the text expected
    // back unchanged under eCleJsonErreur.
    std::string const quota = R"({"erreurs":"Monthly quota exceeded for user","ttl":86400})";
    std::string const minute = R"({"erreurs":"Too many requests","ttl":30})";
    std::string const e400 = R"({"statusCode":"400","erreurs":"Texte trop long"})";
    std::string const e400n = R"({"statusCode":400,"erreurs":"Texte trop long"})";
    std::string const e500 = R"({"statusCode":"500"})";
    std::string const e418 = R"({"statusCode":"418","erreurs":"x"})";
    std::string const sansCode = R"({"erreurs":"x"})";
    std::string const tableau = R"([1,2])";
    EtatReponse sansEtat;
    sansEtat.avecEtat = false;
    EtatReponse transport;
    transport.erreurTransport = true;
    // Left as constructed: no failure is reported and the status is still 0, which must appear as
    // "0" in the details instead of being dropped.
    EtatReponse zero;
    using D = std::map<eCleInfoErreur, QString>;
    CasErreur const cas[] = {
        {"429 monthly quota", Etat(429, quota), 402,
         D{{eCleMessage, "Monthly quota exceeded for user"}, {eCleTtl, "86400"}, {eCleJsonErreur, QString::fromStdString(quota)}}},
        {"429 without the sentence", Etat(429, minute), 401,
         D{{eCleMessage, "Too many requests"}, {eCleTtl, "30"}, {eCleJsonErreur, QString::fromStdString(minute)}}},
        {"429 empty", Etat(429, ""), 401, std::nullopt},
        {"400 with its body", Etat(400, e400), 400,
         D{{eCleErreurSousJacente, "400"}, {eCleMessage, "Texte trop long"}, {eCleHttpStatusCode, "400"},
           {eCleJsonErreur, QString::fromStdString(e400)}}},
        {"numeric statusCode gives no details", Etat(400, e400n), 500, std::nullopt},
        {"statusCode 500", Etat(500, e500), 500,
         D{{eCleErreurSousJacente, "500"}, {eCleHttpStatusCode, "500"}, {eCleJsonErreur, QString::fromStdString(e500)}}},
        {"another statusCode keeps only the status", Etat(503, e418), 500, D{{eCleHttpStatusCode, "503"}}},
        {"object without statusCode", Etat(500, sansCode), 500,
         D{{eCleMessage, "x"}, {eCleHttpStatusCode, "500"}, {eCleJsonErreur, QString::fromStdString(sansCode)}}},
        {"JSON array", Etat(500, tableau), 500, D{{eCleHttpStatusCode, "500"}, {eCleJsonErreur, "[1,2]"}}},
        {"502 empty", Etat(502, ""), 500, std::nullopt},
        {"502 not JSON", Etat(502, "<html>"), 500, std::nullopt},
        {"401 empty", Etat(401, ""), 501, std::nullopt},
        {"403 null", Etat(403, "null"), 501, std::nullopt},
        {"no transport state", sansEtat, 101, std::nullopt},
        {"transport failure", transport, 100, std::nullopt},
        {"no status without failure", zero, 500, D{{eCleHttpStatusCode, "0"}}},
    };
    for (CasErreur const &c : cas) {
        SCOPED_TRACE(c.nom);
        DErreur const erreur = ErreurReponse(c.etat);
        EXPECT_TRUE(erreur.EstDuDomaine(kDomaineServicesBrenmar));
        EXPECT_EQ(erreur.DonneCode(), c.code);
        ASSERT_EQ(erreur.DonneDetails().has_value(), c.details.has_value());
        if (!c.details)
            continue;
        // The loop below looks up only the expected keys; the size is what catches a key too many,
        // such as an HTTP status added to the 429 rows.
        EXPECT_EQ(erreur.DonneDetails()->size(), c.details->size());
        for (auto const &[cle, valeur] : *c.details)
            EXPECT_EQ(QString(erreur.DonneDetailTexte(cle).value_or(UniChaine())), valeur) << cle;
    }
}

TEST(ErreurReponse, MembresDeToutType)
{
    // "statusCode", "erreurs" or "ttl" of another type than theirs: no details.
    char const *const valeurs[] = {"null", "true", "1", "1.5", "[]", "{}", "\"t\""};
    for (char const *membre : {"statusCode", "erreurs", "ttl"}) {
        for (char const *valeur : valeurs) {
            std::string const corps = std::string("{\"") + membre + "\":" + valeur + "}";
            SCOPED_TRACE(corps);
            // Of the 21 combinations only three have the right type: the string for statusCode,
            // the string for erreurs and the integer 1 for ttl. A ttl of 1.5 is a number and still
            // costs all the details.
            bool const bonType = (std::string(membre) != "ttl" && std::string(valeur) == "\"t\"") ||
                                 (std::string(membre) == "ttl" && std::string(valeur) == "1");
            DErreur const erreur = ErreurReponse(Etat(500, corps));
            EXPECT_EQ(erreur.DonneDetails().has_value(), bonType);
        }
    }
    // ttl negative and beyond 32 bits are written as they come.
    EXPECT_EQ(ErreurReponse(Etat(429, R"({"ttl":-5})")).DonneDetailTexte(eCleTtl), UniChaine(u"-5"));
    // The value is 2^64 - 1. It doesn't fit a signed 64-bit integer, and a double would round it
    // to 2^64, so the exact digits show that neither was used on the way.
    EXPECT_EQ(ErreurReponse(Etat(429, R"({"ttl":18446744073709551615})")).DonneDetailTexte(eCleTtl),
              UniChaine(u"18446744073709551615"));
}

TEST(ErreurReponse, CorpsTronquesEtEnormes)
{
    std::string const corps = R"({"statusCode":"400","erreurs":"Texte trop long","ttl":3})";
    for (size_t n = 0; n < corps.size(); ++n) {
        // The status stays 400 for each prefix, yet the code is 500: the 400 of the complete body
        // comes from its statusCode member, not from the HTTP status.
        DErreur const erreur = ErreurReponse(Etat(400, std::string_view(corps).substr(0, n)));
        // A cut body is not JSON: no details, a server failure.
        EXPECT_EQ(erreur.DonneCode(), 500) << n;
        EXPECT_FALSE(erreur.DonneDetails().has_value()) << n;
    }
    // Were it read, this body would give code 400. Past the size limit it counts as unreadable,
    // with the same result as a cut one: 500 and no details.
    std::string const enorme = R"({"statusCode":"400","x":")" + std::string(size_t(kTailleMaxCorps), 'a') + "\"}";
    DErreur const erreur = ErreurReponse(Etat(400, enorme));
    EXPECT_EQ(erreur.DonneCode(), 500);
    EXPECT_FALSE(erreur.DonneDetails().has_value());
}

// The kept members are written again rather than cut out of the input: the first row receives
// idUtilisateur before idOrganisation and expects them in the opposite order. Their values are not
// checked for type, so null and nested arrays pass.
TEST(ReduitInfosConnexion, MembresGardes)
{
    struct Cas {
        char const *nom;
        char const *corps;
        std::optional<std::string> attendu;
    } const cas[] = {
        {"both, others dropped", R"({"nom":"Roy","idUtilisateur":12,"idOrganisation":"o-3"})",
         R"({"idOrganisation":"o-3","idUtilisateur":12})"},
        {"one only", R"({"idUtilisateur":12})", R"({"idUtilisateur":12})"},
        {"null kept as it comes", R"({"idOrganisation":null,"idUtilisateur":[1,{"a":true}]})",
         R"({"idOrganisation":null,"idUtilisateur":[1,{"a":true}]})"},
        {"neither", R"({"nom":"Roy"})", std::nullopt},
        {"not an object", R"([{"idUtilisateur":12}])", std::nullopt},
        {"not JSON", "idUtilisateur=12", std::nullopt},
        {"empty", "", std::nullopt},
        {"cut", R"({"idUtilisateur":12)", std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ReduitInfosConnexion(c.corps), c.attendu);
    }
}

TEST(JetonTransportable, CaracteresRefuses)
{
    // The refused characters are those that would end or alter a cookie value or its header line;
    // a carriage return and line feed, for instance, would start a header of their own. The last
    // row is a string of one null character, which is not the same case as the empty token.
    struct Cas {
        char const *nom;
        QString jeton;
        bool accepte;
    } const cas[] = {
        {"plain", QStringLiteral("rfj-1-abc_DEF.~+/="), true},
        {"empty", QString(), false},
        {"carriage return", QStringLiteral("a\r\nSet-Cookie: x"), false},
        {"semicolon", QStringLiteral("a; autre=1"), false},
        {"blank", QStringLiteral("a b"), false},
        {"quote", QStringLiteral("a\"b"), false},
        {"comma", QStringLiteral("a,b"), false},
        {"backslash", QStringLiteral("a\\b"), false},
        {"delete", QStringLiteral("a\x7f"), false},
        {"non-ASCII", QStringLiteral("jéton"), false},
        {"zero", QString(QChar(0)), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(JetonTransportable(UniChaine(c.jeton)), c.accepte);
    }
}

} // namespace
