/*
 * Walks a fixed table of option names and ORs together the bits of those whose stored value is
 * non-zero, so "MalgrayCasse" and "FFG" alone give 0x4 | 0x800 = 0x804.
 */
#include "libparlance/searchcriteria/OptionsAutomate.h"

#include <string_view>

unsigned int OptionsAutomate(nbk::TableTriee<UniChaine, uint64_t> const &options)
{
    struct Bit {
        std::u16string_view nom;
        unsigned int bit;
    };
    // Each name is the exact lookup key; 0x10, 0x20 and 0x40 are never set here.
    static constexpr Bit kBits[] = {
        {u"MalgrayLigature", 0x1}, {u"MalgrayAccent", 0x2},        {u"MalgrayCasse", 0x4},
        {u"MalgrayVariante", 0x8}, {u"AccepteNonAlpha", 0x80},     {u"LimiteTemps", 0x100},
        {u"RechercheParPrefixe", 0x200}, {u"AnalyseDePhrase", 0x400}, {u"FFG", 0x800},
    };
    unsigned int masque = 0;
    for (Bit const &b : kBits)
        if (options.ValeurPour(UniChaine(b.nom)) != 0)
            masque |= b.bit;
    return masque;
}
