#pragma once

// Code, commands and program output quoted in prose ("dpkg -i paquet.deb",
// "x[i] = 0", "-rw-r--r-- 1 root root"): the rules on words written as prose
// (capitals, words typed twice) leave such a sentence alone.

#include <string_view>

namespace regles {

// The text holds an expression, a call, a command-line option, a path, an
// identifier with an underscore or a shell prompt; web and e-mail addresses
// are prose's.
bool RessembleACode(std::u16string_view texte);

} // namespace regles
