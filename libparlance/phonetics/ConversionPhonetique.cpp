/*
 * Rewrites a transcription for display in one left-to-right pass, and reverses one by swapping its
 * ends inwards. Nothing is kept between calls, and the source text is never modified.
 */
#include "libparlance/phonetics/ConversionPhonetique.h"

#include <string>

#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/Syllabation.h"

namespace dicophono {

nbk::ChaineN ConvertisPhonetiqueSelonOptions(nbk::ChaineN const &phonetique, uint32_t options,
                                             nbk::ChaineN *avecMarques)
{
    std::u16string_view const t = phonetique.Prete();
    std::u16string affichee;
    std::u16string marquee;
    affichee.reserve(t.size());
    if (avecMarques)
        marquee.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        // Brackets change in both outputs, so avecMarques differs from the displayed text only in
        // its syllable marks.
        if ((options & kOptionConversionParentheses) != 0) {
            if (c == u'[' || c == u'{' || c == u']' || c == u'}') {
                char16_t const p = (c == u'[' || c == u'{') ? u'(' : u')';
                affichee += p;
                marquee += p;
                continue;
            }
        }
        if ((options & kOptionConversionSansSeparateurs) != 0 && (c == u' ' || c == u'-'))
            continue;
        if (c == u'_') {
            // The test reads the source text, not the output: "a_b_ˈc_" displays as "a.bˈc", while
            // marquee keeps all three marks.
            if (i + 1 < t.size() && t[i + 1] != u'\u02C8' && t[i + 1] != u'\u02CC')
                affichee += u'.';
            marquee += u'_';
            continue;
        }
        affichee += c;
        marquee += c;
    }
    // Stored only after the loop has finished reading t, so avecMarques may point to the source
    // string itself.
    if (avecMarques)
        *avecMarques = nbk::ChaineN(marquee);
    return nbk::ChaineN(affichee);
}

nbk::ChaineN InversePhonetique(nbk::ChaineN const &phonetique)
{
    std::u16string t(phonetique.Prete());
    std::size_t const n = t.size();
    // Stopping at n / 2 leaves an odd middle unit in place; going further would undo the swaps.
    for (std::size_t i = 0; i < n / 2; ++i)
        std::swap(t[i], t[n - 1 - i]);
    return nbk::ChaineN(t);
}

nbk::ChaineN NettoieInverseePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs)
{
    return InversePhonetique(NettoiePhonetique(phonetique, garderSeparateurs));
}

bool UtiliseAlhabetAPI(PrefsLingPub const &prefs)
{
    return static_cast<int32_t>(prefs.DonneAlphabetPhonetique()) == 2;
}

} // namespace dicophono
