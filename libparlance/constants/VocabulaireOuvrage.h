#pragma once

// The XML vocabulary that the base of every work generator writes: the frame of a
// work (work, header, canonical form, content, containers), remark blocks, footnote
// zone, highlighting, usage marks, homographs, verbal word links, guide links, the
// explanation of a word without translation, a pronunciation not found, the choice
// of language and the external search links; and the keys of the link parameters
// that come back from the pages.
//
// Templates are written exactly as the style sheets expect them (a double space
// included); "%s" takes a UniChaine pointer and "%d" an integer (UniChaine::Format).
// Whatever fills a "%s" with text from outside the engine's data (a user's headword,
// search string, personal-dictionary word or search complement) escapes it fully
// first (XMLGenerateurOuvrageImpl::EchappeTexteExterne).
//
// Built while the library loads, read-only afterwards.

#include "libparlance/ExportParlance.h"

class UniChaine;
namespace nbk {
class ChaineN;
}

// "<nnbsp/>": the XML code of a narrow no-break space, in the definitions and in the
// HTML of the engine's text streams. Static storage, valid before any code runs.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCodeXMLEspaceFineInsecable;

namespace vocabulaireouvrage {

#define VOCABULAIRE_OUVRAGE(nom) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom

// Frame of a work.
VOCABULAIRE_OUVRAGE(kDebutOuvrage);   // "<ouvrage>"
VOCABULAIRE_OUVRAGE(kFinOuvrage);     // "</ouvrage>\n"
// Work type, label type, header title, count, category, abbreviated category.
VOCABULAIRE_OUVRAGE(kDebutEntete);
VOCABULAIRE_OUVRAGE(kFinEntete);      // "</entete>\n"
// Encoded fragment, word identifier, inflection identifier.
VOCABULAIRE_OUVRAGE(kDebutFormeCanonique);
VOCABULAIRE_OUVRAGE(kFinFormeCanonique); // "</formecanonique>\n"
VOCABULAIRE_OUVRAGE(kLiensAncres);    // "<liens_ancres />"
VOCABULAIRE_OUVRAGE(kDebutContenu);   // "<contenu>"
VOCABULAIRE_OUVRAGE(kFinContenu);     // "</contenu>"
// Language, interface locale, personal-dictionary flag, region ("inconnu" when
// none), work, content-type name, title tag, text size.
VOCABULAIRE_OUVRAGE(kDebutContenant);
VOCABULAIRE_OUVRAGE(kFinContenant);   // "</contenant>\n"
// The first six attributes of the container, for content loaded into a page.
VOCABULAIRE_OUVRAGE(kDebutChargementAjax);
VOCABULAIRE_OUVRAGE(kFinChargementAjax); // "</chargement_ajax>"
VOCABULAIRE_OUVRAGE(kDebutColonnePrecision);
VOCABULAIRE_OUVRAGE(kFinColonnePrecision);
VOCABULAIRE_OUVRAGE(kDebutBlocRemarque); // block type, number of items
VOCABULAIRE_OUVRAGE(kFinBlocRemarque);
VOCABULAIRE_OUVRAGE(kDebutTitre);
VOCABULAIRE_OUVRAGE(kFinTitre);
VOCABULAIRE_OUVRAGE(kDebutLong);
VOCABULAIRE_OUVRAGE(kFinLong);
VOCABULAIRE_OUVRAGE(kDebutCourt);
VOCABULAIRE_OUVRAGE(kFinCourt);
VOCABULAIRE_OUVRAGE(kDebutSing);
VOCABULAIRE_OUVRAGE(kFinSing);
VOCABULAIRE_OUVRAGE(kDebutPlur);
VOCABULAIRE_OUVRAGE(kFinPlur);
VOCABULAIRE_OUVRAGE(kDebutComplementImportant);
VOCABULAIRE_OUVRAGE(kDebutComplement);
VOCABULAIRE_OUVRAGE(kFinComplement);
VOCABULAIRE_OUVRAGE(kDebutZoneNote);  // count
VOCABULAIRE_OUVRAGE(kFinZoneNote);
VOCABULAIRE_OUVRAGE(kDebutExplicationZoneNote);
VOCABULAIRE_OUVRAGE(kFinExplicationZoneNote);
VOCABULAIRE_OUVRAGE(kDebutSurlignay);
VOCABULAIRE_OUVRAGE(kFinSurlignay);
VOCABULAIRE_OUVRAGE(kDebutMot);
VOCABULAIRE_OUVRAGE(kFinMot);
VOCABULAIRE_OUVRAGE(kContenuCensuray);
VOCABULAIRE_OUVRAGE(kWikipedia);      // written form, 1 when the word is unknown

// Openings of a usage mark, by kind, and its closing.
VOCABULAIRE_OUVRAGE(kMarqueDomaine);  // explanation, article, word id, inflection id
VOCABULAIRE_OUVRAGE(kMarqueUsage);    // language, mark number, explanation, article
VOCABULAIRE_OUVRAGE(kMarqueTresFam);  // language, mark number, explanation, article
VOCABULAIRE_OUVRAGE(kMarqueEtiquette); // language
VOCABULAIRE_OUVRAGE(kMarqueTextuel);
VOCABULAIRE_OUVRAGE(kFinMarque);      // "</marque>"
// Description of a mark.
VOCABULAIRE_OUVRAGE(kDebutDescriptionMarque);
VOCABULAIRE_OUVRAGE(kFinDescriptionMarque);
VOCABULAIRE_OUVRAGE(kDebutDescription);
VOCABULAIRE_OUVRAGE(kFinDescription);
VOCABULAIRE_OUVRAGE(kChevron);        // guide article, guide language, title

// Homographs.
VOCABULAIRE_OUVRAGE(kDebutHomographes);
VOCABULAIRE_OUVRAGE(kFinHomographes);
// Short and long category, fragment, word id, inflection id, "vrai"/"faux".
VOCABULAIRE_OUVRAGE(kDebutHomographe);
VOCABULAIRE_OUVRAGE(kFinHomographe);
VOCABULAIRE_OUVRAGE(kDebutGraphieHomographe);
VOCABULAIRE_OUVRAGE(kFinGraphieHomographe);
VOCABULAIRE_OUVRAGE(kHomographesAutreLangue); // count, fragment, word id, inflection id

// A word that is also a form of a verb.
VOCABULAIRE_OUVRAGE(kDebutLienMotVerbal); // fragment, word id, inflection id, participle flag
VOCABULAIRE_OUVRAGE(kFinLienMotVerbal);
VOCABULAIRE_OUVRAGE(kDebutLienMotVerbalPP);
VOCABULAIRE_OUVRAGE(kFinLienMotVerbalPP);
VOCABULAIRE_OUVRAGE(kDebutLienMotVerbalVerbe);
VOCABULAIRE_OUVRAGE(kFinLienMotVerbalVerbe);

// Guide links: guide name, guide language, article number, highlighting.
VOCABULAIRE_OUVRAGE(kDebutArticleGuide);
VOCABULAIRE_OUVRAGE(kFinArticleGuide);
VOCABULAIRE_OUVRAGE(kDebutArticleGuideExp);
VOCABULAIRE_OUVRAGE(kFinArticleGuideExp);
VOCABULAIRE_OUVRAGE(kTitreArticle);       // "<titre_article>%s</titre_article>"
VOCABULAIRE_OUVRAGE(kExplicationArticle); // "<explication_article>%s</explication_article>"
VOCABULAIRE_OUVRAGE(kBlackEnglish);       // an explanation holding it gets no title

// A word without translation.
VOCABULAIRE_OUVRAGE(kDebutExplicationSansTrad);
VOCABULAIRE_OUVRAGE(kFinExplicationSansTrad);
VOCABULAIRE_OUVRAGE(kDebutTitreExplication); // guide article, language
VOCABULAIRE_OUVRAGE(kFinTitreExplication);
VOCABULAIRE_OUVRAGE(kDebutExplication);
VOCABULAIRE_OUVRAGE(kFinExplication);
inline constexpr int kArticleExplicationSansTradAnglais = 1647;
inline constexpr int kArticleExplicationSansTradAutres = 865;

// A pronunciation not found.
VOCABULAIRE_OUVRAGE(kDebutPhonetiqueNonTrouvee);
VOCABULAIRE_OUVRAGE(kFinPhonetiqueNonTrouvee);
VOCABULAIRE_OUVRAGE(kDebutTitrePhonetiqueNonTrouvee);
VOCABULAIRE_OUVRAGE(kFinTitrePhonetiqueNonTrouvee);
VOCABULAIRE_OUVRAGE(kDebutMessagePhonetiqueNonTrouvee);
VOCABULAIRE_OUVRAGE(kFinMessagePhonetiqueNonTrouvee);

// Choice of language: current flag, long name, language code.
VOCABULAIRE_OUVRAGE(kDebutChoixLangue);
VOCABULAIRE_OUVRAGE(kLangueChoix);
VOCABULAIRE_OUVRAGE(kFinChoixLangue);

// External search links.
VOCABULAIRE_OUVRAGE(kDebutLienRechercheExterne);
VOCABULAIRE_OUVRAGE(kFinLienRechercheExterne);
VOCABULAIRE_OUVRAGE(kDebutLienRechercheExterneUrl);
VOCABULAIRE_OUVRAGE(kFinLienRechercheExterneUrl);
VOCABULAIRE_OUVRAGE(kDebutLienRechercheExterneGraphie);
VOCABULAIRE_OUVRAGE(kFinLienRechercheExterneGraphie);
VOCABULAIRE_OUVRAGE(kDebutLienRechercheExterneMoteur);
VOCABULAIRE_OUVRAGE(kFinLienRechercheExterneMoteur);
// Follows the written form for the engine "GDT" only.
VOCABULAIRE_OUVRAGE(kSuiviGDT);

// Keys of link parameters (UTF-8).
VOCABULAIRE_OUVRAGE(kParamCoordonnayX);
VOCABULAIRE_OUVRAGE(kParamCoordonnayY);
VOCABULAIRE_OUVRAGE(kParamLargeur);
VOCABULAIRE_OUVRAGE(kParamHauteur);
VOCABULAIRE_OUVRAGE(kParamPosition);
VOCABULAIRE_OUVRAGE(kParamTypePhylactere);
VOCABULAIRE_OUVRAGE(kParamIndexLoc);
VOCABULAIRE_OUVRAGE(kParamTypeSection);
VOCABULAIRE_OUVRAGE(kParamPositionLoc);
VOCABULAIRE_OUVRAGE(kParamLangue);
VOCABULAIRE_OUVRAGE(kParamFragments);
VOCABULAIRE_OUVRAGE(kParamLeFragment);
// Marks the links to the engine's own dictionary resources.
VOCABULAIRE_OUVRAGE(kSchemaQorvDico);

#undef VOCABULAIRE_OUVRAGE

// One template of this vocabulary, for the tests that fill them all: its name, the
// text, and the closing that makes it a whole element (null when it is whole).
struct ModeleOuvrage {
    char const *nom;
    UniChaine const *ouverture;
    UniChaine const *fermeture;
};
LIBPARLANCE_TEST_EXPORT ModeleOuvrage const *DonneModelesOuvrage(int *nombre);

} // namespace vocabulaireouvrage
