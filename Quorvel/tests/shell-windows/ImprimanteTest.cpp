// The printer: page geometry with and without a note, print ranges, the
// pagination of lists and thumbnails as tables; then real prints to PDF read
// back (Qt PDF for the page count and page images, pdftotext for the texts):
// header and footer with and without the date, a work's tree list of 500 rows,
// a French text with underlined detections, the detailed analysis, thumbnails
// screens and one illustration, and the bad inputs (huge lists and cells, empty
// columns, screens without thumbnails, a file that cannot be written).

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTreeView>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/library-window/EcranVignettes.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

// --- Pure functions --------------------------------------------------------------

TEST(GeometrieImpression, CorpsEnteteEtPiedSansEtAvecNote)
{
    // An 8 by 11 inch page at 600 dpi. The body starts 300 in (half an inch) and 240 down, and
    // leaves 150 at the right: 4800 - 300 - 150 = 4350 wide, 6600 - 2 × 240 = 6120 high.
    QRect const page(0, 0, 4800, 6600);
    auto const sans = CalculeRectanglesPage(600, page, page, false);
    EXPECT_EQ(sans[kRectCorps], QRect(300, 240, 4350, 6120));
    EXPECT_EQ(sans[kRectEntete], QRect(300, 120, 4350, 120));
    // QRect::bottom() is top + height - 1, so the body ends on row 240 + 6120 - 1 = 6359. The
    // footer starts on that same row.
    EXPECT_EQ(sans[kRectPied], QRect(300, 6359, 4350, 120));
    EXPECT_TRUE(sans[kRectNote].isNull());
    EXPECT_EQ(sans[kRectPage], page);
    auto const avec = CalculeRectanglesPage(600, page, page, true);
    // The note takes its room from the body, not from the footer: it covers rows 6185 to 6359 and
    // the body now ends at 6185. As with the footer, neighbouring strips share their boundary row.
    EXPECT_EQ(avec[kRectNote].top(), 6185);
    EXPECT_EQ(avec[kRectNote].bottom(), 6359);
    EXPECT_EQ(avec[kRectCorps].bottom(), 6185);
    EXPECT_EQ(avec[kRectPied], sans[kRectPied]);
    // A printable area off the origin is moved to it.
    auto const decale = CalculeRectanglesPage(600, page.translated(50, 70), page, false);
    EXPECT_EQ(decale[kRectPage], page);
    EXPECT_EQ(decale[kRectCorps], sans[kRectCorps]);
    // Other resolutions scale; an empty page gives empty strips, no crash.
    auto const ecran = CalculeRectanglesPage(96, QRect(0, 0, 794, 1123), QRect(0, 0, 794, 1123), false);
    // Margins are fractions of an inch: 96 / 2 = 48 at the left and 0.4 × 96 = 38.4, cut to 38, at
    // the top. The height comes from the unrounded margins, 1123 - 76.8 = 1046; two margins of 38
    // would leave 1047.
    EXPECT_EQ(ecran[kRectCorps], QRect(48, 38, 722, 1046));
    auto const vide = CalculeRectanglesPage(300, QRect(), QRect(), true);
    EXPECT_LE(vide[kRectCorps].height(), 0);
}

TEST(GeometrieImpression, PagesDansLIntervalle)
{
    // Without a range, page 1 prints although 2 to 3 is given. With one, both ends are included,
    // and a last page of 0 sets no upper limit: 0 to 0 prints page 7, and 3 to 0 prints page 9.
    struct Cas {
        bool intervalle;
        int premiere, derniere, page;
        bool imprimee;
    } const cas[] = {
        {false, 2, 3, 1, true}, {true, 2, 3, 1, false}, {true, 2, 3, 2, true}, {true, 2, 3, 3, true},
        {true, 2, 3, 4, false}, {true, 1, 1, 1, true},  {true, 0, 0, 7, true}, {true, 3, 0, 9, true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PageDansIntervalle(c.intervalle, c.premiere, c.derniere, c.page), c.imprimee);
    }
}

TEST(GeometrieImpression, PlacementDesLignesSurLesPages)
{
    // Body from 100 to 399 (bottom), header row 20: 280 pixels of rows per page.
    std::vector<PlacementLigne> const p = PlaceLignesListe(100, 399, 20, {100, 100, 100, 50, 0, 1000, 10});
    // Fatal, since the checks below index the vector up to 6.
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0].page, 1);
    // Rows start below the repeated header row: 100 + 20 = 120. The second follows at 120 + 100 =
    // 220.
    EXPECT_EQ(p[0].y, 120);
    EXPECT_EQ(p[1].y, 220);
    EXPECT_EQ(p[2].page, 2) << "the third row would end at 420, past the bottom";
    EXPECT_EQ(p[2].y, 120);
    EXPECT_EQ(p[3].page, 2);
    EXPECT_EQ(p[3].y, 220);
    // The row of height 0 still gets a placement, after the 50-pixel row on page 2, so results
    // keep the same indexes as the heights passed in.
    EXPECT_EQ(p[4].page, 2);
    // A row taller than a page gets a page of its own, cut to the body.
    EXPECT_EQ(p[5].page, 3);
    EXPECT_EQ(p[5].y, 120);
    // 399 - 120 = 279 is what remains under the header row. The 1000-pixel row is cut to that, and
    // the next one, only 10 high, must open page 4.
    EXPECT_EQ(p[5].hauteur, 279);
    EXPECT_EQ(p[6].page, 4);
    EXPECT_TRUE(PlaceLignesListe(0, 100, 10, {}).empty());
    // No first blank page even when the first row is too tall.
    EXPECT_EQ(PlaceLignesListe(0, 100, 10, {5000}).front().page, 1);
}

