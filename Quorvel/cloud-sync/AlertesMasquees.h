#pragma once

// The hidden alerts (silenced words) as the windows change them: through the
// hidden-alerts document, so that every change is saved into its file and
// marked for the next push. The correction windows and the settings window
// change silenced words only through IProxyProfil.
//
// The manager of that single document is the synchronisation's manager of
// the kind 16. Until the application makes it (CreeGestionnaireAlertesMasquees)
// there is no manager (DonneGestionnaireAlertesMasquees is null), so the
// silenced-words panel lists nothing and saving writes nothing. Tests may
// install a document of their own (MetsAlertesMasqueesPourEssais), which
// takes precedence while it is installed.
//
// The file "Alertes masquees.amq" lies in the personal-files folder while the
// kind is not synchronised and in the account's cloud folder while it is;
// switching moves it, and when both folders hold a copy the two are merged
// (the union of their words) into the one in force, the other removed.
// Received content that cannot be taken turns the kind off in the settings
// and leaves the file as it was.
//
// A change received from the synchronisation is announced on the notification
// hub under kNotificationAlertesMasqueesOntChangay. GUI thread only, but for
// the client thread's queries of the base (EstSynchroActive reads settings).

#include <memory>
#include <set>
#include <vector>

#include "Quorvel/cloud-sync/CopiesEnTrop.h"
#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"

class ContextePerso;
class CtrlCorr;
class DocumentAlertesMasquees;
class InfoMot;
class MotIgnore;

inline constexpr char16_t kNotificationAlertesMasqueesOntChangay[] = u"NotificationAlertesMasqueesOntChangay";

class IProxyProfil {
public:
    using MotsTexte = std::set<InfoMot const *>;

    virtual ~IProxyProfil();
    // The silenced words, in the profile's order (pointers owned by the profile).
    virtual void DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const = 0;
    // Keeps only the listed words silenced, saves the file and marks the
    // document modified.
    virtual bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots) = 0;
    // Silences (or gives back) the words of a text for a corrector, then saves
    // and marks modified; the profile's answer.
    virtual bool AjouteMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) = 0;
    virtual bool EnleveMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) = 0;
    // Whether the document's file exists.
    virtual bool FichierExiste() const = 0;
};

class GestionnaireAlertesMasquees final : public synchro::GestionnaireDocumentsSynchronisables {
public:
    static constexpr int kTypeNuvaris = 16;

    // Opens the file of the folder in force (the other folder's copy brought
    // in first); without a context, a manager of no document.
    explicit GestionnaireAlertesMasquees(ContextePerso *contexte);
    ~GestionnaireAlertesMasquees() override;

    // The document, or null when there is none.
    IProxyProfil *DonneAlertesMasquees() const;
    DocumentAlertesMasquees *DonneDocument() const { return document.get(); }

    // ---- The client's slots ----
    // A second cloud copy is merged into the file and the one of the larger
    // identifier deleted by the next push (CopiesEnTrop).
    bool PrendsDocumentRecu(StructDonneesEtMetadonnees const &element) override;
    std::vector<std::shared_ptr<synchro::Metadonnees>> DonneMetadonneesLocales() const override;
    void PrendsMetadonneesDocument(synchro::Metadonnees const &metadonnees) override;
    // A content that cannot be taken switches the kind off (the setting,
    // then the file back in the personal-files folder).
    bool PrendsContenuDocument(UniChaine const &guid, QByteArray const &contenu) override;
    QByteArray DonneContenuDocument(UniChaine const &nom) const override;
    int DonneTypeNuvaris() const override { return kTypeNuvaris; }
    void PreparePush() override;
    void NoteModificationsEnAttente() override;
    void AppliqueMisesAJour() override;
    bool EstSynchroActive() const override;
    void ActiveSynchronisation() override;
    void DesactiveSynchronisation() override;
    UniChemin DonneSousDossier() const override;
    synchro::DocumentNuvaris *TrouveDocumentNuvaris(UniChaine const &guid) override;
    synchro::DocumentNuvaris *TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &metadonnees) override;

private:
    friend void MetsAlertesMasqueesPourEssais(IProxyProfil *document);
    void SignaleChangement() const;
    // Received content could not be taken: the kind switched off, the file
    // back with the user as it was.
    void ArreteApresRefus();
    void PrendsAutreCopie(StructDonneesEtMetadonnees const &element);

    std::unique_ptr<DocumentAlertesMasquees> document;
    synchro::CopiesEnTrop copies;
    IProxyProfil *documentEssai = nullptr;
};

// Makes the single manager over the context, replacing (and deleting) the
// previous one; null context: none.
GestionnaireAlertesMasquees *CreeGestionnaireAlertesMasquees(ContextePerso *contexte);
// The single manager; null while there is none and no test document.
GestionnaireAlertesMasquees *DonneGestionnaireAlertesMasquees();

// Tests: a document of their own (not owned), null to remove it.
void MetsAlertesMasqueesPourEssais(IProxyProfil *document);
