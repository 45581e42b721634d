#pragma once

// The citations and lexical-field generators, as far as the pieces that depend only
// on the values given: the source of a citation and one word of the lexical field.
// The generators themselves complete these classes.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT XMLGenerateurCitationsImpl {
public:
    // The source of a citation: "<source type=… url=…>", for a literary work
    // ("litt") its title and author when they are not empty, nothing more for a web
    // page ("web"), then "</source>\n". The address is escaped as an attribute
    // value; title and author are engine data written as they are.
    static UniChaine GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                     UniChaine const &auteur);
};

class LIBPARLANCE_EXPORT XMLGenerateurChampLexicalImpl {
public:
    // One word of the lexical field, its texts escaped as attribute values; an
    // empty result slot (vide) has a single space in each of its four texts and the
    // score 0.
    static UniChaine GenereXMLResultat(bool vide, UniChaine const &etiquette, UniChaine const &fragment,
                                       UniChaine const &idMot, UniChaine const &idMotFlexion, double score);
};
