/*
 * Runs the settings window as one reusable, application-modal window that edits a private copy of
 * the live settings. Opening drops the previous panels and copy, then the list and the panels work
 * on a fresh copy, with each panel built at its first display and cached under its node. Closing
 * requests from the frame, the shortcuts or the module base are turned into a click on "Annuler",
 * and both buttons lead to one slot that works out which was pressed. From there the edits are
 * validated, compared with the live settings, possibly held back by a restart question, applied,
 * and the window closed. Panels must be deleted before the copy, because they point into its
 * nodes.
 */
#include "Quorvel/preferences-window/FenPreferences.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences-window/FenPreferences_Ignores.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VueListeReglages.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/FenPanneauMaison.h"
#include "libguikit/core/ModulateurFont.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"

namespace {

// Created by the first DonneFenetre and kept across closings. The destructor clears it too, so a
// window deleted elsewhere leaves no dangling pointer here.
FenPreferences *gFenetrePreferences = nullptr;

QString Texte(char const *texte) { return QString(static_cast<UniChaine>(TraduisTexteQuorvel(texte))); }

// The position has its own two keys, read and written by DonnePositionSauvegardee and
// SauvegardePosition. DonneClesGeometrie names keys only for the size, the zoom and the maximised
// state.
constexpr char16_t kClePositionX[] = u"fenetres_DPI/Preferences/X";
constexpr char16_t kClePositionY[] = u"fenetres_DPI/Preferences/Y";

} // namespace

// ---- The process-wide window ----

FenPreferences *FenPreferences::DonneFenetre(ContextePerso *contexte)
{
    // The pointer is stored before the interface is built, so code that runs during
    // ConstruisInterface and asks for the window finds this one instead of creating a second. The
    // context argument counts only on the call that creates the window.
    if (gFenetrePreferences == nullptr) {
        gFenetrePreferences = new FenPreferences(contexte);
        gFenetrePreferences->ConstruisInterface();
    }
    return gFenetrePreferences;
}

FenPreferences *FenPreferences::FenetreSiExiste() { return gFenetrePreferences; }

void FenPreferences::LibereFenetre()
{
    delete gFenetrePreferences;
    gFenetrePreferences = nullptr;
}

int FenPreferences::OuvrePourApplication(Reglage *reglage, int valeur)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr || ReglagesQuorvel::Instance() == nullptr || PrefsQt::InstanceSiExiste() == nullptr)
        return 0;
    FenPreferences *fenetre = DonneFenetre(appli->DonneContextePerso());
    fenetre->MetsValeurEntiere(valeur);
    // Starts from a fresh copy even when the window is already visible, unlike Montre, which keeps
    // the edits in progress.
    fenetre->PrepareOuverture();
    if (ICApp *app = ICApp::Instance())
        app->InscrisFenModule(fenetre);
    appli->InscrisFenModule(fenetre);
    return fenetre->Ouvre(reglage) ? 1 : 0;
}

void FenPreferences::InscrisFabrique()
{
    Appli::InscrisFabriqueFenModule(QorvDefs::kModulePreferences, [](Appli &appli) -> FenModule * {
        // Without the catalogue and the store there is nothing to edit: the
        // application falls back to its modules window.
        if (ReglagesQuorvel::Instance() == nullptr || PrefsQt::InstanceSiExiste() == nullptr)
            return nullptr;
        // The application receives the shared window, not a new one per call.
        return DonneFenetre(appli.DonneContextePerso());
    });
}

// ---- Construction ----

FenPreferences::FenPreferences(ContextePerso *contexte) : FenModuleQt(contexte), contextePerso(contexte)
{
    // No minimise button. The close button is asked for explicitly: X11 window
    // managers do not derive it from the system menu.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // A closed window is only hidden: DonneFenetre hands out the same object at the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    MetsModeCadre(kCadreSysteme);
    if (ConfigurationSysteme *configuration = ConfigurationSysteme::Instance())
        connect(configuration, &ConfigurationSysteme::SignalIgnorerModifications, this,
                &FenPreferences::PriseIgnoreModificationsVerrouillees, Qt::UniqueConnection);
}

