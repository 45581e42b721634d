#pragma once

// Short builders of the texts, keys and ignored detections that the tests of
// the per-document state and of its stored form write in their tables.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/types/IdPrisme.h"

namespace essai_etat {

inline nbk::ChaineN T(char16_t const *texte)
{
    return nbk::ChaineN(texte);
}

inline uint64_t K(char16_t const *texte)
{
    return EtatDocumentCorrection::Cle(T(texte));
}

inline std::vector<nbk::ChaineN> Textes(std::initializer_list<char16_t const *> textes)
{
    std::vector<nbk::ChaineN> v;
    for (char16_t const *t : textes)
        v.push_back(T(t));
    return v;
}

inline DetectionIgnoree D(int32_t debut, int32_t fin, uint16_t prisme = ePrismeLingErreurs)
{
    return {debut, fin, IdPrisme(static_cast<ePrisme>(prisme))};
}

} // namespace essai_etat
