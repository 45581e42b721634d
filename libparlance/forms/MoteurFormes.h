#pragma once

// The longest-match engine that the special-form scanners share. A language is
// data: a classifier that maps each UTF-16 code unit to one of at most 64
// classes, and an automaton built once from expressions over those classes
// (sequences, alternatives, repetitions, literal texts, word lists, transition
// tables) whose accepting states carry a tag. Matching reads forward from a
// position, treats the end of the text as U+0000 (class 0, which no arc takes),
// keeps the last position at which a tag was accepted and allocates nothing once
// the language is ready: its deterministic automaton is made at its first match
// that may start (a language that no text calls on never pays for it), and run
// when it could be built; otherwise the automaton is run as a non-deterministic
// one over fixed-size state sets.
//
// Surrogates are code units like any other: no pairing is done.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "libparlance/ExportParlance.h"

namespace formes {

using Classe = uint8_t;
// A set of classes, bit k for class k.
using Classes = uint64_t;
// The end of the text, and U+0000: never taken.
constexpr Classe kClasseFin = 0;

// A table of classes for the units below 256: the end of the text (unit 0) in
// kClasseFin, every other unit in `autre`; a language then sets its own units.
inline std::array<Classe, 256> TableClasses(Classe autre)
{
    std::array<Classe, 256> t;
    t.fill(autre);
    t[0] = kClasseFin;
    return t;
}
constexpr Classes Bit(Classe c) { return Classes(1) << c; }

// A run of code units above U+00FF that share a class.
struct PlageClasse {
    char16_t premier;
    char16_t dernier;
    Classe classe;
};

// Code unit to class: one table for U+0000 to U+00FF (U+0000 must map to
// kClasseFin), sorted disjoint runs above, and a class for every other unit.
class LIBPARLANCE_TEST_EXPORT Classeur {
public:
    Classeur(std::array<Classe, 256> const &bas, std::vector<PlageClasse> haut, Classe autre);
    Classe operator()(char16_t c) const
    {
        return c < 256 ? bas[c] : ClasseHaute(c);
    }

private:
    Classe ClasseHaute(char16_t c) const;
    std::array<Classe, 256> bas;
    std::vector<PlageClasse> haut;
    Classe autre;
};

// What an accepting state says: the shape recognised (when several accept at the
// same position the smallest shape wins), a sub-type, a kind of acceptance, and
// whether a match ending there must be refused.
struct Etiquette {
    uint16_t forme = 0;
    int16_t sousType = -1;
    uint8_t genre = 0;
    bool rejet = false;
};

struct Correspondance {
    // Units from the start to the last accepting position; 0 when none.
    std::size_t longueur = 0;
    Etiquette etiquette;
    bool trouvee = false;
    // The reading stopped at its limit while a longer match was still possible.
    bool abandon = false;
};

class LIBPARLANCE_TEST_EXPORT Automate {
public:
    static constexpr std::size_t kEtatsMax = 2048;
    static constexpr std::size_t kSansLimite = SIZE_MAX;

    // The longest match at debut, reading at most up to fin (fin itself reads as
    // U+0000, and so does every U+0000 before it). With a limite, when limite
    // units have been read and the next one is still taken, the reading stops
    // and the result says abandon (found false).
    Correspondance PlusLongue(char16_t const *debut, char16_t const *fin, std::size_t limite = kSansLimite) const;
    // The same answer from the non-deterministic automaton itself (the reference
    // of the deterministic one, which PlusLongue runs when it could be built).
    Correspondance PlusLongueNonDeterministe(char16_t const *debut, char16_t const *fin,
                                             std::size_t limite = kSansLimite) const;

    // Whether a match can start with the unit: when it cannot, PlusLongue at a
    // position holding it answers "not found" without reading further.
    bool PeutCommencerPar(char16_t c) const { return (classesInitiales & Bit(classeur(c))) != 0; }

    std::size_t NombreEtats() const { return acceptation.size(); }
    // Whether the deterministic automaton equals, state for state, the one the
    // plain subset construction (every class asked of every arc) makes from
    // the same automaton: the check of the grouped construction, for tests.
    bool DeterministeCommeLaConstructionSimple() const;
    // States of the deterministic automaton; 0 when it was not built (too large).
    // Asking builds it when it is not yet.
    std::size_t NombreEtatsDeterministes() const { return LeDeterministe().acceptation.size(); }
    // Whether the deterministic automaton is built yet: it is at the first match
    // that may start (see PlusLongue), so that a language no text calls on costs
    // only its non-deterministic automaton. For tests.
    bool DeterministeConstruit() const { return deterministe.Lis() != nullptr; }
    Classe ClasseDe(char16_t c) const { return classeur(c); }

private:
    friend class Constructeur;
    struct Arc {
        Classes classes;
        uint32_t cible;
    };
    explicit Automate(Classeur c) : classeur(std::move(c)) {}

