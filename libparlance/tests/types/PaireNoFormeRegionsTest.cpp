// The pair of a form number and the regions that use the form.

#include <gtest/gtest.h>

#include "libparlance/types/ValeursDictionnaire.h"

namespace {

TEST(PaireNoFormeRegions, ConstructorsAndEquality)
{
    PaireNoFormeRegions const defaut;
    EXPECT_EQ(defaut.noForme, 0);
    EXPECT_EQ(defaut.regions, 0);
    EXPECT_EQ(defaut, PaireNoFormeRegions(0, 0));

    struct Cas {
        PaireNoFormeRegions a, b;
        bool egales;
    } const cas[] = {
        {{12, 0x3}, {12, 0x3}, true},
        {{12, 0x3}, {12, 0x1}, false},
        {{12, 0x3}, {13, 0x3}, false},
        {{0, 0x80}, {0, 0x80}, true},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(c.a == c.b, c.egales) << c.a.noForme << "/" << int(c.a.regions);
        EXPECT_EQ(c.b == c.a, c.egales);
    }
}

} // namespace
