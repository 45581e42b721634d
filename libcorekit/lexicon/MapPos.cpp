/*
 * Keeps two versions of a text, the external and the internal, aligned through a list of
 * contiguous blocks that pair a stretch of one with a stretch of the other. With no block at all,
 * the map is the identity over longueur units. Conversions, validity tests and edits are forwarded
 * to OperationsMapPos, instantiated once for each side, so both directions share one algorithm.
 * Queries find their blocks by binary search, which needs the list ordered and starting at 0 on
 * both sides. Edits first map the given interval to the other side, then rebuild only the blocks
 * around it and shift those that follow.
 */
#include "libcorekit/lexicon/MapPos.h"

#include <algorithm>
#include <iostream>

namespace nbk {

// Switch read by MapPos::Trace, which returns at once while it is false. RemplaceGeneral also
// tests it before copying its rebuilt run into a temporary map just to print it.
bool gTraceMapPos = false;

MapPos::ExceptionPosIncorrecte::ExceptionPosIncorrecte(UniChaine const &message)
    : exceptions::Exception(message, UniChaine())
{
}

namespace {

// The two sides of a block seen from one of them: "source" is the side the
// argument of an operation belongs to, "autre" the side it is carried to.
struct VueExterne {
    // The overloads on a mutable block return references so that the editing code can move a bound
    // through the view, as in Vue::F(b) += g. Those on a const block return plain values for the
    // searches.
    static int32_t &D(MapPos::Bloc &b) { return b.debutExterne; }
    static int32_t &F(MapPos::Bloc &b) { return b.finExterne; }
    static int32_t &DA(MapPos::Bloc &b) { return b.debutInterne; }
    static int32_t &FA(MapPos::Bloc &b) { return b.finInterne; }
    static int32_t D(MapPos::Bloc const &b) { return b.debutExterne; }
    static int32_t F(MapPos::Bloc const &b) { return b.finExterne; }
    static int32_t DA(MapPos::Bloc const &b) { return b.debutInterne; }
    static int32_t FA(MapPos::Bloc const &b) { return b.finInterne; }
    static int32_t Longueur(MapPos const &m) { return m.LongueurExterne(); }
    static int32_t LongueurAutre(MapPos const &m) { return m.LongueurInterne(); }
};

// Exact mirror of VueExterne: the bounds and the lengths must be exchanged together, since the
// shared algorithms combine them, for instance when a length from Longueur is compared with bounds
// from D and F.
struct VueInterne {
    static int32_t &D(MapPos::Bloc &b) { return b.debutInterne; }
    static int32_t &F(MapPos::Bloc &b) { return b.finInterne; }
    static int32_t &DA(MapPos::Bloc &b) { return b.debutExterne; }
    static int32_t &FA(MapPos::Bloc &b) { return b.finExterne; }
    static int32_t D(MapPos::Bloc const &b) { return b.debutInterne; }
    static int32_t F(MapPos::Bloc const &b) { return b.finInterne; }
    static int32_t DA(MapPos::Bloc const &b) { return b.debutExterne; }
    static int32_t FA(MapPos::Bloc const &b) { return b.finExterne; }
    static int32_t Longueur(MapPos const &m) { return m.LongueurInterne(); }
    static int32_t LongueurAutre(MapPos const &m) { return m.LongueurExterne(); }
};

// A block empty on one side stands for text that exists only on the other. Such a block occupies a
// single position on its empty side, which is why a position there can map to either end of its
// counterpart.
bool EstVideExterne(MapPos::Bloc const &b) { return b.debutExterne == b.finExterne; }
bool EstVideInterne(MapPos::Bloc const &b) { return b.debutInterne == b.finInterne; }

// Appends b after the last block, or merges it into the last block when both have
// the same attributes and are both one-to-one, or both empty on the same side.
void AjouteOuFusionne(std::vector<MapPos::Bloc> &liste, MapPos::Bloc const &b)
{
    if (!liste.empty()) {
        MapPos::Bloc &dernier = liste.back();
        // Only the ends are taken from b, so b must begin exactly where the last block finishes on
        // both sides: [0-3] → [0-3] followed by [3-5] → [3-5] becomes [0-5] → [0-5]. Two blocks
        // that are not one-to-one and have text on both sides stay apart, because merging them
        // would lose the boundary between them, a position that still maps exactly.
        if (dernier.attributs == b.attributs &&
            ((dernier.attributs.unPourUn && b.attributs.unPourUn) || (EstVideExterne(dernier) && EstVideExterne(b)) ||
             (EstVideInterne(dernier) && EstVideInterne(b)))) {
            dernier.finExterne = b.finExterne;
            dernier.finInterne = b.finInterne;
            return;
        }
    }
    liste.push_back(b);
}

} // namespace

// The algorithms of the map written once for a side: the mirror operations run the
// same code with the sides exchanged.
template <typename Vue>
struct OperationsMapPos {
    using Bloc = MapPos::Bloc;
    using Intervalle = MapPos::Intervalle;

