// The locution analysis over the fixture language modules: their lexicons,
// their word results and their phonetics, through the multilingual interface.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MotsReglables.h"

namespace {

using locutionsfactices::StLibere;
using testing::Contains;
using testing::Not;
using Liste = nbk::ListeC<InterfaceRovavo_MotResultat *>;

class LocutionsModulesFixture : public fixture::InterfaceModulesFixture {
protected:
    void TearDown() override
    {
        for (auto *m : liste)
            delete m;
        fixture::InterfaceModulesFixture::TearDown();
    }

    // The dictionary words of the list (placeholders left out) as
    // "text[first-last]".
    std::vector<std::string> Mots() const
    {
        std::vector<std::string> r;
        for (auto const *m : liste) {
            auto const *impl = dynamic_cast<MotResultatImpl const *>(m);
            if (!impl || (m->MasqueFormat() & kMasqueMotHorsDico))
                continue;
            r.push_back(std::string(m->ChaineMot().DonneUTF8().get()) + "[" + std::to_string(impl->DonneDebut()) +
                        "-" + std::to_string(impl->DonneFin()) + "]");
        }
        return r;
    }

    Liste liste;
};

TEST_F(LocutionsModulesFixture, TheWordsOfEachRun)
{
    interface->AnalyseLocution(nbk::ChaineN(u"chemin de fer"), liste, false, false, false, true, 2);
    std::vector<std::string> const mots = Mots();
    EXPECT_THAT(mots, Contains("chemin de fer[0-0]")) << "the whole string is a word of the lexicon";
    EXPECT_THAT(mots, Contains("de[1-1]"));
    EXPECT_THAT(mots, Not(Contains("chemin de fer[0-2]"))) << "the run repeats the whole string's word";
    // Six atoms, each with its placeholder.
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(),
                            [](auto const *m) { return dynamic_cast<MotResultatAmbi const *>(m) != nullptr; }),
              6);
}

// The text of a combination is looked up in both languages, whatever the
// language of the combination it comes from.
TEST_F(LocutionsModulesFixture, WordsOfACombinationTextInEitherLanguage)
{
    interface->DonneListeMotsResultatPourCombi(UniChaine(u"dog"), liste);
    EXPECT_THAT(Mots(), Contains("dog[0-0]"));
    // The list is emptied without deleting what it held: that is the caller's.
    for (auto *m : liste)
        delete m;
    interface->DonneListeMotsResultatPourCombi(UniChaine(u"chien"), liste);
    EXPECT_THAT(Mots(), Contains("chien[0-0]"));
}

TEST_F(LocutionsModulesFixture, HomophonesAndPhoneticAlternatives)
{
    // "mère" is in the lexicon: its homophones by the fixture's phonetics, one
    // word per dictionary entry ("mers" is a form of the entry of "mer").
    interface->AnalyseLocution(nbk::ChaineN(u"mère"), liste, false, false, true, true, 2);
    EXPECT_THAT(Mots(), testing::IsSupersetOf({"mère[0-0]", "mer[0-0]"}));

    for (auto *m : liste)
        delete m;
    liste.Vide();
    // "merre" is not: the words pronounced as it would be.
    interface->AnalyseLocution(nbk::ChaineN(u"merre"), liste, false, false, true, true, 2);
    EXPECT_THAT(Mots(), testing::IsSupersetOf({"mer[0-0]", "mère[0-0]"}));
}

TEST_F(LocutionsModulesFixture, MostRelevantWordWithoutTheCorrector)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        interface->DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chien"), nullptr, eLangue::Francais));
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot().Texte(), u"chien");
    EXPECT_EQ(mot->DonneLangue(), eLangue::Francais);
    // An inflected form is no headword.
    EXPECT_EQ(interface->DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chiens"), nullptr, eLangue::Francais),
              nullptr);
    // English only: the French word is not looked up.
    EXPECT_EQ(interface->DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chien"), nullptr, eLangue::Anglais),
              nullptr);
}

TEST_F(LocutionsModulesFixture, PhoneticServicesOfEachLanguage)
{
    auto *ml = dynamic_cast<InterfaceRovavoML *>(interface.get());
    ASSERT_NE(ml, nullptr);
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        auto *propre = dynamic_cast<InterfaceRovavoImpl *>(ml->DonneInterfaceRovavoPourLangue(langue));
        ASSERT_NE(propre, nullptr);
        auto const indice = static_cast<int32_t>(langue);
        EXPECT_EQ(ml->DonneGenerateurPhonetique(indice), propre->DonneGenerateurPhonetique(indice));
        EXPECT_EQ(ml->DonneRecherchePhonetique(indice), propre->DonneRecherchePhonetique(indice));
        EXPECT_NE(ml->DonneRecherchePhonetique(indice), nullptr);
    }
    // A language without module has none.
    EXPECT_EQ(ml->DonneGenerateurPhonetique(7), nullptr);
    EXPECT_EQ(ml->DonneRecherchePhonetique(7), nullptr);
}

} // namespace
