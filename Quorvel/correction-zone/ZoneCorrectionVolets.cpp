// The correction zone's prism panes, the margin beside its text and the
// detections list's interaction.

#include "Quorvel/correction-zone/BarreRecherchePanneau.h"
#include "Quorvel/correction-zone/WidgetRecherche.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/prism-panels/PanneauParent.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItem>
#include <QToolButton>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/DLabelDraggable.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/settings/Localisation.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// Hands the panes list's events to the zone: a pane click and the drops
// are the panes' own, apart from the zone's other event handling.
class FiltreVoletsZone : public QObject {
public:
    // The zone is the QObject parent and so deletes the filter. LibereVoletsEtListe() only
    // detaches it from the list.
    explicit FiltreVoletsZone(ZoneCorrection &zone) : QObject(&zone), zone(zone) {}
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        // True from the zone stops the event before the list sees it. False hands it to the base
        // class, which lets it through.
        return zone.FiltreEvenementVolets(objet, evenement) || QObject::eventFilter(objet, evenement);
    }

private:
    ZoneCorrection &zone;
};

namespace {

// Which prisms the tree shows below a first-level prism: not the free search,
// and of the language and typography prisms only those the settings use.
bool DansLArbre(VoletsPrismes const &volets, Filtre const *prisme)
{
    // Prisms are compared by address, here and in the rest of the code, so a prism must be the
    // shared object that Prisme gives out and not a copy.
    return prisme != nullptr && prisme != Prisme::FiltreRechercheLibre() && volets.PrismeEstPropose(prisme);
}

// Uses the child search as a walk: the callback stores the prism it is shown and answers false, so
// that no child ends the search as the one found. A null prism gives an empty list.
std::vector<Filtre const *> EnfantsDe(Filtre const *prisme)
{
    std::vector<Filtre const *> enfants;
    if (prisme != nullptr)
        Prisme::TrouveEnfant(prisme->DonneId(), ~0u, [&enfants](Filtre const *f) {
            enfants.push_back(f);
            return false;
        });
    return enfants;
}

// Accepts a null context because AppliqueActivation() passes the controller's context without
// testing it; the tooltip then has no text.
UniChaine Explication(ContextePerso const *contexte, Filtre const *prisme)
{
    if (contexte == nullptr || prisme == nullptr)
        return {};
    return UniChaine(Localiser(*contexte, prisme->DonneExplication()));
}

} // namespace

// ---- Construction and release ----

void ZoneCorrection::ConnecteVoletsEtListe()
{
    // The panes and the margin take the controller or its markers by reference, so nothing can be
    // built without it.
    if (ctrl == nullptr)
        return;
    ConstruisVolets();
    ConnecteInteractionListe();

    // The margin, left of the text it flags.
    if (ctrl->gestionnaireMarqueurs != nullptr && vue != nullptr && vue->parentWidget() != nullptr) {
        marge = new MargeFenCorr(this, *this, *ctrl->gestionnaireMarqueurs);
        // Takes the text's own index, which pushes the text one place to the right: with the text
        // at 0, the margin goes to 0 and the text to 1. In another kind of layout the margin is
        // created but not placed.
        if (auto *disposition = qobject_cast<QHBoxLayout *>(vue->parentWidget()->layout()))
            disposition->insertWidget(disposition->indexOf(vue), marge);
        marge->installEventFilter(this);
        // The margin does not scroll with the text, so it is redrawn at each new scroll position.
        connect(vue->verticalScrollBar(), &QScrollBar::valueChanged, marge, &MargeFenCorr::PriseRedessineMarge);
    }
}

// Must run while the controller and its markers still exist. Each pointer is cleared or reset
// after its object goes, so a second call finds nothing to delete and the methods that test these
// pointers give their neutral answers.
void ZoneCorrection::LibereVoletsEtListe()
{
    LibereInteractionListe();
    // The margin paints from the controller's markers: it goes before them.
    delete marge;
    marge = nullptr;
    if (listePanneaux != nullptr) {
        // The filter was installed on both the list and its viewport, so it is removed from both.
        if (filtreVolets != nullptr) {
            listePanneaux->removeEventFilter(filtreVolets);
            listePanneaux->viewport()->removeEventFilter(filtreVolets);
        }
        // The list outlives the models and the delegate, so it lets go of both before they are
        // destroyed.
        listePanneaux->setModel(nullptr);
        listePanneaux->setItemDelegate(nullptr);
    }
    delete delegueVolets;
    delegueVolets = nullptr;
    // Released ahead of the models because it was built on references to all three of them.
    volets.reset();
    modeleArbrePrismes.reset();
    modeleVolets.reset();
    racinePrismes.reset();
    modeleVoletsReformulation.reset();
}

