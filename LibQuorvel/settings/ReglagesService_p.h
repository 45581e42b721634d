#pragma once

// Private to the settings service's sources: not part of LibQuorvel's interface.

#include <string>

class StTrace;

namespace reglagesservice {

// "[-,<trace id>] ": the head of every line written on the trace's behalf.
std::string Prefixe(StTrace const &trace);
// The text without its trailing line end: the log adds its own.
std::string SansFinDeLigne(std::string texte);

} // namespace reglagesservice
