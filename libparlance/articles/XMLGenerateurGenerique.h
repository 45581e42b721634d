#pragma once

// The root of every article generator. A generator writes an article as partial XML
// (DonneXMLPartiel); DonneXMLComplet wraps it in the envelope the style sheet reads:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <?xml-stylesheet type="text/xsl" href="<style sheet of the content type>"?>
//   <dicos><optionsXSL>...</optionsXSL>article</dicos>
//
// The content type chooses the style sheet; its name also travels in the article
// ("type_contenu") and in the pages' links. Only the shared, stateless part lives
// here so far; the generators themselves derive from this class.

#include <cstdint>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/OptionsXSL.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT XMLGenerateurGenerique {
public:
    enum eTypeContenu : int32_t {
        tcConjugaisonTables = 0,
        tcConjugaisonTablePhonetique = 1,
        tcCitations = 2,
        tcCitationsExemples = 3,
        tcHistoriqueComplet = 4,
        tcHistoriqueEtymologie = 5,
        tcHistoriqueInfoEtymon = 6,
        tcSynonymes = 7,
        tcAntonymes = 8,
        tcNote = 9,
        tcDefinitionsDico = 10,
        // The definitions article without the column of precisions; written with the
        // name of tcDefinitionsDico, so reading a name back never gives it.
        tcDefinitionsDicoSansPrecisions = 11,
        tcDefinitionsExtension = 12,
        tcDefinitionsSecondaires = 13,
        tcLocutionsSecondaires = 14,
        tcDefinitionsLocutionsSecondaires = 15,
        tcDefinitionSens = 16,
        tcDefsOuLocsSurlignees = 17,
        tcDefinitionsMultiples = 18,
        tcDefinitionsDecouverte = 19,
        tcDefinitionsDevinerMot = 20,
        tcColonnePrecisions = 21,
        tcColonnePrecisionsAugmentee = 22,
        tcLocutionAugmentee = 23,
        tcLegendePhonetique = 24,
        tcVariantesFlexionnelles = 25,
        tcVariantesPhonetiques = 26,
        tcInfoLiaison = 27,
        tcTraductionExemple = 28,
        tcInfoFrequence = 29,
        tcPrononciations = 30,
        tcResultatsMultimot = 31,
        tcFiltresMultimot = 32,
        tcTraductionMultimot = 33,
        tcChampLexical = 34,
        tcChampLexicalFiltray = 35,
        tcDescriptionMarque = 36,
        tcExplicationSansTraduction = 37,
        tcPhonetiqueNonTrouvee = 38,
        tcResultatsRA = 39,
        tcFiltresRA = 40,
        tcArticleGuide = 41,
        // No content type: what the look-ups answer when they find none.
        tcAucun = 42,
    };

    XMLGenerateurGenerique() = default;
    XMLGenerateurGenerique(XMLGenerateurGenerique const &) = default;
    XMLGenerateurGenerique &operator=(XMLGenerateurGenerique const &) = default;
    virtual ~XMLGenerateurGenerique();

    // Script that updates a displayed page in place.
    virtual UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *mot, InterfaceRovavo *interface,
                                                         ParametresLien &parametres) = 0;
    // Content related to an article, asked for by a page's link.
    virtual UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                              bool drapeau) = 0;
    // The article of that content type, without prologue or options.
    virtual UniChaine DonneXMLPartiel(eTypeContenu type) = 0;
    // The partial XML in its envelope; an empty partial XML stays empty.
    virtual UniChaine DonneXMLComplet(eTypeContenu type, OptionsXSL options);

    // The name of the content type ("definitionsDico" for 10 and 11), empty outside
    // 0 to 41.
    static UniChaine DonneChaineTypeContenu(eTypeContenu type);
    // The content type of an exact name; tcAucun for any other text.
    static eTypeContenu DonneTypeContenuPourChaine(UniChaine const &nom);
    // The style sheet of the content type, empty outside 0 to 41.
    static UniChaine DonneNomFichierXSL(eTypeContenu type);
    // The content type a link names: with direct true, the "typeContenu" of the
    // parameters; with false, the "typeContenu" of their "parametresContenu"
    // query string (decoded). tcAucun when absent or unknown.
    static eTypeContenu ExtraitTypeContenu(ParametresLien const &parametres, bool direct);

    // Wraps the article text in place: prologue naming the style sheet of the type
    // (an empty name when the type has none), "<dicos>", the options block, the
    // article, "</dicos>".
    static void AjouteOptionsXSL(UniChaine &xml, eTypeContenu type, OptionsXSL options);

    // The title a screen reader announces for the content type, localised for the
    // language; empty for the types without one (6, 36 to 38, 41, 42).
    static UniChaine DonneChaineBaliseTitre(ContextePerso const &contexte, eTypeContenu type, eLangue langue);
    // The complete document turned into HTML by the style sheet of the content
    // type, from the dictionaries' display folder; the document's own
    // stylesheet instruction is never followed. The document is parsed without
    // a DTD, so its named HTML references are first rewritten as numeric ones.
    // Empty when the document is empty, not well-formed, or the sheet fails.
    static UniChaine ConvertirXMLAdaptatifVersHTML(eTypeContenu type, UniChaine const &xml);
    // Every named HTML reference ("&eacute;") becomes its numeric reference
    // ("&#233;"); the five of XML, numeric references, unknown names and lone
    // "&" stay as they are.
    static UniChaine ReecritEntitesHTMLNumeriques(UniChaine const &xml);
    // In place: line feeds, carriage returns and tabs removed, "'" as "&#39;".
    // The result still goes into JSON through the JSON writer, which escapes
    // quotes and backslashes: it is never made into a script literal by hand.
    static void EchappeChaineHTLMPourJSON(UniChaine &html);
};
