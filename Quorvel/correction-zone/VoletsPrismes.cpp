/*
 * Fills the prism tree and the flat pane lists from the EntreePrisme hierarchy, and turns clicks,
 * tree selections, neighbour steps and the rephrasing mode into prism changes on the corrector.
 * The tree is the reference: neighbours, favourites and the current pane are looked up there, so
 * RemplisArbre has to run before those lookups can find anything. itemCourant is the state they
 * share, and clicks and selections set it before ActivePrisme passes the choice to the corrector.
 * modeReformulation decides which of the two pane models an attached list shows.
 */
#include "Quorvel/correction-zone/VoletsPrismes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QStandardItem>
#include <QWidget>

#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// One factory serves every VoletsPrismes object. It is built empty on first use, so a caller has
// to test it before calling it: calling an empty std::function throws.
VoletsPrismes::FabriquePanneau &Fabrique()
{
    static VoletsPrismes::FabriquePanneau fabrique;
    return fabrique;
}

// Without a settings object, language and typography count as separate prisms.
bool CorrigeLangueEtTypo()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->CorrigeLangueEtTypo();
}

QString Titre(ContextePerso const *contexte, Filtre const *prisme)
{
    if (contexte == nullptr || prisme == nullptr)
        return {};
    return QString(UniChaine(Localiser(*contexte, prisme->DonneChaine())));
}

bool EstReformulation(Filtre const *prisme)
{
    return PrismeEstOuDescendDe(prisme, Prisme::FiltreReformulation());
}

} // namespace

// Panels already kept in an object's panneaux stay as they are; the new factory serves only prisms
// that have no panel there yet.
void VoletsPrismes::InstalleFabriquePanneaux(FabriquePanneau fabrique)
{
    Fabrique() = std::move(fabrique);
}

// The order here is the order of the rows. RemplisVolets matches these strings against the
// entries' identifiers and silently skips one that finds no entry, so a changed spelling makes its
// pane disappear.
QStringList const &VoletsPrismes::IdentifiantsVoletsCorrection()
{
    static QStringList const ids{QStringLiteral("Correction_Langue & Typogr."),
                                 QStringLiteral("Correction_Langue"),
                                 QStringLiteral("Correction_Typographie"),
                                 QStringLiteral("Correction_Style"),
                                 QStringLiteral("Correction_Vigimel!"),
                                 QStringLiteral("Révision"),
                                 QStringLiteral("Statistiques"),
                                 QStringLiteral("Inspection")};
    return ids;
}

QStringList const &VoletsPrismes::IdentifiantsVoletsReformulation()
{
    static QStringList const ids{QStringLiteral("Reformulation_Réécrire"), QStringLiteral("Reformulation_Retoucher"),
                                 QStringLiteral("Reformulation_Épicéniser"), QStringLiteral("Reformulation_Modérer"),
                                 QStringLiteral("Reformulation_Raccourcir")};
    return ids;
}

VoletsPrismes::VoletsPrismes(CtrlCorrecteur &ctrl, DArbrePrismeModele &arbre, DArbrePrismeModele &volets,
                             DArbrePrismeModele &voletsReformulation, QObject *parent)
    : QObject(parent), ctrl(ctrl), arbre(arbre), volets(volets), voletsReformulation(voletsReformulation)
{
    for (DArbrePrismeModele *m : {&arbre, &volets, &voletsReformulation})
        m->AjouteTypeMime(DArbrePrismeMimeData::FormatPrismes());
}

VoletsPrismes::~VoletsPrismes() = default;

// The model is picked at the time of attaching, so a list attached during rephrasing starts with
// the rephrasing panes. Null detaches the list; the mode changes then leave the views alone.
void VoletsPrismes::MetsListeVolets(QAbstractItemView *liste)
{
    listeVolets = liste;
    if (listeVolets != nullptr)
        listeVolets->setModel(modeReformulation ? &voletsReformulation : &volets);
}

// ---- The models ----

