#pragma once

// The text agent of a document that lives in a connected application (a word
// processor, a mail client, a text field), reached through the host's connector.
// Every operation that needs the host is one JSON request; its answer is read
// strictly and a missing or unreadable answer gives the operation's "not
// reachable" value. A send that throws marks the link unusable: from then on
// every request is dropped without a call until SignaleEtatLien sets it back.
//
// Runs on the GUI thread. The deferred send (SuspendsActivites) never outlives
// the agent: its timer belongs to the agent's guard object.

#include <functional>
#include <memory>

// Only declared here: the whole library costs each includer half a second and
// a hundred megabytes to compile.
#include <nlohmann/json_fwd.hpp>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QObject;
class CommunicationAgentVorlinkWin;

class AgentTexteurVorlink : public InterfaceQuorvelAgentTexteur, public InterfaceAgentCourrielleur {
public:
    // Mail flags of the creation: 1 a mail client, 2 it supports the pre-send
    // check, 4 it can send the mail.
    static constexpr int kCourrielClient = 1;
    static constexpr int kCourrielVerification = 2;
    static constexpr int kCourrielEnvoi = 4;

    // The transport of one request: the answer text, empty when there is none;
    // throws when the host cannot be reached. Null sends through the agent's
    // link with the connector.
    using Transport = std::function<UniChaine(UniChaine const &requete)>;
    // Whether the GUI thread is serving an incoming call (a deferred send then
    // waits for the next turn of the event loop).
    using TestAppelEntrant = std::function<bool()>;

    AgentTexteurVorlink(UniChaine const &identification, UniChaine const &texteCreation, int drapeauxCourriel,
                        InfosInterfaceTexteur const *infos);
    ~AgentTexteurVorlink() override;

    void MetsTransport(Transport transport);
    // The transport of the agents built from then on (null: the link with the
    // connector); the test programs stand in for a host with it.
    static void MetsTransportParDefaut(Transport transport);
    void MetsTestAppelEntrant(TestAppelEntrant test);
    // The test of the agents without their own: the application object
    // installs the automation server's (none: never inside an incoming call).
    static void MetsTestAppelEntrantParDefaut(TestAppelEntrant test);

    // ---- The exchange ----
    // False at once, sending nothing, when the link is not usable; false too
    // (and the link marked unusable) when the transport throws.
    bool EnvoieRequete(UniChaine const &requete, UniChaine &reponse);
    // For a request whose answer is not read.
    void EnvoieRequeteDifferee(UniChaine const &requete);
    // The envelope as member text, in the order the hosts expect.
    UniChaine DonneEnteteRequete() const;
    void AjouteEnteteRequete(nlohmann::json &requete) const;
    UniChaine const &DonneIdDocument() const { return idDocument; }
    UniChaine const &DonneTexteCreation() const { return texteCreation; }

    // ---- InterfaceTexteur ----
    InterfaceAgentTexteur *DonneAgentTexteur() override { return this; }
    InterfaceAgentCourrielleur *DonneAgentCourrielleur() override;

    // ---- InterfaceQuorvelAgentTexteur ----
    UniChaine DonneTexteCourriel() override { return texteCreation; }
    void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues) override;
    bool IndicateurTexteur() override { return peutUtiliserIdSysteme; }

    // ---- InterfaceAgentTexteur ----
    bool EstLienPret() override { return lienUtilisable; }
    void DebuteCorrection() override;
    bool LienEstRompu() override;
    UniChemin DonneCheminDocument() override { return cheminDocument; }
    nbk::TamponMemoire *DonneDonneesEtatCorrection() override;
    int DonneFormatTexte() override { return formatTexte; }
    void DonneIconeTexteur(ImageCommune &image) override;
    UniChaine DonneUidDocument() override { return uidDocument; }
    UniChaine DonneNomApplication() override { return nomApplication; }
    UniChaine DonneSeparateurParagraphes() override { return separateurParagraphes; }
    UniChaine DonneReglagesCorrection() override;
    UniChaine DonneNomDocument() override { return nomDocument; }
    void EnvoieEtatCorrection(nbk::TamponMemoire const &etat) override;
    bool CapaciteTexteur1() override { return capacite1; }
    bool CapaciteTexteur2() override { return clientCourriel; }
    bool GardeAgentsActifsApresRetour() override { return gardeAgentsActifs; }
    bool EstEditeurInterne() override { return editeurInterne; }
    bool EtatCorrectionEstGereParTexteur() override;
    void SignaleEtatLien(bool actif) override;
    bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien) override;
    bool CapaciteTexteur4() override { return capacite4; }
    bool LienTexteurEtabli() override;
    int DonneLgMinPropositionComparaison() override { return lgMinPropositionComparaison; }
    bool AccepteRetoursDeLigne() override { return accepteRetoursDeLigne; }
    bool CapaciteTexteur6() override { return capacite6; }
    void DemandeLienTexteur(bool actif) override;
    void ActiveFenetreTexteur() override;
    void TermineCorrection() override;
    void DetacheTexteur() override;
    void SuspendsActivites() override;
    void NotifieCorrectionsAppliquees() override;
    bool TexteEstSynchronise() override;
    bool DocumentAChange() override;
    UniChaine DonneTextePourOutils(int &debut, int &fin) override;
    bool PeutRemplacerAvecDictionnaires() override { return peutRemplacer; }
    void RemplaceEtReselectionne(UniChaine const &texte) override;

    // ---- InterfaceAgentCourrielleur ----
    UniChaine DonneNomExpediteur() override { return nomExpediteur; }
    UniChaine DonneTexteCourrielPourVerification() override;
    bool EnvoieCourriel() override;
    bool PeutEnvoyerCourriel() override { return peutEnvoyerCourriel; }

    // The zone list of the known zones, as the zones request carries it (null
    // when there is none).
    static std::string DonneZonesJson(ListeZonesDeTexte const &zones);

    // Only the test programs call it, to read the host type the handshake kept.
    int DonneTypeTexteur() const { return typeTexteur; }

private:
    // A request in the object form: the envelope, then "message" and the
    // arguments the caller added.
    nlohmann::json NouvelleRequete(char const *message) const;
    // Sends an object-form request whose answer is not read.
    void EnvoieSansReponse(char const *message, bool asynchrone);
    // Sends and parses: false when not sent or empty; the parse error reaches
    // the caller.
    bool Interroge(UniChaine const &requete, nlohmann::json &reponse);
    bool InterrogeTexte(char const *message, nlohmann::json &reponse);
    bool InterrogeObjet(nlohmann::json const &requete, nlohmann::json &reponse);
    bool ConnecteurAuMoins12() const;

    UniChaine idDocument;
    UniChaine nomApplication;
    UniChaine nomDocument;
    UniChaine separateurParagraphes{u"\n"};
    bool accepteRetoursDeLigne = true;
    bool capacite1 = false;
    bool gardeAgentsActifs = false;
    bool editeurInterne = false;
    bool capacite4 = false;
    bool capacite6 = true;
    bool peutRemplacer = true;
    UniChaine texteCreation;
    bool clientCourriel = false;
    UniChaine nomExpediteur;
    int formatTexte = 0;
    int typeTexteur = 0;
    UniChemin cheminDocument;
    UniChaine uidDocument;
    bool peutUtiliserIdSysteme = false;
    std::unique_ptr<CommunicationAgentVorlinkWin> communication;
    int lgMinPropositionComparaison = 5;
    bool lienUtilisable = true;
    bool verificationCourriel = false;
    bool peutEnvoyerCourriel = false;

    Transport transport;
    TestAppelEntrant testAppelEntrant;
    std::unique_ptr<QObject> garde;
};
