#include "libparlance/engine/Tas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <stdexcept>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAS_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAS_TEST_ASAN 1
#endif
#endif
#ifdef TAS_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

std::ptrdiff_t Ecart(unsigned char const *a, unsigned char const *b)
{
    return b - a;
}

} // namespace

TEST(TasAllocation, RoundsRequestsToEightBytes)
{
    struct Cas {
        char const *nom;
        std::size_t demande;
        std::size_t prise;
    } const cas[] = {
        {"zero takes nothing", 0, 0}, {"one", 1, 8}, {"five", 5, 8}, {"eight", 8, 8}, {"nine", 9, 16}, {"sixteen", 16, 16},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Tas tas(256, 256);
        unsigned char *const premier = tas.Donne(c.demande);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(premier) % 8, 0u);
        EXPECT_EQ(tas.DonneEspaceLibre(), 256 - c.prise);
        EXPECT_EQ(Ecart(premier, tas.Donne(0)), static_cast<std::ptrdiff_t>(c.prise));
        EXPECT_EQ(Tas::AjusteTaille(c.demande), c.prise);
    }
}

TEST(TasAllocation, ABlockTooSmallIsLeftForANewOne)
{
    Tas tas(32, 64);
    unsigned char *const a = tas.Donne(24);
    EXPECT_EQ(tas.DonneEspaceLibre(), 8u);
    // Smaller than the minimum: a block of the minimum size; the 8 bytes left
    // in the first block are lost.
    unsigned char *const b = tas.Donne(16);
    EXPECT_EQ(tas.DonneTailleTotale(), 32u + 64u);
    EXPECT_EQ(tas.DonneEspaceLibre(), 48u);
    EXPECT_NE(b, a + 24);
    // Larger than the room left and than the minimum: a block of exactly its
    // rounded size.
    tas.Donne(100);
    EXPECT_EQ(tas.DonneTailleTotale(), 32u + 64u + 104u);
    EXPECT_EQ(tas.DonneEspaceLibre(), 0u);
    // Every allocation stays usable.
    std::memset(a, 1, 24);
    std::memset(b, 2, 16);
    EXPECT_EQ(a[23], 1);
}

TEST(TasAllocation, AnImpossibleRequestRaisesTheEngineCode)
{
    Tas tas(64, 64);
    unsigned char *const a = tas.Donne(8);
    std::memset(a, 7, 8);
    try {
        tas.Donne(SIZE_MAX - 3);
        FAIL() << "no exception";
    } catch (int code) {
        EXPECT_EQ(code, 3000);
    }
    // The arena in use stays valid.
    EXPECT_EQ(a[7], 7);
    EXPECT_EQ(tas.Donne(8), a + 8);
}

TEST(TasChaines, TextsAreStoredAsUtf8WithATerminatingZero)
{
    Tas tas(256, 256);
    EXPECT_STREQ(tas.MetsChaine(static_cast<char const *>(nullptr)), "");
    EXPECT_EQ(tas.DonneEspaceLibre(), 248u) << "an empty string still takes its zero";

    char const *const ab = tas.MetsChaine("abc", 2);
    EXPECT_STREQ(ab, "ab");

    char const *const e1 = tas.MetsChaine(nbk::ChaineN(u"é"));
    EXPECT_EQ(std::string(e1), std::string("\xC3\xA9"));
    char const *const e2 = tas.MetsChaine(UniChaine(u"é"));
    EXPECT_EQ(std::string(e2), std::string("\xC3\xA9"));
    char const *const emoji = tas.MetsChaine(nbk::ChaineN(u"a😀"));
    EXPECT_EQ(std::string(emoji), std::string("a\xF0\x9F\x98\x80"));

    EXPECT_EQ(Tas::MemRequisePourChaine(nullptr), 0u);
    EXPECT_EQ(Tas::MemRequisePourChaine(""), 8u);
    EXPECT_EQ(Tas::MemRequisePourChaine("1234567"), 8u);
    EXPECT_EQ(Tas::MemRequisePourChaine("12345678"), 16u);
    // What MemRequisePourChaine counts is what MetsChaine takes.
    std::size_t const avant = tas.DonneEspaceLibre();
    tas.MetsChaine("12345678");
    EXPECT_EQ(avant - tas.DonneEspaceLibre(), Tas::MemRequisePourChaine("12345678"));
}

