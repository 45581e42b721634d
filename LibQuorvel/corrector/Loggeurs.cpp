#include "LibQuorvel/corrector/Loggeurs.h"

#include <mutex>
#include <string>

#include <glog/logging.h>

namespace libquorvel {

namespace {

// The journal text in UTF-8; a lone surrogate becomes U+FFFD.
std::string EnUtf8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

std::once_flag gUnLoggeurDAlerte;
std::once_flag gUnLoggeurTrace;
LoggeurDAlerte *gLoggeurDAlerte = nullptr;
LoggeurTrace *gLoggeurTrace = nullptr;
// Built at load; the engine may still trace while other globals are destroyed,
// so it is never destroyed.
ReceveurNeTraceRien *const gReceveurNeTraceRien = new ReceveurNeTraceRien;

} // namespace

LoggeurDAlerte::~LoggeurDAlerte() = default;

int LoggeurDAlerte::TraiteDAlerte(DAlerteInfo const &alerte)
{
    LOG(WARNING) << EnUtf8(alerte.DonneMessagePourJournalisation());
    return 0;
}

int LoggeurDAlerte::TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &)
{
    return TraiteDAlerte(alerte);
}

LoggeurTrace::~LoggeurTrace() = default;

void LoggeurTrace::RecoisTrace(nbk::ChaineN const &trace)
{
    LOG(WARNING) << nbk::to_string(trace);
}

bool LoggeurTrace::VeutRecevoirTrace(int16_t canal)
{
    return canal == -1;
}

ReceveurNeTraceRien::~ReceveurNeTraceRien() = default;

LoggeurDAlerte &DonneLoggeurDAlerte()
{
    // Kept until exit: an alert raised while statics are destroyed still finds it.
    std::call_once(gUnLoggeurDAlerte, [] { gLoggeurDAlerte = new LoggeurDAlerte; });
    return *gLoggeurDAlerte;
}

LoggeurTrace &DonneLoggeurTrace()
{
    std::call_once(gUnLoggeurTrace, [] { gLoggeurTrace = new LoggeurTrace; });
    return *gLoggeurTrace;
}

ReceveurNeTraceRien &DonneReceveurNeTraceRien()
{
    return *gReceveurNeTraceRien;
}

} // namespace libquorvel