void ZoneCorrection::ConstruisVolets()
{
    // The three models must exist before VoletsPrismes, which receives them by reference.
    modeleArbrePrismes = std::make_unique<DArbrePrismeModele>();
    modeleVolets = std::make_unique<DArbrePrismeModele>();
    modeleVoletsReformulation = std::make_unique<DArbrePrismeModele>();
    volets = std::make_unique<VoletsPrismes>(*ctrl, *modeleArbrePrismes, *modeleVolets, *modeleVoletsReformulation);
    volets->MetsFenetre(this);
    volets->MetsParentPanneaux(pileListes);

    // The panes list.
    listePanneaux->setFont(font());
    listePanneaux->setDragEnabled(true);
    listePanneaux->setAcceptDrops(true);
    listePanneaux->setDropIndicatorShown(true);
    // Lets the rows be dragged within the list. Drops in the prism format do not get as far as
    // Qt's own move: FiltreEvenementVolets() takes them first.
    listePanneaux->setDragDropMode(QAbstractItemView::InternalMove);
    listePanneaux->setSelectionBehavior(QAbstractItemView::SelectRows);
    listePanneaux->setSelectionMode(QAbstractItemView::SingleSelection);
    listePanneaux->setFrameStyle(QFrame::NoFrame);
    listePanneaux->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listePanneaux->horizontalHeader()->setStretchLastSection(true);
    // Without mouse tracking Qt emits entered only while a button is held, and
    // PriseItemPrismeEntered() would not follow a plain hover.
    listePanneaux->setMouseTracking(true);
    delegueVolets = new TablePrismesDeleguay(this, listePanneaux);
    listePanneaux->setItemDelegate(delegueVolets);
    connect(this, &ZoneCorrection::SignalZoom, delegueVolets, &TablePrismesDeleguay::PriseZoom);
    connect(listePanneaux, &QAbstractItemView::entered, this, &ZoneCorrection::PriseItemPrismeEntered);
    filtreVolets = new FiltreVoletsZone(*this);
    listePanneaux->installEventFilter(filtreVolets);
    // Qt delivers an item view's mouse and drag events to the viewport, and
    // FiltreEvenementVolets() acts on those alone.
    listePanneaux->viewport()->installEventFilter(filtreVolets);

    // The tree of prisms: the first-level prisms, their children, and one
    // more level under the style prism.
    racinePrismes = std::make_unique<EntreePrisme>(Prisme::DonneRacinePrismes());
    // First-level prisms enter without a filter; DansLArbre() is asked only about their children.
    for (Filtre const *premier : EnfantsDe(racinePrismes->prisme)) {
        EntreePrisme *e1 = racinePrismes->AjouteEnfant(premier);
        for (Filtre const *second : EnfantsDe(premier)) {
            if (!DansLArbre(*volets, second))
                continue;
            EntreePrisme *e2 = e1->AjouteEnfant(second);
            // Only the style prism gets a third level, and its children are added without a test.
            // Under another prism the tree stops at the second level.
            if (second == Prisme::FiltreStyle())
                for (Filtre const *troisieme : EnfantsDe(second))
                    e2->AjouteEnfant(troisieme);
        }
    }
    // The tree and the pane lists are filled from the same root. A row's entry can therefore be
    // compared by address with one found in racinePrismes, as TraiteDepotVolets() does.
    volets->RemplisArbre(*racinePrismes);
    volets->RemplisVolets(*modeleVolets, *racinePrismes, VoletsPrismes::IdentifiantsVoletsCorrection());
    // The panes of rephrasing mode, shown once the window switches to it.
    volets->RemplisVolets(*modeleVoletsReformulation, *racinePrismes, VoletsPrismes::IdentifiantsVoletsReformulation());
    // The favourite flag lives in the entry, while the list of favourites belongs to the
    // controller: the flags are copied from it here, then kept in step by BasculeFavoriEntree().
    for (QStandardItem *item : modeleVolets->TousLesItems())
        if (EntreePrisme *e = DArbrePrismeModele::EntreeDe(item->index()); e != nullptr && e->prisme != nullptr)
            e->favori = ctrl->EstPrismeFavori(e->prisme);
    // Declares the format that the drag and drop handling looks for before it takes an event.
    modeleArbrePrismes->AjouteTypeMime(DArbrePrismeMimeData::FormatPrismes());

    // The language prism starts out checked. Its identifier comes from the tree's entry when there
    // is one, otherwise from the prism itself.
    EntreePrisme const *langue = racinePrismes->TrouvePourPrisme(Prisme::FiltreCorrLing());
    ctrl->MetsEtatCochePrisme((langue != nullptr && langue->prisme != nullptr ? langue->prisme
                                                                                : Prisme::FiltreCorrLing())
                                  ->DonneId(),
                              true);
    // The first child of the first row becomes the current item. If the tree is empty or that row
    // has no children, no item is set.
    if (QStandardItem *premier = modeleArbrePrismes->item(0); premier != nullptr && premier->rowCount() > 0)
        volets->MetsItemCourant(premier->child(0));
    volets->MetsListeVolets(listePanneaux);
    listePanneaux->viewport()->update();

    // The panes' signals, relayed by the zone.
    connect(volets.get(), &VoletsPrismes::SignalAjusterFavoris, this, [this] { emit SignalAjusterFavoris(this); });
    // Some relays add the zone as first argument so that a receiver can tell which zone speaks;
    // this one passes its arguments on unchanged.
    connect(volets.get(), &VoletsPrismes::SignalPrismeSelectionnay, this,
            [this](QString const &id, bool choisir, bool parBouton) { emit SignalPrismeSelectionnay(id, choisir, parBouton); });
    connect(volets.get(), &VoletsPrismes::SignalActualiseBarreFavoris, this,
            [this](bool recharger) { emit SignalActualiseBarreFavoris(this, recharger); });
    connect(volets.get(), &VoletsPrismes::SignalSelectionNouveauPrisme, this,
            [this] { emit SignalSelectionNouveauPrisme(); });
    connect(boutonReglages, &QToolButton::clicked, this, &ZoneCorrection::PriseBoutonReglagesPrismeLDD);
}

