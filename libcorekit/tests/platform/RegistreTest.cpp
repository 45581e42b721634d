/*
 * Checks the registry layer through the .ini files that hold its hives: keys are created or opened
 * with CleRegistre, typed values are written, and they are read back, often through a second key
 * object. Two environment variables choose the hive folders, so they must be set before a key is
 * used. Some tests bypass the layer and write, damage or inspect the hive file directly. Outcomes
 * are mostly return codes, which keep a wrong type, an absent name, a refused access and an
 * unopened key apart. The tests on file ownership and on the classes hive adapt to whether the
 * process runs as root.
 */
#include "libcorekit/platform/Registre.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nbk::registre;

namespace {

// Points both hives at fresh temporary folders for the duration of a test.
class RegistreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(utilisateur.isValid());
        ASSERT_TRUE(machine.isValid());
        // Set only after both folders are known to be valid: a failed ASSERT_TRUE leaves SetUp at
        // once and the test body does not run.
        qputenv(kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
        qputenv(kVariableDossierMachine, machine.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a later test would otherwise inherit
        // the path of a deleted folder.
        qunsetenv(kVariableDossierUtilisateur);
        qunsetenv(kVariableDossierMachine);
    }
    QTemporaryDir utilisateur;
    QTemporaryDir machine;
};

TEST_F(RegistreTest, HivesLiveInTheFoldersTheEnvironmentNames)
{
    EXPECT_EQ(FichierRuche(kRucheUtilisateur), utilisateur.path() + "/HKEY_CURRENT_USER.ini");
    EXPECT_EQ(FichierRuche(kRucheMachine), machine.path() + "/HKEY_LOCAL_MACHINE.ini");
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheMachine, "Software\\Brenmar\\Quorvel"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("Chemin", "/opt"), kSucces);
    EXPECT_TRUE(QFile::exists(FichierRuche(kRucheMachine)));
    // The same key path in two hives names two separate keys, so writing the machine's must create
    // neither the user's file nor its key.
    EXPECT_FALSE(QFile::exists(FichierRuche(kRucheUtilisateur)));
    EXPECT_FALSE(CleRegistre::CleExiste(kRucheUtilisateur, "Software\\Brenmar\\Quorvel"));
}

TEST_F(RegistreTest, TheUsersHiveIsReadableByTheUserAlone)
{
    // Made by the layer, in a folder that did not exist, then in one another
    // program left open: the folder 0700 and the file 0600 either way; the
    // machine's hive stays readable by every user.
    QString const sousDossier = utilisateur.path() + "/neuf/registry";
    qputenv(kVariableDossierUtilisateur, sousDossier.toLocal8Bit());
    // Qt also reports what the current user may do, in flags of its own. The mask keeps owner,
    // group and others, so that the result can be compared with an exact mode.
    auto const mode = [](QString const &chemin) {
        return QFile::permissions(chemin) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther);
    };
    // The first pass has the layer create the folder and the file; the second finds both loosened
    // by the end of the first and expects the write to narrow them again.
    for (int passe = 0; passe < 2; ++passe) {
        SCOPED_TRACE(passe);
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Brenmar\\Vorlink\\12.0\\vigimel"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("Quorvel_EnregistreTexteCourriel_Xexte", "Bonjour"), kSucces);
        EXPECT_EQ(mode(sousDossier), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(mode(FichierRuche(kRucheUtilisateur)), QFile::ReadOwner | QFile::WriteOwner);
        // Qt's permission digits stand for owner, current user, group and others, so 0x7755
        // amounts to mode 0755 and, on the next line, 0x6644 to 0644.
        QFile::setPermissions(sousDossier, QFile::Permissions(0x7755));
        QFile::setPermissions(FichierRuche(kRucheUtilisateur), QFile::Permissions(0x6644));
    }
    CleRegistre machine;
    ASSERT_EQ(machine.Cree(kRucheMachine, "Software\\Brenmar\\Quorvel"), kSucces);
    ASSERT_EQ(machine.EcrisChaine("Chemin", "/opt"), kSucces);
    EXPECT_TRUE(mode(FichierRuche(kRucheMachine)) & QFile::ReadOther);
}

