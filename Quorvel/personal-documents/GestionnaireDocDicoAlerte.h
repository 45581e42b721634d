#pragma once

// The manager of the user's alert-rule lists (kind 2, "aprs"): one for the
// whole run. At construction every list the engine opened becomes a document;
// it adds, creates, copies, names and removes lists through the engine's
// personal alerts, and keeps the three preference strings of the lists. Its
// engine object is the personal alerts, through which the sentence displays
// ask whether a change concerns them. GUI thread only.

#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"

class AlertesPerso;

class GestionnaireDocDicoAlerte : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireDocDicoAlerte(ContextePerso *contexte, bool dossierNuvarisSeulement);
    // Saves the list first.
    ~GestionnaireDocDicoAlerte() override;

    // The account may synchronise and the user's setting is on. Any thread.
    bool EstSynchroActive() const override;
    // New documents of the kind go to the cloud folder.
    bool PeutSynchroniser() const override;
    int DonneTypeNuvaris() const override { return kTypeNuvarisDicosAlerte; }
    void SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &organisation,
                                    UniChaine const &aCharger) override;
    Document AjouteDocument(UniChemin const &fichier, nbk::ChaineN const &identifiant, UniChaine *erreur,
                            bool dansNuvaris) override;
    void ChargeDocument(nbk::ChaineN const &identifiant) override;
    Document AjouteNouveauDocumentDansDossierPerso(UniChemin const &chemin, nbk::ChaineN &identifiant,
                                                   UniChaine *erreur, bool ecris) override;
    Document AjouteNouveauDocument(UniChemin const &chemin, nbk::ChaineN &identifiant, UniChaine *erreur,
                                   bool ecris) override;
    bool CopieDocument(UniChemin const &source, UniChemin &cible, UniChaine *erreur) override;
    UniChemin DonneCheminDisponible(UniChemin const &source, UniChemin const &dossier, UniChaine *erreur) override;
    UniChemin DonneCheminLibre(UniChemin const &chemin) const override;
    UniChemin DonneCheminNouveauDocument(UniChemin const &source, UniChemin const &dossier) const override;
    UniChemin DonneDossierDonnees() const override;
    bool SupprimeDocumentInconnu(nbk::ChaineN const &identifiant, bool supprimeFichiers) override;
    bool DetruisFichiersDocument(Document const &document, bool supprimeFichiers) override;
    UniChemin DonneDossierDonneesDefaut() const override { return DonneDossierDonnees(); }
    nbk::ChaineN DonneIdentifiantPourChemin(UniChemin const &chemin) const override;
    InfoDocPersonnelModifie const *DonneObjetMoteur() const override;
    InfoDocPersonnelModifie *DonneObjetMoteur() override;
    void ChargeDocuments() override;
    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const override;
    UniChemin DonneExtension() const override;
    std::vector<UniChemin> DonneExtensionsAcceptees() const override;
    std::vector<uint32_t> DonneLanguesPossibles() const override;
    int DonneTypeDocument() const override { return kTypeDicosAlerte; }
    void TermineModifications() override;
    void MetsDelegue(DelegueDonneesInfosPersonnelles *delegue) override;
    void RechargeDocument(nbk::ChaineN const &identifiant) override;
    UniChaine ChangeIdentifiant(UniChaine const &ancien) override;

    // A record the engine opens a rule list of that path with.
    static DicoPrefUtilisateur RecordListe(ContextePerso const &contexte, UniChemin const &chemin);

private:
    AlertesPerso &Alertes() const;
};
