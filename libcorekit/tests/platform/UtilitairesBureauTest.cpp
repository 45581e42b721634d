#include "libcorekit/platform/UtilitairesBureau.h"

#include <pthread.h>

#include <string>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/tests/platform/RuchesTemporaires.h"

namespace {

// A clipboard held by another program for a number of attempts.
class PressePapierOccupe : public SystemeFenetres {
public:
    explicit PressePapierOccupe(int refus) : refus(refus) {}
    bool OuvrePressePapier() override
    {
        ++ouvertures;
        return ouvertures > refus;
    }
    bool VidePressePapier() override { return videReussit; }
    bool FermePressePapier() override
    {
        ++fermetures;
        return true;
    }
    int refus;
    int ouvertures = 0;
    int fermetures = 0;
    bool videReussit = true;
};

// Installs the window system for the test's scope and gives it back to the
// test; the null one is put back at the end.
template <typename T> T *Installe(std::unique_ptr<T> systeme)
{
    T *const p = systeme.get();
    SystemeFenetres::Remplace(std::move(systeme));
    return p;
}

class PressePapierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MetsAttentePressePapier([this](int ms) { attentes.push_back(ms); });
    }
    void TearDown() override
    {
        MetsAttentePressePapier(nullptr);
        SystemeFenetres::Remplace(nullptr);
    }
    std::vector<int> attentes;
};

TEST_F(PressePapierTest, TenAttemptsEachFollowedByAPauseOfATenthOfASecond)
{
    auto *occupe = Installe(std::make_unique<PressePapierOccupe>(1000));
    EXPECT_FALSE(OuvrePressePapier());
    EXPECT_EQ(occupe->ouvertures, 10);
    EXPECT_EQ(attentes, std::vector<int>(10, 100)) << "the last failure sleeps too";

    attentes.clear();
    Installe(std::make_unique<PressePapierOccupe>(3));
    EXPECT_TRUE(OuvrePressePapier());
    EXPECT_EQ(attentes.size(), 3u);
    EXPECT_TRUE(FermePressePapier());
}

TEST_F(PressePapierTest, EmptyingClosesWhateverHappens)
{
    auto *p = Installe(std::make_unique<PressePapierOccupe>(0));
    EXPECT_TRUE(VidePressePapier());
    EXPECT_EQ(p->fermetures, 1);
    p->videReussit = false;
    EXPECT_FALSE(VidePressePapier());
    EXPECT_EQ(p->fermetures, 2);
    Installe(std::make_unique<PressePapierOccupe>(1000));
    EXPECT_FALSE(VidePressePapier());
    SystemeFenetres::Remplace(nullptr);
    EXPECT_TRUE(VidePressePapier()) << "the null clipboard";
}

struct CasFormat {
    char const *nom;
    int frequence, bits, canaux;
    int alignement;
    int64_t octetsParSeconde;
};

TEST(SonPCM, FormatArithmetic)
{
    CasFormat const cas[] = {
        {"stereo16", 44100, 16, 2, 4, 176400},
        {"mono8", 8000, 8, 1, 1, 8000},
        {"surround24", 48000, 24, 6, 18, 864000},
        {"grandeFrequence", 384000, 32, 8, 32, 12288000},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        FormatPCM const f = DonneFormatPCM(c.frequence, c.bits, c.canaux);
        EXPECT_EQ(f.alignementBloc, c.alignement);
        EXPECT_EQ(f.octetsParSeconde, c.octetsParSeconde);
    }
}

class SortieEnregistreuse : public SortieAudio {
public:
    bool Ouvre(FormatPCM const &f) override
    {
        format = f;
        return ouvrable;
    }
    bool Joue(unsigned char const *, unsigned long n) override
    {
        joue += n;
        return true;
    }
    void Ferme() override { ++fermetures; }
    bool ouvrable = true;
    FormatPCM format;
    unsigned long joue = 0;
    int fermetures = 0;
};

