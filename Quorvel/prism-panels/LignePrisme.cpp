/*
 * Builds and drives a tree of rows, each pairing one filter with the widgets made for it.
 * CreeLignesEnfants goes down the filters and makes the groups and buttons; TermineConstruction
 * must follow, since it adds what needs a complete group and sets the first selection. A click
 * enters through ChoisisLigne, which updates buttons, groups and check states, finds the deepest
 * chosen filter and has the controller apply it. The check states live in the controller and are
 * read back to restore a selection, while each row remembers only the index of its own chosen
 * child.
 */
#include "Quorvel/prism-panels/LignePrisme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PanneauAvecControlesDifferents.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauDetailsStandard.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauRechercheLibre.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/RoutinesHTML.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr int kPoliceControles = 4;

// A default QFont is the application's font, so the controls get a usable one even when no
// preferences object exists. The weight is set last because the font from the preferences replaces
// the whole object.
QFont PoliceControles(bool grasse)
{
    QFont police;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        police = prefs->DonnePolice(kPoliceControles);
    police.setBold(grasse);
    return police;
}

// Only French and English are accepted, first from the panel's language, then from the
// controller's. A panel language that is neither, with a controller in English, gives English; if
// both are neither, the application's language decides.
eLangue LangueAffichage(CtrlCorrecteur const &ctrl)
{
    if (ctrl.languePanneau == eLangue::Francais || ctrl.languePanneau == eLangue::Anglais)
        return ctrl.languePanneau;
    if (ctrl.langue == eLangue::Francais || ctrl.langue == eLangue::Anglais)
        return ctrl.langue;
    return Traductions::DonneLanguePourApplicationCourante();
}

// With a context the filter gives its own title for it; without one, its name is localized for the
// application. A null filter gives an empty title.
QString Titre(ContextePerso const *contexte, Filtre const *filtre)
{
    if (filtre == nullptr)
        return {};
    if (contexte != nullptr)
        return QString(filtre->DonneChainePourTitre(*contexte));
    return QString(UniChaine(LocaliserPourApplication(filtre->DonneChaine())));
}

// Descendants of the free search count as well, so they too get the search panel in place of the
// usual settings controls.
bool EstRechercheLibre(Filtre const *filtre)
{
    return filtre != nullptr && filtre->DescendantDeOuEgal(Prisme::FiltreRechercheLibre());
}

QString Nombre(int n)
{
    return QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n));
}

} // namespace

LignePrisme::LignePrisme(PanneauDetailsStandard *p, Filtre const *f, LignePrisme *parentLigne)
    : panneau(p), parent(parentLigne), filtre(f)
{
}

LignePrisme::~LignePrisme()
{
    // The order matters because widgets delete their children. The child rows go before this row's
    // group, since their groups lie inside it: deleting it first would leave them pointers to
    // widgets already gone, which they would delete again. For the same reason the columns go
    // before the group that holds them. A widget deleted first takes itself off its parent's list,
    // so the group does not delete it twice.
    delete controlesReglages;
    enfants.clear();
    delete colonneChiffres;
    delete colonneChoix;
    delete chiffreTous;
    delete choixTous;
    delete groupeEnfants;
    delete groupeReglages;
}

CtrlCorrecteur &LignePrisme::Ctrl() const { return panneau->DonneCtrl(); }

// ---- Building ----

