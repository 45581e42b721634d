#pragma once

// The constants of the language identifier: the names of its two model files,
// the process-wide objects that hold their contents, the six built-in word sets,
// the priors of the languages, and the words and markers it compares with the
// tokens of a text.
//
// Loading runs once per process under a run-once guard (IdentificateurLangue::
// Initialise, in IdentificateurLangue.h, which the identifier and the engine's
// pre-loading both call): the model reader (identlangue::LisModeles, or the one
// a test installs) reads each model file found in the common
// language-identification folder; the six built-in sets are filled whatever
// the files hold, so that a damaged file never empties them. A missing file is
// skipped; a damaged one is logged and leaves the objects as far as they were
// filled. Callers that arrive during the loading wait for it; afterwards every
// object is only read, by any number of threads.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/EnsembleHache.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

namespace identlangue {

using EnsembleMots = nbk::EnsembleHache<nbk::ChaineN>;

// Names of the two model files in the common language-identification folder.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kNomModeleNgrammes;    // "Merlace.01.CM.psi"
LIBPARLANCE_EXPORT extern nbk::ChaineN const kNomModeleMotsFrequents; // "Merlace.02.CM.psi"

// One entry of the word table: its text stays in the mapped file.
struct EntreeNgramme {
    char16_t const *texte = nullptr;
    uint32_t longueur = 0;
    uint16_t langue = 0; // model language, 0 to 19 (English 2, French 8)
    float logProbabilite = 0.0f;
};

// Which of the six built-in sets hold a word, as one look-up: every token of a
// text is asked about five of them, and their words are few. An open-addressed
// table of a power-of-two size (a mask, no division, per probe), filled from
// the same word lists as the sets and read only afterwards.
class LIBPARLANCE_EXPORT IndexIndices {
public:
    enum : uint8_t {
        kIndiceAnglais = 1,
        kMoisAnglais = 2,
        kIndiceFrancais = 4,
        kMoisFrancais = 8,
        kMotOutilFrancais = 16,
        kMotCourtAmbigu = 32,
    };
    IndexIndices();
    // Adds the sets of bits to the word's.
    void Ajoute(std::u16string_view mot, uint8_t ensembles);
    // The length of the longest word held: a longer one is in no set.
    std::size_t LongueurMax() const { return longueurMax; }
    // False when no word held has that first unit and that length: the word
    // is then in no set, and needs no look-up. True may be wrong.
    bool PeutTenir(char16_t premiere, std::size_t longueur) const
    {
        return longueur < kLongueursFiltre ? (premieres[longueur] >> (premiere & 63)) & 1 : longueur <= longueurMax;
    }
    // For an ASCII first unit c: false when no word held of that length has
    // c or c | 0x20 (its small letter, for a letter) as its first unit, by
    // the same filter as PeutTenir with both units' bits read at once (the
    // two differ in bit 5 at most). True may be wrong.
    bool PeutTenirAsciiUneCasse(char16_t c, std::size_t longueur) const
    {
        if (longueur >= kLongueursFiltre)
            return longueur <= longueurMax;
        uint64_t const p = premieres[longueur];
        return ((p | (p >> 32)) >> (c & 31)) & 1;
    }
    // For a token of that length whose first unit c0 and second unit c1 (c0
    // again, for a token of one unit) are ASCII: false when the token, as it
    // stands or in small letters (which agree with it in the five low bits
    // of each ASCII unit), can be neither a word held nor a single cue word
    // (kIndiceI, kIndiceJ, kIndiceL, kIndiceOr, kIndiceEt): no word of them of
    // that length has first and second units that agree with c0 and c1 in
    // their five low bits. True may be wrong.
    bool PeutEtreJetonGarde(char16_t c0, char16_t c1, std::size_t longueur) const
    {
        if (longueur >= kLongueursFiltre)
            return longueur <= longueurMax;
        return (paires[longueur][c0 & 31] >> (c1 & 31)) & 1;
    }
    // The sets that hold the word exactly (0 for none).
    uint8_t Ensembles(std::u16string_view mot) const
    {
        if (cases.empty())
            return 0;
        uint32_t const h = Hache(mot);
        for (std::size_t i = h & masque;; i = (i + 1) & masque) {
            Case const &c = cases[i];
            if (c.ensembles == 0)
                return 0;
            if (c.hache == h && std::u16string_view(c.mot) == mot)
                return c.ensembles;
        }
    }

private:
    struct Case {
        uint32_t hache = 0;
        uint8_t ensembles = 0; // 0: a free slot
        std::u16string mot;
    };
    static uint32_t Hache(std::u16string_view mot)
    {
        uint32_t h = 2166136261u ^ static_cast<uint32_t>(mot.size());
        for (char16_t c : mot)
            h = (h ^ c) * 16777619u;
        return h ^ (h >> 15);
    }
    std::vector<Case> cases;
    std::size_t masque = 0;
    std::size_t nombre = 0;
    std::size_t longueurMax = 0;
    // For each length below kLongueursFiltre, the first units of the words
    // held of that length, each as its six low bits.
    static constexpr std::size_t kLongueursFiltre = 16;
    uint64_t premieres[kLongueursFiltre] = {};
    // For each length below kLongueursFiltre, by the five low bits of the
    // first unit, the five low bits of the second units (of the first, for
    // one unit) of the words held and of the single cue words.
    uint32_t paires[kLongueursFiltre][32] = {};
    void AjouteAuxPaires(std::u16string_view mot);
};

// The model: built by the loading, read only afterwards.
struct LIBPARLANCE_EXPORT ModeleLangues {
    ModeleLangues();
    ~ModeleLangues();

