#include "libparlance/prisms/ProximiteToucheClavier.h"

#include <algorithm>

#include "libcorekit/foundation/OperationUnique.h"

namespace {

constexpr std::size_t kColonnesQWERTY = 12;
constexpr std::size_t kRangeesQWERTY = 3;
constexpr char16_t kGrilleQWERTY[kColonnesQWERTY * kRangeesQWERTY] = {
    u'q', u'w', u'e', u'r', u't', u'y', u'u', u'i', u'o', u'p', 0,      u'ç',
    u'a', u's', u'd', u'f', u'g', u'h', u'j', u'k', u'l', 0,    u'è',   u'à',
    u'z', u'x', u'c', u'v', u'b', u'n', u'm', 0,    0,    u'é', 0,      0,
};

// The library's shared instance: guard, creation function and object, released at
// unload in the reverse order.
nbk::VariableParesseuse<ProximiteToucheClavierQWERTY *> gPartagee;

} // namespace

ProximiteToucheClavier::ProximiteToucheClavier(char16_t const *grille, std::size_t colonnes, std::size_t rangees)
    : colonnes(colonnes), rangees(rangees), grille(grille)
{
    std::size_t const cellules = colonnes * rangees;
    for (std::size_t i = 0; i < cellules; ++i) {
        plusHaut = std::max<uint16_t>(plusHaut, grille[i]);
        if (grille[i] != 0)
            plusBas = std::min<uint16_t>(plusBas, grille[i]);
    }
    if (plusBas > plusHaut)
        return;
    std::size_t const etendue = static_cast<std::size_t>(plusHaut - plusBas) + 1;
    places = std::make_unique<std::size_t[]>(etendue);
    std::fill_n(places.get(), etendue, kAucunePlace);
    // Column by column: a character that stands twice keeps the place seen first.
    for (std::size_t colonne = 0; colonne < colonnes; ++colonne)
        for (std::size_t rangee = 0; rangee < rangees; ++rangee) {
            std::size_t const cellule = rangee * colonnes + colonne;
            char16_t const c = grille[cellule];
            if (c != 0 && places[c - plusBas] == kAucunePlace) {
                places[c - plusBas] = cellule;
                ++nombre;
            }
        }
}

ProximiteToucheClavier::ProximiteToucheClavier(ProximiteToucheClavier const &autre)
    : nombre(autre.nombre), colonnes(autre.colonnes), rangees(autre.rangees), grille(autre.grille),
      plusHaut(autre.plusHaut), plusBas(autre.plusBas)
{
    if (autre.places) {
        std::size_t const etendue = static_cast<std::size_t>(plusHaut - plusBas) + 1;
        places = std::make_unique<std::size_t[]>(etendue);
        std::copy_n(autre.places.get(), etendue, places.get());
    }
}

ProximiteToucheClavier::~ProximiteToucheClavier() = default;

std::size_t ProximiteToucheClavier::Place(char16_t c) const
{
    if (!places || c < plusBas || c > plusHaut)
        return kAucunePlace;
    return places[c - plusBas];
}

char16_t ProximiteToucheClavier::DonneCarDroite(char16_t c) const
{
    std::size_t const p = Place(c);
    if (p == kAucunePlace || p % colonnes == colonnes - 1)
        return 0;
    return grille[p + 1];
}

char16_t ProximiteToucheClavier::DonneCarGauche(char16_t c) const
{
    std::size_t const p = Place(c);
    if (p == kAucunePlace || p % colonnes == 0)
        return 0;
    return grille[p - 1];
}

char16_t ProximiteToucheClavier::DonneCarDroiteAZERTY(char16_t c) const
{
    switch (c) {
    case u'a': return u'z';
    case u'q': return u's';
    case u'w': return u'x';
    case u'z': return u'e';
    case u'l': return u'm';
    default: return 0;
    }
}

char16_t ProximiteToucheClavier::DonneCarGaucheAZERTY(char16_t c) const
{
    switch (c) {
    case u'e': return u'z';
    case u's': return u'q';
    case u'x': return u'w';
    case u'z': return u'a';
    case u'm': return u'l';
    default: return 0;
    }
}

ProximiteToucheClavierQWERTY::ProximiteToucheClavierQWERTY()
    : ProximiteToucheClavier(kGrilleQWERTY, kColonnesQWERTY, kRangeesQWERTY)
{
}

ProximiteToucheClavierQWERTY *ProximiteToucheClavierQWERTY::Global()
{
    // Never deleted: it must outlive every other global that might still ask for it.
    static ProximiteToucheClavierQWERTY *const instance = new ProximiteToucheClavierQWERTY;
    return instance;
}

ProximiteToucheClavierQWERTY *ProximiteToucheClavierQWERTY::Partagay()
{
    return gPartagee.Donne();
}
