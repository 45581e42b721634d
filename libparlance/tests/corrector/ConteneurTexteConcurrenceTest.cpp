// Analysis threads hand results over in any order while the owner thread takes
// them: the text grows in text order, no result is lost, and a sentence
// analysed twice enters with its later result. Run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/corrector/ConteneurTexteFixture.h"

namespace {

using namespace conteneurtest;

TEST(ConteneurTexteConcurrence, LivraisonsDesordonneesPriseDansLOrdreDuTexte)
{
    constexpr uint32_t kNbPhrases = 400;
    constexpr int kNbTravailleurs = 4;

    ConteneurNote t(0x01);
    ConteneurTexte &c = t.conteneur;
    auto bloc = Bloc(kNbPhrases);
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    // Runs on the analysis threads under the hand-over lock.
    int livraisonsVues = 0;
    c.callbackNouvelleAnalyse = [&](Phrase *, std::shared_ptr<ResAnalyse> const &) { ++livraisonsVues; };

    // Every third sentence is analysed twice, both times by the same thread, in
    // order; the sentence may be taken only once both results are in (as the
    // controller holds back a sentence it knows to be re-analysed).
    std::vector<int> attendues(kNbPhrases);
    std::vector<std::atomic<int>> livrees(kNbPhrases);
    std::vector<std::vector<uint32_t>> taches(kNbTravailleurs);
    std::mt19937 alea(20261218);
    for (uint32_t i = 0; i < kNbPhrases; ++i) {
        attendues[i] = i % 3 == 0 ? 2 : 1;
        taches[alea() % kNbTravailleurs].push_back(i);
    }
    for (auto &liste : taches)
        std::shuffle(liste.begin(), liste.end(), alea);

    std::vector<std::thread> travailleurs;
    for (int w = 0; w < kNbTravailleurs; ++w) {
        travailleurs.emplace_back([&, w] {
            for (uint32_t i : taches[w]) {
                for (int version = 1; version <= attendues[i]; ++version) {
                    c.NouvellePhraseAnalysee(bloc[i].get(), std::make_shared<AnalyseNotee>(nullptr, version));
                    livrees[i].fetch_add(1);
                    std::this_thread::yield();
                }
            }
        });
    }

    auto accepte = [&](Phrase const *p) {
        uint32_t const i = p->DonneRang() - 1;
        return livrees[i].load() == attendues[i];
    };
    std::vector<Phrase const *> ordre;
    std::vector<int> versions;
    while (ordre.size() < kNbPhrases) {
        if (!c.EffectueTravailIncrementalSurUnePhrase(accepte)) {
            std::this_thread::yield();
            continue;
        }
        // Text order: the sentence taken is always the last of the text.
        auto const derniere = std::prev(c.DonneTablePhrases().end());
        ordre.push_back(derniere->first);
        versions.push_back(static_cast<AnalyseNotee const &>(*derniere->second.analyse).version);
    }
    for (std::thread &w : travailleurs)
        w.join();

    for (uint32_t i = 0; i < kNbPhrases; ++i) {
        ASSERT_EQ(ordre[i], bloc[i].get()) << "position " << i;
        EXPECT_EQ(versions[i], attendues[i]) << "sentence " << i + 1;
    }
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_TRUE(EnAttente(c).empty());
    EXPECT_EQ(c.donnees->attente.prochainePhrase, nullptr);
    EXPECT_EQ(c.donnees->uuidsInseres.size(), kNbPhrases);
    int total = 0;
    for (int n : attendues)
        total += n;
    EXPECT_EQ(livraisonsVues, total);
    // Every sentence reached the computations once, in the fixed order.
    EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "dm+"), static_cast<long>(kNbPhrases));
}

