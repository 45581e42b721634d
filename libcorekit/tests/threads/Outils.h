#pragma once

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace outils {

// Every wait of these tests is bounded, so that a hang fails instead of blocking.
inline constexpr std::chrono::seconds kLimite{20};

// A count-down latch with a bounded wait.
class Loquet {
public:
    explicit Loquet(int n) : reste(n) {}
    // Notifies under the lock: a waiter may destroy the latch as soon as it returns.
    void Decompte()
    {
        std::lock_guard l(mutex);
        if (reste > 0)
            --reste;
        cond.notify_all();
    }
    bool Attends(std::chrono::milliseconds limite = kLimite)
    {
        std::unique_lock l(mutex);
        return cond.wait_for(l, limite, [this] { return reste == 0; });
    }
    bool Ouvert()
    {
        std::lock_guard l(mutex);
        return reste == 0;
    }

private:
    std::mutex mutex;
    std::condition_variable cond;
    int reste;
};

// Waits until the condition holds, on the monotonic clock, within the limit.
inline bool AttendsQue(std::function<bool()> const &condition, std::chrono::milliseconds limite = kLimite)
{
    auto const fin = std::chrono::steady_clock::now() + limite;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// The same, turning the calling thread's Qt event loop meanwhile.
inline bool PompeJusqua(std::function<bool()> const &condition, std::chrono::milliseconds limite = kLimite)
{
    auto const fin = std::chrono::steady_clock::now() + limite;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

} // namespace outils
