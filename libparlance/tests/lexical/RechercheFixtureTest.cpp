/*
 * Runs look-ups, anagrams, wildcards and typing suggestions of the multilingual interface on the
 * French and English fixture modules. SetUp registers the modules, hands them the context, then
 * creates the interface; TearDown undoes this in reverse. The searches fill a list of raw pointers
 * which the test owns, so texts are copied out before the words are deleted. In the language
 * masks, 2 selects French, 4 English and 6 both.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::NiceMock;
using Liste = std::list<InterfaceRovavo_MotResultat *>;
using Op = CritereRechercheAvancee::eOperateurCritereMot;
using Textes = std::vector<std::u16string>;

// Copies the texts, so the result outlives the words. Pseudo entries are included, unlike in
// MotsDico.
Textes TextesDe(Liste const &liste)
{
    Textes t;
    for (auto const *m : liste)
        t.push_back(m->ChaineMot().Texte());
    return t;
}

// The list owns its words. Clearing it after the deletes makes a second call harmless, which
// TearDown needs when a test has already released its list.
void Libere(Liste &liste)
{
    for (auto *m : liste)
        delete m;
    liste.clear();
}

// The French and English fixture modules registered in process, their searches in
// the context's manager, and the multilingual interface over them.
class RechercheFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test of the same process may have left loaded, before the modules
        // are registered.
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        fixture::ModuleFixtureFR().PrendsContextePerso(contexte);
        fixture::ModuleFixtureEN().PrendsContextePerso(contexte);
        interface = InterfaceRovavo::CreeInstanceUnique(contexte);
        // The tests call through the base type, so a single-language implementation would go
        // unnoticed without this check.
        ASSERT_TRUE(dynamic_cast<InterfaceRovavoML *>(interface.get()));
    }
    void TearDown() override
    {
        // The words and then the interface go while the modules they came from are still
        // registered.
        Libere(liste);
        interface.reset();
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    // The defaults ask for ten French words at most; a mask of 6 adds English. The method touches
    // no member, so the parallel test can call it from several threads.
    InterfaceRovavo::OptionProposition Options(Op operateur, uint64_t max = 10, uint32_t langues = 2)
    {
        InterfaceRovavo::OptionProposition o;
        o.operateur = operateur;
        o.options.InsereOuRemplace(rdico::MaxMotsATrouver, max);
        o.options.InsereOuRemplace(rdico::BitsLanguesActives, langues);
        o.options.InsereOuRemplace(rdico::LimiteTemps, 0);
        return o;
    }

    // Tests call this repeatedly without Libere and rely on the new results replacing the old:
    // after "chie" then "chien", no entry of the first call may remain.
    void Propose(char16_t const *texte, InterfaceRovavo::OptionProposition const &o, std::atomic<bool> *arret = nullptr)
    {
        interface->DonnePropositions(UniChaine(texte), o, liste, arret, file);
    }

    // The dictionary words of the list (no pseudo entry).
    Textes MotsDico() const
    {
        Textes t;
        // Pseudo entries have word number 0.
        for (auto const *m : liste)
            if (m->NoMot() != 0)
                t.push_back(m->ChaineMot().Texte());
        return t;
    }

    // Declared first, the context is destroyed last, after the interface created from it.
    NiceMock<fixture::ContextePersoLexique> contexte;
    std::unique_ptr<InterfaceRovavo> interface;
    nbk::FileOperations file{UniChaine(u"fixture")};
    Liste liste;
};

TEST_F(RechercheFixture, ExactLookUpGivesEveryReadingWithItsHeadword)
{
    // Mask 6 asks both languages, yet exactly one entry may come back.
    interface->DonneListeMotsSansRecuperation(UniChaine(u"chevaux"), liste, false, true, true, false, false, 6);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front()->FormeCanonique().Texte(), u"cheval");
    EXPECT_EQ(liste.front()->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(liste.front()->IdentDico(), nbk::ChaineN(u"FR"));
    Libere(liste);

    // One spelling gives one entry per reading, so the texts are all equal. The count is a lower
    // bound because it depends on the verb readings in the module's data.
    interface->DonneListeMotsSansRecuperation(UniChaine(u"porte"), liste, false, true, true, false, false, 2);
    EXPECT_GE(liste.size(), 3u) << "the noun and the readings of the verb";
    EXPECT_THAT(TextesDe(liste), Each(std::u16string(u"porte")));
    for (auto const *m : liste)
        EXPECT_EQ(m->MasqueFormat(), kMasqueHomographeTete);
    Libere(liste);

    // Only the mask differs from the previous call. The list stays empty: this look-up adds no
    // pseudo entry for a word it does not find.
    interface->DonneListeMotsSansRecuperation(UniChaine(u"porte"), liste, false, true, true, false, false, 4);
    EXPECT_TRUE(liste.empty()) << "no English word";
}

TEST_F(RechercheFixture, SingleWordLookUps)
{
    bool plusieurs = false;
    // The caller owns the returned word. The headword tells the readings apart: porte for the
    // noun, porter for the verb.
    std::unique_ptr<InterfaceRovavo_MotResultat> const porte(
        interface->TrouveMotResultat(UniChaine(u"porte"), -1, -1, eLangue::Francais, false, &plusieurs));
    ASSERT_TRUE(porte);
    EXPECT_EQ(porte->FormeCanonique().Texte(), u"porte") << "the noun, not the verb porter";

    // Starts empty, so the comparison also proves that French is not reported for dog.
    std::list<eLangue> langues;
    EXPECT_TRUE(interface->MotEstConnu(UniChaine(u"dog"), &langues));
    EXPECT_EQ(langues, std::list<eLangue>{eLangue::Anglais});
    EXPECT_FALSE(interface->MotEstConnu(UniChaine(u"zzqx"), nullptr));

    std::unique_ptr<InterfaceRovavo_MotResultat> const meilleur(
        interface->DonneMeilleurMotResultat(UniChaine(u"chevaux"), 6));
    ASSERT_TRUE(meilleur);
    EXPECT_EQ(meilleur->ChaineMot().Texte(), u"chevaux");
    EXPECT_TRUE(interface->VerifieValiditeMotResultat(meilleur.get()));
}

TEST_F(RechercheFixture, AnagramsOfTypedLetters)
{
    int nbResultats = 0, nbFormes = 0;
    UniChaine resume;
    EXPECT_TRUE(interface->DonneListeAnagrammes(UniChaine(u"niche"), 0, false, &liste, nbResultats, nbFormes, 2,
                                                &resume));
    EXPECT_THAT(TextesDe(liste), Contains(std::u16string(u"chien")));
    EXPECT_THAT(TextesDe(liste), Contains(std::u16string(u"chine")));
    EXPECT_THAT(TextesDe(liste), testing::Not(Contains(std::u16string(u"Chine")))) << "proper nouns left out";
    EXPECT_EQ(nbResultats, static_cast<int>(liste.size()));
    EXPECT_TRUE(resume.Contient(UniChaine(u"chien")));
    EXPECT_EQ(resume[resume.Longueur() - 1], u'.');
    // Works in both directions: niche must carry exactly the head mask, and no other anagram may.
    for (auto const *m : liste)
        EXPECT_EQ(m->MasqueFormat() == kMasqueHomographeTete, m->ChaineMot().Texte() == u"niche");
    Libere(liste);

    // The letters are the same, but 0x20 lets in Chine, which the call with 0 left out.
    EXPECT_TRUE(interface->DonneListeAnagrammes(UniChaine(u"niche"), 0x20, false, &liste, nbResultats, nbFormes, 2,
                                                nullptr));
    EXPECT_THAT(TextesDe(liste), Contains(std::u16string(u"Chine")));
    Libere(liste);

    // "nch" and two vowels to add.
    EXPECT_TRUE(interface->DonneListeAnagrammes(UniChaine(u"n&ch&"), 0, false, &liste, nbResultats, nbFormes, 2,
                                                nullptr));
    // The letters n, c and h are typed; i and e fill the two & places.
    EXPECT_THAT(TextesDe(liste), Contains(std::u16string(u"niche")));
    Libere(liste);
    // A pattern without a single letter is refused.
    EXPECT_FALSE(interface->DonneListeAnagrammes(UniChaine(u"&#"), 0, false, &liste, nbResultats, nbFormes, 2,
                                                 nullptr));
}

TEST_F(RechercheFixture, WildcardsInBothLanguages)
{
    int nbResultats = 0, nbFormes = 0;
    EXPECT_TRUE(interface->DonneListeJokers(UniChaine(u"*eaux"), 0, true, &liste, nbResultats, nbFormes));
    EXPECT_THAT(TextesDe(liste), Contains(std::u16string(u"châteaux")));
    EXPECT_EQ(nbResultats, static_cast<int>(liste.size()));
    Libere(liste);
    // The question mark stands for one letter, here the s of listen, and the exact comparison
    // allows no other match.
    EXPECT_TRUE(interface->DonneListeJokers(UniChaine(u"li?ten"), 0, true, &liste, nbResultats, nbFormes));
    EXPECT_EQ(TextesDe(liste), Textes{u"listen"}) << "English words too";
    Libere(liste);
    EXPECT_FALSE(interface->DonneListeJokers(UniChaine(u"**"), 0, true, &liste, nbResultats, nbFormes));
}

TEST_F(RechercheFixture, SuggestionsWhileTypingAWord)
{
    Propose(u"chie", Options(CritereRechercheAvancee::kCorrespond));
    ASSERT_FALSE(liste.empty());
    EXPECT_TRUE(liste.front()->MasqueFormat() & kMasqueHomographeTete);
    EXPECT_THAT(MotsDico(), Contains(std::u16string(u"chien")));
    EXPECT_THAT(MotsDico(), Contains(std::u16string(u"chienne")));
    // Near-word look-ups put this pseudo entry before approximate results; suggestions put it
    // last.
    EXPECT_EQ(liste.back()->ChaineMot().Texte(), u"chie") << "the typed text is no word: its entry ends the list";
    EXPECT_TRUE(liste.back()->MasqueFormat() & kMasqueMotHorsDico);

    Propose(u"chien", Options(CritereRechercheAvancee::kCorrespond));
    for (auto const *m : liste)
        EXPECT_FALSE(m->MasqueFormat() & kMasqueMotHorsDico) << "the word itself is there";
    EXPECT_EQ(liste.front()->ChaineMot().Texte(), u"chien");

    Propose(u"pomme de terre", Options(CritereRechercheAvancee::kCorrespond));
    EXPECT_THAT(MotsDico(), Contains(std::u16string(u"pomme de terre")));
    // The position is left open, but the mask is compared whole, so the multi-word entry may have
    // no other bit set.
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(), [](auto const *m) {
        return m->MasqueFormat() == kMasqueMultimot && m->DonneTypeMot() == kMotResMultimot;
    }));
}

TEST_F(RechercheFixture, SuggestionsAreCappedByTheLimit)
{
    // The cap is checked on dictionary words alone; a pseudo entry for the typed text is not
    // counted.
    for (uint64_t max : {1u, 2u, 3u}) {
        Propose(u"ch", Options(CritereRechercheAvancee::kCorrespond, max));
        EXPECT_LE(MotsDico().size(), max);
        EXPECT_FALSE(MotsDico().empty());
    }
    // A limit of 0 leaves nothing at all, not even the typed text.
    Propose(u"ch", Options(CritereRechercheAvancee::kCorrespond, 0));
    EXPECT_TRUE(liste.empty());
}

TEST_F(RechercheFixture, SuggestionsInEveryOperatorMode)
{
    // Every dictionary word returned must satisfy accepte, and attendu must be among them. The
    // beginning "chat" also accepts "chât", since accents do not separate them: château is the
    // expected word. The Cousins row checks only that words have four letters like chat.
    struct Cas {
        char const *nom;
        Op operateur;
        char16_t const *texte;
        std::function<bool(std::u16string const &)> accepte;
        char16_t const *attendu;
    } const cas[] = {
        {"CommencePar", CritereRechercheAvancee::kCommencePar, u"chat",
         [](auto const &m) { return m.rfind(u"chat", 0) == 0 || m.rfind(u"ch\u00e2t", 0) == 0; }, u"château"},
        {"TerminePar", CritereRechercheAvancee::kTerminePar, u"eaux",
         [](auto const &m) { return m.size() >= 4 && m.compare(m.size() - 4, 4, u"eaux") == 0; }, u"bateaux"},
        {"Contient", CritereRechercheAvancee::kContient, u"ien",
         [](auto const &m) { return m.find(u"ien") != std::u16string::npos; }, u"chien"},
        {"Anagramme", CritereRechercheAvancee::kAnagramme, u"niche", [](auto const &) { return true; }, u"chien"},
        {"Cousins", CritereRechercheAvancee::kCousins, u"chat",
         [](auto const &m) { return m.size() == 4; }, u"chat"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The expected word must fall within these fifteen results, so a change of ranking can
        // fail a row even if every word is acceptable.
        Propose(c.texte, Options(c.operateur, 15));
        Textes const mots = MotsDico();
        EXPECT_THAT(mots, Contains(std::u16string(c.attendu)));
        for (auto const &m : mots)
            EXPECT_TRUE(c.accepte(m)) << to_string(UniChaine(m));
        for (auto const *m : liste)
            EXPECT_FALSE(m->MasqueFormat() & kMasqueMotHorsDico) << "no unknown-word entry outside the exact mode";
    }
}

TEST_F(RechercheFixture, StopFlagAlreadySetGivesNothing)
{
    // Set before the call, so the outcome does not depend on timing. Even the pseudo entry that
    // "chie" otherwise gets is absent.
    std::atomic<bool> arret{true};
    Propose(u"chie", Options(CritereRechercheAvancee::kCorrespond), &arret);
    EXPECT_TRUE(liste.empty());
}

// The "begins with" mode: the exact mode's walk is timed (it gives up after a
// fixed delay), so on a loaded machine two runs of it may rightly differ.
TEST_F(RechercheFixture, ParallelSuggestionsAgreeWithASequentialRun)
{
    Propose(u"ch", Options(CritereRechercheAvancee::kCommencePar, 10, 6));
    Textes const reference = TextesDe(liste);
    // Checked before any thread starts: leaving the test with a joinable thread would terminate
    // the program.
    ASSERT_FALSE(reference.empty());
    // Sized in advance, so each thread writes its own slot without a lock and nothing is
    // reallocated.
    std::vector<Textes> resultats(6);
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < resultats.size(); ++i)
        fils.emplace_back([&, i] {
            // Interface and list belong to the thread; the context and the file object are shared
            // by all of them.
            std::unique_ptr<InterfaceRovavo> propre = InterfaceRovavo::CreeInstanceUnique(contexte);
            Liste l;
            propre->DonnePropositions(UniChaine(u"ch"), Options(CritereRechercheAvancee::kCommencePar, 10, 6), l,
                                      nullptr, file);
            resultats[i] = TextesDe(l);
            Libere(l);
        });
    // The slots may be read only once every thread has been joined.
    for (std::thread &f : fils)
        f.join();
    for (Textes const &r : resultats)
        EXPECT_EQ(r, reference);
}

} // namespace
