#pragma once

// The link from a program to the connector agent, the resident program that
// carries corrections back into word processors and mail clients. Every JSON
// request of the base goes to the agent's automation object (ProgID
// "Quorvel.QuorvelBarre") on the local channel, as dispid 1 with the request's
// text; the held connection is kept between requests and looked up again
// (starting the agent when it does not run) when it is missing or dead. The link
// also broadcasts three notices to every window endpoint of the user, hands an
// e-mail's text to the agent's windows through shared memory or the registry,
// keeps the tool-launch state and the e-mail check's suspension in the registry,
// and starts and stops the agent through its connection.
//
// Failures reach the caller, nothing is caught unless said: the JSON library's
// parse and type errors of a request (raised before anything is looked up or
// sent) and of an answer; the connection's DException while the agent is looked
// for or started; canal::ErreurAutomatisation of a failed call. The protected
// link of the GUI library turns them into the user's error report.
//
// An object belongs to one thread (the one that owns its held connection) and is
// neither copied nor assigned.

#include <cstdint>
#include <functional>
#include <memory>

#include <QList>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/CommunicationAgentVorlink.h"
#include "libappcore/connector/ConnexionComposantQuorvelWin.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"

// A connector host's automation object: it has no meaning here and always
// travels as null.
struct IDispatch;

class LIBAPPCORE_EXPORT CommunicationAgentVorlinkWin : public CommunicationAgentVorlink {
public:
    using Pilote = ConnexionComposantQuorvelWin::Pilote;

    CommunicationAgentVorlinkWin();
    CommunicationAgentVorlinkWin(CommunicationAgentVorlinkWin const &) = delete;
    CommunicationAgentVorlinkWin &operator=(CommunicationAgentVorlinkWin const &) = delete;

    // ---- Virtual operations, in the base's order, then this class's ----
    ~CommunicationAgentVorlinkWin() override;
    bool CorrectionAutomatiqueEstActivee() override;
    bool DetectionPiecesManquantesEstActivee() override;
    bool DonneSiEnleveTexteRepris() override;
    // Whether the agent holds its single-instance object.
    bool EstEnExecution() const override;
    bool EstValide() const override;
    // Starts the agent as a server and waits until it is usable; false on any
    // failure (nothing is raised).
    bool LanceApplicationSilencieusementEtAttendreLancement() override;
    // The e-mail's text handed to the agent's windows, and its withdrawal. The
    // agent's windows are the endpoints of the process that publishes the first
    // "QorvQPalette" endpoint, newest first; without one nothing is written or
    // sent. The message ("Quorvel_EnregistreTexteCourriel" or
    // "Quorvel_DesenregistreTexteCourriel") is sent to each in turn, waiting at
    // most the channel's limit for each, until one answers the message's own
    // number. By shared memory (unless the override "Choix" /
    // "NouveauEnregistreCorrectionDuTexteur" reads false) the identifier and the
    // text exist as this user's segments only while the message is handled; a
    // segment that cannot be written stops the hand-over (logged, nothing sent).
    // By the registry, the per-user connector key's "vigimel" values hold them
    // from the registration until the withdrawal, which removes both once the
    // message is handled.
    void DesenregistreCorrectionDuTexteur(UniChaine const &idCourriel) override;
    void EnregistreCorrectionDuTexteur(UniChaine const &idCourriel, UniChaine const &texteCorrigay) override;

protected:
    // The agent's answer, empty when there is none. A request with
    // "verifieConnexion" false goes on the held connection as it is, without a
    // test or a lookup; any other refreshes it first (ActualiseDispatch).
    UniChaine ExecuteRequete(UniChaine requete) const override;

public:
    // Asks the agent to start or stop its journal.
    virtual void ActiveJournalAgentVorlink(bool actif);
    // Whether Shift is held down and the connector's network ini lets it suspend
    // the e-mail check (allowed without a file or a directive).
    virtual bool DonneSiToucheMajEnfoncee();
    // Posts "Quorvel_FermerEditeursInternes" to every window endpoint while the
    // agent runs; never starts it. (Replaces the base's JSON request.)
    virtual void FermeEditeursInternes() const;
    virtual bool ApplicationEnExecution() const;

protected:
    // Passes a tool-launch request (dispid 2, the two objects as null). The
    // agent's method answers nothing: the answer is {"_dib29":true} once the
    // call went through, empty when no connection could be had.
    virtual UniChaine ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *objet1, IDispatch *objet2) const;
    // dispid 3 on the held connection while the agent runs; every failure is
    // dropped.
    virtual void DesenregistreCourrielOutlook(int valeur, IDispatch *element, bool drapeau);
    // The connection's launch as a server, without arguments' type or activation.
    virtual bool LanceApplication(bool attendre, bool lever, QList<QString> const &arguments);
    // By force (every copy of the agent's executable ended) or by its quit message.
    virtual bool QuitterApplication(bool parForce);

