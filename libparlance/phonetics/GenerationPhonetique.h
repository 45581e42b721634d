#pragma once

// Guessing the pronunciation of a word from its letters: the statistical
// tables of the generation data and the bounded search over them.
//
// Stored layout (numbers little-endian, Elias the foundation's variable-length
// integers). The stream starts with a directory: Elias K, then K Elias block
// sizes; the K generator blocks follow back to back. A block holds, in order:
//   four automata (libcorekit's AutomateAcycliqueMin, each of its own stored
//   size): graphic units, graphic contexts, phonetic contexts, phonemes;
//   the groupings: Elias G, then per grouping a u8 unit size, Elias L and L
//   bytes of context lengths, in the order they are tried;
//   table 1: u32 C1, u8 W1, C1 entries of W1 bytes: entry u is the offset, in
//   table 2's entries, of the first entry of unit u; the last entry is an end
//   entry, so that entry u + 1 always ends unit u's range;
//   table 2: u32 C2, u8 K2, u8 V2, C2 entries (graphic context number on K2
//   bytes, offset in table 3's entries on V2 bytes), sorted by context within
//   each unit's range, and one end entry;
//   table 3: the same with phonetic contexts and offsets in the lists area;
//   u8 FW, u8 QW; the lists area: entries of a phoneme number (FW bytes) and a
//   frequency (QW bytes).
//
// The stored bytes are outside data. Opening checks every width (1 to 8 bytes),
// that the tables lie inside the stream and that the automata open; a block
// that fails raises nbk::exceptions::TableNonValide. A look-up refuses a unit
// beyond table 1, a range that ends before it starts or beyond its table or
// the lists area, and then finds no candidate: nothing is read outside the
// stream.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/phonetics/Syllabation.h"

class ContextePerso;

namespace nbk {
class AutomateAcycliqueMin;
class FluxEntreeMemoire;
class FluxSortie;
} // namespace nbk

namespace rdicophon {

// One grouping: the letters per unit and the context lengths to try.
struct LIBPARLANCE_EXPORT DonneesRegroupementAlignement {
    uint8_t tailleUnite = 0;
    nbk::ListeT<uint8_t> longueursContexte;
};

// A byte range (start, end); (0, 0) means not found.
using AdressesTable = std::pair<uint64_t, uint64_t>;

// One candidate read: its phoneme string, the total of its list's frequencies,
// its probability and the number of candidates in its list.
struct LIBPARLANCE_EXPORT PhonemeFrequenceTest {
    nbk::ChaineN phoneme;
    uint64_t total = 0;
    double probabilite = -1.0;
    uint32_t nbCandidats = 0;
};

// One generator block. Not reentrant: its candidate record and the count of
// its last read change with every read.
class LIBPARLANCE_EXPORT DonneeGenerationPhonetique {
public:
    // Reads the block at that offset of the stream, which must outlive it.
    DonneeGenerationPhonetique(nbk::FluxEntreeMemoire *flux, uint64_t debut);
    DonneeGenerationPhonetique(DonneeGenerationPhonetique const &) = delete;
    DonneeGenerationPhonetique &operator=(DonneeGenerationPhonetique const &) = delete;
    ~DonneeGenerationPhonetique();

    nbk::ListeT<DonneesRegroupementAlignement> const &PreteAlignements() const { return alignements; }
    // Candidate i of (unit, graphic context, phonetic context): sets resultat to
    // the block's record when it exists, else leaves it unchanged.
    void DonnePhonemeFrequence(nbk::ChaineN const &unite, nbk::ChaineN const &contexteGraphique,
                               nbk::ChaineN const &contextePhonetique, uint32_t indice,
                               PhonemeFrequenceTest *&resultat);
    // The same on views. A search asks the same list again for each of its
    // candidates and context lengths: the lists read are kept (a bounded
    // number), and so are the phonemes decoded.
    void DonnePhonemeFrequence(std::u16string_view unite, std::u16string_view contexteGraphique,
                               std::u16string_view contextePhonetique, uint32_t indice,
                               PhonemeFrequenceTest *&resultat);
    // The number of a graphic unit; false when the block does not hold it (no
    // list of another unit is read).
    bool NoUnite(std::u16string_view unite, uint64_t &no);
    // The same for a unit of at most four characters that the caller packed
    // already (16 bits each, the first highest).
    bool NoUnite(std::u16string_view unite, uint64_t packee, uint64_t &no);
    // The same as the look-up on views, for a unit of that number.
    void DonnePhonemeFrequence(uint64_t noUnite, std::u16string_view contexteGraphique,
                               std::u16string_view contextePhonetique, uint32_t indice,
                               PhonemeFrequenceTest *&resultat);
    // The number of candidates of the last list read (0 when none was found).
    uint32_t NbCandidatsDernierResultat() const { return nbCandidatsDernier; }

