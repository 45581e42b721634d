/*
 * Gives a personal dictionary word its form for the searches, copying the entry's number and
 * category at construction so that later queries need not follow the pointer. Spelling queries
 * prefer the entry's own form to the one that matched. Merging hands back a small object that
 * holds one form and later places it in a bounded priority list.
 */
#include "libparlance/persodicts/FormeDicoPerso.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/types/ResultatFusionFormes.h"

namespace rdico {

namespace {

// The proposal of an entry's merged forms: its first form, placed among the
// best proposals within the bound.
class FusionFormesDicoPerso : public ResultatFusionFormes {
public:
    explicit FusionFormesDicoPerso(std::shared_ptr<InfoFormeDico> forme) : forme(std::move(forme)) {}
    void PlaceDansListePriorite(ListePrioriteFormes &liste, std::size_t maximum) override
    {
        liste.AjouteBorne(forme, maximum);
    }

private:
    std::shared_ptr<InfoFormeDico> forme;
};

} // namespace

FormeDicoPerso::FormeDicoPerso(std::shared_ptr<InfoFormeCanoniqueDicoPerso const> entree_, nbk::ChaineN forme_,
                               eLangue langue_, int32_t indexFlexion_)
    : entree(std::move(entree_)), forme(std::move(forme_)), langue(langue_), indexFlexion(indexFlexion_)
{
    // Without an entry the number and category stay 0, and DonneForme falls back on the matched
    // form.
    if (entree) {
        noMot = entree->Identificateur();
        categ = entree->Categ();
    }
}

FormeDicoPerso::~FormeDicoPerso() = default;

nbk::ChaineN FormeDicoPerso::Variante() const
{
    return DonneForme();
}

nbk::ChaineN FormeDicoPerso::DonneForme() const
{
    return entree ? entree->Forme() : forme;
}

bool FormeDicoPerso::CorrespondAEntree(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre) const
{
    if (!autre)
        return false;
    uint32_t const bit = uint32_t(1) << static_cast<uint32_t>(langue);
    return autre->Categ() == categ && (autre->Langue() & bit) != 0;
}

std::shared_ptr<ResultatFusionFormes>
FormeDicoPerso::FusionneFormes(nbk::ListeT<std::shared_ptr<InfoFormeDico>> const &formes, nbk::ChaineN const &) const
{
    // An empty list has no first form to keep: the result is null, which callers must expect.
    if (formes.EstVide())
        return {};
    return std::make_shared<FusionFormesDicoPerso>(formes[0]);
}

} // namespace rdico
