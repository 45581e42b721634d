#pragma once

// Writer of the etymology dictionary file, from a text source. UTF-8, one record
// per line, fields separated by tabs; blank lines and lines starting with "#"
// are ignored.
//
//   tete <byte>                                the leading header byte (default 0)
//   liste <n> <text> [<article>]               appends a string to list n (0 to 6);
//                                              the entries of list 4 carry an article
//   langue <abbreviated> <long> <flags> <simple language> <article>
//   exclu <word no>                            a word every look-up ignores
//   fusion <word>;<word>... <replacement>      a merge group
//   remarque <word no>[,<word no>...] <marked 0|1> <line>...
//                                              one remark record shared by the words
//   mot <word no> <cardinality> [<G>,<P>,<P related>,<E>]...
//   origine <word no> <key> <simple language> <birth type>
//   P <id> [<parent>]...                       a parents list
//   E <id> <P id> <word> [<components>] [<descendants>]
//                                              components <word>;<word>..., descendants
//                                              <E id>,<E id>... ("-" for none)
//   G <id> [<P id>:<E id>,<E id>...]...        a group and its sub-groups
//
// A word is "*" (a merge-pattern placeholder) or fields separated by commas:
// n=<word no>, d=<flags>, d2=<flags 2>, x=<explanation>, ft=<inflection type>,
// fv=<inflection value>, i=<start>-<end>.<start>-<end>..., r=<rank>,
// fa=<display form>, c=<certainty> (in a parent). Numbers may be written in hex
// (0x...). The presence bits of x (0x0200 unless 0x0400 is given), ft and fv
// (0x0100), i (0x0080), r (0x1000) and fa (0x0020 of d2) are set for the fields
// given. A parent is parts separated by "|": t=<coordination>, f=<flags>,
// m=<word>+<word>..., l=<language>@<mark>+..., s=<sense>/<i1>/<i2>/<i3>@<mark>+...
// Texts inside words and parents must not hold , | + ; or a tab.
//
// Identifiers of the G, P and E tables start at 1; an identifier not given points
// at the first record of its block, and a reference to it is refused, as is one
// to an entry that a string list or the language block lacks (a translation
// index 0 of a sense means none). A malformed line, or a reference to nothing,
// stops the writer with the line's number and the reason (std::runtime_error).

#include <string>
#include <vector>

namespace diacro {

std::vector<unsigned char> EcrisDicoDiacro(std::string const &source);

} // namespace diacro
