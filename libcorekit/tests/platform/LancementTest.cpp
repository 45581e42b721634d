/*
 * Exercises the launch routines against real child processes: helper programs whose paths the
 * build supplies as macros, one of which writes the arguments it got to a file that the test then
 * reads back. Documents and URLs go through the replaceable Ouvreur, so OuvreurInstalle puts a
 * recorder there and the test compares the recorded command lines. Restart requests are caught the
 * same way by an injected runner. Both are global to the process, so a test installs its own
 * before the call and takes it out again before its list goes. Environment variables steer a
 * helper by inheritance, and are set just before the launch and unset after it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "libcorekit/platform/Lancement.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/Localisation.h"

namespace {

// QStringLiteral accepts nothing but a string literal, so the build has to define these three
// macros with their quotes.
QString const kFiltre = QStringLiteral(QUORVEL_AIDE_FILTRE);
QString const kDormeur = QStringLiteral(QUORVEL_AIDE_DORMEUR);
QString const kEcrivain = QStringLiteral(QUORVEL_AIDE_ECRIVAIN);

QString Q(UniChaine const &u) { return static_cast<QString>(u); }

// Every launch handed to the opener, answered with a chosen result.
class OuvreurEnregistreur : public Ouvreur {
public:
    // Keeps a reference to the list, not a copy: the caller's vector has to outlive this opener.
    explicit OuvreurEnregistreur(std::vector<QStringList> &journal, bool reponse = true)
        : journal(journal), reponse(reponse)
    {
    }
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        // The program goes first and its arguments follow, one entry for a launch:
        // Lance("xdg-open", {"u"}) records {"xdg-open", "u"}.
        journal.push_back(QStringList {programme} + arguments);
        return reponse;
    }

private:
    std::vector<QStringList> &journal;
    bool reponse;
};

// Guard that installs a recording opener for its own lifetime. The opener writes into lances of
// this very object, so the guard must stay where it was built: a copy would have its own list, and
// its end would uninstall the opener under the first.
struct OuvreurInstalle {
    std::vector<QStringList> lances;
    explicit OuvreurInstalle(bool reponse = true)
    {
        Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lances, reponse));
    }
    // Runs before the member lances is destroyed, so the installed opener is gone by the time the
    // list it refers to disappears.
    ~OuvreurInstalle() { Ouvreur::Remplace(nullptr); }
};

// A file that is missing or cannot be opened gives no lines, just as an empty one does. "a\nb\n"
// gives {"a", "b"}: the part after the last newline is skipped, and so would be the blank line of
// an empty argument, which therefore cannot be checked this way.
QStringList LignesDe(QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits for a file written by a detached program.
QStringList AttendsLignes(QString const &chemin)
{
    // At most 500 waits of 10 ms, about five seconds. If the file never comes, the result is an
    // empty list and the caller's comparison fails, instead of the test hanging.
    for (int i = 0; i < 500 && !QFile::exists(chemin); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The file exists from the moment it is created, before its text is in it; this pause leaves
    // the writer time to finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return LignesDe(chemin);
}

// Children of this process still running the sleeper (comm is cut at 15).
int DormeursEnfants()
{
    int n = 0;
    for (QString const &entree : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entree));
        // Folders of /proc that are not processes, and processes that ended since the listing was
        // made, have no stat file to open and are passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        QByteArray const ligne = stat.readAll();
        // The program's name stands in parentheses and may itself hold spaces or a closing
        // parenthesis, so the fields are counted from the last one.
        qsizetype const fin = ligne.lastIndexOf(')');
        if (fin < 0 || !ligne.contains("(corekit_aide_do"))
            continue;
        // Skipping ") " puts the state in champs[0] and the parent's pid in champs[1]: "12 (x) S 7
        // ..." gives "S" and "7". State Z is a child that has already ended and merely waits to be
        // reaped, so it does not count as running.
        QList<QByteArray> const champs = ligne.mid(fin + 2).split(' ');
        if (champs.size() > 1 && champs[1].toLongLong() == ::getpid() && champs[0] != "Z")
            ++n;
    }
    return n;
}

// The writer takes a file name as its first argument and puts the others there, one to a line. The
// last parameter picks the stream to return: 2 is standard error, while 1 and an unknown kind such
// as 7 give standard output.
TEST(LanceCommande, ArgumentsReachTheProgramWholeAndOutputIsUtf8)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath("args.txt");
    struct Cas {
        char const *nom;
        int type;
        char const *attendu;
    } const cas[] = {
        {"standard output", 1, "sortie \xC3\xA9"},
        {"standard error", 2, "erreur \xC3\xA8"},
        {"any other kind", 7, "sortie \xC3\xA9"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine sortie;
        ASSERT_TRUE(LancementWin::LanceCommande(UniChaine(kEcrivain),
                                                {fichier, "a b", "$(touch pwned)", "x & y; z | w", "\"q\""}, 10000,
                                                &sortie, c.type));
        EXPECT_EQ(Q(sortie), QString::fromUtf8(c.attendu));
        // A shell would have changed these words: split "a b", run the $(...), cut at & ; and |,
        // and dropped the quotes. Finding them unchanged shows that the list reached the program
        // as it was given.
        EXPECT_EQ(LignesDe(fichier), (QStringList {"a b", "$(touch pwned)", "x & y; z | w", "\"q\""}));
    }
    // Had the substitution been run, touch would have left this file in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    // The output pointer may be null, both when the program runs and when it cannot be found.
    EXPECT_TRUE(LancementWin::LanceCommande(UniChaine(kEcrivain), {}, 10000, nullptr, 1));
    EXPECT_FALSE(LancementWin::LanceCommande(UniChaine(u"/nonexistent/programme"), {}, 1000, nullptr, 1));
}

TEST(LanceCommande, ParametersAreSplitIntoWordsNotGivenToAShell)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath("args.txt");
    UniChaine sortie;
    // Here the parameters are a single string, cut into words at spaces outside quotes. The text
    // "<path>" "a b" c;ls gives three words, the path, a b and c;ls; the semicolon separates
    // nothing. The path is quoted so that a temporary folder with a space in its name stays one
    // word.
    ASSERT_TRUE(LancementWin::LanceCommandeDOS(UniChaine(kEcrivain),
                                               UniChaine(QStringLiteral("\"%1\" \"a b\" c;ls").arg(fichier)), 10000,
                                               &sortie, 1));
    EXPECT_EQ(LignesDe(fichier), (QStringList {"a b", "c;ls"}));
}

TEST(LanceCommande, ACommandOutlivingItsTimeIsKilled)
{
    QElapsedTimer chrono;
    chrono.start();
    UniChaine sortie;
    // The sleeper is asked for 20000 against a limit of 200. Returning in under 10000 ms shows
    // that the call did not sit through the sleep, with ample margin for a slow machine.
    EXPECT_FALSE(LancementWin::LanceCommandeDOS(UniChaine(kDormeur), UniChaine(u"20000"), 200, &sortie, 1));
    EXPECT_LT(chrono.elapsed(), 10000);
    // The kill has to be complete when the call returns: this counts at once, with no delay that
    // would let a dying child go.
    EXPECT_EQ(DormeursEnfants(), 0);
}

TEST(LanceQProcessAvecRetourCommande, ReadsTheStreamAskedFor)
{
    UniChaine sortie;
    EXPECT_TRUE(LancementWin::LanceQProcessAvecRetourCommande(UniChaine(kEcrivain), {}, 10000, sortie, 1));
    EXPECT_EQ(Q(sortie), QString::fromUtf8("sortie \xC3\xA9"));
    // The same variable is used again, so the second stream must replace the first one's text and
    // not be added to it.
    EXPECT_TRUE(LancementWin::LanceQProcessAvecRetourCommande(UniChaine(kEcrivain), {}, 10000, sortie, 2));
    EXPECT_EQ(Q(sortie), QString::fromUtf8("erreur \xC3\xA8"));
    sortie = UniChaine(u"garde");
    // Unlike LanceCommande, which takes an unknown kind as standard output, this routine refuses
    // kind 3 and leaves the caller's text as it was.
    EXPECT_FALSE(LancementWin::LanceQProcessAvecRetourCommande(UniChaine(kEcrivain), {}, 10000, sortie, 3));
    EXPECT_EQ(Q(sortie), QStringLiteral("garde"));
}

TEST(LanceQProcessAvecRetourCommande, TimeOutKillsAndKeepsWhatWasWritten)
{
    UniChaine sortie;
    // The limit is 3000 here, not 200, because the sleeper must have time to start and write
    // "debut" before it is killed; a shorter limit could end it with nothing written.
    EXPECT_FALSE(LancementWin::LanceQProcessAvecRetourCommande(UniChaine(kDormeur), {"20000", "debut"}, 3000, sortie, 1));
    EXPECT_EQ(Q(sortie), QStringLiteral("debut"));
    EXPECT_EQ(DormeursEnfants(), 0);
}

// The length that counts is that of the encoded bytes. In Latin-1 "abc déf" is 7 bytes and the
// answer is 7 bytes too, so it is taken; the filter raises the plain letters and leaves é alone. A
// longer or shorter answer must fail and leave the text untouched.
TEST(FiltreExterneMemeLongueur, OutputReplacesTheTextOnlyAtTheSameLength)
{
    struct Cas {
        char const *nom;
        QString programme;
        QStringList mode;
        char16_t const *texte;
        bool attendu;
        char16_t const *resultat;
    } const cas[] = {
        {"same length", kFiltre, {}, u"abc déf", true, u"ABC DéF"},
        {"one byte longer", kFiltre, {"plus"}, u"abc", false, u"abc"},
        {"one byte shorter", kFiltre, {"moins"}, u"abc", false, u"abc"},
        {"empty text", kFiltre, {}, u"", false, u""},
        {"missing program", QStringLiteral("/nonexistent/filtre"), {}, u"abc", false, u"abc"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN texte {std::u16string_view(c.texte)};
        UniChaine programme(c.programme);
        bool resultat = false;
        if (c.mode.isEmpty()) {
            resultat = FiltreExterneMemeLongueur(programme, nbk::ChaineN::kCodageWinLatin1, texte);
        } else {
            // The link lies in this folder and is deleted with it, so the folder has to live until
            // the filter has run.
            QTemporaryDir dossier;
            QString const lien = dossier.filePath(c.mode.front());
            // The filter takes its mode from the name it is called by.
            ASSERT_TRUE(QFile::link(c.programme, lien));
            resultat = FiltreExterneMemeLongueur(UniChaine(lien), nbk::ChaineN::kCodageWinLatin1, texte);
        }
        EXPECT_EQ(resultat, c.attendu);
        EXPECT_EQ(texte.Prete(), std::u16string_view(c.resultat));
    }
}

// Writing the whole text before reading any answer would block both sides for good once the two
// pipes were full, so the routine has to read while it still writes.
TEST(FiltreExterneMemeLongueur, LargeTextsDoNotFillThePipes)
{
    // Far more than a pipe holds, through a filter that answers as it reads.
    std::u16string grand(4 * 1024 * 1024, u'a');
    // Marks indexes 0, 7, 14 and so on, so that index 0 must come back as Z and index 1 as A: a
    // shifted or repeated block at the start would show.
    for (std::size_t i = 0; i < grand.size(); i += 7)
        grand[i] = u'z';
    nbk::ChaineN texte {std::u16string_view(grand)};
    ASSERT_TRUE(FiltreExterneMemeLongueur(UniChaine(kFiltre), nbk::ChaineN::kCodageWinLatin1, texte));
    ASSERT_EQ(texte.Longueur(), grand.size());
    EXPECT_EQ(texte.Prete()[0], u'Z');
    EXPECT_EQ(texte.Prete()[1], u'A');
}

// The order matters because the second step adds carets. "^&" becomes "^^&" and then "^^^&"; with
// the ampersands first it would be "^^&" and then "^^^^&", where the added caret has been doubled
// as well.
TEST(NettoyerChainePourTourneCmdSilencieusement, CaretsFirstThenAmpersands)
{
    struct Cas {
        char16_t const *texte;
        char16_t const *attendu;
    } const cas[] = {
        {u"", u""},
        {u"C:\\a&b", u"C:\\a^&b"},
        {u"^", u"^^"},
        {u"^&", u"^^^&"},
        {u"&&", u"^&^&"},
    };
    for (Cas const &c : cas) {
        UniChaine t(c.texte);
        NettoyerChainePourTourneCmdSilencieusement(t);
        EXPECT_EQ(t, UniChaine(c.attendu)) << Q(UniChaine(c.texte)).toStdString();
    }
}

// The answer is the target in the form the opener gets: the scheme in lower case, a space in a URL
// as %20, and a file URL turned into a plain local path.
TEST(DonneCibleOuvrable, OnlyAllowedSchemesAndExistingLocalFiles)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath("document à lire.txt");
    QFile f(fichier);
    // The file has to exist for its two cases to pass, and its name holds a space and an accent so
    // that the way through a URL and back is tested on both.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Cas {
        char const *nom;
        QString texte;
        QString attendu;
    } const cas[] = {
        {"https", "https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"http with a space", "http://example.org/a b", "http://example.org/a%20b"},
        {"mail", "mailto:a@example.org", "mailto:a@example.org"},
        {"upper-case scheme", "HTTPS://example.org/", "https://example.org/"},
        {"local path", fichier, fichier},
        {"file URL", QUrl::fromLocalFile(fichier).toString(), fichier},
        {"missing file", dossier.filePath("absent.txt"), ""},
        {"file URL of another host", "file://serveur/partage/a.txt", ""},
        {"javascript", "javascript:alert(1)", ""},
        {"a program's scheme", "ms-settings:privacy", ""},
        {"relative word", "calc", ""},
        {"option-like text", "--help", ""},
        {"empty", "", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneCibleOuvrable(c.texte), c.attendu);
    }
}

TEST(LanceProgrammeDefautSurFilCOM, HandsAllowedTargetsToTheOpenerAndNeverAnswersWithoutProcess)
{
    OuvreurInstalle ouvreur;
    EXPECT_EQ(LancementWin::LanceProgrammeDefautSurFilCOM(UniChaine(u"https://example.org/")), ValRetourLancay);
    EXPECT_EQ(LancementWin::LanceProgrammeDefautSurFilCOM(UniChaine(u"javascript:alert(1)")), ValRetourEchec);
    EXPECT_EQ(LancementWin::LanceUrlParExplorer(UniChaine(u"https://example.org/a b")), ValRetourLancay);
    // Three calls but two launches: the javascript target is refused before it gets to the opener.
    ASSERT_EQ(ouvreur.lances.size(), 2u);
    EXPECT_EQ(ouvreur.lances[0], (QStringList {"xdg-open", "https://example.org/"}));
    EXPECT_EQ(ouvreur.lances[1], (QStringList {"xdg-open", "https://example.org/a%20b"}));
}

TEST(LanceParShellSurFilCOM, ProgramsRunWithTheirWaitAndExitCode)
{
    OuvreurInstalle ouvreur;
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath("args.txt");
    // The writer inherits this variable and ends with that exit code. It is unset right after the
    // launch, or later runs of the writer would end with 7 as well.
    qputenv("QUORVEL_AIDE_CODE", "7");
    unsigned long code = 0;
    // With -1 the call stays until the program ends, which is why the real exit code 7 is known.
    // The file name is relative, so it lands in the temporary folder only if the working folder
    // was applied.
    EXPECT_EQ(LancementWin::LanceParShellSurFilCOM(false, 0, UniChaine(kEcrivain),
                                                   UniChaine(QStringLiteral("args.txt \"un deux\"")), -1, &code,
                                                   UniChaine(dossier.path())),
              ValRetourLancay);
    qunsetenv("QUORVEL_AIDE_CODE");
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(LignesDe(fichier), QStringList {"un deux"}) << "the working folder and the words";

    // Not waited for, or outliving the wait: still running, the program left alone.
    EXPECT_EQ(LancementWin::LanceParShellSurFilCOM(false, 0, UniChaine(kDormeur), UniChaine(u"300"), 0, &code,
                                                   UniChaine()),
              ValRetourLancay);
    // The earlier launch left 7 in code, so this also shows that the variable is written when
    // there is no exit code yet. The sleeper gets just 300, so that it soon ends by itself and is
    // not counted by a later DormeursEnfants().
    EXPECT_EQ(code, kCodeEncoreActif);
    EXPECT_EQ(LancementWin::LanceParShellSurFilCOM(false, 0, UniChaine(kDormeur), UniChaine(u"300"), 20, &code,
                                                   UniChaine()),
              ValRetourLancay);
    EXPECT_EQ(code, kCodeEncoreActif);
    EXPECT_TRUE(ouvreur.lances.empty());

    // A document goes to the default program, which gives no process.
    EXPECT_EQ(LancementWin::LanceParShellSurFilCOM(false, 0, UniChaine(fichier), UniChaine(), 1000, &code,
                                                   UniChaine()),
              ValRetourLancaySansProcessus);
    // The document is the args.txt written by the first launch: it exists but is no program, so it
    // goes to the opener, the only launch recorded in this test.
    ASSERT_EQ(ouvreur.lances.size(), 1u);
    EXPECT_EQ(ouvreur.lances[0], (QStringList {"xdg-open", fichier}));
    EXPECT_EQ(LancementWin::LanceParShellSurFilCOM(false, 0, UniChaine(u"/nonexistent/x"), UniChaine(), 0, nullptr,
                                                   UniChaine()),
              ValRetourEchec);
}

TEST(OuvreDocAvecLogicielExterne, MissingFilesAndRefusalsExplainThemselves)
{
    ContexteLocalisation contexte;
    InitLocaleLibNoyau(contexte);
    DLocale const locale(DLocale::kFrancaisCanada);
    QTemporaryDir dossier;
    QString const texte = dossier.filePath("a.txt");
    QString const pdf = dossier.filePath("b.PDF");
    for (QString const &chemin : {texte, pdf}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UniChaine message;
    {
        // This block takes the accepting opener away before the refusing one is installed. A
        // guard's end always removes the current opener, so with the two lifetimes crossed the
        // first would uninstall the second.
        OuvreurInstalle ouvreur;
        QString const absent = dossier.filePath("absent.txt");
        EXPECT_FALSE(OuvreDocAvecLogicielExterne(contexte, locale, UniChaine(absent), message));
        EXPECT_TRUE(Q(message).contains(QStringLiteral("-2146368476"))) << Q(message).toStdString();
        EXPECT_TRUE(Q(message).contains(absent));
        EXPECT_TRUE(ouvreur.lances.empty()) << "a missing file is not tried";
        EXPECT_TRUE(OuvreDocAvecLogicielExterne(contexte, locale, UniChaine(texte), message));
        ASSERT_EQ(ouvreur.lances.size(), 1u);
        EXPECT_EQ(ouvreur.lances[0], (QStringList {"xdg-open", texte}));
    }
    // The opener now answers false, as if no program could be started. The PDF gets a message that
    // names its format, though its extension is in capitals, while the text file gets the general
    // message with code 31.
    OuvreurInstalle refus(false);
    EXPECT_FALSE(OuvreDocAvecLogicielExterne(contexte, locale, UniChaine(pdf), message));
    EXPECT_TRUE(Q(message).contains(QStringLiteral("PDF")));
    EXPECT_FALSE(OuvreDocAvecLogicielExterne(contexte, locale, UniChaine(texte), message));
    EXPECT_TRUE(Q(message).contains(QStringLiteral("(code d'erreur 31)"))) << Q(message).toStdString();
}

TEST(EnregistreDLLCOM, NothingToRegisterHere)
{
    // The file exists, so the refusal does not come from a missing path, and it is the same for
    // both values of the flag.
    EXPECT_FALSE(EnregistreDLLCOM(UniChaine(kEcrivain), true, UniChaine()));
    EXPECT_FALSE(EnregistreDLLCOM(UniChaine(kEcrivain), false, UniChaine()));
}

TEST(RedemarrerLePoste, AsksTheInjectedRunner)
{
    std::vector<QStringList> lances;
    // Has to be in place before the first request, so that the shutdown command is recorded and
    // not run. It holds a reference to lances, which is why it is taken out again before the test
    // ends.
    RoutinesGeneralesWin::MetsExecuteurRedemarrage([&](QString const &programme, QList<QString> const &arguments) {
        lances.push_back(QStringList {programme} + arguments);
        return true;
    });
    RoutinesGeneralesWin::RedemarrerLePoste(std::chrono::seconds(0));
    RoutinesGeneralesWin::RedemarrerLePoste(std::chrono::seconds(90));
    RoutinesGeneralesWin::RedemarrerLePoste(std::chrono::seconds(120));
    RoutinesGeneralesWin::MetsExecuteurRedemarrage({});
    ASSERT_EQ(lances.size(), 3u);
    EXPECT_EQ(lances[0], (QStringList {"shutdown", "-r", "now"}));
    // The delay is in whole minutes, rounded up: 90 s is 1.5 minutes and becomes +2, while 120 s
    // is exactly +2. Rounding down would restart the machine sooner than asked.
    EXPECT_EQ(lances[1], (QStringList {"shutdown", "-r", "+2"}));
    EXPECT_EQ(lances[2], (QStringList {"shutdown", "-r", "+2"}));
}

// ---- Process routines of every program ----

TEST(LanceProcessus, PreparesStartsAndLeavesTheProcessToTheCaller)
{
    QTemporaryDir dossier;
    bool prepare = false;
    std::unique_ptr<QProcess> p = RoutinesGeneralesQt::LanceProcessus(
        UniChaine(kEcrivain), {"relatif.txt", "x y"},
        [&](QProcess *processus) {
            prepare = true;
            EXPECT_EQ(processus->workingDirectory(), dossier.path());
        },
        UniChemin(dossier.path()));
    ASSERT_TRUE(p);
    EXPECT_TRUE(prepare);
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(LignesDe(dossier.filePath("relatif.txt")), QStringList {"x y"});

    std::unique_ptr<QProcess> absent =
        RoutinesGeneralesQt::LanceProcessus(UniChaine(u"/nonexistent/x"), {}, {}, UniChemin());
    // A program that cannot start still gives an object, not null: the caller learns of the
    // failure from waitForStarted() and error().
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->waitForStarted(1000));
    EXPECT_EQ(absent->error(), QProcess::FailedToStart);
}

TEST(LanceProcessusDetachay, StartsDetachedWithoutOurDescriptors)
{
    QTemporaryDir dossier;
    // A descriptor without close-on-exec, as an older library might leave one.
    int const fd = ::open(dossier.filePath("ouvert").toUtf8().constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Set only around the launch, since the child copies the environment when it starts. The
    // descriptor likewise stays open until the launch has returned; closed earlier, there would be
    // nothing for the child to inherit.
    qputenv("QUORVEL_AIDE_FD", "1");
    QString const fichier = dossier.filePath("detache.txt");
    EXPECT_TRUE(RoutinesGeneralesQt::LanceProcessusDetachay(UniChaine(kEcrivain), {fichier, "a b"}));
    qunsetenv("QUORVEL_AIDE_FD");
    ::close(fd);
    EXPECT_EQ(AttendsLignes(fichier), QStringList {"a b"});

    QString const fichier2 = dossier.filePath("ligne.txt");
    // In this form one string holds the program and its arguments: the first word is the program,
    // and the quotes keep "c d" together.
    EXPECT_TRUE(RoutinesGeneralesQt::LanceProcessusDetachay(
        UniChaine(QStringLiteral("\"%1\" \"%2\" \"c d\" e").arg(kEcrivain, fichier2))));
    EXPECT_EQ(AttendsLignes(fichier2), (QStringList {"c d", "e"}));

    EXPECT_FALSE(RoutinesGeneralesQt::LanceProcessusDetachay(UniChaine()));
    EXPECT_FALSE(RoutinesGeneralesQt::LanceProcessusDetachay(UniChaine(u"   ")));
    EXPECT_FALSE(RoutinesGeneralesQt::LanceProcessusDetachay(UniChaine(u"/nonexistent/x"), {}));
}

// The system opener, the one left when no test replaced it, starts its program
// the same way: arguments whole, and none of our descriptors in the child.
TEST(OuvreurSysteme, StartsDetachedWithoutOurDescriptors)
{
    Ouvreur::Remplace(nullptr);
    QTemporaryDir dossier;
    int const fd = ::open(dossier.filePath("ouvert").toUtf8().constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    qputenv("QUORVEL_AIDE_FD", "1");
    QString const fichier = dossier.filePath("ouvreur.txt");
    // With no replacement installed, Courant() gives the system opener, which runs whatever
    // program it is handed; here the writer stands in for a desktop program.
    EXPECT_TRUE(Ouvreur::Courant().Lance(kEcrivain, {fichier, "a b", "c"}));
    qunsetenv("QUORVEL_AIDE_FD");
    ::close(fd);
    EXPECT_EQ(AttendsLignes(fichier), (QStringList {"a b", "c"}));

    EXPECT_FALSE(Ouvreur::Courant().Lance(QStringLiteral("/nonexistent/x"), {}));
    EXPECT_FALSE(Ouvreur::Courant().Lance(QString(), {}));
}

TEST(ExecuteCommande, ArgumentsWholeAndATimeLimit)
{
    QTemporaryDir dossier;
    std::string const sortie =
        RoutinesGeneralesQt::ExecuteCommande(kEcrivain, {"args.txt", "a b", "c"}, UniChemin(dossier.path()));
    EXPECT_EQ(sortie, "sortie \xC3\xA9");
    EXPECT_EQ(LignesDe(dossier.filePath("args.txt")), (QStringList {"a b", "c"}));
    QElapsedTimer chrono;
    chrono.start();
    // As with the other timed launches, what the program wrote before it was killed is still
    // returned.
    EXPECT_EQ(RoutinesGeneralesQt::ExecuteCommande(kDormeur, {"20000", "debut"}, UniChemin(), 3000), "debut");
    EXPECT_LT(chrono.elapsed(), 10000);
    EXPECT_EQ(DormeursEnfants(), 0);
    EXPECT_EQ(RoutinesGeneralesQt::ExecuteCommande(QStringLiteral("/nonexistent/x"), {}, UniChemin()), "");
}

TEST(DonneCmdLine, FromProcWithoutAnApplicationObject)
{
    QList<QString> const arguments = RoutinesGeneralesQt::DonneCmdLine();
    ASSERT_FALSE(arguments.isEmpty());
    // Tied to the name of the test executable: renaming that target means changing this line.
    EXPECT_TRUE(arguments.front().endsWith(QStringLiteral("corekit_platform_tests")));
}

TEST(DonneIdentifiantUtilisateur, ThisProcessAndOthers)
{
    QString const moi = RoutinesGeneralesQt::DonneIdentifiantUtilisateur();
    EXPECT_EQ(moi, QStringLiteral("S-1-22-1-%1").arg(::getuid()));
    EXPECT_EQ(RoutinesGeneralesQt::DonneIdentifiantUtilisateurPourPid(static_cast<unsigned long>(::getpid())), moi);
    // Expects process 1 to belong to root, whose uid is 0; the uid is the last part of the
    // identifier.
    EXPECT_EQ(RoutinesGeneralesQt::DonneIdentifiantUtilisateurPourPid(1), QStringLiteral("S-1-22-1-0"));
    EXPECT_TRUE(RoutinesGeneralesQt::DonneIdentifiantUtilisateurPourPid(0).isEmpty());
    // 4000000000 is above 2147483647, the largest signed 32-bit number, so no process can have it
    // and a plain conversion to a pid would turn it negative.
    EXPECT_TRUE(RoutinesGeneralesQt::DonneIdentifiantUtilisateurPourPid(4000000000ul).isEmpty());
}

} // namespace
