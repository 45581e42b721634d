#pragma once

// The phonetic services of a real language module (LibparlanceAbs::
// DonneServicesPhonetiques): its regions of pronunciation, the converter
// between the data's notation and the two display alphabets, the language's
// syllabation and the region filter of the phonetic index. The machinery is
// shared; what differs between the languages (the alphabets, the regions)
// comes from the language folder through the table of factories.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

namespace modules {

class ModuleLangue;

// The language folder's part of the phonetics.
struct LanguePhonetique {
    // 1: the French house alphabet; 2: the English respelling.
    int typeAlphabetMaison = 0;
    // The names are the module catalogue's messages (French source texts).
    struct Region {
        uint8_t bit = 0;
        // Also the folder of the region's audio files.
        char16_t const *identificateur = u"";
        ChaineLocalisable nomLong;
        ChaineLocalisable pourNote;
    };
    // Regions numbered from 1; the neutral region is 0.
    std::vector<Region> regions;
    Region neutre;
    ChaineLocalisable autresRegions;
    // The data's notation to each display alphabet, for a whole transcription
    // and for one symbol.
    std::function<std::u16string(std::u16string_view)> versApi;
    std::function<std::u16string(std::u16string_view)> versMaison;
    // The pronunciation guesser: its data file in the language folder, whether
    // a guess (in the model's notation) is a possible pronunciation of the
    // language, and the model's notation to the data's.
    char16_t const *fichierGeneration = u"";
    std::function<bool(std::u16string_view)> accepteGeneration;
    std::function<std::u16string(std::u16string_view)> depuisGeneration;
    // The sound classes of the rhymes (lexical/RimesLexique.h), over the keys
    // of the phonetic file (no marks): one character per sound, a mark of
    // length or a combining sign belonging to the sound before it.
    struct ClassesRimes {
        std::u16string voyelles;
        std::u16string consonnes;
        // Characters that belong to the sound before them (ː, combining signs).
        std::u16string signes;
        // Consecutive vowels are one nucleus (English diphthongs) rather than
        // one syllable each (French).
        bool diphtongues = false;
        // Pairs of nuclei that rhyme imperfectly (é and è).
        std::vector<std::pair<std::u16string, std::u16string>> imparfaites;
        // Families of nuclei that sound alike, and of consonants (voiced and
        // voiceless, nasals, liquids).
        std::vector<std::vector<std::u16string>> voyellesSimilaires;
        std::vector<std::u16string> consonnesSimilaires;
    } rimes;
    // The phonemes of the data's notation and its marks, described for the
    // legends and the rhyme filters. A phoneme the data writes with several
    // characters (a diphthong, an affricate) is read as one by the
    // one-character conversions.
    struct Phoneme {
        std::u16string_view donnee;
        int32_t type = dicophono::InfoPhoneme::kAutreMarque;
        // A word of the lexicon that holds the sound; empty for a mark or a
        // sound the lexicon's transcriptions never hold on its own.
        char16_t const *exemple = u"";
        // The bit of the region where it is mostly heard; 0: everywhere.
        uint8_t region = 0;
        // The house symbol of a mark, which the conversion of a lone mark does
        // not give (English stress marks only change their syllable).
        char16_t const *maison = nullptr;
    };
    std::vector<Phoneme> phonemes;
    // Characters that belong to the phoneme before them (a combining sign): a
    // one-character conversion reads them with it.
    std::u16string_view signesJoints;
};

// The descriptions of a language's phonemes, built once by its phonetic
// services (the region pointers are theirs).
class DescriptionsPhonemes {
public:
    DescriptionsPhonemes(LanguePhonetique const &langue, std::vector<dicophono::RegionPhonetique> const &regions);

