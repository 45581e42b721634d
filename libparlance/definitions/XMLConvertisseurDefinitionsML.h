#pragma once

// The converter of structured definition data into the definitions article, as far
// as its own constants go: the titles of the sections of expressions, the
// comparison of formulations and the reading of geographic coordinates. The
// converter itself completes this class.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT XMLConvertisseurDefinitionsML {
public:
    // The titles of a section of expressions for the article's language. The kind is
    // always recorded; the titles stay empty for a kind the language does not name
    // (French kind 2, phrasal verbs, and any kind outside 1 to 4).
    struct InfoSection {
        int type = 0;
        UniChaine titreSingulier;
        UniChaine titrePluriel;
        UniChaine cle;
        // The titles followed by " with {1}" (English) or " avec {1}" (French).
        UniChaine titreSingulierAvec;
        UniChaine titrePlurielAvec;
    };
    static void RempliInfoSections(int type, eLangue langue, InfoSection &info);

    // Formulations that differ only by their "<prep>" and "</prep>" markup, or by
    // case, are duplicates.
    static bool SontFormulationsDoublons(UniChaine const &a, UniChaine const &b);

    // Reads a coordinate written as degrees "°", minutes "'", seconds '"' (each with
    // decimals after "."; minutes and seconds optional) and a direction letter "E",
    // "N", "O" or "S", blanks allowed between the parts. West and south are
    // negative. False, with *valeur untouched, when the text is not such a value.
    static bool LisCoordonnee(UniChaine const &texte, double *valeur);
};