TEST(GeometrieImpression, GrilleDesVignettes)
{
    // A page holds twelve cells either way: 3 by 4 when it is taller than wide, 4 by 3 when wider.
    // Here 900 / 3 = 300 and 1300 / 4 = 325, and gauche keeps the area's own left edge.
    GrilleVignettes const portrait = CalculeGrilleVignettes(QRect(100, 200, 900, 1300));
    EXPECT_EQ(portrait.colonnes, 3);
    EXPECT_EQ(portrait.rangees, 4);
    EXPECT_EQ(portrait.largeurCellule, 300);
    EXPECT_EQ(portrait.hauteurCellule, 325);
    EXPECT_EQ(portrait.gauche, 100);
    GrilleVignettes const paysage = CalculeGrilleVignettes(QRect(0, 0, 1301, 900));
    EXPECT_EQ(paysage.colonnes, 4);
    EXPECT_EQ(paysage.rangees, 3);
    // 1301 / 4 is cut to 325; the spare pixel leaves the grid's left edge at 0.
    EXPECT_EQ(paysage.largeurCellule, 325);
    EXPECT_EQ(paysage.gauche, 0);
    // An empty area gives no columns, so callers must not divide by this count unchecked.
    EXPECT_EQ(CalculeGrilleVignettes(QRect(0, 0, 0, 0)).colonnes, 0);
    // The areas of a page at 600 dpi: the body moved down 100, the caption strip
    // (75) at the bottom, the title strip (240) at the top; the grid loses 340 at
    // each end.
    QRect const corps(300, 240, 4350, 6120);
    // The caption strip keeps the body's lower end: 240 + 6120 - 75 = 6285.
    EXPECT_EQ(ZoneLegendeVignettes(corps, 600), QRect(300, 6285, 4350, 75));
    EXPECT_EQ(ZoneTitreVignettes(corps, 600), QRect(300, 340, 4350, 240));
    // The grid starts at 340 + 340 = 680 and stops 340 above the caption strip, at 6285 - 340 =
    // 5945, which leaves 5945 - 680 = 5265 rows.
    EXPECT_EQ(ZoneGrilleVignettes(corps, 600), QRect(300, 680, 4350, 5265));
}

TEST(TitresImpression, TitreDonneOuTitreDuModule)
{
    // A given title wins over the module's own. Types 0 and 9 have no module name, so their title
    // ends at the dash.
    struct Cas {
        int type;
        char const *titre;
        char const *attendu;
    } const cas[] = {
        {1, "", "Quorvel – Correcteur"},   {2, "", "Quorvel – Dictionnaires"}, {3, "", "Quorvel – Guides"},
        {0, "", "Quorvel –"},              {9, "", "Quorvel –"},               {2, "Mon texte", "Mon texte"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.attendu);
        Imprimante *imprimante = Imprimante::Instance(c.type, QString::fromUtf8(c.titre), 2);
        // Instance hands back one shared object and sets its title on the way. This second call
        // repeats the title, so the header title read next is still the one under test.
        EXPECT_EQ(imprimante, Imprimante::Instance(c.type, QString::fromUtf8(c.titre)));
        EXPECT_EQ(Imprimante::DonneTitreEntete(), QString::fromUtf8(c.attendu));
    }
}

// --- Printing to PDF --------------------------------------------------------------

class ImpressionPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date setting at its default, in a catalogue of our own when the
        // program has none.
        if (ReglagesQuorvel::Instance() == nullptr) {
            // Remembered in reglagesCrees, so that TearDown releases the settings only when this
            // fixture created them and leaves alone an instance that was already there.
            ReglagesQuorvel::CreeInstance(nullptr);
            reglagesCrees = true;
        }
        ReglagesQuorvel::Instance()->MetsImprimeDate(true);
        // A fixed clock makes the footer date predictable: the header and footer test looks for 14
        // and 2026.
        Imprimante::MetsHorloge([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        // Type 2 with an empty title puts "Quorvel – Dictionnaires" in the header, which the first
        // PDF test expects. The pointer stays valid when a test calls Instance again for another
        // title.
        imprimante = Imprimante::Instance(2, QString());
        // The printer object is shared between tests, so a note widget set elsewhere would still
        // be there and would shorten the body.
        imprimante->MetsWidgetNote(nullptr);
    }
    void TearDown() override
    {
        // The clock is static and would outlive the fixture, so the fixed date is taken away here.
        Imprimante::MetsHorloge({});
        ReglagesQuorvel::Instance()->MetsImprimeDate(true);
        if (reglagesCrees)
            ReglagesQuorvel::LibereInstance();
    }
    bool reglagesCrees = false;
    // The file goes to the fixture's temporary directory. A lower resolution makes large documents
    // cheaper, and since margins follow the resolution, the frame keeps its size on paper.
    std::unique_ptr<QPrinter> NouvelleImprimante(QString const &nom, int resolution = 300)
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setResolution(resolution);
        p->setOutputFileName(dossier.filePath(nom));
        return p;
    }
    // The texts of each page, as pdftotext lays them out.
    QStringList PagesTexte(QString const &nom)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                              dossier.filePath(nom), QStringLiteral("-")});
        // A failed start or a run longer than a minute gives an empty list, which the page count
        // checks in the tests then report.
        if (!p.waitForFinished(60000))
            return {};
        // pdftotext ends each page with a form feed, so two pages split into three pieces, the
        // last one empty. Only that last piece is dropped: a blank page at the end of the document
        // is still counted.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    int NombrePages(QString const &nom)
    {
        QPdfDocument document;
        document.load(dossier.filePath(nom));
        // -1 cannot be mistaken for a page count, so an unreadable file fails the comparisons made
        // by the callers.
        return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : -1;
    }
    // Every page drawn at 72 dpi: no ink outside the header strip, the body and
    // the footer strip (a few pixels of tolerance for antialiasing).
    void VerifieRienHorsDuCadre(QString const &nom, QPrinter &p)
    {
        QPdfDocument document;
        document.load(dossier.filePath(nom));
        // A fatal assertion in a helper leaves the helper only; the calling test records the
        // failure and goes on.
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        // The frame is computed again from the same printer, so p must still have the page size
        // and resolution used for the print.
        auto const zones = imprimante->CalculeRectangles(&p);
        double const echelle = 72.0 / p.resolution();
        QRect const page = p.pageLayout().paintRectPixels(p.resolution());
        // Zones are counted from the corner of the printable area, while the image shows the whole
        // sheet. The offset of that area is therefore added before scaling: 150 pixels at 300 dpi
        // become 150 × 72 / 300 = 36 image pixels.
        auto versImage = [&](QRect const &r) {
            return QRectF((r.left() + page.left()) * echelle, (r.top() + page.top()) * echelle, r.width() * echelle,
                          r.height() * echelle)
                .adjusted(-3, -3, 3, 3);
        };
        QRectF const permis[] = {versImage(zones[kRectEntete]), versImage(zones[kRectCorps]),
                                 versImage(zones[kRectPied])};
        for (int i = 0; i < document.pageCount(); ++i) {
            QSizeF const points = document.pagePointSize(i);
            // A PDF point is 1/72 inch, so rendering at the size in points gives one pixel per
            // point, the scale used for the zones.
            QImage const image = document.render(i, points.toSize()).convertToFormat(QImage::Format_ARGB32);
            int encre = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    QColor const c = image.pixelColor(x, y);
                    // Transparent pixels are unpainted paper, and nearly white ones are taken as
                    // background, so that faint antialiasing does not count as ink.
                    if (c.alpha() == 0 || (c.red() > 235 && c.green() > 235 && c.blue() > 235))
                        continue;
                    bool dedans = false;
                    // The centre of the pixel is tested, and being inside one of the three zones
                    // is enough.
                    for (QRectF const &r : permis)
                        dedans = dedans || r.contains(QPointF(x + 0.5, y + 0.5));
                    encre += dedans ? 0 : 1;
                }
            EXPECT_EQ(encre, 0) << "page " << i + 1;
        }
    }

    // Removes its directory when the fixture is destroyed, so the PDFs last exactly as long as one
    // test.
    QTemporaryDir dossier;
    Imprimante *imprimante = nullptr;
};

TEST_F(ImpressionPdf, EnteteEtPiedAvecEtSansDate)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    // An empty texte lets the footer show its usual notice; a given one replaces it. A single
    // blank counts as given: the notice goes, while the header, version and date are still
    // expected.
    struct Cas {
        char const *nom;
        bool date;
        QString texte;
        bool mention;
    } const cas[] = {
        {"avec_date", true, QString(), true},
        {"sans_date", false, QString(), true},
        {"texte_donne", true, QStringLiteral("Note de bas"), false},
        {"sans_entete_ni_pied", true, QStringLiteral(" "), false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ReglagesQuorvel::Instance()->MetsImprimeDate(c.date);
        QString const fichier = QString::fromLatin1(c.nom) + QStringLiteral(".pdf");
        auto p = NouvelleImprimante(fichier);
        QPainter painter(p.get());
        imprimante->DecorePage(p.get(), &painter, 7, c.texte);
        // Ending the painter completes the PDF, so this must come before the file is read back.
        ASSERT_TRUE(painter.end());
        QStringList const pages = PagesTexte(fichier);
        ASSERT_EQ(pages.size(), 1);
        // Empty lines are skipped, which makes the header the first line and the footer the last,
        // whatever blank space lies between them.
        QStringList const lignes = pages.first().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lignes.size(), 2);
        EXPECT_TRUE(lignes.first().contains(QStringLiteral("Quorvel – Dictionnaires")));
        EXPECT_TRUE(lignes.first().trimmed().endsWith(QStringLiteral("Page 7"))) << lignes.first().toStdString();
        QString const pied = lignes.last();
        EXPECT_TRUE(pied.trimmed().startsWith(QStringLiteral("Quorvel 12 v1.1.1"))) << pied.toStdString();
        EXPECT_EQ(pied.contains(QStringLiteral("Imprimé le")), c.date);
        // The first twelve characters are enough to recognise the notice, without depending on how
        // the rest of the line is laid out.
        EXPECT_EQ(pied.contains(QString(DonneMentionDroits()).left(12)), c.mention) << pied.toStdString();
        if (!c.texte.trimmed().isEmpty()) {
            EXPECT_TRUE(pied.contains(c.texte));
        }
        if (c.date) {
            EXPECT_TRUE(pied.contains(QStringLiteral("2026")));
            EXPECT_TRUE(pied.trimmed().endsWith(QStringLiteral("2026")) || pied.contains(QStringLiteral("14")));
        } else {
            // Without the date the text sits at the right.
            EXPECT_TRUE(pied.trimmed().endsWith(QString(DonneMentionDroits()).right(6))) << pied.toStdString();
        }
    }
}

