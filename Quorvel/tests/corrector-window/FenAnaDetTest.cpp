// The detailed-analysis window: its rows, counter, arrows, keys, zoom,
// selection and double click, its geometry and its printing (answered by a
// PDF printer and read back with pdftotext); then over the real controller
// on the staged modules.

#include <cmath>
#include <limits>
#include <memory>

#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "libguikit/core/DRadioButton.h"

namespace {

// The text of a PDF (poppler's pdftotext, installed by the setup script).
QString TexteDuPdf(QString const &chemin)
{
    // The program is looked up in the PATH at run time; an empty answer means it was not found.
    QString const programme = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programme.isEmpty()) {
        // Not a fatal assertion: those return without a value, which a function giving back a
        // QString cannot do. The test is marked as failed and goes on with an empty text.
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
        return {};
    }
    QProcess p;
    // The last "-" sends the text to standard output, where it is read below, instead of a file
    // beside the PDF. -layout keeps words of one line together as they stand on the page.
    p.start(programme, {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    // Also false when the process could not start. The caller then gets an empty text, so its
    // searches for words fail rather than the test hanging.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The print questions answered by the test: the choice made (or refused),
// the printer turned into a PDF file (or refused); how often each was asked.
struct ReponsesImpression {
    // Both hooks are static and belong to the whole window class, and the lambdas keep a pointer
    // to this object. It must therefore stay where it was built as long as the hooks are set, and
    // two of them must not live at once: the later one would take over the answers.
    explicit ReponsesImpression(QString fichier) : fichier(std::move(fichier))
    {
        FenAnaDet::MetsDemandeChoix([this](DialogueImpressionAnaDet &d) {
            ++choixDemandes;
            // Left false, the dialogue keeps its own initial choice, the current analysis. The
            // question is counted before it is answered, so a refused one counts too.
            if (toutes)
                d.BoutonToutes()->MetsCochay(true);
            return accepteChoix;
        });
        FenAnaDet::MetsDemandeImprimante([this](QPrinter &imprimante, QWidget *) {
            ++imprimantesDemandees;
            // Writing to a PDF file needs no real printer. The output is set even when the answer
            // is a refusal, so a file appearing in that case would come from the window going on
            // regardless.
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            // The constructor's parameter hides the member of the same name, and it has been moved
            // from; the explicit this reaches the member, which lives as long as the hook.
            imprimante.setOutputFileName(this->fichier);
            return accepteImprimante;
        });
    }
    ~ReponsesImpression()
    {
        // Without this, a later test that prints would call lambdas holding a pointer to a dead
        // object.
        FenAnaDet::MetsDemandeChoix(nullptr);
        FenAnaDet::MetsDemandeImprimante(nullptr);
    }
    QString fichier;
    bool toutes = false;
    bool accepteChoix = true;
    bool accepteImprimante = true;
    int choixDemandes = 0;
    int imprimantesDemandees = 0;
};

std::vector<UniChaine> Lignes(std::initializer_list<char16_t const *> textes)
{
    std::vector<UniChaine> lignes;
    for (char16_t const *t : textes)
        lignes.emplace_back(t);
    return lignes;
}

// The rule checked is a cut at the first "<br />": what precedes it stays as it is, what follows
// goes into a grey font element. The pieces are not parsed, so unbalanced tags come through
// untouched.
TEST(FenAnaDetRegles, FormateLigneCoupeAuPremierSaut)
{
    struct Cas {
        char const *nom;
        char16_t const *ligne;
        char16_t const *attendu;
    };
    // In "a<br />b<br />c" only the first break cuts, so the second one ends up inside the grey
    // part. A line with no break still gets a break and an empty grey part, which gives every row
    // the same two-part shape.
    Cas const cas[] = {
        {"ordinaire", u"<b>chat</b> nom<br />masculin", u"<b>chat</b> nom<br /><font color=\"gray\">masculin</font>"},
        {"sans_saut", u"L’analyse n’est pas complète.", u"L’analyse n’est pas complète.<br /><font color=\"gray\"></font>"},
        {"deux_sauts", u"a<br />b<br />c", u"a<br /><font color=\"gray\">b<br />c</font>"},
        {"vide", u"", u"<br /><font color=\"gray\"></font>"},
        {"saut_seul", u"<br />", u"<br /><font color=\"gray\"></font>"},
        {"balises_deséquilibrées", u"<b>a<br /></i>", u"<b>a<br /><font color=\"gray\"></i></font>"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(FenAnaDet::FormateLigne(UniChaine(c.ligne))), QString::fromStdU16String(c.attendu));
    }
    // A line of 1 MB is cut the same way, without loss.
    QString const longue = QString(1 << 20, QChar(u'm')) + QStringLiteral("<br />fin");
    QString const resultat(FenAnaDet::FormateLigne(UniChaine(longue)));
    EXPECT_TRUE(resultat.endsWith(QStringLiteral("<font color=\"gray\">fin</font>")));
    // The 26 characters added are the opening font tag (19) and the closing one (7); the break was
    // already in the line.
    EXPECT_EQ(resultat.size(), longue.size() + 26);
}

// The size is base times zoom, rounded, then held to at most 400. A zoom of zero, below zero or
// not a number counts as 1.
TEST(FenAnaDetRegles, TaillePixelsPourZoom)
{
    struct Cas {
        char const *nom;
        int base;
        double zoom;
        int attendu;
    };
    // 13 x 1.5 = 19.5 rounds up to 20, and 13 x 100 = 1300 is cut to 400. A base of 0 with zoom 2
    // is expected to give 2, as a base of 1 would, so the font never gets a size of 0.
    Cas const cas[] = {
        {"un", 13, 1.0, 13},
        {"un_et_demi_arrondi", 13, 1.5, 20},
        {"zero", 13, 0.0, 13},
        {"negatif", 13, -2.0, 13},
        {"cent_borne", 13, 100.0, 400},
        {"pas_un_nombre", 13, std::numeric_limits<double>::quiet_NaN(), 13},
        {"base_nulle", 0, 2.0, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenAnaDet::TaillePixelsPourZoom(c.base, c.zoom), c.attendu);
    }
}

class FenAnaDetSeule : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<FenAnaDet>();
        // A fixed base keeps the pixel sizes expected below (13, then 20 at zoom 1.5) independent
        // of the desktop font of the machine.
        fenetre->MetsTaillePoliceBase(13);
    }
    std::unique_ptr<FenAnaDet> fenetre;
};

// The previous arrow is on when the number is above 1, the next arrow when it is below the count.
// The word takes its plural only above 1, hence "0 analyse".
TEST_F(FenAnaDetSeule, CompteurEtFleches)
{
    struct Cas {
        char const *nom;
        int no, nb;
        bool precedent, suivant;
        char const *compte;
    };
    // The last two cases show that values are neither clamped nor refused: 5 of 3 is displayed as
    // 5 with only the previous arrow on, and -1 of -4 leaves both off because -1 is not below -4.
    Cas const cas[] = {
        {"une", 1, 1, false, false, "1 analyse"},
        {"deuxieme_de_trois", 2, 3, true, true, "3 analyses"},
        {"troisieme_de_trois", 3, 3, true, false, "3 analyses"},
        {"aucune", 0, 0, false, false, "0 analyse"},
        {"au_dela", 5, 3, true, false, "3 analyses"},
        {"negatifs", -1, -4, false, false, "-4 analyse"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->MetsNbAnalyses(c.no, c.nb);
        EXPECT_EQ(fenetre->DonneEtiquetteNoAnalyse()->text(), QString::number(c.no));
        EXPECT_EQ(fenetre->DonneEtiquetteNbAnalyses()->text(), QString::fromUtf8(c.compte));
        EXPECT_EQ(fenetre->DonneBoutonPrecedent()->isEnabled(), c.precedent);
        EXPECT_EQ(fenetre->DonneBoutonSuivant()->isEnabled(), c.suivant);
    }
}

TEST_F(FenAnaDetSeule, LignesTexteAccessibleEtGris)
{
    fenetre->AfficheLignes(Lignes({u"<b>chat</b> nom commun<br />masculin singulier", u"sans saut",
                                   u"voir <b>dort</b> verbe<br />présent"}));
    QListWidget *liste = fenetre->DonneListe();
    ASSERT_EQ(liste->count(), 3);
    // The accessible text is the raw line with its tags taken out and nothing put in their place,
    // so the two halves meet without a space: "commun" and "masculin" are joined.
    EXPECT_EQ(liste->item(0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("chat nom communmasculin singulier"));
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(1)->text(),
              QStringLiteral("sans saut<br /><font color=\"gray\"></font>"));
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(0)->font().pixelSize(), 13);
    // The grey part is grey: the bottom half of the first label holds grey
    // text pixels, its top half dark ones.
    fenetre->resize(520, 300);
    fenetre->show();
    // The label has to be laid out at its final size before it is grabbed, otherwise the halves of
    // the image would not match the two lines of text.
    QCoreApplication::processEvents();
    QImage const image = fenetre->DonneEtiquetteLigne(0)->grab().toImage();
    int gris = 0;
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            // Near-equal channels mean a shade without colour. HTML gray is 128 on each channel,
            // well inside the 90 to 180 band, while the white background and the black text fall
            // outside it.
            bool const neutre = std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10;
            if (y > image.height() / 2 && neutre && c.red() > 90 && c.red() < 180)
                ++gris;
            if (y < image.height() / 2 && c.red() < 60)
                ++sombres;
        }
    // Asking for more than ten pixels leaves room for differences in fonts and smoothing between
    // machines, and still fails if one half is blank or has the wrong colour.
    EXPECT_GT(gris, 10);
    EXPECT_GT(sombres, 10);
    fenetre->hide();
}

