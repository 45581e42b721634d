#pragma once

// The XML vocabulary of the advanced-search result page: the container, preview,
// header, filter column (criteria, sorts, filters, check boxes, switches), results
// with their pagination, one result, the word links of criteria texts, partial pages
// and the timing report; and the localisable texts the page states.
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread); the templates are filled with UniChaine::Format (%s a
// UniChaine pointer, %d an integer). The full list is PageRechercheAvancee.inc.

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/ExportParlance.h"

class UniChaine;

namespace xmlra {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/PageRechercheAvancee.inc"
#undef GABARIT
#undef TEXTE

// The count of the header: "1 résultat" for one, "{1} résultats" otherwise (the count
// in place of {1}).
inline constexpr ChaineLocalisable kUnResultat{"1 résultat", "Chaine dans l'entête de la recherche avancée.", "Ling"};
inline constexpr ChaineLocalisable kNResultats{
    "{1} résultats", "Chaine dans l'entête de la recherche avancée. L'argument est le nombre de résultats.", "Ling"};
// The links of a filter to show more or fewer choices.
inline constexpr char kCommentairePlusMoins[] =
    "Pour afficher plus ou moins de choix dans les filtres de la recherche avancée et multimots";
inline constexpr ChaineLocalisable kPlus{"plus...", kCommentairePlusMoins, "Ling"};
inline constexpr ChaineLocalisable kMoins{"moins...", kCommentairePlusMoins, "Ling"};
// The switches of the filter menu.
inline constexpr char kCommentaireMenuFiltres[] = "Lien disponible dans le menu des filtres de la recherche avancée";
inline constexpr ChaineLocalisable kAfficherNomsPropres{"Afficher les noms propres", kCommentaireMenuFiltres, "Ling"};
inline constexpr ChaineLocalisable kMasquerNomsPropres{"Masquer les noms propres", kCommentaireMenuFiltres, "Ling"};
inline constexpr ChaineLocalisable kAfficherApercu{"Afficher l’aperçu", kCommentaireMenuFiltres, "Ling"};
inline constexpr ChaineLocalisable kMasquerApercuTexte{"Masquer l’aperçu", kCommentaireMenuFiltres, "Ling"};

} // namespace xmlra
