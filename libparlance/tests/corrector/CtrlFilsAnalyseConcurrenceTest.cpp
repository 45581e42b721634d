// Many sentences of several controllers on several workers, for the race
// detector: the preparation really tokenises the sentences (the engine's own
// tokenisation, reading the settings and the previous sentence's paragraph
// state), segments them and identifies their languages, each complete analysis waits for its previous sentence's,
// one owner runs single steps beside the workers, another thread keeps
// changing how many workers may work, and one controller is destroyed while
// the workers run its tasks.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/CtrlTachesAnalyse.h"
#include "libparlance/tests/corrector/CtrlCorrTachesFactice.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace {

using namespace std::chrono_literals;
using fixture::CtrlCorrTachesFactice;

constexpr uint32_t kFrancais = uint32_t(1) << static_cast<int>(eLangue::Francais);
constexpr uint32_t kAnglais = uint32_t(1) << static_cast<int>(eLangue::Anglais);

// What the checks of one controller's tasks found wrong.
struct Anomalies {
    std::atomic<int> analyseAvantPreparation{0};
    std::atomic<int> precedenteNonFinie{0};
    std::atomic<int> langueManquante{0};
};

std::u16string const kTextes[] = {
    u"Le chat dort sur le tapis de la cuisine.",
    u"The cat is sleeping on the kitchen mat.",
    u"Il dit (oui) à sa voisine.",
    u"We will see them at the station tomorrow.",
};

// A text of linked sentences, French and English in turn, as the controller's
// cut makes them (untokenised), with its controller and the real preparation
// and the waiting analysis as its tasks.
std::vector<std::shared_ptr<PhraseImpl>> Texte(CtrlCorrTachesFactice &ctrl, int nb, Anomalies &anomalies)
{
    std::vector<std::shared_ptr<PhraseImpl>> phrases;
    PhraseImpl *precedente = nullptr;
    int32_t debut = 0;
    for (int i = 0; i < nb; ++i) {
        std::u16string const &texte = kTextes[std::size_t(i) % std::size(kTextes)];
        auto p = std::make_shared<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte.c_str())), debut,
                                              precedente, i % 3 == 2 ? 1 : 0, &ctrl, 0, eNiveauIntron{},
                                              eTypeIntronAucun, std::nullopt);
        p->MetsRang(uint32_t(i));
        debut += int32_t(texte.size()) + 1;
        precedente = p.get();
        phrases.push_back(p);
    }
    ctrl.travail = [&anomalies](TacheAnalyse &t, AnalyseurML *) {
        PhraseImpl &p = *t.phrase;
        if (t.type == eTacheDetectionLangue) {
            p.Jetonise();
            p.Segmente(false);
            p.IdentifieLanguesSegments();
            return;
        }
        if (!p.TacheEstCompletee(eTacheDetectionLangue))
            ++anomalies.analyseAvantPreparation;
        if ((p.DonneLangues() & (kFrancais | kAnglais)) == 0)
            ++anomalies.langueManquante;
        if (PhraseImpl *precedente = p.DonnePhrasePrec()) {
            precedente->AttendsAnalyseFinie(eTacheAnalyseComplete);
            if (!precedente->AnalyseEstFinie() && p.AnalyseEnCoursDansCtrl())
                ++anomalies.precedenteNonFinie;
        }
    };
    ctrl.PrendsPhrases(phrases);
    return phrases;
}

// The sentence's parentheses found each other in its tokens.
bool ParenthesesAppariees(PhraseImpl const &p)
{
    for (int32_t i = 0; i < p.NbJetons(); ++i) {
        int32_t jumeau = 0;
        if (p.EstIntronJumele(i, jumeau) && jumeau > i && jumeau < p.NbJetons())
            return true;
    }
    return false;
}

