/*
 * Builds a one-row bar of statistics, command buttons, detections, language control and menu, and
 * rearranges it to the width it gets. MetsStatistiques stores the texts and makes their menu
 * entries, then ActualiseStats refills the combo box and puts the gap and the springs in place;
 * resizeEvent decides what the width can hold. AjusteBoutons links the buttons to the window's
 * actions from the commands permitted at that moment. The arrangement rules are free functions in
 * disposition_barre that see plain values and no widget. troisStats, texteStats and the two placed
 * flags carry the state between these steps.
 */
#include "Quorvel/correction-zone/BarreDeControle.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolButton>

#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/ControleLangue.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

// The window's command numbers with which the buttons are created. AjusteBoutons may later link
// the buttons for correcting and ignoring to other numbers.
constexpr int kCmdPrecedente = 1042;
constexpr int kCmdCorriger = 979;
constexpr int kCmdIgnorer = 1000;
constexpr int kCmdDictionnaire = 1025;
constexpr int kCmdSuivante = 1044;

// The spelling is part of the saved preferences: with a changed key, a user's earlier choice would
// no longer be found and the default would apply.
QString const kCleCommandes = QStringLiteral("fenetres_DPI/Correcteur/BarreBoutonsAffichay");
QString const kCleStatsLangue = QStringLiteral("fenetres_DPI/Correcteur/StatsAffichay_Langue");

// Accepts the 1 and 0 that EcrisBooleen writes, and also true and false in any letter case. Other
// text, an empty one included, gives the default, as does a missing preferences object.
bool LisBooleen(QString const &cle, bool defaut)
{
    PrefsQt *prefs = PrefsQt::Instance();
    if (prefs == nullptr)
        return defaut;
    QVariant const v = prefs->DonneValeur(0, UniChaine(cle), defaut);
    QString const texte = v.toString().trimmed().toLower();
    if (texte == QLatin1String("1") || texte == QLatin1String("true"))
        return true;
    if (texte == QLatin1String("0") || texte == QLatin1String("false"))
        return false;
    return defaut;
}

void EcrisBooleen(QString const &cle, bool valeur)
{
    if (PrefsQt *prefs = PrefsQt::Instance())
        prefs->MetsValeur(0, UniChaine(cle), valeur ? 1 : 0);
}

// Measures by size hint, not by present size, so that the overflow test tells what would fit
// rather than what is on screen now. An item that is neither widget nor spacer gives an invalid
// size.
QSize DonneTailleItemPourTest(QLayoutItem *item)
{
    if (item != nullptr && (item->widget() != nullptr || item->spacerItem() != nullptr))
        return item->sizeHint();
    return QSize();
}

QAccessibleInterface *CreeAccessibleBarre(QWidget *widget)
{
    return BarreDeControleAccessible::Cree(widget);
}

} // namespace

// ---- Arrangement rules ----

namespace disposition_barre {

// The statistics stand at the left beside visible buttons when there is something to show: a
// filled line or the combo box.
bool StatistiquesAGauche(bool boutonsVisibles, bool troisStatistiques, bool libelleNonVide, bool comboVisible)
{
    return boutonsVisibles && troisStatistiques && (libelleNonVide || comboVisible);
}

// The more free room there is (somme), the larger the share of the width that statistics and gap
// take together. For a width of 600 and statistics of 150, a somme of 100 gives 600/3 - 150 = 50;
// a somme of 20 gives 600/5 - 150 = -30, raised to 0.
int LargeurEcart(int largeur, bool aGauche, int somme, int largeurStatistiques)
{
    if (!aGauche)
        return 10;
    int const part = somme > 80 ? largeur / 3 : somme > 30 ? largeur / 4 : largeur / 5;
    return std::max(0, part - largeurStatistiques);
}

// In the result, a combo of 1 shows the box, 0 hides it, and resizeEvent leaves it alone when
// negative. On overflow the line gives way to the box; if the box has no items, both go.
ArrangementStatistiques DecideStatistiques(bool deborde, bool troisStatistiques, bool comboAItems)
{
    ArrangementStatistiques a;
    if (!troisStatistiques)
        return a;
    if (deborde) {
        a.combo = comboAItems ? 1 : 0;
        a.libelleComplet = false;
    } else {
        a.combo = 0;
        a.libelleComplet = true;
    }
    return a;
}

// A text without a matching tick counts as ticked. Three spaces are put before each text taken,
// and the leading ones are trimmed at the end: "12 mots" and "3 phrases" give "12 mots   3
// phrases".
QString JoinsStatistiques(QStringList const &textes, QList<bool> const &coches)
{
    QString texte;
    for (qsizetype i = 0; i < textes.size(); ++i)
        if (i >= coches.size() || coches[i])
            texte = QStringLiteral("%1   %2").arg(texte, textes[i]);
    return texte.trimmed();
}

} // namespace disposition_barre

