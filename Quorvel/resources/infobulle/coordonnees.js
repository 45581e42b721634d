// Positions in the correction bubble's page, in CSS pixels from the top left
// corner of the page, for the program's placement of its buttons and menus.
// Plain JavaScript, no library.
(function (global) {
    "use strict";

    function enPage(r) {
        var x = global.scrollX || 0, y = global.scrollY || 0;
        return { x: r.left + x, y: r.top + y, largeur: r.width, hauteur: r.height };
    }

    // The box of an element, or null.
    global.coordonnees = function (element) {
        if (!element || !element.getBoundingClientRect)
            return null;
        return enPage(element.getBoundingClientRect());
    };

    // The box of the element with that identifier, or null.
    global.coordonneesElement = function (id) {
        var doc = global.document;
        return doc && doc.getElementById ? global.coordonnees(doc.getElementById(String(id))) : null;
    };

    // The box of the current selection, or null without one.
    global.coordonneesSelection = function () {
        var sel = global.getSelection ? global.getSelection() : null;
        if (!sel || sel.rangeCount === 0)
            return null;
        return enPage(sel.getRangeAt(0).getBoundingClientRect());
    };
})(typeof window !== "undefined" ? window : this);
