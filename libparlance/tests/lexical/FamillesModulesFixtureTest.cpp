// Families and written forms through the fixture modules, from the inflections
// and variants file the writer makes at build time.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"

namespace {

class FamillesModulesFixture : public fixture::InterfaceModulesFixture {
protected:
    // The word result of a lemma of the French fixture lexicon.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte)
    {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            interface->DonneMotResultatPourNoMot(static_cast<int>(No(texte, eLangue::Francais)), eLangue::Francais,
                                                 false, false));
    }
};

TEST_F(FamillesModulesFixture, TheDataNameTheLexiconsWords)
{
    struct Cas {
        char16_t const *texte;
        uint32_t no;
    } const cas[] = {{u"chien", 28}, {u"chienne", 29}, {u"chiennes", 29}, {u"chiens", 28},
                     {u"chevaux", 32}, {u"cheval", 32}};
    for (Cas const &c : cas)
        EXPECT_EQ(No(c.texte, eLangue::Francais), c.no) << UniChaine(c.texte).DonneUTF8().get();
}

TEST_F(FamillesModulesFixture, WrittenFormsFromTheInflectionRecords)
{
    struct Cas {
        char16_t const *mot;
        std::set<nbk::ChaineN> graphies;
    } const cas[] = {
        {u"chien", {u"chien", u"chiens"}},
        // With variants, each variant and its own inflected forms.
        {u"cheval", {u"cheval", u"chevals", u"chevaux"}},
        // A word without a record.
        {u"chat", {}},
    };
    for (Cas const &c : cas) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(interface->DonneListeGraphiesPourMot(mot.get()), c.graphies) << UniChaine(c.mot).DonneUTF8().get();
    }
}

TEST_F(FamillesModulesFixture, FamiliesGatherTheWordsOfOneRoot)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const chienne = Mot(u"chienne");
    std::unique_ptr<InterfaceRovavo_MotResultat> const chien = Mot(u"chien");
    for (InterfaceRovavo_MotResultat const *mot : {chienne.get(), chien.get()}) {
        std::set<int> nos;
        interface->DonneListeNoMotFamille(mot, nos);
        EXPECT_EQ(nos, (std::set<int>{28, 29}));
        std::vector<nbk::ChaineN> formes;
        interface->DonneListeFlexionsMotFamille(mot, formes);
        EXPECT_EQ(formes, (std::vector<nbk::ChaineN>{u"chien", u"chienne", u"chiennes", u"chiens"}));
    }
    std::set<IdMot> ids;
    interface->DonneListeIDMotFamille(chienne.get(), ids);
    EXPECT_EQ(ids.size(), 2u);

    // A word alone in its family; a word without record has none.
    std::set<int> seul;
    interface->DonneListeNoMotFamille(Mot(u"cheval").get(), seul);
    EXPECT_EQ(seul, (std::set<int>{32}));
    std::set<int> aucun;
    interface->DonneListeNoMotFamille(Mot(u"chat").get(), aucun);
    EXPECT_TRUE(aucun.empty());
}

} // namespace