// ---- The bar ----

BarreDeControle::BarreDeControle(IServicesZoneTexte *zone, QWidget *parent) : QFrame(parent), zone(zone)
{
    // The static makes the registration happen once, however many bars are created.
    static bool const enregistree = EnregistreInterfaceAccessible(QStringLiteral("BarreDeControle"),
                                                                  &CreeAccessibleBarre);
    (void)enregistree;
    setObjectName(QStringLiteral("BarreStats"));

    libelleStats = new QLabel(this);
    libelleStats->setObjectName(QStringLiteral("TestUI_FenCorrBarreStatStatistiques"));
    // The texts are the engine's counts: never markup.
    libelleStats->setTextFormat(Qt::PlainText);
    libelleDetections = new QLabel(this);
    libelleDetections->setObjectName(QStringLiteral("TestUI_FenCorrBarreStatDetections"));
    libelleDetections->setTextFormat(Qt::PlainText);
    combo = new DComboBox(this);
    combo->setProperty(DStyleProxy::DonneNomStyleComboBoxSansFrame(), true);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // An explicit hide, because the arrangement code asks isHidden(). That tells this choice even
    // while the bar itself is not on screen, when isVisible() would be false.
    combo->hide();

    barreBoutons = new QFrame(this);
    barreBoutons->setObjectName(QStringLiteral("BarreBoutons"));
    auto *rangee = new QHBoxLayout(barreBoutons);
    rangee->setContentsMargins(0, 0, 0, 0);
    barreBoutons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    IFenetreCorrecteur *fenetre = zone != nullptr ? zone->DonneFenetreDeZone() : nullptr;
    // Without a zone, a window or a button from the window, a plain button takes the place, so the
    // members are not null. The parent has to be barreBoutons itself, since AjusteTailleIcones
    // looks at its direct children.
    auto creeBouton = [&](int commande) {
        QToolButton *bouton = fenetre != nullptr ? fenetre->CreeBoutonCommande(commande, 25) : nullptr;
        if (bouton == nullptr)
            bouton = new QToolButton;
        bouton->setParent(barreBoutons);
        bouton->setFixedSize(27, 25);
        rangee->addWidget(bouton);
        return bouton;
    };
    boutonPrecedent = creeBouton(kCmdPrecedente);
    boutonPrecedent->setAccessibleName(TraduisTexteQuorvel("Détection précédente"));
    boutonCorriger = creeBouton(kCmdCorriger);
    // This menu and that of boutonIgnorer start empty; AjusteBoutons fills them.
    menuCorriger = new DMenu(boutonCorriger);
    boutonCorriger->setMenu(menuCorriger);
    boutonCorriger->setProperty("DesactiveFleche", true);
    boutonCorriger->setObjectName(QStringLiteral("TestUI_FenCorrBarreStatBoutonCorriger"));
    boutonIgnorer = creeBouton(kCmdIgnorer);
    menuIgnorer = new DMenu(boutonIgnorer);
    boutonIgnorer->setMenu(menuIgnorer);
    boutonIgnorer->setProperty("DesactiveFleche", true);
    boutonDictionnaire = creeBouton(kCmdDictionnaire);
    boutonSuivant = creeBouton(kCmdSuivante);
    boutonSuivant->setAccessibleName(TraduisTexteQuorvel("Détection suivante"));

    controleLangue = new ControleLangue(zone, this);
    controleLangue->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Connected only when there is a zone, so the lambda need not test it. It writes this->zone
    // because the constructor's parameter hides the member and is not captured.
    if (zone != nullptr)
        connect(controleLangue, &ControleLangue::SignalLangueCliquay, this,
                [this](eLangue langue) { this->zone->SignaleLangueCliquay(langue); });

    boutonMenu = new QToolButton(this);
    boutonMenu->setObjectName(QStringLiteral("BoutonMenu"));
    boutonMenu->setFixedSize(18, 18);
    boutonMenu->setIcon(QIcon(QStringLiteral(":/Images/BoutonMenu.svg")));
    boutonMenu->setIconSize(QSize(18, 18));
    boutonMenu->setText(TraduisTexteQuorvel("Menu"));
    boutonMenu->setAccessibleName(TraduisTexteQuorvel("Afficher plus d’options"));
    boutonMenu->setPopupMode(QToolButton::InstantPopup);
    boutonMenu->setProperty("DesactiveFleche", true);
    // The button opens the language control's own menu, and the bar adds its entries to that menu.
    // setMenu does not take ownership.
    boutonMenu->setMenu(controleLangue->DonneMenu());

    ecart = new QFrame(this);
    ecart->setMinimumWidth(0);
    cadreFin = new QFrame(this);
    cadreFin->setFixedWidth(5);
    // Spacer items have no parent object: the layout deletes those it holds, and the bar must
    // delete one that is out of it. The two placed flags record which case applies and must change
    // together with the layout.
    ressortAvant = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding);
    ressortApres = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding);

    disposition = new LayoutHorizontalAvecChevron(this, nullptr, 0);
    disposition->setContentsMargins(10, 0, 5, 0);
    disposition->addWidget(combo);
    disposition->addWidget(libelleStats);
    disposition->addWidget(ecart);
    disposition->addWidget(barreBoutons);
    disposition->addItem(ressortApres);
    ressortApresPlace = true;
    disposition->addWidget(libelleDetections);
    disposition->addWidget(controleLangue);
    disposition->addWidget(cadreFin);
    disposition->addWidget(boutonMenu);

    // Each call puts its second widget right after its first, so the calls have to follow the
    // order of the chain.
    QWidget::setTabOrder(boutonPrecedent, boutonCorriger);
    QWidget::setTabOrder(boutonCorriger, boutonIgnorer);
    QWidget::setTabOrder(boutonIgnorer, boutonDictionnaire);
    QWidget::setTabOrder(boutonDictionnaire, boutonSuivant);
    QWidget::setTabOrder(boutonSuivant, boutonMenu);

    DMenu *menu = controleLangue->DonneMenu();
    // Entries inserted before this action keep their order of insertion: commands, statistics per
    // document, separator. MetsStatistiques later inserts its own between the separator and this
    // action.
    QAction *avant = controleLangue->DonneActionStatsLangue();
    actionCommandes = new QAction(TraduisTexteQuorvel("Afficher les commandes"), this);
    actionCommandes->setCheckable(true);
    // Ticked before toggled is connected below, so the lambda does not run on a bar that is still
    // being built.
    actionCommandes->setChecked(true);
    actionCommandes->setData(kCleCommandes);
    menu->insertAction(avant, actionCommandes);
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    // The action exists even when the corrector has a single document; it is then simply left out
    // of the menu.
    actionParDocument = new QAction(TraduisTexteQuorvel("Statistiques par document"), this);
    actionParDocument->setCheckable(true);
    actionParDocument->setChecked(false);
    if (ctrl != nullptr && ctrl->estMultiDocument)
        menu->insertAction(avant, actionParDocument);
    menu->insertSeparator(avant);

    // toggled, unlike triggered, also reports a tick set by code, so LisPreferences takes this
    // path too. The buttons are shown or hidden first because ActualiseStats reads their state to
    // place the springs.
    connect(actionCommandes, &QAction::toggled, this, [this](bool c) {
        barreBoutons->setVisible(c);
        emit SignalBarreDeControlePetite(!c);
        ActualiseStats();
    });
    connect(actionParDocument, &QAction::toggled, this, [this](bool c) {
        if (CtrlCorrecteur *controleur = this->zone != nullptr ? this->zone->DonneCtrlCorrecteur() : nullptr)
            controleur->MetsStatistiquesParDocument(c);
        ActualiseStats();
    });
}

