/*
 * Lays out the find and replace dialog, keeps the search state of WidgetRechercheAbstrait in step
 * with its controls, and launches searches through the callback. ActualiserEtatPanneau is the
 * central step: it gathers options and texts, stores them in the base class and enables the
 * buttons. The Chercher button runs it before calling the callback, while F3 and Shift+F3 record a
 * direction command instead. Every way of closing ends in CacheToi, which saves the window's
 * position and announces the hiding; showEvent uses the stored position at the next showing.
 */
#include "libguikit/composites/DialogueRechercher.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/LocalisationGui.h"

namespace {

QString DialogueRechercherTexte(char const *identifiant)
{
    // The French text is itself the identifier passed to the localisation, so rewording a label
    // also changes what is looked up.
    return LocaliserPourGui(ChaineLocalisable(identifiant, "", "GUI"));
}

} // namespace

DialogueRechercher::DialogueRechercher(QWidget *parent, bool avecRemplacement, short masque)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      WidgetRechercheAbstrait(avecRemplacement)
{
    resize(504, 166);
    auto *grille = new QGridLayout(this);

    auto *champs = new QGridLayout();
    champs->setVerticalSpacing(2);
    auto *etiquetteRecherche = new QLabel(DialogueRechercherTexte("Chercher") + QStringLiteral(" :"), this);
    etiquetteRecherche->setMinimumHeight(25);
    champRecherche = new QLineEdit(this);
    etiquetteRemplacement = new QLabel(DialogueRechercherTexte("Remplacer") + QStringLiteral(" :"), this);
    etiquetteRemplacement->setMinimumHeight(25);
    champRemplacement = new QLineEdit(this);
    champs->addWidget(etiquetteRecherche, 0, 0);
    champs->addWidget(champRecherche, 0, 1);
    champs->addWidget(etiquetteRemplacement, 1, 0);
    champs->addWidget(champRemplacement, 1, 1);
    // The outer grid has the fields at the top left, the option groups below them and the buttons
    // in a column on the right that spans all three rows.
    grille->addLayout(champs, 0, 0, 1, 2);

    auto *boutons = new QVBoxLayout();
    boutons->setSpacing(2);
    boutonChercher = new QPushButton(DialogueRechercherTexte("&Chercher"), this);
    // Return in a text field therefore starts a search.
    boutonChercher->setDefault(true);
    boutonRemplacer = new QPushButton(DialogueRechercherTexte("&Remplacer"), this);
    boutonToutRemplacer = new QPushButton(DialogueRechercherTexte("&Tout remplacer"), this);
    boutonFermer = new QPushButton(DialogueRechercherTexte("&Fermer"), this);
    for (QPushButton *bouton : {boutonChercher, boutonRemplacer, boutonToutRemplacer, boutonFermer})
        boutons->addWidget(bouton);
    // Takes up the spare height, which keeps the buttons together at the top.
    boutons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grille->addLayout(boutons, 0, 2, 3, 1);

    auto *groupes = new QHBoxLayout();
    groupeContenu = new QGroupBox(DialogueRechercherTexte("Contenu"), this);
    auto *boiteContenu = new QVBoxLayout(groupeContenu);
    boiteContenu->setSpacing(2);
    boiteContenu->setContentsMargins(5, 5, 5, 5);
    // Radio buttons with the same parent exclude each other. The group box as parent keeps this
    // choice independent of the direction group further down.
    contient = new QRadioButton(DialogueRechercherTexte("contient"), groupeContenu);
    contient->setChecked(true);
    commencePar = new QRadioButton(DialogueRechercherTexte("commence par"), groupeContenu);
    motEntier = new QRadioButton(DialogueRechercherTexte("mot entier"), groupeContenu);
    for (QWidget *w : {static_cast<QWidget *>(contient), static_cast<QWidget *>(commencePar),
                       static_cast<QWidget *>(motEntier)})
        boiteContenu->addWidget(w);
    boiteContenu->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    groupeOptions = new QGroupBox(DialogueRechercherTexte("Options") + QStringLiteral(" "), this);
    auto *boiteOptions = new QVBoxLayout(groupeOptions);
    boiteOptions->setSpacing(5);
    boiteOptions->setContentsMargins(5, 2, 5, 5);
    boucler = new QCheckBox(DialogueRechercherTexte("boucler"), groupeOptions);
    boucler->setChecked(true);
    casse = new QCheckBox(DialogueRechercherTexte("sensible à la casse"), groupeOptions);
    boiteOptions->addWidget(boucler);
    boiteOptions->addWidget(casse);
    boiteOptions->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    groupeSens = new QGroupBox(DialogueRechercherTexte("Sens") + QStringLiteral(" "), this);
    auto *boiteSens = new QVBoxLayout(groupeSens);
    boiteSens->setSpacing(2);
    boiteSens->setContentsMargins(5, 5, 5, 5);
    versLeHaut = new QRadioButton(DialogueRechercherTexte("vers le haut"), groupeSens);
    versLeBas = new QRadioButton(DialogueRechercherTexte("vers le bas"), groupeSens);
    // One direction is checked from the start, so the options name a direction even before the
    // user touches the group.
    versLeBas->setChecked(true);
    boiteSens->addWidget(versLeHaut);
    boiteSens->addWidget(versLeBas);
    boiteSens->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    groupes->addWidget(groupeContenu);
    groupes->addWidget(groupeOptions);
    groupes->addWidget(groupeSens);
    grille->addLayout(groupes, 1, 0, 2, 1);
    grille->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1, 2, 1);
    setWindowTitle(DialogueRechercherTexte("Rechercher..."));

    // finished is also emitted when the dialog is closed with Escape or from its title bar, so
    // those ways reach CacheToi like the Fermer button.
    connect(this, &QDialog::finished, this, &DialogueRechercher::PriseBoutonFermer);
    if (avecRemplacement) {
        connect(boutonToutRemplacer, &QPushButton::clicked, this, &DialogueRechercher::PriseBoutonRemplacerTout);
        connect(boutonRemplacer, &QPushButton::clicked, this, &DialogueRechercher::PriseBoutonRemplacer);
    } else {
        // The replacement controls are created in both cases and only hidden here, so the other
        // methods can use them without testing for null.
        boutonToutRemplacer->hide();
        boutonRemplacer->hide();
        etiquetteRemplacement->hide();
        champRemplacement->hide();
    }

    // The mask decides only what is visible. A hidden control keeps its initial state and
    // ActualiserEtatPanneau still reads it: without eBoucler in the mask the box is hidden but
    // ticked, and the options still contain eBoucler.
    contient->setVisible((masque & CstRecherche::eContient) != 0);
    motEntier->setVisible((masque & CstRecherche::eMotEntier) != 0);
    commencePar->setVisible((masque & CstRecherche::eCommencePar) != 0);
    // A group disappears when none of its controls is wanted, so no empty frame remains.
    groupeContenu->setVisible((masque & (CstRecherche::eContient | CstRecherche::eMotEntier |
                                         CstRecherche::eCommencePar)) != 0);
    boucler->setVisible((masque & CstRecherche::eBoucler) != 0);
    casse->setVisible((masque & CstRecherche::eRespecterCasse) != 0);
    groupeOptions->setVisible((masque & (CstRecherche::eBoucler | CstRecherche::eRespecterCasse)) != 0);
    versLeBas->setVisible((masque & CstRecherche::eVersLeBas) != 0);
    versLeHaut->setVisible((masque & CstRecherche::eVersLeHaut) != 0);
    groupeSens->setVisible((masque & (CstRecherche::eVersLeBas | CstRecherche::eVersLeHaut)) != 0);

    connect(boutonChercher, &QPushButton::clicked, this, &DialogueRechercher::PriseBoutonChercher);
    connect(boutonFermer, &QPushButton::clicked, this, &DialogueRechercher::PriseBoutonFermer);

    // Measured after the controls are hidden, since hidden ones take no room in the layout.
    // Minimum and maximum are then equal, which fixes the size and overrides the resize made at
    // the start.
    QSize const taille = minimumSizeHint();
    setMinimumSize(taille);
    setMaximumSize(taille);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // These actions have no visible control; adding them to the dialog is what makes their
    // shortcuts work while it is active.
    auto *suivant = new QAction(this);
    suivant->setShortcut(QKeySequence(QStringLiteral("F3")));
    connect(suivant, &QAction::triggered, this, &DialogueRechercher::PriseChercherSuivant);
    addAction(suivant);
    auto *precedent = new QAction(this);
    precedent->setShortcut(QKeySequence(QStringLiteral("Shift+F3")));
    connect(precedent, &QAction::triggered, this, &DialogueRechercher::PriseChercherPrecedent);
    addAction(precedent);

    connect(champRecherche, &QLineEdit::textChanged, this, &DialogueRechercher::PriseActualiserEtatPanneau);
    connect(champRemplacement, &QLineEdit::textChanged, this, &DialogueRechercher::PriseActualiserEtatPanneau);
    // Called once by hand because no text has changed yet. With empty fields it disables the
    // search and replace buttons, and it stores the initial options, eBoucler | eVersLeBas.
    ActualiserEtatPanneau();
}

