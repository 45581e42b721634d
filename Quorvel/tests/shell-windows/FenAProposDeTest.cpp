// The about window (offscreen, grabbed and checked by its widgets' properties),
// the program's markup fallback, and the getting-started controller.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/CtrlFenPriseEnMainQuorvel.h"
#include "Quorvel/shell-windows/FenAProposDe.h"
#include "Quorvel/shell-windows/MessagesBalises.h"
#include "Quorvel/shell-windows/SourceEtatModules.h"
#include "Quorvel/tests/shell-windows/ApplicationFausseCoquille.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// French installed but damaged, English not installed: the configuration page
// shows the first in red, the second in grey.
class SourceModulesAPropos : public SourceEtatModules {
public:
    bool EstInstallay(eLangue langue) const override { return langue == eLangue::Francais; }
    _typVersion DonneVersionModule(eLangue langue) const override
    {
        // The absent language carries a zero version, in keeping with EstInstallay, which answers
        // true for French alone.
        return langue == eLangue::Francais ? _typVersion{12, 1, 1397} : _typVersion{0, 0, 0};
    }
    _typVersion DonneVersionMoteur() const override { return {12, 1, 1397}; }
    libparlance::TableErreursChargement DonneErreursChargement() const override
    {
        // One refused-module error, recorded for French: the page then has one damaged module and
        // one absent one, which is why ConfigurationEnRougeEtEnGris can count exactly one red and
        // one grey line.
        libparlance::TableErreursChargement table;
        libparlance::AjouteErreurChargement(table, libparlance::kErreurModuleRefuse, eLangue::Francais);
        return table;
    }
};

// The credits are translated, so GeneriqueDefileArreteEtRepart uses this to choose the section
// titles it looks for and passes under either interface language.
bool InterfaceFrancaise()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
}

// The window is one shared instance that stays alive while hidden. The fixture therefore frees it
// after each test, so that the next one starts from a new window on its first tab, with its own
// module source and context.
class AProposDe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source goes in before any test calls Montre, so the window is built from these
        // module states and not from what is installed on the machine.
        RemplaceSourceEtatModules(std::make_unique<SourceModulesAPropos>());
        contexte = libparlance::AlloueContextePerso();
    }
    void TearDown() override
    {
        // The window was given a reference to *contexte and is fed by the module source, so it
        // goes first, then the source, then the context.
        LibereFenAProposDe();
        RemplaceSourceEtatModules(nullptr);
        contexte.reset();
    }
    // The pointer returned is not the test's to delete: the window lasts until LibereFenAProposDe.
    // A second call in the same test gives the same window, shown again.
    FenAProposDe *Montre() { return MontreFenAProposDe(*contexte); }

    ApplicationFausseCoquille application;
    std::unique_ptr<ContextePerso> contexte;
};