// The layout frees the springs it still holds, so deleting a placed one here would free it twice.
BarreDeControle::~BarreDeControle()
{
    // A spacer out of the layout is the bar's.
    if (!ressortAvantPlace)
        delete ressortAvant;
    if (!ressortApresPlace)
        delete ressortApres;
}

DMenu *BarreDeControle::DonneMenu() const
{
    return controleLangue->DonneMenu();
}

// Null for a value outside 1 to 6; callers test the result.
QAction *BarreDeControle::DonneActionLangue(int valeur) const
{
    if (valeur < 1 || valeur > 6)
        return nullptr;
    return ControleLangue::TrouveActionParValeur(controleLangue->DonneMenu(), valeur);
}

// Searched afresh at each use, because ActualiseStats takes items out and puts them back, which
// shifts the positions. Gives -1 for a widget that is not in the layout.
int BarreDeControle::IndexDe(QWidget *widget) const
{
    for (int i = 0; i < disposition->count(); ++i)
        if (disposition->itemAt(i)->widget() == widget)
            return i;
    return -1;
}

// takeAt hands the item back without deleting it, so that a spring can be inserted again later.
// From then on it belongs to the bar, and the caller clears its placed flag. An item not in the
// layout is ignored.
void BarreDeControle::RetireDuLayout(QLayoutItem *item)
{
    for (int i = 0; i < disposition->count(); ++i)
        if (disposition->itemAt(i) == item) {
            disposition->takeAt(i);
            return;
        }
}

