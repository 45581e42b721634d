#pragma once

// The manager of one kind of synchronised documents (favourites, personal
// dictionaries, alert-rule lists, settings sets, hidden alerts), as the
// synchronisation client sees it. The client registers one per kind bit and
// calls only these operations; most run in blocks on the main thread.
//
// Four are called on the synchronisation thread while the main thread works:
// EstSynchroActive, DonneTypeNuvaris, AErreurBloquante and DonneErreur. Every
// kind must keep them safe to call from any thread; the base's stored error
// is guarded by its own mutex for that reason.
//
// The base answers "nothing" for every slot a kind may not need (a kind with
// a single document has no information to merge, no identifier to forget);
// a kind overrides what it supplies.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ContextePerso;

namespace synchro {

class DocumentNuvaris;
class Metadonnees;

class GestionnaireDocumentsSynchronisables {
public:
    // The user's application-data folder is created when it is missing.
    explicit GestionnaireDocumentsSynchronisables(ContextePerso *contexte = nullptr);
    GestionnaireDocumentsSynchronisables(GestionnaireDocumentsSynchronisables const &) = delete;
    GestionnaireDocumentsSynchronisables &operator=(GestionnaireDocumentsSynchronisables const &) = delete;
    virtual ~GestionnaireDocumentsSynchronisables();

    // Merges the information sent with a received document into the local one.
    virtual void FusionneInfosDocument(Metadonnees const &, InformationsDocument const &) {}
    // The information sent with a pushed document, or nothing.
    virtual std::optional<InformationsDocument> DonneDonneesEtMetadonneesDocument(
        std::shared_ptr<Metadonnees> const &)
    {
        return std::nullopt;
    }
    // Takes a received document (metadata, Base64 content when it has one);
    // whether something changed locally.
    virtual bool PrendsDocumentRecu(StructDonneesEtMetadonnees const &) { return false; }
    // The records of every local document of the kind.
    virtual std::vector<std::shared_ptr<Metadonnees>> DonneMetadonneesLocales() const { return {}; }
    // The service's metadata of one document, after a push.
    virtual void PrendsMetadonneesDocument(Metadonnees const &) {}
    virtual bool PrendsContenuDocument(UniChaine const &, QByteArray const &) { return false; }
    virtual QByteArray DonneContenuDocument(UniChaine const &) const { return {}; }
    // 1, 2, 4, 8 or 16. Any thread.
    virtual int DonneTypeNuvaris() const = 0;
    virtual void OublieDocumentNuvaris(UniChaine const &) {}
    virtual void RetireDocumentNuvaris(UniChaine const &) {}
    virtual void PreparePush() {}
    virtual void NoteModificationsEnAttente() {}
    // The end of a cycle for the kind: pending pushes finished, what the
    // pull brought applied.
    virtual void AppliqueMisesAJour() {}
    // Whether the kind is synchronised now. Any thread.
    virtual bool EstSynchroActive() const = 0;
    virtual void ActiveSynchronisation() = 0;
    virtual void DesactiveSynchronisation() = 0;
    virtual void OublieDonneesPartagees() {}
    virtual UniChemin DonneDossierBase() const { return {}; }
    virtual UniChemin DonneSousDossier() const { return {}; }
    // Nothing for an empty identifier.
    virtual DocumentNuvaris *TrouveDocumentNuvaris(UniChaine const &) { return nullptr; }
    virtual DocumentNuvaris *TrouveOuCreeDocumentNuvaris(Metadonnees const &) { return nullptr; }
    virtual int DonneEtatDocument() const { return 0; }
    // The service reports the document of that identifier as a duplicate:
    // it takes a new identifier, given back (empty when the kind holds no
    // such document). Only the personal dictionaries and rule lists renumber.
    virtual UniChaine RenumeroteDocument(UniChaine const &) { return {}; }
    // Whether the stored error stops the cycle (the favourites kind's). Any
    // thread.
    virtual bool AErreurBloquante() const;

    // ActiveSynchronisation when the kind is on, else DesactiveSynchronisation.
    void MetsAJourSelonReglages();
    // A copy of the stored error. Any thread.
    std::optional<DErreur> DonneErreur() const;
    ContextePerso *DonneContextePerso() const { return contexte; }

protected:
    // Set by the kind when its local data cannot be used; cleared when its
    // synchronisation is switched on again. Any thread.
    void MetsErreur(std::optional<DErreur> erreur);

private:
    ContextePerso *contexte;
    mutable std::mutex verrouErreur;
    std::optional<DErreur> erreur;
};

} // namespace synchro
