#pragma once

// The corrector window as its controller sees it: everything the controller
// wants shown, read or changed in its tab goes through this interface, and the
// same object is its undo manager. The correction zone implements it.
//
// Declared ahead with the operations the controller calls so far; each part of
// the controller adds the operations it calls. Positions are character
// positions in the window's text; -1 as an end means the end of the text.
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/corrector/IGestionnaireUndo.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"

#include <vector>

class AffichageJeton;
class ContextePerso;
class QWidget;
class CtrlCorrecteur;
class ElementLDD;
class FenAnaDet;
class Favori;
class Filtre;
class Separateur;
class Souligne;
class Tooltip;
enum class eLangue : int32_t;

class IFenCorrecteur : public IGestionnaireUndo {
public:
    IFenCorrecteur() = default;
    ~IFenCorrecteur() override;

    // ---- The window of a new correction ----
    // The window interface of a new correction: a new tab of the first open
    // ordinary corrector window, unless a new window is asked for or the
    // settings want one window per correction; a new window is a
    // multi-document one exactly when asked for. Null when no window could
    // give a zone. The corrector window defines it: the correctors' manager
    // opens corrections without knowing the windows.
    static IFenCorrecteur *DonneFenCorrecteurPour(ContextePerso *contexte, bool nouvelleFenetre);
    // The window brings this correction's tab to the front (nothing by default).
    virtual void MetsAuPremierPlan() {}
    // The agent's information changed: the window's title, tab and buttons
    // follow (nothing by default).
    virtual void SignaleInfosTexteur() {}