void LignePrisme::CreeControlesReglages()
{
    if (filtre == nullptr)
        return;
    bool const libre = EstRechercheLibre(filtre);
    if (libre) {
        auto *recherche = new PanneauRechercheLibre(panneau->DonneZone(), &Ctrl(), filtre, nullptr);
        controlesReglages = recherche;
        // Focus given to the details panel passes on to the search panel.
        panneau->setFocusProxy(recherche);
    } else {
        PanneauAvecControlesDifferents fabrique(panneau->DonneZone(), &Ctrl(), nullptr);
        controlesReglages = fabrique.CreePanneauReglages(filtre);
    }
    // A filter with no settings controls gets no group, so both pointers stay null and later uses
    // have to allow for that.
    if (controlesReglages == nullptr)
        return;
    controlesReglages->setFont(PoliceControles(false));
    groupeReglages = new QGroupBox(panneau->DonneCadreLignes());
    auto *disposition = new QVBoxLayout(groupeReglages);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(5);
    disposition->addWidget(controlesReglages);
    groupeReglages->setTitle(libre ? QString() : Titre(Ctrl().contextePerso, filtre));
    if (!libre)
        PanneauParent::MetsStylePanneauTertiaireBordure(controlesReglages, true);
    // Index 0 places the group above whatever the panel's layout already holds, so of two groups
    // inserted this way the later one stands higher.
    panneau->DonneLayoutLignes()->insertWidget(0, groupeReglages);
    PanneauParent::MetsStylePanneauTertiaireAvecTitre(groupeReglages);
    groupeReglages->setFont(PoliceControles(true));
}

void LignePrisme::CreeLignesEnfants()
{
    std::vector<Filtre const *> const filles = PanneauInspection::DonneEnfants(filtre);
    if (filles.empty())
        return;
    // The group has to exist before the loop: AjouteEnfant fills its columns, and the children's
    // own groups go into its layout.
    CreeGroupe();
    eLangue const langue = LangueAffichage(Ctrl());
    for (Filtre const *fille : filles) {
        // An inactive child gets no row at all, so button positions count active children only.
        // With three children and the second inactive, the third has index 1.
        if (!fille->ActifPourLangue(langue))
            continue;
        auto enfant = std::make_unique<LignePrisme>(panneau, fille, this);
        LignePrisme *brut = enfant.get();
        brut->CreeControlesReglages();
        // A sub-title is a section without a button: it is owned in enfants like the others but
        // never enters enfantsChoisissables, and the choices are made among its own children. The
        // raw pointer stays valid after the move, which hands over ownership and leaves the row
        // where it is.
        if (fille->EstSousTitre())
            enfants.push_back(std::move(enfant));
        else {
            enfants.push_back(std::move(enfant));
            AjouteEnfant(brut);
        }
        brut->CreeLignesEnfants();
    }
}

void LignePrisme::CreeGroupe()
{
    // Made without a parent; being added to the parent row's layout or the panel's further down
    // gives it one.
    groupeEnfants = new QGroupBox;
    cadreGroupe = new QFrame(groupeEnfants);
    layoutGroupe = new QVBoxLayout(groupeEnfants);
    layoutGroupe->addWidget(cadreGroupe);
    grilleGroupe = new QGridLayout(cadreGroupe);
    PanneauParent::MetsStylePanneauTertiaire(cadreGroupe);
    PanneauParent::MetsStylePanneauTertiaire(groupeEnfants);
    grilleGroupe->setHorizontalSpacing(0);
    if (parent != nullptr) {
        groupeEnfants->setTitle(Titre(Ctrl().contextePerso, filtre));
        groupeEnfants->setFont(PoliceControles(true));
        PanneauParent::MetsStylePanneauTertiaireAvecTitre(groupeEnfants);
        PanneauParent::MetsStylePanneauTertiaireBordure(cadreGroupe, true);
    } else {
        PanneauParent::MetsStylePanneauTertiaireBordure(groupeEnfants, true);
        grilleGroupe->setContentsMargins(0, 0, 0, 0);
    }
    std::vector<Filtre const *> const filles = PanneauInspection::DonneEnfants(filtre);
    // Stays true only while each child is a pure container, and the group then loses its margins.
    // Otherwise a nested group gets 5 pixels of space, added to the parent's layout before the
    // group itself so that they fall above it.
    bool seulementConteneurs = true;
    for (Filtre const *fille : filles)
        seulementConteneurs = seulementConteneurs && fille->EstSeulementConteneur();
    if (seulementConteneurs || filles.empty())
        RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGroupe);
    else if (parent != nullptr && parent->layoutGroupe != nullptr)
        parent->layoutGroupe->addSpacing(5);
    if (parent != nullptr && parent->layoutGroupe != nullptr)
        parent->layoutGroupe->addWidget(groupeEnfants);
    else
        panneau->DonneLayoutLignes()->insertWidget(0, groupeEnfants);

    colonneChoix = new PanneauAvecControleIdentiques(this, PanneauAvecControlesDifferents::kBoutonRadio, cadreGroupe);
    grilleGroupe->addWidget(colonneChoix, 0, 0);
    // The first child alone decides whether the whole group has a number column. When it has none,
    // colonneChiffres stays null, which is why AjouteEnfant and ActualiseChiffres test it.
    if (!filles.empty() && !filles.front()->EstSousTitre() && filles.front()->AfficheChiffres()) {
        colonneChiffres =
            new PanneauAvecControleIdentiques(this, PanneauAvecControlesDifferents::kDecompte, cadreGroupe);
        colonneChiffres->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        grilleGroupe->addWidget(colonneChiffres, 0, 1);
        grilleGroupe->setColumnStretch(0, 9);
        grilleGroupe->setColumnStretch(1, 1);
    }
    indexSelectionne = -1;
}

