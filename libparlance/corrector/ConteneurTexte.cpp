#include "libparlance/results/ConteneurTexte.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <QLoggingCategory>

#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/DonneesTexte.h"
#include "libparlance/corrector/FoncteursRegroupement.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/corrector/VigimelIncremental.h"
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"
#include "libparlance/results/RegroupementDetectionsMultiples.h"
#include "libparlance/results/RegroupementIncremental.h"
#include "libparlance/results/RegroupementsPrismeLangues.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"
#include "libparlance/results/AccumulateurStatistiquesTexte.h"

Q_LOGGING_CATEGORY(lcConteneurTexte, "quorvel.parlance.texteincremental", QtWarningMsg)

namespace correcteur::incremental {

namespace {

using Livraison = DonneesTexte::Attente::Livraison;

// The lock held: links the node into the waiting table. The workers end their
// sentences nearly in text order, each a little after those already waiting:
// its place is looked for from the end, a few steps at most, so that the lock
// is not held for a descent of the whole table, reading sentences that other
// workers are writing. Past those steps the table is searched as usual. A
// sentence analysed again before it was taken keeps its entry with the later
// result (as insert_or_assign does); the node that comes back holds the
// earlier one, to be freed once the lock is let go.
TablePhrases::node_type Lie(TablePhrases &table, TablePhrases::node_type noeud)
{
    constexpr int kPasDepuisLaFin = 16;
    Phrase const *const phrase = noeud.key();
    ComparePhrases const avant;
    auto place = table.end();
    int pas = 0;
    for (; place != table.begin() && pas < kPasDepuisLaFin; ++pas) {
        auto const precedente = std::prev(place);
        if (!avant(phrase, precedente->first))
            break;
        place = precedente;
    }
    TablePhrases::iterator deja = table.end();
    if (place == table.begin() || pas < kPasDepuisLaFin) {
        // Here the sentence is not before the entry ahead of place: it is that
        // entry's sentence unless it comes after it. The insertion at place
        // asks that itself (once, where a test of ours would ask it again),
        // and leaves the node with us at the sentence's own entry.
        auto const ici = table.insert(place, std::move(noeud));
        if (!noeud.empty())
            deja = ici;
    } else {
        auto r = table.insert(std::move(noeud));
        if (!r.inserted) {
            deja = r.position;
            noeud = std::move(r.node);
        }
    }
    if (deja != table.end()) {
        std::swap(deja->second, noeud.mapped());
        return noeud;
    }
    return {};
}

// Text order of two sentences by the ranks given, as the table orders them by
// their ranks of origin.
bool Avant(uint32_t rangA, Phrase const *a, uint32_t rangB, Phrase const *b)
{
    if (rangA != rangB)
        return rangA < rangB;
    return a != b && a->DonneUUID() < b->DonneUUID();
}

void LieSuite(DonneesTexte::Attente &attente);

// The lock held: a sentence handed over, rang its rank of origin, joins those
// waiting. While the table is empty it joins the run beside it, nearly
// always at its end; a sentence already there keeps its entry with the later
// result. The node that comes back holds the result replaced, if any, to be
// freed once the lock is let go.
TablePhrases::node_type Depose(DonneesTexte::Attente &attente, uint32_t rang, TablePhrases::node_type noeud)
{
    if (!attente.phrasesAnalysees.empty())
        return Lie(attente.phrasesAnalysees, std::move(noeud));
    using EnSuite = DonneesTexte::Attente::EnSuite;
    std::vector<EnSuite> &suite = attente.suite;
    // Room is made before the node moves in: where the run cannot grow, the
    // node goes into the table instead, which needs no allocation, so that a
    // failed allocation loses no result.
    if (suite.size() == suite.capacity()) {
        try {
            suite.reserve(std::max<std::size_t>(16, 2 * suite.capacity()));
        } catch (std::bad_alloc const &) {
            LieSuite(attente);
            return Lie(attente.phrasesAnalysees, std::move(noeud));
        }
    }
    Phrase const *const phrase = noeud.key();
    if (suite.empty() || Avant(attente.rangDernier, attente.phraseDerniere, rang, phrase)) {
        suite.push_back({rang, phrase, std::move(noeud)});
        attente.rangDernier = rang;
        attente.phraseDerniere = phrase;
        return {};
    }
    // Its place, the first entry not before it: a few steps from the end,
    // where the other workers' sentences of the moment are; past those, by
    // halves.
    constexpr int kPasDepuisLaFin = 16;
    auto place = suite.end();
    int pas = 0;
    for (; place != suite.begin() && pas < kPasDepuisLaFin; ++pas) {
        auto const precedente = std::prev(place);
        if (Avant(precedente->rang, precedente->phrase, rang, phrase))
            break;
        place = precedente;
    }
    if (pas == kPasDepuisLaFin)
        place = std::lower_bound(suite.begin(), place, rang, [phrase](EnSuite const &e, uint32_t r) {
            return Avant(e.rang, e.phrase, r, phrase);
        });
    if (place != suite.end() && place->phrase == phrase) {
        std::swap(place->noeud.mapped(), noeud.mapped());
        return noeud;
    }
    suite.insert(place, {rang, phrase, std::move(noeud)});
    return {};
}

// The lock held: the waiting run goes into the table, which is empty while
// the run is not, before anything reads or changes the table, or the ranks
// the run was ordered by change.
void LieSuite(DonneesTexte::Attente &attente)
{
    std::vector<DonneesTexte::Attente::EnSuite> &suite = attente.suite;
    if (suite.empty())
        return;
    assert(attente.phrasesAnalysees.empty());
    TablePhrases &table = attente.phrasesAnalysees;
    for (auto &e : suite)
        table.insert(table.end(), std::move(e.noeud));
    suite.clear();
}

// The lock held: links in the nodes left by hand-overs that found it taken,
// in the order they were left. Their records come back (with the results
// they replaced), to be freed once the lock is let go.
Livraison *LieLivraisons(DonneesTexte::Attente &attente)
{
    // Read before it is emptied: a line only read stays with every thread
    // that reads it, where emptying it even when empty would take it from
    // them at every hold.
    if (attente.livraisons.load(std::memory_order_relaxed) == nullptr)
        return nullptr;
    Livraison *recues = attente.livraisons.exchange(nullptr, std::memory_order_acquire);
    if (recues == nullptr)
        return nullptr;
    // Left last first.
    Livraison *dansLOrdre = nullptr;
    while (recues != nullptr) {
        Livraison *const suivante = recues->suivante;
        recues->suivante = dansLOrdre;
        dansLOrdre = recues;
        recues = suivante;
    }
    for (Livraison *l = dansLOrdre; l != nullptr; l = l->suivante)
        l->noeud = Depose(attente, l->rang, std::move(l->noeud));
    return dansLOrdre;
}

void LibereLivraisons(Livraison *l)
{
    while (l != nullptr) {
        Livraison *const suivante = l->suivante;
        delete l;
        l = suivante;
    }
}

// Nodes left while the lock was held and no hand-over came since to link
// them: taken in by the calling thread when the lock is free. Called by a
// holder once it has let go and by a hand-over once its node is out: the
// fence makes at least one of the two see the other's write (the node, or the
// lock let go), so that no node is left behind once both are through.
void RelaieLivraisons(DonneesTexte::Attente &attente)
{
    for (;;) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (attente.livraisons.load(std::memory_order_acquire) == nullptr || !attente.mutex.try_lock())
            return;
        attente.detenteur.store(std::this_thread::get_id());
        Livraison *const liees = LieLivraisons(attente);
        attente.detenteur.store(std::thread::id());
        attente.mutex.unlock();
        LibereLivraisons(liees);
    }
}

// The hand-over lock, refused to a thread that already holds it: a callback run
// under the lock that calls back into the container would otherwise hang on
// the non-recursive mutex. Debug builds stop at the faulty call; others log it
// and the operation does nothing. Taken, it first links in the nodes that
// hand-overs left meanwhile.
class VerrouAttente {
public:
    VerrouAttente(DonneesTexte::Attente &attente, char const *operation) : attente(attente)
    {
        if (attente.detenteur.load() == std::this_thread::get_id()) {
            Refuse(operation);
            return;
        }
        attente.mutex.lock();
        attente.detenteur.store(std::this_thread::get_id());
        pris = true;
        liees = LieLivraisons(attente);
    }
    // Taken only when free.
    VerrouAttente(DonneesTexte::Attente &attente, std::try_to_lock_t) : attente(attente)
    {
        if (!attente.mutex.try_lock())
            return;
        attente.detenteur.store(std::this_thread::get_id());
        pris = true;
        liees = LieLivraisons(attente);
    }
    ~VerrouAttente()
    {
        if (pris) {
            attente.detenteur.store(std::thread::id());
            attente.mutex.unlock();
            LibereLivraisons(liees);
            RelaieLivraisons(attente);
        }
    }
    VerrouAttente(VerrouAttente const &) = delete;
    VerrouAttente &operator=(VerrouAttente const &) = delete;

