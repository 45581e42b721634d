#pragma once

// The stored form of a dictionary's records and entries, encoded into one
// contiguous block and handed to its stream in large runs. A save writes a few
// fields for each of tens of thousands of records and entries; a stream call
// for each field (a virtual call, a position, a copy of a few bytes) cost more
// than the encoding itself. The bytes are exactly those that the serialisers
// write field by field: integers little-endian, counts in VarElias, texts in
// UTF-8 ended by a zero byte. Anything else may still write into the block as
// into any output stream.
//
// The block is handed over when it grows past a run, when the position is
// moved, and at Termine (which the destructor calls): a caller that goes on
// writing to the target itself calls Termine first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"

namespace rdico {

class TamponEcritureDico final : public nbk::FluxSortie {
public:
    explicit TamponEcritureDico(nbk::FluxSortie &cible_) : cible(cible_), debut(cible_.DonnePosition()) {}
    TamponEcritureDico(TamponEcritureDico const &) = delete;
    TamponEcritureDico &operator=(TamponEcritureDico const &) = delete;
    // What is left goes to the target even when the write stops on an
    // exception, as it would have field by field.
    ~TamponEcritureDico() override
    {
        try {
            Termine();
        } catch (...) {
        }
    }

    void U8(uint8_t v)
    {
        unsigned char *p = Place(1);
        p[0] = v;
        nombre += 1;
    }
    void U16(uint16_t v)
    {
        unsigned char *p = Place(2);
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
        nombre += 2;
    }
    void U32(uint32_t v)
    {
        unsigned char *p = Place(4);
        for (unsigned i = 0; i < 4; ++i)
            p[i] = static_cast<unsigned char>(v >> (8 * i));
        nombre += 4;
    }
    // A count below 128 (an entry's lists) is the one byte its VarElias form
    // has, written in place.
    void Compte(uint64_t n)
    {
        if (n < 0x80) {
            U8(static_cast<uint8_t>(0x80 | n));
            return;
        }
        nbk::SerialiseurVarElias::Ecris(*this, n);
    }
    // The text in UTF-8 with its zero byte, as ChaineN::Ecris writes it.
    void Texte(nbk::ChaineN const &texte)
    {
        char16_t const *cars = texte.PreteUniCString();
        std::size_t const longueur = texte.Longueur();
        // At most three bytes a unit (a pair of units makes four), and the zero.
        unsigned char *const p = Place(3 * longueur + 1);
        std::size_t n = 0;
        std::size_t i = 0;
        while (i < longueur) {
            char16_t const c = cars[i];
            if (c < 0x80) {
                p[n++] = static_cast<unsigned char>(c);
                ++i;
                continue;
            }
            // Two bytes (most accented letters) written here, as the
            // converter writes them; the others through it.
            if (c < 0x800) {
                p[n++] = static_cast<unsigned char>(0xC0 | (c >> 6));
                p[n++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                ++i;
                continue;
            }
            if (utf8 == nullptr)
                utf8 = &Utf8();
            std::size_t k = 0;
            n += utf8->ConvCar(cars + i, longueur - i, &k, reinterpret_cast<char *>(p + n));
            if (k == 0)
                break;
            i += k;
        }
        p[n++] = 0;
        nombre += n;
    }

    // Hands the block over to the target.
    void Termine()
    {
        if (nombre == 0)
            return;
        cible.Mets(bloc.get(), nombre);
        transmis += nombre;
        nombre = 0;
    }

    // ---- As an output stream ----
    uint64_t Mets(unsigned char const *octets, uint64_t nb) override
    {
        if (nb > kRun) {
            Termine();
            cible.Mets(octets, nb);
            transmis += nb;
            return nb;
        }
        std::memcpy(Place(static_cast<std::size_t>(nb)), octets, static_cast<std::size_t>(nb));
        nombre += static_cast<std::size_t>(nb);
        return nb;
    }
    void Mets(unsigned char octet) override { U8(octet); }
    uint64_t DonnePosition() override { return debut + transmis + nombre; }
    bool EstALaFin() override { return true; }
    bool EstEnBonEtat() override { return cible.EstEnBonEtat(); }
    void PositionneAuDebut() override
    {
        Termine();
        cible.PositionneAuDebut();
        Reprends();
    }
    void Positionne(uint64_t position) override
    {
        Termine();
        cible.Positionne(position);
        Reprends();
    }
    void PositionneALaFin() override
    {
        Termine();
        cible.PositionneALaFin();
        Reprends();
    }

private:
    static constexpr std::size_t kRun = std::size_t(1) << 18;

    static nbk::ConvertisseurChaineNUTF8 const &Utf8()
    {
        return static_cast<nbk::ConvertisseurChaineNUTF8 const &>(
            nbk::ConvertisseurPourCodage(nbk::ChaineN::kCodageUTF8));
    }

    // Room for nb more bytes after the block's, the block handed over first
    // when it has reached a run.
    // (The room is most often there: that test stays in the caller.)
    unsigned char *Place(std::size_t nb)
    {
        if (nombre + nb > capacite) [[unlikely]]
            FaisPlace(nb);
        return bloc.get() + nombre;
    }

    [[gnu::noinline]] void FaisPlace(std::size_t nb)
    {
        if (nombre >= kRun)
            Termine();
        if (nombre + nb > capacite) {
            std::size_t const nouvelle = std::max({capacite * 2, nombre + nb, std::size_t(4096)});
            std::unique_ptr<unsigned char[]> nouveau(new unsigned char[nouvelle]);
            if (nombre != 0)
                std::memcpy(nouveau.get(), bloc.get(), nombre);
            bloc = std::move(nouveau);
            capacite = nouvelle;
        }
    }

    void Reprends()
    {
        debut = cible.DonnePosition();
        transmis = 0;
    }

    nbk::FluxSortie &cible;
    nbk::ConvertisseurChaineNUTF8 const *utf8 = nullptr;
    uint64_t debut = 0;
    uint64_t transmis = 0;
    std::unique_ptr<unsigned char[]> bloc;
    std::size_t nombre = 0;
    std::size_t capacite = 0;
};

// The same fields straight to a stream, for a single record.
class EcrivainFluxDico {
public:
    explicit EcrivainFluxDico(nbk::FluxSortie &flux_) : flux(flux_) {}
    void U8(uint8_t v) { nbk::Serialiseur<unsigned char>::Ecris(flux, v); }
    void U16(uint16_t v) { nbk::Serialiseur<unsigned short>::Ecris(flux, v); }
    void U32(uint32_t v) { nbk::Serialiseur<unsigned int>::Ecris(flux, v); }
    void Compte(uint64_t n) { nbk::SerialiseurVarElias::Ecris(flux, n); }
    void Texte(nbk::ChaineN const &texte) { texte.Ecris(flux, nbk::ChaineN::kCodageUTF8); }

private:
    nbk::FluxSortie &flux;
};

} // namespace rdico
