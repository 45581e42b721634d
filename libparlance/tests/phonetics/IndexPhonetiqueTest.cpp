// The phonetic index: hand-made bytes against the writer, round trips, the three
// look-ups with and without the region filter, the dictionary's display records,
// the writer's bounds, and the reader on every truncation and damaged byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using dicophono::IndexationPhonetisation;
using Clef = IndexationPhonetisation::Clef;
using Valeur = IndexationPhonetisation::Valeur;
using Entree = IndexationPhonetisation::Entree;
using Infos = IndexationPhonetisation::ListeInfos;

// Builds a value as given, with no range check, so tests can hand the writer numbers that do not
// fit, such as form 524288 or variant 8. An empty written form leaves the value at its plain three
// bytes.
Valeur V(uint32_t forme, uint8_t variante = 0, char16_t const *ecrite = u"")
{
    Valeur v;
    v.noForme = forme;
    v.indiceVariante = variante;
    v.formeEcrite = nbk::ChaineN(ecrite);
    return v;
}

// Pairs a key with its values, kept in the order given. The numbers are not checked here either:
// refusing region 4 or word 4194304 is left to the writer.
Entree E(uint32_t mot, uint8_t flexion, uint8_t region, std::vector<Valeur> const &valeurs)
{
    nbk::ListeT<Valeur> liste;
    for (Valeur const &v : valeurs)
        liste.Ajoute(v);
    return Entree{Clef{mot, flexion, region}, liste};
}

// Copies the whole stream, whatever its current position, and leaves it at position 0. A caller
// that goes on writing or reading has to set the position again.
std::vector<uint8_t> Octets(nbk::TamponMemoire &t)
{
    t.Positionne(0);
    return std::vector<uint8_t>(t.DonneAdresse(), t.DonneAdresse() + t.Taille());
}

// A code built from the written forms of the tests: any other character is escaped.
struct Codes {
    Codes() { code.CalculCodeAvecDonnees(nbk::ChaineN(u"chevalmer\u00E9\u00E8 '\u2019")); }
    // Handed to the writer together with the code. Reading takes the code alone, so a reader must
    // be given the same code the bytes were written with.
    nbk::CodeHuffmanCalculUniChaine statistiques;
    nbk::CodeHuffmanCalculUniChaine code;
};

// Bytes held in a block of exactly their size, so that the sanitizer sees any
// read past them.
class BlocExact {
public:
    // An empty input still gets a one-byte block, so the stream has a real address while its size
    // stays 0. That is the case of a truncation to zero bytes.
    explicit BlocExact(std::vector<uint8_t> const &octets)
        : memoire(new char[octets.empty() ? 1 : octets.size()]),
          tampon(memoire.get(), octets.size(), false)
    {
        // The data pointer of an empty vector may be null, and memcpy must not receive a null
        // pointer even for a length of 0.
        if (!octets.empty())
            std::memcpy(memoire.get(), octets.data(), octets.size());
    }
    nbk::TamponMemoire *Flux() { return &tampon; }
    // A stream the dictionary index takes over.
    nbk::TamponMemoire *NouveauFlux() { return new nbk::TamponMemoire(tampon.NouveauTamponEnPretantDonnees()); }

private:
    // Owns the bytes the stream looks at. It has to be declared before tampon, whose initialiser
    // uses its address, and the whole object must outlive the indexes opened on it.
    std::unique_ptr<char[]> memoire;
    nbk::TamponMemoire tampon;
};

// Flattens results into word, inflection, region, form and variant, so that a whole list compares
// in one expectation. The written form is left out; tests that care about it check it separately.
std::vector<std::tuple<uint32_t, int, int, uint32_t, int>> Resume(Infos const &infos)
{
    std::vector<std::tuple<uint32_t, int, int, uint32_t, int>> r;
    for (auto const &i : infos)
        r.emplace_back(i.clef.noMot, i.clef.noFlexion, i.clef.noRegion, i.noForme, i.IndiceDeVariantePhonetique);
    return r;
}

// Shared ground for the tests: NiceMock keeps unexpected but harmless calls on the context quiet,
// and the same codes serve both writing and reading.
class IndexPhonetique : public ::testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::UtilitairePhonetiqueFixture utilitaireFR{eLangue::Francais};
    Codes codes;

    // Writes the entries into a fresh stream, which is why the start position returned must be 0.
    // When forms are given, their table goes into the same stream after the phonetic index, as the
    // dictionary index expects. Without them the bytes are the phonetic index alone, so tests can
    // compare sizes exactly.
    std::vector<uint8_t> Ecris(nbk::ListeT<Entree> const &entrees, std::vector<std::u16string> const &formes = {})
    {
        nbk::TamponMemoire t;
        EXPECT_EQ(IndexationPhonetisation::CompileEtEcris(entrees, t, codes.statistiques, codes.code), 0u);
        if (!formes.empty())
            EcrivainIndexFormePourNoForme::Ecris(t, formes);
        return Octets(t);
    }
};

