/*
 * Shows a list of words in a tree view fed by up to three models, one per language filter, of
 * which only the one in montre is on screen. The items vector is the source of truth: a builder
 * turns it into rows, and each delivery carries a generation number so that late ones can be
 * dropped. Small changes go through Applique, which edits the rows or starts the build again if
 * rows are still to come. PriseModelePret then sorts, reconnects the selection and applies what
 * was waiting. Selections, key commands and word drops end in the controller, while HTMLDelegue
 * draws the cells.
 */
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "libappgui/gui/DMenu.h"
#include "libcorekit/foundation/PassagesFils.h"
#include "libguikit/composites/DHeaderView.h"

using namespace CstFenetreDicoPerso;

namespace {

char const kFormatTypeListe[] = "application/BrenmarQtTypeListe";
// Written into the drag data as UTF-8 text, but DonneDocumentGlisser answers from the live map and
// not from this format.
char const kFormatIdentDocument[] = "application/BrenmarQtIdentDocumentPersonnel";

// The drag data the word lists of this process made and that still exist,
// with the document of their words as the controller had it. Only these are
// drags of words: a foreign drag carrying the same formats is not trusted.
std::map<QMimeData const *, nbk::ChaineN> &DonneesGlisserVivantes()
{
    static std::map<QMimeData const *, nbk::ChaineN> vivantes;
    return vivantes;
}

QFont PoliceVue(QFont const &defaut)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        return prefs->DonnePolice(21);
    return defaut;
}

bool EstTexteTape(QString const &texte)
{
    // The empty test is needed because all_of is true for an empty text. An arrow key gives no
    // text and Escape gives a control character, so both are refused; a letter or a space is
    // accepted.
    return !texte.isEmpty() && std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

VueListeMotsQt::VueListeMotsQt(FenDicoPersoAbs *fenetre) : DTreeView(fenetre), fenetre(fenetre)
{
    InscrisTypesItemsMots();
    // PriseLivraison is reached through a queued connection, and Qt can only store the argument of
    // a queued call when its type is registered.
    qRegisterMetaType<std::shared_ptr<LivraisonMots>>("std::shared_ptr<LivraisonMots>");
    setObjectName(QStringLiteral("ListeMots"));
    setFont(PoliceVue(font()));
    menu = new DMenu(this);
    // The tree view then measures one row and uses its height for all, which spares measuring each
    // word. This holds because the heights in HTMLDelegue::sizeHint depend on the font and never
    // on the text.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemsExpandable(false);
    setAllColumnsShowFocus(false);
    setAutoFillBackground(true);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameStyle(0);
    setSortingEnabled(false);
    setMouseTracking(true);
    auto *entete = new DHeaderView(Qt::Horizontal, false);
    setHeader(entete);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->hide();
    setItemDelegate(new HTMLDelegue(this, fenetre));

    // The set of models is fixed here for the life of the view. ChoisisModele looks a model up by
    // this number, so with a single language only filter 0 finds one.
    modeles.push_back(std::make_unique<DModelMots>(0));
    if (CtrlFenetreDicoPerso *ctrl = Ctrl(); ctrl != nullptr && ctrl->PlusieursLanguesActives()) {
        modeles.push_back(std::make_unique<DModelMots>(1));
        modeles.push_back(std::make_unique<DModelMots>(2));
    }
    for (auto const &m : modeles) {
        // The same signal is connected twice on purpose. The direct call counts the notice at
        // once, and the queued one does the work later; in between, EstEnConstruction still
        // answers true although the model has its rows, because sorting and the pending selection
        // are not done yet.
        connect(m.get(), &DModelMots::SignalModelePret, this, [this] { ++pretsEnAttente; }, Qt::DirectConnection);
        connect(m.get(), &DModelMots::SignalModelePret, this, &VueListeMotsQt::PriseModelePret, Qt::QueuedConnection);
    }
    connect(&fil, &FilCreationModelMots::SignalAjouterMots, this, &VueListeMotsQt::PriseLivraison, Qt::QueuedConnection);
    ChoisisModele(0, true);
}

VueListeMotsQt::~VueListeMotsQt()
{
    // No late rows may reach a model being destroyed.
    fil.Arrete();
    DebrancheSelection();
    QItemSelectionModel *selection = selectionModel();
    // The models are members, destroyed before the base view is, so the view must let go of them
    // here. Qt leaves the old selection model to the caller, and it is deleted only once the view
    // no longer uses it.
    setModel(nullptr);
    delete selection;
    delete menu;
}

CtrlFenetreDicoPerso *VueListeMotsQt::Ctrl() const
{
    return fenetre != nullptr ? fenetre->DonneCtrl() : nullptr;
}

std::vector<DModelMots *> VueListeMotsQt::DonneModeles() const
{
    std::vector<DModelMots *> m;
    for (auto const &p : modeles)
        m.push_back(p.get());
    return m;
}

bool VueListeMotsQt::EstEnConstruction() const
{
    // Three reasons to answer true: no model, rows still to come, or a ready notice still queued.
    // The counter covers every model, so a hidden one's pending notice counts as well.
    return montre == nullptr || montre->EstEnConstruction() || pretsEnAttente > 0;
}

ContexteLignesMots VueListeMotsQt::DonneContexteLignes() const
{
    ContexteLignesMots contexte;
    // The icon follows the state alone: each state is looked at once, not
    // each of 100,000 words.
    std::array<bool, 256> vus{};
    for (Item const &i : items) {
        if (!i || vus[i->DonneEtat()])
            continue;
        vus[i->DonneEtat()] = true;
        QString const chemin = QString(i->DonneIconeEtat());
        // Two states with the same icon path share one entry, so the icon is loaded once.
        if (!chemin.isEmpty() && contexte.icones.find(chemin) == contexte.icones.end())
            contexte.icones.emplace(chemin, QIcon(chemin));
    }
    // The words of a shared document of the user's not yet published.
    if (!colonneModifiayCachee && !items.empty() && items.front()) {
        // The first item's document stands for the whole list. With the column hidden the lookup
        // is skipped and the set stays empty.
        auto const &table = DonneEntreesModifieesParPublication().DonneEntreesModifiees();
        if (auto it = table.find(items.front()->DonneIdentDico()); it != table.end())
            for (int32_t e : it->second)
                contexte.aPublier.insert(static_cast<uint32_t>(e));
    }
    return contexte;
}

void VueListeMotsQt::BrancheSelection()
{
    // Calling this twice is allowed: a second connection would report each selection twice. Code
    // that changes the selection without telling the controller puts DebrancheSelection before the
    // change and this after it.
    if (connexionSelection || selectionModel() == nullptr)
        return;
    connexionSelection = connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                 [this](QItemSelection const &, QItemSelection const &) { PriseSelectionVue(); });
}

