/*
 * Holds the results of one analysed sentence as an ordered list of segment results, which it owns.
 * A question about a token goes through a lazily built table from token to segment result, is
 * forwarded there, and falls back to a default when nothing holds the token. A question about the
 * sentence merges or walks the whole list. Merged lists and counts are cached and must be emptied
 * whenever the list or a choice changes. Methods lock the mutex and then call one another, so the
 * lock has to allow re-entry by the same thread. Corrections carried over from an earlier analysis
 * are kept beside the list and complete the answers on errors, corrections, underlines and
 * restores.
 */
#include "libparlance/results/ResAnalyseML.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/types/JetonsSegment.h"
#include "libparlance/types/PhraseAnalysee.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/ResultatsAnalyse.h"

// The token count is read once and kept. It sizes the token table and bounds the walks, and a null
// sentence gives 0, so the table stays empty and the walks end at once.
ResAnalyseML::ResAnalyseML(PhraseAnalysee *phrase_)
    : phrase(phrase_), nbJetons(phrase_ != nullptr ? phrase_->NbJetons() : 0)
{
    // The sentence learns of its result here, and the destructor undoes the link, so the sentence
    // is not left pointing at a destroyed result.
    if (phrase != nullptr)
        phrase->PrendsResAnalyse(this);
}

ResAnalyseML::~ResAnalyseML()
{
    // Freed long after the analysis, when a document is closed: the sentence
    // and the segments' results are out of the cache. Asked for together,
    // their lines arrive together rather than one wait after the other.
    __builtin_prefetch(phrase);
    // A separate pass before the deletes: prefetching inside the delete loop would ask for each
    // result only when it is already needed.
    for (ResAnalyseImpl const *r : resultatsSegments)
        r->PrechargeDestruction();
    // Another result may have registered with the sentence since this one did. The link is cleared
    // only if it still points here, or the newer result would be detached.
    if (phrase != nullptr && phrase->DonneResAnalyse() == this)
        phrase->PrendsResAnalyse(nullptr);
    // The list owns its elements: whatever AjouteResAnalyseSegment received is deleted here,
    // unless RetireSegmentsSansIntervalle deleted it before. The sentence is not owned and is left
    // alone.
    for (ResAnalyseImpl *r : resultatsSegments)
        delete r;
}

// A finished result's list of segments no longer changes (only its analysis
// adds to it or prunes it), so it can be read here without the lock.
void ResAnalyseML::PrechargeLiberation(int etape) const
{
    // The preloading takes two calls because the second reads what the first one fetched. Reading
    // the list node during step 0 would wait for the very memory that step is meant to bring in
    // ahead of time.
    if (etape == 0) {
        // The record's first lines were asked for by the caller; the rest of
        // it, and the first segment's list node, whose address the record holds.
        auto const *octets = reinterpret_cast<char const *>(this);
        // One request per 64 bytes, starting at offset 128: bytes 0 to 127 are those the caller
        // has asked for. A record of 300 bytes would give requests at 128, 192 and 256.
        for (std::size_t i = 128; i < sizeof(ResAnalyseML); i += 64)
            __builtin_prefetch(octets + i);
        // Only the address of the first element is formed here. Its content, the pointer to the
        // segment result, is read in the later step.
        if (!resultatsSegments.EstVide())
            __builtin_prefetch(&*resultatsSegments.begin());
    } else if (!resultatsSegments.EstVide()) {
        // The list node has arrived: the first segment's result, which the
        // destruction reads at once.
        auto const *octets = reinterpret_cast<char const *>(*resultatsSegments.begin());
        for (std::size_t i = 0; i < sizeof(ResAnalyseImpl); i += 64)
            __builtin_prefetch(octets + i);
    }
}

// ---- Building ----

void ResAnalyseML::AjouteResAnalyseSegment(ResAnalyseImpl *resultat)
{
    // Takes ownership of the result. Appending puts it last, and the order matters: when two
    // active segments cover the same token, the table keeps the earlier one in the list.
    Verrou v(mutex);
    InvalideResultatParJeton();
    resultatsSegments.Ajoute(resultat);
    // Comes after the append, so that the new segment result has its own current-tree data emptied
    // along with those of the others.
    InvalideDonneesArbreCourant();
}

// Prunes the segment results that have no token segment left, or whose token segment is marked for
// removal, and deletes them. Pointers to such results obtained earlier are dead afterwards.
void ResAnalyseML::RetireSegmentsSansIntervalle()
{
    Verrou v(mutex);
    // The table may hold pointers to the results about to be deleted. Marking it out of date first
    // makes the next look-up rebuild it before reading any entry.
    InvalideResultatParJeton();
    auto const garde = [](ResAnalyseImpl const *r) {
        JetonsSegment const *s = r->DonneJetonsSegment();
        return s != nullptr && !s->EstASupprimer();
    };
    // Most sentences lose none: their list stays as it is.
    if (!std::all_of(resultatsSegments.begin(), resultatsSegments.end(), garde)) {
        // The survivors are copied to a new list in their old order, which keeps the same first
        // holder for tokens that several segments cover.
        nbk::ListeC<ResAnalyseImpl *> gardes;
        for (ResAnalyseImpl *r : resultatsSegments) {
            if (garde(r))
                gardes.Ajoute(r);
            else
                delete r;
        }
        resultatsSegments = std::move(gardes);
    }
    // Runs after the list has been replaced, since it visits each element and must not meet a
    // deleted one. It also runs when nothing was pruned, so the merged caches are refilled on next
    // use in either case.
    InvalideDonneesArbreCourant();
}

// Fills one slot per token of the sentence with the segment result that holds it, or null when no
// active segment does. The caller must hold the lock, as the table is shared by the const readers.
void ResAnalyseML::ConstruisResultatParJeton() const
{
    // A negative count would turn into a huge size once cast, hence the floor at 0. Assigning also
    // wipes old entries, so no pointer from an earlier list survives a rebuild.
    resultatParJeton.assign(static_cast<std::size_t>(std::max(nbJetons, 0)), nullptr);
    // In list order, the first holder of a token keeps it, as a walk of the
    // list would find it.
    for (ResAnalyseImpl *r : resultatsSegments) {
        JetonsSegment const *s = r->DonneJetonsSegment();
        // Inactive segments get no slot, even where they still have intervals, so an active
        // segment later in the list can take those tokens.
        if (s == nullptr || s->EstInactif())
            continue;
        for (auto it = s->beginIntervalles(); it != s->endIntervalles(); ++it) {
            // The bounds are inclusive and clipped to the sentence. With 10 tokens, an interval
            // over 8 to 12 fills slots 8 and 9; one that lies wholly beyond the end gives premier
            // greater than dernier and fills none.
            int const premier = std::max(static_cast<int>(boost::icl::first(*it)), 0);
            int const dernier = std::min(static_cast<int>(boost::icl::last(*it)), nbJetons - 1);
            for (int j = premier; j <= dernier; ++j)
                if (resultatParJeton[static_cast<std::size_t>(j)] == nullptr)
                    resultatParJeton[static_cast<std::size_t>(j)] = r;
        }
    }
    resultatParJetonAJour = true;
    // The version moves on a rebuild too, not just on an invalidation: the segments may have
    // changed, so a holder remembered under the previous version may no longer be right.
    ++versionResultatParJeton;
}

// Only the flag and the version change; the old entries stay in the vector, possibly pointing at
// deleted results. The table must therefore not be read while the flag is false.
void ResAnalyseML::InvalideResultatParJeton() const
{
    resultatParJetonAJour = false;
    ++versionResultatParJeton;
}

// Unlike PourJeton, this also answers for a token outside the sentence's range, by asking each
// segment directly. It takes the lock itself, so it can be called with or without it held.
ResAnalyseImpl *ResAnalyseML::DonneResAnalyseImplPourJeton(int jeton) const
{
    Verrou v(mutex);
    if (EstDansPhrase(jeton))
        return PourJeton(jeton);
    // The table has no slot for such a token, so the list is walked in order and the first segment
    // that claims the token wins.
    for (ResAnalyseImpl *r : resultatsSegments) {
        JetonsSegment const *s = r->DonneJetonsSegment();
        if (s != nullptr && s->JetonAMoi(jeton))
            return r;
    }
    return nullptr;
}

// Every caller holds the lock already: the look-up takes it no second time.
ResAnalyseImpl *ResAnalyseML::PourJeton(int jeton) const
{
    // Keeps the index within the table: beyond this test the token is used as a subscript without
    // another check.
    if (!EstDansPhrase(jeton))
        return nullptr;
    // The walks look every token of a sentence up in turn: a table keeps each
    // look-up from asking every segment, which made long sentences of many
    // segments cost the square of their length.
    if (!resultatParJetonAJour)
        ConstruisResultatParJeton();
    // An entry counts only while its segment still claims the token, because a segment's intervals
    // can change without this class being told. The check costs one question to one segment
    // instead of a walk of the list.
    ResAnalyseImpl *r = resultatParJeton[static_cast<std::size_t>(jeton)];
    JetonsSegment const *s = r != nullptr ? r->DonneJetonsSegment() : nullptr;
    if (r == nullptr || (s != nullptr && s->JetonAMoi(jeton)))
        return r;
    // A segment changed under the table: read them again.
    ConstruisResultatParJeton();
    // Freshly built from the segments' present intervals, so the slot is returned without asking
    // again; it is null when no active segment holds the token now.
    return resultatParJeton[static_cast<std::size_t>(jeton)];
}

std::size_t ResAnalyseML::NbResultatsSegments() const
{
    Verrou v(mutex);
    return static_cast<std::size_t>(resultatsSegments.Taille());
}

