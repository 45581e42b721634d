// The process's cache of multi-word pages: the order of its entries, its bound,
// the copies it hands out, and what makes an entry stale (settings whose change
// forbids reuse, the content-filtering level, the personal dictionaries); then
// searches on several threads at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/articles/CacheGenerateursMultiMots.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/lexical/MultiMotsFactices.h"

namespace {

using lexicalfactice::PageMultiMotsFactice;

// The fixture holds a mock context, a set of settings and an empty cache, built anew for each
// test. Tests store pages with Cle and Page, look them up with Trouve and read the order with
// Ordre. Keys copy the settings when they are made, so changing a setting through invalide or
// anodin affects the keys made afterwards and not those already in the cache.
class CacheMultiMots : public testing::Test {
protected:
    // The default member initializers run before this body, so the null pointers below do not undo
    // the assignments made here.
    CacheMultiMots()
    {
        // One setting whose change forbids reusing results, one whose change does
        // not.
        auto &liste = reglages.Listes()[0];
        // The list holds plain pointers, so the old setting is deleted before its place is taken.
        // The fixture keeps a second pointer to the new one to change it later, but does not
        // delete it.
        delete liste[0];
        liste[0] = invalide = new ReglageDeTypeBooleen(IdReglage(IdReglage::kIdReglageCommun, 0, 0), kReglageBooleen,
                                            ChaineLocalisable(), nullptr, ChaineLocalisable(),
                                            EtatPersonnelRecherche::kChgmtInvalideResultats, "essai.invalide", false,
                                            0, Reglage::kSynchroCommeParent);
        delete liste[1];
        liste[1] = anodin = new ReglageDeTypeBooleen(IdReglage(IdReglage::kIdReglageCommun, 0, 1), kReglageBooleen,
                                            ChaineLocalisable(), nullptr, ChaineLocalisable(), 0x2, "essai.anodin",
                                            false, 0, Reglage::kSynchroCommeParent);
    }

    // The defaults give level 0, stamp 1 and mask 6. Two calls with the same arguments make keys
    // that match as long as no setting that forbids reuse has changed between them.
    CleGenerateurMultiMots Cle(char16_t const *vedette, int32_t filtrage = 0, uint64_t dicos = 1,
                               unsigned masque = 6u) const
    {
        // The settings are cloned at each call. Sharing them would make a stored key change along
        // with the fixture's settings, and a stale entry could no longer be told from a fresh one.
        return CleGenerateurMultiMots(
            UniChaine(vedette), InterfaceRovavo_OptionRecherche(), optionsAffichage, masque,
            std::make_unique<EtatPersonnelRecherche>(
                std::unique_ptr<ReglagesLinguistiques>(reglages.Clone()), filtrage, dicos));
    }

    PageMultiMotsFactice Page(char16_t const *vedette) { return PageMultiMotsFactice(contexte, UniChaine(vedette)); }

    // The page the cache gives for the key, or null.
    std::unique_ptr<XMLGenerateurMultiMotsImpl> Trouve(CleGenerateurMultiMots const &cle)
    {
        // The pointer starts null so that the check below can tell whether the cache filled it in.
        // The answer and the pointer must agree: true with a page, false with null. The page
        // belongs to the caller, and the unique pointer frees it even if that check fails.
        XMLGenerateurMultiMotsImpl *g = nullptr;
        bool const trouve = cache.TrouveGenerateur(cle, &g);
        EXPECT_EQ(trouve, g != nullptr);
        return std::unique_ptr<XMLGenerateurMultiMotsImpl>(g);
    }

    // Entry 0 is the most recent, so the list reads from newest to oldest. The terms are copied
    // into strings, and the result no longer depends on the cache.
    std::vector<std::u16string> Ordre() const
    {
        std::vector<std::u16string> o;
        for (int32_t i = 0; i < cache.Taille(); ++i)
            o.push_back(std::u16string(cache.DonneVedette(i).Texte()));
        return o;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::ReglagesLingTest reglages;
    nbk::TableTriee<UniChaine, UniChaine> optionsAffichage;
    // Members are destroyed in reverse order, so the cache and its pages go before the context the
    // pages were built with.
    CacheGenerateursMultiMots cache;
    Reglage *invalide = nullptr;
    Reglage *anodin = nullptr;
};

TEST_F(CacheMultiMots, KeepsTheFiveMostRecentSearches)
{
    // Six terms for five places: storing "six" pushes out "un", the oldest.
    for (char16_t const *v : {u"un", u"deux", u"trois", u"quatre", u"cinq", u"six"})
        cache.AjouteGenerateur(Cle(v), Page(v));
    // The order is read before any lookup, because a hit would move its entry.
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"six", u"cinq", u"quatre", u"trois", u"deux"}));
    // The first search is computed again.
    EXPECT_EQ(Trouve(Cle(u"un")), nullptr);
    // "deux" is now the last entry, and it must still be served.
    EXPECT_NE(Trouve(Cle(u"deux")), nullptr);
}

