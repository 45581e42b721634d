/*
 * Keeps a bar of favourite filter buttons in step with the controller's favourites and lets the
 * user rearrange them by drag and drop. The controller is reached through the current zone, so
 * without a zone most operations do nothing. A bulk refresh runs DebuteMiseAJour, Vide,
 * insertions, then TermineMiseAJour, which reuses buttons by identifier and deletes the leftovers.
 * A drag takes a snapshot of the buttons on entry; the indicator and the drop both compute from
 * that snapshot. Selections arrive from the zone's emitter, go back to the zone, and then update
 * the ticks through a queued signal.
 */
#include "Quorvel/corrector-window/BarreFavoris.h"

#include <algorithm>

#include <QActionGroup>
#include <QDragEnterEvent>
#include <QLayout>
#include <QMimeData>
#include <QPainter>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// "Not above 1" gives 1: the indicator never leaves the bar's left edge.
double AuMoinsUn(double x)
{
    return x > 1 ? x : 1;
}

} // namespace

// Turns a drop point into a layout position from 0 to nbItems. With buttons spanning 0–100 and
// 104–204, x = 60 lies in the right half of the first and gives 1; x = 102 lies in the gap and
// also gives 1; x = 300 passes both and runs on to nbItems.
int BarreFavoris::CalculeIndexInsertion(std::vector<EntreeInstantane> const &instantane, int nbItems, QPointF point)
{
    int i = 0;
    while (i < nbItems) {
        // The layout can hold more items than the snapshot has buttons; positions beyond the
        // snapshot have no rectangle to test and are simply stepped over.
        if (i < static_cast<int>(instantane.size())) {
            QRectF const &r = instantane[static_cast<std::size_t>(i)].geometrie;
            if (r.contains(point)) {
                if (point.x() >= r.x() + r.width() / 2)
                    ++i;
                break;
            }
            if (point.x() < r.x())
                break;
        }
        ++i;
    }
    return i;
}

// Finds where to draw the insertion line, centred in the gap between buttons. X = 0 means "no
// place found yet", which works because the places taken from a left edge are raised to at least
// 1.
double BarreFavoris::CalculeAbscisseIndicateur(std::vector<EntreeInstantane> const &instantane, int espacement,
                                               QPointF point)
{
    // Half the real gap between the first two buttons: edges at 110 and 116 give h = 3. With fewer
    // than two buttons there is no gap to measure, so the layout spacing stands in.
    double const h = instantane.size() < 2 ? espacement / 2.0
                                           : (instantane[1].geometrie.left() -
                                              (instantane[0].geometrie.x() + instantane[0].geometrie.width())) /
                                                 2.0;
    double const x = point.x();
    double X = 0;
    int k = 0;
    for (EntreeInstantane const &e : instantane) {
        QRectF const &r = e.geometrie;
        // First stationary button that starts right of the pointer: the line goes just before it,
        // and nothing further right can matter.
        if (r.x() > x && !e.deplace) {
            X = AuMoinsUn(r.x() - h);
            break;
        }
        if (e.deplace && r.contains(point)) {
            X = (k != 0 || instantane.size() < 2) ? AuMoinsUn(r.x() - h) : r.x() + r.width() + h;
            ++k;
            // The search goes on after the dragged button itself, so a stationary button starting
            // further right still replaces this X.
            continue;
        }
        if (!e.deplace && r.contains(point)) {
            if (x < r.x() + r.width() / 2) {
                X = AuMoinsUn(r.x() - h);
                break;
            }
            // Right half of a stationary button: the line belongs after it, so the next button, or
            // the fallback below when there is none, decides X.
            continue;
        }
        ++k;
    }
    // Nothing lies right of the pointer, so the line goes after the last button that has a
    // non-empty rectangle, or before it when that button is the one being dragged. A bar without
    // such a button gets 1.
    if (X == 0) {
        auto const dernier = std::find_if(instantane.rbegin(), instantane.rend(),
                                          [](EntreeInstantane const &e) { return !e.geometrie.isEmpty(); });
        if (dernier == instantane.rend())
            X = 1;
        else
            X = dernier->deplace ? dernier->geometrie.x() - h
                                 : dernier->geometrie.x() + dernier->geometrie.width() + h;
    }
    return X;
}

