#pragma once

// The index of a dictionary for the advanced search: bound to the personal
// context of the search, it answers the dictionary-specific questions of the
// searches that run over that dictionary (the phonetic forms of a word, say).
// The dictionaries derive from it; an operation a dictionary does not answer
// keeps the neutral answer given here.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

// One phonetic record of a form: the number of its phonetic form and three texts
// whose meaning is the dictionary's. The merge of found forms reads the number only.
struct LIBPARLANCE_EXPORT PhonetiqueForme {
    uint32_t no = 0;
    nbk::ChaineN texte1;
    nbk::ChaineN texte2;
    nbk::ChaineN texte3;
};

class LIBPARLANCE_EXPORT IndexRechercheAvancee {
public:
    // The context is the caller's and must outlive the index; a copy is bound to
    // the same context.
    explicit IndexRechercheAvancee(ContextePerso const &contexte);
    IndexRechercheAvancee(IndexRechercheAvancee const &) = default;
    IndexRechercheAvancee &operator=(IndexRechercheAvancee const &) = default;
    virtual ~IndexRechercheAvancee();

    virtual ContextePerso const &DonneContextePerso() const;

    // Appends to `phonetiques` the phonetic records of a form, given its
    // representative word number, its category, its inflection numbers (as
    // InfoFormeDico::DonneNosFlexions gives them, null for none) and its text. The
    // two flags are the dictionary's. Returns whether the dictionary knows the
    // form's phonetics; the neutral answer (glossaries, personal dictionaries) is
    // false with nothing appended.
    virtual bool DonnePhonetiquesForme(unsigned int noMotRepresentant, int noCateg, unsigned char const *nosFlexions,
                                       nbk::ChaineN const &forme, nbk::ListeC<PhonetiqueForme> &phonetiques,
                                       bool drapeau1, bool drapeau2);

    // The form number of a form key (a key may carry more than the number); the
    // key itself by default.
    virtual unsigned int NoFormeSansIndice(unsigned int cle) const;
    // The canonical form and the category name of a word of the dictionary; the
    // null string for a number the dictionary does not have, and by default.
    virtual nbk::ChaineN FormeCanoniquePourNoMot(unsigned int noMot) const;
    virtual nbk::ChaineN CategoriePourNoMot(unsigned int noMot) const;

private:
    ContextePerso const *contexte;
};
