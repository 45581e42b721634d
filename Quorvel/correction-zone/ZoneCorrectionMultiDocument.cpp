// A folder correction's documents in the zone: making a row's document the
// one under correction, the rows' context menu, saving, reverting, the source
// text and reading a document again in another encoding.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/DAlerte.h"

namespace {

// The numbers by which the window is told which menu action to enable, disable or remove.
constexpr int kActionEnregistrer = 411;
constexpr int kActionToutEnregistrer = 412;
constexpr int kActionExclure = 413;

// While the zone switches documents the list is rebuilt once, at the end,
// and only when the controller allowed it before.
class StListeSuspendue {
public:
    StListeSuspendue(CtrlCorrecteur &ctrl, ZoneCorrection &zone)
        : ctrl(ctrl), zone(zone), avant(ctrl.listeAJour)
    {
        // Inside another suspension the flag is already false, so avant is false too and only the
        // outermost object rebuilds the list.
        ctrl.listeAJour = false;
    }
    // Runs on each way out of the scope, so an early return also gives the flag back and rebuilds
    // the list.
    ~StListeSuspendue()
    {
        ctrl.listeAJour = avant;
        if (avant)
            zone.ActualiseListeDetections();
    }
    // A copy would restore the flag and rebuild the list a second time.
    StListeSuspendue(StListeSuspendue const &) = delete;
    StListeSuspendue &operator=(StListeSuspendue const &) = delete;

private:
    CtrlCorrecteur &ctrl;
    ZoneCorrection &zone;
    bool const avant;
};

} // namespace

// Null without a controller, outside a folder correction, or when the texteur is of another type.
// The controller is tested here, so callers may ask for the agent before they have called
// EstPrete.
TexteurMultiDocument *ZoneCorrection::DonneAgentMultiDocument() const
{
    return ctrl != nullptr && ctrl->estMultiDocument ? dynamic_cast<TexteurMultiDocument *>(ctrl->texteur) : nullptr;
}

void ZoneCorrection::InitialisePourTexteurPremiereFois()
{
    premiereInitialisation = true;
    InitialisePourTexteur();
}

// Prepares the zone for the controller's current texteur: a folder gets new models, a menu and
// connections, anything else loses the folder's actions and panel. It can run again, in which case
// the old models are replaced and the unique connections are not doubled.
void ZoneCorrection::InitialisePourTexteur()
{
    if (!EstPrete())
        return;
    AgentTexteur *enveloppe = DonneAgentTexteur();
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    bool const dossier = multi != nullptr && enveloppe != nullptr && vueDocuments != nullptr;
    if (dossier) {
        auto *proxy = new FiltreVueMultidocument(this, this);
        MultiDocumentModel *ancienModele = modeleDocuments;
        // The old proxy is read before InitialiseModeles puts the new one in its place. It and the
        // old model are deleted only after that call, so the view is not left on models already
        // gone.
        FiltreVueMultidocument *ancienProxy = vueDocuments->DonneProxy();
        PrepareBarreFiltreDocuments();
        modeleDocuments = new MultiDocumentModel(enveloppe, this);
        // The view's selection signal is connected once per model: the
        // switch of documents follows the view's current row.
        vueDocuments->InitialiseModeles(modeleDocuments, proxy);
        delete ancienProxy;
        delete ancienModele;
        // This comes after the menu and the models are made, as it checks the menu's first entries
        // and sorts through the view's proxy.
        ReinitialiseTriEtFiltresVueMultiDoc();
        connect(vueDocuments, &VueMultiDocument::IndexSelectionayChangay, this,
                &ZoneCorrection::PriseSelectionMultiDocumentChangay, Qt::UniqueConnection);
        connect(multi, &TexteurMultiDocument::SignalListeDocumentAChangay, vueDocuments,
                &VueMultiDocument::RafraichisDocuments, Qt::UniqueConnection);
        // The view made its first row current before it was connected: the
        // controller's document is the one to show.
        SelectionneDocumentCourantDansVue();
        if (fenetre != nullptr) {
            fenetre->MetsActionActive(kActionEnregistrer, false);
            fenetre->MetsActionActive(kActionToutEnregistrer, false);
        }
        ActualiseActionsEnregistrement();
    } else if (fenetre != nullptr) {
        // The program's own document keeps its "Enregistrer": it is written
        // only when the user saves it. A host's document is saved by its host.
        bool const documentPropre = ctrl->texteur != nullptr && dynamic_cast<TexteurDocumentLocal *>(ctrl->texteur);
        // A document of the program's own loses the save-all and exclude actions and keeps the
        // first; another one loses all three.
        for (int action : {kActionEnregistrer, kActionToutEnregistrer, kActionExclure})
            if (action != kActionEnregistrer || !documentPropre)
                fenetre->RetireActionDuMenu(action);
    }
    panneauDocuments->setVisible(dossier);
    emit SignalActualisationInfosTexteur(this);
}

