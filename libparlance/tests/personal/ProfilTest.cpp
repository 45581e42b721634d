// The silenced words: one word's ordering and texts, and the profile's questions
// and changes in memory (its own file turned off).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/personal/MotIgnore.h"
#include "libparlance/personal/ProfilImpl.h"
#include "libparlance/tests/personal/LexiqueProfil.h"

namespace {

using namespace essai_profil;
using ::testing::_;
using ::testing::Return;

// Checks one silenced word by itself, then the profile that holds a set of them in memory. A word
// is an identity, dictionary and number, to which a completion copies texts; ordering, and so the
// detection of duplicates, uses the identity alone. The profile tests change the set through word
// results, through words of a text looked up by a controller, or through a binary list, and read
// it back as fragments in the profile's order. Words that resolve and fragments that do not are
// kept apart, and both count when the profile says whether it is empty.
MotIgnoreImpl Complet(char16_t const *fragment)
{
    auto const mot = Mot(fragment);
    MotIgnoreImpl m(IdMot(mot->IdentDico(), mot->NoMot()));
    m.CompleteMotIgnore(mot.get());
    return m;
}

// The number is compared first, as a signed value: an unsigned comparison would put -1 after 0.
// The dictionary only breaks ties, so ZZZ with 1 precedes AAA with 2.
TEST(MotIgnoreOrdre, IdentityAloneOrdersSignedNumberFirst)
{
    struct Cas {
        char const *nom;
        IdMot a;
        IdMot b;
        bool aAvantB;
        bool bAvantA;
    };
    Cas const cas[] = {
        {"negative before zero", IdMot(u"DFR", -1), IdMot(u"DFR", 0), true, false},
        {"zero before one", IdMot(u"DFR", 0), IdMot(u"DFR", 1), true, false},
        {"number before dictionary", IdMot(u"ZZZ", 1), IdMot(u"AAA", 2), true, false},
        {"same number, dictionary decides", IdMot(u"AAA", 5), IdMot(u"BBB", 5), true, false},
        {"same identity", IdMot(u"DFR", 7), IdMot(u"DFR", 7), false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both directions are tested because an ordered container treats two words as the same
        // when neither precedes the other, as in the last case.
        EXPECT_EQ(MotIgnoreImpl(c.a) < MotIgnoreImpl(c.b), c.aAvantB);
        EXPECT_EQ(MotIgnoreImpl(c.b) < MotIgnoreImpl(c.a), c.bAvantA);
    }
}

TEST(MotIgnoreTextes, TextsTakeNoPartInTheOrderAndTheLastCompletionWins)
{
    MotIgnoreImpl chat = Complet(u"FR:chat");
    // Same identity as FR:chat but without texts: the two are equivalent in the order, and the
    // texts of a word not completed are empty.
    MotIgnoreImpl autre(IdMot(u"DFR", 101));
    EXPECT_FALSE(chat < autre);
    EXPECT_FALSE(autre < chat);
    EXPECT_TRUE(autre.DonneFragmentEncoday().EstVide());

    // A second completion replaces every text but keeps the identity.
    chat.CompleteMotIgnore(Mot(u"FR:chien").get());
    EXPECT_EQ(chat.DonneFragmentEncoday(), UniChaine(u"FR:chien"));
    EXPECT_EQ(chat.DonneChaineMot(), UniChaine(u"chien"));
    EXPECT_EQ(chat.DonneChaineCateg(), UniChaine(u"n.m."));
    EXPECT_EQ(chat.DonneClePrimaireMot(), UniChaine(u"mot:chien"));
    EXPECT_EQ(chat.DonneClePrimaireMotFlexion(), UniChaine(u"flex:chien"));
    EXPECT_EQ(chat.DonneIdMot(), IdMot(u"DFR", 101));

    MotIgnoreImpl const copie = chat;
    EXPECT_EQ(copie.DonneFragmentEncoday(), UniChaine(u"FR:chien"));
}

TEST(MotIgnoreAlerte, RebuiltFromTheFragmentOrEmpty)
{
    LexiqueInstalle lexique;
    ContexteProfil contexte;
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    // Declared after the fake services it is given, so it is destroyed before them and the
    // installed pointer does not outlive its object.
    fixture::ServicesInstalles installes(&services);
    // The alert text is made from the word result received, so finding chat in it shows that the
    // word was looked up again from its fragment. NiceMock keeps calls without an expectation from
    // printing warnings.
    ON_CALL(services, DonneAlertesPourMotTu(_, _))
        .WillByDefault([](ContextePerso const &, InterfaceRovavo_MotResultat const *mot) {
            return UniChaine(u"<alerte>") + mot->ChaineMot();
        });

    EXPECT_EQ(Complet(u"FR:chat").DonneAlerte(contexte), UniChaine(u"<alerte>chat"));
    // No fragment, or one the lexicon no longer knows: no text.
    EXPECT_TRUE(MotIgnoreImpl(IdMot(u"DFR", 101)).DonneAlerte(contexte).EstVide());
    MotIgnoreImpl inconnu(IdMot(u"DFR", 999));
    // The texts are complete here, but the fragment is one the lexicon cannot resolve; the failed
    // lookup gives an empty text rather than an exception.
    inconnu.CompleteMotIgnore(std::make_unique<MotTu>(EntreeMot{u"FR:disparu", u"DFR", 999, u"disparu", u"n.m."}).get());
    EXPECT_TRUE(inconnu.DonneAlerte(contexte).EstVide());
}

// ---- The profile in memory ----

class ProfilMemoire : public ::testing::Test {
protected:
    void SetUp() override { profil.MetsUtiliseFichierProfil(false); }

    // Gives the words in the profile's order. The pointers are borrowed from the profile, so the
    // fragments are copied out at once and stay usable after the list changes.
    std::vector<UniChaine> Fragments() const
    {
        std::vector<MotIgnore const *> mots;
        profil.DonneLesMotsTus(mots);
        std::vector<UniChaine> fragments;
        for (MotIgnore const *m : mots)
            fragments.push_back(m->DonneFragmentEncoday());
        return fragments;
    }

    static Profil::MotsResultats Mots(std::initializer_list<char16_t const *> fragments)
    {
        Profil::MotsResultats mots;
        for (char16_t const *f : fragments)
            mots.push_back(Mot(f));
        return mots;
    }

    LexiqueInstalle lexique;
    ContexteProfil contexte;
    ProfilImpl profil{contexte};
};

TEST_F(ProfilMemoire, AddingWordResultsSkipsWhatDoesNotCountAndKeepsOldTexts)
{
    // Of the five results, two are added: the one with number 0, the null one and the one without
    // text are passed over, and the call still answers true. The added words are reported in the
    // order given, chien then chat, while the profile lists chat, 101, before chien, 102.
    Profil::MotsResultats mots = Mots({u"FR:chien", u"FR:chat", u"FR:zero"});
    mots.push_back(nullptr);
    mots.push_back(std::make_unique<MotTu>(EntreeMot{u"VIDE", u"DFR", 150, u"", u""}, true));
    std::vector<MotIgnore const *> ajoutes;
    EXPECT_TRUE(profil.AjouteMotsTus(mots, &ajoutes));
    ASSERT_EQ(ajoutes.size(), 2u);
    EXPECT_EQ(ajoutes[0]->DonneChaineMot(), UniChaine(u"chien"));
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:chat", u"FR:chien"}));

    // The same identity with other texts: skipped, the old texts stay.
    Profil::MotsResultats encore;
    encore.push_back(std::make_unique<MotTu>(EntreeMot{u"FR:autre", u"DFR", 101, u"autre", u"x"}));
    // Emptied first, so that finding it empty after the call shows that nothing was added.
    ajoutes.clear();
    EXPECT_TRUE(profil.AjouteMotsTus(encore, &ajoutes));
    EXPECT_TRUE(ajoutes.empty());
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:chat", u"FR:chien"}));
}

TEST_F(ProfilMemoire, EstTuRefusesNonPositiveNumbersAndTheWebVigil)
{
    ASSERT_TRUE(profil.AjouteMotsTus(Mots({u"FR:chat"}), nullptr));
    EXPECT_TRUE(profil.EstTu(IdMot(u"DFR", 101)));
    // The number alone is not enough: 101 in another dictionary is a different word.
    EXPECT_FALSE(profil.EstTu(IdMot(u"DEN", 101)));
    EXPECT_FALSE(profil.EstTu(IdMot(u"DFR", 0)));
    EXPECT_FALSE(profil.EstTu(IdMot(u"DFR", -101)));
    // The cast selects the overload for a word of a text; a null word is answered with false.
    EXPECT_FALSE(profil.EstTu(static_cast<InfoMot const *>(nullptr)));

    // A word of a text that may no longer be silenced is still silenced.
    InfoMotTu const plusTaisable(IdMot(u"DFR", 101), false);
    EXPECT_TRUE(profil.EstTu(&plusTaisable));
    EXPECT_FALSE(profil.PeutTaireLeMot(&plusTaisable));

    // The preference is changed after the profile was built, so the profile must consult it at
    // each question rather than keep a value read at the start.
    contexte.prefs.MetsEstDansWebVigile(true);
    EXPECT_FALSE(profil.EstTu(IdMot(u"DFR", 101)));
    EXPECT_FALSE(profil.EstTu(&plusTaisable));
}

TEST_F(ProfilMemoire, WordsOfATextAreLookedUpThroughTheController)
{
    CtrlCorrProfil ctrl(contexte);
    InfoMotTu const chat(IdMot(u"DFR", 101), true);
    InfoMotTu const nonTaisable(IdMot(u"DFR", 102), false);
    InfoMotTu const sansNumero(IdMot(u"DFR", 0), true);
    InfoMotTu const absent(IdMot(u"DFR", 555), true);
    InfoMotTu const autreDico(IdMot(u"DXX", 103), true);
    // One word of the six yields a result. 102 may not be silenced, 0 is no usable number, 555 and
    // DXX 103 find no entry for their identity, and the null pointer is skipped.
    Profil::MotsTexte const mots{&chat, &nonTaisable, &sansNumero, &absent, &autreDico, nullptr};

    Profil::MotsResultats const resultats = profil.DonneLesMotsRes(mots, &ctrl);
    ASSERT_EQ(resultats.size(), 1u);
    EXPECT_EQ(resultats[0]->ChaineMot(), UniChaine(u"chat"));
    // Looking words up does not silence them; the profile changes with the next call.
    EXPECT_TRUE(profil.EstVide());

    EXPECT_TRUE(profil.AjouteMotsTus(mots, &ctrl));
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:chat"}));
    // Already silenced: not looked up again.
    int const demandes = ctrl.rovavo.demandes;
    EXPECT_TRUE(profil.AjouteMotsTus(Profil::MotsTexte{&chat}, &ctrl));
    EXPECT_EQ(ctrl.rovavo.demandes, demandes);

    // Removal asks no question of the word but its identity.
    InfoMotTu const chatNonTaisable(IdMot(u"DFR", 101), false);
    // The controller may be null here, since removal needs no lookup.
    EXPECT_TRUE(profil.EnleveMotsTus(Profil::MotsTexte{&chatNonTaisable, nullptr}, nullptr));
    EXPECT_TRUE(profil.EstVide());
}

TEST_F(ProfilMemoire, RemovingWordResultsAndListingAppends)
{
    ASSERT_TRUE(profil.AjouteMotsTus(Mots({u"FR:chat", u"FR:chien", u"EN:use"}), nullptr));
    // FR:pallier was not silenced; removing it changes nothing and does not turn the answer to
    // false.
    EXPECT_TRUE(profil.EnleveMotsTus(Mots({u"FR:chien", u"FR:pallier"})));
    std::vector<MotIgnore const *> mots;
    // A word already in the caller's vector must stay in front: the listing appends, giving 1 + 2
    // = 3 entries, and does not clear.
    MotIgnoreImpl const deja(IdMot(u"X", 1));
    mots.push_back(&deja);
    profil.DonneLesMotsTus(mots);
    ASSERT_EQ(mots.size(), 3u);
    EXPECT_EQ(mots[0], &deja);
    EXPECT_EQ(mots[1]->DonneChaineMot(), UniChaine(u"chat"));
    EXPECT_EQ(mots[2]->DonneChaineMot(), UniChaine(u"use"));
}

TEST_F(ProfilMemoire, ReplacingTheListKeepsUnresolvedFragmentsAndTheFirstOfAnIdentity)
{
    nbk::TamponMemoire liste;
    profil.Serialise(liste, {u"FR:chat", u"FR:inconnu"});
    liste.PositionneAuDebut();
    profil.Initialise(liste);
    EXPECT_EQ(profil.DonneFragmentsNonResolus(), (std::vector<UniChaine>{u"FR:inconnu"}));

    MotIgnoreImpl const premier = Complet(u"FR:chien");
    // Given the identity of FR:chien, 102, by hand but the texts of another word, so the two
    // collide. The first one listed wins, and FR:chat, absent from the new list, is gone.
    MotIgnoreImpl second(IdMot(u"DFR", 102));
    second.CompleteMotIgnore(Mot(u"FR:pallier").get());
    EXPECT_TRUE(profil.ListeMotsTusModifiee({&premier, &second}));
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:chien"}));

    // The profile's own words may be listed.
    std::vector<MotIgnore const *> siens;
    profil.DonneLesMotsTus(siens);
    // These pointers lead into the list being replaced, so the new words must be copied before the
    // old ones are destroyed.
    EXPECT_TRUE(profil.ListeMotsTusModifiee(siens));
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:chien"}));

    // An empty list removes the words but not the unresolved FR:inconnu, so the profile is not yet
    // empty. Raz drops both.
    EXPECT_TRUE(profil.ListeMotsTusModifiee({}));
    EXPECT_TRUE(Fragments().empty());
    EXPECT_FALSE(profil.EstVide());
    profil.Raz();
    EXPECT_TRUE(profil.EstVide());
}

TEST_F(ProfilMemoire, ReloadWithoutOwnFileLeavesItEmptyAndUnavailable)
{
    ASSERT_TRUE(profil.AjouteMotsTus(Mots({u"FR:chat"}), nullptr));
    // With its own file turned off there is nothing to read back, so reloading discards FR:chat
    // and leaves the profile unavailable. Additions still succeed afterwards.
    profil.RechargeMotsTus();
    EXPECT_TRUE(profil.EstVide());
    EXPECT_FALSE(profil.Disponible());
    // Nothing to write: the host keeps the words.
    EXPECT_TRUE(profil.AjouteMotsTus(Mots({u"FR:chat"}), nullptr));
}

TEST_F(ProfilMemoire, FragmentsBuildWordsAndKeepTheUnresolved)
{
    nbk::TamponMemoire liste;
    // Loading is more lenient than adding word results: FR:zero, with number 0, becomes a word
    // here. The repeated FR:chat gives one word and is not filed as unresolved. VIDE and
    // FR:nulle-part stay unresolved, in the order of the list.
    profil.Serialise(liste, {u"FR:chat", u"VIDE", u"FR:zero", u"FR:nulle-part", u"FR:chat"});
    liste.PositionneAuDebut();
    profil.Initialise(liste);
    EXPECT_EQ(Fragments(), (std::vector<UniChaine>{u"FR:zero", u"FR:chat"}));
    EXPECT_EQ(profil.DonneFragmentsNonResolus(), (std::vector<UniChaine>{u"VIDE", u"FR:nulle-part"}));
    // A word of number 0 is kept but never silenced.
    EXPECT_FALSE(profil.EstTu(IdMot(u"DFR", 0)));
}

} // namespace
