// Phonetic generation over hand-made models: the probabilities of the search
// (back-off and grouping factors, the factors of short lists), the rule of the
// letter "j", the merge of equal transcriptions, the bounds of the search on
// hostile words, and the reader on truncated, flipped and hostile bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/phonetics/GenerationPhonetique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace rdicophon {
namespace {

nbk::TamponMemoire *Flux(std::vector<unsigned char> const &octets)
{
    auto *t = new nbk::TamponMemoire(octets.empty() ? 1 : octets.size(), true);
    t->Mets(octets.data(), octets.size());
    t->Positionne(0);
    return t;
}

class Generateur : public GenerateurPhonetiqueDonnees {
public:
    explicit Generateur(std::vector<unsigned char> octets) : octets(std::move(octets)) {}
    std::u16string refusee;

protected:
    std::unique_ptr<DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() override
    {
        return std::make_unique<DonneesGenerationPhonetique>(Flux(octets));
    }
    bool AccepteTranscription(ContextePerso const &, nbk::ChaineN const &t) override
    {
        return t.Prete() != refusee;
    }

private:
    std::vector<unsigned char> octets;
};

// "a" is A (3) or E (1); "b" at the end is B alone.
EcrivainGenerationPhonetique ModeleAB(std::vector<uint8_t> const &longueurs = {0})
{
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, longueurs);
    e.Ajoute(u"a", u"", u"", u"A", 3);
    e.Ajoute(u"a", u"", u"", u"E", 1);
    e.Ajoute(u"b$", u"", u"", u"B", 1);
    return e;
}

std::vector<std::pair<double, std::u16string>> Genere(std::vector<unsigned char> const &octets,
                                                      std::u16string const &mot, int maximum = 3,
                                                      std::u16string refusee = {}, bool trace = false)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(octets);
    g.refusee = std::move(refusee);
    g.MetsTrace(trace);
    std::vector<std::pair<double, std::u16string>> r;
    for (auto const &[p, t] : g.Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), maximum))
        r.emplace_back(p, std::u16string(t.Prete()));
    return r;
}

std::vector<unsigned char> Donnees(std::vector<EcrivainGenerationPhonetique> const &modeles)
{
    std::vector<std::vector<unsigned char>> blocs;
    for (auto const &m : modeles)
        blocs.push_back(m.EcrisBloc());
    return EcrivainGenerationPhonetique::EcrisDonnees(blocs);
}

TEST(GenerationPhonetique, ScoresAreTheProductsOfTheirFactors)
{
    std::vector<std::pair<double, std::u16string>> const r = Genere(Donnees({ModeleAB()}), u"AB");
    ASSERT_EQ(r.size(), 2u);
    // A: 3/4 × 0.8 (a list of two); B: 1 × 0.1 (a list of one).
    EXPECT_EQ(r[0].second, u"AB");
    EXPECT_NEAR(r[0].first, 0.75 * 0.8 * 0.1, 1e-9);
    EXPECT_EQ(r[1].second, u"EB");
    EXPECT_NEAR(r[1].first, 0.25 * 0.8 * 0.1, 1e-9);
    // At most the maximum, the best first; none for 0.
    EXPECT_EQ(Genere(Donnees({ModeleAB()}), u"ab", 1).size(), 1u);
    EXPECT_TRUE(Genere(Donnees({ModeleAB()}), u"ab", 0).empty());
    // The language refuses one: the other stays.
    std::vector<std::pair<double, std::u16string>> const sansAB = Genere(Donnees({ModeleAB()}), u"ab", 3, u"AB");
    ASSERT_EQ(sansAB.size(), 1u);
    EXPECT_EQ(sansAB[0].second, u"EB");
}

TEST(GenerationPhonetique, BackOffAndGroupingsLowerTheProbability)
{
    // Contexts of length 1 first: none stored, so length 0 answers, × 0.9 at
    // each unit.
    std::vector<std::pair<double, std::u16string>> const r = Genere(Donnees({ModeleAB({1, 0})}), u"ab");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].second, u"AB");
    EXPECT_NEAR(r[0].first, 0.75 * 0.8 * 0.9 * 0.1 * 0.9, 1e-6);

    // Units of two letters only: grouping 1 answers, × 0.8.
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, {0});
    e.AjouteRegroupement(2, {0});
    e.Ajoute(u"ch", u"", u"", u"S", 1);
    e.Ajoute(u"a$", u"", u"", u"a", 1);
    std::vector<std::pair<double, std::u16string>> const ch = Genere(Donnees({e}), u"cha");
    ASSERT_FALSE(ch.empty());
    EXPECT_EQ(ch[0].second, u"Sa");
    EXPECT_NEAR(ch[0].first, 0.1 * 0.8 * 0.1, 1e-6);

    // The same unit after the same letters takes the sound its phonetic
    // context calls for: "b" is P after A and B after E, in one word and in
    // the next.
    EcrivainGenerationPhonetique pb = ModeleAB({1, 0});
    pb.Ajoute(u"b$", u"a", u"A", u"P", 1);
    pb.Ajoute(u"b$", u"a", u"E", u"V", 1);
    std::vector<unsigned char> const donnees = Donnees({pb});
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(donnees);
    for (char16_t const *mot : {u"ab", u"ab", u"aab"}) {
        std::vector<std::u16string> textes;
        for (auto const &[p, t] : g.Genere(contexte, nbk::ChaineN(mot), 10))
            textes.emplace_back(t.Prete());
        std::u16string const fin = std::u16string(mot).size() == 2 ? u"" : u"A";
        EXPECT_THAT(textes, ::testing::IsSupersetOf({fin + u"AP", fin + u"EV"})) << std::string(mot, mot + 3);
        EXPECT_THAT(textes, ::testing::Not(::testing::Contains(fin + u"EP")));
        EXPECT_THAT(textes, ::testing::Not(::testing::Contains(fin + u"AV")));
    }
}

