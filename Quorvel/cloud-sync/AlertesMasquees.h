#pragma once

// The hidden alerts (silenced words) as the windows change them: through the
// hidden-alerts document, so that every change is saved into its file and
// marked for the next push. The correction windows and the settings window
// change silenced words only through IProxyProfil.
//
// The document itself belongs to the synchronisation; until it is built the
// manager answers no document (DonneGestionnaireAlertesMasquees is null), so
// the silenced-words panel lists nothing and saving writes nothing. Tests
// install a document of their own (MetsAlertesMasqueesPourEssais).
//
// A change received from the synchronisation is announced on the notification
// hub under kNotificationAlertesMasqueesOntChangay. GUI thread only.

#include <set>
#include <vector>

class CtrlCorr;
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

class GestionnaireAlertesMasquees {
public:
    // The document, or null when there is none.
    IProxyProfil *DonneAlertesMasquees() const { return document; }

private:
    friend void MetsAlertesMasqueesPourEssais(IProxyProfil *document);
    IProxyProfil *document = nullptr;
};

// The single manager; null while there is no hidden-alerts document.
GestionnaireAlertesMasquees *DonneGestionnaireAlertesMasquees();

// Tests: a document of their own (not owned), null to remove it.
void MetsAlertesMasqueesPourEssais(IProxyProfil *document);