QString LignePrisme::FeuilleIndicateur(QColor const &couleur)
{
    // Rebuilding the colour from its three components drops any transparency.
    QColor const c(couleur.red(), couleur.green(), couleur.blue());
    // The lighter shade adds 100 to each component and stops at 255: (200, 50, 0) gives (255, 150,
    // 100), since 300 would be out of range.
    QColor const l(qMin(c.red() + 100, 255), qMin(c.green() + 100, 255), qMin(c.blue() + 100, 255));
    // The stops in order and comma-separated: Qt drops a gradient whose
    // stops go backwards or run together, and the rule's selector names the
    // radio buttons the rows use.
    QString const modele = QStringLiteral(
        "QRadioButton::indicator:%3\t\t\t{\n"
        "\t\t\t\twidth: 10px;\n"
        "\t\t\t\theight: 10px;\n"
        "\t\t\t\tborder-width: 1px;\n"
        "\t\t\t\tborder-style:solid;\n"
        "\t\t\t\tborder-color: gray;\n"
        "\t\t\t\tborder-radius: 4px;\n"
        "\t\t\t\tbackground-color:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.6 %2, stop:0.7 %2, "
        "stop:1 %1);\n"
        "\t\t\t\t%4\n"
        "\t\t\t}\n");
    QString const nomL = l.name(QColor::HexRgb);
    QString const nomC = c.name(QColor::HexRgb);
    // Passing all four values in one call fills the markers in a single pass, so inserted text is
    // not searched for markers again. For the colour (200, 50, 0) the two names are #ff9664 and
    // #c83200.
    return modele.arg(nomL, nomC, QStringLiteral("unchecked"), QString()) +
           modele.arg(nomL, nomC, QStringLiteral("checked"), QStringLiteral("image: url(:/Images/crochet.png);"));
}

// Adds one control to each existing column and one pointer to enfantsChoisissables in the same
// call. Index i therefore means the same child in all of them; adding to one alone would set
// numbers beside the wrong choice.
void LignePrisme::AjouteEnfant(LignePrisme *enfant)
{
    Filtre const *f = enfant->filtre;
    auto *bouton = qobject_cast<PetitesClasses::DRadioButton *>(colonneChoix->AjouteControle());
    if (bouton != nullptr) {
        bouton->MetsTexte(QString(UniChaine(LocaliserPourApplication(f->DonneChaine()))));
        QString explication = QString(UniChaine(LocaliserPourApplication(f->DonneExplication())));
        RoutinesGeneralesQt::HTMLiser(explication, {});
        bouton->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(explication), true)));
        if (f->EstColore() && !ThemesSysteme::DonneDesactiveThemeComplet())
            bouton->setStyleSheet(FeuilleIndicateur(PanneauCategorie::AjusteCouleurPrisme(f->DonneCouleurSurlignes())));
        // The connection is to clicked, which setChecked does not emit, so the buttons checked
        // from code in MetsSelection do not lead back here. The index is looked up at the click
        // rather than captured.
        connect(bouton, &QAbstractButton::clicked, this, [this, bouton](bool coche) {
            ChoisisLigne(IndexBouton(bouton), coche, colonneChoix);
        });
    }
    if (colonneChiffres != nullptr)
        colonneChiffres->AjouteControle();
    enfantsChoisissables.push_back(enfant);
}

