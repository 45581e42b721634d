#pragma once

// The extractor's tab-separated output read back (lines G, S, P, C, L, E; see
// ExtracteurCooccurrences::Texte) and turned into the combinations writer's
// records. A malformed line throws std::runtime_error "file:line: reason".

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "libparlance/combinations/AssistantCombi.h"
#include "modules/common/combinaisons/TablesValeursCombi.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace cooccurrences {

struct LemmeLu {
    uint8_t categ = 0;
    int32_t noMot = 0;
    std::string texte;
};

struct CitationLue {
    // Into DonneesCombiLues::sources.
    int32_t source = 0;
    // The base's and the collocate's places in the sentence (UTF-16 units).
    int32_t debut1 = 0, longueur1 = 0, debut2 = 0, longueur2 = 0;
    std::string phrase;
};

struct PaireLue {
    int32_t groupe = 0;
    LemmeLu base;
    LemmeLu collocatif;
    std::string preposition;
    uint64_t frequence = 0;
    double logDice = 0;
    std::vector<CitationLue> citations;
};

struct ElementLu {
    LemmeLu mot;
    uint64_t frequence = 0;
    double logDice = 0;
};

struct ChampLu {
    LemmeLu base;
    std::vector<ElementLu> elements;
};

struct SourceLue {
    std::string paquet, titre, section, fichier;
};

struct DonneesCombiLues {
    std::vector<std::string> groupes;
    std::vector<SourceLue> sources;
    std::vector<PaireLue> paires;
    std::vector<ChampLu> champs;
    // The prepositions met, in the order first met.
    std::vector<std::string> prepositions;
};

DonneesCombiLues LisCooccurrences(std::string const &chemin);
DonneesCombiLues LisCooccurrencesTexte(std::string const &texte, std::string const &nom);

// What the writer's records hold, for the build log.
struct BilanCombi {
    std::vector<size_t> parGroupe;
    size_t nbChamp = 0;
    size_t citationsIgnorees = 0;
    int32_t plusGrandNoMot = 0;
};

// The score as the records store it (value × 10^(exponent - 1)): tenths of the
// logDice up to 12.7, whole units above.
void CodeScoreCombi(double logDice, uint32_t &valeur, uint32_t &exposant);

// The token of a sentence where a UTF-16 place starts and the count of tokens
// after it that the place covers, as the citations are highlighted; false when
// the place is outside the sentence or beyond what the records hold (token 127,
// 10 more).
bool PlaceEnJetons(std::u16string const &phrase, int32_t debut, int32_t longueur, int32_t &jeton,
                   int32_t &supplement);

// Fills the writer: one combination per pair (the base a root, one branch to the
// collocate whose relation is the group and whose position is 1 when the collocate
// follows, -1 otherwise), the citations with their sources, the words' lists and
// lexical fields. Prepositions are numbered by the tables; one they lack throws.
BilanCombi RemplisEcrivain(DonneesCombiLues const &donnees, combinaisons::TablesValeursCombi const &valeurs,
                           ecrivaincombi::EcrivainCombi &ecrivain);

// Adds the translations of "T<TAB>combination number<TAB>text" lines (the
// pairing tool's output); a malformed line or a number outside the combinations
// throws "file:line: reason". Returns how many were added.
size_t AjouteTraductions(std::string const &chemin, ecrivaincombi::EcrivainCombi &ecrivain);

// The language's value tables (French or English).
combinaisons::TablesValeursCombi TablesValeursLangue(bool francais);

// The assistant the combinations writer codes with: the language's tables, nothing else.
class AssistantTables : public AssistantCombi {
public:
    AssistantTables(combinaisons::TablesValeursCombi tables, eLangue langue) : tables(tables), langue(langue) {}
    Combi *NouvelleCombi() override { return nullptr; }
    UniChaine DonneNomGroupe(uint16_t) override { return UniChaine(); }
    UniChaine DonneNomCourtGroupe(uint16_t) override { return UniChaine(); }
    UniChaine DonneNomRelation(uint8_t) override { return UniChaine(); }
    UniChemin DonneRepDicos() override { return UniChemin(); }
    eLangue DonneLangue() override { return langue; }
    void RemplisTables(TableHuffman **t) override { combinaisons::RemplisTablesValeursCombi(tables, t); }
    float DonneBaseScoreChampLexical() override { return 4.0f; }

private:
    combinaisons::TablesValeursCombi tables;
    eLangue langue;
};

} // namespace cooccurrences
