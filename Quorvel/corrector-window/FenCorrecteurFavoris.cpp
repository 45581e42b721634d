// The corrector window's favourites bar: its rebuild for the current zone
// (the correction favourites or the rephrasing ones, the button to check) and
// the navigation-bar actions of the menus (add, remove, restore, configure).

#include <QAction>
#include <QPushButton>

#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/core/DLabelClickable.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// p is the prism itself or one of its parents below the root of the prisms.
bool SurLeCheminDe(Filtre const *p, Filtre const *prisme)
{
    // A null p is on no path. FiltreActifBarre counts on this when no favourite button was checked
    // and note is null.
    if (p == nullptr)
        return false;
    Filtre const *racine = Prisme::DonneRacinePrismes();
    // The climb starts at prisme itself and stops before comparing the root, so the root is on no
    // path. The bound of 64 steps ends the loop even if the parents never reach the root or null.
    for (int garde = 0; prisme != nullptr && prisme != racine && garde < 64; prisme = prisme->DonneParent(), ++garde)
        if (prisme == p)
            return true;
    return false;
}

} // namespace

// Chooses the prism that stands for the current one when a button is checked. With courant below
// FiltreCategories, a checked button that is courant or one of its parents leaves courant as it
// is; with another button checked, or none, FiltreCategoriesStats takes its place.
Filtre const *FenCorrecteur::FiltreActifBarre(Filtre const *courant, Filtre const *note)
{
    if (courant != nullptr && !SurLeCheminDe(note, courant) && SurLeCheminDe(Prisme::FiltreCategories(), courant))
        return Prisme::FiltreCategoriesStats();
    return courant;
}

// Returns the index of the button to check, or -1 for none. Take buttons A, B, C with note A and
// an actif below B: the first pass stops at 0 because of note, the second finds 1, and 1 wins. If
// actif is below none of them, 0 stays. Between a prism and its parent the later position wins,
// not the deeper prism.
int FenCorrecteur::BoutonACocher(std::vector<Filtre const *> const &prismes, Filtre const *note,
                                 Filtre const *actif, bool rechercheLing)
{
    if (rechercheLing)
        return -1;
    int premier = -1;
    for (std::size_t i = 0; i < prismes.size() && premier < 0; ++i)
        if (prismes[i] != nullptr && ((note != nullptr && prismes[i] == note) || SurLeCheminDe(prismes[i], actif)))
            premier = static_cast<int>(i);
    int dernier = -1;
    for (std::size_t i = 0; i < prismes.size(); ++i)
        if (static_cast<int>(i) != premier && SurLeCheminDe(prismes[i], actif))
            dernier = static_cast<int>(i);
    // The bar's buttons are exclusive: the later check is the one that stays.
    return dernier >= 0 ? dernier : premier;
}

