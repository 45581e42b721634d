#pragma once

// The envelope around every article that leaves the engine: the prologue that names
// the style sheet, the "dicos" root, and the "optionsXSL" block whose elements tell
// the style sheet how to present the page. XMLGenerateurGenerique::AjouteOptionsXSL
// assembles them; the texts are exposed for the tests that fill them.
//
// Built while the library loads, read-only afterwards. Templates hold printf-style
// placeholders for UniChaine::Format ("%s" a UniChaine pointer, "%d" an integer).

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace enveloppexsl {

// "<?xml version="1.0" encoding="UTF-8"?>\n<?xml-stylesheet type="text/xsl" href="%s"?>\n"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kPrologue;
extern LIBPARLANCE_TEST_EXPORT UniChaine const kDebutDicos;        // "<dicos>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kFinDicos;          // "</dicos>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kDebutOptionsXSL;   // "<optionsXSL>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kFinOptionsXSL;     // "</optionsXSL>"

// One "valeur" attribute each, in the order they are written.
extern LIBPARLANCE_TEST_EXPORT UniChaine const kStylePolice;         // "<style_police valeur="%s" />"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kModeAffichage;       // "<mode_affichage valeur="%s" />"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kFormatAffichage;     // "<format_affichage valeur="%s" />"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kEtatEntetePrincipal; // "<etat_entete_principal valeur="%s" />"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kOptionPresentation;  // "<option_presentation valeur="%s" />"
// "<etat_degrades haut="%d" bas="%d"/>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kEtatDegrades;
// "<liste_classes_CSS classes="%s"/>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kListeClassesCSS;
extern LIBPARLANCE_TEST_EXPORT UniChaine const kDebutListeReglesCSS; // "<liste_regles_css>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kRegleCSS;            // "<regle_css nom="%s" valeur="%s"/>"
extern LIBPARLANCE_TEST_EXPORT UniChaine const kFinListeReglesCSS;   // "</liste_regles_css>"

// An empty element for each flag of a set that is on, with the bit it stands for,
// in the order the elements are written (not bit order for the adjustments).
// Defined beside OptionsXSL (types/OptionsXSL.cpp), whose classes own the bits.
struct ElementDrapeau {
    unsigned int bit;
    UniChaine const *element;
};
inline constexpr int kNbElementsAjustements = 8;
inline constexpr int kNbElementsJavaScript = 3;
inline constexpr int kNbElementsSupplementaires = 8;
LIBPARLANCE_TEST_EXPORT ElementDrapeau const *ElementsAjustements();
LIBPARLANCE_TEST_EXPORT ElementDrapeau const *ElementsJavaScript();
LIBPARLANCE_TEST_EXPORT ElementDrapeau const *ElementsSupplementaires();

} // namespace enveloppexsl
