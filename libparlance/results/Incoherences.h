#pragma once

// Inconsistency groups across a text: a text may write one word in several
// accepted ways (variant spellings, optional hyphens or accents, forms of a
// name). Each is correct alone; mixing them is an inconsistency. The analysis of
// each sentence lists the variants it found (TypeIncoherence); Incoherences
// gathers them over the whole text into one group per word, keeps for every
// variant the places where it occurs, tells its owner through callbacks when a
// group becomes an inconsistency (a second variant arrives), changes, or stops
// being one, and computes the replacements that unify a group on the variant the
// user chooses.
//
// The incremental text container feeds it: InserePhrase after a sentence's
// analysis, LiberePhrase before a re-analysis or a deletion, Raz when the whole
// text is replaced. The deferred mode of the pair turns a re-analysis into the
// removal of what disappeared and the insertion of what appeared, so that the
// callbacks fire only for real changes.
//
// Not thread-safe: every operation runs on the thread that holds the text
// container; the callbacks run on that thread, inside the call that triggers
// them. Container growth beyond its limits raises the standard length errors.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

namespace correcteur::incremental {

// The key of the word that variants are forms of. Keys come from the analysis;
// they have a strict order of their own.
class LIBPARLANCE_EXPORT CleIncoherence {
public:
    CleIncoherence() = default;
    CleIncoherence(CleIncoherence const &) = default;
    CleIncoherence &operator=(CleIncoherence const &) = default;
    virtual ~CleIncoherence();

    // Strict weak order between keys; two keys neither of which precedes the
    // other name the same word.
    virtual bool Precede(CleIncoherence const &autre) const = 0;
};

// One accepted way of writing a word, as the analysis knows it. Inside a group two
// variants are the same variant only when they are the same object; variants
// also have a strict order of their own, which decides whether an occurrence of a
// re-analysed sentence is still present.
class LIBPARLANCE_EXPORT VarianteIncoherence {
public:
    VarianteIncoherence() = default;
    VarianteIncoherence(VarianteIncoherence const &) = default;
    VarianteIncoherence &operator=(VarianteIncoherence const &) = default;
    virtual ~VarianteIncoherence();

    // The key of the word this is a variant of; never null, and it lives as long
    // as the variant.
    virtual CleIncoherence const *DonneCle() const = 0;
    // Strict weak order between variants.
    virtual bool Precede(VarianteIncoherence const &autre) const = 0;
};

// One place where a variant occurs: the display position of the word, and what
// the analysis attached to it (the occurrence's variant and a value the analysis
// reads back when it writes the word in another variant). Occurrences compare and
// order by position only.
struct LIBPARLANCE_EXPORT OccurrenceIncoherence {
    IterateurAffichesTexte position;
    VarianteIncoherence const *variante = nullptr;
    uint64_t donnees = 0;

    bool operator==(OccurrenceIncoherence const &autre) const { return position == autre.position; }
    bool operator<(OccurrenceIncoherence const &autre) const { return position < autre.position; }
};

// One variant found in one sentence, with its occurrences there (or, inside a
// group, in the whole text).
struct LIBPARLANCE_EXPORT TypeIncoherence {
    VarianteIncoherence const *variante = nullptr;
    std::vector<OccurrenceIncoherence> occurrences;
};

// What the owner is told about one group. Each may be empty.
struct LIBPARLANCE_EXPORT RappelsIncoherence {
    // A variant joins a group that is an inconsistency; also once for every
    // variant when the group becomes one.
    std::function<void(TypeIncoherence const &)> varianteAjoutee;
    // A variant leaves a group that keeps at least two variants.
    std::function<void(TypeIncoherence const &)> varianteRetiree;
    // An occurrence joins a variant of a group that is an inconsistency; also
    // once for every occurrence when the group becomes one or a variant joins it.
    std::function<void(TypeIncoherence const &, OccurrenceIncoherence const &)> occurrenceAjoutee;
    // An occurrence leaves a variant that keeps other occurrences, or any
    // occurrence of a unified group.
    std::function<void(TypeIncoherence const &, OccurrenceIncoherence const &)> occurrenceRetiree;
    // The group goes from two variants to one.
    std::function<void()> finIncoherence;
};

// The variants of one word in the text. A group is an inconsistency while it
// holds two variants or more; its callbacks are installed on the way from one
// variant to two and emptied on the way from two to one.
struct LIBPARLANCE_EXPORT GroupeIncoherences {
    CleIncoherence const *cle = nullptr;
    // By variant object (address); each variant's occurrences sorted by position,
    // without duplicates.
    std::map<VarianteIncoherence const *, TypeIncoherence> variantes;
    // Set by a unification, cleared only by Raz: a variant whose last occurrence
    // is removed then stays (empty) in the group.
    bool unifie = false;
    RappelsIncoherence rappels;