// ---- The panes list's events ----

bool ZoneCorrection::FiltreEvenementVolets(QObject *objet, QEvent *evenement)
{
    // Events can still arrive while the zone closes or before it is ready. They are left to the
    // list, and nothing below touches the controller.
    if (fermeture || !EstPrete() || volets == nullptr || listePanneaux == nullptr)
        return false;
    if (objet != listePanneaux->viewport())
        return false;
    switch (evenement->type()) {
    case QEvent::MouseButtonRelease: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        // The release passes on: the delegate toggles the favourite mark.
        Filtre const *avant = ctrl->prismeCourant;
        // The event comes from the viewport, so its position is already in the coordinates that
        // indexAt() expects. A click below the last row finds no entry and passes on.
        QModelIndex const clique = listePanneaux->indexAt(souris->position().toPoint());
        EntreePrisme *entree = DArbrePrismeModele::EntreeDe(clique);
        if (entree == nullptr || entree->prisme == nullptr)
            return false;
        // The list and the prism tree have separate models with separate items. The entry is the
        // link between them, and the current item has to be the tree's.
        QStandardItem *item = modeleArbrePrismes->TrouveItemPour(entree);
        if (item == nullptr)
            return false;
        volets->MetsItemCourant(item);
        // An item that cannot be selected still becomes the current one, but its prism is not
        // activated.
        if (item->isSelectable()) {
            Qt::KeyboardModifiers const touches = souris->modifiers();
            // The held keys go along as four flags, the same that ActivePrisme() takes from its
            // callers.
            VoletsPrismes::Activation const a = volets->ActivePrismeDuVoletCourant(
                touches.testFlag(Qt::AltModifier), touches.testFlag(Qt::ControlModifier),
                touches.testFlag(Qt::ShiftModifier), touches.testFlag(Qt::MetaModifier));
            AppliqueActivation(a, entree->prisme, avant);
            ctrl->MetsEtatCochePrisme(entree->prisme->DonneId(), true);
        }
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases because Qt derives QDragEnterEvent from QDragMoveEvent.
        auto *glisser = static_cast<QDragMoveEvent *>(evenement);
        if (!glisser->mimeData()->hasFormat(DArbrePrismeMimeData::FormatPrismes()))
            return false;
        // The format is right but no entry belongs to this tree, as with a drag from elsewhere.
        // The event is refused and also consumed, so the list cannot accept it in turn.
        if (VoletsPrismes::EntreesDuDepot(glisser->mimeData(), racinePrismes.get()).isEmpty()) {
            glisser->ignore();
            return true;
        }
        glisser->setDropAction(Qt::MoveAction);
        glisser->accept();
        return true;
    }
    case QEvent::Drop:
        return TraiteDepotVolets(static_cast<QDropEvent *>(evenement));
    default:
        return false;
    }
}