TEST_F(ImpressionPdf, UnTitreTropLongFinitParDesPointsEtLeNumeroResteEntier)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // This changes the title of the shared object, so the fixture's pointer draws the new one. 300
    // letters without a blank cannot fit in the header.
    Imprimante::Instance(1, QStringLiteral("Un titre ") + QString(300, QLatin1Char('x')));
    auto p = NouvelleImprimante(QStringLiteral("long.pdf"));
    QPainter painter(p.get());
    // The header and footer are drawn by separate calls here, with a five-digit number that must
    // keep its room while the title is shortened.
    imprimante->DessineEntete(p.get(), &painter, 12345);
    imprimante->DessinePiedDePage(p.get(), &painter, 1);
    ASSERT_TRUE(painter.end());
    // value(0) gives an empty string when no page was read, so the checks below fail instead of
    // indexing an empty list.
    QString const page = PagesTexte(QStringLiteral("long.pdf")).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("…")));
    EXPECT_TRUE(page.contains(QStringLiteral("Page 12345")));
    EXPECT_TRUE(page.contains(QString(DonneMentionDroits()).left(12)));
}

// A French result word for the entries that must be printed with the SUPPLÉTIF mark. It holds no
// data, so a clone is simply a new object.
class MotSuppletif : public fixture::MotResultatNeutre {
public:
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotSuppletif; }
};

// A works list: a proxy over a model of entries, each row's cells carrying the
// entry in role 256; every tenth row a parent of two children.
struct ListeOuvrageEssai {
    // Members are destroyed in reverse order: the view goes first, then the proxy it shows, then
    // the model the proxy reads.
    QStandardItemModel modele;
    QSortFilterProxyModel proxy;
    QTreeView vue;
    // Counts top-level rows only, not the children.
    int lignes = 0;

    explicit ListeOuvrageEssai(int n, int enfantsTous = 10)
    {
        modele.setColumnCount(2);
        modele.setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("Catégorie")});
        for (int i = 0; i < n; ++i) {
            // Rows 7, 57, 107 and so on are marked; a list of 500 has ten of them. Four-digit
            // names keep one row's text from being found inside another's.
            QList<QStandardItem *> rangee = Rangee(QStringLiteral("mot%1").arg(i, 4, 10, QLatin1Char('0')), i % 50 == 7);
            modele.appendRow(rangee);
            ++lignes;
            // An enfantsTous of 0 means no children, and testing it first also avoids a remainder
            // by zero. With 10, rows 0, 10, 20 and so on get two each.
            if (enfantsTous > 0 && i % enfantsTous == 0) {
                for (int k = 0; k < 2; ++k)
                    rangee.first()->appendRow(Rangee(QStringLiteral("sous%1_%2").arg(i).arg(k), false));
            }
        }
        proxy.setSourceModel(&modele);
        vue.setModel(&proxy);
    }
    static QList<QStandardItem *> Rangee(QString const &texte, bool suppletif)
    {
        // The word object exists only for marked rows; the others pass a null pointer.
        auto entree = std::make_shared<EntreeListeOuvrage>(
            UniChaine(texte), suppletif ? std::make_unique<MotSuppletif>() : nullptr, suppletif);
        // The display text differs from the entry's text on purpose: finding this word in a PDF
        // would mean that the wrong one was printed.
        auto *mot = new QStandardItem(QStringLiteral("affiché"));
        mot->setData(EntreeListeOuvrage::VersVariant(entree), Qt::UserRole);
        auto *categorie = new QStandardItem(QStringLiteral("nom"));
        return {mot, categorie};
    }
};

