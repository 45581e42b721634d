/*
 * Tests the check that compares the installed data files with a built-in table of names, sizes and
 * samples. The table is first compared with the staged files; then throwaway copies of the
 * installation are damaged, one way at a time, to see which changes make the check fail. Missing,
 * resized or replaced-by-a-folder entries fail, other bytes of the same size pass, and so does
 * nothing when the common folder is absent.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "libparlance/entry/VerificationMerlacesCM.h"
#include "libparlance/tests/entry/Installation.h"

namespace {

// The generated table is the staged files as they are: names in order, sizes
// and samples.
TEST(VerificationMerlacesCM, TableIsTheStagedFiles)
{
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    VerificationMerlacesCM const verification;
    ASSERT_EQ(QString(verification.DonneDossierBase()), essais::DossierStage() + "/Ling");
    auto const &liste = verification.DonneListe();
    // An ASSERT, because the loop reads entries 0 and 1.
    ASSERT_EQ(liste.size(), 2u);
    char const *const noms[] = {"Merlace.01.CM.psi", "Merlace.02.CM.psi"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(noms[i]);
        // The table holds names relative to the base folder, so "/Ling/" has to be added to reach
        // the file itself.
        EXPECT_EQ(QString(liste[i].chemin), noms[i]);
        QString const fichier = essais::DossierStage() + "/Ling/" + noms[i];
        EXPECT_EQ(liste[i].taille, static_cast<uint64_t>(QFileInfo(fichier).size()));
        unsigned char somme[VerificationMerlaces::kTailleSomme];
        // Writes into the caller's buffer, which must hold kTailleSomme bytes.
        VerificationMerlaces::SommeDeControle(UniChemin(fichier), somme);
        EXPECT_TRUE(std::equal(somme, somme + VerificationMerlaces::kTailleSomme, liste[i].sommeDeControle));
    }
    EXPECT_TRUE(verification.EffectueVerifications()) << "the staged tree passes";
}

struct CasAbime {
    char const *nom;
    char const *fichier;
    enum { Supprime, Allonge, Dossier } abime;
};

// These names are used in traces and not as test names, so they may contain spaces.
CasAbime const kAbimes[] = {
    {"Premier supprime", "Merlace.01.CM.psi", CasAbime::Supprime},
    {"Second supprime", "Merlace.02.CM.psi", CasAbime::Supprime},
    {"Premier d'une autre taille", "Merlace.01.CM.psi", CasAbime::Allonge},
    {"Second d'une autre taille", "Merlace.02.CM.psi", CasAbime::Allonge},
    {"Un dossier a la place", "Merlace.02.CM.psi", CasAbime::Dossier},
};

TEST(VerificationMerlacesCM, FailsOnAMissingOrResizedFile)
{
    for (CasAbime const &c : kAbimes) {
        SCOPED_TRACE(c.nom);
        // A new copy for each row, so the damage does not carry over. The check on the intact copy
        // shows that the later failure comes from the damage alone.
        essais::Installation installation;
        ASSERT_TRUE(VerificationMerlacesCM().EffectueVerifications()) << "intact copy";
        QString const chemin = installation.Chemin(QString("Ling/") + c.fichier);
        switch (c.abime) {
        case CasAbime::Supprime: ASSERT_TRUE(QFile::remove(chemin)); break;
        case CasAbime::Allonge: {
            QFile f(chemin);
            // One byte more is enough to fail: the size must match exactly, not just reach a
            // minimum.
            ASSERT_TRUE(f.resize(QFileInfo(chemin).size() + 1));
            break;
        }
        case CasAbime::Dossier:
            // The file has to go first, since a folder cannot be created under a name already
            // taken. The path then exists but is not a file.
            ASSERT_TRUE(QFile::remove(chemin));
            ASSERT_TRUE(QDir().mkpath(chemin));
            break;
        }
        EXPECT_FALSE(VerificationMerlacesCM().EffectueVerifications());
    }
}

// Only presence and size are checked: a file of the shipped size with other
// bytes passes, though its sample no longer matches the table's.
TEST(VerificationMerlacesCM, OtherContentOfTheSameSizePasses)
{
    for (char const *nom : {"Merlace.01.CM.psi", "Merlace.02.CM.psi"}) {
        SCOPED_TRACE(nom);
        essais::Installation installation;
        QString const chemin = installation.Chemin(QString("Ling/") + nom);
        qint64 const taille = QFileInfo(chemin).size();
        // With an empty file the rewrite below would change nothing and the samples would still
        // match.
        ASSERT_GT(taille, 0);
        {
            // The inner scope closes the file, so the bytes are written out before the check and
            // the sample read them.
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(QByteArray(static_cast<int>(taille), '\x5a')), taille);
        }
        VerificationMerlacesCM const verification;
        EXPECT_TRUE(verification.EffectueVerifications());
        unsigned char somme[VerificationMerlaces::kTailleSomme];
        VerificationMerlaces::SommeDeControle(UniChemin(chemin), somme);
        // Follows the order of the table, which the first test pins down.
        std::size_t const i = std::string_view(nom) == "Merlace.01.CM.psi" ? 0 : 1;
        EXPECT_FALSE(std::equal(somme, somme + VerificationMerlaces::kTailleSomme,
                                verification.DonneListe()[i].sommeDeControle));
    }
}

// Without a common data folder the check fails, even when the working folder
// holds files of those names.
TEST(VerificationMerlacesCM, NoCommonFolderFails)
{
    essais::Installation installation(false);
    QTemporaryDir travail;
    for (char const *nom : {"Merlace.01.CM.psi", "Merlace.02.CM.psi"})
        ASSERT_TRUE(QFile::copy(essais::DossierStage() + "/Ling/" + nom, travail.path() + "/" + nom));
    // The working folder belongs to the whole process. It is put back before the result is tested
    // and before the temporary folder is deleted, so later tests do not run in a folder that is
    // gone.
    QString const avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(travail.path()));
    bool const resultat = VerificationMerlacesCM().EffectueVerifications();
    QDir::setCurrent(avant);
    EXPECT_FALSE(resultat);
}

} // namespace
