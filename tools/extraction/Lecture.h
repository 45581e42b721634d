#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::extraction {

// One reading of a form, one line of the forms TSV:
// forme TAB lemme TAB categorie TAB traits TAB region.
struct Lecture {
    std::string forme;
    std::string lemme;
    std::string categorie;  // nom, nompr, adj, verbe, aux, adv, prep, conj, det, pron, interj, num, abrev, autre
    std::string traits;     // tokens separated by one space, in the order tense, person, gender, number, degree
    std::string region;     // "*", "us" or "gb"

    std::string Ligne() const;
};

// The closed sets of the TSV; a writer checks every line against them.
bool EstCategorie(std::string_view c);
bool EstTrait(std::string_view t);
bool EstRegion(std::string_view r);

// Puts feature tokens in the canonical order and drops duplicates.
std::string OrdonneTraits(std::vector<std::string> traits);

// Writes the lines to `chemin` through a temporary file in the same folder,
// renamed on success; on any failure the temporary file is removed, nothing is
// left at `chemin` that was not there, and std::runtime_error names the reason.
// Every line is checked against the closed sets first.
void EcritTsv(std::string const &chemin, std::vector<std::string> const &lignes);

} // namespace quorvel::extraction