// Returns the document's index in the agent's order, not its place on screen: a document sorted to
// the top may well be row 5 of the source model. The result is -1 when there is no view, proxy or
// current row.
int ZoneCorrection::DonneLigneDocumentVue() const
{
    if (vueDocuments == nullptr || vueDocuments->DonneProxy() == nullptr)
        return -1;
    QModelIndex const courant = vueDocuments->currentIndex();
    return courant.isValid() ? vueDocuments->DonneProxy()->mapToSource(courant).row() : -1;
}

void ZoneCorrection::ActualiseVueMultiDoc()
{
    if (!EstPrete() || !ctrl->estMultiDocument || vueDocuments == nullptr)
        return;
    vueDocuments->RafraichisDocumentCourant();
    ActualiseActionsEnregistrement();
}

// Brings the view to a document chosen elsewhere. ligne is a source row; if the filters hide it,
// the mapped index is invalid and the selection does not move, but the actions and the read-only
// state are still updated for that document.
void ZoneCorrection::SelectionneDocument(int ligne)
{
    if (!EstPrete() || !ctrl->estMultiDocument || vueDocuments == nullptr || modeleDocuments == nullptr)
        return;
    FiltreVueMultidocument *proxy = vueDocuments->DonneProxy();
    if (proxy == nullptr || ligne < 0 || ligne >= modeleDocuments->rowCount())
        return;
    QModelIndex const actuel = proxy->mapFromSource(modeleDocuments->index(ligne, 0));
    QModelIndex const precedent = vueDocuments->currentIndex();
    // The controller already made the document current: the switch that the
    // view's new row starts finds nothing to change but closes the find bar.
    if (actuel.isValid() && actuel != precedent)
        vueDocuments->SelectionneIndex(actuel);
    ActualiseActionsEnregistrement();
    if (TexteurMultiDocument *multi = DonneAgentMultiDocument())
        MetsLectureSeule(multi->DocumentEstVerrouille(ligne));
}

// The path of a document switch that starts in the view: the row is mapped to the agent's index,
// the agent and then the controller change document, and the undo history, correction filter and
// save actions follow.
void ZoneCorrection::PriseSelectionMultiDocumentChangay(QModelIndex const &actuel, QModelIndex const &precedent)
{
    if (!EstPrete() || !ctrl->estMultiDocument || vueDocuments == nullptr || vueDocuments->DonneProxy() == nullptr)
        return;
    // Declared before the other steps so that it is destroyed after them: the list of detections
    // is rebuilt once the new document is in place.
    StListeSuspendue const suspension(*ctrl, *this);
    if (actuel != precedent && barreRecherche != nullptr) {
        barreRecherche->PrendsChaineRecherche(QString());
        barreRecherche->PriseBoutonFermer();
    }
    // An invalid index, as when the view has no current row left, maps to row -1, and the method
    // then stops without touching the current document.
    int const ligne = vueDocuments->DonneProxy()->mapToSource(actuel).row();
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (ligne < 0 || multi == nullptr)
        return;
    multi->MetsDocumentDansEditeur(ligne);
    // The history holds edits of the document left: undoing them over
    // another document's text would change the wrong file.
    bool const change = ligne != ctrl->documentCourant;
    // The comparison above has to come before this call, which changes the document that it
    // compares with. Selecting the document already current thus keeps its undo history.
    ctrl->ChangeDocumentCourant(ligne, 0, false, false);
    if (change)
        VideUndo();
    // The text format belongs to each document, so the correction filter is set again at each
    // switch.
    if (AgentTexteur *enveloppe = DonneAgentTexteur()) {
        int const format = enveloppe->DonneFormatTexteDocument(ligne);
        enveloppe->MetsFormatTexteDocument(ligne, format);
        MetsFiltreCorrection(format);
    }
    ActualiseActionsEnregistrement();
}

