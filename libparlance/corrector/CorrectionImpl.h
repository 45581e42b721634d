#pragma once

// The engine's side of a correction: what the information of a detection needs to
// copy it into another arena and to compare it. The corrector completes it.

#include <cstdint>

#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/Correction.h"

class Tas;

class LIBPARLANCE_EXPORT CorrectionImpl : public Correction {
public:
    CorrectionImpl() = default;
    CorrectionImpl(CorrectionImpl const &) = default;
    ~CorrectionImpl() override;

    // A copy of the correction placed in the arena (it lives as long as the arena).
    virtual CorrectionImpl *Clone(Tas *tas) const = 0;
    // Whether the two corrections are equal; the flag is the one the comparison of
    // detections was given.
    virtual bool EstEgale(CorrectionImpl const &autre, bool drapeau) const = 0;
    // The arena space a copy of the correction needs.
    virtual uint64_t MemRequise() const = 0;
};
