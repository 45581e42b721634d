// The corrector window's bar of buttons and its favourites bar: the buttons
// bound to menu actions, the mode switch, the options button, the
// favourites bar's area and its rebuild, the navigation actions, the
// detections-list toggle and the linguistic-search button.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// A null context counts as French being off, so the callers here then take reference style 2 and
// the English logo.
bool FrancaisEstActif(ContextePerso const *contexte)
{
    return contexte != nullptr && contexte->DonnePrefs().LangueEstActive(eLangue::Francais);
}

// The button's tooltip and enabled state follow its action.
void SuisAction(QToolButton *bouton, QAction *action)
{
    bouton->setEnabled(action->isEnabled());
    bouton->setToolTip(action->toolTip());
}

} // namespace

// The button is returned without a parent: the caller places it in a layout or otherwise takes
// ownership of it. When no action answers to the command, AssocieActionBouton does nothing and the
// button comes back unbound.
QToolButton *FenCorrecteur::CreeBoutonCommande(int commande, int taille)
{
    auto *bouton = new DToolButton();
    bouton->setAutoRaise(true);
    bouton->setMinimumSize(taille, taille);
    // The icon takes two thirds of the side, multiplied before dividing so that integer division
    // loses little: a size of 30 gives 20, and 28 gives 18 (56 / 3 rounded down).
    bouton->setIconSize(QSize(taille * 2 / 3, taille * 2 / 3));
    AssocieActionBouton(bouton, DonneActionCommande(commande));
    return bouton;
}

// Makes the action the button's default one and keeps tooltip and enabled state in step with it
// through a relay on QAction::changed. It can be called again for the same pair: the second call
// only refreshes the button. A null button or action leaves everything as it was.
void FenCorrecteur::AssocieActionBouton(QToolButton *bouton, QAction *action)
{
    if (bouton == nullptr || action == nullptr)
        return;
    // setDefaultAction copies the action's text, icon and tooltip onto the button, so repeating it
    // for the same action would overwrite what has been set on the button since.
    if (bouton->defaultAction() != action)
        bouton->setDefaultAction(action);
    // One relay per pair, however many times the pair is bound.
    QString const nom = QStringLiteral("lienAction_%1").arg(reinterpret_cast<quintptr>(action));
    // The mark is a dynamic property of the button whose name contains the action's address. A
    // button bound to two actions in turn therefore carries two marks and two relays, and the
    // marks disappear with the button.
    if (bouton->property(nom.toLatin1().constData()).toBool()) {
        SuisAction(bouton, action);
        return;
    }
    bouton->setProperty(nom.toLatin1().constData(), true);
    QPointer<QToolButton> garde(bouton);
    // The button is the connection's context object, so Qt cuts the relay when the button is
    // destroyed; it also cuts it when the action, the sender, is destroyed. The captured action
    // pointer is thus alive whenever the lambda runs.
    connect(action, &QAction::changed, bouton, [garde, action] {
        if (!garde.isNull())
            SuisAction(garde.data(), action);
    });
    // The signal reports later changes only, so the present state has to be copied once here.
    SuisAction(bouton, action);
}

// The button is a child of barreBoutons, so the bar's frame must exist before the first call;
// ConstruisBarreBoutons creates it first for that reason.
QToolButton *FenCorrecteur::CreeBoutonBarre(int commande, QString const &texte, QString const &description)
{
    auto *bouton = new DToolButton(barreBoutons);
    bouton->setAutoRaise(true);
    bouton->setIconSize(QSize(22, 22));
    bouton->setMinimumSize(30, 30);
    bouton->setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
    if (!texte.isEmpty())
        bouton->setText(texte);
    AssocieActionBouton(bouton, DonneActionCommande(commande));
    bouton->setAccessibleDescription(description);
    return bouton;
}

