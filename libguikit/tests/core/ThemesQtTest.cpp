/*
 * Checks how ThemesQt turns theme variables into style sheet text and colours. AjouterVariable
 * fills a table of names, AppliquerVariable replaces each known @name in a text and goes on into
 * the values it inserts, and DonneCouleur follows the same references before reading the result as
 * rgba(r,g,b,a). The tests up to the copy test work on local objects, so what they add stays with
 * them. The last two also touch the shared table behind ThemesQt::Instance(), which DetruisToi
 * empties of additions, so the style sheet test installs its own style before expanding anything.
 */
#include "libguikit/core/ThemesQt.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QPalette>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "libguikit/style/DStyleProxy.h"

namespace {

// One row of the substitution table: texte goes through AppliquerVariable and must come out
// exactly as attendu, while nom identifies the row when it fails.
struct CasSubstitution {
    char const *nom;
    char16_t const *texte;
    char16_t const *attendu;
};

TEST(ThemesQt, SubstitutionReplacesEveryKnownReference)
{
    ThemesQt themes;
    // Points at a built-in variable, so the row using @a needs two substitutions: @a gives
    // @couleurTexteDeBase, which gives rgba(0,0,0,255).
    themes.AjouterVariable(QStringLiteral("a"), QStringLiteral("@couleurTexteDeBase"));
    themes.AjouterVariable(QStringLiteral("Bordure"), QStringLiteral("1px"));
    // The rows fix where a name ends: at a space, tab, newline, semicolon, comma, closing
    // parenthesis or bracket, brace, the next @ or the end of the text. A colon or an accented
    // letter belongs to the name. Unknown and empty names are copied with their @, so
    // "@x@tailleTitre;" keeps "@x" and then gives "26px;".
    static CasSubstitution const kCas[] = {
        {"deux references", u"color: @couleurTexteLien; border: 1px solid @couleurBordure",
         u"color: rgba(24,126,188,255); border: 1px solid rgba(220,220,220,255)"},
        {"reference en fin de texte", u"color: @couleurTexteLien", u"color: rgba(24,126,188,255)"},
        {"deux-points dans le nom", u"@couleurTexteLien:hover {", u"@couleurTexteLien:hover {"},
        {"valeur qui est une reference", u"x @a;", u"x rgba(0,0,0,255);"},
        {"nom sensible a la casse", u"@bordure; @Bordure;", u"@bordure; 1px;"},
        {"chaque terminateur", u"@tailleTitre)@tailleTitre,@tailleTitre]@tailleTitre{@tailleTitre}\n@tailleTitre\t",
         u"26px)26px,26px]26px{26px}\n26px\t"},
        {"nom vide", u"@ @; @", u"@ @; @"},
        {"arobase finale", u"x@", u"x@"},
        {"reference dans un nom inconnu", u"@x@tailleTitre;", u"@x26px;"},
        {"arobases doubles", u"@@tailleTitre", u"@26px"},
        {"sans reference", u"QLabel { margin: 0; }", u"QLabel { margin: 0; }"},
        {"vide", u"", u""},
        {"nom non ASCII", u"@tailléTitre;", u"@tailléTitre;"},
    };
    for (CasSubstitution const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(themes.AppliquerVariable(QString::fromUtf16(c.texte)), QString::fromUtf16(c.attendu));
    }
}

// A value that refers to itself, or a cycle of variables, ends: the innermost
// reference is left as written.
TEST(ThemesQt, SelfReferenceAndCyclesStopAtTheDepthBound)
{
    ThemesQt themes;
    themes.AjouterVariable(QStringLiteral("soi"), QStringLiteral("@soi"));
    themes.AjouterVariable(QStringLiteral("ping"), QStringLiteral("x@pong"));
    themes.AjouterVariable(QStringLiteral("pong"), QStringLiteral("@ping"));
    themes.AjouterVariable(QStringLiteral("double"), QStringLiteral("@double;@double;"));
    EXPECT_EQ(themes.AppliquerVariable(QStringLiteral("a @soi;")), QStringLiteral("a @soi;"));
    QString const cycle = themes.AppliquerVariable(QStringLiteral("@ping"));
    // Two levels, ping then pong, add one x and lead back to @ping. An even bound therefore leaves
    // half as many x and ends on @ping; an odd one would end on @pong and need another expected
    // text.
    EXPECT_EQ(cycle, QString(QStringLiteral("x")).repeated(ThemesQt::kProfondeurMax / 2) + QStringLiteral("@ping"));
    // Branching references stay bounded in size.
    QString const double_ = themes.AppliquerVariable(QStringLiteral("@double"));
    // Each level turns a text of n characters into 2n + 2: 7 for "@double", then 16, then 34.
    // After k levels that is 9 * 2^k - 2, which stays under 10 * 2^k.
    EXPECT_LE(double_.size(), (1 << ThemesQt::kProfondeurMax) * 10);
    // A cycle must also end when a colour is asked for; the reference left over is not rgba text,
    // so the colour is invalid.
    EXPECT_FALSE(themes.DonneCouleur(QStringLiteral("soi")).isValid());
    EXPECT_FALSE(themes.DonneCouleur(QStringLiteral("ping")).isValid());
}

// Many branching references in one value cannot make an output without bound.
TEST(ThemesQt, BranchingValuesAreBoundedInWork)
{
    ThemesQt themes;
    QString large;
    for (int i = 0; i < 200; ++i)
        large += QStringLiteral("@v;");
    // The value is 600 characters holding 200 references to itself. Depth alone would still allow
    // 200 to the power of the depth, so the output size needs a limit of its own.
    themes.AjouterVariable(QStringLiteral("v"), large);
    QString const r = themes.AppliquerVariable(QStringLiteral("@v"));
    // The limit, plus what each level of the values being expanded copies as it stands.
    EXPECT_LE(r.size(), 2 * ThemesQt::kTailleSortieFacteur + ThemesQt::kTailleSortieSupplement +
                            (ThemesQt::kProfondeurMax + 1) * large.size());
    // Guards against passing by giving up early: the result must be longer than one plain copy of
    // the value.
    EXPECT_GT(r.size(), large.size());
}

// The output limit must not cut a long but ordinary sheet. Each line has 37 characters and grows
// to 40, as the 17 of the reference become 20, so about 1.5 million characters go in and all 40000
// references must be replaced.
TEST(ThemesQt, MegabyteSheetIsSubstitutedWhole)
{
    ThemesQt themes;
    QString feuille;
    for (int i = 0; i < 40000; ++i)
        feuille += QStringLiteral("QLabel { color: @couleurTexteLien; }\n");
    QString const r = themes.AppliquerVariable(feuille);
    EXPECT_EQ(r.count(QStringLiteral("rgba(24,126,188,255)")), 40000);
    EXPECT_FALSE(r.contains(u'@'));
}

// One row of the colour table. The components r, g, b and a are compared only when valide is true;
// the zeros in the other rows are fillers.
struct CasCouleur {
    char const *nom;
    char16_t const *valeur;
    bool valide;
    int r, g, b, a;
};

TEST(ThemesQt, ColourReadingFollowsTheRgbaForm)
{
    ThemesQt themes;
    // Spaces are accepted around components and at both ends, but not between rgba and its
    // parenthesis. Integers outside 0 to 255 wrap modulo 256, so 300 gives 44 and -1 gives 255,
    // while a number too large for an int makes the whole colour invalid.
    static CasCouleur const kCas[] = {
        {"opaque", u"rgba(1,2,3,255)", true, 1, 2, 3, 255},
        {"espaces partout", u"  rgba( 1 , 2 , 3 , 4 )  ", true, 1, 2, 3, 4},
        {"espace avant la parenthese", u"rgba (1,2,3,4)", false, 0, 0, 0, 0},
        {"rgb a trois", u"rgb(1,2,3)", false, 0, 0, 0, 0},
        {"trois composantes", u"rgba(1,2,3)", false, 0, 0, 0, 0},
        {"cinq composantes", u"rgba(1,2,3,4,5)", false, 0, 0, 0, 0},
        {"composante vide", u"rgba(1,,3,4)", false, 0, 0, 0, 0},
        {"composante non entiere", u"rgba(1,2.5,3,4)", false, 0, 0, 0, 0},
        {"rouge 300 modulo 256", u"rgba(300,0,0,255)", true, 44, 0, 0, 255},
        {"negatif modulo 256", u"rgba(-1,0,0,255)", true, 255, 0, 0, 255},
        {"hors des entiers", u"rgba(99999999999,0,0,255)", false, 0, 0, 0, 0},
        {"nom de couleur", u"red", false, 0, 0, 0, 0},
        {"hexadecimal", u"#ff0000", false, 0, 0, 0, 0},
        {"majuscules", u"RGBA(1,2,3,4)", false, 0, 0, 0, 0},
        {"ouverture seule", u"rgba(", false, 0, 0, 0, 0},
        {"vide", u"", false, 0, 0, 0, 0},
        {"reference", u"@couleurFondAlternateQTreeView", true, 222, 222, 222, 178},
        {"reference inconnue", u"@inconnue", false, 0, 0, 0, 0},
    };
    for (CasCouleur const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Adding an existing name replaces its value, which lets one table serve all the rows.
        themes.AjouterVariable(QStringLiteral("c"), QString::fromUtf16(c.valeur));
        QColor const couleur = themes.DonneCouleur(QStringLiteral("c"));
        ASSERT_EQ(couleur.isValid(), c.valide);
        if (c.valide) {
            EXPECT_EQ(couleur, QColor(c.r, c.g, c.b, c.a));
        }
    }
}

TEST(ThemesQt, DefaultsAndSystemColours)
{
    ThemesQt themes;
    // A fresh table has exactly this many entries, so adding or removing a built-in variable means
    // changing this count.
    EXPECT_EQ(themes.DonneVariables().size(), 66u + 4u);
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurFondAlternateQTreeView")), QColor(222, 222, 222, 178));
    // Fully transparent black is a valid colour, distinct from the invalid one returned for an
    // unknown name or a value that is no colour.
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurHistogrammeBordureBande")), QColor(0, 0, 0, 0));
    EXPECT_FALSE(themes.DonneCouleur(QStringLiteral("policeTitre")).isValid());
    EXPECT_FALSE(themes.DonneCouleur(QStringLiteral("inconnue")).isValid());
    ASSERT_NE(themes.DonneValeur(u"policeTitre"), nullptr);
    EXPECT_EQ(*themes.DonneValeur(u"policeTitre"), QStringLiteral("\"Segoe UI Semibold\""));
    // The quotes are part of the stored value, 17 characters of family name plus 2, so that a
    // sheet receives the name already quoted.
    EXPECT_EQ(themes.DonneValeur(u"policeTitre")->size(), 19);

    QPalette const palette = QApplication::palette();
    // Palette colours may carry transparency, and QColor equality compares alpha too; the theme is
    // expected to hold these colours at full opacity.
    auto opaque = [](QColor c) {
        c.setAlpha(255);
        return c;
    };
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurTexteSysteme")),
              opaque(palette.color(QPalette::Active, QPalette::WindowText)));
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurTexteSelectionnerSysteme")),
              opaque(palette.color(QPalette::Active, QPalette::HighlightedText)));
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurSelectionSysteme")),
              opaque(palette.color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("couleurAccentSysteme")),
              ThemesQt::DonneCouleurAccent(QPalette()));
}

