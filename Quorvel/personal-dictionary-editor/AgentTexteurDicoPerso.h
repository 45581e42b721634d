#pragma once

// The text agent through which the program's tools (the corrector, the
// dictionaries, the guides) work on the formatted text being edited in the
// personal dictionaries window: the definition of a dictionary entry or the
// explanation of an alert rule. The agent follows the window's current edit
// panel; its single zone maps that panel's text field onto the zone interface.
//
// The window and its fields may go while a tool still holds the agent or the
// zone (the corrector keeps zones in its own shared pointers): both keep
// guarded pointers, and every operation on a field that is gone does nothing.
// GUI thread only.

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QTextEdit>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/strings/UniChaine.h"

class AgentTexteurDicoPerso;
class FenDicoPersoQt;

class ZoneDeTexteDicoPerso : public InterfaceQuorvelZoneDeTexte {
public:
    // The zone takes the agent's text field and reads its selection; the
    // name is not kept.
    ZoneDeTexteDicoPerso(AgentTexteurDicoPerso *agent, UniChaine const &nom);
    ~ZoneDeTexteDicoPerso() override;

    int32_t DonneDebutSelection() const override { return debutSelection; }
    int32_t DonneFinSelection() const override { return finSelection; }
    UniChaine DonneIdentifiant() const override { return nom; }
    // The live text of the field, from its start to its end.
    TexteZone DonneTexteAvecAttributs() const override;
    // The length of the kept copy, which starts empty.
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(copie.Longueur()); }
    // Whether the field still holds the text there: the corrector asks it
    // before it writes an edit of its window into the field.
    bool TexteCorrespond(int debut, int fin, nbk::ChaineN const &texte) override;
    bool TexteEstEgal(int debut, int fin, nbk::ChaineN const &texte) override;
    // Whether the field still holds the context the corrector saw; the field
    // is not changed.
    bool AppliqueCorrection(int debut, int fin, int longueurCorrection, UniChaine const &texteContexte,
                            int debutContexte, int finContexte, bool plusieurs) override;
    void SelectionneIntervalle(int debut, int fin) override;
    // The correction written into the field when its context still matches.
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &texteContexte,
                             int debutContexte, int finContexte, bool plusieurs) override;

    // The position of the end of the field's document; 0 without a field.
    int DonneFinTexte() const;
    // The field's text between the two positions; the null text without a
    // field or for a range outside it.
    UniChaine DonneTexteEntre(int debut, int fin) const;
    // The kept selection read again from the field (0, 0 without one).
    void ActualiseSelection();
    // [debut, fin) of the field replaced by the text; false, the field
    // unchanged, without a field or for a range outside it.
    bool Remplace(int debut, int fin, UniChaine const &texte);

    QTextEdit *DonneChamp() const { return champ.data(); }
    // The agent forgets the zone it no longer holds.
    void OublieAgent() { agent = nullptr; }
    AgentTexteurDicoPerso *DonneAgent() const { return agent; }

private:
    int32_t debutSelection = 0;
    int32_t finSelection = 0;
    AgentTexteurDicoPerso *agent;
    TexteZone copie;
    UniChaine nom;
    QPointer<QTextEdit> champ;
};

// A new zone on the agent, its self-reference set.
std::shared_ptr<ZoneDeTexteDicoPerso> CreeZoneDeTexteDicoPerso(AgentTexteurDicoPerso *agent, UniChaine const &nom);

class AgentTexteurDicoPerso : public AgentTexteurQuorvelEtendu {
public:
    // The reserved document identifier of the window's text.
    static constexpr char16_t kIdDocument[] = u"DicoPerso";

    explicit AgentTexteurDicoPerso(UniChaine const &description);
    ~AgentTexteurDicoPerso() override;

    // The agent factory of "DicoPerso", registered at start-up.
    static void InscrisFabrique();

    // ---- The launcher's routines ----
    // The program's personal dictionaries window; null when there is none.
    static FenDicoPersoQt *DonneFenDicoPerso();
    // 0 without a window, for a hidden one or its empty panel; 1 the
    // dictionary entry panel, 2 the rule panel.
    static int DonneTypePanneauDicoPerso();
    static UniChaine DonneDescriptionTypePanneau(int type);
    // The window's own pieces ("Application", "Classe", "TexteFenetre", "Id");
    // quotes and semicolons of the title, which would cut a piece, are left out.
    static UniChaine DonneDescriptionFenetre(FenDicoPersoQt const &fenetre);
    // The description the launcher gives the agent: the window's pieces then
    // the panel's; empty without a window.
    static UniChaine DonneDescription();

    // ---- InterfaceAgentTexteur ----
    bool EstLienPret() override { return true; }
    bool LienEstRompu() override;
    UniChemin DonneCheminDocument() override { return UniChemin(); }
    int DonneFormatTexte() override { return 3; }
    void DonneIconeTexteur(ImageCommune &) override {}
    UniChaine DonneUidDocument() override { return UniChaine(); }
    UniChaine DonneNomApplication() override { return UniChaine(u"Quorvel"); }
    UniChaine DonneSeparateurParagraphes() override { return UniChaine(u"\r\n"); }
    UniChaine DonneReglagesCorrection() override { return UniChaine(); }
    UniChaine DonneNomDocument() override;
    bool CapaciteTexteur1() override { return true; }
    bool CapaciteTexteur2() override { return false; }
    bool GardeAgentsActifsApresRetour() override { return true; }
    bool EstEditeurInterne() override { return false; }
    bool EtatCorrectionEstGereParTexteur() override { return false; }
    void SignaleEtatLien(bool) override;
    bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien) override;
    bool CapaciteTexteur4() override { return true; }
    bool LienTexteurEtabli() override { return true; }
    int DonneLgMinPropositionComparaison() override { return 5; }
    bool AccepteRetoursDeLigne() override { return true; }
    bool CapaciteTexteur6() override { return true; }
    void DemandeLienTexteur(bool) override;
    void ActiveFenetreTexteur() override;
    bool TexteEstSynchronise() override { return true; }
    bool DocumentAChange() override { return true; }
    UniChaine DonneTextePourOutils(int &debut, int &fin) override;
    bool PeutRemplacerAvecDictionnaires() override { return true; }
    void RemplaceEtReselectionne(UniChaine const &texte) override;
    // The kept selection moved by the two deltas, then selected in the field.
    void AjusteSelectionPourOutils(int deltaDebut, int deltaFin);

    // ---- InterfaceQuorvelAgentTexteur and the program's extensions ----
    void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues) override;
    void RafraichisZonesDeTexte(ListeZonesDeTexte &) override;
    int DonneFormatTexteDocument(int) override { return DonneFormatTexte(); }
    int DonneCodeDocumentIndex(int) override { return 9; }
    int DonneCode() const { return 9; }
    bool DocumentEstModifie(int) override { return true; }
    bool EstIndexDocumentValide(int) override { return true; }

    // What the link found.
    int DonneTypePanneau() const { return typePanneau; }
    std::shared_ptr<ZoneDeTexteDicoPerso> const &DonneZone() const { return zone; }
    QTextEdit *DonneChamp() const { return champ.data(); }

private:
    int32_t typePanneau = 0;
    std::shared_ptr<ZoneDeTexteDicoPerso> zone;
    QPointer<FenDicoPersoQt> fenetre;
    QPointer<QTextEdit> champ;
};

// A tool (2 dictionaries, 3 guides, 1 the corrector, or the kind a connector
// asks for) launched on the text being edited in the personal dictionaries
// window; false, nothing done, when there is no such window.
bool LanceOutilDicoPerso(int outil, uint32_t argument);