ResAnalyseImpl *ResAnalyseML::DonneResAnalyseSegment(std::size_t index) const
{
    // The size test and the read share one lock, so the list cannot shrink between them.
    Verrou v(mutex);
    auto const taille = static_cast<std::size_t>(resultatsSegments.Taille());
    // For an empty list the upper bound reported is 0: the size is unsigned, and 0 - 1 would wrap
    // round to an enormous index.
    if (index >= taille)
        nbk::exceptions::LanceIndexHorsBorne(index, 0, taille == 0 ? 0 : taille - 1);
    return resultatsSegments[index];
}

// Calls f on the segment results that have an analysis, in list order, and skips the others. It
// takes no lock of its own: its callers hold it, and f runs under it.
template <typename F>
void ResAnalyseML::PourChaqueResultatAnalyse(F &&f) const
{
    for (ResAnalyseImpl *r : resultatsSegments)
        if (!r->EstSansAnalyse())
            f(*r);
}

// Empties what is cached for the current trees, here and in each segment result. It must run
// whenever the segment list or a choice of analysis, ambiguity or spelling changes, otherwise the
// next reader gets the merged values of the former choice.
void ResAnalyseML::InvalideDonneesArbreCourant() const
{
    Verrou v(mutex);
    InvalideResultatParJeton();
    // DonneAffichesArbreCourant hands out a reference to this vector, which a caller may still be
    // reading after the lock is released. The vector is therefore retired to a list that keeps it
    // alive, not destroyed.
    if (affichesArbreCourant)
        affichesPerimees.push_back(std::move(affichesArbreCourant));
    affichesArbreCourant.reset();
    nbMotsArbreCourant.reset();
    incoherencesArbreCourant.reset();
    // The merged caches are refilled from the segment results' own. Leaving those in place would
    // rebuild the merged values from stale parts.
    for (ResAnalyseImpl *r : resultatsSegments)
        r->InvaliderDonneesArbreCourant();
}

void ResAnalyseML::IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur) const
{
    // Supplies the zone of the sentence itself, or 0 when there is no sentence, and leaves the
    // rest to the other overload.
    IncrementeDonneesLisibilite(accumulateur, phrase != nullptr ? phrase->IndexZone() : 0);
}

void ResAnalyseML::IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const
{
    Verrou v(mutex);
    for (ResAnalyseImpl *r : resultatsSegments)
        r->IncrementeDonneesLisibilite(accumulateur, zone);
}

void ResAnalyseML::IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const
{
    Verrou v(mutex);
    for (ResAnalyseImpl *r : resultatsSegments)
        r->IncrementeStatistiquesTexte(stats, avecZone);
}

// ---- Walks and the caches of the current trees ----

namespace {

// One step of the walk over a sentence's units, from jeton to the first token
// of the next unit; pourJeton gives the segment result of a token in range.
// A token that no segment result holds is stepped over, so that the walk
// still reaches the units after it.
template <typename PourJetonF>
bool AfficheSuivante(int nbJetons, int &jeton, PourJetonF const &pourJeton)
{
    // The walk starts from -1, the place before the first token. The value nbJetons marks a
    // finished walk, and calling again with it returns false at once.
    if (jeton < -1 || jeton >= nbJetons)
        return false;
    // The segment asked is that of the token after i. From -1, when token 0 has no holder, the
    // second turn asks the holder of token 1 from position 0, so the gap costs one turn and does
    // not end the walk.
    for (int i = jeton; i < nbJetons - 1; ++i) {
        // Set again on each turn, so that each segment result starts from the place just before
        // its token, whatever an unsuccessful attempt left in jeton.
        jeton = i;
        if (ResAnalyseImpl const *r = pourJeton(i + 1); r != nullptr && r->DonneAfficheSuivante(jeton))
            return true;
    }
    // Leaves the end mark, which the first test refuses on the next call: a loop of the form
    // "while there is a next one" ends cleanly.
    jeton = nbJetons;
    return false;
}

} // namespace

bool ResAnalyseML::DonneAfficheSuivante(int &jeton) const
{
    // Held for one step only. A caller looping over units from outside lets other threads in
    // between two steps.
    Verrou v(mutex);
    // The walk asks only for tokens in range, which PourJeton answers under
    // the lock held here.
    return AfficheSuivante(nbJetons, jeton, [this](int j) { return PourJeton(j); });
}

bool ResAnalyseML::DonneAffichePrecedente(int &jeton) const
{
    Verrou v(mutex);
    // Mirror of the forward walk: nbJetons, past the last token, is the starting place, and -1 is
    // the mark of a finished walk, refused here.
    if (jeton < 0 || jeton > nbJetons)
        return false;
    // Asks the holder of the token before i. With 5 tokens and a start at 5, the holder of token 4
    // is asked first. From 0 there is nothing before, so the loop does not run and the walk ends
    // at -1.
    for (int i = jeton; i > 0; --i) {
        jeton = i;
        if (ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(i - 1);
            r != nullptr && r->DonneAffichePrecedente(jeton))
            return true;
    }
    jeton = -1;
    return false;
}

// Returns a reference that outlives the lock. It stays readable after a change of choice because
// the invalidation retires the vector instead of freeing it, but it then describes the former
// trees.
std::vector<int> const &ResAnalyseML::DonneAffichesArbreCourant() const
{
    Verrou v(mutex);
    if (!affichesArbreCourant) {
        auto affiches = std::make_shared<std::vector<int>>();
        for (ResAnalyseImpl const *r : resultatsSegments) {
            std::vector<int> const &a = r->DonneAffichesArbreCourant();
            affiches->insert(affiches->end(), a.begin(), a.end());
        }
        // Segments can interleave in the sentence, so their lists laid end to end are not in token
        // order. The sort restores it.
        std::sort(affiches->begin(), affiches->end());
        affichesArbreCourant = std::move(affiches);
    }
    return *affichesArbreCourant;
}

int ResAnalyseML::DonneNbMotsArbreCourant() const
{
    Verrou v(mutex);
    // The cache is tested for presence, not for a non-zero value: a sentence of 0 words is
    // remembered like any other and not counted again on each call.
    if (!nbMotsArbreCourant) {
        int n = 0;
        for (ResAnalyseImpl const *r : resultatsSegments)
            n += r->DonneNbMotsArbreCourant();
        nbMotsArbreCourant = n;
    }
    return *nbMotsArbreCourant;
}

std::vector<correcteur::incremental::TypeIncoherence> ResAnalyseML::DonneIncoherencesArbreCourant() const
{
    using correcteur::incremental::OccurrenceIncoherence;
    using correcteur::incremental::TypeIncoherence;
    using correcteur::incremental::VarianteIncoherence;
    Verrou v(mutex);
    if (!incoherencesArbreCourant) {
        // The units of the whole sentence are worked out first and handed to each segment result,
        // so that all of them work from the same list.
        std::vector<int> const &affiches = DonneAffichesArbreCourant();
        // Sorted by the variants' order; one variant found by two segments is
        // one record whose positions stay sorted and distinct.
        auto types = std::make_shared<std::vector<TypeIncoherence>>();
        auto avant = [](TypeIncoherence const &t, VarianteIncoherence const *k) { return t.variante->Precede(*k); };
        PourChaqueResultatAnalyse([&](ResAnalyseImpl const &r) {
            for (TypeIncoherence const &t : r.DonneIncoherencesArbreCourant(affiches)) {
                // Finds the first stored variant that does not come before t's. If t's comes
                // strictly before that one, the variant is new and goes in at this place;
                // otherwise neither precedes the other and they are the same variant.
                auto it = std::lower_bound(types->begin(), types->end(), t.variante, avant);
                if (it == types->end() || t.variante->Precede(*it->variante)) {
                    // The first record of a variant goes in as its segment gave it. The merge
                    // below searches its occurrences by halves, so it relies on each segment
                    // giving them in sorted order.
                    types->insert(it, t);
                    continue;
                }
                // Merges the occurrences one by one: stored positions 2 and 7 with incoming 5 and
                // 7 become 2, 5, 7, the second 7 being found in place and dropped.
                for (OccurrenceIncoherence const &o : t.occurrences) {
                    auto place = std::lower_bound(it->occurrences.begin(), it->occurrences.end(), o);
                    if (place == it->occurrences.end() || !(*place == o))
                        it->occurrences.insert(place, o);
                }
            }
        });
        // Stored only once complete: if a segment result throws midway, the cache stays empty and
        // the next call starts afresh.
        incoherencesArbreCourant = std::move(types);
    }
    return *incoherencesArbreCourant;
}

void ResAnalyseML::PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f)
{
    // Tested before anything else, so an empty function fails on each call, and not just for
    // sentences that happen to contain an analysed word.
    if (!f)
        throw std::bad_function_call();
    // f runs with the lock held: a slow f blocks the other threads that use this result. If f
    // changes a choice, the list of units below remains readable, since the old vector is retired
    // and not freed.
    Verrou v(mutex);
    std::vector<int> const &affiches = DonneAffichesArbreCourant();
    PourChaqueResultatAnalyse([&](ResAnalyseImpl const &r) { r.PourChaqueInfoMotArbreCourant(affiches, f); });
}

std::vector<correcteur::incremental::ElementDeclencheurLocal> ResAnalyseML::DonneDeclencheursArbreCourant() const
{
    Verrou v(mutex);
    std::vector<int> const &affiches = DonneAffichesArbreCourant();
    // Rebuilt on each call, unlike the units and the incoherences. The triggers come out in
    // segment list order, which need not be token order when segments interleave.
    std::vector<correcteur::incremental::ElementDeclencheurLocal> declencheurs;
    PourChaqueResultatAnalyse([&](ResAnalyseImpl const &r) {
        auto d = r.DonneDeclencheursArbreCourant(affiches);
        std::move(d.begin(), d.end(), std::back_inserter(declencheurs));
    });
    return declencheurs;
}