void VoletsPrismes::RemplisArbre(EntreePrisme &racine)
{
    // Both pointers can name items that clear() destroys, so they are dropped first. After a
    // refill there is no current pane until a click, a selection or the rephrasing mode sets one.
    itemCourant = nullptr;
    itemSauveReformulation = nullptr;
    arbre.clear();
    ContextePerso const *contexte = ctrl.contextePerso;
    std::vector<std::pair<EntreePrisme *, QStandardItem *>> aVisiter;
    // The vector works as a stack, so siblings are pushed backwards to come out forwards. For A,
    // B, C the pushes are C, B, A; A is popped first, its children go on top and are done before
    // B, and each parent's rows keep the order of enfants.
    for (auto it = racine.enfants.rbegin(); it != racine.enfants.rend(); ++it)
        aVisiter.emplace_back(it->get(), arbre.invisibleRootItem());
    while (!aVisiter.empty()) {
        auto const [entree, parent] = aVisiter.back();
        aVisiter.pop_back();
        QStandardItem *item = DArbrePrismeModele::CreeItemVolet(entree, contexte);
        item->setText(Titre(contexte, entree->prisme));
        // A first-level entry, or one without prism, is a plain heading, neither selectable nor
        // enabled. A prism that is not on offer only loses its selectable flag: TraiteClicVolet
        // can still make it current but does not activate it.
        Qt::ItemFlags drapeaux = item->flags();
        if (entree->prisme == nullptr || entree->prisme->EstPremierNiveau())
            drapeaux &= ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        else if (!ctrl.PrismeEstOffert(entree->prisme))
            drapeaux &= ~Qt::ItemIsSelectable;
        item->setFlags(drapeaux);
        parent->appendRow(item);
        // The index is taken only after appendRow, because an item outside a model has no valid
        // index.
        entree->index = QPersistentModelIndex(item->index());
        for (auto it = entree->enfants.rbegin(); it != entree->enfants.rend(); ++it)
            aVisiter.emplace_back(it->get(), item);
    }
}

// Rows follow the order of the identifiers, not that of the tree. The entry's own index is left
// alone here, so it goes on naming the tree item set by RemplisArbre.
void VoletsPrismes::RemplisVolets(DArbrePrismeModele &modele, EntreePrisme &racine, QStringList const &identifiants)
{
    modele.clear();
    for (QString const &id : identifiants) {
        EntreePrisme *entree = racine.TrouveParIdentifiant(id);
        if (entree == nullptr || !PrismeEstPropose(entree->prisme))
            continue;
        QStandardItem *item = DArbrePrismeModele::CreeItemVolet(entree, ctrl.contextePerso);
        item->setText(Titre(ctrl.contextePerso, entree->prisme));
        modele.appendRow(item);
    }
}

// ---- Taking a pane from the user ----

EntreePrisme *VoletsPrismes::EntreeSousPoint(QAbstractItemView const &liste, QPoint positionViewport)
{
    // The row is read in the model the list shows: its rows need not line up
    // with the prism tree's.
    return DArbrePrismeModele::EntreeDe(liste.indexAt(positionViewport));
}

// All or nothing: for the identifiers A, X, B with X unknown, the result is empty rather than A
// and B. Only a DArbrePrismeMimeData object is accepted; other drag data and null fail the cast.
// Order and duplicates are kept.
QList<EntreePrisme *> VoletsPrismes::EntreesDuDepot(QMimeData const *donnees, EntreePrisme *racine)
{
    auto const *propres = qobject_cast<DArbrePrismeMimeData const *>(donnees);
    if (propres == nullptr || racine == nullptr || propres->DonneIdentifiants().isEmpty())
        return {};
    QList<EntreePrisme *> entrees;
    for (QString const &id : propres->DonneIdentifiants()) {
        EntreePrisme *e = racine->TrouveParIdentifiant(id);
        if (e == nullptr)
            return {};
        entrees.append(e);
    }
    return entrees;
}

