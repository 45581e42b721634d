#pragma once

// The end-to-end fixture that also holds the engine's multilingual lexical
// interface, and finds the word result of a dictionary form through the
// context's dictionary search.

#include <memory>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {

class BoutEnBoutAvecInterface : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        interface.reset(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
        ASSERT_NE(interface, nullptr);
    }

    // The word result of the dictionary form of that text and category token
    // ("nom", "verbe", "adj"; any category for null); null when the search
    // gives none.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue, char const *categ)
    {
        rdico::InterfaceRechercheDico::TableOptions options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        Moteur::contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
        for (auto const &f : trouvees) {
            if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
                continue;
            std::unique_ptr<InterfaceRovavo_MotResultat> mot(
                interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
            if (mot && (categ == nullptr || std::string(mot->ChaineCateg().DonneUTF8().get()) == categ))
                return mot;
        }
        return nullptr;
    }

    std::unique_ptr<InterfaceRovavoImpl> interface;
};

} // namespace boutenbout
