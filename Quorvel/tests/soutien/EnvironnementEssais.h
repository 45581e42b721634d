#pragma once

#include <QString>

namespace soutien_quorvel {

// The temporary folder that holds the test process's registry hives, data,
// configuration and runtime folders (set once by the test program's main).
QString &DossierEssais();

// Points the registry hives, XDG folders, HOME and the runtime folder (0700) at
// subfolders of `racine`, turns the session bus off and selects offscreen Qt.
// Called before the one QApplication is built.
void PrepareEnvironnementEssais(QString const &racine);

// The application's fixed look for widget tests: Fusion and DejaVu Sans, 13 px.
void PrepareApparenceEssais();

// Runs the GoogleTest cases with the application built by the caller.
int LanceEssais(int argc, char **argv);

} // namespace soutien_quorvel
