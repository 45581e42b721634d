// The zone as its controller's window: the text, marks and undo operations
// forwarded to the text view, the lists and the bubble.

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>

#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "libparlance/prisms/Filtre.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"

#include <cmath>

// ---- Undo ----

UniChaine ZoneCorrection::DebuteMacroUndo(UniChaine const &texte)
{
    // Without a view no macro is opened and the caller gets its own text back unchanged, so the
    // returned value can be used in both cases.
    return vue != nullptr ? vue->DebuteMacroUndo(texte) : texte;
}

void ZoneCorrection::AjouteOperationUndo(OperationUndo *operation)
{
    if (vue != nullptr)
        vue->AjouteOperationUndo(operation);
}

void ZoneCorrection::TermineMacroUndo()
{
    if (vue != nullptr)
        vue->TermineMacroUndo();
}

void ZoneCorrection::IncrementeCompteurUndo()
{
    if (vue != nullptr)
        vue->IncrementeCompteurUndo();
}

// A missing view counts as nothing to undo, and PeutRetablir likewise answers false, so undo and
// redo both read as unavailable while there is no view.
bool ZoneCorrection::RienAAnnuler() const { return vue == nullptr || vue->RienAAnnuler(); }

bool ZoneCorrection::PeutRetablir() const { return vue != nullptr && vue->PeutRetablir(); }

void ZoneCorrection::VideUndo()
{
    if (vue != nullptr)
        vue->VideUndo();
}

void ZoneCorrection::PerimeOperationsUndo(std::function<bool(OperationUndo const &)> const &perimee)
{
    if (vue != nullptr)
        vue->PerimeOperations(perimee);
}

// ---- Text ----

void ZoneCorrection::RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur)
{
    if (vue != nullptr)
        vue->RemplaceIntervalle(debut, fin, texte, commeEditionUtilisateur);
}

void ZoneCorrection::SupprimeTexte(int debut, int fin)
{
    if (vue != nullptr)
        vue->SupprimeTexte(debut, fin);
}

// An absent view reads as an empty document: this and the other text getters return an empty
// string or a length of 0, which a caller can't tell from a view with no text.
UniChaine ZoneCorrection::DonneTexte(int debut, int fin) const
{
    return vue != nullptr ? vue->DonneTexte(debut, fin) : UniChaine();
}

UniChaine ZoneCorrection::DonneToutLeTexte() const { return vue != nullptr ? vue->DonneToutLeTexte() : UniChaine(); }

int ZoneCorrection::DonneLongueurTexte() const { return vue != nullptr ? vue->DonneLongueurTexte() : 0; }

UniChaine ZoneCorrection::DonneTexteSelectionne() const
{
    return vue != nullptr ? vue->DonneTexteSelectionne() : UniChaine();
}

// The two values come back unordered: position may lie before or after ancre, and equal values
// mean a bare caret. Callers that need a range take the min and max, as RemplaceSelection and
// MontreSelection do. Both are zeroed first so that they are defined even without a view.
void ZoneCorrection::DonneSelection(int &position, int &ancre) const
{
    position = 0;
    ancre = 0;
    if (vue != nullptr)
        vue->DonneSelection(position, ancre);
}

void ZoneCorrection::DeselectionneTexte()
{
    if (vue != nullptr)
        vue->DeselectionneTexte();
}

void ZoneCorrection::MetsLectureSeule(bool lectureSeule)
{
    // The view's flag says whether the text may be edited.
    if (vue != nullptr)
        vue->MetsLectureSeule(!lectureSeule);
}

// Pairs with ReprendsMisesAJourTexte. TermineMiseAJourGroupee ends in the same view call, so it
// resumes updates suspended here too.
void ZoneCorrection::SuspendsMisesAJourTexte()
{
    if (vue != nullptr)
        vue->SuspendsMisesAJourTexte();
}

void ZoneCorrection::ReprendsMisesAJourTexte()
{
    if (vue != nullptr)
        vue->ReprendsMisesAJourTexte();
}

void ZoneCorrection::DebuteSuppressionsGroupees()
{
    if (vue != nullptr)
        vue->DebuteSuppressionsGroupees();
}

void ZoneCorrection::TermineSuppressionsGroupees()
{
    if (vue != nullptr)
        vue->TermineSuppressionsGroupees();
}

