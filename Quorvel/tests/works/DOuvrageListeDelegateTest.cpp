// The painting of the word-family list, read off QImage renders in DejaVu Sans
// by properties (where the ink lies, its colours), never against a golden
// image; and the suppletive mention's click and pointer.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/works/DOuvrageListeDelegate.h"
#include "Quorvel/works/ModeleOuvrageListe.h"
#include "libguikit/views/DTreeView.h"

namespace {

using famille_reelle::Groupes;

// Option gives its rectangle this height and Peins its image, so a row fills the image exactly.
// The tests take the middle of a row from it: 24 / 2 = 12.
constexpr int kHauteur = 24;

// The columns where a pixel differs from the white background, or has the colour.
struct Encre {
    // Bounds are inclusive, and all four stay at -1 when no pixel matched. A test has to establish
    // that gauche is at least 0 before it reads a position out of the others.
    int gauche = -1;
    int droite = -1;
    int bas = -1;
    int haut = -1;
};

// Scans the columns from x0 up to but not including x1, clipped to the image, and widens the
// bounds for each pixel that garde accepts.
Encre Mesure(QImage const &image, int x0, int x1, std::function<bool(QColor const &)> const &garde)
{
    Encre e;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
            if (!garde(image.pixelColor(x, y)))
                continue;
            // Compared on each row, since a lower row may start further left than the first one
            // that held ink.
            if (e.gauche < 0 || x < e.gauche)
                e.gauche = x;
            e.droite = std::max(e.droite, x);
            e.bas = std::max(e.bas, y);
            // Rows are visited from the top down, so the first match fixes haut for good.
            if (e.haut < 0)
                e.haut = y;
        }
    }
    return e;
}

bool Sombre(QColor const &c)
{
    // The limit lies below the 140 where Gris begins, so no pixel counts as both; lightness 110 to
    // 139 belongs to neither.
    return c.lightness() < 110;
}

bool Gris(QColor const &c)
{
    // The upper limit leaves out the white background (255), and the red-blue gap leaves out
    // tinted pixels: (160, 160, 160) passes, (200, 160, 150) does not.
    return c.lightness() >= 140 && c.lightness() < 235 && std::abs(c.red() - c.blue()) < 12;
}

class DelegueOuvrageListe : public testing::Test {
protected:
    // Demarre does not fail the suite when the engine will not load; it leaves the result in
    // Moteur::code, for the tests that need real words to assert.
    static void SetUpTestSuite() { famille_reelle::Moteur::Demarre(); }
    static void TearDownTestSuite() { famille_reelle::Moteur::Arrete(); }

    void SetUp() override
    {
        // A size in pixels keeps the ink positions independent of the screen's resolution, which a
        // size in points would not.
        police.setPixelSize(14);
        proxy.setSourceModel(&modele);
        vue.setModel(&proxy);
        vue.setItemDelegate(&delegue);
        delegue.MetsMentionSuppletif(UniChaine(u" – ABC"_qs));
    }

    // Fills the source model. The tests then index modele directly and not the proxy, so their row
    // numbers are those of the source.
    void Remplis(CtrlDictionnaires::ListeGroupes const &g)
    {
        groupes = g;
        lignes.RemplisListe(groupes, police, true);
        lignes.AppliqueFiltre(UniChaine());
    }

    QStyleOptionViewItem Option(int largeur, QStyleOptionViewItem::ViewItemPosition position =
                                                 QStyleOptionViewItem::Middle) const
    {
        QStyleOptionViewItem option;
        // initFrom sets the rectangle and the state from the view, so the test's own values have
        // to be assigned after it.
        option.initFrom(&vue);
        option.rect = QRect(0, 0, largeur, kHauteur);
        option.font = police;
        // Enabled alone: no selection, focus or hover reaches the painting.
        option.state = QStyle::State_Enabled;
        option.widget = &vue;
        option.viewItemPosition = position;
        return option;
    }

