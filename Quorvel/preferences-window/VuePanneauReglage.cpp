// The panel view: construction, the panel kinds (scrolling or fixed, with
// language sub-panels, the padlock and recommended-values bars), the custom
// panels, the bookkeeping of widgets and nodes, refreshing, visibility, zoom.
// The controls are built in VuePanneauReglageControles.cpp and edited in
// VuePanneauReglageEdition.cpp.

#include "Quorvel/preferences-window/VuePanneauReglage.h"

#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/preferences-window/FenCompteBrenmar.h"
#include "Quorvel/preferences-window/FenPreferences_Ignores.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DFrameProxy.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/FenPanneauMaison.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/views/DDefileurTactile.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using panneaux_reglages::Reecris;

namespace {

// Read in Initialise to decide whether a widget also becomes the answer of DonneWidget for its
// node. An unset property counts as yes; false records only the way from widget to node. The
// padlock and the "Valeurs conseillées" button share the panel's node, so they are marked false
// and DonneWidget(panel) still finds the panel's frame.
constexpr char kProprieteVecteur[] = "MettreDansVecteurWidgetSelonReglage";
// Carries the frame a button acts on: the sub-panel's frame for a language button, the panel's
// contents for a padlock.
constexpr char kProprietePanneau[] = "PanneauAssociay";

// Makes a frame with a vertical layout and no margins; one policy serves both directions, and a
// null name leaves the object name unset. Callers cast the layout to QVBoxLayout with static_cast,
// so the layout type made here can't change without changing them.
QFrame *CadreVertical(QWidget *parent, char const *nom, QSizePolicy::Policy politique)
{
    auto *cadre = new QFrame(parent);
    cadre->setFocusPolicy(Qt::NoFocus);
    cadre->setSizePolicy(politique, politique);
    if (nom != nullptr)
        cadre->setObjectName(QString::fromLatin1(nom));
    auto *layout = new QVBoxLayout(cadre);
    layout->setContentsMargins(0, 0, 0, 0);
    return cadre;
}

// A container without a layout is accepted: the widget then simply stays with the parent it was
// created with.
void AjouteAuLayout(QWidget *conteneur, QWidget *widget)
{
    if (conteneur != nullptr && conteneur->layout() != nullptr)
        conteneur->layout()->addWidget(widget);
}

} // namespace

namespace panneaux_reglages {

// Null and a node of an incompatible type both read as 0, so a caller can't tell them from a
// stored zero. ConstruirePanneau relies on plain integers here for the language identifiers. Other
// exceptions pass through.
int EntierDe(Reglage const *reglage)
{
    try {
        return reglage == nullptr ? 0 : reglage->ValeurEntier();
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
        return 0;
    }
}

// Reads as false for null or an incompatible node, which leaves the matching control unchecked in
// ActualiseWidgets.
bool BooleenDe(Reglage const *reglage)
{
    try {
        return reglage != nullptr && reglage->ValeurBooleen();
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
        return false;
    }
}

// An incompatible node gives the same empty string as a null one.
UniChaine ChaineDe(Reglage const *reglage)
{
    try {
        return reglage == nullptr ? UniChaine() : reglage->ValeurChaine();
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
        return UniChaine();
    }
}

// A null or incompatible node is skipped silently, and the caller gets no sign that nothing was
// stored. Code that must know has to read the value back. The two setters below follow the same
// rule.
void MetsEntier(Reglage *reglage, int valeur)
{
    try {
        if (reglage != nullptr)
            reglage->MetsValeur(valeur);
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
    }
}

void MetsBooleen(Reglage *reglage, bool valeur)
{
    try {
        if (reglage != nullptr)
            reglage->MetsValeur(valeur);
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
    }
}

void MetsChaine(Reglage *reglage, UniChaine const &valeur)
{
    try {
        if (reglage != nullptr)
            reglage->MetsValeur(valeur);
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
    }
}

} // namespace panneaux_reglages

VuePanneauReglage::VuePanneauReglage(ContextePerso *perso, ContexteDAffichage *ctx, QWidget *parent, bool integre)
    : QFrame(parent), estIntegre(integre), contexte(ctx), contextePerso(perso)
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(nullptr);
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the size really used.
    // PriseZoom multiplies this base, so it has to be a positive pixel count.
    taillePoliceBase = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    facteurZoom = 1.0;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (contexte != nullptr)
        contexte->ConnectePanneau(this);
    // The context is already a member at this point, because the builders called from Initialise
    // consult it. A null context gives a null root, hence a panel with its layout but no controls.
    Initialise(contexte == nullptr ? nullptr : contexte->DonnePanneauRacine());
}

// Builds straight from a node, without a display context. Edits are then announced by
// SignalSelectionUtilisateur rather than through the context (see NotifieModification), and
// DonneReglages has no settings to return.
VuePanneauReglage::VuePanneauReglage(ContextePerso *perso, Reglage *racine, QWidget *parent, bool integre)
    : QFrame(parent), estIntegre(integre), contextePerso(perso)
{
    taillePoliceBase = QFontInfo(font()).pixelSize();
    Initialise(racine);
}

VuePanneauReglage::~VuePanneauReglage() = default;

