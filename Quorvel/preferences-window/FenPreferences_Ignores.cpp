/*
 * Builds a two-column settings panel whose viewer and rows are made late: the viewer on first
 * polish or show, the rows on show. Each row carries a MotIgnore pointer, and selecting a single
 * row computes its alert, keeps the XML in the cell, transforms it to HTML and hands it to the
 * viewer. Two flags steer the rest: charge says the rows mirror the document, modifie that the
 * list reported a change, and saving needs both. A change notification or a cancel clears charge,
 * so the rows are read again before they can be written back.
 */
#include "Quorvel/preferences-window/FenPreferences_Ignores.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/MotIgnore.h"

// Lets the pointer travel in a QVariant, as the item data below needs. It must stay at global
// scope and ahead of the first fromValue or value on this type.
Q_DECLARE_METATYPE(MotIgnore const *)

namespace {

// Both roles sit on the cell of column 0: this one holds the word's pointer, the next the alert's
// XML once it has been computed. They must stay distinct, or caching the alert would overwrite the
// pointer that saving reads back.
constexpr int kRoleMotIgnore = Qt::UserRole + 1;
constexpr int kRoleAlerte = Qt::UserRole;

} // namespace

FenPreferences_Ignores::FenPreferences_Ignores(ContextePerso *perso, QWidget *parent)
    : FenPanneauMaison(parent), contextePerso(perso)
{
    resize(1060, 276);
    // The minimum wins over the height just given: the panel goes from 276 to 350 pixels.
    setMinimumHeight(350);
    setObjectName(QStringLiteral("Preference_Conteneur"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    if (parent != nullptr && parent->layout() != nullptr)
        parent->layout()->addWidget(this);

    liste = new WidgetListeEditable(this, 2, false, false, {}, true);
    liste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    liste->setObjectName(QStringLiteral("ParentVueMotIgnores"));
    MetsInfobulleInterpretee(
        liste, TraduisPourApplication("La liste de tous les mots que le correcteur ne signale plus, c’est-à-dire les "
                                      "mots sur lesquels le correcteur attirerait normalement votre attention, mais "
                                      "pour lesquels vous lui avez demandé de se taire."));
    // The list's own header, made a plain one (no sort arrow, no clicks): a
    // new header would be a second one made and thrown away.
    QHeaderView *entete = liste->DonneEntete();
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entete->setSortIndicatorShown(false);
    entete->setSectionsClickable(false);
    entete->setSectionResizeMode(QHeaderView::Fixed);
    liste->ActualiseEntete({UniChaine(TraduisPourApplication("Mots")), UniChaine()},
                           {QHeaderView::Stretch, QHeaderView::Fixed}, false);
    liste->MetsLargeurColonneFixe(1, 50);
    // The width follows the translated title: if "Mots" measures 30 pixels, the list is 130 wide,
    // of which column 1 keeps its fixed 50 and the word column stretches over what is left.
    liste->setFixedWidth(QFontMetrics(liste->font()).horizontalAdvance(TraduisPourApplication("Mots")) + 100);
    layout->addWidget(liste);
    connect(liste, &WidgetListeEditable::SignalSelectionChangay, this, &FenPreferences_Ignores::PriseItemSelectionnay);
    connect(liste, &WidgetListeEditable::SignalElementsModifiay, this, &FenPreferences_Ignores::PriseReactiveMotsTus);
    connect(liste, &WidgetListeEditable::SignalSuppression, this,
            &FenPreferences_Ignores::PriseDernierElementSupprimer);
    if (QToolButton *retirer = liste->DonneBoutonRetirer())
        retirer->setToolTip(DonneTexteInfobulle(133));

    auto *panneauAlerte = new QFrame(this);
    // CreeAfficheur finds this frame again by its name among the direct children, so the name and
    // the parent must not change on one side only.
    panneauAlerte->setObjectName(QStringLiteral("PanneauAlerte"));
    panneauAlerte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layoutAlerte = new QVBoxLayout(panneauAlerte);
    layoutAlerte->setContentsMargins(0, 0, 0, 0);
    layoutAlerte->addWidget(new QLabel(TraduisPourApplication("Alertes masquées"), panneauAlerte));
    layout->addWidget(panneauAlerte);
    installEventFilter(this);
    GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(kNotificationAlertesMasqueesOntChangay));
}

// Unregisters first, so that no notification reaches a panel being destroyed. The list is still
// alive here: Qt deletes child widgets later, in the base class destructor.
FenPreferences_Ignores::~FenPreferences_Ignores()
{
    GestionnaireNotifications::Instance()->SupprimeReceveur(this, UniChaine(kNotificationAlertesMasqueesOntChangay));
    if (liste != nullptr)
        liste->Vide(false);
}

void FenPreferences_Ignores::CreeAfficheur()
{
    if (afficheurCree)
        return;
    // Set before the attempt, not after it: polish and show both come here, and a failed creation
    // is not tried again. From then on afficheur may be null, which is why its users test it.
    afficheurCree = true;
    QWidget *panneauAlerte = findChild<QWidget *>(QStringLiteral("PanneauAlerte"), Qt::FindDirectChildrenOnly);
    if (panneauAlerte == nullptr)
        return;
    afficheur = CreeAfficheurHtml(panneauAlerte, nullptr);
    if (afficheur == nullptr)
        return;
    if (DAfficheurHtmlQtAbs *vue = afficheur->PreteMoiEnWidget()) {
        vue->setFrameShape(QFrame::NoFrame);
        vue->setFrameShadow(QFrame::Plain);
        vue->setLineWidth(0);
        vue->setObjectName(QStringLiteral("Preference_Controle"));
        panneauAlerte->layout()->addWidget(vue);
    }
    // Focus events of the web view then pass through eventFilter, which gives the alert's text to
    // screen readers.
    afficheur->InstalleEventFilterSurWebView(this);
}

bool FenPreferences_Ignores::event(QEvent *evenement)
{
    // The alert's web viewer is made when the panel is first polished, just
    // before it is first shown, so that it is shown with it: the settings
    // window builds every panel, and most are never opened.
    if (evenement->type() == QEvent::Polish)
        CreeAfficheur();
    return FenPanneauMaison::event(evenement);
}

// The viewer comes before the words because loading ends by selecting the first row, whose alert
// needs a viewer to be shown in.
void FenPreferences_Ignores::showEvent(QShowEvent *evenement)
{
    CreeAfficheur();
    ChargeMotsIgnores();
    FenPanneauMaison::showEvent(evenement);
}

void FenPreferences_Ignores::ChargeMotsIgnores()
{
    if (charge)
        return;
    // Set even when no document is found: the list then stays empty on later shows too, until a
    // notification or a cancel clears the flag.
    charge = true;
    GestionnaireAlertesMasquees *gestionnaire = DonneGestionnaireAlertesMasquees();
    IProxyProfil *document = gestionnaire == nullptr ? nullptr : gestionnaire->DonneAlertesMasquees();
    if (document == nullptr)
        return;
    std::vector<MotIgnore const *> mots;
    document->DonneLesMotsTus(mots);
    bool const accessible = QAccessible::isActive();
    for (MotIgnore const *mot : mots) {
        if (mot == nullptr)
            continue;
        auto *cellMot = new QStandardItem(QString(mot->DonneChaineMot()));
        cellMot->setData(QVariant::fromValue(mot), kRoleMotIgnore);
        // For a screen reader the word's cell speaks for the whole row: the word, then the
        // "Catégorie" label and the category, joined by the separators of AccessibiliteQt.
        if (accessible) {
            UniChaine texte = mot->DonneChaineMot();
            texte += AccessibiliteQt::kPoint;
            texte += UniChaine(TraduisPourApplication("Catégorie"));
            texte += AccessibiliteQt::kVirgule;
            texte += mot->DonneChaineCateg();
            cellMot->setData(QString(texte), Qt::AccessibleTextRole);
        }
        auto *cellCateg = new QStandardItem(QString(mot->DonneChaineCateg()));
        liste->AjouteElement(QList<QStandardItem *>{cellMot, cellCateg});
    }
    if (liste->DonneNbRangee() > 0) {
        // Sorting precedes selecting, so that row 0 is the first word in ascending order and not
        // the first one the document gave.
        liste->Trier(0, Qt::AscendingOrder);
        liste->Selectionne(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (accessible) {
        // An empty list is taken out of the focus chain; AfficheAlerte puts it back once a row is
        // displayed.
        liste->setFocusPolicy(Qt::NoFocus);
    }
}

void FenPreferences_Ignores::PriseItemSelectionnay(QItemSelection const &, QItemSelection const &)
{
    // An alert is shown for exactly one row; with none or several selected, the viewer is emptied.
    std::list<int> const rangees = liste->DonneRangeesSelectionnay();
    if (rangees.size() == 1)
        AfficheAlerte(rangees.front());
    else if (afficheur != nullptr)
        afficheur->EffaceTout();
}

void FenPreferences_Ignores::AfficheAlerte(int rangee)
{
    if (liste->focusPolicy() == Qt::NoFocus && liste->DonneNbRangee() > 0)
        liste->setFocusPolicy(Qt::StrongFocus);
    QStandardItem *cellule = liste->DonneElement(rangee, 0);
    if (cellule == nullptr)
        return;
    // The alert is computed on the first selection of the word and read from the cell afterwards.
    // An empty result is not told apart from a missing one, so it is computed again next time.
    QString xml = cellule->data(kRoleAlerte).toString();
    if (xml.isEmpty()) {
        auto const *mot = cellule->data(kRoleMotIgnore).value<MotIgnore const *>();
        if (mot == nullptr || contextePerso == nullptr)
            return;
        xml = QString(mot->DonneAlerte(*contextePerso));
        bool const bloque = liste->signalsBlocked();
        // Storing the alert is no edit by the user: with the list's signals blocked, it cannot be
        // reported as a change and set modifie. The former state is restored rather than false, in
        // case a caller had already blocked them.
        liste->blockSignals(true);
        cellule->setData(xml, kRoleAlerte);
        liste->blockSignals(bloque);
    }
    UniChaine const html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(
        UniChaine(xml), XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle(), {});
    if (afficheur != nullptr) {
        afficheur->PrendsCheminContenu(XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle());
        // The tooltip sheet writes HTML (no XHTML namespace): given as XHTML
        // the viewer would show the markup tree instead of the alert.
        afficheur->PrendsHtml(html, false);
    }
    // Keeps a copy without markup, which eventFilter uses as the viewer's accessible name.
    texteAlerte = html;
    texteAlerte.NettoieHTML();
}

void FenPreferences_Ignores::PriseReactiveMotsTus()
{
    modifie = true;
}

void FenPreferences_Ignores::PriseDernierElementSupprimer()
{
    // Runs after a removal and acts only when no row is left, so the keyboard focus does not land
    // on an empty list.
    if (liste->DonneNbRangee() == 0)
        liste->setFocusPolicy(Qt::NoFocus);
}

void FenPreferences_Ignores::PriseSauvegardePreferences()
{
    // The charge test protects the document: rows not loaded, or dropped since, would otherwise be
    // saved as an empty list.
    if (!charge || !modifie)
        return;
    GestionnaireAlertesMasquees *gestionnaire = DonneGestionnaireAlertesMasquees();
    IProxyProfil *document = gestionnaire == nullptr ? nullptr : gestionnaire->DonneAlertesMasquees();
    if (document == nullptr)
        return;
    // Passes the words that remain, not those removed: with five words loaded and two taken out,
    // the document receives three pointers, in the order of the rows.
    std::vector<MotIgnore const *> mots;
    for (int r = 0; r < liste->DonneNbRangee(); ++r)
        if (QStandardItem *cellule = liste->DonneElement(r, 0))
            if (auto const *mot = cellule->data(kRoleMotIgnore).value<MotIgnore const *>())
                mots.push_back(mot);
    document->ListeMotsTusModifiee(mots);
}

void FenPreferences_Ignores::PriseIgnoreModifications()
{
    // The next show reads the words from the document again; until then a save writes nothing.
    charge = false;
    liste->Vide(true);
}

void FenPreferences_Ignores::RecoisNotification(UniChaine const &nom)
{
    if (nom != UniChaine(kNotificationAlertesMasqueesOntChangay))
        return;
    // The rows point to words the profile may no longer hold: rebuilt now.
    charge = false;
    liste->Vide(false);
    // A hidden panel waits for showEvent to reload, which charge, now false, allows.
    if (isVisible())
        ChargeMotsIgnores();
}

bool FenPreferences_Ignores::eventFilter(QObject *objet, QEvent *evenement)
{
    // The panel also filters its own events, hence the test on objet: only focus entering another
    // watched object counts, and only while accessibility is active.
    if (evenement->type() == QEvent::FocusIn && QAccessible::isActive() && afficheur != nullptr &&
        objet != this) {
        // When the accessible name lags behind the alert, it is updated, a focus event is sent for
        // the viewer so that the new text can be announced, and the original event stops here.
        // Once the two match, focus events take the normal path.
        if (QWidget *vue = afficheur->PreteMoiEnWidget(); vue != nullptr && vue->accessibleName() != texteAlerte) {
            vue->setAccessibleName(QString(texteAlerte));
            QAccessibleEvent focus(vue, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
            return true;
        }
    }
    return FenPanneauMaison::eventFilter(objet, evenement);
}
