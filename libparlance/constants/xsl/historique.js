// Quorvel: the script of the history pages.
//
// Each etymon of the family carries its index (data-index-etymon). A click on it
// asks the program for the etymon's bubble with the article pages' request
// (QuorvelPage.demandeContenu), naming the page's word by the fragment and the
// language that the page's context element ("contexteHistorique") carries; the
// answer comes back to QuorvelPage.recoisContenu and shows in the page's bubble.
// Only what our sheet writes is sent: an index of 1 to 9 digits, a two-letter
// language, the fragment encoded.

var QuorvelHistorique = (function () {
    "use strict";

    // The page's word: {fragment, langue}, or null when the page names none.
    function motDeLaPage() {
        var c = document.getElementById("contexteHistorique");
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

    // True when a request left.
    function ouvreEtymon(element) {
        var index = element.getAttribute("data-index-etymon");
        if (typeof index !== "string" || !/^[0-9]{1,9}$/.test(index))
            return false;
        var mot = motDeLaPage();
        if (!mot)
            return false;
        return QuorvelPage.demandeContenu(
            "langue=" + mot.langue + "&typeGen=genHistorique&leFragment=" + encodeURIComponent(mot.fragment),
            "typeContenu=historiqueInfoEtymon&indexEtymon=" + Number(index));
    }

    if (typeof QuorvelPage !== "undefined")
        QuorvelPage.ajouteOuvreur("data-index-etymon", ouvreEtymon);

    return {
        ouvreEtymon: ouvreEtymon
    };
})();