TEST_F(RegistreTest, IntegerOneAndTextOneReadBackDifferently)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Brenmar\\Quorvel"), kSucces);
    ASSERT_EQ(cle.EcrisEntier32("Entier", 1), kSucces);
    ASSERT_EQ(cle.EcrisChaine("Texte", "1"), kSucces);

    CleRegistre lecture;
    ASSERT_EQ(lecture.Ouvre(kRucheUtilisateur, "Software\\Brenmar\\Quorvel"), kSucces);
    ValeurRegistre entier, texte;
    ASSERT_EQ(lecture.LisValeur("Entier", entier), kSucces);
    ASSERT_EQ(lecture.LisValeur("Texte", texte), kSucces);
    EXPECT_EQ(entier.type, kTypeEntier32);
    EXPECT_EQ(texte.type, kTypeChaine);
    EXPECT_NE(entier, texte);

    QString s;
    // A recognisable value: after the failed read below, n must still be 7, so an error leaves the
    // caller's number alone.
    uint32_t n = 7;
    // Reading with the wrong type is an error, not a conversion, even for a text "1" that would
    // parse as a number. Its code differs from the one for an absent name.
    EXPECT_EQ(lecture.LisChaine("Entier", s), kErreurDonneesInvalides);
    EXPECT_EQ(lecture.LisEntier32("Texte", n), kErreurDonneesInvalides);
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(lecture.LisEntier32("Entier", n), kSucces);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(lecture.LisChaine("Absent", s), kErreurIntrouvable);
}

TEST_F(RegistreTest, EveryTypeRoundTrips)
{
    CleRegistre cle;
    // Created with a forward slash and reopened below with a backslash: in a key path both
    // separate levels.
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software/X"), kSucces);
    // The items hold characters that a text format may use itself (comma, percent, quote,
    // semicolon, equals) and an empty string, which must not vanish from the list.
    QStringList const liste{"a,b", "", "c%d", "é\"; =x"};
    // The length is given because the first byte is zero; without it the array would stop there
    // and be empty.
    QByteArray const octets("\x00\x01\xff\x7f", 4);
    ASSERT_EQ(cle.EcrisChaine("s", " espaces, virgule; et \\ barre "), kSucces);
    // The last argument marks the text as expandable, which must survive as a distinct type.
    ASSERT_EQ(cle.EcrisChaine("e", "%HOME%/x", true), kSucces);
    // The largest 32-bit value, and on the next line the largest 64-bit one, would come back
    // changed if they passed through a signed or narrower type.
    ASSERT_EQ(cle.EcrisEntier32("d", 4294967295u), kSucces);
    ASSERT_EQ(cle.EcrisEntier64("q", 18446744073709551615ull), kSucces);
    ASSERT_EQ(cle.EcrisBinaire("b", octets), kSucces);
    ASSERT_EQ(cle.EcrisMultiChaine("m", liste), kSucces);
    ASSERT_EQ(cle.EcrisMultiChaine("vide", QStringList()), kSucces);

    CleRegistre l;
    ASSERT_EQ(l.Ouvre(kRucheUtilisateur, "Software\\X"), kSucces);
    QString s;
    ValeurRegistre v;
    uint32_t d = 0;
    uint64_t q = 0;
    QByteArray b;
    QStringList m;
    EXPECT_EQ(l.LisChaine("s", s), kSucces);
    EXPECT_EQ(s, " espaces, virgule; et \\ barre ");
    EXPECT_EQ(l.LisValeur("e", v), kSucces);
    EXPECT_EQ(v.type, kTypeChaineExpansible);
    EXPECT_EQ(l.LisEntier32("d", d), kSucces);
    EXPECT_EQ(d, 4294967295u);
    EXPECT_EQ(l.LisEntier64("q", q), kSucces);
    EXPECT_EQ(q, 18446744073709551615ull);
    EXPECT_EQ(l.LisBinaire("b", b), kSucces);
    EXPECT_EQ(b, octets);
    EXPECT_EQ(l.LisMultiChaine("m", m), kSucces);
    EXPECT_EQ(m, liste);
    // m still holds the four items of the previous read, so an empty result also shows that the
    // reader replaces the list instead of adding to it.
    EXPECT_EQ(l.LisMultiChaine("vide", m), kSucces);
    EXPECT_TRUE(m.isEmpty());
}

