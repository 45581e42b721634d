#pragma once

// The result page of an advanced search as XML: the container, the preview, the
// header with the count, the filter column (criteria, sorts, filters, check boxes,
// switches) and, when there are results, the results of the current page with the
// pagination. The result set computes what the page shows (PageResultatsRA); this
// writer only lays it out, escaping every text that comes from the query or the
// dictionaries.

#include <cstdint>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"

class ContexteLocalisation;

struct LIBPARLANCE_EXPORT PageResultatsRA {
    // One value of a filter: identifier, label, number of results having it, selected.
    struct ValeurFiltre {
        UniChaine ident;
        UniChaine etiquette;
        int64_t nombre = 0;
        bool selectionnee = false;
    };
    struct Filtre {
        int32_t critere = 0;
        UniChaine etiquette;
        std::vector<ValeurFiltre> valeurs;
    };
    // A check box of the options (its key, its label, ticked).
    struct Forme {
        UniChaine valeur;
        UniChaine etiquette;
        bool selectionnee = false;
    };
    struct CritereResultat {
        int32_t code = 0;
        UniChaine ident;
        UniChaine valeur;
    };
    struct Resultat {
        UniChaine forme;
        UniChaine categ;
        UniChaine idMot;
        UniChaine idMotFlexion;
        UniChaine fragment;
        bool estDicoPerso = false;
        UniChaine langueISO;
        // The text of the word, already markup (an anagram result is marked).
        UniChaine texteXML;
        std::vector<int32_t> nosMotsSurlignes;
        std::vector<int32_t> nosDefsSurlignes;
        std::vector<UniChaine> formesFlechies;
        // The definition, already markup.
        UniChaine definitionXML;
        std::vector<CritereResultat> criteres;
    };

    UniChaine langueXML;
    UniChaine langueInterface;
    UniChaine region; // empty: "inconnu"
    UniChaine typeContenu;
    UniChaine baliseTitre;
    OptionsAffichageRA options;
    // The number of results; -1 when not counted.
    int64_t nbResultats = 0;
    UniChaine chaineEntete;
    bool interrompue = false;
    UniChaine operateurLogique; // "ET", "OU" or empty
    UniChaine parametresContenu;
    std::vector<UniChaine> criteres; // long forms, plain text
    std::vector<Filtre> filtres;
    std::vector<Forme> formes;
    bool peutMasquerNomsPropres = false;
    bool nomsPropresMasques = false;
    // The results of the current page.
    std::vector<Resultat> resultats;
};

// One measure of the timing report: a stage ("Total", "Calcul des mots", ...), its
// duration as text and, for the measure of one dictionary, its identifier.
struct LIBPARLANCE_EXPORT TempsCalculRA {
    UniChaine type;
    UniChaine duree;
    UniChaine identDico;
};

// The timing report: <temps_calcul> with one <temps> per measure.
LIBPARLANCE_EXPORT UniChaine DonneXMLPourTempsCalcul(std::vector<TempsCalculRA> const &temps);

// The script of the link action "ajouterOverlay" with the link's "delaiInitial" and
// "delaiChargement". The two values come from the page's link: each is written as
// the content of a single-quoted script string, its backslashes, quotes, line breaks
// and "<" escaped, so that no value can end the string or the script.
LIBPARLANCE_EXPORT UniChaine DonneJavaScriptAjouteOverlay(UniChaine const &delaiInitial,
                                                         UniChaine const &delaiChargement);

// The page, with the localised texts of the locale.
LIBPARLANCE_EXPORT UniChaine DonneXMLResultatsRA(PageResultatsRA const &page, ContexteLocalisation const &contexte,
                                                 DLocale locale);
