#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"

class QFile;

namespace nbk {

// A whole file, or a window of it, mapped into memory and read as a memory
// stream: readers take bytes and pointers straight from the mapping. Reads and
// pointers outside the mapping throw exceptions::IndexHorsBorne.
class FichierMMap : public FluxEntreeMemoire {
public:
    // Mode 1 maps for reading and writing; any other value for reading only.
    FichierMMap(UniChaine const &chemin, int mode);
    FichierMMap(UniChaine const &chemin, uint64_t decalage, uint64_t taille, int mode);
    FichierMMap();
    FichierMMap(FichierMMap const &) = delete;
    FichierMMap &operator=(FichierMMap const &) = delete;
    ~FichierMMap() override;

    // Maps taille bytes from decalage (0: the whole file's size). An empty path maps
    // nothing. Fails with exceptions::OuvertureEchouee (the path) when the file
    // cannot be opened, exceptions::MemoireInsuffisante when the mapping fails.
    void Ouvrir(UniChaine const &chemin, uint64_t decalage, uint64_t taille, int mode);

    // Flux.
    bool EstALaFin() override { return position >= taille; }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    void Positionne(uint64_t p) override { position = p; }
    void PositionneALaFin() override { position = taille; }

    // FluxEntree.
    uint64_t Donne(uint64_t nb, unsigned char *destination) override;
    unsigned char Donne() override;
    uint64_t Taille() const override { return taille; }
    unsigned char const *DonneAdresse() const override { return adresse ? adresse + position : nullptr; }
    void Avance(uint64_t nb) override { position += nb; }

    // FluxEntreeMemoire. The position may equal the size (the address just past
    // the mapping); beyond, IndexHorsBorne.
    void *PtrEtAvance(uint64_t nb) override;
    void *Ptr() override;
    virtual void *PtrALaPos(uint64_t p);
    // Buffers lending the whole mapping; they must not outlive this object.
    TamponMemoire *TamponEnPretantDonnees() override;
    TamponMemoire NouveauTamponEnPretantDonnees() override;

    // Reads one word per memory page so that the pages are loaded before use;
    // stops as soon as the flag is set.
    void Touche(std::atomic<bool> const *arret = nullptr) const;

private:
    unsigned char *adresse = nullptr;
    std::unique_ptr<QFile> fichier;
    uint64_t position = 0;
    uint64_t taille = 0;
};

} // namespace nbk
