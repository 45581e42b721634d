#pragma once

// The fixed localised texts of a page (titles, the filter indication, the
// screen reader's title), kept once looked up. Every article asked for them
// again, and a look-up goes through the catalogues' facets each time: the
// same few texts cost more than writing many of the article's words.
//
// Meant for a thread_local: each thread keeps its own texts and no lock is
// taken. The texts are kept under the catalogues' number
// (ContexteLocalisation::DonneGeneration) and the locale they were asked in,
// so that texts of other catalogues, or of another interface language, are
// never handed out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

template <std::size_t N>
class TextesLocalisesGardes {
public:
    // Text number `numero` (below N) under these catalogues and this locale:
    // made by `fais` the first time, then kept. The reference holds until the
    // next call.
    template <class Fabrique>
    UniChaine const &Donne(ContexteLocalisation const &catalogues, DLocale locale, std::size_t numero,
                           Fabrique &&fais)
    {
        uint64_t const generation = catalogues.DonneGeneration();
        if (generation != generationGardee) {
            // The catalogues changed: nothing kept stands any more.
            parLocale.clear();
            generationGardee = generation;
        }
        Textes *textes = nullptr;
        for (auto &[l, t] : parLocale)
            if (l == locale) {
                textes = &t;
                break;
            }
        if (textes == nullptr)
            textes = &parLocale.emplace_back(locale, Textes()).second;
        std::optional<UniChaine> &texte = (*textes)[numero];
        if (!texte)
            texte.emplace(std::forward<Fabrique>(fais)());
        return *texte;
    }

private:
    using Textes = std::array<std::optional<UniChaine>, N>;
    uint64_t generationGardee = 0;
    // A few locales at most (the interface's, each language's).
    std::vector<std::pair<DLocale, Textes>> parLocale;
};
