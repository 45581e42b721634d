#pragma once

// The end of a program's process, after the Qt application object is gone:
// releases, in this order, the network ini, the override store, the jump list,
// silent execution, the stored answers of the alerts, the font modulator, then
// every operation queue and the worker pool. Each release of a singleton that
// does not exist does nothing, so a second call is harmless.
void LibereSingletonsProcessus();
// The configuration program's name for it.
void LibereSingletonsFinProcessus();
