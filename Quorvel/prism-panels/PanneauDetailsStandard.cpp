/*
 * Builds a prism's rows under one LignePrisme root, adds a note label with the guide link of the
 * current filter, and applies the selected filter to the controller. RemplisPourFiltre builds the
 * rows once; Actualise then refreshes the figures, chooses the filter, has the zone redraw the
 * text and updates the note. Mouse and resize events of the note label arrive through eventFilter,
 * and a release on it emits SignalGuideCliquay, which the constructor connects to the zone. A null
 * racine means an unfilled panel, on which Actualise and Reconstruis do nothing.
 */
#include "Quorvel/prism-panels/PanneauDetailsStandard.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/LignePrisme.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr int kPoliceControles = 4;

// Without a preferences object the default QFont is used; the weight is set in both cases.
QFont PoliceControles(bool grasse)
{
    QFont police;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        police = prefs->DonnePolice(kPoliceControles);
    police.setBold(grasse);
    return police;
}

} // namespace

PanneauDetailsStandard::PanneauDetailsStandard(CtrlCorrecteur &c, QWidget *parent) : PanneauParent(c, parent, false)
{
    // The static makes the registration run once per process, however many panels are built. Qt
    // needs the type registered by name to carry an IdArticle through a queued connection.
    static int const enregistre = qRegisterMetaType<IdArticle>("IdArticle");
    Q_UNUSED(enregistre);
    setObjectName(QStringLiteral("PanneauDetailsStandard"));
    cadreLignes = new QFrame(contenu);
    layoutLignes = new QVBoxLayout(cadreLignes);
    MetsStylePanneauPrimaire(cadreLignes);
    layoutLignes->setContentsMargins(0, 0, 0, 0);
    layoutLignes->setSpacing(5);
    // rowCount() used as the row index puts the frame on a new row, below what the grid already
    // holds.
    DonneGrilleControles()->addWidget(cadreLignes, DonneGrilleControles()->rowCount(), 0);
    // The zone is looked up at each click rather than stored here, and a click without a zone does
    // nothing.
    connect(this, &PanneauDetailsStandard::SignalGuideCliquay, this, [this](IdArticle article) {
        if (IZonePanneaux *zone = DonneZone())
            zone->LanceGuide(article);
    });
}

PanneauDetailsStandard::~PanneauDetailsStandard()
{
    // The rows' widgets first: the base's children go after.
    racine.reset();
}

IZonePanneaux *PanneauDetailsStandard::DonneZone() const
{
    return ZoneDuWidget(const_cast<PanneauDetailsStandard *>(this));
}

void PanneauDetailsStandard::RemplisPourFiltre(Filtre const *filtre)
{
    // A filled panel is left as it is, which is why Reconstruis must drop racine before it calls
    // this.
    if (filtre == nullptr || racine != nullptr)
        return;
    // Starts as the prism itself and is set before the rows exist, because they can replace it
    // through MetsFiltreCourant.
    filtreCourant = filtre;
    racine = std::make_unique<LignePrisme>(this, filtre, nullptr);
    racine->CreeControlesReglages();
    racine->CreeLignesEnfants();
    // A root without a group of children has no rows to finish and no selection to restore.
    if (racine->DonneGroupeEnfants() != nullptr) {
        racine->TermineConstruction();
        racine->RestaureSelection();
    }
    // Comes after the rows, since on the first fill it appends the note box and the closing
    // stretch to the end of the same layout.
    AjouteNote();
    if (filtre->DescendantDeOuEgal(Prisme::FiltreRechercheLibre())) {
        MetsStylePanneauTertiaireBordure(this, false);
        RoutinesGeneralesQt::EnleveMargesDuLayout(layout());
        RoutinesGeneralesQt::EnleveMargesDuLayout(DonneLayoutContenu());
        RoutinesGeneralesQt::EnleveMargesDuLayout(DonneGrilleControles());
    }
}

bool PanneauDetailsStandard::EstRempli() const { return racine != nullptr && racine->DonneFiltre() != nullptr; }

void PanneauDetailsStandard::AjouteWidget(QWidget *w)
{
    // With a row, the note box and the stretch in the layout, the count is 3 and the widget goes
    // in at index 2, just before the stretch. Without a closing stretch it is simply appended.
    if (w == nullptr)
        return;
    // Above the closing stretch, so that it stands under the rows.
    int const position = layoutLignes->count() > 0 && layoutLignes->itemAt(layoutLignes->count() - 1)->spacerItem()
                             ? layoutLignes->count() - 1
                             : layoutLignes->count();
    layoutLignes->insertWidget(position, w);
}

void PanneauDetailsStandard::AjouteNote()
{
    // The settings controls are refreshed on each call, but the box is built only once: it belongs
    // to the panel and not to racine, so it outlives a rebuild of the rows.
    if (racine != nullptr)
        racine->ActualiseControlesReglages();
    if (boiteNote != nullptr)
        return;
    boiteNote = new QGroupBox(QString(TraduisTexteQuorvel("Note")), this);
    boiteNote->setFont(PoliceControles(true));
    auto *dispositionBoite = new QVBoxLayout(boiteNote);
    MetsStylePanneauTertiaireAvecTitre(boiteNote);
    layoutLignes->addWidget(boiteNote);
    auto *cadre = new QFrame(boiteNote);
    auto *dispositionCadre = new QVBoxLayout(cadre);
    MetsStylePanneauTertiaireBordure(cadre, true);
    RoutinesGeneralesQt::EnleveMargesDuLayout(dispositionCadre);
    dispositionBoite->addWidget(cadre);
    etiquetteNote = new QLabel(boiteNote);
    etiquetteNote->setWordWrap(true);
    etiquetteNote->setObjectName(QStringLiteral("ChampNote"));
    etiquetteNote->setFont(PoliceControles(false));
    // The label's hover, click and resize are handled in eventFilter, which receives nothing from
    // it without this line.
    etiquetteNote->installEventFilter(this);
    dispositionCadre->addWidget(etiquetteNote);
    MetsAJourNote(racine != nullptr ? racine->DonneFiltre() : nullptr);
    // Must stay the last item, because AjouteWidget looks for a spacer there to find its place.
    layoutLignes->addStretch();
}

