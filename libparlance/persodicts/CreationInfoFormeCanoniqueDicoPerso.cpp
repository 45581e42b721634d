/*
 * Decides who builds an entry, a word record or a dictionary form: a language module or the engine
 * itself. Two numberings meet here: entries and records are asked for by a mask whose bits are
 * tested, forms and recoveries by a single eLangue value, and each numbering has its own module
 * look-up. Entries and records fall back step by step to the unmanaged-language kind, while forms
 * and recoveries answer null when no module serves the language.
 */
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/types/InfoFormeDico.h"

namespace rdico {

namespace {

LibparlanceAbs *ModulePourLangue(uint32_t langue)
{
    // Bit 4 is tested first, so a mask with both bits gives the English module: 6 would too, which
    // is why the callers deal with 6 themselves. A mask with neither bit, such as 1, gives null.
    eLangue const l = (langue & 4) != 0 ? eLangue::Anglais : (langue & 2) != 0 ? eLangue::Francais : eLangue::Invalide;
    return l == eLangue::Invalide ? nullptr : DonneModuleDeLangue(l);
}

// The module of one language (an eLangue value).
LibparlanceAbs *ModuleDeLaLangue(uint32_t langue)
{
    // The argument is not a mask here: 2 means English, whereas ModulePourLangue takes 2 for
    // French. Passing one numbering to the other function picks the wrong module without any
    // error.
    if (langue != static_cast<uint32_t>(eLangue::Francais) && langue != static_cast<uint32_t>(eLangue::Anglais))
        return nullptr;
    return DonneModuleDeLangue(static_cast<eLangue>(langue));
}

} // namespace

CreationInfoFormeCanoniqueDicoPerso::~CreationInfoFormeCanoniqueDicoPerso() = default;
CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::~CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso() = default;

std::shared_ptr<InfoFormeDicoPerso> CreationInfoFormeCanoniqueDicoPerso::CreeInfoFormeDicoPerso(uint32_t langue) const
{
    // A virtual call, so the derived factory chooses the kind of entry and this default only takes
    // its record 0. A null entry and an entry without a record both end in the unmanaged-language
    // record below.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> entree = CreeInfoFormeCanoniqueDicoPerso(langue);
    if (entree)
        if (std::shared_ptr<InfoFormeDicoPerso> record = entree->DonneInfoFormeDicoPerso(0))
            return record;
    return InfoFormeCanoniqueDicoPersoLangueNonGeree(langue).DonneInfoFormeDicoPerso(0);
}

std::shared_ptr<InfoFormeDico>
CreationInfoFormeCanoniqueDicoPerso::CreeInfoFormeDico(uint32_t, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &,
                                                       nbk::ChaineN const &) const
{
    return nullptr;
}

std::shared_ptr<InfoFormeDico> CreationInfoFormeCanoniqueDicoPerso::CreeInfoFormeDicoPourFlexion(
    uint32_t, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &, nbk::ChaineN const &,
    InfoFormeFlechieDicoPerso const *) const
{
    return nullptr;
}

nbk::RecuperationForme CreationInfoFormeCanoniqueDicoPerso::DonneRecuperationPourLangue(uint32_t) const
{
    return nullptr;
}

bool CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::EstMasqueLanguesGere(uint32_t langue) const
{
    // 6 is handled even with no module loaded, since its entry is built by the engine.
    return langue == 6 || ModulePourLangue(langue) != nullptr;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso>
CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const
{
    // Has to come before the module look-up, which would give a purely English entry for 6.
    if (langue == 6)
        return std::make_shared<InfoFormeCanoniqueDicoPersoMultilingue>();
    if (LibparlanceAbs *module = ModulePourLangue(langue))
        if (std::shared_ptr<InfoFormeCanoniqueDicoPerso> entree = module->CreeInfoFormeCanoniqueDicoPerso())
            return entree;
    // Reached when no module serves the mask or the module returned null; the entry keeps the
    // number it was asked for.
    return std::make_shared<InfoFormeCanoniqueDicoPersoLangueNonGeree>(langue);
}

std::shared_ptr<InfoFormeDicoPerso>
CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::CreeInfoFormeDicoPerso(uint32_t langue) const
{
    // For 6 the base method is used directly: it builds the bilingual entry through this class and
    // takes its record. A module that gives no record also ends there, where its entry gets a
    // second chance to supply one.
    if (langue != 6)
        if (LibparlanceAbs *module = ModulePourLangue(langue))
            if (std::shared_ptr<InfoFormeDicoPerso> record = module->CreeInfoFormeDicoPerso())
                return record;
    return CreationInfoFormeCanoniqueDicoPerso::CreeInfoFormeDicoPerso(langue);
}

std::shared_ptr<InfoFormeDico> CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::CreeInfoFormeDico(
    uint32_t langue, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN const &forme) const
{
    // Takes an eLangue value, so a bilingual entry is asked for one language at a time; a mask
    // such as 6 finds no module and gives null.
    LibparlanceAbs *module = ModuleDeLaLangue(langue);
    return module != nullptr ? module->CreeInfoFormeDico(entree, forme) : nullptr;
}

std::shared_ptr<InfoFormeDico> CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::CreeInfoFormeDicoPourFlexion(
    uint32_t langue, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN const &forme,
    InfoFormeFlechieDicoPerso const *flexion) const
{
    LibparlanceAbs *module = ModuleDeLaLangue(langue);
    return module != nullptr ? module->CreeInfoFormeDicoPourFlexion(entree, forme, flexion) : nullptr;
}

nbk::RecuperationForme CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso::DonneRecuperationPourLangue(uint32_t langue) const
{
    LibparlanceAbs *module = ModuleDeLaLangue(langue);
    return module != nullptr ? module->DonneRecuperation() : nullptr;
}

} // namespace rdico