// Builds the widgets first, then the tab order, then the layout. It uses boutonZoom and
// boutonListeDetections without creating them, so both must exist beforehand, as must the menu
// actions that the buttons look up by number. It must run before ConstruisBarreFavoris, which
// places the boutonRechercheLing made here.
void FenCorrecteur::ConstruisBarreBoutons()
{
    barreBoutons = new QFrame(this);
    layoutBarre = new QHBoxLayout(barreBoutons);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutBarre);
    layoutBarre->setSpacing(5);
    // These margins replace the ones just removed: a folder's window starts 10 pixels from the
    // left, the others 5. The zero top and bottom margins leave the fixed height of 33 to buttons
    // at least 30 high.
    layoutBarre->setContentsMargins(multiDocument ? 10 : 5, 0, 5, 0);
    if (!ThemesSysteme::DonneDesactiveThemeComplet())
        barreBoutons->setObjectName(QStringLiteral("BarreVitreuse"));
    barreBoutons->setFixedHeight(33);

    // Without a title bar there is no menu bar to ask: the two reference buttons are then plain
    // tool buttons with icon, text and tooltip, and PrepareMenuBoutonOuvrage is not called for
    // them.
    DMenuAvecOuvrages *barreMenus = DonneBarreTitre() != nullptr ? DonneBarreTitre()->DonneMenuBar() : nullptr;
    // Read once while the bar is built; a language switched on later does not change the style
    // passed here.
    int const styleOuvrages = FrancaisEstActif(contexte) ? 1 : 2;
    auto prepareOuvrage = [&](QToolButton *bouton, char const *icone, std::string_view texte, int infobulle) {
        bouton->setIcon(QIcon(QString::fromLatin1(icone)));
        bouton->setIconSize(QSize(22, 22));
        bouton->setText(Tr(texte));
        bouton->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(DonneTexteInfobulle(infobulle), false)));
        bouton->setAccessibleDescription(Tr(texte));
        if (barreMenus != nullptr)
            barreMenus->PrepareMenuBoutonOuvrage(bouton, styleOuvrages);
    };
    if (barreMenus != nullptr) {
        boutonDictionnaires = barreMenus->CreeBoutonDictionnaires(barreBoutons, 30);
        boutonGuides = barreMenus->CreeBoutonGuides(barreBoutons, 30);
    } else {
        boutonDictionnaires = new DToolButton(barreBoutons);
        boutonGuides = new DToolButton(barreBoutons);
    }
    prepareOuvrage(boutonDictionnaires, ":/Images/icone-dicos.svg", "Dictionnaires", 3);
    prepareOuvrage(boutonGuides, ":/Images/icone-guides.svg", "Guides", 4);

    // The mode switch: correction, rephrasing.
    QColor const accent = palette().color(QPalette::Highlight);
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos(2);
    infos[0].etiquette = UniChaine(TraduisTexteQuorvel("Correction"));
    // The same QVariant values later serve as keys, for the tooltips and for DonneBouton in the
    // click handler of boutonReformulation, so they must stay identical in all these places.
    infos[0].identifiant = QVariant(kModeCorrection);
    infos[1].etiquette = UniChaine(TraduisTexteQuorvel("Reformulation"));
    infos[1].identifiant = QVariant(kModeReformulation);
    for (auto &info : infos) {
        info.avecMenu = false;
        info.barreEnBas = true;
        info.barreEnHaut = false;
        info.couleurBarre = accent;
    }
    QFont police = QApplication::font();
    police.setPointSize(12);
    controleTypeCorrection = new DControleBoutonsExclusifs(infos, QVariant(kModeCorrection), police, barreBoutons);
    controleTypeCorrection->MetsTooltipSurBouton(QVariant(kModeCorrection),
                                                 UniChaine(TraduisTexteQuorvel("Passer au mode Correction")));
    controleTypeCorrection->MetsTooltipSurBouton(QVariant(kModeReformulation),
                                                 UniChaine(TraduisTexteQuorvel("Passer au mode Reformulation")));
    if (controleTypeCorrection->layout() != nullptr)
        controleTypeCorrection->layout()->setSpacing(8);
    // Connected after construction, so the initial choice of the correction mode does not reach
    // PriseBasculeTypeCorrection; later toggles do.
    connect(controleTypeCorrection, &DControleBoutonsExclusifs::toggled, this,
            &FenCorrecteur::PriseBasculeTypeCorrection);

    boutonReformulation = new DToolButton(barreBoutons);
    boutonReformulation->setAutoRaise(true);
    boutonReformulation->setIcon(QIcon(QStringLiteral(":/Images/reformulation.svg")));
    boutonReformulation->setIconSize(QSize(22, 22));
    boutonReformulation->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonReformulation->setToolTip(Tr("Reformulation"));
    boutonReformulation->hide();
    // The button has two roles, picked at each click from the current zone's prism. Both the prism
    // and the rephrasing filter may be null, in which case the click falls through to the mode
    // switch.
    connect(boutonReformulation, &QToolButton::clicked, this, [this] {
        ZoneCorrection *zone = DonneZoneCourante();
        CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
        Filtre const *reformulation = Prisme::FiltreReformulation();
        // DescendantDeOuEgal also accepts the rephrasing filter itself, so the parent prism and
        // those below it are treated alike.
        if (ctrl != nullptr && ctrl->prismeCourant != nullptr && reformulation != nullptr &&
            ctrl->prismeCourant->DescendantDeOuEgal(reformulation)) {
            // In a rephrasing prism the button rephrases the target (the
            // bubble's detection, else the current one, else the selection).
            zone->PriseAjouteReformulation();
            return;
        }
        // Clicking the switch's own button, instead of calling the mode change directly, keeps the
        // switch's checked state and the window's mode on the same path as a user's click.
        if (QAbstractButton *bouton = controleTypeCorrection->DonneBouton(QVariant(kModeReformulation)))
            bouton->click();
    });

    // The labels start hidden and take no room in the layout until shown.
    // AfficheInfosMultiDocument shows the summary and the multi-document title, and
    // ActualiseResumeMultiDocument supplies the summary's text.
    etiquetteResume = new QLabel(barreBoutons);
    etiquetteResume->hide();
    etiquetteDocuments = new QLabel(barreBoutons);
    etiquetteDocuments->hide();
    etiquetteMultidocument = new QLabel(Tr("Correcteur Multidocument"), barreBoutons);
    etiquetteMultidocument->hide();

    boutonOptions = CreeBoutonBarre(426, Tr("Options"), Tr("Options"));
    boutonOptions->setObjectName(QStringLiteral("TestUI_FenCorrBoutonOptions"));
    // The settings sets first, then the window's own entries in two groups.
    menuReglages = new MenuJeuReglages(this, false, false, true);
    menuReglages->setObjectName(QStringLiteral("TestUI_MenuReglage"));
    auto *groupeReglages = new QActionGroup(menuReglages);
    // A QActionGroup is exclusive by default; these two groups only gather entries for the menu,
    // so exclusivity is turned off.
    groupeReglages->setExclusive(false);
    actionAlertes = groupeReglages->addAction(DonneTexteActionAlertes(AlertesAffichees()));
    connect(actionAlertes, &QAction::triggered, this, &FenCorrecteur::BasculeAlertes);
    QAction *reglages = groupeReglages->addAction(Tr("Réglages…"));
    connect(reglages, &QAction::triggered, this, [this] { PriseActionMenu(426); });
    auto *groupeDonnees = new QActionGroup(menuReglages);
    groupeDonnees->setExclusive(false);
    QAction *donnees = groupeDonnees->addAction(Tr("Données personnalisées…"));
    connect(donnees, &QAction::triggered, this, [this] { PriseActionMenu(425); });
    menuReglages->AjouteGroupeActions(groupeReglages);
    menuReglages->AjouteGroupeActions(groupeDonnees);
    // The sets, their check marks and the alerts label are refreshed at each opening, because the
    // settings can change between two openings without this menu being told.
    connect(menuReglages, &QMenu::aboutToShow, this, [this] {
        ActualiseMenuReglages();
        if (actionAlertes != nullptr)
            actionAlertes->setText(DonneTexteActionAlertes(AlertesAffichees()));
    });
    connect(menuReglages, &MenuJeuReglages::SignalActionMenu, this, &FenCorrecteur::PriseMenuReglages,
            Qt::UniqueConnection);
    ActualiseMenuReglages();
    boutonOptions->setMenu(menuReglages);
    // With MenuButtonPopup the button's body triggers its default action, command 426, and only
    // the arrow opens the menu. The "Réglages…" entry leads to that same command.
    boutonOptions->setPopupMode(QToolButton::MenuButtonPopup);

    // Visibility of this button and the next two is not settled here: PriseInfosTexteursActualisay
    // shows or hides them according to the zone's agent, and enables the matching actions with
    // them.
    boutonRetourTexteur = CreeBoutonBarre(1032, QString(), Tr("Retour au texteur"));
    boutonEnvoyerCourriel = CreeBoutonBarre(1071, QString(), Tr("Envoyer le courriel"));
    boutonCopierEtFermer =
        CreeBoutonBarre(1072, QString(), Tr("Copier et fermer la fenêtre du correcteur"));
    boutonCopierEtFermer->setObjectName(QStringLiteral("TestUI_FenCorrBoutonCopierEtFermer"));

    // The logo's language is chosen once, at construction. The widget stays hidden until
    // PriseInfosTexteursActualisay finds a zone in its first initialisation.
    QString const logo = FrancaisEstActif(contexte) ? QStringLiteral(":/Images/logo-vigimel-clair-fr.svg")
                                                 : QStringLiteral(":/Images/logo-vigimel-clair-en.svg");
    logoVigimel = new QSvgWidget(logo, barreBoutons);
    logoVigimel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    logoVigimel->hide();

    boutonAnalyseDetaillee = CreeBoutonBarre(974, Tr("Analyse détaillée"), Tr("Analyse détaillée"));

    // Its parent is the window and not the bar of buttons, because ConstruisBarreFavoris later
    // puts it in the favourites area, whose layout takes it over.
    boutonRechercheLing = new QPushButton(this);
    boutonRechercheLing->setObjectName(QStringLiteral("boutonRechercheLing"));
    boutonRechercheLing->setMinimumSize(30, 30);
    boutonRechercheLing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    boutonRechercheLing->setCheckable(true);
    boutonRechercheLing->setChecked(false);
    boutonRechercheLing->setIcon(QIcon(QStringLiteral(":/Images/loupeInspection.svg")));
    boutonRechercheLing->setIconSize(QSize(14, 14));
    boutonRechercheLing->setAccessibleName(Tr("Recherche linguistique"));
    boutonRechercheLing->setToolTip(QString(DonneTexteInfobulle(93)));
    // The clicked signal comes from user clicks and click(), not from setChecked, so code can
    // align the button's checked state without asking for the search again.
    connect(boutonRechercheLing, &QPushButton::clicked, this, [this] { emit SignalAfficherRechercheLing(); });

    // The detections-list toggle: the lists of every tab follow the current
    // tab's list.
    auto *actionListe = new QAction(QIcon(QStringLiteral(":/Images/actionToggleLDD.svg")), QString(), this);
    actionListe->setToolTip(QString(DonneTexteInfobulle(81)));
    connect(actionListe, &QAction::triggered, this, [this] { BasculeListeDetections(); });
    boutonListeDetections->setDefaultAction(actionListe);

    // Each call places the second widget right after the first, so the pairs must stay chained in
    // this order. The chain follows the buttons from left to right as laid out below; whoever
    // moves a button in the layout should move its pair too.
    setTabOrder(boutonEnvoyerCourriel, boutonCopierEtFermer);
    setTabOrder(boutonCopierEtFermer, boutonRetourTexteur);
    setTabOrder(boutonRetourTexteur, boutonOptions);
    setTabOrder(boutonOptions, boutonAnalyseDetaillee);
    setTabOrder(boutonAnalyseDetaillee, boutonZoom);
    setTabOrder(boutonZoom, boutonDictionnaires);
    setTabOrder(boutonDictionnaires, boutonGuides);

    layoutBarre->addWidget(etiquetteMultidocument);
    if (multiDocument)
        layoutBarre->addSpacing(5);
    layoutBarre->addWidget(etiquetteResume);
    layoutBarre->addWidget(etiquetteDocuments);
    layoutBarre->addWidget(boutonEnvoyerCourriel);
    layoutBarre->addWidget(boutonCopierEtFermer);
    layoutBarre->addWidget(boutonRetourTexteur);
    // This stretch and the one after the mode switch share the free width equally. The switch is
    // therefore centred between the left and right groups, not on the window, and shifts when
    // buttons appear or disappear on one side.
    layoutBarre->addStretch();
    layoutBarre->addWidget(controleTypeCorrection);
    layoutBarre->addStretch();
    layoutBarre->addWidget(boutonReformulation);
    layoutBarre->addWidget(logoVigimel);
    layoutBarre->addWidget(boutonOptions);
    layoutBarre->addWidget(boutonAnalyseDetaillee);
    layoutBarre->addWidget(boutonZoom);
    auto *separateur = new QFrame(barreBoutons);
    separateur->setFixedSize(1, 28);
    // The colour is written into the style sheet as a fixed value when the bar is built, so this
    // line does not follow a later theme change by itself.
    separateur->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }")
                                  .arg(ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurSeparateur")).name()));
    layoutBarre->addWidget(separateur);
    layoutBarre->addWidget(boutonDictionnaires);
    layoutBarre->addWidget(boutonGuides);
    // Polishing again makes the style re-evaluate the frame with the object name it received after
    // its construction.
    barreBoutons->style()->unpolish(barreBoutons);
    barreBoutons->style()->polish(barreBoutons);
}

