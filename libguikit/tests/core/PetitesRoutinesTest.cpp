// Colours, the painter guard, the accessibility texts and the link-tag interface.

#include <array>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/BaliseLien.h"
#include "libguikit/core/RoutinesCouleurs.h"
#include "libguikit/core/StPainterEtat.h"

namespace {

using namespace RoutinesGeneralesQt;

// Each colour goes to hue, saturation and brightness and back. Hue is in degrees, the other two
// run from 0 to 1: orange (255, 128, 0) gives 60 × 128 / 255 = 30.117647.
TEST(Couleurs, RgbToHsbAndBack)
{
    struct Cas {
        char const *nom;
        unsigned char r, g, b;
        float h, s, v;
    };
    static Cas const kCas[] = {
        {"noir", 0, 0, 0, -1.0f, 0.0f, 0.0f},
        {"gris", 128, 128, 128, 0.0f, 0.0f, 128.0f / 255.0f},
        {"rouge", 255, 0, 0, 0.0f, 1.0f, 1.0f},
        {"vert", 0, 255, 0, 120.0f, 1.0f, 1.0f},
        {"bleu", 0, 0, 255, 240.0f, 1.0f, 1.0f},
        {"magenta", 255, 0, 255, 300.0f, 1.0f, 1.0f},
        {"orange", 255, 128, 0, 30.117647f, 1.0f, 1.0f},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // 9 is no expected value for any of the three outputs, so an output left unwritten fails
        // the comparison.
        float h = 9, s = 9, v = 9;
        ConvertirRGBVersHSB(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(v, c.v, 1e-6);
        // Black comes back with hue -1, which marks it as having no hue, so the return trip is
        // skipped for it; grey has hue 0 and does make the trip.
        if (h >= 0) {
            unsigned char r = 1, g = 1, b = 1;
            ConvertirHSBVersRGB(h, s, v, r, g, b);
            EXPECT_EQ(r, c.r);
            EXPECT_EQ(g, c.g);
            EXPECT_EQ(b, c.b);
        }
    }
    unsigned char r, g, b;
    ConvertirHSBVersRGB(120, 1, 1, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 255, 0}));
    // 360 is not wrapped round to 0: the expected colour is magenta, where hue 0 would give red.
    ConvertirHSBVersRGB(360, 1, 1, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 255})) << "360 falls in the last case";
    // These last two calls have no expectation on the colour. Converting an out-of-range or NaN
    // float to an integer is undefined in C++, so what counts is that both calls return normally.
    ConvertirHSBVersRGB(1e30f, 1, 1, r, g, b); // far outside: no undefined conversion
    ConvertirHSBVersRGB(std::numeric_limits<float>::quiet_NaN(), 1, 1, r, g, b);
}

TEST(Couleurs, HtmlMixDarkerLighter)
{
    EXPECT_EQ(CouleurVersHtml(QColor(255, 0, 10, 3)), QStringLiteral("#ff000a"));
    // The mix is the truncated mean of each channel, alpha included: (255 + 0) / 2 gives 127.
    EXPECT_EQ(MelangeCouleurs(QColor(255, 255, 255, 255), QColor(0, 0, 0, 0)), QColor(127, 127, 127, 127));
    EXPECT_EQ(PlusFonce(QColor(200, 100, 50, 70), 100), QColor(0, 0, 0, 70));
    // The value 46 fixes the rounding: 10 percent of 51 is 5.1, cut to 5 before it is taken away.
    // Truncating 45.9 instead would give 45. Alpha keeps its 70.
    EXPECT_EQ(PlusFonce(QColor(200, 100, 51, 70), 10), QColor(180, 90, 46, 70));
    EXPECT_EQ(PlusFonce(QColor(200, 100, 50, 70), 250), QColor(0, 0, 0, 70)) << "above 100 counts as 100";
    EXPECT_EQ(PlusPale(QColor(10, 20, 30, 40), 150), QColor(255, 255, 255, 40));
    // The share added is cut the same way: half of the 155 missing from 100 is 77.5, so 177, and
    // half of 255 gives 127.
    EXPECT_EQ(PlusPale(QColor(0, 100, 255, 40), 50), QColor(127, 177, 255, 40));
}

