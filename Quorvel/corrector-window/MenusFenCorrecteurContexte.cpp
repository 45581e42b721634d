// The context menus the correction zone asks its window for: the text and
// bubble menu, the lists' menus, the margin, the detail pane and the prisms.

#include <QAction>
#include <QMenu>

#include "Quorvel/corrector-window/CatalogueActionsCorrecteur.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"

using namespace catalogue_correcteur;

namespace {

// Fills the corrector's context menus from actions the menu bar already holds, then pops them up.
// Each display method takes the one reusable menu, has the matching fill method clear and rebuild
// it, and shows it only when the returned count is above zero. Bit masks choose the entries of the
// main menu, where B(n) stands for bit n. The actions are shared with the bar, so a text, state or
// visibility set here shows in the bar's menus too. A fill method returns 0 when the menu, the bar
// or the current zone is missing.
constexpr uint64_t B(int bit) { return uint64_t(1) << bit; }

// Appends the bar's actions to a menu; a separator only follows something
// added since the last one. An action added again moves to its last place.
class Remplisseur {
public:
    Remplisseur(QMenu &menu, DMenuBar &barre) : menu(menu), barre(barre) {}

    QAction *Ajoute(int identifiant)
    {
        QAction *action = barre.DonneAction(identifiant);
        if (action == nullptr)
            return nullptr;
        // Removing only detaches the action from this menu and does not delete it, so it can be
        // put back at the end.
        menu.removeAction(action);
        menu.addAction(action);
        depuisSeparateur = true;
        return action;
    }
    void AjouteMenu(QMenu *sousMenu)
    {
        if (sousMenu == nullptr)
            return;
        menu.addMenu(sousMenu);
        depuisSeparateur = true;
    }
    void Separateur()
    {
        // The flag starts false, so a call before the first addition adds nothing, and two calls
        // in a row add one separator.
        if (!depuisSeparateur)
            return;
        menu.addSeparator();
        depuisSeparateur = false;
    }
    // For entries that reach the menu without passing through Ajoute or AjouteMenu.
    void NoteAjout() { depuisSeparateur = true; }
    // Looks at the whole menu, not at the current group: anything added earlier makes it false.
    bool Vide() const { return menu.actions().isEmpty(); }
    int Compte() const { return static_cast<int>(menu.actions().size()); }

private:
    QMenu &menu;
    DMenuBar &barre;
    bool depuisSeparateur = false;
};

// The correct, restore and reactivate entries share one scheme: the
// several-cases entry, else the identical-cases entry of a list, else this
// case and the identical cases in the order the settings give.
struct Famille {
    int cesCas;
    int casIdentiquesListe;
    int casIdentiques;
    int ceCas;
};

// Bit 1 wins over the rest, then bit 2 in menus of type 1 or 2; otherwise up to two entries are
// added. With bits 0 and 2 set and type 0, the order is ceCas then casIdentiques, or the reverse
// when multiples is true. With the same bits and type 1, casIdentiquesListe stands alone.
void AjouteFamille(Remplisseur &r, Famille const &f, uint64_t a, int type, bool multiples)
{
    if (a & B(1)) {
        r.Ajoute(f.cesCas);
    } else if ((a & B(2)) && (type == 1 || type == 2)) {
        r.Ajoute(f.casIdentiquesListe);
    } else if (multiples) {
        if (a & B(2))
            r.Ajoute(f.casIdentiques);
        if (a & B(0))
            r.Ajoute(f.ceCas);
    } else {
        if (a & B(0))
            r.Ajoute(f.ceCas);
        if (a & B(2))
            r.Ajoute(f.casIdentiques);
    }
}

} // namespace

