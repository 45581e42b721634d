/*
 * Manages the lifetime, copying and plain accessors of a result set. The public handle owns two
 * raw pointers: the engine state, null while there is no result, and the delegate with the
 * interruption flags, present from construction on. Accessors that read the engine test it first
 * and fall back to 0, false or an empty list. Copying goes down from the handle to the engine,
 * then to its filter store and words, so both holders can filter and group apart. Stop requests go
 * into the delegate's atomics, while the stop that took effect is read from the engine.
 */
#include "libparlance/search/ResultatsRechercheAvancee.h"

#include <random>
#include <unordered_map>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

SourceMotRechercheAvancee::~SourceMotRechercheAvancee() = default;

// ---- Filter store ----

ResultatsRechercheAvanceePriveeCommun::~ResultatsRechercheAvanceePriveeCommun() = default;

ResultatsRechercheAvanceePriveeCommun *ResultatsRechercheAvanceePriveeCommun::Clone() const
{
    return new ResultatsRechercheAvanceePriveeCommun(*this);
}

ChaineLocalisable ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAucune()
{
    return {"aucune", "valeur possible de différents filtres dans la recherche avancée", "Ling"};
}

ChaineLocalisable ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAutre()
{
    return {"autre", "valeur possible de différents filtres dans la recherche avancée", "Ling"};
}

ChaineLocalisable ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteNonRectifiee()
{
    return {"non rectifiée", "valeur possible du filtre 'Rectifiée' dans la recherche avancée", "Ling"};
}

// ---- Interruption flags ----

_DelegueResultatRechercheAvancee::~_DelegueResultatRechercheAvancee() = default;

// True for either flag, so a poller that must tell a user request from a plain stop asks
// EstInterrompuParLUtilisateur first. Relaxed loads are enough here: each flag is read for itself
// and announces no other data.
bool _DelegueResultatRechercheAvancee::DoitInterrompre()
{
    return interrompreBrusquement.load(std::memory_order_relaxed) ||
           interrompuParUtilisateur.load(std::memory_order_relaxed);
}

bool _DelegueResultatRechercheAvancee::EstInterrompuParLUtilisateur()
{
    return interrompuParUtilisateur.load(std::memory_order_relaxed);
}

// ---- Engine: construction and copy ----

ResultatsRechercheAvanceePriveeGenerique::ResultatsRechercheAvanceePriveeGenerique(
    TableOptionsRecherche const *optionsRecherche, TableOptionsAffichage const *optionsAffichage)
    : optionsRecherche(optionsRecherche), optionsAffichage(optionsAffichage),
      commun(new ResultatsRechercheAvanceePriveeCommun)
{
}

// The filter store is owned through a raw pointer. The option tables, ctrl, rovavo and the
// delegate are borrowed and must stay alive while the engine uses them.
ResultatsRechercheAvanceePriveeGenerique::~ResultatsRechercheAvanceePriveeGenerique()
{
    delete commun;
}

