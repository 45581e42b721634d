// The correction zone's documents list, sort and filter, synonyms and rephrasing relays.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/BarreRecherchePanneau.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/WidgetRecherche.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/prism-panels/PanneauParent.h"
#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"
#include "Quorvel/correction-zone/FenPropositionsSynonymesQt.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/detections/Affichage.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// Builds the two filter fields and wires the documents view, the sort button and the percentage
// button. The panes, the view and both buttons are used without a null test, so they must exist
// before this runs.
void ZoneCorrection::ConnecteDocumentsTriSynonymes()
{
    // The free-search field sits above the detections pane's header.
    filtreDetections = new WidgetRecherche(panneauDetections);
    filtreDetections->hide();
    // Index 0 puts the field above what the pane already holds. If the pane's layout is not a
    // QVBoxLayout the cast gives null, and the field stays a child of the pane with no place in a
    // layout.
    if (auto *disposition = qobject_cast<QVBoxLayout *>(panneauDetections->layout()))
        disposition->insertWidget(0, filtreDetections);
    // The timer groups keystrokes: a text change starts it again from zero. Changes at 0, 200 and
    // 400 ms therefore give one filter pass, at 900 ms, instead of three.
    minuterieFiltreDetections.setSingleShot(true);
    minuterieFiltreDetections.setInterval(500);
    connect(&minuterieFiltreDetections, &QTimer::timeout, this, &ZoneCorrection::PriseFiltreListeDetection);
    // QTimer::start has several overloads; qOverload<>() picks the one without an argument, which
    // reuses the 500 ms set above.
    connect(filtreDetections, &WidgetRecherche::SignalTexteChangay, &minuterieFiltreDetections,
            qOverload<>(&QTimer::start));
    connect(filtreDetections, &WidgetRecherche::SignalTerminer, this,
            &ZoneCorrection::PriseFiltreDetectionsMultiplesTermine);

    // The documents panel's filter bar, under the documents.
    barreFiltreDocuments = new BarreDeFiltre(true, false, panneauDocuments);
    barreFiltreDocuments->setStyleSheet(QStringLiteral("background-color: transparent;"));
    if (auto *disposition = qobject_cast<QVBoxLayout *>(panneauDocuments->layout()))
        disposition->addWidget(barreFiltreDocuments);
    PrepareBarreFiltreDocuments();
    // Qt emits customContextMenuRequested under this policy alone; with the default one the slot
    // connected next would not be called.
    vueDocuments->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vueDocuments, &QWidget::customContextMenuRequested, this,
            &ZoneCorrection::PriseContextMenuVueMultiDocument);

    // The menu starts empty. ActualiseMenuTri fills it for a given prism, and hides the button
    // when that prism has no sort options.
    boutonTri->setMenu(new QMenu(boutonTri));
    boutonTri->setPopupMode(QToolButton::InstantPopup);
    connect(boutonPourcentage, &QToolButton::clicked, this, &ZoneCorrection::PriseBoutonPourcentage);
    // The zone listens to its own signal, so the icon and tooltip are set in one place, whether
    // the state comes from a click or from ActualiseBoutonsEnTete.
    connect(this, &ZoneCorrection::SignalBoutonPourcentage, this, &ZoneCorrection::PriseSignalBoutonPourcentage);
}

// Takes down what could still call back into the zone. Deleting a null pointer does nothing, so a
// menu that was not built needs no test.
void ZoneCorrection::LibereDocumentsTriSynonymes()
{
    // The filter bar does not own the menu.
    delete menuDocuments.data();
    // The pop-up reaches the zone until it closes.
    if (fenSynonymes != nullptr)
        delete fenSynonymes.data();
    // Neither the pop-up's search nor the bubble's may reach a zone that goes.
    if (fenLexicales != nullptr)
        delete fenLexicales.data();
    // The receiver is not deleted here: its search is cancelled and the object is left as it is.
    if (receveurPropositionsInfobulle != nullptr)
        receveurPropositionsInfobulle->AnnuleRecherche();
}

// ---- The synonyms pop-up ----

FenPropositionsSynonymesQt *ZoneCorrection::DonneFenPropositionsSynonymes() const { return fenSynonymes.data(); }