void VueListeMotsQt::DebrancheSelection()
{
    disconnect(connexionSelection);
    connexionSelection = {};
}

// ---- Building ----

void VueListeMotsQt::MetsItems(Items const &nouveaux, std::vector<uint32_t> const &aSelectionner)
{
    items = nouveaux;
    // When no words are asked for, row 0 is selected once the rows are there; -1 means that the
    // numbers decide. Three new words and no request give 0, an empty list gives -1 and so no
    // selection.
    Reconstruis(aSelectionner, aSelectionner.empty() && !items.empty() ? 0 : -1);
}

void VueListeMotsQt::Reconstruis(std::vector<uint32_t> aSelectionner, int ligne)
{
    // Makes every delivery of the earlier build stale. If the number goes from 4 to 5, a delivery
    // marked 4 that is still queued is dropped by PriseLivraison.
    ++generation;
    for (auto const &m : modeles)
        m->MetsEnConstruction(generation);
    // Actions waiting for the abandoned build are dropped, not carried over to the new one.
    actionsDifferees.clear();
    selectionEnAttente = SelectionEnAttente{std::move(aSelectionner), ligne};
    // The selection stays disconnected until PriseModelePret, so the controller is not told of the
    // clearing below.
    DebrancheSelection();
    if (selectionModel() != nullptr)
        selectionModel()->clearSelection();
    fil.Relance(items, triColonne, !triCroissant, generation, DonneContexteLignes());
}