TEST(Couleurs, RecolouringAOneColourImage)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(10, 20, 30, 80));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    ModifieTeinteImageMonochrome(image, QColor(10, 20, 30), QColor(200, 100, 50));
    EXPECT_EQ(image.pixel(0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 80);
    // qRgb sets alpha to 255 while this pixel keeps 80, so both sides are masked down to their
    // colour bits.
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFFu, qRgb(200, 100, 50) & 0xFFFFFFu);
    // Other formats are converted first; a null image is left alone.
    QImage gris(2, 2, QImage::Format_Grayscale8);
    gris.fill(0);
    ModifieTeinteImageMonochrome(gris, QColor(0, 0, 0), QColor(0, 0, 255));
    // A depth of 32 shows that the caller's own 8-bit image was replaced by the converted one.
    EXPECT_EQ(gris.depth(), 32);
    EXPECT_EQ(gris.pixel(1, 1) & 0xFFFFFFu, 0x0000FFu);
    QImage nulle;
    ModifieTeinteImageMonochrome(nulle, QColor(0, 0, 0), QColor(1, 1, 1));
    EXPECT_TRUE(nulle.isNull());
}

TEST(StPainterEtat, RestoresOnEveryExitInReverseOrder)
{
    // Two copies of a guard would both undo the same saved state when destroyed, so the type has
    // to refuse copying.
    static_assert(!std::is_copy_constructible_v<StPainterEtat>);
    static_assert(!std::is_copy_assignable_v<StPainterEtat>);
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setPen(Qt::red);
    {
        StPainterEtat exterieur(&p);
        p.setPen(Qt::green);
        {
            StPainterEtat interieur(&p);
            p.setPen(Qt::blue);
        }
        // Leaving the inner block brings back green, the pen at the time the inner guard was
        // built, and not the red from before the outer one.
        EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    }
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    try {
        StPainterEtat garde(&p);
        p.setPen(Qt::yellow);
        // Unwinding destroys the guard before the handler is entered, so the red pen is back by
        // the next check.
        throw std::runtime_error("dessin interrompu");
    } catch (std::runtime_error const &) {
    }
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    p.end();
}

TEST(AccessibiliteQt, CategoryInFull)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    };
    // The text is cut at its last comma, tags are dropped, and the full category is put after the
    // cut. Without a comma nothing is kept in front, which is why "chat" alone gives ", nom
    // masculin. ".
    static Cas const kCas[] = {
        {"virgule", u"chat, n. m.", u"chat, nom masculin. "},
        {"balises", u"<b>chat</b>, n. m.", u"chat, nom masculin. "},
        {"sans virgule", u"chat", u", nom masculin. "},
        {"derniere virgule", u"a, b, n. m.", u"a, b, nom masculin. "},
        {"vide", u"", u", nom masculin. "},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AccessibiliteQt::MettreCategorieAuLong(UniChaine(c.texte), UniChaine(u"nom masculin")),
                  UniChaine(c.attendu));
    }
    EXPECT_EQ(AccessibiliteQt::kVirgule + AccessibiliteQt::kRaccourciClavier + AccessibiliteQt::kEspace,
              UniChaine(u", raccourci clavier "));
    EXPECT_EQ(AccessibiliteQt::kPoint, UniChaine(u". "));
}

// A result of 0 has several meanings: pattern absent, pattern empty, text empty, or a match at the
// very start. A caller cannot tell them apart from the number alone.
TEST(AccessibiliteQt, FirstOccurrence)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *motif;
        int attendu;
    };
    static Cas const kCas[] = {
        {"au milieu", u"abc<contenu>def", u"<contenu>", 3},
        {"absent", u"abc", u"<contenu>", 0},
        {"texte egal au motif", u"<contenu>", u"<contenu>", 0},
        {"a la fin exacte", u"abc<contenu>", u"<contenu>", 3},
        {"deux fois: la premiere", u"x<contenu>y<contenu>", u"<contenu>", 1},
        {"motif vide", u"abc", u"", 0},
        {"texte vide", u"", u"<contenu>", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AccessibiliteQt::TrouvePosPremiereOccurence(UniChaine(c.texte), UniChaine(c.motif)), c.attendu);
    }
}

class LienDeTest : public BaliseLien {
public:
    UniChaine GenereLien(UniChaine const &cible, UniChaine const &texte) override
    {
        return UniChaine(u"<a href=\"") + cible + UniChaine(u"\">") + texte + UniChaine(u"</a>");
    }
};

TEST(BaliseLien, ImplementationsAreCalledThroughTheInterface)
{
    LienDeTest lien;
    // The call goes through a base reference to a copy, which covers both copying an
    // implementation and virtual dispatch.
    LienDeTest copie(lien);
    BaliseLien &interface = copie;
    EXPECT_EQ(interface.GenereLien(UniChaine(u"https://x"), UniChaine(u"x")), UniChaine(u"<a href=\"https://x\">x</a>"));
}

} // namespace
