// Crashes on purpose, with the crash handler the programs install, so that the
// tests see real reports of real processes:
//   plantage_volontaire <mode>
// Before anything else it opens the black box "BoiteNoirePermanenteQ12.log" in
// the reports' folder and logs a Qt warning "avertissement avant le plantage".
// Modes:
//   ecriture-nulle     a write through a null pointer (SIGSEGV)
//   abort              abort() (SIGABRT)
//   exception          an uncaught std::runtime_error (SIGABRT after the journal)
//   debordement-pile   unbounded recursion (SIGSEGV on the alternate stack)
//   sigfpe             raise(SIGFPE)
//   qfatal             qFatal (SIGABRT after the journal)
//   deux-fils          two threads write through null at the same moment
//   pendant-journal    a null write while another thread keeps writing the journal
//   normal             ends with 0 (no report)
//   liberation         uses the operation queues, releases the process
//                      singletons twice, ends with 0 when the queues are gone
//   environnement      prepares the environment with the override file (before
//                      any Qt application object, as the programs do), prints
//                      the variables it sets, the scaling summary and the
//                      locale, one "name=value" per line, and ends with 0
// An unknown mode ends with 2.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "Quorvel/application-core/processus/EnvironnementProcessus.h"
#include "Quorvel/application-core/processus/GestionnaireCrash.h"
#include "Quorvel/application-core/processus/LiberationProcessus.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

std::atomic<bool> arretRecursion {false};
std::atomic<int> filsPrets {0};

// The store itself is volatile: through a plain int the optimiser may drop a
// store that nothing reads, and the process would not crash.
__attribute__((noinline, no_sanitize("undefined"))) void EcritSurNul()
{
    int volatile *volatile pointeur = nullptr;
    *pointeur = 42;
}

__attribute__((noinline)) int Recursion(int profondeur)
{
    volatile char tampon[4096];
    tampon[0] = static_cast<char>(profondeur);
    if (arretRecursion.load(std::memory_order_relaxed))
        return tampon[0];
    return Recursion(profondeur + 1) + tampon[0];
}

void EcritEnBoucleDansLeJournal()
{
    for (;;)
        Journalisation::AjouteEntree(DJournalisation(u"Essai"), NiveauErreur, "ligne du fil d'écriture");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <mode>\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "environnement") == 0) {
        PrepareEnvironnementApplication(true);
        for (char const *nom : {"QT_OPENGL", "QSG_RHI_PREFER_SOFTWARE_RENDERER", "QT_QUICK_BACKEND",
                                "BRENMAR_FORCE_THEME"})
            std::printf("%s=%s\n", nom, qgetenv(nom).constData());
        std::printf("RESUME=%s\n", DonneResumeEtatDPI().toUtf8().constData());
        std::printf("LOCALE=%s\n", static_cast<QString>(Traductions::DonneLocalePourApplicationCourante()
                                                             .DonneChaineFormatISO())
                                        .toUtf8()
                                        .constData());
        return 0;
    }
    QCoreApplication application(argc, argv);
    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(
        QString::fromUtf8(GestionnaireCrash::DonneDossierRapports()) + QStringLiteral("/BoiteNoirePermanenteQ12.log")));
    qWarning("avertissement avant le plantage");

    char const *mode = argv[1];
    if (std::strcmp(mode, "ecriture-nulle") == 0) {
        EcritSurNul();
    } else if (std::strcmp(mode, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(mode, "exception") == 0) {
        throw std::runtime_error("exception volontaire du programme d'essai");
    } else if (std::strcmp(mode, "debordement-pile") == 0) {
        return Recursion(0);
    } else if (std::strcmp(mode, "sigfpe") == 0) {
        std::raise(SIGFPE);
    } else if (std::strcmp(mode, "qfatal") == 0) {
        qFatal("erreur fatale volontaire");
    } else if (std::strcmp(mode, "deux-fils") == 0) {
        auto fil = [] {
            filsPrets.fetch_add(1);
            while (filsPrets.load() < 2) {
            }
            EcritSurNul();
        };
        std::thread a(fil);
        std::thread b(fil);
        a.join();
        b.join();
    } else if (std::strcmp(mode, "pendant-journal") == 0) {
        std::thread(EcritEnBoucleDansLeJournal).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EcritSurNul();
    } else if (std::strcmp(mode, "normal") == 0) {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        return 0;
    } else if (std::strcmp(mode, "liberation") == 0) {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        // Queues and pool in use, as at the end of a program's life.
        std::atomic<bool> lance {false};
        nbk::FileOperations::GlobaleDeDefaut()->LanceBlocOperationSync([&lance] { lance = true; });
        nbk::FileOperations::Principale();
        LibereSingletonsProcessus();
        LibereSingletonsProcessus();
        return lance && nbk::FileOperations::GlobaleDeDefaut() == nullptr && nbk::FileOperations::Principale() == nullptr
                   ? 0
                   : 4;
    } else {
        std::fprintf(stderr, "mode inconnu : %s\n", mode);
        return 2;
    }
    return 3;
}
