// The definition bubble: its measure read from hostile answers, the width
// classes and the zoom, the script it sends; then the bubble itself on the real
// web engine in a test window, as a user meets it: it measures its page at two
// zoom factors and takes that size, a page that answers nonsense or never
// answers still gets a readable bubble, the keys (Escape, Space, Ctrl+C with and
// without a selection), the links of its page (no action, resizing, the
// encyclopedia warning and its remembered answer), a selection given to its
// controller, and its window closed under it.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/library-window/DVueBulleDef.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/shell-windows/SynthetiseurVoix.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// --- The measure's reader -------------------------------------------------------

TEST(MesureBulle, LesReponsesHostilesSontIgnorees)
{
    // lue says whether LisMesure must return a value. Only its presence is checked here, not the
    // numbers read.
    struct Cas {
        char const *nom;
        char const *reponse;
        bool lue;
    };
    // A valid measure whose extra string member holds 1,048,576 letters. The string is left open
    // here and closed after the append, so the whole stays well-formed JSON and only its size is
    // unusual.
    std::string long1Mo = R"({"largeur": 10, "hauteur": 10, "afficheDefilementVertical": false, "x": ")";
    long1Mo.append(std::size_t{1} << 20, 'a');
    long1Mo.append("\"}");
    // The brackets balance, so the text is refused for its depth or for not being an object, not
    // for being cut short.
    std::string const profond = std::string(5000, '[') + std::string(5000, ']');
    // Both sides must be JSON numbers from 0 to 16384, ends included: 16384 is read, 16384.5 and
    // -1 are not. The scroll flag must be a real boolean, so 1 and "true" are refused, and a
    // missing member refuses the whole answer instead of taking a default.
    std::vector<Cas> const cas = {
        {"bonne", R"({"largeur": 200.2, "hauteur": 80, "afficheDefilementVertical": false})", true},
        {"defilement", R"({"largeur": 300, "hauteur": 150, "afficheDefilementVertical": true})", true},
        {"zero", R"({"largeur": 0, "hauteur": 0, "afficheDefilementVertical": false})", true},
        {"limite", R"({"largeur": 16384, "hauteur": 16384, "afficheDefilementVertical": false})", true},
        {"pas_json", "largeur=200", false},
        {"vide", "", false},
        {"null", "null", false},
        {"tableau", "[200, 80, false]", false},
        {"tronque", R"({"largeur": 200, "hauteur": 8)", false},
        {"largeur_texte", R"({"largeur": "200", "hauteur": 80, "afficheDefilementVertical": false})", false},
        {"defilement_nombre", R"({"largeur": 200, "hauteur": 80, "afficheDefilementVertical": 1})", false},
        {"defilement_texte", R"({"largeur": 200, "hauteur": 80, "afficheDefilementVertical": "true"})", false},
        {"sans_defilement", R"({"largeur": 200, "hauteur": 80})", false},
        {"sans_hauteur", R"({"largeur": 200, "afficheDefilementVertical": false})", false},
        {"nan", R"({"largeur": NaN, "hauteur": 80, "afficheDefilementVertical": false})", false},
        {"infini", R"({"largeur": Infinity, "hauteur": 80, "afficheDefilementVertical": false})", false},
        {"immense", R"({"largeur": 1e12, "hauteur": 80, "afficheDefilementVertical": false})", false},
        {"au_dela_de_la_limite", R"({"largeur": 16384.5, "hauteur": 80, "afficheDefilementVertical": false})", false},
        {"negative", R"({"largeur": 200, "hauteur": -1, "afficheDefilementVertical": false})", false},
        {"hauteur_null", R"({"largeur": 200, "hauteur": null, "afficheDefilementVertical": false})", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(BulleDef::LisMesure(QString::fromUtf8(c.reponse)).has_value(), c.lue);
    }
    // Unknown members are skipped, however long, so a page may add some without losing its
    // measure.
    EXPECT_TRUE(BulleDef::LisMesure(QString::fromStdString(long1Mo)).has_value()) << "an extra member is harmless";
    EXPECT_FALSE(BulleDef::LisMesure(QString::fromStdString(profond)).has_value());
}

