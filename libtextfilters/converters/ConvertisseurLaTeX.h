#pragma once

// The LaTeX converter: turns a LaTeX source (its comments already removed by
// ConvertisseurCommentairesLaTeX) into the attributed plain text the corrector
// reads, and corrected text back into LaTeX.
//
// Forward: commands, braces, optional arguments, environment delimiters and
// dollar signs disappear; the arguments of prose commands stay as text, with a
// style where the command means one; sectioning and block commands become
// paragraph breaks; citations, references and mathematics stay masked or give way
// to the masked placeholder "[TeX]"; accent, symbol and ligature commands become
// their characters; runs of white space collapse to one space while paragraph
// breaks stay. Unbalanced input runs to the end of its segment; groups nested
// deeper than kProfondeurMaxLaTeX keep the rest of their content masked.
//
// Reverse: the escaped characters are always written as escapes; accented
// letters, ligatures and special letters are written as commands when the last
// source read held fewer plain non-ASCII characters than accent commands.
//
// Failures: an allocation failure propagates. Any other exception ends the
// conversion at that point, keeping what was reported; it is logged (position
// only) and ConversionComplete() then answers false until the next conversion.

#include <cstdint>
#include <vector>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/ContexteLaTeX.h"
#include "libtextfilters/converters/Convertisseur.h"
#include "libtextfilters/converters/TablesLaTeX.h"

// Contexts nested deeper than this (groups in groups, formulas in groups) are not
// analysed: their content stays in the text, masked.
inline constexpr uint32_t kProfondeurMaxLaTeX = 100;

class LIBTEXTFILTERS_EXPORT ConvertisseurLaTeX : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    ConvertisseurLaTeX();
    ConvertisseurLaTeX(ConvertisseurLaTeX const &) = default;
    ConvertisseurLaTeX(ConvertisseurLaTeX &&) = default;
    ConvertisseurLaTeX &operator=(ConvertisseurLaTeX const &) = default;
    ConvertisseurLaTeX &operator=(ConvertisseurLaTeX &&) = default;
    ~ConvertisseurLaTeX() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;
    // A piece of internal text (a correction) written as LaTeX; the style
    // callback is not used.
    void ConvertisInterneAExterne(nbk::ChaineNAvecAttributs const &interne, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

    // Whether the last conversion, either way, ran to the end of its text.
    bool ConversionComplete() const { return conversionComplete; }
    // Whether the reverse conversion keeps accented letters and ligatures as
    // they are (set by each forward conversion).
    bool GardeUnicode() const { return gardeUnicode; }

    // The commands whose presence marks a text as LaTeX.
    static std::vector<nbk::ChaineN> const &MotsSignatureLaTeX();

    // The steps of the forward analysis, each on a context and the current
    // position, which it advances. The comments converter and the glossary
    // handling use them too.
    static void AnalyseSegment(ContexteLaTeX &contexte);
    static void TraiteCommande(ContexteLaTeX &contexte, uint64_t &position, uint32_t attribut = 0);
    static void TraiteGroupe(ContexteLaTeX &contexte, uint64_t &position, CommandeLaTeX const *commande,
                             uint32_t &nbArguments);
    // Whether the span of paire began at the position.
    static bool TraiteDelimites(ContexteLaTeX &contexte, uint64_t &position, DelimiteursLaTeX const &paire);
    static void TraiteBlocIntertexte(ContexteLaTeX &contexte, uint64_t debutOuvrante, uint64_t longueurOuvrante,
                                     uint64_t debutFermante, uint64_t longueurFermante);
    static void TraiteBlancs(ContexteLaTeX &contexte, uint64_t &position);
    // The closing bracket of the one at ouvrante; when there is none, trouve is
    // false and the answer is the segment's last character.
    static uint64_t TrouveFermante(ContexteLaTeX const &contexte, uint64_t ouvrante, bool *trouve = nullptr);
    // Whether the row matched at the position.
    static bool RemplaceEquivalence(ContexteLaTeX &contexte, uint64_t &position, EquivalenceLaTeX const &ligne);
    // Whether the command [position, fin) (name from debutNom) was a symbol.
    static bool TrouveSymbole(ContexteLaTeX &contexte, uint64_t &position, uint64_t debutNom, uint64_t finNom,
                              uint32_t attribut);

private:
    bool gardeUnicode = false;
    bool conversionComplete = true;
};