// ---- Stored form ----

TEST_F(IndexPhonetique, WriterGivesTheHandMadeBytes)
{
    std::vector<uint8_t> const attendu = {
        0x82, 0x01, 0x88,                   // N 2, W 1, S 8
        0x05, 0x00, 0x40, 0x00, 0x00,       // word 5, region 1, inflection 0, offset 0
        0x07, 0x00, 0x00, 0x02, 0x04,       // word 7, region 0, inflection 2, offset 4
        0x81, 0x03, 0x00, 0x00,             // one value: form 3
        0x81, 0x01, 0x00, 0x10,             // one value: form 1, variant 2
    };
    // Given out of order: the writer sorts by key.
    nbk::ListeT<Entree> const entrees{E(7, 2, 0, {V(1, 2)}), E(5, 0, 1, {V(3)})};
    EXPECT_EQ(Ecris(entrees), attendu);

    // The reader is opened on the hand-made bytes and not on the writer's output, so a mistake
    // shared by both sides cannot hide.
    BlocExact bloc(attendu);
    IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
    EXPECT_EQ(index.DonneNbClefs(), 2u);
    EXPECT_EQ(index.DonneLargeurDecalage(), 1u);
    EXPECT_EQ(index.DonneTaille(), attendu.size());
    Infos infos;
    ASSERT_TRUE(index.TrouveAvecNoMot(contexte, 7, infos, false, nullptr));
    EXPECT_EQ(Resume(infos), (decltype(Resume(infos)){{7, 2, 0, 1, 2}}));
    EXPECT_FALSE(index.TrouveAvecNoMot(contexte, 6, infos, false, nullptr));
    // The list still holds the one result for word 7: a look-up that fails must leave earlier
    // results alone.
    EXPECT_EQ(infos.Taille(), 1u) << "nothing added on failure";
}

// The stored number keeps the word in the low 22 bits, the region in the next two and the
// inflection in the top eight. Key 1, 2, 3 gives 1 + (3 << 22) + (2 << 24) = 0x02C00001.
TEST_F(IndexPhonetique, KeyOrderIsWordInflectionRegionNotTheStoredNumber)
{
    // Region 3 of inflection 0 stores a larger number than region 0 of inflection 1
    // would if the region were the high bits; the key order puts it first.
    EXPECT_LT((Clef{9, 0, 3}), (Clef{9, 1, 0}));
    // Compared as stored numbers these two would swap: 0xFFC00008 is larger than 0x00000009.
    // Sorting and bisection must therefore compare the fields, word first, or the keys of one word
    // would no longer lie side by side.
    EXPECT_LT((Clef{8, 255, 3}), (Clef{9, 0, 0}));
    EXPECT_EQ(Clef::DepuisCode(Clef{0x3FFFFF, 255, 3}.Code()), (Clef{0x3FFFFF, 255, 3}));
    EXPECT_EQ((Clef{1, 2, 3}.Code()), 0x02C00001u);
}

TEST_F(IndexPhonetique, ValuesTakeThreeBytesOrCarryTheirWrittenForm)
{
    nbk::TamponMemoire t;
    // The largest value without a written form: 0x7FFFF fills the low 19 bits and variant 7 the
    // next three, giving 0x3FFFFF. Bit 23 stays clear, which tells the reader that no text
    // follows.
    V(0x7FFFF, 7).Ecris(t, codes.statistiques, codes.code);
    EXPECT_EQ(Octets(t), (std::vector<uint8_t>{0xFF, 0xFF, 0x3F}));
    nbk::TamponMemoire u;
    V(2, 1, u"mer").Ecris(u, codes.statistiques, codes.code);
    std::vector<uint8_t> const o = Octets(u);
    ASSERT_GT(o.size(), 3u);
    EXPECT_EQ(o[2] & 0x80, 0x80) << "bit 23";
    u.Positionne(0);
    Valeur lue;
    lue.Lis(u, codes.code);
    EXPECT_EQ(lue.noForme, 2u);
    EXPECT_EQ(lue.indiceVariante, 1u);
    EXPECT_EQ(lue.formeEcrite, nbk::ChaineN(u"mer"));
    // Reading must consume exactly what was written, because the next value of a list starts right
    // where this one ends.
    EXPECT_TRUE(u.EstALaFin());
}