void VueListeMotsQt::PriseLivraison(std::shared_ptr<LivraisonMots> livraison)
{
    if (livraison)
        nbk::fils::Recois(livraison.get());
    if (!livraison || livraison->generation != generation)
        return;
    // The shown model first and at once; the hidden ones in slices.
    if (montre != nullptr)
        montre->PrendsLivraison(livraison, true);
    // The models share the one delivery through the shared pointer.
    for (auto const &m : modeles)
        if (m.get() != montre)
            m->PrendsLivraison(livraison, false);
}

void VueListeMotsQt::PriseModelePret(DModelMots *modele)
{
    // Balances the count made by the direct connection in the constructor, also for a hidden model
    // or for a notice that a newer build has overtaken.
    if (pretsEnAttente > 0)
        --pretsEnAttente;
    if (modele != montre || montre->EstEnConstruction())
        return;
    // Sorting comes first because a pending row number means a row of the displayed order. The
    // selection is connected before it is applied, so that the controller hears of the words
    // chosen after a build.
    AppliqueTri();
    AjusteColonnes();
    BrancheSelection();
    if (selectionEnAttente) {
        SelectionEnAttente const attente = *selectionEnAttente;
        // Cleared before it is applied: applying it calls the controller, and a call back into the
        // list must not find the old request.
        selectionEnAttente.reset();
        if (attente.ligne >= 0) {
            // An empty model has no row 0, so nothing is selected.
            if (attente.ligne < montre->rowCount())
                AppliqueSelection({montre->item(attente.ligne, 0)->data(kRoleNoMot).toUInt()});
        } else {
            AppliqueSelection(attente.numeros);
        }
    }
    std::vector<std::function<void()>> differees;
    // Swapped out first, so that an action which queues another one does not change the vector
    // being walked.
    differees.swap(actionsDifferees);
    for (auto const &f : differees)
        f();
    viewport()->update();
}

// ---- Row updates ----

void VueListeMotsQt::Applique(int action, Items const &changes)
{
    // The shown model still taking its rows in slices takes the rest now, so
    // that the change applies to all its rows; only rows still to come from
    // the builder call for a new build. A hidden model keeps taking its rows
    // in slices and applies the change after them: finishing it here would
    // hold the window for every row of the document at the first word
    // selected after a build.
    bool enConstruction = false;
    for (auto const &m : modeles) {
        if (montre != nullptr && m.get() != montre)
            continue;
        if (m->PrendLivraison())
            m->TermineLivraison();
        // Still true after TermineLivraison when the builder has more rows to send.
        enConstruction = enConstruction || m->EstEnConstruction();
    }
    if (enConstruction) {
        // The build under way started from the old items: it starts again
        // from the new ones, with the selection as it stands.
        std::vector<uint32_t> garde = selectionEnAttente ? selectionEnAttente->numeros : DonneNumerosMotsSelectionnes();
        // Callers update items before they call Applique, so the new build already contains the
        // change. A pending selection is kept as it was, including a request for row 0; otherwise
        // the words selected now are asked for again.
        Reconstruis(garde, selectionEnAttente ? selectionEnAttente->ligne : -1);
        return;
    }
    auto const type = static_cast<eActionActualisationListe>(action);
    std::vector<uint32_t> const choisis = DonneNumerosMotsSelectionnes();
    ContexteLignesMots const contexte = DonneContexteLignes();
    // Inserting, removing and sorting rows can alter the selection; none of that is reported to
    // the controller.
    DebrancheSelection();
    std::set<uint32_t> forces;
    if (type == eModification)
        forces.insert(choisis.begin(), choisis.end());
    // The shown model changes at once. For a hidden one, DiffereItems answers true when it has put
    // the change behind the rows it is still taking; if not, the change is applied now.
    for (auto const &m : modeles)
        if (m.get() == montre)
            m->AppliqueItems(changes, type, forces, contexte);
        else if (!m->DiffereItems(changes, type, {}, contexte))
            m->AppliqueItems(changes, type, {}, contexte);
    AppliqueTri();
    BrancheSelection();
    viewport()->update();
}

