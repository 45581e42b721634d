// The library's interface: the twelve custom actions an installer calls by
// name with the handle of its session, the release of the application object
// (for the tests; unloading the library does it too) and the table through
// which the driver and the tests make sessions. Every action answers 0: an
// action refuses only through the property "BRENMAR_CONTINUER".

#include <cstdint>
#include <cstdio>
#include <memory>

#include "setupkit/ExportSetupkit.h"
#include "setupkit/actions/EnvironnementSetupkit.h"
#include "setupkit/actions/InstallateurQuorvel.h"
#include "setupkit/session/SessionInstallateur.h"
#include "setupkit/session/TableSession.h"

namespace {

// The process-wide object, made by the first action.
CDLLInstallateurQuorvelApp *application = nullptr;

// The pointer is cleared before the delete, so a second release, such as unloading after
// LibereInstallateur_C, deletes null and does nothing. The next action then makes a new object
// through DonneInstallateur.
void LibereApplication()
{
    delete std::exchange(application, nullptr);
}

// Released when the library is unloaded.
__attribute__((destructor)) void LibereAuDechargement()
{
    LibereApplication();
}

// Teste turns a false answer of the operation into BRENMAR_CONTINUER = "0"; Ignore drops the
// answer.
enum class Resultat { Ignore, Teste };

// Common frame of the actions: finds the session, fills the shared object's variables from it,
// journals the action's name, then runs the operation. InitialiserVariables must come before the
// operation, because the object outlives a single action and can still hold the handle and values
// of the one before. Exceptions end here, since the callers are extern "C" functions.
template <typename Operation>
uint32_t Execute(uint32_t hInstall, char const *nomJournal, bool forcerImmediat, Resultat resultat,
                 Operation operation)
{
    // Checked before anything else; the message goes to stderr because Journalise writes through a
    // session, and there is none.
    if (!session::TrouveSession(hInstall)) {
        std::fprintf(stderr, "setupkit: %s: handle %u names no installer session\n", nomJournal, hInstall);
        return 0;
    }
    try {
        CDLLInstallateurQuorvelApp &app = *DonneInstallateur();
        app.InitialiserVariables(hInstall, forcerImmediat);
        app.Journalise(QString::fromLatin1(nomJournal));
        bool const ok = operation(app);
        if (resultat == Resultat::Teste && !ok)
            session::MetsPropriete(hInstall, "BRENMAR_CONTINUER", "0");
    } catch (std::exception const &e) {
        std::fprintf(stderr, "setupkit: %s: %s\n", nomJournal, e.what());
    } catch (...) {
        std::fprintf(stderr, "setupkit: %s: unexpected exception\n", nomJournal);
    }
    return 0;
}

uint32_t Ouvre()
{
    return session::OuvreSession();
}
void Ferme(uint32_t h)
{
    session::FermeSession(h);
}
void MetsPropriete(uint32_t h, std::string const &nom, std::string const &valeur)
{
    session::MetsPropriete(h, nom, valeur);
}
std::string DonnePropriete(uint32_t h, std::string const &nom)
{
    std::string valeur;
    session::DonnePropriete(h, nom, valeur);
    // The error record left by a failed read is taken and dropped. Left pending, it would make the
    // next VerifieErreurMsi report a failure even for a call that answered 0.
    session::PrendsDerniereErreur();
    return valeur;
}
// The shared_ptr keeps the session alive while f runs. With an unknown handle f is not called, so
// the setters do nothing and Journal and Messages answer empty lists.
template <typename F>
void SurSession(uint32_t h, F f)
{
    if (std::shared_ptr<session::Session> s = session::TrouveSession(h))
        f(*s);
}
void MetsFlux(uint32_t h, std::string const &nom, std::string const &octets)
{
    SurSession(h, [&](session::Session &s) { s.binaire[nom] = octets; });
}
void AjouteReponse(uint32_t h, int reponse)
{
    SurSession(h, [&](session::Session &s) { s.reponses.push_back(reponse); });
}
void MetsNombreMots(uint32_t h, int nombre)
{
    SurSession(h, [&](session::Session &s) { s.nombreMots = nombre; });
}
void EchoueLecture(uint32_t h, std::string const &nom)
{
    SurSession(h, [&](session::Session &s) { s.lecturesEnEchec.insert(nom); });
}
void MetsSortieJournal(uint32_t h, std::function<void(std::string const &)> sortie)
{
    SurSession(h, [&](session::Session &s) { s.sortieJournal = std::move(sortie); });
}
std::vector<std::string> Journal(uint32_t h)
{
    std::vector<std::string> lignes;
    SurSession(h, [&](session::Session &s) { lignes = s.journal; });
    return lignes;
}
std::vector<session::MessageSession> Messages(uint32_t h)
{
    std::vector<session::MessageSession> messages;
    SurSession(h, [&](session::Session &s) { messages = s.messages; });
    return messages;
}

// Filled by position, so the order must be that of the fields of TableSession. The compiler does
// not catch every swap: MetsPropriete and MetsFlux share one signature, as do AjouteReponse and
// MetsNombreMots.
setupkit::TableSession const kTable = {
    Ouvre,          Ferme,         MetsPropriete,     DonnePropriete,
    MetsFlux,       AjouteReponse, MetsNombreMots,    EchoueLecture,
    MetsSortieJournal, Journal,    Messages,          setupkit::MetsLanceur,
    setupkit::MetsHorloge, setupkit::MetsDossierTemporaire,
};

} // namespace

