/*
 * Turns a fatal signal or an uncaught exception into a text report, then lets the process die of
 * the same signal. Installation fills one static state with the folder, the program name and the
 * version before it registers the handlers, because the handler can neither allocate nor look
 * anything up. On a signal, the handler claims the report for its thread, composes the path in
 * that state, writes the report to the file or to standard error, and raises the signal again. The
 * terminate path only journals the exception and aborts, so its report comes from the same handler
 * through SIGABRT.
 */
#include "Quorvel/application-core/processus/GestionnaireCrash.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "Quorvel/application-core/processus/GestionnaireMessagesQt.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

// The handler runs on a damaged process: everything it reads is prepared at
// installation, in fixed buffers, and it calls only async-signal-safe functions.
// The sanitizers' instrumentation stays out of it (their fake stacks allocate).
#define QUORVEL_SANS_SANITISEUR __attribute__((no_sanitize("address", "undefined")))

namespace gestion_crash_detail {

// One list drives three loops: the actions installed, the signals blocked while the handler runs,
// and the actions set back to default. A signal added here is handled by all three, but it also
// needs its name in NomSignal, or the report shows "SIG?".
constexpr int kSignauxRapportes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kTaillePileSignal = 256 * 1024;
// Deeper stacks are cut: the report shows at most the 128 innermost frames.
constexpr int kCadresMax = 128;

// The folder, program and version are written outside the handler and only read by it. The path,
// the maps buffer and the frames are scratch space for the handler, with no lock of their own:
// filRapportCrash admits a single reporting thread, which keeps them from being shared.
struct EtatCrash {
    bool installe = false;
    char dossier[PATH_MAX] = {};
    char programme[128] = {};
    char version[64] = {};
    // The report's path, built by the handler.
    char chemin[PATH_MAX + 256] = {};
    char tamponMaps[4096] = {};
    void *cadres[kCadresMax] = {};
};

EtatCrash etatCrash;
// Static, so that the stack exists before any fault and needs no allocation. It lets the handler
// run even when the fault is an overflow of the normal stack.
alignas(16) char pileSignalCrash[kTaillePileSignal];
// The thread id of the thread writing a report, 0 when none.
std::atomic<long> filRapportCrash {0};

QUORVEL_SANS_SANITISEUR std::size_t LongueurCrash(char const *texte)
{
    std::size_t n = 0;
    while (texte[n] != '\0')
        ++n;
    return n;
}

// A write may take only part of the bytes, so the loop advances by what was accepted and goes on
// with the rest. An interrupted call is tried again; any other error abandons the text silently,
// since the handler has nowhere to report it.
QUORVEL_SANS_SANITISEUR void EcrisOctetsCrash(int fd, char const *texte, std::size_t n)
{
    while (n > 0) {
        ssize_t const ecrits = ::write(fd, texte, n);
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        texte += ecrits;
        n -= static_cast<std::size_t>(ecrits);
    }
}

QUORVEL_SANS_SANITISEUR void EcrisTexteCrash(int fd, char const *texte)
{
    EcrisOctetsCrash(fd, texte, LongueurCrash(texte));
}

// Appends to a bounded buffer; the buffer always ends with a zero.
struct TamponCrash {
    char *debut;
    std::size_t taille;
    std::size_t n = 0;

