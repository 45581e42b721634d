/*
 * Checks the decoding of HTML and XML character references: the text produced, the optional map
 * from output positions to source positions, and the sharing of the decoder objects between
 * threads. Each table case goes through both string classes, one of which appends to its output
 * while the other replaces it, and the two must agree. The decoders are reached through
 * instance(), and only the concurrency test releases them, to make its threads' calls the first.
 */
#include "libparlance/types/EntitesHTML.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

enum class Table { kHTML, kXML };

// Decodes through both string forms and checks that they agree; returns the text.
std::u16string Decode(Table table, std::u16string const &entree, uint16_t const *gardes = nullptr)
{
    // The two outputs start with different leftovers on purpose: the mark must still be there at
    // the end, while "ancien" must be gone, or the comparison of the two texts fails.
    nbk::ChaineN sortieN(u"»");
    UniChaine sortieU(u"ancien");
    if (table == Table::kHTML) {
        EntitesHTML::instance()->DecodeEntitesHTML(sortieN, nbk::ChaineN(entree), nullptr, 0, gardes);
        EntitesHTML::instance()->DecodeEntitesHTML(sortieU, UniChaine(entree), nullptr, 0, gardes);
    } else {
        EntitesXML::instance()->DecodeEntites(sortieN, nbk::ChaineN(entree), nullptr, 0, gardes);
        EntitesXML::instance()->DecodeEntites(sortieU, UniChaine(entree), nullptr, 0, gardes);
    }
    std::u16string const n(sortieN.Prete());
    EXPECT_EQ(n.substr(0, 1), u"»") << "the engine string form appends";
    EXPECT_EQ(n.substr(1), sortieU.Texte()) << "both forms agree";
    return sortieU.Texte();
}

TEST(DecodageEntites, DecodingTable)
{
    // Codes to leave encoded, ended by 0 as no length is passed. Since é is 233, both "&#233;" and
    // "&eacute;" stay as written.
    uint16_t const garde233[] = {233, 0};
    struct Cas {
        char const *nom;
        Table table;
        std::u16string entree;
        uint16_t const *gardes;
        // References that cannot be decoded come back unchanged, as "&zzz;", "&#0;" and "&#x;" do.
        // Codes are cut to 16 bits: 65601 - 65536 = 65, which is "A".
        std::u16string attendu;
    } const kCas[] = {
        {"melange", Table::kHTML, u"caf&eacute; &amp; th&#233; &#x3C;b&#x3e;", nullptr, u"café & thé <b>"},
        {"codeGarde", Table::kHTML, u"th&#233; &eacute;", garde233, u"th&#233; &eacute;"},
        {"nomInconnu", Table::kHTML, u"&zzz;", nullptr, u"&zzz;"},
        {"sansPointVirgule", Table::kHTML, u"R&D", nullptr, u"R&D"},
        {"pointVirguleTropLoin", Table::kHTML, u"&notanentity;", nullptr, u"&notanentity;"},
        {"codeNul", Table::kHTML, u"&#0;", nullptr, u"&#0;"},
        {"hexadecimalVide", Table::kHTML, u"&#x;", nullptr, u"&#x;"},
        {"jamaisFermee", Table::kHTML, u"a&;b", nullptr, u"a&;b"},
        {"esperluetteFinale", Table::kHTML, u"a&", nullptr, u"a&"},
        {"codeAuDelaDe16Bits", Table::kHTML, u"&#65601;", nullptr, u"A"},
        {"majusculeHexadecimale", Table::kHTML, u"&#XE9;", nullptr, u"é"},
        {"casseDuNom", Table::kHTML, u"&EACUTE;", nullptr, u"&EACUTE;"},
        {"vide", Table::kHTML, u"", nullptr, u""},
        {"xmlIgnoreHTML", Table::kXML, u"&eacute;", nullptr, u"&eacute;"},
        {"xmlApostrophe", Table::kXML, u"&apos;&lt;", nullptr, u"'<"},
        {"htmlSansApostrophe", Table::kHTML, u"&apos;", nullptr, u"&apos;"},
        {"surrogatCoupe", Table::kHTML, u"\xD83D&amp;", nullptr, u"\xD83D&"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Decode(c.table, c.entree, c.gardes), c.attendu);
    }
}