void ZoneCorrection::DonneFocusTexte()
{
    if (vue != nullptr)
        vue->setFocus(Qt::OtherFocusReason);
}

// Pads mot so that it doesn't fuse with the letters or digits around the caret. With texte "abcd",
// position 2 and mot "x", both neighbours are letters and the result is " x "; at position 4 there
// is a letter on the left and nothing on the right, so it is " x".
std::u16string ZoneCorrection::MotAInserer(std::u16string const &texte, int position, std::u16string mot)
{
    auto const lettre = [](char16_t c) { return QChar(c).isLetterOrNumber(); };
    int const n = static_cast<int>(texte.size());
    // The upper bound includes n because a caret at the end of the text still has a left neighbour
    // at n - 1. A position outside the text adds no space.
    if (position > 0 && position <= n && lettre(texte[position - 1]))
        mot.insert(mot.begin(), u' ');
    // The right neighbour is the character at position itself, so here n is excluded. The test
    // reads the untouched texte, which is why the space already put before mot doesn't shift it.
    if (position >= 0 && position < n && lettre(texte[position]))
        mot.push_back(u' ');
    return mot;
}

// Handles both a selection and a bare caret. A selection is replaced by the text exactly as given,
// while at a caret MotAInserer may add spaces around it.
void ZoneCorrection::RemplaceSelection(UniChaine const &texte)
{
    if (vue == nullptr)
        return;
    int position = 0;
    int ancre = 0;
    vue->DonneSelection(position, ancre);
    std::u16string mot = texte.Texte();
    // A word inserted at a caret between letters keeps its own spaces.
    if (position == ancre)
        mot = MotAInserer(vue->DonneToutLeTexte().Texte(), position, std::move(mot));
    // The selection may have been made backwards: position 3 with ancre 8 must still give the
    // range 3 to 8. The last argument makes the view treat the change as one typed by the user.
    vue->RemplaceIntervalle(std::min(position, ancre), std::max(position, ancre), UniChaine(mot), true);
}

// ---- The window ----

void ZoneCorrection::MetsTitre(UniChaine const &nouveau)
{
    // The field is set before the signal, which carries just the zone, so that a receiver reading
    // the title back finds the new one.
    titre = nouveau;
    emit SignalChangementTitre(this);
}

bool ZoneCorrection::EstVisible() const { return isVisible(); }

void ZoneCorrection::ActiveImpression()
{
    // Activation and deactivation emit the same signal with no state in it. The flag has to be set
    // first, since it is what tells the two apart.
    impressionActive = true;
    emit SignalActivationImpression(this);
}

void ZoneCorrection::DesactiveImpression()
{
    impressionActive = false;
    emit SignalActivationImpression(this);
}

void ZoneCorrection::MetsTexteEtat(UniChaine const &texte)
{
    // Showing the banner is part of setting its text, so an empty text also leaves the banner
    // visible.
    texteBandeau->setText(QString::fromStdU16String(texte.Texte()));
    bandeau->show();
}

void ZoneCorrection::MetsFiltreCorrection(int type)
{
    // Stored before the signal, which passes the zone and not the type, so a receiver must find
    // the new value here.
    typeBalisage = type;
    emit SignalFiltreCorrection(this);
}

void ZoneCorrection::AjusteBoutonsEtMenus(eCommandesCorrecteur commandes)
{
    // The selection is read before the signal goes out, so what a receiver does to the text can't
    // change the value stored below.
    UniChaine const selection = DonneTexteSelectionne();
    // During this signal commandesPermises and texteSelectionne still hold their previous values;
    // the new commands travel as the argument.
    emit SignalAjusteBoutonsEtMenu(this, commandes);
    commandesPermises = commandes;
    texteSelectionne = selection;
    // Comes after the two fields are stored so that the header buttons are refreshed with the new
    // commands and selection already in place.
    ActualiseBoutonsEnTete();
    emit SignalActualiseBarreFavoris(this, false);
    barreDeControle->AjusteBoutons(commandes);
}

