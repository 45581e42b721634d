#pragma once

// The language part of a glossary of a module's language: a word found in the
// glossary is a dictionary form of its record, with the lexicon category,
// gender and number that personal words of the language get, the glossary's
// identifier, the form's number and the search's error count; near words are
// priced by the language's main recovery. Stateless apart from that recovery:
// one glossary owns it, and every search may run on any thread.

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"

enum class eLangue : int32_t;

namespace modules {

class RechercheGlossaireModule : public rdico::RechercheDicoGlossairePourLangue {
public:
    // recuperation: the language's recovery, or null (exact searches only).
    RechercheGlossaireModule(eLangue langue, nbk::RecuperationForme recuperation)
        : langue(langue), recuperation(recuperation)
    {
    }

    void CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                           std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &fiche,
                           nbk::AutomateAcycliqueMin::_Forme const &forme, nbk::ChaineN const &identDico) override;
    void CreeInfoFormeDicoPourPrefixe(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                                      nbk::AutomateAcycliqueMin::_Forme const &forme) override;
    nbk::RecuperationForme DonneFonctionRecuperation() override { return recuperation; }

private:
    eLangue langue;
    nbk::RecuperationForme recuperation;
};

} // namespace modules