TEST(GenerationPhonetique, TheLetterJTakesOnlyItsSound)
{
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, {0});
    e.Ajoute(u"j", u"", u"", u"d", 5);
    e.Ajoute(u"j", u"", u"", u"Z", 1);
    e.Ajoute(u"e$", u"", u"", u"@", 1);
    // "d" is the first candidate but lacks "Z": the unit has no candidate.
    EXPECT_TRUE(Genere(Donnees({e}), u"je").empty());
    EcrivainGenerationPhonetique z;
    z.AjouteRegroupement(1, {0});
    z.Ajoute(u"j", u"", u"", u"Z", 5);
    z.Ajoute(u"j", u"", u"", u"d", 1);
    z.Ajoute(u"e$", u"", u"", u"@", 1);
    std::vector<std::pair<double, std::u16string>> const r = Genere(Donnees({z}), u"je");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].second, u"Z@");
}

TEST(GenerationPhonetique, TwoGeneratorsAddTheirProbabilities)
{
    std::vector<std::pair<double, std::u16string>> const r = Genere(Donnees({ModeleAB(), ModeleAB()}), u"ab");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].first, 2 * 0.75 * 0.8 * 0.1, 1e-9);
}

TEST(GenerationPhonetique, SilentUnitsAndHostileWords)
{
    // Every unit silent: the text is empty and refused.
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, {0});
    e.Ajoute(u"h", u"", u"", u"", 1);
    e.Ajoute(u"h$", u"", u"", u"", 1);
    EXPECT_TRUE(Genere(Donnees({e}), u"hh").empty());
    std::vector<unsigned char> const ab = Donnees({ModeleAB()});
    auto const debut = std::chrono::steady_clock::now();
    for (std::u16string const &mot : {std::u16string(), std::u16string(10000, u'a'), std::u16string(u"1234"),
                                      std::u16string(u"?!.,"), std::u16string(1, char16_t(0xD800)),
                                      std::u16string(40, u'a') + u"b"})
        EXPECT_LE(Genere(ab, mot).size(), 3u);
    // Bounded by the call budget, not by the word: far below a second even sanitized.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20));
    // No data, no generator: nothing.
    EXPECT_TRUE(Genere(EcrivainGenerationPhonetique::EcrisDonnees({}), u"ab").empty());
}

// Units of three, two and one letters, with contexts, silent units and units
// padded with "_" and "$".
std::vector<unsigned char> ModeleTroisRegroupements()
{
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(3, {2, 1, 0});
    e.AjouteRegroupement(2, {1, 0});
    e.AjouteRegroupement(1, {0});
    struct Ligne {
        char16_t const *unite, *graphique, *phonetique, *son;
        uint64_t frequence;
    };
    for (Ligne const &l : std::initializer_list<Ligne>{
             {u"a", u"", u"", u"A", 3},      {u"a", u"", u"", u"E", 1},      {u"a", u"_b", u"_B", u"O", 2},
             {u"b", u"", u"", u"B", 2},      {u"b", u"", u"", u"", 1},       {u"b$", u"", u"", u"P", 1},
             {u"a$", u"", u"", u"A", 1},     {u"ab", u"", u"", u"Ab", 2},    {u"ab", u"!", u"!", u"Ap", 1},
             {u"ab$", u"", u"", u"AB", 1},   {u"_ab", u"", u"", u"@b", 1},   {u"a_", u"", u"", u"A", 1},
             {u"_", u"", u"", u"", 1},       {u"_a", u"", u"", u"A", 2},     {u"__a", u"", u"", u"a", 1},
             {u"$", u"", u"", u"", 1},       {u"ba", u"b", u"B", u"BA", 1},  {u"bab", u"", u"", u"BAB", 1},
             {u"_$", u"", u"", u"", 1},      {u"a_b$", u"", u"", u"X", 1}})
        e.Ajoute(l.unite, l.graphique, l.phonetique, l.son, l.frequence);
    return Donnees({e});
}

