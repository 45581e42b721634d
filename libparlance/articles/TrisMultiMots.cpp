// The three sorts of the multi-word results: alphabetical, by category and by
// relevance to the headword. All compare texts through the collation locale, and
// all are stable, so that results they cannot tell apart keep the order in which
// the search found them.

#include <algorithm>
#include <iterator>
#include <vector>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

using Resultat = XMLGenerateurMultiMotsImpl::ResultatMultiMots;

// The sort form when the entry has one, its plain text otherwise. All three sorts take their text
// from here, so an entry is compared by the same text in each.
UniChaine const &TexteDeTri(Resultat const &r)
{
    auto const &e = r.PreteMonElement();
    return e.PreteChainePourTri().EstVide() ? e.PreteChaine() : e.PreteChainePourTri();
}

// Sorts by a key computed once per result (localised labels are not cheap),
// stable, smaller first.
template <typename Cle, typename FaitCle, typename PlusPetit>
void TrieSelonCle(std::list<Resultat> &resultats, FaitCle faitCle, PlusPetit plusPetit)
{
    // Each key travels with an iterator to its result, so the sort moves these pairs and leaves
    // the list alone until the order is known.
    std::vector<std::pair<Cle, std::list<Resultat>::iterator>> cles;
    cles.reserve(resultats.size());
    for (auto it = resultats.begin(); it != resultats.end(); ++it)
        cles.emplace_back(faitCle(*it), it);
    std::stable_sort(cles.begin(), cles.end(),
                     [&](auto const &a, auto const &b) { return plusPetit(a.first, b.first); });
    // Splicing relinks the nodes: no result is copied and the remaining iterators stay valid. The
    // loop leaves resultats empty, and the swap gives it the sorted nodes.
    std::list<Resultat> tries;
    for (auto &[cle, it] : cles)
        tries.splice(tries.end(), resultats, it);
    resultats.swap(tries);
}

// The words of a text cut at its blanks, empty pieces dropped.
std::vector<UniChaine> MotsDe(UniChaine const &texte)
{
    // Only the plain space separates: a tab, a no-break space or an apostrophe stays inside its
    // word.
    std::vector<UniChaine> mots;
    std::u16string const &t = texte.Texte();
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i] == u' ')
            ++i;
        std::size_t const debut = i;
        while (i < t.size() && t[i] != u' ')
            ++i;
        if (i > debut)
            mots.emplace_back(std::u16string(t, debut, i - debut));
    }
    return mots;
}

// Writes *plage only when the word is found, so the caller's stretch keeps its value after a
// failure.
bool ContientMotEntier(UniChaine const &texte, UniChaine const &motif, unsigned debut, UniChaine::Malgray options,
                       UniChaine::Plage *plage = nullptr)
{
    UniChaine::Plage trouvee{};
    bool const trouve = texte.ContientMotEntier(motif, &trouvee, debut, options);
    if (trouve && plage)
        *plage = trouvee;
    return trouve;
}

} // namespace

// Ranks how closely a text matches the headword, 1 being the closest. The tests go from strict to
// loose and the first that succeeds decides: equality before whole-word containment, and within
// each the exact writing, then case ignored, then case and accents ignored.
int XMLGenerateurMultiMotsImpl::RangCorrespondance(UniChaine const &vedette, UniChaine const &texte)
{
    constexpr auto kCasse = UniChaine::kMalgrayCasse;
    constexpr auto kCasseAccents = UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccent;
    if (texte.Egal(vedette))
        return 1;
    if (texte.Egal(vedette, kCasse))
        return 2;
    if (texte.Egal(vedette, kCasseAccents))
        return 3;
    if (ContientMotEntier(texte, vedette, 0, UniChaine::kMalgrayRien))
        return 4;
    if (ContientMotEntier(texte, vedette, 0, kCasse))
        return 5;
    if (ContientMotEntier(texte, vedette, 0, kCasseAccents))
        return 6;
    std::vector<UniChaine> const mots = MotsDe(vedette);
    // Each word is looked for after the end of the one before, so other words may stand between.
    // For "prendre mer" in "prendre la mer", "prendre" covers 0 to 7 and "mer" is found from 7 on:
    // rank 7. A headword without words passes too.
    bool dansLOrdre = true;
    unsigned debut = 0;
    for (UniChaine const &mot : mots) {
        UniChaine::Plage plage{};
        if (!ContientMotEntier(texte, mot, debut, UniChaine::kMalgrayRien, &plage)) {
            dansLOrdre = false;
            break;
        }
        debut = plage.position + plage.longueur;
    }
    if (dansLOrdre)
        return 7;
    // Order no longer counts here, and case is ignored. "prendre la mer" against "la mer calme"
    // finds two words, hence rank 98; no word found gives 100.
    auto const n = std::count_if(mots.begin(), mots.end(),
                                 [&](UniChaine const &mot) { return ContientMotEntier(texte, mot, 0, kCasse); });
    return 100 - static_cast<int>(n);
}

