/*
 * Shows, under the detections list, a strip that folds and unfolds over the options of the current
 * prism. Both buttons call one slot, which rebuilds the options panel when the prism's node has
 * changed and then flips deplie; MontreOptions swaps the two frames and either animates or jumps
 * to the end height. The panel writes through a context that this widget owns, and each applied
 * change asks the correctors to analyse again. The animation choice and the first-show hint are
 * function-local statics, so every strip in the process shares them.
 */
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QTimeLine>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libparlance/prisms/Filtre.h"

namespace {

constexpr int kHauteurMaximale = 16777215;

// Returned by reference so that the setter and the reader share one static. It starts at -1, which
// AnimationsPermises reads as "no answer imposed".
int &Animations()
{
    static int permises = -1;
    return permises;
}

// Process-wide: the hint is shown once a run, whichever window shows a strip
// first.
bool &IndiceDejaMontre()
{
    static bool montre = false;
    return montre;
}

QString TexteOptions() { return QString(TraduisTexteQuorvel("Options")); }

// The correctors' bit that has them analyse their texts again.
constexpr unsigned int kDrapeauReanalyse = 0x4;

// The options of a prism change what its analysis finds (the repetitions'
// word classes, span, families): their catalogue impact only asks the
// correctors to redraw their lists, which would keep the detections found
// under the old options. An applied change has the correctors analyse again.
class ContexteOptionsPrisme : public ContexteReglagesStyle {
public:
    // The base class handles the change first, then the correctors are told. A change of the
    // language selector, or a context without a node, stops before the new analysis.
    void SignaleReglageModifie(bool selecteurLangue) override
    {
        ContexteReglagesStyle::SignaleReglageModifie(selecteurLangue);
        if (selecteurLangue || DonneReglage() == nullptr)
            return;
        if (Appli *appli = Appli::Instance())
            appli->NotifieCorrecteursChangementReglages(kDrapeauReanalyse);
    }
};

} // namespace

// ---- The reveal button ----

BoutonDevoilementOptionsPrisme::BoutonDevoilementOptionsPrisme(QWidget *parent) : QToolButton(parent) {}

// A style option filled from the widget carries the hover state, so the label follows what Qt
// itself considers under the mouse.
bool BoutonDevoilementOptionsPrisme::PeintEtiquette() const
{
    if (etiquetteToujours)
        return true;
    QStyleOptionButton option;
    option.initFrom(this);
    return (option.state & QStyle::State_MouseOver) != 0;
}

void BoutonDevoilementOptionsPrisme::paintEvent(QPaintEvent *evenement)
{
    // The button paints itself first; the word is drawn afterwards, or the button's own background
    // and icon would cover it.
    QToolButton::paintEvent(evenement);
    if (!PeintEtiquette())
        return;
    QPainter peintre(this);
    peintre.setPen(CouleurEtiquette());
    peintre.setFont(font());
    // drawText takes a baseline, not a top. With an ascent of 12 in a height of 20, y is 16, so
    // the letters span 4 to 16 and sit centred.
    int const y = (QFontMetrics(font()).ascent() + height()) / 2;
    peintre.drawText(5, y, TexteOptions());
}

// ---- The strip ----

void WidgetOptionsPourPrisme::MetsAnimationsPermises(int permises) { Animations() = permises; }

bool WidgetOptionsPourPrisme::AnimationsPermises()
{
    // A negative value defers to the system's setting; zero means no and another positive value
    // means yes.
    return Animations() < 0 ? RoutinesGeneralesWin::AAnimationActiver() : Animations() != 0;
}

void WidgetOptionsPourPrisme::OublieIndiceMontre() { IndiceDejaMontre() = false; }
bool WidgetOptionsPourPrisme::IndiceMontre() { return IndiceDejaMontre(); }