void FenCorrecteur::PriseActualiseBarreFavoris(ZoneCorrection *zone, bool rechargerFavoris)
{
    // The bar is shared by the tabs, so a request from a background zone is dropped;
    // PriseChangementOnglet rebuilds the bar when that zone's tab becomes current.
    if (!EstZoneCourante(zone) || barreFavoris == nullptr || detruite)
        return;
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    if (ctrl == nullptr)
        return;
    barreFavoris->MetsZoneCorrection(zone);
    Filtre const *courant = ctrl->prismeCourant;
    Filtre const *reformulation = Prisme::FiltreReformulation();
    bool const modeReformulation = PrismeEstOuDescendDe(courant, reformulation);
    barreFavoris->MetsModeReformulation(modeReformulation);
    // On the rephrasing prism itself the bar keeps the buttons it shows.
    if (modeReformulation && courant == reformulation)
        return;

    // Must be read before Vide() empties the bar, because the checked button is the only source of
    // note.
    Filtre const *note = nullptr;
    if (DBoutonFavorisChevronnable *coche = barreFavoris->DonneBoutonCoche())
        note = zone->TrouvePrisme(coche->DonneIdentifiant());

    // The two vectors run in parallel: index i is the same favourite in both. ajoute fills them
    // together, and only when the bar gave a button, so a skipped favourite leaves no gap.
    std::vector<Filtre const *> prismesBoutons;
    std::vector<DBoutonFavorisChevronnable *> boutons;
    barreFavoris->DebuteMiseAJour();
    barreFavoris->Vide();
    auto ajoute = [&](Filtre const *prisme) {
        EntreePrisme *noeud = zone->TrouveEntreePrisme(EntreePrisme::IdentifiantDe(prisme));
        if (noeud == nullptr)
            return;
        if (DBoutonFavorisChevronnable *bouton = barreFavoris->AjouteFavori(noeud)) {
            boutons.push_back(bouton);
            prismesBoutons.push_back(prisme);
        }
    };
    if (modeReformulation) {
        // The Epiceniser prism gets a button only while French is active; without a contexte it is
        // left out.
        bool const francais = contexte != nullptr && contexte->DonnePrefs().LangueEstActive(eLangue::Francais);
        // A copy: adding a button may read the lists again.
        std::vector<Filtre const *> const favoris = ctrl->DonnePrismesFavorisReformulation(rechargerFavoris);
        for (Filtre const *prisme : favoris) {
            if (prisme == nullptr || (prisme == Prisme::FiltreReformulationEpiceniser() && !francais))
                continue;
            ajoute(prisme);
        }
        // Here only the exact prism checks its button; parents do not count, unlike in the
        // correction mode below.
        for (std::size_t i = 0; i < boutons.size(); ++i)
            boutons[i]->MetsEtat(prismesBoutons[i] == courant, false);
    } else {
        VoletsPrismes const *volets = zone->DonneVolets();
        std::vector<Filtre const *> const favoris = ctrl->DonnePrismesFavoris(rechargerFavoris);
        // A favourite also has to be proposed by the zone's panes, so a zone without panes leaves
        // the bar empty.
        for (Filtre const *prisme : favoris)
            if (prisme != nullptr && volets != nullptr && volets->PrismeEstPropose(prisme))
                ajoute(prisme);
        Filtre const *actif = FiltreActifBarre(courant, note);
        bool const rechercheLing = boutonRechercheLing != nullptr && boutonRechercheLing->isChecked();
        int const coche = BoutonACocher(prismesBoutons, note, actif, rechercheLing);
        for (std::size_t i = 0; i < boutons.size(); ++i)
            boutons[i]->MetsEtat(static_cast<int>(i) == coche, false);
    }
    // Closes DebuteMiseAJour. Nothing returns between the two calls, and an early return added
    // there would leave the update open.
    barreFavoris->TermineMiseAJour();
    barreFavoris->updateGeometry();
    if (barreFavoris->layout() != nullptr)
        barreFavoris->layout()->invalidate();
    zone->ActualiseFavorisCourant(modeReformulation);
}

void FenCorrecteur::PriseActualiseActionFavoris(ZoneCorrection *zone)
{
    if (EstZoneCourante(zone))
        ActualiseActionsBarreNavigation();
}

void FenCorrecteur::ActualiseActionsBarreNavigation()
{
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return;
    if (QAction *action = DonneActionCommande(465))
        action->setVisible(zone->PeutAjouterFavori());
    if (QAction *action = DonneActionCommande(467))
        action->setVisible(zone->PeutRetirerFavori());
    if (QAction *action = DonneActionCommande(466))
        action->setVisible(false);
    // This action is greyed rather than hidden: it stays visible but works only while the
    // favourites differ from the standard ones.
    if (QAction *action = DonneActionCommande(468))
        action->setEnabled(zone->DonneVolets() != nullptr && zone->DonneVolets()->FavorisDifferentsDesStandards());
    if (QAction *action = DonneActionCommande(469))
        action->setVisible(!EstModeReformulation());
}

void FenCorrecteur::RetireFavoriBarre()
{
    if (barreFavoris != nullptr && DonneZoneCourante() != nullptr)
        barreFavoris->RetireFavoriCourant();
}

void FenCorrecteur::ConfigureBarreNavigation()
{
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return;
    // The dialog is made on the first request and shown again afterwards; a new one is made only
    // when the pointer is null.
    if (fenConfigurationPrismes.isNull())
        fenConfigurationPrismes = new FenConfigurationPrismes(contexte, this, zone->DonneListePanneaux());
    fenConfigurationPrismes->Affiche();
}

// May be null, since the dialog is only made on demand by ConfigureBarreNavigation.
FenConfigurationPrismes *FenCorrecteur::DonneFenConfigurationPrismes() const { return fenConfigurationPrismes.data(); }
