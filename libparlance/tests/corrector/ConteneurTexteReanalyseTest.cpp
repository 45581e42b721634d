// A sentence already in the text, analysed again: the computations let go of
// it while they can still read the result they were given, then take it back
// with the new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "libparlance/tests/corrector/ConteneurTexteFixture.h"

namespace {

using namespace conteneurtest;

TEST(ConteneurTexteReanalyse, ANewResultIsTakenAfterTheOldOneIsReleased)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    ConteneurTexte &c = t.conteneur;
    t.Prends(Pointeurs(bloc));
    auto const ancien = c.DonneTablePhrases().at(bloc[0].get()).analyse;

    auto const nouveau = std::make_shared<AnalyseNotee>(nullptr, 2);
    c.NouvellePhraseAnalysee(bloc[0].get(), nouveau);
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().at(bloc[0].get()).analyse, nouveau);

    // Every computation first let go, then took the sentence again, once each.
    for (char const *nom : {"dm", "inc", "rep", "repPh", "vig", "dial", "l3", "lourd", "l2", "stats", "mots", "rech"}) {
        SCOPED_TRACE(nom);
        auto const moins = std::find(t.journal.begin(), t.journal.end(), std::string(nom) + "-");
        auto const plus = std::find(t.journal.begin(), t.journal.end(), std::string(nom) + "+");
        ASSERT_NE(moins, t.journal.end());
        ASSERT_NE(plus, t.journal.end());
        EXPECT_LT(moins, plus);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), std::string(nom) + "+"), 1);
    }
    // Nothing was removed from the text.
    EXPECT_EQ(c.DonneTablePhrases().size(), 2u);
    EXPECT_NE(ancien, nouveau);
}

TEST(ConteneurTexteReanalyse, AFirstResultIsTakenWithoutARelease)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(1);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    t.journal.clear();
    c.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), std::string("rep-")), 0);
    EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), std::string("rep+")), 1);
}

} // namespace
