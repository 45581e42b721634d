#pragma once

// The start of a test program that makes HTML viewers: what must happen before
// its one QApplication, shared by libnetkit's viewer tests and every program's
// test with a viewer in it. The CTest entry gives the rest of the set-up
// (netkit_essais_afficheur in libnetkit/CMakeLists.txt): the sandbox off, as
// root Chromium cannot start sandboxed, and in sanitized builds the engine's
// type-mismatch reports and the two libraries' leaks suppressed.

namespace soutien_afficheur {

// The offscreen platform unless the caller chose one, the viewer's URL schemes
// (the engine takes schemes only before it starts) and the shared GL contexts
// WebEngine asks for. Called before the QApplication exists, once.
void PrepareAvantApplication();

} // namespace soutien_afficheur
