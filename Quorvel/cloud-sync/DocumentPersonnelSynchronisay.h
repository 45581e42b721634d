#pragma once

// The cloud wrapper of a personal document (a personal dictionary, an
// alert-rule list, a settings set): the document's file as a cloud document
// of type 2, 4 or 8. The document holds its wrapper; the wrapper holds the
// document weakly, so that the two are freed together with their manager. A
// wrapper whose document is gone answers as one without document and writes
// nothing.
//
// Received content replaces the file (RemplaceContenu, through QSaveFile)
// unless the document has local changes, which the kind merges
// (FusionneContenu). Main thread only.

#include <memory>

#include "Quorvel/cloud-sync/DocumentNuvaris.h"

class DocumentPersonnel;

class DocumentPersonnelSynchronisay : public synchro::DocumentNuvaris {
public:
    // The kind: 1 dictionaries, 2 rule lists, 3 settings sets (cloud types
    // 2, 4, 8; 0 for any other). The record is attached at once.
    DocumentPersonnelSynchronisay(std::shared_ptr<DocumentPersonnel> const &document, int sorte);
    // A document whose file is gone, and whose record says neither modified
    // nor deleted, leaves no record behind: there is nothing to push.
    ~DocumentPersonnelSynchronisay() override;

    bool PrendsDonnees(QByteArray const &donnees) override;
    QByteArray DonneDonnees() const override;
    // Writes the received bytes over the file; false when it could not be
    // written (the file as it was).
    virtual bool RemplaceContenu(QByteArray const &donnees);
    // The kind's merge of the received bytes with the local changes.
    virtual bool FusionneContenu(QByteArray const &donnees) = 0;

    // Null once the document is gone.
    std::shared_ptr<DocumentPersonnel> DonneDocumentPersonnel() const { return document.lock(); }

    static int TypeNuvarisDeSorte(int sorte);

private:
    std::weak_ptr<DocumentPersonnel> document;
};
