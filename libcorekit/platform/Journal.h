#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QRegularExpression>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QFile;

// The journal every library writes through: date-stamped lines appended to a text
// file, optional filters that drop matching lines, a copy-dialogue flag for the
// callers that mirror their dialogues. Other libraries use only these operations;
// the factories hand out owned objects, deleted through the virtual destructor.
class JournalAbs {
public:
    JournalAbs() = default;
    JournalAbs(JournalAbs const &autre) = default;
    JournalAbs &operator=(JournalAbs const &autre) = default;

protected:
    // Writes the date-and-time stamp of a line.
    virtual void EcrisDateEtHeure() = 0;

public:
    virtual ~JournalAbs() = default;

    // One filter pattern per line of the file (lines end at line feeds; a carriage
    // return before one stays in the pattern). An unreadable file adds nothing.
    virtual void LisFichierAjouteFiltre(UniChaine const &chemin) = 0;
    virtual void AjouteFiltre(std::vector<UniChaine> motifs) = 0;
    // A case-insensitive regular expression matched anywhere in a text; an empty
    // pattern would match every text and is ignored.
    virtual void AjouteFiltre(UniChaine motif) = 0;
    // Twenty empty lines.
    virtual void AjouteUnPageDeBlanc() = 0;
    // The path given when the journal was made (not the numbered file written).
    virtual UniChemin DonneCheminJournal() const { return UniChemin(); }
    virtual bool TexteEstAFiltrer(UniChaine const &texte) = 0;
    // Appends the text, with a stamp (avecDate) and a CR LF (finDeLigne, unless the
    // text already ends with one), dropping it when a filter matches. False when
    // nothing was written: inactive journal, filtered text or no open file.
    virtual bool AjouteEntree(UniChaine const &texte, bool avecDate, bool finDeLigne) = 0;
    virtual bool AjouteEntreeEtFiltre(bool filtrer, UniChaine const &texte, bool avecDate, bool finDeLigne) = 0;
    // Puts the text before the file's content, with no stamp and no line end.
    virtual bool AjouteEntreeAuDebut(UniChaine const &texte) = 0;
    // Writes each piece of the text between separators as one entry; returns the
    // pieces that were not written, each followed by the separator.
    virtual UniChaine AjouteBuffer(UniChaine const &texte, UniChaine const &separateur, bool avecDate,
                                   bool finDeLigne) = 0;
    // Empties the file being written.
    virtual void VideJournal() = 0;

    bool JeCopieContenueDesDialogues() const { return copierDialogues; }
    void MetsCopierContenuDesDialogues(bool copier) { copierDialogues = copier; }

    // A file journal (see CJournal); the caller owns it.
    static JournalAbs *CreeJournal(UniChemin const &chemin, bool actif, bool avecContournement);
    // A journal switched on and off by the registry string value nomValeur of the
    // key cheminCle ("true" switches it on), under the machine hive when machine is
    // true, else the user's; the caller owns it.
    static JournalAbs *CreeJournalAvecPreference(UniChemin const &chemin, UniChaine const &cheminCle,
                                                 UniChaine const &nomValeur, bool const &machine);

private:
    bool copierDialogues = false;
};

// A file opened for reading and writing, never truncated on opening, with the
// folder created when missing.
class BrenmarIODevice {
public:
    BrenmarIODevice();
    BrenmarIODevice(BrenmarIODevice const &) = delete;
    BrenmarIODevice &operator=(BrenmarIODevice const &) = delete;
    virtual ~BrenmarIODevice();

    // Closes the open file, then opens the path; whether a file is open.
    virtual bool Ouvre(UniChemin const &chemin);
    // Writes to the open file (nothing when none is open).
    virtual void Ecris(char const *octets, uint64_t longueur);
    virtual void ApresEcriture() {}

    void Ferme();
    QFile *Fichier() const { return fichier.get(); }

protected:
    std::unique_ptr<QFile> fichier;
};

// A device that spreads its output over N numbered files of a bounded size:
// "<path without extension>_k.<extension>", file N-1 the newest. When the newest
// file reaches the limit, the oldest is deleted and the others move down one.
class BrenmarIODeviceTailleMax : public BrenmarIODevice {
public:
    BrenmarIODeviceTailleMax(UniChemin const &chemin, uint64_t limite, int nombre);

    bool Ouvre(UniChemin const &chemin) override;
    void Ecris(char const *octets, uint64_t longueur) override;
    void ApresEcriture() override;

    // Chooses (and opens) the file to write; false when it cannot be measured or
    // opened.
    bool ChoisisFichierCourant();
    UniChemin DonneCheminNumerote(int k) const;
    int DonneIndexOuvert() const { return indexOuvert; }

private:
    UniChemin base;
    uint64_t limite;
    int nombre;
    int indexOuvert = -1;
    int64_t ecrit = 0;
};

// The file journal. With the override flag, the total size and the file count
// come from the override settings "TailleMaxJournaux" and "NbJournaux" of
// "Choix" (10,000,000 bytes over 2 files by default); without it the journal
// writes the path itself without limit. The unnumbered file is deleted when the
// journal is made. Lines are Windows-1252 and end with CR LF. Every write holds
// the journal's recursive lock; filters must be added before several threads
// write. A journal that could not open its file stays inactive.
class CJournal : public JournalAbs {
public:
    CJournal(UniChemin const &chemin, bool actif, bool avecContournement);
    ~CJournal() override;

    void LisFichierAjouteFiltre(UniChaine const &chemin) override;
    void AjouteFiltre(std::vector<UniChaine> motifs) override;
    void AjouteFiltre(UniChaine motif) override;
    void AjouteFiltre(QRegularExpression const &expression);
    void AjouteUnPageDeBlanc() override;
    UniChemin DonneCheminJournal() const override { return chemin; }
    bool TexteEstAFiltrer(UniChaine const &texte) override;
    bool AjouteEntree(UniChaine const &texte, bool avecDate, bool finDeLigne) override;
    bool AjouteEntreeEtFiltre(bool filtrer, UniChaine const &texte, bool avecDate, bool finDeLigne) override;
    bool AjouteEntreeAuDebut(UniChaine const &texte) override;
    UniChaine AjouteBuffer(UniChaine const &texte, UniChaine const &separateur, bool avecDate,
                           bool finDeLigne) override;
    void VideJournal() override;

protected:
    // With compagnon, a second journal on the path followed by "filtre".
    CJournal(UniChemin const &chemin, bool actif, bool compagnon, bool avecContournement);
    void EcrisDateEtHeure() override;
    virtual bool DonneEstActif();
    void Init(bool ouvrir, bool avecContournement);
    void FermeJournal();

    std::recursive_mutex verrou;

private:
    void Ecris(UniChaine const &texte);

    std::unique_ptr<BrenmarIODeviceTailleMax> appareil;
    std::unique_ptr<JournalAbs> compagnon;
    bool filtrage = false;
    std::vector<QRegularExpression> filtres;
    bool actif = false;
    UniChemin chemin;
};

// A journal whose activity follows a registry string value, re-read at the start
// of every operation: exactly "true" switches it on. Each change closes the file
// and starts again with the override limits and no filters. A key that cannot be
// opened keeps the current state.
class CJournalActivationRegistres : public CJournal {
public:
    CJournalActivationRegistres(UniChemin const &chemin, UniChaine const &cheminCle, UniChaine const &nomValeur,
                                bool const &machine);

protected:
    bool DonneEstActif() override;

private:
    UniChaine cheminCle; // components separated by "\"
    UniChaine nomValeur;
    bool machine;
};
