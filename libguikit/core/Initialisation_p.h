#pragma once

// Private to libguikit: the steps of the library's set-up at load, which other
// libraries and programs never call.

class QThread;

namespace guikit_interne {
// Records the calling thread as the GUI thread.
void MemoriseThreadGraphique();
QThread *ThreadGraphique();
} // namespace guikit_interne
