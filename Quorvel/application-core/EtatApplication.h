#pragma once

// The process-wide flags of the application core. All are touched on the GUI
// thread only; none is locked.

#include <QStringList>

namespace EtatApplication {

// Set by close requests and failed start steps, cleared when a close is
// refused. While it is set, deferred requests wait and `main` does not enter
// the event loop.
bool EnTrainDeQuitter();
void MetsEnTrainDeQuitter(bool valeur);

// True from the process start until the start marker event (type 1001) is
// eaten by the activation filter. A close request made meanwhile closes the
// windows but does not leave the event loop.
bool DemarrageEnCours();
void MetsDemarrageEnCours(bool valeur);

// Set when a close message is accepted; further close messages are then not
// handled. Reset by the corrector when the user aborts the closing of a
// document.
bool DemandeFermetureEnCours();
void MetsDemandeFermetureEnCours(bool valeur);

// True between a deactivation of the whole application and the next
// activation.
bool ApplicationDesactivee();
void MetsApplicationDesactivee(bool valeur);

// True while the program itself brings one of its windows forward: activation
// events are then ignored.
bool FenetreMiseEnAvantParProgramme();
void MetsFenetreMiseEnAvantParProgramme(bool valeur);

// Set when the single-instance test found another instance of the program.
bool InstanceDejaEnExecution();
void MetsInstanceDejaEnExecution(bool valeur);

// True by default; cleared when a Ctrl key is held at launch and by the
// command line. While it stays set, the start checks the per-user installation.
bool VerificationCopieInstallation();
void MetsVerificationCopieInstallation(bool valeur);

// Set by the command word "Desinstallation": the start only cleans the user's
// data of the product.
bool Desinstallation();
void MetsDesinstallation(bool valeur);

// Set once the private window "Prive_QuorvelQ" is published as an endpoint:
// other processes may then find this instance and send it requests.
bool FenetrePriveePubliee();
void MetsFenetrePriveePubliee(bool valeur);

// The process's command line, the program path first, stored once by `main`
// before the application object is built; read by the command line and the
// forwarding.
QStringList const &DonneLigneCommande();
void MetsLigneCommande(QStringList ligne);

// Back to the values of a new process (tests).
void Reinitialise();

} // namespace EtatApplication
