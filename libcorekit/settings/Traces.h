#pragma once

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ArgumentsFormat.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/LanguesEtLocales.h"

class Adaptateur1;

// Developer traces: which channel's traces and assertions are wanted, and which
// receiver gets a trace made on the calling thread.
//
// Channels are numbered 0 to 33; -1 is the general channel; any other number is
// no channel and is never wanted. The decisions are a few boolean reads, so that
// callers test them before building any trace text. Nothing here takes a lock:
// the switches, the developer preferences and the main receiver are set during
// start-up and shut-down and only read in between.

// Process-wide switches, all true when the library loads.
extern bool gOnAsserte;               // master switch of assertions
extern bool gOnAsserteGenerale;       // assertions of the general channel
extern bool gOnAsserteLNG;            // assertions of the linguistic engine
extern bool gOnAsserteProgSpecifique; // per-channel assertions
extern bool gOnDebogueLNG;            // debugging of the linguistic engine (stored only)
extern bool gOnTraceGenerale;         // traces of the general channel
extern bool gOnTraceProgSpecifique;   // per-channel traces

// The channels are described by TabTrace (name and analysis default), whose
// row kNbCanauxTrace, with an empty name, ends the table.
inline constexpr int kNbCanauxTrace = kNbTraces - 1;

// The developer preferences: one switch per channel (off by default), the trace
// master switch (on) and the red-sentences display flag (off). One process-wide
// instance (DonnePrefsDeveloppement). They are stored with the other preferences
// through their adapter tree, whose leaves are bound to this object's fields and
// to the process-wide switches: reading the preferences sets both.
class PrefsDeveloppement {
public:
    PrefsDeveloppement();
    // Copies the switches; each object builds its own adapter tree, since the
    // tree holds the addresses of its object's fields.
    PrefsDeveloppement(PrefsDeveloppement const &autre);
    PrefsDeveloppement &operator=(PrefsDeveloppement const &autre);
    virtual ~PrefsDeveloppement();

    void ActiveTrace(bool actif) { jeTrace = actif; }
    bool TraceActive() const { return jeTrace; }
    // Every channel switch set to its analysis default.
    void ActiveTraceAnalyse();
    // The switch of a channel 0 to 33; other numbers do nothing (false).
    void JeTrace(bool actif, int canal);
    bool TraceJe(int canal) const;
    bool PhrasesEnRouge() const { return phrasesEnRouge; }
    void MetsPhrasesEnRouge(bool rouge) { phrasesEnRouge = rouge; }

    // Whether a trace of the channel is wanted: never while the master switch is
    // off; a channel 0 to 33 follows its switch when per-channel traces are on;
    // otherwise only the general channel, when general traces are on.
    bool jePeuxTracerSelonPanneau(int canal) const;
    // The same for assertions (the trace master switch plays no part).
    bool AsserteJe(int canal) const;

    // The adapter tree, built on first call and owned by this object: a root
    // without key holding the group "prefsDeveloppement" of boolean leaves.
    Adaptateur1 const *Adaptateur();

private:
    std::unique_ptr<Adaptateur1> adaptateur;
    bool tracesT[kNbCanauxTrace] = {};
    bool jeTrace = true;
    bool phrasesEnRouge = false;
};

// The process-wide developer preferences, made with the defaults on first call.
PrefsDeveloppement *DonnePrefsDeveloppement();
// Deletes them; the next call of DonnePrefsDeveloppement makes fresh ones.
void LibereSingletonPrefsDeveloppement();
void Devermin_JeTrace(bool actif, int canal);
// The trace decision on the process-wide preferences.
bool Devermin_TraceJe(int canal);
bool OnAsserte();
bool OnAsserteLNG();
// Format their arguments and send the text nowhere.
void Devermin_DevermineFmt(char const *format, ...) __attribute__((format(printf, 1, 2)));
template <typename... A>
void Devermin_DevermineFmtN(char const *format, A const &...arguments)
{
    nbk::ChaineN texte;
    texte.Format(nbk::ChaineN(format ? format : "", nbk::ChaineN::kCodageUTF8), arguments...);
    (void)texte;
}

// What receives traces. A receiver implements RecoisTrace(ChaineN); the other
// operations format and convert, then call it. The printf-style operations
// format into 10,000 bytes on the stack: a longer trace is cut to 9,999 bytes.
// Subclasses that define RecoisTrace bring the other overload back with
// `using ReceveurTrace::RecoisTrace;`. A receiver shared by several threads
// protects itself: RecoisTrace runs on the tracing thread.
class ReceveurTrace {
public:
    static constexpr int kTailleTampon = 10000;

    ReceveurTrace() = default;
    ReceveurTrace(ReceveurTrace const &) = default;
    ReceveurTrace &operator=(ReceveurTrace const &) = default;
    virtual ~ReceveurTrace();

    // The bytes in that code page (longueur -1: up to the terminating zero; a
    // null text is empty).
    virtual void RecoisTrace(nbk::ChaineN::Codage codage, char const *texte, int longueur);
    virtual void RecoisTrace(nbk::ChaineN const &trace) = 0;
    // nbk::ChaineN's formatting.
    template <typename... A>
    void RecoisTraceFmtN(nbk::ChaineN const &format, A const &...arguments)
    {
        nbk::ArgumentFormat const liste[sizeof...(A) + 1] = {nbk::ArgumentFormat(arguments)...,
                                                             nbk::ArgumentFormat(0)};
        vRecoisTraceFmtN(format, nbk::ListeArgumentsFormat{liste, sizeof...(A)});
    }
    virtual void vRecoisTraceFmtN(nbk::ChaineN const &format, nbk::ListeArgumentsFormat arguments);
    // The C library's formatting in the classic locale, read as Mac Roman or UTF-8.
    virtual void RecoisTraceFmtMac(char const *format, ...) __attribute__((format(printf, 2, 3)));
    virtual void RecoisTraceFmt(char const *format, ...) __attribute__((format(printf, 2, 3)));
    // The trace decision on the process-wide developer preferences.
    virtual bool VeutRecevoirTrace(int16_t canal);
};

// Discards every trace.
class ReceveurTraceGenerique : public ReceveurTrace {
public:
    using ReceveurTrace::RecoisTrace;
    void RecoisTrace(nbk::ChaineN const &) override {}
};

// The receiver of the calling thread: the one its foundation thread object
// (nbk::DFil::FilCourant) lends, else the main receiver; with no main receiver, a
// generic receiver is made and installed, and kept until replaced or released.
ReceveurTrace *DonneReceveurTrace();
// Installs the main receiver (not owned; null uninstalls), deleting a generic
// receiver that DonneReceveurTrace made.
void MetsReceveurDeTracePrincipal(ReceveurTrace *receveur);
void LibereReceveurTrace();
