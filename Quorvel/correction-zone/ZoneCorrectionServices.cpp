// What the text view, the bubble and the bars ask of the zone, and the
// controller as the views see it.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTextDocumentFragment>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "libguikit/core/DTreeViewRapide.h"

// ---- The controller as the views see it ----

CtrlCorrecteur *ControleurVuesZone::Ctrl() const { return zone.EstPrete() ? zone.ctrl.get() : nullptr; }

// Ctrl() gives null as long as EstPrete() is false, so a view may report a selection change while
// the zone is still being set up or is no longer ready: the call is dropped.
void ControleurVuesZone::TraiteChangementSelection()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->TraiteChangementSelection();
}

bool ControleurVuesZone::CliqueDansTexte(int position, int nombreClics, bool alt, bool controle, bool majuscule,
                                         bool meta, bool boutonDroit, bool &differer)
{
    // Written before the controller is tested, so the caller reads a defined value on both paths.
    // Nothing below sets it to true.
    differer = false;
    CtrlCorrecteur *c = Ctrl();
    if (c == nullptr)
        return false;
    // The controller takes one argument more than the view supplies. This local fills the place,
    // and its value is not read after the call.
    bool finDeLigne = false;
    return c->CliqueDansTexte(position, nombreClics, alt, controle, majuscule, meta, boutonDroit, finDeLigne);
}

// Without a controller the answer is false, which the caller cannot tell apart from a refusal by
// the controller.
bool ControleurVuesZone::AccepteModificationFenetre(int debut, int fin, UniChaine const &texte)
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->AccepteModificationFenetre(debut, fin, texte);
}

// Has no result: while the zone is not ready the change goes unrecorded and the view is not told.
void ControleurVuesZone::NoteModificationFenetre(int debut, int fin, UniChaine const &texte)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->NoteModificationFenetre(debut, fin, texte);
}

void ControleurVuesZone::ReporteModificationEnAttente()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->ReporteModificationEnAttente();
}

void ControleurVuesZone::FermeInfobulle()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->FermeInfobulle();
}

void ControleurVuesZone::QuitteElementReformulation(ElementLDD *element, int position)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->QuitteElementReformulation(element, position);
}

void ControleurVuesZone::TermineAnnulationCorrections()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->TermineAnnulation();
}

void ControleurVuesZone::RafraichisBlocs()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->RafraichisAffichagesModifies();
}

eCommandesCorrecteur ControleurVuesZone::DonneCommandesPermisesPourMenu(int genre, eCommandesCorrecteur &actives)
{
    // Cleared first, so that without a controller both results are empty: the set returned and the
    // set of active commands.
    actives = static_cast<eCommandesCorrecteur>(0);
    CtrlCorrecteur *c = Ctrl();
    if (c == nullptr)
        return static_cast<eCommandesCorrecteur>(0);
    // The views hold the menu type as a plain int. The cast checks nothing, so the caller must
    // pass a value of eTypeMenuC.
    return c->DonneCommandesPermisesPourMenu(static_cast<eTypeMenuC>(genre), actives);
}

// The rephrasing that follows the scrolling comes with the rephrasing relays.
void ControleurVuesZone::NotePlageVisible(int, int) {}

void ControleurVuesZone::TraiteEvenementInfobulle(Tooltip *bulle, bool avecClic, int variante, int nbClics)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->TraiteEvenementInfobulle(bulle, avecClic, variante, nbClics);
}

void ControleurVuesZone::TraiteUrlInfobulle(int genre, ParametresLien const &parametres)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->TraiteUrlInfobulle(genre, parametres);
}

void ControleurVuesZone::SelectionneDetectionDeInfobulle(Tooltip const *bulle)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->SelectionneDetectionDeInfobulle(bulle);
}

void ControleurVuesZone::OuvreDictionnairesSurMotInfobulle()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->OuvreDictionnairesSurInfobulle();
}