// ---- Choices: a change empties the caches first ----

void ResAnalyseML::AjusteAmbig()
{
    Verrou v(mutex);
    for (ResAnalyseImpl *r : resultatsSegments)
        r->AjusteAmbig();
}

void ResAnalyseML::ChangeAnalyse(int jeton, int noAnalyse)
{
    // A token that no segment result holds changes nothing, and the caches are then kept.
    Verrou v(mutex);
    if (ResAnalyseImpl *r = PourJeton(jeton)) {
        // Dropping the caches does not touch the segment results themselves, so r, looked up just
        // before, remains valid for the change that follows.
        InvalideDonneesArbreCourant();
        r->ChangeDAnalyse(noAnalyse);
    }
}

int ResAnalyseML::ChangeChoixAmbiguite(int jeton, int choix)
{
    Verrou v(mutex);
    ResAnalyseImpl *r = PourJeton(jeton);
    // Without a holder the base class decides what is returned. No choice has moved in the segment
    // results, so the caches are left alone.
    if (r == nullptr)
        return ResAnalyse::ChangeChoixAmbiguite(jeton, choix);
    InvalideDonneesArbreCourant();
    return r->ChangeChoixAmbiguite(jeton, choix);
}

void ResAnalyseML::ChangeChoixGraphie(int jeton, int choix)
{
    Verrou v(mutex);
    if (ResAnalyseImpl *r = PourJeton(jeton)) {
        InvalideDonneesArbreCourant();
        r->ChangeChoixGraphie(jeton, choix);
    }
}

// ---- Forwarding by token ----
// Each answers through the segment result of the token, or with ResAnalyse's
// own answer when the token is out of range or held by no segment result.

#define QUORVEL_PAR_JETON(jeton, appel, defaut)                                                                        \
    Verrou v(mutex);                                                                                                   \
    if (ResAnalyseImpl *r = PourJeton(jeton))                                                                          \
        return r->appel;                                                                                               \
    return defaut

int ResAnalyseML::DonneChoixAmbiguite(int jeton) const
{
    // The macro expands to the lock, the look-up and both returns, so it has to be the whole body
    // of the method. The last argument is evaluated only when no segment result holds the token,
    // and still under the lock.
    QUORVEL_PAR_JETON(jeton, DonneChoixAmbiguite(jeton), ResAnalyse::DonneChoixAmbiguite(jeton));
}

int ResAnalyseML::DonneChoixAmbiguiteInitial(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneChoixAmbiguiteInitial(jeton), ResAnalyse::DonneChoixAmbiguiteInitial(jeton));
}

int ResAnalyseML::DonneChoixGraphie(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneChoixGraphie(jeton), ResAnalyse::DonneChoixGraphie(jeton));
}

int ResAnalyseML::DonneNbGraphies(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneNbGraphies(jeton), ResAnalyse::DonneNbGraphies(jeton));
}

int ResAnalyseML::DonneNoGraphieCorrigee(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneNoGraphieCorrigee(jeton), ResAnalyse::DonneNoGraphieCorrigee(jeton));
}

int ResAnalyseML::DonneNoGraphieCourante(int jeton) const
{
    // Without a holder the answer is plain 0 and not the base class's, as it also is for the
    // initial spelling number and the number of words.
    QUORVEL_PAR_JETON(jeton, DonneNoGraphieCourante(jeton), 0);
}

int ResAnalyseML::DonneNoGraphieInitiale(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneNoGraphieInitiale(jeton), 0);
}

int ResAnalyseML::DonneNoAnalyseCourant(int jeton) const
{
    // The analysis number belongs to the whole segment, so the token serves only to find the
    // segment and is not passed on. Tokens held by the same segment result therefore get the same
    // answer.
    QUORVEL_PAR_JETON(jeton, DonneNoAnalyseCourant(), ResAnalyse::DonneNoAnalyseCourant(jeton));
}

void ResAnalyseML::TrouveIndexEtNbAnalyses(int jeton, int &index, int &nombre) const
{
    Verrou v(mutex);
    // The base class goes first and gives the outputs for a token without holder; the segment
    // result then replaces them if there is one. The reverse order would overwrite the real
    // answer.
    ResAnalyse::TrouveIndexEtNbAnalyses(jeton, index, nombre);
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->TrouveIndexEtNbAnalyses(index, nombre);
}

correcteur::analyse::StatsAnalyse ResAnalyseML::DonneStatsAnalyses(int jeton) const
{
    Verrou v(mutex);
    // Asked only for tokens the corrector knows to be analysed: no range check.
    if (ResAnalyseImpl *r = DonneResAnalyseImplPourJeton(jeton))
        return r->DonneStatsAnalyses();
    return ResAnalyse::DonneStatsAnalyses(jeton);
}

bool ResAnalyseML::EstAmbigu(int jeton, int noGraphie) const
{
    QUORVEL_PAR_JETON(jeton, EstAmbigu(jeton, noGraphie), ResAnalyse::EstAmbigu(jeton, noGraphie));
}

bool ResAnalyseML::EstPremierJeton(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, EstPremierJeton(jeton), ResAnalyse::EstPremierJeton(jeton));
}

bool ResAnalyseML::EstSansAnalyse(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, EstSansAnalyse(), ResAnalyse::EstSansAnalyse(jeton));
}

bool ResAnalyseML::EstAnalysePartielle(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, EstAnalysePartielle(), ResAnalyse::EstAnalysePartielle(jeton));
}

void ResAnalyseML::TrouveEtendueJetons(int jeton, int &debut, int &fin) const
{
    Verrou v(mutex);
    ResAnalyse::TrouveEtendueJetons(jeton, debut, fin);
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->TrouveEtendueJetons(jeton, debut, fin);
}

void ResAnalyseML::TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const
{
    Verrou v(mutex);
    // Preset to the token alone, so that without a holder the extent is that one token and both
    // outputs are always assigned.
    debut = fin = jeton;
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->TrouveEtendueJetonMot(jeton, noMot, debut, fin);
}

void ResAnalyseML::TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const
{
    Verrou v(mutex);
    ResAnalyse::TrouveEtendueJetonMot(jeton, debut, fin);
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->TrouveEtendueJetonMot(jeton, debut, fin);
}

int ResAnalyseML::DonneNbMots(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneNbMots(jeton), 0);
}

int ResAnalyseML::DonneNbMotsPourItem(int jeton, int noGraphie) const
{
    QUORVEL_PAR_JETON(jeton, DonneNbMotsPourItem(jeton, noGraphie), ResAnalyse::DonneNbMotsPourItem(jeton, noGraphie));
}

bool ResAnalyseML::DonnePosMotInterne(int jeton, int noGraphie, int noMot, int &jetonMot, int &lgOrig,
                                      int &lgCorrigee) const
{
    QUORVEL_PAR_JETON(jeton, DonnePosMotInterne(jeton, noGraphie, noMot, jetonMot, lgOrig, lgCorrigee), false);
}

InfoMot *ResAnalyseML::DonneInfoMot(int jeton, int noMot, int *premier, int *dernier) const
{
    // Without a holder the two optional outputs are not written. A caller that reads them
    // afterwards must preset them, as DonneLeMot does.
    QUORVEL_PAR_JETON(jeton, DonneInfoMot(jeton, noMot, premier, dernier), nullptr);
}

InfoMot *ResAnalyseML::DonneInfoMotPourItem(int jeton, int noGraphie, int noMot, int *premier, int *dernier) const
{
    QUORVEL_PAR_JETON(jeton, DonneInfoMotPourItem(jeton, noGraphie, noMot, premier, dernier), nullptr);
}

void ResAnalyseML::DonneLesMots(int jeton, std::set<InfoMot *> &mots) const
{
    // The macro needs something to return, and a void method may return a void expression. Without
    // a holder the set is left exactly as the caller passed it.
    QUORVEL_PAR_JETON(jeton, DonneLesMots(jeton, mots), void());
}

void ResAnalyseML::DonneLesMotsTaisables(int jeton, std::set<InfoMot *> &mots) const
{
    QUORVEL_PAR_JETON(jeton, DonneLesMotsTaisables(jeton, mots), void());
}

void ResAnalyseML::DonneLesMotsTaisablesPourItem(int jeton, int noGraphie, std::set<InfoMot *> &mots) const
{
    QUORVEL_PAR_JETON(jeton, DonneLesMotsTaisablesPourItem(jeton, noGraphie, mots), void());
}

UniChaine ResAnalyseML::DonneGraphieOrig(int jeton, bool depuisFinPrecedent, bool avecBlancsApres) const
{
    QUORVEL_PAR_JETON(jeton, DonneGraphieOrig(jeton, depuisFinPrecedent, avecBlancsApres), UniChaine());
}

eLangue ResAnalyseML::DonneLangueSegment(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneLangue(), ResAnalyse::DonneLangueSegment(jeton));
}

bool ResAnalyseML::EstDansDialogue(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, EstDansDialogue(jeton), ResAnalyse::EstDansDialogue(jeton));
}

ErrInfo *ResAnalyseML::DonneErreurVariantes(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneErreurVariantes(), nullptr);
}

bool ResAnalyseML::EstTaisable(int jeton, int noGraphie, std::vector<ErrInfo *> const &erreurs) const
{
    QUORVEL_PAR_JETON(jeton, EstTaisable(jeton, noGraphie, erreurs), false);
}

