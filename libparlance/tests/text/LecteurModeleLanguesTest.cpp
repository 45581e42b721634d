/*
 * Feeds byte strings made by hand to the readers of the language model and checks what they keep
 * and what they refuse. The n-gram reader leaves its texts in the bytes it was given and takes a
 * table whole or not at all, while the reader of frequent-word sets keeps the sets read before the
 * damage. Above them, the folder loading turns a missing or damaged table into an empty one and
 * still reads the other file. The last test runs the process-wide loading from eight threads.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <cstdlib>
#include <thread>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace {

using identessais::ChaineN;
using identessais::OctetsModele;

// The order matters, since the reader refuses unsorted entries: texts compare by code unit, "_"
// (0x5F) comes before the letters, a prefix comes before the longer text, and the two "_ch" go by
// language, 2 then 8. Other tests use the positions, such as "chat" at index 3.
std::vector<OctetsModele::Entree> const kEntrees = {
    {u"_c", 8, -1.5f}, {u"_ch", 2, -2.0f}, {u"_ch", 8, -1.0f}, {u"chat", 8, -0.5f}, {u"hat_", 2, -0.75f}};

// The entries returned point into octets and not into tampon, which is gone on return. The caller
// must keep the string alive for as long as it reads the texts.
std::vector<identlangue::EntreeNgramme> Lis(std::string const &octets)
{
    nbk::TamponMemoire tampon(const_cast<char *>(octets.data()), octets.size(), false);
    std::vector<identlangue::EntreeNgramme> table;
    identlangue::LisTableNgrammes(tampon, table);
    return table;
}

std::u16string Texte(identlangue::EntreeNgramme const &e)
{
    std::u16string s(e.longueur, u'\0');
    // The length comes from the entry, in units of two bytes. Copying bytes works at any
    // alignment, which matters because the texts of kEntrees start at byte 7, an odd offset.
    std::memcpy(s.data(), e.texte, 2 * e.longueur);
    return s;
}

TEST(LecteurModeleLangues, ReadsHandMadeBytesInPlace)
{
    std::string const octets = OctetsModele::Ecris(kEntrees);
    std::vector<identlangue::EntreeNgramme> const table = Lis(octets);
    ASSERT_EQ(table.size(), kEntrees.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Texte(table[i]), kEntrees[i].texte);
        EXPECT_EQ(table[i].langue, kEntrees[i].langue);
        EXPECT_EQ(table[i].logProbabilite, kEntrees[i].logProbabilite);
        // In place: the text lies inside the bytes.
        auto const *p = reinterpret_cast<char const *>(table[i].texte);
        EXPECT_GE(p, octets.data());
        EXPECT_LT(p, octets.data() + octets.size());
    }
    EXPECT_TRUE(Lis(std::string()).empty());
    EXPECT_TRUE(Lis(OctetsModele::Ecris({})).empty());
}

// Every way of damaging the file is refused whole, never read out of bounds.
TEST(LecteurModeleLangues, RefusesTruncatedAndDamagedTables)
{
    std::string const bon = OctetsModele::Ecris(kEntrees);
    // Starts at 1 because an empty input is accepted as an empty table. From one byte up to one
    // byte short, each cut must throw.
    for (std::size_t n = 1; n < bon.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(Lis(bon.substr(0, n)), nbk::exceptions::Exception);
    }
    struct Cas {
        char const *nom;
        std::string octets;
    };
    auto modifie = [&](std::size_t position, char valeur) {
        std::string o = bon;
        o[position] = valeur;
        return o;
    };
    std::string nGrand;
    // Counts below 128 take a single byte with the high bit set, so substr(1) drops exactly the
    // old N and the larger one takes its place.
    OctetsModele::Elias(nGrand, 1000000);
    nGrand += bon.substr(1);
    std::string langue20 = OctetsModele::Ecris({{u"ab", 20, -1.0f}});
    std::vector<OctetsModele::Entree> desordre = kEntrees;
    std::swap(desordre[0], desordre[3]);
    // Positions follow the layout: N at byte 0, M at byte 1, five one-byte lengths at 2 to 6, then
    // the texts. "_c" takes 2 units of 2 bytes from byte 7, so byte 11 is the first one after it,
    // where the text must be closed.
    Cas const cas[] = {
        {"N too large", nGrand},
        {"M smaller than the lengths", modifie(1, static_cast<char>(0x80 | 4))},
        {"M larger than the lengths", modifie(1, static_cast<char>(0x80 | 6))},
        {"a length past the texts", modifie(2, static_cast<char>(0x80 | 100))},
        {"a text not closed", modifie(7 + 2 * 2, 'x')},
        {"trailing bytes", bon + "x"},
        {"model language out of range", langue20},
        {"entries out of order", OctetsModele::Ecris(desordre)},
        {"first byte zero", std::string(1, '\0') + bon.substr(1)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // One recognisable entry stands for a table the caller already had. The reader must not
        // touch it before the whole input has been accepted.
        std::vector<identlangue::EntreeNgramme> table{{nullptr, 7, 1, 0.0f}};
        nbk::TamponMemoire tampon(const_cast<char *>(c.octets.data()), c.octets.size(), false);
        EXPECT_THROW(identlangue::LisTableNgrammes(tampon, table), nbk::exceptions::Exception);
        ASSERT_EQ(table.size(), 1u) << "a refused table leaves the caller's";
    }
}

TEST(LecteurModeleLangues, ComparesTextsUnitByUnitPrefixFirst)
{
    EXPECT_LT(identlangue::CompareTextesNgrammes(u"ab", 2, u"abc", 3), 0);
    // The first unit decides before the length does: "b" comes after "abc" although it is shorter.
    EXPECT_GT(identlangue::CompareTextesNgrammes(u"b", 1, u"abc", 3), 0);
    EXPECT_EQ(identlangue::CompareTextesNgrammes(u"ab", 2, u"ab", 2), 0);
    EXPECT_LT(identlangue::CompareTextesNgrammes(u"_", 1, u"a", 1), 0);
}

std::string Ensembles(std::vector<std::vector<char16_t const *>> const &ensembles)
{
    nbk::TamponMemoire tampon;
    nbk::SerialiseurVarElias::Ecris(tampon, ensembles.size());
    for (auto const &mots : ensembles) {
        identlangue::EnsembleMots e;
        for (char16_t const *m : mots)
            e.Ajoute(ChaineN(m));
        e.Ecris(tampon);
    }
    // The position after writing is the number of bytes written, so it has to be taken before the
    // rewind that lets them be read back.
    std::string o(tampon.DonnePosition(), '\0');
    tampon.PositionneAuDebut();
    tampon.Donne(o.size(), reinterpret_cast<unsigned char *>(o.data()));
    return o;
}

TEST(LecteurModeleLangues, ReadsTheFrequentWordSetsAndKeepsThoseBeforeDamage)
{
    std::string const octets = Ensembles({{u"the", u"of"}, {u"le", u"de", u"la"}});
    {
        nbk::TamponMemoire tampon(const_cast<char *>(octets.data()), octets.size(), false);
        nbk::ListeT<identlangue::EnsembleMots> ensembles;
        identlangue::LisEnsemblesMotsFrequents(tampon, ensembles);
        ASSERT_EQ(ensembles.Taille(), 2u);
        EXPECT_TRUE(ensembles[0].Contient(ChaineN(u"of")));
        EXPECT_TRUE(ensembles[1].Contient(ChaineN(u"la")));
        EXPECT_FALSE(ensembles[1].Contient(ChaineN(u"the")));
    }
    // Cut inside the second set: the first stays.
    std::string const une = Ensembles({{u"the", u"of"}});
    // A count of 1 and a count of 2 both take one byte, so une.size() is also where the first set
    // ends in octets. Five more bytes reach into the second set without completing it.
    std::string const tronque = octets.substr(0, une.size() + 5);
    nbk::TamponMemoire tampon(const_cast<char *>(tronque.data()), tronque.size(), false);
    nbk::ListeT<identlangue::EnsembleMots> ensembles;
    EXPECT_THROW(identlangue::LisEnsemblesMotsFrequents(tampon, ensembles), nbk::exceptions::Exception);
    EXPECT_EQ(ensembles.Taille(), 1u);
    // A set count the file cannot hold.
    std::string const compte = std::string(1, static_cast<char>(0x80 | 100));
    nbk::TamponMemoire t2(const_cast<char *>(compte.data()), compte.size(), false);
    nbk::ListeT<identlangue::EnsembleMots> aucun;
    EXPECT_THROW(identlangue::LisEnsemblesMotsFrequents(t2, aucun), nbk::exceptions::Exception);
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure therefore
// ends this helper and not the calling test. The file is closed when f goes out of scope, so its
// bytes are written before the loading reads them.
void Ecris(QString const &chemin, std::string const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets.data(), static_cast<qint64>(octets.size()));
}

// The loading's reader on the two files: missing, empty, damaged, sound.
TEST(LecteurModeleLangues, LoadsTheFilesOfAFolderAndSkipsWhatIsDamaged)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const ngrammes = dossier.path() + "/Merlace.01.CM.psi";
    QString const mots = dossier.path() + "/Merlace.02.CM.psi";
    std::string const bonNgrammes = OctetsModele::Ecris(kEntrees);
    std::string const bonsMots = Ensembles({{u"the"}, {u"le"}});
    std::string damaged = bonNgrammes;
    damaged.pop_back();
    struct Cas {
        char const *nom;
        std::optional<std::string> ngrammes, mots;
        std::size_t entrees, ensembles;
    };
    // nullopt means no file, an empty string a file of no bytes. The mixed cases show that damage
    // in one file does not cost the other. The damaged sets need an explicit length, because their
    // second byte is zero and would end a C string.
    Cas const cas[] = {
        {"missing", std::nullopt, std::nullopt, 0, 0},
        {"empty", std::string(), std::string(), 0, 0},
        {"sound", bonNgrammes, bonsMots, kEntrees.size(), 2},
        {"damaged table, sound sets", damaged, bonsMots, 0, 2},
        {"sound table, damaged sets", bonNgrammes, std::string("\x81\x00", 2), kEntrees.size(), 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Removes the files of the case before; otherwise a case with a missing file would read
        // the old one.
        QFile::remove(ngrammes);
        QFile::remove(mots);
        if (c.ngrammes)
            Ecris(ngrammes, *c.ngrammes);
        if (c.mots)
            Ecris(mots, *c.mots);
        identlangue::ModeleLangues modele;
        identlangue::LisModeles(UniChemin(UniChaine(dossier.path())), modele);
        EXPECT_EQ(modele.tableNgrammes.size(), c.entrees);
        EXPECT_EQ(modele.ensemblesMotsFrequents.Taille(), c.ensembles);
        if (c.entrees) {
            // The text is read after LisModeles has returned, so the model must keep alive the
            // bytes its entries point into.
            EXPECT_EQ(Texte(modele.tableNgrammes[3]), u"chat");
        }
    }
}

// The first Initialise of a process, asked by several threads at once with a
// sound model installed: one loading, everyone sees the whole model. Run in a
// child process of its own, since the model is loaded once per process.
TEST(LecteurModeleLangues, ConcurrentFirstInitialiseLoadsOnce)
{
    // In this style the child runs the test program afresh instead of continuing a fork, so a
    // model loaded by an earlier test is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTemporaryDir installation;
            if (!QDir(installation.path()).mkpath("App/bin") || !QDir(installation.path()).mkpath("Ling"))
                std::exit(2);
            QFile f(installation.path() + "/Ling/Merlace.01.CM.psi");
            std::string const octets = OctetsModele::Ecris(kEntrees);
            if (!f.open(QIODevice::WriteOnly) || f.write(octets.data(), qint64(octets.size())) != qint64(octets.size()))
                std::exit(3);
            f.close();
            setenv("QUORVEL_APP_DIR", (installation.path() + "/App/bin").toStdString().c_str(), 1);
            std::atomic<bool> depart{false};
            std::atomic<int> complets{0};
            std::vector<std::thread> fils;
            for (int i = 0; i < 8; ++i)
                fils.emplace_back([&] {
                    // Holds the threads until all eight exist; otherwise the first could finish
                    // the loading before the last one starts.
                    while (!depart.load())
                        std::this_thread::yield();
                    IdentificateurLangue::Initialise();
                    identlangue::ModeleLangues const &m = IdentificateurLangue::DonneModele();
                    // A thread let through before the loading ended would find fewer entries or
                    // indices and not be counted. The child would then exit with 4; 2 and 3 report
                    // a failed setup.
                    if (m.tableNgrammes.size() == kEntrees.size() && m.indicesAnglais.Taille() == 10)
                        ++complets;
                });
            depart = true;
            for (std::thread &t : fils)
                t.join();
            std::exit(complets.load() == 8 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
