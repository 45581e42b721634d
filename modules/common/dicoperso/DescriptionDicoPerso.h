#pragma once

// What a language module says of its personal-dictionary entries: its language
// number, the content it adds to the shared description (categories, panels,
// attributes, exchange tags), the export strings of its categories, how the
// inflected forms of a new word are made, and its elision tests. The language
// folders (modules/fr, modules/en) implement it; the shared entry class
// (EntreeDicoPerso.h) asks it for everything that differs by language.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

namespace lexique {
class Lexique;
enum class Categorie : uint8_t;
}
namespace rdico {
class StructuresDicosPerso;
}

namespace modules {

// The inflected-form types the modules share: 1 to 4 the gender and number of
// nouns and adjectives (as the engine's panels), 20 a conjugated form of a verb
// (the forms a verb gets from its model; the editor does not show them one by
// one).
inline constexpr uint8_t kTypeMasculinSingulier = 1;
inline constexpr uint8_t kTypeMasculinPluriel = 2;
inline constexpr uint8_t kTypeFemininSingulier = 3;
inline constexpr uint8_t kTypeFemininPluriel = 4;
inline constexpr uint8_t kTypeFormeConjuguee = 20;
// The trait string holding a verb's model (the lexicon's infinitive whose forms it
// takes).
inline constexpr uint32_t kTraitChaineModeleVerbe = 40;

class DescriptionDicoPerso {
public:
    virtual ~DescriptionDicoPerso();

    // 2 French, 4 English.
    virtual uint32_t NoLangue() const = 0;
    virtual void AjouteStructures(rdico::StructuresDicosPerso &structures) const = 0;
    // The category of an export string (any interface language), 0 for none.
    virtual uint32_t CategSelonChaine(nbk::ChaineN const &texte) const = 0;
    // The export string of a category for an interface language (1 French, 2
    // English), the null text for a category without one.
    virtual nbk::ChaineN const &ChaineExportation(uint32_t categ, int langueInterface) const = 0;
    // The category that a headword suggests when none is given (0: none).
    virtual uint32_t CategParDefaut(nbk::ChaineN const &vedette) const = 0;
    // The category of the language's entries for a category of its lexicon
    // (0: none they have). By default nouns 1, adjectives 2, adverbs 4 and
    // verbs 8, as both modules number them.
    virtual uint32_t CategSelonLexique(lexique::Categorie categorie) const;

    // ---- Inflections ----
    virtual bool EstCategVerbe(uint32_t categ) const = 0;
    // Whether words of the category have gender and number forms (types 1 to 4).
    virtual bool AFormesGenreNombre(uint32_t categ) const = 0;
    // The inflected forms of a word of the category: for nouns and adjectives the
    // gender and number forms, for verbs the conjugated forms of the model (the
    // model chosen from the ending when empty). The lexicon may be null: the
    // language's regular rules then apply alone.
    virtual rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions
    GenereFlexions(uint32_t categ, nbk::ChaineN const &forme, bool feminin, nbk::ChaineN const &modele,
                   lexique::Lexique const *lexique) const = 0;
    // The model verb chosen for an infinitive from its ending.
    virtual nbk::ChaineN ModeleVerbe(nbk::ChaineN const &infinitif, lexique::Lexique const *lexique) const = 0;

    // The definition a new personal word starts with, in the language, made
    // from its form; nothing for an empty form.
    virtual nbk::ChaineN DefinitionGenerique(nbk::ChaineN const &forme) const = 0;

    // ---- Elision before the word (French; English never elides) ----
    virtual bool ElisionFacultative(nbk::ChaineN const &mot) const;
    virtual bool ElisionObligatoire(nbk::ChaineN const &mot) const;
    virtual bool ElisionInterdite(nbk::ChaineN const &mot) const;
};

} // namespace modules
