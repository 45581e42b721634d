// In the correction bubble's page, a click on a spelling (the word as written
// or a proposal) selects the whole of it, ready to be copied or looked up.
// Plain JavaScript, no library.
(function (global) {
    "use strict";

    var CLASSES = ["graphie", "texte_reformulation", "retablir"];

    function aClasse(e) {
        var liste = e.classList;
        if (!liste)
            return false;
        for (var i = 0; i < CLASSES.length; ++i)
            if (liste.contains(CLASSES[i]))
                return true;
        return false;
    }

    function selectionnableDe(n) {
        for (; n && n.nodeType !== 9; n = n.parentNode)
            if (n.nodeType === 1 && aClasse(n))
                return n;
        return null;
    }

    global.dicosquorvel_selectionneElement = function (element) {
        var doc = global.document;
        if (!element || !doc || !doc.createRange || !global.getSelection)
            return false;
        var plage = doc.createRange();
        plage.selectNodeContents(element);
        var sel = global.getSelection();
        sel.removeAllRanges();
        sel.addRange(plage);
        return true;
    };

    var doc = global.document;
    if (doc && doc.addEventListener) {
        doc.addEventListener("click", function (ev) {
            var sel = global.getSelection ? global.getSelection() : null;
            // A selection the user is making stays as it is.
            if (sel && !sel.isCollapsed)
                return;
            var element = selectionnableDe(ev.target);
            if (element)
                global.dicosquorvel_selectionneElement(element);
        });
    }
})(typeof window !== "undefined" ? window : this);