WidgetOptionsPourPrisme::WidgetOptionsPourPrisme(CtrlCorrecteur *controleur, QWidget *parent)
    : BrenmarWidgetNote(parent, true), iconeHaut(QStringLiteral(":/Images/PrismeFlecheHaut.png")),
      iconeBas(QStringLiteral(":/Images/PrismeFlecheBas.png")), ctrl(controleur)
{
    setObjectName(QStringLiteral("WidgetOptionsPourPrisme"));
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        setFont(prefs->DonnePolice(PrefsQt::kPoliceFenetreModules));

    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    // Frames are stacked in the order of the calls, the options above the folded button. One of
    // them is visible at a time, so the strip's height is that of the visible one.
    auto const cadre = [this, disposition] {
        auto *c = new QFrame(this);
        auto *d = new QVBoxLayout(c);
        RoutinesGeneralesQt::EnleveMargesDuLayout(d);
        c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        disposition->addWidget(c);
        return c;
    };
    cadreOptions = cadre();
    cadreReplie = cadre();
    cadreReplie->show();
    cadreOptions->hide();

    // Builds a button in a row of its own inside the given frame. Both buttons reach the same
    // toggling slot, so the slot relies on deplie and not on which button was clicked.
    auto const bouton = [this](QFrame *dans, QString const &nom, QIcon const &icone, QString const &nomAccessible,
                               bool toujours) {
        auto *rangee = new QFrame(dans);
        rangee->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *d = new QHBoxLayout(rangee);
        RoutinesGeneralesQt::EnleveMargesDuLayout(d);
        auto *b = new BoutonDevoilementOptionsPrisme(this);
        b->setObjectName(nom);
        b->MetsEtiquetteToujoursAffichee(toujours);
        b->setIcon(icone);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        b->setAccessibleName(nomAccessible);
        b->setFocusPolicy(Qt::TabFocus);
        // The label drawn under the mouse needs the hover repaint.
        b->setAttribute(Qt::WA_Hover);
        d->addWidget(b);
        dans->layout()->addWidget(rangee);
        connect(b, &QToolButton::clicked, this, &WidgetOptionsPourPrisme::PriseActualiserSectionOptionStyle,
                Qt::UniqueConnection);
        return b;
    };
    boutonDeplier = bouton(cadreReplie, QStringLiteral("boutonOptions"), iconeHaut,
                           QString(TraduisTexteQuorvel("Afficher les options")), false);
    boutonReplier = bouton(cadreOptions, QStringLiteral("boutonOptionsDevoilay"), iconeBas,
                           QString(TraduisTexteQuorvel("Cacher les options")), true);
    static_cast<QVBoxLayout *>(cadreOptions->layout())
        ->addSpacerItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Minimum));

    // The options apply through the node itself, one setting at a time.
    contexte = std::make_unique<ContexteOptionsPrisme>();
    contexte->MetsReglageSeul(true);
    contexte->DonneReglagesModifiables();

    AppliqueFeuilleDeStyle();

    // The folded height is measured only now, once the button, its font and the style sheet are in
    // place, since each of them can change the size hint.
    MetsHauteurRepliee(cadreReplie->sizeHint().height());
    MetsDureeAnimation(kDureeAnimation);
}

// Members are destroyed before the QWidget base deletes its children. Left to Qt, the panel would
// outlive contexte, to which it was given a raw pointer.
WidgetOptionsPourPrisme::~WidgetOptionsPourPrisme()
{
    // The panel reports to the context while it goes: it goes first.
    delete panneauOptions;
    panneauOptions = nullptr;
}

void WidgetOptionsPourPrisme::AppliqueFeuilleDeStyle()
{
    QString const feuille = FenPreferences::FeuilleDeStyleReglages(font());
    if (!feuille.isEmpty())
        setStyleSheet(feuille);
}

// A negative height counts as zero. While the strip is unfolded only the button's frame and the
// stored height change; the strip itself takes the new height at its next fold.
void WidgetOptionsPourPrisme::MetsHauteurRepliee(int const &hauteur)
{
    maHauteurFermee = qMax(0, hauteur);
    cadreReplie->setFixedHeight(maHauteurFermee);
    if (!deplie) {
        maHauteurCible = maHauteurFermee;
        setFixedHeight(maHauteurFermee);
    }
}

Reglage *WidgetOptionsPourPrisme::NoeudOptions(CtrlCorrecteur const *ctrl)
{
    if (ctrl == nullptr || ctrl->contextePerso == nullptr)
        return nullptr;
    // A sub-prism of a style pane shows its pane's options.
    for (Filtre const *prisme = ctrl->prismeCourant; prisme != nullptr; prisme = prisme->DonneParent())
        if (Reglage *noeud = prisme->PanneauOptions(*ctrl->contextePerso))
            return noeud;
    return nullptr;
}

