/*
 * Builds columns of small controls and ties them to settings through dynamic properties.
 * CreeControle makes one widget, records its kind on it and puts it in the panel's layout;
 * CreeControlePourReglage then attaches a pointer to the setting. A user's change comes back
 * through PriseGUIVersPrefs, which finds the setting from the signal's sender and hands the value
 * to the zone, while ActualiseControlesDepuisPrefs carries values from settings to widgets. The
 * derived class uses the same factory with a null zone, so its controls skip that route and report
 * clicks through a callback.
 */
#include "Quorvel/prism-panels/PanneauAvecControlesDifferents.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// The display slot of the settings controls' font.
constexpr int kPoliceControles = 4;

QString Infobulle(QString const &explication)
{
    return QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(explication), true));
}

} // namespace

PanneauAvecControlesDifferents::PanneauAvecControlesDifferents(IZonePanneaux *z, CtrlCorrecteur *c, QWidget *parent)
    : QFrame(parent), zone(z), ctrl(c)
{
    // Passing this installs the layout on the column. CreeControle and
    // ActualiseControlesDepuisPrefs both go through layout(): without it, new controls would get a
    // parent but no place, and a refresh would return at once.
    auto *disposition = new QVBoxLayout(this);
    disposition->setSpacing(5);
    disposition->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Translates the setting's own type number into an eTypControle value. The two numberings differ:
// type 1 becomes kCurseur, which is 3.
int PanneauAvecControlesDifferents::TypePourReglage(InterfaceReglage const &reglage)
{
    switch (static_cast<int>(reglage.DonneType())) {
    case 0:
        return kCaseACocher;
    case 1:
        return kCurseur;
    case 2:
        return kBoiteNumerique;
    case 3:
        return kChampTexte;
    default:
        return -1;
    }
}

// Signals are connected to the panel passed in, not to this object, and only if that panel is such
// a column with a zone. For a slider or a number box the widget returned is a container holding
// the real control and its label.
QWidget *PanneauAvecControlesDifferents::CreeControle(QWidget *panneau, int type, QString const &titre,
                                                     QString const &explication, int minimum, int maximum,
                                                     bool indente)
{
    auto *colonne = qobject_cast<PanneauAvecControlesDifferents *>(panneau);
    bool const avecZone = colonne != nullptr && colonne->zone != nullptr;
    // Bounds given the wrong way round hold one value, never an empty range.
    int const haut = qMax(minimum, maximum);
    QWidget *controle = nullptr;
    switch (type) {
    case kCaseACocher: {
        auto *boite = new PetitesClasses::DCheckBox(nullptr, 0);
        boite->MetsTexte(titre);
        boite->setToolTip(Infobulle(explication));
        if (avecZone)
            connect(boite, &QCheckBox::clicked, colonne,
                    qOverload<bool>(&PanneauAvecControlesDifferents::PriseGUIVersPrefs));
        controle = boite;
        break;
    }
    case kBoutonRadio: {
        auto *bouton = new PetitesClasses::DRadioButton(nullptr, 0);
        bouton->MetsTexte(titre);
        bouton->setToolTip(Infobulle(explication));
        controle = bouton;
        break;
    }
    case kDecompte: {
        auto *etiquette = new QLabel;
        etiquette->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        etiquette->setObjectName(QStringLiteral("LabelDecompte"));
        controle = etiquette;
        break;
    }
    case kCurseur: {
        auto *curseur = new PetitesClasses::DSlider(Qt::Horizontal, nullptr, 0, 20);
        curseur->setToolTip(Infobulle(explication));
        curseur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        curseur->setMinimumWidth(20);
        // The range is set before the signal is connected, so a value shifted by the new bounds is
        // not reported as a change. Bounds of 10 and 3 give haut = 10, hence a range of 10 to 10.
        curseur->setRange(minimum, haut);
        curseur->setPageStep(1);
        // ActualiseControlesDepuisPrefs finds the slider inside its container by this name, so the
        // two must change together.
        curseur->setObjectName(QStringLiteral("DSlider"));
        auto *conteneur = new QWidget;
        auto *d = new QHBoxLayout(conteneur);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(new QLabel(titre));
        d->addSpacing(5);
        d->addWidget(curseur);
        if (avecZone)
            connect(curseur, &QSlider::valueChanged, colonne,
                    qOverload<int>(&PanneauAvecControlesDifferents::PriseGUIVersPrefs));
        controle = conteneur;
        break;
    }
    case kBoiteNumerique: {
        auto *conteneur = new QWidget;
        auto *d = new QHBoxLayout(conteneur);
        d->setContentsMargins(0, 0, 0, 0);
        auto *boite = new QSpinBox(conteneur);
        boite->setRange(minimum, haut);
        boite->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        boite->setObjectName(QStringLiteral("DSpinBox"));
        if (avecZone)
            connect(boite, &QSpinBox::valueChanged, colonne,
                    qOverload<int>(&PanneauAvecControlesDifferents::PriseGUIVersPrefs));
        d->addWidget(boite);
        d->addWidget(new QLabel(titre));
        conteneur->setToolTip(Infobulle(explication));
        controle = conteneur;
        break;
    }
    case kChampTexte:
        controle = new PetitesClasses::DLineEdit(nullptr);
        break;
    default:
        return nullptr;
    }
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        controle->setFont(prefs->DonnePolice(kPoliceControles));
    controle->setProperty(kProprieteType, type);
    // Indenting changes nothing but the outer widget's object name; the DSlider or DSpinBox inside
    // a container keeps its own and can still be found.
    if (indente)
        controle->setObjectName(type == kDecompte ? QStringLiteral("LabelDecompteIndentay")
                                                  : QStringLiteral("ControleIndentay"));
    // addWidget gives the control the panel as parent. Without a layout the parent is set by hand,
    // and with a null panel the control has none, so the caller must own it.
    if (panneau != nullptr && panneau->layout() != nullptr)
        panneau->layout()->addWidget(controle);
    else
        controle->setParent(panneau);
    return controle;
}

QWidget *PanneauAvecControlesDifferents::CreeControlePourReglage(QWidget *panneau, InterfaceReglage *reglage,
                                                                bool indente)
{
    if (reglage == nullptr)
        return nullptr;
    int const type = TypePourReglage(*reglage);
    if (type < 0)
        return nullptr;
    QWidget *controle = CreeControle(panneau, type, QString(UniChaine(LocaliserPourApplication(reglage->DonneTitre()))),
                                     QString(UniChaine(LocaliserPourApplication(reglage->DonneExplication()))),
                                     reglage->ValeurMin(), reglage->ValeurMax(), indente);
    // The setting goes on the outer widget as a raw pointer, so it must outlive the control.
    if (controle != nullptr)
        controle->setProperty(kProprieteReglage, QVariant::fromValue(reglage));
    return controle;
}

// The new column shares this panel's zone and controller but has no parent: the caller must place
// it or delete it. A setting whose type has no control is skipped, so there can be fewer controls
// than settings.
PanneauAvecControlesDifferents *PanneauAvecControlesDifferents::CreePanneauReglages(Filtre const *filtre)
{
    ContextePerso *contexte = DonneContextePerso();
    if (filtre == nullptr || contexte == nullptr)
        return nullptr;
    std::vector<InterfaceReglage *> const reglages = DonneReglagesPourFiltre(*contexte, filtre->DonneId());
    if (reglages.empty())
        return nullptr;
    auto *colonne = new PanneauAvecControlesDifferents(zone, ctrl, nullptr);
    for (InterfaceReglage *reglage : reglages)
        colonne->CreeControlePourReglage(colonne, reglage, false);
    return colonne;
}

void PanneauAvecControlesDifferents::ActualiseControlesDepuisPrefs(QWidget *panneau)
{
    if (panneau == nullptr || panneau->layout() == nullptr)
        return;
    QLayout *disposition = panneau->layout();
    for (int i = 0; i < disposition->count(); ++i) {
        QWidget *controle = disposition->itemAt(i)->widget();
        if (controle == nullptr)
            continue;
        auto *reglage = controle->property(kProprieteReglage).value<InterfaceReglage *>();
        if (reglage == nullptr)
            continue;
        int const valeur = reglage->DonneValeur();
        switch (controle->property(kProprieteType).toInt()) {
        case kCaseACocher:
        case kBoutonRadio:
            if (auto *bouton = qobject_cast<QAbstractButton *>(controle))
                bouton->setChecked(valeur != 0);
            break;
        case kCurseur:
            // Unlike a check box's clicked signal, valueChanged also fires when code sets a
            // different value, so in a column with a zone this refresh runs PriseGUIVersPrefs too.
            if (auto *curseur = controle->findChild<QSlider *>(QStringLiteral("DSlider")))
                curseur->setValue(valeur);
            break;
        case kBoiteNumerique:
            if (auto *boite = controle->findChild<QSpinBox *>(QStringLiteral("DSpinBox")))
                boite->setValue(valeur);
            break;
        default:
            break;
        }
    }
}

// A check box carries the setting itself, but a slider or number box sends its signal from inside
// the container that carries it. The search therefore goes one parent up, and no further.
InterfaceReglage *PanneauAvecControlesDifferents::DonneReglageDuControle(QObject *controle)
{
    if (controle == nullptr)
        return nullptr;
    auto *reglage = controle->property(kProprieteReglage).value<InterfaceReglage *>();
    if (reglage == nullptr && controle->parent() != nullptr)
        reglage = controle->parent()->property(kProprieteReglage).value<InterfaceReglage *>();
    return reglage;
}

ContextePerso *PanneauAvecControlesDifferents::DonneContextePerso() const
{
    return ctrl != nullptr ? ctrl->contextePerso : nullptr;
}

bool PanneauAvecControlesDifferents::PriseGUIVersPrefs(bool coche) { return PriseGUIVersPrefs(coche ? 1 : 0); }

bool PanneauAvecControlesDifferents::PriseGUIVersPrefs(int valeur)
{
    // sender() is set only while a signal is being delivered; the bool overload calls this one
    // directly, so it still holds there. A plain call from code finds no setting and returns
    // false.
    InterfaceReglage *reglage = DonneReglageDuControle(sender());
    if (reglage == nullptr || zone == nullptr)
        return false;
    // Only values the setting allows reach the corrector.
    if (reglage->ValeurMin() <= reglage->ValeurMax())
        valeur = qBound(reglage->ValeurMin(), valeur, reglage->ValeurMax());
    // With bounds of 0 and 5, a 9 has become 5 by now. Reversed bounds, which qBound does not
    // accept, leave the value as it came.
    return zone->AppliqueValeurReglage(reglage, valeur);
}

// ---- The identical-controls column ----

PanneauAvecControleIdentiques::PanneauAvecControleIdentiques(LignePrisme *l, int type, QWidget *parent)
    : PanneauAvecControlesDifferents(nullptr, nullptr, parent), ligne(l), typControle(type)
{
}

// The column passes itself as the panel, so the control joins its own layout. For an unknown kind
// dernier becomes null too, replacing the earlier control.
QWidget *PanneauAvecControleIdentiques::AjouteControle()
{
    dernier = CreeControle(this, typControle, QString(), QString(), 0, 0, false);
    if (dernier == nullptr)
        return nullptr;
    // A font 14 pixels high gives a fixed height of 16, so controls with the same font are equally
    // high.
    int const hauteur = QFontMetrics(dernier->font()).height() + 2;
    dernier->setMinimumHeight(hauteur);
    dernier->setMaximumHeight(hauteur);
    // suiteChoix is read at click time, so MetsSuiteChoix may be called after the controls are
    // added.
    if (typControle == kCaseACocher || typControle == kBoutonRadio)
        if (auto *bouton = qobject_cast<QAbstractButton *>(dernier))
            connect(bouton, &QAbstractButton::clicked, this, [this] {
                if (suiteChoix)
                    suiteChoix();
            });
    return dernier;
}

// The index is checked first because itemAt gives null past the end. With three items, 0 to 2 are
// valid; a spacer or nested layout among them still gives null.
QWidget *PanneauAvecControleIdentiques::DonneControle(QWidget *panneau, int index)
{
    if (panneau == nullptr || panneau->layout() == nullptr || index < 0 || index >= panneau->layout()->count())
        return nullptr;
    return panneau->layout()->itemAt(index)->widget();
}
