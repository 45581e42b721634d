// Printing the page with the printer object's header, footer and note, into a PDF
// printer whose output is read back and looked at by pixel where the printer
// object drew its marks.

#include <optional>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "libguikit/core/DImprimanteAbs.h"
#include "libnetkit/tests/viewer/VueTestAfficheur.h"

using soutien_afficheur::Attends;
using soutien_afficheur::VueTest;

namespace {

// The same colour is written as rgb(252,237,191) in the note page; the two must change together.
QRgb const kNoteImpression = qRgb(252, 237, 191);

// Draws a red header band, a blue footer band; the note band when it has a note
// viewer. The bands follow the printer's resolution, as the program's own do.
class ImprimanteMarquesTest : public DImprimanteAbs {
public:
    // Turns null when the note viewer is deleted. Both the layout of the page and the widget
    // handed to the print depend on it, so they follow at once.
    QPointer<QWidget> note;
    // The page numbers received, in the order drawn; this shows both which pages were printed and
    // how they were numbered.
    QList<int> entetes;
    int pieds = 0;
    // How often the end of the note was announced. Most tests wait on it to know that a print is
    // over.
    int fins = 0;
    int zonesDemandees = 0;

    // Stacks the bands from the top: header, body, note if there is one, footer. Sizes are in
    // inches times the resolution: at 1200 dots per inch, 0.2 inch is 240 pixels, so the header
    // starts at (240, 120) and is 240 high.
    ZonesPage DonneZonesPage(QPrinter *imprimante) override
    {
        ++zonesDemandees;
        double const r = imprimante->resolution();
        QRect const page = imprimante->pageRect(QPrinter::DevicePixel).toRect().translated(0, 0);
        // Keeps the size of the page but puts its corner at (0, 0), from which all the bands are
        // measured.
        QRect const p(0, 0, page.width(), page.height());
        auto px = [r](double pouces) { return int(std::lround(pouces * r)); };
        QRect const entete(px(0.2), px(0.1), p.width() - px(0.4), px(0.2));
        QRect const pied(px(0.2), p.height() - px(0.3), p.width() - px(0.4), px(0.2));
        // Starts 0.5 inch above the footer and is 0.4 high, which leaves 0.1 inch between them:
        // 600, 480 and 120 pixels at 1200. Without a note the rectangle is empty.
        QRect const bandeNote = note ? QRect(px(0.2), pied.top() - px(0.5), p.width() - px(0.4), px(0.4)) : QRect();
        // QRect's bottom() is the last row inside, not the one after. With the header ending at
        // row 359, the body starts at 360 and its height stops it just before the next band,
        // without overlap.
        QRect const corps(px(0.2), entete.bottom() + 1, p.width() - px(0.4),
                          (note ? bandeNote.top() : pied.top()) - entete.bottom() - 1);
        // The order is a contract, as the drawing methods and tests use the index: 0 page, 1
        // paper, 2 body, 3 header, 4 footer, 5 note.
        return {p, imprimante->paperRect(QPrinter::DevicePixel).toRect(), corps, entete, pied, bandeNote};
    }
    // Records the number it is given, then asks for the zones again, so the band fits the printer
    // in use.
    void DessineEntete(QPrinter *imprimante, QPainter *peintre, int page) override
    {
        entetes.append(page);
        peintre->fillRect(DonneZonesPage(imprimante)[3], QColor(255, 0, 0));
    }
    void DessinePiedDePage(QPrinter *imprimante, QPainter *peintre, int) override
    {
        ++pieds;
        peintre->fillRect(DonneZonesPage(imprimante)[4], QColor(0, 0, 255));
    }
    // Null when there is no note viewer, or no longer one; the print then has no note.
    QWidget *DonneWidgetAImprimer() override { return note; }
    void TermineImpression() override { ++fins; }
};

// A small page keeps the 1200 dots per inch of a print quick.
std::unique_ptr<QPrinter> ImprimantePdfTest(QString const &fichier, QPageSize const &taille)
{
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(fichier);
    imprimante->setPageSize(taille);
    // Full page and zero margins make the page area the whole paper, so that zones in device
    // pixels fall at the same place in the PDF.
    imprimante->setFullPage(true);
    imprimante->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return imprimante;
}

QPageSize PetitePageTest()
{
    return QPageSize(QSizeF(60, 80), QPageSize::Millimeter, QStringLiteral("petite"));
}

// Four pages cut by CSS, each with a body in a colour of its own.
QString PageQuatrePagesTest()
{
    QString html = QStringLiteral("<html><head><style>@page { margin: 0 } body { margin: 0 } "
                                  "div { height: 40px; page-break-after: always }</style></head><body>");
    // The break after each block makes the pages, not their height of 40 pixels. The last break
    // has nothing after it and adds no fifth page.
    for (int i = 1; i <= 4; ++i)
        html += QStringLiteral("<div>page %1</div>").arg(i);
    return html + QStringLiteral("</body></html>");
}

// The note: a band of the note colour with white around it.
QString PageNoteTest()
{
    // White above and beside the box makes cropping visible: the middle of the note band has the
    // note's colour when the box fills it.
    return QStringLiteral("<html><body style='margin:0;background:white'><div style='height:30px'></div>"
                          "<div style='height:60px;margin:0 20px;background:rgb(252,237,191)'>note</div>"
                          "</body></html>");
}

// Reads a finished PDF back. The tests destroy the printer first, so that the file is complete
// when it is loaded here.
struct SortiePdfTest {
    QPdfDocument document;
    explicit SortiePdfTest(QString const &fichier) { document.load(fichier); }
    // A file that is missing or unreadable counts as 0 pages, so the page checks fail plainly
    // before any pixel is read.
    int Pages() const { return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0; }
    // The colour at the centre of a rectangle given in device pixels at 1200 dpi.
    QRgb Couleur(int page, QRect const &zone1200)
    {
        // A point is 1/72 inch, so two pixels a point is 144 dpi. Pages count from 0 here, while
        // the printed numbers start at 1.
        QSizeF const points = document.pagePointSize(page);
        QSize const taille(int(points.width() * 2), int(points.height() * 2)); // 144 dpi
        // Paper is white where nothing was painted.
        QImage image(taille, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The painter is a temporary: it ends with this statement, before the pixel is read.
        QPainter(&image).drawImage(0, 0, document.render(page, taille));
        // The factor is 0.12: a centre at x = 2400 in the printer's pixels is read at x = 288 in
        // the image.
        double const f = 144.0 / 1200.0;
        QPoint const c(int(zone1200.center().x() * f), int(zone1200.center().y() * f));
        return image.pixel(c);
    }
};

bool ProcheImpression(QRgb a, QRgb b)
{
    // Leaves room for rounding and smoothing in the rendering, and ignores alpha. The note colour
    // still cannot pass for white: its blue is 191 against 255, 64 apart where 12 is allowed.
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12;
}

} // namespace

// Two prints with one printer object: all pages, checked by colour, then a range, checked by the
// numbers given to the header.
TEST(Impression, EnteteNotePiedSurChaquePageEtPlages)
{
    QTemporaryDir dossier;
    VueTest v;
    VueTest note;
    ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
    ASSERT_TRUE(note.Charge(PageNoteTest()));
    ImprimanteMarquesTest objet;
    objet.note = note.a;
    QString const fichier = dossier.filePath(QStringLiteral("tout.pdf"));
    auto imprimante = ImprimantePdfTest(fichier, PetitePageTest());
    v.a->Imprime(imprimante.get(), QRect(), true, &objet);
    // Printing goes on after the call returns, and only turns of the event loop bring it to its
    // end.
    ASSERT_TRUE(Attends([&] { return objet.fins == 1; }, 60000));
    EXPECT_EQ(objet.entetes, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(objet.pieds, 4);
    EXPECT_EQ(imprimante->resolution(), 1200);
    // Taken while the printer still exists, as the zones depend on its resolution and page size.
    DImprimanteAbs::ZonesPage const zones = objet.DonneZonesPage(imprimante.get());
    // Destroying the printer closes the file; only then can it be read back whole.
    imprimante.reset();
    SortiePdfTest sortie(fichier);
    ASSERT_EQ(sortie.Pages(), 4);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(p, zones[3]), qRgb(255, 0, 0))) << p;
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(p, zones[4]), qRgb(0, 0, 255))) << p;
        // The note band holds the note's coloured box, not its whole page.
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(p, zones[5]), kNoteImpression))
            << p << " " << std::hex << sortie.Couleur(p, zones[5]);
    }

    // Pages 2 to 3 only, numbered 2 and 3.
    objet.entetes.clear();
    QString const plage = dossier.filePath(QStringLiteral("plage.pdf"));
    imprimante = ImprimantePdfTest(plage, PetitePageTest());
    imprimante->setPrintRange(QPrinter::PageRange);
    imprimante->setFromTo(2, 3);
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
    // The end count was not cleared between the prints, so this one is over at 2.
    ASSERT_TRUE(Attends([&] { return objet.fins == 2; }, 60000));
    // A range keeps the document's numbers: the two sheets are headed 2 and 3, not 1 and 2.
    EXPECT_EQ(objet.entetes, (QList<int>{2, 3}));
    imprimante.reset();
    EXPECT_EQ(SortiePdfTest(plage).Pages(), 2);
}