    // A character is accepted only while a place remains for the final zero; the excess is dropped
    // without a sign. With taille 4, adding "abcd" leaves "abc" and n at 3. With taille 0 nothing
    // is written at all.
    QUORVEL_SANS_SANITISEUR void Ajoute(char c)
    {
        if (taille > 0 && n + 1 < taille)
            debut[n++] = c;
        if (taille > 0)
            debut[n] = '\0';
    }
    QUORVEL_SANS_SANITISEUR void Ajoute(char const *texte)
    {
        for (; *texte != '\0'; ++texte)
            Ajoute(*texte);
    }
    // The digits come out last first into a local array and are then added in reverse. chiffresMin
    // pads with zeros and does not count the sign: 7 with a minimum of 2 gives "07". It must not
    // exceed the 24 places of the array.
    QUORVEL_SANS_SANITISEUR void AjouteDecimal(int64_t valeur, int chiffresMin = 1)
    {
        char chiffres[24];
        int k = 0;
        // Counted as a negative number, so that the smallest value has its digits too.
        bool const negatif = valeur < 0;
        // Negating a positive value cannot overflow, whereas negating the smallest int64_t would.
        // The remainder of a negative number is zero or negative, hence the subtraction below: for
        // 123, v is -123, v % 10 is -3 and '0' + 3 gives '3'.
        int64_t v = negatif ? valeur : -valeur;
        do {
            chiffres[k++] = static_cast<char>('0' - static_cast<int>(v % 10));
            v /= 10;
        } while (v != 0);
        while (k < chiffresMin)
            chiffres[k++] = '0';
        if (negatif)
            Ajoute('-');
        while (k > 0)
            Ajoute(chiffres[--k]);
    }
    QUORVEL_SANS_SANITISEUR void AjouteHexa(uintptr_t valeur)
    {
        Ajoute("0x");
        // Starts at the highest group of four bits and keeps leading zeros, so the width is fixed:
        // 16 digits where a pointer has 64 bits.
        for (int decalage = static_cast<int>(sizeof(uintptr_t) * 8) - 4; decalage >= 0; decalage -= 4)
            Ajoute("0123456789abcdef"[(valeur >> decalage) & 0xFu]);
    }
};

// Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
QUORVEL_SANS_SANITISEUR void DateCivileCrash(int64_t jours, int64_t &annee, int &mois, int &jour)
{
    // Moves the origin to 1 March of year 0, so that a leap day falls at the end of its year. Day
    // 0 becomes 719468: ere 4, jourEre 135080, anneeEre 369, jourAnnee 306, moisDecale 10, which
    // gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    jours += 719468;
    // 146097 is the number of days in 400 Gregorian years. The correction rounds the division down
    // for negative values: -1 gives era -1, not 0, which keeps jourEre between 0 and 146096.
    int64_t const ere = (jours >= 0 ? jours : jours - 146096) / 146097;
    int64_t const jourEre = jours - ere * 146097;
    int64_t const anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
    int64_t const jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
    int64_t const moisDecale = (5 * jourAnnee + 2) / 153;
    jour = static_cast<int>(jourAnnee - (153 * moisDecale + 2) / 5 + 1);
    mois = static_cast<int>(moisDecale < 10 ? moisDecale + 3 : moisDecale - 9);
    // January and February close the year that began in March, so they belong to the next civil
    // year.
    annee = anneeEre + ere * 400 + (mois <= 2 ? 1 : 0);
}

// Works byte by byte, so a two-byte UTF-8 letter becomes "__". A '-' is replaced as well, which
// keeps the dashes added by ComposeNomRapport distinct from those of the names.
QUORVEL_SANS_SANITISEUR void AjouteNomPropreCrash(TamponCrash &t, char const *texte)
{
    for (; *texte != '\0'; ++texte) {
        char const c = *texte;
        bool const garde = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '+';
        t.Ajoute(garde ? c : '_');
    }
}

QUORVEL_SANS_SANITISEUR void RetablisActionsParDefautCrash()
{
    struct sigaction defaut;
    std::memset(&defaut, 0, sizeof defaut);
    defaut.sa_handler = SIG_DFL;
    sigemptyset(&defaut.sa_mask);
    for (int s : kSignauxRapportes)
        ::sigaction(s, &defaut, nullptr);
}

// Default action, then the signal again: it is delivered once the handler
// returns (it is blocked meanwhile), and a synchronous fault happens again.
QUORVEL_SANS_SANITISEUR void RelanceCrash(int signal)
{
    RetablisActionsParDefautCrash();
    ::raise(signal);
}

QUORVEL_SANS_SANITISEUR void EcrisLigneCrash(int fd, char const *nom, char const *valeur)
{
    EcrisTexteCrash(fd, nom);
    EcrisTexteCrash(fd, valeur);
    EcrisTexteCrash(fd, "\n");
}

QUORVEL_SANS_SANITISEUR void EcrisEntierCrash(int fd, char const *nom, int64_t valeur)
{
    char texte[32];
    TamponCrash t {texte, sizeof texte};
    t.AjouteDecimal(valeur);
    EcrisLigneCrash(fd, nom, texte);
}

QUORVEL_SANS_SANITISEUR void EcrisRapportCrash(int fd, int signal, siginfo_t const *info, long fil,
                                               timespec const &maintenant)
{
    EcrisTexteCrash(fd, "Rapport de plantage\n");
    EcrisLigneCrash(fd, "Programme : ", etatCrash.programme);
    EcrisLigneCrash(fd, "Version : ", etatCrash.version);
    EcrisEntierCrash(fd, "Processus : ", static_cast<int64_t>(::getpid()));
    EcrisEntierCrash(fd, "Fil : ", fil);
    char heure[48];
    // The cast-free values of one clock reading serve both this line and the file name, so the two
    // times agree to the second.
    GestionnaireCrash::FormateHeureUTC(maintenant.tv_sec, maintenant.tv_nsec, false, heure, sizeof heure);
    EcrisLigneCrash(fd, "Heure UTC : ", heure);
    char texte[64];
    TamponCrash t {texte, sizeof texte};
    t.AjouteDecimal(signal);
    t.Ajoute(" (");
    t.Ajoute(GestionnaireCrash::NomSignal(signal));
    t.Ajoute(")");
    EcrisLigneCrash(fd, "Signal : ", texte);
    if (info != nullptr) {
        EcrisEntierCrash(fd, "si_code : ", info->si_code);
        // Reuses the array of the signal line, which has already been written out; the new buffer
        // starts again at its first byte.
        TamponCrash a {texte, sizeof texte};
        a.AjouteHexa(reinterpret_cast<uintptr_t>(info->si_addr));
        EcrisLigneCrash(fd, "Adresse : ", texte);
    }
    EcrisTexteCrash(fd, "\nPile d'appels :\n");
    // The frames go into the static state rather than onto the signal stack, and the symbols are
    // written straight to the descriptor because backtrace_symbols would allocate its result.
    int const n = ::backtrace(etatCrash.cadres, kCadresMax);
    ::backtrace_symbols_fd(etatCrash.cadres, n, fd);
    EcrisTexteCrash(fd, "\nCarte de la m\xC3\xA9moire (/proc/self/maps) :\n");
    // The map gives the load address of each module, which is needed to relate the raw addresses
    // of the call stack to the binaries.
    int const maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        for (;;) {
            ssize_t const lus = ::read(maps, etatCrash.tamponMaps, sizeof etatCrash.tamponMaps);
            // An interrupted read is tried again; end of file or another error ends the copy and
            // keeps what has been written so far.
            if (lus < 0 && errno == EINTR)
                continue;
            if (lus <= 0)
                break;
            EcrisOctetsCrash(fd, etatCrash.tamponMaps, static_cast<std::size_t>(lus));
        }
        ::close(maps);
    }
}

