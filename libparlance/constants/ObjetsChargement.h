#pragma once

// Single objects of the engine built at load outside the larger tables: the
// colon token of the sentences and the value that a look-up in a sorted table
// of texts answers for an absent key. (The group of the engine's background
// file operations belongs to the entry functions.)

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

// A segment whose left neighbour token is this colon counts as beginning the
// sentence when the sentence decides whether the segment is formatted.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonDeuxPoints; // ":"
// An absent option of an article reads as this empty text.
extern LIBPARLANCE_EXPORT UniChaine const kValeurTexteParDefaut;

// The value of a sorted table of texts for a key: the table's value, or the
// default text when the key is absent.
template <typename Table>
UniChaine const &ValeurOuDefaut(Table const &table, typename Table::key_type const &cle)
{
    auto const trouve = table.find(cle);
    return trouve == table.end() ? kValeurTexteParDefaut : trouve->second;
}
