// The rhyme operations of the lexical interface: the engine has no rhyme search
// of its own (the language modules answer DonneStructureRimes); it marks the
// words of lexical fields in a structure.

#include <set>

#include "libparlance/lexical/Rimes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

StructureRimes *InterfaceRovavoImpl::DonneStructureRimes(InterfaceRovavo_MotResultat *, OptionsTriRimes const &,
                                                         OptionsFiltreRimes const &, UniChaine, bool)
{
    return nullptr;
}

void InterfaceRovavoImpl::MetAJourSelonChampsLexicaux(StructureRimes *structure,
                                                      std::list<InterfaceRovavo_MotResultat *> const &mots)
{
    if (structure == nullptr || mots.empty())
        return;
    std::set<IdMot> ids;
    for (InterfaceRovavo_MotResultat *mot : mots)
        if (mot)
            DonneListeIDMotChampLex(mot, ids);
    if (auto *impl = dynamic_cast<StructureRimesImpl *>(structure))
        impl->AjusteMotRimesPourChLex(ids);
}

void InterfaceRovavoImpl::AjouteQuasiRimesDansStructure(StructureRimes *, InterfaceRovavo_MotResultat *,
                                                        OptionsTriRimes const &)
{
}

int32_t InterfaceRovavoImpl::DonneNbRimes(InterfaceRovavo_MotResultat *, bool *restreint)
{
    if (restreint)
        *restreint = false;
    return 0;
}

std::vector<std::pair<UniChaine, UniChaine>> InterfaceRovavoImpl::DonneListePhonetiques(InterfaceRovavo_MotResultat const *,
                                                                                       bool)
{
    return {};
}
