// In the correction bubble's page, the selection is reported to the program
// once it settles ("qorvetatselection:" with the selected text, the text of
// its block and its offset there), as the program's other pages do. Plain
// JavaScript, no library.
(function (global) {
    "use strict";

    var DELAI = 150;
    var minuterie = null;
    var dernier = null;

    function blocDe(n) {
        for (; n && n.nodeType !== 9; n = n.parentNode)
            if (n.nodeType === 1 && /^(DIV|BODY)$/i.test(String(n.tagName)))
                return n;
        return null;
    }

    function parametres(paires) {
        var texte = "";
        for (var i = 0; i < paires.length; ++i)
            texte += "&" + paires[i][0] + "=" + encodeURIComponent(String(paires[i][1]));
        return texte;
    }

    global.dicosquorvel_etatSelection = function () {
        var sel = global.getSelection ? global.getSelection() : null;
        var texte = "", bloc = null, position = 0;
        if (sel && sel.rangeCount > 0) {
            var r = sel.getRangeAt(0);
            texte = sel.toString();
            bloc = blocDe(r.startContainer);
            if (bloc && global.document.createRange) {
                var avant = global.document.createRange();
                avant.selectNodeContents(bloc);
                avant.setEnd(r.startContainer, r.startOffset);
                position = avant.toString().length;
            }
        }
        return "qorvetatselection:" + parametres([
            ["contexte", bloc ? bloc.textContent : ""],
            ["position", position],
            ["selection", texte],
            ["fragment", ""],
            ["langue", ""]
        ]);
    };

    function rapporte() {
        minuterie = null;
        var commande = global.dicosquorvel_etatSelection();
        if (commande === dernier)
            return;
        dernier = commande;
        if (typeof global.dicosquorvel_envoie === "function")
            global.dicosquorvel_envoie(commande);
    }

    var doc = global.document;
    if (doc && doc.addEventListener) {
        doc.addEventListener("selectionchange", function () {
            if (minuterie !== null)
                global.clearTimeout(minuterie);
            minuterie = global.setTimeout(rapporte, DELAI);
        });
    }
})(typeof window !== "undefined" ? window : this);
