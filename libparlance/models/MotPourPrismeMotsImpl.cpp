#include "libparlance/models/MotPourPrismeMotsImpl.h"

#include <tuple>

#include "libparlance/constants/OptionsRechercheDico.h"

namespace {

// The fields in the order of the comparisons, the category number optional.
auto Cle(MotPourPrismeMotsImpl const &m, bool avecCateg)
{
    return std::make_tuple(m.NoMot(), static_cast<int32_t>(m.Langue()), reinterpret_cast<uintptr_t>(m.IdentDico()),
                           avecCateg ? m.Categ() : 0, static_cast<int32_t>(m.CategGrossiere()));
}

} // namespace

MotPourPrismeMotsImpl::MotPourPrismeMotsImpl(char16_t const *identDico_, eLangue langue_, int32_t noMot_,
                                             int32_t noCateg_, eCategGrossiere categ)
    : identDico(identDico_), noMot(noMot_), noCateg(noCateg_), langue(langue_), categGrossiere(categ)
{
}

MotPourPrismeMotsImpl::~MotPourPrismeMotsImpl() = default;

bool MotPourPrismeMotsImpl::operator==(MotPourPrismeMotsImpl const &autre) const
{
    return Cle(*this, true) == Cle(autre, true);
}

bool MotPourPrismeMotsImpl::operator<(MotPourPrismeMotsImpl const &autre) const
{
    return Cle(*this, true) < Cle(autre, true);
}

bool MotPourPrismeMotsImpl::operator==(MotPourPrismeMots const &autre) const
{
    auto const *a = dynamic_cast<MotPourPrismeMotsImpl const *>(&autre);
    return a != nullptr && *this == *a;
}

bool MotPourPrismeMotsImpl::operator<(MotPourPrismeMots const &autre) const
{
    auto const *a = dynamic_cast<MotPourPrismeMotsImpl const *>(&autre);
    return a != nullptr ? *this < *a : MotPourPrismeMots::ComparePourDetectionMultiple(autre);
}

bool MotPourPrismeMotsImpl::ComparePourDetectionMultiple(MotPourPrismeMots const &autre) const
{
    auto const *a = dynamic_cast<MotPourPrismeMotsImpl const *>(&autre);
    return a != nullptr ? Cle(*this, false) < Cle(*a, false) : MotPourPrismeMots::ComparePourDetectionMultiple(autre);
}

bool MotPourPrismeMotsImpl::EstMotDuMerlace() const
{
    return noMot != 0 && identDico != nullptr &&
           (identDico == rdico::kIdentDicoQuorvelFR.PreteUniCString() ||
            identDico == rdico::kIdentDicoQuorvelAN.PreteUniCString());
}

bool MotPourPrismeMotsImpl::EstMotInconnu() const
{
    return noMot >= kPremierIdentPourMotsInconnus && EstMotDuMerlace();
}

nbk::ChaineN MotPourPrismeMotsImpl::DonneIdentDico() const
{
    if (identDico == nullptr)
        return nbk::ChaineN();
    if (identDico == rdico::kIdentDicoQuorvelFR.PreteUniCString())
        return rdico::kIdentDicoQuorvelFR;
    if (identDico == rdico::kIdentDicoQuorvelAN.PreteUniCString())
        return rdico::kIdentDicoQuorvelAN;
    return nbk::ChaineN(identDico);
}
