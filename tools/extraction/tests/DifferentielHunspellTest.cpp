// The affix expander against Hunspell itself (libhunspell, used by this test
// only), on a sample of the real dictionaries:
// - every form our expander gives for a sample of entries is accepted by
//   Hunspell, and Hunspell finds the entry (or its "st:" lemma) among its stems;
// - every word of a word list that Hunspell accepts is in the built forms TSV,
//   with one of Hunspell's stems among its lemmas (French), except the
//   documented kinds below.
//
// Documented exceptions (words Hunspell accepts that the TSV leaves out):
// - case variants: Hunspell accepts "Chat" and "CHAT" for "chat"; the TSV holds
//   the dictionary's spelling (looked up again in lower case here);
// - words joined by a hyphen or a period (BREAK) whose parts are words;
// - French forms with an elision prefix ("l'avion"), listed as "l'" and "avion";
// - English numerals made by COMPOUNDRULE ("21st"), not expanded;
// - abbreviations followed by a period ("conf."), accepted by Hunspell from the
//   word without it.
// Lemmas: Hunspell gives the stem of a unit prefix's word ("dm" → "m"), the TSV
// the derived word itself.

#include <gtest/gtest.h>

#include <hunspell.hxx>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"

using nbk::affixes::DictionnaireHunspell;
using nbk::affixes::FormeEngendree;

namespace {

std::string const kHunspell = "/usr/share/hunspell/";

bool Existe(std::string const &chemin) { return std::ifstream(chemin).good(); }

struct Dico {
    char const *nom;
    char const *fichier;    // without extension
    std::size_t pas;        // one entry in pas
    char const *liste;      // word list for the reverse direction
    char const *variable;   // the environment variable naming the built TSV
    bool lemmes;            // check the lemmas against Hunspell's stems
};

Dico const kDicos[] = {
    {"fr", "fr", 197, "/usr/share/dict/french", "QUORVEL_FORMES_FR", true},
    {"en_US", "en_US", 61, "/usr/share/dict/american-english", "QUORVEL_FORMES_EN", false},
    {"en_GB", "en_GB", 73, "/usr/share/dict/american-english", "QUORVEL_FORMES_EN", false},
};

class Differentiel : public testing::TestWithParam<Dico> {};

TEST_P(Differentiel, NosFormesSontAccepteesParHunspellAvecLeurLemme)
{
    auto const &c = GetParam();
    std::string const aff = kHunspell + c.fichier + ".aff", dic = kHunspell + c.fichier + ".dic";
    if (!Existe(aff) || !Existe(dic))
        GTEST_SKIP() << "dictionnaire absent : " << dic;
    DictionnaireHunspell const nous(aff, dic);
    Hunspell eux(aff.c_str(), dic.c_str());
    std::vector<FormeEngendree> formes;
    std::size_t vues = 0, refusees = 0, sansLemme = 0;
    for (std::size_t i = 0; i < nous.NombreEntrees(); i += c.pas) {
        nous.FormesDe(i, formes);
        for (auto const &f : formes) {
            ++vues;
            if (!eux.spell(f.forme)) {
                if (++refusees <= 10)
                    ADD_FAILURE() << "Hunspell refuse « " << f.forme << " » (entrée ligne " << f.entree->ligne << ")";
                continue;
            }
            std::string lemme = DictionnaireHunspell::EnUtf8(f.entree->mot);
            std::string st;
            for (auto const &ch : f.Champs())
                if (ch.rfind("st:", 0) == 0)
                    st = ch.substr(3);
            auto const stems = eux.stem(f.forme);
            std::set<std::string> const s(stems.begin(), stems.end());
            if (!s.count(lemme) && !s.count(st) && !s.count(eux.stem(lemme).empty() ? lemme : eux.stem(lemme)[0])) {
                if (++sansLemme <= 10)
                    ADD_FAILURE() << "« " << f.forme << " » : Hunspell ne donne pas le lemme « " << lemme << " »";
            }
        }
    }
    EXPECT_GT(vues, 1000u);
    EXPECT_EQ(refusees, 0u) << "sur " << vues;
    EXPECT_EQ(sansLemme, 0u) << "sur " << vues;
}

std::string Minuscules(std::string s)
{
    // ASCII and the Latin-1 capitals of French (two UTF-8 bytes, C3 80..9E).
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto &c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < s.size() &&
                 static_cast<unsigned char>(s[i + 1]) >= 0x80 && static_cast<unsigned char>(s[i + 1]) <= 0x9E &&
                 static_cast<unsigned char>(s[i + 1]) != 0x97)
            s[i + 1] = static_cast<char>(static_cast<unsigned char>(s[i + 1]) + 0x20), ++i;
    }
    return s;
}