// The result indexes pucesBouton and pucesAction, so it must stay within 0 to 4 and follow the
// order of the names in the constructor. 2 is the default, also for a null prism.
int BarreFavoris::IndexPuce(Filtre const *prisme)
{
    if (prisme == nullptr)
        return 2;
    if (prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrLangueEtTypographie())
        return 0;
    if (prisme == Prisme::FiltreCorrTypo())
        return 1;
    if (prisme == Prisme::FiltreVigimel())
        return 3;
    if (prisme->EstFiltreDeReformulation() && prisme->EstFiltreReformulationSansDetection())
        return 4;
    return 2;
}

BarreFavoris::BarreFavoris(QWidget *parent) : DFrameChevronnable(parent)
{
    setObjectName(QStringLiteral("BarreFavoris"));
    PreteBoutonChevron()->setToolTip(QString(UniChaine(TraduisTexteQuorvel("Afficher plus d’éléments"))));
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The order is tied to the values returned by IndexPuce. Slots 2 and 4 load the same images.
    static char const *const noms[5] = {"Ling", "Typo", "Style", "Vigimel", "Style"};
    for (int i = 0; i < 5; ++i) {
        pucesBouton[i] = QIcon(QStringLiteral(":/Images/puceBarreFavoris%1.svg").arg(QLatin1String(noms[i])));
        pucesAction[i] = QIcon(QStringLiteral(":/Images/puceActionFavoris%1.svg").arg(QLatin1String(noms[i])));
    }
    puceInvisible = QIcon(QStringLiteral(":/Images/puceBarreFavorisInvisible.svg"));
    groupeSousPrismes = new QActionGroup(this);
    // Several sub-prism actions can be ticked at once across buttons, so
    // PriseActualiseActionSelectionnay has to untick the old ones by hand.
    groupeSousPrismes->setExclusive(false);
    // Queued, so the ticks are updated from the event loop, once the slot that emitted the signal
    // has returned.
    connect(this, &BarreFavoris::SignalActualiseActionSelectionnay, this, &BarreFavoris::PriseActualiseActionSelectionnay,
            Qt::QueuedConnection);
}

BarreFavoris::~BarreFavoris()
{
    // Cut first, so that no selection reaches the bar while its buttons are being deleted.
    disconnect(connexionZone);
    // The buttons, kept ones included, are children of the bar and go before it.
    boutonContextuel = nullptr;
    boutonsGardes.clear();
    for (DBoutonFavorisChevronnable *b : findChildren<DBoutonFavorisChevronnable *>(Qt::FindDirectChildrenOnly))
        delete b;
}

CtrlCorrecteur *BarreFavoris::DonneCtrl() const
{
    return zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
}

// Holds at most one link to the emitter: the old one is dropped first, otherwise a selection would
// be handled twice. The emitter is known only as a QObject, hence the string-based connection,
// whose signatures are checked at run time and must match the slot exactly.
void BarreFavoris::ConnecteZone(Qt::ConnectionType type)
{
    disconnect(connexionZone);
    QObject *emetteur = zone != nullptr ? zone->DonneEmetteurPrismes() : nullptr;
    if (emetteur != nullptr)
        connexionZone = connect(emetteur, SIGNAL(SignalPrismeSelectionnay(QString, bool, bool)), this,
                                SLOT(PrisePrismeSelectionnay(QString, bool, bool)), type);
}

// The zone is borrowed, not owned, and may be null. The buttons already in the bar are left as
// they are.
void BarreFavoris::MetsZoneCorrection(IServicesZoneTexte *nouvelleZone)
{
    zone = nouvelleZone;
    ConnecteZone(Qt::DirectConnection);
    // Without this, each change of zone would add another connection and one signal would ask for
    // several refreshes.
    disconnect(connexionActualisation);
    connexionActualisation = connect(this, &BarreFavoris::SignalActualiserLesAutresFenCorr, this, [this] {
        if (zone != nullptr)
            zone->DemandeActualisationBarresFavoris(true);
    });
}

void BarreFavoris::MetsModeReformulation(bool reformulation)
{
    modeReformulation = reformulation;
}

