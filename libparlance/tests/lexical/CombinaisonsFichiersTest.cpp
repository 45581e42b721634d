// The lexical interface over a real combinations controller: the French fixture
// module holds a controller read from files that the combinations writer made in
// the test's folder; counts, lexical field, combinations and translations come
// from them under the filtering of the personal context.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/combinations/TraductionCombiAffichee.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

using testing::NiceMock;
using testing::Return;

// The fixture interface, whose word numbers give the combinations' test words.
class InterfaceCombisFichiers : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // Makes a new word at each call for a positive number and gives null for zero or below. The
    // text is "mot" for all numbers, so results are told apart by number, not by spelling.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue, bool, bool) override
    {
        return noMot > 0 ? new essaicombi::MotCombiEssai(noMot, u"mot", 0) : nullptr;
    }
};

class CombinaisonsFichiers : public testing::Test {
protected:
    // The order matters: the files must be written before the controller is created on the same
    // folder, and the fixture modules must be registered before the French one is given the
    // controller.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        UniChemin const rep(UniChaine(dossier.path()));
        fixture::AssistantCombiFixture assistant(rep, eLangue::Francais);
        ecrivaincombi::EcrivainCombi e(assistant);
        // Word 10: combinations 0 (with 20) and 1 (with 30, censurable), two
        // citations (the second censurable) and a field of 20 and 30 (censurable).
        for (int32_t autre : {20, 30}) {
            ecrivaincombi::Combinaison c;
            c.valeur = 5;
            // Flag 8 goes on combination 1 alone, the one that results at level 1 leave out.
            c.drapeaux = autre == 30 ? 8 : 0;
            c.racine.noMot = 10;
            c.racine.categ = 5;
            ecrivaincombi::Noeud f;
            f.noMot = autre;
            f.categ = 5;
            f.relation = 3;
            f.position = 1;
            c.racine.filles.push_back(f);
            e.combinaisons.push_back(c);
        }
        ecrivaincombi::Mot m10;
        m10.categ = 5;
        m10.noMot = 10;
        // The first value is the index in e.combinaisons. The second is true here, where word 10
        // is the root of both combinations, and false in the entries of 20 and 30, which are its
        // daughters.
        m10.groupes[0] = {{0, true}, {1, true}};
        // The filtered counts are set by hand beside their lists, so a change to the censurable
        // elements must be carried into them too.
        m10.nbCombisFiltrees = 1;
        m10.citations = {{0, 1, 0, 0}, {1, 0, 0, 0}};
        m10.nbCitationsFiltrees = 1;
        m10.champ = {{1, {{20, 80, 0}, {30, 40, 0x10}}}};
        m10.nbChampFiltre = 1;
        e.mots.push_back(m10);
        for (int32_t no : {20, 30}) {
            ecrivaincombi::Mot m;
            m.categ = 5;
            m.noMot = no;
            // The back reference of the collocate: word 20 points to combination 0 and word 30 to
            // combination 1, in the order the first loop added them.
            m.groupes[0] = {{no == 20 ? 0 : 1, false}};
            e.mots.push_back(m);
        }
        e.citations = {{"Le chat dort.", 1, false}, {"Un chat.", 1, true}};
        e.sources = {ecrivaincombi::Source{}};
        // Filed under combination 0; combination 1 has no translation, which the last test relies
        // on.
        e.traductions[0] = {{UniChaine(u"black cat"), UniChaine(), 2, 77}};
        e.Ecris(dossier.path().toStdString());
        // The controller outlives this method, so it gets an assistant of its own from the heap
        // and not the local one used for writing.
        ctrl.reset(static_cast<CtrlCombi *>(
            CtrlCombiPub::CreeInstance(new fixture::AssistantCombiFixture(rep, eLangue::Francais))));
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        fixture::ModuleFixtureFR().MetsCtrlCombi(ctrl.get());
        // Both languages active: the translations are shown.
        ON_CALL(contexte.prefs, LangueEstActive(testing::_)).WillByDefault(Return(true));
    }
    void TearDown() override
    {
        // The module holds a plain pointer to the controller, which is destroyed with the fixture
        // after this method; it must be taken back first.
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }
    // May be called several times in one test: the latest ON_CALL wins, so the new level holds for
    // the questions that follow.
    void Filtrage(int niveau)
    {
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{niveau}));
    }

    // Members are destroyed in reverse order, so the controller goes before the folder with its
    // files is removed. In the same way contexte must stand before interface, which is built from
    // it.
    QTemporaryDir dossier;
    std::unique_ptr<CtrlCombi> ctrl;
    NiceMock<fixture::ContextePersoLexique> contexte;
    InterfaceCombisFichiers interface{contexte, nullptr};
    essaicombi::MotCombiEssai mot{10, u"chat"};
};

} // namespace

