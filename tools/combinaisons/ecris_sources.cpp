// ecris_sources: the page that lists the sources of the quotations of a
// language, from the co-occurrence extractor's tab-separated output: every
// document a quotation comes from, under its Debian package, as XHTML. The
// quotations pages link to it ("Combi/FR/Sources/index.html" under the
// language's staged folder).
//
//   ecris_sources --langue fr|en --entree <cooccurrences.tsv> --sortie <index.html>
//
// Every text of the data is escaped; bytes that are not UTF-8 and characters
// XML cannot hold are replaced or dropped. The page is written beside its place
// and renamed over it. A malformed line stops the tool with "file:line: reason".

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "tools/OptionsOutil.h"
#include "tools/combinaisons/LectureCooccurrences.h"

namespace {

// One character of valid UTF-8 at s[i] (its length), or 0.
std::size_t LongueurUTF8(std::string const &s, std::size_t i, uint32_t &code)
{
    auto const o = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char const c = o(i);
    std::size_t n = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((o(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (o(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

// The text for an element or an attribute of the page.
std::string Echappe(std::string const &texte)
{
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        uint32_t code = 0;
        std::size_t const n = LongueurUTF8(texte, i, code);
        if (n == 0) {
            sortie += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF) {
            i += n;
            continue;
        }
        switch (code) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        case '"': sortie += "&quot;"; break;
        case '\'': sortie += "&#39;"; break;
        default: sortie.append(texte, i, n);
        }
        i += n;
    }
    return sortie;
}

std::string Page(cooccurrences::DonneesCombiLues const &d, bool fr)
{
    // The documents under their package, each once, in order.
    std::map<std::string, std::set<std::pair<std::string, std::string>>> paquets;
    for (cooccurrences::SourceLue const &s : d.sources) {
        std::string const nom = s.titre.empty() ? s.fichier : s.titre;
        std::string const detail = s.section.empty() ? (s.titre.empty() ? std::string() : s.fichier) : s.section;
        paquets[s.paquet].insert({nom, detail});
    }
    std::string const titre = fr ? "Sources des citations" : "Sources of the quotations";
    std::string const intro = fr ? "Les citations viennent de ces documents, installés avec Debian, rangés par paquet."
                                 : "The quotations come from these documents, installed with Debian, by package.";
    std::string const langue = fr ? "fr" : "en";
    std::string page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" +
                       langue + "\" xml:lang=\"" + langue +
                       "\">\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n"
                       "<title>" +
                       titre + "</title>\n</head>\n<body class=\"sources_citations\">\n<h1>" + titre + "</h1>\n<p>" +
                       intro + "</p>\n";
    for (auto const &[paquet, documents] : paquets) {
        page += "<section class=\"paquet\">\n<h2 class=\"nom_paquet\">" + Echappe(paquet) + "</h2>\n<ul>\n";
        for (auto const &[nom, detail] : documents) {
            page += "<li class=\"document\"><cite>" + Echappe(nom) + "</cite>";
            if (!detail.empty() && detail != nom)
                page += " <span class=\"detail\">" + Echappe(detail) + "</span>";
            page += "</li>\n";
        }
        page += "</ul>\n</section>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

void Usage()
{
    std::fprintf(stderr, "usage: ecris_sources --langue fr|en --entree <cooccurrences.tsv> --sortie <index.html>\n");
}

} // namespace

int main(int argc, char **argv)
{
    std::string langue, entree, sortie;
    for (int i = 1; i < argc; ++i) {
        std::string const a = argv[i];
        bool const valeur = i + 1 < argc;
        if (EstOption(a, "langue") && valeur)
            langue = argv[++i];
        else if (EstOption(a, "entree") && valeur)
            entree = argv[++i];
        else if (EstOption(a, "sortie") && valeur)
            sortie = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    if ((langue != "fr" && langue != "en") || entree.empty() || sortie.empty()) {
        Usage();
        return 2;
    }
    try {
        cooccurrences::DonneesCombiLues const d = cooccurrences::LisCooccurrences(entree);
        std::string const page = Page(d, langue == "fr");
        std::filesystem::path const chemin(sortie);
        std::error_code erreur;
        if (chemin.has_parent_path())
            std::filesystem::create_directories(chemin.parent_path(), erreur);
        std::filesystem::path const provisoire = chemin.string() + ".provisoire";
        {
            std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
            f.write(page.data(), std::streamsize(page.size()));
            f.close();
            if (!f)
                throw std::runtime_error(provisoire.string() + ": cannot write");
        }
        std::filesystem::rename(provisoire, chemin);
        std::size_t documents = 0;
        std::set<std::string> paquets;
        for (cooccurrences::SourceLue const &s : d.sources)
            paquets.insert(s.paquet);
        documents = d.sources.size();
        std::printf("sources %s : %zu documents, %zu paquets\n", langue.c_str(), documents, paquets.size());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