std::vector<std::u16string> const kMotsTroisRegroupements = {
    u"a", u"ab", u"ba", u"abab", u"babab", u"a_b", u"ab_", u"_ab", u"a$b", u"ab$", u"a__b", u"_", u"$", u"b$a_",
    u"aaaaaaaa", u"bbbbbb"};

TEST(GenerationPhonetique, UnitsTheDataNeverSawChangeNoAnswer)
{
    // Without a trace the search skips a unit the data does not hold without
    // cutting it from the word, when putting it back would give the word back
    // unchanged; a trace takes every unit. Both must answer alike, also for
    // words whose units end with the "_" and "$" that putting back drops.
    std::vector<unsigned char> const donnees = ModeleTroisRegroupements();
    for (std::u16string const &mot : kMotsTroisRegroupements) {
        std::vector<std::pair<double, std::u16string>> const sans = Genere(donnees, mot, 50);
        std::vector<std::pair<double, std::u16string>> const avec = Genere(donnees, mot, 50, {}, true);
        EXPECT_EQ(sans, avec) << std::string(mot.begin(), mot.end());
    }
    // The model answers at all, so that the comparison says something.
    EXPECT_FALSE(Genere(donnees, u"abab", 50).empty());
}

// A model shaped like the trained ones: units of three, two and one letters
// (with "$" at the end of a word and "_" before its start), every context
// length from 3 to 0, lists of one to seven candidates, silent ones, a "j"
// whose sounds lack "Z", and letters beyond Latin-1 in both alphabets. Made
// from a fixed sequence, so that every run searches the same tables.
std::vector<unsigned char> ModeleRiche()
{
    EcrivainGenerationPhonetique e;
    for (uint8_t taille : {3, 2, 1})
        e.AjouteRegroupement(taille, {3, 2, 1, 0});
    std::mt19937 alea(20240607u);
    auto const tire = [&alea](std::size_t n) { return static_cast<std::size_t>(alea() % n); };
    std::u16string const lettres = u"abcdeijlnorst'-œ";
    std::vector<std::u16string> const sons = {u"A", u"E", u"O", u"B", u"K", u"S", u"Z", u"", u"Ab", u"iZ", u"ɔ", u"t@"};
    std::vector<std::u16string> unites;
    for (char16_t a : lettres) {
        unites.push_back(std::u16string(1, a));
        unites.push_back(std::u16string(1, a) + u"$");
        unites.push_back(u"_" + std::u16string(1, a));
        for (char16_t b : lettres)
            if (tire(3) == 0)
                unites.push_back(std::u16string{a, b});
    }
    for (char16_t const *u : {u"eau", u"oin", u"ent$", u"es$", u"__a", u"_ch", u"ch", u"qu", u"j$", u"ill", u"$", u"_$"})
        unites.push_back(u);
    auto const contexte = [&](std::size_t l, std::u16string const &alphabet) {
        std::u16string c;
        for (std::size_t n = 0; n < l; ++n)
            c += alphabet[tire(alphabet.size())];
        if (l > 0 && tire(4) == 0)
            c = std::u16string(l - 1, u'_') + u"!";
        return c;
    };
    std::u16string const phonemes = u"AEOBKSZbɔ@";
    for (std::u16string const &u : unites) {
        for (std::size_t l : {0, 1, 1, 2, 2, 3, 3, 3}) {
            std::u16string const g = contexte(l, lettres), ph = contexte(l, phonemes);
            std::size_t const n = 1 + tire(7);
            for (std::size_t k = 0; k < n; ++k)
                e.Ajoute(u, g, ph, sons[tire(sons.size())], 1 + tire(20));
            // Most lists of a "j" start with a sound the letter may take.
            if (u.find(u'j') != std::u16string::npos && tire(4) != 0)
                e.Ajoute(u, g, ph, u"Z", 21 + tire(5));
        }
    }
    return Donnees({e, ModeleAB()});
}

std::vector<std::u16string> MotsDeToutesFormes()
{
    std::u16string soixante;
    while (soixante.size() < 60)
        soixante += u"abcdeijlnorst";
    soixante.resize(60);
    return {u"", u"a", u"j", u"e", soixante, soixante + u"abcd", soixante + u"abcde", u"l'eau", u"aujourd'hui",
            u"arc-en-ciel", u"-", u"'", u"2024", u"a1b2", u"œuvre", u"ÿæ", u"中文",
            std::u16string(1, char16_t(0xD800)), u"jojo", u"chaos", u"eaux", u"oint", u"bastille", u"____", u"$$",
            u"a_b$", u"tresse", u"ab", u"ba"};
}

