#include "LibQuorvel/lexical/FileOperationsSurPlace.h"

#include <chrono>
#include <limits>
#include <thread>
#include <utility>

FileOperationsSurPlace::FileOperationsSurPlace() = default;

// The base's copy would share a dispatcher; there is none, so a fresh base is
// the same thing.
FileOperationsSurPlace::FileOperationsSurPlace(FileOperationsSurPlace const &) : nbk::FileOperations() {}

FileOperationsSurPlace::FileOperationsSurPlace(FileOperationsSurPlace &&) noexcept : nbk::FileOperations() {}

FileOperationsSurPlace::~FileOperationsSurPlace() = default;

void FileOperationsSurPlace::LanceBlocOperation(Bloc bloc)
{
    Bloc const b = std::move(bloc);
    b();
}

void FileOperationsSurPlace::LanceBlocOperationSync(Bloc bloc)
{
    Bloc const b = std::move(bloc);
    b();
}

void FileOperationsSurPlace::LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc)
{
    std::function<void(uint64_t)> const b = std::move(bloc);
    for (uint64_t i = 0; i < n; ++i)
        b(i);
}

void FileOperationsSurPlace::LanceBlocOperationApresTemps(double secondes, Bloc bloc)
{
    Bloc const b = std::move(bloc);
    using Horloge = std::chrono::steady_clock;
    Horloge::time_point const maintenant = Horloge::now();
    Horloge::time_point echeance = maintenant;
    if (secondes >= 1.0) {
        // Whole seconds only; a delay beyond the clock's range waits until its end.
        double const plafond = static_cast<double>(std::numeric_limits<uint64_t>::max() / 1000u);
        uint64_t const entieres = secondes >= plafond ? std::numeric_limits<uint64_t>::max() / 1000u
                                                      : static_cast<uint64_t>(secondes);
        uint64_t const ms = entieres * 1000u;
        auto const reste = std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::time_point::max() - maintenant);
        if (ms >= static_cast<uint64_t>(reste.count()))
            echeance = Horloge::time_point::max();
        else
            echeance = maintenant + std::chrono::milliseconds(static_cast<int64_t>(ms));
    }
    // A wake-up before the deadline sleeps again for the rest.
    while (Horloge::now() < echeance)
        std::this_thread::sleep_until(echeance);
    b();
}
