#pragma once

// A small automaton compiled in memory from a list of words, for the tests of the
// searches that walk one.

#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"

namespace essaisprismes {

struct AutomateDeTest {
    explicit AutomateDeTest(std::vector<char16_t const *> const &mots) : tampon(256)
    {
        nbk::ListeT<nbk::ChaineN> liste;
        for (char16_t const *m : mots)
            liste.Ajoute(nbk::ChaineN(m));
        nbk::CompilateurAutomateAcycliqueMin(std::move(liste)).FormeCompactay(tampon);
        automate = std::make_unique<nbk::AutomateAcycliqueMin>(&tampon, 0);
    }
    nbk::TamponMemoire tampon;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automate;
};

} // namespace essaisprismes
