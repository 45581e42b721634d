#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class CompilateurAutomateAcycliqueMin;
class FluxSortie;
struct _Etat;

// The value of a transition: how many words of the source state come before the
// words under it (set by the numbering), and its target (none for the
// end-of-word transition, label 0).
struct _Action {
    uint32_t no = 0;
    std::shared_ptr<_Etat> cible;
};

using TransitionEtat = Paire<char16_t, _Action>;

// A state's transitions, ascending by label (code units as unsigned numbers).
// Most states have one or two transitions: a sorted array is both smaller and
// faster than a tree here.
class TableTransitions {
public:
    using iterator = std::vector<TransitionEtat>::iterator;
    using const_iterator = std::vector<TransitionEtat>::const_iterator;

    _Action *Trouve(char16_t label);
    _Action const *Trouve(char16_t label) const { return const_cast<TableTransitions *>(this)->Trouve(label); }
    // The value of the label, a new one (number 0, no target) when absent.
    _Action &TrouveOuInsere(char16_t label, bool *existait = nullptr);
    uint64_t Taille() const { return elements.size(); }
    iterator begin() { return elements.begin(); }
    iterator end() { return elements.end(); }
    const_iterator begin() const { return elements.begin(); }
    const_iterator end() const { return elements.end(); }
    ListeT<TransitionEtat> DonneListe() const;

private:
    std::vector<TransitionEtat> elements;
};

// A parent link: the label and number of a transition that leads to the state,
// and its source. The source is not owned (the graph owns its states downwards
// only, so links back up would make cycles).
struct LienParent {
    char16_t label = 0;
    uint32_t no = 0;
    _Etat *parent = nullptr;
};

// A state of the automaton being compiled.
struct _Etat : std::enable_shared_from_this<_Etat> {
    enum Marque : uint32_t {
        kMarqueVisite = 1,
        kMarqueFinOuvert = 2,  // "$": shared with the first word of the next chunk
        kMarqueDebutPartage = 4, // "^": shared with the last word of the previous chunk
    };

    TableTransitions transitions;
    ListeT<LienParent> parents{0};
    int32_t hacheLabels = 0;
    uint32_t nbMots = 0;
    uint32_t hauteur = 0;
    uint32_t no = 0;
    uint32_t adresse = 0;
    uint32_t marques = 0;

    // Sets one transition; a label new to the state is folded into the hash.
    void MetsTransition(char16_t label, _Action const &action);
    bool EstFinal() const { return transitions.Trouve(0) != nullptr; }
    bool A(uint32_t marque) const { return (marques & marque) != 0; }
    void Marque(uint32_t marque, bool oui) { marques = oui ? (marques | marque) : (marques & ~marque); }
    // (hash x 65,536 + height x 256 + word count) in 32 bits, widened.
    uint64_t CleRegistre() const;
    // Same word count, height, hash and labels, and equivalent targets.
    static bool SontEquivalents(_Etat const *a, _Etat const *b);
};

struct FonctionPlusPetitNoEtat {
    bool operator()(std::shared_ptr<_Etat> const &a, std::shared_ptr<_Etat> const &b) const { return a->no < b->no; }
};
struct FonctionEgaliteNoEtat {
    bool operator()(std::shared_ptr<_Etat> const &a, std::shared_ptr<_Etat> const &b) const { return a->no == b->no; }
};

// A progress counter shared by the tasks of one phase; nothing reads it but the
// tests, and it reports nowhere.
class Progression {
public:
    explicit Progression(uint64_t total);
    void Avance();
    uint64_t DonneFait() const { return fait.load(); }
    uint64_t DonneTotal() const { return total; }

private:
    std::atomic<uint64_t> fait{0};
    uint64_t total;
    uint64_t tempsDernierRapport;
    std::mutex verrou;
};

// The automaton of one chunk of the sorted, duplicate-free word list, built by
// incremental minimisation with a register of states.
class InsertionMots {
public:
    using Seau = EnsembleTriay<std::shared_ptr<_Etat>, FonctionPlusPetitNoEtat, FonctionEgaliteNoEtat>;
    using Registre = TableTriee<uint64_t, Seau>;
    using TableRemplacement = TableTriee<uint32_t, std::shared_ptr<_Etat>>;

    // Orders words by their number in an automaton (looked up at every call).
    struct TriParNoMot {
        InsertionMots const *automate;
        bool operator()(ChaineN const &x, ChaineN const &y) const
        {
            return automate->NoPourMot(x) < automate->NoPourMot(y);
        }
    };

    static constexpr uint64_t kAucunNo = ~uint64_t(0);

    // Builds the automaton of mots[premier .. fin - 1]; nothing when premier >=
    // fin. The words must be strictly ascending: a word that is not greater than
    // the one before throws.
    InsertionMots(CompilateurAutomateAcycliqueMin const *compilateur, ListeT<ChaineN> const &mots, uint64_t premier,
                  uint64_t fin, Progression *progression);
    InsertionMots(InsertionMots const &) = delete;
    InsertionMots &operator=(InsertionMots const &) = delete;
    ~InsertionMots();

    // Finishing passes, once, on the final automaton.
    // Rebuilds the register from the states reachable from the root, each class
    // of equivalent states reduced to one, numbered in a fixed depth-first
    // order: the result depends only on the words, never on how the list was cut.
    void Reduis();
    void NumeroteEtats();
    void AjouteParents(uint64_t options);

    uint64_t NoPourMot(ChaineN const &mot) const;
    void EffaceMarques();

    std::shared_ptr<_Etat> const &DonneRacine() const { return racine; }
    Registre &DonneRegistre() { return registre; }
    Registre const &DonneRegistre() const { return registre; }
    uint64_t DonneNbEtats() const { return compteurEtats; }
    uint8_t DonneLargeurAdresse() const { return largeurAdresse; }

private:
    friend class CompilateurAutomateAcycliqueMin;
    friend class EcrivainAutomate;

    void AjouteMot(ChaineN const &mot, uint64_t partage, bool dernier);
    void CreeChaine(char16_t const *suffixe, uint64_t n, std::vector<std::shared_ptr<_Etat>> &chaine);
    void RetireDuRegistre(_Etat *etat);
    void InscrisAuRegistre(std::shared_ptr<_Etat> const &etat);
    void AjouteTransition(std::shared_ptr<_Etat> const &etat, char16_t label, uint32_t nbMots,
                          std::shared_ptr<_Etat> const &cible);
    // First state of the bucket of etat's key that is not etat, neither end-open
    // nor start-shared, and equivalent to it; null when none.
    std::shared_ptr<_Etat> ChercheEquivalent(_Etat const *etat) const;

    CompilateurAutomateAcycliqueMin const *compilateur;
    uint64_t compteurEtats = 0;
    Registre registre;
    std::shared_ptr<_Etat> racine;
    Progression *progression;
    uint8_t largeurAdresse = 3;
};

} // namespace nbk
