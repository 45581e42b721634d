/*
 * Turns token positions into highlighted character ranges and orders citations for a list. Each
 * highlight call splits the text into tokens again, takes the start of the first token and the end
 * of the last, then extends a stored range or appends a new one. The comparison does not read the
 * ranges, so highlights may be added before or after sorting.
 */
#include "libparlance/combinations/CitationAffichee.h"

#include "libcorekit/strings/UniCaractere.h"

CitationAffichee::~CitationAffichee() = default;

namespace {

// The end of token k (the position after its last character).
int32_t FinJetonCitation(std::u16string_view texte, int32_t debut)
{
    // debut must lie inside the text, because texte[i] is read before any bound check. At least
    // one character is consumed, which keeps the caller's loop advancing.
    size_t i = size_t(debut);
    size_t const n = texte.size();
    if (UniCaractere::EstLettre(texte[i]))
        while (i < n && UniCaractere::EstLettre(texte[i]))
            ++i;
    else if (UniCaractere::EstChiffre(texte[i]))
        while (i < n && UniCaractere::EstChiffre(texte[i]))
            ++i;
    else
        ++i;
    return int32_t(i);
}

// The start of each token of the text, and the text's length as a last start.
std::vector<int32_t> DebutsJetonsCitation(std::u16string_view texte)
{
    std::vector<int32_t> debuts;
    size_t i = 0;
    size_t const n = texte.size();
    while (true) {
        while (i < n && UniCaractere::EstTransparent(texte[i]))
            ++i;
        if (i >= n)
            break;
        debuts.push_back(int32_t(i));
        i = size_t(FinJetonCitation(texte, int32_t(i)));
    }
    return debuts;
}

} // namespace

void CitationAffichee::AjoutePositionSurlignee(int32_t debut, int32_t supplement, int32_t)
{
    std::u16string_view const t = texte.Prete();
    std::vector<int32_t> const jetons = DebutsJetonsCitation(t);
    std::pair<int32_t, int32_t> plage{0, 0};
    // For "x25y" the starts are 0, 1 and 3, so debut 0 with supplement 1 gives {0, 3}. An unknown
    // first token leaves {0, 0}; an unknown last one gives an empty range at the first token.
    if (debut >= 0 && size_t(debut) < jetons.size()) {
        int64_t const dernier = int64_t(debut) + supplement;
        if (supplement >= 0 && size_t(dernier) < jetons.size())
            plage = {jetons[size_t(debut)], FinJetonCitation(t, jetons[size_t(dernier)])};
        else
            plage = {jetons[size_t(debut)], jetons[size_t(debut)]};
    }
    // Continuing that example, token 2 gives {3, 4}, which turns the stored {0, 3} into {0, 4}.
    for (auto &p : surlignes)
        if (p.second == plage.first) {
            p.second = plage.second;
            return;
        }
    surlignes.push_back(plage);
}

bool CitationAffichee::operator<(CitationAffichee const &b) const
{
    CitationAffichee const &a = *this;
    auto parTextes = [&]() {
        // Length decides before content, so a shorter text comes first whatever its letters.
        if (a.texte.Longueur() != b.texte.Longueur())
            return a.texte.Longueur() < b.texte.Longueur();
        return a.texte < b.texte;
    };
    if (a.typeSource == b.typeSource) {
        if (a.typeSource != 1)
            return parTextes();
        // Positive numbers ascend and 0 follows them, as in 3, 12, 0.
        int32_t const n = a.nosSource[0];
        int32_t const m = b.nosSource[0];
        if (n > 0 && (m == 0 || n < m))
            return true;
        if (n != m)
            return false;
        if (a.sources[2] != b.sources[2])
            return a.sources[2] < b.sources[2];
        if (a.sources[3] != b.sources[3])
            return a.sources[3] < b.sources[3];
        return parTextes();
    }
    // Kinds run 0, 2, 1 when langue is 2, and 1, 2, 0 otherwise. Only a's langue is read, so the
    // citations of one sort must share it to keep the order consistent.
    if (a.langue == 2)
        return a.typeSource == 0 || (a.typeSource == 2 && b.typeSource == 1);
    return a.typeSource == 1 || (a.typeSource == 2 && b.typeSource == 0);
}
