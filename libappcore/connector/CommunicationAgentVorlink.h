#pragma once

// The client side of the requests to the connector agent, the resident program
// that links word processors and mail clients to the system. Each request
// operation builds one JSON object, turns it into text (SerialiseJson) and hands
// it to the transport, ExecuteRequete, which a platform subclass implements; the
// operations that return a value read it from the answer's "_dib29".
//
// Nothing is caught here: a transport failure reaches the caller as the
// transport raised it; an answer that is not JSON raises the JSON library's
// parse_error, one of another shape its type_error (or out_of_range where a member
// is required). The empty answer means "no answer" and gives each value
// operation's no-answer value. The class shows nothing and logs nothing.
//
// No state: every call is one synchronous exchange on the calling thread; an
// object is used by one thread at a time, since its transport keeps the
// connection in the object.

#include <list>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/CstConnexionQuorvel.h"
#include "libappcore/connector/VigimelVorlink.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class LIBAPPCORE_EXPORT CommunicationAgentVorlink {
public:
    using TexteCourriel = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;

    CommunicationAgentVorlink() = default;
    CommunicationAgentVorlink(CommunicationAgentVorlink const &) = default;
    CommunicationAgentVorlink &operator=(CommunicationAgentVorlink const &) = default;

    // ---- Virtual operations, in the order of the peers' table ----
    virtual ~CommunicationAgentVorlink();
    // "AjusteAffichageFiole": the vial indicator's display.
    virtual void AjusteAffichageFiole(bool afficher);
    // Do nothing here.
    virtual void QuorvelEnFermeture() const;
    virtual void QuorvelEnOuverture() const;
    // E-mail check switches: "_dib29" true when missing, false for no answer.
    virtual bool CorrectionAutomatiqueEstActivee();
    // "reglageAgentVorlink": the whole answer parsed; the empty answer too raises
    // the library's parse_error.
    virtual nlohmann::json DonneReglagesVigimel();
    virtual bool DetectionPiecesManquantesEstActivee();
    // True here.
    virtual bool EstAiguillay();
    virtual bool EstInstallay() const;
    // Forwards a simple-corrector message: the caller's object keeps "_dib105"
    // "correcteurSimple" and "Synchrone" false, which replace what it held.
    virtual void ExecuteRequeteServeurCS(nlohmann::json &message) const;
    // Without forcing, 0 at once while the agent is not running; otherwise the
    // agent's number, 3 for no answer or a missing member.
    virtual CstConnexionQuorvel::eEtatInstallationQuorvel DonneEtatInstallationQuorvel(bool forcer);
    // The agent's WebSocket port; 0 for no answer or a missing member.
    virtual int DonnePortServeurWebSocket();
    virtual bool DonneSiEnleveTexteRepris();
    virtual bool EstEnExecution() const = 0;
    virtual bool EstValide() const = 0;
    virtual bool LanceApplicationSilencieusementEtAttendreLancement() = 0;
    // Does nothing here.
    virtual void LanceOuvrageQuorvel(UniChaine const &texte, int ouvrage, UniChaine const &a, UniChaine const &b);
    // The hook for reporting a failed exchange; never called here, does nothing.
    virtual void SignaleEchecCommunication(int code, std::string texte);
    virtual void DesenregistreCorrectionDuTexteur(UniChaine const &idCourriel);
    virtual void EnregistreCorrectionDuTexteur(UniChaine const &idCourriel, UniChaine const &texteCorrigay);

    // ---- Requests for the agent itself ("requeteAgentVorlink"); answers dropped ----
    void LanceCorrection(UniChaine const &texte);
    void LanceCorrectionFichier(UniChemin const &fichier);
    void LanceCorrectionPressePapier();
    void LanceEditeurInterne(UniChaine const &texte);
    void LanceEditeurInterneFichier(UniChemin const &fichier);
    void LanceEditeurInterneAvecDemandeFichier();
    void OuvrePreferencesAgentVorlink();
    void RechargePreferences();
    void Redemarre();
    void InhibeRaccourciClavier();
    void ReactiveRaccourciClavier();
    // The key goes in byte for byte: a key that is not UTF-8 raises the library's
    // type_error 316 and nothing is sent.
    void ModifeEtatRaccClavier(std::string const &cleReglage, bool etat) const;
    // Sent only while EstEnExecution answers true.
    void FermeEditeursInternes() const;

    // ---- Requests for the desktop program through the agent ("requeteQuorvel") ----
    void ClientOleEnFermeture(UniChaine texte);
    void OuvreAProposQuorvel(UniChaine texte);
    void OuvreDictionnairePersonnel(UniChaine texte);
    void OuvrePreferences(UniChaine texte);

    // ---- Requests without a routing mark ----
    // The add-in menu's configuration: the text of "_dib29", empty when missing.
    UniChaine DonneConfigurationMenuQuorvel();
    void InstallerDansVosLogiciels() const;

    // ---- E-mail check requests ("requeteVigimel") ----
    // The default results for no answer; otherwise the answer must be an object
    // (type_error) holding "_dib29" (out_of_range), read by from_json.
    VigimelVorlink::ResultatsVigimel AnalyseTexte(TexteCourriel const &texte, bool analyseRapide);
    void RechargeFichiersLibparlance();
    // "_dib29" false when missing, false for no answer.
    bool DonneSiCorrectionAEteDemandee(UniChaine const &idCourriel);
    bool DonneSiCourrielEstTraitee(UniChaine const &idCourriel);
    void EnregistreCourrielTraitee(UniChaine const &idCourriel);
    // The text of "_dib29" as UTF-8 (not decoded), empty when missing or for no answer.
    UniChaine DonneTexteDerniereCorrection(UniChaine const &idCourriel);
    void FermeModuleDuCourriel(UniChaine const &idCourriel) const;
    // The answer text itself, unparsed.
    UniChaine DonneSorteInterventionVigimel(UniChaine const &idCourriel, TexteCourriel const &texte,
                                            std::list<UniChaine> destinataires, bool piecesJointes,
                                            bool analysePiecesJointes);

protected:
    // The transport: the request text in, the answer text out, empty when the
    // agent gave none.
    virtual UniChaine ExecuteRequete(UniChaine requete) const = 0;

private:
    // Sets "_dib105" to "requeteVigimel", replacing what it held.
    void AjouteAttributsPourMessageAgentQuorvel(nlohmann::json &requete) const;
    // Serialises and sends; the answer as it came.
    UniChaine Envoie(nlohmann::json const &requete) const;
};
