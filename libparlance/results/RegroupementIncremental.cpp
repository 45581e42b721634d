#include "libparlance/results/RegroupementIncremental.h"

#include <optional>

#include "libparlance/types/Phrase.h"
#include "libparlance/results/IntervallesJetonsTexte.h"

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::EnsembleIntervallesJetons;
using correcteur::incremental::IntervalleJetons;

class RegroupementIncremental::Intervalles {
public:
    EnsembleIntervallesJetons ensemble;
};

namespace {

using Jeton = RegroupementIncremental::Jeton;
using Intervalle = RegroupementIncremental::Intervalle;

// The token before the first token of a sentence: the last token of the shown
// sentence before it; none at the start of the text or after a sentence without
// tokens (the iterators do not step back from the first sentence of the table,
// and stop on it even when it is hidden).
std::optional<Jeton> JetonPrecedent(Jeton const &jeton)
{
    if (jeton.DonneNoJeton() > 0)
        return Jeton(jeton.DonneIterateurPhrases(), jeton.DonneNoJeton() - 1);
    auto const &phrase = jeton.DonneIterateurPhrases();
    ConteneurTexte const *texte = phrase.DonneConteneurTexte();
    if (phrase.DonnePosition() == texte->DonneTablePhrases().begin())
        return std::nullopt;
    RegroupementIncremental::Phrase precedente = phrase;
    --precedente;
    if (!texte->EstPhraseVisible(*precedente.DonnePhrase()))
        return std::nullopt;
    std::optional<int32_t> const nbJetons = precedente.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons < 1)
        return std::nullopt;
    return Jeton(precedente, *nbJetons - 1);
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

std::optional<IntervalleJetons> GroupeContenant(EnsembleIntervallesJetons const &ensemble,
                                                std::optional<Jeton> const &jeton)
{
    if (!jeton)
        return std::nullopt;
    auto trouve = ensemble.find(*jeton);
    if (trouve == ensemble.end())
        return std::nullopt;
    return *trouve;
}

// A sentence's bounds and its surroundings in the groups, taken before a change:
// the tokens just before and just after it, the groups holding them, and whether
// these groups end (start) right at the sentence.
struct Voisinage {
    Jeton debut;
    Jeton fin;
    std::optional<Jeton> avant;
    std::optional<Jeton> apres;
    std::optional<IntervalleJetons> groupeAvant;
    std::optional<IntervalleJetons> groupeApres;
    bool finitJusteAvant = false;
    bool commenceJusteApres = false;
};

// None for a sentence without tokens: it changes nothing.
std::optional<Voisinage> DonneVoisinage(EnsembleIntervallesJetons const &ensemble,
                                        RegroupementIncremental::Phrase const &phrase)
{
    std::optional<int32_t> const nbJetons = phrase.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons < 1)
        return std::nullopt;
    Voisinage v;
    v.debut = Jeton(phrase, 0);
    v.fin = Jeton(phrase, *nbJetons - 1);
    v.avant = JetonPrecedent(v.debut);
    v.apres = JetonSuivant(v.fin);
    v.groupeAvant = GroupeContenant(ensemble, v.avant);
    v.groupeApres = GroupeContenant(ensemble, v.apres);
    v.finitJusteAvant = v.groupeAvant && v.groupeAvant->upper() == *v.avant;
    v.commenceJusteApres = v.groupeApres && v.groupeApres->lower() == *v.apres;
    return v;
}

bool DetacheDesGroupes(EnsembleIntervallesJetons &ensemble, Voisinage const &voisinage,
                       RegroupementIncremental::RappelGroupe const &callbackNouveauGroupe,
                       RegroupementIncremental::RappelGroupe const &callbackDetruireGroupe)
{
    // A sentence entering the text is normally outside every group, or lies
    // inside one group that spans it. A sentence that sat in the text without
    // being grouped (it waited while the owner held sentences back) may instead
    // hold the bound of a group that changed around it. Its tokens then first
    // leave those groups, so that it comes in as a new sentence.
    bool const dansUnGroupe =
        voisinage.groupeAvant && voisinage.groupeApres && MemesBornes(*voisinage.groupeAvant, *voisinage.groupeApres);
    IntervalleJetons const phraseEntiere(voisinage.debut, voisinage.fin);
    auto [premierChevauchant, finChevauchants] = ensemble.equal_range(phraseEntiere);
    if (dansUnGroupe || premierChevauchant == finChevauchants)
        return false;
    std::vector<IntervalleJetons> const chevauchants(premierChevauchant, finChevauchants);
    for (IntervalleJetons const &groupe : chevauchants)
        callbackDetruireGroupe(DepuisIcl(groupe));
    ensemble -= phraseEntiere;
    // What is left of the first and the last group keeps their outer bounds.
    if (chevauchants.front().lower() < voisinage.debut) {
        auto reste = ensemble.find(chevauchants.front().lower());
        if (reste != ensemble.end())
            callbackNouveauGroupe(DepuisIcl(*reste));
    }
    if (voisinage.fin < chevauchants.back().upper()) {
        auto reste = ensemble.find(chevauchants.back().upper());
        if (reste != ensemble.end())
            callbackNouveauGroupe(DepuisIcl(*reste));
    }
    return true;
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
    EnsembleIntervallesJetons &ensemble = intervalles->ensemble;
    std::optional<Voisinage> voisinage = DonneVoisinage(ensemble, phrase);
    if (!voisinage)
        return;
    if (DetacheDesGroupes(ensemble, *voisinage, callbackNouveauGroupe, callbackDetruireGroupe))
        voisinage = DonneVoisinage(ensemble, phrase);
    auto const &[debut, fin, avant, apres, groupeAvant, groupeApres, finitJusteAvant, commenceJusteApres] = *voisinage;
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
        std::optional<Jeton> const avantMorceau = JetonPrecedent(morceau.first);
        std::optional<Jeton> const apresMorceau = JetonSuivant(morceau.second);
        if (avantMorceau && groupe.lower() < morceau.first)
            callbackNouveauGroupe({groupe.lower(), *avantMorceau});
        if (apresMorceau && morceau.second < groupe.upper())
            callbackNouveauGroupe({*apresMorceau, groupe.upper()});
        ensemble -= VersIcl(morceau);
    }
}

void RegroupementIncremental::EffacePhrase(Phrase phrase)
{
    EnsembleIntervallesJetons &ensemble = intervalles->ensemble;
    std::optional<Voisinage> const voisinage = DonneVoisinage(ensemble, phrase);
    if (!voisinage)
        return;
    auto const &[debut, fin, avant, apres, groupeAvant, groupeApres, finitJusteAvant, commenceJusteApres] = *voisinage;
    IntervalleJetons const phraseEntiere(debut, fin);

    std::vector<IntervalleJetons> chevauchants;
    {
        auto [premierChevauchant, finChevauchants] = ensemble.equal_range(phraseEntiere);
        chevauchants.assign(premierChevauchant, finChevauchants);
    }

    // Structured bindings go in through init-captures: clang 14 cannot capture them.
    auto joins = [&, &groupeAvant = groupeAvant, &groupeApres = groupeApres] {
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
        bool const borneDansPhrase =
            (debut <= it->lower() && it->lower() <= fin) || (debut <= it->upper() && it->upper() <= fin);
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