void ResAnalyseML::ExtraisLesErreursLing(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const
{
    // The work is in a separate method that assumes the lock, so that it can be reused where the
    // lock is already held.
    Verrou v(mutex);
    ExtraisLesErreursLingSousVerrou(jeton, noGraphie, sortie);
}

void ResAnalyseML::PourChaqueJetonErreursLing(int premier, int fin, int noGraphie,
                                              FonctionErreursJeton const &f) const
{
    // One lock for the walk, so that no other thread changes the result
    // between two tokens; each token is read as ExtraisLesErreursLing reads it,
    // since f may change the result. Looking each token's segment up is most
    // of a walk's cost, so the segment found is kept over the rest of its own
    // run of tokens, for as long as nothing that look-up reads has changed:
    // the list of segment results and the table of holders (any change of
    // either moves versionResultatParJeton), the segment result's segment,
    // the segment's intervals and independence (its version).
    Verrou v(mutex);
    // One list serves for the whole walk and is lent to f for each token. It is emptied before the
    // next one, so f must copy what it wants to keep.
    nbk::ListeC<ErrInfo *> liste;
    ResAnalyseImpl *r = nullptr;
    JetonsSegment const *s = nullptr;
    uint32_t versionSegment = 0;
    uint32_t versionTable = 0;
    int finSuite = premier; // the kept segment holds the tokens up to here
    // The range excludes fin. The loop does not clip it to the sentence: tokens beyond it get no
    // segment result but are still reported to f.
    for (int jeton = premier; jeton < fin; ++jeton) {
        // The function may have filled the list; an empty one is left as it is.
        if (!liste.EstVide())
            liste.Vide();
        // The order of the tests matters. A run longer than jeton exists only when a segment was
        // found, so r and s are not null past the first test; and removing a segment result moves
        // the version, so r is not read after it has been deleted.
        bool const garde = jeton < finSuite && versionTable == versionResultatParJeton &&
                           r->DonneJetonsSegment() == s && s->DonneVersion() == versionSegment;
        if (!garde) {
            // If no interval is found below, the run stays empty and the next token is looked up
            // afresh.
            finSuite = jeton;
            if (!resultatParJetonAJour && resultatsSegments.Taille() == 1) {
                // Most sentences have one segment result: it holds the token
                // or none does, which its segment answers without the table
                // (built for most sentences only to be read by this walk).
                r = resultatsSegments.Premier();
                s = r->DonneJetonsSegment();
                // Gives the same answer as PourJeton would: the token must lie in the sentence and
                // be claimed by the segment. Both pointers are cleared together, as the later
                // tests expect them to agree.
                if (!EstDansPhrase(jeton) || s == nullptr || !s->JetonAMoi(jeton))
                    r = nullptr, s = nullptr;
            } else {
                r = PourJeton(jeton);
                s = r != nullptr ? r->DonneJetonsSegment() : nullptr;
            }
            int32_t debutIntervalle = 0, finIntervalle = 0;
            if (s != nullptr && s->DonneIntervalleDeJetonsALaPos(jeton, debutIntervalle, finIntervalle)) {
                // The end of the interval is exclusive, and the run stops at the nearest of three
                // limits. An interval of 4 to 12, with fin at 10 and 11 tokens, gives a run up to
                // 10, so tokens 5 to 9 reuse the segment found at 4.
                finSuite = std::min({finIntervalle, fin, nbJetons});
                // With the table, an earlier holder of the list may take
                // tokens of the run back: the run ends at the first.
                if (resultatParJetonAJour)
                    for (int j = jeton + 1; j < finSuite; ++j)
                        if (resultatParJeton[static_cast<std::size_t>(j)] != r) {
                            finSuite = j;
                            break;
                        }
                // The versions are noted after the look-up, because PourJeton may have rebuilt the
                // table and moved its version. Noted earlier, they would never match and each
                // token would be looked up again.
                versionSegment = s->DonneVersion();
                versionTable = versionResultatParJeton;
            }
        }
        // A quick question spares the extraction for tokens that cannot have errors. The current
        // tree is read again at each token, since f may have changed it.
        if (r != nullptr && r->PeutAvoirErreursAuJetonAMoi(jeton))
            r->ExtraisLesErreursLingDUnJetonAMoi(r->DonneNoArbreCourant(), jeton, noGraphie, liste,
                                                 correcteur::analyse::kInclureSelonReglages);
        if (!reportees.empty())
            AjouteErreursReportees(jeton, false, liste);
        // Called for each token of the range, including those with an empty list, and with the
        // lock still held.
        f(jeton, liste);
    }
}

void ResAnalyseML::ExtraisLesErreursLingSousVerrou(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const
{
    // PourJeton answers only a segment that holds the token (JetonAMoi): the
    // segment result need not ask again.
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->ExtraisLesErreursLingDUnJetonAMoi(r->DonneNoArbreCourant(), jeton, noGraphie, sortie,
                                             correcteur::analyse::kInclureSelonReglages);
    // The carried errors follow those of the present analysis, and are added even when no segment
    // result holds the token.
    if (!reportees.empty())
        AjouteErreursReportees(jeton, false, sortie);
}

void ResAnalyseML::ExtraisLesErreursStyle(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const
{
    // The r in this argument is the variable that the macro itself declares, so the current tree
    // is that of the segment result just found.
    QUORVEL_PAR_JETON(jeton,
                      ExtraisLesErreursStyle(r->DonneNoArbreCourant(), jeton, noGraphie, sortie,
                                             correcteur::analyse::kInclureSelonReglages),
                      void());
}

void ResAnalyseML::ExtraisLesErreursTypo(int jeton, int noGraphie, bool vueCorrigee,
                                         nbk::ListeC<ErrInfo *> &sortie) const
{
    Verrou v(mutex);
    // The tree here is the one that matches the requested spelling, whereas the linguistic and
    // style errors are read in the current tree.
    if (ResAnalyseImpl *r = PourJeton(jeton))
        r->ExtraisLesErreursTypo(r->DonneNoArbrePourItem(jeton, noGraphie), jeton, vueCorrigee, sortie,
                                 correcteur::analyse::kInclureSelonReglages);
    AjouteErreursReportees(jeton, true, sortie);
}

// A carried correction shows its errors at its first token only: one that covers tokens 3 to 5
// adds them at 3 and nothing at 4 or 5. The flag separates typographic corrections from the
// others, so each extraction gets just its own kind.
void ResAnalyseML::AjouteErreursReportees(int jeton, bool typographie, nbk::ListeC<ErrInfo *> &sortie) const
{
    for (CorrectionReportee const &c : reportees)
        if (c.premier == jeton && c.typographie == typographie)
            for (ErrInfo *e : c.erreurs)
                sortie.Ajoute(e);
}

// Accepts a correction from an earlier analysis if it can still be shown and undone on this
// sentence. On refusal it returns false and keeps nothing.
bool ResAnalyseML::ReporteCorrection(CorrectionReportee correction)
{
    Verrou v(mutex);
    // There must be errors to show, a former state to go back to, and an ordered range with both
    // ends inside the sentence. A range of one token, with first and last equal, is accepted.
    if (correction.erreurs.empty() || !correction.precedent || correction.premier > correction.dernier ||
        !EstDansPhrase(correction.premier) || !EstDansPhrase(correction.dernier))
        return false;
    ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(correction.premier);
    // A restore rewrites the range through one segment result.
    if (!r || DonneResAnalyseImplPourJeton(correction.dernier) != r)
        return false;
    // The blanks before the range count: a correction of a doubled space
    // leaves the words as they were.
    if (DonneGraphieOrigDeA(correction.premier, correction.dernier, true, false) != correction.corrige)
        return false;
    // Adding an entry can move the others in memory, so a pointer from DonneCorrectionReportee
    // must not be kept across this call.
    reportees.push_back(std::move(correction));
    return true;
}

// Finds the first carried correction that starts at this token and shares at least one error with
// the given list, compared by address. An empty list therefore matches nothing. The pointer leads
// into the stored entries and is meant for use while the lock is held.
ResAnalyseML::CorrectionReportee const *ResAnalyseML::DonneCorrectionReportee(int jeton,
                                                                              std::vector<ErrInfo *> const &erreurs) const
{
    Verrou v(mutex);
    for (CorrectionReportee const &c : reportees)
        if (c.premier == jeton)
            for (ErrInfo *e : erreurs)
                if (std::find(c.erreurs.begin(), c.erreurs.end(), e) != c.erreurs.end())
                    return &c;
    return nullptr;
}

std::optional<ModifCorr> ResAnalyseML::RetablissementReporte(int jeton, std::vector<ErrInfo *> const &erreurs) const
{
    Verrou v(mutex);
    // The lock taken above covers both the search and the use of the pointer it returns.
    CorrectionReportee const *c = DonneCorrectionReportee(jeton, erreurs);
    if (c == nullptr)
        return std::nullopt;
    // Written back over the carried range, blanks before it included.
    return DonneResAnalyseImplPourJeton(c->premier)
        ->DonneModifCorr(c->premier, c->dernier, c->premiere, true, false, true, false, false);
}

bool ResAnalyseML::GraphieTresDifferenteListeDetec(int jeton, int noGraphie, int masque) const
{
    QUORVEL_PAR_JETON(jeton, GraphieTresDifferenteListeDetec(jeton, noGraphie, masque), false);
}

bool ResAnalyseML::OnCreeUnSouligne(int jeton, int &nbGroupes, int masque) const
{
    Verrou v(mutex);
    // The present analysis has precedence; the carried corrections are consulted only when it
    // draws no underline.
    if (ResAnalyseImpl *r = PourJeton(jeton); r != nullptr && r->OnCreeUnSouligne(jeton, nbGroupes, masque))
        return true;
    // A carried correction keeps its underline, which shows it corrected.
    if (masque != 1 && masque != 2)
        return false;
    // Mask 2 selects the carried typographic corrections and mask 1 the others; any other mask has
    // been turned away above. As with their errors, only the first token of the range counts.
    for (CorrectionReportee const &c : reportees)
        if (c.premier == jeton && c.typographie == (masque == 2))
            return true;
    return false;
}

bool ResAnalyseML::ReglRapideRuptures(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, ReglRapideRuptures(), false);
}

void ResAnalyseML::TrouveReglesActives(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                       std::vector<IdArticle> &sortie) const
{
    QUORVEL_PAR_JETON(jeton, TrouveReglesActives(jeton, erreurs, rupture, sortie), void());
}

bool ResAnalyseML::DonneGraphiePourVariante(int jeton, int noGraphie, uint64_t donnees,
                                            correcteur::incremental::VarianteIncoherence const *variante,
                                            correcteur::incremental::VarianteIncoherence const *choisie,
                                            nbk::ChaineN const &texteActuel, bool formeEstInitiale,
                                            nbk::ChaineN &graphie) const
{
    Verrou v(mutex);
    ResAnalyseImpl const *r = PourJeton(jeton);
    if (r == nullptr)
        return false;
    // The segment result writes into a local string, and graphie is assigned only on success, so
    // the caller's text is unchanged when the answer is false.
    UniChaine resultat;
    if (!r->DonneGraphiePourVariante(jeton, noGraphie, static_cast<int>(donnees), variante, choisie,
                                     UniChaine(texteActuel), resultat, formeEstInitiale))
        return false;
    graphie = nbk::ChaineN(std::u16string_view(resultat.Texte()));
    return true;
}

Correction *ResAnalyseML::DonneCorrection(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneCorrection(jeton), nullptr);
}

// The correction found by the present analysis has precedence, and a carried one is only the
// fallback. In the second case the pointer remains owned by the carried entry, so the caller must
// not delete it and must not outlive that entry with it.
Correction *ResAnalyseML::DonneCorrectionPourItem(int jeton, int noGraphie) const
{
    Verrou v(mutex);
    if (ResAnalyseImpl *r = PourJeton(jeton))
        if (Correction *c = r->DonneCorrectionPourItem(jeton, noGraphie))
            return c;
    // The new analysis finds nothing to correct in the corrected text; the
    // carried row still shows its correction as made.
    for (CorrectionReportee const &c : reportees)
        if (c.premier == jeton && !c.typographie && c.correction != nullptr)
            return c.correction.get();
    return nullptr;
}

std::shared_ptr<CorrectionImpl> ResAnalyseML::CopieCorrectionFaite(Correction const *faite)
{
    // A null pointer or another kind of correction both give null here. The copy then starts with
    // default attributes, and in either case it is marked as made.
    auto const *impl = dynamic_cast<CorrectionImpl const *>(faite);
    auto copie = std::make_shared<CorrectionImpl>(impl != nullptr ? impl->Attributs() : AttributsGen<uint32_t>());
    copie->MarqueCorrection(true);
    return copie;
}

UniChaine ResAnalyseML::DonneGraphieProposee(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                             bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                             bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                             bool &corrigeEspacesSuiv) const
{
    QUORVEL_PAR_JETON(jeton,
                      DonneGraphieProposee(jeton, masque, erreurs, sansCorrectionsATraiter, blancsAvant, blancsApres,
                                           blancsSelonCorrections, corrigeEspacesPrec, corrigeEspacesSuiv),
                      UniChaine());
}

UniChaine ResAnalyseML::DonneGraphieProposeePourItem(int jeton, int noGraphie, int masque,
                                                     std::vector<ErrInfo *> const &erreurs,
                                                     bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                                     bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                                     bool &corrigeEspacesSuiv) const
{
    QUORVEL_PAR_JETON(jeton,
                      DonneGraphieProposeePourItem(jeton, noGraphie, masque, erreurs, sansCorrectionsATraiter,
                                                   blancsAvant, blancsApres, blancsSelonCorrections,
                                                   corrigeEspacesPrec, corrigeEspacesSuiv),
                      UniChaine());
}

ModifCorr ResAnalyseML::DonneModifCorr(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                       bool corriger) const
{
    Verrou v(mutex);
    // The new analysis no longer knows a carried error.
    if (!corriger)
        if (std::optional<ModifCorr> retablissement = RetablissementReporte(jeton, erreurs))
            return *retablissement;
    // Asked only for tokens the corrector knows to be analysed: no range check.
    if (ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(jeton))
        return r->DonneModifCorr(jeton, masque, erreurs, corriger, std::nullopt);
    return ResAnalyse::DonneModifCorr(jeton, masque, erreurs, corriger);
}

ModifCorr ResAnalyseML::DonneModifCorrPourItem(int jeton, int noGraphie, int masque,
                                               std::vector<ErrInfo *> const &erreurs, bool corriger) const
{
    Verrou v(mutex);
    // The same order as in DonneModifCorr. A carried restore is found by its token and errors
    // alone, so noGraphie plays no part in it.
    if (!corriger)
        if (std::optional<ModifCorr> retablissement = RetablissementReporte(jeton, erreurs))
            return *retablissement;
    if (ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(jeton))
        return r->DonneModifCorrPourItem(jeton, noGraphie, masque, erreurs, corriger);
    return ResAnalyse::DonneModifCorrPourItem(jeton, noGraphie, masque, erreurs, corriger);
}

std::optional<ModifCorr> ResAnalyseML::DonnePropositionRemplacement(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                                    DetectPrisme const *detection) const
{
    QUORVEL_PAR_JETON(jeton, DonnePropositionRemplacement(jeton, erreurs, detection), std::nullopt);
}

void ResAnalyseML::MarqueCorrection(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool annuler)
{
    QUORVEL_PAR_JETON(jeton, MarqueCorrection(jeton, masque, erreurs, annuler), void());
}

nbk::ChaineN ResAnalyseML::DonneExplicationBreve(int jeton, std::vector<ErrInfo *> const &erreurs, IdPrisme prisme,
                                                 ErrInfo *&choisie, DetectPrisme *detection) const
{
    QUORVEL_PAR_JETON(jeton, DonneExplicationBreve(erreurs, prisme, choisie, jeton, detection), nbk::ChaineN());
}

nbk::ChaineN ResAnalyseML::DonneExplicationPourListe(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                     IdPrisme prisme) const
{
    QUORVEL_PAR_JETON(jeton, DonneExplicationPourListe(erreurs, prisme), nbk::ChaineN());
}

nbk::ChaineN ResAnalyseML::DonneExplicationBreveRupture(int jeton) const
{
    QUORVEL_PAR_JETON(jeton, DonneExplicationBreveRupture(jeton), nbk::ChaineN());
}

UniChaine ResAnalyseML::DonneExplications(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                          bool ambiguite, bool option3, std::vector<IdArticle> &articles) const
{
    QUORVEL_PAR_JETON(jeton, DonneExplications(jeton, erreurs, rupture, ambiguite, option3, articles), UniChaine());
}

nbk::ChaineN ResAnalyseML::DonneTexteNatureEtFonction(int jeton, int noGraphie) const
{
    QUORVEL_PAR_JETON(jeton, DonneTexteNatureEtFonction(jeton, noGraphie), nbk::ChaineN());
}

#undef QUORVEL_PAR_JETON

// ---- Texts and positions ----

UniChaine ResAnalyseML::DonneGraphie(int jeton) const
{
    Verrou v(mutex);
    ResAnalyseImpl *r = PourJeton(jeton);
    if (r == nullptr || phrase == nullptr)
        return UniChaine();
    // The interval lies in the word processor's text; the sentence's own text
    // starts where the sentence does in it.
    correcteur::analyse::Intervalle<char> const i = r->DonneIntervalleCaracteres(jeton);
    nbk::ChaineN const texte = phrase->DonneTexteTexteur();
    // Both bounds are shifted from the word processor's positions to those of the sentence: with a
    // sentence starting at 100, the interval 104 to 109 becomes 4 to 9, that is 5 characters.
    int const debut = i.borneDebut - phrase->DonneDebutPhDsTexteur();
    // The end is cut at the length of the text: for the interval 4 to 9 in a text of 7 characters,
    // 3 characters are returned.
    int const fin = std::min<int>(i.borneFin - phrase->DonneDebutPhDsTexteur(), static_cast<int>(texte.Longueur()));
    // A start before the sentence or an empty interval gives an empty string. The test also keeps
    // the two casts below from receiving a negative number.
    if (debut < 0 || fin <= debut)
        return UniChaine();
    return UniChaine(texte.SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
}

UniChaine ResAnalyseML::DonneGraphieOrigDeA(int premier, int dernier, bool depuisFinPrecedent,
                                            bool avecBlancsApres) const
{
    Verrou v(mutex);
    if (phrase == nullptr)
        return UniChaine();
    return UniChaine(phrase->DonneGraphieOrigDeA(premier, dernier, depuisFinPrecedent, avecBlancsApres));
}

correcteur::analyse::Intervalle<char>
ResAnalyseML::DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    Verrou v(mutex);
    ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(it.DonneNoJeton());
    return r != nullptr ? r->DonneIntervalleCaracteres(it) : correcteur::analyse::Intervalle<char>();
}

correcteur::analyse::Intervalle<char>
ResAnalyseML::DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &it) const
{
    Verrou v(mutex);
    int const jeton = it.DonneNoJeton();
    ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(jeton);
    return r != nullptr ? r->DonneIntervalleCaracteres(jeton) : correcteur::analyse::Intervalle<char>();
}

