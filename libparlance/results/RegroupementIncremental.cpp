#include "libparlance/results/RegroupementIncremental.h"

#include <optional>

#include "libparlance/corrector/Phrase.h"
#include "libparlance/results/IntervallesJetonsTexte.h"

using correcteur::incremental::EnsembleIntervallesJetons;
using correcteur::incremental::IntervalleJetons;

class RegroupementIncremental::Intervalles {
public:
    EnsembleIntervallesJetons ensemble;
};

namespace {

using Jeton = RegroupementIncremental::Jeton;
using Intervalle = RegroupementIncremental::Intervalle;

// The token before this one in the text; none at the start of the text. A
// sentence's first token is never stepped back from the first sentence of the
// table, which the iterators do not allow.
std::optional<Jeton> JetonPrecedent(Jeton const &jeton)
{
    if (jeton.DonneNoJeton() > 0)
        return Jeton(jeton.DonneIterateurPhrases(), jeton.DonneNoJeton() - 1);
    auto const &phrase = jeton.DonneIterateurPhrases();
    auto const &table = phrase.DonneConteneurTexte()->DonneTablePhrases();
    if (phrase.DonnePosition() == table.begin())
        return std::nullopt;
    Jeton precedent = jeton;
    --precedent;
    // Stepping back stops on the first sentence even when it is hidden.
    if (!phrase.DonneConteneurTexte()->EstPhraseVisible(*precedent.DonneIterateurPhrases().DonnePhrase()))
        return std::nullopt;
    return precedent;
}

// The token after this one in the text; none at the end of the text.
std::optional<Jeton> JetonSuivant(Jeton const &jeton)
{
    Jeton suivant = jeton;
    ++suivant;
    if (!suivant.DonneIterateurPhrases().EstValide())
        return std::nullopt;
    return suivant;
}

IntervalleJetons VersIcl(Intervalle const &intervalle)
{
    return IntervalleJetons(intervalle.first, intervalle.second);
}

Intervalle DepuisIcl(IntervalleJetons const &intervalle)
{
    return {intervalle.lower(), intervalle.upper()};
}

bool MemesBornes(IntervalleJetons const &a, IntervalleJetons const &b)
{
    return a.lower() == b.lower() && a.upper() == b.upper();
}

} // namespace

RegroupementIncremental::RegroupementIncremental(FoncteurEstDansGroupe estDansGroupe,
                                                 FoncteurDecoupePhrase decoupePhrase)
    : intervalles(std::make_unique<Intervalles>()), estDansGroupe(std::move(estDansGroupe)),
      decoupePhrase(std::move(decoupePhrase))
{
}

RegroupementIncremental::RegroupementIncremental(RegroupementIncremental const &autre)
    : callbackNouveauGroupe(autre.callbackNouveauGroupe), callbackDetruireGroupe(autre.callbackDetruireGroupe),
      intervalles(std::make_unique<Intervalles>(*autre.intervalles)), estDansGroupe(autre.estDansGroupe),
      decoupePhrase(autre.decoupePhrase)
{
}

RegroupementIncremental::RegroupementIncremental(RegroupementIncremental &&autre) noexcept
    : callbackNouveauGroupe(std::move(autre.callbackNouveauGroupe)),
      callbackDetruireGroupe(std::move(autre.callbackDetruireGroupe)),
      intervalles(std::make_unique<Intervalles>(std::move(*autre.intervalles))),
      estDansGroupe(std::move(autre.estDansGroupe)), decoupePhrase(std::move(autre.decoupePhrase))
{
}