    static void VerifieIntervalle(MapPos const &m, Intervalle i)
    {
        // An interval that passes the three tests satisfies 0 <= debut <= fin <= length. A
        // negative bound is widened to 64 bits with its sign before the unsigned cast, so -1 is
        // reported as a huge index. The last test needs this too, because fin can still be
        // negative there.
        int32_t const l = Vue::Longueur(m);
        if (i.debut < 0)
            exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(i.debut)), 0, l);
        if (i.fin > l)
            exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(i.fin), 0, l);
        if (i.fin < i.debut)
            exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(i.fin)),
                                            static_cast<uint64_t>(i.debut), l);
    }

    static MapPos::Insertion Mode(MapPos const &m, MapPos::Insertion insertion)
    {
        // InsertionParDefaut is a request to use the mode stored in the map; another value given
        // by the caller takes precedence.
        return insertion == MapPos::InsertionParDefaut ? m.insertionParDefaut : insertion;
    }

    // Index of the first block that starts after d or at d with a non-empty source
    // side (blocks empty on the source side at d lie before d).
    static std::size_t PremierApres(std::vector<Bloc> const &blocs, int32_t d)
    {
        // The predicate is true for a prefix of the list only because the blocks are sorted and
        // contiguous; partition_point relies on that. With source sides [0-3], [3-3], [3-5] and d
        // = 3, the result is index 2.
        auto it = std::partition_point(blocs.begin(), blocs.end(), [d](Bloc const &b) {
            return Vue::D(b) < d || (Vue::D(b) == d && Vue::F(b) == d);
        });
        return static_cast<std::size_t>(it - blocs.begin());
    }

    // The block holding a start position d: the block before PremierApres when it
    // still covers d, else PremierApres itself (blocs.size() past the last block).
    static std::size_t BlocDuDebut(std::vector<Bloc> const &blocs, int32_t d)
    {
        std::size_t k = PremierApres(blocs, d);
        if (k > 0 && d < Vue::F(blocs[k - 1]))
            return k - 1;
        return k;
    }

    // Index of the last block that starts strictly before f, or -1.
    static std::ptrdiff_t DernierAvant(std::vector<Bloc> const &blocs, int32_t f)
    {
        // With source sides [0-3], [3-3], [3-5] and f = 3, the result is index 0, so an end
        // position stops before the empty block where a start position goes past it. The result is
        // signed because f = 0 has no block before it.
        auto it = std::partition_point(blocs.begin(), blocs.end(), [f](Bloc const &b) { return Vue::D(b) < f; });
        return (it - blocs.begin()) - 1;
    }

    static int32_t MappeDebut(std::vector<Bloc> const &blocs, int32_t d, bool &inexact)
    {
        // The list must not be empty, since a position at the end of the text reads blocs.back();
        // both routes to this method test for that first.
        std::size_t k = BlocDuDebut(blocs, d);
        if (k == blocs.size())
            return Vue::FA(blocs.back());
        Bloc const &b = blocs[k];
        if (d <= Vue::D(b))
            return Vue::DA(b);
        // Inside a one-to-one block the offset carries over unchanged. Inside another block no
        // unit has a counterpart of its own, so a start falls back to the beginning of the block's
        // other side and the flag is raised.
        if (b.attributs.unPourUn)
            return Vue::DA(b) + (d - Vue::D(b));
        inexact = true;
        return Vue::DA(b);
    }

    static int32_t MappeFin(std::vector<Bloc> const &blocs, int32_t f, bool &inexact)
    {
        std::ptrdiff_t k = DernierAvant(blocs, f);
        if (k < 0)
            return 0;
        Bloc const &b = blocs[static_cast<std::size_t>(k)];
        // Mirror of MappeDebut: inside a block that is not one-to-one an end moves forward to the
        // end of the other side. The interval therefore widens to the whole counterpart: with
        // [2-6] → [2-3], the interval [3-5] gives [2-3] and is marked inexact.
        if (f >= Vue::F(b))
            return Vue::FA(b);
        if (b.attributs.unPourUn)
            return Vue::DA(b) + (f - Vue::D(b));
        inexact = true;
        return Vue::FA(b);
    }

    // Maps without checking the interval.
    static Intervalle Mappe(MapPos const &m, Intervalle i, MapPos::Insertion insertion, bool &inexact)
    {
        inexact = false;
        // Without blocks the two sides are identical, so the interval is its own counterpart,
        // whatever the insertion mode.
        if (m.blocs.empty())
            return i;
        return MappeAvecBlocs(m.blocs, i, Mode(m, insertion), inexact);
    }

    static Intervalle MappeAvecBlocs(std::vector<Bloc> const &blocs, Intervalle i, MapPos::Insertion mode,
                                     bool &inexact)
    {
        // An empty interval maps to one position, chosen by the mode. With [0-3] → [0-3], [3-3] →
        // [3-7], [3-5] → [7-9], external position 3 gives 7 with InsertionApres and 3 with
        // InsertionAvant. An interval that is not empty ignores the mode and leaves such blocks at
        // its edges out: [3-5] gives [7-9].
        bool const vide = i.EstVide();
        Intervalle r;
        if (!vide || mode == MapPos::InsertionApres) {
            r.debut = MappeDebut(blocs, i.debut, inexact);
            if (vide)
                return {r.debut, r.debut};
        }
        if (!vide || mode == MapPos::InsertionAvant) {
            r.fin = MappeFin(blocs, i.fin, inexact);
            if (vide)
                return {r.fin, r.fin};
            return r;
        }
        return {0, 0};
    }

    static Intervalle IntervalleAAutre(MapPos const &m, Intervalle i, MapPos::Insertion insertion, bool *inexact)
    {
        VerifieIntervalle(m, i);
        // The flag is gathered locally because the caller may pass a null pointer when exactness
        // does not matter.
        bool flag = false;
        Intervalle r = Mappe(m, i, insertion, flag);
        if (inexact)
            *inexact = flag;
        return r;
    }

    static int32_t PosAAutre(MapPos const &m, int32_t pos, MapPos::SortePos sorte)
    {
        // A position used as a start must map as the start of an interval would, hence after text
        // without counterpart, and one used as an end must map before it. Both bounds of the
        // mapped empty interval are equal, so reading debut is enough.
        MapPos::Insertion mode = sorte == MapPos::PosDebut ? MapPos::InsertionApres
                                 : sorte == MapPos::PosFin ? MapPos::InsertionAvant
                                                           : MapPos::InsertionParDefaut;
        bool inexact = false;
        return Mappe(m, {pos, pos}, mode, inexact).debut;
    }

    static bool PosValide(MapPos const &m, int32_t pos)
    {
        // Only the flag matters here and the mapped position is dropped. With a block [2-6] →
        // [2-3] that is not one-to-one, position 4 is refused, while the boundaries 2 and 6 map
        // exactly.
        bool inexact = false;
        Mappe(m, {pos, pos}, MapPos::InsertionParDefaut, inexact);
        return !inexact;
    }

    static bool IntervalleValide(MapPos const &m, Intervalle i)
    {
        bool inexact = false;
        IntervalleAAutre(m, i, MapPos::InsertionParDefaut, &inexact);
        return !inexact;
    }

    static bool IntervalleRemplacable(MapPos const &m, Intervalle i)
    {
        // An empty interval is judged by a single block, whatever the insertion mode, while a
        // longer one needs each block it touches to be replaceable. A map without blocks accepts
        // every valid interval.
        VerifieIntervalle(m, i);
        if (m.blocs.empty())
            return true;
        auto const &blocs = m.blocs;
        if (i.EstVide()) {
            // The block the position lies in (the last one at the very end).
            std::size_t k = BlocDuDebut(blocs, i.debut);
            if (k == blocs.size())
                k = blocs.size() - 1;
            return blocs[k].attributs.remplacable;
        }
        // Blocks overlapping [debut, fin), and those empty on this side strictly inside.
        for (std::size_t k = BlocDuDebut(blocs, i.debut); k < blocs.size() && Vue::D(blocs[k]) < i.fin; ++k) {
            Bloc const &b = blocs[k];
            bool const touche = Vue::F(b) > i.debut || (Vue::D(b) == Vue::F(b) && Vue::D(b) > i.debut);
            if (touche && !b.attributs.remplacable)
                return false;
        }
        return true;
    }

    static std::vector<Intervalle> Exclus(MapPos const &m)
    {
        std::vector<Intervalle> r;
        // Picks out the stretches of this side that have no text opposite: [4-6] → [4-4] yields
        // [4-6] when seen from the external side.
        for (Bloc const &b : m.blocs)
            if (Vue::D(b) != Vue::F(b) && Vue::DA(b) == Vue::FA(b))
                r.push_back({Vue::D(b), Vue::F(b)});
        return r;
    }

    static void Trace(MapPos const &m, char const *libelle) { m.Trace(libelle); }

    // The interval of this side and its counterpart become two new texts whose own
    // map (oriented as this one) is nouvelle.
    static bool RemplaceGeneral(MapPos &m, Intervalle i, MapPos const &nouvelle, MapPos::Insertion insertion)
    {
        VerifieIntervalle(m, i);
        Trace(m, "Remplace-DÉBUT");
        // Checked before the initial block exists so that a refused edit leaves the
        // map as it was. An empty interval falls after or, for any other mode, before
        // text without counterpart.
        MapPos::Insertion const mode =
            Mode(m, insertion) == MapPos::InsertionApres ? MapPos::InsertionApres : MapPos::InsertionAvant;
        std::vector<Bloc> &blocs = m.blocs;
        std::vector<Bloc> initial;
        bool const creeInitial = blocs.empty() && m.longueur > 0;
        if (creeInitial)
            initial.push_back({0, m.longueur, 0, m.longueur, {true, true}});
        std::vector<Bloc> const &vue = creeInitial ? initial : blocs;

        // Both bounds must map exactly, otherwise the edit is refused by an exception. This also
        // guarantees that any block cut further down is one-to-one, so it can be split at i and
        // autre without changing what its remaining parts map to.
        bool inexact = false;
        Intervalle autre = i;
        if (!vue.empty()) {
            autre = MappeAvecBlocs(vue, i, mode, inexact);
            if (inexact)
                throw MapPos::ExceptionPosIncorrecte(
                    UniChaine(std::u16string_view(u"MapPos : Remplace sur positions pas un pour un")));
        }
        int32_t const dN = Vue::Longueur(nouvelle);
        int32_t const iN = Vue::LongueurAutre(nouvelle);
        // g and l are the growth of the source side and of the other side, negative when text
        // shrinks. Replacing 3 units by 7 on the source side gives g = 4, and all blocks after the
        // edit move by these two amounts.
        int32_t const g = dN - i.Longueur();
        int32_t const l = iN - autre.Longueur();
        // False means that nothing was replaced or inserted on either side; the map has not been
        // touched, not even by the initial block.
        if (i.EstVide() && autre.EstVide() && dN == 0 && iN == 0)
            return false;
        // From here on only blocs may be read, since vue can refer to the list whose contents have
        // just been moved away.
        if (creeInitial)
            blocs = std::move(initial);

        if (blocs.empty()) {
            // An empty text with no block: the new texts are the whole map.
            if (nouvelle.blocs.empty()) {
                m.longueur = dN; // both sides gain the same identity text
            } else {
                for (Bloc const &b : nouvelle.blocs)
                    AjouteOuFusionne(blocs, b);
            }
            Trace(m, "Remplace-FIN");
            return true;
        }

        // Where the run of blocks to rebuild begins and ends.
        std::size_t gauche, droite; // old blocks [gauche, droite) are replaced
        bool coupeGauche = false, coupeDroite = false;
        std::size_t blocGauche = 0, blocDroite = 0; // the blocks cut, when cut
        std::size_t pointGauche = 0, pointDroite = 0; // boundary indices otherwise
        if (!i.EstVide()) {
            // With source sides [0-4], [4-9] and the interval [2-4], block 0 is cut on the left,
            // and the right edge is the boundary index 1, because 4 is the end of block 0 and not
            // inside it.
            std::size_t s = BlocDuDebut(blocs, i.debut);
            if (s < blocs.size() && Vue::D(blocs[s]) < i.debut) {
                coupeGauche = true;
                blocGauche = s;
            } else {
                pointGauche = s;
            }
            // The result cannot be -1 here: the interval is not empty, so its end is above 0,
            // where the first block starts.
            std::size_t e = static_cast<std::size_t>(DernierAvant(blocs, i.fin));
            if (i.fin < Vue::F(blocs[e])) {
                coupeDroite = true;
                blocDroite = e;
            } else {
                pointDroite = e + 1;
            }
        } else {
            // An insertion has a single point, inside one block or at a boundary. With source
            // sides [0-3], [3-3], [3-5] and position 3, the boundary index is 2 for InsertionApres
            // and 1 for InsertionAvant, which puts the new text on the same side of the empty
            // block as MappeAvecBlocs did.
            std::size_t k;
            if (mode == MapPos::InsertionApres) {
                k = BlocDuDebut(blocs, i.debut);
            } else {
                std::ptrdiff_t e = DernierAvant(blocs, i.debut);
                k = e < 0 ? 0 : static_cast<std::size_t>(e);
                if (e < 0 || Vue::F(blocs[k]) <= i.debut)
                    k = static_cast<std::size_t>(e + 1);
            }
            if (k < blocs.size() && Vue::D(blocs[k]) < i.debut) {
                coupeGauche = coupeDroite = true;
                blocGauche = blocDroite = k;
            } else {
                pointGauche = pointDroite = k;
            }
        }

        // Fast path: inside one one-to-one block, with a new text that is one-to-one
        // too (no block) or a single block of the same attributes.
        {
            // Index of the one block that contains the whole edit, or -1 when the edit spans
            // several. The cases are a cut on both sides, an interval reaching the block's end,
            // one starting at its beginning, one covering it entirely, and an insertion at a
            // boundary.
            std::ptrdiff_t seul = -1;
            if (coupeGauche && coupeDroite && blocGauche == blocDroite)
                seul = static_cast<std::ptrdiff_t>(blocGauche);
            else if (!i.EstVide() && coupeGauche && !coupeDroite && pointDroite == blocGauche + 1)
                seul = static_cast<std::ptrdiff_t>(blocGauche);
            else if (!i.EstVide() && !coupeGauche && coupeDroite && pointGauche == blocDroite)
                seul = static_cast<std::ptrdiff_t>(blocDroite);
            else if (!i.EstVide() && !coupeGauche && !coupeDroite && pointDroite == pointGauche + 1)
                seul = static_cast<std::ptrdiff_t>(pointGauche);
            else if (i.EstVide() && !coupeGauche) {
                // At a boundary: the block on the side the insertion falls.
                if (mode == MapPos::InsertionApres && pointGauche < blocs.size())
                    seul = static_cast<std::ptrdiff_t>(pointGauche);
                else if (mode != MapPos::InsertionApres && pointGauche > 0)
                    seul = static_cast<std::ptrdiff_t>(pointGauche) - 1;
            }
            if (seul >= 0) {
                Bloc &b = blocs[static_cast<std::size_t>(seul)];
                bool const compatible =
                    nouvelle.blocs.empty() ||
                    (nouvelle.blocs.size() == 1 && nouvelle.blocs.front().attributs == b.attributs);
                // Equal growth on both sides is what lets the block stay one-to-one. Replacing
                // [2-5] by 7 identical units in [0-10] → [0-10] only stretches it to [0-14] →
                // [0-14] and moves the following blocks by 4, with no block created.
                if (b.attributs.unPourUn && compatible && g == l) {
                    Vue::F(b) += g;
                    Vue::FA(b) += l;
                    std::size_t suivant = static_cast<std::size_t>(seul) + 1;
                    for (std::size_t k = suivant; k < blocs.size(); ++k)
                        DecaleVue(blocs[k], g, l);
                    // A block left with nothing on either side says nothing; its
                    // neighbours, now side by side, may merge.
                    if (Vue::D(b) == Vue::F(b) && Vue::DA(b) == Vue::FA(b)) {
                        // The erase moves the following blocks down, so b no longer denotes the
                        // edited block and must not be used below.
                        blocs.erase(blocs.begin() + seul);
                        if (blocs.empty())
                            m.longueur = 0;
                        std::size_t const k = static_cast<std::size_t>(seul);
                        // Example with equal attributes on the outer blocks: removing [2-5] from
                        // [0-2] → [0-0], [2-5] → [0-3], [5-6] → [3-3] leaves two neighbours that
                        // are both empty on the internal side, and they become [0-3] → [0-0]. Left
                        // apart, they would fail VerifieIntegrite.
                        if (k > 0 && k < blocs.size()) {
                            std::vector<Bloc> paire{blocs[k - 1]};
                            AjouteOuFusionne(paire, blocs[k]);
                            if (paire.size() == 1) {
                                blocs[k - 1] = paire.front();
                                blocs.erase(blocs.begin() + seul);
                            }
                        }
                    }
                    Trace(m, "Remplace-FIN");
                    return true;
                }
            }
        }

        // General path: the run is built aside, so the old blocks stay readable until all parts
        // are known. It takes in the neighbour on each side of the edit so that AjouteOuFusionne
        // can merge it with the new text.
        std::vector<Bloc> nouveau;
        // (a) The head: the part of the cut block before the interval, or the
        // unchanged block before the boundary.
        if (coupeGauche) {
            Bloc tete = blocs[blocGauche];
            Vue::F(tete) = i.debut;
            Vue::FA(tete) = autre.debut;
            AjouteOuFusionne(nouveau, tete);
            gauche = blocGauche;
        } else if (pointGauche > 0) {
            AjouteOuFusionne(nouveau, blocs[pointGauche - 1]);
            gauche = pointGauche - 1;
        } else {
            gauche = 0;
        }
        // (b) The new texts.
        if (!nouvelle.blocs.empty()) {
            for (Bloc b : nouvelle.blocs) {
                // The blocks of nouvelle count from 0, so a copy of each is moved to where the
                // replaced interval starts on each side.
                DecaleVue(b, i.debut, autre.debut);
                AjouteOuFusionne(nouveau, b);
            }
        } else if (nouvelle.longueur > 0) {
            // A new map without blocks is an implicit identity; inside a list it has to become an
            // explicit one-to-one block.
            Bloc b;
            Vue::D(b) = i.debut;
            Vue::F(b) = i.debut + nouvelle.longueur;
            Vue::DA(b) = autre.debut;
            Vue::FA(b) = autre.debut + nouvelle.longueur;
            b.attributs = {true, true};
            AjouteOuFusionne(nouveau, b);
        }
        // (c) The tail: the part of the cut block after the interval, or the first
        // block after the boundary, shifted.
        if (coupeDroite) {
            Bloc queue = blocs[blocDroite];
            // Splitting [0-10] → [0-10] around [2-5], whose counterpart shrinks to 1 unit, gives
            // the head [0-2] → [0-2], the new block [2-5] → [2-3] and, with g = 0 and l = -2, the
            // tail [5-10] → [3-8].
            Vue::D(queue) = i.fin;
            Vue::DA(queue) = autre.fin;
            DecaleVue(queue, g, l);
            AjouteOuFusionne(nouveau, queue);
            droite = blocDroite + 1;
        } else if (pointDroite < blocs.size()) {
            // This neighbour is shifted here and droite then moves past it, so the loop over the
            // remaining blocks does not shift it a second time.
            Bloc queue = blocs[pointDroite];
            DecaleVue(queue, g, l);
            AjouteOuFusionne(nouveau, queue);
            droite = pointDroite + 1;
        } else {
            droite = blocs.size();
        }
        if (gTraceMapPos) {
            MapPos run;
            run.blocs = nouveau;
            run.Trace("Remplace-nouv");
        }

        // The blocks after the run are shifted while droite is still a valid index into the old
        // list. The list is then resized so that the run fits exactly from gauche: one block split
        // into three needs two more slots, which the final copy overwrites. With equal sizes the
        // erased range is empty.
        std::size_t const ancien = droite - gauche;
        for (std::size_t k = droite; k < blocs.size(); ++k)
            DecaleVue(blocs[k], g, l);
        if (nouveau.size() > ancien) {
            blocs.insert(blocs.begin() + static_cast<std::ptrdiff_t>(droite), nouveau.size() - ancien, Bloc{});
            Trace(m, "Remplace-décalage vers la droite");
        } else {
            blocs.erase(blocs.begin() + static_cast<std::ptrdiff_t>(gauche + nouveau.size()),
                        blocs.begin() + static_cast<std::ptrdiff_t>(droite));
            Trace(m, "Remplace-décalage vers la gauche");
        }
        std::copy(nouveau.begin(), nouveau.end(), blocs.begin() + static_cast<std::ptrdiff_t>(gauche));
        // Everything was removed on both sides: the identity of the empty text.
        if (blocs.empty())
            m.longueur = 0;
        Trace(m, "Remplace-FIN");
        return true;
    }

    static void DecaleVue(Bloc &b, int32_t source, int32_t autre)
    {
        // Moves both bounds of each side together, so the block keeps its lengths and a one-to-one
        // block stays one-to-one.
        Vue::D(b) += source;
        Vue::F(b) += source;
        Vue::DA(b) += autre;
        Vue::FA(b) += autre;
    }

    // Replaces the counterpart of i by a text of n units bearing the attributes.
    static bool RemplaceAutre(MapPos &m, Intervalle i, int32_t n, MapPos::Attributs a)
    {
        // Sides of different lengths cannot match unit for unit, so the attribute is dropped
        // whatever the caller asked; VerifieIntegrite would reject such a block.
        if (n != i.Longueur())
            a.unPourUn = false;
        else if (a.unPourUn && a.remplacable) {
            VerifieIntervalle(m, i);
            return true;
        }
        MapPos nouvelle;
        Bloc b;
        // The source side keeps its length, so g is 0 in RemplaceGeneral and only the other text
        // grows or shrinks. An empty i with n > 0 produces a block empty on the source side, that
        // is, text added to the other side alone.
        Vue::D(b) = 0;
        Vue::F(b) = i.Longueur();
        Vue::DA(b) = 0;
        Vue::FA(b) = n;
        b.attributs = a;
        nouvelle.blocs.push_back(b);
        return RemplaceGeneral(m, i, nouvelle, MapPos::InsertionParDefaut);
    }
};

