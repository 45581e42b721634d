#include "Quorvel/application-core/FenModule.h"

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"

FenModule::~FenModule()
{
    // A window destroyed without its closing being seen must not stay in the
    // list, where the application object would reach it later.
    if (Appli *appli = Appli::Instance())
        appli->OublieFenModuleDetruite(this);
}

void FenModule::MetsAgentTexteur(AgentTexteur *agent)
{
    agentTexteur = agent;
    if (agent != nullptr)
        agent->AjouteModule(static_cast<int>(DonneTypeModule()));
}

void FenModule::LibereAgentTexteur()
{
    if (Appli *appli = Appli::Instance())
        appli->LibereAgentTexteur(static_cast<int>(DonneTypeModule()), agentTexteur, false);
    OublieAgentTexteur();
}

namespace {
// Shared by every module window: refuses the nested calls made while one is
// inside the agent's link or the detachment.
bool gRetablissementEnCours = false;
} // namespace

void FenModule::RetablisLienTexteur()
{
    if (gRetablissementEnCours)
        return;
    gRetablissementEnCours = true;
    struct Rend {
        ~Rend() { gRetablissementEnCours = false; }
    } const rend;
    if (agentTexteur == nullptr)
        return;
    if (agentTexteur->EtablisLienTexteur(static_cast<int>(DonneTypeModule())))
        return;
    if (Appli *appli = Appli::Instance())
        appli->DetacheAgentTexteurDesFenModules(agentTexteur);
    OublieAgentTexteur();
}
