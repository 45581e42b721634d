#pragma once

// What the driver and the tests reach of the library besides its twelve
// actions: the sessions they give the actions and read back, and the seams of
// the tests (the configuration program's launcher, the trace's clock). The
// library exports one function, DonneTableSession, that answers this table;
// callers open the library with dlopen and take it by name, as they take the
// actions, so that the sessions live where the actions read them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDateTime>

#include "setupkit/session/SessionInstallateur.h"

namespace setupkit {

// Starts the configuration program and waits for it: the program's path, the
// verb, whether it runs with the administrator's rights, the exit code when
// it ended (out); answers the launch result (1 started and waited for, 2 the
// elevation refused, 3 elevation impossible, 5 failure).
using LanceurConfigurateur =
    std::function<int(std::string const &programme, std::string const &verbe, bool eleve, int &codeSortie, bool &fini)>;

struct TableSession {
    uint32_t (*ouvre)();
    void (*ferme)(uint32_t handle);
    void (*metsPropriete)(uint32_t handle, std::string const &nom, std::string const &valeur);
    std::string (*donnePropriete)(uint32_t handle, std::string const &nom);
    void (*metsFluxBinaire)(uint32_t handle, std::string const &nom, std::string const &octets);
    void (*ajouteReponse)(uint32_t handle, int reponse);
    void (*metsNombreMots)(uint32_t handle, int nombre);
    void (*echoueLecture)(uint32_t handle, std::string const &nom);
    void (*metsSortieJournal)(uint32_t handle, std::function<void(std::string const &)> sortie);
    std::vector<std::string> (*journal)(uint32_t handle);
    std::vector<session::MessageSession> (*messages)(uint32_t handle);
    // Empty puts the real launcher back.
    void (*metsLanceur)(LanceurConfigurateur lanceur);
    // The trace's clock; empty puts the system's back.
    void (*metsHorloge)(std::function<QDateTime()> horloge);
    // The folder below which the invoking user's private staging folder is
    // made; empty puts the temporary folder back.
    void (*metsDossierTemporaire)(std::string const &dossier);
};

using FonctionTableSession = TableSession const *(*)();

} // namespace setupkit
