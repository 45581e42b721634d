#pragma once

// Sentences built as the controller's cut builds them and tokenised by the
// engine, under the fixture's fake controller and personal context. French is
// inactive unless the test turns it on (then French words get their extra
// tokens); the thin space of the settings is the default one.

#include <cstdint>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace phrasesjetonisees {

class PhrasesJetonisees : public ::testing::Test {
protected:
    void SetUp() override
    {
        Francais(false);
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglagesLing));
    }

    void Francais(bool actif)
    {
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(::testing::Return(actif));
    }

    // A tokenised sentence of zone zone starting at debut, after precedente,
    // followed by nbRC line breaks.
    std::shared_ptr<PhraseImpl> Phrase(nbk::ChaineNAvecAttributs const &texte, PhraseImpl *precedente = nullptr,
                                       int32_t nbRC = 0, int32_t debut = 0, int32_t zone = 0)
    {
        auto p = std::make_shared<PhraseImpl>(texte, debut, precedente, nbRC, &ctrl, zone, eNiveauIntron{},
                                              eTypeIntronAucun, std::nullopt);
        p->Jetonise();
        return p;
    }
    std::shared_ptr<PhraseImpl> Phrase(std::u16string const &texte, PhraseImpl *precedente = nullptr,
                                       int32_t nbRC = 0, int32_t debut = 0, int32_t zone = 0)
    {
        return Phrase(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte.c_str())), precedente, nbRC, debut, zone);
    }

    fixture::ReglagesLingTest reglagesLing;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ControleurPhraseFactice ctrl{contexte};
};

} // namespace phrasesjetonisees
