#include "Quorvel/tests/soutien/MoteurCorrecteur.h"

#include "libparlance/engine/LocaleLibparlance.h"

#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace soutien_quorvel {

namespace {

std::unique_ptr<ContextePerso> gContexte;
libparlance::ErreurChargement gCode = libparlance::kErreurModuleRefuse;
QString gDossierEtats;

} // namespace

Reglage *MoteurCorrecteur::ReglageLing(unsigned int liste, unsigned int index)
{
    if (!gContexte)
        return nullptr;
    return gContexte->DonneReglagesLing().DonneReglage(
        ReglagesLing::DonneIdReglage(static_cast<ReglagesLing::typAssocReglages>(liste), index));
}

MoteurCorrecteur::MoteurCorrecteur() = default;

MoteurCorrecteur::~MoteurCorrecteur() = default;

void MoteurCorrecteur::SetUp()
{
    dossierEtats = std::make_unique<QTemporaryDir>();
    gDossierEtats = dossierEtats->path();
    gContexte = libparlance::AlloueContextePerso();
    libparlance::TableErreursChargement erreurs;
    gCode = libparlance::InitLib(*gContexte, typPlateformeLinux, 6, true, &erreurs, true, true, false);
    // The modules' catalogues, as the application registers them.
    InitLocaleLingML(*gContexte->DonneContexteLocalisation());
    // The preferences read the state folder from the settings catalogue.
    if (Reglage *dossier = ReglageLing(13, 20))
        dossier->MetsValeur(UniChaine(gDossierEtats));
    // The test agents' documents have no identity: kept in the shared slots,
    // one test's decisions would reach the next one's text. Tests of the kept
    // states turn it on.
    if (Reglage *anonymes = gContexte->DonneReglagesLing().ReglagePourCle(
            UniChaine(u"preferences/correcteur/caches/docNonEnregistres")))
        anonymes->MetsValeur(false);
}

void MoteurCorrecteur::TearDown()
{
    CtrlFilsAnalyse::Commun()->ArreteFils();
    libparlance::FinaliseLib();
    gContexte.reset();
    libparlance::DechargeLib();
    dossierEtats.reset();
    gDossierEtats.clear();
}

ContextePerso *MoteurCorrecteur::Contexte() { return gContexte.get(); }

libparlance::ErreurChargement MoteurCorrecteur::CodeDemarrage() { return gCode; }

QString MoteurCorrecteur::DossierEtats() { return gDossierEtats; }

} // namespace soutien_quorvel
