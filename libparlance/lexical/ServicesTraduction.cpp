/*
 * Supplies the neutral answers of a language module that has no translations. LibparlanceAbs hands
 * out one shared services object, whose inflection interfaces return empty texts and whose lists
 * come back empty. Its other operations here answer in the same spirit, with an empty text, a null
 * pointer, a default path or a mark flagged as hidden.
 */
#include "libparlance/lexical/ServicesTraduction.h"

#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/lexical/StructureTraduction.h"

InterfaceFlexionnel::~InterfaceFlexionnel() = default;

ServicesTraduction::~ServicesTraduction() = default;

namespace {

class InterfaceFlexionnelNeutre : public InterfaceFlexionnel {
public:
    nbk::ChaineN DonneSensPassif(ContextePerso const &, InterfaceRovavo_MotResultat const &) override { return {}; }
    nbk::ChaineN DonneForme1(ContextePerso const &, InterfaceRovavo_MotResultat const &) override { return {}; }
    nbk::ChaineN DonneForme2(ContextePerso const &, InterfaceRovavo_MotResultat const &) override { return {}; }
    nbk::ChaineN DonneForme3(ContextePerso const &, InterfaceRovavo_MotResultat const &) override { return {}; }
};

} // namespace

std::unique_ptr<InterfaceFlexionnel> ServicesTraductionNeutres::CreeInterfaceFlexionnel()
{
    return std::make_unique<InterfaceFlexionnelNeutre>();
}

void ServicesTraductionNeutres::DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t,
                                                             eLangue)
{
    // Emptying is required even with nothing to add, or entries left from an earlier word would
    // pass for translations of this one.
    liste.Vide();
}

ServicesTraductionNeutres &ServicesTraductionNeutres::Instance()
{
    // Built at the first call, and only once even when several threads make that call together.
    static ServicesTraductionNeutres instance;
    return instance;
}

ServicesTraduction &LibparlanceAbs::DonneServicesTraduction()
{
    return ServicesTraductionNeutres::Instance();
}

nbk::ChaineN LibparlanceAbs::DonneRegionGraphies(ContextePerso const &)
{
    return {};
}

std::unique_ptr<StructureTraduction>
LibparlanceAbs::CreeTraductionMot(ContextePerso const &, ouvrage::MotHomographePourLien const &)
{
    // Null stands for no translation, so the result must be tested before use.
    return nullptr;
}

UniChemin LibparlanceAbs::DonneCheminRessources()
{
    return UniChemin();
}

void LibparlanceAbs::RemplisMarque(ContextePerso const &, ouvrage::InfoMarque &marque, uint16_t)
{
    // Only this flag is set; the mark's other fields keep what the caller put there.
    marque.cachee = true;
}
