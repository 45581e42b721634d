#include "libparlance/personal/AlertesPerso.h"

namespace {

// Stable: forward_list::sort is a merge sort.
void TrieParScore(ListeCandidats &liste)
{
    liste.candidats.sort([](CandidatAlerte const &a, CandidatAlerte const &b) { return a.score < b.score; });
}

} // namespace

AlertesPerso::~AlertesPerso() = default;

void InsereCandidat(ListeCandidats &liste, CandidatAlerte const &candidat, uint32_t limite)
{
    auto dernier = liste.candidats.before_begin();
    for (auto it = liste.candidats.begin(); it != liste.candidats.end(); ++it) {
        if (it->forme == candidat.forme) {
            if (candidat.score > it->score) {
                it->score = candidat.score;
                it->donnees = candidat.donnees;
                TrieParScore(liste);
            }
            return;
        }
        dernier = it;
    }
    if (liste.nb < limite) {
        liste.candidats.insert_after(dernier, candidat);
        ++liste.nb;
    } else if (!liste.candidats.empty() && candidat.score > liste.candidats.front().score) {
        liste.candidats.front() = candidat;
    }
    TrieParScore(liste);
}
