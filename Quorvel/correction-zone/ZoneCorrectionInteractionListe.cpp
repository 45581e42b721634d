// The mouse on the correction zone's detections list: what a press does in
// each part of a row, the delayed click that narrows a selection, double
// clicks, hovering, the context menu, opening sections and the window's
// select-all and expand commands.

#include "Quorvel/correction-zone/ZoneCorrection.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// Hands the detections list's mouse to the zone, apart from its keys.
class FiltreListeZone : public QObject {
public:
    explicit FiltreListeZone(ZoneCorrection &zone) : QObject(&zone), zone(zone) {}
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        return zone.FiltreEvenementListe(objet, evenement) || QObject::eventFilter(objet, evenement);
    }

private:
    ZoneCorrection &zone;
};

namespace {

constexpr int kTypeLigneOrdinaire = 0;

bool Contient(QRectF const &r, QPoint p) { return !r.isEmpty() && r.contains(QPointF(p)); }

// The delegate gives a row's arrow, check box and buttons in the row's own
// coordinates, its multiple-choice area across the row's width only: placed
// in the viewport, where the pointer is.
QRectF DansVue(QRectF const &r, QRect const &ligne) { return r.isEmpty() ? r : r.translated(ligne.topLeft()); }
QRectF DansVueEnLargeur(QRectF const &r, QRect const &ligne) { return r.isEmpty() ? r : r.translated(ligne.left(), 0); }

// In a rephrasing prism the row under the pointer shows its sentence in the
// text in the hover colour, as the pointer over the sentence itself does;
// null (the pointer off every row) takes the colour off again.
void SurvoleLigneReformulation(CtrlCorrecteur *ctrl, ElementLDD *ligne)
{
    if (ctrl == nullptr || ctrl->reformulation == nullptr || !ctrl->EstPrismeReformulation())
        return;
    if (ligne == nullptr)
        ctrl->reformulation->OublieElementSurvole();
    else
        ctrl->reformulation->SurvoleElement(ligne, false);
}

// The key under which a section title's open state is kept.
QString CleOuverture(ElementLDD const *element)
{
    if (element == nullptr || element->DonneFiltre() == nullptr)
        return {};
    nbk::ChaineN const id = element->DonneFiltre()->DonneIdUnique();
    std::u16string_view const vue = id.Prete();
    return QString::fromUtf16(vue.data(), static_cast<qsizetype>(vue.size()));
}

} // namespace

void ZoneCorrection::ConnecteInteractionListe()
{
    filtreListe = new FiltreListeZone(*this);
    vueDetections->viewport()->installEventFilter(filtreListe);
    connect(vueDetections, &QAbstractItemView::entered, this, &ZoneCorrection::PriseItemEntered);
}

void ZoneCorrection::LibereInteractionListe()
{
    // The filter also watches the sort menu, which outlives this part of
    // the zone: deleting it takes it off every object it watches, so no
    // event of the list or the menu reaches a zone being destroyed.
    delete filtreListe;
    filtreListe = nullptr;
    disconnect(connexionMenuOptions);
}

// ---- The viewport's events ----