    bool Pris() const { return pris; }

    static void Refuse(char const *operation)
    {
        qCWarning(lcConteneurTexte) << operation
                                    << "refused: called back into the text container while it hands "
                                       "sentences over";
        assert(!"re-entry into the text container from one of its callbacks");
    }

private:
    DonneesTexte::Attente &attente;
    bool pris = false;
    Livraison *liees = nullptr;
};

// The container's number for the calling thread, from 1, given on the
// thread's first hand-over.
uint32_t NumeroFilCourant()
{
    static std::atomic<uint32_t> prochain{1};
    thread_local uint32_t const numero = prochain.fetch_add(1, std::memory_order_relaxed);
    return numero;
}

// The results of a text being emptied, with their tables' entries, by the
// thread that made them. Freed from one thread, each takes the lock of its
// maker's malloc arena in turn; split at random among threads, the threads
// contend for those locks. Each maker's are therefore freed on a thread of
// their own, the makers of a long document in parallel.
class ResultatsParAuteur {
public:
    void Prends(TablePhrases &table)
    {
        while (!table.empty())
            Range(table.extract(table.begin()));
    }

    // The sentences waiting beside the table, in the same way.
    void Prends(std::vector<DonneesTexte::Attente::EnSuite> &suite)
    {
        for (auto &e : suite)
            Range(std::move(e.noeud));
        std::vector<DonneesTexte::Attente::EnSuite>().swap(suite);
    }

