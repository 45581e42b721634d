/*
 * Exercises the dictionary search step that gathers proposals, the delegate that interrupts it,
 * the guard that gives a borrowed index back, and three orderings of results. The step takes an
 * index into two parallel lists, one of searches and one of result lists, picks a search from two
 * flags and hands it a delegate built on an optional atomic boolean. Mocked searches show which
 * call is made, and one runs until another thread raises that boolean. The orderings sort small
 * fake words whose values make each key decide at least one place.
 */
#include "libparlance/lexical/RecherchePropositions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using ::testing::_;
using ::testing::Eq;
using ::testing::NiceMock;
using ::testing::Ref;
using ::testing::StrictMock;

class RechercheDicoFake : public rdico::InterfaceRechercheDico {
public:
    MOCK_METHOD(void, DonneMotsCommencant,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(void, DonneMotsAvecJoker,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(void, DonneMotsAnagrammes,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(IndexRechercheAvancee *, PrendsIndexRechercheAvancee, (), (override));
    MOCK_METHOD(void, RelacheIndexRechercheAvancee, (IndexRechercheAvancee *), (override));
    MOCK_METHOD(void, DonneMotPourNos,
                (nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                 rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *),
                (override));
};

// A word result that answers the values the orderings read.
class MotFactice : public fixture::MotResultatNeutre {
public:
    MotFactice(char16_t const *ident, int32_t freq, char16_t const *forme, char16_t const *categ, int32_t no,
               int32_t noRepresentant = 0)
        : ident(ident), freq(freq), forme(forme), categ(categ), no(no), noRepresentant(noRepresentant)
    {
    }
    IdMot DonneIdMot() const override { return IdMot(ident, no); }
    UniChaine ChaineMot() const override { return forme; }
    double DonneScorePertinence(uint32_t, uint32_t) const override { return 0; }
    nbk::ChaineN IdentDico() const override { return ident; }
    int32_t DonneFreqTotaleDuMot() const override { return freq; }
    UniChaine FormeCanonique() const override { return forme; }
    UniChaine FormeCanoniqueSansAffixes() const override { return forme; }
    UniChaine ChaineCategPourTri() const override { return categ; }
    int32_t NoMot() const override { return no; }
    int32_t NoMotRepresentant() const override { return noRepresentant; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
    {
        return {};
    }

    nbk::ChaineN ident;
    int32_t freq;
    UniChaine forme;
    UniChaine categ;
    int32_t no;
    int32_t noRepresentant;
};

class ChLexFactice : public ChLex {
public:
    ChLexFactice(float score, char16_t const *texte) : score(score), texte(texte) {}
    UniChaine DonneTexte() const override { return texte; }
    float DonneScore() const override { return score; }
    // The Compare methods answer "equal", so an ordering that relied on them could not tell the
    // items apart; the result has to come from DonneScore and DonneTexte.
    int CompareCateg(ChLex const &) const override { return 0; }
    int CompareScore(ChLex const &) const override { return 0; }
    int CompareTexte(ChLex const &) const override { return 0; }
    UniChaine DonneCateg() const override { return UniChaine(); }
    InterfaceRovavo_MotResultat *DonneMotResultat() const override { return nullptr; }

    float score;
    UniChaine texte;
};

// ---- The interruption delegate ----

TEST(DelegueInterruptionBooleen, AnswersTheCurrentValueOfTheBoolean)
{
    // With no boolean to read, the delegate doesn't ask to stop.
    DelegueInterruptionRechercheSelonBooleen sans(nullptr);
    EXPECT_FALSE(sans.DoitInterrompre());
    EXPECT_FALSE(sans.EstInterrompuParLUtilisateur());

    std::atomic<bool> arret{false};
    DelegueInterruptionRechercheSelonBooleen delegue(&arret);
    EXPECT_FALSE(delegue.DoitInterrompre());
    arret = true;
    EXPECT_TRUE(delegue.DoitInterrompre());
    EXPECT_TRUE(delegue.EstInterrompuParLUtilisateur());
    // The delegate keeps no memory of an earlier true: it reads the boolean at each call, so
    // lowering it withdraws the request.
    arret = false;
    EXPECT_FALSE(delegue.EstInterrompuParLUtilisateur());
}

// A search that runs until its delegate says stop, stopped from a second thread.
TEST(DelegueInterruptionBooleen, SearchStopsWhenAnotherThreadSetsTheBoolean)
{
    NiceMock<RechercheDicoFake> recherche;
    std::promise<void> commencee;
    int tours = 0;
    bool interrompue = false;
    EXPECT_CALL(recherche, DonneMotsCommencant(_, _, _, _))
        .WillOnce([&](nbk::ChaineN const &, rdico::InterfaceRechercheDico::TableOptions const &,
                      rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *d) {
            ASSERT_NE(d, nullptr);
            // Tells the second thread that the search is under way, so the boolean changes during
            // the search and not before it.
            commencee.set_value();
            // The time limit keeps a delegate that never answers true from hanging the test.
            // interrompue holds the last answer, so running out of time leaves it false and the
            // final check fails.
            auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!(interrompue = d->DoitInterrompre()) && std::chrono::steady_clock::now() < limite) {
                ++tours;
                std::this_thread::yield();
            }
        });

    std::atomic<bool> arret{false};
    std::thread arreteur([&] {
        commencee.get_future().wait();
        arret.store(true, std::memory_order_release);
    });
    ListeRecherchesDico recherches{&recherche};
    ListeResultatsParDico resultats;
    // The step fills an existing result list and doesn't add one: without this entry, index 0
    // would throw IndexHorsBorne.
    resultats.AjouteVide();
    EtapeRecherchePropositions(0, u"mai", {}, recherches, resultats, false, false, &arret);
    // The thread uses arret and commencee by reference, so it must end before they leave scope;
    // destroying a std::thread that is still joinable would also terminate the program.
    arreteur.join();
    EXPECT_TRUE(interrompue);
}

// ---- The proposal search step ----

struct CasEtape {
    char const *nom;
    bool avecJoker;
    bool anagrammes;
    enum { kCommencant, kJoker, kAnagrammes } attendu;
};

class EtapeRecherchePropositionsChoix : public ::testing::TestWithParam<CasEtape> {};

TEST_P(EtapeRecherchePropositionsChoix, CallsOneSearchOnItsOwnList)
{
    CasEtape const &c = GetParam();
    StrictMock<RechercheDicoFake> autre;
    StrictMock<RechercheDicoFake> recherche;
    // Index 1 is used rather than 0 so that a step which ignored its index would reach the strict
    // mock autre, where an unexpected call fails the test.
    ListeRecherchesDico recherches{&autre, &recherche};
    ListeResultatsParDico resultats;
    resultats.AjouteVide();
    resultats.AjouteVide();
    rdico::InterfaceRechercheDico::TableOptions options;
    options.Insere(UniChaine(u"MaxMotsATrouver"), 7);
    nbk::ChaineN const texte(u"ma?s");

    // The step passes a delegate even though it is given a null boolean itself. The null added to
    // the list is just a marker that brings its size to 1.
    auto remplis = [](nbk::ChaineN const &, rdico::InterfaceRechercheDico::TableOptions const &o,
                      rdico::ListeInfoFormes &l, rdico::DelegueInterruptionRecherche *d) {
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(o.ValeurPour(UniChaine(u"MaxMotsATrouver")), 7u);
        l.Ajoute(nullptr);
    };
    // Ref compares addresses: the options and the result list must be the caller's own objects,
    // not copies. Since the mock is strict, calling another search besides the expected one fails
    // the test.
    switch (c.attendu) {
    case CasEtape::kCommencant:
        EXPECT_CALL(recherche, DonneMotsCommencant(Eq(texte), Ref(options), Ref(resultats[1]), _)).WillOnce(remplis);
        break;
    case CasEtape::kJoker:
        EXPECT_CALL(recherche, DonneMotsAvecJoker(Eq(texte), Ref(options), Ref(resultats[1]), _)).WillOnce(remplis);
        break;
    case CasEtape::kAnagrammes:
        EXPECT_CALL(recherche, DonneMotsAnagrammes(Eq(texte), Ref(options), Ref(resultats[1]), _)).WillOnce(remplis);
        break;
    }
    EtapeRecherchePropositions(1, texte, options, recherches, resultats, c.avecJoker, c.anagrammes, nullptr);
    EXPECT_EQ(resultats[0].Taille(), 0u);
    EXPECT_EQ(resultats[1].Taille(), 1u);
}

// The wildcard flag wins over the anagram flag, so with both set the anagram search isn't called.
CasEtape const kCasEtape[] = {
    {"NoFlag", false, false, CasEtape::kCommencant},
    {"Wildcards", true, false, CasEtape::kJoker},
    {"Anagrams", false, true, CasEtape::kAnagrammes},
    {"BothFlagsMeanWildcards", true, true, CasEtape::kJoker},
};
INSTANTIATE_TEST_SUITE_P(Drapeaux, EtapeRecherchePropositionsChoix, ::testing::ValuesIn(kCasEtape),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(EtapeRecherchePropositionsIndex, BeyondEitherListThrowsBeforeSearching)
{
    StrictMock<RechercheDicoFake> recherche;
    ListeRecherchesDico recherches{&recherche};
    ListeResultatsParDico resultats;
    // Index 0 is good for the searches, but there are no result lists yet; below, index 1 is good
    // for the two result lists but not for the single search. The strict mock shows that neither
    // case gets as far as searching.
    EXPECT_THROW(EtapeRecherchePropositions(0, u"a", {}, recherches, resultats, false, false, nullptr),
                 nbk::exceptions::IndexHorsBorne);
    resultats.AjouteVide();
    resultats.AjouteVide();
    EXPECT_THROW(EtapeRecherchePropositions(1, u"a", {}, recherches, resultats, false, false, nullptr),
                 nbk::exceptions::IndexHorsBorne);
}

// ---- The give-back guard ----

TEST(StRendsObjetPreteGarde, GivesTheIndexBackOnNormalExitAndOnException)
{
    // An invented address will do, since this test compares it and passes it along without
    // dereferencing it.
    auto *index = reinterpret_cast<IndexRechercheAvancee *>(0x1000);
    StrictMock<RechercheDicoFake> preteur;
    // One return for each guard: at the end of the first block, then while the exception below
    // unwinds the second.
    EXPECT_CALL(preteur, RelacheIndexRechercheAvancee(index)).Times(2);
    {
        StRendsObjetPrete garde(index, preteur);
        EXPECT_EQ(garde.Objet(), index);
    }
    EXPECT_THROW(
        {
            StRendsObjetPrete garde(index, preteur);
            throw std::runtime_error("recherche");
        },
        std::runtime_error);
}

TEST(StRendsObjetPreteGarde, WhatTheLenderThrowsDoesNotEscape)
{
    NiceMock<RechercheDicoFake> preteur;
    // A null index is given back too. The guard releases it in its destructor, which is noexcept
    // by default, so an exception let through there would end in std::terminate.
    EXPECT_CALL(preteur, RelacheIndexRechercheAvancee(nullptr)).WillOnce([](IndexRechercheAvancee *) {
        throw std::runtime_error("index");
    });
    EXPECT_NO_THROW({ StRendsObjetPrete garde(nullptr, preteur); });
}

// ---- Orderings ----

std::vector<int32_t> NumerosDans(std::vector<MotFactice *> const &mots)
{
    std::vector<int32_t> nos;
    for (MotFactice const *m : mots)
        nos.push_back(m->no);
    return nos;
}

TEST(TriHomographesOrdre, KeysInTurn)
{
    // Ties broken one key at a time: dictionary identifier (decreasing), frequency
    // (decreasing), canonical form and category by collation, then word number.
    MotFactice perso(u"Perso", 1, u"zèbre", u"n", 90);
    // Frequency decides here: 50 puts this word ahead of the FR words at 10, although "zèbre"
    // would sort after them by form.
    MotFactice frequent(u"FR", 50, u"zèbre", u"n", 80);
    // These two forms differ in their accents alone. Traditional French collation compares accents
    // from the end of the word, so "côte" comes before "coté"; the word numbers, 70 and 60, would
    // give the reverse.
    MotFactice cote(u"FR", 10, u"côte", u"n", 70);
    MotFactice coteAccent(u"FR", 10, u"coté", u"n", 60);
    // Case doesn't separate "Pomme" from "pomme", so the category does, "n" before "v". The number
    // 10 would put this word ahead of 20 and 30 if the category were ignored.
    MotFactice pommeVerbe(u"FR", 10, u"Pomme", u"v", 10);
    MotFactice pommeNom2(u"FR", 10, u"pomme", u"n", 30);
    MotFactice pommeNom1(u"FR", 10, u"pomme", u"n", 20);
    // The highest frequency still comes last, because the identifier is compared first and "EN" is
    // the smallest.
    MotFactice anglais(u"EN", 99, u"apple", u"n", 1);
    std::vector<MotFactice *> mots{&anglais, &pommeNom2, &cote, &pommeVerbe, &perso, &coteAccent, &frequent,
                                   &pommeNom1};
    std::sort(mots.begin(), mots.end(), TriHomographes(eLangue(1)));
    EXPECT_EQ(NumerosDans(mots), (std::vector<int32_t>{90, 80, 70, 60, 20, 30, 10, 1}));
}

TEST(TriHomographesOrdre, EqualOnEveryKeyIsNotOrdered)
{
    MotFactice a(u"FR", 3, u"mot", u"n", 5);
    MotFactice b(u"FR", 3, u"Mot", u"n", 5);
    TriHomographes const tri(eLangue(1));
    // std::sort needs a strict order, in which neither of two equal items comes before the other;
    // answering true both ways would make its behaviour undefined.
    EXPECT_FALSE(tri(&a, &b));
    EXPECT_FALSE(tri(&b, &a));
}

TEST(TriTraductionsOrdre, DescendingOnEveryKey)
{
    MotFactice b(u"EN", 5, u"b", u"", 0, 1);
    MotFactice a(u"EN", 5, u"a", u"", 0, 2);
    MotFactice grandA(u"EN", 5, u"A", u"", 0, 3);
    MotFactice frequent(u"EN", 9, u"a", u"", 0, 4);
    MotFactice compte(u"EN", 1, u"a", u"", 0, 5);
    MotFactice representant(u"EN", 5, u"b", u"", 0, 6);
    // The number beside the word is compared first: compte leads with 2 despite its frequency of
    // 1. Then frequent follows with 9. Among those at 5 the form decides, then the representative
    // number, 6 before 1 for the two "b".
    std::vector<TraductionDecomptee> t{{&grandA, 1}, {&a, 1}, {&compte, 2}, {&b, 1}, {&frequent, 1},
                                       {&representant, 1}};
    std::sort(t.begin(), t.end(), TriTraductions());
    std::vector<int32_t> ordre;
    for (TraductionDecomptee const &e : t)
        ordre.push_back(e.mot->NoMotRepresentant());
    // Reverse code-unit order: "b" before "a" before "A".
    EXPECT_EQ(ordre, (std::vector<int32_t>{5, 4, 6, 1, 2, 3}));

    TriTraductions const tri;
    TraductionDecomptee const x{&a, 1};
    TraductionDecomptee const y{&a, 1};
    EXPECT_FALSE(tri(x, y));
    EXPECT_FALSE(tri(y, x));
}

TEST(TriChLexOrdre, GreaterScoreThenSmallerText)
{
    ChLexFactice b(0.5f, u"b");
    ChLexFactice c(0.9f, u"c");
    ChLexFactice a(0.5f, u"a");
    // 0.9 puts "c" first. The two scores of 0.5 tie, and the text then puts "a" before "b",
    // ascending where the scores descend.
    std::vector<ChLex const *> items{&b, &c, &a};
    std::sort(items.begin(), items.end(), TriChLex());
    std::vector<UniChaine> textes;
    for (ChLex const *i : items)
        textes.push_back(i->DonneTexte());
    EXPECT_EQ(textes, (std::vector<UniChaine>{UniChaine(u"c"), UniChaine(u"a"), UniChaine(u"b")}));

    ChLexFactice aBis(0.5f, u"a");
    EXPECT_FALSE(TriChLex()(&a, &aBis));
    EXPECT_FALSE(TriChLex()(&aBis, &a));
}

} // namespace
