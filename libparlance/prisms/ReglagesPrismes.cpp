/*
 * Builds a list of four prism settings from a constant table and finds them by position, by key or
 * by prism. Look-ups hand back pointers into the list's own vector, so a value changed through one
 * is changed in the list, and the pointers hold as long as that vector is neither resized nor
 * destroyed. The free functions at the end forward to the list held by a personal context.
 */
#include "libparlance/prisms/ReglagesPrismes.h"

#include <string>

#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The settings of the free linguistic search: title, explanation, default.
struct DefautReglagePrisme {
    ChaineLocalisable titre;
    typFiltresCommunsExpl explication;
    int32_t valeur;
};

// Rows follow eReglagePrisme: both access by position and MetsValeursDefaut pair row i with
// setting i, so reordering one means reordering the other.
constexpr DefautReglagePrisme kDefautsReglagesPrismes[kNbReglagesPrismes] = {
    {ChaineLocalisable("Flexions", "", "Ling"), typFiltresCommunsExpl{83}, 1},
    {ChaineLocalisable("Synonymes", "", "Ling"), typFiltresCommunsExpl{84}, 0},
    {ChaineLocalisable("Famille", "", "Ling"), typFiltresCommunsExpl{85}, 0},
    {ChaineLocalisable("Champ lexical", "", "Ling"), typFiltresCommunsExpl{86}, 0},
};

// Reglage cannot be deduced from the arguments, so callers name both types; that lets one body
// serve the const and the mutable list. The identifier is rebuilt for each element compared, and
// the first match wins. An empty key finds a setting of the root prism, if the list has one.
template <typename Liste, typename Reglage>
Reglage *TrouveParCle(Liste &reglages, nbk::ChaineN const &cle)
{
    for (Reglage &reglage : reglages)
        if (reglage.DonneIdUnique() == cle)
            return &reglage;
    return nullptr;
}

template <typename Liste, typename Reglage>
std::vector<Reglage *> TrouveParFiltre(Liste &reglages, IdPrisme filtre)
{
    std::vector<Reglage *> resultat;
    for (Reglage &reglage : reglages)
        if (reglage.DonneFiltre() == filtre)
            resultat.push_back(&reglage);
    return resultat;
}

} // namespace

// With a prism identified as "X", the title "Flexions" gives "X_Flexions"; when the prism is not
// found or has an empty identifier, the title stands alone. Changing a title or a prism's
// identifier therefore changes the key that look-ups must use.
nbk::ChaineN InterfaceReglage::DonneIdUnique() const
{
    if (filtre == IdPrisme(ePrismeRacine))
        return nbk::ChaineN();
    Filtre const *const prisme = FiltrePourId(filtre);
    nbk::ChaineN id = prisme != nullptr && filtre.EstValide() ? prisme->DonneIdUnique() : nbk::ChaineN();
    if (!id.EstVide())
        id += nbk::ChaineN(u"_");
    id += nbk::ChaineN(std::string(titre.Chaine()), nbk::ChaineN::kCodageUTF8);
    return id;
}

UniChaine InterfaceReglage::ChaineBrute() const
{
    return UniChaine(std::string(titre.Chaine()), UniChaine::kCodageUTF8);
}

// The adapter receives the address of this object's value, so it stays tied to this element: a
// copy of the list has values of its own that the adapter does not touch.
Adaptateur1 *InterfaceReglage::CreeAdaptateurPrefs()
{
    // A 4-byte integer leaf over the value itself.
    return new Adaptateur1(ChaineBrute(), &valeur, eTypeEntier, 4, 0);
}

ChaineLocalisable InterfaceReglage::DonneExplication() const
{
    return Filtre::DonneExplication(explication);
}

ReglagesPrismes::ReglagesPrismes()
{
    reglages.reserve(kNbReglagesPrismes);
    // Kind, options, bounds and tick count are all 0 here; title, explanation and value come from
    // the row.
    for (DefautReglagePrisme const &d : kDefautsReglagesPrismes)
        reglages.emplace_back(eTypeControle{0}, d.titre, IdPrisme(ePrismeRechercheLibre), d.explication, d.valeur, 0u,
                              0, 0, 0);
}

InterfaceReglage const *ReglagesPrismes::Donne(std::size_t index) const
{
    return index < reglages.size() ? &reglages[index] : nullptr;
}

InterfaceReglage *ReglagesPrismes::Donne(std::size_t index)
{
    return index < reglages.size() ? &reglages[index] : nullptr;
}

InterfaceReglage const *ReglagesPrismes::Donne(nbk::ChaineN const &cle) const
{
    return TrouveParCle<std::vector<InterfaceReglage> const, InterfaceReglage const>(reglages, cle);
}

InterfaceReglage *ReglagesPrismes::Donne(nbk::ChaineN const &cle)
{
    return TrouveParCle<std::vector<InterfaceReglage>, InterfaceReglage>(reglages, cle);
}

std::vector<InterfaceReglage const *> ReglagesPrismes::DonneReglagesPourFiltre(IdPrisme filtre) const
{
    return TrouveParFiltre<std::vector<InterfaceReglage> const, InterfaceReglage const>(reglages, filtre);
}

std::vector<InterfaceReglage *> ReglagesPrismes::DonneReglagesPourFiltre(IdPrisme filtre)
{
    return TrouveParFiltre<std::vector<InterfaceReglage>, InterfaceReglage>(reglages, filtre);
}

// Defaults go by position, without looking at keys. The double bound covers lists given to the
// other constructor: a shorter one stops early, and entries past the fourth keep their value.
void ReglagesPrismes::MetsValeursDefaut()
{
    for (std::size_t i = 0; i < reglages.size() && i < kNbReglagesPrismes; ++i)
        reglages[i].MetsValeur(kDefautsReglagesPrismes[i].valeur);
}

InterfaceReglage const *DonneInterfaceReglage(ContextePerso const &contexte, nbk::ChaineN const &cle)
{
    return contexte.DonneReglagesPrismes().Donne(cle);
}

InterfaceReglage *DonneInterfaceReglage(ContextePerso &contexte, nbk::ChaineN const &cle)
{
    return contexte.DonneReglagesPrismes().Donne(cle);
}

std::vector<InterfaceReglage const *> DonneReglagesPourFiltre(ContextePerso const &contexte, IdPrisme filtre)
{
    return contexte.DonneReglagesPrismes().DonneReglagesPourFiltre(filtre);
}

std::vector<InterfaceReglage *> DonneReglagesPourFiltre(ContextePerso &contexte, IdPrisme filtre)
{
    return contexte.DonneReglagesPrismes().DonneReglagesPourFiltre(filtre);
}