// The label states what a click will do, not the present state: visible alerts give "Masquer les
// alertes".
QString FenCorrecteur::DonneTexteActionAlertes(bool affichees)
{
    return Tr(affichees ? "Masquer les alertes" : "Afficher les alertes");
}

// Without a context the alerts count as hidden.
bool FenCorrecteur::AlertesAffichees() const
{
    return contexte != nullptr && contexte->DonnePrefs().ReglRapideAlertes();
}

// Flips the state held by the context's preferences, which is the one AlertesAffichees reads, then
// passes the same value to the preferences store when it exists. For example, with alerts shown,
// affichees becomes false, both places receive false and the entry reads "Afficher les alertes".
void FenCorrecteur::BasculeAlertes()
{
    if (contexte == nullptr)
        return;
    bool const affichees = !AlertesAffichees();
    contexte->DonnePrefs().MetsReglRapideAlertes(affichees);
    // The preferences store saves its section and tells its subscribers.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->MetsReglRapideAlertes(affichees);
    // The state is read back from the preferences instead of reusing the local value, so the label
    // shows what was really stored.
    if (actionAlertes != nullptr)
        actionAlertes->setText(DonneTexteActionAlertes(AlertesAffichees()));
}

// Refills the menu from the settings catalogue and the name of the parent set. Without a sets
// controller the name is empty; without a catalogue the menu takes its form without settings.
void FenCorrecteur::ActualiseMenuReglages()
{
    if (menuReglages == nullptr)
        return;
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    UniChaine const parent = jeux != nullptr ? jeux->DonneNomJeuParent() : UniChaine();
    if (ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance())
        menuReglages->MetAJour(*catalogue, parent);
    else
        menuReglages->MetAJourSansReglages();
}

