// Inflections of new words taken from the lexicon's words of the same ending, on
// small lexicons: the longest ending wins, the vote among its lemmas, the
// category and features asked, the verb models; and lexicons that follow one
// another at the same address each answer with their own words.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoperso/InflexionsLexique.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"

namespace {

using lexique::Categorie;
namespace tr = lexique::traits;

constexpr char kNomsX[] = "cheval\tcheval\tnom\tm sg\t*\n"
                          "chevaux\tcheval\tnom\tm pl\t*\n"
                          "journal\tjournal\tnom\tm sg\t*\n"
                          "journaux\tjournal\tnom\tm pl\t*\n"
                          "festival\tfestival\tnom\tm sg\t*\n"
                          "festivals\tfestival\tnom\tm pl\t*\n"
                          "normal\tnormal\tadj\tm sg\t*\n"
                          "normaux\tnormal\tadj\tm pl\t*\n"
                          "normale\tnormal\tadj\tf sg\t*\n"
                          "normales\tnormal\tadj\tf pl\t*\n"
                          "bateau\tbateau\tnom\tm sg\t*\n"
                          "bateaux\tbateau\tnom\tm pl\t*\n"
                          "aimer\taimer\tverbe\tinf\t*\n"
                          "aimons\taimer\tverbe\tipre 1 pl\t*\n"
                          "finir\tfinir\tverbe\tinf\t*\n"
                          "finissons\tfinir\tverbe\tipre 1 pl\t*\n";

// The same nouns with a plural in -s: another lexicon, another answer.
constexpr char kNomsS[] = "cheval\tcheval\tnom\tm sg\t*\n"
                          "chevals\tcheval\tnom\tm pl\t*\n";

nbk::TamponMemoire Construis(char const *tsv)
{
    lexique::EcrivainLexique ecrivain("fr");
    for (auto &e : lexique::LisTexteFormes(tsv, "essai.tsv"))
        ecrivain.Ajoute(std::move(e));
    return ecrivain.Construis();
}

std::string U8(std::u16string const &t)
{
    return std::string(t.begin(), t.end()); // the cases are ASCII
}

TEST(InflexionsLexique, TheChangeOfTheWordsOfTheLongestEnding)
{
    nbk::TamponMemoire octets = Construis(kNomsX);
    lexique::Lexique lex(&octets);
    struct Cas {
        char16_t const *mot;
        Categorie categorie;
        uint32_t traits;
        uint32_t exclus;
        char16_t const *attendu; // null: no change found
    } const cas[] = {
        {u"chacheval", Categorie::Nom, tr::kPluriel, tr::kFeminin, u"chachevaux"}, // "heval": cheval alone
        {u"amiral", Categorie::Nom, tr::kPluriel, tr::kFeminin, u"amiraux"},       // "al": two -aux, one -s
        {u"plateau", Categorie::Nom, tr::kPluriel, tr::kFeminin, u"plateaux"},
        {u"anormal", Categorie::Adjectif, tr::kFeminin | tr::kSingulier, 0, u"anormale"},
        {u"anormal", Categorie::Adjectif, tr::kFeminin | tr::kPluriel, 0, u"anormales"},
        {u"zzzz", Categorie::Nom, tr::kPluriel, 0, nullptr},                 // no lemma of any ending
        {u"al", Categorie::Nom, tr::kPluriel, 0, nullptr},                   // too short
        {u"tribunal", Categorie::Verbe, tr::kPluriel, 0, nullptr},           // no verb of that ending
        {u"*eval", Categorie::Nom, tr::kPluriel, 0, u"*evaux"},             // a "*" is a letter, not a pattern
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8(c.mot));
        std::optional<modules::ChangementFin> const changement =
            modules::ChangementSelonLexique(lex, c.mot, c.categorie, c.traits, c.exclus);
        if (c.attendu == nullptr) {
            EXPECT_FALSE(changement.has_value());
            continue;
        }
        ASSERT_TRUE(changement.has_value());
        EXPECT_EQ(U8(changement->Applique(c.mot)), U8(c.attendu));
    }
    EXPECT_EQ(U8(modules::ModeleSelonLexique(lex, u"tweeter", 2)), "aimer");
    EXPECT_EQ(U8(modules::ModeleSelonLexique(lex, u"rougir", 2)), "finir");
    EXPECT_EQ(modules::ModeleSelonLexique(lex, u"prendre", 2), u"");
}

