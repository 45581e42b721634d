// The neutral answers of the services the contextual replacement asks of the
// language modules, their dictionaries and their synonyms data: a module that
// supplies none of them has no synonym to propose.

#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "libparlance/types/InfoFormeDico.h"

UniChaineFormatee LibparlanceAbs::DonneMarquesXML(ContextePerso const &, nbk::ListeC<uint16_t> const &, bool, int)
{
    return UniChaineFormatee();
}

std::shared_ptr<StructureSynGroupe> DonneesSynonymes::DonneGroupe(uint32_t) const
{
    return nullptr;
}

bool DonneesSynonymes::SuperSensAccepteMot(StructureSynSuperSens const &, InterfaceRovavo_MotResultat &) const
{
    return true;
}

bool DonneesSynonymes::SensExclu(StructureSynSens const &) const
{
    return false;
}

bool DonneesSynonymes::GroupeExclu(StructureSynGroupe const &) const
{
    return false;
}

bool DonneesSynonymes::EntreeExclue(StructureSynsMarques const &, ContextePerso const &) const
{
    return false;
}

namespace rdico {

nbk::ChaineN InfoFormeDico::DonneFlexion(ContextePerso const &, uint16_t, int32_t, bool, uint16_t *, bool) const
{
    return nbk::ChaineN();
}

nbk::ChaineN InfoFormeDico::DonneForme() const
{
    return DonneChaine();
}

bool InfoFormeDico::EstEpicenePourContexte(ContextePerso const &) const
{
    return false;
}

bool InfoFormeDico::EstEpicene() const
{
    return false;
}

nbk::ListeC<nbk::ChaineN> InfoFormeDico::DonneToutesLesVariantesEtFlexions() const
{
    return {};
}

} // namespace rdico
