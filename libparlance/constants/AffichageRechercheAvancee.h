#pragma once

// The display options of the advanced-search result page (a nbk::TableTriee from
// UniChaine keys to UniChaine values that the caller passes and the page's links
// change), its sort keys, the texts with which result sets name filter values and
// classes, and the reading of the options when a result set is initialised. The
// multi-word expressions page shares the sort, order and column options.
//
// The keys are UniChaine texts built while the library loads (group
// kOrdreClesOptions), read-only afterwards; the functions only read: any thread.

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
}

using TableOptionsAffichageRA = nbk::TableTriee<UniChaine, UniChaine>;

// Option keys; each text is its name, except kOptionAffichageRATitreEntete
// ("kOptionAffichageTitreEntete").
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATriAppliquay;      // a sort key
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAOrdreTri;          // "croissant" or "decroissant"
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAOrdreTriCroissant;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAOrdreTriDecroissant;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAPageCourante;      // decimal, 1 when absent
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATailleTexte;       // decimal, 100 when absent
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAMasquerApercu;     // "1" hides the preview
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAMobileCompact;     // present: compact list
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATitreEntete;       // one of the four titles
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATitreEnteteMot;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATitreEnteteDefinitionContient;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATitreEnteteRimeAvec;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATitreEnteteMotComposeContient;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAMasquerColonne;    // "1" hides the side column
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRAForcerEntete;      // "1" forces the header
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRechercheInterrompue;

// Sort keys: "par pertinence" and "par catégorie" are exported; "alphabétique", "par
// domaine", "par fréquence" and "par nombre de lettres" are the others.
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATriAppliquayPertinence;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageRATriAppliquayCategorie;
LIBPARLANCE_EXPORT UniChaine const &TriAlphabetique();
LIBPARLANCE_EXPORT UniChaine const &TriParDomaine();
LIBPARLANCE_EXPORT UniChaine const &TriParFrequence();
LIBPARLANCE_EXPORT UniChaine const &TriParNombreDeLettres();

// The label of a sort key (domain "Ling", its text the key's); empty for a key that
// is not a sort key.
LIBPARLANCE_EXPORT ChaineLocalisable ChaineTraduiteTri(UniChaine const &cle);
// The order offered with a sort: "decroissant" for "par pertinence" and "par
// fréquence", "croissant" for the others.
LIBPARLANCE_EXPORT UniChaine const &OrdreDefautTri(UniChaine const &cle);

// The header criterion numbers of the compact list.
inline constexpr int32_t kCritereEnteteMot = 1;
inline constexpr int32_t kCritereEnteteDefinitionContient = 9993;
inline constexpr int32_t kCritereEnteteRimeAvec = 9996;
inline constexpr int32_t kCritereEnteteAucun = INT_MAX;
// The header criterion number of a title value; any other value gives INT_MAX.
LIBPARLANCE_EXPORT int32_t CritereEntetePourTitre(UniChaine const &titre);

// Filter and value texts.
LIBPARLANCE_EXPORT UniChaine const &FiltreTous();  // "tous": a filter that selects everything
LIBPARLANCE_EXPORT UniChaine const &TexteVrai();   // "vrai"
LIBPARLANCE_EXPORT UniChaine const &TexteFaux();   // "faux"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFiltreAucune;   // "aucune": no value
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFiltreAutre;    // "autre": any other value
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTraductionConnexe; // "connexe"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTraductionStricte; // "stricte"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJointureFiltreDefaut; // "%s, %s"

// Population classes "0" to "8" (10,000,000 inhabitants and more, then the lower
// bounds 5,000,000, 1,000,000, 500,000, 100,000, 50,000, 25,000 and 10,000, then 1 to
// 9,999); a population of 0 has no class.
LIBPARLANCE_EXPORT std::optional<int32_t> ClassePopulation(uint64_t habitants);
// Area classes "0" to "5" (10,000,000 km² and more, then 5,000,000, 1,000,000,
// 500,000 and 100,000, then below 100,000 km², 0 included).
LIBPARLANCE_EXPORT int32_t ClasseSuperficie(double km2);
// The class's identifier ("0"...) and label (domain "Ling"); class outside the range
// gives an empty identifier and label.
LIBPARLANCE_EXPORT nbk::ChaineN const &IdentClasse(int32_t classe);
LIBPARLANCE_EXPORT ChaineLocalisable EtiquetteClassePopulation(int32_t classe);
LIBPARLANCE_EXPORT ChaineLocalisable EtiquetteClasseSuperficie(int32_t classe);

// The stages of the timing report and the script of the link action "ajouterOverlay"
// (parameters "delaiInitial" and "delaiChargement", in that order).
extern LIBPARLANCE_EXPORT UniChaine const kTempsTotal;                  // "Total"
extern LIBPARLANCE_EXPORT UniChaine const kTempsCalculMots;             // "Calcul des mots"
extern LIBPARLANCE_EXPORT UniChaine const kTempsCalculMotsParDicos;     // "Calcul des mots par dicos"
extern LIBPARLANCE_EXPORT UniChaine const kTempsCalculResultats;        // "Calcul des résultats"
extern LIBPARLANCE_EXPORT UniChaine const kScriptAjouteOverlay; // "ajoute_overlay_chargement('%s', '%s');"

// What a result set reads from the options when it is initialised.
struct LIBPARLANCE_EXPORT OptionsAffichageRA {
    static constexpr int32_t kTaillePage = 100;
    static constexpr int32_t kLimiteResultats = 1000;
    static constexpr int32_t kLimiteResultatsReduite = 500;

    std::vector<UniChaine> trisOfferts;
    int32_t tailleTexte = 100;
    int32_t taillePage = kTaillePage;
    int32_t limiteResultats = kLimiteResultats;
    int32_t nbPagesMax = kLimiteResultats / kTaillePage;
    bool compact = false;
    int32_t critereEntete = kCritereEnteteAucun;
    bool masquerApercu = false;
    int32_t pageCourante = 1;
    UniChaine tri;
    UniChaine ordre;

    // The last page for a number of results: the pages needed at the page size, at
    // most nbPagesMax; 1 in the compact mode; 0 without results.
    int32_t DernierePage(int64_t nbResultats) const;
    // The current page kept between 1 and the last page.
    int32_t PageAffichee(int64_t nbResultats) const;
};

// Reads the options: the offered sorts "par pertinence", "alphabétique", "par
// catégorie"; the text size; 100 results a page and a limit of 1000, lowered to 500
// when one of the word patterns ends with "*" and has fewer than 4 characters other
// than "*"; the compact mode (no pages, the header criterion from the title); the
// preview ("1" hides it; without the key, the rhyme title does); the current page;
// the applied sort (one of the offered ones, "par pertinence" otherwise) and its
// order (the sort's default order unless "croissant" or "decroissant" is given). With
// the rhyme title, relevance is not offered and the sort is "alphabétique",
// increasing. A number that does not read keeps its default.
LIBPARLANCE_EXPORT OptionsAffichageRA LisOptionsAffichageRA(TableOptionsAffichageRA const &options,
                                                           std::span<nbk::ChaineN const> motifsMots = {});