    QImage Peins(QModelIndex const &index, QStyleOptionViewItem const &option)
    {
        QImage image(option.rect.width(), kHauteur, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels; the fill supplies the white that the measures
        // treat as background.
        image.fill(Qt::white);
        QPainter p(&image);
        delegue.paint(&p, option, index);
        p.end();
        return image;
    }

    // Members are built in this order and destroyed in reverse, so the delegate and lignes, which
    // are given pointers to the view and models, go before them.
    QFont police{QStringLiteral("DejaVu Sans")};
    DStandardItemModelOuvrageListe modele;
    DFiltreProxyOuvrageListe proxy;
    DTreeView vue;
    DOuvrageListeDelegate delegue{&vue};
    LignesOuvrageListe lignes{&modele, &proxy, &vue};
    CtrlDictionnaires::ListeGroupes groupes;
};

TEST_F(DelegueOuvrageListe, UnMotTropLargeEstEllipseDansSaCellule)
{
    QString const long_ = QString(60, QLatin1Char('M'));
    Remplis(Groupes({{{long_}, {u"MOT"_qs}}}));
    QImage const etroite = Peins(modele.index(0, 0), Option(120));
    Encre const e = Mesure(etroite, 0, 120, Sombre);
    ASSERT_GE(e.gauche, 5);
    EXPECT_LT(e.droite, 120);
    // The label holds the text of the latest paint, so it is read before the next call to Peins.
    EXPECT_TRUE(delegue.DonneLabelMot()->text().endsWith(QChar(0x2026)));
    // With room enough the word is drawn whole, from the 5-pixel margin.
    QImage const court = Peins(modele.index(1, 0), Option(300));
    Encre const c = Mesure(court, 0, 300, Sombre);
    EXPECT_EQ(delegue.DonneLabelMot()->text(), u"MOT"_qs);
    // The two pixels of play above the margin allow for the blank that a glyph carries on its left
    // side.
    EXPECT_GE(c.gauche, 5);
    EXPECT_LE(c.gauche, 7);
}

TEST_F(DelegueOuvrageListe, LeSuppletifEnItaliqueSuiviDeSaMentionGriseSurLaMemeLigneDeBase)
{
    // The same word twice, suppletive in row 0 and plain in row 1, so that any difference between
    // the renders comes from that flag.
    Remplis(Groupes({{{u"ABC"_qs, {}, {}, 0, 1, true}, {u"ABC"_qs}}}));
    QImage const suppletif = Peins(modele.index(0, 0), Option(300));
    EXPECT_EQ(delegue.DonneLabelMot()->textFormat(), Qt::RichText);
    EXPECT_TRUE(delegue.DonneLabelMot()->text().startsWith(u"<i>"_qs));
    QImage const droit = Peins(modele.index(1, 0), Option(300));
    EXPECT_NE(suppletif, droit);
    Encre const mot = Mesure(suppletif, 0, 300, Sombre);
    // The softened edges of dark letters are grey too, so the search starts after the last dark
    // column.
    Encre const mention = Mesure(suppletif, mot.droite + 1, 300, Gris);
    ASSERT_GE(mention.gauche, 0) << "no grey mention after the word";
    EXPECT_GT(mention.gauche, mot.droite);
    // Capitals without descenders: the lowest ink is the baseline.
    EXPECT_NEAR(mention.bas, mot.bas, 1);
    // The mention's font is 80 % of the row's: its capitals are shorter.
    EXPECT_LT(mention.bas - mention.haut, mot.bas - mot.haut);
    // No room left: the word takes the cell and the mention shrinks to nothing.
    QImage const serre = Peins(modele.index(0, 0), Option(30));
    Encre const grisSerre = Mesure(serre, 0, 30, Gris);
    EXPECT_LT(grisSerre.droite, 30);
}

TEST_F(DelegueOuvrageListe, UnMotBalise)
{
    Remplis(Groupes({{{u"<b>x</b>&amp;"_qs, {}, {}, 0, 1, true}}}));
    // Painted only for its effect on the label; the image is dropped.
    Peins(modele.index(0, 0), Option(600));
    // The word is escaped before the italic tags go round it, so "<b>" becomes "&lt;b&gt;" and
    // "&amp;" becomes "&amp;amp;": the label shows the characters as typed.
    EXPECT_EQ(delegue.DonneLabelMot()->text(), u"<i>&lt;b&gt;x&lt;/b&gt;&amp;amp;</i>"_qs);
}

TEST_F(DelegueOuvrageListe, LeSeparateurEtSesRetraits)
{
    // Two groups of one word give three rows, with the separator between them at row 1.
    Remplis(Groupes({{{u"a"_qs}}, {{u"b"_qs}}}));
    QModelIndex const separateur = modele.index(1, 0);
    ASSERT_TRUE(separateur.data(roles_ouvrage_liste::kSeparateur).toBool());
    auto const ligne = [](QColor const &c) { return c == QColor(229, 229, 229); };
    struct Cas {
        QStyleOptionViewItem::ViewItemPosition position;
        int gauche;
        int droite;
    };
    int const w = 200;
    // The 5-pixel indent applies only at the outer ends of a row. With w = 200, a right indent
    // makes 194 the last inked column, leaving 195 to 199 blank.
    for (Cas const &c : {Cas{QStyleOptionViewItem::Beginning, 5, w - 1}, Cas{QStyleOptionViewItem::End, 0, w - 6},
                         Cas{QStyleOptionViewItem::Middle, 0, w - 1}, Cas{QStyleOptionViewItem::OnlyOne, 5, w - 6}}) {
        QImage const image = Peins(separateur, Option(w, c.position));
        Encre const e = Mesure(image, 0, w, ligne);
        EXPECT_EQ(e.gauche, c.gauche) << c.position;
        EXPECT_NEAR(e.droite, c.droite, 1) << c.position;
        EXPECT_EQ(e.bas, kHauteur / 2) << c.position;
        // Nothing but the line.
        EXPECT_EQ(Mesure(image, 0, w, [](QColor const &x) { return x != Qt::white && x != QColor(229, 229, 229); }).gauche,
                  -1);
    }
}

TEST_F(DelegueOuvrageListe, LaLigneDesReglagesNeMontreQueLeBouton)
{
    auto *reglages = new QStandardItem;
    reglages->setData(true, roles_ouvrage_liste::kReglages);
    // The model takes ownership of the item, and being empty before, holds it at row 0.
    modele.appendRow(reglages);
    int const w = 400;
    QImage const image = Peins(modele.index(0, 0), Option(w));
    Encre const e = Mesure(image, 0, w, [](QColor const &c) { return c != Qt::white; });
    ASSERT_GE(e.gauche, 0);
    EXPECT_LE(e.gauche, 7);
    EXPECT_GT(e.droite, w * 3 / 4) << "the button spans the row";
    EXPECT_EQ(delegue.DonneBoutonReglages()->objectName(), u"BoutonCensure"_qs);
    EXPECT_FALSE(delegue.DonneBoutonReglages()->text().isEmpty());
}

TEST_F(DelegueOuvrageListe, LaMentionSuppletiveReagitALaSouris)
{
    Remplis(Groupes({{{u"ABC"_qs, {}, {}, 0, 1, true}, {u"DEF"_qs}}}));
    QStyleOptionViewItem const option = Option(300);
    QImage const image = Peins(modele.index(0, 0), option);
    Encre const mot = Mesure(image, 0, 300, Sombre);
    Encre const mention = Mesure(image, mot.droite + 1, 300, Gris);
    ASSERT_GE(mention.gauche, 0);
    // Both points are taken from the measured ink, so they follow the font's real widths.
    QPoint const surMention((mention.gauche + mention.droite) / 2, kHauteur / 2);
    QPoint const surMot((mot.gauche + mot.droite) / 2, kHauteur / 2);
    QSignalSpy clics(&delegue, &DOuvrageListeDelegate::SignalSuppletifClique);
    auto const evenement = [](QEvent::Type type, QPoint p) {
        return QMouseEvent(type, QPointF(p), QPointF(p), Qt::LeftButton,
                           type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    };
    QMouseEvent deplace = evenement(QEvent::MouseMove, surMention);
    // False means the delegate did not consume the event, which stays available to the view.
    EXPECT_FALSE(delegue.editorEvent(&deplace, &modele, option, modele.index(0, 0)));
    EXPECT_EQ(vue.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Sent after the move over the mention, to show that the hand cursor is taken back.
    QMouseEvent ailleurs = evenement(QEvent::MouseMove, surMot);
    delegue.editorEvent(&ailleurs, &modele, option, modele.index(0, 0));
    EXPECT_EQ(vue.viewport()->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent relache = evenement(QEvent::MouseButtonRelease, surMention);
    EXPECT_FALSE(delegue.editorEvent(&relache, &modele, option, modele.index(0, 0)));
    EXPECT_EQ(clics.count(), 1);
    QMouseEvent relacheMot = evenement(QEvent::MouseButtonRelease, surMot);
    delegue.editorEvent(&relacheMot, &modele, option, modele.index(0, 0));
    // A word that is not suppletive has no mention.
    QMouseEvent relacheAutre = evenement(QEvent::MouseButtonRelease, surMention);
    delegue.editorEvent(&relacheAutre, &modele, option, modele.index(1, 0));
    // Still the one click from the mention: neither the release on the word nor the one on row 1
    // added to it.
    EXPECT_EQ(clics.count(), 1);
}

TEST_F(DelegueOuvrageListe, DesMotsReelsSePeignentSansEncombre)
{
    // Without a loaded engine MotsReels returns an empty list, so this tells a failed load from a
    // module without words.
    ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
    CtrlDictionnaires::ListeGroupes const reels = famille_reelle::Moteur::MotsReels(1, 40);
    ASSERT_FALSE(reels.empty());
    Remplis(reels);
    for (int r = 0; r < modele.rowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            QImage const image = Peins(modele.index(r, c), Option(c == 0 ? 160 : 80));
            Encre const e = Mesure(image, 0, image.width(), [](QColor const &x) { return x != Qt::white; });
            // Separators and the second column are painted as well, but only a word cell is
            // required to leave ink.
            if (c == 0 && !modele.index(r, 0).data(roles_ouvrage_liste::kSeparateur).toBool())
                EXPECT_GE(e.gauche, 0) << r;
        }
    }
}

} // namespace
