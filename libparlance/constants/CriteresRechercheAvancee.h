#pragma once

// The vocabulary of advanced-search queries: the identifiers of the criteria (what is
// tested) and of the operators (how), their codes in the data files and the search
// index, their labels, the kind of value each criterion expects, the languages where
// it exists, and the texts with which a word criterion becomes a dictionary pattern
// or an anagram result is marked.
//
// The identifiers are UniChaine texts built while the library loads (group
// kOrdreClesOptions) and read-only afterwards; the tables and the pattern texts are
// fixed when the library is built. Every function here only reads: any thread.

#include <cstdint>
#include <span>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class UniChaine;

#define CRITERE(nom, ident, code, nomCritere, etiquette, type, langues, options, min, max, commentaire) \
    extern LIBPARLANCE_EXPORT UniChaine const nom;
#include "libparlance/constants/CriteresRechercheAvancee.inc"
#undef CRITERE
#define OPERATEUR(nom, ident, code, etiquette, comparaison) extern LIBPARLANCE_EXPORT UniChaine const nom;
#include "libparlance/constants/OperateursRechercheAvancee.inc"
#undef OPERATEUR

// The kind of value a criterion expects.
enum class eTypeResultatAttendu : int32_t {
    kMot = 0,         // a word (default ValeurRechercheAvancee::MotVide)
    kChaine = 1,      // a text (default ValeurRechercheAvancee::ChaineVide)
    kNombre = 2,      // a number between the criterion's bounds (default 0)
    kEnumeration = 3, // one value of the criterion's enumeration
};

// The bits of a criterion's input options, read by the advanced-search window.
enum eOptionEntreeValeur : uint32_t {
    kEntreeAvecCompletions = 1,   // completions (an enumeration's list can be edited)
    kEntreeEchelleFrequence = 2,  // a number shown with the labels of the frequency scale
    kEntreeMenuJokers = 4,        // the menu of wildcards
    kEntreeAutreLangue = 8,       // a word of the other language
    kEntreeThemeDansListe = 16,   // a theme chosen in an editable list
};

// One criterion of the catalogue as the tables fix it.
struct LIBPARLANCE_EXPORT InfoCritere {
    UniChaine const *ident;
    int32_t code;
    // Name (lists of criteria) and label (long form of a query); domain "Ling",
    // context "critère de recherche avancée".
    ChaineLocalisable nom;
    ChaineLocalisable etiquette;
    eTypeResultatAttendu type;
    uint32_t langues;                     // 2 French, 4 English, 6 both
    uint32_t optionsEntree;               // eOptionEntreeValeur bits
    int32_t minimum;                      // bounds of a number (0 and 0 otherwise)
    int32_t maximum;
    std::string_view commentaireOperateurs; // the comment of its operators' labels
    // The operators offered, in display order; a null entry is a separator.
    std::span<UniChaine const *const> operateurs;
};

// The criteria in code order (codes 1 to 20).
LIBPARLANCE_EXPORT std::span<InfoCritere const> DonneInfosCriteres();
// The criterion with that identifier, or null.
LIBPARLANCE_EXPORT InfoCritere const *InfoCriterePourIdent(UniChaine const &ident);

// The identifier of a criterion number; 0 and any number outside 1 to 20 give the
// shared null string.
LIBPARLANCE_EXPORT UniChaine const &EnumCritereAIdentCritere(unsigned int code);
// The number of a criterion identifier (exact, case-sensitive); 0 for an unknown one.
LIBPARLANCE_EXPORT unsigned int IdentCritereAEnumCritere(UniChaine const &ident);
// Whether the French name of the criterion of that number is feminine (true for 2,
// 3, 8, 9, 14, 18 and 19), and whether the side panel of the result page names it in
// the plural (true for 2, 4, 5, 9, 10, 11 and 19); false outside 1 to 20.
LIBPARLANCE_EXPORT bool CritereEstDeGenreFeminin(unsigned int code);
LIBPARLANCE_EXPORT bool UtiliserPlurielPourSidebar(unsigned int code);
// The plural of the criterion's name for the side panel ("Catégories", context
// "Pluriel du critère 'Catégorie'", domain "Ling"); empty outside 1 to 20.
LIBPARLANCE_EXPORT ChaineLocalisable DonnePlurielPourSidebar(unsigned int code);

// One operator as the tables fix it.
struct LIBPARLANCE_EXPORT InfoOperateur {
    UniChaine const *ident;
    int32_t codeMot;        // CritereRechercheAvancee::eOperateurCritereMot, -1 for the others
    char const *etiquette;  // null for the operators offered by no criterion
    int32_t comparaison;    // 0 <, 1 <=, 2 =, 3 >=, 4 >, 5 !=
};

LIBPARLANCE_EXPORT std::span<InfoOperateur const> DonneInfosOperateurs();
LIBPARLANCE_EXPORT InfoOperateur const *InfoOperateurPourIdent(UniChaine const &ident);
// The label of an operator as a criterion offers it: "avec" for kOperateurContient of
// kCritereMotCompose; the operator's own label otherwise; the comment names the
// criterion. An operator without label gives an empty text.
LIBPARLANCE_EXPORT ChaineLocalisable EtiquetteOperateur(InfoCritere const &critere, InfoOperateur const &operateur);

// The comparison of sorted integer keys that an operator of an enumerated (kind 3) or
// numeric (kind 2) criterion asks for: an enumeration compares for equality except
// under kOperateurNEstPas (different); a number under one of the five comparison
// operators compares as that operator says, under any other for equality.
LIBPARLANCE_EXPORT int32_t ComparaisonPourOperateur(UniChaine const &operateur, eTypeResultatAttendu type);

// Texts of the patterns of word operators and of the marks of anagram results.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotifEtoile;                // "*"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotifEtoileInterrogation;   // "*?"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotifInterrogationEtoile;   // "?*"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotifAccoladeOuvrante;      // "{"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotifAccoladeFermante;      // "}"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutMarqueAnagramme;       // "<no-b>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinMarqueAnagramme;         // "</no-b>"

