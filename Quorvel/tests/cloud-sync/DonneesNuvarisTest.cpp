// The readers of the cloud's answers: each kind of member where it is read,
// the defaults, what makes an answer unreadable (never an exception), cut and
// damaged texts, and the reduction of the account description.

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DonneesNuvaris.h"

namespace {

// Feeds literal JSON texts to the readers of the service's answers and checks what comes back.
// Each text becomes the program's own string type through a UTF-8 decoding, so an invalid byte
// turns into a replacement character before a reader sees it. LisTout runs eleven readers over one
// text, for the tests that treat them alike; LisErreursGuid stands apart because it returns a
// plain list, empty on failure, instead of an optional. A table of named cases covers members and
// defaults, and the last tests cut an answer at each byte and read very large ones. An exception
// escaping from a reader fails the test that called it.
UniChaine T(char const *utf8) { return UniChaine(QString::fromUtf8(utf8)); }

// Whether every reader but LisErreursGuid gives something for the text.
struct Lus {
    // LisTout fills these by position, and they are all bool, so a changed order would compile and
    // silently mix up the readers.
    bool abonnements, attribution, groupes, infos, editeurs, options, orphelins, publics, listeOrphelins, pull, push;
};
Lus LisTout(UniChaine const &t)
{
    return {LisAbonnements(t).has_value(),
            LisAttributionPublication(t).has_value(),
            LisGroupesPourPublication(t).has_value(),
            ExtraisInfosCompteNuvaris(t).has_value(),
            LisListeEditeurs(t).has_value(),
            LisOptionsPublicationPourDocument(t).has_value(),
            LisDocumentsOrphelins(t).has_value(),
            LisListeDocumentsAbonnementPublic(t).has_value(),
            LisListeDocumentsOrphelins(t).has_value(),
            LisReponsePull(t).has_value(),
            LisReponsePush(t).has_value()};
}

TEST(DonneesNuvaris, TextesIllisiblesPourTous)
{
    // Some of these are valid JSON whose root is not an object, some are cut short, and some
    // repeat a key. A repeated key is refused even when it is one, like "a", that no case here
    // reads.
    for (char const *texte : {"", "null", "[]", "3", "\"x\"", "{", "{\"documents\":[]", "{\"a\":1,\"a\":2}",
                              "{\"documents\":[],\"documents\":[]}", "{\"x\":\"\xff\"} "}) {
        Lus const l = LisTout(T(texte));
        // LisAttributionPublication accepts {}, so its refusal of {"a":1,"a":2} comes from the
        // text itself and not from an absent member.
        EXPECT_FALSE(l.abonnements || l.groupes || l.editeurs || l.options || l.orphelins || l.publics ||
                     l.listeOrphelins || l.pull || l.push || l.attribution || l.infos)
            << texte;
        EXPECT_TRUE(LisErreursGuid(T(texte)).empty()) << texte;
    }
    // Nesting past 512 levels.
    std::string profond = "{\"documents\":";
    // 600 arrays inside the object make 601 levels. The brackets balance, so the text is deep but
    // not cut.
    profond += std::string(600, '[') + std::string(600, ']') + "}";
    EXPECT_FALSE(LisReponsePull(UniChaine(QString::fromStdString(profond))).has_value());
}

TEST(DonneesNuvaris, LesCasDesLecteurs)
{
    struct Cas {
        char const *nom;
        // Returns true when the reader behaved as expected. The lambdas test r before
        // dereferencing it, so a refused answer is a failed case and not an access to an empty
        // optional.
        std::function<bool()> verifie;
    } const cas[] = {
        {"abonnements empty", [] { auto r = LisAbonnements(T(R"({"abonnements":[]})")); return r && r->empty(); }},
        {"abonnements an object", [] { return !LisAbonnements(T(R"({"abonnements":{}})")); }},
        {"abonnements defaults",
         [] {
             // The entry has no flags, so those expected below are the reader's defaults. donnees
             // comes back as the same text, not decoded.
             auto r = LisAbonnements(T(R"({"abonnements":[{"guid":"g","version":2,"nom":"n","type":2,"donnees":"QQ=="}]})"));
             return r && r->size() == 1 && (*r)[0].metadonnees.EstPartageay() &&
                    !(*r)[0].metadonnees.EstProprietaire() && (*r)[0].metadonnees.EstAbonnementPublic() &&
                    !(*r)[0].informations.has_value() && (*r)[0].donnees == UniChaine(u"QQ==");
         }},
        {"abonnements without donnees",
         [] { return !LisAbonnements(T(R"({"abonnements":[{"guid":"g","version":2,"nom":"n","type":2}]})")); }},
        {"abonnements informations",
         [] {
             auto r = LisAbonnements(
                 T(R"({"abonnements":[{"guid":"g","version":2,"nom":"n","type":2,"donnees":"","informations":{"a":1}}]})"));
             // The guid is copied from the enclosing entry. nlohmann reads a braced list of pairs
             // that start with a string as an object, so the expected value is {"a":1} and not an
             // array.
             return r && (*r)[0].informations && (*r)[0].informations->guid == UniChaine(u"g") &&
                    (*r)[0].informations->informations == nlohmann::json{{"a", 1}};
         }},
        {"attribution {}", [] { auto r = LisAttributionPublication(T("{}")); return r && !r->options; }},
        {"attribution null state", [] { return !LisAttributionPublication(T(R"({"nouvelEtatDoc":null})")); }},
        {"attribution array", [] { return !LisAttributionPublication(T("[]")); }},
        {"attribution options",
         [] {
             // An absent nouvelEtatDoc means no options, while a null one makes the answer
             // unreadable; only an object fills them.
             auto r = LisAttributionPublication(T(R"({"nouvelEtatDoc":{"idGroupe":"G","imposay":true}})"));
             return r && r->options && r->options->idGroupe == UniChaine(u"G") && r->options->imposay;
         }},
        {"groups",
         [] {
             auto r = LisGroupesPourPublication(
                 T(R"({"infosGroupes":{"listeGroupes":[{"idGroupe":"1","nom":"Équipe"}]}})"));
             // The entry gives no etatPublication, which then reads as 0.
             return r && r->size() == 1 && (*r)[0].nom == T("Équipe") && (*r)[0].etatPublication == 0;
         }},
        {"groups null list", [] { return !LisGroupesPourPublication(T(R"({"infosGroupes":{"listeGroupes":null}})")); }},
        {"options imposay 1",
         [] { return !LisOptionsPublicationPourDocument(T(R"({"groupes":[{"idGroupe":"1","imposay":1}]})")); }},
        {"editors id as text",
         [] {
             // A number in quotes is not converted: one such id refuses the whole list.
             return !LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":"12","nom":"n","nomUtilisateur":"u"}]})"));
         }},
        {"editors id 12.9",
         [] {
             auto r = LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":12.9,"nom":"n","nomUtilisateur":"u"}]})"));
             return r && (*r)[0].idUtilisateur == 12;
         }},
        {"editors id -12.9 toward zero",
         [] {
             // Rounding down would give -13; dropping the fraction gives -12.
             auto r = LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":-12.9,"nom":"n","nomUtilisateur":"u"}]})"));
             return r && (*r)[0].idUtilisateur == -12;
         }},
        {"editors id beyond 32 bits",
         [] {
             // The largest signed 32-bit value is 2147483647. One more must be refused, not
             // wrapped round to a negative id.
             return !LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":2147483648,"nom":"n","nomUtilisateur":"u"}]})"));
         }},
        {"editors id 1e3",
         [] {
             // nlohmann parses 1e3 as floating point although its value is whole, so a reader that
             // took only integer tokens would miss it.
             auto r = LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":1e3,"nom":"n","nomUtilisateur":"u"}]})"));
             return r && (*r)[0].idUtilisateur == 1000;
         }},
        {"editors id 1e400", [] {
             // The largest double is about 1.8e308, so this number cannot be represented and the
             // answer is refused.
             return !LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":1e400,"nom":"n","nomUtilisateur":"u"}]})"));
         }},
        {"editors id true", [] {
             // nlohmann's get<int>() would turn true into 1, so the type has to be checked before
             // the conversion.
             return !LisListeEditeurs(
                 T(R"({"redacteurs":[{"courriel":"c","idUtilisateur":true,"nom":"n","nomUtilisateur":"u"}]})"));
         }},
        {"orphans without estSupprimay nor donnees",
         [] {
             // This reader takes an absent estSupprimay as false and an absent donnees as no
             // value. LisListeDocumentsOrphelins reads the key orphelins instead, and refuses an
             // entry without donnees.
             auto r = LisDocumentsOrphelins(T(
                 R"({"documents":[{"guid":"g","version":1,"nom":"n","type":2,"estPartageay":false,"estProprietaire":true,"estImposay":false}]})"));
             return r && !(*r)[0].first.EstSupprimay() && !(*r)[0].second && (*r)[0].first.EstProprietaire();
         }},
        {"orphans list",
         [] {
             auto r = LisListeDocumentsOrphelins(
                 T(R"({"orphelins":[{"guid":"g","version":1,"nom":"n","type":2,"estSupprimay":true,"donnees":"d"}]})"));
             return r && (*r)[0].first.EstSupprimay() && (*r)[0].second == UniChaine(u"d");
         }},
        {"orphans list without donnees",
         [] {
             return !LisListeDocumentsOrphelins(
                 T(R"({"orphelins":[{"guid":"g","version":1,"nom":"n","type":2,"estSupprimay":true}]})"));
         }},
        {"public with description only",
         [] {
             auto r = LisListeDocumentsAbonnementPublic(T(
                 R"({"documentsPublics":[{"idDocument":"i","nom":"n","type":2,"estAbonnay":false,"informations":{"description":"d"}}]})"));
             return r && (*r)[0].informationsNom.EstVide() && (*r)[0].informationsDescription == UniChaine(u"d") &&
                    (*r)[0].nomUtilisateur.EstVide();
         }},
        {"public informations not an object",
         [] {
             // informations of the wrong type is ignored here and leaves its texts empty; the
             // entry itself is still read.
             auto r = LisListeDocumentsAbonnementPublic(T(
                 R"({"documentsPublics":[{"idDocument":"i","nom":"n","type":2,"estAbonnay":true,"informations":3}]})"));
             return r && (*r)[0].estAbonnay && (*r)[0].informationsNom.EstVide();
         }},
        {"pull without informations nor donnees",
         [] {
             auto r = LisReponsePull(T(R"({"documents":[{"guid":"g","nom":"n","type":8,"version":3}]})"));
             // Unlike in LisAbonnements, absent informations still give a value, holding an empty
             // object and an empty guid, even though the entry's own guid is "g".
             return r && (*r)[0].informations && (*r)[0].informations->guid.EstVide() &&
                    (*r)[0].informations->informations == nlohmann::json::object() && !(*r)[0].donnees &&
                    (*r)[0].metadonnees.DonneVersion() == 3;
         }},
        {"pull null documents", [] { auto r = LisReponsePull(T(R"({"documents":null})")); return r && r->empty(); }},
        {"pull entry not an object", [] { return !LisReponsePull(T(R"({"documents":[1]})")); }},
        {"pull guid a number", [] { return !LisReponsePull(T(R"({"documents":[{"guid":1}]})")); }},
        {"pull documents an object", [] { return !LisReponsePull(T(R"({"documents":{}})")); }},
        {"push only guid and version",
         [] {
             // The name and type fall back to empty and 0, but a version is required, as the next
             // case shows.
             auto r = LisReponsePush(T(R"({"documents":[{"guid":"g","version":2}]})"));
             return r && (*r)[0].DonneNom().EstVide() && (*r)[0].DonneType() == 0 && (*r)[0].DonneVersion() == 2;
         }},
        {"push without version", [] { return !LisReponsePush(T(R"({"documents":[{"guid":"g"}]})")); }},
        {"guid errors in order",
         [] {
             // nlohmann keeps an object's keys sorted, so "a" comes first although the text begins
             // with "b".
             auto r = LisErreursGuid(T(R"({"erreursGuid":{"b":2,"a":1}})"));
             return r == std::vector<ErreurDocument>{{UniChaine(u"a"), 1}, {UniChaine(u"b"), 2}};
         }},
        {"guid errors stop at a text",
         [] {
             // Reading ends at the first value that is not a number: "a" is kept, and "c" is
             // dropped although its value is good. Sorted key order decides what comes before the
             // stop.
             auto r = LisErreursGuid(T(R"({"erreursGuid":{"a":1,"b":"x","c":3}})"));
             return r == std::vector<ErreurDocument>{{UniChaine(u"a"), 1}};
         }},
        {"guid errors not an object", [] { return LisErreursGuid(T(R"({"erreursGuid":[1]})")).empty(); }},
        {"account reduced",
         [] {
             // The comparison is on text, so it also fixes the form: sorted keys, no spaces, and
             // "autre" left out.
             return ExtraisInfosCompteNuvaris(T(R"({"prenom":"p","autre":1,"estRedacteur":true})")) ==
                    T(R"({"estRedacteur":true,"prenom":"p"})");
         }},
        {"account non-ASCII as UTF-8",
         [] { return ExtraisInfosCompteNuvaris(T(R"({"nom":"\u00c9lo","identifiant":[1]})")) == T(R"({"identifiant":[1],"nom":"Élo"})"); }},
        {"account nothing kept", [] { return !ExtraisInfosCompteNuvaris(T(R"({"autre":1})")); }},
        {"account not an object", [] { return !ExtraisInfosCompteNuvaris(T(R"(["nom"])")); }},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name tells
    // which one failed.
    for (Cas const &c : cas)
        EXPECT_TRUE(c.verifie()) << c.nom;
}

