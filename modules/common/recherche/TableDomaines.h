#pragma once

// The "Domaine" table of the English advanced-search index (FORMAT.md): the
// senses of WordNet filed under a lexicographer file that the catalogue has a
// domain for, keyed by that domain's code, read from the staged senses source
// (each sense's file) and word-senses source (each entry's senses by rank);
// and the operator's reading of it.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>

#include "modules/common/recherche/IndexRechercheLexique.h"

class ConteneurPaireNoFormeNoMot;
class ValeurRechercheAvancee;
namespace nbk {
class DonneesClefsEntierTriesSurDisque;
} // namespace nbk

namespace recherche {

// The catalogue's domain code of a lexicographer file ("noun.animal"), 0 for
// a file the catalogue has no domain for; -1 for a name that is none of
// WordNet's 45 files.
int DomainePourFichierLexicographe(std::string_view fichier);

// The domain code of each sense of the senses source, by sense number (0 for
// the senses of no domain). Its part of speech (1 noun, 2 verb, 3 adjective,
// 4 adverb, 5 adjective satellite) and file name make the file's name.
// Refuses (std::invalid_argument, naming the line) a line cut short, a number
// that is not one, a sense given twice, an unknown part of speech or file.
using DomainesDesSens = std::unordered_map<uint32_t, uint8_t>;
DomainesDesSens LisDomainesDesSens(std::istream &source);

// The table's lists: each entry's senses of a domain, by the word-senses
// source ("entry<TAB>rank:sense,rank:sense..."), the sense numbered by its rank
// (0 past 127, as the record holds 7 bits). Refuses, naming the line, a line
// cut short or ill-formed, an entry 0 or beyond the lexicon, a sense the
// senses source does not have.
ListesMotsSens TableDomaines(lexique::Lexique const &lexique, std::istream &motsSens, DomainesDesSens const &domaines);

// The entries of which a sense is in the domain the value names, under the
// operator ("Est", or "NEstPas": those with a sense in another domain).
void ChercheDomaine(nbk::DonneesClefsEntierTriesSurDisque const &table, ValeurRechercheAvancee const &attendu,
                    ValeurRechercheAvancee const &operateur, ConteneurPaireNoFormeNoMot &trouves);

} // namespace recherche
