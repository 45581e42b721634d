#pragma once

// What the anonymiser replaced in a sentence: the replacements ordered by their two
// positions, and whether the sentence has been anonymised.

#include <cstdint>
#include <set>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT Anonymisation {
public:
    // One replacement: its start, a second position value, the substitute and a value
    // the anonymiser attaches. Ordered by start, then the second value.
    struct Remplacement {
        int32_t debut = 0;
        int32_t second = 0;
        nbk::ChaineN substitut;
        int32_t valeur = 0;

        bool operator<(Remplacement const &autre) const
        {
            return debut != autre.debut ? debut < autre.debut : second < autre.second;
        }
    };
    using Remplacements = std::set<Remplacement>;

    Anonymisation() = default;
    Anonymisation(Anonymisation const &) = default;
    // A move takes the replacements (the source is left with none) and copies the flag.
    Anonymisation(Anonymisation &&autre) noexcept;
    Anonymisation &operator=(Anonymisation const &) = default;
    Anonymisation &operator=(Anonymisation &&autre) noexcept;
    ~Anonymisation();

    // Inserts the replacement at its place; one with the same two positions already
    // there wins and the given one is dropped.
    void AjouteRemplacement(Remplacement &&remplacement);
    Remplacements &PreteRemplacements() { return remplacements; }
    Remplacements const &PreteRemplacements() const { return remplacements; }

    void MetsAEteAnonymise(bool a = true) { anonymise = a; }
    bool AEteAnonymise() const { return anonymise; }

private:
    Remplacements remplacements;
    bool anonymise = false;
};
