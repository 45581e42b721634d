/*
 * Shows the corrector's groupings as two stacked blocks, each a column of tags beside a histogram,
 * with a switch between the tree of errors and the tree of alerts. Clicks on tags or bars and the
 * switch move the current grouping, courant, then lead to Actualise, which hands it to the
 * controller, reads the rows again and refills both blocks. The lower block is filled only when
 * the current grouping is, or lies under, one of the top rows. Two flags break the loops:
 * synchronisation mutes the switch while it is set from code, and appliquerAuTexte lets a refresh
 * leave the text's filter alone.
 */
#include "Quorvel/prism-panels/PanneauRegroupement.h"

#include <algorithm>

#include <QApplication>
#include <QEasingCurve>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPropertyAnimation>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// -1: the system decides; 0 or 1: a test did.
int &Animations()
{
    static int permises = -1;
    return permises;
}

QString Texte(UniChaine const &texte) { return QString::fromStdU16String(texte.Texte()); }

// The order of the seven counters is a contract: 0 to 2 are alerts and 3 to 6 errors for
// NomAccessible, and CouleursSegments gives its colours in the same order. A change here must be
// made in both.
PanneauRegroupement::InfoRegroupement Info(CtrlCorrecteur::LigneRegroupement const &l)
{
    PanneauRegroupement::InfoRegroupement info;
    info.libelle = Texte(l.nom);
    info.explication = Texte(l.explication);
    int32_t const c[7] = {l.alertesATraiter,  l.alertesPersoATraiter, l.alertesIgnorees, l.erreursATraiter,
                          l.erreursPersoATraiter, l.erreursCorrigees, l.erreursIgnorees};
    // Negative counts become 0 before the cast; unclamped, -1 would turn into 4294967295 and dwarf
    // the other bars.
    for (int i = 0; i < 7; ++i)
        info.compteurs[i] = static_cast<unsigned int>(std::max(c[i], 0));
    info.regroupement = l.filtre;
    return info;
}

std::vector<PanneauRegroupement::InfoRegroupement> Infos(std::vector<CtrlCorrecteur::LigneRegroupement> const &lignes)
{
    std::vector<PanneauRegroupement::InfoRegroupement> infos;
    infos.reserve(lignes.size());
    for (CtrlCorrecteur::LigneRegroupement const &l : lignes)
        infos.push_back(Info(l));
    return infos;
}

} // namespace

void PanneauRegroupement::MetsAnimationsPermises(int permises) { Animations() = permises; }

bool PanneauRegroupement::AnimationsPermises()
{
    // While the setting is negative the system is asked at each call, so a change of its
    // preference takes effect at the next unfolding.
    return Animations() < 0 ? RoutinesGeneralesWin::AAnimationActiver() : Animations() != 0;
}

// One colour per counter, in the order set by Info: alerts to treat, personal alerts, ignored
// alerts, errors to treat, personal errors, corrected errors, ignored errors. The two personal
// segments share the violet and the two ignored ones the grey.
QList<QColor> PanneauRegroupement::CouleursSegments()
{
    QColor violet;
    if (ThemesQt *themes = ThemesQt::Instance())
        violet = themes->DonneCouleur(QStringLiteral("couleurCorrSouligneViolet"));
    if (!violet.isValid())
        // A theme without the colour still draws the personal rules' segment.
        violet = QColor(128, 0, 128);
    QColor const gris = QColor::fromRgbF(0.6f, 0.6f, 0.6f, 1.0f);
    return {QColor::fromRgbF(1.0f, 0.686f, 0.33f, 1.0f), violet, gris, QColor::fromRgbF(1.0f, 0.137f, 0.0f, 1.0f),
            violet, QColor::fromRgbF(0.4f, 0.663f, 0.302f, 1.0f), gris};
}