TEST(Impression, SansEnteteNiPiedEtSansNote)
{
    QTemporaryDir dossier;
    VueTest v;
    VueTest note;
    ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
    ASSERT_TRUE(note.Charge(PageNoteTest()));
    ImprimanteMarquesTest objet;
    objet.note = note.a;
    QString const fichier = dossier.filePath(QStringLiteral("nu.pdf"));
    auto imprimante = ImprimantePdfTest(fichier, PetitePageTest());
    // The false turns off header and footer alone; the note is still printed, and its end is still
    // announced.
    v.a->ImprimeWebView(imprimante.get(), QRect(), false, &objet);
    ASSERT_TRUE(Attends([&] { return objet.fins == 1; }, 60000));
    EXPECT_TRUE(objet.entetes.isEmpty());
    EXPECT_EQ(objet.pieds, 0);
    DImprimanteAbs::ZonesPage const zones = objet.DonneZonesPage(imprimante.get());
    imprimante.reset();
    SortiePdfTest sortie(fichier);
    ASSERT_EQ(sortie.Pages(), 4);
    for (int p = 0; p < 4; ++p) {
        // White where the header would be: its zone is still computed, but nothing was drawn in
        // it.
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(p, zones[3]), qRgb(255, 255, 255))) << p << " " << std::hex << sortie.Couleur(p, zones[3]);
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(p, zones[5]), kNoteImpression)) << p;
    }

    // Without a note viewer: no note, and no end of note.
    ImprimanteMarquesTest seul;
    QString const simple = dossier.filePath(QStringLiteral("simple.pdf"));
    imprimante = ImprimantePdfTest(simple, PetitePageTest());
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &seul);
    // Waits on the fourth footer, because with no note the end that the other tests wait for does
    // not come. The short wait after it would let a stray one show.
    ASSERT_TRUE(Attends([&] { return seul.pieds == 4; }, 60000));
    QTest::qWait(100);
    EXPECT_EQ(seul.fins, 0);
    imprimante.reset();
    EXPECT_EQ(SortiePdfTest(simple).Pages(), 4);
}