// Puts the less relevant result first, hence the greater rank, the later position and the lower
// cardinality, priority or frequency. Each test decides only when those above it are equal, so
// moving one changes the order of the results.
bool XMLGenerateurMultiMotsImpl::EstMoinsPertinent(ResultatMultiMots const &a, ResultatMultiMots const &b,
                                                   UniChaine const &vedette)
{
    int const rangA = RangCorrespondance(vedette, TexteDeTri(a));
    int const rangB = RangCorrespondance(vedette, TexteDeTri(b));
    if (rangA != rangB)
        return rangA > rangB;
    ElementMultiMots const &ea = a.PreteMonElement();
    ElementMultiMots const &eb = b.PreteMonElement();
    if (ea.EstExact() != eb.EstExact())
        return eb.EstExact();
    if (ea.DonnePosChaine() != eb.DonnePosChaine())
        return ea.DonnePosChaine() > eb.DonnePosChaine();
    auto const cardA = static_cast<uint32_t>(a.Cardinalitay());
    auto const cardB = static_cast<uint32_t>(b.Cardinalitay());
    if (cardA != cardB)
        return cardA < cardB;
    if (ea.DonnePriorite() != eb.DonnePriorite())
        return ea.DonnePriorite() < eb.DonnePriorite();
    if (ea.EstPrefixeOuSuffixe() != eb.EstPrefixeOuSuffixe())
        return ea.EstPrefixeOuSuffixe();
    if (ea.DonneFrequence() != eb.DonneFrequence())
        return ea.DonneFrequence() < eb.DonneFrequence();
    // Last, the order of the entries: "a goes first unless a < b" would put each of
    // two different entries before the other, which no sort can honour.
    return eb < ea;
}

void XMLGenerateurMultiMotsImpl::TrieAlphabetique(std::list<ResultatMultiMots> &resultats)
{
    resultats.sort([](ResultatMultiMots const &a, ResultatMultiMots const &b) {
        return TexteDeTri(a).CompareLocale(TexteDeTri(b)) < 0;
    });
}

void XMLGenerateurMultiMotsImpl::TrieParCategorie(std::list<ResultatMultiMots> &resultats,
                                                  ContextePerso const &contexte)
{
    using Cle = std::pair<UniChaine, UniChaine>;
    TrieSelonCle<Cle>(
        resultats,
        [&](ResultatMultiMots const &r) {
            ElementMultiMots const &e = r.PreteMonElement();
            // A single word is filed under its category, any other entry under the label made for
            // sorting; the text then orders the results of one category.
            UniChaine categorie =
                e.DonneType() == ktemMot ? e.PreteCateg(contexte) : e.PreteCategEtiquettePourTri(contexte);
            return Cle(std::move(categorie), TexteDeTri(r));
        },
        [](Cle const &a, Cle const &b) {
            int const c = a.first.CompareLocale(b.first);
            return c != 0 ? c < 0 : a.second.CompareLocale(b.second) < 0;
        });
}

void XMLGenerateurMultiMotsImpl::TrieParPertinence(std::list<ResultatMultiMots> &resultats, UniChaine const &vedette)
{
    // The least relevant comes out first; AppliquerTri reverses the list when the descending order
    // is asked.
    resultats.sort([&](ResultatMultiMots const &a, ResultatMultiMots const &b) {
        return EstMoinsPertinent(a, b, vedette);
    });
}

void XMLGenerateurMultiMotsImpl::AppliquerTri()
{
    auto const &options = PreteOptionsAffichage();
    UniChaine const &tri = options.ValeurPour(xmlmm::kOptionTriAppliquay);
    ContextePerso const *contexte = DonneContextePerso();
    if (tri == xmlmm::kTriCategorie && contexte)
        TrieParCategorie(resultats, *contexte);
    else if (tri == xmlmm::kTriAlphabetique)
        TrieAlphabetique(resultats);
    else {
        // Relevance also serves any other sort value, and the category sort when there is no
        // context. It is measured against the headword's spelling, or the searched text when that
        // spelling is empty.
        UniChaine const &graphie = PreteMotHomographe().Graphie();
        TrieParPertinence(resultats, graphie.EstVide() ? PreteChaineRecherchee() : graphie);
    }
    if (options.ValeurPour(xmlmm::kOptionOrdreTri) == xmlmm::kOrdreDecroissant)
        resultats.reverse();
}