DialogueRechercher::~DialogueRechercher() = default;

void DialogueRechercher::AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine,
                                    ProprieteWidgetRecherche const &nouvelle)
{
    // Stored before the base class is called, because showEvent reads it as soon as the dialog
    // becomes visible.
    position = nouvelle;
    WidgetRechercheAbstrait::AfficheToi(type, std::move(chaine));
}

void DialogueRechercher::AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine)
{
    // The default position replaces the one kept from an earlier showing.
    AfficheToi(type, std::move(chaine), ProprieteWidgetRecherche{});
}

void DialogueRechercher::AfficheToi()
{
    show();
}

QString DialogueRechercher::MessageIntrouvable(short options, bool estListe)
{
    // Looping is tested first: a search that wraps round has covered everything, so no end is
    // named. With eBoucler | eVersLeBas the text is simply not found; with eVersLeBas alone the
    // end was reached; otherwise the beginning was.
    if ((options & CstRecherche::eBoucler) != 0)
        return DialogueRechercherTexte(estListe ? "Texte introuvable dans la liste." : "Texte introuvable dans le texte.");
    if ((options & CstRecherche::eVersLeBas) != 0)
        return DialogueRechercherTexte(estListe ? "Texte introuvable; fin de la liste atteinte."
                                                : "Texte introuvable; fin du texte atteinte.");
    return DialogueRechercherTexte(estListe ? "Texte introuvable; début de la liste atteint."
                                            : "Texte introuvable; début du texte atteint.");
}

