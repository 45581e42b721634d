#pragma once

// A document's correction-state record, written and read. A record is decoded
// whole into a fresh value, every count and length bounded by the bytes left,
// before anything of it is applied: the engine's own blocks are read once by
// scratch readers, so that applying them afterwards cannot fail half-way. It
// holds no state and knows nothing of the controller, so the fuzz harness
// writes its seeds and reads its inputs with it alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/CleDM.h"

class CtrlCorr;
class Filtre;
class InterfaceRovavo;
class JeuDeVariantes;

namespace nbk {
class FluxSortie;
}

// A record decoded, nothing of it applied yet.
struct EtatCorrectionLu {
    // An ignored key under its prism, ordered by prism (its address) then key.
    struct CleIgnoree {
        CleIgnoree(Filtre const *filtre, CleDM cle) : filtre(filtre), cle(std::move(cle)) {}
        bool operator<(CleIgnoree const &autre) const
        {
            if (filtre != autre.filtre)
                return std::less<Filtre const *>()(filtre, autre.filtre);
            return cle < autre.cle;
        }
        Filtre const *filtre;
        CleDM cle;
    };

    int32_t version = 0;
    UniChaine cheminDocument;
    // The saved start of the document's text, when the record has one.
    std::optional<nbk::ChaineN> debutTexte;
    int32_t format = 0;
    // The keys ignored for the whole document, each once; a key of an
    // inactive language or of a prism this engine does not know is dropped.
    std::set<CleIgnoree> clesIgnorees;
    // The engine's document state and the ignored variant sets: [debut, fin)
    // in the record's bytes.
    std::pair<uint64_t, uint64_t> etatMoteur{0, 0};
    std::vector<std::pair<uint64_t, uint64_t>> jeuxIgnores;
    // The language masks as stored (nbMasques of them); 0 leaves the
    // controller's.
    int32_t nbMasques = 0;
    uint32_t masqueActives = 0;
    uint32_t masqueAffichees = 0;
};

// What a record is written from.
struct EtatCorrectionAEcrire {
    UniChaine cheminDocument;
    // Written only for a document kept in a slot, which is found again by it.
    std::optional<nbk::ChaineN> debutTexte;
    // The ignored keys of each prism, in the order to write.
    std::vector<std::pair<Filtre const *, std::vector<CleDM const *>>> clesParFiltre;
    // Writes the engine's document state (an empty one when not set).
    std::function<void(nbk::FluxSortie &)> etatMoteur;
    std::vector<JeuDeVariantes const *> jeuxIgnores;
    // 0 for the defaults.
    uint32_t masqueActives = 0;
    uint32_t masqueAffichees = 0;
};

class EnregistrementEtatCorrection {
public:
    // The record written today, and its blocks.
    static constexpr int32_t kVersion = 5;
    static constexpr int32_t kVersionBlocTexte = 1;
    static constexpr int32_t kVersionDetectionsIgnorees = 4;
    static constexpr int32_t kVersionJeuxDeVariantes = 2;
    static constexpr int32_t kVersionLangues = 2;
    // The state of a key ignored for the whole document.
    static constexpr int kEtatIgnoree = 2;

    // The record, and its two blocks of the corrector's own. Prisms without a
    // unique identifier cannot be read back and are left out.
    static void Ecris(nbk::FluxSortie &flux, EtatCorrectionAEcrire const &etat, CtrlCorr *ctrlCorr);
    static void EcrisDetectionsIgnorees(nbk::FluxSortie &flux,
                                        std::vector<std::pair<Filtre const *, std::vector<CleDM const *>>> const &cles,
                                        CtrlCorr *ctrlCorr);
    static void EcrisJeuxDeVariantes(nbk::FluxSortie &flux, std::vector<JeuDeVariantes const *> const &jeux);

    // Decodes the record in [octets, octets + taille) into lu: versions 1 to 5,
    // ignored records of format 3 or 4, every byte used. False, with a reason
    // fit for the journal (never the document's text), otherwise. Keys are read
    // through the interface and the engine controller (either may be null: no
    // language is then active and every key is dropped). languesParZone is the
    // engine's per-zone flag (a folder correction's), which decides the layout
    // of the engine's block.
    static bool Decode(unsigned char const *octets, uint64_t taille, InterfaceRovavo *interface, CtrlCorr *ctrlCorr,
                       bool languesParZone, EtatCorrectionLu &lu, std::string &raison);
};
