#include "libcorekit/foundation/Synchro.h"

namespace {

// Takes over the lists of a sequence record and leaves them empty in the source.
void PrendsSequence(Synchro::Sequence &vers, Synchro::Sequence &depuis) noexcept
{
    vers.longueur = depuis.longueur;
    vers.prefixe = depuis.prefixe;
    vers.finMilieu = depuis.finMilieu;
    vers.longueurMilieu = depuis.longueurMilieu;
    vers.nbGardes = depuis.nbGardes;
    vers.classes = std::move(depuis.classes);
    vers.positions = std::move(depuis.positions);
    depuis.classes.clear();
    depuis.positions.clear();
}

template <typename F>
void PrendsFonction(F &vers, F &depuis) noexcept
{
    vers = std::move(depuis);
    depuis = nullptr;
}

template <typename V>
void PrendsListe(V &vers, V &depuis) noexcept
{
    vers = std::move(depuis);
    depuis.clear();
}

} // namespace

Synchro::Synchro(Synchro &&autre) noexcept
{
    Prends(autre);
}

Synchro &Synchro::operator=(Synchro &&autre) noexcept
{
    if (this != &autre)
        Prends(autre);
    return *this;
}

void Synchro::Prends(Synchro &autre) noexcept
{
    PrendsSequence(maPremiere, autre.maPremiere);
    PrendsSequence(maSeconde, autre.maSeconde);
    PrendsFonction(monEgalite, autre.monEgalite);
    PrendsFonction(maComparaison, autre.maComparaison);
    PrendsFonction(monHachage, autre.monHachage);
    mesClassesUtilisees = autre.mesClassesUtilisees;
    mesHeuristiquesPermises = autre.mesHeuristiquesPermises;
    monHeuristiqueSerpent = autre.monHeuristiqueSerpent;
    monCoutMaximal = autre.monCoutMaximal;
    PrendsListe(mesCorrespondances, autre.mesCorrespondances);
    PrendsListe(mesDiagonales, autre.mesDiagonales);
    PrendsListe(mesSerpents, autre.mesSerpents);
    monModeMeilleurSerpent = autre.monModeMeilleurSerpent;
    monCoutDeBase = autre.monCoutDeBase;
}
