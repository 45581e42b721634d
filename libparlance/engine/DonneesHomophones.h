#pragma once

// The homophones file of a language's dictionary: two keyed indexes (IndexParCle)
// back to back. The first, at the start of the file, is keyed by phonetic number;
// its record is a VarElias count, then per homophone an int32 word number, three
// bytes and a bool. The second starts right after the first's data area and is
// keyed by word number; its record is a VarElias count of inflections, then per
// inflection two bytes, a VarElias count L and L VarElias phonetic numbers.
//
// The reader maps the file and reads both index headers when built: a file that
// cannot be opened throws nbk::exceptions::OuvertureEchouee, one that cannot be
// mapped MemoireInsuffisante, damaged headers or counts TableNonValide, truncated
// or malformed values ErreurDeserialisation. Look-ups may run on several threads at
// once: each reads through its own buffer. EcrivainDonneesHomophones writes the
// layout.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"

namespace nbk {
class FichierMMap;
} // namespace nbk

class LIBPARLANCE_EXPORT DonneesHomophones {
public:
    // One homophone of a phonetic form. The definitions article chooses a list of
    // written forms of the word with the first and third bytes and takes the form at
    // the position of the second.
    struct Homophone {
        int32_t noMot = 0;
        uint8_t octet1 = 0;
        uint8_t position = 0;
        uint8_t octet3 = 0;
        bool drapeau = false;

        bool operator==(Homophone const &) const = default;
    };
    // An inflection (two bytes) and its phonetic numbers.
    using Flexion = nbk::Paire<uint8_t, uint8_t>;
    using HomophonesParFlexion = nbk::ListeC<nbk::Paire<Flexion, nbk::ListeC<uint64_t>>>;

    explicit DonneesHomophones(UniChaine const &chemin);
    DonneesHomophones(DonneesHomophones const &) = delete;
    DonneesHomophones &operator=(DonneesHomophones const &) = delete;
    ~DonneesHomophones();

    bool PossedeHomophonesPourNoMot(uint32_t noMot) const;
    // When the word index holds the word, the output is emptied and filled with its
    // inflections in file order; otherwise it is left unchanged.
    void DonneListeHomophonesParFlexPourNoMot(uint32_t noMot, HomophonesParFlexion &sortie) const;
    // When the phonetic index holds the number, the output is emptied and filled
    // with its homophones in file order; otherwise it is left unchanged.
    void DonneListeHomophonesPourNoPhonetique(uint64_t noPhonetique, nbk::ListeT<Homophone> &sortie) const;

    IndexParCle const &IndexPhonetique() const { return indexPhonetique; }
    IndexParCle const &IndexMots() const { return indexMots; }

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    IndexParCle indexPhonetique;
    IndexParCle indexMots;
};

class LIBPARLANCE_EXPORT EcrivainDonneesHomophones {
public:
    void AjoutePhonetique(uint64_t noPhonetique, nbk::ListeT<DonneesHomophones::Homophone> const &homophones);
    void AjouteMot(uint32_t noMot, DonneesHomophones::HomophonesParFlexion const &flexions);
    void Ecris(nbk::FluxSortie &sortie) const;

private:
    EcrivainIndexParCle phonetique;
    EcrivainIndexParCle mots;
};
