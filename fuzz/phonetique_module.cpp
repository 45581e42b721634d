// The language module's phonetic file: opened on any bytes, then a few keys
// looked up whole and as endings, which is what the phonetic search and the
// rhymes do with it.

#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/phonetique/FichierPhonetique.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    // The first two sources each give one key two entries (vèr, saɪt), so the seeds include
    // repeated keys.
    struct Source {
        uint8_t langue;
        std::vector<std::pair<std::u16string, phonetique::EntreePhonetique>> paires;
    } const sources[] = {
        {1, {{u"vèr", {12, 1, 0}}, {u"vèr", {13, 1, 2}}, {u"mèzô", {40, 1, 0}}, {u"sèzô", {41, 0, 1}}}},
        {2, {{u"saɪt", {7, 1, 0}}, {u"saɪt", {8, 2, 0}}, {u"ðɛɹ", {9, 0, 0}}, {u"laɪt", {0x3FFFFF, 3, 255}}}},
        {1, {{u"a", {1, 0, 0}}}},
    };
    for (Source const &s : sources) {
        phonetique::EcrivainFichierPhonetique e;
        for (auto const &[cle, entree] : s.paires)
            e.Ajoute(cle, entree);
        std::vector<unsigned char> const o = e.Ecris(s.langue);
        // The size is passed because a zero byte in the binary image would otherwise end the
        // string early.
        graines.emplace_back(reinterpret_cast<char const *>(o.data()), o.size());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // A refused table is a normal outcome; any other exception escapes and counts as a crash.
    try {
        phonetique::FichierPhonetique const fichier(donnees, taille);
        std::vector<phonetique::EntreePhonetique> entrees;
        // The first three keys each occur in a seed; the empty one and "zzzz" occur in none.
        for (char16_t const *cle : {u"vèr", u"saɪt", u"a", u"", u"zzzz"})
            (void)fichier.Entrees(cle, entrees);
        // Declared outside the loop, so the four endings share one budget of entries.
        uint64_t vus = 0;
        for (char16_t const *fin : {u"ô", u"aɪt", u"", u"r"})
            fichier.ClesFinissantPar(fin, 50, [&](std::u16string const &, std::vector<phonetique::EntreePhonetique> const &e) {
                vus += e.size();
                // False from 100000 on: 99990 seen plus a key with 10 entries gives false.
                return vus < 100000;
            });
    } catch (nbk::exceptions::TableNonValide const &) {
    }
    return 0;
}
