#pragma once

// Small helpers shared by the lexical interface's article factories.

#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libcorekit/settings/DLocale.h"

namespace fabriques {

// The parent word number of an engine word result; 0 for other results.
inline int32_t NumeroMotParent(InterfaceRovavo_MotResultat const &mot)
{
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    return impl ? impl->NumeroMotParent() : 0;
}

// The language-mask bit of a language.
inline unsigned MasqueLangue(eLangue langue)
{
    return 1u << static_cast<unsigned>(langue);
}

} // namespace fabriques