// Each side is multiplied by the zoom, then rounded up on its own, so the page never loses a
// fraction of a pixel: 200.2 at zoom 1 gives 201, and 80.01 at 1.5 is 120.015 and gives 121. An
// exact product such as 200 x 1.5 = 300 gains nothing.
TEST(MesureBulle, LaTailleEstLaMesureFoisLeZoomArrondieAuDessus)
{
    struct Cas {
        double largeur, hauteur, zoom;
        QSize attendue;
    };
    for (Cas const &c : std::vector<Cas>{{200.2, 80, 1, {201, 80}},
                                         {200, 80.01, 1.5, {300, 121}},
                                         {0, 0, 2, {0, 0}},
                                         {16384, 100, 1, {16384, 100}}}) {
        SCOPED_TRACE(c.largeur);
        EXPECT_EQ(BulleDef::TailleMesuree({c.largeur, c.hauteur, false}, c.zoom), c.attendue);
    }
}

// A width class gives a starting width and says whether that width may grow with the window. The
// script then carries both sizes and that choice to the page as a plain function call.
TEST(MesureBulle, LesClassesDeLargeurEtLeScriptEnvoye)
{
    struct Cas {
        int classe;
        int largeur;
        bool adaptative;
    };
    // Classes outside 0 to 2 share one default, 150 and adaptive, so -1 and 99 behave like 3 and
    // no value is an error.
    for (Cas const &c : std::vector<Cas>{{0, 350, false}, {1, 250, false}, {2, 220, false}, {3, 150, true},
                                         {-1, 150, true}, {99, 150, true}}) {
        SCOPED_TRACE(c.classe);
        // Starts as the opposite of what is expected, so a call that left the flag unwritten would
        // fail the check below.
        bool adaptative = !c.adaptative;
        EXPECT_EQ(BulleDef::LargeurPourClasse(c.classe, &adaptative), c.largeur);
        EXPECT_EQ(adaptative, c.adaptative);
    }
    // The flag travels as 1 or 0 and whole numbers carry no decimals. The text is compared
    // exactly, so a change of number format shows up here.
    EXPECT_EQ(BulleDef::ScriptMesure(450, 300, true), QStringLiteral("calculTaillePhylactere(450, 300, 1);"));
    // Sizes are divided by the zoom because the page counts in its own unscaled pixels. 250 / 1.5
    // is written 166.667, with a point as decimal mark: a comma would add an argument to the call.
    EXPECT_EQ(BulleDef::ScriptMesure(250 / 1.5, 400 / 1.5, false),
              QStringLiteral("calculTaillePhylactere(166.667, 266.667, 0);"));
}

// The admitted names have at most one folder before the file and a sound extension.
TEST(MesureBulle, SeulsLesNomsAudioSimplesSontAdmis)
{
    struct Cas {
        char const *nom;
        bool admis;
    };
    // The check works on the name as given: "%2e%2e/x.ogg" is refused without being decoded first.
    // A leading slash, a second folder level, a backslash, a space and a missing extension are
    // each enough to refuse.
    for (Cas const &c : std::vector<Cas>{{"maison.ogg", true},
                                         {"fr/maison_1.mp3", true},
                                         {"en-GB/house.wav", true},
                                         {"../secret.ogg", false},
                                         {"fr/../../x.ogg", false},
                                         {"/etc/passwd.ogg", false},
                                         {"a/b/c.ogg", false},
                                         {"maison.exe", false},
                                         {"maison", false},
                                         {"%2e%2e/x.ogg", false},
                                         {"..", false},
                                         {"", false},
                                         {"fr\\maison.ogg", false},
                                         {"fr/ma ison.ogg", false}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenOuvrageBulle::EstNomAudioAdmis(QString::fromUtf8(c.nom)), c.admis);
    }
}