// Only level 1 filters: it answers 1 of 2 for combinations, citations and field alike, while
// levels 0 and 2 answer 2. The total stays 2 because it counts without filtering.
TEST_F(CombinaisonsFichiers, CountsByFilteringLevel)
{
    for (int niveau : {0, 1, 2}) {
        Filtrage(niveau);
        int32_t total = 0;
        EXPECT_EQ(interface.DonneNbCombis(&mot, &total), niveau == 1 ? 1 : 2) << niveau;
        EXPECT_EQ(total, 2);
        EXPECT_EQ(interface.DonneNbCitations(&mot, &total), niveau == 1 ? 1 : 2) << niveau;
        EXPECT_EQ(interface.DonneNbChampLexical(&mot, &total), niveau == 1 ? 1 : 2) << niveau;
    }
    essaicombi::MotCombiEssai const inconnu{11, u"chien"};
    // Starts at 5 to show that the controller writes 0 for a word absent from the files and does
    // not leave the total alone.
    int32_t total = 5;
    EXPECT_EQ(interface.DonneNbCombis(const_cast<essaicombi::MotCombiEssai *>(&inconnu), &total), 0);
    EXPECT_EQ(total, 0);
}

// At level 1 the censurable partner 30 drops out of both results, leaving combination 0 and field
// word 20. At level 0 the same question yields both combinations.
TEST_F(CombinaisonsFichiers, CombinationsFieldAndTranslations)
{
    Filtrage(1);
    std::unique_ptr<ResultatsCombis> const combis(interface.DonneCombis(&mot));
    ASSERT_EQ(combis->DonneSens().size(), 1u);
    ASSERT_EQ(combis->DonneSens()[0]->DonneGroupes().size(), 1u);
    std::vector<CombiAffichee *> const &montrees = combis->DonneSens()[0]->DonneGroupes()[0]->DonneCombis();
    ASSERT_EQ(montrees.size(), 1u);
    EXPECT_EQ(montrees[0]->DonneNoCombi(), 0);
    // The one combination shown has the full relative strength of 1, although its stored value is
    // 5.
    EXPECT_FLOAT_EQ(montrees[0]->DonneForceRelative(), 1.0f);
    std::unique_ptr<ResultatsChLex> const champ(interface.DonneChampLexical(&mot));
    ASSERT_EQ(champ->DonneSens().size(), 1u);
    ASSERT_EQ(champ->DonneSens()[0]->DonneMots().size(), 1u);
    EXPECT_EQ(champ->DonneSens()[0]->DonneMots()[0]->DonneMotResultat()->NoMot(), 20);
    Filtrage(0);
    std::unique_ptr<ResultatsCombis> const tous(interface.DonneCombis(&mot));
    ASSERT_EQ(tous->DonneSens().size(), 1u);
    EXPECT_EQ(tous->DonneSens()[0]->DonneNbCombis(), 2u);

    auto const traductions = TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(interface, &mot, 0);
    ASSERT_EQ(traductions.size(), 1u);
    EXPECT_EQ(traductions[0]->DonneTexte(), UniChaine(u"black cat"));
    EXPECT_TRUE(TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(interface, &mot, 1).empty());
}
