#pragma once

// The client side of the requests to the running desktop program: open one of its
// tools, its about window or its preferences, a new internal document, refresh its
// menu settings, reload the engine's files, quit, or say whether it shows a modal
// dialogue. Each operation builds one JSON request ("_dib105" "requeteQuorvel"
// unless said otherwise), serialises it with SerialiseJson and hands the text to
// the transport ExecuteRequete, which a platform subclass implements; the message
// names and members are a contract with the desktop program, which matches them
// exactly.
//
// Nothing is caught around the transport. Only DonneDialogModalOuvert reads an
// answer, and turns any failure to read it into false.
//
// No state; each call is one synchronous exchange on the caller's thread.

#include <cstdint>
#include <list>
#include <string>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPCORE_EXPORT CommunicationQuorvelBureau {
public:
    CommunicationQuorvelBureau() = default;
    CommunicationQuorvelBureau(CommunicationQuorvelBureau const &) = default;
    CommunicationQuorvelBureau &operator=(CommunicationQuorvelBureau const &) = default;

    // In the order of the peers' table.
    virtual ~CommunicationQuorvelBureau();
    virtual int DonneVersionApplication() const = 0;
    virtual bool ApplicationEnExecution() const = 0;
    virtual bool EstInstallay() const = 0;
    // Whether requests may be sent at all; consulted by ClientOleEnFermeture and
    // DonneDialogModalOuvert.
    virtual bool EstValide() const = 0;
    virtual void ClientOleEnFermeture(UniChaine const &texte);
    // "_dib29" of the answer when it is a boolean; false for no answer, for an
    // answer that is not JSON or not an object, for a "_dib29" missing or of
    // another type, and without sending when EstValide is false.
    virtual bool DonneDialogModalOuvert(UniChaine texte);
    // Never starts the program ("LanceApplication" false); the identifier travels
    // encoded in "_dib82".
    virtual void FermeModuleDuCourriel(UniChaine const &idCourriel);
    virtual void NouveauDocumentInterne(UniChaine texte);
    virtual void OuvreAProposQuorvel(UniChaine texte);
    virtual void OuvrePreferences(UniChaine texte);
    virtual void OuvreDictionnairePersonnel(UniChaine texte);
    virtual void OuvreDictionnaires(UniChaine texte, uint32_t ouvrage, eLangue langue);
    virtual void OuvreGuides(UniChaine texte, uint32_t ouvrage, eLangue langue);
    virtual void OuvreCorrecteur(UniChaine texte);
    virtual void CorrigePressePapier();
    virtual void LanceOutilSurFenetreQuorvel(QorvDefs::eTypeModule module, uint32_t ouvrage);
    virtual bool CommunicationCOMEstDisponible() const = 0;
    virtual void PasserLigneDeCommande(std::list<std::string> arguments) = 0;
    // Sent with the e-mail check's routing mark "requeteVigimel".
    virtual void RechargeFichiersLibparlance();
    // Sends "QuitterQuorvel" (the argument is not sent) and answers true whatever
    // the answer; a platform subclass replaces it with its own quit.
    virtual bool QuitterApplication(bool forcer);
    // Never starts the program.
    virtual void RafraichirPreferenceMenuContextuel();

protected:
    // The transport: the request text in, the program's answer out, empty when
    // there is none.
    virtual UniChaine ExecuteRequete(UniChaine requete) = 0;
};
