// The modules' pronunciations and homophones on the staged data (espeak-ng's
// transcriptions of the lexicons): real words in both languages, the sounds
// that choose "a" or "an", and the readers on truncated and damaged bytes.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/NumerosMots.h"
#include "modules/en/AlphabetEN.h"

namespace modules {
namespace {

// Looks up real words in the French and English data of the stage directory, then reads a small
// index built in memory, whole and damaged. The data of both languages are loaded once and shared
// by the tests of the fixture. A written form is first turned into word numbers by the lexicon,
// and these numbers are the keys into the homophones. The last test needs no staged data: it cuts
// or alters the bytes of the small index and checks that the reader either answers or throws the
// library's exception.
UniChemin Stage(char const *relatif)
{
    // With the variable unset Qt returns an empty string, and the path then starts at the root, as
    // "/LingFR/lexique.fr.qlx", not in the current directory.
    return UniChemin(qEnvironmentVariable("QUORVEL_STAGE_DIR") + "/" + relatif);
}

// The three readers of one language. They go together: a word number found in this lexicon is
// looked up in the homophones beside it, so the readers of two languages must not be mixed.
struct Langue {
    std::unique_ptr<lexique::Lexique> lexique;
    std::unique_ptr<PrononciationsLexique> prononciations;
    std::unique_ptr<DonneesHomophones> homophones;
};

// The loaded data are static and shared; the fake context is a plain member, so each test gets a
// new one.
class PrononciationsStage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fr = new Langue{std::make_unique<lexique::Lexique>(Stage("LingFR/lexique.fr.qlx")),
                        std::make_unique<PrononciationsLexique>(Stage("LingFR/Merlace.11.psi")),
                        std::make_unique<DonneesHomophones>(UniChaine(Stage("LingFR/Merlace.26.FR.psi")))};
        en = new Langue{std::make_unique<lexique::Lexique>(Stage("LingEN/lexique.en.qlx")),
                        std::make_unique<PrononciationsLexique>(Stage("LingEN/Merlace.11.EN.psi")),
                        std::make_unique<DonneesHomophones>(UniChaine(Stage("LingEN/Merlace.26.EN.psi")))};
    }
    static void TearDownTestSuite()
    {
        delete fr;
        delete en;
        // Reset so that a second run of the suite in the same process, as with --gtest_repeat,
        // does not start from dangling pointers.
        fr = en = nullptr;
    }