void DialogueRechercher::AfficheMessageTexteIntrouvable(bool estListe) const
{
    DAlerte(nullptr, nullptr,
            DAlerteInfo(DAlerteInfo::kAutre, UniChaine(MessageIntrouvable(DonneOptions(), estListe)), UniChaine(),
                        UniChaine()));
}

void DialogueRechercher::ActualisePosition()
{
    // x() and y() include the window frame, as move() does, so saving and restoring does not shift
    // the window.
    position.x = x();
    position.y = y();
}

ProprieteWidgetRecherche DialogueRechercher::DonnePropriete()
{
    // Refreshed first, as the user may have moved the dialog since the last reading.
    ActualisePosition();
    return position;
}

void DialogueRechercher::CacheToi()
{
    // Closing emits finished, which comes back here: one hiding, one signal.
    if (enCache)
        return;
    enCache = true;
    // Read before the signal, so a slot sees the current position. The slots run before close()
    // and with enCache set, so one that calls CacheToi returns at once.
    ActualisePosition();
    emit SignalWidgetCachay();
    close();
    enCache = false;
}

QWidget *DialogueRechercher::DonneMoiEnWidget()
{
    // Gives callers that hold only the abstract interface access to the widget.
    return this;
}

void DialogueRechercher::MetsChaineAChercher(UniChaine chaine)
{
    QString const texte = chaine;
    // setText emits textChanged only when the text differs. The explicit store below covers the
    // case where the field already held this text.
    champRecherche->setText(texte);
    MetsChaineRechercheInterne(texte);
}

