#pragma once

// A corrector controller made the way the programs make it (CtrlCorr::
// CreeInstance, the fixture language modules registered in-process), for the
// tests of taking the text, the queries and the anonymisation; it records
// every cut the controller tells its text container, by sentence text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace essai {

// A sentence's text in the text processor without its trailing blanks.
inline std::u16string Texte(Phrase const *phrase)
{
    return std::u16string(static_cast<PhraseImpl const *>(phrase)->DonneTexteTexteur(false).Prete());
}

inline std::vector<std::u16string> Textes(std::vector<Phrase *> const &phrases)
{
    std::vector<std::u16string> textes;
    for (Phrase const *p : phrases)
        textes.push_back(Texte(p));
    return textes;
}

// One cut told to the container.
struct Notification {
    std::vector<std::u16string> retirees;
    std::vector<std::u16string> ajoutees;
    std::vector<std::u16string> touchees;
};

class CtrlCorrEssai : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
    }
    static void TearDownTestSuite()
    {
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    void SetUp() override
    {
        using ::testing::Const;
        using ::testing::ReturnRef;
        ON_CALL(Const(perso), DonneReglagesLing()).WillByDefault(ReturnRef(reglagesLing));
        ON_CALL(perso, DonneReglagesLing()).WillByDefault(ReturnRef(reglagesLing));
        Cree(nullptr);
    }

    // The process's workers stop with each test, so that the next one starts
    // with new analysers.
    void TearDown() override
    {
        ctrl.reset();
        CtrlFilsAnalyse::Commun()->ArreteFils();
    }

    // Settings by their place in the catalogue's tables.
    void MetsReglage(std::size_t liste, std::size_t index, bool valeur)
    {
        reglagesLing.DonneTableaux()[liste][index]->MetsValeur(valeur);
    }
    bool ValeurReglage(std::size_t liste, std::size_t index) const
    {
        return reglagesLing.DonneTableaux()[liste][index]->ValeurBooleen();
    }
    static constexpr std::size_t kListeGenerale = 2;
    static constexpr std::size_t kRetourFinDePhrase = 1;
    static constexpr std::size_t kListeCourriel = 4;
    static constexpr std::size_t kExclusTexteRepris = 11;

    void Cree(ClientCorr *client)
    {
        ctrl.reset();
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(perso, client, eLangue::Invalide, &erreurs));
        ASSERT_NE(ctrl, nullptr);
        ctrl->DonneConteneurTexte().callbackNouveauDecoupage =
            [this](std::vector<Phrase *> const &s, std::vector<Phrase *> const &n, std::vector<Phrase *> const &t) {
                notifications.push_back({Textes(s), Textes(n), Textes(t)});
            };
    }

    // One zone per text.
    static TexteACorriger Zones(std::vector<std::u16string> const &zones)
    {
        TexteACorriger texte;
        for (std::u16string const &z : zones)
            texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(z)));
        return texte;
    }

    CtrlCorr::Phrases Prends(std::vector<std::u16string> const &zones)
    {
        CtrlCorr::Phrases phrases;
        ctrl->PrendsTexteACorriger(Zones(zones), phrases);
        return phrases;
    }

    std::vector<std::u16string> TextesListe() const
    {
        CtrlCorr::Phrases phrases;
        ctrl->DonnePhrases(phrases);
        std::vector<std::u16string> textes;
        for (auto const &p : phrases)
            textes.push_back(Texte(p.get()));
        return textes;
    }

    PhraseImpl *Phrase_(std::size_t i) const
    {
        CtrlCorr::Phrases phrases;
        ctrl->DonnePhrases(phrases);
        return i < phrases.size() ? static_cast<PhraseImpl *>(phrases[i].get()) : nullptr;
    }

    fixture::ReglagesLingTest reglagesLing;
    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    std::unique_ptr<CtrlCorr> ctrl;
    std::vector<Notification> notifications;
};

} // namespace essai
