// The lexical field of a word as the windows read it, on fields written by the
// combinations writer: its senses, their category groups and the order of their
// entries, and the flat answer of the search.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

using testing::NiceMock;
using testing::Return;

// A word whose senses come from the test, so that a case can choose which groups of the field
// belong to it and in which order.
class MotChamp : public essaicombi::MotCombiEssai {
public:
    MotChamp(int32_t no, char16_t const *texte, int32_t categ, std::vector<uint8_t> sens = {})
        : MotCombiEssai(no, texte, categ), sens(std::move(sens))
    {
    }
    void DonneListeSensCombi(std::vector<uint8_t> &liste) const override
    {
        // The senses are appended; what the list already holds stays in front.
        liste.insert(liste.end(), sens.begin(), sens.end());
    }
    UniChaineFormatee DonneDescrSensCombi(ContextePerso const &, uint8_t no, int32_t, bool) const override
    {
        // The label has one digit: sense 1 gives "sens 1". The addition to u'0' gives a digit for
        // 0 to 9 only, so the tests keep to small sense numbers.
        return UniChaineFormatee(UniChaine(std::u16string(u"sens ") + char16_t(u'0' + no)),
                                 UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    UniChaine ChaineChLex() const override { return ChaineMotSansAffixes(); }
    bool EstEntreeCoquille() const override { return coquille; }
    bool MotEquivalent(InterfaceRovavo_MotResultat const *autre) const override
    {
        // Identity rests on the number alone, text and category are not compared, and null equals
        // nothing. A word built afresh by a test therefore equals the one made by the interface
        // for the same number.
        return autre && autre->NoMot() == NoMot();
    }
    // The copy carries the sense list and the coquille mark along with the base part. It comes
    // from a plain new, so whoever receives it has to delete it.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotChamp(*this); }

    std::vector<uint8_t> sens;
    bool coquille = false;
};

// The words of the fields: number -> text and combinations category.
struct MotDuChamp {
    char16_t const *texte;
    int32_t categ;
    bool coquille = false;
};

// The interface turns the numbers stored in a field into words. It looks only in its own map, so a
// test decides which numbers have a result.
class InterfaceChamp : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // Each call makes a new object from the map entry. The language and the two flags play no part
    // in the answer.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue, bool, bool) override
    {
        auto const it = mots.find(noMot);
        // A number missing from the map has no result. Entry 99 of CategoryGroupsAndOrder takes
        // this path and has to disappear from the field.
        if (it == mots.end())
            return nullptr;
        auto *m = new MotChamp(noMot, it->second.texte, it->second.categ);
        // The constructor has no parameter for this mark, so it is set once the word exists.
        m->coquille = it->second.coquille;
        return m;
    }
    std::map<int32_t, MotDuChamp> mots;
};

// Each test writes a field for word 1 into a temporary folder with Ecris, reads it back through
// the returned controller and builds the result classes on it.
class ChampLexical : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // The unloading comes before the registration, so that the test begins with the modules
        // registered on the next line and not with those of an earlier test.
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        // The categories decide the groups checked below: 0 is a noun, 1 an adjective, 2 a verb, 4
        // a proper noun, and 5 belongs to no group. Only 27 is a shell entry, and 28 is known here
        // but is put in no field.
        interface.mots = {{20, {u"chien", 0}},     {21, {u"aboyer", 2}},   {22, {u"fidèle", 1}},
                          {23, {u"Médor", 4}},     {24, {u"courir", 2}},   {25, {u"chenil", 0}},
                          {26, {u"vite", 5}},      {27, {u"niche", 0, true}}, {28, {u"arbre", 0}}};
    }
    void TearDown() override
    {
        // ThroughTheLexicalInterface gives the module a plain pointer to a controller owned by a
        // local variable, which is destroyed before TearDown runs. The pointer is therefore
        // cleared before anything else is done with the modules.
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }
    void Filtrage(int niveau)
    {
        // The newest ON_CALL wins, so a test may call this again to change the level halfway.
        // Results built earlier are not rebuilt.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{niveau}));
    }
    // Word 1's field.
    std::unique_ptr<CtrlCombi> Ecris(std::vector<ecrivaincombi::GroupeChamp> champ, SensCombi idiome = SensCombi())
    {
        UniChemin const rep(UniChaine(dossier.path()));
        fixture::AssistantCombiFixture assistant(rep, eLangue::Francais);
        ecrivaincombi::EcrivainCombi e(assistant);
        ecrivaincombi::Mot m;
        // Category 5 and number 1 are what the tests repeat when they build the word to look up;
        // changing them here alone would leave those words without their field.
        m.categ = 5;
        m.noMot = 1;
        m.champ = std::move(champ);
        e.mots.push_back(m);
        // The files have to be written before the reader below is created on the same folder.
        e.Ecris(dossier.path().toStdString());
        // The reader has its own assistant on the heap, because the writer's one ends with this
        // function while the returned controller lives on.
        auto *a = new fixture::AssistantCombiFixture(rep, eLangue::Francais);
        // The idioms mask is set before CreeInstance receives the assistant.
        a->idiome = idiome;
        return std::unique_ptr<CtrlCombi>(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(a)));
    }

    QTemporaryDir dossier;
    NiceMock<fixture::ContextePersoLexique> contexte;
    // The interface is built from contexte, so it has to stay declared after it: members are
    // constructed in the order of their declaration.
    InterfaceChamp interface{contexte, nullptr};
};

