#pragma once

// The pending change of a kind of personal documents (personal dictionaries,
// alert rules), as the sentence displays see it. Declared ahead with the one
// test they ask of it; the personal-documents subsystem makes the changes and
// hands them to the corrector controller, which asks each analysed sentence
// whether the change concerns it. GUI thread only.

#include <set>

#include "libcorekit/strings/UniChaine.h"

class InfoMot;

class GestionnaireDocDicoAlerte {
public:
    // The change's engine-side object: its test on one sentence.
    class ObjetMoteur {
    public:
        virtual ~ObjetMoteur();
        // Whether the change concerns the sentence of these word informations
        // and this displayed text.
        virtual bool ConcernePhrase(std::set<InfoMot *> const &mots, UniChaine const &texte) const = 0;
    };

    virtual ~GestionnaireDocDicoAlerte();
    // The pending change; null when none waits.
    virtual ObjetMoteur const *DonneObjetMoteur() const = 0;
};
