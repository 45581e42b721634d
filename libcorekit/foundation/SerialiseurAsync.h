#pragma once

#include <atomic>
#include <deque>
#include <functional>

#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace nbk {

// Block files: a 4-byte signature (8C 6A 8D 1F), then blocks one after the
// other. A block is a kind byte (0 plain, anything else compressed), then for a
// plain block its size as a VarElias number and its bytes, for a compressed one
// the compressed block form of TamponMemoire. Empty blocks are not written.

// Writes blocks in order, on the calling thread. The file replaces its target
// when the writer goes (it is written beside it until then).
class SerialiseurAsync {
public:
    explicit SerialiseurAsync(UniChaine chemin);
    SerialiseurAsync(SerialiseurAsync const &) = delete;
    SerialiseurAsync &operator=(SerialiseurAsync const &) = delete;
    ~SerialiseurAsync();

    void EcrisBloc(TamponMemoire &&bloc);
    void EcrisEtCompresseBloc(TamponMemoire &&bloc);
    void EcrisBlocAsync(std::function<TamponMemoire()> fonction);
    void EcrisEtCompresseBlocAsync(std::function<TamponMemoire()> fonction);
    void AttendsFinEcriture();
    // Closes the file; false when any write failed (the target is then left as it
    // was).
    bool Termine();

protected:
    void Ecris(TamponMemoire &&bloc, bool compresse);
    void EcrisAsync(std::function<TamponMemoire()> const &fonction, bool compresse);
    void Flushe(TamponMemoire const &bloc, bool compresse);

private:
    Fichier fichier;
    GroupeOperations groupe;
};

// Reads the blocks of a file ahead of use on a private queue and hands them out
// in order. After the last block, and after a damaged one, the next requests get
// an empty buffer at once; Erreur tells the two apart.
class DeserialiseurAsync {
public:
    explicit DeserialiseurAsync(UniChaine chemin);
    DeserialiseurAsync(DeserialiseurAsync const &) = delete;
    DeserialiseurAsync &operator=(DeserialiseurAsync const &) = delete;
    ~DeserialiseurAsync();

    bool EstDuBonType() const { return bonType; }
    bool Erreur() const { return erreur.load(); }
    // The next block; an empty buffer after the last one or after an error.
    TamponMemoire LisBloc();
    // Calls fonction with the next block on the calling thread; an empty function
    // throws std::bad_function_call.
    void LisBlocAsync(std::function<void(TamponMemoire &)> fonction);
    void AttendsFinLecture();

protected:
    void LisAsync(std::function<void(TamponMemoire &)> const &fonction);
    void AjouteBloc(TamponMemoire &&bloc);
    TamponMemoire DonneBloc();
    void Prechargement();
    void SignaleErreur();
    void SignaleFin();

private:
    bool bonType = false;
    Fichier fichier;
    DMutex mutex;
    DCondAttente condition;
    GroupeOperations groupe;
    FileOperations file;
    std::deque<TamponMemoire> blocs;
    std::atomic<bool> erreur{false};
    bool fini = false;
};

} // namespace nbk
