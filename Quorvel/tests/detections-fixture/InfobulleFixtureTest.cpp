// The correction bubble's items over readings and breaks that the fixture
// modules script exactly (the staged modules give every token one reading
// and no break): one item per reading of an ambiguous word, at most eight,
// the current reading marked; a sentence break explained, with its text.

#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

using essais_affichages::CorrectionEssai;

namespace {

// The fixture's shape: the word is token 3 of 16. Other fixture tests script
// their own sentences, which these must not be.
constexpr int kJeton = 3;
constexpr int kNbJetons = 16;
// The word after it ("voit"), where the one-reading sentence has a break.
constexpr int kJetonRupture = 6;

// One sentence per number of readings of its word.
std::u16string PhraseLectures(int lectures)
{
    return u"Le mot" + std::u16string(1, static_cast<char16_t>(u'a' + lectures)) + u" voit le mur.";
}

// n readings of the word, each with an error whose correction is its own.
fixture::SegmentScripte Lectures(int n)
{
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = kNbJetons;
    for (int i = 0; i < n; ++i) {
        fixture::ArbreScripte a;
        for (int j = 0; j < kNbJetons; ++j) {
            fixture::UniteScriptee u;
            u.debut = j;
            u.fin = j + 1;
            if (j == kJeton) {
                fixture::ErreurScriptee e;
                e.code = static_cast<uint16_t>(20 + i);
                u.erreurs.push_back(e);
                u.correction = u"lecture" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            }
            a.unites.push_back(u);
        }
        if (n == 1)
            a.ruptures = {{kJetonRupture, kJetonRupture + 1}};
        segment.arbres.push_back(a);
    }
    return segment;
}

std::vector<int> const kLectures = {1, 2, 9};

class InfobulleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        if (fr == nullptr)
            return;
        for (int n : kLectures)
            fr->scriptAnalyse[PhraseLectures(n)] = {Lectures(n)};
        pret = true;
    }
    static void TearDownTestSuite()
    {
        // The suites after this one start the engine's threads their own way.
        CtrlFilsAnalyse::Commun()->ArreteFils();
    }
    void SetUp() override { ASSERT_TRUE(pret); }
    static inline bool pret = false;
};

} // namespace

// One item per reading of the word, eight at most, each proposing its own
// correction; with several, the current reading's item is marked, and it
// follows a change of reading. The bubble gets the same items.
TEST_F(InfobulleFixture, UnItemParLecture)
{
    struct Cas {
        char const *nom;
        int lectures;
        int items;
    } const cas[] = {
        {"one reading", 1, 1},
        {"two readings", 2, 2},
        {"nine readings give eight items", 9, 8},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({PhraseLectures(k.lectures)});
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        AffichageJeton *record = a->DonneAffichageJeton(kJeton);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->DonneNbAnalyses(), k.lectures);
        Souligne *s = record->DonneSouligne(AffichageJeton::kSouligneLangue);
        ASSERT_NE(s, nullptr);
        for (int courante : {0, k.items - 1}) {
            SCOPED_TRACE(courante);
            // The reading the user chose, as the record keeps it.
            record->MetsNoAnalyseCourante(courante);
            ItemInfobulle items[ItemInfobulle::kMaxItems];
            int nb = 0;
            a->DonnePropositionsSouligne(*s, kJeton, nb, items);
            ASSERT_EQ(nb, k.items);
            for (int i = 0; i < nb; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(items[i].genre, ItemInfobulle::kGraphieCorrigee);
                EXPECT_EQ(QString(items[i].texte), QStringLiteral("<corr>lecture%1</corr>").arg(i));
                EXPECT_EQ(items[i].courant, nb > 1 && i == courante);
            }
            TooltipEnregistreur bulle;
            ASSERT_TRUE(a->RemplisInfobulle(&bulle, kJeton, s, nullptr));
            ASSERT_EQ(static_cast<int>(bulle.DonneItems().size()), nb);
            for (int i = 0; i < nb; ++i)
                EXPECT_EQ(QString(bulle.DonneItems()[static_cast<std::size_t>(i)].texte), QString(items[i].texte));
        }
    }
}

// The text of a break is the text as written of its tokens, shown or not;
// a token without break has none.
TEST_F(InfobulleFixture, TexteDUneRupture)
{
    CorrectionEssai c({PhraseLectures(1)});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    AffichageJeton const *record = a->DonneAffichageJeton(kJetonRupture);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->DonneSouligne(AffichageJeton::kSouligneRupture), nullptr);
    EXPECT_EQ(QString(a->DonneTexteRupture(kJetonRupture)), QStringLiteral("voit"));
    EXPECT_TRUE(a->DonneTexteRupture(kJeton).EstVide());
    EXPECT_TRUE(a->DonneTexteRupture(-1).EstVide());
    EXPECT_TRUE(a->DonneTexteRupture(kNbJetons).EstVide());
}
