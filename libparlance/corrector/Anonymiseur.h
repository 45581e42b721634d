#pragma once

// The anonymiser of the corrector: replaces names, places, addresses, dates,
// numbers and unknown words of a sentence by made-up substitutes of the same
// shape, recording them in the sentence's Anonymisation. The engine gives the
// common substitutions and the dispatch by entity category; a language module
// derives from it and supplies the eight substitutions of its own language.
// Every random draw comes from the calling thread's generator
// (GenerateurNombresAleatoires, 0 to 2^31 - 1; a test seeds it with Amorce): an
// element of a list is the one whose index is the draw modulo the list's length.
// The class holds no data; anonymisers may run on several threads at once.

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/HacheChaineN.h"
#include "libparlance/ExportParlance.h"

// The categories of named entities. The values are shared with the language modules.
enum eCategEntite : int32_t {
    eCategEntiteCourriel = 0,
    eCategEntiteURL = 1,
    eCategEntiteFormeSpeciale = 3,
    eCategEntiteInitiales = 8,
    eCategEntiteLieu13 = 13,
    eCategEntiteLieu14 = 14,
    eCategEntiteCompagnie = 15,
    eCategEntiteMarque = 16,
    eCategEntiteMotInconnu = 17,
    eCategEntiteDateNumerique = 32,
};

class LIBPARLANCE_EXPORT Anonymiseur {
public:
    Anonymiseur() = default;
    Anonymiseur(Anonymiseur const &) = default;
    Anonymiseur &operator=(Anonymiseur const &) = default;
    virtual ~Anonymiseur();

    // The substitute of texte, an entity of category categ. An empty text gives
    // the empty text. A category the engine does not know (above 32, or
    // negative) is never left in clear: each letter goes through the
    // random-letter rule, as initials do. A text all in capitals gives a
    // substitute in capitals, except for places, companies and brands (13 to 16).
    nbk::ChaineN SubstitueEntite(nbk::ChaineN const &texte, eCategEntite categ);

    // Special forms, numbers included: a single digit 0 or 1 stays, another
    // becomes 2 to 9; a year (four digits from "1001" to "2050") keeps its
    // century, its third digit staying 0 or 1 from "2000" on; any other text has
    // each digit drawn again (1 to 9 first, 0 to 9 after) and each letter
    // through the random-letter rule.
    virtual nbk::ChaineN SubstitueFormeSpec(nbk::ChaineN const &texte);

protected:
    // The language's own substitutions.
    virtual nbk::ChaineN SubstitueAutresCategories(nbk::ChaineN const &texte, eCategEntite categ) = 0;
    virtual nbk::ChaineN SubstitueCategorie10(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN SubstitueCategorie9(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN SubstitueCategorie11(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN SubstitueCategorie2(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN SubstitueCategories4a6(nbk::ChaineN const &texte, eCategEntite categ) = 0;
    virtual nbk::ChaineN SubstitueCategorie7(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN SubstitueCategorie12(nbk::ChaineN const &texte) = 0;

    static nbk::ChaineN DonneChAleatoireDsVect(std::vector<nbk::ChaineN> const &liste);
    // The leading digits of texte (empty when it starts with anything else).
    static nbk::ChaineN DonneSousChaineChiffresAPartirDebut(nbk::ChaineN const &texte);
    // A character that is not a letter stays; a vowel becomes a random vowel,
    // another letter a random consonant, in capitals when it was one.
    static char16_t DonneVoyelleOuConsonneAleatoire(char16_t c);
    static nbk::ChaineN SubstitueCompagnie();
    static nbk::ChaineN SubstitueCourriel();
    static nbk::ChaineN SubstitueDateNum();
    static nbk::ChaineN SubstitueURL();
    // Every character through the random-letter rule.
    static nbk::ChaineN SubstitueInitiales(nbk::ChaineN const &texte);
    static nbk::ChaineN SubstitueMarque(nbk::ChaineN const &texte);
    // A word of more than four characters keeps a prefix ending at the first of
    // positions 1 to 3 that holds an apostrophe or a small letter followed by a
    // capital; the characters after it but the last go through the random-letter
    // rule; the last stays when it is s or S.
    static nbk::ChaineN SubstitueMotInconnu(nbk::ChaineN const &texte);
    static nbk::ChaineN SubstitueVille(nbk::ChaineN const &texte, eCategEntite categ);
};

// Replacements of one anonymised text, so that a text replaced once of one kind
// gets the same replacement wherever it occurs: the first one proposed. Lives
// for one text.
class LIBPARLANCE_EXPORT TableRemplacements {
public:
    // The kind 33 of the text that no language analyser read, masked.
    static constexpr int32_t kGenreTexteMasque = 33;

    // The replacement to use for texteRemplace of that kind: the one recorded
    // before, else remplacement, which is then recorded.
    nbk::ChaineN RemplacementCoherent(nbk::ChaineN const &remplacement, nbk::ChaineN const &texteRemplace,
                                       int32_t genre);

private:
    nbk::TableHache<nbk::ChaineN, std::vector<std::pair<int32_t, nbk::ChaineN>>> table{113, 0.8f};
};

// The text with every character that is neither punctuation, nor blank, nor a
// paired sign replaced by the next character of masque, taken in turn and
// starting again after its last; the text unchanged with an empty mask.
LIBPARLANCE_EXPORT nbk::ChaineN MasqueTexte(nbk::ChaineN const &texte, nbk::ChaineN const &masque);
// The mask of text in a language no analyser reads.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kMasqueTexteEtranger;
