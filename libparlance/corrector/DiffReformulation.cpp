// The difference of one rephrasing against its source: sentences, tokens, the
// alignment of the tokens, the widening of lone insertions and deletions, and the
// blocks with their differing stretches.

#include "libparlance/corrector/DiffReformulation.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/text/DecoupagePhrases.h"

namespace DiffReformulation {

namespace {

// What the steps need of a string type, so that one implementation serves both.
std::u16string_view Vue(nbk::ChaineN const &texte)
{
    // The view borrows the text's own storage, so each view built here is used only while the
    // caller's string is alive and unchanged.
    return texte.Prete();
}

std::u16string_view Vue(UniChaine const &texte)
{
    return texte.Texte();
}

void NormaliseApostrophes(nbk::ChaineN &texte)
{
    texte.NormaliseApostrophe(u'\'');
}

void NormaliseApostrophes(UniChaine &texte)
{
    texte.NormaliseApostrophe(u'\'');
}

int32_t FinDuCaractere(nbk::ChaineN const &texte, int32_t i)
{
    return static_cast<int32_t>(texte.DonneFinDuCaractere(static_cast<std::size_t>(i)));
}

int32_t FinDuCaractere(UniChaine const &texte, int32_t i)
{
    return texte.DonneFinDuCaractere(i);
}

// The sentence cutter leaves the blanks and other transparent characters that
// follow a sentence in it; the blocks end at the last visible character.
int32_t SansTransparentsFinaux(std::u16string_view texte, int32_t debut, int32_t fin)
{
    // The loop stops at debut, so a stretch made only of transparent characters comes back as an
    // empty range, not an inverted one.
    while (fin > debut && UniCaractere::EstTransparent(texte[static_cast<std::size_t>(fin - 1)]))
        --fin;
    return fin;
}

// Returns half-open ranges of positions in the text, in text order. The index of a range in this
// list is the sentence number that tokens and blocks carry later. An empty text gives no range
// when it is cut, but one empty range when cutting is turned off.
template <typename Chaine>
std::vector<Intervalle> DecoupePhrases(InterfaceRovavo *rovavo, Chaine const &texte, bool sansDecoupagePhrases)
{
    std::u16string_view const vue = Vue(texte);
    int const longueur = static_cast<int>(vue.size());
    if (sansDecoupagePhrases)
        return {Intervalle{0, longueur}};
    std::vector<Intervalle> phrases;
    int position = 0;
    while (position < longueur) {
        int const avant = position;
        nbk::ChaineN phrase;
        int debut = 0;
        int16_t nbRetours = 0;
        std::optional<int> decalageBlanc;
        bool coupee = false;
        int const n = finphrase::DecoupePhraseSuivante(rovavo, vue.data(), longueur, position, phrase, debut,
                                                       nbRetours, false, decalageBlanc, &coupee);
        // A step that found no usable sentence adds nothing, and the search goes on from the new
        // position. For a truncated sentence starting at 10 with n = 100 and the next search at
        // 250, the end is max(110, 250) = 250 before trailing blanks are dropped.
        if (n > 0 && debut >= 0 && debut < longueur) {
            // A sentence too long for the cutter's copy still runs to where the
            // next search starts: its tail must not fall outside every sentence.
            int const fin = coupee ? std::max(debut + n, std::min(position, longueur)) : std::min(debut + n, longueur);
            phrases.push_back(Intervalle{debut, SansTransparentsFinaux(vue, debut, fin)});
        }
        // The cutter always moves on; a position that did not would loop.
        if (position <= avant)
            position = avant + 1;
    }
    return phrases;
}

// The normalised text of a token: marks that only differ in typography compare
// equal (apostrophes, guillemets and curly double quotes, dashes).
template <typename Chaine>
Chaine TexteDuMot(std::u16string_view vue, int32_t debut, int32_t fin)
{
    // Only the compared text is normalised; the token's positions still point at the raw
    // characters. A lone « in the source and a lone " in the rephrasing thus give equal tokens and
    // no difference, while a trace still shows each as written.
    if (fin - debut == 1) {
        char16_t c = vue[static_cast<std::size_t>(debut)];
        if (UniCaractere::EstApostrophe(c))
            c = u'\'';
        else if (c == u'\u00AB' || c == u'\u00BB' || c == u'\u201C' || c == u'\u201D')
            c = u'"';
        else
            c = UniCaractere::NormaliseBlancsEtPonct(c);
        return Chaine(std::u16string_view(&c, 1));
    }
    // A longer token has its apostrophes unified, so a word spelt with a curly apostrophe equals
    // the same word with a straight one.
    Chaine texte(vue.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
    NormaliseApostrophes(texte);
    return texte;
}

int32_t NbMots(std::size_t n)
{
    return static_cast<int32_t>(n);
}

// The sentences one side of a record covers. An empty side stands at a sentence
// all the same (the one of the token at its position, or the last one past the
// end), so that a block opened or widened for an insertion covers its place.
template <typename Chaine>
Intervalle PlagePhrases(std::vector<Mot<Chaine>> const &mots, std::size_t s, std::size_t e)
{
    if (mots.empty())
        return {};
    // The end is exclusive: tokens lying in sentences 2 and 3 give {2, 4}. The first and last
    // tokens are enough because tokens are in text order, and so their sentence numbers do not
    // decrease.
    if (e > s)
        return {mots[s].noSegment, mots[e - 1].noSegment + 1};
    int32_t const phrase = s < mots.size() ? mots[s].noSegment : mots.back().noSegment;
    return {phrase, phrase + 1};
}

// The four character positions of one side of a record: where the gap before it
// starts, where the tokens start and end, where the gap after them ends.
struct Positions {
    int32_t debutEspace = 0;
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t finEspace = 0;

    bool EspaceAvant() const { return debutEspace != debut; }
    bool EspaceApres() const { return finEspace != fin; }
};

// Example with "le chat dort", whose tokens are [0,2), [3,7) and [8,12): the record holding "chat"
// gives 2, 3, 7, 8, a space on both sides. An empty record at token 1 gives 2, 3, 3, 3: the space
// counts as before it and none as after it.
template <typename Chaine>
Positions PositionsCote(std::vector<Mot<Chaine>> const &mots, std::size_t s, std::size_t e)
{
    if (mots.empty())
        return {};
    if (e > s)
        return {mots[s].finPrecedent, mots[s].debut, mots[e - 1].fin, mots[e - 1].debutSuivant};
    if (s < mots.size()) {
        // Nothing on this side: an empty range at the start of the token that follows.
        auto const &suivant = mots[s];
        return {suivant.finPrecedent, suivant.debut, suivant.debut, suivant.debut};
    }
    // Past the last token: an empty range at its end, the rest of the text after.
    auto const &dernier = mots.back();
    return {dernier.fin, dernier.fin, dernier.fin, dernier.debutSuivant};
}

// One side of a record seen from the widening: its token range and its text's tokens.
template <typename Chaine>
struct Cote {
    std::vector<Mot<Chaine>> const &mots;
    std::size_t debut;
    std::size_t fin;

    // Tells whether the boundary between tokens i - 1 and i lies inside one sentence. At either
    // end of the text there is no second token to compare, and the answer is true, so an end does
    // not count as a sentence change.
    bool MemePhrase(std::size_t i) const
    {
        return i == 0 || i >= mots.size() || mots[i - 1].noSegment == mots[i].noSegment;
    }
};

} // namespace

// Tokens do not cross a sentence end, and each records the index of its range in phrases, so later
// steps must use that same list. "l'eau, oui" gives "l'eau" [0,5), "," [5,6) and "oui" [7,10).
template <typename Chaine>
std::vector<Mot<Chaine>> Jetonise(Chaine const &texte, std::vector<Intervalle> const &phrases)
{
    std::u16string_view const vue = Vue(texte);
    std::vector<Mot<Chaine>> mots;
    if (vue.empty())
        return mots;
    auto const car = [&vue](int32_t i) { return vue[static_cast<std::size_t>(i)]; };
    for (std::size_t k = 0; k < phrases.size(); ++k) {
        // The ranges are clipped to the text, so a range that reaches outside it cannot make car
        // read out of bounds.
        int32_t const s = std::max(phrases[k].debut, 0);
        int32_t const e = std::min(phrases[k].fin, static_cast<int32_t>(vue.size()));
        auto const emets = [&](int32_t x, int32_t y) {
            Mot<Chaine> mot;
            mot.texte = TexteDuMot<Chaine>(vue, x, y);
            mot.debut = x;
            mot.fin = y;
            mot.noSegment = static_cast<int32_t>(k);
            mots.push_back(std::move(mot));
        };
        // b is where the pending word starts and i the character under study; while word
        // characters follow one another, [b, i) grows without being emitted.
        int32_t b = s;
        int32_t i = s;
        while (i < e) {
            char16_t const c = car(i);
            // An apostrophe between two letters stays in its word: "aujourd'hui".
            bool const dansMot = UniCaractere::EstAlphaNumerique(c) ||
                                 (UniCaractere::EstApostrophe(c) && i > s && i + 1 < e &&
                                  UniCaractere::EstLettre(car(i - 1)) && UniCaractere::EstLettre(car(i + 1)));
            if (dansMot) {
                ++i;
                continue;
            }
            // A separator ends the pending word, which must be emitted before the separator's own
            // token to keep the list in text order.
            if (b < i)
                emets(b, i);
            // The next word starts after the whole separator. The bounds force a step of at least
            // one unit, so the loop ends, and keep a character's end from passing the sentence's.
            b = std::min(std::max(FinDuCaractere(texte, i), i + 1), e);
            // Single blanks separate tokens; they are not tokens.
            if (b - i != 1 || !UniCaractere::EstBlanc(c))
                emets(i, b);
            i = b;
        }
        if (b < e)
            emets(b, e);
    }
    // The gaps are filled in once all tokens are known, because each needs its neighbours, even
    // across sentences. The first gap starts at 0 and the last ends at the text's size, so blanks
    // trimmed from a sentence's end still belong to a gap.
    for (std::size_t k = 0; k < mots.size(); ++k) {
        mots[k].finPrecedent = k == 0 ? 0 : mots[k - 1].fin;
        mots[k].debutSuivant = k + 1 < mots.size() ? mots[k + 1].debut : static_cast<int32_t>(vue.size());
    }
    return mots;
}

template <typename Chaine>
nbk::MapPos SynchroniseLesMots(std::vector<Mot<Chaine>> const &mots1, std::vector<Mot<Chaine>> const &mots2)
{
    // The aligner names a token by sequence and index, so this one accessor serves comparisons
    // across the two lists as well as within one.
    auto const mot = [&mots1, &mots2](Synchro::sequence s, int32_t i) -> Mot<Chaine> const & {
        return s == Synchro::kPremiere ? mots1[static_cast<std::size_t>(i)] : mots2[static_cast<std::size_t>(i)];
    };
    // Equality and hash both use the normalised text; they must stay in step, since equal tokens
    // with different hashes could not be matched reliably. The callbacks refer to the two lists,
    // which must outlive the alignment.
    Synchro synchro(
        NbMots(mots1.size()), NbMots(mots2.size()),
        [&mot](Synchro::sequence s1, int32_t i, Synchro::sequence s2, int32_t j) {
            return mot(s1, i).texte == mot(s2, j).texte;
        },
        [&mot](Synchro::sequence s, int32_t i) { return static_cast<uint64_t>(mot(s, i).texte.hash()); }, false);
    nbk::MapPos map = nbk::MapPos::DonneMapPourDiff(NbMots(mots1.size()), synchro.Synchronise());
    map.Trace("leMapMots");
    return map;
}

// The map's external side is the source and becomes g, its internal side is the rephrasing and
// becomes d. Both are half-open token ranges, and a one-for-one block becomes an identical
// segment.
std::vector<Segment> SegmentsDeLaMap(nbk::MapPos const &map)
{
    std::vector<Segment> segments;
    segments.reserve(map.PreteBlocs().size());
    for (nbk::MapPos::Bloc const &b : map.PreteBlocs())
        segments.push_back(Segment{static_cast<std::size_t>(b.debutExterne), static_cast<std::size_t>(b.finExterne),
                                   static_cast<std::size_t>(b.debutInterne), static_cast<std::size_t>(b.finInterne),
                                   b.attributs.unPourUn});
    return segments;
}

// Gives a lone insertion or deletion a token on both sides by taking one from a neighbouring
// segment. "le chat" against "le petit chat" has an empty source side at token 1. The left
// neighbour (2 characters) is not longer than the right one (4), and "petit" does not touch "le",
// so the change goes right and becomes "chat" against "petit chat".
template <typename Chaine>
void ElargisInsertions(std::vector<Mot<Chaine>> const &mots1, std::vector<Mot<Chaine>> const &mots2,
                       std::vector<Segment> &segments)
{
    for (std::size_t k = 0; k < segments.size(); ++k) {
        Segment &change = segments[k];
        bool const videOrig = change.g0 == change.g1;
        bool const videRef = change.d0 == change.d1;
        // Identical segments stay as they are, and so do replacements, which already have tokens
        // on both sides.
        if (change.identique || videOrig == videRef)
            continue;
        // E: the empty side, at token e; N: the side holding the tokens [p, q).
        Cote<Chaine> const vide = videOrig ? Cote<Chaine>{mots1, change.g0, change.g1}
                                           : Cote<Chaine>{mots2, change.d0, change.d1};
        Cote<Chaine> const plein = videOrig ? Cote<Chaine>{mots2, change.d0, change.d1}
                                            : Cote<Chaine>{mots1, change.g0, change.g1};
        std::size_t const e = vide.debut;
        std::size_t const p = plein.debut;
        std::size_t const q = plein.fin;
        // A neighbour counts only if both lists have a token there, since widening moves the
        // bounds of both sides together.
        bool const gauche = e >= 1 && p >= 1;
        bool const droite = e < vide.mots.size() && q < plein.mots.size();
        // Whether the neighbour on each side lies in the same sentence as the change.
        bool const gaucheDansPhrase = gauche && vide.MemePhrase(e) && plein.MemePhrase(p);
        bool const droiteDansPhrase = droite && vide.MemePhrase(e) && plein.MemePhrase(q);
        auto const longueur = [](Mot<Chaine> const &m) { return m.fin - m.debut; };
        int32_t const avant = gauche ? longueur(vide.mots[e - 1]) : 0;
        int32_t const apres = droite ? longueur(vide.mots[e]) : 0;

        bool versLaGauche = false;
        // Without a left neighbour the change goes right, or is left alone when there is no right
        // one either, as when one whole text is empty.
        if (!gauche) {
            if (!droite)
                continue;
        } else if (droite && (!gaucheDansPhrase || droiteDansPhrase) &&
                   (gaucheDansPhrase != droiteDansPhrase || avant <= apres)) {
            // Either neighbour would do: glue the change to the token it touches.
            versLaGauche = plein.mots[p].finPrecedent == plein.mots[p].debut;
        } else {
            versLaGauche = true;
        }

        if (versLaGauche) {
            if (k == 0)
                continue;
            Segment &precedent = segments[k - 1];
            // One token per side passes from the end of the preceding segment to the start of the
            // change. Moving all four bounds together keeps the segments contiguous in both lists.
            --change.g0;
            --change.d0;
            --precedent.g1;
            --precedent.d1;
            // The token taken was the neighbour's last, so the empty segment must go. Only the
            // start of the segment before it is copied, as the change already holds the end of the
            // merged stretch.
            if (precedent.g0 == precedent.g1 && precedent.d0 == precedent.d1) {
                std::size_t debut = k - 1;
                if (debut > 0) {
                    // The change now touches the one before: they become one.
                    --debut;
                    change.g0 = segments[debut].g0;
                    change.d0 = segments[debut].d0;
                }
                segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(debut),
                               segments.begin() + static_cast<std::ptrdiff_t>(k));
                // The erase shifted the change down to index debut and made the references into
                // the vector invalid. Setting k there lets the loop resume with the segment just
                // after the merged change.
                k = debut;
            }
        } else {
            if (k + 1 >= segments.size())
                continue;
            Segment &suivant = segments[k + 1];
            ++change.g1;
            ++change.d1;
            ++suivant.g0;
            ++suivant.d0;
            // Mirror of the left case: the following change, if there is one, is absorbed by
            // taking its end, and is erased with the emptied segment. The current change keeps its
            // index, so k does not move.
            if (suivant.g0 == suivant.g1 && suivant.d0 == suivant.d1) {
                std::size_t fin = k + 2;
                if (fin < segments.size()) {
                    change.g1 = segments[fin].g1;
                    change.d1 = segments[fin].d1;
                    ++fin;
                }
                segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k + 1),
                               segments.begin() + static_cast<std::ptrdiff_t>(fin));
            }
        }
    }
}

