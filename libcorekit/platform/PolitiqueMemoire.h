#pragma once

// How the C library's allocator serves every program of the system, set once at
// the very start of each process (before its threads exist).
//
// glibc's fastbins are off. A document's analysis ends with the controller's
// release, which frees thousands of small blocks on the workers' arenas, then
// the host drops its sentences: large blocks that merge into long free runs,
// and every free that leaves a run of 64 KB or more consolidates all the
// fastbins pending in its arena. That consolidation walks cold chunks on the
// host's thread, the longest serial stage of a many-worker run, and costs more
// than the fastbins ever save. Without them small blocks are coalesced as they
// are freed (the per-thread cache still serves the hottest sizes).
//
// A choice the user made through GLIBC_TUNABLES ("glibc.malloc.mxfast=N") wins:
// the setting is then left as the C library read it.

// Whether a GLIBC_TUNABLES value (null when unset) sets glibc.malloc.mxfast.
bool TunablesFixentMxfast(char const *tunables);

// Applies the policy to this process; true when it was applied, false when the
// user's own setting was kept or the C library refused it.
bool AppliquePolitiqueMemoire();