correcteur::incremental::IterateurInfoMotsTexte
ResAnalyseML::DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    Verrou v(mutex);
    ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(it.DonneNoJeton());
    // Without a holder the iterator comes back unmoved, so a caller that loops cannot count on
    // progress and must compare the positions.
    return r != nullptr ? r->DonneSuivant(it) : it;
}

correcteur::incremental::IterateurInfoMotsTexte
ResAnalyseML::DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    Verrou v(mutex);
    ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(it.DonneNoJeton());
    return r != nullptr ? r->DonnePrecedent(it) : it;
}

std::vector<EmpanLangue> ResAnalyseML::DonneEmpansLangue() const
{
    Verrou v(mutex);
    std::vector<EmpanLangue> empans;
    // The first run is opened on token 0, so a sentence without tokens has to leave before that.
    if (phrase == nullptr || nbJetons == 0)
        return empans;
    // Groups neighbouring tokens of the same language into runs whose end is exclusive. Three
    // tokens of languages A, A, B give A over 0 to 2 and B over 2 to 3: the runs follow on without
    // a gap and cover the sentence.
    EmpanLangue courant(0, 0, phrase->DonneLangueJeton(0));
    for (int i = 1; i < nbJetons; ++i) {
        eLangue const l = phrase->DonneLangueJeton(i);
        if (l != courant.langue) {
            courant.fin = i;
            empans.push_back(courant);
            courant = EmpanLangue(i, i, l);
        }
    }
    // The loop closes a run only when the language changes, so the last one is closed here.
    courant.fin = nbJetons;
    empans.push_back(courant);
    return empans;
}

