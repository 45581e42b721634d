#include "libcorekit/foundation/Abonneur.h"

Abonnay::~Abonnay() = default;

Abonneur::~Abonneur() = default;

Abonneur &Abonneur::operator=(Abonneur const &autre)
{
    if (this != &autre) {
        abonnes = autre.abonnes;
        // A walk in progress was over subscribers that are gone: it ends, so that
        // nobody is notified twice.
        for (Parcours *p = parcours; p; p = p->englobant)
            p->suivant = abonnes.Taille();
    }
    return *this;
}

void Abonneur::Abonne(Abonnay *abonne)
{
    abonnes.Ajoute(abonne);
}

void Abonneur::Desabonne(Abonnay *abonne)
{
    for (Parcours *p = parcours; p; p = p->englobant)
        p->avantRetrait = p->suivant;
    uint64_t ecrit = 0;
    for (uint64_t i = 0; i < abonnes.Taille(); ++i) {
        if (abonnes[i] == abonne) {
            // A walk that has gone past this slot keeps its place among the others.
            for (Parcours *p = parcours; p; p = p->englobant)
                if (i < p->avantRetrait)
                    --p->suivant;
            continue;
        }
        abonnes[ecrit++] = abonnes[i];
    }
    abonnes.RapetisseListe(ecrit);
}

void Abonneur::PreviensAbonnes(unsigned int code, void *donnee)
{
    Parcours courant{0, parcours};
    parcours = &courant;
    try {
        while (courant.suivant < abonnes.Taille()) {
            Abonnay *abonne = abonnes[courant.suivant++];
            abonne->TraiteAvis(code, donnee);
        }
    } catch (...) {
        parcours = courant.englobant;
        throw;
    }
    parcours = courant.englobant;
}