TEST_F(RegistreTest, BooleansAreWrittenAsIntegersAndReadFromOneOrTrue)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "B"), kSucces);
    ASSERT_EQ(cle.EcrisBool("vrai", true), kSucces);
    // A boolean variant through the generic writer must store a number as EcrisBool does: false
    // reads back as 0.
    ASSERT_EQ(cle.Ecris("faux", QVariant(false)), kSucces);
    ValeurRegistre v;
    ASSERT_EQ(cle.LisValeur("vrai", v), kSucces);
    EXPECT_EQ(v.type, kTypeEntier32);
    EXPECT_EQ(v.donnee.toUInt(), 1u);
    ASSERT_EQ(cle.LisValeur("faux", v), kSucces);
    EXPECT_EQ(v.donnee.toUInt(), 0u);

    struct Cas {
        char const *texte;
        // "true" counts in either case, while a text such as "oui" reads as false with success,
        // not as invalid data.
        bool attendu;
    } const cas[] = {{"1", true}, {"true", true}, {"TRUE", true}, {"0", false}, {"false", false}, {"oui", false}};
    for (auto const &c : cas) {
        ASSERT_EQ(cle.EcrisChaine("t", c.texte), kSucces);
        // Starting from the opposite value shows that the read really assigned b.
        bool b = !c.attendu;
        EXPECT_EQ(cle.LisBool("t", b), kSucces) << c.texte;
        EXPECT_EQ(b, c.attendu) << c.texte;
    }
    bool b = true;
    EXPECT_EQ(cle.LisBool("vrai", b), kSucces);
    EXPECT_TRUE(b);
    EXPECT_EQ(cle.LisBool("faux", b), kSucces);
    EXPECT_FALSE(b);
    EXPECT_EQ(cle.LisBool("absent", b), kErreurIntrouvable);
}

TEST_F(RegistreTest, KeysExistOnceCreatedAndSurviveTheirLastValue)
{
    CleRegistre cle;
    // Opening never creates: the key stays closed until Cree makes it.
    EXPECT_EQ(cle.Ouvre(kRucheUtilisateur, "Software\\Vide"), kErreurIntrouvable);
    EXPECT_FALSE(cle.EstOuverte());
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Vide"), kSucces);
    EXPECT_TRUE(CleRegistre::CleExiste(kRucheUtilisateur, "Software\\Vide"));
    // Creating a nested key also makes its parents, so "Software" exists although it was never
    // created by name.
    EXPECT_TRUE(CleRegistre::CleExiste(kRucheUtilisateur, "Software"));
    EXPECT_TRUE(cle.NomsValeurs().isEmpty());

    ASSERT_EQ(cle.EcrisChaine("v", "x"), kSucces);
    // Removing the last value must not remove the key, so a key's existence cannot be deduced from
    // its values.
    ASSERT_EQ(cle.SupprimeValeur("v"), kSucces);
    EXPECT_EQ(cle.SupprimeValeur("v"), kErreurIntrouvable);
    EXPECT_TRUE(CleRegistre::CleExiste(kRucheUtilisateur, "Software\\Vide"));

    CleRegistre parent;
    // The third argument asks for write access; a key opened without it refuses changes.
    ASSERT_EQ(parent.Ouvre(kRucheUtilisateur, "Software", true), kSucces);
    EXPECT_EQ(parent.NomsSousCles(), QStringList{"Vide"});
    ASSERT_EQ(parent.SupprimeSousCle("Vide"), kSucces);
    EXPECT_FALSE(CleRegistre::CleExiste(kRucheUtilisateur, "Software\\Vide"));
    EXPECT_EQ(parent.SupprimeSousCle("Vide"), kErreurIntrouvable);
}