TEST_F(AProposDe, ConstructionEtOnglets)
{
    FenAProposDe *f = Montre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(f->minimumSize(), QSize(800, 450));
    EXPECT_EQ(f->maximumSize(), QSize(800, 450));
    EXPECT_FALSE(f->pixmap().isNull());
    EXPECT_FALSE(f->DonneLabelBadge()->pixmap().isNull());
    EXPECT_FALSE(f->grab().isNull());

    QTabBar *onglets = f->DonneBarreOnglets();
    EXPECT_EQ(onglets->objectName(), QStringLiteral("APropos"));
    EXPECT_EQ(onglets->shape(), QTabBar::RoundedSouth);
    ASSERT_EQ(onglets->count(), 3);
    EXPECT_EQ(onglets->currentIndex(), 0);
    // One page more than there are tabs: the development page is built from the start but has no
    // tab until the shortcut adds one.
    EXPECT_EQ(f->DonnePages()->count(), 4);
    EXPECT_EQ(f->DonnePages()->currentIndex(), 0);
    // The window opens on tab 0 and the credits are on tab 1, so nothing should scroll yet.
    EXPECT_FALSE(f->DonneMinuterieGenerique()->isActive());
    EXPECT_EQ(f->DonneBoutonFermer()->accessibleName().isEmpty(), false);
    EXPECT_TRUE(f->DonneBoutonFermer()->styleSheet().contains(QStringLiteral("boutonFermetureOngletInactif.png")));
    EXPECT_EQ(f->DonneLabelCopyright()->objectName(), QStringLiteral("LabelTemp"));

    // Ctrl+Shift+I adds the development tab, once (shortcuts reach the active window).
    QApplication::setActiveWindow(f);
    // Without an active window the shortcut would not fire, and the tab count below would fail for
    // a misleading reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The second press must change nothing: 3 tabs become 4, not 5.
    for (int fois = 0; fois < 2; ++fois)
        QTest::keyClick(f, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(onglets->count(), 4);
    // Tab and page indexes correspond, so the added tab, index 3, must bring up the fourth page.
    onglets->setCurrentIndex(3);
    EXPECT_EQ(f->DonnePages()->currentWidget(), f->DonnePageDeveloppement());
}

TEST_F(AProposDe, ConfigurationEnRougeEtEnGris)
{
    FenAProposDe *f = Montre();
    f->DonneBarreOnglets()->setCurrentIndex(2);
    QLabel *label = f->DonneLabelConfiguration();
    EXPECT_EQ(f->DonnePages()->currentIndex(), 2);
    QString const texte = label->text();
    // Rich text treats a line feed as a plain space, so the line breaks have to be <br> in the
    // label's text.
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#FFFFFF")));
    EXPECT_FALSE(texte.contains(u'\n'));
    EXPECT_TRUE(texte.contains(QStringLiteral("<br>")));
    // The red and grey lines, with no markup of their own left.
    EXPECT_EQ(texte.count(QStringLiteral("<font color = \"red\">")), 1) << texte.toStdString();
    // The grey line is English, which the source reports as not installed.
    EXPECT_EQ(texte.count(QStringLiteral("<font color = \"gray\">")), 1) << texte.toStdString();
    // <r> and <gris> are the messages' own tags, which MessagesBalises::Interprete turns into font
    // tags. One left here would mean the text reached the label without being interpreted.
    EXPECT_FALSE(texte.contains(QStringLiteral("<r>")));
    EXPECT_FALSE(texte.contains(QStringLiteral("<gris>")));
    // The accessible name keeps real line feeds, unlike the displayed text, where they were
    // replaced.
    EXPECT_TRUE(label->accessibleName().contains(u'\n'));
    EXPECT_FALSE(label->grab().isNull());
}

TEST_F(AProposDe, BoutonVersionEtEchappement)
{
    FenAProposDe *f = Montre();
    // The button switches between two texts: one click gives the long number, the next brings the
    // short one back.
    QPushButton *version = f->DonneBoutonVersion();
    EXPECT_EQ(version->text(), QStringLiteral("v1.1.1"));
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(version->text(), QStringLiteral("12.1.1397"));
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(version->text(), QStringLiteral("v1.1.1"));

    // Escape hides; the next opening shows the same instance on its last tab.
    f->DonneBarreOnglets()->setCurrentIndex(2);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    FenAProposDe *g = Montre();
    // The same pointer proves that Escape hid the window without destroying it, which is also why
    // tab 2 is still current below.
    EXPECT_EQ(g, f);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->DonneBarreOnglets()->currentIndex(), 2);
    EXPECT_EQ(g->DonnePages()->currentIndex(), 2);
    // The close cross hides it too.
    QTest::mouseClick(g->DonneBoutonFermer(), Qt::LeftButton);
    EXPECT_FALSE(g->isVisible());
}