void ZoneCorrection::MetsStatistiquesBarre(UniChaine const &texte, std::vector<UniChaine> const &choix)
{
    // Compared before the fields are overwritten, because the result is needed again at the end to
    // decide whether a refresh must be scheduled.
    bool const change = texte != texteBarre || choix != choixBarre;
    if (change) {
        texteBarre = texte;
        choixBarre = choix;
    }
    // The documents' counts move with every analysis even when the current
    // document's line reads the same, so the documents list sorts and
    // filters again either way.
    if (ctrl != nullptr && ctrl->estMultiDocument && vueDocuments != nullptr)
        if (FiltreVueMultidocument *proxy = vueDocuments->DonneProxy())
            proxy->ActualiseSelonStatistiques();
    // A timer already running is left alone. Restarting it at each change would push the refresh
    // back for as long as changes keep arriving.
    if (change && !minuterieOptimisation.isActive())
        minuterieOptimisation.start();
}

void ZoneCorrection::DemandeMiseAJourDifferee()
{
    // The flag is raised even when the timer is already running, so a request made during the wait
    // is served by the timeout that is already due.
    miseAJourDifferee = true;
    if (!minuterieOptimisation.isActive())
        minuterieOptimisation.start();
}

void ZoneCorrection::ActualiseBarreStats()
{
    if (barreDeControle != nullptr)
        barreDeControle->ActualiseStats();
}

void ZoneCorrection::TermineMiseAJourGroupee()
{
    if (vue != nullptr)
        vue->ReprendsMisesAJourTexte();
}

QWidget *ZoneCorrection::DonneFenetreParente() const
{
    if (fenetre != nullptr && fenetre->DonneWidgetFenetre() != nullptr)
        return fenetre->DonneWidgetFenetre();
    // With no usable window the zone is its own parent widget, so the result is not null. The cast
    // is needed because the method is const but returns a widget that callers may modify.
    return const_cast<ZoneCorrection *>(this);
}

void ZoneCorrection::MontreZonesDeTravail(bool visible)
{
    if (vue != nullptr)
        vue->setVisible(visible);
    barreDeControle->setVisible(visible);
}

void ZoneCorrection::ArreteMinuterieTexte()
{
    if (vue != nullptr)
        vue->ArreteMinuterieTexte();
}

void ZoneCorrection::CopieToutLeTexte()
{
    if (vue == nullptr)
        return;
    // The whole text stays selected after the copy, replacing the selection the user had.
    vue->SelectionneTout();
    QApplication::clipboard()->setText(QString::fromStdU16String(vue->DonneToutLeTexte().Texte()));
}

void ZoneCorrection::Ferme()
{
    if (!EstPrete())
        return;
    close();
}

FenAnaDet *ZoneCorrection::DonneFenAnalyseDetaillee() { return fenAnaDet; }

void ZoneCorrection::AjouteAuxFavoris(std::shared_ptr<Favori> const &favori, eLangue langue)
{
    // The selection is extended before the checks below, so it can change even when no dialogue
    // opens.
    if (vue != nullptr)
        vue->EtendSelectionAuMot(true);
    if (favori == nullptr || DonneCtrlFavoris() == nullptr)
        return;
    // Window-modal and open(): the corrector keeps its events while the user
    // chooses, and the choice lands in the callback.
    auto *dialogue = new DDialogueAjoutDansListeFavoris(langue, false, this);
    // Qt defers this deletion to the event loop, so the dialogue can still be asked for the chosen
    // list in the finished handler.
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowModality(Qt::WindowModal);
    // Preselects the list used last time for this language, as remembered in derniereListeFavoris
    // by an earlier accepted choice.
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        dialogue->SelectionneListe(ctrl->TrouveListe(langue, derniereListeFavoris, CtrlFavoris::eListeMots));
    QPointer<ZoneCorrection> zone(this);
    connect(dialogue, &QDialog::finished, this, [zone, dialogue, favori](int resultat) {
        // The favourites controller is fetched again because the dialogue doesn't block: it may
        // have changed between opening and the user's answer.
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        if (resultat != QDialog::Accepted || ctrl == nullptr || zone.isNull())
            return;
        CtrlFavoris::ListeFavorisPtr const liste = dialogue->DonneListeChoisie();
        if (!liste)
            return;
        // The dictionaries' list isn't remembered, so choosing it leaves the earlier list as the
        // one proposed next time.
        if (liste != ctrl->DonneFavorisDictionnaires())
            zone->derniereListeFavoris = liste->nom;
        ctrl->AjouteFavori(favori, liste);
        if (Appli *appli = Appli::Instance())
            appli->RafraichisFavoris();
    });
    dialogue->open();
}

