// Quorvel: the script of the synonyms and antonyms pages.
//
// A synonym whose hyponyms can be shown under it carries an empty placeholder
// (class "sous_syns", id "sous_syn_<n>", its sense number in data-idSensSyn). The
// page asks the program for all of them at once with a link of the program's
// scheme, naming the page's last link identifier so that the loaded synonyms are
// numbered after it; the program answers by calling
// QuorvelSynonymes.recoisSousSyns with
// {"listeContenus":[{"contenu":…,"idSyn":…},…],"nomAction":"chargeSousNiveauSyn"}.
// The answer is only read with JSON.parse, and a fragment only goes into a
// placeholder the page asked for, once.

var QuorvelSynonymes = (function () {
    "use strict";

    // The placeholders asked for and not yet filled, by id.
    var attendus = {};

    function envoie(lien) {
        window.location.href = lien;
    }

    function placeholders() {
        var trouves = [];
        var tous = document.getElementsByClassName ? document.getElementsByClassName("sous_syns") : [];
        for (var i = 0; i < tous.length; ++i)
            trouves.push(tous[i]);
        return trouves;
    }

    // The highest number of the page's synonym links ("syn_ident_<n>").
    function dernierIdentifiant() {
        var dernier = 0;
        var liens = document.getElementsByClassName ? document.getElementsByClassName("syn") : [];
        for (var i = 0; i < liens.length; ++i) {
            var m = /^syn_ident_([0-9]{1,9})$/.exec(liens[i].id || "");
            if (m && Number(m[1]) > dernier)
                dernier = Number(m[1]);
        }
        return dernier;
    }

    // Asks for the sub-levels of every placeholder; true when a request left.
    function demandeSousSyns(element) {
        var demandes = [];
        placeholders().forEach(function (p) {
            var sens = p.getAttribute("data-idSensSyn");
            if (typeof sens !== "string" || !/^[0-9]{1,10}$/.test(sens) || Number(sens) === 0)
                return;
            if (!/^sous_syn_[0-9]{1,9}$/.test(p.id || ""))
                return;
            demandes.push({ idSensSyn: Number(sens), idSyn: p.id });
        });
        var dernier = dernierIdentifiant();
        if (demandes.length === 0 || dernier === 0)
            return false;
        attendus = {};
        demandes.forEach(function (d) { attendus[d.idSyn] = true; });
        envoie("qorvdico:?action=miseAJourDynamique&nomAction=actionVoirAussiSousSyns&dernierIdSyn=syn_ident_" +
               dernier + "&elemAffichable=" + (element === 2 ? 2 : 1) +
               "&json=" + encodeURIComponent(JSON.stringify(demandes)));
        return true;
    }

    // The program's answer; the number of placeholders filled.
    function recoisSousSyns(texte) {
        var reponse;
        if (typeof texte !== "string")
            return 0;
        try {
            reponse = JSON.parse(texte);
        } catch (e) {
            return 0;
        }
        if (reponse === null || typeof reponse !== "object" || reponse.nomAction !== "chargeSousNiveauSyn" ||
            !Array.isArray(reponse.listeContenus))
            return 0;
        var remplis = 0;
        reponse.listeContenus.forEach(function (c) {
            if (c === null || typeof c !== "object" || typeof c.idSyn !== "string" || typeof c.contenu !== "string")
                return;
            if (!Object.prototype.hasOwnProperty.call(attendus, c.idSyn))
                return;
            var cible = document.getElementById(c.idSyn);
            if (!cible)
                return;
            delete attendus[c.idSyn];
            cible.innerHTML = c.contenu;
            ++remplis;
        });
        return remplis;
    }

    return {
        demandeSousSyns: demandeSousSyns,
        recoisSousSyns: recoisSousSyns
    };
})();
