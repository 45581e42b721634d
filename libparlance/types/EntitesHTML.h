#pragma once

// Named character references of HTML (the 252 of HTML 4.01) and of XML (the five
// predefined ones): from a name to its character, from a character to its name,
// encoding of a text, and capitalisation of a text whose first character is written
// as a reference. Names are case-sensitive and carry neither "&" nor ";".
//
// The tables are built while the library loads and read-only afterwards: every
// operation may run on any thread. The objects reached through instance() carry no
// state; LibereSingleton deletes the shared object (the tables stay), and a later
// instance() makes a new one. The first instance() may be called from several
// threads at once: one object wins, the others are deleted.
//
// Decoding (DecodeEntitesHTML, DecodeEntites) replaces the named, decimal ("&#233;")
// and hexadecimal ("&#xE9;") references of a text by their character:
// - an "&" opens a reference only when a ";" lies among it and the nine characters
//   after it; otherwise it is an ordinary character;
// - a reference is decoded when its code (low 16 bits) is not 0 and is not among
//   the kept codes (an array ended by 0, or null); otherwise it is written back as
//   it stood, from "&" to ";";
// - a reference that never closes is written back as it stood, so no text is lost
//   ("a&;b" stays "a&;b").
// The position map and its capacity are described with DecodeEntitesHTML below.

#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

class UniChaine;
namespace nbk {
class ChaineN;
}

class LIBPARLANCE_EXPORT EntitesHTML {
public:
    static EntitesHTML *instance();
    static void LibereSingleton();

    // The name of the character's reference, or the empty string.
    UniChaine DonneEntitePourUnicode(char16_t c) const;
    // The character that the name stands for, or 0.
    char16_t DonneUnicodePourEntite(UniChaine const &nom) const;
    bool EstUneEntiteValide(UniChaine const &nom) const;
    bool EstUneEntiteValide(char16_t const *nom, std::size_t longueur) const;

    // Every character that has a name becomes "&name;"; the others are copied.
    nbk::ChaineN TransformeAvecEntitesHTML(nbk::ChaineN const &texte) const;
    UniChaine TransformeAvecEntitesHTML(UniChaine const &texte) const;

    // Capitalises the first character; when the text starts with a reference closed
    // by a ";" at index 2 or later, the name becomes that of the capital (or empty
    // when the capital has no name). An empty text and an "&" without ";" stay.
    void MajusculisePremiereLettre(UniChaine &texte) const;

    // Decodes the named, decimal (&#233;) and hexadecimal (&#xE9;) references of
    // entree. An "&" opens a reference only when a ";" lies within its first ten
    // characters; a reference whose code is 0, unknown, or listed in codesGardes
    // (0-terminated, may be null) is written back as it stood, and so is an "&"
    // whose reference never closes. The nbk::ChaineN form appends to sortie; the
    // UniChaine form replaces it. positions, when not null, is an array of capacite
    // entries that receives for each character written at output index k the input
    // index it comes from (a decoded reference: its "&"), and at index L (the final
    // output length) the input length; it must hold L + 1 entries, else
    // nbk::exceptions::IndexHorsBorne is thrown before anything is written.
    void DecodeEntitesHTML(nbk::ChaineN &sortie, nbk::ChaineN const &entree, uint64_t *positions = nullptr,
                           std::size_t capacite = 0, uint16_t const *codesGardes = nullptr) const;
    void DecodeEntitesHTML(UniChaine &sortie, UniChaine const &entree, uint64_t *positions = nullptr,
                           std::size_t capacite = 0, uint16_t const *codesGardes = nullptr) const;
};

// The same operations over the five XML references ("quot", "amp", "lt", "gt", "apos").
class LIBPARLANCE_EXPORT EntitesXML {
public:
    static EntitesXML *instance();
    static void LibereSingleton();

    UniChaine DonneEntitePourUnicode(char16_t c) const;
    char16_t DonneUnicodePourEntite(UniChaine const &nom) const;
    bool EstUneEntiteValide(UniChaine const &nom) const;
    bool EstUneEntiteValide(char16_t const *nom, std::size_t longueur) const;

    nbk::ChaineN TransformeAvecEntites(nbk::ChaineN const &texte) const;
    UniChaine TransformeAvecEntites(UniChaine const &texte) const;

    void MajusculisePremiereLettre(UniChaine &texte) const;

    // As EntitesHTML::DecodeEntitesHTML, over the five XML names.
    void DecodeEntites(nbk::ChaineN &sortie, nbk::ChaineN const &entree, uint64_t *positions = nullptr,
                       std::size_t capacite = 0, uint16_t const *codesGardes = nullptr) const;
    void DecodeEntites(UniChaine &sortie, UniChaine const &entree, uint64_t *positions = nullptr,
                       std::size_t capacite = 0, uint16_t const *codesGardes = nullptr) const;
};