bool ZoneCorrection::FiltreEvenementListe(QObject *objet, QEvent *evenement)
{
    if (fermeture || !EstPrete())
        return false;
    if (boutonTri != nullptr && objet == boutonTri->menu() && objet != nullptr) {
        if (evenement->type() == QEvent::MouseButtonPress)
            PressionSurMenuOptions(static_cast<QMouseEvent *>(evenement));
        return false;
    }
    if (objet != vueDetections->viewport())
        return false;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
        return PressionDansListe(static_cast<QMouseEvent *>(evenement));
    case QEvent::MouseButtonRelease: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        QModelIndex const index = vueDetections->indexAt(souris->position().toPoint());
        if (index.isValid() && modeleDetections->EstTitreDeSection(index) &&
            souris->modifiers().testFlag(Qt::AltModifier)) {
            DeploieToutesLesSections(!vueDetections->isExpanded(index));
            souris->accept();
            return true;
        }
        return minuterieClicDiffere.isActive() || doubleClicListe;
    }
    case QEvent::MouseButtonDblClick: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        minuterieClicDiffere.stop();
        doubleClicListe = true;
        QModelIndex const index = vueDetections->indexAt(souris->position().toPoint());
        ElementLDD *element = modeleDetections->DonneElement(index);
        if (index.isValid() && Contient(DansVue(delegueDetections->DonneRectFleche(index), vueDetections->visualRect(index)),
                                        souris->position().toPoint())) {
            vueDetections->setExpanded(index, !vueDetections->isExpanded(index));
        } else if (element != nullptr && element->DonneTypeLigne() == kTypeLigneOrdinaire &&
                   vueDetections->selectionModel()->hasSelection()) {
            bool afficherMenu = false;
            ctrl->TraiteDoubleClic(afficherMenu);
            if (afficherMenu && EstPrete()) {
                eCommandesCorrecteur actives = cmdAucune;
                eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(kMenuCListeDoubleClic, actives);
                emit SignalAfficheMenuContextuel(this, kMenuCListeDoubleClic, montrees, actives,
                                                 souris->globalPosition().toPoint());
            }
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        RepeinsAutourDe(ligneSurvolee);
        if (!vueDetections->indexAt(souris->position().toPoint()).isValid())
            SurvoleLigneReformulation(ctrl.get(), nullptr);
        if (minuterieClicDiffere.isActive() && souris->buttons().testFlag(Qt::LeftButton) &&
            QPersistentModelIndex(vueDetections->indexAt(souris->position().toPoint())) != indexClicDiffere)
            minuterieClicDiffere.stop();
        return false;
    }
    case QEvent::Leave:
        RepeinsAutourDe(ligneSurvolee);
        SurvoleLigneReformulation(ctrl.get(), nullptr);
        return false;
    case QEvent::ContextMenu: {
        auto *menu = static_cast<QContextMenuEvent *>(evenement);
        bool const selection = vueDetections->selectionModel()->hasSelection();
        eCommandesCorrecteur actives = cmdAucune;
        if (selection) {
            eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(kMenuCListeAvecSelection, actives);
            emit SignalAfficheMenuContextuel(this, kMenuCListeAvecSelection, montrees, actives, menu->globalPos());
        } else if (!ctrl->EstPrismeReformulation()) {
            eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(kMenuCListeSansSelection, actives);
            emit SignalAfficheMenuContextuel(this, kMenuCListeSansSelection, montrees, actives, menu->globalPos());
        }
        menu->accept();
        return true;
    }
    default:
        return false;
    }
}

