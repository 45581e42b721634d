#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"

class UniChaine;
namespace nbk {
class ChaineN;
}

// Aligns two sequences by a longest common subsequence: for every element of the
// second sequence, the index of its partner in the first, or -1. The object is a
// plain value (copy, move, destruction here); the search itself (Myers' O(ND)
// difference in linear space, after trimming the common prefix and suffix and,
// with a hash, discarding the elements that have no equal on the other side)
// lives with the lexicon structures.
//
// The sequences are never stored: the object reaches them through the equality
// and hash functions given at construction. The factories below capture copies
// of their sequences, so their results stand on their own.
class Synchro {
public:
    enum sequence : int32_t {
        kPremiere = 0,
        kSeconde = 1,
    };

    using FonctionEgalite = std::function<bool(sequence, int32_t, sequence, int32_t)>;
    using FonctionComparaison = std::function<bool(int32_t, int32_t)>;
    using FonctionHachage = std::function<uint64_t(sequence, int32_t)>;

    // One of the two sequences, once its common prefix and suffix are trimmed.
    struct Sequence {
        int32_t longueur = 0;
        int32_t prefixe = 0;
        int32_t finMilieu = 0;
        int32_t longueurMilieu = 0;
        int32_t nbGardes = 0;
        std::vector<int32_t> classes;
        std::vector<int32_t> positions;
    };

    // Work record of the search, one per diagonal, in best-snake mode.
    struct Serpent {
        int32_t x = 0;
        int32_t y = 0;
        int32_t longueur = 0;
        int32_t cout = 0;
    };

    Synchro() = default;
    // Prepares the search at once: trims the common prefix and suffix and, when a
    // hash is given, sorts the middle elements into equivalence classes and keeps
    // only those whose class occurs in both sequences. Negative lengths count as 0.
    // The best-snake flag is recorded with the object; the search does not change
    // with it.
    Synchro(int32_t longueur1, int32_t longueur2, FonctionEgalite egalite, FonctionHachage hachage = {},
            bool meilleurSerpent = false);
    Synchro(Synchro const &) = default;
    // The source keeps its numbers and flags but no list and no function: it is
    // only assigned to or destroyed afterwards.
    Synchro(Synchro &&autre) noexcept;
    Synchro &operator=(Synchro const &) = default;
    Synchro &operator=(Synchro &&autre) noexcept;
    ~Synchro() = default;

    // Characters (UTF-16 units, or bytes), equal when identical; no hash. The forms
    // with lengths take the first characters only; a length past the end of its
    // string is cut to the string, a negative one counts as 0.
    static Synchro SynchroDeCaracteres(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde);
    static Synchro SynchroDeCaracteres(nbk::ChaineN const &premiere, int32_t longueur1, nbk::ChaineN const &seconde,
                                       int32_t longueur2);
    static Synchro SynchroDeCaracteres(UniChaine const &premiere, UniChaine const &seconde);
    static Synchro SynchroDeCaracteres(UniChaine const &premiere, int32_t longueur1, UniChaine const &seconde,
                                       int32_t longueur2);
    static Synchro SynchroDeCaracteres(char const *premiere, int32_t longueur1, char const *seconde,
                                       int32_t longueur2);
    // Strings of two lists, equal by string equality and hashed by the strings.
    static Synchro SynchroDeChaines(nbk::ListeT<nbk::ChaineN> const &premiere,
                                    nbk::ListeT<nbk::ChaineN> const &seconde);
    static Synchro SynchroDeChaines(nbk::ListeT<UniChaine> const &premiere, nbk::ListeT<UniChaine> const &seconde);
    static Synchro SynchroDeChaines(std::vector<nbk::ChaineN> const &premiere,
                                    std::vector<nbk::ChaineN> const &seconde);
    static Synchro SynchroDeChaines(std::vector<UniChaine> const &premiere, std::vector<UniChaine> const &seconde);

    // For every element of the second sequence, the index of its partner in the
    // first, or -1.
    std::vector<int> Synchronise();
    // Insertions plus deletions that turn one sequence into the other; with a
    // positive limit, a value of at least the limit once the distance reaches it.
    int DonneDistance(int limite = 0);
    // The distance divided by the sum of the lengths; 1.0 when both are empty.
    double DonneDistanceNorm();
    // When both are non-empty and the shorter is more than half the longer: the
    // distance, (distance - length difference) / shorter and distance / (sum of the
    // lengths); otherwise INT32_MAX and the largest double twice.
    void DonneDistanceEtDivergence(int &distance, double &divergence, double &distanceNorm);
    // Whether the two sequences are close: less than 30 % of the shorter changed
    // beyond the length difference. Forcing compares sequences of very different
    // lengths too, when the first is the longer.
    bool PhrasesSimilaires(bool forcer = false);
    // Adjusts a character alignment of the second text against the first (as
    // Synchronise gives it) so that a single difference holding one inner space
    // covers whole words. Any other alignment is left unchanged.
    static void FavoriserMotsEntiers(UniChaine const &premier, UniChaine const &second, std::vector<int> &alignement);

    // A difference of one run used by FavoriserMotsEntiers: [debut, fin) in the
    // second text (an insertion) or in the first (a deletion), with its space.
    struct PosDiffAvecEspace {
        int32_t debut = 0;
        int32_t espace = 0;
        int32_t apresEspace = 0;
        int32_t fin = 0;
        bool dansSeconde = false;
    };

    Sequence maPremiere;
    Sequence maSeconde;
    FonctionEgalite monEgalite;
    FonctionComparaison maComparaison;
    FonctionHachage monHachage;
    bool mesClassesUtilisees = false;
    bool mesHeuristiquesPermises = true;
    bool monHeuristiqueSerpent = false;
    int32_t monCoutMaximal = 0;
    std::vector<int32_t> mesCorrespondances;
    std::vector<std::pair<int32_t, int32_t>> mesDiagonales;
    std::vector<Serpent> mesSerpents;
    bool monModeMeilleurSerpent = false;
    int32_t monCoutDeBase = 1;

private:
    // A subproblem of the search, in kept-element indexes.
    struct BornesLCS {
        int32_t debut1 = 0;
        int32_t longueur1 = 0;
        int32_t debut2 = 0;
        int32_t longueur2 = 0;
    };
    // A run of matches on one diagonal, from (x, y) to (xFin, yFin).
    struct BornesSerpent {
        int32_t x = 0;
        int32_t y = 0;
        int32_t xFin = 0;
        int32_t yFin = 0;
    };

    void Prends(Synchro &autre) noexcept;
    void TrouvePrefixeEtSuffixe();
    void InitClassesEquivalence();
    void PrepareRecherche();
    template <typename Egal>
    std::vector<int> SynchroniseAvec(Egal const &egal);
    template <typename Egal>
    void TrouveLCS(Egal const &egal, BornesLCS bornes);
    template <typename Egal>
    int32_t TrouveSerpent(Egal const &egal, BornesLCS const &bornes, int32_t limite, BornesSerpent &serpent);
    template <typename Egal>
    int DonneDistanceAvec(Egal const &egal, int limite);
    std::vector<int> DonneIndexReel() const;
    static int32_t CoutMaximal(int64_t n);
    static bool DiffContientEspaceInterieur(UniChaine const &premier, UniChaine const &second,
                                            std::vector<int> const &alignement, PosDiffAvecEspace &diff);
};