TEST_F(RegistreTest, NamesWithSeparatorsAndTheDefaultValueStayApart)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "K"), kSucces);
    // The empty name is the key's default value. "@" and "%41" are ordinary names that could clash
    // with escaped forms: decoded by mistake, "%41" would come back as "A".
    ASSERT_EQ(cle.EcrisChaine("", "defaut"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("a/b", "barre"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("a\\b", "contre"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("@", "arobase"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("%41", "pourcent"), kSucces);
    QString s;
    EXPECT_EQ(cle.LisChaine("", s), kSucces);
    EXPECT_EQ(s, "defaut");
    EXPECT_EQ(cle.LisChaine("a/b", s), kSucces);
    EXPECT_EQ(s, "barre");
    EXPECT_EQ(cle.LisChaine("a\\b", s), kSucces);
    EXPECT_EQ(s, "contre");
    EXPECT_EQ(cle.LisChaine("@", s), kSucces);
    EXPECT_EQ(s, "arobase");
    EXPECT_EQ(cle.LisChaine("%41", s), kSucces);
    EXPECT_EQ(s, "pourcent");
    QStringList noms = cle.NomsValeurs();
    // Both lists are sorted because the order of the names is not part of what is checked.
    noms.sort();
    QStringList attendu{"", "a/b", "a\\b", "@", "%41"};
    attendu.sort();
    EXPECT_EQ(noms, attendu);
    // A separator inside a value name is plain text: writing "a\b" must not have made a subkey
    // "a".
    EXPECT_FALSE(CleRegistre::CleExiste(kRucheUtilisateur, "K\\a"));
}

TEST_F(RegistreTest, KeyOpenedForReadingRefusesWrites)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "R"), kSucces);
    CleRegistre lecture;
    ASSERT_EQ(lecture.Ouvre(kRucheUtilisateur, "R"), kSucces);
    EXPECT_EQ(lecture.EcrisChaine("x", "y"), kErreurAccesRefuse);
    // "x" does not exist, since its write was just refused, so this code shows that access is
    // checked before existence.
    EXPECT_EQ(lecture.SupprimeValeur("x"), kErreurAccesRefuse);
    // A key that was never opened answers with the invalid handle code, for reads and writes
    // alike.
    CleRegistre fermee;
    QString s;
    EXPECT_EQ(fermee.LisChaine("x", s), kErreurHandleInvalide);
    EXPECT_EQ(fermee.EcrisChaine("x", "y"), kErreurHandleInvalide);
}

TEST_F(RegistreTest, FullPathsNameTheirHive)
{
    Ruche r = kRucheMachine;
    QString c;
    // The trailing separator is dropped from the returned path.
    EXPECT_TRUE(AnalyseCheminComplet("HKEY_CURRENT_USER\\Software\\Brenmar\\", r, c));
    EXPECT_EQ(r, kRucheUtilisateur);
    EXPECT_EQ(c, "Software\\Brenmar");
    // The short hive name is accepted, and forward slashes come back as backslashes.
    EXPECT_TRUE(AnalyseCheminComplet("HKLM/Software/X", r, c));
    EXPECT_EQ(r, kRucheMachine);
    EXPECT_EQ(c, "Software\\X");
    EXPECT_TRUE(AnalyseCheminComplet("HKEY_CLASSES_ROOT", r, c));
    EXPECT_EQ(r, kRucheClasses);
    // c held "Software\X" from the call before, so a hive named alone must clear it.
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(AnalyseCheminComplet("HKEY_NOWHERE\\x", r, c));
}

TEST_F(RegistreTest, StringReaderReportsTypeAndMissingValues)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "S"), kSucces);
    ASSERT_EQ(cle.EcrisEntier32("dword", 5), kSucces);
    // Six hundred characters must come back whole, without being cut to a shorter buffer.
    QString const longue(600, u'z');
    ASSERT_EQ(cle.EcrisChaine("longue", longue), kSucces);
    // Five characters with a zero in the middle: the reader below stops at it and returns "ab".
    ASSERT_EQ(cle.EcrisChaine("nul", QString("ab") + QChar(u'\0') + "cd"), kSucces);
    // Holds text beforehand so that the failures can be seen to empty it, unlike LisEntier32,
    // which leaves its output untouched.
    UniChaine r(std::u16string_view(u"avant"));
    EXPECT_EQ(DonneChainePourCleRegistre(cle, UniChaine(std::u16string_view(u"dword")), r), kErreurDonneesInvalides);
    EXPECT_TRUE(r.EstVide());
    EXPECT_EQ(DonneChainePourCleRegistre(cle, UniChaine(std::u16string_view(u"absente")), r), kErreurIntrouvable);
    EXPECT_TRUE(r.EstVide());
    EXPECT_EQ(DonneChainePourCleRegistre(cle, UniChaine(std::u16string_view(u"longue")), r), kSucces);
    EXPECT_EQ(static_cast<QString>(r), longue);
    EXPECT_EQ(DonneChainePourCleRegistre(cle, UniChaine(std::u16string_view(u"nul")), r), kSucces);
    EXPECT_EQ(static_cast<QString>(r), "ab");
}