// Builds a fresh list on each call, so callers can remove buttons from the bar while looping over
// the result.
QList<DBoutonFavorisChevronnable *> BarreFavoris::DonneBoutons() const
{
    QList<DBoutonFavorisChevronnable *> boutons;
    for (QWidget *w : PreteListeWidgets())
        if (auto *b = qobject_cast<DBoutonFavorisChevronnable *>(w))
            boutons.append(b);
    return boutons;
}

DBoutonFavorisChevronnable *BarreFavoris::BoutonDIdentifiant(QString const &identifiant) const
{
    for (DBoutonFavorisChevronnable *b : DonneBoutons())
        if (b->DonneIdentifiant() == identifiant)
            return b;
    return nullptr;
}

// Position in the controller's DonnePrismesFavoris list, or -1 when there is no controller, no
// prism or no match. DeposePrisme relies on -1 to tell an addition from a move.
int BarreFavoris::IndexFavori(Filtre const *prisme) const
{
    CtrlCorrecteur *ctrl = DonneCtrl();
    if (ctrl == nullptr || prisme == nullptr)
        return -1;
    auto const &favoris = ctrl->DonnePrismesFavoris();
    auto const it = std::find(favoris.begin(), favoris.end(), prisme);
    return it == favoris.end() ? -1 : static_cast<int>(it - favoris.begin());
}

int BarreFavoris::NbFavorisDuMode() const
{
    CtrlCorrecteur *ctrl = DonneCtrl();
    if (ctrl == nullptr)
        return 0;
    return static_cast<int>(modeReformulation ? ctrl->DonnePrismesFavorisReformulation().size()
                                              : ctrl->DonnePrismesFavoris().size());
}

QIcon BarreFavoris::DonneIcone(EntreePrisme const *noeud, bool pourBouton) const
{
    CtrlCorrecteur *ctrl = DonneCtrl();
    Filtre const *prisme = noeud != nullptr ? noeud->prisme : nullptr;
    // A prism without content still gives a button an icon, the invisible one, whereas a menu
    // action gets an empty icon.
    if (ctrl == nullptr || prisme == nullptr || !ctrl->PrismeADuContenu(prisme))
        return pourBouton ? puceInvisible : QIcon();
    int const i = IndexPuce(prisme);
    return pourBouton ? pucesBouton[i] : pucesAction[i];
}

// Until TermineMiseAJour, ActualiseLesAutresFenCorr emits nothing, so a rebuild does not send one
// refresh request per inserted button.
void BarreFavoris::DebuteMiseAJour()
{
    enMiseAJour = true;
}

// Takes the buttons out of the bar but keeps them hidden for InsereFavori to pick up again.
// Rebuilding A, B, C as C, A reuses two buttons and leaves B for TermineMiseAJour to delete.
void BarreFavoris::Vide()
{
    for (DBoutonFavorisChevronnable *b : DonneBoutons()) {
        // A button listed twice would be deleted twice in TermineMiseAJour.
        if (!boutonsGardes.contains(b))
            boutonsGardes.append(b);
        RetireWidget(b);
        b->hide();
    }
}

void BarreFavoris::TermineMiseAJour()
{
    enMiseAJour = false;
    // The member list is emptied before the deletions, so it never holds a pointer to a destroyed
    // button.
    QList<DBoutonFavorisChevronnable *> const aDetruire = boutonsGardes;
    boutonsGardes.clear();
    for (DBoutonFavorisChevronnable *b : aDetruire) {
        if (boutonContextuel == b)
            boutonContextuel = nullptr;
        delete b;
    }
    MetAJourMenu();
}

// Places the button for this node, creating one only when neither the kept buttons nor the bar has
// one with the same identifier. The position counts items as they stand once an existing button
// has been taken out.
DBoutonFavorisChevronnable *BarreFavoris::InsereFavori(EntreePrisme *noeud, int position)
{
    if (noeud == nullptr)
        return nullptr;
    QString const identifiant = noeud->DonneIdentifiant();
    DBoutonFavorisChevronnable *bouton = nullptr;
    for (DBoutonFavorisChevronnable *garde : boutonsGardes)
        if (garde->DonneIdentifiant() == identifiant) {
            bouton = garde;
            break;
        }
    if (bouton != nullptr) {
        boutonsGardes.removeOne(bouton);
    } else {
        bouton = BoutonDIdentifiant(identifiant);
        if (bouton != nullptr)
            RetireWidget(bouton);
        else
            bouton = new DBoutonFavorisChevronnable(noeud, groupeSousPrismes, this);
    }
    bouton->Actualise(noeud);
    // Counted after the possible removal. Re-adding a button already in a bar of 4 items asks for
    // position 4, but only 3 items remain, so the clamp brings it to 3.
    int const nbItems = PreteLayout()->count();
    insertWidget(std::clamp(position, 0, nbItems), bouton);
    bouton->show();
    ActualiseLesAutresFenCorr();
    return bouton;
}

