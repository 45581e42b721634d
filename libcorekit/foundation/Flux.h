#pragma once

#include <cstdint>

class UniChaine;

namespace nbk {

class ChaineN;
class TamponMemoire;
class FluxSortie;

// Byte streams: the common interface of memory buffers, disk files and mapped
// files, so that one reader or writer serves all of them. Positions, sizes and
// counts are byte counts from the start of the stream. Input and output derive
// virtually from Flux, so a class that is both has a single position shared by
// reading and writing.
class Flux {
public:
    Flux() {}
    virtual ~Flux();

    // Whether the position is at or past the end of the data.
    virtual bool EstALaFin() = 0;
    virtual uint64_t DonnePosition() = 0;
    virtual void PositionneAuDebut() = 0;
    virtual void Positionne(uint64_t position) = 0;
    virtual void PositionneALaFin() = 0;
    // Whether the stream is usable; only streams that can fail (files) say no.
    virtual bool EstEnBonEtat() { return true; }
};

class FluxEntree : public virtual Flux {
public:
    FluxEntree() {}
    ~FluxEntree() override;

    // Reads up to nb bytes into destination; returns how many were read (fewer
    // at the end of the data).
    virtual uint64_t Donne(uint64_t nb, unsigned char *destination) = 0;
    // Reads one byte.
    virtual unsigned char Donne() = 0;
    virtual uint64_t Taille() const = 0;
    // The address of the byte at the position for streams held in memory; null
    // for the others.
    virtual unsigned char const *DonneAdresse() const = 0;
    virtual void Avance(uint64_t nb) = 0;

    // Copies nb bytes (all ones: up to the end) from this stream to sortie.
    void DonneFluxSortie(FluxSortie &sortie, uint64_t nb);

    // Reads one line in the encoding codage (a value of nbk::ChaineN::Codage).
    // CR, LF and CR LF end a line and are not part of it. False when there is no
    // line left (end of data, or a stream that is no longer usable).
    bool DonneLigne(ChaineN &ligne, int codage);
    bool DonneLigne(UniChaine &ligne, int codage);

    // Bytes between the position and the end of the data (0 past the end).
    uint64_t DonneNbOctetsRestants();
};

class FluxSortie : public virtual Flux {
public:
    FluxSortie() {}
    ~FluxSortie() override;

    // Writes nb bytes at the position; returns nb.
    virtual uint64_t Mets(unsigned char const *octets, uint64_t nb) = 0;
    // Writes one byte.
    virtual void Mets(unsigned char octet) = 0;
    // Writes the string converted to codage (a value of UniChaine::Codage), with
    // no length, terminator or byte-order mark.
    virtual FluxSortie &MetsUniChaine(UniChaine const &chaine, int codage);
    // The same for a nbk::ChaineN, codage being a value of nbk::ChaineN::Codage.
    virtual FluxSortie &MetsChaineN(ChaineN const &chaine, int codage);

    // Copies nb bytes (all ones: up to the end) from entree to this stream.
    void MetsFluxEntree(FluxEntree &entree, uint64_t nb);
};

// An input stream whose bytes are in memory and can be reached directly.
class FluxEntreeMemoire : public virtual FluxEntree {
public:
    FluxEntreeMemoire() {}
    ~FluxEntreeMemoire() override;

    // The address of the byte at the position, then the position moves nb bytes
    // forward; the caller reads no more than what remains.
    virtual void *PtrEtAvance(uint64_t nb) = 0;
    virtual void *Ptr() = 0;
    // A new buffer, owned by the caller, that reads the same bytes without
    // copying or owning them, with a position of its own.
    virtual TamponMemoire *TamponEnPretantDonnees() = 0;
    virtual TamponMemoire NouveauTamponEnPretantDonnees() = 0;
};

} // namespace nbk
