#pragma once

// Prism bounds: the spans of tokens that an analyser counts in a prism (a
// detection filter), as readers see them through DetectPrisme. BornePrisme is a
// plain span; BornePrismeExtraitsPhrase adds the extracts of the sentence to show
// and options; BornePrismeMsg the error it shows; BornePrismeInfoSuppl an extra
// text.
//
// A bound lives in an arena. While the analyser builds it, its extracts are a
// live ListeExtraitsPhrase that grows in the working arena; Clone copies the
// bound into another arena and freezes the extracts there as a plain array, which
// ExtraitsPhrase reads. MemRequise of a bound is exactly what its Clone takes
// from an arena, so that a compact final arena can be sized in advance. The
// error of a BornePrismeMsg is shared, not copied.
//
// The appending functions place a new bound in an arena and append it (as a
// DetectPrisme pointer) to a list of bounds, after the admission rule: the
// prism's filter exists and is valid, the span is not empty, and a filter shown
// without overlap takes no bound that overlaps another of its display filter.
// A refused bound is not created (null result). Heap exhaustion raises the
// arena's exception.

#include <cstdint>
#include <optional>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/engine/Tas.h"

class ErrInfoImpl;
class Liste;

class LIBPARLANCE_EXPORT BornePrisme : public DetectPrisme, public ObjetSysto {
public:
    // Options of a plain bound: bits 0x01 and 0x10.
    static constexpr uint32_t kOptionsBornePrisme = 0x11;

    BornePrisme(int32_t debut, int32_t fin, IdPrisme prisme, uint32_t nbMots);
    // The four fields.
    BornePrisme(BornePrisme const &autre) = default;
    BornePrisme &operator=(BornePrisme const &autre) = default;
    ~BornePrisme() override;

    int32_t DonneDebut() const override { return debut; }
    ErrInfo const *DonneErrInfo() const override;
    int32_t DonneFin() const override { return fin; }
    // The filter of the prism; null for an unknown one.
    Filtre const *DonneFiltre() const override;
    IdPrisme DonneIdPrisme() const override { return prisme; }
    nbk::ChaineN DonneInfoSuppl() const override;
    uint32_t DonneNbMots() const override { return nbMots; }
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override;
    eOptionsDetectPrisme Options() const override { return static_cast<eOptionsDetectPrisme>(kOptionsBornePrisme); }

    // A copy placed in the arena (frozen extracts for the kinds that have some).
    virtual BornePrisme *Clone(Tas *tas) const;
    // What Clone takes from an arena.
    virtual uint64_t MemRequise() const;
    virtual ErrInfoImpl *DonneMsg() const { return nullptr; }
    // Does nothing for a bound without error.
    virtual void PrendsMsg(ErrInfoImpl *) {}
    virtual void PrendsPos(int32_t debut_, int32_t fin_)
    {
        debut = debut_;
        fin = fin_;
    }

protected:
    int32_t debut;
    int32_t fin;
    IdPrisme prisme;
    uint32_t nbMots;
};

class LIBPARLANCE_EXPORT BornePrismeExtraitsPhrase : public BornePrisme {
public:
    // No words; a new empty live list of extracts in the arena.
    BornePrismeExtraitsPhrase(int32_t debut, int32_t fin, IdPrisme prisme, eOptionsDetectPrisme options, Tas *tas);
    // The fields and options; the other's extracts frozen into tas.
    BornePrismeExtraitsPhrase(BornePrismeExtraitsPhrase const &autre, Tas *tas);
    BornePrismeExtraitsPhrase &operator=(BornePrismeExtraitsPhrase const &autre) = default;
    ~BornePrismeExtraitsPhrase() override;

    // The frozen extracts in order; an empty vector for a live bound.
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override;
    eOptionsDetectPrisme Options() const override { return options; }
    BornePrisme *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;