TEST_F(IndexPhonetique, OffsetWidthFollowsTheLargestOffset)
{
    std::vector<uint8_t> const seule = Ecris({E(4, 0, 0, {V(1), V(2)})});
    EXPECT_EQ(seule[1], 0) << "a single key stores no offset";
    // Three header bytes, one key of four bytes with no offset, then a count byte and two values
    // of three bytes.
    EXPECT_EQ(seule.size(), 3u + 4u + 7u);

    // A first list of 1 + 85 x 3 = 256 bytes puts the second at offset 256.
    std::vector<Valeur> longue(85, V(1));
    std::vector<uint8_t> const deux = Ecris({E(1, 0, 0, longue), E(2, 0, 0, {V(5)})});
    EXPECT_EQ(deux[1], 2);
    BlocExact bloc(deux);
    // The second key is reachable only if both bytes of its offset are read: 256 cut to its low
    // byte would be 0 and would land on the first list.
    IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
    Infos infos;
    ASSERT_TRUE(index.TrouveAvecNoMot(contexte, 2, infos, false, nullptr));
    EXPECT_EQ(Resume(infos), (decltype(Resume(infos)){{2, 0, 0, 5, 0}}));
    infos = Infos();
    ASSERT_TRUE(index.TrouveAvecNoMot(contexte, 1, infos, false, nullptr));
    EXPECT_EQ(infos.Taille(), 85u);
}

TEST_F(IndexPhonetique, OutOfRangeNumbersAndEmptyListsWriteNothing)
{
    // Each number is one past its field: 4194304 is 2^22, region 4 is 2^2, form 524288 is 2^19 and
    // variant 8 is 2^3. The inflection has no case because its eight bits take the full range of a
    // uint8_t.
    struct Cas {
        char const *nom;
        nbk::ListeT<Entree> entrees;
    } const kCas[] = {
        {"mot", {E(1, 0, 0, {V(1)}), E(4194304, 0, 0, {V(1)})}},
        {"region", {E(1, 0, 4, {V(1)})}},
        {"forme", {E(1, 0, 0, {V(524288)})}},
        {"variante", {E(1, 0, 0, {V(1, 8)})}},
        {"vide", nbk::ListeT<Entree>()},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire t;
        // One byte already in the stream shows that a refusal leaves earlier content in place and
        // adds nothing after it.
        t.Mets(u8'x');
        EXPECT_THROW(IndexationPhonetisation::CompileEtEcris(c.entrees, t, codes.statistiques, codes.code),
                     nbk::exceptions::IndexHorsBorne);
        EXPECT_EQ(t.Taille(), 1u) << "nothing written";
    }
    // The largest numbers still fit.
    EXPECT_NO_THROW(Ecris({E(4194303, 255, 3, {V(524287, 7)})}));
}

// The writer returns the position where the index starts, here 3, and that is the number the
// reader must be given. The size is counted from there, so the three leading bytes are not part of
// it.
TEST_F(IndexPhonetique, WritesAtTheOutputPosition)
{
    nbk::TamponMemoire t;
    t.Mets(reinterpret_cast<unsigned char const *>("abc"), 3);
    EXPECT_EQ(IndexationPhonetisation::CompileEtEcris({E(3, 0, 0, {V(1)})}, t, codes.statistiques, codes.code), 3u);
    IndexationPhonetisation index(&t, &codes.code, 3);
    EXPECT_EQ(index.DonneTaille(), t.Taille() - 3);
    Infos infos;
    EXPECT_TRUE(index.TrouveAvecNoMot(contexte, 3, infos, false, nullptr));
}

TEST_F(IndexPhonetique, MapsItsOwnFile)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath(QStringLiteral("phonetique.idx"));
    // Two filler bytes come first, so the index is found only if the start position 2 is honoured
    // in the file as well.
    std::vector<uint8_t> octets{0x55, 0x55};
    std::vector<uint8_t> const index = Ecris({E(12, 1, 2, {V(4, 3)})});
    octets.insert(octets.end(), index.begin(), index.end());
    {
        // The inner block closes the file before it is opened as an index; otherwise bytes could
        // still sit in Qt's write buffer.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(octets.data()), static_cast<qint64>(octets.size()));
    }
    IndexationPhonetisation lu(UniChemin(chemin), &codes.code, 2);
    Infos infos;
    ASSERT_TRUE(lu.TrouveAvecNoMot(contexte, 12, infos, false, nullptr));
    EXPECT_EQ(Resume(infos), (decltype(Resume(infos)){{12, 1, 2, 4, 3}}));
    EXPECT_THROW(IndexationPhonetisation(UniChemin(dossier.filePath(QStringLiteral("absent"))), &codes.code, 0),
                 nbk::exceptions::Exception);
}

