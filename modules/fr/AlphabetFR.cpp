#include "modules/fr/AlphabetFR.h"

#include <array>

namespace alphabet_fr {

namespace {

struct Son {
    char16_t maison;
    std::u16string_view ipa;
};

// The sounds of the notation and their IPA. Nasal vowels are two characters in
// IPA (the vowel and U+0303); È and É are the long vowels ɛː and eː. Longest IPA
// first where one spelling starts another, so that the reading below takes the
// longest match.
constexpr std::array<Son, 43> kSons{{
    {u'â', u"ɑ̃"}, {u'ê', u"ɛ̃"}, {u'ô', u"ɔ̃"}, {u'û', u"œ̃"}, {u'È', u"ɛː"}, {u'É', u"eː"},
    {u'a', u"a"},  {u'à', u"ɑ"},  {u'e', u"ə"},  {u'é', u"e"},  {u'è', u"ɛ"},  {u'ë', u"œ"},
    {u'i', u"i"},  {u'o', u"o"},  {u'ò', u"ɔ"},  {u'ö', u"ø"},  {u'u', u"u"},  {u'y', u"y"},
    {u'I', u"ɪ"},  {u'U', u"ʊ"},  {u'S', u"ʃ"},  {u'Z', u"ʒ"},  {u'r', u"ʁ"},  {u'G', u"ɲ"},
    {u'N', u"ŋ"},  {u'ÿ', u"ɥ"},  {u'j', u"j"},  {u'w', u"w"},  {u'g', u"ɡ"},  {u'b', u"b"},
    {u'd', u"d"},  {u'f', u"f"},  {u'h', u"h"},  {u'k', u"k"},  {u'l', u"l"},  {u'm', u"m"},
    {u'n', u"n"},  {u'p', u"p"},  {u's', u"s"},  {u't', u"t"},  {u'v', u"v"},  {u'x', u"x"},
    {u'z', u"z"},
}};

// Sounds of other languages that espeak writes inside French forms (English
// names, Greek letters), read as the nearest French sound.
struct Approche {
    std::u16string_view ipa;
    std::u16string_view maison;
};
constexpr std::array<Approche, 16> kApproches{{
    {u"ɹ", u"r"}, {u"r", u"r"}, {u"θ", u"s"}, {u"ð", u"z"}, {u"ɒ", u"ò"}, {u"ɐ", u"a"},
    {u"ʌ", u"ë"}, {u"ɜ", u"ë"}, {u"ɚ", u"ër"}, {u"ɣ", u"g"}, {u"ɬ", u"l"}, {u"ç", u"S"},
    {u"ɾ", u"t"}, {u"ʔ", u""}, {u"g", u"g"}, {u"ᵻ", u"i"},
}};

constexpr std::u16string_view kVoyelles = u"IUaeiouyÈÉàâèéêëòôöû";
constexpr std::u16string_view kVoyellesIpa = u"aɑəeɛœioɔøuyɪʊɒɐʌɜɚ";

bool Commence(std::u16string_view texte, size_t i, std::u16string_view debut)
{
    return texte.substr(i, debut.size()) == debut;
}

} // namespace

bool EstVoyelleMaison(char16_t c)
{
    return kVoyelles.find(c) != std::u16string_view::npos;
}

bool EstSonMaison(char16_t c)
{
    for (Son const &s : kSons) {
        if (s.maison == c) {
            return true;
        }
    }
    return false;
}

std::u16string_view IpaDuSon(char16_t son)
{
    for (Son const &s : kSons) {
        if (s.maison == son) {
            return s.ipa;
        }
    }
    return {};
}

ConversionMaison IpaVersMaison(std::u16string_view ipa)
{
    ConversionMaison r;
    r.texte.reserve(ipa.size());
    size_t i = 0;
    while (i < ipa.size()) {
        char16_t const c = ipa[i];
        if (c == u'ˈ' || c == u'ˌ' || c == u'ː' || c == u'\u0329') {
            ++i;
            continue;
        }
        if (c == u' ') {
            // One boundary between two words, none at the ends.
            if (!r.texte.empty() && r.texte.back() != u' ') {
                r.texte.push_back(u' ');
            }
            ++i;
            continue;
        }
        if (c == u'-') {
            // espeak's mark of a clitic joined to the next word.
            ++i;
            continue;
        }
        size_t suivant = i + 1;
        while (suivant < ipa.size() && (ipa[suivant] == u'ˈ' || ipa[suivant] == u'ˌ')) {
            ++suivant;
        }
        if (c == u'y' && suivant < ipa.size() && kVoyellesIpa.find(ipa[suivant]) != std::u16string_view::npos) {
            r.texte.push_back(u'ÿ');
            ++i;
            continue;
        }
        // The two long vowels of the notation keep their length; any other ː was
        // dropped above.
        bool trouve = false;
        for (Son const &s : kSons) {
            if (Commence(ipa, i, s.ipa)) {
                r.texte.push_back(s.maison);
                i += s.ipa.size();
                trouve = true;
                break;
            }
        }
        if (!trouve) {
            for (Approche const &a : kApproches) {
                if (Commence(ipa, i, a.ipa)) {
                    r.texte.append(a.maison);
                    i += a.ipa.size();
                    trouve = true;
                    break;
                }
            }
        }
        if (!trouve) {
            r.ok = false;
            r.inconnu = c;
            r.texte.clear();
            return r;
        }
    }
    while (!r.texte.empty() && r.texte.back() == u' ') {
        r.texte.pop_back();
    }
    return r;
}

std::u16string MaisonVersIpa(std::u16string_view maison)
{
    std::u16string r;
    r.reserve(maison.size() + maison.size() / 4);
    for (char16_t c : maison) {
        std::u16string_view const ipa = IpaDuSon(c);
        if (ipa.empty()) {
            r.push_back(c);
        } else {
            r.append(ipa);
        }
    }
    return r;
}

} // namespace alphabet_fr
