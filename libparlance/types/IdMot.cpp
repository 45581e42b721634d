/*
 * Converts an IdArticle to and from two forms, a packed 32-bit word and a text, each pair inverse
 * for the values its form can hold.
 */
#include "libparlance/types/IdMot.h"

#include "libcorekit/settings/DLocale.h"

uint32_t IdArticle::Encode() const
{
    // French article 523 gives (1 << 30) | 523 = 0x4000020B.
    return (static_cast<uint32_t>(langue) << 30) | static_cast<uint32_t>(noArticle);
}

IdArticle IdArticle::Decode(uint32_t code)
{
    return IdArticle(static_cast<eLangue>(code >> 30), static_cast<int32_t>(code & 0x3FFFFFFFu));
}

UniChaine IdArticle::Serialise() const
{
    return UniChaine::DepuisNombre(static_cast<int>(langue), 10, 0, false, false) + UniChaine(u"|") +
           UniChaine::DepuisNombre(static_cast<int>(noArticle), 10, 0, false, false);
}

IdArticle IdArticle::Deserialise(UniChaine const &texte)
{
    std::u16string_view const t = texte.Texte();
    std::size_t const barre = t.find(u'|');
    if (barre == std::u16string_view::npos)
        return IdArticle(eLangue::Francais, UniChaine(t).DonneEntier());
    std::u16string_view const reste = t.substr(barre + 1);
    // Without a second bar, find gives npos and substr keeps the whole remainder; "2|-2|7" leaves
    // "-2".
    std::u16string_view const second = reste.substr(0, reste.find(u'|'));
    return IdArticle(static_cast<eLangue>(UniChaine(t.substr(0, barre)).DonneEntier()),
                     UniChaine(second).DonneEntier());
}
