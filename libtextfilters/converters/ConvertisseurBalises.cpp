#include "libtextfilters/converters/ConvertisseurBalises.h"

#include <limits>

ConvertisseurBalises::ConvertisseurBalises(nbk::ListeC<nbk::ChaineN> const &ouvrantes,
                                           nbk::ListeC<nbk::ChaineN> const &fermantes)
{
    auto o = ouvrantes.begin();
    auto f = fermantes.begin();
    for (; o != ouvrantes.end() && f != fermantes.end(); ++o, ++f) {
        if (o->EstVide() || f->EstVide())
            continue;
        balisesOuvrantes.push_back(*o);
        balisesFermantes.push_back(*f);
    }
}

ConvertisseurBalises::~ConvertisseurBalises() = default;

void ConvertisseurBalises::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte,
                                                    CallbackRemplacement const &remplacement, CallbackStyle const &)
{
    nbk::ChaineN const &chaine = texte.Chaine();
    std::size_t const n = chaine.Longueur();
    if (balisesOuvrantes.empty() || n == 0)
        return;
    std::u16string_view const vue = chaine.Prete();
    constexpr std::size_t kAucune = std::numeric_limits<std::size_t>::max();

    // The last search of each closing tag: from where, and what it found. The
    // searches start ever further, so an answer stays good until the scan passes
    // it, and a closing tag found nowhere is never searched again.
    struct RechercheFermante {
        std::size_t depuis = kAucune;
        std::size_t trouvee = kAucune;
    };
    std::vector<RechercheFermante> memoire(balisesFermantes.size());
    auto chercheFermante = [&](std::size_t k, std::size_t depuis) {
        RechercheFermante &m = memoire[k];
        if (m.depuis == kAucune || depuis < m.depuis || (m.trouvee != kAucune && m.trouvee < depuis)) {
            m.depuis = depuis;
            std::size_t const q = vue.find(balisesFermantes[k].Prete(), depuis);
            m.trouvee = q == std::u16string_view::npos ? kAucune : q;
        }
        return m.trouvee;
    };

    std::size_t p = 0;
    while (p < n) {
        std::size_t suivante = p + 1;
        for (std::size_t k = 0; k < balisesOuvrantes.size(); ++k) {
            std::u16string_view const ouvrante = balisesOuvrantes[k].Prete();
            if (vue.substr(p, ouvrante.size()) != ouvrante)
                continue;
            // The first pair that opens here decides, found or not.
            std::size_t const q = chercheFermante(k, p + ouvrante.size());
            if (q != kAucune) {
                suivante = q + balisesFermantes[k].Longueur();
                MasqueIntervalle(p, suivante, NonRemplacable, remplacement);
            }
            break;
        }
        p = suivante;
    }
}
