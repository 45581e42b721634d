#pragma once

// An entry of a personal dictionary as the exchange formats carry it
// (EntreeEchangeDicoPerso): its languages, form, category export name,
// inflected forms of types 1 to 4 (the forms of a verb are inferred from its
// model and not carried), the export names of its traits, its definitions and
// translations, and whether another word of the dictionary shares a form (word
// state 2). The XML archive of a dictionary and its exports are written from it.

#include <cstdint>

#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"

class ContextePerso;

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

// etat: the state of the entry's word record (2 marks a duplicate). categ:
// the category's export string when the caller already has it (an export
// asks it once per language and category), else null.
LIBPARLANCE_EXPORT EntreeEchangeDicoPerso EntreeEchangePourFiche(ContextePerso const &contexte,
                                                                 InfoFormeCanoniqueDicoPerso &entree, uint8_t etat,
                                                                 UniChaine const *categ = nullptr);

} // namespace rdico