TEST_F(AProposDe, GeneriqueDefileArreteEtRepart)
{
    FenAProposDe *f = Montre();
    QTimer *minuterie = f->DonneMinuterieGenerique();
    // In milliseconds, as for every QTimer.
    EXPECT_EQ(minuterie->interval(), 30);
    f->DonneBarreOnglets()->setCurrentIndex(1);
    EXPECT_TRUE(minuterie->isActive());
    QTextBrowser *vue = f->DonneVueGenerique();
    // Kept to compare after the tab has been left and reopened: credits appended a second time
    // would make the text differ.
    QString const texte = vue->toPlainText();
    QStringList const sections =
        InterfaceFrancaise() ? QStringList{QStringLiteral("Développement"), QStringLiteral("Commercialisation"),
                                           QStringLiteral("Graphisme"), QStringLiteral("Voix"),
                                           QStringLiteral("Remerciements")}
                             : QStringList{QStringLiteral("Development"), QStringLiteral("Marketing"),
                                           QStringLiteral("Graphic Design"), QStringLiteral("Voices"),
                                           QStringLiteral("Special Thanks")};
    for (QString const &section : sections)
        EXPECT_TRUE(texte.contains(section)) << section.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("espeak-ng")));
    EXPECT_TRUE(texte.contains(QStringLiteral("WordNet")));
    // The bar is hidden but still does the work: its value is the scroll position that the
    // animation advances.
    EXPECT_EQ(vue->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QScrollBar *barre = vue->verticalScrollBar();
    // The range stays at 0 until the text has been laid out, and until then a step could not move
    // the bar. The wait ends as soon as there is something to scroll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barre->maximum() > 0; }, 5000));
    // The steps are called directly instead of waiting for the timer. No event loop runs between
    // them, so no tick can slip in: seven calls from 0, one unit each, give 7.
    for (int pas = 0; pas < 7; ++pas)
        f->PriseAnimeGenerique();
    EXPECT_EQ(barre->value(), 7);

    // A click on the credits stops and restarts the scrolling.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton);
    EXPECT_FALSE(minuterie->isActive());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton);
    EXPECT_TRUE(minuterie->isActive());
    // Leaving the tab stops it; coming back restarts it where it was.
    f->DonneBarreOnglets()->setCurrentIndex(0);
    EXPECT_FALSE(minuterie->isActive());
    f->DonneBarreOnglets()->setCurrentIndex(1);
    EXPECT_TRUE(minuterie->isActive());
    // Still 7: leaving the tab stops the timer but does not rewind the text.
    EXPECT_EQ(barre->value(), 7);
    EXPECT_EQ(vue->toPlainText(), texte) << "the credits are loaded once";

    // Past the end it wraps to the top.
    barre->setValue(barre->maximum());
    // With the bar already at its maximum, one more step must go back to the minimum instead of
    // staying stuck at the end.
    f->PriseAnimeGenerique();
    EXPECT_EQ(barre->value(), barre->minimum());
}

TEST_F(AProposDe, Deplacement)
{
    FenAProposDe *f = Montre();
    f->move(100, 100);
    // The position is read back rather than taken to be (100, 100), so the checks hold even if the
    // platform places the window slightly elsewhere.
    QPoint const depart = f->pos();
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(20, 20));
    // The window follows the distance from the press point: from (20, 20) to (70, 50) is (50, 30),
    // so a window at (100, 100) ends at (150, 130).
    QTest::mouseMove(f, QPoint(70, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->pos(), depart + QPoint(50, 30));
    // The window has moved along with the mouse, so the pointer is again over the local point (20,
    // 20) where the drag began.
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(20, 20));
    QPoint const lache = f->pos();
    // With the button released, the same kind of move must leave the window where it was dropped.
    QTest::mouseMove(f, QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->pos(), lache);
}

