// The text-wide groups of repeated words, heavy repetitions and repeated
// sentences, shown to the client as one global detection per group with one
// child per occurrence. Each computation of the text container reports its
// groups through three callbacks sharing one context of what was sent.

#include <map>
#include <memory>
#include <utility>

#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"

namespace correcteur::async {

namespace {

using correcteur::analyse::DetectionGlobale;
using correcteur::analyse::TypeErreur;
using correcteur::incremental::IterateurInfoMotsTexte;
using correcteur::incremental::IterateurJetonsTexte;

// Creation and removal events carry the same value here, for all three kinds of group, so a
// removal is filed under the type of the creation it undoes.
constexpr int32_t kTypeDetectionsRepetitions = 1;

// One member of a group: its key, its sentence and its interval, and whether
// the user ignored it.
template <class Cle>
struct Membre {
    // Finds the member's identifier in the group's entry. Two members of one group with equal keys
    // would therefore share one identifier.
    Cle cle;
    // Null when the sentence iterator was not valid. CreeGroupe then sends a default Uuid as the
    // occurrence's sentence and skips the check for ignored detections.
    Phrase const *phrase = nullptr;
    correcteur::analyse::Intervalle<char> intervalle;
};

// Builds the parent of a group. It has a type but neither a parent identifier nor an occurrence;
// the children carry those and point to it through idParent.
DetectionGlobale DetectionGroupe(boost::uuids::uuid const &id, TypeErreur type)
{
    DetectionGlobale d;
    d.id = id;
    d.attributsSupplementaires = correcteur::analyse::AttributsTypeErreur{type};
    return d;
}

// The creation of a group: the group's detection and one per member, the
// members keeping the identifier of a key already sent. The identifiers are
// recorded once the event is built.
template <class Cle, class Membres>
void CreeGroupe(CorrecteurAsync &c, ContexteGroupes<Cle> &contexte, uint64_t numero, TypeErreur type,
                Membres const &membres, std::optional<TypeErreur> typeIgnore)
{
    CorrecteurAsync::Etat &e = CorrecteurAsyncHelper::EtatDe(c);
    EntreeGroupe<Cle> entree;
    // Identifiers survive only while the group's number is still in the context. The modification
    // callbacks remove the group first, so the creation that follows finds no entry here and gives
    // its members new identifiers. Keys copied from an old entry stay in the new one even if they
    // are not in membres, and a later removal lists them too.
    if (auto const it = contexte.find(numero); it != contexte.end())
        entree.membres = it->second.membres;
    // The group's own identifier is new at each creation, even when its members keep theirs.
    entree.id = libquorvel::NouvelUuid();
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsRepetitions;
    // The parent goes in ahead of its children, so a group of three members gives an event of four
    // detections.
    n.detections.push_back(DetectionGroupe(entree.id, type));
    for (Membre<Cle> const &m : membres) {
        auto const place = entree.membres.find(m.cle);
        // Reuses the known identifier or makes one and stores it in the entry at once. With keys A
        // and B known and members A, B and C, only C gets a new identifier, and the entry then
        // holds all three for the removal.
        boost::uuids::uuid const id =
            place != entree.membres.end() ? place->second : entree.membres.emplace(m.cle, libquorvel::NouvelUuid()).first->second;
        DetectionGlobale d;
        d.id = id;
        d.idParent = entree.id;
        d.occurrence = correcteur::analyse::Occurrence{m.phrase != nullptr ? m.phrase->DonneUUID() : Uuid{}, m.intervalle};
        // Runs only for the kind of group that passes typeIgnore, which is repeated words; for the
        // other two ignorer keeps its default. The sentence is needed as well, because its text
        // without blanks is part of the question.
        if (typeIgnore && m.phrase != nullptr && e.ctrlCorr)
            d.ignorer = EstIgnoreePourTypeErreur(*e.ctrlCorr, m.intervalle.borneDebut, m.intervalle.borneFin,
                                                 TexteSansBlancs(*m.phrase), *typeIgnore);
        n.detections.push_back(std::move(d));
    }
    // The entry is moved from here, so nothing below may read it. The event has its own copies of
    // the identifiers.
    contexte.insert_or_assign(numero, std::move(entree));
    CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

// Builds the removal from the identifiers kept in the context, not from the engine's members. It
// thus names just what CreeGroupe recorded, whatever the group contains by now.
template <class Cle>
void SupprimeGroupe(CorrecteurAsync &c, ContexteGroupes<Cle> &contexte, uint64_t numero)
{
    auto const it = contexte.find(numero);
    if (it == contexte.end()) {
        // Not in the engine's order; nothing was sent for it.
        LOG(WARNING) << "Suppression d'un groupe de répétitions inconnu (" << numero << ") : ignorée.";
        return;
    }
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = kTypeDetectionsRepetitions;
    for (auto const &[cle, id] : it->second.membres)
        s.detections.push_back(id);
    // The parent is listed after its children, the reverse of the creation.
    s.detections.push_back(it->second.id);
    // Erasing invalidates the iterator, so this must come after the last read of the entry.
    contexte.erase(it);
    CorrecteurAsyncHelper::Journalise(c, std::move(s));
}

// The analysis of a sentence of the container, or null.
ResAnalyse const *AnalyseDe(correcteur::incremental::IterateurPhrases const &phrase)
{
    // An invalid iterator must not be dereferenced, hence the test first. A valid sentence can
    // still give null when it has no analysis yet.
    return phrase.EstValide() ? phrase->analyse.get() : nullptr;
}

using AlgoRepetitions = correcteur::incremental::RegroupementsRepetitions;
using AlgoLourdeurs = correcteur::incremental::RegroupementsLourdeurs;
using AlgoPhrases = correcteur::incremental::AlgorithmeRepetitionPhraseIncremental;

// Turns each association of the range into one member, in the engine's order, with the word's
// iterator as key. A word without a sentence or an analysis still gives a member, so the number of
// children matches the range.
std::vector<Membre<IterateurInfoMotsTexte>> MembresRepetitions(AlgoRepetitions::IterateurAssociation debut,
                                                               AlgoRepetitions::IterateurAssociation fin)
{
    std::vector<Membre<IterateurInfoMotsTexte>> r;
    for (auto it = debut; it != fin; ++it) {
        IterateurInfoMotsTexte const &mot = it->second.position;
        Membre<IterateurInfoMotsTexte> m{mot, mot.DonneIterateurPhrases().EstValide() ? mot.DonneIterateurPhrases().DonnePhrase() : nullptr, {}};
        // Without an analysis the interval keeps its default value.
        if (ResAnalyse const *a = AnalyseDe(mot.DonneIterateurPhrases())) {
            // The engine's interval is in the zone; the client's in the sentence.
            m.intervalle = a->DonneIntervalleCaracteres(mot);
            // Both bounds lose the start of the sentence: in a sentence that starts at 40, a word
            // at 45 to 50 becomes 5 to 10.
            if (m.phrase != nullptr) {
                m.intervalle.borneDebut -= m.phrase->DonneDebutPhDsTexteur();
                m.intervalle.borneFin -= m.phrase->DonneDebutPhDsTexteur();
            }
        }
        r.push_back(std::move(m));
    }
    return r;
}

// Turns each association, which covers a run of tokens, into one member keyed by its first token.
// The run is converted to character positions by the sentence itself.
std::vector<Membre<IterateurJetonsTexte>> MembresLourdeurs(AlgoLourdeurs::IterateurAssociation debut,
                                                           AlgoLourdeurs::IterateurAssociation fin)
{
    std::vector<Membre<IterateurJetonsTexte>> r;
    for (auto it = debut; it != fin; ++it) {
        IterateurJetonsTexte const &premier = it->second.debut;
        // The end is exclusive: a run from token 4 to token 7 ends on token 6. If the end's number
        // is not above the first one, say 4 and 0, the maximum taken below keeps token 4, so the
        // run never ends before it starts.
        IterateurJetonsTexte dernier = it->second.fin;
        auto const &phrase = premier.DonneIterateurPhrases();
        Membre<IterateurJetonsTexte> m{premier, phrase.EstValide() ? phrase.DonnePhrase() : nullptr, {}};
        // The last token is the one before the end position.
        int32_t const noDernier = std::max(premier.DonneNoJeton(), dernier.DonneNoJeton() - 1);
        // The cast gives null both for a null sentence and for one of another class; in either
        // case the interval keeps its default value.
        if (auto const *impl = dynamic_cast<PhraseImpl const *>(m.phrase)) {
            int32_t d = 0;
            int32_t f = 0;
            impl->DonnePosJetonsDansTexteTexteur(premier.DonneNoJeton(), noDernier, d, f);
            m.intervalle = {d, f};
        }
        r.push_back(std::move(m));
    }
    return r;
}

// Makes one member per sentence, keyed by where the sentence starts in the client's text. Entries
// without a sentence are skipped, so the group can have fewer children than the range has entries.
std::vector<Membre<int32_t>> MembresPhrases(AlgoPhrases::IterateurTable debut, AlgoPhrases::IterateurTable fin)
{
    std::vector<Membre<int32_t>> r;
    for (auto it = debut; it != fin; ++it) {
        Phrase const *p = it->second.phrase;
        if (p == nullptr)
            continue;
        // The interval is relative to the sentence itself, so it starts at 0 and stops before the
        // blanks left out of the length.
        r.push_back({p->DonneDebutPhDsTexteur(), p, {0, p->DonneLgDansTexteurExclBlancs()}});
    }
    return r;
}

// Takes the type from the first association's filter and lets it stand for the whole group.
TypeErreur TypeLourdeur(AlgoLourdeurs::IterateurAssociation debut, AlgoLourdeurs::IterateurAssociation fin)
{
    // With an empty range debut is the end iterator, which must not be dereferenced below.
    if (debut == fin)
        return TypeErreur{};
    // A prism without a type does not occur in the engine's data; the group
    // then goes with the default type.
    return ResAnalyseImpl::DonneTypeErreur(debut->second.data.filtre).value_or(TypeErreur{});
}

} // namespace

// ---- Repeated words ----

AlgoRepetitions::Callback CorrecteurAsyncHelper::DonneCallbackCreationGroupeRepetitions(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitions> contexte)
{
    // The closure shares ownership of the context but holds the session as a plain pointer, so the
    // session must outlive the callback or have it replaced by RetireCallbacksRepetitions. Type 9
    // is passed twice: as the group's type and as the type looked up among the ignored detections.
    return [c, contexte](regroupements::Groupe const &g, auto debut, auto fin) {
        CreeGroupe(*c, *contexte, g.id, TypeErreur{9}, MembresRepetitions(debut, fin), TypeErreur{9});
    };
}

AlgoRepetitions::Callback CorrecteurAsyncHelper::DonneCallbackSuppressionGroupeRepetitions(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitions> contexte)
{
    // The member range is left unused, since the context already knows what to remove.
    return [c, contexte](regroupements::Groupe const &g, auto, auto) { SupprimeGroupe(*c, *contexte, g.id); };
}

// A modification reaches the client as a removal followed by a full creation, both working on the
// same context.
AlgoRepetitions::Callback CorrecteurAsyncHelper::DonneCallbackModificationGroupeRepetitions(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitions> contexte)
{
    auto suppression = DonneCallbackSuppressionGroupeRepetitions(c, contexte);
    auto creation = DonneCallbackCreationGroupeRepetitions(c, contexte);
    return [suppression, creation](regroupements::Groupe const &g, auto debut, auto fin) {
        // The removal must come first. After a creation it would find the new entry under the same
        // number and withdraw the group just sent.
        suppression(g, debut, fin);
        creation(g, debut, fin);
    };
}

// ---- Heaviness ----

AlgoLourdeurs::Callback CorrecteurAsyncHelper::DonneCallbackCreationGroupeLourdeurs(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeLourdeurs> contexte)
{
    return [c, contexte](regroupements::Groupe const &g, auto debut, auto fin) {
        // The type varies from group to group here, and no ignored type is given, so these members
        // are not checked against the user's ignored detections.
        CreeGroupe(*c, *contexte, g.id, TypeLourdeur(debut, fin), MembresLourdeurs(debut, fin), std::nullopt);
    };
}

AlgoLourdeurs::Callback CorrecteurAsyncHelper::DonneCallbackSuppressionGroupeLourdeurs(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeLourdeurs> contexte)
{
    return [c, contexte](regroupements::Groupe const &g, auto, auto) { SupprimeGroupe(*c, *contexte, g.id); };
}

AlgoLourdeurs::Callback CorrecteurAsyncHelper::DonneCallbackModificationGroupeLourdeurs(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeLourdeurs> contexte)
{
    auto suppression = DonneCallbackSuppressionGroupeLourdeurs(c, contexte);
    auto creation = DonneCallbackCreationGroupeLourdeurs(c, contexte);
    return [suppression, creation](regroupements::Groupe const &g, auto debut, auto fin) {
        // Same order as for repeated words: the removal has to read the old entry before the
        // creation writes the new one.
        suppression(g, debut, fin);
        creation(g, debut, fin);
    };
}

// ---- Repeated sentences ----

AlgoPhrases::Callback CorrecteurAsyncHelper::DonneCallbackCreationGroupeRepetitionPhrase(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> contexte)
{
    // This algorithm hands over the group's key directly rather than a group object, and the key
    // serves as the number in the context.
    return [c, contexte](uint64_t cle, AlgoPhrases::IterateurTable debut, AlgoPhrases::IterateurTable fin) {
        CreeGroupe(*c, *contexte, cle, TypeErreur{76}, MembresPhrases(debut, fin), std::nullopt);
    };
}

AlgoPhrases::Callback CorrecteurAsyncHelper::DonneCallbackSuppressionGroupeRepetitionPhrase(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> contexte)
{
    return [c, contexte](uint64_t cle, AlgoPhrases::IterateurTable, AlgoPhrases::IterateurTable) {
        SupprimeGroupe(*c, *contexte, cle);
    };
}

AlgoPhrases::Callback CorrecteurAsyncHelper::DonneCallbackModificationGroupeRepetitionPhrase(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> contexte)
{
    auto suppression = DonneCallbackSuppressionGroupeRepetitionPhrase(c, contexte);
    auto creation = DonneCallbackCreationGroupeRepetitionPhrase(c, contexte);
    return [suppression, creation](uint64_t cle, AlgoPhrases::IterateurTable debut, AlgoPhrases::IterateurTable fin) {
        // Removes the old entry before the creation reuses its key.
        suppression(cle, debut, fin);
        creation(cle, debut, fin);
    };
}

// Gives each algorithm present its three callbacks. The controller must exist, as it is not tested
// here. Installing again starts from empty contexts, so a group sent through earlier callbacks is
// then unknown and its removal is only logged.
void CorrecteurAsyncHelper::InstalleCallbacksRepetitions(CorrecteurAsync *c)
{
    correcteur::incremental::ConteneurTexte &conteneur = c->e->ctrlCorr->DonneConteneurTexte();
    if (auto *a = conteneur.algorithmeRepetitions) {
        // One context per algorithm: group numbers of different algorithms may coincide without
        // mixing their entries, while the three callbacks of one algorithm see the same groups.
        auto contexte = std::make_shared<ContexteGroupeRepetitions>();
        a->callbackCreationGroupe = DonneCallbackCreationGroupeRepetitions(c, contexte);
        a->callbackModificationGroupe = DonneCallbackModificationGroupeRepetitions(c, contexte);
        a->callbackSuppressionGroupe = DonneCallbackSuppressionGroupeRepetitions(c, contexte);
    }
    if (auto *l = conteneur.lourdeursParRepetition) {
        auto contexte = std::make_shared<ContexteGroupeLourdeurs>();
        l->callbackCreationGroupe = DonneCallbackCreationGroupeLourdeurs(c, contexte);
        l->callbackModificationGroupe = DonneCallbackModificationGroupeLourdeurs(c, contexte);
        l->callbackSuppressionGroupe = DonneCallbackSuppressionGroupeLourdeurs(c, contexte);
    }
    if (auto *p = conteneur.algorithmeRepetitionPhrases) {
        auto contexte = std::make_shared<ContexteGroupeRepetitionsPhrases>();
        p->callbackCreation = DonneCallbackCreationGroupeRepetitionPhrase(c, contexte);
        p->callbackModification = DonneCallbackModificationGroupeRepetitionPhrase(c, contexte);
        p->callbackSuppression = DonneCallbackSuppressionGroupeRepetitionPhrase(c, contexte);
    }
}

// Replaces the callbacks with ones that do nothing, so the engine can still call them while
// nothing more is sent to the client. The replaced closures let go of their context and of the
// session pointer.
void CorrecteurAsyncHelper::RetireCallbacksRepetitions(CorrecteurAsync *c)
{
    correcteur::incremental::ConteneurTexte &conteneur = c->e->ctrlCorr->DonneConteneurTexte();
    // The generic parameters let one lambda fit both signatures, the one that takes a group and
    // the one that takes a numeric key.
    auto const rien = [](auto const &, auto, auto) {};
    if (auto *a = conteneur.algorithmeRepetitions) {
        a->callbackCreationGroupe = rien;
        a->callbackModificationGroupe = rien;
        a->callbackSuppressionGroupe = rien;
    }
    if (auto *l = conteneur.lourdeursParRepetition) {
        l->callbackCreationGroupe = rien;
        l->callbackModificationGroupe = rien;
        l->callbackSuppressionGroupe = rien;
    }
    if (auto *p = conteneur.algorithmeRepetitionPhrases) {
        p->callbackCreation = rien;
        p->callbackModification = rien;
        p->callbackSuppression = rien;
    }
}

} // namespace correcteur::async
