#pragma once

// A kind of a single document (the favourites, the hidden alerts) keeps one
// copy in the cloud. Two computers whose first pushes both went up before
// either had pulled make two: each would then take the copy it does not list
// in place of its own at every pull, and a word would live or die by which
// copy a push reached.
//
// The rule, the same on every computer so that they agree without talking:
// the copy of the smaller identifier is kept. Another live copy received is
// merged by union into the local file (two lineages have no common ancestor,
// so nothing of either may count as given back), the record marked modified,
// and the copy of the larger identifier is deleted by the next push. This
// class holds those deletions until the service has taken them; the kind's
// manager lists them with its own record (the pull does not send them back,
// the push sends their deletion) and routes the answers here.
//
// The deletions are kept in a small file of the cloud folder of their own
// (not in the metadata file, whose records are the kinds' documents), written
// at each change: a quit before the push would otherwise merge the copy again
// at the next start and leave it in the cloud until then. Main thread.

#include <memory>
#include <vector>

#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QString;

namespace synchro {

class Metadonnees;

class CopiesEnTrop {
public:
    enum class eReception {
        // The kind's own copy, or the first it meets: taken as usual.
        Document,
        // Another live copy: merge its content by union, then Retiens.
        AutreCopie,
        // The kept copy was deleted elsewhere: Oublie the record's identity.
        PerdueAilleurs,
        // Nothing to do: a deleted copy that is not the kept one, or one of
        // ours whose deletion went through.
        Rien,
    };

    CopiesEnTrop();
    ~CopiesEnTrop();
    CopiesEnTrop(CopiesEnTrop const &) = delete;
    CopiesEnTrop &operator=(CopiesEnTrop const &) = delete;

    // What a received document is to the kind, whose record is local (null:
    // none). A deleted copy this class was to delete is forgotten here.
    eReception Trie(Metadonnees const &recues, Metadonnees const *local);
    // After the other copy's content was merged into the local file: the copy
    // of the larger identifier is to be deleted. True when the received copy
    // is the one kept: the record must then become the received one (Adopte)
    // and the received content is its new archive.
    bool Retiens(Metadonnees const &recues, Metadonnees const &local);
    // The record made the received copy's: the received values in place of
    // its own (the version too, which a setter would only raise), modified.
    static void Adopte(Metadonnees &local, Metadonnees const &recues);
    // The record of a copy deleted elsewhere: a local document again, with
    // its content still to send.
    static void Oublie(Metadonnees &local);

    // A push's answer about a copy being deleted here: forgotten; false when
    // it concerns none of them.
    bool PrendsReponse(Metadonnees const &reponse);
    // The deletions still to send, as records (deleted, not modified).
    std::vector<std::shared_ptr<Metadonnees>> DonneRecords() const;
    // The stand-in document of a deletion; null for any other identifier.
    DocumentNuvaris *Trouve(UniChaine const &guid) const;
    bool EstVide() const { return copies.empty(); }
    // Forgets every deletion, the file's too.
    void Vide();
    // Where the deletions live between runs (empty: in memory only); the
    // deletions become what that file holds. A missing, damaged or foreign
    // file holds none; a damaged entry is skipped.
    void Charge(UniChemin const &fichier);
    // The file's name in the cloud folder for a kind's bit.
    static QString NomFichier(int type);

    // The copy kept of two: the smaller identifier.
    static bool EstGardee(UniChaine const &guid, UniChaine const &autre);

private:
    // A copy to delete: its record and the document the client asks for.
    struct Copie;
    std::vector<std::unique_ptr<Copie>> copies;
    UniChemin fichier;
    Copie *TrouveCopie(UniChaine const &guid) const;
    void Retire(Copie *c);
    // The file rewritten whole (removed when nothing is left); a failure is
    // traced, the deletions stay in memory.
    void Ecris() const;
};

} // namespace synchro
