/*
 * Loads WordNet's lemmas and exception lists into memory, one slot per part of speech, and answers
 * lookups on them. The constructor fills the tables; the reverse map from lemma to irregular forms
 * is built from them at the first request. The list lookups return references, to a shared empty
 * vector when nothing is found.
 */
#include "tools/extraction/WordNet.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace quorvel::extraction {

// Bytes outside A to Z are left alone, so an accented UTF-8 letter keeps its case.
std::string Minuscules(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

WordNet::WordNet(std::string const &dossier)
{
    // The order must follow the enum Pos, whose values index the same arrays.
    static char const *const noms[4] = {"noun", "verb", "adj", "adv"};
    for (int p = 0; p < 4; ++p) {
        std::string const index = dossier + "/index." + noms[p];
        std::ifstream f(index);
        if (!f)
            throw std::runtime_error(index + ":0: fichier introuvable ou illisible");
        std::string l;
        uint64_t no = 0;
        while (std::getline(f, l)) {
            ++no;
            if (l.empty() || l[0] == ' ')
                continue;  // the licence header lines start with spaces
            std::size_t const e = l.find(' ');
            if (e == std::string::npos || e == 0)
                throw std::runtime_error(index + ":" + std::to_string(no) + ": ligne d'index mal formée");
            // Only the text before the first space is kept, the lemma.
            lemmes[p].insert(l.substr(0, e));
        }
        if (lemmes[p].empty())
            throw std::runtime_error(index + ":0: index vide");
        std::string const exc = dossier + "/" + noms[p] + ".exc";
        std::ifstream g(exc);
        if (!g)
            throw std::runtime_error(exc + ":0: fichier introuvable ou illisible");
        no = 0;
        while (std::getline(g, l)) {
            ++no;
            if (l.empty())
                continue;
            std::vector<std::string> mots;
            std::size_t i = 0;
            while (i < l.size()) {
                std::size_t j = l.find(' ', i);
                if (j == std::string::npos)
                    j = l.size();
                // Skips the empty pieces that repeated spaces would give.
                if (j > i)
                    mots.push_back(l.substr(i, j - i));
                i = j + 1;
            }
            if (mots.size() < 2)
                throw std::runtime_error(exc + ":" + std::to_string(no) + ": ligne d'exception mal formée");
            // Appends, so a form listed on two lines keeps the lemmas of both. "axes ax axis"
            // stores "ax" and "axis" under "axes".
            auto &v = exceptions[p][mots[0]];
            v.insert(v.end(), mots.begin() + 1, mots.end());
        }
    }
}

bool WordNet::EstLemme(Pos p, std::string_view mot) const
{
    return lemmes[p].count(std::string(mot)) != 0;
}

std::vector<std::string> WordNet::LemmesComposes(Pos p) const
{
    std::vector<std::string> r;
    for (std::string const &l : lemmes[p])
        if (l.find('_') != std::string::npos)
            r.push_back(l);
    // An unordered_set has no fixed order; sorting makes the result reproducible.
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<std::string> const &WordNet::Exceptions(Pos p, std::string_view forme) const
{
    static std::vector<std::string> const vide;
    auto const i = exceptions[p].find(std::string(forme));
    return i == exceptions[p].end() ? vide : i->second;
}

std::vector<std::string> const &WordNet::FormesIrregulieres(Pos p, std::string_view lemme) const
{
    // Built once per part of speech, so exceptions added after the first call for `p` do not
    // appear. With "went" and "gone" both listed for "go", the entry "go" holds the two forms, in
    // no guaranteed order.
    if (!inversesFaits[p]) {
        for (auto const &[forme, ls] : exceptions[p])
            for (auto const &l : ls)
                inverses[p][l].push_back(forme);
        inversesFaits[p] = true;
    }
    static std::vector<std::string> const vide;
    auto const i = inverses[p].find(std::string(lemme));
    return i == inverses[p].end() ? vide : i->second;
}

} // namespace quorvel::extraction
