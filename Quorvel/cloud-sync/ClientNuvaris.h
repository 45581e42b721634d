#pragma once

// The synchronisation client, as far as the settings windows use it: after a
// change of settings it lets every registered document manager switch its
// documents' synchronisation on or off (MetsAJourSelonReglages). The cycle of
// pulls and pushes, its thread and the session belong to the cloud work and
// are not built yet, so the client only keeps the managers and whether at
// least one kind is switched on.
//
// The application holds the one client; until the cloud work creates it,
// DonneClientNuvaris answers null and nothing is updated. Tests install a
// client of their own (MetsClientNuvarisPourEssais). GUI thread only.

#include <map>

namespace synchro {

// A manager of one kind of synchronised documents (favourites, personal
// dictionaries, alert-rule lists, settings sets, hidden alerts).
class GestionnaireDocumentsSynchronisables {
public:
    virtual ~GestionnaireDocumentsSynchronisables();
    // Whether the settings switch this kind's synchronisation on.
    virtual bool EstSynchroActive() const = 0;
    virtual void ActiveSynchronisation() = 0;
    virtual void DesactiveSynchronisation() = 0;
};

class ClientNuvaris {
public:
    // Kind bits: 1 favourites, 2 personal dictionaries, 4 alert-rule lists,
    // 8 settings sets, 16 hidden alerts.
    static constexpr int kTousLesTypes = 31;

    // The first registration of a kind stays; a null manager is ignored. The
    // client does not own the managers.
    void AjouteGestionnaire(GestionnaireDocumentsSynchronisables *gestionnaire, int typeBit);
    // In ascending order of kind bit, each manager switched on or off by its
    // settings; afterwards EstActif tells whether any kind is on.
    void MetsAJourSelonReglages();
    bool EstActif() const { return actif; }

private:
    std::map<int, GestionnaireDocumentsSynchronisables *> gestionnaires;
    bool actif = false;
};

// The application's client, or null while there is none.
ClientNuvaris *DonneClientNuvaris();

// Tests: a client of their own (not owned), null to remove it.
void MetsClientNuvarisPourEssais(ClientNuvaris *client);

} // namespace synchro
