/*
 * Checks the stack of clipboard snapshots and the plain-text helpers on the clipboard of the
 * running Qt application. Small helpers fill it with chosen formats and read it back as a map from
 * format to bytes, so whole contents can be compared at once. The stack tests save, overwrite and
 * restore; the last test reads text with and without copied files. The clipboard is shared by the
 * whole process, so the fixture empties it after each test.
 */
#include "libguikit/desktop/PilePressePapier.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard *PP() { return QGuiApplication::clipboard(); }

// What the clipboard holds, format by format.
std::map<QString, QByteArray> Contenu()
{
    // Stays empty when the clipboard has no data object. The map sorts by format name, so the
    // order in which formats were set plays no part in a comparison.
    std::map<QString, QByteArray> c;
    if (QMimeData const *d = PP()->mimeData())
        for (QString const &f : d->formats())
            c.emplace(f, d->data(f));
    return c;
}

void Mets(std::vector<std::pair<QString, QByteArray>> const &formats)
{
    // Not deleted here: the clipboard takes ownership in setMimeData.
    auto *d = new QMimeData;
    for (auto const &[f, o] : formats)
        d->setData(f, o);
    PP()->setMimeData(d);
}

class PressePapier : public ::testing::Test {
protected:
    void TearDown() override { PP()->clear(); }
};

TEST_F(PressePapier, SaveUseRestoreGivesBackEveryFormat)
{
    // The image bytes contain a zero, so their length of 7 is given; read as a C string they would
    // stop after PNG.
    Mets({{QStringLiteral("text/plain"), "avant"},
          {QStringLiteral("text/html"), "<b>avant</b>"},
          {QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\""), "{\\rtf1}"},
          {QStringLiteral("image/png"), QByteArray("\x89PNG\0\1\2", 7)}});
    auto const avant = Contenu();
    // Makes sure the clipboard kept all four formats, otherwise the comparison after the restore
    // would prove less than it seems to.
    ASSERT_EQ(avant.size(), 4u);
    PilePressePapier pile;
    pile.Sauvegarde();
    EXPECT_EQ(pile.Profondeur(), 1u);
    RoutinesGenerales::MetsTexteBrutDansPressePapierGeneral(u"pendant");
    EXPECT_EQ(PP()->text(), QStringLiteral("pendant"));
    EXPECT_EQ(Contenu().count(QStringLiteral("text/html")), 0u) << "the text replaces every format";
    pile.Restaure();
    EXPECT_EQ(Contenu(), avant);
    EXPECT_EQ(pile.Profondeur(), 0u);
    // On an empty stack: the clipboard stays as it is.
    pile.Restaure();
    // The second restore found no snapshot, so it must neither empty nor change the clipboard.
    EXPECT_EQ(Contenu(), avant);
}

TEST_F(PressePapier, SavesNestAndCopiesAreIndependent)
{
    PilePressePapier pile;
    Mets({{QStringLiteral("text/plain"), "un"}});
    pile.Sauvegarde();
    Mets({{QStringLiteral("text/plain"), "deux"}, {QStringLiteral("text/x-deux"), "2"}});
    pile.Sauvegarde();
    // Both copies are taken while the stack holds two snapshots, un below deux.
    PilePressePapier copie(pile);
    PilePressePapier affectee;
    affectee = pile;
    // Assigning a stack to itself must not lose its snapshots.
    affectee = affectee;
    EXPECT_EQ(affectee.Profondeur(), 2u);

    Mets({{QStringLiteral("text/plain"), "trois"}});
    // The text trois was never saved, so this replaces it for good with deux, the latest snapshot.
    pile.Restaure();
    EXPECT_EQ(PP()->text(), QStringLiteral("deux"));
    EXPECT_EQ(Contenu().at(QStringLiteral("text/x-deux")), "2");
    pile.Restaure();
    EXPECT_EQ(PP()->text(), QStringLiteral("un"));
    EXPECT_EQ(copie.Profondeur(), 2u) << "the copy keeps its snapshots";
    // The original stack is empty by now, yet its copy still gives back deux.
    copie.Restaure();
    EXPECT_EQ(PP()->text(), QStringLiteral("deux"));
    EXPECT_EQ(affectee.Profondeur(), 2u);
}