// Opens the synonyms pop-up for the word at the selection. The selection is widened to the word
// first, since the bounds read afterwards serve to find the sentence, match the analysed word,
// place the window and mark the word in the sentence.
void ZoneCorrection::AffichePropositionsSynonymes()
{
    if (!EstPrete())
        return;
    vue->EtendSelectionAuMot(false);
    ctrl->FermeInfobulle();

    // May still be null after the call below, when the controller has no analysed word to give;
    // the sentence's own words are then searched.
    InfoMot const *info = nullptr;
    UniChaine mot = ctrl->DonneMotSelectionne(&info);
    int position = 0, ancre = 0;
    vue->DonneSelection(position, ancre);
    // A selection made backwards has its position before its anchor. Position 12 with anchor 17
    // and position 17 with anchor 12 both give 12 to 17.
    int const debut = std::min(position, ancre);
    int const fin = std::max(position, ancre);
    Affichage *phrase = ctrl->DonneAffichagePourPosition(debut, false, nullptr);
    if (phrase == nullptr)
        return;
    // The controller knows the word of its current detection only; a word
    // the user selected is the analysed word whose tokens span the selection
    // exactly.
    if (info == nullptr && phrase->EstAnalysee())
        phrase->PourChaqueMot([&](InfoMot const &motPhrase, bool, int premierJeton, int dernierJeton, int) {
            // The first word that fits is kept, and later ones fail the null test. For a selection
            // of 12 to 17, a word spanning 12 to 20 is refused. The word's address is used after
            // the visit ends, so it must point into the sentence's analysis and not to a
            // temporary.
            int a = 0, b = 0;
            phrase->DonneBornesJetons(premierJeton, dernierJeton, a, b);
            if (info == nullptr && a == debut && b == fin)
                info = &motPhrase;
        });
    // A word found through the sentence comes without its text, so the text is read from the
    // selection; otherwise the lookup would be made with an empty word.
    if (info != nullptr && mot.EstVide())
        mot = DonneTexte(debut, fin);
    // The word's own language comes before the sentence's, which matters for a word quoted from
    // another language. With the language Autre, no pop-up opens.
    eLangue const langue = info != nullptr ? info->DonneLangue() : phrase->DonneLanguePhrase();
    if (langue == eLangue::Autre)
        return;
    // The sentence runs from its start to the end of its last token. Without tokens, dernier stays
    // 0 and the maximum brings the end back to the start: a sentence at 40 gives 40 to 40, an
    // empty text rather than a reversed range.
    int const debutPhrase = phrase->DonneDebutDansTexte();
    int premier = 0, dernier = 0;
    if (phrase->DonneNbJetons() > 0)
        phrase->DonneBornesJetons(0, phrase->DonneNbJetons() - 1, premier, dernier);
    int const finPhrase = std::max(dernier, debutPhrase);
    UniChaine const textePhrase = DonneTexte(debutPhrase, finPhrase);

    // The geometry is relative to the viewport, while a top-level window is placed in screen
    // coordinates, hence the mapping. The pop-up goes under the word with a gap that grows with
    // the line: for a height of 20, its top is 20 + 2 + 2 = 24 pixels below the word's top.
    GeometriePosition const g = vue->DonneGeometriePosition(debut, fin, nullptr, false, false);
    QPoint const coin = vue->viewport()->mapToGlobal(QPoint(g.gauche, g.haut));
    QRect const rectangleMot(coin, QSize(g.largeur, g.hauteur));
    QPoint const positionFenetre(rectangleMot.left(), rectangleMot.top() + g.hauteur +
                                                          int(std::lround(g.hauteur / 10.0)) + 2);

    // The former pop-up is closed before its pointer is overwritten, as the zone would have no way
    // to reach it afterwards.
    if (fenSynonymes != nullptr)
        fenSynonymes->close();
    // The window is created before the lookup because the lookup needs the interface that the
    // window provides.
    fenSynonymes = new FenPropositionsSynonymesQt(this, rectangleMot, this);

    // The word is looked up only when the selection lies in its sentence: a
    // range beyond it would name text the engine did not analyse with it.
    std::unique_ptr<InterfaceRovavo_MotResultat> resultat;
    // A dynamic_cast of a null pointer gives null, so a word without analysis skips the lookup and
    // the pop-up is filled with no result.
    auto const *infoImpl = dynamic_cast<InfoMotImpl const *>(info);
    // The last test refuses an empty selection, which would otherwise pass as lying in the
    // sentence.
    bool const dansPhrase = debut >= debutPhrase && fin <= finPhrase && fin > debut;
    if (infoImpl != nullptr && dansPhrase && fenSynonymes->DonneInterface() != nullptr)
        resultat.reset(infoImpl->DonneMotResultat(fenSynonymes->DonneInterface(), mot, true, false, false, false));

    // Two different filters are compared below: the one displayed, and the one of the selected
    // element. The null tests keep two null pointers from counting as a match.
    Filtre const *courant = ctrl->DonneFiltreAffichage();
    Filtre const *filtreElement = ctrl->DonnePrismeElementSelectionne();
    // The range is a start and a length counted from the sentence, not from the document. With a
    // sentence at 40 and a word from 52 to 57 it is {12, 5}; a selection outside the sentence
    // gives {0, 0}, so that the unsigned conversion does not meet a negative offset.
    UniChaine::Plage const plage{dansPhrase ? unsigned(debut - debutPhrase) : 0u,
                                 dansPhrase ? unsigned(fin - debut) : 0u};
    // The result is lent: resultat keeps ownership and frees it when this method returns.
    fenSynonymes->RemplisPropositions(textePhrase, resultat.get(), plage, debutPhrase,
                                      courant != nullptr && courant == Prisme::FiltreStyleInclusivite(),
                                      filtreElement != nullptr &&
                                          filtreElement == Prisme::FiltreStyleRepetitionsAdvMent(),
                                      filtreElement != nullptr && filtreElement == Prisme::FiltreLisibiliteMotsLongs());
    fenSynonymes->move(positionFenetre);
    fenSynonymes->show();
}

