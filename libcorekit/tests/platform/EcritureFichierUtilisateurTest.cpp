/*
 * Checks that writing a user file is all or nothing: a refused write leaves the former bytes in
 * place, and an accepted one leaves exactly the new bytes. A full disk is imitated by running the
 * write under a file-size limit. The tests then compare the file's content with the old or the new
 * bytes, and also look at leftovers, the error message and symbolic links.
 */
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/tests/soutien/EnfantTailleLimitee.h"

namespace {

// A file that cannot be opened gives "<absent>" and not an empty array, so it cannot pass for the
// empty file that one test expects.
QByteArray Contenu(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void Pose(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

class EcritureUtilisateur : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    QString Chemin(QString const &nom) const { return dossier.filePath(nom); }
    QTemporaryDir dossier;
};

// A small file (under Qt's write buffer) cut by a full disk used to be
// committed truncated; large files are cut in the middle of their writes.
// Either way the old file stays whole and no temporary file is left.
TEST_F(EcritureUtilisateur, UnDisquePleinLaisseLAncienFichierEntier)
{
    struct Cas {
        char const *nom;
        qsizetype taille;
        rlim_t limite;
    };
    // The limit is always below the new size: 64 for 300 bytes, 20000 for 40000, and 999 for 1000,
    // where a single byte is lacking.
    for (Cas const c : {Cas{"petit", 300, 64}, Cas{"moyen", 40000, 20000}, Cas{"juste", 1000, 999}}) {
        SCOPED_TRACE(c.nom);
        QString const nom = QString::fromUtf8(c.nom);
        // A folder of its own for each case, so that the listing below shows only what this write
        // left.
        ASSERT_TRUE(QDir(dossier.path()).mkdir(nom));
        QString const chemin = Chemin(nom + QStringLiteral("/f"));
        QByteArray const ancien("ancien contenu\n");
        Pose(chemin, ancien);
        QByteArray const nouveau(c.taille, 'x');
        std::optional<bool> const ecrit = essais::DansEnfantTailleLimitee(
            c.limite, [&] { return EcritureFichierUtilisateur::Ecris(chemin, nouveau); });
        // Two levels of answer: the optional must hold a value before the bool inside it, the
        // result of Ecris, means anything.
        ASSERT_TRUE(ecrit.has_value());
        EXPECT_FALSE(*ecrit);
        EXPECT_EQ(Contenu(chemin), ancien);
        // Hidden entries are listed too, since a temporary file may have a name starting with a
        // dot.
        EXPECT_EQ(QDir(Chemin(nom)).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"f"});
    }
}

TEST_F(EcritureUtilisateur, SousLaLimiteLeFichierEstRemplace)
{
    QString const chemin = Chemin(QStringLiteral("f.txt"));
    Pose(chemin, "ancien");
    QByteArray const nouveau(900, 'y');
    // The counterpart of the test above: 900 bytes fit under 1000, so the limit by itself does not
    // make a write fail.
    std::optional<bool> const ecrit =
        essais::DansEnfantTailleLimitee(1000, [&] { return EcritureFichierUtilisateur::Ecris(chemin, nouveau); });
    ASSERT_TRUE(ecrit.has_value());
    EXPECT_TRUE(*ecrit);
    EXPECT_EQ(Contenu(chemin), nouveau);
}

TEST_F(EcritureUtilisateur, UnEchecDonneUnMessageEtGardeLAncien)
{
    // A missing folder: the write cannot start.
    QString erreur;
    QString const absent = Chemin(QStringLiteral("absent/f.json"));
    EXPECT_FALSE(EcritureFichierUtilisateur::Ecris(absent, QByteArray("{}"), &erreur));
    EXPECT_TRUE(erreur.contains(absent)) << erreur.toStdString();
    EXPECT_FALSE(QFile::exists(absent));

    // An empty file is a valid write.
    QString const vide = Chemin(QStringLiteral("vide"));
    Pose(vide, "plein");
    EXPECT_TRUE(EcritureFichierUtilisateur::Ecris(vide, QByteArray()));
    EXPECT_EQ(Contenu(vide), QByteArray());
}

TEST_F(EcritureUtilisateur, UnLienSymboliqueEstSuivi)
{
    QString const cible = Chemin(QStringLiteral("cible"));
    QString const lien = Chemin(QStringLiteral("lien"));
    Pose(cible, "a");
    ASSERT_TRUE(QFile::link(cible, lien));
    EXPECT_TRUE(EcritureFichierUtilisateur::Ecris(lien, QByteArray("b")));
    // Renaming a new file over the link's own path would replace the link; the bytes must reach
    // cible and the link must remain.
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Contenu(cible), QByteArray("b"));
}

} // namespace