TEST_F(RegistreTest, HandWrittenAndDamagedFilesReadSafely)
{
    QFile f(FichierRuche(kRucheUtilisateur));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line breaks the format in its own way: no type prefix, a number that is not one, a list
    // and a binary value with unusable contents, an empty name, stray bytes, and a group header
    // cut before its bracket. The first line alone is enough for the key to open.
    f.write("[Software]\n"
            "nu=texte libre\n"
            "mauvaisentier=dw:abc\n"
            "liste=msz:9\n"
            "bin=bin:zz\n"
            "=sans nom\n"
            "\x01\x02 ligne brisee [\n"
            "[Coupe");
    f.close();
    CleRegistre cle;
    ASSERT_EQ(cle.Ouvre(kRucheUtilisateur, "Software"), kSucces);
    ValeurRegistre v;
    ASSERT_EQ(cle.LisValeur("nu", v), kSucces);
    EXPECT_EQ(v.type, kTypeChaine);
    EXPECT_EQ(v.donnee.toString(), "texte libre");
    ASSERT_EQ(cle.LisValeur("mauvaisentier", v), kSucces);
    // A number that cannot be parsed is kept as text, which is why the 32-bit read at the end
    // reports invalid data rather than an absent value.
    EXPECT_EQ(v.type, kTypeChaine);
    QStringList m{"x"};
    EXPECT_EQ(cle.LisMultiChaine("liste", m), kSucces);
    // m held "x", so the malformed list replaces it with an empty one and still reports success.
    EXPECT_TRUE(m.isEmpty());
    QByteArray b;
    EXPECT_EQ(cle.LisBinaire("bin", b), kSucces);
    uint32_t n = 0;
    EXPECT_EQ(cle.LisEntier32("mauvaisentier", n), kErreurDonneesInvalides);
}

// A hive file cut anywhere, or with bytes flipped, still reads: every value
// answers success with its own type or an error code, never a crash.
TEST_F(RegistreTest, TruncatedAndFlippedHiveFilesReadSafely)
{
    {
        // The block ends this key object before its file is read and overwritten below.
        CleRegistre cle;
        ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Brenmar\\Quorvel"), kSucces);
        ASSERT_EQ(cle.EcrisChaine("texte", "valeur, avec virgule"), kSucces);
        ASSERT_EQ(cle.EcrisEntier32("entier", 42), kSucces);
        ASSERT_EQ(cle.EcrisEntier64("grand", 1ull << 40), kSucces);
        ASSERT_EQ(cle.EcrisBinaire("octets", QByteArray("\x00\xff\x10", 3)), kSucces);
        ASSERT_EQ(cle.EcrisMultiChaine("liste", {"a,b", "c"}), kSucces);
    }
    QFile f(FichierRuche(kRucheUtilisateur));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const entier = f.readAll();
    f.close();
    QStringList const noms{"texte", "entier", "grand", "octets", "liste", "absent"};
    // Replaces the hive file with the given bytes, then reads it through a new key object, trying
    // the names one by one. The ASSERT_TRUE inside leaves the lambda alone, not the test.
    auto litTout = [&](QByteArray const &contenu) {
        QFile g(FichierRuche(kRucheUtilisateur));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(contenu);
        g.close();
        CleRegistre cle;
        // Damage to the group header can make the key itself unreadable; that is an accepted
        // outcome, with nothing further to check.
        if (cle.Ouvre(kRucheUtilisateur, "Software\\Brenmar\\Quorvel") != kSucces)
            return;
        for (QString const &nom : noms) {
            ValeurRegistre v;
            int const e = cle.LisValeur(nom, v);
            // This reader asks for no type, so it has no reason to answer with invalid data; the
            // typed readers below may.
            EXPECT_TRUE(e == kSucces || e == kErreurIntrouvable) << e;
            QString t;
            uint32_t n32 = 0;
            QStringList l;
            // The three typed readers run on each name whatever was stored there, so a type
            // mismatch is an expected answer.
            int const codes[] = {cle.LisChaine(nom, t), cle.LisEntier32(nom, n32), cle.LisMultiChaine(nom, l)};
            for (int c : codes)
                EXPECT_TRUE(c == kSucces || c == kErreurIntrouvable || c == kErreurDonneesInvalides) << c;
        }
        // The lists are ignored: what matters is that walking damaged contents comes to an end.
        cle.NomsValeurs();
        cle.NomsSousCles();
    };
    // The bound is inclusive, so the cuts run from an empty file to the complete one.
    for (qsizetype n = 0; n <= entier.size(); ++n)
        litTout(entier.left(n));
    for (qsizetype i = 0; i < entier.size(); ++i) {
        QByteArray abime = entier;
        // One byte is changed at a time, in a new copy. The mask is not zero, so the byte always
        // differs: a line end, 0x0A, becomes 0xAF and joins two lines.
        abime[i] = static_cast<char>(abime[i] ^ 0xA5);
        litTout(abime);
    }
    // The whole file read back intact after the damage is put right.
    litTout(entier);
    CleRegistre cle;
    ASSERT_EQ(cle.Ouvre(kRucheUtilisateur, "Software\\Brenmar\\Quorvel"), kSucces);
    QStringList l;
    EXPECT_EQ(cle.LisMultiChaine("liste", l), kSucces);
    EXPECT_EQ(l, (QStringList{"a,b", "c"}));
}

