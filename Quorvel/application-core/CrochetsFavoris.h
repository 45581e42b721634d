#pragma once

// What the application object and the module windows ask of the favourites:
// the favourites' model lies above this folder, so the application installs
// hooks onto its controller here. Without hooks (before the start's end,
// after shut-down) the actions do nothing (no list was added) and the queries
// answer "none". GUI thread only.

#include <functional>

#include <QStringList>

#include "libcorekit/strings/UniChaine.h"

class QWidget;

struct CrochetsFavoris {
    // The add-a-list dialog (language, for the guides, parent); whether accepted.
    std::function<bool(int langue, bool guides, QWidget *parent)> ajouteListe;
    // The favourites window shown on the lists of a language.
    std::function<void(int langue)> modifie;
    // Inverts the alphabetical sort, saves it and refreshes the open window.
    std::function<void()> basculeTriAlphabetique;
    // Queries of the module windows.
    std::function<bool(UniChaine const &element, int langue)> estFavori;
    std::function<QStringList(int langue)> listesDeLangue;
    std::function<bool(UniChaine const &element, int langue)> dansPlusieursListes;
    // Whether the lists are sorted alphabetically (the setting the sort
    // action switches).
    std::function<bool()> triAlphabetique;
};

namespace Favoris {

// Replaces the hooks (an empty set puts the fallbacks back).
void InstalleCrochets(CrochetsFavoris crochets);

bool AjouteListe(int langue, bool guides, QWidget *parent);
void Modifie(int langue);
void BasculeTriAlphabetique();
bool EstFavori(UniChaine const &element, int langue);
QStringList ListesDeLangue(int langue);
bool DansPlusieursListes(UniChaine const &element, int langue);
bool EstTriAlphabetique();

} // namespace Favoris
