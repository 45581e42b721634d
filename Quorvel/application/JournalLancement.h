#pragma once

// The launch journal: a short history of the program's starts and ends in the
// per-user registry ("<product key>/Journalisation", value "Lancement"), one
// entry when a process starts and one when it ends, in both lives of the
// process. A start without its end marks a process that did not reach the end
// of its entry routine. Main thread only; two processes may write at the same
// moment and the last writer wins.

#include <cstdint>

#include <QDateTime>

#include "libcorekit/strings/UniChaine.h"

namespace JournalLancement {

// The stored text stays under this many UTF-16 units: an entry that would reach
// it moves the stored text to "Lancement2" (one generation) and starts afresh.
inline constexpr int kTailleMaxJournal = 10000;

// The store's key path (hive first, "/" separated).
UniChaine DonneCleJournalLancement();

// "(year/month/day hour:minute:second.ms)" in UTC without leading zeros, then
// "O:" for a start or "F:" for an end, then the process id in decimal:
// "(2024/3/5 9:7:3.45)O:1234".
UniChaine FormateEntreeJournalLancement(QDateTime const &instant, bool ouverture, int64_t pid);
// The entry of this process now.
UniChaine DonneEntreeJournalLancement(bool ouverture);

} // namespace JournalLancement

// Adds one entry; never throws and never stops the program: an unreadable
// "Lancement" (wrong type, refused) leaves both values as they are.
void AjouteEntreeJournalLancement(UniChaine const &entree) noexcept;
