// The text forms of the commands: the Base64 members (the peers' decoding rules,
// quirks included), the command text and its strict reading on damaged input.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using nlohmann::json;
using soutien::Issue;
using soutien::Utf8;

TEST(CommandesJson, Encodage)
{
    struct Cas {
        std::u16string texte;
        char const *attendu;
    };
    for (Cas const &c : std::vector<Cas>{{u"", ""},
                                         {u"a", "YQ=="},
                                         {u"ab", "YWI="},
                                         {u"abc", "YWJj"},
                                         {u"\u00e9", "w6k="},
                                         {u"𝄞", "8J2Eng=="},
                                         {std::u16string(u"a\0b", 3), "YQBi"},
                                         {u"<msg-\u00e9@x>", "PG1zZy3DqUB4Pg=="}}) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(Utf8(EncodeChainePourCommandeJson(UniChaine(std::u16string_view(c.texte)))), c.attendu);
    }
}

// The decoded text's units; expected values worked out from the peers' rules.
TEST(CommandesJson, Decodage)
{
    struct Cas {
        char const *nom;
        std::string valeur;
        std::u16string attendu;
        // The engine's string reads an ill-formed sequence as U+FFFD where the
        // Unicode string drops it.
        std::u16string attenduChaineN = u"=";
    };
    std::vector<Cas> const cas = {
        {"vide", "", u""},
        {"complet", "YWJj", u"abc"},
        {"remplissage", "YQ==", u"a"},
        {"deuxCaracteresFinaux", "YWJjZA", u"abcd"},
        {"troisCaracteresFinaux", "YWI", u"ab"},
        // A lone last character: its missing partner counts as all bits set.
        {"caractereIsole", "YWJjZ", u"abcg"},
        {"seulCaractere", "Y", u"c"},
        // "=" ends decoding in the third and fourth places; what follows is ignored.
        {"egalTroisieme", "YQ==Zm9v", u"a"},
        {"egalQuatrieme", "YWI=Zm9v", u"ab"},
        {"egalSeulTroisieme", "YQ=x", u"a"},
        // Outside the alphabet means eight bits set: the last byte of "YWJ\n" is
        // 0xFF (dropped as UTF-8), never the 0x7F that six bits would give.
        {"sautDeLigneQuatrieme", "YWJ\n", u"ab", u"ab\ufffd"},
        {"espaceTroisieme", "YW Jj", u"ao\u024f"},
        // "=" in the first place is outside the alphabet: 0xFC, 0x00, 0x00.
        {"egalPremier", "=AAA", std::u16string(2, u'\0'), std::u16string(u"\ufffd\0\0", 3)},
        {"nonAscii", "w6k=\xc3\xa9", u"\u00e9"},
        {"accent", "w6k=", u"\u00e9"},
        {"astral", "8J2Eng==", u"𝄞"},
        {"zeroInterne", "YQBi", std::u16string(u"a\0b", 3)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DecodeChaineDeLaCommandeJson(c.valeur).Texte(), c.attendu);
        EXPECT_EQ(UniChaine(DecodeChaineEnChaineN(c.valeur)).Texte(),
                  c.attenduChaineN == u"=" ? c.attendu : c.attenduChaineN);
    }
}

TEST(CommandesJson, DecodageDeChaqueLongueurSansDepasser)
{
    // Every prefix of a value with every kind of character: the decoders never read
    // past it (the sanitizers watch) and never fail.
    std::string const valeur = "8J2Eng==\n -_=\xff\xc3\xa9YWJjZA==w6k";
    for (std::size_t n = 0; n <= valeur.size(); ++n) {
        std::string const prefixe = valeur.substr(0, n);
        (void)DecodeChaineDeLaCommandeJson(prefixe);
        (void)DecodeChaineEnChaineN(prefixe);
    }
}

