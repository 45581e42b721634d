#pragma once

// The language's helper of the combinations: one per controller, owned by it. It
// makes the concrete combinations, fills the controller's value tables, names the
// groups and relations, and says where the data are. The language modules derive
// it; the operations with a body here are the ones a language may leave as they
// are.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/combinations/SensCombi.h"

class Combi;
class CombiAnalyse;
class TableHuffman;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT AssistantCombi {
public:
    AssistantCombi() = default;
    AssistantCombi(AssistantCombi const &) = delete;
    AssistantCombi &operator=(AssistantCombi const &) = delete;
    virtual ~AssistantCombi();

    // Adjusts the marks mask read after a node of the word; the base keeps it.
    virtual void AjusteNoSens(int32_t noMot, uint64_t &masque);
    // A new empty combination of the language's concrete class.
    virtual Combi *NouvelleCombi() = 0;
    // The combination category of an analysis candidate's category code; the
    // answer for a code must not change (the controller asks once per code).
    virtual uint8_t CategPourAnalyse(uint16_t code);
    // The long and short names of a group number, and the name of a relation.
    virtual UniChaine DonneNomGroupe(uint16_t noGroupe) = 0;
    virtual UniChaine DonneNomCourtGroupe(uint16_t noGroupe) = 0;
    virtual UniChaine DonneNomRelation(uint8_t relation) = 0;
    // The dictionaries folder of the language; the data are in its "Combi".
    virtual UniChemin DonneRepDicos() = 0;
    virtual eLangue DonneLangue() = 0;
    // Fills the eight value tables of the records (flags, marks, prepositions,
    // attributes, node flags, determiners, branch counts, positions), called once
    // by the controller's constructor with their addresses in that order.
    virtual void RemplisTables(TableHuffman **tables) = 0;
    // The base added to the scores of the lexical field.
    virtual float DonneBaseScoreChampLexical() = 0;
    // The sense under which the idioms of a word are shown; the base has none
    // (mask 0, number 255).
    virtual SensCombi SensIdiom();
    // Whether an analysis candidate may be matched; the base accepts them all.
    virtual bool AccepteCandidat(CombiAnalyse *candidat);

    // Passes the lexical-configuration attributes of an analysis to a combination;
    // the base has nothing to pass.
    virtual void TransmetsAttributsConfLex(Combi *combi, CombiAnalyse *analyse);
    // True when the language's branches take an analysis candidate exactly when
    // their daughter is the candidate's other word (its 12th value) and
    // TransmetsAttributsConfLex passes nothing: the controller may then match
    // candidates from what it read of each record once. The base says no.
    virtual bool BranchesParNoMot();
};