// The scan relies on DonneControle returning null past the last control, which is what ends the
// loop. A widget outside the column gives -1.
int LignePrisme::IndexBouton(QWidget *bouton) const
{
    for (int i = 0;; ++i) {
        QWidget *w = PanneauAvecControleIdentiques::DonneControle(colonneChoix, i);
        if (w == nullptr)
            return -1;
        if (w == bouton)
            return i;
    }
}

void LignePrisme::TermineConstruction()
{
    // Nested rows finish first, so this row's own selection comes after theirs and the last call
    // to MetsFiltreCourant is made for the outer choice.
    for (auto const &enfant : enfants)
        if (enfant->groupeEnfants != nullptr)
            enfant->TermineConstruction();
    if (groupeEnfants == nullptr)
        return;
    auto place = [this](QPushButton *bouton) {
        layoutGroupe->addSpacing(5);
        auto *ligne = new QHBoxLayout;
        ligne->addStretch();
        ligne->addWidget(bouton);
        layoutGroupe->addLayout(ligne);
    };
    if (filtre->AfficheLienReglages()) {
        boutonReglages = new QPushButton(QString(TraduisTexteQuorvel("Réglage…")), groupeEnfants);
        boutonReglages->setFont(PoliceControles(false));
        boutonReglages->setFocusPolicy(Qt::NoFocus);
        connect(boutonReglages, &QPushButton::clicked, this, &LignePrisme::PriseReglages);
        place(boutonReglages);
    }
    if (filtre->AffichePourcentage()) {
        QFont const police = PoliceControles(false);
        boutonPourcentage = new QPushButton(QStringLiteral("%"), groupeEnfants);
        boutonPourcentage->setFont(police);
        // The limit follows the font: a sign 12 pixels wide allows a button of at most 32.
        boutonPourcentage->setMaximumWidth(QFontMetrics(police).boundingRect(QStringLiteral("%")).width() + 20);
        boutonPourcentage->setCheckable(true);
        boutonPourcentage->setFocusPolicy(Qt::NoFocus);
        connect(boutonPourcentage, &QPushButton::toggled, this, &LignePrisme::PrisePourcent);
        place(boutonPourcentage);
    }
    if (filtre->AfficheLigneTous()) {
        choixTous = new PanneauAvecControleIdentiques(this, PanneauAvecControlesDifferents::kBoutonRadio, cadreGroupe);
        choixTous->setObjectName(QStringLiteral("LigneTous"));
        grilleGroupe->addWidget(choixTous, 1, 0);
        if (auto *tous = qobject_cast<PetitesClasses::DRadioButton *>(choixTous->AjouteControle())) {
            tous->MetsTexte(filtre->EstFeminin() ? QString(TraduisTexteQuorvel("Toutes"))
                                                 : QString(TraduisTexteQuorvel("Tous")));
            connect(tous, &QAbstractButton::clicked, this,
                    [this](bool coche) { ChoisisLigne(-1, coche, choixTous); });
        }
        chiffreTous = new PanneauAvecControleIdentiques(this, PanneauAvecControlesDifferents::kDecompte, cadreGroupe);
        chiffreTous->setObjectName(QStringLiteral("LigneTous"));
        chiffreTous->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        chiffreTous->AjouteControle();
        grilleGroupe->addWidget(chiffreTous, 1, 1);
        // The "Tous" button and the children's buttons sit in different parent widgets, and Qt's
        // automatic exclusivity works only among siblings. This group makes them exclude one
        // another. It can be filled here because the children's buttons have all been created by
        // now. Its parent is choixTous, so it is deleted with it.
        groupeBoutons = new QButtonGroup(choixTous);
        if (auto *b = qobject_cast<QAbstractButton *>(choixTous->DonneDernierControle()))
            groupeBoutons->addButton(b);
        for (int i = 0;; ++i) {
            auto *b = qobject_cast<QAbstractButton *>(PanneauAvecControleIdentiques::DonneControle(colonneChoix, i));
            if (b == nullptr)
                break;
            groupeBoutons->addButton(b);
        }
    }
    // The first choice checked in the controller, else "Tous" below the
    // root, else the first child.
    int choisi = -1;
    for (std::size_t i = 0; i < enfantsChoisissables.size(); ++i)
        if (Ctrl().DonneEtatCochePrisme(enfantsChoisissables[i]->filtre->DonneId()) != 0) {
            choisi = static_cast<int>(i);
            break;
        }
    if (choisi < 0) {
        if (parent != nullptr && choixTous != nullptr) {
            // The index plays no part when the source is the "Tous" row.
            MetsSelection(0, true, choixTous);
            return;
        }
        // A sub-title section takes no default when its parent's filter or a descendant is already
        // checked. Selecting in one section clears its siblings, so a default here would wipe the
        // choice made in another.
        bool const sousTitreDejaCoche = filtre->EstSousTitre() && parent != nullptr &&
                                        Ctrl().PrismeOuDescendantCoche(parent->filtre->DonneId());
        if (!enfantsChoisissables.empty() && !sousTitreDejaCoche)
            choisi = 0;
    }
    if (choisi >= 0)
        MetsSelection(choisi, true, colonneChoix);
}

