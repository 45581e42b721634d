#pragma once

// The developer gallery of libguikit: one page per toolkit widget, shown through
// the application style. Each later widget adds its page to DonnePages.

#include <functional>
#include <vector>

#include <QString>

class QWidget;

namespace galerie {

struct Page {
    QString nom;
    // Builds the page, with no parent; the caller owns it.
    std::function<QWidget *()> construis;
};

std::vector<Page> DonnePages();

// The pages of the panels, zoom and layouts (GaleriePanneaux.cpp).
std::vector<Page> DonnePagesPanneaux();

// The pages of the find bar, the chevron row and the table header
// (GalerieChercherFiltrer.cpp).
std::vector<Page> DonnePagesChercherFiltrer();

// Installs the application style over Fusion, the fixed font and the toolkit's
// general style sheet.
void PrepareApplication();

// Shows every page offscreen in turn and grabs it; prints one line per page and
// returns the number of pages whose image was empty or not of the page's size.
// With a folder, also saves each page's image there as "page<N>.png".
int VerifiePages(QString const &dossierImages = QString());

} // namespace galerie
