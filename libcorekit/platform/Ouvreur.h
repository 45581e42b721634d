#pragma once

#include <memory>

#include <QString>
#include <QStringList>

// The one way documents, folders and URLs are opened with the user's default
// program: "xdg-open" started with an argument vector (never a shell line).
// Tests install a recorder in its place.
class Ouvreur {
public:
    virtual ~Ouvreur() = default;
    // Starts program with arguments, detached; whether it could be started.
    virtual bool Lance(QString const &programme, QStringList const &arguments) = 0;

    // The installed opener (the system one unless a test replaced it).
    static Ouvreur &Courant();
    // Replaces the opener; null puts the system one back. Returns the previous
    // replacement, if any.
    static std::unique_ptr<Ouvreur> Remplace(std::unique_ptr<Ouvreur> ouvreur);
    // "xdg-open <cible>" through the installed opener.
    static bool Ouvre(QString const &cible);
};
