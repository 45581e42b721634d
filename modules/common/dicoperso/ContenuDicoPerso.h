#pragma once

// Helpers with which a language folder describes its personal-dictionary content:
// a table of categories (number, panel kind, labels, export strings) turned into
// the shared description's records, attribute groups from rows of (trait, label,
// French export, English export), and the engine's general attributes joined to
// the language's own common ones.

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

namespace modules {

struct LigneCategDicoPerso {
    uint32_t no;
    // 0 no inflected form, 1 the language's gender-and-number panel.
    int panneau;
    ChaineLocalisable etiquette;
    ChaineLocalisable nomLong;
    ChaineLocalisable nomCourt;
    char16_t const *exportFrancais;
    char16_t const *exportAnglais;
    // 0 the engine's rule, 1 the gender written even when the word has all four
    // forms, 2 no gender (languages whose words have none).
    int genre;
};

struct LigneAttributDicoPerso {
    uint32_t trait;
    ChaineLocalisable etiquette;
    char const *exportFrancais;
    char const *exportAnglais;
};

// One group of the kind, the rows in order (French export mask 2, English 4).
rdico::AttributsDicoPerso GroupeAttributs(rdico::AttributsDicoPerso::eTypeGroupeAttributs type, bool facultatif,
                                          std::vector<LigneAttributDicoPerso> const &lignes);

// Adds the categories with the panel the language added (panneauGenreNombre) or
// none.
void AjouteCategories(rdico::StructuresDicosPerso &s, uint32_t langue, std::vector<LigneCategDicoPerso> const &lignes,
                      uint8_t panneauGenreNombre);

// The category of an export string of the table (either language), 0 for none.
uint32_t CategSelonChaine(std::vector<LigneCategDicoPerso> const &lignes, nbk::ChaineN const &texte);
// The table's export strings, French then English for each row, in the order
// ChaineExportation reads them.
std::vector<nbk::ChaineN> TextesExportation(std::vector<LigneCategDicoPerso> const &lignes);

// The export string of a category for an interface language (2 English; the
// French one for 1 French and for any other).
nbk::ChaineN const &ChaineExportation(std::vector<LigneCategDicoPerso> const &lignes,
                                      std::vector<nbk::ChaineN> const &textes, uint32_t categ, int langue);

// The attribute groups every language gives, labelled from its catalogue domain:
// on every word the engine's general attributes and the register (familiar,
// vulgar), so that such words can be filtered; on proper nouns (category 6) what
// the name names.
void AjouteAttributsCommuns(rdico::StructuresDicosPerso &s, uint32_t langue, char const *domaine);

// The category a new headword takes by default from its letters: an
// abbreviation (7) when it is all capitals or holds a full stop, a proper noun
// (6) when it starts with a capital, else a common noun (1).
uint32_t CategParDefautSelonCasse(nbk::ChaineN const &vedette);

} // namespace modules