// With a cloud session stored (an in-memory secret store), the page shows the
// account's identifier.
TEST_F(AProposDe, PageDeveloppementAvecCompte)
{
    // The in-memory store has to be in place before the session is stored, so that the test's
    // token goes there and not into the user's own store.
    MetsMagasinIdentifiants(std::make_shared<MagasinIdentifiantsMemoire>());
    MemoriseSessionNuvaris(UniChaine(u"jeton-nuage"), UniChaine(uR"({"identifiant":4217,"prenom":"Anne"})"));
    FenAProposDe *f = Montre();
    QStringList textes;
    for (QLabel const *label : f->DonnePageDeveloppement()->findChildren<QLabel *>())
        textes << label->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("ID Nuvaris: 4217"))) << textes.join(u'|').toStdString();
    // The window is only hidden between showings: after a sign-out or
    // another sign-in the next showing names the account of now.
    f->hide();
    // The window is hidden but not freed here, so its page still dates from the first account. The
    // label can only be right if showing the window again refreshes it.
    OublieSessionNuvaris();
    QLabel const *ligne = Montre()->DonnePageDeveloppement()->findChild<QLabel *>(QStringLiteral("IdentifiantNuvaris"));
    ASSERT_NE(ligne, nullptr);
    // Signed out, the line stays with its prefix and an empty identifier; it is not removed.
    EXPECT_EQ(ligne->text(), QStringLiteral("ID Nuvaris: "));
    f->hide();
    // This account has no first name: the identifier alone is enough for the line.
    MemoriseSessionNuvaris(UniChaine(u"jeton-nuage"), UniChaine(uR"({"identifiant":99})"));
    EXPECT_EQ(Montre()->DonnePageDeveloppement()->findChild<QLabel *>(QStringLiteral("IdentifiantNuvaris"))->text(),
              QStringLiteral("ID Nuvaris: 99"));
    // The session is forgotten while the in-memory store is still installed, and the store is
    // removed afterwards. A session left behind would break PageDeveloppement, which expects an
    // empty identifier.
    OublieSessionNuvaris();
    MetsMagasinIdentifiants(nullptr);
}

TEST_F(AProposDe, PageDeveloppement)
{
    FenAProposDe *f = Montre();
    QWidget *page = f->DonnePageDeveloppement();
    QStringList textes;
    for (QLabel const *label : page->findChildren<QLabel *>())
        textes << label->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("TM: 1"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("ID Nuvaris: "))) << textes.join(u'|').toStdString();
    QLabel const *sources = page->findChild<QLabel *>(QStringLiteral("IdentifiantsSources"));
    // The build is in a git checkout: its commit is there, without links by default.
    ASSERT_EQ(sources != nullptr, QFile::exists(QStringLiteral(":/fichiers/SHAProjetsGit")));
    // The label exists only when the resource does, as the assertion above requires, so a build
    // without the resource has no text to check.
    if (sources != nullptr) {
        EXPECT_TRUE(sources->text().startsWith(QStringLiteral("Quorvel: "))) << sources->text().toStdString();
        EXPECT_FALSE(sources->text().contains(QStringLiteral("<a ")));
    }
}

