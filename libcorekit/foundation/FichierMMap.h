#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"

class QFile;

namespace nbk {

class FichierMMap;

// While an object of this class lives on a thread, the read-only mappings that
// thread makes are noted; when it ends, those still open give their pages back
// (FichierMMap::RelachePages), except those warmed on purpose (Touche). A start
// that opens and checks many data files wraps itself in one: the checks read
// the files whole or in part, the look-ups then read only the records they
// name, and the process keeps what they read. Objects of this class nest.
class OuvertureDonneesMappees {
public:
    OuvertureDonneesMappees();
    OuvertureDonneesMappees(OuvertureDonneesMappees const &) = delete;
    OuvertureDonneesMappees &operator=(OuvertureDonneesMappees const &) = delete;
    ~OuvertureDonneesMappees();

private:
    friend class FichierMMap;
    OuvertureDonneesMappees *englobante;
    std::vector<FichierMMap *> fichiers;
};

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

    // Unmaps the resident pages that lie wholly within nb bytes from debut (to
    // the end by default) of a read-only mapping: they stay in the system's
    // file cache and the next read maps them again, unchanged. For the checks
    // an opening makes over a whole file, of which the look-ups then read a
    // part: the process keeps only what they read. A writable mapping is left
    // as it is.
    void RelachePages(uint64_t debut = 0, uint64_t nb = UINT64_MAX) const;

private:
    friend class OuvertureDonneesMappees;
    void Oublie();

    unsigned char *adresse = nullptr;
    std::unique_ptr<QFile> fichier;
    uint64_t position = 0;
    uint64_t taille = 0;
    bool lectureSeule = true;
    // The opening that noted this mapping, until it ends (under its lock).
    std::atomic<OuvertureDonneesMappees *> ouverture{nullptr};
    mutable std::atomic<bool> rechauffee{false};
};

} // namespace nbk
