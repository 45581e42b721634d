#pragma once

// The dictionary's phonetic index of a real language module (Merlace.11.psi,
// Merlace.11.EN.psi) as the engine's index reads it: the word's
// pronunciations with their display forms, regions and audio names. The data
// stores no written form, so its code decodes none.

#include <memory>

#include "libparlance/phonetics/IndexDicoPhonetique.h"

namespace nbk {
class CodeHuffmanCalculUniChaine;
class TamponMemoire;
} // namespace nbk

class UniChemin;

namespace modules {

class IndexDicoPhonetiqueModule : public dicophono::IndexDicoPhonetique {
public:
    // Reads the file; OuvertureEchouee when it cannot be read, TableNonValide
    // when it is damaged. services: the language's, which must outlive it.
    IndexDicoPhonetiqueModule(UniChemin const &chemin, dicophono::UtilitairePhonetique const *services);
    ~IndexDicoPhonetiqueModule() override;

protected:
    // An inflection list is the word's forms: matched whole.
    bool ListeFlexionsEntiere(uint32_t) const override { return true; }
    dicophono::UtilitairePhonetique const *DonneUtilitairePhonetique() const override { return services; }

private:
    IndexDicoPhonetiqueModule(std::unique_ptr<nbk::TamponMemoire> tampon,
                              std::unique_ptr<nbk::CodeHuffmanCalculUniChaine> code,
                              dicophono::UtilitairePhonetique const *services);

    std::unique_ptr<nbk::CodeHuffmanCalculUniChaine> code;
    dicophono::UtilitairePhonetique const *services;
};

} // namespace modules