// The selected text is searched in the formatted line, not the raw one: what lies between the
// first "<b>" and the first "</b>", or the whole trimmed line when that pair is not there.
TEST_F(FenAnaDetSeule, TexteSelectionne)
{
    struct Cas {
        char const *nom;
        char16_t const *ligne;
        char16_t const *mot;
    };
    // Without bold, "  rien de gras  " loses its leading spaces but keeps the trailing ones, since
    // the added break and grey part now stand after them. A closing tag placed before the opening
    // one gives an empty word, not the whole line.
    Cas const cas[] = {
        {"gras_au_debut", u"<b>chat</b> nom<br />masculin", u"chat"},
        {"gras_au_milieu", u"le mot <b>dort</b> ici", u"dort"},
        {"deux_gras", u"<b>un</b> et <b>deux</b>", u"un"},
        {"sans_gras", u"  rien de gras  ", u"rien de gras  <br /><font color=\"gray\"></font>"},
        {"fermeture_avant_ouverture", u"</b>x<b>", u""},
        {"ouverture_seule", u"<b>x", u"<b>x<br /><font color=\"gray\"></font>"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->AfficheLignes(Lignes({c.ligne}));
        fenetre->SelectionneLigne(0);
        EXPECT_EQ(QString(fenetre->DonneTexteSelectionne()), QString::fromStdU16String(c.mot));
    }
    fenetre->DeselectionneLigne();
    EXPECT_TRUE(fenetre->DonneTexteSelectionne().EstVide());
    // The list holds a single row here, so 99 is out of range: the selection stays empty and
    // nothing fails.
    fenetre->SelectionneLigne(99);
    EXPECT_TRUE(fenetre->DonneTexteSelectionne().EstVide());
}

// No row is selected beforehand, so the double click itself has to make its row current before the
// word is read. The recorder stands in for the application and keeps the requests it gets.
TEST_F(FenAnaDetSeule, DoubleClicOuvreLesDictionnairesSurLeMot)
{
    AppliEnregistreuse appli;
    fenetre->AfficheLignes(Lignes({u"<b>chat</b> nom<br />masculin", u"Il <b>dort</b> verbe<br />présent"}));
    fenetre->resize(520, 300);
    fenetre->show();
    QCoreApplication::processEvents();
    QTest::mouseDClick(fenetre->DonneEtiquetteLigne(1), Qt::LeftButton);
    // The word sent is the bold one of the second row, not the first word of that line, "Il". On
    // failure the journal of received requests is printed.
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires -1 \"dort\""))) << appli.Journal().join('\n').toStdString();
    EXPECT_EQ(fenetre->DonneListe()->currentRow(), 1);
    fenetre->hide();
}