    // The description of that code; null when none.
    dicophono::InfoPhoneme const *PourCode(char16_t code) const;
    // The longest phoneme written at that position of the text, with the
    // number of characters it takes (its signs included); null when none.
    dicophono::InfoPhoneme const *Lis(std::u16string_view texte, size_t position, size_t &longueur) const;
    std::vector<dicophono::InfoPhoneme> const &Toutes() const { return descriptions; }
    // A phoneme of several characters gets a code of the private use area.
    static constexpr char16_t kPremierCodeCompose = u'\uE000';

private:
    LanguePhonetique const &langue;
    std::vector<dicophono::InfoPhoneme> descriptions;
};

class ConvertisseurPhonetiqueModule : public dicophono::ConvertisseurPhonetique {
public:
    ConvertisseurPhonetiqueModule(ContextePerso const &contexte, LanguePhonetique const &langue,
                                  DescriptionsPhonemes const *descriptions = nullptr);

    // A copy of the description of a phoneme or mark of the notation.
    bool DonneInfoSymbole(char16_t symbole, std::shared_ptr<dicophono::InfoPhoneme> &description) override;
    // In a context, the character at its position is read with the rest of
    // its phoneme: the position is left on the phoneme's last character (the
    // caller steps past it) and the context's list holds the phoneme's
    // description alone (nothing for a character of no phoneme).
    nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<dicophono::ContexteTraduction> contexte) override;
    nbk::ChaineN ConvertitCaractereMaison(char16_t c,
                                          std::shared_ptr<dicophono::ContexteTraduction> contexte) override;
    nbk::ChaineN ConvertitAPI(nbk::ChaineN const &transcription) override;
    nbk::ChaineN ConvertitMaison(nbk::ChaineN const &transcription) override;

private:
    nbk::ChaineN ConvertitEnContexte(char16_t c, dicophono::ContexteTraduction &contexte, bool api);

    LanguePhonetique const &langue;
    DescriptionsPhonemes const *descriptions;
};

class UtilitairePhonetiqueModule : public dicophono::UtilitairePhonetique {
public:
    UtilitairePhonetiqueModule(ModuleLangue &module, LanguePhonetique const &langue);

    uint64_t DonneNbRegions() const override { return regions.size(); }
    // Position beyond the regions: the neutral region. Its names are the
    // catalogue's source texts; DonneRegionLocalisee gives them in the
    // interface language.
    dicophono::RegionPhonetique const &DonneRegion(uint64_t position) const override;
    bool DonneRegionPourNom(nbk::ChaineN const &nom, dicophono::RegionPhonetique &region) const override;
    dicophono::RegionPhonetique const &DonneRegionNeutre() const override { return neutre; }
    // English: the region of the context's English spellings (United Kingdom
    // for British spellings, else the United States); French: France.
    dicophono::RegionPhonetique const &DonneRegionUtilisateur(ContextePerso const &contexte) const override;
    bool ListeRegionsEnOrdreDecroissant(ContextePerso const &) const override { return false; }
    void SignaleAucuneTranscriptionDansRegion(unsigned) const override {}
    void CreeConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> &convertisseur,
                           ContextePerso const &contexte) const override;
    // The engine's shared syllabation of the language.
    dicophono::Syllabation *DonneSyllabation() const override;
    void CreeContexteTraduction(std::shared_ptr<dicophono::ContexteTraduction> &contexteTraduction,
                                ContextePerso const &contexte, nbk::ChaineN const &transcription) const override;
    // Keys of every region, and those of the user's.
    bool AccepteClefPourRegion(ContextePerso const &contexte, uint32_t noMot, uint8_t noFlexion,
                               uint8_t noRegion) const override;
    int DonneTypeAlphabetMaison() const override { return langue.typeAlphabetMaison; }
    // The region at that position (beyond the regions, the neutral one) with
    // its names in the context's interface language.
    dicophono::RegionPhonetique DonneRegionLocalisee(ContextePerso const &contexte, uint64_t position) const;
    DescriptionsPhonemes const &DonneDescriptions() const { return *descriptions; }

private:
    ModuleLangue &module;
    LanguePhonetique const &langue;
    std::vector<dicophono::RegionPhonetique> regions;
    dicophono::RegionPhonetique neutre;
    std::unique_ptr<DescriptionsPhonemes> descriptions;
};

} // namespace modules