    void Libere()
    {
        // Below this many results a thread frees them before others start.
        constexpr std::size_t kResultatsParFil = 1024;
        std::size_t const nbFils = std::min({groupes.size(), total / kResultatsParFil,
                                             std::size_t(CtrlFilsAnalyse::kCapaciteFils)});
        if (nbFils >= 2)
            CtrlFilsAnalyse::PartageTravail(groupes.size(), nbFils,
                                            [&](std::size_t i, std::size_t) { LibereEntrees(groupes[i].entrees); });
        for (Groupe &g : groupes)
            LibereEntrees(g.entrees);
        groupes.clear();
        total = 0;
    }

private:
    // Frees the entries in order, asking ahead for what the next ones will
    // read: a table's nodes and results lie apart in memory, out of the
    // cache by the time a document is closed, and freeing each waits on its
    // node, then on its result, otherwise.
    static void LibereEntrees(std::vector<TablePhrases::node_type> &entrees)
    {
        constexpr std::size_t kAvanceNoeud = 16;
        constexpr std::size_t kAvanceResultat = 8;
        constexpr std::size_t kAvanceContenu = 4;
        constexpr std::size_t kAvanceSegment = 2;
        std::size_t const nb = entrees.size();
        // The result of the entry at j, still owned by the walk (none past
        // the end or for an empty entry).
        auto const resultat = [&entrees, nb](std::size_t j) -> ResAnalyse const * {
            return j < nb && !entrees[j].empty() ? entrees[j].mapped().analyse.get() : nullptr;
        };
        for (std::size_t i = 0; i < nb; ++i) {
            if (i + kAvanceNoeud < nb && !entrees[i + kAvanceNoeud].empty())
                __builtin_prefetch(&entrees[i + kAvanceNoeud].mapped());
            if (ResAnalyse const *r = resultat(i + kAvanceResultat)) {
                auto const *octets = reinterpret_cast<char const *>(r);
                __builtin_prefetch(octets);
                __builtin_prefetch(octets + 64);
            }
            // Then, closer, what the results' destruction reads through their
            // records, one hop a stage, by the time each hop's line is in.
            if (ResAnalyse const *r = resultat(i + kAvanceContenu))
                r->PrechargeLiberation(0);
            if (ResAnalyse const *r = resultat(i + kAvanceSegment))
                r->PrechargeLiberation(1);
            entrees[i] = TablePhrases::node_type();
        }
        std::vector<TablePhrases::node_type>().swap(entrees);
    }

    // Files an entry under its maker; the entries come mostly in runs of one
    // maker, so the last group is tried first.
    void Range(TablePhrases::node_type entree)
    {
        uint32_t const auteur = entree.mapped().auteur;
        if (groupes.empty() || groupes[dernier].auteur != auteur) {
            auto const it =
                std::find_if(groupes.begin(), groupes.end(), [&](Groupe const &g) { return g.auteur == auteur; });
            dernier = std::size_t(it - groupes.begin());
            if (it == groupes.end())
                groupes.push_back({auteur, {}});
        }
        groupes[dernier].entrees.push_back(std::move(entree));
        ++total;
    }

    struct Groupe {
        uint32_t auteur;
        std::vector<TablePhrases::node_type> entrees;
    };
    std::vector<Groupe> groupes;
    std::size_t dernier = 0;
    std::size_t total = 0;
};

// Runs principal on the calling thread and each of aussi once, beside it on
// up to nbFils - 1 kept helpers. What no helper took (one refused, busy or
// late) runs on the caller after principal; all has run when it returns.
void AvecAPart(std::size_t nbFils, std::vector<std::function<void()>> const &aussi,
               std::function<void()> const &principal)
{
    std::atomic<std::size_t> suivant{0};
    auto const suivants = [&] {
        for (std::size_t i = suivant.fetch_add(1, std::memory_order_relaxed); i < aussi.size();
             i = suivant.fetch_add(1, std::memory_order_relaxed))
            aussi[i]();
    };
    std::size_t const nb = std::min(nbFils, aussi.size() + 1);
    if (nb >= 2 && GroupeAidesPartage::Commun().Partage(nb, [&](std::size_t fil) {
            if (fil == 0)
                principal();
            suivants();
        }))
        return;
    principal();
    suivants();
}

template <typename T> void Remplace(T *&membre, T *nouveau)
{
    T *ancien = membre;
    membre = nouveau;
    delete ancien;
}

RegroupementIncremental *NouveauRegroupement(PredicatIntervalleJetons predicat, DecoupeurPhrase decoupeur)
{
    return new RegroupementIncremental(std::move(predicat), std::move(decoupeur));
}

} // namespace

ConteneurTexte::ConteneurTexte() : donnees(new DonneesTexte) {}

ConteneurTexte::ConteneurTexte(ContextePerso const &contexte, OptionsCalculsIncrementaux options) : options(options)
{
    regroupementDialogues = NouveauRegroupement(DonneFoncteurContientDialogue(), DonneFoncteurDecoupeSelonDialogue());
    regroupementLangue3 =
        NouveauRegroupement(DonneFoncteurEstLangue(static_cast<eLangue>(3)), DonneFoncteurDecoupeSelonLangue());
    accumulateurLisibilite = new AccumulateurStatistiquesTexte(contexte, options);
    donnees = new DonneesTexte;
    algorithmeRepetitions = new AlgorithmeRepetitionIncremental(this);
    lourdeursParRepetition = new LourdeursParRepetition(this);
    algorithmeRepetitionPhrases = new AlgorithmeRepetitionPhraseIncremental(this);
}

