/*
 * Builds the settings menu and the dialog that names a new set. MetAJour rebuilds the content on
 * each call: it ticks a predefined set that matches the given settings, recreates the entries of
 * the stored sets and marks the current one after comparing it with the edited values. The
 * predefined and file actions last as long as the menu and are merely taken out and put back. A
 * click ends in PriseJeuReglageSelectionnay, which emits the kind of entry chosen; the ticked
 * action tells which set it was. In the dialog, VerifieNom decides whether saving is possible.
 */
#include "Quorvel/preferences/MenuJeuReglages.h"

#include <QAction>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/FichiersJeux.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// Texts go through the application's own localisation, not through Qt's tr.
QString Texte(char const *texte, char const *note = "")
{
    return QString(static_cast<UniChaine>(LocaliserPourApplication(ChaineLocalisable(texte, note, "Quorvel"))));
}

// jeu is a bit position in the mask given by TrouveItemsSelectionnes and is stored as the action's
// data. A null nomObjet leaves the action without an object name.
struct PredefiniMenu {
    char const *texte;
    int jeu;
    char const *nomObjet;
};

// The menu's order, not the engine's numbering: the last matching set in this
// order stays ticked.
constexpr PredefiniMenu kPredefinis[] = {
    {"Valeurs conseillées", ReglagesLing::kReglagesConseilles, nullptr},
    {"Sensibilité maximale", ReglagesLing::kSensibiliteMaximale, "TestUI_MenuOptionSensibiliteMaximale"},
    {"Usage soigné", ReglagesLing::kUsageSoigne, nullptr},
    {"Usage informel", ReglagesLing::kUsageInformel, nullptr},
    {"Sensibilité minimale", ReglagesLing::kSensibiliteMinimale, nullptr},
};

// A set's name as a menu entry: elided to the menu's width, then every "&"
// doubled, since a menu reads a single one as the mark of a shortcut letter
// and would hide it. Names come from files on disk and are shown as they are.
QString TexteEntreeJeu(QFontMetrics const &mesures, QString const &nom)
{
    // Eliding comes first: after doubling, the cut could split a pair, and ampersands that are not
    // shown would count in the width. "A&B" becomes "A&&B" and reads "A&B" in the menu.
    QString texte = mesures.elidedText(nom, Qt::ElideRight, MenuJeuReglages::kLargeurNomJeu);
    texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return texte;
}

} // namespace

// Creates the lasting actions but puts none of them in the menu, which stays without them until
// MetAJour runs.
MenuJeuReglages::MenuJeuReglages(QWidget *parent, bool avecActionsFichier_, bool avecValeursConseillees_,
                                 bool sansMarqueModification_)
    : DMenu(parent),
      sansMarqueModification(sansMarqueModification_),
      avecActionsFichier(avecActionsFichier_),
      avecValeursConseillees(avecValeursConseillees_)
{
    // Registration lets the enum travel through queued signal connections.
    qRegisterMetaType<MenuJeuReglages::eActions>("MenuJeuReglages::eActions");

    groupePredefinis = new QActionGroup(this);
    groupePredefinis->setExclusive(true);
    for (PredefiniMenu const &predefini : kPredefinis) {
        auto *action = new QAction(Texte(predefini.texte, "jeu de réglages"), this);
        action->setCheckable(true);
        action->setData(predefini.jeu);
        if (predefini.nomObjet != nullptr)
            action->setObjectName(QString::fromLatin1(predefini.nomObjet));
        groupePredefinis->addAction(action);
        actionsPredefinies.append(action);
    }
    // Relies on the recommended values being the first entry of kPredefinis.
    actionValeursConseillees = actionsPredefinies.front();

    groupeFichier = new QActionGroup(this);
    // These are commands, not choices, so they must not exclude one another.
    groupeFichier->setExclusive(false);
    actionEnregistrer = new QAction(Texte("Enregistrer"), this);
    actionEnregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actionEnregistrerSous = new QAction(Texte("Enregistrer sous…"), this);
    actionSupprimer = new QAction(Texte("Supprimer"), this);
    for (QAction *action : {actionEnregistrer, actionEnregistrerSous, actionSupprimer})
        groupeFichier->addAction(action);

    // The menu's own signal covers whatever action it holds, including those of the extra groups,
    // so the slot has to sort them out.
    connect(this, &QMenu::triggered, this, &MenuJeuReglages::PriseJeuReglageSelectionnay, Qt::UniqueConnection);
}

MenuJeuReglages::~MenuJeuReglages() = default;