FenPreferences::~FenPreferences()
{
    if (gFenetrePreferences == this)
        gFenetrePreferences = nullptr;
    if (ConfigurationSysteme *configuration = ConfigurationSysteme::InstanceSiExiste())
        configuration->Termine();
    // A window that is already hidden went through Ferme, which saved its geometry then.
    if (isVisible())
        SauvegardeFenetre();
    // The views go here, in the derived destructor, because the nodes they show belong to the copy
    // that the base destroys afterwards.
    for (auto const &[noeud, vue] : panneaux)
        delete vue;
    panneaux.clear();
    panneauCourant = nullptr;
    delete reglagesOuverture;
    reglagesOuverture = nullptr;
    // The working copy goes with the display-context base.
}

void FenPreferences::ConstruisInterface()
{
    MetsModeCadre(kCadreSysteme);
    // The font comes before the style sheet, whose pixel sizes are computed from font().
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        setFont(prefs->DonnePolice(22));
    setObjectName(QStringLiteral("FenPreferences"));
    AppliqueFeuilleDeStyle();
    CreeMenus();

    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *disposition = new QVBoxLayout(central);
    disposition->setContentsMargins(0, 0, 0, 0);

    cadreContenu = new QFrame(central);
    auto *dispositionContenu = new QHBoxLayout(cadreContenu);
    dispositionContenu->setContentsMargins(0, 0, 0, 0);
    dispositionContenu->setSpacing(0);
    liste = new VueListeReglages(this, this);
    dispositionContenu->addWidget(liste);
    connect(liste, &VueListeReglages::SignalReglagesOntChanges, this, &FenPreferences::PriseRafraichirEtatReglages);
    disposition->addWidget(cadreContenu, 1);

    boutonOK = new QPushButton(Texte("OK"), this);
    boutonOK->setObjectName(QStringLiteral("TestUI_FenReglagePrefBoutonOK"));
    boutonOK->setDefault(true);
    boutonAnnuler = new QPushButton(Texte("Annuler"), this);
    // Both buttons share a slot that tells them apart by sender(). Code that wants to close must
    // therefore emit clicked on one of the buttons; calling the slot directly would lose that
    // information.
    connect(boutonOK, &QPushButton::clicked, this, &FenPreferences::PriseFermerFenetre);
    connect(boutonAnnuler, &QPushButton::clicked, this, &FenPreferences::PriseFermerFenetre);

    // Every closing that does not come from the window itself is "Annuler".
    connect(this, &FenPreferences::SignalFermerFenetre, this, [this] { emit boutonAnnuler->clicked(false); });
    connect(this, &FenModuleQt::SignalEnFermeture, this, &FenPreferences::SignalFermerFenetre, Qt::UniqueConnection);

    auto *pied = new QFrame(central);
    pied->setObjectName(QStringLiteral("Preference_Conteneur_PiedDePage"));
    auto *dispositionPied = new QHBoxLayout(pied);
    dispositionPied->setContentsMargins(10, 10, 10, 10);
    dispositionPied->setSpacing(5);
    dispositionPied->addStretch();
    dispositionPied->addWidget(boutonOK);
    dispositionPied->addWidget(boutonAnnuler);
    disposition->addWidget(pied);
    setWindowModality(Qt::ApplicationModal);

    setWindowTitle(QString(FormateTexteQuorvel("Réglages – {1}", DonneNomProduit())));

    auto *actionFermer = new QAction(this);
    actionFermer->setShortcuts({QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(QStringLiteral("esc"))});
    actionFermer->setShortcutContext(Qt::WindowShortcut);
    connect(actionFermer, &QAction::triggered, this, [this] { emit boutonAnnuler->clicked(false); });
    // An action's shortcuts work only once the action is attached to a widget; with the window
    // scope they then respond wherever the focus is in this window.
    addAction(actionFermer);
}