// Starting at 3 of 3, the right key must not go past the end. From 2 of 3, right leads to 3 and
// left to 1. The keys go to the list, which holds the focus in use and would otherwise treat them
// itself.
TEST_F(FenAnaDetSeule, FlechesDuClavier)
{
    fenetre->AfficheLignes(Lignes({u"a"}));
    fenetre->MetsNbAnalyses(3, 3);
    QTest::keyClick(fenetre->DonneListe(), Qt::Key_Right);
    // The event loop runs for a quarter of a second before the number is read, so a step made with
    // a delay is seen. In this first case, it gives an unwanted step the time to show up.
    QTest::qWait(250);
    EXPECT_EQ(fenetre->DonneNoAnalyse(), 3);
    fenetre->MetsNbAnalyses(2, 3);
    QTest::keyClick(fenetre->DonneListe(), Qt::Key_Right);
    QTest::qWait(250);
    EXPECT_EQ(fenetre->DonneNoAnalyse(), 3);
    fenetre->MetsNbAnalyses(2, 3);
    QTest::keyClick(fenetre->DonneListe(), Qt::Key_Left);
    QTest::qWait(250);
    EXPECT_EQ(fenetre->DonneNoAnalyse(), 1);
}

TEST_F(FenAnaDetSeule, EchapEtCtrlWMasquentLaFenetre)
{
    // The second turn also proves that the window hidden by the first key can be shown again by
    // Affiche.
    for (QKeySequence const touches : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(touches.toString().toStdString());
        fenetre->Affiche();
        // Key presses only reach shortcuts of an active window; sending them sooner would make the
        // test depend on the speed of the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        QTest::keySequence(fenetre.get(), touches);
        QCoreApplication::processEvents();
        EXPECT_FALSE(fenetre->isVisible());
    }
}

