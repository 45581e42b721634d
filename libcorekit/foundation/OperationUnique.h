#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace nbk {

// Run-once guard. The first call runs its block under the guard's mutex; callers
// arriving meanwhile wait on the mutex and then return without running theirs;
// later calls return at once. A block that throws leaves the guard not done (the
// exception reaches the caller) so that a later call tries again.
class OperationUnique {
public:
    OperationUnique() = default;
    // A copy gets its own mutex; the done flag is read under the other's mutex.
    OperationUnique(OperationUnique const &autre);
    OperationUnique &operator=(OperationUnique const &autre);
    ~OperationUnique() = default;

    // The block is taken by value, so it is released whether it ran or not.
    void operator()(std::function<void()> bloc);

    // The next call runs its block again.
    void Reinitialise();

    bool EstFaite() const { return fait.load(std::memory_order_acquire); }

private:
    mutable std::mutex mutex;
    // Read once without the mutex on the fast path, hence atomic.
    std::atomic<bool> fait{false};
};

template <typename T>
class VariableParesseuse;

// A lazily created object owned by the holder: a run-once guard, a creation
// function that fills the owning pointer, and the pointer, null until first use.
// Members are declared so that destruction releases the object, then the
// function, then the guard.
template <typename T>
class VariableParesseuse<T *> {
public:
    using FonctionCreation = std::function<void(std::unique_ptr<T> &)>;

    // The default creation function makes a new T.
    VariableParesseuse()
        requires std::is_default_constructible_v<T>
        : creation([](std::unique_ptr<T> &p) { p.reset(new T); })
    {
    }
    explicit VariableParesseuse(FonctionCreation fonction) : creation(std::move(fonction)) {}

    VariableParesseuse(VariableParesseuse const &) = delete;
    VariableParesseuse &operator=(VariableParesseuse const &) = delete;

    // Creates the object on the first call (throws std::bad_function_call when
    // the creation function is empty) and returns it.
    T *Donne()
    {
        garde([this] { creation(valeur); });
        return valeur.get();
    }

    // The object if already created, null otherwise; never creates it.
    T *DonneSiCree() const { return garde.EstFaite() ? valeur.get() : nullptr; }

    // Deletes the object and leaves the pointer null. The guard is not reset:
    // later calls of Donne return null, as befits a value released at shut-down.
    void Libere()
    {
        garde([] {});
        valeur.reset();
    }

private:
    OperationUnique garde;
    FonctionCreation creation;
    std::unique_ptr<T> valeur;
};

} // namespace nbk
