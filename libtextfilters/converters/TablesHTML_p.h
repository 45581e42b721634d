#pragma once

// Private to libtextfilters: the constant tables of the HTML converter and its
// detection. Other libraries and plug-ins must not use this header.
//
// Built once while the library loads and only read afterwards. Tag names are in
// lower case: the converter lower-cases a name before it looks it up.

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/ExportTextfilters.h"

struct HacheChaineNFiltresHTML {
    std::size_t operator()(nbk::ChaineN const &texte) const { return texte.hash(); }
};

struct TablesHTML {
    // Elements whose content is not read as HTML ("code" becomes the
    // placeholder, the others disappear).
    std::vector<nbk::ChaineN> balisesContenuBrut;
    // The style bits an element gives its content.
    std::unordered_map<nbk::ChaineN, uint32_t, HacheChaineNFiltresHTML> stylesBalises;
    // An open element and the names whose start ends it when the new element is
    // its direct child (the optional end tags).
    std::unordered_map<nbk::ChaineN, std::vector<nbk::ChaineN>, HacheChaineNFiltresHTML> fermeturesImplicites;
    // Closed as soon as their opening tag ends.
    std::set<nbk::ChaineN> elementsVides;
    // Opening tag becomes a line feed; closing tag becomes a line feed; opening
    // tag becomes the separator U+000E; opening tag becomes a tab.
    std::set<nbk::ChaineN> balisesSautAvant;
    std::set<nbk::ChaineN> balisesSautApres;
    std::set<nbk::ChaineN> balisesSeparateur;
    std::set<nbk::ChaineN> balisesTabulation;
    // The named character references, the name with its final ";", in order,
    // and the two look-ups built from them.
    std::vector<std::pair<nbk::ChaineN, char16_t>> entitesHTML;
    std::unordered_map<nbk::ChaineN, char16_t, HacheChaineNFiltresHTML> caracteresParEntite;
    std::unordered_map<char16_t, nbk::ChaineN> entitesParCaractere;
};

LIBTEXTFILTERS_TEST_EXPORT TablesHTML const &DonneTablesHTML();