// True means that the pane became current, not that its prism was activated: an item that is not
// selectable returns true as well. False leaves itemCourant untouched.
bool VoletsPrismes::TraiteClicVolet(QAbstractItemView const &liste, QPoint positionViewport,
                                    Qt::KeyboardModifiers touches)
{
    QModelIndex const clique = liste.indexAt(positionViewport);
    EntreePrisme *entree = DArbrePrismeModele::EntreeDe(clique);
    if (entree == nullptr)
        return false;
    // The current pane is an item of the prism tree (its neighbours are
    // walked there); the clicked list's own item when the tree lacks it.
    QStandardItem *item = arbre.TrouveItemPour(entree);
    if (item == nullptr)
        if (auto const *m = qobject_cast<QStandardItemModel const *>(clique.model()))
            item = m->itemFromIndex(clique);
    if (item == nullptr)
        return false;
    // Set before the activation, since ActivePrismeDuVoletCourant reads the prism from
    // itemCourant.
    itemCourant = item;
    if (item->isSelectable() && entree->prisme != nullptr) {
        ActivePrismeDuVoletCourant(touches.testFlag(Qt::AltModifier), touches.testFlag(Qt::ControlModifier),
                                   touches.testFlag(Qt::ShiftModifier), touches.testFlag(Qt::MetaModifier));
        ctrl.MetsEtatCochePrisme(entree->prisme->DonneId(), true);
    }
    return true;
}

// Only indexes of the tree model are taken. An index from a pane list, or an invalid one, changes
// nothing and sends no signal.
void VoletsPrismes::PriseArbreSelectionAChange(QModelIndex const &index)
{
    QStandardItem *item = index.model() == &arbre ? arbre.itemFromIndex(index) : nullptr;
    if (item == nullptr)
        return;
    itemCourant = item;
    ActualiseFavoris(EntreeDeLItem(item));
    ActivePrismeDuVoletCourant(false, false, false, false);
    emit SignalSelectionNouveauPrisme();
}

VoletsPrismes::Activation VoletsPrismes::ActivePrisme(Filtre const *prisme, bool alt, bool controle, bool majuscule,
                                                      bool meta)
{
    Activation a;
    if (prisme == nullptr)
        return a;
    // Remembered at the start, because the ChoisisPrisme calls below may change the corrector's
    // current prism, while the signal at the end depends on the earlier one.
    Filtre const *avant = ctrl.prismeCourant;
    if (!EstReformulation(prisme) && EstReformulation(avant))
        modeReformulation = false;
    a.panneau = DonnePanneauPrisme(prisme);
    a.prismeDit = avant;
    if (a.panneau == nullptr && fenetre != nullptr)
        fenetre->AfficheListe(false);
    if (a.prismeDit != nullptr)
        ctrl.ChoisisPrisme(meta, a.prismeDit, controle, alt, majuscule);
    // Read after the first ChoisisPrisme, which may have changed it. When the main prism is
    // FiltreCategories and FiltreCategoriesStats is asked for, the comparison uses
    // FiltreCategories itself, finds both equal, and the second choice and the list refresh are
    // skipped.
    Filtre const *principal = ctrl.prismePrincipal;
    a.prismeCompare =
        prisme == Prisme::FiltreCategoriesStats() && principal == Prisme::FiltreCategories() ? principal : prisme;
    if (principal != a.prismeCompare) {
        ctrl.ChoisisPrisme(meta, prisme, controle, alt, majuscule);
        if (fenetre != nullptr)
            fenetre->ActualiseListeDetections();
    }
    a.montrerPanneauDetections = EstPrismeStatistiqueOuInspection(a.prismeDit);
    // A prism without a main filter stands for itself, so the identifier is taken from a non-null
    // prism.
    Filtre const *principalChoisi = prisme->DonneFiltrePrincipal() != nullptr ? prisme->DonneFiltrePrincipal() : prisme;
    a.identifiantPrincipal = EntreePrisme::IdentifiantDe(principalChoisi);
    a.faite = true;
    // No signal when the prism was already current, or when the move is from a prism up to its
    // direct parent. With no earlier prism the signal is sent.
    if (prisme != avant && (avant == nullptr || prisme != avant->DonneParent()))
        emit SignalPrismeSelectionnay(a.identifiantPrincipal, false, false);
    return a;
}

