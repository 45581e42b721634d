#include "libparlance/types/IdMot.h"

#include "libcorekit/settings/DLocale.h"

uint32_t IdArticle::Encode() const
{
    return (static_cast<uint32_t>(langue) << 30) | static_cast<uint32_t>(noArticle);
}

IdArticle IdArticle::Decode(uint32_t code)
{
    return IdArticle(static_cast<eLangue>(code >> 30), static_cast<int32_t>(code & 0x3FFFFFFFu));
}
