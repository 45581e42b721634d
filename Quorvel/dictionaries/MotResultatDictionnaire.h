#pragma once

// One word of the dictionaries' lists (the proposals under the headword box,
// the results of search as you type): the engine word, which the record owns,
// and what the lists show of it, computed once when the record is built by
// CreeMotResultatDictionnaire. Also the labels of the search menus: group
// titles, sub-kinds of the anagram search and the names of the modes.
//
// Records are shared (std::shared_ptr) between the receivers of a search and
// the rows that draw them; they are never copied.

#include <cstdint>
#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

class ContextePerso;

namespace Dictionnaire {

struct MotResultat {
    // Display flags. The word is drawn red (0x1: an unknown or flagged word, or
    // a censurable one under access control), blue (0x2: from a personal
    // dictionary) or green (0x10); 0x4 and 0x8 carry the format mask's two low
    // bits; 0x40 hides the complement (a multi-word expression).
    static constexpr uint32_t kDrapeauRouge = 0x1;
    static constexpr uint32_t kDrapeauBleu = 0x2;
    static constexpr uint32_t kDrapeauMasque1 = 0x4;
    static constexpr uint32_t kDrapeauMasque2 = 0x8;
    static constexpr uint32_t kDrapeauVert = 0x10;
    static constexpr uint32_t kDrapeauSansComplement = 0x40;

    UniChaine texte;              // the word as listed
    UniChaine formeCanonique;     // the word's canonical form
    UniChaine terminaison;        // the ending drawn grey after the word
    UniChaine etiquette;          // the label (word class) drawn in small capitals
    UniChaine categorieCourte;    // short category
    UniChaine categorieLongue;    // long category, also what screen readers say
    UniChaine categoriePourTri;   // sort key of the category
    uint64_t nombreLettres = 0;   // letters of the word, affixes included
    uint32_t drapeaux = 0;
    int32_t noInsertion = 0;
    UniChaine resume;             // the summary, or a message, on the row's second line
    UniChaine complement;         // drawn grey after the label; empty from the search
    std::unique_ptr<InterfaceRovavo_MotResultat> motResultat;

    MotResultat();
    MotResultat(MotResultat const &) = delete;
    MotResultat &operator=(MotResultat const &) = delete;
    ~MotResultat();

    // The engine word is no dictionary word (format-mask bit 0x4).
    bool EstMotInconnu() const;
    // The category number of the engine word; -1 without one.
    int DonneCategorie() const;
};

} // namespace Dictionnaire

// Builds the record of an engine word, which it takes over (null gives an empty
// record). texteDuMoteur: the interface gives the text and both categories in
// one call; otherwise they come from the word and the category look-ups.
// avecResume: the word's summary, or the message the lists show instead.
// langue: the language that was searched.
Dictionnaire::MotResultat *CreeMotResultatDictionnaire(InterfaceRovavo &interface, InterfaceRovavo_MotResultat *mot,
                                                       bool texteDuMoteur, bool avecResume, eLangue langue);

// The title of a group of search-as-you-type results for a word operator.
UniChaine DonneTitreGroupeRecherche(ContextePerso const &contexte, int operateur, eLangue langue);
UniChaine DonneTitreGroupeRecherche(ContextePerso const &contexte, int operateur, eLangue langue,
                                    DLocale const &locale);
// The label of a kind of anagram (InterfaceRovavo::DonneTypeRechercheAnagrammes).
UniChaine DonneLibelleSousRecherche(int sorte);
UniChaine DonneLibelleSousRecherche(int sorte, DLocale const &locale);
// The name of a search-as-you-type mode (a search field's placeholder).
UniChaine DonneLibelleModeRecherche(int operateur);
UniChaine DonneLibelleModeRecherche(int operateur, DLocale const &locale);
