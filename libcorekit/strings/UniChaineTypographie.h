#pragma once

#include <boost/regex.hpp>
#include <list>
#include <string>
#include <utility>

#include "libcorekit/strings/UniChaine.h"

// The typographic table: one row per group of characters that an 8-bit code
// lacks, each an expression matching any character of the group in UTF-8 and the
// UTF-8 form of the group's canonical character. Copies share the compiled
// expressions.
struct UniChaine::TableCarTypographiques : std::list<std::pair<boost::regex, std::string>> {
    using std::list<std::pair<boost::regex, std::string>>::list;
};