// Elides the plain text and then swaps it into the formatted text, so that markup is neither
// measured nor cut. The width of three dots is held back first: a width of 200 with dots 9 wide
// leaves 191 for the text.
QString PanneauDetailsStandard::TexteNoteElide(UniChaineFormatee const &texte, QFont const &police, int largeur)
{
    QFontMetrics const mesures(police);
    int const points = mesures.boundingRect(QStringLiteral("...")).width();
    UniChaine const brut = texte.DonneChaineNonFormatee();
    QString const elide = mesures.elidedText(QString(brut), Qt::ElideRight, largeur - points);
    UniChaine formate = texte.DonneChaineFormatee();
    // An empty plain text gives nothing to search for, so the formatted text is returned
    // unchanged.
    if (!brut.EstVide())
        formate.Remplace(brut, UniChaine(elide));
    return QString(formate);
}

void PanneauDetailsStandard::MetsAJourNote(Filtre const *filtre)
{
    // Without a filter, a label or a context there is no link to ask for. The box itself may not
    // exist yet, hence the second test.
    if (filtre == nullptr || etiquetteNote == nullptr || ctrl.contextePerso == nullptr) {
        if (boiteNote != nullptr)
            boiteNote->hide();
        return;
    }
    UniChaineFormatee lien;
    IdArticle article;
    filtre->DonneLienGuides(*ctrl.contextePerso, lien, article, eLangue::Invalide);
    QString note;
    if (!lien.DonneChaineNonFormatee().EstVide()) {
        QFont police = etiquetteNote->font();
        // The bold is set on a copy used for measuring; the label's own font is not touched.
        police.setBold(true);
        note = TexteNoteElide(lien, police, etiquetteNote->width());
    }
    if (!note.isEmpty()) {
        etiquetteNote->setText(note);
        boiteNote->show();
    } else {
        boiteNote->hide();
    }
}

Filtre const *PanneauDetailsStandard::FiltreDeLaNote() const
{
    if (racine == nullptr)
        return nullptr;
    return racine->DonneFiltreSelectionne();
}

bool PanneauDetailsStandard::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != etiquetteNote || etiquetteNote == nullptr)
        return PanneauParent::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::MouseButtonRelease:
        // The article is looked up for the filter selected at the time of the click, not kept from
        // when the note was written.
        if (Filtre const *f = FiltreDeLaNote(); f != nullptr && ctrl.contextePerso != nullptr)
            emit SignalGuideCliquay(f->DonneArticleGuides(*ctrl.contextePerso, eLangue::Invalide));
        break;
    case QEvent::Enter:
        etiquetteNote->setStyleSheet(QStringLiteral("text-decoration: underline;"));
        // Qt keeps override cursors on a stack, so the flag pairs one push with one pop: two Enter
        // events in a row push a single cursor.
        if (!curseurChange) {
            QApplication::setOverrideCursor(Qt::PointingHandCursor);
            curseurChange = true;
        }
        break;
    case QEvent::Leave:
        etiquetteNote->setStyleSheet(QString());
        if (curseurChange) {
            QApplication::restoreOverrideCursor();
            curseurChange = false;
        }
        break;
    // The link was elided to the old width, so its text is made again for the new one.
    case QEvent::Resize:
        MetsAJourNote(FiltreDeLaNote());
        break;
    default:
        break;
    }
    // Returning false lets the label go on to process the event itself.
    return false;
}

// The answer comes from the rows' selection, whereas AppliqueFiltreCourant applies the stored
// filtreCourant.
Filtre const *PanneauDetailsStandard::DonneFiltreCourant() const
{
    if (racine == nullptr)
        return nullptr;
    return racine->DonneFiltreSelectionne();
}

void PanneauDetailsStandard::Actualise()
{
    if (racine == nullptr)
        return;
    racine->ActualiseChiffres();
    Filtre const *f = DonneFiltreCourant();
    // A filter the controller already has is not chosen again, so a plain refresh stays a refresh.
    if (f != nullptr && f != ctrl.prismeCourant)
        ctrl.ChoisisPrisme(false, f, false, false, false);
    if (IZonePanneaux *zone = DonneZone())
        zone->RedessineTexteCorrige();
    MetsAJourNote(f);
}

void PanneauDetailsStandard::AppliqueFiltreCourant()
{
    if (filtreCourant != nullptr)
        ctrl.ChoisisPrisme(false, filtreCourant, false, false, false);
}

void PanneauDetailsStandard::Reconstruis()
{
    if (racine == nullptr || racine->DonneFiltre() == nullptr)
        return;
    // The filter is read before the reset, because the root that holds the pointer is destroyed by
    // it.
    Filtre const *f = racine->DonneFiltre();
    racine.reset();
    RemplisPourFiltre(f);
    Actualise();
}
