// The citations of a combination: reading them through the controller, the
// highlighted positions of the combination's words, and the first accepted one.

#include <algorithm>

#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"

// Brings citations from the controller to the caller in a fixed order: the controller fills the
// citation, the tree then adds the places of its words, and only then is it listed or copied out.
// The index i is the rank in the combination's citation array and also in each node's start and
// length arrays, so these must stay parallel. A node without an entry at i adds nothing, but its
// daughters are still visited.
void ArbreCombi::AjoutePosSurligne(CitationAffichee &citation, int32_t i) const
{
    if (i >= 0 && size_t(i) < debutsCitations.size() && size_t(i) < longueursCitations.size())
        citation.AjoutePositionSurlignee(debutsCitations[size_t(i)], longueursCitations[size_t(i)], noMot);
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille())
            f->AjoutePosSurligne(citation, i);
}

// Only widens the range it is given, so the caller must start with a high de and a low a. Words at
// 5 (length 4) and 20 (length 3) give de 5 and a 23, one past the last position.
void ArbreCombi::DonneEtendueExemple(int32_t i, int32_t &de, int32_t &a) const
{
    if (i >= 0 && size_t(i) < debutsCitations.size() && size_t(i) < longueursCitations.size()) {
        de = std::min(de, debutsCitations[size_t(i)]);
        a = std::max(a, debutsCitations[size_t(i)] + longueursCitations[size_t(i)]);
    }
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille())
            f->DonneEtendueExemple(i, de, a);
}

void Combi::DonneCitationsCombi(std::list<CitationAffichee *> &liste, bool filtrage) const
{
    if (!ctrl)
        return;
    // Sorting happens in a separate list, so what the caller already had stays in front in its own
    // order.
    std::list<CitationAffichee *> lues;
    for (int32_t i = 0; i < nbCitations; ++i) {
        auto citation = std::make_unique<CitationAffichee>();
        // The unique_ptr still owns the citation here, so a refused or censored one is freed by
        // the continue.
        if (!ctrl->LisCitation(citations[size_t(i)], *citation) || (filtrage && citation->censurable))
            continue;
        if (racine)
            racine->AjoutePosSurligne(*citation, i);
        lues.push_back(citation.release());
    }
    lues.sort([](CitationAffichee const *a, CitationAffichee const *b) { return *a < *b; });
    liste.splice(liste.end(), lues);
}

void Combi::DonneUneCitation(UniChaine &texte, std::vector<std::pair<int32_t, int32_t>> &positions, UniChaine &s1,
                             UniChaine &s2, UniChaine &s3, bool filtrage) const
{
    if (!ctrl)
        return;
    // Stops at the first accepted citation. When none is accepted, the output arguments keep the
    // values they came with.
    for (int32_t i = 0; i < nbCitations; ++i) {
        CitationAffichee citation;
        if (!ctrl->LisCitation(citations[size_t(i)], citation) || (filtrage && citation.censurable))
            continue;
        if (racine)
            racine->AjoutePosSurligne(citation, i);
        texte = UniChaine(citation.texte);
        positions = citation.surlignes;
        if (citation.langue == 1) {
            s3 = citation.sources[1];
            s1 = citation.sources[2];
            s2 = citation.sources[3];
        } else {
            s3 = citation.sources[1];
            s2 = citation.sources[0];
        }
        return;
    }
}