// Finds the word to search, its language and where to put the pop-up, in global coordinates. The
// output parameters may already be partly written when it returns false, so they mean something
// after true alone.
bool ZoneCorrection::DonneMotPourPropositions(UniChaine &mot, eLangue &langue, QRect &rectangleMot, QPoint &point)
{
    if (!EstPrete() || ctrl->contextePerso == nullptr)
        return false;
    InfoMot const *info = nullptr;
    // The controller's word comes first, along with its info. The raw selected text is used just
    // when that word is empty, and a bare caret with no word gives up.
    mot = ctrl->DonneMotSelectionne(&info);
    int position = 0, ancre = 0;
    vue->DonneSelection(position, ancre);
    int const debut = std::min(position, ancre);
    int const fin = std::max(position, ancre);
    if (mot.EstVide() && fin > debut)
        mot = DonneTexte(debut, fin);
    if (mot.EstVide())
        return false;
    // The sentence at the start of the selection supplies the language when the word has no info
    // of its own. With neither, the language is Invalide and the test below refuses it.
    Affichage *phrase = ctrl->DonneAffichagePourPosition(debut, false, nullptr);
    langue = info != nullptr    ? info->DonneLangue()
             : phrase != nullptr ? phrase->DonneLanguePhrase()
                                 : eLangue::Invalide;
    // The modules search French and English words only.
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return false;
    GeometriePosition const g = vue->DonneGeometriePosition(debut, fin, nullptr, false, false);
    QPoint const coin = vue->viewport()->mapToGlobal(QPoint(g.gauche, g.haut));
    rectangleMot = QRect(coin, QSize(g.largeur, g.hauteur));
    // Places the pop-up under the word with a gap of a tenth of its height plus 2 pixels. For a
    // top at 100 and a height of 20, y is 100 + 20 + 2 + 2 = 124.
    point = QPoint(rectangleMot.left(), rectangleMot.top() + g.hauteur + int(std::lround(g.hauteur / 10.0)) + 2);
    // (0, 0) asks the pop-up to centre itself: a word exactly there is
    // nudged aside rather than lost.
    if (point == QPoint(0, 0))
        point = QPoint(1, 0);
    return true;
}

FenPropositionsLexicalesQt *ZoneCorrection::DonneFenPropositionsLexicales() const { return fenLexicales.data(); }

void ZoneCorrection::AffichePropositionsLexicales()
{
    if (!EstPrete())
        return;
    // Must precede DonneMotPourPropositions, which reads the selection. The widened selection is
    // also what ChoisisProposition later replaces with the chosen word.
    vue->EtendSelectionAuMot(false);
    ctrl->FermeInfobulle();
    UniChaine mot;
    eLangue langue = eLangue::Invalide;
    QRect rectangleMot;
    QPoint point;
    if (!DonneMotPourPropositions(mot, langue, rectangleMot, point))
        return;
    // One pop-up at a time: the previous one (maybe hidden after a choice)
    // goes with its search.
    if (fenLexicales != nullptr)
        delete fenLexicales.data();
    fenLexicales = new FenPropositionsLexicalesQt(rectangleMot, this);
    fenLexicales->LancePropositions(mot, langue, this, point.x(), point.y());
}

// Dereferences both pointers unchecked, so the caller must know that ctrl and its contextePerso
// exist, as DonneMotPourPropositions checks before going on.
ContextePerso const &ZoneCorrection::DonneContextePerso() const { return *ctrl->contextePerso; }

AgentTexteur *ZoneCorrection::DonneTexteur() const
{
    if (ctrl == nullptr)
        return nullptr;
    AgentTexteur *enveloppe = ctrl->DonneEnveloppeTexteur();
    // Returns the wrapper, not the agent inside it, and null when the wrapper holds no agent. A
    // non-null result therefore means there is an agent behind it.
    return enveloppe != nullptr && enveloppe->DonneAgent() != nullptr ? enveloppe : nullptr;
}

void ZoneCorrection::ChoisisProposition(std::shared_ptr<Dictionnaire::MotResultat> const &resultat)
{
    if (!EstPrete() || !resultat || resultat->texte.EstVide())
        return;
    // Acts on the selection as it stands when the choice is made, not on the word the search began
    // with.
    RemplaceSelection(resultat->texte);
}

// ---- The sentence displays ----

