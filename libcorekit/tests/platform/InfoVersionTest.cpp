#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

QString Programme()
{
    return Q(DonneCheminApplication(nullptr));
}

QString Bibliotheque()
{
    return Q(DonneCheminApplication(reinterpret_cast<void const *>(&DonneSiEstSupportay)));
}

TEST(InfoVersion, RecordOfTheTestProgram)
{
    CVersionInfo const v(U(Programme()), UniChaine(u"040C04B0"), UniChaine(u"FileDescription"), false);
    EXPECT_EQ(v.DonneVersionFichier(), UniChaine(u"12,1,1397,0"));
    EXPECT_EQ(v.DonneVersionProduit(), UniChaine(u"12,1,1397,0"));
    EXPECT_EQ(v.DonneTypVersionFichier(), (_typVersion {12, 1, 1397}));
    EXPECT_EQ(v.DonneVersionFormatee(), UniChaine(u"12.1.1397"));
    EXPECT_EQ(v.DonneInfoVersion(), UniChaine(u"Platform routine tests"));
    EXPECT_EQ(v.DonneMajeurProduit(), 12);
    EXPECT_EQ(v.DonneMineurProduit(), 1);
    EXPECT_EQ(v.DonneBuildProduit(), 0);
    CVersionInfo const complete(U(Programme()), UniChaine(), UniChaine(), true);
    EXPECT_EQ(complete.DonneBuildProduit(), 1397);
    EXPECT_EQ(complete.DonneInfoVersion(), UniChaine());
    // Any block text selects the one block.
    CVersionInfo const autreBloc(U(Programme()), UniChaine(u"04090000"), UniChaine(u"ProductName"), false);
    EXPECT_EQ(autreBloc.DonneInfoVersion(), UniChaine(u"Quorvel Tests"));

    UniChaine nom;
    EXPECT_TRUE(DonneNomApplication(nom));
    EXPECT_EQ(nom, UniChaine(u"Quorvel Tests"));
    UniChaine societe;
    EXPECT_TRUE(DonneProprieteApplication(UniChaine(), UniChaine(u"CompanyName"), societe));
    EXPECT_EQ(societe, UniChaine(u"Brenmar"));
    EXPECT_FALSE(DonneProprieteApplication(UniChaine(), UniChaine(u"Absente"), societe));
    EXPECT_TRUE(societe.EstVide());
}

TEST(InfoVersion, RecordOfTheLibraryAndOfAModule)
{
    UniChaine description;
    EXPECT_TRUE(DonneDescriptionFichier(U(Bibliotheque()), description));
    EXPECT_EQ(description, UniChaine(u"Quorvel core kit"));
    CVersionInfo const module(reinterpret_cast<void const *>(&DonneSiEstSupportay), UniChaine(),
                              UniChaine(u"OriginalFilename"), false);
    EXPECT_EQ(module.DonneInfoVersion(), UniChaine(u"libcorekit.so"));
    EXPECT_EQ(module.DonneTypVersionFichier(), (_typVersion {12, 0, 0}));
    CVersionInfo const nul(static_cast<void const *>(nullptr), UniChaine(), UniChaine(u"ProductName"), true);
    EXPECT_TRUE(nul.DonneVersionFichier().EstVide());
    EXPECT_TRUE(nul.DonneInfoVersion().EstVide());
}

TEST(InfoVersion, FilesWithoutARecord)
{
    QTemporaryDir dossier;
    QString const texte = dossier.filePath("texte.txt");
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas un programme");
    f.close();
    for (QString const &chemin : {texte, dossier.filePath("absent"), QString()}) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_EQ(CVersionInfo::DonneVersionFichier(U(chemin)), (_typVersion {}));
        UniChaine d(u"inchangé");
        EXPECT_FALSE(DonneDescriptionFichier(U(chemin), d));
        EXPECT_EQ(d, UniChaine(u"inchangé"));
    }
    // A system program has no record of ours.
    EXPECT_EQ(CVersionInfo::DonneVersionFichier(UniChaine(u"/bin/sh")), (_typVersion {}));
}

TEST(InfoVersion, TruncatedAndDamagedFiles)
{
    QFile source(Programme());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray const tout = source.readAll();
    QTemporaryDir dossier;
    QString const copie = dossier.filePath("copie");
    auto essaie = [&](QByteArray const &octets) {
        QFile f(copie);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
        f.close();
        std::map<QString, QString> valeurs;
        return EnregistrementVersion::Lis(copie, valeurs);
    };
    ASSERT_TRUE(essaie(tout));
    for (qint64 taille : {qint64(0), qint64(4), qint64(63), qint64(4096), tout.size() / 2, tout.size() - 1}) {
        SCOPED_TRACE(taille);
        // Read inside the file only, and a program cut short has no record,
        // wherever the linker put the header table and the notes.
        EXPECT_FALSE(essaie(tout.left(taille)));
    }
    // Section table pointing past the end, absurd entry sizes.
    QByteArray abime = tout;
    abime[0x28 + 7] = char(0x7f);
    EXPECT_FALSE(essaie(abime));
    abime = tout;
    abime[0x3A] = 1;
    EXPECT_FALSE(essaie(abime));

    // Notes whose sizes run past their section.
    struct Cas {
        char const *nom;
        QByteArray notes;
        bool trouve;
    } const cas[] = {
        {"good", QByteArray("\x08\0\0\0\x08\0\0\0\x56\x51\0\0Quorvel\0a=b\0c=d\0", 28), true},
        {"descTooLong", QByteArray("\x08\0\0\0\xff\0\0\0\x56\x51\0\0Quorvel\0a=b\0c=d\0", 28), false},
        {"nameTooLong", QByteArray("\xff\xff\xff\x7f\x08\0\0\0\x56\x51\0\0Quorvel\0a=b\0c=d\0", 28), false},
        {"otherOwner", QByteArray("\x08\0\0\0\x08\0\0\0\x56\x51\0\0Quorvex\0a=b\0c=d\0", 28), false},
        {"truncatedHeader", QByteArray("\x08\0\0\0\x08\0", 6), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::map<QString, QString> valeurs;
        EXPECT_EQ(EnregistrementVersion::AnalyseNotes(c.notes, valeurs), c.trouve);
        if (c.trouve) {
            EXPECT_EQ(valeurs["c"], QStringLiteral("d"));
        }
    }
}

TEST(InfoVersion, SupportedRange)
{
    struct Cas {
        char16_t const *version;
        bool supporte;
        int majeur;
        int mineur;
    } const cas[] = {
        {u"16,3", true, 16, 3}, {u"15.9", false, 15, 9}, {u"16.9", true, 16, 9}, {u"17", false, 0, 0},
        {u".5", false, 0, 0},   {u"16.", false, 0, 0},   {u"16.4.2", true, 16, 4}, {u"x.2", false, 0, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Q(UniChaine(c.version)).toStdString());
        int ma = -1, mi = -1;
        EXPECT_EQ(DonneSiEstSupportay(UniChaine(c.version), 16, 0, 16, 5, ma, mi), c.supporte);
        EXPECT_EQ(ma, c.majeur);
        EXPECT_EQ(mi, c.mineur);
    }
}

} // namespace