// Fills the size placeholders of the preferences sheet from the given font. The result is empty
// when theming is fully disabled.
QString FenPreferences::FeuilleDeStyleReglages(QFont const &police)
{
    if (ThemesSysteme::DonneDesactiveThemeComplet())
        return QString();
    QString feuille = RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuillePreferences, police, true);
    RoutinesGeneralesQt::ModulateurFont const modulateur;
    // Point differences for the placeholders %1, %2 and %3, in that order: the font's own size,
    // one point more, one point less.
    double const differences[] = {0, 1.0, -1.0};
    for (int i = 0; i < 3; ++i) {
        QFont const modulee = modulateur.DonneFontPointVersPixelsAvecDiff(police, differences[i]);
        // "%%1" with arg(1) gives the literal "%1", since only the "%1" part is replaced. With i =
        // 1 the text searched for is "%2", and it becomes the pixel size of the font enlarged by
        // one point.
        feuille.replace(QStringLiteral("%%1").arg(i + 1), QString::number(modulee.pixelSize(), 10));
    }
    return feuille;
}

void FenPreferences::AppliqueFeuilleDeStyle()
{
    if (ThemesSysteme::DonneDesactiveThemeComplet())
        return;
    setStyleSheet(FeuilleDeStyleReglages(font()));
}

void FenPreferences::CreeMenus()
{
    // Makes a second call harmless: an existing title bar is kept.
    if (DonneBarreTitre() != nullptr)
        return;
    // The system frame is the caption: the compact strip carries no menus and
    // is not shown.
    auto *barre = new DMenuOuvrageMinimale(nullptr, this, false);
    barre->hide();
    MetsBarreTitre(barre);
}

// ---- Geometry ----

QPoint FenPreferences::DonnePositionSauvegardee()
{
    // Without a store the answer is (-1, 0), the same as when no position was ever saved, and the
    // same defaults as in DonneClesGeometrie.
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (prefs == nullptr)
        return QPoint(-1, 0);
    return QPoint(prefs->DonneValeur(UniChaine(kClePositionX), -1).toInt(),
                  prefs->DonneValeur(UniChaine(kClePositionY), 0).toInt());
}

void FenPreferences::SauvegardePosition(QPoint position)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        prefs->MetsValeur(UniChaine(kClePositionX), position.x());
        prefs->MetsValeur(UniChaine(kClePositionY), position.y());
    }
}

GeometrieFenetre FenPreferences::DonneClesGeometrie(bool, bool ecranBasseResolution)
{
    GeometrieFenetre geometrie;
    geometrie.x = -1;
    geometrie.y = 0;
    // With the keys below, a window at its default size on a normal screen stores 725 under the
    // key ending in W and 835 under the one ending in H.
    geometrie.hauteur = ecranBasseResolution ? 710 : 725;
    geometrie.largeur = 835;
    geometrie.maximisee = false;
    // The height is kept under the key ending in W and the width under the
    // one ending in H: stored preferences depend on it.
    geometrie.cleHauteur = QStringLiteral("fenetres_DPI/Preferences/W");
    geometrie.cleLargeur = QStringLiteral("fenetres_DPI/Preferences/H");
    geometrie.cleZoom = QStringLiteral("fenetres_DPI/Preferences/Z");
    geometrie.cleMaximisee = QStringLiteral("fenetres_DPI/Preferences/max");
    return geometrie;
}

// ---- Opening ----

void FenPreferences::PrepareOuverture()
{
    // The order matters: the panels go before the copy they point into, and the list is given its
    // context last. The new copy is made when DonneReglagesModifiables is next called.
    if (CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance())
        MetsNomJeuParent(jeux->DonneNomJeuParent());
    OubliePanneaux();
    SupprimeCopieModifiable();
    if (liste != nullptr)
        liste->MetsContexte(this);
}

void FenPreferences::OubliePanneaux()
{
    if (cadreContenu != nullptr && panneauCourant != nullptr)
        cadreContenu->layout()->removeWidget(panneauCourant);
    for (auto const &[noeud, vue] : panneaux)
        delete vue;
    // The keys are node addresses inside the working copy. If they outlived it, a node of the next
    // copy could land on the same address and bring back a stale panel.
    panneaux.clear();
    panneauCourant = nullptr;
    // The current node belongs to the copy as well, so it must not stay set once the copy is about
    // to go.
    MetsReglage(nullptr);
}

