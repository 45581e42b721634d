// The dictionaries' note strip printed with a work: a note shown by the real
// strip on the web engine is drawn in its band of the page, between the body
// and the footer, with the strip's animation off while it is drawn and on
// again after. Read back from the PDF as a page image.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenNote.h"

namespace {

// A sheet that copies the note as it is.
constexpr char kFeuilleIdentite[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\"/>"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
    "</xsl:copy></xsl:template></xsl:stylesheet>";

TEST(ImpressionNote, LaNoteEstDessineeDansSaBandeEtRetrouveSonAnimation)
{
    bool const reglagesCrees = ReglagesQuorvel::Instance() == nullptr;
    if (reglagesCrees)
        ReglagesQuorvel::CreeInstance(nullptr);
    QTemporaryDir dossier;
    QFile feuille(dossier.filePath(QStringLiteral("note.xsl")));
    ASSERT_TRUE(feuille.open(QIODevice::WriteOnly));
    feuille.write(kFeuilleIdentite);
    feuille.close();

    // The note in the real dictionaries window, without work views of its own.
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    AppliEnregistreuse appli;
    bool const prefsCrees = PrefsQt::InstanceSiExiste() == nullptr;
    if (prefsCrees)
        ASSERT_NE(PrefsQt::Cree(soutien_quorvel::MoteurCorrecteur::Contexte()), nullptr);
    FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    // The window and the note go before the preferences they save to.
    {
        FenDictionnaires fenetre(soutien_quorvel::MoteurCorrecteur::Contexte());
        FenDictionnaires::MetsFabriquesOuvrages({});
        QWidget hote;
        hote.resize(400, 300);
        auto *disposition = new QVBoxLayout(&hote);
        disposition->setContentsMargins(0, 0, 0, 0);
        auto *note = new FenNote(&hote, &fenetre);
        disposition->addWidget(note);
        disposition->addStretch(1);
        hote.show();
        ASSERT_NE(note->DonneAfficheurHtml(), nullptr);
        // Closed and flat until it has a note.
        EXPECT_EQ(note->height(), 0);
        note->DonneAfficheurHtml()->PrendsCheminContenu(UniChaine(dossier.path()));
        NoteMot const verte{UniChaine(QStringLiteral(
                                "<?xml-stylesheet type=\"text/xsl\" href=\"note.xsl\"?>"
                                "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body style=\"margin:0; background:#14a014\">"
                                "<div style=\"height:60px\">Une note.</div></body></html>")),
                            1};
        note->MetsNote(verte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return note->height() == 60; }, 30000)) << note->height();

        Imprimante *const imprimante = Imprimante::Instance(2, QString());
        imprimante->MetsWidgetNote(note);
        EXPECT_FALSE(note->EstAnimationActive());
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setResolution(150);
        QString const chemin = dossier.filePath(QStringLiteral("note.pdf"));
        p.setOutputFileName(chemin);
        auto const zones = imprimante->CalculeRectangles(&p);
        EXPECT_FALSE(zones[kRectNote].isEmpty());
        EXPECT_EQ(zones[kRectCorps].bottom(), zones[kRectNote].top());
        QPainter painter(&p);
        imprimante->DecorePage(&p, &painter, 1, QString());
        ASSERT_TRUE(painter.end());
        EXPECT_TRUE(note->EstAnimationActive());
        EXPECT_EQ(note->maximumWidth(), QWIDGETSIZE_MAX);

        QPdfDocument document;
        document.load(chemin);
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        QImage const image = document.render(0, document.pagePointSize(0).toSize());
        double const echelle = 72.0 / 150;
        QRect const page = p.pageLayout().paintRectPixels(150);
        QPointF const centre = (QPointF(zones[kRectNote].center()) + page.topLeft()) * echelle;
        QColor const c = image.pixelColor(centre.toPoint());
        EXPECT_GT(c.green(), 120) << c.name().toStdString();
        EXPECT_LT(c.red(), 80) << c.name().toStdString();
        // Above the band, the body of the page is not painted by the note.
        QPointF const dessus = (QPointF(zones[kRectNote].center().x(), zones[kRectNote].top() - 40) + page.topLeft()) * echelle;
        QColor const d = image.pixelColor(dessus.toPoint());
        EXPECT_FALSE(d.alpha() > 0 && d.green() > 120 && d.red() < 80) << d.name(QColor::HexArgb).toStdString();

        imprimante->MetsWidgetNote(nullptr);
        EXPECT_TRUE(imprimante->CalculeRectangles(&p)[kRectNote].isNull());
    }
    if (reglagesCrees)
        ReglagesQuorvel::LibereInstance();
    if (prefsCrees)
        PrefsQt::LibereInstance();
}

} // namespace
