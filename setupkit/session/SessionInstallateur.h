#pragma once

// The installer session the custom actions are written against: what a
// running installation gives its actions (properties of any length, the log,
// message boxes, the table "Binary" of the package, its summary information,
// the thread's last error record), with the handles that name sessions. The
// actions reach it only through the free functions below, as they would reach
// an installer service; the driver and the tests make sessions and read them
// back through the library's table (TableSession.h). One process, one thread
// at a time: the installer calls one action at a time.
//
// Property texts are bytes (UTF-8 by convention); nothing is decoded here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// The message kinds and buttons the actions use, and the answers.
inline constexpr int kMessageErreur = 0x01000000;
inline constexpr int kMessageAvertissement = 0x02000000;
inline constexpr int kMessageInformation = 0x04000000;
inline constexpr int kBoutonOK = 0x0;
inline constexpr int kBoutonsOuiNon = 0x4;
inline constexpr int kReponseAucune = 0;
inline constexpr int kReponseOK = 1;
inline constexpr int kReponseOui = 6;
inline constexpr int kReponseNon = 7;

// The statuses the calls answer.
inline constexpr unsigned kSucces = 0;
inline constexpr unsigned kHandleInvalide = 6;
inline constexpr unsigned kPlusDElements = 259;
inline constexpr unsigned kEchecFonction = 1627;

// One message shown (or answered) through the session.
struct MessageSession {
    int type = 0;
    std::string texte;
    int reponse = kReponseAucune;
};

struct Session {
    std::map<std::string, std::string, std::less<>> proprietes;
    // Properties whose read fails (an installer that cannot answer).
    std::set<std::string, std::less<>> lecturesEnEchec;
    std::vector<std::string> journal;
    // Called with each log line as it is written (the driver's log file).
    std::function<void(std::string const &)> sortieJournal;
    // Answers given to the questions, in order; once used up, the default.
    std::vector<int> reponses;
    size_t reponsesUtilisees = 0;
    std::vector<MessageSession> messages;
    // The rows of the table "Binary": name → stream.
    std::map<std::string, std::string, std::less<>> binaire;
    // Property 15 of the package's summary information.
    int nombreMots = 2;
};

// The handle table. Handles start at 1; 0 names nothing.
uint32_t OuvreSession();
void FermeSession(uint32_t handle);
std::shared_ptr<Session> TrouveSession(uint32_t handle);

// The calls of the actions. A handle that names no session answers
// kHandleInvalide, writes a line on standard error and does nothing else.
unsigned DonnePropriete(uint32_t handle, std::string_view nom, std::string &valeur);
unsigned MetsPropriete(uint32_t handle, std::string_view nom, std::string_view valeur);
// Information lines go to the log (answer kReponseAucune); errors and
// warnings take the next scripted answer, else the installer's default, which
// is kReponseAucune (nothing shown, as in a session without a user interface).
int TraiteMessage(uint32_t handle, int typeEtBoutons, std::string_view texte);
// The stream of the row of "Binary"; kPlusDElements when there is no such row.
unsigned DonneFluxBinaire(uint32_t handle, std::string_view nom, std::string &octets);
unsigned DonneNombreMots(uint32_t handle, int &nombre);

// The thread's last error record: set by a failed call, taken (and cleared) by
// the caller that checks it.
std::optional<std::string> PrendsDerniereErreur();
void MetsDerniereErreur(std::string texte);

} // namespace session
