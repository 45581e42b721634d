#pragma once

// The module's rules beyond spelling, run over one segment once its words are
// checked: spaces around punctuation, typographic conventions (apostrophes,
// quotation marks, ligatures, ellipsis, accented capitals), words typed twice,
// capitals. Each rule family reads the segment and its words and returns what
// it finds as detections; the analyser (AnalyseurLexique) places them in the
// segment's tree, one error per detection, with the correction built through
// the engine's ConstruisCorrection. The rules build no engine object
// themselves, so that each is tested on plain sentences.

#include <cstdint>
#include <string>
#include <vector>

#include "libparlance/results/ResAnalyseSegment.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/analyse/VerificateurMots.h"

class ContextePerso;
class CtrlCorr;
class PhraseImpl;
class Segment;
enum class eLangue : int32_t;
namespace lexique {
class Lexique;
class LecturesMemorisees;
class SequencesCategories;
}

namespace regles {

class LecturesSegment;

// The kind of a detection: where the engine shows it and what its correction
// may touch.
enum class eGenreRegle : uint8_t {
    Espacement, // a missing, extra or doubled blank (typography, spaces)
    TypeEspace, // the right place for a blank but the wrong kind of space (typography, spaces)
    Convention, // apostrophes, quotation marks, ligatures, ellipsis, accented capitals, dashes (typography, conventions)
    Repetition, // a word typed twice in a row (language)
    Majuscule,  // a capital missing at the start of a sentence, English "i" (language)
    Grammaire,  // agreement, conjugation, homophones (language)
};

// The quotation marks the writer uses.
enum class eGuillemets : uint8_t {
    Francais, // « »
    Anglais,  // “ ”
    Droits,   // " (typewriter: nothing to correct)
};

// What the rules follow of the user's settings and of the client's means,
// read once per segment (LisReglagesTypo). The defaults are those of a new
// French profile.
struct ReglagesTypo {
    // The rule families that run.
    bool espaces = true;
    bool conventions = true;
    bool repetitions = true;
    bool majuscules = true;
    // The language's grammar, and each of its families.
    bool grammaire = true;
    bool accordGroupeNom = true;
    bool accordSujetVerbe = true;
    bool participes = true;
    bool homophones = true;
    // English: "a" or "an" by the next word's sound, the verb's form after a
    // modal or an auxiliary, words confused by their context. English also
    // reads accordGroupeNom (a determiner with its noun's number) and
    // accordSujetVerbe.
    bool articleIndefini = true;
    bool formesVerbales = true;
    bool confusions = true;

    // French spaces: a thin non-breaking space before ; ! ? (else a
    // non-breaking one); inside « » likewise.
    bool fineAvantPonctuation = true;
    bool fineDansGuillemets = false;
    // The thin space the user chose: U+202F (non-breaking) or U+2009.
    char16_t espaceFine = u'\u202F';
    // What the client can show: without non-breaking spaces, the errors of
    // kind of space are not reported.
    bool espaceFineDisponible = true;
    bool espaceInsecDisponible = true;