void WidgetOptionsPourPrisme::ReconstruisSectionOptions()
{
    Reglage *const noeud = NoeudOptions(ctrl);
    // The same node with a panel already built returns early, which keeps the panel's widgets and
    // makes repeated calls cheap.
    if (noeud != nullptr && noeud == contexte->DonneReglage() && panneauOptions != nullptr)
        return;

    cadreReplie->show();
    cadreOptions->hide();
    delete panneauOptions;
    panneauOptions = nullptr;
    // The context changes node only after the old panel is gone, so that panel never reports
    // against a node it was not built for.
    contexte->MetsReglage(noeud);
    if (noeud == nullptr) {
        hide();
        return;
    }

    // Looked up before the new frame takes the same object name, otherwise the search could return
    // the new one and the delete below would remove it.
    QFrame *ancien = cadreOptions->findChild<QFrame *>(QStringLiteral("panneauOptions"), Qt::FindDirectChildrenOnly);
    auto *cadrePanneau = new QFrame(cadreOptions);
    cadrePanneau->setObjectName(QStringLiteral("panneauOptions"));
    auto *d = new QHBoxLayout(cadrePanneau);
    RoutinesGeneralesQt::EnleveMargesDuLayout(d);
    panneauOptions = new VuePanneauReglage(ctrl->contextePerso, contexte.get(), cadrePanneau, true);
    panneauOptions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    d->addWidget(panneauOptions);
    auto *dispositionOptions = static_cast<QVBoxLayout *>(cadreOptions->layout());
    dispositionOptions->addWidget(cadrePanneau);
    dispositionOptions->addStretch();
    delete ancien;

    // Applies the present fold state to the new content: an unfolded strip stays unfolded and its
    // open height is measured again.
    MontreOptions(deplie);
}

void WidgetOptionsPourPrisme::MontreOptions(bool montrer)
{
    deplie = montrer;
    if (montrer) {
        cadreOptions->show();
        // Forces the layout to be computed now; the size hint read next would otherwise reflect
        // the content before the frame was shown.
        cadreOptions->layout()->activate();
        maHauteurOuverte = cadreOptions->sizeHint().height();
        cadreReplie->hide();
    } else {
        cadreReplie->show();
        cadreOptions->hide();
    }
    if (monAnime && AnimationsPermises() && isVisible()) {
        if (montrer)
            Deploie();
        else
            Replie();
        return;
    }
    // Without animation the strip takes its end height at once; the note's
    // own unanimated fold would hide the whole strip.
    if (maLigneOuverture != nullptr)
        maLigneOuverture->stop();
    if (maLigneFermeture != nullptr)
        maLigneFermeture->stop();
    monFerme = !montrer;
    maHauteurCible = montrer ? maHauteurOuverte : maHauteurFermee;
    TermineAnimation(nullptr);
}

void WidgetOptionsPourPrisme::TermineAnimation(QTimeLine *ligne)
{
    if (!deplie) {
        cadreReplie->show();
        cadreOptions->hide();
    }
    BrenmarWidgetNote::TermineAnimation(ligne);
    // The strip follows its content again (the options' texts may wrap anew).
    setMinimumHeight(0);
    setMaximumHeight(kHauteurMaximale);
}

// The rebuild comes first because the current prism may have changed since the last click; the
// toggle then measures the panel that will really be shown.
void WidgetOptionsPourPrisme::PriseActualiserSectionOptionStyle()
{
    ReconstruisSectionOptions();
    MontreOptions(!deplie);
}

void WidgetOptionsPourPrisme::showEvent(QShowEvent *evenement)
{
    BrenmarWidgetNote::showEvent(evenement);
    // The hint waits for a strip that has options to show.
    if (IndiceDejaMontre() || NoeudOptions(ctrl) == nullptr)
        return;
    // Set before anything is shown, so that a show event raised by the steps below finds the hint
    // already spent.
    IndiceDejaMontre() = true;
    bool const anime = monAnime;
    // Animation is held off for the opening alone and restored before the timer fires, so the fold
    // half a second later can still animate.
    monAnime = false;
    ReconstruisSectionOptions();
    MontreOptions(!deplie);
    monAnime = anime;
    QPointer<WidgetOptionsPourPrisme> garde(this);
    // The slot toggles, so deplie is tested when the delay ends: if the user has folded the strip
    // meanwhile, calling it would open the strip again.
    QTimer::singleShot(kDelaiIndice, this, [garde] {
        if (garde != nullptr && garde->deplie)
            garde->PriseActualiserSectionOptionStyle();
    });
}