    // The word numbers of a form.
    static std::vector<uint32_t> Mots(Langue const &l, std::u16string_view forme)
    {
        std::vector<lexique::Lexique::Lecture> lectures;
        l.lexique->Lectures(nbk::ChaineN(forme), lectures);
        std::vector<uint32_t> nos;
        // Keeps the readings written exactly as asked; one that differs, if only by a capital,
        // gives no number.
        for (auto const &x : lectures)
            if (x.forme == forme)
                nos.push_back(static_cast<uint32_t>(lexique::NoMotDeLecture(x)));
        // Several readings can share a word number. Sorting puts equal numbers side by side, as
        // std::unique needs: 7, 3, 7 becomes 3, 7, 7, then 3, 7.
        std::sort(nos.begin(), nos.end());
        nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
        return nos;
    }
    // The spellings of the homophones of a form, as their words' own forms.
    static std::set<std::u16string> Homophones(Langue const &l, std::u16string_view forme)
    {
        std::set<std::u16string> sortie;
        for (uint32_t no : Mots(l, forme)) {
            // The number comes from this very form, so the word must contain it. The index is
            // checked while still signed, since the cast to uint8_t below would turn -1 into 255.
            int const indice = IndiceFormeDansMot(*l.lexique, no, forme);
            EXPECT_GE(indice, 0);
            for (Homophone const &h : HomophonesDeForme(*l.homophones, *l.lexique, no, static_cast<uint8_t>(indice))) {
                std::vector<lexique::Lexique::Lecture> formes;
                // The first form listed stands for the word, so the set holds one spelling for
                // each homophone, whichever of its forms sounds alike.
                l.lexique->FormesEntree(h.noMot, 0, formes);
                if (!formes.empty())
                    sortie.insert(formes.front().forme);
            }
        }
        return sortie;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite. The tests only
    // read through them.
    static inline Langue *fr = nullptr;
    static inline Langue *en = nullptr;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(PrononciationsStage, RealWordsHaveTheirPronunciations)
{
    // The first transcription, or an empty text when there is none, so that a word without
    // pronunciation fails the comparison instead of calling front() on an empty vector.
    auto const premiere = [&](Langue const &l, std::u16string_view forme) {
        std::vector<Prononciation> const p = PrononciationsDeTexte(contexte, *l.lexique, *l.prononciations, forme);
        return p.empty() ? std::u16string() : p.front().transcription;
    };
    EXPECT_EQ(premiere(*fr, u"vert"), u"vèr");
    EXPECT_EQ(premiere(*fr, u"maison"), u"mèzô");
    // The voices agree on "see": one pronunciation for every region.
    std::vector<Prononciation> const voir = PrononciationsDeTexte(contexte, *en->lexique, *en->prononciations, u"see");
    // Stops the test here if the count is wrong, before the elements are indexed.
    ASSERT_EQ(voir.size(), 1u);
    EXPECT_EQ(voir[0].region, 0);
    EXPECT_EQ(voir[0].transcription, u"ˈsiː");
    // They differ on "tomato": the US one then the UK one.
    std::vector<Prononciation> const tomate =
        PrononciationsDeTexte(contexte, *en->lexique, *en->prononciations, u"tomato");
    ASSERT_EQ(tomate.size(), 2u);
    EXPECT_EQ(tomate[0].region, 1);
    EXPECT_EQ(tomate[1].region, 2);
    EXPECT_NE(tomate[0].transcription, tomate[1].transcription);
    EXPECT_TRUE(PrononciationsDeTexte(contexte, *en->lexique, *en->prononciations, u"zzqxw").empty());
}

TEST_F(PrononciationsStage, TheSoundChoosesAOrAn)
{
    // Spelling and sound disagree in most of these: "hour" and "honest" start with a consonant
    // letter and a vowel sound, "university", "one" and "European" the reverse. A rule based on
    // letters would fail on them.
    struct Cas {
        char16_t const *mot;
        bool voyelle;
    } const cas[] = {{u"hour", true},   {u"honest", true},    {u"apple", true},  {u"umbrella", true},
                     {u"university", false}, {u"one", false}, {u"house", false}, {u"European", false}};
    for (Cas const &c : cas) {
        std::vector<Prononciation> const p = PrononciationsDeTexte(contexte, *en->lexique, *en->prononciations, c.mot);
        // Without this check a word with no pronunciation would pass, as the loop below would have
        // nothing to test.
        ASSERT_FALSE(p.empty()) << QString::fromStdU16String(c.mot).toStdString();
        // Each region's pronunciation must give the same answer, not just the first.
        for (Prononciation const &x : p)
            EXPECT_EQ(alphabet_en::CommenceParVoyelle(x.transcription), c.voyelle)
                << QString::fromStdU16String(c.mot).toStdString() << " "
                << QString::fromStdU16String(x.transcription).toStdString();
    }
    EXPECT_FALSE(alphabet_en::CommenceParVoyelle(u""));
    // The leading stress mark is passed over: the sound after it decides.
    EXPECT_TRUE(alphabet_en::CommenceParVoyelle(u"ˈaʊ_ɚ"));
}

TEST_F(PrononciationsStage, HomophonesOfRealWords)
{
    std::set<std::u16string> const vert = Homophones(*fr, u"vert");
    // Looks for each expected spelling in the set, so further homophones in the data do not break
    // the test.
    for (char16_t const *m : {u"ver", u"verre", u"vers"})
        EXPECT_EQ(vert.count(m), 1u) << QString::fromStdU16String(m).toStdString();
    // The noun "vert" is spelt as the adjective: no homophone of it.
    EXPECT_EQ(vert.count(u"vert"), 0u);
    std::set<std::u16string> const site = Homophones(*en, u"site");
    EXPECT_EQ(site.count(u"sight"), 1u);
    EXPECT_EQ(site.count(u"cite"), 1u);
    // espeak stresses "there" and not "their": the key ignores stress.
    EXPECT_EQ(Homophones(*en, u"their").count(u"there"), 1u);
    // The data pair "father" with the name "Father": alike but for capitals,
    // the same word to the reader.
    std::set<std::u16string> const father = Homophones(*en, u"father");
    EXPECT_EQ(father.count(u"Father"), 0u);
    EXPECT_EQ(father.count(u"father"), 0u);
    // An unknown form has no word number, so the lookup of homophones is never reached.
    EXPECT_TRUE(Homophones(*fr, u"zzqxw").empty());
}

// ---- Damaged data ----

std::vector<unsigned char> PetitIndex()
{
    using Index = dicophono::IndexationPhonetisation;
    nbk::ListeT<Index::Entree> entrees;
    for (uint32_t mot : {3u, 5u, 9u}) {
        nbk::ListeT<Index::Valeur> valeurs;
        Index::Valeur v;
        // 3, 5 and 9 are all odd, so each value is 1 and points to the second text written below,
        // "mè_zô".
        v.noForme = mot % 2;
        valeurs.Ajoute(v);
        entrees.Ajoute(Index::Entree{Index::Clef{mot, 0, 1}, valeurs});
    }
    nbk::CodeHuffmanCalculUniChaine statistiques, code;
    code.CalculCodeAvecDonnees(nbk::ChaineN(u"a"));
    nbk::TamponMemoire t;
    // The index goes first and the table of texts right after it in the same buffer; the reader is
    // given both as one block.
    Index::CompileEtEcris(entrees, t, statistiques, code);
    EcrivainIndexFormePourNoForme::Ecris(t, {u"vèr", u"mè_zô"});
    t.Positionne(0);
    return std::vector<unsigned char>(t.DonneAdresse(), t.DonneAdresse() + t.Taille());
}

TEST(PrononciationsLexique, TruncatedOrFlippedBytesAreReadSafely)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<unsigned char> const octets = PetitIndex();
    {
        PrononciationsLexique const p(octets.data(), octets.size());
        // Proves that the undamaged bytes can be read. If they could not, the trials below would
        // show nothing, hence an assertion that stops the test.
        ASSERT_EQ(p.DeForme(contexte, 5, 0), (std::vector<Prononciation>{{1, u"mè_zô"}}));
        // 4 falls between two words of the index; 0xFFFFFFFF below lies past the last one.
        EXPECT_TRUE(p.DeForme(contexte, 4, 0).empty());
        EXPECT_TRUE(p.DeForme(contexte, 0xFFFFFFFF, 0).empty());
    }
    // A trial succeeds if the reader answers or throws the library's exception; any other
    // exception leaves the lambda and fails the test. The answers are ignored, since altered bytes
    // may well give another text.
    auto const essaie = [&](std::vector<unsigned char> const &b) {
        try {
            PrononciationsLexique const p(b.data(), b.size());
            // 0 to 10 takes in the three words of the index, the gaps between them and both sides.
            for (uint32_t mot = 0; mot < 11; ++mot)
                (void)p.DeForme(contexte, mot, 0);
        } catch (nbk::exceptions::Exception const &) {
            // Refused at opening: the module goes without pronunciations.
        }
    };
    // Every shorter length, from no byte at all to all but the last.
    for (size_t n = 0; n < octets.size(); ++n)
        essaie(std::vector<unsigned char>(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(n)));
    // One byte is changed at a time, on a new copy: its lowest bit, its highest, then all eight. A
    // byte 0x05 becomes 0x04, 0x85 and 0xFA.
    for (size_t i = 0; i < octets.size(); ++i)
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> b = octets;
            b[i] ^= masque;
            essaie(b);
        }
}

} // namespace
} // namespace modules
