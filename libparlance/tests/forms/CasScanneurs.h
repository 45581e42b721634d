#pragma once

// One row of a scanner's table of cases and how it is checked: the scanner at
// debut of the text, then what AjouteForme received (or that it was not called).
// Rows of scanners that take forms at the head of a text and say whether their
// form is optional.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libparlance/tests/forms/CasScanneur.h"

namespace casformes {

using casscanneur::kAucune;
using casscanneur::L;
using casscanneur::Scanneur;
using casscanneur::Utf8;

struct Cas {
    char const *nom;
    std::u16string texte;
    std::optional<std::size_t> longueur; // none: no form
    int sousType = -1;
    bool marque = false;
    std::size_t debut = 0;
    bool drapeau = true;                     // given to the scanner
    std::optional<bool> drapeauPasse = {};   // what AjouteForme gets: drapeau when not said
};

// The scanner on a detector that accepts forms at its head; the record must have
// categ, option, the row's length, sub-type and marque, contenu empty, the
// boundary index and table handed on.
inline void Verifie(Cas const &c, Scanneur scan, CategFS categ, bool option)
{
    SCOPED_TRACE(std::string(c.nom) + ": " + Utf8(c.texte));
    DetecteurEssai d(c.texte, true);
    DetecteurFormesSpeciales::TableScanneur table;
    std::size_t index = 0;
    bool const r = (d.*scan)(d.A(c.debut), c.debut, index, table, c.drapeau);
    if (!c.longueur) {
        EXPECT_FALSE(r);
        EXPECT_EQ(index, 0u);
        ASSERT_TRUE(d.appels.empty()) << "recorded " << d.appels[0].forme.longueur;
        return;
    }
    EXPECT_TRUE(r);
    casscanneur::VerifieAppelUnique(d, c.texte,
                                    {c.debut, *c.longueur, categ, c.sousType, option, c.marque,
                                     c.drapeauPasse.value_or(c.drapeau), 0, &table});
}

} // namespace casformes
