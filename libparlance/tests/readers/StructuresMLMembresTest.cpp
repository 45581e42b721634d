// The multilingual records' defaults and copies (the inflections and variants are
// shared between copies, everything else is duplicated), and the senses holder
// over damaged and truncated files.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/readers/DonneesFlexionsVariantesML.h"
#include "libparlance/readers/DonneesSensML.h"

namespace {

using Octets = std::vector<unsigned char>;

// The write and read bodies are empty because the tests only construct, copy and assign variants;
// none of them passes through a stream. The data members come from the base class, so its copy
// operations are what gets exercised.
class VarianteEssai : public StructureVarianteML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

// Same arrangement for an entry, whose lists hold both inflections and variants by shared pointer.
class EntreeEssai : public StructureFlexionsVariantesML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

// DonneCode throws rather than returning a code, so a sense serialised by mistake would end the
// test with std::logic_error instead of passing unnoticed.
class SensEssai : public StructureSensML {
public:
    // The copies never write or read.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code in these tests"); }
};

// The caller's pointer counts as one owner, so each use_count checked on an inflection below is
// one more than the number of lists holding it.
std::shared_ptr<StructureFlexionML> Flexion(char16_t const *graphie, uint16_t noFlexion)
{
    auto f = std::make_shared<StructureFlexionML>(nbk::ChaineN(graphie));
    f->NoFlexion = noFlexion;
    return f;
}

TEST(StructuresMLMembres, Defaults)
{
    StructureFlexionML const flexion;
    EXPECT_EQ(flexion.NoForme, 0u);
    EXPECT_TRUE(flexion.Graphie.EstVide());
    EXPECT_EQ(flexion.Attribut, 0);
    EXPECT_EQ(flexion.RangVariante, 0);
    EXPECT_TRUE(flexion.Chaines.EstVide());
    EXPECT_TRUE(flexion.Marques.EstVide());
    EXPECT_EQ(flexion.NoFlexion, 0);
    EXPECT_EQ(flexion.Regions, 0);
    EXPECT_EQ(flexion.Groupes, 0);
    // This constructor sets the spelling alone; the number stays at 0 until it is assigned, as
    // Flexion does above.
    StructureFlexionML const deForme(nbk::ChaineN(u"chevaux"));
    EXPECT_EQ(deForme.Graphie, nbk::ChaineN(u"chevaux"));
    EXPECT_EQ(deForme.NoFlexion, 0);

    VarianteEssai const variante;
    EXPECT_EQ(variante.NoForme, 0u);
    EXPECT_TRUE(variante.Flexions.EstVide());
    for (int8_t const a : variante.Attributs)
        EXPECT_EQ(a, 0);
    EXPECT_EQ(variante.OctetA + variante.NoVarRacine + variante.OctetB, 0);

    EntreeEssai const entree;
    EXPECT_EQ(entree.NoForme, 0u);
    EXPECT_TRUE(entree.FormeCanonique.EstVide());
    EXPECT_TRUE(entree.Flexions.EstVide());
    EXPECT_TRUE(entree.Variantes.EstVide());
    EXPECT_EQ(entree.NoFlexion, 0);
    EXPECT_EQ(entree.NoMotRacine + entree.NoSecondaire, 0u);
    EXPECT_EQ(entree.Indicateur, 0);

    SensEssai const sens;
    for (nbk::ChaineN const &t : sens.textes)
        EXPECT_TRUE(t.EstVide());
    EXPECT_TRUE(sens.marques.EstVide());
    EXPECT_TRUE(sens.traductions.EstVide());
    EXPECT_TRUE(sens.nombres.EstVide());
    EXPECT_EQ(sens.indicateur, 0);
}

// Follows the owner count through copy, destruction and assignment. cheval has two owners once it
// is in source, three while copie exists and two again after the inner block ends.
TEST(StructuresMLMembres, CopiedVariantSharesItsInflections)
{
    auto const cheval = Flexion(u"cheval", 1);
    auto const chevaux = Flexion(u"chevaux", 2);
    VarianteEssai source;
    source.Graphie = nbk::ChaineN(u"cheval");
    source.Flexions.Ajoute(cheval);
    source.Flexions.Ajoute(chevaux);
    source.Chaines.Ajoute(nbk::ChaineN(u"note"));
    source.Marques.Ajoute(7);
    {
        VarianteEssai copie(source);
        EXPECT_EQ(cheval.use_count(), 3);
        // Comparing raw addresses tells a shared inflection from an equal duplicate; first and
        // last together also show that the order is kept.
        EXPECT_EQ(copie.Flexions.Premier().get(), cheval.get());
        EXPECT_EQ(copie.Flexions.Dernier().get(), chevaux.get());
        // The strings and number lists are the copy's own.
        copie.Chaines.Vide();
        // The copy now has two marks and no strings, while source must still report one of each.
        copie.Marques.Ajoute(8);
        EXPECT_EQ(source.Chaines.Taille(), 1u);
        EXPECT_EQ(source.Marques.Taille(), 1u);
    }
    // Destroying the copy dropped its holders only.
    EXPECT_EQ(cheval.use_count(), 2);
    EXPECT_EQ(source.Flexions.Premier()->Graphie, nbk::ChaineN(u"cheval"));

    // Assignment onto another variant releases the target's own inflections.
    auto const autre = Flexion(u"autre", 1);
    VarianteEssai cible;
    cible.Flexions.Ajoute(autre);
    // Before this line autre has two owners, the local pointer and cible. Replacing the list must
    // drop cible's, leaving 1, and give chevaux a third owner beside the local pointer and source.
    cible = source;
    EXPECT_EQ(autre.use_count(), 1);
    EXPECT_EQ(chevaux.use_count(), 3);
    EXPECT_EQ(cible.Graphie, source.Graphie);
}

TEST(StructuresMLMembres, CopiedEntrySharesInflectionsAndVariants)
{
    auto const variante = std::make_shared<VarianteEssai>();
    auto const flexion = Flexion(u"œil", 1);
    EntreeEssai source;
    source.NoForme = 5;
    source.FormeCanonique = nbk::ChaineN(u"œil");
    source.Flexions.Ajoute(flexion);
    source.Variantes.Ajoute(variante);
    source.NoMotRacine = 9;

    EntreeEssai const copie(source);
    EXPECT_EQ(copie.Variantes.Premier().get(), variante.get());
    EXPECT_EQ(copie.Flexions.Premier().get(), flexion.get());
    // The owners are the local pointer, source and copie; a deep copy of the variant would leave
    // the count at 2.
    EXPECT_EQ(variante.use_count(), 3);
    EXPECT_EQ(copie.NoForme, 5u);
    EXPECT_EQ(copie.NoMotRacine, 9u);
    EXPECT_EQ(copie.FormeCanonique, source.FormeCanonique);
}

TEST(StructuresMLMembres, SelfAssignmentKeepsTheLists)
{
    auto const flexion = Flexion(u"yeux", 2);
    EntreeEssai entree;
    entree.Flexions.Ajoute(flexion);
    // No other pointer owns this variant, so an assignment that emptied the target before copying
    // would destroy it and leave nothing to copy back.
    entree.Variantes.Ajoute(std::make_shared<VarianteEssai>());
    // The alias makes the assignment reach the same object without the literal form entree =
    // entree, which some compilers warn about.
    EntreeEssai &meme = entree;
    entree = meme;
    EXPECT_EQ(entree.Flexions.Taille(), 1u);
    EXPECT_EQ(entree.Variantes.Taille(), 1u);
    // Still the local pointer and the entry: the self-assignment neither lost an owner nor left an
    // extra one.
    EXPECT_EQ(flexion.use_count(), 2);

    SensEssai sens;
    sens.textes[2] = nbk::ChaineN(u"sens");
    sens.marques.Ajoute(3);
    sens.traductions.Ajoute(300);
    SensEssai &memeSens = sens;
    sens = memeSens;
    EXPECT_EQ(sens.textes[2], nbk::ChaineN(u"sens"));
    EXPECT_EQ(sens.marques.Taille(), 1u);
    EXPECT_EQ(sens.traductions.Taille(), 1u);

    // Lists and texts of a sense are duplicated: adding 301 gives the copy two translations while
    // sens keeps its single 300, and replacing the copy's text leaves the one in sens as it was.
    SensEssai copie(sens);
    copie.traductions.Ajoute(301);
    copie.textes[2] = nbk::ChaineN(u"autre");
    EXPECT_EQ(sens.traductions.Taille(), 1u);
    EXPECT_EQ(sens.textes[2], nbk::ChaineN(u"sens"));
}

// The senses holder over a file: its index is checked when the file is opened.
class SensFichier : public DonneesSensML {
public:
    using DonneesSensML::DonneesSensML;
    // This lookup and the next return null because the tests check opening only and never ask for
    // a sense or a translation.
    DonneesTraductions const *DonneDonneesTraductions() const override { return nullptr; }
    std::shared_ptr<StructureSensML> DonneSens(uint32_t) const override { return nullptr; }
    uint64_t NbEntrees() const { return Index().NbEntrees(); }
    bool Ouvert() const { return EstOuvert(); }
};

// Google Test builds a new fixture for each test, so each gets its own temporary directory,
// removed with its contents when the fixture is destroyed.
class DonneesSensMLFichier : public testing::Test {
protected:
    // Writes the bytes under one fixed file name and returns its path. Each call replaces the
    // previous contents, so a path returned earlier then leads to the new bytes.
    UniChemin Ecris(Octets const &octets)
    {
        QString const chemin = dossier.filePath(QStringLiteral("sens.dat"));
        QFile f(chemin);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed open is recorded and
        // the function carries on.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
        // Closing flushes the buffered bytes, so a reader that opens the path next sees the whole
        // file.
        f.close();
        return UniChemin(UniChaine(chemin));
    }

