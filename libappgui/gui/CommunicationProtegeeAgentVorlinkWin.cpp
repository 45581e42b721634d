#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "libappgui/gui/FinProtection_p.h"

namespace {

// A protected call of the agent link: the renewal flag set around the call and
// cleared after a return; a failure leaves it set and is reported once nothing
// of the link is needed any more.
template <typename Resultat, typename Appel>
Resultat ProtegeAppelAgent(CommunicationProtegeeAgentVorlinkWin const &lien, Appel &&appel)
{
    std::exception_ptr echec;
    UniChaine contexte;
    lien.MetsRenouvellementDispatch(true);
    try {
        Resultat resultat = appel();
        lien.MetsRenouvellementDispatch(false);
        return resultat;
    } catch (...) {
        echec = std::current_exception();
        contexte = lien.PreteContexteUtilisation();
        // The base clears the flag once it holds a new connection, which may be
        // the one that just failed: the next call looks the agent up again.
        lien.MetsRenouvellementDispatch(true);
    }
    // The report's box may let the owner destroy the link: lien is not used again.
    fin_protection::Traite(std::move(echec), contexte, fin_protection::TextesAgent());
    return Resultat();
}

} // namespace

CommunicationProtegeeAgentVorlinkWin::CommunicationProtegeeAgentVorlinkWin()
    : CommunicationProtegeeAgentVorlinkWin(UniChaine(u"Communication AgentVorlink"))
{
}

CommunicationProtegeeAgentVorlinkWin::CommunicationProtegeeAgentVorlinkWin(UniChaine const &contexte)
    : CommunicationProtegeeAgentVorlinkWin(contexte, std::make_unique<ConnexionAgentVorlink>())
{
}

CommunicationProtegeeAgentVorlinkWin::CommunicationProtegeeAgentVorlinkWin(
    UniChaine const &contexte, std::unique_ptr<ConnexionAgentVorlink> connexion)
    : CommunicationProtegeeAgentVorlinkWin(contexte, connexion.get(), std::move(connexion))
{
}

CommunicationProtegeeAgentVorlinkWin::CommunicationProtegeeAgentVorlinkWin(
    UniChaine const &contexte, ConnexionAgentVorlink *connexionAgent, std::unique_ptr<ConnexionAgentVorlink> &&connexion)
    : CommunicationAgentVorlinkWin(std::move(connexion)), ContexteUtilisation(contexte), maConnexionAgent(connexionAgent)
{
}

CommunicationProtegeeAgentVorlinkWin::~CommunicationProtegeeAgentVorlinkWin() = default;

bool CommunicationProtegeeAgentVorlinkWin::EstInstallay() const
{
    return maConnexionAgent->ApplicationEstInstallay();
}

bool CommunicationProtegeeAgentVorlinkWin::EstRequeteRechargement(UniChaine const &requete)
{
    try {
        nlohmann::json const j = nlohmann::json::parse(QString(requete).toStdString());
        return j.value("message", std::string()) == "RechargeFichierLibparlance";
    } catch (...) {
        return false;
    }
}

UniChaine CommunicationProtegeeAgentVorlinkWin::ExecuteRequete(UniChaine requete) const
{
    if (EstRequeteRechargement(requete)) {
        try {
            return CommunicationAgentVorlinkWin::ExecuteRequete(std::move(requete));
        } catch (...) {
            return UniChaine();
        }
    }
    return ProtegeAppelAgent<UniChaine>(*this,
                                        [&] { return CommunicationAgentVorlinkWin::ExecuteRequete(std::move(requete)); });
}

UniChaine CommunicationProtegeeAgentVorlinkWin::ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *objet1,
                                                                         IDispatch *objet2) const
{
    return ProtegeAppelAgent<UniChaine>(*this, [&] {
        return CommunicationAgentVorlinkWin::ExecuteRequeteLanceOutil(std::move(requete), objet1, objet2);
    });
}

void CommunicationProtegeeAgentVorlinkWin::DesenregistreCourrielOutlook(int valeur, IDispatch *element, bool drapeau)
{
    try {
        CommunicationAgentVorlinkWin::DesenregistreCourrielOutlook(valeur, element, drapeau);
    } catch (...) {
    }
}

bool CommunicationProtegeeAgentVorlinkWin::LanceApplication(bool attendre, bool lever,
                                                            QList<QString> const &arguments)
{
    return ProtegeAppelAgent<bool>(
        *this, [&] { return CommunicationAgentVorlinkWin::LanceApplication(attendre, lever, arguments); });
}

bool CommunicationProtegeeAgentVorlinkWin::QuitterApplication(bool parForce)
{
    return ProtegeAppelAgent<bool>(*this, [&] { return CommunicationAgentVorlinkWin::QuitterApplication(parForce); });
}
