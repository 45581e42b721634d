#pragma once

// The etymology and history generators, as far as their own values go: the targets
// of a see-word redirection, the citation fields that are not written and the
// affix categories that a derivation does not count. The generators themselves
// complete these classes.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT XMLGenerateurEtymologieImpl {
public:
    // "def" when a see-word redirection from an etymon concerns the definitions,
    // "reste" otherwise.
    static UniChaine const kVoirMotRedirectionDef;
    static UniChaine const kVoirMotRedirectionReste;
};

class LIBPARLANCE_EXPORT XMLGenerateurHistoriqueImpl {
public:
    // Whether a citation's author, or work, gets its "<auteur>", or "<oeuvre>",
    // element: not when empty, nor for "auteur inconnu" or "œuvre collective" (an
    // author), "œuvre inconnue" or "œuvre collective" (a work).
    static bool EstAuteurAEcrire(UniChaine const &auteur);
    static bool EstOeuvreAEcrire(UniChaine const &oeuvre);

    // The categories "préfixe", "prefix", "suffixe" and "suffix": their words are
    // listed among the simple words of a derivation but not counted.
    static bool EstCategorieAffixe(UniChaine const &categorie);

    // A text copied into the history with its angle brackets escaped.
    static UniChaine EchappeChevrons(UniChaine texte);
};