// The reference lets the first call create the group in the member passed in. Later calls keep
// that group and drop its entries.
void MenuJeuReglages::VideGroupe(QActionGroup *&groupe)
{
    if (groupe == nullptr) {
        groupe = new QActionGroup(this);
        groupe->setExclusive(true);
        return;
    }
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    for (QAction *action : groupe->actions()) {
        groupe->removeAction(action);
        removeAction(action);
        // Deferred: the menu may be reporting this very action's trigger.
        action->deleteLater();
    }
}

// The property name comes from DStyleProxy, which links the flag to the way ticks are drawn. False
// goes with a ticked set whose stored values differ from the edited ones.
void MenuJeuReglages::MetsCrochetsNormaux(bool normaux)
{
    setProperty(DStyleProxy::DonneNomAttributStyleCrochetMenu(), normaux);
}

bool MenuJeuReglages::CrochetsNormaux() const
{
    // Reads false as long as the property has not been set.
    return property(DStyleProxy::DonneNomAttributStyleCrochetMenu()).toBool();
}

// Acts only on the entry of the current set. Equal values tick it and disable saving; changed
// values tick it in the altered style and enable saving. With sansMarqueModification, a changed
// set gets no tick, and the end of MetAJour then disables saving and deleting. The local set can
// never be deleted from here.
void MenuJeuReglages::MarqueAction(QAction *action, UniChaine const &id, UniChaine const &identifiant,
                                   PrefsJson const &edites)
{
    if (id != identifiant)
        return;
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    bool const local = id == UniChaine(CtrlJeuxDeReglages::kIdentifiantLocal);
    // The local set is compared through the controller's snapshot, the others through their
    // identifier. A missing controller counts as a difference.
    bool const identiques = ctrl != nullptr && (local ? ctrl->InstantaneContientReglages(edites)
                                                      : ctrl->JeuContientReglages(id, &edites));
    if (identiques) {
        action->setChecked(true);
        actionSupprimer->setEnabled(!local);
        actionEnregistrer->setEnabled(false);
    } else if (!sansMarqueModification) {
        action->setChecked(true);
        MetsCrochetsNormaux(false);
        actionSupprimer->setEnabled(!local);
        actionEnregistrer->setEnabled(true);
    }
    actionEnregistrerSous->setEnabled(true);
}

void MenuJeuReglages::Vide()
{
    // Not QMenu::clear, which would delete the actions this menu owns and
    // shows again; only the separators are the menu's own to drop.
    for (QAction *action : actions()) {
        removeAction(action);
        // A separator with another parent, such as one brought by an extra group, is taken out but
        // left to its owner.
        if (action->isSeparator() && action->parent() == this)
            action->deleteLater();
    }
}

void MenuJeuReglages::AjouteGroupesSupplementaires()
{
    for (QActionGroup *groupe : groupesSupplementaires) {
        addSeparator();
        addActions(groupe->actions());
    }
}

// The entries of stored sets are only detached here; they stay in their groups until the next
// MetAJour deletes them.
void MenuJeuReglages::MetAJourSansReglages()
{
    Vide();
    AjouteGroupesSupplementaires();
}

