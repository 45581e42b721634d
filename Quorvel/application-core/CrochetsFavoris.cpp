#include "Quorvel/application-core/CrochetsFavoris.h"

#include <utility>

namespace {

CrochetsFavoris &CrochetsFavorisInstalles()
{
    static CrochetsFavoris crochets;
    return crochets;
}

} // namespace

namespace Favoris {

void InstalleCrochets(CrochetsFavoris crochets)
{
    CrochetsFavorisInstalles() = std::move(crochets);
}

bool AjouteListe(int langue, bool guides, QWidget *parent)
{
    if (auto const &f = CrochetsFavorisInstalles().ajouteListe)
        return f(langue, guides, parent);
    return false;
}

void Modifie(int langue)
{
    if (auto const &f = CrochetsFavorisInstalles().modifie)
        f(langue);
}

void BasculeTriAlphabetique()
{
    if (auto const &f = CrochetsFavorisInstalles().basculeTriAlphabetique)
        f();
}

bool EstFavori(UniChaine const &element, int langue)
{
    auto const &f = CrochetsFavorisInstalles().estFavori;
    return f ? f(element, langue) : false;
}

QStringList ListesDeLangue(int langue)
{
    auto const &f = CrochetsFavorisInstalles().listesDeLangue;
    return f ? f(langue) : QStringList();
}

bool DansPlusieursListes(UniChaine const &element, int langue)
{
    auto const &f = CrochetsFavorisInstalles().dansPlusieursListes;
    return f ? f(element, langue) : false;
}

bool EstTriAlphabetique()
{
    auto const &f = CrochetsFavorisInstalles().triAlphabetique;
    return f ? f() : false;
}

} // namespace Favoris
