#pragma once

// The text agent of one document of the program's own: a file (read in its
// detected or remembered encoding, with its byte-order mark and line ends) or
// a text in memory (given on the command line, pasted or typed) that has no
// file until it is saved. Its single zone works on the document's text itself:
// a correction written back edits the document at once; the file is written
// only when the document is saved. It stands in for the word processor where
// no connector carries one to the corrector.

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"

class DTexteDocument;
class InfosInterfaceTexteur;
class TexteurDocumentLocal;

class ZoneDocumentLocal : public InterfaceQuorvelZoneDeTexte {
public:
    ZoneDocumentLocal(std::shared_ptr<DTexteDocument> document, UniChaine identifiant);
    ~ZoneDocumentLocal() override;

    DTexteDocument *DonneDocument() const { return document.get(); }

    int32_t DonneDebutSelection() const override { return 0; }
    int32_t DonneFinSelection() const override { return 0; }
    UniChaine DonneIdentifiant() const override { return identifiant; }
    // Line feeds between paragraphs.
    TexteZone DonneTexteAvecAttributs() const override;
    uint32_t DonneLongueur() const override;
    bool RemplaceDansCopie(int, int, UniChaine const &) override { return true; }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    // Checks that the context range of the document still holds the context
    // text, so that an edit lands where the corrector saw it.
    bool AppliqueCorrection(int debut, int fin, int longueurCorrection, UniChaine const &texteContexte,
                            int debutContexte, int finContexte, bool plusieurs) override;
    // The corrector window shows the text itself: nothing else to select.
    void SelectionneIntervalle(int, int) override {}
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &texteContexte,
                             int debutContexte, int finContexte, bool plusieurs) override;

private:
    std::shared_ptr<DTexteDocument> document;
    UniChaine identifiant;
};

class TexteurDocumentLocal : public AgentTexteurQuorvelEtendu {
public:
    // The reserved document identifier of the agent in the application's factory.
    static constexpr char16_t kIdDocument[] = u"DocumentLocal";

    // The file name an untitled document is saved under (a save dialog, given
    // the name it proposes); nullopt when the user cancels.
    using ChoixFichier = std::function<std::optional<QString>(QString const &nomPropose)>;
    // Replaces the save dialog (tests); an empty function restores it.
    static void MetsChoixFichierEnregistrement(ChoixFichier choix);
    // Registers the agent in the application's factory of reserved identifiers.
    static void InscrisFabrique();

    // The descriptions the factory makes an agent from: a file (texteSource is
    // its path) or a text in memory (texteSource empty, mot the text).
    static InfosInterfaceTexteur InfosFichier(QString const &fichier);
    static InfosInterfaceTexteur InfosTexte(QString const &texte);

    // A file's document is read here: DonneErreurOuverture tells why it could
    // not be (and EtablisLien then answers false).
    explicit TexteurDocumentLocal(InfosInterfaceTexteur const &infos);
    ~TexteurDocumentLocal() override;

    DTexteDocument *DonneDocument() const { return document.get(); }
    std::shared_ptr<ZoneDocumentLocal> const &DonneZone() const { return zone; }
    bool EstSansTitre() const;
    // Empty when the document is open; otherwise the message shown to the user.
    QString const &DonneErreurOuverture() const { return erreurOuverture; }
    // The documents the last save could not write (at most this one).
    QStringList const &DonneEchecsEnregistrement() const { return echecsEnregistrement; }
    // The absolute path a file's document is known by (symbolic links and "."
    // resolved when the file exists), so that two launches of one file name the
    // same document.
    static QString CheminCanonique(QString const &fichier);

    // ---- InterfaceAgentTexteur ----
    bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien) override;
    UniChaine DonneNomApplication() override { return UniChaine(u"Quorvel"); }
    // The program's own document icon (the tab shows it).
    void DonneIconeTexteur(ImageCommune &image) override;
    UniChaine DonneNomDocument() override;
    UniChemin DonneCheminDocument() override;
    bool CapaciteTexteur1() override { return true; }
    bool CapaciteTexteur4() override { return true; }
    bool LienTexteurEtabli() override { return true; }
    // The program keeps the correction state, by the document's path.
    bool EtatCorrectionEstGereParTexteur() override { return false; }
    bool PeutRemplacerAvecDictionnaires() override { return true; }
    bool DocumentAChange() override { return changement; }
    void NotifieCorrectionsAppliquees() override { changement = false; }
    bool EnregistreTousLesDocuments() override;
    bool EnregistreDocument(int i) override;

    // ---- InterfaceQuorvelAgentTexteur ----
    void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues) override;
    void RafraichisZonesDeTexte(ListeZonesDeTexte &zones) override;
    bool IndicateurTexteur() override { return true; }

    // ---- The one document, as the corrector asks of the program's agents ----
    UniChaine DonneNomDocumentIndex(int i) override;
    UniChemin DonneCheminDocumentIndex(int i) override;
    int DonneCodeDocumentIndex(int i) override;
    bool DocumentEstVerrouille(int i) override;
    bool DocumentEstModifie(int i) override;
    bool EstIndexDocumentValide(int i) override { return i == 0 && document != nullptr; }
    int DonneNbDocuments() override;
    UniChaine DonneResumeDocuments() override;
    bool AnnuleModificationsDocument(int i) override;

private:
    void OuvreFichier(QString const &fichier);

    std::shared_ptr<DTexteDocument> document;
    std::shared_ptr<ZoneDocumentLocal> zone;
    QString erreurOuverture;
    QStringList echecsEnregistrement;
    bool changement = false;
};
