#pragma once

// The engine of the end-to-end programs, started once for the program: a
// personal context, both staged modules through the loader, the user's
// personal dictionaries; and the fixture that corrects zones of text through a
// corrector controller on it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/lexical/RechercheFactice.h"
#include "modules/evaluation/EvaluationCorrecteur.h"

namespace boutenbout {

using evaluation::PhraseAnalysee;

inline std::string Source(std::string const &relatif)
{
    return std::string(QUORVEL_SOURCE_DIR) + "/" + relatif;
}

// The words of the user's personal dictionaries, one dictionary per language.
inline std::vector<std::u16string> const kPersoFr = {u"Quorvel", u"Brenmar", u"glorbinette"};
inline std::vector<std::u16string> const kPersoEn = {u"Quorvel", u"Brenmar", u"snargleflap"};

// The engine, started once: a personal context, both staged modules through
// the loader, and the personal dictionaries registered with the context's
// search manager.
class Moteur : public ::testing::Environment {
public:
    void SetUp() override
    {
        contexte = libparlance::AlloueContextePerso();
        code = libparlance::InitLib(*contexte, typPlateformeLinux, 6, true, &erreurs, true, true, false);
        for (bool const fr : {true, false}) {
            auto dico = std::make_shared<lexicalfactice::Dictionnaire>(fr ? u"PERSO_FR" : u"PERSO_EN", fr ? 2u : 4u,
                                                                       false);
            unsigned no = 1;
            for (std::u16string const &mot : fr ? kPersoFr : kPersoEn) {
                auto forme = lexicalfactice::NouvelleForme(mot, no++, fr ? u"PERSO_FR" : u"PERSO_EN",
                                                           fr ? eLangue::Francais : eLangue::Anglais);
                dico->Ajoute(u"=" + mot, forme);
                // The words are ASCII: a look-up of the lower-case spelling finds them too.
                std::u16string minuscules = mot;
                for (char16_t &c : minuscules)
                    if (c >= u'A' && c <= u'Z')
                        c = static_cast<char16_t>(c - u'A' + u'a');
                if (minuscules != mot)
                    dico->Ajoute(u"=" + minuscules, forme);
            }
            contexte->DonneGestionnaireRechercheDico().Ajoute(dico, true);
        }
    }

    void TearDown() override
    {
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::FinaliseLib();
        contexte.reset();
        libparlance::DechargeLib();
    }

    static inline std::unique_ptr<ContextePerso> contexte;
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    static inline libparlance::TableErreursChargement erreurs;
};

class BoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Moteur::code, libparlance::kChargementReussi);
        ASSERT_NE(DonneModuleDeLangue(eLangue::Francais), nullptr);
        ASSERT_NE(DonneModuleDeLangue(eLangue::Anglais), nullptr);
    }

    void TearDown() override { correcteur.Libere(); }

    // Every zone analysed on nbFils workers; the sentences in text order.
    std::vector<PhraseAnalysee> Analyse(std::vector<std::string> const &zones, int nbFils = 2)
    {
        auto r = correcteur.Analyse(zones, nbFils);
        for (PhraseAnalysee const &p : r)
            EXPECT_TRUE(p.analysee) << p.texte;
        return r;
    }

    evaluation::Correcteur correcteur{*Moteur::contexte};
};

} // namespace boutenbout
