#pragma once

// Writer of the historical dictionary file, from a text source. The source is
// UTF-8, one record per line, fields separated by tabs; blank lines and lines
// starting with "#" are ignored:
//
//   A <author no> <author>
//   O <work no> <author no> <title> [<link>]...
//   C <quotation no> <work no> <text> [<form>]...
//        a form is [~]<start>,<length>,<spelling>: "~" marks a deduced form;
//        start and length count UTF-16 units of the text
//   M <word no> <history mark> <first century> [<centuries>] [annexes=<n>,<n>...]
//        centuries: <century>:<quotation no>,<quotation no>;<century>:...
//   L <word no> <target word no>        an alias
//
// The full layout writes the authors, works, quotations and words sections; the
// century-only layout writes the words alone, without history mark nor
// centuries. Index widths are the fewest bytes that hold the largest key and
// the largest record offset. A malformed line stops the writer with its number
// and the reason (std::runtime_error); nothing is written then.

#include <cstdint>
#include <string>
#include <vector>

namespace historique {

struct OptionsEcriture {
    bool siecleSeulement = false;
};

// The bytes of the file described by the source text.
std::vector<unsigned char> EcrisDicoHistorique(std::string const &source, OptionsEcriture const &options);

} // namespace historique
