/*
 * Checks how DonneMotCherche turns a typed query into the word to look up, and when
 * EstMotDeLiaisonIgnore drops a linking word. A lone symbol or a number becomes its name in the
 * language given, while other text is kept with its blanks and ligatures tidied. The rules are
 * tried in order, so a character that fits two of them takes the name given by the earlier one.
 */
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace {

using R = RechercheGuidesPropositions;

// Outer blanks do not count, so a chevron between spaces is still a lone symbol. Digits alone
// become the word for a number, but 12a stays as typed. In the longer query, runs of blanks shrink
// to one and the ligature becomes two letters.
TEST(MotCherche, QueryWordByRule)
{
    struct Cas {
        char const *nom;
        char16_t const *requete;
        eLangue langue;
        char16_t const *attendu;
    } const kCas[] = {
        {"chevronsFrancais", u"\u00AB", eLangue::Francais, u"guillemet"},
        {"chevronsAnglais", u" \u00BB ", eLangue::Anglais, u"quotation mark"},
        {"guillemetDroit", u"\"", eLangue::Francais, u"guillemet"},
        {"apostropheDroite", u"'", eLangue::Anglais, u"apostrophe"},
        {"quatreChiffres", u"2024", eLangue::Francais, u"nombre"},
        {"quatreChiffresAnglais", u"2024", eLangue::Anglais, u"number"},
        {"chiffresEtLettre", u"12a", eLangue::Francais, u"12a"},
        {"pointVirgule", u";", eLangue::Francais, u"ponctuation"},
        {"pointVirguleAnglais", u";", eLangue::Anglais, u"punctuation"},
        {"pourcentAnglais", u"%", eLangue::Anglais, u"percent"},
        {"blancsEtLigature", u"  c\u0153ur   de  lion ", eLangue::Francais, u"coeur de lion"},
        {"vide", u"   ", eLangue::Francais, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(R::DonneMotCherche(UniChaine(c.requete), c.langue), UniChaine(c.attendu));
    }
}

TEST(MotCherche, RightSingleQuotationMarkIsAnApostropheFirst)
{
    // The apostrophe rule comes before the quotation-mark rule.
    UniChaine const attendu = UniCaractere::EstApostrophe(u'\u2019') ? UniChaine(u"apostrophe")
                                                                     : UniChaine(u"quotation mark");
    // The expected word is worked out from the character class, so the test follows the order of
    // the rules however the class treats this character.
    EXPECT_EQ(R::DonneMotCherche(UniChaine(u"\u2019"), eLangue::Anglais), attendu);
}

TEST(MotCherche, AmpersandWhenItIsNotPunctuation)
{
    // Rule 3 (one punctuation character) comes before rule 4.
    bool const ponctuation = UniCaractere::EstPonctuation(u'&');
    EXPECT_EQ(R::DonneMotCherche(UniChaine(u"&"), eLangue::Francais),
              UniChaine(ponctuation ? u"ponctuation" : u"esperluette"));
    EXPECT_EQ(R::DonneMotCherche(UniChaine(u"&"), eLangue::Anglais),
              UniChaine(ponctuation ? u"punctuation" : u"ampersand"));
}

TEST(MotCherche, ConnectorsSkippedInLongQueriesOnly)
{
    struct Cas {
        char const *nom;
        char16_t const *mot;
        eLangue langue;
        // The number of words in the whole query. The same word is dropped at three and kept at
        // two, so that a short query does not lose half its content.
        int nbMots;
        bool ignore;
    } const kCas[] = {
        {"deTroisMots", u"de", eLangue::Francais, 3, true},
        {"deDeuxMots", u"de", eLangue::Francais, 2, false},
        {"d", u"d", eLangue::Francais, 4, true},
        {"aAccent", u"\u00E0", eLangue::Francais, 3, true},
        {"aSansAccent", u"a", eLangue::Francais, 3, false},
        {"deMajuscule", u"De", eLangue::Francais, 3, false},
        {"ofAnglais", u"of", eLangue::Anglais, 3, true},
        {"ofFrancais", u"of", eLangue::Francais, 3, false},
        {"deAnglais", u"de", eLangue::Anglais, 3, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The word must match exactly, in its own language: an unaccented or capitalised form is
        // kept, and so is a French linking word in an English query.
        EXPECT_EQ(R::EstMotDeLiaisonIgnore(UniChaine(c.mot), c.langue, c.nbMots), c.ignore);
    }
}

} // namespace
