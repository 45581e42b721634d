#pragma once

// The writer of the combinations data: the eleven files "Combi.01.psi" to
// "Combi.11.psi" from records held in memory. The data tool and the tests' round
// trips use it. The record fields are coded with the value tables of the
// language's assistant, the ones its controller decodes with. Every limit of the
// format is checked before anything is written: a breach throws
// std::invalid_argument with a message naming the word or combination.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"
#include "libparlance/combinations/CtrlCombi.h"

class AssistantCombi;

namespace ecrivaincombi {

// One node of a combination tree, with the branch that leads to it (relation and
// position; unused for the root) and, per citation of the combination, the token
// where its word starts (0-127) and the token count after it (0-10).
struct Noeud {
    int32_t noMot = 0;
    uint8_t categ = 0;
    uint32_t preposition = 0;
    uint64_t attributs = 0;
    // The determiner value as ArbreCombi::PrendsValDet reads it; 0 = none.
    int32_t valDet = 0;
    uint8_t drapeaux = 0;
    uint64_t masqueMarques = 0;
    uint8_t relation = 0;
    int16_t position = 0;
    std::vector<Noeud> filles;
    std::vector<std::pair<int32_t, int32_t>> positions;
};

struct Combinaison {
    uint32_t drapeaux = 0;
    // score = valeur × 10^(exposant - 1): valeur 0-127, exposant 0-7.
    uint32_t valeur = 0;
    uint32_t exposant = 1;
    int32_t preposition = 0;
    int32_t nbSecond = 0;
    uint8_t marques = 0;
    int32_t noMotLocution = 0;
    Noeud racine;
    std::vector<int32_t> citations;
};

struct ElementChamp {
    int32_t noMot = 0;
    // The score in hundredths (0-1023) above the assistant's base.
    int32_t centiemes = 0;
    uint8_t drapeaux = 0;
};

struct GroupeChamp {
    int32_t type = 0;
    std::vector<ElementChamp> elements;
};

struct Mot {
    uint8_t categ = 0;
    int32_t noMot = 0;
    // The combination list by group of 2, 3, 4 and 5 words, in number order.
    std::array<std::vector<EntreeListeCombi>, 4> groupes;
    uint16_t nbCombisFiltrees = 0;
    std::vector<EntreeCitationMot> citations;
    uint8_t nbCitationsFiltrees = 0;
    uint8_t largeurMarques = 0;
    std::vector<GroupeChamp> champ;
    uint16_t nbChampFiltre = 0;
};

struct Citation {
    // UTF-8, at most 1000 bytes, no NUL.
    std::string texte;
    int32_t source = 1;
    bool censurable = false;
};

struct Source {
    uint8_t type = 0;
    std::array<UniChaine, 4> textes;
    std::array<int32_t, 2> nos{};
};

struct Traduction {
    UniChaine texte;
    UniChaine contexte;
    // 0: no number; 1, 2 a word (2 without the second flag); 3 a combination with
    // the second flag; another value a combination.
    uint8_t type = 0;
    uint32_t numero = 0;
};

class EcrivainCombi {
public:
    // The value tables are filled by the assistant, as a controller's are.
    explicit EcrivainCombi(AssistantCombi &assistant);
    ~EcrivainCombi();

    // Combinations numbered by their index; words; prepositions numbered from 1
    // (number 0 is the empty text); citations numbered by their index (number
    // 797607 is never read: leave it unreferenced); sources numbered from 1;
    // translations by combination number.
    std::vector<Combinaison> combinaisons;
    std::vector<Mot> mots;
    std::vector<std::string> prepositions;
    std::vector<Citation> citations;
    std::vector<Source> sources;
    std::map<int32_t, std::vector<Traduction>> traductions;
    int version = CtrlCombi::kVersionDonnees;
    // Load factor of the word tables, in (0, 1).
    float charge = 0.8f;

    // The eleven files' bytes, by number 1 to 11 (index 0 unused); throws
    // std::invalid_argument on a limit.
    std::array<std::vector<unsigned char>, 12> Fichiers();
    // Writes them into the folder (created when missing).
    void Ecris(std::string const &dossier);

private:
    struct Bits;
    void EcrisValeur(Bits &bits, int table, int64_t valeur, std::string const &quoi);
    void EcrisNoeud(Bits &bits, Noeud const &noeud, std::string const &quoi, int profondeur);
    std::vector<unsigned char> Record(int32_t no);

    std::array<TableHuffman, 8> tables;
    bool nodeFlags = true;
    std::map<std::pair<uint8_t, int32_t>, Mot const *> index;
};

} // namespace ecrivaincombi
