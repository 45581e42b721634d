#pragma once

// The detector of special forms: the pieces of a sentence that are not words to
// look up (numbers, dates, hours, telephone numbers, addresses, sums of money,
// enumerators...). Each form found has a category; IdentCateg names it. The
// language modules derive their detectors from this class. So far it holds the
// sentence's text, the category names and the two checks of numbers that the
// concrete detectors call: the big-number test and the fraction-or-interval test.

#include <cstddef>
#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

// The categories of forms. The values are shared with the language modules.
enum CategFS : int32_t {
    kCategFSNul = 0,
    kCategFSNombreArabeCardinal = 1,
    kCategFSNombreArabeOrdinal = 2,
    kCategFSDate = 3,
    kCategFSCourriel = 4,
    kCategFSEnumerateur = 5,
    kCategFSFraction = 6,
    kCategFSHashtag = 7,
    kCategFSHeure = 8,
    kCategFSIdentifiant = 9,
    kCategFSInitiales = 10,
    kCategFSIntervalle = 11,
    kCategFSNombre = 12,
    kCategFSChemin = 13,
    kCategFSPosition = 14,
    kCategFSCodePostal = 15,
    kCategFSPonctuation = 16,
    kCategFSNombreRomainCardinal = 17,
    kCategFSNombreRomainOrdinal = 18,
    kCategFSSigle = 19,
    kCategFSMontant = 20,
    kCategFSSymbole = 21,
    kCategFSTelephone = 22,
    kCategFSURL = 23,
    kCategFSInitialesPossiblesNomPropre = 24,
    kCategFSEmoticone = 25,
    kCategFSInterpellation = 26,
    kCategFSDimensionImperiale = 27,
    kCategFSJoursCoordonnes = 28,
};

class LIBPARLANCE_EXPORT DetecteurFormesSpeciales {
public:
    virtual ~DetecteurFormesSpeciales();

    // The name of a category (24 is named as 10, 25 as 21); "Nul" for 0 and for
    // every value outside 1 to 28. A copy of a constant that needs no code at load.
    static nbk::ChaineN IdentCateg(CategFS categ);

    // The separators of fractions and intervals: hyphen-minus, en dash, em dash,
    // non-breaking hyphen, solidus.
    static nbk::ChaineN const kSeparateursFractionIntervalle;

protected:
    // The sentence under analysis; every blank other than U+0020 becomes U+0020
    // (a text of under two units is kept as it is). The length does not change.
    explicit DetecteurFormesSpeciales(nbk::ChaineN texte);
    DetecteurFormesSpeciales(DetecteurFormesSpeciales const &) = default;
    DetecteurFormesSpeciales &operator=(DetecteurFormesSpeciales const &) = default;

    // Whether nombre, read from its start as a number written in groups of three
    // digits (separated by spaces, commas, full stops or apostrophes), is
    // recognised over exactly longueur code units. Then every comma and full stop
    // of nombre is removed, so that it reads as an integer; otherwise nombre is
    // left unchanged. Reads nothing past the string and allocates only to remove.
    static bool EstGrandNombre(nbk::ChaineN &nombre, std::size_t longueur);

    // Whether forme, found at position in texte, is an acceptable fraction or
    // interval: around its first separator, the left number (read after the
    // big-number test) is smaller than the right one, the two compared as
    // unsigned 64-bit numbers after sign extension (so -3 on the right counts as
    // larger); and forme does not follow a digit and a decimal sign in texte.
    bool FractionOuIntervalleEstValide(nbk::ChaineN const &forme, std::size_t position) const;

    nbk::ChaineN texte;
};