void VueListeMotsQt::RemplaceItems(Items const &nouveaux)
{
    Items remplaces;
    for (Item const &n : nouveaux) {
        if (!n)
            continue;
        // Goes through the whole list, so each entry identical to the new item is replaced. A word
        // that is not in the list is ignored, and if none matches the models are not touched.
        for (Item &i : items)
            if (i && i->EstIdentique(*n)) {
                i = n;
                remplaces.push_back(n);
            }
    }
    if (!remplaces.empty())
        Applique(eModification, remplaces);
}

void VueListeMotsQt::RetireItems(Items const &anciens)
{
    Items retires;
    for (Item const &a : anciens) {
        if (!a)
            continue;
        // Null entries are kept. Only items that were really found go into retires, so the models
        // are not asked to remove words the list never had.
        auto const fin = std::remove_if(items.begin(), items.end(), [&](Item const &i) { return i && i->EstIdentique(*a); });
        if (fin != items.end()) {
            items.erase(fin, items.end());
            retires.push_back(a);
        }
    }
    if (!retires.empty())
        Applique(eSuppression, retires);
}

void VueListeMotsQt::AjouteItems(Items const &nouveaux, bool selectionne)
{
    Items ajoutes;
    std::vector<uint32_t> numeros;
    for (Item const &n : nouveaux) {
        if (!n)
            continue;
        // A word already in the list is replaced in place and not added a second time.
        bool dedans = false;
        for (Item &i : items)
            if (i && i->EstIdentique(*n)) {
                i = n;
                dedans = true;
            }
        if (!dedans)
            items.push_back(n);
        // Replaced words are passed on as additions too, and they belong to the selection asked
        // for below.
        ajoutes.push_back(n);
        numeros.push_back(n->DonneNoMot());
    }
    if (ajoutes.empty())
        return;
    Applique(eAjout, ajoutes);
    // Comes after Applique: if that started a new build, the request made here replaces the
    // pending selection it had kept.
    if (selectionne)
        SelectionneElement(numeros);
}

void VueListeMotsQt::Vide()
{
    fil.Arrete();
    // Stopping the builder does not recall a delivery already queued; the new number makes
    // PriseLivraison drop it. pretsEnAttente is left alone, since notices already queued will
    // still arrive and lower it.
    ++generation;
    items.clear();
    selectionEnAttente.reset();
    actionsDifferees.clear();
    DebrancheSelection();
    for (auto const &m : modeles)
        m->Vide();
    BrancheSelection();
}

// ---- Selection ----

std::vector<uint32_t> VueListeMotsQt::DonneNumerosMotsSelectionnes() const
{
    std::vector<uint32_t> numeros;
    if (montre == nullptr || selectionModel() == nullptr)
        return numeros;
    // The rows come in the order of the selection's ranges, which need not be the order on screen.
    for (QModelIndex const &i : selectionModel()->selectedRows(0)) {
        QVariant const v = i.data(kRoleNoMot);
        if (v.isValid())
            numeros.push_back(v.toUInt());
    }
    return numeros;
}

void VueListeMotsQt::PriseSelectionVue()
{
    SignaleSelection();
    viewport()->update();
}

void VueListeMotsQt::SignaleSelection()
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr)
        return;
    std::vector<uint32_t> const numeros = DonneNumerosMotsSelectionnes();
    Items choisis;
    // The controller receives the words in the order of items, whatever the order of selection.
    // With items numbered 7, 3, 9 and a selection of 9 then 7, it gets 7, 9.
    for (Item const &i : items)
        if (i && std::find(numeros.begin(), numeros.end(), i->DonneNoMot()) != numeros.end())
            choisis.push_back(i);
    ctrl->MetsMotsSelectionnes(choisis);
}