// ALire turns one link into the list to play. Without the local voice it returns the admitted file
// names; with it, a single "language/word" entry and no file name at all.
TEST(MesureBulle, UnLienDePrononciationDonneSesNomsOuSaFormeALaVoix)
{
    struct Cas {
        char const *nom;
        char const *lien;
        bool voixLocale;
        QStringList attendus;
    };
    // Longer than the voice's text limit, so the word has to be cut.
    QString const longue(600, u'a');
    // In "service", the refused name and the empty one between two commas drop out while the
    // others keep their order. In "voix_controles", the run of line feed and control character
    // becomes one space, the tab another, and "FR" is lowered, which gives "fr/pomme de terre". A
    // missing or blank word, or a language such as "de", gives an empty list.
    std::vector<Cas> const cas = {
        {"service", "typeAudio=1&fichiersAudios=fr/maison.ogg,../x.ogg,,maison2.mp3", false,
         {QStringLiteral("fr/maison.ogg"), QStringLiteral("maison2.mp3")}},
        {"service_tout_refuse", "typeAudio=1&fichiersAudios=/etc/passwd,%2e%2e/a.ogg", false, {}},
        {"voix", "typeAudio=1&fichiersAudios=fr/maison.ogg&mot=maison&langue=fr", true, {QStringLiteral("fr/maison")}},
        {"voix_controles", "typeAudio=1&fichiersAudios=a.ogg&mot=pomme%0A%01de%09terre&langue=FR", true,
         {QStringLiteral("fr/pomme de terre")}},
        {"voix_sans_mot", "typeAudio=1&fichiersAudios=a.ogg&langue=fr", true, {}},
        {"voix_langue_inconnue", "typeAudio=1&fichiersAudios=a.ogg&mot=x&langue=de", true, {}},
        {"voix_mot_blanc", "typeAudio=1&fichiersAudios=a.ogg&mot=%20%0A&langue=en", true, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenOuvrageBulle::ALire(InterpreterQueryString(c.lien, true), c.voixLocale), c.attendus);
    }
    QString const lien = QStringLiteral("typeAudio=1&fichiersAudios=a.ogg&langue=en&mot=") + longue;
    QStringList const coupe = FenOuvrageBulle::ALire(InterpreterQueryString(lien.toStdString(), true), true);
    ASSERT_EQ(coupe.size(), 1);
    // The limit applies to the word alone: the 3 more characters are the "en/" in front of it.
    EXPECT_EQ(coupe.front().size(), 3 + kLongueurMaxTexteVoix);

    // Nothing to play makes no player; a link without its two parameters is
    // not the window's.
    FenOuvrageBulle fenetre(nullptr, nullptr, nullptr);
    // True means that the window has taken the link, even though its only name is refused and
    // nothing will play.
    EXPECT_TRUE(fenetre.TraiteLienInterne(nullptr, kActionLireFichiersAudios,
                                          InterpreterQueryString("typeAudio=1&fichiersAudios=../x.ogg", true), nullptr));
    // Here the name is of an admitted form and the language is the unknown part; the link still
    // counts as handled.
    EXPECT_TRUE(fenetre.TraiteLienInterne(nullptr, kActionLireFichiersAudios,
                                          InterpreterQueryString("typeAudio=1&fichiersAudios=x.ogg&langue=xx", true),
                                          nullptr));
    // Checked after both links, since either of them could have created the player.
    EXPECT_FALSE(fenetre.ALecteur());
    // typeAudio is missing, so the link is left to other handlers: false means not handled, which
    // differs from handled with nothing to play.
    EXPECT_FALSE(fenetre.TraiteLienInterne(nullptr, kActionLireFichiersAudios,
                                           InterpreterQueryString("fichiersAudios=x.ogg", true), nullptr));
    EXPECT_FALSE(fenetre.TraiteLienInterne(nullptr, kActionMotCliquay, InterpreterQueryString("mot=x", true), nullptr))
        << "without a controller";
}

// --- The bubble on the web engine -------------------------------------------------

// The link that opens a bubble of a width class (0, 1, 2; anything else the
// default, which follows the window).
XMLGenerateurOuvrage::InfoLienPhylactere Lien(int classe)
{
    // A type string stands for each class because the link carries no class number; "marque"
    // stands for the types that fall to the default width.
    char const *type = classe == 0 ? "definitionSens"
                       : classe == 1 ? "explicationSansTraduction"
                       : classe == 2 ? "locutionAugmentee"
                                     : "marque";
    std::string const texte = std::string("coordonnayX=1&coordonnayY=2&largeur=30&hauteur=12&position=8&typePhylactere=") +
                              type + "&elementId=e1";
    return XMLGenerateurOuvrage::InfoLienPhylactere(InterpreterQueryString(texte, true));
}

