#pragma once

// The word and dictionary-entry objects that some event messages of the simple
// corrector embed: a dictionary word, a lexical proposal, an ignored word, the
// detail of a word proposed for a personal dictionary with its translations, and
// the trigger of a proposed alert rule.

#include "LibQuorvel/lexical/ValeursLexicales.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "Quorvel/simple-corrector/EncodagesJSON.h"
#include "libparlance/types/Correction.h"

namespace correcteur::simple::json {

// The word's three identifiers, fragment, language ("fr" or "en", left out for
// any other), spellings and categories, then its three flags, each written only
// when set (from a personal dictionary, a locution of another word, unknown).
Valeur DonneJsonMot(dictionnaires::Mot const &mot, Allocateur &allocateur);
Valeur DonneJsonPropositionLexicale(dictionnaires::Proposition const &proposition, Allocateur &allocateur);
Valeur DonneJsonMotIgnore(correcteur::analyse::MotIgnore const &mot, Allocateur &allocateur);
// "langue" is the alternative's index: 0 French, 1 English, 2 bilingual.
Valeur DonneJsonDetailMot(correcteur::async::DetailMot const &detail, Allocateur &allocateur);
Valeur DonneJsonTraduction(dicoperso::TraductionMot const &traduction, Allocateur &allocateur);
Valeur DonneJsonDeclencheur(correcteur::async::DeclencheurAlerte const &declencheur, Allocateur &allocateur);

} // namespace correcteur::simple::json