bool ZoneCorrection::PressionDansListe(QMouseEvent *souris)
{
    minuterieClicDiffere.stop();
    doubleClicListe = false;
    QPoint const p = souris->position().toPoint();
    QModelIndex const index = vueDetections->indexAt(p);
    if (!index.isValid()) {
        vueDetections->selectionModel()->clearSelection();
        return false;
    }
    ElementLDD *element = modeleDetections->DonneElement(index);
    QRect const ligne = vueDetections->visualRect(index);
    auto const repeins = [this, &index] {
        vueDetections->update(index);
        return true;
    };
    if (Contient(DansVue(delegueDetections->DonneRectFleche(index), ligne), p)) {
        vueDetections->setExpanded(index, !vueDetections->isExpanded(index));
        return repeins();
    }
    if (element != nullptr && Contient(DansVueEnLargeur(delegueDetections->DonneRectBoutonChoix(index), ligne), p)) {
        if (editeurChoix == nullptr) {
            editeurChoix = new EditeurChoixMultiples(this);
            editeurChoix->hide();
            connect(editeurChoix, &EditeurChoixMultiples::SignalChoixChange, this,
                    [this](ElementLDD *e, int choix) {
                        if (EstPrete())
                            ctrl->ChoixMultipleModifiay(e, choix, false);
                    });
        }
        editeurChoix->RemplisChoix(element);
        QRect const r = vueDetections->visualRect(index);
        PositionneEtAfficheMenu(editeurChoix, vueDetections->viewport()->mapTo(this, r.bottomRight()), r.height());
        return repeins();
    }
    if (element != nullptr && Contient(DansVue(delegueDetections->DonneRectCaseACocher(index), ligne), p)) {
        BasculeCocheLigne(element);
        return repeins();
    }
    if (element != nullptr && Contient(DansVue(delegueDetections->DonneRectBoutonInfo(index), ligne), p)) {
        IdArticle const article = element->DonneArticleGuides();
        if (article.EstValide())
            if (Appli *appli = Appli::Instance())
                appli->OuvreGuidesSurArticle(article.Encode(), 4, UniChaine());
        return true;
    }
    if (element != nullptr && Contient(DansVue(delegueDetections->DonneRectBoutonTri(index), ligne), p)) {
        bool const dejaFermeParCettePression = pressionFermantMenuOptions == souris->timestamp();
        pressionFermantMenuOptions.reset();
        if (!dejaFermeParCettePression)
            BasculeMenuOptionsLigne(index);
        return true;
    }
    // Alt on a section title opens or closes every section at the release,
    // after the title's own state before the click: the press leaves it.
    if (souris->modifiers().testFlag(Qt::AltModifier) && modeleDetections->EstTitreDeSection(index))
        return true;
    if (element != nullptr && Contient(delegueDetections->DonneRectTitreSection(index), p)) {
        if (vueDetections->isExpanded(index))
            element->RetablisTroncage();
        vueDetections->setExpanded(index, !vueDetections->isExpanded(index));
        ActualiseListeDetections();
        return false;
    }
    // A press on a row already selected narrows the selection to it only
    // once no double click or drag has followed within the delay.
    if (vueDetections->selectionModel()->isSelected(index) && souris->button() == Qt::LeftButton &&
        souris->modifiers() == Qt::NoModifier && souris->source() == Qt::MouseEventNotSynthesized) {
        indexClicDiffere = QPersistentModelIndex(index);
        minuterieClicDiffere.start();
        return true;
    }
    if (element != nullptr && element->EstTitreDeSection() && element->EstTraitee()) {
        BasculeCocheLigne(element);
        return repeins();
    }
    return false;
}

void ZoneCorrection::BasculeCocheLigne(ElementLDD *element)
{
    Filtre const *prisme = element->DonneFiltre();
    if (prisme == nullptr)
        return;
    element->MetsCoche(ctrl->DonneEtatCochePrisme(prisme->DonneId()) == 0);
    std::unique_ptr<Adaptateur1> adaptateur(ctrl->CreeAdaptateurPrismes());
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs != nullptr && adaptateur != nullptr)
        prefs->EcrisAdaptateur(*adaptateur);
}

void ZoneCorrection::BasculeMenuOptionsLigne(QModelIndex const &index)
{
    int const role = ListeCorrModele::RoleBoutonsVisibles;
    if (index.data(role).toBool()) {
        modeleDetections->setData(index, false, role);
        vueDetections->update(index);
        return;
    }
    modeleDetections->setData(index, true, role);
    QMenu *menu = boutonTri->menu();
    if (menu != nullptr) {
        // The menu offers the sorts of the row's prism; the header's button
        // keeps showing or hiding after the prism of the list.
        bool const boutonCache = boutonTri->isHidden();
        ElementLDD *element = modeleDetections->DonneElement(index);
        ActualiseMenuTri(element != nullptr ? element->DonneFiltre() : nullptr);
        boutonTri->setHidden(boutonCache);
        if (menu->isEmpty()) {
            modeleDetections->setData(index, false, role);
            return;
        }
    }
    if (menu == nullptr) {
        // The sort menu comes with the sort options; until then the button
        // opens nothing and the row's menu mark goes as it came.
        modeleDetections->setData(index, false, role);
        return;
    }
    disconnect(connexionMenuOptions);
    QPersistentModelIndex const ligne(index);
    connexionMenuOptions = connect(menu, &QMenu::aboutToHide, this, [this, ligne] {
        disconnect(connexionMenuOptions);
        if (ligne.isValid() && modeleDetections != nullptr)
            modeleDetections->setData(ligne, false, ListeCorrModele::RoleBoutonsVisibles);
    });
    // A press on the menu lands on the row's button: see PressionSurMenuOptions.
    menu->installEventFilter(filtreListe);
    QRectF const r = DansVue(delegueDetections->DonneRectBoutonTri(index), vueDetections->visualRect(index));
    menu->popup(vueDetections->viewport()->mapToGlobal(r.bottomLeft().toPoint() + QPoint(0, 2)));
}