// An XHTML page as the definitions sheets write them: paragraphs of text, the
// first highlight's anchor last, and the page's own script.
QString Page(QString const &script = QString(), int paragraphes = 2)
{
    QString corps;
    // The paragraph count is what sets the page's height: 2 stay under half of the test window, 40
    // go past it and bring the scroll bar.
    for (int i = 0; i < paragraphes; ++i)
        corps += QStringLiteral("<p>Ouvrage de maçonnerie qui ferme une baie et sert d'accès à un lieu.</p>");
    // The script is escaped because a script element in XHTML is ordinary parsed text, where a
    // bare < or & would break the page. The three-argument arg fills all places in one pass, so a
    // percent sign inside the script or the text is not taken for a place marker.
    return QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta charset=\"utf-8\"/>"
                          "<script>%1</script></head>"
                          "<body style=\"font-family: 'DejaVu Sans'; font-size: 13px\">%2"
                          "<p><a id=\"%3\" name=\"%3\">porte</a></p></body></html>")
        .arg(script.toHtmlEscaped(), corps, QString(XMLGenerateurDefinitions::NomAncrePremierSurlignement()));
}

// The test window the bubble opens over, as the dictionaries window holds it.
struct Fenetre {
    // Declared before porteur, so destroyed after it: the bubble goes while the window it was
    // given is still there.
    QWidget fenetre;
    QWidget porteur;
    // Not owned here: setLayout hands the bubble to porteur, which deletes it.
    DVueBulleDef *bulle = nullptr;

    // The default 1000 x 800 window is behind the expected numbers of the tests: half its height,
    // 400, is the most a bubble may take before its page scrolls.
    Fenetre(int classe, double zoom, QString const &html, int delaiMs = DVueBulleDef::kDelaiMesureMsDefaut,
            QSize taille = QSize(1000, 800))
    {
        fenetre.resize(taille);
        fenetre.show();
        bulle = new DVueBulleDef(&fenetre, Lien(classe), UniChaine(html), QColor(Qt::white), nullptr, zoom, 1,
                                 MoteurCorrecteur::Contexte());
        // Set before the bubble is shown and before the event loop runs again, so that the first
        // wait for an answer already uses this delay.
        bulle->MetsDelaiMesureMs(delaiMs);
        porteur.setLayout(bulle);
        porteur.show();
    }
    DAfficheurHtmlAbstraitPourQuorvel *Html() const { return bulle->DonneAfficheurHtml(); }
    // The size of the viewer's widget, in screen pixels: the zoom is already applied and the
    // scroll bar included.
    QSize Taille() const { return Html()->PreteMoiEnWidget()->size(); }
    // Loading and measuring need the event loop, which qWaitFor keeps running. It returns false
    // after 20 seconds, so callers assert it before they read any size.
    bool AttendsTaille() const
    {
        return QTest::qWaitFor([this] { return bulle->EstTailleAjustee(); }, 20000);
    }
};

// Each case builds a new window and bubble, waits for the page's own measure, then compares the
// viewer's size with class width x zoom.
TEST(BulleDef, LaBulleSeMesureAuxDeuxZoomsEtPrendCetteTaille)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // The scroll bar's width depends on the style in use, so it is asked for instead of written as
    // a number.
    int const barre = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    struct Cas {
        char const *nom;
        int classe;
        double zoom;
        int paragraphes;
        int largeur;  // the viewer's, scroll bar included
        bool defile;
    };
    // The zoom multiplies the text width only; the scroll bar is added afterwards at its own size.
    // "longue_1_5" thus expects 250 x 1.5 + barre, not (250 + barre) x 1.5.
    for (Cas const &c : std::vector<Cas>{{"etroite_1", 0, 1.0, 2, 350, false},
                                         {"moyenne_1_5", 1, 1.5, 2, 375, false},
                                         {"large_1", 2, 1.0, 2, 220, false},
                                         {"longue_1", 1, 1.0, 40, 250 + barre, true},
                                         {"longue_1_5", 1, 1.5, 40, 375 + barre, true}}) {
        SCOPED_TRACE(c.nom);
        Fenetre f(c.classe, c.zoom, Page(QString(), c.paragraphes));
        ASSERT_NE(f.Html(), nullptr);
        EXPECT_FALSE(f.bulle->EstLargeurAdaptative());
        EXPECT_FALSE(f.bulle->EstPretePourAffichage()) << "nothing shown before the measure";
        ASSERT_TRUE(f.AttendsTaille());
        // These three classes have a fixed width, so the page is told not to adapt it.
        EXPECT_TRUE(f.bulle->DonneDernierScriptMesure().endsWith(QStringLiteral(", 0);")))
            << f.bulle->DonneDernierScriptMesure().toStdString();
        EXPECT_EQ(f.bulle->DonneNombreMesuresDemandees(), 0) << "answered at once";
        QSize const taille = f.Taille();
        EXPECT_EQ(taille.width(), c.largeur);
        if (c.defile) {
            // Half the window's height, divided by the zoom for the page and
            // multiplied back, rounded up.
            EXPECT_GE(taille.height(), 400);
            // One pixel of slack for the round trip through the zoom: 400 / 1.5 is sent as
            // 266.667, and 266.667 x 1.5 = 400.0005 rounds up to 401.
            EXPECT_LE(taille.height(), 401);
        } else {
            // Two paragraphs: less than half the window, taller at the larger zoom.
            EXPECT_GT(taille.height(), 40);
            // Staying under 400 shows that the height comes from the text and not from the limit.
            EXPECT_LT(taille.height(), 400);
        }
    }
}

