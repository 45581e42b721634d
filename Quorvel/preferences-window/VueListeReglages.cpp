/*
 * Shows the settings categories and their panels as a tree, and offers a menu of settings sets
 * below it. ConstruisListe fills the tree from the settings of the current context, and each row
 * keeps a pointer to its Reglage. A selection goes through PriseAfficherPanneauSelectionnay, which
 * asks the context to validate the panel being left before showing the new one. Programmatic
 * selection finds its row by comparing titles, so a node from another settings tree can be used as
 * target. Menu actions change the settings through the context, report a failed write, then emit
 * SignalReglagesOntChanges.
 */
#include "Quorvel/preferences-window/VueListeReglages.h"

#include <cmath>

#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/views/DTreeView.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"

// Lets a Reglage pointer travel in a QVariant, which is how the rows carry their node. It has to
// stand at global scope and before the first use of value<Reglage *>().
Q_DECLARE_METATYPE(Reglage *)

namespace {

QString Texte(char const *texte, char const *note = "")
{
    return QString(static_cast<UniChaine>(LocaliserPourApplication(ChaineLocalisable(texte, note, "Quorvel"))));
}

QString Titre(Reglage const *reglage)
{
    return QString(static_cast<UniChaine>(LocaliserPourApplication(reglage->DonneTitre())));
}

// Gives null for a missing item and also for an item without a node, since an absent value
// converts to a null pointer.
Reglage *ReglageDe(QStandardItem const *element)
{
    return element != nullptr ? element->data(VueListeReglages::kRoleReglage).value<Reglage *>() : nullptr;
}

// Looks at the direct children only, with their ancestors compared as well.
bool AEnfantEquivalent(Reglage const *noeud, Reglage const *cible)
{
    for (int i = 0; i < noeud->NbEnfants(); ++i)
        if (Reglage const *enfant = noeud->EnfantALIndex(i);
            enfant != nullptr && VueListeReglages::SontEquivalents(enfant, cible, true))
            return true;
    return false;
}

// The language sub-panel of the node equivalent to the target, if the target
// is one of the node's language sub-panels.
Reglage const *SousPanneauLangueEquivalent(Reglage const *noeud, Reglage const *cible)
{
    for (int i = 0; i < noeud->NbEnfants(); ++i) {
        Reglage const *enfant = noeud->EnfantALIndex(i);
        if (enfant != nullptr && enfant->DonneType() == kReglagePanneauLangue &&
            VueListeReglages::SontEquivalents(enfant, cible, true))
            return enfant;
    }
    return nullptr;
}

DDialogue::eBoutons Question(QWidget *parent, UniChaine const &message)
{
    // No is the preselected answer, and callers go on only for kBoutonOui, so anything else counts
    // as a refusal.
    DAlerteInfo const info(DAlerteInfo::kQuestion, message, UniChaine(), UniChaine());
    return DAlerte(parent, info, DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonNon,
                   DDialogue::kBoutonNon);
}

} // namespace

