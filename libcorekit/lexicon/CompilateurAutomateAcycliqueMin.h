#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/InsertionMots.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class FluxSortie;
class GroupeTachesAidees;

// Compiles a word list into a minimal acyclic automaton in which every word has a
// number, and writes it in the form that AutomateAcycliqueMin reads.
//
// The list is sorted and deduplicated, cut into chunks built in parallel, and the
// chunk automata are merged pairwise in a tree of merges that also run in
// parallel. The bytes written depend only on the set of words and the options.
class CompilateurAutomateAcycliqueMin {
public:
    static constexpr uint32_t InclureNoeudsParents = 1;
    static constexpr uint64_t kMotsParBlocDefaut = ~uint64_t(0);
    // The longest word a reader can spell back.
    static constexpr uint64_t kLongueurMotMax = 2048;

    // Writes the record of one word into the data area and returns the offset at
    // which it starts.
    class SerialiseurAutomate {
    public:
        virtual ~SerialiseurAutomate();
        virtual uint64_t SerialiseMot(FluxSortie &flux, ChaineN const &mot) = 0;
    };

    // Takes the list over (the caller's is left empty). A words-per-chunk of all
    // ones, or 0, asks for the default, the square root of the count. Words longer
    // than kLongueurMotMax or holding the unit 0 are refused.
    CompilateurAutomateAcycliqueMin(ListeT<ChaineN> mots, uint64_t options = 0,
                                    uint64_t motsParBloc = kMotsParBlocDefaut);
    CompilateurAutomateAcycliqueMin(CompilateurAutomateAcycliqueMin const &autre);
    CompilateurAutomateAcycliqueMin &operator=(CompilateurAutomateAcycliqueMin const &autre);
    CompilateurAutomateAcycliqueMin(CompilateurAutomateAcycliqueMin &&autre) noexcept;
    CompilateurAutomateAcycliqueMin &operator=(CompilateurAutomateAcycliqueMin &&autre) noexcept;
    ~CompilateurAutomateAcycliqueMin();

    double DonneTempsInsertion() const { return tempsInsertion; }
    uint64_t NoPourMot(ChaineN const &mot) const;
    uint64_t DonneOptions() const { return options; }
    uint64_t DonneMotsParBloc() const { return motsParBloc; }
    ListeT<ChaineN> const &DonneMots() const { return mots; }
    uint64_t DonneNbMots() const { return mots.Taille(); }
    InsertionMots &DonneAutomate() const;

    // Writes the automaton, then with a serialiser the per-word block (record k
    // for the word numbered k), and returns the position where it began. Refuses
    // (nbk::exceptions::Exception, nothing written) what the format cannot hold.
    uint64_t FormeCompactay(FluxSortie &flux, SerialiseurAutomate *serialiseur = nullptr);

    // Listings for inspection: a Graphviz graph, the transitions and parent
    // links by address (of the last FormeCompactay), and an indented tree.
    // Throws unless a state's record fits the format: at most 32,767 transitions,
    // 65,535 parent links and numbers below 2^24.
    static void VerifieEnregistrement(uint64_t nbTransitions, uint64_t nbParents, uint64_t plusGrandNo);

    ChaineN FichierDot() const;
    ChaineN FichierTrace() const;
    void Trace(FluxSortie &flux) const;

protected:
    void EnleveDoublonDict();
    void EffectueInsertionMots();
    void Fusion(uint64_t i, uint64_t j, Progression *progression);

private:
    friend class FusionEtLance;

    ListeT<std::shared_ptr<InsertionMots>> automates{16};
    ListeT<ChaineN> mots;
    double tempsInsertion = 0.0;
    uint64_t options = 0;
    uint64_t motsParBloc = kMotsParBlocDefaut;
};

// Launches the merges of the chunk automata as a tree: chunks 2k and 2k + 1 first,
// then each merged group with its sibling group as soon as both have finished.
class FusionEtLance {
public:
    FusionEtLance(uint64_t nbBlocs, CompilateurAutomateAcycliqueMin *compilateur, Progression *progression);
    ~FusionEtLance();
    // Returns when the whole tree of merges has finished.
    void Demarre();
    // Chunk a now holds the merge of two groups of 2^niveau chunks.
    void FusionTerminee(uint64_t a, uint64_t b, uint64_t niveau);

private:
    CompilateurAutomateAcycliqueMin *compilateur;
    std::unique_ptr<GroupeTachesAidees> groupe;
    std::vector<std::unique_ptr<std::atomic<int32_t>[]>> arrivees;
    uint64_t nbBlocs;
    uint64_t nbNiveaux;
    Progression *progression;
};

} // namespace nbk
