#pragma once

// What a dictionary search that holds personal-dictionary entries offers beside
// its searches: the entry of one of its word numbers. The engine tests a search
// for it at run time, so a search that has such entries derives from it too.

#include <memory>

#include "libparlance/ExportParlance.h"

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

class LIBPARLANCE_EXPORT DicoAvecInfoFormeDicoPerso {
public:
    virtual ~DicoAvecInfoFormeDicoPerso();

    // The entry of word n in fiche (left empty when there is none); whether
    // there is one.
    virtual bool InfoFormeCanoniqueDicoPersoPourInfoForme(unsigned int n,
                                                          std::shared_ptr<InfoFormeCanoniqueDicoPerso> &fiche) const = 0;
};

} // namespace rdico
