/*
 * Fills a table of named options for each row, passes it to OptionsAutomate and compares the whole
 * returned mask, so a stray extra bit fails a row as surely as a missing one. The rows are
 * independent, since the table is rebuilt on each turn.
 */
#include "libparlance/searchcriteria/OptionsAutomate.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(OptionsAutomate, EachOptionSetsItsBit)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<std::u16string_view, uint64_t>> options;
        // Names match by exact case, and a nonzero value such as 7 sets the same single bit as 1.
        unsigned int masque;
    } const kCas[] = {
        {"none", {}, 0},
        {"ligature", {{u"MalgrayLigature", 1}}, 0x1},
        {"accentAndCase", {{u"MalgrayAccent", 1}, {u"MalgrayCasse", 7}}, 0x6},
        {"variant", {{u"MalgrayVariante", 1}}, 0x8},
        {"nonAlpha", {{u"AccepteNonAlpha", 1}}, 0x80},
        {"timed", {{u"LimiteTemps", 1}}, 0x100},
        {"prefix", {{u"RechercheParPrefixe", 1}}, 0x200},
        {"sentence", {{u"AnalyseDePhrase", 1}}, 0x400},
        {"ffg", {{u"FFG", 1}}, 0x800},
        {"zeroValueIsOff", {{u"RechercheParPrefixe", 0}}, 0},
        {"otherKeysIgnored", {{u"MalgraySep", 1}, {u"malgraycasse", 1}}, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TableTriee<UniChaine, uint64_t> table;
        for (auto const &[nom, valeur] : c.options)
            table[UniChaine(nom)] = valeur;
        EXPECT_EQ(OptionsAutomate(table), c.masque);
    }
}

} // namespace