eLangue ResAnalyseML::DonneLangueJeton(int jeton) const
{
    Verrou v(mutex);
    // The language is the one the sentence records for the token itself, while DonneLangueSegment
    // gives that of the segment result that holds it.
    return phrase != nullptr ? phrase->DonneLangueJeton(jeton) : ResAnalyse::DonneLangueJeton(jeton);
}

eLangue ResAnalyseML::DonneLanguePhrase() const
{
    Verrou v(mutex);
    // The sentence takes the language of its last segment result; without any, it is the
    // value-initialised eLangue.
    return resultatsSegments.EstVide() ? eLangue{} : resultatsSegments.Dernier()->DonneLangue();
}

Phrase *ResAnalyseML::DonnePhrase() const
{
    // Read without the lock: nothing here assigns the pointer again after construction.
    return phrase;
}

// ---- Merged over the segment results ----

std::vector<int> ResAnalyseML::DonneJetonsAvecMots(std::set<InfoMot *> const &mots) const
{
    Verrou v(mutex);
    std::vector<int> jetons;
    // The lists are laid end to end in segment order, without sorting or removing duplicates. The
    // two methods that follow merge in the same way.
    for (ResAnalyseImpl const *r : resultatsSegments) {
        std::vector<int> const j = r->DonneJetonsAvecMots(mots);
        jetons.insert(jetons.end(), j.begin(), j.end());
    }
    return jetons;
}

std::vector<int> ResAnalyseML::DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &mots) const
{
    Verrou v(mutex);
    std::vector<int> jetons;
    for (ResAnalyseImpl const *r : resultatsSegments) {
        std::vector<int> const j = r->DonneJetonsAvecMotsTus(mots);
        jetons.insert(jetons.end(), j.begin(), j.end());
    }
    return jetons;
}

std::vector<int>
ResAnalyseML::DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &resultats,
                                        bool identiteRepresentant, bool identiteMot) const
{
    Verrou v(mutex);
    std::vector<int> jetons;
    for (ResAnalyseImpl const *r : resultatsSegments) {
        std::vector<int> const j = r->DonneJetonsCorrespondants(resultats, identiteRepresentant, identiteMot);
        jetons.insert(jetons.end(), j.begin(), j.end());
    }
    return jetons;
}

bool ResAnalyseML::PhraseDoitEtreRafraichie(std::set<InfoMot *> const &motsModifies)
{
    Verrou v(mutex);
    // Stops at the first segment result that asks for a refresh; the others are then not
    // consulted.
    return std::any_of(resultatsSegments.begin(), resultatsSegments.end(),
                       [&](ResAnalyseImpl *r) { return r->PhraseDoitEtreRafraichie(motsModifies); });
}

