/*
 * Builds a theme's path by climbing from the theme to its parents, and maps rectangles to pixels.
 * The path is made recursively: each call gets the parent's path first, then appends its own name
 * to that same string. A per-thread counter, raised and lowered by a guard object, stops the climb
 * when parents form a loop.
 */
#include "libparlance/personal/AccesDonneesVisuel.h"

#include <cmath>

#include "libcorekit/strings/UniChaine.h"

namespace visuel {

namespace {

// The depth of the calls of DonneCheminThematique on this thread.
thread_local int tProfondeur = 0;

struct Profondeur {
    Profondeur() { ++tProfondeur; }
    ~Profondeur() { --tProfondeur; }
};

} // namespace

AccesDonneesVisuel::~AccesDonneesVisuel() = default;

std::shared_ptr<UniChaine> AccesDonneesVisuel::DonneCheminThematique(uint32_t noTheme) const
{
    if (noTheme == 0)
        return {};
    Profondeur const profondeur;
    if (tProfondeur > kProfondeurMax)
        return {};
    uint32_t const parent = DonneNoThemeParent(noTheme);
    if (parent != 0) {
        std::shared_ptr<UniChaine> chemin = DonneCheminThematique(parent);
        std::shared_ptr<UniChaine> const nom = DonneNomTheme(noTheme);
        // A missing name below the top leaves the parent's path as it is, while an empty parent
        // path passes down unchanged to the first caller.
        if (chemin && nom)
            *chemin = UniChaine(chemin->Texte() + u" => " + nom->Texte());
        return chemin;
    }
    std::shared_ptr<UniChaine> const nom = DonneNomTheme(noTheme);
    if (!nom)
        return {};
    return std::make_shared<UniChaine>(*nom);
}

void AccesDonneesVisuel::DonneRectAvecTailleImage(double decalageX, double decalageY, double echelleX,
                                                  double echelleY, double &gauche, double &haut, double &droite,
                                                  double &bas) const
{
    gauche = std::round(echelleX * gauche + decalageX);
    haut = std::round(echelleY * haut + decalageY);
    droite = std::round(echelleX * droite + decalageX);
    bas = std::round(echelleY * bas + decalageY);
}

} // namespace visuel