void ZoneCorrection::PressionSurMenuOptions(QMouseEvent *souris)
{
    // A press outside the open menu closes it. Whether the platform then
    // replays the press to the row under it differs from one platform to
    // another, so a press on the options button of the row whose menu is
    // open puts the row's mark back here, once: a replay of that same press
    // must not find the mark gone and open the menu again.
    QPoint const p = vueDetections->viewport()->mapFromGlobal(souris->globalPosition().toPoint());
    QModelIndex const index = vueDetections->indexAt(p);
    if (index.isValid() && index.data(ListeCorrModele::RoleBoutonsVisibles).toBool() &&
        Contient(DansVue(delegueDetections->DonneRectBoutonTri(index), vueDetections->visualRect(index)), p)) {
        disconnect(connexionMenuOptions);
        BasculeMenuOptionsLigne(index);
        pressionFermantMenuOptions = souris->timestamp();
    }
}

void ZoneCorrection::RepeinsAutourDe(QModelIndex const &index)
{
    if (!index.isValid())
        return;
    vueDetections->update(index);
    for (QModelIndex const &voisin : {vueDetections->indexAbove(index), vueDetections->indexBelow(index)})
        if (voisin.isValid())
            vueDetections->update(voisin);
}

// ---- Slots ----

void ZoneCorrection::PriseItemEntered(QModelIndex const &index)
{
    ElementLDD *element = modeleDetections != nullptr ? modeleDetections->DonneElement(index) : nullptr;
    bool const main = element != nullptr && element->EstChargementDeResultats() && !element->EstEnChargement();
    vueDetections->viewport()->setCursor(main ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (ligneSurvolee.isValid())
        vueDetections->update(ligneSurvolee);
    ligneSurvolee = QPersistentModelIndex(index);
    SurvoleLigneReformulation(ctrl.get(), element);
}

void ZoneCorrection::DeploieToutesLesSections(bool ouvrir)
{
    Filtre const *principal = ctrl != nullptr ? ctrl->prismePrincipal : nullptr;
    if (principal == nullptr || !(principal->ModeCorrection() || principal->ModeFiltresParSection()))
        return;
    for (int r = 0; r < modeleDetections->rowCount(); ++r) {
        QModelIndex const index = modeleDetections->index(r, 0);
        if (!modeleDetections->EstTitreDeSection(index))
            continue;
        QString const cle = CleOuverture(modeleDetections->DonneElement(index));
        // A section never opened nor closed keeps its own state.
        if (cle.isEmpty() || !ouverturesSections.contains(cle) || !ouverturesSections.value(cle).isValid())
            continue;
        ouverturesSections.insert(cle, ouvrir);
        vueDetections->setExpanded(index, ouvrir);
        if (!ouvrir)
            if (ElementLDD *e = modeleDetections->DonneElement(index))
                e->RetablisTroncage();
    }
}

bool ZoneCorrection::EtatCommandeDeploiement(bool &ouvrir) const
{
    QModelIndexList const lignes = vueDetections->selectionModel()->selectedRows();
    if (lignes.size() != 1)
        return false;
    // Children shown: what the model reports under the row, open or not.
    ElementLDD *element = modeleDetections->DonneElement(lignes.front());
    if (element == nullptr ||
        (modeleDetections->rowCount(lignes.front()) < 1 && element->DonneNbEnfantsAffiches() < 1))
        return false;
    ouvrir = !vueDetections->isExpanded(vueDetections->currentIndex());
    return true;
}

void ZoneCorrection::SelectionneTout()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == vueDetections || focus == vueDetections->viewport()))
        vueDetections->selectAll();
    else if (focus != nullptr && (focus == vueContexte || focus == vueContexte->viewport()))
        vueContexte->selectAll();
    else if (vue != nullptr)
        vue->SelectionneTout();
}
