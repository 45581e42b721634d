#pragma once

// The interfaces through which the corrector, the dictionaries and the guides
// read and write a document that is not theirs: a text agent (one document of a
// connected application, a folder of files, an editor field of the program) and
// the text zones it hands out. Each interface gives the defaults every agent
// keeps unless it answers otherwise; an agent derives InterfaceQuorvelAgentTexteur
// (whose bases InterfaceAgentTexteur and InterfaceTexteur are virtual, so that a
// mail agent's InterfaceAgentCourrielleur shares the same InterfaceTexteur part).

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ImageCommune;
class InfosInterfaceTexteur;
class InterfaceAgentTexteur;
class InterfaceAgentCourrielleur;
class InterfaceQuorvelZoneDeTexte;

namespace nbk {
class TamponMemoire;
}

using TexteZone = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;
using ListeZonesDeTexte = std::vector<std::shared_ptr<InterfaceQuorvelZoneDeTexte>>;

// A text source as its host describes it: pairs of a name, an equals sign and a
// quoted value, separated by ";". The "Id" pair names the host editor's window
// (decimal); 0 without one.
class InterfaceTexteur {
public:
    explicit InterfaceTexteur(UniChaine const &identification);
    InterfaceTexteur(InterfaceTexteur const &) = delete;
    InterfaceTexteur &operator=(InterfaceTexteur const &) = delete;
    virtual ~InterfaceTexteur();

    UniChaine const &DonneIdentification() const { return identification; }
    uint64_t DonneFenetreHote() const { return fenetreHote; }

    // The agent part of this source; none for a source that is no agent.
    virtual InterfaceAgentTexteur *DonneAgentTexteur() { return nullptr; }
    // The mail part, for hosts that can check a mail before it is sent.
    virtual InterfaceAgentCourrielleur *DonneAgentCourrielleur() { return nullptr; }

private:
    UniChaine identification;
    uint64_t fenetreHote = 0;
    uint64_t reserve = 0;
};

// The agent of one document (or one folder). The requests that need the host
// answer their "not reachable" value by default: no host, nothing changes.
class InterfaceAgentTexteur : public virtual InterfaceTexteur {
public:
    // The marker (the bytes 7 and 17) that no real agent type equals.
    static constexpr uint16_t kTypeAgentParDefaut = 0x1107;

    explicit InterfaceAgentTexteur(UniChaine const &identification);
    ~InterfaceAgentTexteur() override;