// Workers drawing the sentences in text order, as the pool hands them out,
// deliver each a little after the others, while nothing takes them: each
// finds its place near the table's end while others are inserting. A sentence
// delivered twice by its worker keeps the later result.
TEST(ConteneurTexteConcurrence, LivraisonsPresqueDansLOrdreSansPrise)
{
    constexpr uint32_t kNbPhrases = 2000;
    constexpr int kNbTravailleurs = 8;

    ConteneurNote t(0x01);
    ConteneurTexte &c = t.conteneur;
    auto bloc = Bloc(kNbPhrases);
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});

    std::atomic<uint32_t> suivante{0};
    std::vector<std::thread> travailleurs;
    for (int w = 0; w < kNbTravailleurs; ++w)
        travailleurs.emplace_back([&] {
            for (uint32_t i = suivante.fetch_add(1); i < kNbPhrases; i = suivante.fetch_add(1)) {
                c.NouvellePhraseAnalysee(bloc[i].get(), std::make_shared<AnalyseNotee>(nullptr, 1));
                if (i % 5 == 0) {
                    std::this_thread::yield();
                    c.NouvellePhraseAnalysee(bloc[i].get(), std::make_shared<AnalyseNotee>(nullptr, 2));
                }
            }
        });
    for (std::thread &w : travailleurs)
        w.join();

    auto const attente = EnAttente(c);
    ASSERT_EQ(attente.size(), kNbPhrases);
    uint32_t i = 0;
    for (auto const &[phrase, donnees] : attente) {
        ASSERT_EQ(phrase, bloc[i].get()) << "position " << i;
        EXPECT_EQ(static_cast<AnalyseNotee const &>(*donnees->analyse).version, i % 5 == 0 ? 2 : 1) << "sentence " << i;
        EXPECT_EQ(donnees->analyse.use_count(), 1) << "sentence " << i;
        ++i;
    }
    for (uint32_t n = 0; n < kNbPhrases; ++n)
        ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({})) << "sentence " << n;
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().size(), kNbPhrases);
}

// A hand-over that finds the lock taken (here by the owner's new cutting,
// whose action runs under it) does not wait for it: it leaves its result and
// returns. Whoever takes the lock next links what was left, in the order it
// came, before doing anything else: a sentence delivered twice keeps its later
// result, a sentence removed meanwhile leaves no result behind, and the text
// takes the others in text order.
TEST(ConteneurTexteConcurrence, AHandOverThatFindsTheLockTakenLeavesItsResultAndReturns)
{
    ConteneurNote t(0x01);
    ConteneurTexte &c = t.conteneur;
    auto bloc = Bloc(4);
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    std::vector<std::weak_ptr<ResAnalyse>> remplaces;

    std::atomic<bool> rendu{false};
    std::thread travailleur;
    c.NouveauDecoupagePhrases({}, {}, {}, [&] {
        travailleur = std::thread([&] {
            auto const livre = [&](uint32_t i, int version) {
                auto resultat = std::make_shared<AnalyseNotee>(nullptr, version);
                if (version == 1)
                    remplaces.push_back(resultat);
                c.NouvellePhraseAnalysee(bloc[i].get(), resultat);
            };
            livre(2, 1);
            livre(0, 1);
            livre(3, 1);
            livre(2, 2);
            livre(1, 1);
            rendu = true;
        });
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!rendu.load() && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        EXPECT_TRUE(rendu.load()) << "the hand-overs waited for the lock";
    });
    travailleur.join();
    EXPECT_EQ(c.donnees->attente.livraisons.load(), nullptr);
    ASSERT_EQ(EnAttente(c).size(), 4u);

    // The results left behind the lock reach the table whoever takes it.
    c.SupprimePhrase(bloc[3].get());
    std::vector<int> versions;
    while (c.EffectueTravailIncrementalSurUnePhrase({}))
        versions.push_back(static_cast<AnalyseNotee const &>(*std::prev(c.DonneTablePhrases().end())->second.analyse)
                               .version);
    EXPECT_EQ(versions, (std::vector<int>{1, 1, 2}));
    ASSERT_EQ(c.DonneTablePhrases().size(), 3u);
    auto it = c.DonneTablePhrases().begin();
    for (uint32_t i = 0; i < 3; ++i, ++it)
        EXPECT_EQ(it->first, bloc[i].get()) << "position " << i;
    // Sentence 3's first result, replaced, and sentence 4's, removed with it.
    ASSERT_EQ(remplaces.size(), 4u);
    EXPECT_TRUE(remplaces[0].expired());
    EXPECT_TRUE(remplaces[2].expired());
}

