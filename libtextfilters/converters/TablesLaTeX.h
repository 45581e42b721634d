#pragma once

// The LaTeX vocabulary of the format filters: which commands exist and what the
// converter does with each, which commands stand for a character or a word, which
// character sequences are escapes, spaces, dashes, accents and ligatures, and which
// delimiters open mathematics, display environments and comments.
//
// Built once while the library loads, shared by every converter and every thread,
// and only read afterwards. LaTeX forms are written as they stand in a source,
// backslashes included; command names are written without their backslash.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/ExportTextfilters.h"

// One command: its name, what the converter does with it and the style bits its
// text arguments receive.
struct CommandeLaTeX {
    nbk::ChaineN nom;
    uint32_t drapeaux = 0;
    uint32_t attribut = 0;
};

// What a command does.
namespace DrapeauxCommandeLaTeX {
inline constexpr uint32_t kParagraphe = 1;          // its text becomes a paragraph break
inline constexpr uint32_t kCachePremier = 2;        // the first mandatory argument disappears
inline constexpr uint32_t kCacheDeuxPremiers = 4;   // the first two mandatory arguments disappear
inline constexpr uint32_t kParentheses = 8;         // each argument left as text is put in parentheses
inline constexpr uint32_t kParagrapheAutour = 16;   // a paragraph break before and after its arguments
inline constexpr uint32_t kGlossaire = 32;          // a glossary or acronym command
} // namespace DrapeauxCommandeLaTeX

// A span that opens with one string and closes with another.
struct DelimiteursLaTeX {
    nbk::ChaineN ouvrante;
    nbk::ChaineN fermante;
    uint32_t drapeaux = 0;
};

namespace DrapeauxDelimiteursLaTeX {
inline constexpr uint32_t kBlocAffiche = 1;      // a display environment: "[TeX]" or its intertexts
inline constexpr uint32_t kPasMaths = 2;         // removed or turned into layout, content not read
inline constexpr uint32_t kMaths = 4;            // content read, then masked or "[TeX]"
inline constexpr uint32_t kCommentaire = 8;      // removed up to, not including, the closing string
inline constexpr uint32_t kMathsAffichees = 16;  // a paragraph of its own between two sentences
} // namespace DrapeauxDelimiteursLaTeX

// A LaTeX form and the text it stands for (one character, several, or none).
struct EquivalenceLaTeX {
    nbk::ChaineN formeLaTeX;
    nbk::ChaineN formeTexte;
};

struct TablesLaTeX {
    // The commands in table order, and the look-up by exact name.
    std::vector<CommandeLaTeX> commandes;
    std::unordered_map<std::u16string_view, std::size_t> indexCommandes;
    // The descriptors of "^", "_" and of a brace met in running text.
    CommandeLaTeX exposant;
    CommandeLaTeX indice;
    CommandeLaTeX groupe;
    // The commands that stand for a character or a word, in table order, and the
    // look-up by exact name.
    std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> symboles;
    std::unordered_map<std::u16string_view, nbk::ChaineN> tableSymboles;
    // The equivalence tables, each in its order of trial.
    std::vector<EquivalenceLaTeX> echappements;
    std::vector<EquivalenceLaTeX> espacesEtTirets;
    std::vector<EquivalenceLaTeX> accents;
    std::vector<EquivalenceLaTeX> espacesInverses;
    std::vector<EquivalenceLaTeX> lettresSpeciales;
    std::vector<EquivalenceLaTeX> ligatures;
    // The delimiter pairs.
    DelimiteursLaTeX dollarsDoubles;
    DelimiteursLaTeX dollar;
    DelimiteursLaTeX crochets;
    DelimiteursLaTeX parentheses;
    DelimiteursLaTeX commentaire;
    // The environments tried after "\begin", in order.
    std::vector<DelimiteursLaTeX> environnements;
    // The commands that split a display environment, tried in order.
    std::vector<nbk::ChaineN> intertextes;
    // The commands whose presence marks a text as LaTeX ("\usepackage", ...).
    std::vector<nbk::ChaineN> motsSignature;

    // The row of a command name, or none.
    CommandeLaTeX const *Commande(std::u16string_view nom) const
    {
        auto const i = indexCommandes.find(nom);
        return i == indexCommandes.end() ? nullptr : &commandes[i->second];
    }
    // The text a symbol command stands for, or none.
    nbk::ChaineN const *Symbole(std::u16string_view nom) const
    {
        auto const i = tableSymboles.find(nom);
        return i == tableSymboles.end() ? nullptr : &i->second;
    }
};

LIBTEXTFILTERS_EXPORT TablesLaTeX const &DonneTablesLaTeX();