// Makes the object on first use. The pointer is set before InitialiseApplication runs, so a call
// to this function from inside it gets the same object instead of making a second one.
CDLLInstallateurQuorvelApp *DonneInstallateur()
{
    if (!application) {
        application = new CDLLInstallateurQuorvelApp();
        application->InitialiseApplication();
    }
    return application;
}

// Defines one exported action. The last argument is the whole body of a lambda whose answer
// Execute reads as a bool, which is why calls used only for their effect are followed by "return
// true". A comma outside parentheses in that body would split the macro's arguments.
#define SETUPKIT_ACTION(nom, journal, forcer, resultat, appel)                                                       \
    extern "C" SETUPKIT_EXPORT uint32_t nom(uint32_t hInstall)                                                     \
    {                                                                                                              \
        return Execute(hInstall, journal, forcer, resultat, [](CDLLInstallateurQuorvelApp &app) { appel; });      \
    }

// The third argument is true for Brenmartypeinstallation and VerifierDependances only: they read
// the session's properties even when BRENMAR_EI is empty. In the CU and LM pairs, CU passes true
// to the shared method and LM passes false.
SETUPKIT_ACTION(EI_Pre_C, "EI_Pre", false, Resultat::Teste, return app.EI_Pre())
SETUPKIT_ACTION(EI_Post_C, "EI_Post", false, Resultat::Teste, return app.EI_Post())
SETUPKIT_ACTION(EI_Post_Admin_C, "EI_Post_Admin", false, Resultat::Ignore, return app.EI_Post_Admin())
SETUPKIT_ACTION(ED_Pre_CU_C, "ED_Pre_CU", false, Resultat::Ignore, app.ED_Pre(true); return true)
SETUPKIT_ACTION(ED_Pre_LM_C, "ED_Pre_LM", false, Resultat::Ignore, app.ED_Pre(false); return true)
SETUPKIT_ACTION(ED_Post_CU_C, "ED_Post_CU", false, Resultat::Ignore, app.ED_Post(true); return true)
SETUPKIT_ACTION(ED_Post_LM_C, "ED_Post_LM", false, Resultat::Ignore, app.ED_Post(false); return true)
SETUPKIT_ACTION(ED_Post_Admin_C, "ED_Post_Admin", false, Resultat::Ignore, app.ED_Post_Admin(); return true)
SETUPKIT_ACTION(PasserParamEI_ED_Mettre_C, "PasserParamEI_ED_Mettre_C", false, Resultat::Ignore,
                app.PasserParamEI_ED_Mettre();
                return true)
SETUPKIT_ACTION(PasserParamEI_ED_Prendre_C, "PasserParamEI_ED_Prendre_C", false, Resultat::Ignore,
                app.PasserParamEI_ED_Prendre();
                return true)
SETUPKIT_ACTION(Brenmartypeinstallation_C, "Brenmartypeinstallation", true, Resultat::Teste,
                return app.Brenmartypeinstallation())
SETUPKIT_ACTION(VerifierDependances_C, "VerifierDependances", true, Resultat::Teste, return app.VerifierDependances())

// Releases the application object now, as unloading would (tests).
extern "C" SETUPKIT_EXPORT void LibereInstallateur_C()
{
    LibereApplication();
}

// The table is a constant of the library: the caller does not free it, and must not use it once
// the library is unloaded.
extern "C" SETUPKIT_EXPORT setupkit::TableSession const *DonneTableSession()
{
    return &kTable;
}
