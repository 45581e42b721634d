#pragma once

// The texts from which the programs compose what screen readers announce: an
// accessible name is, for instance, the label, kVirgule, kRaccourciClavier,
// kEspace and the shortcut; a generated HTML text is read from kBaliseContenu on.

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT AccessibiliteQt {
public:
    AccessibiliteQt() = delete;

    static UniChaine const kBaliseContenu;    // "<contenu>"
    static UniChaine const kEspace;           // " "
    static UniChaine const kPoint;            // ". "
    static UniChaine const kRaccourciClavier; // "raccourci clavier"
    static UniChaine const kVirgule;          // ", "

    // A dictionary heading read in full: the text up to its last comma (none when
    // it has no comma), without HTML tags, then ", ", the full category and ". ".
    static UniChaine MettreCategorieAuLong(UniChaine const &texte, UniChaine const &categorie);
    // The first position at which the pattern occurs in the text, a pattern
    // ending exactly at the text's end included; 0 when it does not occur (callers
    // remove that many units from the text's start).
    static int TrouvePosPremiereOccurence(UniChaine const &texte, UniChaine const &motif);
};
