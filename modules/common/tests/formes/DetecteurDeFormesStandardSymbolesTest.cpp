// The standard detector on sentences with list markers, initials, names, hashtags,
// emoticons, lengths, sums and positions: which forms it keeps, in order.

#include "modules/common/formes/DetecteurDeFormesStandard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/text/ElisionMots.h"
#include "modules/common/tests/formes/FormesTrouvees.h"

namespace {

using nbk::ChaineN;

using Prise = formestrouvees::Trouvee;

// The text passed must be the one the detector was built on, as both callers here ensure; the
// detector is taken by non-const reference, so a caller can set it up its own way first.
std::vector<Prise> Prises(DetecteurFormesSpecialesStandard &d, std::u16string const &texte)
{
    return formestrouvees::Trouvees(d, texte);
}

// Builds a new detector for each text, so no state passes from one case to the next.
std::vector<Prise> Prises(std::u16string const &texte)
{
    // The braces matter: with parentheses, this line would declare a function taking a ChaineN
    // named texte, not a variable.
    DetecteurFormesSpecialesStandard d{ChaineN(texte)};
    return Prises(d, texte);
}

TEST(DetecteurFormesSpecialesStandardSymboles, FormsOfSentencesInOrder)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        // An empty list means that the text must give no form at all.
        std::vector<Prise> formes;
    };
    // Several cases differ by little: "II" opens a list without a full stop but "I" does not, and
    // in "## Titre #tag" the same sign gives a marker at the head, then a hashtag.
    Cas const cas[] = {
        {"marker_hashtag_name_emoticon",
         u"1. Suivez #projet avec @marie ;-) demain.",
         {{u"1.", kCategFSEnumerateur},
          {u"#projet", kCategFSHashtag},
          {u"@marie", kCategFSInterpellation},
          {u";-)", kCategFSEmoticone}}},
        {"bullet", u"- Acheter du pain", {{u"-", kCategFSEnumerateur}}},
        {"roman_heading", u"IV. R\u00E9sultats", {{u"IV.", kCategFSEnumerateur}}},
        {"roman_heading_bare", u"II Pr\u00E9paration", {{u"II", kCategFSEnumerateur}}},
        {"marker_then_hashtag", u"## Titre #tag", {{u"##", kCategFSEnumerateur}, {u"#tag", kCategFSHashtag}}},
        {"many_spaces", u"1.   x", {{u"1.", kCategFSEnumerateur}}},
        // A word that starts like a numeral opens no list.
        {"day", u"Mardi, il pleut.", {}},
        {"pronoun", u"I am here.", {}},
        {"elision", u"C'est fini.", {}},
        {"article", u"Le chien dort.", {}},
        {"initials", u"AB/CD", {{u"AB/CD", kCategFSInitiales}}},
        {"length_and_sum", u"Il mesure 5'10\u2033 et paie 12.- francs.",
         {{u"5'10\u2033", kCategFSDimensionImperiale}, {u"12.-", kCategFSMontant}}},
        {"positions", u"Cap au 45\u00B030'15\u2033N, puis 12\u00B0 E.",
         {{u"45\u00B030'15\u2033N", kCategFSPosition}, {u"12\u00B0 E", kCategFSPosition}}},
        // The position is refused whole: no shorter one is tried.
        {"elided_after_position", u"Il fait 12\u00B0 N'importe o\u00F9.", {}},
        {"initials_and_lines", u"Sign\u00E9 J.-P. Sartre ____ ----",
         {{u"J.-P.", kCategFSInitialesPossiblesNomPropre}, {u"____", kCategFSSymbole}, {u"----", kCategFSSymbole}}},
        {"spaces_are_layout", u"mot    mot", {}},
        {"address_before_name", u"\u00C9crivez \u00E0 nom@site.fr ou @nom.", {{u"nom@site.fr", kCategFSCourriel},
                                                                          {u"@nom", kCategFSInterpellation}}},
    };
    // Whole lists are compared, so a missing, extra or misplaced form fails the case; EXPECT lets
    // the remaining cases run.
    for (Cas const &c : cas)
        EXPECT_EQ(Prises(c.texte), c.formes) << c.nom;
}

// Without forms at the head, no list marker and no initials.
TEST(DetecteurFormesSpecialesStandardSymboles, HeadFormsCanBeTurnedOff)
{
    // The table above expects a form from "AB/CD" and from a leading "1.", so an empty result here
    // comes from the constructor's last argument.
    for (std::u16string const texte : {u"1. x", u"AB/CD"}) {
        // Declared inside the loop because the detector takes the list by move: each text needs a
        // new one, filled before the constructor runs.
        DetecteurFormesSpeciales::ListeFrontieres bornes;
        chaineling::JetonisePourFormesSpeciales(ChaineN(texte), bornes);
        DetecteurFormesSpecialesStandard d(ChaineN(texte), std::move(bornes), false);
        EXPECT_TRUE(Prises(d, texte).empty());
    }
}

} // namespace