// ---- Sort and filter of the detections list ----

void ZoneCorrection::ActualiseMenuTri(Filtre const *prisme)
{
    if (boutonTri == nullptr || boutonTri->menu() == nullptr)
        return;
    QMenu *menu = boutonTri->menu();
    // The old actions go before the options are read, because their handlers hold the previous
    // prism and its options. If the new prism has no options, the menu stays empty and the button
    // is hidden.
    menu->clear();
    Reglage *options = prisme != nullptr && ctrl != nullptr && ctrl->contextePerso != nullptr
                           ? prisme->OptionsDeTri(*ctrl->contextePerso)
                           : nullptr;
    boutonTri->setVisible(options != nullptr);
    if (options == nullptr)
        return;
    QAction *titre = menu->addAction(TraduisTexteQuorvel("Trier par :"));
    // Disabled, the entry serves as a heading and cannot be chosen.
    titre->setEnabled(false);
    int const courante = options->ValeurEntier();
    for (int i = 0; i < options->NbEnfants(); ++i) {
        // The index is used to walk the children, but the choice is stored by the child's own
        // value, which need not equal its index. The check mark compares values for the same
        // reason.
        Reglage const *enfant = options->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        int const valeur = enfant->ValeurEntier();
        QAction *action = menu->addAction(QString(LocaliserPourApplication(enfant->DonneTitre())));
        action->setCheckable(true);
        action->setChecked(valeur == courante);
        // The handler holds plain pointers to the prism and its options, so both must live as long
        // as this action stays in the menu.
        connect(action, &QAction::triggered, this, [this, prisme, options, valeur] {
            if (!EstPrete())
                return;
            // The choice belongs to the prism: each prism keeps its own.
            options->MetsValeur(valeur);
            // The new value is stored first, then the tree is invalidated, then the list is
            // refreshed, so the refresh works from the new order. Without a root there is nothing
            // to invalidate and the refresh still runs.
            if (ElementLDD *racine = DonneRacineCourante())
                racine->InvalideTout();
            ActualiseListeDetections();
            // The menu is rebuilt once the triggered action is done with.
            QMetaObject::invokeMethod(
                this, [this, prisme] { ActualiseMenuTri(prisme); }, Qt::QueuedConnection);
        });
    }
}

