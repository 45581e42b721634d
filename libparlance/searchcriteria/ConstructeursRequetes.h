#pragma once

// Ready-made one-criterion queries: the anagrams of a word, the definitions that
// contain a word, the compound words that contain a word, the rhymes of a word and
// the words translated by a word. Each builds a new group (operator
// "Conjonction") holding one criterion that the catalogue of the context creates
// with its defaults, sets the searched value and options, and fills the display
// options the result page reads (header title; sort and compact display when
// asked). The definition articles save them with their options as search links.

#include <memory>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

class ContextePerso;
class ValeurRechercheAvancee;

// "OptionsRecherche" holds a copy of the caller's query options; compact is ignored.
LIBPARLANCE_EXPORT std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceAnagrammes(ContextePerso const &contexte, UniChaine const &texte, bool compact,
                                 CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                 CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage);
// "BitsLanguesActives" is the bit of the value's language, or, for a null value,
// the caller's own option (added to the caller's table with 0 when absent).
LIBPARLANCE_EXPORT std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceDefinitionContient(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur,
                                         bool compact, CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                         CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage);
LIBPARLANCE_EXPORT std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceRimeAvec(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur, bool compact,
                               CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                               CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage);
// "BitsLanguesActives" is the first active language other than the value's (none
// when there is no other); compact is ignored.
LIBPARLANCE_EXPORT std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceMotComposeContient(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur,
                                         bool compact, CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                         CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage);
LIBPARLANCE_EXPORT std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvanceTraduitPar(ContextePerso const &contexte, ValeurRechercheAvancee const &valeur, bool compact,
                                 CritereRechercheAvancee::TableOptionsRequete &optionsRequete,
                                 CritereRechercheAvancee::TableOptionsAffichage &optionsAffichage);