// The caller owns the menu returned, and gets null when the zone is not ready or the row is not a
// document of the folder. ligne is the agent's index, captured by value in each action.
QMenu *ZoneCorrection::CreeMenuContextuelDocument(int ligne)
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || !multi->EstIndexDocumentValide(ligne))
        return nullptr;
    auto *menu = new QMenu;
    bool const modifie = multi->DocumentEstModifie(ligne);
    // The guarded pointer turns null if the zone is destroyed, and each action tests it before
    // use.
    QPointer<ZoneCorrection> const zone(this);
    QAction *enregistrer = menu->addAction(TraduisTexteQuorvel("Enregistrer"));
    enregistrer->setEnabled(modifie);
    connect(enregistrer, &QAction::triggered, this, [zone, ligne] {
        if (zone != nullptr)
            zone->EnregistreDocument(ligne);
    });
    QAction *annuler = menu->addAction(TraduisTexteQuorvel("Annuler les modifications"));
    annuler->setEnabled(modifie);
    connect(annuler, &QAction::triggered, this, [zone, ligne] {
        if (zone != nullptr)
            zone->AnnulerLesModifications(ligne);
    });
    connect(menu->addAction(TraduisTexteQuorvel("Ouvrir dans l'explorateur")), &QAction::triggered, this,
            [zone, ligne] {
                if (zone != nullptr)
                    zone->OuvreDocumentDansExplorateur(ligne);
            });
    connect(menu->addAction(TraduisTexteQuorvel("Afficher le code source")), &QAction::triggered, this,
            [zone, ligne] {
                if (zone != nullptr)
                    zone->AfficheCodeSourceDocument(ligne);
            });
    QMenu *encodages = VueMultiDocument::CreeMenuEncodage();
    // The window flags are passed again because setParent with a parent alone would clear them,
    // and the submenu would no longer be a popup. As a child, it is freed with the menu.
    encodages->setParent(menu, encodages->windowFlags());
    menu->addMenu(encodages);
    DTexteDocument const *document = multi->DonneDocument(ligne);
    // The value -1 lies outside the codes 0 to 8 that RechargeDocumentAvecEncodage accepts, so
    // with no document no encoding is shown as current.
    int const courant = document != nullptr ? static_cast<int>(document->DonneEncodage()) : -1;
    auto *groupe = new QActionGroup(encodages);
    groupe->setExclusive(true);
    for (QAction *action : encodages->actions()) {
        int const code = action->data().toInt();
        // The action joins the exclusive group before it is checked, so that the group knows which
        // one to uncheck when another is chosen.
        groupe->addAction(action);
        action->setChecked(code == courant);
        connect(action, &QAction::triggered, this, [zone, ligne, code] {
            if (zone != nullptr)
                zone->RechargeDocumentAvecEncodage(ligne, code);
        });
    }
    return menu;
}

void ZoneCorrection::PriseContextMenuVueMultiDocument(QPoint const &position)
{
    if (!EstPrete() || vueDocuments == nullptr || vueDocuments->DonneProxy() == nullptr)
        return;
    QModelIndex const index = vueDocuments->indexAt(position);
    if (!index.isValid())
        return;
    // The view's row is mapped to the agent's index first, since the list may be sorted or
    // filtered. exec returns when the menu closes, and the pointer then frees it.
    std::unique_ptr<QMenu> menu(CreeMenuContextuelDocument(vueDocuments->DonneProxy()->mapToSource(index).row()));
    if (menu != nullptr)
        menu->exec(vueDocuments->viewport()->mapToGlobal(position));
}

void ZoneCorrection::EnregistreDocument(int ligne)
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || vueDocuments == nullptr)
        return;
    // An edit typed in the text and not yet written back goes in first.
    ctrl->ReporteModificationEnAttente();
    // Tested after the pending edit is written back: asked earlier, a document whose only change
    // was still being typed could pass for unmodified and not be saved.
    if (!multi->DocumentEstModifie(ligne))
        return;
    if (!multi->EnregistreDocument(ligne)) {
        DTexteDocument const *document = multi->DonneDocument(ligne);
        DAlerte(this,
                DAlerteInfo(DAlerteInfo::kErreur,
                            FormateTexteQuorvel("Le document «\u00a0{1}\u00a0» n'a pas pu être enregistré.",
                                                multi->DonneNomDocumentIndex(ligne)),
                            document != nullptr ? UniChaine(document->DonneFichier()) : UniChaine(), UniChaine()),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    }
    // The row and the actions are refreshed after a failure too, so that they show the state the
    // document is really in.
    vueDocuments->RafraichisDocumentCourant();
    ActualiseActionsEnregistrement();
}

