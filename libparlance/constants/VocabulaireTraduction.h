#pragma once

// The translation element of the definitions article: one "traduction" element per
// translation of a sense into the other language, with its parts as children.
//
// The constants are UniChaine texts built while the library loads, read-only
// afterwards; VocabulaireTraduction.inc lists them with their texts.

#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

namespace xmltrad {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireTraduction.inc"
#undef GABARIT

} // namespace xmltrad

// The values of one translation that its element shows, as the serialised
// translation data gives them.
struct ChampsTraduction {
    // The target word, when the translation points to a word of the other dictionary.
    UniChaine fragment;
    UniChaine idMot;
    UniChaine idMotFlexion;
    std::vector<int> sensCibles;
    // The translation's language; its ISO code is the target of the element.
    eLangue langue{};
    UniChaine prefixe;
    UniChaine texte;
    UniChaine suffixe;
    UniChaine contexteGrammCible;
    UniChaine exempleGrammCible;
    UniChaine formulation;
    UniChaine sensPassif;
    UniChaine contexte;
    UniChaine sujet;
    UniChaine objet;
    // The translation's own usage marks, already written as a mark list.
    UniChaine marquesXML;
    bool estModificateur = false;
};

// What the caller of the element asks for.
struct OptionsXMLTraduction {
    UniChaine separateur;
    // Write the word form even when every target sense is 0.
    bool formeMot = false;
    bool avecFormulation = false;
    bool avecMarques = false;
    // The caller's own marks (a mark list), used instead of the translation's when
    // not null and not empty.
    UniChaine const *marquesAppelant = nullptr;
};

// One "traduction" element: the word form (fragment, identifiers, the target senses
// joined by ",", ISO code, separator) when a target sense is not 0 or the caller
// asks for it, else the text form (prefix, text and suffix joined by spaces); then
// the children that are not empty, in the order context of grammar, example of
// grammar, formulation (on request), passive sense, context, marks (on request),
// subject, object, text, and the modifier element of the translation's language
// when it is a modifier with no formulation, prefix or suffix. The ISO code is that
// of the translation's language, French's when it has none. Attribute values are
// escaped for XML; the children are engine data with their own markup and are
// written as they are.
LIBPARLANCE_EXPORT UniChaine GenereXMLTraduction(ChampsTraduction const &traduction,
                                                 OptionsXMLTraduction const &options);
