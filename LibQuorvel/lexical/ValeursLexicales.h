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

namespace dicoperso {

// The categories of personal words, one enumeration per language of the word;
// the services map each value to the engine's category of a personal word.
enum class CategorieFR : int32_t {};
enum class CategorieEN : int32_t {};
enum class CategorieML : int32_t {};

// One trait of a personal word (gender, number, kind of proper noun...): the
// engine's trait number.
struct LIBQUORVEL_EXPORT Attribut {
    uint32_t Valeur = 0;

    bool operator==(Attribut const &) const = default;
};

// One translation of a French or English word. Only FragmentEncoday is read when
// the word is saved.
struct LIBQUORVEL_EXPORT TraductionMot {
    UniChaine ClePrimaire1;
    UniChaine ClePrimaire2;
    UniChaine ClePrimaire3;
    UniChaine FragmentEncoday;
    UniChaine Graphie;
    bool VientDeDicoPerso = false;

    TraductionMot();
    TraductionMot(TraductionMot const &);
    TraductionMot(TraductionMot &&) noexcept;
    TraductionMot &operator=(TraductionMot const &);
    TraductionMot &operator=(TraductionMot &&) noexcept;
    ~TraductionMot();

    bool operator==(TraductionMot const &) const;
};

// A word of a French (DetailMotFR) or English (DetailMotEN) personal dictionary.
// Inflected forms are the engine's dicoperso::Flexion (type, form).
struct LIBQUORVEL_EXPORT DetailMotFR {
    CategorieFR Categorie{};
    nbk::ChaineN Forme;
    std::vector<Flexion> Flexions;
    std::vector<Attribut> Attributs;
    nbk::ChaineN Definition;
    std::vector<TraductionMot> Traductions;

    DetailMotFR();
    DetailMotFR(DetailMotFR const &);
    DetailMotFR(DetailMotFR &&) noexcept;
    DetailMotFR &operator=(DetailMotFR const &);
    DetailMotFR &operator=(DetailMotFR &&) noexcept;
    ~DetailMotFR();

    bool operator==(DetailMotFR const &) const;
};

struct LIBQUORVEL_EXPORT DetailMotEN {
    CategorieEN Categorie{};
    nbk::ChaineN Forme;
    std::vector<Flexion> Flexions;
    std::vector<Attribut> Attributs;
    nbk::ChaineN Definition;
    std::vector<TraductionMot> Traductions;

    DetailMotEN();
    DetailMotEN(DetailMotEN const &);
    DetailMotEN(DetailMotEN &&) noexcept;
    DetailMotEN &operator=(DetailMotEN const &);
    DetailMotEN &operator=(DetailMotEN &&) noexcept;
    ~DetailMotEN();

    bool operator==(DetailMotEN const &) const;
};

// A word of a bilingual personal dictionary: a definition in each language, no
// translations.
struct LIBQUORVEL_EXPORT DetailMotML {
    CategorieML Categorie{};
    nbk::ChaineN Forme;
    std::vector<Flexion> Flexions;
    std::vector<Attribut> Attributs;
    nbk::ChaineN DefinitionFR;
    nbk::ChaineN DefinitionEN;

    DetailMotML();
    DetailMotML(DetailMotML const &);
    DetailMotML(DetailMotML &&) noexcept;
    DetailMotML &operator=(DetailMotML const &);
    DetailMotML &operator=(DetailMotML &&) noexcept;
    ~DetailMotML();

    bool operator==(DetailMotML const &) const;
};

} // namespace dicoperso