    // Conventions.
    // English: the typographic apostrophe and quotation marks are suggested;
    // when false, straight and typographic forms are both accepted (the two
    // settings below then hold nothing for English).
    bool guillemetsTypographiques = false;
    bool apostropheTypographique = true; // U+2019 rather than '
    eGuillemets guillemets = eGuillemets::Francais;
    bool ligatures = true;            // œ æ where the lexicon has them
    bool points = true;               // … rather than ...
    bool majusculesAccentuees = true; // É rather than E at the start of "Etat"
    bool tirets = false;              // "a – b" rather than "a - b"
};

// What a rule reports: one error over the tokens [jetonDebut, jetonFin) of the
// sentence, with the text those tokens take once corrected (without the blanks
// around them; empty for a deletion) and the blanks the correction rewrites
// before and after them (CorrEspacement: counts and eTypeEspace kinds).
struct Detection {
    eGenreRegle genre = eGenreRegle::Espacement;
    // The rule's code among the module's (ErrRegle.h names them).
    uint16_t code = 0;
    int32_t jetonDebut = 0;
    int32_t jetonFin = 0;
    std::u16string correction;
    bool avecCorrection = true;
    CorrEspacement espacement;
    // The explanation shown with the error, in the module's language.
    std::u16string explication;
    // The word reported, as typed, for the rules that choose the guide
    // article by word; and the guide article a rule chose itself (0: the one
    // of its code and words, DonneArticleDetection).
    std::u16string mot;
    int32_t article = 0;
};

// The module's pronunciations, for the rules that read a word's sound (the
// English article before a vowel sound). Lives as long as the analysis of
// the segment; not shared between threads.
class SonsMots {
public:
    struct Sons {
        // The transcriptions in the data's notation (libparlance/phonetics/
        // NOTATION.md), every region's; empty when nothing is known.
        std::vector<std::u16string> transcriptions;
        // Guessed by the pronunciation guesser: the phonetic index lacks
        // the word.
        bool devinees = false;
    };
    virtual ~SonsMots() = default;
    // The sounds of a written form as the text has it: the phonetic index's
    // for the lexicon's words of that form (in small letters when it has
    // none as written), else the guesser's best guesses.
    virtual Sons De(std::u16string_view forme) const = 0;
};

// What a rule reads.
struct ContexteRegles {
    Segment const &segment;
    PhraseImpl const &phrase;
    eLangue langue;
    // The words of the segment (DonneMotsSegment), and for each whether the
    // spelling check found it unknown (such a word already carries an error).
    std::vector<analyseur::MotSegment> const &mots;
    std::vector<bool> const &inconnus;
    ReglagesTypo const &reglages;
    // The language's lexicon (may be null) and the look-up of the words in the
    // context's dictionaries, whatever their case and accents.
    lexique::Lexique const *lexique = nullptr;
    analyseur::VerificateurMots::Recherche cherche;
    // The language's category-sequence counts, for the reading choice (may be
    // null: the context rules then choose alone).
    lexique::SequencesCategories const *sequences = nullptr;
    // The lexicon's readings of words whatever their case, as the rules read
    // them, each word looked up once for all the rules and segments (may be
    // null: each rule asks the lexicon).
    lexique::LecturesMemorisees *lectures = nullptr;
    // The module's pronunciations (may be null: the rules that need sounds
    // say nothing).
    SonsMots const *sons = nullptr;
    // The readings of these words, each read once for all the families of a
    // segment (OutilsGrammaire.h; may be null: each reading is looked up).
    LecturesSegment *lecturesMots = nullptr;
    // The user's context, whose interface language the explanations put
    // together of pieces follow (may be null: the language's own pieces).
    ContextePerso const *perso = nullptr;
};

// The rule families; each appends its detections.
void DetecteEspaces(ContexteRegles const &contexte, std::vector<Detection> &detections);
void DetecteConventions(ContexteRegles const &contexte, std::vector<Detection> &detections);
void DetecteRepetitions(ContexteRegles const &contexte, std::vector<Detection> &detections);
void DetecteMajuscules(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The settings the rules follow for that language, from the personal context's
// settings and the controller's client capabilities (controleur may be null:
// the client shows every space).
ReglagesTypo LisReglagesTypo(ContextePerso const &contexte, CtrlCorr const *controleur, eLangue langue);

// LisReglagesTypo for one reader that asks for every segment (an analyser):
// the context's part is read again only when a setting may have changed since
// (Reglage::GenerationValeurs), or when the context or the language's settings
// object is another; the client's part is asked each time. Not shared between
// threads.
class ReglagesTypoGardes {
public:
    ReglagesTypo Lis(ContextePerso const &contexte, CtrlCorr const *controleur, eLangue langue);

private:
    ReglagesTypo gardes;
    uint64_t generation = 0; // 0: nothing kept
    void const *catalogue = nullptr;
    void const *objet = nullptr;
    eLangue langue{};
};

} // namespace regles
