#pragma once

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk {

// Relates positions of two versions of one text: the external text (as the outside
// world has it: marked up, encoded, before edits) and the internal text (what the
// engine works on). Positions count UTF-16 units from 0; intervals are half-open.
//
// The map is a list of blocks in text order; each block says that an external
// interval corresponds to an internal interval, either character for character
// (one-to-one) or only as a whole (a replacement). An empty list is the identity
// over `longueur` characters. Every operation named "...Externe..." takes its
// argument on the external side; its mirror "...Interne..." on the internal side.
class MapPos {
public:
    struct Intervalle {
        int32_t debut = 0;
        int32_t fin = 0; // excluded
        int32_t Longueur() const { return fin - debut; }
        bool EstVide() const { return fin == debut; }
        bool operator==(Intervalle const &) const = default;
    };

    struct Attributs {
        bool unPourUn = false;    // character k of one side is character k of the other
        bool remplacable = false; // the corrector may replace text in this block
        bool operator==(Attributs const &) const = default;
    };

    struct Bloc {
        int32_t debutExterne = 0;
        int32_t finExterne = 0;
        int32_t debutInterne = 0;
        int32_t finInterne = 0;
        Attributs attributs;
        bool operator==(Bloc const &) const = default;
    };

    // Where an empty interval falls when the other side holds text without a
    // counterpart at that point: after that text or before it.
    enum Insertion : int32_t {
        InsertionParDefaut = 0, // the map's own default
        InsertionApres = 1,
        InsertionAvant = 2,
    };

    // A position as the start of something (mapped as InsertionApres) or as an end
    // (as InsertionAvant); any other value takes the map's default.
    enum SortePos : int32_t {
        PosDebut = 0,
        PosFin = 1,
    };

    // An edit whose ends fall inside a replacement block: it cannot be carried over.
    class ExceptionPosIncorrecte : public exceptions::Exception {
    public:
        explicit ExceptionPosIncorrecte(UniChaine const &message);
    };

    MapPos() : MapPos(0) {}
    explicit MapPos(int32_t longueur) : longueur(longueur) {}
    MapPos(MapPos const &) = default;
    MapPos(MapPos &&) noexcept = default;
    MapPos &operator=(MapPos const &) = default;
    MapPos &operator=(MapPos &&) noexcept = default;
    ~MapPos() = default;

    // Empties the block list: the map is the identity over longueur positions.
    void Init(int32_t longueur);
    // With no block and a positive length: one one-to-one, replaceable block over
    // the whole text.
    void CreeBlocInitial();
    std::vector<Bloc> const &PreteBlocs() const { return blocs; }
    Insertion InsertionParDefautDeLaMap() const { return insertionParDefaut; }

    int32_t LongueurExterne() const { return blocs.empty() ? longueur : blocs.back().finExterne; }
    int32_t LongueurInterne() const { return blocs.empty() ? longueur : blocs.back().finInterne; }

    // ---- Queries ----
    // Positions are taken unchecked; intervals are checked against their side's
    // length (exceptions::IndexHorsBorne). inexact, when given, receives whether an
    // end fell strictly inside a replacement block (the result is then only the
    // nearest block boundary).
    int32_t PosExterneAInterne(int32_t pos, SortePos sorte) const;
    int32_t PosInterneAExterne(int32_t pos, SortePos sorte) const;
    Intervalle IntervalleExterneAInterne(Intervalle i, Insertion insertion = InsertionParDefaut,
                                         bool *inexact = nullptr) const;
    Intervalle IntervalleInterneAExterne(Intervalle i, Insertion insertion = InsertionParDefaut,
                                         bool *inexact = nullptr) const;
    bool PosExterneValide(int32_t pos) const;
    bool PosInterneValide(int32_t pos) const;
    bool IntervalleExterneValide(Intervalle i) const;
    bool IntervalleInterneValide(Intervalle i) const;
    // Every block the interval touches is replaceable.
    bool IntervalleExterneRemplacable(Intervalle i) const;
    bool IntervalleInterneRemplacable(Intervalle i) const;
    // Text present on one side only: the external intervals of blocks whose
    // internal side is empty, and the converse.
    std::vector<Intervalle> IntervallesExclusExterne() const;
    std::vector<Intervalle> IntervallesExclusInterne() const;

    // ---- Edits ----
    // The interval and its counterpart on the other side are replaced by two new
    // texts related by nouvelle. False only when there was nothing to replace.
    // ExceptionPosIncorrecte when an end falls inside a replacement block.
    bool RemplaceGeneralSelonPosExternes(Intervalle i, MapPos const &nouvelle, Insertion insertion);
    bool RemplaceGeneralSelonPosInternes(Intervalle i, MapPos const &nouvelle, Insertion insertion);
    // The same new text of the given length on both sides.
    bool Remplace2CotesSelonPosExternes(Intervalle i, int32_t longueurTexte, Insertion insertion);
    bool Remplace2CotesSelonPosInternes(Intervalle i, int32_t longueurTexte, Insertion insertion);
    // Only the other side's counterpart is replaced by a text of the given length.
    bool RemplaceInterneSelonPosExternes(Intervalle i, int32_t longueurTexte, Attributs attributs);
    bool RemplaceExterneSelonPosInternes(Intervalle i, int32_t longueurTexte, Attributs attributs);
    // autre maps a new external text to this map's external text: afterwards this
    // map relates that new external text to the same internal text.
    void RemplaceExterneSelonAutreMap(MapPos const &autre);
    // autre maps this map's internal text to a new internal text: afterwards this
    // map relates the same external text to that new internal text.
    void RemplaceInterneSelonAutreMap(MapPos const &autre);

    // A map holding exactly the given blocks, unchecked (see VerifieIntegrite).
    static MapPos DepuisBlocs(std::vector<Bloc> blocs);

    // The map of a character alignment: alignement has one entry per internal
    // character, the matching external position or -1 (external length n).
    static MapPos DonneMapPourDiff(int32_t n, std::vector<int> const &alignement);

    // The block list obeys its invariants (contiguous from 0 on both sides, no
    // reversed side, equal sides for one-to-one blocks, no two consecutive blocks
    // with the same external or internal interval).
    bool VerifieIntegrite() const;
    // Writes the blocks to the standard output while gTraceMapPos is set.
    void Trace(char const *libelle) const;

private:
    template <typename Vue>
    friend struct OperationsMapPos;

    std::vector<Bloc> blocs;
    int32_t longueur = 0;
    Insertion insertionParDefaut = InsertionAvant;
};

// Switches the trace output of the position maps on (off at load).
extern bool gTraceMapPos;

} // namespace nbk
