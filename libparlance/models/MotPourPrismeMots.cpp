#include "libparlance/models/MotPourPrismeMots.h"

#include "libparlance/lexical/InfoMot.h"

MotPourPrismeMots::~MotPourPrismeMots() = default;

sMotPourPrismeMots::sMotPourPrismeMots(bool sansGraphie, InfoMot const *info)
    : mot(info != nullptr ? info->CreeMotPourPrismeMots(sansGraphie) : nullptr)
{
}

sMotPourPrismeMots::sMotPourPrismeMots(MotPourPrismeMots const *mot) : mot(mot != nullptr ? mot->Clone() : nullptr) {}

bool sMotPourPrismeMots::operator==(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot == *autre.mot;
    return mot == autre.mot;
}

bool sMotPourPrismeMots::operator<(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot < *autre.mot;
    return mot == nullptr && autre.mot != nullptr;
}

uint64_t sMotPourPrismeMots::hash() const
{
    return mot != nullptr ? mot->hash() : 0;
}

eCategGrossiere sMotPourPrismeMots::CategGrossiere() const
{
    return mot != nullptr ? mot->CategGrossiere() : kCategGrossiereAucune;
}
