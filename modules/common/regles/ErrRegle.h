#pragma once

// The error the module's rules beyond spelling report (ReglesSegment.h): one
// class for every rule, its kind telling the engine where it shows and what
// its correction may touch. Its explanation is the rule's, in the arena.

#include <cstdint>

#include "modules/common/analyse/ErrModule.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

// The codes of the rules, among the module's (1 is the unknown word).
enum eCodeRegle : uint16_t {
    kCodeEspaceManquant = 10,    // a blank missing before or after a sign
    kCodeEspaceEnTrop = 11,      // a blank where none belongs
    kCodeEspacesMultiples = 12,  // several blanks where one belongs
    kCodeTypeEspace = 13,        // the wrong kind of space
    kCodeApostrophe = 20,        // typewriter apostrophe
    kCodeGuillemets = 21,        // quotation marks other than the chosen ones
    kCodeLigature = 22,          // oe, ae where the lexicon has œ, æ
    kCodePointsSuspension = 23,  // three full stops for an ellipsis
    kCodeMajusculeAccentuee = 24, // a capital without its accent
    kCodeTiret = 25,             // a hyphen between two blanks for a dash
    kCodeMotRepete = 30,         // the same word twice in a row
    kCodeMajusculeDebut = 40,    // a sentence starting in lower case
    kCodePronomI = 41,           // English "i" alone
    kCodeNomPropre = 42,         // English: a language or a people's adjective in small letters ("english")
    kCodeAccordNombreGN = 50,    // a noun or adjective that disagrees in number inside its noun phrase
    kCodeAccordGenreGN = 51,     // a determiner or adjective that disagrees in gender with its noun
    kCodeArticleIndefini = 52,   // English "a" before a vowel sound, "an" before a consonant sound
    kCodeElision = 53,           // French: a word that elides before a vowel left whole ("le arbre")
    kCodeAccordSujetVerbe = 60,  // a verb that disagrees with its subject in person or number
    kCodeModeVerbe = 61,         // French: a verb in the wrong mood ("si j'aurais" for "si j'avais")
    kCodeParticipeInfinitif = 70, // an infinitive for a past participle, or the other way round
    kCodeAccordParticipe = 71,   // a participle or an attribute that disagrees with its subject
    kCodeFormeVerbale = 72,      // English: the wrong form after a modal or an auxiliary ("could of", "did went")
    kCodeHomophone = 80,         // a word for its homophone ("a" for "à")
    kCodeConfusion = 81,         // English: a word confused with another by its context ("your welcome")
};

class ErrRegle : public analyseur::ErrModule {
public:
    // suggestion: the corrected text of the detection (none when the rule
    // proposes nothing); article: the guide article that explains it.
    ErrRegle(Tas *tas, eLangue langue, eGenreRegle genre, uint16_t code, nbk::ChaineN const &explication,
             TypeSuggestion const &suggestion, int32_t article);
    ErrRegle(ErrRegle const &source, Tas *tas);

    eGenreRegle Genre() const { return genre; }

    // ---- ErrInfo ----
    nbk::ChaineN DonneCodeDetection() const override;
    uint32_t DonneMasqueCategories() const override;
    bool EstDansMotsInconnus() const override { return false; }
    bool EstAjoutableAuDico() const override { return false; }
    bool EstTypoConventions() const override { return genre == eGenreRegle::Convention; }
    bool EstTypoEspaces() const override
    {
        return genre == eGenreRegle::Espacement || genre == eGenreRegle::TypeEspace;
    }
    bool EstErreurDEspacement() const override { return genre == eGenreRegle::Espacement; }
    bool EstErreurTypeEspace() const override { return genre == eGenreRegle::TypeEspace; }
    // A convention's correction is the typographic form itself: its
    // apostrophes must not be made to follow the typed ones.
    bool NePasAjusterApostrophe() const override { return genre == eGenreRegle::Convention; }
    bool EstMotInconnu() const override { return false; }
    // A word typed twice on purpose ("nous nous", "had had", "that that"):
    // the writer silences the word, and its doubling is no longer reported.
    bool PeutEtreTue() const override { return genre == eGenreRegle::Repetition; }
    bool OffreMotsProches() const override { return false; }
    // Identical cases: the same rule on the same text with the same
    // correction; a doubled word is one case whatever its capitals.
    int32_t TypeCorrectionMultiple() const override;

    // ---- ErrInfoImpl ----
    ErrInfoImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    // A typographic correction goes with the others of its unit.
    bool AccepteCorrectionTypo() const override { return DonneMasqueCategories() == kMasqueCategorieTypographie; }

private:
    eGenreRegle genre;
};

} // namespace regles
