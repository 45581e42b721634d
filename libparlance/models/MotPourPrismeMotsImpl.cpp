/*
 * Implements the engine's word: its comparisons, its dictionary tests and the reading of its
 * stored form. Comparisons between two engine words go through one tuple built by Cle, so equality
 * and order agree; a word of another class falls back on the base order. The dictionary identifier
 * is compared by address throughout, so it has to be the interned pointer, which Lis obtains from
 * the controller.
 */
#include "libparlance/models/MotPourPrismeMotsImpl.h"

#include <tuple>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/models/ControleurMotsPrisme.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// The fields in the order of the comparisons, the category number optional.
auto Cle(MotPourPrismeMotsImpl const &m, bool avecCateg)
{
    // The identifier takes part as an integer address, so the order among dictionaries can change
    // from one run to the next and must not be stored. Without avecCateg both sides carry 0: two
    // words differing only by categories 3 and 4 are unequal, yet neither comes first for
    // detection.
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
    // The cast pointer selects the overload on the concrete type, so this does not call itself
    // again.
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
    // Equal text at another address does not count as a main dictionary.
    return noMot != 0 && identDico != nullptr &&
           (identDico == rdico::kIdentDicoQuorvelFR.PreteUniCString() ||
            identDico == rdico::kIdentDicoQuorvelAN.PreteUniCString());
}

bool MotPourPrismeMotsImpl::EstMotInconnu() const
{
    // With the threshold at 1000000, number 999999 is a known word and 1000000 an unknown one.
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

int32_t MotPourPrismeMotsImpl::EncodeCategGrossiere(eCategGrossiere categ)
{
    int32_t const c = static_cast<int32_t>(categ);
    // The shift by one keeps code 0 for values outside the enumeration. A verb, 4, is stored as 5
    // and decoded as 4; category 0 is stored as 1 and falls to the default on decoding.
    return c >= 0 && c <= 6 ? c + 1 : 0;
}

eCategGrossiere MotPourPrismeMotsImpl::DecodeCategGrossiere(int32_t code)
{
    return code >= 2 && code <= 7 ? static_cast<eCategGrossiere>(code - 1) : kCategGrossiereAucune;
}

void MotPourPrismeMotsImpl::Lis(nbk::FluxEntree &flux, InterfaceRovavo *rovavo, ControleurMotsPrisme *ctrl)
{
    int version = 0;
    nbk::Serialiseur<int>::Lis(flux, &version);
    // Checked before the rest is read, since another version may lay out its fields differently.
    if (version != kVersionEnregistrement)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"MotPourPrismeMots : version inconnue"));
    UniChaine fragment;
    nbk::Serialiseur<UniChaine>::Lis(flux, &fragment);
    std::unique_ptr<InterfaceRovavo_MotResultat> resultat;
    if (!fragment.EstVide() && rovavo != nullptr)
        resultat.reset(rovavo->MotResultatAvecFragmentEncoday(fragment, nullptr, true, false));
    int code = 0;
    nbk::Serialiseur<int>::Lis(flux, &code);
    // A word fresh from Deserialise then keeps number 0, which EstInvalide reports.
    if (!resultat)
        return;
    // The result is destroyed when this method ends, so its identifier pointer is exchanged for
    // one that lasts. Without a controller the identifier stays null, and EstMotDuMerlace answers
    // false even with a valid number.
    identDico = ctrl != nullptr ? ctrl->DonneIdentDicoPersistant(resultat->IdentDico()) : nullptr;
    langue = resultat->DonneLangue();
    noMot = resultat->NoMot();
    noCateg = resultat->NoCateg();
    categGrossiere = DecodeCategGrossiere(code);
}

namespace {

UniChaine const kCleFormePronominaleOptions(u"kOptionConjugaisonEstFormePronominale");

} // namespace

bool OptionsSontEquivalentes(nbk::TableTriee<UniChaine, unsigned> const &a,
                             nbk::TableTriee<UniChaine, unsigned> const &b)
{
    // Only this option counts: tables that differ in any other entry are still equivalent.
    unsigned const *va = a.DonneValeur(kCleFormePronominaleOptions);
    unsigned const *vb = b.DonneValeur(kCleFormePronominaleOptions);
    if ((va == nullptr) != (vb == nullptr))
        return false;
    // Both are present or both absent here, so testing one pointer is enough before reading the
    // two values.
    return va == nullptr || *va == *vb;
}
