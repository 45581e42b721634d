// ecris_transitions: writes the lexical error transitions (likely rewrites of a
// typed word into a dictionary form) from a small text source of ours:
//
//   ecris_transitions --source <transitions.tsv> --sortie <Transitions.XX.qtr>
//
// The source is UTF-8; "#" at the start of a line makes it a comment, blank
// lines are skipped. An optional first directive names the markers that bind a
// rule to the start or the end of a word:
//
//   marqueurs<TAB><start><TAB><end>
//
// Every other line is a rule: the typed text, the dictionary's text, the
// natural logarithm of the rule's probability (0 or below):
//
//   <source><TAB><replacement><TAB><log-probability>
//
// With markers, a source that begins with the start marker (ends with the end
// marker) applies only there, and its replacement must begin (end) with the same
// marker; inner rules apply everywhere but at the first character. A source may
// be empty (an insertion anywhere but at the start). A faulty line stops the tool
// with the file, the line and the reason; nothing is written then.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "tools/multilingue/EcritDepuisSource.h"

namespace {

class EcrivainTransitions : public TransitionsErreursLexicales {
public:
    using TransitionsErreursLexicales::AjouteRegle;
    using TransitionsErreursLexicales::MetsMarqueurs;
    void Ecris(nbk::FluxSortie &flux) const { TransitionsErreursLexicales::Ecris(flux); }
};

[[noreturn]] void Refuse(uint64_t ligne, std::string const &raison)
{
    throw std::runtime_error("ligne " + std::to_string(ligne) + " : " + raison);
}

std::vector<std::string> Champs(std::string const &texte)
{
    std::vector<std::string> champs(1);
    for (char c : texte) {
        if (c == '\t')
            champs.emplace_back();
        else
            champs.back().push_back(c);
    }
    return champs;
}

// The text as UTF-16; a text that does not come back the same is not UTF-8.
nbk::ChaineN Texte(std::string const &utf8, uint64_t ligne)
{
    nbk::ChaineN const t(utf8, nbk::ChaineN::kCodageUTF8);
    if (to_string(t) != utf8)
        Refuse(ligne, "UTF-8 non valide");
    return t;
}

void Lis(std::istream &entree, EcrivainTransitions &ecrivain)
{
    std::string texte;
    bool premiere = true;
    bool marqueurs = false;
    char16_t debut = 0, fin = 0;
    for (uint64_t ligne = 1; std::getline(entree, texte); ++ligne) {
        if (!texte.empty() && texte.back() == '\r')
            texte.pop_back();
        if (texte.empty() || texte[0] == '#')
            continue;
        std::vector<std::string> const champs = Champs(texte);
        if (champs[0] == "marqueurs") {
            if (!premiere)
                Refuse(ligne, "les marqueurs se donnent avant toute règle");
            if (champs.size() != 3)
                Refuse(ligne, "deux marqueurs attendus");
            nbk::ChaineN const d = Texte(champs[1], ligne), f = Texte(champs[2], ligne);
            if (d.Longueur() != 1 || f.Longueur() != 1 || d == f)
                Refuse(ligne, "un caractère par marqueur, distincts");
            marqueurs = true;
            debut = d[0];
            fin = f[0];
            ecrivain.MetsMarqueurs(true, debut, fin);
            premiere = false;
            continue;
        }
        premiere = false;
        if (champs.size() != 3)
            Refuse(ligne, "trois champs attendus : source, remplacement, log-probabilité");
        nbk::ChaineN const source = Texte(champs[0], ligne), remplacement = Texte(champs[1], ligne);
        double p = 0.0;
        std::string const &v = champs[2];
        auto const [bout, ec] = std::from_chars(v.data(), v.data() + v.size(), p);
        if (ec != std::errc() || bout != v.data() + v.size() || !std::isfinite(p) || p > 0.0)
            Refuse(ligne, "log-probabilité attendue (0 ou moins) : « " + v + " »");
        if (marqueurs) {
            std::u16string_view const s = source.Prete(), r = remplacement.Prete();
            if (!s.empty() && s.front() == debut && (r.empty() || r.front() != debut))
                Refuse(ligne, "remplacement sans le marqueur de début");
            if (!s.empty() && s.back() == fin && (r.empty() || r.back() != fin))
                Refuse(ligne, "remplacement sans le marqueur de fin");
        }
        ecrivain.AjouteRegle(source, remplacement, p);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return multilingue::EcritDepuisSource<EcrivainTransitions>(argc, argv, "ecris_transitions", Lis);
}
