#pragma once

// Introns are the marks that open or close an insertion into a sentence:
// quotation marks, parentheses, brackets, braces, and the characters that may
// act as one (the apostrophe, the grave and acute accents). Before a sentence
// is analysed its introns are paired: which one opens, which one closes which,
// how deep each is nested, and which stretches are quotations.
//
// Most quotation marks are symmetric, the apostrophe is also the French
// elision mark and the English possessive, quotations run over paragraphs
// with a mark at the start of each, and texts are often unbalanced. The
// pairing settles these with fixed rules and distance limits (10,000 code
// units for a pair, 500 for look-aheads), so that its work stays linear in
// the text whatever it holds; an unbalanced text is normal input and raises
// nothing.
//
// This file also holds the cursor over the runs of word and separator
// characters of a text, which the personal alerts and the glossary searches
// use to visit the start of every word.

#include <compare>
#include <cstdint>
#include <vector>

#include "libparlance/ExportParlance.h"

namespace finphrase {
struct BordsCommuns;
}

namespace nbk {
class ChaineN;
} // namespace nbk

// The kind of an intron, from its character. The values are stored in the
// tokens of a sentence (5 bits).
enum eTypeIntron : int32_t {
    eTypeIntronAucun = 0,
    // U+0027, the typewriter apostrophe, a single quotation mark.
    eTypeIntronGuillemetsSimples = 1,
    // U+0022 and its full-width form U+FF02.
    eTypeIntronGuillemetsDoubles = 2,
    // « and ».
    eTypeIntronChevrons = 3,
    // ‹ and ›.
    eTypeIntronChevronsSimples = 4,
    eTypeIntronParentheses = 5,
    eTypeIntronAccolades = 6,
    eTypeIntronCrochets = 7,
    // “ and ”; ‘ and ’. Their last inner comma stays outside the insertion.
    eTypeIntronGuillemetsAnglais = 8,
    eTypeIntron8 = eTypeIntronGuillemetsAnglais,
    eTypeIntronGuillemetsAnglaisSimples = 9,
    eTypeIntron9 = eTypeIntronGuillemetsAnglaisSimples,
    // 《 》 『 』 and 「 」.
    eTypeIntronGuillemetsCJK = 10,
    eTypeIntronGuillemetsCJKSimples = 11,
    // „ and ‚, the low marks that open a German or Central European quotation.
    eTypeIntronGuillemetBas = 12,
    eTypeIntronGuillemetBasSimple = 13,
    // ` and ´ used as quotation marks.
    eTypeIntronAccentGrave = 14,
    eTypeIntronAccentAigu = 15,
    // A pair of separating dashes around an aside (the sentence's own kind; no
    // character has it).
    eTypeIntronTirets = 16,
};

// The kind of a character; eTypeIntronAucun for a character that is no intron.
LIBPARLANCE_EXPORT eTypeIntron DonneTypeIntron(char16_t c);
// Whether the kind is that of a double (2, 3, 8, 10, 12) or a single (1, 4, 9,
// 11, 13, 14, 15) quotation mark.
LIBPARLANCE_EXPORT bool EstTypeGuillemetDouble(eTypeIntron type);
LIBPARLANCE_EXPORT bool EstTypeGuillemetSimple(eTypeIntron type);

// One intron of a text.
struct sIntron {
    // Flags.
    static constexpr uint16_t kGuillemetDouble = 0x1;
    // Bits 1 and 2: 1 a single quotation mark, 3 the same single mark twice in a
    // row (which stands for a double one).
    static constexpr uint16_t kMasqueGuillemetSimple = 0x6;
    static constexpr uint16_t kGuillemetSimple = 0x2;
    static constexpr uint16_t kGuillemetSimpleDouble = 0x6;
    static constexpr uint16_t kMasqueGuillemet = 0x7;
    // The mark reopens, at the start of a paragraph, a quotation still open: it
    // takes part in the pairing without a partner of its own.
    static constexpr uint16_t kContinuation = 0x8;

    // Roles.
    static constexpr int32_t kOuvrant = 0;
    static constexpr int32_t kFermant = 2;

