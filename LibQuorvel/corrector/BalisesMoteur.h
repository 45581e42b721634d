#pragma once

// The engine's texts carry meaning tags around some of their words (a changed
// word, a secondary label, a variant's mark); before such a text reaches a
// client these tags become presentation markup, HTML spans with a class. The
// handler tables of the tag interpreter, built once and only read after, and
// the rewriting that never throws: a text whose markup is malformed comes out
// without its tags, and the library logs it (verbose level 1, never the text).

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"

namespace correcteur::async {

// The tags of analysis texts: "changement" and "etiquetteSecondaire".
LIBQUORVEL_EXPORT InterpreteurChaineSemantiqueN::TableBalises const &DonneTableBalisesAnalyse();
LIBQUORVEL_EXPORT InterpreteurChaineSemantique::TableBalises const &DonneTableBalisesAnalyseUni();
// The marks of spelling variants: "rectif".
LIBQUORVEL_EXPORT InterpreteurChaineSemantiqueN::TableBalises const &DonneTableMarquesVariantes();
LIBQUORVEL_EXPORT InterpreteurChaineSemantique::TableBalises const &DonneTableMarquesVariantesUni();

// The text rewritten under the table; on malformed markup the text without
// its HTML, *echec set (when given) and one verbose log line naming quoi.
LIBQUORVEL_EXPORT nbk::ChaineN FormateTexteMoteur(UniChaine const &texte,
                                                  InterpreteurChaineSemantiqueN::TableBalises const &table,
                                                  char const *quoi, bool *echec = nullptr);
LIBQUORVEL_EXPORT UniChaine FormateTexteMoteur(UniChaine const &texte,
                                               InterpreteurChaineSemantique::TableBalises const &table,
                                               char const *quoi, bool *echec = nullptr);

} // namespace correcteur::async