// Without the identifiers' file, or with a damaged one, the page shows what it
// can; the setting's host makes the links.
TEST_F(AProposDe, PageDeveloppementSansOuAvecFichier)
{
    // The files are made in a temporary folder, and the path read by the window is pointed at them
    // in turn.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const endommage = dossier.filePath(QStringLiteral("sha"));
    {
        // The inner block closes the file, so its content is on disk before a window reads it.
        QFile f(endommage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two empty lines, a line without a colon, one of bytes that are not valid UTF-8, then a
        // good one. The good one must survive its neighbours; the check uses endsWith, so it does
        // not settle what the invalid bytes give.
        f.write("\n\nsans deux points\n\xff\xfe:\x01\nQuorvel:0123abc\n");
    }
    // RessourceSources returns a reference to a path shared by all windows. It is saved here and
    // put back at the end, so that later tests read the usual resource.
    QString const ancienne = FenAProposDe::RessourceSources();
    struct Cas {
        char const *nom;
        QString fichier;
        bool label;
        char const *texte;
    } const kCas[] = {
        {"sans fichier", dossier.filePath(QStringLiteral("absent")), false, ""},
        {"endommage", endommage, true, "Quorvel: 0123abc<br>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        FenAProposDe::RessourceSources() = c.fichier;
        // Built directly instead of through Montre: the shared instance would keep the page made
        // for the previous case. The path must already be set at this point.
        FenAProposDe f(*contexte);
        QWidget *page = f.DonnePageDeveloppement();
        QLabel const *sources = page->findChild<QLabel *>(QStringLiteral("IdentifiantsSources"));
        ASSERT_EQ(sources != nullptr, c.label);
        if (sources != nullptr) {
            EXPECT_TRUE(sources->text().endsWith(QString::fromUtf8(c.texte))) << sources->text().toStdString();
        }
        // The two constant labels are the TM line and the Nuvaris identifier; the third is the
        // sources label, absent when the file cannot be read.
        EXPECT_EQ(page->findChildren<QLabel *>().size(), c.label ? 3 : 2);
    }
    FenAProposDe::RessourceSources() = ancienne;
}

// Takes the place of the real opener, so that no browser starts during the test. It writes into a
// list owned by the test, which must outlive it.
struct OuvreurAPropos : Ouvreur {
    QStringList *ouverts;
    explicit OuvreurAPropos(QStringList *o) : ouverts(o) {}
    // One entry per launch, with the arguments joined by spaces; the program's name is ignored.
    // Returning true tells the caller that the launch succeeded.
    bool Lance(QString const &, QStringList const &arguments) override
    {
        *ouverts << arguments.join(u' ');
        return true;
    }
};

// The legal notices and the maker's links open in the browser; an empty link
// (no installation, no document) opens nothing.
TEST_F(AProposDe, LiensOuvertsDansLeFureteur)
{
    QStringList ouverts;
    // The opener is removed at the end of the test, before the list it points to goes out of
    // scope.
    Ouvreur::Remplace(std::make_unique<OuvreurAPropos>(&ouverts));
    FenAProposDe *f = Montre();
    f->PriseHyperlien(QString());
    EXPECT_TRUE(ouverts.isEmpty());
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const mentions = dossier.filePath(QStringLiteral("Legal.html"));
    {
        QFile fichier(mentions);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("<p>x</p>");
    }
    f->PriseHyperlien(mentions);
    ASSERT_EQ(ouverts.size(), 1);
    // Checked with contains because the way the path is wrapped into the arguments, as a URL for
    // instance, is not what is tested here.
    EXPECT_TRUE(ouverts[0].contains(QStringLiteral("Legal.html"))) << ouverts[0].toStdString();
    f->PriseLienSiteWebBrenmarCliquay(QUrl(QStringLiteral("https://www.quorvel.com/contact")));
    ASSERT_EQ(ouverts.size(), 2);
    EXPECT_TRUE(ouverts[1].contains(QStringLiteral("https://www.quorvel.com/contact"))) << ouverts[1].toStdString();
    Ouvreur::Remplace(nullptr);
}

// DonneLiensSources is a static function working on plain strings, so these cases need neither a
// window nor the fixture.
TEST(AProposDeSources, LiensDesIdentifiants)
{
    struct Cas {
        char const *nom;
        QString contenu;
        QString hote;
        QString attendu;
    };
    QString dixMille;
    // Ten thousand valid lines, P0:0 to P9999:9999, to go past the limit on rows checked at the
    // end.
    for (int i = 0; i < 10000; ++i)
        dixMille += QStringLiteral("P%1:%1\n").arg(i);
    // A row needs both a name and a value, so ":abc" and "Quorvel:" give nothing. Spaces are
    // trimmed and a second colon ends the value: "  Quorvel :  abc123 : reste " gives Quorvel and
    // abc123. A host that is not a plain host name is dropped and the row is shown without a link,
    // while markup in names or values is escaped.
    Cas const kCas[] = {
        {"vide", QString(), QString(), QString()},
        {"lignes vides et sans deux-points", QStringLiteral("\n\n  \nsans\n:abc\nQuorvel:\n"), QString(), QString()},
        {"sans hote", QStringLiteral("Quorvel:abc123\n"), QString(), QStringLiteral("Quorvel: abc123<br>")},
        {"avec hote", QStringLiteral("  Quorvel :  abc123 : reste \n"), QStringLiteral("sources.example"),
         QStringLiteral("Quorvel: <a href=\"https://sources.example/sources/Quorvel/commit/abc123\">abc123</a><br>")},
        {"hote qui n'en est pas un", QStringLiteral("Quorvel:abc\n"), QStringLiteral("x.example/\"><script>"),
         QStringLiteral("Quorvel: abc<br>")},
        {"texte echappe", QStringLiteral("<b>P</b>:<i>x</i>\n"), QString(),
         QStringLiteral("&lt;b&gt;P&lt;/b&gt;: &lt;i&gt;x&lt;/i&gt;<br>")},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenAProposDe::DonneLiensSources(c.contenu, c.hote), c.attendu);
    }
    QString const beaucoup = FenAProposDe::DonneLiensSources(dixMille, QStringLiteral("sources.example"));
    // Each row ends with one <br>, so counting them counts the rows: the output stops at the limit
    // however long the file is.
    EXPECT_EQ(beaucoup.count(QStringLiteral("<br>")), FenAProposDe::kLignesSourcesMax);
}

// ---- The markup of the windows' messages, and its fallback ----

struct JournalFenetres {
    // Static because Qt takes the message handler as a plain function pointer: the lambda cannot
    // capture the object. All journals share this list, hence one journal at a time, emptied on
    // construction.
    static inline QStringList lignes;
    QtMessageHandler precedent;
    JournalFenetres()
    {
        lignes.clear();
        // Lines from other categories are swallowed, so unrelated Qt messages cannot upset the
        // counts.
        precedent = qInstallMessageHandler([](QtMsgType, QMessageLogContext const &contexte, QString const &m) {
            if (contexte.category != nullptr && QByteArray(contexte.category) == "quorvel.fenetres")
                lignes << m;
        });
    }
    // Puts the earlier handler back, so the journal must not outlive its test.
    ~JournalFenetres() { qInstallMessageHandler(precedent); }
};

TEST(MessagesBalises, InterpreteOuMontreLeTexteBrut)
{
    struct Cas {
        char const *nom;
        QString source;
        QString attendu;
        bool journalise;
    };
    // Badly nested or unclosed tags are removed and the message is logged once; unknown tags such
    // as <i> are left alone and are no error. In "<r>x</gris> &lt;r&gt;" the tags go first and the
    // entities are decoded afterwards, which leaves "x <r>": in the other order the decoded <r>
    // would be taken for a tag and lost.
    Cas const kCas[] = {
        {"rouge", QStringLiteral("a <r>b</r>"), QStringLiteral("a <font color = \"red\">b</font>"), false},
        {"imbriquees", QStringLiteral("<gris>a <r>b</r></gris>"),
         QStringLiteral("<font color = \"gray\">a <font color = \"red\">b</font></font>"), false},
        {"entites", QStringLiteral("1 &lt; 2"), QStringLiteral("1 < 2"), false},
        {"non fermee", QStringLiteral("<r>rouge &amp; seul"), QStringLiteral("rouge & seul"), true},
        {"fermee par une autre", QStringLiteral("<r>x</gris> &lt;r&gt;"), QStringLiteral("x <r>"), true},
        {"inconnue, pas une erreur", QStringLiteral("<i>x</i>"), QStringLiteral("<i>x</i>"), false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Made anew for each case: its constructor empties the list, so the size below counts this
        // case's lines alone.
        JournalFenetres journal;
        QString const r = MessagesBalises::Interprete(FenAProposDe::DonneInterpreteur(), UniChaine(c.source));
        EXPECT_EQ(r, c.attendu);
        EXPECT_EQ(JournalFenetres::lignes.size(), c.journalise ? 1 : 0);
    }
    // The log holds the message's first 200 characters only.
    JournalFenetres journal;
    // The tag is never closed, which forces a log line. The first 200 characters are "<r>" and 197
    // x; finding the 201-character prefix would mean the cut came too late.
    QString const longue = QStringLiteral("<r>") + QString(1000, u'x');
    MessagesBalises::Interprete(FenAProposDe::DonneInterpreteur(), UniChaine(longue));
    ASSERT_EQ(JournalFenetres::lignes.size(), 1);
    EXPECT_TRUE(JournalFenetres::lignes[0].contains(longue.left(200)));
    EXPECT_FALSE(JournalFenetres::lignes[0].contains(longue.left(201)));
}

// A message of 1 MB full of tags is shown as plain text, in bounded time.
TEST(MessagesBalises, TexteDUnMegaOctet)
{
    QString source;
    // The repeated piece is 16 characters long, so it takes 65536 copies to reach 1048576
    // characters.
    while (source.size() < 1024 * 1024)
        source += QStringLiteral("<r>mot</r> &lt; ");
    auto const debut = std::chrono::steady_clock::now();
    QString const r = MessagesBalises::Interprete(FenAProposDe::DonneInterpreteur(), UniChaine(source));
    auto const duree = std::chrono::steady_clock::now() - debut;
    // The source writes &lt; but not &gt;, so a '>' in the result could only come from a tag left
    // in place or from font markup.
    EXPECT_FALSE(r.contains(u'>')) << "no tag is left, and no entity became one";
    EXPECT_TRUE(r.startsWith(QStringLiteral("mot < mot < ")));
    // The duration is cut to whole seconds, so the test fails from 20 seconds on: a wide margin
    // for slow machines that still catches a cost growing with the square of the length.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(duree).count(), 20);
}

// ---- The getting-started controller ----

class PrefsQtEspionPriseEnMain : public PrefsQt {
public:
    explicit PrefsQtEspionPriseEnMain(ContextePerso *contexte) : PrefsQt(contexte) {}
    // Notes the section and then saves it as usual, so the code under test behaves as it does
    // without the spy.
    void SauvegardeSection(UniChaine const &section) override
    {
        sections << QString(section);
        PrefsQt::SauvegardeSection(section);
    }
    QStringList sections;
};

class PriseEnMainQuorvel : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = libparlance::AlloueContextePerso();
        ReglagesQuorvel::CreeInstance(contexte.get());
        // Any earlier instance is released before the spy is built. The spy is passed to nobody
        // here, yet EcrisReglage has to reach it, so constructing it must make it the current
        // PrefsQt.
        PrefsQt::LibereInstance();
        espion = new PrefsQtEspionPriseEnMain(contexte.get());
    }
    void TearDown() override
    {
        // The preferences and the settings were both built on the context, so they are released
        // before it.
        PrefsQt::LibereInstance();
        ReglagesQuorvel::LibereInstance();
        contexte.reset();
    }
    std::unique_ptr<ContextePerso> contexte;
    PrefsQtEspionPriseEnMain *espion = nullptr;
};

