#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/entry/LibparlanceAbs.h"
#include "libparlance/entry/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"

namespace rdico {

namespace {

LibparlanceAbs *ModulePourLangue(uint32_t langue)
{
    eLangue const l = (langue & 4) != 0 ? eLangue::Anglais : (langue & 2) != 0 ? eLangue::Francais : eLangue::Invalide;
    return l == eLangue::Invalide ? nullptr : DonneModuleDeLangue(l);
}

} // namespace

CreationInfoFormeCanoniqueDicoPerso::~CreationInfoFormeCanoniqueDicoPerso() = default;
CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::~CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso() = default;

bool CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::EstMasqueLanguesGere(uint32_t langue) const
{
    return langue == 6 || ModulePourLangue(langue) != nullptr;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso>
CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const
{
    if (langue == 6)
        return std::make_shared<InfoFormeCanoniqueDicoPersoMultilingue>();
    if (LibparlanceAbs *module = ModulePourLangue(langue))
        if (std::shared_ptr<InfoFormeCanoniqueDicoPerso> entree = module->CreeInfoFormeCanoniqueDicoPerso())
            return entree;
    return std::make_shared<InfoFormeCanoniqueDicoPersoLangueNonGeree>(langue);
}

} // namespace rdico