// An adaptive bubble starts at 150 but lets its page spread up to half the window's width, with
// 450 as the ceiling.
TEST(BulleDef, LaLargeurAdaptativeSuitLaFenetreAuPremierPassage)
{
    // Smaller than the default window on purpose of the numbers: half of 600 x 500 is 300 x 250,
    // and 300 lies under the ceiling.
    Fenetre f(3, 1.0, Page(), DVueBulleDef::kDelaiMesureMsDefaut, QSize(600, 500));
    EXPECT_EQ(f.bulle->DonneLargeur(), 150);
    EXPECT_TRUE(f.bulle->EstLargeurAdaptative());
    ASSERT_TRUE(f.AttendsTaille());
    // Half of 600 is below 450: the first pass measures for 300 pixels.
    EXPECT_EQ(f.bulle->DonneDernierScriptMesure(), QStringLiteral("calculTaillePhylactere(300, 250, 1);"));
    // The page chooses its own width within the 300 offered, so the result is held between bounds
    // and not to an exact value.
    EXPECT_LE(f.Taille().width(), 300 + 40);
    EXPECT_GT(f.Taille().width(), 100);
}

// Whatever the page's measure function does, the bubble must settle at a usable size. An
// unreadable answer ends the matter at once, while null or an exception counts as silence and is
// asked for once more.
TEST(BulleDef, UneMesureHostileOuAbsenteLaisseUneBulleLisible)
{
    struct Cas {
        char const *nom;
        char const *fonction; // the page's own measure
        int demandes;         // measures asked before the bubble settled
    };
    std::vector<Cas> const cas = {
        {"immense", "return '{\"largeur\": 1e12, \"hauteur\": 80, \"afficheDefilementVertical\": false}';", 1},
        {"negative", "return '{\"largeur\": -5, \"hauteur\": 80, \"afficheDefilementVertical\": false}';", 1},
        {"pas_json", "return 'mesure';", 1},
        {"mauvais_type", "return '{\"largeur\": 10, \"hauteur\": 80, \"afficheDefilementVertical\": 0}';", 1},
        {"muette", "return null;", 2},
        {"erreur", "throw new Error('x');", 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The counter goes up before the case's own body runs, so a call that throws is counted
        // like the others.
        QString const script = QStringLiteral("function calculTaillePhylactere(l, h, a) { window.mesures = "
                                              "(window.mesures || 0) + 1; %1 }")
                                   .arg(QString::fromUtf8(c.fonction));
        // A page that answers is waited for long enough for a loaded machine;
        // a silent one is asked again sooner.
        Fenetre f(1, 1.0, Page(script), c.demandes == 1 ? 8000 : 800);
        ASSERT_TRUE(f.AttendsTaille());
        // Leaves time for a further request to arrive, so that one measure too many would be seen
        // in the counter.
        QTest::qWait(50);
        EXPECT_EQ(essais_ouvrages::EvalueValeur(f.Html(), QStringLiteral("window.mesures")).toInt(), c.demandes);
        // Never zero high: the width given and the height available.
        EXPECT_EQ(f.Taille(), QSize(250, 400));
    }
}

// Events are sent straight to the web view, so the test does not depend on which window has the
// keyboard focus.
TEST(BulleDef, LesTouchesFermentEtCopient)
{
    Fenetre f(1, 1.0, Page());
    ASSERT_TRUE(f.AttendsTaille());
    QSignalSpy fermer(f.bulle, &DVuePopOver::SignalFermePopOver);
    QSignalSpy copier(f.bulle, &DVuePopOver::SignalCtrlC);
    // The filter sits on the web view: find the widget it watches.
    QWidget *vue = nullptr;
    // The viewer itself tells which of its child widgets is the web view; a key sent to another
    // child would not pass through the filter.
    for (QWidget *w : f.Html()->PreteMoiEnWidget()->findChildren<QWidget *>())
        if (f.Html()->EstCeWebView(w))
            vue = w;
    ASSERT_NE(vue, nullptr);
    for (int touche : {Qt::Key_Escape, Qt::Key_Space}) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(vue, &appui);
    }
    // One closing signal for each of the two keys. The letter sent next must leave the count at 2.
    EXPECT_EQ(fermer.count(), 2);
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(vue, &lettre);
    EXPECT_EQ(fermer.count(), 2);

    // Ctrl+C without a selection: the pop-over copies, the page does not see it.
    QKeyEvent sansSelection(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(vue, &sansSelection);
    EXPECT_EQ(copier.count(), 1);
    EXPECT_TRUE(sansSelection.isAccepted());

    // With a selection the page copies it itself.
    // The selection as the page script reports it to the program's viewer.
    auto *programme = dynamic_cast<DAfficheurHtmlQWebKit *>(f.Html());
    ASSERT_NE(programme, nullptr);
    programme->PriseTraiteUrlQorvProtocole(QUrl(QStringLiteral(
        "qorvetatselection:&contexte=la%20porte&position=3&selection=porte&fragment=&langue=fr")));
    // The last check means something only if the viewer really holds a selection at this point.
    ASSERT_EQ(QString(f.Html()->DonneSelectionTexte()), QStringLiteral("porte"));
    QKeyEvent avecSelection(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    avecSelection.ignore();
    QApplication::sendEvent(vue, &avecSelection);
    // Still 1, from the press without a selection: the pop-over did not copy a second time.
    EXPECT_EQ(copier.count(), 1);
}

// PriseUrlChangay sorts the links: an ordinary address is passed on by signal, while a qorvdico
// one is handled according to its action.
TEST(BulleDef, LesLiensDeLaPage)
{
    Fenetre f(1, 1.0, Page());
    ASSERT_TRUE(f.AttendsTaille());
    QSignalSpy url(f.bulle, &DVueBulleDef::SignalUrlChangay);
    std::vector<CtrlDictionnaires *> menus;
    // Keeps the controller's typed pointer, so it can be compared with the bubble's own below.
    QObject::connect(f.bulle, &DVueBulleDef::SignalAfficheMenuSelection,
                     [&menus](CtrlDictionnaires *ctrl) { menus.push_back(ctrl); });

    // A link of no action goes to the host; the selection menu names the controller.
    f.bulle->PriseUrlChangay(QUrl(QStringLiteral("https://exemple.invalid/page")));
    ASSERT_EQ(url.count(), 1);
    f.bulle->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=menuSelection")));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front(), f.bulle->DonneCtrl());

    // Resizing measures again, not as a first pass.
    f.bulle->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=Redimensionner")));
    EXPECT_TRUE(f.bulle->DonneDernierScriptMesure().endsWith(QStringLiteral(", 0);")));

    // Links of every action with missing or huge parameters go through the
    // routing without harm.
    QString const enorme(1 << 20, u'x');
    // Each action comes twice, first with no parameter, then with a word and a file list of
    // 1,048,576 letters each. There is no expectation inside: the loop passes when every call
    // returns.
    for (char const *action : {"changementContenu", "motCliquay", "phylactere", "LireFichiersAudios", "ressource",
                               "executerJavaScript", "MettreEnVedette", "inconnue"}) {
        SCOPED_TRACE(action);
        f.bulle->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=%1").arg(QLatin1String(action))));
        f.bulle->PriseUrlChangay(
            QUrl(QStringLiteral("qorvdico:?action=%1&mot=%2&fichiersAudios=%2&typeAudio=1").arg(QLatin1String(action), enorme)));
    }

    // The encyclopedia asks first; cancelled, the link goes nowhere; the
    // answer remembered, it is not asked again.
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    QUrl const wikipedia(QStringLiteral("qorvdico:?action=changementContenu&ouvrage=wikipedia&mot=porte"));
    {
        // The hook answers in the user's place, here Cancel with the box unticked, and records
        // each alert. Its block ends before the next hook is made.
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler, false);
        f.bulle->PriseUrlChangay(wikipedia);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &alerte = crochet.Alertes().front();
        EXPECT_EQ(alerte.message, QStringLiteral("Accès à Wikipédia"));
        EXPECT_EQ(alerte.masque, DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler);
        EXPECT_EQ(alerte.defaut, DDialogue::kBoutonContinuer);
        EXPECT_EQ(alerte.echap, DDialogue::kBoutonAnnuler);
        EXPECT_TRUE(alerte.avecCaseACocher);
    }
    {
        CrochetAlertes crochet(DDialogue::kBoutonContinuer, true);
        f.bulle->PriseUrlChangay(wikipedia);
        // Being asked again proves that the cancelled answer was not kept. This time the box is
        // ticked, so Continue is remembered.
        EXPECT_EQ(crochet.Alertes().size(), 1u);
    }
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler, false);
        f.bulle->PriseUrlChangay(wikipedia);
        // The hook would have recorded any alert; an empty list means that the stored answer was
        // used.
        EXPECT_TRUE(crochet.Alertes().empty()) << "the remembered answer";
    }
    // Forgets the answer stored above, so that later tests are asked again.
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
}

