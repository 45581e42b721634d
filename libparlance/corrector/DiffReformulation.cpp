// The block and difference steps of the rephrasing difference.

#include "libparlance/corrector/DiffReformulation.h"

#include <algorithm>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

struct Plage {
    int32_t debut = 0;
    int32_t fin = 0;
};

// The words that one side of a segment covers. An empty side stands at a word
// all the same (the one at its position, or the last word past the end), so
// that a block opened or widened for an insertion covers the place where it goes.
template <typename Chaine>
Plage PlageMots(std::vector<DiffReformulation::Jeton<Chaine>> const &jetons, std::size_t s, std::size_t e)
{
    if (jetons.empty())
        return {};
    if (e > s)
        return {jetons[s].noMot, jetons[e - 1].noMot + 1};
    int32_t const mot = s < jetons.size() ? jetons[s].noMot : jetons.back().noMot;
    return {mot, mot + 1};
}

// The four character positions of one side of a segment: where the gap before it
// starts, where the tokens start and end, where the gap after them ends.
struct Positions {
    int32_t debutEspace = 0;
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t finEspace = 0;

    bool EspaceAvant() const { return debutEspace != debut; }
    bool EspaceApres() const { return finEspace != fin; }
};

template <typename Chaine>
Positions PositionsCote(std::vector<DiffReformulation::Jeton<Chaine>> const &jetons, std::size_t s, std::size_t e)
{
    if (jetons.empty())
        return {};
    if (e > s)
        return {jetons[s].debutEspace, jetons[s].debut, jetons[e - 1].fin, jetons[e - 1].finEspace};
    if (s < jetons.size()) {
        // Nothing on this side: an empty range at the start of the token that follows.
        auto const &suivant = jetons[s];
        return {suivant.debutEspace, suivant.debut, suivant.debut, suivant.debut};
    }
    // Past the last token: an empty range at its end, the rest of the text after.
    auto const &dernier = jetons.back();
    return {dernier.fin, dernier.fin, dernier.fin, dernier.finEspace};
}

} // namespace

template <typename Chaine>
void DiffReformulation::EtapeBloc(std::vector<Jeton<Chaine>> const &jetons1,
                                  std::vector<Jeton<Chaine>> const &jetons2, Segment const &segment,
                                  std::vector<Bloc> &blocs)
{
    Plage const g = PlageMots(jetons1, segment.g0, segment.g1);
    Plage const d = PlageMots(jetons2, segment.d0, segment.d1);

    auto const finitA = [&blocs](int32_t a, int32_t c) {
        return blocs.back().fin1 == a && blocs.back().fin2 == c;
    };
    auto const elargis = [&blocs](int32_t b, int32_t dd) {
        Bloc &dernier = blocs.back();
        dernier.fin1 = std::max(dernier.fin1, b);
        dernier.fin2 = std::max(dernier.fin2, dd);
    };

    if (segment.identique && g.fin - g.debut == d.fin - d.debut) {
        // Word for word: each pair that follows the last block exactly is a block of
        // its own, so that the display can match the words one to one.
        for (int32_t k = 0; g.debut + k < g.fin; ++k) {
            int32_t const a = g.debut + k;
            int32_t const c = d.debut + k;
            if (blocs.empty() || finitA(a, c))
                blocs.push_back(Bloc{a, a + 1, c, c + 1, {}});
            else
                elargis(a + 1, c + 1);
        }
        return;
    }
    if (!blocs.empty() && !finitA(g.debut, d.debut))
        elargis(g.fin, d.fin);
    else
        blocs.push_back(Bloc{g.debut, g.fin, d.debut, d.fin, {}});
}

template <typename Chaine>
void DiffReformulation::EtapeDifference(std::vector<Jeton<Chaine>> const &jetons1,
                                        std::vector<Jeton<Chaine>> const &jetons2, Segment const &segment,
                                        std::vector<Bloc> &blocs)
{
    if (segment.identique || blocs.empty())
        return;
    Positions const p1 = PositionsCote(jetons1, segment.g0, segment.g1);
    Positions const p2 = PositionsCote(jetons2, segment.d0, segment.d1);

    // A space that only one side has before (or after) the changed words belongs
    // to the change: both ranges then take in their gaps.
    bool const auxMots = p1.EspaceAvant() == p2.EspaceAvant();
    bool const finAuxMots = p1.EspaceApres() == p2.EspaceApres();
    blocs.back().differences.push_back(Difference{
        auxMots ? p1.debut : p1.debutEspace,
        finAuxMots ? p1.fin : p1.finEspace,
        auxMots ? p2.debut : p2.debutEspace,
        finAuxMots ? p2.fin : p2.finEspace,
    });
}

template LIBPARLANCE_EXPORT void DiffReformulation::EtapeBloc<nbk::ChaineN>(
    std::vector<Jeton<nbk::ChaineN>> const &, std::vector<Jeton<nbk::ChaineN>> const &, Segment const &,
    std::vector<Bloc> &);
template LIBPARLANCE_EXPORT void DiffReformulation::EtapeBloc<UniChaine>(std::vector<Jeton<UniChaine>> const &,
                                                                         std::vector<Jeton<UniChaine>> const &,
                                                                         Segment const &, std::vector<Bloc> &);
template LIBPARLANCE_EXPORT void DiffReformulation::EtapeDifference<nbk::ChaineN>(
    std::vector<Jeton<nbk::ChaineN>> const &, std::vector<Jeton<nbk::ChaineN>> const &, Segment const &,
    std::vector<Bloc> &);
template LIBPARLANCE_EXPORT void DiffReformulation::EtapeDifference<UniChaine>(
    std::vector<Jeton<UniChaine>> const &, std::vector<Jeton<UniChaine>> const &, Segment const &,
    std::vector<Bloc> &);
