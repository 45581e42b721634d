#pragma once

// The criteria of the incremental linguistic search, apart from the search itself
// so that the values that carry them (the correction protocol's actions) need not
// include the text container.

#include <optional>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

// What the user searches for.
struct LIBPARLANCE_EXPORT OptionsRechercheLinguistique {
    // Encoded fragment of the searched word's identifier.
    UniChaine identifiant;
    // The form as typed; only this form of the searched word counts unless
    // toutesLesFormes is set.
    nbk::ChaineN formeCherchee;
    bool toutesLesFormes = false;
    bool synonymes = false;
    bool famille = false;
    bool champLexical = false;
    // The caller's tag, passed back with every result and every change of options.
    std::optional<nbk::ChaineN> etiquette;

    // A word is named, and either every form or one non-empty form is wanted.
    bool EstActive() const;
    // The searched form cleaned as headwords are.
    void NormaliseFormeCherchee();
    // Empty strings, flags clear, no tag.
    void Raz();
    // Strings compared exactly.
    bool operator==(OptionsRechercheLinguistique const &autre) const;
};