TEST(TasMarques, RollbackHandsOutTheSameAddressesAgain)
{
    Tas tas(64, 64);
    tas.Donne(8);
    tas.Marque();
    MarqueTas const externe(&tas);
    unsigned char *const a = tas.Donne(16);
    unsigned char *const b = tas.Donne(200); // a block of its own
    std::size_t const total = tas.DonneTailleTotale();
    tas.ReculeJusquaMarque();
    EXPECT_EQ(tas.DonneEspaceLibre(), 56u);
    EXPECT_EQ(tas.Donne(16), a);
    // The block added after the mark is kept and reused when large enough.
    EXPECT_EQ(tas.Donne(200), b);
    EXPECT_EQ(tas.DonneTailleTotale(), total);

    // The external mark does the same; the internal one stays set.
    tas.ReculeJusquaMarque(externe);
    EXPECT_EQ(tas.Donne(16), a);
    tas.ReculeJusquaMarque();
    EXPECT_EQ(tas.Donne(16), a);
}

TEST(TasMarques, AKeptBlockTooSmallIsReplaced)
{
    Tas tas(64, 64);
    tas.Marque();
    tas.Donne(64);
    tas.Donne(80); // kept block of 80
    tas.Donne(8);  // and one of 64 after it
    EXPECT_EQ(tas.DonneTailleTotale(), 64u + 80u + 64u);
    tas.ReculeJusquaMarque();
    tas.Donne(64);
    // 120 does not fit the kept block of 80: it and the block after it go.
    tas.Donne(120);
    EXPECT_EQ(tas.DonneTailleTotale(), 64u + 120u);
}

TEST(TasMarques, UnsetMarksChangeNothing)
{
    Tas tas(64, 64);
    unsigned char *const a = tas.Donne(8);
    tas.ReculeJusquaMarque();
    MarqueTas const vide;
    tas.ReculeJusquaMarque(vide);
    EXPECT_EQ(tas.Donne(8), a + 8);
}

TEST(TasMarques, RazKeepsTheFirstBlockOnly)
{
    Tas tas(64, 32);
    unsigned char *const a = tas.Donne(8);
    tas.Marque();
    tas.Donne(100);
    tas.Donne(100);
    tas.Raz();
    EXPECT_EQ(tas.DonneTailleTotale(), 64u);
    EXPECT_EQ(tas.DonneEspaceLibre(), 64u);
    EXPECT_EQ(tas.Donne(8), a);
    // The internal mark went with Raz.
    unsigned char *const b = tas.Donne(8);
    tas.ReculeJusquaMarque();
    EXPECT_EQ(tas.Donne(8), b + 8);
}

TEST(TasDernier, OublieDernierGivesTheLastAllocationBackOnce)
{
    Tas tas(64, 64);
    tas.OublieDernier(); // nothing after construction
    EXPECT_EQ(tas.DonneEspaceLibre(), 64u);
    unsigned char *const a = tas.Donne(8);
    unsigned char *const b = tas.Donne(16);
    tas.OublieDernier();
    tas.OublieDernier();
    EXPECT_EQ(tas.DonneEspaceLibre(), 56u);
    EXPECT_EQ(tas.Donne(8), b);
    EXPECT_NE(a, b);
    tas.Raz();
    tas.OublieDernier(); // nothing after Raz
    EXPECT_EQ(tas.DonneEspaceLibre(), 64u);
}

TEST(TasDernier, OublieDernierGivesBackAnAllocationThatOpenedABlock)
{
    Tas tas(16, 16);
    tas.Donne(8);
    unsigned char *const grand = tas.Donne(32); // second block
    tas.OublieDernier();
    EXPECT_EQ(tas.Donne(8), grand);
}

TEST(TasDernier, ReduisDernierGivesTheRestBack)
{
    Tas tas(64, 64);
    unsigned char *const a = tas.Donne(40);
    tas.ReduisDernier(5);
    EXPECT_EQ(tas.DonneEspaceLibre(), 56u);
    EXPECT_EQ(tas.Donne(8), a + 8);
}