RegroupementIncremental &RegroupementIncremental::operator=(RegroupementIncremental const &autre)
{
    if (this != &autre) {
        RegroupementIncremental copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

RegroupementIncremental &RegroupementIncremental::operator=(RegroupementIncremental &&autre) noexcept
{
    callbackNouveauGroupe = std::move(autre.callbackNouveauGroupe);
    callbackDetruireGroupe = std::move(autre.callbackDetruireGroupe);
    intervalles->ensemble = std::move(autre.intervalles->ensemble);
    estDansGroupe = std::move(autre.estDansGroupe);
    decoupePhrase = std::move(autre.decoupePhrase);
    return *this;
}

RegroupementIncremental::~RegroupementIncremental() = default;

std::vector<RegroupementIncremental::Intervalle> RegroupementIncremental::DonneGroupes() const
{
    std::vector<Intervalle> groupes;
    groupes.reserve(intervalles->ensemble.iterative_size());
    for (IntervalleJetons const &intervalle : intervalles->ensemble)
        groupes.push_back(DepuisIcl(intervalle));
    return groupes;
}

bool RegroupementIncremental::EstVide() const
{
    return intervalles->ensemble.empty();
}

void RegroupementIncremental::NouvellePhrase(Phrase phrase)
{
    std::optional<int32_t> const nbJetons = phrase.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons < 1)
        return;
    EnsembleIntervallesJetons &ensemble = intervalles->ensemble;
    Jeton const debut(phrase, 0);
    Jeton const fin(phrase, *nbJetons - 1);
    std::optional<Jeton> const avant = JetonPrecedent(debut);
    std::optional<Jeton> const apres = JetonSuivant(fin);
    auto groupeContenant = [&ensemble](std::optional<Jeton> const &jeton) -> std::optional<IntervalleJetons> {
        if (!jeton)
            return std::nullopt;
        auto trouve = ensemble.find(*jeton);
        if (trouve == ensemble.end())
            return std::nullopt;
        return *trouve;
    };
    std::optional<IntervalleJetons> const groupeAvant = groupeContenant(avant);
    std::optional<IntervalleJetons> const groupeApres = groupeContenant(apres);
    bool const finitJusteAvant = groupeAvant && groupeAvant->upper() == *avant;
    bool const commenceJusteApres = groupeApres && groupeApres->lower() == *apres;
    bool const phraseDansUnGroupe = groupeAvant && groupeApres && MemesBornes(*groupeAvant, *groupeApres);

    std::vector<Intervalle> morceaux = decoupePhrase(phrase);
    if (morceaux.empty())
        return;
    bool const premier = estDansGroupe(morceaux.front());
    bool const dernier = estDansGroupe(morceaux.back());

    if (morceaux.size() == 1 && premier && dernier) {
        if (finitJusteAvant && commenceJusteApres) {
            Intervalle const joint(groupeAvant->lower(), groupeApres->upper());
            callbackDetruireGroupe(DepuisIcl(*groupeAvant));
            callbackDetruireGroupe(DepuisIcl(*groupeApres));
            callbackNouveauGroupe(joint);
            ensemble += VersIcl(joint);
            return;
        }
        // A sentence wholly in the group, inserted inside it.
        if (phraseDansUnGroupe)
            return;
    }

    if (phraseDansUnGroupe) {
        // The sentence was inserted inside a group: the group splits around it,
        // and its ends join the sentence's first and last pieces when they belong.
        IntervalleJetons const groupe = *groupeAvant;
        callbackDetruireGroupe(DepuisIcl(groupe));
        if (!premier)
            callbackNouveauGroupe({groupe.lower(), *avant});
        else
            morceaux.front().first = groupe.lower();
        if (!dernier)
            callbackNouveauGroupe({*apres, groupe.upper()});
        else
            morceaux.back().second = groupe.upper();
        ensemble -= IntervalleJetons(debut, fin);
    } else {
        if (premier && finitJusteAvant) {
            callbackDetruireGroupe(DepuisIcl(*groupeAvant));
            morceaux.front().first = groupeAvant->lower();
        }
        if (dernier && commenceJusteApres) {
            callbackDetruireGroupe(DepuisIcl(*groupeApres));
            morceaux.back().second = groupeApres->upper();
        }
    }

    std::vector<bool> appartient(morceaux.size());
    for (std::size_t i = 0; i < morceaux.size(); ++i)
        appartient[i] = estDansGroupe(morceaux[i]);
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        Intervalle morceau = morceaux[i];
        if (appartient[i]) {
            // Consecutive pieces that both belong touch: they are one group, and
            // announcing them apart would announce groups the set does not hold.
            while (i + 1 < morceaux.size() && appartient[i + 1])
                morceau.second = morceaux[++i].second;
            callbackNouveauGroupe(morceau);
            ensemble += VersIcl(morceau);
            continue;
        }
        auto trouve = ensemble.find(morceau.first);
        if (trouve == ensemble.end())
            continue;
        IntervalleJetons const groupe = *trouve;
        callbackDetruireGroupe(DepuisIcl(groupe));
        if (groupe.lower() < morceau.first)
            callbackNouveauGroupe({groupe.lower(), *JetonPrecedent(morceau.first)});
        if (morceau.second < groupe.upper())
            callbackNouveauGroupe({*JetonSuivant(morceau.second), groupe.upper()});
        ensemble -= VersIcl(morceau);
    }
}

