#pragma once

// The phonetic index of a dictionary: for a word number, every transcription of
// the word and of its inflected forms, each with its region, its variant index
// and, where it belongs to one written form only, that form.
//
// Stored form, from the start offset (fixed-width numbers little-endian, counts
// VarElias):
//   N (keys), the byte W (width of an offset, 0 to 8), S (size of the values);
//   N keys of 4 + W bytes sorted by (word, inflection, region): the key as u32
//   (bits 0-21 word, 22-23 region, 24-31 inflection), then the offset of its
//   value list in the values area on W bytes;
//   the values area, S bytes: per key, VarElias(C) then C values of 3 bytes
//   (bits 0-18 form number, 19-21 variant index, 23 set when the written form
//   follows, Huffman-coded with its length).
// The table of transcriptions by form number (IndexFormePourNoForme) follows it.
//
// The stored bytes are outside data. Opening checks W and that the keys and the
// values lie inside the stream, and refuses the index with
// nbk::exceptions::TableNonValide; a look-up that meets a damaged offset, count
// or written form answers false. No read leaves the stream. Look-ups read through
// buffers of their own: one index serves concurrent threads.

#include <cstdint>
#include <memory>
#include <utility>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class UniChemin;

namespace nbk {
class CodeHuffmanCalculUniChaine;
class CodeHuffmanUniChaine;
class FichierMMap;
class FluxEntree;
class FluxEntreeMemoire;
class FluxSortie;
} // namespace nbk

namespace dicophono {

class UtilitairePhonetique;

class LIBPARLANCE_EXPORT IndexationPhonetisation {
public:
    // A key: word number (22 bits), inflection number, region number (2 bits).
    struct LIBPARLANCE_EXPORT Clef {
        static constexpr unsigned NbOctetsCodage = 4;
        static constexpr uint32_t kNoMotMax = 0x3FFFFF;
        static constexpr uint8_t kRegionMax = 3;

        uint32_t noMot = 0;
        uint8_t noFlexion = 0;
        uint8_t noRegion = 0;

        // By word number, then inflection, then region (not the stored number's order).
        bool operator<(Clef const &autre) const;
        bool operator==(Clef const &autre) const = default;

        // nbk::exceptions::IndexHorsBorne for a word or region out of range.
        void Ecris(nbk::FluxSortie &sortie) const;
        void Lis(nbk::FluxEntree &entree);
        uint32_t Code() const;
        static Clef DepuisCode(uint32_t code);
    };

    // A value: form number (19 bits), variant index (3 bits), the written form
    // when the transcription belongs to it alone; the two displayed
    // transcriptions live in memory only.
    struct LIBPARLANCE_EXPORT Valeur {
        static constexpr uint32_t kNoFormeMax = 0x7FFFF;
        static constexpr uint8_t kVarianteMax = 7;

        uint32_t noForme = 0;
        uint8_t indiceVariante = 0;
        nbk::ChaineN phonetiqueAffichee;
        nbk::ChaineN phonetiqueMarquee;
        nbk::ChaineN formeEcrite;

        // nbk::exceptions::IndexHorsBorne for a form or variant out of range,
        // before anything is written. A written form is counted in statistiques,
        // then coded with code.
        void Ecris(nbk::FluxSortie &sortie, nbk::CodeHuffmanCalculUniChaine &statistiques,
                   nbk::CodeHuffmanUniChaine &code) const;
        // Damaged input raises the foundation's errors (TableNonValide,
        // ErreurDeserialisation).
        void Lis(nbk::FluxEntree &entree, nbk::CodeHuffmanUniChaine const &code);
    };

    // One phonetisation found.
    struct LIBPARLANCE_EXPORT InfoPhonetisation {
        InfoPhonetisation() = default;
        InfoPhonetisation(Clef const &clef, Valeur const &valeur);

        // Word, inflection, region, variant index, written form and displayed
        // transcription; not the form number.
        bool operator==(InfoPhonetisation const &autre) const;

        // The region's number when the utility knows the name, else 0.
        static uint8_t NoPourProvenance(nbk::ChaineN const &nom, UtilitairePhonetique const *utilitaire);
        // The region's identifier when the utility knows the number, else empty.
        static nbk::ChaineN ProvenancePourNo(uint8_t no, UtilitairePhonetique const *utilitaire);