QUORVEL_SANS_SANITISEUR void TraiteSignalCrash(int signal, siginfo_t *info, void *)
{
    // The handler's system calls may change errno, so it is put back before each return to the
    // interrupted code.
    int const errnoAppelant = errno;
    long const fil = static_cast<long>(::syscall(SYS_gettid));
    long attendu = 0;
    // The first thread to replace 0 with its id owns the report. On failure, attendu receives the
    // owner's id, which tells a second signal of the same thread from a crash in another one. The
    // id is never cleared, since the owner goes on to end the process.
    if (!filRapportCrash.compare_exchange_strong(attendu, fil)) {
        if (attendu != fil) {
            // Another thread writes its report and then ends the process: give it
            // time, then end anyway.
            timespec const pause {0, 10 * 1000 * 1000};
            // 1000 pauses of 10 ms make about ten seconds of waiting, unless the first thread ends
            // the process before that.
            for (int i = 0; i < 1000; ++i)
                ::nanosleep(&pause, nullptr);
        }
        RelanceCrash(signal);
        errno = errnoAppelant;
        return;
    }
    // A fault of the handler itself goes to the default action: the reported
    // signals are blocked on this thread while it runs, so the kernel ends the
    // process. The actions stay ours until the report is written, so that another
    // thread that faults meanwhile waits above instead of ending the process
    // half-way through this report.

    timespec maintenant {};
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    TamponCrash chemin {etatCrash.chemin, sizeof etatCrash.chemin};
    chemin.Ajoute(etatCrash.dossier);
    chemin.Ajoute('/');
    // The name is composed directly behind the folder and its '/', with only the remaining room as
    // its limit, so no second buffer or copy is needed.
    GestionnaireCrash::ComposeNomRapport(etatCrash.programme, etatCrash.version, maintenant.tv_sec,
                                         static_cast<long>(::getpid()), etatCrash.chemin + chemin.n,
                                         sizeof etatCrash.chemin - chemin.n);
    int fd = -1;
    // An empty folder means that no usable one was found; fd then stays -1 and the report goes to
    // standard error. O_EXCL has the same result when the name already exists: an earlier file is
    // never overwritten.
    if (etatCrash.dossier[0] != '\0')
        fd = ::open(etatCrash.chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The umask may only take rights away; make the mode exact.
        ::fchmod(fd, 0600);
        EcrisRapportCrash(fd, signal, info, fil, maintenant);
        ::fsync(fd);
        ::close(fd);
        EcrisTexteCrash(STDERR_FILENO, etatCrash.programme);
        EcrisTexteCrash(STDERR_FILENO, ": plantage, rapport dans ");
        EcrisTexteCrash(STDERR_FILENO, etatCrash.chemin);
        EcrisTexteCrash(STDERR_FILENO, "\n");
    } else {
        // No folder to write in: the terminal or the parent's log gets the report.
        EcrisRapportCrash(STDERR_FILENO, signal, info, fil, maintenant);
    }
    RelanceCrash(signal);
    errno = errnoAppelant;
}