ConteneurTexte::~ConteneurTexte()
{
    delete donnees;
    delete accumulateurLisibilite;
    delete accumulateurMotsPourPrismeMots;
    delete regroupementsPrismeLangues;
    delete regroupementDetectionsMultiples;
    delete regroupementReformulationsVides;
    delete regroupementReformulationsEchouees;
    delete regroupementReformulees;
    delete regroupementLangue3;
    delete regroupementLangueSecondaireParZone;
    delete regroupementLangueSecondaire;
    delete regroupementDialogues;
    delete rechercheLinguistique;
    delete lourdeursParRepetition;
    delete incoherences;
    delete vigimelIncremental;
    delete algorithmeRepetitionPhrases;
    delete algorithmeRepetitions;
}

// ---- Configuration ----

void ConteneurTexte::MetsLangueSecondaire(eLangue langue)
{
    Remplace(regroupementLangueSecondaire,
             NouveauRegroupement(DonneFoncteurEstLangue(langue), DonneFoncteurDecoupeSelonLangue()));
}

void ConteneurTexte::MetsLangueSecondaireParZone(std::unordered_map<int, eLangue> const &langues)
{
    Remplace(regroupementLangueSecondaireParZone,
             NouveauRegroupement(DonneFoncteurEstLangueParZone(langues), DonneFoncteurDecoupeSelonLangue()));
}

void ConteneurTexte::RattrapeLangueSecondaire()
{
    RegroupementIncremental *const regroupement =
        regroupementLangueSecondaire != nullptr ? regroupementLangueSecondaire : regroupementLangueSecondaireParZone;
    if (regroupement == nullptr || donnees->uuidsInseres.empty())
        return;
    for (IterateurPhrases it = DebutTexte(); it != FinTexte(); ++it)
        if (donnees->uuidsInseres.contains(it.DonnePhrase()->DonneUUID()))
            regroupement->NouvellePhrase(it);
}

void ConteneurTexte::CreeRegroupementPhrasesReformulay(PredicatReformulation predicat)
{
    Remplace(regroupementReformulees,
             NouveauRegroupement(std::move(predicat), DonneFoncteurDecoupeSelonReformulation()));
}

void ConteneurTexte::CreeRegroupementPhrasesReformulayEchouay(PredicatReformulation predicat)
{
    Remplace(regroupementReformulationsEchouees,
             NouveauRegroupement(std::move(predicat), DonneFoncteurDecoupeSelonReformulation()));
}

void ConteneurTexte::CreeRegroupementPhrasesReformulayVide(PredicatReformulation predicat)
{
    Remplace(regroupementReformulationsVides,
             NouveauRegroupement(std::move(predicat), DonneFoncteurDecoupeSelonReformulation()));
}

void ConteneurTexte::PrendsCallbackStatistiquesTotaux(
    std::function<void(correcteur::analyse::StatistiquesTotaux &&)> callback)
{
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->PrendsCallbackStatistiquesTotaux(callback);
}

void ConteneurTexte::PrendsCallbackStatistiquesLisibilite(std::function<void(std::vector<double> &&)> callback)
{
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->PrendsCallbackStatistiquesLisibilite(callback);
}

void ConteneurTexte::ChangeActivationEnvoiDetectionsPrismesMultiplesEtGlobales(bool active)
{
    if (regroupementDetectionsMultiples != nullptr)
        regroupementDetectionsMultiples->ChangeActivationEnvoiDetectionsPrismesMultiples(active);
    if (accumulateurMotsPourPrismeMots != nullptr)
        accumulateurMotsPourPrismeMots->ChangeActivationEnvoiDetectionsPrismesGlobales(active);
    if (regroupementsPrismeLangues != nullptr)
        regroupementsPrismeLangues->ChangeActivationEnvoiDetectionsPrismesGlobales(active);
}

// ---- Queries ----

TablePhrases const &ConteneurTexte::DonneTablePhrases() const
{
    return donnees->phrases;
}

bool ConteneurTexte::EstPhraseVisible(Phrase const &phrase) const
{
    return phrase.DoitAfficherPhrase();
}

IterateurPhrases ConteneurTexte::DebutTexte() const
{
    return IterateurPhrases(this, DonneTablePhrases().begin());
}

IterateurPhrases ConteneurTexte::FinTexte() const
{
    return IterateurPhrases(this, DonneTablePhrases().end());
}

IterateurPhrases ConteneurTexte::DonneIterateurPhrases(Phrase const *phrase) const
{
    return IterateurPhrases(this, DonneTablePhrases().find(phrase));
}

IterateurAffichesTexte ConteneurTexte::DonneIterateurAffichesTexte(Phrase const *phrase, uint64_t indexAffiche) const
{
    return IterateurAffichesTexte(DonneIterateurPhrases(phrase), indexAffiche);
}