TEST(ThemesQt, ColourVariablesAreStoredAsRgbaText)
{
    ThemesQt themes;
    // A QColor built without an alpha has 255, and the stored text always spells out the fourth
    // component.
    themes.AjouterVariable(QStringLiteral("c"), QColor(1, 2, 3));
    EXPECT_EQ(*themes.DonneValeur(u"c"), QStringLiteral("rgba(1,2,3,255)"));
    themes.AjouterVariable(QStringLiteral("c"), QColor(4, 5, 6, 7));
    EXPECT_EQ(*themes.DonneValeur(u"c"), QStringLiteral("rgba(4,5,6,7)"));
    EXPECT_EQ(themes.DonneCouleur(QStringLiteral("c")), QColor(4, 5, 6, 7));
}

TEST(ThemesQt, CopyMoveAndTheSingleInstance)
{
    ThemesQt source;
    source.AjouterVariable(QStringLiteral("x"), QStringLiteral("1px"));
    // The copy is taken before the move below, which empties source.
    ThemesQt copie(source);
    EXPECT_EQ(copie.AppliquerVariable(QStringLiteral("@x")), QStringLiteral("1px"));
    ThemesQt deplacee(std::move(source));
    EXPECT_EQ(deplacee.AppliquerVariable(QStringLiteral("@x")), QStringLiteral("1px"));
    EXPECT_TRUE(source.DonneVariables().empty()); // NOLINT: the moved-from table is specified empty

    ThemesQt *instance = ThemesQt::Instance();
    EXPECT_EQ(instance, ThemesQt::Instance());
    instance->AjouterVariable(QStringLiteral("temporaire"), QStringLiteral("2px"));
    // Ends the shared object, so instance must not be used from here on; the next Instance() call
    // gives a table without temporaire.
    ThemesQt::DetruisToi();
    EXPECT_EQ(ThemesQt::Instance()->DonneValeur(u"temporaire"), nullptr);
}

