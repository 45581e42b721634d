/*
 * Runs the phonetic text helpers over tables of literal inputs and results, then checks that
 * concurrent first calls yield one shared instance. The table cases are plain function calls that
 * do not depend on one another. In the thread tests the workers start together at a barrier, each
 * writes its own slot of a vector, and the slots are compared only after the joins, so the vectors
 * need no lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/phonetics/Syllabation.h"

namespace {

using namespace dicophono;

TEST(Phonetique, CleanUp)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // Decides only whether blanks and hyphens stay; bracketed text goes either way. Keeping
        // them leaves both blanks around a removed group: "a-b (c) d" gives "a-b  d".
        bool garder;
        char16_t const *attendu;
    } const kCas[] = {
        {"sansBlancsNiTirets", u"a-b (c) d", false, u"abd"},
        {"avecBlancsEtTirets", u"a-b (c) d", true, u"a-b  d"},
        {"troisSortesDeParentheses", u"a[x]b{y}c(z)d", true, u"abcd"},
        {"ouvertureSansFermeture", u"a(b", true, u"a(b"},
        {"fermetureSeule", u"a)b", true, u"a)b"},
        {"vide", u"", false, u""},
        {"optionnelsEtSeparateurs", u"p(\u0259)ti[t]", false, u"pti"},
        {"motsSansGarder", u"a b-c", false, u"abc"},
        {"motsGardes", u"a b-c", true, u"a b-c"},
        {"crochetsNonImbriques", u"[a[b]c]", true, u"c]"},
        {"crochetSansFermeture", u"a[b", true, u"a[b"},
        {"paireApresOuvertureOrpheline", u"a(b[c]", true, u"a(b"},
    };
    // Brackets do not nest: in "[a[b]c]" the first opening one pairs with the first closing one,
    // so "[a[b]" goes and "c]" stays. An opening one without a partner stays as text and does not
    // stop a later pair from going.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(NettoiePhonetique(nbk::ChaineN(c.texte), c.garder), nbk::ChaineN(c.attendu));
    }
}

TEST(Rimes, CollatingOrder)
{
    struct Cas {
        char const *nom;
        char16_t const *a;
        char16_t const *b;
        // Exactly -1, 0 or 1, not just a sign; swapping the arguments must negate it.
        int ordre;
    } const kCas[] = {
        {"aAvantAGrave", u"ab", u"\u00E0a", -1},
        {"dAvantDMajuscule", u"D", u"d", 1},
        {"tiretEnTete", u"-", u"a", -1},
        {"horsOrdreApres", u"aq", u"az", 1},
        {"horsOrdreEgaux", u"q", u"#", 0},
        {"prefixe", u"ab", u"abd", -1},
        {"egaux", u"abd", u"abd", 0},
        {"vides", u"", u"", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ComparePhonetiqueRimes(UniChaine(c.a), UniChaine(c.b)), c.ordre);
        EXPECT_EQ(ComparePhonetiqueRimes(UniChaine(c.b), UniChaine(c.a)), -c.ordre);
    }
    EXPECT_EQ(DonneCheminPrononciationRime(UniChaine(u"rimes"), UniChaine(u"ab_0")), UniChaine(u"rimes/ab_0.mp3"));
    // Neither the folder nor the name can climb out of the audio folder.
    EXPECT_EQ(DonneCheminPrononciationRime(UniChaine(u"../fr"), UniChaine(u"a/..\\b")), UniChaine(u"__fr/a/__b.mp3"));
}

TEST(GenerateurPhonetique, WordContexts)
{
    using G = rdicophon::GenerateurPhonetique;
    EXPECT_EQ(G::DonneContexteMot(UniChaine(u"chat")), UniChaine(u"_chat_$"));
    EXPECT_EQ(G::ReduisContexte(G::DonneContexteMot(UniChaine(u"chat"))), UniChaine(u"chat"));
    // Markers alone reduce to an empty string, while an underscore between letters, as in the next
    // case, is kept.
    EXPECT_EQ(G::ReduisContexte(UniChaine(u"_$_")), UniChaine(u""));
    EXPECT_EQ(G::ReduisContexte(UniChaine(u"a_b")), UniChaine(u"a_b"));
}

// A type that counts its constructions, for the shared slot.
struct Compteur {
    static std::atomic<int> constructions;
    Compteur()
    {
        // Keeps the first construction running long enough for the other threads to arrive while
        // it is unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++constructions;
    }
};
std::atomic<int> Compteur::constructions{0};

TEST(EmplacementCommun, ConcurrentFirstCallersGetOneInstance)
{
    EmplacementCommun<Compteur> emplacement;
    constexpr int kFils = 8;
    std::vector<Compteur *> vus(kFils, nullptr);
    // The count must equal the number of threads, or arrive_and_wait would block for good.
    std::barrier depart(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            vus[i] = emplacement.Donne();
        });
    for (std::thread &f : fils)
        f.join();
    // The counter is static, so a Compteur built elsewhere in the process would also count here.
    EXPECT_EQ(Compteur::constructions.load(), 1);
    EXPECT_NE(vus[0], nullptr);
    EXPECT_TRUE(std::all_of(vus.begin(), vus.end(), [&](Compteur *p) { return p == vus[0]; }));
    EXPECT_EQ(emplacement.Donne(), vus[0]);
}

TEST(EmplacementCommun, SyllabationInstancesAreShared)
{
    constexpr int kFils = 6;
    std::vector<SyllabationFR *> fr(kFils, nullptr);
    std::vector<SyllabationEN *> en(kFils, nullptr);
    std::barrier depart(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            fr[i] = SyllabationFR::Commun();
            en[i] = SyllabationEN::Commun();
        });
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kFils; ++i) {
        EXPECT_NE(fr[i], nullptr);
        EXPECT_EQ(fr[i], fr[0]);
        EXPECT_EQ(en[i], en[0]);
    }
}

} // namespace
