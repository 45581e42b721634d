/*
 * Defines the fixed pieces and the printf-style templates of the envelope as constants for other
 * code to fill and join.
 */
#include "libparlance/constants/EnveloppeXSL.h"

#include "libcorekit/strings/UniChaine.h"

namespace enveloppexsl {

// No load group is named, so initialisers in other units cannot count on these texts being built.
#define XSL_TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{})

// XML allows nothing before its declaration, so this text must open the document.
XSL_TEXTE(kPrologue, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"%s\"?>\n");
XSL_TEXTE(kDebutDicos, u"<dicos>");
XSL_TEXTE(kFinDicos, u"</dicos>");
XSL_TEXTE(kDebutOptionsXSL, u"<optionsXSL>");
XSL_TEXTE(kFinOptionsXSL, u"</optionsXSL>");
XSL_TEXTE(kStylePolice, u"<style_police valeur=\"%s\" />");
XSL_TEXTE(kModeAffichage, u"<mode_affichage valeur=\"%s\" />");
XSL_TEXTE(kFormatAffichage, u"<format_affichage valeur=\"%s\" />");
XSL_TEXTE(kEtatEntetePrincipal, u"<etat_entete_principal valeur=\"%s\" />");
XSL_TEXTE(kOptionPresentation, u"<option_presentation valeur=\"%s\" />");
// Placeholders are filled by position: haut first, then bas.
XSL_TEXTE(kEtatDegrades, u"<etat_degrades haut=\"%d\" bas=\"%d\"/>");
XSL_TEXTE(kListeClassesCSS, u"<liste_classes_CSS classes=\"%s\"/>");
XSL_TEXTE(kDebutListeReglesCSS, u"<liste_regles_css>");
XSL_TEXTE(kRegleCSS, u"<regle_css nom=\"%s\" valeur=\"%s\"/>");
XSL_TEXTE(kFinListeReglesCSS, u"</liste_regles_css>");

} // namespace enveloppexsl