// The signal gives only the kind of entry; which set was chosen is read from the menu's checked
// action. Saving and notifying at the end happen in every case, even when no set was applied.
void FenCorrecteur::PriseMenuReglages(MenuJeuReglages::eActions action)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    if (menuReglages != nullptr && catalogue != nullptr) {
        if (action == MenuJeuReglages::ActionJeuPredefini) {
            QAction *coche = menuReglages->DonneActionPredefinieCochee();
            bool valide = false;
            // valide tells a real number from a failed conversion, which also yields 0. With no
            // checked action it stays false and nothing is applied.
            int const genre = coche != nullptr ? coche->data().toInt(&valide) : 0;
            if (valide && genre >= ReglagesLing::kReglagesConseilles && genre <= ReglagesLing::kSensibiliteMinimale) {
                catalogue->ReglagesPredefinis(genre);
                // A predefined set has no personal set behind it, so the parent name is cleared;
                // otherwise the menu would go on receiving the former personal set as parent.
                if (jeux != nullptr)
                    jeux->MetsJeuParent(UniChaine());
            }
        } else if (action == MenuJeuReglages::ActionJeuPersonnel) {
            QAction *coche = menuReglages->DonneActionJeuPersonnelCochee();
            UniChaine const identifiant(coche != nullptr ? coche->data().toString() : QString());
            // The result is null when there is no controller or no identifier, so jeux is known to
            // be non-null inside the test below.
            CtrlJeuxDeReglages::Jeu jeu = jeux != nullptr && !identifiant.EstVide() ? jeux->DonneJeu(identifiant)
                                                                                       : CtrlJeuxDeReglages::Jeu();
            // A set gone since the menu was filled changes nothing.
            if (jeu) {
                jeux->MetsJeuParent(identifiant);
                if (ReglagesLinguistiques *ling = catalogue->DonneReglagesLinguistiques()) {
                    // Qt does not support exceptions leaving a slot, so a failure of Deserialise
                    // stops here with a warning. The steps after it still run, saving and
                    // announcing whatever part was applied.
                    try {
                        ling->Deserialise(jeu.get());
                    } catch (...) {
                        qWarning("Corrector window: the settings set was only partly applied");
                    }
                }
            }
        }
    }
    // Saving comes before the notification, so the correctors are told once the new settings have
    // been written out.
    if (Prefs *prefs = Prefs::Instance())
        prefs->SauvegardeReglagesEtPreferences();
    if (Appli *appli = Appli::Instance())
        appli->NotifieCorrecteursChangementReglages(10);
}