Phrase *ConteneurTexte::TrouvePhraseAvecUUID(boost::uuids::uuid const &uuid) const
{
    Phrase *const *const trouve = donnees->phrasesParUUID.Trouve(uuid);
    return trouve != nullptr ? *trouve : nullptr;
}

void ConteneurTexte::CalculeIndicesDeLisibilite(std::vector<double> &indices) const
{
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->CalculeIndicesDeLisibilite(indices);
}

void ConteneurTexte::CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int zone) const
{
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->CalculeIndicesDeLisibilitePourZone(indices, zone);
}

// ---- Text structure ----

void ConteneurTexte::NouvellePhraseDecoupee(Phrase *phrase)
{
    donnees->phrasesParUUID.try_emplace(phrase->DonneUUID(), phrase);
}

void ConteneurTexte::NouveauDecoupagePhrases(std::vector<Phrase *> const &supprimees,
                                             std::vector<Phrase *> const &nouvelles, std::set<Phrase *> const &touchees,
                                             std::function<void()> const &action)
{
    DonneesTexte::Attente &attente = donnees->attente;
    VerrouAttente verrou(attente, "NouveauDecoupagePhrases");
    if (!verrou.Pris())
        return;
    LieSuite(attente);

    for (auto s = supprimees.rbegin(); s != supprimees.rend(); ++s) {
        attente.phrasesAnalysees.erase(*s);
        if (*s == attente.prochainePhrase)
            attente.prochainePhrase = (*s)->DonnePhraseSuiv();
        SupprimePhraseImpl(*s, false);
    }

    if (action)
        action();

    if (callbackNouveauDecoupage) {
        // std::set<Phrase*> is already in increasing pointer order.
        std::vector<Phrase *> restantes;
        for (Phrase *t : touchees)
            if (std::find(supprimees.begin(), supprimees.end(), t) == supprimees.end())
                restantes.push_back(t);
        callbackNouveauDecoupage(supprimees, nouvelles, restantes);
    }

    // The expected sentence may have been removed with its successors: move it
    // past every removed one, each looked for after the previous match.
    auto depuis = supprimees.begin();
    while (attente.prochainePhrase != nullptr) {
        auto const trouve = std::find(depuis, supprimees.end(), attente.prochainePhrase);
        if (trouve == supprimees.end())
            break;
        attente.prochainePhrase = attente.prochainePhrase->DonnePhraseSuiv();
        depuis = trouve;
    }

    if (!nouvelles.empty()) {
        if (attente.prochainePhrase == nullptr || nouvelles[0]->DonneRang() < attente.prochainePhrase->DonneRang())
            attente.prochainePhrase = nouvelles[0];
        auto &table = donnees->phrasesParUUID;
        table.reserve(table.size() + nouvelles.size());
        // A new text's sentences were made on other threads: filing each would
        // wait on its record's first line, then on its UUID, then on its slot
        // in the table, all cold. Each is asked for a few sentences ahead, one
        // after the other, so that they come in while earlier ones are filed;
        // the sentences are filed in the same order.
        constexpr std::size_t kAvanceFiche = 48;
        constexpr std::size_t kAvanceUUID = 24;
        constexpr std::size_t kAvanceCase = 8;
        std::size_t const nb = nouvelles.size();
        for (std::size_t i = 0; i < nb; ++i) {
            if (i + kAvanceFiche < nb)
                __builtin_prefetch(nouvelles[i + kAvanceFiche]);
            if (i + kAvanceUUID < nb) {
                auto const *uuid = reinterpret_cast<char const *>(&nouvelles[i + kAvanceUUID]->DonneUUID());
                __builtin_prefetch(uuid);
                __builtin_prefetch(uuid + sizeof(boost::uuids::uuid) - 1);
            }
            if (i + kAvanceCase < nb)
                table.Precharge(nouvelles[i + kAvanceCase]->DonneUUID());
            NouvellePhraseDecoupee(nouvelles[i]);
        }
        // Room for every sentence of the cutting in the run of waiting ones,
        // made here rather than grown by the hand-overs, under the lock.
        if (attente.phrasesAnalysees.empty())
            attente.suite.reserve(table.size());
    }
}

void ConteneurTexte::NouveauxSignesJumelesPourDecoupage()
{
    if (callbackNouveauxSignesJumelesPourDecoupage)
        callbackNouveauxSignesJumelesPourDecoupage();
}

void ConteneurTexte::RangsVontChanger()
{
    DonneesTexte::Attente &attente = donnees->attente;
    VerrouAttente verrou(attente, "RangsVontChanger");
    if (verrou.Pris())
        LieSuite(attente);
}

