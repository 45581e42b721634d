#pragma once

// The controller's wrapper of a text agent: it owns the agent (deleting the
// wrapper deletes it), names the document the agent serves (empty until the
// agent is taken for a document) and keeps what the corrector reads of it.

#include <cstdint>
#include <map>
#include <memory>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class AgentTexteur {
public:
    // The format codes of a document's text.
    enum FormatTexte : int { kFormatAucun = 0, kFormatLatex = 1, kFormatMarkdown = 2, kFormatTexte = 3,
                             kFormatSousTitres = 4, kFormatHtml = 5 };

    explicit AgentTexteur(std::unique_ptr<InterfaceQuorvelAgentTexteur> agent);
    AgentTexteur(AgentTexteur const &) = delete;
    AgentTexteur &operator=(AgentTexteur const &) = delete;
    ~AgentTexteur();

    InterfaceQuorvelAgentTexteur *DonneAgent() const { return agent.get(); }
    UniChaine const &DonneIdentifiant() const { return identifiant; }
    void MetsIdentifiant(UniChaine const &id) { identifiant = id; }

    // Links the agent with its host; false when the link fails (or there is no
    // agent).
    bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien);

    // The agent's document path (the corrected folder for a multi-document
    // agent); the null text without agent.
    UniChemin DonneCheminDocument() const;
    // The format chosen for a document: keyed by the document's index for a
    // multi-document agent, by 0 otherwise; kFormatAucun when none was chosen.
    int DonneFormatTexteDocument(int document) const;
    void MetsFormatTexteDocument(int document, int format);
    void MetsMultiDocument(bool multi) { multiDocument = multi; }

    // The module kinds that use the agent: the bit numbered by the kind.
    uint32_t DonneModules() const { return modules; }
    void AjouteModule(int module);
    void RetireModule(int module);

    // Renews the link with the host editor for a module kind: true at once
    // while the application is deactivated (its agents suspended); false
    // without a host, or when the host's link is broken or not established;
    // otherwise the host is asked to attach (not for the corrector, kind 1)
    // and the agent leaves its suspended state.
    bool EtablisLienTexteur(int module);
    // Ends the agent's work when no module uses it any more: suspended (its
    // host told, when the link is ready), or ended for good.
    void SuspendsActivites();
    bool EstSuspendu() const { return suspendu; }

    // The corrector analyses the whole text (not only around the selection).
    bool texteEntier = false;
    // The agent's mail-client answer, taken at creation.
    bool capaciteTexteur2 = false;

private:
    std::unique_ptr<InterfaceQuorvelAgentTexteur> agent;
    UniChaine identifiant;
    std::map<int, int> formats;
    bool multiDocument = false;
    uint32_t modules = 0;
    bool suspendu = false;
    bool lienADemander = false;
};
