// The final period of a variant's spelling, against the sentence it goes in.

#include <gtest/gtest.h>

#include <QString>

#include "Quorvel/detections/Affichage.h"

// Runs one table of cases through Affichage::AjustePointFinalVariante and compares the spelling it
// returns with the expected one. The first row shows a period dropped and the fifth one added; the
// rows around them change an input or two and show the spelling coming back untouched.
TEST(PointFinalVariante, SuitLaPhrase)
{
    struct Cas {
        char const *nom;
        char16_t const *graphie;
        char16_t const *texte;
        int nbJetons;
        int dernier;
        char16_t const *suivant;
        bool majuscule;
        char16_t const *attendu;
    };
    for (Cas const &c : {
             // With 6 tokens and last index 4, one token remains after the variant, here the
             // period, so "etc." becomes "etc". The fourth row has 9 tokens and keeps "etc.".
             Cas{"un point de trop devant le point final", u"etc.", u"etcetera", 6, 4, u".", true, u"etc"},
             Cas{"devant un autre signe", u"etc.", u"etcetera", 6, 4, u"!", true, u"etc."},
             Cas{"le texte finissait déjà par un signe", u"etc.", u"etc!", 6, 4, u".", true, u"etc."},
             Cas{"pas le dernier mot", u"etc.", u"etcetera", 9, 4, u".", true, u"etc."},
             Cas{"le point final manquerait", u"etcetera", u"etc.", 5, 4, u"", true, u"etcetera."},
             Cas{"une phrase sans majuscule", u"etcetera", u"etc.", 5, 4, u"", false, u"etcetera"},
             Cas{"la graphie finit par un signe", u"etc!", u"etc.", 5, 4, u"", true, u"etc!"},
             Cas{"une graphie vide", u"", u"etc.", 5, 4, u"", true, u""},
             Cas{"un texte vide", u"etc.", u"", 6, 4, u".", true, u"etc."},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(Affichage::AjustePointFinalVariante(UniChaine(c.graphie), UniChaine(c.texte), c.nbJetons,
                                                              c.dernier, UniChaine(c.suivant), c.majuscule)),
                  QString::fromStdU16String(c.attendu));
    }
}
