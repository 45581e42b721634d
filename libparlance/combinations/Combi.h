#pragma once

// A combination of the combinations dictionary as the lexical interface reads it:
// its stored translations into the other language and the word numbers it is
// made of. The combinations controller of a language makes them; whoever asked
// owns them.

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
enum class eLangue : int32_t;

// One stored translation of a combination.
struct LIBPARLANCE_EXPORT TraductionCombi {
    nbk::ChaineN texte;
    nbk::ChaineN contexte;
    // The word number of the translation, or a combination number when estMot
    // is false; 0 when it names neither.
    int32_t numero = 0;
    bool estMot = false;
    bool drapeau2 = false;
    // The language of the translation, and that of the combination.
    eLangue langue{};
    eLangue langueCombi{};
};

class LIBPARLANCE_EXPORT Combi {
public:
    Combi() = default;
    Combi(Combi const &) = delete;
    Combi &operator=(Combi const &) = delete;
    virtual ~Combi();

    // Fills the list with the stored translations of the combination; none when
    // the multilingual preference of the context is off, and none here.
    virtual void DonneTraductions(ContextePerso const &contexte, nbk::ListeT<TraductionCombi> &traductions) const;
    // The word numbers of the combination's words, in order; none here.
    virtual std::vector<int32_t> DonneLesNosMot() const;
};