std::string TexteExceptionCourante()
{
    // The literal is split after \xA9 because a hexadecimal escape takes every hexadecimal digit
    // that follows, and the 'e' would be read as one.
    std::string texte = "Exception non intercept\xC3\xA9" "e";
    std::type_info const *type = abi::__cxa_current_exception_type();
    if (type == nullptr)
        return "Fin anormale du programme (std::terminate sans exception)";
    int etat = 0;
    // On success the result is a malloc block owned by the caller, hence the free below. On
    // failure it is null, which free accepts, and the mangled name is used instead.
    char *nom = abi::__cxa_demangle(type->name(), nullptr, nullptr, &etat);
    texte += " de type ";
    texte += (etat == 0 && nom != nullptr) ? nom : type->name();
    std::free(nom);
    // Rethrowing gives access to what(). An exception not derived from std::exception ends in the
    // empty handler and leaves the text with its type only.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (std::exception const &e) {
        texte += " : ";
        texte += e.what();
    } catch (...) {
    }
    return texte;
}

[[noreturn]] void TraiteTerminaisonCrash()
{
    // Only the first call writes the text. A later one, from another thread or from a failure
    // while journaling, goes straight to abort.
    static std::atomic<bool> dejaVu {false};
    if (!dejaVu.exchange(true)) {
        std::string const texte = TexteExceptionCourante();
        Journalisation::AjouteEntree(DJournalisation(u"Plantage"), NiveauErreur, texte.c_str());
        EcrisTexteCrash(STDERR_FILENO, texte.c_str());
        EcrisTexteCrash(STDERR_FILENO, "\n");
    }
    std::abort();
}

// taille must be at least 1, since taille - 1 bytes are kept for the text. A longer text is cut at
// that byte, and the result always ends with a zero.
void CopieTexteCrash(char *destination, std::size_t taille, QByteArray const &texte)
{
    std::size_t const n = std::min(taille - 1, static_cast<std::size_t>(texte.size()));
    std::memcpy(destination, texte.constData(), n);
    destination[n] = '\0';
}

QByteArray NomProgrammeCrash()
{
    char chemin[PATH_MAX];
    // readlink adds no terminating zero, so one byte is held back for it.
    ssize_t const n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0)
        return QByteArrayLiteral("Quorvel");
    chemin[n] = '\0';
    char const *nom = std::strrchr(chemin, '/');
    return QByteArray(nom != nullptr ? nom + 1 : chemin);
}

} // namespace gestion_crash_detail

namespace GestionnaireCrash {

// The pointer leads to the live static buffer: its content changes when ActualiseDossierRapports
// runs.
char const *DonneDossierRapports()
{
    return gestion_crash_detail::etatCrash.dossier;
}

void ActualiseDossierRapports()
{
    using namespace gestion_crash_detail;
    QString const dossier = QDir::cleanPath(static_cast<QString>(
        RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel()));
    // A relative folder (no home) would put reports wherever the program runs:
    // standard error gets them instead. The new path is made whole before it
    // replaces the old one, so that a report written meanwhile finds one or
    // the other.
    char nouveau[sizeof etatCrash.dossier] = {};
    // When either condition fails, nouveau stays all zeros, and the copy below clears any folder
    // chosen earlier.
    if (QDir::isAbsolutePath(dossier) && QDir().mkpath(dossier))
        CopieTexteCrash(nouveau, sizeof nouveau, QFile::encodeName(dossier));
    std::memcpy(etatCrash.dossier, nouveau, sizeof nouveau);
}

QUORVEL_SANS_SANITISEUR char const *NomSignal(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS";
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGKILL: return "SIGKILL";
    case SIGPIPE: return "SIGPIPE";
    default: return "SIG?";
    }
}