VoletsPrismes::Activation VoletsPrismes::ActivePrismeDuVoletCourant(bool alt, bool controle, bool majuscule, bool meta)
{
    return ActivePrisme(DonnePrismeItemCourant(), alt, controle, majuscule, meta);
}

// The check state follows choisir both ways, but the window is asked to select the prism only when
// choisir is true. An unknown identifier, or an entry without prism, changes nothing.
void VoletsPrismes::ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton)
{
    EntreePrisme *entree = nullptr;
    for (QStandardItem *item : arbre.TousLesItems()) {
        EntreePrisme *e = EntreeDeLItem(item);
        if (e != nullptr && e->DonneIdentifiant() == identifiant) {
            entree = e;
            break;
        }
    }
    if (entree == nullptr || entree->prisme == nullptr)
        return;
    ctrl.MetsEtatCochePrisme(entree->prisme->DonneId(), choisir);
    entree->parBouton = parBouton;
    if (choisir && fenetre != nullptr)
        fenetre->SelectionnePrisme(entree->prisme);
}

// ---- The current pane and its neighbours ----

EntreePrisme *VoletsPrismes::EntreeDeLItem(QStandardItem const *item) const
{
    return item != nullptr ? DArbrePrismeModele::EntreeDe(item->index()) : nullptr;
}

// Follows the corrector's main prism, so it can differ from itemCourant, the pane last taken here.
QStandardItem *VoletsPrismes::DonneItemVoletCourant() const
{
    return arbre.TrouveItemPourPrisme(ctrl.prismePrincipal);
}

Filtre const *VoletsPrismes::DonnePrismeItemCourant() const
{
    EntreePrisme const *e = EntreeDeLItem(itemCourant);
    return e != nullptr ? e->prisme : nullptr;
}

// Walks the tree's items, reversed for the previous pane, up to the starting prism, then returns
// the first usable one after it. From A, with a second-level heading H and then a pane B, H is
// passed over and B is returned. An item of the other family, rephrasing or not, ends the search
// with null. The start is matched by prism, so it may come from another model.
QStandardItem *VoletsPrismes::DonneVoletVoisin(QStandardItem const *depuis, bool suivant) const
{
    EntreePrisme const *depart = EntreeDeLItem(depuis != nullptr ? depuis : itemCourant);
    if (depart == nullptr || depart->prisme == nullptr)
        return nullptr;
    bool const familleReformulation = EstReformulation(depart->prisme);
    QList<QStandardItem *> items = arbre.TousLesItems();
    if (!suivant)
        std::reverse(items.begin(), items.end());
    bool passe = false;
    for (QStandardItem *item : items) {
        EntreePrisme const *e = EntreeDeLItem(item);
        if (e == nullptr || e->prisme == nullptr)
            continue;
        if (!passe) {
            passe = e->prisme == depart->prisme;
            continue;
        }
        if (EstReformulation(e->prisme) != familleReformulation)
            return nullptr;
        // An entry needs both a parent and a grandparent to count as a pane; higher ones are
        // headings.
        bool const troisiemeNiveau = e->parent != nullptr && e->parent->parent != nullptr;
        if (!troisiemeNiveau)
            continue;
        // Asking for the panel may create it and keep it in panneaux, hence the const_cast: even a
        // question such as AVoletVoisin can build widgets. A prism that declares a secondary panel
        // is skipped while none can be made.
        bool const aPanneau = Fabrique() && const_cast<VoletsPrismes *>(this)->DonnePanneauPrisme(e->prisme) != nullptr;
        if (aPanneau || !e->prisme->APanneauSecondaire())
            return item;
    }
    return nullptr;
}

bool VoletsPrismes::AVoletVoisin(bool suivant) const
{
    return DonneVoletVoisin(itemCourant, suivant) != nullptr;
}

