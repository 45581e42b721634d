#pragma once

// Marks and texts of the readers of the binary dictionary data: birth types and
// remark links of the diachronic dictionary, the introductions of grammatical
// descriptions and language names, the joining of two affix parts, and the
// clean-up of historical forms and evolution texts.
//
// Texts are static-storage nbk::ChaineN or UniChaine built at load; the
// operations are pure and may run on any thread.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace diacro {

// Birth types of a word: 1 inherited, 2 borrowed, 4 created.
extern LIBPARLANCE_EXPORT UniChaine const kTexteNaissanceHerite;   // "hérité"
extern LIBPARLANCE_EXPORT UniChaine const kTexteNaissanceEmprunte; // "emprunté"
extern LIBPARLANCE_EXPORT UniChaine const kTexteNaissanceCree;     // "créé"
// The text of a birth type; empty for any other value.
LIBPARLANCE_EXPORT UniChaine DonneChaineTypeNaissance(int type);

// The placeholder of a remark's word link, followed by a dictionary word number.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMarqueVoirMot;     // "voirmot_reste_"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTexteIdMot;        // "\" idMot=\""
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTexteIdMotFlexion; // "\" idMotFlexion=\""
// What a word number gives: the word's encoded fragment (in forme), its word key
// and its inflection key; false when the number gives no word.
struct LienFlexion {
    UniChaine forme;
    UniChaine idMot;
    UniChaine idMotFlexion;
};
using ResolutionFlexion = std::function<bool(uint64_t noFlexion, LienFlexion &lien)>;
// Replaces each placeholder and its digits by the fragment (escaped for an
// attribute value), the first text, the word key, the second text and the
// inflection key, so the surrounding link receives both keys. A placeholder
// without digits, or with a number that gives no word, stays as written and the
// scan goes on after its digits.
LIBPARLANCE_EXPORT UniChaine AjusteLienMotRemarque(UniChaine const &remarque, ResolutionFlexion const &resolution);

// Introductions of a grammatical description: "à la " before a person, "à l’"
// before any other description that begins with a vowel, "au " otherwise.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kPremierePersonne;   // "première personne"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDeuxiemePersonne;   // "deuxième personne"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kTroisiemePersonne;  // "troisième personne"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroALa;           // "à la "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroAL;            // "à l’"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroAu;            // "au "
LIBPARLANCE_EXPORT nbk::ChaineN const &IntroductionDescription(UniChaine const &description);

// Affix joining marks: endings removed from the first part, beginnings from the
// second; the first beginning also heads the joined affix.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinAffixeJoint;        // U+2060 "-"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinAffixeJointEntite;  // "&#x2060;-"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutAffixeJoint;      // "-" U+2060
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutAffixeJointEntite; // "-&#x2060;"
// Joins two affix parts: the first loses its final joiner-hyphen (or entity form,
// or hyphen); when the second part has one character or none, it is the result,
// unchanged. Otherwise the second loses its leading hyphen-joiner (or entity
// form, or hyphen), the first part's final vowel goes when the second then
// begins with a vowel, and the result gets "-" U+2060 in front unless it begins
// with a hyphen. (The etymology merge groups join forms by their own rule,
// `DicoDiacro::JoinsFormes`, which tests the first part instead.)
LIBPARLANCE_EXPORT UniChaine JoinsAffixes(UniChaine const &premier, UniChaine const &second);

} // namespace diacro

namespace historique {

extern LIBPARLANCE_EXPORT UniChaine const kMarqueDoute;  // "?"
extern LIBPARLANCE_EXPORT UniChaine const kMarqueEtoile; // "*"
// A decoded historical form: leading and trailing "*" removed; a final "?" removed
// with *doute set (cleared otherwise).
LIBPARLANCE_EXPORT UniChaine NettoieFormeHistorique(UniChaine const &forme, bool *doute);

// Language names of etymologies.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kArticleUn;   // "un "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kArticleUne;  // "une "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kArticleA;    // "a "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kArticleAn;   // "an "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroD;      // "d’"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroEmpruntA; // "emprunt à "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIntroOf;     // "of "
// A French name that begins (exactly) with "un " or "une ".
LIBPARLANCE_EXPORT bool LangueFrancaiseAvecArticle(UniChaine const &nom);
// An English name that begins (exactly) with "a " or "an ".
LIBPARLANCE_EXPORT bool LangueAnglaiseAvecArticle(UniChaine const &nom);

extern LIBPARLANCE_EXPORT nbk::ChaineN const kParentheseOuvrante; // "("
extern LIBPARLANCE_EXPORT nbk::ChaineN const kParentheseFermante; // ")"
// Puts each [début, fin) segment of the list in parentheses; segments out of the
// text or overlapping an earlier one are ignored.
LIBPARLANCE_EXPORT UniChaine MetsEntreParentheses(UniChaine const &texte,
                                                  std::vector<std::pair<std::size_t, std::size_t>> const &segments);

// The ending of an evolution text whose source holds a space: a final ":", ";"
// or "..." becomes "…"; a text ending with ".", "?", "!" or "…" stays; any other
// gets "…". Without a space in the source the text stays.
LIBPARLANCE_EXPORT UniChaine TermineTexteEvolution(UniChaine const &texte, bool sourceAvecEspace);

} // namespace historique
