// The dictd reader: base-64 numbers, articles by headword, and every fault of
// the index or the data stopped with the file and line; then, when the package
// is installed, FreeDict's French-English dictionary.

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sources/LectureDictd.h"

namespace {

// Makes one gzip member in a single deflate call. Z_FINISH can only complete in one pass if all
// the output fits, so the buffer is the input size plus 256 bytes of headroom for the header, the
// trailer and short texts that don't shrink.
std::string GzipDictd(std::string const &brut)
{
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own zlib wrapper.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string sortie(brut.size() + 256, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(brut.data()));
    z.avail_in = uInt(brut.size());
    z.next_out = reinterpret_cast<Bytef *>(sortie.data());
    z.avail_out = uInt(sortie.size());
    deflate(&z, Z_FINISH);
    sortie.resize(z.total_out);
    deflateEnd(&z);
    return sortie;
}

class LectureDictdEssai : public testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's directory.
    LectureDictdEssai() : dossier(std::filesystem::path(testing::TempDir()) / ("dictd_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dossier);
    }
    ~LectureDictdEssai() override
    {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code e;
        std::filesystem::remove_all(dossier, e);
    }
    std::string Ecris(char const *nom, std::string const &contenu)
    {
        std::string const chemin = (dossier / nom).string();
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the path is returned. Binary mode keeps "\r\n" and compressed bytes unchanged,
        // and an existing file is replaced.
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }
    std::filesystem::path dossier;
};

// "chat\n" at 0 (5 bytes), "cat\n" at 5, "chien\ndog\n" at 9.
std::string const kTexteDictd = "chat\ncat\nchien\ndog\n";

} // namespace

TEST(NombreDictd, Base64Digits)
{
    // "8m" is 60 * 64 + 38 = 3878, most significant digit first. Ten digits are refused although
    // their 60 bits would fit in a uint64_t.
    struct Cas {
        char const *texte;
        bool valide;
        uint64_t valeur;
    } const cas[] = {
        {"A", true, 0},  {"B", true, 1},       {"/", true, 63},         {"BA", true, 64},
        {"8m", true, 60 * 64 + 38}, {"", false, 0}, {"A=", false, 0}, {"é", false, 0},
        {"A B", false, 0}, {"//////////", false, 0},
    };
    for (Cas const &c : cas) {
        uint64_t v = 99;
        EXPECT_EQ(sources::DecodeNombreDictd(c.texte, v), c.valide) << c.texte;
        if (c.valide) {
            EXPECT_EQ(v, c.valeur) << c.texte;
        }
    }
}

TEST_F(LectureDictdEssai, ArticlesOfCompressedAndPlainData)
{
    std::string const index = Ecris("d.index", "00databaseshort\tA\tF\nchat\tA\tF\r\nchat\tF\tE\n\nchien\tJ\tK\n");
    for (std::string const &donnees : {Ecris("d.dict.dz", GzipDictd(kTexteDictd)), Ecris("d.dict", kTexteDictd)}) {
        sources::LectureDictd const d(index, donnees);
        ASSERT_EQ(d.Entrees().size(), 4u);
        EXPECT_EQ(d.Entrees()[3].ligne, 5u);
        EXPECT_EQ(d.Articles("chat"), (std::vector<std::string_view>{"chat\n", "cat\n"}));
        EXPECT_EQ(d.Articles("chien"), (std::vector<std::string_view>{"chien\ndog\n"}));
        EXPECT_TRUE(d.Articles("loup").empty());
        EXPECT_EQ(d.Articles().size(), 3u);
    }
}

TEST_F(LectureDictdEssai, FaultsNameTheFileAndLine)
{
    std::string const donnees = Ecris("d.dict.dz", GzipDictd(kTexteDictd));
    std::string const tronquee = GzipDictd(kTexteDictd);
    // An empty donnees field selects the good data. Length L is 11, and 9 + 11 = 20 passes the 19
    // bytes by one; BAAAAAAA is 64^7, far beyond them. Cutting 6 bytes removes only part of the
    // 8-byte gzip trailer, so the text still inflates whole and the missing end alone must be
    // caught.
    struct Cas {
        char const *nom;
        std::string index;
        std::string donnees;
        std::string message;
    } const cas[] = {
        {"missingField", "chat\tA\tF\nchien\tJ\n", "", ":2: expected headword, offset and length"},
        {"badOffset", "chat\tA\tF\nchien\tJ=\tK\n", "", ":2: bad base-64 offset"},
        {"badLength", "chat\tA\t\n", "", ":1: bad base-64 length"},
        {"outsideTheData", "chat\tA\tF\nchien\tJ\tL\n", "", ":2: article outside the data"},
        {"offsetPastTheEnd", "chien\tBAAAAAAA\tB\n", "", ":1: article outside the data"},
        {"truncatedDictzip", "chat\tA\tF\n", tronquee.substr(0, tronquee.size() - 6), "d2.dict.dz:1: damaged"},
        {"notGzipButMarked", "chat\tA\tF\n", std::string("\x1f\x8b\x08", 3) + "garbage", "d2.dict.dz:1: damaged"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::string const index = Ecris("e.index", c.index);
        std::string const data = c.donnees.empty() ? donnees : Ecris("d2.dict.dz", c.donnees);
        try {
            sources::LectureDictd const d(index, data);
            // Reached only when the constructor accepts the faulty input; the failure is
            // non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (sources::ErreurDictd const &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(sources::LectureDictd((dossier / "absent.index").string(), donnees), sources::ErreurDictd);
    // A data file above the limit.
    EXPECT_THROW(sources::LectureDictd(Ecris("f.index", "chat\tA\tF\n"), donnees, 4), sources::ErreurDictd);
}

TEST_F(LectureDictdEssai, AnEmptyIndexHasNoArticles)
{
    sources::LectureDictd const d(Ecris("v.index", ""), Ecris("v.dict", ""));
    EXPECT_TRUE(d.Entrees().empty());
    // A hand-made entry skips the range check applied to index lines, so Article must itself
    // return an empty view for byte 10 of empty data.
    sources::EntreeDictd horsDonnees;
    horsDonnees.decalage = 10;
    horsDonnees.longueur = 1;
    EXPECT_TRUE(d.Article(horsDonnees).empty());
}

TEST(LectureDictdFreeDict, FrenchEnglish)
{
    std::string const racine = "/usr/share/dictd/freedict-fra-eng";
    if (!std::filesystem::exists(racine + ".index"))
        GTEST_SKIP() << "dict-freedict-fra-eng is not installed";
    sources::LectureDictd const d(racine + ".index", racine + ".dict.dz");
    EXPECT_GT(d.Articles().size(), 5000u);
    std::vector<std::string_view> const chat = d.Articles("chat");
    // Fatal on purpose, since front() on an empty vector is undefined.
    ASSERT_FALSE(chat.empty());
    EXPECT_NE(chat.front().find("cat"), std::string_view::npos);
}