// A large page is held as several strips of pixels. The test samples down the body to find a gap
// or a shift where two strips meet.
TEST(Impression, PageA4En1200PointsParBandes)
{
    QTemporaryDir dossier;
    VueTest v;
    ASSERT_TRUE(v.Charge(QStringLiteral("<html><head><style>@page { margin: 0 } body { margin: 0 }</style></head>"
                                        "<body><div style='height:2000px;background:rgb(0,160,0)'></div></body></html>")));
    ImprimanteMarquesTest objet;
    QString const fichier = dossier.filePath(QStringLiteral("a4.pdf"));
    auto imprimante = ImprimantePdfTest(fichier, QPageSize(QPageSize::A4));
    imprimante->setPrintRange(QPrinter::PageRange);
    // A block of 2000 CSS pixels is taller than an A4 sheet, about 1,123 at 96 per inch, and would
    // run on to a second page.
    imprimante->setFromTo(1, 1);
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
    ASSERT_TRUE(Attends([&] { return objet.pieds == 1; }, 120000));
    DImprimanteAbs::ZonesPage const zones = objet.DonneZonesPage(imprimante.get());
    // The page is 9,921 by 14,031 pixels: several bands, joined without a seam.
    ASSERT_GT(qsizetype(zones[0].width()) * zones[0].height() * 4, 4 * DAfficheurHtmlQWebKitGenerique::kOctetsBandeImpression);
    imprimante.reset();
    SortiePdfTest sortie(fichier);
    ASSERT_EQ(sortie.Pages(), 1);
    QRect const corps = zones[2];
    for (int i = 1; i < 20; ++i) {
        // Nineteen points on the centre line, a twentieth of the body apart; i = 10 is the middle.
        // The rectangle is one pixel, so its centre is the point itself.
        QRect const point(corps.center().x(), corps.top() + corps.height() * i / 20, 1, 1);
        EXPECT_TRUE(ProcheImpression(sortie.Couleur(0, point), qRgb(0, 160, 0))) << i;
    }
}