TEST(GenerationPhonetique, ShortcutsChangeNoAnswerOnWordsOfEveryShape)
{
    // The plain search (the traced one: every unit taken, every list found
    // through the block's record, nothing kept from word to word) against the
    // search with its shortcuts, on one generator asked every word in turn,
    // twice over in both orders: the same transcriptions with the same
    // probabilities, bit for bit.
    std::vector<unsigned char> const donnees = ModeleRiche();
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Generateur rapide(donnees), plein(donnees);
    plein.MetsTrace(true);
    std::vector<std::u16string> const formes = MotsDeToutesFormes();
    std::vector<std::u16string> mots = formes;
    mots.insert(mots.end(), formes.rbegin(), formes.rend());
    int repondus = 0;
    for (int maximum : {3, 50}) {
        for (std::u16string const &mot : mots) {
            auto const texte = [](nbk::ListeT<std::pair<double, nbk::ChaineN>> const &l) {
                std::vector<std::pair<double, std::u16string>> r;
                for (auto const &[p, t] : l)
                    r.emplace_back(p, std::u16string(t.Prete()));
                return r;
            };
            auto const attendu = [&] {
                ::testing::internal::CaptureStderr();
                auto r = texte(plein.Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), maximum));
                ::testing::internal::GetCapturedStderr();
                return r;
            }();
            std::vector<std::pair<double, std::u16string>> const obtenu =
                texte(rapide.Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), maximum));
            EXPECT_EQ(obtenu, attendu) << QString::fromStdU16String(mot).toStdString() << " " << maximum;
            EXPECT_LE(obtenu.size(), static_cast<std::size_t>(maximum));
            repondus += obtenu.empty() ? 0 : 1;
        }
    }
    // Most words get answers, so that the comparison says something; the
    // longest (past 64 letters) and the empty word none.
    EXPECT_GT(repondus, static_cast<int>(mots.size()));
    EXPECT_TRUE(Genere(donnees, MotsDeToutesFormes()[6]).empty());
    EXPECT_FALSE(Genere(donnees, MotsDeToutesFormes()[4]).empty());
}

TEST(GenerationPhonetique, AWordAnswersAsWellAfterOthers)
{
    // A generator keeps what its searches found from one word to the next:
    // a word must get the answer it gets from a fresh generator, whatever
    // words came before it, in either order and asked again.
    std::vector<unsigned char> const donnees = ModeleTroisRegroupements();
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(donnees);
    std::vector<std::u16string> mots = kMotsTroisRegroupements;
    mots.insert(mots.end(), kMotsTroisRegroupements.rbegin(), kMotsTroisRegroupements.rend());
    for (std::u16string const &mot : mots) {
        std::vector<std::pair<double, std::u16string>> apres;
        for (auto const &[p, t] : g.Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), 50))
            apres.emplace_back(p, std::u16string(t.Prete()));
        EXPECT_EQ(apres, Genere(donnees, mot, 50)) << std::string(mot.begin(), mot.end());
        // The traced search keeps nothing from word to word.
        EXPECT_EQ(apres, Genere(donnees, mot, 50, {}, true)) << std::string(mot.begin(), mot.end());
    }
}

TEST(GenerationPhonetique, TheTraceShowsEachTranscriptionThatEnters)
{
    // "ab": the unit "a" (A, 3/4 of a list of two: × 0.8), then "b$" (B
    // alone: × 0.1). Each complete transcription kept is shown with its
    // parts, its score, and a closing "===".
    ::testing::internal::CaptureStderr();
    std::vector<std::pair<double, std::u16string>> const r = Genere(Donnees({ModeleAB()}), u"ab", 3, u"EB", true);
    std::string const trace = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(trace.find("(a)\nb$\n(0.6, 0.1)\n(A, B)\nAB\n0.06\n===\n"), std::string::npos) << trace;
    // The one the language refuses never enters, and is not shown as entering.
    EXPECT_EQ(trace.find("(E, B)"), std::string::npos) << trace;
}

// ---- The reader ----

