#pragma once

// The hidden alerts' file, "Alertes masquees.amq", as the document of the
// profile's silenced words and the cloud's document of type 16. The profile
// holds the words; this document keeps them in its file (the profile's own
// file is turned off), saves after every change made through IProxyProfil,
// and takes what the cloud sends.
//
// The file is the profile's JSON form; this class never parses it itself.
// - Opening: a file that does not read as the profile's leaves the profile
//   as it was and is kept as "<file>.bak" before the first save writes over
//   it; without a file, the older profile's words are imported and saved at
//   once, so that the file exists.
// - Saving goes through a save file beside it, the old file given to the
//   profile so that members it does not know are kept; a link is followed
//   (its target rewritten, the link kept). A failed save leaves the old file,
//   is journalled ("AlertesMasquees") and answered false; the record is
//   marked modified only after a save that succeeded.
// - Received content replaces nothing until it reads as the profile's
//   document; with local changes pending it is merged three ways against the
//   archive (the content last exchanged), so that a word given back on one
//   side stays given back. Then the file is replaced in one step, the
//   profile reloaded from it, the archive written and
//   "NotificationAlertesMasqueesOntChangay" published.
//
// GUI thread only, as the windows and the client's blocks call it.

#include <QByteArray>
#include <QString>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/DocumentNuvaris.h"

class ContextePerso;
class Profil;

class DocumentAlertesMasquees final : public synchro::DocumentNuvaris, public IProxyProfil {
public:
    static constexpr int kTypeNuvaris = 16;

    // Opens the file at the path (see above).
    DocumentAlertesMasquees(ContextePerso &contexte, UniChemin const &chemin);
    ~DocumentAlertesMasquees() override;

    // ---- IProxyProfil ----
    void DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const override;
    // False when the profile refused or the save failed.
    bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots) override;
    bool AjouteMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) override;
    bool EnleveMotsTus(MotsTexte const &mots, CtrlCorr *ctrl) override;
    bool FichierExiste() const override;

    // ---- The cloud document ----
    bool PrendsDonnees(QByteArray const &donnees) override;
    QByteArray DonneDonnees() const override { return LisFichier(); }

    // Another cloud copy's words joined to the file's: the union, since two
    // copies share no ancestor. The file is rewritten and the profile read
    // again from it; false, the file as it was, when the content is not the
    // profile's document or the file could not be written.
    bool AjouteCopie(QByteArray const &autre);
    // Writes the profile into the file; false when it could not.
    bool Sauvegarde();
    // Moves the file into the folder under its name. A copy already there is
    // merged with it (the union of both copies' words) and this one then
    // removed; the profile is read again from the result. False, with the
    // file and the document where they were, when the move or the merge
    // could not be done.
    bool DeplaceDans(UniChemin const &dossier);
    // The file did not read at opening and has not been kept aside yet.
    bool EstIllisible() const { return illisible; }
    // Where an unreadable file is kept.
    UniChemin DonneCheminCopie() const;

private:
    Profil &DonneProfil() const;
    // Saves, then marks the record modified when the save succeeded.
    bool SauvegardeEtMarque();
    void Ouvre();

    ContextePerso &contexte;
    bool illisible = false;
};

// Brings the hidden alerts' file at source to cible: moved when cible holds
// none, else the two copies merged by the profile's union into cible and
// source removed, so that no silenced word is lost. False, both left as they
// were, when the move or the merge could not be made.
bool RassembleAlertesMasquees(Profil const &profil, QString const &source, QString const &cible);