// Must be called on the segments in text order, as it looks only at the last block. Until
// PositionsDesBlocs runs, a block's ranges are sentence numbers, not character positions.
template <typename Chaine>
void EtapeBloc(std::vector<Mot<Chaine>> const &mots1, std::vector<Mot<Chaine>> const &mots2, Segment const &segment,
               std::vector<Bloc> &blocs)
{
    Intervalle const g = PlagePhrases(mots1, segment.g0, segment.g1);
    Intervalle const d = PlagePhrases(mots2, segment.d0, segment.d1);

    auto const finitA = [&blocs](int32_t a, int32_t c) {
        return blocs.back().orig.fin == a && blocs.back().reformulation.fin == c;
    };
    // Taking the maximum means that a segment lying inside sentences already covered leaves the
    // block as it is.
    auto const elargis = [&blocs](int32_t b, int32_t dd) {
        Bloc &dernier = blocs.back();
        dernier.orig.fin = std::max(dernier.orig.fin, b);
        dernier.reformulation.fin = std::max(dernier.reformulation.fin, dd);
    };

    if (segment.identique && g.Longueur() == d.Longueur()) {
        // Sentence for sentence: each pair that follows the last block exactly is
        // a block of its own, so that unchanged sentences show apart.
        for (int32_t k = 0; g.debut + k < g.fin; ++k) {
            int32_t const a = g.debut + k;
            int32_t const c = d.debut + k;
            if (blocs.empty() || finitA(a, c))
                blocs.push_back(Bloc{{a, a + 1}, {c, c + 1}, {}});
            else
                elargis(a + 1, c + 1);
        }
        return;
    }
    // A segment that starts inside the last block's sentences joins it: with a last block of
    // sentence 0 on both sides, a change covering source sentences 0 and 1 and rephrased sentence
    // 0 widens it to {0, 2} against {0, 1}. One that starts exactly where the block ends on both
    // sides opens a new one.
    if (!blocs.empty() && !finitA(g.debut, d.debut))
        elargis(g.fin, d.fin);
    else
        blocs.push_back(Bloc{g, d, {}});
}