public:
    // ---- Not virtual ----
    // Makes sure pilote holds a usable connection to the agent: with the renewal
    // flag set, one lookup whose failure passes (the flag then stays set);
    // otherwise the held connection when it passes the pointer test, else a
    // lookup, and after any failure of those one more lookup whose failure
    // passes. A lookup starts the agent when it does not run; activer brings its
    // window forward when it is open.
    bool ActualiseDispatch(bool activer, Pilote &pilote) const;
    bool CommunicationCOMEstDisponible();

    void AfficheAlerteEphemere(IdFenetre fenetre, UniChaine const &message, UniChaine const &explication);
    // Both send nothing unless the agent runs.
    void AfficheDialoguePatience(IdFenetre fenetre, UniChaine const &message, int delai, int duree);
    void CacheDialoguePatience();
    // The "_dib29" text of the agent's answer (empty for no answer).
    UniChaine DonneTexteRepris(UniChaine const &idCourriel);
    UniChaine ReinitialiseInfosCourrielVG(UniChaine const &idCourriel, UniChaine const &texteRepris);

    // "AgentVorlink_OuvrirQuorvel" and "AgentVorlink_QuitterQuorvel", posted to
    // every window endpoint whether the agent runs or not.
    void InformeAgentQuQuorvelSOuvre() const;
    void InformeAgentQuQuorvelSeQuitte() const;
    static unsigned DonneMessageFermeEditeursInternes();

    // Asks the agent to launch a tool of the desktop program for a connector:
    // true once the call went through, false when it could not be made (the
    // first argument is not used).
    bool LanceOutilQuorvelPourConnecteur(UniChaine const &inutilise, IdFenetre fenetre, UniChaine const &outil,
                                         UniChaine const &nomExpediteur, UniChaine const &versionPont,
                                         UniChaine const &versionMin, UniChaine const &versionMax,
                                         UniChaine const &chaineReservee, IDispatch *objet1, IDispatch *objet2);
    // The same with the tool's name for the module: 1 "Correcteur",
    // 2 "DictionnaireDernierChoisi", 3 "GuideDernierChoisi", 5 "DicoPerso",
    // 6 "editeur", 7 "options", any other an empty name.
    bool LanceOutilQuorvelPourConnecteur(UniChaine const &inutilise, IdFenetre fenetre,
                                         QorvDefs::eTypeModule const &module, UniChaine const &nomExpediteur,
                                         UniChaine const &versionPont, UniChaine const &versionMin,
                                         UniChaine const &versionMax, UniChaine const &chaineReservee,
                                         IDispatch *objet1, IDispatch *objet2);
    static UniChaine DonneNomOutilApi(QorvDefs::eTypeModule module);

    // The tool-launch state: per-user connector key, "Installation",
    // "EtatDernierLanceOutil" (0 when absent).
    static int DonneEtatLanceOutil();
    static void MetsEtatLanceOutil(int etat);
    // The e-mail check's suspension: per-user product key, "vigimel", "Suspendu".
    void SuspendsVigimel(bool suspendu) const;

    // The renewal flag: the protected link sets it around each call it protects
    // and clears it afterwards.
    void MetsRenouvellementDispatch(bool renouveler) const { monRenouvellement = renouveler; }
    bool DonneRenouvellementDispatch() const { return monRenouvellement; }

    // The name of one of this user's shared-memory segments of the hand-over
    // ("QuorvelVigimelId", "QuorvelVigimelTexte"), which the agent reads.
    static QString DonneCleSegmentCourriel(QString const &nom);

    // Whether Shift is held down now: "up" here until a GUI library installs its
    // reader (empty puts "up" back). Process-wide.
    using LecteurToucheMaj = std::function<bool()>;
    static void MetsLecteurToucheMaj(LecteurToucheMaj lecteur);

protected:
    // A link on another connection (tests count its lookups); owned.
    explicit CommunicationAgentVorlinkWin(std::unique_ptr<ConnexionAgentVorlink> connexion);

private:
    // One lookup: the agent's object attached to pilote, started when needed.
    bool RechercheAgent(bool activer, Pilote &pilote) const;
    // Steps 1 to 4 of a request: its members read, the connection refreshed.
    void PrepareRequete(UniChaine const &requete, bool prendFocusParDefaut) const;
    void RemetCorrectionDuTexteur(bool enregistrement, UniChaine const &idCourriel, UniChaine const &texte);
    void EnvoieRequete(nlohmann::json const &requete) const;

    mutable Pilote monPilote;
    std::unique_ptr<ConnexionAgentVorlink> maConnexion;
    mutable bool monRenouvellement = false;
};

namespace _FinProtectionAgentVorlinkWin {
// The tool-launch state, as the error reports read it.
LIBAPPCORE_EXPORT int DonneEtatLancement();
} // namespace _FinProtectionAgentVorlinkWin
