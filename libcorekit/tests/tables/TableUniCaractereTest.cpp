/*
 * Rebuilds the character table in private memory and compares it field by field with
 * gInfoUniCaractere, which the library fills as it loads. One entry is read by a global
 * initialiser, before main, so that a later test can tell whether the table was already filled by
 * then. The last test fixes record offsets and table sizes.
 */
#include "libcorekit/tables/TableUniCaractere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Read by a global of this program, built after the library has loaded.
uint64_t const kDrapeauxDeAAuChargement = gInfoUniCaractere[u'A'].drapeaux;

TEST(TableUniCaractere, ExpansionFillsEveryField)
{
    // Expanding over garbage must give the loaded table exactly: no field may be left over.
    for (unsigned char motif : {0x00, 0xA5, 0xFF}) {
        auto table = std::make_unique<InfoUniCaractere[]>(kNbInfoUniCaractere);
        // A field the expansion skipped would keep the motif. Zero alone could hide that behind
        // entries that really are zero, so 0xA5 and 0xFF repeat the check.
        std::memset(static_cast<void *>(table.get()), motif, sizeof(InfoUniCaractere) * kNbInfoUniCaractere);
        nbk::DeploieTableUniCaractere(table.get());
        for (unsigned c = 0; c < kNbInfoUniCaractere; ++c) {
            InfoUniCaractere const &a = table[c];
            InfoUniCaractere const &b = gInfoUniCaractere[c];
            // Compared field by field, since memcmp would also read any padding, where the motif
            // may remain.
            ASSERT_TRUE(a.drapeaux == b.drapeaux && a.majuscule == b.majuscule && a.minuscule == b.minuscule &&
                        a.sansAccent == b.sansAccent && a.substitut == b.substitut &&
                        a.normaliseBlancsEtPonct == b.normaliseBlancsEtPonct &&
                        a.normaliseBlancs == b.normaliseBlancs && a.normaliseVariante == b.normaliseVariante)
                << std::hex << c << " motif " << int(motif);
        }
    }
}

TEST(TableUniCaractere, BuiltBeforeTheProgramsOwnGlobals)
{
    EXPECT_EQ(kDrapeauxDeAAuChargement, gInfoUniCaractere[u'A'].drapeaux);
    EXPECT_TRUE(UniCaractere::EstVoyelle(u'A') && UniCaractere::EstMajuscule(u'A'));
    EXPECT_EQ(UniCaractere::Minuscule(u'A'), u'a');
}

TEST(TableUniCaractere, RecordLayout)
{
    EXPECT_EQ(offsetof(InfoUniCaractere, drapeaux), 0u);
    EXPECT_EQ(offsetof(InfoUniCaractere, majuscule), 8u);
    EXPECT_EQ(offsetof(InfoUniCaractere, normaliseVariante), 20u);
    // With 65536 entries, a char16_t indexes the table without a range check.
    EXPECT_EQ(sizeof(gInfoUniCaractere) / sizeof(gInfoUniCaractere[0]), 65536u);
    EXPECT_EQ(gTailleListeSeparateurMots, 184);
}

} // namespace