TEST_F(PriseEnMainQuorvel, ParametresDesLiens)
{
    struct Cas {
        bool francais, anglais;
        // The code expected in the links: one language gives its own code, both give "b" and none
        // gives an empty value.
        char const *modules;
    } const kCas[] = {{true, false, "fr"}, {false, true, "en"}, {true, true, "b"}, {false, false, ""}};
    // The links come from the description embedded in the program, so a mistake in that resource
    // fails here too.
    QFile description(QString::fromLatin1(kRessourcePriseEnMain));
    ASSERT_TRUE(description.open(QIODevice::ReadOnly));
    QString const json = QString::fromUtf8(description.readAll());
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.modules);
        // A new controller for each case, so the five rows are the product of this one Initialise.
        CtrlFenPriseEnMainQuorvel ctrl;
        ctrl.Initialise(UniChaine(json), c.francais, c.anglais);
        ASSERT_EQ(ctrl.PreteVecteurRangeesPriseEnMain().size(), 5u);
        for (RangeePriseEnMain const &rangee : ctrl.PreteVecteurRangeesPriseEnMain()) {
            QUrl const lien(QString(rangee.lien));
            EXPECT_EQ(lien.scheme(), QStringLiteral("https"));
            QUrlQuery const requete(lien);
            EXPECT_EQ(requete.queryItemValue(QStringLiteral("nom-produit")), QStringLiteral("quorvel-bureau"));
            EXPECT_EQ(requete.queryItemValue(QStringLiteral("plateforme")), QStringLiteral("win"));
            EXPECT_EQ(requete.queryItemValue(QStringLiteral("version-numerique-produit")), QStringLiteral("12.0"));
            // queryItemValue returns an empty string both for an empty item and for an absent one.
            // With no module installed, this check is what proves the parameter is still sent.
            EXPECT_TRUE(requete.hasQueryItem(QStringLiteral("modules-langue")));
            EXPECT_EQ(requete.queryItemValue(QStringLiteral("modules-langue")), QString::fromLatin1(c.modules));
        }
    }
}