void ZoneCorrection::ActualiseBoutonsEnTete()
{
    if (!EstPrete())
        return;
    Filtre const *prisme = ctrl->DonneFiltreAffichage();
    // Both correction buttons need this condition and their own permission bit; either one missing
    // hides the button.
    bool const typographie = ctrl->DonneTypeCorrectionCourant() == 2 && prisme != nullptr &&
                             prisme->ModeCorrectionOuRegroupements();
    // The permitted commands are read as a 64-bit mask, one bit per command. The 1 shifted below
    // must be 64 bits wide too: bit 32 does not fit in a 32-bit integer, and shifting one that far
    // is undefined.
    uint64_t const permises = static_cast<uint64_t>(commandesPermises);
    boutonToutCorriger->setVisible(typographie && (permises & (uint64_t(1) << 27)) != 0);
    boutonToutRetablir->setVisible(typographie && (permises & (uint64_t(1) << 32)) != 0);
    boutonGuides->setVisible(prisme != nullptr && ctrl->contextePerso != nullptr &&
                             prisme->AfficheBoutonInfo(*ctrl->contextePerso));
    // A panel that switches its own labels offers the button too.
    PanneauParent const *panneau = DonnePanneauCourant();
    // A hidden panel does not count, even if it would offer the button when shown.
    bool const pourcentage = ctrl->PrismeCourantAffichePourcentage() ||
                             (panneau != nullptr && panneau->isVisible() && panneau->AfficheBoutonPourcentage());
    boutonPourcentage->setVisible(pourcentage);
    if (pourcentage)
        emit SignalBoutonPourcentage(ctrl->AfficheLesPourcentages());
}

void ZoneCorrection::DeploieSelectionDetections(bool deployer)
{
    if (!EstPrete() || vueDetections == nullptr || vueDetections->selectionModel() == nullptr)
        return;
    // If several items are selected, the first one alone is expanded or collapsed; an empty
    // selection changes nothing.
    QModelIndexList const selection = vueDetections->selectionModel()->selectedIndexes();
    if (!selection.isEmpty())
        vueDetections->setExpanded(selection.first(), deployer);
}

void ZoneCorrection::MontreFiltreDetections()
{
    if (!EstPrete() || filtreDetections == nullptr)
        return;
    filtreDetections->show();
    // The focus goes to the inner line edit, so that the user can type at once.
    filtreDetections->DonneLigne()->setFocus();
}

void ZoneCorrection::PriseFiltreListeDetection()
{
    // Called when the typing timer runs out. The text goes to the controller, and the visible
    // panel is read again only if the controller answers true, which spares it a refresh for
    // nothing.
    if (!EstPrete() || filtreDetections == nullptr)
        return;
    // A panel narrows what it shows by the same text (the words panel its
    // words): it reads it again at once.
    if (ctrl->MetsTexteFiltreDetections(UniChaine(filtreDetections->DonneLigne()->text().toStdU16String())))
        if (PanneauParent *panneau = DonnePanneauCourant(); panneau != nullptr && panneau->isVisible())
            panneau->Actualise();
}

void ZoneCorrection::PriseFiltreDetectionsMultiplesTermine()
{
    if (!EstPrete() || filtreDetections == nullptr)
        return;
    // A panel that holds the field gives it back when the search ends.
    barre_recherche_panneau::Rends(filtreDetections, panneauDetections);
    filtreDetections->DonneLigne()->clear();
    // The stop comes after the clearing: a clearing signalled as a text change starts the timer
    // again, and stopping it earlier would leave a useless pass due 500 ms later.
    minuterieFiltreDetections.stop();
    // The empty filter is applied at once instead of through the timer. The answer is kept so that
    // the panel is refreshed after the field is hidden, and only if the filter changed.
    bool const change = ctrl->MetsTexteFiltreDetections(UniChaine());
    filtreDetections->hide();
    if (PanneauParent *panneau = DonnePanneauCourant(); change && panneau != nullptr && panneau->isVisible())
        panneau->Actualise();
}

void ZoneCorrection::PriseFiltrePrisme()
{
    if (EstPrete())
        ctrl->MetsTexteFiltrePrisme(UniChaine());
}

void ZoneCorrection::PriseFiltrePrismeTermine()
{
    // No pane of the zone has a filter field: the text handed is empty.
    if (EstPrete())
        ctrl->MetsTexteFiltrePrisme(UniChaine());
}

void ZoneCorrection::PriseBoutonPourcentage()
{
    if (!EstPrete())
        return;
    // The state is read back from the controller after the toggle, so the button shows what the
    // controller holds and the zone keeps no copy of its own.
    ctrl->BasculePourcentages();
    emit SignalBoutonPourcentage(ctrl->AfficheLesPourcentages());
}

