#pragma once

// What the rules' tests share to run over the real data: the staged French and
// English lexicons in a fixture personal context, and sentences cut by the
// engine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"

namespace essais_regles {

// Opens the staged lexicons of both languages (QUORVEL_STAGE_DIR) and adds them
// to the context's dictionaries. They are large: a test program opens them
// once.
inline void AjouteLexiquesReels(fixture::ContextePersoLexique &contexte,
                                std::shared_ptr<fixture::RechercheDicoFixture> &francais,
                                std::shared_ptr<fixture::RechercheDicoFixture> &anglais)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    ASSERT_NE(stage, nullptr) << "QUORVEL_STAGE_DIR must name the staged tree";
    std::string const racine(stage);
    francais = std::make_shared<fixture::RechercheDicoFixture>(
        UniChemin(QString::fromStdString(racine + "/LingFR/lexique.fr.qlx")), eLangue::Francais);
    anglais = std::make_shared<fixture::RechercheDicoFixture>(
        UniChemin(QString::fromStdString(racine + "/LingEN/lexique.en.qlx")), eLangue::Anglais);
    contexte.gestionnaire.Ajoute(francais);
    contexte.gestionnaire.Ajoute(anglais);
}

// A sentence cut into tokens and segments by the engine, after the one given
// (null: the first of its text), followed by nbRC line breaks. With
// intervalles, each segment gets its token intervals as the engine's language
// identification leaves them, so that a correction covers its whole unit.
inline std::unique_ptr<PhraseImpl> PhraseDecoupee(fixture::ControleurPhraseFactice &ctrl, std::u16string const &texte,
                                                  PhraseImpl *precedente = nullptr, int32_t nbRC = 0,
                                                  bool intervalles = true)
{
    // The sentence before no longer ends the block: this one follows it.
    if (precedente != nullptr)
        precedente->MetsEstDernierePhraseDuBloc(false);
    auto phrase = std::make_unique<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte))), 0,
                                               precedente, nbRC, &ctrl, 0, eNiveauIntron{}, eTypeIntronAucun,
                                               std::nullopt);
    // The newest sentence ends its block, as the last sentence of a zone does.
    phrase->MetsEstDernierePhraseDuBloc(true);
    phrase->Jetonise();
    phrase->Segmente(false);
    if (intervalles)
        for (Segment *segment : phrase->DonneSegments())
            segment->CalculeIntervalles();
    return phrase;
}

} // namespace essais_regles
