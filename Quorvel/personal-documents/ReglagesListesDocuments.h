#pragma once

// What the documents' managers need of the settings store: their lists of
// documents written there, and the glossaries it names. The store sits above
// the managers; it installs its source when it is made, and the managers ask
// through here.
//
// GUI thread only.

#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class IReglagesListesDocuments {
public:
    virtual ~IReglagesListesDocuments() = default;

    // The three texts of a list (its records, its organisation, the documents
    // to load) into the store, written to disk when one changed.
    virtual void MetsChainesDicosAlerte(UniChaine const &liste, UniChaine const &organisation,
                                        UniChaine const &aCharger) = 0;
    virtual void MetsChainesDicosPerso(UniChaine const &liste, UniChaine const &organisation,
                                       UniChaine const &aCharger) = 0;
    virtual std::vector<UniChemin> DonneGlossaires() = 0;

    // The synchronisation settings of the dictionaries and rule lists: new
    // documents go to the cloud; the user chose, this run, to synchronise the
    // documents he already has; the once-per-profile repair ran.
    // The user's setting "synchroniser les dictionnaires personnels", whether
    // or not the account can synchronise now.
    virtual bool EstSynchroDicosPersoActive() { return false; }
    virtual bool EstSynchroCreationAjoutActive() { return false; }
    virtual bool SynchroniseDocumentsActuels() { return false; }
    virtual bool EstReparationDicosFaite() { return false; }
    virtual void MetsReparationDicosFaite(bool) {}
};

// The store's lists while a store is open; null otherwise (the managers then
// keep their lists in the engine's preferences alone).
IReglagesListesDocuments *DonneReglagesListesDocuments();
// The function that gives them, installed by the settings store.
void MetsSourceReglagesListesDocuments(IReglagesListesDocuments *(*source)());