TEST_F(RegistreTest, VariantInterfaceKeepsTypes)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "V"), kSucces);
    ASSERT_EQ(cle.Ecris("i", QVariant(42)), kSucces);
    ASSERT_EQ(cle.Ecris("s", QVariant(QString("42"))), kSucces);
    ASSERT_EQ(cle.Ecris("l", QVariant(QStringList{"a", "b"})), kSucces);
    // 2 to the power 40 does not fit in 32 bits, so it has to be stored as a 64-bit value.
    ASSERT_EQ(cle.Ecris("q", QVariant(qlonglong(1) << 40)), kSucces);
    // The signed 42 comes back unsigned: the stored type is the unsigned 32-bit one, and the
    // variant's own signedness is not kept.
    EXPECT_EQ(cle.Lis("i").typeId(), QMetaType::UInt);
    EXPECT_EQ(cle.Lis("i").toUInt(), 42u);
    EXPECT_EQ(cle.Lis("s").typeId(), QMetaType::QString);
    EXPECT_EQ(cle.Lis("l").toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(cle.Lis("q").toULongLong(), 1ull << 40);
    // Lis returns no error code, so an invalid variant is how it reports an absent value.
    EXPECT_FALSE(cle.Lis("absent").isValid());
}

TEST_F(RegistreTest, VariantsWithoutTextAreRefusedAndLeaveTheStoredValue)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "V"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("garde", "avant"), kSucces);
    QVariantMap const carte{{"a", 1}};
    // The first item could be written as text and the second could not: one such item must refuse
    // the whole list rather than store part of it.
    QVariantList const liste{QVariant(1), QVariant(carte)};
    for (QVariant const &valeur : {QVariant(carte), QVariant(liste)}) {
        EXPECT_EQ(cle.Ecris("garde", valeur), kErreurDonneesInvalides) << valeur.typeName();
        EXPECT_EQ(cle.Lis("garde").toString(), "avant") << valeur.typeName();
        // A refused write to a new name must not leave an empty value behind.
        EXPECT_EQ(cle.Ecris("neuf", valeur), kErreurDonneesInvalides) << valeur.typeName();
        EXPECT_FALSE(cle.Lis("neuf").isValid()) << valeur.typeName();
    }
}

} // namespace

