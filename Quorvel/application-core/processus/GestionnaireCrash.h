#pragma once

#include <cstddef>
#include <cstdint>

// The crash reports of the programs. InstalleGestionnaireCrash prepares, once per
// process, everything a report needs (its folder, the program's name and
// version, the unwinder, an alternate signal stack), then takes SIGSEGV, SIGBUS,
// SIGFPE, SIGILL and SIGABRT, sets the terminate handler that journals an
// uncaught exception, and installs the Qt message handler.
//
// When one of those signals arrives, the handler writes
// "<program>-<version>-<UTC time>-<pid>.crash" (mode 0600) in the product's local
// data folder with async-signal-safe calls only: the program and its version, the
// pid and the thread id, the UTC time, the signal's number and name, si_code, the
// faulting address, the backtrace and /proc/self/maps. It then restores the
// default action and raises the signal again, so that the exit status shows the
// signal and the system's core-dump policy applies. A fault inside the handler,
// or a second signal of the same thread, goes straight to the default action; a
// second thread that crashes meanwhile waits for the first report to end the
// process.
//
// Every program references the load-time initialiser (the linker's
// --undefined=quorvel_ancre_gestionnaire_crash, or a call of
// ReferenceInitialiseurGestionnaireCrash), which runs InstalleGestionnaireCrash
// before main.

// Idempotent; the first call decides. Not thread-safe: the load-time initialiser
// or the start of main calls it.
void InstalleGestionnaireCrash();

// Keeps the load-time initialiser in a program that links this library
// statically (does nothing else).
void ReferenceInitialiseurGestionnaireCrash();

namespace GestionnaireCrash {

// The folder of the reports, with no trailing separator ("" before the
// installation).
char const *DonneDossierRapports();

// Computes the reports' folder again from the home now in force. The
// installation runs before main, so a program that chooses its own home
// afterwards (a test's temporary one) calls this, or its reports would go
// into the real user's folder. Not thread-safe, as the installation.
void ActualiseDossierRapports();

// What the report and its name are made of, async-signal-safe. Each writes at
// most taille - 1 bytes and a terminating zero, and answers the length written.

// "SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT", "SIGTERM"... and
// "SIG?" for a signal outside the table.
char const *NomSignal(int signal);
// The civil UTC time of seconds since 1970 (any value, negative included):
// "2026-12-20 10:04:05.123" with milliseconds, or "20261220T100405Z" compact.
std::size_t FormateHeureUTC(int64_t secondes, long nanosecondes, bool compacte, char *tampon, std::size_t taille);
// "<program>-<version>-<compact UTC time>-<pid>.crash"; characters other than
// letters, digits, '.', '_' and '+' of the program and the version become '_'.
std::size_t ComposeNomRapport(char const *programme, char const *version, int64_t secondes, long pid, char *tampon,
                              std::size_t taille);

} // namespace GestionnaireCrash
