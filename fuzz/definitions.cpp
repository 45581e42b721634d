// The multilingual definitions file: opened on any bytes, then each word's
// record and the whole tree of its definitions (super-senses, sections,
// sub-definitions) flattened, and definitions asked for by key.

#include <sstream>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/multilingue/DefinitionsCommun.h"
#include "modules/common/multilingue/SourceDefinitions.h"

fuzz::Graines fuzz::FaisGraines()
{
    // The text source of the data tool (SourceDefinitions.h).
    std::istringstream source("mot\t12\n"
                              "supersens\tAnimal\t1\n"
                              "section\tUsages\t3\n"
                              "motdef\t4\n"
                              "def\t1\t10\tGrand mammifère herbivore.\n"
                              "exemple\tUn cheval de course.\n"
                              "sousdef\t11\n"
                              "formulation\t1\tau sens propre\n"
                              "def\t11\t11\tCheval de trait.\n"
                              "note\tRace robuste.\n"
                              "sousdef\t1\n"
                              "def\t3\t30\tFigure du jeu d'échecs.\n"
                              "def\t4\t40\tUnité de puissance.\n"
                              "sousdef\t4\n");
    multilingue::EcrivainDefinitions ecrivain;
    multilingue::LisSourceDefinitions(source, ecrivain);
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    return {std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    std::unique_ptr<multilingue::DonneesDefinitionsMLCommun> d;
    try {
        d = std::make_unique<multilingue::DonneesDefinitionsMLCommun>(chemin);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    for (unsigned noMot : {0u, 1u, 12u, 13u, 1u << 24, ~0u})
        essaie([&] {
            if (auto mot = d->DonneStructureDefsMot(noMot)) {
                mot->AContenu();
                for (auto const &def : mot->DonneDefinitions(*d))
                    if (def)
                        essaie([&] { def->DonneDefinitions(*d); });
                for (auto const &s : mot->SuperSens)
                    if (s)
                        essaie([&] { s->DonneDefinitions(*d); });
                for (auto const &s : mot->Sections)
                    if (s)
                        essaie([&] { s->DonneDefinitions(*d); });
            }
        });
    for (uint64_t cle : {0ull, 1ull, 3ull, 4ull, 10ull, 11ull, 1ull << 40, ~0ull})
        essaie([&] {
            if (auto def = d->DonneStructureDef(cle))
                def->DonneDefinitions(*d);
        });
    return 0;
}
