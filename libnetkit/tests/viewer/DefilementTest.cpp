// Scrolling, anchors, find, selection and zoom of the viewer, on a real engine;
// and the pure readers behind them: the selection rectangles, the note rectangle
// and the string literals given to page scripts.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

#include "libguikit/composites/BarreRecherche.h"
#include "libnetkit/tests/viewer/VueTestAfficheur.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

using soutien_afficheur::Attends;
using soutien_afficheur::VueTest;

namespace {

// Larger by default than the test window on both axes, so both scroll positions can move. Without
// the margin, page offsets equal the sizes given here.
QString PageHauteDefilement(int hauteur = 5000, int largeur = 3000)
{
    return QStringLiteral("<html><body style='margin:0'><div style='height:%1px;width:%2px'>haut</div></body></html>")
        .arg(hauteur)
        .arg(largeur);
}

int ScriptsContenantDefilement(DAfficheurHtmlQWebKitGenerique const &a, QString const &morceau)
{
    int n = 0;
    for (QWebEngineScript const &s : a.DonneProfil()->scripts()->toList())
        if (s.sourceCode().contains(morceau))
            ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------- pure readers

TEST(LitteralJavaScript, RelitLeTexteEtNeFermeRien)
{
    QString const longue(10000, u'x');
    QString const lignes = QString(QChar(0x2028)) + QStringLiteral("a") + QChar(0x2029);
    for (QString const &texte :
         {QString(), QStringLiteral("a\"b"), QStringLiteral("a'b"), QStringLiteral("\\"), QStringLiteral("\\\""),
          QStringLiteral("</script><script>alert(1)</script>"), QStringLiteral("ligne\nsuite\r\t\x01"), lignes,
          QStringLiteral("l’été ☃ 😀"), longue}) {
        QString const lit = OutilsAfficheurHtml::LitteralJavaScript(texte);
        // Inside a script element, </ can end the script in the middle of a string, and U+2028 and
        // U+2029 count as line ends in older JavaScript.
        EXPECT_FALSE(lit.contains(QStringLiteral("</"))) << lit.toStdString();
        EXPECT_FALSE(lit.contains(QChar(0x2028)));
        EXPECT_FALSE(lit.contains(QChar(0x2029)));
        // A JSON parser reads the literal back. QJsonDocument takes an array or an object at the
        // top, so the string is wrapped in brackets, and the first element must equal the source
        // text.
        QJsonDocument const d = QJsonDocument::fromJson((u'[' + lit + u']').toUtf8());
        ASSERT_TRUE(d.isArray()) << lit.toStdString();
        EXPECT_EQ(d.array().at(0).toString(), texte);
    }
    // A lone surrogate stays one code unit, escaped.
    QString const seule = QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00);
    // Compared as text, because the round trip above goes through UTF-8, which cannot carry a lone
    // surrogate. The letter between the two halves keeps them from forming a pair.
    EXPECT_EQ(OutilsAfficheurHtml::LitteralJavaScript(seule), QStringLiteral("\"\\ud800a\\udc00\""));
}

// The reader splits the text at semicolons, drops a malformed part while keeping its neighbours,
// and subtracts the second argument from y alone: with 15, y 20 becomes 5 and y 6 becomes -9,
// above the visible area.
TEST(RectanglesSelection, LusParPartiesEtRelatifsAuDefilement)
{
    QString const deux = QStringLiteral("((10, 20), (30, 40));((5, 6), (7, 8))");
    EXPECT_EQ(OutilsAfficheurHtml::LisRectanglesSelection(deux, 0),
              (QList<QRect>{QRect(10, 20, 30, 40), QRect(5, 6, 7, 8)}));
    EXPECT_EQ(OutilsAfficheurHtml::LisRectanglesSelection(deux, 15),
              (QList<QRect>{QRect(10, 5, 30, 40), QRect(5, -9, 7, 8)}));
    struct Cas {
        char const *texte;
        QList<QRect> attendus;
    };
    QRect const r(1, 2, 3, 4);
    // The range cases turn on position plus size having to fit an int: 0 + 2147483647 does and is
    // kept, 2147483647 + 1 does not and the rectangle is dropped, not wrapped. A third pair after
    // the size is ignored, and spaces around the numbers are optional.
    Cas const cas[] = {
        {"", {}},
        {";", {}},
        {";;;", {}},
        {"((1, 2), (3, 4));", {r}},
        {" ((1,2),(3,4)) ; ((1, 2), (3, 4))", {r, r}},
        {"((1, 2), (3))", {}},
        {"((1, 2))", {}},
        {"(1, 2, 3, 4)", {}},
        {"1, 2), (3, 4", {}},
        {"((1, 2), (3, 4), (5, 6))", {r}},
        {"((a, 2), (3, 4));((1, 2), (3, 4))", {r}},
        {"((1.5, 2), (3, 4))", {}},
        {"((, 2), (3, 4))", {}},
        {"((99999999999, 2), (3, 4))", {}},
        {"((2147483647, 0), (2, 1))", {}},
        {"((0, 2147483647), (1, 1))", {}},
        {"((-2147483648, 2147483647), (1, 1))", {}},
        {"((0, 0), (-2147483648, 1))", {}},
        {"((0, 0), (2147483647, 1))", {QRect(0, 0, INT_MAX, 1)}},
        {"((-2147483648, 0), (1, 1))", {QRect(INT_MIN, 0, 1, 1)}},
        {"((-5, -6), (7, 8))", {QRect(-5, -6, 7, 8)}},
        {"(", {}},
        {"()", {}},
        {"(())", {}},
        {"((((((((", {}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(OutilsAfficheurHtml::LisRectanglesSelection(QString::fromLatin1(c.texte), 0), c.attendus) << c.texte;
    // The shift itself never leaves int.
    EXPECT_TRUE(OutilsAfficheurHtml::LisRectanglesSelection(QStringLiteral("((0, -2147483648), (1, 1))"), 1).isEmpty());
}

// DonneRectNote gives the box of the note colour. An edge that is not found stays at the edge of
// the image, so an image without that colour gives its whole area.
TEST(RectangleNote, BoiteDeLaCouleurLeLongDeDeuxLignes)
{
    QRgb const note = qRgb(252, 237, 191);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(image), QRect(0, 0, 400, 300));
    for (int y = 40; y <= 90; ++y)
        image.setPixel(200, y, note);
    for (int x = 10; x <= 200; ++x)
        image.setPixel(x, 40, note);
    // Both corners are included, which makes the box 191 wide and 51 high. Column 200 is the
    // middle of the 400-pixel image.
    QRect const attendu = QRect(QPoint(10, 40), QPoint(200, 90));
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(image), attendu);
    // The same colour with less alpha is not the note colour.
    QImage transparente = image;
    for (int y = 40; y <= 90; ++y)
        transparente.setPixel(200, y, qRgba(252, 237, 191, 128));
    // The horizontal line still has opaque note pixels at y 40, from x 10 to 199, yet the top goes
    // back to 0: it is read where the vertical line stands, not searched for over the whole image.
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(transparente).top(), 0);
    // An indexed image is read through its colour table.
    QImage indexee(400, 300, QImage::Format_Indexed8);
    // For this format setPixel takes an index into the table, not a colour: 0 is white and 1 the
    // note colour.
    indexee.setColorTable({qRgb(255, 255, 255), note});
    indexee.fill(0);
    for (int y = 40; y <= 90; ++y)
        indexee.setPixel(200, y, 1);
    for (int x = 10; x <= 200; ++x)
        indexee.setPixel(x, 40, 1);
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(indexee), attendu);
    // Degenerate sizes.
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(QImage()), QRect(0, 0, 0, 0));
    QImage colonne(1, 50, QImage::Format_RGB32);
    colonne.fill(note);
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(colonne), QRect(0, 0, 1, 50));
    QImage ligne(50, 1, QImage::Format_RGB32);
    ligne.fill(Qt::black);
    ligne.setPixel(25, 0, note);
    // The one note pixel, in the middle column 25, gives the left edge; the right edge stays at
    // the last column, 49.
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(ligne), QRect(QPoint(25, 0), QPoint(49, 0)));
    QImage grande(4000, 6000, QImage::Format_RGB32);
    grande.fill(note);
    EXPECT_EQ(DAfficheurHtmlQWebKitGenerique::DonneRectNote(grande), QRect(0, 0, 4000, 6000));
}