        Clef clef;
        uint32_t noForme = 0;
        uint8_t IndiceDeVariantePhonetique = 0;
        nbk::ChaineN phonetiqueAffichee;
        nbk::ChaineN phonetiqueMarquee;
        nbk::ChaineN formeEcrite;
    };

    using ListeInfos = nbk::ListeC<InfoPhonetisation>;
    using Entree = std::pair<Clef, nbk::ListeT<Valeur>>;

    // Reads the index in a stream the caller owns (and keeps alive).
    IndexationPhonetisation(nbk::FluxEntreeMemoire *flux, nbk::CodeHuffmanUniChaine const *code, uint64_t debut);
    // Maps the file, which the index then owns.
    IndexationPhonetisation(UniChemin const &chemin, nbk::CodeHuffmanUniChaine const *code, uint64_t debut);
    IndexationPhonetisation(IndexationPhonetisation const &) = delete;
    IndexationPhonetisation &operator=(IndexationPhonetisation const &) = delete;
    ~IndexationPhonetisation();

    void Ouvre(nbk::FluxEntreeMemoire *flux, nbk::CodeHuffmanUniChaine const *code, uint64_t debut);
    void Ouvre(UniChemin const &chemin, nbk::CodeHuffmanUniChaine const *code, uint64_t debut);

    // Header length + (4 + W) x N + S: where the form table begins, from the start.
    uint64_t DonneTaille() const;
    uint64_t DonneNbClefs() const { return nbClefs; }
    unsigned DonneLargeurDecalage() const { return largeur; }

    // Writes the index of the pairs, sorted by key, at the output's position and
    // returns that position. An empty list, a key, form or variant out of range
    // raise nbk::exceptions::IndexHorsBorne before anything is written.
    static uint64_t CompileEtEcris(nbk::ListeT<Entree> const &entrees, nbk::FluxSortie &sortie,
                                   nbk::CodeHuffmanCalculUniChaine &statistiques, nbk::CodeHuffmanUniChaine &code);

    // Appends every phonetisation of the word (with the region filter: those of
    // the keys the utility accepts); false when none.
    bool TrouveAvecNoMot(ContextePerso const &contexte, uint32_t noMot, ListeInfos &infos, bool filtreRegion,
                         UtilitairePhonetique const *utilitaire) const;
    // Only the keys of that inflection.
    bool TrouveAvecNoMotCorrespond(ContextePerso const &contexte, uint32_t noMot, uint8_t noFlexion, ListeInfos &infos,
                                   bool filtreRegion, UtilitairePhonetique const *utilitaire) const;
    // Only the keys whose inflection is in the list, sorted ascending.
    bool TrouveAvecNoMotContientFlexion(ContextePerso const &contexte, uint32_t noMot,
                                        nbk::ListeC<unsigned char> const &flexions, ListeInfos &infos,
                                        bool filtreRegion, UtilitairePhonetique const *utilitaire) const;

    // The key at index i (below the key count).
    Clef PositionneALaIemeClefEtLis(uint64_t i, uint64_t *decalage = nullptr) const;
    // Appends the values of each (key, offset); false on a damaged list, the
    // values read before it kept.
    bool RemplisListePhonetisation(nbk::ListeT<std::pair<Clef, uint64_t>> const &clefs, ListeInfos &infos) const;

private:
    enum class ModeRecherche { Mot, Flexion, Flexions };
    bool Trouve(ContextePerso const &contexte, uint32_t noMot, ModeRecherche mode, uint8_t flexionMin,
                uint8_t flexionMax, nbk::ListeC<unsigned char> const *flexions, ListeInfos &infos, bool filtreRegion,
                UtilitairePhonetique const *utilitaire) const;
    void Init(nbk::FluxEntreeMemoire *flux, nbk::CodeHuffmanUniChaine const *code, uint64_t debut);

    nbk::FluxEntreeMemoire *flux = nullptr;
    std::unique_ptr<nbk::FichierMMap> fichier; // when the index mapped its own file
    nbk::CodeHuffmanUniChaine const *code = nullptr;
    unsigned char const *octets = nullptr; // the whole stream
    uint64_t tailleFlux = 0;
    uint64_t debutClefs = 0;
    uint64_t nbClefs = 0;
    unsigned largeur = 0;
    uint64_t tailleValeurs = 0;
    uint64_t debutValeurs = 0;
    uint64_t longueurEntete = 0;
};

} // namespace dicophono