// The stretch goes to the last block, so EtapeBloc must have handled the same segment first.
// Unlike the block's ranges at this stage, the stretch is already in character positions.
template <typename Chaine>
void EtapeDifference(std::vector<Mot<Chaine>> const &mots1, std::vector<Mot<Chaine>> const &mots2,
                     Segment const &segment, std::vector<Bloc> &blocs)
{
    if (segment.identique || blocs.empty())
        return;
    Positions const p1 = PositionsCote(mots1, segment.g0, segment.g1);
    Positions const p2 = PositionsCote(mots2, segment.d0, segment.d1);

    // A space that only one side has before (or after) the changed tokens belongs
    // to the change: both stretches then take in their gaps.
    bool const auxMots = p1.EspaceAvant() == p2.EspaceAvant();
    bool const finAuxMots = p1.EspaceApres() == p2.EspaceApres();
    blocs.back().differences.push_back(Difference{
        {auxMots ? p1.debut : p1.debutEspace, finAuxMots ? p1.fin : p1.finEspace},
        {auxMots ? p2.debut : p2.debutEspace, finAuxMots ? p2.fin : p2.finEspace},
    });
}

namespace {

// Turns a range of sentence numbers into character positions. With sentences [0,12) and [13,30),
// {0, 2} gives {0, 30}; the empty range {2, 2} gives the point 30, the end of the last sentence.
Intervalle PositionsDePhrases(std::vector<Intervalle> const &phrases, Intervalle plage)
{
    if (phrases.empty())
        return {};
    auto const nb = static_cast<int32_t>(phrases.size());
    auto const phrase = [&phrases](int32_t k) { return phrases[static_cast<std::size_t>(k)]; };
    if (plage.debut >= plage.fin) {
        int32_t const pos = plage.debut < nb ? phrase(std::max(plage.debut, 0)).debut : phrases.back().fin;
        return {pos, pos};
    }
    return {phrase(std::clamp(plage.debut, 0, nb - 1)).debut, phrase(std::clamp(plage.fin - 1, 0, nb - 1)).fin};
}

// A stretch that took in a gap can pass the block's end, because blocks stop before trailing
// blanks: [28, 31) in a block [13, 30) becomes [28, 30).
Intervalle DansLeBloc(Intervalle i, Intervalle bloc)
{
    int32_t const debut = std::max(i.debut, bloc.debut);
    return {debut, std::max(debut, std::min(i.fin, bloc.fin))};
}

} // namespace