DBoutonFavorisChevronnable *BarreFavoris::AjouteFavori(EntreePrisme *noeud)
{
    return InsereFavori(noeud, PreteLayout()->count());
}

// Also records the favourite in the controller, whereas AjouteFavori only touches the bar.
void BarreFavoris::AjoutePrismeFavori(EntreePrisme *noeud)
{
    CtrlCorrecteur *ctrl = DonneCtrl();
    if (noeud == nullptr || ctrl == nullptr)
        return;
    ctrl->AjoutePrismeFavori(noeud->prisme, -1);
    AjouteFavori(noeud);
}

// Deletes the button at once, so callers must not use the pointer afterwards.
void BarreFavoris::OteBouton(DBoutonFavorisChevronnable *bouton)
{
    RetireWidget(bouton);
    if (boutonContextuel == bouton)
        boutonContextuel = nullptr;
    delete bouton;
    MetAJourMenu();
    ActualiseLesAutresFenCorr();
}

void BarreFavoris::RetireFavori(EntreePrisme *noeud)
{
    if (noeud == nullptr)
        return;
    if (DBoutonFavorisChevronnable *b = BoutonDIdentifiant(noeud->DonneIdentifiant()))
        OteBouton(b);
}

// Acts on the context-menu button if there is one, otherwise on the ticked one. The controller's
// list and the node's flag change first, because OteBouton destroys the button that supplies the
// identifier and then asks the other windows to refresh.
void BarreFavoris::RetireFavoriCourant()
{
    DBoutonFavorisChevronnable *bouton = boutonContextuel != nullptr ? boutonContextuel : DonneBoutonCoche();
    if (bouton == nullptr)
        return;
    Filtre const *prisme = zone != nullptr ? zone->TrouvePrisme(bouton->DonneIdentifiant()) : nullptr;
    if (CtrlCorrecteur *ctrl = DonneCtrl())
        ctrl->RetirePrismeFavori(prisme);
    if (EntreePrisme *noeud = zone != nullptr ? zone->TrouveEntreePrisme(bouton->DonneIdentifiant()) : nullptr)
        noeud->favori = false;
    OteBouton(bouton);
}

bool BarreFavoris::EstFavori(EntreePrisme const *noeud) const
{
    CtrlCorrecteur *ctrl = DonneCtrl();
    if (ctrl == nullptr || noeud == nullptr || noeud->prisme == nullptr)
        return false;
    // Here the list depends on the controller's current prism, not on modeReformulation as in
    // NbFavorisDuMode.
    bool const reformulation = PrismeEstOuDescendDe(ctrl->prismeCourant, Prisme::FiltreReformulation());
    auto const &favoris = reformulation ? ctrl->DonnePrismesFavorisReformulation() : ctrl->DonnePrismesFavoris();
    return std::find(favoris.begin(), favoris.end(), noeud->prisme) != favoris.end();
}

DBoutonFavorisChevronnable *BarreFavoris::DonneBoutonCoche() const
{
    for (DBoutonFavorisChevronnable *b : DonneBoutons())
        if (b->EstCoche())
            return b;
    return nullptr;
}

void BarreFavoris::ActualiseLesAutresFenCorr()
{
    if (!enMiseAJour)
        emit SignalActualiserLesAutresFenCorr();
}

void BarreFavoris::PrisePrismeSelectionnay(QString identifiant, bool selection, bool parBouton)
{
    // The link is cut while the zone applies the choice, so a selection signal emitted by that
    // call does not re-enter this slot.
    disconnect(connexionZone);
    if (zone != nullptr)
        zone->ChoisisPrismeParFavori(identifiant, selection, parBouton);
    if (selection)
        emit SignalActualiseActionSelectionnay(identifiant, sender(), parBouton);
    // MetsZoneCorrection makes a direct link; from the first selection onwards it is a queued one.
    ConnecteZone(Qt::QueuedConnection);
}