void ZoneCorrection::PriseSignalBoutonPourcentage(bool pourcentage)
{
    // The tooltip names what the next click does.
    if (pourcentage) {
        // The icon shows the state in force and the tooltip the other one: with percentages on,
        // the active icon goes with an offer to show occurrences.
        boutonPourcentage->setIcon(QIcon(QStringLiteral(":/Images/pourcentage_activay.svg")));
        boutonPourcentage->setToolTip(TraduisTexteQuorvel("Afficher les résultats en nombre d’occurrences."));
    } else {
        boutonPourcentage->setIcon(QIcon(QStringLiteral(":/Images/pourcentage.svg")));
        boutonPourcentage->setToolTip(TraduisTexteQuorvel("Afficher les résultats en pourcentage."));
    }
}

// ---- Rephrasing relays ----

namespace {

// A replacement asked from the rephrasing list: the sentence's current
// proposal, or its difference of that rank, written as the Enter key writes
// it, so that it is one step of the undo history. Only for a row of the list
// shown whose record still holds.
void RemplaceDepuisListe(CtrlCorrecteur &ctrl, InterfaceReformulationQt &liste,
                         ElementReformulationPhraseOriginale *phrase, std::optional<size_t> rangDifference)
{
    // Held for the call: the write re-reads the text, which may drop rows.
    std::shared_ptr<CtrlReformulation> const reformulation = ctrl.reformulation;
    std::shared_ptr<Reformulation> const record = phrase != nullptr ? phrase->DonneReformulation() : nullptr;
    if (reformulation == nullptr || record == nullptr || !record->EstValide() || liste.DonneElement(record) != phrase)
        return;
    // Without a rank, the whole sentence is the target.
    ElementLDD *cible = phrase;
    if (rangDifference.has_value()) {
        cible = nullptr;
        // The difference is looked for by its own rank, not by its place among the children, which
        // may include rows of another type. The search stops at the first match.
        for (int i = 0; i < phrase->DonneNbEnfants() && cible == nullptr; ++i)
            if (auto *d = dynamic_cast<ElementReformulationDifference *>(phrase->DonneEnfant(i, true));
                d != nullptr && d->DonneRang() == *rangDifference)
                cible = d;
        // An unknown rank ends the request; falling back on the sentence would replace more than
        // was asked.
        if (cible == nullptr)
            return;
    }
    ctrl.TraiteCommandeSurElements(kOrigineClavier, {Affichage::ElementCommande{cible, false}}, false, cmdRemplacer,
                                   kPorteeUnCas);
}

} // namespace

InterfaceReformulationQt *ZoneCorrection::DonneInterfaceReformulation()
{
    // The interface is created on first need and shared afterwards. Once the zone is closing, none
    // is created and the answer is the existing one or null, so callers that use the result must
    // test it.
    if (interfaceReformulation != nullptr || ctrl == nullptr || fermeture)
        return interfaceReformulation;
    interfaceReformulation = new InterfaceReformulationQt(this, ctrl.get());
    interfaceReformulation->Abonne(ctrl.get());
    // A stretch chosen for the list: the sentence row that covers it becomes
    // the list's selection, as a click on it would make it.
    connect(interfaceReformulation, &InterfaceReformulationQt::SignalChangementSelection, this,
            [this](typPos debut, typPos fin) {
                if (!EstPrete() || interfaceReformulation == nullptr || modeleDetections == nullptr)
                    return;
                // When no row covers the stretch, or the model has no index for it, the index is
                // invalid and the current selection stays.
                ElementLDD *phrase = interfaceReformulation->DonnePhraseOriginale(debut, fin, nullptr, true);
                QModelIndex const index =
                    phrase != nullptr ? modeleDetections->DonneIndexElement(phrase) : QModelIndex();
                if (index.isValid())
                    vueDetections->setCurrentIndex(index);
            });
    // A replacement asked from the list (RemplaceDepuisListe).
    connect(interfaceReformulation, &InterfaceReformulationQt::SignalExecuteRemplacement, this,
            [this](ElementReformulationPhraseOriginale *phrase, size_t) {
                if (EstPrete() && ctrl != nullptr && interfaceReformulation != nullptr)
                    RemplaceDepuisListe(*ctrl, *interfaceReformulation, phrase, std::nullopt);
            });
    connect(interfaceReformulation, &InterfaceReformulationQt::SignalExecuteRemplacementDiff, this,
            [this](ElementReformulationPhraseOriginale *phrase, size_t, size_t rang) {
                if (EstPrete() && ctrl != nullptr && interfaceReformulation != nullptr)
                    RemplaceDepuisListe(*ctrl, *interfaceReformulation, phrase, rang);
            });
    // The refreshes reach their relays once each.
    connect(interfaceReformulation, &InterfaceReformulationQt::SignalDemandeRafraichissement, this,
            &ZoneCorrection::PriseRafraichissementReformulations, Qt::UniqueConnection);
    connect(interfaceReformulation, &InterfaceReformulationQt::SignalReafficheStatsRaccourcir, this,
            &ZoneCorrection::PriseReafficheStatsRaccourcir, Qt::UniqueConnection);
    // The rephrasing object may not exist yet; the interface is then created without being
    // attached to it here.
    if (ctrl->reformulation != nullptr)
        ctrl->reformulation->MetsInterface(interfaceReformulation);
    // If the interface is created while a rephrasing prism is already current, it gets its list
    // now instead of waiting for the next change of prism.
    if (ctrl->EstPrismeReformulation())
        interfaceReformulation->ChoisisListe(ctrl->prismeCourant);
    return interfaceReformulation;
}

