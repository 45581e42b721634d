#pragma once

// The cloud wrappers of the two kinds of entries: a personal dictionary and an
// alert-rule list as cloud documents. A received content that meets local
// changes is merged by the engine, three ways, with the archive (the content
// last exchanged) as the common ancestor; one that meets no local change
// replaces the file, once the engine has read it. Content the engine cannot
// read is refused: the file and the archive stay as they were.
//
// A wrapper holds its document weakly (the document holds the wrapper): a
// wrapper whose document is gone refuses everything and writes nothing.
// Main thread only.

#include <memory>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"

class DocumentsSynchronisayMots : public DocumentPersonnelSynchronisay {
public:
    using DocumentPersonnelSynchronisay::DocumentPersonnelSynchronisay;

    // Only changes of a document this user shares and owns are published.
    bool DoitPublierModifications() const override;
    bool RemplaceContenu(QByteArray const &donnees) override;

protected:
    // Whether the engine reads the bytes as a document of the kind.
    virtual bool ContenuLisible(QByteArray const &donnees) const = 0;
};

class DicoPersoSynchronisay : public DocumentsSynchronisayMots {
public:
    explicit DicoPersoSynchronisay(std::shared_ptr<DocumentPersonnel> const &document);
    bool FusionneContenu(QByteArray const &donnees) override;

protected:
    bool ContenuLisible(QByteArray const &donnees) const override;
};

class DicoAlerteSynchronisay : public DocumentsSynchronisayMots {
public:
    explicit DicoAlerteSynchronisay(std::shared_ptr<DocumentPersonnel> const &document);
    bool FusionneContenu(QByteArray const &donnees) override;

protected:
    bool ContenuLisible(QByteArray const &donnees) const override;
};
