/*
 * Exercises PrefsGeneralesQt against real storage: registry hives kept as files in temporary
 * folders, and ini files. In direct mode a call reaches the store at once; in the adapter modes
 * values live in a cache that Lis fills and Ecris writes out, under a group named after the mode.
 * Several tests write through one interface and read through another (the registry layer, a plain
 * QSettings, a second store), so both must agree on key names and types. The last tests count
 * writes of the hive file and make writes fail on purpose.
 */
#include "libcorekit/settings/PrefsGeneralesQt.h"

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/InitialisationGenerale.h"
#include "libcorekit/tests/soutien/CompteurEcrituresFichier.h"

namespace reg = nbk::registre;

namespace {

// The same place in two spellings: the store takes the hive name inside the path, the registry
// layer takes the hive as a separate argument. Change both together, or the cross-checks look at
// different keys.
constexpr char16_t kRacine[] = u"HKEY_CURRENT_USER\\Software\\Brenmar\\Test";
QString const kCleRacine = QStringLiteral("Software\\Brenmar\\Test");

ConteneurPrefs::ListeChaines Liste(std::initializer_list<char16_t const *> textes)
{
    ConteneurPrefs::ListeChaines l;
    for (auto const *t : textes)
        l.Ajoute(UniChaine(t));
    return l;
}

// Both registry hives in fresh temporary folders.
class PrefsGeneralesQtTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write with
    // the variables unset.
    void SetUp() override
    {
        ASSERT_TRUE(utilisateur.isValid());
        ASSERT_TRUE(machine.isValid());
        qputenv(reg::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
        qputenv(reg::kVariableDossierMachine, machine.path().toLocal8Bit());
    }
    // The folders vanish with the fixture, so the variables must not outlive it and lead a later
    // test to paths that are gone.
    void TearDown() override
    {
        qunsetenv(reg::kVariableDossierUtilisateur);
        qunsetenv(reg::kVariableDossierMachine);
    }
    QTemporaryDir utilisateur;
    QTemporaryDir machine;
};

TEST_F(PrefsGeneralesQtTest, DirectValuesKeepTheirTypesThroughTheRegistryLayer)
{
    PrefsGeneralesQt prefs(kRacine, eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(prefs.Mets(u"Options/Entier", QVariant(-7)));
    // A text that looks like a number, to show that the stored type follows the call and not the
    // content.
    prefs.MetsChaine(u"Options/Texte", u"1");
    // A backslash separates keys just as a slash does: this value lands beside the others in
    // Options and is read back below with a slash.
    prefs.MetsBooleen(u"Options\\Booleen", true);
    prefs.MetsListeChaines(u"Options/Liste", Liste({u"a", u"", u"c"}));
    nbk::TamponMemoire octets(256);
    // The length is given because the first byte is zero and would end a C string at once.
    octets.Mets("\x00\x01", 2);
    prefs.MetsTampon(u"Options/Octets", octets);

    // What the store wrote reads back through the layer with its type.
    reg::CleRegistre cle;
    // The store is still open and has not been asked to flush: a direct write is visible to the
    // layer as soon as the call returns.
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, kCleRacine + "\\Options"), reg::kSucces);
    reg::ValeurRegistre v;
    ASSERT_EQ(cle.LisValeur("Entier", v), reg::kSucces);
    EXPECT_EQ(v.type, reg::kTypeEntier32);
    ASSERT_EQ(cle.LisValeur("Texte", v), reg::kSucces);
    EXPECT_EQ(v.type, reg::kTypeChaine);
    // Starts at 9, neither of the two valid answers, so a read that left it untouched would fail
    // below.
    uint32_t n = 9;
    ASSERT_EQ(cle.LisEntier32("Booleen", n), reg::kSucces);
    EXPECT_EQ(n, 1u) << "booleans are the integers 0 and 1";
    QStringList liste;
    ASSERT_EQ(cle.LisMultiChaine("Liste", liste), reg::kSucces);
    EXPECT_EQ(liste, QStringList({"a", "", "c"})) << "the direct mode stores lists as they are";
    UniChaine texte;
    EXPECT_EQ(DonneChainePourCleRegistre(cle, u"Texte", texte), reg::kSucces);
    EXPECT_EQ(texte, UniChaine(u"1"));

