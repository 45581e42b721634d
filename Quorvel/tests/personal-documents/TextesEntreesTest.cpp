// The texts of the editable entries: each identifier is written byte for byte
// as the catalogues hold it (typographic apostrophes and spaces included), and
// each of the program's three catalogues translates it.

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/personal-documents/TextesDocuments.h"
#include "Quorvel/personal-documents/TextesEntrees.h"

namespace {

// The msgid and msgstr pairs of a catalogue (one-line entries, as ours are).
std::map<std::string, std::string> LisCatalogue(char const *nom)
{
    std::ifstream fichier(std::string(QUORVEL_SOURCE_DIR) + "/Quorvel/resources/po/" + nom);
    std::map<std::string, std::string> messages;
    std::string ligne, id;
    auto const texte = [](std::string const &l) {
        std::size_t const debut = l.find('"');
        return debut == std::string::npos ? std::string() : l.substr(debut + 1, l.rfind('"') - debut - 1);
    };
    while (std::getline(fichier, ligne)) {
        if (ligne.rfind("msgid ", 0) == 0)
            id = texte(ligne);
        else if (ligne.rfind("msgstr ", 0) == 0)
            messages[id] = texte(ligne);
    }
    return messages;
}

std::string Hex(std::string const &octets)
{
    std::ostringstream s;
    for (unsigned char c : octets)
        s << std::hex << static_cast<int>(c) << ' ';
    return s.str();
}

TEST(TextesEntrees, IdentifiersByteForByte)
{
    // The typographic characters, as UTF-8: U+2019 after d and n.
    EXPECT_EQ(Hex(std::string(textes_entrees::kImpossibleEnregistrer).substr(10, 5)), "20 64 e2 80 99 ");
    EXPECT_NE(std::string(textes_entrees::kMotsIdentiques).find("d\xE2\x80\x99Quorvel"), std::string::npos);
    EXPECT_NE(std::string(textes_entrees::kMotReferenceIndisponible).find("n\xE2\x80\x99" "est"), std::string::npos);
    EXPECT_NE(std::string(textes_entrees::kDictionnaireInexistant).find("n\xE2\x80\x99" "existe"), std::string::npos);
    EXPECT_EQ(std::u16string(textes_entrees::kEspaceCadratinDemi), std::u16string(1, u'\u2002'));
    EXPECT_EQ(std::u16string(textes_entrees::kFleche), std::u16string(u" \u2192 "));
    // No straight apostrophe, no ASCII stand-in for the typographic ones.
    for (char const *id : textes_entrees::kIdentifiants)
        EXPECT_EQ(std::string(id).find('\''), std::string::npos) << id;
}

TEST(TextesEntrees, EveryCatalogueTranslatesThem)
{
    for (char const *nom : {"QuorvelFr.po", "QuorvelEn.po", "QuorvelEn_CA.po"}) {
        auto const messages = LisCatalogue(nom);
        ASSERT_FALSE(messages.empty()) << nom;
        for (char const *id : textes_entrees::kIdentifiants) {
            auto const it = messages.find(id);
            ASSERT_NE(it, messages.end()) << nom << ": " << id;
            EXPECT_FALSE(it->second.empty()) << nom << ": " << id;
            if (std::string(nom) == "QuorvelFr.po")
                EXPECT_EQ(it->second, id);
        }
    }
}

// The documents' texts: the same checks, and the no-break space before the
// conversion message's colon.
TEST(TextesEntrees, DocumentTextsInEveryCatalogue)
{
    EXPECT_NE(std::string(textes_documents::kDicoConverti).find("ajout\xC3\xA9\xC2\xA0: {1}."), std::string::npos);
    EXPECT_NE(std::string(textes_documents::kErreurExportDico).find("\xC3\xA0 l\xE2\x80\x99" "exportation"),
              std::string::npos);
    for (char const *id : textes_documents::kIdentifiants)
        EXPECT_EQ(std::string(id).find('\''), std::string::npos) << id;
    for (char const *nom : {"QuorvelFr.po", "QuorvelEn.po", "QuorvelEn_CA.po"}) {
        auto const messages = LisCatalogue(nom);
        for (char const *id : textes_documents::kIdentifiants) {
            auto const it = messages.find(id);
            ASSERT_NE(it, messages.end()) << nom << ": " << id;
            EXPECT_FALSE(it->second.empty()) << nom << ": " << id;
        }
    }
}

} // namespace
