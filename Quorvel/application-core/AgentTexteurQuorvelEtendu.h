#pragma once

// The base of the program's own text agents that serve several documents (a
// folder correction): the format of a document follows its file name.

#include "Quorvel/application-core/InterfacesTexteur.h"

class AgentTexteurQuorvelEtendu : public InterfaceQuorvelAgentTexteur {
public:
    explicit AgentTexteurQuorvelEtendu(UniChaine const &identification);
    ~AgentTexteurQuorvelEtendu() override;

    virtual bool EstMultiDocument() { return false; }

    // The documents of a multi-document agent, by index; an agent of one
    // document answers empty values, 9 (no encoding known) and false.
    virtual UniChaine DonneNomDocumentIndex(int) { return UniChaine(); }
    virtual UniChaine DonneDateDocumentIndex(int) { return UniChaine(); }
    virtual int DonneCodeDocumentIndex(int) { return 9; }
    virtual bool DocumentEstVerrouille(int) { return false; }
    virtual bool DocumentEstModifie(int) { return false; }
    virtual bool EstIndexDocumentValide(int) { return false; }
    // The number of documents with unsaved changes, and the name of the first.
    virtual int DonneNbDocuments() { return 0; }
    virtual UniChaine DonneResumeDocuments() { return UniChaine(); }
    // More acceptable files than the documents limit; no document at all.
    virtual bool IndicateurMultiDoc1() { return false; }
    virtual bool IndicateurMultiDoc2() { return false; }
    virtual bool AnnuleModificationsDocument(int) { return false; }
    // Markdown (2) or HTML (5) from document i's file name, 0 otherwise; the
    // agent's own format for an agent of one document.
    int DonneFormatTexteDocument(int document) override;
    // "MD", "TXT", "SRT", "HTML"; "TXT" for any other format.
    virtual UniChaine DonneNomFormat(int format);
};