TEST(DonneesGenerationPhonetique, ReadsTheWritersBlocks)
{
    DonneesGenerationPhonetique d(Flux(Donnees({ModeleAB({1, 0}), ModeleAB()})));
    ASSERT_EQ(d.NombreGenerateurs(), 2u);
    std::shared_ptr<DonneeGenerationPhonetique> const b = d.PreteGenerateur(0);
    ASSERT_EQ(b->PreteAlignements().Taille(), 1u);
    EXPECT_EQ(b->PreteAlignements()[0].tailleUnite, 1);
    EXPECT_EQ(b->PreteAlignements()[0].longueursContexte.Taille(), 2u);
    PhonemeFrequenceTest *r = nullptr;
    b->DonnePhonemeFrequence(nbk::ChaineN(u"a"), nbk::ChaineN(), nbk::ChaineN(), 1, r);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->phoneme, nbk::ChaineN(u"E"));
    EXPECT_EQ(r->total, 4u);
    EXPECT_EQ(r->nbCandidats, 2u);
    EXPECT_DOUBLE_EQ(r->probabilite, 0.25);
    // Beyond the list, an unknown unit or context: nothing, the record untouched.
    PhonemeFrequenceTest *aucun = nullptr;
    b->DonnePhonemeFrequence(nbk::ChaineN(u"a"), nbk::ChaineN(), nbk::ChaineN(), 2, aucun);
    EXPECT_EQ(aucun, nullptr);
    EXPECT_EQ(b->NbCandidatsDernierResultat(), 2u);
    b->DonnePhonemeFrequence(nbk::ChaineN(u"zz"), nbk::ChaineN(), nbk::ChaineN(), 0, aucun);
    b->DonnePhonemeFrequence(nbk::ChaineN(u"a"), nbk::ChaineN(u"q"), nbk::ChaineN(), 0, aucun);
    // The last unit ("b$" here is after "a" and "!") reads its end entry.
    b->DonnePhonemeFrequence(nbk::ChaineN(u"b$"), nbk::ChaineN(), nbk::ChaineN(), 0, aucun);
    ASSERT_NE(aucun, nullptr);
    EXPECT_EQ(aucun->phoneme, nbk::ChaineN(u"B"));
    EXPECT_THROW(d.PreteGenerateur(2), nbk::exceptions::IndexHorsBorne);
}

// A search reads a unit's next candidates from the list it found: the same
// answers as a look-up, and a list this block did not find (beyond the lists
// area, or longer than what is left of it) gives nothing.
TEST(DonneesGenerationPhonetique, AListFoundGivesItsOtherCandidates)
{
    DonneesGenerationPhonetique d(Flux(Donnees({ModeleAB()})));
    std::shared_ptr<DonneeGenerationPhonetique> const b = d.PreteGenerateur(0);
    PhonemeFrequenceTest *r = nullptr;
    b->DonnePhonemeFrequence(nbk::ChaineN(u"a"), nbk::ChaineN(), nbk::ChaineN(), 0, r);
    ASSERT_NE(r, nullptr);
    DonneeGenerationPhonetique::ListeLue const liste = b->DerniereListe();
    EXPECT_EQ(liste.n, 2u);
    EXPECT_EQ(liste.total, 4u);
    // Another look-up in between, then the list again.
    PhonemeFrequenceTest *autre = nullptr;
    b->DonnePhonemeFrequence(nbk::ChaineN(u"b$"), nbk::ChaineN(), nbk::ChaineN(), 0, autre);
    ASSERT_NE(autre, nullptr);
    PhonemeFrequenceTest *second = nullptr;
    b->DonnePhonemeFrequence(liste, 1, second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->phoneme, nbk::ChaineN(u"E"));
    EXPECT_DOUBLE_EQ(second->probabilite, 0.25);
    EXPECT_EQ(b->NbCandidatsDernierResultat(), 2u);

    using L = DonneeGenerationPhonetique::ListeLue;
    L const hostiles[] = {
        {liste.debut, liste.n + 1000000, liste.total},
        {uint64_t(1) << 40, 1, 1},
        {~uint64_t(0), 2, 4},
        {liste.debut, ~uint64_t(0), 4},
        {liste.debut, liste.n, 0},
    };
    for (L const &h : hostiles) {
        PhonemeFrequenceTest *aucun = nullptr;
        b->DonnePhonemeFrequence(h, 0, aucun);
        EXPECT_EQ(aucun, nullptr) << h.debut << " " << h.n;
        // The search's own read refuses them alike, also a count whose bytes
        // overflow 64 bits.
        std::u16string_view phoneme;
        double probabilite = 0;
        EXPECT_FALSE(b->LisCandidat(h, 0, phoneme, probabilite)) << h.debut << " " << h.n;
    }
    std::u16string_view phoneme;
    double probabilite = 0;
    EXPECT_FALSE(b->LisCandidat(L{0, uint64_t(1) << 62, 4}, 0, phoneme, probabilite));
    // And reads what the record reads.
    ASSERT_TRUE(b->LisCandidat(liste, 1, phoneme, probabilite));
    EXPECT_EQ(phoneme, u"E");
    EXPECT_DOUBLE_EQ(probabilite, 0.25);
}

