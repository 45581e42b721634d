// The sorted string set as stored: read from any bytes, then walked in order,
// queried, copied, grown and written back.

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/EnsembleTrie.h"

// The words share beginnings (chat and chaton; a, ab and abc), so that keys end inside longer
// ones. The first list adds accented letters and the empty string.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (auto const &mots : {std::vector<char16_t const *>{u"chat", u"chaton", u"chien", u"été", u"œuvre", u""},
                             std::vector<char16_t const *>{u"a", u"ab", u"abc", u"b"}}) {
        nbk::EnsembleTrie ensemble;
        for (char16_t const *m : mots)
            ensemble.Ajoute(UniChaine(m));
        nbk::TamponMemoire t;
        nbk::Serialiseur<nbk::EnsembleTrie>::Ecris(t, ensemble);
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    return graines;
}

// Only the reading is guarded, since any bytes may be refused there. Once a set is accepted, an
// exception from the walk, the copy or the writing escapes and fails the run.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    nbk::EnsembleTrie ensemble;
    try {
        nbk::Serialiseur<nbk::EnsembleTrie>::Lis(flux, &ensemble);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    auto it = ensemble.Iter();
    // Prochain must succeed before PreteClef is called. The cap ends the walk after 4096 keys,
    // however many the bytes describe.
    for (int n = 0; n < 4096 && it.Prochain(); ++n)
        ensemble.Possede(it.PreteClef());
    ensemble.Possede(UniChaine(u"chat"));
    // Growth is tried on a copy of the set just read, and that grown copy is what gets written.
    nbk::EnsembleTrie copie2(ensemble, 64);
    copie2.Ajoute(UniChaine(u"nouveau"));
    nbk::TamponMemoire reecrit;
    nbk::Serialiseur<nbk::EnsembleTrie>::Ecris(reecrit, copie2);
    return 0;
}