TEST(SonPCM, PlaybackGoesThroughTheOutputSeam)
{
    std::vector<unsigned char> const echantillons(4000, 0x80);
    MetsSortieAudio(nullptr);
    EXPECT_FALSE(JoueFormatPCM(echantillons.data(), 4000, 44100, 16, 2)) << "no device here";

    auto sortie = std::make_shared<SortieEnregistreuse>();
    MetsSortieAudio(sortie);
    EXPECT_TRUE(JoueFormatPCM(echantillons.data(), 4000, 44100, 16, 2));
    EXPECT_EQ(sortie->format.alignementBloc, 4);
    EXPECT_EQ(sortie->joue, 4000u);
    EXPECT_EQ(sortie->fermetures, 1);
    EXPECT_FALSE(JoueFormatPCM(echantillons.data(), 4000, 44100, 12, 2)) << "bits not a multiple of 8";
    EXPECT_FALSE(JoueFormatPCM(echantillons.data(), 4000, 0, 16, 2));
    EXPECT_FALSE(JoueFormatPCM(nullptr, 4000, 44100, 16, 2));
    sortie->ouvrable = false;
    EXPECT_FALSE(JoueFormatPCM(echantillons.data(), 4000, 44100, 16, 2));
    EXPECT_EQ(sortie->joue, 4000u);
    MetsSortieAudio(nullptr);
}

TEST(Images, BackgroundColourOfA24BitPictureIsReplaced)
{
    // Two rows of 3 pixels (9 bytes, padded to 12); COLORREF 0x00BBGGRR.
    std::vector<unsigned char> pixels = {
        0xC0, 0xC0, 0xFF, 4, 5, 6, 0xC0, 0xC0, 0xFF, 0xC0, 0xC0, 0xFF,
        0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xFF, 9, 9, 9, 0xC0, 0xC0, 0xFF,
    };
    ReplaceBackgroundColor(pixels.data(), 3, 2, 0x00C0C0FF /* red FF, green C0, blue C0 */, 0x00010203 /* blue 01, green 02, red 03 */);
    std::vector<unsigned char> const attendu = {
        1, 2, 3, 4, 5, 6, 1, 2, 3, 0xC0, 0xC0, 0xFF, // the padding is not a pixel
        0xFF, 0xC0, 0xC0, 1, 2, 3, 9, 9, 9, 0xC0, 0xC0, 0xFF,
    };
    EXPECT_EQ(pixels, attendu);
}

struct CasFenetre {
    char const *nom;
    RectangleEcran normal;
    bool deplace;
    RectangleEcran attendu;
};