bool ZoneCorrection::TraiteDepotVolets(QDropEvent *depot)
{
    if (!depot->mimeData()->hasFormat(DArbrePrismeMimeData::FormatPrismes()))
        return false;
    // Only the zone's own drags, whose panes are found again in its tree: a
    // foreign drop of the same format carries nothing the zone reads.
    QList<EntreePrisme *> const entrees = VoletsPrismes::EntreesDuDepot(depot->mimeData(), racinePrismes.get());
    // Taken from the list rather than from a member, as there are two pane models, one for
    // correction and one for rephrasing.
    auto *modele = qobject_cast<QStandardItemModel *>(listePanneaux->model());
    if (entrees.isEmpty() || modele == nullptr) {
        depot->ignore();
        return true;
    }
    QModelIndex const cible = listePanneaux->indexAt(depot->position().toPoint());
    // A drop below the last row aims one past the end, so the panes are appended.
    int rangCible = cible.isValid() ? cible.row() : modele->rowCount();
    // With rows A, B, C, D and A dropped on D, the target is 3. Taking A out moves D to 2, so the
    // target drops to 2 and the result is B, C, A, D: a pane lands in front of the row it was
    // dropped on.
    for (EntreePrisme *entree : entrees) {
        int rang = -1;
        // The rank is looked up again for each entry, since the moves already made have shifted
        // the rows.
        for (int r = 0; r < modele->rowCount(); ++r)
            if (DArbrePrismeModele::EntreeDe(modele->index(r, 0)) == entree)
                rang = r;
        // Skips a pane that this list does not show and one dropped on its own row.
        if (rang < 0 || rang == rangCible)
            continue;
        // takeRow() removes the row without deleting its items, so the same items go back in and
        // keep their entry.
        QList<QStandardItem *> ligne = modele->takeRow(rang);
        if (rang < rangCible)
            --rangCible;
        modele->insertRow(rangCible, ligne);
        // The next dragged pane goes behind this one, which keeps their order.
        ++rangCible;
    }
    depot->setDropAction(Qt::MoveAction);
    depot->accept();
    return true;
}

void ZoneCorrection::PriseItemPrismeEntered(QModelIndex const &index)
{
    if (listePanneaux == nullptr)
        return;
    // The row being left is repainted as well as the one entered, otherwise its hover look would
    // stay on the screen.
    if (voletSurvole.isValid())
        listePanneaux->update(voletSurvole);
    // A persistent index follows its row when others move and turns invalid if the row is removed,
    // hence the validity test before each repaint.
    voletSurvole = QPersistentModelIndex(index);
    if (voletSurvole.isValid())
        listePanneaux->update(voletSurvole);
}

// ---- Activating a prism ----

void ZoneCorrection::ActivePrisme(Filtre const *prisme, bool alt, bool controle, bool majuscule, bool meta)
{
    if (!EstPrete() || volets == nullptr || prisme == nullptr)
        return;
    Filtre const *avant = ctrl->prismeCourant;
    // Activation has two halves: VoletsPrismes activates the prism and describes the outcome, then
    // AppliqueActivation() brings the zone's widgets into line with it.
    AppliqueActivation(volets->ActivePrisme(prisme, alt, controle, majuscule, meta), prisme, avant);
}

void ZoneCorrection::ActivePrismeDuVoletCourant(bool alt, bool controle, bool majuscule, bool meta)
{
    // Readiness and a missing current item are checked in ActivePrisme(), which ignores a null
    // prism.
    if (volets != nullptr)
        ActivePrisme(volets->DonnePrismeItemCourant(), alt, controle, majuscule, meta);
}

