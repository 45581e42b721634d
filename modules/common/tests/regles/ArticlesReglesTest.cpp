// The guide article each detection names: every code a language's rules
// report, and every word its table names, leads to an article of that
// language's guide tree; the word a detection proposes or reports picks the
// article of its pair, whatever its capitals and apostrophe.

#include <gtest/gtest.h>

#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "modules/common/module/GuidesModule.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/guides/TableGuides.h"

namespace {

using namespace regles;

// The module's tree over a language's generated table, with the look-up by
// number that needs no personal context.
struct Arbre : modules::ArbreGuidesModule {
    explicit Arbre(guides::TableGuides const &t) : ArbreGuidesModule(t) {}
    bool EstArticle(int no) const
    {
        NoeudGuideImpl const *n = TrouveNoeud(no);
        return n != nullptr && !n->NomFichier().EstVide();
    }
};

std::string U8(std::u16string_view t)
{
    return to_string(nbk::ChaineN(t));
}

TEST(ArticlesRegles, EveryCodeAndWordOfBothLanguagesNamesAnArticleOfItsGuide)
{
    struct Langue {
        eLangue langue;
        guides::TableGuides (*table)();
    } const kLangues[] = {{eLangue::Francais, guides::TableGuidesFR}, {eLangue::Anglais, guides::TableGuidesEN}};
    for (Langue const &l : kLangues) {
        SCOPED_TRACE(static_cast<int>(l.langue));
        ReglesLangue const *r = DonneReglesLangue(l.langue);
        ASSERT_NE(r, nullptr);
        Arbre const arbre(l.table());
        ASSERT_FALSE(r->titres.empty());
        // The unknown word, then every code the rules give a title.
        EXPECT_TRUE(arbre.EstArticle(DonneArticleDetection(l.langue, 1)));
        for (ReglesLangue::TitreDetection const &t : r->titres) {
            int32_t const no = DonneArticleDetection(l.langue, t.code);
            EXPECT_TRUE(arbre.EstArticle(no)) << "code " << t.code << " article " << no;
        }
        for (ReglesLangue::ArticleMot const &a : r->articlesMots) {
            SCOPED_TRACE(U8(a.mot));
            EXPECT_TRUE(arbre.EstArticle(a.article)) << a.article;
            // An entry is written as the look-up writes the words, or it is
            // never found.
            EXPECT_EQ(DonneArticleDetection(l.langue, a.code, a.mot), a.article);
            EXPECT_NE(DonneTitreDetection(l.langue, a.code), u"") << a.code;
        }
    }
}

TEST(ArticlesRegles, TheWordOfTheDetectionPicksItsPair)
{
    struct Cas {
        eLangue langue;
        uint16_t code;
        std::u16string_view correction, mot;
        int32_t article;
    } const kCas[] = {
        // The proposal first: "ou" corrected to "où" is the article on ou and où.
        {eLangue::Francais, kCodeHomophone, u"où", u"ou", 1104},
        {eLangue::Francais, kCodeHomophone, u"à", u"a", 1103},
        // As typed: a capital, the typographic apostrophe.
        {eLangue::Francais, kCodeHomophone, u"Ces", u"Ses", 1105},
        {eLangue::Francais, kCodeHomophone, u"qu\u2019elle", u"quelle", 1109},
        {eLangue::Francais, kCodeHomophone, u"Son", u"Sont", 1107},
        // "On a jamais": the verb takes the negation's "n'", on and ont's article.
        {eLangue::Francais, kCodeHomophone, u"n\u2019a", u"a", 1108},
        // A proposal the table lacks: the reported word decides.
        {eLangue::Francais, kCodeHomophone, u"plutôt", u"peut", 1113},
        // Neither: the article on homophones in general.
        {eLangue::Francais, kCodeHomophone, u"plutôt", u"plus tôt", 1102},
        // A word of one code does not lend its article to another.
        {eLangue::Francais, kCodeAccordSujetVerbe, u"sont", u"son", 307},
        {eLangue::Francais, kCodeAccordNombreGN, u"leurs", u"leur", 303},
        {eLangue::Francais, kCodeAccordNombreGN, u"quatre-vingts", u"quatre-vingt", 315},
        {eLangue::Francais, kCodeAccordNombreGN, u"maisons", u"maison", 305},
        {eLangue::Francais, kCodeEspacesMultiples, u"", u"", 507},
        {eLangue::Anglais, kCodeConfusion, u"there", u"their", 1103},
        {eLangue::Anglais, kCodeConfusion, u"It\u2019s", u"Its", 301},
        {eLangue::Anglais, kCodeConfusion, u"than", u"then", 1105},
        // A deletion proposes nothing: "more taller".
        {eLangue::Anglais, kCodeConfusion, u"", u"more", 310},
        {eLangue::Anglais, kCodeArticleIndefini, u"an", u"a", 304},
        {eLangue::Anglais, kCodeAccordSujetVerbe, u"are", u"is", 302},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(U8(c.mot) + " -> " + U8(c.correction));
        EXPECT_EQ(DonneArticleDetection(c.langue, c.code, c.correction, c.mot), c.article);
    }
    // A language without rules has no article.
    EXPECT_EQ(DonneArticleDetection(eLangue::Autre, kCodeHomophone, u"a", u"a"), 0);
}

} // namespace