void ZoneCorrection::RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genre, int position)
{
    if (vue == nullptr)
        return;
    vue->InsereTexteAttribue(texte, genre, position);
    // Margins are adjusted once the text is in, since the insertion may change what they have to
    // fit.
    vue->AjusteMarges();
}

void ZoneCorrection::ChangeAttributTexte(int position, int longueur, int genre)
{
    if (vue != nullptr)
        vue->ChangeAttributTexte(position, longueur, genre);
}

bool ZoneCorrection::TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &texte, int position, int genre) const
{
    return vue != nullptr && vue->TexteAttribueEnPlace(texte, position, genre);
}

// Returns null once closing has begun, so callers must accept having no separator. A new one is
// registered with the view here; its position is set separately by InitialiseSeparateur.
Separateur *ZoneCorrection::CreeSeparateur()
{
    if (vue == nullptr || fermeture)
        return nullptr;
    auto *separateurQt = new SeparateurQt(vue);
    vue->InscrisSeparateur(separateurQt);
    return separateurQt;
}

Separateur *ZoneCorrection::InitialiseSeparateur(Separateur *separateurRecu, int position)
{
    // Another kind of separator is not ours to place.
    auto *separateurQt = dynamic_cast<SeparateurQt *>(separateurRecu);
    if (separateurQt == nullptr)
        return nullptr;
    separateurQt->MetsPosition(position);
    return separateurQt;
}

Souligne *ZoneCorrection::CreeSouligneIntervalle(AffichageJeton *bloc, int debut, int fin)
{
    if (vue == nullptr || fermeture || bloc == nullptr)
        return nullptr;
    // The block's start goes to the underline along with its own range. The end is fetched because
    // DonneBornes gives both, and isn't used further.
    int debutBloc = 0;
    int finBloc = 0;
    bloc->DonneBornes(debutBloc, finBloc);
    return new SouligneQt(bloc, debut, fin, vue, debutBloc);
}

void ZoneCorrection::DeplaceSouligne(Souligne *souligne, int debut, int fin)
{
    auto *souligneQt = dynamic_cast<SouligneQt *>(souligne);
    if (souligneQt == nullptr || vue == nullptr)
        return;
    // The new range is set before the underline is registered, so the view receives it with its
    // final bounds. CreeSouligneIntervalle doesn't register, which makes this call the step that
    // does.
    souligneQt->MetsIntervalle(debut, fin);
    vue->InscrisSouligne(souligneQt);
}

void ZoneCorrection::DonneZoneVisible(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (vue != nullptr)
        vue->DonnePlageVisible(false, debut, fin);
}

void ZoneCorrection::DonnePlageVisibleAvecMarge(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (vue != nullptr)
        vue->DonnePlageVisible(true, debut, fin);
}

// The pair holds the vertical extent of the position, haut then bas, and not an x and a y. It
// can't be passed straight to DonnePositionPourPoint as a point.
std::pair<int, int> ZoneCorrection::DonnePointPourPosition(int position) const
{
    int haut = 0;
    int bas = 0;
    if (vue != nullptr)
        vue->DonnePointPourPosition(position, haut, bas);
    return {haut, bas};
}

std::pair<int, int> ZoneCorrection::DonnePositionPourPoint(std::pair<int, int> const &point) const
{
    // The default is -1 and not 0, because 0 is a real text position and would look like a hit at
    // the start.
    int premier = -1;
    int dernier = -1;
    if (vue != nullptr)
        vue->DonnePositionPourPoint(point.first, point.second, premier, dernier);
    return {premier, dernier};
}

void ZoneCorrection::AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur,
                                        OptionsSurlignage const &options, ElementLDD *element)
{
    if (vue != nullptr)
        vue->AjouteSurlignement(debut, fin, couleur, options, element);
}

void ZoneCorrection::SurligneIntervalle(int debut, int fin, bool selectif)
{
    // The view is asked to take highlights off the range, not to add them; AjouteSurlignement is
    // the call that adds.
    if (vue != nullptr)
        vue->RetireSurlignements(debut, fin, selectif);
}

void ZoneCorrection::ActualiseMarques(int debut, int fin)
{
    if (vue != nullptr)
        vue->ActualiseMarques(debut, fin);
}

void ZoneCorrection::DecaleMarques(int position, int decalage)
{
    if (vue != nullptr)
        vue->DecaleMarques(position, decalage);
}