VueListeReglages::VueListeReglages(ContexteDAffichage *contexteAffichage, QWidget *fenetreReglages)
    : QFrame(fenetreReglages), fenetre(fenetreReglages)
{
    qRegisterMetaType<Reglage *>("Reglage*");
    qRegisterMetaType<MenuJeuReglages::eActions>("MenuJeuReglages::eActions");

    QFont police = font();
    // The preferences object may not exist yet; the widget then keeps its own font.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        police = prefs->DonnePolice(22);
    setFont(police);
    setFocusPolicy(Qt::StrongFocus);
    // Taken from QFontInfo because QFont::pixelSize() is -1 for a font defined in points.
    // PriseZoom scales from this value.
    taillePoliceBase = QFontInfo(police).pixelSize();
    facteurZoom = 1;

    // The window is known only as a QWidget, so its zoom signal is looked up by name at run time.
    // A window without it is simply not connected, and no warning is logged.
    if (fenetre != nullptr && fenetre->metaObject()->indexOfSignal("SignalZoom(double)") >= 0)
        connect(fenetre, SIGNAL(SignalZoom(double)), this, SLOT(PriseZoom(double)), Qt::UniqueConnection);
    setObjectName(QStringLiteral("ListePanneauReglages"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto *cadreVue = new QFrame(this);
    auto *dispositionVue = new QVBoxLayout(cadreVue);
    dispositionVue->setContentsMargins(0, 0, 0, 0);

    modele = new QStandardItemModel(this);
    vue = new DTreeView(cadreVue);
    vue->setModel(modele);
    // Focus given to this frame goes to the tree, so the arrow keys work at once.
    setFocusProxy(vue);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vue->setFixedWidth(160);
    vue->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    vue->setIndentation(10);
    // The user cannot fold a category, by click or by double click; ConstruisListe is therefore
    // responsible for expanding the rows.
    vue->setItemsExpandable(false);
    vue->setExpandsOnDoubleClick(false);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setRootIsDecorated(false);
    vue->setHeaderHidden(true);
    vue->setFrameShape(QFrame::NoFrame);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VueListeReglages::PriseAfficherPanneauSelectionnay, Qt::UniqueConnection);
    dispositionVue->addWidget(vue);
    disposition->addWidget(cadreVue);

    boutonJeu = new QPushButton(this);
    boutonJeu->setObjectName(QStringLiteral("JeuDeReglages"));
    boutonJeu->setFixedSize(160, 31);
    auto *dispositionBouton = new QHBoxLayout(boutonJeu);
    dispositionBouton->setAlignment(Qt::AlignVCenter);
    dispositionBouton->setContentsMargins(8, 0, 8, 0);
    dispositionBouton->setSpacing(0);
    dispositionBouton->addWidget(new QLabel(
        Texte("Jeu de réglages",
              "chaine apparaissant dans le bouton permettant de choisir un jeu de réglages prédéfini"),
        boutonJeu));
    dispositionBouton->addStretch();
    auto *chevron = new QSvgWidget(QStringLiteral(":/Images/ChevronBasPanneauRecurrence.svg"), boutonJeu);
    chevron->setFixedSize(10, 5);
    dispositionBouton->addWidget(chevron);
    MetsInfobulleInterpretee(boutonJeu, DonneTexteInfobulle(131));
    disposition->addWidget(boutonJeu);

    menuJeux = new MenuJeuReglages(this, true, true, false);
    connect(menuJeux, &MenuJeuReglages::SignalActionMenu, this, &VueListeReglages::PriseJeuReglageSelectionnay,
            Qt::UniqueConnection);
    // The menu is refilled each time it is about to open, so it reflects the sets and settings of
    // that moment.
    connect(menuJeux, &QMenu::aboutToShow, this, &VueListeReglages::PriseMiseAJourMenuReglages,
            Qt::UniqueConnection);
    boutonJeu->setMenu(menuJeux);

    // The list is built last, since it needs the model, the view and the context.
    contexte = contexteAffichage;
    ConstruisListe();
}

VueListeReglages::~VueListeReglages() = default;

void VueListeReglages::MetsContexte(ContexteDAffichage *contexteAffichage)
{
    contexte = contexteAffichage;
    ConstruisListe();
}

// Rebuilds the two levels of the tree, categories then panels. The rows hold bare Reglage pointers
// and do not own them, so the list has to be rebuilt whenever the context or its settings tree is
// replaced.
void VueListeReglages::ConstruisListe()
{
    modele->clear();
    // The clear above deleted the items, so this pointer would dangle. It stays null if the
    // General panel is not found.
    elementParDefaut = nullptr;
    ReglagesQuorvel *reglages = contexte != nullptr ? contexte->DonneReglagesModifiables() : nullptr;
    Reglage *racine = reglages != nullptr ? reglages->DonneRacine() : nullptr;
    // Without a context, settings or root the list is left empty.
    if (racine == nullptr)
        return;
    Reglage const *general = reglages->DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauGeneral);
    bool const accessible = QAccessible::isActive();
    for (int i = 0; i < racine->NbEnfants(); ++i) {
        Reglage *categorie = racine->EnfantALIndex(i);
        if (categorie == nullptr)
            continue;
        auto *elementCategorie = new QStandardItem(Titre(categorie));
        elementCategorie->setData(QVariant::fromValue(categorie), kRoleReglage);
        // A category is a heading: with no flags it can be neither selected nor reached as a
        // panel.
        elementCategorie->setFlags(Qt::NoItemFlags);
        QFont police = elementCategorie->font();
        // A font defined in pixels reports a point size of -1 and keeps its size; one of 9 points
        // becomes 10.
        if (police.pointSizeF() > 0)
            police.setPointSizeF(police.pointSizeF() + 1);
        police.setBold(true);
        elementCategorie->setFont(police);
        modele->insertRow(modele->rowCount(), elementCategorie);
        for (int j = 0; j < categorie->NbEnfants(); ++j) {
            Reglage *panneau = categorie->EnfantALIndex(j);
            if (panneau == nullptr)
                continue;
            auto *element = new QStandardItem(Titre(panneau));
            element->setData(QVariant::fromValue(panneau), kRoleReglage);
            element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (accessible)
                element->setData(Titre(panneau), Qt::AccessibleTextRole);
            elementCategorie->appendRow(element);
            // Comparing pointers is enough here, because both nodes come from the same settings
            // object.
            if (panneau == general)
                elementParDefaut = element;
        }
    }
    // Needed after every rebuild: new rows start folded and the user has no means to unfold them.
    vue->expandAll();
}