    virtual bool EstLienPret() { return true; }
    virtual void DebuteCorrection() {}
    virtual bool LienEstRompu() { return false; }
    virtual uint16_t DonneTypeAgent() { return kTypeAgentParDefaut; }
    virtual UniChaine DonneTypeAgentChaine();
    virtual UniChemin DonneCheminExecutable() { return UniChemin(); }
    virtual UniChemin DonneCheminDocument() { return UniChemin(); }
    // A buffer owned by the caller, or none.
    virtual nbk::TamponMemoire *DonneDonneesEtatCorrection() { return nullptr; }
    virtual int DonneFormatTexte() { return 0; }
    virtual void DonneIconeTexteur(ImageCommune &) {}
    virtual UniChaine DonneUidDocument() { return UniChaine(); }
    // The key the host gives the document for its preferences; empty when
    // it gives none.
    virtual UniChaine DonneCleDocument() { return UniChaine(); }
    virtual UniChaine DonneNomApplication() { return UniChaine(); }
    virtual UniChaine DonneSeparateurParagraphes() { return UniChaine(u"\n"); }
    virtual UniChaine DonneReglagesCorrection() { return UniChaine(); }
    virtual UniChaine DonneNomDocument() { return UniChaine(); }
    virtual void EnvoieEtatCorrection(nbk::TamponMemoire const &) {}
    virtual bool CapaciteTexteur1() { return false; }
    virtual bool CapaciteTexteur2() { return false; }
    virtual bool GardeAgentsActifsApresRetour() { return false; }
    virtual bool EstEditeurInterne() { return false; }
    virtual bool EtatCorrectionEstGereParTexteur() { return false; }
    virtual void SignaleEtatLien(bool) {}
    // The link with the host; false when the host cannot be reached.
    virtual bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien);
    virtual bool CapaciteTexteur4() { return false; }
    virtual bool LienTexteurEtabli() { return false; }
    virtual int DonneLgMinPropositionComparaison() { return 5; }
    virtual bool AccepteRetoursDeLigne() { return true; }
    virtual bool CapaciteTexteur6() { return true; }
    virtual void DemandeLienTexteur(bool) {}
    virtual void ActiveFenetreTexteur() {}
    virtual void TermineCorrection() {}
    virtual void DetacheTexteur() {}
    virtual void SuspendsActivites() {}
    virtual void NotifieCorrectionsAppliquees() {}
    virtual bool TexteEstSynchronise() { return true; }
    virtual bool DocumentAChange() { return false; }
    // The text around the host's selection, and the selection in it.
    virtual UniChaine DonneTextePourOutils(int &, int &) { return UniChaine(); }
    virtual bool PeutRemplacerAvecDictionnaires() { return false; }
    virtual void RemplaceEtReselectionne(UniChaine const &) {}
    // Whether every document asked was written: a correction never closes over
    // a failed save. Nothing to write by default.
    virtual bool EnregistreTousLesDocuments() { return true; }
    virtual bool EnregistreDocument(int) { return true; }

    // The description the tool was launched with (a copy); none before.
    virtual InfosInterfaceTexteur const *DonneInfos() const { return infos.get(); }
    virtual void MetsInfos(InfosInterfaceTexteur const &nouvelles);

    // The connector's range of interface versions, set before the handshake.
    UniChaine versionIATMin;
    UniChaine versionIATMax;

private:
    std::unique_ptr<InfosInterfaceTexteur> infos;
};

class InterfaceQuorvelAgentTexteur : public virtual InterfaceAgentTexteur {
public:
    explicit InterfaceQuorvelAgentTexteur(UniChaine const &identification);
    ~InterfaceQuorvelAgentTexteur() override;

    InterfaceAgentTexteur *DonneAgentTexteur() override { return this; }

    virtual UniChaine DonneTexteCourriel() { return UniChaine(); }
    // Appends one zone per zone of the document; those already known are told
    // to the host so that it can keep their order.
    virtual void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues);
    virtual void RafraichisZonesDeTexte(ListeZonesDeTexte &zones);
    virtual bool IndicateurTexteur() { return false; }
    virtual int DonneFormatTexteDocument(int) { return DonneFormatTexte(); }
    virtual UniChemin DonneCheminDocumentIndex(int) { return UniChemin(); }
    virtual UniChemin DonneCheminRelatifDocumentIndex(int) { return UniChemin(); }
};

// The mail part of an agent whose host is a mail client.
class InterfaceAgentCourrielleur : public virtual InterfaceTexteur {
public:
    explicit InterfaceAgentCourrielleur(UniChaine const &identification);
    ~InterfaceAgentCourrielleur() override;

    virtual UniChaine DonneNomExpediteur() { return UniChaine(); }
    virtual UniChaine DonneTexteCourrielPourVerification() { return UniChaine(); }
    virtual bool EnvoieCourriel() { return false; }
    virtual bool PeutEnvoyerCourriel() { return false; }
    // Whether the e-mail carries attachments (an e-mail that mentions one
    // then misses none).
    virtual bool APiecesJointes() { return false; }
};

// One stretch of editable text of a document. Positions are character offsets
// in the zone's text.
class InterfaceZoneDeTexte {
public:
    InterfaceZoneDeTexte() = default;
    InterfaceZoneDeTexte(InterfaceZoneDeTexte const &) = delete;
    InterfaceZoneDeTexte &operator=(InterfaceZoneDeTexte const &) = delete;
    virtual ~InterfaceZoneDeTexte();

