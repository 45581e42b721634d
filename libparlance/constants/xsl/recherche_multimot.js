// Quorvel: the script of the multi-word search page.
//
// A click on a filter's choice (class "filtre_critere", its filter in
// data-type, its value in data-ident; "tous" switches the filter off), on a sort
// (class "tri", data-valeur; the sort in force changes direction, another takes
// its data-ordre-defaut) or on an option's check box (class "case_option",
// data-cle) asks the program for the change with a link of the program's scheme:
//
//   qorvdico:?action=miseAJourDynamique&actionJavaScript=changementFiltre&type=…&valeur=…
//   qorvdico:?action=miseAJourDynamique&actionJavaScript=changementTri&type=…&ordre=…
//   qorvdico:?action=miseAJourDynamique&actionJavaScript=caseACocher&cle=…&valeur=vrai|faux
//
// The program answers by calling QuorvelMultiMots.recoisReponse with the
// engine's JSON text: {"cardinalitay", "criteres", "filtres", "mots",
// "nomAction": "rafraichirRecherche", "pagination", "tris"}, every member a
// string. The answer is only read with JSON.parse; the three fragments, which
// our sheet wrote, go into their zones ("zone_resultats", "zone_tris",
// "zone_filtres"), and the search's parameters into the criteria's
// data-parametres-contenu. An answer that does not have that form, or comes
// when no change was asked for, is dropped.

var QuorvelMultiMots = (function () {
    "use strict";

    var kTailleMaxValeur = 1024;
    // A change sent and not yet answered.
    var enAttente = false;

    function envoie(lien) {
        enAttente = true;
        window.location.href = lien;
    }

    // A value our sheet wrote: a string of reasonable length.
    function valeur(element, attribut) {
        var v = element.getAttribute(attribut);
        if (typeof v !== "string" || v.length === 0 || v.length > kTailleMaxValeur)
            return null;
        return v;
    }

    function classes(element) {
        return String(element.className || "").split(/\s+/);
    }

    function aClasse(element, nom) {
        return classes(element).indexOf(nom) >= 0;
    }

    function lien(action, parametres) {
        var texte = "qorvdico:?action=miseAJourDynamique&actionJavaScript=" + action;
        for (var i = 0; i < parametres.length; ++i)
            texte += "&" + parametres[i][0] + "=" + encodeURIComponent(parametres[i][1]);
        return texte;
    }

    function changeFiltre(element) {
        var type = valeur(element, "data-type");
        var ident = element.getAttribute("data-ident");
        if (type === null || typeof ident !== "string" || ident.length > kTailleMaxValeur)
            return false;
        // A choice without identifier names no value: only "tous" clears.
        if (ident.length === 0)
            return false;
        envoie(lien("changementFiltre", [["type", type], ["valeur", ident]]));
        return true;
    }

    function changeTri(element) {
        var tri = valeur(element, "data-valeur");
        if (tri === null)
            return false;
        var ordre;
        if (aClasse(element, "courant"))
            ordre = element.getAttribute("data-ordre") === "croissant" ? "decroissant" : "croissant";
        else
            ordre = element.getAttribute("data-ordre-defaut") === "decroissant" ? "decroissant" : "croissant";
        envoie(lien("changementTri", [["type", tri], ["ordre", ordre]]));
        return true;
    }

    function changeCase(element) {
        var cle = valeur(element, "data-cle");
        if (cle === null)
            return false;
        // The box as it is after the click.
        var cochee = element.checked === true ||
                     (element.checked === undefined && element.getAttribute("checked") === null);
        envoie(lien("caseACocher", [["cle", cle], ["valeur", cochee ? "vrai" : "faux"]]));
        return true;
    }

    // The element of the click or its nearest ancestor of one of our classes.
    function cible(element) {
        for (var e = element; e; e = e.parentNode) {
            if (!e.getAttribute)
                return null;
            if (aClasse(e, "filtre_critere") || aClasse(e, "tri") || aClasse(e, "case_option"))
                return e;
        }
        return null;
    }

    function clic(ev) {
        var e = cible(ev.target);
        if (!e)
            return;
        var envoye = aClasse(e, "filtre_critere") ? changeFiltre(e)
                   : aClasse(e, "tri") ? changeTri(e)
                   : changeCase(e);
        if (envoye && !aClasse(e, "case_option"))
            ev.preventDefault();
    }

    function remplis(id, html) {
        var zone = document.getElementById(id);
        if (!zone)
            return false;
        zone.innerHTML = html;
        return true;
    }

    // The engine's answer to the last change; true when the page was updated.
    function recoisReponse(texte) {
        if (!enAttente || typeof texte !== "string")
            return false;
        var r;
        try {
            r = JSON.parse(texte);
        } catch (e) {
            return false;
        }
        if (r === null || typeof r !== "object" || r.nomAction !== "rafraichirRecherche")
            return false;
        var membres = ["cardinalitay", "criteres", "filtres", "mots", "tris"];
        for (var i = 0; i < membres.length; ++i)
            if (typeof r[membres[i]] !== "string")
                return false;
        enAttente = false;
        remplis("zone_resultats", r.mots);
        remplis("zone_tris", r.tris);
        remplis("zone_filtres", r.filtres);
        var criteres = document.getElementById("criteres_multimot");
        if (criteres)
            criteres.setAttribute("data-parametres-contenu", r.criteres);
        return true;
    }

    if (typeof document !== "undefined" && document.addEventListener)
        document.addEventListener("click", clic);

    return {
        recoisReponse: recoisReponse
    };
})();
