// Quorvel: the script of the definitions pages.
//
// The bubbles of a definitions page are asked for with the article pages'
// request (QuorvelPage.demandeContenu), naming the page's word by the fragment
// and the language that the page's context element ("contexteDefinitions")
// carries: a form's pronunciations in the other regions or its phonetic
// variants (data-idx-morpho), a kind of inflection's regional variants
// (data-type-flexion), a locution's augmented column (data-index-loc with its
// position and section). The answer comes back to QuorvelPage.recoisContenu and
// shows in the page's bubble. Only what our sheet writes is sent: numbers of 1
// to 9 digits, a two-letter language, the fragment encoded.

var QuorvelDefinitions = (function () {
    "use strict";

    // The page's word: {fragment, langue}, or null when the page names none.
    function motDeLaPage() {
        var c = document.getElementById("contexteDefinitions");
        if (!c)
            return null;
        var fragment = c.getAttribute("data-fragment");
        var langue = c.getAttribute("data-langue");
        if (typeof fragment !== "string" || fragment.length === 0 || fragment.length > 4096)
            return null;
        if (typeof langue !== "string" || !/^[a-z]{2}$/.test(langue))
            return null;
        return { fragment: fragment, langue: langue };
    }

    // The attribute's value as a number of 1 to 9 digits, or null.
    function nombre(element, attribut) {
        var valeur = element.getAttribute(attribut);
        if (typeof valeur !== "string" || !/^[0-9]{1,9}$/.test(valeur))
            return null;
        return Number(valeur);
    }

    function demande(contenu) {
        var mot = motDeLaPage();
        if (!mot)
            return false;
        return QuorvelPage.demandeContenu(
            "langue=" + mot.langue + "&typeGen=genDefinitions&leFragment=" + encodeURIComponent(mot.fragment),
            contenu);
    }

    // A form's bubble: its phonetic variants from their marker, else its
    // pronunciations in the other regions.
    function ouvreMorpho(element) {
        var index = nombre(element, "data-idx-morpho");
        if (index === null)
            return false;
        var variantes = (element.className || "").split(/\s+/).indexOf("bulle_var_phon") >= 0;
        return demande("typeContenu=" + (variantes ? "variantesPhonetiques" : "prononciations") +
                       "&indexMorpho=" + index);
    }

    function ouvreFlexion(element) {
        var type = nombre(element, "data-type-flexion");
        if (type === null)
            return false;
        return demande("typeContenu=variantesFlexionnelles&typeFlexion=" + type);
    }

    function ouvreLocution(element) {
        var index = nombre(element, "data-index-loc");
        var position = nombre(element, "data-position-loc");
        var section = nombre(element, "data-type-section");
        if (index === null || position === null || section === null)
            return false;
        return demande("typeContenu=locutionAugmentee&indexLoc=" + index + "&positionLoc=" + position +
                       "&typeSection=" + section + "&estDecouverte=0");
    }

    if (typeof QuorvelPage !== "undefined") {
        QuorvelPage.ajouteOuvreur("data-idx-morpho", ouvreMorpho);
        QuorvelPage.ajouteOuvreur("data-type-flexion", ouvreFlexion);
        QuorvelPage.ajouteOuvreur("data-index-loc", ouvreLocution);
    }

    return {
        ouvreMorpho: ouvreMorpho,
        ouvreFlexion: ouvreFlexion,
        ouvreLocution: ouvreLocution
    };
})();
