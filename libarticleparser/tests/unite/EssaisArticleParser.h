#pragma once

// What the transformer's tests share: the library's state set for a test and
// put back, and texts across the table.

#include <memory>
#include <string>

#include <QString>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"

namespace essais_articleparser {

// The language flags for one test, both off again afterwards.
struct Drapeaux {
    Drapeaux(bool francais, bool anglais)
    {
        articleparser::MetsLangueFrancaiseActive(nullptr, francais);
        articleparser::MetsLangueAnglaiseActive(nullptr, anglais);
    }
    ~Drapeaux()
    {
        articleparser::MetsLangueFrancaiseActive(nullptr, false);
        articleparser::MetsLangueAnglaiseActive(nullptr, false);
    }
};

// A text returned through the table, freed as a caller frees it.
inline std::string Prends(char *texte)
{
    if (texte == nullptr)
        return "<null>";
    std::string copie(texte);
    delete[] texte;
    return copie;
}

inline std::string U8(UniChaine const &texte)
{
    return QString(texte).toStdString();
}

} // namespace essais_articleparser