void VueListeMotsQt::AppliqueSelection(std::vector<uint32_t> const &numeros)
{
    if (montre == nullptr || selectionModel() == nullptr)
        return;
    QItemSelection choix;
    QModelIndex premier;
    for (uint32_t n : numeros) {
        int const ligne = montre->TrouveLigne(n);
        // A word can be in the document and have no row in the shown model; it is skipped.
        if (ligne < 0)
            continue;
        QModelIndex const i = montre->index(ligne, 0);
        if (!premier.isValid())
            premier = i;
        choix.select(i, i);
    }
    // One call for the whole set gives at most one report to the controller. When no number was
    // found, the empty set clears the selection.
    selectionModel()->select(choix, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (premier.isValid()) {
        // NoUpdate moves the current cell without touching the selection just made.
        selectionModel()->setCurrentIndex(premier.siblingAtColumn(1), QItemSelectionModel::NoUpdate);
        scrollTo(premier);
    }
}

void VueListeMotsQt::SelectionneElement(std::vector<uint32_t> const &numeros)
{
    // The shown model must match the controller's filter before rows are looked up. The filter
    // comes from the controller, so it is not reported back.
    if (CtrlFenetreDicoPerso *ctrl = Ctrl())
        ChoisisModele(ctrl->DonneFiltreLangue(), true);
    if (montre == nullptr || montre->EstEnConstruction()) {
        selectionEnAttente = SelectionEnAttente{numeros, -1};
        return;
    }
    // The comparison depends on order: 3, 5 against 5, 3 counts as different and is applied again.
    // When equal, nothing is reported or scrolled.
    if (DonneNumerosMotsSelectionnes() == numeros)
        return;
    AppliqueSelection(numeros);
}

void VueListeMotsQt::ReinitialiseSelection()
{
    // A selection still waiting for the build is dropped too, or it would come back when the rows
    // are ready.
    selectionEnAttente.reset();
    DebrancheSelection();
    if (selectionModel() != nullptr)
        selectionModel()->clearSelection();
    BrancheSelection();
}

// ---- Models, sorting, columns ----

void VueListeMotsQt::ChoisisModele(int filtre, bool sansAvis)
{
    DModelMots *choisi = nullptr;
    for (auto const &m : modeles)
        if (m->DonneTypeLangue() == filtre)
            choisi = m.get();
    // A filter without a model leaves the view as it is and is not reported. If its model is
    // already shown, only the report to the controller remains to be done.
    if (choisi == nullptr || choisi == montre) {
        if (choisi != nullptr && !sansAvis)
            if (CtrlFenetreDicoPerso *ctrl = Ctrl())
                ctrl->MetsFiltreLangue(filtre);
        return;
    }
    DebrancheSelection();
    // A hidden model still taking its rows in slices takes the rest now: a
    // view cannot follow a model that resets under it.
    choisi->TermineLivraison();
    // Taken before setModel, which gives the view a new selection model and does not delete the
    // old one.
    QItemSelectionModel *ancienne = selectionModel();
    montre = choisi;
    setModel(montre);
    delete ancienne;
    AjusteColonnes();
    BrancheSelection();
    // A model still being built is sorted later by PriseModelePret.
    if (!montre->EstEnConstruction())
        AppliqueTri();
    if (!sansAvis)
        if (CtrlFenetreDicoPerso *ctrl = Ctrl())
            ctrl->MetsFiltreLangue(filtre);
}

void VueListeMotsQt::TrieSelonColonne(int colonne, bool croissant)
{
    if (colonne < eColonneAvertissement || colonne > eColonneLangue)
        return;
    triColonne = colonne;
    triCroissant = croissant;
    if (fenetre != nullptr)
        fenetre->CocheActionsTri(colonne, croissant);
    // The order is stored and the menu marks are already set, so a build under way picks it up
    // when PriseModelePret sorts.
    if (montre == nullptr || montre->EstEnConstruction())
        return;
    AppliqueTri();
    QModelIndexList const choisis = selectionModel()->selectedRows(0);
    if (!choisis.isEmpty())
        scrollTo(choisis.front());
    viewport()->update();
}

void VueListeMotsQt::AppliqueTri()
{
    // The model's flag means descending, hence the negation here and in NoteTri.
    if (montre == nullptr || montre->EstTrieSelon(triColonne, !triCroissant))
        return;
    // Sorting keeps the selection: nothing is reported.
    montre->sort(triColonne, triCroissant ? Qt::AscendingOrder : Qt::DescendingOrder);
    montre->NoteTri(triColonne, !triCroissant);
}

void VueListeMotsQt::CacheColonneModifiay(bool cache)
{
    colonneModifiayCachee = cache;
    AjusteColonnes();
}

void VueListeMotsQt::AjusteColonnes()
{
    QHeaderView *h = header();
    // The settings below address sections 0 to 4, which exist only once a model with its columns
    // is set.
    if (h == nullptr || h->count() < 5)
        return;
    // Lets sections be as narrow as the 16 pixels of section 3.
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(0, QHeaderView::Fixed);
    h->resizeSection(0, 28);
    // The word column takes what the others leave: in a view 300 pixels wide, with 28 and 16 fixed
    // and 60 for the language, it gets 196.
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    h->setSectionResizeMode(2, QHeaderView::Fixed);
    setColumnHidden(2, true);
    h->setSectionResizeMode(3, QHeaderView::Fixed);
    h->resizeSection(3, 16);
    setColumnHidden(3, colonneModifiayCachee);
    h->setSectionResizeMode(4, QHeaderView::ResizeToContents);
}

// ---- Keys, menu, find ----

bool VueListeMotsQt::ChercheTexte(UniChaine const &texte)
{
    if (montre == nullptr || montre->rowCount() == 0)
        return false;
    QModelIndex courant = currentIndex();
    int const ligne = courant.isValid() ? courant.row() : 0;
    QModelIndex const depart = montre->index(ligne, eColonneMot);
    // keyboardSearch looks in the column of the current cell, so that cell is moved to the word
    // column first, leaving the selection alone.
    if (!courant.isValid() || courant.column() != eColonneMot)
        selectionModel()->setCurrentIndex(depart, QItemSelectionModel::NoUpdate);
    keyboardSearch(QString(texte));
    // True only when the search moved to another row; a text that only the current row matches
    // gives false.
    return currentIndex().isValid() && currentIndex() != depart;
}

void VueListeMotsQt::keyPressEvent(QKeyEvent *evenement)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    // Handled before the base class, which would copy only the current cell's text.
    if (ctrl != nullptr && evenement->matches(QKeySequence::Copy)) {
        ctrl->FaireAction(kActionCopier);
        evenement->accept();
        return;
    }
    if (ctrl != nullptr && evenement->matches(QKeySequence::Delete)) {
        ctrl->FaireAction(kActionSupprimerMots);
        evenement->accept();
        return;
    }
    if (EstTexteTape(evenement->text()) && !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The tree view would search again and double the typed text.
        ChercheTexte(UniChaine(evenement->text()));
        evenement->accept();
        return;
    }
    DTreeView::keyPressEvent(evenement);
}