// Must run after ConstruisBarreBoutons, which creates boutonRechercheLing. Adding the two buttons
// to this layout makes them children of the new frame, whatever their parent was before.
void FenCorrecteur::ConstruisBarreFavoris()
{
    parentBarreFavoris = new QFrame(this);
    parentBarreFavoris->setObjectName(QStringLiteral("ParentBarreFavoris"));
    auto *disposition = new QHBoxLayout(parentBarreFavoris);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->setContentsMargins(10, 0, 5, 0);
    barreFavoris = new BarreFavoris(parentBarreFavoris);
    // The stretch of 1 gives the favourites all the spare width and keeps the two buttons at the
    // right edge.
    disposition->addWidget(barreFavoris, 1);
    disposition->addWidget(boutonRechercheLing);
    disposition->addWidget(boutonListeDetections);
    // Changing a widget's parent hides it in Qt, and an earlier hide() would persist; the explicit
    // show covers both.
    boutonListeDetections->show();
    // The frame's events now pass through the window's eventFilter before the frame handles them.
    parentBarreFavoris->installEventFilter(this);
}

bool FenCorrecteur::FrancaisActif() const { return FrancaisEstActif(contexte); }

bool FenCorrecteur::AnglaisActif() const
{
    return contexte != nullptr && contexte->DonnePrefs().LangueEstActive(eLangue::Anglais);
}

