// Data indexed by number: the per-word records that follow a compiled word
// list (header, offsets, records) and the simple indexed form, each opened on
// any bytes, then every record read.

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"

// Compiles each word list with its numbers written behind the automaton, then keeps only that
// second part, because the harness opens the records at offset 0.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    // Words with no number, one or several. 4000000000 is past the signed 32-bit maximum,
    // 2147483647, but fits in a uint32_t.
    for (std::string const source : {"chat\t1 2\nchien\t3\nchats\nété\t70000 5 6\n",
                                     "a\t1\nb\t2\nc\t300000000 4000000000\nd\n"}) {
        nbk::ListeMotsTexte texte;
        texte.Lis(source.data(), source.size());
        nbk::CompilateurAutomateAcycliqueMin c(texte.DonneMots());
        nbk::SerialiseurListeNombres s(texte);
        nbk::TamponMemoire t(256);
        c.FormeCompactay(t, &s);
        nbk::AutomateAcycliqueMin a(&t, 0);
        // The automaton is read back only to learn where it ends: if it takes 900 bytes of 1000,
        // the seed is the last 100.
        uint64_t const debut = a.DonneTailleTotal();
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()) + debut, t.Taille() - debut);
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The input is const and must not be altered, so the streams work on a copy.
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    try {
        nbk::TamponMemoire flux(copie.data(), copie.size(), false);
        nbk::DonneesIndexeesParNo d(&flux, 0);
        uint32_t const n = d.DonneNombreInfo();
        // The bound is inclusive, to try one number more than the count: 4 gives 0 to 4. The cap
        // also guarantees an end, since no <= n could never be false for the largest uint32_t.
        for (uint32_t no = 0; no <= n && no < 256; ++no) {
            uint32_t nb = 0;
            if (auto t = d.PositionnePourNo(int(no), nb)) {
                // nb comes from the data and may be huge, hence a cap here too.
                for (uint32_t k = 0; k < nb && k < 256; ++k) {
                    uint32_t v = 0;
                    nbk::DonneesIndexeesParNo::ProchainInfo(*t, v);
                }
            }
        }
        d.PositionneAuDebutInfo();
    } catch (nbk::exceptions::Exception const &) {
    }
    // A separate guard, so that bytes refused as the first form are still tried as the second.
    try {
        nbk::TamponMemoire flux(copie.data(), copie.size(), false);
        nbk::DonneesSimpleIndexeesParNo d(&flux, 0);
        uint64_t const n = d.DonneNbEntrees();
        for (uint64_t no = 0; no <= n && no < 256; ++no)
            d.PositionnePourNo(no);
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
