// Equality and hash of the phonetic regions: the region bit alone.

#include <gtest/gtest.h>

#include <unordered_set>

#include "libparlance/personal/Phonetique.h"

namespace {

using dicophono::RegionPhonetique;

TEST(RegionPhonetiqueEgalite, TheRegionBitAloneDecides)
{
    RegionPhonetique const quebec(2, u"QC", u"Québec", u"(Qc)", u"France");
    RegionPhonetique const autresTextes(2, u"CA", u"Canada", u"", u"");
    RegionPhonetique const france(1, u"QC", u"Québec", u"(Qc)", u"France");
    RegionPhonetique::hash const h;

    EXPECT_TRUE(quebec == autresTextes);
    EXPECT_EQ(h(quebec), h(autresTextes));
    EXPECT_FALSE(quebec == france);
    EXPECT_NE(h(quebec), h(france));
    EXPECT_EQ(h(RegionPhonetique()), 0u);
    EXPECT_EQ(h(RegionPhonetique(0x80, u"", u"", u"", u"")), 0x80u);

    // In a hashed set, the second region of one bit is the same element.
    std::unordered_set<RegionPhonetique, RegionPhonetique::hash> ensemble{quebec, autresTextes, france};
    EXPECT_EQ(ensemble.size(), 2u);
}

} // namespace
