#pragma once

// The phonetic value and base classes the engine defines for the language
// modules: the regional variety of a pronunciation (RegionPhonetique), the state
// of one conversion of a phonetic text (ContexteTraduction) and the base of the
// modules' phonetic converters (ConvertisseurPhonetique). The generator base is
// rdicophon::GenerateurPhonetique (libparlance/phonetics/Syllabation.h); the
// display options and the alphabet switch are in libparlance/phonetics/
// (ConversionPhonetique.h, UtilitairePhonetique.h).

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class PrefsLingPub;

namespace dicophono {

class InfoPhoneme;

// A regional variety of pronunciation: its bit in the region masks, its
// identifier and its display texts.
class LIBPARLANCE_EXPORT RegionPhonetique {
public:
    // Bit 0, null identifier, empty texts.
    RegionPhonetique() = default;
    RegionPhonetique(uint8_t bit, nbk::ChaineN identificateur, nbk::ChaineN chaineLongue,
                     nbk::ChaineN chainePourNote, nbk::ChaineN chaineAutresRegions);

    int PreteBitDeRegion() const { return bit; }
    nbk::ChaineN const &PreteIdentificateur() const { return identificateur; }
    nbk::ChaineN const &PreteChaineLongue() const { return chaineLongue; }
    nbk::ChaineN const &PreteChainePourNote() const { return chainePourNote; }
    nbk::ChaineN const &PreteChaineAutresRegions() const { return chaineAutresRegions; }

    // Equality is that of the region bits alone, while the order also reads the
    // identifier: two regions of one bit are equal and still ordered.
    bool operator==(RegionPhonetique const &autre) const { return bit == autre.bit; }
    bool operator!=(RegionPhonetique const &autre) const { return !(*this == autre); }
    // The smaller bit first, then the identifier.
    bool operator<(RegionPhonetique const &autre) const;
    // Not operator< (the negation of the same order).
    bool operator>=(RegionPhonetique const &autre) const;
    // Hashes agree with equality: the region bit alone, widened.
    struct hash {
        uint64_t operator()(RegionPhonetique const &region) const { return region.bit; }
    };

private:
    uint8_t bit = 0;
    nbk::ChaineN identificateur = nbk::kChaineNNulle;
    nbk::ChaineN chaineLongue;
    nbk::ChaineN chainePourNote;
    nbk::ChaineN chaineAutresRegions;
};

// One conversion in progress: the text being converted, the current position in
// it, and the objects that the converter keeps there for its caller (shared). The
// text is the caller's, who keeps it alive as long as the context.
class LIBPARLANCE_EXPORT ContexteTraduction {
public:
    using ListeObjets = nbk::ListeC<std::shared_ptr<InfoPhoneme>>;

    explicit ContexteTraduction(nbk::ChaineN const &texte) : texte(texte) {}
    // The region is not kept.
    ContexteTraduction(nbk::ChaineN const &texte, RegionPhonetique const &region);
    // Refers to the same text, copies the position and the list (sharing its
    // objects).
    ContexteTraduction(ContexteTraduction const &) = default;
    ContexteTraduction &operator=(ContexteTraduction const &) = delete;
    virtual ~ContexteTraduction();

    nbk::ChaineN const &PreteTexte() const { return texte; }
    uint64_t DonnePosition() const { return position; }
    void MetsPosition(uint64_t nouvelle) { position = nouvelle; }
    ListeObjets &PreteObjets() { return objets; }
    ListeObjets const &PreteObjets() const { return objets; }

    // The character before the position; 0 at position 0 or past the text.
    char16_t DonneCaracterePrecendant() const;
    // The character after the position; 0 past the text.
    char16_t DonneCaractereSuivant() const { return DonneNiemeCaractereSuivant(1); }
    // The character n places after the position (n = 0: the current one); 0 past
    // the text.
    char16_t DonneNiemeCaractereSuivant(uint64_t n) const;

private:
    nbk::ChaineN const &texte;
    uint64_t position = 0;
    ListeObjets objets;
};

// The base of the language modules' converters between phonetic notations. It
// refers to the personal context, which it does not own and must not outlive.
class LIBPARLANCE_EXPORT ConvertisseurPhonetique {
public:
    explicit ConvertisseurPhonetique(ContextePerso const &contexte) : contexte(&contexte) {}
    ConvertisseurPhonetique(ConvertisseurPhonetique const &) = default;
    ConvertisseurPhonetique &operator=(ConvertisseurPhonetique const &) = default;
    virtual ~ConvertisseurPhonetique();

    ContextePerso const &DonneContextePerso() const { return *contexte; }
    PrefsLingPub const &DonnePrefs() const;

    // The description of one phonetic symbol; false when the converter does not
    // know it (description is then left as it was).
    virtual bool DonneInfoSymbole(char16_t symbole, std::shared_ptr<InfoPhoneme> &description) = 0;
    // One character in context to the international phonetic alphabet, or to the
    // house alphabet.
    virtual nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<ContexteTraduction> contexteTraduction) = 0;
    virtual nbk::ChaineN ConvertitCaractereMaison(char16_t c,
                                                  std::shared_ptr<ContexteTraduction> contexteTraduction) = 0;
    // A whole transcription to either alphabet.
    virtual nbk::ChaineN ConvertitAPI(nbk::ChaineN const &transcription) = 0;
    virtual nbk::ChaineN ConvertitMaison(nbk::ChaineN const &transcription) = 0;

    // The alphabet of the preferences: the international one when the phonetic
    // alphabet preference is 2, else the house one.
    nbk::ChaineN ConvertitPhonetiquePref(char16_t c, std::shared_ptr<ContexteTraduction> contexteTraduction);
    nbk::ChaineN ConvertitPhonetiquePref(nbk::ChaineN const &transcription);

private:
    ContextePerso const *contexte;
};

} // namespace dicophono