ResultatsRechercheAvanceePriveeGenerique *ResultatsRechercheAvanceePriveeGenerique::Clone() const
{
    // The constructor has already made an empty filter store, which is freed before the cloned one
    // takes its place.
    auto *copie = new ResultatsRechercheAvanceePriveeGenerique(optionsRecherche, optionsAffichage);
    delete copie->commun;
    copie->commun = commun->Clone();

    // Each word is copied once and every line points at the copies: a grouping or
    // a filter change on one side never reaches the other side's words.
    std::unordered_map<MotRechercheAvancee const *, MotRAPtr> copies;
    // The first request for a word clones it and later ones return that same copy. A word present
    // in motsResultats, motsValides and tousLesMots thus stays one object in the copy, and a mask
    // set through one list shows in the others. Null stays null.
    auto copieDe = [&copies](MotRAPtr const &mot) -> MotRAPtr {
        if (!mot)
            return mot;
        auto [it, nouveau] = copies.try_emplace(mot.get());
        if (nouveau)
            it->second = mot->Clone();
        return it->second;
    };
    // A group holds its representative twice, as the line's first and at the head of its list;
    // both go through copieDe and end at the same copy.
    auto copieLignes = [&copieDe](ListeLignes const &source, ListeLignes &cible) {
        cible.Vide();
        for (auto const &ligne : source) {
            Ligne nouvelle;
            nouvelle.first = copieDe(ligne.first);
            for (auto const &mot : ligne.second)
                nouvelle.second.Ajoute(copieDe(mot));
            cible.Ajoute(std::move(nouvelle));
        }
    };
    for (auto const &mot : motsResultats)
        copie->motsResultats.Ajoute(copieDe(mot));
    copieLignes(motsValides, copie->motsValides);
    copieLignes(tousLesMots, copie->tousLesMots);

    // Fields are copied one by one, so a new field has to be added here or the copy keeps its
    // default. The cached masks in masquesCalcules_ stay behind as well: their entries point at
    // the source's words.
    copie->triLocale = triLocale;
    copie->trisDisponibles = trisDisponibles;
    copie->bitsValiditay = bitsValiditay;
    copie->nbMaxMots = nbMaxMots;
    copie->nbMotsParPage = nbMotsParPage;
    copie->nbPagesMax = nbPagesMax;
    copie->nbTotalResultat = nbTotalResultat;
    copie->nbTotalAffiche = nbTotalAffiche;
    copie->estVide = estVide;
    copie->interrompuParUtilisateur = interrompuParUtilisateur;
    copie->interrompuBrusquement = interrompuBrusquement;
    copie->tempsExecutionTotal = tempsExecutionTotal;
    copie->tempsExecutionCalculMots = tempsExecutionCalculMots;
    copie->tempsExecutionCalculMotsDicos = tempsExecutionCalculMotsDicos;
    copie->tempsExecutionCalculResultats = tempsExecutionCalculResultats;
    // trisDynamiques and texteContenu stay empty: they belong to the run.
    copie->triAppliquay = triAppliquay;
    copie->ordreTri = ordreTri;
    copie->masquerApercu = masquerApercu;
    copie->noCritereEntete = noCritereEntete;
    copie->noCritereUnique = noCritereUnique;
    copie->pageCourante = pageCourante;
    copie->pertinenceMax = pertinenceMax;
    copie->pertinenceMin = pertinenceMin;
    copie->nbLettresMax = nbLettresMax;
    copie->nbLettresMin = nbLettresMin;
    copie->verifMotsASupprimer = verifMotsASupprimer;
    // The query is shared, not cloned: both engines see the same object.
    copie->requete = requete;
    copie->rovavo = rovavo;
    copie->typeRecherche = typeRecherche;
    copie->langue = langue;
    copie->terminaisonsRimes = terminaisonsRimes;
    copie->valeursFiltresDefaut = valeursFiltresDefaut;
    copie->aNomsPropresMasquables = aNomsPropresMasquables;
    copie->anagrammeAvecAccents = anagrammeAvecAccents;
    copie->lettresAnagramme = lettresAnagramme;
    copie->motsASurligner = motsASurligner;
    copie->motRecherchay = motRecherchay;
    copie->motRecherchayTrouvay = motRecherchayTrouvay;
    copie->rechercheMotExact = rechercheMotExact;
    copie->aMotsSansNonAlpha = aMotsSansNonAlpha;
    copie->aMotsAvecNonAlpha = aMotsAvecNonAlpha;
    copie->aFormesCanoniques = aFormesCanoniques;
    copie->aFormesFlechies = aFormesFlechies;
    copie->operateurRacine = operateurRacine;
    copie->ctrl = ctrl;
    copie->delegueInterruption = delegueInterruption;
    copie->tailleTexte = tailleTexte;
    copie->tirage_ = tirage_;
    return copie;
}

