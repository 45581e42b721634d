// The probabilistic search of a compiled word list: the stored forms that a
// searched word may stand for when parts of it are replaced through scored
// transformations, ranked by the sum of the scores used.

#include <algorithm>
#include <ostream>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/ComparaisonMalgray.h"

namespace nbk {

ProbabiliteTransformation::~ProbabiliteTransformation() = default;

std::ostream &operator<<(std::ostream &os, ProbabiliteTransformation::TR const &tr)
{
    return os << "(" << int(tr.consomme) << "," << to_string(tr.remplacement) << "," << tr.score << ")";
}

std::ostream &operator<<(std::ostream &os, AutomateAcycliqueMin::_FormeProbabiliste const &forme)
{
    os << to_string(forme.forme) << ",(";
    for (uint64_t i = 0; i < forme.transformations.Taille(); ++i) {
        if (i > 0)
            os << ", ";
        os << static_cast<ProbabiliteTransformation::TR const &>(forme.transformations[i]);
    }
    return os << ")," << forme.no << "," << forme.score;
}

// One search: the searched word, the results kept so far (sorted by increasing
// score) and the buffers shared by every level of the exploration.
struct AutomateAcycliqueMin::ExplorationProbabiliste {
    using TR = ProbabiliteTransformation::TR;
    using TRd = ProbabiliteTransformation::TRd;

    AutomateAcycliqueMin const &automate;
    char16_t const *mot;
    uint64_t longueur;
    ChaineN::Malgray options;
    uint64_t maximum;
    uint64_t maxErreurs;
    ProbabiliteTransformation const &probabilites;
    std::vector<_FormeProbabiliste> &resultats;

    char16_t chemin[kLongueurMaxForme] = {};
    TRd appliquees[kNbMaxTransformationsErreur] = {};
    uint64_t nbAppliquees = 0;
    uint64_t pas = 0;
    uint64_t budget = 0;

    void Explore(uint64_t adresse, uint64_t index, uint32_t no, double score, uint64_t longueurChemin)
    {
        if (++pas > budget)
            return;
        Noeud const n = automate.LisNoeud(adresse);
        if (index == longueur && n.final)
            Offre(no, score, longueurChemin);
        ProbabiliteTransformation::ListeTR const *liste = nullptr;
        probabilites.DonneTransformations(mot, index, longueur, liste);
        if (liste == nullptr)
            return;
        for (TR const &tr : *liste) {
            bool const erreur = tr.EstErreur();
            if (erreur && nbAppliquees >= maxErreurs)
                break;
            // The lists come best first: once the weakest kept result beats
            // what this transformation can give, no later one does better.
            if (resultats.size() >= maximum && resultats.front().score > score + tr.score)
                break;
            if (index + tr.consomme > longueur)
                continue;
            // Consuming nothing and adding nothing would come back to this
            // very place for ever.
            if (tr.consomme == 0 && tr.remplacement.EstVide())
                continue;
            if (erreur)
                appliquees[nbAppliquees++] = TRd(tr, index, ChaineN(mot + index, tr.consomme));
            double const nouveau = score + tr.score;
            uint64_t const suivant = index + tr.consomme;
            if (tr.remplacement.EstVide())
                Explore(adresse, suivant, no, nouveau, longueurChemin);
            else
                SuitRemplacement(n, tr.remplacement, 0, suivant, no, nouveau, longueurChemin);
            if (erreur)
                --nbAppliquees;
        }
    }

    // Follows the characters of a replacement from the node, every transition
    // equal to the next one under the options, then explores where it ends.
    void SuitRemplacement(Noeud const &n, ChaineN const &remplacement, uint64_t k, uint64_t indexSuivant,
                          uint32_t no, double score, uint64_t longueurChemin)
    {
        if (++pas > budget)
            return;
        char16_t const voulu = remplacement[k];
        for (uint32_t i = 0; i < n.nbTransitions; ++i) {
            Transition const t = automate.LisTransition(n, i);
            if (!UniCarEgalOption(t.car, voulu, options))
                continue;
            if (longueurChemin >= kLongueurMaxForme)
                throw exceptions::TableNonValide(UniChaine("Automate : chemin trop long", UniChaine::kCodageUTF8));
            chemin[longueurChemin] = t.car;
            if (k + 1 == remplacement.Longueur())
                Explore(t.cible, indexSuivant, no + t.compte, score, longueurChemin + 1);
            else
                SuitRemplacement(automate.LisNoeud(t.cible), remplacement, k + 1, indexSuivant, no + t.compte,
                                 score, longueurChemin + 1);
        }
    }

    void Offre(uint32_t no, double score, uint64_t longueurChemin)
    {
        ChaineN const forme(chemin, longueurChemin);
        auto const transformations = [&]() {
            ListeT<TRd> l;
            for (uint64_t i = 0; i < nbAppliquees; ++i)
                l.Ajoute(appliquees[i]);
            return l;
        };
        auto const meme = std::find_if(resultats.begin(), resultats.end(),
                                       [&](_FormeProbabiliste const &r) { return r.forme == forme; });
        if (meme != resultats.end()) {
            if (score <= meme->score)
                return;
            meme->score = score;
            meme->transformations = transformations();
        } else if (resultats.size() < maximum) {
            resultats.push_back({forme, no, score, transformations()});
        } else if (!resultats.empty() && score > resultats.front().score) {
            resultats.front() = {forme, no, score, transformations()};
        } else {
            return;
        }
        std::stable_sort(resultats.begin(), resultats.end(),
                         [](_FormeProbabiliste const &a, _FormeProbabiliste const &b) { return a.score < b.score; });
    }
};

void AutomateAcycliqueMin::FormesProbabilistes(ChaineN const &motDonne, OptionRecherche const &options,
                                               uint64_t maximum, uint64_t maxErreurs,
                                               ProbabiliteTransformation const &probabilites,
                                               ListeFormesProbabilistes &formes) const
{
    if (EstVide() || maximum == 0)
        return;
    ChaineN mot = motDonne;
    if (options.drapeaux & 1)
        mot.Deligature();
    // The path buffer bounds every form; a longer word cannot be one.
    if (mot.Longueur() > kLongueurMaxForme)
        return;

    // The entries already in the list take part in the ranking.
    std::vector<_FormeProbabiliste> resultats(formes.begin(), formes.end());
    std::stable_sort(resultats.begin(), resultats.end(),
                     [](_FormeProbabiliste const &a, _FormeProbabiliste const &b) { return a.score < b.score; });
    ExplorationProbabiliste exploration{*this,
                                        mot.PreteUniCString(),
                                        mot.Longueur(),
                                        ChaineN::Malgray(options.drapeaux & 0x7F),
                                        maximum,
                                        std::min(maxErreurs, kNbMaxTransformationsErreur),
                                        probabilites,
                                        resultats};
    exploration.budget = BudgetPas(mot.Longueur());
    exploration.Explore(adrRacine, 0, 0, 0.0, 0);

    formes.Vide();
    for (_FormeProbabiliste &r : resultats)
        formes.Ajoute(std::move(r));
}

} // namespace nbk