TEST_F(ImpressionPdf, UneListeDOuvrageDe500Lignes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
    ListeOuvrageEssai liste(500);
    // Row 0's children show, row 10's stay folded.
    liste.vue.expand(liste.proxy.index(0, 0));
    Imprimante::Instance(2, QStringLiteral("Liste de mots"));
    auto p = NouvelleImprimante(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
    int const pages = NombrePages(QStringLiteral("liste.pdf"));
    // With more than three pages, the range 2 to 3 printed below leaves something out at both
    // ends.
    EXPECT_GT(pages, 3);
    QStringList const textes = PagesTexte(QStringLiteral("liste.pdf"));
    // Two independent readers must agree on the number of pages, and the loop below depends on it.
    ASSERT_EQ(textes.size(), pages);
    QString tout;
    for (int i = 0; i < textes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        QStringList const lignes = textes[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each page needs at least the header, the repeated column titles and the footer.
        ASSERT_GE(lignes.size(), 3);
        EXPECT_TRUE(lignes.first().contains(QStringLiteral("Liste de mots")));
        EXPECT_TRUE(lignes.first().trimmed().endsWith(QStringLiteral("Page %1").arg(i + 1)));
        EXPECT_TRUE(lignes[1].contains(QStringLiteral("Mot")) && lignes[1].contains(QStringLiteral("Catégorie")))
            << lignes[1].toStdString();
        EXPECT_TRUE(lignes.last().trimmed().startsWith(QStringLiteral("Quorvel 12 v1.1.1")));
        tout += textes[i];
    }
    // Entry texts, never the display text, in order; children of the expanded
    // row after it, those of a folded row nowhere.
    EXPECT_FALSE(tout.contains(QStringLiteral("affiché")));
    // indexOf gives -1 for a missing text. Starting from -1 and asking for a strictly greater
    // position therefore checks presence and order together, across page breaks.
    qsizetype position = -1;
    for (QString const &attendu : {QStringLiteral("mot0000"), QStringLiteral("sous0_0"), QStringLiteral("sous0_1"),
                                   QStringLiteral("mot0001"), QStringLiteral("mot0250"), QStringLiteral("mot0499")}) {
        qsizetype const ici = tout.indexOf(attendu);
        EXPECT_GT(ici, position) << attendu.toStdString();
        position = ici;
    }
    EXPECT_FALSE(tout.contains(QStringLiteral("sous10_0")));
    EXPECT_TRUE(tout.contains(QStringLiteral("mot0007 – SUPPLÉTIF")))
        << tout.mid(tout.indexOf(QStringLiteral("mot0007")), 60).toStdString();
    VerifieRienHorsDuCadre(QStringLiteral("liste.pdf"), *p);

    // Pages 2 to 3 only: the rows of page 1 are laid out, not drawn; no blank sheet.
    auto intervalle = NouvelleImprimante(QStringLiteral("intervalle.pdf"));
    intervalle->setPrintRange(QPrinter::PageRange);
    intervalle->setFromTo(2, 3);
    ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), intervalle.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
    QStringList const partiel = PagesTexte(QStringLiteral("intervalle.pdf"));
    // Two sheets, not three: the skipped page must not come out blank.
    ASSERT_EQ(partiel.size(), 2);
    EXPECT_TRUE(partiel[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts).first().trimmed().endsWith(QStringLiteral("Page 2")));
    // The same text as in the full print, page number included: a range changes which pages are
    // drawn, not how the rows are shared between them.
    EXPECT_EQ(partiel[0], textes[1]);
    EXPECT_EQ(partiel[1], textes[2]);
}

TEST_F(ImpressionPdf, LesColonnesDUneListe)
{
    // The image only gives the painter something to measure text with. It is declared first so
    // that it outlives the painter.
    QImage support(10, 10, QImage::Format_ARGB32);
    QPainter painter(&support);
    QStandardItemModel modele;
    // One cell for each limit: a single letter far under the minimum width, and 400 letters far
    // over the maximum.
    modele.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QString(400, QLatin1Char('w')))});
    auto *parent = modele.item(0, 0);
    parent->appendRow({new QStandardItem(QStringLiteral("enfant")), new QStandardItem(QStringLiteral("b"))});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&modele);
    QTreeView vue;
    vue.setModel(&proxy);
    QRect const corps(0, 0, 5000, 5000);
    int const r = 192; // f = 2
    QList<int> plie = Imprimante::CalculeLargeursColonnes(painter, corps, modele.invisibleRootItem(), 50, 2, r, &vue);
    ASSERT_EQ(plie.size(), 2);
    // 60 × 192 / 96 = 120. The child is folded, so its text and its indent of 50 play no part.
    EXPECT_EQ(plie[0], 120) << "a narrow column gets 60 × resolution / 96";
    EXPECT_EQ(plie[1], 600) << "a very long text stops at 300 × resolution / 96";
    // Unfolded, the child is measured with one indent.
    vue.expand(proxy.index(0, 0));
    // The indent is now 500, above the minimum of 120 and below the maximum of 600, so a first
    // column this wide shows that the child was measured.
    QList<int> deplie = Imprimante::CalculeLargeursColonnes(painter, corps, modele.invisibleRootItem(), 500, 2, r, &vue);
    EXPECT_GE(deplie[0], 500);
    // No column, no width; a null parent, nothing.
    EXPECT_TRUE(Imprimante::CalculeLargeursColonnes(painter, corps, modele.invisibleRootItem(), 0, 0, r, &vue).isEmpty());
    EXPECT_TRUE(Imprimante::CalculeLargeursColonnes(painter, corps, nullptr, 0, 2, r, &vue).isEmpty());
    // A row may lack a cell: the null item in the middle is accepted and the other two still give
    // a height.
    EXPECT_GT(Imprimante::HauteurLigne(painter, corps, {modele.item(0, 0), nullptr, modele.item(0, 1)}), 0);
}