TEST_F(PriseEnMainQuorvel, ReglagesDuGroupe)
{
    CtrlFenPriseEnMainQuorvel ctrl;
    ASSERT_EQ(ctrl.DonneReglages().size(), 5u);
    // Index 2 is the setting the cases below write to, so this pins the order of the group as well
    // as the key.
    EXPECT_EQ(QString(ctrl.DonneReglages()[2]->DonneCle(u'.')), QStringLiteral("preferences.priseEnMain.lienGuides"));
    struct Cas {
        char const *nom;
        char16_t const *cle;
        bool enregistre;
    } const kCas[] = {
        {"points", u"preferences.priseEnMain.lienGuides", true},
        {"barres obliques", u"preferences/priseEnMain/lienGuides", true},
        {"separateurs meles", u"preferences\\priseEnMain.lienGuides", true},
        {"inconnue", u"preferences.priseEnMain.lienInconnu", false},
        {"prefixe seul", u"preferences.priseEnMain", false},
        {"vide", u"", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Set back to false first, so that a true value below can only come from this case's
        // EcrisReglage. The spy is emptied afterwards, so anything saved by this reset does not
        // count.
        ctrl.DonneReglages()[2]->MetsValeur(false);
        espion->sections.clear();
        ctrl.EcrisReglage(UniChaine(c.cle), true);
        EXPECT_EQ(ctrl.DonneReglages()[2]->ValeurBooleen(), c.enregistre);
        // The section saved is the first part of the key, and it is saved once; a key that is not
        // recognised saves nothing.
        EXPECT_EQ(espion->sections, c.enregistre ? QStringList{QStringLiteral("preferences")} : QStringList{});
        EXPECT_EQ(ctrl.LisReglage(UniChaine(u"preferences.priseEnMain.lienGuides")), c.enregistre);
        // The other four settings must stay false: a key matched too loosely would switch on its
        // neighbours.
        for (std::size_t i = 0; i < ctrl.DonneReglages().size(); ++i) {
            if (i != 2) {
                EXPECT_FALSE(ctrl.DonneReglages()[i]->ValeurBooleen()) << i;
            }
        }
    }
}

} // namespace

