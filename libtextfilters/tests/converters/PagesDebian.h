// The HTML manuals of debian-reference-fr and -en, read for the end-to-end tests:
// their pages, their text as UTF-16, and the words libxml2's HTML parser finds in
// their text nodes.

#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace pages {

inline constexpr char kDossierManuels[] = "/usr/share/debian-reference";

// The installed French and English pages, in name order.
inline std::vector<std::filesystem::path> PagesInstallees()
{
    std::vector<std::filesystem::path> r;
    std::error_code erreur;
    for (auto const &entree : std::filesystem::directory_iterator(kDossierManuels, erreur)) {
        std::string const nom = entree.path().filename().string();
        if (nom.ends_with(".fr.html") || nom.ends_with(".en.html"))
            r.push_back(entree.path());
    }
    std::sort(r.begin(), r.end());
    return r;
}

inline std::string Octets(std::filesystem::path const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::u16string Texte(std::string const &octets)
{
    nbk::ChaineN const c(octets, nbk::ChaineN::kCodageUTF8);
    return std::u16string(c.Prete());
}

// The runs of letters and digits of a text.
inline void AjouteMots(std::u16string_view texte, std::vector<std::u16string> &mots)
{
    std::size_t i = 0;
    while (i < texte.size()) {
        while (i < texte.size() && !UniCaractere::EstAlphaNumerique(texte[i]))
            ++i;
        std::size_t const debut = i;
        while (i < texte.size() && UniCaractere::EstAlphaNumerique(texte[i]))
            ++i;
        if (i > debut)
            mots.emplace_back(texte.substr(debut, i - debut));
    }
}

inline void MotsDesNoeuds(xmlNode *noeud, std::vector<std::u16string> &mots)
{
    for (xmlNode *n = noeud; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            std::string const nom = reinterpret_cast<char const *>(n->name);
            if (nom == "script" || nom == "style" || nom == "svg" || nom == "code")
                continue;
            MotsDesNoeuds(n->children, mots);
        } else if (n->type == XML_TEXT_NODE && n->content) {
            AjouteMots(Texte(reinterpret_cast<char const *>(n->content)), mots);
        }
    }
}

// The words of the text nodes outside script, style, svg and code elements, in
// document order, as libxml2's HTML parser reads the page.
inline std::vector<std::u16string> MotsLibxml2(std::string const &octets)
{
    std::vector<std::u16string> mots;
    htmlDocPtr doc = htmlReadMemory(octets.data(), static_cast<int>(octets.size()), "page.html", "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                        HTML_PARSE_NONET);
    if (!doc)
        return mots;
    MotsDesNoeuds(xmlDocGetRootElement(doc), mots);
    xmlFreeDoc(doc);
    return mots;
}

} // namespace pages
