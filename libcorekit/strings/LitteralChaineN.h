// The literal operator of engine strings: u"..."_ChN is an nbk::ChaineN that
// borrows the literal's own storage, so nothing is copied or allocated, and word
// lists built from such literals cost one copy of each word at most.
#pragma once

#include <cstddef>

#include "libcorekit/strings/ChaineN.h"

inline nbk::ChaineN operator""_ChN(char16_t const *texte, std::size_t longueur)
{
    return nbk::ChaineN(texte, longueur, TagStatique());
}