// What is deleted is the layout's item around the gap, not the frame ecart, which stays a child of
// the bar. insertWidget makes a new item for it.
void BarreDeControle::RetireEcart()
{
    int const i = IndexDe(ecart);
    if (i >= 0)
        delete disposition->takeAt(i);
}

// A readable picture of the layout. A bar just built gives combo, libelle, ecart, boutons,
// ressort>, detections, langue, fin, menu. The springs are compared as items because they have no
// widget.
QStringList BarreDeControle::DonneOrdreItems() const
{
    QStringList ordre;
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem *item = disposition->itemAt(i);
        QWidget *w = item->widget();
        if (item == ressortAvant)
            ordre << QStringLiteral("ressort<");
        else if (item == ressortApres)
            ordre << QStringLiteral("ressort>");
        else if (w == combo)
            ordre << QStringLiteral("combo");
        else if (w == libelleStats)
            ordre << QStringLiteral("libelle");
        else if (w == ecart)
            ordre << QStringLiteral("ecart");
        else if (w == barreBoutons)
            ordre << QStringLiteral("boutons");
        else if (w == libelleDetections)
            ordre << QStringLiteral("detections");
        else if (w == controleLangue)
            ordre << QStringLiteral("langue");
        else if (w == cadreFin)
            ordre << QStringLiteral("fin");
        else if (w == boutonMenu)
            ordre << QStringLiteral("menu");
        else
            ordre << QStringLiteral("?");
    }
    return ordre;
}

void BarreDeControle::MetsStatistiques(QString const &detections, QStringList const &statistiques)
{
    textesStats = statistiques;
    // The actions are made once, from the first list that is not empty, and later calls only
    // rename them. Ticks and keys therefore follow the position, not the text: the first statistic
    // keeps the key ending in "StatsAffichay_0". Texts beyond the number of actions have no entry
    // and count as ticked.
    if (actionsStats.isEmpty()) {
        DMenu *menu = controleLangue->DonneMenu();
        for (qsizetype i = 0; i < statistiques.size(); ++i) {
            auto *action = new QAction(this);
            action->setCheckable(true);
            QString const cle =
                QStringLiteral("%1%2%3").arg(QStringLiteral("fenetres_DPI/Correcteur/"), QStringLiteral("StatsAffichay_"),
                                             QString::number(i));
            action->setData(cle);
            action->setChecked(LisBooleen(cle, true));
            // triggered reports the user's choices and not ticks set by code, so the setChecked
            // above or a later one causes no refresh.
            connect(action, &QAction::triggered, this, &BarreDeControle::ActualiseStats);
            menu->insertAction(controleLangue->DonneActionStatsLangue(), action);
            actionsStats.append(action);
        }
    }
    // A later call with fewer texts leaves the extra actions without a
    // statistic: they are hidden rather than shown with an old text.
    for (qsizetype i = 0; i < actionsStats.size(); ++i) {
        actionsStats[i]->setVisible(i < statistiques.size());
        if (i < statistiques.size())
            actionsStats[i]->setText(statistiques[i]);
    }
    libelleDetections->setText(detections);
    // Comes last because it reads the stored texts and the ticks of the actions made above.
    ActualiseStats();
}

