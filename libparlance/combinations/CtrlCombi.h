#pragma once

// The combinations controller of one language: the door to that language's
// combinations dictionary (the words a word is used with, their citations and the
// lexical field built from them). Owned by the language module, lent by its
// DonneCtrlCombi; null when the module has no combinations data. Every operation
// only reads the data, so the controller serves several threads at once.
//
// The counting rule that all three counts share: the total (when given) is first
// set to 0; a word without an entry gives 0; otherwise the total receives the
// entry's number of items, and the answer is that number without filtering, 0 for
// a censored word under filtering, and the number of items that survive the
// filter for any other word.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class CitationAffichee;
class Combi;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;

// A word of a lexical field with its closeness to the word asked.
struct LIBPARLANCE_EXPORT ElementChampLexical {
    IdMot id;
    UniChaine texte;
    float score = 0.0f;
};

// A combination of a word: its number among the word's combinations, its text
// (the word may stand between "<v>" and "</v>") and the identity of the word it
// pairs with. partage marks, after a comparison, a combination the other word
// has too.
struct LIBPARLANCE_EXPORT ElementCombi {
    int32_t no = 0;
    UniChaine texte;
    IdMot collocatif;
    bool partage = false;
};

class LIBPARLANCE_EXPORT CtrlCombi {
public:
    CtrlCombi() = default;
    CtrlCombi(CtrlCombi const &) = delete;
    CtrlCombi &operator=(CtrlCombi const &) = delete;
    virtual ~CtrlCombi();

    // The counts of the tabs of the works, under the counting rule above; a null
    // word gives 0 and leaves the total at 0.
    virtual int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat const *mot, bool filtrage,
                                        int32_t *total) const = 0;
    virtual int32_t DonneNbCitations(InterfaceRovavo_MotResultat const *mot, bool filtrage,
                                     int32_t *total) const = 0;
    virtual int32_t DonneNbCombis(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const = 0;

    // The words of the word's lexical field, closest first, the censored ones left
    // out under filtering; none for a word without entry.
    virtual std::vector<ElementChampLexical> DonneChampLexical(InterfaceRovavo_MotResultat const &mot,
                                                               bool filtrage) const = 0;
    // The word's combinations in their stored order, the censored ones left out
    // under filtering; none for a word without entry.
    virtual std::vector<ElementCombi> DonneCombis(InterfaceRovavo_MotResultat const &mot, bool filtrage) const = 0;

    // Combination noCombi among the word's combinations, looked up through the
    // interface of the word's language with its word numbers adjusted to the
    // word; owned by the caller, null when there is none (the default).
    virtual std::unique_ptr<Combi> DonneCombiPourMot(InterfaceRovavo &interface, int32_t noCombi,
                                                     InterfaceRovavo_MotResultat const *mot) const;
    // The combination of that number, owned by the caller, or null (the default).
    virtual std::unique_ptr<Combi> DonneCombi(InterfaceRovavo &interface, int32_t noCombi) const;
    // Appends every citation of the word's entry, owned by the caller, the
    // censored ones left out under filtering; nothing for a null word, a word
    // without entry, and by default.
    virtual void DonneCitationsMot(InterfaceRovavo_MotResultat const *mot, std::list<CitationAffichee *> &citations,
                                   bool filtrage) const;
};
