/*
 * Builds, copies and moves the zones and the texts that hold them. A constructor given a text
 * without bounds takes its whole length, so 12 characters give Debut 0 and Fin 12.
 */
#include "libparlance/corrector/TexteACorriger.h"

#include <utility>

ZoneACorriger::ZoneACorriger() = default;

ZoneACorriger::ZoneACorriger(TexteAttribue const &texte)
    : Texte(texte), Debut(0), Fin(static_cast<int32_t>(texte.Longueur()))
{
}

ZoneACorriger::ZoneACorriger(TexteAttribue const &texte, int32_t debut, int32_t fin, bool peutEtreTexteRepris)
    : Texte(texte), Debut(debut), Fin(fin), PeutEtreTexteRepris(peutEtreTexteRepris)
{
}

ZoneACorriger::ZoneACorriger(nbk::ChaineN const &texte)
    : Texte(texte), Debut(0), Fin(static_cast<int32_t>(texte.Longueur()))
{
}

ZoneACorriger::ZoneACorriger(ZoneACorriger const &) = default;
// The numbers are copied by a move, so a moved-from zone keeps its old Debut and Fin whatever its
// Texte then holds: assign it anew before reading it.
ZoneACorriger::ZoneACorriger(ZoneACorriger &&) noexcept = default;
ZoneACorriger &ZoneACorriger::operator=(ZoneACorriger const &) = default;
ZoneACorriger &ZoneACorriger::operator=(ZoneACorriger &&) noexcept = default;
ZoneACorriger::~ZoneACorriger() = default;

TexteACorriger::TexteACorriger() = default;

TexteACorriger::TexteACorriger(bool estCourriel) : EstCourriel(estCourriel) {}

TexteACorriger::TexteACorriger(ZoneACorriger::TexteAttribue const &texte, bool estCourriel)
    : EstCourriel(estCourriel)
{
    // An empty text still makes one zone, with Debut and Fin at 0, whereas the constructors
    // without a text leave Zones empty.
    Zones.emplace_back(texte);
}

TexteACorriger::TexteACorriger(TexteACorriger const &) = default;

TexteACorriger::TexteACorriger(TexteACorriger &&autre) noexcept
    : Zones(std::exchange(autre.Zones, {})), EstCourriel(autre.EstCourriel)
{
}

TexteACorriger &TexteACorriger::operator=(TexteACorriger const &) = default;

TexteACorriger &TexteACorriger::operator=(TexteACorriger &&autre) noexcept
{
    if (this != &autre) {
        Zones = std::exchange(autre.Zones, {});
        EstCourriel = autre.EstCourriel;
    }
    return *this;
}

TexteACorriger::~TexteACorriger() = default;
