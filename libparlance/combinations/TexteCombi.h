#pragma once

// The join rule of combination texts: a piece x is put before a text y with one
// space between them, except when x is empty (commercial-at markers aside) or ends
// with a space or an apostrophe (U+2019), or when y begins (a leading tag and the
// markers "@><}{" looked through) with nothing, a space, ",", "-" or "]". The
// apostrophe form, used for left-hand branches, keeps an elided word apart from
// what follows by exactly one space.

#include <string>

#include "libparlance/ExportParlance.h"

namespace textecombi {

LIBPARLANCE_EXPORT std::u16string Joins(std::u16string const &x, std::u16string const &y);
LIBPARLANCE_EXPORT std::u16string JoinsApostrophe(std::u16string const &x, std::u16string const &y);
// & < > " ' as their XML entities, for values written into markup.
LIBPARLANCE_EXPORT std::u16string EchappeXML(std::u16string const &texte);

} // namespace textecombi