bool BarreDeControle::EstAJour(QString const &detections, QStringList const &statistiques) const
{
    if (libelleDetections->text() != detections || combo->count() != statistiques.size())
        return false;
    for (qsizetype i = 0; i < statistiques.size(); ++i)
        if (combo->itemText(static_cast<int>(i)) != statistiques[i])
            return false;
    return true;
}

void BarreDeControle::ActualiseStats()
{
    troisStats = textesStats.size() == 3;
    if (troisStats) {
        QList<bool> coches;
        for (qsizetype i = 0; i < textesStats.size(); ++i)
            coches.append(i >= actionsStats.size() || actionsStats[i]->isChecked());
        texteStats = disposition_barre::JoinsStatistiques(textesStats, coches);
        // Read before clear(), which resets it; the -1 of an empty box becomes 0. The position is
        // kept, not the text, and is limited to the last item: index 2 with two texts left becomes
        // 1. With no text left it becomes -1, no selection.
        int const index = std::max(0, combo->currentIndex());
        combo->clear();
        for (qsizetype i = 0; i < textesStats.size(); ++i)
            if (coches[i])
                combo->addItem(QIcon(), textesStats[i]);
        combo->setCurrentIndex(std::min(index, combo->count() - 1));
        combo->adjustSize();
        // The line follows the choices at once; the next resize may trade it
        // for the combo box.
        if (!combo->isVisible())
            libelleStats->setText(texteStats);
    } else {
        combo->clear();
        libelleStats->clear();
    }

    // Springs and gap are removed first and then inserted where the new arrangement wants them, so
    // that repeated calls do not place one twice. Each flag is cleared along with its removal.
    RetireDuLayout(ressortAvant);
    ressortAvantPlace = false;
    RetireDuLayout(ressortApres);
    ressortApresPlace = false;
    RetireEcart();
    bool const aGauche = disposition_barre::StatistiquesAGauche(
        !barreBoutons->isHidden(), troisStats, !libelleStats->text().isEmpty(), !combo->isHidden());
    // Asked after the removals, which shift the positions. It is asked again below, since
    // inserting the gap pushes the buttons one place further.
    int const boutons = IndexDe(barreBoutons);
    disposition->insertWidget(boutons, ecart);
    if (aGauche) {
        disposition->insertItem(IndexDe(barreBoutons) + 1, ressortApres);
    } else {
        // Gives ressort<, combo, libelle, ecart, boutons, detections, langue, fin, ressort>, menu:
        // the springs enclose everything but the menu button, which stays last. In the other case
        // the single spring right after the buttons pushes what follows to the right.
        disposition->insertItem(0, ressortAvant);
        ressortAvantPlace = true;
        disposition->insertItem(disposition->count() - 1, ressortApres);
    }
    ressortApresPlace = true;

    // May lead to a resizeEvent, which measures the springs and the gap, so they have to be back
    // in place by now.
    adjustSize();
    AjusteTailleIcones();
    if (!combo->isHidden() && !controleLangue->isHidden())
        controleLangue->MetsFormeLongue(true);
    controleLangue->Actualise();
}

