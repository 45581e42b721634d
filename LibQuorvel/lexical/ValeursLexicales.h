#pragma once

// The values the lexical services hand to a client: a dictionary word, a
// proposal of search as you type, and the detail of a word as it would be written
// into a French, English or bilingual personal dictionary. The correction
// protocol carries them in its events and proposals; the services that fill them
// come with the lexical services. Plain values: copies are deep, a move leaves
// the source's strings and lists empty, and every member has a value from
// construction (numbers 0, flags false, optionals absent).

#include <cstdint>
#include <optional>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/ValeursDicoPerso.h"

enum class eLangue : int32_t;

namespace dictionnaires {

// A dictionary word as a front end shows it. Words are named again by
// fragmentEncoday; clePrimaire1 identifies the word, clePrimaire3 its form.
struct LIBQUORVEL_EXPORT Mot {
    UniChaine clePrimaire1;
    UniChaine clePrimaire2;
    UniChaine clePrimaire3;
    UniChaine fragmentEncoday;
    eLangue langue{};
    UniChaine graphie;
    std::optional<UniChaine> formeCanonique; // absent when the engine gives none
    UniChaine graphieSelonReglages;
    UniChaine categorie;
    UniChaine categorieLongue;
    bool vientDeDicoPerso = false;
    bool graphieDifferente = false;
    bool estMotInconnu = false;

    Mot();
    Mot(Mot const &);
    Mot(Mot &&) noexcept;
    Mot &operator=(Mot const &);
    Mot &operator=(Mot &&) noexcept;
    ~Mot();

    bool operator==(Mot const &) const;
};

// The kind of a proposal: 0 ordinary word, 1 multi-word search, 2 unknown word,
// 3 search with wildcards.
enum eTypeProposition : int32_t {
    kPropositionMot = 0,
    kPropositionMultiMots = 1,
    kPropositionMotInconnu = 2,
    kPropositionJokers = 3,
};

// One proposal of search as you type.
struct LIBQUORVEL_EXPORT Proposition {
    Mot mot;
    UniChaine graphieFormatee; // HTML
    UniChaine apercu;
    eTypeProposition type = kPropositionMot;
    std::optional<uint32_t> typeAnagramme; // only for anagram searches

    Proposition();
    Proposition(Proposition const &);
    Proposition(Proposition &&) noexcept;
    Proposition &operator=(Proposition const &);
    Proposition &operator=(Proposition &&) noexcept;
    ~Proposition();

    bool operator==(Proposition const &) const;
};

} // namespace dictionnaires

// The word details of personal dictionaries (dicoperso::DetailMotFR, DetailMotEN,
// DetailMotML) are the engine's, in libparlance/personal/ValeursDicoPerso.h.
