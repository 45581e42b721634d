#pragma once

// The corpus options of the writers that read Debian's texts through the
// word-frequency counter: "--corpus <path>", then for it "--filtre <pattern>"
// and "--limite <bytes>".

#include <cstdint>
#include <vector>

#include <QString>

#include "tools/OptionsOutil.h"

struct CorpusOutil {
    QString chemin;
    QString filtre;
    uint64_t limite = 0;
};

enum class eOptionCorpus { Autre, Lue, Fausse };

// Reads the option at argv[i] (moving i past its value) when it is one of the
// three; Fausse for a bad value or a filter or limit before any corpus.
inline eOptionCorpus LisOptionCorpus(int argc, char **argv, int &i, std::vector<CorpusOutil> &corpus)
{
    std::string_view const a = argv[i];
    bool const corpusOption = EstOption(a, "corpus");
    if (!corpusOption && !EstOption(a, "filtre") && !EstOption(a, "limite"))
        return eOptionCorpus::Autre;
    if (i + 1 >= argc || (!corpusOption && corpus.empty()))
        return eOptionCorpus::Fausse;
    char const *valeur = argv[++i];
    if (corpusOption)
        corpus.push_back({QString::fromLocal8Bit(valeur), {}, 0});
    else if (EstOption(a, "filtre"))
        corpus.back().filtre = QString::fromLocal8Bit(valeur);
    else if (!LisEntier(valeur, corpus.back().limite))
        return eOptionCorpus::Fausse;
    return eOptionCorpus::Lue;
}
