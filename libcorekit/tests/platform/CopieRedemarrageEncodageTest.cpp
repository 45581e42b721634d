/*
 * Covers three separate helpers: the recursive copy between QSettings stores, the names given to
 * encoding values, and the restart of the application. The copy tests work on two INI files in a
 * temporary folder. The restart test needs a live Qt event loop, which BoucleAvecRedemarrage runs,
 * and reads the result from the loop's exit code.
 */
#include <memory>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "libcorekit/platform/CopieRedemarrageEncodage.h"

namespace {

struct Magasins {
    // Must stay first: the two stores take their paths from it, and being destroyed before it they
    // can still write their files.
    QTemporaryDir dossier;
    QSettings source {dossier.filePath("source.ini"), QSettings::IniFormat};
    QSettings destination {dossier.filePath("destination.ini"), QSettings::IniFormat};
};

TEST(CopieRegistres, CopiesTheGroupAndItsSubgroupsUnderTheDestinationGroup)
{
    Magasins m;
    m.source.setValue("A/B/x", 1);
    m.source.setValue("A/B/D/y", QStringLiteral("texte"));
    m.source.setValue("A/z", 3);
    // C/x exists on both sides and must be overwritten, whereas C/garde has no counterpart in A/B
    // and must survive.
    m.destination.setValue("C/x", 99);
    m.destination.setValue("C/garde", 5);
    m.source.beginGroup("Ailleurs");
    m.source.endGroup();

    CopieRegistresRecursivement(&m.source, &m.destination, "A/B", "C");

    EXPECT_EQ(m.destination.value("C/x").toInt(), 1);
    EXPECT_EQ(m.destination.value("C/D/y").toString(), QStringLiteral("texte"));
    EXPECT_EQ(m.destination.value("C/garde").toInt(), 5) << "keys absent from the source stay";
    EXPECT_FALSE(m.destination.contains("C/z")) << "the source group's parent is not copied";
    // A group left open would silently prefix the keys the caller uses next, so both stores must
    // be back at their top level.
    EXPECT_TRUE(m.source.group().isEmpty());
    EXPECT_TRUE(m.destination.group().isEmpty());
}

TEST(CopieRegistres, EmptySourcePathCopiesTheWholeStore)
{
    Magasins m;
    m.source.setValue("racine", 1);
    m.source.setValue("A/B/x", 2);
    CopieRegistresRecursivement(&m.source, &m.destination, "", "Copie/Ici");
    EXPECT_EQ(m.destination.value("Copie/Ici/racine").toInt(), 1);
    EXPECT_EQ(m.destination.value("Copie/Ici/A/B/x").toInt(), 2);
}

TEST(CopieRegistres, NullStoreLeavesBothUntouched)
{
    Magasins m;
    m.source.setValue("A/x", 1);
    CopieRegistresRecursivement(nullptr, &m.destination, "A", "B");
    CopieRegistresRecursivement(&m.source, nullptr, "A", "B");
    EXPECT_TRUE(m.destination.allKeys().isEmpty());
    EXPECT_EQ(m.source.allKeys(), QStringList {"A/x"});
}

TEST(CopieRegistres, CopyInsideOneStoreReadsTheSourceAsItWas)
{
    Magasins m;
    m.source.setValue("A/x", 1);
    m.source.setValue("A/A/x", 2);
    // The destination lies inside the source. A/A/x must receive the 1 of A/x while its former 2
    // goes to A/A/A/x; reading after writing would carry the 1 down instead.
    CopieRegistresRecursivement(&m.source, &m.source, "A", "A/A");
    EXPECT_EQ(m.source.value("A/A/x").toInt(), 1);
    EXPECT_EQ(m.source.value("A/A/A/x").toInt(), 2);
    EXPECT_EQ(m.source.value("A/x").toInt(), 1);
}

TEST(TraduitTypeEncodage, NamesEveryEncodingAndUnknownValues)
{
    // The value 9 is the first one past the named encodings; it falls back to "Inconnu" as the
    // negative and the large value do.
    struct Cas {
        int valeur;
        char const *attendu;
    } const cas[] = {
        {0, "UTF-8"},      {1, "UTF-8-BOM"},    {2, "Windows-1252"}, {3, "Macintosh"},
        {4, "ISO 8859-1"}, {5, "UTF-16LE"},     {6, "UTF-16LE-BOM"}, {7, "UTF-16BE"},
        {8, "UTF-16BE-BOM"}, {9, "Inconnu"},    {-1, "Inconnu"},     {1000, "Inconnu"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.valeur);
        auto const type = static_cast<RoutinesEncodage::eTypeEncodage>(c.valeur);
        EXPECT_EQ(RoutinesGeneralesQt::TraduitTypeEncodage(type), QString::fromUtf8(c.attendu));
    }
}

// Runs the restart from inside an event loop; the loop's exit code tells
// whether it was asked to quit (0) or ran until the guard ended it (7).
int BoucleAvecRedemarrage(QString const &programme, bool &demarre)
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, hence the
    // static storage.
    static int argc = 1;
    static char nom[] = "corekit_platform_tests";
    static char *argv[] = {nom, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QCoreApplication>(argc, argv);
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    garde.start(500);
    // A zero timer fires once exec is running. A quit asked before that would have no effect, and
    // the guard would then end the loop with 7.
    QTimer::singleShot(0, [&] { demarre = RoutinesGeneralesQt::RedemarrerApplication(programme, {"--redemarrage"}); });
    return QCoreApplication::exec();
}

TEST(RedemarrerApplication, QuitsOnlyWhenTheNewInstanceStarted)
{
    bool demarre = false;
    // The program does not exist, so nothing starts and the loop must go on until the guard ends
    // it.
    EXPECT_EQ(BoucleAvecRedemarrage(QStringLiteral("/nonexistent/quorvel"), demarre), 7);
    EXPECT_FALSE(demarre);
    EXPECT_EQ(BoucleAvecRedemarrage(QStringLiteral("/bin/true"), demarre), 0);
    EXPECT_TRUE(demarre);
}

} // namespace