TEST_F(ImpressionPdf, ListesExtremesEtFichierImpossible)
{
    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
    {
        SCOPED_TRACE("cellule_de_10000_caracteres");
        ListeOuvrageEssai liste(3, 0);
        // A blank at index 7 leaves a word of 9992 letters, which wrapping at blanks alone cannot
        // fit into any column.
        liste.modele.item(1, 1)->setText(QString(10000, QLatin1Char('m')).replace(7, 1, QLatin1Char(' ')));
        auto p = NouvelleImprimante(QStringLiteral("longue.pdf"), 150);
        ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
        EXPECT_GE(NombrePages(QStringLiteral("longue.pdf")), 1);
        // The long cell may be cut or broken, but it must leave no ink in the margins or past the
        // body.
        VerifieRienHorsDuCadre(QStringLiteral("longue.pdf"), *p);
    }
    {
        SCOPED_TRACE("sans_colonne");
        ListeOuvrageEssai liste(20, 0);
        auto p = NouvelleImprimante(QStringLiteral("zero.pdf"), 150);
        // Asking for 0 columns is not an error: the twenty rows give one page and the call
        // succeeds.
        ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 0));
        EXPECT_EQ(NombrePages(QStringLiteral("zero.pdf")), 1);
    }
    {
        SCOPED_TRACE("liste_vide");
        ListeOuvrageEssai liste(0, 0);
        auto p = NouvelleImprimante(QStringLiteral("vide.pdf"), 150);
        ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
        // An empty list prints as well, as a single page.
        EXPECT_EQ(NombrePages(QStringLiteral("vide.pdf")), 1);
    }
    {
        SCOPED_TRACE("100000_lignes_page_2");
        ListeOuvrageEssai liste(100000, 0);
        auto p = NouvelleImprimante(QStringLiteral("grande.pdf"), 96);
        p->setPrintRange(QPrinter::PageRange);
        // Every row has to be placed to find where page 2 starts, but only that page may reach the
        // file.
        p->setFromTo(2, 2);
        ASSERT_TRUE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
        EXPECT_EQ(NombrePages(QStringLiteral("grande.pdf")), 1);
        // Under 200 KB for 100000 rows: rows outside the range must not be written to the PDF.
        EXPECT_LT(QFileInfo(dossier.filePath(QStringLiteral("grande.pdf"))).size(), 200 * 1024);
    }
    {
        SCOPED_TRACE("pas_un_proxy");
        QStandardItemModel modele;
        QTreeView vue;
        // The view gets the model directly. Without a proxy the list is refused, and the missing
        // file below shows that printing had not begun.
        vue.setModel(&modele);
        auto p = NouvelleImprimante(QStringLiteral("rien.pdf"));
        EXPECT_FALSE(imprimante->ImprimeListe(contexte.get(), p.get(), &vue, Imprimante::kListeOuvrage, 2));
        EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("rien.pdf"))));
    }
    {
        SCOPED_TRACE("fichier_impossible");
        ListeOuvrageEssai liste(5, 0);
        auto p = NouvelleImprimante(QStringLiteral("x.pdf"));
        // Neither of these two directories exists, so the file cannot be opened. Each kind of
        // print must report this by returning false, on the same printer.
        p->setOutputFileName(dossier.filePath(QStringLiteral("absent/dossier/x.pdf")));
        EXPECT_FALSE(imprimante->ImprimeListe(contexte.get(), p.get(), &liste.vue, Imprimante::kListeOuvrage, 2));
        TexteCorrigeQt texte;
        texte.setPlainText(QStringLiteral("Bonjour."));
        EXPECT_FALSE(imprimante->ImprimeTexteCorrige(p.get(), &texte, 0, 0));
        EXPECT_FALSE(imprimante->ImprimeAnalyseDetaillee(p.get(), QStringLiteral("<p>x</p>"), QStringLiteral("t")));
        EcranVignettes ecran;
        EXPECT_FALSE(imprimante->ImprimeVignettes(p.get(), &ecran));
        EcranVisuel visuel{QImage(), QString()};
        EXPECT_FALSE(imprimante->ImprimeVisuel(p.get(), &visuel));
    }
}

