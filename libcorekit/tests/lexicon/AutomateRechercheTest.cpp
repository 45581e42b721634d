/*
 * Checks what the searches return on a small list of words against results written out by hand:
 * exact and tolerant search, counters for added or skipped letters, search by prefix and search by
 * pattern. The fixture builds the automaton anew for each test, so settings changed by one test do
 * not reach the next. Most tests go through Pour, which turns the forms found into a sorted list
 * of words. Every test runs twice, with the two values of the parameter handed to Construis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AutomateOctets.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using namespace testautomate;
using Options = AutomateAcycliqueMin::OptionRecherche;
using Mots = std::vector<std::u16string>;

namespace {

// Many words lie one letter apart, such as chat, chats, chant and achat, so that a single added,
// skipped or replaced letter has several possible targets.
Mots const kMots = {u"abc",  u"achat", u"ax",   u"café", u"cafes", u"chant", u"chas",          u"chat",
                    u"chats", u"chut", u"court", u"fox",  u"oui",   u"ut",    u"porte-monnaie"};

class AutomateRecherche : public ::testing::TestWithParam<bool> {
protected:
    // Each step uses the one before: bytes, stream, automaton. The members are declared in the
    // same order, so the automaton is destroyed before the stream it was given.
    void SetUp() override
    {
        octets = Construis(Trie(kMots), 4, GetParam());
        flux = std::make_unique<nbk::TamponMemoire>(Flux(octets));
        automate = std::make_unique<AutomateAcycliqueMin>(flux.get(), 0);
    }

    // Sorting makes the result independent of the order of the walk. Repeats are kept, so a word
    // returned twice fails the comparison.
    Mots Pour(std::u16string const &mot, Options o = {})
    {
        AutomateAcycliqueMin::ListeFormes formes;
        automate->FormesPour(ChaineN(mot), formes, o);
        Mots r;
        for (auto const &f : formes)
            r.push_back(Texte(f.forme));
        std::sort(r.begin(), r.end());
        return r;
    }

    Octets octets;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::unique_ptr<AutomateAcycliqueMin> automate;
};

Options Drapeaux(uint32_t d)
{
    Options o;
    o.drapeaux = d;
    return o;
}

} // namespace

TEST_P(AutomateRecherche, ChaqueMotTrouveAvecSonNumero)
{
    ASSERT_EQ(automate->NombreDeFormes(), kMots.size());
    // Goes round from number to word and back to the same number, with no cost, no recovery and
    // the whole word consumed.
    for (uint32_t no = 0; no < automate->NombreDeFormes(); ++no) {
        AutomateAcycliqueMin::_Forme f;
        ASSERT_TRUE(automate->FormePourNo(no, f));
        AutomateAcycliqueMin::ListeFormes formes;
        automate->FormesPour(f.forme, formes);
        ASSERT_EQ(formes.size(), 1u);
        EXPECT_EQ(formes[0].no, no);
        EXPECT_EQ(formes[0].cout, 0);
        EXPECT_EQ(formes[0].nbRecuperations, 0);
        EXPECT_EQ(formes[0].longueurConsommee, f.forme.Longueur());
    }
    // The first query stops on the way to chat, where no word ends; the second runs on past it.
    EXPECT_EQ(Pour(u"cha"), Mots{});
    EXPECT_EQ(Pour(u"chatte"), Mots{});
    EXPECT_EQ(Pour(std::u16string(401, u'a'), Drapeaux(0)), Mots{});
}

TEST_P(AutomateRecherche, OptionsDeComparaison)
{
    struct Cas {
        std::u16string mot;
        uint32_t drapeaux;
        Mots attendu;
    };
    // Option 0x800 accepts a final s that the list lacks: chuts gives chut, and chats gives both
    // chat and chats. It has its refusals: chass does not give chas, nor foxs fox, though axs
    // gives ax.
    std::vector<Cas> cas = {
        {u"ABC", 0, {}},
        {u"ABC", 4, {u"abc"}},
        {u"cafe", 2, {u"café"}},
        {u"café", 0, {u"café"}},
        {u"cafés", 2, {u"cafes"}},
        {u"chats", 0x800, {u"chat", u"chats"}},
        {u"chuts", 0x800, {u"chut"}},
        {u"chass", 0x800, {}},
        {u"axs", 0x800, {u"ax"}},
        {u"foxs", 0x800, {}},
        {u"porte monnaie", 0x80, {u"porte-monnaie"}},
        {u"porte monnaie", 0, {}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Pour(c.mot, Drapeaux(c.drapeaux)), c.attendu) << std::string(c.mot.begin(), c.mot.end());

    // Found through the plural rule: flagged.
    AutomateAcycliqueMin::ListeFormes formes;
    automate->FormesPour(ChaineN(u"chuts"), formes, Drapeaux(0x800));
    ASSERT_EQ(formes.size(), 1u);
    EXPECT_EQ(formes[0].pluriel, 1);
}

// The order of the steps matters: each setting stays on once set, and oui- is tried between the
// two to show that the first does not bring the second.
TEST_P(AutomateRecherche, ExclamationEtTiret)
{
    EXPECT_EQ(Pour(u"oui!"), Mots{});
    automate->MetsRecupereExclamation(true);
    EXPECT_EQ(Pour(u"oui!"), Mots{u"oui"});
    EXPECT_EQ(Pour(u"oui-"), Mots{});
    automate->MetsRecupereTiretPourPrefixes(true);
    EXPECT_EQ(Pour(u"oui-"), Mots{u"oui"});
}

TEST_P(AutomateRecherche, CompteursDAjoutEtDeSaut)
{
    Options o;
    // One letter must be added, so chat itself is not in the result; with kDecalagePeutAjouter
    // below the addition is optional and chat comes back.
    o.MetsCompteur(Options::kDecalageAjouter, 1);
    EXPECT_EQ(Pour(u"chat", o), (Mots{u"achat", u"chant", u"chats"}));
    Options voyelle;
    voyelle.MetsCompteur(Options::kDecalageVoyelles, 1);
    EXPECT_EQ(Pour(u"cht", voyelle), (Mots{u"chat", u"chut"}));
    Options saut;
    saut.MetsCompteur(Options::kDecalageSauter, 1);
    EXPECT_EQ(Pour(u"chaxt", saut), (Mots{u"chat"}));
    Options peut;
    peut.MetsCompteur(Options::kDecalagePeutAjouter, 1);
    EXPECT_EQ(Pour(u"chat", peut), (Mots{u"achat", u"chant", u"chat", u"chats"}));
}

// Holds the two shortcuts to the full search. ABC needs option 4, chuts needs 0x800 and xyz fails
// throughout, so both answers occur.
TEST_P(AutomateRecherche, PremiereFormeEtAuMoinsUne)
{
    for (std::u16string mot : {u"chat", u"ABC", u"xyz", u"chuts"}) {
        for (uint32_t d : {0u, 4u, 0x800u}) {
            bool const une = !Pour(mot, Drapeaux(d)).empty();
            EXPECT_EQ(automate->AuMoinsUneFormePour(ChaineN(mot), Drapeaux(d)), une);
            auto p = automate->PremiereFormePour(ChaineN(mot), Drapeaux(d));
            EXPECT_EQ(p.has_value(), une);
        }
    }
}

TEST_P(AutomateRecherche, FormesCommencant)
{
    AutomateAcycliqueMin::ListeFormes formes;
    automate->FormesCommencant(ChaineN(u"ch"), formes);
    Mots r;
    for (auto const &f : formes)
        r.push_back(Texte(f.forme));
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (Mots{u"chant", u"chas", u"chat", u"chats", u"chut"}));

    formes.clear();
    // Eight words begin with c; a limit of 3 lets four through, one more than the limit.
    automate->FormesCommencant(ChaineN(u"c"), formes, {}, 3);
    EXPECT_EQ(formes.size(), 4u);

    formes.clear();
    // The forms follow the order of the prefixes given, not that of the alphabet: ut comes before
    // ax.
    automate->FormesCommencant(std::vector<ChaineN>{ChaineN(u"ut"), ChaineN(u"ax")}, formes);
    ASSERT_EQ(formes.size(), 2u);
    EXPECT_EQ(Texte(formes[0].forme), u"ut");
    EXPECT_EQ(Texte(formes[1].forme), u"ax");
}

TEST_P(AutomateRecherche, Jokers)
{
    struct Cas {
        std::u16string motif;
        uint32_t drapeaux;
        Mots attendu;
    };
    // The question mark stands for one character, hyphen included, whereas the star reaches past
    // the hyphen of porte-monnaie only with 0x80. Two stars in a row act as one.
    std::vector<Cas> cas = {
        {u"ch?t", 0, {u"chat", u"chut"}},
        {u"c*t", 0, {u"chant", u"chat", u"chut", u"court"}},
        {u"**s", 0, {u"cafes", u"chas", u"chats"}},
        {u"*s", 0, {u"cafes", u"chas", u"chats"}},
        {u"&#", 0, {u"ax", u"ut"}},
        {u"porte*", 0, {}},
        {u"porte*", 0x80, {u"porte-monnaie"}},
        {u"porte?monnaie", 0, {u"porte-monnaie"}},
        {u"CAF?", 4, {u"café"}},
    };
    for (Cas const &c : cas) {
        AutomateAcycliqueMin::ListeFormes formes;
        automate->FormesPourJoker(ChaineN(c.motif), formes, c.drapeaux);
        Mots r;
        for (auto const &f : formes) {
            r.push_back(Texte(f.forme));
            AutomateAcycliqueMin::_Forme g;
            ASSERT_TRUE(automate->FormePourNo(f.no, g));
            EXPECT_EQ(Texte(g.forme), Texte(f.forme));
        }
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.attendu) << std::string(c.motif.begin(), c.motif.end());
    }
    AutomateAcycliqueMin::ListeFormes formes;
    automate->FormesPourJoker(ChaineN(u"*"), formes, 0x80, 3);
    EXPECT_EQ(formes.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(AvecEtSansLiensParents, AutomateRecherche, ::testing::Bool());
