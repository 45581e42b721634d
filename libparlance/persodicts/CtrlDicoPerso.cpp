#include "libparlance/persodicts/CtrlDicoPerso.h"

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/entry/ServicesExternes.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"

namespace {

uint64_t NouvelEtatDicos()
{
    static std::atomic<uint64_t> dernier{0};
    return dernier.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

CtrlDicoPerso::CtrlDicoPerso(ContextePerso &contexte) : contexte(contexte), etatDicos(NouvelEtatDicos()) {}

void CtrlDicoPerso::SignaleChangementDicos()
{
    etatDicos.store(NouvelEtatDicos(), std::memory_order_release);
}

// The stores leave the search manager before they are deleted: the manager
// would otherwise keep searching freed dictionaries.
CtrlDicoPerso::~CtrlDicoPerso()
{
    FermeTousLesDicos();
}

void CtrlDicoPerso::InitialiseListeDocumentsACharger() {}

bool CtrlDicoPerso::OuvreDictionnairesPersonnels(UniChaine &)
{
    SignaleChangementDicos();
    return true;
}

void CtrlDicoPerso::MetsInterfaceRovavo(std::unique_ptr<InterfaceRovavo> nouvelle)
{
    interfaceRovavo = std::move(nouvelle);
}

bool CtrlDicoPerso::PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &, UniChaine const &) const
{
    return EstModifie();
}

UniChaine CtrlDicoPerso::DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin)
{
    libparlance::ServicesExternes *services = libparlance::DonneServicesExternes();
    return services ? services->DonneAttributNomDicoPerso(contexte, chemin) : UniChaine();
}