namespace {

// The part [debut, fin) of the analysis text as the word processor holds it,
// when the two differ only by the kind of their blanks (the analysis text
// shows every thin space as the settings' character; the writer's U+202F must
// stay U+202F); otherwise the analysis text's. The view is into texteur (the
// sentence's text in the word processor) or into analyse.
std::u16string_view CommeDansTexteur(PhraseAnalysee const &phrase, std::u16string_view texteur, int32_t debut,
                                     int32_t fin, std::u16string_view analyse)
{
    // An empty part has nothing to compare, and its bounds are not worth converting.
    if (fin <= debut)
        return analyse;
    // The two ends go through separate conversions, one for starts and one for ends, and are then
    // brought back from positions in the word processor's text to positions in the sentence.
    int32_t const x = phrase.DebutDansTexteurPourDebutDansTexteOrigAnalyse(debut) - phrase.DonneDebutPhDsTexteur();
    int32_t const y = phrase.FinDansTexteurPourFinDansTexteOrigAnalyse(fin) - phrase.DonneDebutPhDsTexteur();
    // The comparison below goes character by character, so the two parts must have the same
    // length. A part that falls outside the sentence's text, or whose length differs, is answered
    // with the analysis text.
    if (x < 0 || y < x || static_cast<std::size_t>(y) > texteur.size() ||
        static_cast<std::size_t>(y - x) != analyse.size())
        return analyse;
    std::u16string_view const t = texteur.substr(static_cast<std::size_t>(x), analyse.size());
    // A pair passes when the characters are equal or both are blanks. A single other difference
    // gives the whole part back from the analysis text, so the two sources are not mixed within
    // one part.
    for (std::size_t i = 0; i < analyse.size(); ++i)
        if (t[i] != analyse[i] && !(UniCaractere::EstBlanc(t[i]) && UniCaractere::EstBlanc(analyse[i])))
            return analyse;
    return t;
}

// Characters [debut, fin) of the analysis text, none when fin <= debut (as
// the token readers give them).
std::u16string_view PartieOrig(std::u16string_view orig, int32_t debut, int32_t fin)
{
    // Without this test a negative length would become a huge count when cast, and the view would
    // run to the end of the text.
    if (fin <= debut)
        return {};
    return orig.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

} // namespace

UniChaine ResAnalyseML::DonneTexteCorrige(int masque) const
{
    Verrou v(mutex);
    // Each gap between two units is written once: as the unit after it
    // rewrites its blanks before, else as the unit before it leaves its blanks
    // after (typed, or rewritten by one of its corrections). Appending each
    // unit with its own blanks after would lose what a correction of the next
    // unit does to them (a space before "?", a repeated word deleted with the
    // blank before it).
    if (phrase == nullptr)
        return UniChaine();
    JetonsPhrase const &jetons = phrase->DonneJetons();
    // The texts are read once; a unit no correction changes is copied from
    // them (views, no strings of its own).
    nbk::ChaineN const texteurPhrase = phrase->DonneTexteTexteur();
    std::u16string_view const texteur = texteurPhrase.Prete();
    std::u16string_view const orig = jetons.DonneTexteOrigAnalyse().Prete();
    std::u16string texte;
    // Blanks waiting after the last unit written. They are held back because the next unit may
    // replace them with its own.
    std::u16string blancs;
    bool premiere = true;
    // The walk and the look-ups of the units found run under the lock held
    // here, without taking it again for every unit.
    auto const pourJeton = [this](int j) { return PourJeton(j); };
    // The loop has no step expression: AfficheSuivante itself moves jeton to the next unit and
    // sets it to nbJetons at the end.
    for (int jeton = -1; AfficheSuivante(nbJetons, jeton, pourJeton);) {
        ResAnalyseImpl const *r = EstDansPhrase(jeton) ? PourJeton(jeton) : DonneResAnalyseImplPourJeton(jeton);
        if (r == nullptr)
            continue;
        // A segment result that reads another sentence gives its texts.
        ResAnalyseImpl::UniteCorrigee const u = r->DonneUniteCorrigee(jeton, masque, r->DonnePhraseAnalysee() != phrase);
        // Suppose "chat" was written and one blank is waiting. If the correction of the next unit,
        // "?", rewrites the blanks before it as nothing, the result is "chat?" and the waiting
        // blank is dropped. Without that correction the blank is written first.
        if (!premiere) {
            if (u.corrigeAvant)
                texte += u.avant.Texte();
            else
                texte += blancs;
        }
        premiere = false;
        // The three positions cut out two parts of the analysis text: from debut to fin the unit
        // itself, and from fin to finBlancs the blanks after it.
        int32_t const debut = jetons.DebutJetonDansTexteOrigAnalyse(u.premier);
        int32_t const fin = jetons.FinJetonDansTexteOrigAnalyse(u.dernier, false);
        int32_t const finBlancs = jetons.FinJetonDansTexteOrigAnalyse(u.dernier, true);
        // What no correction changed is written as typed.
        if (u.telleQueTapee) {
            // Needs a name of its own, since CommeDansTexteur may return a view into it. The
            // characters are copied into texte before it goes out of scope.
            nbk::ChaineN const typee = phrase->DonneGraphieOrigDeA(u.premier, u.dernier, false, false);
            texte += CommeDansTexteur(*phrase, texteur, debut, fin, typee.Prete());
            blancs = CommeDansTexteur(*phrase, texteur, fin, finBlancs, PartieOrig(orig, fin, finBlancs));
            continue;
        }
        UniChaine const typee = T(phrase->DonneGraphieOrigDeA(u.premier, u.dernier, false, false));
        // A unit may carry a correction that leaves its own letters alone and only touches the
        // blanks. Its text is then still taken from the word processor's, which keeps the writer's
        // own kind of blanks inside it.
        texte += u.graphie == typee ? CommeDansTexteur(*phrase, texteur, debut, fin, typee.Texte())
                                    : std::u16string_view(u.graphie.Texte());
        if (u.corrigeApres)
            blancs = u.apres.Texte();
        else
            blancs = CommeDansTexteur(*phrase, texteur, fin, finBlancs, u.apres.Texte());
    }
    // The last unit has no successor to settle its blanks, so they are written here. When the walk
    // finds no unit, both strings are empty and so is the result.
    texte += blancs;
    return UniChaine(texte);
}

void ResAnalyseML::AppliqueCorrections()
{
    Verrou v(mutex);
    // Nothing is changed when the sentence reports its positions as saturated, since each
    // replacement is placed by those positions.
    if (phrase == nullptr || phrase->PositionsSaturees())
        return;
    // Each change is computed on the texts as the previous ones left them.
    for (int jeton = -1; DonneAfficheSuivante(jeton);) {
        ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(jeton);
        if (r == nullptr)
            continue;
        ModifCorr const modif = r->DonneModifCorr(jeton, 3);
        // Both flags are required. A change that is not valid, or that does not agree with the
        // word processor's text, is skipped and the walk goes on to the next unit.
        if (!modif.valide || !modif.texteurConforme)
            continue;
        // The word processor's text and the corrector's are changed together from the same
        // modification. Changing only one would make the positions computed for the next unit
        // disagree between the two.
        phrase->ChangeLaGraphieDansTexteur(modif, T(modif.remplacement));
        phrase->ChangeLaGraphieDansCorrecteur(modif);
    }
}

bool ResAnalyseML::DonneTexteAnalyse(std::vector<UniChaine> &textes, bool balisage) const
{
    Verrou v(mutex);
    // The test for an empty list is needed because all_of is true on an empty range, and Dernier
    // would then be asked for an element that does not exist. An empty list goes on to the walk,
    // adds nothing and returns true.
    if (!resultatsSegments.EstVide() &&
        std::all_of(resultatsSegments.begin(), resultatsSegments.end(),
                    [](ResAnalyseImpl const *r) { return r->EstSansAnalyse(); })) {
        textes.push_back(Localiser(DonneContextePerso(), resultatsSegments.Dernier()->DonneMessageAucuneAnalyse()));
        return false;
    }
    // From here on at least one segment result may have an analysis. Each unit's holder adds its
    // own text, so the texts come out in the order of the walk.
    for (int jeton = -1; DonneAfficheSuivante(jeton);)
        if (ResAnalyseImpl const *r = DonneResAnalyseImplPourJeton(jeton))
            r->DonneTexteAnalyse(jeton, true, textes, balisage);
    return true;
}

bool ResAnalyseML::ContientDialogue() const
{
    Verrou v(mutex);
    return std::any_of(resultatsSegments.begin(), resultatsSegments.end(),
                       [](ResAnalyseImpl const *r) { return r->ContientDialogue(); });
}

int ResAnalyseML::DonneStatsNbMots() const
{
    Verrou v(mutex);
    int n = 0;
    for (ResAnalyseImpl const *r : resultatsSegments)
        n += r->DonneStatsNbMots();
    return n;
}

int ResAnalyseML::DonneStatsNbMotsTexteAffiche() const
{
    Verrou v(mutex);
    // Counted by the sentence on its displayed text, whereas DonneStatsNbMots adds up the counts
    // of the segment results; the two need not agree.
    return phrase != nullptr ? phrase->CompteNbMotsDansTexteAffiche() : 0;
}

InterfaceRovavo_MotResultat *ResAnalyseML::DonneLeMot(int position, int &debut, int &fin, InterfaceRovavo *rovavo) const
{
    Verrou v(mutex);
    if (phrase == nullptr)
        return nullptr;
    int const jeton = phrase->DonneNoJetonSelonPosDansTexteur(position);
    ResAnalyseImpl const *r = PourJeton(jeton);
    if (r == nullptr)
        return nullptr;
    // Preset to the token found, so that the range is one token if the segment result does not
    // write these outputs.
    int premier = jeton;
    int dernier = jeton;
    auto const *mot = static_cast<InfoMotImpl const *>(r->DonneInfoMot(jeton, -1, &premier, &dernier));
    if (mot == nullptr)
        return nullptr;
    int c = 0;
    int d = 0;
    phrase->DonnePosJetonsDansTexteTexteur(premier, dernier, c, d);
    // Each early return leaves debut and fin as the caller passed them, so they mean something
    // only when the result is not null.
    if (c >= d)
        return nullptr;
    UniChaine const texte(phrase->DonneTexteTexteur().Prete().substr(static_cast<std::size_t>(c),
                                                                     static_cast<std::size_t>(d - c)));
    InterfaceRovavo_MotResultat *resultat =
        mot->DonneMotResultat(rovavo, texte, r->DonneChoixGraphie(jeton) == -1, false, false, false);
    // The positions c and d count from the start of the sentence. Adding that start gives
    // positions in the word processor's text: 4 and 9 in a sentence that starts at 100 become 104
    // and 109.
    debut = c + phrase->DonneDebutPhDsTexteur();
    fin = d + phrase->DonneDebutPhDsTexteur();
    return resultat;
}

unsigned ResAnalyseML::DonneDetectionsVigimel() const
{
    Verrou v(mutex);
    unsigned masque = 0;
    for (ResAnalyseImpl const *r : resultatsSegments)
        masque |= r->DonneDetectionsVigimel();
    return masque;
}

void ResAnalyseML::DonneRuptures(std::vector<DetectPrisme *> &sortie) const
{
    Verrou v(mutex);
    for (ResAnalyseImpl const *r : resultatsSegments)
        r->DonneRuptures(sortie);
}

bool ResAnalyseML::MentionnePieceJointe(UniChaine &sortie) const
{
    Verrou v(mutex);
    // Stops at the first segment result that finds a mention, so sortie holds that one and later
    // mentions are not looked for.
    return std::any_of(resultatsSegments.begin(), resultatsSegments.end(),
                       [&](ResAnalyseImpl const *r) { return r->MentionnePieceJointe(sortie); });
}

void ResAnalyseML::DetectionsPrisme(std::vector<DetectPrisme const *> &gardees,
                                    std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const
{
    Verrou v(mutex);
    // A list of its own, shared by the segment results in turn, so that each sees what the earlier
    // ones stored and not what the caller already had in gardees. The pointers in it are lent;
    // those in cedees pass to the caller.
    std::vector<DetectPrisme *> detections;
    for (ResAnalyseImpl const *r : resultatsSegments)
        r->DetectionsPrisme(detections, cedees, prisme);
    gardees.insert(gardees.end(), detections.begin(), detections.end());
    AjoutePhrasesLongues(cedees, prisme);
}

void ResAnalyseML::ComptePrismes(IdPrisme prisme, std::function<void(IdPrisme)> const &compte, int *mots,
                                 std::size_t *segments) const
{
    Verrou v(mutex);
    // Set to 0 before the walk because each segment result receives the same counter. Both outputs
    // are optional.
    if (mots != nullptr)
        *mots = 0;
    if (segments != nullptr)
        *segments = static_cast<std::size_t>(resultatsSegments.Taille());
    // The stored detections of every segment, as DetectionsPrisme keeps them:
    // a segment's tone mark is left out when an earlier one is stored.
    std::vector<DetectPrisme *> stockees;
    // The segment results may report through compte directly or store detections in the shared
    // list. The stored ones are counted only after the walk, once the list is complete.
    for (ResAnalyseImpl const *r : resultatsSegments)
        r->ComptePrismes(stockees, prisme, compte, mots);
    for (DetectPrisme const *d : stockees)
        compte(d->DonneIdPrisme());
    // Rare: the long sentences come only under their filter's ancestors.
    std::vector<std::unique_ptr<DetectPrisme>> longues;
    AjoutePhrasesLongues(longues, prisme);
    for (std::unique_ptr<DetectPrisme> const &d : longues)
        compte(d->DonneIdPrisme());
}

// Adds one detection for each readability sentence that reaches the word threshold. It takes no
// lock: its callers hold it.
void ResAnalyseML::AjoutePhrasesLongues(std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const
{
    IdPrisme const longues = IdPrisme::DepuisMot(kIdFiltrePhrasesLongues);
    // An invalid identifier means no filter and lets everything through. Otherwise the
    // long-sentence filter must be the requested one or lie below it; asking for an unrelated
    // prism adds nothing.
    if (prisme.EstValide()) {
        Filtre const *filtre = FiltrePourId(prisme);
        Filtre const *filtreLongues = FiltrePourId(longues);
        if (filtre == nullptr || filtreLongues == nullptr || !filtreLongues->DescendantDeOuEgal(filtre))
            return;
    }
    // The threshold is a setting of the sentence's context, which only an
    // analysed segment gives.
    if (phrase == nullptr || phrase->DonneJetonsSegmentRacine() == nullptr || resultatsSegments.EstVide())
        return;
    int const seuil = DonneContextePerso().DonneReglagesLing().SeuilPhrasesLongues();
    // A threshold of 0 switches the detection off. Without this test each readability sentence
    // would reach it.
    if (seuil == 0)
        return;
    std::vector<BornePhraseLisibilite> bornes;
    phrase->TrouveBornesLisibiliteSegments(bornes);
    // The threshold is inclusive: with a setting of 40, a sentence of 40 words is reported and one
    // of 39 is not.
    for (BornePhraseLisibilite const &b : bornes)
        if (b.nbMots >= seuil)
            cedees.push_back(
                std::make_unique<BornePrisme>(b.premierJeton, b.finJeton, longues, static_cast<uint32_t>(b.nbMots)));
}

// ---- The whole sentence ----

ContextePerso const &ResAnalyseML::DonneContextePerso() const
{
    Verrou v(mutex);
    return resultatsSegments.Premier()->DonneContextePerso(); // throws without segment result
}

std::optional<int> ResAnalyseML::DonneIndexGlobal(int jeton, int arbre,
                                                  correcteur::analyse::ResultatsAnalyseLibparlance const &r) const
{
    Verrou v(mutex);
    ResAnalyseImpl const *resultat = PourJeton(jeton);
    if (resultat == nullptr)
        return std::nullopt;
    // The key is the address of the segment result, so r must come from DonneAnalysePhrase on this
    // object while its segment results are still the same.
    auto const it = r.premierArbreParSegment.find(resultat);
    if (it == r.premierArbreParSegment.end())
        return std::nullopt;
    // Turns a segment's own tree number into its place among the trees of the whole sentence: if
    // the segment's trees start at 3, its tree 1 is number 4. The tree number itself is not
    // checked.
    return it->second + arbre;
}

namespace {

// A token interval of an active segment: first token, end token, and the
// segment's rank among the active segments (a stable order, unlike addresses).
using IntervalleSegment = std::tuple<int, int, std::size_t>;

template <class Iterateur>
void AjouteIntervalles(std::set<IntervalleSegment> &ensemble, Iterateur debut, Iterateur fin, std::size_t rang)
{
    // The last token is inclusive, so 1 is added to obtain an exclusive end: tokens 3 to 5 are
    // stored as 3 and 6. The set sorts by first token, then end, then rank.
    for (auto it = debut; it != fin; ++it)
        ensemble.emplace(boost::icl::first(*it), boost::icl::last(*it) + 1, rang);
}

} // namespace

correcteur::analyse::ResultatsAnalyseComplets ResAnalyseML::DonneAnalysePhrase() const
{
    using namespace correcteur::analyse;
    Verrou v(mutex);
    ResultatsAnalyseComplets resultats;
    // Without segment results, sentence or root segment there is nothing to describe, and the
    // default-constructed answer is returned.
    if (resultatsSegments.EstVide() || phrase == nullptr || phrase->DonneJetonsSegmentRacine() == nullptr)
        return resultats;

    std::vector<JetonsSegment *> actifs;
    phrase->DonneJetonsSegmentsActifs(actifs);
    // Sorted sets put the intervals in reading order even when segments interleave. The rank gives
    // the way back to the segment through actifs, which must not be reordered after this.
    std::set<IntervalleSegment> analyses;
    std::set<IntervalleSegment> etrangers;
    for (std::size_t i = 0; i < actifs.size(); ++i) {
        AjouteIntervalles(analyses, actifs[i]->beginIntervalles(), actifs[i]->endIntervalles(), i);
        AjouteIntervalles(etrangers, actifs[i]->beginIntervallesLangueEtrangereAbsorbes(),
                          actifs[i]->endIntervallesLangueEtrangereAbsorbes(), i);
    }

    ResultatsAnalyseInterface &interface = resultats.interface;
    for (auto const &[debut, fin, rang] : etrangers)
        if (ResAnalyseImpl const *r = actifs[rang]->DonneResAnalyse())
            interface.intervallesLangueEtrangere.push_back(r->DonneIntervalleCaracteres(Intervalle<int>{debut, fin}));

    // Made once for the whole sentence, so that an apostille, a correction or
    // a prism span shared by several segments is entered once.
    ResAnalyseImpl::IndexApostilles apostilles;
    ResAnalyseImpl::IndexCorrections corrections;
    ResAnalyseImpl::IndexDetectionsPrismes prismes;
    // One output segment is made per interval, so a segment result spread over two intervals
    // appears twice in the output, while its trees are entered once.
    for (auto const &[debut, fin, rang] : analyses) {
        ResAnalyseImpl const *r = actifs[rang]->DonneResAnalyse();
        if (r == nullptr)
            continue;
        Intervalle<char> const caracteres = r->DonneIntervalleCaracteres(Intervalle<int>{debut, fin});
        StatsAnalyse const stats = r->DonneStatsAnalyses();
        // The emplace keeps the existing entry when the segment result has been met before. A
        // first result with 2 trees starts at 0 and the next at 2; when the first returns with
        // another interval, it gets 0 again and adds no tree.
        auto [place, nouveau] = resultats.libparlance.premierArbreParSegment.emplace(
            r, static_cast<int32_t>(interface.arbres.size()));
        int const premierArbre = place->second;
        if (nouveau)
            for (int a = 0; a < stats.nbAnalyses; ++a)
                interface.arbres.push_back(Arbre{static_cast<int32_t>(interface.arbres.size()), {}, {}});
        correcteur::analyse::Segment segment;
        segment.numero = static_cast<int32_t>(interface.segments.size());
        segment.langue = actifs[rang]->DonneLangue();
        segment.intervalle = caracteres;
        segment.arbreInitial = stats.noAnalyse;
        for (int a = 0; a < stats.nbAnalyses; ++a)
            segment.arbres.push_back(premierArbre + a);
        interface.segments.push_back(std::move(segment));
        // Called once the trees that start at premierArbre exist, so the segment result can fill
        // them in.
        r->RemplisAnalysePhrase(resultats, apostilles, corrections, prismes, premierArbre, EmpanJetons{debut, fin});
    }

    interface.idPhrase = phrase->DonneUUID();
    // Must follow the loop: it adds its detections to each tree, and a tree created later would
    // lack them.
    AjouteDetectionsPhrasesLongues(resultats, apostilles);
    for (auto const &[debut, fin] : phrase->DonneIntervallesExclusParNormalisation())
        resultats.normalisation.exclusions.push_back(Intervalle<char>{debut, fin});
    resultats.normalisation.indexBlancConservay = phrase->DonneIndexBlancConservay();
    resultats.libparlance.vigimel.erreurs = DonneDetectionsVigimel() != 0;
    // Receives the text of the mention, which is not used here: only whether there is one goes
    // into the answer.
    UniChaine mention;
    resultats.libparlance.vigimel.pieceJointe = MentionnePieceJointe(mention);
    return resultats;
}

void ResAnalyseML::AjouteDetectionsPhrasesLongues(correcteur::analyse::ResultatsAnalyseComplets &resultats,
                                                  std::map<UniChaine, int> &apostilles) const
{
    using namespace correcteur::analyse;
    // The owner may forbid the long-sentence remarks.
    if (phrase == nullptr || (phrase->DonneRestrictionsCorrecteur() & kRestrictionPhrasesLongues) != 0)
        return;
    std::vector<std::unique_ptr<DetectPrisme>> longues;
    AjoutePhrasesLongues(longues, IdPrisme());
    Filtre const *filtre = FiltrePourId(IdPrisme::DepuisMot(kIdFiltrePhrasesLongues));
    // Besides having something to report, the sentence needs at least one token, since the
    // interval below ends at token nbJetons - 1.
    if (longues.empty() || filtre == nullptr || nbJetons == 0)
        return;
    ContextePerso const &contexte = DonneContextePerso();
    eLangue const langue = DonneLanguePhrase();
    ResultatsAnalyseInterface &interface = resultats.interface;
    Detection detection;
    // The whole sentence, from the start of its first token to the end of its last.
    phrase->DonnePosJetonsDansTexteur(0, nbJetons - 1, detection.intervalle.borneDebut, detection.intervalle.borneFin);
    DetectionVoletStyleCardinalitay style;
    style.type = static_cast<TypeErreur>(kTypeErreurPhrasesLongues);
    // Uses the same index as the segment results did, so an apostille text they have already
    // entered is found again instead of being added twice.
    style.idApostille = ResAnalyseImpl::TrouveOuInsereApostille(
        interface.apostilles, apostilles, nbk::ChaineN(std::u16string_view(filtre->DonneChainePourOccurrence(contexte, langue).Texte())));
    if (IdArticle const article = filtre->DonneArticleGuides(contexte, langue); article.EstValide())
        style.guide = article;
    // One remark per readability sentence long enough, carrying its word
    // count; two of the same count are one detection, listed once in each tree.
    for (std::unique_ptr<DetectPrisme> const &longue : longues) {
        // Only the word count and the number change from one remark to the next; the type, the
        // apostille, the guide and the interval are prepared once before the loop.
        style.cardinalitay = longue->DonneNbMots();
        detection.genre = style;
        if (std::find(interface.detections.begin(), interface.detections.end(), detection) !=
            interface.detections.end())
            continue;
        // The number given to the detection is its place in the vector, and the trees refer to it
        // by that number. It goes to each tree because the length of a sentence does not depend on
        // which analysis is chosen.
        int32_t const index = static_cast<int32_t>(interface.detections.size());
        detection.id = index;
        interface.detections.push_back(detection);
        for (Arbre &arbre : interface.arbres)
            arbre.detections.push_back(index);
    }
}
