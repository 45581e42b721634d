#pragma once

// The link to the connector agent that never lets a failure reach its caller:
// each protected operation calls the same operation of the agent link and, when
// anything is raised, reports it (black box, the registry's last report, an
// error box naming the link's usage context) and returns its neutral value (an
// empty text, false). Around each protected call the renewal flag is set, so
// that a call that failed leaves it set and the next call, protected or not,
// obtains a new connection to the agent; a call that returns clears it.
//
// Not protected: EstInstallay (the connection's failures pass), the reload
// request "RechargeFichierLibparlance" (failures dropped silently, the flag
// untouched) and the e-mail withdrawal (failures dropped). The base's own
// requests (CorrectionAutomatiqueEstActivee and the others) go through the
// protected ExecuteRequete.
//
// The error box runs a nested event loop during which the link's owner may
// destroy the link: a protected operation touches nothing of the object once
// the report is handed over. GUI thread only; neither copied nor assigned.

#include <memory>

#include <QList>
#include <QString>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappgui/ExportAppgui.h"
#include "libappgui/gui/ContexteUtilisation.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPGUI_EXPORT CommunicationProtegeeAgentVorlinkWin : public CommunicationAgentVorlinkWin,
                                                              public ContexteUtilisation {
public:
    // Usage context "Communication AgentVorlink".
    CommunicationProtegeeAgentVorlinkWin();
    explicit CommunicationProtegeeAgentVorlinkWin(UniChaine const &contexte);
    CommunicationProtegeeAgentVorlinkWin(CommunicationProtegeeAgentVorlinkWin const &) = delete;
    CommunicationProtegeeAgentVorlinkWin &operator=(CommunicationProtegeeAgentVorlinkWin const &) = delete;
    ~CommunicationProtegeeAgentVorlinkWin() override;

    bool EstInstallay() const override;
    UniChaine ExecuteRequete(UniChaine requete) const override;
    UniChaine ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *objet1, IDispatch *objet2) const override;
    void DesenregistreCourrielOutlook(int valeur, IDispatch *element, bool drapeau) override;
    bool LanceApplication(bool attendre, bool lever, QList<QString> const &arguments) override;
    bool QuitterApplication(bool parForce) override;

    // Whether the request's "message" is the reload request (a text that is not
    // a JSON object with a string "message" is not).
    static bool EstRequeteRechargement(UniChaine const &requete);

protected:
    // A link on another connection to the agent (tests).
    CommunicationProtegeeAgentVorlinkWin(UniChaine const &contexte, std::unique_ptr<ConnexionAgentVorlink> connexion);

private:
    CommunicationProtegeeAgentVorlinkWin(UniChaine const &contexte, ConnexionAgentVorlink *connexionAgent,
                                         std::unique_ptr<ConnexionAgentVorlink> &&connexion);

    // The base's connection, which it owns and hides.
    ConnexionAgentVorlink *maConnexionAgent;
};
