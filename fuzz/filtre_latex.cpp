// The LaTeX chain: the comments converter then the LaTeX converter, on any text,
// through the string maps in both modes; the reverse conversion of a correction
// taken from the input, before and after a source. No report may run backwards
// or past the text; masking keeps the length; no conversion may stop on an
// exception; a correction either maps back inside the source or is refused with
// the map's exception.

#include <string>

#include "fuzz/FiltresFuzz.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"\\section{Introduction} Le texte \\emph{tr\\`es} \\textbf{gras}. % note\nSuite~!",
        u"\\begin{itemize}\\item Un \\item[x] Deux\\end{itemize} \\textcolor{red}{mot} \\fcolorbox{a}{b}{c}",
        u"Fin. \\[ x \\] Suite $\\frac{a}{b}.$ $x^2_{i}$ $$ $$ \\( \\alpha \\) $\\alpha$ \\begin{math}z\\end{math}",
        u"Texte :\\begin{equation}E=mc^2\\end{equation} \\begin{align}a\\intertext{donc}b\\shortintertext {x}c\\end{align}",
        u"\\newacronym{ia}{IA}{intelligence artificielle} \\acrfull{ia} \\acrshort{ia} \\acrlong{xy}",
        u"\\newglossaryentry{o}{name=ordinateur, description={m}}\\gls{o} \\Gls{o} \\glspl{o} \\Glspl{o} \\emph{\\gls{o}}",
        u"\\'e \\'{e} \\c{c} \\oe{} \\^\\i \\ldots -- --- ``a'' <<b>> ~ \\~{} \\% \\& \\\\ \\, \\og{}x\\fg{} \\setminus",
        u"a {b c \\begin \\begin{ \\gls $x \\[ y \\ \\",
        u"{{{{{{{{{{{{{{{{{{{{x}}}}}}}}}}}}}}}}}}}} 50\\% %\n\\\\% \\c",
        u"\x02\xD800\\\xDC00{\x03}$\xDBFF$\\begin{\xD800}",
    });
}

namespace {

void VerifieChaine(fuzz::EntreeFiltre const &e, MapFiltres::Mode mode)
{
    ConvertisseurCommentairesLaTeX commentaires;
    ConvertisseurLaTeX latex;
    SuiteMapFiltres suite(mode);
    suite.AjouteConvertisseur(&commentaires);
    suite.AjouteConvertisseur(&latex);
    nbk::ChaineNAvecAttributs const interne = suite.ConvertisExterneAInterne(e.texte);
    if (!commentaires.ConversionComplete() || !latex.ConversionComplete())
        fuzz::EchecFiltre();
    if (mode == MapFiltres::ModePositionsConservees && interne.Longueur() != e.texte.Longueur())
        fuzz::EchecFiltre();
    int32_t const n = static_cast<int32_t>(interne.Longueur());
    int32_t const debut = e.choixDebut % (n + 1);
    int32_t const fin = debut + e.choixLongueur % (n - debut + 1);
    try {
        SuiteMapFiltres::Remplacement const r =
            suite.RemplacementInterneAExterne({{debut, fin}, e.correction, nbk::MapPos::InsertionParDefaut});
        if (r.intervalle.debut < 0 || r.intervalle.fin < r.intervalle.debut ||
            r.intervalle.fin > static_cast<int32_t>(e.texte.Longueur()))
            fuzz::EchecFiltre();
    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
    }
    if (!latex.ConversionComplete())
        fuzz::EchecFiltre();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    ConvertisseurCommentairesLaTeX commentaires;
    fuzz::VerifieRapports(commentaires, entree.texte);
    ConvertisseurLaTeX latex;
    // The reverse conversion before any source, then the forward one, then the
    // reverse one again with what the source set.
    fuzz::VerifieRapports(latex, entree.correction, true);
    fuzz::VerifieRapports(latex, entree.texte);
    fuzz::VerifieRapports(latex, entree.correction, true);
    if (!latex.ConversionComplete() || !commentaires.ConversionComplete())
        fuzz::EchecFiltre();
    VerifieChaine(entree, MapFiltres::ModeNormal);
    VerifieChaine(entree, MapFiltres::ModePositionsConservees);
    return 0;
}