void VoletsPrismes::SelectionneVoletVoisin(bool suivant)
{
    QStandardItem *item = DonneVoletVoisin(itemCourant, suivant);
    EntreePrisme const *e = EntreeDeLItem(item);
    if (e == nullptr)
        return;
    if (e->prisme == Prisme::FiltreStyle()) {
        if (suivant) {
            // The style pane stands for the style prism last used.
            if (fenetre != nullptr)
                fenetre->SelectionnePrisme(ctrl.DonneSousPrismeStyle());
            return;
        }
        // Going back, the style pane is stepped over: with X, Style, Y in order, the step back
        // from Y finds Style and then settles on X.
        item = DonneVoletVoisin(item, false);
        if (item == nullptr)
            return;
    }
    PriseArbreSelectionAChange(item->index());
}

// Each prism's panel is made once, under parentPanneaux, and the same widget is returned
// afterwards.
QWidget *VoletsPrismes::DonnePanneauPrisme(Filtre const *prisme)
{
    if (prisme == nullptr || !Fabrique())
        return nullptr;
    auto const trouve = panneaux.find(prisme);
    if (trouve != panneaux.end())
        return trouve->second;
    QWidget *panneau = Fabrique()(prisme, ctrl, parentPanneaux);
    // A prism without panel is asked again: its factory may come later.
    if (panneau != nullptr)
        panneaux.emplace(prisme, panneau);
    return panneau;
}

// ---- Favourites ----

bool VoletsPrismes::EstDuControleurReformulation() const
{
    return EstReformulation(ctrl.prismeCourant);
}

// A favourite that may not be removed gives neither action. A null entry, or a current prism of
// the rephrasing family, clears both flags, and the signal is still sent so that the display
// follows.
void VoletsPrismes::ActualiseFavoris(EntreePrisme const *entree)
{
    bool const possible = entree != nullptr && entree->prisme != nullptr && !EstDuControleurReformulation();
    bool const dansBarre = possible && ctrl.EstPrismeFavori(entree->prisme);
    peutRetirerFavori = possible && dansBarre && entree->prisme->PeutSupprimerDesRaccourcis();
    peutAjouterFavori = possible && !dansBarre;
    emit SignalAjusterFavoris();
}

// The entry comes either from the corrector's current prism or from itemCourant. If none is found,
// the null entry turns both favourite actions off.
void VoletsPrismes::ActualiseFavorisCourant(bool duPrismeCourant)
{
    EntreePrisme const *entree = nullptr;
    if (duPrismeCourant) {
        for (QStandardItem *item : arbre.TousLesItems())
            if (EntreePrisme const *e = EntreeDeLItem(item); e != nullptr && e->prisme == ctrl.prismeCourant) {
                entree = e;
                break;
            }
    } else {
        entree = EntreeDeLItem(itemCourant);
    }
    ActualiseFavoris(entree);
}

// Touches only the entries named in the current mode's list, and marks them according to
// PrismeEstPropose, so a listed prism that is not proposed loses its mark. No model is refilled
// and no signal is sent here.
void VoletsPrismes::RetablisVoletsStandards()
{
    QStringList const &ids = modeReformulation ? IdentifiantsVoletsReformulation() : IdentifiantsVoletsCorrection();
    for (QStandardItem *item : arbre.TousLesItems())
        if (EntreePrisme *e = EntreeDeLItem(item); e != nullptr && ids.contains(e->DonneIdentifiant()))
            e->favori = PrismeEstPropose(e->prisme);
}

bool VoletsPrismes::FavorisDifferentsDesStandards() const
{
    return !ctrl.PrismesFavorisSontParDefaut();
}

// ---- Rephrasing mode ----