// The toolkit's own style sheets hold no colour: only theme variables, all known
// once the application style (which adds its own) is installed.
TEST(ThemesQt, ToolkitStyleSheetsNameKnownVariablesOnly)
{
    // Must exist before the sheets are expanded. An earlier test may have dropped the shared
    // table, so names added by a previously built style cannot be relied on.
    DStyleProxy const style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (char const *chemin : {":/Style/StyleGeneralGui.qss", ":/Style/StyleGeneralGuiPrive.qss"}) {
        SCOPED_TRACE(chemin);
        QFile fichier(QString::fromLatin1(chemin));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        QString const feuille = QString::fromUtf8(fichier.readAll());
        // Without a reference in the sheet, the last check of the loop would pass without proving
        // anything.
        EXPECT_TRUE(feuille.contains(u'@'));
        EXPECT_FALSE(feuille.contains(QStringLiteral("rgba(")));
        // Matches # followed by 3 to 8 hexadecimal digits, such as #fff. An object name made only
        // of such letters, like #face, would match as well.
        EXPECT_FALSE(feuille.contains(QRegularExpression(QStringLiteral("#[0-9a-fA-F]{3,8}\\b"))));
        // Unknown names are left as written, so a single @ remaining, even inside a comment of the
        // sheet, fails the test.
        EXPECT_FALSE(ThemesQt::Instance()->AppliquerVariable(feuille).contains(u'@'));
    }
}

} // namespace