// Works in two passes. The first tries to settle the choice inside the menu of an already ticked
// button and stops there if it can; the second recomputes the state of every button.
void BarreFavoris::PriseActualiseActionSelectionnay(QString s, QObject *o, bool p)
{
    QList<DBoutonFavorisChevronnable *> const boutons = DonneBoutons();
    // A ticked button (the sender, when the choice came from a button) that
    // holds the prism among its sub-prisms only moves the tick in its menu.
    for (DBoutonFavorisChevronnable *b : boutons) {
        if (!b->EstCoche() || (p && b != o))
            continue;
        for (QAction *a : b->DonneActionsMenu()) {
            if (a->data().toString() == s) {
                a->setChecked(true);
                return;
            }
            if (a->isChecked())
                a->setChecked(false);
        }
    }
    Filtre const *prismeS = zone != nullptr ? zone->TrouvePrisme(s) : nullptr;
    bool trouve = false;
    for (DBoutonFavorisChevronnable *b : boutons) {
        bool correspond = false;
        QAction *action = nullptr;
        if (o != nullptr) {
            Filtre const *prismeB = zone != nullptr ? zone->TrouvePrisme(b->DonneIdentifiant()) : nullptr;
            // Given a source object, a button matches if it is that object or if its prism is the
            // direct parent of the chosen one.
            correspond = b == o || (prismeS != nullptr && prismeB != nullptr && prismeS->DonneParent() == prismeB);
        } else {
            for (QAction *a : b->DonneActionsMenu())
                if (a->isChecked() && a->data().toString() != s)
                    a->setChecked(false);
            action = b->DonneActionMenu(s);
            // Only the first match is ticked: if two buttons offer the same sub-prism, the second
            // is cleared along with its action.
            correspond = !trouve && (b->DonneIdentifiant() == s || action != nullptr);
            trouve = trouve || correspond;
        }
        b->MetsEtat(correspond, correspond && p);
        if (action != nullptr)
            action->setChecked(correspond);
    }
}

// From here on RetireFavoriCourant falls back to the ticked button.
void BarreFavoris::PriseMenuContextuelFermay()
{
    boutonContextuel = nullptr;
}

// Resolves the dragged data to a node of the current zone. The formats are tried in order and the
// first one present decides; a later format is not consulted even if the first yields no
// identifier.
EntreePrisme *BarreFavoris::DonneElementDeplace(QMimeData const *donnees) const
{
    if (donnees == nullptr || zone == nullptr)
        return nullptr;
    QString identifiant;
    if (donnees->hasFormat(DArbrePrismeMimeData::FormatPrismes())) {
        // Only the data object of this process's tree counts; the same format
        // from elsewhere carries nothing the bar may trust.
        if (auto const *arbre = qobject_cast<DArbrePrismeMimeData const *>(donnees))
            identifiant = arbre->DonnePremierIdentifiant();
    } else if (donnees->hasFormat(DBoutonFavorisChevronnable::FormatBouton())) {
        identifiant = QString::fromUtf8(donnees->data(DBoutonFavorisChevronnable::FormatBouton()));
    } else if (donnees->hasFormat(QStringLiteral("application/DLabelDraggable_ID"))) {
        identifiant = QString::fromUtf8(donnees->data(QStringLiteral("application/DLabelDraggable_ID")));
    }
    return zone->TrouveEntreePrisme(identifiant);
}

// Must run before the indicator or DeposePrisme is used, since both read the snapshot.
// indexDeplace stays -1 when the prism is not yet in the favourites list.
void BarreFavoris::PrepareGlissement(QString const &identifiant, QPointF position)
{
    indexDeplace = IndexFavori(zone != nullptr ? zone->TrouvePrisme(identifiant) : nullptr);
    positionGlissement = position;
    instantane.clear();
    for (DBoutonFavorisChevronnable *b : DonneBoutons())
        instantane.push_back({b->DonneIdentifiant(), b->DonneIdentifiant() == identifiant, QRectF(b->geometry())});
}