// ---------------------------------------------------------------- scrolling

TEST(Defilement, PolitiquesParScriptEtScriptDeProfilUniqueParAxe)
{
    // A policy becomes an overflow value: ePolitiqueJamais gives hidden, ePolitiqueToujours
    // scroll, ePolitiqueSelonBesoin auto. It is kept in the viewer's state, applied to the current
    // page, and held in one profile script per axis for the pages to come.
    VueTest v;
    // Without a view: recorded, applied when the view comes.
    v.a->ActualiserPolitiqueBarreDefilement(eOrientationHorizontale, ePolitiqueJamais);
    EXPECT_EQ(v.a->DonneEtat().mesPolitiquesBarres.at(eOrientationHorizontale), ePolitiqueJamais);
    ASSERT_TRUE(v.Charge(PageHauteDefilement()));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.style.overflowX")).toString(), QStringLiteral("hidden"));
    v.a->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueToujours);
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.style.overflowY")).toString(), QStringLiteral("scroll"));
    QWebEngineScript s = v.a->DonneScriptBarre(eOrientationVerticale);
    EXPECT_EQ(s.sourceCode(), QStringLiteral("document.body.style.overflowY=\"scroll\";"));
    // The script writes to document.body, which does not exist yet when the document is created.
    EXPECT_EQ(s.injectionPoint(), QWebEngineScript::DocumentReady);
    EXPECT_EQ(ScriptsContenantDefilement(*v.a, QStringLiteral("overflowY")), 1);
    v.a->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueJamais);
    // Still one: with two scripts for the same axis a new page would run both, and their order
    // would decide.
    EXPECT_EQ(ScriptsContenantDefilement(*v.a, QStringLiteral("overflowY")), 1);
    EXPECT_EQ(v.a->DonneScriptBarre(eOrientationVerticale).sourceCode(),
              QStringLiteral("document.body.style.overflowY=\"hidden\";"));
    v.a->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueSelonBesoin);
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.style.overflowY")).toString(), QStringLiteral("auto"));
    // A later page gets the policies from the profile scripts, the view re-created too.
    v.a->PeutCacher();
    v.a->DoitAfficher();
    EXPECT_EQ(ScriptsContenantDefilement(*v.a, QStringLiteral("overflowX")), 1);
    ASSERT_TRUE(v.Charge(QStringLiteral("<p>autre</p>")));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.style.overflowX")).toString(), QStringLiteral("hidden"));
    EXPECT_EQ(v.Evalue(QStringLiteral("document.body.style.overflowY")).toString(), QStringLiteral("auto"));
}

