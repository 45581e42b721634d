// A web page printed through the program's printer: the HTML viewer asks the
// printer for its geometry, then its header and footer on every page. Read back
// from the PDF: the page count, the module title and page number in each header,
// the product and the rights notice in each footer, and the page's own text.

#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineScript>

#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

QStringList PagesTexteWeb(QString const &chemin)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(ImpressionPageWeb, UnePageDeGuideAvecEnteteEtPiedSurChaquePage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    bool const reglagesCrees = ReglagesQuorvel::Instance() == nullptr;
    if (reglagesCrees)
        ReglagesQuorvel::CreeInstance(nullptr);
    ReglagesQuorvel::Instance()->MetsImprimeDate(false);
    QWidget fenetre;
    fenetre.resize(600, 400);
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = CreeAfficheurHtml(&fenetre, nullptr);
    ASSERT_NE(afficheur, nullptr);
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(afficheur->PreteMoiEnWidget());
    fenetre.show();
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < 120; ++i)
        html += QStringLiteral("<p>Ligne du guide numéro %1.</p>").arg(i);
    html += QStringLiteral("</body></html>");
    afficheur->PrendsHtml(UniChaine(html), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return afficheur->JavascriptEstAccessible(); }, 30000));

    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("guide.pdf"));
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setResolution(300);
    imprimante.setOutputFileName(chemin);
    Imprimante *objet = Imprimante::Instance(3, QString());
    ASSERT_TRUE(objet->ImprimeAfficheurHtmlAvecCadre(&imprimante, afficheur));
    // The engine prints later: the file is complete once Qt PDF reads it.
    QPdfDocument document;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            document.load(chemin);
            return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
        },
        60000));
    QTest::qWait(500);
    document.load(chemin);
    int const pages = document.pageCount();
    EXPECT_GE(pages, 2);
    QStringList const textes = PagesTexteWeb(chemin);
    ASSERT_EQ(textes.size(), pages);
    // The viewer draws the page's bands as pictures: its text is read as ink in
    // the body rectangle of every page.
    auto const zones = objet->CalculeRectangles(&imprimante);
    QRect const page = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    double const echelle = 72.0 / imprimante.resolution();
    QRectF const corps((zones[kRectCorps].left() + page.left()) * echelle, (zones[kRectCorps].top() + page.top()) * echelle,
                       zones[kRectCorps].width() * echelle, zones[kRectCorps].height() * echelle);
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i + 1);
        QStringList const lignes = textes[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lignes.size(), 2) << textes[i].toStdString();
        EXPECT_TRUE(lignes.first().contains(QStringLiteral("Quorvel – Guides")));
        EXPECT_TRUE(lignes.first().trimmed().endsWith(QStringLiteral("Page %1").arg(i + 1)));
        EXPECT_TRUE(lignes.last().trimmed().startsWith(QStringLiteral("Quorvel 12 v1.1.1")));
        EXPECT_TRUE(lignes.last().contains(QString(DonneMentionDroits()).left(12)));
        QImage const image = document.render(i, document.pagePointSize(i).toSize());
        int encre = 0;
        for (int y = int(corps.top()) + 2; y < int(corps.bottom()) - 2; ++y)
            for (int x = int(corps.left()) + 2; x < int(corps.right()) - 2; ++x)
                encre += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        EXPECT_GT(encre, 100);
    }
    ReglagesQuorvel::Instance()->MetsImprimeDate(true);
    if (reglagesCrees)
        ReglagesQuorvel::LibereInstance();
}

} // namespace