TEST_F(FenAnaDetSeule, ZoomReconstruitLesLignes)
{
    fenetre->AfficheLignes(Lignes({u"<b>chat</b> nom<br />masculin", u"sans saut"}));
    QString const avant = fenetre->DonneEtiquetteLigne(0)->text();
    QString const avantSansSaut = fenetre->DonneEtiquetteLigne(1)->text();
    // 13 x 1.5 = 19.5, expected as 20 pixels. The rows are rebuilt for the new size without the
    // lines being given again, so the window must work from what it keeps.
    fenetre->MetsZoom(1.5);
    ASSERT_EQ(fenetre->DonneListe()->count(), 2);
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(0)->font().pixelSize(), 20);
    // Shown again, a line is not wrapped a second time in grey.
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(0)->text(), avant);
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(1)->text(), avantSansSaut);
    // 0 and -1 fall back to the base size and 100 stops at the upper limit. The label must still
    // exist after each change for its font to be read.
    for (double z : {0.0, -1.0, 100.0}) {
        fenetre->MetsZoom(z);
        EXPECT_GE(fenetre->DonneEtiquetteLigne(0)->font().pixelSize(), 1);
        EXPECT_LE(fenetre->DonneEtiquetteLigne(0)->font().pixelSize(), 400);
    }
}

// A large list is filled, read at its last row (index 9999) and emptied again. Once empty, asking
// for the label of row 0 gives null rather than a stale pointer.
TEST_F(FenAnaDetSeule, DixMilleLignes)
{
    std::vector<UniChaine> lignes;
    for (int i = 0; i < 10000; ++i)
        lignes.emplace_back(QStringLiteral("<b>mot%1</b> nom<br />détail").arg(i));
    fenetre->AfficheLignes(lignes);
    EXPECT_EQ(fenetre->DonneListe()->count(), 10000);
    fenetre->SelectionneLigne(9999);
    EXPECT_EQ(QString(fenetre->DonneTexteSelectionne()), QStringLiteral("mot9999"));
    fenetre->AfficheLignes({});
    EXPECT_EQ(fenetre->DonneListe()->count(), 0);
    EXPECT_EQ(fenetre->DonneEtiquetteLigne(0), nullptr);
}

// A row is as large as a plain rich-text label of its formatted line, with
// the row's margins and font, and draws the same pixels.
TEST_F(FenAnaDetSeule, UneLigneAToutDUneEtiquetteOrdinaire)
{
    struct Cas {
        char const *nom;
        char16_t const *ligne;
        double zoom;
    };
    Cas const cas[] = {
        {"ordinaire", u"<b>chat</b> nom commun<br />masculin singulier", 1.0},
        {"sans_saut", u"L’analyse n’est pas complète.", 1.0},
        {"vide", u"", 1.0},
        {"deux_sauts", u"a<br />b<br />c", 1.0},
        {"zoom", u"<b>chat</b> nom<br />masculin", 1.5},
        {"italique_entite_gras_au_milieu", u"<i>l’été</i> &amp; le <b>x</b> ici<br />y", 2.0},
    };
    fenetre->resize(520, 300);
    fenetre->show();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied before the zoom changes, so that the line is laid out directly at the new size
        // and not first at the size of the previous case.
        fenetre->AfficheLignes({});
        fenetre->MetsZoom(c.zoom);
        fenetre->AfficheLignes(Lignes({c.ligne}));
        QCoreApplication::processEvents();
        QLabel *ligne = fenetre->DonneEtiquetteLigne(0);
        ASSERT_NE(ligne, nullptr);
        // The witness is a child of the same list, so that it takes the same inherited style. It
        // sits on the stack and goes at the end of each turn, well before its parent.
        QLabel temoin(QString(FenAnaDet::FormateLigne(UniChaine(c.ligne))), fenetre->DonneListe());
        temoin.setTextFormat(Qt::RichText);
        temoin.setFont(ligne->font());
        temoin.setContentsMargins(8, 5, 5, 5);
        EXPECT_EQ(fenetre->DonneListe()->item(0)->sizeHint(), temoin.sizeHint());
        // The row may be wider than its size hint, as the list stretches it; both labels need the
        // same size for their pixels to be comparable.
        temoin.resize(ligne->size());
        // Comparing two QImages also compares their formats, so both are brought to the same one
        // first.
        QImage const attendue = temoin.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QImage const vue = ligne->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(vue == attendue) << vue.width() << "x" << vue.height() << " / " << attendue.width() << "x"
                                     << attendue.height();
    }
    fenetre->hide();
}

