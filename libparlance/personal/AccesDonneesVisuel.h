#pragma once

// Access to the data of the visual dictionary, implemented by its data-file reader.
// Only the operations other components use so far are declared; the reader adds
// the rest. Two operations are implemented here, over the others.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace visuel {

class LIBPARLANCE_EXPORT AccesDonneesVisuel {
public:
    AccesDonneesVisuel() = default;
    AccesDonneesVisuel(AccesDonneesVisuel const &) = default;
    virtual ~AccesDonneesVisuel();

    // The path of a theme: the names of its ancestors from the top and its own,
    // joined by " => "; an empty pointer for theme 0, and when a name on the way is
    // missing at the top. A chain of parents deeper than kProfondeurMax (a cycle in
    // damaged data) gives an empty pointer.
    virtual std::shared_ptr<UniChaine> DonneCheminThematique(uint32_t noTheme) const;
    virtual std::shared_ptr<UniChaine> DonneNomTheme(uint32_t noTheme) const = 0;
    // The parent theme, 0 for none.
    virtual uint32_t DonneNoThemeParent(uint32_t noTheme) const = 0;

    // Maps a rectangle in image-relative units to pixels, in place: each coordinate
    // becomes scale × value + offset on its axis, rounded to the nearest integer,
    // halves away from zero.
    virtual void DonneRectAvecTailleImage(double decalageX, double decalageY, double echelleX, double echelleY,
                                          double &gauche, double &haut, double &droite, double &bas) const;

    static constexpr int kProfondeurMax = 256;
};

} // namespace visuel
