#pragma once

// The two exports of a language plug-in, the same for every language: included
// by exactly one source of each plug-in, after MODULE_LANGUE is defined (1
// French, 2 English). The module object lives as long as the process and finds
// its language folder from the plug-in's own path.

#include <cstdint>

#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "modules/common/module/ModuleLangue.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

MODULE_EXPORT uint32_t VersionLibparlance()
{
    return libparlance::kVersionBrute;
}

MODULE_EXPORT LibparlanceAbs *PreteLibparlance()
{
    static modules::ModuleLangue module(static_cast<eLangue>(MODULE_LANGUE),
                                        modules::DossierLangueDuModule(reinterpret_cast<void const *>(&PreteLibparlance)));
    return &module;
}
