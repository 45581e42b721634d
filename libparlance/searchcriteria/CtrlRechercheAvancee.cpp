#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

CtrlRechercheAvancee::CtrlRechercheAvancee(ContextePerso &contexte) : contexte(&contexte) {}

CtrlRechercheAvancee::~CtrlRechercheAvancee() = default;

IndexRechercheAvancee *CtrlRechercheAvancee::PrendsIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico)
{
    auto *source = contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico);
    return source == nullptr ? nullptr : source->PrendsIndexRechercheAvancee();
}

void CtrlRechercheAvancee::LibereIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico,
                                                                 IndexRechercheAvancee *index)
{
    if (index == nullptr)
        return;
    auto *source = contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico);
    if (source != nullptr)
        source->RelacheIndexRechercheAvancee(index);
}
