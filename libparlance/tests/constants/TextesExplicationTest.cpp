/*
 * Checks the small pieces of markup built for explanations: escaped suggestions, brief notes, and
 * link attributes made from identifiers stored in one blank-separated string. When a part is
 * missing, the whole attribute text is empty rather than partly filled.
 */
#include <gtest/gtest.h>

#include "libparlance/constants/TextesExplication.h"

namespace {

using namespace explication;

TEST(TextesExplication, SuggestionAndBriefNote)
{
    EXPECT_EQ(DonneSuggestionPourAffichage(UniChaine(u"a < b & \"c\"")),
              UniChaine(u"<proposition>a &lt; b &amp; &quot;c&quot;</proposition>"));
    EXPECT_EQ(EntoureSuperBref(UniChaine(u"(correct)")), UniChaine(u"<superbref>(correct)</superbref>"));
}

TEST(TextesExplication, LinkParameters)
{
    struct Cas {
        char const *nom;
        char16_t const *stockees;
        char16_t const *attendu;
    } const kCas[] = {
        {"alerte", u"A12 D3", u"identAlerte=\"A12\" identDico=\"D3\""},
        {"sansAlerte", u"", u""},
        {"unePartie", u"A12", u""},
        {"partieVide", u"A12 ", u""},
        // The dictionary identifier keeps its own blanks.
        {"dicoAvecBlancs", u"A Mes mots perso", u"identAlerte=\"A\" identDico=\"Mes mots perso\""},
        {"alerteVide", u" D3", u""},
        {"echappee", u"A\"x D", u"identAlerte=\"A&quot;x\" identDico=\"D\""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneParamsLienAlertePerso(UniChaine(c.stockees)), UniChaine(c.attendu));
    }
    nbk::ChaineN const synonymes(u"synonymes");
    EXPECT_EQ(DonneParamsLienDico(UniChaine(u"frag 12 34"), synonymes),
              UniChaine(u"fragment=\"frag\" idMot=\"12\" idMotFlexion=\"34\" ouvrage=\"synonymes\""));
    // Three parts are needed here; with two, no attribute is written at all.
    EXPECT_TRUE(DonneParamsLienDico(UniChaine(u"frag 12"), synonymes).EstVide());
    EXPECT_EQ(DonneParamsLienLangue(UniChaine(u"fr"), synonymes), UniChaine(u"langue=\"fr\" ouvrage=\"synonymes\""));
}

} // namespace