// Three prints that cannot go as asked. The end of the note must come each time, so the count of
// ends climbs 1, 2, 3.
TEST(Impression, PeintreQuiNeCommencePasEtNoteVide)
{
    QTemporaryDir dossier;
    VueTest v;
    VueTest note;
    ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
    ASSERT_TRUE(note.Charge(PageNoteTest()));
    ImprimanteMarquesTest objet;
    objet.note = note.a;
    // A file in a folder that does not exist: the painter cannot begin.
    auto imprimante = ImprimantePdfTest(dossier.filePath(QStringLiteral("absent/x.pdf")), PetitePageTest());
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
    // The failure shows only through this end: no header was drawn and no file was made.
    ASSERT_TRUE(Attends([&] { return objet.fins == 1; }, 60000));
    EXPECT_TRUE(objet.entetes.isEmpty());
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("absent/x.pdf"))));

    // A note viewer without a view gives no note PDF: the pages print without a
    // note, and the end of the note still comes.
    note.a->PeutCacher();
    QString const fichier = dossier.filePath(QStringLiteral("sansnote.pdf"));
    imprimante = ImprimantePdfTest(fichier, PetitePageTest());
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
    ASSERT_TRUE(Attends([&] { return objet.fins == 2; }, 60000));
    // All four come from this print, as the one before drew no page.
    EXPECT_EQ(objet.pieds, 4);
    DImprimanteAbs::ZonesPage const zones = objet.DonneZonesPage(imprimante.get());
    imprimante.reset();
    SortiePdfTest sortie(fichier);
    ASSERT_EQ(sortie.Pages(), 4);
    // The note viewer still exists without its view, so the layout still keeps a band for it. That
    // band stays white.
    EXPECT_TRUE(ProcheImpression(sortie.Couleur(0, zones[5]), qRgb(255, 255, 255))) << std::hex << sortie.Couleur(0, zones[5]);

    // A viewer without a view prints nothing and ends the note.
    v.a->PeutCacher();
    imprimante = ImprimantePdfTest(dossier.filePath(QStringLiteral("rien.pdf")), PetitePageTest());
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
    // Checked without waiting: with no view there is no PDF to wait for, and the end is announced
    // before the call returns.
    EXPECT_EQ(objet.fins, 3);
    // Without a printer object, then without a printer: the calls only have to return.
    v.a->ImprimeWebView(imprimante.get(), QRect(), true, nullptr);
    v.a->ImprimeWebView(nullptr, QRect(), true, &objet);
}

