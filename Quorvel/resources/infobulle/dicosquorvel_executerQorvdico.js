// The links of the correction bubble's page: a link of the program's scheme
// ("qorvdico:") is a command for the program, sent through the viewer's bridge
// when the page has it, else by navigating to it, which the viewer also reads.
// No other link is followed from the page. Plain JavaScript, no library.
(function (global) {
    "use strict";

    var NOM_INTERFACE = "InterfaceWebChannelDAfficheurHtmlQWebKit";
    var SCHEMA = "qorvdico:";

    function interfaceProgramme() {
        var canal = global.channel;
        if (canal && canal.objects && canal.objects[NOM_INTERFACE])
            return canal.objects[NOM_INTERFACE];
        return null;
    }

    // Any command of the program's page conventions ("qorv…:").
    global.dicosquorvel_envoie = function (lien) {
        var pont = interfaceProgramme();
        if (pont) {
            pont.EnvoieSignalTraiteUrlQorvProtocole(String(lien));
            return;
        }
        global.location.href = String(lien);
    };

    // Runs a link of the program's scheme; false for any other link.
    global.executerQorvdico = function (lien) {
        lien = String(lien || "");
        if (lien.indexOf(SCHEMA) !== 0)
            return false;
        global.dicosquorvel_envoie(lien);
        return true;
    };

    function lienDe(n) {
        for (; n && n.nodeType === 1; n = n.parentNode)
            if (String(n.tagName).toLowerCase() === "a")
                return n;
        return null;
    }

    var doc = global.document;
    if (doc && doc.addEventListener) {
        doc.addEventListener("click", function (ev) {
            var lien = lienDe(ev.target);
            if (!lien)
                return;
            // The page itself never navigates away.
            ev.preventDefault();
            global.executerQorvdico(lien.getAttribute("href"));
        });
    }
})(typeof window !== "undefined" ? window : this);
