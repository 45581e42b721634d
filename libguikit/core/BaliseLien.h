#pragma once

// The interface of the link editors: the mark-up of a link from its target and
// its text.

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT BaliseLien {
public:
    BaliseLien() = default;
    BaliseLien(BaliseLien const &) = default;
    BaliseLien(BaliseLien &&) = default;
    BaliseLien &operator=(BaliseLien const &) = default;
    BaliseLien &operator=(BaliseLien &&) = default;
    virtual ~BaliseLien();

    virtual UniChaine GenereLien(UniChaine const &cible, UniChaine const &texte) = 0;
};
