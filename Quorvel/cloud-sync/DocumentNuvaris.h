#pragma once

// One file the program keeps in the cloud, with its synchronisation record:
// the cloud client knows documents only through this class and the managers
// that hold them (GestionnaireDocumentsSynchronisables).
//
// A push moves a document through three states: nothing pending; a snapshot
// pending (PreparePush took the file's content, the record no longer says
// modified); then finished (TerminePush: the snapshot becomes the archive) or
// cancelled (NoteModificationsEnAttente: the record says modified again).
// While a snapshot is pending the metadata file still says "modified", so a
// crash before the service's answer sends the change again at the next run.
//
// The archive "<name>.archive" beside the file holds the content last sent or
// received; it and every received content are written through QSaveFile.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace synchro {

class Metadonnees;

class DocumentNuvaris {
public:
    // The archive path is derived from the file's folder and the name.
    DocumentNuvaris(UniChemin const &chemin, UniChaine const &nom, int32_t type);
    DocumentNuvaris(DocumentNuvaris const &) = delete;
    DocumentNuvaris &operator=(DocumentNuvaris const &) = delete;
    virtual ~DocumentNuvaris();

    // True when the local document took the received content; false leaves
    // the file, the archive and the record as they were.
    virtual bool PrendsDonnees(QByteArray const &donnees) = 0;
    // The local content; empty when the file is missing or empty.
    virtual QByteArray DonneDonnees() const = 0;
    virtual bool DoitPublierModifications() const { return false; }

    std::shared_ptr<Metadonnees> const &DonneMetadonnees() const { return metadonnees; }
    UniChemin const &DonneChemin() const { return chemin; }
    UniChemin const &DonneCheminArchive() const { return cheminArchive; }
    UniChaine const &DonneNom() const { return nom; }
    int32_t DonneType() const { return type; }
    bool EnvoiEnAttente() const { return instantaneEnAttente; }

    // The record of this name and type in the metadata manager, created
    // (modified) and added when there is none.
    void AttacheMetadonnees();
    // Removes the record from the manager (the metadata file is rewritten).
    void OublieMetadonnees();
    // Takes the service's values (guid, name, version, type and the sharing
    // members, each by its setter's rule; never the modified and deleted
    // marks), traced before and after, the file written once.
    void PrendsMetadonnees(Metadonnees const &recues);

    void PreparePush();
    void NoteModificationsEnAttente();
    void TerminePush();

    // Writes the archive (nothing without an archive path); false when it
    // could not be written.
    bool MetsArchive(QByteArray const &contenu);
    // False when there is no archive path.
    bool DetruisArchive();
    void MetsNomArchive(UniChaine const &nomArchive);
    // Moves the file into the personal-files folder under a free name (the
    // document's, else "<name> (2)" and so on: a user's file there is never
    // replaced), then forgets the record. False when the move failed: the
    // document stays where it was with its record.
    bool RetourneDansDossierPersonnel();

protected:
    void MetsChemin(UniChemin const &nouveau) { chemin = nouveau; }
    // The file's content, or empty.
    QByteArray LisFichier() const;

    std::shared_ptr<Metadonnees> metadonnees;
    UniChemin chemin;
    UniChemin cheminArchive;
    UniChaine nom;
    int32_t type = 0;
    QByteArray instantane;
    bool instantaneEnAttente = false;
};

// Writes the bytes to the file through QSaveFile (a crash leaves the old file
// or the new one); false when it could not be written.
bool EcrisFichierSur(UniChemin const &chemin, QByteArray const &contenu);

// Received and sent contents travel as Base64 text (standard alphabet).
// Decoding refuses text that is not strict Base64, and contents above
// kTailleMaxContenuNuvaris: no personal document comes near it.
inline constexpr qsizetype kTailleMaxContenuNuvaris = 16 * 1024 * 1024;
UniChaine EncodeContenu(QByteArray const &contenu);
std::optional<QByteArray> DecodeContenu(UniChaine const &texte);

// Whether a name the service sent may be used as a file name: not empty, at
// most 200 characters, no "/", "\", NUL or control character, not "." or
// "..". Every kind checks here before it makes a file of a received name.
bool NomDocumentNuvarisSur(UniChaine const &nom);

// A synchronisation trace: the black-box journal always, and the trace
// window as "->hh:mm:ss:<message>" while the synchronisation trace is on.
// Any thread: the window's line is handed to the main thread.
void TraceSynchro(QString const &message);

} // namespace synchro