TEST(Impression, AfficheurFermePendantLImpression)
{
    QTemporaryDir dossier;
    // Declared outside the block, so the printer outlives the viewers and the printer object.
    auto imprimante = ImprimantePdfTest(dossier.filePath(QStringLiteral("ferme.pdf")), PetitePageTest());
    // The viewer goes while its page's PDF is being made.
    {
        auto v = std::make_unique<VueTest>();
        VueTest note;
        ASSERT_TRUE(v->Charge(PageQuatrePagesTest()));
        ASSERT_TRUE(note.Charge(PageNoteTest()));
        ImprimanteMarquesTest objet;
        objet.note = note.a;
        v->a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
        // Straight after the call, with no turn of the event loop, so the page's PDF cannot have
        // been handled yet. The wait that follows gives a late answer the time to arrive.
        v.reset();
        QTest::qWait(1500);
        EXPECT_TRUE(objet.entetes.isEmpty());
        // The end may come or not once the viewer is gone, but not twice, and no page may be
        // drawn.
        EXPECT_LE(objet.fins, 1);
    }
}

TEST(Impression, NoteFermeePendantLImpression)
{
    QTemporaryDir dossier;
    auto imprimante = ImprimantePdfTest(dossier.filePath(QStringLiteral("ferme.pdf")), PetitePageTest());
    // The note viewer goes before its PDF arrives.
    {
        VueTest v;
        auto note = std::make_unique<VueTest>();
        ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
        ASSERT_TRUE(note->Charge(PageNoteTest()));
        ImprimanteMarquesTest objet;
        objet.note = note->a;
        v.a->ImprimeWebView(imprimante.get(), QRect(), true, &objet);
        // Here the page's viewer stays and only the note goes, between the request and the answer.
        // How the pages come out is left open; the end must not be announced twice.
        note.reset();
        QTest::qWait(1500);
        EXPECT_LE(objet.fins, 1);
    }
}

TEST(Impression, ObjetImprimanteDetruitPendantLImpression)
{
    QTemporaryDir dossier;
    auto imprimante = ImprimantePdfTest(dossier.filePath(QStringLiteral("ferme.pdf")), PetitePageTest());
    // The printer object goes: the print ends quietly.
    {
        VueTest v;
        VueTest note;
        ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
        ASSERT_TRUE(note.Charge(PageNoteTest()));
        auto objet = std::make_unique<ImprimanteMarquesTest>();
        objet->note = note.a;
        v.a->ImprimeWebView(imprimante.get(), QRect(), true, objet.get());
        // Nothing is left to count with, so the test passes if the running print does not touch
        // the deleted object during the wait.
        objet.reset();
        QTest::qWait(1500);
    }
}

TEST(Impression, DialogueAvecSesLimitesEtImpressionDuMoteur)
{
    QTemporaryDir dossier;
    VueTest v;
    int dialogues = 0;
    bool accepte = false;
    QString const fichier = dossier.filePath(QStringLiteral("dialogue.pdf"));
    // Stands in for the user in front of the dialog. It checks what the dialog was opened with,
    // then sends the output to a PDF file, so no real printer is used; accepte is read at each
    // call.
    v.a->MetsDialogueImpression([&](QPrintDialog &d) {
        ++dialogues;
        EXPECT_EQ(d.minPage(), 1);
        EXPECT_EQ(d.maxPage(), 2000);
        EXPECT_EQ(d.parentWidget(), v.a);
        EXPECT_EQ(d.printer()->pageLayout().pageSize().id(), QPageSize::A4);
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(fichier);
        return accepte;
    });
    // Without a view there is nothing to print.
    v.a->Imprime();
    // The dialog is not even opened, since no page has been loaded.
    EXPECT_EQ(dialogues, 0);
    ASSERT_TRUE(v.Charge(PageQuatrePagesTest()));
    v.a->Imprime();
    EXPECT_EQ(dialogues, 1);
    QTest::qWait(500);
    // The dialog was refused: the file name had been set on its printer, yet nothing was printed.
    EXPECT_FALSE(QFile::exists(fichier));
    accepte = true;
    bool fini = false;
    QObject::connect(v.Vue(), &QWebEngineView::printFinished, [&](bool ok) { fini = ok; });
    v.a->Imprime();
    EXPECT_EQ(dialogues, 2);
    // One print at a time: a second request while the engine prints is refused.
    v.a->Imprime();
    // Still 2: the request was dropped before its dialog. It comes right after the first, before
    // the event loop can report the end of that print.
    EXPECT_EQ(dialogues, 2);
    ASSERT_TRUE(Attends([&] { return fini; }, 60000));
    EXPECT_EQ(SortiePdfTest(fichier).Pages(), 4);
    // The viewer may go while the engine prints: the print still ends.
    QString const second = dossier.filePath(QStringLiteral("second.pdf"));
    v.a->MetsDialogueImpression([&](QPrintDialog &d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(second);
        return true;
    });
    // Still true from the print before; left so, the wait below would end at once.
    fini = false;
    QObject::connect(v.Vue(), &QWebEngineView::printFinished, [&](bool ok) { fini = ok; });
    v.a->Imprime();
    // release() empties the smart pointer first, so the window is not deleted a second time when v
    // goes. The signal awaited next must therefore come from a view that has outlived its window.
    delete v.fenetre.release();
    ASSERT_TRUE(Attends([&] { return fini; }, 60000));
    QTest::qWait(100);
    EXPECT_EQ(SortiePdfTest(second).Pages(), 4);
}