// ---- Selection ----

void LignePrisme::MontreGroupes(bool montrer)
{
    // The children's group of a nested row lies in its parent row's group, but the settings group
    // lies in the panel's layout. Hiding one does not hide the other, so both are set; a row may
    // have neither.
    if (groupeEnfants != nullptr)
        groupeEnfants->setVisible(montrer);
    if (groupeReglages != nullptr)
        groupeReglages->setVisible(montrer);
}

void LignePrisme::Selectionne()
{
    Ctrl().MetsEtatCochePrisme(filtre->DonneId(), true);
    panneau->MetsFiltreCourant(filtre);
    MontreGroupes(true);
}

void LignePrisme::Deselectionne()
{
    Ctrl().MetsEtatCochePrisme(filtre->DonneId(), false);
    if (!filtre->EstSousTitre())
        MontreGroupes(false);
}

void LignePrisme::DeselectionneTout()
{
    indexSelectionne = -1;
    for (int i = 0;; ++i) {
        auto *b = qobject_cast<QAbstractButton *>(PanneauAvecControleIdentiques::DonneControle(colonneChoix, i));
        if (b == nullptr)
            break;
        // Qt does not let the checked button of an exclusive set be unchecked directly. Both kinds
        // of exclusivity, the button group's and the button's own, are lifted for the change and
        // then put back.
        bool const exclusif = b->autoExclusive();
        QButtonGroup *groupe = b->group();
        if (groupe != nullptr)
            groupe->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusif);
        if (groupe != nullptr)
            groupe->setExclusive(true);
    }
    for (LignePrisme *enfant : enfantsChoisissables)
        enfant->Deselectionne();
}

// Updates the buttons, the visible groups and the controller's check states, but does not call
// ChoisisPrisme. That lets TermineConstruction use it to set a first selection without applying a
// prism.
void LignePrisme::MetsSelection(int index, bool coche, QWidget *source)
{
    // The sections under one parent act as a single choice though their buttons lie in separate
    // columns. Choosing in one therefore clears the siblings that have a column.
    if (filtre->EstSousTitre() && parent != nullptr)
        for (auto const &frere : parent->enfants)
            if (frere.get() != this && frere->colonneChoix != nullptr)
                frere->DeselectionneTout();
    // The old child is deselected before the new one is selected. When both are the same child, it
    // ends checked and shown; the other order would leave it unchecked and hidden.
    if (indexSelectionne >= 0 && indexSelectionne < static_cast<int>(enfantsChoisissables.size()))
        enfantsChoisissables[static_cast<std::size_t>(indexSelectionne)]->Deselectionne();
    if (source == nullptr)
        return;
    if (source == colonneChoix && index >= 0 && index < static_cast<int>(enfantsChoisissables.size())) {
        indexSelectionne = index;
        if (auto *b = qobject_cast<QAbstractButton *>(PanneauAvecControleIdentiques::DonneControle(colonneChoix, index));
            b != nullptr && b->isChecked() != coche)
            b->setChecked(coche);
        enfantsChoisissables[static_cast<std::size_t>(index)]->Selectionne();
    } else if (source == choixTous) {
        if (auto *b = qobject_cast<QAbstractButton *>(choixTous->DonneDernierControle()))
            b->setChecked(true);
        // With -1, DonneFiltreSelectionne returns this row's own filter, which is how "Tous"
        // applies the whole of it.
        indexSelectionne = -1;
        for (LignePrisme *enfant : enfantsChoisissables)
            enfant->MontreGroupes(false);
    }
}

