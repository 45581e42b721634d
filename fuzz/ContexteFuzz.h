#pragma once

// The personal context of the harnesses whose readers take one: the tests'
// fixture context (nice mocks over a real localisation context), made once and
// kept for the life of the process, as the engine keeps its own.

#include <gmock/gmock.h>

#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace fuzz {

inline fixture::ContextePersoFake &Contexte()
{
    static auto *contexte = [] {
        auto *c = new ::testing::NiceMock<fixture::ContextePersoFake>;
        for (void const *mock : {static_cast<void const *>(c), static_cast<void const *>(&c->prefs),
                                 static_cast<void const *>(&c->alertes), static_cast<void const *>(&c->dicos),
                                 static_cast<void const *>(&c->profil), static_cast<void const *>(&c->reglages)})
            ::testing::Mock::AllowLeak(mock);
        return c;
    }();
    return *contexte;
}

} // namespace fuzz
