// apparie_traductions: the translations of the combinations (the records of
// "Combi.11.psi"), from the parallel documents Debian ships in both languages.
// A French combination and an English one are paired when both are cited in
// the same aligned document (the Debian Reference's "chNN.fr.html" and
// "chNN.en.html", the Handbook's "fr-FR" and "en-US" pages of the same name) and
// their words translate each other in FreeDict (either direction; the base with
// the base and the collocate with the collocate, or crosswise, as "gestionnaire
// de paquets" and "package manager" order them).
//
//   apparie_traductions --fr <cooccurrences_fr.tsv> --en <cooccurrences_en.tsv>
//                       --freedict <folder> --sortie-fr <file> --sortie-en <file>
//
// Each output line is "T<TAB>combination number<TAB>text of the translation",
// the number being the pair's rank in its language's extraction (the number
// ecris_combi gives it). A combination whose text is one of FreeDict's
// multi-word headwords (the extractor keeps those a pattern spans) also has that
// article's translations. The output is sorted and deterministic.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/OptionsOutil.h"
#include "tools/combinaisons/LectureCooccurrences.h"
#include "tools/sources/LectureDictd.h"

namespace {

using cooccurrences::DonneesCombiLues;
using cooccurrences::PaireLue;

std::string Minuscules(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string Nettoie(std::string s)
{
    size_t const d = s.find_first_not_of(" \t");
    if (d == std::string::npos)
        return {};
    s = s.substr(d, s.find_last_not_of(" \t.;") - d + 1);
    return Minuscules(s);
}

// headword -> the words of its translations.
std::map<std::string, std::set<std::string>> Traductions(std::string const &dossier, std::string const &nom)
{
    // dictzip's data, or the plain text dictd also reads.
    std::string const base = dossier + "/" + nom;
    sources::LectureDictd dico(base + ".index",
                               std::filesystem::exists(base + ".dict.dz") ? base + ".dict.dz" : base + ".dict");
    std::map<std::string, std::set<std::string>> t;
    for (sources::EntreeDictd const *e : dico.Articles()) {
        std::string_view const article = dico.Article(*e);
        size_t const fin = article.find('\n');
        if (fin == std::string_view::npos)
            continue;
        std::set<std::string> &mots = t[Minuscules(e->vedette)];
        std::string_view reste = article.substr(fin + 1);
        while (!reste.empty()) {
            size_t const nl = reste.find('\n');
            std::string ligne(reste.substr(0, nl));
            reste = nl == std::string_view::npos ? std::string_view() : reste.substr(nl + 1);
            // "1. go, ride": the sense number goes.
            size_t const point = ligne.find(". ");
            if (point != std::string::npos && point < 4 && std::isdigit(static_cast<unsigned char>(ligne[0])))
                ligne = ligne.substr(point + 2);
            size_t debut = 0;
            while (debut <= ligne.size()) {
                size_t const virgule = ligne.find(',', debut);
                std::string const mot = Nettoie(ligne.substr(debut, virgule - debut));
                if (!mot.empty() && mot.size() < 60)
                    mots.insert(mot);
                if (virgule == std::string::npos)
                    break;
                debut = virgule + 1;
            }
        }
    }
    return t;
}

// The document both languages share, from a source's file: "" when the
// document has no counterpart.
std::string CleAlignee(cooccurrences::SourceLue const &s)
{
    std::string f = s.fichier;
    std::string famille;
    if (s.paquet.rfind("debian-reference", 0) == 0)
        famille = "reference/";
    else if (s.paquet == "debian-handbook")
        famille = "handbook/";
    else
        return {};
    for (char const *prefixe : {"fr-FR/", "en-US/", "debian-reference/"})
        if (f.rfind(prefixe, 0) == 0)
            f = f.substr(std::string(prefixe).size());
    for (char const *suffixe : {".fr.html", ".en.html", ".html"}) {
        std::string const x(suffixe);
        if (f.size() > x.size() && f.compare(f.size() - x.size(), x.size(), x) == 0) {
            f.resize(f.size() - x.size());
            break;
        }
    }
    return famille + f;
}

// The combination as it reads: the word that comes first, the preposition, the
// other.
std::string Texte(PaireLue const &p)
{
    bool const baseDabord = p.citations.empty() || p.citations.front().debut1 < p.citations.front().debut2;
    std::string const &a = baseDabord ? p.base.texte : p.collocatif.texte;
    std::string const &b = baseDabord ? p.collocatif.texte : p.base.texte;
    if (p.preposition.empty())
        return a + " " + b;
    if (p.preposition.back() == '\'')
        return a + " " + p.preposition + b;
    return a + " " + p.preposition + " " + b;
}

// The texts a dictionary may give the combination under, in lower case: its
// words in either order, the preposition between.
std::vector<std::string> TextesVedette(PaireLue const &p)
{
    std::vector<std::string> textes;
    for (bool const baseDabord : {true, false}) {
        std::string const &a = baseDabord ? p.base.texte : p.collocatif.texte;
        std::string const &b = baseDabord ? p.collocatif.texte : p.base.texte;
        if (p.preposition.empty())
            textes.push_back(Minuscules(a + " " + b));
        else if (p.preposition.back() == '\'')
            textes.push_back(Minuscules(a + " " + p.preposition + b));
        else
            textes.push_back(Minuscules(a + " " + p.preposition + " " + b));
    }
    return textes;
}

// The translations of the combinations that are a dictionary's headwords.
size_t TraductionsVedettes(DonneesCombiLues const &d, std::map<std::string, std::set<std::string>> const &dico,
                           std::set<std::pair<size_t, std::string>> &sortie)
{
    size_t n = 0;
    for (size_t i = 0; i < d.paires.size(); ++i)
        for (std::string const &t : TextesVedette(d.paires[i]))
            if (auto const it = dico.find(t); it != dico.end() && t.find(' ') != std::string::npos) {
                for (std::string const &traduction : it->second)
                    n += sortie.emplace(i, traduction).second ? 1 : 0;
                break;
            }
    return n;
}

std::vector<std::set<std::string>> Cles(DonneesCombiLues const &d)
{
    std::vector<std::string> parSource;
    for (auto const &s : d.sources)
        parSource.push_back(CleAlignee(s));
    std::vector<std::set<std::string>> cles(d.paires.size());
    for (size_t i = 0; i < d.paires.size(); ++i)
        for (auto const &c : d.paires[i].citations)
            if (!parSource[size_t(c.source)].empty())
                cles[i].insert(parSource[size_t(c.source)]);
    return cles;
}

} // namespace

int main(int argc, char **argv)
{
    std::string fr, en, freedict, sortieFr, sortieEn;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "fr"))
            fr = argv[i + 1];
        else if (EstOption(argv[i], "en"))
            en = argv[i + 1];
        else if (EstOption(argv[i], "freedict"))
            freedict = argv[i + 1];
        else if (EstOption(argv[i], "sortie-fr"))
            sortieFr = argv[i + 1];
        else if (EstOption(argv[i], "sortie-en"))
            sortieEn = argv[i + 1];
    }
    if (fr.empty() || en.empty() || freedict.empty() || sortieFr.empty() || sortieEn.empty() || argc != 11) {
        std::fprintf(stderr, "usage: apparie_traductions --fr <tsv> --en <tsv> --freedict <folder> "
                             "--sortie-fr <file> --sortie-en <file>\n");
        return 2;
    }
    try {
        DonneesCombiLues const dfr = cooccurrences::LisCooccurrences(fr);
        DonneesCombiLues const den = cooccurrences::LisCooccurrences(en);
        auto const fe = Traductions(freedict, "freedict-fra-eng");
        auto const ef = Traductions(freedict, "freedict-eng-fra");
        auto traduit = [&](std::string const &f, std::string const &e) {
            auto const a = fe.find(Minuscules(f));
            if (a != fe.end() && a->second.count(Minuscules(e)))
                return true;
            auto const b = ef.find(Minuscules(e));
            return b != ef.end() && b->second.count(Minuscules(f)) != 0;
        };
        auto const clesFr = Cles(dfr);
        auto const clesEn = Cles(den);
        std::map<std::string, std::vector<size_t>> enParCle;
        for (size_t j = 0; j < den.paires.size(); ++j)
            for (std::string const &c : clesEn[j])
                enParCle[c].push_back(j);
        std::set<std::pair<size_t, size_t>> paires;
        for (size_t i = 0; i < dfr.paires.size(); ++i)
            for (std::string const &c : clesFr[i]) {
                auto const it = enParCle.find(c);
                if (it == enParCle.end())
                    continue;
                PaireLue const &p = dfr.paires[i];
                for (size_t j : it->second) {
                    PaireLue const &q = den.paires[j];
                    if ((traduit(p.base.texte, q.base.texte) && traduit(p.collocatif.texte, q.collocatif.texte))
                        || (traduit(p.base.texte, q.collocatif.texte) && traduit(p.collocatif.texte, q.base.texte)))
                        paires.emplace(i, j);
                }
            }
        std::ofstream sfr(sortieFr, std::ios::binary), sen(sortieEn, std::ios::binary);
        // One line per combination and text: pairs of lemmas of other categories
        // can read the same.
        std::set<std::pair<size_t, std::string>> versFr, versEn;
        for (auto const &[i, j] : paires) {
            versEn.emplace(i, Texte(den.paires[j]));
            versFr.emplace(j, Texte(dfr.paires[i]));
        }
        size_t const vedettesFr = TraductionsVedettes(dfr, fe, versEn);
        size_t const vedettesEn = TraductionsVedettes(den, ef, versFr);
        for (auto const &[i, texte] : versEn)
            sfr << "T\t" << i << "\t" << texte << "\n";
        for (auto const &[j, texte] : versFr)
            sen << "T\t" << j << "\t" << texte << "\n";
        if (!sfr || !sen)
            throw std::runtime_error("cannot write the translations");
        std::printf("traductions : %zu paires de combinaisons attestées, %zu et %zu traductions du dictionnaire "
                    "(fr, en)\n",
                    paires.size(), vedettesFr, vedettesEn);
    } catch (std::exception const &e) {
        std::fprintf(stderr, "apparie_traductions: %s\n", e.what());
        return 1;
    }
    return 0;
}