// The proposal of the bubble's rephrasing row, or of its difference while a
// rephrasing prism is shown.
UniChaine ControleurVuesZone::DonneTexteReformulationACopier(Tooltip const *bulle)
{
    if (bulle == nullptr)
        return {};
    // The bubble's element is read in two ways at once, as a sentence and as a difference. Either
    // pointer can be null, hence the separate tests below.
    auto const [phrase, difference] = ConvertisEnElementReformulation(bulle->DonneElement());
    // Both conditions count. With a sentence and a difference present, the rephrasing prism gives
    // the difference's text and any other prism the sentence's. In the rephrasing prism without a
    // difference, the sentence still serves.
    if (difference != nullptr && EstEnPrismeReformulation())
        return difference->DonneTexteACopier();
    // With neither a difference to use nor a sentence, the answer is an empty text, as for a null
    // bubble.
    return phrase != nullptr ? phrase->DonneTexteACopier() : UniChaine();
}

void ControleurVuesZone::AfficheReglagesRupture() {}

// False while there is no controller, so DonneTexteReformulationACopier() then falls back on the
// sentence.
bool ControleurVuesZone::EstEnPrismeReformulation() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->EstPrismeReformulation();
}

bool ControleurVuesZone::EstMultiDocument() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->estMultiDocument;
}

bool ControleurVuesZone::GardeSelection() const { return false; }

// ---- The bubble ----

bool ZoneCorrection::AInfobulle() const { return infobulle != nullptr; }

// Stricter than AInfobulle(): a bubble that exists but is hidden gives true there and false here.
bool ZoneCorrection::InfobulleVisible() const { return infobulle != nullptr && infobulle->isVisible(); }

// The size is kept and only the corner is converted to screen coordinates: a bubble of 200 by 80
// whose corner lies at 500, 300 on the screen gives the rectangle 500, 300, 200, 80. A hidden
// bubble still has a rectangle, as only its existence is tested.
QRect ZoneCorrection::RectangleGlobalInfobulle() const
{
    if (infobulle == nullptr)
        return {};
    return QRect(infobulle->mapToGlobal(QPoint(0, 0)), infobulle->size());
}

// Zero means either no bubble or a bubble without a gap; AInfobulle() tells the two apart.
int ZoneCorrection::EcartVerticalInfobulle() const { return infobulle != nullptr ? infobulle->DonneEcartVertical() : 0; }

bool ZoneCorrection::InfobulleRouvrable() const { return false; }

SouligneQt *ZoneCorrection::SouligneDeLInfobulle() const { return nullptr; }

// The bubble's true answer is not enough: an empty text counts as no selection.
bool ZoneCorrection::InfobulleATexteSelectionne() const
{
    UniChaine texte;
    return infobulle != nullptr && infobulle->DonneTexteSelectionne(texte) && !texte.Texte().empty();
}

// The clipboard keeps its content when there is no bubble or when the bubble reports no selected
// text.
void ZoneCorrection::CopieTexteInfobulle()
{
    UniChaine texte;
    if (infobulle != nullptr && infobulle->DonneTexteSelectionne(texte))
        QApplication::clipboard()->setText(QString::fromStdU16String(texte.Texte()));
}

void ZoneCorrection::AjustePositionInfobulle()
{
    if (infobulle != nullptr)
        infobulle->PriseAjustePosition();
}

// The factor reaches only the bubble held now. It is not stored here, so a bubble created later
// does not get it from this call.
void ZoneCorrection::ZoomeInfobulle(double facteur)
{
    if (infobulle != nullptr)
        infobulle->MetsZoom(facteur);
}

// ---- The window ----

bool ZoneCorrection::EstRaccourciDeLaFenetre(QKeyEvent const *evenement) const
{
    return fenetre != nullptr && evenement != nullptr && fenetre->RaccourciEstActif(evenement);
}

void ZoneCorrection::DemandeMenuContextuel(int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                                           bool, bool cacheInfobulle, QPoint positionGlobale)
{
    if (!EstPrete())
        return;
    // Hidden before the signal goes out, so that a directly connected receiver opens its menu with
    // the bubble already off the screen.
    if (cacheInfobulle && infobulle != nullptr)
        infobulle->hide();
    // The zone builds no menu itself: whoever is connected shows it, with both command sets and a
    // position already in screen coordinates.
    emit SignalAfficheMenuContextuel(this, genre, montrees, actives, positionGlobale);
}