// Replaces the sentence numbers in place, so it must run once, after the last segment. Each block
// is converted before its differences are clipped, since the clipping needs character positions.
void PositionsDesBlocs(std::vector<Intervalle> const &phrases1, std::vector<Intervalle> const &phrases2,
                       std::vector<Bloc> &blocs)
{
    for (Bloc &bloc : blocs) {
        bloc.orig = PositionsDePhrases(phrases1, bloc.orig);
        bloc.reformulation = PositionsDePhrases(phrases2, bloc.reformulation);
        for (Difference &d : bloc.differences) {
            d.orig = DansLeBloc(d.orig, bloc.orig);
            d.reformulation = DansLeBloc(d.reformulation, bloc.reformulation);
        }
    }
}

// Both texts go through the same cutting and tokenising, then the alignment is widened before any
// block is built, so that blocks and differences see the final segments. The returned positions
// refer to the two texts as passed in, not to normalised copies.
template <typename Chaine>
std::vector<Bloc> CalculeDiff(ContextePerso const &perso, Chaine const &orig, Chaine const &reformulation,
                              bool sansDecoupagePhrases)
{
    std::unique_ptr<InterfaceRovavo> const rovavo = InterfaceRovavo::CreeInstanceUnique(perso);
    std::vector<Intervalle> const phrases1 = DecoupePhrases(rovavo.get(), orig, sansDecoupagePhrases);
    std::vector<Intervalle> const phrases2 = DecoupePhrases(rovavo.get(), reformulation, sansDecoupagePhrases);
    std::vector<Mot<Chaine>> const mots1 = Jetonise(orig, phrases1);
    std::vector<Mot<Chaine>> const mots2 = Jetonise(reformulation, phrases2);

    std::vector<Segment> segments = SegmentsDeLaMap(SynchroniseLesMots(mots1, mots2));
    ElargisInsertions(mots1, mots2, segments);

    std::vector<Bloc> blocs;
    for (Segment const &segment : segments) {
        EtapeBloc(mots1, mots2, segment, blocs);
        EtapeDifference(mots1, mots2, segment, blocs);
    }
    PositionsDesBlocs(phrases1, phrases2, blocs);
    return blocs;
}