void ZoneCorrection::ActivePrismeParIdentifiant(QString const &identifiant)
{
    if (identifiant.isEmpty())
        return;
    // An unknown identifier finds no prism and changes nothing. A known one is activated as if no
    // key were held.
    if (Filtre const *prisme = Prisme::FiltreAvecIdUnique(nbk::ChaineN(UniChaine(identifiant).Texte())))
        ActivePrisme(prisme, false, false, false, false);
}

void ZoneCorrection::AppliqueActivation(VoletsPrismes::Activation const &a, Filtre const *prisme, Filtre const *)
{
    // An activation that did not take place leaves the panels, buttons and title as they are.
    if (!a.faite || prisme == nullptr || fermeture)
        return;
    // The prism search bar lent to the panel shown until now comes back
    // before another prism shows.
    if (filtreDetections != nullptr && barre_recherche_panneau::PanneauTenant(filtreDetections) != nullptr)
        barre_recherche_panneau::Rends(filtreDetections, panneauDetections);
    // Where the prism's panel goes: a side panel in the list area, the
    // others in place of the text; without one the text and the detections
    // list show.
    QWidget *panneau = a.panneau;
    // The activation need not name a panel: SelectionneVoletVoisin() builds one without it, and
    // the panel is then looked up from the prism.
    if (panneau == nullptr && volets != nullptr)
        panneau = volets->DonnePanneauPrisme(prisme);
    auto *panneauPrisme = qobject_cast<PanneauParent *>(panneau);
    // A widget that is not a PanneauParent gives null here and goes to the list area, like a side
    // panel.
    if (panneauPrisme != nullptr && !panneauPrisme->EstPanneauLateral()) {
        // A panel joins the stack the first time it is shown and is found there again later.
        if (pileCentrale->indexOf(panneauPrisme) < 0)
            pileCentrale->addWidget(panneauPrisme);
        pileCentrale->setCurrentWidget(panneauPrisme);
        panneauPrisme->Actualise();
    } else {
        // Page 0 of the central stack must stay the text's: DonnePanneauCourant() takes a higher
        // index to mean that a panel covers it.
        pileCentrale->setCurrentIndex(0);
        if (panneau != nullptr) {
            if (pileListes->indexOf(panneau) < 0)
                pileListes->addWidget(panneau);
            pileListes->setCurrentWidget(panneau);
        }
    }
    // Hidden panels are brought back only when the activation asks for it, so an ordinary change
    // of prism respects the user's layout.
    if (a.montrerPanneauDetections && PanneauxSontCaches() && fenetre != nullptr)
        fenetre->MontreListeDetections(true);

    // A prism without a main prism stands for itself. The settings button and the options follow
    // the main prism, while sorting, title and tooltip follow the prism that was activated.
    Filtre const *principal = prisme->DonneFiltrePrincipal() != nullptr ? prisme->DonneFiltrePrincipal() : prisme;
    boutonReglages->setVisible(principal->AfficheLienReglages());
    ActualiseOptionsPrisme(principal);
    boutonTri->setVisible(ctrl->contextePerso != nullptr && prisme->OptionsDeTri(*ctrl->contextePerso) != nullptr);
    // Comes after the buttons have been shown or hidden, because the title's width is what the
    // visible ones leave over.
    ActualiseTitreVolet(racinePrismes != nullptr ? racinePrismes->TrouvePourPrisme(prisme) : nullptr);
    if (titreListe != nullptr) {
        UniChaine const explication = Explication(ctrl->contextePerso, prisme);
        titreListe->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(explication, true)));
        titreListe->MetsIdentifiant(UniChaine(a.identifiantPrincipal));
    }
    // The accessible name is worked out only while an assistive tool is in use. It prefers the
    // activation's prismeCompare to the prism itself.
    if (QAccessible::isActive() && ctrl->contextePerso != nullptr) {
        Filtre const *nomme = a.prismeCompare != nullptr ? a.prismeCompare : prisme;
        panneauDetections->setAccessibleName(
            TraduisTexteQuorvel("Volet") + QStringLiteral(" ") +
            QString(UniChaine(Localiser(*ctrl->contextePerso, nomme->DonneChaine()))));
    }
}

