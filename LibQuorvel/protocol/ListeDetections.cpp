/*
 * Keeps the detections list as two trees, a global one and a display one, and turns tree edits
 * into actions that an interface can replay. A tree is a map of nodes by identifier plus one
 * vector of parent-child edges sorted by parent, then by sibling order, so children are found by
 * binary search and an action can carry a sibling index. Sibling order depends on sentence
 * positions read from the client, so it can shift while nodes stay put. The LDD methods build
 * nodes from analysis results and hand them to the tree; the iterators call them one step at a
 * time. Global detections of a sentence being re-segmented are kept aside instead of entering a
 * tree.
 */
#include "LibQuorvel/protocol/ListeDetections.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <glog/logging.h>

#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/IterateursListeDetections.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/text/ContexteIdentificateurPhrase.h"

namespace correcteur::async {

using correcteur::analyse::DetectionGlobale;

namespace {

bool EstPrisme(ELDD const &e)
{
    return std::holds_alternative<AttributsIdPrisme>(e.attributs);
}
bool EstLangue(ELDD const &e)
{
    return std::holds_alternative<AttributsLangue>(e.attributs);
}
bool EstDetection(ELDD const &e)
{
    return std::holds_alternative<AttributsDetection>(e.attributs);
}

// Start of the sentence in the whole text, or nullopt when the client's segmentation does not hold
// it. Offsets inside a sentence cannot order detections of two sentences, so the comparator needs
// this value first.
std::optional<int32_t> DebutDansTexte(ClientCorrecteurAsync const &client, ReferenceIdentificateurPhrase const &r)
{
    auto const it = client.decoupageSelonIdentificateur.find(UuidDeReference(r));
    if (it == client.decoupageSelonIdentificateur.end())
        return std::nullopt;
    return it->second.debut.position;
}

// Two helpers with mirrored arguments, because lower_bound calls its predicate as (element, value)
// and upper_bound as (value, element).
bool MoinsParParent(GrapheLDD::Lien const &l, Uuid const &parent)
{
    return l.first < parent;
}
bool ParentMoins(Uuid const &parent, GrapheLDD::Lien const &l)
{
    return parent < l.first;
}

} // namespace

Uuid UuidDeReference(ReferenceIdentificateurPhrase const &r)
{
    Uuid u{};
    std::memcpy(u.data, r.Octets(), 16);
    return u;
}

// ---- Sibling order ----

bool ComparateurNoeuds(ELDD const &a, ELDD const &b, ClientCorrecteurAsync const &client)
{
    // Without this check a valueless node would fail each kind test below and silently compare as
    // equal to its siblings.
    if (a.attributs.valueless_by_exception() || b.attributs.valueless_by_exception())
        throw std::bad_variant_access();
    if (EstPrisme(a) && EstPrisme(b))
        return std::get<AttributsIdPrisme>(a.attributs).prisme < std::get<AttributsIdPrisme>(b.attributs).prisme;
    if (EstLangue(a) && EstLangue(b))
        return LangueDeNoeud(a.attributs) < LangueDeNoeud(b.attributs);
    // The pair <= here and < in the reverse case puts a language node just ahead of the detections
    // of its language: for two nodes of language 1, node before detection gives 1 <= 1, true, and
    // detection before node gives 1 < 1, false.
    if (EstLangue(a) && EstDetection(b))
        return LangueDeNoeud(a.attributs) <= LangueDeNoeud(b.attributs);
    if (EstDetection(a) && EstLangue(b))
        return LangueDeNoeud(a.attributs) < LangueDeNoeud(b.attributs);
    // Other mixed pairs, such as a prism node and a detection, have no order: the answer is false
    // both ways.
    if (!EstDetection(a) || !EstDetection(b))
        return false;
    auto const &x = std::get<AttributsDetection>(a.attributs);
    auto const &y = std::get<AttributsDetection>(b.attributs);
    // Detections without a sentence go after those that have one. The left side is tested first so
    // that two such nodes compare as equal.
    if (UuidDeReference(x.phrase).is_nil())
        return false;
    if (UuidDeReference(y.phrase).is_nil())
        return true;
    if (x.langue != y.langue)
        return static_cast<int32_t>(x.langue) < static_cast<int32_t>(y.langue);
    std::optional<int32_t> const px = DebutDansTexte(client, x.phrase);
    std::optional<int32_t> const py = DebutDansTexte(client, y.phrase);
    // A sentence with no known position makes the pair compare as equal. RetireNoeud therefore
    // cannot count on the order alone to find an edge again.
    if (!px || !py)
        return false;
    if (*px != *py)
        return *px < *py;
    if (x.borneDebut != y.borneDebut)
        return x.borneDebut < y.borneDebut;
    return x.borneFin < y.borneFin;
}

// ---- GrapheGenerique<ELDD> ----

GrapheGenerique<ELDD>::GrapheGenerique(ClientCorrecteurAsync const &client) : contexteTri{this, &client} {}

// contexteTri holds a pointer to its own graph, so a copy takes only the client from the source
// and points back at itself. A memberwise copy would leave it pointing at the other graph. The
// move and both assignments follow the same rule.
GrapheGenerique<ELDD>::GrapheGenerique(GrapheGenerique const &autre)
    : noeuds(autre.noeuds), liens(autre.liens), racines(autre.racines), contexteTri{this, autre.contexteTri.client}
{
}

GrapheGenerique<ELDD>::GrapheGenerique(GrapheGenerique &&autre) noexcept
    : noeuds(std::move(autre.noeuds)), liens(std::move(autre.liens)), racines(std::move(autre.racines)),
      contexteTri{this, autre.contexteTri.client}
{
}

GrapheGenerique<ELDD> &GrapheGenerique<ELDD>::operator=(GrapheGenerique const &autre)
{
    if (this != &autre) {
        noeuds = autre.noeuds;
        liens = autre.liens;
        racines = autre.racines;
        contexteTri = {this, autre.contexteTri.client};
    }
    return *this;
}

GrapheGenerique<ELDD> &GrapheGenerique<ELDD>::operator=(GrapheGenerique &&autre) noexcept
{
    if (this != &autre) {
        noeuds = std::move(autre.noeuds);
        liens = std::move(autre.liens);
        racines = std::move(autre.racines);
        contexteTri = {this, autre.contexteTri.client};
    }
    return *this;
}

GrapheGenerique<ELDD>::~GrapheGenerique() = default;

bool GrapheGenerique<ELDD>::Avant(ELDD const &a, ELDD const &b) const
{
    return ComparateurNoeuds(a, b, *contexteTri.client);
}

// The edges of one parent as a half-open range; a node without children gives an empty range. It
// relies on liens being sorted by parent, and the iterators die with the next insertion into or
// removal from liens.
std::pair<GrapheLDD::Liens::const_iterator, GrapheLDD::Liens::const_iterator>
GrapheGenerique<ELDD>::Enfants(Uuid const &id) const
{
    auto const debut = std::lower_bound(liens.begin(), liens.end(), id, MoinsParParent);
    return {debut, std::upper_bound(debut, liens.end(), id, ParentMoins)};
}

std::pair<GrapheLDD::Liens::iterator, GrapheLDD::Liens::iterator> GrapheGenerique<ELDD>::Enfants(Uuid const &id)
{
    auto const debut = std::lower_bound(liens.begin(), liens.end(), id, MoinsParParent);
    return {debut, std::upper_bound(debut, liens.end(), id, ParentMoins)};
}

// Places a node under a parent in sibling order and tells what happened: an insertion for a new
// identifier, a move for a known one whose parent changes, a no-op when nothing may change. A
// known node that moves also takes the content of e.
ActionLDD GrapheGenerique<ELDD>::Ajoute(ELDD e, Uuid const &parent)
{
    if (e.id == parent)
        return ActionNoOp{};
    e.idParent = parent;
    std::optional<ActionSupprimeNoeud<ELDD>> depart;
    if (auto const connu = noeuds.find(e.id); connu != noeuds.end()) {
        // One node per identifier: a known node stays where it is, or moves to its
        // new parent, never into its own subtree.
        if (connu->second.idParent == parent || connu->second.idParent.is_nil())
            return ActionNoOp{};
        // Climbs from the new parent to its root. Meeting the node itself on the way means the
        // parent lies in its subtree, and the move would cut that branch off as a loop.
        for (Uuid p = parent; !p.is_nil();) {
            if (p == e.id)
                return ActionNoOp{};
            auto const n = noeuds.find(p);
            if (n == noeuds.end())
                break;
            p = n->second.idParent;
        }
        // Only the node and its own edge go. The edges to its children stay keyed by its
        // identifier, so the subtree follows once the node is put back under the same identifier.
        // If no edge was found, depart stays empty and the step is reported as an insertion.
        ActionLDD retrait = RetireNoeud(e.id);
        if (auto const *s = std::get_if<ActionSupprimeNoeud<ELDD>>(&retrait))
            depart = *s;
    }
    // Read only after the removal above, which shifts the edges and would invalidate a range taken
    // earlier.
    auto [debut, fin] = Enfants(parent);
    // Finds the first sibling that does not come before the new node, so a node equal to others
    // goes ahead of them: with siblings at positions 10, 20, 20, a new one at 20 gets index 1.
    auto const place = std::lower_bound(debut, fin, e, [this](Lien const &l, ELDD const &x) {
        auto const n = noeuds.find(l.second);
        return n != noeuds.end() && Avant(n->second, x);
    });
    // Computed before the insertion, which may reallocate the vector and invalidate both
    // iterators.
    uint64_t const indice = static_cast<uint64_t>(place - debut);
    liens.insert(place, Lien{parent, e.id});
    Uuid const id = e.id;
    noeuds.insert_or_assign(id, std::move(e));
    if (depart)
        return ActionDeplaceNoeud<ELDD>{id, depart->parent, parent, depart->indice, indice};
    return ActionInsereNoeud<ELDD>{id, parent, indice};
}

// A root has a nil parent and no edge; being listed in racines is what ties it to the tree. A
// known identifier is returned untouched, even if it belongs to a node that is not a root.
GrapheLDD::iterator GrapheGenerique<ELDD>::AjouteRacine(ELDD e)
{
    e.idParent = Uuid{};
    if (auto const connu = noeuds.find(e.id); connu != noeuds.end())
        return connu;
    racines.push_back(e.id);
    Uuid const id = e.id;
    return noeuds.emplace(id, std::move(e)).first;
}

// Takes out one node and its edge, leaving the edges of its children to the caller: Ajoute reuses
// them for a move, SupprimeNoeud has emptied them beforehand. Roots are refused with a no-op. The
// id must not refer into the graph's own storage, since it is read again after the node is erased.
ActionLDD GrapheGenerique<ELDD>::RetireNoeud(Uuid const &id)
{
    auto const noeud = noeuds.find(id);
    if (noeud == noeuds.end() || noeud->second.idParent.is_nil())
        return ActionNoOp{};
    Uuid const parent = noeud->second.idParent;
    auto [debut, fin] = Enfants(parent);
    auto place = std::lower_bound(debut, fin, noeud->second, [this](Lien const &l, ELDD const &x) {
        auto const n = noeuds.find(l.second);
        return n != noeuds.end() && Avant(n->second, x);
    });
    auto const estLui = [&](Lien const &l) { return l.second == id; };
    // The binary search lands at the first equal sibling at best, so the identifier decides from
    // there on. If sentence positions changed since the insertion, the search may land too far,
    // hence the second pass over the whole range.
    place = std::find_if(place, fin, estLui);
    if (place == fin)
        place = std::find_if(debut, fin, estLui);
    // Erased only now, because the search above compares siblings with this node.
    noeuds.erase(noeud);
    if (place == fin)
        return ActionNoOp{};
    uint64_t const indice = static_cast<uint64_t>(place - debut);
    liens.erase(place);
    return ActionSupprimeNoeud<ELDD>{id, parent, indice};
}

// Removes the subtree from the leaves up, but returns the action of the top node alone: the
// removal of its descendants is implied. A root is emptied yet stays in place, and the result is
// then a no-op.
ActionLDD GrapheGenerique<ELDD>::SupprimeNoeud(Uuid const &id)
{
    if (noeuds.find(id) == noeuds.end())
        return ActionNoOp{};
    for (;;) {
        // Fetched anew on each turn, since the previous one removed edges and invalidated the
        // range.
        auto const [debut, fin] = Enfants(id);
        if (debut == fin)
            break;
        // Copied because the edge it comes from is erased during the recursive call.
        Uuid const enfant = debut->second;
        if (noeuds.find(enfant) == noeuds.end()) {
            liens.erase(debut); // an edge whose child is gone
            continue;
        }
        SupprimeNoeud(enfant);
    }
    return RetireNoeud(id);
}

void GrapheGenerique<ELDD>::Vide()
{
    noeuds.clear();
    liens.clear();
    racines.clear();
}

// ---- Labels, texts, languages ----

nbk::ChaineN LibellePrisme(IdPrisme prisme)
{
    struct Libelle {
        ePrisme numero;
        char16_t const *texte;
    };
    static Libelle const libelles[] = {
        {ePrismeLingErreurs, u"Erreurs"},         {ePrismeLingIncoherences, u"Incohérences"},
        {ePrismeLingMotsInconnus, u"Mots inconnus"}, {ePrismeLingRuptures, u"Ruptures"},
        {ePrismeLingAmbiguites, u"Ambigüités"},   {ePrismeLingAlertes, u"Alertes"},
        {ePrismeTypoGeneral, u"Général"},         {ePrismeTypoEspaces, u"Espaces"},
        {ePrismeTypoConventions, u"Conventions"}, {ePrismeMotsRepetes, u"Mots répétés"},
        {ePrismeAdverbesEnMent, u"Adverbes en -ment"},
    };
    // A prism absent from the table gets an empty label.
    for (Libelle const &l : libelles)
        if (prisme == IdPrisme(l.numero))
            return nbk::ChaineN(l.texte);
    return nbk::ChaineN();
}

nbk::ChaineN TexteDeDetection(std::vector<correcteur::analyse::Apostille> const &apostilles,
                              correcteur::analyse::Detection const &d)
{
    if (d.genre.valueless_by_exception())
        throw std::bad_variant_access();
    // Stays at -1 for kinds that carry no apostille index. The bounds test below turns that, and
    // an index past the end, into an empty text.
    int32_t indice = -1;
    if (auto const *v = std::get_if<correcteur::analyse::DetectionVolet>(&d.genre))
        indice = v->idApostille;
    else if (auto const *a = std::get_if<correcteur::analyse::DetectionAlerte>(&d.genre))
        indice = a->idApostille;
    if (indice < 0 || static_cast<std::size_t>(indice) >= apostilles.size())
        return nbk::ChaineN();
    return apostilles[static_cast<std::size_t>(indice)].texte;
}

// Language of the last segment that starts at or before the position; segments must be sorted by
// start. With starts 0, 10 and 25, position 12 makes upper_bound stop at 25, and one step back
// gives the segment at 10. A position before the first segment takes the first one, and no
// segments at all gives the zero value.
eLangue LangueALaPosition(std::vector<correcteur::analyse::Segment> const &segments, int32_t position)
{
    if (segments.empty())
        return eLangue{};
    auto it = std::upper_bound(segments.begin(), segments.end(), position,
                               [](int32_t p, correcteur::analyse::Segment const &s) {
                                   return p < s.intervalle.borneDebut;
                               });
    if (it != segments.begin())
        --it;
    return it->langue;
}

// Language as a number for sorting. Roots and prism nodes have none and yield 0, the same number
// as a detection whose language is unknown.
int32_t LangueDeNoeud(AttributsELDD const &attributs)
{
    if (attributs.valueless_by_exception())
        throw std::bad_variant_access();
    if (auto const *l = std::get_if<AttributsLangue>(&attributs))
        return static_cast<int32_t>(l->langue);
    if (auto const *d = std::get_if<AttributsDetection>(&attributs))
        return static_cast<int32_t>(d->langue);
    return 0;
}

// ---- Prisms of detections ----

IdPrisme PrismePourTypeErreur(correcteur::analyse::TypeErreur type)
{
    static std::pair<int32_t, uint16_t> const table[] = {
        {0, 28},   {77, 28},  {1, 29},   {2, 30},   {3, 31},   {4, 32},   {5, 33},   {6, 35},   {7, 36},
        {8, 37},   {9, 207},  {10, 214}, {11, 218}, {12, 222}, {13, 226}, {14, 227}, {15, 231}, {16, 234},
        {17, 237}, {18, 238}, {19, 239}, {20, 240}, {21, 241}, {22, 242}, {23, 249}, {24, 250}, {25, 252},
        {26, 253}, {27, 255}, {28, 259}, {29, 263}, {30, 264}, {31, 265}, {32, 268}, {33, 275}, {34, 282},
        {35, 289}, {36, 294}, {38, 209}, {39, 208}, {49, 9},   {50, 50},  {51, 55},  {52, 59},  {53, 68},
        {54, 70},  {55, 71},  {56, 97},  {57, 123}, {58, 174}, {59, 200}, {60, 203}, {61, 232}, {62, 38},
        {63, 202}, {64, 235}, {66, 233}, {67, 266}, {69, 267}, {73, 41},  {74, 236}, {75, 213}, {76, 212},
    };
    // Several types may share a prism, as 0 and 77 do. A type missing from the table, such as 37,
    // gives ePrismeInvalide.
    int32_t const t = static_cast<int32_t>(type);
    for (auto const &[erreur, prisme] : table)
        if (erreur == t)
            return IdPrisme(static_cast<ePrisme>(prisme));
    return IdPrisme(ePrismeInvalide);
}

// Types outside the cases, 2 among them, give nullopt, for which TrouveOuCreeNoeudPrisme has its
// own choice of root.
std::optional<IdPrisme> PrismePourDetectionsGlobales(int32_t typeDetections)
{
    switch (typeDetections) {
    case 0: return IdPrisme(ePrismeLingIncoherences);
    case 1: return IdPrisme(ePrismeMotsRepetes);
    case 3: return IdPrisme(ePrismeLangues);
    case 4: return IdPrisme(ePrismeRechercheLibre);
    case 5: return IdPrisme(ePrismeChampsLexicaux);
    case 6: return IdPrisme(ePrismeEntreGuillemets);
    default: return std::nullopt;
    }
}

IdPrisme PrismeDeDetection(correcteur::analyse::Detection const &d)
{
    if (d.genre.valueless_by_exception())
        throw std::bad_variant_access();
    if (d.genre.index() == 1)
        return IdPrisme(ePrismeLingAlertes);
    if (auto const *p = std::get_if<correcteur::analyse::DetectionPrisme>(&d.genre))
        return IdPrisme(Prisme::FiltreAvecIdUnique(p->identPrisme));
    return std::visit(
        [](auto const &g) -> IdPrisme {
            // Settled at compile time for each alternative of the variant: those with a type
            // member go through the table, the others have no prism. An alternative added later
            // with a member of that name would join the first group.
            if constexpr (requires { g.type; })
                return PrismePourTypeErreur(static_cast<correcteur::analyse::TypeErreur>(g.type));
            else
                return IdPrisme(ePrismeInvalide);
        },
        d.genre);
}

// ---- LDD ----

LDD::LDD(ClientCorrecteurAsync const &client) : client(&client), grapheGlobal(client), grapheAffichage(client) {}
// The defaults suffice because each graph rebinds its own sorting context. A copy shares the
// client pointer, so the client must outlive the copies too.
LDD::LDD(LDD const &) = default;
LDD::LDD(LDD &&) noexcept = default;
LDD &LDD::operator=(LDD const &) = default;
LDD &LDD::operator=(LDD &&) noexcept = default;
LDD::~LDD() = default;

// Falls back to an empty reference when the client's context has none to give.
ReferenceIdentificateurPhrase LDD::Reference(Uuid const &idPhrase) const
{
    auto r = client->DonneContexteIdentificateurPhrase().DonneReferenceIdentificateurPhrase(
        idPhrase, RefProprietaireInfo::CreeRefProprietaireIterateur());
    return r ? *r : ReferenceIdentificateurPhrase();
}

// Draws a new identifier on each call, so the tree cannot recognise a second root for the same
// prism. Look with TrouveRacine first, as TrouveOuCreeNoeudPrisme does.
GrapheLDD::iterator LDD::AjouteRacine(GrapheLDD &graphe, IdPrisme prisme)
{
    ELDD e;
    e.id = libquorvel::NouvelUuid();
    e.options.estGroupe = 1;
    e.options.estEntete = 1;
    e.attributs = AttributsRacine{prisme};
    return graphe.AjouteRacine(std::move(e));
}

ActionLDD LDD::AjouteNoeud(GrapheLDD &graphe, IdPrisme prisme, Uuid const &parent)
{
    ELDD e;
    e.texte = LibellePrisme(prisme);
    e.id = libquorvel::NouvelUuid();
    e.options.estGroupe = 1;
    e.options.estEntete = 1;
    e.attributs = AttributsIdPrisme{prisme};
    return graphe.Ajoute(std::move(e), parent);
}

// Language nodes go to the display tree only; VerifieInvariantsLDD reports one found in the global
// tree.
ActionLDD LDD::AjouteNoeud(eLangue langue, Uuid const &parent)
{
    ELDD e;
    e.id = libquorvel::NouvelUuid();
    e.attributs = AttributsLangue{langue};
    return grapheAffichage.Ajoute(std::move(e), parent);
}

ActionLDD LDD::AjouteNoeud(std::vector<correcteur::analyse::Apostille> const &apostilles,
                           std::vector<correcteur::analyse::Segment> const &segments, Uuid const &idPhrase,
                           correcteur::analyse::Detection const &d, Uuid const &parent)
{
    ELDD e;
    e.texte = TexteDeDetection(apostilles, d);
    e.id = libquorvel::NouvelUuid();
    e.attributs = AttributsDetection{Reference(idPhrase), d.intervalle.borneDebut, d.intervalle.borneFin,
                                     LangueALaPosition(segments, d.intervalle.borneDebut)};
    return grapheAffichage.Ajoute(std::move(e), parent);
}

// Builds the node of a global detection, under its own identifier, and adds it or sets it aside.
// When premiere is given, the position and language come from that detection, while the
// identifier, text and flags still come from g.
ActionLDD LDD::AjouteNoeud(GrapheLDD &graphe, DetectionGlobale const &g, Uuid const &parent, bool vue,
                           std::optional<DetectionGlobale> const &premiere)
{
    // Checked first, so that a valueless variant leaves the list as it was.
    if (g.attributsSupplementaires.valueless_by_exception())
        throw std::bad_variant_access();
    DetectionGlobale const &source = premiere ? *premiere : g;
    Uuid phrase{};
    int32_t debut = 0, fin = 0;
    if (source.occurrence) {
        phrase = source.occurrence->idPhrase;
        debut = source.occurrence->intervalle.borneDebut;
        fin = source.occurrence->intervalle.borneFin;
    } else if (source.occurrenceMultiphrase) {
        // A detection over several sentences is anchored at its start alone, as an empty interval:
        // a start at character 7 gives 7 and 7. With no occurrence at all the sentence stays nil
        // and the bounds 0.
        phrase = source.occurrenceMultiphrase->borneDebut.idPhrase;
        debut = fin = source.occurrenceMultiphrase->borneDebut.indexChar;
    }
    // A sentence waiting for re-segmentation cannot receive nodes now, so its node will be kept
    // aside and its language is not looked up.
    bool const invalidee = !phrase.is_nil() && client->tamponPhrasesEnRedecoupage.count(phrase) != 0;
    // A sentence neither set aside nor analysed gives no language: 0.
    eLangue langue{};
    if (!phrase.is_nil() && !invalidee)
        if (auto const *segments = client->DonneSegments(phrase))
            langue = LangueALaPosition(*segments, debut);
    ReferenceIdentificateurPhrase const reference = phrase.is_nil() ? ReferenceIdentificateurPhrase() : Reference(phrase);
    // Only the global walk keeps this index of nodes by sentence; a view walk handles the same
    // detections again and would repeat them. The search keeps one entry per identifier when a
    // detection comes twice. Nodes set aside below are indexed as well.
    if (!vue) {
        auto [d, f] = noeudsGlobauxParPhrase.equal_range(reference);
        if (std::none_of(d, f, [&](auto const &entree) { return entree.second == g.id; }))
            noeudsGlobauxParPhrase.emplace(reference, g.id);
    }
    ELDD e;
    switch (g.attributsSupplementaires.index()) {
    case 1: {
        int32_t const t = static_cast<int32_t>(std::get<1>(g.attributsSupplementaires).typeErreur);
        e.options.estGroupe = 1;
        e.options.estIncoherence = t == 1;
        e.options.estRepetition = t == 9 || t == 39;
        break;
    }
    case 2:
        e.texte = std::get<2>(g.attributsSupplementaires).titre;
        e.options.estGroupe = 1;
        break;
    case 4:
        e.texte = std::get<4>(g.attributsSupplementaires).chaine;
        break;
    default:
        break;
    }
    e.id = g.id;
    e.idParent = parent;
    e.attributs = AttributsDetection{reference, debut, fin, langue};
    if (!invalidee)
        return graphe.Ajoute(std::move(e), parent);
    VLOG(1) << "cree noeud déjà invalidé : " << libquorvel::TexteUuid(g.id);
    // A node that borrowed its position from premiere is not kept aside; it yields a no-op and
    // nothing else.
    if (!premiere)
        AjouteNoeudInvalide(reference, std::move(e));
    return ActionNoOp{};
}

// Keeps a set-aside node once, among those of its sentence, with a parent ahead of its child so
// that a walk in order meets the parent first. If P is kept, its child C goes right after it; if C
// is kept and P arrives, P goes right before C. A node related to none goes last.
void LDD::AjouteNoeudInvalide(ReferenceIdentificateurPhrase const &r, ELDD e)
{
    auto [debut, fin] = noeudsInvalides.equal_range(r);
    for (auto it = debut; it != fin; ++it)
        if (it->second.id == e.id)
            return; // already kept
    for (auto it = debut; it != fin; ++it) {
        if (it->second.id == e.idParent) {
            noeudsInvalides.emplace_hint(std::next(it), r, std::move(e));
            return;
        }
        if (it->second.idParent == e.id) {
            noeudsInvalides.emplace_hint(it, r, std::move(e));
            return;
        }
    }
    noeudsInvalides.emplace_hint(fin, r, std::move(e));
}

GrapheLDD::iterator LDD::TrouveRacine(GrapheLDD &graphe, IdPrisme prisme)
{
    for (Uuid const &id : graphe.racines) {
        auto const it = graphe.noeuds.find(id);
        if (it == graphe.noeuds.end())
            continue;
        if (auto const *r = std::get_if<AttributsRacine>(&it->second.attributs); r && r->prisme == prisme)
            return it;
    }
    return graphe.end();
}

// Looks only among the direct children of the root of the prism's main filter. An unknown prism, a
// missing root and a missing node all give end().
GrapheLDD::iterator LDD::TrouveNoeud(GrapheLDD &graphe, IdPrisme prisme)
{
    Filtre const *filtre = FiltrePourId(prisme);
    if (filtre == nullptr || filtre->DonneFiltrePrincipal() == nullptr)
        return graphe.end();
    auto const racine = TrouveRacine(graphe, IdPrisme(filtre->DonneFiltrePrincipal()));
    if (racine == graphe.end())
        return graphe.end();
    auto const [debut, fin] = graphe.Enfants(racine->first);
    for (auto l = debut; l != fin; ++l) {
        auto const n = graphe.noeuds.find(l->second);
        if (n == graphe.end())
            continue;
        if (auto const *p = std::get_if<AttributsIdPrisme>(&n->second.attributs); p && p->prisme == prisme)
            return n;
    }
    return graphe.end();
}

// Returns the topmost incomplete ancestor of a detection, the detection itself if its parent is
// not incomplete, or end() if the detection is not in the list.
LDD::Incomplets::iterator LDD::TrouveParentIncomplet(Uuid const &id, bool vue)
{
    Incomplets &v = IncompletsDe(vue);
    auto const cherche = [&v](Uuid const &x) {
        return std::find_if(v.begin(), v.end(), [&](DetectionGlobale const &g) { return g.id == x; });
    };
    auto trouve = cherche(id);
    if (trouve == v.end())
        return trouve;
    // Up the chain of incomplete ancestors, at most once around it.
    auto haut = trouve;
    // With A under B under C, and C's parent not in the list, the climb from A stops at C. The
    // count bounds the walk when parents form a loop that does not pass through the starting
    // detection.
    for (std::size_t n = 0; n < v.size() && haut->idParent; ++n) {
        auto const parent = cherche(*haut->idParent);
        if (parent == v.end() || parent == trouve)
            break;
        haut = parent;
    }
    return haut;
}

std::size_t LDD::NbEnfants(GrapheLDD const &graphe, Uuid const &id) const
{
    auto const [debut, fin] = graphe.Enfants(id);
    return static_cast<std::size_t>(fin - debut);
}

// True when removing its single child would leave a prism node empty. A language node counts as a
// child here, and roots are excluded.
bool LDD::NoeudEstPrismeEtAUnEnfant(GrapheLDD const &graphe, Uuid const &id) const
{
    auto const n = graphe.find(id);
    return n != graphe.end() && !n->second.idParent.is_nil() && EstPrisme(n->second) && NbEnfants(graphe, id) == 1;
}

// The global tree, its index by sentence and the nodes set aside are kept, so the display can be
// filled again from them.
void LDD::ViderAffichage()
{
    grapheAffichage.Vide();
}

// ---- Language nodes ----

namespace {

ELDD const *NoeudDe(GrapheLDD const &graphe, Uuid const &id)
{
    auto const n = graphe.find(id);
    return n == graphe.end() ? nullptr : &n->second;
}

bool EstLangueDe(ELDD const *e, eLangue langue)
{
    auto const *l = e ? std::get_if<AttributsLangue>(&e->attributs) : nullptr;
    return l != nullptr && l->langue == langue;
}

} // namespace

// Tells whether a detection of this language would bring a second language under the prism.
// Looking at the first child is enough while all children share one language. Once language nodes
// exist the answer can still be true, so callers check NoeudLangueExiste as well.
bool LDD::DoitAjouterNoeudsLangue(Enfants_t enfants, eLangue langue) const
{
    if (enfants.first == enfants.second)
        return false;
    ELDD const *premier = NoeudDe(grapheAffichage, enfants.first->second);
    return premier != nullptr && LangueDeNoeud(premier->attributs) != static_cast<int32_t>(langue);
}

bool LDD::NoeudLangueExiste(Enfants_t enfants, eLangue langue) const
{
    if (enfants.first == enfants.second)
        return false;
    if (EstLangueDe(NoeudDe(grapheAffichage, enfants.first->second), langue))
        return true;
    for (auto l = enfants.first; l != enfants.second; ++l) {
        ELDD const *e = NoeudDe(grapheAffichage, l->second);
        // Children are sorted by language, with the language node ahead of its detections, so the
        // first child that reaches the wanted language settles the matter. Among node 1, detection
        // 1, detection 2, a search for 2 stops at the last child, which is no language node:
        // false.
        if (e != nullptr && LangueDeNoeud(e->attributs) >= static_cast<int32_t>(langue))
            return EstLangueDe(e, langue);
    }
    return false;
}

// True when both languages still have detections, judging by the first nb children. The smallest
// case is four: node 1, detection 1, node 2, detection 2, where the second and the last are
// detections of different languages. If one language has run out, either the second or the last
// child is a language node, and the answer is false.
bool LDD::PlusieursLanguesDansPrisme(Enfants_t enfants, std::size_t nb) const
{
    if (nb <= 3 || static_cast<std::size_t>(enfants.second - enfants.first) < nb)
        return false;
    ELDD const *second = NoeudDe(grapheAffichage, (enfants.first + 1)->second);
    ELDD const *dernier = NoeudDe(grapheAffichage, (enfants.first + static_cast<std::ptrdiff_t>(nb) - 1)->second);
    return second != nullptr && dernier != nullptr && EstDetection(*second) && EstDetection(*dernier) &&
           LangueDeNoeud(second->attributs) != LangueDeNoeud(dernier->attributs);
}

// Language nodes are only worth keeping while they separate two languages; a first child that is
// no language node means there is nothing to remove.
bool LDD::DoitSupprimerNoeudsLangue(Enfants_t enfants, std::size_t nb) const
{
    if (enfants.first == enfants.second)
        return false;
    ELDD const *premier = NoeudDe(grapheAffichage, enfants.first->second);
    return premier != nullptr && EstLangue(*premier) && !PlusieursLanguesDansPrisme(enfants, nb);
}

bool LDD::DoitSupprimerNoeudsLangue(Uuid const &id) const
{
    ELDD const *n = NoeudDe(grapheAffichage, id);
    if (n == nullptr || !EstPrisme(*n))
        return false;
    Enfants_t const enfants = grapheAffichage.Enfants(id);
    return DoitSupprimerNoeudsLangue(enfants, static_cast<std::size_t>(enfants.second - enfants.first));
}

// Looks at both ends only, where the node of a language without detections sits. In node 1, node
// 2, detection 2, node 1 is found at once, but node 2 only after node 1 is gone, so the order of
// removals matters.
GrapheLDD::iterator LDD::TrouveNoeudLanguePourSuppression(Enfants_t enfants, eLangue langue)
{
    if (enfants.first == enfants.second)
        return grapheAffichage.end();
    if (auto n = grapheAffichage.find(enfants.first->second); n != grapheAffichage.end() && EstLangueDe(&n->second, langue))
        return n;
    if (auto n = grapheAffichage.find((enfants.second - 1)->second);
        n != grapheAffichage.end() && EstLangueDe(&n->second, langue))
        return n;
    return grapheAffichage.end();
}

uint64_t LDD::NbEnfantsSansNoeudsLangue(GrapheLDD const &graphe, Uuid const &id) const
{
    Enfants_t const enfants = graphe.Enfants(id);
    std::size_t const nb = static_cast<std::size_t>(enfants.second - enfants.first);
    // The two language nodes are left out only while both languages have detections: four
    // children, two of them language nodes, count as 2. Otherwise the plain count is returned.
    return PlusieursLanguesDansPrisme(enfants, nb) ? nb - 2 : nb;
}

// Adds at most one language node per call, so that each insertion is a step of its own; call it
// until it returns nullopt. The caller must keep ajoutEnCours between calls.
std::optional<ActionInsereNoeud<ELDD>> LDD::AjouteNoeudsLanguePourPrisme(Uuid const &prisme, eLangue langue,
                                                                        bool &ajoutEnCours)
{
    Enfants_t const enfants = grapheAffichage.Enfants(prisme);
    if (!ajoutEnCours && !DoitAjouterNoeudsLangue(enfants, langue))
        return std::nullopt;
    // Remembered because the first insertion can change the answer of DoitAjouterNoeudsLangue. If
    // French sorts first and a French detection joins English ones, the new French node becomes
    // the first child, the test turns false, and the English node would never be added.
    ajoutEnCours = true;
    for (eLangue const l : {eLangue::Francais, eLangue::Anglais}) {
        // The children are read again for each language, since an insertion changes the edges.
        if (NoeudLangueExiste(grapheAffichage.Enfants(prisme), l))
            continue;
        ActionLDD a = AjouteNoeud(l, prisme);
        if (auto const *insere = std::get_if<ActionInsereNoeud<ELDD>>(&a))
            return *insere;
    }
    ajoutEnCours = false;
    return std::nullopt;
}

// Makes the same decision as AjouteNoeudsLanguePourPrisme without touching the tree, and names the
// next node to add, French before English. A sentence without segments is taken with the zero
// language.
ModeInsertion LDD::DonneModeInsertion(Uuid const &idPhrase, Uuid const &prisme, int32_t borneDebut)
{
    auto const *segments = client->DonneSegments(idPhrase);
    eLangue const langue = segments ? LangueALaPosition(*segments, borneDebut) : eLangue{};
    Enfants_t const enfants = grapheAffichage.Enfants(prisme);
    if (!DoitAjouterNoeudsLangue(enfants, langue))
        return Normal;
    if (!NoeudLangueExiste(enfants, eLangue::Francais))
        return AjouterFrancais;
    if (!NoeudLangueExiste(enfants, eLangue::Anglais))
        return AjouterAnglais;
    return Normal;
}

ActionLDD LDD::SupprimeNoeudLangue(Uuid const &prisme, eLangue langue)
{
    ELDD const *n = NoeudDe(grapheAffichage, prisme);
    if (n == nullptr || !EstPrisme(*n))
        return ActionNoOp{};
    auto const langueNoeud = TrouveNoeudLanguePourSuppression(grapheAffichage.Enfants(prisme), langue);
    if (langueNoeud == grapheAffichage.end())
        return ActionNoOp{};
    // Copied because a reference to the key would dangle once the node is erased.
    Uuid const id = langueNoeud->first;
    return grapheAffichage.SupprimeNoeud(id);
}

// Finds the place where detections of a prism hang, creating what is missing. When a prism node is
// created, the pair holds its insertion and end(), so the caller has to look it up afterwards;
// otherwise it holds a no-op and the node or root. Creating a root produces no action.
std::pair<ActionLDD, GrapheLDD::iterator>
LDD::TrouveOuCreeNoeudPrisme(GrapheLDD &graphe, std::optional<IdPrisme> prisme,
                             std::optional<correcteur::analyse::AttributsDetectionGlobale> const &attributs)
{
    Filtre const *filtre = prisme ? FiltrePourId(*prisme) : nullptr;
    Filtre const *parent = filtre ? filtre->DonneParent() : nullptr;
    // Incoherences and the prisms directly under ePrismeStyleRepetitions get a node of their own
    // beneath their parent's root. Any other prism is its own root.
    bool const sousPrisme =
        prisme && (*prisme == IdPrisme(ePrismeLingIncoherences) ||
                   (parent != nullptr && parent->DonneId() == IdPrisme(ePrismeStyleRepetitions)));
    IdPrisme racinePrisme;
    if (sousPrisme && parent != nullptr) {
        racinePrisme = parent->DonneId();
    } else if (prisme) {
        racinePrisme = *prisme;
    } else {
        // Without a prism the attributes choose the root: ePrismeEtymologie if they name a known
        // filter, ePrismeMots if not.
        bool nommeUnFiltre = false;
        if (attributs)
            if (auto const *t = std::get_if<correcteur::analyse::AttributsTypePrisme>(&*attributs))
                nommeUnFiltre = Prisme::FiltreAvecIdUnique(t->identPrisme) != nullptr;
        racinePrisme = IdPrisme(nommeUnFiltre ? ePrismeEtymologie : ePrismeMots);
    }
    auto racine = TrouveRacine(graphe, racinePrisme);
    if (racine == graphe.end())
        racine = AjouteRacine(graphe, racinePrisme);
    if (sousPrisme && parent != nullptr) {
        auto const noeud = TrouveNoeud(graphe, *prisme);
        if (noeud == graphe.end())
            return {AjouteNoeud(graphe, *prisme, racine->first), graphe.end()};
        return {ActionNoOp{}, noeud};
    }
    return {ActionNoOp{}, racine};
}

// ---- Keeping the global tree ----

void LDD::InsereDetectionsGlobales(evenements::NouvellesDetectionsGlobales const &e,
                                   ClientCorrecteurAsync const &c)
{
    // The edit happens in operator*, so the bare dereference is the work itself and its action is
    // dropped. The nullopt view selects the global tree. The two methods below work the same way.
    for (auto it = IterateurInsereDetectionsGlobales::Debut(*this, c, e, std::nullopt),
              fin = IterateurInsereDetectionsGlobales::Fin(*this, c, e, std::nullopt);
         it != fin; ++it)
        *it;
}

void LDD::SupprimeDetectionsGlobales(evenements::SuppressionDetectionsGlobales const &e)
{
    for (auto it = IterateurSupprimeDetectionsGlobales::Debut(*this, e, std::nullopt),
              fin = IterateurSupprimeDetectionsGlobales::Fin(*this, e, std::nullopt);
         it != fin; ++it)
        *it;
}

void LDD::RessuscitePhrase(ClientCorrecteurAsync const &c, Uuid const &idPhrase)
{
    for (auto it = IterateurRessusciteDetectionsGlobales::Debut(*this, c, idPhrase, std::nullopt),
              fin = IterateurRessusciteDetectionsGlobales::Fin(*this, c, idPhrase, std::nullopt);
         it != fin; ++it)
        *it;
}

// ---- Invariants ----

std::string VerifieInvariantsLDD(LDD const &ldd, bool entrePhrases)
{
    // Compares no sentences, whatever its name: it is true as soon as one of the two nodes is not
    // a detection.
    auto const memePhrase = [](ELDD const &a, ELDD const &b) {
        return !std::holds_alternative<AttributsDetection>(a.attributs) ||
               !std::holds_alternative<AttributsDetection>(b.attributs);
    };
    auto const verifie = [&](GrapheLDD const &g, bool affichage) -> std::string {
        std::string const nom = affichage ? "display: " : "global: ";
        std::set<Uuid> enfants;
        for (std::size_t i = 0; i < g.liens.size(); ++i) {
            auto const &[parent, enfant] = g.liens[i];
            if (i > 0 && parent < g.liens[i - 1].first)
                return nom + "edges not sorted by parent";
            auto const n = g.noeuds.find(enfant);
            if (n == g.noeuds.end())
                return nom + "an edge's child is not a node";
            if (n->second.idParent != parent)
                return nom + "a node's parent is not its edge's";
            // One edge per child at most, which together with the parent check makes the edges
            // agree with idParent.
            if (!enfants.insert(enfant).second)
                return nom + "two edges for one child";
            if (g.noeuds.find(parent) == g.noeuds.end())
                return nom + "an edge's parent is not a node";
            if (i > 0 && g.liens[i - 1].first == parent) {
                auto const avant = g.noeuds.find(g.liens[i - 1].second);
                // Asks whether the later sibling sorts strictly before the earlier one, so equal
                // neighbours pass.
                if (avant != g.noeuds.end() && (entrePhrases || memePhrase(n->second, avant->second)) &&
                    g.Avant(n->second, avant->second))
                    return nom + "siblings out of order";
            }
            if (std::holds_alternative<AttributsLangue>(n->second.attributs)) {
                if (!affichage)
                    return nom + "a language node in the global tree";
                // at() cannot throw here, as the parent was found among the nodes just above.
                if (!std::holds_alternative<AttributsIdPrisme>(g.noeuds.at(parent).attributs))
                    return nom + "a language node outside a prism node";
            }
        }
        std::set<Uuid> racines(g.racines.begin(), g.racines.end());
        if (racines.size() != g.racines.size())
            return nom + "a root listed twice";
        // The loop over edges cannot see a node that no edge reaches, so a second pass requires
        // each node to be a child or a listed root.
        for (auto const &[id, e] : g.noeuds) {
            if (e.id != id)
                return nom + "a node's id differs from its key";
            if (!enfants.contains(id) && !racines.contains(id))
                return nom + "a node with neither edge nor root";
            if (racines.contains(id) && !e.idParent.is_nil())
                return nom + "a root with a parent";
        }
        return {};
    };
    if (std::string e = verifie(ldd.grapheGlobal, false); !e.empty())
        return e;
    return verifie(ldd.grapheAffichage, true);
}

} // namespace correcteur::async