QString PanneauRegroupement::NomAccessible(InfoRegroupement const &info)
{
    // Widening the first operand makes the whole sum 64-bit, so large counters can't wrap.
    unsigned long long const alertes =
        static_cast<unsigned long long>(info.compteurs[0]) + info.compteurs[1] + info.compteurs[2];
    unsigned long long const erreurs = static_cast<unsigned long long>(info.compteurs[3]) + info.compteurs[4] +
                                       info.compteurs[5] + info.compteurs[6];
    // Alerts win as soon as there is one: counters 2, 0, 1, 0, 0, 0, 0 are read as 3 "alertes". A
    // row with nothing but zeros is read as 0 "erreurs".
    bool const estAlertes = alertes != 0;
    QString const mot = Texte(UniChaine(estAlertes ? TraduisTexteQuorvel("alertes") : TraduisTexteQuorvel("erreurs")));
    return info.libelle + Texte(AccessibiliteQt::kVirgule) + QString::number(estAlertes ? alertes : erreurs) +
           Texte(AccessibiliteQt::kEspace) + mot;
}

PanneauRegroupement::PanneauRegroupement(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauParent(controleur, parent, false)
{
    QFont const police = QApplication::font();
    setFont(police);
    QFont policeEtiquettes = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(police, -1);
    policeEtiquettes.setBold(true);
    courant = Racine(true);

    // Both ends of each gradient are the same colour, which gives flat segments.
    QList<Histogramme::GradientCouleur> gradients;
    for (QColor const &c : CouleursSegments())
        gradients.append(Histogramme::GradientCouleur{c, c});
    // Both charts report to the same slot, which tells them apart by sender().
    for (Histogramme **barres : {&barresHaut, &barresSous}) {
        *barres = new Histogramme(this, true);
        (*barres)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        (*barres)->MetsCouleurs(gradients);
        connect(*barres, &Histogramme::SignalSelectionneBarre, this, &PanneauRegroupement::PriseSelectionneRangee,
                Qt::UniqueConnection);
    }
    barresHaut->setObjectName(QStringLiteral("BarresRegroupements"));
    barresSous->setObjectName(QStringLiteral("BarresSousRegroupements"));
    // The tags start with a maximum width of 0; Ajuste gives them their real width once the labels
    // are known.
    for (Etiquettes **etiquettes : {&etiquettesHaut, &etiquettesSous}) {
        *etiquettes = new Etiquettes(this);
        (*etiquettes)->MetsPolice(policeEtiquettes);
        (*etiquettes)->setMaximumWidth(0);
        (*etiquettes)->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        if ((*etiquettes)->layout() != nullptr) {
            (*etiquettes)->layout()->setSpacing(1);
            (*etiquettes)->layout()->setContentsMargins(5, 5, 5, 5);
        }
    }
    etiquettesHaut->setObjectName(QStringLiteral("EtiquettesRegroupements"));
    etiquettesSous->setObjectName(QStringLiteral("EtiquettesSousRegroupements"));

    // Identifiers 0 for errors and 1 for alerts are the ones Actualise and PriseChangeAffichage
    // compare against. The first matches courant, which starts at the root of the errors.
    std::vector<DControleBoutonsExclusifs::InfosBouton> boutons(2);
    boutons[0].etiquette = UniChaine(TraduisTexteQuorvel("Erreurs"));
    boutons[0].identifiant = 0;
    boutons[1].etiquette = UniChaine(TraduisTexteQuorvel("Alertes"));
    boutons[1].identifiant = 1;
    auto *cadre = new QFrame(this);
    bascule = new DControleBoutonsExclusifs(std::move(boutons), 0, QFont(), cadre);
    bascule->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    bascule->setObjectName(QStringLiteral("BasculeRegroupement"));
    auto *ligneBascule = new QHBoxLayout(cadre);
    ligneBascule->addStretch();
    ligneBascule->addWidget(bascule);
    ligneBascule->addStretch();
    connect(bascule, &DControleBoutonsExclusifs::toggled, this, &PanneauRegroupement::PriseChangeAffichage,
            Qt::UniqueConnection);

    grille->setVerticalSpacing(0);
    grille->setHorizontalSpacing(0);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addWidget(cadre, 0, 0, 1, 2);
    grille->addWidget(etiquettesHaut, 1, 0, Qt::AlignTop);
    grille->addWidget(barresHaut, 1, 1, Qt::AlignTop);
    grille->addWidget(etiquettesSous, 2, 0, Qt::AlignTop);
    grille->addWidget(barresSous, 2, 1, Qt::AlignTop);
    auto *vide = new QLabel(Texte(UniChaine(TraduisTexteQuorvel("Rien à afficher pour ce texte."))), this);
    vide->setObjectName(QStringLiteral("LigneVideRegroupements"));
    vide->setAlignment(Qt::AlignCenter);
    vide->setWordWrap(true);
    vide->hide();
    ligneVide = vide;
    grille->addWidget(vide, 3, 0, 1, 2);
    // Both blocks start hidden, and Remplis shows each one when it first has rows. Actualise also
    // relies on this state to see that the lower block has just appeared.
    for (QWidget *w : {static_cast<QWidget *>(barresHaut), static_cast<QWidget *>(barresSous),
                       static_cast<QWidget *>(etiquettesHaut), static_cast<QWidget *>(etiquettesSous)})
        w->hide();
    dispositionContenu->addStretch();
}

// The filter of the groupings prism as a whole; the grouping chosen in the panel is in courant.
Filtre const *PanneauRegroupement::DonneFiltreCourant() const { return Prisme::FiltreRegroupements(); }

Filtre const *PanneauRegroupement::Racine(bool erreurs) const
{
    return erreurs ? Prisme::FiltreRegroupementsErreurs(ctrl.langue) : Prisme::FiltreRegroupementsAlertes(ctrl.langue);
}

bool PanneauRegroupement::EstArbreErreurs(Filtre const *regroupement) const
{
    return regroupement->EstRegroupementErreurs();
}

bool PanneauRegroupement::ActifPourLangue(Filtre const *regroupement) const
{
    return regroupement != nullptr && regroupement->ActifPourLangue(ctrl.langue);
}

// Reads three lists: tous, from which the tag width is measured, haut for the upper block and sous
// for the lower. When no top row contains the current grouping, as when it is the root, sous stays
// empty and the lower block is hidden.
PanneauRegroupement::Lignes PanneauRegroupement::LisLignes(Filtre const *regroupement)
{
    Lignes lignes;
    std::vector<CtrlCorrecteur::LigneRegroupement> l;
    ctrl.DonneLignesRegroupements(l, regroupement);
    lignes.tous = Infos(l);
    // One vector serves the successive reads, so it is emptied before each new one to keep the
    // previous list's rows out.
    l.clear();
    ctrl.AjouteLignesRegroupementsNiveau1(l, regroupement);
    lignes.haut = Infos(l);
    // The sub-groupings are those of the top-level grouping the current one
    // is or lies under.
    for (InfoRegroupement const &h : lignes.haut)
        if (regroupement != nullptr && h.regroupement != nullptr && regroupement->DescendantDeOuEgal(h.regroupement)) {
            l.clear();
            ctrl.AjouteLignesRegroupementsNiveau2(l, h.regroupement);
            lignes.sous = Infos(l);
            break;
        }
    return lignes;
}

void PanneauRegroupement::Applique(Filtre const *regroupement, bool selectionnePremiere)
{
    // Handing the filter again recounts, and the recount would refresh the
    // panel at every tick.
    if (regroupement == nullptr || ctrl.prismeCourant == regroupement)
        return;
    // Reached only when the grouping really changes; the text is then redrawn, if the panel sits
    // in a zone, to follow the new filter.
    ctrl.ChoisisPrismeRegroupement(regroupement, false, selectionnePremiere, false);
    if (IZonePanneaux *zone = ZoneDuWidget(parentWidget()))
        zone->RedessineTexteCorrige();
}

// A null grouping keeps the current one and only refreshes. One that is inactive in the language
// is replaced by Actualise with the root of its own tree.
void PanneauRegroupement::MontreRegroupement(Filtre const *regroupement)
{
    if (regroupement != nullptr)
        courant = regroupement;
    Actualise();
}

void PanneauRegroupement::ActualiseSansAppliquer()
{
    // Lowered for this one refresh: the charts and the switch are brought up to date, but the
    // controller keeps its current prism.
    appliquerAuTexte = false;
    Actualise();
    appliquerAuTexte = true;
}

void PanneauRegroupement::Actualise()
{
    // A language without a tree's root leaves no grouping to tell the tree:
    // the tree last shown holds.
    bool const erreurs = courant != nullptr ? EstArbreErreurs(courant) : arbreErreurs;
    // The tree is settled before courant may be replaced below, since the replacement is the root
    // of that same tree.
    arbreErreurs = erreurs;
    if (courant == nullptr || !ActifPourLangue(courant))
        courant = Racine(erreurs);
    // The filter is applied before the rows are read, so the counts below come from the controller
    // in its new state. Ctrl or Shift held during the refresh asks for the first item to be
    // selected as well.
    if (appliquerAuTexte) {
        Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
        Applique(courant, (touches & (Qt::ControlModifier | Qt::ShiftModifier)) != 0);
    }
    int const arbre = erreurs ? 0 : 1;
    // Setting the switch can emit toggled, and PriseChangeAffichage would then throw courant back
    // to the root. The flag makes it ignore the signal.
    if (bascule->DonneIdentifiantCochay() != QVariant(arbre)) {
        synchronisation = true;
        bascule->MetsCochay(arbre, true);
        synchronisation = false;
    }
    Lignes lignes = LisLignes(courant);
    tous = std::move(lignes.tous);
    haut = std::move(lignes.haut);
    sous = std::move(lignes.sous);
    // Taken before Remplis changes it. isHidden() tells whether the block itself was hidden, even
    // while the whole panel is not on screen.
    bool const sousVisibles = !etiquettesSous->isHidden();
    Remplis(barresHaut, etiquettesHaut, haut);
    Remplis(barresSous, etiquettesSous, sous);
    // The widest label of tous sets the width for both blocks, so their bars start at the same
    // abscissa.
    int largeur = 0;
    for (InfoRegroupement const &info : tous)
        largeur = std::max(largeur, Etiquette::DonneTailleConseillerSansElipseGenerique(info.libelle, true, QString()));
    // Animated only when the lower block has just appeared; a refresh of a block already shown
    // sets its height at once.
    if (!etiquettesSous->isHidden())
        Ajuste(largeur, barresSous, etiquettesSous, !sousVisibles);
    Ajuste(largeur, barresHaut, etiquettesHaut, false);
    ligneVide->setVisible(haut.empty());
    update();
}

void PanneauRegroupement::Remplis(Histogramme *barres, Etiquettes *etiquettes,
                                  std::vector<InfoRegroupement> const &liste)
{
    if (liste.empty()) {
        barres->hide();
        etiquettes->hide();
        return;
    }
    if (barres->isHidden()) {
        barres->show();
        etiquettes->show();
    }
    etiquettes->InitEtiquettes();
    QList<double> donnees;
    bool const accessible = AccessibiliteOuvrages::EstActive();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        InfoRegroupement const &info = liste[i];
        int const rang = static_cast<int>(i);
        // The current grouping and the rows above it are all marked: with a sub-grouping current,
        // its tag is selected in the lower block and its parent's in the upper one.
        bool const choisi = courant != nullptr && info.regroupement != nullptr &&
                            courant->DescendantDeOuEgal(info.regroupement);
        // The values are laid end to end, seven per row: three rows give 21 values, and row 1
        // takes places 7 to 13.
        for (unsigned int c : info.compteurs)
            donnees.append(static_cast<double>(c));
        auto *etiquette = new Etiquette(etiquettes, QColor(), info.libelle, QString(), false, true, false);
        etiquette->setObjectName(QStringLiteral("EtiquetteRegroupement%1").arg(rang));
        // A grouping's name is the engine's, but shown as plain text all the same.
        etiquette->setToolTip(QStringLiteral("<p>") + info.libelle.toHtmlEscaped() + QStringLiteral("</p>"));
        // Queued: the refresh the click leads to deletes the tag.
        connect(etiquette, &Etiquette::SignalCliquer, this,
                [this, rang, haut = etiquettes == etiquettesHaut] { ChoisisRangee(haut, rang); }, Qt::QueuedConnection);
        etiquettes->RajouteEtiquette(etiquette);
        if (choisi)
            etiquettes->MetsSelectionner(rang);
        if (accessible) {
            etiquette->setFocusPolicy(Qt::StrongFocus);
            etiquette->setAccessibleName(NomAccessible(info));
        }
    }
    barres->MetsDonnees(donnees);
}

