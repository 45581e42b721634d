#pragma once

// The reader of dictionaries in the dictd format that Debian's dict-* packages
// install (FreeDict among them): a ".index" of one line per article, "headword
// TAB offset TAB length" with the offset and length written as base-64 numbers
// (most significant digit first, over "A-Za-z0-9+/"), and the articles' text in
// a ".dict.dz" (a gzip file, dictzip's random-access field left unread) or a
// plain ".dict". The data tools read whole dictionaries with it.
//
// Every fault stops the reading with ErreurDictd, whose message is
// "file:line: reason": an index line without its three fields, a bad base-64
// number, an article outside the data; damaged or truncated compressed data
// (line 1 of the data file).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sources {

class ErreurDictd : public std::runtime_error {
public:
    ErreurDictd(std::string const &fichier, std::size_t ligne, std::string const &raison);
};

struct EntreeDictd {
    std::string vedette;
    uint64_t decalage = 0;
    uint64_t longueur = 0;
    // The entry's line in the index, from 1.
    std::size_t ligne = 0;
};

// A dictd base-64 number; false for an empty text, a character outside the
// alphabet or a value above 2^48.
bool DecodeNombreDictd(std::string_view texte, uint64_t &valeur);

class LectureDictd {
public:
    // The index and data files; limite caps the decompressed data.
    LectureDictd(std::string const &index, std::string const &donnees, std::size_t limite = std::size_t(1) << 28);

    // In index order (dictd sorts it by headword).
    std::vector<EntreeDictd> const &Entrees() const { return entrees; }
    std::string_view Article(EntreeDictd const &entree) const;
    // The articles of a headword, exactly as written in the index.
    std::vector<std::string_view> Articles(std::string_view vedette) const;
    // The entries whose headword is not one of dictd's "00database…" records.
    std::vector<EntreeDictd const *> Articles() const;

private:
    std::vector<EntreeDictd> entrees;
    std::string texte;
};

} // namespace sources
