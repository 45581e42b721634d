#pragma once

// What the harnesses of the format filters share: the input cut into a text, a
// correction and options; the checks every converter must pass on any input.
//
// Input: byte 0 holds the options (bit 7: the rest is raw UTF-16LE units, so that
// lone surrogates and control characters reach the converter; otherwise UTF-8),
// bytes 1 to 4 choose the interval of the correction; the rest is the text, then
// the unit U+0001, then the correction text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/converters/Convertisseur.h"

namespace fuzz {

struct EntreeFiltre {
    nbk::ChaineNAvecAttributs texte;
    nbk::ChaineNAvecAttributs correction;
    uint8_t options = 0;
    uint16_t choixDebut = 0;
    uint16_t choixLongueur = 0;
};

inline EntreeFiltre LisEntreeFiltre(uint8_t const *donnees, std::size_t taille)
{
    EntreeFiltre e;
    if (taille < 5)
        return e;
    e.options = donnees[0];
    e.choixDebut = static_cast<uint16_t>(donnees[1] | (donnees[2] << 8));
    e.choixLongueur = static_cast<uint16_t>(donnees[3] | (donnees[4] << 8));
    std::u16string tout;
    if (e.options & 0x80) {
        for (std::size_t i = 5; i + 1 < taille; i += 2)
            tout.push_back(static_cast<char16_t>(donnees[i] | (donnees[i + 1] << 8)));
    } else {
        nbk::ChaineN const c(reinterpret_cast<char const *>(donnees + 5), nbk::ChaineN::kCodageUTF8, taille - 5);
        tout.assign(c.Prete());
    }
    std::size_t const p = tout.find(u'\x01');
    std::u16string_view const vue(tout);
    e.texte = nbk::ChaineNAvecAttributs(nbk::ChaineN(vue.substr(0, p)));
    if (p != std::u16string::npos)
        e.correction = nbk::ChaineNAvecAttributs(nbk::ChaineN(vue.substr(p + 1)));
    return e;
}

// Seeds in the raw UTF-16 form, each with the same correction.
inline Graines GrainesTextes(std::vector<std::u16string_view> const &textes, std::u16string_view correction = u"mot&\u00E9")
{
    Graines r;
    for (std::u16string_view t : textes) {
        std::string s = {char(0x80), 3, 0, 4, 0};
        std::u16string const tout = std::u16string(t) + u'\x01' + std::u16string(correction);
        for (char16_t c : tout) {
            s.push_back(static_cast<char>(c & 0xFF));
            s.push_back(static_cast<char>(c >> 8));
        }
        r.push_back(s);
    }
    return r;
}

[[noreturn]] inline void EchecFiltre()
{
    __builtin_trap();
}

// The raw reports of one conversion: every interval inside the text, forwards.
inline void VerifieRapports(ConvertisseurFiltre &c, nbk::ChaineNAvecAttributs const &texte, bool interne = false)
{
    int64_t const n = static_cast<int64_t>(texte.Longueur());
    MapFiltres::CallbackRemplacement const rappel = [n](nbk::MapPos::Intervalle i, nbk::ChaineN const &,
                                                        nbk::MapPos::Attributs) {
        if (i.debut < 0 || i.fin < i.debut || i.fin > n)
            EchecFiltre();
    };
    MapFiltres::CallbackStyle const style = [n](nbk::MapPos::Intervalle i, uint32_t) {
        if (i.debut < 0 || i.fin < i.debut || i.fin > n)
            EchecFiltre();
    };
    if (interne)
        c.ConvertisInterneAExterne(texte, rappel, style);
    else
        c.ConvertisExterneAInterne(texte, rappel, style);
}

// Both modes through the real chain; masking keeps the length; a correction of
// the internal text chosen by the input maps back inside the source or is refused
// with the map's exception.
inline void VerifieChaines(ConvertisseurFiltre &c, EntreeFiltre const &e)
{
    SuiteMapFiltres masque(MapFiltres::ModePositionsConservees);
    masque.AjouteConvertisseur(&c);
    if (masque.ConvertisExterneAInterne(e.texte).Longueur() != e.texte.Longueur())
        EchecFiltre();
    SuiteMapFiltres remplace(MapFiltres::ModeNormal);
    remplace.AjouteConvertisseur(&c);
    nbk::ChaineNAvecAttributs const interne = remplace.ConvertisExterneAInterne(e.texte);
    int32_t const n = static_cast<int32_t>(interne.Longueur());
    int32_t const debut = e.choixDebut % (n + 1);
    int32_t const fin = debut + e.choixLongueur % (n - debut + 1);
    try {
        SuiteMapFiltres::Remplacement const r =
            remplace.RemplacementInterneAExterne({{debut, fin}, e.correction, nbk::MapPos::InsertionParDefaut});
        if (r.intervalle.debut < 0 || r.intervalle.fin < r.intervalle.debut ||
            r.intervalle.fin > static_cast<int32_t>(e.texte.Longueur()))
            EchecFiltre();
    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
    }
}

} // namespace fuzz