bool FenPreferences::Ouvre(Reglage *noeud)
{
    if (ReglagesQuorvel *global = ReglagesQuorvel::Instance())
        global->DonneRacine();
    if (liste != nullptr)
        liste->SelectionnePanneau(noeud);
    RetablisFenetre(true);
    // Reset at each opening; TermineEdition or TraiteReponseDAlerte sets it once the edits are
    // applied. show() does not wait for the user.
    accepte = false;
    // Second copy of the live settings, taken at opening and separate from the one being edited.
    // An earlier one is freed first, in case the window is opened again without having been
    // closed.
    delete reglagesOuverture;
    reglagesOuverture = ReglagesQuorvel::Instance() != nullptr ? new ReglagesQuorvel(*ReglagesQuorvel::Instance())
                                                               : nullptr;
    show();
    raise();
    activateWindow();
    return accepte;
}

void FenPreferences::Affiche()
{
    InformeAgentOuverture();
    Montre();
}

void FenPreferences::Montre()
{
    // Shown again while open: brought forward with its edits; otherwise a
    // new opening.
    if (isVisible()) {
        FenModuleQt::Montre();
        return;
    }
    PrepareOuverture();
    Ouvre(nullptr);
}

// ---- Display context ----

ReglagesQuorvel *FenPreferences::DonneReglagesModifiables()
{
    // The copy is made on first demand and then shared by the callers until
    // SupprimeCopieModifiable. The result is null when there are no live settings, so callers test
    // it.
    if (reglagesModifiables == nullptr && ReglagesQuorvel::Instance() != nullptr)
        reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
    return reglagesModifiables;
}

void FenPreferences::SupprimeCopieModifiable()
{
    // Call OubliePanneaux first if panels exist. Setting the pointer to null is what makes the
    // next DonneReglagesModifiables copy the live settings again.
    delete reglagesModifiables;
    reglagesModifiables = nullptr;
}

bool FenPreferences::EstModifieHorsReglages()
{
    // The search covers only panels already displayed in this opening, so an ignore panel the user
    // never visited counts as unmodified. A view without a house panel yields null from the cast
    // and is passed over.
    for (auto const &[noeud, vue] : panneaux)
        if (auto *ignores = qobject_cast<FenPreferences_Ignores *>(vue->DonnePanneauMaison()))
            return ignores->ContientModifications();
    return false;
}

void FenPreferences::ConnectePanneau(VuePanneauReglage *panneau)
{
    // Unique connections allow this to be called again for the same panel without its slots
    // running twice per signal.
    connect(this, &FenPreferences::SignalZoom, panneau, &VuePanneauReglage::PriseZoom, Qt::UniqueConnection);
    connect(this, &FenPreferences::SignalBoutonCancel, panneau, &VuePanneauReglage::PriseIgnoreModifications,
            Qt::UniqueConnection);
    connect(panneau, &VuePanneauReglage::SignalActiverBoutonFermetureFentres, this,
            &FenPreferences::PriseActualiseEtatBoutonFermetureFenetres, Qt::UniqueConnection);
}

