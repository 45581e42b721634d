/*
 * Replaces the glossary and acronym commands of a LaTeX text with the words they stand for.
 * TraiteCommandeGlossaire places the cursor "lecture" and clears "resultat",
 * InterpreteCommandeGlossaire picks a branch by command name, and the branches read their
 * arguments through LisArgument, which moves the cursor forward. The range from the command to the
 * final cursor is what gets replaced, so a branch has to read each argument that should vanish.
 * The label maps outlive the single command, so a use finds only what was defined before it in the
 * same context.
 */
#include "libtextfilters/converters/GlossaireLaTeX.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "libcorekit/strings/LitteralChaineN.h"
#include "libtextfilters/converters/ContexteLaTeX.h"
#include "libtextfilters/converters/TablesLaTeX.h"

namespace {

// Both a result and a marker: the handlers put it in "resultat" when they have no text, and
// TraiteCommandeGlossaire compares against it to decide on masking.
constinit nbk::ChaineN const kRemplacantGlossaire(u"[TeX]", TagStatique());
constexpr std::u16string_view kCleNom = u"name=";

bool CommencePar(nbk::ChaineN const &nom, std::u16string_view prefixe)
{
    return nom.Prete().starts_with(prefixe);
}

} // namespace

// Inside the parentheses the names mean the parameters, so the limit is clamped to the length of
// the text passed in. The view is not owned: the text must outlive this state.
GlossaireLaTeX::GlossaireLaTeX(std::u16string_view source, uint64_t limite)
    : source(source), limite(std::min<uint64_t>(limite, source.size()))
{
}

void GlossaireLaTeX::TraiteCommandeGlossaire(ContexteLaTeX &c, CommandeLaTeX const &commande, uint64_t p, uint64_t e2,
                                             uint64_t &position)
{
    if (!c.glossaire)
        c.glossaire = std::make_unique<GlossaireLaTeX>(c.vue, c.fin);
    GlossaireLaTeX &g = *c.glossaire;
    // Cursor and result are reset for each command, while both maps are kept.
    g.lecture = e2;
    g.resultat = nbk::ChaineN();
    InterpreteCommandeGlossaire(g, commande.nom);
    c.Remplace(p, g.lecture, g.resultat, kAttributsBalisage);
    // The comparison is by content, so an entry whose own text is "[TeX]" is masked as well.
    if (g.resultat == kRemplacantGlossaire)
        c.MetsStyle(p, g.lecture, StylesFiltres::kMasque);
    position = g.lecture;
}

void GlossaireLaTeX::InterpreteCommandeGlossaire(GlossaireLaTeX &g, nbk::ChaineN const &nom)
{
    std::u16string_view const n = nom.Prete();
    if (n == u"newglossaryentry") {
        nbk::ChaineN const etiquette = LisArgument(g, false);
        nbk::ChaineN const cles = LisArgument(g, true);
        // A later definition of the same label overwrites the earlier one. A key list from which
        // LisNom gets no name stores an empty text, yet the label counts as known.
        g.entrees[etiquette] = LisNom(cles);
        g.resultat = nbk::ChaineN();
    } else if (n == u"newacronym") {
        nbk::ChaineN const etiquette = LisArgument(g, false);
        nbk::ChaineN court = LisArgument(g, false);
        nbk::ChaineN long_ = LisArgument(g, false);
        g.acronymes[etiquette] = {std::move(court), std::move(long_)};
        g.resultat = nbk::ChaineN();
    } else if (CommencePar(nom, u"acr")) {
        TraiteAcronyme(g, nom);
    } else if (CommencePar(nom.Minusculise(), u"gls")) {
        // Lower-casing lets "Gls" and "Glspl" in beside "gls"; the handler still receives the name
        // in its original case, on which the capital depends.
        TraiteEntreeGlossaire(g, nom);
    } else {
        throw std::invalid_argument("Cette commande n'est pas prise en charge.");
    }
}