// Compares nodes by title and not by address, so counterparts in two settings trees match. With
// avecAncetres the parent and grandparent titles must agree too: "A" under "B" under "C" matches
// another such "A", but not an "A" under "B" under "D". Ancestors further up are not looked at.
bool VueListeReglages::SontEquivalents(Reglage const *a, Reglage const *b, bool avecAncetres)
{
    // A null node is equivalent to nothing, not even to another null.
    if (a == nullptr || b == nullptr)
        return false;
    if (!(a->DonneTitre() == b->DonneTitre()))
        return false;
    if (!avecAncetres)
        return true;
    Reglage const *pa = a->DonneParent();
    Reglage const *pb = b->DonneParent();
    // Two roots with the same title match; a root never matches a node that has a parent.
    if (pa == nullptr && pb == nullptr)
        return true;
    if (pa == nullptr || pb == nullptr || !(pa->DonneTitre() == pb->DonneTitre()))
        return false;
    Reglage const *gpa = pa->DonneParent();
    Reglage const *gpb = pb->DonneParent();
    if (gpa == nullptr && gpb == nullptr)
        return true;
    // Reached when at least one grandparent exists: both must, with the same title.
    return gpa != nullptr && gpb != nullptr && gpa->DonneTitre() == gpb->DonneTitre();
}

Reglage *VueListeReglages::DonneReglageCourant() const
{
    // Null as long as no panel has been shown.
    return indexCourant.isValid() ? indexCourant.data(kRoleReglage).value<Reglage *>() : nullptr;
}

// Finds the row whose panel is the target or has it as a direct child; the first match wins. It is
// more than a lookup: for a language sub-panel it also sets the context's integer value to that
// language.
QStandardItem *VueListeReglages::TrouveElement(Reglage const *cible) const
{
    for (int i = 0; i < modele->rowCount(); ++i) {
        QStandardItem *categorie = modele->item(i);
        for (int j = 0; categorie != nullptr && j < categorie->rowCount(); ++j) {
            for (int k = 0; k < categorie->columnCount(); ++k) {
                QStandardItem *element = categorie->child(j, k);
                Reglage const *noeud = ReglageDe(element);
                if (noeud == nullptr)
                    continue;
                if (SontEquivalents(noeud, cible, true) || AEnfantEquivalent(noeud, cible)) {
                    // A language sub-panel chosen directly opens the panel in
                    // that sub-panel's language.
                    if (Reglage const *langue = SousPanneauLangueEquivalent(noeud, cible); langue && contexte)
                        contexte->MetsValeurEntiere(langue->ValeurEntier());
                    // A disabled match ends the search with null, and SelectionnePanneau then
                    // tries the application settings.
                    return element->isEnabled() ? element : nullptr;
                }
            }
        }
    }
    return nullptr;
}

