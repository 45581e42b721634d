// The simple corrector: a session always simplified, whose journal keeps only
// seven kinds of events, counts only those and wakes its host only for them;
// and a simplified session over the fixture modules, whose sentences come as
// simple local analyses.

#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <set>
#include <utility>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/CorrecteurSimple.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"

namespace sessionessai {
namespace {

namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;

// A host that only counts its notifications; the test drains the journal.
class HoteSimple : public CorrecteurSimple {
public:
    // The callback captures the shared counter, not this, so it can run before the notifications
    // member exists. The base is initialized first, so the lambda has copied n before n is moved
    // into the member.
    HoteSimple(OptionsSessionCorrecteurAsync options, std::shared_ptr<std::atomic<int>> n)
        : CorrecteurSimple(std::move(options), [n] { ++*n; }), notifications(std::move(n))
    {
    }
    // Stops the session while the derived part still exists, before members and base are torn
    // down.
    ~HoteSimple() override { InterrompreEtAttendre(); }
    using CorrecteurAsync::ConsommerJournalEvenements;
    int NbNotifications() const { return *notifications; }

private:
    std::shared_ptr<std::atomic<int>> notifications;
};

template <std::size_t... I>
std::vector<Evenement> UnDeChaque(std::index_sequence<I...>)
{
    return {Evenement(std::in_place_index<I>)...};
}

// The count comes from the variant itself, so a newly added kind is included without touching this
// helper.
std::vector<Evenement> TousLesGenres()
{
    return UnDeChaque(std::make_index_sequence<std::variant_size_v<Evenement>>());
}

// Reduces a journal to its kinds, so content and order are checked in one comparison.
std::vector<std::size_t> Indices(std::vector<Evenement> const &j)
{
    std::vector<std::size_t> r;
    for (Evenement const &e : j)
        r.push_back(e.index());
    return r;
}

class CorrecteurSimpleFixture : public SessionFixture {
protected:
    // The logger callback holds this and writes to erreur, so the session must be destroyed before
    // the fixture.
    std::unique_ptr<HoteSimple> Simple(bool analyseSimplifiee = false)
    {
        OptionsSessionCorrecteurAsync o = Options();
        o.analyseSimplifiee = analyseSimplifiee;
        o.loggeur.erreur = [this](StTrace const &, char const *t) {
            std::lock_guard l(verrou);
            erreur.emplace_back(t);
        };
        return std::make_unique<HoteSimple>(o, std::make_shared<std::atomic<int>>(0));
    }
    // Guards erreur, which the logger callback may fill from another thread.
    std::mutex verrou;
    std::vector<std::string> erreur;
};

TEST(FiltreAnalyseSimplifiee, SeptGenresGardes)
{
    // These are positions in the Evenement variant: inserting an alternative before one of them
    // shifts the numbers here and in the tests below. The size check of 33 makes such an addition
    // show up.
    std::set<std::size_t> const gardes = {3, 4, 7, 8, 9, 17, 26};
    std::vector<Evenement> const tous = TousLesGenres();
    ASSERT_EQ(tous.size(), 33u);
    for (Evenement const &e : tous)
        EXPECT_EQ(CorrecteurAsync::EstEvenementAnalyseSimplifiee(e), gardes.contains(e.index()))
            << NomEvenement(e.index());
}

TEST_F(CorrecteurSimpleFixture, ToujoursSimplifieeMemeDemandeeSinon)
{
    std::unique_ptr<HoteSimple> s = Simple(false);
    EXPECT_TRUE(s->EstAnalyseSimplifiee());
    // The line that ends the session names the simple corrector.
    s->Erreur();
    // The wait is bounded: after 60 s without a notification the test goes on to its assertions
    // instead of hanging.
    auto const fin = std::chrono::steady_clock::now() + 60s;
    while (s->NbNotifications() == 0 && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(5ms);
    s->InterrompreEtAttendre();
    std::vector<Evenement> const journal = s->ConsommerJournalEvenements();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ev::Erreur>(journal[0]));
    // Destroyed before the lock is taken: the logger callback locks the same mutex, so a line
    // written during destruction would otherwise wait on this thread.
    s.reset();
    std::lock_guard l(verrou);
    ASSERT_EQ(erreur.size(), 1u);
    EXPECT_NE(erreur[0].find("[CorrecteurSimple]"), std::string::npos) << erreur[0];
}

TEST_F(CorrecteurSimpleFixture, LeJournalNeGardeQueLesGenresSimples)
{
    std::unique_ptr<HoteSimple> s = Simple();
    // Counters are indexed like the variant, and each call reads fresh statistics.
    auto const compte = [&s](std::size_t index) { return s->DonneStatistiques().nbEvenements[index]; };

    // Only removed kinds into an empty journal: nothing kept, counted or woken.
    CorrecteurAsyncHelper::ModifieJournal(*s, [](std::vector<Evenement> &j) { j.emplace_back(ev::MajStatistiquesTotaux{}); });
    EXPECT_EQ(s->NbNotifications(), 0);
    EXPECT_EQ(compte(13), 0u);

    CorrecteurAsyncHelper::ModifieJournal(*s, [](std::vector<Evenement> &j) { j.emplace_back(ev::AnalyseLocaleSimple{}); });
    EXPECT_EQ(s->NbNotifications(), 1);
    CorrecteurAsyncHelper::ModifieJournal(*s, [](std::vector<Evenement> &j) {
        j.emplace_back(ev::Normalisation{});
        j.emplace_back(ev::NouveauDecoupage{});
        j.emplace_back(ev::SuppressionDetectionsGlobales{});
        j.emplace_back(ev::FinAnalyse{});
    });
    // Not woken again: the journal was not empty.
    EXPECT_EQ(s->NbNotifications(), 1);
    // Counting follows the filter: kinds 3, 17 and 8 stand at one, while 16 and 27, outside the
    // kept set, stay at zero.
    EXPECT_EQ(compte(3), 1u);
    EXPECT_EQ(compte(17), 1u);
    EXPECT_EQ(compte(8), 1u);
    EXPECT_EQ(compte(16), 0u);
    EXPECT_EQ(compte(27), 0u);
    // Draining also empties the journal, which is what lets the next modification wake the host
    // again.
    EXPECT_EQ(Indices(s->ConsommerJournalEvenements()), (std::vector<std::size_t>{3, 17, 8}));

    // Every kind at once: the kept ones, in their order.
    CorrecteurAsyncHelper::ModifieJournal(*s, [](std::vector<Evenement> &j) {
        std::vector<Evenement> tous = TousLesGenres();
        // Reversed so that the result must read 26 down to 3; in ascending order, a filter that
        // sorted its events would pass unnoticed.
        std::reverse(tous.begin(), tous.end());
        for (Evenement &e : tous)
            j.push_back(std::move(e));
    });
    // One more notification for the whole batch, not one per event.
    EXPECT_EQ(s->NbNotifications(), 2);
    EXPECT_EQ(Indices(s->ConsommerJournalEvenements()), (std::vector<std::size_t>{26, 17, 9, 8, 7, 4, 3}));
    // An empty modification changes nothing.
    CorrecteurAsyncHelper::ModifieJournal(*s, [](std::vector<Evenement> &) {});
    EXPECT_TRUE(s->ConsommerJournalEvenements().empty());
    EXPECT_EQ(s->NbNotifications(), 2);
}

TEST_F(SessionFixture, UneSessionNonSimplifieeGardeTout)
{
    // The counterpart of the simple session, where MajStatistiquesTotaux left no trace: here both
    // kinds must reach the host.
    HoteCorrecteurEssai &s = Session();
    CorrecteurAsyncHelper::ModifieJournal(s, [](std::vector<Evenement> &j) {
        j.emplace_back(ev::Normalisation{});
        j.emplace_back(ev::MajStatistiquesTotaux{});
    });
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Normalisation>(s.Evenements()), 1u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::MajStatistiquesTotaux>(s.Evenements()), 1u);
}

TEST_F(SessionFixture, UneSessionSimplifieeDonneDesAnalysesLocalesSimples)
{
    // Only the first of the two sentences below contains "chta", hence two analyses but a single
    // one with detections.
    AjouteRegle(u"chta", fixture::GenreRegle::MotInconnu);
    OptionsSessionCorrecteurAsync o = Options();
    o.analyseSimplifiee = true;
    // The fixture's list owns the session, and the reference is taken from the stored object.
    sessions.push_back(std::make_unique<HoteCorrecteurEssai>(o));
    HoteCorrecteurEssai &s = *sessions.back();
    s.Appliquer(Initialisation({N(u"Le chta dort sur le tapis. Il dit oui.")}));
    // Nothing is read before the analysis has ended, otherwise the sentence count could be taken
    // too early.
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<Evenement> const recus = s.Evenements();
    for (Evenement const &e : recus)
        EXPECT_TRUE(CorrecteurAsync::EstEvenementAnalyseSimplifiee(e)) << NomEvenement(e.index());
    std::vector<ev::AnalyseLocaleSimple> const analyses = s.DeType<ev::AnalyseLocaleSimple>();
    ASSERT_EQ(analyses.size(), 2u);
    std::size_t avecDetection = 0;
    for (ev::AnalyseLocaleSimple const &a : analyses) {
        // Adds 1 for an analysis with at least one detection, however many it holds.
        avecDetection += !a.resultats.detections.empty();
        for (correcteur::analyse::simple::Detection const &d : a.resultats.detections) {
            // traiterXsl is off: the enclosed XML.
            if (!d.description.EstVide()) {
                // rfind from position 0 can only match at the very start, so this is a prefix
                // test.
                EXPECT_EQ(std::u16string(d.description.Prete()).rfind(u"<infobulle>", 0), 0u);
            }
            // Tests a single bit; other bits of actions may be set or not.
            EXPECT_NE(d.actions & 2u, 0u);
            if (d.idCorrection) {
                // The identifier is an index into the corrections of the same analysis. The cast
                // turns a negative value into a huge one, so this one comparison rejects it too.
                EXPECT_LT(static_cast<std::size_t>(*d.idCorrection), a.resultats.corrections.size());
            }
        }
    }
    EXPECT_EQ(avecDetection, 1u);
    // Kind 2 is outside the kept set, so it must be missing from the statistics and not just from
    // the journal.
    EXPECT_EQ(s.DonneStatistiques().nbEvenements[2], 0u);
}

} // namespace
} // namespace sessionessai
