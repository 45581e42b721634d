/*
 * Orders search results through comparison objects that say whether one word goes strictly before
 * another, testing criteria in turn until one differs. The main criterion, such as relevance,
 * frequency or category, comes first. Several chains then end in the base's shared tie-break,
 * while others hand ties to the alphabetical or rhyme comparison. Sorting by fixed category rank
 * also reads a process-wide table, which has to be filled before the sort starts.
 */
#include "libparlance/search/TrieursResultatsRA.h"

#include <array>
#include <atomic>
#include <mutex>

#include "libparlance/searchcriteria/MotRechercheAvancee.h"

namespace {

// Rank by category code: nouns, adjectives, verbs, adverbs, proper nouns,
// interjections, pronouns, conjunctions, prepositions, determiners, prefixes,
// suffixes, proverbs, then the others.
constexpr std::array<int32_t, 14> kCodesParRang = {1, 2, 4, 3, 12, 8, 7, 5, 6, 13, 10, 11, 9, 0};

// Indexed by category code and holding the rank, the inverse of the list above: code 4 stands
// third there, so its entry becomes 2.
std::array<uint8_t, 14> rangsCategories{};
std::atomic<bool> rangsCategoriesRemplis{false};
std::once_flag rangsCategoriesUneFois;

// The first rhyme of a word with its word separators; empty without rhyme.
nbk::ChaineN const &PremiereRime(MotRechercheAvancee const &mot)
{
    // Static because the function returns a reference, which must stay valid after the call for a
    // word without rhymes.
    static nbk::ChaineN const vide;
    auto const &rimes = mot.Rimes();
    return rimes.begin() == rimes.end() ? vide : rimes.begin()->phonetiqueAvecSeparateurs;
}

} // namespace

TrierBase::~TrierBase() = default;

int64_t TrierBase::CompareFormesMinuscules(MotRechercheAvancee const &a, MotRechercheAvancee const &b) const
{
    // The collation compares lower-case forms itself: lowering them here first
    // would only copy them.
    return triLocale.Compare(a.Forme(), b.Forme());
}

// Last criteria shared by several comparisons. False in both directions means the two words are
// equivalent, which a sort accepts; true in both directions would break it.
bool TrierBase::Departage(MotRAPtr const &a, MotRAPtr const &b) const
{
    if (niveauDeLangueDansRequete) {
        auto const &na = a->NiveauxDeLangue();
        auto const &nb = b->NiveauxDeLangue();
        if (na.Taille() != nb.Taille())
            return na.Taille() < nb.Taille();
        // Two words without a language level are left unordered.
        if (na.EstVide())
            return false;
        // The sizes are equal and not zero here, so both first elements exist. Only this first
        // level is compared; later ones play no part.
        auto const &pa = na[0];
        auto const &pb = nb[0];
        if (pa.first != pb.first)
            return pa.first < pb.first;
        if (pa.second != pb.second)
            return pa.second < pb.second;
    }
    if (a->NoSens() != b->NoSens())
        return a->NoSens() < b->NoSens();
    if (a->NbSyllabes() != b->NbSyllabes())
        return a->NbSyllabes() < b->NbSyllabes();
    // Both counts are equal by now, so testing one is enough. A count of zero skips the rhymes.
    if (a->NbSyllabes() != 0) {
        int64_t const c = triLocale.Compare(PremiereRime(*a), PremiereRime(*b));
        if (c != 0)
            return c < 0;
    }
    // Of two words that differ here, the one that is not the principal variant goes first.
    if (a->EstVariantePrincipale() != b->EstVariantePrincipale())
        return !a->EstVariantePrincipale();
    return CompareFormesMinuscules(*a, *b) < 0;
}

// Relevance ascends, but the next ties run the other way: at equal relevance, entry 7 goes before
// entry 3.
bool TrierCroissantPertinence::ComparePertinence(MotRAPtr const &a, MotRAPtr const &b) const
{
    if (a->Pertinence() != b->Pertinence())
        return a->Pertinence() < b->Pertinence();
    if (a->NoMot() != b->NoMot())
        return a->NoMot() > b->NoMot();
    if (a->Categ().first != b->Categ().first)
        return a->Categ().first > b->Categ().first;
    if (!nbSyllabesDansRequete && a->NombreDeLettres() != b->NombreDeLettres())
        return a->NombreDeLettres() > b->NombreDeLettres();
    return Departage(a, b);
}

