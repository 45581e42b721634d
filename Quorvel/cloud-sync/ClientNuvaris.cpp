#include "Quorvel/cloud-sync/ClientNuvaris.h"

namespace synchro {

namespace {

ClientNuvaris *gClient = nullptr;

} // namespace

GestionnaireDocumentsSynchronisables::~GestionnaireDocumentsSynchronisables() = default;

void ClientNuvaris::AjouteGestionnaire(GestionnaireDocumentsSynchronisables *gestionnaire, int typeBit)
{
    if (gestionnaire != nullptr)
        gestionnaires.emplace(typeBit, gestionnaire);
}

void ClientNuvaris::MetsAJourSelonReglages()
{
    bool unActif = false;
    for (auto const &[type, gestionnaire] : gestionnaires) {
        bool const active = gestionnaire->EstSynchroActive();
        if (active)
            gestionnaire->ActiveSynchronisation();
        else
            gestionnaire->DesactiveSynchronisation();
        unActif = unActif || active;
    }
    actif = unActif;
}

ClientNuvaris *DonneClientNuvaris()
{
    return gClient;
}

void MetsClientNuvarisPourEssais(ClientNuvaris *client)
{
    gClient = client;
}

} // namespace synchro
