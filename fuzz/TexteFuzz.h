#pragma once

// For harnesses of text: the fuzzer's bytes read as UTF-16 (little-endian pairs,
// lone surrogates and every other unit kept as they come), and seeds written back
// in that form.

#include <string>
#include <string_view>

namespace fuzz {

inline std::u16string Utf16(std::string_view octets)
{
    std::u16string texte(octets.size() / 2, u'\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = char16_t(uint8_t(octets[2 * i]) | uint8_t(octets[2 * i + 1]) << 8);
    return texte;
}

inline std::string OctetsUtf16(std::u16string_view texte)
{
    std::string octets;
    for (char16_t c : texte) {
        octets.push_back(char(c & 0xFF));
        octets.push_back(char(c >> 8));
    }
    return octets;
}

// Texts of the kinds the corrector meets, for the text harnesses' seeds.
inline constexpr char16_t const *kTextesGraines[] = {
    u"Le chat est sur le toit. Il dort depuis 14 h 30 !\nRendez-vous le 12/03/2024 à Paris.",
    u"Écrivez à jean.dupont@exemple.fr ou voyez https://www.exemple.org/page?x=1&y=2 ; "
    u"tél. : +33 1 23 45 67 89, C:\\Documents\\lettre.docx, 75011 Paris.",
    u"The cat sat on the mat... Then it left!? See www.example.com at 3:45 p.m. on March 3, 2024; "
    u"call (555) 123-4567. @jean #motclé :-) 5' 11\" 1 234,56 € 45°30'N",
    u"1. Première ligne\n2. Deuxième ligne\n\n- un point\n« Une citation », dit-il. (Voir p. 12.)",
    u"Ceci est un texte avec des fautes : les enfant mange des pomme. Il a manger. Les tables est rouge.",
    u"This are a sentences with error. He go to school yesterday. Their is a problem here here.",
    u"> Le 3 mars, Jean a écrit :\n> Bonjour\nDe : Marie\nObjet : réunion\n\nBonjour Jean, oui.",
    u"M. Dupont, Mme Durand et Dr. Smith (cf. art. 3, al. 2) ont vu l'U.E. etc. Fin.\u2028Suite\u2029Autre",
    u"\xD800 seul, \xDC00 seul, \U0001F600 paire, \uFFFE\uFEFF\u00A0\u202F\t\r\n\v\f fin.",
};

} // namespace fuzz
