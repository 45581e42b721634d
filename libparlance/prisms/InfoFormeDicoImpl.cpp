#include "libparlance/text/InfoFormeDicoImpl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/FlexionsDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ClePrimaire.h"

namespace rdico {

namespace {

UniChaine EnUniChaine(nbk::ChaineN const &c)
{
    return UniChaine(std::u16string(c.Prete()));
}

// The byte at that offset (1 regions, 3 group) of the first entry with the
// inflection, else of the first entry.
uint8_t OctetPourFlexion(unsigned char const *entrees, uint8_t flexion, std::size_t octet)
{
    std::size_t const n = ListeNosFlexionsTaille(entrees);
    if (entrees == nullptr)
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (entrees[4 * i] == flexion)
            return entrees[4 * i + octet];
    return entrees[octet];
}

std::vector<uint32_t> TraitsTries(InfoFormeDico const &forme)
{
    auto const *impl = dynamic_cast<InfoFormeDicoImpl const *>(&forme);
    nbk::ListeT<uint32_t> const traits = impl != nullptr ? impl->DonneTraitsDeSens() : nbk::ListeT<uint32_t>();
    std::vector<uint32_t> v;
    for (std::size_t i = 0; i < traits.Taille(); ++i)
        v.push_back(traits[i]);
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

InfoFormeDicoImpl::~InfoFormeDicoImpl() = default;

bool InfoFormeDicoImpl::EstSansNoMot() const
{
    return false;
}

UniChaine InfoFormeDicoImpl::DonneCategPourEntreposageExterne() const
{
    return UniChaine();
}

nbk::ListeT<uint32_t> InfoFormeDicoImpl::DonneTraitsDeSens() const
{
    return nbk::ListeT<uint32_t>();
}

UniChaine InfoFormeDicoImpl::DonneClePrimaire(eTypClePrimaireMotResultat type) const
{
    UniChaine const ident = EnUniChaine(IdentDico());
    UniChaine const categ = DonneCategPourEntreposageExterne();
    if (DonneNoMot() == 0 || EstSansNoMot())
        return GenereClePrimaire({ident, categ, EnUniChaine(Forme())});
    std::string const chiffres = std::to_string(DonneNoMot());
    UniChaine const no(std::u16string(chiffres.begin(), chiffres.end()));
    switch (static_cast<int>(type)) {
    case kClePrimaireMot:
        return GenereClePrimaire({ident, no, categ});
    case kClePrimaireVariante:
        return GenereClePrimaire({ident, no, categ, EnUniChaine(Variante())});
    case kClePrimaireFormeFlechie:
        return GenereClePrimaire({ident, no, categ, EnUniChaine(Variante()), EnUniChaine(Forme()).Minusculise()});
    default:
        return UniChaine();
    }
}

IdentificateurMotUniversel InfoFormeDicoImpl::DonneIdentificateurMot() const
{
    unsigned char const *entrees = DonneNosFlexions();
    nbk::ListeC<unsigned char> flexions;
    for (std::size_t i = 0, n = ListeNosFlexionsTaille(entrees); i < n; ++i)
        flexions.Ajoute(entrees[4 * i]);
    return IdentificateurMotUniversel(Langue(), IdentDico(), EstSansNoMot() ? 0 : DonneNoMot(), DonneNoCateg(),
                                      DonneCategPourEntreposageExterne(), EnUniChaine(Forme()), UniChaine(),
                                      UniChaine(), UniChaine(), 0, 0, flexions);
}

bool InfoFormeDicoImpl::FlexionsEquivalentesSaufRegion(std::shared_ptr<InfoFormeDico const> const &autre) const
{
    unsigned char const *a = DonneNosFlexions();
    unsigned char const *b = autre ? autre->DonneNosFlexions() : nullptr;
    std::size_t const na = ListeNosFlexionsTaille(a), nb = ListeNosFlexionsTaille(b);
    if (na != nb)
        return false;
    for (std::size_t i = 0; i < na; ++i)
        if (a[4 * i] != b[4 * i])
            return false;
    return true;
}

uint8_t InfoFormeDicoImpl::NoGroupeFlexionPourFlexion(uint8_t flexion) const
{
    return OctetPourFlexion(DonneNosFlexions(), flexion, kOctetGroupe);
}

uint8_t InfoFormeDicoImpl::NoRegionsPourFlexion(uint8_t flexion) const
{
    return OctetPourFlexion(DonneNosFlexions(), flexion, kOctetRegions);
}

bool InfoFormeDicoImpl::ALesMemesTraitsDeSens(std::shared_ptr<InfoFormeDico const> const &autre) const
{
    return autre && TraitsTries(*this) == TraitsTries(*autre);
}

} // namespace rdico
