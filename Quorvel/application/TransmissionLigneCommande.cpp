/*
 * Builds the JSON request and carries it to the running copy in a fixed order: find the window,
 * mark the line as forwarded, connect to the object, raise the window, start the agent, call. A
 * missing window, a missing object and a failed call each end the sequence with their own result.
 */
#include "Quorvel/application/TransmissionLigneCommande.h"

#include <exception>
#include <string>

#include <QJsonArray>
#include <QThread>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

namespace TransmissionLigneCommande {

UniChaine DonneRequeteTransmission(QStringList const &ligne)
{
    // Made an array from the start, so that an empty line is sent as [] and not as null.
    nlohmann::json arguments = nlohmann::json::array();
    for (QString const &argument : ligne)
        arguments.push_back(argument.toStdString());
    nlohmann::json requete = nlohmann::json::object();
    requete["_dib105"] = "requeteQuorvel";
    requete["message"] = "PasseLigneDeCommande";
    requete["argumentsPourMessage"] = std::move(arguments);
    return SerialiseJson(requete);
}

eIssue TransmetsLigneDeCommande(QStringList const &ligne, Actions const &actions, Attente const &attente)
{
    QString const classe = QString::fromUtf16(kClasseFenetrePrivee);
    if (!ligne.isEmpty()) {
        // With the defaults, 500 tries of 10 ms give about 5 seconds; a window found at the first
        // try costs no pause.
        for (int essai = 0; essai < attente.essais; ++essai) {
            if (canal::TrouveFenetreCanal(classe, std::nullopt) != 0)
                break;
            // A negative pause counts as 0, since the cast to unsigned would turn it into a huge
            // one.
            QThread::msleep(static_cast<unsigned long>(attente.pauseMs > 0 ? attente.pauseMs : 0));
        }
    }
    // The only search when the line is empty, as the loop is then skipped.
    IdFenetre const fenetre = canal::TrouveFenetreCanal(classe, std::nullopt);
    if (fenetre == 0)
        return eIssue::FenetreAbsente;

    if (actions.marqueLigneTransmise)
        actions.marqueLigneTransmise();
    canal::ResultatConnexion const objet = canal::TrouveObjetActif(QString::fromUtf16(kProgIdApplication));
    canal::MetsFenetreAuPremierPlan(fenetre);
    if (objet.etat != canal::ResultatConnexion::eEtat::Connectay || !objet.connexion)
        return eIssue::ObjetAbsent;

    try {
        if (actions.lanceAgentConnecteur)
            actions.lanceAgentConnecteur();
    } catch (...) {
        // The agent is not needed for the forwarding.
    }
    try {
        UniChaine const requete = DonneRequeteTransmission(ligne);
        objet.connexion->Appelle(kDispidExecuteRequete, QJsonArray{QString(requete)});
    } catch (std::exception const &) {
        return eIssue::EchecAppel;
    } catch (...) {
        return eIssue::EchecAppel;
    }
    objet.connexion->Ferme();
    return eIssue::Transmise;
}

} // namespace TransmissionLigneCommande
