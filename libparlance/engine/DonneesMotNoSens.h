#pragma once

// The word-sense file of a language's dictionary: one keyed index (IndexParCle) at
// the start of the file, keyed by word number, whose record is a StructureMotNoSens.
//
// The reader maps the file and reads the index header when built: a file that
// cannot be opened throws nbk::exceptions::OuvertureEchouee, one that cannot be
// mapped MemoireInsuffisante, a damaged header TableNonValide. Look-ups hold the
// reader's mutex. The language modules derive from it and supply the senses data of
// the language. EcrivainDonneesMotNoSens writes the layout.

#include <cstdint>
#include <memory>
#include <mutex>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace nbk {
class FichierMMap;
} // namespace nbk

class LIBPARLANCE_EXPORT DonneesMotNoSens {
public:
    explicit DonneesMotNoSens(UniChaine const &chemin);
    DonneesMotNoSens(DonneesMotNoSens const &) = delete;
    DonneesMotNoSens &operator=(DonneesMotNoSens const &) = delete;
    virtual ~DonneesMotNoSens();

    // The senses data of the language, supplied by the language module.
    virtual DonneesSensML const &DonneDonneesSens() const = 0;

    // When the word is in the file, replaces both lists of the output with its
    // record; otherwise the output is left unchanged.
    void DonneMotNoSens(uint64_t noMot, StructureMotNoSens &sortie) const;

protected:
    // The identifier of the word's first sense of that number; 0 when there is
    // none or the word is absent.
    uint32_t DonneIDSens(uint64_t noMot, uint8_t noSens) const;

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    IndexParCle index;
    mutable std::mutex mutex;
};

class LIBPARLANCE_EXPORT EcrivainDonneesMotNoSens {
public:
    void Ajoute(uint32_t noMot, StructureMotNoSens const &structure);
    void Ecris(nbk::FluxSortie &sortie) const;

private:
    EcrivainIndexParCle index;
};
