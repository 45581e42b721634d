#pragma once

// Private to the UniChaine sources: the accent cache byte as const code reads and
// fills it. Threads may share one const string, and asking it about accents, or
// copying it, reads the byte while another thread's question fills it. Each such
// access is a whole-byte atomic one; relaxed is enough, since the answer depends
// only on the text, which no sharing thread changes. Code that owns the string
// (every non-const edit) keeps plain accesses. Not for other files.

#include <atomic>
#include <cstdint>

namespace nbk::detail {

// The byte is mutable, so a const string hands it over writable.
inline uint8_t LisEtatAccent(uint8_t &etat)
{
    return std::atomic_ref<uint8_t>(etat).load(std::memory_order_relaxed);
}

inline void MetsEtatAccent(uint8_t &etat, uint8_t valeur)
{
    std::atomic_ref<uint8_t>(etat).store(valeur, std::memory_order_relaxed);
}

} // namespace nbk::detail
