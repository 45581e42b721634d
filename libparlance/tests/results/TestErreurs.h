#pragma once

// A test of segment results whose errors are settable records: the test settings
// reach the results through the fake context and its fake controller, and the
// errors live as long as the test.

#include <cstdint>
#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace essai {

class TestErreurs : public ::testing::Test {
protected:
    TestErreurs()
    {
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    }

    fixture::ErrInfoReglable &Erreur(typCertitude certitude, uint32_t masque)
    {
        auto &e = erreurs.emplace_back(1, certitude, "", IdArticle(), IdReglage());
        e.masqueCategories = masque;
        return e;
    }

    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::FauxCtrlCorr ctrl{contexte};
    std::deque<fixture::ErrInfoReglable> erreurs;
};

} // namespace essai
