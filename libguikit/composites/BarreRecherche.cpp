/*
 * Builds the find and replace bar and turns its buttons, menu choices and keys into calls on the
 * base class WidgetRechercheAbstrait. The constructor calls Construis first, since the
 * connections, menu and event filters all use the widgets it creates. ActualiserEtatPanneau then
 * carries the state of the fields and the menu into the base as two strings and a set of option
 * bits. News comes back through ActualiseOccurrences and MetEnCoursDeRemplacerTout, which share
 * remplacementEnCours to decide which buttons are usable.
 */
#include "libguikit/composites/BarreRecherche.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

// The French wording passed by the callers doubles as the lookup identifier, so rewording a
// literal also changes what is looked up.
QString BarreRechercheTexte(char const *identifiant)
{
    return LocaliserPourGui(ChaineLocalisable(identifiant, "", "GUI"));
}

// The field is created without a parent and belongs to nobody until it sits in a layout installed
// on a widget. Its fixed height of 20 is what AfficheRangeeRemplacement adds up.
QLineEdit *BarreRechercheChamp(QString const &indication)
{
    auto *champ = new QLineEdit();
    champ->setFixedHeight(20);
    champ->setPlaceholderText(indication);
    champ->setMinimumWidth(100);
    champ->setObjectName(QStringLiteral("ChampTexteRecherche"));
    champ->setClearButtonEnabled(true);
    return champ;
}

QToolButton *BarreRechercheBouton(QString const &icone, QString const &bulle)
{
    auto *bouton = new QToolButton();
    bouton->setIcon(QIcon(icone));
    bouton->setAutoRaise(true);
    bouton->setToolTip(bulle);
    return bouton;
}

} // namespace

void InterfaceBarreRecherche::Construis(QWidget *barre, bool avecCompteur)
{
    // Null is the mark of a bar without a counter; ActualiseOccurrences and the constructor test
    // it.
    compteur = nullptr;
    boutonFermer = BarreRechercheBouton(QStringLiteral(":/Images/rechercheX.svg"),
                                        BarreRechercheTexte("Fermer la barre de recherche"));
    boutonFermer->setIconSize(QSize(10, 8));
    boutonFermer->setFixedSize(20, 20);
    boutonFermer->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonOptions = BarreRechercheBouton(QStringLiteral(":/Images/Options_Recherche.svg"), BarreRechercheTexte("Options"));
    boutonOptions->setFixedSize(20, 20);
    boutonOptions->setCheckable(true);
    boutonOptions->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A press opens the menu at once, with no click action of its own. The menu is attached later
    // by the constructor, once its actions exist.
    boutonOptions->setPopupMode(QToolButton::InstantPopup);
    boutonOptions->setObjectName(QStringLiteral("ToolButtonSansFleche"));
    boutonPrecedent = BarreRechercheBouton(QStringLiteral(":/Images/recherchePrecedente.svg"),
                                           BarreRechercheTexte("Occurrence précédente"));
    boutonSuivant = BarreRechercheBouton(QStringLiteral(":/Images/rechercheSuivante.svg"),
                                         BarreRechercheTexte("Occurrence suivante"));
    champRecherche = BarreRechercheChamp(BarreRechercheTexte("Rechercher"));
    champRecherche->setToolTip(BarreRechercheTexte("Chercher un mot"));

    grille = new QGridLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(grille);
    grille->setContentsMargins(0, 5, 0, 5);
    grille->setSpacing(3);
    grille->setVerticalSpacing(3);
    grille->addWidget(boutonOptions, 0, 0);
    grille->addWidget(champRecherche, 0, 1);
    // Columns 1 and 2 share the spare width equally. Column 2 holds no widget, so the search field
    // does not stretch over the whole bar.
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
    // First column of the previous, next and close buttons. With a counter in column 3 they take
    // 4, 5 and 6; without one they take 3, 4 and 5.
    int colonne = 3;
    if (avecCompteur) {
        compteur = new QLabel();
        grille->addWidget(compteur, 0, 3);
        colonne = 4;
    }
    grille->addWidget(boutonPrecedent, 0, colonne);
    grille->addWidget(boutonSuivant, 0, colonne + 1);
    grille->addWidget(boutonFermer, 0, colonne + 2, Qt::AlignRight);

    boutonRemplacer = new QToolButton();
    boutonRemplacer->setText(BarreRechercheTexte("Remplacer"));
    boutonRemplacer->setAutoRaise(true);
    boutonRemplacerTout = new QToolButton();
    boutonRemplacerTout->setText(BarreRechercheTexte("Tout"));
    boutonRemplacerTout->setAutoRaise(true);
    boutonAnnuler = new QToolButton();
    boutonAnnuler->setText(BarreRechercheTexte("Annuler"));
    boutonAnnuler->setAutoRaise(true);
    champRemplacement = BarreRechercheChamp(BarreRechercheTexte("Remplacer"));
    grille->addWidget(champRemplacement, 1, 1);

    cadreRemplacement = new QFrame();
    auto *rangee = new QHBoxLayout(cadreRemplacement);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    rangee->addWidget(boutonRemplacer);
    rangee->addWidget(boutonRemplacerTout);
    rangee->addWidget(boutonAnnuler);
    // Spans the three columns of the previous, next and close buttons, so it starts at the same
    // column as they do, with or without a counter.
    grille->addWidget(cadreRemplacement, 1, colonne, 1, 3);

    // Installing the layout makes the bar the parent of the widgets placed in it, which until now
    // had none. It comes before any change of visibility, because a widget without a parent would
    // show as a window of its own.
    barre->setLayout(grille);
    QMetaObject::connectSlotsByName(barre);
    AfficheRangeeRemplacement(false, barre);
}