// A long text's results, handed over by several threads, some taken into the
// text and the others still waiting, are all released by Raz (several
// threads free them then), and the emptied text takes a new cutting.
TEST(ConteneurTexteConcurrence, RazLibereLesResultatsDeChaqueFil)
{
    constexpr uint32_t kNbPhrases = 4096;
    constexpr uint32_t kNbTravailleurs = 4;

    ConteneurNote t(0x01);
    ConteneurTexte &c = t.conteneur;
    auto bloc = Bloc(kNbPhrases);
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    std::vector<std::weak_ptr<ResAnalyse>> resultats(kNbPhrases);
    std::vector<std::thread> travailleurs;
    for (uint32_t w = 0; w < kNbTravailleurs; ++w)
        travailleurs.emplace_back([&, w] {
            for (uint32_t i = w; i < kNbPhrases; i += kNbTravailleurs) {
                auto resultat = std::make_shared<AnalyseNotee>(nullptr, 1);
                resultats[i] = resultat;
                c.NouvellePhraseAnalysee(bloc[i].get(), resultat);
            }
        });
    for (std::thread &w : travailleurs)
        w.join();
    for (uint32_t i = 0; i < kNbPhrases / 2; ++i)
        ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    ASSERT_EQ(c.DonneTablePhrases().size(), kNbPhrases / 2);
    ASSERT_EQ(EnAttente(c).size(), kNbPhrases / 2);

    c.Raz();
    EXPECT_TRUE(c.DonneTablePhrases().empty());
    EXPECT_TRUE(EnAttente(c).empty());
    EXPECT_TRUE(std::all_of(resultats.begin(), resultats.end(),
                            [](std::weak_ptr<ResAnalyse> const &r) { return r.expired(); }));

    auto suivant = Bloc(3);
    c.NouveauDecoupagePhrases({}, Pointeurs(suivant), {}, {});
    c.NouvellePhraseAnalysee(suivant[0].get(), std::make_shared<AnalyseNotee>(nullptr, 2));
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().begin()->first, suivant[0].get());
}

// A result that notes whether it was freed off the thread that made it.
class AnalyseFilNote : public AnalyseNotee {
public:
    AnalyseFilNote(int version, std::atomic<int> &horsFil) : AnalyseNotee(nullptr, version), horsFil(horsFil) {}
    ~AnalyseFilNote() override
    {
        if (std::this_thread::get_id() != auteur)
            horsFil.fetch_add(1);
    }

private:
    std::thread::id const auteur = std::this_thread::get_id();
    std::atomic<int> &horsFil;
};

