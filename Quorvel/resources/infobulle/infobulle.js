// The correction bubble's page: its start, the double click, and the size of
// its content that the bubble asks for before showing itself. Plain
// JavaScript, no library.
(function (global) {
    "use strict";

    // Set once the page has started, for the bubble and the tests.
    global.infobulleInitialisee = false;

    global.init_brenmar = function () {
        var doc = global.document;
        if (doc && doc.body && doc.body.setAttribute)
            doc.body.setAttribute("data-initialisee", "oui");
        global.infobulleInitialisee = true;
    };

    // A double click in the bubble: the program decides what it does with
    // the selection the page has reported (usually, look the word up).
    global.double_clique = function () {
        var envoie = global.dicosquorvel_envoie;
        if (typeof envoie === "function")
            envoie("qorvdoubleclic:&langue=");
    };

    function nombre(v, parDefaut) {
        var n = Number(v);
        return isFinite(n) && n > 0 ? n : parDefaut;
    }

    // The content laid out at most b CSS pixels wide and at least a wide (the
    // width the bubble's spelling rows take): its height and the width it
    // needs, in CSS pixels. The body keeps that width afterwards, so that the
    // page shown is the page measured.
    global.redimensionne_infobulle = function (a, b) {
        var doc = global.document;
        var corps = doc ? doc.body : null;
        if (!corps)
            return { hauteur: 1, largeur: 1 };
        var maximum = nombre(b, doc.documentElement.clientWidth || 1);
        var minimum = Math.min(nombre(a, 0), maximum);
        var style = corps.style;
        style.boxSizing = "border-box";
        // Shrunk to its content first, to learn the width it needs.
        style.display = "inline-block";
        style.width = "auto";
        style.maxWidth = maximum + "px";
        var naturelle = Math.ceil(corps.getBoundingClientRect().width);
        var largeur = Math.max(minimum, Math.min(maximum, naturelle));
        style.display = "block";
        style.maxWidth = "";
        style.width = largeur + "px";
        var boite = corps.getBoundingClientRect();
        var calcule = global.getComputedStyle ? global.getComputedStyle(corps) : null;
        var marges = calcule ? (parseFloat(calcule.marginTop) || 0) + (parseFloat(calcule.marginBottom) || 0) : 0;
        var hauteur = Math.ceil(Math.max(boite.height, corps.scrollHeight) + marges);
        return { hauteur: Math.max(1, hauteur), largeur: Math.max(1, largeur) };
    };
})(typeof window !== "undefined" ? window : this);
