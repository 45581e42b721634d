#pragma once

// The engine's text stream, as far as its tag table goes: the kinds of marks of the
// marked-up dictionary text and the opening and closing texts that each kind turns
// into. The stream itself completes this class.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

// The tag that marks text meant for the note zone only.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kChBalisePourNoteSlmt; // "<pour_notes_slmt/>"

class LIBPARLANCE_EXPORT oSTstream {
public:
    // The kind of a mark of the marked-up text.
    enum eSorteBalise : int32_t {
        kGras = 0,
        kSouligne = 1,
        kItalique = 2,
        kContenuExemple = 3,
        kIndice = 4,
        kExposant = 5,
        kArticleLien = 6,
        kArticle = 7,
        kArticleAttention = 8,
        kEtiquetteAttention = 9,
        kEtiquetteTitreRemarque = 10,
        kPourNotesSlmt = 11,
        kLienConjugaisonFocus = 12,
        kSorte13 = 13,
        kSorte14 = 14,
        kVoirGuide = 15,
    };

    struct typInfoBalise {
        eSorteBalise sorte;
        nbk::ChaineN ouverture;
        nbk::ChaineN fermeture;
    };

    // The tag table, in row order: the kind is not always the row number (row 11
    // holds kind 15, " <voir_guide>" with its leading space). Static storage, fixed
    // when the library is built; kinds 11 and 12 have no closing text, kinds 13 and
    // 14 no text at all.
    static constexpr int kNbInfosBalises = 16;
    static typInfoBalise const gInfosBalises[kNbInfosBalises];

    // The first row whose kind is the given one; row 0 ("<b>", "</b>") when none is.
    static typInfoBalise const &InfoBalisePourType(eSorteBalise sorte);
};
