/*
 * Keeps the installer sessions in a table indexed by numeric handle and answers the calls that
 * actions make on them. Each call turns its handle into a shared pointer under the table's lock,
 * then works on the session after that lock is released, so the lock covers the map and not a
 * session's contents. Results leave through out parameters that are emptied or zeroed before the
 * lookup, and failures come back as status numbers. An unknown handle also leaves a text in a
 * per-thread slot.
 */
#include "setupkit/session/SessionInstallateur.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace session {

namespace {

struct Table {
    std::mutex verrou;
    std::map<uint32_t, std::shared_ptr<Session>> sessions;
    uint32_t suivant = 1;
};

Table &LaTable()
{
    // Destroyed when the library is unloaded, with the sessions still open.
    static Table table;
    return table;
}

thread_local std::optional<std::string> derniereErreur;

std::shared_ptr<Session> SessionOuSignale(uint32_t handle, char const *appel)
{
    std::shared_ptr<Session> s = TrouveSession(handle);
    if (!s) {
        std::fprintf(stderr, "setupkit: %s: handle %u names no installer session\n", appel, handle);
        MetsDerniereErreur("handle " + std::to_string(handle) + " names no session");
    }
    return s;
}

} // namespace

uint32_t OuvreSession()
{
    Table &t = LaTable();
    std::lock_guard<std::mutex> garde(t.verrou);
    uint32_t const handle = t.suivant++;
    // After handle 4294967295 the counter wraps to 0; moving it to 1 keeps 0 out of the handles.
    if (t.suivant == 0)
        t.suivant = 1;
    t.sessions[handle] = std::make_shared<Session>();
    return handle;
}

void FermeSession(uint32_t handle)
{
    Table &t = LaTable();
    std::lock_guard<std::mutex> garde(t.verrou);
    // This drops the table's share. A caller still holding the pointer from TrouveSession keeps
    // the session alive until it lets go, and an unknown handle is ignored.
    t.sessions.erase(handle);
}

std::shared_ptr<Session> TrouveSession(uint32_t handle)
{
    Table &t = LaTable();
    std::lock_guard<std::mutex> garde(t.verrou);
    auto const it = t.sessions.find(handle);
    return it == t.sessions.end() ? nullptr : it->second;
}

unsigned DonnePropriete(uint32_t handle, std::string_view nom, std::string &valeur)
{
    valeur.clear();
    std::shared_ptr<Session> s = SessionOuSignale(handle, "property read");
    if (!s)
        return kHandleInvalide;
    if (s->lecturesEnEchec.count(nom) != 0) {
        MetsDerniereErreur("the property " + std::string(nom) + " cannot be read");
        return kEchecFonction;
    }
    auto const it = s->proprietes.find(nom);
    if (it != s->proprietes.end())
        valeur = it->second;
    // A property that was not set also succeeds, with an empty text; failure is kept for names in
    // lecturesEnEchec.
    return kSucces;
}

unsigned MetsPropriete(uint32_t handle, std::string_view nom, std::string_view valeur)
{
    std::shared_ptr<Session> s = SessionOuSignale(handle, "property write");
    if (!s)
        return kHandleInvalide;
    s->proprietes[std::string(nom)] = std::string(valeur);
    return kSucces;
}

int TraiteMessage(uint32_t handle, int typeEtBoutons, std::string_view texte)
{
    std::shared_ptr<Session> s = SessionOuSignale(handle, "message");
    if (!s)
        return kReponseAucune;
    // The top byte is the kind, the rest the buttons: 0x01000004, an error with yes and no, gives
    // 0x01000000.
    int const type = typeEtBoutons & 0xFF000000;
    if (type == kMessageInformation) {
        s->journal.emplace_back(texte);
        if (s->sortieJournal)
            s->sortieJournal(s->journal.back());
        return kReponseAucune;
    }
    int reponse = kReponseAucune;
    // With answers 6 and 7, the first two questions take them and the third gets 0. Information
    // lines have returned above and use none up.
    if (s->reponsesUtilisees < s->reponses.size())
        reponse = s->reponses[s->reponsesUtilisees++];
    s->messages.push_back(MessageSession{typeEtBoutons, std::string(texte), reponse});
    if (s->sortieJournal)
        s->sortieJournal((type == kMessageErreur ? "[erreur] " : "[avertissement] ") + std::string(texte) +
                         " -> " + std::to_string(reponse));
    return reponse;
}

unsigned DonneFluxBinaire(uint32_t handle, std::string_view nom, std::string &octets)
{
    octets.clear();
    std::shared_ptr<Session> s = SessionOuSignale(handle, "Binary table");
    if (!s)
        return kHandleInvalide;
    auto const it = s->binaire.find(nom);
    if (it == s->binaire.end())
        return kPlusDElements;
    octets = it->second;
    return kSucces;
}

unsigned DonneNombreMots(uint32_t handle, int &nombre)
{
    nombre = 0;
    std::shared_ptr<Session> s = SessionOuSignale(handle, "summary information");
    if (!s)
        return kHandleInvalide;
    nombre = s->nombreMots;
    return kSucces;
}

std::optional<std::string> PrendsDerniereErreur()
{
    return std::exchange(derniereErreur, std::nullopt);
}

void MetsDerniereErreur(std::string texte)
{
    derniereErreur = std::move(texte);
}

} // namespace session