// A scroll takes effect in the page some time after the call, so positions are read back with a
// wait. One given without a view stays in the state until a page can take it.
TEST(Defilement, PositionsLuesPoseesEtRejoueesSurUneNouvelleVue)
{
    VueTest v;
    EXPECT_EQ(v.a->DonnePositionBarreDefilement(eOrientationVerticale), 0);
    EXPECT_EQ(v.a->DonnePositionDefilement(), QPoint());
    ASSERT_TRUE(v.Charge(PageHauteDefilement()));
    v.a->MetsPositionBarreDefilement(eOrientationVerticale, 500);
    v.a->MetsPositionBarreDefilement(eOrientationHorizontale, 120);
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 500; }));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationHorizontale) == 120; }));
    EXPECT_EQ(v.a->DonnePositionDefilement(), QPoint(120, 500));
    // The page's reports are recorded.
    EXPECT_TRUE(Attends([&] { return v.a->SauvegardeBarreDefilement(true, true) > 0; }));
    // Given while there is no view: replayed once into the next one.
    v.a->PeutCacher();
    v.a->MetsPositionBarreDefilement(eOrientationVerticale, 700);
    v.a->DoitAfficher();
    ASSERT_TRUE(Attends([&] { return v.a->JavascriptEstAccessible(); }));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 700; }));
    // The stored position is cleared once replayed, or a later view would jump to it again.
    EXPECT_TRUE(v.a->DonneEtat().mesPositionsBarres.empty());
    // Defile moves the drawn pixels, not the page.
    v.a->Defile(0, 40);
    // A position that must not change cannot be waited for; the fixed delay gives a stray scroll
    // time to show.
    QTest::qWait(100);
    EXPECT_EQ(v.a->DonnePositionBarreDefilement(eOrientationVerticale), 700);
}