void VoletsPrismes::EntreEnModeReformulation(int i)
{
    if (modeReformulation)
        return;
    std::vector<Filtre const *> const prismes = CtrlCorrecteur::DonnePrismesReformulation();
    // Checked before any state changes, so a bad index leaves the mode off. The negative test
    // comes first because the cast would turn -1 into a huge value.
    if (i < 0 || static_cast<std::size_t>(i) >= prismes.size())
        return;
    modeReformulation = true;
    emit SignalActualiseBarreFavoris(true);
    // Picks the prism to return to. Free search comes first, as itemCourant may still name an
    // older pane; the pane set aside serves only when there is no current one.
    if (EstModeRechercheLibre())
        prismeAvantReformulation = Prisme::FiltreRechercheLibre();
    else if (Filtre const *p = DonnePrismeItemCourant())
        prismeAvantReformulation = p;
    else if (EntreePrisme const *e = EntreeDeLItem(itemSauveReformulation))
        prismeAvantReformulation = e->prisme;
    Filtre const *prisme = prismes[static_cast<std::size_t>(i)];
    ActivePrisme(prisme, false, false, false, false);
    // ActivePrisme leaves the mode only for a prism outside rephrasing.
    modeReformulation = true;
    if (listeVolets != nullptr)
        listeVolets->setModel(&voletsReformulation);
    QStandardItem *precedent = itemCourant;
    itemCourant = arbre.TrouveItemPourPrisme(prisme);
    // Only a pane outside rephrasing is set aside, so a rephrasing pane never becomes the one to
    // return to.
    EntreePrisme const *ePrecedent = EntreeDeLItem(precedent);
    if (ePrecedent != nullptr && !EstReformulation(ePrecedent->prisme))
        itemSauveReformulation = precedent;
}

void VoletsPrismes::QuitteModeReformulation()
{
    if (!modeReformulation)
        return;
    modeReformulation = false;
    // The return prism is activated directly rather than through itemCourant, which cannot stand
    // for free search. If none was remembered, the corrector's initial prism is used.
    Filtre const *retour = prismeAvantReformulation != nullptr ? prismeAvantReformulation : CtrlCorrecteur::PrismeInitial();
    prismeAvantReformulation = nullptr;
    // The pane set aside comes back once: kept, it could name an item of a
    // panes model made again since.
    if (itemSauveReformulation != nullptr)
        itemCourant = std::exchange(itemSauveReformulation, nullptr);
    ActivePrisme(retour, false, false, false, false);
    emit SignalActualiseBarreFavoris(true);
    if (listeVolets != nullptr)
        listeVolets->setModel(&volets);
}

// ---- Questions ----

bool VoletsPrismes::PrismeEstPropose(Filtre const *prisme) const
{
    if (prisme == nullptr)
        return false;
    bool const fusion = CorrigeLangueEtTypo();
    if (prisme == Prisme::FiltreCorrLangueEtTypographie())
        return fusion;
    if (prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrTypo())
        return !fusion;
    if (prisme == Prisme::FiltreReformulationEpiceniser()) {
        std::vector<Filtre const *> const disponibles = ctrl.DonnePrismesReformulationDisponibles();
        return std::find(disponibles.begin(), disponibles.end(), prisme) != disponibles.end();
    }
    return true;
}

// The null test keeps a missing current prism from matching if the free search prism were null
// too.
bool VoletsPrismes::EstModeRechercheLibre() const
{
    return ctrl.prismeCourant != nullptr && ctrl.prismeCourant == Prisme::FiltreRechercheLibre();
}

bool VoletsPrismes::EstPrismeStatistiqueOuInspection(Filtre const *prisme)
{
    return PrismeEstOuDescendDe(prisme, Prisme::FiltreStatistiques()) ||
           PrismeEstOuDescendDe(prisme, Prisme::FiltreInspection());
}

// Unlike PrismeEstPropose, this leaves out free search and does not ask whether
// FiltreReformulationEpiceniser is available.
bool VoletsPrismes::EstPrismeDeMenu(Filtre const *prisme)
{
    if (prisme == nullptr || prisme == Prisme::FiltreRechercheLibre())
        return false;
    if (CorrigeLangueEtTypo())
        return prisme != Prisme::FiltreCorrLing() && prisme != Prisme::FiltreCorrTypo();
    return prisme != Prisme::FiltreCorrLangueEtTypographie();
}
