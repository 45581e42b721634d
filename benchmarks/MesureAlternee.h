#pragma once

// Side-by-side timing of a benchmark's contenders, for the ratios that must hold
// on a machine other programs load too. In every iteration each contender runs
// once on the same input, in an order rotated from one iteration to the next, so
// that none always runs on the caches, the heap or the clock speed that another
// left behind; each run is timed on the wall clock and on the calling thread's
// CPU clock. What other processes take shows on the wall clock only: the CPU
// ratio leaves it out, and the wall ratio tells whether the two agree.
//
// Each contender's fastest round is kept too. On a loaded machine one run can
// take twice the CPU time of the next for the same work (the clock and the
// caches other processes leave), in spells that outlast a short reference's
// round, and a short reference also runs on whatever heap the contenders before
// it left. Its fastest round is the one least moved by either, so the ratio of
// the fastest rounds is the steady figure; the ratio of the totals says what a
// run costs on average.
//
// The CPU clock is the calling thread's unless a contender is given another
// (MetsHorlogeCPU): the whole process's, for an engine whose workers do the
// work while the caller waits, or the children's, for a reference run as a
// separate program that the contender waits for (std::system): the CPU of
// every child process ended and waited for during the run.
//
// A contender may be given a preparation (MetsPreparation), run just before
// each of its runs and outside both clocks: what a host does once and keeps
// (a pool of workers sized and started) is not counted in every run.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace bancs {

enum class HorlogeCPU {
    Fil,       // the calling thread
    Processus, // every thread of this process
    Enfants,   // the child processes ended and waited for
};

template <std::size_t N>
class MesureAlternee {
    static_assert(N >= 2, "a reference and at least one contender");

public:
    // The CPU clock of contender k, the calling thread's until set.
    void MetsHorlogeCPU(std::size_t k, HorlogeCPU h) { horloges_[k] = h; }
    // Runs p before each run of contender k, untimed.
    void MetsPreparation(std::size_t k, std::function<void()> p) { preparations_[k] = std::move(p); }

    // Runs each of f (one per contender, the reference first) once, starting
    // from the contender after the one that started the previous round.
    template <class... F>
    void Tour(F &&...f)
    {
        static_assert(sizeof...(F) == N, "one function per contender");
        void (*const appels[])(void *) = {
            [](void *o) { (*static_cast<std::remove_reference_t<F> *>(o))(); }...};
        void *const objets[] = {const_cast<void *>(static_cast<void const *>(std::addressof(f)))...};
        for (std::size_t r = 0; r < N; ++r) {
            std::size_t const k = (debut_ + r) % N;
            if (preparations_[k])
                preparations_[k]();
            auto const r0 = std::chrono::steady_clock::now();
            double const c0 = SecondesCPU(horloges_[k]);
            appels[k](objets[k]);
            double const c1 = SecondesCPU(horloges_[k]);
            auto const r1 = std::chrono::steady_clock::now();
            dernier_[k] = std::chrono::duration<double>(r1 - r0).count();
            dernierCpu_[k] = c1 - c0;
            reelle_[k] += dernier_[k];
            cpu_[k] += dernierCpu_[k];
            reelleMin_[k] = std::min(reelleMin_[k], dernier_[k]);
            cpuMin_[k] = std::min(cpuMin_[k], c1 - c0);
        }
        debut_ = (debut_ + 1) % N;
    }

    // Wall time of contender k in the last round, in seconds.
    double DernierReel(std::size_t k) const { return dernier_[k]; }
    // CPU time of contender k in the last round, on its clock, in seconds.
    double DernierCPU(std::size_t k) const { return dernierCpu_[k]; }
    // Wall and CPU time of contender k over every round so far, in seconds.
    double Reel(std::size_t k) const { return reelle_[k]; }
    double CPU(std::size_t k) const { return cpu_[k]; }

    // Sets the counters <nom> (wall time of contender k over the reference's)
    // and <nom>_cpu (the same on the CPU clock); 0 where the reference took no time.
    void Ratio(benchmark::State &etat, std::size_t k, std::string const &nom) const { Ratio(etat, k, 0, nom); }

    // The same over contender r instead of the reference.
    void Ratio(benchmark::State &etat, std::size_t k, std::size_t r, std::string const &nom) const
    {
        etat.counters[nom] = reelle_[r] > 0 ? reelle_[k] / reelle_[r] : 0;
        etat.counters[nom + "_cpu"] = cpu_[r] > 0 ? cpu_[k] / cpu_[r] : 0;
    }

    // Fastest wall time of contender k over all rounds, in seconds (0 before any).
    double MinimumReel(std::size_t k) const { return reelleMin_[k] < kAucun ? reelleMin_[k] : 0; }

    // Sets <nom> and <nom>_cpu to contender k's fastest round over the
    // reference's fastest, on the wall and the CPU clock.
    void RatioDesMinimums(benchmark::State &etat, std::size_t k, std::string const &nom) const
    {
        auto const ratio = [](double a, double b) { return b > 0 && b < kAucun ? a / b : 0; };
        etat.counters[nom] = ratio(reelleMin_[k], reelleMin_[0]);
        etat.counters[nom + "_cpu"] = ratio(cpuMin_[k], cpuMin_[0]);
    }

private:
    static constexpr double kAucun = std::numeric_limits<double>::infinity();

    static double SecondesCPU(HorlogeCPU h)
    {
        if (h == HorlogeCPU::Enfants) {
            rusage u{};
            getrusage(RUSAGE_CHILDREN, &u);
            auto const secondes = [](timeval const &v) {
                return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6;
            };
            return secondes(u.ru_utime) + secondes(u.ru_stime);
        }
        timespec t{};
        clock_gettime(h == HorlogeCPU::Processus ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    std::size_t debut_ = 0;
    std::array<double, N> reelle_{};
    std::array<double, N> cpu_{};
    std::array<double, N> dernier_{};
    std::array<double, N> dernierCpu_{};
    std::array<HorlogeCPU, N> horloges_{};
    std::array<std::function<void()>, N> preparations_{};
    std::array<double, N> reelleMin_ = Infinis();
    std::array<double, N> cpuMin_ = Infinis();

    static constexpr std::array<double, N> Infinis()
    {
        std::array<double, N> a{};
        a.fill(kAucun);
        return a;
    }
};

} // namespace bancs
