#pragma once

// The sentence analysers of one analysis thread, one per language (French and
// English), each made by its language module on first use and kept for the
// thread's life. It owns them and deletes them with itself; it is moved, never
// copied. It belongs to one thread.

#include <array>
#include <memory>

#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/AnalyseurAbs.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT AnalyseurML {
public:
    AnalyseurML() = default;
    AnalyseurML(AnalyseurML const &) = delete;
    AnalyseurML &operator=(AnalyseurML const &) = delete;
    AnalyseurML(AnalyseurML &&) noexcept = default;
    AnalyseurML &operator=(AnalyseurML &&) noexcept = default;
    ~AnalyseurML();

    // The analyser of the language under the context: the one already held,
    // told the context, else a new one from the language's loaded module. Null
    // for a language other than French and English, when its module is not
    // loaded, or when the module analyses nothing.
    AnalyseurAbs *DonneAnalyseurLangue(ContextePerso const &contexte, eLangue langue);
    // Asks every analyser held to forget its last segment.
    void RazAnalyseurs();

private:
    std::array<std::unique_ptr<AnalyseurAbs>, 2> analyseurs;
};
