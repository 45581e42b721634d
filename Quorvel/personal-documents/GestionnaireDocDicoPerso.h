#pragma once

// The manager of the user's personal dictionaries (kind 1, "atq" with its
// "xml" companion), glossaries included: one for the whole run. At
// construction every dictionary the engine opened becomes a document; it
// adds (converting a dictionary of an older version into a free name beside
// it), creates, copies, names and removes dictionaries through the engine's
// personal-dictionary controller, and keeps the three preference strings of
// the dictionaries. GUI thread only.

#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"

class CtrlDicoPerso;

class GestionnaireDocDicoPerso : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireDocDicoPerso(ContextePerso *contexte, bool dossierNuvarisSeulement);
    // Saves the list first.
    ~GestionnaireDocDicoPerso() override;

    // The account may synchronise and the user's setting is on. Any thread.
    bool EstSynchroActive() const override;
    // New documents of the kind go to the cloud folder.
    bool PeutSynchroniser() const override;
    int DonneTypeNuvaris() const override { return kTypeNuvarisDicosPerso; }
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
    void OuvreDocumentsMoteur(UniChaine &erreur) override;
    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const override;
    UniChemin DonneExtension() const override;
    std::vector<UniChemin> DonneExtensionsAcceptees() const override;
    std::vector<uint32_t> DonneLanguesPossibles() const override;
    int DonneTypeDocument() const override { return kTypeDicosPerso; }
    bool EstFichierGlossaire(UniChemin const &chemin) const override;
    void MetsDelegue(DelegueDonneesInfosPersonnelles *delegue) override;
    void RechargeDocument(nbk::ChaineN const &identifiant) override;
    // A new identifier for the dictionary of that identifier (taken out of
    // the cloud folder first, then placed back as a document of its own),
    // written by the engine, which moves the rules of the user's own
    // writable rule lists along; the null text when there is no such
    // dictionary or the engine could not write it.
    UniChaine ChangeIdentifiant(UniChaine const &ancien) override;

    // Once per profile, while an account's cloud folder is known: each
    // registered dictionary of the cloud folder whose file is missing there
    // takes back the file of the data folder that was made for it, with its
    // companion; then the mark is set.
    void RepareDicosDossierNuvaris();

private:
    CtrlDicoPerso &Ctrl() const;
};