void ConteneurTexte::SupprimePhraseImpl(Phrase *phrase, bool majAttente)
{
    if (majAttente) {
        DonneesTexte::Attente &attente = donnees->attente;
        VerrouAttente verrou(attente, "SupprimePhrase");
        if (!verrou.Pris())
            return;
        LieSuite(attente);
        attente.phrasesAnalysees.erase(phrase);
        if (phrase == attente.prochainePhrase)
            attente.prochainePhrase = phrase->DonnePhraseSuiv();
    }

    // The UUID entry leaves before anyone is called, and the sentence's entry
    // leaves even when the callback throws: the caller deletes the sentence
    // next, and no table may keep it.
    donnees->phrasesParUUID.erase(phrase->DonneUUID());
    auto const entree = donnees->phrases.find(phrase);
    if (entree == donnees->phrases.end())
        return;
    struct Effacement {
        TablePhrases &phrases;
        TablePhrases::iterator entree;
        ~Effacement() { phrases.erase(entree); }
    } effacement{donnees->phrases, entree};

    if (CalculsIncrementauxActifs() && EstPhraseVisible(*phrase)) {
        IterateurPhrases const it(this, entree);
        LiberePhraseIncremental(it, 0);
        if (callbackPhraseSupprimee)
            callbackPhraseSupprimee(it);
        else
            qCWarning(lcConteneurTexte) << "a sentence left the text with no callbackPhraseSupprimee installed";
    }
}

// ---- Analysis results ----

void ConteneurTexte::NouvellePhraseAnalysee(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat)
{
    if ((options & kSansFileAnalyses) != 0)
        return;

    uint32_t indicateurs = 0;
    if (phrase->EstDernierePhraseDuBloc() && phrase->DonnePhraseSuiv() != nullptr)
        indicateurs |= 8;
    if (phrase->NbreDeRC() > 0)
        indicateurs |= 2;
    if (phrase->EstTitre())
        indicateurs |= 4;

    // Every worker ends its sentences here: the table's node is made before
    // the lock and the one it replaces is freed after it, so that the lock is
    // held only to link the node in.
    TablePhrases::node_type noeud;
    {
        TablePhrases seule;
        seule.emplace(phrase, DonneesPhrase{resultat, indicateurs, NumeroFilCourant()});
        noeud = seule.extract(seule.begin());
    }
    uint32_t const rang = phrase->DonneRangOrig();
    TablePhrases::node_type remplace;
    DonneesTexte::Attente &attente = donnees->attente;
    if (callbackNouvelleAnalyse) {
        // The callback runs under the lock, for each hand-over in turn.
        VerrouAttente verrou(attente, "NouvellePhraseAnalysee");
        if (!verrou.Pris())
            return;
        LieSuite(attente);
        callbackNouvelleAnalyse(phrase, resultat);
        remplace = Lie(attente.phrasesAnalysees, std::move(noeud));
        return;
    }
    if (attente.detenteur.load() == std::this_thread::get_id()) {
        VerrouAttente::Refuse("NouvellePhraseAnalysee");
        return;
    }
    {
        VerrouAttente verrou(attente, std::try_to_lock);
        if (verrou.Pris()) {
            remplace = Depose(attente, rang, std::move(noeud));
            return;
        }
    }
    // Another thread holds the lock: the node is left for it, or for the next
    // one to take the lock, instead of waiting in line.
    auto *const livraison = new Livraison{std::move(noeud), nullptr, rang};
    livraison->suivante = attente.livraisons.load(std::memory_order_relaxed);
    while (!attente.livraisons.compare_exchange_weak(livraison->suivante, livraison, std::memory_order_release,
                                                     std::memory_order_relaxed)) {
    }
    // The holder may have let go before the node was out.
    RelaieLivraisons(attente);
}

bool ConteneurTexte::EffectueTravailIncrementalSurUnePhrase(std::function<bool(Phrase const *)> const &accepte)
{
    Phrase const *pris = nullptr;
    DonneesPhrase donneesPrises;
    {
        DonneesTexte::Attente &attente = donnees->attente;
        VerrouAttente verrou(attente, "EffectueTravailIncrementalSurUnePhrase");
        if (!verrou.Pris())
            return false;
        LieSuite(attente);

        if (!attente.phrasesAnalysees.empty()) {
            auto const premiere = attente.phrasesAnalysees.begin();
            Phrase const *p = premiere->first;
            bool const attendue = p == attente.prochainePhrase;
            // A sentence analysed again while it is already in the text comes
            // in once its predecessor is in too: nothing waits for it any more,
            // and it would otherwise wait for ever.
            Phrase const *precedente = p->DonnePhrasePrec();
            bool const dejaDansLeTexte = donnees->phrases.contains(p) &&
                                         (precedente == nullptr || donnees->phrases.contains(precedente));
            bool const aSonTour = attendue || precedente == nullptr || dejaDansLeTexte;
            bool const acceptee = !accepte || accepte(p);
            if (aSonTour && acceptee) {
                donneesPrises = std::move(premiere->second);
                attente.phrasesAnalysees.erase(premiere);
                pris = p;
                // A sentence without predecessor may come in while another is
                // expected; the expected one is still to come then.
                if (attendue)
                    attente.prochainePhrase = attente.prochainePhrase->DonnePhraseSuiv();
            }
        }

        // Sentences already in the text are not waited for again.
        if (attente.prochainePhrase != nullptr) {
            IterateurPhrases it = DonneIterateurPhrases(attente.prochainePhrase);
            while (attente.prochainePhrase != nullptr && it.EstValide() &&
                   it.DonnePhrase() == attente.prochainePhrase) {
                attente.prochainePhrase = attente.prochainePhrase->DonnePhraseSuiv();
                ++it;
            }
        }
    }

    if (pris == nullptr)
        return false;
    // A sentence already in the text (analysed again) leaves the computations
    // while they can still read the result they were given, and comes back
    // with the new one.
    auto const deja = donnees->phrases.find(pris);
    if (deja != donnees->phrases.end() && CalculsIncrementauxActifs())
        LiberePhraseIncremental(IterateurPhrases(this, deja), 0);
    donnees->phrases.insert_or_assign(pris, std::move(donneesPrises));
    if (CalculsIncrementauxActifs() && EstPhraseVisible(*pris))
        InserePhraseIncremental(DonneIterateurPhrases(pris), 0);
    return true;
}

