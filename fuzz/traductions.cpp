// The translations file: opened on any bytes (code table and languages), then
// the seeds' translations and precompiled lists read, and numbers it lacks.

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/TraductionsML.h"

namespace {

// What the writer takes: the record's fields, whatever their code.
class Traduction : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    // The language pair is the one that the writer is built with in FaisGraines, French to
    // English.
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    // A record built from plain fields has no Huffman code to hand out, so a writer that asked for
    // one would end the process here.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { std::abort(); }
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    StructureTraduction::Chaines chaines;
    chaines.formulation = nbk::ChaineN(u"établissement");
    chaines.contexteGrammaticalSource = nbk::ChaineN(u"qqn");
    chaines.forme = nbk::ChaineN(u"bank 𝄞");
    chaines.objet = nbk::ChaineN(u"sth");
    EcrivainTraductionsML e(eLangue::Francais, eLangue::Anglais);
    // The largest number is added first, ahead of 1 and 2, so the writer receives its numbers out
    // of order; it also lies past the signed 32-bit range.
    e.Ajoute(4000000000u, Traduction({65535, 0}, chaines, 4000000000u, 77, 255, 0x3F, 3));
    e.Ajoute(1, Traduction({}, {}, 0, 9, 0, 0, 0));
    e.Ajoute(2, Traduction({7}, chaines, 12, 1, 1, 1, 1));
    e.AjoutePrecompilee(12, {500, 1, {1, 2, 3}});
    // Number 12 comes a second time, now with an empty list, so one number carries two precompiled
    // entries.
    e.AjoutePrecompilee(12, {501, 0, {}});
    e.AjoutePrecompilee(70000, {2, 0, {}});
    nbk::TamponMemoire t;
    e.Ecris(t);
    return {std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    // Each read has its own catch, so a refusal for one number leaves the others to be tried; an
    // exception of another family still escapes.
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    try {
        DonneesTraductionsFichier const d(chemin);
        // In the first seed, 1, 2 and 4000000000 have translations, 12 and 70000 have precompiled
        // lists, and 0, 3 and 4294967295 have neither, so both reads meet present and absent
        // numbers.
        for (uint32_t no : {0u, 1u, 2u, 3u, 12u, 70000u, 4000000000u, ~0u}) {
            essaie([&] {
                if (auto t = d.CreeTraduction(no))
                    t->PreteContexteGrammaticalSource();
            });
            essaie([&] { d.DonneTraductionsPrecompilees(no); });
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