TEST(DecodageEntites, PositionMapStartsAtTheFirstOutputCharacter)
{
    // Three output characters need four entries, the last for the end of the text. "&lt;" fills
    // source positions 1 to 4, so "<" maps to 1, "b" to 5 and the end to 6.
    std::vector<uint64_t> positions(4, 99);
    UniChaine sortie;
    EntitesHTML::instance()->DecodeEntitesHTML(sortie, UniChaine(u"a&lt;b"), positions.data(), positions.size(), nullptr);
    EXPECT_EQ(sortie.Texte(), u"a<b");
    EXPECT_EQ(positions, (std::vector<uint64_t>{0, 1, 5, 6}));

    // Appending to an engine string: output indexes count what was already there.
    std::vector<uint64_t> suite(7, 99);
    // Two characters already there, four added and the end make seven entries; the first two keep
    // their 99.
    nbk::ChaineN n(u"xy");
    EntitesHTML::instance()->DecodeEntitesHTML(n, nbk::ChaineN(u"&zz;"), suite.data(), suite.size(), nullptr);
    EXPECT_EQ(std::u16string(n.Prete()), u"xy&zz;");
    EXPECT_EQ(suite, (std::vector<uint64_t>{99, 99, 0, 1, 2, 3, 4}));
}

TEST(DecodageEntites, TooSmallPositionMapIsRefusedBeforeWriting)
{
    // One entry short: "a<b" needs four.
    std::vector<uint64_t> positions(3, 99);
    UniChaine sortie(u"avant");
    EXPECT_THROW(EntitesHTML::instance()->DecodeEntitesHTML(sortie, UniChaine(u"a&lt;b"), positions.data(), positions.size(), nullptr),
                 nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(sortie.Texte(), u"avant");
    EXPECT_EQ(positions, (std::vector<uint64_t>(3, 99)));
    // Indexes past 65535 are kept whole.
    std::u16string longue(70000, u'a');
    longue += u"&amp;";
    // 70000 letters, one "&" and the end. The "&" comes from position 70000 and the end from
    // 70005, after the five units of "&amp;".
    std::vector<uint64_t> grandes(70002);
    EntitesHTML::instance()->DecodeEntitesHTML(sortie, UniChaine(longue), grandes.data(), grandes.size(), nullptr);
    EXPECT_EQ(grandes[70000], 70000u);
    EXPECT_EQ(grandes[70001], 70005u);
}

TEST(DecodageEntites, ConcurrentFirstCallsShareOneObject)
{
    EntitesHTML::LibereSingleton();
    EntitesXML::LibereSingleton();
    constexpr int kFils = 8;
    // Sized before the threads start, so each one writes only its own element and no vector moves
    // under them.
    std::vector<EntitesHTML *> html(kFils);
    std::vector<EntitesXML *> xml(kFils);
    std::atomic<bool> depart{false};
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i) {
        fils.emplace_back([&, i] {
            // Holds the threads back until all are created, so that their calls to instance()
            // overlap as much as possible.
            while (!depart.load())
                std::this_thread::yield();
            html[i] = EntitesHTML::instance();
            xml[i] = EntitesXML::instance();
            UniChaine sortie;
            html[i]->DecodeEntitesHTML(sortie, UniChaine(u"&eacute;"), nullptr, 0, nullptr);
            EXPECT_EQ(sortie.Texte(), u"é");
        });
    }
    depart = true;
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kFils; ++i) {
        EXPECT_EQ(html[i], EntitesHTML::instance());
        EXPECT_EQ(xml[i], EntitesXML::instance());
    }
}

} // namespace