namespace {

TEST_F(RegistreTest, TheWholeTreeBelowAKeyInOneReading)
{
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Arbre\\Sous\\Plus"), kSucces);
    ASSERT_EQ(cle.EcrisEntier32("n/1", 7), kSucces);
    // The key already exists as a parent of the first one, so this call opens it and moves the
    // same object to it.
    ASSERT_EQ(cle.Cree(kRucheUtilisateur, "Software\\Arbre"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("", "defaut"), kSucces);
    ASSERT_EQ(cle.EcrisMultiChaine("@liste", {"a", ""}), kSucces);
    CleRegistre lecture;
    ASSERT_EQ(lecture.Ouvre(kRucheUtilisateur, "Software\\Arbre"), kSucces);
    auto valeurs = lecture.LisArborescence();
    // Sorted by path to give the indices below a meaning: the empty name comes first, then
    // "@liste", then "Sous", as "@" sorts before "S".
    std::sort(valeurs.begin(), valeurs.end(), [](auto const &a, auto const &b) { return a.first < b.first; });
    ASSERT_EQ(valeurs.size(), 3u);
    EXPECT_EQ(valeurs[0].first, QStringList({""}));
    EXPECT_EQ(valeurs[0].second.donnee.toString(), "defaut");
    EXPECT_EQ(valeurs[1].first, QStringList({"@liste"}));
    EXPECT_EQ(valeurs[1].second.donnee.toStringList(), QStringList({"a", ""}));
    // A path lists the subkeys from the opened key downwards, then the value name. "n/1" stays one
    // element, since its slash belongs to the name.
    EXPECT_EQ(valeurs[2].first, QStringList({"Sous", "Plus", "n/1"}));
    EXPECT_EQ(valeurs[2].second.type, kTypeEntier32);
    // An unopened key gives an empty tree; this call has no error code to return.
    EXPECT_TRUE(CleRegistre().LisArborescence().empty());
}

} // namespace

// The machine hive is written only through a real folder and file of root or
// of this process that nobody else may write; anything else refuses the write
// and leaves what is there untouched, never writing through a link.
TEST(RegistreMachineGarde, LesEcrituresPassentOuSontRefuseesSelonLeDossierEtLeFichier)
{
    // One row: prepare builds the folder and file at dossier, with cible as a link's target where
    // one is needed, and accepte says whether the write must pass. racine marks a row that only
    // root can set up.
    struct Cas {
        char const *nom;
        std::function<void(QString const &dossier, QString const &cible)> prepare;
        bool accepte;
        bool racine = false;
    } const cas[] = {
        {"dossier absent, créé 0755", [](QString const &, QString const &) {}, true},
        {"dossier et fichier du processus",
         [](QString const &d, QString const &) {
             // The process umask limits the mode mkpath gives, so chmod follows to set the exact
             // one.
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0755);
         },
         true},
        {"dossier modifiable par le groupe",
         [](QString const &d, QString const &) {
             // Mode 0775 adds the write bit of the group alone; the next row, 0757, adds that of
             // the others alone, so each bit is tested by itself.
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0775);
         },
         false},
        {"dossier modifiable par tous",
         [](QString const &d, QString const &) {
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0757);
         },
         false},
        {"dossier par un lien",
         [](QString const &d, QString const &cible) {
             // The target is itself an acceptable folder, so the link is the sole reason for the
             // refusal.
             QDir().mkpath(cible);
             ::chmod(QFile::encodeName(cible).constData(), 0755);
             QFile::link(cible, d);
         },
         false},
        {"fichier par un lien",
         [](QString const &d, QString const &cible) {
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0755);
             QFile f(cible + ".ini");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Known contents outside the hive folder: a write through the link would change them,
             // and the loop compares them afterwards.
             f.write("[x]\nv=1\n");
             f.close();
             QFile::link(cible + ".ini", d + "/HKEY_LOCAL_MACHINE.ini");
         },
         false},
        {"fichier modifiable par le groupe",
         [](QString const &d, QString const &) {
             // The folder is acceptable here, which leaves the file's group write bit as the
             // reason for the refusal.
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0755);
             QFile f(d + "/HKEY_LOCAL_MACHINE.ini");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.close();
             ::chmod(QFile::encodeName(f.fileName()).constData(), 0664);
         },
         false},
        {"fichier qui est un dossier",
         [](QString const &d, QString const &) { QDir().mkpath(d + "/HKEY_LOCAL_MACHINE.ini"); }, false},
        {"dossier d'un autre",
         [](QString const &d, QString const &) {
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0755);
             // Giving a folder to another user needs root. The group argument of -1 leaves the
             // group as it is.
             ASSERT_EQ(::chown(QFile::encodeName(d).constData(), 65534, static_cast<gid_t>(-1)), 0);
         },
         false, true},
    };
    for (Cas const &c : cas) {
        if (c.racine && ::geteuid() != 0)
            continue;
        // A new base for each row, so no folder, link or file carries over from the one before.
        QTemporaryDir base;
        QString const dossier = base.filePath("machine");
        QString const cible = base.filePath("ailleurs");
        c.prepare(dossier, cible);
        qputenv(kVariableDossierMachine, QFile::encodeName(dossier));
        CleRegistre cle;
        int const cree = cle.Cree(kRucheMachine, "Software\\Brenmar\\Quorvel");
        // Creating the key may already be refused; its code then stands for the write, so both
        // stages are judged by the same checks.
        int const ecrit = cree == kSucces ? cle.EcrisChaine("Chemin", "/opt") : cree;
        // The guard's own answer must agree with what the write actually did.
        EXPECT_EQ(GardeEcritureRucheMachine(), c.accepte) << c.nom;
        EXPECT_EQ(ecrit == kSucces, c.accepte) << c.nom;
        if (c.accepte) {
            struct stat info {};
            // lstat describes the path itself, so a link would show its own mode and not that of
            // its target.
            ASSERT_EQ(::lstat(QFile::encodeName(dossier).constData(), &info), 0) << c.nom;
            // 022 covers the write bits of the group and of the others; neither may be set.
            EXPECT_EQ(info.st_mode & 022, 0u) << c.nom;
            ASSERT_EQ(::lstat(QFile::encodeName(FichierRuche(kRucheMachine)).constData(), &info), 0) << c.nom;
            EXPECT_EQ(info.st_mode & 0777, 0644u) << c.nom;
        } else {
            EXPECT_EQ(ecrit, kErreurAccesRefuse) << c.nom;
            // Nothing reached the link's target.
            QFile f(cible + ".ini");
            // This file exists only in the row that links the hive file; elsewhere the open fails
            // and there is nothing to compare.
            if (f.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(f.readAll(), QByteArray("[x]\nv=1\n")) << c.nom;
            }
            EXPECT_FALSE(QFile::exists(cible + "/HKEY_LOCAL_MACHINE.ini")) << c.nom;
        }
        // This test does not use the fixture, so it clears the variable itself, before base is
        // deleted.
        qunsetenv(kVariableDossierMachine);
    }
}

