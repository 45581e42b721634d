/*
 * Hands out the installed message target, or the product's form while none is installed; the
 * pointer is borrowed and never deleted here.
 */
#include "Quorvel/application-core/CibleMessagesApplication.h"

namespace {
CibleMessagesApplication *gCibleMessagesInstallee = nullptr;
} // namespace

CibleMessagesApplication &CibleMessagesApplicationCourante()
{
    return gCibleMessagesInstallee != nullptr ? *gCibleMessagesInstallee : CibleMessagesApplicationProduit();
}

void MetsCibleMessagesApplication(CibleMessagesApplication *cible) { gCibleMessagesInstallee = cible; }
