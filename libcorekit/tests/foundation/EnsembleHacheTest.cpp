/*
 * Checks a hash set of strings, above all its serialized form: exact bytes, slots kept in place,
 * and refusal of damaged data. Sets are written to byte vectors, altered if need be, then replayed
 * through a stream into another set. A small hand-made image of one key in three slots serves as
 * the base for most of the damage, at fixed offsets. Refused reads must also leave the receiving
 * set as it was.
 */
#include "libcorekit/foundation/EnsembleHache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/LitteralChaineN.h"

namespace {

using nbk::ChaineN;
using nbk::TamponMemoire;
using Ensemble = nbk::EnsembleHache<ChaineN>;
using Octets = std::vector<unsigned char>;

Octets Ecrits(Ensemble const &e)
{
    TamponMemoire t;
    e.Ecris(t);
    return Octets(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

// A stream over a copy of the bytes.
struct FluxOctets {
    explicit FluxOctets(Octets o) : octets(std::move(o)), flux(reinterpret_cast<char *>(octets.data()), octets.size(), false) {}
    // Declared before flux because members are initialized in declaration order: flux is built
    // from this vector's pointer and size, so the vector must already be filled.
    Octets octets;
    TamponMemoire flux;
};

// Keys come in the set's visiting order, so comparing two results compares the order as well as
// the content.
std::vector<ChaineN> Mots(Ensemble const &e)
{
    std::vector<ChaineN> mots;
    e.PourChaque([&](ChaineN const &m) { mots.push_back(m); });
    return mots;
}

TEST(EnsembleHache, MembershipIsExactAndEachKeyIsAddedOnce)
{
    Ensemble e;
    EXPECT_EQ(e.NombreCases(), 113u);
    EXPECT_TRUE(e.Ajoute(u"été"_ChN));
    // Adding returns false for a key already present, even when it comes from a separately built
    // string; the size then stays at 1.
    EXPECT_FALSE(e.Ajoute(ChaineN(u"été")));
    EXPECT_EQ(e.Taille(), 1u);
    EXPECT_TRUE(e.Contient(u"été"_ChN));
    EXPECT_FALSE(e.Contient(u"Été"_ChN));
    EXPECT_FALSE(e.Contient(u"ete"_ChN));
    EXPECT_TRUE(e.Enleve(u"été"_ChN));
    EXPECT_FALSE(e.Contient(u"été"_ChN));
}

// A set built byte by byte: 3 slots, one key "a". Its hash is 97 ^ (1 << 4) =
// 113, so its slot is 113 mod 3 = 2.
Octets EnsembleA(unsigned char caseDeA)
{
    // Header of 18 bytes, low byte first: version at 0, width of the counts at 2, info size at 4,
    // slot count at 6, element count at 10, maximum load at 14 as a float (0x3F000000 is 0.5). The
    // damage tests below write at these offsets.
    Octets o = {0x64, 0x00, 0x04, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x3F};
    for (unsigned char i = 0; i < 3; ++i) {
        if (i == caseDeA) {
            // A used slot is a flag of 1, the key's bytes, then a state byte; an empty slot is a
            // single 0. With "a" in slot 2, slots 0 and 1 take offsets 18 and 19, the flag is at
            // 20, the key at 21 and 22, and the state at 23.
            for (unsigned char b : {0x01, 0x61, 0x00, 0x02})
                o.push_back(b);
        } else {
            o.push_back(0x00);
        }
    }
    return o;
}

TEST(EnsembleHache, AHandMadeSetIsReadSlotBySlot)
{
    FluxOctets f(EnsembleA(2));
    Ensemble e;
    e.Lis(f.flux);
    EXPECT_EQ(e.NombreCases(), 3u);
    EXPECT_EQ(e.Taille(), 1u);
    EXPECT_FLOAT_EQ(e.ChargeMaximale(), 0.5f);
    EXPECT_EQ(e.TrouveCase(u"a"_ChN), 2u);
    // Reading must consume exactly the 24 bytes of the image, so that data following a set in the
    // same stream would start at the right place.
    EXPECT_TRUE(f.flux.EstALaFin());
    // The writer gives back the same bytes.
    EXPECT_EQ(Ecrits(e), EnsembleA(2));
}

TEST(EnsembleHache, AWrittenSetReadsBackInTheSameSlotsRemovedOnesIncluded)
{
    Ensemble e(11);
    std::vector<ChaineN> mots;
    for (char16_t const *m : {u"le", u"les", u"une", u"des", u"à", u"il", u"elle", u"ne"})
        mots.emplace_back(m);
    for (ChaineN const &m : mots)
        e.Ajoute(m);
    // Removing keys leaves removed slots on the probe chains of the others.
    e.Enleve(mots[0]);
    e.Enleve(mots[3]);
    Octets o = Ecrits(e);
    FluxOctets f(o);
    Ensemble lu;
    lu.Lis(f.flux);
    EXPECT_EQ(lu.NombreCases(), e.NombreCases());
    // Eight keys added less two removed; removed slots travel in the bytes but do not count as
    // elements.
    EXPECT_EQ(lu.Taille(), 6u);
    for (std::size_t i = 0; i < mots.size(); ++i) {
        // The two removed keys are searched too, so the slot reported for an absent key must also
        // match. A removed mark lost in reading could end a probe too early and hide a key stored
        // further on.
        EXPECT_EQ(lu.TrouveCase(mots[i]), e.TrouveCase(mots[i])) << i;
        EXPECT_EQ(lu.Contient(mots[i]), i != 0 && i != 3) << i;
    }
    EXPECT_EQ(Mots(lu), Mots(e));
    EXPECT_EQ(Ecrits(lu), o);
    // The read set grows as any set does.
    EXPECT_TRUE(lu.Ajoute(u"dans"_ChN));
    EXPECT_TRUE(lu.Contient(u"elle"_ChN));
}

TEST(EnsembleHache, AnEmptySetWritesOnlyItsHeader)
{
    Ensemble e;
    Octets o = Ecrits(e);
    // The 113 empty slots are not written one by one; the count in the header is enough to rebuild
    // them.
    EXPECT_EQ(o.size(), 18u);
    FluxOctets f(o);
    Ensemble lu;
    // The receiver starts with a key, so the test also shows that reading replaces the old content
    // instead of adding to it.
    lu.Ajoute(u"x"_ChN);
    lu.Lis(f.flux);
    EXPECT_TRUE(lu.EstVide());
    EXPECT_EQ(lu.NombreCases(), 113u);
}

TEST(EnsembleHache, BadHeadersAreRefusedWithTheirExplanation)
{
    struct Cas {
        char const *nom;
        std::size_t offset;
        Octets octets;
        char const *explication;
    };
    // Each entry overwrites one header field of a valid image, so that field alone causes the
    // refusal. The bytes 00 00 80 3F are the float 1.0: both ends of the load range, 0 and 1, are
    // excluded.
    Cas const cas[] = {
        {"version c", 0, {0x63, 0x00}, "Version non gérée"},
        {"info size 2", 4, {0x02, 0x00}, "Le nombre d'octets pour les infos est incorrect"},
        {"load 1.0", 14, {0x00, 0x00, 0x80, 0x3F}, "Le facteur de chargement doit être entre 0 et 1"},
        {"load 0", 14, {0x00, 0x00, 0x00, 0x00}, "Le facteur de chargement doit être entre 0 et 1"},
    };
    for (Cas const &c : cas) {
        Octets o = EnsembleA(2);
        std::copy(c.octets.begin(), c.octets.end(), o.begin() + long(c.offset));
        FluxOctets f(o);
        Ensemble e;
        e.Ajoute(u"garde"_ChN);
        try {
            e.Lis(f.flux);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.nom;
        } catch (nbk::exceptions::TableNonValide const &ex) {
            EXPECT_EQ(ex.Explication(), UniChaine(c.explication, UniChaine::kCodageUTF8)) << c.nom;
        }
        EXPECT_TRUE(e.Contient(u"garde"_ChN)) << c.nom;
        EXPECT_EQ(e.Taille(), 1u) << c.nom;
    }
}

TEST(EnsembleHache, DamagedSlotsAreRefusedAndLeaveTheSetAsItWas)
{
    struct Cas {
        char const *nom;
        Octets octets;
    };
    Octets decalay = EnsembleA(0); // "a" where its probe never looks first
    Octets compteFaux = EnsembleA(2);
    // The header now announces two elements while the slots hold one.
    compteFaux[10] = 2;
    Octets drapeau = EnsembleA(2);
    drapeau[20] = 2;
    Octets etat = EnsembleA(2);
    etat[23] = 3;
    Octets tropDeCases = EnsembleA(2);
    // Offset 9 is the high byte of the slot count, which becomes 0x40000003, over a billion slots
    // for an image of 24 bytes.
    tropDeCases[9] = 0x40; // a slot count far beyond the data
    Octets largeur = EnsembleA(2);
    largeur[2] = 9;
    Octets vide = EnsembleA(2);
    // A key's first slot is its hash modulo the slot count, so a count of zero would leave nothing
    // to divide by.
    vide[6] = vide[7] = vide[8] = vide[9] = 0;
    Cas const cas[] = {
        {"key in a slot its probe does not reach", decalay},
        {"element count not that of the slots", compteFaux},
        {"flag other than 0 or 1", drapeau},
        {"state other than used or removed", etat},
        {"slot count beyond the data", tropDeCases},
        {"count width of 9 bytes", largeur},
        {"no slot", vide},
    };
    for (Cas const &c : cas) {
        FluxOctets f(c.octets);
        Ensemble e;
        e.Ajoute(u"garde"_ChN);
        EXPECT_THROW(e.Lis(f.flux), nbk::exceptions::TableNonValide) << c.nom;
        // The key added beforehand must be the only one left: a refused read may not leave keys it
        // had already taken in.
        EXPECT_EQ(Mots(e), std::vector<ChaineN>{u"garde"_ChN}) << c.nom;
    }
}

TEST(EnsembleHache, ARepeatedKeyIsRefused)
{
    Ensemble e(5);
    e.Ajoute(u"a"_ChN);
    Octets o = Ecrits(e);
    // Five slots: "a" (hash 113) sits in slot 3; copy it into the empty slot 4,
    // which its probe does not visit before slot 3.
    ASSERT_EQ(e.TrouveCase(u"a"_ChN), 3u);
    // The last byte is the empty flag of slot 4. Replacing it with the four bytes of a used slot
    // puts a second "a" there.
    Octets double_ = o;
    double_.pop_back();
    for (unsigned char b : {0x01, 0x61, 0x00, 0x02})
        double_.push_back(b);
    // The element count is raised to match the two used slots, so the repeated key is the only
    // thing wrong with the image.
    double_[10] = 2;
    FluxOctets f(double_);
    Ensemble lu;
    EXPECT_THROW(lu.Lis(f.flux), nbk::exceptions::TableNonValide);
}

TEST(EnsembleHache, EveryTruncationIsRefused)
{
    Ensemble e(7);
    for (char16_t const *m : {u"and", u"the", u"hello", u"était"})
        e.Ajoute(ChaineN(m));
    Octets o = Ecrits(e);
    for (std::size_t n = 0; n < o.size(); ++n) {
        FluxOctets f(Octets(o.begin(), o.begin() + long(n)));
        Ensemble lu;
        // The base class is expected because a cut may fall in the header, a flag or a key, and
        // the test does not fix which class reports it.
        EXPECT_THROW(lu.Lis(f.flux), nbk::exceptions::Exception) << n;
        EXPECT_TRUE(lu.EstVide()) << n;
    }
    // And every byte changed to values that break counts, flags and keys:
    // refused, or read into a set whose look-ups stay within its slots.
    for (std::size_t i = 0; i < o.size(); ++i) {
        // When the value equals the byte already there the image stays valid, and the read must
        // then simply work.
        for (unsigned char v : {0x00, 0x01, 0x02, 0x7F, 0xFF}) {
            Octets a = o;
            a[i] = v;
            FluxOctets f(a);
            Ensemble lu;
            try {
                lu.Lis(f.flux);
            } catch (nbk::exceptions::Exception const &) {
                continue;
            }
            // The results are ignored because a changed byte may have altered a key; what matters
            // is that each search ends without leaving the slots.
            for (char16_t const *m : {u"and", u"the", u"hello", u"était", u"x"})
                lu.Contient(ChaineN(m));
            // Whatever slot count and load the changed bytes gave, the set must still find room
            // for a new key and find it again.
            lu.Ajoute(u"nouveau"_ChN);
            EXPECT_TRUE(lu.Contient(u"nouveau"_ChN));
        }
    }
}

} // namespace
