#pragma once

// The phonetic utility of a language: what the language module knows of its
// pronunciations (regions, converters, syllabation, the region filter and the
// kind of its house alphabet). The engine reads it through these operations and
// builds on them the alphabet switch of the article pages.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

namespace dicophono {

class ContexteTraduction;
class ConvertisseurPhonetique;
class RegionPhonetique;
class Syllabation;

class LIBPARLANCE_EXPORT UtilitairePhonetique {
public:
    UtilitairePhonetique() = default;
    UtilitairePhonetique(UtilitairePhonetique const &) = delete;
    UtilitairePhonetique &operator=(UtilitairePhonetique const &) = delete;
    virtual ~UtilitairePhonetique();

    // The regions of the language, at positions 0 to DonneNbRegions() - 1.
    virtual uint64_t DonneNbRegions() const = 0;
    virtual RegionPhonetique const &DonneRegion(uint64_t position) const = 0;
    // The region of that identifier; false when there is none.
    virtual bool DonneRegionPourNom(nbk::ChaineN const &nom, RegionPhonetique &region) const = 0;
    // The region of transcriptions of no particular region.
    virtual RegionPhonetique const &DonneRegionNeutre() const = 0;
    // The user's region (number 0: none).
    virtual RegionPhonetique const &DonneRegionUtilisateur(ContextePerso const &contexte) const = 0;
    virtual bool ListeRegionsEnOrdreDecroissant(ContextePerso const &contexte) const = 0;
    // The head word has transcriptions, none of them in the user's region.
    virtual void SignaleAucuneTranscriptionDansRegion(unsigned noCateg) const = 0;
    virtual void CreeConvertisseur(std::unique_ptr<ConvertisseurPhonetique> &convertisseur,
                                   ContextePerso const &contexte) const = 0;
    virtual Syllabation *DonneSyllabation() const = 0;
    // The context of one conversion of the transcription, which must outlive it.
    virtual void CreeContexteTraduction(std::shared_ptr<ContexteTraduction> &contexteTraduction,
                                        ContextePerso const &contexte, nbk::ChaineN const &transcription) const = 0;
    // Whether the region filter keeps a key of the phonetic index (word number,
    // inflection, region number) for the personal context.
    virtual bool AccepteClefPourRegion(ContextePerso const &contexte, uint32_t noMot, uint8_t noFlexion,
                                       uint8_t noRegion) const = 0;
    // The kind of the language's house alphabet: 1 French, 2 English, any other
    // value none.
    virtual int DonneTypeAlphabetMaison() const = 0;

    // The region of that number among the regions and the neutral one; false when
    // the utility knows none.
    bool DonneRegionPourNo(uint8_t no, RegionPhonetique &region) const;

    // The element of the article pages that switches between the house alphabet
    // and the international one, its labels in the context's interface language.
    UniChaine DonneXMLAfficherAlphabetPhonetique(ContextePerso const &contexte) const;
};

} // namespace dicophono
