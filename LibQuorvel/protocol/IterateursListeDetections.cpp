/*
 * Turns events and per-sentence analysis results into a stream of small tree edits on an LDD,
 * through iterators that work one step at a time. Dereferencing does the work: it changes the
 * LDD's global or display tree, moves a state machine on and returns an action describing the
 * edit, or a no-op. Incrementing moves to the next item once that item is finished, so one
 * detection may take several rounds for its prism node, its language nodes and itself. Callers
 * must therefore pair each dereference with one increment and apply the actions in order. The
 * walks share the LDD's two trees, its index of global nodes by sentence and its store of
 * invalidated nodes.
 */
#include "LibQuorvel/protocol/IterateursListeDetections.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <glog/logging.h>

#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/Prisme.h"

namespace correcteur::async {

using correcteur::analyse::Detection;
using correcteur::analyse::DetectionGlobale;

namespace {

// Nodes carry their prism in one of two attribute kinds, prism node or root. A node of another
// kind, such as a detection or a language node, gives a default IdPrisme, so a caller that needs a
// real prism must check the kind first.
IdPrisme PrismeDuNoeud(ELDD const &e)
{
    if (auto const *p = std::get_if<AttributsIdPrisme>(&e.attributs))
        return p->prisme;
    if (auto const *r = std::get_if<AttributsRacine>(&e.attributs))
        return r->prisme;
    return IdPrisme();
}

// Whether the detections of prism p may go to the view: the view itself or a prism
// below it.
bool DansLaVue(IdPrisme p, IdPrisme vue)
{
    if (p == vue)
        return true;
    // A prism with no filter is outside the view unless it is the view itself, which the equality
    // test above has already settled.
    Filtre const *f = FiltrePourId(p);
    return f != nullptr && f->DescendantDe(FiltrePourId(vue));
}

// Whether a global detection belongs to the etymology prism.
bool DuPrismeEtymologie(DetectionGlobale const &d)
{
    // The get_if gives null when the extra attributes hold another alternative. Such a detection
    // counts as not etymology, which puts it in the word view rather than in none.
    auto const *t = std::get_if<correcteur::analyse::AttributsTypePrisme>(&d.attributsSupplementaires);
    Filtre const *etymologie = FiltreCommunPourId(ePrismeEtymologie);
    return t != nullptr && etymologie != nullptr && t->identPrisme == etymologie->DonneIdUnique();
}

// The single-sentence occurrence comes first, then the sentence where a multi-sentence one starts,
// then a nil id. DebutDeLOccurrence tests in the same order, so the sentence and the offset taken
// from one detection describe the same occurrence. Keep the two in step.
Uuid PhraseDeLOccurrence(DetectionGlobale const &d)
{
    if (d.occurrence)
        return d.occurrence->idPhrase;
    if (d.occurrenceMultiphrase)
        return d.occurrenceMultiphrase->borneDebut.idPhrase;
    return Uuid{};
}

// The offset counts within the sentence given by PhraseDeLOccurrence. Zero also stands for a
// detection without an occurrence, so it can't be used to tell the two cases apart.
int32_t DebutDeLOccurrence(DetectionGlobale const &d)
{
    if (d.occurrence)
        return d.occurrence->intervalle.borneDebut;
    if (d.occurrenceMultiphrase)
        return d.occurrenceMultiphrase->borneDebut.indexChar;
    return 0;
}

// Walks use this to tell whether a find-or-create call changed the tree. If it did, that action
// has to be returned alone, because one dereference returns a single action.
bool EstNoOp(ActionLDD const &a)
{
    return std::holds_alternative<ActionNoOp>(a);
}

// Inserts a language node under the prism node of a prism in the display tree.
ActionLDD AjouteLangueSous(LDD &ldd, GrapheLDD &graphe, std::optional<IdPrisme> prisme, eLangue langue)
{
    // No prism, no prism node, a tree other than the display one, or a language node already there
    // all end in a no-op. The state machines can thus pass through both language states without
    // first checking whether the nodes are needed.
    if (!prisme)
        return ActionNoOp{};
    auto const noeud = ldd.TrouveNoeud(graphe, *prisme);
    if (noeud == graphe.end() || &graphe != &ldd.grapheAffichage)
        return ActionNoOp{};
    // The id is copied out of the graph before the insertion below changes that graph.
    Uuid const id = noeud->first;
    if (ldd.NoeudLangueExiste(ldd.grapheAffichage.Enfants(id), langue))
        return ActionNoOp{};
    return ldd.AjouteNoeud(langue, id);
}

} // namespace

// ---- Inserting global detections ----

IterateurInsereDetectionsGlobales IterateurInsereDetectionsGlobales::Debut(
    LDD &ldd, ClientCorrecteurAsync const &client, evenements::NouvellesDetectionsGlobales const &e,
    std::optional<IdPrisme> vue)
{
    // Starting from Fin gives both ends the same list, graph, view and prism. Equality compares
    // those fields too, so they must match for the walk to end.
    IterateurInsereDetectionsGlobales it = Fin(ldd, client, e, vue);
    it.courant = e.detections.begin();
    it.etat = Normal;
    if (vue) {
        // When the whole batch has one prism, it is accepted or refused here in one test. A
        // refused batch starts at its end and yields nothing.
        if (it.prismeDetections) {
            if (!DansLaVue(*it.prismeDetections, *vue))
                it.courant = it.fin;
        } else if (*vue == IdPrisme(ePrismeMots) || *vue == IdPrisme(ePrismeEtymologie)) {
            // A batch without a common prism is mixed, and it is shown in the word and etymology
            // views alone. The detections are then sorted out one by one, and the first may
            // already have to be skipped.
            it.SauteExclues();
        } else {
            it.courant = it.fin;
        }
    }
    // Covers an empty batch, a refused one and one whose detections were all skipped. Without it
    // the state would stay Normal and the walk would differ from Fin.
    if (it.courant == it.fin)
        it.etat = Termine;
    return it;
}

// The iterator keeps pointers to the list and the client and iterators into e.detections, so the
// event must outlive the walk and its detections must not change meanwhile.
IterateurInsereDetectionsGlobales IterateurInsereDetectionsGlobales::Fin(
    LDD &ldd, ClientCorrecteurAsync const &client, evenements::NouvellesDetectionsGlobales const &e,
    std::optional<IdPrisme> vue)
{
    IterateurInsereDetectionsGlobales it;
    it.ldd = &ldd;
    // Whether a view is given selects the tree. The same flag later selects the list of incomplete
    // detections, so the two walks over one event keep their pending parents apart.
    it.graphe = &ldd.Graphe(vue.has_value());
    it.client = &client;
    it.courant = e.detections.end();
    it.fin = e.detections.end();
    it.prismeVue = vue;
    // An error type on the first detection decides the prism for the whole batch. Otherwise the
    // event's type decides, and that may give no prism. The test for an empty list must come
    // first, since front() needs an element.
    if (!e.detections.empty() && e.detections.front().attributsSupplementaires.index() == 1)
        it.prismeDetections = PrismePourTypeErreur(std::get<1>(e.detections.front().attributsSupplementaires).typeErreur);
    else
        it.prismeDetections = PrismePourDetectionsGlobales(e.typeDetections);
    it.etat = Termine;
    return it;
}

// For a mixed batch, moves to the next detection that belongs in the view. With etymology, word,
// etymology as input, the etymology view stops at the first and third, and the word view at the
// second. Without a view, or with a common prism, nothing is skipped.
void IterateurInsereDetectionsGlobales::SauteExclues()
{
    if (!prismeVue || prismeDetections)
        return;
    bool const etymologie = *prismeVue == IdPrisme(ePrismeEtymologie);
    while (courant != fin && DuPrismeEtymologie(*courant) != etymologie)
        ++courant;
}

// Does one step for the current detection. The two language states run after AjouteNoeudIncomplet
// has asked for them, French then English, and leave avancer false. The walk then comes back to
// the detection that was waiting.
ActionLDD IterateurInsereDetectionsGlobales::operator*()
{
    switch (etat) {
    case AjouterFrancais:
        etat = AjouterAnglais;
        return AjouteLangueSous(*ldd, *graphe, prismeDetections, eLangue::Francais);
    case AjouterAnglais:
        etat = Normal;
        return AjouteLangueSous(*ldd, *graphe, prismeDetections, eLangue::Anglais);
    case Termine:
        return ActionNoOp{};
    case Normal:
        break;
    }
    if (courant == fin)
        return ActionNoOp{};
    DetectionGlobale const &d = *courant;
    if (d.attributsSupplementaires.valueless_by_exception())
        throw std::bad_variant_access(); // before any change to the list
    if (d.occurrence || d.occurrenceMultiphrase)
        return AjouteNoeud(d);
    // A detection without an occurrence has no place in the text yet, so it is kept aside as a
    // possible parent. It enters the tree later, when a located detection names it as an ancestor.
    auto &incomplets = ldd->IncompletsDe(prismeVue.has_value());
    // The same id may arrive again in a later event, and one entry per id is enough for the parent
    // lookup.
    if (std::none_of(incomplets.begin(), incomplets.end(), [&](DetectionGlobale const &x) { return x.id == d.id; }))
        incomplets.push_back(d);
    avancer = true;
    return ActionNoOp{};
}

// Inserts a located detection once its parent is in the tree. If the parent is missing but
// pending, that parent is inserted first and avancer stays false, so the next round meets the same
// detection with its parent present. Returning without avancer is how this walk asks for another
// try.
ActionLDD IterateurInsereDetectionsGlobales::AjouteNoeud(DetectionGlobale const &d)
{
    bool const vue = prismeVue.has_value();
    Uuid parent{};
    if (d.idParent) {
        if (graphe->find(*d.idParent) != graphe->end()) {
            parent = *d.idParent;
        } else {
            auto const q = ldd->TrouveParentIncomplet(*d.idParent, vue);
            if (q == ldd->IncompletsDe(vue).end()) {
                // Its parent never came: the detection is dropped.
                avancer = true;
                return ActionNoOp{};
            }
            return AjouteNoeudIncomplet(*q, d, 0);
        }
    } else {
        // A detection without a parent hangs directly under its prism node. If that node has just
        // been created, its insertion is this round's action and the detection follows in the next
        // one.
        auto [action, noeud] = ldd->TrouveOuCreeNoeudPrisme(*graphe, prismeDetections, d.attributsSupplementaires);
        if (!EstNoOp(action) || noeud == graphe->end())
            return action;
        parent = noeud->first;
    }
    avancer = true;
    return ldd->AjouteNoeud(*graphe, d, parent, vue, std::nullopt);
}

// Inserts the topmost pending ancestor that can be attached, one per round. If d needs B, B needs
// A and both are pending, the first round inserts A, the second B and the third d itself. Here q
// is the pending ancestor, while d supplies the sentence and offset that q lacks. Taking q by
// value matters: retire() erases the list entry q comes from and still reads q.id.
ActionLDD IterateurInsereDetectionsGlobales::AjouteNoeudIncomplet(DetectionGlobale q, DetectionGlobale const &d,
                                                                std::size_t profondeur)
{
    bool const vue = prismeVue.has_value();
    auto &incomplets = ldd->IncompletsDe(vue);
    auto const retire = [&] {
        std::erase_if(incomplets, [&](DetectionGlobale const &x) { return x.id == q.id; });
    };
    std::optional<Uuid> parent;
    if (q.idParent) {
        if (graphe->find(*q.idParent) != graphe->end()) {
            // Parent links could form a loop, so the depth is bounded by the number of pending
            // entries. With two entries naming each other, depths 0, 1 and 2 recurse and depth 3
            // stops. The entry reached there is then dropped, which leaves a shorter list for the
            // next round.
            parent = *q.idParent;
        } else if (profondeur <= incomplets.size()) {
            auto const ancetre = ldd->TrouveParentIncomplet(*q.idParent, vue);
            if (ancetre != incomplets.end() && ancetre->id != q.id)
                return AjouteNoeudIncomplet(*ancetre, d, profondeur + 1);
        }
    } else if (client->tamponPhrasesEnRedecoupage.count(PhraseDeLOccurrence(d)) == 0) {
        auto [action, noeud] = ldd->TrouveOuCreeNoeudPrisme(*graphe, prismeDetections, q.attributsSupplementaires);
        if (!EstNoOp(action))
            return action;
        if (noeud != graphe->end()) {
            parent = noeud->first;
            // Adding a group directly under a prism node may call for language nodes. The new
            // state makes the next rounds add them before d is tried again.
            if (vue && std::holds_alternative<AttributsIdPrisme>(noeud->second.attributs))
                etat = ldd->DonneModeInsertion(PhraseDeLOccurrence(d), noeud->first, DebutDeLOccurrence(d));
        }
    }
    // Nothing can hold q, so its pending entry goes. avancer stays false: d is tried again, no
    // longer finds this entry and can be given up by AjouteNoeud.
    if (!parent) {
        retire();
        return ActionNoOp{};
    }
    // The entry is removed after the insertion because q is now a node of the tree, where later
    // lookups find it through graphe->find.
    ActionLDD action = ldd->AjouteNoeud(*graphe, q, *parent, vue, d);
    retire();
    return action;
}

IterateurInsereDetectionsGlobales &IterateurInsereDetectionsGlobales::operator++()
{
    // Moves on only after a finished detection and outside the language states. Skipping follows
    // right away, so the end is noticed here and the state becomes Termine in the same increment,
    // as equality with Fin requires.
    if (avancer && etat == Normal && courant != fin) {
        ++courant;
        SauteExclues();
        if (courant == fin)
            etat = Termine;
    }
    // Cleared even when nothing moved, since equality compares it and Fin has it false.
    avancer = false;
    return *this;
}

// The returned copy keeps the old position but points to the same list. Dereferencing it would
// carry out a further step on the shared trees, not replay the last one.
IterateurInsereDetectionsGlobales IterateurInsereDetectionsGlobales::operator++(int)
{
    IterateurInsereDetectionsGlobales avant = *this;
    ++*this;
    return avant;
}

// State and avancer count as part of the position: a walk with courant at the end but a step still
// pending must not equal Fin.
bool IterateurInsereDetectionsGlobales::operator==(IterateurInsereDetectionsGlobales const &autre) const
{
    return ldd == autre.ldd && graphe == autre.graphe && courant == autre.courant && fin == autre.fin &&
           prismeVue == autre.prismeVue && prismeDetections == autre.prismeDetections && avancer == autre.avancer &&
           etat == autre.etat;
}

// ---- Showing a prism ----

IterateurAfficheDetectionsGlobales IterateurAfficheDetectionsGlobales::Debut(LDD &ldd, IdPrisme prisme)
{
    IterateurAfficheDetectionsGlobales it = Fin(ldd, prisme);
    // The walk starts at the prism's root in the global tree. A prism without a root there leaves
    // the iterator as Fin made it, so the walk is empty.
    auto const racine = ldd.TrouveRacine(ldd.grapheGlobal, prisme);
    if (racine != ldd.grapheGlobal.end()) {
        it.courant = racine->first;
        it.etat = Normal;
    }
    return it;
}

// Sets the list and the prism alone. The other fields keep their default member values, so those
// defaults form the end state that a finished walk is compared with.
IterateurAfficheDetectionsGlobales IterateurAfficheDetectionsGlobales::Fin(LDD &ldd, IdPrisme prisme)
{
    IterateurAfficheDetectionsGlobales it;
    it.ldd = &ldd;
    it.prisme = prisme;
    return it;
}

// Movement happens inside the dereference here, not in the increment: AfficheNoeud changes courant
// itself, and operator++ merely clears avancer.
ActionLDD IterateurAfficheDetectionsGlobales::operator*()
{
    switch (etat) {
    case Normal:
        return AfficheNoeud();
    case AjouterFrancais:
        etat = AjouterAnglais;
        avancer = true;
        return AjouteLangueSous(*ldd, ldd->grapheAffichage, prismeLangues, eLangue::Francais);
    case AjouterAnglais: {
        etat = Normal;
        avancer = true;
        // The prism is copied and the member cleared before the last language step, so the field
        // is empty again for the next detection and for the comparison with Fin.
        std::optional<IdPrisme> const p = prismeLangues;
        prismeLangues.reset();
        return AjouteLangueSous(*ldd, ldd->grapheAffichage, p, eLangue::Anglais);
    }
    case Termine:
        break;
    }
    return ActionNoOp{};
}

// Copies the global tree into the display tree depth first, one move per call. Take a root R with
// child P and P with children D1 and D2, nothing shown yet and no language nodes due: the calls
// add P, add D1, climb to P, add D2, climb to P, climb to R, then leave R and finish. The climbs
// return no-ops. What has been copied is recorded by the display tree itself, so no stack is
// needed.
ActionLDD IterateurAfficheDetectionsGlobales::AfficheNoeud()
{
    avancer = true;
    GrapheLDD &global = ldd->grapheGlobal;
    GrapheLDD &affichage = ldd->grapheAffichage;
    auto const [debutG, finG] = global.Enfants(courant);
    // The next child to copy: the first not shown yet (the language nodes of the
    // display tree are not in the global one).
    auto suivant = std::find_if(debutG, finG, [&](GrapheLDD::Lien const &l) { return affichage.find(l.second) == affichage.end(); });
    if (suivant == finG) {
        auto const n = global.find(courant);
        // Climbs by the global parent link. The root's parent is nil, which ends the walk, and so
        // does a current node that has meanwhile left the global tree.
        courant = n == global.end() ? Uuid{} : n->second.idParent;
        if (courant.is_nil())
            etat = Termine;
        return ActionNoOp{};
    }
    Uuid const c = suivant->second;
    ELDD const &enfant = global.noeuds.at(c);
    // The current node can be missing from the display at the start, when it is the prism's root.
    // It is then added as a root, and the action returned below tells of the child alone.
    auto parent = affichage.find(courant);
    if (parent == affichage.end())
        parent = affichage.AjouteRacine(global.noeuds.at(courant));
    // Language nodes matter only for detections directly under a prism node. A detection nested in
    // a group leaves the state as it is.
    if (std::holds_alternative<AttributsIdPrisme>(parent->second.attributs)) {
        if (auto const *d = std::get_if<AttributsDetection>(&enfant.attributs)) {
            etat = ldd->DonneModeInsertion(UuidDeReference(d->phrase), parent->first, d->borneDebut);
            // The prism is stored because courant moves down to the child below, while the
            // language steps that follow still have to find the prism node above it.
            if (etat != Normal)
                prismeLangues = PrismeDuNoeud(parent->second);
        }
    }
    Uuid const idParent = parent->first;
    // Going down at once means the child's own children are copied before its next sibling.
    courant = c;
    return affichage.Ajoute(enfant, idParent);
}

IterateurAfficheDetectionsGlobales &IterateurAfficheDetectionsGlobales::operator++()
{
    avancer = false;
    return *this;
}

IterateurAfficheDetectionsGlobales IterateurAfficheDetectionsGlobales::operator++(int)
{
    IterateurAfficheDetectionsGlobales avant = *this;
    ++*this;
    return avant;
}

bool IterateurAfficheDetectionsGlobales::operator==(IterateurAfficheDetectionsGlobales const &autre) const
{
    return ldd == autre.ldd && prisme == autre.prisme && courant == autre.courant && avancer == autre.avancer &&
           prismeLangues == autre.prismeLangues && etat == autre.etat;
}

// ---- Removing global detections ----

IterateurSupprimeDetectionsGlobales IterateurSupprimeDetectionsGlobales::Debut(
    LDD &ldd, evenements::SuppressionDetectionsGlobales const &e, std::optional<IdPrisme> vue)
{
    IterateurSupprimeDetectionsGlobales it = Fin(ldd, e, vue);
    it.courant = e.detections.begin();
    it.etat = DetectionsPhrase;
    if (vue) {
        // Removal events carry bare ids, so a mixed batch can't be sorted into words and etymology
        // as it is on insertion. Both views walk the complete list of ids.
        bool const vide = it.prismeDetections
                              ? !DansLaVue(*it.prismeDetections, *vue)
                              : !(*vue == IdPrisme(ePrismeMots) || *vue == IdPrisme(ePrismeEtymologie));
        if (vide)
            it.courant = it.fin;
    }
    if (it.courant == it.fin)
        it.etat = SuppressionTerminee;
    return it;
}

// As on insertion, the iterators point into e.detections, so the event has to stay alive and
// unchanged during the walk.
IterateurSupprimeDetectionsGlobales IterateurSupprimeDetectionsGlobales::Fin(
    LDD &ldd, evenements::SuppressionDetectionsGlobales const &e, std::optional<IdPrisme> vue)
{
    IterateurSupprimeDetectionsGlobales it;
    it.ldd = &ldd;
    it.graphe = &ldd.Graphe(vue.has_value());
    it.courant = e.detections.end();
    it.fin = e.detections.end();
    it.prismeVue = vue;
    it.prismeDetections = PrismePourDetectionsGlobales(e.typeDetections);
    it.etat = SuppressionTerminee;
    return it;
}

// Removes one node per dereference, first its entry in the sentence index and then the node. The
// order matters: the index key is read from the node's attributes, which are gone after
// SupprimeNoeud.
ActionLDD IterateurSupprimeDetectionsGlobales::operator*()
{
    if (etat != DetectionsPhrase || courant == fin)
        return ActionNoOp{};
    Uuid const i = *courant;
    if (auto const n = graphe->find(i); n != graphe->end())
        if (auto const *d = std::get_if<AttributsDetection>(&n->second.attributs)) {
            auto [debut, finCle] = ldd->noeudsGlobauxParPhrase.equal_range(d->phrase);
            // One sentence can have several global nodes under the same key, so the entry is
            // picked by id and the others stay.
            for (auto it = debut; it != finCle; ++it)
                if (it->second == i) {
                    ldd->noeudsGlobauxParPhrase.erase(it);
                    // The loop must stop here, because erasing has invalidated the iterator it
                    // would increment.
                    break;
                }
        }
    VLOG(1) << "suppression du noeud global : " << libquorvel::TexteUuid(i);
    return graphe->SupprimeNoeud(i);
}

IterateurSupprimeDetectionsGlobales &IterateurSupprimeDetectionsGlobales::operator++()
{
    // There is no avancer flag in this walk: an id needs a single step, so the increment moves on
    // each time until the end.
    if (etat == DetectionsPhrase && courant != fin && ++courant == fin)
        etat = SuppressionTerminee;
    return *this;
}

IterateurSupprimeDetectionsGlobales IterateurSupprimeDetectionsGlobales::operator++(int)
{
    IterateurSupprimeDetectionsGlobales avant = *this;
    ++*this;
    return avant;
}

bool IterateurSupprimeDetectionsGlobales::operator==(IterateurSupprimeDetectionsGlobales const &autre) const
{
    return ldd == autre.ldd && graphe == autre.graphe && courant == autre.courant && fin == autre.fin &&
           prismeVue == autre.prismeVue && prismeDetections == autre.prismeDetections && etat == autre.etat;
}

// ---- Bringing back invalidated nodes ----

IterateurRessusciteDetectionsGlobales IterateurRessusciteDetectionsGlobales::Debut(LDD &ldd,
                                                                                 ClientCorrecteurAsync const &client,
                                                                                 Uuid const &idPhrase,
                                                                                 std::optional<IdPrisme> vue)
{
    IterateurRessusciteDetectionsGlobales it = Fin(ldd, client, idPhrase, vue);
    // The range covers the nodes stored when this sentence was invalidated. The walk reads them
    // without removing them, and its iterators stay tied to noeudsInvalides.
    auto const [debut, fin] = ldd.noeudsInvalides.equal_range(ldd.Reference(idPhrase));
    it.courant = debut;
    it.fin = fin;
    it.etat = debut == fin ? Termine : Normal;
    return it;
}

IterateurRessusciteDetectionsGlobales IterateurRessusciteDetectionsGlobales::Fin(LDD &ldd,
                                                                               ClientCorrecteurAsync const &client,
                                                                               Uuid const &idPhrase,
                                                                               std::optional<IdPrisme> vue)
{
    IterateurRessusciteDetectionsGlobales it;
    it.ldd = &ldd;
    it.graphe = &ldd.Graphe(vue.has_value());
    it.client = &client;
    auto const fin = ldd.noeudsInvalides.equal_range(ldd.Reference(idPhrase)).second;
    it.courant = fin;
    it.fin = fin;
    it.prismeVue = vue;
    it.etat = Termine;
    return it;
}

// Handles one stored node, or one of the two language steps that may follow it. The stored node
// counts as finished after the English step if language nodes were asked for, and otherwise right
// after its insertion.
ActionLDD IterateurRessusciteDetectionsGlobales::operator*()
{
    switch (etat) {
    case Normal:
        if (courant == fin)
            return ActionNoOp{};
        return RessusciteNoeud(UuidDeReference(courant->first), courant->second);
    case AjouterFrancais:
        etat = AjouterAnglais;
        return AjouteLangueSous(*ldd, *graphe, prismeLangues, eLangue::Francais);
    case AjouterAnglais: {
        // Back to Normal with avancer set, so the increment that follows leaves the node whose
        // insertion started the language steps.
        etat = Normal;
        avancer = true;
        std::optional<IdPrisme> const p = prismeLangues;
        prismeLangues.reset();
        return AjouteLangueSous(*ldd, *graphe, p, eLangue::Anglais);
    }
    case Termine:
        break;
    }
    return ActionNoOp{};
}

// Looks up in the global tree a parent that the display tree lacks. This needs prismeVue to be
// set, and it works only if the parent is already in the global tree. A prism node is found or
// created in the display tree, a root is looked up without being created, and another kind of
// parent gives end().
std::pair<ActionLDD, GrapheLDD::iterator>
IterateurRessusciteDetectionsGlobales::RessusciteOuTrouveNoeudParent(ELDD const &e)
{
    auto const parent = ldd->grapheGlobal.find(e.idParent);
    if (parent == ldd->grapheGlobal.end())
        return {ActionNoOp{}, graphe->end()};
    IdPrisme const q = PrismeDuNoeud(parent->second);
    Filtre const *f = FiltrePourId(q);
    // Accepts the view's own prism or one directly below it. This is narrower than DansLaVue,
    // which takes descendants in general.
    bool const pourLaVue =
        q == *prismeVue || (f != nullptr && f->DonneParent() != nullptr && f->DonneParent()->DonneId() == *prismeVue);
    if (std::holds_alternative<AttributsIdPrisme>(parent->second.attributs) && pourLaVue)
        return ldd->TrouveOuCreeNoeudPrisme(*graphe, q, std::nullopt);
    if (std::holds_alternative<AttributsRacine>(parent->second.attributs) && pourLaVue)
        return {ActionNoOp{}, ldd->TrouveRacine(*graphe, q)};
    return {ActionNoOp{}, graphe->end()};
}

// Puts a stored node back under its parent. In a view, a missing prism node is created first; that
// action is returned with avancer false, and the same stored node is tried again in the next
// round.
ActionLDD IterateurRessusciteDetectionsGlobales::RessusciteNoeud(Uuid const &idPhrase, ELDD const &e)
{
    bool const vue = prismeVue.has_value();
    auto parent = graphe->find(e.idParent);
    if (parent != graphe->end()) {
        if (vue && std::holds_alternative<AttributsIdPrisme>(parent->second.attributs)) {
            // A node that is not a detection has no offset, so it is treated as standing at the
            // start of the sentence.
            int32_t debut = 0;
            if (auto const *d = std::get_if<AttributsDetection>(&e.attributs))
                debut = d->borneDebut;
            etat = ldd->DonneModeInsertion(idPhrase, parent->first, debut);
            if (etat != Normal)
                prismeLangues = PrismeDuNoeud(parent->second);
        }
    } else if (vue) {
        auto [action, noeud] = RessusciteOuTrouveNoeudParent(e);
        if (!EstNoOp(action))
            return action;
        parent = noeud;
    }
    // Without a parent in this tree the node is passed over, with avancer set so that the walk
    // doesn't stay on it.
    if (parent == graphe->end()) {
        avancer = true;
        return ActionNoOp{};
    }
    VLOG(1) << "ressuscite le noeud : " << libquorvel::TexteUuid(e.id);
    // The sentence index describes the global tree, so only the walk without a view refills it.
    // The check by id keeps a node from being listed twice under its sentence.
    if (!vue) {
        ReferenceIdentificateurPhrase const r = ldd->Reference(idPhrase);
        auto [d, f] = ldd->noeudsGlobauxParPhrase.equal_range(r);
        if (std::none_of(d, f, [&](auto const &x) { return x.second == e.id; }))
            ldd->noeudsGlobauxParPhrase.emplace_hint(d, r, e.id);
    }
    // When language nodes are due, the walk must stay on this entry: courant moves on after the
    // English step sets avancer.
    if (!prismeLangues)
        avancer = true;
    Uuid const idParent = parent->first;
    return graphe->Ajoute(e, idParent);
}

IterateurRessusciteDetectionsGlobales &IterateurRessusciteDetectionsGlobales::operator++()
{
    if (avancer && etat == Normal && courant != fin && ++courant == fin)
        etat = Termine;
    avancer = false;
    return *this;
}

IterateurRessusciteDetectionsGlobales IterateurRessusciteDetectionsGlobales::operator++(int)
{
    IterateurRessusciteDetectionsGlobales avant = *this;
    ++*this;
    return avant;
}

bool IterateurRessusciteDetectionsGlobales::operator==(IterateurRessusciteDetectionsGlobales const &autre) const
{
    return ldd == autre.ldd && graphe == autre.graphe && courant == autre.courant && fin == autre.fin &&
           prismeVue == autre.prismeVue && prismeLangues == autre.prismeLangues && avancer == autre.avancer &&
           etat == autre.etat;
}

// ---- Sentences: shared routines ----

namespace {

// Moves a sentence iterator past the detections the prism does not show.
void SauteNonAffichees(IterateurDetectionsPhrase &courant, IterateurDetectionsPhrase const &fin, IdPrisme prisme)
{
    while (courant != fin && !courant.EstAfficheeDansVolet(prisme))
        ++courant;
}

// Removes the display node of a sentence's detection from under its prism node.
ActionLDD SupprimeNoeudDetection(LDD &ldd, Uuid const &idPhrase, Detection const &d)
{
    GrapheLDD &affichage = ldd.grapheAffichage;
    auto const prisme = ldd.TrouveNoeud(affichage, PrismeDeDetection(d));
    if (prisme == affichage.end())
        return ActionNoOp{};
    // The language is that of the text where the detection starts. Without segments for the
    // sentence, 0 is used as the key.
    auto const *segments = ldd.DonneClient().DonneSegments(idPhrase);
    int32_t const langue =
        segments ? static_cast<int32_t>(LangueALaPosition(*segments, d.intervalle.borneDebut)) : 0;
    auto const &table = ldd.DonneClient().decoupageSelonIdentificateur;
    auto const debutPhrase = [&](Uuid const &id) -> std::optional<int32_t> {
        auto const it = table.find(id);
        return it == table.end() ? std::nullopt : std::optional<int32_t>(it->second.debut.position);
    };
    std::optional<int32_t> const debutCle = debutPhrase(idPhrase);
    // Tells lower_bound which children sort before the detection; the int argument is a dummy, as
    // the key is captured. With 3 to 8 and 3 to 12 in one sentence and language, a search for 3 to
    // 12 puts the first before the key (8 < 12) but not the second, and so lands on the second.
    auto const avantCle = [&](GrapheLDD::Lien const &l, int) {
        auto const n = affichage.find(l.second);
        if (n == affichage.end())
            return false;
        // The <= places a language node ahead of the detections of its own language: for language
        // value 1, nodes with 1 or less count as before the key.
        if (auto const *lg = std::get_if<AttributsLangue>(&n->second.attributs))
            return static_cast<int32_t>(lg->langue) <= langue;
        auto const *x = std::get_if<AttributsDetection>(&n->second.attributs);
        if (x == nullptr)
            return false;
        if (static_cast<int32_t>(x->langue) != langue)
            return static_cast<int32_t>(x->langue) < langue;
        // Sentences are ordered by their current start in the client's table, not by their ids. If
        // either sentence is no longer there, no order can be given and the child counts as not
        // before the key.
        std::optional<int32_t> const px = debutPhrase(UuidDeReference(x->phrase));
        if (!px || !debutCle)
            return false;
        if (*px != *debutCle)
            return *px < *debutCle;
        if (x->borneDebut != d.intervalle.borneDebut)
            return x->borneDebut < d.intervalle.borneDebut;
        return x->borneFin < d.intervalle.borneFin;
    };
    // lower_bound gives a place, not a match, so the candidate is confirmed by sentence and both
    // bounds.
    auto const estLa = [&](GrapheLDD::Lien const &l) {
        auto const n = affichage.find(l.second);
        auto const *x = n == affichage.end() ? nullptr : std::get_if<AttributsDetection>(&n->second.attributs);
        return x != nullptr && UuidDeReference(x->phrase) == idPhrase && x->borneDebut == d.intervalle.borneDebut &&
               x->borneFin == d.intervalle.borneFin;
    };
    auto const [debut, fin] = affichage.Enfants(prisme->first);
    auto place = std::lower_bound(debut, fin, 0, avantCle);
    if (place == fin || !estLa(*place))
        place = std::find_if(debut, fin, estLa); // the order moved under it: look at every child
    if (place == fin)
        return ActionNoOp{};
    Uuid const id = place->second;
    return affichage.SupprimeNoeud(id);
}

// Where a removing walk goes after a detection.
ModeSuppression EtatApresDetection(LDD &ldd, IterateurDetectionsPhrase const &courant,
                                   IterateurDetectionsPhrase const &fin)
{
    if (courant == fin)
        return NoeudsGlobaux;
    GrapheLDD &affichage = ldd.grapheAffichage;
    auto const prisme = ldd.TrouveNoeud(affichage, PrismeDeDetection(*courant));
    if (prisme == affichage.end())
        return DetectionsPhrase;
    auto const enfants = affichage.Enfants(prisme->first);
    if (enfants.first == enfants.second)
        return SupprimerNoeudPrisme;
    if (ldd.DoitSupprimerNoeudsLangue(enfants, static_cast<std::size_t>(enfants.second - enfants.first)))
        return SupprimerLangueFrancais;
    return DetectionsPhrase;
}

// Nil when the prism has no node in the display tree. The prism removal step tests for this before
// it removes anything.
Uuid PrismeNoeudDe(LDD &ldd, Detection const &d)
{
    auto const n = ldd.TrouveNoeud(ldd.grapheAffichage, PrismeDeDetection(d));
    return n == ldd.grapheAffichage.end() ? Uuid{} : n->first;
}

// Gives a pointer into the client's map, or null when the sentence has no analysis. It is valid
// only while that entry stays in the map, so the analysis must not be dropped during a walk.
correcteur::analyse::ResultatsAnalyseInterface const *ResultatsDe(ClientCorrecteurAsync const &client, Uuid const &id)
{
    auto const it = client.analysesLocales.find(id);
    return it == client.analysesLocales.end() ? nullptr : &it->second;
}

} // namespace

// ---- Inserting a sentence ----

IterateurInserePhrase IterateurInserePhrase::Debut(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                                   IdPrisme prisme)
{
    // Both sentence iterators come from the client, and the first shown detection is looked for at
    // once. A sentence with nothing to show in this prism thus equals Fin from the start.
    IterateurInserePhrase it(ldd, IterateurDetectionsPhrase::Debut(client, idPhrase),
                             IterateurDetectionsPhrase::Fin(client, idPhrase), prisme);
    it.resultats = ResultatsDe(client, idPhrase);
    SauteNonAffichees(it.courant, it.fin, prisme);
    return it;
}

IterateurInserePhrase IterateurInserePhrase::Fin(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                                 IdPrisme prisme)
{
    IterateurInserePhrase it(ldd, IterateurDetectionsPhrase::Fin(client, idPhrase),
                             IterateurDetectionsPhrase::Fin(client, idPhrase), prisme);
    it.resultats = ResultatsDe(client, idPhrase);
    return it;
}

// Builds the path from the top down before adding the detection. For the first detection of a
// prism, one round adds the prism node, further rounds add language nodes if they are called for,
// and a last round adds the detection and sets avancer. Later detections of that prism find the
// node and skip the first of these.
ActionLDD IterateurInserePhrase::operator*()
{
    if (courant == fin || resultats == nullptr)
        return ActionNoOp{};
    Detection const &d = *courant;
    IdPrisme const p = PrismeDeDetection(d);
    Filtre const *filtre = FiltrePourId(p);
    if (filtre == nullptr || filtre->DonneFiltrePrincipal() == nullptr) {
        // A prism outside the prism tree has no place in the panel.
        avancer = true;
        return ActionNoOp{};
    }
    GrapheLDD &affichage = ldd->grapheAffichage;
    // The root belongs to the main filter above the detection's prism, and the prism node is
    // placed directly under that root. Creating the root yields no action of its own, as the prism
    // node's action is the one returned.
    IdPrisme const racinePrisme(filtre->DonneFiltrePrincipal());
    auto racine = ldd->TrouveRacine(affichage, racinePrisme);
    if (racine == affichage.end())
        racine = ldd->AjouteRacine(affichage, racinePrisme);
    auto const noeud = ldd->TrouveNoeud(affichage, p);
    if (noeud == affichage.end()) {
        Uuid const idRacine = racine->first;
        return ldd->AjouteNoeud(affichage, p, idRacine);
    }
    Uuid const idPrisme = noeud->first;
    eLangue const langue = LangueALaPosition(resultats->segments, d.intervalle.borneDebut);
    // As long as this gives an action, it is returned and the walk stays on the same detection. An
    // empty result means no language node is due and the detection can go in.
    if (auto const insertion = ldd->AjouteNoeudsLanguePourPrisme(idPrisme, langue, ajoutLangues))
        return *insertion;
    avancer = true;
    return ldd->AjouteNoeud(resultats->apostilles, resultats->segments, resultats->idPhrase, d, idPrisme);
}

IterateurInserePhrase &IterateurInserePhrase::operator++()
{
    if (avancer && courant != fin) {
        // Skipping follows directly, so operator* meets either the end or a detection that the
        // prism shows.
        ++courant;
        SauteNonAffichees(courant, fin, prisme);
    }
    avancer = false;
    return *this;
}

IterateurInserePhrase IterateurInserePhrase::operator++(int)
{
    IterateurInserePhrase avant = *this;
    ++*this;
    return avant;
}

bool IterateurInserePhrase::operator==(IterateurInserePhrase const &autre) const
{
    return ldd == autre.ldd && courant == autre.courant && fin == autre.fin && prisme == autre.prisme &&
           avancer == autre.avancer && ajoutLangues == autre.ajoutLangues;
}

// ---- Taking a sentence out: the steps both walks share ----

std::optional<ActionLDD> IterateurRetirePhrase::EtapeDetectionsPhrase()
{
    GrapheLDD &affichage = ldd->grapheAffichage;
    switch (etat) {
    case DetectionsPhrase: {
        ActionLDD action = ActionNoOp{};
        if (courant != fin)
            action = SupprimeNoeudDetection(*ldd, idPhrase, *courant);
        etat = EtatApresDetection(*ldd, courant, fin);
        // If clean-up follows, courant has to stay put: the clean-up states find the prism node
        // through *courant, and the last of them sets avancer.
        avancer = etat == DetectionsPhrase;
        return action;
    }
    case SupprimerNoeudPrisme: {
        // The state goes back to DetectionsPhrase even if this was the last detection. The next
        // round then sees the end and switches to the global nodes.
        etat = DetectionsPhrase;
        avancer = true;
        Uuid const p = PrismeNoeudDe(*ldd, *courant);
        return p.is_nil() ? ActionLDD(ActionNoOp{}) : affichage.SupprimeNoeud(p);
    }
    case SupprimerLangueFrancais:
        etat = SupprimerLangueAnglais;
        return ldd->SupprimeNoeudLangue(PrismeNoeudDe(*ldd, *courant), eLangue::Francais);
    case SupprimerLangueAnglais:
        etat = DetectionsPhrase;
        avancer = true;
        return ldd->SupprimeNoeudLangue(PrismeNoeudDe(*ldd, *courant), eLangue::Anglais);
    default:
        return std::nullopt;
    }
}

// Two cursors share one flag, and the state tells which of them moves: the sentence's detections,
// or its entries in the global index. Steps that leave avancer false keep both in place.
void IterateurRetirePhrase::Avance()
{
    if (avancer) {
        if (etat == DetectionsPhrase && courant != fin) {
            ++courant;
            SauteNonAffichees(courant, fin, prisme);
        } else if (etat == NoeudsGlobaux && courantGlobal != finGlobal) {
            ++courantGlobal;
        }
    }
    avancer = false;
}

// Compares what both walks share. The sentence id and the results are left out, so it is meant for
// two iterators made for the same sentence.
bool IterateurRetirePhrase::MemePosition(IterateurRetirePhrase const &autre) const
{
    return ldd == autre.ldd && courant == autre.courant && fin == autre.fin && courantGlobal == autre.courantGlobal &&
           finGlobal == autre.finGlobal && prisme == autre.prisme && avancer == autre.avancer && etat == autre.etat;
}

// ---- Invalidating a sentence ----

IterateurInvalidePhrase IterateurInvalidePhrase::Debut(LDD &ldd, ClientCorrecteurAsync const &client,
                                                       Uuid const &idPhrase, IdPrisme prisme)
{
    IterateurInvalidePhrase it(ldd, IterateurDetectionsPhrase::Debut(client, idPhrase),
                               IterateurDetectionsPhrase::Fin(client, idPhrase), prisme);
    it.resultats = ResultatsDe(client, idPhrase);
    it.idPhrase = idPhrase;
    // A nil sentence has no reference to look up, so it gets an empty range. The walk then has no
    // global nodes to handle.
    if (idPhrase.is_nil()) {
        it.courantGlobal = it.finGlobal = ldd.noeudsGlobauxParPhrase.end();
    } else {
        auto const [d, f] = ldd.noeudsGlobauxParPhrase.equal_range(ldd.Reference(idPhrase));
        it.courantGlobal = d;
        it.finGlobal = f;
    }
    SauteNonAffichees(it.courant, it.fin, prisme);
    return it;
}

IterateurInvalidePhrase IterateurInvalidePhrase::Fin(LDD &ldd, ClientCorrecteurAsync const &client,
                                                     Uuid const &idPhrase, IdPrisme prisme)
{
    // Built through Debut so that the fields not changed here match a fresh walk. The cursors and
    // the state are then set to where a finished walk stands.
    IterateurInvalidePhrase it = Debut(ldd, client, idPhrase, prisme);
    it.courant = it.fin;
    it.courantGlobal = it.finGlobal;
    it.etat = SuppressionTerminee;
    return it;
}

// Takes the sentence's detections off the display first, then its global nodes. A global node with
// children is re-anchored on the first of them, and one without children is stored as invalid and
// removed. Removing a node may add steps for language nodes or for a prism node that would be left
// empty.
ActionLDD IterateurInvalidePhrase::operator*()
{
    if (std::optional<ActionLDD> action = EtapeDetectionsPhrase())
        return std::move(*action);
    GrapheLDD &affichage = ldd->grapheAffichage;
    switch (etat) {
    case SupprimerLangueFrancaisParent:
        etat = SupprimerLangueAnglaisParent;
        return noeudPrismeLangues ? ldd->SupprimeNoeudLangue(*noeudPrismeLangues, eLangue::Francais)
                                  : ActionLDD(ActionNoOp{});
    case SupprimerLangueAnglaisParent: {
        etat = NoeudsGlobaux;
        std::optional<Uuid> const p = noeudPrismeLangues;
        noeudPrismeLangues.reset();
        return p ? ldd->SupprimeNoeudLangue(*p, eLangue::Anglais) : ActionLDD(ActionNoOp{});
    }
    case NoeudsGlobaux: {
        // An entry of another sentence may have come in just past this one's.
        if (courantGlobal != finGlobal && !(courantGlobal->first == ldd->Reference(idPhrase)))
            courantGlobal = finGlobal;
        // Ending here sets the final state without moving a cursor, which makes the walk equal to
        // Fin after the next increment.
        if (courantGlobal == finGlobal) {
            etat = SuppressionTerminee;
            avancer = false;
            return ActionNoOp{};
        }
        ReferenceIdentificateurPhrase const r = courantGlobal->first;
        Uuid const i = courantGlobal->second;
        auto const montre = affichage.find(i);
        // The display parent is read before the removal, as the link is gone with the node. It is
        // needed afterwards to decide whether that parent still warrants language nodes.
        Uuid const h = montre == affichage.end() ? Uuid{} : montre->second.idParent;
        ActionLDD action = SupprimeNoeudGlobal(r, i);
        // Language clean-up takes precedence over a parent removal that InvalideNoeudGlobal may
        // just have set up, so the saved parents are cleared. avancer stays false and the entry is
        // met again after the English step; if its node was invalidated, it is no longer found and
        // the walk moves on.
        if (!h.is_nil() && ldd->DoitSupprimerNoeudsLangue(h)) {
            noeudPrismeLangues = h;
            etat = SupprimerLangueFrancaisParent;
            parentGlobal = Uuid{};
            // Checks the state again because SupprimeNoeudGlobal may have changed it to
            // SupprimerParentGlobal. In that case courantGlobal has to stay, since that step reads
            // its key.
            parentAffichage = Uuid{};
        } else if (etat == NoeudsGlobaux) {
            avancer = true;
        }
        return action;
    }
    case SupprimerParentGlobal:
        etat = NoeudsGlobaux;
        avancer = true;
        return SupprimeParentDetectionGlobale(courantGlobal->first);
    default: // NoeudsInvalides, SuppressionTerminee (the sentence's own detections are stepped above)
        avancer = true;
        break;
    }
    return ActionNoOp{};
}

// Chooses between keeping and dropping a node. A group with children survives the loss of this
// sentence by taking the place of its first child, and a childless node is invalidated. A node no
// longer in the global tree gives a no-op, which makes a second visit harmless.
ActionLDD IterateurInvalidePhrase::SupprimeNoeudGlobal(ReferenceIdentificateurPhrase const &r, Uuid const &i)
{
    GrapheLDD &global = ldd->grapheGlobal;
    if (global.find(i) == global.end())
        return ActionNoOp{};
    auto const [debut, fin] = global.Enfants(i);
    if (debut != fin)
        return DeplaceNoeudAffichageEtDetectionsGlobales(i, debut->second);
    return InvalideNoeudGlobal(r, i);
}

ActionLDD IterateurInvalidePhrase::InvalideNoeudGlobal(ReferenceIdentificateurPhrase const &r, Uuid const &i)
{
    GrapheLDD &global = ldd->grapheGlobal;
    GrapheLDD &affichage = ldd->grapheAffichage;
    VLOG(1) << "invalidation du noeud : " << libquorvel::TexteUuid(i);
    // A full copy, because the node is stored under its sentence and then erased from the graph it
    // came from.
    ELDD const n = global.noeuds.at(i);
    // Tested before the removal: a prism node with one child, this one, would be left empty. Both
    // parents are saved now, as the display link can't be followed once the node is gone, and the
    // parent is removed in the next step with an action of its own.
    if (ldd->NoeudEstPrismeEtAUnEnfant(global, n.idParent)) {
        parentGlobal = n.idParent;
        auto const montre = affichage.find(i);
        parentAffichage = montre == affichage.end() ? Uuid{} : montre->second.idParent;
        etat = SupprimerParentGlobal;
    }
    ldd->AjouteNoeudInvalide(r, n);
    global.SupprimeNoeud(i);
    return affichage.SupprimeNoeud(i);
}

// Second half of an invalidation: the emptied prism node is stored under the same sentence as its
// child, then taken out of both trees. The saved ids are cleared on the way, so they don't carry
// over to the next entry or spoil the comparison with Fin.
ActionLDD IterateurInvalidePhrase::SupprimeParentDetectionGlobale(ReferenceIdentificateurPhrase const &r)
{
    GrapheLDD &global = ldd->grapheGlobal;
    if (auto const n = global.find(parentGlobal); n != global.end()) {
        ldd->AjouteNoeudInvalide(r, n->second);
        global.SupprimeNoeud(parentGlobal);
    }
    parentGlobal = Uuid{};
    // The node may not have been on display. The global tree has changed by then, but there is no
    // display edit to return.
    if (parentAffichage.is_nil())
        return ActionNoOp{};
    Uuid const p = parentAffichage;
    parentAffichage = Uuid{};
    return ldd->grapheAffichage.SupprimeNoeud(p);
}

namespace {

// Re-anchors a group node N on its child c: N takes c's sentence and bounds and
// moves to its new sorted place under its parent; its children stay.
std::pair<std::optional<ReferenceIdentificateurPhrase>, ActionLDD> DeplaceNoeudGlobal(GrapheLDD &graphe, Uuid const &n,
                                                                                       Uuid const &c)
{
    auto const noeud = graphe.find(n);
    auto const enfant = graphe.find(c);
    // A node without a parent is a root and is not moved. The empty reference tells the caller
    // that the global tree is unchanged.
    if (noeud == graphe.end() || enfant == graphe.end() || noeud->second.idParent.is_nil())
        return {std::nullopt, ActionNoOp{}};
    auto const *attributsN = std::get_if<AttributsDetection>(&noeud->second.attributs);
    auto const *attributsC = std::get_if<AttributsDetection>(&enfant->second.attributs);
    if (attributsN == nullptr || attributsC == nullptr)
        return {std::nullopt, ActionNoOp{}};
    // Sentence and bounds come from the child, but the node keeps its own language, which is part
    // of the sort order among the display children.
    ELDD copie = noeud->second;
    copie.attributs = AttributsDetection{attributsC->phrase, attributsC->borneDebut, attributsC->borneFin,
                                         attributsN->langue};
    ReferenceIdentificateurPhrase const r = attributsC->phrase;
    Uuid const parent = copie.idParent;
    // Taking the node out and adding it again lets the graph choose its sorted place. The two
    // edits are then joined into one move. If N leads N, X, Y and now belongs between X and Y, it
    // leaves index 0 and goes in at index 1 of the list without N.
    ActionLDD retrait = graphe.RetireNoeud(n);
    ActionLDD insertion = graphe.Ajoute(std::move(copie), parent);
    auto const *s = std::get_if<ActionSupprimeNoeud<ELDD>>(&retrait);
    auto const *i = std::get_if<ActionInsereNoeud<ELDD>>(&insertion);
    if (s == nullptr || i == nullptr)
        return {r, insertion};
    return {r, ActionDeplaceNoeud<ELDD>{n, s->parent, i->parent, s->indice, i->indice}};
}

} // namespace

// Re-anchors the node in both trees and returns the display edit, as the global one is needed only
// for its reference. The node has the same id in both.
ActionLDD IterateurInvalidePhrase::DeplaceNoeudAffichageEtDetectionsGlobales(Uuid const &i, Uuid const &enfant)
{
    GrapheLDD &global = ldd->grapheGlobal;
    GrapheLDD &affichage = ldd->grapheAffichage;
    if (!std::holds_alternative<AttributsDetection>(global.noeuds.at(i).attributs))
        return ActionNoOp{};
    auto const [r, deplacement] = DeplaceNoeudGlobal(global, i, enfant);
    ActionLDD action = ActionNoOp{};
    if (affichage.find(i) != affichage.end()) {
        // The display may hold fewer children than the global tree, so the anchor here is the
        // first child displayed, which need not be the one used for the global tree.
        auto const [debut, fin] = affichage.Enfants(i);
        if (debut != fin)
            action = DeplaceNoeudGlobal(affichage, i, debut->second).second;
    }
    VLOG(1) << "déplacement du noeud : " << libquorvel::TexteUuid(i);
    if (r) {
        // Lists the node under the child's sentence, so that invalidating that sentence later
        // reaches it. If that sentence had no entry and comes right after the one being walked,
        // the new entry lands just before finGlobal. The key test in operator* stops the walk from
        // running into it.
        auto [d, f] = ldd->noeudsGlobauxParPhrase.equal_range(*r);
        if (std::none_of(d, f, [&](auto const &x) { return x.second == i; }))
            ldd->noeudsGlobauxParPhrase.emplace_hint(f, *r, i);
    }
    return action;
}

IterateurInvalidePhrase &IterateurInvalidePhrase::operator++()
{
    Avance();
    return *this;
}

IterateurInvalidePhrase IterateurInvalidePhrase::operator++(int)
{
    IterateurInvalidePhrase avant = *this;
    ++*this;
    return avant;
}

// The pending parents count too, since a walk that still has a parent or language nodes to remove
// is not finished.
bool IterateurInvalidePhrase::operator==(IterateurInvalidePhrase const &autre) const
{
    return MemePosition(autre) && noeudPrismeLangues == autre.noeudPrismeLangues &&
           parentGlobal == autre.parentGlobal && parentAffichage == autre.parentAffichage;
}

// ---- Freeing a sentence ----

IterateurLiberePhrase IterateurLiberePhrase::Debut(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                                   IdPrisme prisme)
{
    IterateurLiberePhrase it(ldd, IterateurDetectionsPhrase::Debut(client, idPhrase),
                             IterateurDetectionsPhrase::Fin(client, idPhrase), prisme);
    it.resultats = ResultatsDe(client, idPhrase);
    it.idPhrase = idPhrase;
    ReferenceIdentificateurPhrase const r = ldd.Reference(idPhrase);
    auto const [d, f] = ldd.noeudsGlobauxParPhrase.equal_range(r);
    it.courantGlobal = d;
    it.finGlobal = f;
    // This range is taken besides the two the base walk uses, because freeing a sentence also
    // discards the nodes kept for bringing it back.
    auto const [di, fi] = ldd.noeudsInvalides.equal_range(r);
    it.invalideCourant = di;
    it.invalideFin = fi;
    if (client.tamponPhrasesEnRedecoupage.count(idPhrase) != 0) {
        // Set aside already: only its invalidated nodes are left to drop.
        it.courant = it.fin;
        it.courantGlobal = it.finGlobal;
    } else {
        SauteNonAffichees(it.courant, it.fin, prisme);
    }
    return it;
}

IterateurLiberePhrase IterateurLiberePhrase::Fin(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                                 IdPrisme prisme)
{
    IterateurLiberePhrase it = Debut(ldd, client, idPhrase, prisme);
    it.courant = it.fin;
    it.courantGlobal = it.finGlobal;
    it.invalideCourant = it.invalideFin;
    it.etat = SuppressionTerminee;
    return it;
}

// Differs from invalidation in that nothing is kept: global nodes leave both trees without being
// stored, children or not, and the nodes stored earlier are dropped at the end. The states run
// from the sentence's detections to the global nodes and then to the invalidated ones.
ActionLDD IterateurLiberePhrase::operator*()
{
    if (std::optional<ActionLDD> action = EtapeDetectionsPhrase())
        return std::move(*action);
    GrapheLDD &affichage = ldd->grapheAffichage;
    switch (etat) {
    case NoeudsGlobaux: {
        if (courantGlobal != finGlobal && !(courantGlobal->first == ldd->Reference(idPhrase)))
            courantGlobal = finGlobal;
        if (courantGlobal == finGlobal) {
            // An exhausted index range doesn't end this walk. The invalidated nodes still need a
            // step of their own, even when there was no global node to remove.
            etat = NoeudsInvalides;
            avancer = false;
            return ActionNoOp{};
        }
        // The id is copied first, and both trees are changed in the same step; the display edit is
        // the one returned.
        Uuid const i = courantGlobal->second;
        VLOG(1) << "suppression du noeud : " << libquorvel::TexteUuid(i) << " : "
                << libquorvel::TexteUuid(UuidDeReference(courantGlobal->first));
        ldd->grapheGlobal.SupprimeNoeud(i);
        avancer = true;
        return affichage.SupprimeNoeud(i);
    }
    case NoeudsInvalides: {
        // The stored nodes are dropped together in one step. They are in neither tree, so there is
        // no edit to return.
        etat = SuppressionTerminee;
        avancer = false;
        ReferenceIdentificateurPhrase const r = ldd->Reference(idPhrase);
        if (ldd->noeudsInvalides.count(r) != 0) {
            VLOG(1) << "suppression des noeuds déjà invalidés de la phrase : " << libquorvel::TexteUuid(idPhrase);
            ldd->noeudsInvalides.erase(r);
        }
        return ActionNoOp{};
    }
    default:
        avancer = true;
        break;
    }
    return ActionNoOp{};
}

IterateurLiberePhrase &IterateurLiberePhrase::operator++()
{
    Avance();
    return *this;
}

IterateurLiberePhrase IterateurLiberePhrase::operator++(int)
{
    IterateurLiberePhrase avant = *this;
    ++*this;
    return avant;
}

// The cursor over the invalidated nodes is left out. The state covers it, since
// SuppressionTerminee is reached only once that step is done.
bool IterateurLiberePhrase::operator==(IterateurLiberePhrase const &autre) const
{
    return MemePosition(autre);
}

// ---- The walks of LDD ----

std::pair<IterateurInserePhrase, IterateurInserePhrase> LDD::InserePhrase(ClientCorrecteurAsync const &c,
                                                                           Uuid const &idPhrase, IdPrisme prisme)
{
    return {IterateurInserePhrase::Debut(*this, c, idPhrase, prisme), IterateurInserePhrase::Fin(*this, c, idPhrase, prisme)};
}

// For a sentence whose results are out of date but may come back: its global nodes go to
// noeudsInvalides, from which IterateurRessusciteDetectionsGlobales can restore them.
std::pair<IterateurInvalidePhrase, IterateurInvalidePhrase> LDD::InvalidePhrase(ClientCorrecteurAsync const &c,
                                                                                 Uuid const &idPhrase, IdPrisme prisme)
{
    return {IterateurInvalidePhrase::Debut(*this, c, idPhrase, prisme),
            IterateurInvalidePhrase::Fin(*this, c, idPhrase, prisme)};
}

// For a sentence that is gone for good, including what an earlier InvalidePhrase stored for it.
// Once this walk has finished there is nothing left to bring back.
std::pair<IterateurLiberePhrase, IterateurLiberePhrase> LDD::LiberePhrase(ClientCorrecteurAsync const &c,
                                                                           Uuid const &idPhrase, IdPrisme prisme)
{
    return {IterateurLiberePhrase::Debut(*this, c, idPhrase, prisme), IterateurLiberePhrase::Fin(*this, c, idPhrase, prisme)};
}

} // namespace correcteur::async