// The selected text becomes the controller's locution as it stands, spaces included. No word
// result is attached to it, and the controller is marked for refreshing.
TEST(BulleDef, UneSelectionDevientLeMotDeSonControleur)
{
    Fenetre f(1, 1.0, Page());
    ASSERT_TRUE(f.AttendsTaille());
    f.bulle->PriseSelectionChange(QStringLiteral("maison de"));
    EXPECT_EQ(QString(f.bulle->DonneCtrl()->DonneTexteLocution()), QStringLiteral("maison de"));
    EXPECT_EQ(f.bulle->DonneCtrl()->DonneMotResultatSelectionne(), nullptr);
    EXPECT_TRUE(f.bulle->DonneCtrl()->EstARafraichir());
}

TEST(BulleDef, SaFenetreFermeeLaBulleSeMesureSansElle)
{
    // Held by pointer so that it can be destroyed in the middle of the test, while the bubble
    // lives on in porteur.
    auto fenetre = std::make_unique<QWidget>();
    fenetre->resize(1200, 900);
    fenetre->show();
    QWidget porteur;
    auto *bulle = new DVueBulleDef(fenetre.get(), Lien(3), UniChaine(Page()), QColor(Qt::white), nullptr, 1.0, 1,
                                   MoteurCorrecteur::Contexte());
    porteur.setLayout(bulle);
    porteur.show();
    // The window goes while the page loads.
    fenetre.reset();
    // Both the bubble and its own window object must see their parent become null; a kept address
    // would point to a deleted widget.
    EXPECT_EQ(bulle->DonneParent(), nullptr);
    EXPECT_EQ(bulle->DonneFenetre()->DonneParent(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bulle->EstTailleAjustee(); }, 20000));
    // Without a window the page is measured for 450 x 300. The height tells the cases apart: with
    // the 900 pixel window still open it would be 900 / 2 = 450.
    EXPECT_EQ(bulle->DonneDernierScriptMesure(), QStringLiteral("calculTaillePhylactere(450, 300, 1);"));
    // Its warning then has no parent.
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    // The answers were just forgotten, so the link has to raise its warning, now with no window
    // behind it.
    CrochetAlertes crochet(DDialogue::kBoutonAnnuler, false);
    bulle->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=changementContenu&ouvrage=wikipedia&mot=porte")));
    EXPECT_EQ(crochet.Alertes().size(), 1u);
}