    virtual nbk::ChaineN DonneTexte() const { return DonneTexteAvecAttributs().Chaine(); }
    virtual UniChaine DonneNomAffiche() const { return UniChaine(); }
    virtual int32_t DonneDebutSelection() const = 0;
    virtual int32_t DonneFinSelection() const = 0;
    virtual UniChaine DonneIdentifiant() const = 0;
    virtual TexteZone DonneTexteAvecAttributs() const = 0;
    virtual bool PredicatZoneA() const { return false; }
    virtual uint32_t DonneLongueur() const = 0;
    // Replaces [debut, fin) of the zone's own copy; the host is not told.
    // False, and nothing changed, unless 0 <= debut <= fin <= the length.
    virtual bool RemplaceDansCopie(int debut, int fin, UniChaine const &texte);
    virtual bool TexteCorrespond(int debut, int fin, nbk::ChaineN const &texte) = 0;
    virtual bool VerifieTexte(int debut, int fin, nbk::ChaineN const &texte) { return TexteEstEgal(debut, fin, texte); }
    virtual bool TexteEstEgal(int debut, int fin, nbk::ChaineN const &texte) = 0;
    virtual bool AppliqueCorrection(int debut, int fin, int longueurCorrection, UniChaine const &texteContexte,
                                    int debutContexte, int finContexte, bool plusieurs) = 0;
    virtual bool PredicatZoneB() const { return false; }
    virtual void SelectionneIntervalle(int debut, int fin) = 0;
    virtual bool EstSujetCourriel() const { return false; }
};

class InterfaceQuorvelZoneDeTexte : public InterfaceZoneDeTexte,
                                    public std::enable_shared_from_this<InterfaceQuorvelZoneDeTexte> {
public:
    ~InterfaceQuorvelZoneDeTexte() override;

    bool AppliqueCorrection(int, int, int, UniChaine const &, int, int, bool) override { return true; }
    // Writes a correction into the host, with the context it replaces; true
    // when the host applied it.
    virtual bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &texteContexte,
                                     int debutContexte, int finContexte, bool plusieurs) = 0;
    // Throws std::bad_weak_ptr for a zone that no shared pointer owns.
    std::shared_ptr<InterfaceQuorvelZoneDeTexte> DonnePointeurPartage() { return shared_from_this(); }
};

// A plain description of one zone, filled once by the zone-list reader.
class InfosZoneDeTexte : public InterfaceQuorvelZoneDeTexte {
public:
    InfosZoneDeTexte(UniChaine identifiant, TexteZone texte, int32_t debutSelection, int32_t finSelection);
    ~InfosZoneDeTexte() override;

    int32_t DonneDebutSelection() const override { return debutSelection; }
    int32_t DonneFinSelection() const override { return finSelection; }
    UniChaine DonneIdentifiant() const override { return identifiant; }
    TexteZone DonneTexteAvecAttributs() const override { return texte; }
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.Longueur()); }
    bool RemplaceDansCopie(int, int, UniChaine const &) override { return false; }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    bool CorrigeAvecContexte(int, int, UniChaine const &, UniChaine const &, int, int, bool) override { return true; }
    void SelectionneIntervalle(int, int) override {}

private:
    UniChaine identifiant;
    TexteZone texte;
    int32_t debutSelection;
    int32_t finSelection;
};

// Reads a connector's reply to the zones request (its "_dib100" array) and
// appends one description per zone, in order. A reply that is not an object, an
// element that is not an object, an identifier that is not a string, or a
// selection position that is not a number or a boolean within the signed 32-bit
// range refuses the whole reply: nlohmann::json::type_error is raised and
// nothing is appended. A selection is clamped to 0 <= start <= end <= length.
void LisZonesDeTexte(nlohmann::json const &reponse, std::vector<std::shared_ptr<InfosZoneDeTexte>> &zones);

// A detection that is not handled (the host refused a correction with a
// message); the kind tells the controller how to go on.
class ExceptionTraiteDetection : public nbk::exceptions::Exception {
public:
    ExceptionTraiteDetection(UniChaine const &message, UniChaine const &explication, int type);
    ~ExceptionTraiteDetection() override;
    int DonneType() const { return type; }

private:
    int type;
};
