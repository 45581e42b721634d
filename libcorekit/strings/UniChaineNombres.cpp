// Numbers written into and read from UniChaine text.

#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/NombresTexte.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

UniChaine EcrisEntier(uint64_t magnitude, bool negatif, int base, int largeur, bool zeros, bool aDroite)
{
    static char const chiffres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (base == 0)
        base = 10;
    // Base 1 would never end and a base past the table would read beyond it.
    if (base < 2 || base > 36)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(base)), 2, 36);
    std::string texte;
    if (negatif)
        texte += '-';
    nbk::nombres::AjouteChiffres(texte, magnitude, static_cast<unsigned>(base), chiffres);
    if (largeur > 0)
        nbk::nombres::Remplis(texte, static_cast<std::size_t>(largeur), zeros, aDroite);
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

uint64_t Magnitude(int64_t valeur)
{
    return valeur < 0 ? 0 - static_cast<uint64_t>(valeur) : static_cast<uint64_t>(valeur);
}

} // namespace

UniChaine UniChaine::DepuisNombre(int valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisEntier(Magnitude(valeur), valeur < 0, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(unsigned int valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisEntier(valeur, false, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(int64_t valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisEntier(Magnitude(valeur), valeur < 0, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(uint64_t valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisEntier(valeur, false, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(double valeur, int decimales)
{
    return UniChaine(nbk::nombres::EcrisFixe(valeur, decimales > 0 ? static_cast<std::size_t>(decimales) : 0),
                     kCodageUTF8);
}

int UniChaine::DonneEntier() const
{
    return nbk::nombres::LisEntier(texte.data(), texte.size());
}

int UniChaine::DonneEntierHex() const
{
    return nbk::nombres::LisEntierHex(texte.data(), texte.size());
}

unsigned int UniChaine::DonneEntierss() const
{
    return nbk::nombres::LisEntierss(texte.data(), texte.size());
}

double UniChaine::DonneDouble() const
{
    return nbk::nombres::LisDouble(texte.data(), texte.size());
}
