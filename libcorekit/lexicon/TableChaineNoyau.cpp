// The trie of the string tables: nodes, insertion with splits, removal with
// merges, iteration in key order and the text dumps.

#include "libcorekit/lexicon/TableChaineNoyau.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ParcoursArbre.h"

namespace nbk {

namespace {

// Keeps the string keys in a tree of shared runs and turns that tree into lookups, edits, ordered
// walks and text. A lookup, an insertion or a removal starts with a descent that reports the
// matching node, or the parent and the two siblings between which the key belongs. Insertion uses
// that place to link a new node or to cut a sibling; removal uses it to unlink a node and to merge
// runs that no longer need a branch. The key flag alone separates stored keys from mere branching
// nodes, and the table's count changes together with it.
bool EstSurrogatHaut(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstSurrogatBas(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The units that a node's run x shares with the rest r of a key, never ending
// between the two halves of a surrogate pair that both go on with: a run cut
// there would hold a lone half, which the stored form cannot carry.
std::size_t PrefixeCommun(std::u16string_view x, std::u16string_view r)
{
    // Backing off applies only while both sides continue. Run D83D DE00 against rest D83D DE01
    // first gives 1, then 0, so the caller adds a separate sibling instead of cutting. A rest that
    // ends right after D83D keeps the 1.
    std::size_t const n = x.size() < r.size() ? x.size() : r.size();
    std::size_t e = 0;
    while (e < n && x[e] == r[e])
        ++e;
    if (e > 0 && e < x.size() && e < r.size() && EstSurrogatHaut(x[e - 1]) && EstSurrogatBas(x[e]))
        --e;
    return e;
}

// Names a node by its address in the PlantUML dump. The names are distinct within one dump but can
// differ from one run of the program to the next, so dumps cannot be compared text for text.
void AjouteIdentifiant(ChaineN &sortie, void const *noeud)
{
    char tampon[32];
    int const n = std::snprintf(tampon, sizeof tampon, "%p", noeud);
    // A failed snprintf answers a negative number, which must not become a huge length; nothing is
    // appended then.
    sortie.AjouteFin(tampon, ChaineN::kCodageUTF8, n > 0 ? std::size_t(n) : 0);
}

} // namespace

// ---- Nodes ----

TableChaineNoyau::Noeud::Noeud() = default;

TableChaineNoyau::Noeud::Noeud(ChaineN cars) : mesCars(std::move(cars)) {}

// The other's links are cleared because its destructor would otherwise destroy the subtree and the
// siblings that now belong here.
TableChaineNoyau::Noeud::Noeud(Noeud &&autre) noexcept
    : mesCars(std::move(autre.mesCars)), mesDrapeaux(autre.mesDrapeaux), monPremierEnfant(autre.monPremierEnfant),
      monSuivant(autre.monSuivant)
{
    autre.mesDrapeaux = 0;
    autre.monPremierEnfant = nullptr;
    autre.monSuivant = nullptr;
}

TableChaineNoyau::Noeud &TableChaineNoyau::Noeud::operator=(Noeud &&autre) noexcept
{
    if (this == &autre)
        return *this;
    // The old links are kept aside and deleted last, so autre may itself sit below this node:
    // everything is taken out of it before the deletion can reach it.
    Noeud *enfant = monPremierEnfant;
    Noeud *suivant = monSuivant;
    mesCars = std::move(autre.mesCars);
    mesDrapeaux = autre.mesDrapeaux;
    monPremierEnfant = autre.monPremierEnfant;
    monSuivant = autre.monSuivant;
    autre.mesDrapeaux = 0;
    autre.monPremierEnfant = nullptr;
    autre.monSuivant = nullptr;
    delete enfant;
    delete suivant;
    return *this;
}

TableChaineNoyau::Noeud::~Noeud()
{
    // Ends at once for a node without links, which is the state the walk below leaves each node in
    // before deleting it.
    if (monPremierEnfant == nullptr && monSuivant == nullptr)
        return;
    // Each node is unlinked before it is deleted, so no destructor recurses.
    arbre::VisiteTout(
        this, [](Noeud *n) { return n->monPremierEnfant; }, [](Noeud *n) { return n->monSuivant; },
        [this](Noeud *n) {
            n->monPremierEnfant = nullptr;
            n->monSuivant = nullptr;
            // This node is already being destroyed by whoever deleted it; only the others are
            // freed here.
            if (n != this)
                delete n;
        });
}

// Copies node by node with an explicit walk instead of calling itself. The virtual
// NouveauNoeudVide gives each copy the derived node type, so the core needs no knowledge of the
// data. The caller owns the result.
TableChaineNoyau::Noeud *TableChaineNoyau::Noeud::Clone() const
{
    // Copies one node without its links; the walk below attaches the copies to each other.
    auto copie = [](Noeud const *source) {
        Noeud *n = source->NouveauNoeudVide();
        n->mesCars = source->mesCars;
        n->mesDrapeaux = source->mesDrapeaux;
        n->CopieDonnees(*source);
        return n;
    };
    Noeud *racine = copie(this);
    try {
        // A failure leaves every copy made reachable from racine.
        arbre::CopieSous(
            this, racine, [](auto *n) -> auto & { return n->monPremierEnfant; },
            [](auto *n) -> auto & { return n->monSuivant; }, copie);
    } catch (...) {
        delete racine;
        throw;
    }
    return racine;
}

// Turns "ab" with the single child "c" into one node "abc". The node object stays where it is, so
// links from its parent and siblings remain good, while pointers to the child become invalid.
void TableChaineNoyau::Noeud::RappatrieEnfant()
{
    Noeud *enfant = monPremierEnfant;
    if (enfant == nullptr)
        return;
    // The run, flags and data must be read before the child is deleted. Taking the child's flags
    // also decides whether the merged node is a key.
    mesCars.AjouteFin(enfant->mesCars);
    mesDrapeaux = enfant->mesDrapeaux;
    CopieDonnees(*enfant);
    monPremierEnfant = enfant->monPremierEnfant;
    // Cleared so that deleting the child does not destroy the grandchildren just taken over.
    enfant->monPremierEnfant = nullptr;
    // An only child has no sibling; one left there would stay with this node.
    Noeud *suivantEnfant = enfant->monSuivant;
    enfant->monSuivant = nullptr;
    delete enfant;
    if (suivantEnfant != nullptr) {
        Noeud **fin = &monPremierEnfant;
        while (*fin != nullptr)
            fin = &(*fin)->monSuivant;
        *fin = suivantEnfant;
    }
}

void TableChaineNoyau::Noeud::TransfereFeuilles(Noeud &autre)
{
    // The data is copied before the other node drops its own; in the reverse order there would be
    // nothing left to copy.
    mesDrapeaux = autre.mesDrapeaux;
    CopieDonnees(autre);
    autre.VideDonnees();
    autre.mesDrapeaux = 0;
}

// Works from a stack of pending pieces, so the closing characters wait below the child's task
// until its whole subtree is written. Keys "a" and "ab" with data texts 1 and 2 give
// "(,(a[1],(b[2],,),),)", the leading empty run being the root's.
void TableChaineNoyau::Noeud::RepresentationLineaire(ChaineN &sortie) const
{
    // Each task is a node to write whole, or one character to write.
    struct Tache {
        Noeud const *noeud;
        char16_t car;
    };
    std::vector<Tache> pile;
    pile.push_back({this, 0});
    while (!pile.empty()) {
        Tache t = pile.back();
        pile.pop_back();
        // A null node marks a character task.
        if (t.noeud == nullptr) {
            sortie.AjouteFin(ChaineN(t.car));
            continue;
        }
        Noeud const *n = t.noeud;
        sortie.AjouteFin(ChaineN(u'('));
        sortie.AjouteFin(n->mesCars);
        if (n->EstClef()) {
            sortie.AjouteFin(ChaineN(u'['));
            sortie.AjouteFin(n->RepresentationDonnees());
            sortie.AjouteFin(ChaineN(u']'));
        }
        sortie.AjouteFin(ChaineN(u','));
        // Pushed in reverse: child, ",", sibling, ")".
        pile.push_back({nullptr, u')'});
        if (n->monSuivant != nullptr)
            pile.push_back({n->monSuivant, 0});
        pile.push_back({nullptr, u','});
        if (n->monPremierEnfant != nullptr)
            pile.push_back({n->monPremierEnfant, 0});
    }
}

void TableChaineNoyau::Noeud::RepresentationPlantUML(ChaineN &sortie) const
{
    // A task writes the chain form of a node and its next siblings, or the
    // arrow from a node down to its child.
    struct Tache {
        Noeud const *chaine;
        Noeud const *haut;
        Noeud const *bas;
    };
    std::vector<Tache> pile;
    pile.push_back({this, nullptr, nullptr});
    while (!pile.empty()) {
        Tache t = pile.back();
        pile.pop_back();
        if (t.chaine == nullptr) {
            AjouteIdentifiant(sortie, t.haut);
            sortie.AjouteFin(u" -down-> ");
            AjouteIdentifiant(sortie, t.bas);
            sortie.AjouteFin(u"\n");
            continue;
        }
        for (Noeud const *n = t.chaine; n != nullptr; n = n->monSuivant) {
            sortie.AjouteFin(u"state \"");
            if (n->mesCars.EstVide())
                sortie.AjouteFin(u"RACINE");
            else
                sortie.AjouteFin(n->mesCars);
            if (n->EstClef())
                sortie.AjouteFin(u"[x]");
            sortie.AjouteFin(u"\" as ");
            AjouteIdentifiant(sortie, n);
            sortie.AjouteFin(u"\n");
        }
        // The arrows follow a full pass over the chain, so both ends of each one have already been
        // declared as states.
        for (Noeud const *n = t.chaine; n != nullptr && n->monSuivant != nullptr; n = n->monSuivant) {
            AjouteIdentifiant(sortie, n);
            sortie.AjouteFin(u" -right-> ");
            AjouteIdentifiant(sortie, n->monSuivant);
            sortie.AjouteFin(u"\n");
        }
        std::vector<Noeud const *> avecEnfant;
        for (Noeud const *n = t.chaine; n != nullptr; n = n->monSuivant)
            if (n->monPremierEnfant != nullptr)
                avecEnfant.push_back(n);
        // Pushed from the last node to the first, and the arrow before the child chain, because
        // the stack reverses both. The first node's child subtree is therefore written first,
        // followed by the arrow that leads down to it.
        for (auto it = avecEnfant.rbegin(); it != avecEnfant.rend(); ++it) {
            pile.push_back({nullptr, *it, (*it)->monPremierEnfant});
            pile.push_back({(*it)->monPremierEnfant, nullptr, nullptr});
        }
    }
}

// ---- Iterator ----

TableChaineNoyau::Iterateur::Iterateur(TableChaineNoyau const *table) : maTable(table) {}

// Moves to the next node in preorder that carries the key flag, passing over pure branching nodes.
// Preorder over sorted siblings is what yields a key before its extensions and the keys in unit
// order.
bool TableChaineNoyau::Iterateur::Prochain()
{
    if (maTable == nullptr || maTable->maRacine == nullptr) {
        monCourant = nullptr;
        return false;
    }
    // A null current node means a first call or a finished walk; both start afresh at the root.
    // The root is tested here because the loop below only looks at the nodes after the current
    // one, and it may hold the empty key.
    if (monCourant == nullptr) {
        monPrefixe.Vide();
        while (!maPile.EstVide())
            maPile.EnleveDernier();
        monCourant = maTable->maRacine;
        if (monCourant->EstClef())
            return true;
    }
    for (;;) {
        Noeud const *prochain = arbre::ProchainEnPreOrdre(
            monCourant, maPile, monPrefixe, [](Noeud const *n) { return n->PremierEnfant(); },
            [](Noeud const *n) { return n->Suivant(); }, [](Noeud const *n) -> ChaineN const & { return n->Cars(); });
        monCourant = prochain;
        if (prochain == nullptr)
            return false;
        if (prochain->EstClef())
            return true;
    }
}

// Joins the ancestors' runs, kept in monPrefixe, with the current node's own run. The result lives
// in maClef and is overwritten by the next call. An empty answer can also be the empty key on the
// root; NoeudCourant tells the two apart.
ChaineN const &TableChaineNoyau::Iterateur::Clef()
{
    if (monCourant == nullptr)
        return kChaineNNulle;
    maClef = monPrefixe;
    maClef.AjouteFin(monCourant->Cars());
    return maClef;
}

// ---- Table ----

TableChaineNoyau::TableChaineNoyau() = default;

TableChaineNoyau::TableChaineNoyau(TableChaineNoyau const &autre)
    : monNombre(autre.monNombre), maRacine(autre.maRacine != nullptr ? autre.maRacine->Clone() : nullptr)
{
}

TableChaineNoyau &TableChaineNoyau::operator=(TableChaineNoyau const &autre)
{
    if (this == &autre)
        return *this;
    // Cloned before the old tree is deleted, so a clone that throws leaves this table as it was.
    Noeud *copie = autre.maRacine != nullptr ? autre.maRacine->Clone() : nullptr;
    delete maRacine;
    maRacine = copie;
    monNombre = autre.monNombre;
    return *this;
}

TableChaineNoyau::TableChaineNoyau(TableChaineNoyau &&autre) noexcept
    : monNombre(autre.monNombre), maRacine(autre.maRacine), monRecupereExclamation(autre.monRecupereExclamation),
      monRecupereTiretPourPrefixes(autre.monRecupereTiretPourPrefixes)
{
    // The other table can still be used: lookups find nothing without a root, and an insertion
    // makes a new one.
    autre.maRacine = nullptr;
    autre.monNombre = 0;
}

TableChaineNoyau &TableChaineNoyau::operator=(TableChaineNoyau &&autre) noexcept
{
    if (this == &autre)
        return *this;
    delete maRacine;
    maRacine = autre.maRacine;
    monNombre = autre.monNombre;
    autre.maRacine = nullptr;
    autre.monNombre = 0;
    return *this;
}

TableChaineNoyau::~TableChaineNoyau()
{
    delete maRacine;
}

// Calls the pure virtual NouveauNoeud, so it must not run from this class's own constructor. The
// new root is made first; if that throws, the old tree and count stay.
void TableChaineNoyau::Vide()
{
    Noeud *racine = NouveauNoeud(ChaineN());
    delete maRacine;
    maRacine = racine;
    monNombre = 0;
}

// With offset 2, "abc" is before "abd" since c < d. "abc" is also before "ab", because y runs out
// first: an extension precedes its prefix here, unlike in the iteration order.
bool TableChaineNoyau::EstAvant(ChaineN const &x, ChaineN const &y, std::size_t offset)
{
    std::u16string_view const a = x.Prete();
    std::u16string_view const b = y.Prete();
    if (a.empty())
        return false;
    for (std::size_t i = offset;; ++i) {
        if (i >= a.size())
            return false;
        if (i >= b.size())
            return true;
        if (a[i] != b[i])
            return a[i] < b[i];
    }
}

bool TableChaineNoyau::TrouveMeilleurEmplacement(ChaineN const &clef, std::size_t &nbApparies, Noeud *&precedent,
                                                 Noeud *&noeud, Noeud *&parent) const
{
    return Descend(clef.Prete(), nbApparies, precedent, noeud, parent);
}

// Stops at the first sibling that orders after the key, which relies on the ascending order. Key
// "abd" passes "abc" and leaves it in avant, but stops at "abe" and leaves it in enfant.
// InsereNouveauNoeud depends on this to know which side of a cut the new node goes.
inline bool TableChaineNoyau::ChercheParmiLesFreres(std::u16string_view k, std::size_t i, Noeud *&avant, Noeud *&enfant)
{
    for (; enfant != nullptr; avant = enfant, enfant = enfant->monSuivant) {
        std::u16string_view const c = enfant->mesCars.Prete();
        // 0: the whole run matches; 1: the run orders before the key (or
        // the key ends inside it), look further; 2: no sibling can match.
        int verdict = 0;
        // The test for the end of the key comes first, as it keeps k[i + j] within the key.
        for (std::size_t j = 0; j < c.size(); ++j) {
            if (i + j == k.size() || c[j] < k[i + j]) {
                verdict = 1;
                break;
            }
            if (c[j] > k[i + j]) {
                verdict = 2;
                break;
            }
        }
        if (verdict == 0)
            return true;
        if (verdict == 2)
            return false;
    }
    return false;
}

// Goes down one whole run at a time. On failure nbApparies counts only the runs matched whole:
// with the single key "abc", looking for "abd" gives 0, not 2, and the insertion measures the
// partial match itself. The empty key succeeds at the root with a null parent.
bool TableChaineNoyau::Descend(std::u16string_view k, std::size_t &nbApparies, Noeud *&precedent, Noeud *&noeud,
                               Noeud *&parent) const
{
    precedent = nullptr;
    parent = nullptr;
    noeud = maRacine;
    nbApparies = 0;
    if (maRacine == nullptr)
        return false;
    std::size_t i = 0;
    while (i < k.size()) {
        Noeud *courant = noeud;
        Noeud *avant = nullptr;
        Noeud *enfant = courant->monPremierEnfant;
        bool const apparie = ChercheParmiLesFreres(k, i, avant, enfant);
        parent = courant;
        precedent = avant;
        noeud = enfant;
        if (!apparie) {
            nbApparies = i;
            return false;
        }
        i += enfant->mesCars.Longueur();
    }
    nbApparies = i;
    return true;
}

// Reaching a node boundary is not enough: with "abc" and "abd" stored, "ab" ends on a node that is
// no key, so the flag is tested too.
TableChaineNoyau::Noeud *TableChaineNoyau::TrouveEmplacement(ChaineN const &clef) const
{
    std::size_t n = 0;
    Noeud *precedent = nullptr, *noeud = nullptr, *parent = nullptr;
    if (!TrouveMeilleurEmplacement(clef, n, precedent, noeud, parent) || !noeud->EstClef())
        return nullptr;
    return noeud;
}

bool TableChaineNoyau::Possede(ChaineN const &clef) const
{
    return TrouveEmplacement(clef) != nullptr;
}

TableChaineNoyau::Noeud *TableChaineNoyau::TrouveEmplacementEtInsere(ChaineN const &clef, bool *dejaLa)
{
    if (dejaLa != nullptr)
        *dejaLa = true;
    if (maRacine == nullptr)
        Vide();
    std::size_t n = 0;
    Noeud *precedent = nullptr, *noeud = nullptr, *parent = nullptr;
    Noeud *place = TrouveMeilleurEmplacement(clef, n, precedent, noeud, parent)
                       ? noeud
                       : InsereNouveauNoeud(clef, n, precedent, noeud, parent);
    // Both ways of getting place can yield a node without the key flag: an existing branching
    // node, or one fresh from the insertion. Flagging and counting here, once, keeps monNombre
    // equal to the number of keys; a duplicate key changes neither.
    if (!place->EstClef()) {
        place->mesDrapeaux |= kDrapeauClef;
        ++monNombre;
        if (dejaLa != nullptr)
            *dejaLa = false;
    }
    return place;
}

// After "abc", with path "ab" then "c", the key "abd" matches "ab" whole, parts at "c", and
// resumes at the sibling after "c". The path is then "ab", "d" for the next call. The stored node
// pointers are why no other change to the table may come in between.
TableChaineNoyau::Noeud *TableChaineNoyau::InsertionEnOrdre::Insere(ChaineN const &clef, bool *dejaLa)
{
    if (dejaLa != nullptr)
        *dejaLa = true;
    if (maTable.maRacine == nullptr) {
        maTable.Vide();
        // The remembered nodes belong to no current tree once a new root is made.
        monChemin.clear();
    }
    std::u16string_view const k = clef.Prete();
    // The last key's path, followed while the key holds its runs whole.
    Noeud *parent = maTable.maRacine;
    std::size_t i = 0;
    std::size_t m = 0;
    Noeud *depart = nullptr;
    for (; m < monChemin.size(); ++m) {
        std::u16string_view const c = monChemin[m]->mesCars.Prete();
        std::size_t j = 0;
        while (j < c.size() && i + j < k.size() && c[j] == k[i + j])
            ++j;
        if (j == c.size()) {
            parent = monChemin[m];
            i += c.size();
            continue;
        }
        // The key parts from the last one inside this run: when it orders
        // after it, the siblings before this node order before it too, and
        // the search of the siblings goes on after this node.
        if (i + j < k.size() && c[j] < k[i + j])
            depart = monChemin[m];
        break;
    }
    // Drops the nodes the new key does not pass through; the descent appends those it does.
    monChemin.resize(m);
    // The descent from there, as in Descend.
    Noeud *precedent = nullptr;
    // Stays the result when the followed path already uses up the key, as for a repeated key, a
    // prefix ending on a node, or the empty key.
    Noeud *noeud = parent;
    bool trouve = true;
    while (i < k.size()) {
        Noeud *avant = nullptr;
        Noeud *enfant = parent->monPremierEnfant;
        if (depart != nullptr) {
            avant = depart;
            enfant = depart->monSuivant;
            depart = nullptr;
        }
        bool const apparie = ChercheParmiLesFreres(k, i, avant, enfant);
        precedent = avant;
        noeud = enfant;
        if (!apparie) {
            trouve = false;
            break;
        }
        monChemin.push_back(enfant);
        parent = enfant;
        i += enfant->mesCars.Longueur();
    }
    Noeud *place = noeud;
    if (!trouve) {
        place = maTable.InsereNouveauNoeud(clef, i, precedent, noeud, parent);
        // The new node hangs under the parent, or under the sibling it cut.
        if (place->mesCars.Longueur() != k.size() - i) {
            // The cut node is precedent if place is its first or second child, and otherwise the
            // sibling where the search stopped.
            Noeud *coupe = noeud;
            if (precedent != nullptr && precedent->monPremierEnfant != nullptr &&
                (precedent->monPremierEnfant == place || precedent->monPremierEnfant->monSuivant == place))
                coupe = precedent;
            monChemin.push_back(coupe);
        }
        monChemin.push_back(place);
    }
    if (!place->EstClef()) {
        place->mesDrapeaux |= kDrapeauClef;
        ++maTable.monNombre;
        if (dejaLa != nullptr)
            *dejaLa = false;
    }
    return place;
}

// Expects the place exactly as a failed descent reports it. The returned node does not have the
// key flag set by this method; the callers set it and count the key.
TableChaineNoyau::Noeud *TableChaineNoyau::InsereNouveauNoeud(ChaineN const &clef, std::size_t nbApparies,
                                                             Noeud *precedent, Noeud *arret, Noeud *parent)
{
    std::u16string_view const reste = clef.Prete().substr(nbApparies);

    // Cuts the sibling after its first e units: its tail g takes its children,
    // flags and data one level down; the rest of the key, if any, becomes a
    // node l beside g, first when it orders first.
    auto coupe = [&](Noeud *frere, std::size_t e, bool nouveauEnPremier) -> Noeud * {
        // Cutting "abc" for "abd" leaves "ab" in the old node, with the new children "c" and "d".
        // The old node keeps its address and its own next sibling, so nothing around it needs
        // relinking, but a pointer held as the node of "abc" now names "ab".
        ChaineN const cars = frere->mesCars;
        std::u16string_view const c = cars.Prete();
        Noeud *g = NouveauNoeud(ChaineN(c.substr(e)));
        g->CopieDonnees(*frere);
        g->mesDrapeaux = frere->mesDrapeaux;
        g->monPremierEnfant = frere->monPremierEnfant;
        frere->mesCars = ChaineN(c.substr(0, e));
        // Only after g has its copy of the data; the head starts as a plain branching node.
        frere->VideDonnees();
        frere->mesDrapeaux = 0;
        frere->monPremierEnfant = g;
        // The key ends at the cut, as "ab" does against "abc": the head is its node and no second
        // child is needed.
        if (reste.size() == e)
            return frere;
        Noeud *l = NouveauNoeud(ChaineN(reste.substr(e)));
        if (nouveauEnPremier) {
            l->monSuivant = g;
            frere->monPremierEnfant = l;
        } else {
            g->monSuivant = l;
        }
        return l;
    };

    // A partial match with precedent means the key orders after its tail, so the new node goes
    // second; with arret it orders before, so it goes first.
    if (precedent != nullptr) {
        std::size_t const e = PrefixeCommun(precedent->mesCars.Prete(), reste);
        if (e > 0)
            return coupe(precedent, e, false);
    }
    if (arret != nullptr) {
        std::size_t const c = PrefixeCommun(arret->mesCars.Prete(), reste);
        if (c > 0)
            return coupe(arret, c, true);
    }
    // No run is shared, so the node goes between the two siblings, either of which may be null.
    // This is also where runs sharing only a high surrogate become separate siblings.
    Noeud *nouveau = NouveauNoeud(ChaineN(reste));
    nouveau->monSuivant = arret;
    if (precedent != nullptr)
        precedent->monSuivant = nouveau;
    else
        parent->monPremierEnfant = nouveau;
    return nouveau;
}

// A node with several children, or the root, only loses its flag and data; one with a single child
// absorbs it; a leaf is unlinked and deleted. The count drops only once the key is known to be
// there.
bool TableChaineNoyau::Supprime(ChaineN const &clef)
{
    std::size_t n = 0;
    Noeud *precedent = nullptr, *noeud = nullptr, *parent = nullptr;
    if (!TrouveMeilleurEmplacement(clef, n, precedent, noeud, parent) || !noeud->EstClef())
        return false;
    if (noeud == maRacine || noeud->APlusDUnEnfant()) {
        noeud->mesDrapeaux &= uint8_t(~kDrapeauClef);
        noeud->VideDonnees();
    } else if (noeud->AUnSeulEnfant()) {
        noeud->RappatrieEnfant();
    } else {
        if (precedent != nullptr)
            precedent->monSuivant = noeud->monSuivant;
        else
            parent->monPremierEnfant = noeud->monSuivant;
        // The destructor also destroys the sibling chain, so the link must be cleared or the
        // following siblings would go too.
        noeud->monSuivant = nullptr;
        delete noeud;
        // Removing "abc" beside "abd" leaves "ab" with the single child "d", which are joined back
        // into "abd". A parent that is a key must keep its own node, and the root must keep its
        // empty run, since the descent never compares it.
        if (parent != maRacine && !parent->EstClef() && parent->AUnSeulEnfant())
            parent->RappatrieEnfant();
    }
    --monNombre;
    return true;
}

ChaineN TableChaineNoyau::RepresentationLineaire() const
{
    ChaineN sortie;
    if (maRacine != nullptr)
        maRacine->RepresentationLineaire(sortie);
    return sortie;
}

ChaineN TableChaineNoyau::RepresentationPlantUML() const
{
    ChaineN sortie(u"@startuml img/table_chaine.png\n");
    if (maRacine != nullptr)
        maRacine->RepresentationPlantUML(sortie);
    sortie.AjouteFin(u"@enduml\n");
    return sortie;
}

} // namespace nbk
