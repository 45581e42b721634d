// gettext catalogues: the check on any bytes, then, for what it accepts, the
// message reader and its look-ups (plain, in a context, plural for counts up to
// the largest the look-ups pass), as the localisation context runs them.

#include <locale>
#include <string>
#include <vector>

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/CatalogueMO.h"

fuzz::Graines fuzz::FaisGraines()
{
    // The library's own catalogues, as its build writes them.
    Graines graines;
    for (char const *nom : {":/fichiers/NoyauFr.mo", ":/fichiers/NoyauEn.mo", ":/fichiers/NoyauEn_CA.mo"}) {
        std::vector<char> const o = catalogues_mo::LisFichier(nom);
        graines.emplace_back(o.begin(), o.end());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    catalogues_mo::ReglePlurielValide(octets.substr(0, 2048));
    if (!catalogues_mo::EstValide(octets))
        return 0;
    auto *f = catalogues_mo::CreeLecteurSurOctets(octets);
    if (f == nullptr)
        __builtin_trap(); // the check accepted what the reader refuses
    std::locale const proprietaire(std::locale::classic(), f);
    int const dom = f->domain("essai");
    for (char const *cle : {"", "a", "pomme", "Annuler", "chat", "Fichier"}) {
        f->get(dom, nullptr, cle);
        f->get(dom, "fruit", cle);
        for (int n : {0, 1, 2, 5, 11, 21, 101, 1000000, catalogues_mo::kCompteMax})
            f->get(dom, nullptr, cle, n);
    }
    return 0;
}