// n is rounded up to 8 and the free space grows by what the allocation gives
// up; up to the allocation's own size, the boundary included.
TEST(TasDernier, ReduisDernierAtItsBoundaries)
{
    struct Cas {
        char const *nom;
        std::size_t alloue, reduit;
        uint64_t rendu;
    };
    Cas const cas[] = {
        {"24 to 5 keeps 8", 24, 5, 16},
        {"to its own size", 24, 24, 0},
        {"to its rounded size", 20, 24, 0},
        {"to nothing", 24, 0, 24},
        {"to one below its size", 32, 31, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Tas tas(64, 64);
        unsigned char *const a = tas.Donne(c.alloue);
        uint64_t const libre = tas.DonneEspaceLibre();
        tas.ReduisDernier(c.reduit);
        EXPECT_EQ(tas.DonneEspaceLibre(), libre + c.rendu);
        EXPECT_EQ(tas.Donne(8), a + ((c.reduit + 7) & ~std::size_t(7)));
    }
}

// Past the allocation's size the free space would grow by more than the
// block gave: the debug build stops, the release build leaves it as it is.
TEST(TasDernierDeathTest, ReduisDernierPastTheAllocationIsRefused)
{
#ifdef NDEBUG
    Tas tas(64, 64);
    unsigned char *const a = tas.Donne(16);
    uint64_t const libre = tas.DonneEspaceLibre();
    tas.ReduisDernier(17);
    EXPECT_EQ(tas.DonneEspaceLibre(), libre);
    EXPECT_EQ(tas.Donne(8), a + 16);
#else
    EXPECT_DEATH(
        {
            Tas tas(64, 64);
            tas.Donne(16);
            tas.ReduisDernier(17);
        },
        "");
#endif
}

// An arena freed on a thread leaves its blocks for the next arena of that
// thread: the next one must still get blocks of exactly the sizes it asks, with
// nothing of the freed arena's records showing through its bookkeeping.
TEST(TasBlocsGardes, TheNextArenaGetsBlocksOfItsOwnSizes)
{
    struct Cas {
        char const *nom;
        std::size_t premier;  // the freed arena's first block
        std::size_t suivant;  // the next arena's first block
    };
    for (Cas const &c : {
             Cas{"the same size", 0x6000, 0x6000},
             Cas{"a smaller size", 0x6000, 0x800},
             Cas{"a larger size", 0x800, 0x6000},
             Cas{"too small to keep", 64, 64},
             Cas{"too large to keep", 0x20000, 0x20000},
         }) {
        SCOPED_TRACE(c.nom);
        unsigned char *ancien = nullptr;
        {
            Tas tas(c.premier, 0x4000);
            ancien = tas.Donne(16);
            std::memset(ancien, 0xAB, 16);
            tas.Donne(c.premier);  // opens a second block, of the minimum size or more
        }
        Tas tas(c.suivant, 0x4000);
        EXPECT_EQ(tas.DonneTailleTotale(), c.suivant);
        EXPECT_EQ(tas.DonneEspaceLibre(), c.suivant);
        unsigned char *const a = tas.Donne(c.suivant);
        std::memset(a, 0, c.suivant);
        EXPECT_EQ(tas.DonneEspaceLibre(), 0u);
        tas.Donne(8);
        EXPECT_EQ(tas.DonneTailleTotale(), c.suivant + 0x4000);
#ifdef TAS_TEST_ASAN
        // Whatever became of the freed arena's block, it is not readable.
        if (ancien != a) {
            EXPECT_TRUE(__asan_address_is_poisoned(ancien));
        }
#endif
    }
}

TEST(TasBlocsGardes, ArenasOnManyThreadsKeepTheirOwn)
{
    // Arenas made and freed on several threads at once, one freed on another
    // thread than its own: each hands out memory of its own, and the threads'
    // kept blocks are freed when they end (the sanitized run reports a leak).
    std::vector<std::thread> fils;
    std::vector<Tas *> transmis(4, nullptr);
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([f, &transmis] {
            for (int i = 0; i < 200; ++i) {
                Tas tas(0x6000, 0x4000);
                auto *const v = reinterpret_cast<int *>(tas.Donne(sizeof(int) * 2000));
                for (int k = 0; k < 2000; ++k)
                    v[k] = f * 100000 + k;
                for (int k = 0; k < 2000; ++k)
                    ASSERT_EQ(v[k], f * 100000 + k);
            }
            transmis[static_cast<std::size_t>(f)] = new Tas(0x6000, 0x4000);
            transmis[static_cast<std::size_t>(f)]->Donne(100);
        });
    for (std::thread &t : fils)
        t.join();
    for (Tas *t : transmis)
        delete t;
}

#ifdef TAS_TEST_ASAN
TEST(TasSanitizer, MemoryGivenBackIsPoisoned)
{
    Tas tas(64, 64);
    unsigned char *const a = tas.Donne(16);
    EXPECT_FALSE(__asan_address_is_poisoned(a));
    EXPECT_FALSE(__asan_address_is_poisoned(a + 15));
    EXPECT_TRUE(__asan_address_is_poisoned(a + 16)) << "the room left is not handed out";

    tas.Marque();
    unsigned char *const b = tas.Donne(8);
    unsigned char *const c = tas.Donne(200);
    tas.ReculeJusquaMarque();
    EXPECT_TRUE(__asan_address_is_poisoned(b)) << "rolled back";
    EXPECT_TRUE(__asan_address_is_poisoned(c)) << "a kept block";
    EXPECT_FALSE(__asan_address_is_poisoned(a));

    unsigned char *const d = tas.Donne(24);
    tas.ReduisDernier(8);
    EXPECT_FALSE(__asan_address_is_poisoned(d + 7));
    EXPECT_TRUE(__asan_address_is_poisoned(d + 8));
    tas.OublieDernier();
    EXPECT_TRUE(__asan_address_is_poisoned(d));

    tas.Raz();
    EXPECT_TRUE(__asan_address_is_poisoned(a)) << "reset";
}

TEST(TasSanitizerDeathTest, ARecordUsedAfterItsRollbackIsReported)
{
    EXPECT_DEATH(
        {
            Tas tas(64, 64);
            tas.Marque();
            auto *const valeur = reinterpret_cast<int volatile *>(tas.Donne(sizeof(int)));
            *valeur = 1;
            tas.ReculeJusquaMarque();
            *valeur = 2;
        },
        "use-after-poison");
}
#endif

namespace {

struct Enregistrement : ObjetSysto {
    explicit Enregistrement(int v) : valeur(v) {}
    int valeur;
    char texte[3] = {};
};

struct Refuse : ObjetSysto {
    Refuse() { throw std::runtime_error("refusé"); }
};

} // namespace

TEST(TasObjetSysto, RecordsArePlacedInTheArena)
{
    Tas tas(128, 128);
    unsigned char *const debut = tas.Donne(0);
    auto *const e = new (&tas) Enregistrement(4);
    EXPECT_EQ(reinterpret_cast<unsigned char *>(e), debut);
    EXPECT_EQ(tas.DonneEspaceLibre(), 128 - Tas::AjusteTaille(sizeof(Enregistrement)));
    auto *const avecPlace = new (16, &tas) Enregistrement(5);
    EXPECT_EQ(tas.DonneEspaceLibre(), 128 - 2 * Tas::AjusteTaille(sizeof(Enregistrement)) - 16);
    EXPECT_EQ(avecPlace->valeur, 5);
    // A failing constructor leaves the memory to the arena.
    EXPECT_THROW(new (&tas) Refuse(), std::runtime_error);
    // On the general heap too.
    auto *const libre = new Enregistrement(6);
    delete libre;
}

TEST(TasObjetSystoDeathTest, ANullArenaIsRefused)
{
    Tas *const aucun = nullptr;
#ifdef NDEBUG
    EXPECT_THROW(new (aucun) Enregistrement(1), nbk::exceptions::PointeurInvalide);
#else
    EXPECT_DEATH(new (aucun) Enregistrement(1), "needs an arena");
#endif
}