namespace {

void TraceIntervalles(Intervalle a, Intervalle b)
{
    std::cout << '[' << a.debut << '-' << a.fin << "] \u2192 [" << b.debut << '-' << b.fin << ']';
}

// Bounds outside the text are brought back into it, and an end before the start gives an empty
// text. The start is limited first because the clamp of the end needs a lower bound no greater
// than the size.
template <typename Chaine>
Chaine SousTexte(Chaine const &texte, Intervalle i)
{
    std::u16string_view const vue = Vue(texte);
    auto const debut = std::min(static_cast<std::size_t>(std::max(i.debut, 0)), vue.size());
    auto const fin = std::clamp(static_cast<std::size_t>(std::max(i.fin, 0)), debut, vue.size());
    return Chaine(vue.substr(debut, fin - debut));
}

} // namespace

// Expects the same two texts the blocks were computed from, as the stretches are cut out of them
// by position.
template <typename Chaine>
void Trace(Chaine const &orig, Chaine const &reformulation, std::vector<Bloc> const &blocs)
{
    std::cout << '\n';
    for (Bloc const &bloc : blocs) {
        TraceIntervalles(bloc.orig, bloc.reformulation);
        std::cout << '\n';
        for (Difference const &d : bloc.differences) {
            std::cout << '\t';
            TraceIntervalles(d.orig, d.reformulation);
            std::cout << "\n\t\"" << SousTexte(orig, d.orig) << "\"\n\t\"" << SousTexte(reformulation, d.reformulation)
                      << "\"\n";
        }
    }
}

