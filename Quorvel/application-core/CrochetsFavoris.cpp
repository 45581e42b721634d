#include "Quorvel/application-core/CrochetsFavoris.h"

#include <utility>

#include "libcorekit/platform/Journalisation.h"

namespace {

CrochetsFavoris &CrochetsFavorisInstalles()
{
    static CrochetsFavoris crochets;
    return crochets;
}

void JournaliseFavorisAbsents(char const *action)
{
    QByteArray const texte = QStringLiteral("Favoris non disponibles (%1)").arg(QString::fromUtf8(action)).toUtf8();
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.constData());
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
    JournaliseFavorisAbsents("ajout de liste");
    return false;
}

void Modifie(int langue)
{
    if (auto const &f = CrochetsFavorisInstalles().modifie)
        return f(langue);
    JournaliseFavorisAbsents("modification");
}

void BasculeTriAlphabetique()
{
    if (auto const &f = CrochetsFavorisInstalles().basculeTriAlphabetique)
        return f();
    JournaliseFavorisAbsents("tri alphabétique");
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
