// Numbers written into and read from nbk::ChaineN text.

#include <cmath>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/NombresTexte.h"

namespace nbk {

namespace {

char const kChiffres[] = "0123456789ABCDEF";

std::u16string EnUnites(std::string const &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The sign and digits of an integer; the base is checked first.
std::u16string TexteEntier(uint64_t magnitude, bool negatif, std::size_t base)
{
    if (base < 2 || base > 16)
        exceptions::LanceIndexHorsBorne(base, 2, 16);
    std::string texte;
    if (negatif)
        texte += '-';
    nombres::AjouteChiffres(texte, magnitude, static_cast<unsigned>(base), kChiffres);
    return EnUnites(texte);
}

} // namespace

ChaineN ChaineN::DepuisNombre(int valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite)
{
    return DepuisNombre(static_cast<int64_t>(valeur), base, largeur, zeros, aDroite);
}

ChaineN ChaineN::DepuisNombre(unsigned int valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite)
{
    return DepuisNombre(static_cast<uint64_t>(valeur), base, largeur, zeros, aDroite);
}

ChaineN ChaineN::DepuisNombre(int64_t valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite)
{
    uint64_t const magnitude = valeur < 0 ? 0 - static_cast<uint64_t>(valeur) : static_cast<uint64_t>(valeur);
    std::u16string const unites = TexteEntier(magnitude, valeur < 0, base);
    ChaineN resultat;
    resultat.AjoutePadding(unites.data(), unites.size(), largeur, zeros, aDroite);
    return resultat;
}

ChaineN ChaineN::DepuisNombre(uint64_t valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite)
{
    std::u16string const unites = TexteEntier(valeur, false, base);
    ChaineN resultat;
    resultat.AjoutePadding(unites.data(), unites.size(), largeur, zeros, aDroite);
    return resultat;
}

ChaineN ChaineN::DepuisNombre(double valeur, std::size_t decimales, std::size_t largeur, bool zeros, bool aDroite)
{
    std::string texte;
    bool negatif = false;
    if (!std::isfinite(valeur)) {
        // Filled with spaces: "00inf" would read as a number.
        texte = std::isnan(valeur) ? "nan" : (valeur < 0 ? "-inf" : "inf");
        zeros = false;
    } else {
        negatif = valeur < 0; // negative zero gets no sign
        double const magnitude = std::fabs(valeur);
        // Scaled by ten once per decimal, so that 1.005 (just below) rounds down
        // and 0.125 (exact) rounds up, as users of this writer expect.
        constexpr double k2Puissance64 = 18446744073709551616.0;
        double echelle = magnitude;
        bool exact = false;
        for (std::size_t i = 0; i < decimales && echelle != 0.0; ++i) {
            echelle *= 10.0;
            if (echelle >= k2Puissance64) {
                exact = true;
                break;
            }
        }
        double const arrondi = std::round(echelle);
        if (exact || arrondi >= k2Puissance64) {
            // Too large for a 64-bit count of the last decimal: the exact decimal form.
            texte = nombres::EcrisFixe(magnitude, decimales);
        } else {
            nombres::AjouteChiffres(texte, static_cast<uint64_t>(arrondi), 10, kChiffres);
            if (texte.size() < decimales + 1)
                texte.insert(0, decimales + 1 - texte.size(), '0');
            if (decimales > 0)
                texte.insert(texte.size() - decimales, 1, '.');
        }
    }
    std::u16string const unites = EnUnites(texte);
    ChaineN resultat;
    resultat.AjoutePadding(unites.data(), unites.size(), largeur, zeros, aDroite);
    if (negatif)
        resultat.AjouteDebut(u'-');
    return resultat;
}

int ChaineN::DonneEntier() const
{
    return nombres::LisEntier(Cars(), Longueur());
}

int ChaineN::DonneEntierHex() const
{
    return nombres::LisEntierHex(Cars(), Longueur());
}

double ChaineN::DonneDouble() const
{
    return nombres::LisDouble(Cars(), Longueur());
}

} // namespace nbk