void ZoneCorrection::SelectionnePrisme(Filtre const *prisme)
{
    if (!EstPrete() || prisme == nullptr)
        return;
    EntreePrisme *entree = nullptr;
    if (racinePrismes != nullptr) {
        entree = racinePrismes->TrouvePourPrisme(prisme);
        // A prism without an entry of its own is looked for through its parent, whose pane then
        // stands for it.
        if (entree == nullptr)
            entree = racinePrismes->TrouvePourPrisme(prisme->DonneParent());
    }
    if (entree == nullptr || !entree->index.isValid() || volets == nullptr) {
        // A prism the panes do not hold is applied directly.
        if (ctrl->prismeCourant != prisme)
            ctrl->ChoisisPrisme(false, prisme, false, false, false);
        // Sent even when the prism was already current, so listeners hear of each selection that
        // goes this way.
        emit SignalSelectionNouveauPrisme();
        DemandeMiseAJourDifferee();
        return;
    }
    // Clears the marks of the other favourites before the new prism is activated.
    for (Filtre const *favori : ctrl->DonnePrismesFavoris()) {
        EntreePrisme *autre = racinePrismes->TrouvePourPrisme(favori);
        if (autre == nullptr || autre == entree)
            continue;
        ctrl->MetsEtatCochePrisme(favori->DonneId(), false);
        autre->parBouton = false;
        // A first-level favourite takes its children with it, except the one being selected. With
        // favourite A over B and C, selecting B unchecks A and C and leaves B alone.
        if (favori->EstPremierNiveau())
            for (auto const &enfant : autre->enfants)
                if (enfant->prisme != nullptr && enfant->prisme != entree->prisme)
                    ctrl->MetsEtatCochePrisme(enfant->prisme->DonneId(), false);
    }
    // The item must be set before the activation, which works with the current pane.
    volets->MetsItemCourant(modeleArbrePrismes->TrouveItemPour(entree));
    volets->ActualiseFavoris(entree);
    // The pane's own prism: a prism without an entry of its own is that of its
    // parent's pane, made current as asked.
    Filtre const *avant = ctrl->prismeCourant;
    AppliqueActivation(volets->ActivePrisme(entree->prisme == prisme ? entree->prisme : prisme, false, false,
                                            false, false),
                       prisme, avant);
    emit SignalSelectionNouveauPrisme();
    DemandeMiseAJourDifferee();
}

// ---- The current pane and its neighbours ----

QStandardItem *ZoneCorrection::DonneItemVoletCourant() const
{
    if (volets == nullptr || ctrl == nullptr)
        return nullptr;
    // During a free search the current pane is the one the search was started from, so the user's
    // place in the panes is not lost.
    if (ctrl->prismePrincipal == Prisme::FiltreRechercheLibre() && prismeAvantRechercheLibre != nullptr)
        return modeleArbrePrismes->TrouveItemPourPrisme(prismeAvantRechercheLibre);
    return volets->DonneItemVoletCourant();
}

// ---- The control bar's counts ----

void ZoneCorrection::MetsFiltreVueMultiDoc(UniChaine const &principal, UniChaine const &phrases,
                                           UniChaine const &mots, UniChaine const &caracteres)
{
    MetsStatistiquesBarre(principal, {phrases, mots, caracteres});
}

Filtre const *ZoneCorrection::DonnePrismeItemCourant() const
{
    return volets != nullptr ? volets->DonnePrismeItemCourant() : nullptr;
}

bool ZoneCorrection::AVoletVoisin(bool suivant) const { return volets != nullptr && volets->AVoletVoisin(suivant); }

void ZoneCorrection::SelectionneVoletVoisin(bool suivant)
{
    if (!EstPrete() || volets == nullptr)
        return;
    Filtre const *avant = ctrl->prismeCourant;
    // Gives no Activation back, so whether anything happened is judged by comparing the current
    // prism before and after.
    volets->SelectionneVoletVoisin(suivant);
    // The neighbour went through the prism tree's selection: the zone's own
    // widgets follow the prism it made current.
    if (ctrl->prismeCourant != avant && ctrl->prismeCourant != nullptr) {
        // Rebuilt by hand for AppliqueActivation(), which returns at once unless faite is set.
        // When there is no neighbour to go to, the prism is unchanged and this is skipped.
        VoletsPrismes::Activation a;
        a.faite = true;
        Filtre const *p = ctrl->prismeCourant;
        a.prismeCompare = p;
        a.identifiantPrincipal =
            EntreePrisme::IdentifiantDe(p->DonneFiltrePrincipal() != nullptr ? p->DonneFiltrePrincipal() : p);
        AppliqueActivation(a, p, avant);
    }
}

