// The functions of the encyclopedia's local pages (waiting, error, blocked
// article). The program calls them with string literals only; texts are put
// in as text, never as markup.
(function (global) {
    "use strict";
    var doc = global.document;

    // After a second without an answer: the waiting page darkens and says so.
    global.showOverlay = function () {
        var voile = doc && doc.getElementById("voile");
        if (!voile)
            return false;
        voile.className = "visible";
        return true;
    };

    // The reason the page could not be shown, in the interface's language.
    global.MetsRaison = function (texte) {
        var raison = doc && doc.getElementById("raison");
        if (!raison)
            return false;
        raison.textContent = String(texte === undefined || texte === null ? "" : texte);
        return true;
    };
    // The program names the reason in the page's query ("?raison=…"): read
    // as text once the page is there.
    if (doc && doc.addEventListener && global.location && typeof URLSearchParams === "function") {
        doc.addEventListener("DOMContentLoaded", function () {
            var texte = new URLSearchParams(global.location.search).get("raison");
            if (texte)
                global.MetsRaison(texte);
        });
    }
})(typeof window !== "undefined" ? window : this);
