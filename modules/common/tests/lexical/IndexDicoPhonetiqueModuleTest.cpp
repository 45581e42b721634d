// The module's phonetic index over the staged Merlace.11 files, read through the
// engine's index: a word's display records, an English word of two regions,
// and a missing or damaged file refused the way the module expects.

#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "modules/common/lexical/IndexDicoPhonetiqueModule.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/NumerosMots.h"

namespace modules {
namespace {

QString Stage(char const *relatif)
{
    return qEnvironmentVariable("QUORVEL_STAGE_DIR") + "/" + relatif;
}

// Gives the number of the entry spelled exactly like the form. A reading counts only if its form
// is also its lemma, so "chevaux" read as the plural of "cheval" would be passed over. The first
// match wins, and 0 means none, which the callers rule out before using the number.
uint32_t NoMot(lexique::Lexique const &lexique, std::u16string_view forme)
{
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(forme), lectures);
    for (auto const &x : lectures)
        if (x.forme == forme && x.forme == x.lemme)
            return static_cast<uint32_t>(lexique::NoMotDeLecture(x));
    return 0;
}

// Gathers the display forms as a set, so order and duplicates do not matter. A failed look-up
// gives an empty set, the same as a word without records.
std::set<std::u16string> Sons(IndexDicoPhonetiqueModule const &index, uint32_t noMot)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    nbk::ListeT<dicophono::PhonetisationAffichage> sortie;
    std::set<std::u16string> sons;
    if (index.PhonetisationsPourNoMot(contexte, noMot, sortie, false, nullptr, 0))
        for (auto const &a : sortie)
            sons.emplace(a.phonetiqueSansOption.Prete());
    return sons;
}

TEST(IndexDicoPhonetiqueModule, StagedWordsGiveTheirDisplayRecords)
{
    // Without the staged data the test is skipped rather than failed.
    if (qEnvironmentVariableIsEmpty("QUORVEL_STAGE_DIR"))
        GTEST_SKIP() << "QUORVEL_STAGE_DIR names the staged data";
    lexique::Lexique const fr(UniChemin(Stage("LingFR/lexique.fr.qlx")));
    IndexDicoPhonetiqueModule const indexFr(UniChemin(Stage("LingFR/Merlace.11.psi")), nullptr);
    uint32_t const maison = NoMot(fr, u"maison");
    ASSERT_NE(maison, 0u);
    // Contains, not equality: the word may have other pronunciations without breaking the test.
    EXPECT_THAT(Sons(indexFr, maison), ::testing::Contains(u"mèzô"));

    lexique::Lexique const en(UniChemin(Stage("LingEN/lexique.en.qlx")));
    IndexDicoPhonetiqueModule const indexEn(UniChemin(Stage("LingEN/Merlace.11.EN.psi")), nullptr);
    uint32_t const tomato = NoMot(en, u"tomato");
    ASSERT_NE(tomato, 0u);
    // Both regional forms are looked for in the result of a single look-up, so one word number
    // must carry the two.
    std::set<std::u16string> const sons = Sons(indexEn, tomato);
    // The display marks the syllables with ".".
    EXPECT_THAT(sons, ::testing::Contains(u"təˈmeɪ.ɾoʊ"));
    EXPECT_THAT(sons, ::testing::Contains(u"təˈmɑː.təʊ"));
    // A number of no word has no record.
    EXPECT_TRUE(Sons(indexEn, 0x3FFFFF).empty());
}

TEST(IndexDicoPhonetiqueModule, MissingOrDamagedFilesAreRefused)
{
    EXPECT_THROW(IndexDicoPhonetiqueModule(UniChemin(QStringLiteral("/nonexistent/Merlace.11.psi")), nullptr),
                 nbk::exceptions::OuvertureEchouee);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The explicit length of 11 (4 bytes, then the 7 of "garbage") is needed because the literal
    // holds null bytes; without it the string would stop after its first byte.
    std::vector<std::string> const contenus = {std::string(), std::string("\x05\x00\x00\x00garbage", 11),
                                               std::string(64, '\xff')};
    for (std::string const &c : contenus) {
        QString const chemin = dossier.filePath("Merlace.11.psi");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the index opens it. Truncating removes the previous case's content, as the name
        // is reused.
        std::ofstream(chemin.toStdString(), std::ios::binary | std::ios::trunc) << c;
        // The size printed on failure tells the cases apart: 0, 11 or 64 bytes.
        EXPECT_THROW(IndexDicoPhonetiqueModule(UniChemin(chemin), nullptr), nbk::exceptions::Exception) << c.size();
    }
}

} // namespace
} // namespace modules