void ZoneCorrection::BasculeTypeCorrection(int identifiant)
{
    if (volets == nullptr || !EstPrete())
        return;
    // Identifier 1 enters the rephrasing mode and 0 leaves it; other values change nothing. The
    // interface is created before the panes switch, so that it exists when they show the mode.
    if (identifiant == 1) {
        DonneInterfaceReformulation();
        volets->EntreEnModeReformulation(0);
    } else if (identifiant == 0) {
        volets->QuitteModeReformulation();
    }
}

void ZoneCorrection::TermineChangementPrisme()
{
    // Other prisms leave here, so browsing them does not create the rephrasing interface.
    if (ctrl == nullptr || fermeture || !ctrl->EstPrismeReformulation())
        return;
    if (InterfaceReformulationQt *vueReformulation = DonneInterfaceReformulation())
        vueReformulation->ChoisisListe(ctrl->prismeCourant);
}

void ZoneCorrection::PriseRafraichissementReformulations()
{
    if (!EstPrete())
        return;
    // The list is brought up to date first; update() then schedules a repaint for the rows whose
    // drawing changed while their structure did not.
    ActualiseListeDetections();
    if (vueDetections != nullptr)
        vueDetections->viewport()->update();
}

void ZoneCorrection::PriseAjouteReformulation()
{
    if (!EstPrete())
        return;
    // The interface comes before the request, because its creation is what attaches it to the
    // rephrasing object that will do the work.
    DonneInterfaceReformulation();
    ctrl->ReformuleCible();
}

void ZoneCorrection::PriseChangementPropositionReformulation(int index)
{
    if (!EstPrete() || infobulle == nullptr)
        return;
    // The index is a rank among the proposals of the element the bubble shows, hence the need for
    // a bubble.
    ctrl->ChoisisPropositionReformulation(infobulle->DonneElement(), index);
}

void ZoneCorrection::PriseChangementTypeDiffReformulation(int type)
{
    if (!EstPrete())
        return;
    // The setting is written before the controller is told: its handler takes no argument, so the
    // new type has to be in place beforehand. Without a settings instance the handler still runs.
    if (ReglagesQuorvel *reglages = ReglagesQuorvel::Instance())
        reglages->MetsTypeDiffReformulation(type);
    ctrl->PriseChangementTypeDiffReformulation();
}

void ZoneCorrection::PriseReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats)
{
    if (!EstPrete() || libelleStats == nullptr)
        return;
    libelleStats->setVisible(estAffichay);
    // The text is shortened to the label's width at this moment, and the tooltip keeps it whole.
    // The minimum of 1 covers a label that has no width yet.
    libelleStats->setText(libelleStats->fontMetrics().elidedText(QString(chaineStats), Qt::ElideRight,
                                                                  std::max(libelleStats->width(), 1)));
    libelleStats->setToolTip(QString(chaineStats));
    // repaint() draws at once, where update() would wait for the event loop.
    libelleStats->repaint();
}