// A page range chosen in the dialog: the engine's own print stopped after the
// range's first page. Pages 2 and 3 of five come out, in their order.
TEST(Impression, DialoguePlageDePages)
{
    QTemporaryDir dossier;
    VueTest v;
    QString html = QStringLiteral("<html><head><style>@page { margin: 0 } body { margin: 0 } "
                                  "div { height: 100vh; page-break-after: always }</style></head><body>");
    // One colour a page, so a page in the result tells which one it was: green is page 2, blue is
    // page 3.
    QStringList const couleurs{QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), QStringLiteral("#0000ff"),
                               QStringLiteral("#ffff00"), QStringLiteral("#ff00ff")};
    for (QString const &c : couleurs)
        html += QStringLiteral("<div style='background:%1'></div>").arg(c);
    ASSERT_TRUE(v.Charge(html + QStringLiteral("</body></html>")));
    QString const fichier = dossier.filePath(QStringLiteral("plage.pdf"));
    // The stub sets the small page, without margins, as well as the range, because the sample
    // below is placed for a page that is coloured to its edges.
    v.a->MetsDialogueImpression([&](QPrintDialog &d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(fichier);
        d.printer()->setPageSize(PetitePageTest());
        d.printer()->setFullPage(true);
        d.printer()->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        d.printer()->setPrintRange(QPrinter::PageRange);
        d.printer()->setFromTo(2, 3);
        return true;
    });
    // Empty until the signal comes, which keeps "not finished" apart from "finished and failed".
    std::optional<bool> fini;
    QObject::connect(v.a, &DAfficheurHtmlQWebKitGenerique::SignalImpressionDialogueTerminee,
                     [&](bool ok) { fini = ok; });
    v.a->Imprime();
    ASSERT_TRUE(Attends([&] { return fini.has_value(); }, 60000));
    EXPECT_TRUE(*fini);
    SortiePdfTest sortie(fichier);
    ASSERT_EQ(sortie.Pages(), 2);
    // The centre is (249, 249), which at 0.12 is pixel (29, 29) of the image: well inside the
    // small page and away from its edges.
    QRect const milieu(200, 200, 100, 100);
    // The first sheet of the file is page 2 of the document; a print that ignored the range would
    // show red here.
    EXPECT_TRUE(ProcheImpression(sortie.Couleur(0, milieu), qRgb(0, 255, 0))) << std::hex << sortie.Couleur(0, milieu);
    EXPECT_TRUE(ProcheImpression(sortie.Couleur(1, milieu), qRgb(0, 0, 255))) << std::hex << sortie.Couleur(1, milieu);
    // The next print is accepted: the range's print is over.
    fini.reset();
    v.a->Imprime();
    // The stub answers the same way again, so the end of this print shows that the first left no
    // state behind that blocks the next.
    EXPECT_TRUE(Attends([&] { return fini.has_value(); }, 60000));
}