TEST(RecadrageFenetres, AWindowIsBroughtBackOntoItsWorkArea)
{
    RectangleEcran const zone{0, 0, 1920, 1040};
    CasFenetre const cas[] = {
        {"dedans", {100, 100, 900, 700}, false, {100, 100, 900, 700}},
        {"bordsCompris", {0, 0, 1920, 1040}, false, {0, 0, 1920, 1040}},
        {"tropLarge", {-200, 50, 2800, 650}, true, {0, 0, 1920, 600}},
        {"depasseEnBas", {100, 900, 500, 1200}, true, {0, 0, 400, 300}},
        {"ailleurs", {3000, 100, 3400, 400}, true, {0, 0, 400, 300}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        RectangleEcran r;
        EXPECT_EQ(RameneDansZoneTravail(c.normal, zone, r), c.deplace);
        EXPECT_EQ(r, c.attendu);
    }
}

// One window on one monitor, through the window system.
class FenetreFictive : public SystemeFenetres {
public:
    bool EstVisible(IdFenetre f) const override { return f == kId && visible; }
    bool PlacementNormal(IdFenetre f, RectFenetre &r) const override
    {
        r = normal;
        return f == kId && normale;
    }
    bool ZoneTravailFenetre(IdFenetre f, RectFenetre &z) const override
    {
        z = {0, 0, 1920, 1040};
        return f == kId && surUnMoniteur;
    }
    bool MetsPlacementNormal(IdFenetre, RectFenetre const &r) override
    {
        normal = r;
        ++placements;
        return true;
    }
    static constexpr IdFenetre kId = 7;
    bool visible = true, normale = true, surUnMoniteur = true;
    RectangleEcran normal{0, 0, 3000, 500};
    int placements = 0;
};

TEST(RecadrageFenetres, OnlyVisibleNormalWindowsOnAMonitorAreMoved)
{
    struct Cas {
        char const *nom;
        bool visible, normale, surUnMoniteur;
        IdFenetre fenetre;
        int placements;
    } const cas[] = {
        {"maximised", true, false, true, FenetreFictive::kId, 0},
        {"hidden", false, true, true, FenetreFictive::kId, 0},
        {"on no monitor", true, true, false, FenetreFictive::kId, 0},
        {"no window", true, true, true, 0, 0},
        {"another window", true, true, true, 8, 0},
        {"too wide", true, true, true, FenetreFictive::kId, 1},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto *f = Installe(std::make_unique<FenetreFictive>());
        f->visible = c.visible;
        f->normale = c.normale;
        f->surUnMoniteur = c.surUnMoniteur;
        VerifieFenVisible(c.fenetre);
        EXPECT_EQ(f->placements, c.placements);
        if (c.placements != 0) {
            EXPECT_EQ(f->normal, (RectangleEcran{0, 0, 1920, 500}));
        }
    }
    SystemeFenetres::Remplace(nullptr);
    VerifieFenVisible(FenetreFictive::kId); // the null window system: nothing happens
}

std::string NomDuFil()
{
    char nom[64] = {};
    pthread_getname_np(pthread_self(), nom, sizeof nom);
    return nom;
}

TEST(Fils, ThreadNamesAreCutBetweenCharacters)
{
    std::string court, long_, accents;
    std::thread([&] {
        RoutinesGeneralesWin::MetsNomAuFil(u"Analyse");
        court = NomDuFil();
        RoutinesGeneralesWin::MetsNomAuFil(u"Correcteur asynchrone 3");
        long_ = NomDuFil();
        RoutinesGeneralesWin::MetsNomAuFil(u"ééééééééé"); // 18 bytes
        accents = NomDuFil();
    }).join();
    EXPECT_EQ(court, "Analyse");
    EXPECT_EQ(long_, "Correcteur asyn");
    EXPECT_EQ(accents, "ééééééé") << "14 bytes, not half a character";
}

TEST(Texte, NormalisationFormC)
{
    UniChaine const decompose(u"e\u0301te\u0301 \u212B");
    EXPECT_EQ(QString(RoutinesGeneralesQt::NormaliseUniChaine(&decompose)), QStringLiteral("été \u00C5"));
    EXPECT_TRUE(RoutinesGeneralesQt::NormaliseUniChaine(nullptr).EstVide());
}

class ContournementsBureau : public RuchesTemporaires {};

TEST_F(ContournementsBureau, PointerChecksAndVirtualisation)
{
    int x = 0;
    EXPECT_NO_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(&x));
    EXPECT_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(nullptr), nbk::exceptions::PointeurInvalide);
    Contourne("<NeTraitePasPointeursInvalides>1</NeTraitePasPointeursInvalides>");
    EXPECT_NO_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(nullptr));
    Contournement::DetruitContournement();
    Contourne("<NeTraitePasPointeursInvalides>0</NeTraitePasPointeursInvalides>");
    EXPECT_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(nullptr), nbk::exceptions::PointeurInvalide);
    Contournement::DetruitContournement();

    qunsetenv("SFT_MNT");
    EXPECT_FALSE(RoutinesGeneralesWin::EstVirtualisay());
    qputenv("SFT_MNT", "CorEKit_Platform");
    EXPECT_TRUE(RoutinesGeneralesWin::EstVirtualisay()) << "the program's path names the mount, ignoring case";
    qputenv("SFT_MNT", "/ailleurs/Q:");
    EXPECT_FALSE(RoutinesGeneralesWin::EstVirtualisay());
    Contourne("<ForceVirtuel>1</ForceVirtuel>");
    EXPECT_TRUE(RoutinesGeneralesWin::EstVirtualisay());
    qunsetenv("SFT_MNT");

    EXPECT_FALSE(EstWindowsServeur());
    EXPECT_EQ(PermettreMessageWindowsEntreBarrieres(0xC000), 0);
    EXPECT_TRUE(SetCurrentProcessExplicitAppUserModelIDBrenmar(u"Brenmar.Quorvel"));
    EXPECT_EQ(QString(DonneAppUserModelIDBrenmar()), "Brenmar.Quorvel");
}

} // namespace