nbk::ChaineN GlossaireLaTeX::LisArgument(GlossaireLaTeX &g, bool niveauSupplementaire)
{
    // Cutting only the end keeps indexes in this view equal to positions in the source.
    std::u16string_view const texte = g.source.substr(0, g.limite);
    std::size_t const ouvrante = texte.find(u'{', g.lecture);
    if (ouvrante == std::u16string_view::npos)
        return nbk::ChaineN();
    // From here on a missing closing brace leaves the cursor just after the opening one, so the
    // replaced range includes that brace.
    g.lecture = ouvrante + 1;
    std::size_t fermante = texte.find(u'}', g.lecture);
    if (niveauSupplementaire && fermante != std::u16string_view::npos) {
        std::size_t const seconde = texte.find(u'}', fermante + 1);
        if (seconde == std::u16string_view::npos) {
            // Only the first closing brace is there: reading resumes after it.
            g.lecture = fermante + 1;
            return nbk::ChaineN();
        }
        // With "{name=RAM,description={x}}" the closing braces are at 24 and 25: the argument runs
        // from 1 up to 25 and reading resumes at 26.
        fermante = seconde;
    }
    if (fermante == std::u16string_view::npos)
        return nbk::ChaineN();
    nbk::ChaineN argument(texte.substr(g.lecture, fermante - g.lecture));
    g.lecture = fermante + 1;
    return argument;
}

nbk::ChaineN GlossaireLaTeX::LisNom(nbk::ChaineN const &cles)
{
    std::u16string_view const k = cles.Prete();
    std::size_t const debut = k.find(kCleNom);
    if (debut == std::u16string_view::npos)
        return nbk::ChaineN();
    // For "name=RAM,description={x}" the comma is at 8, so 8 - 0 - 5 = 3 characters are taken from
    // 5: "RAM".
    std::size_t const virgule = k.find(u',', debut + kCleNom.size());
    if (virgule == std::u16string_view::npos)
        return nbk::ChaineN();
    return nbk::ChaineN(k.substr(debut + kCleNom.size(), virgule - debut - kCleNom.size()));
}

void GlossaireLaTeX::TraiteAcronyme(GlossaireLaTeX &g, nbk::ChaineN const &nom)
{
    // Set first, so that an unknown label, or a known one used with an unlisted "acr" command,
    // keeps the placeholder.
    g.resultat = kRemplacantGlossaire;
    nbk::ChaineN const etiquette = LisArgument(g, false);
    auto const i = g.acronymes.find(etiquette);
    if (i == g.acronymes.end())
        return;
    std::u16string_view const n = nom.Prete();
    Acronyme const &acronyme = i->second;
    if (n == u"acrshort") {
        g.resultat = acronyme.court;
    } else if (n == u"acrlong") {
        g.resultat = acronyme.long_;
    } else if (n == u"acrfull") {
        nbk::ChaineN complet = acronyme.long_;
        complet.AjouteFin(u" (");
        complet.AjouteFin(acronyme.court);
        complet.AjouteFin(u')');
        g.resultat = std::move(complet);
    }
}

void GlossaireLaTeX::TraiteEntreeGlossaire(GlossaireLaTeX &g, nbk::ChaineN const &nom)
{
    g.resultat = kRemplacantGlossaire;
    nbk::ChaineN const etiquette = LisArgument(g, false);
    auto const i = g.entrees.find(etiquette);
    if (i == g.entrees.end())
        return;
    std::u16string_view const n = nom.Prete();
    nbk::ChaineN forme = i->second;
    // "GLS" also has three letters and gets this far; it matches neither form and keeps the
    // placeholder.
    if (n.size() == 3) {
        if (n == u"gls") {
            g.resultat = std::move(forme);
        } else if (n == u"Gls") {
            forme.MajusculisePremiereLettre();
            g.resultat = std::move(forme);
        }
        return;
    }
    // A plural of nothing has no word to stand for: the use stays "[TeX]".
    if (forme.EstVide() || (n != u"glspl" && n != u"Glspl"))
        return;
    // The plural is purely mechanical: "index" gives "indexs", while "virus" stays as it is. The
    // test for an empty text above guarantees that there is a last character to look at.
    if (forme.DernierCar() != u's')
        forme.AjouteFin(u's');
    if (n == u"Glspl")
        forme.MajusculisePremiereLettre();
    g.resultat = std::move(forme);
}