// The ctrl pointer starts null and is dereferenced unchecked, so it has to be set before this is
// called.
ContextePerso &ResultatsRechercheAvanceePriveeGenerique::DonneContextePerso() const
{
    return ctrl->DonneContextePerso();
}

// ---- Public handle ----

ResultatsRechercheAvancee::ResultatsRechercheAvancee(ContextePerso &contexte)
    : contextePerso(&contexte), delegue(new _DelegueResultatRechercheAvancee)
{
}

// The copy gets a fresh delegate with both flags down, so a stop asked of one handle does not
// raise the other's flags.
ResultatsRechercheAvancee::ResultatsRechercheAvancee(ResultatsRechercheAvancee const &autre)
    : contextePerso(autre.contextePerso), privee(autre.privee ? autre.privee->Clone() : nullptr),
      delegue(new _DelegueResultatRechercheAvancee), tirage_(autre.tirage_)
{
}

ResultatsRechercheAvancee &ResultatsRechercheAvancee::operator=(ResultatsRechercheAvancee const &autre)
{
    if (this != &autre) {
        // The clone is made before the old state is freed, so a copy that throws leaves the target
        // as it was. The target keeps its own delegate and flags.
        auto *nouvelle = autre.privee ? autre.privee->Clone() : nullptr;
        delete privee;
        privee = nouvelle;
    }
    return *this;
}

// A new delegate goes to autre rather than null, because the methods that use delegue dereference
// it unchecked. That allocation may throw, so unlike the move assignment this constructor cannot
// promise noexcept.
ResultatsRechercheAvancee::ResultatsRechercheAvancee(ResultatsRechercheAvancee &&autre)
    : contextePerso(autre.contextePerso), privee(std::exchange(autre.privee, nullptr)),
      enExecutionDeRequete(autre.enExecutionDeRequete),
      delegue(std::exchange(autre.delegue, new _DelegueResultatRechercheAvancee)),
      affichageCompact(autre.affichageCompact), tirage_(std::move(autre.tirage_))
{
}

// Swapping allocates nothing and leaves both handles with a delegate. The target's former words
// pass to autre and live until it is destroyed or given another state.
ResultatsRechercheAvancee &ResultatsRechercheAvancee::operator=(ResultatsRechercheAvancee &&autre) noexcept
{
    if (this != &autre) {
        std::swap(contextePerso, autre.contextePerso);
        std::swap(privee, autre.privee);
        std::swap(enExecutionDeRequete, autre.enExecutionDeRequete);
        std::swap(delegue, autre.delegue);
        std::swap(affichageCompact, autre.affichageCompact);
        std::swap(tirage_, autre.tirage_);
    }
    return *this;
}

ResultatsRechercheAvancee::~ResultatsRechercheAvancee()
{
    delete privee;
    delete delegue;
}

bool ResultatsRechercheAvancee::RechercheValideAvecLangue(eLangue langue) const
{
    if (privee == nullptr || !privee->requete)
        return false;
    return privee->requete->EstActifPourLangue(*contextePerso, langue);
}

// Reads the plain stop flag alone: a user request does not show here, though the delegate's
// DoitInterrompre reports it.
bool ResultatsRechercheAvancee::DoitInterrompreBrusquement() const
{
    return delegue->interrompreBrusquement.load(std::memory_order_relaxed);
}

// Leaves a request and returns at once. The engine's own flag, which EstInterrompuBrusquement
// reads, is not touched here, so the two can differ until a run notices the request.
void ResultatsRechercheAvancee::InterrompreBrusquement()
{
    delegue->interrompreBrusquement.store(true, std::memory_order_relaxed);
}

// Also noted in the engine, so EstInterrompuParUtilisateur answers true at once, even when no run
// is left to poll the flag. Without an engine the delegate alone remembers it.
void ResultatsRechercheAvancee::InterrompreBrusquementParLUtilisateur()
{
    delegue->interrompuParUtilisateur.store(true, std::memory_order_relaxed);
    if (privee != nullptr)
        privee->interrompuParUtilisateur = true;
}