// Converts the point to a layout position i and to a list index n, updates the controller, and
// touches the bar only if the controller reports a change. Dragging A onto the right half of C in
// A, B, C, D gives i = 3, n = 3 and b = 0; the button position drops to 2, and the bar shows B, C,
// A, D.
void BarreFavoris::DeposePrisme(QString const &identifiant, QPointF point)
{
    int const i = CalculeIndexInsertion(instantane, PreteLayout()->count(), point);
    // A drop past the last button targets the end of the list; otherwise the target is the index
    // of the favourite whose button stands at i.
    int n = NbFavorisDuMode();
    if (i < static_cast<int>(instantane.size()))
        n = IndexFavori(zone != nullptr ? zone->TrouvePrisme(instantane[static_cast<std::size_t>(i)].identifiant)
                                        : nullptr);
    CtrlCorrecteur *ctrl = DonneCtrl();
    EntreePrisme *noeud = zone != nullptr ? zone->TrouveEntreePrisme(identifiant) : nullptr;
    if (ctrl == nullptr || noeud == nullptr || identifiant.isEmpty())
        return;
    int const b = indexDeplace;
    bool change = false;
    // An n of -1 means the button at the drop point is not in the favourites list, and nothing is
    // changed. Ruling out -1 also matters for the casts below, which would turn it into 65535.
    if (b == -1 && n != -1)
        change = ctrl->AjoutePrismeFavori(noeud->prisme, n);
    else if (b != -1 && n != b && n != -1)
        change = ctrl->DeplacePrismeFavori(static_cast<uint16_t>(b), static_cast<uint16_t>(n));
    if (change) {
        // A button moving right leaves its old place: the later index shifts by one.
        int position = i;
        if (DBoutonFavorisChevronnable *existant = BoutonDIdentifiant(identifiant)) {
            int const ancien = PreteLayout()->indexOf(existant);
            if (ancien >= 0 && ancien < position)
                --position;
        }
        InsereFavori(noeud, position);
    }
}

double BarreFavoris::DonneAbscisseIndicateur() const
{
    return glissementEnCours ? CalculeAbscisseIndicateur(instantane, PreteLayout()->spacing(), positionGlissement) : 0;
}

void BarreFavoris::dragEnterEvent(QDragEnterEvent *evenement)
{
    EntreePrisme *noeud = DonneElementDeplace(evenement->mimeData());
    if (noeud == nullptr) {
        evenement->setDropAction(Qt::IgnoreAction);
        evenement->ignore();
        return;
    }
    // The snapshot is taken once, on entry; later move events only update the pointer position.
    glissementEnCours = true;
    PrepareGlissement(noeud->DonneIdentifiant(), evenement->position());
    CtrlCorrecteur *ctrl = DonneCtrl();
    // A prism that is already a favourite is moved, another one is copied in. accept() keeps this
    // action, whereas acceptProposedAction() would put the proposed one back.
    evenement->setDropAction(ctrl != nullptr && ctrl->EstPrismeFavori(noeud->prisme) ? Qt::MoveAction
                                                                                      : Qt::CopyAction);
    evenement->accept();
    update();
}

void BarreFavoris::dragMoveEvent(QDragMoveEvent *evenement)
{
    positionGlissement = evenement->position();
    update();
}

void BarreFavoris::dragLeaveEvent(QDragLeaveEvent *)
{
    glissementEnCours = false;
    update();
}

void BarreFavoris::dropEvent(QDropEvent *evenement)
{
    // Qt sends no leave event after a drop, so the flag has to be cleared here too or the line
    // would stay on screen.
    glissementEnCours = false;
    if (EntreePrisme *noeud = DonneElementDeplace(evenement->mimeData()))
        DeposePrisme(noeud->DonneIdentifiant(), evenement->position());
    update();
}

void BarreFavoris::paintEvent(QPaintEvent *evenement)
{
    // The frame is painted first so that the line lands on top of it. Child buttons are painted
    // after their parent, which is why the line is placed in the gaps between them.
    DFrameChevronnable::paintEvent(evenement);
    if (!glissementEnCours)
        return;
    QPainter peintre(this);
    peintre.setPen(Qt::darkGray);
    peintre.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    double const x = DonneAbscisseIndicateur();
    // The pen adds one pixel to the outline, so height() - 1 keeps the bottom edge inside the
    // widget.
    peintre.drawRect(QRectF(x, 0, 1, height() - 1));
}
