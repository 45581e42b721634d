/*
 * Pins the byte format of neural detection types, from the fixed prefix code of their characters
 * up to whole lists. The code table is checked first as a mathematical object, then single records
 * are compared with literal bytes in both directions. Lists go through the two helpers, which
 * write to a string and read it back, so that tests can cut or damage the bytes in between. The
 * last test covers the codec instance shared by all threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/models/TypesDetectionNeuronale.h"
#include "libparlance/types/JetonNeuronal.h"

namespace {

using AnalyseNeuronale::CodeHuffmanUniChaineTypeDetectionNeuronale;
using AnalyseNeuronale::TypeST;
using CodeTypesST = CodeHuffmanUniChaineTypeDetectionNeuronale;

std::string OctetsListeTypesST(nbk::ListeT<TypeST> const &liste)
{
    nbk::TamponMemoire tampon;
    TypeST::SerialiseListe(tampon, liste);
    return tampon.ConvertisEnString();
}

// The list is taken by value: a caller can pass one that already has elements to see them
// replaced, and its own copy stays as it was.
nbk::ListeT<TypeST> LisListeTypesST(std::string const &octets, nbk::ListeT<TypeST> liste = nbk::ListeT<TypeST>())
{
    nbk::TamponMemoire tampon(const_cast<char *>(octets.data()), octets.size(), false);
    TypeST::DeserialiseListe(tampon, liste);
    return liste;
}

TEST(CodeTypesDetection, TheFixedCodeIsCompleteAndPrefixFree)
{
    // Kraft's equality: the lengths fill the tree exactly.
    uint64_t somme = 0;
    std::set<char16_t> caracteres;
    for (CodeTypesST::Feuille const &f : CodeTypesST::kFeuilles) {
        // A leaf of length n covers 2^(14-n) of the 2^14 slots at depth 14: 2048 for a 3-bit code,
        // 1 for a 14-bit one. A code longer than 14 bits would make the shift count negative, so
        // the constant must follow the longest code.
        somme += uint64_t(1) << (14 - f.longueur);
        EXPECT_LT(f.valeur, 1u << f.longueur);
        caracteres.insert(f.caractere);
    }
    EXPECT_EQ(somme, uint64_t(1) << 14);
    // A character listed twice would shrink the set, and encoding it would be ambiguous.
    EXPECT_EQ(caracteres.size(), CodeTypesST::kNbFeuilles);
    for (CodeTypesST::Feuille const &a : CodeTypesST::kFeuilles)
        for (CodeTypesST::Feuille const &b : CodeTypesST::kFeuilles)
            if (&a != &b && a.longueur <= b.longueur) {
                // Cutting the longer code to the length of the shorter must not give the shorter
                // one. The 14-bit escape 11011110000010 cut to 3 bits is 110, which differs from e
                // = 100. Equal lengths shift by 0, so this also catches two identical codes.
                EXPECT_NE(b.valeur >> (b.longueur - a.longueur), a.valeur) << char(a.caractere) << char(b.caractere);
            }
    // 25 small letters, 24 capitals, 10 digits, the underscore and the escape.
    for (char16_t c = u'a'; c <= u'y'; ++c)
        EXPECT_EQ(caracteres.count(c), 1u);
    // Characters without a leaf, such as these two, have to go through the escape.
    EXPECT_EQ(caracteres.count(u'z'), 0u);
    EXPECT_EQ(caracteres.count(u'Y'), 0u);
}

TEST(CodeTypesDetection, RecordsAsWritten)
{
    struct Cas {
        char const *nom;
        TypeST type;
        // Built with explicit lengths, because the record of z holds a zero byte that would end a
        // plain literal early.
        std::string octets;
    } const kCas[] = {
        // Length 1, then e = 100 padded to the byte; then an empty subtype.
        {"e", TypeST(nbk::ChaineN(u"e"), nbk::ChaineN()), std::string("\x81\x80\x80", 3)},
        // "eo": 100 0010, padded.
        {"eo", TypeST(nbk::ChaineN(u"eo"), nbk::ChaineN()), std::string("\x82\x84\x80", 3)},
        // z is escaped: 11011110000010, then its 16 bits, low byte first.
        {"escaped z", TypeST(nbk::ChaineN(u"z"), nbk::ChaineN()),
         std::string("\x81\xDE\x09\xE8\x00\x80", 6)},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire tampon;
        EXPECT_EQ(c.type.Ecris(tampon), 0u);
        EXPECT_EQ(tampon.ConvertisEnString(), c.octets);
        // Reading starts from the literal bytes, not from what Ecris just produced, so an error
        // made the same way in both directions still shows.
        nbk::TamponMemoire lecture(const_cast<char *>(c.octets.data()), c.octets.size(), false);
        TypeST lu;
        lu.Lis(lecture);
        EXPECT_EQ(lu, c.type);
    }
    // Ecris returns where its record begins.
    nbk::TamponMemoire tampon;
    TypeST(nbk::ChaineN(u"a"), nbk::ChaineN(u"b")).Ecris(tampon);
    // The first record takes 4 bytes, a length byte and a code byte for each of its two strings,
    // so the second begins at offset 4.
    EXPECT_EQ(TypeST(nbk::ChaineN(u"c"), nbk::ChaineN(u"d")).Ecris(tampon), 4u);
}

TEST(CodeTypesDetection, ListsRoundTripAndReplace)
{
    // An empty list is still two bytes, both the encoding of zero.
    EXPECT_EQ(OctetsListeTypesST(nbk::ListeT<TypeST>()), std::string("\x80\x80", 2));
    // Y, z, the accented letter, the emoji, the space and the slash have no leaf, so the escape is
    // mixed with short codes inside one string. The emoji is two UTF-16 units, and the last
    // element has both strings empty.
    nbk::ListeT<TypeST> const liste = {
        TypeST(nbk::ChaineN(u"MotManquant"), nbk::ChaineN(u"determinant_defini")),
        TypeST(nbk::ChaineN(u"Homophone"), nbk::ChaineN(u"ces/ses")),
        TypeST(nbk::ChaineN(u"ZYz"), nbk::ChaineN(u"\u00E9\U0001F600 0123456789")),
        TypeST(),
    };
    std::string const octets = OctetsListeTypesST(liste);
    // Five elements against the four being read: appending, or leaving the old tail in place,
    // would give the wrong size.
    nbk::ListeT<TypeST> const ancienne = {TypeST(nbk::ChaineN(u"x"), nbk::ChaineN(u"y")), TypeST(), TypeST(),
                                          TypeST(), TypeST()};
    nbk::ListeT<TypeST> const lue = LisListeTypesST(octets, ancienne);
    ASSERT_EQ(lue.Taille(), liste.Taille());
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        EXPECT_EQ(lue[i], liste[i]);
    EXPECT_TRUE(LisListeTypesST(OctetsListeTypesST(nbk::ListeT<TypeST>()), ancienne).EstVide());
}

TEST(CodeTypesDetection, DamagedListsAreRefused)
{
    nbk::ListeT<TypeST> const liste = {TypeST(nbk::ChaineN(u"Type"), nbk::ChaineN(u"sous_type")),
                                       TypeST(nbk::ChaineN(u"zz"), nbk::ChaineN(u"Y"))};
    std::string const octets = OctetsListeTypesST(liste);
    // Every truncation raises an error of the stream or the codec.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(LisListeTypesST(octets.substr(0, n)), nbk::exceptions::Exception);
    }
    // Every byte damaged: an error or a list, never a crash.
    for (std::size_t n = 0; n < octets.size(); ++n)
        for (unsigned v = 0; v < 256; v += 15) {
            // A fresh copy each time, so that exactly one byte differs from the valid encoding.
            std::string abime = octets;
            abime[n] = static_cast<char>(v);
            try {
                // The result is ignored, since a damaged byte may still decode. An exception of
                // another type escapes the catch and fails the test.
                LisListeTypesST(abime);
            } catch (nbk::exceptions::Exception const &) {
            }
        }
    // A count of 2^40 records in a few bytes is refused before any allocation; the
    // list given is left as it was.
    nbk::TamponMemoire tampon;
    nbk::SerialiseurVarElias::Ecris(tampon, uint64_t(1) << 40);
    nbk::SerialiseurVarElias::Ecris(tampon, uint64_t(1) << 40);
    std::string const enorme = tampon.ConvertisEnString() + "\x80\x80";
    // Holds one element beforehand, so a list cleared before the counts are checked would be
    // noticed.
    nbk::ListeT<TypeST> gardee = {TypeST(nbk::ChaineN(u"a"), nbk::ChaineN(u"b"))};
    nbk::TamponMemoire lecture(const_cast<char *>(enorme.data()), enorme.size(), false);
    EXPECT_THROW(TypeST::DeserialiseListe(lecture, gardee), nbk::exceptions::ErreurDeserialisation);
    EXPECT_EQ(gardee.Taille(), 1u);
}

TEST(CodeTypesDetection, OneSharedInstance)
{
    // In a fresh process, concurrent first calls create one instance.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the binary again for the child, so the calls in these threads are
    // the first ones there. Each thread writes only its own slot of a vector sized beforehand,
    // which needs no lock. The set folds equal pointers together, and the child exits with 0 only
    // if one non-null address remains.
    EXPECT_EXIT(
        {
            std::vector<std::thread> fils;
            std::vector<CodeTypesST *> vus(8, nullptr);
            for (std::size_t i = 0; i < vus.size(); ++i)
                fils.emplace_back([&vus, i] { vus[i] = CodeTypesST::Partagee(); });
            for (std::thread &f : fils)
                f.join();
            std::set<CodeTypesST *> const distincts(vus.begin(), vus.end());
            std::exit(distincts.size() == 1 && *distincts.begin() != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(CodeTypesST::Partagee(), CodeTypesST::Partagee());
}

} // namespace
