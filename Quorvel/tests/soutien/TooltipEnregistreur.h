#pragma once

// A correction bubble without widget for the tests: it keeps what the
// controller and the sentence displays give it (the items, the page, the
// visibility requests) so that a test can read them back.

#include <vector>

#include "Quorvel/detections/Tooltip.h"
#include "libcorekit/strings/UniChemin.h"

class TooltipEnregistreur : public Tooltip {
public:
    void MetsNoAnalyse(int no) override { noAnalyse = no; }
    bool DonneTexteSelectionne(UniChaine &texte) override
    {
        texte = texteSelectionne;
        return !texteSelectionne.EstVide();
    }
    bool EstVisible() const override { return visible; }
    void ActualiseVisibilite(bool montrer, Tooltip *) override
    {
        visible = montrer && etat != kFermee;
        ++nbActualisationsVisibilite;
    }
    void PrepareBoutons(int nb, ItemInfobulle const *liste, int nombre) override
    {
        items.assign(liste, liste + (liste != nullptr && nb > 0 ? nb : 0));
        nombreDetections = nombre;
    }
    void AffichePage(UniChaine const &html, UniChemin const &dossier) override
    {
        page = html;
        dossierDeBase = dossier;
        ++nbPages;
    }
    void MontreBoutonsSecondaires(bool montrer) override { boutonsSecondaires = montrer; }
    void DesactiveBoutons(bool desactiver) override { boutonsDesactives = desactiver; }
    void MontreNavigationPropositions(bool montrer) override { navigationPropositions = montrer; }

    std::vector<ItemInfobulle> const &DonneItems() const { return items; }
    int DonneNombreDetections() const { return nombreDetections; }
    // The last page handed to the view, and the folder its links resolve in.
    UniChaine const &DonnePage() const { return page; }
    UniChemin const &DonneDossierDeBase() const { return dossierDeBase; }

    std::vector<ItemInfobulle> items;
    int nombreDetections = 0;
    UniChaine page;
    UniChemin dossierDeBase;
    int nbPages = 0;
    int noAnalyse = -1;
    UniChaine texteSelectionne;
    bool visible = false;
    int nbActualisationsVisibilite = 0;
    bool boutonsSecondaires = false;
    bool boutonsDesactives = false;
    bool navigationPropositions = false;
};
