#pragma once

// The English content of personal dictionaries: categories, the number panel of
// nouns, the attribute groups with their export strings, and the inflection rules
// of new words (regular plurals, irregular ones from the lexicon's words with the
// same ending, the forms of a regular model verb). Numbers in
// modules/common/dicoperso/CONTENU.md.

#include "modules/common/dicoperso/DescriptionDicoPerso.h"

namespace modules::en {

class DicoPersoEN : public DescriptionDicoPerso {
public:
    uint32_t NoLangue() const override { return 4; }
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

    static std::u16string PlurielRegulier(std::u16string const &mot);
};

DicoPersoEN const &DonneDicoPersoEN();

} // namespace modules::en