    QTemporaryDir dossier;
};

// Two entries (keys 3 and 9, one byte each, offsets on one byte), 4 bytes of data.
Octets const kIndexSens = {0x82, 0x01, 0x01, 0x84, 0x03, 0x00, 0x09, 0x02, 0xAA, 0xBB, 0xCC, 0xDD};

// The intact bytes must open, otherwise the exceptions expected in the next test would prove
// nothing about the damage.
TEST_F(DonneesSensMLFichier, OpensAHandMadeIndex)
{
    SensFichier const sens(Ecris(kIndexSens));
    EXPECT_TRUE(sens.Ouvert());
    EXPECT_EQ(sens.NbEntrees(), 2u);
}

TEST_F(DonneesSensMLFichier, TruncatedAndDamagedFilesRaise)
{
    // Each cut before the end of the data area leaves an index that does not fit.
    for (std::size_t n = 0; n < kIndexSens.size(); ++n) {
        SCOPED_TRACE(n);
        Octets const tronque(kIndexSens.begin(), kIndexSens.begin() + std::ptrdiff_t(n));
        // Construction itself must throw: n runs from 0, an empty file, to 11, which lacks only
        // the last data byte.
        EXPECT_THROW(SensFichier{Ecris(tronque)}, nbk::exceptions::Exception);
    }
    // Each case overwrites one byte of the intact index: position 0 belongs to the entry count, 1
    // is the key width, 2 the offset width and 3 the size of the data area. Writing 0x85 at
    // position 3, for instance, announces five bytes of data where four are present.
    struct Cas {
        char const *nom;
        std::size_t position;
        uint8_t valeur;
    } const kCas[] = {
        {"keyWidthZero", 1, 0x00},
        {"offsetWidthNine", 2, 0x09},
        {"dataAreaPastTheEnd", 3, 0x85},
        {"hugeEntryCount", 0, 0x01},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A fresh copy for each case keeps one case's damage out of the next.
        Octets abime = kIndexSens;
        abime[c.position] = c.valeur;
        EXPECT_THROW(SensFichier{Ecris(abime)}, nbk::exceptions::Exception);
    }
    // A missing file raises an exception of the same family as a damaged one, so one handler
    // covers both.
    EXPECT_THROW(SensFichier{UniChemin(UniChaine(dossier.filePath(QStringLiteral("absent.dat"))))},
                 nbk::exceptions::Exception);
}

} // namespace