// A block keeps the lists it has read: every answer must stay the stored one
// however the look-ups come, again, in another order, past the point where the
// kept lists start again, or with the letters shifted from the unit to a
// context.
TEST(DonneesGenerationPhonetique, ListsReadAgainGiveTheSameCandidates)
{
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(2, {1, 0});
    auto const unite = [](int i) {
        return std::u16string{char16_t(u'a' + i % 26), char16_t(u'a' + i / 26 % 26), char16_t(u'0' + i / 676)};
    };
    int const nombre = 9000;
    for (int i = 0; i < nombre; ++i) {
        e.Ajoute(unite(i), u"", u"", std::u16string(1, char16_t(u'A' + i % 25)), 1 + i % 7);
        e.Ajoute(unite(i), u"", u"", u"Z", 8);
    }
    // "ab" + "c" against "a" + "bc": the same letters, other lists.
    e.Ajoute(u"ab", u"c", u"", u"X", 1);
    e.Ajoute(u"a", u"bc", u"", u"Y", 1);
    DonneesGenerationPhonetique d(Flux(Donnees({e})));
    std::shared_ptr<DonneeGenerationPhonetique> const b = d.PreteGenerateur(0);
    // The candidate's phoneme and its list's total; "-" when there is none.
    auto const lis = [&](std::u16string const &u, std::u16string const &g, uint32_t indice) {
        PhonemeFrequenceTest *r = nullptr;
        b->DonnePhonemeFrequence(std::u16string_view(u), std::u16string_view(g), std::u16string_view(), indice, r);
        return r == nullptr ? std::make_pair(std::u16string(u"-"), uint64_t(0))
                            : std::make_pair(std::u16string(r->phoneme.Prete()), r->total);
    };
    using Lu = std::pair<std::u16string, uint64_t>;
    for (int tour = 0; tour < 2; ++tour) {
        for (int k = 0; k < nombre; ++k) {
            int const i = tour == 0 ? k : nombre - 1 - k;
            uint64_t const total = 9 + uint64_t(i % 7);
            ASSERT_EQ(lis(unite(i), u"", 0), Lu(u"Z", total)) << i;
            ASSERT_EQ(lis(unite(i), u"", 1), Lu(std::u16string(1, char16_t(u'A' + i % 25)), total)) << i;
            ASSERT_EQ(lis(unite(i), u"", 2), Lu(u"-", 0)) << i;
            EXPECT_EQ(b->NbCandidatsDernierResultat(), 2u);
        }
        EXPECT_EQ(lis(u"ab", u"c", 0), Lu(u"X", 1));
        EXPECT_EQ(lis(u"a", u"bc", 0), Lu(u"Y", 1));
        EXPECT_EQ(lis(u"abc", u"", 0), Lu(u"-", 0));
        EXPECT_EQ(b->NbCandidatsDernierResultat(), 0u);
    }
}

// Every look-up answers what the writer was given, whatever the contexts are
// made of: one to three characters (the form searches ask most), four, some
// beyond U+00FF, more than 255 different characters in one kind of context,
// none, unknown ones, or a list of more than 255 candidates. Each case is
// asked for every candidate, beside every context of the other kind.
TEST(DonneesGenerationPhonetique, EveryKindOfContextFindsItsLists)
{
    struct Ligne {
        std::u16string unite, graphique, phonetique, phoneme;
        uint64_t frequence;
    };
    struct Cas {
        char const *nom;
        std::vector<Ligne> lignes;
    };
    std::vector<Cas> cas = {
        {"short, long and wide contexts",
         {{u"a", u"", u"", u"A", 5},
          {u"a", u"", u"", u"E", 2},
          {u"a", u"b", u"", u"O", 4},
          {u"a", u"b", u"B", u"U", 3},
          {u"a", u"bcd", u"", u"I", 2},
          {u"a", u"bcd", u"BCD", u"Y", 7},
          {u"a", u"bcde", u"", u"W", 6},
          {u"a", u"", u"BCDE", u"V", 1},
          {u"a", u"\u00e9t", u"\u014b", u"N", 9},
          {u"a", u"\u0101", u"\u0283\u0254", u"S", 8},
          {u"a", u"__b", u"__B", u"Q", 2},
          {u"b$", u"a", u"A", u"B", 1},
          {u"\u0101", u"", u"", u"M", 3}}},
        {"more than 255 characters of contexts", {}},
        {"a list of more than 255 candidates", {}},
    };
    for (int i = 0; i < 260; ++i) {
        cas[1].lignes.push_back({u"a", std::u16string(1, char16_t(0x100 + i)), u"", u"P", uint64_t(1 + i)});
        cas[1].lignes.push_back({u"a", u"x", std::u16string(1, char16_t(0x400 + i)), u"R", uint64_t(1 + i)});
        cas[2].lignes.push_back({u"a", u"", u"", std::u16string(1, char16_t(0x100 + i)), uint64_t(1 + i)});
    }
    cas[2].lignes.push_back({u"b", u"c", u"", u"C", 1});
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrivainGenerationPhonetique e;
        e.AjouteRegroupement(1, {0});
        // (unit, graphic, phonetic) -> (phoneme, frequency), most frequent first.
        std::map<std::tuple<std::u16string, std::u16string, std::u16string>, std::vector<std::pair<std::u16string, uint64_t>>>
            attendu;
        std::set<std::u16string> unites{u"zz", u"\u0102"}, graphiques{u"", u"q", u"bc", u"bcdf", u"\u0103"},
            phonetiques{u"", u"Q", u"\u0284", u"BCDF"};
        for (Ligne const &l : c.lignes) {
            e.Ajoute(l.unite, l.graphique, l.phonetique, l.phoneme, l.frequence);
            attendu[{l.unite, l.graphique, l.phonetique}].emplace_back(l.phoneme, l.frequence);
            unites.insert(l.unite);
            graphiques.insert(l.graphique);
            phonetiques.insert(l.phonetique);
        }
        for (auto &[cle, liste] : attendu)
            std::stable_sort(liste.begin(), liste.end(), [](auto const &x, auto const &y) { return x.second > y.second; });
        DonneesGenerationPhonetique d(Flux(Donnees({e})));
        std::shared_ptr<DonneeGenerationPhonetique> const b = d.PreteGenerateur(0);
        for (int tour = 0; tour < 2; ++tour) {
            for (std::u16string const &u : unites)
                for (std::u16string const &g : graphiques)
                    for (std::u16string const &ph : phonetiques) {
                        auto const it = attendu.find({u, g, ph});
                        std::size_t const n = it == attendu.end() ? 0 : it->second.size();
                        uint64_t total = 0;
                        for (std::size_t k = 0; k < n; ++k)
                            total += it->second[k].second;
                        for (std::size_t k = 0; k <= n; ++k) {
                            PhonemeFrequenceTest *r = nullptr;
                            b->DonnePhonemeFrequence(std::u16string_view(u), std::u16string_view(g),
                                                     std::u16string_view(ph), static_cast<uint32_t>(k), r);
                            std::string const ou = to_string(UniChaine(u + u"|" + g + u"|" + ph)) + " #" + std::to_string(k);
                            if (k == n) {
                                ASSERT_EQ(r, nullptr) << ou;
                                continue;
                            }
                            ASSERT_NE(r, nullptr) << ou;
                            EXPECT_EQ(std::u16string(r->phoneme.Prete()), it->second[k].first) << ou;
                            EXPECT_EQ(r->total, total) << ou;
                            EXPECT_EQ(r->nbCandidats, n) << ou;
                            EXPECT_DOUBLE_EQ(r->probabilite, double(it->second[k].second) / double(total)) << ou;
                        }
                    }
        }
    }
}