TEST_F(PressePapier, EmptyContentsAndLargeOnes)
{
    PilePressePapier pile;
    // Data without any format: an empty snapshot, which empties the clipboard.
    PP()->setMimeData(new QMimeData);
    pile.Sauvegarde();
    // An empty content still counts as one level; otherwise the restore below would leave plein in
    // place.
    EXPECT_EQ(pile.Profondeur(), 1u);
    Mets({{QStringLiteral("text/plain"), "plein"}});
    pile.Restaure();
    EXPECT_TRUE(Contenu().empty());
    EXPECT_TRUE(PP()->text().isEmpty());

    // Dozens of formats and a 100 MB image: every byte comes back, and the
    // snapshot shares the clipboard's bytes instead of copying them.
    std::vector<std::pair<QString, QByteArray>> formats;
    // With the image added below, this makes 61 formats.
    for (int i = 0; i < 60; ++i)
        formats.emplace_back(QStringLiteral("application/x-format-%1").arg(i), QByteArray::number(i));
    QByteArray image(100 * 1024 * 1024, '\x5a');
    // One odd byte in a uniform block shows that the content came back, not just its length.
    image[12345] = '\x01';
    formats.emplace_back(QStringLiteral("image/x-brute"), image);
    Mets(formats);
    // QByteArray shares its buffer until someone writes to it. The address is kept for comparison
    // only: if it is the same after the restore, no step copied the 100 MB.
    char const *const octetsDuPressePapier = PP()->mimeData()->data(QStringLiteral("image/x-brute")).constData();
    pile.Sauvegarde();
    Mets({{QStringLiteral("text/plain"), "pendant"}});
    image.clear();
    pile.Restaure();
    auto const apres = Contenu();
    EXPECT_EQ(apres.size(), 61u);
    QByteArray const rendue = PP()->mimeData()->data(QStringLiteral("image/x-brute"));
    ASSERT_EQ(rendue.size(), 100 * 1024 * 1024);
    EXPECT_EQ(rendue[12345], '\x01');
    EXPECT_EQ(rendue.constData(), octetsDuPressePapier) << "shared, not copied";
    EXPECT_EQ(apres.at(QStringLiteral("application/x-format-59")), "59");
}

// The flag says whether text is wanted even when files were copied. Without it, a file on the
// clipboard gives an empty string.
TEST_F(PressePapier, PlainTextUnlessFilesAreCopied)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<QString, QByteArray>> formats;
        std::string sansFichiers, avecFichiers; // flag false, flag true
    } const cas[] = {
        {"plain text", {{QStringLiteral("text/plain"), "bonjour"}}, "bonjour", "bonjour"},
        {"non-ASCII text in UTF-8", {{QStringLiteral("text/plain"), "Ça déjà « vu »"}},
         "\xc3\x87" "a d\xc3\xa9j\xc3\xa0 \xc2\xab vu \xc2\xbb", "\xc3\x87" "a d\xc3\xa9j\xc3\xa0 \xc2\xab vu \xc2\xbb"},
        {"files copied in the Windows shell",
         {{QStringLiteral("application/x-qt-windows-mime;value=\"FileName\""), "C:\\a.txt"},
          {QStringLiteral("text/plain"), "C:\\a.txt"}},
         "", "C:\\a.txt"},
        {"the format name differs in case",
         {{QStringLiteral("application/x-qt-windows-mime;value=\"filename\""), "x"}, {QStringLiteral("text/plain"), "t"}},
         "t", "t"},
        {"a uri-list of local files",
         {{QStringLiteral("text/uri-list"), "# commentaire\r\nfile:///home/a/doc.txt\r\n"},
          {QStringLiteral("text/plain"), "/home/a/doc.txt"}},
         "", "/home/a/doc.txt"},
        {"GNOME's copied files", {{QStringLiteral("x-special/gnome-copied-files"), "copy\nfile:///tmp/x"},
                                  {QStringLiteral("text/plain"), "x"}},
         "", "x"},
        {"a uri-list of web links only", {{QStringLiteral("text/uri-list"), "https://example.org/\r\n"},
                                          {QStringLiteral("text/plain"), "https://example.org/"}},
         "https://example.org/", "https://example.org/"},
        {"a malformed uri-list", {{QStringLiteral("text/uri-list"), QByteArray("file://%zz\n\0\xff::\nfile:", 20)},
                                  {QStringLiteral("text/plain"), "t"}},
         "t", "t"},
        {"no text", {{QStringLiteral("image/png"), "\x89PNG"}}, "", ""},
        {"nothing", {}, "", ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mets(c.formats);
        // The first argument differs between the two calls, yet both must give the table's answer.
        EXPECT_EQ(RoutinesGenerales::DonneTexteBrutDepuisPressePapier("ignoré", false), c.sansFichiers);
        EXPECT_EQ(RoutinesGenerales::DonneTexteBrutDepuisPressePapier({}, true), c.avecFichiers);
    }
    RoutinesGenerales::MetsTexteBrutDansPressePapierGeneral(u"Ça");
    // The literal is split because a hexadecimal escape would otherwise take the letter a as one
    // more digit.
    EXPECT_EQ(RoutinesGenerales::DonneTexteBrutDepuisPressePapier({}, false), "\xc3\x87" "a");
}

} // namespace