void ZoneCorrection::BasculeRechercheLibre(bool activer)
{
    if (!EstPrete() || volets == nullptr)
        return;
    if (activer) {
        // Opening the search twice must not store the search itself as the prism to go back to.
        if (ctrl->prismeCourant != Prisme::FiltreRechercheLibre())
            prismeAvantRechercheLibre = ctrl->prismeCourant;
        ActivePrisme(Prisme::FiltreRechercheLibre(), false, false, false, false);
        if (QWidget *panneau = volets->DonnePanneauPrisme(Prisme::FiltreRechercheLibre()))
            panneau->setFocus();
        return;
    }
    Filtre const *retour = prismeAvantRechercheLibre;
    // Cleared before the return, so that a second deactivation does nothing and
    // DonneItemVoletCourant() no longer answers with the old prism.
    prismeAvantRechercheLibre = nullptr;
    if (retour != nullptr)
        SelectionnePrisme(retour);
}

bool ZoneCorrection::PanneauCourantOffreCommande() const
{
    PanneauParent const *panneau = DonnePanneauCourant();
    // The command in question is copying: the answer is false without a panel, or when the panel
    // has nothing it can copy.
    return panneau != nullptr && panneau->PeutCopier();
}

PanneauRegroupement *ZoneCorrection::DonnePanneauRegroupement() const
{
    if (volets == nullptr)
        return nullptr;
    // The cast also covers a missing panel, since qobject_cast gives null for null.
    return qobject_cast<PanneauRegroupement *>(volets->DonnePanneauPrisme(Prisme::FiltreRegroupements()));
}

void ZoneCorrection::AfficheRegroupement(Filtre const *regroupement)
{
    if (!EstPrete() || regroupement == nullptr)
        return;
    // If the current prism is already the groupings prism or lies below it, activating again would
    // only repeat the work.
    if (ctrl->prismeCourant == nullptr || !ctrl->prismeCourant->DescendantDeOuEgal(Prisme::FiltreRegroupements()))
        ActivePrisme(Prisme::FiltreRegroupements(), false, false, false, false);
    // Asked for after the activation, so a panel that the activation brings into being is found
    // too.
    if (PanneauRegroupement *panneau = DonnePanneauRegroupement())
        panneau->MontreRegroupement(regroupement);
}

PanneauParent *ZoneCorrection::DonnePanneauCourant() const
{
    // Page 0 is the text, and an empty stack has index -1. In both cases the panel, if there is
    // one, is in the list area.
    if (pileCentrale != nullptr && pileCentrale->currentIndex() > 0)
        return qobject_cast<PanneauParent *>(pileCentrale->currentWidget());
    if (pileListes != nullptr)
        return qobject_cast<PanneauParent *>(pileListes->currentWidget());
    return nullptr;
}

// Writes the new value through the pointer and applies it at once. The result is true only if the
// value changed, so setting the same value again costs no new selection.
bool ZoneCorrection::MetsOptionPanneau(int32_t *option, int valeur)
{
    if (option == nullptr || *option == valeur || !EstPrete())
        return false;
    *option = valeur;
    // The pending text change is carried over first, so that the prism chosen again below works on
    // the current text.
    ctrl->ReporteModificationEnAttente();
    // Choosing the current prism again is what makes the new option take effect.
    if (Filtre const *courant = ctrl->prismeCourant)
        ctrl->ChoisisPrisme(false, courant, false, false, false);
    return true;
}

void ZoneCorrection::ActualiseTitreVolet(EntreePrisme const *entree)
{
    if (titreListe == nullptr)
        return;
    int largeur = panneauDetections->width();
    // In a panel 400 wide, with a visible percentage button of 50, 400 - 80 leaves 320. Two
    // visible buttons of 24 then take 29 each, which leaves 262 for the title.
    largeur -= boutonPourcentage->isVisible() ? boutonPourcentage->sizeHint().width() + 30 : 25;
    for (QToolButton *b : {boutonToutCorriger, boutonToutRetablir, boutonTri, boutonReglages, boutonGuides})
        if (b != nullptr && b->isVisible())
            largeur -= b->sizeHint().width() + 5;
    QString texte;
    if (entree != nullptr && entree->prisme != nullptr && ctrl != nullptr && ctrl->contextePerso != nullptr)
        texte = QString(entree->prisme->DonneChainePourTitre(*ctrl->contextePerso));
    // In a very narrow panel the subtraction can go below zero, so the width is held at 0. Without
    // an entry the text is empty and the title is cleared.
    titreListe->setText(QFontMetrics(titreListe->font()).elidedText(texte, Qt::ElideRight, std::max(largeur, 0)));
}