void VerifieFini(std::vector<std::shared_ptr<PhraseImpl>> const &phrases, Anomalies const &anomalies)
{
    int nonFinies = 0;
    int malIdentifiees = 0;
    int nonJetonisees = 0;
    int parenthesesNonAppariees = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (phrases[i]->NbJetons() < 6)
            ++nonJetonisees;
        if (i % std::size(kTextes) == 2 && !ParenthesesAppariees(*phrases[i]))
            ++parenthesesNonAppariees;
        if (!phrases[i]->AnalyseEstFinie())
            ++nonFinies;
        uint32_t const attendue = i % 2 == 0 ? kFrancais : kAnglais;
        if ((phrases[i]->DonneLangues() & attendue) == 0)
            ++malIdentifiees;
    }
    EXPECT_EQ(nonJetonisees, 0);
    EXPECT_EQ(parenthesesNonAppariees, 0);
    EXPECT_EQ(nonFinies, 0);
    EXPECT_EQ(malIdentifiees, 0);
    EXPECT_EQ(anomalies.analyseAvantPreparation.load(), 0);
    EXPECT_EQ(anomalies.precedenteNonFinie.load(), 0);
    EXPECT_EQ(anomalies.langueManquante.load(), 0);
}

TEST(PoolConcurrence, ManySentencesOfSeveralControllersOnSeveralWorkers)
{
    // French and English active, and the engine's identifier with its cue
    // words and empty dictionaries.
    identessais::ContexteIdentification identification;
    for (char16_t const *mot : {u"le", u"chat", u"dort", u"sur", u"tapis", u"de", u"la", u"cuisine", u"il", u"dit",
                                u"oui", u"sa", u"voisine"})
        identification.francaisDico.mots[mot] = 100;
    for (char16_t const *mot : {u"the", u"cat", u"is", u"sleeping", u"on", u"kitchen", u"mat", u"we", u"will", u"see",
                                u"them", u"at", u"station", u"tomorrow"})
        identification.anglaisDico.mots[mot] = 100;
    fixture::ReglagesLingTest reglagesLing;
    ON_CALL(::testing::Const(identification.contexte), DonneReglagesLing())
        .WillByDefault(::testing::ReturnRef(reglagesLing));
    ContextePerso const &contexte = identification.contexte;
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(4);

    Anomalies anomaliesA, anomaliesB, anomaliesC;
    CtrlCorrTachesFactice a{contexte, &pool};
    CtrlCorrTachesFactice b{contexte, &pool};
    auto c = std::make_unique<CtrlCorrTachesFactice>(contexte, &pool);
    auto texteA = Texte(a, 120, anomaliesA);
    auto texteB = Texte(b, 120, anomaliesB);
    auto texteC = Texte(*c, 200, anomaliesC);

    std::atomic<bool> fini{false};
    std::thread reglages([&] {
        int i = 0;
        while (!fini.load()) {
            a.taches.AjusteNbDeFilsSelonRetard((i * 137) % 600);
            if (i % 7 == 0)
                pool.MetsAnalyseurMonofil(false);
            ++i;
            std::this_thread::yield();
        }
    });

    c->DemarreLAnalyse();
    std::thread proprietaireA([&] { a.AnalyseEtAttendsFin(0); });
    std::thread proprietaireB([&] {
        b.DemarreLAnalyse();
        AnalyseurML analyseurs;
        while (b.EffectueUneTache(&analyseurs)) {
        }
        b.taches.AttendsFinAnalyse();
    });
    // Destroyed while its tasks run on the workers.
    while (c->nbTaches.load() < 20)
        std::this_thread::sleep_for(1ms);
    c.reset();

    proprietaireA.join();
    proprietaireB.join();
    fini = true;
    reglages.join();

    {
        SCOPED_TRACE("A");
        VerifieFini(texteA, anomaliesA);
    }
    {
        SCOPED_TRACE("B");
        VerifieFini(texteB, anomaliesB);
    }
    EXPECT_EQ(anomaliesC.analyseAvantPreparation.load(), 0);
    EXPECT_TRUE(pool.DonneFileCtrl().empty());
    pool.ArreteFils();
}

} // namespace
