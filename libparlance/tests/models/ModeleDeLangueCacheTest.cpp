/*
 * Checks how the program decides whether a model file is worth loading into the page cache. The
 * pure decision is first tried on hand-given answers, then through the real probes, which a
 * fixture points at a simulated sysfs tree, a mount table and private registry hives. The decision
 * is taken once and kept in static state for the whole process. A test that wants a fresh answer
 * must therefore call OublieDecision before asking again, and the fixture does so before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/Stockage.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libparlance/models/ModeleDeLangueConstantes.h"

namespace {

using namespace modele_langue;

// Missing parent directories are created first, since opening a file does not create them. A
// failed ASSERT leaves this helper but not the test that called it.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

TEST(ModeleDeLangueCache, DecisionFromItsAnswers)
{
    struct Cas {
        char const *nom;
        // An absent preference is not the same as false: with nullopt the three probes decide, and
        // one true among them is enough to refuse. A stored value overrides them both ways, as the
        // last two rows show.
        std::optional<bool> preference;
        bool ssd, reseau, terminal, decision;
    } const kCas[] = {
        {"disqueLocal", std::nullopt, false, false, false, true},
        {"ssd", std::nullopt, true, false, false, false},
        {"reseau", std::nullopt, false, true, false, false},
        {"serveurTerminal", std::nullopt, false, false, true, false},
        {"preferenceFausseSurDisqueLocal", false, false, false, false, false},
        {"preferenceVraieSurSSD", true, true, true, true, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DecisionMiseEnCache(c.preference, c.ssd, c.reseau, c.terminal), c.decision);
    }
}

TEST(ModeleDeLangueCache, SpecialWords)
{
    EXPECT_EQ(kDernierMotGenerique, nbk::ChaineN(u"\u2297\u2297\u2297"));
    EXPECT_EQ(kSeparateurMotsNgram, nbk::ChaineN(u" "));
    EXPECT_EQ(kMotInconnu, nbk::ChaineN(u"<UNK>"));
    EXPECT_EQ(kDebutPhrase, nbk::ChaineN(u"<s>"));
    EXPECT_EQ(kFinPhrase, nbk::ChaineN(u"</s>"));
}

// A spinning disk at "/", a solid-state one at <racine>/ssd, a network share at
// <racine>/nfs, and registry hives of the test's own. The model files exist: the
// storage probe answers "unknown" for a path that does not.
class ModeleDeLangueCacheSondes : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv(nbk::registre::kVariableDossierUtilisateur, rucheUtilisateur.path().toLocal8Bit());
        qputenv(nbk::registre::kVariableDossierMachine, rucheMachine.path().toLocal8Bit());
        QString const s = sysfs.path();
        // The two disks differ in both queue files: sda rotates and discards nothing, nvme0n1 does
        // not rotate and accepts discards.
        Ecris(s + "/block/sda/queue/rotational", "1\n");
        Ecris(s + "/block/sda/queue/discard_max_bytes", "0\n");
        Ecris(s + "/block/nvme0n1/queue/rotational", "0\n");
        Ecris(s + "/block/nvme0n1/queue/discard_max_bytes", "4096\n");
        QDir().mkpath(s + "/class/block");
        // The link target is relative to class/block, so ../../block/sda leads back to the block
        // directory written above.
        ASSERT_EQ(::symlink("../../block/sda", (s + "/class/block/sda").toLocal8Bit().constData()), 0);
        ASSERT_EQ(::symlink("../../block/nvme0n1", (s + "/class/block/nvme0n1").toLocal8Bit().constData()), 0);
        QString const r = racine.path();
        // /donnees has no mount line of its own and so belongs to "/" on sda, while /ssd and /nfs
        // are mount points below it. The probe has to prefer the deepest matching mount.
        Ecris(table.filePath("mounts"), ("/dev/sda / ext4 rw 0 0\n"
                                         "/dev/nvme0n1 " + r + "/ssd ext4 rw 0 0\n"
                                         "server:/export " + r + "/nfs nfs4 rw 0 0\n").toUtf8());
        for (char const *dossier : {"/donnees", "/ssd", "/nfs"})
            Ecris(r + dossier + "/Merlace.14.psi", "modele");
        RoutinesStockage::MetsRacines(s, table.filePath("mounts"));
        ModeleDeLangueJ1DonneesDisque::OublieDecision();
    }
    void TearDown() override
    {
        // The decision, the storage roots and the environment outlive the fixture, whereas the
        // directories they refer to are deleted with it.
        ModeleDeLangueJ1DonneesDisque::OublieDecision();
        RoutinesStockage::MetsRacines(QString(), QString());
        qunsetenv(nbk::registre::kVariableDossierUtilisateur);
        qunsetenv(nbk::registre::kVariableDossierMachine);
    }
    void MetsPreference(bool valeur)
    {
        PrefsGeneralesQt prefs(kCleVersionMachine, eModeDirect, eAccesLectureEcriture);
        prefs.MetsBooleen(kValeurForcerCache, valeur);
        // Reading back through the model's own reader proves that the value was written where the
        // decision looks for it.
        ASSERT_EQ(LisPreferenceForcerCache(), std::optional<bool>(valeur));
    }
    bool Decide(char16_t const *relatif) const
    {
        std::u16string const chemin = racine.path().toStdU16String() + relatif;
        return ModeleDeLangueJ1DonneesDisque::VautLaPeineDessayerDeMettreEnCacheLeModele(UniChemin(std::u16string_view(chemin)));
    }

    QTemporaryDir rucheUtilisateur;
    QTemporaryDir rucheMachine;
    QTemporaryDir sysfs;
    QTemporaryDir table;
    QTemporaryDir racine;
};

TEST_F(ModeleDeLangueCacheSondes, LocationOfTheModel)
{
    EXPECT_EQ(LisPreferenceForcerCache(), std::nullopt);
    struct Cas {
        char const *nom;
        char16_t const *chemin;
        bool decision;
    } const kCas[] = {
        {"disqueLocal", u"/donnees/Merlace.14.psi", true},
        {"ssd", u"/ssd/Merlace.14.psi", false},
        {"reseau", u"/nfs/Merlace.14.psi", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Without this, the answer true from the first row would be returned for the two others.
        ModeleDeLangueJ1DonneesDisque::OublieDecision();
        EXPECT_EQ(Decide(c.chemin), c.decision);
    }
}

TEST_F(ModeleDeLangueCacheSondes, PreferenceDecides)
{
    // Both settings go against what the disk alone would give: false on the spinning disk, true on
    // the solid-state one.
    MetsPreference(false);
    EXPECT_FALSE(Decide(u"/donnees/Merlace.14.psi"));
    ModeleDeLangueJ1DonneesDisque::OublieDecision();
    MetsPreference(true);
    EXPECT_TRUE(Decide(u"/ssd/Merlace.14.psi"));
}

TEST_F(ModeleDeLangueCacheSondes, DecidedOncePerProcess)
{
    std::atomic<int> vrais{0};
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([this, &vrais] {
            // Eight threads race for the first decision, and whichever takes it, they must all see
            // true.
            if (Decide(u"/donnees/Merlace.14.psi"))
                ++vrais;
        });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(vrais.load(), 8);
    // Another file, or a preference set later, changes nothing any more.
    MetsPreference(false);
    // Both the solid-state disk and the new preference would now say no, so true can only be the
    // decision kept from the threads.
    EXPECT_TRUE(Decide(u"/ssd/Merlace.14.psi"));
}

} // namespace
