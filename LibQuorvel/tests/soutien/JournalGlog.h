#pragma once

// The lines LibQuorvel writes through glog, recorded for the tests: each test
// program's main starts glog once and installs one recorder; a test reads the
// lines written since it cleared them.

#include <mutex>
#include <string>
#include <vector>

#include <glog/logging.h>

namespace soutienquorvel {

class JournalGlog : public google::LogSink {
public:
    struct Ligne {
        google::LogSeverity gravite;
        std::string texte;
    };

    void send(google::LogSeverity gravite, char const *, char const *, int, struct ::tm const *, char const *message,
              size_t longueur) override
    {
        std::lock_guard l(mutex);
        lignes.push_back({gravite, std::string(message, longueur)});
    }

    std::vector<Ligne> Lignes()
    {
        std::lock_guard l(mutex);
        return lignes;
    }
    void Vide()
    {
        std::lock_guard l(mutex);
        lignes.clear();
    }

    static JournalGlog &Instance()
    {
        static JournalGlog journal;
        return journal;
    }

private:
    std::mutex mutex;
    std::vector<Ligne> lignes;
};

// Starts glog for a test program (no file, nothing on stderr) and records its lines.
inline void DemarreGlog(char const *programme)
{
    google::InitGoogleLogging(programme);
    FLAGS_logtostderr = false;
    FLAGS_minloglevel = 0;
    FLAGS_stderrthreshold = google::NUM_SEVERITIES;
    for (google::LogSeverity g = google::GLOG_INFO; g < google::NUM_SEVERITIES; ++g)
        google::SetLogDestination(g, ""); // no log file
    google::AddLogSink(&JournalGlog::Instance());
}

} // namespace soutienquorvel