// New lines take the rows of the old ones: each row shows and reads its own
// line, the extra rows go, and the list is as freshly filled (nothing
// selected, nothing reported to the controller).
TEST_F(FenAnaDetSeule, DeNouvellesLignesRemplacentLesAnciennes)
{
    fenetre->resize(520, 300);
    fenetre->show();
    QListWidget *liste = fenetre->DonneListe();
    // Counts the selection signals. The test itself selects rows at each step, so only the
    // difference around AfficheLignes matters, not the total.
    QSignalSpy selection(liste, &QListWidget::itemSelectionChanged);
    struct Etape {
        char const *nom;
        std::vector<UniChaine> lignes;
    };
    // The counts go 3, 2, 4, 0, 1: fewer rows, more rows, none, then a start from nothing. "deux"
    // returns in the same row with the same text, where a row left as it was must still be right.
    Etape const etapes[] = {
        {"trois", Lignes({u"<b>un</b> a<br />x", u"<b>deux</b> b<br />y", u"<b>trois</b> c<br />z"})},
        {"deux_autres", Lignes({u"<b>quatre</b> d<br />x", u"<b>deux</b> b<br />y"})},
        {"quatre", Lignes({u"<b>cinq</b> e", u"<b>six</b> f<br />v", u"<b>sept</b> g", u"<b>huit</b> h<br />w"})},
        {"aucune", {}},
        {"une", Lignes({u"<b>neuf</b> i<br />u"})},
    };
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        // Something has to be selected for its silent removal to be checked; an empty list has
        // nothing to select.
        if (liste->count() > 0) {
            liste->setCurrentRow(0);
            ASSERT_EQ(liste->selectedItems().size(), 1);
        }
        int const signalesAvant = static_cast<int>(selection.size());
        fenetre->AfficheLignes(e.lignes);
        QCoreApplication::processEvents();
        // The selected row is dropped without a signal. Otherwise the controller would take a mere
        // refill for a choice made by the user.
        EXPECT_EQ(selection.size(), signalesAvant);
        EXPECT_TRUE(liste->selectedItems().isEmpty());
        EXPECT_EQ(liste->currentRow(), -1);
        ASSERT_EQ(liste->count(), static_cast<int>(e.lignes.size()));
        for (int i = 0; i < liste->count(); ++i) {
            UniChaine const ligne = e.lignes[static_cast<std::size_t>(i)];
            QString const formatee(FenAnaDet::FormateLigne(ligne));
            EXPECT_EQ(fenetre->DonneEtiquetteLigne(i)->text(), formatee) << i;
            EXPECT_EQ(fenetre->DonneTexteLigne(i), formatee) << i;
            // A copy, because NettoieHTML is called on the object itself and the original line is
            // const.
            UniChaine accessible = ligne;
            EXPECT_EQ(liste->item(i)->data(Qt::AccessibleTextRole).toString(), QString(accessible.NettoieHTML())) << i;
            fenetre->SelectionneLigne(i);
            // The expected word is worked out separately from the window: all that follows the
            // first "<b>", then what precedes the next "</b>". "<b>cinq</b> e" gives "cinq".
            QString const mot = formatee.section(QStringLiteral("<b>"), 1).section(QStringLiteral("</b>"), 0, 0);
            EXPECT_EQ(QString(fenetre->DonneTexteSelectionne()), mot) << i;
        }
        // The index equal to the count is one past the last row; a leftover row from a longer
        // previous step would answer here.
        EXPECT_EQ(fenetre->DonneEtiquetteLigne(liste->count()), nullptr);
        fenetre->DeselectionneLigne();
    }
    fenetre->hide();
}