int MenusFenCorrecteur::RemplisMenuContextuel(QMenu *menu, int type, eCommandesCorrecteur montrees,
                                              eCommandesCorrecteur actives, bool depuisInfobulle)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (menu == nullptr || barre == nullptr || cible == nullptr)
        return 0;
    menu->clear();
    auto *ouvrages = qobject_cast<DMenuAvecOuvrages *>(barre);
    // The menu is reused: a connection left by an earlier filling would run this slot on the new
    // content as it opens.
    if (ouvrages != nullptr)
        disconnect(menu, &QMenu::aboutToShow, ouvrages, &DMenuAvecOuvrages::PriseAjusteMenuContextuelDesOuvrages);

    uint64_t const d = montrees;
    uint64_t const a = actives;
    bool const multiples = cible->TraiteDetectionsMultiples();
    Remplisseur r(*menu, *barre);

    // An empty text leaves the entry out. Otherwise the text is written on the shared action and
    // stays there until someone sets another.
    auto const ajouteTexte = [&](int identifiant, QString const &texte) {
        if (texte.isEmpty())
            return;
        if (QAction *action = r.Ajoute(identifiant))
            action->setText(texte);
    };
    if (a & B(29))
        ajouteTexte(999, cible->DonneTexteUniformiser(actives, type));
    if (a & B(26))
        ajouteTexte(1023, cible->DonneTexteUniformiserAutres());
    if (a & B(45))
        ajouteTexte(985, cible->DonneTexteRemplacer());
    if (a & B(46))
        ajouteTexte(1020, cible->DonneTexteRemplacer());
    // The braces follow the field order of Famille: bits 3 and 0 alone add 980, bits 3 and 1 add
    // 978.
    if (a & B(3))
        AjouteFamille(r, Famille{978, 982, 983, 980}, a, type, multiples);
    if (a & B(5))
        AjouteFamille(r, Famille{989, 993, 994, 991}, a, type, multiples);

    // Read from the shown set, not the active one: when none of the three scopes is shown, a
    // single entry without scope replaces the family.
    bool const sansPortee = (d & (B(0) | B(1) | B(2))) == 0;
    if (a & B(6)) {
        if (sansPortee) {
            r.Ajoute(1001);
        } else if (a & B(1)) {
            r.Ajoute(1003);
        } else if ((a & B(2)) && (type == 1 || type == 2)) {
            r.Ajoute(1007);
        } else {
            // Same order as in AjouteFamille, written out because of the fallback that follows:
            // 1001 is added only if the whole menu is still empty.
            if ((a & B(2)) && multiples)
                r.Ajoute(1008);
            if (a & B(0))
                r.Ajoute(1005);
            if ((a & B(2)) && !multiples)
                r.Ajoute(1008);
            if (r.Vide())
                r.Ajoute(1001);
        }
    }
    if (a & B(8)) {
        if (sansPortee)
            r.Ajoute(1012);
        else
            AjouteFamille(r, Famille{1013, 1018, 1019, 1016}, a, type, multiples);
    }
    if (a & B(7))
        r.Ajoute(1010);
    if (a & B(31))
        r.Ajoute(1026);
    if (a & B(12))
        r.Ajoute(1025);
    if (type == 1 && !cible->FiltreCourantEstReformulation()) {
        // A negative state means there is nothing to expand or collapse, so neither entry is
        // added; 0 gives 1030 and 1 gives 1031.
        int const etat = cible->EtatCommandeDeploiement();
        if (etat >= 0)
            r.Ajoute(etat == 0 ? 1030 : 1031);
    }
    if (a & B(23))
        r.Ajoute(1033);
    if (type == 0 && (a & B(49)))
        r.Ajoute(kActionReformuler);
    if (type == 0 && !cible->DonneTexteSelectionne().isEmpty()) {
        r.Separateur();
        r.Ajoute(419);
        if (a & B(43))
            r.Ajoute(1066);
        if (a & B(44))
            r.Ajoute(1067);
        r.Separateur();
    } else {
        if (a & B(43))
            r.Ajoute(1066);
        r.Separateur();
    }
    if (d & B(33)) {
        bool const masquees = cible->DetectionsIgnoreesMasquees();
        // Both visibilities are set before one entry is added, since AjusteDetections may have
        // hidden either on the shared actions and a hidden action does not show in a menu.
        if (QAction *afficher = barre->DonneAction(1027))
            afficher->setVisible(masquees);
        if (QAction *masquer = barre->DonneAction(1029))
            masquer->setVisible(!masquees);
        r.Ajoute(masquees ? 1027 : 1029);
    }
    if (a & B(25)) {
        if (AjouteActionsFiltres(menu) > 0)
            r.NoteAjout();
    }
    // The shown set decides the presence and the active set the enabled state, so this entry can
    // appear greyed.
    if (d & B(24)) {
        if (QAction *toutes = r.Ajoute(1034))
            toutes->setEnabled((a & B(24)) != 0);
    }
    r.Separateur();
    if (a & B(14))
        r.Ajoute(1047);
    else if (a & B(13))
        r.Ajoute(1048);
    if (a & B(48))
        r.Ajoute(1068);
    if (a & B(47))
        r.Ajoute(1070);
    if (a & B(15)) {
        if (QAction *explication = r.Ajoute(1035))
            explication->setEnabled(true);
    }
    if (a & B(19)) {
        ActualiseMenuDetections();
        // ActualiseMenuDetections has just numbered the articles without gaps from the first
        // identifier, so the first missing action marks the end of the list.
        for (int id = kPremierArticleGuides; id <= kDernierArticleGuides; ++id) {
            QAction *article = barre->DonneAction(id);
            if (article == nullptr)
                break;
            article->setEnabled(true);
            r.Ajoute(id);
        }
    }
    if (a & B(17))
        r.Ajoute(1036);
    else if (a & B(18))
        r.Ajoute(1037);
    r.Separateur();
    // The sub-menu appears as soon as it is in the shown set; its refresh disables the entries
    // when the command is not active.
    if (d & B(36)) {
        ActualiseMenuLangueSelection();
        r.AjouteMenu(barre->DonneMenu(kMenuLangueSelection));
    }
    if (d & B(35)) {
        ActualiseMenuLangueDocument();
        r.AjouteMenu(barre->DonneMenu(kMenuLangueDocument));
    }
    r.Separateur();
    if (a & B(9))
        r.Ajoute(1043);
    if (a & B(10))
        r.Ajoute(1045);
    r.Separateur();
    if (a & B(41))
        r.Ajoute(1090);
    r.Separateur();
    if ((a & B(20)) && ouvrages != nullptr) {
        r.Separateur();
        ouvrages->MetsMenuContextuelOuvrages(menu);
    }
    // Types 2 to 5 and a rephrasing filter get no editing entries; type 1 gets only 419 and the
    // copy entry.
    if (type != 2 && type != 3 && type != 4 && type != 5 && !cible->FiltreCourantEstReformulation()) {
        r.Separateur();
        // For type 0 with a selection, 419 was already added higher up; adding it again moves it
        // down here.
        r.Ajoute(419);
        if (type != 1) {
            r.Ajoute(420);
            r.Ajoute(421);
        }
        r.Separateur();
        if (type != 1)
            r.Ajoute(416);
        r.Ajoute(depuisInfobulle ? kActionCopierCatalogue : 417);
        if (type != 1)
            r.Ajoute(418);
        r.Separateur();
    }
    return r.Compte();
}