TEST_F(CacheMultiMots, AHitMovesItsEntryToTheFrontAndKeepsTheOthersInOrder)
{
    for (char16_t const *v : {u"un", u"deux", u"trois", u"quatre"})
        cache.AjouteGenerateur(Cle(v), Page(v));
    // The order before this hit is quatre, trois, deux, un. Moving "deux" to the front gives deux,
    // quatre, trois, un; exchanging it with the first entry would give deux, trois, quatre, un,
    // which the check below refuses.
    std::unique_ptr<XMLGenerateurMultiMotsImpl> page = Trouve(Cle(u"deux"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PreteChaineRecherchee(), UniChaine(u"deux"));
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"deux", u"quatre", u"trois", u"un"}));
    // A hit on the first entry leaves the order.
    Trouve(Cle(u"deux"));
    EXPECT_EQ(Ordre(), (std::vector<std::u16string>{u"deux", u"quatre", u"trois", u"un"}));
}

TEST_F(CacheMultiMots, HandsOutCopiesThatTheCallerOwns)
{
    PageMultiMotsFactice page = Page(u"table");
    // One result gives the page a count of 1, so that a copy emptied later can be told from one
    // left whole.
    page.PreteResultats().emplace_back();
    cache.AjouteGenerateur(Cle(u"table"), page);
    page.PreteResultats().clear(); // the cache kept its own copy
    std::unique_ptr<XMLGenerateurMultiMotsImpl> a = Trouve(Cle(u"table"));
    std::unique_ptr<XMLGenerateurMultiMotsImpl> b = Trouve(Cle(u"table"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    // The copy keeps the derived type of the page that was stored; a copy made through the base
    // class alone would lose it.
    EXPECT_NE(dynamic_cast<PageMultiMotsFactice *>(a.get()), nullptr);
    EXPECT_EQ(a->Cardinalitay(), 1);
    // Emptying one copy must reach neither the other copy nor the entry itself, which the third
    // lookup checks.
    a->PreteResultats().clear();
    EXPECT_EQ(b->Cardinalitay(), 1);
    EXPECT_EQ(Trouve(Cle(u"table"))->Cardinalitay(), 1);
}

TEST_F(CacheMultiMots, EveryPartOfTheKeyCounts)
{
    cache.AjouteGenerateur(Cle(u"Table"), Page(u"Table"));
    // The exact key hits first, so the misses below come from the part that was changed and not
    // from an empty cache.
    EXPECT_NE(Trouve(Cle(u"Table")), nullptr);
    EXPECT_EQ(Trouve(Cle(u"table")), nullptr);           // case counts
    EXPECT_EQ(Trouve(Cle(u"Tablé")), nullptr);           // accents count
    EXPECT_EQ(Trouve(Cle(u"Table", 0, 1, 2u)), nullptr); // another language mask

    InterfaceRovavo_OptionRecherche eclair;
    eclair.RechercheEclair = true;
    // Apart from the two arguments, this repeats what Cle builds by default: mask 6, level 0,
    // stamp 1 and a clone of the settings. A miss is therefore due to the option or to the display
    // options.
    auto const avec = [&](InterfaceRovavo_OptionRecherche option, nbk::TableTriee<UniChaine, UniChaine> options) {
        return CleGenerateurMultiMots(UniChaine(u"Table"), option, options, 6u,
                                      std::make_unique<EtatPersonnelRecherche>(
                                          std::unique_ptr<ReglagesLinguistiques>(reglages.Clone()), 0, 1));
    };
    EXPECT_EQ(Trouve(avec(eclair, optionsAffichage)), nullptr);
    InterfaceRovavo_OptionRecherche anglais;
    anglais.Langue = eLangue::Anglais;
    EXPECT_EQ(Trouve(avec(anglais, optionsAffichage)), nullptr);
    nbk::TableTriee<UniChaine, UniChaine> autres;
    autres[UniChaine(u"kOptionAffichageRAMasquerColonne")] = UniChaine(u"1");
    EXPECT_EQ(Trouve(avec(InterfaceRovavo_OptionRecherche(), autres)), nullptr);
    // A key without personal state matches nothing.
    EXPECT_EQ(Trouve(CleGenerateurMultiMots(UniChaine(u"Table"), {}, optionsAffichage, 6u, nullptr)), nullptr);
}

TEST_F(CacheMultiMots, ASettingThatForbidsReuseMakesEveryEntryMiss)
{
    cache.AjouteGenerateur(Cle(u"un"), Page(u"un"));
    cache.AjouteGenerateur(Cle(u"deux"), Page(u"deux"));

    // A change that does not forbid reuse keeps the entries.
    anodin->MetsValeur(true);
    // The key made here holds the new value of the setting while the stored one holds the old, and
    // they still match.
    EXPECT_NE(Trouve(Cle(u"un")), nullptr);

    // The stored keys keep the old value, so both entries miss although neither was removed by
    // this call.
    invalide->MetsValeur(true);
    EXPECT_EQ(Trouve(Cle(u"un")), nullptr);
    EXPECT_EQ(Trouve(Cle(u"deux")), nullptr);
}

// A page built without content filtering must not reach a filtered context, nor
// a page built before a personal-dictionary change be served after it.
TEST_F(CacheMultiMots, FilteringAndPersonalDictionariesArePartOfTheKey)
{
    cache.AjouteGenerateur(Cle(u"table", 0, 7), Page(u"table"));
    // Level 0 with stamp 7 is the stored pair. The two lines below change one number each, so each
    // part is shown to cause a miss on its own.
    EXPECT_NE(Trouve(Cle(u"table", 0, 7)), nullptr);
    EXPECT_EQ(Trouve(Cle(u"table", 1, 7)), nullptr);
    EXPECT_EQ(Trouve(Cle(u"table", 0, 8)), nullptr);
}

TEST(CacheMultiMotsEtat, TheContextsStateFollowsItsFilteringAndItsPersonalDictionaries)
{
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    EtatPersonnelRecherche const avant(contexte);
    // Two states read from an unchanged context permit reuse; the refusals below follow from the
    // changes made in between.
    EXPECT_TRUE(EtatPersonnelRecherche(contexte).PermetReutilisation(avant));

    contexte.dicos.MetsEtatDico(nbk::ChaineN(u"perso"), CtrlDicoPerso::kReanalyseTout);
    EtatPersonnelRecherche const apresDicos(contexte);
    // The new state is compared with the one taken before the change. The next step compares with
    // apresDicos instead, so that the signal is tested apart from this first change.
    EXPECT_FALSE(apresDicos.PermetReutilisation(avant));
    contexte.dicos.SignaleChangementDicos();
    EXPECT_FALSE(EtatPersonnelRecherche(contexte).PermetReutilisation(apresDicos));

    // From here the mock answers level 1, and the states built afterwards read it. Those built
    // earlier keep what they read.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(testing::Return(typNiveauFiltrage{1}));
    EtatPersonnelRecherche const filtre(contexte);
    EXPECT_EQ(filtre.DonneNiveauFiltrage(), 1);
    // The other state is put together by hand from the same settings and the current dictionary
    // stamp, with level 0. The level is the one thing that differs, so it alone causes the
    // refusal.
    EXPECT_FALSE(filtre.PermetReutilisation(EtatPersonnelRecherche(
        std::unique_ptr<ReglagesLinguistiques>(contexte.DonneReglagesLing().Clone()), 0,
        contexte.dicos.DonneEtatDicos())));

    // Two contexts never share a personal-dictionary stamp.
    testing::NiceMock<fixture::ContextePersoLexique> autre;
    EXPECT_NE(autre.dicos.DonneEtatDicos(), contexte.dicos.DonneEtatDicos());

    // The copy the key makes keeps the state.
    std::unique_ptr<CleGenerateurMultiMots::ObjetPossede> copie(filtre.Clone());
    // Clone returns the base type, so the cast checks that the copy is still a personal state
    // before its contents are read.
    auto const *etat = dynamic_cast<EtatPersonnelRecherche const *>(copie.get());
    ASSERT_NE(etat, nullptr);
    EXPECT_TRUE(etat->PermetReutilisation(filtre));
    // The copy permits reuse, yet it has settings of its own and does not share those of the
    // original.
    EXPECT_NE(etat->PreteReglages(), filtre.PreteReglages());
}

// Searches on several threads share the cache: stores and hits (which move
// entries) interleave without a torn list, and every hit is a whole page.
TEST_F(CacheMultiMots, ConcurrentSearchesShareTheCache)
{
    std::vector<std::u16string> const vedettes{u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    // The keys are made before the threads start, so the threads read them and do not clone the
    // fixture's settings at the same time.
    std::vector<CleGenerateurMultiMots> cles;
    for (std::u16string const &v : vedettes)
        cles.push_back(Cle(v.c_str()));
    // The threads count mismatches in an atomic, and the check itself is made once on the main
    // thread.
    std::atomic<int> incoherences{0};
    std::vector<std::thread> fils;
    // The thread number is captured by value, because the loop changes t while the threads run.
    // The rest is captured by reference and must outlive them.
    for (int t = 0; t < 4; ++t)
        fils.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                std::size_t const n = static_cast<std::size_t>(i * 7 + t) % cles.size();
                XMLGenerateurMultiMotsImpl *g = nullptr;
                if (cache.TrouveGenerateur(cles[n], &g)) {
                    if (g->PreteChaineRecherchee() != UniChaine(vedettes[n]))
                        ++incoherences;
                    // A hit hands over a copy that the thread owns, so it is freed here, whether
                    // or not it matched.
                    delete g;
                } else {
                    cache.AjouteGenerateur(cles[n], PageMultiMotsFactice(contexte, UniChaine(vedettes[n])));
                }
            }
        });
    // Joining comes before the checks: the counter is then final, and the locals the threads refer
    // to are still alive.
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(incoherences, 0);
    // The bound must hold after concurrent stores as it does on one thread, and at least one page
    // must have stayed.
    EXPECT_LE(cache.Taille(), CacheGenerateursMultiMots::kNbMaxEntrees);
    EXPECT_GE(cache.Taille(), 1);
}

} // namespace
