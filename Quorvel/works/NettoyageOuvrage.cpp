#include "Quorvel/works/NettoyageOuvrage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Quorvel/works/EchappementsPourcent.h"
#include "libcorekit/markup/ArbreXml.h"

namespace {

char Minuscule(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool CommencePar(std::string_view texte, std::string_view debut)
{
    if (texte.size() < debut.size())
        return false;
    for (std::size_t i = 0; i < debut.size(); ++i) {
        if (Minuscule(texte[i]) != debut[i])
            return false;
    }
    return true;
}

// Percent escapes decoded, repeatedly, so that "%256A" cannot become a scheme
// character in a second reading; a broken escape stays as it is.
std::string DecodePourcent(std::string_view valeur)
{
    std::string courant(valeur);
    for (int tour = 0; tour < 4; ++tour) {
        std::string decode = DecodeEchappementsPourcent(courant);
        // Each escape read shortens the text by two.
        bool const change = decode.size() != courant.size();
        courant = std::move(decode);
        if (!change)
            break;
    }
    return courant;
}

// The schemes of the program's pages: the web and mail, local files (which the
// view checks again before opening one), the program's own content schemes,
// its page-command schemes and its local voice.
constexpr std::array<std::string_view, 15> kSchemesPermis = {
    "http",          "https",           "mailto",          "file",           "brenmarapp",
    "brenmarapphttps", "brenmarapphttp", "qorvetatselection", "qorvdoubleclic", "qorvdico",
    "qorvstatistiques", "qorvinfobulle", "qorvaffichemenucontextuel", "qorvinconnu", "quorvel-voix",
};

bool EstAttributEvenement(std::string const &nom)
{
    return nom.size() >= 2 && Minuscule(nom[0]) == 'o' && Minuscule(nom[1]) == 'n';
}

bool EstAttributUrl(std::string const &nom)
{
    std::string minuscule(nom);
    std::transform(minuscule.begin(), minuscule.end(), minuscule.begin(), Minuscule);
    return minuscule == "href" || minuscule == "src";
}

// Removes every "javascript:" without regard to case, again until none is
// left, since a removal can join two halves into a new one. True when it
// removed any.
bool RetireJavascript(std::string &texte)
{
    static constexpr std::string_view kMot = "javascript:";
    bool retireUneFois = false;
    for (;;) {
        // Each occurrence ends with a colon, rarer than letters in a page.
        std::string sortie;
        std::size_t copie = 0; // texte[copie, ...) not yet copied
        std::size_t deux = texte.find(':', kMot.size() - 1);
        while (deux != std::string::npos) {
            std::size_t const debut = deux + 1 - kMot.size();
            if (debut >= copie && CommencePar(std::string_view(texte).substr(debut), kMot)) {
                if (sortie.empty())
                    sortie.reserve(texte.size());
                sortie.append(texte, copie, debut - copie);
                copie = deux + 1;
            }
            deux = texte.find(':', deux + 1);
        }
        if (copie == 0)
            return retireUneFois;
        sortie.append(texte, copie, std::string::npos);
        texte = std::move(sortie);
        retireUneFois = true;
    }
}

// At most this many rounds of cleaning; a page still changing after them is
// not shown.
constexpr int kToursMax = 4;

} // namespace

namespace NettoyageOuvrage {

bool EstUrlPermise(std::string_view valeur)
{
    std::string const decode = DecodePourcent(valeur);
    // The engine ignores tabs and line breaks anywhere in an address and blanks
    // and control characters at its start.
    std::string lu;
    lu.reserve(decode.size());
    for (char const c : decode) {
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (lu.empty() && static_cast<unsigned char>(c) <= 0x20)
            continue;
        lu.push_back(c);
    }
    std::size_t fin = 0;
    while (fin < lu.size()) {
        char const c = lu[fin];
        if (c == ':' || c == '/' || c == '?' || c == '#')
            break;
        ++fin;
    }
    if (fin == lu.size() || lu[fin] != ':')
        return true; // no scheme: a relative address
    std::string scheme = lu.substr(0, fin);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), Minuscule);
    return std::find(kSchemesPermis.begin(), kSchemesPermis.end(), scheme) != kSchemesPermis.end();
}

namespace {

// One round on the tree: refused anchors of atome elements become their text,
// event attributes and refused URLs go.
void NettoieArbre(nbk::ArbreXml &arbre)
{
    arbre.Parcours([](nbk::ArbreXml::Element &element) {
        if (!element.AAttributs())
            return true; // nothing to refuse, also for an anchor
        std::vector<std::string> const noms = element.NomsAttributs();
        if (element.ANom("a") && element.ADansSesAncetres("atome")) {
            bool const autreAttribut = std::any_of(noms.begin(), noms.end(), [](std::string const &nom) {
                return nom != "href" && nom != "class";
            });
            if (autreAttribut) {
                // Shown as the text it is; what it holds goes with it.
                element.RemplaceParTexte(element.Source());
                return false;
            }
        }
        for (std::string const &nom : noms) {
            if (EstAttributEvenement(nom) || (EstAttributUrl(nom) && !EstUrlPermise(element.ValeurAttribut(nom))))
                element.RetireAttribut(nom);
        }
        return true;
    });
}

} // namespace

std::string NettoieUTF8(std::string_view xml, std::string *raison)
{
    if (raison)
        raison->clear();
    // A removal of "javascript:" from the written page can make new markup of
    // what was around it (an attribute "hrjavascript:ef" becomes "href"), so a
    // page that changed is read and cleaned again until it stays the same.
    std::string courant(xml);
    for (int tour = 0; tour < kToursMax; ++tour) {
        nbk::ArbreXml arbre;
        if (!arbre.Lis(courant)) {
            if (raison)
                *raison = arbre.Erreur();
            return std::string();
        }
        NettoieArbre(arbre);
        std::string texte = arbre.Ecris();
        if (!RetireJavascript(texte))
            return texte;
        courant = std::move(texte);
    }
    if (raison)
        *raison = "the page kept changing while it was cleaned";
    return std::string();
}

} // namespace NettoyageOuvrage