void ConteneurTexte::ChangeAnalyse(IterateurPhrases const &it, int segment, int analyse, bool majCalculs)
{
    bool const maj = CalculsIncrementauxActifs() && majCalculs;
    if (maj)
        LiberePhraseIncremental(it, 0);
    it->analyse->ChangeAnalyse(segment, analyse);
    if (maj)
        InserePhraseIncremental(it, 0);
}

int ConteneurTexte::ChangeChoixAmbiguite(IterateurPhrases const &it, int segment, int choix)
{
    if (CalculsIncrementauxActifs())
        LiberePhraseIncremental(it, 0);
    int const resultat = it->analyse->ChangeChoixAmbiguite(segment, choix);
    if (CalculsIncrementauxActifs())
        InserePhraseIncremental(it, 0);
    return resultat;
}

void ConteneurTexte::MajCalculsIncrementauxAvantMajAnalyse(Phrase const *phrase)
{
    if (!CalculsIncrementauxActifs())
        return;
    IterateurPhrases const it = DonneIterateurPhrases(phrase);
    if (it.EstValide())
        LiberePhraseIncremental(it, kDetectionsMultiplesSeules);
}

void ConteneurTexte::MajCalculsIncrementauxApresMajAnalyse(Phrase const *phrase)
{
    if (!CalculsIncrementauxActifs())
        return;
    IterateurPhrases const it = DonneIterateurPhrases(phrase);
    if (it.EstValide())
        InserePhraseIncremental(it, kDetectionsMultiplesSeules);
}

void ConteneurTexte::InserePhraseIncrementalReformulation(IterateurPhrases const &it)
{
    for (RegroupementIncremental *r : {regroupementReformulees, regroupementReformulationsEchouees,
                                       regroupementReformulationsVides})
        if (r != nullptr)
            r->NouvellePhrase(it);
}

void ConteneurTexte::LiberePhraseIncrementalReformulation(IterateurPhrases const &it)
{
    for (RegroupementIncremental *r : {regroupementReformulees, regroupementReformulationsEchouees,
                                       regroupementReformulationsVides})
        if (r != nullptr)
            r->EffacePhrase(it);
}

void ConteneurTexte::Raz(std::size_t nbFils, std::vector<std::function<void()>> const &aussi)
{
    DonneesTexte::Attente &attente = donnees->attente;
    // Checked before anything is emptied, so that a refused reset leaves the
    // computations and the tables together.
    if (attente.detenteur.load() == std::this_thread::get_id()) {
        {
            VerrouAttente refus(attente, "Raz");
        }
        for (std::function<void()> const &f : aussi)
            f();
        return;
    }

    if (algorithmeRepetitions != nullptr)
        algorithmeRepetitions->Raz();
    if (vigimelIncremental != nullptr)
        vigimelIncremental->Raz();
    for (RegroupementIncremental *r :
         {regroupementDialogues, regroupementLangue3, regroupementReformulees, regroupementReformulationsEchouees,
          regroupementReformulationsVides, regroupementLangueSecondaire, regroupementLangueSecondaireParZone})
        if (r != nullptr)
            r->Vider();
    if (incoherences != nullptr)
        incoherences->Raz();
    if (lourdeursParRepetition != nullptr)
        lourdeursParRepetition->Raz();
    if (algorithmeRepetitionPhrases != nullptr)
        algorithmeRepetitionPhrases->Raz();
    if (regroupementDetectionsMultiples != nullptr)
        regroupementDetectionsMultiples->Raz();
    if (accumulateurMotsPourPrismeMots != nullptr)
        accumulateurMotsPourPrismeMots->Raz();
    if (rechercheLinguistique != nullptr)
        rechercheLinguistique->Raz();
    if (regroupementsPrismeLangues != nullptr)
        regroupementsPrismeLangues->Raz();
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->Raz();

    // The results are moved out under the lock and freed once it is let go.
    ResultatsParAuteur resultats;
    AvecAPart(nbFils, aussi, [&] {
        VerrouAttente verrou(attente, "Raz");
        if (!verrou.Pris())
            return;
        attente.prochainePhrase = nullptr;
        resultats.Prends(attente.phrasesAnalysees);
        resultats.Prends(attente.suite);
        resultats.Prends(donnees->phrases);
        donnees->phrasesParUUID.clear();
        donnees->uuidsInseres.clear();
    });
    resultats.Libere();
}

// ---- The computations, always in this order ----

