#include <gtest/gtest.h>

#include "libparlance/combinations/VariantesCombi.h"

namespace {

TEST(VariantesCombi, AlternativeOfTheOtherLanguagesVariant)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int langue;
        char16_t const *variante;
        char16_t const *resultat;
    } const kCas[] = {
        {"rectifiee", u"un \u25CAo\u00F7\u00F4\u25CA fin", 2, u"rect", u"un \u00F4 fin"},
        {"traditionnelle", u"\u25CAo\u00F7\u00F4\u25CA", 2, u"trad", u"o"},
        {"inconnue", u"\u25CAo\u00F7\u00F4\u25CA", 2, u"autre", u"o"},
        {"casse", u"\u25CAo\u00F7\u00F4\u25CA", 2, u"Rect", u"o"},
        {"anglaiseUk", u"\u25CAcolor\u00F7color\u00F7colour\u25CA", 1, u"uk", u"colour"},
        {"tropPeu", u"\u25CAcolor\u00F7colour\u25CA", 1, u"oxford", u"color"},
        {"listeDeLAutreLangue", u"\u25CAa\u00F7b\u25CA", 1, u"rect", u"a"},
        {"deuxSegments", u"\u25CAa\u00F7b\u25CA et \u25CAc\u00F7d\u25CA", 2, u"rect", u"b et d"},
        {"marqueSeule", u"a \u25CA b", 2, u"rect", u"a \u25CA b"},
        {"segmentVide", u"x\u25CA\u25CAy", 2, u"rect", u"xy"},
        {"sansSegment", u"texte", 2, u"rect", u"texte"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(combi::ChoisisVariantes(UniChaine(c.texte), c.langue, nbk::ChaineN(c.variante)),
                  UniChaine(c.resultat));
    }
    EXPECT_EQ(combi::kDebutPartieMarquee, nbk::ChaineN(u"<v>"));
    EXPECT_EQ(combi::kFinPartieMarquee, nbk::ChaineN(u"</v>"));
}

} // namespace
