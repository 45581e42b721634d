// The store's side of the kept correction states: what a save leaves on disk
// (the user's file alone, nothing after a failed first write) and the erasing
// of one document's state.

#include <sys/stat.h>

#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "libcorekit/foundation/FichierAvecTampon.h"

namespace {

// Runs the store against a real directory under a temporary root and judges it by what the file
// system then shows. SetUp points the store at that directory, the tests write through the store
// or plant files by hand, and Noms() lists what is left. File names start with the text form of
// id, followed by "_v" and a version number.
class StockEtatsSuppression : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(racine.isValid());
        dossier = racine.filePath(QStringLiteral("etats"));
        // Initialise has to leave the directory in place: the tests create files in it with QFile,
        // which makes no missing parent.
        stock.Initialise(UniChemin(dossier), 1);
    }

    QString Chemin(QString const &nom) const { return dossier + u'/' + nom; }
    QStringList Noms() const
    {
        // Hidden and System entries are listed too, so a leftover under a dotted name would also
        // fail the comparisons.
        QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        noms.sort();
        return noms;
    }
    static void Ecris(nbk::FichierAvecTampon &f, QByteArray const &octets)
    {
        f.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
    }

    // Declared before stock, hence destroyed after it: the directory outlives the store that works
    // in it.
    QTemporaryDir racine;
    QString dossier;
    StockEtatsCorrection stock;
    IdentificateurDocument const id{UniChaine(u"/home/x/lettre.odt"), true};
};

TEST_F(StockEtatsSuppression, AStateIsWrittenForTheUserAloneAndStaysSoWhenRewritten)
{
    QString const nom = QString(id) + QStringLiteral("_v5");
    // An older state readable by others becomes the user's alone.
    {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
        f.close();
        // Set explicitly, as the mode QFile creates with depends on the process's umask.
        ASSERT_EQ(::chmod(QFile::encodeName(Chemin(nom)).constData(), 0644), 0);
    }
    // The first pass replaces the 0644 file, the second a file the store wrote itself.
    for (int passe = 0; passe < 2; ++passe) {
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(id, 1, 5, false);
        ASSERT_NE(f, nullptr);
        Ecris(*f, "état");
        EXPECT_TRUE(f->Ferme());
        struct stat s {};
        ASSERT_EQ(::stat(QFile::encodeName(Chemin(nom)).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0600u) << "pass " << passe;
    }
    EXPECT_EQ(Noms(), QStringList{nom});
}

TEST_F(StockEtatsSuppression, AFirstWriteThatFailsLeavesNoFile)
{
    try {
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(id, 1, 5, false);
        ASSERT_NE(f, nullptr);
        Ecris(*f, QByteArray(3 << 20, 'z'));
        // Unwinding destroys f without a call to Ferme(), so its destruction alone must leave the
        // directory empty.
        throw std::runtime_error("sérialisation interrompue");
    } catch (std::runtime_error const &) {
    }
    EXPECT_EQ(Noms(), QStringList());
}

TEST_F(StockEtatsSuppression, ErasingADocumentsStateRemovesItsVersionsAndItsSlotOnly)
{
    QString const base = QString(id);
    for (QString const &nom : {base, base + QStringLiteral("_v5"), base + QStringLiteral("_v6"),
                               QString(stock.ChoisisEmplacement())}) {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Of the four files, the bare name and "_v5" go, which leaves two.
    EXPECT_TRUE(stock.SupprimeEtat(id, 5, false));
    // A newer version than the one erased stays, and so does the slot.
    EXPECT_EQ(Noms().size(), 2);
    EXPECT_TRUE(QFile::exists(Chemin(base + QStringLiteral("_v6"))));
    // Nothing at or below version 5 remains, so a repeat reports false.
    EXPECT_FALSE(stock.SupprimeEtat(id, 5, false));
    // Joined to the directory's path, this name would lead back to the directory itself; the call
    // must return false and leave both files.
    EXPECT_FALSE(stock.SupprimeEtat(IdentificateurDocument(UniChaine(u"../etats"), false), 5, false));
    EXPECT_EQ(Noms().size(), 2);
}

} // namespace
