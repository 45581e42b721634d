#pragma once

// What the action tests share: the staged library opened by name as an
// installer opens it (and closed after each test, which releases its
// application object), sessions made through its table, a recording launcher
// for the configuration program, a set clock for the trace, a staging folder
// of the test's own, inside the program-link tests' environment (temporary
// hives, runtime folder, installations with the fake component).

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "libappcore/connector/ValeursInstallation.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "setupkit/session/TableSession.h"

namespace soutien {

using Proprietes = std::map<std::string, std::string>;

struct LancementEnregistre {
    std::string programme;
    std::string verbe;
    bool eleve = false;
};

class EnvironnementInstallateur : public EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        Ouvre();
    }

    void TearDown() override
    {
        Ferme();
        ValeursInstallation::MetsHorloge({});
        EnvironnementComposant::TearDown();
    }

    void Ouvre()
    {
        monModule = ::dlopen(QUORVEL_SETUPKIT, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(monModule, nullptr) << ::dlerror();
        auto table = reinterpret_cast<setupkit::FonctionTableSession>(::dlsym(monModule, "DonneTableSession"));
        ASSERT_NE(table, nullptr);
        t = table();
        t->metsDossierTemporaire(Chemin("temporaire").toStdString());
        t->metsHorloge([] { return QDateTime(QDate(2027, 1, 4), QTime(9, 5, 7)); });
        ValeursInstallation::MetsHorloge([] { return QDateTime(QDate(2027, 1, 4), QTime(9, 5, 7)); });
        t->metsLanceur([this](std::string const &programme, std::string const &verbe, bool eleve, int &code,
                              bool &fini) {
            mesLancements.push_back({programme, verbe, eleve});
            code = monCodeSortie;
            fini = true;
            return monResultatLancement;
        });
    }

    void Ferme()
    {
        if (!monModule)
            return;
        for (uint32_t h : mesSessions)
            t->ferme(h);
        mesSessions.clear();
        t->metsLanceur({});
        t->metsHorloge({});
        t->metsDossierTemporaire({});
        if (auto libere = reinterpret_cast<void (*)()>(::dlsym(monModule, "LibereInstallateur_C")))
            libere();
        ::dlclose(monModule);
        monModule = nullptr;
        t = nullptr;
    }

    uint32_t Session(Proprietes const &proprietes = {})
    {
        uint32_t const h = t->ouvre();
        mesSessions.push_back(h);
        for (auto const &[nom, valeur] : proprietes)
            t->metsPropriete(h, nom, valeur);
        return h;
    }
    // A deferred action's session: only its parameter text.
    uint32_t SessionDifferee(std::string const &parametres)
    {
        return Session({{"CustomActionData", parametres}});
    }

    uint32_t Action(char const *nom, uint32_t h)
    {
        auto action = reinterpret_cast<uint32_t (*)(uint32_t)>(::dlsym(monModule, nom));
        EXPECT_NE(action, nullptr) << nom;
        return action ? action(h) : 0xFFFFFFFFu;
    }

    std::vector<std::string> Journal(uint32_t h) const { return t->journal(h); }
    // Whether a log line holds the text (lines begin "BRENMAR Quorvel -- ").
    bool Journalise(uint32_t h, std::string const &texte) const
    {
        for (std::string const &l : t->journal(h))
            if (l.find(texte) != std::string::npos)
                return true;
        return false;
    }
    std::string JournalEntier(uint32_t h) const
    {
        std::string tout;
        for (std::string const &l : t->journal(h))
            tout += l + '\n';
        return tout;
    }
    std::string Propriete(uint32_t h, std::string const &nom) const { return t->donnePropriete(h, nom); }

    // The immediate actions' parameter text for these properties.
    std::string Parametres(Proprietes proprietes)
    {
        proprietes.emplace("BRENMAR_EI", "1");
        uint32_t const h = Session(proprietes);
        Action("PasserParamEI_ED_Mettre_C", h);
        return Propriete(h, "BRENMAR_ED_Post_LM");
    }

    void *monModule = nullptr;
    setupkit::TableSession const *t = nullptr;
    std::vector<uint32_t> mesSessions;
    std::vector<LancementEnregistre> mesLancements;
    int monResultatLancement = 1;
    int monCodeSortie = 0;
};

} // namespace soutien
