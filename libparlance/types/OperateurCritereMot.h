#pragma once

// The operators of a word criterion of the advanced search: how a word is
// matched against a typed text. The criteria spell them out in "Operateur"
// (CritereRechercheAvancee::IdentificateurAvecOperateur); the lexical interface
// takes them for its suggestions. CritereRechercheAvancee names them as its own
// (CritereRechercheAvancee::kCorrespond...).

#include <cstdint>

namespace rechercheavancee {

enum eOperateurCritereMot : int32_t {
    kCorrespond = 0,
    kCommencePar = 1,
    kNeCommencePasPar = 2,
    kCommenceParExclusif = 3,
    kContient = 4,
    kNeContientPas = 5,
    kContientExclusif = 6,
    kTerminePar = 7,
    kNeTerminePasPar = 8,
    kTermineParExclusif = 9,
    kAnagramme = 10,
    kCousins = 11,
};

} // namespace rechercheavancee