bool FenCorrecteur::ListeDetectionsVisible() const
{
    // Without a tab nothing hides the list: the next tab shows it.
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return true;
    // isVisibleTo ignores whether the zone itself is on screen: the answer stays true in a
    // minimised window as long as the panel was not hidden within its zone. A zone without a panel
    // counts as not showing the list.
    return zone->DonnePanneauDetections() != nullptr && zone->DonnePanneauDetections()->isVisibleTo(zone);
}

// The current tab decides for all: if its list is visible, every tab's list is hidden, including
// those that already were, so tabs that differed agree again after one click.
void FenCorrecteur::BasculeListeDetections()
{
    if (DonneZoneCourante() != nullptr)
        MontreListeDetections(!ListeDetectionsVisible());
}

// Without a tab the zone passed on is null.
void FenCorrecteur::ActualiseBarreFavoris(bool relire)
{
    PriseActualiseBarreFavoris(DonneZoneCourante(), relire);
}

// In a background tab, setVisible only records the choice, and Qt applies it when that tab is
// shown. Zones without a panel are skipped.
void FenCorrecteur::MontreListeDetections(bool montrer)
{
    for (ZoneCorrection *zone : DonneZones())
        if (QWidget *panneau = zone->DonnePanneauDetections())
            panneau->setVisible(montrer);
}
