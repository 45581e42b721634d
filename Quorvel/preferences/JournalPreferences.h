#pragma once

// The journal category of the preferences: failed writes of the registry and
// of the settings-set files, refused outside content, accepted overrides.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

#include <QString>

// The last failed write of the preferences (the registry file or a set file)
// since the record was cleared: which file and why, so that a window that
// applied settings can tell the user. GUI thread only.
struct EchecEcriturePreferences {
    QString fichier;
    QString raison;
    bool EstVide() const { return fichier.isEmpty() && raison.isEmpty(); }
};

void NoteEchecEcriturePreferences(QString const &fichier, QString const &raison);
EchecEcriturePreferences DonneEchecEcriturePreferences();
void EffaceEchecEcriturePreferences();