void ZoneCorrection::RecoisMarquesSousPointeur(LesMarquesSousPointeur const &marques)
{
    if (!EstPrete())
        return;
    // In the rephrasing prism the underline and the highlight have separate roles, so the marks go
    // on whole. The return keeps the same movement from also being handled as a detection's hover.
    if (ctrl->EstPrismeReformulation()) {
        TraiteMarqueSousPointeur(marques);
        return;
    }
    // A detection marked over a stretch (a long sentence) is drawn as a
    // highlight, not an underline: the highlight's row is the one pointed at.
    ElementLDD *element = marques.souligne != nullptr ? marques.souligne->DonneElementMarque()
                          : marques.surligne != nullptr ? marques.surligne->DonneElementMarque()
                                                        : nullptr;
    // The call is made even when nothing lies under the pointer, with null for both mark and
    // element. Over a highlight alone the first argument is null while the element is not.
    ctrl->SurvoleMarque(marques.souligne, element, marques.position);
}

// Repeats the tests of RecoisMarquesSousPointeur(), so it can also be called directly: outside the
// rephrasing prism it does nothing.
void ZoneCorrection::TraiteMarqueSousPointeur(LesMarquesSousPointeur marques)
{
    if (!EstPrete() || !ctrl->EstPrismeReformulation())
        return;
    ElementLDD *detection = marques.souligne != nullptr ? marques.souligne->DonneElementMarque() : nullptr;
    ElementLDD *ligne = marques.surligne != nullptr ? marques.surligne->DonneElementMarque() : nullptr;
    // Off every mark the hovered sentence goes back to its normal colour.
    ctrl->AfficheReformulationSousPointeur(detection, ligne, marques.position);
}

