#pragma once

// The strict JSON reading of the account service's answers and of the stored
// session information: UTF-8 without a byte-order mark, no comments, nothing
// after the value, no member twice in one object, at most 512 levels of
// nesting. Nothing is thrown: a text that breaks a rule gives no value.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace json_compte {

std::optional<nlohmann::json> Lis(std::string_view octets);

// A number or a boolean as a 32-bit signed integer: a boolean gives 1 or 0, a
// fraction is dropped toward zero. None for another kind, or a value outside
// the 32-bit range.
std::optional<int32_t> EntierDe32Bits(nlohmann::json const &valeur);

} // namespace json_compte