TrierCroissantPertinenceDynamique::TrierCroissantPertinenceDynamique(nbk::ListeT<unsigned int> &&tris)
    : trisDynamiques(std::move(tris))
{
}

TrierCroissantPertinenceDynamique::~TrierCroissantPertinenceDynamique() = default;

// Returns 0 when the criterion does not decide, 1 when a goes first and 2 when b does. The smaller
// value goes first: 200 against 500 gives 1. An unknown criterion gives 0, so the next one is
// tried.
int TrierCroissantPertinenceDynamique::CompareTriDynamique(unsigned int i, MotRAPtr const &a,
                                                           MotRAPtr const &b) const
{
    uint32_t va = 0;
    uint32_t vb = 0;
    switch (trisDynamiques[i]) {
    case 9989:
        va = std::get<2>(a->Population());
        vb = std::get<2>(b->Population());
        break;
    case 9988:
        va = std::get<2>(a->Superficie());
        vb = std::get<2>(b->Superficie());
        break;
    default:
        return 0;
    }
    if (va == vb)
        return 0;
    return va > vb ? 2 : 1;
}

// The list's order is the priority: the first criterion that separates the words settles it, and
// relevance only decides when none does.
bool TrierCroissantPertinenceDynamique::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    for (unsigned int i = 0; i < trisDynamiques.Taille(); ++i) {
        int const r = CompareTriDynamique(i, a, b);
        if (r != 0)
            return r == 1;
    }
    return ComparePertinence(a, b);
}

bool TrierCroissantAlphabetique::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    int64_t const c = CompareFormesMinuscules(*a, *b);
    if (c != 0)
        return c < 0;
    if (a->NoMot() != b->NoMot())
        return a->NoMot() < b->NoMot();
    if (a->NombreDeLettres() != b->NombreDeLettres())
        return a->NombreDeLettres() > b->NombreDeLettres();
    return Departage(a, b);
}

bool TrierAnagramme::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    // Compared as numbers, not as text, so that 10 ranks above 9. The larger number goes first.
    int const ia = nbk::ChaineN(a->InfoAnagramme().first).DonneEntier();
    int const ib = nbk::ChaineN(b->InfoAnagramme().first).DonneEntier();
    if (ia != ib)
        return ia > ib;
    if (a->DistanceAnagramme() != b->DistanceAnagramme())
        return a->DistanceAnagramme() > b->DistanceAnagramme();
    // Reversed by swapping the arguments. Negating the result instead would answer true for two
    // equivalent words, which a sort does not allow.
    return TrierCroissantAlphabetique::operator()(b, a);
}

bool TrierCroissantCateg::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    int64_t const c = triLocale.Compare(a->CategGrammaticale().second, b->CategGrammaticale().second);
    if (c != 0)
        return c < 0;
    return TrierCroissantAlphabetique()(a, b);
}

// The comparison never calls this itself, so it must run before sorting. Repeated or concurrent
// calls fill the table once.
void TrierCroissantCategOrdreDeterminay::RemplisRangsCategories()
{
    std::call_once(rangsCategoriesUneFois, [] {
        for (std::size_t rang = 0; rang < kCodesParRang.size(); ++rang)
            rangsCategories[static_cast<std::size_t>(kCodesParRang[rang])] = static_cast<uint8_t>(rang);
        // Published after the last rank is written: a thread that reads true with acquire also
        // sees the full table.
        rangsCategoriesRemplis.store(true, std::memory_order_release);
    });
}

// Code 2 gives 1 and code 0 gives 13. A code outside the table gives 0, the same rank as code 1.
// Before the table is filled every code gives 0, leaving only the alphabetical order.
unsigned int TrierCroissantCategOrdreDeterminay::RangCategorie(int32_t code)
{
    if (!rangsCategoriesRemplis.load(std::memory_order_acquire) || code < 0 ||
        static_cast<std::size_t>(code) >= rangsCategories.size())
        return 0;
    return rangsCategories[static_cast<std::size_t>(code)];
}

