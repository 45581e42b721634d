/*
 * Turns automaton matches into dictionary forms, with or without a glossary record behind them.
 * Both creation methods build the same local class, which reuses the category and trait lookup of
 * personal words and adds the match's number and cost.
 */
#include "modules/common/dicoperso/GlossaireModule.h"

#include <utility>

#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "modules/common/dicoperso/FormeDicoPersoModule.h"

namespace modules {

namespace {

// A glossary word is read like a personal word of the language, but it is no
// personal word: the editor must not offer to edit or remove it.
class FormeGlossaireModule : public FormeDicoPersoModule {
public:
    // The null inflected form makes the base class search the record for one with the matched
    // text, so a glossary plural can still get its plural trait.
    FormeGlossaireModule(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso const> fiche,
                         nbk::AutomateAcycliqueMin::_Forme const &forme, eLangue langue)
        : FormeDicoPersoModule(std::move(fiche), forme.forme, langue, nullptr), noForme(forme.no)
    {
        MetsNbErreurs(forme.cout);
    }
    bool EstFormeDicoPerso() const override { return false; }
    unsigned int NoForme() const override { return noForme; }

private:
    unsigned int noForme;
};

} // namespace

void RechercheGlossaireModule::CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                                                 std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &fiche,
                                                 nbk::AutomateAcycliqueMin::_Forme const &forme,
                                                 nbk::ChaineN const &identDico)
{
    auto f = std::make_shared<FormeGlossaireModule>(fiche, forme, langue);
    // Must come before the move below, which leaves f empty.
    f->MetsIdentDico(identDico);
    sortie = std::move(f);
}

void RechercheGlossaireModule::CreeInfoFormeDicoPourPrefixe(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                                                            nbk::AutomateAcycliqueMin::_Forme const &forme)
{
    // With no record, the category falls back to Autre and the traits to 0; the text, number and
    // error count still come from the match.
    sortie = std::make_shared<FormeGlossaireModule>(nullptr, forme, langue);
}

} // namespace modules
