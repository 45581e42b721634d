/*
 * Defines the preferences' logging category and keeps a single record of the latest failed write,
 * each new failure replacing the one before.
 */
#include "Quorvel/preferences/JournalPreferences.h"

Q_LOGGING_CATEGORY(lcPreferences, "Preferences")

namespace {

EchecEcriturePreferences &DernierEchecEcriture()
{
    // Built on first use, whatever the initialisation order.
    static EchecEcriturePreferences echec;
    return echec;
}

} // namespace

void NoteEchecEcriturePreferences(QString const &fichier, QString const &raison)
{
    DernierEchecEcriture() = EchecEcriturePreferences{fichier, raison};
}

EchecEcriturePreferences DonneEchecEcriturePreferences() { return DernierEchecEcriture(); }

void EffaceEchecEcriturePreferences() { DernierEchecEcriture() = EchecEcriturePreferences{}; }