void MenuJeuReglages::MetAJour(ReglagesQuorvel const &reglages, UniChaine const &identifiant)
{
    Vide();

    // One bit stands for each predefined set. A mask of 6 has bits 1 and 2 set, so the actions
    // whose data is 1 or 2 are checked in turn, and the exclusive group keeps the later one.
    uint16_t const correspondances = reglages.TrouveItemsSelectionnes();
    for (QAction *action : actionsPredefinies) {
        int const bit = action->data().toInt();
        if ((correspondances & (1u << bit)) != 0)
            action->setChecked(true);
        else
            action->setChecked(false);
    }

    // Without this flag the recommended values are not shown at all, since the loop below skips
    // them too, yet their action can still be the checked one.
    if (avecValeursConseillees) {
        addAction(actionValeursConseillees);
        addSeparator();
    }
    for (QAction *action : actionsPredefinies)
        if (action != actionValeursConseillees)
            addAction(action);

    // Must come before the MarqueAction calls, which may switch it off again.
    MetsCrochetsNormaux(true);

    // The settings being edited as a set file would hold them, to compare with
    // the stored sets.
    PrefsJson edites(std::make_shared<nbk::TamponMemoire>());
    reglages.Serialise(&edites, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                       false);

    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    // Without a controller the list is empty, which also keeps the loop further down from using a
    // null ctrl.
    std::vector<UniChaine> const identifiants = ctrl != nullptr ? ctrl->DonneIdentifiantsJeux() : std::vector<UniChaine>();

    // Emptied even when no local entry follows, so that an old ticked one is not taken for the
    // current state.
    VideGroupe(groupeJeuLocal);
    std::optional<UniChaine> const nomLocal = ctrl != nullptr ? ctrl->DonneNomJeuLocal() : std::nullopt;
    // A named local set is not enough: it appears only when the controller lists at least one set.
    if (!identifiants.empty() && nomLocal) {
        addSeparator();
        UniChaine const id(CtrlJeuxDeReglages::kIdentifiantLocal);
        auto *action = new QAction(TexteEntreeJeu(fontMetrics(), QString(*nomLocal)), this);
        action->setCheckable(true);
        action->setData(QString(id));
        groupeJeuLocal->addAction(action);
        addAction(action);
        MarqueAction(action, id, identifiant, edites);
        addSeparator();
    }

    VideGroupe(groupeJeuxPersonnels);
    // Exclusivity works within one group only, so the predefined tick has to be cleared by hand
    // when a stored set is current. Unlike a click, setChecked(false) can leave an exclusive group
    // with no tick.
    if (QAction *coche = DonneActionPredefinieCochee(); coche != nullptr && !identifiant.EstVide())
        coche->setChecked(false);
    bool premier = true;
    for (UniChaine const &id : identifiants) {
        // Reserved sets are passed over before the separator is added, so a list made up of
        // nothing else leaves no separator behind.
        if (ctrl->EstJeuReserve(id))
            continue;
        if (premier)
            addSeparator();
        premier = false;
        auto *action =
            new QAction(TexteEntreeJeu(fontMetrics(), QString(ctrl->DonneNomJeu(id))), this);
        action->setCheckable(true);
        action->setData(QString(id));
        groupeJeuxPersonnels->addAction(action);
        addAction(action);
        MarqueAction(action, id, identifiant, edites);
    }

    // With no stored set ticked there is nothing to overwrite or delete, and only saving under a
    // new name remains. This also resets the states left by an earlier update.
    if (groupeJeuxPersonnels->checkedAction() == nullptr && groupeJeuLocal->checkedAction() == nullptr) {
        actionEnregistrerSous->setEnabled(true);
        actionSupprimer->setEnabled(false);
        actionEnregistrer->setEnabled(false);
    }

    if (avecActionsFichier) {
        addSeparator();
        addAction(actionEnregistrer);
        addAction(actionEnregistrerSous);
        addAction(actionSupprimer);
    }

    AjouteGroupesSupplementaires();
}

// A null or repeated group is ignored. The group is only recorded here and shows from the next
// update on.
void MenuJeuReglages::AjouteGroupeActions(QActionGroup *groupe)
{
    if (groupe != nullptr && !groupesSupplementaires.contains(groupe))
        groupesSupplementaires.append(groupe);
}

QAction *MenuJeuReglages::DonneActionPredefinieCochee() const
{
    // The group is exclusive, so the first ticked action is the only one.
    for (QAction *action : actionsPredefinies)
        if (action->isChecked())
            return action;
    return nullptr;
}

QAction *MenuJeuReglages::DonneActionJeuPersonnelCochee() const
{
    // The group is made by the first MetAJour; before that there is no entry to report.
    return groupeJeuxPersonnels != nullptr ? groupeJeuxPersonnels->checkedAction() : nullptr;
}

QAction *MenuJeuReglages::DonneActionJeuLocalCochee() const
{
    return groupeJeuLocal != nullptr ? groupeJeuLocal->checkedAction() : nullptr;
}

QList<QAction *> MenuJeuReglages::DonneActionsJeuxPersonnels() const
{
    return groupeJeuxPersonnels != nullptr ? groupeJeuxPersonnels->actions() : QList<QAction *>();
}

// MetAJour puts at most one action in this group, so the front one is the local set.
QAction *MenuJeuReglages::DonneActionJeuLocal() const
{
    if (groupeJeuLocal == nullptr || groupeJeuLocal->actions().isEmpty())
        return nullptr;
    return groupeJeuLocal->actions().front();
}