// Second chance for a target absent from the listed tree. It is sought among the children of the
// panels in the application-wide settings, and the panel that holds it is then looked up in the
// list by title. The default row is returned when no child matches.
QStandardItem *VueListeReglages::TrouveDansReglagesApplication(Reglage const *cible)
{
    ReglagesQuorvel *global = ReglagesQuorvel::Instance();
    Reglage *racine = global != nullptr ? global->DonneRacine() : nullptr;
    if (racine == nullptr)
        return elementParDefaut;
    for (int i = 0; i < racine->NbEnfants(); ++i) {
        Reglage const *categorie = racine->EnfantALIndex(i);
        for (int j = 0; categorie != nullptr && j < categorie->NbEnfants(); ++j) {
            Reglage const *panneau = categorie->EnfantALIndex(j);
            for (int k = 0; panneau != nullptr && k < panneau->NbEnfants(); ++k) {
                Reglage const *enfant = panneau->EnfantALIndex(k);
                if (enfant == nullptr || !SontEquivalents(enfant, cible, true))
                    continue;
                // Language and programme sub-panels can lead to a row; a child of another type is
                // passed over even when its titles match.
                if (enfant->DonneType() == kReglagePanneauLangue) {
                    if (contexte != nullptr)
                        contexte->MetsValeurEntiere(enfant->ValeurEntier());
                } else if (enfant->DonneType() != kReglagePanneauProgramme) {
                    continue;
                }
                // May be null when the list has no counterpart of this panel, in which case the
                // selection stays as it is.
                return TrouveElement(panneau);
            }
        }
    }
    return elementParDefaut;
}

