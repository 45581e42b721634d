#pragma once

// The French content of personal dictionaries: categories, the gender-and-number
// panel, the attribute groups with their export strings, and the inflection rules
// of new words (regular plurals and feminines, irregular ones from the lexicon's
// words with the same ending, the conjugation of a model verb). Numbers in
// modules/common/dicoperso/CONTENU.md.

#include "modules/common/dicoperso/DescriptionDicoPerso.h"

namespace modules::fr {

class DicoPersoFR : public DescriptionDicoPerso {
public:
    uint32_t NoLangue() const override { return 2; }
    void AjouteStructures(rdico::StructuresDicosPerso &structures) const override;
    uint32_t CategSelonChaine(nbk::ChaineN const &texte) const override;
    nbk::ChaineN const &ChaineExportation(uint32_t categ, int langueInterface) const override;
    uint32_t CategParDefaut(nbk::ChaineN const &vedette) const override;
    bool EstCategVerbe(uint32_t categ) const override { return categ == 8; }
    bool AFormesGenreNombre(uint32_t categ) const override;
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions GenereFlexions(uint32_t categ, nbk::ChaineN const &forme,
                                                                    bool feminin, nbk::ChaineN const &modele,
                                                                    lexique::Lexique const *lexique) const override;
    nbk::ChaineN ModeleVerbe(nbk::ChaineN const &infinitif, lexique::Lexique const *lexique) const override;
    nbk::ChaineN DefinitionGenerique(nbk::ChaineN const &forme) const override;
    // Before an aspirated h (HAspireFR.h) elision is forbidden; other words follow
    // the engine's default tests.
    bool ElisionFacultative(nbk::ChaineN const &mot) const override;
    bool ElisionObligatoire(nbk::ChaineN const &mot) const override;
    bool ElisionInterdite(nbk::ChaineN const &mot) const override;

    // The regular forms, without the lexicon.
    static std::u16string PlurielRegulier(std::u16string const &mot);
    static std::u16string FemininRegulier(std::u16string const &mot);
};

DicoPersoFR const &DonneDicoPersoFR();

} // namespace modules::fr