// The double-click gives only the word; the rest comes from the selection last reported to the
// viewer. That report must therefore come first, and its fragment decides which of the two signals
// goes out.
TEST(BulleDef, UnDoubleClicDemandeLeMotAvecSonFragmentOuSonContexte)
{
    Fenetre f(1, 1.0, Page());
    ASSERT_TRUE(f.AttendsTaille());
    auto *programme = dynamic_cast<DAfficheurHtmlQWebKit *>(f.Html());
    ASSERT_NE(programme, nullptr);
    QSignalSpy fragment(f.bulle, &DVueBulleDef::SignalChangeVedetteAvecFragment);
    QSignalSpy contexte(f.bulle, &DVueBulleDef::SignalChangeVedetteAvecContexteEtLangue);

    // The position counts from zero within the context: "une " takes places 0 to 3, so "porte"
    // starts at 4. The fragment is empty, so context, position and language are sent.
    programme->PriseTraiteUrlQorvProtocole(QUrl(QStringLiteral(
        "qorvetatselection:&contexte=une%20porte%20ouverte&position=4&selection=porte&fragment=&langue=fr")));
    emit f.Html()->PreteMoiEnWidget()->SignalDoubleCliquay(QStringLiteral("porte"), QString());
    ASSERT_EQ(contexte.count(), 1);
    EXPECT_EQ(fragment.count(), 0);
    EXPECT_EQ(contexte[0][0].toString(), QStringLiteral("porte"));
    EXPECT_EQ(contexte[0][1].toString(), QStringLiteral("une porte ouverte"));
    EXPECT_EQ(contexte[0][2].toInt(), 4);
    EXPECT_EQ(contexte[0][3].value<QorvDefs::eTypeDictionnaire>(), QorvDefs::kDicoDefinitions);
    EXPECT_EQ(contexte[0][4].toString(), QStringLiteral("fr"));

    // With a fragment, the word goes out with it through the other signal, without its context.
    programme->PriseTraiteUrlQorvProtocole(QUrl(QStringLiteral(
        "qorvetatselection:&contexte=une%20porte&position=4&selection=porte&fragment=porte_n1&langue=fr")));
    emit f.Html()->PreteMoiEnWidget()->SignalDoubleCliquay(QStringLiteral("porte"), QString());
    ASSERT_EQ(fragment.count(), 1);
    EXPECT_EQ(fragment[0][0].toString(), QStringLiteral("porte"));
    EXPECT_EQ(fragment[0][1].toString(), QStringLiteral("porte_n1"));
    EXPECT_EQ(fragment[0][2].value<QorvDefs::eTypeDictionnaire>(), QorvDefs::kDicoDefinitions);
    // Still 1 from the first double-click: one double-click never sends both signals.
    EXPECT_EQ(contexte.count(), 1);
}

