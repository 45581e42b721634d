#pragma once

// The corrector opened on the program's own text agent (a file, a text in
// memory, the clipboard's text), for the launches that go through the
// connector agent when it is installed and stay in the program when it is
// not. Each makes the agent, reads its document, and hands it to the
// application's tool launcher; a document that cannot be opened is refused,
// told in an alert and written to the journal.

#include <functional>
#include <optional>

#include <QString>

namespace LancementsLocaux {

// The file to open (an open dialog); nullopt when the user cancels.
using ChoixFichierOuverture = std::function<std::optional<QString>()>;
// Replaces the open dialog (tests); an empty function restores it.
void MetsChoixFichierOuverture(ChoixFichierOuverture choix);

// False when nothing was launched (no application object, a document that
// cannot be opened, a cancelled dialog).
bool CorrigeFichier(QString const &fichier);
bool CorrigeTexte(QString const &texte);
// The clipboard's text; an empty untitled text when it holds none (empty, an
// image).
bool CorrigePressePapiers();
// A file chosen in the open dialog.
bool CorrigeFichierChoisi();

} // namespace LancementsLocaux
