#pragma once

// The second launch's side of the single instance: a process that finds the
// program already running builds no window. It waits for the running copy's
// private window "Prive_QuorvelQ" (500 tries, 10 ms apart, when it has a command
// line), brings it to the front, and hands its command line to the running
// copy's automation object "Quorvel.Application" in one synchronous
// "ExecuteRequete" call: {"_dib105":"requeteQuorvel","message":
// "PasseLigneDeCommande","argumentsPourMessage":[every argument, the program
// path first]}. A copy that never publishes its window, or whose object does not
// answer, gets nothing; no failure is reported and the process ends with 0.
// The thread blocks during the wait (no events are processed).

#include <functional>

#include <QString>
#include <QStringList>

#include "libcorekit/strings/UniChaine.h"

namespace TransmissionLigneCommande {

inline constexpr char16_t kClasseFenetrePrivee[] = u"Prive_QuorvelQ";
inline constexpr char16_t kProgIdApplication[] = u"Quorvel.Application";
// The automation call that carries a request (the desktop link's dispid).
inline constexpr int kDispidExecuteRequete = 1;

// What the application object does at two steps of the forwarding.
struct Actions {
    // The mark "command line forwarded", set once the window is found (the
    // application object then does not tell the connector agent that the
    // program quits).
    std::function<void()> marqueLigneTransmise;
    // Starts the connector agent unless it runs (its answer is not used).
    std::function<void()> lanceAgentConnecteur;
};

// The wait for the window; tests shorten it.
struct Attente {
    int essais = 500;
    int pauseMs = 10;
};

enum class eIssue {
    FenetreAbsente, // nothing forwarded
    ObjetAbsent,    // brought to the front, nothing forwarded
    Transmise,      // the call went through
    EchecAppel,     // the call failed (not reported)
};

// The request's text (UTF-8 JSON); each argument as its UTF-8.
UniChaine DonneRequeteTransmission(QStringList const &ligne);

eIssue TransmetsLigneDeCommande(QStringList const &ligne, Actions const &actions, Attente const &attente = {});

} // namespace TransmissionLigneCommande
