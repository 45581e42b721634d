#pragma once

// Shows a file in the session's file manager: the file manager's D-Bus
// service is asked to select it (org.freedesktop.FileManager1.ShowItems with
// the file's URL) and, when no such service answers, the file's folder is
// opened through the platform opener ("xdg-open" with an argument vector).
// Tests install a recorder in its place.

#include <memory>

#include <QString>

class LanceurExplorateur {
public:
    virtual ~LanceurExplorateur() = default;
    // Whether the file manager or the opener took the request.
    virtual bool MontreFichier(QString const &chemin);

    // The installed launcher (the system one unless a test replaced it).
    static LanceurExplorateur &Courant();
    // Replaces the launcher; null puts the system one back. Returns the
    // previous replacement, if any.
    static std::unique_ptr<LanceurExplorateur> Remplace(std::unique_ptr<LanceurExplorateur> lanceur);
};
