// The WordNet reader on a small folder of hand-made files, then on missing,
// truncated and malformed ones: each fault names the file and the line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/extraction/WordNet.h"

using quorvel::extraction::WordNet;

namespace {

// Each test starts from a complete folder of eight valid files written by SetUp, then deletes or
// overwrites one to provoke a single fault. Erreur loads the folder and turns the reader's
// exception into text, which the tests search for a file name, line number and message. TearDown
// removes the folder, so the next test in the same process can reuse its path.
class DossierWordNet : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        dossier = std::filesystem::temp_directory_path() / ("quorvel_wn_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dossier);
        for (char const *pos : {"noun", "verb", "adj", "adv"}) {
            Ecrit(std::string("index.") + pos, "  1 licence header line\nword n 1 0 1 0 00001\nrun_up n 1 0 1 0 2\n");
            Ecrit(std::string(pos) + ".exc", "words word\nwent go walk\n");
        }
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }
    void Ecrit(std::string const &nom, std::string const &texte)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a reader opens it; an existing file is replaced.
        std::ofstream(dossier / nom, std::ios::binary) << texte;
    }
    std::string Erreur()
    {
        try {
            WordNet const wn(dossier.string());
            // A load without error gives an empty string, in which no expected message is found,
            // so the calling test fails.
            return {};
        } catch (std::runtime_error const &e) {
            return e.what();
        }
    }
    std::filesystem::path dossier;
};

TEST_F(DossierWordNet, LitLemmesEtExceptions)
{
    WordNet const wn(dossier.string());
    EXPECT_TRUE(wn.EstLemme(WordNet::Nom, "word"));
    EXPECT_TRUE(wn.EstLemme(WordNet::Adv, "run_up"));
    EXPECT_FALSE(wn.EstLemme(WordNet::Nom, "1"));  // the header line
    EXPECT_EQ(wn.Exceptions(WordNet::Verbe, "went"), (std::vector<std::string>{"go", "walk"}));
    EXPECT_EQ(wn.FormesIrregulieres(WordNet::Verbe, "go"), (std::vector<std::string>{"went"}));
    EXPECT_TRUE(wn.Exceptions(WordNet::Verbe, "go").empty());
}

TEST_F(DossierWordNet, FichierAbsent)
{
    std::filesystem::remove(dossier / "verb.exc");
    EXPECT_NE(Erreur().find("verb.exc:0: fichier introuvable"), std::string::npos) << Erreur();
}

TEST_F(DossierWordNet, IndexVideOuTronque)
{
    Ecrit("index.adj", "  only the header\n");
    EXPECT_NE(Erreur().find("index.adj:0: index vide"), std::string::npos) << Erreur();
    Ecrit("index.adj", "");
    EXPECT_NE(Erreur().find("index.adj:0: index vide"), std::string::npos) << Erreur();
}

TEST_F(DossierWordNet, LignesMalFormees)
{
    Ecrit("index.noun", "  header\nword n 1\nlonelyword\n");
    EXPECT_NE(Erreur().find("index.noun:3: ligne d'index mal formée"), std::string::npos) << Erreur();
    // Restores the valid index.noun; otherwise its fault could be reported instead of the one in
    // adv.exc.
    SetUp();
    Ecrit("adv.exc", "words word\nalone\n");
    EXPECT_NE(Erreur().find("adv.exc:2: ligne d'exception mal formée"), std::string::npos) << Erreur();
}

} // namespace
