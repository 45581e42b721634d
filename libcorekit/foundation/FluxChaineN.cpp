#include <string>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

namespace {

bool EstUtilisable(Flux &flux)
{
    return !flux.EstALaFin() && flux.EstEnBonEtat();
}

// Reads one line, character by character through the converter of the encoding,
// so that CR and LF are recognised on decoded characters whatever the width of
// the encoding. Ill-formed bytes become U+FFFD within the line: they neither end
// it nor get dropped.
bool LisLigne(FluxEntree &flux, int codage, std::u16string &ligne)
{
    ConvertisseurChaineN const &convertisseur = ConvertisseurPourCodage(static_cast<ChaineN::Codage>(codage));
    ligne.clear();
    if (!EstUtilisable(flux))
        return false;

    for (;;) {
        char16_t cars[2] = {0, 0};
        std::size_t nb = 0;
        bool const entier = convertisseur.DeConvCarDepuisFlux(cars, &nb, flux);
        if (!entier) {
            if (nb == 1 && cars[0] == 0xFFFD) {
                ligne.push_back(0xFFFD);
                if (!EstUtilisable(flux))
                    return true;
                continue;
            }
            return true;
        }
        if (nb == 0)
            return true;
        if (nb == 1 && cars[0] == u'\r')
            break;
        if (nb == 1 && cars[0] == u'\n')
            return true;
        ligne.append(cars, nb);
        if (!flux.EstEnBonEtat())
            return true;
    }

    // CR LF is one line end; after a lone CR the next character stays unread.
    uint64_t const position = flux.DonnePosition();
    if (position < flux.Taille()) {
        char16_t cars[2] = {0, 0};
        std::size_t nb = 0;
        convertisseur.DeConvCarDepuisFlux(cars, &nb, flux);
        if (!(nb == 1 && cars[0] == u'\n'))
            flux.Positionne(position);
    }
    return true;
}

} // namespace

bool FluxEntree::DonneLigne(ChaineN &ligne, int codage)
{
    std::u16string texte;
    bool const lue = LisLigne(*this, codage, texte);
    ligne.Mets(texte.data(), texte.size());
    return lue;
}

bool FluxEntree::DonneLigne(UniChaine &ligne, int codage)
{
    std::u16string texte;
    bool const lue = LisLigne(*this, codage, texte);
    ligne.Mets(texte.data(), static_cast<int>(texte.size()));
    return lue;
}

FluxSortie &FluxSortie::MetsChaineN(ChaineN const &chaine, int codage)
{
    std::size_t taille = 0;
    auto const octets = chaine.PreteCString(static_cast<ChaineN::Codage>(codage), 0, nullptr, &taille, nullptr);
    Mets(reinterpret_cast<unsigned char const *>(octets.get()), taille);
    return *this;
}

} // namespace nbk