// Saved positions are numbered from 1, and 0 means there was nothing to save. With a view,
// restoring with true as second argument removes the point. A new id is one above the highest
// still stored: with 2 gone and 1 left the next is 2 again, and with 2 stored it is 3.
TEST(Defilement, IdentifiantsDesPositionsSauvegardeesEtRestauration)
{
    VueTest v;
    EXPECT_EQ(v.a->SauvegardeBarreDefilement(true, true), 0);
    EXPECT_FALSE(v.a->RestaureBarreDefilement(1, false));
    ASSERT_TRUE(v.Charge(PageHauteDefilement()));
    // Gives the viewer a position as a report from the page would, so the saved values are known
    // without scrolling.
    v.a->PriseEnregistrePositionScroll(12.5, 300);
    EXPECT_EQ(v.a->SauvegardeBarreDefilement(false, false), 1);
    v.a->PriseEnregistrePositionScroll(0, 900);
    EXPECT_EQ(v.a->SauvegardeBarreDefilement(true, false), 2);
    EXPECT_TRUE(v.a->RestaureBarreDefilement(2, true));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 900; }));
    EXPECT_FALSE(v.a->RestaureBarreDefilement(2, false));
    EXPECT_EQ(v.a->SauvegardeBarreDefilement(true, true), 2);
    EXPECT_TRUE(v.a->RestaureBarreDefilement(1, true));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 300; }));
    EXPECT_EQ(v.a->SauvegardeBarreDefilement(true, true), 3);
    // Saved points outlive the view; without one a restore only answers.
    v.a->PeutCacher();
    EXPECT_TRUE(v.a->RestaureBarreDefilement(3, true));
    // The second call succeeds too: without a view the point is not used up, unlike id 2 above.
    EXPECT_TRUE(v.a->RestaureBarreDefilement(3, true));
}

// DefileVersAncre passes over an anchor hidden by an ancestor and centres the visible one of the
// same name: at 3000 pixels, in a window 400 high, the scroll position is 3000 - 200 = 2800.
TEST(Defilement, AncresCacheesSauteesEtNomsQuelconques)
{
    VueTest v;
    // The second 3000-pixel block leaves room below the anchor; near the end of the page the
    // scroll would stop before centring it.
    ASSERT_TRUE(v.Charge(QStringLiteral(
        "<html><body style='margin:0'><div style='display:none'><div><a name='cible'>x</a></div></div>"
        "<div style='height:3000px'></div><a name='cible' id='vraie'>ici</a><div style='height:3000px'></div>"
        "<div id='autre' style='position:absolute;top:4000px'></div></body></html>")));
    int const demiHauteur = v.Evalue(QStringLiteral("window.innerHeight / 2")).toInt();
    v.a->DefileVersAncre(UniChaine(u"cible"));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 3000 - demiHauteur; }))
        << v.a->DonnePositionBarreDefilement(eOrientationVerticale);
    // Names that would break out of a string literal name an anchor like any other.
    QString const noms[] = {QStringLiteral("a\"); window.pirate = 1; (\""), QStringLiteral("b'); window.pirate = 1; ('"),
                            QStringLiteral("c\\\"); window.pirate = 1; //"),
                            QStringLiteral("</script><script>window.pirate = 1</script>"),
                            QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0x2028), QString(10000, u'n')};
    for (QString const &nom : noms) {
        // Goes back to the top and replaces the former anchor, so reaching the expected position
        // is due to this name. The container is placed absolutely, which keeps it at 4000 whatever
        // the flow holds.
        v.Evalue(QStringLiteral("window.scrollTo(0, 0); var e = document.getElementById('autre'); "
                                "e.innerHTML = ''; var a = document.createElement('a'); a.name = %1; "
                                "e.appendChild(a); true;")
                     .arg(OutilsAfficheurHtml::LitteralJavaScript(nom)));
        v.a->DefileVersAncre(UniChaine(nom));
        EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 4000 - demiHauteur; }))
            << nom.left(40).toStdString();
        // typeof answers "undefined" for a missing variable instead of throwing; another answer
        // would mean that part of a name had run as code.
        EXPECT_EQ(v.Evalue(QStringLiteral("typeof window.pirate")).toString(), QStringLiteral("undefined"));
    }
    // An unknown name leaves the page at its top.
    v.a->MetsPositionBarreDefilement(eOrientationVerticale, 800);
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 800; }));
    v.a->DefileVersAncre(UniChaine(u"inconnue"));
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) == 0; }));
}