QUORVEL_SANS_SANITISEUR std::size_t FormateHeureUTC(int64_t secondes, long nanosecondes, bool compacte, char *tampon,
                                                    std::size_t taille)
{
    using gestion_crash_detail::TamponCrash;
    int64_t jours = secondes / 86400;
    int64_t reste = secondes % 86400;
    // Division truncates toward zero, so a time before 1970 needs a borrow of one day: -1 second
    // becomes day -1 with 86399 seconds, which is 1969-12-31 23:59:59.
    if (reste < 0) {
        reste += 86400;
        --jours;
    }
    int64_t annee = 0;
    int mois = 0;
    int jour = 0;
    gestion_crash_detail::DateCivileCrash(jours, annee, mois, jour);
    TamponCrash t {tampon, taille};
    if (taille > 0)
        tampon[0] = '\0';
    t.AjouteDecimal(annee, 4);
    if (!compacte)
        t.Ajoute('-');
    t.AjouteDecimal(mois, 2);
    if (!compacte)
        t.Ajoute('-');
    t.AjouteDecimal(jour, 2);
    t.Ajoute(compacte ? 'T' : ' ');
    t.AjouteDecimal(reste / 3600, 2);
    if (!compacte)
        t.Ajoute(':');
    t.AjouteDecimal(reste / 60 % 60, 2);
    if (!compacte)
        t.Ajoute(':');
    t.AjouteDecimal(reste % 60, 2);
    if (compacte) {
        t.Ajoute('Z');
    } else {
        // Nanoseconds outside one second count as 0 ms, which keeps the field at three digits.
        long const ms = (nanosecondes >= 0 && nanosecondes < 1000000000L) ? nanosecondes / 1000000L : 0;
        t.Ajoute('.');
        t.AjouteDecimal(ms, 3);
    }
    return t.n;
}

QUORVEL_SANS_SANITISEUR std::size_t ComposeNomRapport(char const *programme, char const *version, int64_t secondes,
                                                      long pid, char *tampon, std::size_t taille)
{
    using gestion_crash_detail::TamponCrash;
    TamponCrash t {tampon, taille};
    if (taille > 0)
        tampon[0] = '\0';
    gestion_crash_detail::AjouteNomPropreCrash(t, programme);
    t.Ajoute('-');
    gestion_crash_detail::AjouteNomPropreCrash(t, version);
    t.Ajoute('-');
    char heure[32];
    FormateHeureUTC(secondes, 0, true, heure, sizeof heure);
    t.Ajoute(heure);
    t.Ajoute('-');
    t.AjouteDecimal(pid);
    t.Ajoute(".crash");
    return t.n;
}

} // namespace GestionnaireCrash

void InstalleGestionnaireCrash()
{
    using namespace gestion_crash_detail;
    if (etatCrash.installe)
        return;
    // Set before the work starts, so later calls return at once.
    etatCrash.installe = true;

    GestionnaireCrash::ActualiseDossierRapports();
    CopieTexteCrash(etatCrash.programme, sizeof etatCrash.programme, NomProgrammeCrash());
    UniChaine version;
    if (!DonneProprieteApplication(UniChaine(), UniChaine(u"ProductVersion"), version) || version.EstVide())
        version = UniChaine(u"0.0.0.0");
    // Name and version must be in place before the signal actions are set below, because a fault
    // may reach the handler from then on.
    CopieTexteCrash(etatCrash.version, sizeof etatCrash.version, static_cast<QString>(version).toUtf8());

    // The first call loads the unwinder, which the handler cannot do.
    ::backtrace(etatCrash.cadres, kCadresMax);

    stack_t pile {};
    pile.ss_sp = pileSignalCrash;
    pile.ss_size = sizeof pileSignalCrash;
    pile.ss_flags = 0;
    ::sigaltstack(&pile, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = TraiteSignalCrash;
    // SA_SIGINFO selects the three-argument handler that receives the fault address; SA_ONSTACK
    // makes it run on the stack registered above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // While one report is written, the other reported signals wait.
    for (int s : kSignauxRapportes)
        sigaddset(&action.sa_mask, s);
    for (int s : kSignauxRapportes)
        ::sigaction(s, &action, nullptr);

    std::set_terminate(TraiteTerminaisonCrash);
    InstalleGestionnaireMessagesQt();
}

#undef QUORVEL_SANS_SANITISEUR