// Rows get their labels as they come into view; a row scrolled to shows
// its line and answers a double click.
TEST_F(FenAnaDetSeule, LesLignesLointainesVenuesALaVue)
{
    AppliEnregistreuse appli;
    std::vector<UniChaine> lignes;
    for (int i = 0; i < 300; ++i)
        lignes.emplace_back(QStringLiteral("<b>mot%1</b> nom<br />détail").arg(i));
    fenetre->AfficheLignes(lignes);
    fenetre->resize(520, 300);
    fenetre->show();
    QCoreApplication::processEvents();
    QListWidget *liste = fenetre->DonneListe();
    // Asks the list itself which widget the row holds, so null means that the row has not been
    // given its label yet.
    auto etiquetteMontree = [&](int i) { return qobject_cast<QLabel *>(liste->itemWidget(liste->item(i))); };
    ASSERT_NE(etiquetteMontree(0), nullptr);
    EXPECT_TRUE(etiquetteMontree(0)->isVisible());
    // In a window 300 pixels high, the last of 300 rows is far below the visible part.
    EXPECT_EQ(etiquetteMontree(299), nullptr);
    liste->scrollToBottom();
    QCoreApplication::processEvents();
    QLabel *derniere = etiquetteMontree(299);
    ASSERT_NE(derniere, nullptr);
    EXPECT_TRUE(derniere->isVisible());
    EXPECT_EQ(derniere->text(), QString(FenAnaDet::FormateLigne(lignes.back())));
    EXPECT_TRUE(liste->viewport()->rect().intersects(derniere->geometry()));
    // The label was made only after scrolling, so this checks that late labels are wired for
    // double clicks like the first ones.
    QTest::mouseDClick(derniere, Qt::LeftButton);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires -1 \"mot299\""))) << appli.Journal().join('\n').toStdString();
    EXPECT_EQ(liste->currentRow(), 299);
    // The next lines start at the top again, their first row in view, the
    // list in its place in the window and painted again.
    QRect const place = liste->geometry();
    // The list is now scrolled to its end with row 299 current, the state most likely to leave a
    // wrong scroll position or missing labels behind after a refill.
    fenetre->AfficheLignes(Lignes({u"<b>a</b> b<br />c", u"<b>d</b> e"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->geometry(), place);
    EXPECT_TRUE(liste->isVisible());
    // A refill that suspends painting has to turn it back on, or the list would stay frozen on its
    // old picture.
    EXPECT_TRUE(liste->updatesEnabled());
    EXPECT_EQ(liste->verticalScrollBar()->value(), 0);
    ASSERT_NE(etiquetteMontree(0), nullptr);
    EXPECT_TRUE(etiquetteMontree(0)->isVisible());
    EXPECT_EQ(etiquetteMontree(0)->text(), QString(FenAnaDet::FormateLigne(UniChaine(u"<b>a</b> b<br />c"))));
    fenetre->hide();
}

TEST_F(FenAnaDetSeule, GeometrieSauveeEtRetablie)
{
    PrefsQt *prefs = PrefsQt::Instance();
    ASSERT_NE(prefs, nullptr);
    // The preferences are shared by the whole process, so values left by another test are cleared
    // first; the defaults checked below apply only when nothing is saved.
    for (char16_t const *cle : {u"fenetres_DPI/AnalyseDetaillee/X", u"fenetres_DPI/AnalyseDetaillee/Y",
                                u"fenetres_DPI/AnalyseDetaillee/W", u"fenetres_DPI/AnalyseDetaillee/H"})
        prefs->MetsValeur(0, UniChaine(cle), QVariant());
    GeometrieFenetre const g = fenetre->DonneClesGeometrie(true, false);
    EXPECT_EQ(g.largeur, 520);
    EXPECT_EQ(g.hauteur, 550);
    EXPECT_TRUE(g.cleZoom.isEmpty());
    // (-1, 0) is the answer when no position has been saved.
    EXPECT_EQ(fenetre->DonnePositionSauvegardee(), QPoint(-1, 0));
    fenetre->Affiche();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_LE(fenetre->width(), 520);
    fenetre->setGeometry(40, 60, 410, 330);
    QCoreApplication::processEvents();
    fenetre->close();
    EXPECT_FALSE(fenetre->isVisible());
    // -7 is returned when the key is absent. It differs from the sizes and position set above, so
    // a value that was never written cannot pass for a saved one.
    auto lis = [&](char16_t const *cle) { return prefs->DonneValeur(0, UniChaine(cle), -7).toInt(); };
    EXPECT_EQ(lis(u"fenetres_DPI/AnalyseDetaillee/W"), fenetre->width());
    EXPECT_EQ(lis(u"fenetres_DPI/AnalyseDetaillee/H"), fenetre->height());
    EXPECT_EQ(lis(u"fenetres_DPI/AnalyseDetaillee/X"), fenetre->x());

    // A second window shares nothing with the first but the preferences, so an equal size proves
    // that closing wrote them and that showing reads them.
    FenAnaDet seconde;
    seconde.Affiche();
    QCoreApplication::processEvents();
    EXPECT_EQ(seconde.size(), fenetre->size());
    seconde.close();
}

TEST_F(FenAnaDetSeule, ImpressionDUneAnalyseEtAnnulations)
{
    QTemporaryDir dossier;
    QString const pdf = dossier.filePath(QStringLiteral("analyse.pdf"));
    ReponsesImpression reponses(pdf);
    fenetre->AfficheLignes(Lignes({u"<b>chat</b> nom<br />masculin", u"<b>dort</b> verbe<br />présent"}));

    // One analysis: straight to the printer, one block numbered 1.
    fenetre->MetsNbAnalyses(1, 1);
    fenetre->PriseImprimer();
    EXPECT_EQ(reponses.choixDemandes, 0);
    EXPECT_EQ(reponses.imprimantesDemandees, 1);
    // Each printed analysis is one doubly nested blockquote, so counting the opening pair counts
    // the analyses.
    EXPECT_EQ(fenetre->DonneHtmlImpression().count(QStringLiteral("<blockquote><blockquote>")), 1);
    EXPECT_TRUE(fenetre->DonneHtmlImpression().startsWith(QStringLiteral("<font size=\"+1\"><b>Analyse 1</b></font>")));
    ASSERT_TRUE(QFile::exists(pdf));
    QString const texte = TexteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("chat"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("dort")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Analyse 1")));

    // Three analyses, the second shown, the current one only: numbered 2.
    fenetre->MetsNbAnalyses(2, 3);
    // With several analyses the choice is asked first. The answer leaves the current one selected,
    // so the heading carries the number shown in the window, 2, and not its rank in the print.
    fenetre->PriseImprimer();
    EXPECT_EQ(reponses.choixDemandes, 1);
    EXPECT_TRUE(fenetre->DonneHtmlImpression().startsWith(QStringLiteral("<font size=\"+1\"><b>Analyse 2</b></font>")));

    // The choice refused: no printer is asked for.
    reponses.accepteChoix = false;
    fenetre->PriseImprimer();
    EXPECT_EQ(reponses.choixDemandes, 2);
    // Still 2, from the two prints above: the refused choice raised only the other counter.
    EXPECT_EQ(reponses.imprimantesDemandees, 2);

    // The printer refused: nothing gathered, nothing written.
    reponses.accepteChoix = true;
    reponses.accepteImprimante = false;
    // The earlier prints wrote this file; it has to go for its absence to mean anything at the
    // end.
    QFile::remove(pdf);
    fenetre->PriseImprimer();
    EXPECT_TRUE(fenetre->DonneHtmlImpression().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// The two buttons exclude each other: ticking one unticks the other, and the choice is read from
// their state. A new dialogue starts on the current analysis.
TEST(DialogueImpressionAnaDetTest, ChoixSuitLesBoutons)
{
    DialogueImpressionAnaDet dialogue;
    EXPECT_FALSE(dialogue.DonneChoixToutes());
    EXPECT_TRUE(dialogue.BoutonCourante()->EstCochay());
    dialogue.BoutonToutes()->MetsCochay(true);
    EXPECT_TRUE(dialogue.DonneChoixToutes());
    dialogue.BoutonCourante()->MetsCochay(true);
    EXPECT_FALSE(dialogue.DonneChoixToutes());
    EXPECT_FALSE(dialogue.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_NE(dialogue.findChild<QFrame *>(QStringLiteral("frameChoix")), nullptr);
    EXPECT_NE(dialogue.findChild<QFrame *>(QStringLiteral("frameBoutonsFermetureDialogue")), nullptr);
}

// ---- Over the real controller ----

// The recording window whose detailed analysis is the real window.
class FenetreAvecAnalyse : public soutien_quorvel::FenCorrecteurEnregistreuse {
public:
    FenAnaDet *DonneFenAnalyseDetaillee() override
    {
        // Built at the first request and kept, so the controller meets the same window each time
        // and the test can look at it through the public member.
        if (!analyse)
            analyse = std::make_unique<FenAnaDet>(soutien_quorvel::MoteurCorrecteur::Contexte());
        // Set at every request, since the recording window exists before its controller does.
        analyse->MetsCtrlCorrecteur(DonneCtrlCorrecteur());
        return analyse.get();
    }
    std::unique_ptr<FenAnaDet> analyse;
};

class FenAnaDetSurControleur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override
    {
        // The analysis window belongs to the fixture and outlives this function, so it must let go
        // of the controller before that one is destroyed.
        if (fenetre.analyse)
            fenetre.analyse->MetsCtrlCorrecteur(nullptr);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }
    void Ouvre(std::u16string const &texte)
    {
        // The controller gets a bare pointer to the agent, so the fixture keeps the agent alive.
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*soutien_quorvel::MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        // The rows and analyses checked later come from the engine, so nothing may be read before
        // the display is finished.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
    // Members are destroyed in reverse order, so the window, handed by reference to the
    // controller, is declared first and goes last.
    FenetreAvecAnalyse fenetre;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(FenAnaDetSurControleur, LignesDuModuleAnalysesEtImpression)
{
    Ouvre(u"Le petit chat porte une porte rouge.");
    AppliEnregistreuse appli;
    // The controller fetches the window through DonneFenAnalyseDetaillee, which is what creates
    // it; before this call the pointer is null.
    ctrl->ActualiseAnalyseDetaillee(true);
    FenAnaDet *fen = fenetre.analyse.get();
    ASSERT_NE(fen, nullptr);
    EXPECT_TRUE(fen->isVisible());
    QListWidget *liste = fen->DonneListe();
    // One row per word of the sentence.
    ASSERT_GE(liste->count(), 7);
    EXPECT_TRUE(fen->DonneEtiquetteBas()->text().contains(QStringLiteral("mot")));
    bool chatVu = false;
    for (int i = 0; i < liste->count(); ++i)
        chatVu = chatVu || fen->DonneEtiquetteLigne(i)->text().contains(QStringLiteral("chat"));
    EXPECT_TRUE(chatVu);

    // Each row made current in turn, until a word with several analyses.
    int ambigu = -1;
    // The search ends at the first word with more than one analysis and leaves that row current,
    // which the steps below rely on.
    for (int i = 0; i < liste->count() && ambigu < 0; ++i) {
        liste->setCurrentRow(i);
        QCoreApplication::processEvents();
        if (fen->DonneNbAnalyses() > 1)
            ambigu = i;
    }
    // The staged modules may give every word a single analysis: the arrows
    // are then both off; with an ambiguous word they step through its analyses.
    int nb = 1;
    if (ambigu < 0) {
        // Row 1 is chosen so that the rest of the test still has a current row, with nb left at 1.
        ambigu = 1;
        liste->setCurrentRow(ambigu);
        QCoreApplication::processEvents();
        EXPECT_LE(fen->DonneNbAnalyses(), 1);
        EXPECT_FALSE(fen->DonneBoutonPrecedent()->isEnabled());
        EXPECT_FALSE(fen->DonneBoutonSuivant()->isEnabled());
    } else {
        nb = fen->DonneNbAnalyses();
        EXPECT_EQ(fen->DonneNoAnalyse(), 1);
        EXPECT_FALSE(fen->DonneBoutonPrecedent()->isEnabled());
        EXPECT_TRUE(fen->DonneBoutonSuivant()->isEnabled());
        fen->DonneBoutonSuivant()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(fen->DonneNoAnalyse(), 2);
        EXPECT_EQ(fen->DonneNbAnalyses(), nb);
        EXPECT_TRUE(fen->DonneBoutonPrecedent()->isEnabled());
    }
    // Printing all the analyses goes through them one by one, so the number shown now is kept to
    // check that it comes back.
    int const noCourant = fen->DonneNoAnalyse();

    // A double click opens the dictionaries on the row's word.
    QTest::mouseDClick(fen->DonneEtiquetteLigne(ambigu), Qt::LeftButton);
    // Which row was used depends on the modules, so only the start of the request is compared and
    // the word is left open.
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires -1 "))) << appli.Journal().join('\n').toStdString();

    // Every analysis printed, in order; the second is current again.
    QTemporaryDir dossier;
    QString const pdf = dossier.filePath(QStringLiteral("toutes.pdf"));
    ReponsesImpression reponses(pdf);
    reponses.toutes = true;
    fen->PriseImprimer();
    // The choice is asked only when there is one to make. With nb = 3, three headings and three
    // blocks are then expected; with nb = 1, a single block without any question.
    EXPECT_EQ(reponses.choixDemandes, nb > 1 ? 1 : 0);
    for (int i = 1; i <= nb; ++i)
        EXPECT_TRUE(fen->DonneHtmlImpression().contains(QStringLiteral("<b>Analyse %1</b>").arg(i))) << i;
    EXPECT_EQ(fen->DonneHtmlImpression().count(QStringLiteral("<blockquote><blockquote>")), nb);
    QCoreApplication::processEvents();
    EXPECT_EQ(fen->DonneNoAnalyse(), noCourant);
    QString const texte = TexteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("porte"))) << texte.toStdString();

    // Closing hides the window and tells the controller.
    fen->close();
    EXPECT_FALSE(fen->isVisible());
    EXPECT_FALSE(ctrl->analyseDetailleeOuverte);
}

} // namespace
