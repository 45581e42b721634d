// The page side of the program's HTML viewer: reports the selection, double
// clicks and context-menu requests to the program through the viewer's bridge,
// and carries out what the viewer asks of the page (highlight colour, zoom,
// the selection menu, a selection to restore). Plain JavaScript, no library.
(function (global) {
    "use strict";

    var NOM_INTERFACE = "InterfaceWebChannelDAfficheurHtmlQWebKit";
    var DELAI_SELECTION = 150;
    var BLOCS = {
        P: 1, DIV: 1, LI: 1, UL: 1, OL: 1, TD: 1, TH: 1, TR: 1, TABLE: 1, DD: 1, DT: 1, DL: 1, BODY: 1,
        H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1, BLOCKQUOTE: 1, SECTION: 1, ARTICLE: 1, PRE: 1, HTML: 1
    };

    var facteurZoom = 1;
    var dernierRapport = null;
    var minuterieSelection = null;

    function interfaceProgramme() {
        var canal = global.channel;
        if (canal && canal.objects && canal.objects[NOM_INTERFACE])
            return canal.objects[NOM_INTERFACE];
        return null;
    }

    // A command to the program: through the bridge when the page has it, else by
    // navigating to the command, which the viewer also reads.
    function envoie(lien) {
        var pont = interfaceProgramme();
        if (pont) {
            pont.EnvoieSignalTraiteUrlQorvProtocole(lien);
            return;
        }
        global.location.href = lien;
    }

    // "&key=value" pairs, every value percent-encoded.
    function parametres(paires) {
        var texte = "";
        for (var i = 0; i < paires.length; ++i)
            texte += "&" + paires[i][0] + "=" + encodeURIComponent(String(paires[i][1]));
        return texte;
    }

    function estElement(n) {
        return n && n.nodeType !== 3 && typeof n.tagName === "string";
    }

    function elementDe(n) {
        while (n && !estElement(n))
            n = n.parentNode;
        return n || null;
    }

    function blocDe(n) {
        var e = elementDe(n);
        while (e && !BLOCS[String(e.tagName).toUpperCase()])
            e = e.parentNode;
        return e || null;
    }

    function attributProche(n, nom) {
        for (var e = elementDe(n); e && typeof e.getAttribute === "function"; e = e.parentNode) {
            var v = e.getAttribute(nom);
            if (v !== null && v !== undefined)
                return v;
        }
        return "";
    }

    function langueDe(n) {
        var v = String(attributProche(n, "lang") || attributProche(n, "xml:lang")).toLowerCase();
        if (v.indexOf("fr") === 0)
            return "fr";
        if (v.indexOf("en") === 0)
            return "en";
        return "";
    }

    // The offset of a point (node, offset in it) in the text of its block, in
    // UTF-16 units.
    function decalageDansBloc(bloc, noeud, decalage) {
        if (!bloc || !bloc.ownerDocument || !bloc.ownerDocument.createRange)
            return decalage;
        var r = bloc.ownerDocument.createRange();
        r.selectNodeContents(bloc);
        r.setEnd(noeud, decalage);
        return r.toString().length;
    }

    // The command that describes a selection: its text, the text of its block,
    // its offset there, the fragment and the language around it.
    function commandeEtatSelection(selection, bloc, position, noeud) {
        return "qorvetatselection:" + parametres([
            ["contexte", bloc ? bloc.textContent : ""],
            ["position", position],
            ["selection", selection],
            ["fragment", attributProche(noeud, "data-fragment")],
            ["langue", langueDe(noeud)]
        ]);
    }

    function rapporteSelection() {
        minuterieSelection = null;
        var sel = global.getSelection ? global.getSelection() : null;
        var texte = "", bloc = null, position = 0, noeud = null;
        if (sel && sel.rangeCount > 0) {
            var r = sel.getRangeAt(0);
            texte = sel.toString();
            noeud = r.startContainer;
            bloc = blocDe(noeud);
            position = decalageDansBloc(bloc, r.startContainer, r.startOffset);
        }
        var commande = commandeEtatSelection(texte, bloc, position, noeud);
        // Once per settled change: the viewer also drops repeats.
        if (commande === dernierRapport)
            return;
        dernierRapport = commande;
        envoie(commande);
    }

    function surSelection() {
        if (minuterieSelection !== null)
            global.clearTimeout(minuterieSelection);
        minuterieSelection = global.setTimeout(rapporteSelection, DELAI_SELECTION);
    }

    function surDoubleClic(ev) {
        envoie("qorvdoubleclic:" + parametres([["langue", langueDe(ev && ev.target)]]));
    }

    function surMenuContextuel(ev) {
        if (ev.preventDefault)
            ev.preventDefault();
        envoie("qorvaffichemenucontextuel:" + parametres([
            ["coordonnayX", Math.round((ev.clientX || 0) * facteurZoom)],
            ["coordonnayY", Math.round((ev.clientY || 0) * facteurZoom)]
        ]));
    }

    // ---- what the viewer asks of the page ----

    global.changeCouleurSurlignay = function (couleur) {
        global.qorvCouleurSurlignay = String(couleur);
        var doc = global.document;
        if (!doc || !doc.querySelectorAll)
            return;
        var marques = doc.querySelectorAll("mark.surlignay");
        for (var i = 0; i < marques.length; ++i)
            marques[i].style.backgroundColor = global.qorvCouleurSurlignay;
    };

    global.dispatch_zoom = function (facteur) {
        var f = Number(facteur);
        if (isFinite(f) && f > 0)
            facteurZoom = f;
        global.qorvFacteurZoom = facteurZoom;
    };

    global.cacherMenuSelection = function () {
        var doc = global.document;
        var lien = doc && doc.getElementById ? doc.getElementById("qorv_menu_selection") : null;
        if (lien && lien.parentNode && lien.parentNode.removeChild)
            lien.parentNode.removeChild(lien);
    };

    // A small link beside the selection; its address ends in "menu_selection",
    // which the viewer turns into the selection menu.
    global.afficherMenuSelection = function () {
        var doc = global.document;
        var sel = global.getSelection ? global.getSelection() : null;
        if (!doc || !doc.createElement || !doc.body || !sel || sel.rangeCount === 0)
            return;
        var rect = sel.getRangeAt(0).getBoundingClientRect();
        var lien = doc.createElement("a");
        lien.id = "qorv_menu_selection";
        lien.href = "menu_selection";
        lien.textContent = "\u25BE";
        lien.style.position = "absolute";
        lien.style.left = Math.round(rect.right + (global.scrollX || 0) + 2) + "px";
        lien.style.top = Math.round(rect.bottom + (global.scrollY || 0) + 2) + "px";
        doc.body.appendChild(lien);
    };

    // A selection the page reported earlier, given back: the first occurrence of
    // its text is selected again.
    global.MetsSelectionPourDOM = function (etat) {
        global.qorvSelectionPourDOM = String(etat);
        if (global.find && global.getSelection) {
            var sel = global.getSelection();
            if (sel.removeAllRanges)
                sel.removeAllRanges();
            global.find(global.qorvSelectionPourDOM, true, false, true, false, false, false);
        }
    };

    // For the tests and the work view's own scripts.
    global.qorvCommandeEtatSelection = commandeEtatSelection;
    global.qorvLangueDe = langueDe;
    global.qorvParametres = parametres;
    global.qorvEnvoie = envoie;

    var doc = global.document;
    if (doc && doc.addEventListener) {
        doc.addEventListener("selectionchange", surSelection);
        doc.addEventListener("dblclick", surDoubleClic);
        doc.addEventListener("contextmenu", surMenuContextuel);
    }
})(typeof window !== "undefined" ? window : this);