    // And the store reads them back.
    EXPECT_EQ(prefs.Donne(u"Options/Entier").typeId(), QMetaType::Int);
    EXPECT_EQ(prefs.Donne(u"Options/Texte").typeId(), QMetaType::QString);
    int entier = 0;
    EXPECT_TRUE(prefs.DonneEntier(u"Options/Entier", entier));
    EXPECT_EQ(entier, -7);
    bool booleen = false;
    EXPECT_TRUE(prefs.DonneBooleen(u"Options/Booleen", booleen));
    EXPECT_TRUE(booleen);
    ConteneurPrefs::ListeChaines lue;
    EXPECT_TRUE(prefs.DonneListeChaines(u"Options/Liste", lue));
    EXPECT_EQ(lue, Liste({u"a", u"", u"c"}));
    nbk::TamponMemoire relus(256);
    EXPECT_TRUE(prefs.DonneTampon(u"Options/Octets", relus));
    EXPECT_EQ(relus.ConvertisEnString(), std::string("\x00\x01", 2));
}

TEST_F(PrefsGeneralesQtTest, WhatTheLayerWritesTheStoreReads)
{
    reg::CleRegistre cle;
    ASSERT_EQ(cle.Cree(reg::kRucheMachine, "Software\\Brenmar\\Test\\Reseau"), reg::kSucces);
    ASSERT_EQ(cle.EcrisEntier32("Port", 8080), reg::kSucces);
    ASSERT_EQ(cle.EcrisChaine("Hote", "exemple"), reg::kSucces);
    // An empty name in the layer is the key's unnamed value; the store reaches the same value as
    // "Reseau/.".
    ASSERT_EQ(cle.EcrisChaine("", "defaut"), reg::kSucces);
    // Short hive name and slashes are accepted on input, but DonneChemin gives back the long hive
    // name with backslashes and one in front.
    PrefsGeneralesQt prefs(u"HKLM/Software/Brenmar/Test", eModeDirect, eAccesLecture);
    EXPECT_EQ(prefs.DonneRuche(), PrefsGeneralesQt::kHKLM);
    EXPECT_EQ(prefs.Donne(u"Reseau/Port"), QVariant(8080));
    EXPECT_EQ(prefs.Donne(u"Reseau\\Hote"), QVariant(QStringLiteral("exemple")));
    EXPECT_EQ(prefs.Donne(u"Reseau/."), QVariant(QStringLiteral("defaut")));
    EXPECT_TRUE(prefs.Existe(u"Reseau/."));
    // Existe answers for a key as well as for a value, but an empty path is neither and gives
    // false.
    EXPECT_TRUE(prefs.Existe(u"Reseau"));
    EXPECT_TRUE(prefs.Existe(u"Reseau/Port"));
    EXPECT_FALSE(prefs.Existe(u"Reseau/Absent"));
    EXPECT_FALSE(prefs.Existe(u""));
    EXPECT_EQ(prefs.Donne(u"Reseau/Absent", QVariant(5)), QVariant(5));
    EXPECT_FALSE(prefs.Mets(u"Reseau/Port", QVariant(1))) << "read only";
    EXPECT_FALSE(prefs.Detruit(u"Reseau/Port"));
    EXPECT_EQ(prefs.Donne(u"Reseau/Port"), QVariant(8080));
    // The three are Port, Hote and the unnamed value, which counts like the others.
    EXPECT_EQ(prefs.DonneSousValeurs(u"Reseau").size(), 3);
    EXPECT_EQ(prefs.DonneChemin(), UniChaine(u"\\HKEY_LOCAL_MACHINE\\Software\\Brenmar\\Test"));
}

TEST_F(PrefsGeneralesQtTest, BooleansReadFromIntegersAndTheTextsOneAndTrue)
{
    PrefsGeneralesQt prefs(kRacine, eModeDirect, eAccesLectureEcriture);
    struct {
        char const *nom;
        QVariant stocke;
        bool attendu;
    } const table[] = {
        {"entier1", QVariant(1), true},     {"entier0", QVariant(0), false},
        {"texte1", QVariant("1"), true},    {"texteTrue", QVariant("TRUE"), true},
        {"texteOui", QVariant("oui"), false}, {"texte0", QVariant("0"), false},
    };
    for (auto const &l : table) {
        SCOPED_TRACE(l.nom);
        ASSERT_TRUE(prefs.Mets(UniChaine(QString("B/") + l.nom), l.stocke));
        // Starts from the opposite of the expected answer, so a getter that succeeds without
        // setting it is caught.
        bool b = !l.attendu;
        // The return value tells that something was read, not what it means: "oui" and "0" succeed
        // here and give false.
        EXPECT_TRUE(prefs.DonneBooleen(UniChaine(QString("B/") + l.nom), b));
        EXPECT_EQ(b, l.attendu);
    }
}

