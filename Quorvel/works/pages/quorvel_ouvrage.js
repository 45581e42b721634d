// The page side of a dictionary work's view: what the view asks of the page it
// shows, and the two links the page sends back to it.
//
// - Display options: each one puts a class on the body (or takes it off); the
//   common style sheet hides or shows the elements by those classes, so the
//   page changes at once without being made again.
// - Expanders: an element of class "deplieur" is open ("ouvert") or closed
//   ("ferme"); a click on its arrow (class "fleche") switches it. The page
//   tells the view the position of all of them, one letter each in page order
//   ("o" open, "f" closed), so that the history can put them back.
// - The synonym walk: the synonyms are the elements of class "syn", each with
//   the id its link names; the chosen one carries the class "selectionne".
// - The "+" button (class "bouton_plus") asks the view for its options menu
//   at the button's place.
// - A pronunciation button (class "prononciation", role "button") asks the
//   window to play it: its recording's name when the data has one, the form
//   pronounced and the page's language, each value percent-encoded.
//
// Everything here is called with values from the program or the page: a value
// of the wrong kind, an unknown id or an empty text changes nothing, and no
// function throws. Plain JavaScript, no library.
(function (global, portee) {
    "use strict";

    var ACCENTS = ["QC", "FR", "NA", "UK"];
    // Where the view's calls find the functions: the page's global scope (the
    // window itself in a browser).
    var racine = portee || global;

    function doc() {
        return global.document || null;
    }

    function corps() {
        var d = doc();
        return d && d.body ? d.body : null;
    }

    // Through the viewer's bridge when the page has it (the viewer's own script
    // sets qorvEnvoie), else by following the link, which the viewer reads too.
    function envoie(lien) {
        if (typeof global.qorvEnvoie === "function") {
            global.qorvEnvoie(lien);
            return;
        }
        if (global.location)
            global.location.href = lien;
    }

    function classes(element) {
        var c = element && typeof element.className === "string" ? element.className : "";
        return c.split(/\s+/).filter(function (x) { return x.length > 0; });
    }

    function aClasse(element, nom) {
        return classes(element).indexOf(nom) >= 0;
    }

    function metsClasse(element, nom, presente) {
        if (!element)
            return;
        var liste = classes(element).filter(function (x) { return x !== nom; });
        if (presente)
            liste.push(nom);
        element.className = liste.join(" ");
    }

    function parClasse(nom) {
        var d = doc();
        if (!d || typeof d.getElementsByClassName !== "function")
            return [];
        var trouves = d.getElementsByClassName(nom);
        var liste = [];
        for (var i = 0; i < trouves.length; ++i)
            liste.push(trouves[i]);
        return liste;
    }

    // The program sends 0 or 1 (a boolean is taken too); anything else is no
    // value at all.
    function booleen(v) {
        if (v === 0 || v === 1)
            return v === 1;
        if (v === true || v === false)
            return v;
        return null;
    }

    // A function the page offers: whatever it is given, it answers and never
    // throws (a fault answers false).
    function sur(f) {
        return function () {
            try {
                return f.apply(null, arguments);
            } catch (e) {
                return false;
            }
        };
    }

    // A body class on for true and off for false; false when the value is not
    // a choice.
    function optionCorps(nom, v, inverse) {
        var b = booleen(v);
        var c = corps();
        if (b === null || !c)
            return false;
        metsClasse(c, nom, inverse ? !b : b);
        return true;
    }

    // ---- display options ----

    racine.masquerTraductions = sur(function (v) {
        return optionCorps("masquer_traductions", v, false);
    });

    // 1 shows the definitions of the locutions, 0 hides them.
    racine.bascule_loc_def = sur(function (v) {
        return optionCorps("masquer_defs_locutions", v, true);
    });

    racine.surlignePreposition = sur(function (v) {
        return optionCorps("surligner_prepositions", v, false);
    });

    racine.afficherExemplesSupplementaires = sur(function (v) {
        return optionCorps("masquer_exemples_supplementaires", v, true);
    });

    // Each transcription is written with and without its syllables; one class
    // for each choice, so that a page never told shows both as it was made.
    racine.afficherDecoupageSyll = sur(function (v) {
        var b = booleen(v);
        var c = corps();
        if (b === null || !c)
            return false;
        metsClasse(c, "decoupage_syll", b);
        metsClasse(c, "sans_decoupage_syll", !b);
        return true;
    });

    // 1 the international alphabet, 0 the other one.
    racine.choisirAlphabetPhonetique = sur(function (v) {
        var b = booleen(v);
        var c = corps();
        if (b === null || !c)
            return false;
        metsClasse(c, "alphabet_api", b);
        metsClasse(c, "alphabet_maison", !b);
        return true;
    });

    racine.masquerTranscriptionsPhonetiques = sur(function (v) {
        return optionCorps("masquer_phonetique", v, false);
    });

    // "QC", "FR", "NA" or "UK": the pronunciation shown, one at a time.
    racine.metsAccentPrononciation = sur(function (code) {
        var c = corps();
        if (typeof code !== "string" || ACCENTS.indexOf(code) < 0 || !c)
            return false;
        ACCENTS.forEach(function (a) { metsClasse(c, "accent_" + a, a === code); });
        return true;
    });

    // ---- expanders ----

    function deplieurs() {
        return parClasse("deplieur");
    }

    function ouvre(deplieur, ouvert) {
        metsClasse(deplieur, "ouvert", ouvert);
        metsClasse(deplieur, "ferme", !ouvert);
    }

    function positions() {
        return deplieurs().map(function (d) { return aClasse(d, "ferme") ? "f" : "o"; }).join("");
    }

    // The view keeps the text after the last "=": the positions themselves.
    function annoncePositions() {
        envoie("qorvdico:?action=changementEtatAfficheur&parametresPresentation=" +
               encodeURIComponent("fleches=" + positions()));
    }

    // Positions as the page gave them: one letter per expander in page order;
    // a text holding anything but "o" and "f" changes nothing, and expanders
    // beyond its length keep theirs.
    racine.mets_positions_fleches = sur(function (texte) {
        if (typeof texte !== "string" || texte.length === 0 || !/^[of]+$/.test(texte))
            return false;
        var liste = deplieurs();
        for (var i = 0; i < liste.length && i < texte.length; ++i)
            ouvre(liste[i], texte.charAt(i) === "o");
        return true;
    });

    // "o" opens every expander, "f" closes them; the view is told, as after a
    // click.
    racine.mets_positions_toutes_fleches = sur(function (c) {
        if (c !== "o" && c !== "f")
            return false;
        deplieurs().forEach(function (d) { ouvre(d, c === "o"); });
        annoncePositions();
        return true;
    });

    racine.donne_positions_fleches = sur(positions);

    // ---- the synonym walk ----

    function synonyme(id) {
        var d = doc();
        if (typeof id !== "string" || id.length === 0 || !d || typeof d.getElementById !== "function")
            return null;
        var e = d.getElementById(id);
        return e && aClasse(e, "syn") ? e : null;
    }

    function selection() {
        var s = parClasse("syn").filter(function (e) { return aClasse(e, "selectionne"); });
        return s.length ? s[0] : null;
    }

    function choisis(element) {
        parClasse("syn").forEach(function (e) {
            if (e !== element && aClasse(e, "selectionne"))
                metsClasse(e, "selectionne", false);
        });
        metsClasse(element, "selectionne", true);
    }

    // Shown: laid out by the browser when it says so, else not under a hidden
    // block.
    function estVisible(element) {
        if (typeof element.getClientRects === "function")
            return element.getClientRects().length > 0;
        for (var e = element; e; e = e.parentNode)
            if (aClasse(e, "cachee"))
                return false;
        return true;
    }

    racine.selectionne_id = sur(function (id) {
        var e = synonyme(id);
        if (!e)
            return false;
        choisis(e);
        return true;
    });

    racine.centre_selection_verticalement = sur(function () {
        var e = selection();
        if (!e || typeof e.getBoundingClientRect !== "function" || typeof global.scrollTo !== "function")
            return false;
        var r = e.getBoundingClientRect();
        var hauteur = Number(global.innerHeight) || 0;
        var haut = (Number(global.scrollY) || 0) + r.top - (hauteur - r.height) / 2;
        global.scrollTo(Number(global.scrollX) || 0, Math.max(0, Math.round(haut)));
        return true;
    });

    // The ids of the synonyms shown, in page order, as texts.
    racine.donne_liste_syns_visibles = sur(function () {
        return parClasse("syn").filter(function (e) {
            return typeof e.id === "string" && e.id.length > 0 && estVisible(e);
        }).map(function (e) { return String(e.id); });
    });

    racine.donne_id_selectionne = sur(function () {
        var e = selection();
        return e ? String(e.id) : "";
    });

    // ---- the "+" button ----

    function entier(v) {
        var n = Math.round(Number(v));
        return isFinite(n) ? n : 0;
    }

    // Its place and size in the view's pixels: the page's own times the zoom.
    function boutonPlus(element) {
        var r = typeof element.getBoundingClientRect === "function" ? element.getBoundingClientRect() : null;
        var zoom = Number(global.qorvFacteurZoom);
        if (!isFinite(zoom) || zoom <= 0)
            zoom = 1;
        var x = r ? r.left : 0, y = r ? r.top : 0, l = r ? r.width : 0, h = r ? r.height : 0;
        envoie("qorvdico:?action=BoutonPlus&coordonnayX=" + entier(x * zoom) + "&coordonnayY=" + entier(y * zoom) +
               "&largeur=" + entier(l * zoom) + "&hauteur=" + entier(h * zoom));
    }

    racine.qorvBoutonPlus = sur(function (element) {
        if (!element || typeof element.getAttribute !== "function")
            return false;
        boutonPlus(element);
        return true;
    });

    // ---- pronunciations ----

    function attribut(element, nom) {
        var v = element.getAttribute(nom);
        return typeof v === "string" ? v : "";
    }

    function prononce(element) {
        envoie("qorvdico:?action=LireFichiersAudios&typeAudio=prononciation&fichiersAudios=" +
               encodeURIComponent(attribut(element, "data-audio")) +
               "&mot=" + encodeURIComponent(attribut(element, "data-mot")) +
               "&langue=" + encodeURIComponent(attribut(element, "data-langue")));
    }

    function estBoutonPrononciation(element) {
        return aClasse(element, "prononciation") && attribut(element, "role") === "button";
    }

    racine.qorvPrononce = sur(function (element) {
        if (!element || typeof element.getAttribute !== "function" || !estBoutonPrononciation(element))
            return false;
        prononce(element);
        return true;
    });

    // ---- clicks ----

    function clic(ev) {
        var fleche = null;
        for (var e = ev && ev.target; e && typeof e.getAttribute === "function"; e = e.parentNode) {
            if (aClasse(e, "bouton_plus")) {
                if (ev.preventDefault)
                    ev.preventDefault();
                boutonPlus(e);
                return;
            }
            if (estBoutonPrononciation(e)) {
                if (ev.preventDefault)
                    ev.preventDefault();
                prononce(e);
                return;
            }
            if (aClasse(e, "fleche") && !fleche)
                fleche = e;
            if (fleche && aClasse(e, "deplieur")) {
                if (ev.preventDefault)
                    ev.preventDefault();
                ouvre(e, aClasse(e, "ferme"));
                annoncePositions();
                return;
            }
            // A synonym clicked is the chosen one; its link still goes to the view.
            if (aClasse(e, "syn") && e.id) {
                choisis(e);
                return;
            }
        }
    }

    // Enter or space on a focused pronunciation plays it, as a click does.
    function touche(ev) {
        var e = ev && ev.target;
        if (!e || typeof e.getAttribute !== "function" || !estBoutonPrononciation(e))
            return;
        if (ev.key !== "Enter" && ev.key !== " ")
            return;
        if (ev.preventDefault)
            ev.preventDefault();
        prononce(e);
    }

    var d = doc();
    if (d && typeof d.addEventListener === "function") {
        d.addEventListener("click", sur(clic));
        d.addEventListener("keydown", sur(touche));
    }
})(typeof window !== "undefined" ? window : this, this);