// ---------------------------------------------------------------- find

namespace {

// The find bar with the results it was given, in order.
class BarreRechercheEnregistree : public BarreRecherche {
public:
    BarreRechercheEnregistree() : BarreRecherche(nullptr, false, true, true, false) {}
    QList<QPair<int, int>> occurrences;
    // Records the pair, then passes it on, so the bar still updates as it would without the
    // recording.
    void ActualiseOccurrences(int const &courante, int const &total) override
    {
        occurrences.append({courante, total});
        BarreRecherche::ActualiseOccurrences(courante, total);
    }
};

} // namespace

TEST(Recherche, BarreCompteurApostropheEtOptions)
{
    // Declared before the view, so it is destroyed after the viewer that holds a pointer to it.
    BarreRechercheEnregistree barre;
    VueTest v(&barre);
    EXPECT_EQ(v.a->PreteWidgetRecherche(), &barre);
    EXPECT_EQ(barre.DonneCallback(), v.a);
    // With case ignored, L’été, l’été and l’Été match, while the last Été has no l before it: 3
    // occurrences. With the exact case l’été alone matches: 1.
    ASSERT_TRUE(v.Charge(QStringLiteral("<p>L’été, l’été et encore l’Été. Été.</p>")));
    barre.show();
    QLineEdit *champ = barre.PreteInterface().champRecherche;
    // Typed with a straight apostrophe, found with the typographic one.
    // (QTest types ASCII only: the field gets the text as an edit would give it.)
    QTest::keyClicks(champ, QStringLiteral("l'"));
    champ->setText(QStringLiteral("l'été"));
    // setText() does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand.
    emit champ->textEdited(champ->text());
    EXPECT_TRUE(Attends([&] { return barre.PreteInterface().compteur->text() == QStringLiteral("1/3"); }))
        << barre.PreteInterface().compteur->text().toStdString();
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_TRUE(Attends([&] { return barre.PreteInterface().compteur->text() == QStringLiteral("2/3"); }));
    // Match case: the options change, the old highlighting is cleared first, then
    // the new search counts only the exact case.
    barre.occurrences.clear();
    barre.PreteActionCasse()->trigger();
    EXPECT_TRUE(Attends([&] { return barre.PreteInterface().compteur->text() == QStringLiteral("1/1"); }))
        << barre.PreteInterface().compteur->text().toStdString();
    ASSERT_FALSE(barre.occurrences.isEmpty());
    EXPECT_EQ(barre.occurrences.front(), qMakePair(0, 0));
    // An empty text clears the search and shows no occurrence.
    champ->clear();
    barre.PriseTexteEditer();
    EXPECT_EQ(barre.occurrences.back(), qMakePair(0, 0));
    EXPECT_FALSE(barre.PreteInterface().compteur->isVisible());
    // Texts of every kind are only searched for.
    for (QString const &t : {QStringLiteral("</script>\"'\\"), QString(QChar(0xDC00)), QString(10000, u'é')}) {
        champ->setText(t);
        barre.PriseTexteEditer();
        QTest::qWait(50);
    }
    EXPECT_TRUE(v.a->JavascriptEstAccessible());
    // A script that still answers shows that the page survived these searches.
    EXPECT_EQ(v.Evalue(QStringLiteral("1+1")).toInt(), 2);
    // Without a find widget nothing is searched and nothing breaks.
    VueTest sans;
    EXPECT_EQ(sans.a->PreteWidgetRecherche(), nullptr);
    sans.a->CallbackRecherche();
    sans.a->CallbackNettoyerRecherche();
    sans.a->PriseFindText(QStringLiteral("x"), {});
}

// ---------------------------------------------------------------- selection

