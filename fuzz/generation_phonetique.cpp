// The phonetic generation data: opened on any bytes, then every block's tables
// read for a few units and contexts, and words generated over it.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/phonetics/GenerationPhonetique.h"

namespace {

// Runs the real generator over the fuzzer's bytes by overriding the method that creates its data.
// Every transcription is accepted, so none is dropped before it has been worked through. The class
// keeps a bare pointer and copies nothing: the bytes must outlive it.
class GenerateurFuzz : public rdicophon::GenerateurPhonetiqueDonnees {
public:
    GenerateurFuzz(char const *octets, std::size_t taille) : octets(octets), taille(taille) {}

protected:
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() override
    {
        // The bytes belong to the caller's array, over which another buffer has already been laid,
        // so this buffer must not free them.
        return std::make_unique<rdicophon::DonneesGenerationPhonetique>(
            new nbk::TamponMemoire(const_cast<char *>(octets), taille, false));
    }
    bool AccepteTranscription(ContextePerso const &, nbk::ChaineN const &) override { return true; }

private:
    char const *octets;
    std::size_t taille;
};

// Gives a block that grows with tour: two entries for each of the six units, 12 in all, at tour 0;
// a third for each, 18 in all, from tour 1.
rdicophon::EcrivainGenerationPhonetique Modele(int tour)
{
    rdicophon::EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, {static_cast<uint8_t>(tour), 0});
    e.AjouteRegroupement(2, {0});
    for (char16_t const *u : {u"a", u"b", u"ch", u"e$", u"j", u"t$"}) {
        std::u16string const unite(u);
        // The fourth argument is the unit's first letter, except that j gives Z: "ch" gives "c"
        // and "t$" gives "t".
        e.Ajoute(unite, u"", u"", unite.substr(0, 1) == u"j" ? u"Z" : unite.substr(0, 1), 3);
        e.Ajoute(unite, u"!", u"!", u"", 1);
        if (tour > 0)
            e.Ajoute(unite, u"_a", u"_A", u"@", 2 + tour);
    }
    return e;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    // Seed number tour holds tour + 1 blocks, so the three seeds have one, two and three.
    for (int tour = 0; tour < 3; ++tour) {
        std::vector<std::vector<unsigned char>> blocs;
        for (int b = 0; b <= tour; ++b)
            blocs.push_back(Modele(b).EcrisBloc());
        std::vector<unsigned char> const o = rdicophon::EcrivainGenerationPhonetique::EcrisDonnees(blocs);
        graines.emplace_back(reinterpret_cast<char const *>(o.data()), o.size());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // A block of exactly the input's size: any read past it is caught.
    std::unique_ptr<char[]> copie(new char[taille ? taille : 1]);
    std::memcpy(copie.get(), donnees, taille);
    try {
        rdicophon::DonneesGenerationPhonetique d(new nbk::TamponMemoire(copie.get(), taille, false));
        for (uint64_t i = 0; i < d.NombreGenerateurs(); ++i) {
            std::shared_ptr<rdicophon::DonneeGenerationPhonetique> const bloc = d.PreteGenerateur(i);
            for (char16_t const *unite : {u"a", u"ch", u"e$", u"!"})
                for (char16_t const *contexte : {u"", u"!", u"_a"}) {
                    // Reset for each lookup and not read afterwards: only the table reads matter
                    // here.
                    rdicophon::PhonemeFrequenceTest *r = nullptr;
                    bloc->DonnePhonemeFrequence(nbk::ChaineN(unite), nbk::ChaineN(contexte),
                                                nbk::ChaineN(contexte), 1, r);
                }
        }
    } catch (nbk::exceptions::TableNonValide const &) {
        // Invalid tables end the input, even when found in a later block after earlier ones were
        // read. Other exceptions are not caught.
        return 0;
    }
    // Reached only once every block has been read without an exception, and outside the try:
    // anything thrown while generating stops the fuzzer.
    GenerateurFuzz generateur(copie.get(), taille);
    for (char16_t const *mot : {u"chat", u"je", u"abbe", u"a"})
        (void)generateur.Genere(fuzz::Contexte(), nbk::ChaineN(mot), 3);
    return 0;
}