    // ---- Text ----
    // Replaces the range by the text; as a user edit when the flag is set.
    virtual void RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur) = 0;
    virtual void SupprimeTexte(int debut, int fin) = 0;
    // Between these, the removals are laid out together once the last one is
    // made (nothing by default): removing many ranges one by one would lay
    // out the rest of the text again after each.
    virtual void DebuteSuppressionsGroupees() {}
    virtual void TermineSuppressionsGroupees() {}
    virtual UniChaine DonneTexte(int debut, int fin) const = 0;
    virtual UniChaine DonneToutLeTexte() const = 0;
    virtual int DonneLongueurTexte() const = 0;
    virtual UniChaine DonneTexteSelectionne() const = 0;
    virtual void DonneSelection(int &position, int &ancre) const = 0;
    virtual void DeselectionneTexte() = 0;
    virtual void MetsLectureSeule(bool lectureSeule) = 0;
    // Text updates are held while suspended (nothing by default).
    virtual void SuspendsMisesAJourTexte() {}
    virtual void ReprendsMisesAJourTexte() {}
    virtual void DonneFocusTexte() = 0;

    // ---- Window ----
    virtual void MetsTitre(UniChaine const &titre) = 0;
    virtual bool EstVisible() const = 0;
    virtual void DesactiveImpression() = 0;
    // The allowed commands: the window enables its buttons and entries by them.
    virtual void AjusteBoutonsEtMenus(eCommandesCorrecteur commandes) = 0;
    // The detections list is rebuilt.
    virtual void ActualiseListeDetections() = 0;
    // Ends a grouped update when the controller groups its updates.
    virtual void TermineMiseAJourGroupee() = 0;
    // A text agent was attached (nothing by default).
    virtual void TexteurAttache() {}
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const = 0;

    // ---- What the sentence displays put into the window ----
    // Inserts a run of a sentence's text at the position, drawn in a text state
    // (1 normal, 2 not recognised, 3 not yet analysed, 4 rephrasing).
    virtual void RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genre, int position);
    // Draws the range [position, position + longueur) in another text state.
    virtual void ChangeAttributTexte(int position, int longueur, int genre);
    // Whether the window holds at the position exactly what
    // RemplaceTexteAttribue would write there (the colour of the state genre
    // too when genre is above 0): a sentence whose text did not change need
    // not be written again. False by default, which always writes it.
    virtual bool TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &texte, int position, int genre) const;
    // A separator line, owned by the display that asks for it; null when the
    // window draws none.
    virtual Separateur *CreeSeparateur();
    virtual Separateur *InitialiseSeparateur(Separateur *separateur, int position);
    // An underline of the token record over the tokens debut to fin, owned by
    // the record; null lets the record make one without window.
    virtual Souligne *CreeSouligneIntervalle(AffichageJeton *bloc, int debut, int fin);
    // Moves an underline to the window range [debut, fin).
    virtual void DeplaceSouligne(Souligne *souligne, int debut, int fin);
    // The range [debut, fin] holds an analysed sentence.
    virtual void IntervalleAnalyse(int debut, int fin);
    // The range of the text the window shows; the whole text by default.
    virtual void DonneZoneVisible(int &debut, int &fin) const;

    // ---- Highlights ----
    // Adds a highlight over [debut, fin] for the element (which may be null);
    // a colour of kind none adds nothing.
    virtual void AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur,
                                    OptionsSurlignage const &options, ElementLDD *element);
    // Removes the highlights lying inside the range (every one when debut is
    // -1); when selectif, only those of the rephrasing colours and the empty ones.
    virtual void SurligneIntervalle(int debut, int fin, bool selectif);
    // Deletes the detection underlines inside the range (-1: all of them).
    virtual void ActualiseMarques(int debut, int fin);
    // Selects the range (with avecBloc the block range first), scrolled into
    // view when defiler, centred with a margin when centrer.
    virtual void SelectionneIntervalle(int debut, int fin, bool defiler, bool centrer, bool b, bool avecBloc,
                                       int debutBloc, int finBloc, bool d);

    // ---- What the controller's correction cycle asks; the defaults do nothing ----
    // The application's display setting after new preferences were applied.
    virtual void AppliqueReglageAffichage(int) {}
    // The corrector's tab is brought to the front.
    virtual void MetsAvantPlan() {}
    // The prism is selected as if the user had chosen it.
    virtual void SelectionnePrisme(Filtre const *) {}
    // The initial prism is chosen again (rephrasing settings changed).
    virtual void ChoisisPrismeInitial() {}
    // The rephrasing lists are made now (a rephrasing is asked outside the
    // rephrasing mode, which otherwise makes them); nothing by default.
    virtual void PrepareListesReformulation() {}

    // ---- What writing into the document asks; the defaults do nothing ----
    // The widget over which the correction's alerts and wait indicator show;
    // none by default.
    virtual QWidget *DonneFenetreParente() const { return nullptr; }
    // A document of the folder view was written into.
    virtual void ActualiseVueMultiDoc() {}
    // The marks after the position move by delta (a typed edit).
    virtual void DecaleMarques(int, int) {}

    // ---- What following the current detection asks; the defaults do nothing ----
    // The zone's detailed-analysis window, made on the first call; none by default.
    virtual FenAnaDet *DonneFenAnalyseDetaillee() { return nullptr; }
    // The corrections list shows and selects the row (its parent expanded when
    // deploie); the selection is cleared when the row is not there.
    virtual void RafraichisListeCorrections(ElementLDD *, bool) {}
    // A selected list row: its address and the creation number of the
    // element that stood there when the list took it. The address alone can
    // name another element once the row is freed and its storage reused.
    struct RangeeSelectionnee {
        ElementLDD *element = nullptr;
        uint64_t numeroCreation = 0;
    };
    // Whether the detections list is shown, and its selected rows.
    virtual bool LDDEstOuverte() const { return false; }
    virtual void DonneRangeesSelectionnees(std::vector<RangeeSelectionnee> &) const {}
    // Scrolls the text to show the range (mode 1: as the first interval).
    virtual void MontreIntervalle(int, int, int) {}

    // ---- What the documents filters and the removal of displays ask; the defaults do nothing ----
    // The work zones are shown when the current document passes the
    // documents list's filters, hidden otherwise.
    virtual void MontreZonesDeTravail(bool) {}
    // The text view's edit timer stops (the displays it would write back go).
    virtual void ArreteMinuterieTexte() {}

    // ---- What the statistics and the documents list ask; the defaults do nothing ----
    // The statistics bar's texts: the current prism's count, the sentences,
    // the words and the characters.
    virtual void MetsFiltreVueMultiDoc(UniChaine const &, UniChaine const &, UniChaine const &, UniChaine const &) {}
    // The language shares changed: the statistics bar is drawn again.
    virtual void ActualiseBarreStats() {}
    // The language pane shows its results by language, for the language.
    virtual void MetsLangueDuPanneau(bool, int) {}
    // The documents list selects the document's row; the tab is refreshed.
    virtual void SelectionneDocument(int) {}
    virtual void ActualiseOnglet() {}
    // The window refreshes itself a moment later (a change of chosen words
    // while updates are grouped).
    virtual void DemandeMiseAJourDifferee() {}

    // ---- What a change of the current prism asks; the defaults do nothing ----
    // The change begins and ends (the window holds its redraws between them).
    virtual void DebuteChangementPrisme() {}
    virtual void TermineChangementPrisme() {}
    // The grouping panel shows the grouping prism a menu entry chose.
    virtual void AfficheRegroupement(Filtre const *) {}
    // The detections list scrolls to its selected row.
    virtual void DefileVersSelectionListe() {}
    // The free-search prism is shown (true) or left (false).
    virtual void AfficheListe(bool) {}
    // The free search is applied again; the flag says whether its prism changed.
    virtual void AppliqueRechercheLibre(bool) {}
    // Whether the window takes the languages prism with that language mask;
    // whether its categories or time pane takes the row. Both accept by default.
    virtual bool AccepteLanguesAffichees(int) const { return true; }
    virtual bool AccepteLignePanneau(Filtre const *, int) const { return true; }

    // ---- Batches of corrections ----
    // A batch outlasted its first slice: the window disables its text and
    // buttons, shows its progress page and calls the slice until it answers
    // false (its stop action calls CtrlCorrecteur::InterromptsTraitement).
    // Without a progress page, the slices run at once.
    virtual void AfficheProgression(std::function<bool()> const &tranche)
    {
        while (tranche()) {
        }
    }

    // ---- What the corrector's commands ask; the defaults do nothing ----
    // (The list's scrolling to its selection is asked by prism changes too.)
    // The lexical proposals and the synonyms pop-up on the current word.
    virtual void AffichePropositionsLexicales() {}
    virtual void AffichePropositionsSynonymes() {}
    // The whole text goes to the clipboard; the window closes.
    virtual void CopieToutLeTexte() {}
    virtual void Ferme() {}

    // ---- The correction bubble ----
    // The window's one bubble, which the window owns; asked once, when the
    // controller is attached and has none. Null when the window shows none.
    virtual Tooltip *CreeInfobulle() { return nullptr; }
    // The bubble was shown or hidden: the window places or hides it.
    virtual void ActualiseVisibiliteInfobulle(bool) {}
    // The window stops or starts showing the selection as such.
    virtual void MontreSelection(bool) {}

    // ---- The margin ----
    // The text range shown, with a margin of lines above and below.
    virtual void DonnePlageVisibleAvecMarge(int &debut, int &fin) const { DonneZoneVisible(debut, fin); }
    // The top and bottom, in pixels of the text view's content, of the line
    // that holds the position; (0, 0) when the window lays out no text.
    virtual std::pair<int, int> DonnePointPourPosition(int) const { return {0, 0}; }
    // The text range from the start of the line at height haut to the end of
    // the line at height bas; (-1, -1) when no line is there.
    virtual std::pair<int, int> DonnePositionPourPoint(std::pair<int, int> const &) const { return {-1, -1}; }

    // ---- The bubble's links and the favourites ----
    // A click in a rephrasing bubble: the favourites bar and the exclusive
    // buttons follow.
    virtual void ActualiseBarreFavorisEtBoutons() {}
    // The user chooses which of his favourites lists of the language the
    // favourite goes to.
    virtual void AjouteAuxFavoris(std::shared_ptr<Favori> const &, eLangue) {}

    // ---- Starting, closing and sending ----
    // The status line's text (an e-mail check's alerts); empty clears it.
    virtual void MetsTexteEtat(UniChaine const &) {}
    // The window sets itself up for the agent a correction starts on, and
    // for an e-mail check the first time.
    virtual void InitialisePourTexteur() {}
    virtual void InitialisePourTexteurPremiereFois() {}
    // The application is asked to quit (after the closing checks).
    virtual void DemandeQuitterApplication(bool) {}
    // The document went away: the window stops offering to write into it.
    virtual void TexteurDesactive() {}
};
