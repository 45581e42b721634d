#pragma once

// The primary key of a word, the text that names it in links, favourites and
// history. Word results and dictionary forms write their keys with it, so that
// both name one word alike.

#include <initializer_list>

#include "libparlance/ExportParlance.h"

class UniChaine;

// The elements joined by U+F1F7, then the Base64 of the UTF-8 bytes. Leading empty
// elements add no separator; an empty element after a non-empty one adds one.
LIBPARLANCE_EXPORT UniChaine GenereClePrimaire(std::initializer_list<UniChaine> elements);
