#pragma once

// The personal context of the harnesses whose readers take one: the tests'
// fixture context (nice mocks over a real localisation context), made once and
// kept for the life of the process, as the engine keeps its own.

#include <gmock/gmock.h>

#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"

namespace fuzz {

// One context of the fixture kind C for the whole process, its mocks allowed
// to outlive the checks.
template <class C>
C &ContexteDuProcessus()
{
    static auto *contexte = [] {
        auto *c = new ::testing::NiceMock<C>;
        for (void const *mock : {static_cast<void const *>(c), static_cast<void const *>(&c->prefs),
                                 static_cast<void const *>(&c->alertes), static_cast<void const *>(&c->dicos),
                                 static_cast<void const *>(&c->profil), static_cast<void const *>(&c->reglages)})
            ::testing::Mock::AllowLeak(mock);
        return c;
    }();
    return *contexte;
}

inline fixture::ContextePersoFake &Contexte() { return ContexteDuProcessus<fixture::ContextePersoFake>(); }

// The same with a real, empty dictionary-search manager, for the readers that
// cut sentences (the cutter asks the dictionaries whether a word with a full
// stop goes on).
inline fixture::ContextePersoLexique &ContexteLexique()
{
    return ContexteDuProcessus<fixture::ContextePersoLexique>();
}

} // namespace fuzz