TEST(DonneesNuvaris, ReponsesCoupeesAChaqueOctet)
{
    // "É" takes two bytes in UTF-8, so one of the cuts falls inside a character and not only
    // between JSON tokens.
    QByteArray const pull =
        R"({"documents":[{"guid":"g1","nom":"Éa","type":2,"version":4,"donnees":"QUJD","informations":{"description":"d"}},)"
        R"({"guid":"g2","nom":"b","type":8,"version":1,"estSupprimay":true}]})";
    // The whole text must be readable first, or the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(LisReponsePull(UniChaine(QString::fromUtf8(pull))).has_value());
    // n stops before the full size, so each prefix lacks at least the closing brace.
    for (qsizetype n = 0; n < pull.size(); ++n) {
        UniChaine const t(QString::fromUtf8(pull.left(n)));
        EXPECT_FALSE(LisReponsePull(t).has_value()) << n;
        // The result is dropped: these readers only have to return without throwing.
        LisTout(t);
        (void)LisErreursGuid(t);
    }
}

TEST(DonneesNuvaris, GrandesReponses)
{
    // 100,000 documents, then one of 50 MB.
    std::string texte = "{\"documents\":[";
    for (int i = 0; i < 100000; ++i) {
        // Puts the comma before every entry but the first, as JSON allows none after the last.
        if (i)
            texte += ',';
        texte += "{\"guid\":\"g" + std::to_string(i) + "\",\"nom\":\"n\",\"type\":2,\"version\":1}";
    }
    texte += "]}";
    auto const r = LisReponsePull(UniChaine(QString::fromStdString(texte)));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->size(), 100000u);
    std::string gros = "{\"documents\":[{\"guid\":\"g\",\"donnees\":\"";
    // 52,428,800 letters, one byte each. This entry also lacks nom, type and version, which
    // LisReponsePull does not require.
    gros.append(50 * 1024 * 1024, 'A');
    gros.append("\"}]}");
    auto const g = LisReponsePull(UniChaine(QString::fromStdString(gros)));
    ASSERT_TRUE(g.has_value());
    // An equal length shows that the long text was not cut on the way.
    EXPECT_EQ((*g)[0].donnees->Longueur(), 50 * 1024 * 1024);
}

} // namespace
