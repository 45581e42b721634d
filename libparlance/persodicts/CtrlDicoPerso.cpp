#include "libparlance/persodicts/CtrlDicoPerso.h"

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/entry/ServicesExternes.h"
#include "libparlance/lexical/InterfaceRovavo.h"

CtrlDicoPerso::CtrlDicoPerso(ContextePerso &contexte) : contexte(contexte) {}

CtrlDicoPerso::~CtrlDicoPerso() = default;

void CtrlDicoPerso::InitialiseListeDocumentsACharger() {}

bool CtrlDicoPerso::OuvreDictionnairesPersonnels(UniChaine &)
{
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
