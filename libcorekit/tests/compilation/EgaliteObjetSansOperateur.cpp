// Compiled by the build's tests, never linked: a FonctionEgalite over an Objet
// subclass without an == of its own must not compile. With
// QUORVEL_AVEC_EGALITE the class gets one and the file compiles, which shows
// that the refusal comes from the check and from nothing else.

#include "libcorekit/foundation/FonctionPlusPetit.h"
#include "libcorekit/foundation/Objet.h"

struct SansEgalite : nbk::Objet {
    int v = 0;
#ifdef QUORVEL_AVEC_EGALITE
    bool operator==(SansEgalite const &autre) const { return v == autre.v; }
#endif
};

int main()
{
    nbk::FonctionEgalite<SansEgalite> egal;
    SansEgalite a, b;
    return egal(a, b) ? 0 : 1;
}
