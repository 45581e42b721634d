#pragma once

// A request of the dictionaries window, as the corrector makes one for a word
// result: the word result's text becomes the headword, with its language.
// Declared ahead with what the corrector needs; the dictionaries window's
// issue completes it (its label, its history form).

#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;

class RequeteBibliotheque {
public:
    RequeteBibliotheque() = default;
    RequeteBibliotheque(UniChaine vedette, eLangue langue) : vedette(std::move(vedette)), langue(langue) {}

    UniChaine const &DonneVedette() const { return vedette; }
    eLangue DonneLangue() const { return langue; }
    // The label of the request in the history menus: its headword for now.
    UniChaine DonneLibelle(ContextePerso const &) const { return vedette; }
    // A request without headword looks nothing up.
    bool EstValide() const { return !vedette.EstVide(); }

private:
    UniChaine vedette;
    eLangue langue = eLangue::Invalide;
};