TEST(Selection, ToutSelectionnerCopierEtRectangles)
{
    VueTest v;
    EXPECT_TRUE(v.a->DonneSelectionTexte().EstVide());
    v.a->SelectionneTout();
    v.a->CopierSelection();
    ASSERT_TRUE(v.Charge(QStringLiteral("<body style='margin:0'><p id='p'>Bonjour à tous</p>"
                                        "<div style='height:3000px'></div></body>")));
    // Emptied first, so that the text found afterwards comes from this copy and not from an
    // earlier one.
    QGuiApplication::clipboard()->clear();
    v.a->SelectionneTout();
    EXPECT_TRUE(Attends([&] { return QString(v.a->DonneSelectionTexte()).contains(QStringLiteral("Bonjour à tous")); }));
    v.a->CopierSelection();
    EXPECT_TRUE(Attends([&] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("Bonjour à tous")); }));
    // The selection is removed so that the next wait is met by ExecuteWebAction and not by the
    // earlier SelectionneTout.
    v.Evalue(QStringLiteral("window.getSelection().removeAllRanges(); true"));
    v.a->ExecuteWebAction(QWebEnginePage::SelectAll);
    EXPECT_TRUE(Attends([&] { return !v.a->DonneSelectionTexte().EstVide(); }));
    // The rectangles a page script reports, relative to the visible area.
    QString const rects = QStringLiteral("((10, 20), (30, 40));((5, 6), (7, 8))");
    EXPECT_EQ(v.a->ParseSelectionRects(UniChaine(rects)), (QList<QRect>{QRect(10, 20, 30, 40), QRect(5, 6, 7, 8)}));
    v.a->MetsPositionBarreDefilement(eOrientationVerticale, 15);
    // ParseSelectionRects subtracts the current scroll position, so the page must have reached 15
    // before the text is parsed.
    ASSERT_TRUE(Attends([&] { return v.a->DonnePositionDefilement().y() == 15; }));
    QString const depuisPage = v.Evalue(QStringLiteral("'((10, 20), (30, 40));((5, 6), (7, 8))'")).toString();
    EXPECT_EQ(v.a->ParseSelectionRects(UniChaine(depuisPage)), (QList<QRect>{QRect(10, 5, 30, 40), QRect(5, -9, 7, 8)}));
    EXPECT_TRUE(v.a->ParseSelectionRects(UniChaine()).isEmpty());
    v.a->ActiveSelectionMotSurSimpleClic(true);
    EXPECT_TRUE(v.a->SelectionMotSurSimpleClic());
}

// ---------------------------------------------------------------- zoom

TEST(Zoom, GardeAuTraversDesVuesEtBornes)
{
    // The viewer keeps the zoom and the view follows it: a factor given before the first page is
    // applied when the view comes, and again when the view is re-created or shown.
    VueTest v;
    EXPECT_EQ(v.a->DonneZoom(), 1.0);
    v.a->Zoom(3.0);
    EXPECT_EQ(v.a->DonneZoom(), 3.0);
    ASSERT_TRUE(v.Charge(QStringLiteral("<p>z</p>")));
    EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), 3.0);
    v.a->PeutCacher();
    v.a->DoitAfficher();
    EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), 3.0);
    v.fenetre->hide();
    // Changed on the view alone while the window is hidden; showing it again puts the viewer's 3.0
    // back.
    v.Vue()->setZoomFactor(1.0);
    v.fenetre->show();
    EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), 3.0);
    v.a->PriseZoom(2.0);
    EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), 2.0);
    struct Cas {
        double donne;
        double attendu;
    };
    // Factors are held between 0.25 and 5.0. NaN compares false with both bounds, so a plain clamp
    // would let it through; here it has to become 0.25. The last case shows that an ordinary
    // factor still passes unchanged after the extreme ones.
    Cas const cas[] = {{0.0, 0.25}, {-1.0, 0.25}, {1e300, 5.0}, {std::numeric_limits<double>::infinity(), 5.0},
                       {-std::numeric_limits<double>::infinity(), 0.25}, {std::nan(""), 0.25}, {1.5, 1.5}};
    for (Cas const &c : cas) {
        v.a->Zoom(c.donne);
        EXPECT_DOUBLE_EQ(v.a->DonneZoom(), c.attendu) << c.donne;
        EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), c.attendu) << c.donne;
    }
}
