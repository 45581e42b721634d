#pragma once

// The link from a program to the desktop program (the main program): every JSON
// request of the base goes to its automation object (ProgID
// "Quorvel.Application") on the local channel, as dispid 1 with the request's
// text, on a connection opened for that request only. Unless the request says
// "LanceApplication": false, the program is started first when it does not run
// (as a server, "-activex", with "-pourOuvrirCorrecteur" for a "LanceOutil" of
// module 1) and waited for. The link adds the requests that show or hide its
// windows, ask whether they are hidden, open a dictionary on a headword and pass
// a command line, and starts, stops and describes the program through its
// connection.
//
// Failures reach the caller: the JSON library's parse and type errors of a
// request (before anything is looked up or sent), the connection's DException
// while the program is looked for or started, canal::ErreurAutomatisation of a
// failed call. Only ApplicationEstCachay reads an answer, and never fails on it.
//
// An object is used on one thread; it keeps nothing between requests.

#include <list>
#include <string>

#include <QList>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/CommunicationQuorvelBureau.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPCORE_EXPORT CommunicationQuorvelBureauWin : public CommunicationQuorvelBureau {
public:
    using eTypeLancement = ConnexionComposantQuorvelWin::eTypeLancement;

    CommunicationQuorvelBureauWin();
    CommunicationQuorvelBureauWin(CommunicationQuorvelBureauWin const &) = default;
    CommunicationQuorvelBureauWin &operator=(CommunicationQuorvelBureauWin const &) = default;

    // ---- Virtual operations, in the base's order, then this class's ----
    ~CommunicationQuorvelBureauWin() override;
    // The major number of the program's file version, 0 without one.
    int DonneVersionApplication() const override;
    bool ApplicationEnExecution() const override;
    bool EstInstallay() const override;
    // Always true.
    bool EstValide() const override;
    // Running, with its private window found.
    bool CommunicationCOMEstDisponible() const override;
    // "PasseLigneDeCommande" with the arguments in order (each must be UTF-8:
    // otherwise the JSON library's type_error 316, and nothing is sent).
    void PasserLigneDeCommande(std::list<std::string> arguments) override;

protected:
    // By force (every copy ended) or asked to close (about 10 s).
    bool QuitterApplication(bool parForce) override;
    // The program's answer; empty for an empty request, and when the request
    // does not start a program that does not run.
    UniChaine ExecuteRequete(UniChaine requete) override;

public:
    // Whether the program's windows are hidden; never starts it. False for no
    // answer and for an answer that cannot be read.
    virtual bool ApplicationEstCachay();

protected:
    // The connection's launch: as a server unless the type is 3, brought
    // forward when already open, without arguments.
    virtual bool LanceApplication(bool attendre, bool lever, eTypeLancement type);

public:
    // ---- Not virtual ----
    // Shows (true) or hides the program's windows; the text is not used.
    void AfficheCacheFenetresQuorvel(bool afficher, UniChaine const &inutilise);
    // Opens the dictionary on the headword for the calling text processor.
    void LanceDicoAvecVedette(UniChaine const &dictionnaire, UniChaine const &vedette, UniChaine const &idTexteur);
    // The same from UTF-8 texts (ill-formed sequences dropped).
    void LanceDicoAvecVedette(char const *dictionnaire, char const *vedette, char const *idTexteur);
    // Starts the program without waiting and without raising; type 3 starts
    // it without "-activex".
    bool LanceQuorvelBureau(eTypeLancement const &type);

private:
    mutable ConnexionQuorvelWin maConnexion;
};
