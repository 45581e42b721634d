// Helpers shared by the converter tests: run one converter through the real string
// map chain in either mode, record its raw reports with their bound checks, and
// carry a correction of the internal text back into the source.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/tests/strings/AttributsFixtures.h"
#include "libtextfilters/converters/Convertisseur.h"

namespace soutien {

using nbk::ChaineN;
using nbk::ChaineNAvecAttributs;
using I = nbk::MapPos::Intervalle;
using attributs::Segments;

inline ChaineN N(std::u16string_view v)
{
    return ChaineN(v);
}
inline std::u16string U(ChaineN const &c)
{
    return std::u16string(c.Prete());
}
inline std::u16string U(ChaineNAvecAttributs const &c)
{
    return std::u16string(c.Chaine().Prete());
}

// A readable form of UTF-16 text for failure messages (control characters as \xNN).
inline std::string Lisible(std::u16string_view v)
{
    std::string r;
    for (char16_t c : v) {
        if (c >= 0x20 && c < 0x7F) {
            r.push_back(static_cast<char>(c));
        } else {
            char tampon[12];
            std::snprintf(tampon, sizeof tampon, "\\x%X", static_cast<unsigned>(c));
            r += tampon;
        }
    }
    return r;
}

struct RapportBrut {
    I intervalle;
    std::u16string texte;
    nbk::MapPos::Attributs attributs;
    bool operator==(RapportBrut const &) const = default;
};
struct StyleBrut {
    I intervalle;
    uint32_t style;
    bool operator==(StyleBrut const &) const = default;
};
struct Rapports {
    std::vector<RapportBrut> remplacements;
    std::vector<StyleBrut> styles;
};

// The converter's raw reports on texte; every interval must lie inside the text
// and run forwards.
inline Rapports RapportsDe(ConvertisseurFiltre &convertisseur, ChaineNAvecAttributs const &texte, bool interne = false)
{
    Rapports r;
    int64_t const n = static_cast<int64_t>(texte.Longueur());
    MapFiltres::CallbackRemplacement const rappel = [&](I i, ChaineN const &t, nbk::MapPos::Attributs a) {
        EXPECT_LE(0, i.debut);
        EXPECT_LE(i.debut, i.fin) << "a report runs backwards";
        EXPECT_LE(i.fin, n) << "a report runs past the text";
        r.remplacements.push_back({i, U(t), a});
    };
    MapFiltres::CallbackStyle const style = [&](I i, uint32_t s) {
        EXPECT_LE(0, i.debut);
        EXPECT_LE(i.debut, i.fin) << "a style runs backwards";
        EXPECT_LE(i.fin, n) << "a style runs past the text";
        r.styles.push_back({i, s});
    };
    if (interne)
        convertisseur.ConvertisInterneAExterne(texte, rappel, style);
    else
        convertisseur.ConvertisExterneAInterne(texte, rappel, style);
    return r;
}
inline Rapports RapportsDe(ConvertisseurFiltre &convertisseur, std::u16string_view texte)
{
    return RapportsDe(convertisseur, ChaineNAvecAttributs(N(texte)));
}

// One converter in a chain of the given mode.
struct Conversion {
    SuiteMapFiltres suite;
    ChaineNAvecAttributs source;
    ChaineNAvecAttributs interne;
};

inline Conversion Convertis(ConvertisseurFiltre &convertisseur, ChaineNAvecAttributs const &source,
                            MapFiltres::Mode mode)
{
    Conversion c{SuiteMapFiltres(mode), source, {}};
    c.suite.AjouteConvertisseur(&convertisseur);
    c.interne = c.suite.ConvertisExterneAInterne(source);
    return c;
}
inline Conversion Convertis(ConvertisseurFiltre &convertisseur, std::u16string_view source, MapFiltres::Mode mode)
{
    return Convertis(convertisseur, ChaineNAvecAttributs(N(source)), mode);
}

// The internal text through the chain of the mode.
inline std::u16string Interne(ConvertisseurFiltre &convertisseur, std::u16string_view source, MapFiltres::Mode mode)
{
    return U(Convertis(convertisseur, source, mode).interne);
}

// A correction of the internal text [debut, fin) to texte, carried back to the
// source by the chain's replacement, applied there; the new source.
inline std::u16string CorrigeSource(Conversion const &c, int32_t debut, int32_t fin, std::u16string_view texte)
{
    SuiteMapFiltres::Remplacement const r{I{debut, fin}, ChaineNAvecAttributs(N(texte))};
    SuiteMapFiltres::Remplacement const externe = c.suite.RemplacementInterneAExterne(r);
    std::u16string source = U(c.source);
    EXPECT_LE(0, externe.intervalle.debut);
    EXPECT_LE(externe.intervalle.debut, externe.intervalle.fin);
    EXPECT_LE(static_cast<std::size_t>(externe.intervalle.fin), source.size());
    source.replace(static_cast<std::size_t>(externe.intervalle.debut),
                   static_cast<std::size_t>(externe.intervalle.Longueur()), U(externe.texte));
    return source;
}

// A correction of the first occurrence of mot in the internal text.
inline std::u16string CorrigeMot(Conversion const &c, std::u16string_view mot, std::u16string_view par)
{
    std::u16string const interne = U(c.interne);
    std::size_t const p = interne.find(mot);
    EXPECT_NE(p, std::u16string::npos) << Lisible(mot) << " is not in the internal text";
    if (p == std::u16string::npos)
        return U(c.source);
    return CorrigeSource(c, static_cast<int32_t>(p), static_cast<int32_t>(p + mot.size()), par);
}

// Carries a correction of the first word of ASCII letters of the internal text
// (outside a "[HTML]" placeholder) back to the source: when the word stands
// there, the new source differs from the old one at that word only.
inline void VerifieCorrectionPremierMot(Conversion const &c)
{
    std::u16string const interne = U(c.interne);
    auto lettre = [](char16_t x) { return (x >= u'a' && x <= u'z') || (x >= u'A' && x <= u'Z'); };
    std::size_t i = 0;
    for (;;) {
        while (i < interne.size() && !lettre(interne[i]))
            ++i;
        if (i >= interne.size())
            return;
        if (!(i > 0 && interne.compare(i - 1, 6, u"[HTML]") == 0))
            break;
        i += 5;
    }
    std::size_t j = i;
    while (j < interne.size() && lettre(interne[j]))
        ++j;
    std::u16string const mot = interne.substr(i, j - i);
    SuiteMapFiltres::Remplacement const r{I{static_cast<int32_t>(i), static_cast<int32_t>(j)},
                                          ChaineNAvecAttributs(N(u"Q" + mot))};
    SuiteMapFiltres::Remplacement const externe = c.suite.RemplacementInterneAExterne(r);
    std::u16string const source = U(c.source);
    std::size_t const d = static_cast<std::size_t>(externe.intervalle.debut);
    ASSERT_LE(d + static_cast<std::size_t>(externe.intervalle.Longueur()), source.size());
    // A word a converter wrote (a decoded reference) has no such place.
    if (source.compare(d, static_cast<std::size_t>(externe.intervalle.Longueur()), mot) != 0)
        return;
    EXPECT_EQ(Lisible(CorrigeSource(c, r.intervalle.debut, r.intervalle.fin, u"Q" + mot)),
              Lisible(source.substr(0, d) + u"Q" + mot + source.substr(d + mot.size())));
}

inline constexpr MapFiltres::Mode kRemplacement = MapFiltres::ModeNormal;
inline constexpr MapFiltres::Mode kMasquage = MapFiltres::ModePositionsConservees;

// The masked form of a text where the internal text keeps every position: each
// character is kept or turned into U+0007.
inline std::u16string Cloches(std::size_t n)
{
    return std::u16string(n, u'\a');
}

} // namespace soutien
