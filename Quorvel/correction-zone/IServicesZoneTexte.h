#pragma once

// What the corrected-text view and the detections list ask of the correction
// zone that holds them: its bubble, its margin, its keys and menus, and the
// documents of a multi-document correction. The zone implements it; the views
// know the zone only through it.
//
// GUI thread only.

#include <functional>

#include <QPoint>
#include <QRect>
#include <QStringList>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/IdPrisme.h"

class AgentTexteur;
class CtrlCorrecteur;
class EntreePrisme;
class Filtre;
class IFenetreCorrecteur;
class QKeyEvent;
class QObject;
class QString;
class SouligneQt;
class TexteCorrigeQt;
struct LesMarquesSousPointeur;

class IServicesZoneTexte {
public:
    IServicesZoneTexte() = default;
    IServicesZoneTexte(IServicesZoneTexte const &) = delete;
    IServicesZoneTexte &operator=(IServicesZoneTexte const &) = delete;
    virtual ~IServicesZoneTexte();

    // ---- The bubble ----
    virtual bool AInfobulle() const = 0;
    virtual bool InfobulleVisible() const = 0;
    // Its rectangle in global coordinates.
    virtual QRect RectangleGlobalInfobulle() const = 0;
    // The gap left between the underline it explains and its top.
    virtual int EcartVerticalInfobulle() const = 0;
    // The controller re-opened it at the end of one of its operations.
    virtual bool InfobulleRouvrable() const = 0;
    virtual SouligneQt *SouligneDeLInfobulle() const = 0;
    virtual bool InfobulleATexteSelectionne() const = 0;
    virtual void CopieTexteInfobulle() = 0;
    // Follows its underline after the text moved.
    virtual void AjustePositionInfobulle() = 0;
    virtual void ZoomeInfobulle(double facteur) = 0;

    // ---- The window ----
    // The margin's width when it is shown, else 0.
    virtual int LargeurMargeVisible() const = 0;
    // The zone's navigation keys; true when one was run.
    virtual bool ExecuteRaccourciClavier(bool altOuMeta, bool controle, bool majuscule, int touche) = 0;
    // The key is one of the corrector window's enabled shortcuts.
    virtual bool EstRaccourciDeLaFenetre(QKeyEvent const *evenement) const = 0;
    virtual void DemandeMenuContextuel(int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                                       bool depuisInfobulle, bool cacheInfobulle, QPoint positionGlobale) = 0;
    // The marks now under the pointer (the zone gives them to the controller).
    virtual void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &marques) = 0;
    // The accessibility keys: the next (or previous) control of the zone.
    virtual void DonneFocusControleVoisin(bool suivant) = 0;

    // ---- Multi-document correction ----
    // The source row of the current document, -1 when there is none.
    virtual int DonneLigneDocumentCourant() const = 0;
    virtual void SelectionneDocument(int ligne) = 0;

    // ---- The detections list ----
    // The selected row's rectangle in global coordinates while the list has the
    // focus, else an empty rectangle.
    virtual QRect DonneRectangleSelectionListe() const = 0;
    // Whether the user checked the prism's section (the controller keeps it).
    virtual bool DonneEtatCochePrisme(IdPrisme id) const = 0;

    // ---- What the correction bubble asks of its zone ----
    // The corrected-text view the bubble explains, or null.
    virtual TexteCorrigeQt *DonneTexteCorrigeInfobulle() const = 0;
    // The text of the bubble's detection (the corrector window's selection).
    virtual UniChaine DonneTexteSelectionneInfobulle() const = 0;
    // The control bar's rectangle in global coordinates while it shows, else
    // an empty rectangle.
    virtual QRect DonneRectBarreDeControle() const = 0;
    // The corrector window shows its rephrasing mode.
    virtual bool EstModeReformulation() const = 0;
    // Asks whether the rows' spellings have close words (the loupe button): the
    // texts are read when the search starts, the answer comes later, maybe
    // after the rows were rebuilt. A new request replaces the pending one.
    virtual void DemandePropositionsLexicalesInfobulle(std::function<QStringList()> textes,
                                                       std::function<void(bool)> reponse) = 0;
    virtual void AnnuleDemandePropositionsLexicales() = 0;

    // ---- What the control bar, the language control and the detailed analysis ask ----
    // The window that holds the zone; null while the zone is built or torn
    // down (as the controller then): the bars then show nothing.
    virtual IFenetreCorrecteur *DonneFenetreDeZone() const = 0;
    // The prism's pane is selected in the panes list, as by the user.
    virtual void SelectionnePrismeDeZone(Filtre const *prisme) = 0;
    // A language entry of the control bar was clicked: the zone forwards it.
    virtual void SignaleLangueCliquay(eLangue langue) = 0;

    // ---- What the favourites bar, the prism drags and the documents view ask ----
    // The zone's controller; the bars above ask it too.
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const = 0;
    // The root of the zone's prisms tree; null while there is none.
    virtual EntreePrisme *DonneRacinePrismes() const = 0;
    // The prism of the current item of the panes list, null without one.
    virtual Filtre const *DonnePrismeItemCourant() const = 0;
    // A favourite was chosen: the node of the identifier (none: nothing) keeps
    // parBouton, the controller keeps choisir as its prism's check state, and
    // when choisir the window selects the prism.
    virtual void ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton) = 0;
    // The prisms context menu of a favourite prism, at a global position.
    virtual void AfficheMenuPrismes(QPoint positionGlobale, Filtre const *prisme) = 0;
    // The other corrector windows rebuild their favourites bars.
    virtual void DemandeActualisationBarresFavoris(bool rechargerFavoris) = 0;
    // The object that emits "SignalPrismeSelectionnay(QString,bool,bool)" when
    // the zone's prism changes (the favourites bar follows it).
    virtual QObject *DonneEmetteurPrismes() = 0;
    // The text agent of a folder correction; null otherwise.
    virtual AgentTexteur *DonneAgentTexteur() const = 0;
    // The documents list's sort mode (0 name, 1 language, 2 count, 3 date, 4 path).
    virtual int DonneModeTriDocuments() const = 0;
    // The prism configuration list's toggle: the node's prism leaves the
    // favourites (retirer) or joins them, its favourite flag flips and the
    // zone refreshes.
    virtual void BasculeFavoriEntree(bool retirer, EntreePrisme *entree) = 0;

    // The node and the prism of an identifier in the zone's tree, or null.
    EntreePrisme *TrouveEntreePrisme(QString const &identifiant) const;
    Filtre const *TrouvePrisme(QString const &identifiant) const;
};
