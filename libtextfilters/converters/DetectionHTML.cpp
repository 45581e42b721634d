// The quick HTML test of the format detection: a document type declaration at the
// very start of the text, or enough well-known tags among its first 10,000
// characters.

#include <algorithm>
#include <array>
#include <string_view>

#include "libcorekit/strings/LitteralChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

namespace {

constexpr std::size_t kLongueurDetectionHTML = 10000;
// More recognised tags than this, or more closing tags of a name already counted,
// and the text is HTML.
constexpr int64_t kSeuilBalisesDetection = 10;
constexpr int64_t kSeuilPairesDetection = 5;

struct NomCompteDetection {
    nbk::ChaineN nom;
    int64_t compte;
};

} // namespace

bool ConvertisseurHTML::DetecteBalisesHTML(nbk::ChaineN const &texte)
{
    std::size_t const n = std::min<std::size_t>(texte.Longueur(), kLongueurDetectionHTML);
    std::u16string_view const vue = texte.Prete();
    std::size_t f = 0;
    while (f < n && UniCaractere::EstBlanc(vue[f]))
        ++f;
    if (f >= n)
        return false;
    nbk::ChaineN const doctype(u"<!doctype", TagStatique());
    if (doctype.Longueur() <= vue.size() - f && texte.ContientALaPos(doctype, f, nbk::ChaineN::kMalgrayCasse))
        return true;

    // Built afresh for each call: the order decides which name is tried first.
    std::array<NomCompteDetection, 15> kBalisesDetection = {{
        {u"!--"_ChN, 0},  {u"a href"_ChN, 0}, {u"body"_ChN, 0}, {u"div"_ChN, 0},  {u"h1"_ChN, 0},
        {u"h2"_ChN, 0},   {u"h3"_ChN, 0},     {u"head"_ChN, 0}, {u"html"_ChN, 0}, {u"li"_ChN, 0},
        {u"link"_ChN, 0}, {u"meta"_ChN, 0},   {u"p"_ChN, 0},    {u"script"_ChN, 0}, {u"ul"_ChN, 0},
    }};
    int64_t nbBalises = 0;
    int64_t nbPaires = 0;
    std::size_t p = f;
    for (;;) {
        std::size_t const chevron = vue.substr(0, n).find(u'<', p);
        if (chevron == std::u16string_view::npos)
            return false;
        p = chevron + 1;
        if (p >= n)
            return false;
        bool const fermante = vue[p] == u'/';
        if (fermante) {
            ++p;
            if (p >= n)
                return false;
        }
        NomCompteDetection *pris = nullptr;
        for (NomCompteDetection &b : kBalisesDetection) {
            std::size_t const l = b.nom.Longueur();
            if (p + l >= n || !texte.ContientALaPos(b.nom, p, nbk::ChaineN::kMalgrayCasse))
                continue;
            char16_t const apres = vue[p + l];
            if (apres == u' ' || apres == u'>' || apres == u'=') {
                pris = &b;
                break;
            }
        }
        if (!pris) {
            ++p; // the character after the "<" is skipped
            continue;
        }
        if (fermante) {
            if (pris->compte != 0 && ++nbPaires > kSeuilPairesDetection)
                return true;
            --pris->compte;
        } else {
            ++pris->compte;
        }
        if (++nbBalises > kSeuilBalisesDetection)
            return true;
        p += pris->nom.Longueur() + 1;
    }
}