// The templates are defined in this source file, so other files can link only to the
// instantiations listed here. A further string type needs its own line below, plus overloads of
// Vue, NormaliseApostrophes and FinDuCaractere declared ahead of the templates that call them.
#define QUORVEL_DIFF_REFORMULATION(Chaine)                                                                            \
    template LIBPARLANCE_EXPORT std::vector<Bloc> CalculeDiff<Chaine>(ContextePerso const &, Chaine const &,        \
                                                                      Chaine const &, bool);                        \
    template LIBPARLANCE_EXPORT void Trace<Chaine>(Chaine const &, Chaine const &, std::vector<Bloc> const &);       \
    template LIBPARLANCE_TEST_EXPORT std::vector<Mot<Chaine>> Jetonise<Chaine>(Chaine const &,                      \
                                                                                std::vector<Intervalle> const &);   \
    template LIBPARLANCE_TEST_EXPORT nbk::MapPos SynchroniseLesMots<Chaine>(std::vector<Mot<Chaine>> const &,       \
                                                                            std::vector<Mot<Chaine>> const &);      \
    template LIBPARLANCE_TEST_EXPORT void ElargisInsertions<Chaine>(                                                \
        std::vector<Mot<Chaine>> const &, std::vector<Mot<Chaine>> const &, std::vector<Segment> &);               \
    template LIBPARLANCE_TEST_EXPORT void EtapeBloc<Chaine>(std::vector<Mot<Chaine>> const &,                       \
                                                            std::vector<Mot<Chaine>> const &, Segment const &,      \
                                                            std::vector<Bloc> &);                                   \
    template LIBPARLANCE_TEST_EXPORT void EtapeDifference<Chaine>(std::vector<Mot<Chaine>> const &,                 \
                                                                  std::vector<Mot<Chaine>> const &, Segment const &, \
                                                                  std::vector<Bloc> &);

QUORVEL_DIFF_REFORMULATION(nbk::ChaineN)
QUORVEL_DIFF_REFORMULATION(UniChaine)

#undef QUORVEL_DIFF_REFORMULATION

} // namespace DiffReformulation