// Saving may succeed for some documents and fail for others. The failures are listed one to a line
// in a single alert, and all the rows are refreshed in either case.
void ZoneCorrection::EnregistreTousLesDocuments()
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || vueDocuments == nullptr)
        return;
    ctrl->ReporteModificationEnAttente();
    if (!multi->EnregistreTousLesDocuments())
        DAlerte(this,
                DAlerteInfo(DAlerteInfo::kErreur,
                            UniChaine(TraduisTexteQuorvel("Certains documents n'ont pas pu être enregistrés.")),
                            UniChaine(multi->DonneEchecsEnregistrement().join(QChar(u'\n')).toStdU16String()),
                            UniChaine()),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    vueDocuments->RafraichisDocuments();
    ActualiseActionsEnregistrement();
}

// The answer comes through a callback, by which time the zone may be gone, hence the guarded
// pointer. Nothing is read again unless the user agrees and the agent has reverted the document.
void ZoneCorrection::AnnulerLesModifications(int ligne)
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || vueDocuments == nullptr)
        return;
    QPointer<ZoneCorrection> const zone(this);
    ctrl->VeutAnnulerLesModifications(ligne, [zone, ligne](bool oui) {
        if (!oui || zone == nullptr)
            return;
        // The agent is asked for again instead of captured, as the controller may have another
        // texteur by the time the user answers.
        TexteurMultiDocument *agent = zone->DonneAgentMultiDocument();
        if (agent == nullptr || !agent->AnnuleModificationsDocument(ligne))
            return;
        zone->RelisDocument(ligne);
    });
}

// Starts the new reading and returns at once; the document is shown later, from the timer. Callers
// must have put the agent's document in its new state beforehand, as AnnulerLesModifications and
// RechargeDocumentAvecEncodage do.
void ZoneCorrection::RelisDocument(int ligne)
{
    // The file's text replaces the corrector's: the history of the old text
    // has nothing left to undo.
    ctrl->RelisDocumentModifie();
    VideUndo();
    // The sentences read again are analysed in the background; the document
    // is shown again once they all are, so that its text comes in order.
    delete attenteRelecture.data();
    // The previous timer was deleted just above, so one wait at most is running: a second reading
    // replaces the first, and only its ligne will be shown.
    auto *attente = new QTimer(this);
    attenteRelecture = attente;
    attente->setInterval(20);
    connect(attente, &QTimer::timeout, this, [this, attente, ligne] {
        if (!EstPrete()) {
            attente->stop();
            return;
        }
        // Each tick gives up until the analysis has ended and no display is left to process. If
        // that takes 70 ms, the ticks at about 20, 40 and 60 ms do nothing and the one at 80 ms
        // goes on. A null ctrlCorr also means waiting.
        if (!ctrl->analyseTerminee || ctrl->ctrlCorr == nullptr || !ctrl->ctrlCorr->AnalyseEstTerminee() ||
            ctrl->ResteAffichagesATraiter())
            return;
        // Stopped before the document changes, so that no further tick can start the same work.
        // The timer is deleted later, not here, because this code runs from its own signal.
        attente->stop();
        attente->deleteLater();
        // Reading the folder again may have dropped documents whose files
        // went: the list then shows the first document left.
        if (!ctrl->ChangeDocumentCourant(ligne, 0, true, false))
            SelectionneDocumentCourantDansVue();
        if (vueDocuments != nullptr)
            vueDocuments->RafraichisDocuments();
        ActualiseActionsEnregistrement();
    });
    // The rows are refreshed now, to show the document's new state during the wait, and once more
    // when the analysis is over.
    attente->start();
    if (vueDocuments != nullptr)
        vueDocuments->RafraichisDocuments();
    ActualiseActionsEnregistrement();
}

// True from the start of the timer until the tick that finds the analysis finished. The timer may
// still exist after that, awaiting deletion, so its activity is tested as well as the pointer.
bool ZoneCorrection::RelectureEnAttente() const { return attenteRelecture != nullptr && attenteRelecture->isActive(); }

