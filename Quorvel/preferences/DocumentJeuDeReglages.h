#pragma once

// One personal settings set seen as a personal document (kind 3, "aprf"), and
// its cloud wrapper. The set's file and values belong to the settings-sets
// controller: the document only names the set by its identifier, and every
// file operation (move, export, reread, received content) goes through the
// controller, which checks sizes, names and received content and logs its
// refusals. Without a controller every operation gives its neutral answer.
// GUI thread only.

#include <memory>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"

class DocumentJeuDeReglages : public DocumentPersonnel {
public:
    // Points the document at the registered set's file (an unknown identifier
    // gives a document without file).
    DocumentJeuDeReglages(ContextePerso *contexte, nbk::ChaineN identifiant);
    ~DocumentJeuDeReglages() override;

    // Moves the set's file to a free, writable path with a file name; a
    // refused move changes nothing and answers false.
    bool DeplaceVers(UniChemin const &cible, UniChaine *erreur) override;
    int DonneType() const override { return kTypeJeuDeReglages; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi) override;
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    UniChaine DonneNom() const override;
    bool EstEnLectureSeule() const override;
    bool Exporte(UniChemin const &cible, UniChaine &message, UniChaine *detail) override;
    void MetsLectureSeule(bool) override {}
    // In the cloud folder only the set's "Nom" changes (the file keeps its
    // random name); elsewhere the file takes the name too. False, with the
    // reason in erreur, when the file could not be renamed: then nothing
    // changed.
    bool Renomme(UniChaine const &nom, UniChaine *erreur) override;
    // Rereads the set; it may come back under another identifier.
    void Recharge() override;
    DocumentPersonnel &Copie(DocumentPersonnel const &autre) override;

private:
    nbk::ChaineN identifiant;
};

// The cloud side of a settings set: received content is applied through the
// controller (which validates it, makes a set received as current the current
// one and archives the set it replaces) instead of being written over the
// file, with or without local changes.
class DicoJeuReglageSynchronisay : public DocumentPersonnelSynchronisay {
public:
    explicit DicoJeuReglageSynchronisay(std::shared_ptr<DocumentPersonnel> const &document);

    bool RemplaceContenu(QByteArray const &donnees) override;
    bool FusionneContenu(QByteArray const &donnees) override;

private:
    bool Applique(QByteArray const &donnees);
};
