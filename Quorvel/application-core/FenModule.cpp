#include "Quorvel/application-core/FenModule.h"

#include "Quorvel/application-core/Appli.h"

FenModule::~FenModule()
{
    // A window destroyed without its closing being seen must not stay in the
    // list, where the application object would reach it later.
    if (Appli *appli = Appli::Instance())
        appli->OublieFenModuleDetruite(this);
}

void FenModule::LibereAgentTexteur()
{
    AgentTexteur *agent = agentTexteur;
    agentTexteur = nullptr;
    if (!agent)
        return;
    if (Appli *appli = Appli::Instance(); appli && appli->TientAgent(agent))
        appli->LibereAgent(agent);
}
