#pragma once

// What the rule families of this folder read of their language: its tables
// (words doubled on purpose, abbreviations), the texts of their explanations,
// the typographic tradition it follows, and the language's own families
// (grammar) run among them. Each language folder (modules/fr, modules/en)
// fills one and registers it when its code is loaded: a plug-in holds its
// own language, a test program may hold both. A language without one gets no
// rule beyond spelling.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include <string>

enum class eLangue : int32_t;
class ContextePerso;

namespace regles {

struct ContexteRegles;
struct Detection;

// The explanations of the typographic conventions.
struct RedactionConventions {
    std::u16string_view apostrophe, guillemetsFr, guillemetsEn, points, etc, ligature, capitale, tiret;
};

// The explanations of the spaces rule: the names of the signs and the phrases
// around them.
struct RedactionEspaces {
    std::u16string_view pointVirgule, exclamation, interrogation, deuxPoints, virgule, point, guillemetOuvrant,
        guillemetFermant, autreSigne;
    // A blank missing (of any kind, a thin non-breaking one, a non-breaking
    // one), of the wrong kind (with the end of its sentence), in excess,
    // doubled; then the words that join them to the sign.
    std::u16string_view manquant, manquantFine, manquantInsecable, type, finType, enTrop, multiples;
    std::u16string_view avant, apres;
};

using FamilleRegles = std::function<void(ContexteRegles const &, std::vector<Detection> &)>;

struct ReglesLangue {
    // French typography: spaces before the high signs and inside « », the
    // ligature wherever the word has one, capitals that keep their accents,
    // the apostrophe inside « ». Otherwise English usage.
    bool typographieFrancaise = false;
    // Lower-case words whose doubling is said on purpose.
    std::span<std::u16string_view const> doublements;
    // Lower-case words whose doubling is said on purpose only after one of
    // the words given, earlier in the sentence: "What it is is a problem",
    // where "is is" alone is a slip.
    struct DoublementApres {
        std::u16string_view mot;
        std::span<std::u16string_view const> apres;
    };
    std::span<DoublementApres const> doublementsApres;
    // "en en parlant": the preposition of the gerund doubled before a present
    // participle.
    bool gerondifEnEn = false;
    // Abbreviations a sentence goes on after, written without their full stop.
    std::span<std::u16string_view const> abreviations;
    // After a capital "A" that opens a sentence, the words that show it is
    // the letter or a name ("A et B") rather than the preposition.
    std::span<std::u16string_view const> apresLettreA;
    // The pronoun written as one capital letter ("I"), when the language has one.
    bool pronomMajuscule = false;
    // The names of languages and the adjectives of peoples that the
    // dictionary also holds in small letters for a rarer word ("english",
    // the spin of a billiard ball; "french fries"; "to welsh on a bet"):
    // written in small letters in running text they take their capital,
    // except before or after the words of their common use, or, for those
    // whose common word is as frequent, outside the context of a language.
    struct NomPropre {
        std::u16string_view mot; // in small letters
        std::span<std::u16string_view const> avantCommun; // "fries"
        std::span<std::u16string_view const> apresCommun; // "go dutch"
        bool langueSeulement = false;
    };
    std::span<NomPropre const> nomsPropres;
    // The words that show a language's name: "speak danish", "in welsh",
    // "the welsh language".
    std::span<std::u16string_view const> avantLangue;
    std::span<std::u16string_view const> apresLangue;
    // After a question or an exclamation mark inside a paragraph, a new
    // sentence takes its capital ("Quelle chance ! Il est venu.") unless it
    // goes on as an incise ("Quoi ? dit-il."): the lemmas of the verbs that
    // open an incise without the inverted pronoun ("Viens ! cria Paul."), and
    // the interjections after which lower case is usage ("Oh ! que c'est
    // beau."). Without this, the writer chooses.
    bool majusculeApresQuestion = false;
    std::span<std::u16string_view const> verbesIncise;
    std::span<std::u16string_view const> interjections;

    // The title that opens a detection's explanation in its bubble and names
    // its kind in the lists, by the code of its rule (1: the unknown word).
    struct TitreDetection {
        uint16_t code;
        std::u16string_view titre;
    };
    std::span<TitreDetection const> titres;
    // The guide article that explains the detections of a code (a number of
    // the language's guide tree), and for the rules that choose between
    // words, the article of each word they correct to or from: "à" and "a"
    // share the article on the two, apart from the one on homophones in
    // general.
    struct ArticleCode {
        uint16_t code;
        int32_t article;
    };
    struct ArticleMot {
        uint16_t code;
        std::u16string_view mot; // in small letters, the straight apostrophe
        int32_t article;
    };
    std::span<ArticleCode const> articles;
    std::span<ArticleMot const> articlesMots;
    std::u16string_view explicationMotInconnu;
    std::u16string_view explicationRepetition;
    std::u16string_view explicationMajuscule;
    std::u16string_view explicationPronom;
    std::u16string_view explicationNomPropre;
    RedactionConventions conventions;
    RedactionEspaces espaces;

    // The language's grammar, run after spelling and before typography
    // (empty: none).
    FamilleRegles grammaire;
};

// The rules registered for the language, or null.
ReglesLangue const *DonneReglesLangue(eLangue langue);

// The title of the detections of that code in the language (empty when it has
// none).
std::u16string_view DonneTitreDetection(eLangue langue, uint16_t code);

// The guide article of a detection of that code in the language: the
// article of the word it proposes, else of the word it reports (the words of
// articlesMots), else its code's; 0 when the language has none.
int32_t DonneArticleDetection(eLangue langue, uint16_t code, std::u16string_view correction = {},
                              std::u16string_view mot = {});

// A text of the language's rules (an explanation, a title, a piece of one)
// in the language of the user's interface rather than the text's: the
// module's catalogue under the message context "Explication de règle", for
// the context's current locale; the text itself when it has no translation.
std::u16string TraduisRedaction(ContextePerso const &contexte, eLangue langue, std::u16string_view texte);

// Registers a language's rules once, from a static object of its folder.
struct InscriptionReglesLangue {
    InscriptionReglesLangue(eLangue langue, ReglesLangue const &regles);
};

} // namespace regles
