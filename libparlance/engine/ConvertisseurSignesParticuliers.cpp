/*
 * Walks the text once, left to right, and calls the replacement callback for each special sequence
 * it meets; the text itself is never modified. The fixed replacement strings and the ligature
 * table are built once and shared by all calls. The style callback is not used.
 */
#include "libparlance/engine/ConvertisseurSignesParticuliers.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "libcorekit/strings/UniCaractere.h"

namespace {

// Not one-to-one, replaceable: the corrector may still replace this text.
constexpr nbk::MapPos::Attributs kAttributs{false, true};

std::unordered_map<char16_t, nbk::ChaineN> const &Ligatures()
{
    // Built on the first call; C++ makes that initialisation safe when several threads arrive
    // together.
    static std::unordered_map<char16_t, nbk::ChaineN> const table = {
        {u'\u0132', nbk::ChaineN(std::u16string_view(u"IJ"))},
        {u'\u0133', nbk::ChaineN(std::u16string_view(u"ij"))},
        {u'\uFB00', nbk::ChaineN(std::u16string_view(u"ff"))},
        {u'\uFB01', nbk::ChaineN(std::u16string_view(u"fi"))},
        {u'\uFB02', nbk::ChaineN(std::u16string_view(u"fl"))},
        {u'\uFB03', nbk::ChaineN(std::u16string_view(u"ffi"))},
        {u'\uFB04', nbk::ChaineN(std::u16string_view(u"ffl"))},
        {u'\uFB05', nbk::ChaineN(std::u16string_view(u"st"))},
        {u'\uFB06', nbk::ChaineN(std::u16string_view(u"st"))},
    };
    return table;
}

// The smallest unit the table replaces: most characters of a text come before
// it and need no look-up.
char16_t PremiereLigature()
{
    // Derived from the table, so adding an earlier key moves the threshold by itself. With the
    // present keys it is U+0132.
    static char16_t const premiere = [] {
        char16_t m = u'\uFFFF';
        for (auto const &[c, remplacement] : Ligatures())
            m = std::min(m, c);
        return m;
    }();
    return premiere;
}

} // namespace

// Constant initialisation makes both strings ready before any dynamic initialiser runs.
constinit nbk::ChaineN const ConvertisseurCaracteresSpeciaux::kSautDeLigne(u"\n", TagStatique{});
constinit nbk::ChaineN const ConvertisseurCaracteresSpeciaux::kTraitDUnion(u"-", TagStatique{});

ConvertisseurCaracteresSpeciaux::~ConvertisseurCaracteresSpeciaux() = default;

void ConvertisseurCaracteresSpeciaux::ConvertisExterneAInterne(Texte const &texte,
                                                               Map::CallbackRemplacement const &rappel,
                                                               Map::CallbackStyle const &)
{
    std::u16string_view const t = Map::Traits::Texte(texte);
    std::size_t const n = t.size();
    auto const remplace = [&rappel](std::size_t debut, std::size_t fin, nbk::ChaineN const &par) {
        rappel({static_cast<int32_t>(debut), static_cast<int32_t>(fin)}, par, kAttributs);
    };
    nbk::ChaineN const &sautDeLigne = kSautDeLigne;
    nbk::ChaineN const &trait = kTraitDUnion;
    nbk::ChaineN const rien;
    auto const &ligatures = Ligatures();
    char16_t const premiereLigature = PremiereLigature();
    for (std::size_t p = 0; p < n; ++p) {
        char16_t const c = t[p];
        if (c == u'\r') {
            // A lone carriage return stays. After a pair is reported, the loop still visits the
            // line feed, which matches no branch.
            if (p + 1 < n && t[p + 1] == u'\n')
                remplace(p, p + 2, sautDeLigne);
        } else if (c == u'-') {
            // The test for position 0 comes first because it protects the read of the preceding
            // unit.
            if (p == 0 || !UniCaractere::EstLettre(t[p - 1]))
                continue;
            // The bound covers the letter required after the break. In "mot-\nclef" the hyphen is
            // at 3, so [3, 5) becomes "-" and gives "mot-clef"; with a space before the break the
            // range is [3, 6).
            if (p + 2 < n && UniCaractere::EstReturn(t[p + 1]) && UniCaractere::EstLettre(t[p + 2]))
                remplace(p, p + 2, trait);
            else if (p + 3 < n && UniCaractere::EstEspace(t[p + 1]) && UniCaractere::EstReturn(t[p + 2]) &&
                     UniCaractere::EstLettre(t[p + 3]))
                remplace(p, p + 3, trait);
        } else if (c == u'\u00AD') {
            // This branch must precede the threshold test, since U+00AD lies below U+0132 and
            // would be skipped there.
            remplace(p, p + 1, rien);
        } else if (c < premiereLigature) {
            continue;
        } else if (auto const l = ligatures.find(c); l != ligatures.end()) {
            remplace(p, p + 1, l->second);
        }
    }
}