TEST(CommandesJson, AllerRetour)
{
    std::mt19937 alea(111);
    std::uniform_int_distribution<int> sorte(0, 5);
    for (int essai = 0; essai < 300; ++essai) {
        std::u16string texte;
        int const longueur = essai % 40;
        for (int i = 0; i < longueur; ++i) {
            switch (sorte(alea)) {
            case 0:
                texte += static_cast<char16_t>(u'a' + alea() % 26);
                break;
            case 1:
                texte += u"\u00e9\u0153"[alea() % 2];
                break;
            case 2:
                texte += u"𝄞";
                break;
            case 3:
                texte += u'\0';
                break;
            case 4:
                texte += u"\n\"\\"[alea() % 3];
                break;
            default:
                texte += static_cast<char16_t>(0x4e00 + alea() % 1000);
            }
        }
        UniChaine const t{std::u16string_view(texte)}; // every unit, zeros included
        ASSERT_EQ(t.Texte(), texte);
        std::string const encode = Utf8(EncodeChainePourCommandeJson(t));
        EXPECT_EQ(encode.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(DecodeChaineDeLaCommandeJson(encode).Texte(), texte);
        EXPECT_EQ(UniChaine(DecodeChaineEnChaineN(encode)).Texte(), texte);
    }
}

TEST(CommandesJson, Serialisation)
{
    json commande = {{"message", "Ouvre"}, {"b", 1}, {"_dib37", "L\u00e9\n"}, {"Z", nullptr}, {"_dib105", "x"}};
    EXPECT_EQ(Utf8(SerialiseJson(commande)), R"({"Z":null,"_dib105":"x","_dib37":"Lé\n","b":1,"message":"Ouvre"})");
    EXPECT_EQ(SerialiseJson(commande).Texte().find(u'\n'), std::u16string::npos);
    // Encoded members keep the whole command ASCII.
    json encode = {{"_dib82", Utf8(EncodeChainePourCommandeJson(UniChaine(u"\u00e9t\u00e9 𝄞")))}};
    UniChaine const texteEncode = SerialiseJson(encode);
    for (char16_t u : texteEncode.Texte())
        EXPECT_LT(u, 0x80);
    EXPECT_EQ(Utf8(SerialiseJson(json())), "null");
    EXPECT_EQ(Issue([] { return Utf8(SerialiseJson(json{{"cle", "\xff"}})); }), "type_error 316");
    EXPECT_EQ(Issue([] { return Utf8(SerialiseJson(json{{"cle", "\xc3"}})); }), "type_error 316");
}

TEST(CommandesJson, SerialisationRapideCommeLaConversionSimple)
{
    // The widening of ASCII blocks against the plain UTF-8 reading of the dump, on
    // texts whose multi-byte characters fall on every side of the block edges.
    std::mt19937 alea(16);
    char const *const autres[] = {"\u00e9", "\u2019", "𝄞", "\u0153", "\"", "\\", "\n"};
    for (int essai = 0; essai < 400; ++essai) {
        std::string texte;
        int const longueur = 1 + essai % 70;
        for (int i = 0; i < longueur; ++i)
            texte += alea() % 4 == 0 ? std::string(autres[alea() % 7]) : std::string(1, static_cast<char>('a' + alea() % 26));
        json const commande = {{"message", "LanceCorrection"}, {"_dib37", texte}};
        SCOPED_TRACE(texte);
        EXPECT_EQ(SerialiseJson(commande).Texte(), UniChaine(commande.dump(), UniChaine::kCodageUTF8).Texte());
    }
    // A command larger than the kept working texts, then a small one on the same thread.
    json const grande = {{"_dib37", std::string(5u << 20, 'x') + "\u00e9"}};
    EXPECT_EQ(SerialiseJson(grande).Longueur(), static_cast<int>((5u << 20) + 14));
    EXPECT_EQ(Utf8(SerialiseJson(json{{"a", 1}})), R"({"a":1})");
}

std::string Imbrique(int niveaux)
{
    return std::string(static_cast<std::size_t>(niveaux), '[') + std::string(static_cast<std::size_t>(niveaux), ']');
}

// Objects and arrays in turn, two levels per step.
std::string Alterne(int pas)
{
    std::string t;
    for (int i = 0; i < pas; ++i)
        t += "{\"a\":[";
    return t;
}

TEST(CommandesJson, Lecture)
{
    struct Cas {
        char const *nom;
        std::string texte;
        char const *attendu; // the value's dump, or the exception
    };
    std::vector<Cas> const cas = {
        {"vide", "", "null"},
        {"objet", R"( {"b":[1,2.5,"é"],"a":null} )", R"({"a":null,"b":[1,2.5,"é"]})"},
        {"nombre", "42", "42"},
        {"blancs", " \t\n", "parse_error 101"},
        {"commentaire", "/*c*/{}", "parse_error 101"},
        {"commentaireLigne", "{}//c", "parse_error 101"},
        {"suite", "{} {}", "parse_error 101"},
        {"tronque", R"({"a":)", "parse_error 101"},
        {"chaineTronquee", R"({"a":"abc)", "parse_error 101"},
        {"utf8Invalide", "\"\xff\"", "parse_error 101"},
        {"utf8Coupe", "\"\xc3\"", "parse_error 101"},
        {"zeroBrut", std::string("\"a\0b\"", 5), "parse_error 101"},
        {"imbrication512", Imbrique(512), "ok"},
        {"imbrication513", Imbrique(513), "parse_error 101"},
        {"imbricationMixte", Alterne(300), "parse_error 101"},
        {"imbrication200000", std::string(200000, '['), "parse_error 101"},
        {"crochetDansChaine", "[\"" + std::string(600, '[') + "\"]", "ok"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Issue([&] {
                      json const j = ConvertisChaineEnJSON(c.texte);
                      std::string const texte = j.dump();
                      return texte.size() > 100 ? std::string("ok") : texte;
                  }),
                  c.attendu);
    }
}

TEST(CommandesJson, ImbricationTropProfondeNommeSaPosition)
{
    try {
        ConvertisChaineEnJSON(R"({"a":)" + Imbrique(600));
        FAIL() << "read without error";
    } catch (json::parse_error const &e) {
        EXPECT_EQ(e.byte, 5u + 512u);
        EXPECT_NE(std::string(e.what()).find("nesting deeper than 512 levels"), std::string::npos);
    }
}

TEST(CommandesJson, GrandeCommande)
{
    // A 10 MB text member both ways.
    std::string grand(10 * 1024 * 1024, 'e');
    json const commande = {{"message", "LanceCorrection"}, {"_dib37", grand}};
    UniChaine const texte = SerialiseJson(commande);
    json const relu = ConvertisChaineEnJSON(Utf8(texte));
    EXPECT_EQ(relu, commande);
}

} // namespace