using OpsExterne = OperationsMapPos<VueExterne>;
using OpsInterne = OperationsMapPos<VueInterne>;

void MapPos::Init(int32_t l)
{
    // An empty block list is what makes the map an identity of length l. The default insertion
    // mode is left as it was.
    blocs.clear();
    longueur = l;
}

void MapPos::CreeBlocInitial()
{
    // Makes the implicit identity explicit. An empty text gets no block, since a block with
    // nothing on either side carries no information.
    if (blocs.empty() && longueur > 0)
        blocs.push_back({0, longueur, 0, longueur, {true, true}});
}

int32_t MapPos::PosExterneAInterne(int32_t pos, SortePos sorte) const { return OpsExterne::PosAAutre(*this, pos, sorte); }
int32_t MapPos::PosInterneAExterne(int32_t pos, SortePos sorte) const { return OpsInterne::PosAAutre(*this, pos, sorte); }

MapPos::Intervalle MapPos::IntervalleExterneAInterne(Intervalle i, Insertion insertion, bool *inexact) const
{
    return OpsExterne::IntervalleAAutre(*this, i, insertion, inexact);
}

MapPos::Intervalle MapPos::IntervalleInterneAExterne(Intervalle i, Insertion insertion, bool *inexact) const
{
    return OpsInterne::IntervalleAAutre(*this, i, insertion, inexact);
}