// Direct children only, so the search does not go down into the menus that belong to the buttons.
void BarreDeControle::AjusteTailleIcones()
{
    for (QToolButton *bouton : barreBoutons->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        bouton->setIconSize(QSize(12, 12));
}

QAction *BarreDeControle::Action(int commande) const
{
    IFenetreCorrecteur *fenetre = zone != nullptr ? zone->DonneFenetreDeZone() : nullptr;
    return fenetre != nullptr ? fenetre->DonneActionCommande(commande) : nullptr;
}

// The numbers are in order of preference. For 981, 977, 979, the first enabled action is taken; if
// none is enabled, the last one that exists is, so the button still has an action to show. Null
// means that the window has none of them.
QAction *BarreDeControle::PremiereActive(std::initializer_list<int> commandes) const
{
    QAction *derniere = nullptr;
    for (int commande : commandes) {
        QAction *action = Action(commande);
        if (action == nullptr)
            continue;
        if (action->isEnabled())
            return action;
        derniere = action;
    }
    return derniere;
}

void BarreDeControle::AjusteBoutons(eCommandesCorrecteur commandes)
{
    IFenetreCorrecteur *fenetre = zone != nullptr ? zone->DonneFenetreDeZone() : nullptr;
    if (fenetre == nullptr)
        return;
    auto permise = [commandes](eCommandesCorrecteur c) { return (commandes & c) != cmdAucune; };
    fenetre->AssocieActionBouton(boutonPrecedent, Action(kCmdPrecedente));
    fenetre->AssocieActionBouton(boutonSuivant, Action(kCmdSuivante));
    fenetre->AssocieActionBouton(boutonDictionnaire, Action(kCmdDictionnaire));

    // The order of the tests is a priority, as the button can carry a single role: when both
    // cmdCorriger and cmdSupprimer are permitted, it corrects.
    if (permise(cmdCorriger)) {
        fenetre->AssocieActionBouton(boutonCorriger, PremiereActive({981, 977, 979}));
    } else if (permise(cmdRetablir)) {
        fenetre->AssocieActionBouton(boutonCorriger, PremiereActive({992, 988, 990}));
    } else if (permise(cmdUniformiser)) {
        fenetre->AssocieActionBouton(boutonCorriger, PremiereActive({984, 998}));
    } else if (permise(cmdRemplacer)) {
        fenetre->AssocieActionBouton(boutonCorriger, PremiereActive({987, 986}));
    } else if (permise(cmdSupprimer)) {
        fenetre->AssocieActionBouton(boutonCorriger, Action(1020));
    } else {
        // None of the five roles is permitted: the button stays linked to command 979 and is
        // disabled.
        fenetre->AssocieActionBouton(boutonCorriger, Action(979));
        boutonCorriger->setEnabled(false);
    }

    bool const ignorer = permise(cmdIgnorer);
    bool const taire = permise(cmdTaire);
    bool const reactiver = permise(cmdReactiver);
    // The second set is used when cmdReactiver is permitted without cmdIgnorer and cmdTaire. In
    // the other cases, nothing permitted included, the first set is used.
    if ((!ignorer && !taire && !reactiver) || ignorer || taire)
        fenetre->AssocieActionBouton(boutonIgnorer, PremiereActive({1006, 1002, 1004}));
    else
        fenetre->AssocieActionBouton(boutonIgnorer, PremiereActive({1014, 1015}));

    // zone needs no test here, since fenetre was obtained from it.
    if (CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur()) {
        eCommandesCorrecteur actives = cmdAucune;
        eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(kMenuCBarreControle, actives);
        fenetre->RemplisMenuCommandes(menuCorriger, kMenuCBarreControle, montrees, actives);
        // Emptied again so that the active commands of the first menu do not carry over into the
        // second.
        actives = cmdAucune;
        eCommandesCorrecteur const montreesSecond =
            ctrl->DonneCommandesPermisesPourMenu(kMenuCBarreControleSecond, actives);
        fenetre->RemplisMenuCommandes(menuIgnorer, kMenuCBarreControleSecond, montreesSecond, actives);
    }
    AjusteTailleIcones();
}

// A tick that changes here sends toggled, so a stored 0 also hides the buttons at once. The
// statistics' own entries read their preferences when MetsStatistiques makes them.
void BarreDeControle::LisPreferences()
{
    actionCommandes->setChecked(LisBooleen(kCleCommandes, true));
    controleLangue->DonneActionStatsLangue()->setChecked(LisBooleen(kCleStatsLangue, true));
}

// For the commands and the statistics, the key is the one stored as the action's data, so it
// matches the one read. Before the first MetsStatistiques there are no statistics actions, and
// their saved choices stay untouched. The choice per document is not saved here.
void BarreDeControle::SauvePreferences()
{
    EcrisBooleen(actionCommandes->data().toString(), actionCommandes->isChecked());
    for (QAction *action : actionsStats)
        EcrisBooleen(action->data().toString(), action->isChecked());
    QAction *langue = controleLangue->DonneActionStatsLangue();
    EcrisBooleen(langue->data().toString(), langue->isChecked());
}

// Asks how many items would have to be hidden at this size if one widget were not there. The item
// is removed from a local list, so the layout itself does not change. For the combo box, the first
// of box and gap found in the list goes, and the search stops there.
int BarreDeControle::CompteMasques(QSize const &taille, QWidget *sans) const
{
    LayoutHorizontalAvecChevron::ListeItems liste = disposition->PreteListe();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        QWidget *w = liste[i].second->widget();
        if (w != nullptr && (w == sans || (sans == combo && w == ecart))) {
            liste.removeAt(i);
            break;
        }
    }
    return disposition->TestDonneNombreItemMasque(taille, &DonneTailleItemPourTest, liste);
}

