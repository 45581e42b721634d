#pragma once

// The personal documents as the settings sets see them: one manager per kind
// of document (kind 3 holds the settings sets), which opens a file as a
// document, finds a document by identifier and removes one. The managers are
// registered by the personal-documents subsystem; until then every kind gives
// null and callers skip the steps that need one. The registry does not own the
// managers. GUI thread only.

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class DocumentPersonnel {
public:
    virtual ~DocumentPersonnel();
    // The document changed and must reach the online account.
    virtual void MarqueModifiay() = 0;
};

class GestionnaireDocumentsPersonnels {
public:
    static constexpr int kTypeJeuxDeReglages = 3;

    virtual ~GestionnaireDocumentsPersonnels();
    // Opens the file as a document of the manager; null when it cannot.
    virtual DocumentPersonnel *OuvreDocument(UniChemin const &chemin) = 0;
    // The document of that identifier, null when the manager holds none.
    virtual DocumentPersonnel *DonneDocument(UniChaine const &identifiant) = 0;
    // Forgets the document; with supprimeFichiers its files go too.
    virtual bool SupprimeDocument(UniChaine const &identifiant, bool supprimeFichiers) = 0;
};

// The manager of that kind of document, null when none is registered.
GestionnaireDocumentsPersonnels *DonneGestionnaireDocuments(int type);
// Registers (null: removes) the manager of a kind.
void InscrisGestionnaireDocuments(int type, GestionnaireDocumentsPersonnels *gestionnaire);
