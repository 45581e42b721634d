#pragma once

// A word result for the tests of the services around a word: its text, number,
// dictionary and language, whether it is censored, and the inflections and
// variants record it answers. Copies share the record.

#include <memory>
#include <utility>

#include "libparlance/readers/DonneesFlexionsVariantesML.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace lexicalfactice {

class MotFaux : public fixture::MotResultatNeutre {
public:
    MotFaux(char16_t const *texte, int32_t no, eLangue langue = eLangue::Francais, char16_t const *dico = u"FR")
        : texte(texte), no(no), langue(langue), dico(dico)
    {
    }

    UniChaine ChaineMot() const override { return texte; }
    UniChaine const &ChaineMotSansAffixes() const override { return texte; }
    UniChaine FormeCanonique() const override { return canonique.EstVide() ? texte : canonique; }
    nbk::ChaineN IdentDico() const override { return dico; }
    int32_t NoMot() const override { return no; }
    int32_t NoMotRepresentant() const override { return representant ? representant : no; }
    eLangue DonneLangue() const override { return langue; }
    bool EstCensurable() const override { return censure; }
    bool EstVide() const override { return false; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotFaux(*this); }
    bool MotEquivalent(InterfaceRovavo_MotResultat const *autre) const override
    {
        return autre && autre->NoMot() == no && autre->IdentDico() == dico;
    }
    std::shared_ptr<StructureFlexionsVariantesML> DonneFlexionsVariantes(ContextePerso const &) const override
    {
        return flexions;
    }

    UniChaine texte;
    UniChaine canonique;
    int32_t no;
    int32_t representant = 0;
    eLangue langue;
    nbk::ChaineN dico;
    bool censure = false;
    std::shared_ptr<StructureFlexionsVariantesML> flexions;
};

} // namespace lexicalfactice