void BarreDeControle::resizeEvent(QResizeEvent *evenement)
{
    QSize const taille = evenement->size();
    if (disposition != nullptr && !taille.isEmpty()) {
        // Measuring starts from the widest form, with the long language text and the full line.
        // Starting from the result of the previous resize, a bar that grew could not return to its
        // full form.
        controleLangue->MetsFormeLongue(true);
        libelleStats->setText(texteStats);
        // The combo box is left out because it would replace the line, not stand beside it.
        bool const deborde = CompteMasques(taille, combo) > 0;
        disposition_barre::ArrangementStatistiques const a =
            disposition_barre::DecideStatistiques(deborde, troisStats, combo->count() > 0);
        if (a.combo >= 0)
            combo->setVisible(a.combo == 1);
        if (!a.libelleComplet)
            libelleStats->clear();
        // Second step: if the bar overflows even with the line left out of the measure, the
        // language control gives up its long form.
        if (deborde && CompteMasques(taille, libelleStats) > 0)
            controleLangue->MetsFormeLongue(false);

        bool const aGauche = disposition_barre::StatistiquesAGauche(
            !barreBoutons->isHidden(), troisStats, !libelleStats->text().isEmpty(), !combo->isHidden());
        // The gap's present width counts as free room, so it is read before setFixedWidth changes
        // it below.
        int const somme = ressortApres->sizeHint().width() + ecart->width();
        int const largeurStats = !combo->isHidden() ? combo->width() : libelleStats->sizeHint().width();
        ecart->setFixedWidth(disposition_barre::LargeurEcart(taille.width(), aGauche, somme, largeurStats));
    }
    QFrame::resizeEvent(evenement);
}

// Counts the combo box instead of the full line, since that is the narrower form resizeEvent falls
// back to. The gap, the springs and the end frame are left out, while the buttons count even when
// hidden. The height is that of the tallest widget counted plus the margins.
QSize BarreDeControle::minimumSizeHint() const
{
    QMargins const m = disposition->contentsMargins();
    int largeur = m.left() + m.right();
    if (troisStats)
        largeur += combo->sizeHint().width();
    largeur += barreBoutons->sizeHint().width() + libelleDetections->sizeHint().width() +
               controleLangue->minimumSizeHint().width() + boutonMenu->minimumSizeHint().width();
    int hauteur = 0;
    int const marges = m.top() + m.bottom();
    if (troisStats)
        hauteur = std::max(hauteur, std::max(0, marges + combo->sizeHint().height()));
    // The casts give the list a single element type, without which the braces could not be
    // deduced.
    for (QWidget const *w : {static_cast<QWidget const *>(barreBoutons), static_cast<QWidget const *>(libelleDetections),
                             static_cast<QWidget const *>(controleLangue), static_cast<QWidget const *>(boutonMenu)})
        hauteur = std::max(hauteur, marges + w->sizeHint().height());
    return QSize(largeur, hauteur);
}

// ---- Accessibility ----

BarreDeControleAccessible::BarreDeControleAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Client)
{
}

// A name set on the widget wins. Otherwise the name is made from the bar's title and the
// statistics line as it stands, so it follows each refresh.
QString BarreDeControleAccessible::text(QAccessible::Text t) const
{
    QString const herite = QAccessibleWidget::text(t);
    if (!herite.isEmpty() || t != QAccessible::Name)
        return herite;
    auto const *barre = qobject_cast<BarreDeControle const *>(widget());
    QString const stats = barre != nullptr ? barre->DonneLibelleStatistiques()->text() : QString();
    return QString(TraduisTexteQuorvel("Barre de contrôle")) + QStringLiteral(". ") + stats;
}

// Null for a widget of another type; otherwise a new object that passes to the caller.
QAccessibleInterface *BarreDeControleAccessible::Cree(QWidget *widget)
{
    if (qobject_cast<BarreDeControle *>(widget) == nullptr)
        return nullptr;
    return new BarreDeControleAccessible(widget);
}