    // The first model file, mapped read-only while the process lives (closed
    // until the loading maps it).
    nbk::FichierMMap fichierNgrammes;
    // Sorted by text; filled from the mapping.
    std::vector<EntreeNgramme> tableNgrammes;
    // A hash table of the texts of tableNgrammes (IndexeNgrammes, after the
    // loading), so that a look-up reads a slot or two instead of bisecting the
    // whole table. It serves only the table of the address and size it was
    // built for. When every text has one to four code units (indexCourt), a
    // slot is two words: the text's units packed 16 bits each, then rang |
    // nombre << 32 | longueur << 48 (0 when free; rang is the text's place
    // among the table's texts, see debutsNgrammes), so that a look-up compares
    // in the slot itself without reading the table's texts. Otherwise each used
    // slot is one word holding the range [debut, fin) of one text's entries as
    // debut | fin << 32, 0 when free.
    std::vector<uint64_t> indexNgrammes;
    bool indexCourt = false;
    // What scoring reads of each entry of tableNgrammes, in the same order and
    // a third of its size, so that the entries a sentence reads stay in the
    // caches (built with the index, for the same table, when the rows of
    // additions below are not: scoring then reads those instead).
    struct ScoreNgramme {
        uint16_t langue = 0;
        float logProbabilite = 0.0f;
    };
    std::vector<ScoreNgramme> scoresNgrammes;
    // With the short index (built with it, for the same table): the first
    // entry of each text, the slots giving the text's rank in this list; and
    // what an n-gram adds to each of the 20 languages' scores before its
    // capital's factor, 20 floats a text in the same order, then 20 for a text
    // the table lacks. A language's addition is its own entry's log
    // probability, or for a language without one, the least of the text's
    // (0 when none is below it) less the absent penalty, each worked out as
    // the scoring of the entries works it out. The additions are left empty
    // when a text has two entries of one language.
    std::vector<uint32_t> debutsNgrammes;
    std::vector<float> ajoutsNgrammes;
    EntreeNgramme const *tableIndexee = nullptr;
    std::size_t tailleIndexee = 0;
    // A number no other index of the process had (0 while there is none), so
    // that what a worker keeps of the slots' answers serves only the index it
    // read them from.
    uint64_t generationIndex = 0;
    // Read from the second file: set 0 serves every language but French, set 1 French.
    nbk::ListeT<EnsembleMots> ensemblesMotsFrequents;
    // The six built-in sets, exact membership.
    EnsembleMots indicesAnglais;
    EnsembleMots moisAnglais;
    EnsembleMots indicesFrancais;
    EnsembleMots moisFrancais;
    EnsembleMots motsOutilsFrancais;
    EnsembleMots motsCourtsAmbigus;
    // The same six sets, for one look-up per word.
    IndexIndices indexIndices;
};

// Fills the six built-in sets of a model, and their index, from the word lists below.
LIBPARLANCE_EXPORT void RemplisEnsemblesIntegres(ModeleLangues &modele);

// Priors added to the scores: log10(0.4) to English when English is active and
// to French when French is active; log10(1/90) to every other language score.
LIBPARLANCE_EXPORT extern float const kPriorAnglaisActif;
LIBPARLANCE_EXPORT extern float const kPriorFrancaisActif;
LIBPARLANCE_EXPORT extern float const kPriorAutreLangue;

// The words of the six sets, in the order they are added.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 10> const kIndicesAnglais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 12> const kMoisAnglais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 14> const kIndicesFrancais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 12> const kMoisFrancais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 20> const kMotsOutilsFrancais;
// Words of the previous list that are not clues by themselves.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 6> const kMotsCourtsAmbigus;

// Single clue words: "I" (English before a space), "or" (English when French is
// active and English is not), "j" and "l" before an apostrophe, "1er" before a
// French month, "et" (French unless "al" follows).
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndiceI;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndiceOr;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndiceJ;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndiceL;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndicePremier;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kIndiceEt;
// Suffixes that make a number an ordinal of the language.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 4> const kSuffixesOrdinauxAnglais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 5> const kSuffixesOrdinauxFrancais;
// Never counted as English words, even when the English dictionary knows them.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 14> const kMotsFrancaisPasAnglais;
// Never counted as French words, even when the French dictionary knows them.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 7> const kMotsAnglaisConnusEnFrancais;
// Counted as known in every language.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 1> const kMotsToutesLangues;
// The lower-case words of a bibliographic reference.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 16> const kMotsBibliographiques;
// Author lists: English, French, French unless "al" follows, and the neutral
// part removed before scoring.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAuteursAnglais;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 3> const kAuteursFrancais;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAuteursEt;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAuteursEtAl;
// E-mail markers that give English at once: a header line, closing lines, greetings.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kCourrielEnvoye;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 2> const kCourrielSalutations;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 2> const kCourrielBonjour;
// Cleaning: web addresses removed, final full stops, and the names of the e-mail
// check that keep their final exclamation mark.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 2> const kDebutsAdresseWeb;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kPointFinal;
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 2> const kNomsVerificationCourriel;
// Other markers of tokenisation and scoring.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kAbreviationNumero;   // "no" before a number
LIBPARLANCE_EXPORT extern nbk::ChaineN const kBarreEntreSegments;  // " / "
LIBPARLANCE_EXPORT extern nbk::ChaineN const kTrait;               // a token ending with it is not looked up
LIBPARLANCE_EXPORT extern nbk::ChaineN const kFinPossessif;        // "'s"
LIBPARLANCE_EXPORT extern nbk::ChaineN const kLettreGardee;        // "à"
LIBPARLANCE_EXPORT extern nbk::ChaineN const kPrefixeNon;          // "non-"
// Short words joined to the next by a hyphen, which the word-model look-up skips.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 5> const kMotsCourtsAvantTrait;

} // namespace identlangue
