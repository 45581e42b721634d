/*
 * Scores word sequences on top of the single n-gram estimate that a derived model supplies. Joint
 * scoring cuts the sequence into runs, and TrouveOuAjouteNgram answers each from the caller's
 * cache or asks the derived model and stores the result. A newly stored entry may then go to
 * AjusteLogProb, which compares it with cached n-grams of the same context. The context table
 * holds iterators into the cache, so entries must not be erased while it refers to them.
 */
#include "libparlance/models/ModeleDeLangue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libparlance/models/ModeleDeLangueConstantes.h"

ModeleDeLangue::~ModeleDeLangue() = default;

bool ModeleDeLangue::FormeExisteDansML(nbk::ChaineN const &)
{
    return false;
}

double ModeleDeLangue::DonneLogProb(Mots const &mots, Cache &cache)
{
    return TrouveOuAjouteNgram(CleNgramTemp(mots, 0, mots.Taille()), cache, false, nullptr, nullptr);
}

double ModeleDeLangue::TrouveOuAjouteNgram(CleNgramTemp const &cle, Cache &cache, bool ajuste,
                                           Contextes *contextes, bool *modifie)
{
    // On a miss the same position serves as the insertion hint, and only then is an owning key
    // built from the view.
    auto position = cache.lower_bound(cle);
    if (position != cache.end() && position->first.Compare(cle) == 0)
        return position->second.logProb;
    auto entree = cache.emplace_hint(position, CleNgram(cle), ValNgram());
    uint64_t nbRepli = 0;
    double const logProb = DonneLogProb(entree->first, &nbRepli);
    entree->second.logProb = logProb;
    entree->second.nbRepli = nbRepli;
    if (ajuste && contextes != nullptr && nbRepli != kRepliInconnu)
        AjusteLogProb(entree, *contextes, modifie);
    return entree->second.logProb;
}

void ModeleDeLangue::AjusteLogProb(Cache::iterator entree, Contextes &contextes, bool *modifie)
{
    using modele_langue::kDernierMotGenerique;
    using modele_langue::kSeparateurMotsNgram;
    Mots const &mots = entree->first.PreteMots();
    // The words "a b c" give the key "a b ⊗⊗⊗", so n-grams that differ just in their last word
    // meet in one group; single words share "⊗⊗⊗".
    nbk::ChaineN contexte;
    std::size_t longueur = 0;
    for (uint64_t i = 0; i < mots.Taille(); ++i)
        longueur += mots[i].size() + kSeparateurMotsNgram.size();
    contexte.Reserve(longueur + kDernierMotGenerique.size());
    for (uint64_t i = 0; i + 1 < mots.Taille(); ++i) {
        contexte += mots[i];
        contexte += kSeparateurMotsNgram;
    }
    contexte += kDernierMotGenerique;

    std::vector<Cache::iterator> &voisins = contextes[contexte];
    ValNgram &nouvelle = entree->second;
    for (Cache::iterator autre : voisins) {
        ValNgram &ancienne = autre->second;
        // Logs are negative, so the factor lowers them: against an earlier -2.0 with fewer steps,
        // a new -1.0 becomes -2.4, while a new -3.0 stays. Equal step counts change nothing.
        if (ancienne.nbRepli < nouvelle.nbRepli) {
            if (nouvelle.logProb > kFacteurAjustement * ancienne.logProb)
                nouvelle.logProb = kFacteurAjustement * ancienne.logProb;
        } else if (nouvelle.nbRepli < ancienne.nbRepli) {
            if (ancienne.logProb > kFacteurAjustement * nouvelle.logProb) {
                ancienne.logProb = kFacteurAjustement * nouvelle.logProb;
                if (modifie != nullptr)
                    *modifie = true;
            }
        }
    }
    voisins.push_back(entree);
}

double ModeleDeLangue::DonneLogProbJointe(Mots const &mots, Cache &cache, int ordre, bool ajuste,
                                          Contextes *contextes, bool *modifie)
{
    uint64_t const n = mots.Taille();
    uint64_t const largeur = ordre < 1 ? 1 : static_cast<uint64_t>(ordre);
    double somme = 0.0;
    for (uint64_t i = 1; i <= n; ++i) {
        // With ordre 3, the words a b c d are scored as a, a b, a b c and b c d.
        uint64_t const nb = std::min(i, largeur);
        somme += TrouveOuAjouteNgram(CleNgramTemp(mots, i - nb, nb), cache, ajuste, contextes, modifie);
        if (somme == -std::numeric_limits<double>::infinity())
            return std::numeric_limits<double>::lowest();
    }
    return somme;
}

void ModeleDeLangue::DonneNGramsAutourDe(Mots const &mots, Mots &sortie, unsigned position, unsigned ordreMin,
                                         unsigned ordreMax)
{
    int64_t const n = static_cast<int64_t>(mots.Taille());
    for (uint64_t k = ordreMin; k <= ordreMax; ++k) {
        for (uint64_t b = 1; b <= k; ++b) {
            // The run starts b - 1 words before position. For position 0 in a four-word list and k
            // = 2, b = 1 gives words 0 and 1, while b = 2 starts at -1 and yields the null string,
            // so order k still fills k places.
            int64_t const debut = static_cast<int64_t>(position) - static_cast<int64_t>(b) + 1;
            if (debut < 0 || debut + static_cast<int64_t>(k) > n) {
                sortie.Ajoute(nbk::kChaineNNulle);
                continue;
            }
            nbk::ChaineN texte;
            for (uint64_t i = 0; i < k; ++i) {
                if (i > 0)
                    texte += modele_langue::kSeparateurMotsNgram;
                texte += mots[static_cast<uint64_t>(debut) + i];
            }
            sortie.Ajoute(std::move(texte));
        }
    }
}