void ZoneCorrection::AfficheCodeSourceDocument(int ligne)
{
    if (TexteurMultiDocument *multi = DonneAgentMultiDocument(); EstPrete() && multi != nullptr)
        multi->AfficheDocumentDansEditeur(ligne);
}

int ZoneCorrection::DonneLigneDocumentAffiche() const
{
    // The document on screen is the controller's: the list's filters may hide
    // its row (a document just corrected leaves "Avec détections") while its
    // text is still the one shown.
    if (EstPrete() && ctrl->estMultiDocument && ctrl->documentCourant >= 0)
        return ctrl->documentCourant;
    return DonneLigneDocumentVue();
}

void ZoneCorrection::AfficheCodeSourceDocumentCourant() { AfficheCodeSourceDocument(DonneLigneDocumentAffiche()); }

// To be called after whatever can change the current document, its modified state or the number of
// documents, as the window's actions do not follow these by themselves.
void ZoneCorrection::ActualiseActionsEnregistrement()
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || fenetre == nullptr)
        return;
    int const ligne = DonneLigneDocumentAffiche();
    // The row is tested first, so with no document shown (-1) the agent is not asked and saving is
    // disabled. Saving all needs at least two documents: a folder of one has it disabled, a folder
    // of three enabled even if none is modified.
    fenetre->MetsActionActive(kActionEnregistrer, ligne >= 0 && multi->DocumentEstModifie(ligne));
    // Every document counts, whatever its state.
    fenetre->MetsActionActive(kActionToutEnregistrer,
                              modeleDocuments != nullptr && modeleDocuments->rowCount() > 1);
}

// Returns true once the file has been read in the new encoding and the new analysis started, not
// when that analysis ends; RelectureEnAttente tells whether it is still awaited. False means that
// nothing was read again: bad code, no document, refusal, or failure to save or load.
bool ZoneCorrection::RechargeDocumentAvecEncodage(int ligne, int encodage)
{
    TexteurMultiDocument *multi = DonneAgentMultiDocument();
    if (!EstPrete() || multi == nullptr || encodage < 0 || encodage > 8)
        return false;
    DTexteDocument *document = multi->DonneDocument(ligne);
    if (document == nullptr)
        return false;
    // Done before the question below, so that an edit still being typed counts as a change and is
    // saved if the user asks for it.
    ctrl->ReporteModificationEnAttente();
    // Reading the file again drops what was changed in the document.
    if (multi->DocumentEstModifie(ligne)) {
        DAlerteInfo const question(
            DAlerteInfo::kQuestion,
            FormateTexteQuorvel("Le document «\u00a0{1}\u00a0» contient des modifications non enregistrées.",
                                multi->DonneNomDocumentIndex(ligne)),
            UniChaine(TraduisTexteQuorvel("Le relire avec un autre encodage fera perdre ces modifications.")),
            UniChaine());
        DDialogue::eBoutons const reponse =
            DAlerte(this, question, DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler,
                    DDialogue::kBoutonMaison1, DDialogue::kBoutonAnnuler,
                    UniChaine(TraduisTexteQuorvel("Enregistrer")),
                    UniChaine(TraduisTexteQuorvel("Ne pas enregistrer")));
        // The first button saves and goes on, the second goes on without saving, and any other
        // answer gives up. A failed save gives up too, since reading the file again would lose the
        // changes the user wanted to keep.
        if (reponse == DDialogue::kBoutonMaison1) {
            if (!multi->EnregistreDocument(ligne)) {
                DAlerte(this,
                        DAlerteInfo(DAlerteInfo::kErreur,
                                    FormateTexteQuorvel("Le document «\u00a0{1}\u00a0» n'a pas pu être enregistré.",
                                                        multi->DonneNomDocumentIndex(ligne)),
                                    UniChaine(document->DonneFichier()), UniChaine()),
                        DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
                        [](DDialogue::eBoutons const &) {});
                return false;
            }
        } else if (reponse != DDialogue::kBoutonMaison2) {
            return false;
        }
    }
    // The load comes before the agent is notified and the corrector's text replaced, so a failure
    // here leaves the undo history and the displayed text as they were.
    if (!document->ChargeAvecEncodage(static_cast<RoutinesEncodage::eTypeEncodage>(encodage)))
        return false;
    multi->NoteDocumentRelu();
    RelisDocument(ligne);
    return true;
}
