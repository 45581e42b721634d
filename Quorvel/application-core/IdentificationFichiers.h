#pragma once

// The file identification of the text agents of files: on or off (default on)
// and the list of extensions, both set at start from the installation
// overrides. GUI thread only.

#include <vector>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"

namespace IdentificationFichiers {

bool EstActivee();
void MetsActivee(bool activee);
std::vector<UniChaine> const &DonneExtensions();
void MetsExtensions(std::vector<UniChaine> extensions);
// Splits the override text on "|", dropping empty parts.
std::vector<UniChaine> DecoupeExtensions(UniChaine const &texte);

// Whether module windows use minimal frames ("ContournementFenetreMinimale").
bool FenetresMinimales();
void MetsFenetresMinimales(bool minimales);

} // namespace IdentificationFichiers

class QVariant;

// The installation overrides as stored values: a value of the wrong type gives
// the default (a boolean is a stored boolean or integer; a text is a text).
namespace ContournementsInstallation {
bool LisBooleen(QVariant const &valeur, bool defaut);
// The journal level of the override "Journalisation": 0, 1 or 2 as a stored
// integer; -1 (no change) for anything else, a negative value among them.
int NiveauJournal(QVariant const &valeur);
// The extensions of "ContournementExtensionsIdFichier"; nullopt-like false
// when the value is absent or not a text.
bool LisExtensions(QVariant const &valeur, std::vector<UniChaine> &extensions);
} // namespace ContournementsInstallation

// The identification text of a window: the executable's name, the window
// class and (when sansTitre is false) the window title, each as name="value";
// for example exe="Quorvel";classe="Prive_QuorvelQ";titre="Quorvel";. The
// executable's name is also given through nomExecutable when it is not null.
UniChaine DonneTexteIdentificationFenetre(IdFenetre fenetre, bool sansTitre, UniChaine *nomExecutable = nullptr);