void ZoneCorrection::DonneFocusControleVoisin(bool suivant)
{
    // The order of the focus round: text, detections list, control bar, then the text again.
    QWidget *const ordre[] = {vue, vueDetections, barreDeControle};
    QWidget *actuel = QApplication::focusWidget();
    int i = 0;
    // Ends with i at 3 when the focus is on none of these three widgets.
    while (i < 3 && ordre[i] != actuel)
        ++i;
    // Adding 2 modulo 3 steps back without going negative. From the list, index 1, forward gives 2
    // and backward 0; from the text, index 0, backward gives 2. When i is 3 the text is chosen in
    // either direction.
    int const suivantIndex = i == 3 ? 0 : (suivant ? (i + 1) % 3 : (i + 2) % 3);
    if (ordre[suivantIndex] != nullptr)
        ordre[suivantIndex]->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

QRect ZoneCorrection::DonneRectangleSelectionListe() const
{
    if (!focusDansListe || vueDetections == nullptr)
        return {};
    QModelIndex const courant = vueDetections->currentIndex();
    if (!courant.isValid())
        return {};
    QRect const r = vueDetections->visualRect(courant);
    // visualRect() answers in the viewport's coordinates, so the viewport does the conversion.
    // Going through the view itself would shift the result by its frame and header.
    return QRect(vueDetections->viewport()->mapToGlobal(r.topLeft()), r.size());
}

// The controller's state is a number, and a value other than zero counts as checked.
bool ZoneCorrection::DonneEtatCochePrisme(IdPrisme id) const
{
    return ctrl != nullptr && ctrl->DonneEtatCochePrisme(id) != 0;
}

// Unlike the bubble's rectangle, this one is empty as soon as the bar is hidden.
QRect ZoneCorrection::DonneRectBarreDeControle() const
{
    if (barreDeControle == nullptr || !barreDeControle->isVisible())
        return {};
    return QRect(barreDeControle->mapToGlobal(QPoint(0, 0)), barreDeControle->size());
}

bool ZoneCorrection::EstModeReformulation() const { return fenetre != nullptr && fenetre->EstModeReformulation(); }

// The loupe shows when the close words of the bubble's text add something to
// the spellings its rows already offer. The receiver's verdict says whether
// they add nothing (true hides), the bubble's answer whether to show.
void ZoneCorrection::DemandePropositionsLexicalesInfobulle(std::function<QStringList()> textes,
                                                           std::function<void(bool)> reponse)
{
    // The pending question goes first, whatever becomes of this one.
    receveurPropositionsInfobulle.reset();
    UniChaine mot;
    eLangue langue = eLangue::Invalide;
    QRect rectangleMot;
    QPoint point;
    // Without a callback or a word to look up, an idle receiver is installed and no search starts.
    // The callback is not called on this path.
    if (!reponse || !DonneMotPourPropositions(mot, langue, rectangleMot, point)) {
        receveurPropositionsInfobulle = std::make_unique<ReceveurPropositionsLexicalesAvecCompletion>(
            nullptr, nullptr, nullptr);
        return;
    }
    // The rows' texts are HTML; the search's words are plain.
    auto connus = [textes = std::move(textes)] {
        std::vector<UniChaine> plats;
        // The rows are read when the receiver calls this function, not when the request is made.
        // Calling an empty std::function would throw, so a missing source gives an empty list.
        if (textes)
            for (QString const &html : textes())
                plats.emplace_back(QTextDocumentFragment::fromHtml(html).toPlainText().trimmed().toStdU16String());
        return plats;
    };
    // Turns the verdict round: true for nothing new becomes false for the loupe.
    auto verdict = [reponse = std::move(reponse)](bool rienDeNeuf) { reponse(!rienDeNeuf); };
    receveurPropositionsInfobulle = std::make_unique<ReceveurPropositionsLexicalesAvecCompletion>(
        nullptr, std::move(connus), std::move(verdict));
    // The receiver is stored before the search starts, so AnnuleDemandePropositionsLexicales() can
    // reach it from the outset.
    receveurPropositionsInfobulle->LancePropositions(mot, langue, this, point.x(), point.y());
}

// Stops the search but keeps the receiver, which the next request replaces.
void ZoneCorrection::AnnuleDemandePropositionsLexicales()
{
    if (receveurPropositionsInfobulle != nullptr)
        receveurPropositionsInfobulle->AnnuleRecherche();
}

IFenetreCorrecteur *ZoneCorrection::DonneFenetreDeZone() const { return EstPrete() ? fenetre : nullptr; }

void ZoneCorrection::SignaleLangueCliquay(eLangue langue) { emit SignalLangueCliquay(this, static_cast<int>(langue)); }

// The connection belongs to contexte: Qt drops it when that object is destroyed, so suite cannot
// run on behalf of a dead receiver.
void ZoneCorrection::SuisBoutonPourcentage(QObject *contexte, std::function<void(bool)> suite)
{
    connect(this, &ZoneCorrection::SignalBoutonPourcentage, contexte, std::move(suite));
}

void ZoneCorrection::SuisDeplacement(QObject *contexte, std::function<void()> suite)
{
    connect(this, &ZoneCorrection::SignalDeplacement, contexte, std::move(suite));
}

void ZoneCorrection::PriseLanceGuide(IdArticle article)
{
    if (!article.EstValide())
        return;
    if (Appli *appli = Appli::Instance())
        appli->OuvreGuidesSurArticle(article.Encode(), 4, UniChaine());
}

void ZoneCorrection::ReinitialiseModeleDetections()
{
    if (modeleDetections != nullptr)
        modeleDetections->Reinitialise();
}

// The zone argument stops here: suite gets only the language, as the int that
// SignaleLangueCliquay() sent.
void ZoneCorrection::SuisLangueCliquee(QObject *contexte, std::function<void(int)> suite)
{
    // The signal names its zone: only this one's choices count.
    connect(this, &ZoneCorrection::SignalLangueCliquay, contexte,
            [this, suite = std::move(suite)](ZoneCorrection *emettrice, int langue) {
                if (emettrice == this)
                    suite(langue);
            });
}

void ZoneCorrection::DemandeActualisationBarresFavoris(bool rechargerFavoris)
{
    emit SignalActualiseBarreFavoris(this, rechargerFavoris);
}

AgentTexteur *ZoneCorrection::DonneAgentTexteur() const
{
    // The wrapper the corrector was started with (the agent itself is not one).
    if (ctrl == nullptr || !ctrl->estMultiDocument || ctrl->texteur == nullptr)
        return nullptr;
    AgentTexteur *enveloppe = ctrl->DonneEnveloppeTexteur();
    // A wrapper that holds no agent counts as none, so a non-null result has an agent behind it.
    return enveloppe != nullptr && enveloppe->DonneAgent() != nullptr ? enveloppe : nullptr;
}
