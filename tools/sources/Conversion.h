#pragma once

// What the dictionary converters share: the staged lexicon through which a
// source's words become entry numbers (the numbers every data file keys its
// words by), the fault that stops a conversion ("file:line: reason"), and the
// text sources they write, kept in memory and written only once the whole
// conversion succeeded, so that a fault leaves no output behind.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"

namespace sources {

// A fault of a source: the message is "file:line: reason".
class ErreurConversion : public std::runtime_error {
public:
    ErreurConversion(std::string const &fichier, uint64_t ligne, std::string const &raison);
};

// Whether the text is well-formed UTF-8 without NUL, CR or other C0 control
// than the tab.
bool EstTexteValide(std::string_view texte);

// The words of a source looked up in a lexicon. A word is found as an entry's
// own form (its lemma): first as written, then without case when that finds
// nothing. The counts say how many words were asked and how many the lexicon
// lacks.
class CorrespondanceLexique {
public:
    // The lexicon is not owned and must outlive this object.
    explicit CorrespondanceLexique(lexique::Lexique const &lexique) : lexique(lexique) {}

    // The entry of the word in the first category of the list that it has; 0
    // when it has none of them (counted as missing).
    uint32_t Entree(std::string_view mot, std::vector<lexique::Categorie> const &categories);
    // Every entry of the word, whatever its category, in entry order; empty
    // (counted as missing) when the lexicon lacks it.
    std::vector<lexique::Lexique::Entree> Entrees(std::string_view mot);

    uint64_t NbDemandes() const { return demandes; }
    uint64_t NbAbsents() const { return absents; }
    lexique::Lexique const &Lexique() const { return lexique; }

private:
    std::vector<lexique::Lexique::Lecture> const &LecturesLemme(std::string_view mot);

    lexique::Lexique const &lexique;
    std::map<std::string, std::vector<lexique::Lexique::Lecture>, std::less<>> memo;
    uint64_t demandes = 0, absents = 0;
};

// One text source being written: lines of tab-separated fields. Fields may not
// hold a tab or a line end (a converter defect: refused).
class SourceTexte {
public:
    void Commentaire(std::string_view texte);
    void Ligne(std::initializer_list<std::string_view> champs);
    void Ligne(std::vector<std::string> const &champs);
    std::string const &Texte() const { return texte; }
    uint64_t NbLignes() const { return lignes; }

private:
    std::string texte;
    uint64_t lignes = 0;
};

// Writes every source to its path (a temporary file renamed into place); a
// path that cannot be written throws std::runtime_error.
void EcrisSources(std::vector<std::pair<std::string, SourceTexte const *>> const &sorties);

// Numbers as the writers read them.
std::string Nombre(uint64_t n);
std::string ListeNombres(std::vector<uint64_t> const &nombres);

} // namespace sources