    // Index in the list of the intron paired with this one; -1 when unpaired.
    int32_t partenaire = -1;
    // Offset of the character in the text, in UTF-16 code units.
    int32_t position = 0;
    // Position of the partner; -1 when unpaired.
    int32_t positionPartenaire = -1;
    uint16_t drapeaux = 0;
    // Nesting depth: 0 for an intron that no other encloses. Quotation marks
    // count the quotations around them, parentheses and brackets the
    // parentheses; unpaired marks count for nothing.
    int16_t profondeur = 0;
    eTypeIntron type = eTypeIntronAucun;
    int32_t role = kOuvrant;

    bool EstGuillemet() const { return (drapeaux & kMasqueGuillemet) != 0; }
    bool EstContinuation() const { return (drapeaux & kContinuation) != 0; }
    bool EstApparie() const { return partenaire >= 0; }

    bool operator==(sIntron const &) const = default;
};

// An outermost quotation: the positions of its opening and closing marks.
struct sEmpanCitation {
    int32_t debut = 0;
    int32_t fin = 0;

    bool operator==(sEmpanCitation const &) const = default;
};

// Pairs the introns of a text. introns receives them in text order and
// citations the outermost paired quotations (both are emptied first); true when
// the text holds U+2019 (the typographic apostrophe, which the analysis then
// treats as the writer's apostrophe). Texts longer than 2^31 code units are
// scanned over their first 2^31 - 1 units (positions are 32-bit).
LIBPARLANCE_EXPORT bool ApparieIntrons(nbk::ChaineN const &texte, std::vector<sIntron> &introns,
                                       std::vector<sEmpanCitation> &citations);

// What a pairing keeps so that the pairing of the next version of its text
// can start from it.
struct sAppariementMemorise {
    // Per intron: 1 when no intron is left open after it.
    std::vector<uint8_t> libres;
    // The typographic apostrophes (U+2019) of the text.
    int64_t nbApostrophes = 0;
    // False until a pairing of the whole text filled it.
    bool valide = false;
    // The stretch [debutRelu, finRelu) of the text that the pairing read
    // again (the whole text for a full pairing).
    int32_t debutRelu = 0;
    int32_t finRelu = 0;
};

// ApparieIntrons, also filling the record.
LIBPARLANCE_EXPORT bool ApparieIntrons(nbk::ChaineN const &texte, std::vector<sIntron> &introns,
                                       std::vector<sEmpanCitation> &citations, sAppariementMemorise &memo);
// The answer of ApparieIntrons(texte, introns, citations, memo) for texte, an
// edit of ancien whose pairing (anciens) and record are given: only the
// stretch around the change is paired again when the rest cannot pair
// otherwise, else the whole text. introns and memo must not be anciens and
// memoAncien. communs, when given, is finphrase::MesureBordsCommuns(ancien,
// texte), which the caller measured.
LIBPARLANCE_EXPORT bool ReapparieIntrons(nbk::ChaineN const &ancien, std::vector<sIntron> const &anciens,
                                         sAppariementMemorise const &memoAncien, nbk::ChaineN const &texte,
                                         std::vector<sIntron> &introns, std::vector<sEmpanCitation> &citations,
                                         sAppariementMemorise &memo,
                                         finphrase::BordsCommuns const *communs = nullptr);

// A cursor over the runs of a text: a run is a longest stretch of characters
// that are all word separators or all not. It starts at the first run
// (position 0); each step moves to the start of the next run, the last step to
// the end (the length). The text must outlive the cursor and stay unchanged.
class LIBPARLANCE_EXPORT CurseurSeriesMots {
public:
    explicit CurseurSeriesMots(nbk::ChaineN const &texte);

    static constexpr uint64_t Debut() { return 0; }
    uint64_t Fin() const { return longueur; }
    uint64_t Position() const { return position; }
    bool EstALaFin() const { return position >= longueur; }
    // Whether the current run is made of word separators (false at the end).
    bool EstSerieSeparateurs() const;
    // To the start of the next run, or to the end; nothing at the end.
    void Avance();

    // Cursors compare by position.
    friend std::strong_ordering operator<=>(CurseurSeriesMots const &a, CurseurSeriesMots const &b)
    {
        return a.position <=> b.position;
    }
    friend bool operator==(CurseurSeriesMots const &a, CurseurSeriesMots const &b)
    {
        return a.position == b.position;
    }

private:
    char16_t const *texte;
    uint64_t longueur;
    uint64_t position = 0;
};