    // The deterministic automaton: state 0 is the start, one row of nbClasses
    // targets per state (kMort: no way on), and the tag index per state; both
    // empty when it would pass kEtatsDeterministesMax states (the
    // non-deterministic run then serves).
    struct Deterministe {
        std::size_t nbClasses = 0;
        std::vector<uint16_t> transitions;
        std::vector<int32_t> acceptation;
    };
    // Built at the first call, by whichever thread comes first; a thread that
    // loses the race drops its own, which is the same.
    class DeterministeParesseux {
    public:
        DeterministeParesseux() = default;
        // A copy builds its own when asked: the same automaton.
        DeterministeParesseux(DeterministeParesseux const &) {}
        DeterministeParesseux &operator=(DeterministeParesseux const &autre)
        {
            if (this != &autre)
                delete fait.exchange(nullptr);
            return *this;
        }
        DeterministeParesseux(DeterministeParesseux &&autre) noexcept : fait(autre.fait.exchange(nullptr)) {}
        DeterministeParesseux &operator=(DeterministeParesseux &&autre) noexcept
        {
            if (this != &autre)
                delete fait.exchange(autre.fait.exchange(nullptr));
            return *this;
        }
        ~DeterministeParesseux() { delete fait.load(); }
        Deterministe const *Lis() const { return fait.load(std::memory_order_acquire); }
        // Publishes d unless another was first; the one kept.
        Deterministe const &Pose(Deterministe *d) const;

    private:
        mutable std::atomic<Deterministe const *> fait{nullptr};
    };
    Deterministe const &LeDeterministe() const;

    // The subset construction over the state sets, to at most
    // kEtatsDeterministesMax states.
    Deterministe Determinise() const;
    // The same automaton, each class asked of every arc of a set in turn.
    Deterministe DeterminiseClasseParClasse() const;
    static constexpr std::size_t kEtatsDeterministesMax = 60000;
    static constexpr uint16_t kMort = UINT16_MAX;

    Classeur classeur;
    std::vector<uint32_t> premierArc; // per state, then the end
    std::vector<Arc> arcs;
    std::vector<int32_t> acceptation; // index in etiquettes, or -1
    std::vector<Etiquette> etiquettes;
    Classes classesInitiales = 0;
    // The classes any arc takes: the width of the deterministic rows.
    Classe nbClassesD = 0;
    DeterministeParesseux deterministe;
};

// The automaton a builder makes, built on first use and read-only afterwards
// but for its deterministic automaton, made once at its first match and
// published between threads (safe to share): each language's accessor is this
// over its builder.
template <Automate (*Construis)()>
Automate const &ConstruitUneFois()
{
    static Automate const a = Construis();
    return a;
}

// Builds an automaton from expressions. Each call makes new states: a fragment is
// used once; to use a piece twice, build it twice (a function that returns it).
class LIBPARLANCE_TEST_EXPORT Constructeur {
public:
    struct Fragment {
        uint32_t entree;
        uint32_t sortie;
    };

    explicit Constructeur(Classeur classeur);

    Fragment Vide();
    // One code unit of the given classes (class 0 is left out).
    Fragment Un(Classes classes);
    // The units of the text, each through its class: a literal needs its units
    // to have classes of their own.
    Fragment Texte(std::u16string_view texte);
    // Several texts, shared prefixes built once.
    Fragment Mots(std::span<std::u16string_view const> mots);
    Fragment Suite(std::initializer_list<Fragment> fragments);
    Fragment Choix(std::initializer_list<Fragment> fragments);
    Fragment Etoile(Fragment f);
    Fragment Plus(Fragment f);
    Fragment Option(Fragment f);

    // A deterministic transition table given as data: rows are positions, columns
    // class sets. A cell names the next row and whether the text may end right
    // after its unit. The fragment enters at row `depart` (whose cells of the
    // classes in `sansDepart` are left out) and leaves after any cell marked.
    struct Cellule {
        int16_t ligne = -1; // -1: no cell
        bool fin = false;
    };
    Fragment Table(std::span<Classes const> colonnes, std::span<Cellule const> cellules, std::size_t depart,
                   Classes sansDepart = 0);

    // The fragment accepts with the tag when it reaches its exit.
    void Accepte(Fragment f, Etiquette etiquette);

    // The automaton of the alternatives given to Accepte, ε-transitions removed.
    // Throws std::length_error past Automate::kEtatsMax states.
    Automate Termine();

private:
    uint32_t NouvelEtat();
    void Epsilon(uint32_t de, uint32_t vers);
    void Arc(uint32_t de, Classes classes, uint32_t vers);

    struct ArcBrut {
        Classes classes; // 0: ε
        uint32_t cible;
    };
    Classeur classeur;
    std::vector<std::vector<ArcBrut>> arcs;
    std::vector<int32_t> acceptation;
    std::vector<Etiquette> etiquettes;
    uint32_t initial;
};

} // namespace formes
