#pragma once

// The engine's word of the words prism: a dictionary identifier (an interned
// string that the corrector controller keeps alive, compared by address), the
// word's number in that dictionary, its category number, its language and its
// coarse category. Word numbers from kPremierIdentPourMotsInconnus up name the
// words the main dictionaries do not know.

#include <cstdint>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/MotPourPrismeMots.h"

enum class eLangue : int32_t;

inline constexpr int32_t kPremierIdentPourMotsInconnus = 1000000;


class LIBPARLANCE_EXPORT MotPourPrismeMotsImpl : public MotPourPrismeMots {
public:
    MotPourPrismeMotsImpl() = default;
    MotPourPrismeMotsImpl(char16_t const *identDico, eLangue langue, int32_t noMot, int32_t noCateg,
                          eCategGrossiere categ);
    MotPourPrismeMotsImpl(MotPourPrismeMotsImpl const &) = default;
    MotPourPrismeMotsImpl &operator=(MotPourPrismeMotsImpl const &) = default;
    MotPourPrismeMotsImpl &operator=(MotPourPrismeMotsImpl &&) noexcept = default;
    ~MotPourPrismeMotsImpl() override;

    bool operator==(MotPourPrismeMots const &autre) const override;
    bool operator<(MotPourPrismeMots const &autre) const override;
    bool operator==(MotPourPrismeMotsImpl const &autre) const;
    bool operator<(MotPourPrismeMotsImpl const &autre) const;
    eCategGrossiere CategGrossiere() const override { return categGrossiere; }
    MotPourPrismeMots *Clone() const override { return new MotPourPrismeMotsImpl(*this); }
    // By word number, language, identifier address and coarse category: the
    // category number is left out.
    bool ComparePourDetectionMultiple(MotPourPrismeMots const &autre) const override;
    IdMot DonneIdMot() const override { return IdMot(DonneIdentDico(), noMot); }
    // A number other than 0 in the main French or English dictionary.
    bool EstMotDuMerlace() const override;
    // A main-dictionary word numbered from kPremierIdentPourMotsInconnus up.
    bool EstMotInconnu() const;
    uint64_t hash() const override { return static_cast<uint64_t>(static_cast<uint32_t>(noMot)); }

    // The identifier's text; empty without identifier.
    nbk::ChaineN DonneIdentDico() const;

    // The stored form (MotPourPrismeMots::Ecris): reads one record into this
    // word. Another version throws nbk::exceptions::ErreurDeserialisation; the
    // category code is always read, so that the stream stays in step; without a
    // word result for the fragment, the fields keep their values.
    static constexpr int32_t kVersionEnregistrement = 1;
    void Lis(nbk::FluxEntree &flux, InterfaceRovavo *rovavo, ControleurMotsPrisme *ctrl);
    // Categories 0 to 6 are stored as the codes 1 to 7, anything else as 0; the
    // codes 2 to 7 read back as 1 to 6, every other code as category 0.
    static int32_t EncodeCategGrossiere(eCategGrossiere categ);
    static eCategGrossiere DecodeCategGrossiere(int32_t code);
    char16_t const *IdentDico() const { return identDico; }
    int32_t NoMot() const { return noMot; }
    int32_t Categ() const { return noCateg; }
    eLangue Langue() const { return langue; }

private:
    char16_t const *identDico = nullptr;
    int32_t noMot = 0;
    int32_t noCateg = 0;
    eLangue langue{};
    eCategGrossiere categGrossiere = kCategGrossiereAucune;
};

// Whether two sets of conjugation options give the same conjugation: neither has
// "kOptionConjugaisonEstFormePronominale", or both have it with the same value.
LIBPARLANCE_EXPORT bool OptionsSontEquivalentes(nbk::TableTriee<UniChaine, unsigned> const &a,
                                                nbk::TableTriee<UniChaine, unsigned> const &b);