// Builds the whole tree of controls once, then fills the two maps the rest of the class works
// from. The builders only return pairs of widget and node; nothing is registered until the
// recursion has finished, so they can't look up a sibling with DonneWidget or ReglageDe.
void VuePanneauReglage::Initialise(Reglage *racine)
{
    panneaux_reglages::Reecris(UniChaine()); // fills the tag table
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Cleared before building because ConstruirePanneau tests it to know whether language buttons
    // were made.
    controleLangue = nullptr;
    sansContexte = contexte == nullptr;
    // Every child gets the modules' font. The panel holds it while the
    // children are made, so that each takes it at its creation instead of
    // being given it afterwards (a font change per widget, and a layout pass).
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    QFont const police = prefs == nullptr ? QFont() : prefs->DonnePolice(PrefsQt::kPoliceFenetreModules);
    // Remembers whether the panel had a font of its own or only inherited one, as font() returns a
    // usable font in both cases.
    bool const policePropre = testAttribute(Qt::WA_SetFont);
    QFont const propre = font();
    if (prefs != nullptr)
        setFont(police);
    Paires paires;
    if (racine != nullptr)
        paires = ConstruisReglage(racine, this);
    // Later pairs win. ConstruirePanneau appends its main frame after its children and buttons, so
    // that frame ends up as the panel's widget. With a padlock, reglagesParWidget holds both the
    // padlock and the frame for one node, while widgetsParReglage holds the frame alone.
    for (auto const &[widget, reglage] : paires) {
        reglagesParWidget[widget] = reglage;
        QVariant const vecteur = widget->property(kProprieteVecteur);
        if (!vecteur.isValid() || vecteur.toBool())
            widgetsParReglage[reglage] = widget;
    }
    if (prefs != nullptr) {
        // The direct children hold the font themselves before the panel takes
        // its own back; windows among the descendants (menus, lists of the
        // drop-down lists) inherit nothing and are given it.
        for (QWidget *enfant : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            enfant->setFont(police);
        for (QWidget *enfant : findChildren<QWidget *>())
            if (enfant->isWindow())
                enfant->setFont(police);
        // A default QFont has no attribute set, so the panel goes back to inheriting from its
        // parent. The direct children keep the modules' font since it was set on them explicitly
        // just above.
        setFont(policePropre ? propre : QFont());
    }
}

// Gives the modifiable settings of the context, not the application's instance; null without a
// context, which callers have to test.
ReglagesQuorvel *VuePanneauReglage::DonneReglages() const
{
    return contexte == nullptr ? nullptr : contexte->DonneReglagesModifiables();
}

ReglagesLing *VuePanneauReglage::DonneReglagesLing() const
{
    ReglagesQuorvel *reglages = DonneReglages();
    return reglages == nullptr ? nullptr : reglages->DonneReglagesLing();
}

// Without a context nothing is filtered, so a panel built from a bare node shows its whole tree.
bool VuePanneauReglage::EstReglageAffiche(Reglage *reglage) const
{
    return contexte == nullptr || contexte->ReglageDoitEtreAffiche(reglage);
}

// Null means the node has no registered widget, for instance because it was filtered out while
// building or its kind builds nothing.
QWidget *VuePanneauReglage::DonneWidget(Reglage *reglage) const
{
    auto const it = widgetsParReglage.find(reglage);
    return it == widgetsParReglage.end() ? nullptr : it->second;
}

// Takes any QObject so that a signal's sender can be passed directly; one that is not a widget
// becomes a null key after the cast.
Reglage *VuePanneauReglage::ReglageDe(QObject *emetteur) const
{
    auto const it = reglagesParWidget.find(qobject_cast<QWidget *>(emetteur));
    return it == reglagesParWidget.end() ? nullptr : it->second;
}

// Central dispatch of the recursion: the node's type picks a builder, and containers come back
// here through ConstruisEnfants. A node the context hides is dropped with its whole subtree, since
// its children are reached only through it. Having no pair, it is also unknown to
// AppliqueVisibilite.
VuePanneauReglage::Paires VuePanneauReglage::ConstruisReglage(Reglage *reglage, QWidget *conteneur)
{
    if (reglage == nullptr || conteneur == nullptr)
        return {};
    if (contexte != nullptr && !EstReglageAffiche(reglage))
        return {};
    switch (static_cast<int>(reglage->DonneType())) {
    // Both kinds go to the same builder, which reads the type again to choose between a scroll
    // area and a fixed frame.
    case kReglagePanneau:
    case kReglagePanneauCadre:
        return ConstruirePanneau(reglage, conteneur);
    case kReglagePanneauProgramme:
        return ConstruirePanneauMaison(reglage, conteneur);
    case kReglageGroupe:
        return ConstruireConteneur(reglage, conteneur);
    case kReglageBooleenGroupe:
        return ConstruireGroupeACocher(reglage, conteneur);
    case kReglageBooleenDependants:
        return ConstruireRangeeCaseACocher(reglage, conteneur);
    case kReglageBooleen:
        return ConstruireCaseACocher(reglage, conteneur);
    // Integer and decimal scales share the slider; ActualiseWidgets separates them again when it
    // converts the value to a position.
    case kReglageEntierEchelle:
    case kReglageEchelle:
        return ConstruireCurseur(reglage, conteneur);
    case kReglageChoixBoutons:
        return ConstruireGroupeBoutonsExclusifs(reglage, conteneur);
    case kReglageChoixListe:
        return ConstruireListeDeroulante(reglage, conteneur);
    case kReglageValeurBouton:
        return ConstruireBoutonExclusif(reglage, conteneur);
    case kReglageValeurListe:
        return ConstruireElementListeDeroulante(reglage, conteneur);
    case kReglageChaine:
        return ConstruireChaineDeTexte(reglage, conteneur);
    case kReglageListeChaines:
        return ConstruireListeDeChaines(reglage, conteneur,
                                        {QString(UniChaine(LocaliserPourApplication(reglage->DonneTitre())))},
                                        nullptr, nullptr, UniChaine(), false);
    case kReglageListeChainesEtBool:
        return ConstruireListeDeChainesAvecCases(reglage, conteneur);
    case kReglageCouleur:
        return ConstruireCouleur(reglage, conteneur);
    case kReglagePolice:
        return ConstruirePolice(reglage, conteneur);
    case kReglageNote:
        return ConstruireNote(reglage, conteneur);
    case kReglageConteneur:
        return ConstruireRangee(reglage, conteneur);
    case kReglageEntree:
        return ConstruireHyperlien(reglage, conteneur);
    case kReglageAction:
    case kReglageActionIcone:
        return ConstruireBoutonAction(reglage, conteneur);
    case kReglageEntierBornes:
        return ConstruireBoiteNumerique(reglage, conteneur);
    case kReglageGroupeEtiquete:
        return ConstruireBloc(reglage, conteneur);
    case kReglageReserve28:
        return ConstruireEspacement(reglage, conteneur);
    default:
        // Roots, sections, language sub-panels met alone, stops, bounds and
        // unknown kinds build nothing.
        return {};
    }
}

// Builds the children in index order, so both the layout and the returned pairs follow the tree.
VuePanneauReglage::Paires VuePanneauReglage::ConstruisEnfants(Reglage *reglage, QWidget *conteneur)
{
    Paires paires;
    for (int i = 0; i < reglage->NbEnfants(); ++i) {
        Reglage *enfant = reglage->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        int const type = enfant->DonneType();
        // In an integrated view a line precedes panels and groups, except at index 0. With a check
        // box at 0 and groups at 1 and 2, lines go before 1 and 2.
        if (estIntegre && i > 0 &&
            (type == kReglagePanneau || type == kReglagePanneauCadre || type == kReglageGroupe ||
             type == kReglageBooleenGroupe))
            AjouteLigneHorizontale(conteneur, QStringLiteral("SeparateurOptions"));
        Paires const enfantPaires = ConstruisReglage(enfant, conteneur);
        paires.insert(paires.end(), enfantPaires.begin(), enfantPaires.end());
    }
    return paires;
}

// Same walk restricted to one type; children of other types are passed over without a widget or a
// pair.
VuePanneauReglage::Paires VuePanneauReglage::ConstruisEnfantsDeType(Reglage *reglage, int type, QWidget *conteneur)
{
    Paires paires;
    for (int i = 0; i < reglage->NbEnfants(); ++i) {
        Reglage *enfant = reglage->EnfantALIndex(i);
        if (enfant == nullptr || static_cast<int>(enfant->DonneType()) != type)
            continue;
        Paires const enfantPaires = ConstruisReglage(enfant, conteneur);
        paires.insert(paires.end(), enfantPaires.begin(), enfantPaires.end());
    }
    return paires;
}

// Stacks up to three parts in an outer frame: the language bar, the contents (scrolling or fixed),
// and the recommended-values bar. The order of the addWidget calls on layoutExterne is the order
// on screen. Returns the children's pairs first, then those of the panel's own buttons, and the
// main frame last.
VuePanneauReglage::Paires VuePanneauReglage::ConstruirePanneau(Reglage *reglage, QWidget *conteneur)
{
    Paires paires;
    QFrame *externe = CadreVertical(conteneur, "Preference_Conteneur", QSizePolicy::Expanding);
    AjouteAuLayout(conteneur, externe);
    auto *layoutExterne = static_cast<QVBoxLayout *>(externe->layout());

    // The first child alone decides whether this is a panel with language sub-panels. When it is,
    // the loops below skip children of any other type.
    Reglage *premier = reglage->EnfantALIndex(0);
    bool const sousPanneaux = premier != nullptr && premier->DonneType() == kReglagePanneauLangue;
    bool const multiple = sousPanneaux && reglage->NbEnfants() >= 2;
    bool const barreInferieure = reglage->PossedeOption(eOptionValeursConseillees);
    bool const verrouille = reglage->PossedeOption(eOptionVerrouille);
    bool const multilingue =
        contextePerso != nullptr && contextePerso->DonnePrefs().DonneEstMultilingue();

    QFrame *contenu = CadreVertical(externe, "Preference_Conteneur", QSizePolicy::Minimum);
    auto *layoutContenu = static_cast<QVBoxLayout *>(contenu->layout());
    QScrollArea *defilement = nullptr;
    QFrame *cadreFixe = nullptr;
    if (reglage->DonneType() == kReglagePanneau) {
        defilement = new QScrollArea(externe);
        new DDefileurTactile(defilement);
        defilement->setFocusPolicy(Qt::NoFocus);
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setObjectName(QStringLiteral("Preference_Conteneur"));
        defilement->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        cadreFixe = CadreVertical(externe, nullptr, QSizePolicy::Expanding);
    }

    // The scroll area gets its widget while it is still empty: given a full
    // one, it would lay out every control (text shaping of every label) only
    // for the layout to be redone when the panel is shown.
    QFrame *enveloppe = nullptr;
    // The padlock's bar is put in this wrapper beside the contents, not inside them. The frame
    // stored in the padlock's property therefore doesn't contain the padlock, and acting on that
    // frame leaves the button itself alone.
    if (verrouille) {
        enveloppe = CadreVertical(externe, "Preference_Conteneur", QSizePolicy::Minimum);
        enveloppe->layout()->addWidget(contenu);
    }
    QFrame *principal = verrouille ? enveloppe : contenu;
    if (defilement != nullptr) {
        if (verrouille)
            new DDefileurTactile(defilement);
        defilement->setWidget(principal);
    }

    QFrame *barreLangue = nullptr;
    // A single sub-panel gets a bar only for a multilingual user, and then it holds just a title.
    // Two or more get buttons whoever the user is. One sub-panel and one language give no bar, so
    // barreLangue stays null and is tested before use further down.
    if (sousPanneaux && (multiple || multilingue)) {
        layoutContenu->setContentsMargins(3, 0, 3, 0);
        layoutContenu->setSpacing(0);
        barreLangue = new QFrame(externe);
        barreLangue->setObjectName(QStringLiteral("Preference_Conteneur_BarreLangue"));
        barreLangue->setFocusPolicy(Qt::NoFocus);
        barreLangue->setFocusProxy(nullptr);
        barreLangue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        auto *layoutBarre = new QHBoxLayout(barreLangue);
        layoutBarre->setContentsMargins(0, 0, 0, 0);
        layoutBarre->setSpacing(10);
        layoutExterne->addWidget(barreLangue);
        if (focusProxy() == nullptr)
            setFocusProxy(barreLangue);
    }

    Reglage *sousPanneauAMontrer = nullptr;
    if (sousPanneaux) {
        // Zero in the context stands for no language chosen yet, and the first sub-panel's value
        // replaces it. With sub-panels of values 1 and 2 and a stored 0, the context takes 1,
        // sub-panel 1 is shown and 2 is hidden.
        if (contexte != nullptr && contexte->DonneValeurEntiere() == 0)
            contexte->MetsValeurEntiere(panneaux_reglages::EntierDe(premier));
        int const langueCourante = contexte != nullptr ? contexte->DonneValeurEntiere() : 0;
        if (multiple) {
            std::vector<DControleBoutonsExclusifs::InfosBouton> infos;
            QColor const accent = QApplication::palette().color(QPalette::Highlight);
            for (int i = 0; i < reglage->NbEnfants(); ++i) {
                Reglage *sous = reglage->EnfantALIndex(i);
                if (sous == nullptr || sous->DonneType() != kReglagePanneauLangue)
                    continue;
                DControleBoutonsExclusifs::InfosBouton info;
                info.etiquette = Reecris(LocaliserPourApplication(sous->DonneTitre()));
                // The node's integer is the button's identifier. The same number is used below to
                // find the button again, and in ActualiseBoutonValeursConseillees to compare with
                // the checked one, so the three must stay in step.
                info.identifiant = panneaux_reglages::EntierDe(sous);
                info.barreEnBas = true;
                info.couleurBarre = accent;
                infos.push_back(info);
            }
            // The initial choice passed here comes from the application's language; showEvent
            // later sets the checked button from the context's value.
            controleLangue = new DControleBoutonsExclusifs(
                infos, static_cast<int>(Traductions::DonneLanguePourApplicationCourante()), QFont(), this);
            barreLangue->layout()->addWidget(controleLangue);
            if (!estIntegre)
                static_cast<QHBoxLayout *>(barreLangue->layout())->addStretch(1);
            connect(controleLangue, &DControleBoutonsExclusifs::toggled, this, &VuePanneauReglage::PriseBoutonLangage,
                    Qt::UniqueConnection);
        }
        for (int i = 0; i < reglage->NbEnfants(); ++i) {
            Reglage *sous = reglage->EnfantALIndex(i);
            if (sous == nullptr || sous->DonneType() != kReglagePanneauLangue)
                continue;
            // A lone sub-panel is taken whatever its value. Among several, the one equal to the
            // context's language is kept, the last one if two share that value.
            if (!multiple || panneaux_reglages::EntierDe(sous) == langueCourante)
                sousPanneauAMontrer = sous;
        }
        for (int i = 0; i < reglage->NbEnfants(); ++i) {
            Reglage *sous = reglage->EnfantALIndex(i);
            if (sous == nullptr || sous->DonneType() != kReglagePanneauLangue)
                continue;
            QFrame *cadre = CadreVertical(contenu, nullptr, QSizePolicy::Minimum);
            cadre->layout()->setContentsMargins(multiple ? 10 : 20, 20, 20, 20);
            cadre->layout()->setSpacing(0);
            Paires const enfants = ConstruisEnfants(sous, cadre);
            paires.insert(paires.end(), enfants.begin(), enfants.end());
            layoutContenu->addWidget(cadre);
            if (controleLangue != nullptr) {
                // The button is paired with the sub-panel's node so that ReglageDe can go from a
                // click to the language, but is kept out of the reverse map. A missing button
                // merely leaves the frame without a pair.
                if (QAbstractButton *bouton = controleLangue->DonneBouton(panneaux_reglages::EntierDe(sous))) {
                    bouton->setProperty(kProprietePanneau, QVariant::fromValue<QWidget *>(cadre));
                    bouton->setProperty(kProprieteVecteur, false);
                    paires.emplace_back(bouton, sous);
                }
            } else if (barreLangue != nullptr && multilingue) {
                auto *etiquette = new QLabel(QString(Reecris(LocaliserPourApplication(sous->DonneTitre()))), barreLangue);
                barreLangue->layout()->addWidget(etiquette);
                static_cast<QHBoxLayout *>(barreLangue->layout())->addStretch(0);
            }
            // Only hidden explicitly: showing a widget lays it out at once,
            // and the others appear with the panel.
            if (multiple && panneaux_reglages::EntierDe(sous) != langueCourante)
                cadre->hide();
        }
    } else {
        // The children are built before the top bar exists, which is why the bar has to be
        // inserted at index 0 rather than appended.
        Paires const enfants = ConstruisEnfants(reglage, contenu);
        paires.insert(paires.end(), enfants.begin(), enfants.end());
        layoutContenu->setContentsMargins(20, 20, 20, 20);
        layoutContenu->setSpacing(0);
        setFocusProxy(contenu);
        auto *barreSuperieure = new QFrame(contenu);
        barreSuperieure->setObjectName(QStringLiteral("Preference_Conteneur_BarreSuperieure"));
        barreSuperieure->setFocusPolicy(Qt::NoFocus);
        barreSuperieure->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        layoutContenu->insertWidget(0, barreSuperieure);
    }

    if (verrouille) {
        auto *barreCadenas = new QFrame(enveloppe);
        barreCadenas->setObjectName(QStringLiteral("Preference_Conteneur_Cadenas"));
        barreCadenas->setFocusPolicy(Qt::NoFocus);
        auto *layoutCadenas = new QHBoxLayout(barreCadenas);
        layoutCadenas->setContentsMargins(0, 0, 0, 0);
        auto *cadenas = new QPushButton(barreCadenas);
        cadenas->setObjectName(QStringLiteral("Preference_Controle_Cadenas"));
        cadenas->setCheckable(true);
        layoutCadenas->addWidget(cadenas);
        layoutCadenas->addStretch(1);
        enveloppe->layout()->addWidget(barreCadenas);
        // Replaces the focus proxy chosen earlier for the contents or the language bar, so a
        // locked panel hands focus to its padlock first.
        setFocusProxy(cadenas);
        cadenas->setProperty(kProprietePanneau, QVariant::fromValue<QWidget *>(contenu));
        cadenas->setProperty(kProprieteVecteur, false);
        paires.emplace_back(cadenas, reglage);
        // showEvent and EnregistreCadenas walk this list to refresh the padlocks or click them.
        boutonsCadenas.append(cadenas);
        ConfigurationSysteme *configuration =
            ConfigurationSysteme::Instance(RoutinesGeneralesQt::DonneIdentifiantUtilisateur());
        connect(configuration, &ConfigurationSysteme::SignalEtatConnexion, this,
                &VuePanneauReglage::PriseEtatConfigurateurSysteme, Qt::UniqueConnection);
        connect(cadenas, &QPushButton::clicked, this, &VuePanneauReglage::PriseBoutonVerrouillageCliquay,
                Qt::UniqueConnection);
        // The state passed is the negated connection, as in showEvent. Setting it here covers the
        // time before the first SignalEtatConnexion arrives.
        MetsEtatCadenas(!configuration->EstConnecte(), cadenas);
    }

    if (defilement != nullptr) {
        layoutExterne->addWidget(defilement);
    } else {
        cadreFixe->layout()->addWidget(principal);
        layoutExterne->addWidget(cadreFixe);
    }

    if (barreInferieure) {
        auto *barre = new QFrame(externe);
        barre->setObjectName(QStringLiteral("Preference_Conteneur_BarreInferieure"));
        barre->setFocusPolicy(Qt::StrongFocus);
        barre->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        auto *layoutBarre = new QVBoxLayout(barre);
        layoutBarre->setContentsMargins(0, 0, 0, 0);
        auto *rangee = new QHBoxLayout;
        rangee->setContentsMargins(0, 0, 0, 0);
        layoutBarre->addLayout(rangee);
        boutonValeursConseillees = new QPushButton(TraduisPourApplication("Valeurs conseillées"), barre);
        boutonValeursConseillees->setObjectName(QStringLiteral("Preference_Controle"));
        barre->setFocusProxy(boutonValeursConseillees);
        rangee->addWidget(boutonValeursConseillees);
        rangee->addStretch(0);
        // Must come after the button is created, because the request is dropped while
        // boutonValeursConseillees is null. The sub-panel is null for a panel without languages.
        // If the panel isn't visible yet, the answer waits for showEvent.
        DemandeEtatValeursConseillees(reglage, sousPanneauAMontrer);
        connect(boutonValeursConseillees, &QPushButton::clicked, this,
                &VuePanneauReglage::PriseRemettreValeursConseillees, Qt::UniqueConnection);
        boutonValeursConseillees->setProperty(kProprieteVecteur, false);
        paires.emplace_back(boutonValeursConseillees, reglage);
        boutonValeursConseillees->setToolTip(QString(
            Reecris(DonneTexteInfobulle(130))));
        layoutExterne->addWidget(barre);
        setTabOrder(principal, barre);
    }

    // Added after the controls so that spare height gathers at the bottom instead of spreading
    // them apart.
    layoutContenu->addStretch(1);
    principal->setObjectName(QStringLiteral("Preference_Conteneur_Principal"));
    // Carries no kProprieteVecteur, so it becomes the panel's widget in the reverse map.
    // ActualiseBoutonValeursConseillees depends on that entry: without it the button would stop
    // following edits.
    paires.emplace_back(principal, reglage);

    // In an integrated fixed panel the language bar moves to the end, below the recommended-values
    // bar if there is one. removeWidget only takes it out of the layout; the frame and its buttons
    // remain alive and are added again at once.
    if (estIntegre && reglage->DonneType() == kReglagePanneauCadre && barreLangue != nullptr) {
        layoutExterne->removeWidget(barreLangue);
        layoutExterne->addWidget(barreLangue);
    }
    // Set after the children are built, so if panels are nested the outer one has the last word.
    sousPanneauCourant = sousPanneauAMontrer;
    return paires;
}

// Common exit for edits. With a context, the flag says whether the change came from inside the
// language buttons, so that choosing a language can be told from editing a value; the
// recommended-values button is then re-evaluated. Without one, only the signal is sent. A null
// widget counts as not coming from the language buttons.
void VuePanneauReglage::NotifieModification(QWidget *widget)
{
    if (contexte != nullptr) {
        bool const depuisLangue =
            controleLangue != nullptr && widget != nullptr && controleLangue->isAncestorOf(widget);
        contexte->SignaleReglageModifie(depuisLangue);
        ActualiseBoutonValeursConseillees(widget);
    } else {
        emit SignalSelectionUtilisateur();
    }
}

// Climbs from the edited widget's node to the nearest kReglagePanneau or kReglagePanneauLangue.
// For a check box in a group of a language sub-panel, it passes the group, stops at the sub-panel,
// and takes that node's parent as the panel. A widget with no node, or no such ancestor, changes
// nothing.
void VuePanneauReglage::ActualiseBoutonValeursConseillees(QWidget *widget)
{
    ReglagesLing *ling = DonneReglagesLing();
    if (boutonValeursConseillees == nullptr || ling == nullptr)
        return;
    Reglage *noeud = ReglageDe(widget);
    while (noeud != nullptr && noeud->DonneType() != kReglagePanneau && noeud->DonneType() != kReglagePanneauLangue)
        noeud = noeud->DonneParent();
    if (noeud == nullptr)
        return;
    Reglage *panneau = noeud;
    Reglage *sousPanneau = nullptr;
    if (noeud->DonneType() == kReglagePanneauLangue) {
        panneau = noeud->DonneParent();
        sousPanneau = noeud;
        if (panneau == nullptr)
            return;
        // The button speaks for the language on display. An edit in a sub-panel whose button isn't
        // checked, for example value 2 while 1 is checked, leaves its state as it is.
        if (controleLangue != nullptr && panneau->DonneType() == kReglagePanneau &&
            controleLangue->DonneIdentifiantCochay() != QVariant(panneaux_reglages::EntierDe(sousPanneau)))
            return;
    }
    if (DonneWidget(panneau) != nullptr)
        DemandeEtatValeursConseillees(panneau, sousPanneau);
}

// Only records what to evaluate; the last request replaces the earlier ones. Three edits in one
// turn of the event loop make three calls but one queued evaluation, on the nodes of the third.
void VuePanneauReglage::DemandeEtatValeursConseillees(Reglage *panneau, Reglage *sousPanneau)
{
    if (boutonValeursConseillees == nullptr || DonneReglagesLing() == nullptr)
        return;
    conseillesPanneau = panneau;
    conseillesSousPanneau = sousPanneau;
    etatConseillesEnAttente = true;
    // A shown panel answers after the edits of this turn of the event loop
    // (ActualiseWidgets with signals makes one per control); a hidden one
    // when it is shown.
    if (isVisible() && !etatConseillesProgramme) {
        etatConseillesProgramme = true;
        // Passing this as the context object makes Qt drop the queued call if the panel is
        // destroyed first. The programmed flag is cleared inside, so a later edit can queue a new
        // evaluation.
        QMetaObject::invokeMethod(
            this,
            [this] {
                etatConseillesProgramme = false;
                EtablisEtatValeursConseillees();
            },
            Qt::QueuedConnection);
    }
}

// Reached from the queued call, showEvent and DonneBoutonValeursConseillees. Whichever comes first
// consumes the request, and the others return at once. The node pointers recorded with the request
// are used here, so they must still be alive.
void VuePanneauReglage::EtablisEtatValeursConseillees()
{
    if (!etatConseillesEnAttente)
        return;
    etatConseillesEnAttente = false;
    ReglagesLing *ling = DonneReglagesLing();
    if (boutonValeursConseillees != nullptr && ling != nullptr)
        boutonValeursConseillees->setEnabled(ling->BoutonValeursConseilleesActif(conseillesPanneau, conseillesSousPanneau));
}

// Settles a waiting request first, so the caller sees the enabled state that matches the latest
// edits even on a hidden panel.
QPushButton *VuePanneauReglage::DonneBoutonValeursConseillees()
{
    EtablisEtatValeursConseillees();
    return boutonValeursConseillees;
}

// Copies the nodes' values into the controls, for use after the settings were changed elsewhere.
// With avecSignaux the changes run the same handlers as a user's action. Where a QSignalBlocker is
// used, it gets null in that case and blocks nothing.
void VuePanneauReglage::ActualiseWidgets(bool avecSignaux)
{
    for (auto const &[widget, reglage] : reglagesParWidget) {
        if (widget == nullptr || reglage == nullptr)
            continue;
        if (auto *bouton = qobject_cast<QPushButton *>(widget)) {
            if (QMenu *menu = bouton->menu()) {
                for (QAction *action : menu->actions()) {
                    // The isValid test matters for zero: an action without an "ID" property would
                    // convert to 0 and match a node whose value is 0.
                    if (action->property("ID").isValid() && action->property("ID").toInt() == panneaux_reglages::EntierDe(reglage)) {
                        if (avecSignaux) {
                            action->trigger();
                        } else {
                            // The silent path shows the choice by updating the button's text
                            // itself, since the action's handler isn't run.
                            menu->setActiveAction(action);
                            bouton->setText(action->text());
                        }
                        break;
                    }
                }
            } else if ((dynamic_cast<ReglageDeTypeEntier *>(reglage) != nullptr ||
                        dynamic_cast<ReglageDeTypeBooleen *>(reglage) != nullptr) &&
                       reglage->DonneType() != kReglagePanneauLangue) {
                // Language buttons are excluded by the condition because their node's integer is
                // an identifier, not a state: a sub-panel of value 1 would otherwise be checked at
                // every refresh.
                QSignalBlocker const blocage(avecSignaux ? nullptr : bouton);
                bouton->setChecked(panneaux_reglages::EntierDe(reglage) == 1);
            }
        } else if (auto *liste = qobject_cast<QComboBox *>(widget)) {
            // The item is found by the value in its user data, not by its rank. findData returns
            // -1 for a value that isn't listed, and the current choice is then kept.
            int const index = liste->findData(panneaux_reglages::EntierDe(reglage), Qt::UserRole);
            if (index >= 0)
                liste->setCurrentIndex(index);
        } else if (auto *bouton = qobject_cast<DBoutonAbstrait *>(widget)) {
            QSignalBlocker const blocage(avecSignaux ? nullptr : bouton);
            bouton->MetsCochay(panneaux_reglages::BooleenDe(reglage));
        } else if (auto *curseur = qobject_cast<QSlider *>(widget)) {
            QSignalBlocker const blocage(avecSignaux ? nullptr : curseur);
            if (reglage->DonneType() == kReglageEchelle || reglage->PossedeOption(eOptionEchelleDecimale)) {
                // Decimal scales are stored as text and converted to a slider position; a negative
                // result leaves the slider where it is.
                int const position = panneaux_reglages::PositionCurseurDecimal(panneaux_reglages::ChaineDe(reglage));
                if (position >= 0)
                    curseur->setValue(position);
            } else {
                curseur->setValue(panneaux_reglages::EntierDe(reglage));
            }
        } else if (widget->property("ID").toString() == QStringLiteral("TypeMatrice")) {
            // A group of exclusive buttons is recognised by its "ID" property instead of its
            // class, and the node's integer tells which button to check.
            CocheBoutonExclusif(widget, panneaux_reglages::EntierDe(reglage), avecSignaux);
        } else if (auto *groupe = qobject_cast<DGroupBox *>(widget)) {
            QSignalBlocker const blocage(avecSignaux ? nullptr : groupe);
            groupe->MetsCochay(panneaux_reglages::BooleenDe(reglage));
        }
    }
}

// Shows or hides the controls already built; it creates none. Without a context there is no rule
// to apply and the current visibility stays.
void VuePanneauReglage::AppliqueVisibilite()
{
    if (contexte == nullptr)
        return;
    for (auto const &[widget, reglage] : reglagesParWidget) {
        QWidget *cible = widget;
        // Hiding only the inner container would leave an empty titled box on screen, so the search
        // climbs to the box. It stops at this panel or at the top of the parents; the cast then
        // gives null and the node is skipped.
        if (reglage->DonneType() == kReglageGroupe && !reglage->DonneTitre().Chaine().empty()) {
            // The group box whose inner container is the listed widget.
            QWidget *parent = widget->parentWidget();
            while (parent != nullptr && qobject_cast<DGroupBox *>(parent) == nullptr && parent != this)
                parent = parent->parentWidget();
            cible = qobject_cast<DGroupBox *>(parent);
        }
        if (cible != nullptr)
            cible->setVisible(contexte->ReglageDoitEtreAffiche(reglage));
    }
}

// Catches up with what may have changed while the panel was hidden: the recommended-values button,
// the padlocks and the language. The button is settled before the base class handles the event.
void VuePanneauReglage::showEvent(QShowEvent *evenement)
{
    EtablisEtatValeursConseillees();
    QFrame::showEvent(evenement);
    // Doesn't count on a configuration being there: with none, the padlocks get the same state as
    // when disconnected.
    ConfigurationSysteme *configuration = ConfigurationSysteme::InstanceSiExiste();
    bool const connecte = configuration != nullptr && configuration->EstConnecte();
    for (QWidget *bouton : boutonsCadenas)
        if (bouton->objectName() == QStringLiteral("Preference_Controle_Cadenas"))
            MetsEtatCadenas(!connecte, qobject_cast<QPushButton *>(bouton));
    // The language lives in the context, so it may have moved on since the buttons were made; the
    // context's value is the reference.
    if (controleLangue != nullptr && contexte != nullptr)
        controleLangue->MetsCochay(contexte->DonneValeurEntiere(), true);
}

// Works from the base size, not from the current one, so rounding doesn't add up over successive
// zooms. A base of 13 at 1.5 gives 19.5, rounded to 20; a return to 1 gives 13 again.
void VuePanneauReglage::PriseZoom(double facteur)
{
    facteurZoom = facteur;
    QFont police = font();
    police.setPixelSize(static_cast<int>(std::lround(taillePoliceBase * facteur)));
    RoutinesGeneralesQt::AjusterFontRecursivement(police, this);
    update();
}

// Touches only the system configuration, if one exists; the setting nodes are left as they are.
void VuePanneauReglage::PriseIgnoreModifications()
{
    if (ConfigurationSysteme *configuration = ConfigurationSysteme::InstanceSiExiste())
        configuration->Termine();
}

// Gives the font to the descendants only; the widget passed in keeps its own.
void VuePanneauReglage::AppliquePoliceAuxEnfants(QWidget *widget, QFont const &police)
{
    if (widget == nullptr)
        return;
    // Deepest first: a widget that already holds the font stops its parent's
    // propagation, so each one is resolved once instead of once per ancestor
    // (findChildren lists parents before their children).
    QList<QWidget *> const enfants = widget->findChildren<QWidget *>();
    for (auto it = enfants.crbegin(); it != enfants.crend(); ++it)
        (*it)->setFont(police);
}

// Goes through click() so that PriseBoutonVerrouillageCliquay runs as for a user's click. Padlocks
// that aren't checked are skipped, as a click would toggle them the wrong way.
void VuePanneauReglage::EnregistreCadenas()
{
    for (QWidget *widget : boutonsCadenas)
        if (auto *bouton = qobject_cast<QPushButton *>(widget); bouton != nullptr && bouton->isChecked())
            bouton->click();
}

// Picks the ready-made panel by comparing localised titles, not pointers, because the node may
// belong to another copy of the settings than the known ones. The tests run in order and the first
// equal title wins. An unknown title, or a panel whose needs aren't met, returns no pair.
VuePanneauReglage::Paires VuePanneauReglage::ConstruirePanneauMaison(Reglage *reglage, QWidget *conteneur)
{
    UniChaine const titre = LocaliserPourApplication(reglage->DonneTitre());
    auto const memeTitre = [&titre](Reglage const *connu) {
        return connu != nullptr && UniChaine(LocaliserPourApplication(connu->DonneTitre())) == titre;
    };
    ReglagesLinguistiques *linguistiques =
        contextePerso == nullptr ? nullptr : &contextePerso->DonneReglagesLinguistiques();
    ReglagesQuorvel *application = ReglagesQuorvel::Instance();

    // Returns directly, so neither the window's signals below nor panneauMaison concern this
    // panel.
    if (linguistiques != nullptr && memeTitre(linguistiques->PanneauMaisonComplementsUtilisateur()))
        return ConstruireComplementsRecherche(reglage, conteneur);

    FenPanneauMaison *construit = nullptr;
    if (application != nullptr &&
        memeTitre(application->DonneReglageQuorvel(ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauProxy, 0)))) {
        // The application's settings served only to recognise the title. The controls are bound to
        // the nodes of the edited copy, so what the user changes goes there.
        ReglagesQuorvel *edites = DonneReglages();
        if (edites == nullptr)
            return {}; // the edited proxy settings come only from a display context
        auto *type = dynamic_cast<ReglageDeTypeEntier *>(edites->DonneReglageQuorvel(ReglagesQuorvel::kIdTypeProxy));
        auto *port = dynamic_cast<ReglageDeTypeEntier *>(edites->DonneReglageQuorvel(ReglagesQuorvel::kIdPortProxy));
        auto *adresse =
            dynamic_cast<ReglageDeTypeChaine *>(edites->DonneReglageQuorvel(ReglagesQuorvel::kIdAdresseProxy));
        // The casts give null for a missing node as well as for one of the wrong type; with any of
        // the three lacking, no proxy panel is made.
        if (type == nullptr || port == nullptr || adresse == nullptr)
            return {};
        construit = new DFrameProxy(DFrameProxy::ReglagesProxy(type, port, adresse), conteneur, true);
    } else if (application != nullptr && memeTitre(application->DonneReglageQuorvel(
                                             ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauCompte, 0)))) {
        // The account's switches live in the edited copy, which only a
        // display context hands out.
        if (contexte == nullptr || DonneReglages() == nullptr)
            return {};
        // Becomes null if this panel is destroyed while the account's constructor runs. The early
        // return then keeps the lines below from writing to members of a dead object.
        QPointer<VuePanneauReglage> garde(this);
        auto *compte = new FenCompteBrenmar(contextePerso, conteneur, contexte);
        if (!garde)
            return {};
        construit = compte;
    } else if (linguistiques != nullptr && memeTitre(linguistiques->PanneauMaisonMotsIgnores())) {
        construit = new FenPreferences_Ignores(contextePerso, conteneur);
    }
    if (construit == nullptr)
        return {};
    // The window is recognised by its class name and connected by signal and slot names, so no
    // header of it is needed. These names are resolved at run time: renaming one of the signals or
    // slots still compiles, and the connection then fails with just a warning from Qt.
    if (QWidget *fenetre = window(); fenetre != nullptr && fenetre->inherits("FenPreferences")) {
        connect(fenetre, SIGNAL(SignalAppliquerModifications()), construit, SLOT(PriseSauvegardePreferences()),
                Qt::UniqueConnection);
        connect(fenetre, SIGNAL(SignalBoutonCancel()), construit, SLOT(PriseIgnoreModifications()),
                Qt::UniqueConnection);
    }
    panneauMaison = construit;
    conteneur->setObjectName(QStringLiteral("Preference_Conteneur_PanneauMaison"));
    // The ready-made panel is registered like any other control, so DonneWidget finds it by its
    // node.
    return {{construit, reglage}};
}