bool MapPos::PosExterneValide(int32_t pos) const { return OpsExterne::PosValide(*this, pos); }
bool MapPos::PosInterneValide(int32_t pos) const { return OpsInterne::PosValide(*this, pos); }
bool MapPos::IntervalleExterneValide(Intervalle i) const { return OpsExterne::IntervalleValide(*this, i); }
bool MapPos::IntervalleInterneValide(Intervalle i) const { return OpsInterne::IntervalleValide(*this, i); }
bool MapPos::IntervalleExterneRemplacable(Intervalle i) const { return OpsExterne::IntervalleRemplacable(*this, i); }
bool MapPos::IntervalleInterneRemplacable(Intervalle i) const { return OpsInterne::IntervalleRemplacable(*this, i); }
std::vector<MapPos::Intervalle> MapPos::IntervallesExclusExterne() const { return OpsExterne::Exclus(*this); }
std::vector<MapPos::Intervalle> MapPos::IntervallesExclusInterne() const { return OpsInterne::Exclus(*this); }

bool MapPos::RemplaceGeneralSelonPosExternes(Intervalle i, MapPos const &nouvelle, Insertion insertion)
{
    return OpsExterne::RemplaceGeneral(*this, i, nouvelle, insertion);
}

// Only i changes side with respect to the external variant. The external and internal sides of
// nouvelle still correspond to those of this map.
bool MapPos::RemplaceGeneralSelonPosInternes(Intervalle i, MapPos const &nouvelle, Insertion insertion)
{
    return OpsInterne::RemplaceGeneral(*this, i, nouvelle, insertion);
}