int MenusFenCorrecteur::RemplisMenuMarge(QMenu *menu)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (menu == nullptr || barre == nullptr || cible == nullptr)
        return 0;
    menu->clear();
    eCommandesCorrecteur actives = cmdAucune;
    eCommandesCorrecteur const montrees = cible->DonneCommandesPermisesPourMenu(kMenuCMarge, actives);
    if ((montrees & cmdInhiberDansDialogues) != 0) {
        if (QAction *inhiber = barre->DonneAction(kActionInhiberDialogues)) {
            // The setting read depends on whether the current filter is a style one. setChecked
            // does not emit triggered, so ticking the entry does not run its command.
            inhiber->setChecked(cible->ReglageDialogues(cible->FiltreCourantEstStyle()));
            inhiber->setEnabled((actives & cmdInhiberDansDialogues) != 0);
            menu->addAction(inhiber);
        }
    }
    return static_cast<int>(menu->actions().size());
}

int MenusFenCorrecteur::RemplisMenuPanneauDetail(QMenu *menu, bool panneauOffreCommande)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (menu == nullptr || barre == nullptr || cible == nullptr)
        return 0;
    menu->clear();
    cible->ActualiseFavorisCourant(false);
    hote.ActualiseActionsBarreNavigation();
    if (QAction *suivant = barre->DonneAction(1073))
        suivant->setEnabled(cible->AVoletVoisin(true));
    if (QAction *precedent = barre->DonneAction(1074))
        precedent->setEnabled(cible->AVoletVoisin(false));
    Remplisseur r(*menu, *barre);
    // Unlike the prisms menu, entries are added whatever their state, so a missing neighbour pane
    // shows as a greyed entry.
    for (int id : {1074, 1073, 465, 466, 468})
        r.Ajoute(id);
    if (panneauOffreCommande) {
        r.Separateur();
        r.Ajoute(417);
    }
    return r.Compte();
}

