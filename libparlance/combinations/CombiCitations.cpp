// What a combination tells of itself beyond its translations: its text, the word
// it pairs the headword with and its citations, answered empty until a
// combinations dictionary supplies them.

#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"

UniChaine Combi::DonneTexteCombi(InterfaceRovavo_MotResultat const *) const
{
    return UniChaine();
}

MotResultatImpl const *Combi::DonneMotCollocatif() const
{
    return nullptr;
}

void Combi::DonneCitationsCombi(std::list<CitationAffichee *> &, bool) const {}

CombiAffichee::~CombiAffichee() = default;

void CtrlCombi::DonneCitationsMot(InterfaceRovavo_MotResultat const *, std::list<CitationAffichee *> &, bool) const {}
