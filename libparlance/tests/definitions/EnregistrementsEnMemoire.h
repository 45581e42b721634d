#pragma once

// Concrete definition records for tests: every record shares one string code
// built from sample text, and the records whose own part the language modules
// store write and read nothing of it.

#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/readers/DonneesDefinitionsML.h"

namespace essai_definitions {

inline nbk::ChaineN N(char const *t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

// One code for every record, built from sample text.
inline nbk::CodeHuffmanUniChaine &Code()
{
    static nbk::CodeHuffmanCalculUniChaine *code = [] {
        auto *c = new nbk::CodeHuffmanCalculUniChaine;
        c->AugmenteCodeAvecDonnees(N("abcdefghijklmnopqrstuvwxyz éèàç"));
        c->ConstruitCodeHuffman();
        return c;
    }();
    return *code;
}

class ChMarques : public StructureChMarquesML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
};
class Patrimoine : public StructureDefListePatrimoineML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
};
class Lien : public StructureDefLienUnescoML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
};
class Section : public StructureDefSectionML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
};
class SuperSens : public StructureDefSuperSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};
class DefsMot : public StructureDefsMotML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

} // namespace essai_definitions
