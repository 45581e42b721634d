#pragma once

// The interpreters of the neural models, as far as their constant answers go; the
// statistical models complete them.

#include <cstdint>

#include "libparlance/ExportParlance.h"

namespace AnalyseNeuronale {

// The local interpreter. Its maximum sequence length for reference features is
// set when the model is loaded.
class LIBPARLANCE_EXPORT InterpreteurONNX {
public:
    int64_t TailleMaxSequenceTraitsRef() const { return tailleMaxSequenceTraitsRef; }

protected:
    int64_t tailleMaxSequenceTraitsRef = 0;
};

// The interpreter that calls a remote service: it sends one sequence per request.
class LIBPARLANCE_EXPORT InterpreteurREST {
public:
    int64_t TailleBatch() const { return 1; }
};

} // namespace AnalyseNeuronale
