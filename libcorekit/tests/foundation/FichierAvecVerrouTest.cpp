/*
 * Exercises a file class through its opening modes, whole-file reads, copies and lock files, then
 * the exceptions that carry an alert or a formatted text. The fixture gives each test a temporary
 * directory and reads or writes it with QFile, apart from the tested class. Two objects on the
 * same path stand for rival holders of a lock, which shows as a second file with the suffix
 * ".verrou". Several errors are thrown as a plain int, so a handler for std::exception does not
 * catch them.
 */
#include <cstring>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierAvecVerrou.h"

namespace {

class FichierAvecVerrouTest : public ::testing::Test {
protected:
    void Ecris(char const *nom, QByteArray const &octets)
    {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        // ASSERT_TRUE returns from the function without a value, so it needs a void one; the
        // reading helper returns bytes and uses EXPECT_TRUE instead.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    QByteArray Lis(char const *nom)
    {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    UniChaine Nom(char const *nom) { return UniChaine(QString::fromUtf8(nom)); }
    QTemporaryDir dossier;
    ContexteLocalisation contexte;
    DLocale locale{DLocale::kFrancaisCanada};
};

TEST_F(FichierAvecVerrouTest, OpeningModes)
{
    Ecris("f.txt", "contenu");
    ::Fichier f(dossier.path(), Nom("f.txt"));
    EXPECT_TRUE(f.ExistsOnDisk());
    // A file that is not open reports a length of 0, although this one holds 7 bytes on disk.
    EXPECT_EQ(f.GetLength(), 0);
    f.OuvreEnLectureEcriture(contexte, locale);
    EXPECT_EQ(f.GetLength(), 7);
    char octets[8] = {};
    EXPECT_EQ(f.ReadSome(octets, 3, contexte, locale), 3u);
    // Three bytes were read into an array filled with zeros, and those zeros end the string for
    // the comparison.
    EXPECT_STREQ(octets, "con");
    // The path cannot be changed while the file is open.
    EXPECT_THROW(f.MetsRepNom(dossier.path(), Nom("autre")), int);
    f.Ferme();
    // Opening for writing alone empties the file at once, unlike the read and write mode above,
    // which kept its 7 bytes.
    f.OuvreEnEcriture(contexte, locale);
    EXPECT_EQ(f.GetLength(), 0);
    f.WriteSome("neuf", 4, contexte, locale);
    EXPECT_EQ(f.GetLength(), 4);
    f.Close();
    EXPECT_EQ(Lis("f.txt"), "neuf");

    ::Fichier absent(dossier.path(), Nom("absent"));
    EXPECT_THROW(absent.OuvreEnLecture(contexte, locale), nbk::exceptions::OuvertureEchouee);
    // The attempt returns kAucune for an absent file where OuvreEnLecture throws. The next
    // attempt, which may also write, creates the file.
    EXPECT_EQ(absent.TenteOuvreEnLecture(contexte, locale), ::Fichier::kAucune);
    EXPECT_EQ(absent.TenteOuvreEnLectureEtOuEcriture(contexte, locale), ::Fichier::kLectureEcriture);
    EXPECT_TRUE(absent.ExistsOnDisk());
    ::Fichier sansNom;
    EXPECT_THROW(sansNom.CreationSansOuvrir(), int);
}

TEST_F(FichierAvecVerrouTest, WholeFileReads)
{
    Ecris("neuf", "123456789");
    Ecris("dix", "0123456789");
    ::Fichier neuf(dossier.path(), Nom("neuf"));
    neuf.OuvreEnLecture(contexte, locale);
    char tableau[10];
    // Goes in as the size of the array and comes out as the number of bytes read. Nine bytes and
    // the final null fill the ten exactly.
    int64_t capacite = 10;
    EXPECT_EQ(neuf.LisTout(tableau, capacite, contexte, locale), tableau);
    EXPECT_EQ(capacite, 9);
    EXPECT_STREQ(tableau, "123456789");
    int64_t n = 0;
    // This form allocates the array and the caller must release it with delete[], hence the
    // unique_ptr to char[].
    std::unique_ptr<char[]> tout(neuf.LisTout(&n, contexte, locale));
    EXPECT_EQ(n, 9);
    EXPECT_STREQ(tout.get(), "123456789");
    ::Fichier dix(dossier.path(), Nom("dix"));
    dix.OuvreEnLecture(contexte, locale);
    // Set again because the earlier call left 9 in it. Ten bytes and a final null would need 11,
    // so the read is refused.
    capacite = 10;
    EXPECT_THROW(dix.LisTout(tableau, capacite, contexte, locale), int);
    EXPECT_TRUE(dix.VerifieTailleFichier(10));
}

TEST_F(FichierAvecVerrouTest, CopyHoldsExactlyTheBytes)
{
    std::string contenu(5000, ' ');
    for (std::size_t i = 0; i < contenu.size(); ++i)
        contenu[i] = static_cast<char>('a' + i % 26);
    Ecris("source", QByteArray::fromStdString(contenu));
    // An older, longer copy is cut to the new length.
    Ecris("copie", QByteArray(9000, 'Z'));
    ::Fichier source(dossier.path(), Nom("source"));
    // The source was not opened beforehand: the copy opens it and leaves it closed. If the old
    // copy were not shortened, 4000 of its 9000 'Z' would remain after the 5000 new bytes.
    source.Copie(Nom("copie"), contexte, locale);
    EXPECT_EQ(Lis("copie"), QByteArray::fromStdString(contenu));
    EXPECT_FALSE(source.EstOuvert());

    source.MetsLongueur(10);
    EXPECT_EQ(Lis("source").size(), 10);
    source.MetsLongueur(20);
    EXPECT_EQ(Lis("source").size(), 20);
    source.AjusteDateModification();
    EXPECT_GT(source.DonneDateModification(), 1600000000u);
    source.DetruisDansRepDefaut();
    EXPECT_FALSE(source.ExistsOnDisk());
}

TEST_F(FichierAvecVerrouTest, LockFileBetweenHolders)
{
    Ecris("liste.txt", "x");
    QString const verrou = dossier.filePath("liste.txt.verrou");
    // Held by pointer so that the destructor can be run in the middle of the test, while the other
    // object still watches the lock.
    auto a = std::make_unique<::Fichier>(dossier.path(), Nom("liste.txt"));
    ::Fichier b(dossier.path(), Nom("liste.txt"));
    a->MetsFichierEstVerouillable(true);
    b.MetsFichierEstVerouillable(true);
    EXPECT_FALSE(b.EstVerrouillay());
    EXPECT_TRUE(a->VerrouilleFichier());
    // Locking again by the holder succeeds, while the same call on the other object fails.
    EXPECT_TRUE(a->VerrouilleFichier());
    EXPECT_TRUE(QFile::exists(verrou));
    EXPECT_TRUE(a->EstVerrouillayParMoi());
    EXPECT_FALSE(b.VerrouilleFichier());
    // Probing leaves the holder's lock file in place.
    EXPECT_TRUE(b.EstVerrouillay());
    EXPECT_TRUE(b.EstVerrouillay());
    EXPECT_TRUE(QFile::exists(verrou));
    ::Fichier nonVerrouillable(dossier.path(), Nom("liste.txt"));
    // An object not marked as lockable reports no lock, even though the lock file is on disk at
    // this point.
    EXPECT_FALSE(nonVerrouillable.EstVerrouillay());
    EXPECT_FALSE(b.EstModifiable());
    // Asking for modifiable does not override a lock held by another object; only its release
    // makes the file modifiable again, as checked below.
    b.MetsModifiable(true);
    EXPECT_FALSE(b.EstModifiable());

    a->DeverrouilleFichier();
    EXPECT_FALSE(a->EstVerrouillayParMoi());
    EXPECT_FALSE(QFile::exists(verrou));
    EXPECT_TRUE(b.EstModifiable());
    EXPECT_TRUE(b.VerrouilleFichier());
    EXPECT_TRUE(a->EstVerrouillay());
    // The destructor keeps the lock: it lasts until the process ends.
    b.DeverrouilleFichier();
    EXPECT_TRUE(a->VerrouilleFichier());
    a.reset();
    EXPECT_TRUE(QFile::exists(verrou));
    // The object that took the lock no longer exists, yet the file still counts as locked for the
    // other one.
    EXPECT_TRUE(b.EstVerrouillay());
}

TEST(ExceptionCode, CarriesItsAlert)
{
    ContexteLocalisation contexte;
    DAlerteInfo const alerte = ::Fichier::AlerteErreurFichier(5, 0, contexte, DLocale());
    EXPECT_EQ(alerte.DonneType(), DAlerteInfo::kErreur);
    ExceptionCode e(alerte);
    // The no-break space is written as its two UTF-8 bytes. The literal is split after it because
    // a hex escape takes every hex digit that follows, and the 0 of the code would be absorbed.
    EXPECT_STREQ(e.what(), "Erreur à l’écriture du fichier. Une erreur de type indéfini s’est produite (code\xC2\xA0" "0).");
    ExceptionCode copie = e;
    EXPECT_EQ(copie.DonneMessageErreur().DonneMessage(), alerte.DonneMessage());
    // With codes 9 and 9 the text for a standard exception is a single space, not an empty string.
    EXPECT_EQ(::Fichier::AlerteErreurFichier(9, 9, contexte, DLocale()).DonneChainePourStdException(),
              UniChaine(std::u16string_view(u" ")));

    ExceptionFmt f(UniChaine::kCodageUTF8, "Il reste %d fichiers à lire", 3);
    EXPECT_STREQ(f.what(), "Il reste 3 fichiers à lire");
    ExceptionFmt g(UniChaine(std::u16string_view(u"texte é")));
    EXPECT_STREQ(g.what(), "texte é");
    EXPECT_THROW(LanceException(7), int);

    // Of the three numbers 12, 3 and -1, the text shows the first two, each followed by a
    // semicolon, and leaves out the -1. They are added to the explanation after a blank line.
    DAlerteInfoErreur const numeros(contexte, DLocale(), DAlerteInfo::kErreur, UniChaine(std::u16string_view(u"m")),
                                    UniChaine(std::u16string_view(u"e")), 12, UniChaine(), 3, -1);
    EXPECT_EQ(numeros.DonneExplication(), UniChaine(std::u16string_view(u"e\n\n Code Erreur\u00A0: 12; 3;")));
}

} // namespace
