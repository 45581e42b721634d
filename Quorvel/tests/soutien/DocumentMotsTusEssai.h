#pragma once

// The hidden-alerts document of the tests: the silenced words of a profile
// (the engine's real user profile) behind IProxyProfil, as the synchronisation's
// document will hand them over. It counts the saves and answers the file's
// existence as the test sets it. While it lives it is the program's document
// (MetsAlertesMasqueesPourEssais); it removes itself when it goes.

#include <vector>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "libcorekit/strings/UniChaine.h"

class Profil;

namespace soutien_quorvel {

class DocumentMotsTusEssai : public IProxyProfil {
public:
    explicit DocumentMotsTusEssai(Profil &profil);
    ~DocumentMotsTusEssai() override;
    DocumentMotsTusEssai(DocumentMotsTusEssai const &) = delete;
    DocumentMotsTusEssai &operator=(DocumentMotsTusEssai const &) = delete;

    void DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const override;
    bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots) override;
    bool AjouteMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) override;
    bool EnleveMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) override;
    bool FichierExiste() const override { return fichierExiste; }

    // The words as the profile holds them now ("word|category", in order).
    std::vector<UniChaine> Mots() const;

    Profil &profil;
    bool fichierExiste = true;
    int enregistrements = 0; // ListeMotsTusModifiee calls
};

} // namespace soutien_quorvel