TEST(BulleDef, UneLonguePageDefileJusquAuPremierSurlignement)
{
    Fenetre f(1, 1.0, Page(QString(), 60));
    ASSERT_TRUE(f.AttendsTaille());
    // The scrolling may come after the size has settled, so the position is asked for until it
    // passes 100 or 15 seconds go by.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return essais_ouvrages::EvalueValeur(f.Html(), QStringLiteral("window.scrollY")).toDouble() > 100; },
        15000))
        << "the anchor is at the end of the page";
}

// A related content of the real engine (a usage mark's description, in the
// bubble's presentation) in the bubble: measured by its own page, at two zooms.
TEST(BulleDef, UnePageDuMoteurSeMesureDansLaBulle)
{
    // The page is produced by the language engine, so the test stops here if its data did not
    // load.
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    ParametresLien const lien{{"parametresGenerateur", "langue=fr&typeGen=genOuvrage&leFragment="},
                              {"parametresContenu", "typeContenu=descriptionMarque&langueMarque=fr&noMarque=3"}};
    UniChaine const html = libparlance::DonneHTMLPourAffichage(*MoteurCorrecteur::Contexte(), lien, false,
                                                               OptionsXSL::kPresentationDefautPhylactere, false);
    // Makes sure that the engine gave the bubble's presentation; the sizes below would mean little
    // on another layout.
    ASSERT_TRUE(QString(html).contains(QStringLiteral("formatPhylactere")));
    int hauteurs[2] = {0, 0};
    double const zooms[2] = {1.0, 2.0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(zooms[i]);
        Fenetre f(0, zooms[i], QString(html));
        ASSERT_TRUE(f.AttendsTaille());
        EXPECT_EQ(f.bulle->DonneNombreMesuresDemandees(), 0) << "measured by the page, not given up";
        // 350 x 1 = 350, then 350 x 2 = 700, with no scroll bar added because the description is
        // short.
        EXPECT_EQ(f.Taille().width(), static_cast<int>(350 * zooms[i]));
        QString const texte =
            essais_ouvrages::Evalue(f.Html(), QStringLiteral("document.body.textContent")).simplified();
        EXPECT_GT(texte.size(), 5) << "the description is shown";
        hauteurs[i] = f.Taille().height();
        EXPECT_GT(hauteurs[i], 10);
        // Below the 400 pixel limit at both zooms, so neither height is cut and the comparison at
        // the end is between real text heights.
        EXPECT_LT(hauteurs[i], 400);
    }
    EXPECT_GT(hauteurs[1], hauteurs[0]) << "larger at the larger zoom";
}

} // namespace

