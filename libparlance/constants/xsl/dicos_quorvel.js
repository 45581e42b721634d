// Quorvel: the script of the article pages.
//
// The page asks the program for things by following links of the program's own
// scheme ("qorvdico:?action=..."); the program answers by calling
// QuorvelPage.recoisContenu with a JSON text. The answer is only ever read with
// JSON.parse: nothing the page receives is run. The HTML of an answer is the
// program's own rendering of an article fragment, already escaped.
//
// What it does: a click on a numbered usage mark asks for the mark's description
// and shows it in the page's bubble; a click on the alphabet switch shows the
// other phonetic alphabet's label and tells the program the new choice. A work's
// own script can add elements that open the bubble (ajouteOuvreur), asking with
// demandeContenu.

var QuorvelPage = (function () {
    "use strict";

    // The request whose answer the bubble waits for; an answer to any other
    // (late, repeated or made up) is dropped.
    var attendue = 0;
    var prochaine = 1;
    // What opens the bubble: {attribut, ouvre}, in the order added; the numbered
    // marks first, then the works' own.
    var ouvreurs = [];

    function envoie(lien) {
        window.location.href = lien;
    }

    function classes(element) {
        var c = element.className || "";
        return c.split(/\s+/).filter(function (x) { return x.length > 0; });
    }

    function metsClasse(element, nom, presente) {
        var liste = classes(element).filter(function (x) { return x !== nom; });
        if (presente)
            liste.push(nom);
        element.className = liste.join(" ");
    }

    // Only what a mark of our sheets carries: a number of 1 to 5 digits and a
    // two-letter language; anything else sends nothing.
    function ouvreMarque(element) {
        var numero = element.getAttribute("data-no-marque");
        var langue = element.getAttribute("data-langue");
        if (typeof numero !== "string" || !/^[0-9]{1,5}$/.test(numero) || Number(numero) > 65535)
            return false;
        if (typeof langue !== "string" || !/^[a-z]{2}$/.test(langue))
            return false;
        return demandeContenu("langue=" + langue + "&typeGen=genOuvrage&leFragment=",
                              "typeContenu=descriptionMarque&langueMarque=" + langue + "&noMarque=" + numero);
    }

    // Asks the program for a related content to show in the bubble: the two query
    // strings of the link, each sent encoded. The answer to this request only is
    // shown.
    function demandeContenu(parametresGenerateur, parametresContenu) {
        if (typeof parametresGenerateur !== "string" || typeof parametresContenu !== "string")
            return false;
        attendue = prochaine++;
        envoie("qorvdico:?action=contenuConnexe&idRequete=" + attendue +
               "&parametresGenerateur=" + encodeURIComponent(parametresGenerateur) +
               "&parametresContenu=" + encodeURIComponent(parametresContenu));
        return true;
    }

    // A click on an element carrying the attribute calls ouvre with the element;
    // when it answers true, the click goes no further.
    function ajouteOuvreur(attribut, ouvre) {
        if (typeof attribut !== "string" || typeof ouvre !== "function")
            return false;
        ouvreurs.push({ attribut: attribut, ouvre: ouvre });
        return true;
    }

    function ouvreurDe(element) {
        for (var i = 0; i < ouvreurs.length; ++i)
            if (element.getAttribute(ouvreurs[i].attribut) !== null)
                return ouvreurs[i];
        return null;
    }

    // The program's answer: {"idRequete": n, "html": "..."}. True when the bubble
    // shows it.
    function recoisContenu(texte) {
        var reponse;
        if (typeof texte !== "string")
            return false;
        try {
            reponse = JSON.parse(texte);
        } catch (e) {
            return false;
        }
        if (reponse === null || typeof reponse !== "object" || attendue === 0 ||
            reponse.idRequete !== attendue || typeof reponse.html !== "string")
            return false;
        var bulle = document.getElementById("bulleMarque");
        if (!bulle)
            return false;
        attendue = 0;
        bulle.innerHTML = reponse.html;
        metsClasse(bulle, "cachee", reponse.html.length === 0);
        return true;
    }

    function fermeBulle() {
        var bulle = document.getElementById("bulleMarque");
        if (bulle)
            metsClasse(bulle, "cachee", true);
        attendue = 0;
    }

    // The link offers the alphabet that is not shown: after the switch it offers
    // the one that was.
    function basculeAlphabet(lien) {
        var api = lien.getAttribute("data-est-api") === "1" ? "0" : "1";
        lien.setAttribute("data-est-api", api);
        var texte = lien.getAttribute(api === "1" ? "data-valeur-maison" : "data-valeur-api");
        lien.textContent = typeof texte === "string" ? texte : "";
        if (document.body)
            metsClasse(document.body, "alphabet_api", api === "1");
        envoie("qorvdico:?action=basculeAlphabet&est_api=" + api);
    }

    function clic(evenement) {
        var element = evenement.target;
        while (element && element.getAttribute) {
            if (element.id === "basculeAlphabet") {
                evenement.preventDefault();
                basculeAlphabet(element);
                return;
            }
            var ouvreur = ouvreurDe(element);
            if (ouvreur) {
                if (ouvreur.ouvre(element))
                    evenement.preventDefault();
                return;
            }
            if (element.id === "bulleMarque")
                return;
            element = element.parentNode;
        }
        fermeBulle();
    }

    ajouteOuvreur("data-no-marque", ouvreMarque);
    if (typeof document !== "undefined" && document.addEventListener)
        document.addEventListener("click", clic);

    return {
        ouvreMarque: ouvreMarque,
        demandeContenu: demandeContenu,
        ajouteOuvreur: ajouteOuvreur,
        recoisContenu: recoisContenu,
        fermeBulle: fermeBulle,
        basculeAlphabet: basculeAlphabet
    };
})();
