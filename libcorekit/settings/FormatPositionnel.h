#pragma once

#include <initializer_list>
#include <optional>
#include <string>

// Fills a translated text's numbered placeholders ("{1}", "{2}"...) with the
// values in order, through boost::locale::format under the classic locale, so
// that a translation may reorder them. A translation whose placeholders the
// format rejects (a damaged catalogue entry) gives no text.
std::optional<std::string> EssaieFormatePositionnel(std::string const &modele,
                                                    std::initializer_list<std::string> valeurs);

// The same, showing a damaged translation as it stands.
std::string FormatePositionnel(std::string const &modele, std::initializer_list<std::string> valeurs);