// Words of each category with shared endings, and two endings split between
// categories: three nouns and an adjective in "-ette" (three quarters), three
// nouns and two adjectives in "-ique", two adverbs and two nouns in "-ement".
constexpr char kCategories[] = "simplifier\tsimplifier\tverbe\tinf\t*\n"
                               "simplifions\tsimplifier\tverbe\tipre 1 pl\t*\n"
                               "vérifier\tvérifier\tverbe\tinf\t*\n"
                               "modifier\tmodifier\tverbe\tinf\t*\n"
                               "purifier\tpurifier\tverbe\tinf\t*\n"
                               "heureux\theureux\tadj\tm sg\t*\n"
                               "heureuse\theureux\tadj\tf sg\t*\n"
                               "joyeux\tjoyeux\tadj\tm sg\t*\n"
                               "peureux\tpeureux\tadj\tm sg\t*\n"
                               "budget\tbudget\tnom\tm sg\t*\n"
                               "gadget\tgadget\tnom\tm sg\t*\n"
                               "widget\twidget\tnom\tm sg\t*\n"
                               "fillette\tfillette\tnom\tf sg\t*\n"
                               "chaussette\tchaussette\tnom\tf sg\t*\n"
                               "trompette\ttrompette\tnom\tf sg\t*\n"
                               "coquette\tcoquet\tadj\tf sg\t*\n"
                               "musique\tmusique\tnom\tf sg\t*\n"
                               "tunique\ttunique\tnom\tf sg\t*\n"
                               "panique\tpanique\tnom\tf sg\t*\n"
                               "magique\tmagique\tadj\tm sg\t*\n"
                               "unique\tunique\tadj\tm sg\t*\n"
                               "rapidement\trapidement\tadv\t\t*\n"
                               "lentement\tlentement\tadv\t\t*\n"
                               "changement\tchangement\tnom\tm sg\t*\n"
                               "gouvernement\tgouvernement\tnom\tm sg\t*\n";

TEST(InflexionsLexique, TheCategoryTheWordsOfTheLongestEndingShare)
{
    nbk::TamponMemoire octets = Construis(kCategories);
    lexique::Lexique lex(&octets);
    struct Cas {
        char16_t const *mot;
        std::optional<Categorie> attendue;
    } const cas[] = {
        {u"glorbifier", Categorie::Verbe},    // "ifier": four infinitives
        {u"flonkeux", Categorie::Adjectif},   // "eux": the feminine does not end so
        {u"glorbidget", Categorie::Nom},      // "idget" has one form only, "dget" three
        {u"cravouette", Categorie::Nom},      // three nouns of four: enough
        {u"glorbique", std::nullopt},         // three nouns of five: split
        {u"vrouchement", std::nullopt},       // split at "ement"; "ment" is not tried
        {u"widget", std::nullopt},            // the word is not its own evidence
        {u"zzzzzz", std::nullopt},            // no ending shared
        {u"eux", std::nullopt},               // too short to have an ending
        {u"", std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8(c.mot));
        EXPECT_EQ(modules::CategorieSelonLexique(lex, c.mot), c.attendue);
    }
}

TEST(InflexionsLexique, EachLexiconAnswersWithItsOwnWords)
{
    // One after the other in the same place, more of them than are remembered:
    // an answer kept for an earlier lexicon must never serve a later one.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        bool const enS = i % 2 == 1;
        nbk::TamponMemoire octets = Construis(enS ? kNomsS : kNomsX);
        auto lex = std::make_unique<lexique::Lexique>(&octets);
        auto const changement =
            modules::ChangementSelonLexique(*lex, u"chacheval", Categorie::Nom, tr::kPluriel, tr::kFeminin);
        ASSERT_TRUE(changement.has_value());
        EXPECT_EQ(U8(changement->Applique(u"chacheval")), enS ? "chachevals" : "chachevaux");
    }
}

} // namespace