    // A list found: its place in the lists area, its number of candidates and
    // the total of their frequencies; n == 0 when there is none.
    struct ListeLue {
        uint64_t debut = 0;
        uint64_t n = 0;
        uint64_t total = 0;
    };
    // The list of the last read, so that a search reads its next candidates
    // without finding it again.
    ListeLue const &DerniereListe() const { return derniere; }
    // Candidate i of a list this block found.
    void DonnePhonemeFrequence(ListeLue const &liste, uint32_t indice, PhonemeFrequenceTest *&resultat);
    // Asks the processor for the line of a list's second candidate, which a
    // search will read after it has searched the rest of the word.
    void AnnonceListe(ListeLue const &liste) const;
    // The same without the record, for a search that reads thousands: the
    // phoneme (a view that holds until the next read) and the candidate's
    // share of its list; false where the record would be left unchanged.
    bool LisCandidat(ListeLue const &liste, uint32_t indice, std::u16string_view &phoneme, double &probabilite);
    // The same for a unit of that number and its contexts.
    bool LisCandidat(uint64_t noUnite, std::u16string_view contexteGraphique, std::u16string_view contextePhonetique,
                     uint32_t indice, std::u16string_view &phoneme, double &probabilite);

private:
    struct Table {
        uint64_t debut = 0;
        uint64_t nombre = 0;
        uint8_t largeurCle = 0;
        uint8_t largeurValeur = 0;
        uint64_t LargeurEntree() const { return uint64_t(largeurCle) + largeurValeur; }
    };
    uint64_t Lis(uint64_t position, uint8_t largeur) const;
    // The range that follows key cle in the entries [debut, fin) of the table.
    AdressesTable Cherche(Table const &table, AdressesTable plage, uint64_t cle) const;
    struct Caches;
    // The lists laid out again for the search when the block is read.
    struct Disposition;
    void Dispose();
    // A context's key among the lists read: its characters when it has at most
    // three (none 0), else its number with the top bit set; false when the
    // block does not hold it.
    bool CleContexte(int quel, std::u16string_view texte, uint64_t &cle);
    // The list of (unit number, graphic context, phonetic context), read once.
    ListeLue const &Liste(uint64_t u, std::u16string_view contexteGraphique, std::u16string_view contextePhonetique);
    ListeLue LisListe(AdressesTable const &plage3, uint64_t p) const;
    // Candidate i of a list: its phoneme, kept or in the record.
    bool LisPhoneme(ListeLue const &liste, uint32_t indice, nbk::ChaineN const *&phoneme, double &probabilite);
    // The range in table 3 of (unit, graphic context); (0, 0) when none.
    AdressesTable LisPlage3(uint64_t u, uint64_t g) const;
    // The same, kept once read.
    AdressesTable Plage3(uint64_t u, uint64_t g);
    // The number of a unit (quel 0), a graphic (1) or a phonetic context (2);
    // false when the block does not hold it.
    // packee, when given, is the text packed as a short one.
    bool No(int quel, std::u16string_view texte, uint64_t &no, uint64_t const *packee = nullptr);
    // The same for a text packed in cle (at most four characters).
    bool NoCourt(int quel, nbk::AutomateAcycliqueMin const &automate, std::u16string_view texte, uint64_t cle,
                 uint64_t &no);