void DialogueRechercher::ModifieSensRecherche(CstRecherche::eTypeRecherche type)
{
    // Checking one button unchecks the other. A type that is neither ePrecedent nor eSuivant
    // leaves the direction as it is.
    if (type == CstRecherche::ePrecedent)
        versLeHaut->setChecked(true);
    else if (type == CstRecherche::eSuivant)
        versLeBas->setChecked(true);
    // Needed because the radio buttons are not connected to the refresh; only the text fields are.
    ActualiserEtatPanneau();
}

void DialogueRechercher::PrendsChaineRecherche(QString const &chaine)
{
    MetsChaineRechercheInterne(chaine);
    champRecherche->setText(chaine);
}

void DialogueRechercher::PrendsChaineRemplacement(QString const &chaine)
{
    // Stored directly as well, because an unchanged field emits no signal that would do it.
    MetsChaineRemplacementInterne(chaine);
    champRemplacement->setText(chaine);
}

void DialogueRechercher::PrendsFocus()
{
    champRecherche->setFocus();
}

void DialogueRechercher::ChercherSuivant()
{
    // Recorded before the call, so that the command is in place when the callback runs. Without a
    // callback it is recorded and nothing is searched.
    MetsDerniereCommande(CstRecherche::eSuivant);
    if (DonneCallback() != nullptr)
        DonneCallback()->CallbackRecherche();
}

void DialogueRechercher::ChercherPrecedent()
{
    MetsDerniereCommande(CstRecherche::ePrecedent);
    if (DonneCallback() != nullptr)
        DonneCallback()->CallbackRecherche();
}

void DialogueRechercher::ActualiserEtatPanneau()
{
    // The options are rebuilt from nothing each time, so an unticked control loses its bit.
    short options = 0;
    if (casse->isChecked())
        options |= CstRecherche::eRespecterCasse;
    if (boucler->isChecked())
        options |= CstRecherche::eBoucler;
    if (versLeHaut->isChecked())
        options |= CstRecherche::eVersLeHaut;
    if (versLeBas->isChecked())
        options |= CstRecherche::eVersLeBas;
    // "contient" has no branch: plain containment is expressed by the absence of eMotEntier and
    // eCommencePar. The two exclude each other, so at most one is set.
    if (motEntier->isChecked())
        options |= CstRecherche::eMotEntier;
    else if (commencePar->isChecked())
        options |= CstRecherche::eCommencePar;
    PrendsOptions(options);
    MetsChaineRechercheInterne(champRecherche->text());
    MetsChaineRemplacementInterne(champRemplacement->text());
    bool const avecTexte = !champRecherche->text().isEmpty();
    boutonChercher->setEnabled(avecTexte);
    // Replacing needs both texts. With "abc" to find and an empty replacement, Chercher is enabled
    // and the two replace buttons are not.
    bool const remplacer = avecTexte && !champRemplacement->text().isEmpty();
    boutonRemplacer->setEnabled(remplacer);
    boutonToutRemplacer->setEnabled(remplacer);
}

void DialogueRechercher::PriseBoutonFermer()
{
    CacheToi();
}

void DialogueRechercher::PriseActualiserEtatPanneau()
{
    ActualiserEtatPanneau();
}

void DialogueRechercher::PriseBoutonChercher()
{
    // Changes to the check boxes and radio buttons trigger no refresh of their own; this call
    // takes them into account before the search.
    ActualiserEtatPanneau();
    if (DonneCallback() != nullptr)
        DonneCallback()->CallbackRecherche();
}

void DialogueRechercher::PriseChercherSuivant()
{
    ChercherSuivant();
}

void DialogueRechercher::PriseChercherPrecedent()
{
    ChercherPrecedent();
}

void DialogueRechercher::PriseBoutonRemplacerTout()
{
    BoutonRemplacerTout();
}

void DialogueRechercher::PriseBoutonRemplacer()
{
    BoutonRemplacer();
}

void DialogueRechercher::showEvent(QShowEvent *evenement)
{
    // A coordinate of -1 means that no position is stored, and one is enough: x = -1 with y = 40
    // leaves the placing to Qt. The move comes before the base handler, which centres a dialog
    // that has not been moved.
    if (position.x != -1 && position.y != -1)
        move(position.x, position.y);
    QDialog::showEvent(evenement);
    activateWindow();
    // The previous text is selected, so typing replaces it at once.
    champRecherche->selectAll();
    champRecherche->setFocus();
}
