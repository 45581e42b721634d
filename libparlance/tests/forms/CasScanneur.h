#pragma once

// One row of a scanner's table and its check: the scanner is called at debut with
// a boundary index and a table of the test's own; without a form nothing is
// called; with one, AjouteForme receives exactly the record and the arguments the
// scanner contract gives, and the scanner returns what AjouteForme answered.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libparlance/tests/forms/DetecteurEssai.h"

namespace casscanneur {

using Scanneur = bool (DetecteurEssai::*)(char16_t const *, std::size_t, std::size_t &,
                                          DetecteurFormesSpeciales::TableScanneur &, bool);

constexpr std::optional<std::size_t> kAucune = std::nullopt;

struct Cas {
    char const *nom;
    std::u16string texte;
    std::size_t debut;
    std::optional<std::size_t> longueur; // none: no form
    std::optional<int> sousType = std::nullopt; // none: the scanner's own
    bool drapeau = false;
    std::optional<bool> drapeauPasse = std::nullopt; // none: drapeau unchanged
    bool reponse = true; // what AjouteForme answers
};

inline std::string Utf8(std::u16string const &s)
{
    return std::string(nbk::ChaineN(s).PreteUTF8().get());
}

// What the one call of AjouteForme must have received.
struct AppelAttendu {
    std::size_t debut;
    std::size_t longueur;
    CategFS categ;
    int sousType;
    bool option;
    bool marque;
    bool drapeau;
    std::size_t indexFrontiere;
    DetecteurFormesSpeciales::TableScanneur const *table;
};

inline void VerifieAppelUnique(DetecteurEssai const &d, std::u16string const &texte, AppelAttendu const &e)
{
    ASSERT_EQ(d.appels.size(), 1u);
    DetecteurEssai::Appel const &a = d.appels[0];
    EXPECT_EQ(a.forme.debut, e.debut);
    EXPECT_EQ(a.forme.longueur, e.longueur) << Utf8(texte.substr(e.debut, a.forme.longueur)) << " instead of "
                                            << Utf8(texte.substr(e.debut, e.longueur));
    EXPECT_EQ(a.forme.categ, e.categ);
    EXPECT_EQ(a.forme.sousType, e.sousType);
    EXPECT_EQ(a.forme.option, e.option);
    EXPECT_EQ(a.forme.marque, e.marque);
    EXPECT_TRUE(a.forme.contenu.EstVide());
    EXPECT_EQ(a.drapeau, e.drapeau);
    EXPECT_TRUE(a.depuisScanneur);
    EXPECT_EQ(a.indexFrontiere, e.indexFrontiere);
    EXPECT_EQ(a.table, e.table);
}

inline void Verifie(Cas const &c, Scanneur scan, CategFS categ, int sousType)
{
    SCOPED_TRACE(std::string(c.nom) + ": " + Utf8(c.texte));
    DetecteurEssai d(c.texte);
    DetecteurFormesSpeciales::TableScanneur table;
    std::size_t index = 7;
    d.reponse = c.reponse;
    bool const r = (d.*scan)(d.A(c.debut), c.debut, index, table, c.drapeau);
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(table.Taille(), 0u);
    if (!c.longueur) {
        EXPECT_FALSE(r);
        ASSERT_TRUE(d.appels.empty()) << "recorded " << Utf8(c.texte.substr(c.debut, d.appels[0].forme.longueur));
        return;
    }
    EXPECT_EQ(r, c.reponse);
    VerifieAppelUnique(d, c.texte,
                       {c.debut, *c.longueur, categ, c.sousType.value_or(sousType), true, false,
                        c.drapeauPasse.value_or(c.drapeau), 7, &table});
}

inline std::size_t L(std::u16string_view s)
{
    return s.size();
}

} // namespace casscanneur
