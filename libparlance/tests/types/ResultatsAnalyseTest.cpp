#include "libparlance/types/ResultatsAnalyse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/results/Incoherences.h"

namespace {

using namespace correcteur::analyse;

// An analysis that counts the live instances, to see who keeps it alive.
class AnalyseFactice : public fixture::AnalyseNeutre {
public:
    explicit AnalyseFactice(std::atomic<int> &vivantes) : vivantes(vivantes) { ++vivantes; }
    ~AnalyseFactice() override { --vivantes; }

private:
    std::atomic<int> &vivantes;
};

TEST(ResultatsAnalyseInterface, DefaultHasSevenEmptyLists)
{
    ResultatsAnalyseInterface const r;
    EXPECT_TRUE(r.idPhrase.is_nil());
    EXPECT_TRUE(r.apostilles.empty() && r.arbres.empty() && r.corrections.empty() && r.detections.empty() &&
                r.segments.empty() && r.intervallesLangueEtrangere.empty() && r.motsPerso.empty());
    EXPECT_EQ(ResultatsAnalyseInterface(r), r);
    EXPECT_EQ(correcteur::analyse::Segment().arbreInitial, 0);
    EXPECT_EQ(Arbre().id, 0);
}

TEST(ResultatsAnalyseInterface, CopyIsDeepMoveEmpties)
{
    ResultatsAnalyseInterface r;
    r.apostilles.push_back(Apostille{1, u"note"});
    r.detections.emplace_back();
    r.motsPerso.push_back(MotPerso{{0, 2}, {1}});
    ResultatsAnalyseInterface copie = r;
    copie.apostilles[0].texte = u"autre";
    EXPECT_EQ(r.apostilles[0].texte, nbk::ChaineN(u"note"));
    ResultatsAnalyseInterface const cible = std::move(r);
    EXPECT_TRUE(r.apostilles.empty() && r.detections.empty() && r.motsPerso.empty());
    EXPECT_EQ(cible.detections.size(), 1u);
}

TEST(Arbre, MoveEmptiesListAndSet)
{
    Arbre a{4, {1, 2}, {2}};
    Arbre const b = std::move(a);
    EXPECT_TRUE(a.detections.empty());
    EXPECT_TRUE(a.detectionsAvecEtagesAChoisir.empty());
    EXPECT_EQ(b.detections.size(), 2u);
    Arbre c;
    c = b;
    EXPECT_EQ(c, b);
}

TEST(ResultatsNormalisation, OptionalCopiedWithPresence)
{
    ResultatsNormalisation n;
    EXPECT_FALSE(n.indexBlancConservay);
    n.indexBlancConservay = 0;
    n.exclusions.push_back({1, 2});
    ResultatsNormalisation const copie = n;
    EXPECT_TRUE(copie.indexBlancConservay);
    EXPECT_EQ(copie, n);
}

TEST(ResultatsAnalyseLibparlance, CopiesShareAnalysisAndTables)
{
    std::atomic<int> vivantes = 0;
    ResultatsAnalyseComplets copie;
    {
        ResultatsAnalyseComplets source;
        source.libparlance.analyse = std::make_shared<AnalyseFactice>(vivantes);
        source.libparlance.detections.emplace(3, DetectionLibparlance{nullptr, 2, 0, TypeErreur{}, 1});
        copie = source;
        EXPECT_EQ(copie, source);
    }
    EXPECT_EQ(vivantes, 1);
    ASSERT_TRUE(copie.libparlance.analyse);
    ASSERT_EQ(copie.libparlance.detections.count(3), 1u);
    EXPECT_EQ(copie.libparlance.detections.find(3)->second.noJeton, 2);

    ResultatsAnalyseLibparlance const autre = copie.libparlance;
    (*copie.libparlance.detectionsPrismesMultiples)[1][2][{IdPrisme(ePrismeStyle), CleDM()}].insert(5);
    EXPECT_EQ(autre.detectionsPrismesMultiples->size(), 1u);
    EXPECT_EQ(autre.detectionsPrismesMultiples, copie.libparlance.detectionsPrismesMultiples);

    ResultatsAnalyseLibparlance const defaut1, defaut2;
    EXPECT_NE(defaut1.detectionsMultiples, defaut2.detectionsMultiples);
    EXPECT_TRUE(defaut1.detectionsMultiples && defaut1.detectionsRevisionMultiples && defaut1.detectionsPrismesMultiples);

    ResultatsAnalyseLibparlance source = copie.libparlance;
    ResultatsAnalyseLibparlance const deplacee = std::move(source);
    EXPECT_FALSE(source.analyse);
    EXPECT_FALSE(source.detectionsMultiples);
    EXPECT_TRUE(source.detections.empty());
    EXPECT_EQ(vivantes, 1);
}

// Copies that share the analysis and the tables, made and destroyed on several
// threads at once (run under ThreadSanitizer too). The tables are read, never
// changed, while they are shared.
TEST(ResultatsAnalyseLibparlance, CopiesMadeAndDestroyedOnSeveralThreads)
{
    std::atomic<int> vivantes = 0;
    auto source = std::make_unique<ResultatsAnalyseComplets>();
    source->libparlance.analyse = std::make_shared<AnalyseFactice>(vivantes);
    (*source->libparlance.detectionsPrismesMultiples)[0][1][{IdPrisme(ePrismeStyle), CleDM()}] = {1, 2};
    correcteur::incremental::DonneesPhrase const phrase{source->libparlance.analyse, 5};
    constexpr int kNbFils = 4;
    constexpr int kNbTours = 2000;
    std::atomic<int> lus = 0;
    std::vector<std::thread> fils;
    for (int f = 0; f < kNbFils; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < kNbTours; ++i) {
                ResultatsAnalyseComplets copie = *source;
                correcteur::incremental::DonneesPhrase d = phrase;
                ResultatsAnalyseLibparlance deplacee = std::move(copie.libparlance);
                lus += static_cast<int>(deplacee.detectionsPrismesMultiples->size()) + (d.analyse ? 0 : 100);
            }
        });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(lus, kNbFils * kNbTours);
    EXPECT_EQ(source->libparlance.analyse.use_count(), 2);
    source.reset();
    EXPECT_EQ(vivantes, 1); // phrase still holds it
}

TEST(ResultatAnalyseGlobale, Defaults)
{
    ResultatAnalyseGlobale const r;
    EXPECT_EQ(r.nbPhrases, 0);
    EXPECT_EQ(r.nbMots, 0);
    EXPECT_EQ(r.nbCaracteres, 0);
    EXPECT_EQ(static_cast<int32_t>(r.langueSecondaire), 0);
    EXPECT_TRUE(r.phrases.empty() && r.partsLangues.empty());
}

} // namespace