// A reset on the owner's thread alone frees the entries one after the other,
// reading ahead of the one it frees: whatever the count against that reach,
// each result is let go once and in place, on that thread, even past the
// count that would share a long text among threads (one maker: nothing to
// share), and one the host still holds stays whole.
TEST(ConteneurTexteConcurrence, RazSurUnFilLibereChaqueResultatSaufCeluiGarde)
{
    for (uint32_t const nb : {0u, 1u, 2u, 8u, 9u, 16u, 17u, 18u, 50u, 2047u, 2048u, 4100u}) {
        SCOPED_TRACE(nb);
        ConteneurNote t(0x01);
        ConteneurTexte &c = t.conteneur;
        auto bloc = Bloc(nb);
        c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
        std::vector<std::weak_ptr<ResAnalyse>> resultats(nb);
        std::shared_ptr<ResAnalyse> garde;
        std::atomic<int> horsFil{0};
        for (uint32_t i = 0; i < nb; ++i) {
            auto resultat = std::make_shared<AnalyseFilNote>(static_cast<int>(i) + 1, horsFil);
            resultats[i] = resultat;
            if (i == nb / 2)
                garde = resultat;
            c.NouvellePhraseAnalysee(bloc[i].get(), resultat);
        }
        // Half taken into the text, the rest still waiting: both tables.
        for (uint32_t i = 0; i < nb / 2; ++i)
            ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));

        c.Raz();
        EXPECT_TRUE(c.DonneTablePhrases().empty());
        EXPECT_TRUE(EnAttente(c).empty());
        for (uint32_t i = 0; i < nb; ++i)
            EXPECT_EQ(resultats[i].expired(), i != nb / 2) << i;
        EXPECT_EQ(horsFil.load(), 0);
        if (nb != 0) {
            ASSERT_EQ(garde.use_count(), 1);
            EXPECT_EQ(static_cast<AnalyseNotee const &>(*garde).version, static_cast<int>(nb / 2) + 1);
        }
    }
}

// A segment's result that counts its destructions.
class SegmentCompte : public ResAnalyseImpl {
public:
    explicit SegmentCompte(std::atomic<int> &detruits) : ResAnalyseImpl(nullptr, nullptr), detruits(detruits) {}
    ~SegmentCompte() override { detruits.fetch_add(1); }

private:
    std::atomic<int> &detruits;
};

// The reset reads ahead into the sentences' results (their records, their
// lists of segments, the first segment's result) while it frees the ones
// before: whatever the count against those reaches, with sentences of none,
// one or several segments, every result and segment goes once, and results
// the host still holds (the first, one in the middle, the last) keep theirs
// until the host lets go.
TEST(ConteneurTexteConcurrence, RazLibereLesResultatsDePhraseEtLeursSegments)
{
    for (uint32_t const nb : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 9u, 40u, 2600u}) {
        SCOPED_TRACE(nb);
        std::atomic<int> detruits{0};
        int crees = 0;
        std::vector<std::weak_ptr<ResAnalyse>> resultats(nb);
        std::vector<std::shared_ptr<ResAnalyse>> gardes;
        int segmentsGardes = 0;
        {
            ConteneurNote t(0x01);
            ConteneurTexte &c = t.conteneur;
            auto bloc = Bloc(nb);
            c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
            for (uint32_t i = 0; i < nb; ++i) {
                auto resultat = std::make_shared<ResAnalyseML>(nullptr);
                uint32_t const nbSegments = i % 4;
                for (uint32_t k = 0; k < nbSegments; ++k)
                    resultat->AjouteResAnalyseSegment(new SegmentCompte(detruits));
                crees += static_cast<int>(nbSegments);
                resultats[i] = resultat;
                if (i == 0 || i == nb / 2 || i + 1 == nb) {
                    gardes.push_back(resultat);
                    segmentsGardes += static_cast<int>(nbSegments);
                }
                c.NouvellePhraseAnalysee(bloc[i].get(), resultat);
            }
            // Most taken into the text, a few still waiting: both tables.
            for (uint32_t i = 0; i < nb - std::min(nb, 3u); ++i)
                ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));

            c.Raz();
            EXPECT_TRUE(c.DonneTablePhrases().empty());
            EXPECT_TRUE(EnAttente(c).empty());
            for (uint32_t i = 0; i < nb; ++i)
                EXPECT_EQ(resultats[i].expired(), i != 0 && i != nb / 2 && i + 1 != nb) << i;
            EXPECT_EQ(detruits.load(), crees - segmentsGardes);
        }
        for (auto const &g : gardes)
            EXPECT_EQ(g.use_count(), 1);
        gardes.clear();
        EXPECT_EQ(detruits.load(), crees);
    }
}