// At a device pixel ratio of 2 (a process of its own, QT_SCALE_FACTOR=2): the
// "@2x" crosses and picture.
TEST(FenAProposDeRatio2, CroixEtImageDoubles)
{
    if (qEnvironmentVariableIsEmpty("QUORVEL_ESSAI_RATIO2"))
        GTEST_SKIP() << "run by quorvel_coquille_tests_ratio2";
    // At a lower ratio the single-size images would be the right ones and the checks below would
    // mean nothing.
    ASSERT_GE(qApp->devicePixelRatio(), 2.0);
    RemplaceSourceEtatModules(std::make_unique<SourceModulesAPropos>());
    ApplicationFausseCoquille application;
    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
    {
        // The inner block destroys the window before the module source is withdrawn and before the
        // context and the application go.
        FenAProposDe f(*contexte);
        EXPECT_TRUE(f.DonneBoutonFermer()->styleSheet().contains(QStringLiteral("boutonFermetureOngletInactif@2x.png")));
        EXPECT_TRUE(f.DonneBoutonFermer()->styleSheet().contains(QStringLiteral("boutonFermetureOngletActif@2x.png")));
        EXPECT_EQ(f.pixmap().devicePixelRatio(), 2.0);
        // The size is in logical pixels, so it is still 800 by 450 at ratio 2; it is the pictures
        // that hold twice the pixels.
        EXPECT_EQ(f.minimumSize(), QSize(800, 450));
        EXPECT_EQ(f.DonneLabelBadge()->pixmap().devicePixelRatio(), 2.0);
    }
    RemplaceSourceEtatModules(nullptr);
}
