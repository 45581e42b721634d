#pragma once

// The correction bubble of a corrector window. Declared ahead so that the rows
// of the detections list can keep their back-link to the bubble that shows
// them; the bubble itself (its target, its page and its states) completes this
// class.

#include <cstdint>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class Souligne;

// One item of the bubble: a proposal, the spelling as written, an explanation.
struct ItemInfobulle {
    // Kinds.
    static constexpr int kExplication = 1;
    static constexpr int kGraphieEcrite = 2;
    static constexpr int kGraphieCorrigee = 3;
    static constexpr int kCorrectionARetablir = 4;
    static constexpr int kAvecSuggestion = 5;
    static constexpr int kReformulation = 6;
    // A bubble shows at most this many items.
    static constexpr int kMaxItems = 8;

    // The text, with the tags the bubble's page reads.
    UniChaine texte;
    int genre = 0;
    // The command flags the controller offers for the item.
    uint64_t commandes = 0;
    // The item of the token's current analysis, among several.
    bool courant = false;
    // The engine finds the proposal very different from the text.
    bool tresDifferente = false;
};

class Affichage;
class UniChemin;

// What a correction bubble is about, and the page it shows. The concrete
// bubble of the correction zone implements the pure operations (visibility,
// buttons, loading a page into its HTML view); the controller sets the target
// and the state, and hands it explanation XML.
class Tooltip {
public:
    // States.
    static constexpr int kFermee = 0;
    static constexpr int kCorrection = 1;
    static constexpr int kNatureEtFonction = 2;
    static constexpr int kReformulation = 3;

    Tooltip() = default;
    Tooltip(Tooltip const &) = delete;
    Tooltip &operator=(Tooltip const &) = delete;
    virtual ~Tooltip();

    // The current analysis number of the explained token.
    virtual void MetsNoAnalyse(int noAnalyse) = 0;
    // The text selected in the bubble's page; false when none.
    virtual bool DonneTexteSelectionne(UniChaine &texte) = 0;
    // The bubble is shown or about to be shown.
    virtual bool EstVisible() const = 0;
    // Shows or hides the bubble after a state change.
    virtual void ActualiseVisibilite(bool montrer, Tooltip *precedente) = 0;
    // The items to show, and the number shown with them (the detections of
    // the row's group, or of the token).
    virtual void PrepareBoutons(int nb, ItemInfobulle const *liste, int nombre) = 0;
    // Loads a complete page into the bubble's HTML view, relative links
    // resolved against the folder.
    virtual void AffichePage(UniChaine const &html, UniChemin const &dossierDeBase) = 0;
    // The target: the window range, the sentence display, the underline, the
    // detections-list row and the token. The previous row is released first,
    // so at most one row believes this bubble shows it.
    virtual void MetsCible(int debut, int fin, Affichage *affichage, Souligne *souligne, ElementLDD *element,
                           int noJeton, bool indicateur);
    // Composes the explanation XML into the bubble's page and shows it; a
    // transformation that fails or gives nothing shows the empty page.
    virtual void AfficheXML(UniChaine const &xml);
    // The explanation XML through the tooltip sheet, as an XHTML fragment that
    // holds only what the sheet writes; empty on any failure, never throws.
    static UniChaine ComposeContenu(UniChaine const &xml);
    // HTML as the tooltip sheet writes it, read back as well-formed XHTML that
    // keeps only the sheet's blocks, spans, light markup and links of the
    // program's scheme; any text is accepted.
    static UniChaine EnXHTML(UniChaine const &html);
    // The whole page around a fragment: the bubble's style sheets and scripts,
    // all named relative to the bubble's folder of the display folder.
    static UniChaine ComposePage(UniChaine const &contenu);
    virtual void MetsEtat(int nouvelEtat);
    virtual void MontreBoutonsSecondaires(bool montrer) = 0;
    virtual void MetsNoProposition(int no) { noProposition = no; }
    virtual void MetsNbPropositions(int nb) { nbPropositions = nb; }
    virtual void DesactiveBoutons(bool desactiver) = 0;
    virtual void ActualiseBoutons() {}
    virtual void MontreNavigationPropositions(bool montrer) = 0;
    // The header over the command buttons of a rephrasing page, and the
    // commands of its buttons in their order.
    virtual void MetsBoutonsCommandes(UniChaine const &entete, std::vector<uint64_t> const &commandes)
    {
        enteteBoutons = entete;
        commandesBoutons = commandes;
    }
    UniChaine const &DonneEnteteBoutons() const { return enteteBoutons; }
    std::vector<uint64_t> const &DonneCommandesBoutons() const { return commandesBoutons; }

    Affichage *DonneAffichage() const { return affichage; }
    Souligne *DonneSouligne() const { return souligne; }
    // The detections-list row the bubble explains, or null.
    ElementLDD *DonneElement() const { return element; }
    int DonneDebut() const { return debut; }
    int DonneFin() const { return fin; }
    int DonneNoJeton() const { return noJeton; }
    int DonneEtat() const { return etat; }
    bool DonneIndicateurCible() const { return indicateurCible; }
    bool EstMasquee() const { return masquee; }
    void MetsMasquee(bool oui) { masquee = oui; }
    bool DonneAffichageDirect() const { return affichageDirect; }
    void MetsAffichageDirect(bool oui) { affichageDirect = oui; }
    bool ReformulationAffichee() const { return reformulationAffichee; }
    void MetsReformulationAffichee(bool oui) { reformulationAffichee = oui; }
    int DonneNbPropositions() const { return nbPropositions; }
    int DonneNoProposition() const { return noProposition; }

    // Forgets the row when the bubble shows it (the row is going away).
    void OublieElement(ElementLDD const *ancien)
    {
        if (element == ancien)
            element = nullptr;
    }
    // Forgets the underline when it is the bubble's (it is being destroyed).
    void OublieSouligne(Souligne const *ancien)
    {
        if (souligne == ancien)
            souligne = nullptr;
    }

protected:
    Affichage *affichage = nullptr;
    Souligne *souligne = nullptr;
    ElementLDD *element = nullptr;
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t noJeton = -1;
    int32_t etat = kCorrection;
    bool drapeau1 = false;
    bool indicateurCible = false;
    bool masquee = false;
    bool affichageDirect = false;
    bool reformulationAffichee = false;
    bool drapeau2 = false;
    bool drapeau3 = false;
    int32_t nbPropositions = 0;
    int32_t noProposition = 0;
    UniChaine enteteBoutons;
    std::vector<uint64_t> commandesBoutons;
};