bool ResultatsRechercheAvancee::EstInterrompuParUtilisateur() const
{
    return privee != nullptr && privee->interrompuParUtilisateur;
}

bool ResultatsRechercheAvancee::EstInterrompuBrusquement() const
{
    return privee != nullptr && privee->interrompuBrusquement;
}

int64_t ResultatsRechercheAvancee::NbTotalResultat() const
{
    return privee == nullptr ? 0 : static_cast<int64_t>(privee->nbTotalResultat);
}

int64_t ResultatsRechercheAvancee::NbTotalAffiche() const
{
    return privee == nullptr ? 0 : static_cast<int64_t>(privee->nbTotalAffiche);
}

// Without an engine the time is dropped, so it has to be set once a result exists; the same holds
// for the three setters below.
void ResultatsRechercheAvancee::MetsTempsExecutionTotal(double t)
{
    if (privee != nullptr)
        privee->tempsExecutionTotal = t;
}

void ResultatsRechercheAvancee::MetsTempsExecutionCalculMots(double t)
{
    if (privee != nullptr)
        privee->tempsExecutionCalculMots = t;
}

void ResultatsRechercheAvancee::MetsTempsExecutionCalculResultats(double t)
{
    if (privee != nullptr)
        privee->tempsExecutionCalculResultats = t;
}

void ResultatsRechercheAvancee::MetsTempsExecutionCalculMotsDicos(
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> const &temps)
{
    if (privee == nullptr)
        return;
    // Emptied first so that the new list replaces the former one; otherwise a second call would
    // add to the entries of the first.
    privee->tempsExecutionCalculMotsDicos.Vide();
    for (auto const &t : temps)
        privee->tempsExecutionCalculMotsDicos.Ajoute(t);
}

double ResultatsRechercheAvancee::TempsExecutionTotal() const
{
    return privee == nullptr ? 0 : privee->tempsExecutionTotal;
}

double ResultatsRechercheAvancee::TempsExecutionCalculMots() const
{
    return privee == nullptr ? 0 : privee->tempsExecutionCalculMots;
}

double ResultatsRechercheAvancee::TempsExecutionCalculResultats() const
{
    return privee == nullptr ? 0 : privee->tempsExecutionCalculResultats;
}

nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> ResultatsRechercheAvancee::TempsExecutionCalculMotsDicos() const
{
    return privee == nullptr ? nbk::ListeT<nbk::Paire<nbk::ChaineN, double>>()
                             : privee->tempsExecutionCalculMotsDicos;
}

UniChaine ResultatsRechercheAvancee::IdentifiantOuvrage()
{
    return UniChaine(u"recherche_avancee");
}

void ResultatsRechercheAvancee::AjouteFiltreDynamique(UniChaine const &critere, UniChaine const &valeur)
{
    if (privee == nullptr)
        return;
    // Zero and negative numbers are refused before the cast, which would turn -1 into 4294967295
    // and pass it on as a criterion number.
    int const n = critere.DonneEntier();
    if (n <= 0)
        return;
    privee->AjouteFiltreDynamique(static_cast<unsigned int>(n), T(valeur));
}

void ResultatsRechercheAvancee::EnleveFiltreDynamique(UniChaine const &critere)
{
    if (privee == nullptr)
        return;
    int const n = critere.DonneEntier();
    if (n <= 0)
        return;
    privee->EnleveFiltreDynamique(static_cast<unsigned int>(n));
}

ChaineLocalisable ResultatsRechercheAvancee::ChaineTraduiteTri(UniChaine const &tri)
{
    // The leading :: reaches the free function; without it the name would find this member, which
    // would call itself without end.
    return ::ChaineTraduiteTri(tri);
}