TEST_P(Differentiel, LesMotsQueHunspellAccepteSontDansLeTsv)
{
    auto const &c = GetParam();
    std::string const aff = kHunspell + c.fichier + ".aff", dic = kHunspell + c.fichier + ".dic";
    char const *tsv = std::getenv(c.variable);
    if (!tsv || !Existe(tsv))
        GTEST_SKIP() << c.variable << " ne nomme pas un TSV construit";
    if (!Existe(aff) || !Existe(c.liste))
        GTEST_SKIP() << "dictionnaire ou liste absents";
    std::unordered_map<std::string, std::set<std::string>> lemmes;
    {
        std::ifstream f(tsv);
        std::string l;
        while (std::getline(f, l)) {
            std::size_t const t1 = l.find('\t'), t2 = l.find('\t', t1 + 1);
            lemmes[l.substr(0, t1)].insert(l.substr(t1 + 1, t2 - t1 - 1));
        }
    }
    Hunspell eux(aff.c_str(), dic.c_str());
    std::ifstream liste(c.liste);
    std::string mot;
    std::size_t n = 0, acceptes = 0, absents = 0, mauvaisLemme = 0;
    auto trouve = [&](std::string const &m) -> std::set<std::string> const * {
        for (auto const &v : {m, Minuscules(m)}) {
            auto const i = lemmes.find(v);
            if (i != lemmes.end())
                return &i->second;
        }
        return nullptr;
    };
    while (std::getline(liste, mot)) {
        if (n++ % 31 != 0 || mot.empty())
            continue;
        if (!eux.spell(mot))
            continue;
        ++acceptes;
        auto const *ls = trouve(mot);
        if (!ls) {
            bool excuse = false;
            // Elision prefix: "l'" + a listed word.
            std::size_t const apo = mot.find('\'');
            if (apo != std::string::npos && apo + 1 < mot.size() && trouve(mot.substr(apo + 1)))
                excuse = true;
            // Words broken at "-" or "." (BREAK) and accepted part by part ("p.p.").
            std::string sansPoint = mot;
            if (sansPoint.size() > 1 && sansPoint.back() == '.')
                sansPoint.pop_back();
            std::size_t const coupure = sansPoint.find_first_of("-.");
            if (coupure != std::string::npos && coupure > 0 && coupure + 1 < sansPoint.size() &&
                eux.spell(sansPoint.substr(0, coupure)) && eux.spell(sansPoint.substr(coupure + 1)))
                excuse = true;
            if (mot.find_first_of("0123456789") != std::string::npos)
                excuse = true;
            // An abbreviation's trailing period.
            if (mot.size() > 1 && mot.back() == '.' && trouve(mot.substr(0, mot.size() - 1)))
                excuse = true;
            if (!excuse && ++absents <= 10)
                ADD_FAILURE() << "Hunspell accepte « " << mot << " », absent du TSV";
            continue;
        }
        if (c.lemmes) {
            auto const stems = eux.stem(mot);
            bool ok = stems.empty();
            for (auto s : stems) {
                // Hunspell writes its stems through OCONV (typographic apostrophe).
                for (std::size_t k; (k = s.find("’")) != std::string::npos;)
                    s.replace(k, std::string("’").size(), "'");
                ok = ok || ls->count(s) || ls->count(Minuscules(s));
                // A derivational prefix (units: "dm"): our lemma is the derived word.
                ok = ok || (ls->count(mot) && s.size() < mot.size() && mot.compare(mot.size() - s.size(), s.size(), s) == 0);
            }
            if (!ok && ++mauvaisLemme <= 10)
                ADD_FAILURE() << "« " << mot << " » : aucun lemme du TSV parmi ceux de Hunspell (" << stems[0] << ")";
        }
    }
    EXPECT_GT(acceptes, 1000u);
    EXPECT_EQ(absents, 0u) << "sur " << acceptes;
    EXPECT_EQ(mauvaisLemme, 0u) << "sur " << acceptes;
}

INSTANTIATE_TEST_SUITE_P(Dicos, Differentiel, testing::ValuesIn(kDicos),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace
