// Quorvel: the script of the advanced search's result page.
//
// Every change the user asks for goes to the engine as a link of the program's
// scheme, "qorvdico:?action=rechercheAvanceeScript&actionJavaScript=<action>&…",
// with the action's parameters percent-encoded:
//   changementTri (type, ordre), changementPage (pages), changementFiltre (type,
//   valeur), caseACocher (cle, valeur), resultatsAsync (aPartirDe, nb,
//   idPlaceholder), and ajouterOverlay (delaiInitial, delaiChargement) before
//   each of the first four.
// The program gives every answer back to QuorvelRechercheAvancee.recoisReponse:
// the overlay's statement "ajoute_overlay_chargement('<n>', '<n>');" (read as
// text, never run) or a JSON object whose "nomAction" is rafraichirRecherche,
// changementPageRecherche or resultatsRechercheAsync, read with JSON.parse. A
// program that runs the statement itself reaches the same function through the
// global ajoute_overlay_chargement.
//
// One request at a time leaves: an action waits for the overlay's answer, then
// goes. The "more" link of a compact group loads the group's next words into a
// placeholder the page asked for; the engine gives one word fewer than asked,
// so the script asks for one more than it shows.

var QuorvelRechercheAvancee = (function () {
    "use strict";

    var kLien = "qorvdico:?action=rechercheAvanceeScript&actionJavaScript=";
    var kDelaiInitial = "300";
    var kDelaiChargement = "100";
    // The action link that waits for the overlay.
    var enAttente = null;
    // The placeholders asked for, by id: the number of words each will add.
    var suitesDemandees = {};

    function envoie(lien) {
        window.location.href = lien;
    }

    function lien(action, parametres) {
        var texte = kLien + action;
        for (var i = 0; i < parametres.length; ++i)
            texte += "&" + parametres[i][0] + "=" + encodeURIComponent(parametres[i][1]);
        return texte;
    }

    function aClasse(element, classe) {
        return element && typeof element.className === "string" &&
               (" " + element.className + " ").indexOf(" " + classe + " ") >= 0;
    }

    function metsClasse(element, classe, oui) {
        var classes = String(element.className || "").split(" ").filter(function (c) {
            return c !== "" && c !== classe;
        });
        if (oui)
            classes.push(classe);
        element.className = classes.join(" ");
    }

    // The element itself or its closest ancestor of that class.
    function ancetre(element, classe) {
        for (var e = element; e; e = e.parentNode)
            if (aClasse(e, classe))
                return e;
        return null;
    }

    function nombre(texte, chiffres) {
        return typeof texte === "string" && new RegExp("^[0-9]{1," + chiffres + "}$").test(texte);
    }

    // The parameters of a control's action, checked; null when they do not fit.
    function parametresAction(element) {
        var action = element.getAttribute("data-action");
        var a = function (n) { return element.getAttribute(n); };
        switch (action) {
        case "changementTri":
            if (typeof a("data-type") !== "string" || a("data-type") === "" || a("data-type").length > 64 ||
                (a("data-ordre") !== "croissant" && a("data-ordre") !== "decroissant"))
                return null;
            return [["type", a("data-type")], ["ordre", a("data-ordre")]];
        case "changementPage":
            if (!nombre(a("data-pages"), 6) || Number(a("data-pages")) === 0)
                return null;
            return [["pages", a("data-pages")]];
        case "changementFiltre":
            if (!nombre(a("data-type"), 5) || typeof a("data-valeur") !== "string" || a("data-valeur") === "" ||
                a("data-valeur").length > 1000)
                return null;
            return [["type", a("data-type")], ["valeur", a("data-valeur")]];
        case "caseACocher":
            if (typeof a("data-cle") !== "string" || !/^[A-Za-z]{1,64}$/.test(a("data-cle")) ||
                (a("data-valeur") !== "vrai" && a("data-valeur") !== "faux"))
                return null;
            return [["cle", a("data-cle")], ["valeur", a("data-valeur")]];
        default:
            return null;
        }
    }

    // An action of the page: the overlay first, the action once it shows.
    function demande(action, parametres) {
        enAttente = lien(action, parametres);
        envoie(lien("ajouterOverlay", [["delaiInitial", kDelaiInitial], ["delaiChargement", kDelaiChargement]]));
    }

    function overlay(visible) {
        var o = document.getElementById("ra_overlay");
        if (o) {
            metsClasse(o, "visible", visible);
            metsClasse(o, "cache", !visible);
        }
    }

    // The overlay's answer: show it, then send the action that waited for it.
    function ajouteOverlay(delaiInitial, delaiChargement) {
        if (!nombre(String(delaiInitial), 6) || !nombre(String(delaiChargement), 6))
            return false;
        if (typeof setTimeout === "function")
            setTimeout(function () { overlay(true); }, Number(delaiInitial));
        else
            overlay(true);
        if (enAttente !== null) {
            var l = enAttente;
            enAttente = null;
            envoie(l);
        }
        return true;
    }

    // ---- Compact groups ----

    function entier(element, nom) {
        var v = element.getAttribute(nom);
        return nombre(v, 9) ? Number(v) : -1;
    }

    function texteGroupe(groupe, affiches) {
        var nbMax = entier(groupe, "data-nb-max");
        var reste = nbMax - affiches;
        var texte;
        if (reste > 0)
            texte = groupe.getAttribute(reste === 1 ? "data-texte-sing" : "data-texte-plur");
        else
            texte = groupe.getAttribute("data-texte-reduire");
        var n = reste > 0 ? reste : entier(groupe, "data-nb-min");
        return String(texte === null ? "" : texte).replace("{0}", String(n));
    }

    function lienGroupe(groupe) {
        for (var i = 0; i < groupe.children.length; ++i)
            if (aClasse(groupe.children[i], "plus_resultats"))
                return groupe.children[i];
        return null;
    }

    // The "more" link of a group: its next words, or back to the first ones once
    // every word shows.
    function plusResultats(groupe) {
        var idx = entier(groupe, "data-idx");
        var nbMax = entier(groupe, "data-nb-max");
        var nbMin = entier(groupe, "data-nb-min");
        var increment = entier(groupe, "data-increment");
        if (idx < 0 || nbMax < 0 || nbMin < 0 || increment <= 0 || !/^ra_groupe_[0-9]{1,9}$/.test(groupe.id))
            return false;
        var suite = document.getElementById("ra_suite_" + idx);
        if (!suite)
            return false;
        var affiches = entier(groupe, "data-affiches");
        if (affiches < 0)
            affiches = nbMin;
        if (affiches >= nbMax) {
            suite.innerHTML = "";
            groupe.setAttribute("data-affiches", String(nbMin));
            var l = lienGroupe(groupe);
            if (l)
                l.textContent = texteGroupe(groupe, nbMin);
            return true;
        }
        var nb = Math.min(increment, nbMax - affiches);
        suitesDemandees[suite.id] = nb;
        envoie(lien("resultatsAsync", [["aPartirDe", String(idx + affiches - nbMin)], ["nb", String(nb + 1)],
                                       ["idPlaceholder", suite.id]]));
        return true;
    }

    function recoisSuite(idPlaceholder, mots) {
        if (!Object.prototype.hasOwnProperty.call(suitesDemandees, idPlaceholder))
            return false;
        var cible = document.getElementById(idPlaceholder);
        if (!cible)
            return false;
        var ajoutes = suitesDemandees[idPlaceholder];
        delete suitesDemandees[idPlaceholder];
        cible.innerHTML = (cible.innerHTML || "") + mots;
        var groupe = cible.parentNode;
        if (groupe && aClasse(groupe, "separateur_entete")) {
            var affiches = entier(groupe, "data-affiches");
            if (affiches < 0)
                affiches = entier(groupe, "data-nb-min");
            affiches += ajoutes;
            groupe.setAttribute("data-affiches", String(affiches));
            var l = lienGroupe(groupe);
            if (l)
                l.textContent = texteGroupe(groupe, affiches);
        }
        return true;
    }

    // ---- Answers ----

    function remplis(id, html) {
        var e = document.getElementById(id);
        if (e)
            e.innerHTML = html;
    }

    function chaines(reponse, noms) {
        for (var i = 0; i < noms.length; ++i)
            if (typeof reponse[noms[i]] !== "string")
                return false;
        return true;
    }

    // The program's answer; true when the page took it.
    function recoisReponse(texte) {
        if (typeof texte !== "string")
            return false;
        var overlayDemande = /^ajoute_overlay_chargement\('([0-9]{1,6})', '([0-9]{1,6})'\);$/.exec(texte);
        if (overlayDemande)
            return ajouteOverlay(overlayDemande[1], overlayDemande[2]);
        var reponse;
        try {
            reponse = JSON.parse(texte);
        } catch (e) {
            return false;
        }
        if (reponse === null || typeof reponse !== "object" || Array.isArray(reponse))
            return false;
        switch (reponse.nomAction) {
        case "rafraichirRecherche":
            if (!chaines(reponse, ["cardinalitay", "criteres", "filtres", "mots", "pagination", "tris"]))
                return false;
            remplis("ra_mots", reponse.mots);
            remplis("ra_filtres", reponse.filtres);
            remplis("ra_tris", reponse.tris);
            remplis("ra_pagination", reponse.pagination);
            var cardinalitay = document.getElementById("ra_cardinalitay");
            if (cardinalitay)
                cardinalitay.textContent = reponse.cardinalitay === "-1" ? "" : reponse.cardinalitay;
            if (document.body)
                document.body.setAttribute("data-criteres", reponse.criteres);
            suitesDemandees = {};
            overlay(false);
            return true;
        case "changementPageRecherche":
            if (!chaines(reponse, ["mots", "pagination"]))
                return false;
            remplis("ra_mots", reponse.mots);
            remplis("ra_pagination", reponse.pagination);
            suitesDemandees = {};
            overlay(false);
            return true;
        case "resultatsRechercheAsync":
            if (!chaines(reponse, ["idPlaceholder", "mots"]))
                return false;
            return recoisSuite(reponse.idPlaceholder, reponse.mots);
        default:
            return false;
        }
    }

    // ---- Clicks ----

    function clique(ev) {
        var cible = ev && ev.target;
        var controle = ancetre(cible, "action_ra");
        if (controle) {
            if (ev.preventDefault)
                ev.preventDefault();
            var parametres = parametresAction(controle);
            if (parametres !== null)
                demande(controle.getAttribute("data-action"), parametres);
            return;
        }
        var plus = ancetre(cible, "plus_resultats");
        if (plus) {
            if (ev.preventDefault)
                ev.preventDefault();
            var groupe = ancetre(plus, "separateur_entete");
            if (groupe)
                plusResultats(groupe);
            return;
        }
        var plusMoins = ancetre(cible, "plus") || ancetre(cible, "moins");
        var filtre = plusMoins && ancetre(plusMoins, "filtre");
        if (filtre) {
            if (ev.preventDefault)
                ev.preventDefault();
            metsClasse(filtre, "deplie", aClasse(plusMoins, "plus"));
            return;
        }
        var apercu = ancetre(cible, "bascule_apercu");
        var contenant = apercu && ancetre(apercu, "contenant");
        if (contenant) {
            if (ev.preventDefault)
                ev.preventDefault();
            metsClasse(contenant, "sans_apercu", !aClasse(contenant, "sans_apercu"));
        }
    }

    if (typeof document !== "undefined" && document.addEventListener)
        document.addEventListener("click", clique);

    return {
        recoisReponse: recoisReponse,
        ajouteOverlay: ajouteOverlay,
        plusResultats: plusResultats
    };
})();

function ajoute_overlay_chargement(delaiInitial, delaiChargement) {
    return QuorvelRechercheAvancee.ajouteOverlay(delaiInitial, delaiChargement);
}
