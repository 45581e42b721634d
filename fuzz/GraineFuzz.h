#pragma once

// What every harness shares: the fuzzing entry point is the harness's own
// LLVMFuzzerTestOneInput; this header adds the seed writer. Run with
// --ecris-graines=<folder>, a harness writes the inputs that the project's own
// writers produce for its reader into the folder and exits: scripts/fuzz.sh
// makes each corpus that way, so the seeds always follow the current formats.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Graines = std::vector<std::string>;

// Defined by each harness: its seeds, written by the project's writers.
Graines FaisGraines();

// The fuzzer's bytes cut in two at a separator byte chosen by the first byte,
// for harnesses that need two inputs (a pattern and a text, a word and options).
inline std::pair<std::string_view, std::string_view> Coupe(std::string_view octets)
{
    std::size_t const p = octets.find('\x01');
    if (p == std::string_view::npos)
        return {octets, {}};
    return {octets.substr(0, p), octets.substr(p + 1)};
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static constexpr char kOption[] = "--ecris-graines=";
    for (int i = 1; i < *argc; ++i) {
        char const *argument = (*argv)[i];
        if (std::strncmp(argument, kOption, sizeof kOption - 1) != 0)
            continue;
        std::string const dossier = argument + sizeof kOption - 1;
        fuzz::Graines const graines = fuzz::FaisGraines();
        for (std::size_t k = 0; k < graines.size(); ++k) {
            std::ofstream f(dossier + "/graine-" + std::to_string(k), std::ios::binary);
            f.write(graines[k].data(), static_cast<std::streamsize>(graines[k].size()));
            if (!f)
                std::exit(1);
        }
        std::exit(0);
    }
    return 0;
}
