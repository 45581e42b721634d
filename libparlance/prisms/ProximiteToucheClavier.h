#pragma once

// Which key lies immediately left or right of a character's key on a keyboard
// layout, so that typing errors on neighbouring keys can be recognised. The layout is
// a grid of characters (0 marks an empty cell) that must outlive the object. The
// look-ups only read: any thread.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ProximiteToucheClavier {
public:
    ProximiteToucheClavier(char16_t const *grille, std::size_t colonnes, std::size_t rangees);
    // A copy has its own place map and refers to the same grid.
    ProximiteToucheClavier(ProximiteToucheClavier const &autre);
    ProximiteToucheClavier &operator=(ProximiteToucheClavier const &) = delete;
    virtual ~ProximiteToucheClavier();

    // The character of the next (previous) cell of the same row; 0 when the character
    // is not on the grid, stands in the last (first) column, or the cell is empty.
    char16_t DonneCarDroite(char16_t c) const;
    char16_t DonneCarGauche(char16_t c) const;
    // The few neighbours that differ on an AZERTY keyboard, whatever the grid:
    // a→z, q→s, w→x, z→e, l→m on the right, the reverse on the left; else 0.
    char16_t DonneCarDroiteAZERTY(char16_t c) const;
    char16_t DonneCarGaucheAZERTY(char16_t c) const;

    std::size_t NombreCaracteres() const { return nombre; }

private:
    static constexpr std::size_t kAucunePlace = static_cast<std::size_t>(-1);
    // The cell index of a character, or kAucunePlace.
    std::size_t Place(char16_t c) const;

    std::unique_ptr<std::size_t[]> places;
    std::size_t nombre = 0;
    std::size_t colonnes = 0;
    std::size_t rangees = 0;
    char16_t const *grille = nullptr;
    uint16_t plusHaut = 0;
    uint16_t plusBas = 0xFFFF;
};

// The same object on the program's fixed layout of letter keys (12 columns, 3 rows):
//   q w e r t y u i o p . ç
//   a s d f g h j k l . è à
//   z x c v b n m . . é . .
class LIBPARLANCE_EXPORT ProximiteToucheClavierQWERTY : public ProximiteToucheClavier {
public:
    ProximiteToucheClavierQWERTY();

    // The process-wide instance, built on the first call (once, even when several
    // threads make it) and kept until the process ends.
    static ProximiteToucheClavierQWERTY *Global();
    // The shared instance of the library, built once under its run-once guard and
    // released when the library is unloaded; a distinct object from Global's, with
    // the same content.
    static ProximiteToucheClavierQWERTY *Partagay();
};