void MenuJeuReglages::PriseJeuReglageSelectionnay(QAction *action)
{
    if (action == nullptr)
        return;
    // This default remains only for an action that passes the whole chain below, whose last test
    // requires it to be one of the predefined ones.
    eActions choix = ActionJeuPredefini;
    QActionGroup *groupe = action->actionGroup();
    if (action == actionEnregistrer)
        choix = ActionEnregistrer;
    else if (action == actionEnregistrerSous)
        choix = ActionEnregistrerSous;
    else if (action == actionSupprimer)
        choix = ActionSupprimer;
    else if (groupe != nullptr && groupe == groupeJeuxPersonnels)
        choix = ActionJeuPersonnel;
    else if (groupe != nullptr && groupe == groupeJeuLocal)
        choix = ActionJeuLocal;
    else if (groupe != nullptr && groupesSupplementaires.contains(groupe))
        return;
    else if (!actionsPredefinies.contains(action))
        // Not one of ours (an action a caller put in the menu by hand).
        return;
    // The signal carries no set, only the kind. A click moves the tick within its own group, so
    // another group may still show one until the next MetAJour, and the kind tells the receiver
    // which group to read.
    emit SignalActionMenu(choix);
}

// The suggested name is filled in before textChanged is connected, because VerifieNom uses the
// reason label and the buttons, which are created later.
DialogueAjoutJeuReglages::DialogueAjoutJeuReglages(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(10, 10, 10, 10);
    disposition->setSpacing(0);
    disposition->addSpacing(25);
    auto *rangee = new QHBoxLayout;
    rangee->addWidget(new QLabel(Texte("Nom du jeu de réglages :"), this));
    rangee->addSpacing(10);
    champNom = new QLineEdit(this);
    champNom->setMaxLength(kLongueurMaxNom);
    champNom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        champNom->setText(QString(ctrl->DonneNomNouveauJeu()));
    rangee->addWidget(champNom);
    disposition->addLayout(rangee);
    // The name becomes a file name: a name the sets' controller would refuse
    // cannot be saved, and the reason shows under the field.
    raison = new QLabel(this);
    raison->setObjectName(QStringLiteral("TestUI_RaisonNomJeuReglages"));
    raison->setWordWrap(true);
    // Keeps the label from reading its text as markup.
    raison->setTextFormat(Qt::PlainText);
    disposition->addWidget(raison);
    disposition->addSpacing(25);
    boutons = new QDialogButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Save, this);
    disposition->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept, Qt::UniqueConnection);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    connect(champNom, &QLineEdit::textChanged, this, &DialogueAjoutJeuReglages::VerifieNom);
    // The suggested name was set before the connection, so its first check has to be called for
    // explicitly.
    VerifieNom();
    // With the width fixed, a long reason wraps onto more lines instead of widening the dialog.
    setFixedWidth(400);
}

QPushButton *DialogueAjoutJeuReglages::DonneBoutonEnregistrer() const
{
    // Not null, since the box was created with a Save button.
    return boutons->button(QDialogButtonBox::Save);
}

// Empty when the current name is accepted.
QString DialogueAjoutJeuReglages::DonneRaisonRefus() const { return raison->text(); }

// An empty texte means acceptance, so each refusal code needs its own case: one left out would
// enable saving. For "a/b" the slash message is shown and Save is disabled.
void DialogueAjoutJeuReglages::VerifieNom()
{
    QString texte;
    switch (fichiers_jeux::RefusNomJeu(UniChaine(champNom->text()))) {
    case fichiers_jeux::kNomJeuAccepte: break;
    case fichiers_jeux::kNomJeuVide: texte = Texte("Le nom ne peut pas être vide."); break;
    case fichiers_jeux::kNomJeuTropLong: texte = Texte("Le nom est trop long."); break;
    case fichiers_jeux::kNomJeuBarreOblique: texte = Texte("Le nom ne peut pas contenir «\u00a0/\u00a0»."); break;
    case fichiers_jeux::kNomJeuCaractereControle:
        texte = Texte("Le nom ne peut pas contenir de caractère de contrôle.");
        break;
    case fichiers_jeux::kNomJeuPoint: texte = Texte("Le nom ne peut pas commencer par un point."); break;
    }
    raison->setText(texte);
    // A hidden label takes no room in the layout, so an accepted name leaves no gap.
    raison->setVisible(!texte.isEmpty());
    DonneBoutonEnregistrer()->setEnabled(texte.isEmpty());
}

// The button's state, kept up to date by VerifieNom at each change of the text, is the one test
// made here; a refused name leaves the dialog open.
void DialogueAjoutJeuReglages::accept()
{
    // Enter in the field reaches accept even with the button disabled.
    if (!DonneBoutonEnregistrer()->isEnabled())
        return;
    QDialog::accept();
}

DialogueAjoutJeuReglages::~DialogueAjoutJeuReglages() = default;
