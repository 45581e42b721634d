#include "libparlance/personal/ContextePersoImpl.h"

#include <QLoggingCategory>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/types/InterfaceRovavo.h"

Q_LOGGING_CATEGORY(lcContextePerso, "quorvel.parlance.contexte", QtWarningMsg)

namespace {

constexpr uint32_t kMasqueFrancais = 1u << static_cast<uint32_t>(eLangue::Francais);
constexpr uint32_t kMasqueAnglais = 1u << static_cast<uint32_t>(eLangue::Anglais);

// The alert rules of a context start without a lexical interface: one made while
// the context is being built would ask the modules about a context that is not
// complete. The context gives them one once the modules are loaded.
class AlertesPersoDuContexte : public AlertesPerso {
public:
    explicit AlertesPersoDuContexte(ContextePerso &contexte) : AlertesPerso(contexte, std::unique_ptr<InterfaceRovavo>())
    {
    }
};

} // namespace

ContextePersoImpl::ContextePersoImpl()
    : alertes(std::make_unique<AlertesPersoDuContexte>(*this)), localisation(std::make_shared<ContexteLocalisation>()),
      ctrlDicoPerso(*this), gestionnaire(*this), prefs(*this), profil(*this),
      reglagesLing(std::make_unique<ReglagesLing>(*this))
{
}

// The members go in the reverse order of their construction.
// The manager dies before the controller (members go in reverse order): the
// open dictionaries leave it first.
ContextePersoImpl::~ContextePersoImpl()
{
    ctrlDicoPerso.FermeTousLesDicos();
}

void ContextePersoImpl::AjouteInterfaceRechercheDico(std::unique_ptr<rdico::InterfaceRechercheDico> interface)
{
    if (!interface)
        return;
    uint32_t const masque = interface->DonneMasqueLangues();
    std::shared_ptr<rdico::InterfaceRechercheDico> *membre = masque == kMasqueFrancais  ? &rechercheFR
                                                            : masque == kMasqueAnglais ? &rechercheEN
                                                                                       : nullptr;
    if (membre == nullptr) {
        // Kept by nobody, so never given to the manager either.
        qCWarning(lcContextePerso) << "A dictionary search of languages" << masque << "is not kept";
        return;
    }
    std::shared_ptr<rdico::InterfaceRechercheDico> nouvelle(std::move(interface));
    // The source replaced leaves the manager's list first (a source of the same
    // identifier is replaced in place by the manager itself).
    if (*membre && (*membre)->DonneIdentDico() != nouvelle->DonneIdentDico())
        gestionnaire.Retire((*membre)->DonneIdentDico());
    gestionnaire.Ajoute(nouvelle);
    *membre = std::move(nouvelle);
}

void ContextePersoImpl::AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues> reglages,
                                                  bool avancerChoixAnglais)
{
    if (!reglages)
        return;
    if (reglages->DonneLangue() == eLangue::Francais)
        reglagesFR = reglages.get();
    else
        reglagesEN = reglages.get();
    reglagesLing->AjouteReglagesMonolingues(std::move(reglages), avancerChoixAnglais);
}

void ContextePersoImpl::InitialiseApresChargementLibparlance()
{
    reglagesLing->MetsPanneauxDansLArborescence();
    ctrlDicoPerso.MetsInterfaceRovavo(nullptr);
    ctrlDicoPerso.MetsInterfaceRovavo(InterfaceRovavo::CreeInstanceUnique(*this));
    alertes->MetsRovavo(nullptr);
    alertes->MetsRovavo(InterfaceRovavo::CreeInstanceUnique(*this));
    initialisay = true;
}

rdico::InterfaceRechercheDico const *ContextePersoImpl::DonneInterfaceRechercheDico(eLangue langue) const
{
    return langue == eLangue::Francais ? rechercheFR.get() : rechercheEN.get();
}

rdico::InterfaceRechercheDico *ContextePersoImpl::DonneInterfaceRechercheDico(eLangue langue)
{
    return langue == eLangue::Francais ? rechercheFR.get() : rechercheEN.get();
}

ReglagesMonolingues const *ContextePersoImpl::DonneReglages(eLangue langue) const
{
    return langue == eLangue::Francais ? reglagesFR : reglagesEN;
}

ReglagesMonolingues *ContextePersoImpl::DonneReglages(eLangue langue)
{
    return langue == eLangue::Francais ? reglagesFR : reglagesEN;
}

void ContextePersoImpl::EchangeReglagesLing(std::unique_ptr<ReglagesLing> &reglages)
{
    // A context is never left without a catalogue.
    if (!reglages)
        return;
    reglagesLing.swap(reglages);
    ReglagesMonolingues *francais = nullptr;
    ReglagesMonolingues *anglais = nullptr;
    for (ReglagesMonolingues *langue : reglagesLing->DonneReglagesMonolingues()) {
        if (langue->DonneLangue() == eLangue::Francais)
            francais = langue;
        else if (langue->DonneLangue() == eLangue::Anglais)
            anglais = langue;
    }
    reglagesFR = francais;
    reglagesEN = anglais;
}

namespace libparlance {

std::unique_ptr<ContextePerso> AlloueContextePerso()
{
    return std::make_unique<ContextePersoImpl>();
}

} // namespace libparlance