std::vector<int> VueListeMotsQt::DonneActionsMenuContextuel() const
{
    std::vector<int> const toutes{kActionAjouterMot, kActionSeparateur, kActionCopier,
                                  kActionSeparateur, kActionDupliquer,  kActionSupprimerMots};
    std::vector<int> gardees;
    if (fenetre == nullptr)
        return gardees;
    for (size_t i = 0; i < toutes.size(); ++i) {
        int const a = toutes[i];
        if (a == kActionSeparateur) {
            // A separator needs a kept action before it and never follows another one; the loop
            // below removes a trailing one. If only copying is active, the result is that single
            // action; if only adding and deleting are, it is add, separator, delete.
            if (!gardees.empty() && gardees.back() != kActionSeparateur && i > 0 && toutes[i - 1] != kActionSeparateur)
                gardees.push_back(a);
        } else if (fenetre->ActionEstActive(static_cast<eActionDicoPerso>(a))) {
            gardees.push_back(a);
        }
    }
    while (!gardees.empty() && gardees.back() == kActionSeparateur)
        gardees.pop_back();
    return gardees;
}

QMenu *VueListeMotsQt::DonneMenuContextuel()
{
    menu->clear();
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr)
        return menu;
    ctrl->MetsAJourActionSupprimerDocuments();
    // A non-null controller implies a non-null window, since Ctrl goes through it.
    for (int a : DonneActionsMenuContextuel()) {
        if (a == kActionSeparateur) {
            menu->addSeparator();
        } else if (QAction *action = fenetre->DonneAction(a)) {
            action->setText(QString(ctrl->DonneLibelleAction(a, true)));
            menu->addAction(action);
        }
    }
    return menu;
}

