/*
 * Checks the colon token and the option lookup that falls back on a shared default text.
 */
#include <gtest/gtest.h>

#include <map>

#include "libparlance/constants/ObjetsChargement.h"

namespace {

TEST(ObjetsChargement, ColonAndDefaultText)
{
    EXPECT_EQ(kJetonDeuxPoints, nbk::ChaineN(u":"));
    std::map<UniChaine, UniChaine> const options{{UniChaine(u"a"), UniChaine(u"1")}};
    EXPECT_EQ(ValeurOuDefaut(options, UniChaine(u"a")), UniChaine(u"1"));
    EXPECT_TRUE(ValeurOuDefaut(options, UniChaine(u"b")).EstVide());
    // Compares addresses: a missing key yields the shared default itself, not an equal copy.
    EXPECT_EQ(&ValeurOuDefaut(options, UniChaine(u"b")), &kValeurTexteParDefaut);
}

} // namespace