void FenPreferences::AfficheReglage(Reglage *noeud)
{
    // The view's constructor below receives no node, only this window as its context, so the
    // current node has to be set first.
    MetsReglage(noeud);
    VuePanneauReglage *vue = nullptr;
    auto const trouve = panneaux.find(noeud);
    if (trouve == panneaux.end()) {
        // Counts constructions in progress. The destructor lowers the count even if building the
        // view throws; otherwise PriseFermerFenetre would postpone every later closing.
        struct Construction {
            int &compte;
            explicit Construction(int &c) : compte(c) { ++compte; }
            ~Construction() { --compte; }
        };
        {
            Construction const enCours(panneauxEnConstruction);
            vue = new VuePanneauReglage(contextePerso, this, this, false);
        }
        // Stored only once the view is complete, so a failed construction leaves no empty entry
        // for the loops over the panels.
        panneaux[noeud] = vue;
    } else {
        vue = trouve->second;
        vue->AppliqueVisibilite();
    }
    AppliqueFeuilleDeStyle();
    if (panneauCourant != nullptr && panneauCourant != vue) {
        // The previous panel only leaves the layout and is hidden. It stays in the map with its
        // state and is reused if its node is selected again.
        cadreContenu->layout()->removeWidget(panneauCourant);
        panneauCourant->hide();
    }
    if (panneauCourant != vue) {
        vue->setParent(cadreContenu);
        cadreContenu->layout()->addWidget(vue);
    }
    // Needed even for a new view, because changing a widget's parent hides it.
    vue->show();
    panneauCourant = vue;
    // Redone at each display because the panel in the middle changes: list, panel, OK, Annuler.
    setTabOrder(liste, vue);
    setTabOrder(vue, boutonOK);
    setTabOrder(boutonOK, boutonAnnuler);
    // Replays a closing requested while a panel was being built. It waits for the event loop
    // because "Annuler" deletes the panels, including the one this method is still handling. With
    // the button as context, the timer does nothing if the button is gone.
    if (fermetureDifferee && panneauxEnConstruction == 0) {
        fermetureDifferee = false;
        QPushButton *bouton = fermetureDiffereeParOK ? boutonOK : boutonAnnuler;
        QTimer::singleShot(0, bouton, [bouton] { emit bouton->clicked(false); });
    }
}

VuePanneauReglage *FenPreferences::DonnePanneauAffiche() const
{
    return qobject_cast<VuePanneauReglage *>(panneauCourant);
}

bool FenPreferences::ValideReglage()
{
    // Having no copy or no root panel counts as valid, so closing is not blocked. An invalid value
    // arrives as an exception, whose message is shown before false is returned.
    ReglagesQuorvel *copie = DonneReglagesModifiables();
    if (copie == nullptr || DonnePanneauRacine() == nullptr)
        return true;
    try {
        copie->ValideReglages(DonnePanneauRacine());
    } catch (nbk::exceptions::Exception const &erreur) {
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, erreur.Message(), UniChaine(), UniChaine()));
        return false;
    }
    return true;
}

bool FenPreferences::ReglageDoitEtreAffiche(Reglage *noeud)
{
    ReglagesQuorvel *copie = DonneReglagesModifiables();
    return copie == nullptr || copie->ReglageDoitEtreAffiche(noeud);
}

bool FenPreferences::AppliqueModifications(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris)
{
    // Emitted before the base applies the copy, so directly connected receivers can still
    // contribute their edits to it. Without writing, they are not called.
    if (ecris)
        emit SignalAppliquerModifications();
    bool const ecrit = ContexteDAffichage::AppliqueModifications(notifieCorrecteurs, rafraichisFenetres, ecris);
    if (rafraichisFenetres)
        if (ICApp *app = ICApp::Instance())
            app->RafraichisFenetres();
    if (Prefs *prefs = Prefs::Instance())
        prefs->AnnonceChangementReglages();
    // The windows are refreshed and the change is announced even if the write failed; the caller
    // learns of the failure only from this result.
    return ecrit;
}

void FenPreferences::AppliqueEtSignaleEchec(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris)
{
    // Clears any earlier failure, so the message below can only name a file from this attempt.
    EffaceEchecEcriturePreferences();
    if (AppliqueModifications(notifieCorrecteurs, rafraichisFenetres, ecris))
        return;
    // The live settings hold the user's choice already; the store writes them
    // again at its next write. The user learns that this one failed.
    EchecEcriturePreferences const echec = DonneEchecEcriturePreferences();
    EffaceEchecEcriturePreferences();
    UniChaine const message =
        echec.fichier.isEmpty()
            ? UniChaine(TraduisTexteQuorvel("Les réglages n’ont pas pu être enregistrés."))
            : FormateTexteQuorvel("Le fichier «\u00a0{1}\u00a0» n’a pas pu être enregistré.", UniChaine(echec.fichier));
    DAlerte(this, DAlerteInfo(DAlerteInfo::kErreur, message, UniChaine(echec.raison), UniChaine()));
}

