/*
 * Orders word results through one chain of comparisons, shared by the pairwise comparison and both
 * list sorts. Each result is first reduced to a record of its keys; sorting works on those
 * records, then writes the pointers back into the caller's list.
 */
#include "libparlance/lexical/OrdreMotPertinent.h"

#include <algorithm>
#include <vector>

#include "libparlance/types/InterfaceRovavo.h"

namespace {

// What the order reads of one result, read once.
struct Cles {
    InterfaceRovavo_MotResultat *mot = nullptr;
    nbk::ChaineN dico;
    int32_t frequence = 0;
    nbk::ChaineN forme;
    nbk::ChaineN categ;
    int32_t noMot = 0;
};

Cles LisCles(InterfaceRovavo_MotResultat const *mot)
{
    Cles c;
    // The const is dropped only so that a sort can put the pointer back into its list of non-const
    // pointers.
    c.mot = const_cast<InterfaceRovavo_MotResultat *>(mot);
    if (mot) {
        c.dico = mot->IdentDico();
        c.frequence = mot->DonneFreqTotaleDuMot();
        c.forme = nbk::ChaineN(mot->FormeCanonique().Texte());
        c.categ = nbk::ChaineN(mot->ChaineCategPourTri().Texte());
        c.noMot = mot->NoMot();
    }
    return c;
}

int Signe(int64_t v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int CompareCles(nbk::TriChaineNLocale const &tri, Cles const &a, Cles const &b)
{
    // Null results go last, and two nulls are equal.
    if (!a.mot || !b.mot)
        return a.mot ? -1 : (b.mot ? 1 : 0);
    // Negated, so the identifier that compares greater comes first.
    if (int const d = Signe(a.dico.Compare(b.dico)); d != 0)
        return -d;
    // Higher frequency first: 50 precedes 10, and -1 follows 0.
    if (a.frequence != b.frequence)
        return a.frequence > b.frequence ? -1 : 1;
    if (int const f = Signe(tri.Compare(a.forme, b.forme)); f != 0)
        return f;
    if (int const c = Signe(tri.Compare(a.categ, b.categ)); c != 0)
        return c;
    if (a.noMot != b.noMot)
        return a.noMot < b.noMot ? -1 : 1;
    return 0;
}

template <typename Liste>
void TrieListe(nbk::TriChaineNLocale const &tri, Liste &liste)
{
    std::vector<Cles> cles;
    for (InterfaceRovavo_MotResultat *mot : liste)
        cles.push_back(LisCles(mot));
    // Stable, so results equal on every key keep their relative order.
    std::stable_sort(cles.begin(), cles.end(),
                     [&tri](Cles const &a, Cles const &b) { return CompareCles(tri, a, b) < 0; });
    // There is one record per element, so the pointers are overwritten in place and the list keeps
    // its length.
    auto it = liste.begin();
    for (Cles const &c : cles) {
        *it = c.mot;
        ++it;
    }
}

} // namespace

int OrdreMotPertinent::Compare(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const
{
    return CompareCles(tri, LisCles(a), LisCles(b));
}

void OrdreMotPertinent::Trie(nbk::ListeC<InterfaceRovavo_MotResultat *> &liste) const
{
    TrieListe(tri, liste);
}

void OrdreMotPertinent::Trie(std::list<InterfaceRovavo_MotResultat *> &liste) const
{
    TrieListe(tri, liste);
}
