// The prefix tree of atom sequences read in place: its descriptor from the first
// bytes, the tree from the rest, then walked from the root, child by child, every
// terminal node's list read, within a step budget.

#include <cstring>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/SerialiseurListeNoAtomes.h"
#include "libparlance/text/ArbrePrefixeSurDisque.h"
#include "libparlance/text/EcrivainArbrePrefixe.h"

namespace {

using Arbre = nbk::ArbrePrefixeSurDisque<unsigned int, nbk::ListeC<unsigned int>, rdico::SerialiseurListeNoAtomes>;

// The descriptor ahead of the stream: the two widths, then the root, node and
// list offsets on 8 bytes each (host order).
constexpr std::size_t kTailleDescripteur = 2 + 3 * 8;

std::string Descripteur(nbk::DescripteurArbrePrefixe const &d)
{
    std::string s(kTailleDescripteur, '\0');
    s[0] = char(d.largeurAdresse);
    s[1] = char(d.largeurCle);
    std::memcpy(s.data() + 2, &d.racine, 8);
    std::memcpy(s.data() + 10, &d.baseNoeuds, 8);
    std::memcpy(s.data() + 18, &d.baseListes, 8);
    return s;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    using Cles = EcrivainArbrePrefixe::Cles;
    for (Cles const cles : {Cles::Automatiques, Cles::Explicites, Cles::Implicites}) {
        EcrivainArbrePrefixe e;
        e.Ajoute({}, 1);
        e.Ajoute({1, 2, 3}, 5);
        e.Ajoute({1, 2, 3}, 7);
        e.Ajoute({1, 2}, 9);
        e.Ajoute({4}, 70000);
        e.Ajoute({300, 1}, 2);
        e.Ajoute({0, 1, 2, 3, 4, 5}, 11);
        nbk::TamponMemoire t;
        nbk::DescripteurArbrePrefixe const d = e.Ecris(t, cles, cles == Cles::Implicites ? 4 : 1);
        graines.push_back(Descripteur(d) +
                          std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille()));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille < kTailleDescripteur)
        return 0;
    nbk::DescripteurArbrePrefixe d;
    d.largeurAdresse = donnees[0];
    d.largeurCle = donnees[1];
    std::memcpy(&d.racine, donnees + 2, 8);
    std::memcpy(&d.baseNoeuds, donnees + 10, 8);
    std::memcpy(&d.baseListes, donnees + 18, 8);
    std::string copie(reinterpret_cast<char const *>(donnees) + kTailleDescripteur, taille - kTailleDescripteur);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    try {
        Arbre const arbre(&flux, d);
        // Depth first, a bounded number of nodes: the stored tree may be a graph
        // of any shape, and its walk is the harness's, not the reader's.
        std::vector<Arbre::Plongeur> pile{arbre.DonnePlongeur()};
        int pas = 0;
        while (!pile.empty() && ++pas < 2048) {
            Arbre::Plongeur p = pile.back();
            pile.pop_back();
            try {
                p.DonneValeurs();
                std::vector<uint64_t> cles;
                p.PourChaqueEnfant([&](uint64_t c) {
                    if (cles.size() < 64)
                        cles.push_back(c);
                });
                for (uint64_t c : cles) {
                    Arbre::Plongeur enfant = p;
                    if (enfant.DescendVers(static_cast<unsigned int>(c)) && pile.size() < 256)
                        pile.push_back(enfant);
                }
                Arbre::Plongeur absent = p;
                absent.DescendVers(0xFFFFFFFFu);
            } catch (nbk::exceptions::Exception const &) {
            }
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
