#pragma once

#include <functional>
#include <mutex>

#include <QString>

#include "libcorekit/strings/UniChaine.h"

class JournalAbs;

// Decides whether the programs must keep their dialogs to themselves now (a
// silent installation or update is under way) and keeps the log of the dialogs
// that were silenced. One object per process, made by the first Instance call;
// the programs give it, early at start-up, the registry key of silent
// installation (the path below the hive, "\" or "/" separated) and the folder of
// the log.
//
// The decision, in order: the override "Silencieux" of section "Choix"; the
// account's forced answer "SilForcay" (HKEY_CURRENT_USER: "1" or "true" silent,
// any other non-empty text not silent); the application's own forcing; then the
// machine's request date "OnDoitEtreSilencieux_Date" (HKEY_LOCAL_MACHINE), which
// makes the account silent unless the account recorded the same date as
// "OnDoitEtreSilencieux_Date_SynchroHKLM" (HKEY_CURRENT_USER). Unreadable values
// count as absent. A decision asked again on the same thread while one is under
// way (a dialog raised by the reads themselves) answers true at once; other
// threads are not affected.
class ExecutionSilencieuse {
public:
    // Creates the object with these values when there is none (an existing one
    // is kept as it is), then answers it.
    static ExecutionSilencieuse *Instance(UniChaine const &cleRegistre, UniChaine const &dossierJournal);
    // Creates an object with an empty key and folder when there is none.
    static ExecutionSilencieuse *Instance();
    static void LibereSingleton();

    ExecutionSilencieuse(ExecutionSilencieuse const &autre);
    ExecutionSilencieuse &operator=(ExecutionSilencieuse const &autre);

    bool EstSilencieux();
    void MetsSilencieuxApplicationCourante(bool silencieux);
    void EnleveSilencieuxApplicationCourante();

    // Appends the text, stamped, to "<application name>.log" in the log folder
    // (created with the folder on first use). A log that cannot be made leaves
    // the text unlogged.
    static void JournaliseDialogueSilencieux(UniChaine const &texte);

    UniChaine const &DonneCleRegistre() const { return cleRegistre; }
    UniChaine const &DonneDossierJournal() const { return dossierJournal; }

    // Called during every decision, after the re-entry guard is set, on the
    // deciding thread (null: nothing). Lets tests re-enter a decision and hold
    // one open while another thread decides.
    static void MetsCrochetDecision(std::function<void()> crochet);

protected:
    ExecutionSilencieuse(UniChaine const &cleRegistre, UniChaine const &dossierJournal);
    // Closes the log of silenced dialogs, whichever object is deleted; the next
    // logged dialog opens it again.
    virtual ~ExecutionSilencieuse();

    // The machine's request date, when it is a non-empty text.
    bool EstSilencieuxPourTousLesComptes(QString &date);

private:
    friend class InstallationSilencieuse;

    bool EstSilencieuxForcayPourApplicationCourante(bool *silencieux);
    bool EstSilencieuxForcayPourCompteCourant(bool *silencieux);
    bool EstSilencieuxPourCompteCourant(QString &date);
    bool Decide();
    // A value of the silent-installation key as text (empty when absent).
    QString LisValeur(bool machine, QString const &nom) const;

    UniChaine dossierJournal;
    bool forcayPourApplication = false;
    bool valeurPourApplication = false;
    UniChaine cleRegistre;

    static ExecutionSilencieuse *monInstance;
    static JournalAbs *monJournal;
    static std::mutex verrouJournal;
};
