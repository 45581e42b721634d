#pragma once

// One row of a scanner's table of cases and how it is checked: the scanner at
// debut of the text, then what AjouteForme received (or that it was not called).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libparlance/tests/forms/DetecteurEssai.h"

namespace casformes {

using Scanneur = bool (DetecteurEssai::*)(char16_t const *, std::size_t, std::size_t &,
                                          DetecteurFormesSpeciales::TableScanneur &, bool);

constexpr std::optional<std::size_t> kAucune = std::nullopt;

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

inline std::string Utf8(std::u16string const &s)
{
    return std::string(nbk::ChaineN(s).PreteUTF8().get());
}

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
    ASSERT_EQ(d.appels.size(), 1u);
    DetecteurEssai::Appel const &a = d.appels[0];
    EXPECT_EQ(a.forme.debut, c.debut);
    EXPECT_EQ(a.forme.longueur, *c.longueur)
        << Utf8(c.texte.substr(c.debut, a.forme.longueur)) << " instead of "
        << Utf8(c.texte.substr(c.debut, *c.longueur));
    EXPECT_EQ(a.forme.categ, categ);
    EXPECT_EQ(a.forme.sousType, c.sousType);
    EXPECT_EQ(a.forme.option, option);
    EXPECT_EQ(a.forme.marque, c.marque);
    EXPECT_TRUE(a.forme.contenu.EstVide());
    EXPECT_EQ(a.drapeau, c.drapeauPasse.value_or(c.drapeau));
    EXPECT_TRUE(a.depuisScanneur);
    EXPECT_EQ(a.indexFrontiere, 0u);
    EXPECT_EQ(a.table, &table);
}

inline std::size_t L(std::u16string_view s)
{
    return s.size();
}

} // namespace casformes
