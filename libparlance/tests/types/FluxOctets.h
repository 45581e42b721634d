#pragma once

// Streams over hand-made bytes, and the bytes a writer produced.

#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"

namespace test {

inline std::vector<unsigned char> Octets(nbk::TamponMemoire const &tampon)
{
    unsigned char const *p = tampon.PreteDonneesBrutes();
    return std::vector<unsigned char>(p, p + tampon.Taille());
}

// A stream that reads a copy of the bytes (the copy lives as long as the stream).
class FluxLecture {
public:
    explicit FluxLecture(std::vector<unsigned char> octets)
        : donnees(std::move(octets)),
          tampon(reinterpret_cast<char *>(donnees.data()), donnees.size(), false)
    {
    }
    nbk::TamponMemoire &operator*() { return tampon; }

private:
    std::vector<unsigned char> donnees;
    nbk::TamponMemoire tampon;
};

} // namespace test
