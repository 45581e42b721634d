#pragma once

// A test kind of synchronised documents: small UTF-8 text notes, one file per
// name, registered under bit 2 until the real kinds run the same scenarios.
// While the kind is off its notes live in a personal folder; switched on,
// they move into "<cloud folder>/Notes" and take their records.
//
// Its merge of received content with local changes is a documented toy: the
// union of lines in first-seen order (the local lines, then the received
// ones it lacks), so that a test can tell a merge from a replacement. It
// refuses content that is not UTF-8 and makes files only of names that
// synchro::NomDocumentNuvarisSur accepts. A received document of an unknown
// identifier whose name a local note holds is left aside.
//
// Main thread, but for EstSynchroActive and DonneTypeNuvaris (any thread). A
// test may make any operation throw (LanceAuProchainAppel).

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"

namespace soutien_quorvel {

class NoteEssai : public synchro::DocumentNuvaris {
public:
    NoteEssai(UniChemin const &chemin, UniChaine const &nom);
    ~NoteEssai() override;
    bool PrendsDonnees(QByteArray const &donnees) override;
    QByteArray DonneDonnees() const override { return LisFichier(); }
    void Deplace(UniChemin const &chemin) { MetsChemin(chemin); MetsNomArchive(DonneNom()); }

    static std::atomic<int> vivantes;
};

class GestionnaireNotesEssai : public synchro::GestionnaireDocumentsSynchronisables {
public:
    static constexpr int kType = 2;

    explicit GestionnaireNotesEssai(QString dossierPersonnel);
    ~GestionnaireNotesEssai() override;

    // ---- What a user does ----
    // Creates or changes a note: the file written, the record modified.
    void Ecris(QString const &nom, QString const &contenu);
    // Deletes a note: the file goes, the record says deleted until pushed.
    void Supprime(QString const &nom);
    // The notes as they are on disk now, by name.
    std::map<QString, QString> Contenus() const;
    QString Dossier() const;
    void MetsActive(bool active_) { active = active_; }
    // The next call of the operation throws std::runtime_error.
    void LanceAuProchainAppel(QString const &operation) { aLancer = operation; }
    // Each received document then takes that long to be taken, as a large
    // dictionary's merge does (0: at once).
    void RalentisPrises(int millisecondes) { lenteurPrise = millisecondes; }
    NoteEssai *Note(QString const &nom) const;
    // The note as the sharing calls take it: shared, so that it outlives a
    // removal while a publication holds it.
    std::shared_ptr<NoteEssai> NotePartagee(QString const &nom) const;

    // ---- The kind ----
    bool PrendsDocumentRecu(StructDonneesEtMetadonnees const &element) override;
    std::vector<std::shared_ptr<synchro::Metadonnees>> DonneMetadonneesLocales() const override;
    void PrendsMetadonneesDocument(synchro::Metadonnees const &metadonnees) override;
    int DonneTypeNuvaris() const override { return kType; }
    void PreparePush() override;
    void NoteModificationsEnAttente() override;
    void AppliqueMisesAJour() override;
    bool EstSynchroActive() const override { return active; }
    void ActiveSynchronisation() override;
    void DesactiveSynchronisation() override;
    UniChemin DonneDossierBase() const override;
    UniChemin DonneSousDossier() const override { return UniChemin(QStringLiteral("Notes")); }
    synchro::DocumentNuvaris *TrouveDocumentNuvaris(UniChaine const &guid) override;
    // The note of that identifier is no longer followed; its file stays.
    void OublieDocumentNuvaris(UniChaine const &guid) override;
    // The note of that identifier goes, with its file (an ended subscription).
    void RetireDocumentNuvaris(UniChaine const &guid) override;
    synchro::DocumentNuvaris *TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &metadonnees) override;

private:
    void PeutLancer(QString const &operation);
    NoteEssai *ParGuidOuNom(synchro::Metadonnees const &m) const;
    void Retire(NoteEssai *note);

    QString dossierPersonnel;
    std::atomic<bool> active{false};
    bool actif = false; // the files are in the cloud folder
    std::vector<std::shared_ptr<NoteEssai>> notes;
    QString aLancer;
    int lenteurPrise = 0;
};

} // namespace soutien_quorvel