// A null element leaves the selection alone. Otherwise selecting the row raises selectionChanged,
// and that is what makes the panel appear.
void VueListeReglages::SelectionneElement(QStandardItem *element)
{
    if (element == nullptr)
        return;
    // The clearing raises a signal with nothing newly selected, which the slot ignores; the next
    // line raises the one that counts.
    vue->selectionModel()->clearSelection();
    vue->selectionModel()->select(element->index(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    vue->scrollTo(element->index(), QAbstractItemView::EnsureVisible);
}

void VueListeReglages::SelectionnePanneau(Reglage *cible)
{
    vue->viewport()->update();
    QStandardItem *element = nullptr;
    if (cible == nullptr) {
        // No target means the panel already shown or, before the first one, the General panel.
        element = indexCourant.isValid() ? modele->itemFromIndex(indexCourant) : elementParDefaut;
    } else {
        element = TrouveElement(cible);
        if (element == nullptr)
            element = TrouveDansReglagesApplication(cible);
    }
    SelectionneElement(element);
}

// Reacts to a new row, whether chosen by the user or by SelectionneElement. The panel being left
// must validate first; if it does not, the selection goes back to it.
void VueListeReglages::PriseAfficherPanneauSelectionnay(QItemSelection const &selectionne, QItemSelection const &)
{
    QModelIndexList const indexes = selectionne.indexes();
    // Empty when rows were only deselected, as clearSelection does.
    if (indexes.isEmpty())
        return;
    QModelIndex const nouvel = indexes.first();
    Reglage *noeud = nouvel.data(kRoleReglage).value<Reglage *>();
    Reglage *courant = DonneReglageCourant();
    // Selecting the panel already shown neither validates nor displays it again.
    if (courant != nullptr && courant == noeud)
        return;
    if (contexte == nullptr || contexte->ValideReglage()) {
        // Updated before the display, so code called from AfficheReglage already sees the new
        // panel as the current one.
        indexCourant = nouvel;
        if (noeud != nullptr && contexte != nullptr)
            contexte->AfficheReglage(noeud);
        return;
    }
    // Refused: the panel shown stays selected (the context showed the error).
    QSignalBlocker const bloque(vue->selectionModel());
    // With the signals blocked, putting the old row back does not enter this slot again. If no
    // panel was shown before, nothing is left selected.
    vue->selectionModel()->clearSelection();
    if (indexCourant.isValid())
        vue->selectionModel()->select(QModelIndex(indexCourant),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QWidget *VueListeReglages::DonneFenetre() const { return window(); }

void VueListeReglages::SignaleEchecEcriture()
{
    EchecEcriturePreferences const echec = DonneEchecEcriturePreferences();
    if (echec.EstVide())
        return;
    // Erased before the alert is shown: the failure has been copied, and code running while the
    // alert is open does not report it a second time.
    EffaceEchecEcriturePreferences();
    DAlerteInfo const info(DAlerteInfo::kErreur,
                           FormateTexteQuorvel("Le fichier «\u00a0{1}\u00a0» n’a pas pu être enregistré.",
                                                       UniChaine(echec.fichier)),
                           UniChaine(echec.raison), UniChaine());
    DAlerte(DonneFenetre(), info);
}

// Carries out a choice from the sets menu. Once settings exist, every action ends with the failure
// report and the change signal, even if the user cancelled a dialog on the way, so receivers must
// accept a signal without an actual change.
void VueListeReglages::PriseJeuReglageSelectionnay(MenuJeuReglages::eActions action)
{
    ReglagesQuorvel *s = contexte != nullptr ? contexte->DonneReglagesModifiables() : nullptr;
    if (s == nullptr)
        return;
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    ReglagesLinguistiques *ling = s->DonneReglagesLinguistiques();
    // Forgets older failures, so the alert at the end can only concern this action.
    EffaceEchecEcriturePreferences();
    switch (action) {
    case MenuJeuReglages::ActionEnregistrer:
        // The order of the tests matters: the write runs first and may note its own failure. The
        // generic reason is added only when it returned false without noting one.
        if (jeux != nullptr && ling != nullptr && !jeux->EcrisReglagesDansJeu(contexte->DonneNomJeuParent(), *ling) &&
            DonneEchecEcriturePreferences().EstVide())
            NoteEchecEcriturePreferences(QString(jeux->DonneCheminJeu(contexte->DonneNomJeuParent())),
                                         QString(static_cast<UniChaine>(
                                             TraduisPourApplication("le jeu de réglages n’existe plus"))));
        break;
    case MenuJeuReglages::ActionEnregistrerSous:
        EnregistreJeuSous();
        break;
    case MenuJeuReglages::ActionSupprimer:
        SupprimeJeu();
        break;
    case MenuJeuReglages::ActionJeuPersonnel:
    case MenuJeuReglages::ActionJeuLocal: {
        // The menu keeps a separate checked entry for personal and for local sets; the entry's
        // data is the identifier of the set.
        QAction *coche = action == MenuJeuReglages::ActionJeuPersonnel ? menuJeux->DonneActionJeuPersonnelCochee()
                                                                        : menuJeux->DonneActionJeuLocalCochee();
        UniChaine const identifiant(coche != nullptr ? coche->data().toString() : QString());
        if (jeux == nullptr || identifiant.EstVide())
            break;
        jeux->MetsJeuLocalCourant(action == MenuJeuReglages::ActionJeuLocal);
        CtrlJeuxDeReglages::Jeu jeu = jeux->DonneJeu(identifiant);
        // A set gone since the menu was filled changes nothing.
        if (!jeu)
            break;
        if (ling != nullptr) {
            // An exception while the set is applied is logged and goes no further than this slot,
            // so the name is still recorded and the signal still sent.
            try {
                ling->Deserialise(jeu.get());
            } catch (...) {
                qWarning("Settings window: the settings set was only partly applied");
            }
        }
        contexte->MetsNomJeuParent(identifiant);
        break;
    }
    case MenuJeuReglages::ActionJeuPredefini: {
        QAction *coche = menuJeux->DonneActionPredefinieCochee();
        bool valide = false;
        int const genre = coche != nullptr ? coche->data().toInt(&valide) : 0;
        // The number comes from the menu entry's data, so it is used only if it converts to an
        // integer and lies between the two named bounds, both included.
        if (valide && genre >= ReglagesLing::kReglagesConseilles && genre <= ReglagesLing::kSensibiliteMinimale) {
            s->ReglagesPredefinis(genre);
            if (jeux != nullptr)
                jeux->MetsJeuLocalCourant(false);
            contexte->MetsNomJeuParent(UniChaine());
        }
        break;
    }
    }
    SignaleEchecEcriture();
    // The signal carries the grandparent widget, or the window when this view is not nested that
    // deep.
    QWidget *grandParent = parentWidget() != nullptr ? parentWidget()->parentWidget() : nullptr;
    emit SignalReglagesOntChanges(grandParent != nullptr ? grandParent : window());
}

// Saves the current settings under a name typed by the user. It reads the context without testing
// it, so it must be called after PriseJeuReglageSelectionnay has checked the context and its
// settings.
void VueListeReglages::EnregistreJeuSous()
{
    DialogueAjoutJeuReglages dialogue(DonneFenetre());
    if (dialogue.exec() != QDialog::Accepted)
        return;
    UniChaine const nom(dialogue.DonneChampNom()->text());
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    ReglagesLinguistiques *ling = contexte->DonneReglagesModifiables()->DonneReglagesLinguistiques();
    if (jeux == nullptr || ling == nullptr)
        return;
    // An invalid name ends here, with nothing written and the parent set unchanged.
    if (!CtrlJeuxDeReglages::NomJeuValide(nom))
        return;
    if (jeux->NomJeuExiste(nom)) {
        UniChaine const question = FormateTexteQuorvel(
            "Le jeu de réglages «\u00a0{1}\u00a0» existe déjà. Voulez-vous vraiment le remplacer\u00a0?", nom);
        if (Question(DonneFenetre(), question) != DDialogue::kBoutonOui)
            return;
        // An existing set is overwritten only after a Yes. An empty identifier means the write
        // failed, and the context then keeps its previous parent set.
        UniChaine const identifiant = jeux->EcrisReglagesDansJeuNomme(nom, *ling);
        if (!identifiant.EstVide())
            contexte->MetsNomJeuParent(identifiant);
        return;
    }
    UniChaine const identifiant = jeux->CreeJeuAvecReglages(nom, *ling);
    if (!identifiant.EstVide())
        contexte->MetsNomJeuParent(identifiant);
}

// Deletes the personal set checked in the menu, after confirmation, then returns the settings to
// the recommended ones. Like EnregistreJeuSous, it expects its caller to have checked the context.
void VueListeReglages::SupprimeJeu()
{
    QAction *coche = menuJeux->DonneActionJeuPersonnelCochee();
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    if (coche == nullptr || jeux == nullptr)
        return;
    UniChaine const identifiant(coche->data().toString());
    // The stored name, not the entry's text, which is elided and has its "&"
    // doubled for the menu.
    UniChaine const question = FormateTexteQuorvel("Voulez-vous supprimer le jeu de réglages «\u00a0{1}\u00a0»?",
                                                   jeux->DonneNomJeu(identifiant));
    if (Question(this, question) != DDialogue::kBoutonOui)
        return;
    // Read before the deletion, while the identifier still leads to a set; it is needed afterwards
    // for the check and for the message.
    UniChemin const chemin = jeux->DonneCheminJeu(identifiant);
    // The result alone is not enough: a file still on disk after a reported success also counts as
    // a failure. A set without a path skips the disk check.
    if (!jeux->SupprimeJeuEtDocument(identifiant, true) ||
        (!chemin.EstVide() && QFileInfo::exists(QString(chemin)))) {
        // The set is kept: the current settings stay as they were.
        NoteEchecEcriturePreferences(QString(chemin),
                                     QString(static_cast<UniChaine>(
                                         TraduisPourApplication("le fichier ne peut pas être supprimé"))));
        return;
    }
    // Reached only once the set is really gone, since the settings in use should no longer refer
    // to it.
    contexte->DonneReglagesModifiables()->ReglagesPredefinis(ReglagesLing::kReglagesConseilles);
    contexte->MetsNomJeuParent(UniChaine());
}

void VueListeReglages::PriseMiseAJourMenuReglages()
{
    // sender() is null when the method is called directly, so the menu is refilled only in answer
    // to its signal.
    if (sender() == nullptr || contexte == nullptr)
        return;
    if (ReglagesQuorvel *s = contexte->DonneReglagesModifiables())
        menuJeux->MetAJour(*s, contexte->DonneNomJeuParent());
}

// Scales the font from the base size and not from the current one, so successive factors do not
// add up: from 13 pixels, 1.5 gives 19.5, rounded to 20, and a later 1 gives 13 again.
void VueListeReglages::PriseZoom(double facteur)
{
    // The isfinite test also stops NaN, which the comparison with 0 would let through.
    if (!std::isfinite(facteur) || facteur <= 0)
        return;
    facteurZoom = facteur;
    QFont police = font();
    // Kept at 1 pixel or more, because Qt rejects a pixel size of 0.
    police.setPixelSize(std::max(1, static_cast<int>(std::lround(taillePoliceBase * facteurZoom))));
    // Goes through the child widgets as well, so the tree and the button follow the zoom together.
    RoutinesGeneralesQt::AjusterFontRecursivement(police, this);
    update();
}
