#include "libcorekit/foundation/TableTrieeNoyau.h"

#include <utility>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk {

namespace {

bool Rouge(TableTrieeNoyau::NoeudBase const *n)
{
    return n && n->EstRouge();
}

// The number of black nodes on every path down from n (null leaves count 0),
// or -1 when the paths disagree or a red node has a red child.
int HauteurNoire(TableTrieeNoyau::NoeudBase const *n)
{
    if (!n)
        return 0;
    if (n->EstRouge() && (Rouge(n->gauche) || Rouge(n->droite)))
        return -1;
    int g = HauteurNoire(n->gauche);
    int d = HauteurNoire(n->droite);
    if (g < 0 || g != d)
        return -1;
    return g + (n->EstRouge() ? 0 : 1);
}

} // namespace

TableTrieeNoyau::~TableTrieeNoyau() = default;

void TableTrieeNoyau::RemplaceEnfant(NoeudBase *parent, NoeudBase *ancien, NoeudBase *nouveau)
{
    if (!parent)
        racine = nouveau;
    else if (parent->gauche == ancien)
        parent->gauche = nouveau;
    else
        parent->droite = nouveau;
}

void TableTrieeNoyau::RotationGauche(NoeudBase *x)
{
    NoeudBase *y = x->droite;
    x->droite = y->gauche;
    if (y->gauche)
        y->gauche->MetsParent(x);
    y->MetsParent(x->Parent());
    RemplaceEnfant(x->Parent(), x, y);
    y->gauche = x;
    x->MetsParent(y);
}

void TableTrieeNoyau::RotationDroite(NoeudBase *x)
{
    NoeudBase *y = x->gauche;
    x->gauche = y->droite;
    if (y->droite)
        y->droite->MetsParent(x);
    y->MetsParent(x->Parent());
    RemplaceEnfant(x->Parent(), x, y);
    y->droite = x;
    x->MetsParent(y);
}

void TableTrieeNoyau::InsereEtEquilibre(NoeudBase *n, NoeudBase *parent, bool aGauche)
{
    n->gauche = n->droite = nullptr;
    n->parentEtCouleur = 0;
    n->MetsParent(parent);
    n->MetsRouge(true);
    if (!parent)
        racine = n;
    else if (aGauche)
        parent->gauche = n;
    else
        parent->droite = n;
    ++nombre;

    NoeudBase *z = n;
    while (z != racine && z->Parent()->EstRouge()) {
        NoeudBase *p = z->Parent();
        NoeudBase *g = p->Parent(); // a red parent is never the root
        if (p == g->gauche) {
            NoeudBase *oncle = g->droite;
            if (Rouge(oncle)) {
                p->MetsRouge(false);
                oncle->MetsRouge(false);
                g->MetsRouge(true);
                z = g;
                continue;
            }
            if (z == p->droite) {
                RotationGauche(p);
                std::swap(z, p);
            }
            p->MetsRouge(false);
            g->MetsRouge(true);
            RotationDroite(g);
        } else {
            NoeudBase *oncle = g->gauche;
            if (Rouge(oncle)) {
                p->MetsRouge(false);
                oncle->MetsRouge(false);
                g->MetsRouge(true);
                z = g;
                continue;
            }
            if (z == p->gauche) {
                RotationDroite(p);
                std::swap(z, p);
            }
            p->MetsRouge(false);
            g->MetsRouge(true);
            RotationGauche(g);
        }
    }
    racine->MetsRouge(false);
}

