/*
 * Lends analysers from a mutex-guarded stack and counts the loans. One process-wide instance sits
 * behind a second mutex, taken first when both are needed. DonneBassinAnalyseurs returns a
 * reference used outside that second mutex, so the pool must outlive its users.
 */
#include "LibQuorvel/corrector/BassinAnalyseurs.h"

#include <stdexcept>

#include "libparlance/corrector/AnalyseurML.h"

BassinAnalyseurs::BassinAnalyseurs() = default;
BassinAnalyseurs::~BassinAnalyseurs() = default;

std::unique_ptr<AnalyseurML> BassinAnalyseurs::Prete()
{
    {
        std::lock_guard l(mutex);
        ++nbPretes;
        if (!analyseurs.empty()) {
            std::unique_ptr<AnalyseurML> a = std::move(analyseurs.back());
            analyseurs.pop_back();
            return a;
        }
    }
    // Built after the lock is released, so a slow construction does not hold up other borrowers;
    // the loan is already counted.
    return std::make_unique<AnalyseurML>();
}

void BassinAnalyseurs::Rends(std::unique_ptr<AnalyseurML> analyseur)
{
    std::lock_guard l(mutex);
    // Returning null still ends a loan, and the test keeps the unsigned count from wrapping below
    // zero.
    if (nbPretes > 0)
        --nbPretes;
    if (analyseur)
        analyseurs.push_back(std::move(analyseur));
}

std::size_t BassinAnalyseurs::NbLibres() const
{
    std::lock_guard l(mutex);
    return analyseurs.size();
}

std::size_t BassinAnalyseurs::NbPretes() const
{
    std::lock_guard l(mutex);
    return nbPretes;
}

namespace {
std::mutex mutexBassin;
std::unique_ptr<BassinAnalyseurs> bassinProcessus;
} // namespace

void AlloueBassinAnalyseurs()
{
    std::lock_guard l(mutexBassin);
    if (bassinProcessus && bassinProcessus->NbPretes() > 0)
        throw std::logic_error("AlloueBassinAnalyseurs : le bassin d'analyseurs en place a des analyseurs prêtés.");
    bassinProcessus = std::make_unique<BassinAnalyseurs>();
}

BassinAnalyseurs &DonneBassinAnalyseurs()
{
    std::lock_guard l(mutexBassin);
    if (!bassinProcessus)
        throw std::logic_error("DonneBassinAnalyseurs : aucun bassin d'analyseurs n'a été alloué.");
    return *bassinProcessus;
}

void LibereBassinAnalyseurs()
{
    std::lock_guard l(mutexBassin);
    bassinProcessus.reset();
}
