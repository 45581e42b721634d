// The recovery files of unknown words: the cost matrices of typing errors (first
// byte even) or the lexical error transitions (odd), read from any bytes; the
// transitions then asked for the rules of sources and the transformations of
// words.

#include <fstream>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "tools/recuperation/SourceTransitions.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    {
        typInfoErreurMatriceCout m;
        for (int i = 0; i < 26; ++i)
            for (int j = 0; j < 26; ++j)
                m.substitution[i][j] = uint8_t((i + j) % 5);
        m.insertionSeparateur = 1;
        m.suppressionFinaleDefaut = 3;
        nbk::TamponMemoire t;
        EcrisMatricesCout(t, m);
        graines.push_back(std::string(1, '\0') +
                          std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille()));
    }
    // The project's own rules of both languages.
    for (char const *nom : {"transitions_fr.tsv", "transitions_en.tsv"}) {
        std::ifstream source(std::string(QUORVEL_FUZZ_SOURCES "/tools/recuperation/") + nom);
        nbk::TamponMemoire t;
        recuperation::EcrisTransitions(recuperation::LisSourceTransitions(source), t);
        graines.push_back(std::string(1, '\1') +
                          std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille()));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string copie(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    if ((donnees[0] & 1) == 0) {
        try {
            LisMatricesCout(flux);
        } catch (nbk::exceptions::Exception const &) {
        }
        return 0;
    }
    std::unique_ptr<TransitionsErreursLexicales> t;
    try {
        t = std::make_unique<TransitionsErreursLexicales>(flux);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    t->NombreRegles();
    for (char16_t const *mot : {u"ph", u"^h", u"eau", u"photographie", u"^", u"$", u"", u"anticonstitutionnellement"}) {
        nbk::ChaineN const m{std::u16string_view(mot)};
        if (auto const *r = t->RemplacementsPour(m))
            TransitionsErreursLexicales::Representation(*r);
        try {
            TransitionsErreursLexicales::Prob const p = t->Transformation(m);
            for (uint64_t i = 0; i < p.NombrePositions(); ++i)
                p.TransformationsPourPosition(i);
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    return 0;
}