// ---- The documents' search field: folders and the name text ----

void ZoneCorrection::PrepareChampRechercheDocuments()
{
    DChampRecherche *champ = barreFiltreDocuments != nullptr ? barreFiltreDocuments->PreteComboDeRecherche() : nullptr;
    if (champ == nullptr)
        return;
    // The field's list goes; the text typed stays, as the name filter does.
    QString const texte = champ->currentText();
    // Clearing an editable combo box also empties its edit text, which is why the text was saved
    // above and is put back next.
    champ->clear();
    champ->setEditText(texte);
    champ->VideToutModeRecherche();
    champ->MetsTitreGroupeAction(TraduisTexteQuorvel("Chemins"));
    UniChaine const tous(TraduisTexteQuorvel("Tous"));
    champ->AjouteModeRecherche(0, tous, tous);
    // This method may run again on the same field: Qt::UniqueConnection refuses a second identical
    // connection, so a change does not call the slot twice.
    connect(champ, &DChampRecherche::SignalModeRechercheChangay, this,
            &ZoneCorrection::PriseFiltreDossierMultiDocChangay, Qt::UniqueConnection);
    connect(champ, &DChampRecherche::SignalTexteChangay, this,
            &ZoneCorrection::PriseRechercheFichierMultidocChangay, Qt::UniqueConnection);
}

void ZoneCorrection::ActualiseDossiersVueMultiDoc()
{
    // The list is emptied before the tests, so that leaving the multi-document mode leaves no
    // folder of the former documents behind.
    dossiersDocuments.clear();
    if (!EstPrete() || !ctrl->estMultiDocument || ctrl->texteur == nullptr)
        return;
    for (UniChemin const &dossier : ctrl->DonneDossiersMultiDocument())
        dossiersDocuments.emplace_back(static_cast<UniChaine const &>(dossier));
}

void ZoneCorrection::RemplisDossiersBarreDeFiltre()
{
    DChampRecherche *champ = barreFiltreDocuments != nullptr ? barreFiltreDocuments->PreteComboDeRecherche() : nullptr;
    if (champ == nullptr)
        return;
    champ->VideToutModeRecherche();
    UniChaine const tous(TraduisTexteQuorvel("Tous"));
    champ->AjouteModeRecherche(0, tous, tous);
    int actif = 0;
    // Mode 0 is the entry for all folders, so folder k gets mode k + 1. With three folders and a
    // filter equal to the second one, k is 1 and mode 2 becomes active; without a match, actif
    // stays 0.
    for (std::size_t k = 0; k < dossiersDocuments.size(); ++k) {
        champ->AjouteModeRecherche(int(k + 1), dossiersDocuments[k], dossiersDocuments[k]);
        if (!filtresDocuments.dossier.EstVide() && dossiersDocuments[k] == filtresDocuments.dossier)
            actif = int(k + 1);
    }
    champ->MetsModeActif(actif);
    // A folder that no document lies in any more would leave the list
    // empty with no mode to undo it: every folder shows again.
    if (actif == 0 && !filtresDocuments.dossier.EstVide() && EstPrete()) {
        // The filter is emptied before the refresh, which would otherwise still apply the missing
        // folder. For a filter on B with A and C left, actif is 0 and B is dropped.
        filtresDocuments.dossier = UniChaine();
        ActualiseApresTriOuFiltre(false);
    }
}

void ZoneCorrection::PriseRechercheFichierMultidocChangay()
{
    DChampRecherche *champ = barreFiltreDocuments != nullptr ? barreFiltreDocuments->PreteComboDeRecherche() : nullptr;
    if (!EstPrete() || !ctrl->estMultiDocument || champ == nullptr || champ->lineEdit() == nullptr)
        return;
    UniChaine const texte(champ->lineEdit()->text().toStdU16String());
    // An unchanged text stops here and spares a refresh, for instance when the field is given back
    // the text it already had.
    if (texte == filtresDocuments.texteRecherche)
        return;
    // The text is stored before the refresh, so that the documents are filtered by the new one and
    // the next comparison is made against it.
    filtresDocuments.texteRecherche = texte;
    ActualiseApresTriOuFiltre(false);
}
