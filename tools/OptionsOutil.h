#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

// The command-line helpers the build tools share.

// "-x" and "--x" are the same option.
inline bool EstOption(std::string_view argument, std::string_view nom)
{
    if (argument.rfind("--", 0) == 0)
        argument.remove_prefix(2);
    else if (argument.rfind("-", 0) == 0)
        argument.remove_prefix(1);
    else
        return false;
    return argument == nom;
}

// A whole decimal number and nothing after it.
inline bool LisEntier(std::string_view v, uint64_t &valeur)
{
    auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), valeur);
    return ec == std::errc() && fin == v.data() + v.size();
}
