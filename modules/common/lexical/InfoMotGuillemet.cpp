#include "modules/common/lexical/InfoMotGuillemet.h"

#include "libparlance/types/IdMot.h"

namespace modules {

void InfoMotGuillemet::DonneIdentDicoEtNoMot(IdMot &id, bool) const
{
    // No dictionary holds a quotation mark.
    id = IdMot();
}

bool InfoMotGuillemet::EstEgal(InfoMotImpl const &autre) const
{
    auto const *a = dynamic_cast<InfoMotGuillemet const *>(&autre);
    return a != nullptr && a->EstGuillemet() == EstGuillemet() && a->langue == langue && a->enDialogue == enDialogue;
}

InfoMotImpl *InfoMotGuillemet::Clone(Tas *tas) const
{
    return new (tas) InfoMotGuillemet(*this);
}

uint64_t InfoMotGuillemet::MemRequise() const
{
    // Arena allocations are rounded up to 8 bytes.
    return (sizeof(InfoMotGuillemet) + 7) & ~uint64_t(7);
}

bool InfoMotSigneDialogue::EstEgal(InfoMotImpl const &autre) const
{
    return dynamic_cast<InfoMotSigneDialogue const *>(&autre) != nullptr && InfoMotGuillemet::EstEgal(autre);
}

InfoMotImpl *InfoMotSigneDialogue::Clone(Tas *tas) const
{
    return new (tas) InfoMotSigneDialogue(*this);
}

uint64_t InfoMotSigneDialogue::MemRequise() const
{
    return (sizeof(InfoMotSigneDialogue) + 7) & ~uint64_t(7);
}

} // namespace modules