// HKEY_CLASSES_ROOT is the group "SOFTWARE\Classes" of a real hive: root writes
// the machine's, an ordinary process or per-user registration the user's;
// reads take the user's key over the machine's.
TEST_F(RegistreTest, LesClassesSontLeGroupeSoftwareClassesDUneVraieRuche)
{
    // The expected hive depends on who runs the test: the machine's for root, the user's
    // otherwise.
    bool const root = ::geteuid() == 0;
    CleRegistre cle;
    ASSERT_EQ(cle.Cree(kRucheClasses, ".atq"), kSucces);
    ASSERT_EQ(cle.EcrisChaine("", "Quorvel.FichierDicoPersonnel"), kSucces);
    Ruche const ecrite = root ? kRucheMachine : kRucheUtilisateur;
    Ruche const autre = root ? kRucheUtilisateur : kRucheMachine;
    EXPECT_TRUE(CleRegistre::CleExiste(ecrite, "SOFTWARE\\Classes\\.atq"));
    EXPECT_FALSE(CleRegistre::CleExiste(autre, "SOFTWARE\\Classes\\.atq"));
    // The classes hive has no file of its own; its keys live inside one of the two others.
    EXPECT_FALSE(QFile::exists(utilisateur.filePath("HKEY_CLASSES_ROOT.ini")));

    // Per-user registration: the user's hive, whoever runs.
    MetsEnregistrementParUtilisateur(true);
    CleRegistre parUtilisateur;
    ASSERT_EQ(parUtilisateur.Cree(kRucheClasses, ".atq"), kSucces);
    ASSERT_EQ(parUtilisateur.EcrisChaine("", "Mien"), kSucces);
    // The switch outlives the key object, so it is put back before the reads below and before
    // later tests.
    MetsEnregistrementParUtilisateur(false);
    EXPECT_TRUE(CleRegistre::CleExiste(kRucheUtilisateur, "SOFTWARE\\Classes\\.atq"));

    // The user's key wins on reading.
    CleRegistre lue;
    // As root the two hives hold different values here, so "Mien" shows the precedence. For an
    // ordinary user both writes went to the same key and the later one is read.
    ASSERT_EQ(lue.Ouvre(kRucheClasses, ".atq"), kSucces);
    QString valeur;
    ASSERT_EQ(lue.LisChaine("", valeur), kSucces);
    EXPECT_EQ(valeur, "Mien");
    // A key only the machine has is read from it.
    CleRegistre machineSeule;
    // Written straight to the machine hive, which works without root because its temporary folder
    // belongs to this process.
    ASSERT_EQ(machineSeule.Cree(kRucheMachine, "SOFTWARE\\Classes\\.psi"), kSucces);
    ASSERT_EQ(machineSeule.EcrisChaine("", "Quorvel.FichierMerlace"), kSucces);
    CleRegistre psi;
    ASSERT_EQ(psi.Ouvre(kRucheClasses, ".psi"), kSucces);
    ASSERT_EQ(psi.LisChaine("", valeur), kSucces);
    EXPECT_EQ(valeur, "Quorvel.FichierMerlace");
    // A key in neither hive is reported as absent after both have been considered.
    EXPECT_EQ(CleRegistre().Ouvre(kRucheClasses, ".absente"), kErreurIntrouvable);
}