// The caller's own frees handed to the reset: each runs exactly once and is
// done when the reset returns, on the calling thread when one thread is asked
// for or the helpers are taken (a reset from inside a share), and the results
// go as they would without them, those the host holds staying.
TEST(ConteneurTexteConcurrence, RazFaitChaqueLiberationDeLAppelantUneFois)
{
    struct Cas {
        std::size_t nbFils;
        std::size_t nbAutres;
        bool dansUnPartage;
    };
    for (Cas const cas : {Cas{1, 0, false}, Cas{1, 3, false}, Cas{2, 1, false}, Cas{8, 2, false},
                          Cas{8, 40, false}, Cas{16, 3, false}, Cas{8, 3, true}})
        for (uint32_t const nb : {0u, 5u, 2600u}) {
            SCOPED_TRACE(testing::Message() << cas.nbFils << " threads, " << cas.nbAutres << " frees, "
                                            << (cas.dansUnPartage ? "in a share, " : "") << nb << " results");
            ConteneurNote t(0x01);
            ConteneurTexte &c = t.conteneur;
            auto bloc = Bloc(nb);
            c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
            std::vector<std::weak_ptr<ResAnalyse>> resultats;
            std::shared_ptr<ResAnalyse> garde;
            std::atomic<int> detruits{0};
            for (uint32_t i = 0; i < nb; ++i) {
                auto resultat = std::make_shared<ResAnalyseML>(nullptr);
                resultat->AjouteResAnalyseSegment(new SegmentCompte(detruits));
                resultats.push_back(resultat);
                if (i == nb / 2)
                    garde = resultat;
                c.NouvellePhraseAnalysee(bloc[i].get(), resultat);
            }
            for (uint32_t i = 0; i < nb / 2; ++i)
                ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));

            // Each frees a block of its own, so that a second run is a
            // second free and one left out a leak.
            std::vector<std::unique_ptr<std::vector<int>>> blocs;
            std::vector<std::atomic<int>> faites(cas.nbAutres);
            std::atomic<int> horsAppelant{0};
            std::thread::id appelant;
            std::vector<std::function<void()>> autres;
            for (std::size_t k = 0; k < cas.nbAutres; ++k) {
                blocs.push_back(std::make_unique<std::vector<int>>(1000, int(k)));
                autres.push_back([&, k] {
                    faites[k].fetch_add(1);
                    if (std::this_thread::get_id() != appelant)
                        horsAppelant.fetch_add(1);
                    delete blocs[k].release();
                });
            }
            auto const raz = [&] {
                appelant = std::this_thread::get_id();
                c.Raz(cas.nbFils, autres);
            };
            if (cas.dansUnPartage)
                CtrlFilsAnalyse::PartageTravail(2, 2, [&](std::size_t i, std::size_t) {
                    if (i == 0)
                        raz();
                });
            else
                raz();

            for (std::size_t k = 0; k < cas.nbAutres; ++k)
                EXPECT_EQ(faites[k].load(), 1) << k;
            if (cas.nbFils < 2 || cas.dansUnPartage)
                EXPECT_EQ(horsAppelant.load(), 0);
            EXPECT_TRUE(c.DonneTablePhrases().empty());
            EXPECT_TRUE(c.donnees->attente.phrasesAnalysees.empty());
            for (uint32_t i = 0; i < nb; ++i)
                EXPECT_EQ(resultats[i].expired(), i != nb / 2) << i;
            EXPECT_EQ(detruits.load(), static_cast<int>(nb) - (nb > 0 ? 1 : 0));
            if (garde != nullptr) {
                EXPECT_EQ(garde.use_count(), 1);
                auto const &ml = static_cast<ResAnalyseML const &>(*garde);
                ASSERT_EQ(ml.NbResultatsSegments(), 1u);
                EXPECT_NE(ml.DonneResAnalyseSegment(0), nullptr);
            }
        }
}

} // namespace