// The order of the entries is kept, so comparing the result with a list of texts checks the
// sorting as well as the content.
std::vector<UniChaine> Textes(std::vector<ChLex *> const &mots)
{
    std::vector<UniChaine> t;
    for (ChLex const *m : mots)
        t.push_back(m->DonneTexte());
    return t;
}

} // namespace

// Each case writes one group per kind in types, with a single word in each, and compares the
// labels and headers of the senses in the order they come out.
TEST_F(ChampLexical, SensesOfTheField)
{
    struct Cas {
        char const *nom;
        std::vector<int32_t> types;
        std::vector<uint8_t> sensMot;
        uint64_t idiome;
        std::vector<char16_t const *> libelles;
        std::vector<bool> entetes;
    } const cas[] = {
        {"oneGroupOneSenseNoHeader", {3}, {}, 0, {u""}, {false}},
        // In the order of the word's senses, not of the groups.
        {"twoSensesOfTheWord", {0, 1}, {1, 0}, 0, {u"sens 1", u"sens 0"}, {true, true}},
        // Alone on the page, the sense kept shows no header.
        {"aGroupOfAnotherSenseIsLeftOut", {0, 5}, {0}, 0, {u"sens 0"}, {false}},
        // The group of no particular sense (kind 32, a space) has no header.
        {"idiomsLastAfterNoSense", {4, 32}, {}, 0b10000, {u"", u"Idioms"}, {false, true}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ecrivaincombi::GroupeChamp> champ;
        // The groups receive the words 20, 21 and so on, which the interface knows. Each entry is
        // a number, a score in hundredths and flags.
        int32_t no = 20;
        for (int32_t t : c.types)
            champ.push_back({t, {{no++, 50, 0}}});
        SensCombi idiome;
        // The mask has one bit per kind: 0b10000 sets bit 4 alone. In the last case group 4 thus
        // becomes the idioms and comes after group 32, although it was written first.
        idiome.masque = c.idiome;
        // Every case writes into the same folder. The controller of the previous case is already
        // gone, since it ends with its pass of the loop.
        auto const ctrl = Ecris(champ, idiome);
        MotChamp const mot(1, u"chien", 5, c.sensMot);
        ResultatsChLexImpl const resultats(interface, mot, *ctrl);
        // A wrong count has to stop the test here, as the loop below indexes the senses by the
        // expected labels.
        ASSERT_EQ(resultats.DonneSens().size(), c.libelles.size());
        for (size_t i = 0; i < c.libelles.size(); ++i) {
            EXPECT_EQ(resultats.DonneSens()[i]->DonneLibelle().DonneChaineNonFormatee(), UniChaine(c.libelles[i]));
            EXPECT_EQ(resultats.DonneSens()[i]->AfficheEnteteSens(), c.entetes[i]) << i;
        }
    }
}

TEST_F(ChampLexical, CategoryGroupsAndOrder)
{
    // Scores in hundredths; flag 0x08 counts a word as an adjective.
    auto const ctrl = Ecris({{3,
                              {{20, 40, 0},
                               {21, 90, 0x08},
                               {22, 40, 0},
                               {23, 10, 0},
                               {24, 60, 0},
                               {25, 40, 0x08},
                               {26, 30, 0},
                               {27, 80, 0},
                               {99, 70, 0}}}});
    MotChamp const mot(1, u"chien", 5);
    ResultatsChLexImpl const resultats(interface, mot, *ctrl);
    ASSERT_EQ(resultats.DonneSens().size(), 1u);
    SensChLex const *sens = resultats.DonneSens()[0];
    // The shell entry (27) and the word without result (99) are dropped; the
    // others strongest first, equal scores by text.
    EXPECT_EQ(Textes(sens->DonneMots()), (std::vector<UniChaine>{UniChaine(u"aboyer"), UniChaine(u"courir"),
                                                                 UniChaine(u"chenil"), UniChaine(u"chien"),
                                                                 UniChaine(u"fidèle"), UniChaine(u"vite"),
                                                                 UniChaine(u"Médor")}));
    // Scores are given relative to the strongest entry: "aboyer" has 90 / 90 = 1 and "courir" 60 /
    // 90, about 0.67.
    EXPECT_FLOAT_EQ(sens->DonneMots()[0]->DonneScore(), 1.0f);
    EXPECT_FLOAT_EQ(sens->DonneMots()[1]->DonneScore(), 60.0f / 90.0f);
    // The titles and texts are copied into plain values, which can be compared without going
    // through the pointers of the result.
    struct Groupe {
        UniChaine titre;
        std::vector<UniChaine> mots;
    };
    std::vector<Groupe> groupes;
    for (GroupeChLex const *g : sens->DonneGroupes())
        groupes.push_back({g->DonneTitre(), Textes(g->DonneMots())});
    // The count has to be right before groupes[0] to groupes[3] are read.
    ASSERT_EQ(groupes.size(), 4u);
    // A noun flagged as an adjective stays a noun; a verb so flagged is an
    // adjective; "vite" (another category) is in no group.
    EXPECT_EQ(groupes[0].titre, UniChaine(u"Noms"));
    EXPECT_EQ(groupes[0].mots, (std::vector<UniChaine>{UniChaine(u"chenil"), UniChaine(u"chien")}));
    EXPECT_EQ(groupes[1].titre, UniChaine(u"Adjectifs"));
    EXPECT_EQ(groupes[1].mots, (std::vector<UniChaine>{UniChaine(u"aboyer"), UniChaine(u"fidèle")}));
    EXPECT_EQ(groupes[2].titre, UniChaine(u"Verbes"));
    EXPECT_EQ(groupes[2].mots, (std::vector<UniChaine>{UniChaine(u"courir")}));
    EXPECT_EQ(groupes[3].titre, UniChaine(u"Noms propres"));
    // Only the words placed in a group are counted: 2 nouns, 2 adjectives, 1 verb and 1 proper
    // noun make 6, while DonneMots has 7 entries because it also lists "vite".
    EXPECT_EQ(sens->DonneNbMots(), 6);

    // The entries' comparisons.
    ChLex const &fort = *sens->DonneMots()[0];
    // Index 6 is the last of the seven entries, "Médor" with a score of 10, against 90 for the
    // first.
    ChLex const &faible = *sens->DonneMots()[6];
    EXPECT_EQ(fort.CompareScore(faible), 1);
    EXPECT_EQ(faible.CompareScore(fort), -1);
    EXPECT_EQ(fort.CompareScore(fort), 0);
    // Entries 2 and 3 are "chenil" and "chien", both with a score of 40, so only the text can
    // order them: "che" comes before "chi".
    EXPECT_LT(sens->DonneMots()[2]->CompareTexte(*sens->DonneMots()[3]), 0);

    // The sense of a word of the field; none for another word or none.
    MotChamp const courir(24, u"courir", 2);
    MotChamp const arbre(28, u"arbre", 0);
    // The word is found although this object is not the one held by the field. Word 28 has a
    // result in the interface but no entry in the field, so it gives null.
    EXPECT_EQ(resultats.TrouveSensDuMot(&courir), sens);
    EXPECT_EQ(resultats.TrouveSensDuMot(&arbre), nullptr);
    EXPECT_EQ(resultats.TrouveSensDuMot(nullptr), nullptr);
}

TEST_F(ChampLexical, ZeroMaximumAndFiltering)
{
    // Both scores are zero, and so is the maximum they are divided by. The expected score is
    // exactly 0; a 0 / 0 would give NaN, which equals nothing and would fail the comparison. Flag
    // 0x10 marks word 22 as censurable.
    auto const ctrl = Ecris({{3, {{20, 0, 0}, {22, 0, 0x10}}}});
    MotChamp const mot(1, u"chien", 5);
    Filtrage(0);
    ResultatsChLexImpl const tous(interface, mot, *ctrl);
    ASSERT_EQ(tous.DonneSens().size(), 1u);
    ASSERT_EQ(tous.DonneSens()[0]->DonneMots().size(), 2u);
    for (ChLex const *e : tous.DonneSens()[0]->DonneMots())
        EXPECT_EQ(e->DonneScore(), 0.0f);
    // The level is changed before the second result is built from the same controller. Word 22
    // then drops out and word 20 alone remains.
    Filtrage(1);
    ResultatsChLexImpl const filtres(interface, mot, *ctrl);
    ASSERT_EQ(filtres.DonneSens().size(), 1u);
    EXPECT_EQ(filtres.DonneSens()[0]->DonneMots().size(), 1u);
    // A word without field, and a word of another dictionary.
    MotChamp const autre(2, u"chat", 5);
    // This word has the number and category of the one that has a field, so its number alone must
    // not be enough to find it.
    essaicombi::MotCombiEssai const ailleurs(1, u"chien", 5, false, false);
    EXPECT_TRUE(ResultatsChLexImpl(interface, autre, *ctrl).DonneSens().empty());
    EXPECT_TRUE(ResultatsChLexImpl(interface, ailleurs, *ctrl).DonneSens().empty());
}

TEST_F(ChampLexical, TheSearchKeepsTheHigherScoreOfAWord)
{
    // Word 20 in two groups; 22 censurable.
    auto const ctrl = Ecris({{0, {{20, 40, 0}, {21, 80, 0}}}, {1, {{20, 60, 0}, {22, 20, 0x10}}}});
    MotChamp const mot(1, u"chien", 5);
    // The search merges the groups into one score per word. The maximum is taken over both groups,
    // here 80: word 20 keeps the higher of 40 and 60, hence 60 / 80 = 0.75, and word 22 has 20 /
    // 80 = 0.25.
    ResultatsChLexPourRechercheImpl const recherche(mot, *ctrl, false);
    EXPECT_EQ(recherche.DonneLangue(), 1);
    // The four entries written give three scores, since word 20 appears twice.
    ASSERT_EQ(recherche.DonneScores().size(), 3u);
    EXPECT_FLOAT_EQ(recherche.DonneScores().at(20), 0.75f);
    EXPECT_FLOAT_EQ(recherche.DonneScores().at(21), 1.0f);
    std::set<IdMot> ids;
    recherche.DonneIdMots(ids);
    EXPECT_EQ(ids, (std::set<IdMot>{IdMot(rdico::kIdentDicoQuorvelFR, 20), IdMot(rdico::kIdentDicoQuorvelFR, 21),
                                    IdMot(rdico::kIdentDicoQuorvelFR, 22)}));
    // A score already in the map stays.
    boost::container::flat_map<IdMot, float> scores{{IdMot(rdico::kIdentDicoQuorvelFR, 21), 0.5f}};
    recherche.DonneScoresIdMots(scores);
    // The size is checked before the operator[] calls below, which would themselves insert a
    // missing key. Word 21 was there already, so 20 and 22 are the two added.
    EXPECT_EQ(scores.size(), 3u);
    EXPECT_FLOAT_EQ(scores[IdMot(rdico::kIdentDicoQuorvelFR, 21)], 0.5f);
    EXPECT_FLOAT_EQ(scores[IdMot(rdico::kIdentDicoQuorvelFR, 22)], 0.25f);
    // Filtered, the censurable entry goes.
    EXPECT_EQ(ResultatsChLexPourRechercheImpl(mot, *ctrl, true).DonneScores().size(), 2u);
    EXPECT_TRUE(ResultatsChLexPourRechercheImpl().DonneScores().empty());
}

TEST_F(ChampLexical, ThroughTheLexicalInterface)
{
    auto const ctrl = Ecris({{3, {{20, 40, 0}}}});
    // The interface is given no controller directly and finds it through the French module. The
    // local unique_ptr remains the owner.
    fixture::ModuleFixtureFR().MetsCtrlCombi(ctrl.get());
    MotChamp mot(1, u"chien", 5);
    // The caller owns the result, here and for the second query below.
    std::unique_ptr<ResultatsChLex> const champ(interface.DonneChampLexical(&mot));
    ASSERT_EQ(champ->DonneSens().size(), 1u);
    EXPECT_EQ(champ->DonneSens()[0]->DonneMots()[0]->DonneMotResultat()->NoMot(), 20);
    std::set<IdMot> ids;
    interface.DonneListeIDMotChampLex(&mot, ids);
    EXPECT_EQ(ids.size(), 1u);
    // A censored word under filtering has no field.
    mot.censure = true;
    // The mark on the word and the filtering level are both in place before the second query. The
    // answer is then an object with no senses, not a null pointer.
    Filtrage(1);
    std::unique_ptr<ResultatsChLex> const aucun(interface.DonneChampLexical(&mot));
    EXPECT_TRUE(aucun->DonneSens().empty());
}
