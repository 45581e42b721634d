#pragma once

// Writer of glossary files, from a text source. The source is UTF-8, one line
// per entry, fields separated by tabs; blank lines and lines starting with "#"
// are ignored:
//
//   @<type> <text>                an info string: 1 name, 2 second part of the
//                                 name, 3 identifier, 4 version text
//   <form> <category> [<inflections>] [<traits>] [<text traits>] [<flags>]
//        a word, numbered from 1 in source order;
//        inflections: <type>:<form>,<type>:<form>...   (type 0 to 255)
//        traits: <n>:<n>,<n>:<n>...
//        text traits: <key>=<text>|<key>=<text>...
//        flags: the word's flag byte for the advanced search (0 to 255):
//               bits 0-1 masculine, 2-3 feminine, 0 and 2 singular, 1 and 3
//               plural, 4 traditional spelling, 5 rectified spelling
//
// Every form (canonical and inflected) goes into the forms automaton, the
// prefix automaton and, by its sorted letters, the anagram automaton; a form
// lists its words in source order. The advanced-search index holds the words
// by letter count of each of their forms, by category and by flag byte. The
// version word chooses the layout, so that each older
// layout can be written for the readers' tests; bit 2 marks an English
// glossary, bit 0 a file without advanced-search index. A malformed line stops
// the writer with its number and the reason (std::runtime_error).

#include <cstdint>
#include <string>
#include <vector>

namespace glossaires {

struct OptionsEcriture {
    uint32_t version = 0x1400000;
    // The value stored for callers from the layouts that store it.
    uint64_t valeur = 76869;
};

// The bytes of the glossary described by the source text.
std::vector<unsigned char> EcrisGlossaire(std::string const &source, OptionsEcriture const &options);

} // namespace glossaires