bool TrierCroissantCategOrdreDeterminay::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    unsigned int const ra = RangCategorie(a->CategGrammaticale().first);
    unsigned int const rb = RangCategorie(b->CategGrammaticale().first);
    if (ra != rb)
        return ra < rb;
    return TrierCroissantAlphabetique()(a, b);
}

bool TrierCroissantNbLettres::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    if (a->NombreDeLettres() != b->NombreDeLettres())
        return a->NombreDeLettres() < b->NombreDeLettres();
    return CompareFormesMinuscules(*a, *b) < 0;
}

// Same tie directions as the relevance comparison, except that the number of letters always counts
// here.
bool TrierCroissantFrequence::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    if (a->Freq() != b->Freq())
        return a->Freq() < b->Freq();
    if (a->NoMot() != b->NoMot())
        return a->NoMot() > b->NoMot();
    if (a->Categ().first != b->Categ().first)
        return a->Categ().first > b->Categ().first;
    if (a->NombreDeLettres() != b->NombreDeLettres())
        return a->NombreDeLettres() > b->NombreDeLettres();
    return Departage(a, b);
}

// Both parts of the position descend, the second taking priority over the first.
bool TrierCroissantSensTraduction::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    auto const pa = a->PositionTrad();
    auto const pb = b->PositionTrad();
    if (pa.second != pb.second)
        return pa.second > pb.second;
    return pa.first > pb.first;
}

bool TrierPertinenceRime::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    if (a->NoMot() != b->NoMot()) {
        int64_t const c = CompareFormesMinuscules(*a, *b);
        if (c != 0)
            return c < 0;
        return a->NoMot() < b->NoMot();
    }
    // Same entry: the rhyme lists in the sets' order, lexicographically.
    auto ia = a->Rimes().begin();
    auto ib = b->Rimes().begin();
    auto const fa = a->Rimes().end();
    auto const fb = b->Rimes().end();
    for (; ia != fa && ib != fb; ++ia, ++ib) {
        if (ia->phonetiqueAvecSeparateurs != ib->phonetiqueAvecSeparateurs)
            return ia->phonetiqueAvecSeparateurs < ib->phonetiqueAvecSeparateurs;
    }
    // One list has run out without a difference: the shorter goes first, and lists of equal length
    // are equivalent.
    return ia == fa && ib != fb;
}

// The richness is the length of the first text listed under the key. A missing key or an empty
// list counts as 0, which places the word after the richer ones in the comparisons below.
uint32_t DonneRichesseRime(MotRechercheAvancee const &mot, nbk::ChaineN const &cle)
{
    auto const *liste = mot.Richesses().DonneValeur(cle);
    if (liste == nullptr || liste->EstVide())
        return 0;
    return static_cast<uint32_t>((*liste)[0].Longueur());
}

TrierPertinenceRimeAlphabetique::~TrierPertinenceRimeAlphabetique() = default;

// The richest rhymes go first whichever direction is asked for; the descending flag only reverses
// words of equal richness.
bool TrierPertinenceRimeAlphabetique::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    uint32_t const ra = DonneRichesseRime(*a, cleRime);
    uint32_t const rb = DonneRichesseRime(*b, cleRime);
    if (ra != rb)
        return ra > rb;
    TrierPertinenceRime const rime;
    return ordreDecroissant ? rime(b, a) : rime(a, b);
}

TrierPertinenceRimeCateg::~TrierPertinenceRimeCateg() = default;

bool TrierPertinenceRimeCateg::operator()(MotRAPtr const &a, MotRAPtr const &b) const
{
    uint32_t const ra = DonneRichesseRime(*a, cleRime);
    uint32_t const rb = DonneRichesseRime(*b, cleRime);
    if (ra != rb)
        return ra > rb;
    int64_t const c = triLocale.Compare(a->CategGrammaticale().second, b->CategGrammaticale().second);
    // The flag reverses the categories alone. Richness stays descending, and words within one
    // category keep the ascending rhyme order.
    if (c != 0)
        return ordreDecroissant ? c > 0 : c < 0;
    return TrierPertinenceRime()(a, b);
}