// ---- Buttons and restart questions ----

void FenPreferences::PriseFermerFenetre()
{
    // Must be read inside the slot, while the button's signal is being delivered.
    QObject *emetteur = sender();
    if (panneauxEnConstruction > 0) {
        fermetureDifferee = true;
        // Only the last request made during a construction is kept, and any origin other than OK
        // is replayed as "Annuler".
        fermetureDiffereeParOK = emetteur == boutonOK;
        return;
    }
    if (emetteur == boutonAnnuler) {
        // The shortcuts and the frame emit clicked directly, which works even on a disabled
        // button, so the disabled state has to be checked here.
        if (!boutonAnnuler->isEnabled())
            return;
        boutonAnnuler->setFocus();
        // Sent while the panels still exist, so they can undo what they hold outside the settings
        // copy before being deleted.
        emit SignalBoutonCancel();
        // The panels and the list show nodes of the copy: they go before it,
        // and the list is rebuilt on the fresh copy.
        OubliePanneaux();
        SupprimeCopieModifiable();
        // Called for its effect: the new copy exists before the list is rebuilt.
        DonneReglagesModifiables();
        liste->MetsContexte(this);
    }
    bool const parOK = emetteur == boutonOK;
    // "Annuler" takes the same path as OK, but with a fresh copy of the live settings and without
    // writing.
    TermineEdition(false, parOK, parOK);
}

void FenPreferences::TermineEdition(bool notifieCorrecteurs, bool parOK, bool enregistre)
{
    if (parOK)
        for (auto const &[noeud, vue] : panneaux)
            vue->EnregistreCadenas();
    ReglagesQuorvel *copie = DonneReglagesModifiables();
    ReglagesQuorvel *global = ReglagesQuorvel::Instance();
    // A failed validation leaves the window open with its edits intact.
    if (!ValideReglage())
        return;
    if (copie == nullptr || global == nullptr) {
        Ferme(false);
        return;
    }
    ReglagesLinguistiques const *lingCopie = copie->DonneReglagesLinguistiques();
    ReglagesLinguistiques const *lingGlobal = global->DonneReglagesLinguistiques();
    bool const langue = lingCopie != nullptr && lingGlobal != nullptr &&
                        lingCopie->LocaleDAffichageInterface() != lingGlobal->LocaleDAffichageInterface();
    // Looked for only on OK, since "Annuler" has just deleted the panels. A proxy panel that was
    // never displayed cannot hold changes.
    bool proxy = false;
    if (parOK)
        for (auto const &[noeud, vue] : panneaux)
            if (FenPanneauMaison *maison = vue->DonnePanneauMaison();
                maison != nullptr && maison->DonneType() == ePanneauMaisonProxy && maison->ContientModifications())
                proxy = true;
    bool const typo = copie->CorrigeLangueEtTypo() != global->CorrigeLangueEtTypo();
    Appli *appli = Appli::Instance();

    // At most one question is asked, in the order language, proxy, corrector: if both language and
    // proxy changed, only the language question appears. Each branch returns without applying
    // anything; TraiteReponseDAlerte does so when the answer comes.
    if (langue && appli != nullptr) {
        MetsIdMessage(-1);
        appli->DemandeRelanceLangue(this, this);
        return;
    }
    if (proxy && appli != nullptr) {
        MetsIdMessage(-1);
        appli->DemandeRelanceProxy(this, this);
        return;
    }
    // The corrector matters only if its module is open; otherwise the change is applied directly
    // below.
    if (typo && appli != nullptr && appli->PossedeFenModule(QorvDefs::kModuleCorrecteur)) {
        MetsIdMessage(kIdQuestionCorrecteur);
        appli->AnnonceRelanceCorrecteur(this, this);
        return;
    }
    AppliqueEtSignaleEchec(notifieCorrecteurs, true, enregistre);
    accepte = parOK;
    Ferme(false);
}