    nbk::FluxEntreeMemoire *flux;
    unsigned char const *octets = nullptr;
    uint64_t taille = 0;
    std::unique_ptr<nbk::AutomateAcycliqueMin> unites, contextesGraphiques, contextesPhonetiques, phonemes;
    nbk::ListeT<DonneesRegroupementAlignement> alignements;
    Table table1, table2, table3;
    uint8_t largeurPhoneme = 0, largeurFrequence = 0;
    uint64_t debutListes = 0;
    PhonemeFrequenceTest candidat;
    uint32_t nbCandidatsDernier = 0;
    ListeLue derniere;
    std::unique_ptr<Caches> caches;
    std::unique_ptr<Disposition> disposition; // null: every look-up takes the tables
    ListeLue disposee;
};

// The generation data: the stream (owned) and its generator blocks.
class LIBPARLANCE_EXPORT DonneesGenerationPhonetique {
public:
    // Takes the stream over; a damaged directory or block raises TableNonValide.
    explicit DonneesGenerationPhonetique(nbk::FluxEntreeMemoire *flux);
    DonneesGenerationPhonetique(DonneesGenerationPhonetique &&) noexcept;
    DonneesGenerationPhonetique &operator=(DonneesGenerationPhonetique &&) noexcept;
    ~DonneesGenerationPhonetique();

    uint64_t NombreGenerateurs() const { return generateurs.size(); }
    // nbk::exceptions::IndexHorsBorne for an index not below NombreGenerateurs.
    std::shared_ptr<DonneeGenerationPhonetique> PreteGenerateur(uint64_t indice) const;

private:
    std::unique_ptr<nbk::FluxEntreeMemoire> flux;
    std::vector<std::shared_ptr<DonneeGenerationPhonetique>> generateurs;
};

// The tables of one generator block before they are written: for each unit,
// graphic context and phonetic context, the candidate phonemes with their
// frequencies ("!" for a silent unit, "!" for an absent context).
class LIBPARLANCE_EXPORT EcrivainGenerationPhonetique {
public:
    void AjouteRegroupement(uint8_t tailleUnite, std::vector<uint8_t> const &longueursContexte);
    void Ajoute(std::u16string const &unite, std::u16string const &contexteGraphique,
                std::u16string const &contextePhonetique, std::u16string const &phoneme, uint64_t frequence);
    // The block's bytes.
    std::vector<unsigned char> EcrisBloc() const;
    // The whole stream of the blocks: the directory, then the blocks.
    static std::vector<unsigned char> EcrisDonnees(std::vector<std::vector<unsigned char>> const &blocs);

private:
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> regroupements;
    struct Ligne {
        std::u16string unite, graphique, phonetique, phoneme;
        uint64_t frequence;
    };
    std::vector<Ligne> lignes;
};

// A generator over generation data: cuts the word into graphic units and
// searches, unit after unit, the most probable phonemes (at most six
// candidates per position, 10,000 calls per search, 50 results kept).
class LIBPARLANCE_EXPORT GenerateurPhonetiqueDonnees : public GenerateurPhonetique {
public:
    nbk::ListeT<std::pair<double, nbk::ChaineN>> Genere(ContextePerso const &contexte, nbk::ChaineN const &mot,
                                                       int maximum) override;

protected:
    // The generation data, made on the first Genere; null: no generation.
    virtual std::unique_ptr<DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() = 0;
    // Whether the language accepts a complete transcription. The transcription
    // lends the search's own buffer: it holds for the call only.
    virtual bool AccepteTranscription(ContextePerso const &contexte, nbk::ChaineN const &transcription) = 0;
    std::shared_ptr<DonneesGeneration> CreeDonneesGeneration() override { return nullptr; }

private:
    struct Recherche;
    struct Souvenirs;
    // One search at a time: a block's candidate record changes with every read.
    std::mutex mutex;
    bool donneesCreees = false;
    std::shared_ptr<DonneesGenerationPhonetique> donneesGeneration;
    // Per block, the first candidates of the units met, kept from word to word.
    std::vector<std::shared_ptr<Souvenirs>> souvenirs;
    // Per block, its search, whose buffers serve every word.
    std::vector<std::shared_ptr<Recherche>> recherches;
    struct Tampons;
    std::shared_ptr<Tampons> tampons;
};

} // namespace rdicophon