void PanneauRegroupement::Ajuste(int largeur, Histogramme *barres, Etiquettes *etiquettes, bool animer)
{
    if (etiquettes->DonneNbEtiquettes() == 0)
        return;
    etiquettes->setMaximumWidth(largeur);
    barres->MetsMargeTop(8.0);
    // With the margins of 5 set in the constructor, the spacing is 5 + 4 = 9; without a layout it
    // is 4.
    int const gauche = etiquettes->layout() != nullptr ? etiquettes->layout()->contentsMargins().left() : 0;
    barres->MetsEspacementBande(gauche + 4);
    // A tag 24 pixels high gives a bar of 16; the floor of 1 keeps very small fonts from giving a
    // null or negative width.
    if (Etiquette const *premiere = etiquettes->DonneEtiquette(0))
        barres->MetsLargeurBande(std::max(premiere->sizeHint().height() - 8, 1));
    int const hauteur = barres->minimumSizeHint().height();
    if (animer && AnimationsPermises()) {
        // Minimum and maximum heights move together from 0, so the layout has no slack at any step
        // and the tags stay level with their bars. Each animation belongs to its widget and
        // deletes itself at the end.
        for (QWidget *w : {static_cast<QWidget *>(barres), static_cast<QWidget *>(etiquettes)})
            for (char const *propriete : {"minimumHeight", "maximumHeight"}) {
                auto *animation = new QPropertyAnimation(w, propriete, w);
                animation->setStartValue(0);
                animation->setEndValue(hauteur);
                animation->setDuration(kDureeAnimation);
                animation->setEasingCurve(QEasingCurve::InOutCubic);
                animation->start(QAbstractAnimation::DeleteWhenStopped);
            }
        return;
    }
    barres->setFixedHeight(hauteur);
    etiquettes->setFixedHeight(hauteur);
}