bool MapPos::Remplace2CotesSelonPosExternes(Intervalle i, int32_t n, Insertion insertion)
{
    // The new text is the same on both sides, so n = 0 simply deletes the interval and its
    // counterpart.
    return OpsExterne::RemplaceGeneral(*this, i, MapPos(n), insertion);
}

bool MapPos::Remplace2CotesSelonPosInternes(Intervalle i, int32_t n, Insertion insertion)
{
    return OpsInterne::RemplaceGeneral(*this, i, MapPos(n), insertion);
}

bool MapPos::RemplaceInterneSelonPosExternes(Intervalle i, int32_t n, Attributs a)
{
    return OpsExterne::RemplaceAutre(*this, i, n, a);
}

bool MapPos::RemplaceExterneSelonPosInternes(Intervalle i, int32_t n, Attributs a)
{
    return OpsInterne::RemplaceAutre(*this, i, n, a);
}

void MapPos::RemplaceExterneSelonAutreMap(MapPos const &autre)
{
    // The internal side of autre is the external side of this map, and its external side is what
    // takes that place. Going from the last block to the first keeps the positions of the blocks
    // still to be visited valid, because a replacement moves only what comes after it. For a block
    // [4-7] → [4-5], the external stretch [4-5] here becomes 3 units long.
    for (auto it = autre.blocs.rbegin(); it != autre.blocs.rend(); ++it) {
        if (it->attributs.unPourUn)
            continue;
        Intervalle ici{it->debutInterne, it->finInterne};
        bool inexact = false;
        Intervalle interne = IntervalleExterneAInterne(ici, InsertionParDefaut, &inexact);
        // A stretch whose bounds fall inside a block that is not one-to-one has no exact
        // counterpart to work from, so it is left unchanged.
        if (!inexact)
            RemplaceExterneSelonPosInternes(interne, it->finExterne - it->debutExterne, it->attributs);
    }
}

