#include "Quorvel/cloud-sync/AlertesMasquees.h"

namespace {

GestionnaireAlertesMasquees &Gestionnaire()
{
    static GestionnaireAlertesMasquees gestionnaire;
    return gestionnaire;
}

} // namespace

IProxyProfil::~IProxyProfil() = default;

GestionnaireAlertesMasquees *DonneGestionnaireAlertesMasquees()
{
    return Gestionnaire().DonneAlertesMasquees() == nullptr ? nullptr : &Gestionnaire();
}

void MetsAlertesMasqueesPourEssais(IProxyProfil *document)
{
    Gestionnaire().document = document;
}
