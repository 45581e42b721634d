/*
 * Checks how Qt messages become journal lines, first through the pure functions that choose level,
 * category and text, then through the installed handler. The fixture opens a black box in a
 * temporary folder and installs the handler, so a plain qWarning travels through it to a file that
 * Journal() reads back. The handler, black box, observer and threshold are shared by the whole
 * process, which is why TearDown resets them after each case. Standard error is captured
 * separately, by swapping its descriptor for a file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "Quorvel/application-core/processus/GestionnaireMessagesQt.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/UniChemin.h"

Q_LOGGING_CATEGORY(lcEssaiMessagesQt, "quorvel.essai")

namespace {

// Stateless makes a sequence cut off at the end count as an error instead of being kept for a next
// call. The search for the replacement character is stricter than UTF-8 itself, so the texts
// tested with this must not contain one.
bool EstUtf8Valide(QByteArray const &octets)
{
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString const texte = decodeur.decode(octets);
    return !decodeur.hasError() && !texte.contains(QChar::ReplacementCharacter);
}

TEST(MessagesQt, NiveauxEtCategories)
{
    EXPECT_EQ(GestionnaireMessagesQt::NiveauPour(QtDebugMsg), NiveauDebug);
    EXPECT_EQ(GestionnaireMessagesQt::NiveauPour(QtInfoMsg), NiveauInfo);
    // Three Qt severities share one journal level; the original one survives only in the text of
    // the line, as "Warning" or "Critical".
    for (QtMsgType t : {QtWarningMsg, QtCriticalMsg, QtFatalMsg})
        EXPECT_EQ(GestionnaireMessagesQt::NiveauPour(t), NiveauErreur);
    struct Cas {
        char const *categorie;
        char const *attendue;
    };
    // A missing, empty or "default" category is shown as "Qt"; a named one passes through
    // unchanged.
    for (Cas const &c : {Cas {nullptr, "Qt"}, Cas {"", "Qt"}, Cas {"default", "Qt"}, Cas {"qt.qpa.xcb", "qt.qpa.xcb"},
                         Cas {"quorvel.essai", "quorvel.essai"}}) {
        QMessageLogContext contexte(nullptr, 0, nullptr, c.categorie);
        EXPECT_EQ(GestionnaireMessagesQt::CategoriePour(contexte), QString::fromLatin1(c.attendue));
    }
}

TEST(MessagesQt, FormeDeLaLigne)
{
    // The place in brackets is chosen in order: file and line if there is a file, else the
    // function, else a question mark. This context has both file and function, and the file wins.
    QMessageLogContext avecFichier("source.cpp", 12, "void f()", "default");
    EXPECT_EQ(GestionnaireMessagesQt::FormateLigne(QtWarningMsg, avecFichier, QStringLiteral("texte")),
              QByteArray("Message de Qt - Warning (source.cpp:12): texte"));
    // A file name that holds a place marker keeps it, and the line number its place.
    QMessageLogContext marqueur("dossier%2/source%1.cpp", 7, nullptr, "default");
    EXPECT_EQ(GestionnaireMessagesQt::FormateLigne(QtWarningMsg, marqueur, QStringLiteral("%1")),
              QByteArray("Message de Qt - Warning (dossier%2/source%1.cpp:7): %1"));
    QMessageLogContext avecFonction(nullptr, 0, "void f()", "default");
    EXPECT_EQ(GestionnaireMessagesQt::FormateLigne(QtInfoMsg, avecFonction, QStringLiteral("a")),
              QByteArray("Message de Qt - Info (void f()): a"));
    QMessageLogContext vide;
    EXPECT_EQ(GestionnaireMessagesQt::FormateLigne(QtCriticalMsg, vide, QStringLiteral("a")),
              QByteArray("Message de Qt - Critical (?): a"));
    // A zero character would end the journal's text early.
    QString const avecZero = QStringLiteral("avant") + QChar(u'\0') + QStringLiteral("après");
    QByteArray const ligne = GestionnaireMessagesQt::FormateLigne(QtDebugMsg, vide, avecZero);
    EXPECT_FALSE(ligne.contains('\0'));
    EXPECT_TRUE(ligne.endsWith(QStringLiteral("avant\uFFFDaprès").toUtf8()));
}

// Any size: the line stops at the cap, on a character boundary.
TEST(MessagesQt, LignesPlafonnees)
{
    struct Cas {
        char const *nom;
        QString message;
    };
    QMessageLogContext vide;
    // Characters of one to four bytes, so that the cut meets each UTF-8 length. The long messages
    // take from 8000 bytes (2000 times 4) to 100000, and "court" must pass without being cut.
    Cas const cas[] = {
        {"ascii", QString(100000, u'a')},
        {"deuxOctets", QString(5000, QChar(0x00E9))},
        {"troisOctets", QString(3000, QChar(0x20AC))},
        {"quatreOctets", QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(2000))},
        {"courte", QStringLiteral("court")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray const ligne = GestionnaireMessagesQt::FormateLigne(QtWarningMsg, vide, c.message);
        EXPECT_LE(static_cast<std::size_t>(ligne.size()), GestionnaireMessagesQt::kTailleMaxLigne);
        // The lower bound catches a line cut far too early: long messages must still give more
        // than 4090 bytes. For "court" the bound is its 5 bytes, which the text in front already
        // exceeds.
        EXPECT_GT(ligne.size(), std::min<qsizetype>(4090, c.message.toUtf8().size()));
        EXPECT_TRUE(EstUtf8Valide(ligne));
    }
}

// Standard error, redirected to a file for the time of one capture.
class CaptureErreurStandard {
public:
    CaptureErreurStandard()
    {
        fichier.open();
        // Text still buffered belongs to the real standard error and must leave before the
        // descriptor is swapped.
        std::fflush(stderr);
        sauvegarde = ::dup(STDERR_FILENO);
        ::dup2(static_cast<int>(fichier.handle()), STDERR_FILENO);
    }
    // Puts standard error back even when a case leaves early without calling Termine.
    ~CaptureErreurStandard() { Termine(); }
    // Ends the capture on the first call and keeps the text, so a second call or the destructor
    // returns the same bytes without touching the descriptors again.
    QByteArray Termine()
    {
        if (sauvegarde >= 0) {
            std::fflush(stderr);
            ::dup2(sauvegarde, STDERR_FILENO);
            ::close(sauvegarde);
            sauvegarde = -1;
            // The duplicated descriptor shares its file offset with this one, so the writes have
            // left it at the end.
            fichier.seek(0);
            texte = fichier.readAll();
        }
        return texte;
    }

private:
    QTemporaryFile fichier;
    int sauvegarde = -1;
    QByteArray texte;
};

// The handler installed over a black box of a temporary folder; the previous
// handler, the threshold and the absence of a black box come back at the end.
class JournalMessagesQt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A box left open by other code would mix its lines with ours; the assertion then skips
        // the test body.
        ASSERT_EQ(RoutinesGeneralesQt::PreteBoiteNoirePermanente(), nullptr);
        RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(dossier.filePath(QStringLiteral("boite.log"))));
        InstalleGestionnaireMessagesQt();
        // Qt tells the current handler only when another is installed, so it is taken out and put
        // straight back.
        precedent = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(precedent);
    }
    void TearDown() override
    {
        GestionnaireMessagesQt::MetsObservateur(nullptr);
        Journalisation::MetsNiveau(NiveauInfo);
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        qInstallMessageHandler(nullptr);
    }
    // Joins every file of the folder, whatever its name. Latin-1 turns each byte into one
    // character, so decoding cannot fail and lengths are counted in bytes, but accented letters
    // may not match.
    QString Journal() const
    {
        QString texte;
        for (QString const &nom : QDir(dossier.path()).entryList(QDir::Files)) {
            QFile f(dossier.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromLatin1(f.readAll());
        }
        return texte;
    }

    QTemporaryDir dossier;
    // Holds the handler found after SetUp has installed ours, not the one before it.
    QtMessageHandler precedent = nullptr;
};

TEST_F(JournalMessagesQt, InstalleLeGestionnaire)
{
    EXPECT_EQ(precedent, &GestionnaireMessagesQt::TraiteMessage);
}

TEST_F(JournalMessagesQt, CategoriesEtNiveaux)
{
    long const pid = ::getpid();
    qWarning("avertissement %d", 1);
    qCInfo(lcEssaiMessagesQt) << "information";
    // Below the threshold in force, so it must leave no trace; the same call is logged once the
    // level is lowered to debug.
    qCDebug(lcEssaiMessagesQt) << "mise au point cachée";
    Journalisation::MetsNiveau(NiveauDebug);
    qCDebug(lcEssaiMessagesQt) << "mise au point visible";
    QString const journal = Journal();
    EXPECT_TRUE(journal.contains(QStringLiteral("[%1-Qt-Error]: Message de Qt - Warning (").arg(pid)));
    EXPECT_TRUE(journal.contains(QStringLiteral("): avertissement 1")));
    EXPECT_TRUE(journal.contains(QStringLiteral("[%1-quorvel.essai-Info]: Message de Qt - Info (").arg(pid)));
    // The searched text stops before the accented letter, so the check does not depend on how that
    // letter is encoded.
    EXPECT_FALSE(journal.contains(QStringLiteral("cach")));
    EXPECT_TRUE(journal.contains(QStringLiteral("[%1-quorvel.essai-Debug]: Message de Qt - Debug (").arg(pid)));
    EXPECT_TRUE(journal.contains(QStringLiteral("mise au point visible")));
}

// With the black box open, only critical messages also reach standard error;
// without it every message does.
TEST_F(JournalMessagesQt, ErreurStandard)
{
    QByteArray avecJournal;
    {
        CaptureErreurStandard capture;
        qWarning("seulement au journal");
        qCritical("critique partout");
        avecJournal = capture.Termine();
    }
    EXPECT_FALSE(avecJournal.contains("seulement au journal"));
    EXPECT_TRUE(avecJournal.contains("Message de Qt - Critical ("));
    EXPECT_TRUE(avecJournal.contains("critique partout"));
    EXPECT_TRUE(Journal().contains(QStringLiteral("seulement au journal")));

    // TearDown makes this call again, with no box left to destroy.
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    CaptureErreurStandard capture;
    qWarning("avant la boite noire");
    EXPECT_TRUE(capture.Termine().contains("Message de Qt - Warning ("));
    EXPECT_TRUE(capture.Termine().contains("avant la boite noire"));
}

// The observer is a plain function without a context argument, so its count has to live outside
// the test.
std::atomic<int> appelsObservateur {0};

// Logs from inside the handling of another message; without a guard against nesting, each call
// would start the next without end.
void ObservateurQuiRecommence(QByteArray const &)
{
    ++appelsObservateur;
    qWarning("message imbrique");
}

// A message made while the same thread logs one is dropped, not logged again
// and again.
TEST_F(JournalMessagesQt, MessageImbriqueIgnore)
{
    appelsObservateur = 0;
    GestionnaireMessagesQt::MetsObservateur(&ObservateurQuiRecommence);
    qWarning("message exterieur");
    GestionnaireMessagesQt::MetsObservateur(nullptr);
    // One call means the nested message was dropped before it reached the observer, not merely
    // kept out of the journal.
    EXPECT_EQ(appelsObservateur.load(), 1);
    QString const journal = Journal();
    EXPECT_TRUE(journal.contains(QStringLiteral("message exterieur")));
    EXPECT_FALSE(journal.contains(QStringLiteral("message imbrique")));
    // The thread logs again afterwards.
    qWarning("message suivant");
    EXPECT_TRUE(Journal().contains(QStringLiteral("message suivant")));
}

// Several threads at once: every message lands once, on a line of its own.
TEST_F(JournalMessagesQt, PlusieursFils)
{
    constexpr int kFils = 8;
    constexpr int kMessages = 100;
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([f] {
            for (int m = 0; m < kMessages; ++m)
                qWarning("fil %d message %d fin", f, m);
        });
    for (std::thread &t : fils)
        t.join();
    // The optional carriage return is removed with the line break, otherwise the pattern's closing
    // "fin$" could not match.
    QStringList const lignes = Journal().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    QRegularExpression const forme(QStringLiteral("Message de Qt - Warning \\(.*\\): fil (\\d+) message (\\d+) fin$"));
    // One slot for each message: thread 3, message 42 counts in slot 3 * 100 + 42 = 342. A slot
    // left at 0 means a line lost or broken by another thread, and 2 means it was written twice.
    std::vector<int> vus(kFils * kMessages, 0);
    for (QString const &l : lignes) {
        QRegularExpressionMatch const m = forme.match(l);
        if (m.hasMatch())
            ++vus[static_cast<std::size_t>(m.captured(1).toInt() * kMessages + m.captured(2).toInt())];
    }
    for (int i = 0; i < kFils * kMessages; ++i)
        EXPECT_EQ(vus[static_cast<std::size_t>(i)], 1) << i;
}

// Huge or badly encoded messages still give one bounded line each.
TEST_F(JournalMessagesQt, TaillesEtCodages)
{
    QByteArray const enorme = QByteArray("debut-enorme ") + QByteArray(1 << 20, 'x');
    qWarning("%s", enorme.constData());
    // Two bytes that never occur in UTF-8, then a lead byte without its continuation. Only the
    // ASCII tail is checked, so the test does not fix what replaces the bad bytes; the space after
    // the lead byte must survive.
    qWarning("%s", "\xFF\xFE\xC3 octets invalides");
    QStringList const lignes = Journal().split(u'\n', Qt::SkipEmptyParts);
    bool enormeVu = false;
    bool invalideVu = false;
    for (QString const &l : lignes) {
        if (l.contains(QStringLiteral("debut-enorme"))) {
            enormeVu = true;
            // The cap covers the line made from the Qt message; the 100 extra characters leave
            // room for what the journal writes in front of it.
            EXPECT_LE(l.size(), static_cast<qsizetype>(GestionnaireMessagesQt::kTailleMaxLigne) + 100);
        }
        invalideVu = invalideVu || l.contains(QStringLiteral(" octets invalides"));
    }
    EXPECT_TRUE(enormeVu);
    EXPECT_TRUE(invalideVu);
}

} // namespace