// Follows the chosen indices down until a row has no children's group or no valid index. If this
// row has index 2 and that child has index 0, the result is the filter of the child's first
// choice; if the child has -1 instead, it is the child's own filter.
Filtre const *LignePrisme::DonneFiltreSelectionne() const
{
    if (indexSelectionne < 0 || indexSelectionne >= static_cast<int>(enfantsChoisissables.size()))
        return filtre;
    LignePrisme const *choisi = enfantsChoisissables[static_cast<std::size_t>(indexSelectionne)];
    while (choisi->groupeEnfants != nullptr && choisi->indexSelectionne >= 0 &&
           choisi->indexSelectionne < static_cast<int>(choisi->enfantsChoisissables.size()))
        choisi = choisi->enfantsChoisissables[static_cast<std::size_t>(choisi->indexSelectionne)];
    return choisi->filtre;
}

void LignePrisme::ChoisisLigne(int index, bool coche, QWidget *source)
{
    // The selection must come first: the filter to apply is worked out from the indices it has
    // just set.
    MetsSelection(index, coche, source);
    Filtre const *applique = DonneFiltreSelectionne();
    // The keys held at this moment are asked of the system, not taken from the last event Qt
    // handled. On macOS, Qt by default reports the Command key as ControlModifier and the Control
    // key as MetaModifier.
    Qt::KeyboardModifiers const touches = QApplication::queryKeyboardModifiers();
    Ctrl().ChoisisPrisme(touches.testFlag(Qt::MetaModifier), applique, touches.testFlag(Qt::ControlModifier),
                         touches.testFlag(Qt::AltModifier), touches.testFlag(Qt::ShiftModifier));
    if (IZonePanneaux *zone = panneau->DonneZone())
        zone->RedessineTexteCorrige();
    panneau->MetsAJourNote(applique);
    // The adapter is made for this one write and owned here, so it is freed on return. It is
    // created after ChoisisPrisme so that it is asked for once the new choice is applied.
    std::unique_ptr<Adaptateur1> adaptateur(Ctrl().CreeAdaptateurPrismes());
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs != nullptr && adaptateur != nullptr)
        prefs->EcrisAdaptateur(*adaptateur);
}

// Sets the selection again from the controller's check states. Unlike TermineConstruction it goes
// through ChoisisLigne, so each row that makes a choice also applies its prism and writes the
// preferences. Children go first, which leaves the outer row's choice as the last one applied.
void LignePrisme::RestaureSelection()
{
    for (auto const &enfant : enfants)
        enfant->RestaureSelection();
    int choisi = -1;
    bool unCoche = false;
    for (std::size_t i = 0; i < enfantsChoisissables.size(); ++i) {
        LignePrisme *enfant = enfantsChoisissables[i];
        if (Ctrl().DonneEtatCochePrisme(enfant->filtre->DonneId()) != 0) {
            unCoche = true;
            // Only the first checked child is kept as the choice, even if the controller has
            // several checked.
            if (choisi < 0)
                choisi = static_cast<int>(i);
        } else {
            enfant->MontreGroupes(false);
        }
    }
    if (enfantsChoisissables.empty())
        return;
    if (choisi >= 0) {
        if (auto *b = qobject_cast<QAbstractButton *>(PanneauAvecControleIdentiques::DonneControle(colonneChoix, choisi)))
            b->setChecked(true);
        ChoisisLigne(choisi, true, colonneChoix);
    } else if (parent != nullptr && choixTous != nullptr) {
        ChoisisLigne(0, true, choixTous);
    } else {
        // The same rule as at construction: a section stays without a choice when its parent's
        // filter or one of its descendants is checked.
        bool const sousTitreDejaCoche = filtre->EstSousTitre() && parent != nullptr &&
                                        Ctrl().PrismeOuDescendantCoche(parent->filtre->DonneId());
        if (!unCoche && !sousTitreDejaCoche) {
            if (auto *b = qobject_cast<QAbstractButton *>(PanneauAvecControleIdentiques::DonneControle(colonneChoix, 0)))
                b->setChecked(true);
            ChoisisLigne(0, true, colonneChoix);
        }
    }
}