// The height is computed from the fields and margins rather than left to the layout. With fields
// 20 high and margins of 5 above and below, the bar is 30 high without the replace row and 50 with
// it.
void InterfaceBarreRecherche::AfficheRangeeRemplacement(bool visible, QWidget *barre)
{
    champRemplacement->setVisible(visible);
    cadreRemplacement->setVisible(visible);
    QMargins const marges = grille->contentsMargins();
    barre->setFixedHeight((visible ? champRemplacement->height() : 0) + champRecherche->height() + marges.top() +
                          marges.bottom());
}

BarreRecherche::BarreRecherche(QWidget *parent, bool avecRemplacement, bool avecCommencePar, bool avecCompteur,
                               bool avecMotEntier)
    : QFrame(parent), WidgetRechercheAbstrait(avecRemplacement)
{
    ui.Construis(this, avecCompteur);

    remplacementEnCours = false;
    ui.boutonAnnuler->setEnabled(false);

    // Qt honours this flag only for slots given as member functions, so it cannot be carried over
    // to a lambda.
    auto const unique = Qt::UniqueConnection;
    connect(ui.boutonFermer, &QToolButton::clicked, this, &BarreRecherche::PriseBoutonFermer, unique);
    connect(ui.champRecherche, &QLineEdit::returnPressed, this, &BarreRecherche::PriseBoutonChercher, unique);
    // textEdited is sent for the user's edits but not for setText, so a search string set by the
    // program does not pass through PriseTexteEditer.
    connect(ui.champRecherche, &QLineEdit::textEdited, this, &BarreRecherche::PriseTexteEditer, unique);
    connect(ui.boutonSuivant, &QToolButton::clicked, this, &BarreRecherche::PriseChercherSuivant, unique);
    connect(ui.boutonPrecedent, &QToolButton::clicked, this, &BarreRecherche::PriseChercherPrecedent, unique);
    connect(ui.champRemplacement, &QLineEdit::returnPressed, this, &BarreRecherche::PriseBoutonRemplacer, unique);
    connect(ui.boutonRemplacer, &QToolButton::clicked, this, &BarreRecherche::PriseBoutonRemplacer, unique);
    connect(ui.boutonRemplacerTout, &QToolButton::clicked, this, &BarreRecherche::PriseBoutonRemplacerTout, unique);
    connect(ui.boutonAnnuler, &QToolButton::clicked, this, &BarreRecherche::PriseBoutonAnnuler, unique);

    groupeOptions = new QActionGroup(this);
    groupeOptions->setExclusive(true);
    // Each mode joins the exclusive group, so checking one unchecks the others. The connection is
    // on triggered, which setChecked does not send: the user's choice starts a search at once,
    // while the initial check below starts none.
    auto ajouteMode = [this](char const *texte) {
        auto *action = new QAction(BarreRechercheTexte(texte), this);
        action->setCheckable(true);
        groupeOptions->addAction(action);
        connect(action, &QAction::triggered, this, &BarreRecherche::PriseBoutonChercher);
        return action;
    };
    actionContient = ajouteMode("contient");
    actionContient->setChecked(true);
    // A mode that is not offered keeps a null action, which ActualiserEtatPanneau checks before
    // reading it.
    if (avecCommencePar)
        actionCommencePar = ajouteMode("commence par");
    if (avecMotEntier)
        actionMotEntier = ajouteMode("Mot entier");

    ui.menuOptions = new QMenu(this);
    if (avecRemplacement) {
        actionRemplacer = new QAction(BarreRechercheTexte("Remplacer"), this);
        actionRemplacer->setCheckable(true);
        connect(actionRemplacer, &QAction::triggered, actionRemplacer, [this] { PriseRangeeRemplacement(); });
        ui.menuOptions->addAction(actionRemplacer);
        ui.menuOptions->addSeparator();
    }
    ui.menuOptions->addActions(groupeOptions->actions());
    ui.menuOptions->addSeparator();
    actionCasse = new QAction(BarreRechercheTexte("respecter la casse"), this);
    actionCasse->setCheckable(true);
    connect(actionCasse, &QAction::triggered, this, &BarreRecherche::PriseBoutonChercher);
    ui.menuOptions->addAction(actionCasse);
    ui.boutonOptions->setMenu(ui.menuOptions);

    setObjectName(QStringLiteral("BandeauRecherche"));
    ui.champRecherche->installEventFilter(this);
    ui.champRemplacement->installEventFilter(this);
    // Starts with the counter hidden and the previous and next buttons disabled, until a total
    // above zero is reported. Without a counter those buttons are left enabled.
    if (ui.compteur != nullptr)
        ActualiseOccurrences(0, 0);
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(BarreRechercheTexte("Barre de recherche"));
}

