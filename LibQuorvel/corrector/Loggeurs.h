#pragma once

// The library's log sinks: the engine's alerts and general traces become glog
// lines of level WARNING. The library installs them when it starts and keeps
// them until the process ends.

#include <cstdint>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Traces.h"

namespace libquorvel {

// Answers every alert with 0 after writing its journal text as one line.
class LIBQUORVEL_EXPORT LoggeurDAlerte : public DAlerteDeleguay {
public:
    ~LoggeurDAlerte() override;
    int TraiteDAlerte(DAlerteInfo const &alerte) override;
    // The key under which a refusal would be remembered is not used.
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &cle) override;
};

// Writes general traces (kind -1) as lines and refuses every specific kind.
// glog serialises its sinks, so the receiver may be called from any thread.
class LIBQUORVEL_EXPORT LoggeurTrace : public ReceveurTrace {
public:
    using ReceveurTrace::RecoisTrace;
    ~LoggeurTrace() override;
    void RecoisTrace(nbk::ChaineN const &trace) override;
    bool VeutRecevoirTrace(int16_t canal) override;
};

// Drops every trace.
class LIBQUORVEL_EXPORT ReceveurNeTraceRien : public ReceveurTrace {
public:
    using ReceveurTrace::RecoisTrace;
    ~ReceveurNeTraceRien() override;
    void RecoisTrace(nbk::ChaineN const &) override {}
    bool VeutRecevoirTrace(int16_t) override { return false; }
};

// The process's receivers: the two loggers are made on first use (once, also
// when two threads ask together) and live until exit; the silent receiver is
// built when the library loads.
LIBQUORVEL_EXPORT LoggeurDAlerte &DonneLoggeurDAlerte();
LIBQUORVEL_EXPORT LoggeurTrace &DonneLoggeurTrace();
LIBQUORVEL_EXPORT ReceveurNeTraceRien &DonneReceveurNeTraceRien();

} // namespace libquorvel