void MapPos::RemplaceInterneSelonAutreMap(MapPos const &autre)
{
    // Mirror of RemplaceExterneSelonAutreMap: the external side of autre is here the internal side
    // of this map. The backward order is needed for the same reason.
    for (auto it = autre.blocs.rbegin(); it != autre.blocs.rend(); ++it) {
        if (it->attributs.unPourUn)
            continue;
        Intervalle ici{it->debutExterne, it->finExterne};
        bool inexact = false;
        Intervalle externe = IntervalleInterneAExterne(ici, InsertionParDefaut, &inexact);
        if (!inexact)
            RemplaceInterneSelonPosExternes(externe, it->finInterne - it->debutInterne, it->attributs);
    }
}

MapPos MapPos::DepuisBlocs(std::vector<Bloc> liste)
{
    MapPos m(0);
    // The list is taken as it is, neither merged nor checked; it must already follow the rules
    // tested by VerifieIntegrite, on which the searches depend.
    m.blocs = std::move(liste);
    return m;
}

MapPos MapPos::DonneMapPourDiff(int32_t n, std::vector<int> const &v)
{
    MapPos m(0);
    // v[k] is the external position matched with internal position k, negative for none; matches
    // must rise strictly and stay below n. b and c are the first units not yet covered on each
    // side. With n = 4 and v = {0, -1, 2} the blocks are [0-1] → [0-1], [1-2] → [1-2] not
    // one-to-one, [2-3] → [2-3] and [3-4] → [3-3].
    int32_t b = 0, c = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        int const d = v[k];
        if (d < 0)
            continue;
        int32_t const i = static_cast<int32_t>(k);
        // A gap on either side becomes one block that is not one-to-one, even when both sides of
        // it have the same length, followed by a fresh one-to-one block for the match.
        if (b < d || c < i) {
            m.blocs.push_back({b, d, c, i, {false, false}});
            m.blocs.push_back({d, d + 1, i, i + 1, {true, true}});
        } else if (!m.blocs.empty()) {
            // Every branch that adds blocks leaves a one-to-one block last, so a match that
            // follows directly can extend it by one unit on both sides.
            ++m.blocs.back().finExterne;
            ++m.blocs.back().finInterne;
        } else {
            m.blocs.push_back({d, d + 1, i, i + 1, {true, true}});
        }
        b = d + 1;
        c = i + 1;
    }
    int32_t const taille = static_cast<int32_t>(v.size());
    // Covers what remains after the last match. Without any match this single block pairs the two
    // whole texts, and two empty texts give no block.
    if (b < n || c < taille)
        m.blocs.push_back({b, n, c, taille, {false, false}});
    return m;
}

