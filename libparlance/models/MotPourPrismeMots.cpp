/*
 * Implements what is common to all prism words, and the nullable key that wraps them. A word is
 * written as version, fragment and category code, and Deserialise has a MotPourPrismeMotsImpl read
 * those three fields back in the same order. The key's operators forward to the word's virtual
 * ones once both sides are known to be non-null, and settle the null cases themselves.
 */
#include "libparlance/models/MotPourPrismeMots.h"

#include "libparlance/types/InfoMot.h"

#include <functional>
#include <memory>
#include <string>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/models/ControleurMotsPrisme.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"

MotPourPrismeMots::~MotPourPrismeMots() = default;

ControleurMotsPrisme::~ControleurMotsPrisme() = default;

InterfaceRovavo_MotResultat *ControleurMotsPrisme::DonneMotResultatPourMotPrisme(MotPourPrismeMots const *)
{
    // With this default, Ecris stores an empty fragment, and the record reads back as an invalid
    // word.
    return nullptr;
}

bool MotPourPrismeMots::ComparePourDetectionMultiple(MotPourPrismeMots const &autre) const
{
    IdMot const a = DonneIdMot();
    IdMot const b = autre.DonneIdMot();
    if (a.no != b.no)
        return a.no < b.no;
    // The text is compared only when the numbers tie, so most comparisons stay on integers.
    int64_t const c = a.mot.Compare(b.mot);
    if (c != 0)
        return c < 0;
    return CategGrossiere() < autre.CategGrossiere();
}

uint64_t MotPourPrismeMots::Ecris(nbk::FluxSortie &flux, ControleurMotsPrisme *ctrl) const
{
    uint64_t const debut = nbk::Serialiseur<int>::Ecris(flux, MotPourPrismeMotsImpl::kVersionEnregistrement);
    UniChaine fragment;
    if (ctrl != nullptr) {
        // The result belongs to this function and is freed once its fragment has been taken.
        std::unique_ptr<InterfaceRovavo_MotResultat> resultat(ctrl->DonneMotResultatPourMotPrisme(this));
        if (resultat)
            fragment = resultat->DonneFragmentEncoday(false);
    }
    // Written even when empty: Lis expects the three fields in every record.
    nbk::Serialiseur<UniChaine>::Ecris(flux, fragment);
    nbk::Serialiseur<int>::Ecris(flux, MotPourPrismeMotsImpl::EncodeCategGrossiere(CategGrossiere()));
    return debut;
}

MotPourPrismeMots *MotPourPrismeMots::Deserialise(nbk::FluxEntree &flux, InterfaceRovavo *rovavo,
                                                  ControleurMotsPrisme *ctrl)
{
    // Held by a unique_ptr until the read succeeds, so an exception from Lis does not leak the
    // word.
    auto mot = std::make_unique<MotPourPrismeMotsImpl>();
    mot->Lis(flux, rovavo, ctrl);
    return mot.release();
}

// Adopts the word the information creates, while the constructor below clones and leaves the
// caller its own.
sMotPourPrismeMots::sMotPourPrismeMots(bool sansGraphie, InfoMot const *info)
    : mot(info != nullptr ? info->CreeMotPourPrismeMots(sansGraphie) : nullptr)
{
}

sMotPourPrismeMots::sMotPourPrismeMots(MotPourPrismeMots const *mot) : mot(mot != nullptr ? mot->Clone() : nullptr) {}

bool sMotPourPrismeMots::operator==(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot == *autre.mot;
    // At least one side is null here, so the pointers are equal only when both are.
    return mot == autre.mot;
}

bool sMotPourPrismeMots::operator<(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot < *autre.mot;
    // Null sorts first, and two nulls are not less than each other, which ordered containers
    // require.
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