    // Adds an extract that is not empty and lies within the bound's tokens; else
    // nothing.
    void AjouteExtrait(ExtraitPhrase const &extrait);
    // Takes the whole list when every extract of it is not empty and lies within
    // the bound; else nothing changes. The list must live in the bound's arena.
    void PrendsExtraits(ListeExtraitsPhrase *liste);
    // The arena space of the frozen copy of the extracts.
    uint64_t MemExtraits() const;
    // The live list (null once frozen) and the number of frozen extracts.
    ListeExtraitsPhrase const *DonneExtraitsVivants() const { return extraitsVivants; }
    uint32_t DonneNbExtraitsFiges() const { return nbFiges; }

private:
    bool EstDansLaBorne(ExtraitPhrase const &extrait) const;
    uint64_t NbExtraits() const;

    ListeExtraitsPhrase *extraitsVivants = nullptr;
    ExtraitPhrase *extraitsFiges = nullptr;
    // 32 bits: a bound may show more than 65,535 extracts.
    uint32_t nbFiges = 0;
    eOptionsDetectPrisme options;
};

class LIBPARLANCE_EXPORT BornePrismeMsg : public BornePrismeExtraitsPhrase {
public:
    BornePrismeMsg(int32_t debut, int32_t fin, IdPrisme prisme, eOptionsDetectPrisme options, Tas *tas)
        : BornePrismeExtraitsPhrase(debut, fin, prisme, options, tas)
    {
    }
    // Shares the error.
    BornePrismeMsg(BornePrismeMsg const &autre, Tas *tas) : BornePrismeExtraitsPhrase(autre, tas), msg(autre.msg) {}
    BornePrismeMsg &operator=(BornePrismeMsg const &autre) = default;
    ~BornePrismeMsg() override;

    BornePrisme *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    ErrInfoImpl *DonneMsg() const override { return msg; }
    void PrendsMsg(ErrInfoImpl *erreur) override { msg = erreur; }

private:
    ErrInfoImpl *msg = nullptr;
};

class LIBPARLANCE_EXPORT BornePrismeInfoSuppl : public BornePrismeMsg {
public:
    // The extra text is placed in the arena unless empty.
    BornePrismeInfoSuppl(int32_t debut, int32_t fin, IdPrisme prisme, eOptionsDetectPrisme options, Tas *tas,
                         nbk::ChaineN const &infoSuppl);
    // A copy of the extra text in tas.
    BornePrismeInfoSuppl(BornePrismeInfoSuppl const &autre, Tas *tas);
    BornePrismeInfoSuppl &operator=(BornePrismeInfoSuppl const &autre) = default;
    ~BornePrismeInfoSuppl() override;

    nbk::ChaineN DonneInfoSuppl() const override;
    BornePrisme *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;

private:
    char *infoSuppl = nullptr;
};

// Whether a bound [debut, fin) of the prism may join the list of bounds.
LIBPARLANCE_EXPORT bool PeutAjouterBornePrisme(Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme);
// Appends a BornePrisme, and a second one (0 words, not submitted to admission)
// for the filter linked to the prism's filter, when it has one.
LIBPARLANCE_EXPORT void AjouteBornePrisme(Tas *tas, Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme,
                                          uint32_t nbMots);
LIBPARLANCE_EXPORT BornePrismeExtraitsPhrase *AjouteBornePrismeExtraitsPhrase(Tas *tas, Liste *liste, int32_t debut,
                                                                              int32_t fin, IdPrisme prisme,
                                                                              eOptionsDetectPrisme options);
LIBPARLANCE_EXPORT BornePrismeMsg *AjouteBornePrismeMsg(Tas *tas, Liste *liste, int32_t debut, int32_t fin,
                                                        IdPrisme prisme, ErrInfoImpl *erreur,
                                                        eOptionsDetectPrisme options);
LIBPARLANCE_EXPORT BornePrismeInfoSuppl *AjouteBornePrismeInfoSuppl(Tas *tas, Liste *liste, int32_t debut,
                                                                    int32_t fin, IdPrisme prisme, ErrInfoImpl *erreur,
                                                                    nbk::ChaineN const &infoSuppl,
                                                                    eOptionsDetectPrisme options);
