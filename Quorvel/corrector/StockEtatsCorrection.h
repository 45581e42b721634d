#pragma once

// The saved correction states of documents: one folder of files named by a
// document identifier, so that reopening a document brings back its ignored
// detections and languages. Documents without an identity of their own share
// five rotating slots. Every operation looks at the folder as it is on disk;
// nothing is cached between calls, and nothing leaves the store as an
// exception.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QString;

namespace nbk {
class FichierAvecTampon;
}

// The name of a document's state in the store: the text itself, or the 64
// lower-case hexadecimal digits of the SHA-256 of its UTF-8 bytes.
class IdentificateurDocument : public UniChaine {
public:
    IdentificateurDocument() = default;
    // An empty text gives the empty identifier, hashed or not. Lone surrogates
    // are hashed as U+FFFD.
    IdentificateurDocument(UniChaine const &texte, bool hacher);
    IdentificateurDocument(IdentificateurDocument const &) = default;
    IdentificateurDocument(IdentificateurDocument &&) noexcept = default;
    IdentificateurDocument &operator=(IdentificateurDocument const &) = default;
    IdentificateurDocument &operator=(IdentificateurDocument &&) noexcept = default;
    ~IdentificateurDocument() override;

    void VideEtTueObjets() override;
};

// One identifier of the list a document's state is looked for under.
struct IdentificateurEtat {
    IdentificateurDocument identifiant;
    // One of the rotating slots, not a document's own identifier.
    bool estEmplacement = false;
};

// One file of the store's folder.
struct InfoFichierEtat {
    UniChemin nom;    // relative to the folder
    UniChemin chemin; // full path
    int64_t date = 0; // modification time, seconds since 1970
    int64_t taille = 0;
};

class StockEtatsCorrection {
public:
    // The current time, in seconds since 1970 and in milliseconds of a steady
    // clock; tests replace them.
    using Horloge = std::function<int64_t()>;

    // The texts whose hashes are the rotating slots.
    static constexpr char const *kTextesEmplacements[] = {
        "cb221d66-35cb-47c1-a1af-05afb79860eb", "aee362fc-c0bd-4f34-822b-86789642453a",
        "c92bded0-7ed9-4354-84bb-635925aa45be", "8c6cda86-516f-4490-bcf9-0ef48ac0850a",
        "1c348c6a-af3e-4e83-bf97-2ca8f719d97d"};
    // The identifier of a folder correction's state (not hashed).
    static constexpr char16_t kIdentifiantMultiDocument[] = u"QuorvelCache";
    // The buffer of every state file.
    static constexpr uint64_t kTailleTampon = 1048576;
    // The listing made for pruning stops after this long.
    static constexpr int64_t kDureeMaxListageMs = 500;

    StockEtatsCorrection();
    StockEtatsCorrection(StockEtatsCorrection const &) = delete;
    StockEtatsCorrection &operator=(StockEtatsCorrection const &) = delete;
    ~StockEtatsCorrection();

    void MetsHorloges(Horloge secondes, Horloge millisecondes);

    // Creates the folder (mode 0700) when it does not exist, builds the slots
    // and keeps the folder. A folder that cannot be created is kept all the
    // same: opening then gives nothing and pruning finds nothing.
    void Initialise(UniChemin const &dossier, int actif);
    // True when the folder is not empty.
    bool EstInitialisay() const { return !dossier.EstVide(); }
    int DonneActif() const { return actif; }
    UniChemin const &DonneDossier() const { return dossier; }
    nbk::EnsembleTriay<IdentificateurDocument> const &DonneEmplacements() const { return emplacements; }

    // A state file to read (mode 2) or write (mode 1), with a 1 MiB buffer;
    // none when there is nothing to read, when the identifier is not one of the
    // store's names or when the file cannot be opened. A document is written
    // under "{id}_v{version}" and read from that name, else from the older
    // versions down to 5, else from the name without version. Written files go
    // to a temporary name beside their own and take it when closed; a writer
    // that leaves by an exception, or whose writes failed, leaves the old state
    // in place.
    std::unique_ptr<nbk::FichierAvecTampon> OuvreFichierEtat(IdentificateurDocument const &identifiant, int mode,
                                                             int version, bool estEmplacement) const;

    // The slot to write a document without identity into: the first free one in
    // the set's order, else the one whose file is the oldest (strictly before
    // now); empty when every slot holds a file dated now or later.
    IdentificateurDocument ChoisisEmplacement() const;
    // The slots whose file exists, in the set's order.
    std::vector<IdentificateurDocument> DonneEmplacementsExistants() const;

    // Deletes the slots older than jours days (1 when 0 or less), then the
    // oldest files while the others weigh more than tailleMax bytes or number
    // more than nbMax; the newest file always stays. Only the store's own names
    // are looked at or deleted.
    void Elague(uint64_t tailleMax, uint64_t nbMax, int jours);
    // Deletes every state file of the folder (the store's own names only).
    void VideDossier();

    // Deletes the state of one document: the slot's file, or the document's
    // versioned files from version down to 5 and its file without version.
    // True when a file went.
    bool SupprimeEtat(IdentificateurDocument const &identifiant, int version, bool estEmplacement) const;

    // The store's files, oldest first: the ones whose names the store gives
    // (document identifiers with or without version, slots, the folder
    // correction's state) and, when temporaires is set, the temporary files of
    // writes. Regular files only: folders and symbolic links are left out.
    // With the time limit, the walk stops 500 ms after it began.
    std::vector<InfoFichierEtat> ListeDossier(bool limiteTemps, bool temporaires) const;

    enum eGenreNom : int { kNomEtranger = 0, kNomEtat = 1, kNomTemporaire = 2 };
    // What the name is to the store.
    static eGenreNom GenreNom(QString const &nom);
    // An identifier the store opens: 64 lower-case hexadecimal digits, or the
    // folder correction's.
    static bool EstIdentifiantValide(UniChaine const &identifiant);

private:
    // False for an uninitialised store, or one on the home or the root folder:
    // nothing is deleted there.
    bool PeutSupprimer() const;
    UniChemin Chemin(UniChaine const &nom) const;

    int32_t actif = 0;
    UniChemin dossier;
    nbk::EnsembleTriay<IdentificateurDocument> emplacements;
    Horloge secondes;
    Horloge millisecondes;
};
