#pragma once

// What the anonymiser replaced in a sentence: the replacements ordered by their two
// positions, and whether the sentence has been anonymised.

#include <cstdint>
#include <set>
#include <vector>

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

// The substitutes of the anonymiser: made-up companies, brands and places, fixed
// placeholders, the bounds of the years kept in their century, and the letters
// drawn for a replaced letter. Built at load, read without locks afterwards.
namespace anonymisation {

// A company name.
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kCompagnies;
// A brand ("s" is appended when the replaced brand ends with one).
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kMarques;
// Places of the two place categories, by whether the replaced name starts with a
// vowel or h, so that the substitute takes the same elision and liaison.
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kLieux13Consonne;
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kLieux13Voyelle;
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kLieux14Consonne;
LIBPARLANCE_EXPORT extern std::vector<nbk::ChaineN> const kLieux14VoyelleOuH;

// An e-mail address and a web address of a domain reserved for examples.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kCourriel;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kURL;
// A numeric date.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kDateNumerique;
// Four digits from kAnneeMin to kAnneeMax (compared as text) are a year that
// keeps its century; from kAnneeDeuxMille on, its third digit stays 0 or 1.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAnneeMin;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAnneeMax;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAnneeDeuxMille;
// The letters drawn for a vowel and for a consonant (y counts as a vowel).
LIBPARLANCE_EXPORT extern nbk::ChaineN const kVoyelles;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kConsonnes;

} // namespace anonymisation