void VueListeMotsQt::contextMenuEvent(QContextMenuEvent *evenement)
{
    QMenu *m = DonneMenuContextuel();
    if (m != nullptr && !m->actions().isEmpty())
        m->popup(evenement->globalPos());
    evenement->accept();
}

// ---- Dragging words ----

QMimeData *VueListeMotsQt::CreeDonneesGlisser() const
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    nbk::ChaineN document;
    if (ctrl != nullptr && !ctrl->DonneMotsSelectionnes().empty() && ctrl->DonneMotsSelectionnes().front())
        document = ctrl->DonneMotsSelectionnes().front()->DonneIdentDico();
    auto *donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(kFormatTypeListe), QByteArrayLiteral("ListeMots"));
    donnees->setData(QString::fromLatin1(kFormatIdentDocument), QString(UniChaine(document)).toUtf8());
    DonneesGlisserVivantes()[donnees] = document;
    // The entry must go with its object: a later QMimeData could be allocated at the same address
    // and pass for a drag of words.
    QObject::connect(donnees, &QObject::destroyed, [donnees] { DonneesGlisserVivantes().erase(donnees); });
    return donnees;
}

bool VueListeMotsQt::EstGlisserDeMots(QMimeData const *donnees)
{
    return donnees != nullptr && DonneesGlisserVivantes().count(donnees) != 0 &&
           donnees->data(QString::fromLatin1(kFormatTypeListe)) == QByteArrayLiteral("ListeMots");
}

nbk::ChaineN VueListeMotsQt::DonneDocumentGlisser(QMimeData const *donnees)
{
    auto const it = DonneesGlisserVivantes().find(donnees);
    return it != DonneesGlisserVivantes().end() ? it->second : nbk::ChaineN();
}

void VueListeMotsQt::mousePressEvent(QMouseEvent *evenement)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    // The base class goes first because the press may change the selection, and the test below
    // must see the words selected after it.
    DTreeView::mousePressEvent(evenement);
    if (evenement->button() == Qt::LeftButton && ctrl != nullptr && ctrl->ADesMotsSelectionnes())
        debutGlisser = evenement->position().toPoint();
}

void VueListeMotsQt::mouseMoveEvent(QMouseEvent *evenement)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (!(evenement->buttons() & Qt::LeftButton)) {
        // Moves without a button still reach the tree view for its hover effects; moves with
        // another button held are swallowed.
        if (evenement->buttons() == Qt::NoButton)
            DTreeView::mouseMoveEvent(evenement);
        return;
    }
    // A held button never extends the selection: it only starts a drag.
    if (ctrl == nullptr || !ctrl->ADesMotsSelectionnes() ||
        (evenement->position().toPoint() - debutGlisser).manhattanLength() < QApplication::startDragDistance())
        return;
    // A target left by an earlier drag must not receive these words.
    cibleDepot.clear();
    auto *glisser = new QDrag(this);
    glisser->setMimeData(CreeDonneesGlisser());
    QString const icone = QString(ctrl->DonneMotsSelectionnes().front()->DonneIconeEtat());
    if (!icone.isEmpty())
        glisser->setPixmap(QIcon(icone).pixmap(16, 16));
    // Returns only when the drag has ended, and events keep being handled meanwhile. Move is the
    // default action.
    Qt::DropAction const action = glisser->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    glisser->deleteLater();
    TermineGlisser(action);
}

void VueListeMotsQt::TermineGlisser(Qt::DropAction action)
{
    // The target is taken and cleared at once, so it serves for one drop only. A cancelled drag or
    // a drop without a target document does nothing.
    QString const cible = cibleDepot;
    cibleDepot.clear();
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr || action == Qt::IgnoreAction || cible.isEmpty())
        return;
    ctrl->DeposeMotsSurDico(action == Qt::CopyAction, UniChaine(cible));
}

// ---- The delegate ----

HTMLDelegue::HTMLDelegue(VueListeMotsQt *vue, FenDicoPersoAbs *fenetre)
    : QStyledItemDelegate(vue), police(vue->font()), vue(vue), fenetre(fenetre)
{
    // Measured once, with the font the view has when the delegate is made; the view therefore sets
    // its font before it creates the delegate.
    tailleMm = QFontMetrics(police).boundingRect(QStringLiteral("mm")).size();
}

