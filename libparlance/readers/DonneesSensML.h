#pragma once

// The senses data of a language's dictionary, as far as the engine calls it: the
// look-up of a sense by identifier. The dictionary data readers and the language
// modules complete these classes.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

// One sense of the dictionary.
class LIBPARLANCE_EXPORT StructureSensML {
public:
    virtual ~StructureSensML();
};

class LIBPARLANCE_EXPORT DonneesSensML {
public:
    virtual ~DonneesSensML();
    // The sense of that identifier; empty when the data holds none.
    virtual std::shared_ptr<StructureSensML> DonneSens(uint32_t idSens) const = 0;
};
