/*
 * Fills the corrector window's menus from the catalogue table and runs the operation behind each
 * action number. CreeMenus must come first: it keeps the bar that the later lookups by number
 * read, and completes it menu by menu. When an action is chosen, PriseActionMenu looks its number
 * up in the dispatch table, then offers it to the host, and last reads the data stored on the
 * action itself. Operations go either to the host, which speaks for the window, or to the target
 * returned by DonneCible, which speaks for the current text zone.
 */
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector-window/CatalogueActionsCorrecteur.h"
#include "Quorvel/corrector-window/CibleMenusZone.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

Q_LOGGING_CATEGORY(lcMenusCorrecteur, "quorvel.correcteur.menus")

using namespace catalogue_correcteur;

namespace {

// The locale is read at the time of the call, so a menu already built keeps its wording until its
// texts are set again.
QString Localise(char const *texte, char const *contexte)
{
    return LocalisateurContextuel(ChaineLocalisable(texte, contexte, "Quorvel"),
                                  DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

// The sources are tried in a fixed order: a non-zero table number wins over the entry's own text,
// and an entry with neither gives an empty string. A text flagged kNonLocalise is taken as UTF-8
// and shown as it is.
QString TexteEntree(EntreeCatalogue const &e)
{
    if (e.texteTableau != 0)
        return QString(DonneTexteInfobulle(e.texteTableau));
    if (e.texte == nullptr)
        return {};
    if (e.drapeaux & kNonLocalise)
        return QString::fromUtf8(e.texte);
    return Localise(e.texte, e.contexte);
}

// Same precedence as TexteEntree, the table number first. The literal tooltip is localised under
// the same context as the entry's text.
QString InfobulleEntree(EntreeCatalogue const &e)
{
    if (e.infobulle != 0)
        return QString(DonneTexteInfobulle(e.infobulle));
    if (e.texteInfobulle != nullptr)
        return Localise(e.texteInfobulle, e.contexte);
    return {};
}

// A first key of 0 means no shortcut, whatever the second holds. With both keys set, the result is
// one sequence pressed in succession, not two alternative shortcuts.
QKeySequence SequenceEntree(Raccourci const &r)
{
    if (r.premier == 0)
        return {};
    return r.second != 0 ? QKeySequence(r.premier, r.second) : QKeySequence(r.premier);
}

ElementDeMenu ElementPour(EntreeCatalogue const &e)
{
    QIcon const icone = e.icone != nullptr ? QIcon(QString::fromLatin1(e.icone)) : QIcon();
    ElementDeMenu element(e.identifiant, TexteEntree(e), InfobulleEntree(e), SequenceEntree(e.raccourci), icone,
                          e.contexteRaccourci, (e.drapeaux & kAffichageSeul) != 0);
    // The value is stored as exactly qulonglong because ExecuteDynamique compares the meta type
    // before reading it. A zero leaves the action without data, and a language entry without data
    // is then refused there.
    if (e.donnees != 0)
        element.donnees = QVariant::fromValue<qulonglong>(e.donnees);
    return element;
}

// The menus whose entries go through the bar by key; the others are filled
// on the menu itself and associated with the bar afterwards.
bool ParLaBarre(int menu)
{
    return menu == kMenuCorrecteur || menu == kMenuBalisage || menu == kMenuLangueDocument ||
           menu == kMenuLangueSelection;
}

} // namespace

MenusFenCorrecteur::MenusFenCorrecteur(IHoteMenusCorrecteur &hote, QObject *parent) : QObject(parent), hote(hote) {}

MenusFenCorrecteur::~MenusFenCorrecteur() = default;

// Once a supplier is set, DonneCible returns what it gives, null included, and no longer asks the
// host for its current zone. Setting an empty function goes back to the host's zone.
void MenusFenCorrecteur::MetsFournisseurCible(std::function<ICibleMenusCorrecteur *()> f)
{
    fournisseur = std::move(f);
}

// Without a supplier, the result is one adapter shared by all calls and pointed at the current
// zone each time. A pointer kept from an earlier call therefore follows the newer zone, so ask
// again rather than keep it.
ICibleMenusCorrecteur *MenusFenCorrecteur::DonneCible() const
{
    if (fournisseur)
        return fournisseur();
    ZoneCorrection *zone = hote.DonneZoneCourante();
    if (zone == nullptr)
        return nullptr;
    auto *self = const_cast<MenusFenCorrecteur *>(this);
    // The cast gives null both when no adapter exists yet and when it is of another type; either
    // way a new one replaces it.
    auto *adapte = dynamic_cast<CibleMenusZone *>(self->adaptateur.get());
    if (adapte == nullptr) {
        self->adaptateur = std::make_unique<CibleMenusZone>();
        adapte = static_cast<CibleMenusZone *>(self->adaptateur.get());
    }
    adapte->MetsZone(zone);
    return adapte;
}

namespace {

// Two actions of one shortcut that do the same thing here: an ambiguous press
// runs the first one that is enabled. Owned by the first action.
class RaccourciPartage : public QObject {
public:
    // CreeMenus looks for this name among the first action's direct children, so building the
    // menus again on the same actions does not install a second filter.
    static constexpr char kNom[] = "raccourciPartage";

    RaccourciPartage(QAction *premiere, QAction *seconde) : QObject(premiere), premiere(premiere), seconde(seconde)
    {
        setObjectName(QLatin1String(kNom));
        premiere->installEventFilter(this);
        seconde->installEventFilter(this);
    }

    // Both actions are watched because Qt may deliver the ambiguous event to either one. Returning
    // true consumes the event; an unambiguous press returns false and follows the action's normal
    // path.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        auto const *raccourci = static_cast<QShortcutEvent *>(e);
        if (!raccourci->isAmbiguous())
            return false;
        // The key is checked again against each action's present shortcuts, since they may have
        // changed after the pairing. If the first action is disabled, the second gets its chance;
        // if neither fits, the event passes on.
        for (QAction *a : {premiere.data(), seconde.data()})
            if (a != nullptr && a->isEnabled() && a->shortcuts().contains(raccourci->key())) {
                a->trigger();
                return true;
            }
        return false;
    }

private:
    // Guarded pointers: the second action does not own this object and may be destroyed before it,
    // in which case the loop skips it.
    QPointer<QAction> premiere;
    QPointer<QAction> seconde;
};

} // namespace

QAction *MenusFenCorrecteur::DonneAction(int identifiant) const
{
    return barre != nullptr ? barre->DonneAction(identifiant) : nullptr;
}

// ---- Building ----

void MenusFenCorrecteur::CreeMenus(DMenuBar *barreMenus)
{
    barre = barreMenus;
    if (barre == nullptr)
        return;
    // The host's standard menus come first, so that the loop below adds just the keys still
    // missing and the lookups by number find the standard actions.
    hote.CreeMenusStandards(barre);
    // The corrector's menus exist even when the window made no standard ones:
    // the catalogue menu has no title, so the bar never shows it.
    for (int cle : {kMenuCorrecteur, kMenuDetections, kMenuCatalogue})
        if (!barre->PossedeMenu(cle))
            barre->AjouteMenu(cle, QString());
    // A new favourites list needs the favourites to hold it.
    if (QAction *ajouterListe = barre->DonneAction(443))
        ajouterListe->setEnabled(DonneCtrlFavoris() != nullptr);
    CreeMenuCorrecteur(barre);
    CreeMenuDetections(barre);
    CreeActionsCorrection(barre);
    // Emptied first, so that building again on another bar leaves no action of the previous one
    // behind. It is refilled after the three menus above, whose actions must already be known to
    // the bar.
    actionsFixes.clear();
    for (EntreeCatalogue const &e : DonneCatalogue())
        if (e.genre == eGenreEntree::kAction)
            if (QAction *action = barre->DonneAction(e.identifiant))
                actionsFixes.insert(e.identifiant, action);
    // "Afficher dans mes dictionnaires" and the works menu's "Données
    // personnalisées" both answer Ctrl+U and, in this window, run the same
    // command (the word under the selection in the user's dictionaries, else
    // his data). While both are enabled Qt finds the key ambiguous and runs
    // neither: the key then goes to the first.
    if (QAction *afficher = barre->DonneAction(1026))
        if (QAction *donnees = barre->DonneAction(425); donnees != nullptr &&
            afficher->findChild<QObject *>(QLatin1String(RaccourciPartage::kNom), Qt::FindDirectChildrenOnly) == nullptr)
            new RaccourciPartage(afficher, donnees);
    PrepareRegles();
}

// Prefers the action recorded when the menus were built, even if the bar now answers this number
// with another one. Numbers that were not recorded fall back to the bar.
QAction *MenusFenCorrecteur::ActionFixe(int identifiant) const
{
    if (QAction *action = actionsFixes.value(identifiant, nullptr))
        return action;
    return DonneAction(identifiant);
}

namespace {

// Walks the whole catalogue and keeps the rows of one menu, so the table's order is the order on
// screen. Tooltips of rows flagged kSauvegarde are stored by action number in the map given by the
// caller.
void AjouteEntrees(DMenuBar *barre, int cleMenu, QHash<int, QString> &sauvegardees,
                   std::function<void(DMenu *)> const &prismes)
{
    for (EntreeCatalogue const &e : DonneCatalogue()) {
        // Building the corrector menu also takes in the rows of its three sub-menus. A
        // kMenuBalisage row is thus kept when cleMenu is kMenuCorrecteur, and skipped when it is
        // kMenuDetections.
        bool const sousMenuDuMenu = e.menu != cleMenu &&
                                    (e.menu == kMenuBalisage || e.menu == kMenuLangueDocument ||
                                     e.menu == kMenuLangueSelection) &&
                                    cleMenu == kMenuCorrecteur;
        if (e.menu != cleMenu && !sousMenuDuMenu)
            continue;
        // Looked up again for each row, because a sub-menu row earlier in this same pass may just
        // have created the menu that this row fills.
        DMenu *menu = barre->DonneMenu(e.menu);
        switch (e.genre) {
        case eGenreEntree::kSeparateur:
            if (menu)
                menu->addSeparator();
            break;
        case eGenreEntree::kSousMenu:
            barre->AjouteSousMenu(e.menu, e.sousMenu,
                                  e.texte ? Localise(e.texte, e.contexte) : QString(),
                                  QIcon());
            break;
        case eGenreEntree::kPrismes:
            // The detections and catalogue menus pass an empty function, so a prism row adds
            // nothing there.
            if (menu && prismes)
                prismes(menu);
            break;
        case eGenreEntree::kAction: {
            ElementDeMenu const element = ElementPour(e);
            QAction *action = nullptr;
            if (ParLaBarre(e.menu))
                action = barre->AjouteActionAuMenu(e.menu, element);
            else if (menu)
                action = menu->AjouteAction(element);
            if (action == nullptr)
                break;
            // Must be set during this pass: GroupeExclusif runs afterwards and gathers only
            // checkable actions.
            if (e.drapeaux & kCochable)
                action->setCheckable(true);
            if (e.drapeaux & kSauvegarde)
                sauvegardees.insert(e.identifiant, action->toolTip());
            break;
        }
        }
    }
}

// Makes the checkable entries of a menu exclude one another. Separators and plain commands stay
// out of the group, and so does anything added to the menu after this call. The owner decides how
// long the group lives.
void GroupeExclusif(DMenuBar *barre, int cleMenu, QObject *proprietaire)
{
    DMenu *menu = barre->DonneMenu(cleMenu);
    if (menu == nullptr)
        return;
    auto *groupe = new QActionGroup(proprietaire);
    groupe->setExclusive(true);
    for (QAction *action : menu->actions())
        if (action->isCheckable())
            groupe->addAction(action);
}

} // namespace

void MenusFenCorrecteur::CreeMenuCorrecteur(DMenuBar *barreMenus)
{
    DMenu *menu = barreMenus ? barreMenus->DonneMenu(kMenuCorrecteur) : nullptr;
    if (menu == nullptr)
        return;
    // Titled here because CreeMenus may have added this menu with an empty title, and shown
    // explicitly for the same reason.
    menu->setTitle(QString(DMenu::DonneChaine(DMenu::kCorrecteur)));
    menu->menuAction()->setVisible(true);
    AjouteEntrees(barreMenus, kMenuCorrecteur, infobullesSauvegardees, [this](DMenu *m) { AjouteMenuPrismes(m); });
    GroupeExclusif(barreMenus, kMenuLangueSelection, barreMenus);
    GroupeExclusif(barreMenus, kMenuLangueDocument, barreMenus);
    // If the markup menu does not exist, the owner passed is null, but GroupeExclusif then returns
    // before creating a group, so none is left without a parent.
    GroupeExclusif(barreMenus, kMenuBalisage, barreMenus->DonneMenu(kMenuBalisage));
}

void MenusFenCorrecteur::CreeMenuDetections(DMenuBar *barreMenus)
{
    DMenu *menu = barreMenus ? barreMenus->DonneMenu(kMenuDetections) : nullptr;
    if (menu == nullptr)
        return;
    menu->setTitle(QString(DMenu::DonneChaine(DMenu::kDetections)));
    menu->menuAction()->setVisible(true);
    AjouteEntrees(barreMenus, kMenuDetections, infobullesSauvegardees, {});
    // These entries were put on the menu itself, so they are associated only once the menu is
    // filled; an entry added later would need associating again.
    barreMenus->AssocierActionsDuMenu(menu);
}

void MenusFenCorrecteur::CreeActionsCorrection(DMenuBar *barreMenus)
{
    DMenu *menu = barreMenus ? barreMenus->DonneMenu(kMenuCatalogue) : nullptr;
    if (menu == nullptr)
        return;
    AjouteEntrees(barreMenus, kMenuCatalogue, infobullesSauvegardees, {});
    // Has to precede the lookups below, which ask the bar by number for entries placed directly on
    // the menu.
    barreMenus->AssocierActionsDuMenu(menu);
    if (QAction *inhiber = barreMenus->DonneAction(kActionInhiberDialogues))
        inhiber->setCheckable(true);
    if (QAction *copier = barreMenus->DonneAction(kActionCopierCatalogue)) {
        copier->setShortcut(QKeySequence(QKeySequence::Copy));
        // Limited to the widget that has the focus, so that this copy does not compete for the key
        // with a window-wide copy command.
        copier->setShortcutContext(Qt::WidgetShortcut);
    }
    QAction *taire = barreMenus->DonneAction(kActionTaire);
    // Both actions answer the same key, the second only while its widget has the focus. The key is
    // read from the first action, so changing it in the catalogue changes both.
    if (QAction *taireWidget = barreMenus->DonneAction(kActionTaireWidget); taire && taireWidget) {
        taireWidget->setShortcut(taire->shortcut());
        taireWidget->setShortcutContext(Qt::WidgetShortcut);
    }
}

// ---- Prism sub-menus ----

namespace {

QString NomFiltre(Filtre const *filtre)
{
    return LocaliserPourApplication(filtre->DonneChaine());
}

} // namespace

// Adds one sub-menu holding the correction prisms and the other prism families, then, outside
// folder windows, the rephrasing prisms directly on the given menu. Entry numbers come from one
// counter shared by all levels, so no two entries added by a run of the recursion get the same
// one.
void MenusFenCorrecteur::AjouteMenuPrismes(DMenu *menu)
{
    Filtre const *correction = Prisme::FiltreCorrection();
    Filtre const *racine = Prisme::DonneRacinePrismes();
    if (barre == nullptr || correction == nullptr || racine == nullptr)
        return;
    ICibleMenusCorrecteur *cible = DonneCible();
    int cle = barre->DonneNouvelleClePourAction(kPremierePrisme);

    // The depth counts the sub-menu levels still allowed. At depth 1 a filter with children opens
    // a sub-menu and its children are added at depth 0, where each becomes a plain entry even if
    // it has children of its own. The function is named as a std::function so that it can call
    // itself.
    std::function<void(DMenu *, Filtre const *, int)> ajoute = [&](DMenu *dans, Filtre const *filtre,
                                                                   int profondeur) {
        if (filtre == nullptr)
            return;
        if (filtre == Prisme::FiltreReformulationEpiceniser() && !hote.FrancaisActif())
            return;
        if (filtre->NbEnfants() > 0 && profondeur > 0) {
            auto *sous = new DMenu(NomFiltre(filtre), dans);
            sous->MetsBarre(dans);
            for (unsigned int i = 0; i < filtre->NbEnfants(); ++i)
                ajoute(sous, filtre->EnfantALIndex(i), profondeur - 1);
            dans->AjouteMenu(sous);
            barre->AssocierActionsDuMenu(sous);
            return;
        }
        // Only plain entries are put to the target; a sub-menu is added without asking, even if
        // all its children are refused. With no target, nothing is filtered out.
        if (cible != nullptr && !cible->EstPrismeDeMenu(filtre))
            return;
        QString nom = NomFiltre(filtre);
        // Qt takes a single ampersand in an action's text as a mnemonic mark. "A & B" becomes "A
        // && B", which is displayed as "A & B".
        nom.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ElementDeMenu element(cle++, nom, LocaliserPourApplication(filtre->DonneExplication()), QKeySequence());
        // ExecuteDynamique recognises a prism by this pointer type, not by its number; storing
        // another type would make the entry do nothing.
        element.donnees = QVariant::fromValue<Filtre const *>(filtre);
        dans->AjouteAction(element);
    };

    auto *prismes = new DMenu(NomFiltre(correction), menu);
    prismes->MetsBarre(menu);
    for (unsigned int i = 0; i < racine->NbEnfants(); ++i) {
        Filtre const *enfant = racine->EnfantALIndex(i);
        // Left out here because it is added below, on the parent menu.
        if (enfant == Prisme::FiltreReformulation())
            continue;
        if (enfant == correction) {
            for (unsigned int j = 0; j < correction->NbEnfants(); ++j) {
                Filtre const *sous = correction->EnfantALIndex(j);
                // The correction filter's children go straight into the sub-menu, which already
                // bears its name. Only the style filter keeps a level of its own.
                ajoute(prismes, sous, sous == Prisme::FiltreStyle() ? 1 : 0);
            }
        } else {
            ajoute(prismes, enfant, 1);
        }
    }
    menu->AjouteMenu(prismes);
    barre->AssocierActionsDuMenu(prismes);

    // A folder window offers no rephrasing.
    if (!hote.EstMultiDocument()) {
        // The bar is asked for a fresh number now that the prisms above are associated with it,
        // starting from where the counter stopped and never below the first prism number. The
        // recursive function shares this counter by reference and goes on from it.
        cle = barre->DonneNouvelleClePourAction(std::max(cle, kPremierePrisme));
        ajoute(menu, Prisme::FiltreReformulation(), 1);
    }
}

// ---- Dispatch ----

void MenusFenCorrecteur::PriseActionMenu(int identifiant)
{
    // Numbers up to 30 are ignored; 31 is the first one handled. Without an open tab nothing runs.
    if (!hote.AUnOnglet() || identifiant <= 30)
        return;
    ICibleMenusCorrecteur *cible = DonneCible();
    if (cible == nullptr)
        return;
    bool redessine = true;
    if (EntreeDispatch const *e = TrouveDispatch(identifiant)) {
        redessine = e->redessine;
        Execute(*cible, identifiant);
    } else if (hote.TraiteActionApplication(identifiant)) {
        // Of the actions the host handles, only 403 and 408 skip the redraw of the corrected text.
        redessine = identifiant != 403 && identifiant != 408;
    } else {
        redessine = ExecuteDynamique(*cible, identifiant);
    }
    // The operation may have closed the tab or the window: ask again.
    if (!redessine || !hote.AUnOnglet())
        return;
    if (ICibleMenusCorrecteur *apres = DonneCible())
        apres->RedessineTexteCorrige();
}

// The number must be in the dispatch table, as PriseActionMenu has checked: the entry found is
// dereferenced without a test. The table's contexte has a different meaning for each operation: a
// language, a text format, an encoding or a direction.
void MenusFenCorrecteur::Execute(ICibleMenusCorrecteur &cible, int identifiant)
{
    EntreeDispatch const &e = *TrouveDispatch(identifiant);
    auto const commande = static_cast<eCommandesCorrecteur>(e.commande);
    // There is no default case, so an operation added to the enumeration does nothing until it has
    // a case here, while the redraw still follows the table's flag.
    switch (e.operation) {
    case eOperation::kCommande:
        cible.ExecuteCommande(commande, e.contexte);
        break;
    case eOperation::kMetsLangue:
        hote.MetsLangueFenetre(e.contexte);
        break;
    case eOperation::kChangeLangue:
        // Language 1 becomes 2, and any other value becomes 1.
        hote.MetsLangueFenetre(cible.DonneLangue() == 1 ? 2 : 1);
        break;
    case eOperation::kNouveau:
        hote.LanceEditeurInterne(false);
        break;
    case eOperation::kOuvrir:
        hote.LanceEditeurInterne(true);
        break;
    case eOperation::kSelectionnerDossier:
        hote.OuvreDossier();
        break;
    case eOperation::kImprimer:
        cible.Imprime();
        break;
    case eOperation::kQuitter:
        hote.DemandeFermetureApplication();
        break;
    case eOperation::kFermer:
        hote.FermeFenetre();
        break;
    case eOperation::kEnregistrer:
        cible.EnregistreDocument();
        break;
    case eOperation::kToutEnregistrer:
        cible.EnregistreTousLesDocuments();
        break;
    case eOperation::kExclureDocuments:
        hote.OuvreExclusionDocuments();
        break;
    case eOperation::kAnnuler:
        // Undo and redo share this operation: a contexte of 0 passes true, any other value false.
        cible.AnnuleOuRetablis(e.contexte == 0);
        break;
    case eOperation::kCouper:
        cible.Couper();
        break;
    case eOperation::kCopier:
        cible.Copier();
        break;
    case eOperation::kColler:
        cible.Coller();
        break;
    case eOperation::kRechercher:
        cible.AfficheRechercheSelonFocus(e.contexte);
        break;
    case eOperation::kSelectionnerTout:
        cible.SelectionneTout();
        break;
    case eOperation::kBasculeListeDetections:
        hote.BasculeListeDetections();
        break;
    case eOperation::kAjouteFavori:
        cible.BasculeFavori(false);
        break;
    case eOperation::kRetireFavori:
        cible.BasculeFavori(true);
        break;
    case eOperation::kRetireFavoriBarre:
        hote.RetireFavoriBarre();
        break;
    case eOperation::kRetablisBarreNavigation:
        cible.RetablisBarreNavigationInitiale();
        hote.ActualiseBarreFavoris(false);
        break;
    case eOperation::kConfigureBarreNavigation:
        hote.ConfigureBarreNavigation();
        break;
    case eOperation::kCopieExplication:
        cible.CopieExplicationInfobulle();
        break;
    case eOperation::kClicAnalyseDetaillee:
        hote.ClicAnalyseDetaillee();
        break;
    case eOperation::kBasculeMode:
        hote.BasculeModeReformulation();
        break;
    case eOperation::kCommandeParDefautAlternee:
        cible.ExecuteCommandeParDefaut(true);
        break;
    case eOperation::kAjouteAuxDictionnaires:
        cible.AjouteMotsAuxDictionnaires();
        break;
    case eOperation::kBasculeDetectionsIgnorees:
        cible.BasculeMasquerDetectionsIgnorees();
        break;
    case eOperation::kDeploieOccurrences:
        cible.DeploieSelectionDetections(e.contexte == 1);
        break;
    case eOperation::kRetourTexte:
        // In a folder window the way back to the text goes through the current document's source;
        // elsewhere it is an ordinary command.
        if (hote.EstMultiDocument())
            cible.AfficheCodeSourceDocumentCourant();
        else
            cible.ExecuteCommande(commande, e.contexte);
        break;
    case eOperation::kExplication:
        // The host is told that a menu dispatch is under way for just these calls. A return added
        // between the two would leave the mark set.
        hote.MetsDispatchMenu(true);
        cible.EffaceOuvertureParSurvol();
        // Shift is read at the moment of dispatch, so holding it while choosing the entry changes
        // what the tooltip call receives.
        cible.BasculeInfobulle((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        hote.MetsDispatchMenu(false);
        break;
    case eOperation::kNatureEtFonction:
        hote.MetsDispatchMenu(true);
        cible.EffaceOuvertureParSurvol();
        cible.ExecuteCommande(commande, e.contexte);
        hote.MetsDispatchMenu(false);
        break;
    case eOperation::kFermeInfobulle:
        cible.FermeInfobulleEtPropositions();
        break;
    case eOperation::kNavigue:
        // The text takes the focus before the command moves through it, and the opening by hover
        // is cleared only after the move.
        cible.DonneFocusTexte();
        cible.ExecuteCommande(commande, e.contexte);
        cible.EffaceOuvertureParSurvol();
        break;
    case eOperation::kBalisage:
        cible.MetsFormatTexte(e.contexte);
        break;
    case eOperation::kEncodage:
        hote.MetsEncodageDocumentCourant(e.contexte);
        break;
    case eOperation::kToutCorrigerTypo:
        // The typography prism has to be selected before the command runs, so that the command
        // finds it in place.
        cible.SelectionnePrismeTypographie();
        cible.ExecuteCommande(commande, e.contexte);
        break;
    case eOperation::kMotsProches:
        cible.AffichePropositionsLexicales();
        break;
    case eOperation::kSynonymes:
        cible.AffichePropositionsSynonymes();
        break;
    case eOperation::kEnvoyer:
        cible.EnvoieCourriel();
        break;
    case eOperation::kCopierEtFermer:
        cible.CopieEtFerme();
        break;
    case eOperation::kVoletVoisin:
        cible.SelectionneVoletVoisin(e.contexte == 1);
        break;
    case eOperation::kRechercheLinguistique:
        hote.AfficheRechercheLinguistique();
        break;
    }
}

// Handles the numbers whose meaning lies in the action's data. The result tells PriseActionMenu
// whether to redraw: false means that nothing was done, for an unknown action, data of an
// unexpected type or a number outside the ranges below.
bool MenusFenCorrecteur::ExecuteDynamique(ICibleMenusCorrecteur &cible, int identifiant)
{
    QAction *action = DonneAction(identifiant);
    if (action == nullptr)
        return false;
    QVariant const donnees = action->data();

    // A prism entry.
    if (donnees.metaType() == QMetaType::fromType<Filtre const *>() ||
        donnees.metaType() == QMetaType::fromType<Filtre *>()) {
        // The const and non-const pointers are distinct meta types, so each is read back under its
        // own type.
        Filtre const *prisme = donnees.metaType() == QMetaType::fromType<Filtre *>()
                                   ? donnees.value<Filtre *>()
                                   : donnees.value<Filtre const *>();
        if (prisme == nullptr)
            return false;
        // The style filter stands for its first child: the mode and the identifier used below are
        // then the child's.
        if (prisme == Prisme::FiltreStyle() && prisme->NbEnfants() > 0)
            prisme = prisme->EnfantALIndex(0);
        // The host only offers a toggle, so it is called just when the modes differ. A rephrasing
        // prism chosen in correction mode switches; a correction prism chosen there does not. The
        // switch precedes the selection, which then takes place in the right mode.
        if (prisme->EstFiltreDeReformulation() != hote.EstModeReformulation())
            hote.BasculeModeReformulation();
        hote.SelectionnePrismeFavori(QString(UniChaine(prisme->DonneIdUnique())));
        return true;
    }

    // The language sub-menus: the data is the command set itself.
    if (identifiant >= 1082 && identifiant <= 1088) {
        if (donnees.metaType() != QMetaType::fromType<qulonglong>())
            return false;
        // For an entry in one of the exclusive groups, this also unchecks the previous language.
        action->setChecked(true);
        cible.ExecuteCommande(static_cast<eCommandesCorrecteur>(donnees.value<qulonglong>()), 0);
        return true;
    }

    // A filter of similar detections, found again by its identifier: the
    // list may have changed since the menu was filled.
    if (identifiant >= kPremierFiltreSemblable && identifiant <= kDernierFiltreSemblable) {
        // The data is only a marker, the same for every entry of this kind; the filter's
        // identifier is in a property of the action.
        if (donnees.metaType() != QMetaType::fromType<qulonglong>() ||
            donnees.value<qulonglong>() != kDonneeFiltreSemblable)
            return false;
        QVariant const cle = action->property(kProprieteFiltre);
        if (cle.metaType() != QMetaType::fromType<QString>() || cle.toString().isEmpty())
            return false;
        // A filter gone meanwhile does nothing.
        return cible.AfficheFiltreSemblable(cle.toString());
    }

    // The article travels as an encoded uint. Data of another type, or a value that decodes to an
    // invalid article, is refused before the target is called.
    if (identifiant >= kPremierArticleGuides && identifiant <= kDernierArticleGuides) {
        if (donnees.metaType() != QMetaType::fromType<uint>())
            return false;
        IdArticle const article = IdArticle::Decode(donnees.value<uint>());
        if (!article.EstValide())
            return false;
        cible.OuvreGuidesSurArticle(article);
        return true;
    }
    return false;
}
