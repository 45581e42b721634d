#pragma once

// A text agent over in-memory zones, for the corrector controller's tests: it
// keeps its document's text, hands its zones to the controller, applies the
// corrections written into them, and can be made to change its text behind the
// corrector or to refuse being read.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "Quorvel/application-core/InterfacesTexteur.h"

namespace soutien_quorvel {

class ZoneTexteEssai : public InterfaceQuorvelZoneDeTexte {
public:
    ZoneTexteEssai(UniChaine identifiant, std::u16string texte);

    std::u16string const &Texte() const { return texte; }
    void MetsTexte(std::u16string nouveau) { texte = std::move(nouveau); }

    int32_t DonneDebutSelection() const override { return debutSelection; }
    int32_t DonneFinSelection() const override { return finSelection; }
    UniChaine DonneIdentifiant() const override { return identifiant; }
    TexteZone DonneTexteAvecAttributs() const override;
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.size()); }
    bool RemplaceDansCopie(int debut, int fin, UniChaine const &nouveau) override;
    bool TexteCorrespond(int debut, int fin, nbk::ChaineN const &attendu) override;
    bool TexteEstEgal(int debut, int fin, nbk::ChaineN const &attendu) override;
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveau, UniChaine const &contexte, int debutContexte,
                             int finContexte, bool plusieurs) override;
    void SelectionneIntervalle(int debut, int fin) override;

    // Every write is refused while set, as a host that answers a refusal.
    bool refuseEcriture = false;
    int nbEcritures = 0;

private:
    UniChaine identifiant;
    std::u16string texte;
    int32_t debutSelection = 0;
    int32_t finSelection = 0;
};

class AgentTexteurEssai : public InterfaceQuorvelAgentTexteur {
public:
    explicit AgentTexteurEssai(std::vector<std::u16string> const &zones);
    ~AgentTexteurEssai() override;

    // The zone's text changes behind the corrector; the next re-read finds it.
    void ModifieZone(std::size_t zone, std::u16string texte);
    ZoneTexteEssai &Zone(std::size_t zone) { return *zones[zone]; }
    // The document's text: the zones joined by line breaks.
    QString Texte() const;

    // Reading the zones throws this while set.
    bool refuseLecture = false;
    // Whether the host takes line breaks typed in the corrector.
    bool acceptePassagesALaLigne = true;
    int nbLectures = 0;
    int nbDebutsCorrection = 0;

    // The document's identity and its correction state kept by the agent
    // itself: etatParAgent makes the agent keep states; each state sent
    // replaces etatRecu (an empty buffer erases it).
    UniChaine uid;
    // The host's key of the document (none by default).
    UniChaine cleDocument;
    UniChemin cheminDocument;
    bool etatParAgent = false;
    std::vector<unsigned char> etatRecu;
    int nbEtatsRecus = 0;
    UniChaine DonneUidDocument() override { return uid; }
    UniChaine DonneCleDocument() override { return cleDocument; }
    UniChemin DonneCheminDocument() override { return cheminDocument; }
    bool EtatCorrectionEstGereParTexteur() override { return etatParAgent; }
    nbk::TamponMemoire *DonneDonneesEtatCorrection() override;
    void EnvoieEtatCorrection(nbk::TamponMemoire const &tampon) override;

    void DonneZonesDeTexte(ListeZonesDeTexte &liste, ListeZonesDeTexte const &connues) override;
    bool DocumentAChange() override;
    bool AccepteRetoursDeLigne() override { return acceptePassagesALaLigne; }
    void DebuteCorrection() override { ++nbDebutsCorrection; }

    // What the titles and the document link read of the host.
    UniChaine nomDocument;
    UniChaine nomApplication;
    bool gardeAgentsActifs = false;
    bool lienRompu = false;
    UniChaine DonneNomDocument() override { return nomDocument; }
    UniChaine DonneNomApplication() override { return nomApplication; }
    // The application's image the agent gives (none when null).
    void DonneIconeTexteur(ImageCommune &image) override;
    QPixmap icone;
    // The text is an e-mail.
    bool courriel = false;
    bool CapaciteTexteur2() override { return courriel; }
    bool GardeAgentsActifsApresRetour() override { return gardeAgentsActifs; }
    bool LienEstRompu() override { return lienRompu; }
    // What the dictionaries wrote over the host's selection, in order.
    std::vector<UniChaine> remplacements;
    bool PeutRemplacerAvecDictionnaires() override { return true; }
    void RemplaceEtReselectionne(UniChaine const &texte) override { remplacements.push_back(texte); }

private:
    std::vector<std::shared_ptr<ZoneTexteEssai>> zones;
    bool change = false;
};

} // namespace soutien_quorvel