bool MapPos::VerifieIntegrite() const
{
    // Tests the rules the other methods rely on without changing anything; a map without blocks
    // passes.
    for (std::size_t k = 0; k < blocs.size(); ++k) {
        Bloc const &b = blocs[k];
        if (b.debutExterne < 0 || b.debutInterne < 0 || b.finExterne < b.debutExterne || b.finInterne < b.debutInterne)
            return false;
        if (b.attributs.unPourUn && b.finExterne - b.debutExterne != b.finInterne - b.debutInterne)
            return false;
        if (k == 0) {
            if (b.debutExterne != 0 || b.debutInterne != 0)
                return false;
            continue;
        }
        Bloc const &p = blocs[k - 1];
        // Each block must start where the previous one ends on both sides, so no position is left
        // out or covered twice.
        if (b.debutExterne != p.finExterne || b.debutInterne != p.finInterne)
            return false;
        // Given that the blocks touch, equal bounds on a side mean both are empty there. [3-3] →
        // [3-5] followed by [3-3] → [5-6] is refused, because position 3 would then have two
        // candidate blocks on the external side.
        if ((b.debutExterne == p.debutExterne && b.finExterne == p.finExterne) ||
            (b.debutInterne == p.debutInterne && b.finInterne == p.finInterne))
            return false;
    }
    return true;
}

void MapPos::Trace(char const *libelle) const
{
    if (!gTraceMapPos)
        return;
    std::cout << "\n" << libelle << "\n";
    // Prints the external bounds first, whichever side the operation works from. A map without
    // blocks shows only its label.
    for (Bloc const &b : blocs) {
        std::cout << "[" << b.debutExterne << "-" << b.finExterne << "] → [" << b.debutInterne << "-" << b.finInterne
                  << "]";
        if (b.attributs.unPourUn)
            std::cout << " un pour un";
        std::cout << "\n";
    }
}

} // namespace nbk
