#pragma once

// The structure of a personal-dictionary entry as it is exported and recognised
// on import: the names of the attributes and categories in both languages, the
// tags of the four inflected forms, the sets of inflection types that classify
// an entry by gender and number, the empty values that look-ups answer when
// nothing matches, and the value keys of a simple advanced-search criterion.
//
// Texts are static-storage nbk::ChaineN (nothing runs at load) unless said
// otherwise. Language masks: bit 1 shifted left by the language code (2 French,
// 4 English, 6 both).

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

namespace rdico {

class InfoFormeDicoPerso;
class InfoFormeCanoniqueDicoPerso;

// The mask of one language: 1 << code (French 2, English 4; 0 for no language).
LIBPARLANCE_EXPORT uint32_t MasqueLangue(eLangue langue);

// ---- Attributes ----
// One attribute of the two built-in lists, with its French and English export
// names (separate constants even where the texts are equal).
struct NomsAttributDicoPerso {
    int32_t attribut;
    nbk::ChaineN francais;
    nbk::ChaineN anglais;
};
inline constexpr int kNbAttributsNomsPropres = 16;
inline constexpr int kNbAttributsAcronymes = 6;
// Proper nouns: 601 "Famille"/"LastName" ... 671 "Autre"/"Other".
extern LIBPARLANCE_EXPORT NomsAttributDicoPerso const kAttributsNomsPropres[kNbAttributsNomsPropres];
// Acronyms and abbreviations: 701 "Compagnie"/"Company" ... 722 "FonctionSociale"/"Profession".
extern LIBPARLANCE_EXPORT NomsAttributDicoPerso const kAttributsAcronymes[kNbAttributsAcronymes];
// The general attribute "Utiliser en correction": exported as the first name in
// every language, recognised under both.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kNePasUtiliserPourAnalyse; // "NePasUtiliserPourAnalyse"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kPourAnalyseSeulement;     // "PourAnalyseSeulement"

// ---- Inflected forms ----
enum eTypeFlexionDicoPerso : uint8_t {
    kMasculinSingulier = 1,
    kMasculinPluriel = 2,
    kFemininSingulier = 3,
    kFemininPluriel = 4,
};
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTagGroupeFlexions; // "flexions"
// Indexed by type: "" (0), "ms", "mp", "fs", "fp".
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTagsFlexions[5];
// The tag of a type, the null string outside 1 to 4.
LIBPARLANCE_EXPORT nbk::ChaineN const &TagFlexion(int type);
// The type of a tag (exact), 0 when none.
LIBPARLANCE_EXPORT int TypeFlexionSelonTag(std::u16string_view tag);

// Classification by the sorted inflection types an entry has: true when they are
// exactly the set named.
LIBPARLANCE_EXPORT bool EstAmbigenre(std::span<uint8_t const> typesTries);  // 1, 2, 3, 4
LIBPARLANCE_EXPORT bool EstFeminin(std::span<uint8_t const> typesTries);    // 3, 4
LIBPARLANCE_EXPORT bool EstMasculin(std::span<uint8_t const> typesTries);   // 1, 2
LIBPARLANCE_EXPORT bool EstPluriel(std::span<uint8_t const> typesTries);    // 2, 4
LIBPARLANCE_EXPORT bool EstSingulier(std::span<uint8_t const> typesTries);  // 1, 3

// ---- Categories ----
struct CategExporteeDicoPerso {
    int32_t categ;
    nbk::ChaineN noms[4]; // by language code; 0 and 3 empty
};
inline constexpr int kNbCategsExportees = 2;
// 6 (proper noun) "NP"/"PN"; 7 (acronym) "Acronyme"/"Acronym".
extern LIBPARLANCE_EXPORT CategExporteeDicoPerso const kCategsExportees[kNbCategsExportees];
// The name of the category in the interface language; the null string for a
// category without a record.
LIBPARLANCE_EXPORT nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(eLangue langueInterface, int32_t categ);
LIBPARLANCE_EXPORT nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte,
                                                                                 int32_t categ);
// Not empty and equal (exactly) to one of the names of any language.
LIBPARLANCE_EXPORT bool CategValideSelonChaine(nbk::ChaineN const &texte);
// The category of the first record with a matching name; 0 for none.
LIBPARLANCE_EXPORT int32_t DonneCategSelonChaine(nbk::ChaineN const &texte);

// ---- Empty results of look-ups ----
// The null string answered for an absent inflection tag, definition language or
// inflection type of an import.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kChaineVideDicoPerso;
// A glossary information that names nothing.
struct InfoGlossaireDicoPerso {
    UniChaine nom;
    int32_t numero = 0;
};
extern LIBPARLANCE_EXPORT InfoGlossaireDicoPerso const kInfoGlossaireVide;
extern LIBPARLANCE_EXPORT std::shared_ptr<InfoFormeDicoPerso> const kInfoFormeDicoPersoVide;
extern LIBPARLANCE_EXPORT std::shared_ptr<InfoFormeCanoniqueDicoPerso> const kInfoFormeCanoniqueDicoPersoVide;

// ---- Other constants ----
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSuffixeAffixe;       // "-"
inline constexpr int32_t kTypeEntreeAffixe = 9;
// The form of an entry with the affix suffix for an entry of type 9 (ajout set to
// 1), unchanged otherwise (ajout 0); avant is always 0.
LIBPARLANCE_EXPORT nbk::ChaineN FormeAvecAffixes(nbk::ChaineN const &forme, int32_t typeEntree, int &avant, int &ajout);
// Between the unrecognised lines of an import report.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSeparateurLignesErr; // "\n"
// Value keys of a simple advanced-search criterion (UTF-8 text, built at load).
extern LIBPARLANCE_EXPORT UniChaine const kCleOperateur;        // "Operateur"
extern LIBPARLANCE_EXPORT UniChaine const kCleOptionsRecherche; // "OptionsRecherche"
extern LIBPARLANCE_EXPORT UniChaine const kCleResultatAttendu;  // "ResultatAttendu"

} // namespace rdico