    std::size_t NbVariantes() const { return variantes.size(); }
};

// One replacement that unifies an occurrence: the zone of the text, the start and
// length of the replaced text in the text processor's coordinates, the new text
// and the replaced text.
struct LIBPARLANCE_EXPORT RemplacementTexte {
    int32_t indexZone = 0;
    int32_t debut = 0;
    int32_t longueur = 0;
    nbk::ChaineN nouveauTexte;
    nbk::ChaineN texteRemplace;

    bool operator==(RemplacementTexte const &) const = default;
};

class LIBPARLANCE_EXPORT Incoherences {
public:
    // Given a group that becomes an inconsistency, the callbacks for it.
    using FabriqueRappels = std::function<RappelsIncoherence(GroupeIncoherences const &)>;

    // Keys are ordered by their own strict order, so that equivalent keys of
    // different objects share one group.
    struct OrdreCles {
        bool operator()(CleIncoherence const *a, CleIncoherence const *b) const { return a->Precede(*b); }
    };
    using TableGroupes = std::map<CleIncoherence const *, GroupeIncoherences, OrdreCles>;

    // No group, no pending incoherences, no callback factory.
    Incoherences() = default;
    Incoherences(Incoherences const &) = delete;
    Incoherences &operator=(Incoherences const &) = delete;
    virtual ~Incoherences() = default;

    // Without a factory, groups never get callbacks.
    void MetsFabriqueRappels(FabriqueRappels fabrique) { fabriqueRappels = std::move(fabrique); }

    // Adds the incoherences of the sentence's current analysis. In deferred mode
    // a sentence released in deferred mode only has its changes applied: what it
    // no longer has is removed, what it did not have is added.
    virtual void InserePhrase(IterateurPhrases phrase, bool differe);
    // Removes the incoherences of the sentence's current analysis or, in deferred
    // mode, sets them aside for the next InserePhrase of the sentence (replacing
    // what was set aside for it before).
    virtual void LiberePhrase(IterateurPhrases phrase, bool differe);
    // Empties the groups and the pending incoherences; calls no callback.
    virtual void Raz();

    // Marks the group unified and returns, in text order, one replacement per
    // occurrence of the other variants that the analysis can write in the chosen
    // variant and that changes the text. The group keeps its variants: the
    // re-analyses that follow the replacements update it.
    std::vector<RemplacementTexte> UnifierAvecVariante(GroupeIncoherences &groupe, TypeIncoherence const &choisie);

    TableGroupes const &DonneGroupes() const { return groupes; }
    TableGroupes &DonneGroupes() { return groupes; }
    // The group of the key, or null.
    GroupeIncoherences *DonneGroupe(CleIncoherence const *cle);
    bool ADesIncoherencesEnAttente() const { return !enAttente.empty(); }

private:
    struct OrdrePhrases {
        bool operator()(IterateurPhrases const &a, IterateurPhrases const &b) const { return a < b; }
    };

    void InsereIncoherencesPourPhrase(std::vector<TypeIncoherence> const &incoherences);
    void LibereIncoherencesPourPhrase(std::vector<TypeIncoherence> const &incoherences);

    FabriqueRappels fabriqueRappels;
    TableGroupes groupes;
    std::map<IterateurPhrases, std::vector<TypeIncoherence>, OrdrePhrases> enAttente;
};

} // namespace correcteur::incremental