BarreRecherche::~BarreRecherche() = default;

// The bar's fixed height changes with the row, so the parent's layout is told to place it again.
// Without a replace action the row stays hidden.
void BarreRecherche::PriseRangeeRemplacement()
{
    ui.AfficheRangeeRemplacement(actionRemplacer != nullptr && actionRemplacer->isChecked(), this);
    updateGeometry();
}

// Wrapping is tested first, because a search that wraps has no end to report; the direction counts
// only without eBoucler. Options built by ActualiserEtatPanneau contain eBoucler and so give the
// short message.
QString BarreRecherche::MessageIntrouvable(short options, bool estListe)
{
    if ((options & CstRecherche::eBoucler) != 0)
        return BarreRechercheTexte(estListe ? "Texte introuvable dans la liste." : "Texte introuvable.");
    if ((options & CstRecherche::eVersLeBas) != 0)
        return BarreRechercheTexte(estListe ? "Texte introuvable; fin de la liste atteinte."
                                            : "Texte introuvable; fin du texte atteinte.");
    return BarreRechercheTexte(estListe ? "Texte introuvable; début de la liste atteint."
                                        : "Texte introuvable; début du texte atteint.");
}

void BarreRecherche::AfficheMessageTexteIntrouvable(bool estListe) const
{
    DAlerteInfo const alerte(DAlerteInfo::kAutre, UniChaine(MessageIntrouvable(DonneOptions(), estListe)), UniChaine(),
                             UniChaine());
    DAlerte(parentWidget(), alerte, 0, DDialogue::eBoutons(0), DDialogue::eBoutons(0), [](DDialogue::eBoutons) {});
}

void BarreRecherche::AfficheToi()
{
    show();
}

// For 3 and 12 the label reads "3/12"; a total of 0 hides it and disables both arrows. During a
// replace-all the arrows stay disabled whatever the total. A bar without a counter ignores the
// call.
void BarreRecherche::ActualiseOccurrences(int const &courante, int const &total)
{
    if (ui.compteur == nullptr)
        return;
    ui.compteur->setText(QStringLiteral("%1/%2").arg(courante).arg(total));
    ui.compteur->setVisible(total > 0);
    bool const actifs = total > 0 && !remplacementEnCours;
    ui.boutonPrecedent->setEnabled(actifs);
    ui.boutonSuivant->setEnabled(actifs);
}

// The state is kept as well as applied, so that a count arriving during the replacement does not
// enable the arrows again. Cancel is usable only while a replace-all runs.
void BarreRecherche::MetEnCoursDeRemplacerTout(bool enCours)
{
    remplacementEnCours = enCours;
    ui.boutonAnnuler->setEnabled(enCours);
    ui.boutonRemplacer->setEnabled(!enCours);
    ui.boutonRemplacerTout->setEnabled(!enCours);
    ui.boutonPrecedent->setEnabled(!enCours);
    ui.boutonSuivant->setEnabled(!enCours);
}

