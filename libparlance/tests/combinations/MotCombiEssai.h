#pragma once

// A word result of the main dictionary for the combinations tests: its number
// (also its representative), text, combinations category and censure.

#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace essaicombi {

class MotCombiEssai : public fixture::MotResultatImplNeutre {
public:
    MotCombiEssai(int32_t no, char16_t const *texte, int32_t categ = 5, bool censure = false, bool principal = true)
        : MotResultatImplNeutre(no, no, UniChaine(texte), 0, UniChaine(), UniChaine(), kMotResNormal,
                          nbk::ChaineN(principal ? u"FR" : u"XX"), nullptr),
          categ(categ), censure(censure)
    {
    }
    int32_t DonneCategCombi() const override { return categ; }
    bool EstCensurable() const override { return censure; }
    bool LienVedetteCombi() const override { return lien; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotCombiEssai(*this); }
    eLangue DonneLangue() const override { return eLangue::Francais; }

    int32_t categ;
    bool censure;
    bool lien = false;
};

} // namespace essaicombi
