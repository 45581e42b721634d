// The page functions of an encyclopedia article shown by the program, and the
// double click that looks a word up. Pages from outside never get the script
// bridge: every command reaches the program as a navigation to one of its
// command links, which the view catches. Arguments are used as text, never as
// markup. Plain JavaScript, no library.
(function (global) {
    "use strict";

    var doc = global.document;

    // The selection scripts send their commands through this.
    if (typeof global.dicosquorvel_envoie !== "function") {
        global.dicosquorvel_envoie = function (lien) {
            global.location.href = String(lien);
        };
    }

    function langueDePage() {
        var racine = doc && doc.documentElement;
        var langue = racine && racine.getAttribute ? String(racine.getAttribute("lang") || "") : "";
        return langue.substring(0, 2).toLowerCase();
    }

    function classes(element) {
        var c = element && typeof element.className === "string" ? element.className : "";
        return c.split(/\s+/).filter(function (x) { return x.length > 0; });
    }

    function ajouteClasse(element, nom) {
        var c = classes(element);
        if (c.indexOf(nom) < 0) {
            c.push(nom);
            element.className = c.join(" ");
        }
    }

    // Links that leave the encyclopedia are marked, so that the sheet shows
    // them and the program opens them in the outside browser.
    global.MarquerLiensExternes = function () {
        if (!doc || !doc.getElementsByTagName)
            return 0;
        var liens = doc.getElementsByTagName("a");
        var n = 0;
        for (var i = 0; i < liens.length; ++i) {
            var href = String(liens[i].getAttribute("href") || "");
            if (/^(https?:)?\/\//i.test(href) && !/\.wikipedia\.org\//i.test(href)) {
                ajouteClasse(liens[i], "brenmarExterne");
                ++n;
            }
        }
        return n;
    };

    // The footer: the article's licence and source, in the page's language.
    global.ConstruirePiedDePage = function () {
        if (!doc || !doc.body || doc.getElementById("brenmarPiedDePage"))
            return false;
        var pied = doc.createElement("div");
        pied.id = "brenmarPiedDePage";
        pied.appendChild(doc.createTextNode(langueDePage() === "fr"
            ? "Texte de Wikipédia, disponible sous licence Creative Commons attribution, partage dans les mêmes conditions."
            : "Text from Wikipedia, available under the Creative Commons Attribution-ShareAlike License."));
        doc.body.appendChild(pied);
        return true;
    };

    // The encyclopedia's page indicators (protection, featured article…)
    // move under the title, where the program's sheet expects them.
    global.DeplacerBlocMediaWikiIndicators = function () {
        if (!doc || !doc.getElementById)
            return false;
        var bloc = doc.getElementById("mw-indicators") ||
            (doc.getElementsByClassName ? doc.getElementsByClassName("mw-indicators")[0] : null);
        var titre = doc.getElementById("firstHeading");
        if (!bloc || !titre || !titre.parentNode)
            return false;
        titre.parentNode.insertBefore(bloc, titre.nextSibling);
        return true;
    };

    // The link to the same article in the other edition.
    global.AfficherLienTraduction = function (adresse, texte) {
        adresse = String(adresse === undefined || adresse === null ? "" : adresse);
        texte = String(texte === undefined || texte === null ? "" : texte);
        if (!doc || !doc.body || !/^https?:\/\//i.test(adresse))
            return false;
        var lien = doc.getElementById("brenmarLienTraduction");
        if (!lien) {
            lien = doc.createElement("a");
            lien.id = "brenmarLienTraduction";
            var titre = doc.getElementById("firstHeading");
            if (titre && titre.parentNode)
                titre.parentNode.insertBefore(lien, titre);
            else
                doc.body.insertBefore(lien, doc.body.firstChild);
        }
        lien.setAttribute("href", adresse);
        lien.textContent = texte;
        return true;
    };

    // Whether an edition's language is in use: the page's links to that
    // edition (the encyclopedia's own and the program's translation link)
    // show only when it is.
    function montreEdition(code, actif) {
        if (!doc || !doc.querySelectorAll)
            return 0;
        var montre = !!actif && actif !== "0";
        var liens = doc.querySelectorAll(".interlanguage-link.interwiki-" + code);
        for (var i = 0; i < liens.length; ++i)
            liens[i].style.display = montre ? "" : "none";
        var traduction = doc.getElementById("brenmarLienTraduction");
        var cible = traduction ? String(traduction.getAttribute("href") || "") : "";
        if (traduction && new RegExp("^https?://" + code + "\\.", "i").test(cible))
            traduction.style.display = montre ? "" : "none";
        return liens.length;
    }
    global.MetsFrancaisActif = function (actif) { return montreEdition("fr", actif); };
    global.MetsAnglaisActif = function (actif) { return montreEdition("en", actif); };

    // A double click on a word: its selection is reported, then the program
    // looks the selected word up. A page makes one navigation at a time: the
    // second command leaves in a task of its own.
    if (doc && doc.addEventListener) {
        doc.addEventListener("dblclick", function () {
            if (typeof global.dicosquorvel_etatSelection === "function")
                global.dicosquorvel_envoie(global.dicosquorvel_etatSelection());
            var langue = langueDePage();
            global.setTimeout(function () {
                global.dicosquorvel_envoie("qorvdoubleclic:&langue=" + encodeURIComponent(langue));
            }, 0);
        });
    }
})(typeof window !== "undefined" ? window : this);