TEST_F(ImpressionPdf, LeTexteCorrigeAvecSesSoulignements)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TexteCorrigeQt vue;
    // An unusual width, so that the check after printing can tell a restored value from a default
    // one.
    vue.setMinimumWidth(123);
    QString texte;
    for (int i = 0; i < 60; ++i)
        texte += QStringLiteral("Paragraphe %1 : les enfant joue dans le jardin pendant que leurs parents parle. ")
                     .arg(i) + QString(QStringLiteral("Il fesait beau ce jour-là. ")).repeated(3) + QLatin1Char('\n');
    vue.setPlainText(texte);
    QTextCharFormat souligne;
    souligne.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    souligne.setUnderlineColor(QColor(230, 0, 0));
    souligne.setFontUnderline(true);
    QTextCursor curseur(vue.document());
    // Positions in the string also hold in the document: each line feed becomes one block
    // separator, which takes one position too.
    for (int position = texte.indexOf(QStringLiteral("enfant")); position >= 0;
         position = texte.indexOf(QStringLiteral("enfant"), position + 1)) {
        curseur.setPosition(position);
        // Moving six further with the anchor kept selects exactly the word "enfant", and merging
        // then adds the underline without resetting the rest of its format.
        curseur.setPosition(position + 6, QTextCursor::KeepAnchor);
        curseur.mergeCharFormat(souligne);
    }
    QTextCursor selection(vue.document());
    selection.setPosition(10);
    selection.setPosition(20, QTextCursor::KeepAnchor);
    vue.setTextCursor(selection);
    // Kept to check that the view has its own document again after printing, the same object and
    // not a copy.
    QTextDocument *propre = vue.document();
    Imprimante::Instance(1, QStringLiteral("Mon texte"));
    auto p = NouvelleImprimante(QStringLiteral("texte.pdf"), 150);
    ASSERT_TRUE(imprimante->ImprimeTexteCorrige(p.get(), &vue, 5, 7));
    EXPECT_EQ(vue.document(), propre);
    EXPECT_EQ(vue.minimumWidth(), 123);
    // The view must leave its printing state, or it would go on behaving as if a print were
    // running.
    EXPECT_FALSE(vue.EstEnImpression());
    // Events still waiting are handled before the selection is read, so the check sees the view in
    // its settled state.
    QCoreApplication::processEvents();
    EXPECT_EQ(vue.textCursor().selectionStart(), 10);
    EXPECT_EQ(vue.textCursor().selectionEnd(), 20);

    int const pages = NombrePages(QStringLiteral("texte.pdf"));
    EXPECT_GE(pages, 2);
    QStringList const textes = PagesTexte(QStringLiteral("texte.pdf"));
    ASSERT_EQ(textes.size(), pages);
    QString tout;
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(textes[i].contains(QStringLiteral("Page %1").arg(i + 1)));
        EXPECT_TRUE(textes[i].contains(QStringLiteral("Mon texte")));
        EXPECT_TRUE(textes[i].contains(QString(DonneMentionDroits()).left(12)));
        tout += textes[i];
    }
    qsizetype position = -1;
    for (int i : {0, 1, 30, 59}) {
        // The blank after the number matters: without it, "Paragraphe 1" would also match
        // paragraphs 10 to 19.
        qsizetype const ici = tout.indexOf(QStringLiteral("Paragraphe %1 ").arg(i));
        EXPECT_GT(ici, position) << i;
        position = ici;
    }
    VerifieRienHorsDuCadre(QStringLiteral("texte.pdf"), *p);
    // The underlines are drawn in their colour.
    QPdfDocument document;
    document.load(dossier.filePath(QStringLiteral("texte.pdf")));
    // Drawn at twice the size in points, 144 dpi, so that thin underlines keep enough of their
    // colour to be counted.
    QImage const image = document.render(0, document.pagePointSize(0).toSize() * 2);
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            // The limits are looser than the exact (230, 0, 0), because antialiasing mixes the red
            // with the paper.
            rouges += (c.red() > 180 && c.green() < 90 && c.blue() < 90) ? 1 : 0;
        }
    EXPECT_GT(rouges, 50);

    // A page range prints those pages only.
    auto intervalle = NouvelleImprimante(QStringLiteral("texte2.pdf"), 150);
    intervalle->setPrintRange(QPrinter::PageRange);
    intervalle->setFromTo(2, 2);
    ASSERT_TRUE(imprimante->ImprimeTexteCorrige(intervalle.get(), &vue, 0, 0));
    QStringList const seule = PagesTexte(QStringLiteral("texte2.pdf"));
    ASSERT_EQ(seule.size(), 1);
    // The page keeps its number from the whole text; a range does not start again at 1.
    EXPECT_TRUE(seule[0].contains(QStringLiteral("Page 2")));
}

TEST_F(ImpressionPdf, LAnalyseDetailleeImprimeToutesSesPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QString html;
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Phrase analys&eacute;e num&eacute;ro %1.</p>").arg(i);
    Imprimante::Instance(0, QString());
    auto p = NouvelleImprimante(QStringLiteral("analyse.pdf"), 150);
    p->setPrintRange(QPrinter::PageRange);
    // The range asks for page 2 only, yet the checks below expect the first and the last phrase:
    // this print ignores the range and gives the whole analysis.
    p->setFromTo(2, 2);
    ASSERT_TRUE(imprimante->ImprimeAnalyseDetaillee(p.get(), html, QStringLiteral("Mon document")));
    QStringList const textes = PagesTexte(QStringLiteral("analyse.pdf"));
    ASSERT_GE(textes.size(), 2);
    EXPECT_EQ(NombrePages(QStringLiteral("analyse.pdf")), textes.size());
    // The title passed to the call appears after a fixed beginning, not the module title set
    // through Instance above.
    EXPECT_TRUE(textes[0].contains(QStringLiteral("Quorvel – Analyse détaillée - Mon document")));
    // The HTML entities must come out as letters: "analys&eacute;e" is printed as "analysée".
    EXPECT_TRUE(textes[0].contains(QStringLiteral("Phrase analysée numéro 0.")));
    EXPECT_TRUE(textes.last().contains(QStringLiteral("numéro 199.")));
    VerifieRienHorsDuCadre(QStringLiteral("analyse.pdf"), *p);
}