// Where table 1 starts in a block of one grouping of n context lengths.
uint64_t DebutTable1(std::vector<unsigned char> const &bloc, uint64_t n)
{
    nbk::TamponMemoire *flux = Flux(bloc);
    std::unique_ptr<nbk::TamponMemoire> garde(flux);
    uint64_t p = 0;
    for (int i = 0; i < 4; ++i)
        p += nbk::AutomateAcycliqueMin::DonneTailleTotal(*flux, p);
    return p + 1 + 1 + 1 + n; // G, the unit size, L, the lengths
}

TEST(DonneesGenerationPhonetique, HostileTablesAreRefusedOrFindNothing)
{
    std::vector<unsigned char> const bloc = ModeleAB().EcrisBloc();
    uint64_t const t1 = DebutTable1(bloc, 1);
    uint32_t c1 = 0;
    std::memcpy(&c1, bloc.data() + t1, 4);
    ASSERT_GE(c1, 2u);
    uint8_t const w1 = bloc[t1 + 4];
    auto const lit = [](std::vector<unsigned char> b) {
        return EcrivainGenerationPhonetique::EcrisDonnees({std::move(b)});
    };
    // A width above 8, a table larger than the stream: refused at opening.
    std::vector<unsigned char> large = bloc;
    large[t1 + 4] = 9;
    EXPECT_THROW(DonneesGenerationPhonetique(Flux(lit(large))), nbk::exceptions::TableNonValide);
    std::vector<unsigned char> enorme = bloc;
    enorme[t1 + 3] = 0x7F;
    EXPECT_THROW(DonneesGenerationPhonetique(Flux(lit(enorme))), nbk::exceptions::TableNonValide);
    // Ranges that end before they start, or beyond table 2: no candidate.
    for (unsigned char valeur : {0x00, 0xFF}) {
        std::vector<unsigned char> b = bloc;
        for (uint32_t u = 0; u < c1; ++u)
            b[t1 + 5 + u * w1] = u % 2 == 0 ? 0xFF : valeur;
        DonneesGenerationPhonetique d(Flux(lit(b)));
        for (char16_t const *unite : {u"a", u"b$", u"!"}) {
            PhonemeFrequenceTest *r = nullptr;
            d.PreteGenerateur(0)->DonnePhonemeFrequence(nbk::ChaineN(unite), nbk::ChaineN(), nbk::ChaineN(), 0, r);
            EXPECT_EQ(r, nullptr);
        }
    }
}

