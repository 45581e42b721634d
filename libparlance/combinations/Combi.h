#pragma once

// A combination of the combinations dictionary as the lexical interface reads it:
// its stored translations into the other language and the word numbers it is
// made of. The combinations controller of a language makes them; whoever asked
// owns them.

#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class CitationAffichee;
class ContextePerso;
class InterfaceRovavo_MotResultat;
class MotResultatImpl;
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
    // The text of the combination as it reads around the word (null: as
    // stored); the word may stand between "<v>" and "</v>". Empty here.
    virtual UniChaine DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const;
    // The word the combination pairs the headword with, lent by the combination
    // (it lives as long as the combination); null when it has none, and here.
    virtual MotResultatImpl const *DonneMotCollocatif() const;
    // Appends the combination's citations, owned by the caller, the censored
    // ones left out under filtering; none here.
    virtual void DonneCitationsCombi(std::list<CitationAffichee *> &citations, bool filtrage) const;
};

// A combination as a combinations page shows it; the page owns it.
class LIBPARLANCE_EXPORT CombiAffichee {
public:
    explicit CombiAffichee(std::unique_ptr<Combi> combi) : combi(std::move(combi)) {}
    CombiAffichee(CombiAffichee const &) = delete;
    CombiAffichee &operator=(CombiAffichee const &) = delete;
    virtual ~CombiAffichee();

    // The combination shown, or null.
    Combi const *PreteCombi() const { return combi.get(); }

private:
    std::unique_ptr<Combi> combi;
};