void ConteneurTexte::InserePhraseIncremental(IterateurPhrases const &it, OptionsPriveesCalculsIncrementaux privees)
{
    Phrase const *phrase = it.DonnePhrase();
    if (!EstPhraseVisible(*phrase))
        return;
    if (!donnees->uuidsInseres.insert(phrase->DonneUUID()).second)
        return;

    if (regroupementDetectionsMultiples != nullptr && (privees & kSansDetectionsMultiples) == 0)
        regroupementDetectionsMultiples->InserePhrase(it);
    if ((privees & kDetectionsMultiplesSeules) != 0)
        return;
    if (incoherences != nullptr)
        incoherences->InserePhrase(it, (privees & kIncoherencesDifferees) != 0);
    if (algorithmeRepetitions != nullptr)
        algorithmeRepetitions->InserePhrase(it);
    if (algorithmeRepetitionPhrases != nullptr)
        algorithmeRepetitionPhrases->InserePhrase(it);
    if (vigimelIncremental != nullptr)
        vigimelIncremental->InserePhrase(it);
    if (regroupementDialogues != nullptr)
        regroupementDialogues->NouvellePhrase(it);
    if (regroupementLangue3 != nullptr)
        regroupementLangue3->NouvellePhrase(it);
    if (lourdeursParRepetition != nullptr && (options & kSansLourdeursParRepetition) == 0)
        lourdeursParRepetition->InserePhrase(it);
    if (regroupementLangueSecondaire != nullptr)
        regroupementLangueSecondaire->NouvellePhrase(it);
    else if (regroupementLangueSecondaireParZone != nullptr)
        regroupementLangueSecondaireParZone->NouvellePhrase(it);
    InserePhraseIncrementalReformulation(it);
    if (accumulateurLisibilite != nullptr)
        accumulateurLisibilite->InserePhrase(it);
    if ((options & kSansPrismesEtRecherche) != 0)
        return;
    if (accumulateurMotsPourPrismeMots != nullptr)
        accumulateurMotsPourPrismeMots->InserePhrase(it);
    if (rechercheLinguistique != nullptr)
        rechercheLinguistique->InserePhrase(it);
    if (regroupementsPrismeLangues != nullptr)
        regroupementsPrismeLangues->InserePhrase(it);
}

void ConteneurTexte::LiberePhraseIncremental(IterateurPhrases const &it, OptionsPriveesCalculsIncrementaux privees)
{
    bool const etaitInseree = donnees->uuidsInseres.erase(it.DonnePhrase()->DonneUUID()) != 0;
    if (etaitInseree) {
        if (regroupementDetectionsMultiples != nullptr && (privees & kSansDetectionsMultiples) == 0)
            regroupementDetectionsMultiples->LiberePhrase(it);
        if ((privees & kDetectionsMultiplesSeules) != 0)
            return;
        if (incoherences != nullptr)
            incoherences->LiberePhrase(it, (privees & kIncoherencesDifferees) != 0);
        if (algorithmeRepetitions != nullptr)
            algorithmeRepetitions->LiberePhrase(it);
        if (algorithmeRepetitionPhrases != nullptr)
            algorithmeRepetitionPhrases->LiberePhrase(it);
        if (vigimelIncremental != nullptr)
            vigimelIncremental->LiberePhrase(it);
        if (regroupementDialogues != nullptr)
            regroupementDialogues->EffacePhrase(it);
        if (regroupementLangue3 != nullptr)
            regroupementLangue3->EffacePhrase(it);
        if (lourdeursParRepetition != nullptr && (options & kSansLourdeursParRepetition) == 0)
            lourdeursParRepetition->LiberePhrase(it);
        if (regroupementLangueSecondaire != nullptr)
            regroupementLangueSecondaire->EffacePhrase(it);
        else if (regroupementLangueSecondaireParZone != nullptr)
            regroupementLangueSecondaireParZone->EffacePhrase(it);
        LiberePhraseIncrementalReformulation(it);
        if (accumulateurLisibilite != nullptr)
            accumulateurLisibilite->LiberePhrase(it);
        if ((options & kSansPrismesEtRecherche) != 0)
            return;
        if (accumulateurMotsPourPrismeMots != nullptr)
            accumulateurMotsPourPrismeMots->LiberePhrase(it);
        if (rechercheLinguistique != nullptr)
            rechercheLinguistique->LiberePhrase(it);
    } else if ((privees & kDetectionsMultiplesSeules) != 0 || (options & kSansPrismesEtRecherche) != 0) {
        return;
    }
    // The language and prism grouping also hears of sentences it was never
    // given: it may hold them as waiting while its sending is off.
    if (regroupementsPrismeLangues != nullptr)
        regroupementsPrismeLangues->LiberePhrase(it);
}

// ---- Spelling-choice guard ----

ConteneurTexte::StChangeChoixGraphie::StChangeChoixGraphie(ConteneurTexte &conteneur, IterateurPhrases const &it)
    : conteneur(conteneur), it(it)
{
    if (Actif())
        conteneur.LiberePhraseIncremental(it, kSansDetectionsMultiples | kIncoherencesDifferees);
}

ConteneurTexte::StChangeChoixGraphie::~StChangeChoixGraphie()
{
    if (Actif())
        conteneur.InserePhraseIncremental(it, kSansDetectionsMultiples | kIncoherencesDifferees);
}

bool ConteneurTexte::StChangeChoixGraphie::Actif() const
{
    ConteneurTexte const *designe = it.DonneConteneurTexte();
    return designe != nullptr && it != designe->FinTexte() && conteneur.CalculsIncrementauxActifs();
}

} // namespace correcteur::incremental
