#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "libcorekit/foundation/Flux.h"

// A read-write stream over a byte vector, for the tests of the stream and
// serialiser code. Like a file, it lends no address. Reading one byte past the
// end gives 0 and does not move. The good-state flag can be cleared to stand for
// a stream that failed (a closed file).
class FluxDeTest : public nbk::FluxEntree, public nbk::FluxSortie {
public:
    FluxDeTest() = default;
    FluxDeTest(std::initializer_list<unsigned char> o) : octets(o) {}
    explicit FluxDeTest(std::vector<unsigned char> o) : octets(std::move(o)) {}

    bool EstALaFin() override { return position >= octets.size(); }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    void Positionne(uint64_t p) override { position = p; }
    void PositionneALaFin() override { position = octets.size(); }
    bool EstEnBonEtat() override { return bonEtat; }

    uint64_t Donne(uint64_t nb, unsigned char *destination) override
    {
        uint64_t const restants = position < octets.size() ? octets.size() - position : 0;
        uint64_t const lus = nb < restants ? nb : restants;
        if (lus > 0)
            std::memcpy(destination, octets.data() + position, lus);
        position += lus;
        return lus;
    }
    unsigned char Donne() override { return position < octets.size() ? octets[position++] : 0; }
    uint64_t Taille() const override { return octets.size(); }
    unsigned char const *DonneAdresse() const override { return nullptr; }
    void Avance(uint64_t nb) override { position += nb; }

    uint64_t Mets(unsigned char const *o, uint64_t nb) override
    {
        for (uint64_t i = 0; i < nb; ++i)
            Mets(o[i]);
        ++blocsEcrits;
        return nb;
    }
    void Mets(unsigned char octet) override
    {
        if (position >= octets.size())
            octets.resize(position + 1);
        octets[position++] = octet;
    }

    std::vector<unsigned char> octets;
    uint64_t position = 0;
    bool bonEtat = true;
    int blocsEcrits = 0;
};
