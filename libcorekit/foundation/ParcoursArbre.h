#pragma once

#include <utility>
#include <vector>

namespace nbk::arbre {

// The walks of the radix trees that keep a node's children as a chain: a node
// names its first child and its next sibling. Each walk keeps its own stack, so
// that a deep tree or a long sibling chain (stored data among them) cannot
// exhaust the thread's stack.
//
// enfant(noeud) and suivant(noeud) give a node's first child and next sibling
// (null where absent); where a walk sets links, they return the link itself (a
// reference to the pointer).

// Visits the node, its descendants and its following siblings, each once, a
// node before the nodes below and after it. visite(noeud) comes once the node's
// links have been read, so it may unlink, free or recycle the node.
template <typename Noeud, typename Enfant, typename Suivant, typename Visite>
void VisiteTout(Noeud *racine, Enfant &&enfant, Suivant &&suivant, Visite &&visite)
{
    std::vector<Noeud *> pile;
    if (racine != nullptr)
        pile.push_back(racine);
    while (!pile.empty()) {
        Noeud *n = pile.back();
        pile.pop_back();
        if (Noeud *e = enfant(n))
            pile.push_back(e);
        if (Noeud *s = suivant(n))
            pile.push_back(s);
        visite(n);
    }
}

// Gives destination, the copy of source, copies of source's descendants and
// following siblings, linked as theirs are. copie(noeud) makes one node's copy,
// without links. Each copy is linked as soon as it is made, so when copie
// throws, every copy made so far is reachable from destination.
template <typename Noeud, typename Enfant, typename Suivant, typename Copie>
void CopieSous(Noeud const *source, Noeud *destination, Enfant &&enfant, Suivant &&suivant, Copie &&copie)
{
    std::vector<std::pair<Noeud const *, Noeud *>> pile;
    pile.emplace_back(source, destination);
    while (!pile.empty()) {
        auto [s, d] = pile.back();
        pile.pop_back();
        if (Noeud const *e = enfant(s)) {
            enfant(d) = copie(e);
            pile.emplace_back(e, enfant(d));
        }
        if (Noeud const *f = suivant(s)) {
            suivant(d) = copie(f);
            pile.emplace_back(f, suivant(d));
        }
    }
}

// The node after noeud in pre-order (its first child, else its next sibling,
// else the next sibling of its nearest ancestor that has one); null after the
// last. pile holds the ancestors whose child chains the walk is in and prefixe
// their fragments end to end, fragment(noeud) being a node's: the step keeps
// both up to date, so that prefixe followed by the fragment of the node
// returned spells that node's key.
template <typename Noeud, typename Pile, typename Chaine, typename Enfant, typename Suivant, typename Fragment>
Noeud *ProchainEnPreOrdre(Noeud *noeud, Pile &pile, Chaine &prefixe, Enfant &&enfant, Suivant &&suivant,
                          Fragment &&fragment)
{
    if (Noeud *e = enfant(noeud)) {
        pile.Ajoute(noeud);
        prefixe.AjouteFin(fragment(noeud));
        return e;
    }
    if (Noeud *s = suivant(noeud))
        return s;
    while (!pile.EstVide()) {
        Noeud *haut = pile.Dernier();
        pile.EnleveDernier();
        prefixe.EnleveFin(fragment(haut).Longueur());
        if (Noeud *s = suivant(haut))
            return s;
    }
    return nullptr;
}

} // namespace nbk::arbre
