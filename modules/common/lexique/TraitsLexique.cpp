/*
 * Translates between the lexicon's text tokens and their codes by linear search in constant
 * tables, where a token's index is its code or bit number. The single-token lookups are the base,
 * and the field reader splits on spaces and ORs together the bits they give. The field writer goes
 * the other way, so reading then writing a field puts its tokens in canonical order: "sg m" gives
 * 8 | 1 = 9, written back as "m sg".
 */
#include "modules/common/lexique/TraitsLexique.h"

#include <array>

namespace lexique {

namespace {

// Must stay in the order of Categorie, since the index is cast straight to the enum. A missing
// entry would still compile, leaving an empty token at the end.
constexpr std::array<std::string_view, kNbCategories> kJetonsCategories = {
    "nom", "nompr", "adj", "verbe", "aux", "adv", "prep", "conj", "det", "pron", "interj", "num", "abrev", "autre",
};

constexpr std::array<std::string_view, kNbRegions> kJetonsRegions = {"*", "us", "gb"};

// Bit k of a mask is the token at index k.
constexpr std::array<std::string_view, 23> kJetonsTraits = {
    "m",    "f",    "epi",  "sg",   "pl",   "inv",  "inf", "ppr", "ppa", "ipre", "iimp",
    "ipsi", "ifut", "cpre", "spre", "simp", "impe", "1",   "2",   "3",   "cmp",  "sup", "invje",
};

} // namespace

std::optional<Categorie> CategoriePourJeton(std::string_view jeton)
{
    for (uint32_t i = 0; i < kJetonsCategories.size(); ++i)
        if (kJetonsCategories[i] == jeton)
            return static_cast<Categorie>(i);
    return std::nullopt;
}

std::string_view JetonCategorie(Categorie categorie)
{
    // The range test keeps a value outside the enum from indexing past the table.
    auto const i = static_cast<uint32_t>(categorie);
    return i < kJetonsCategories.size() ? kJetonsCategories[i] : std::string_view("?");
}

std::optional<Region> RegionPourJeton(std::string_view jeton)
{
    for (uint32_t i = 0; i < kJetonsRegions.size(); ++i)
        if (kJetonsRegions[i] == jeton)
            return static_cast<Region>(i);
    return std::nullopt;
}

std::string_view JetonRegion(Region region)
{
    auto const i = static_cast<uint32_t>(region);
    return i < kJetonsRegions.size() ? kJetonsRegions[i] : std::string_view("?");
}

uint32_t TraitPourJeton(std::string_view jeton)
{
    for (uint32_t i = 0; i < kJetonsTraits.size(); ++i)
        if (kJetonsTraits[i] == jeton)
            return 1u << i;
    return 0;
}

std::optional<uint32_t> TraitsPourChamp(std::string_view champ)
{
    uint32_t masque = 0;
    // Needed because the loop would take an empty field for one empty, unknown token.
    if (champ.empty())
        return masque;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = champ.find(' ', debut);
        std::string_view const jeton = champ.substr(debut, fin == std::string_view::npos ? champ.npos : fin - debut);
        uint32_t const bit = TraitPourJeton(jeton);
        // A leading, doubled or trailing space ends up here too: it yields an empty token, which
        // matches no entry.
        if (bit == 0)
            return std::nullopt;
        masque |= bit;
        if (fin == std::string_view::npos)
            return masque;
        debut = fin + 1;
    }
}

std::string ChampTraits(uint32_t masque)
{
    // The order the forms TSV writes them in: verb form, person, gender,
    // number, degree, then the inverted first person ("ipre 3 sg", "ppa m sg",
    // "ipre 1 sg invje").
    static constexpr uint32_t kOrdre[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 20, 21, 22};
    // Checks the length only; a repeated index would still compile and drop another feature from
    // the output.
    static_assert(std::size(kOrdre) == kJetonsTraits.size());
    std::string champ;
    for (uint32_t i : kOrdre) {
        if (!(masque & (1u << i)))
            continue;
        if (!champ.empty())
            champ += ' ';
        champ += kJetonsTraits[i];
    }
    return champ;
}

} // namespace lexique