// ---- Look-ups ----

// Word 20: inflections 0, 1, 2 in regions 1 and 2; words around it, one key each.
nbk::ListeT<Entree> Entrees20()
{
    nbk::ListeT<Entree> e;
    for (uint32_t mot = 1; mot < 40; ++mot) {
        if (mot == 20) {
            for (uint8_t f = 0; f < 3; ++f)
                for (uint8_t r = 1; r <= 2; ++r)
                    e.Ajoute(E(20, f, r, {V(10u * f + r)}));
        } else {
            e.Ajoute(E(mot, 0, 0, {V(mot)}));
        }
    }
    return e;
}

// The filter counts only when it is asked for and the user has a region: with region 0 it lets
// everything through, and with region 2 but no filter it has no effect. Forms are compared as
// multisets, so the order of results is left open while a duplicate would still show.
TEST_F(IndexPhonetique, ThreeLookUpsWithAndWithoutTheRegionFilter)
{
    std::vector<uint8_t> const octets = Ecris(Entrees20());
    BlocExact bloc(octets);
    IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
    auto formes = [](Infos const &infos) {
        std::multiset<uint32_t> f;
        for (auto const &i : infos)
            f.insert(i.noForme);
        return f;
    };
    struct Cas {
        char const *nom;
        int mode; // 0 word, 1 inflection 1, 2 inflections {2, 0}
        uint8_t regionUtilisateur;
        bool filtre;
        std::multiset<uint32_t> formes;
    } const kCas[] = {
        {"tout", 0, 0, false, {1, 2, 11, 12, 21, 22}},
        {"toutFiltreSansRegion", 0, 0, true, {1, 2, 11, 12, 21, 22}},
        {"toutFiltreRegion2", 0, 2, true, {2, 12, 22}},
        {"toutRegion2SansFiltre", 0, 2, false, {1, 2, 11, 12, 21, 22}},
        {"flexion1", 1, 0, false, {11, 12}},
        {"flexion1Region1", 1, 1, true, {11}},
        {"flexions20", 2, 0, false, {1, 2, 21, 22}},
        {"flexions20Region1", 2, 1, true, {1, 21}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The user's region is read from this shared object, so it must be set before each
        // look-up; otherwise a case would inherit the region of the one before.
        utilitaireFR.regionUtilisateur = c.regionUtilisateur;
        Infos infos;
        bool trouve = false;
        if (c.mode == 0)
            trouve = index.TrouveAvecNoMot(contexte, 20, infos, c.filtre, &utilitaireFR);
        else if (c.mode == 1)
            trouve = index.TrouveAvecNoMotCorrespond(contexte, 20, 1, infos, c.filtre, &utilitaireFR);
        else
            trouve = index.TrouveAvecNoMotContientFlexion(contexte, 20, nbk::ListeC<unsigned char>{0, 2}, infos,
                                                          c.filtre, &utilitaireFR);
        EXPECT_TRUE(trouve);
        EXPECT_EQ(formes(infos), c.formes);
    }
    Infos infos;
    // Word 20 exists but has no inflection 3 or 4, an empty inflection list matches nothing, and
    // word 40 lies just past the last word, 39. The list must still be empty after all four
    // failures.
    EXPECT_FALSE(index.TrouveAvecNoMotCorrespond(contexte, 20, 3, infos, false, nullptr));
    EXPECT_FALSE(index.TrouveAvecNoMotContientFlexion(contexte, 20, nbk::ListeC<unsigned char>{3, 4}, infos, false,
                                                      nullptr));
    EXPECT_FALSE(index.TrouveAvecNoMotContientFlexion(contexte, 20, nbk::ListeC<unsigned char>{}, infos, false,
                                                      nullptr));
    EXPECT_FALSE(index.TrouveAvecNoMot(contexte, 40, infos, false, nullptr));
    EXPECT_TRUE(infos.EstVide());
}

TEST_F(IndexPhonetique, EveryWordIsFoundWhereverItsKeysLie)
{
    // Words of 1 to 3 keys: the first, the last, and words whose keys straddle
    // every middle the bisection may take.
    nbk::ListeT<Entree> entrees;
    std::vector<std::pair<uint32_t, int>> mots;
    for (uint32_t mot = 0; mot < 300; mot += 3) {
        // The key count varies from word to word: word 9 gives 9 % 7 = 2, hence 3 keys, while word
        // 21 gives 0, hence 1 key. This shifts the position of the words' key groups unevenly
        // through the table.
        int const n = 1 + static_cast<int>(mot % 7) % 3;
        for (int k = 0; k < n; ++k)
            entrees.Ajoute(E(mot, static_cast<uint8_t>(k), 0, {V(mot, static_cast<uint8_t>(k))}));
        mots.emplace_back(mot, n);
    }
    std::vector<uint8_t> const octets = Ecris(entrees);
    BlocExact bloc(octets);
    IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
    for (auto const &[mot, n] : mots) {
        SCOPED_TRACE(mot);
        Infos infos;
        ASSERT_TRUE(index.TrouveAvecNoMot(contexte, mot, infos, false, nullptr));
        EXPECT_EQ(static_cast<int>(infos.Taille()), n);
        for (auto const &i : infos)
            EXPECT_EQ(i.clef.noMot, mot);
        Infos aucune;
        // Stored words are multiples of 3, so mot + 1 is always absent. It falls between two
        // stored words, or after the last one for 297.
        EXPECT_FALSE(index.TrouveAvecNoMot(contexte, mot + 1, aucune, false, nullptr));
    }
    // Visiting order: the match, the earlier keys nearest first, then the later ones.
    Infos infos;
    ASSERT_TRUE(index.TrouveAvecNoMot(contexte, 9, infos, false, nullptr)); // 3 keys
    std::vector<int> flexions;
    for (auto const &i : infos)
        flexions.push_back(i.clef.noFlexion);
    // Three results whose set is {0, 1, 2} mean that each inflection came exactly once. The
    // comparison itself does not depend on their order.
    EXPECT_EQ(flexions.size(), 3u);
    EXPECT_EQ(std::set<int>(flexions.begin(), flexions.end()), (std::set<int>{0, 1, 2}));
}

// ---- The dictionary index ----

class DicoPhonetique : public IndexPhonetique {
protected:
    // Forms: 0 "", 1 "m\u00E8r", 2 "S(\u0259)val", 3 "a_b", 4 "p\u00E8r"
    std::vector<std::u16string> const formes{u"", u"m\u00E8r", u"S[e]val", u"a_b", u"p\u00E8r"};

    // Keeps the bytes in the fixture because the returned index reads from them. A second call
    // replaces the block, so an index obtained earlier must not be queried after it.
    std::unique_ptr<fixture::IndexDicoPhonetiqueFixture> Dico(nbk::ListeT<Entree> const &entrees)
    {
        octets = Ecris(entrees, formes);
        bloc = std::make_unique<BlocExact>(octets);
        return std::make_unique<fixture::IndexDicoPhonetiqueFixture>(bloc->NouveauFlux(), &codes.code, &utilitaireFR);
    }

    std::vector<uint8_t> octets;
    std::unique_ptr<BlocExact> bloc;
};

TEST_F(DicoPhonetique, DisplayedTranscriptionsWithTheOptions)
{
    auto dico = Dico({E(8, 0, 0, {V(2), V(3, 1)})});
    Infos infos;
    ASSERT_TRUE(dico->InfosPhonetisationPourNoMot(contexte, 8, infos, false, true,
                                                  dicophono::kOptionConversionParentheses));
    ASSERT_EQ(infos.Taille(), 2u);
    // The parentheses option turns the square brackets of the stored form into round ones. The
    // underscore is shown as a dot, while the marked transcription keeps it.
    EXPECT_EQ(infos[0].phonetiqueAffichee, nbk::ChaineN(u"S(e)val"));
    EXPECT_EQ(infos[1].phonetiqueAffichee, nbk::ChaineN(u"a.b"));
    EXPECT_EQ(infos[1].phonetiqueMarquee, nbk::ChaineN(u"a_b"));
    Infos brutes;
    ASSERT_TRUE(dico->InfosPhonetisationPourNoMot(contexte, 8, brutes, false, false, 0));
    EXPECT_TRUE(brutes[0].phonetiqueAffichee.EstVide()) << "no display asked";
    // Correspond empties the list first; the others append.
    ASSERT_TRUE(dico->InfosPhonetisationPourNoMotCorrespond(contexte, 8, infos, false, true, 0, 0));
    EXPECT_EQ(infos.Taille(), 2u);
    ASSERT_TRUE(dico->InfosPhonetisationPourNoMotContientFlexion(contexte, 8, infos, false, true, 0,
                                                                 nbk::ListeC<unsigned char>{0}));
    EXPECT_EQ(infos.Taille(), 4u);
    // A form number beyond the table: an empty transcription.
    auto horsTable = Dico({E(9, 0, 0, {V(77)})});
    Infos vide;
    ASSERT_TRUE(horsTable->InfosPhonetisationPourNoMot(contexte, 9, vide, false, true, 0));
    EXPECT_TRUE(vide[0].phonetiqueAffichee.EstVide());
}

TEST_F(DicoPhonetique, InflectionListsKeepOnlyTheirWrittenForm)
{
    auto dico = Dico({E(5, 1, 0, {V(1), V(4, 0, u"p\u00E8re"), V(1, 1, u"mer")}), E(5, 3, 0, {V(4, 0, u"paire")})});
    rdico::typFlexionRegion flexions[10] = {};
    // The list asks for inflection 3 first, then 1. With test at 0 only inflection 3 is looked at,
    // and its sole value is written "paire", so "mer" finds nothing.
    flexions[0].octets[0] = 3;
    flexions[1].octets[0] = 1;
    flexions[2].octets[0] = 255;
    struct Cas {
        char const *nom;
        uint32_t test; // 0: the first inflection only
        char16_t const *ecrite;
        bool trouve;
        std::multiset<uint32_t> formes;
    } const kCas[] = {
        {"listeEntiere", 1, u"mer", true, {1, 1}},
        {"premiereSeule", 0, u"paire", true, {4}},
        {"premiereAutreForme", 0, u"mer", false, {}},
        {"listePere", 1, u"p\u00E8re", true, {1, 4}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Infos infos;
        EXPECT_EQ(dico->InfosPhonetisationPourNoMotFlexions(contexte, 5, c.test, flexions, nbk::ChaineN(c.ecrite), infos,
                                                             false, true, 0),
                  c.trouve);
        std::multiset<uint32_t> f;
        for (auto const &i : infos)
            f.insert(i.noForme);
        EXPECT_EQ(f, c.formes);
    }
}

// The entries are given out of order and the records must come out by inflection, then region: 0
// in "fr", 0 in "qc", 1 in "fr".
TEST_F(DicoPhonetique, DisplayRecordsSortedWithRegionsAndAudio)
{
    // Inflection 1 in region 1 ("fr"), inflection 0 in regions 2 ("qc") and 1.
    auto dico = Dico({E(6, 1, 1, {V(1)}), E(6, 0, 2, {V(4)}), E(6, 0, 1, {V(1, 0, u"m\u2019er")})});
    nbk::ListeT<dicophono::PhonetisationAffichage> affichage;
    ASSERT_TRUE(dico->PhonetisationsPourNoMot(contexte, 6, affichage, false, dicophono::SyllabationFR::Commun(),
                                              dicophono::kOptionConversionSansSeparateurs));
    ASSERT_EQ(affichage.Taille(), 3u);
    EXPECT_EQ(affichage[0].noFlexion, 0);
    EXPECT_EQ(affichage[0].region, nbk::ChaineN(u"fr"));
    EXPECT_EQ(affichage[0].formeEcrite, nbk::ChaineN(u"m'er")) << "apostrophes straight";
    EXPECT_EQ(affichage[1].noFlexion, 0);
    EXPECT_EQ(affichage[1].region, nbk::ChaineN(u"qc"));
    EXPECT_EQ(affichage[1].phonetique, nbk::ChaineN(u"p\u00E8r"));
    EXPECT_EQ(affichage[1].fichierAudio, nbk::ChaineN(u"pB/_pBr1_"));
    EXPECT_EQ(affichage[2].noFlexion, 1);
    EXPECT_TRUE(affichage[2].complement.EstVide());
    nbk::ListeT<dicophono::PhonetisationAffichage> rien;
    // An unknown word answers false and leaves the list empty, here with no syllabation object
    // supplied.
    EXPECT_FALSE(dico->PhonetisationsPourNoMot(contexte, 7, rien, false, nullptr, 0));
    EXPECT_TRUE(rien.EstVide());
}

// Number 0 is both the answer for an unknown name and the number of "defaut", so "zz" does not
// come back as itself. A number without a name, or a null utility object, gives an empty string.
TEST_F(DicoPhonetique, RegionNamesAndNumbers)
{
    using Info = IndexationPhonetisation::InfoPhonetisation;
    EXPECT_EQ(Info::NoPourProvenance(nbk::ChaineN(u"qc"), &utilitaireFR), 2);
    EXPECT_EQ(Info::NoPourProvenance(nbk::ChaineN(u"zz"), &utilitaireFR), 0);
    EXPECT_EQ(Info::ProvenancePourNo(1, &utilitaireFR), nbk::ChaineN(u"fr"));
    EXPECT_EQ(Info::ProvenancePourNo(0, &utilitaireFR), nbk::ChaineN(u"defaut"));
    EXPECT_TRUE(Info::ProvenancePourNo(3, &utilitaireFR).EstVide());
    EXPECT_TRUE(Info::ProvenancePourNo(1, nullptr).EstVide());
    dicophono::StatsRegionPhonetique const a{nbk::ChaineN(u"fr"), nbk::ChaineN(u"b")};
    dicophono::StatsRegionPhonetique const b{nbk::ChaineN(u"fr"), nbk::ChaineN(u"c")};
    // The region decides first: c sorts after b although its second field, "a", comes before "c".
    // The second field only separates records of the same region.
    dicophono::StatsRegionPhonetique const c{nbk::ChaineN(u"qc"), nbk::ChaineN(u"a")};
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_FALSE(b < a);
}

// ---- Damaged indexes ----

// Opens and reads every word; only TableNonValide may come out of the opening.
void LisToutSansSortirDuBloc(std::vector<uint8_t> const &octets, Codes const &codes, ContextePerso const &contexte,
                             dicophono::UtilitairePhonetique const *utilitaire)
{
    // Declared before the index so that it is destroyed after it; the index reads from this block
    // throughout its life.
    BlocExact bloc(octets);
    std::unique_ptr<fixture::IndexDicoPhonetiqueFixture> dico;
    try {
        dico = std::make_unique<fixture::IndexDicoPhonetiqueFixture>(bloc.NouveauFlux(), &codes.code, utilitaire);
    } catch (nbk::exceptions::TableNonValide const &) {
        return;
    }
    // Covers the stored words 1 to 39 and 41 as well as absent ones: 0, 40 and 42 to 44.
    for (uint32_t mot = 0; mot < 45; ++mot) {
        Infos infos;
        (void)dico->InfosPhonetisationPourNoMot(contexte, mot, infos, true, true, 3);
        (void)dico->InfosPhonetisationPourNoMotContientFlexion(contexte, mot, infos, false, true, 0,
                                                               nbk::ListeC<unsigned char>{0, 2});
        nbk::ListeT<dicophono::PhonetisationAffichage> affichage;
        (void)dico->PhonetisationsPourNoMot(contexte, mot, affichage, false, dicophono::SyllabationFR::Commun(), 0);
    }
}

TEST_F(DicoPhonetique, EveryTruncationAndFlippedByteIsRefusedOrAnswered)
{
    nbk::ListeT<Entree> entrees = Entrees20();
    // Word 41 brings values with written forms, so that truncations and flips also hit coded text
    // and not just fixed-size fields.
    entrees.Ajoute(E(41, 0, 0, {V(1, 0, u"cheval"), V(2, 3, u"m\u00E9r\u2019e")}));
    std::vector<uint8_t> const bon = Ecris(entrees, formes);
    // Stops one short of the full size, so every length tried is a real truncation. The forms
    // table is part of the bytes, so cuts inside it are tried too.
    for (std::size_t n = 0; n < bon.size(); ++n) {
        SCOPED_TRACE(n);
        LisToutSansSortirDuBloc(std::vector<uint8_t>(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(n)), codes,
                                contexte, &utilitaireFR);
    }
    for (std::size_t i = 0; i < bon.size(); ++i) {
        // The masks flip the whole byte, its lowest bit and its highest bit. The highest is the
        // one that marks a written form when it hits the third byte of a value.
        for (uint8_t masque : {uint8_t(0xFF), uint8_t(0x01), uint8_t(0x80)}) {
            SCOPED_TRACE(i);
            // A fresh copy for each flip, so that exactly one byte differs from the good index.
            std::vector<uint8_t> abime = bon;
            abime[i] ^= masque;
            LisToutSansSortirDuBloc(abime, codes, contexte, &utilitaireFR);
        }
    }
}

// Counts that the header alone can disprove are refused on opening: 0xBF announces 63 keys and
// 0xA0 a values area of 32 bytes, far more than the bytes present. A width of 9 is refused as
// well, while a width of 0 with two keys opens.
TEST_F(IndexPhonetique, DamagedHeadersAndOffsets)
{
    struct Cas {
        char const *nom;
        std::vector<uint8_t> octets;
        bool ouvre;
    } const kCas[] = {
        {"largeur0", {0x82, 0x00, 0x84, 1, 0, 0, 0, 2, 0, 0, 0, 0x81, 0x05, 0x00, 0x00}, true},
        {"largeur9", {0x81, 0x09, 0x84, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x81, 5, 0, 0}, false},
        {"clefsAuDela", {0xBF, 0x01, 0x84, 1, 0, 0, 0, 0, 0x81, 5, 0, 0}, false},
        {"valeursAuDela", {0x81, 0x01, 0xA0, 1, 0, 0, 0, 0, 0x81, 5, 0, 0}, false},
        {"eliasNul", {0x00, 0x01, 0x84}, false},
        {"vide", {}, false},
        {"enTeteSeul", {0x81, 0x01}, false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        BlocExact bloc(c.octets);
        if (!c.ouvre) {
            EXPECT_THROW(IndexationPhonetisation(bloc.Flux(), &codes.code, 0), nbk::exceptions::TableNonValide);
            continue;
        }
        IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
        Infos infos;
        // Both keys share the one list at offset 0, so word 2 gets form 5 although only one list
        // is stored.
        EXPECT_TRUE(index.TrouveAvecNoMot(contexte, 2, infos, false, nullptr)) << "W = 0: every offset is 0";
        EXPECT_EQ(Resume(infos), (decltype(Resume(infos)){{2, 0, 0, 5, 0}}));
    }
    // An offset past the values area, a count the values cannot hold, a written
    // form cut short: the look-up answers false.
    struct CasLecture {
        char const *nom;
        std::vector<uint8_t> octets;
    } const kLectures[] = {
        {"decalageAuDela", {0x81, 0x01, 0x84, 1, 0, 0, 0, 0x09, 0x81, 5, 0, 0}},
        {"compteTropGrand", {0x81, 0x01, 0x84, 1, 0, 0, 0, 0x00, 0xBF, 5, 0, 0}},
        {"formeEcriteTronquee", {0x81, 0x01, 0x85, 1, 0, 0, 0, 0x00, 0x81, 5, 0, 0x80, 0x40}},
        {"eliasDeValeursNul", {0x81, 0x01, 0x84, 1, 0, 0, 0, 0x00, 0x00, 5, 0, 0}},
    };
    for (auto const &c : kLectures) {
        SCOPED_TRACE(c.nom);
        BlocExact bloc(c.octets);
        IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
        Infos infos;
        EXPECT_FALSE(index.TrouveAvecNoMot(contexte, 1, infos, false, nullptr));
    }
}

// ---- Round trips ----

TEST_F(IndexPhonetique, RoundTripOfManyWordsWithWrittenForms)
{
    nbk::ListeT<Entree> entrees;
    // Mixes the empty form with text that the code covers entirely and text holding characters
    // absent from its sample, such as "t", "u" or the ideogram, which must survive by way of the
    // escape.
    std::vector<std::u16string> const ecrites = {u"", u"cheval", u"mer", u"\u00E9t\u00E9", u"l\u2019eau", u"\u4E2D"};
    for (uint32_t mot = 0; mot < 2000; mot += 7) {
        std::vector<Valeur> valeurs;
        for (uint32_t k = 0; k <= mot % 4; ++k)
            valeurs.push_back(V((mot * 31 + k) % 524288, static_cast<uint8_t>(k % 8), ecrites[(mot + k) % ecrites.size()].c_str()));
        entrees.Ajoute(E(mot, static_cast<uint8_t>(mot % 5), static_cast<uint8_t>(mot % 4), valeurs));
    }
    std::vector<uint8_t> const octets = Ecris(entrees);
    BlocExact bloc(octets);
    IndexationPhonetisation index(bloc.Flux(), &codes.code, 0);
    // No forms table was added, so the index has to account for the whole buffer.
    EXPECT_EQ(index.DonneTaille(), octets.size());
    for (Entree const &e : entrees) {
        Infos infos;
        ASSERT_TRUE(index.TrouveAvecNoMot(contexte, e.first.noMot, infos, false, nullptr));
        ASSERT_EQ(infos.Taille(), e.second.Taille());
        std::size_t k = 0;
        for (auto const &i : infos) {
            EXPECT_EQ(i.clef, e.first);
            EXPECT_EQ(i.noForme, e.second[k].noForme);
            EXPECT_EQ(i.IndiceDeVariantePhonetique, e.second[k].indiceVariante);
            EXPECT_EQ(i.formeEcrite, e.second[k].formeEcrite);
            ++k;
        }
    }
}

} // namespace