void FenPreferences::TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse)
{
    // For the corrector the answer is not examined: the settings are applied whichever button was
    // used.
    if (idMessage == kIdQuestionCorrecteur) {
        AppliqueEtSignaleEchec(false, true, true);
    } else {
        // The question was dismissed: nothing is applied and the window stays open with its edits.
        if (reponse == DDialogue::kBoutonAnnuler || reponse == DDialogue::kBoutonAucun)
            return;
        // The settings are written for each remaining answer. kBoutonMaison1 also refreshes the
        // open windows; kBoutonMaison2 skips that and asks for a restart instead.
        AppliqueEtSignaleEchec(false, reponse == DDialogue::kBoutonMaison1, true);
        if (reponse == DDialogue::kBoutonMaison2)
            if (ICApp *app = ICApp::Instance())
                app->DemandeRelance(3, false, false);
    }
    accepte = true;
    Ferme(false);
}

void FenPreferences::PriseActualiseEtatBoutonFermetureFenetres(bool actif)
{
    // While both are disabled, the shortcuts and the frame's close button have no effect either,
    // through the test in PriseFermerFenetre.
    boutonOK->setEnabled(actif);
    boutonAnnuler->setEnabled(actif);
}

void FenPreferences::PriseRafraichirEtatReglages(QWidget *)
{
    // Hidden panels are refreshed too, because they are shown again from the cache rather than
    // rebuilt.
    for (auto const &[noeud, vue] : panneaux)
        vue->ActualiseWidgets(true);
}

void FenPreferences::PriseIgnoreModificationsVerrouillees()
{
    // The existing copy is adjusted rather than recreated, so the panels keep valid nodes. They
    // are refreshed afterwards to show the result.
    if (reglagesModifiables != nullptr && ReglagesQuorvel::Instance() != nullptr)
        if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
            prefs->CopieReglagesControleDAcces(*ReglagesQuorvel::Instance(), *reglagesModifiables);
    for (auto const &[noeud, vue] : panneaux)
        vue->ActualiseWidgets(true);
}

void FenPreferences::PriseActionMenu(int) {}

// ---- Closing ----

bool FenPreferences::Ferme(bool)
{
    // Saved before closing, while the window still has its on-screen geometry.
    SauvegardeFenetre();
    if (!isVisible())
        return true;
    // close() calls closeEvent before returning, so the permission covers this one closing. Any
    // other close request finds it false and is turned into "Annuler".
    fermetureAutorisee = true;
    bool const ferme = close();
    fermetureAutorisee = false;
    return ferme;
}

void FenPreferences::closeEvent(QCloseEvent *evenement)
{
    if (!fermetureAutorisee) {
        // The frame's close button acts as "Annuler" (which does nothing
        // while a panel has disabled the closing buttons).
        // Queued: a close asked from inside this close handling would be
        // taken as already under way and leave the window shown.
        evenement->ignore();
        QTimer::singleShot(0, this, [this] { emit SignalFermerFenetre(); });
        return;
    }
    {
        // The module base announces its closing; here that announcement would
        // mean "Annuler" again, and the application is told below instead.
        QSignalBlocker const bloque(this);
        FenModuleQt::closeEvent(evenement);
    }
    // If the base refused the closing, the window is still in use, so its panels and copy must
    // stay.
    if (!evenement->isAccepted())
        return;
    ICApp *app = ICApp::Instance();
    // Appli is told only when ICApp is absent or did not take charge of the announcement.
    if (app == nullptr || !app->AnnonceFermetureFenModule(this)) {
        if (Appli *appli = Appli::Instance())
            appli->TraiteFermetureFenModule(this);
    }
    // The panels and the list show nodes of the copy, which goes now; the
    // next opening builds them again.
    OubliePanneaux();
    // Detaches the list before its nodes are freed; PrepareOuverture gives it this window again.
    liste->MetsContexte(nullptr);
    SupprimeCopieModifiable();
    delete reglagesOuverture;
    reglagesOuverture = nullptr;
}
