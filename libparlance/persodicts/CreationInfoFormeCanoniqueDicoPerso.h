#pragma once

// The factory of personal-dictionary entries by language number: the engine's
// bilingual entry for 6, the entry of the loaded language module for a language
// it handles (English when bit 4 is set, else French when bit 2 is), the
// unmanaged-language entry otherwise. The controller owns one and hands it to
// every store it opens. The stored-form creators come with the store.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

class LIBPARLANCE_EXPORT CreationInfoFormeCanoniqueDicoPerso {
public:
    virtual ~CreationInfoFormeCanoniqueDicoPerso();
    // True for 6 and for a language whose module is loaded.
    virtual bool EstMasqueLanguesGere(uint32_t langue) const = 0;
    virtual std::shared_ptr<InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const = 0;
};

class LIBPARLANCE_EXPORT CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso : public CreationInfoFormeCanoniqueDicoPerso {
public:
    ~CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso() override;
    bool EstMasqueLanguesGere(uint32_t langue) const override;
    // Never null: a module that builds no entry gives the unmanaged-language one.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const override;
};

} // namespace rdico