QImage ImageEssai(QColor couleur)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(couleur);
    return image;
}

TEST_F(ImpressionPdf, LesVignettesDUnEcran)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // An upright A4 page holds 3 × 4 = 12 thumbnails: 30 need 12 + 12 + 6, 13 spill one onto a
    // second page, and 12 fit exactly without a blank page after them. No thumbnails still give
    // one page with the title and caption.
    struct Cas {
        char const *nom;
        int vignettes;
        int pages;
    } const cas[] = {{"trente", 30, 3}, {"treize", 13, 2}, {"douze", 12, 1}, {"aucune", 0, 1}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcranVignettes ecran;
        ecran.MetsTitre(QStringLiteral("Les animaux"));
        ecran.MetsLegende(QStringLiteral("Illustrations Quorvel"));
        for (int i = 0; i < c.vignettes; ++i)
            ecran.AjouteVignette(new VignetteCollectionVue(QStringLiteral("Vignette %1").arg(i, 2, 10, QLatin1Char('0')),
                                                           ImageEssai(QColor(40, 90 + i, 200))));
        QString const fichier = QString::fromLatin1(c.nom) + QStringLiteral(".pdf");
        auto p = NouvelleImprimante(fichier, 150);
        ASSERT_TRUE(imprimante->ImprimeVignettes(p.get(), &ecran));
        for (int i = 0; i < c.vignettes; ++i) {
            // Thumbnails must be prepared for printing although this screen was never shown, and
            // their printing mode must be off again afterwards.
            EXPECT_TRUE(ecran.DonneVignette(i)->EstPreparee());
            EXPECT_FALSE(ecran.DonneVignette(i)->EstEnModeImpression());
        }
        QStringList const textes = PagesTexte(fichier);
        ASSERT_EQ(textes.size(), c.pages);
        EXPECT_EQ(NombrePages(fichier), c.pages);
        EXPECT_TRUE(textes[0].contains(QStringLiteral("Les animaux")));
        QString tout;
        for (int i = 0; i < textes.size(); ++i) {
            EXPECT_TRUE(textes[i].contains(QStringLiteral("Page %1").arg(i + 1)));
            EXPECT_TRUE(textes[i].contains(QStringLiteral("Illustrations Quorvel")));
            tout += textes[i];
        }
        if (c.vignettes == 13) {
            // Numbers start at 00, so the twelfth thumbnail, the last one of page 1, is 11.
            EXPECT_TRUE(textes[0].contains(QStringLiteral("Vignette 11")));
            EXPECT_FALSE(textes[0].contains(QStringLiteral("Vignette 12")));
            EXPECT_TRUE(textes[1].contains(QStringLiteral("Vignette 12")));
        }
        qsizetype position = -1;
        for (int i = 0; i < c.vignettes; ++i) {
            qsizetype const ici = tout.indexOf(QStringLiteral("Vignette %1").arg(i, 2, 10, QLatin1Char('0')));
            EXPECT_NE(ici, -1) << i;
        }
        (void)position;
        VerifieRienHorsDuCadre(fichier, *p);
    }
}

TEST_F(ImpressionPdf, UneIllustrationAvecOuSansLegende)
{
    // Both passes write the same file name, so the second print replaces the first and each is
    // read back before the next.
    for (QString const &legende : {QStringLiteral("Un chat"), QString()}) {
        SCOPED_TRACE(legende.toStdString());
        EcranVisuel visuel(ImageEssai(QColor(10, 10, 160)), legende);
        auto p = NouvelleImprimante(QStringLiteral("visuel.pdf"), 150);
        ASSERT_TRUE(imprimante->ImprimeVisuel(p.get(), &visuel));
        EXPECT_EQ(NombrePages(QStringLiteral("visuel.pdf")), 1);
        VerifieRienHorsDuCadre(QStringLiteral("visuel.pdf"), *p);
        QPdfDocument document;
        document.load(dossier.filePath(QStringLiteral("visuel.pdf")));
        QImage const image = document.render(0, document.pagePointSize(0).toSize());
        // The middle of the page must show the picture's blue (10, 10, 160). Bare paper would fail
        // the red limit, so this proves that the small image is enlarged or centred enough to
        // cover that point.
        QColor const centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(centre.blue(), 120);
        EXPECT_LT(centre.red(), 60);
    }
    // An empty illustration prints its frame only.
    EcranVisuel vide{QImage(), QString()};
    auto p = NouvelleImprimante(QStringLiteral("vide.pdf"), 150);
    // A null image is no failure: the call returns true, unlike the impossible file above.
    EXPECT_TRUE(imprimante->ImprimeVisuel(p.get(), &vide));
}

} // namespace