// ---- Favourites ----

void ZoneCorrection::ActualiseFavoris(EntreePrisme const *entree)
{
    if (volets != nullptr)
        volets->ActualiseFavoris(entree);
}

void ZoneCorrection::ActualiseFavorisCourant(bool duPrismeCourant)
{
    if (volets != nullptr)
        volets->ActualiseFavorisCourant(duPrismeCourant);
}

bool ZoneCorrection::PeutAjouterFavori() const { return volets != nullptr && volets->PeutAjouterFavori(); }

bool ZoneCorrection::PeutRetirerFavori() const { return volets != nullptr && volets->PeutRetirerFavori(); }

void ZoneCorrection::BasculeFavori(bool retirer)
{
    if (!EstPrete() || racinePrismes == nullptr)
        return;
    EntreePrisme *entree = racinePrismes->TrouvePourPrisme(ctrl->prismeCourant);
    // A current prism without an entry falls back on the pane's current item. With no item either,
    // the invalid index should yield no entry, and BasculeFavoriEntree() ignores a null one.
    if (entree == nullptr && volets != nullptr)
        entree = DArbrePrismeModele::EntreeDe(volets->ItemCourant() != nullptr ? volets->ItemCourant()->index()
                                                                               : QModelIndex());
    BasculeFavoriEntree(retirer, entree);
}

void ZoneCorrection::BasculeFavoriEntree(bool retirer, EntreePrisme *entree)
{
    if (!EstPrete() || entree == nullptr || entree->prisme == nullptr)
        return;
    // A new favourite goes to the end: with three favourites it gets index 3.
    bool const fait = retirer ? ctrl->RetirePrismeFavori(entree->prisme)
                              : ctrl->AjoutePrismeFavori(entree->prisme, static_cast<int>(ctrl->DonnePrismesFavoris().size()));
    // The flag changes only if the controller accepted the change, so the mark and the list of
    // favourites agree.
    if (fait)
        entree->favori = !retirer;
    // The flag is changed in the entry without going through the model, so the view has to be told
    // to repaint.
    if (listePanneaux != nullptr)
        listePanneaux->viewport()->update();
    DemandeActualisationBarresFavoris(false);
    ActualiseFavorisCourant(false);
}

void ZoneCorrection::AfficheMenuPrismes(QPoint positionGlobale, Filtre const *prisme)
{
    // Set before the signal, so that the state is ready by the time the menu is shown.
    menuTypographie = prisme != nullptr && prisme == Prisme::FiltreCorrTypo();
    ActualiseFavoris(racinePrismes != nullptr ? racinePrismes->TrouvePourPrisme(prisme) : nullptr);
    emit SignalAfficheMenuContextPrismes(this, positionGlobale);
}

void ZoneCorrection::ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton)
{
    if (volets != nullptr)
        volets->ChoisisPrismeParFavori(identifiant, choisir, parBouton);
}

void ZoneCorrection::PriseBoutonReglagesPrismeLDD()
{
    if (!EstPrete() || ctrl->prismePrincipal == nullptr || ctrl->contextePerso == nullptr)
        return;
    // A prism without a settings panel gives null, and the click then does nothing.
    Reglage *reglage = ctrl->prismePrincipal->PanneauReglages(*ctrl->contextePerso);
    if (reglage != nullptr)
        if (Appli *appli = Appli::Instance())
            appli->OuvrePreferencesSurReglage(reglage, 0);
}

// ---- The margin ----

TexteCorrigeQt *ZoneCorrection::DonneTexteMarge() const { return EstPrete() ? vue : nullptr; }

void ZoneCorrection::DemandeMenuContextuelMarge(QPoint positionGlobale)
{
    emit SignalAfficheMenuContextMarge(this, positionGlobale);
}

// Zero when the margin is hidden or does not exist, so a caller can use the width in its sums
// without a test.
int ZoneCorrection::LargeurMargeVisible() const { return marge != nullptr && marge->isVisible() ? marge->width() : 0; }