TEST_F(PrefsGeneralesQtTest, TheUnnamedValueWithoutKeyValues)
{
    PrefsGeneralesQt prefs(kRacine, eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(prefs.Mets(u"Cle/Valeur", QVariant(1)));
    EXPECT_TRUE(prefs.Existe(u"Cle"));
    EXPECT_FALSE(prefs.Existe(u"Cle/.")) << "the key exists, its unnamed value does not";
    ASSERT_TRUE(prefs.Mets(u"Cle/.", QVariant(QStringLiteral("d"))));
    EXPECT_TRUE(prefs.Existe(u"Cle/."));
}

struct CasRuche {
    char const *nom;
    char16_t const *chemin;
    PrefsGeneralesQt::eRuche ruche;
};

// The prefix has to match a whole path component in exact case: HKCUX is not taken for HKCU, and
// hkcu names no hive. One leading separator is allowed.
CasRuche const kCasRuches[] = {
    {"HKCUBarres", u"HKCU/Software/Brenmar/Test", PrefsGeneralesQt::kHKCU},
    {"HKEY_CURRENT_USERBarreEnTete", u"\\HKEY_CURRENT_USER\\Software\\Brenmar\\Test", PrefsGeneralesQt::kHKCU},
    {"HKLM", u"HKLM\\Software", PrefsGeneralesQt::kHKLM},
    {"HKCR", u"HKEY_CLASSES_ROOT\\x", PrefsGeneralesQt::kHKCR},
    {"HKU", u"HKU\\S-1", PrefsGeneralesQt::kHKU},
    {"minuscules", u"hkcu/Software/Brenmar/Test", PrefsGeneralesQt::kAucuneRuche},
    {"prefixeSeulement", u"HKCUX/Software", PrefsGeneralesQt::kAucuneRuche},
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PrefsGeneralesRuche : public PrefsGeneralesQtTest, public ::testing::WithParamInterface<CasRuche> {};

TEST_P(PrefsGeneralesRuche, HivePrefixIsCaseSensitive)
{
    PrefsGeneralesQt prefs(GetParam().chemin, eModeDirect, eAccesLectureEcriture);
    EXPECT_EQ(prefs.DonneRuche(), GetParam().ruche);
    bool const ecrit = prefs.Mets(u"Cle/Valeur", QVariant(1));
    // Knowing the hive is not enough: kHKU is recognised in the path, yet writing below it is
    // refused. Existe must then agree with what Mets answered.
    bool const attendu = GetParam().ruche != PrefsGeneralesQt::kAucuneRuche && GetParam().ruche != PrefsGeneralesQt::kHKU;
    EXPECT_EQ(ecrit, attendu);
    EXPECT_EQ(prefs.Existe(u"Cle/Valeur"), attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, PrefsGeneralesRuche, ::testing::ValuesIn(kCasRuches),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(PrefsGeneralesQtTest, ExplicitRegistryViewsAnswerFalseFromExiste)
{
    PrefsGeneralesQt ecrivain(kRacine, eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(ecrivain.Mets(u"Cle/Valeur", QVariant(1)));
    PrefsGeneralesQt vue32(kRacine, eModeDirect, eAccesLecture, PrefsGeneralesQt::kFormatRegistre32);
    // The value is there, written just above at the same path; asking for an explicit view is
    // enough to make Existe answer false.
    EXPECT_FALSE(vue32.Existe(u"Cle/Valeur"));
    // The view can be changed on an existing store. DonneVueForcee reports it, and Donne still
    // finds the value written before the change.
    ecrivain.ForcerAcces32ou64(PrefsGeneralesQt::kFormatRegistre64);
    EXPECT_EQ(ecrivain.DonneVueForcee(), PrefsGeneralesQt::kFormatRegistre64);
    EXPECT_EQ(ecrivain.Donne(u"Cle/Valeur"), QVariant(1)) << "one view only here";
}

TEST_F(PrefsGeneralesQtTest, GettersLeaveTheirOutputWhenTheKeyIsMissing)
{
    for (ePrefsGenMode mode : {eModeDirect, eModeAdaptateurs}) {
        PrefsGeneralesQt prefs(kRacine, mode, eAccesLectureEcriture);
        // Each output starts from something other than its type's zero (true, 4, "x"), so a getter
        // that resets it on failure is caught in both modes.
        bool b = true;
        EXPECT_FALSE(prefs.DonneBooleen(u"Absent/b", b));
        EXPECT_TRUE(b);
        int n = 4;
        EXPECT_FALSE(prefs.DonneEntier(u"Absent/n", n));
        EXPECT_EQ(n, 4);
        UniChaine t(u"x");
        EXPECT_FALSE(prefs.DonneChaine(u"Absent/t", t));
        EXPECT_EQ(t, UniChaine(u"x"));
    }
}

TEST_F(PrefsGeneralesQtTest, RemovingEmptyKeysStopsAtTheFirstThatHoldsSomething)
{
    PrefsGeneralesQt prefs(kRacine, eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(prefs.Mets(u"a/b/c/v", QVariant(1)));
    ASSERT_TRUE(prefs.Mets(u"a/garde", QVariant(2)));
    // The walk starts at the deepest key. c is not empty, so nothing is removed.
    EXPECT_FALSE(prefs.DetruitEtElimineCleVides(u"a/b/c")) << "c still holds v";
    ASSERT_TRUE(prefs.Detruit(u"a/b/c/v"));
    EXPECT_FALSE(prefs.Existe(u"a/b/c/v"));
    // Removing the last value leaves its key in place; emptied keys go only through
    // DetruitEtElimineCleVides.
    EXPECT_TRUE(prefs.Existe(u"a/b/c"));
    // False does not mean that nothing happened: c and then b are removed, and the walk stops at a
    // because of garde. Callers can't read the result as "unchanged".
    EXPECT_FALSE(prefs.DetruitEtElimineCleVides(u"a/b/c")) << "a holds a value and stays";
    EXPECT_FALSE(prefs.Existe(u"a/b/c"));
    EXPECT_FALSE(prefs.Existe(u"a/b"));
    EXPECT_TRUE(prefs.Existe(u"a"));
    EXPECT_EQ(prefs.Donne(u"a/garde"), QVariant(2));
    EXPECT_EQ(prefs.DonneSousCles(u""), QList<QString>({"a"}));
}

TEST_F(PrefsGeneralesQtTest, CachedModeWritesUnderTheAdapterGroupWithTheEmptyStringMarker)
{
    PrefsGeneralesQt prefs(kRacine, eModeAdaptateurs, eAccesLectureEcriture);
    // Both separators lead to one cache entry, which is why the two Existe calls below agree.
    EXPECT_TRUE(prefs.Mets(u"a\\b", QVariant(3)));
    EXPECT_TRUE(prefs.Existe(u"a/b"));
    EXPECT_TRUE(prefs.Existe(u"a\\b"));
    prefs.MetsListeChaines(u"l", Liste({u"x", u"", u"z"}));
    // Reading with a default puts that default in the cache, so the next Ecris stores it. Reading
    // without one, as on the next line, adds nothing to the store.
    EXPECT_EQ(prefs.Donne(u"defaut", QVariant(5)), QVariant(5));
    EXPECT_EQ(prefs.Donne(u"invalide"), QVariant());
    // The cache holds a/b and l by now, but in this mode the listing methods return nothing.
    EXPECT_TRUE(prefs.DonneSousCles(u"").isEmpty());
    EXPECT_TRUE(prefs.DonneSousValeurs(u"").isEmpty());
    ASSERT_TRUE(prefs.Ecris());

    reg::CleRegistre cle;
    // The separator in a cached name becomes a key level in the store: a/b is the value b of the
    // key Adaptateurs\a.
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, kCleRacine + "\\Adaptateurs\\a"), reg::kSucces);
    // The layer gives integers back unsigned, whereas the store's own Donne returns them as int,
    // as lecteur shows further down.
    EXPECT_EQ(cle.Lis("b"), QVariant::fromValue<quint32>(3));
    ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, kCleRacine + "\\Adaptateurs"), reg::kSucces);
    // An empty text inside a list is replaced by a marker when the cache is written, and Lis turns
    // it back into an empty text. Direct mode does neither, so raw readers see different lists in
    // the two modes.
    EXPECT_EQ(cle.Lis("l").toStringList(), QStringList({"x", "ZZZBrenmarChaineVideZZZ", "z"}));
    EXPECT_EQ(cle.Lis("defaut"), QVariant::fromValue<quint32>(5)) << "a default asked for is written";
    EXPECT_FALSE(cle.Lis("invalide").isValid());

    PrefsGeneralesQt lecteur(kRacine, eModeAdaptateurs, eAccesLecture);
    // Read-only access does not stop changes to the cache, only writing it out: the value is kept
    // through Lis, and Ecris is what refuses.
    lecteur.Mets(u"memoire", QVariant(1));
    ASSERT_TRUE(lecteur.Lis());
    ConteneurPrefs::ListeChaines l;
    ASSERT_TRUE(lecteur.DonneListeChaines(u"l", l));
    EXPECT_EQ(l, Liste({u"x", u"", u"z"}));
    EXPECT_EQ(lecteur.Donne(u"a/b"), QVariant(3));
    EXPECT_TRUE(lecteur.Existe(u"memoire")) << "cached keys absent from the store stay";
    EXPECT_FALSE(lecteur.Ecris()) << "read only";

    // Same root but another group, so the modes do not see each other's values. Lis still answers
    // true although nothing was written in this group.
    PrefsGeneralesQt autreGroupe(kRacine, eModeAdaptateurs2, eAccesLecture);
    ASSERT_TRUE(autreGroupe.Lis());
    EXPECT_FALSE(autreGroupe.Existe(u"a/b"));

    PrefsGeneralesQt direct(kRacine, eModeDirect, eAccesLectureEcriture);
    // Direct mode has no cache to load or save, so both calls answer false even with write access.
    EXPECT_FALSE(direct.Lis());
    EXPECT_FALSE(direct.Ecris());
}

TEST_F(PrefsGeneralesQtTest, CopiesShareTheCacheUntilOneWrites)
{
    PrefsGeneralesQt prefs(kRacine, eModeAdaptateurs, eAccesLectureEcriture);
    prefs.Mets(u"k", QVariant(1));
    PrefsGeneralesQt copie(prefs);
    // The first change separates the two caches: prefs keeps 1 while the copy holds 2. Retire on
    // the copy likewise leaves prefs alone.
    copie.Mets(u"k", QVariant(2));
    EXPECT_EQ(prefs.Donne(u"k"), QVariant(1));
    EXPECT_EQ(copie.Donne(u"k"), QVariant(2));
    copie.Retire(u"k");
    EXPECT_FALSE(copie.Existe(u"k"));
    EXPECT_TRUE(prefs.Existe(u"k"));

    // An empty root gives a store that lives in memory only: it holds values and can be merged
    // into another, but has nowhere to write.
    PrefsGeneralesQt conteneur(u"", eModeAdaptateurs, eAccesLectureEcriture);
    conteneur.Mets(u"x/y", QVariant(7));
    EXPECT_FALSE(conteneur.Ecris()) << "a container without storage";
    // Insere puts the group before each name, so x/y arrives as Groupe/x/y. With an empty group
    // the name is kept as it is.
    prefs.Insere(conteneur, u"Groupe");
    EXPECT_EQ(prefs.Donne(u"Groupe/x/y"), QVariant(7));
    prefs.Insere(conteneur, u"");
    EXPECT_EQ(prefs.Donne(u"x/y"), QVariant(7));
    // Built with another mode and path on purpose. Groupe/x/y was never written to any store, so
    // finding it after the assignment shows that the mode and cache came over, not just the path.
    PrefsGeneralesQt affecte(u"HKCU\\Ailleurs", eModeDirect, eAccesLecture);
    affecte = prefs;
    EXPECT_EQ(affecte.Donne(u"Groupe/x/y"), QVariant(7));
    EXPECT_EQ(affecte.DonneChemin(), prefs.DonneChemin());
}

TEST_F(PrefsGeneralesQtTest, IniFilesInEveryMode)
{
    QString const fichier = utilisateur.filePath("reglages.ini");
    PrefsGeneralesQt direct(fichier, eModeDirect, eAccesLectureEcriture, QSettings::IniFormat);
    EXPECT_FALSE(direct.Existe(u"Section/Cle"));
    ASSERT_TRUE(direct.Mets(u"Section/Cle", QVariant(QStringLiteral("valeur"))));
    ASSERT_TRUE(direct.Mets(u"Section/Sous/Cle", QVariant(2)));
    EXPECT_TRUE(direct.Existe(u"Section/Cle"));
    EXPECT_TRUE(direct.Existe(u"Section/SOUS")) << "a child group compares without case";
    EXPECT_EQ(direct.Donne(u"Section/Cle"), QVariant(QStringLiteral("valeur")));
    EXPECT_EQ(direct.DonneSousCles(u"Section"), QList<QString>({"Sous"}));
    EXPECT_EQ(direct.DonneSousValeurs(u"Section"), QList<QString>({"Cle"}));
    EXPECT_EQ(direct.DonneChemin(), UniChaine(fichier));
    ASSERT_TRUE(direct.Detruit(u"Section/Cle"));
    EXPECT_FALSE(direct.Existe(u"Section/Cle"));

    // The plain QSettings uses the same name as the direct store, which therefore adds no group in
    // front. The cached mode does, as Adaptateurs/g/l shows below.
    QSettings brut(fichier, QSettings::IniFormat);
    EXPECT_EQ(brut.value("Section/Sous/Cle").toInt(), 2);

    PrefsGeneralesQt lecture(fichier, eModeDirect, eAccesLecture, QSettings::IniFormat);
    EXPECT_FALSE(lecture.Mets(u"Section/X", QVariant(1)));

    {
        PrefsGeneralesQt cache(fichier, eModeAdaptateurs, eAccesLectureEcriture, QSettings::IniFormat);
        cache.MetsListeChaines(u"g/l", Liste({u"", u"b"}));
        ASSERT_TRUE(cache.Ecris());
        // Sync and the end of the scope come before the file is opened again, so the readers below
        // work from what was saved.
        cache.Sync();
    }
    QSettings relu(fichier, QSettings::IniFormat);
    EXPECT_EQ(relu.value("Adaptateurs/g/l").toStringList(), QStringList({"ZZZBrenmarChaineVideZZZ", "b"}));
    PrefsGeneralesQt cache(fichier, eModeAdaptateurs, eAccesLecture, QSettings::IniFormat);
    ASSERT_TRUE(cache.Lis());
    EXPECT_EQ(cache.Donne(u"g/l").toStringList(), QStringList({"", "b"}));
}

// The child process writes in the direct mode; the parent, reading in the direct
// mode, sees it at once.
TEST_F(PrefsGeneralesQtTest, AnotherProcessWritesAndTheDirectModeReads)
{
    PrefsGeneralesQt lecteur(kRacine, eModeDirect, eAccesLecture);
    // The reader exists before the write and has already answered no once, so a remembered miss
    // would show up in the later checks.
    EXPECT_FALSE(lecteur.Existe(u"Partage/Valeur"));
    // fork copies unflushed output into the child; emptying the buffers first leaves nothing that
    // could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t const enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        PrefsGeneralesQt ecrivain(kRacine, eModeDirect, eAccesLectureEcriture);
        bool const ok = ecrivain.Mets(u"Partage/Valeur", QVariant(42)) &&
                        ecrivain.Mets(u"Partage/Texte", QVariant(QStringLiteral("de l'enfant")));
        // _exit runs no destructors and no exit handlers. A normal return would let the child go
        // on as a second test run and delete the temporary folders the parent still uses.
        _exit(ok ? 0 : 1);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    // The exit code has a meaning only after a normal end, so this is checked before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(etat));
    ASSERT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_TRUE(lecteur.Existe(u"Partage/Valeur"));
    EXPECT_EQ(lecteur.Donne(u"Partage/Valeur"), QVariant(42));
    EXPECT_EQ(lecteur.Donne(u"Partage/Texte"), QVariant(QStringLiteral("de l'enfant")));
}

// ---- One-key migration ----

TEST_F(PrefsGeneralesQtTest, MigrationTranslatesIntegersThroughTheTable)
{
    PrefsGeneralesQt source(kRacine, eModeDirect, eAccesLectureEcriture);
    PrefsGeneralesQt destination(u"HKCU\\Software\\Brenmar\\Nouveau", eModeDirect, eAccesLectureEcriture);
    source.Mets(u"Ancien/Deux", QVariant(2));
    source.Mets(u"Ancien/Trois", QVariant(3));
    source.Mets(u"Ancien/Texte", QVariant(QStringLiteral("mot")));
    // The table changes only the integers it lists: 2 becomes 5, while 3 has no entry and is
    // copied as it is. Without a table the value passes unchanged, text included.
    std::map<int, int> const table{{2, 5}};
    EXPECT_TRUE(MigrationPreferenceUneCle(u"Ancien/Deux", u"Nouveau/Deux", &table).Execute(&source, &destination));
    EXPECT_EQ(destination.Donne(u"Nouveau/Deux"), QVariant(5));
    EXPECT_TRUE(MigrationPreferenceUneCle(u"Ancien/Trois", u"Nouveau/Trois", &table).Execute(&source, &destination));
    EXPECT_EQ(destination.Donne(u"Nouveau/Trois"), QVariant(3));
    MigrationPreferenceUneCle const texte(u"Ancien/Texte", u"Nouveau/Texte", nullptr);
    MigrationPreferenceUneCle copie(texte);
    EXPECT_TRUE(copie.Execute(&source, &destination));
    EXPECT_EQ(destination.Donne(u"Nouveau/Texte"), QVariant(QStringLiteral("mot")));
    // A missing source is a failure and leaves the destination without the key, rather than
    // creating an empty one.
    EXPECT_FALSE(MigrationPreferenceUneCle(u"Ancien/Absent", u"Nouveau/Absent", &table).Execute(&source, &destination));
    EXPECT_FALSE(destination.Existe(u"Nouveau/Absent"));
}

} // namespace

// A write that cannot reach its file used to answer true: the registry hive
// and the ini file both sit below a plain file here, which no user (root
// included) can make a folder of.
TEST_F(PrefsGeneralesQtTest, AFailedWriteAnswersFalse)
{
    QString const bloquant = utilisateur.filePath("pas-un-dossier");
    {
        QFile f(bloquant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Replaces the folder chosen by SetUp; stores built from here on use the blocked path, and
    // TearDown clears the variable as usual.
    qputenv(reg::kVariableDossierUtilisateur, (bloquant + QStringLiteral("/ruches")).toLocal8Bit());
    PrefsGeneralesQt registre(kRacine, eModeAdaptateurs, eAccesLectureEcriture);
    registre.Mets(u"a/b", QVariant(3));
    // Mets only filled the cache, so this is where the failure comes out. The single-value write
    // below takes its own route to the store and must report it too.
    EXPECT_FALSE(registre.Ecris());
    EXPECT_FALSE(registre.EcrisUneValeurEnModeAdaptateur(u"c", QVariant(1)));

    PrefsGeneralesQt ini(bloquant + QStringLiteral("/reglages.ini"), eModeAdaptateurs, eAccesLectureEcriture,
                         QSettings::IniFormat);
    ini.Mets(u"a/b", QVariant(3));
    EXPECT_FALSE(ini.Ecris());
    EXPECT_FALSE(ini.EcrisUneValeurEnModeAdaptateur(u"c", QVariant(1)));
}

// A pass of many values is one write of the hive; within a caller's batch the
// caller's end writes, once for several stores.
TEST_F(PrefsGeneralesQtTest, AWritePassWritesTheHiveOnce)
{
    // Asked for inside the test because the hive's place depends on the variable that SetUp sets.
    QString const fichier = reg::FichierRuche(reg::kRucheUtilisateur);
    // Has to be watching before the first Ecris, or the counts below would be short by that write.
    soutien::CompteurEcrituresFichier compteur(fichier);
    ASSERT_TRUE(compteur.EstPret());
    PrefsGeneralesQt registre(kRacine, eModeAdaptateurs2, eAccesLectureEcriture);
    for (int i = 0; i < 150; ++i)
        registre.Mets(UniChaine(QStringLiteral("groupe%1/valeur%2").arg(i % 7).arg(i)), QVariant(i));
    registre.Mets(u"liste", QVariant(QStringList{"a", ""}));
    ASSERT_TRUE(registre.Ecris());
    // 151 values spread over seven groups and the top level still make a single write of the file.
    EXPECT_EQ(compteur.Ecritures(), 1);
    // Nothing changed: nothing written.
    ASSERT_TRUE(registre.Ecris());
    EXPECT_EQ(compteur.Ecritures(), 1);

    PrefsGeneralesQt autre(kRacine, eModeAdaptateurs, eAccesLectureEcriture);
    autre.Mets(u"x/y", QVariant(QStringLiteral("texte")));
    // The cache held 0 here; a different value is needed, since an unchanged pass writes nothing.
    registre.Mets(u"groupe0/valeur0", QVariant(-1));
    {
        reg::LotRegistre lot(reg::kRucheUtilisateur);
        ASSERT_TRUE(registre.Ecris());
        ASSERT_TRUE(autre.Ecris());
        // Both stores have answered true, yet the file is untouched: inside the batch, success
        // means accepted, not on disk.
        EXPECT_EQ(compteur.Ecritures(), 1);
        // The stores read back what the batch holds.
        PrefsGeneralesQt relu(kRacine, eModeAdaptateurs, eAccesLecture);
        ASSERT_TRUE(relu.Lis());
        EXPECT_EQ(relu.Donne(u"x/y").toString(), QStringLiteral("texte"));
        // Ended by hand so that the result of the real write can be checked before the count is
        // read.
        EXPECT_EQ(lot.Termine(), reg::kSucces);
    }
    EXPECT_EQ(compteur.Ecritures(), 2);
    PrefsGeneralesQt relu(kRacine, eModeAdaptateurs2, eAccesLecture);
    ASSERT_TRUE(relu.Lis());
    EXPECT_EQ(relu.Donne(u"groupe0/valeur0").toInt(), -1);
    // Value 101 sits in groupe3 because 101 % 7 is 3.
    EXPECT_EQ(relu.Donne(u"groupe3/valeur101").toInt(), 101);
    EXPECT_EQ(relu.Donne(u"liste").toStringList(), (QStringList{"a", ""}));

    // The file cannot be written: the pass answers false.
    registre.Mets(u"groupe0/valeur0", QVariant(-2));
    // A folder now stands where the hive file was, so writing the file fails. The value changed
    // just above gives the pass something to write.
    ASSERT_TRUE(QFile::remove(fichier));
    ASSERT_TRUE(QDir().mkpath(fichier));
    EXPECT_FALSE(registre.Ecris());
    EXPECT_FALSE(registre.EcrisUneValeurEnModeAdaptateur(u"c", QVariant(1)));
    PrefsGeneralesQt direct(kRacine, eModeDirect, eAccesLectureEcriture);
    EXPECT_FALSE(direct.Mets(u"d/e", QVariant(1)));
}

// A pass of the changed values writes what changed since the last noted pass
// (a change of type too), and every value whenever the file is no longer as
// that pass left it (another writer, a value removed by hand, the file gone).
TEST_F(PrefsGeneralesQtTest, AChangedValuesPassWritesWhatChangedSinceTheLast)
{
    QString const fichier = reg::FichierRuche(reg::kRucheUtilisateur);
    // Reads the raw stored value with its type. A missing key or value gives a default-constructed
    // result instead of a failure.
    auto brut = [](char const *nom) {
        reg::CleRegistre cle;
        reg::ValeurRegistre v;
        if (cle.Ouvre(reg::kRucheUtilisateur, kCleRacine + "\\Adaptateurs2\\g") == reg::kSucces)
            cle.LisValeur(QString::fromLatin1(nom), v);
        return v;
    };
    // Uses a new store each time, because an existing one would answer from its cache. It checks
    // with EXPECT since the ASSERT macros only work where nothing is returned.
    auto relu = [](char16_t const *cle) {
        PrefsGeneralesQt lecteur(kRacine, eModeAdaptateurs2, eAccesLecture);
        EXPECT_TRUE(lecteur.Lis());
        return lecteur.Donne(UniChaine(cle));
    };
    // Plays the other writer: it loads the group, changes one value and writes the file behind the
    // back of the store under test.
    auto ecritAilleurs = [](char16_t const *cle, int valeur) {
        PrefsGeneralesQt autre(kRacine, eModeAdaptateurs2, eAccesLectureEcriture);
        ASSERT_TRUE(autre.Lis());
        autre.Mets(UniChaine(cle), QVariant(valeur));
        ASSERT_TRUE(autre.Ecris());
    };
    PrefsGeneralesQt store(kRacine, eModeAdaptateurs2, eAccesLectureEcriture);
    for (int i = 0; i < 5; ++i)
        store.Mets(UniChaine(QStringLiteral("g/v%1").arg(i)), QVariant(i));
    // No pass has been noted yet, so all five values are written.
    ASSERT_TRUE(store.EcrisChangees());
    // Makes the file and values as they are now the reference for the next pass. It belongs after
    // a successful pass, before anyone else touches the file.
    store.NoteFichierEcrit();
    EXPECT_EQ(relu(u"g/v3").toInt(), 3);

    store.Mets(u"g/v2", QVariant(22));
    ASSERT_TRUE(store.EcrisChangees());
    store.NoteFichierEcrit();
    EXPECT_EQ(relu(u"g/v2").toInt(), 22) << "a value changed since the noted pass";

    // Kept from before the change: the value goes from the integer 1 to the text "1", and the raw
    // forms must differ.
    reg::ValeurRegistre const entier = brut("v1");
    store.Mets(u"g/v1", QVariant(QStringLiteral("1"))); // equal to the 1 held, as QVariant compares
    ASSERT_TRUE(store.EcrisChangees());
    store.NoteFichierEcrit();
    EXPECT_NE(brut("v1"), entier) << "a change of type alone is written";
    EXPECT_EQ(brut("v1").type, reg::kTypeChaine);

    // The store still holds 3 for v3 and changes only v4. As the file is no longer the noted one,
    // the whole cache is written and the 300 is overwritten: the store wins over the other writer.
    ecritAilleurs(u"g/v3", 300);
    store.Mets(u"g/v4", QVariant(44));
    ASSERT_TRUE(store.EcrisChangees());
    store.NoteFichierEcrit();
    EXPECT_EQ(relu(u"g/v3").toInt(), 3) << "the file rewritten by another, every value is written";
    EXPECT_EQ(relu(u"g/v4").toInt(), 44);

    ASSERT_TRUE(QFile::remove(fichier));
    store.Mets(u"g/v4", QVariant(45));
    ASSERT_TRUE(store.EcrisChangees());
    EXPECT_EQ(relu(u"g/v0").toInt(), 0) << "the file gone, every value is written";

    // Notes the recreated file. Without this the next pass would rewrite everything because of the
    // earlier deletion, and the removal below would prove nothing.
    store.NoteFichierEcrit();
    // A value removed by hand: the file changed, every value is written.
    {
        reg::CleRegistre cle;
        ASSERT_EQ(cle.Ouvre(reg::kRucheUtilisateur, kCleRacine + "\\Adaptateurs2\\g", true), reg::kSucces);
        ASSERT_EQ(cle.SupprimeValeur("v0"), reg::kSucces);
    }
    ASSERT_FALSE(relu(u"g/v0").isValid());
    // No Mets has happened since the noted pass, so the difference in the file is the only reason
    // left to write.
    ASSERT_TRUE(store.EcrisChangees());
    EXPECT_EQ(relu(u"g/v0").toInt(), 0);
}
