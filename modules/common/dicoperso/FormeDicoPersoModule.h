#pragma once

// A word of a personal dictionary found by a search, in a module's language:
// the engine's form with what the corrector reads of a dictionary form, as the
// lexicon's forms give it: the lexicon category of the entry's category, and
// the gender and number of the inflected form that matched (types 1 to 4: 1
// masculine singular, 2 masculine plural, 3 feminine singular, 4 feminine
// plural; English words have no gender). The canonical form takes those of the
// first inflected form equal to it. Numbers in CONTENU.md.

#include <cstdint>
#include <memory>

#include "libparlance/persodicts/FormeDicoPerso.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace rdico {
class InfoFormeFlechieDicoPerso;
} // namespace rdico

namespace modules {

class FormeDicoPersoModule : public rdico::FormeDicoPerso {
public:
    // flexion: the inflected form that matched, null for the canonical form.
    FormeDicoPersoModule(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso const> entree, nbk::ChaineN forme,
                         eLangue langue, rdico::InfoFormeFlechieDicoPerso const *flexion);

    // The lexicon category (lexique::Categorie).
    unsigned int DonneNoCateg() const override { return static_cast<unsigned int>(categorie); }
    lexique::Categorie Categorie() const { return categorie; }
    // lexique::traits bits (gender, number).
    uint32_t Traits() const { return traits; }

    // The lexicon category of a personal category; Autre for an unknown one.
    static lexique::Categorie CategorieSelonCategDicoPerso(uint32_t categ);

private:
    lexique::Categorie categorie;
    uint32_t traits = 0;
};

} // namespace modules