void HTMLDelegue::paint(QPainter *peintre, QStyleOptionViewItem const &optionDonnee, QModelIndex const &index) const
{
    QStyleOptionViewItem option(optionDonnee);
    initStyleOption(&option, index);
    QString const texte = option.text;
    QIcon const icone = option.icon;
    // With text and icon removed, the style draws only the background, selection and focus; the
    // content is drawn by hand on top.
    option.text.clear();
    option.icon = QIcon();
    // Keeps the selection in its active colours even when the window is not the active one.
    option.state |= QStyle::State_Active;
    if (fenetre != nullptr && fenetre->DonneVueActive() == vue)
        option.state |= QStyle::State_HasFocus;
    QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, peintre, option.widget);
    peintre->save();
    QRect const r = option.rect;
    peintre->translate(r.topLeft());
    // Centres one line of text: a row of 20 and a font height of 14 give 3.
    int const y = static_cast<int>(r.height() * 0.5 - QFontMetrics(peintre->font()).height() * 0.5);
    bool const actif = optionDonnee.state & QStyle::State_Enabled;
    switch (index.column()) {
    case 0:
        // The added 1 rounds an odd gap up: a row height of 21 leaves 5 pixels and puts the icon
        // at 3.
        if (!icone.isNull())
            peintre->drawPixmap((r.width() - 16 + 1) / 2, (r.height() - 16 + 1) / 2,
                                icone.pixmap(16, 16, QIcon::Normal, QIcon::Off));
        break;
    case 1: {
        QVariant const html = index.data(kRoleTexteFormate);
        QTextDocument document;
        document.setDefaultFont(peintre->font());
        document.setDocumentMargin(0);
        // A disabled row uses the plain text, so that colours set in the HTML cannot override the
        // gray.
        if (html.isValid() && actif)
            document.setHtml(html.toString());
        else
            document.setPlainText(texte);
        // No wrapping: a long word stays on one line and is cut at the cell's edge by the clip
        // below.
        document.setTextWidth(-1);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette = option.palette;
        QColor const couleur = !actif ? QColor(Qt::gray)
                               : (option.state & QStyle::State_Selected)
                                   ? option.palette.color(QPalette::HighlightedText)
                                   : option.palette.color(QPalette::Text);
        contexte.palette.setColor(QPalette::Text, couleur);
        contexte.clip = QRectF(0, 0, r.width(), r.height());
        peintre->setClipRect(contexte.clip);
        peintre->translate(0, (r.height() - document.size().height()) / 2);
        document.documentLayout()->draw(peintre, contexte);
        break;
    }
    case 3:
        if (index.data(kRoleModifieNonPublie).toBool()) {
            QFont gras = peintre->font();
            gras.setBold(true);
            peintre->setFont(gras);
            peintre->drawText(QRect(3, y, r.width() - 3, r.height() - y), Qt::AlignLeft | Qt::TextSingleLine,
                              QStringLiteral("M"));
        }
        break;
    case 4:
        peintre->setPen(QColor(Qt::gray));
        peintre->drawText(QRect(5, 0, std::max(0, r.width() - 15), r.height()), Qt::AlignLeft | Qt::AlignVCenter, texte);
        break;
    default:
        break;
    }
    // Undoes the shift, clip, pen and font changes, which would otherwise carry over to the next
    // cell drawn.
    peintre->restore();
}

QSize HTMLDelegue::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    switch (index.column()) {
    case 0:
        return {16, 16};
    case 1: {
        // Leaves room for the 16-pixel icon: a font height of 10 gives 16, one of 17 gives 21.
        int const h = std::max(16, QFontMetrics(option.font).height() + 4);
        return {QFontMetrics(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString()), h};
    }
    case 2:
        return {0, 0};
    case 3:
        return {19, 0};
    case 4:
        // Matches paint, which draws the language in the cell's width less 15: if "mm" is 20 wide,
        // the column is 37 and the text has 22.
        return {tailleMm.width() + 17, tailleMm.height()};
    default:
        return {};
    }
}
