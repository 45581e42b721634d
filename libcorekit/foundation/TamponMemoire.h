#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class UniChemin;

namespace nbk {

// The growable byte buffer of the system: an input stream over memory and an
// output stream at once, with one position shared by reading and writing. Every
// write leaves the size at the position after it (a write in the middle cuts the
// data there); reading never changes the size. A buffer either owns its block or
// reads and writes bytes lent by another object; a lent buffer that must grow
// copies the bytes into a block of its own first.
//
// It also holds the compressed block and string forms (zlib): the compressed
// size c and the uncompressed size n as VarElias numbers, then the c bytes of a
// zlib stream (nothing when n is 0). Their readers check both sizes against the
// data before they allocate: a damaged stream throws, it is never read past.
class TamponMemoire : public FluxEntreeMemoire, public FluxSortie {
public:
    explicit TamponMemoire(uint64_t capacite = 256, bool alloueMaintenant = false);
    // Reads and writes those bytes in place; frees them (delete[]) when owner.
    TamponMemoire(char *octets, uint64_t n, bool proprietaire);
    // The whole stream from its start.
    explicit TamponMemoire(FluxEntree &flux);
    // The UTF-8 bytes of the string.
    explicit TamponMemoire(ChaineN const &chaine);
    explicit TamponMemoire(UniChaine const &chaine);
    // The whole content of a file, byte-order mark included. Fails with
    // exceptions::OuvertureEchouee (the path as explanation) when it cannot be read.
    template <typename C>
        requires std::is_same_v<C, UniChemin>
    explicit TamponMemoire(C const &chemin) : TamponMemoire(DepuisFichier(chemin))
    {
    }
    static TamponMemoire DepuisFichier(UniChaine const &chemin);

    TamponMemoire(TamponMemoire const &autre);
    TamponMemoire(TamponMemoire &&autre) noexcept;
    TamponMemoire &operator=(TamponMemoire const &autre);
    TamponMemoire &operator=(TamponMemoire &&autre) noexcept;
    ~TamponMemoire() override;

    // Flux.
    bool EstALaFin() override { return position >= taille; }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { MetsPosition(0); }
    void Positionne(uint64_t p) override { MetsPosition(p); }
    void PositionneALaFin() override { MetsPosition(taille); }

    // FluxEntree.
    using FluxEntree::DonneLigne;
    uint64_t Donne(uint64_t nb, unsigned char *destination) override;
    // At the end of the data: exceptions::ErreurDeserialisation.
    unsigned char Donne() override;
    uint64_t Taille() const override { return taille; }
    unsigned char const *DonneAdresse() const override { return octets ? octets + position : nullptr; }
    void Avance(uint64_t nb) override { MetsPosition(position + nb); }

    // FluxEntreeMemoire.
    void *PtrEtAvance(uint64_t nb) override;
    void *Ptr() override { return octets ? octets + position : nullptr; }
    TamponMemoire *TamponEnPretantDonnees() override;
    TamponMemoire NouveauTamponEnPretantDonnees() override;

    // FluxSortie.
    uint64_t Mets(unsigned char const *donnees, uint64_t nb) override;
    void Mets(unsigned char octet) override;
    virtual uint64_t Mets(char const *donnees, uint64_t nb);
    // Writes the string's UTF-8 bytes at the position; returns their number.
    virtual uint64_t MetsChaine(ChaineN const &chaine);

    virtual void Vide();
    // Writes the size bytes from the start of the block, whatever the position.
    virtual void EcrisDonneesBrutes(FluxSortie &sortie) const;
    virtual unsigned char *PreteDonneesBrutes() const { return octets; }
    // One line into ligne: CR, LF and CR LF end it and are not kept.
    virtual bool DonneLigne(TamponMemoire &ligne);
    // One line into a zero-terminated array of capacity m (at least 1); a longer
    // line is cut, its rest left for the next call.
    virtual bool DonneLigne(char *ligne, uint64_t m);

    uint64_t TailleTampon() const { return capacite; }
    bool EstProprietaire() const { return proprietaire; }
    // Moves the position, growing the block by 30 % past its capacity.
    void MetsPosition(uint64_t p);
    // Sets the size; n must not exceed the capacity.
    void MetsTaille(uint64_t n) { taille = n; }
    void Reserve(uint64_t n);

    bool operator==(TamponMemoire const &autre) const;

    TamponMemoire &operator<<(char c);
    TamponMemoire &operator<<(char const *texte);
    TamponMemoire &operator<<(std::string const &texte);
    TamponMemoire &operator<<(short n);
    TamponMemoire &operator<<(int n);
    TamponMemoire &operator<<(unsigned short n);
    TamponMemoire &operator<<(unsigned int n);
    TamponMemoire &operator<<(int64_t n);
    TamponMemoire &operator<<(uint64_t n);
    TamponMemoire &operator<<(float x);
    TamponMemoire &operator<<(double x);

    std::string ConvertisEnString() const;
    UniChaine ConvertisEnUniChaine() const;
    ChaineN ConvertisEnChaineN() const;

    // Compression. Failures of zlib, short reads of compressed data and a
    // decompressed length other than the one stored throw the integer -1; stored
    // sizes that cannot be right throw exceptions::ErreurDeserialisation.
    std::unique_ptr<TamponMemoire> Compresse() const;
    std::unique_ptr<TamponMemoire> Decompresse(uint64_t tailleDecompressee) const;
    // Called on a compressed buffer; returns the stream position before the write.
    uint64_t EcrisTamponCompresse(FluxSortie &sortie, uint64_t tailleDecompressee) const;
    static std::unique_ptr<TamponMemoire> LisTamponCompresse(FluxEntree &entree, uint64_t *tailleDecompressee);
    static uint64_t CompresseUniChaine(FluxSortie &sortie, UniChaine const &chaine);
    static uint64_t CompresseChaineN(FluxSortie &sortie, ChaineN const &chaine);
    static UniChaine DecompresseUniChaine(FluxEntree &entree);
    static ChaineN DecompresseChaineN(FluxEntree &entree);

protected:
    // Doubles the capacity; sets it; allocates a fresh block. Each keeps the bytes
    // that fit.
    void Agrandir();
    void Agrandir(uint64_t nouvelleCapacite);
    void Init(uint64_t nouvelleCapacite);

private:
    void Libere();
    // Writes n bytes of text at the position.
    TamponMemoire &EcritTexte(char const *texte, std::size_t n);

    uint64_t position = 0;
    uint64_t taille = 0;
    uint64_t capacite = 256;
    unsigned char *octets = nullptr;
    bool proprietaire = true;
};

} // namespace nbk
