// The filter chain on any text: the guessed format, the chain built for it with
// parameters taken from the input, both modes, and a correction carried back. A
// correction the maps refuse is an accepted answer; a crash, a report outside the
// text or a masked text of another length is not.

#include "fuzz/FiltresFuzz.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"\\documentclass{article}\n\\begin{document}\n\\section{Titre} Un \\emph{mot} $x^2$ % note\n\\end{document}",
        u"# Titre\n\n## Partie\n![a](b.png) un **mot** [l](http://x.org)\n| a | b |\n",
        u"<html><body><p>Un <b>mot</b>.</p><p>b</p><p>c</p><p>d</p><p>e</p><p>f</p></body></html>",
        u"Bonjour,\n> cit\u00E9\nMerci, Quorvel {{pas ceci}}.\nBien \u00E0 vous\n",
    });
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    eFormatTexte const detecte = FiltresCorrecteur::DetecteFormat(entree.texte.Chaine());
    if (detecte == FormatAucun || detecte == FormatSRT)
        fuzz::EchecFiltre();

    // Parameters from the option bits and the correction text: an excluded
    // string and a tag pair taken from it, the e-mail flags, and sometimes a
    // format other than the detected one.
    FiltresCorrecteur::Params p;
    std::u16string_view const correction = entree.correction.Chaine().Prete();
    if (entree.options & 0x01)
        p.chainesExclues.Ajoute(UniChaine(correction.substr(0, 3)));
    if (entree.options & 0x02)
        p.chainesExcluesVigimel.Ajoute(UniChaine(correction.substr(0, 4)));
    if ((entree.options & 0x04) && correction.size() >= 2) {
        p.balisesOuvrantes.Ajoute(nbk::ChaineN(correction.substr(0, 1)));
        p.balisesFermantes.Ajoute(nbk::ChaineN(correction.substr(1, 1)));
    }
    p.estCourriel = entree.options & 0x08;
    p.exclusTexteReprisCourriel = entree.options & 0x10;
    p.calculParallele = false;
    p.format = (entree.options & 0x20) ? static_cast<eFormatTexte>(entree.choixLongueur % 7) : detecte;

    FiltresCorrecteur masque(MapFiltres::ModePositionsConservees);
    masque.CreeFiltres(p);
    if (masque.Mappeur().ConvertisExterneAInterne(entree.texte).Longueur() != entree.texte.Longueur())
        fuzz::EchecFiltre();

    FiltresCorrecteur remplace(MapFiltres::ModeNormal);
    remplace.CreeFiltres(p);
    nbk::ChaineNAvecAttributs const interne = remplace.Mappeur().ConvertisExterneAInterne(entree.texte);
    int32_t const n = static_cast<int32_t>(interne.Longueur());
    int32_t const debut = entree.choixDebut % (n + 1);
    int32_t const fin = debut + entree.choixLongueur % (n - debut + 1);
    try {
        SuiteMapFiltres::Remplacement const r = remplace.Mappeur().RemplacementInterneAExterne(
            {{debut, fin}, entree.correction, nbk::MapPos::InsertionParDefaut});
        if (r.intervalle.debut < 0 || r.intervalle.fin < r.intervalle.debut ||
            r.intervalle.fin > static_cast<int32_t>(entree.texte.Longueur()))
            fuzz::EchecFiltre();
    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
    }
    return 0;
}