void ZoneCorrection::SelectionneIntervalle(int debut, int fin, bool defiler, bool centrer, bool, bool avecAutre,
                                           int debutAutre, int finAutre, bool)
{
    if (vue == nullptr)
        return;
    // The secondary range goes first so that the main one is selected last and has the final say
    // on scrolling. The two unnamed flags have no effect here.
    if (avecAutre)
        vue->SelectionneIntervalle(debutAutre, finAutre, defiler, centrer);
    vue->SelectionneIntervalle(debut, fin, defiler, centrer);
}

void ZoneCorrection::MontreIntervalle(int debut, int fin, int centre)
{
    if (vue != nullptr)
        vue->MontreIntervalle(debut, fin, centre != 0);
}

void ZoneCorrection::MontreSelection(bool centre)
{
    if (vue == nullptr)
        return;
    int debut = 0;
    int fin = 0;
    vue->DonneSelection(debut, fin);
    vue->MontreIntervalle(std::min(debut, fin), std::max(debut, fin), centre);
}

// ---- The bubble ----

Tooltip *ZoneCorrection::CreeInfobulle()
{
    // The bubble is created on first request and reused afterwards, so its signals are connected
    // and its kind of differences is set a single time.
    if (infobulle == nullptr) {
        infobulle = new TooltipQt(this, this, &controleurVues);
        connect(infobulle, &TooltipQt::SignalCmdCorrecteur, this,
                &ZoneCorrection::PriseInfobulleDemanderCtrlCorrExecCmd, Qt::UniqueConnection);
        connect(infobulle, &TooltipQt::SignalAfficheMenuContextuel, this,
                &ZoneCorrection::PriseMenuContextuelDansTooltip, Qt::UniqueConnection);
        connect(infobulle, &TooltipQt::SignalChangementTypeDiffReformulation, this,
                &ZoneCorrection::PriseChangementTypeDiffReformulation, Qt::UniqueConnection);
        connect(infobulle, &TooltipQt::SignalChangementPropositionReformulation, this,
                &ZoneCorrection::PriseChangementPropositionReformulation, Qt::UniqueConnection);
        // The kind of differences chosen in an earlier bubble, which the
        // corrector reads from the same preference.
        if (ctrl != nullptr)
            infobulle->MetsTypeDiffReformulation(ctrl->DonneTypeDiffReformulation());
    }
    return infobulle;
}

void ZoneCorrection::ActualiseVisibiliteInfobulle(bool)
{
    if (infobulle == nullptr || fermeture)
        return;
    // A type of 0 means the bubble has nothing to show. The decision rests on this type, and the
    // bool argument is ignored.
    if (infobulle->DonneType() != 0) {
        infobulle->show();
    } else {
        infobulle->hide();
    }
    // Permitted commands are recomputed after the bubble has been shown or hidden, so they can
    // take its new state into account.
    if (ctrl != nullptr)
        ctrl->MetsAJourCommandesPermises();
}

// ---- Long operations ----

int ZoneCorrection::PourcentageProgression(int faits, int total)
{
    // An empty or negative total gives 0 and avoids dividing by zero.
    if (total <= 0)
        return 0;
    // Multiplying by 100.0 works in floating point, so large counts don't overflow an int.
    // Rounding is to the nearest: 2 of 3 gives 67, and 199 of 200 gives 99.5, shown as 100 before
    // the end. The clamp covers faits above total or below zero.
    return std::clamp(static_cast<int>(std::lround(faits * 100.0 / total)), 0, 100);
}

void ZoneCorrection::AfficheProgression(std::function<bool()> const &tranche)
{
    if (fermeture)
        return;
    // The view and the window's interface are disabled before the operation is announced, so the
    // user can't edit the text while it is being worked on in slices.
    if (vue != nullptr)
        vue->setEnabled(false);
    if (fenetre != nullptr)
        fenetre->MetsInterfaceDesactivee(true);
    // The slice is stored, not run, here. It and the cleared stop request must be in place before
    // the signal below, whose receivers may start the work at once; a stop left over from an
    // earlier operation would otherwise carry over.
    operationLongue = tranche;
    arretDemande = false;
    barreProgression->setValue(0);
    pileEtat->setCurrentWidget(pageProgression);
    emit SignalTraiteDetectionsMultiples();
}