int MenusFenCorrecteur::RemplisMenuPrismes(QMenu *menu, bool prismeCorrTypo)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (menu == nullptr || barre == nullptr || cible == nullptr)
        return 0;
    menu->clear();
    Remplisseur r(*menu, *barre);
    // An identifier without an action counts as neither enabled nor visible, so its entry is left
    // out or its alternative is taken.
    auto const actif = [this](int id) {
        QAction *a = barre->DonneAction(id);
        return a != nullptr && a->isEnabled();
    };
    auto const visible = [this](int id) {
        QAction *a = barre->DonneAction(id);
        return a != nullptr && a->isVisible();
    };
    // 1065 is taken only when 1064 is disabled and 1065 enabled; with both disabled, 1064 is added
    // greyed.
    if (prismeCorrTypo)
        r.Ajoute(!actif(1064) && actif(1065) ? 1065 : 1064);
    if (actif(465))
        r.Ajoute(465);
    else if (actif(467))
        r.Ajoute(467);
    if (visible(468) && actif(468))
        r.Ajoute(468);
    // Visibility is enough here, so this entry may appear disabled, while 468 just above must also
    // be enabled.
    if (visible(469))
        r.Ajoute(469);
    return r.Compte();
}

QMenu *MenusFenCorrecteur::MenuAAfficher()
{
    // The window's widget owns the menu. If it is destroyed with that widget, the QPointer becomes
    // null and the next call makes a new one.
    if (menuContextuel == nullptr) {
        menuContextuel = new QMenu(hote.DonneWidgetFenetre());
        // The favourites bar forgets its button once the event that closed
        // the menu is over.
        connect(menuContextuel, &QMenu::aboutToHide, this, [this] { hote.OublieBoutonMenuFavoris(); },
                Qt::QueuedConnection);
    }
    return menuContextuel;
}

void MenusFenCorrecteur::AfficheMenuContextuel(int genre, eCommandesCorrecteur montrees,
                                               eCommandesCorrecteur actives, QPoint const &position,
                                               bool depuisInfobulle)
{
    QMenu *menu = MenuAAfficher();
    // popup returns at once, unlike exec, so the menu has to outlive this call; it is therefore
    // kept as a member and not made on the stack.
    if (RemplisMenuContextuel(menu, genre, montrees, actives, depuisInfobulle) > 0)
        menu->popup(position);
}

void MenusFenCorrecteur::AfficheMenuMarge(QPoint const &position)
{
    QMenu *menu = MenuAAfficher();
    if (RemplisMenuMarge(menu) > 0)
        menu->popup(position);
}

void MenusFenCorrecteur::AfficheMenuPanneauDetail(QPoint const &position, bool panneauOffreCommande)
{
    QMenu *menu = MenuAAfficher();
    if (RemplisMenuPanneauDetail(menu, panneauOffreCommande) > 0)
        menu->popup(position);
}

void MenusFenCorrecteur::AfficheMenuPrismes(QPoint const &position, bool prismeCorrTypo)
{
    QMenu *menu = MenuAAfficher();
    if (RemplisMenuPrismes(menu, prismeCorrTypo) > 0)
        menu->popup(position);
}