void RegroupementIncremental::EffacePhrase(Phrase phrase)
{
    std::optional<int32_t> const nbJetons = phrase.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons < 1)
        return;
    EnsembleIntervallesJetons &ensemble = intervalles->ensemble;
    Jeton const debut(phrase, 0);
    Jeton const fin(phrase, *nbJetons - 1);
    IntervalleJetons const phraseEntiere(debut, fin);
    std::optional<Jeton> const avant = JetonPrecedent(debut);
    std::optional<Jeton> const apres = JetonSuivant(fin);
    auto groupeContenant = [&ensemble](std::optional<Jeton> const &jeton) -> std::optional<IntervalleJetons> {
        if (!jeton)
            return std::nullopt;
        auto trouve = ensemble.find(*jeton);
        if (trouve == ensemble.end())
            return std::nullopt;
        return *trouve;
    };
    std::optional<IntervalleJetons> const groupeAvant = groupeContenant(avant);
    std::optional<IntervalleJetons> const groupeApres = groupeContenant(apres);
    bool const finitJusteAvant = groupeAvant && groupeAvant->upper() == *avant;
    bool const commenceJusteApres = groupeApres && groupeApres->lower() == *apres;

    std::vector<IntervalleJetons> chevauchants;
    {
        auto [premierChevauchant, finChevauchants] = ensemble.equal_range(phraseEntiere);
        chevauchants.assign(premierChevauchant, finChevauchants);
    }

    auto joins = [&] {
        Intervalle const joint(groupeAvant->lower(), groupeApres->upper());
        callbackNouveauGroupe(joint);
        ensemble += VersIcl(joint);
    };

    if (chevauchants.empty()) {
        // The sentence separated two groups that become neighbours.
        if (finitJusteAvant && commenceJusteApres) {
            callbackDetruireGroupe(DepuisIcl(*groupeAvant));
            callbackDetruireGroupe(DepuisIcl(*groupeApres));
            callbackNouveauGroupe({groupeAvant->lower(), groupeApres->upper()});
            ensemble += IntervalleJetons(*avant, *apres);
        }
    } else if (chevauchants.size() == 1 && groupeAvant && groupeApres && chevauchants.front().lower() < *avant &&
               *apres < chevauchants.front().upper()) {
        // A group that merely loses a sentence strictly inside it keeps its bounds.
    } else {
        for (IntervalleJetons const &groupe : chevauchants)
            callbackDetruireGroupe(DepuisIcl(groupe));
        bool const avantEstPremier = groupeAvant && MemesBornes(*groupeAvant, chevauchants.front());
        bool const apresEstDernier = groupeApres && MemesBornes(*groupeApres, chevauchants.back());
        if (avantEstPremier) {
            if (apresEstDernier) {
                joins();
            } else if (commenceJusteApres) {
                callbackDetruireGroupe(DepuisIcl(*groupeApres));
                joins();
            } else {
                callbackNouveauGroupe({groupeAvant->lower(), *avant});
            }
        } else if (apresEstDernier) {
            if (finitJusteAvant) {
                callbackDetruireGroupe(DepuisIcl(*groupeAvant));
                joins();
            } else {
                callbackNouveauGroupe({*apres, groupeApres->upper()});
            }
        } else if (finitJusteAvant && commenceJusteApres) {
            callbackDetruireGroupe(DepuisIcl(*groupeAvant));
            callbackDetruireGroupe(DepuisIcl(*groupeApres));
            joins();
        }
    }

    // No group bound may refer to a token of the leaving sentence.
    auto [premierChevauchant, finChevauchants] = ensemble.equal_range(phraseEntiere);
    for (auto it = premierChevauchant; it != finChevauchants; ++it) {
        bool const borneDansPhrase = (debut <= it->lower() && it->lower() <= fin) ||
                                     (debut <= it->upper() && it->upper() <= fin);
        if (borneDansPhrase) {
            ensemble -= phraseEntiere;
            break;
        }
    }
}

void RegroupementIncremental::Vider()
{
    for (IntervalleJetons const &groupe : intervalles->ensemble)
        callbackDetruireGroupe(DepuisIcl(groupe));
    intervalles->ensemble.clear();
}