void PanneauRegroupement::PriseChangeAffichage(bool sel)
{
    // Only the button that becomes checked counts; the one released would otherwise reset the
    // panel a second time.
    if (!sel || synchronisation)
        return;
    arbreErreurs = bascule->DonneIdentifiantCochay() != QVariant(1);
    // Must come before the charts are cleared: their -1 reaches ChoisisRangee, which takes the
    // tree from courant and would go back to the old one.
    courant = Racine(arbreErreurs);
    // Each chart answers with -1, which refreshes the panel.
    barresHaut->MetsBarreSelectionnay(-1);
    barresSous->MetsBarreSelectionnay(-1);
}

void PanneauRegroupement::PriseSelectionneRangee(int numeroRangee)
{
    // sender() is set only during a signal's delivery; a direct call counts as the upper block.
    ChoisisRangee(sender() != barresSous, numeroRangee);
}

// Chosen again, a row that is or contains the current grouping is left for its parent: with S
// under T current, S leads to T, and T to T's own parent. Any other row becomes current, and a row
// without a grouping changes nothing.
void PanneauRegroupement::ChoisisRangee(bool blocHaut, int numeroRangee)
{
    std::vector<InfoRegroupement> const &liste = blocHaut ? haut : sous;
    if (numeroRangee >= 0 && numeroRangee < static_cast<int>(liste.size())) {
        Filtre const *r = liste[static_cast<std::size_t>(numeroRangee)].regroupement;
        if (courant != nullptr && r != nullptr && courant->DescendantDeOuEgal(r))
            courant = r->DonneParent();
        else if (r != nullptr)
            courant = r;
    } else if (numeroRangee == -1 || blocHaut) {
        // -1 goes back to the root from either block, and so does any other number out of range
        // from the upper one. From the lower block such a number keeps the current grouping.
        courant = Racine(courant != nullptr ? EstArbreErreurs(courant) : arbreErreurs);
    }
    // Replaces haut and sous, so liste must not be used after this call. A null courant, left by a
    // row without a parent, becomes the root here.
    Actualise();
}