// Table 2 with a unit's contexts repeated or out of order (the reader lays
// out every entry, not only those a halving would meet): each look-up reads
// inside the stream and answers from its unit's own lists or not at all, and
// the untouched unit still answers.
TEST(DonneesGenerationPhonetique, ContextsRepeatedOrOutOfOrderStayInTheirUnit)
{
    EcrivainGenerationPhonetique e;
    e.AjouteRegroupement(1, {1, 0});
    e.Ajoute(u"a", u"b", u"", u"A", 3);
    e.Ajoute(u"a", u"c", u"", u"E", 2);
    e.Ajoute(u"a", u"d", u"", u"I", 1);
    e.Ajoute(u"b$", u"", u"", u"B", 1);
    std::vector<unsigned char> const bloc = e.EcrisBloc();
    uint64_t const t1 = DebutTable1(bloc, 2);
    uint32_t c1 = 0, c2 = 0;
    std::memcpy(&c1, bloc.data() + t1, 4);
    uint8_t const w1 = bloc[t1 + 4];
    uint64_t const t2 = t1 + 5 + uint64_t(c1) * w1;
    std::memcpy(&c2, bloc.data() + t2, 4);
    uint8_t const k2 = bloc[t2 + 4], v2 = bloc[t2 + 5];
    ASSERT_EQ(k2, 1);
    ASSERT_GE(c2, 5u); // a's three contexts, b$'s one, the end entry
    uint64_t const entrees = t2 + 6;
    auto const cle = [&](std::vector<unsigned char> &b, uint32_t i) -> unsigned char & { return b[entrees + i * (k2 + v2)]; };
    std::vector<std::vector<unsigned char>> abimes;
    // a's entries are those of a context (b$ has only the empty one, key 0):
    // each pair of neighbours, the end entry left alone.
    std::vector<unsigned char> lu = bloc;
    for (uint32_t i = 0; i + 2 < c2; ++i) {
        if (cle(lu, i) == 0 || cle(lu, i + 1) == 0)
            continue;
        std::vector<unsigned char> repete = bloc, inverse = bloc;
        cle(repete, i + 1) = cle(repete, i);
        std::swap(cle(inverse, i), cle(inverse, i + 1));
        abimes.push_back(repete);
        abimes.push_back(inverse);
    }
    ASSERT_EQ(abimes.size(), 4u);
    for (std::vector<unsigned char> const &b : abimes) {
        DonneesGenerationPhonetique d(Flux(EcrivainGenerationPhonetique::EcrisDonnees({b})));
        std::shared_ptr<DonneeGenerationPhonetique> const g = d.PreteGenerateur(0);
        for (char16_t const *contexte : {u"b", u"c", u"d", u"q"})
            for (uint32_t k = 0; k < 2; ++k) {
                PhonemeFrequenceTest *r = nullptr;
                g->DonnePhonemeFrequence(nbk::ChaineN(u"a"), nbk::ChaineN(contexte), nbk::ChaineN(), k, r);
                if (r != nullptr) {
                    EXPECT_THAT(std::u16string(r->phoneme.Prete()), ::testing::AnyOf(u"A", u"E", u"I"));
                    EXPECT_EQ(r->nbCandidats, 1u);
                }
            }
        PhonemeFrequenceTest *r = nullptr;
        g->DonnePhonemeFrequence(nbk::ChaineN(u"b$"), nbk::ChaineN(), nbk::ChaineN(), 0, r);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->phoneme, nbk::ChaineN(u"B"));
    }
}

TEST(DonneesGenerationPhonetique, TruncatedOrFlippedBytesAreReadSafely)
{
    std::vector<unsigned char> const octets = Donnees({ModeleAB({1, 0})});
    auto const essaie = [](std::vector<unsigned char> const &b) {
        try {
            ::testing::NiceMock<fixture::ContextePersoFake> contexte;
            // Several words on one generator: what a search keeps for the
            // next word comes from damaged data too.
            Generateur g(b);
            for (char16_t const *mot : {u"ab", u"ba", u"abab", u"ab"})
                (void)g.Genere(contexte, nbk::ChaineN(mot), 3);
            DonneesGenerationPhonetique d(Flux(b));
            for (uint64_t i = 0; i < d.NombreGenerateurs(); ++i)
                for (char16_t const *unite : {u"a", u"b$", u"!"}) {
                    PhonemeFrequenceTest *r = nullptr;
                    d.PreteGenerateur(i)->DonnePhonemeFrequence(nbk::ChaineN(unite), nbk::ChaineN(u"!"),
                                                                nbk::ChaineN(u"!"), 0, r);
                }
        } catch (nbk::exceptions::TableNonValide const &) {
        }
    };
    for (size_t n = 0; n < octets.size(); ++n)
        essaie(std::vector<unsigned char>(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(n)));
    for (size_t i = 0; i < octets.size(); ++i)
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> b = octets;
            b[i] ^= masque;
            essaie(b);
        }
}

} // namespace
} // namespace rdicophon
