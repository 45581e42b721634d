// The form-number index: opened on any bytes, then every form spelled back.

#include <memory>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/text/IndexFormePourNoForme.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (auto const &formes : {std::vector<std::u16string>{u"chat", u"chats", u"été", u"œuvre", u"chat", u""},
                               std::vector<std::u16string>{u"a", u"b", std::u16string(300, u'z'), u"\U0001F600"}}) {
        nbk::TamponMemoire t;
        EcrivainIndexFormePourNoForme::Ecris(t, formes);
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    std::unique_ptr<IndexFormePourNoFormeImpl> index;
    try {
        index = std::make_unique<IndexFormePourNoFormeImpl>(&flux, 0);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    uint64_t const n = index->NbFormes();
    for (uint64_t no : {n, n + 1, ~uint64_t(0)})
        try {
            index->DonneForme(no);
        } catch (nbk::exceptions::Exception const &) {
        }
    for (uint64_t no = 0; no < n && no < 512; ++no)
        try {
            index->DonneForme(no);
        } catch (nbk::exceptions::Exception const &) {
        }
    return 0;
}
