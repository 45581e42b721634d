#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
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

// The arguments of a writer that reads one text source and writes one file:
// "--source <text> --sortie <file>" and nothing else. False, with the usage
// on standard error, otherwise.
inline bool LisSourceEtSortie(int argc, char **argv, char const *outil, std::string &source, std::string &sortie)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "source"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
    }
    if (source.empty() || sortie.empty() || argc != 5) {
        std::fprintf(stderr, "usage: %s --source <text> --sortie <file>\n", outil);
        return false;
    }
    return true;
}