// ---- Refresh ----

void LignePrisme::ActualiseChiffres()
{
    // The cast gives null for controls of another type and for a row with none, and the refresh is
    // then skipped.
    if (auto *colonne = qobject_cast<PanneauAvecControlesDifferents *>(controlesReglages))
        colonne->ActualiseControles();
    if (groupeEnfants == nullptr)
        return;
    // The "Tous" row shows a count even while the children show percentages.
    if (chiffreTous != nullptr)
        if (auto *l = qobject_cast<QLabel *>(chiffreTous->DonneDernierControle()))
            l->setText(Nombre(Ctrl().DonneNbDetectionsPrisme(filtre)));
    for (std::size_t i = 0; i < enfantsChoisissables.size(); ++i) {
        LignePrisme *enfant = enfantsChoisissables[i];
        QString texte;
        if (pourcentages) {
            UniChaine pct;
            Ctrl().DonnePourcentagePrisme(pct, enfant->filtre);
            texte = QString(pct);
        } else {
            texte = Nombre(Ctrl().DonneNbDetectionsPrisme(enfant->filtre));
        }
        if (colonneChiffres != nullptr)
            if (auto *l = qobject_cast<QLabel *>(
                    PanneauAvecControleIdentiques::DonneControle(colonneChiffres, static_cast<int>(i))))
                l->setText(texte);
        // The descent follows the children with a button, so a sub-title section is not reached
        // from its parent. Each nested row reads its own pourcentages flag.
        enfant->ActualiseChiffres();
    }
}

void LignePrisme::ActualiseControlesReglages()
{
    // Goes through enfants and not enfantsChoisissables, so the settings of sub-title sections are
    // refreshed too.
    for (auto const &enfant : enfants)
        enfant->ActualiseControlesReglages();
    if (controlesReglages != nullptr)
        PanneauAvecControlesDifferents::ActualiseControlesDepuisPrefs(controlesReglages);
}

void LignePrisme::PriseReglages()
{
    // The settings opened are those of the deepest chosen filter, not of the row that carries the
    // button. With no context, or no setting for that filter, the click does nothing.
    Filtre const *f = DonneFiltreSelectionne();
    ContextePerso *contexte = Ctrl().contextePerso;
    if (f == nullptr || contexte == nullptr)
        return;
    Reglage *reglage = f->PanneauReglages(*contexte);
    if (reglage == nullptr)
        return;
    if (Appli *appli = Appli::Instance())
        appli->OuvrePreferencesSurReglage(reglage, 0);
}

void LignePrisme::PrisePourcent(bool coche)
{
    // The nested counts follow, but for the sections of sub-titles, which
    // keep their own figures.
    std::vector<LignePrisme *> aFaire{this};
    // The flag is set on the whole subtree before the single refresh at the end, because that
    // refresh goes down the same rows and reads the flag in each.
    while (!aFaire.empty()) {
        LignePrisme *l = aFaire.back();
        aFaire.pop_back();
        l->pourcentages = coche;
        for (LignePrisme *enfant : l->enfantsChoisissables)
            aFaire.push_back(enfant);
    }
    ActualiseChiffres();
}