void TableTrieeNoyau::Retire(NoeudBase *z)
{
    NoeudBase *x;
    NoeudBase *parentX;
    bool noirRetire;

    auto transplante = [this](NoeudBase *u, NoeudBase *v) {
        RemplaceEnfant(u->Parent(), u, v);
        if (v)
            v->MetsParent(u->Parent());
    };

    if (!z->gauche || !z->droite) {
        x = z->gauche ? z->gauche : z->droite;
        parentX = z->Parent();
        noirRetire = !z->EstRouge();
        transplante(z, x);
    } else {
        NoeudBase *y = z->droite;
        while (y->gauche)
            y = y->gauche;
        noirRetire = !y->EstRouge();
        x = y->droite;
        if (y->Parent() == z) {
            parentX = y;
        } else {
            parentX = y->Parent();
            transplante(y, y->droite);
            y->droite = z->droite;
            y->droite->MetsParent(y);
        }
        transplante(z, y);
        y->gauche = z->gauche;
        y->gauche->MetsParent(y);
        y->MetsRouge(z->EstRouge());
    }
    --nombre;
    z->gauche = z->droite = nullptr;
    z->parentEtCouleur = 0;
    if (!noirRetire)
        return;

    // One black node is missing on the paths through x.
    while (x != racine && !Rouge(x)) {
        if (x == parentX->gauche) {
            NoeudBase *frere = parentX->droite;
            if (Rouge(frere)) {
                frere->MetsRouge(false);
                parentX->MetsRouge(true);
                RotationGauche(parentX);
                frere = parentX->droite;
            }
            if (!Rouge(frere->gauche) && !Rouge(frere->droite)) {
                frere->MetsRouge(true);
                x = parentX;
                parentX = x->Parent();
            } else {
                if (!Rouge(frere->droite)) {
                    frere->gauche->MetsRouge(false);
                    frere->MetsRouge(true);
                    RotationDroite(frere);
                    frere = parentX->droite;
                }
                frere->MetsRouge(parentX->EstRouge());
                parentX->MetsRouge(false);
                frere->droite->MetsRouge(false);
                RotationGauche(parentX);
                x = racine;
            }
        } else {
            NoeudBase *frere = parentX->gauche;
            if (Rouge(frere)) {
                frere->MetsRouge(false);
                parentX->MetsRouge(true);
                RotationDroite(parentX);
                frere = parentX->gauche;
            }
            if (!Rouge(frere->gauche) && !Rouge(frere->droite)) {
                frere->MetsRouge(true);
                x = parentX;
                parentX = x->Parent();
            } else {
                if (!Rouge(frere->gauche)) {
                    frere->droite->MetsRouge(false);
                    frere->MetsRouge(true);
                    RotationGauche(frere);
                    frere = parentX->gauche;
                }
                frere->MetsRouge(parentX->EstRouge());
                parentX->MetsRouge(false);
                frere->gauche->MetsRouge(false);
                RotationDroite(parentX);
                x = racine;
            }
        }
    }
    if (x)
        x->MetsRouge(false);
}

TableTrieeNoyau::NoeudBase *TableTrieeNoyau::PremierNoeud() const
{
    NoeudBase *n = racine;
    while (n && n->gauche)
        n = n->gauche;
    return n;
}

TableTrieeNoyau::NoeudBase *TableTrieeNoyau::DernierNoeud() const
{
    NoeudBase *n = racine;
    while (n && n->droite)
        n = n->droite;
    return n;
}

TableTrieeNoyau::NoeudBase *TableTrieeNoyau::Suivant(NoeudBase const *n)
{
    if (n->droite) {
        NoeudBase *m = n->droite;
        while (m->gauche)
            m = m->gauche;
        return m;
    }
    NoeudBase *p = n->Parent();
    while (p && n == p->droite) {
        n = p;
        p = p->Parent();
    }
    return p;
}

TableTrieeNoyau::NoeudBase *TableTrieeNoyau::Precedent(NoeudBase const *n)
{
    if (n->gauche) {
        NoeudBase *m = n->gauche;
        while (m->droite)
            m = m->droite;
        return m;
    }
    NoeudBase *p = n->Parent();
    while (p && n == p->gauche) {
        n = p;
        p = p->Parent();
    }
    return p;
}

void TableTrieeNoyau::EchangeNoyau(TableTrieeNoyau &autre) noexcept
{
    std::swap(racine, autre.racine);
    std::swap(nombre, autre.nombre);
}

bool TableTrieeNoyau::EstEquilibre(NoeudBase const *r)
{
    return !Rouge(r) && HauteurNoire(r) >= 0;
}

void TableTrieeNoyau::LanceFormeInvalide(char const *raison)
{
    throw exceptions::ErreurDeserialisation(UniChaine(raison, UniChaine::kCodageUTF8, -1));
}

} // namespace nbk
