#pragma once

// The favourites file as a document the cloud client can feed: the file's
// path, the bytes last read or written, the outcome of the last access, and
// the delegate that replaces or merges received content into the favourites
// (the favourites controller). The mutex guards the path and the content, so
// that the cloud client's thread may read them while the GUI thread saves.

#include <memory>
#include <mutex>

#include <QByteArray>
#include <QString>

#include "libcorekit/foundation/TamponMemoire.h"

class DErreur;

namespace synchro {

class IDelegueDocumentSynchronisable {
public:
    virtual ~IDelegueDocumentSynchronisable();
    // Received content replaces the local data, or is merged into it. False
    // when the content was refused; the record, when given, says why.
    virtual bool RemplaceDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur) = 0;
    virtual bool FusionneDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur) = 0;
};

class FichierFavoris {
public:
    // The state of the last access to the file.
    enum eEtat : int { kJamaisAccede = -1, kSucces = 0, kEcritureEchouee = 1, kLectureEchouee = 2 };

    // Reads the file when it exists and is not empty.
    explicit FichierFavoris(QString chemin);
    FichierFavoris(FichierFavoris const &) = delete;
    FichierFavoris &operator=(FichierFavoris const &) = delete;
    ~FichierFavoris();

    void MetsDelegue(IDelegueDocumentSynchronisable *delegue);
    IDelegueDocumentSynchronisable *DonneDelegue() const;

    QString DonneChemin() const;
    QByteArray DonneOctets() const;
    nbk::TamponMemoire DonneDonnees() const;
    int DonneEtat() const;

    // Replaces the content and writes it, followed by an end of line, through
    // a save file (a failed write leaves the previous file whole). Unless
    // silent, publishes "DonneesOntChangayNotification".
    void MetsDonnees(QByteArray const &octets, bool silencieux);
    void MetsDonnees(nbk::TamponMemoire const &tampon, bool silencieux);

    // Moves the file to the path (a file already there is replaced in one
    // step) and keeps the path; without a file, only the path changes. False
    // when the move failed (a folder at the target, a folder that refuses
    // writing): the file and the path stay as they were.
    bool DeplaceVers(QString const &chemin);
    bool ChangeChemin(QString const &chemin) { return DeplaceVers(chemin); }

    // The delegate's operations, for the cloud document. False without a
    // delegate.
    bool RemplaceDonnees(nbk::TamponMemoire const &contenu, DErreur *erreur);
    bool FusionneDonnees(nbk::TamponMemoire const &contenu, DErreur *erreur);

    // Keeps the file as it is under "<name>.bak" (one generation), so that a
    // file the program could not read is not destroyed by its next save.
    // False when there was nothing to keep or the copy failed.
    bool GardeCopieIllisible();
    QString DonneCheminCopieIllisible() const;

private:
    bool Ecris(QByteArray const &octets);

    mutable std::mutex verrou;
    QString chemin;
    QByteArray contenu;
    int etat = kJamaisAccede;
    bool aEcrit = false;
    IDelegueDocumentSynchronisable *delegue = nullptr;
};

// The name this document is known by to the synchronisation engine.
using DocumentSynchronisable = FichierFavoris;

} // namespace synchro
