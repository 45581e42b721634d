// The main program's questions on the languages of origin reach the etymology
// reader of the preferred active language through the module registry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/readers/FichiersDicosEssai.h"
#include "tools/etymologie/EcrivainDiacro.h"

namespace {

using diacro::DicoDiacro;
using diacro::DicoDiacroPub;
using essaisdicos::S;
using essaisdicos::U8;
using testing::_;
using testing::NiceMock;
using testing::Return;

// Each reader names its simple languages its own way, so that an answer tells
// which reader gave it.
char const *const kSourceFR = "liste 4\tlatin\t12\n"
                              "liste 4\tune langue romane\t13\n"
                              "langue\tlat.\tlatin\t0\t0\t5\n"
                              "langue\trom.\troman\t0\t1\t6\n";
char const *const kSourceEN = "liste 4\tLatin\t21\n"
                              "liste 4\tun vieil anglais\t22\n"
                              "langue\tOE\tOld English\t0\t1\t7\n";

class DicoDiacroPubRegistre : public testing::Test {
protected:
    void SetUp() override
    {
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        fixture::ModuleFixtureFR().MetsDicoDiacro(std::make_unique<DicoDiacro>(
            essaisdicos::EcrisFichierEssai(dossier, "fr.psi", diacro::EcrisDicoDiacro(kSourceFR)),
            diacro::eLangueDiacroFrancais));
        fixture::ModuleFixtureEN().MetsDicoDiacro(std::make_unique<DicoDiacro>(
            essaisdicos::EcrisFichierEssai(dossier, "en.psi", diacro::EcrisDicoDiacro(kSourceEN)),
            diacro::eLangueDiacroAnglais));
    }
    void TearDown() override
    {
        // The in-process modules outlive the test: they must not keep readers of
        // files about to go.
        fixture::ModuleFixtureFR().MetsDicoDiacro(nullptr);
        fixture::ModuleFixtureEN().MetsDicoDiacro(nullptr);
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    void Prefere(DLocale::eLocalesDisponibles locale, bool actives)
    {
        contexte.locale = DLocale(locale);
        ON_CALL(contexte.prefs, LangueEstActive(_)).WillByDefault(Return(actives));
    }

    QTemporaryDir dossier;
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(DicoDiacroPubRegistre, AnswersFromThePreferredLanguagesReader)
{
    struct Cas {
        char const *nom;
        DLocale::eLocalesDisponibles locale;
        bool actives;
        eLangue langue; // the reader expected
        char const *nom1;
        int32_t article1;
        nbk::ListeT<unsigned> simples;
    } const kCas[] = {
        {"francais_actif", DLocale::kFrancaisCanada, true, eLangue::Francais, "langue romane", 13, {0, 1}},
        {"anglais_actif", DLocale::kAnglaisCanada, true, eLangue::Anglais, "vieil anglais", 22, {1}},
        // The locale's language is not active: the first module registered.
        {"langue_inactive", DLocale::kAnglaisCanada, false, eLangue::Francais, "langue romane", 13, {0, 1}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Prefere(c.locale, c.actives);
        DicoDiacro *prefere = DicoDiacro::DonneDiacroPreferee(contexte);
        ASSERT_NE(prefere, nullptr);
        EXPECT_EQ(prefere->DonneELangue(), c.langue);
        EXPECT_EQ(S(DicoDiacroPub::DonneChaineLangueSimple(contexte, 1)), U8(c.nom1));
        EXPECT_EQ(DicoDiacroPub::DonneArticlePourLangueSimple(contexte, 1), IdArticle(c.langue, c.article1));
        EXPECT_EQ(DicoDiacroPub::DonneListeNoLangueSimple(contexte), c.simples);
    }
}

TEST_F(DicoDiacroPubRegistre, WithoutAReaderTheAnswersAreEmpty)
{
    Prefere(DLocale::kAnglaisCanada, true);
    fixture::ModuleFixtureEN().MetsDicoDiacro(nullptr);
    EXPECT_EQ(DicoDiacro::DonneDiacroPreferee(contexte), nullptr);
    EXPECT_TRUE(DicoDiacroPub::DonneChaineLangueSimple(contexte, 1).EstVide());
    EXPECT_EQ(DicoDiacroPub::DonneArticlePourLangueSimple(contexte, 1), IdArticle());
    EXPECT_TRUE(DicoDiacroPub::DonneListeNoLangueSimple(contexte).EstVide());
    // The birth labels need no reader.
    EXPECT_EQ(DicoDiacroPub::DonneChaineNaissanceMot(2), ChaineLocalisable("Emprunts", "", "Ling"));

    // No module at all.
    fixture::RetireModulesFixture();
    libparlance::DechargeLib();
    EXPECT_EQ(DicoDiacro::DonneDiacroPreferee(contexte), nullptr);
    EXPECT_TRUE(DicoDiacroPub::DonneChaineLangueSimple(contexte, 0).EstVide());
}

TEST_F(DicoDiacroPubRegistre, ANumberOutsideTheReadersListFindsNothing)
{
    // The reader itself raises for a number its file does not hold; the facade,
    // which the main program's panels call, answers "nothing found".
    Prefere(DLocale::kFrancaisCanada, true);
    DicoDiacro *prefere = DicoDiacro::DonneDiacroPreferee(contexte);
    ASSERT_NE(prefere, nullptr);
    EXPECT_THROW(prefere->DonneChaineLangueSimple(2), nbk::exceptions::ErreurDeserialisation);
    for (unsigned short const no : {2, 9, 65535}) {
        SCOPED_TRACE(no);
        EXPECT_TRUE(DicoDiacroPub::DonneChaineLangueSimple(contexte, no).EstVide());
        EXPECT_EQ(DicoDiacroPub::DonneArticlePourLangueSimple(contexte, no), IdArticle());
    }
    // The numbers it holds still answer.
    EXPECT_EQ(S(DicoDiacroPub::DonneChaineLangueSimple(contexte, 0)), U8("latin"));
}

TEST_F(DicoDiacroPubRegistre, ADamagedFileFindsNothing)
{
    // Every language record points past the end of a file cut short.
    essaisdicos::Octets const octets = diacro::EcrisDicoDiacro(kSourceFR);
    for (std::size_t const garde : {octets.size() * 3 / 4, octets.size() / 2}) {
        SCOPED_TRACE(garde);
        fixture::ModuleFixtureFR().MetsDicoDiacro(nullptr);
        std::unique_ptr<DicoDiacro> dico;
        try {
            dico = std::make_unique<DicoDiacro>(
                essaisdicos::EcrisFichierEssai(dossier, "coupe.psi",
                                               essaisdicos::Octets(octets.begin(), octets.begin() + long(garde))),
                diacro::eLangueDiacroFrancais);
        } catch (nbk::exceptions::Exception const &) {
            continue; // refused at opening: nothing to ask
        }
        fixture::ModuleFixtureFR().MetsDicoDiacro(std::move(dico));
        Prefere(DLocale::kFrancaisCanada, true);
        EXPECT_NO_THROW(DicoDiacroPub::DonneListeNoLangueSimple(contexte));
        EXPECT_NO_THROW(DicoDiacroPub::DonneChaineLangueSimple(contexte, 1));
        EXPECT_NO_THROW(DicoDiacroPub::DonneArticlePourLangueSimple(contexte, 1));
    }
}

} // namespace