// The signal goes out before hiding, so directly connected slots run while the bar is still shown.
// They must not delete the bar, which is used again right after.
void BarreRecherche::CacheToi()
{
    emit SignalFermeture();
    hide();
}

QWidget *BarreRecherche::DonneMoiEnWidget()
{
    return this;
}

// setText does not send textEdited, so the base is given the string explicitly.
void BarreRecherche::MetsChaineAChercher(UniChaine chaine)
{
    QString const texte = chaine;
    ui.champRecherche->setText(texte);
    MetsChaineRechercheInterne(texte);
}

// The command is recorded before the panel is read again, because the options built there depend
// on DonneSensRecherche.
void BarreRecherche::ModifieSensRecherche(CstRecherche::eTypeRecherche type)
{
    MetsDerniereCommande(type);
    ActualiserEtatPanneau();
}

void BarreRecherche::PrendsChaineRecherche(QString const &chaine)
{
    MetsChaineRechercheInterne(chaine);
    ui.champRecherche->setText(chaine);
}

void BarreRecherche::PrendsChaineRemplacement(QString const &chaine)
{
    MetsChaineRemplacementInterne(chaine);
}

void BarreRecherche::PrendsFocus()
{
    ui.champRecherche->setFocus();
}

// Rebuilds the options from nothing, so an unchecked choice leaves no bit behind. "contient" has
// no bit of its own: it is the absence of the other two modes. For example, a backward search with
// match case and "commence par" gives eBoucler, eVersLeHaut, eRespecterCasse and eCommencePar.
void BarreRecherche::ActualiserEtatPanneau()
{
    MetsChaineRechercheInterne(ui.champRecherche->text());
    MetsChaineRemplacementInterne(ui.champRemplacement->text());
    short options = DonneSensRecherche() == CstRecherche::ePrecedent
                        ? short(CstRecherche::eBoucler | CstRecherche::eVersLeHaut)
                        : short(CstRecherche::eBoucler | CstRecherche::eVersLeBas);
    if (actionCasse->isChecked())
        options |= CstRecherche::eRespecterCasse;
    if (actionCommencePar != nullptr && actionCommencePar->isChecked())
        options |= CstRecherche::eCommencePar;
    else if (actionMotEntier != nullptr && actionMotEntier->isChecked())
        options |= CstRecherche::eMotEntier;
    PrendsOptions(options);
}

// A running replace-all is cancelled before the closing is announced. SignalBarreRechercheFermay
// comes before SignalFermeture here, whereas Escape sends them the other way round.
void BarreRecherche::PriseBoutonFermer()
{
    BoutonAnnulerRemplacerTout();
    emit SignalBarreRechercheFermay();
    CacheToi();
}

void BarreRecherche::PriseActualiserEtatPanneau()
{
    ActualiserEtatPanneau();
}

void BarreRecherche::PriseBoutonChercher()
{
    BoutonChercher();
}

void BarreRecherche::PriseChercherSuivant()
{
    ChercherSuivant();
}

void BarreRecherche::PriseChercherPrecedent()
{
    ChercherPrecedent();
}

void BarreRecherche::PriseBoutonRemplacerTout()
{
    BoutonRemplacerTout();
}

void BarreRecherche::PriseBoutonRemplacer()
{
    BoutonRemplacer();
}

void BarreRecherche::PriseBoutonAnnuler()
{
    BoutonAnnulerRemplacerTout();
}

void BarreRecherche::PriseTexteEditer()
{
    TexteDeRechercheChanger();
}

void BarreRecherche::PriseActualiseEtatPanneau()
{
    ActualiserEtatPanneau();
}

// The window is activated because keyboard focus takes effect only in the active window. Selecting
// the old text lets the first key typed replace it.
void BarreRecherche::showEvent(QShowEvent *evenement)
{
    QFrame::showEvent(evenement);
    activateWindow();
    ui.champRecherche->selectAll();
    ui.champRecherche->setFocus();
}

// Watches both text fields for the release of Escape. The type is tested first, since the cast to
// QKeyEvent is valid only for key events. The event is not consumed: the base filter lets it go on
// to the field.
bool BarreRecherche::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::KeyRelease && (objet == ui.champRecherche || objet == ui.champRemplacement) &&
        static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape) {
        CacheToi();
        emit SignalBarreRechercheFermay();
    }
    return QFrame::eventFilter(objet, evenement);
}
