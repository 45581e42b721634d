#pragma once

// The advanced-search index of a language module ("Merlace.10.psi" in LingFR/,
// "Merlace.10.EN.psi" in LingEN/; layout in FORMAT.md): sorted key tables, one
// per criterion the lexicon has data for, whose lists name the (form, entry)
// pairs or the entries that a criterion's value selects. The writer runs at
// build time over the staged lexicon; the module reads the file in place.
//
// A pair's form key holds the form number of the lexicon's automaton in its low
// bits and, above them, the rank of the entry among the form's entries in
// reading order, so that two criteria meet on one reading of a form, never on
// another entry spelt the same.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "modules/common/lexique/Lexique.h"

namespace nbk {
class FichierMMap;
class FluxSortie;
class TamponMemoire;
} // namespace nbk

namespace recherche {

struct SourcesPhonetiquesIndex;

namespace index_recherche {
inline constexpr unsigned char kMagie[4] = {'Q', 'V', 'R', 'I'};
inline constexpr uint16_t kVersion = 1;
inline constexpr uint64_t kTailleEntete = 24;
inline constexpr uint64_t kTailleRepertoire = 16; // one table: criterion (4), position (8), size (4)
// Form keys are stored on 3 bytes.
inline constexpr unsigned kBitsCle = 24;
} // namespace index_recherche

// The frequency value of the search (RangFrequenceRAPourFreq's scale) for a
// lexicon frequency class (0 to 15); the rule is in FORMAT.md.
int FrequenceRecherchePourClasse(uint8_t classe);
// The search's category code of a lexicon category; 0 for the categories the
// search has no value for.
unsigned CategorieRecherchePourCategorie(lexique::Categorie categorie);
// The number of low bits of a form key that hold the form number.
unsigned NbBitsNoFormePourNbFormes(uint32_t nbFormes);

// The glosses of the entries' senses, by entry number, in sense order (the
// first is sense 1).
using GlossesParEntree = std::map<uint32_t, std::vector<std::u16string>>;

// Reads the glosses from the staged definitions source (the text format of
// modules/common/multilingue/SourceDefinitions.h): each "mot" line's
// "motdef" keys in order, each key's text from its "def" line. Refuses
// (std::invalid_argument, naming the line or key) a line cut short, a record
// kind the source does not have, a number that is not one, a "motdef" before
// any "mot", and a key no "def" line defines, which is what a truncated source
// leaves.
GlossesParEntree LisGlossesPourIndex(std::istream &source);

// The words of a gloss as the index keys them and the operator looks them up:
// the runs of letters and digits, lower-cased.
void PourChaqueMotDeGlose(std::u16string_view texte, std::function<void(std::u16string const &)> const &fonction);

// The (word, sense) lists by key of a table that its own reader makes from
// another source (translations, domains), written after the others.
using ListesMotsSens = std::map<uint64_t, std::vector<SerialiseListeNoMotSens::Entree>>;
struct TableMotsSens {
    uint32_t critere = 0;
    ListesMotsSens listes;
};

// Writes the index of the lexicon. Refuses (std::invalid_argument, naming the
// form or entry at fault) a lexicon whose numbers do not fit the file: an entry
// number beyond the lexicon or beyond 24 bits, a form with more entries than
// its key can rank. bitsCle is the width of a stored form key, the file's 24;
// a narrower one shows the refusals on small lexicons. With glosses, the
// "Definition" table keys each gloss word that is a form of the lexicon by
// that form's number; a gloss of an entry beyond the lexicon is refused.
// With transcriptions, the phonetic tables follow (TablesPhonetiques.h); the
// other tables are appended after them in their order.
void EcrisIndexRecherche(lexique::Lexique const &lexique, nbk::FluxSortie &sortie,
                         unsigned bitsCle = index_recherche::kBitsCle, GlossesParEntree const *glosses = nullptr,
                         SourcesPhonetiquesIndex const *phonetique = nullptr,
                         std::vector<TableMotsSens> const *autres = nullptr);
// Appends to the index being written the table of a criterion whose lists are
// (form key, entry) pairs, by key; the pairs are sorted and made unique.
void EcrisTablePairesIndex(nbk::TamponMemoire &donnees, std::vector<std::pair<uint32_t, uint64_t>> &repertoire,
                           uint32_t critere, std::map<uint64_t, std::vector<std::pair<uint32_t, uint32_t>>> &listes);

// The index read in place. Every table is opened over its own section: a list
// read from it never leaves the section, nor the file.
class IndexRechercheLexique {
public:
    // Over bytes the caller keeps alive. A damaged or truncated file, or one
    // made for another lexicon (form or entry counts), raises
    // nbk::exceptions::TableNonValide.
    IndexRechercheLexique(unsigned char const *octets, uint64_t taille, lexique::Lexique const &lexique);
    // Maps the file (nbk::exceptions::OuvertureEchouee when it cannot be read).
    static std::unique_ptr<IndexRechercheLexique> Ouvre(UniChemin const &chemin, lexique::Lexique const &lexique);
    ~IndexRechercheLexique();

    // The table of a criterion code; null when the file has none.
    nbk::DonneesClefsEntierTriesSurDisque const *Table(uint32_t critere) const;
    unsigned NbBitsNoForme() const { return nbBitsNoForme; }
    uint64_t Taille() const { return taille; }

private:
    struct Section;
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::map<uint32_t, std::unique_ptr<Section>> tables;
    unsigned nbBitsNoForme = 0;
    uint64_t taille = 0;
};

} // namespace recherche
